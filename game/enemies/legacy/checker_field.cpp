// The checker king's field scene and its aftermath: Hoxby's warnings, the small checker that
// grows into the king, the battle, and Zunka leaving the party for Hoxby's side.
#include <algorithm>
#include <initializer_list>
#include <string>

#include "engine/base/mathx.h"
#include "engine/core/world.h"
#include "game/battle/enemy/tables.h"
#include "game/battle/present/backdrop.h"
#include "game/battle/present/encounterbasic.h"
#include "game/core/flags.h"
#include "game/core/interact_states.h"
#include "game/core/sound.h"
#include "game/core/view.h"
#include "game/enemies/oldfoes/checkers.h"
#include "game/overworld/caterpillar.h"
#include "game/overworld/markers.h"
#include "game/overworld/obj_mainchara.h"
#include "game/overworld/ow_bridge.h"
#include "game/screen/screen_fx.h"
#include "game/state/globals.h"
#include "game/text/msg.h"
#include "game/text/obj_dialoguer.h"
#include "game/text/speaker.h"
#include "game/util/names.h"

using namespace velflags;

namespace {

// One line of a field conversation: who says it ('h' Hoxby, 'a' Akwen, 'z' Zunka) with which
// expression; the text carries its own end marks.
struct Line {
    // talk() tests for 'h' and 'a' only, so any other letter gets Zunka's face.
    char who;
    const char* expression;
    const char* text;
    const char* key;
};

// Each line takes two message slots, the face first and the text after it: three lines fill slots
// 0 to 5, with text in 1, 3 and 5. The last line must end in "/%" so that the box closes, because
// the scenes go on only when closed() is true.
void talk(std::initializer_list<Line> lines) {
    double i = 0;
    for (const Line& l : lines) {
        const eng::Value e(std::string(l.expression));
        if (l.who == 'h')
            scr_hoxface(i, e);
        else if (l.who == 'a')
            scr_akwface(i, e);
        else
            scr_zunface(i, e);
        msgsetloc(i + 1, l.text, l.key);
        i += 2;
    }
    d_make();
}

// The scenes test this in the step after the one that opened the box, since the con value that
// waits is set together with the talk.
bool closed() { return !eng::exists<obj_dialoguer>(); }

// The cast is unchecked, so only ids of obj_marker instances may be passed. Callers test the
// result for null, which lets a scene carry on when a marker is gone.
obj_marker* mark(double id) { return static_cast<obj_marker*>(inst(id)); }

void walk(double id, double hspeed, double anim) {
    if (obj_marker* m = mark(id)) {
        m->set_hspeed(hspeed);
        m->image_speed = anim;
    }
}

// Besides stopping, it goes back to frame 0, so that a walker does not freeze in the middle of a
// stride.
void halt(double id) {
    if (obj_marker* m = mark(id)) {
        m->set_speed(0);
        m->image_speed = 0;
        m->image_index = 0;
    }
}

void look(double id, const char* sprite) {
    if (obj_marker* m = mark(id)) m->sprite_index = spr(sprite);
}

// Gives back an id and not a pointer, so the scene can keep it from step to step and look it up
// anew each time. A failed creation gives noone.
double marker_at(double x, double y, const char* sprite) {
    obj_marker* m = scr_dark_marker(x, y, spr(sprite));
    return m ? m->id : eng::noone;
}

// The fallback is used when that follower does not exist, which puts its marker level with the
// player.
double follower_y(int n, double fallback) {
    const eng::Instance* f = inst(global.cinstance[size_t(n)]);
    return f ? f->y : fallback;
}

// Hides or shows the real followers while markers act in their place. The player is a separate
// object and has to be hidden by the caller.
void show_followers(bool shown) {
    eng::with<obj_caterpillarchara>([&](obj_caterpillarchara& c) { c.visible = shown; });
}

// Any flag value other than 1, 2 or 3 falls to the default name.
std::string party_name() {
    switch (int(global.flag[gangname])) {
        case 1:
            return stringsetloc("(name I'm not allowed to say).",
                                "obj_checker_animtest_slash_Step_0_gml_2_1");
        case 2:
            return stringsetloc("Hoxby Fan Club.", "obj_checker_animtest_slash_Step_0_gml_2_2");
        case 3:
            return stringsetloc("Friendly Fun Gang.", "obj_checker_animtest_slash_Step_0_gml_2_3");
        default:
            return stringsetloc("Guys", "obj_checker_animtest_slash_Step_0_gml_2_4");
    }
}

}  // namespace

