/*
 * Runs the police station: the dogs' escape from the cell, the chief's chase and gift, and later
 * the deputy's alarm. The saved policestate flag decides what create() builds: 0 has the closed
 * cell and the dogs, 1 the broken desk and open cell, 2 the same with the alarm song. Several
 * counters work side by side in step(): con leads the escape, keycon the keys and bars, vrellcon
 * the player's sidestep and wispercon the alarm. Alarm 0 moves con on by one, so most even states
 * are reached by waiting. The deputy is a separate object that reports back by setting wispercon.
 */
#include "game/story/light/police.h"
#include "engine/base/mathx.h"
#include "engine/core/world.h"
#include "game/content/npc/obj_npc_sign.h"
#include "game/core/flags.h"
#include "game/state/globals.h"
#include "game/core/interact_states.h"
#include "game/core/sound.h"
#include "game/cutscene/scenes.h"
#include "game/items/items.h"
#include "game/overworld/doors.h"
#include "game/overworld/markers.h"
#include "game/overworld/obj_mainchara.h"
#include "game/overworld/ow_bridge.h"
#include "game/overworld/room_kit.h"
#include "game/story/scene_frame.h"
#include "game/text/msg.h"
#include "game/text/obj_dialoguer.h"
#include "game/text/speaker.h"
#include "game/util/helpers.h"
#include "game/util/names.h"

VEL_REGISTER(obj_npc_police) {}
VEL_REGISTER(obj_npc_wispermoan_cop) {}

namespace {

// Read afresh on each call, so once the escape sets the flag to 1, the next step() already skips
// the escape's methods.
double state() { return global.flag[velflags::policestate]; }

void doors_fade_music() {
    eng::with<obj_doorAny>([](obj_doorAny& d) { d.doorFadeMusic = 1.0; });
}

// The first entry holds the loaded song and the second the playing loop made from it, so the order
// of the two lines matters.
void start_alarm_song() {
    global.currentsong[0] = snd_init("wisper_alarm.ogg");
    global.currentsong[1] = mus_loop_ext(global.currentsong[0], 1, 1);
}

// One straight stretch of a dog's run: it moves in `dir` until `done` says the stretch is over.
struct Leg {
    char dir;  // 'r', 'l', 'd'
    // The test gets the dog's position before it moves and says when the stretch is over, so a dog
    // overshoots a bound by less than one step of 8.
    bool (*done)(double x, double y);
    bool in_cell;
};

// The lambda captures nothing, which is what lets it be stored as a plain function pointer. The
// casts to void keep the compiler quiet about whichever coordinate a condition doesn't use.
#define LEG(d, cond, cell) Leg{d, [](double x, double y) { (void)x; (void)y; return cond; }, cell}
// From (233, 59) the first dog goes down in steps of 8 to y 91, passing 90, then left to x 209,
// passing 215. The remaining stretches work the same way until y reaches 250.
const Leg kFirstDog[] = {LEG('d', y >= 90, false),  LEG('l', x <= 215, false),
                         LEG('d', y >= 135, false), LEG('l', x <= 155, false),
                         LEG('d', y >= 250, false)};
const Leg kSecondDog[] = {LEG('r', !(x < 220 && y < 65), true), LEG('d', y >= 65, false),
                          LEG('l', x <= 195, false),             LEG('d', y >= 120, false),
                          LEG('l', x <= 145, false),             LEG('d', y >= 250, false)};
// Shared by the last three dogs, which start at different x. The one from (186, 56) takes six
// steps right to 234 before it turns down.
const Leg kLastDogs[] = {LEG('r', !(x < 230 && y < 80), true), LEG('d', y >= 80, false),
                         LEG('l', x <= 205, false),             LEG('d', y >= 130, false),
                         LEG('l', x <= 160, false),             LEG('d', y >= 250, false)};
#undef LEG

struct Path {
    const Leg* legs;
    int count;
};
// Indexed by dog in the same order as dog_, and the counts are written by hand, so adding a
// stretch to a table means raising its count here too.
const Path kPaths[5] = {{kFirstDog, 5}, {kSecondDog, 6}, {kLastDogs, 6}, {kLastDogs, 6}, {kLastDogs, 6}};
// The first dog's turn left past the desk is where it would run into the player.
constexpr int kPastThePlayer = 3;

}  // namespace

