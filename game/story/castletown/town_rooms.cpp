/*
 * Sets up several castle rooms and runs the short scenes tied to them. Each create reads plot and
 * the story flags to place props and to choose a starting con, and each step moves con along: it
 * takes control, opens a box or queues a script, waits for that to end, then frees the player and
 * records a flag. The longer scenes cast numbered actors and queue the whole script at once, so
 * whatever the script depends on must be set before its queue method is called. con numbers are
 * private to each class, and -1 is idle in one and ready to start in another.
 */
#include "game/story/castletown/town_rooms.h"

#include "engine/core/room.h"
#include "engine/core/world.h"
#include "game/content/npc/obj_npc_room.h"
#include "game/content/npc/obj_npc_room_animated.h"
#include "game/content/npc/obj_npc_sign.h"
#include "game/core/flags.h"
#include "game/core/gamestart.h"
#include "game/core/interact_states.h"
#include "game/core/view.h"
#include "game/cutscene/actor.h"
#include "game/cutscene/scenes.h"
#include "game/items/items.h"
#include "game/items/recruit_count.h"
#include "game/overworld/caterpillar.h"
#include "game/overworld/doors.h"
#include "game/overworld/markers.h"
#include "game/overworld/obj_mainchara.h"
#include "game/overworld/room_kit.h"
#include "game/state/globals.h"
#include "game/story/castletown/castle_rooms.h"
#include "game/story/castletown/obj_npc_king.h"
#include "game/text/msg.h"
#include "game/text/obj_face.h"
#include "game/text/prompts.h"
#include "game/text/speaker.h"
#include "game/util/helpers.h"

VEL_REGISTER(obj_ch2_room_castle_transformed) { story_scene::fields(f); }
VEL_REGISTER(obj_ch2_room_dungeon_2f) { story_scene::fields(f); }
VEL_REGISTER(obj_ch2_castle_tutorial) { story_scene::fields(f); }
VEL_REGISTER(obj_ch2_room_castle_area_1) { story_scene::fields(f); }
VEL_REGISTER(obj_ch2_room_dungeon_2f_ee) { story_scene::fields(f); }

// ---- The transformed main street ----

void obj_ch2_room_castle_transformed::create() {
    // Placed before the plot test, so the pillar stands in the room even when this object destroys
    // itself just below.
    auto* pillar = eng::instance_create<obj_npc_sign>(640, 265);
    pillar->sprite_index = spr("spr_castle_book_pillar");
    pillar->image_xscale = pillar->image_yscale = 2;
    scr_depth(*pillar);
    if (global.plot >= 200 && global.flag[endingcastle] == 0) con = 0;
    else instance_destroy();
}

void obj_ch2_room_castle_transformed::step() {
    obj_mainchara* p = player();
    // Waits for interact to be free so that the talk cannot open over another box or scene.
    if (con == 0 && p && p->y < 1220 && global.interact == interact::free) {  // up the street from its south end
        con = 2;
        take_control();
        scr_speaker("akwen");
        msgsetloc(0, "\\E3* (Vrell,^1 there are so many people to talk to now.)/",
                  "obj_ch2_room_castle_transformed_slash_Step_0_gml_5_0");
        msgnextloc("\\E2* (You don't have to do everything at once.)/",
                   "obj_ch2_room_castle_transformed_slash_Step_0_gml_5_1");
        msgnextloc("\\E0* (Save and take a break whenever you like,^1 okay?)/%",
                   "obj_ch2_room_castle_transformed_slash_Step_0_gml_5_2");
        open_box(1);
        return;
    }
    if (con == 2 && no_box()) {
        global.interact = interact::free;
        // Recorded when the box closes, not when it opens. From then on create destroys this
        // object instead of arming it.
        global.flag[endingcastle] = 1;
        // Matches no test in step, so the object stays in the room but does nothing more.
        con = 99;
    }
}

// ---- The dungeon ----

void obj_ch2_room_dungeon_2f::create() {
    // Here -1 is the waiting state that step tests for, not a switched-off one.
    con = -1;
    auto talker = [](double x, double y, const char* sprite, double depth) {
        auto* n = eng::instance_create<obj_npc_room>(x, y);
        n->sprite_index = spr(sprite);
        n->depth = depth;
        return n;
    };
    talker(70, 75, "spr_npc_pettiwald", 500000);
    talker(350, 75, "spr_npc_pettiwald", 500000);
    // Lower depths draw in front: at 499990 this cage covers the figure standing at the same spot,
    // while the one below, at 500010, goes behind its figure.
    talker(70, 75, "spr_npc_cage_king_castle", 500000 - 10);
    talker(350, 75, "spr_npc_cage_animals_castle", 500000 + 10);
    auto* checkers = eng::instance_create<obj_npc_room_animated>(60, 260);
    checkers->sprite_index = spr("spr_smallcheckers_front");
    scr_depth(*checkers);
    // Only the scene object goes; the figures, cages and checkers made above are separate
    // instances and remain.
    if (global.flag[kingtalk] == 2 || global.plot >= 200) instance_destroy();
}

