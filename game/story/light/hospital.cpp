/*
 * Plays the scenes of the hospital room: a visit by Ivrana that runs once, a longer visit in
 * chapter 2, and the patient's own talk with a coughing fit. Each is driven from step by a
 * counter, con or coughcon, which moves on with alarms, closed text boxes or the cutscene queue.
 * The first visit opens its boxes directly, while the chapter 2 visit queues its commands in three
 * parts and changes the patient between them. The flags gubbo_visit and hospitalevent, written at
 * the end of the visits, keep a finished one from starting again.
 */
#include "game/story/light/hospital.h"

#include <string>
#include "engine/core/world.h"
#include "game/text/dialogue_table.h"
#include "game/core/flags.h"
#include "game/state/globals.h"
#include "game/core/interact_states.h"
#include "game/core/sideb.h"
#include "game/core/sound.h"
#include "game/core/user_events.h"
#include "game/cutscene/scenes.h"
#include "game/overworld/caterpillar.h"
#include "game/overworld/doors.h"
#include "game/overworld/markers.h"
#include "game/overworld/obj_mainchara.h"
#include "game/overworld/ow_bridge.h"
#include "game/story/scene_frame.h"
#include "game/text/lang.h"
#include "game/text/msg.h"
#include "game/text/obj_dialoguer.h"
#include "game/text/obj_face.h"
#include "game/text/speaker.h"
#include "game/util/helpers.h"
#include "game/util/names.h"

VEL_REGISTER(obj_npc_gubbo) {}
VEL_REGISTER(obj_gubbo) {}
VEL_REGISTER(obj_ch2_room_town_hospital) { story_scene::fields(f); }

namespace {



// A queued box whose speakers take turns: the portrait switches only when the speaker does.
class Box {
public:
    // The first line after construction or close starts a new message; later lines are appended to
    // it. For ivrana, ivrana, gubbo, the second call adds only text, and the third queues
    // c_facenext before its text. A line that others follow ends in "/", and the last one before
    // close ends in "/%".
    void say(const char* who, const char* text, const char* key) {
        if (count_ == 0) {
            c_speaker(who);
            c_msgsetloc(0, text, key);
        } else {
            // who_ is a std::string, so this compares the names themselves and not the addresses
            // of two literals.
            if (who_ != who) c_facenext(who, 0);
            c_msgnextloc(text, key);
        }
        who_ = who;
        ++count_;
    }
    // Queues the wait for the talk to finish, then resets the count so that the same Box can start
    // a new message. A sprite change meant to fall between two messages has to be queued after
    // this call.
    void close() {
        c_talk_wait();
        count_ = 0;
        who_.clear();
    }

private:
    std::string who_;
    int count_ = 0;
};

// Moves the doors at the moment of the call, not when the queue reaches that point. The step later
// undoes a shift of 40 with its own shift of -40.
void move_exits(double dy) {
    eng::with<obj_doorB>([dy](obj_doorB& d) { d.y += dy; });
}

}  // namespace

// ---- The patient ----

void obj_npc_gubbo::create() {
    obj_npc_room::create();
    // The base create can remove this instance, and then nothing more may be set up on it.
    if (!is_alive()) return;
    coughcon = -1;
    talked = 0;
    if (global.flag[velflags::hospitalevent] == 1) {
        sprite_index = spr("spr_gubbo_d");
        image_speed = 0;
        x += 5;
    }
}

// Ends the timed cough: step sets coughcon to 1 with alarm 0 at 30, and this makes it 2, which
// step is waiting for.
void obj_npc_gubbo::alarm_event(int n) {
    if (n == 0) coughcon += 1;
}

void obj_npc_gubbo::user_event(int n) {
    if (n != uev::interactable::talk) return;
    global.typer = 5;
    global.fc = 0;
    // -1 means no cough is running. At any other value a talk request must not open a second
    // dialogue over the sequence in step.
    if (coughcon != -1) return;
    talked += 1;
    timestalked = talked;
    global.msc = 1047;
    scr_text(*this, 1047);
    remanimspeed = 0.2;
    myinteract = 3;
    global.interact = interact::scene;
    mydialoguer = ow_open_dialogue();
}