void obj_npc_police::create() {
    const double s = state();
    wispercon = s == 1 ? -1 : 0;
    boombox = prop(75, 68, "spr_lw_police_boombox")->id;
    deputy = eng::instance_create<obj_npc_wispermoan_cop>(92, 84)->id;
    // After the escape there are no dogs, keys or talk points to build, so the ids for them keep
    // their defaults and the methods that look them up must cope with null.
    if (s != 0) {
        stage_open_cell();
        if (s == 2) {
            doors_fade_music();
            snd_free_all();
            // The old music is freed first and the song started one step later by alarm 1, so that
            // the freeing can't catch the new song.
            alarm[1] = 1;
        }
        depths();
        return;
    }
    auto talking_dog = [](double x, double y) {
        auto* d = eng::instance_create<obj_npc_sign>(x, y);
        d->setdepth = 0;
        d->depth = 400000100;
        return d;
    };
    obj_npc_sign* first = talking_dog(233, 59);
    obj_npc_sign* third = talking_dog(186, 56);
    // The cell's drawing order hangs on the first dog: the second lies 10 deeper and the fourth
    // and fifth 20 deeper, so they show behind the two that can be talked to.
    const double dd = first->depth;
    obj_marker* second = prop(211, 40, "spr_npc_prisoner_dog_m");
    second->depth = dd + 10;
    obj_marker* fourth = prop(202, 40, "spr_npc_prisoner_dog_f");
    fourth->depth = dd + 20;
    obj_marker* fifth = prop(177, 40, "spr_npc_prisoner_dog_pup");
    fifth->depth = dd + 20;
    dog_ = {double(first->id), double(second->id), double(third->id), double(fourth->id),
            double(fifth->id)};
    // The front and side talk points of the desk.
    for (double p : {143.0, 120.0}) {
        auto* t = eng::instance_create<obj_npc_sign>(154, p);
        t->setdepth = 0;
        t->visible = false;
        (p == 143.0 ? talkfront : talkside) = t->id;
    }
    desk = prop(128, 97, "spr_azkara_police_table")->id;
    // Made ahead of time and kept hidden: the normal desk picture is replaced when the chief gets
    // up, and this one is shown for the moment he stands behind it.
    obj_marker* e = prop(128, 97, "spr_lw_police_table_empty");
    e->visible = false;
    e->depth = 98260;
    emptydesk = e->id;
    deskblock = block(129, 131, 3.5, 1.5)->id;
    keys = prop(180, 135, "spr_lw_police_keys")->id;
    obj_marker* b = prop(177, 35, "bg_lw_police_house_bars");
    b->depth = 500;
    bars = b->id;
    auto* c = eng::instance_create<obj_soliddark>(179, 77);
    c->image_xscale = 2;
    c->image_yscale = 0.5;
    cellblock = c->id;
    depths();
}

// The cell as the escape left it, and the broken desk.
void obj_npc_police::stage_open_cell() {
    bars = prop(177, 35, "bg_lw_police_house_bars_open")->id;
    obj_marker* low = prop(177, 35, "bg_lw_police_house_bars_open_bottom");
    low->depth = 100000;
    barsbottom = low->id;
    block(180, 98, 2, 0.35);
    block(255, 98, 1, 0.35);
    block(223, 95, 0.35, 0.95);
    obj_solidblock* d = block(128, 97, 1, 1);
    d->sprite_index = spr("spr_lw_police_table_broken");
    d->visible = true;
    desk = d->id;
}

void obj_npc_police::alarm_event(int n) {
    if (n == 0) {
        // One tick moves con by one. With repeatalarm set, the alarm renews itself every 10 steps,
        // which is what releases the dogs one after another.
        con += 1;
        if (repeatalarm != 0) alarm[0] = 10;
    }
    if (n == 1) start_alarm_song();
}

