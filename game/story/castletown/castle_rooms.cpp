/*
 * Plays the story scenes of the castle's rooms and sets out the props found there. Outside Vrell's
 * room, where create() does all the work, con starts at -1 and step() waits there for a trigger,
 * unless create() finds from the plot or a flag that nothing is left to play and destroys the
 * scene. A started scene takes control, holds the followers while a box is up, and polls no_box()
 * on later frames before letting go. The rooms are chained through global.plot: the ground floor
 * raises it to 13, the upper floor to 14, and the end of Zunka's tour passes 15 to hand_back.
 */
#include "game/story/castletown/castle_rooms.h"

#include <algorithm>

#include "engine/core/world.h"
#include "game/battle/present/spells_support.h"
#include "game/content/npc/obj_npc_facing.h"
#include "game/content/npc/obj_npc_room.h"
#include "game/content/npc/obj_npc_room_animated.h"
#include "game/content/npc/obj_npc_sign.h"
#include "game/core/flags.h"
#include "game/core/interact_states.h"
#include "game/core/sound.h"
#include "game/cutscene/actor.h"
#include "game/cutscene/scenes.h"
#include "game/items/recruit_count.h"
#include "game/overworld/caterpillar.h"
#include "game/overworld/markers.h"
#include "game/overworld/obj_mainchara.h"
#include "game/overworld/interact.h"
#include "game/overworld/room_kit.h"
#include "game/screen/afterimages.h"
#include "game/state/globals.h"
#include "game/text/msg.h"
#include "game/text/speaker.h"
#include "game/util/helpers.h"

// The field lists in the header name just what a class adds, so story_scene's own fields are
// registered here by an explicit call.
VEL_REGISTER(obj_ch2_room_castle_1f) { story_scene::fields(f); }
VEL_REGISTER(obj_ch2_room_castle_1f_cake) { story_scene::fields(f); }
VEL_REGISTER(obj_ch2_room_castle_2f) { story_scene::fields(f); }
VEL_REGISTER(obj_ch2_room_castle_zunka) { story_scene::fields(f); }
VEL_REGISTER(obj_ch2_room_castle_vrell) { story_scene::fields(f); }

// Writes fun on all followers present at the moment of the call. A path that calls it with 1 has
// to reach a call with 0, or the followers stay frozen after the talk.
void castle_followers_hold(double on) {
    eng::with<obj_caterpillarchara>([on](obj_caterpillarchara& c) { c.fun = on; });
}

namespace {
// Gives the first follower with this name, or null when none is in the room, so callers must test
// the result.
obj_caterpillarchara* follower_named(const char* name) {
    obj_caterpillarchara* out = nullptr;
    eng::with<obj_caterpillarchara>([&](obj_caterpillarchara& c) {
        if (!out && c.name == name) out = &c;
    });
    return out;
}

// A floor prop: a sign that does not sort itself, lying behind everything that walks.
void floor_prop(double x, double y, const char* sprite) {
    auto* s = eng::instance_create<obj_npc_sign>(x, y);
    s->setdepth = 0;
    s->sprite_index = spr(sprite);
    s->depth = 97000;
}

// Unlike floor_prop, this leaves setdepth alone and sorts the sign with scr_depth, after its
// sprite is set.
eng::Instance* standing_prop(double x, double y, const char* sprite) {
    auto* s = eng::instance_create<obj_npc_sign>(x, y);
    s->sprite_index = spr(sprite);
    scr_depth(*s);
    return s;
}
}  // namespace

// ---- Ground floor ----

void obj_ch2_room_castle_1f::create() {
    con = -1;
    // This runs ahead of the plot check below, so the cauldron is pushed back on later visits too,
    // when the scene itself goes at once.
    eng::with<obj_npc_room_animated>([](obj_npc_room_animated& c) {
        if (c.sprite_index != spr("spr_castle_cauldron")) return;
        scr_depth(c);
        c.depth += 250;  // behind what stands at its height
        c.set_var("depthcancel", 1.0);
    });
    if (global.plot > 12) instance_destroy();
}