// While coughcon is below 0 the base class runs the patient. From 0 on, the base step is skipped
// and this method alone handles boxes and control: 0 starts the cough, 1 waits for the alarm, 2
// resumes the talk and 3 waits for its last box to close.
void obj_npc_gubbo::step() {
    if (coughcon < 0) {
        obj_npc_room::step();
        return;
    }
    if (coughcon == 0 && no_box()) {
        coughcon = 1;
        ow::sound("snd_gubbo_cough");
        sprite_index = spr("spr_gubbo_cough");
        image_speed = 0.25;
        alarm[0] = 30;
    }
    if (coughcon == 2 && no_box()) {
        // Set before the dialogue opens, so the lines are queued only once. The test for 3 below
        // runs in this same step, so the new box must already count as open by then.
        coughcon = 3;
        sprite_index = spr("spr_gubbo_d");
        image_speed = 0;
        image_index = 0;
        scr_speaker("gubbo");
        // With the flag set, the apology is only the first line of a longer talk and so ends in
        // "/"; without it, the same line stands alone and ends in "/%".
        if (global.flag[velflags::conbinivisit] == 1) {
            msgsetloc(0, "* ... sorry about that.^1 Where was I?^1 Right.^1 Nothing to worry about./",
                      "obj_npc_gubbo_slash_Step_0_gml_20_0");
            scr_anyface_next("zunka", 0);
            msgnextloc("* Hey,^1 did you know Wibb gives out free pickles?/", "obj_npc_gubbo_slash_Step_0_gml_20_1");
            scr_anyface_next("gubbo", 0);
            msgnextloc("* Free pickles?!/", "obj_npc_gubbo_slash_Step_0_gml_20_2");
            scr_anyface_next("gubbo", 2);
            msgnextloc("* ... that man is a saint./", "obj_npc_gubbo_slash_Step_0_gml_20_3");
            scr_anyface_next("zunka", 0);
            msgnextloc("* Vrell's dad got a whole jar./", "obj_npc_gubbo_slash_Step_0_gml_20_4");
            scr_anyface_next("gubbo", 0);
            msgnextloc("* Then I'm getting sick more often!/%", "obj_npc_gubbo_slash_Step_0_gml_20_5");
        } else {
            msgsetloc(0, "* ... sorry about that.^1 Where was I?^1 Right.^1 Nothing to worry about./%",
                      "obj_npc_gubbo_slash_Step_0_gml_21_0");
        }
        mydialoguer = ow_open_dialogue();
    }
    if (coughcon == 3 && no_box()) {
        // Back to -1, which lets the base step run again and lets user_event accept the next talk.
        coughcon = -1;
        global.interact = interact::free;
        myinteract = 0;
    }
}

// ---- The first visit ----

void obj_gubbo::create() {
    // Once the visit has been seen, a plain obj_npc_room takes this place and the scene object
    // goes before con is set to 1 or a marker is made.
    if (global.flag[velflags::gubbo_visit] != 0) {
        eng::instance_create<obj_npc_room>(x, y);
        instance_destroy();
        return;
    }
    global.interact = interact::scene;
    con = 1;
    obj_marker* m = scr_marker(118, 88, spr("spr_ivrana_walk_right_lw"));
    m->depth = 100000;
    // The id is kept rather than the pointer, and step looks it up again each time, so a marker
    // that has since gone is found as null.
    n = m->id;
    sprite_index = spr("spr_gubbo_l");
    image_speed = 0;
}

// Taken away before its visit is over (a room's set-up removing it), it leaves no one
// sitting by the bed and no one waiting for control.
void obj_gubbo::destroy() {
    // Only 1 to 15 count as a visit in progress. At 16 step has done its own clean-up and handed
    // control back, so its call to instance_destroy passes through here without effect.
    if (con <= 0 || con >= 16) return;
    if (eng::Instance* m = inst(n)) m->instance_destroy();
    global.interact = interact::free;
}

// The other half of the wait helper in step: it moves con from the waiting value to the one after
// it.
void obj_gubbo::alarm_event(int k) {
    if (k == 4) con += 1;
}

