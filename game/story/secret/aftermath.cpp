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

constexpr const char* kStem = "obj_ch2_sceneex3_slash_Step_0_gml_";
// Returns a reference, so `stage() = 2` writes the global flag. 0 means not played yet, 1 that
// "Yes" was answered, 2 that "No" was. Being global it outlives this object, which is how create()
// can refuse a second run.
double& stage() { return global.flag[velflags::sceneex3stage]; }
bool hug_photo() { return global.flag[velflags::photoresult] == 1; }
// Turns an actor of the party, when that one is in it.
void face(double slot, const char* way) {
    // An absent party member has a negative slot; returning here keeps a turn from being queued
    // for a slot that holds nobody.
    if (slot < 0) return;
    c_sel(slot);
    c_facing(way);
}

}  // namespace

// The object stays only in the right chapter, with salesmanprogress at 8 or more and stage 0. It
// then rests at con -1 until step() sees the player left of x 550.
void obj_ch2_sceneex3::create() {
    con = -1;
    customcon = 0;
    if (!in_chapter() || global.flag[velflags::salesmanprogress] < 8 || stage() > 0) {
        // Stage 0 gets here only when the chapter or the progress test failed. After an answer, at
        // stage 1 or 2, this call is skipped.
        if (stage() == 0) scr_losechar();
        instance_destroy();
    }
}

// These are plain ifs, not an else chain, so one step can pass through several states: the trigger
// sets 2 and opening() queues at once, and an answer at 10 or 20 sets 30, so closing() appends its
// commands in the same step. The path is -1, 2, 3, then 10 or 20, 30, 59, 60 and finally 0 or 99.
void obj_ch2_sceneex3::step() {
    obj_mainchara* p = player();
    if (con == -1 && p && p->x < 550) {
        con = 2;
        take_control(1);
        // The master first, then the cast: opening() follows in this same step, queues commands
        // and reads the slots and actors.
        begin_queue();
        cast_party();
    }
    if (con == 2) opening();
    if (con == 10) answer_yes();
    if (con == 20) answer_no();
    if (con == 30) closing();
    // Both tests are needed: the alarm brings 60 thirty frames after closing(), but the boxes last
    // as long as the player takes to read them.
    if (con == 60 && queue_done()) {
        global.interact = interact::free;
        global.facing = 0;
        if (stage() == 2 && hug_photo()) {
            con = 99;
            // Comes after interact was set free, because leave_to() with an entrance sets it to
            // door. Neither 99 nor 0 matches a branch above, so the scene rests from here on.
            leave_to("room_dw_mansion_east_1f_secret", 20);
        } else {
            con = 0;
        }
    }
}