// One branch runs per step, chosen by con. A branch that calls later(n) is followed by the one two
// numbers up: later(28) at con 1 leads to con 3, and con 2 has no branch, so nothing runs during
// the wait. Branches that also test closed() or a position are entered or repeated until that
// condition holds.
void obj_checker_animtest::field_scene() {
    obj_mainchara* p = player();
    const double py = p ? double(p->y) : 240;
    if (con == 1) {
        auto* c = mark(marker_at(camerax() + 800, py - 20, "spr_smallchecker_front"));
        if (c) c->image_speed = 0.2;
        crown = eng::noone;
        reader = c ? c->id : eng::noone;
        global.interact = interact::scene;
        // Three markers stand in for the party: s for follower 1, r for follower 0 and k for the
        // player. They start 50 pixels apart, so they walk in as a line.
        s = marker_at(-100, follower_y(1, py), "spr_zunka_walk_right_dw");
        r = marker_at(-50, follower_y(0, py), "spr_akwen_walk_right");
        k = marker_at(0, py, "spr_vrellr_dark");
        show_followers(false);
        if (p) p->visible = false;
        for (double m : {s, r, k}) walk(m, 5, 0.2);
        l = marker_at(500, py, "spr_hoxby_l");
        // At 5 pixels a frame, 28 frames bring k from 0 to about 140, the same x that con 12 uses
        // as its threshold.
        later(28);
    } else if (con == 3) {
        ow::snd_free(-1);
        for (double m : {s, r, k}) halt(m);
        later(15);
    } else if (con == 5) {
        name = party_name();
        scr_speaker("hoxby");
        msgsetloc(0, "\\E0* Ho ho ho!/", "obj_checker_animtest_slash_Step_0_gml_1_0");
        msgnextsubloc("* Well met, ~1/", name, "obj_checker_animtest_slash_Step_0_gml_2_0");
        msgnextloc("* You look lost.../", "obj_checker_animtest_slash_Step_0_gml_3_0");
        // The three messages above fill slots 0 to 2, so the faces and texts are numbered by hand
        // from 3. A message added above would shift all of these.
        scr_akwface(3, eng::Value(std::string("0")));
        msgsetloc(4, "* We're just passing through./", "obj_checker_animtest_slash_Step_0_gml_4_0");
        scr_hoxface(5, eng::Value(std::string("0")));
        msgsetloc(6, "* Then pass carefully!/%", "obj_checker_animtest_slash_Step_0_gml_5_0");
        d_make();
        // Counts the warnings already given. It chooses the text in con 10, sets the pitch in con
        // 6 and ends the loop in con 11.
        warnpitch = 0;
        con = 6;
    } else if (con == 6 && closed()) {
        // Each warning: a dash to the left, a halt, then the warning itself.
        snd_play_pitch(185, 1 + warnpitch / 16);
        look(l, "spr_hoxby_lt");
        if (obj_marker* h = mark(l)) h->set_hspeed(-10);
        con = 7;
        // Three frames at 10 pixels move him about 30 to the left, and the alarm then brings con
        // to 8, where he is halted.
        alarm[4] = 3;
    } else if (con == 8) {
        halt(l);
        later(15);
    } else if (con == 10) {
        if (warnpitch == 0)
            talk({{'h', "2", "* Something dangerous lies ahead!/%",
                   "obj_checker_animtest_slash_Step_0_gml_6_0"}});
        else if (warnpitch == 1)
            talk({{'h', "1", "* Something REALLY dangerous!/%",
                   "obj_checker_animtest_slash_Step_0_gml_7_0"}});
        else
            talk({{'h', "3", "* The MOST dangerous thing of all!!!/",
                   "obj_checker_animtest_slash_Step_0_gml_8_0"},
                  {'z', "0", "* Yeah^1, yeah. We heard you./%",
                   "obj_checker_animtest_slash_Step_0_gml_9_0"}});
        con = 11;
    } else if (con == 11 && closed()) {
        // Goes back to con 6 for another round while warnpitch is below 2, which makes three
        // warnings in all.
        if (warnpitch < 2) {
            warnpitch += 1;
            con = 6;
        } else {
            for (double m : {s, r, k}) walk(m, 5, 0.25);
            look(l, "spr_hoxby_dt");
            if (obj_marker* h = mark(l)) {
                h->set_vspeed(-2);
                // A large depth draws him behind the party as they walk past.
                h->depth = 100000;
            }
            ltimer = 0;
            con = 12;
        }
    } else if (con == 12) {
        ltimer += 1;
        if (ltimer == 20) halt(l);
        if (obj_marker* m = mark(k))
            if (m->x >= 140 && p) p->x = m->x;
        global.interact = interact::scene;
        // 96 frames at 5 pixels take the party about 480 further, from 140 to about 620.
        if (ltimer >= 96) {
            ow::snd_free(-1);
            global.facing = 1;
            for (double m : {s, r, k}) halt(m);
            if (p) {
                if (obj_marker* m = mark(k)) p->x = m->x;
                p->visible = true;
                p->cutscene = 1;
            }
            look(l, "spr_hoxby_rt");
            // The visible player has taken over at the same x, so its marker goes and k is
            // cleared. The other two stay as markers until the battle.
            if (obj_marker* m = mark(k)) m->instance_destroy();
            k = eng::noone;
            scr_pan(this, 5, 0, 16);
            con = 13;
            // The same 16 as in the pan call, so the next line of talk comes as the pan ends.
            alarm[4] = 16;
        }
    } else if (con == 14) {
        talk(
            {{'a', "8", "* Oh^1, hello little one!/", "obj_checker_animtest_slash_Step_0_gml_10_0"},
             {'z', "2", "* THAT'S the danger? It's tiny./",
              "obj_checker_animtest_slash_Step_0_gml_11_0"},
             {'h', "4", "* You're not scared of it?!/",
              "obj_checker_animtest_slash_Step_0_gml_12_0"},
             {'z', "0", "* Of a game piece? No./", "obj_checker_animtest_slash_Step_0_gml_13_0"},
             {'h', "1", "* Just you wait.../%", "obj_checker_animtest_slash_Step_0_gml_14_0"}});
        con = 15;
    } else if (con == 15 && closed()) {
        if (obj_marker* c = mark(reader)) {
            c->sprite_index = spr("spr_smallchecker_idle");
            c->image_index = 0;
            // The piece is mirrored for its walk, and x is moved 40 to the right to go with the
            // flip. The halt takes the 40 back: it stops once past 520 from the camera's edge and
            // is set at 480.
            c->x += 40;
            c->image_xscale = -2;
            c->set_hspeed(2);
            c->image_speed = 0.2;
        }
        con = 16;
    } else if (con == 16) {
        obj_marker* c = mark(reader);
        // Lets the scene go on when the marker is missing, which would otherwise hold con at 16
        // for good. The later branches that wait on a marker do the same.
        if (!c || c->x > camerax() + 520) {
            if (c) {
                c->set_speed(0);
                c->x = camerax() + 480;
                c->image_xscale = 2;
                c->sprite_index = spr("spr_smallchecker_front");
                c->image_index = 0;
                c->image_speed = 0;
            }
            later(30);
        }
    } else if (con == 18) {
        snd_play(151);
        for (size_t j = 0; j < 3; ++j) {
            obj_marker* t =
                scr_dark_marker(880 - 40.0 * j, 240 + 40.0 * j, spr("spr_ob_checkertile"));
            if (!t) continue;
            t->depth = 900000;
            t->image_alpha = 0;
            tile[j] = t->id;
        }
        ttimer = 0;
        con = 19;
    } else if (con == 19) {
        // The tiles flash in for ten frames and fade for twenty.
        ttimer += 1;
        for (double id : tile)
            if (obj_marker* t = mark(id))
                t->image_alpha = ttimer <= 10 ? ttimer / 10 : std::max(0.0, 3 - ttimer / 10);
        if (ttimer >= 30) {
            // Loops by reference, so that each stored id is really reset to noone after its tile
            // is destroyed.
            for (double& id : tile) {
                if (obj_marker* t = mark(id)) t->instance_destroy();
                id = eng::noone;
            }
            con = 20;
        }
    } else if (con == 20) {
        obj_marker* c = mark(reader);
        if (c) c->image_speed = 0;
        // The crown starts 40 pixels above the view and falls 4 a frame. Its depth is one less
        // than the piece's, so it is drawn in front.
        if (obj_marker* cr = scr_dark_marker(c ? c->x + 8 : camerax() + 488, cameray() - 40,
                                             spr("spr_smallchecker_crown"))) {
            cr->image_xscale = cr->image_yscale = 2;
            cr->depth = (c ? c->depth : 0) - 1;
            cr->set_vspeed(4);
            crown = cr->id;
        }
        con = 21;
    } else if (con == 21) {
        obj_marker* c = mark(reader);
        obj_marker* cr = mark(crown);
        // Lands when it is within 10 pixels above the piece's own y. The crown marker is then
        // dropped, and the transform sprite takes over from both.
        if (!cr || !c || cr->y >= c->y - 10) {
            if (cr) cr->instance_destroy();
            crown = eng::noone;
            if (c) {
                c->sprite_index = spr("spr_smallchecker_transform");
                c->image_index = 0;
                c->y += 2;
            }
            snd_play(153);
            later(50);
        }
    } else if (con == 23) {
        snd_play(147);
        if (obj_marker* c = mark(reader)) c->image_speed = 0.25;
        con = 24;
    } else if (con == 24) {
        obj_marker* c = mark(reader);
        // Grows from 0.25 to 0.5 in steps of 0.01, so the flicker speeds up for about 25 frames
        // before it freezes on frame 1.
        if (c) c->image_speed += 0.01;
        if (!c || c->image_speed >= 0.5) {
            if (c) {
                c->image_speed = 0;
                c->image_index = 1;
            }
            later(60);
        }
    } else if (con == 26) {
        if (obj_marker* c = mark(reader)) {
            c->sprite_index = spr("spr_smallchecker_transform2");
            c->image_index = 0;
            c->image_speed = 0.334;
        }
        con = 27;
    } else if (con == 27) {
        obj_marker* c = mark(reader);
        // At 0.334 a frame, image 4 is reached after about 12 frames. It is caught and held there
        // so that the animation can't run on.
        if (!c || c->image_index >= 4) {
            if (c) {
                c->image_index = 4;
                c->image_speed = 0;
            }
            later(40);
        }
    } else if (con == 29) {
        if (obj_marker* c = mark(reader)) {
            // Shifts the marker up and to the left as the sprite changes to the king's, so that
            // the new picture stands in the right place.
            c->x -= 18;
            c->y -= 90;
            c->sprite_index = spr("spr_checkers_idle");
            c->image_index = 0;
            c->image_speed = 0;
        }
        snd_play(62);
        eng::instance_create<obj_shake>(0, 0);
        look(s, "spr_zunka_shocked");
        look(r, "spr_akwen_surprised");
        later(30);
    } else if (con == 31) {
        look(s, "spr_zunka_walk_right_dw");
        look(r, "spr_akwen_walk_right");
        talk({{'h', "6", "* It makes everything it touches into a GAME!/%",
               "obj_checker_animtest_slash_Step_0_gml_15_0"}});
        con = 32;
    } else if (con == 32 && closed()) {
        // The followers come back where their markers stand, and the battle begins.
        const double marks[2] = {r, s};
        for (size_t i = 0; i < 2; ++i) {
            obj_marker* m = mark(marks[i]);
            if (eng::Instance* f = inst(global.cinstance[i])) {
                if (m) {
                    f->x = m->x;
                    f->y = m->y;
                }
                f->visible = true;
            }
            if (m) m->instance_destroy();
        }
        s = r = eng::noone;
        scr_caterpillar_facing(1);
        global.encounterno = 12;
        scr_encountersetup(12);
        global.flag[battlemusic] = 1;
        global.batmusic[0] = snd_init("checkers.ogg");
        global.specialbattle = 3;
        eng::instance_create<obj_encounterbasic>(0, 0);
        eng::instance_create<obj_battleback>(0, 0);
        if (obj_marker* c = mark(reader)) {
            c->depth = 4000;
            // A twentieth of the distance per frame, with a wait of 20 frames, brings the piece to
            // the monster's battle position just as con 34 stops it; 200 pixels would mean 10 a
            // frame. The target is read after scr_encountersetup() has run.
            c->motion_set(
                eng::point_direction(c->x, c->y, global.monstermakex[0], global.monstermakey[0]),
                eng::point_distance(c->x, c->y, global.monstermakex[0], global.monstermakey[0]) /
                    20);
        }
        later(20);
    } else if (con == 34) {
        if (obj_marker* c = mark(reader)) c->set_speed(0);
        later(10);
    } else if (con == 36) {
        if (obj_marker* c = mark(reader)) c->visible = false;
        visible = false;
        type = 2;
        // con and victimer go back to 0 because aftermath() uses the same con from its own start.
        // Hoxby's marker l is kept, as aftermath() goes on moving it.
        con = 0;
        victimer = 0;
    }
}

