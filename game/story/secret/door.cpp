// The basement door in the secret room: the first time Vrell goes down, Zunka and Akwen stay
// behind; back upstairs they are found squabbling and rejoin. Later trips down are silent.
#include <string>

#include "engine/core/world.h"
#include "game/core/find.h"
#include "game/core/flags.h"
#include "game/core/gamestart.h"
#include "game/core/interact_states.h"
#include "game/core/sound.h"
#include "game/core/view.h"
#include "game/cutscene/actor.h"
#include "game/cutscene/master.h"
#include "game/cutscene/scenes.h"
#include "game/overworld/caterpillar.h"
#include "game/overworld/doors.h"
#include "game/overworld/markers.h"
#include "game/overworld/obj_mainchara.h"
#include "game/screen/screen_fx.h"
#include "game/state/globals.h"
#include "game/story/secret/secret.h"
#include "game/util/helpers.h"

// Runs the story door as a small state machine on con, which create() sets to -1. step() watches
// where the player stands and moves con to 1 for going down or 10 for the reunion; descent() and
// reunion() then fill the cutscene queue and wait for it to finish. The descents counter links one
// visit to the next: 0 plays the farewell and becomes 1, 1 puts the two squabblers in the room and
// becomes 2 at the reunion, and higher values only count further trips. Both handlers end at con
// 99, which no branch matches.
VEL_REGISTER(obj_ch2_sceneex1) { story_scene::fields(f); }

namespace {

std::string key(int n, int part = 0) {
    return "obj_ch2_sceneex1_slash_Step_0_gml_" + std::to_string(n) + "_" + std::to_string(part);
}

// Both return references into global.flag, so assigning through them changes the story flags
// themselves, and the next create() sees the result.
double& progress() { return global.flag[velflags::salesmanprogress]; }
double& descents() { return global.flag[velflags::leftpartycount]; }

obj_marker* squabbler(double x, double y, const char* sprite) {
    obj_marker* m = scr_dark_marker(x, y, spr(sprite));
    m->image_speed = 0.25;
    scr_depth(*m);
    return m;
}

}  // namespace

void obj_ch2_sceneex1::create() {
    con = -1;
    customcon = 0;
    disable_face = false;
    // obj_ch2_sceneex2a writes a progress of 9 once the rewards are done, so from then on this
    // object removes itself.
    if (!in_chapter() || progress() == 9) {
        instance_destroy();
        return;
    }
    if (descents() == 1) {
        // Only the ids are kept: reunion() looks the markers up again and falls back on these same
        // coordinates if one is gone.
        zmarker = squabbler(575, 275, "spr_zunka_walk_right_dw")->id;
        amarker = squabbler(660, 280, "spr_akwen_walk_left")->id;
    } else if (descents() > 1) {
        if (!scr_havechar(2)) scr_getchar(2);
        if (!scr_havechar(3)) scr_getchar(3);
    }
}

void obj_ch2_sceneex1::step() {
    obj_mainchara* p = player();
    // Only where the door down still stands: the late route takes it away, and then there is no
    // way down to send Vrell along.
    if (con == -1 && p && p->x >= 970 && p->x <= 1020 && p->y < 180 && progress() < 9 &&
        scr_havechar(2) && scr_havechar(3) && eng::exists<obj_doorw_musfade>()) {
        // The door would take the whole party: it waits until Vrell goes alone.
        eng::with<obj_doorparent>([](obj_doorparent& d) { eng::world().set_active(d, false); });
        // Leaving -1 makes this trigger fire once and keeps the reunion test below from passing in
        // the same step. With the doors inactive, the room change comes from leave_to() in
        // descent().
        con = 1;
        take_control(0);
        p->y += 4;
    }
    if (con == -1 && descents() == 1 && p && p->x <= 900) {
        // Written before the scene plays, so the next create() finds 2 and restores the companions
        // instead of placing the squabblers again.
        descents() = 2;
        con = 10;
        take_control(0);
    }
    // States 4 and 12 are left out: they are the pauses given to wait_then(), and the handlers
    // pick up again at 5 and 13.
    if (con == 1 || con == 2 || con == 3 || con == 5) descent();
    if (con == 10 || con == 13) reunion();
    // reunion() queues a write to disable_face just ahead of Akwen's first line. It is used up
    // here, so global.fc is cleared once and not on every step.
    if (disable_face) {
        disable_face = false;
        global.fc = 0;
    }
}