// A chain of separate ifs over con, so a branch can set a value that a later one picks up in the
// same step. The marker has to last until con 14 is passed, because the branches at 9, 10, 11 and
// 14 don't advance without it.
void obj_gubbo::step() {
    eng::Instance* iv = inst(n);
    // Takes the waiting value and not the target: wait(5, 30) sets con to 5, and alarm 4 makes it
    // 6 after 30 frames. The value after each waiting one must therefore have its own branch.
    auto wait = [&](double next, int frames) {
        con = next;
        alarm[4] = frames;
    };
    auto voice = [] {
        global.typer = 12;
        global.fc = 3;
        global.fe = 4;
    };
    if (con == 1) {
        global.interact = interact::scene;
        wait(2, 10);
    }
    if (con == 2) global.interact = interact::scene;
    if (con == 3) {
        voice();
        scr_speaker("ivrana");
        msgsetloc(0, "* Dad,^1 I brought your puzzle book./", "obj_gubbo_slash_Step_0_gml_10_0");
        msgnextloc("* The nurse says you ate all your pudding./", "obj_gubbo_slash_Step_0_gml_10_1");
        scr_anyface_next("gubbo", 0);
        msgnextloc("* My hero!/", "obj_gubbo_slash_Step_0_gml_10_2");
        msgnextloc("* And the pudding was a team effort./", "obj_gubbo_slash_Step_0_gml_10_3");
        scr_anyface_next("ivrana", 0);
        msgnextloc("* You were the only one eating it./", "obj_gubbo_slash_Step_0_gml_10_4");
        scr_anyface_next("gubbo", 0);
        msgnextloc("* A team of one!/%", "obj_gubbo_slash_Step_0_gml_10_5");
        open_box();
        con = 4;
    }
    if (con == 4 && no_box()) {
        sprite_index = spr("spr_gubbo_laugh");
        image_speed = 0.25;
        ow::sound("snd_gubbo_laugh");
        wait(5, 30);
    }
    if (con == 6) {
        image_index = 0;
        // The laugh is stopped before the cough sound starts, so the two don't overlap.
        snd_stop(snd_find("snd_gubbo_laugh"));
        sprite_index = spr("spr_gubbo_cough");
        ow::sound("snd_gubbo_cough");
        wait(7, 30);
    }
    if (con == 8) {
        voice();
        sprite_index = spr("spr_gubbo_l");
        scr_speaker("gubbo");
        msgsetloc(0, "* So,^1 how's school?/", "obj_gubbo_slash_Step_0_gml_20_0");
        scr_anyface_next("ivrana", 0);
        msgnextloc("* Fine./", "obj_gubbo_slash_Step_0_gml_20_1");
        scr_anyface_next("gubbo", 0);
        msgnextloc("* Just fine?/", "obj_gubbo_slash_Step_0_gml_20_2");
        scr_anyface_next("ivrana", 0);
        msgnextloc("* ... good,^1 actually./", "obj_gubbo_slash_Step_0_gml_20_3");
        scr_anyface_next("gubbo", 0);
        msgnextloc("* Made any friends?/", "obj_gubbo_slash_Step_0_gml_20_4");
        scr_anyface_next("ivrana", 0);
        msgnextloc("* Dad!/", "obj_gubbo_slash_Step_0_gml_20_5");
        scr_anyface_next("gubbo", 0);
        msgnextloc("* What?^1 A father can ask./", "obj_gubbo_slash_Step_0_gml_20_6");
        scr_anyface_next("ivrana", 0);
        msgnextloc("* There's a book club./", "obj_gubbo_slash_Step_0_gml_20_7");
        scr_anyface_next("gubbo", 0);
        msgnextloc("* A book club!^1 That's my girl./", "obj_gubbo_slash_Step_0_gml_20_8");
        scr_anyface_next("ivrana", 0);
        msgnextloc("* It's only me so far./", "obj_gubbo_slash_Step_0_gml_20_9");
        scr_anyface_next("gubbo", 0);
        msgnextloc("* Every club starts with one member./", "obj_gubbo_slash_Step_0_gml_20_10");
        scr_anyface_next("ivrana", 0);
        msgnextloc("* ... that's true,^1 I guess./", "obj_gubbo_slash_Step_0_gml_20_11");
        scr_anyface_next("gubbo", 0);
        msgnextloc("* Go on home now.^1 Your mom will worry./", "obj_gubbo_slash_Step_0_gml_20_12");
        scr_anyface_next("ivrana", 0);
        msgnextloc("* Okay./", "obj_gubbo_slash_Step_0_gml_20_13");
        msgnextloc("* I'll come again tomorrow./", "obj_gubbo_slash_Step_0_gml_20_14");
        msgnextloc("* Don't eat anyone else's pudding./", "obj_gubbo_slash_Step_0_gml_20_15");
        msgnextloc("* Promise?/", "obj_gubbo_slash_Step_0_gml_20_16");
        msgnextloc("* ... Dad?/", "obj_gubbo_slash_Step_0_gml_20_17");
        msgnextloc("* Fine.^1 I'll take that as a yes./%", "obj_gubbo_slash_Step_0_gml_20_18");
        open_box();
        con = 9;
    }
    // From here the marker is moved by its own speed, and the next branches watch its position
    // instead of a timer.
    if (con == 9 && no_box() && iv) {
        iv->sprite_index = spr("spr_ivrana_walk_down_lw");
        iv->set_vspeed(2);
        iv->image_speed = 0.25;
        con = 10;
    }
    // Starting at y 88 with a speed of 2, the marker needs 31 steps to cover the 62 down to 150.
    // The test is >= so that a different start or speed can't step over the limit.
    if (con == 10 && iv && iv->y >= 150) {
        sprite_index = spr("spr_gubbo_d");
        iv->sprite_index = spr("spr_ivrana_walk_right_lw");
        iv->set_hspeed(2);
        iv->set_vspeed(0);
        con = 11;
    }
    // From x 118 at speed 2, this is met after 21 steps. All speed is cleared here, so she stands
    // still through the pause and the line that follows.
    if (con == 11 && iv && iv->x >= 160) {
        iv->sprite_index = spr("spr_ivrana_walk_down_lw");
        iv->set_speed(0);
        iv->image_index = 0;
        iv->image_speed = 0;
        wait(12, 30);
    }
    if (con == 13) {
        voice();
        scr_speaker("ivrana");
        msgsetloc(0, "* Oh!^1 H-hi,^1 Vrell.^1 Um,^1 bye!/%", "obj_gubbo_slash_Step_0_gml_30_0");
        open_box();
        con = 14;
    }
    // She leaves at speed 3 during a wait of 30, about 90 downwards, while the branch for 15 runs
    // in each of those steps.
    if (con == 14 && no_box() && iv) {
        iv->set_vspeed(3);
        iv->image_speed = 0.25;
        wait(15, 30);
    }
    if (con == 15) {
        // Slides the player left by 1 a step, but not past 140. From x 150 that takes 10 steps;
        // from further right the wait of 30 can end it first.
        if (obj_mainchara* p = eng::find<obj_mainchara>(); p && p->x > 140) p->x -= 1;
    }
    if (con == 16) {
        // The ordinary character takes over at the same position, and the flag makes create choose
        // that path the next time the room is entered.
        eng::instance_create<obj_npc_room>(x, y);
        global.facing = 0;
        global.flag[velflags::gubbo_visit] = 1;
        global.interact = interact::free;
        instance_destroy();
    }
}

