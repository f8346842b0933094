/*
 * Plays a rival's long speech with small reaction faces popping up beside it, then a pause, then a
 * one-line aside in reply. The step method drives it through con: 0 builds and opens the speech, 1
 * waits for it to close, 2 waits on an alarm, 3 opens the aside and 99 waits for that to close
 * before the object destroys itself. Control of the player is held for the whole run and handed
 * back in the destroy event, which also clears leftover text.
 */
#include "game/story/city/mice3_monologue.h"

#include "engine/core/world.h"
#include "game/core/interact_states.h"
#include "game/state/globals.h"
#include "game/story/city/car_kit.h"
#include "game/story/scene_frame.h"
#include "game/text/msg.h"
#include "game/text/obj_dialoguer.h"
#include "game/text/obj_face.h"
#include "game/text/obj_writer.h"
#include "game/text/speaker.h"
#include "game/util/helpers.h"

VEL_REGISTER(obj_event_mouse3_ulwickmonologue) {}

namespace {
// One reaction face. The slot is the number that an \f code in the speech calls up, so the two
// must change together.
struct Reaction {
    int slot;
    const char* who;
    double expression;
    // Values rather than plain numbers, because the English layout mixes coordinates with named
    // anchors such as "right" and "bottom"; the Japanese layout uses numbers alone.
    eng::Value x_en, y_en;
    double x_ja, y_ja;
};
}  // namespace

void obj_event_mouse3_ulwickmonologue::set_up() {
    jp = global.lang == "ja" ? 1 : 0;
    // Indexed by row in the table below, not by slot. Slots start at 2 and skip 3, so \f4 in the
    // speech shows row 1, which carries small[1], "A simpleton!?".
    small[0] = stringsetloc("Powerless!?", "obj_event_mouse3_ulwickmonologue_slash_Step_0_gml_8_0");
    small[1] = stringsetloc("A simpleton!?", "obj_event_mouse3_ulwickmonologue_slash_Step_0_gml_9_0");
    small[2] = stringsetloc("He... noticed?", "obj_event_mouse3_ulwickmonologue_slash_Step_0_gml_10_0");
    small[3] = stringsetloc("He KNOWS!?", "obj_event_mouse3_ulwickmonologue_slash_Step_0_gml_11_0");
    small[4] = stringsetloc("...", "obj_event_mouse3_ulwickmonologue_slash_Step_0_gml_12_0");
    small[5] = stringsetloc("Ulwick...", "obj_event_mouse3_ulwickmonologue_slash_Step_0_gml_13_0");
    small[6] = stringsetloc("THAT'S why!?", "obj_event_mouse3_ulwickmonologue_slash_Step_0_gml_14_0");
    const Reaction reactions[7] = {
        {2, "ivrana_cropped", 8, eng::Value(176.0), eng::Value("bottom"), 420, 68},
        {4, "ivrana_cropped", 8, eng::Value(275.0), eng::Value("bottom"), 400, 68},
        {5, "ivrana_cropped", 2, eng::Value("middle"), eng::Value("bottom"), 260, 68},
        {6, "ivrana_cropped", 23, eng::Value("middle"), eng::Value("bottom"), 260, 68},
        {7, "ivrana_cropped", 10, eng::Value("right"), eng::Value("bottom"), 400, 68},
        {8, "ivrana", 6, eng::Value(300.0), eng::Value(44.0), 400, 30},
        {9, "ivrana_cropped", 8, eng::Value("right"), eng::Value("bottom"), 410, 68},
    };
    // Faces are registered before the speech is written and its box opened, so each slot is filled
    // by the time its \f code is reached.
    for (int i = 0; i < 7; ++i) {
        const Reaction& r = reactions[i];
        if (jp == 1)
            scr_smallface(r.slot, eng::Value(r.who), r.expression, eng::Value(r.x_ja), eng::Value(r.y_ja), small[size_t(i)]);
        else
            scr_smallface(r.slot, eng::Value(r.who), r.expression, r.x_en, r.y_en, small[size_t(i)]);
    }
    scr_speaker("ulwick");
    msgsetloc(0, "* Ha!^1 Stuck,^1 are we,^1 Vrell?/", "obj_event_mouse3_ulwickmonologue_slash_Step_0_gml_20_0");
    msgnextloc("* A puzzle of mice.^1 How fitting for a mouse like you./", "obj_event_mouse3_ulwickmonologue_slash_Step_0_gml_20_1");
    msgnextloc("* You know who would have solved this in a heartbeat?/", "obj_event_mouse3_ulwickmonologue_slash_Step_0_gml_20_2");
    msgnextloc("* Ivrana.^1 Or... no.^1 Not without me,^1 she wouldn't./", "obj_event_mouse3_ulwickmonologue_slash_Step_0_gml_20_3");
    msgnextloc("* Poor Ivrana.^1 Out there somewhere,^1 all alone./", "obj_event_mouse3_ulwickmonologue_slash_Step_0_gml_20_4");
    msgnextloc("* Without me to guide her,^1 she's helpless./", "obj_event_mouse3_ulwickmonologue_slash_Step_0_gml_20_5");
    msgnextloc("* Utterly,^1 completely helpless./", "obj_event_mouse3_ulwickmonologue_slash_Step_0_gml_20_6");
    msgnextloc("* Powerless as a newborn kitten.\\f2/", "obj_event_mouse3_ulwickmonologue_slash_Step_0_gml_20_7");
    msgnextloc("* But you wouldn't understand her,^1 would you?/", "obj_event_mouse3_ulwickmonologue_slash_Step_0_gml_20_8");
    msgnextloc("* I've known her for years.^1 YEARS,^1 Vrell./", "obj_event_mouse3_ulwickmonologue_slash_Step_0_gml_20_9");
    msgnextloc("* I know what she likes.^1 I know what she hates./", "obj_event_mouse3_ulwickmonologue_slash_Step_0_gml_20_10");
    msgnextloc("* I know she always orders the same thing at lunch./", "obj_event_mouse3_ulwickmonologue_slash_Step_0_gml_20_11");
    msgnextloc("* I know she reads the last page of a book first./", "obj_event_mouse3_ulwickmonologue_slash_Step_0_gml_20_12");
    msgnextloc("* Do you know any of that?^1 I didn't think so./", "obj_event_mouse3_ulwickmonologue_slash_Step_0_gml_20_13");
    msgnextloc("* She may act smart,^1 but deep down.../", "obj_event_mouse3_ulwickmonologue_slash_Step_0_gml_20_14");
    msgnextloc("* She's a simple soul.^1 A simpleton,^1 really.\\f4/", "obj_event_mouse3_ulwickmonologue_slash_Step_0_gml_20_15");
    msgnextloc("* And between you and me.../", "obj_event_mouse3_ulwickmonologue_slash_Step_0_gml_20_16");
    msgnextloc("* I believe she harbours a secret affection.\\f5/", "obj_event_mouse3_ulwickmonologue_slash_Step_0_gml_20_17");
    msgnextloc("* Oh yes.^1 I have noticed./", "obj_event_mouse3_ulwickmonologue_slash_Step_0_gml_20_18");
    msgnextloc("* I notice EVERYTHING.\\f6/", "obj_event_mouse3_ulwickmonologue_slash_Step_0_gml_20_19");
    msgnextloc("* ...\\f7/", "obj_event_mouse3_ulwickmonologue_slash_Step_0_gml_20_20");
    msgnextloc("* She is,^1 after all,^1 my friend./", "obj_event_mouse3_ulwickmonologue_slash_Step_0_gml_20_21");
    msgnextloc("* My dearest friend.\\f8/", "obj_event_mouse3_ulwickmonologue_slash_Step_0_gml_20_22");
    msgnextloc("* And my only worthy rival at racing games!\\f9/%", "obj_event_mouse3_ulwickmonologue_slash_Step_0_gml_20_23");
    // Keeps the box's id rather than a pointer, so destroy can look it up later even if the box
    // has gone by then. It stays noone if no dialoguer was opened.
    auto* box = dynamic_cast<obj_dialoguer*>(open_box(0));
    d = box ? box->id : eng::noone;
    con = 1;
}

