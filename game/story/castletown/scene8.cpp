/*
 * Runs a library cutscene that ends by moving the party to another room. create removes two kinds
 * of NPC and arms con; step casts the actors and queues the script in one go. The script stops
 * once at a custom wait, which step answers by switching on the door that draw paints from then
 * on. When the script is done, step rebuilds the party, raises plot to 20 and starts the
 * transition, so control is not handed back here.
 */
#include "game/story/castletown/scene8.h"

#include <cmath>
#include "engine/base/color.h"
#include "engine/core/room.h"
#include "engine/core/world.h"
#include "engine/render/draw_basic.h"
#include "engine/render/draw_sprite.h"
#include "engine/render/sprite_query.h"
#include "game/core/interact_states.h"
#include "game/core/sound.h"
#include "game/cutscene/actor.h"
#include "game/cutscene/scenes.h"
#include "game/overworld/caterpillar.h"
#include "game/overworld/dw_crossing.h"
#include "game/overworld/markers.h"
#include "game/overworld/obj_mainchara.h"
#include "game/overworld/ow_bridge.h"
#include "game/state/globals.h"

VEL_REGISTER(obj_ch2_scene8) { story_scene::fields(f); }

namespace {
// The black rectangle's other edges and the two centred glow copies in draw are literals, so
// moving the door means changing those too.
constexpr double door_x = 138, door_y = 48;
}

void obj_ch2_scene8::create() {
    if (!in_chapter() || global.plot >= 20) {
        instance_destroy();
        return;
    }
    ow::destroy_all("obj_npc_facing");
    ow::destroy_all("obj_npc_room");
    con = 1;
    global.interact = interact::scene;
    depth = 100000;
    // Stays off until step reaches the custom wait, so draw paints nothing during the earlier part
    // of the scene.
    visible = false;
    sprite_index = spr("spr_darkdoor");
    // The floor goes behind everything while the door glows.
    for (const char* name : {"Tiles", "Background", "GrayBox"}) {
        const int l = eng::layer_get_id(name);
        // A missing layer gives a negative id and is skipped, and a layer at a depth other than
        // 5000 stays where it is.
        if (l >= 0 && eng::layer_get_depth(l) == 5000) eng::layer_depth(l, 900000);
    }
}

void obj_ch2_scene8::step() {
    if (con == 1) {
        con = 2;
        take_control(2);
        begin_queue();
        cast_party();
        // Has to follow cast_party, as nothing else here sets vr_actor. If the lookup finds no
        // actor, the turn is skipped.
        if (auto* v = eng::get<obj_actor>(int(vr_actor))) scr_actor_facing(*v, "u");
        obj_actor& z = add_actor(1, 148, 130, "zunka", "u");
        zu = 1;
        zu_actor = z.id;
        queue_scene();
        return;
    }
    // Holds while the script is parked at c_waitcustom. The door is switched on before the wait is
    // released, so it is already showing when she backs away.
    if (con == 2 && custom_wait()) {
        drawdoor = 1;
        visible = true;
        end_custom_wait(true);
    }
    // A finished queue is not enough on its own: customcon must be 2 as well.
    if (con == 2 && customcon == 2 && queue_done()) {
        eng::with<obj_actor>([](obj_actor& a) { a.visible = false; });
        scr_losechar();
        scr_getchar(2);
        // Raises plot but does not lower a later value. At 20, the test in create keeps the scene
        // from starting again.
        if (global.plot < 20) global.plot = 20;
        auto* t = eng::instance_create<obj_dw_transition>(0, 0);
        t->finaly = 60;
        t->skiprunback = 1;
        t->nextroom = ow::room_index_by_name("room_dw_cyber_intro_1");
        con = 3;
    }
}

