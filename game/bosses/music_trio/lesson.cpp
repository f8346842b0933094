// The leader's two scripted stretches: the lesson in which Zunka and Akwen learn to dance on
// their own, and the win once all three musicians dance.
#include <cmath>
#include <string>

#include "engine/base/random.h"
#include "engine/core/world.h"
#include "game/battle/act.h"
#include "game/battle/battle_common.h"
#include "game/battle/battletext.h"
#include "game/battle/hero_order.h"
#include "game/battle/obj_battlecontroller.h"
#include "game/battle/present/heroes.h"
#include "game/battle/turns.h"
#include "game/bosses/music_trio/controller.h"
#include "game/bosses/music_trio/end_show.h"
#include "game/bosses/music_trio/trio.h"
#include "game/core/flags.h"
#include "game/core/sound.h"
#include "game/overworld/markers.h"
#include "game/state/globals.h"
#include "game/text/msg.h"
#include "game/text/obj_writer.h"
#include "game/text/speaker.h"

namespace {

// The number sits inside the key: key(5) gives "obj_ruzer_enemy_slash_Step_1_line_5_0". Each
// number belongs to one text, so a new line needs a number of its own.
std::string key(int n) { return "obj_ruzer_enemy_slash_Step_1_line_" + std::to_string(n) + "_0"; }
bool no_text() { return !eng::exists<obj_writer>(); }

// Puts a posed marker where a hero stands and keeps its id in `id`, destroying the marker that id
// named before, so a slot holds one marker at a time. With no hero the old marker still goes,
// nullptr comes back and `id` is left unchanged. The hero is not hidden here; callers do that with
// hide.
obj_marker* pose(double& id, eng::Instance* at, const char* sprite, double speed) {
    if (eng::Instance* old = bt::inst(id)) old->instance_destroy();
    if (!at) return nullptr;
    obj_marker* m = scr_dark_marker(at->x, at->y, spr(sprite));
    m->image_speed = speed;
    id = m->id;
    return m;
}

// Both ids go back to noone, and every hero becomes visible again, not just the two posed ones. A
// stage that goes on posing must therefore hide its heroes anew after this call.
void end_poses(double& a, double& b) {
    for (double* id : {&a, &b})
        if (eng::Instance* m = bt::inst(*id)) m->instance_destroy();
    a = b = eng::noone;
    eng::with<obj_heroparent>([](obj_heroparent& h) { h.image_alpha = 1; });
}

void hide(eng::Instance* hero) {
    if (hero) hero->image_alpha = 0;
}

}  // namespace