// ---- This chapter's visit ----

void obj_ch2_room_town_hospital::create() {
    con = -1;
    // The scene exists only in chapter 2 and only until its flag is written, so later entries
    // leave the party and the doors alone.
    if (global.chapter != 2 || global.flag[velflags::hospitalevent] == 1) {
        instance_destroy();
        return;
    }
    // The party is emptied and old followers are removed before it is built again, so start can
    // add a single follower without leaving a second one behind.
    scr_losechar();
    eng::with<obj_caterpillarchara>([](obj_caterpillarchara& c) { c.instance_destroy(); });
    scr_getchar(2);
    scr_getchar(3);
}

// A repeating timer: it arms itself again every 30 steps while ivranagame is nonzero. Once that is
// 0, the next alarm neither counts nor rearms, and the timer stops.
void obj_ch2_room_town_hospital::alarm_event(int n) {
    if (n == 1 && ivranagame != 0) {
        gamecon += 1;
        alarm[1] = 30;
    }
}

// Swaps the walking characters for actors: the player and followers stay in the room but are
// hidden, and three actors stand in for them. The slots given here, 0 Vrell, 1 Zunka and 2 Ivrana,
// are the numbers that each c_sel in the queue methods relies on.
void obj_ch2_room_town_hospital::start() {
    con = 1;
    take_control();
    begin_queue();
    obj_mainchara* p = eng::find<obj_mainchara>();
    if (p) {
        scr_makecaterpillar(p->x + 60, p->y - 14, 2, 0);
        p->visible = false;
    }
    // Runs after scr_makecaterpillar, so the follower just made is hidden as well.
    eng::with<obj_caterpillarchara>([](obj_caterpillarchara& c) { c.visible = false; });
    auto make = [](double slot, double x, double y, const char* key, const char* sprite) {
        auto* a = eng::instance_create<obj_actor>(x, y);
        scr_actor_setup(slot, *a, key);
        a->sprite_index = spr(sprite);
        return a->id;
    };
    vr_actor = make(0, 150, 200, "vrell", "spr_vrellu");
    zu_actor = make(1, 150, 220, "zunka", "spr_zunka_walk_up_lw");
    iv_actor = make(2, 133, 90, "ivrana", "spr_ivrana_game");
    alarm[1] = 30;
}