void obj_ch2_room_castle_1f::step() {
    obj_mainchara* p = player();
    // The scene's own position is the trigger line: y grows downward, so the remark starts once
    // the player has walked up past it.
    if (con == -1 && p && p->y < y && global.interact == interact::free) {
        con = 1;
        take_control(2);
        castle_followers_hold(1);
        scr_speaker("zunka");
        msgsetloc(0, "\\E0* Okay.^1 So you wanted to show off your big fancy house./",
                  "obj_ch2_room_castle_1f_slash_Step_0_gml_5_0");
        scr_anyface_next("akwen", "2");
        msgnextloc("* No,^1 no!^1 What I want to show you is upstairs!/%",
                   "obj_ch2_room_castle_1f_slash_Step_0_gml_5_1");
        open_box();
        return;
    }
    if (con == 1 && no_box()) {
        castle_followers_hold(0);
        // Raises the plot but never lowers it, and create() then drops the scene on the next visit
        // because 13 is above 12.
        if (global.plot < 13) global.plot = 13;
        global.interact = interact::free;
        instance_destroy();
    }
}

// ---- The cake ----

void obj_ch2_room_castle_1f_cake::create() {
    con = -1;
    if (global.flag[castlecake] != 0) instance_destroy();
}

// Runs the cake through con: -1 waits for the cauldron, 1 for the box, 2 throws the cake up, 3
// drops it, 4 pauses, 5 waits for the last box. Zunka is looked up afresh each frame and may be
// absent; the uses of z are guarded, so the scene still reaches its end without her.
void obj_ch2_room_castle_1f_cake::step() {
    obj_caterpillarchara* z = follower_named("zunka");
    if (con == -1) {
        // Stays 0 if no cauldron is found, which keeps the scene waiting.
        double talked = 0;
        eng::with<obj_npc_room_animated>([&](obj_npc_room_animated& c) {
            if (c.sprite_index == spr("spr_castle_cauldron")) talked = c.talked;
        });
        // The count reaches 1 while the cauldron's own text may still be up, so the scene also
        // waits for that box to close.
        if (talked == 1 && no_box()) {
            con = 1;
            take_control();
            castle_followers_hold(1);
            scr_speaker("akwen");
            msgsetloc(0, "\\E2* Oh!^1 Vrell,^1 Zunka!^1 Would you like some cake?/%",
                      "obj_ch2_room_castle_1f_cake_slash_Step_0_gml_5_0");
            open_box();
        }
        return;
    }
    if (con == 1 && no_box()) {
        auto* boom = eng::instance_create<obj_animation>(620, 250);
        boom->sprite_index = spr("spr_realisticexplosion");
        boom->image_xscale = boom->image_yscale = 2;
        snd_play(snd_find("snd_badexplosion"));
        obj_marker* c = scr_dark_marker(590, 250, spr("spr_castle_cake"));
        // A smaller depth is drawn in front, so the cake shows over the explosion.
        c->depth = boom->depth - 100;
        // The id is kept, not the pointer, and is resolved again on each later frame.
        cake = c->id;
        timer = 0;
        con = 2;
        return;
    }
    auto* c = eng::get<obj_marker>(int(cake));
    if (con == 2 && c) {
        // The cake climbs 20 a frame and stops at -100: from 250 it gets there on the 18th frame,
        // then hangs out of sight for the rest of the 40 frames before it falls.
        c->y = std::clamp(c->y - 20, -100.0, 300.0);
        if (++timer >= 40) con = 3;
        return;
    }
    if (con == 3 && c) {
        // The fall is matched to Zunka's place. With her y at 300 and the cake starting from -100,
        // she begins to animate on the 17th frame (240 is past 220), chomps on the 19th (280 is
        // past 260) and swallows on the 21st (320 is past 300).
        c->y += 20;
        if (z) {
            // Her x is copied each frame so the cake comes down on her wherever she stands.
            c->x = z->x;
            if (c->y > z->y - 80) z->image_speed = 0.25;
            if (c->y > z->y - 40) {
                z->sprite_index = spr("spr_zunka_chomp");
                z->set_var("depthcancel", 1.0);
            }
        }
        // Without Zunka there is nobody to land on, so the cake is removed on the first frame of
        // its fall.
        if (!z || c->y > z->y) {
            c->instance_destroy();
            snd_play_pitch(snd_find("snd_swallow"), 1.2);
            snd_play(snd_find("snd_power"));
            if (z) {
                auto* h = eng::instance_create<obj_healanim>(z->x, z->y);
                h->target = z->id;
                // Remembered so that the last state can remove the effect when the talk is over.
                sparkle = h->id;
            }
            timer = 0;
            con = 4;
        }
        return;
    }
    if (con == 4 && ++timer >= 30) {
        if (z) {
            // Ends the chomp pose before she speaks; the sprite and animation speed set during the
            // fall would otherwise stay on her.
            z->sprite_index = z->dsprite;
            z->image_speed = 0;
        }
        scr_speaker("zunka");
        msgsetloc(0, "\\E2* Mmm.^1 Frosting's a little thick./",
                  "obj_ch2_room_castle_1f_cake_slash_Step_0_gml_20_0");
        scr_anyface_next("akwen", "C");
        msgnextloc("* Zunka!^1 That was for sharing!/", "obj_ch2_room_castle_1f_cake_slash_Step_0_gml_20_1");
        scr_anyface_next("zunka", "A");
        msgnextloc("* Then you shouldn't have thrown it.^1 Anyone could've caught it./%",
                   "obj_ch2_room_castle_1f_cake_slash_Step_0_gml_20_2");
        open_box();
        con = 5;
        return;
    }
    if (con == 5 && no_box()) {
        castle_followers_hold(0);
        if (eng::Instance* s = eng::get<eng::Instance>(int(sparkle))) s->instance_destroy();
        // Set at the very end, and create() reads it, so the cake is played once.
        global.flag[castlecake] = 1;
        global.interact = interact::free;
        instance_destroy();
    }
}