void obj_ch2_room_dungeon_2f::step() {
    obj_mainchara* p = player();
    // Needs the flag at exactly 1 and the player to the left of this object, so the object's own x
    // is the trigger line.
    if (con == -1 && global.flag[kingtalk] == 1 && p && p->x < x && global.interact == interact::free) {
        // Moved on before the talk starts, which keeps both this test and a later create from
        // running the scene again.
        global.flag[kingtalk] = 2;
        take_control(1);
        con = 3;
        // Turns the followers to their right-hand sprites and sets fun to hold them there;
        // castle_followers_hold(0) lets go once the box has closed.
        eng::with<obj_caterpillarchara>([](obj_caterpillarchara& c) {
            c.fun = 1;
            c.sprite_index = c.rsprite;
        });
        // Small faces 0 and 1 are prepared before the messages because the last line calls them up
        // with \f0 and \f1.
        scr_smallface(0, eng::Value("akwen"), 1, eng::Value("middle"), eng::Value("bottom"),
                      stringsetloc("Aww...", "obj_ch2_room_dungeon_2f_slash_Step_0_gml_5_5"));
        scr_smallface(1, eng::Value("zunka"), 17, eng::Value("right"), eng::Value("bottom"),
                      stringsetloc("OKAY we're done\ntalking to him!", "obj_ch2_room_dungeon_2f_slash_Step_0_gml_5_6"));
        scr_speaker("king");
        msgsetloc(0, "* .../", "obj_ch2_room_dungeon_2f_slash_Step_0_gml_5_0");
        msgnextloc("\\M1* ... is my son happy?/", "obj_ch2_room_dungeon_2f_slash_Step_0_gml_5_1");
        // Changes the face for the next message only in the sense that it must sit between the two
        // calls it separates; moving it would give the line to the wrong speaker.
        scr_anyface_next("zunka", "K");
        msgnextloc("* Like you care.^1 You wanted to throw him off a cliff!/", "obj_ch2_room_dungeon_2f_slash_Step_0_gml_5_2");
        scr_anyface_next("king", 0);
        msgnextloc("* Bah!^1 A bluff.^1 He would only have bounced./", "obj_ch2_room_dungeon_2f_slash_Step_0_gml_5_3");
        msgnextloc("\\M0* He always bounced,^1 my bouncy little pumpkin.\\f0\\f1/%", "obj_ch2_room_dungeon_2f_slash_Step_0_gml_5_4");
        open_box();
        return;
    }
    if (con == 3 && no_box()) {
        castle_followers_hold(0);
        global.interact = interact::free;
        instance_destroy();
    }
}

// ---- The square ----

namespace {
// Makes a still or an animated figure and returns it through the common base type, so callers can
// adjust either kind. The sprite is set before scr_depth is called.
eng::Instance* resident(double x, double y, const char* sprite, bool animated = false) {
    eng::Instance* n = animated ? static_cast<eng::Instance*>(eng::instance_create<obj_npc_room_animated>(x, y))
                                : static_cast<eng::Instance*>(eng::instance_create<obj_npc_room>(x, y));
    n->sprite_index = spr(sprite);
    scr_depth(*n);
    return n;
}
}  // namespace

void obj_ch2_castle_tutorial::create() {
    const int board = eng::layer_get_id("TILES_Checkboard");
    // Hidden before the early return, so the board is out of sight at low plot values too. It
    // comes back only in the branch for plot 200 and up.
    if (board >= 0) eng::layer_set_visible(board, false);
    if (global.plot < 9) {
        instance_destroy();
        return;
    }
    // The negative scale mirrors the figure, and the 2 draws it at double size.
    resident(772, 194, "spr_npc_dever")->image_xscale = -2;
    resident(494, 86, "spr_npc_rozededevo")->image_xscale = -2;
    if (global.plot >= 200) {
        if (board >= 0) eng::layer_set_visible(board, true);
        resident(834, 150, "spr_mannequin_akwen");
        resident(900, 156, "spr_npc_pitchel_blue");
        // The same count of 9 decides all_recruited in the landing scene below, so the two tests
        // have to change together. With 8 the three residents stand here in place of the shop.
        if (scr_get_total_recruits(2) >= 9) {
            obj_marker* shop = scr_dark_marker(605, 6, spr("spr_castle_shop"));
            scr_depth(*shop);
            // The blocks have fixed positions, while the door is placed from the shop: 605 + 35
            // and 6 + 120 give 640, 126. Moving the shop carries the door along but not the
            // blocks.
            block(633, 112, 0.525, 1.5);
            block(710, 120, 1.675, 1.3);
            auto* door = eng::instance_create<obj_doorw_musfade>(shop->x + 35, shop->y + 120);
            door->image_xscale = 4;
            door->image_yscale = 2;
        } else {
            resident(598, 41, "spr_npc_ruzer", true);
            resident(670, 74, "spr_npc_hatguy", true);
            resident(743, 28, "spr_npc_qq", true);
        }
    }
}