void obj_npc_police::depths() {
    obj_mainchara* p = eng::find<obj_mainchara>();
    if (eng::Instance* b = inst(bars)) {
        // Once the bars are open, they are drawn far back during the escape or when the player is
        // below y 60, and at 5000 otherwise, so the player can pass on either side of them.
        if (b->sprite_index == spr("bg_lw_police_house_bars_open"))
            b->depth = state() == 0 || (p && p->y > 60) ? 100000000 : 5000;
        else
            scr_depth(*b);
    }
    eng::Instance* d = inst(desk);
    if (d) scr_depth(*d);
    if (eng::Instance* bb = inst(boombox)) scr_depth(*bb);
    // Until con reaches 5 the keys lie just in front of the desk, 10 nearer; from then on they are
    // in the air and go to depth 0.
    if (eng::Instance* k = inst(keys)) k->depth = con < 5 && d ? d->depth - 10 : 0;
}

void obj_npc_police::step() {
    depths();
    // Control is held on every step while con is 0 or more, so giving it back needs con at -1
    // first; setting interact alone would last one step.
    if (con > -1) global.interact = interact::scene;
    if (state() == 0) {
        // The keys first: the escape's count starts in the frame their last turn ends.
        keys_and_bars();
        jailbreak();
        run_dogs();
        move_player_aside();
    }
    alarm_scene();
}

void obj_npc_police::jailbreak() {
    eng::Instance* d = inst(desk);
    if (azkara_slam != 0) {
        slamtimer += 1;
        if (int(slamtimer) % 20 == 0) ow::sound("snd_police_slam");
    }
    // The tests run from top to bottom and fall through, so con goes from 1 to 3 in a single step.
    // Alarm 0 then brings 4 after 20 steps, where the laugh lasts until the player closes the box.
    if (con == 1 && no_box()) {
        con = 2;
        if (d) {
            d->sprite_index = spr("spr_azkara_police_table_laugh");
            d->image_speed = 0.1;
        }
        azkara_slam = 1;
        slamtimer = 0;
        scr_speaker("azkara");
        msgsetloc(0, "* HA HA HA HA HA!/", "obj_npc_police_slash_Step_0_gml_20_0");
        msgnextloc("* A monster world!^1 In the LIBRARY!/", "obj_npc_police_slash_Step_0_gml_20_1");
        msgnextloc("* Kid,^1 that's the best thing I've heard all year!/%", "obj_npc_police_slash_Step_0_gml_20_2");
        eng::instance_create<obj_dialoguer>(0, 0);
    }
    if (con == 2) {
        con = 3;
        alarm[0] = 20;
    }
    if (con == 4 && no_box()) {
        con = 5;
        azkara_slam = 0;
        if (d) {
            d->sprite_index = spr("spr_azkara_police_table_break");
            d->image_index = 0;
            d->image_speed = 0;
        }
        alarm[0] = 8;
    }
    if (con == 6) {
        con = 7;
        ow::sound("snd_police_slam");
        eng::instance_create<obj_shake>(0, 0);
        if (d) d->image_index = 1;
        // keys_and_bars() has already run in this step, so the keys leave the desk on the next
        // one.
        keycon = 1;
        alarm[0] = 15;
    }
    if (con == 8) {
        con = 9;
        if (d) {
            d->sprite_index = spr("spr_azkara_police_table_surprise");
            d->image_index = 0;
        }
    }
    // Counted from here, con is 11 after 90 steps and 12 after 100, when the first dog starts; the
    // fifth follows at 16 after 140. The bars open about 30 steps in, well before the first dog
    // needs the way.
    if (con == 9 && keycon == 3) {
        con = 10;
        alarm[0] = 90;
        repeatalarm = 1;
    }
    if (con == 17) {
        con = 18;
        // The alarm has already been renewed when 17 is reached, so one last tick still comes and
        // takes con from 18 to 19. Clearing the flag only stops the ticks after that.
        repeatalarm = 0;
    }
    if (con == 19) {
        obj_mainchara* p = eng::find<obj_mainchara>();
        eng::Instance* e = inst(emptydesk);
        if (e) {
            e->visible = true;
            // The empty desk goes 10 behind the player and the chief one behind the desk, so he
            // appears to stand at its far side.
            e->depth = (p ? p->depth : 0) + 10;
        }
        obj_marker* c = prop(147, 91, "spr_azkara_stand");
        c->depth = (e ? e->depth : 0) + 1;
        chief = c->id;
        if (d) d->sprite_index = spr("spr_lw_police_table_broken");
        scr_speaker("azkara");
        msgsetloc(0, "* HEY!^1 GET BACK HERE,^1 YOU MUTTS!!/%", "obj_npc_police_slash_Step_0_gml_30_0");
        eng::instance_create<obj_dialoguer>(0, 0);
        global.facing = 0;
        con = 20;
        alarm[0] = 10;
    }
    if (con == 21) walk_chief();
    if (con == 22 && no_box()) {
        // The chief's marker is hidden but not destroyed, since queue_candy() reads its position
        // to put the actor in the same place.
        con = 50;
        if (eng::Instance* c = inst(chief)) c->visible = false;
        scr_litemget(10);
        queue_candy();
    }
    // Reached in the same step as the block above, so queue_candy() must have made the cutscene
    // master by then, or the scene would count as over before it began.
    if (con == 50 && !eng::exists<obj_cutscene_master>()) {
        con = -1;
        global.interact = interact::free;
        global.facing = 0;
        global.flag[velflags::policestate] = 1;
        if (eng::Instance* c = inst(cellblock)) c->instance_destroy();
        // With the solid across the cell gone, these two leave a gap to walk through. They repeat
        // the values in stage_open_cell(), so the room is the same when it is entered again.
        block(180, 98, 2, 0.35);
        block(255, 98, 1, 0.35);
    }
}