void obj_ch2_room_town_hospital::step() {
    // Even counts animate Ivrana at 0.08 and odd counts hold her still, so she changes every 30
    // steps. At 0 this leaves her alone, which the queue needs before it can set her image speed
    // itself.
    if (gamecon > 0)
        if (eng::Instance* iv = inst(iv_actor)) iv->image_speed = int(gamecon) % 2 == 0 ? 0.08 : 0;
    // The first step passes straight on: start sets con to 1, the next branch queues the visit,
    // and con is 2 before the step ends.
    if (con == -1) start();
    if (con == 1) {
        queue_visit();
        con = 2;
    }
    // queue_visit ends with a custom wait. While the queue is held there, this branch changes the
    // patient directly, adds the next part, and only then ends the wait, so the new commands are
    // in place when the queue goes on.
    if (con == 2 && custom_wait()) {
        customcon = 0;
        eng::with<obj_npc_gubbo>([](obj_npc_gubbo& g) {
            g.sprite_index = spr("spr_gubbo_d");
            g.x += 4;
        });
        con = 3;
        queue_caught();
        c_waitcustom_end();
        con = 4;
    }
    // The second custom wait, at the end of queue_caught. The cough and its sprite start now, and
    // the last part opens with a wait of 30 that lets them be seen.
    if (con == 4 && custom_wait()) {
        customcon = 0;
        ow::sound("snd_gubbo_cough");
        eng::with<obj_npc_gubbo>([](obj_npc_gubbo& g) {
            g.sprite_index = spr("spr_gubbo_cough");
            g.image_speed = 0.25;
        });
        con = 6;
        queue_end();
        c_waitcustom_end();
        con = 50;
    }
    // The queue has run out, so the patient is set back to rest, undoing the cough sprite and its
    // speed, and control returns to the player.
    if (con == 50 && queue_done()) {
        eng::with<obj_npc_gubbo>([](obj_npc_gubbo& g) {
            g.sprite_index = spr("spr_gubbo_d");
            g.image_speed = 0;
            g.image_index = 0;
        });
        global.interact = interact::free;
        global.facing = 0;
        con = 0;
        global.flag[velflags::hospitalevent] = 1;
        if (scr_sideb_get_phase() >= 3) global.flag[velflags::sidebprogress] = 19;
        // doormoved is set only in the phase 3 branch of queue_visit. Without it the scene is
        // finished; with it the object stays, because the exits are still 40 lower and the talk on
        // the way out is to come.
        if (doormoved == 0) {
            instance_destroy();
            return;
        }
        con = 60;
    }
    obj_mainchara* p = eng::find<obj_mainchara>();
    // Waits until the player has come down to y 200 and is free, so this talk can't break into
    // another one already open.
    if (con == 60 && p && p->y >= 200 && global.interact == interact::free) {
        con = 61;
        global.interact = interact::scene;
        scr_speaker("gubbo");
        msgsetloc(0, "* Zunka,^1 could you stay a moment?^1 I'd like a word./",
                  "obj_ch2_room_town_hospital_slash_Step_0_gml_60_0");
        scr_anyface_next("zunka", 0);
        msgnextloc("* Me?^1 ... uh,^1 sure./", "obj_ch2_room_town_hospital_slash_Step_0_gml_60_1");
        msgnextloc("* Go on ahead,^1 Vrell.^1 I'll just be a sec./%",
                   "obj_ch2_room_town_hospital_slash_Step_0_gml_60_2");
        open_box();
    }
    if (con == 61 && no_box()) {
        // The exit comes back under the player, and its touch takes the player out.
        eng::with<obj_doorB>([](obj_doorB& d) {
            // Takes back the 40 from move_exits and sets the music fade and delay on each door
            // before it can be touched.
            d.y -= 40;
            d.doorFadeMusic = 1.0;
            d.doorFadeMusicTime = 60;
            d.doorDelay = 65;
        });
        // No branch tests for 62, so the doors are raised just once. Control is not given back
        // here: interact stays at scene while the door takes the player out.
        con = 62;
    }
}