// ---- The landing ----

namespace {
constexpr int all_recruited = 2, some_recruited = 1, none_recruited = 0;
}

void obj_ch2_room_castle_area_1::create() {
    // Idle unless one of the branches below arms it: 1 starts the queen's scene and 10 the remark
    // about walking. Between plot 8 and 199 neither does.
    con = -1;
    if (global.plot >= 200 && global.flag[endcastlereturn] == 0) {
        con = 1;
        // The party is cleared and followers are dropped before member 2 is added and given a
        // follower 40 pixels to the player's left. Member 3 joins only when the scene ends.
        scr_losechar();
        drop_followers();
        scr_getchar(2);
        if (obj_mainchara* p = player()) scr_makecaterpillar(p->x - 40, p->y, 2, 0);
        // The return flag is set only at the end of the scene, so this branch can run again if the
        // room is entered twice before then. Checking first avoids handing out a second copy.
        if (scr_keyitemcheck(8) == 0) scr_keyitemget(8);
        if (scr_keyitemcheck(9) == 0) scr_keyitemget(9);
    } else if (global.plot <= 7) {
        con = 10;
    }
}

void obj_ch2_room_castle_area_1::step() {
    obj_mainchara* p = player();
    if (con == 1 && global.interact == interact::free) {
        con = 2;
        take_control(1);
        const double n = scr_get_total_recruits(2);
        // 0 gives none_recruited, 1 to 8 give some_recruited, and 9 or more give all_recruited.
        // queue_queen reads this while it builds the script, so it must be set before that call.
        version = n >= 9 ? all_recruited : n == 0 ? none_recruited : some_recruited;
        begin_queue();
        cast_party();
        // The scene is laid out in the landing's top-left screen; the view goes there first.
        const double vl = 0, vt = 0;
        obj_actor& q = add_actor(5, vl + 286, vt - 200, "queen", "d");
        // Starts invisible and is moved straight to 286, 50, so she fades in on the spot instead
        // of walking on. The script raises the alpha later.
        q.image_alpha = 0;
        q.x = vl + 286;
        q.y = 50;
        qu_actor = q.id;
        // Waits above the screen at 463, -100 until a branch of the script calls for him; the
        // branch for a full count leaves him there.
        obj_actor* r = actor(6, vl + 463, vt - 100, "rezeru", "spr_npc_rezeru");
        rz_actor = r->id;
        queue_queen();
        // Started from 2, this leads to the test for con 3, so the queue is not asked whether it
        // is done until the 30 steps have passed.
        wait_then(2, 30);
        return;
    }
    if (con == 3 && queue_done()) {
        con = 99;
        global.flag[endcastlereturn] = 1;
        // Adds member 3 only if absent, so the party does not get the same member twice.
        if (scr_havechar(3) == 0) scr_getchar(3);
        // Passes the current plot, so ending the scene does not advance the story.
        hand_back(global.plot, 0);
        return;
    }
    // Fires near the top of the room for a player whose runcounter is still 5 or less. The flag is
    // set as the talk opens, so the remark is made once.
    if (con == 10 && global.flag[castlerunsecret] == 0 && global.interact == interact::free && p && p->y <= 40 &&
        p->runcounter <= 5) {
        global.flag[castlerunsecret] = 1;
        take_control();
        scr_speaker("zunka");
        msgsetloc(0, "\\EK* Vrell,^1 are you seriously gonna walk everywhere that slow?/",
                  "obj_ch2_room_castle_area_1_slash_Step_0_gml_5_0");
        msgnextloc("\\E2* We can run,^1 you know./", "obj_ch2_room_castle_area_1_slash_Step_0_gml_5_1");
        scr_anyface_next("no_name", 0);
        // The ~1 in the text is filled with the name of the input, so the line follows the
        // player's controls instead of naming a fixed key.
        msgnextsubloc("* (You remembered something about holding ~1.)/%", scr_get_input_name(5),
                      "obj_ch2_room_castle_area_1_slash_Step_0_gml_5_2");
        open_box();
        con = 11;
        return;
    }
    if (con == 11 && no_box()) {
        global.interact = interact::free;
        con = 12;
    }
}