void obj_checker_animtest::aftermath() {
    obj_mainchara* p = player();
    if (con == 0) {
        // The 60 frames give the battle time to begin. Testing fighting alone could pass before it
        // has started and take that for its end.
        if (++victimer >= 60 && global.fighting == 0) later(15);
    } else if (con == 2) {
        talk({{'z', "6", "* Wait^1, we actually won?!/%",
               "obj_checker_animtest_slash_Step_0_gml_16_0"}});
        con = 3;
    } else if (con == 3 && closed()) {
        look(l, "spr_hoxby_rt");
        if (obj_marker* h = mark(l)) h->set_hspeed(18);
        // 20 frames at 18 pixels bring him about 360 to the right before he turns round.
        later(20);
    } else if (con == 5) {
        halt(l);
        look(l, "spr_hoxby_lt");
        later(15);
    } else if (con == 7) {
        talk({{'h', "3", "* Magnificent!/", "obj_checker_animtest_slash_Step_0_gml_17_0"},
              {'h', "3", "* What a team you make!/", "obj_checker_animtest_slash_Step_0_gml_18_0"},
              {'z', "0", "* A team? Hardly./%", "obj_checker_animtest_slash_Step_0_gml_19_0"}});
        con = 8;
    } else if (con == 8 && closed()) {
        const double py = p ? double(p->y) : 240;
        const eng::Instance* f0 = inst(global.cinstance[0]);
        const eng::Instance* f1 = inst(global.cinstance[1]);
        // The earlier markers are gone by now, so new ones are made where the followers and the
        // player stand, with fixed x values for any that do not exist. The real ones are hidden
        // only after their positions have been read.
        r = marker_at(f0 ? double(f0->x) : 60, follower_y(0, py), "spr_akwen_walk_right");
        s = marker_at(f1 ? double(f1->x) : 20, follower_y(1, py), "spr_zunka_walk_right_dw");
        k = marker_at(p ? double(p->x) : 100, py, "spr_vrellr_dark");
        show_followers(false);
        if (p) p->visible = false;
        talk(
            {{'a', "1", "* Zunka^1, you know you only made that worse./",
              "obj_checker_animtest_slash_Step_0_gml_20_0"},
             {'a', "1", "* You kept picking fights./",
              "obj_checker_animtest_slash_Step_0_gml_21_0"},
             {'a', "1", "* You laughed at everyone./",
              "obj_checker_animtest_slash_Step_0_gml_22_0"},
             {'a', "1", "* You wouldn't listen./", "obj_checker_animtest_slash_Step_0_gml_23_0"},
             {'a', "1", "* We won despite you./", "obj_checker_animtest_slash_Step_0_gml_24_0"},
             {'a', "1", "* Not because of you./", "obj_checker_animtest_slash_Step_0_gml_25_0"},
             {'z', "2", "* Hey^1, that's not fair!/", "obj_checker_animtest_slash_Step_0_gml_26_0"},
             {'z', "2", "* I was helping!/", "obj_checker_animtest_slash_Step_0_gml_27_0"},
             {'z', "2", "* ...In my own way!/%", "obj_checker_animtest_slash_Step_0_gml_28_0"}});
        con = 9;
    } else if (con == 9 && closed()) {
        look(r, "spr_akwen_walk_down");
        later(30);
    } else if (con == 11) {
        look(r, "spr_akwen_walk_left");
        talk({{'a', "1", "* Your own way hurts people./",
               "obj_checker_animtest_slash_Step_0_gml_29_0"},
              {'z', "2", "* Whatever./", "obj_checker_animtest_slash_Step_0_gml_30_0"},
              {'h', "0", "* Now^1, now.../", "obj_checker_animtest_slash_Step_0_gml_31_0"},
              {'a', "1", "* Please^1, Hoxby./%", "obj_checker_animtest_slash_Step_0_gml_32_0"}});
        con = 12;
    } else if (con == 12 && closed()) {
        look(s, "spr_zunka_walk_down_dw");
        later(30);
    } else if (con == 14) {
        look(s, "spr_zunka_walk_right_dw");
        talk({{'z', "2", "* So what do you want from me?/",
               "obj_checker_animtest_slash_Step_0_gml_33_0"},
              {'a', "C", "* I want you to think./", "obj_checker_animtest_slash_Step_0_gml_34_0"},
              {'a', "1", "* About the others./", "obj_checker_animtest_slash_Step_0_gml_35_0"},
              {'a', "1", "* About us./", "obj_checker_animtest_slash_Step_0_gml_36_0"},
              {'a', "1", "* About what you're doing here./",
               "obj_checker_animtest_slash_Step_0_gml_37_0"},
              {'a', "1", "* That's all./%", "obj_checker_animtest_slash_Step_0_gml_38_0"}});
        con = 15;
    } else if (con == 15 && closed()) {
        look(s, "spr_zunka_walk_left_dw_unhappy");
        later(60);
    } else if (con == 17) {
        talk({{'z', "3", "* .../", "obj_checker_animtest_slash_Step_0_gml_39_0"},
              {'z', "3", "* Fine./", "obj_checker_animtest_slash_Step_0_gml_40_0"},
              {'z', "3", "* I get it./%", "obj_checker_animtest_slash_Step_0_gml_41_0"}});
        con = 18;
    } else if (con == 18 && closed()) {
        look(s, "spr_zunka_walk_down_dw_unhappy");
        if (obj_marker* z = mark(s)) {
            z->set_vspeed(2);
            z->image_speed = 0.2;
        }
        later(10);
    } else if (con == 20) {
        halt(s);
        // Drawing order is worked out again after Zunka has stepped down about 20 pixels. A lower
        // position gives a smaller depth and is drawn in front: y 240 gives 997600 and y 260 gives
        // 997400.
        for (double m : {s, r, k})
            if (obj_marker* mm = mark(m)) mm->depth = 1000000 - mm->y * 10;
        later(30);
    } else if (con == 22) {
        talk({{'z', "3", "* Maybe I do need to change./",
               "obj_checker_animtest_slash_Step_0_gml_42_0"},
              {'z', "3", "* So I'm going to./%", "obj_checker_animtest_slash_Step_0_gml_43_0"}});
        con = 23;
    } else if (con == 23 && closed()) {
        look(s, "spr_zunka_walk_right_dw");
        if (obj_marker* z = mark(s)) {
            z->set_hspeed(12);
            z->image_speed = 0.5;
        }
        con = 24;
    } else if (con == 24) {
        obj_marker* z = mark(s);
        // Polled each frame, because her starting x depends on where the battle left her and no
        // fixed wait would fit.
        if (!z || z->x >= camerax() + 460) {
            halt(s);
            look(s, "spr_zunka_walk_left_dw");
            look(k, "spr_vrellr_dark");
            look(r, "spr_akwen_walk_right");
            talk({{'z', "0", "* I'm joining the other side!/%",
                   "obj_checker_animtest_slash_Step_0_gml_44_0"}});
            con = 25;
        }
    } else if (con == 25 && closed()) {
        look(r, "spr_akwen_surprised");
        later(20);
    } else if (con == 27) {
        global.currentsong[0] = snd_init("hoxby.ogg");
        // Slot 0 keeps the loaded song and slot 1 the playing one. The fade in con 28 needs the
        // one in slot 1.
        global.currentsong[1] = mus_loop_ext(global.currentsong[0], 0.6, 1);
        look(r, "spr_akwen_walk_right");
        talk({{'h', "3", "* Hooray!/", "obj_checker_animtest_slash_Step_0_gml_45_0"},
              {'h', "3", "* A new recruit!/", "obj_checker_animtest_slash_Step_0_gml_46_0"},
              {'z', "0", "* Don't get used to it./", "obj_checker_animtest_slash_Step_0_gml_47_0"},
              {'a', "1", "* Zunka^1, wait!/", "obj_checker_animtest_slash_Step_0_gml_48_0"},
              {'h', "0", "* She has chosen!/", "obj_checker_animtest_slash_Step_0_gml_49_0"},
              {'z', "0", "* Yeah. I chose./", "obj_checker_animtest_slash_Step_0_gml_50_0"},
              {'h', "3", "* Then let us away!/", "obj_checker_animtest_slash_Step_0_gml_51_0"},
              {'z', "0", "* Where to?/", "obj_checker_animtest_slash_Step_0_gml_52_0"},
              {'h', "3", "* To the castle^1, of course!/",
               "obj_checker_animtest_slash_Step_0_gml_53_0"},
              {'z', "0", "* Sure./", "obj_checker_animtest_slash_Step_0_gml_54_0"},
              {'z', "0", "* See you around./", "obj_checker_animtest_slash_Step_0_gml_55_0"},
              {'h', "3", "* Ho ho ho!/", "obj_checker_animtest_slash_Step_0_gml_56_0"},
              {'h', "3", "* Farewell!/%", "obj_checker_animtest_slash_Step_0_gml_57_0"}});
        con = 28;
    } else if (con == 28 && closed()) {
        // The fade is given 50, while snd_free(-1) comes 70 + 20 = 90 frames later in con 32, so
        // the song is not cut off while it can still be heard.
        mus_volume(global.currentsong[1], 0, 50);
        snd_play(188);
        look(l, "spr_hoxby_lt_laugh");
        if (obj_marker* h = mark(l)) {
            h->image_speed = 0.2;
            h->set_hspeed(12);
        }
        if (obj_marker* z = mark(s)) {
            z->image_speed = 0.5;
            // Neither marker is halted again: both keep going to the right while the scene stays
            // with Akwen.
            z->set_hspeed(12);
        }
        later(70);
    } else if (con == 30) {
        look(r, "spr_akwen_walk_right");
        walk(r, 6, 0.25);
        // 20 frames at 6 pixels carry her about 120 after them before con 32 halts her.
        later(20);
    } else if (con == 32) {
        ow::snd_free(-1);
        global.facing = 2;
        halt(r);
        talk({{'a', "1", "* .../", "obj_checker_animtest_slash_Step_0_gml_58_0"},
              {'a', "1", "* She'll come back./", "obj_checker_animtest_slash_Step_0_gml_59_0"},
              {'a', "1", "* I think./", "obj_checker_animtest_slash_Step_0_gml_60_0"},
              {'a', "1", "* Anyway./", "obj_checker_animtest_slash_Step_0_gml_61_0"},
              {'a', "1", "* It's just us now./", "obj_checker_animtest_slash_Step_0_gml_62_0"},
              {'a', "1", "* Let's keep going./", "obj_checker_animtest_slash_Step_0_gml_63_0"},
              {'a', "1", "* Together./%", "obj_checker_animtest_slash_Step_0_gml_64_0"}});
        con = 33;
    } else if (con == 33 && closed()) {
        look(k, "spr_vrellr_dark");
        // Both keep walking while the fade begins 10 frames later, and they are not stopped before
        // the room changes.
        walk(k, 8, 0.25);
        walk(r, 8, 0.25);
        later(10);
    } else if (con == 35) {
        ow::create_named("obj_fadeout", 0, 0);
        later(30);
    } else if (con == 37) {
        // Progress is only ever raised, so a plot value already at 60 or more is kept. The puzzle
        // mark is decided inside the same test, and so only when plot first reaches 60 here.
        if (global.plot < 60) {
            global.plot = 60;
            if (global.flag[puzzlemaster1done] == 1) global.flag[checkertestmark] = 1;
        }
        scr_losechar();
        scr_getchar(3);
        ow::create_named("obj_persistentfadein", 0, 0);
        global.interact = interact::door;
        // Set before the room change, together with interact, so both values are in place when the
        // next room starts.
        global.entrance = 1;
        const int next = eng::world().rooms().next(eng::world().room());
        // A negative index means there is no next room, and the game then stays where it is.
        if (next >= 0) eng::world().goto_room(next);
        // No branch handles 38, so the party change and the room change happen just once.
        con = 38;
    }
}
