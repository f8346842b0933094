// After the rewards, crossing the basement westwards: Zunka stops the party to talk about the
// salesman's strings, Akwen calls him a corrupted program, and Zunka asks whether Vrell is all
// right. "Yes" gets teasing and warmth; "No" gets comfort, and after the hug photo a hug and
// the way back up to the secret room together. It plays once.
#include <string>

#include "engine/core/world.h"
#include "game/core/flags.h"
#include "game/core/interact_states.h"
#include "game/core/sound.h"
#include "game/cutscene/actor.h"
#include "game/cutscene/master.h"
#include "game/cutscene/scenes.h"
#include "game/overworld/caterpillar.h"
#include "game/overworld/obj_mainchara.h"
#include "game/state/globals.h"
#include "game/story/secret/secret.h"

VEL_REGISTER(obj_ch2_sceneex3) { story_scene::fields(f); }

namespace {

std::string key(int n) { return "obj_ch2_sceneex3_slash_Step_0_gml_" + std::to_string(n) + "_0"; }
double& stage() { return global.flag[velflags::sceneex3stage]; }
bool hug_photo() { return global.flag[velflags::photoresult] == 1; }

}  // namespace

void obj_ch2_sceneex3::create() {
    con = -1;
    customcon = 0;
    if (!in_chapter() || global.flag[velflags::salesmanprogress] < 8 || stage() > 0) {
        if (stage() == 0) scr_losechar();
        instance_destroy();
    }
}

void obj_ch2_sceneex3::step() {
    obj_mainchara* p = player();
    if (con == -1 && p && p->x < 550) {
        con = 2;
        take_control(1);
        begin_queue();
        cast_party();
    }
    if (con == 2) opening();
    if (con == 10) answer_yes();
    if (con == 20) answer_no();
    if (con == 30) closing();
    if (con == 60 && queue_done()) {
        global.interact = interact::free;
        global.facing = 0;
        if (stage() == 2 && hug_photo()) {
            con = 99;
            leave_to("room_dw_mansion_east_1f_secret", 20);
        } else {
            con = 0;
        }
    }
}

void obj_ch2_sceneex3::opening() {
    con = 3;
    if (zu >= 0) {
        c_sel(zu);
        c_walk("l", 4, 15);
        c_facing(eng::Value("zunkaunhappy"));
        c_delayfacing(16, "d");
    }
    c_pannable(1);
    c_panspeed(-4, 0, 55);
    c_sel(vr);
    c_walk("l", 4, 55);
    c_delayfacing(56, "r");
    if (ak >= 0) {
        c_sel(ak);
        eng::Instance* a = inst(ak_actor);
        c_walk_wait("l", 4, a && a->x > 645 ? 70 : 60);
        c_facing("r");
    }
    c_wait(30);
    queue_line("zunka", "* So... are we really not going to talk about that?/%", key(1));
    queue_line("zunka", "* Because that was WEIRD./%", key(2));
    queue_line("zunka", "* Puppets. Strings. Hands in the dark. And the way he just... broke./%", key(3));
    queue_line("zunka", "* What's that even supposed to mean?/%", key(4));
    queue_line("akwen", "* I think it meant nothing. Just a corrupted program./%", key(5));
    queue_line("akwen", "* It ended up on our side. Let's just accept it./%", key(6));
    if (zu >= 0) {
        c_sel(zu);
        const eng::Instance* v = inst(vr_actor);
        c_walkdirect(380, (v ? v->y : 200) - 14, 30);
        c_delayfacing(31, "l");
    }
    c_wait(20);
    c_sel(vr);
    c_facing("r");
    c_wait(30);
    c_msc(1129);
    c_talk_wait();
}

void obj_ch2_sceneex3::answer_yes() {
    con = 30;
    stage() = 1;
    c_sel(vr);
    c_facing("u");
    queue_line("zunka", "* (Nobody buys a \"yes\" that shaky, Vrell.)/%", key(10));
    queue_line("akwen", "* (Vrell's rattled, but doesn't want us to worry. Let's not push.)/%", key(11));
    queue_line("akwen", "* Vrell, I'll bake you a cake later. Any flavour you want!/%", key(12));
    queue_line("zunka", "* Heh. Your stomach's rumbling, but the goosebumps stay./%", key(13));
    queue_line("akwen", "* Cold? You can borrow my scarf. Or Zunka's jacket!/%", key(14));
    queue_line("zunka", "* No way. I'd sooner burn you two for warmth./%", key(15));
    queue_line("akwen", "* Zunka!/%", key(16));
    queue_line("zunka", "* Kidding! ...Look, it got Vrell smiling. Come on, let's go./%", key(17));
}

void obj_ch2_sceneex3::answer_no() {
    con = 30;
    stage() = 2;
    c_sel(vr);
    c_facing("u");
    queue_line("akwen", "* Vrell? You're shouting... Are you all right?/%", key(20));
    if (hug_photo() && ak >= 0) {
        c_wait(15);
        c_sel(ak);
        c_walk_wait("r", 4, 15);
        c_wait(75);
        c_walk("l", 4, 10);
        c_wait(11);
    } else if (ak >= 0) {
        c_sel(ak);
        c_walk("r", 4, 5);
    }
    c_sel(vr);
    c_facing("l");
    queue_line("akwen", "* Breathe in deep. Think of something soft. I'm right here./%", key(21));
    queue_line("zunka", "* Yeah... maybe it meant nothing. I'm just glad it didn't get you./%", key(22));
    queue_line("zunka", "* Next time, tell us, OK?/%", key(23));
    if (hug_photo()) {
        c_wait(30);
        queue_line("zunka", "* And don't look at me. Akwen's the hugger./%", key(24));
        queue_line("akwen", "* Your hugs are rare! That makes them worth more!/%", key(25));
        queue_line("zunka", "* That's... I... whatever!/%", key(26));
        if (zu >= 0) {
            c_sel(zu);
            c_walk("l", 8, 22);
            c_delaywalk(29, "d", 8, 60);
        }
        c_wait(90);
        queue_line("akwen", "* Everything will be OK, Vrell./%", key(27));
        c_sel(vr);
        c_walk("d", 4, 80);
        c_wait(130);
    }
}

void obj_ch2_sceneex3::closing() {
    wait_then(59, 30);
    global.facing = 0;
    c_mus2("volume", eng::Value(0.0), eng::Value(30.0));
    if (stage() == 2 && hug_photo()) {
        // Zunka has run ahead: her follower goes, she stays in the party.
        eng::with<obj_caterpillarchara>([](obj_caterpillarchara& c) {
            if (c.name == "zunka") c.instance_destroy();
        });
        scr_caterpillar_stackandinterpolate();
    }
    c_pannable(0);
    c_actortovrell();
    c_actortocaterpillar();
    c_terminatekillactors();
}