// Queues the first part, from the walk in to Ivrana's turn at the end. The phase picks one of two
// talks, and both join again where she puts the game away.
void obj_ch2_room_town_hospital::queue_visit() {
    const bool alt = scr_sideb_get_phase() >= 3;
    c_sel(2);
    c_autowalk(0);
    c_imagespeed(0.08);
    c_sel(0);
    // Vrell goes up 15 times 3, from y 200 to 155, then right 8 times 3, from x 150 to 174. The
    // delays are counted from the same moment: the second walk starts at 16, just after the first,
    // and the turn at 25, just after the second.
    c_walk("u", 3, 15);
    c_delaywalk(16, "r", 3, 8);
    c_delayfacing(25, "u");
    c_sel(1);
    // Zunka starts 20 lower and walks 23 instead of 15, so her later delays are 24 and 33. She
    // ends near x 126, y 151, on the other side of Vrell.
    c_walk("u", 3, 23);
    c_delaywalk(24, "l", 3, 8);
    c_delayfacing(33, "u");
    c_wait(30.0);
    Box b;
    if (!alt) {
        b.say("ivrana", "* Ugh.^1 He got me again./", "obj_ch2_room_town_hospital_slash_Step_0_gml_10_0");
        b.say("ivrana", "* I've never beaten this boss.^1 Not once./", "obj_ch2_room_town_hospital_slash_Step_0_gml_10_1");
        b.say("gubbo", "* Want your old man to take a crack at it?/", "obj_ch2_room_town_hospital_slash_Step_0_gml_10_2");
        b.say("ivrana", "* No!^1 I have to beat it myself./", "obj_ch2_room_town_hospital_slash_Step_0_gml_10_3");
        b.say("ivrana", "* ... but you can give me advice./", "obj_ch2_room_town_hospital_slash_Step_0_gml_10_4");
        b.say("gubbo", "* Hmm.^1 How about a fire spell?/", "obj_ch2_room_town_hospital_slash_Step_0_gml_10_5");
        b.say("ivrana", "* The mage left my party./", "obj_ch2_room_town_hospital_slash_Step_0_gml_10_6");
        b.say("ivrana", "* She said I never let her do anything./", "obj_ch2_room_town_hospital_slash_Step_0_gml_10_7");
        b.say("gubbo", "* Then drink a potion.^1 You've got ninety-nine of them./", "obj_ch2_room_town_hospital_slash_Step_0_gml_10_8");
        b.say("ivrana", "* I'm saving them./", "obj_ch2_room_town_hospital_slash_Step_0_gml_10_9");
        b.say("gubbo", "* For what?^1 The sequel?/", "obj_ch2_room_town_hospital_slash_Step_0_gml_10_10");
        b.say("ivrana", "* ... fine.^1 One potion./", "obj_ch2_room_town_hospital_slash_Step_0_gml_10_11");
        b.say("ivrana", "* Oh no.^1 It reflects fire./", "obj_ch2_room_town_hospital_slash_Step_0_gml_10_12");
        b.say("gubbo", "* Ha ha ha!^1 Heal up,^1 sprout!/", "obj_ch2_room_town_hospital_slash_Step_0_gml_10_13");
        b.say("ivrana", "* I wish I had healing magic./", "obj_ch2_room_town_hospital_slash_Step_0_gml_10_14");
        b.say("ivrana", "* In real life,^1 I mean./", "obj_ch2_room_town_hospital_slash_Step_0_gml_10_15");
        b.say("ivrana", "* Then it wouldn't be just me and Mom at home./", "obj_ch2_room_town_hospital_slash_Step_0_gml_10_16");
        b.say("gubbo", "* Hey.^1 I'm getting better./", "obj_ch2_room_town_hospital_slash_Step_0_gml_10_17");
        b.say("gubbo", "* The doctors say I might make it to church tomorrow./", "obj_ch2_room_town_hospital_slash_Step_0_gml_10_18");
        b.say("ivrana", "* Really?/", "obj_ch2_room_town_hospital_slash_Step_0_gml_10_19");
        b.say("gubbo", "* Really.^1 Peace on earth and all that./", "obj_ch2_room_town_hospital_slash_Step_0_gml_10_20");
        b.say("ivrana", "* ... and good will to everyone./", "obj_ch2_room_town_hospital_slash_Step_0_gml_10_21");
        b.say("ivrana", "* I have to go home soon./", "obj_ch2_room_town_hospital_slash_Step_0_gml_10_22");
        b.say("gubbo", "* I know,^1 sprout./%", "obj_ch2_room_town_hospital_slash_Step_0_gml_10_23");
        b.close();
    } else {
        const int up = spr("spr_ivrana_game_up"), down = spr("spr_ivrana_game");
        b.say("gubbo", "* New boss,^1 huh?^1 What's the plan?/", "obj_ch2_room_town_hospital_slash_Step_0_gml_11_0");
        b.say("ivrana", "* An ice spell,^1 I think./", "obj_ch2_room_town_hospital_slash_Step_0_gml_11_1");
        b.say("gubbo", "* Ice?^1 I'd go with fire./%", "obj_ch2_room_town_hospital_slash_Step_0_gml_11_2");
        b.close();
        // Stays in force for the sprite changes below, since Box never calls c_sel. A c_sel added
        // between these lines would send them to the wrong actor.
        c_sel(2);
        c_sprite(up);
        b.say("ivrana", "* Oh!^1 Y-yes.^1 Fire.^1 Of course./%", "obj_ch2_room_town_hospital_slash_Step_0_gml_11_3");
        b.close();
        b.say("gubbo", "* Want me to take the controls?/%", "obj_ch2_room_town_hospital_slash_Step_0_gml_11_4");
        b.close();
        c_sprite(down);
        c_imagespeed(0);
        // Queued by name on this object, so it happens at this point of the talk. With gamecon at
        // 0 the step no longer overwrites the image speed of 0; the alarm goes on counting, and 1
        // is odd, which keeps her still as well.
        c_var_instance(id, "gamecon", 0.0);
        b.say("ivrana", "* No,^1 it's fine./%", "obj_ch2_room_town_hospital_slash_Step_0_gml_11_5");
        b.close();
        b.say("gubbo", "* That's not like you.^1 Are you feeling all right?/%", "obj_ch2_room_town_hospital_slash_Step_0_gml_11_6");
        b.close();
        c_sprite(up);
        b.say("ivrana", "* I'm fine!^1 I'm just.../%", "obj_ch2_room_town_hospital_slash_Step_0_gml_11_7");
        b.close();
        c_sprite(down);
        b.say("ivrana", "* I fell asleep in the library.^1 I had a strange dream./%", "obj_ch2_room_town_hospital_slash_Step_0_gml_11_8");
        b.close();
        b.say("gubbo", "* Ha!^1 Did that rival of yours bore you to sleep?/%", "obj_ch2_room_town_hospital_slash_Step_0_gml_11_9");
        b.close();
        c_sprite(up);
        b.say("ivrana", "* He fell asleep too./%", "obj_ch2_room_town_hospital_slash_Step_0_gml_11_10");
        b.close();
        b.say("gubbo", "* Ha ha!^1 Then go home and rest,^1 both of you./", "obj_ch2_room_town_hospital_slash_Step_0_gml_11_11");
        b.say("gubbo", "* I'll see you at church tomorrow./%", "obj_ch2_room_town_hospital_slash_Step_0_gml_11_12");
        b.close();
        c_sprite(down);
        b.say("ivrana", "* Will you be all right?/%", "obj_ch2_room_town_hospital_slash_Step_0_gml_11_13");
        b.close();
        b.say("gubbo", "* Of course I will./%", "obj_ch2_room_town_hospital_slash_Step_0_gml_11_14");
        b.close();
        c_sprite(up);
        b.say("ivrana", "* ... okay.^1 I'll go home./%", "obj_ch2_room_town_hospital_slash_Step_0_gml_11_15");
        b.close();
        // Unlike the lines around it this isn't queued: the exits are already lower when the talk
        // begins. doormoved records it for the end of the visit.
        move_exits(40);
        doormoved = 1;
    }
    // Both are needed. Clearing gamecon stops the step from writing her image speed, and clearing
    // ivranagame stops the alarm from raising gamecon again, which would disturb the animation
    // that follows.
    c_var_instance(id, "ivranagame", 0.0);
    c_var_instance(id, "gamecon", 0.0);
    c_sel(2);
    c_sprite(spr("spr_ivrana_game_putaway"));
    c_imageindex(0);
    c_imagespeed(0.08);
    c_wait(18.0);
    c_setxy(114, 89);
    c_autowalk(1);
    c_facing("l");
    c_walk_wait("l", 2, 6);
    c_facing("r");
    c_wait(10.0);
    // The Box was closed in both branches, so this starts a new message with its own speaker.
    b.say("gubbo", "* See you tomorrow,^1 sprout./", "obj_ch2_room_town_hospital_slash_Step_0_gml_12_0");
    b.say("ivrana", "* Bye,^1 Dad.^1 Love you./%", "obj_ch2_room_town_hospital_slash_Step_0_gml_12_1");
    b.close();
    c_sel(2);
    c_facing("d");
    // Must stay last: it holds the queue until step has turned the patient and added queue_caught.
    c_waitcustom();
}