void obj_npc_police::keys_and_bars() {
    eng::Instance* k = inst(keys);
    if (keycon == 1) {
        keycon = 2;
        key_turn_timer = 0;
        if (k) scr_jump_to_point(*k, 250, 75, 10, 25);
    } else if (keycon == 2) {
        key_turn_timer += 1;
        // The keys land on step 25, the same 25 given to the jump. The chief's surprised picture
        // was set about 10 steps before, so frame 1 here belongs to that sprite. The second click
        // comes at 65, and 90 lets jailbreak() go on.
        if (key_turn_timer == 25) {
            ow::sound("snd_police_keyclick");
            if (k) k->image_index = 1;
            if (eng::Instance* d = inst(desk)) d->image_index = 1;
        }
        if (key_turn_timer == 65) {
            ow::sound("snd_police_keyclick");
            if (k) k->image_index = 2;
        }
        if (key_turn_timer == 90) {
            keycon = 3;
            pausetimer = 0;
        }
    } else if (keycon == 3) {
        pausetimer += 1;
        if (pausetimer == 30) {
            keycon = 4;
            if (k) k->instance_destroy();
            if (eng::Instance* t = inst(talkfront)) t->instance_destroy();
            if (eng::Instance* t = inst(talkside)) t->instance_destroy();
            ow::sound("snd_police_celldoor");
            if (eng::Instance* b = inst(bars)) b->sprite_index = spr("bg_lw_police_house_bars_open");
            block(223, 95, 0.35, 0.95);
        }
    }
}

void obj_npc_police::run_dogs() {
    for (int n = 0; n < 5; ++n) {
        eng::Instance* dg = inst(dog_[size_t(n)]);
        if (!dg) continue;
        int& leg = dogleg_[size_t(n)];
        if (leg < 0) {
            // Dog n starts once con reaches 12 + n. Its leg stays below 0 until then, and once
            // started it no longer depends on con.
            if (con < 12 + n) continue;
            leg = 0;
            dg->image_speed = 0.5;
        }
        const Path& path = kPaths[n];
        // A stretch already over (a dog starting outside the bounds of its first turn) is skipped.
        while (leg < path.count && path.legs[leg].done(dg->x, dg->y)) ++leg;
        if (leg >= path.count || dg->y >= 250) {
            dg->instance_destroy();
            continue;
        }
        const Leg& l = path.legs[leg];
        // Inside the cell a dog keeps the depth create() gave it; once out, it comes to the front.
        if (!l.in_cell) dg->depth = 0;
        dg->set_hspeed(l.dir == 'r' ? 8 : l.dir == 'l' ? -8 : 0);
        dg->set_vspeed(l.dir == 'd' ? 8 : 0);
        // Repeated on every step of this stretch, so the player is pushed again if the sidestep
        // has already finished while the dog is still passing.
        if (n == 0 && leg == kPastThePlayer) vrellcon = 1;
    }
}