// ---- Upper floor ----

void obj_ch2_room_castle_2f::create() {
    con = -1;
    // After the chapter the room holds guests instead of a scene. They are instances of their own
    // and stay when this one destroys itself below.
    if (global.plot >= 200 && global.flag[endcastlereturn] == 1) {
        const double recruits = scr_get_total_recruits(2);
        // Signs, not plain talkers: their after-chapter lines are the room's sign lines.
        auto queen = [](double x, double y, const char* sprite) { standing_prop(x, y, sprite); };
        // The ending flag outranks the count: with it set, even 9 recruits give this arrangement.
        // Without it, 0 recruits lead here, 9 or more to the relaxed group, and 1 to 8 to the
        // single facing character.
        if (global.flag[norecruitsending] == 1 || recruits == 0) {
            queen(1054, 175, "spr_queen_walk_up");
        } else if (recruits >= 9) {
            queen(990, 225, "spr_queen_relax");
            queen(875, 235, "spr_hoxby_dark_relax");
            auto* fan = eng::instance_create<obj_npc_room_animated>(1120, 240);
            fan->sprite_index = spr("spr_diamond_fan");
            fan->image_speed = 0.1;
            scr_depth(*fan);
        } else {
            auto* q = eng::instance_create<obj_npc_facing>(1054, 175);
            q->sprite_index = spr("spr_queen_walk_down");
            scr_depth(*q);
        }
        instance_destroy();
        return;
    }
    // The three talks in step() belong to plot 13, 14 and 15, so outside that range there is
    // nothing to wait for.
    if (global.plot < 13 || global.plot > 15) instance_destroy();
}