void obj_ch2_sceneex3::opening() {
    // Leaves state 2 at once, or the next step would queue the whole opening again.
    con = 3;
    const eng::Instance* z = inst(zu_actor);
    const eng::Instance* a = inst(ak_actor);
    const eng::Instance* v = inst(vr_actor);
    // Positions are read while the queue is built, not while it plays; 200 stands in when Vrell
    // has no actor.
    const double vy = v ? v->y : 200;
    if (zu >= 0) {
        c_sel(zu);
        c_walk("l", 4, 15);
        c_facing(eng::Value("zunkaunhappy"));
        // One frame more than the 15-frame walk, so the turn comes after it. Vrell's 55 and 56
        // below follow the same pattern.
        c_delayfacing(16, "d");
        // She stays in front of Akwen while they talk, whoever stands lower.
        c_autodepth(0);
        c_depth(z && a && z->y < a->y ? 98000 : 95000);
    }
    c_pannable(1);
    // Camera and Vrell move together: 4 pixels over 55 frames is 220 to the left for both.
    c_panspeed(-4, 0, 55);
    c_sel(vr);
    c_walk("l", 4, 55);
    c_delayfacing(56, "r");
    if (ak >= 0) {
        c_sel(ak);
        // A farther start gets a longer walk: from 650 Akwen covers 280 pixels and ends at 370,
        // from 640 she covers 240 and ends at 400.
        c_walk_wait("l", 4, a && a->x > 645 ? 70 : 60);
        c_facing("r");
    }
    c_wait(30);
    queue_box(kStem, 1, {{"zunka", "6", "* So..."}, {"zunka", "7", "* Are we really not going to talk about that?"}});
    face(zu, "l");
    queue_box(kStem, 2, {{"zunka", "K", "* Because that was WEIRD."}, {"zunka", "6", "* Like, really, really weird."}});
    face(zu, "d");
    queue_box(kStem, 3, {{"zunka", "7", "* Puppets. Strings. Hands in the dark."},
                         {"zunka", "6", "* And the way he just... broke."},
                         {"zunka", "K", "* What's that even supposed to mean?"}});
    face(zu, "r");
    queue_box(kStem, 4, {{"akwen", "6", "* I think it didn't mean anything."}, {"akwen", "1", "* It was just a corrupted program."}});
    face(ak, "d");
    queue_box(kStem, 5, {{"akwen", "2", "* And it ended up on our side. Let's just accept it!"}});
    if (zu >= 0) {
        c_sel(zu);
        c_autodepth(1);
        c_walkdirect(380, vy - 14, 30);
        c_delayfacing(31, "l");
    }
    c_wait(20);
    if (ak >= 0) {
        c_sel(ak);
        // With autowalk off the animation is run by hand: it plays during the 10 frames of the
        // walk, 40 pixels up, and the delayed command then stops it.
        c_autowalk(0);
        c_imagespeed(0.25);
        c_walk("u", 4, 10);
        c_delaycmd(10, "imagespeed", 0);
    }
    face(vr, "r");
    c_wait(30);
    // The question is the last thing queued here and the master is not terminated, so the commands
    // of either answer join the same queue.
    c_msc(1129);
    c_talk_wait();
}

void obj_ch2_sceneex3::answer_yes() {
    con = 30;
    // Stored as soon as the answer arrives, before its dialogue plays, because closing() reads it
    // in this same step.
    stage() = 1;
    const eng::Instance* v = inst(vr_actor);
    const double vy = v ? v->y : 200;
    face(vr, "u");
    face(zu, "d");
    queue_box(kStem, 10, {{"zunka", "6", "* (Psst... Akwen.)"},
                          {"zunka", "7", "* (Nobody buys a \"yes\" that shaky.)"},
                          {"zunka", "6", "* (Vrell's teeth are practically chattering.)"}});
    face(zu, "l");
    queue_box(kStem, 11, {{"zunka", "7", "* (Is Vrell really all right?)"}});
    face(ak, "l");
    c_wait(10);
    queue_box(kStem, 12, {{"akwen", "6", "* (Vrell seems shaken up...)"},
                          {"akwen", "1", "* (But doesn't want us to worry.)"},
                          {"akwen", "6", "* (Let's not push, OK?)"}});
    if (ak >= 0) {
        c_sel(ak);
        c_autowalk(1);
        // Two legs bring her beside Vrell: first to y 168, then down to just above Vrell's line.
        // With vy at 200 the second one ends at 193.
        c_walkdirect_wait(284, 168, 31);
        c_walkdirect_wait(263, vy - 7, 9);
        c_facing("r");
    }
    c_wait(10);
    queue_box(kStem, 13, {{"akwen", "2", "* Vrell! I'll bake you a cake later!"},
                          {"akwen", "1", "* Any flavour you want!"},
                          {"akwen", "2", "* Even the weird ones!"}});
    face(zu, "d");
    queue_box(kStem, 14, {{"zunka", "6", "* ..."}});
    face(zu, "l");
    queue_box(kStem, 15, {{"zunka", "7", "* Heh. Vrell's stomach is rumbling, but the goosebumps stay."}});
    if (ak >= 0) {
        c_sel(ak);
        c_walk_wait("r", 5, 5);
    }
    queue_box(kStem, 16, {{"akwen", "1", "* Cold? You can borrow my scarf!"}, {"akwen", "2", "* Or Zunka's jacket!"}});
    face(vr, "r");
    if (zu >= 0) {
        c_sel(zu);
        c_sprite(spr("spr_zunka_pose_a"));
    }
    queue_box(kStem, 17, {{"zunka", "K", "* No way. The jacket stays on me."}});
    if (zu >= 0) {
        c_sel(zu);
        c_autowalk(0);
        c_sprite(spr("spr_zunka_pose_b"));
        c_flip("x");
        c_imageindex(0);
    }
    queue_box(kStem, 18, {{"zunka", "7", "* If anyone's cold, I'll just set you two on fire for warmth."},
                          {"akwen", "8", "* Zunka!"},
                          {"zunka", "2", "* Kidding! Kidding. Mostly."},
                          {"zunka", "1", "* ...Look, it got Vrell smiling. Come on, let's go."}});
    if (zu >= 0) {
        c_sel(zu);
        // Pairs with the c_flip above, so the mirroring of the pose does not carry over into the
        // normal facing.
        c_flip("x");
        c_autowalk(1);
        c_facing(eng::Value("zunka"));
        c_facing("l");
    }
    if (ak >= 0) {
        c_sel(ak);
        c_autowalk(1);
        // Up 20, right 160, down 20 pixels: she goes round and ends on the line she started from.
        c_walk_wait("u", 4, 5);
        c_walk_wait("r", 4, 40);
        c_walk_wait("d", 4, 5);
        c_facing("l");
    }
    c_wait(15);
}