void obj_ch2_room_castle_area_1::queue_queen() {
    // Rezeru comes up beside her to answer for the missing townsfolk.
    auto rezeru_steps_up = [] {
        // Automatic walking is off, so his animation runs at the fixed 0.25. The walk takes 20
        // steps and the wait 30. On return the queen is selected again but the speaker is
        // "no_name", so the next message is his while movement commands are hers.
        c_sel(6);
        c_autowalk(0);
        c_imagespeed(0.25);
        c_walkdirect(463, 60, 20);
        c_wait(30.0);
        c_sel(5);
        c_facing("r");
        c_speaker("no_name");
    };
    // 1. Into place; she fades in.
    c_pannable(1);
    // Brings the view to the room's corner, which the literal positions in this script are
    // measured from.
    c_pan(0, 0, 1);
    c_sel(vr);
    c_walkdirect(370, 225, 15);
    // Timed one step after the 15-step walk, so the walk cannot change the facing afterwards.
    c_delayfacing(16, "u");
    c_sel(zu);
    c_walkdirect(225, 207, 15);
    c_delayfacing(16, "u");
    // Uses the actor's id as it is now, while the script is being built, so qu_actor must already
    // be set. The wait of 75 covers the 30-step fade and leaves 45 steps of stillness.
    c_var_lerp_instance(qu_actor, "image_alpha", 0, 1, 30);
    c_wait(75.0);
    // 2. She looks the town over.
    c_sel(5);
    c_facing("l");
    c_wait(30.0);
    c_facing("r");
    c_wait(30.0);
    c_facing("u");
    c_wait(30.0);
    c_msgside("bottom");
    c_speaker("queen");
    c_msgsetloc(0, "* So this is your castle town./", "obj_ch2_room_castle_area_1_slash_Step_0_gml_20_0");
    c_msgnextloc("* It is.../%", "obj_ch2_room_castle_area_1_slash_Step_0_gml_20_1");
    c_talk_wait();
    // Chosen while queueing, so only one ending goes into the script. Each expects actor 5
    // selected and the queen as speaker, and each ends with her walking up and away.
    if (version == all_recruited) {
        // 3. Everyone came.
        c_facing("d");
        c_wait(5.0);
        c_msgsetloc(0, "* ... not bad.^1 Not bad at all./", "obj_ch2_room_castle_area_1_slash_Step_0_gml_30_0");
        c_msgnextloc("* Vrell.^1 Zunka./", "obj_ch2_room_castle_area_1_slash_Step_0_gml_30_1");
        c_msgnextloc("* On behalf of everyone I ever oppressed.../", "obj_ch2_room_castle_area_1_slash_Step_0_gml_30_2");
        c_msgnextloc("* Thank you./%", "obj_ch2_room_castle_area_1_slash_Step_0_gml_30_3");
        c_talk_wait();
        c_facing("u");
        c_wait(90.0);
        c_msgsetloc(0, "* And now I shall be your wacky roommate!/%", "obj_ch2_room_castle_area_1_slash_Step_0_gml_30_4");
        c_talk_wait();
        // 14 pixels for 20 steps is 280, taking her from y 50 to -230, well off the top. The wait
        // of 50 lets the walk finish.
        c_walk("u", 14, 20);
        c_wait(50.0);
    } else if (version == some_recruited) {
        // 4. Someone is missing.
        c_facing("r");
        c_wait(5.0);
        c_msgsetloc(0, "* .../%", "obj_ch2_room_castle_area_1_slash_Step_0_gml_40_0");
        c_talk_wait();
        c_facing("l");
        c_msgsetloc(0, "* Where is Whiffel?/%", "obj_ch2_room_castle_area_1_slash_Step_0_gml_40_1");
        c_talk_wait();
        // 12 pixels for 6 steps moves her 72 to the right, from x 286 to 358. The later walk left,
        // 6 pixels for 12 steps, brings her back to 286, so changing one means changing the other.
        c_walk("r", 12, 6);
        c_msgsetloc(0, "* WHIFFEL!^1 WHIFFY!/%", "obj_ch2_room_castle_area_1_slash_Step_0_gml_40_2");
        c_talk_wait();
        rezeru_steps_up();
        c_msgsetloc(0, "* Whiffel said he won't come unless everybody else does./%", "obj_ch2_room_castle_area_1_slash_Step_0_gml_40_3");
        c_talk_wait();
        c_wait(10.0);
        c_sel(6);
        // 8 pixels for 20 steps is 160 up, from y 60 back to -100, where he started.
        c_walk("u", 8, 20);
        c_wait(30.0);
        c_sel(5);
        c_facing("u");
        c_speaker("queen");
        c_msgsetloc(0, "* A hero to the end,^1 that one./%", "obj_ch2_room_castle_area_1_slash_Step_0_gml_40_4");
        c_talk_wait();
        c_facing("l");
        c_msgsetloc(0, "* You did your best,^1 Vrell./%", "obj_ch2_room_castle_area_1_slash_Step_0_gml_40_5");
        c_talk_wait();
        c_walk_wait("l", 6, 12);
        c_facing("u");
        c_wait(30.0);
        c_msgsetloc(0, "* Still,^1 this town seems wonderful./%", "obj_ch2_room_castle_area_1_slash_Step_0_gml_40_6");
        c_talk_wait();
        c_walk("u", 6, 60);
        c_wait(60.0);
    } else {
        // 5. Nobody came.
        c_facing("d");
        c_wait(5.0);
        c_msgsetloc(0, "* ... what a wonderfully low population density./%", "obj_ch2_room_castle_area_1_slash_Step_0_gml_50_0");
        c_talk_wait();
        c_facing("r");
        c_wait(5.0);
        c_msgsetloc(0, "* My Tuxlets will love it here./%", "obj_ch2_room_castle_area_1_slash_Step_0_gml_50_1");
        c_talk_wait();
        c_wait(60.0);
        c_facing("d");
        c_wait(5.0);
        c_msgsetloc(0, "* ... where ARE my Tuxlets?/%", "obj_ch2_room_castle_area_1_slash_Step_0_gml_50_2");
        c_talk_wait();
        c_facing("l");
        c_msgsetloc(0, "* Or the Zinkat Manager?/%", "obj_ch2_room_castle_area_1_slash_Step_0_gml_50_3");
        c_talk_wait();
        c_facing("u");
        c_msgsetloc(0, "* Or even a regular Zinkat?/%", "obj_ch2_room_castle_area_1_slash_Step_0_gml_50_4");
        c_talk_wait();
        c_wait(90.0);
        c_facing("d");
        c_msgsetloc(0, "* Vrell.^1 Where is everyone else?/%", "obj_ch2_room_castle_area_1_slash_Step_0_gml_50_5");
        c_talk_wait();
        rezeru_steps_up();
        c_msgsetloc(0, "* I'm here!/", "obj_ch2_room_castle_area_1_slash_Step_0_gml_50_6");
        c_msgnextloc("* Only me!/%", "obj_ch2_room_castle_area_1_slash_Step_0_gml_50_7");
        c_talk_wait();
        c_wait(10.0);
        c_sel(6);
        c_walk("u", 8, 20);
        c_sel(5);
        c_speaker("queen");
        c_msgsetloc(0, "* .../", "obj_ch2_room_castle_area_1_slash_Step_0_gml_50_8");
        c_msgnextloc("* I guess I'll go to my room./", "obj_ch2_room_castle_area_1_slash_Step_0_gml_50_9");
        c_msgnextloc("* Ha ha./%", "obj_ch2_room_castle_area_1_slash_Step_0_gml_50_10");
        c_talk_wait();
        c_facing("u");
        // The slowest exit of the three: 2 pixels for 100 steps is 200, and the wait matches it
        // exactly.
        c_walk("u", 2, 100);
        c_wait(100.0);
    }
    // 6. Back to walking.
    c_actortocaterpillar();
    // The followers and the player take over from their actors before the view glides to vr_actor.
    // The actors are killed last, because the pan still needs that one as its target.
    c_actortovrell();
    c_panobj(vr_actor, 15);
    c_wait(15.0);
    c_pannable(0);
    c_terminatekillactors();
}