// Holds three separate talks, told apart by the plot value and by which side of the scene's x the
// player is on. They share one ending, which returns con to -1 so that the next can trigger.
void obj_ch2_room_castle_2f::step() {
    obj_mainchara* p = player();
    if (!p) return;
    obj_caterpillarchara* z = follower_named("zunka");
    const bool free = global.interact == interact::free;
    if (con == -1 && free && global.plot == 13 && p->x > x) {
        // Moved on before the box opens, so this talk cannot start again and the guard against
        // leaving takes over.
        global.plot = 14;
        take_control(1);
        global.facing = 3;
        if (z) {
            // Her sprite is saved because the talk turns her to face left; the shared ending puts
            // it back. The initial -1 means nothing was saved.
            zunka_sprite = z->sprite_index;
            z->sprite_index = z->lsprite;
        }
        castle_followers_hold(1);
        scr_speaker("akwen");
        msgsetloc(0, "\\E2* Ta-da!^1 I made rooms for both of you!/",
                  "obj_ch2_room_castle_2f_slash_Step_0_gml_5_0");
        msgnextloc("\\E3* A second home.^1 Somewhere you can always come back to./",
                   "obj_ch2_room_castle_2f_slash_Step_0_gml_5_1");
        scr_anyface_next("zunka", "K");
        msgnextloc("* .../", "obj_ch2_room_castle_2f_slash_Step_0_gml_5_2");
        msgnextloc("\\E0* ... okay.^1 I'll take a look./%", "obj_ch2_room_castle_2f_slash_Step_0_gml_5_3");
        open_box();
        con = 1;
        return;
    }
    if (con == -1 && free && global.plot == 14 && p->x < x) {
        take_control(1);
        // Puts the player back on the inner side of the line. Left where they were, they would set
        // off the same talk again as soon as it closed.
        p->x = x + 4;
        castle_followers_hold(1);
        scr_speaker("zunka");
        // The first attempt to leave gets the longer exchange, later ones a single line.
        if (leaveCounter == 0) {
            msgsetloc(0, "\\E6* Hey!^1 I wanna see my room first!/", "obj_ch2_room_castle_2f_slash_Step_0_gml_10_0");
            msgnextloc("\\EA* What,^1 running off for more cake?/", "obj_ch2_room_castle_2f_slash_Step_0_gml_10_1");
            scr_anyface_next("akwen", "K");
            msgnextloc("* (Should I have made a cake room...?)/%", "obj_ch2_room_castle_2f_slash_Step_0_gml_10_2");
        } else {
            msgsetloc(0, "\\E6* Hey!^1 I wanna see my room first!/%", "obj_ch2_room_castle_2f_slash_Step_0_gml_10_3");
        }
        leaveCounter += 1;
        open_box();
        con = 2;
        return;
    }
    if (con == -1 && free && global.plot == 15 && global.flag[castle2fevent] == 0 && p->x < x) {
        // Marked before the talk, so crossing the line again does not repeat it.
        global.flag[castle2fevent] = 1;
        take_control();
        castle_followers_hold(1);
        scr_speaker("zunka");
        msgsetloc(0, "\\E0* So...^1 what now?/", "obj_ch2_room_castle_2f_slash_Step_0_gml_20_0");
        scr_anyface_next("akwen", "2");
        msgnextloc("* Explore the town as much as you like!^1 Leave whenever you're ready./",
                   "obj_ch2_room_castle_2f_slash_Step_0_gml_20_1");
        scr_anyface_next("zunka", "A");
        msgnextloc("* Heh.^1 What if we're never ready?/%", "obj_ch2_room_castle_2f_slash_Step_0_gml_20_2");
        open_box();
        con = 3;
        return;
    }
    if (con >= 1 && con <= 3 && no_box()) {
        if (con == 1) {
            global.facing = 0;
            // Restores just the first talk's change; the other two never touch her sprite.
            if (z && zunka_sprite >= 0) z->sprite_index = zunka_sprite;
        }
        castle_followers_hold(0);
        global.interact = interact::free;
        con = -1;
    }
}