void obj_event_mouse3_ulwickmonologue::step() {
    // Claimed again on every step, so nothing else can free the player for long while the scene
    // runs. It comes before the instance_destroy below, so the release in destroy has the last
    // word.
    global.interact = interact::scene;
    if (con == 0) set_up();
    confirm_finished_line(msgtimer);
    // Moving con to 2 at once makes this run a single time; otherwise the alarm would be set
    // afresh each step and never run out.
    if (con == 1 && no_box()) {
        con = 2;
        alarm[0] = 60;
    }
    if (con == 3) {
        scr_speaker("ivrana");
        msgsetloc(0, "\\E8* (Racing games.^1 Of course it's racing games.)/%",
                  "obj_event_mouse3_ulwickmonologue_slash_Step_0_gml_60_0");
        auto* box = dynamic_cast<obj_dialoguer*>(open_box(0));
        d = box ? box->id : eng::noone;
        con = 99;
        // Leaves the closing check for the next step, so it isn't made in the same step that opens
        // the box.
        return;
    }
    if (con == 99 && no_box()) instance_destroy();
}

void obj_event_mouse3_ulwickmonologue::alarm_event(int n) {
    // Acts only from the pause, so a stray alarm can't reopen the aside or skip the speech.
    if (n == 0 && con == 2) con = 3;
}

// Also covers being destroyed mid-speech: a box still open is closed, and one already gone is
// passed over. The sweep takes every obj_writer in the room, not just those of this scene.
void obj_event_mouse3_ulwickmonologue::destroy() {
    if (eng::Instance* box = inst(d)) box->instance_destroy();
    eng::with<obj_writer>([](obj_writer& w) { w.instance_destroy(); });
    global.interact = interact::free;
}