// Runs the lesson as a chain of stages in dancecon: 1, 1.1, 1.15, 1.2, 2.4, 2.5, 4, then back to
// 0. The blocks are separate ifs in that order, so a stage may start in the very call that set it,
// as 1.2 does after 1.15. Stages that test no_text() wait for the dialogue to close. Heroes,
// markers and the controller may each be missing, and the chain still reaches its end.
void obj_ruzer_enemy::lesson() {
    obj_musical_controller* c = eng::get<obj_musical_controller>(int(controller));
    eng::Instance* zun = eng::find<obj_herozunka>();
    eng::Instance* akw = eng::find<obj_heroakwen>();
    eng::Instance* zp = bt::inst(zunpose);
    if (dancecon == 1) {
        eng::with<obj_musictrio_member>([](obj_musictrio_member& m) { m.learnedAct = 1; });
        scr_speaker("zunka");
        // Vrell's health only picks the opening lines; both branches join again at key 9.
        if (global.hp[1] <= 0) {
            msgsetloc(0, "\\E3* Vrell^1! Vrell's down!/", key(1));
            msgnextloc("\\E2* We can't ACT without him!/", key(2));
            scr_anyface_next("akwen", eng::Value(2.0));
            msgnextloc("\\E2* I'll heal him^1, hold on!/", key(3));
            scr_anyface_next("zunka", eng::Value(1.0));
            msgnextloc("\\E1* Wait^1, why CAN'T we ACT without him!?/", key(4));
        } else {
            msgsetloc(0, "\\E1* Is this dancing thing even working?/", key(5));
            scr_anyface_next("akwen", eng::Value(0.0));
            msgnextloc("\\E0* It seems to be^1, slowly./", key(6));
            msgnextloc("\\E2* Vrell can't do it alone forever^1, though./", key(7));
            scr_anyface_next("zunka", eng::Value(1.0));
            msgnextloc("\\E1* So why do we need him to ACT!?/", key(8));
        }
        scr_anyface_next("akwen", eng::Value(0.0));
        msgnextloc("\\E0* ACTing is just his talent^1, I suppose./", key(9));
        scr_anyface_next("zunka", eng::Value(2.0));
        msgnextloc("\\E2* Oh yeah!? I can dance by MYSELF!/%", key(10));
        scr_battletext_default(*this);
        dancecon = 1.1;
    }
    if (dancecon == 1.1 && no_text()) {
        hide(zun);
        if (obj_marker* m = pose(zunpose, zun, "spr_zunka_dance", 0.16)) m->depth = (akw ? akw->depth : 0) + 1;
        global.flag[velflags::oldspellmenu] = 0;
        learnedhowtoact = 1;
        // Entry 2 of each musician's act list is emptied in all four arrays together, so no name,
        // cost or actor stays behind for an act that can no longer be chosen.
        eng::with<obj_musictrio_member>([](obj_musictrio_member& m) {
            const size_t s = m.slot();
            global.canact[s][2] = 0;
            global.actname[s][2] = "";
            global.actcost[s][2] = 0;
            global.actactor[s][2] = 0;
        });
        scr_spellmenu_setup();
        scr_speaker("no_name");
        msgsetloc(0, "* Zunka learned \\cYZ-Action\\cW!&* She can ACT from her \\cYMAGIC\\cW menu!/", key(11));
        scr_anyface_next("akwen", eng::Value(2.0));
        msgnextloc("\\E2* Oh no^1, she's looking at me./%", key(12));
        scr_battletext_default(*this);
        dancecon = 1.15;
    }
    if (dancecon == 1.15 && no_text() && zp && akw) {
        const double tx = akw->x + 100, ty = akw->y + 5;
        const double d = std::hypot(tx - zp->x, ty - zp->y);
        // Walks 10 pixels per call. The d > 10 test prevents overshooting and also keeps the
        // division away from zero.
        if (d > 10) zp->x += (tx - zp->x) / d * 10, zp->y += (ty - zp->y) / d * 10;
        // Counts as arrived once she is within 8 pixels above the target height, since ty is
        // akw->y + 5. This expects her to come from above; starting lower, she would snap into
        // place on the first call.
        if (zp->y >= akw->y - 3 || d <= 10) {
            zp->x = tx, zp->y = ty;
            dancecon = 1.2;
        }
    } else if (dancecon == 1.15 && no_text()) {
        // Reached only when the marker or Akwen is missing: the walk is skipped so the scene
        // cannot stall.
        dancecon = 1.2;
    }
    if (dancecon == 1.2) {
        dancescenetimer += 1;
        // On frame 1 this marker is the one end_poses destroys just below, so zp must not be
        // touched until the next call; its uses start at frame 10.
        zp = bt::inst(zunpose);
        eng::Instance* ap = bt::inst(akwpose);
        if (dancescenetimer == 1) {
            end_poses(zunpose, akwpose);
            hide(zun);
            if (obj_marker* m = pose(zunpose, zun, "spr_zunka_dance", 0.5)) {
                if (akw) m->x = akw->x + 100, m->y = akw->y + 5, m->depth = akw->depth + 1;
                m->set_hspeed(-5);
            }
        }
        if (dancescenetimer == 10) {
            hide(akw);
            pose(akwpose, akw, "spr_akwen_lesson", 0.16);
        }
        // Each spin is 5 frames at +10 and 10 frames at -5, which is +50 and -50 pixels, so she
        // ends where she began and the loop can repeat without drift.
        if (zp && (dancescenetimer == 10 || dancescenetimer == 25 || dancescenetimer == 40)) zp->set_hspeed(10);
        if (zp && (dancescenetimer == 15 || dancescenetimer == 30)) zp->set_hspeed(-5);
        if (dancescenetimer == 10 || dancescenetimer == 25 || dancescenetimer == 40) dancescenetimer2 = 1;
        if (dancescenetimer == 25 && endtimer == 0) {
            endtimer = 1;  // the command is shown once
            scr_speaker("zunka");
            msgsetloc(0, "\\E2* Left foot^1! Right foot^1! SPIN!/%", key(13));
            scr_battletext_default(*this);
        }
        // The next call counts 26, so the loop is 15 frames long and the actions of frame 25 are
        // not run twice; frame 40 stands in for it.
        if (dancescenetimer == 40) dancescenetimer = 25;
        if (dancescenetimer2 > 0) {
            dancescenetimer2 += 1;
            // k is already 2 on the frame of the hit. The shake narrows from 5 pixels at k = 2 to
            // 1 at k = 6, and k = 7 puts the marker back exactly. The count ends at 12, before the
            // next hit 15 frames later.
            const double k = dancescenetimer2;
            if (ap && akw && k >= 2 && k <= 6) {
                const double r = 6 - (k - 1);
                ap->x = akw->x + eng::random_range(-r, r);
                ap->y = akw->y + eng::random_range(-r, r);
            }
            if (ap && akw && k == 7) ap->x = akw->x, ap->y = akw->y;
            if (k >= 12) dancescenetimer2 = 0;
        }
        // Frame 40 has been turned back to 25 by now, so the scene can end only on frames 36 to
        // 39, after the spin. Until the text is closed it keeps looping.
        if (dancescenetimer >= 36 && endtimer == 1 && no_text()) {
            dancescenetimer = 0;
            endtimer = 0;
            if (zp) zp->set_hspeed(0);
            dancecon = 2.4;
        }
    }
    if (dancecon == 2.4 && no_text()) {
        end_poses(zunpose, akwpose);
        hide(zun), hide(akw);
        if (obj_marker* m = pose(zunpose, zun, "spr_zunka_dance", 0.16); m && akw) m->x = akw->x + 100, m->y = akw->y + 5;
        pose(akwpose, akw, "spr_akwen_dance", 0.16);
        scr_speaker("no_name");
        msgsetloc(0, "* Zunka made Akwen learn \\cYA-Action\\cW^1, whether he wanted to or not!/", key(14));
        scr_anyface_next("akwen", eng::Value(2.0));
        msgnextloc("\\E2* Sorry^1, Vrell. I'll do my best./%", key(15));
        scr_battletext_default(*this);
        if (c) c->happyfeetscene = 1;
        dancecon = 2.5;
    }
    zp = bt::inst(zunpose);
    if (dancecon == 2.5 && no_text()) {
        if (zp && zun) {
            const double d = std::hypot(zun->x - zp->x, zun->y - zp->y);
            if (d > 10) zp->x += (zun->x - zp->x) / d * 10, zp->y += (zun->y - zp->y) / d * 10;
            // The walk back goes upwards, so the height test is mirrored. Stage 4 below can then
            // run in this same call.
            if (zp->y <= zun->y + 8 || d <= 10) zp->x = zun->x, zp->y = zun->y, dancecon = 4;
        } else {
            dancecon = 4;
        }
    }
    if (dancecon == 4 && no_text()) {
        end_poses(zunpose, akwpose);
        dancecon = 0;
        if (c) c->user_event(0);
        scr_speaker("no_name");
    }
}