// Queues the second part: Ivrana notices the visitors, runs out between them, and the patient
// talks to Zunka. It ends in a custom wait so that step can start the cough.
void obj_ch2_room_town_hospital::queue_caught() {
    const bool alt = scr_sideb_get_phase() >= 3;
    c_wait(10.0);
    c_sel(2);
    c_autowalk(0);
    c_sprite(spr("spr_ivrana_startled"));
    c_shakeobj();
    const std::string aside = stringsetloc("Huh?", "obj_ch2_room_town_hospital_slash_Step_0_gml_20_0");
    // These calls run while the queue is being built. The small face goes in slot 1, the number in
    // the \f1 of Ivrana's first line below. Japanese gets numeric positions, which differ on
    // console; other languages use the named places right and top.
    if (lang_code() == "ja") {
        const bool console = global.is_console;
        scr_smallface(1, eng::Value("zunka"), 20, console ? 426.0 : 440.0, console ? 180.0 : 170.0, aside);
    } else {
        scr_smallface(1, eng::Value("zunka"), 20, eng::Value("right"), eng::Value("top"), aside);
    }
    Box b;
    if (!alt) {
        b.say("ivrana", "* Z-ZUNKA?!\\f1/", "obj_ch2_room_town_hospital_slash_Step_0_gml_21_0");
        b.say("gubbo", "* Sorry,^1 kids.^1 This game's one-player only./%", "obj_ch2_room_town_hospital_slash_Step_0_gml_21_1");
        b.close();
        // Not closed here. The message started in either branch runs on into the shared lines
        // below, so both branches have to leave the Box open with a text that ends in "/".
        b.say("ivrana", "* Um...^1 Dad,^1 this is Zunka.^1 From class./", "obj_ch2_room_town_hospital_slash_Step_0_gml_21_2");
    } else {
        b.say("ivrana", "* Vrell?^1 What are you doing here?/", "obj_ch2_room_town_hospital_slash_Step_0_gml_22_0");
        b.say("zunka", "* Don't look at me.^1 I don't know either./%", "obj_ch2_room_town_hospital_slash_Step_0_gml_22_1");
        b.close();
        c_sel(2);
        c_shakeobj();
        b.say("ivrana", "* And ZUNKA?!/", "obj_ch2_room_town_hospital_slash_Step_0_gml_22_2");
    }
    b.say("gubbo", "* Zunka!^1 I've heard so much about you!/", "obj_ch2_room_town_hospital_slash_Step_0_gml_23_0");
    b.say("zunka", "* ... you have?/", "obj_ch2_room_town_hospital_slash_Step_0_gml_23_1");
    b.say("ivrana", "* I HAVE TO GO NOW./%", "obj_ch2_room_town_hospital_slash_Step_0_gml_23_2");
    b.close();
    c_sel(2);
    c_autowalk(1);
    // From x 102, y 89 she goes down 48 and right 56, to about x 158, y 137. These two walks hold
    // the queue; the last one doesn't, so the others move while she runs past.
    c_walk_wait("d", 8, 6);
    c_walk_wait("r", 8, 7);
    c_walk("d", 8, 20);
    c_sel(1);
    // The facing is set before automatic walking is turned off, so Zunka moves left while still
    // looking right, and Vrell does the reverse. Each gives way by 25, to about x 101 and x 199,
    // and Ivrana passes between them.
    c_facing("r");
    c_autowalk(0);
    c_walk("l", 5, 5);
    c_sel(0);
    c_facing("l");
    c_autowalk(0);
    c_walk("r", 5, 5);
    c_wait(30.0);
    c_sel(1);
    c_facing("u");
    c_sel(0);
    c_facing("u");
    b.say("gubbo", "* So you're Zunka./", "obj_ch2_room_town_hospital_slash_Step_0_gml_24_0");
    b.say("zunka", "* Yeah?/", "obj_ch2_room_town_hospital_slash_Step_0_gml_24_1");
    b.say("gubbo", "* If you ever hurt my daughter.../", "obj_ch2_room_town_hospital_slash_Step_0_gml_24_2");
    b.say("gubbo", "* I'll haunt you.^1 From this very bed./%", "obj_ch2_room_town_hospital_slash_Step_0_gml_24_3");
    b.close();
    // Zunka stays selected for both sprite changes below, so the nervous one needs no c_sel of its
    // own.
    c_sel(1);
    c_sprite(spr("spr_zunka_surprised_lw"));
    b.say("zunka", "* ...!!/%", "obj_ch2_room_town_hospital_slash_Step_0_gml_24_4");
    b.close();
    c_sprite(spr("spr_zunka_nervous_lw"));
    b.say("gubbo", "* Ha ha ha!^1 Just kidding!/", "obj_ch2_room_town_hospital_slash_Step_0_gml_24_5");
    b.say("gubbo", "* ... mostly./%", "obj_ch2_room_town_hospital_slash_Step_0_gml_24_6");
    b.close();
    c_waitcustom();
}

// Queues the last part, which runs while the patient coughs. Step then waits for the queue to
// empty before it frees the player.
void obj_ch2_room_town_hospital::queue_end() {
    c_wait(30.0);
    c_sel(0);
    // The handovers to the player and the follower come before the command that ends the queue and
    // removes the actors, since they need those actors to be there.
    c_actortovrell();
    c_actortocaterpillar();
    c_terminatekillactors();
}