// ---- Zunka's room ----

void obj_ch2_room_castle_zunka::create() {
    con = -1;
    // The keepsakes come before the plot check, so they also appear on visits where the tour is
    // over.
    if (global.flag[statuelook_zunka] == 1) floor_prop(416, 224, "spr_zunka_statue");
    if (global.flag[giftto] == 2) standing_prop(317, 143, "spr_zunka_plush");
    if (global.plot >= 15) {
        instance_destroy();
        return;
    }
    // The party and its followers are cleared first and then built anew, so the tour begins with
    // members 2 and 3 in that order, trailing 40 and 80 to the left of the player.
    scr_losechar();
    drop_followers();
    scr_getchar(2);
    scr_getchar(3);
    if (obj_mainchara* p = player()) {
        scr_makecaterpillar(p->x - 40, p->y, 2, 0);
        scr_makecaterpillar(p->x - 80, p->y, 3, 1);
    }
}

// Hides the real party, lets actors play the tour, then closes with a talk between the restored
// followers.
void obj_ch2_room_castle_zunka::step() {
    obj_mainchara* p = player();
    if (con == -1 && p && p->y < y && global.interact == interact::free) {
        take_control(2);
        // No branch handles con 0, so the scene idles until the wait brings con to 1.
        wait_then(0, 30);
        return;
    }
    if (con == 1) {
        con = 2;
        begin_queue();
        // The player and followers must vanish before their doubles walk in, or each would be seen
        // twice.
        if (p) p->visible = false;
        hide_followers();
        // The numbers 0, 1 and 2 given to the actors are the ones queue_tour() selects with c_sel,
        // so the two must be changed together.
        obj_actor& v = add_actor(0, 300, 500, "vrell", "u");
        vr = 0;
        vr_actor = v.id;
        obj_actor& z = add_actor(1, 292, 550, "zunka", "u");
        zu = 1;
        zu_actor = z.id;
        obj_actor& a = add_actor(2, 296, 600, "akwen", "u");
        ak = 2;
        ak_actor = a.id;
        queue_tour();
        return;
    }
    if (con == 2 && queue_done()) {
        castle_followers_hold(1);
        scr_speaker("akwen");
        msgsetloc(0, "\\E3* (Vrell,^1 I think she likes it.)/", "obj_ch2_room_castle_zunka_slash_Step_0_gml_30_0");
        scr_anyface_next("zunka", "2");
        msgnextloc("* Heh.^1 My room's WAY cooler than yours,^1 Vrell./%",
                   "obj_ch2_room_castle_zunka_slash_Step_0_gml_30_1");
        open_box();
        con = 3;
        return;
    }
    if (con == 3 && no_box()) {
        castle_followers_hold(0);
        // 15 is the plot value at which create() skips the tour and the upper floor allows its
        // last talk.
        hand_back(15, 0);
        instance_destroy();
    }
}