void obj_ch2_scene8::queue_scene() {
    // 1. Here. A delayed command runs only while the actor selected when it was queued exists.
    c_sel(1);
    c_mus2("volume", eng::Value(0.0), eng::Value(30.0));
    // Timed to the 30-step fade above, so the music is silent by the time it is freed.
    c_delaycmd(30, "mus", eng::Value("free_all"));
    c_facing("d");
    c_speaker("zunka");
    c_msgsetloc(0, "\\E1* Okay,^1 we're here./%", "obj_ch2_scene8_slash_Step_0_gml_5_0");
    c_talk_wait();
    // 2. The project.
    c_walk_wait("u", 4, 5);
    c_msgsetloc(0, "\\E2* Let's get this stupid project over with./%", "obj_ch2_scene8_slash_Step_0_gml_10_0");
    c_talk_wait();
    // 3. Books, everywhere.
    c_sel(0);
    c_walkdirect(175, 116, 30);
    // One step after the 30-step walk ends, so the walk cannot turn him again. Zunka's 15-step
    // walk and the 20-step wait add up to 35, which lets the turn finish before the next box.
    c_delayfacing(31, "l");
    c_sel(1);
    c_walk_wait("l", 4, 15);
    c_sprite(spr("spr_zunka_walk_up_lw"));
    c_wait(20.0);
    c_msgsetloc(0, "\\EA* Wow.^1 Everyone LOVES books here,^1 huh./%", "obj_ch2_scene8_slash_Step_0_gml_15_0");
    c_talk_wait();
    // 4. Nobody.
    c_sprite(spr("spr_zunka_walk_right_lw"));
    c_wait(15.0);
    c_msgsetloc(0, "\\E0* .../%", "obj_ch2_scene8_slash_Step_0_gml_20_0");
    c_talk_wait();
    c_facing("zunkaunhappy");
    c_sprite(spr("spr_zunka_walk_down_lw_unhappy"));
    c_wait(15.0);
    c_msgsetloc(0, "\\EK* Where IS everybody?/%", "obj_ch2_scene8_slash_Step_0_gml_25_0");
    c_talk_wait();
    // 5. Something feels off.
    c_walk("r", 4, 15);
    c_delayfacing(15, "u");
    c_wait(20.0);
    c_msgsetloc(0, "\\E0* Something feels off./%", "obj_ch2_scene8_slash_Step_0_gml_30_0");
    c_talk_wait();
    c_facing("r");
    c_wait(60.0);
    c_msgside("bottom");
    c_msgsetloc(0, "\\E5* Forget the project.^1 Let's go play a game in the computer lab./%", "obj_ch2_scene8_slash_Step_0_gml_35_0");
    c_talk();
    c_sel(0);
    c_facing("u");
    c_sel(1);
    // 6 pixels for 11 steps carries her up 66, from y 110 to 44, next to the door. The wait of 17
    // outlasts the walk, so the sound cannot come before she gets there.
    c_walk("u", 6, 11);
    c_wait(17.0);
    c_waittalk();
    c_soundplay("snd_locker");
    // 6. The door glows.
    c_waitcustom();
    // 7. She backs away.
    c_wait(30.0);
    c_sel(1);
    // With automatic facing off she backs away still looking at the door: half a pixel for 44
    // steps is 22 pixels down. It is turned on again for both actors before the walk to the door.
    c_autofacing(0);
    c_walk("d", 0.5, 44);
    c_mus2("initloop", eng::Value("creepydoor.ogg"), eng::Value(0.0));
    c_wait(15.0);
    c_msgsetloc(0, "\\E6* Wh-what the...?/%", "obj_ch2_scene8_slash_Step_0_gml_40_0");
    c_talk_wait();
    // 8. Closer.
    c_sel(1);
    c_walkdirect(170, 100, 30);
    c_sel(0);
    c_autofacing(0);
    c_walkdirect(130, 105, 30);
    c_wait(45.0);
    c_facing("r");
    c_sel(1);
    c_facing("l");
    c_msgsetloc(0, "\\EC* Is that... the inside of the closet?/%", "obj_ch2_scene8_slash_Step_0_gml_45_0");
    c_talk_wait();
    // 9. Another one.
    c_sel(0);
    c_autofacing(1);
    c_facing("u");
    c_sel(1);
    c_autofacing(1);
    c_facing("u");
    c_wait(10.0);
    c_msgsetloc(0, "\\E1* Vrell,^1 could it be...?/%", "obj_ch2_scene8_slash_Step_0_gml_50_0");
    c_talk_wait();
    c_pannable(1);
    c_sel(1);
    c_walkdirect(162, 47, 39);
    c_sel(0);
    c_walkdirect(134, 55, 39);
    // The view climbs one pixel a step for the same 39 steps as both walks, and the wait of 50
    // lets all three finish.
    c_panspeed(0, -1, 39);
    c_wait(50.0);
    c_facing("r");
    c_sel(1);
    c_facing("l");
    c_msgsetloc(0, "\\E1* ... another dark world./%", "obj_ch2_scene8_slash_Step_0_gml_55_0");
    c_talk_wait();
    // 10. The plan.
    c_sel(0);
    c_facing("u");
    c_sel(1);
    c_facing("u");
    c_wait(20.0);
    c_msgsetloc(0, "\\E0* Well,^1 we can't do the project NOW./", "obj_ch2_scene8_slash_Step_0_gml_60_0");
    c_msgnextloc("\\EA* Not with a dark world where the computer lab should be./", "obj_ch2_scene8_slash_Step_0_gml_60_1");
    c_msgnextloc("\\E2* Unless.../", "obj_ch2_scene8_slash_Step_0_gml_60_2");
    c_msgnextloc("\\EQ* There's a fountain in there,^1 right?/", "obj_ch2_scene8_slash_Step_0_gml_60_3");
    c_msgnextloc("\\EA* And you seal it./", "obj_ch2_scene8_slash_Step_0_gml_60_4");
    c_msgnextloc("\\EQ* And it turns back into a computer lab./", "obj_ch2_scene8_slash_Step_0_gml_60_5");
    c_msgnextloc("\\E2* And THEN we do the project./", "obj_ch2_scene8_slash_Step_0_gml_60_6");
    c_msgnextloc("\\EQ* That's just being responsible./%", "obj_ch2_scene8_slash_Step_0_gml_60_7");
    c_talk_wait();
    // 11. Her question.
    c_msc(1035);
    c_talk_wait();
    // 12. Come on.
    c_sel(0);
    c_facing("r");
    c_sel(1);
    c_facing("l");
    c_speaker("zunka");
    c_msgsetloc(0, "\\E2* Come on!/%", "obj_ch2_scene8_slash_Step_0_gml_70_0");
    c_talk_wait();
}