void obj_npc_police::move_player_aside() {
    if (vrellcon != 1) return;
    obj_mainchara* p = eng::find<obj_mainchara>();
    // Moves 8 a step, so from x 160 the player stops at 128. A missing player ends the sidestep as
    // well.
    if (p && p->x > 130) {
        p->x -= 8;
        global.facing = 2;
    } else {
        global.facing = 0;
        vrellcon = -1;
    }
}

void obj_npc_police::walk_chief() {
    eng::Instance* c = inst(chief);
    if (!c) return;
    c->image_speed = 0.25;
    auto go = [&](const char* sprite, double hs, double vs) {
        c->sprite_index = spr(sprite);
        c->set_hspeed(hs);
        c->set_vspeed(vs);
    };
    // The chief's route from (147, 91) is right to 203, down to 126, left to 147 and down to 182.
    // The tests run in order, so a stretch already over is passed in the same step.
    if (chiefleg == 0 && !(c->x < 200 && c->y < 125)) chiefleg = 1;
    if (chiefleg == 1 && !(c->y < 125)) chiefleg = 2;
    if (chiefleg == 2 && !(c->x > 150)) chiefleg = 3;
    if (chiefleg == 3 && !(c->y < 180)) chiefleg = 4;
    switch (eng::to_int(chiefleg)) {
        case 0: go("spr_azkara_walk_right", 7, 0); break;
        case 1:
            go("spr_azkara_walk_down", 0, 7);
            c->depth = 0;
            if (eng::Instance* e = inst(emptydesk)) e->visible = false;
            break;
        case 2: go("spr_azkara_walk_left", -7, 0); break;
        case 3: go("spr_azkara_walk_down", 0, 7); break;
        default:
            c->set_speed(0);
            c->image_speed = 0;
            c->image_index = 0;
            // Only arriving sets 22, and the caller then also waits for his shout to be closed.
            con = 22;
            break;
    }
}