// Fills the cutscene queue in one go; nothing has moved when it returns. The commands act on
// whichever actor c_sel chose last, and step() waits for queue_done().
void obj_ch2_room_castle_zunka::queue_tour() {
    // 1. In they come.
    c_sel(0);
    // The three entrances overlap, since a plain c_walk does not hold up the queue. Vrell walks up
    // for 36 frames, turns right at 37 for 12 more, and faces up at 50.
    c_walk("u", 5, 36);
    c_delaywalk(37, "r", 5, 12);
    c_delayfacing(50, "u");
    c_sel(1);
    c_walk("u", 5, 60);
    c_delaywalk(51, "l", 5, 12);
    c_delayfacing(63, "u");
    c_sel(2);
    c_walk("u", 5, 80);
    c_delayfacing(81, "d");
    // Outlasts the latest delayed command, Akwen's turn at 81, so the entrances are over before
    // she speaks.
    c_wait(82.0);
    // 2. Akwen presents it.
    c_speaker("akwen");
    c_msgsetloc(0, "\\E2* Here it is,^1 Zunka!^1 Your very own room!/", "obj_ch2_room_castle_zunka_slash_Step_0_gml_10_0");
    c_msgnextloc("\\E3* I picked everything out myself./", "obj_ch2_room_castle_zunka_slash_Step_0_gml_10_1");
    c_msgnextloc("\\EI* I wasn't sure what you'd like,^1 so.../", "obj_ch2_room_castle_zunka_slash_Step_0_gml_10_2");
    c_msgnextloc("\\E2* I hope it's okay!/%", "obj_ch2_room_castle_zunka_slash_Step_0_gml_10_3");
    c_talk_wait();
    c_wait(15.0);
    // 3. She looks around.
    c_sel(1);
    // The waiting form of the walk is used here so that she looks about after arriving, not on the
    // way.
    c_walk_wait("u", 5, 24);
    c_facing("zunkaunhappy");
    c_facing("l");
    c_wait(20.0);
    c_facing("u");
    c_wait(20.0);
    c_walk_wait("r", 5, 32);
    c_facing("u");
    c_sel(2);
    c_facing("r");
    c_wait(30.0);
    // 4. A room of her own.
    c_speaker("zunka");
    c_msgsetloc(0, "\\EK* My own room,^1 huh./%", "obj_ch2_room_castle_zunka_slash_Step_0_gml_20_0");
    c_talk_wait();
    c_sel(1);
    c_facing("r");
    c_wait(30.0);
    c_msgsetloc(0, "\\EK* Never really had one of these./%", "obj_ch2_room_castle_zunka_slash_Step_0_gml_20_1");
    c_talk_wait();
    c_facing("u");
    c_wait(30.0);
    c_facing("l");
    c_msgsetloc(0, "\\E0* ... how long did this take you?/%", "obj_ch2_room_castle_zunka_slash_Step_0_gml_20_2");
    c_talk_wait();
    c_sel(2);
    c_facing("d");
    c_speaker("akwen");
    c_msgsetloc(0, "\\E2* Oh,^1 not long!^1 Only about-/%%", "obj_ch2_room_castle_zunka_slash_Step_0_gml_20_3");
    c_talk_wait();
    // 5. A punch on the arm.
    c_sel(1);
    c_walkdirect_wait(325, 198, 10);
    // Automatic walking sprites are switched off so the punch frames can be set by hand, and
    // switched on again before she steps back.
    c_autowalk(0);
    c_sprite(spr("spr_zunka_punch"));
    c_imageindex(0);
    c_wait(10.0);
    c_imageindex(1);
    // The shake and sound go to Akwen at the moment the second punch frame shows; Zunka has to be
    // selected again afterwards.
    c_sel(2);
    c_shakeobj();
    c_soundplay("snd_impact");
    c_wait(15.0);
    c_sel(1);
    c_autowalk(1);
    c_walk_wait("r", 3, 8);
    c_facing("u");
    c_facing("zunka");
    c_speaker("zunka");
    c_msgsetloc(0, "\\E2* You big softie.^1 Heh heh./%", "obj_ch2_room_castle_zunka_slash_Step_0_gml_20_4");
    c_talk_wait();
    // 6. Back to walking.
    c_actortocaterpillar();
    c_actortovrell();
    c_terminatekillactors();
}

// ---- Vrell's room ----

void obj_ch2_room_castle_vrell::create() {
    if (global.flag[statuelook_vrell] == 1) floor_prop(128, 224, "spr_dw_frosto_cushion");
    if (global.flag[mosseaten] == 1) {
        readable(470, 386, 1);
        obj_marker* m = scr_dark_marker(460, 366, spr("spr_castle_moss"));
        m->depth = 900000;
    }
    // A value of 2 or more shows the trashcan; 0 and 1 both show the stand.
    standing_prop(301, 108, global.flag[manualtossed] >= 2 ? "spr_castle_trashcan" : "spr_castle_manual_stand");
    instance_destroy();
}