void obj_ch2_scene8::draw() {
    if (!visible || drawdoor != 1) return;
    eng::draw_sprite(sprite_index, 0, door_x, door_y);
    eng::draw_set_colour(eng::c_black);
    eng::draw_rectangle(door_x, 27, 181, 74, false);
    eng::draw_set_colour(eng::c_white);
    // The overlay marker is made on the first draw that shows the door; darkbg keeps later draws
    // from making more.
    if (darkbg == 0) {
        // A language value that is not a string, or is a string other than "en", picks the _ja
        // picture.
        const char* pic = (global.lang.is_string() && global.lang.string_ref() == "en") ? "spr_library_darkbg" : "spr_library_darkbg_ja";
        obj_marker* m = scr_marker(0, 0, spr(pic));
        m->depth = 100000;
        m->image_alpha = 0.1;
        const eng::Color tint =
            eng::merge_colour(eng::merge_colour(eng::c_gray, 8388608, 0.5), eng::c_white, 0.5);
        m->image_blend = tint;
        overlay = m->id;
        darkbg = 1;
    }
    // The fade-in takes 100 draws, at 0.01 each. It advances here and not in step, so it starts
    // with the door.
    if (xsin < 1) xsin = std::min(1.0, xsin + 0.01);
    siner += 1;
    // Swings between -0.1 and 0.1, one full cycle in about 100 draws. Once xsin is 1, the glow's
    // alpha therefore runs from 0.1 to 0.3.
    amt = 0.1 * std::sin(siner / 16);
    const double alpha = xsin * (amt + 0.2);
    const int h = eng::sprite_get_height(sprite_index);
    // Five faint copies share one anchor, with heights of 3, 1.5, 1, 0.75 and 0.6 before amt is
    // added, so the glow builds up where they overlap.
    for (int i = 1; i <= 5; ++i)
        eng::draw_sprite_ext(sprite_index, 2, door_x, door_y + h, 1, 3.0 / i + amt, 0, eng::c_white, alpha);
    const int mid = spr("spr_darkdoor_middleanchored");
    eng::draw_sprite_ext(mid, 2, 160, 51, 1 + 3 * amt, 1 + 3 * amt, 0, eng::c_white, alpha);
    eng::draw_sprite_ext(mid, 2, 160, 51, 1 + 2 * amt, 1 + 2 * amt, 0, eng::c_white, alpha);
    // Replaces the starting 0.1 in the same draw that made the marker, then follows the fade-in
    // with a swing of 0.3 either way.
    if (auto* m = eng::get<obj_marker>(int(overlay))) m->image_alpha = 3 * amt + xsin;
}