// ---- The queen's visit ----

void obj_ch2_room_dungeon_2f_ee::create() { con = -1; }

void obj_ch2_room_dungeon_2f_ee::move_king() {
    // Runs on every step, including before the king's actor exists, when the lookup gives nothing
    // and there is no work to do.
    auto* k = eng::get<obj_actor>(int(ki_actor));
    if (!k) return;
    double h = k->hspeed();
    if (king_drink) {
        if (k->x < 1380) {
            // Sets off at 3 and gains 1 a step: 3, 4, 5 and so on. Meanwhile he rises 4 pixels a
            // step, reaching 60 above his starting height after 15 steps if he has not arrived
            // sooner.
            h = h < 3 ? 3 : h + 1;
            if (k->y > starty - 60) k->y -= 4;
        } else {
            h = 0;
        }
    } else if (k->x > startx) {
        k->y = std::min(starty, k->y + 4);
        // Pulls the speed down by 1 a step, so any rightward motion left over is spent first and
        // he then speeds up to the left.
        h -= 1;
        // Looks one move ahead: if the next move would reach or pass his starting place, he is put
        // exactly there and stopped.
        if (k->x + h <= startx) {
            k->x = startx;
            h = 0;
        }
    } else {
        h = 0;
    }
    // Trims the last move so he does not overshoot 1380. At x 1375 with a speed of 8, the speed
    // becomes 5; on the next step he is at 1380 and stops.
    if (k->x + h > 1380 && king_drink) h = std::max(0.0, 1380 - k->x);
    k->set_hspeed(h);
}

void obj_ch2_room_dungeon_2f_ee::step() {
    // Called ahead of the state tests so the king keeps moving while the script waits on boxes and
    // timers.
    move_king();
    // No position or flag is tested here, so the scene begins on the object's first step.
    if (con == -1) {
        con = 49;
        take_control(1);
        begin_queue();
        cast_party();
        eng::Instance* kc = eng::find<obj_npc_king>();
        // The standing king is hidden and an actor takes his place and current sprite. His
        // position is saved first, as move_king uses it as the point to return to.
        if (kc) {
            king = kc->id;
            kc->visible = false;
            startx = kc->x;
            starty = kc->y;
        }
        // The queen and Fyxel start 100 pixels left of the view's edge, wherever the view is when
        // the scene begins.
        const double vl = camerax();
        add_actor(3, vl - 100, 182, "queen", "l");
        obj_actor* k = actor(4, startx, starty, "king", "spr_king_sulk");
        if (kc) k->sprite_index = kc->sprite_index;
        k->depth = 500100;
        // move_king and king_pose control his motion and sprite, so the automatic walking is
        // turned off; automatic depth is off too, to go with the depth set by hand.
        k->auto_walk = 0;
        k->auto_depth = 0;
        ki_actor = k->id;
        obj_actor* f = actor(5, vl - 100, 182, "fyxel", "spr_fyxel_idle");
        f->auto_walk = 0;
        queue_visit();
        wait_then(49, 30);
        return;
    }
    // 50 is the state that follows the wait started from 49 above.
    if (con == 50 && queue_done()) {
        con = 0;
        hand_back(global.plot, 0);
        global.flag[kingvisit] = 1;
        // Looked up again by id, as the king may no longer exist this many steps later. Without
        // one, king finds nothing to show.
        if (eng::Instance* kc = eng::get<eng::Instance>(int(king))) kc->visible = true;
        instance_destroy();
    }
}