// The photo changes this answer: it adds the hug, the talk about hugs and the walk out. closing()
// and step() test the same pair, stage 2 and hug_photo(), for dropping Zunka's follower and
// changing the room, so the three places have to agree.
void obj_ch2_sceneex3::answer_no() {
    con = 30;
    stage() = 2;
    const eng::Instance* v = inst(vr_actor);
    const double vy = v ? v->y : 200;
    face(vr, "u");
    if (ak >= 0) {
        c_sel(ak);
        c_autowalk(1);
        c_walkdirect_wait(264, 168, 31);
        c_walkdirect_wait(253, vy - 10, 9);
        c_facing("r");
    }
    queue_box(kStem, 20, {{"akwen", "6", "* Vrell? You're yelling... are you all right?"}});
    if (hug_photo() && ak >= 0) {
        c_wait(15);
        c_sel(ak);
        // Automatic depth would replace the fixed one, so it stays off through the hug and comes
        // back on after Akwen has stepped away.
        c_autodepth(0);
        c_depth(0);
        c_walk_wait("r", 4, 15);
        c_autowalk(0);
        c_sprite(spr("spr_akwen_hug_dw"));
        // Shifts her down for the hug sprite. The c_addxy(0, -6) below takes it back, so the two
        // amounts must stay equal.
        c_addxy(0, 6);
        c_imagespeed(0.15);
        c_delaycmd(15, "imagespeed", 0);
        c_wait(75);
        c_sprite(spr("spr_akwen_hug_dw_tight"));
        c_wait(15);
        c_imagespeed(0);
        c_wait(15);
        c_autowalk(1);
        c_facing("r");
        c_addxy(0, -6);
        // Off again so that she keeps facing right while moving left. She gives back 40 of the 60
        // pixels she came, and the wait of 11 outlasts the walk of 10.
        c_autowalk(0);
        c_imagespeed(0.25);
        c_walk("l", 4, 10);
        c_wait(11);
        c_autowalk(1);
        c_autodepth(1);
        c_facing("r");
    } else if (ak >= 0) {
        c_sel(ak);
        c_walk("r", 4, 5);
    }
    face(vr, "l");
    queue_box(kStem, 21, {{"akwen", "6", "* It's OK. It's over now."},
                          {"akwen", "1", "* Breathe in deep, Vrell."},
                          {"akwen", "1", "* And out..."},
                          {"akwen", "6", "* Think of something soft. Like a blanket. Or a cat."},
                          {"akwen", "1", "* Or a cat in a blanket!"},
                          {"akwen", "2", "* I'm right here. I'm not going anywhere."}});
    queue_box(kStem, 22, {{"zunka", "6", "* ..."},
                          {"zunka", "7", "* Yeah. Maybe it didn't mean anything."},
                          {"zunka", "6", "* Corrupted program, or whatever."},
                          {"zunka", "K", "* But that thing wanted your SOUL, Vrell."},
                          {"zunka", "6", "* If we hadn't come down..."},
                          {"zunka", "7", "* ...Whatever. We did."},
                          {"zunka", "1", "* I'm just glad it didn't get you."},
                          {"zunka", "6", "* So next time something's wrong..."},
                          {"zunka", "7", "* Tell us, OK?"}});
    if (hug_photo()) {
        c_wait(30);
        face(vr, "r");
        c_wait(5);
        queue_box(kStem, 23, {{"zunka", "K", "* And don't look at me like that."},
                              {"zunka", "6", "* I'm not hugging you."},
                              {"zunka", "7", "* Akwen's the hugger around here."},
                              {"akwen", "2", "* But your hugs are so rare!"},
                              {"akwen", "1", "* That makes them worth more!"},
                              {"zunka", "K", "* That's... I... you..."},
                              {"zunka", "6", "* ...Whatever!"}});
        c_pannable(1);
        c_panspeed(-5, 0, 20);
        if (zu >= 0) {
            c_sel(zu);
            c_autowalk(1);
            // The first leg starts at frame 6 and lasts 22, so it is over before the second starts
            // at 29: 176 pixels left, then 480 down.
            c_delaywalk(6, "l", 8, 22);
            c_delaywalk(29, "d", 8, 60);
        }
        c_wait(5);
        for (double h : {vr, ak}) {
            if (h < 0) continue;
            c_sel(h);
            c_facing("d");
            // Facing down with autowalk off, the two back up 20 pixels without turning; the walks
            // down that follow return them to their places.
            c_autowalk(0);
            c_imagespeed(0.25);
            c_walk("u", 4, 5);
            c_delaycmd(6, "imagespeed", 0);
        }
        c_wait(15);
        c_sel(vr);
        c_autowalk(1);
        c_walk("d", 4, 5);
        c_wait(5);
        if (ak >= 0) {
            c_sel(ak);
            c_autowalk(1);
            c_walk("d", 4, 5);
        }
        c_wait(15);
        c_wait(60);
        if (ak >= 0) face(ak, "r");
        queue_box(kStem, 24, {{"akwen", "1", "* Everything will be OK, Vrell."}});
        if (ak >= 0) {
            c_sel(ak);
            c_walk_wait("d", 4, 5);
            c_walk_wait("r", 4, 30);
            c_walk_wait("u", 4, 5);
            c_facing("l");
        }
        c_wait(15);
        c_sel(vr);
        c_autowalk(1);
        c_walk("l", 4, 26);
        c_delaywalk(27, "d", 4, 80);
        if (ak >= 0) {
            c_sel(ak);
            c_delaywalk(5, "l", 4, 44);
            c_delaywalk(50, "d", 4, 80);
        }
        // Covers the longer of the two walks: Vrell is done at 27 + 80 = 107, Akwen at 50 + 80 =
        // 130.
        c_wait(130);
    } else if (ak >= 0) {
        c_sel(ak);
        c_autowalk(1);
        c_walk_wait("u", 4, 5);
        c_walk_wait("r", 4, 50);
        c_walk_wait("d", 4, 5);
        c_facing("l");
        c_wait(15);
    }
}

void obj_ch2_sceneex3::closing() {
    wait_then(59, 30);
    global.facing = 0;
    c_mus2("volume", eng::Value(0.0), eng::Value(30.0));
    if (stage() == 2 && hug_photo()) {
        // Zunka has run ahead: her follower goes, she stays in the party.
        eng::with<obj_caterpillarchara>([](obj_caterpillarchara& c) {
            // This acts at once, ahead of the dialogue still queued. The restacking has to follow
            // it, so that it works on the followers that remain.
            if (c.name == "zunka") c.instance_destroy();
        });
        scr_caterpillar_stackandinterpolate();
    }
    c_pannable(0);
    // Player and followers take over from the actors first, because the last command removes the
    // actors and ends the master, which queue_done() waits for.
    c_actortovrell();
    c_actortocaterpillar();
    c_terminatekillactors();
}