void obj_npc_police::queue_candy() {
    eng::Instance* c = inst(chief);
    scr_cutscene_make(*this);
    scr_maincharacters_actors(*this);
    // The fallback position lies close to where the chief's walk ends, for the case that his
    // marker is gone.
    auto* az = eng::instance_create<obj_actor>(c ? c->x : 150, c ? c->y : 180);
    scr_actor_setup(2, *az, "azkara");
    az->sprite_index = spr("spr_azkara_exasperated");
    az->auto_walk = 0;
    az->image_speed = 0;
    c_sel(2);
    c_speaker("azkara");
    c_msgsetloc(0, "* ... well.^1 That could have gone better./%", "obj_npc_police_slash_Step_0_gml_40_0");
    c_talk_wait();
    c_sprite(spr("spr_azkara_pose_point"));
    c_imagespeed(0);
    c_msgsetloc(0, "* Listen,^1 kid.^1 I need you to do me a favour./%", "obj_npc_police_slash_Step_0_gml_41_0");
    c_talk_wait();
    c_imagespeed(0.25);
    c_walk_wait("u", 3, 20);
    c_sprite(spr("spr_azkara_pose_candy"));
    c_sel(0);
    c_facing("r");
    c_sel(2);
    c_speaker("azkara");
    c_msgsetloc(0, "* This box was going to be a present./", "obj_npc_police_slash_Step_0_gml_42_0");
    c_msgnextloc("* For a certain teacher who keeps parking that bike on my street./", "obj_npc_police_slash_Step_0_gml_42_1");
    c_msgnextloc("* Not a crush.^1 A thank-you.^1 Mostly./", "obj_npc_police_slash_Step_0_gml_42_2");
    c_msgnextloc("* But I've got five dogs to catch,^1 so.../", "obj_npc_police_slash_Step_0_gml_42_3");
    c_msgnextloc("* Here.^1 Take it./", "obj_npc_police_slash_Step_0_gml_42_4");
    c_facenext("no_name", 0);
    c_msgnextloc("* (You got the Box of Heart Candy.)/", "obj_npc_police_slash_Step_0_gml_42_5");
    c_msgnextloc("* (It rattles pleasantly.)/", "obj_npc_police_slash_Step_0_gml_42_6");
    c_facenext("azkara", 0);
    c_msgnextloc("* Hand it over for me if you see him./", "obj_npc_police_slash_Step_0_gml_42_7");
    c_msgnextloc("* Don't eat any./", "obj_npc_police_slash_Step_0_gml_42_8");
    c_msgnextloc("* ... okay,^1 eat ONE./", "obj_npc_police_slash_Step_0_gml_42_9");
    c_msgnextloc("* And don't tell anyone you made me laugh./", "obj_npc_police_slash_Step_0_gml_42_10");
    c_facenext("no_name", 0);
    c_msgnextloc("* (A note is taped to the lid now:^1 \"FROM THE POLICE.\")/%", "obj_npc_police_slash_Step_0_gml_42_11");
    c_talk_wait();
    c_sprite(spr("spr_azkara_stand"));
    c_imagespeed(0.25);
    c_walk_wait("d", 8, 30);
    // The actors' places are handed back to the player and followers before the last command
    // removes them.
    c_actortovrell();
    c_actortocaterpillar();
    c_terminatekillactors();
}

// ---- The deputy's alarm ----

void obj_npc_police::alarm_scene() {
    if (wispercon == 10 && state() == 1) {
        global.interact = interact::scene;
        // Set at the start, so the alarm can't begin twice, and a later visit finds the song
        // already playing.
        global.flag[velflags::policestate] = 2;
        wispercon = 20;
        doors_fade_music();
        eng::Instance* dep = inst(deputy);
        if (dep) dep->visible = false;
        scr_cutscene_make(*this);
        auto* a = eng::instance_create<obj_actor>(92, 84);
        scr_actor_setup(1, *a, "wispermoan");
        a->sprite_index = spr("spr_npc_wispermoan_police_up");
        a->auto_walk = 0;
        // The lerp takes 15 and the wait after it is 15, so the deputy's actor has arrived before
        // the music changes. The real deputy stays hidden until the actor is back at y 84.
        c_var_lerp_instance(a->id, "y", 84.0, 64, 15);
        c_wait(15.0);
        c_wait(5.0);
        c_mus("free_all");
        c_wait(5.0);
        c_mus2("initloop", "wisper_alarm.ogg", 0.0);
        c_wait(5.0);
        c_var_lerp_instance(a->id, "y", 64.0, 84, 15);
        c_wait(15.0);
        c_sel(1);
        c_sprite(spr("spr_npc_wispermoan_police_alarm"));
        if (dep) c_var_instance(dep->id, "visible", 1.0);
        c_wait(15.0);
        c_terminatekillactors();
    }
    if (wispercon == 20 && !eng::exists<obj_cutscene_master>()) {
        // The deputy set its own con to 1 when it called the alarm; -1 keeps its step() from
        // taking another finished talk as a new call.
        if (eng::Instance* dep = inst(deputy)) dep->set_var("con", -1.0);
        wispercon = -1;
        global.interact = interact::free;
    }
}

// ---- Deputy ----

void obj_npc_wispermoan_cop::step() {
    // Its talk about the empty cell ends in the alarm: control stays taken for the station.
    if (con == 0 && myinteract == 3 && !i_ex(mydialoguer)) {
        // Leaving 0 here makes the report happen once, and the station picks it up in
        // alarm_scene() when the flag is 1.
        con = 1;
        myinteract = 0;
        eng::with<obj_npc_police>([](obj_npc_police& p) { p.wispercon = 10; });
        return;
    }
    obj_npc_room::step();
}