// Runs the win by endcon: 1 shows the text, 1.5 waits, 2 starts the closing show, 4 ends the
// battle. At 3 it rests while the show plays; nothing in this method moves it on to 4.
void obj_ruzer_enemy::win() {
    if (endcon == 1) {
        eng::with<obj_writer>([](obj_writer& w) { w.instance_destroy(); });
        scr_speaker("no_name");
        msgset(0, stringsetloc("* Everyone is dancing!", key(20)) + "                            /%");
        if (auto* w = static_cast<obj_writer*>(bt::inst(scr_battletext_default(*this)))) {
            w->rate = 3;
            w->skippable = 0;
        }
        snd_volume(solo_music, 0, 15);
        // endtimer is shared with the lesson, so it has to start from 0 here.
        endtimer = 0;
        endcon = 1.5;
    }
    // The count goes up only in stage 1.5, thanks to the order of the two tests. It starts in the
    // same call as the text and passes 150 on the 151st count.
    if (endcon == 1.5 && ++endtimer > 150) endcon = 2;
    if (endcon == 2) {
        // The text cannot be skipped by the player, so it is taken down here before the show
        // begins.
        eng::with<obj_writer>([](obj_writer& w) { w.instance_destroy(); });
        eng::instance_create<obj_musical_battle_end>(x, y);
        endcon = 3;
    }
    if (endcon == 4) {
        eng::with<obj_musictrio_member>([](obj_musictrio_member& m) { scr_act_charsprite_end(m); });
        // Set before scr_wincombat, so the flag is already in place when the win is handled.
        if (obj_battlecontroller* b = battlecontroller()) b->skipvictory = 1;
        scr_wincombat();
        endcon = 5;
    }
}