// The checks are separate ifs, not an else chain, so con runs from 1 through 2 to 3 in a single
// step and the whole farewell is queued at once.
void obj_ch2_sceneex1::descent() {
    if (con == 1) {
        begin_queue();
        cast_party();
        con = 2;
    }
    if (con == 2) {
        if (descents() == 0) {
            descents() = 1;
            c_sel(vr);
            c_facing("d");
            // A negative slot means there is no actor to move. The walks take 12, the turns come
            // at 13 and the wait is 14, so both stand at either side of Vrell, facing inwards,
            // before anyone speaks.
            if (ak >= 0) {
                c_sel(ak);
                c_walkdirect(1030, 180, 12);
                c_delayfacing(13, "l");
            }
            if (zu >= 0) {
                c_sel(zu);
                c_walkdirect(930, 175, 12);
                c_delayfacing(13, "r");
            }
            c_wait(14);
            c_speaker("akwen");
            c_msgsetloc(0, "* Vrell, would you rather we waited up here?/", key(1));
            c_facenext("zunka", "0");
            c_msgnextloc("* Sure, go on. Me and Akwen will have a great time without you./%", key(2));
            c_talk_wait();
            c_wait(15);
            c_sel(vr);
            c_facing("u");
        } else {
            // With the party rejoined there is no talk: the count goes from 2 to 3, and create()
            // treats all values above 1 alike.
            descents() += 1;
        }
        c_waitcustom();
        con = 3;
    }
    if (con == 3 && customcon == 1) {
        // The queue is being held at its custom wait, so that wait has to be ended before the
        // commands added here can run. The music fades in 14, well inside the pause of 30.
        wait_then(4, 30);
        end_custom_wait();
        eng::instance_create<obj_fadeout>(0, 0);
        if (snd_is_playing(global.currentsong[1])) mus_volume(global.currentsong[1], 0, 14);
        c_wait(30);
        c_terminatekillactors();
    }
    if (con == 5 && queue_done()) {
        con = 99;
        scr_losechar();
        snd_free_all();
        // Progress is only raised: 3 becomes 5 while 7 stays 7, so another trip down cannot undo
        // later story steps.
        if (progress() < 5) progress() = 5;
        leave_to("room_dw_mansion_b_entrance", 20);
    }
}

void obj_ch2_sceneex1::reunion() {
    obj_mainchara* p = player();
    if (con == 10 && p) {
        scr_getchar(2);
        scr_getchar(3);
        drop_followers();
        scr_makecaterpillar(p->x - 40, p->y, 2, 0);
        scr_makecaterpillar(p->x - 120, p->y, 3, 1);
        // Actors take the places of the player, the followers and the two markers, so all of these
        // are hidden or they would be drawn twice.
        p->visible = false;
        hide_followers();
        begin_queue();
        eng::Instance* zm = inst(zmarker);
        eng::Instance* am = inst(amarker);
        vr = 0;
        auto& v = add_actor(vr, p->x, p->y, "vrell", "l");
        v.sprite_index = spr("spr_vrelll_dark");
        vr_actor = v.id;
        zu = 1;
        auto& z = add_actor(zu, zm ? zm->x : 575, zm ? zm->y : 275, "zunka", "r");
        zu_actor = z.id;
        ak = 2;
        auto& a = add_actor(ak, am ? am->x : 660, am ? am->y : 280, "akwen", "l");
        ak_actor = a.id;
        for (eng::Instance* m : {zm, am})
            if (m) m->visible = false;
        // Autowalk stays off while the two run on the spot with a fixed sprite; it is turned on
        // again further down, before Zunka has to walk.
        for (auto [slot, sprite] : {std::pair{ak, "spr_akwen_walk_left"}, std::pair{zu, "spr_zunka_walk_right_dw"}}) {
            c_sel(slot);
            c_autowalk(0);
            c_sprite(spr(sprite));
            c_imageindex(0);
            c_imagespeed(0.2);
        }
        // The rest of the reunion goes into the queue in this same step.
        wait_then(12, 30);
        c_sel(vr);
        c_walkdirect(735, 285, 30);
        c_pannable(1);
        c_panspeed(-6, 0, 35);
        c_wait(35);
        c_msgside("top");
        // Akwen begs without a portrait: he cannot see, and the player cannot see him.
        c_speaker("akwen");
        c_globalvar("fc", 0.0);
        c_var_instance(id, "disable_face", eng::Value(1.0));
        c_msgsetloc(0, "* Zunka, please! I can't see a thing without my glasses!/", key(3));
        c_facenext("zunka", "0");
        c_msgnextloc("* Aww, what's wrong? Can't catch me, four-eyes? Oh wait. Two-eyes./%", key(4));
        c_talk_wait();
        c_sel(ak);
        // The later (-8, 3) cancels this shift, so Akwen ends where he began, by default at (660,
        // 280).
        c_addxy(8, -3);
        c_animate(0, 2, 1.0 / 10);
        queue_line("akwen", "* I'm begging you! I'll even share my cake with you!/%", key(5));
        queue_line("zunka", "* Fine, fine. Here. Don't cry on them./%", key(6));
        c_sel(ak);
        c_autowalk(1);
        c_addxy(-8, 3);
        c_sel(zu);
        c_autowalk(1);
        queue_line("akwen", "* Thank you.../%", key(7));
        c_sel(ak);
        c_facing("r");
        c_sel(zu);
        c_facing("r");
        // Two lines share the number 7: this key ends in _7_1, the one before it in _7_0.
        queue_line("akwen", "* Oh! Vrell! Is everything all right down there?/%", key(7, 1));
        c_wait(60);
        queue_line("zunka", "* Whatever. Let's get moving./%", key(8));
        c_sel(zu);
        // z.y is read now, while queueing, so Zunka keeps to the row he started on. The walk of 20
        // and the pan of 15 both fit in the wait of 20 before the actors are handed over.
        c_walkdirect(694, z.y, 20);
        c_panobj(vr_actor, 15);
        c_wait(20);
        c_pannable(0);
        c_actortovrell();
        c_actortocaterpillar();
        c_terminatekillactors();
    }
    // The pause can run out while lines are still showing, so control returns only when the queue
    // is done as well.
    if (con == 13 && queue_done()) {
        global.interact = interact::free;
        con = 99;
    }
}