void obj_ch2_room_dungeon_2f_ee::queue_visit() {
    auto king_pose = [](const char* sprite, double speed = 0) {
        // Leaves actor 4 selected, so a command meant for someone else needs its own c_sel
        // afterwards. The pose is still by default; only the drinking one passes a speed.
        c_sel(4);
        c_sprite(spr(sprite));
        c_imagespeed(speed);
    };
    // 1. The party steps up to the bars.
    c_sel(ak);
    // The three line up at x 1150, 1190 and 1238, each turning to the bars one step after the
    // 15-step walk. The wait of 16 lets all of them finish.
    c_walkdirect(1150, 210, 15);
    c_delayfacing(16, "u");
    c_sel(zu);
    c_walkdirect(1190, 204, 15);
    c_delayfacing(16, "u");
    c_sel(vr);
    c_walkdirect(1238, 220, 15);
    c_delayfacing(16, "u");
    c_wait(16.0);
    // 2. Someone worse.
    c_speaker("king");
    c_msgsetloc(0, "* Beware,^1 Sunborn.^1 Someone far more fearsome than I now walks these halls./", "obj_ch2_room_dungeon_2f_ee_slash_Step_0_gml_10_0");
    c_msgnextloc("* Someone far more TYRANNICAL./", "obj_ch2_room_dungeon_2f_ee_slash_Step_0_gml_10_1");
    // Changes the speaker inside a box that is already being built; c_speaker sets the king again
    // for the next one.
    c_facenext("zunka", "0");
    c_msgnextloc("* You mean the queen?^1 Yeah,^1 we met her./%", "obj_ch2_room_dungeon_2f_ee_slash_Step_0_gml_10_2");
    c_talk_wait();
    king_pose("spr_king_react");
    c_speaker("king");
    c_msgsetloc(0, "* WHAT!?/%", "obj_ch2_room_dungeon_2f_ee_slash_Step_0_gml_10_3");
    c_talk_wait();
    // 3. She arrives.
    for (double s : {vr, zu, ak}) {
        c_sel(s);
        c_facing("l");
    }
    c_sel(3);
    c_walkdirect_wait(1020, 182, 20);
    c_facing("u");
    c_wait(30.0);
    c_speaker("queen");
    c_msgsetloc(0, "* My,^1 what a charming hamster wheel./%", "obj_ch2_room_dungeon_2f_ee_slash_Step_0_gml_20_0");
    c_talk_wait();
    king_pose("spr_king_sulk");
    c_speaker("king");
    c_msgsetloc(0, "* Come to humiliate me too,^1 have you?/", "obj_ch2_room_dungeon_2f_ee_slash_Step_0_gml_20_1");
    c_facenext("queen", "0");
    c_msgnextloc("* I am being completely serious./%", "obj_ch2_room_dungeon_2f_ee_slash_Step_0_gml_20_2");
    c_talk_wait();
    // 4. She shoves past.
    c_wait(10.0);
    c_sel(3);
    // She covers 243 pixels in 25 steps, close to 10 a step, and passes through where the party
    // stands.
    c_walkdirect(1263, 182, 25);
    for (double s : {vr, zu, ak}) {
        c_sel(s);
        c_autowalk(0);
        // Begins after 8 steps, when she is near x 1098 and about to reach the first of them. 15
        // pixels for 15 steps pushes each 225 to the right, and with automatic walking off they
        // slide instead of stepping.
        c_delaywalk(8, "r", 15, 15);
    }
    c_wait(50.0);
    // 5. Water bottles.
    c_sel(3);
    // Automatic walking goes off before a gesture sprite is set, so that it does not put the
    // walking sprite back. It is turned on again before she next turns or walks normally.
    c_autowalk(0);
    c_sprite(spr("spr_queen_gesture"));
    c_imagespeed(0.25);
    c_speaker("queen");
    c_msgsetloc(0, "* And is that a WATER BOTTLE?^1 How quaint./%", "obj_ch2_room_dungeon_2f_ee_slash_Step_0_gml_30_0");
    c_talk_wait();
    king_pose("spr_king_sulk_drink", 0.25);
    // Sets this object's own field, which move_king reads each step, so the king drifts right
    // while the box is open and heads back once it is cleared. The name is passed as text, so
    // renaming the field means changing it here too.
    c_var_instance(id, "king_drink", 1.0);
    c_speaker("king");
    c_msgsetloc(0, "* This is the ROYAL water bottle!^1 (glug glug)/%", "obj_ch2_room_dungeon_2f_ee_slash_Step_0_gml_30_1");
    c_talk_wait();
    c_var_instance(id, "king_drink", 0.0);
    c_wait(20.0);
    c_sel(3);
    c_sprite(spr("spr_queen_pose2"));
    c_speaker("queen");
    c_msgsetloc(0, "* Mine at the mansion holds twice as much./%", "obj_ch2_room_dungeon_2f_ee_slash_Step_0_gml_30_2");
    c_talk_wait();
    king_pose("spr_king_react");
    c_speaker("king");
    c_msgsetloc(0, "* Hmph./", "obj_ch2_room_dungeon_2f_ee_slash_Step_0_gml_30_3");
    c_msgnextloc("* Materialistic as ever./%", "obj_ch2_room_dungeon_2f_ee_slash_Step_0_gml_30_4");
    c_talk_wait();
    king_pose("spr_king_sulk");
    // 6. The throne.
    c_sel(3);
    c_autowalk(1);
    c_facing("u");
    c_speaker("queen");
    c_msgsetloc(0, "* Materialistic?^1 Me?/", "obj_ch2_room_dungeon_2f_ee_slash_Step_0_gml_40_0");
    c_msgnextloc("* I simply have taste./%", "obj_ch2_room_dungeon_2f_ee_slash_Step_0_gml_40_1");
    c_talk_wait();
    c_autowalk(0);
    c_sprite(spr("spr_queen_gesture"));
    c_imagespeed(0.25);
    c_msgsetloc(0, "* Says the man who slept on a filthy throne every night./%", "obj_ch2_room_dungeon_2f_ee_slash_Step_0_gml_40_2");
    c_talk_wait();
    king_pose("spr_king_shout");
    c_shake();
    // Selects the queen again, since king_pose left the king selected. Setting the speed to 0 then
    // freezes her gesture during his shout.
    c_sel(3);
    c_imagespeed(0);
    c_speaker("king");
    c_msgsetloc(0, "* SILENCE!!!/%", "obj_ch2_room_dungeon_2f_ee_slash_Step_0_gml_40_3");
    c_talk_wait();
    king_pose("spr_king_react");
    c_wait(30.0);
    king_pose("spr_king_sulk");
    // 7. Why she came.
    c_sel(3);
    c_autowalk(1);
    c_facing("u");
    c_speaker("king");
    c_msgsetloc(0, "* ... what do you want?/%", "obj_ch2_room_dungeon_2f_ee_slash_Step_0_gml_50_0");
    c_talk_wait();
    c_speaker("queen");
    c_msgsetloc(0, "* Only to tell you not to worry about Hoxby./%", "obj_ch2_room_dungeon_2f_ee_slash_Step_0_gml_50_1");
    c_talk_wait();
    c_sel(3);
    c_walkdirect_wait(1305, 182, 15);
    c_msgsetloc(0, "* I will look after him from now on./%", "obj_ch2_room_dungeon_2f_ee_slash_Step_0_gml_50_2");
    c_talk_wait();
    c_facing("d");
    c_msgsetloc(0, "* I am his mother now,^1 after all./%", "obj_ch2_room_dungeon_2f_ee_slash_Step_0_gml_50_3");
    c_talk_wait();
    // Selected first so that the shake lands on the king; king_pose would select him too, but only
    // afterwards.
    c_sel(4);
    c_shakeobj();
    king_pose("spr_king_shout");
    c_speaker("king");
    c_msgsetloc(0, "* SINCE WHEN!?/%", "obj_ch2_room_dungeon_2f_ee_slash_Step_0_gml_50_4");
    c_talk_wait();
    c_sel(3);
    c_facing("l");
    c_speaker("queen");
    c_msgsetloc(0, "* Since just now.^1 I decided it arbitrarily./%", "obj_ch2_room_dungeon_2f_ee_slash_Step_0_gml_50_5");
    c_talk_wait();
    king_pose("spr_king_sulk");
    c_speaker("king");
    c_msgsetloc(0, "* .../", "obj_ch2_room_dungeon_2f_ee_slash_Step_0_gml_50_6");
    c_msgnextloc("* ... fine./", "obj_ch2_room_dungeon_2f_ee_slash_Step_0_gml_50_7");
    c_msgnextloc("* The boy needs someone./", "obj_ch2_room_dungeon_2f_ee_slash_Step_0_gml_50_8");
    c_msgnextloc("* It was never going to be me./%", "obj_ch2_room_dungeon_2f_ee_slash_Step_0_gml_50_9");
    c_talk_wait();
    // 8. Done talking.
    c_wait(30.0);
    c_sel(3);
    c_facing("d");
    c_speaker("queen");
    c_msgsetloc(0, "* Then this conversation is over./", "obj_ch2_room_dungeon_2f_ee_slash_Step_0_gml_60_0");
    c_facenext("king", "0");
    c_msgnextloc("* Agreed./%", "obj_ch2_room_dungeon_2f_ee_slash_Step_0_gml_60_1");
    c_talk_wait();
    // 9. Fyxel's boast.
    c_sel(5);
    c_walkdirect_wait(1118, 182, 15);
    c_speaker("fyxel");
    c_msgsetloc(0, "* AND THE QUEEN HATH A NEW MAN ABOUT TOWN!/%", "obj_ch2_room_dungeon_2f_ee_slash_Step_0_gml_70_0");
    c_talk_wait();
    c_wait(30.0);
    c_speaker("king");
    c_msgsetloc(0, "* Who?/%", "obj_ch2_room_dungeon_2f_ee_slash_Step_0_gml_70_1");
    c_talk_wait();
    c_sel(3);
    c_facing("l");
    c_speaker("queen");
    c_msgsetloc(0, "* Yes,^1 who?/%", "obj_ch2_room_dungeon_2f_ee_slash_Step_0_gml_70_2");
    c_talk_wait();
    c_wait(30.0);
    c_speaker("fyxel");
    c_msgsetloc(0, "* I...^1 THAT IS.../%", "obj_ch2_room_dungeon_2f_ee_slash_Step_0_gml_70_3");
    c_talk_wait();
    c_sel(5);
    // Two short retreats of 25 pixels each take Fyxel from x 1118 to 1068, with a line spoken
    // after each.
    c_walk_wait("l", 5, 5);
    c_msgsetloc(0, "* ER.../%", "obj_ch2_room_dungeon_2f_ee_slash_Step_0_gml_70_4");
    c_talk_wait();
    c_walk_wait("l", 5, 5);
    c_msgsetloc(0, "* I HAVE LEFT MY PUZZLE ON!^1 I DEPART AT ONCE!/%", "obj_ch2_room_dungeon_2f_ee_slash_Step_0_gml_70_5");
    c_talk();
    // The box is opened without holding the queue, so Fyxel runs 450 pixels left while still
    // talking. The script goes on once the text is closed.
    c_walk("l", 15, 30);
    c_waittalk();
    // 10. The lesser father.
    c_wait(30.0);
    c_sel(3);
    c_facing("u");
    c_speaker("queen");
    c_msgsetloc(0, "* Who was that?/%", "obj_ch2_room_dungeon_2f_ee_slash_Step_0_gml_80_0");
    c_talk_wait();
    king_pose("spr_king_react");
    c_speaker("king");
    c_msgsetloc(0, "* (sigh) My son's lesser father./%", "obj_ch2_room_dungeon_2f_ee_slash_Step_0_gml_80_1");
    c_talk_wait();
    king_pose("spr_king_sulk");
    c_sel(3);
    c_autowalk(0);
    c_sprite(spr("spr_queen_gesture"));
    c_imagespeed(0.25);
    c_speaker("queen");
    c_msgsetloc(0, "* Lesser than YOU?^1 I cannot imagine it./%", "obj_ch2_room_dungeon_2f_ee_slash_Step_0_gml_80_2");
    c_talk_wait();
    king_pose("spr_king_shout");
    c_shake();
    c_speaker("king");
    c_msgsetloc(0, "* GET OUT!!!/", "obj_ch2_room_dungeon_2f_ee_slash_Step_0_gml_80_3");
    c_facenext("queen", "0");
    c_msgnextloc("* Goodbye,^1 dear./%", "obj_ch2_room_dungeon_2f_ee_slash_Step_0_gml_80_4");
    c_talk_wait();
    // 11. Cashews.
    king_pose("spr_king_sulk");
    c_sel(3);
    c_autowalk(1);
    c_imagespeed(0);
    c_facing("d");
    c_wait(30.0);
    // 8 pixels for 45 steps is 360, from x 1305 to 945, and the queue holds until she stops to
    // turn round.
    c_walk_wait("l", 8, 45);
    c_facing("r");
    c_wait(30.0);
    c_speaker("queen");
    c_msgsetloc(0, "* Want anything from the store?/", "obj_ch2_room_dungeon_2f_ee_slash_Step_0_gml_90_0");
    c_facenext("king", "0");
    c_msgnextloc("* ... cashews./", "obj_ch2_room_dungeon_2f_ee_slash_Step_0_gml_90_1");
    c_facenext("queen", "0");
    c_msgnextloc("* Cashews it is./%", "obj_ch2_room_dungeon_2f_ee_slash_Step_0_gml_90_2");
    c_talk_wait();
    // 12. She leaves; the party walks on.
    c_sel(3);
    // Her last walk takes 10 steps and is not waited for directly; the 15-step wait for the pan
    // covers it before the actors are killed.
    c_walk("l", 10, 10);
    c_pannable(1);
    c_panobj(vr_actor, 15);
    c_wait(15.0);
    c_pannable(0);
    // The party takes over from its actors once the pan is done. Killing the actors stays last,
    // after both handovers.
    c_actortocaterpillar();
    c_actortovrell();
    c_terminatekillactors();
}
