/*
 * Plays a whole encounter as a state machine on con: the figures drift along ahead of the party,
 * are replaced by actors, talk, fight and leave. step() tests the stages one after another, so one
 * stage can run straight into the next within a step. queue_meeting() and queue_ending() only fill
 * the cutscene queue and return at once, and custom_wait() and queue_done() tell step() when the
 * queue has caught up. The actors are hidden during the fight and take their places from the
 * fighters afterwards.
 */
#include "game/story/cyber/trio_scene.h"

#include <cmath>
#include <string>

#include "engine/core/world.h"
#include "game/battle/battle_common.h"
#include "game/battle/battle_start.h"
#include "game/battle/bullets/bullets.h"
#include "game/battle/enemy/enemy.h"
#include "game/battle/obj_battlecontroller.h"
#include "game/battle/present/backdrop.h"
#include "game/battle/present/heroes.h"
#include "game/bosses/music_trio/figures.h"
#include "game/bosses/music_trio/trio.h"
#include "game/core/find.h"
#include "game/core/flags.h"
#include "game/core/interact_states.h"
#include "game/core/sound.h"
#include "game/core/view.h"
#include "game/cutscene/actor.h"
#include "game/cutscene/scene_functions.h"
#include "game/overworld/doors.h"
#include "game/overworld/markers.h"
#include "game/overworld/obj_mainchara.h"
#include "game/state/globals.h"
#include "game/text/msg.h"
#include "game/text/obj_face.h"
#include "game/util/tweens.h"

VEL_REGISTER(obj_ch2_cyber01) { story_scene::fields(f); }

namespace {

// Number 1 gives obj_ch2_cyber01_slash_Step_0_line_1_0. The numbers do not run in the order of the
// talk.
std::string key(int n) { return "obj_ch2_cyber01_slash_Step_0_line_" + std::to_string(n) + "_0"; }
constexpr double kRuzerSlot = 5, kHatguySlot = 6;
constexpr size_t kRetry = 27;  // the short meeting after a lost battle

// Leaves the slot selected, and callers count on that: a c_shakeobj() or c_flip() right after it
// acts on the same figure. A speed of 0 holds the sprite still.
void pose(double slot, const char* sprite, double speed = 0.25) {
    c_sel(slot);
    c_sprite(spr(sprite));
    c_imagespeed(speed);
}

}  // namespace

// -1 is the opening stage, in which approach() waits for the player to come near.
obj_ch2_cyber01::obj_ch2_cyber01() { con = -1; }

void obj_ch2_cyber01::create() {
    // The scene ends by handing back with 60, so a later visit gets the wall alone. Returning here
    // keeps the figures from being made for an object that is already destroyed.
    if (!in_chapter() || global.plot >= 60) {
        // The finished stretch stays behind the party.
        auto* w = eng::instance_create<obj_soliddark>(1880, 200);
        w->image_xscale = 1;
        w->image_yscale = 7;
        instance_destroy();
        return;
    }
    // start_battle() sets this flag, so coming back after a lost battle leads to the short
    // meeting.
    shortened = global.tempflag[kRetry] == 1 ? 1 : 0;
    targy = eng::world().room_height() / 2 - 80;
    obj_marker* r = scr_dark_marker(camerax() + 700, targy, spr("spr_ruzer_idle"));
    r->image_speed = 0.25;
    ruzer_fig = r->id;
    // The table hangs 40 pixels left of Ruzer and 64 below her, the same offsets approach() keeps
    // up while she hovers.
    obj_marker* t = scr_dark_marker(r->x - 40, r->y + 64, spr("spr_cutscene_cyber01_dj_table_hover"));
    t->image_speed = 0.25;
    table1 = t->id;
    auto* q = eng::instance_create<obj_qq_npc>(0, cameray() - 200);
    q->depth = 100000 - q->y * 10;
    qq_fig = q->id;
}

// Moves on to the next stage. Code that sets alarm[0] therefore leaves con one short of the stage
// it wants: 22 for 23, 29 for 30, 49 for 50, 99 for 100.
void obj_ch2_cyber01::alarm_event(int n) {
    if (n != 0) return;
    con += 1;
}

void obj_ch2_cyber01::approach() {
    eng::Instance* r = inst(ruzer_fig);
    eng::Instance* t = inst(table1);
    // With either figure gone con stays as it is, and the scene does not go on.
    if (!r || !t) return;
    if (con == -1) {
        // Tested anew each step, so the figures stop if the player turns back. With a still camera
        // the way from 700 to 520 takes 36 steps of 5 pixels.
        if (obj_mainchara* p = player(); p && p->x > x - 80) {
            r->x -= 5;
            t->x -= 5;
        }
        if (r->x <= camerax() + 520) con = 10;
    }
    if (con == 10) {
        r->x = camerax() + 520;
        // One bob, a pixel up and a pixel down, takes about 18 steps (2 pi / 0.35).
        floattimer += 0.35;
        const eng::Instance* ride = find_named("obj_controller_dw_cyber_music_final");
        if (ride && bt::num(*ride, "state") == 3) {
            desy = 30 + std::sin(floattimer);
            r->sprite_index = spr("spr_ruzer_dance");
        } else {
            desy = targy + std::sin(floattimer);
            r->sprite_index = spr("spr_ruzer_idle");
        }
        // Covers a quarter of the gap each step, so a switch between the two heights becomes a
        // glide: 40 pixels off turns into 30, then 22.5.
        r->y += (desy - r->y) / 4;
        t->x = r->x - 40;
        t->y = r->y + 64;
        // The table at 2250 means Ruzer at 2290 and the camera at 1770, because both figures are
        // tied to the view. take_stage() falls back on the same 2290.
        if (t->x >= 2250) con = 20;
    }
}

// Makes the table only when there is none. It is called again after the battle because
// clean_up_battle() destroys all markers, this one among them. The spot lies beyond the right edge
// of the room and is where queue_ending() starts sliding it in, so the two sets of numbers have to
// agree.
void obj_ch2_cyber01::second_table() {
    if (inst(table2)) return;
    obj_marker* t = scr_dark_marker(eng::world().room_width() + 120, 300, spr("spr_cutscene_cyber01_dj_table_side"));
    t->depth = 500000;
    t->image_speed = 0.25;
    table2 = t->id;
}

void obj_ch2_cyber01::take_stage() {
    take_control(1);
    begin_queue();
    cast_party();
    eng::Instance* r = inst(ruzer_fig);
    obj_actor& ra = add_actor(kRuzerSlot, r ? r->x : 2290, r ? r->y : targy, "ruzer", "l");
    ra.sprite_index = spr("spr_ruzer_idle");
    ra.image_speed = 0.25;
    ra.auto_walk = 0;
    ra.auto_facing = 0;  // posed by her own sprites, never by the party's walking ones
    ruzer_actor = ra.id;
    // The actor has taken her place at the same spot, so the marker is hidden, or she would be
    // seen twice.
    if (r) r->visible = false;
    // Kept 800 pixels above the view until the queue brings him down.
    obj_actor& ha = add_actor(kHatguySlot, 2200, cameray() - 800, "hatguy", "l");
    ha.sprite_index = spr("spr_hatguy_idle");
    ha.auto_walk = 0;
    ha.auto_facing = 0;
    hatguy_actor = ha.id;
    if (eng::Instance* q = inst(qq_fig)) {
        q->x = 2200;
        q->y = cameray() - 400;
        q->depth = 95000;
    }
    second_table();
    // step() tests 21 right after 20, so the meeting is queued in this same step.
    con = 21;
}

// Queues everything in one go, so con moves on long before the talk has been played. The camera's
// top and the table's height are read now, not when their turn comes. That works for the table
// because approach() has stopped moving it by this stage.
void obj_ch2_cyber01::queue_meeting() {
    const double vy = cameray();
    c_mus2("volume", 0, 30);
    c_soundplay(eng::Value("snd_impact"));
    c_shake();
    c_sel(kRuzerSlot);
    c_jump(2156, 175, 40, 10);
    c_wait(8);
    c_soundplay(eng::Value("snd_wing"));
    pose(kRuzerSlot, "spr_ruzer_shock", 0);
    c_shakeobj();
    c_wait(10);
    c_var_instance(table1, "sprite_index", spr("spr_cutscene_cyber01_dj_table_side"));
    c_var_lerp_instance(table1, "y", inst(table1) ? inst(table1)->y : 300, vy - 100, 30);
    // Longer than the table's 30-step rise, so it is above the view before Ruzer moves again.
    c_wait(40);
    pose(kRuzerSlot, "spr_ruzer_idle");
    c_shakeobj();
    // A retry keeps the landing and drops the talk. The hat guy and Q_Q go just above the view, as
    // they would in the long version, and con reaches the battle by 99, 100 and 23 instead of 22
    // and 23.
    if (shortened == 1) {
        c_var_instance(qq_fig, "y", vy - 180);
        c_sel(kHatguySlot);
        c_setxy(2200, vy - 80);
        c_waitcustom();
        con = 99;
        tempcon = 0;
        alarm[0] = 30;
        return;
    }
    c_mus2("initloop", "music_guys_intro.ogg", 0);
    c_msgside("bottom");
    // The trio talk without a portrait, each line marked with its speaker's little head.
    scr_miniface_init_ruzer();
    // c_msgsetloc() begins a talk and c_msgnextloc() adds pages to it. The /% closes the talk, so
    // it belongs on the last page alone. Of the little heads, \m1 goes with Ruzer's lines, \m2
    // with Q_Q's and \m3 with the hat guy's.
    c_speaker("no_name");
    c_msgsetloc(0, "\\m1* Hold it right there!/%", key(1));
    c_talk_wait();
    c_var_instance(qq_fig, "y", vy - 180);
    c_sel(kHatguySlot);
    c_setxy(2200, vy - 80);
    // The walk takes 15 steps and the turn comes at 16, once it is over, so the walking direction
    // does not replace it. The three walks are queued without a wait between them and run
    // together.
    c_sel(vr), c_walkdirect(2080, 182, 15), c_delayfacing(16, "r");
    c_sel(zu), c_walkdirect(2105, 220, 15), c_delayfacing(16, "r");
    c_sel(ak), c_walkdirect(2039, 130, 15), c_delayfacing(16, "r");
    c_sel(kRuzerSlot), c_walk("r", 4, 15);
    c_wait(30);

    // These side remarks fill slots 0 and 1 ahead of the talk, and the \f0 and \f1 on its last
    // page bring them in.
    scr_smallface(0, "akwen", 19, "left", "bottom", stringsetloc("A real band!", key(40)));
    scr_smallface(1, "zunka", 11, "right", "bottom", stringsetloc("Never heard\nof her.", key(41)));
    c_speaker("zunka");
    c_msgsetloc(0, "\\E5* Who are YOU supposed to be!?/", key(2));
    c_facenext("no_name", 0);
    c_msgnextloc("\\m1* Ruzer! Leader of the cyber field's greatest band!\\f0\\f1/%", key(3));
    c_talk_wait();

    pose(kRuzerSlot, "spr_ruzer_boast");
    c_speaker("no_name");
    c_msgsetloc(0, "\\m1* You've heard of us^1, right? The band?/", key(42));
    c_facenext("akwen", "J");
    c_msgnextloc("\\EJ* Um^1, no?/%", key(43));
    c_talk_wait();
    pose(kRuzerSlot, "spr_ruzer_hurt", 0);
    c_soundplay(eng::Value("snd_ruzer_surprise"));
    c_shakeobj();
    c_speaker("no_name");
    c_msgsetloc(0, "\\m1* ...We're still kind of underground./%", key(44));
    c_talk_wait();

    pose(kRuzerSlot, "spr_ruzer_boast");
    c_speaker("no_name");
    c_msgsetloc(0, "\\m1* We're the cyber field's best musical trio!/", key(45));
    c_msgnextloc("\\m1* The last resistance against the Queen... starting with YOU!/%", key(4));
    c_talk_wait();
    pose(zu, "spr_zunka_shocked", 0);
    c_shakeobj();
    c_speaker("zunka");
    c_msgsetloc(0, "\\EH* We're fighting the Queen too!/", key(5));
    c_facenext("no_name", 0);
    c_msgnextloc("\\m1* Vod'a saw you helping her kidnap a girl! Vod'a!/%", key(6));
    c_talk_wait();
    c_sel(zu), c_facing("r");

    c_sel(kRuzerSlot), c_walk("l", 10, 10);
    c_soundplay(eng::Value("snd_hatguy_entrance"));
    c_sel(kHatguySlot), c_walkdirect_wait(2200, 110, 15);
    c_soundplay(eng::Value("snd_impact"));
    c_shake();
    // The heroes back off still facing the trio.
    for (double h : {vr, zu, ak}) {
        c_sel(h);
        c_autofacing(0);
        c_walk("l", 6, 10);
    }
    // One step more than the walk of 10, so automatic facing comes back only after the heroes have
    // stopped. Any earlier and they would turn their backs on the trio.
    c_wait(11);
    for (double h : {vr, zu, ak}) c_sel(h), c_autofacing(1);

    // The bickering.
    c_speaker("no_name");
    c_msgsetloc(0, "\\m3* Saw it with my own two eyes!/", key(7));
    c_msgnextloc("\\m1* See!? Vod'a never lies!/%", key(46));
    c_talk_wait();
    // Each flip turns the figure round from where it stands. Up to the battle the hat guy is
    // flipped six times and Ruzer four, so both end up facing as they began. One flip more or less
    // would leave every later pose mirrored.
    c_sel(kHatguySlot), c_flip("x");
    c_speaker("no_name");
    c_msgsetloc(0, "\\m3* Well^1. One eye^1. The other one was on my phone./%", key(47));
    c_talk_wait();
    pose(kRuzerSlot, "spr_ruzer_shock", 0);
    c_soundplay(eng::Value("snd_ruzer_surprise"));
    c_shakeobj();
    c_speaker("no_name");
    c_msgsetloc(0, "\\m1* You said you SAW it!/", key(48));
    c_msgnextloc("\\m3* I saw a girl^1. And a Queen^1. Kinda./", key(49));
    c_msgnextloc("\\m1* KINDA!?/%", key(50));
    c_talk_wait();
    c_sel(kHatguySlot), c_flip("x");
    c_speaker("no_name");
    c_msgsetloc(0, "\\m3* Look^1, Q_Q was there too. Q_Q! Get down here!/%", key(8));
    c_talk_wait();

    pose(kRuzerSlot, "spr_ruzer_idle");
    c_sel(kRuzerSlot), c_walk("l", 4, 10);
    c_sel(kHatguySlot), c_walk_wait("l", 4, 10);
    c_sel(kRuzerSlot), c_flip("x");
    c_sel(kHatguySlot), c_flip("x");
    // Starts from the height Q_Q was given when the hat guy was moved above the view. The drop and
    // the wait both last 15, so the impact sounds as Q_Q lands.
    c_var_lerp_instance(qq_fig, "y", vy - 180, 175, 15);
    c_wait(15);
    c_soundplay(eng::Value("snd_impact"));
    c_shake();
    c_wait(30);
    c_speaker("no_name");
    c_msgsetloc(0, "\\m3* Q_Q^1, did these guys help kidnap a girl?/", key(51));
    c_msgnextloc("\\m2* i was asleep/%", key(52));
    c_talk_wait();

    c_mus("pause");
    c_mus2("initloop", "music_guys.ogg", 0);
    pose(kRuzerSlot, "spr_ruzer_boast");
    c_sel(kHatguySlot), c_sprite(spr("spr_hatguy_dance"));
    c_var_instance(qq_fig, "dancing", 1);
    c_wait(60);
    c_sel(ak), c_emote("...", 30);
    c_sel(zu), c_emote("...", 30);
    c_wait(60);

    // While the trio are lost in the dance, the heroes try to slip away.
    for (double h : {vr, zu, ak}) c_sel(h), c_facing("l");
    c_wait(16);
    for (double h : {vr, zu, ak}) c_sel(h), c_walk("l", 1, 64);
    c_wait(64);
    pose(kRuzerSlot, "spr_ruzer_hurt", 0);
    c_flip("x");
    // Stops the heroes where the creeping walk has brought them, before Ruzer speaks.
    for (double h : {vr, zu, ak}) c_sel(h), c_halt();
    c_speaker("no_name");
    c_msgsetloc(0, "\\m1* Hey! They're getting away!/%", key(53));
    c_talk_wait();

    pose(kRuzerSlot, "spr_ruzer_idle");
    for (double h : {vr, zu, ak}) c_sel(h), c_facing("r");
    c_sel(kHatguySlot), c_sprite(spr("spr_hatguy_idle")), c_flip("x");
    c_wait(10);
    c_speaker("no_name");
    c_msgsetloc(0, "\\m3* Relax^1, Ruzer. Let 'em go./", key(54));
    c_msgnextloc("\\m1* No way! We're fighting them!/%", key(55));
    c_talk_wait();
    c_wait(90);

    c_sel(kRuzerSlot), c_flip("x");
    c_sel(kHatguySlot), c_flip("x");
    c_speaker("no_name");
    c_msgsetloc(0, "\\m3* Yo^1, Q_Q!/", key(56));
    c_msgnextloc("\\m1* Q_Q! Battle music!/", key(9));
    c_msgnextloc("\\m2* ok/%", key(10));
    c_talk_wait();
    c_sel(kRuzerSlot), c_flip("x");
    c_sel(kHatguySlot), c_flip("x");
    c_mus("stop");
    c_mus("free_all");
    c_var_instance(qq_fig, "dancing", 0);
    // The queue pauses here and stays open. The battle begins once it gets this far, and
    // queue_ending() later adds to the same queue.
    c_waitcustom();
    con = 22;
    alarm[0] = 30;
}

void obj_ch2_cyber01::start_battle() {
    // Hidden and not destroyed, because the ending goes on with the same actors.
    eng::with<obj_actor>([](obj_actor& a) { a.visible = false; });
    global.tempflag[kRetry] = 1;
    obj_actor* ra = eng::get<obj_actor>(int(ruzer_actor));
    obj_actor* ha = eng::get<obj_actor>(int(hatguy_actor));
    // These markers carry the actors' places and looks into the battle, and a missing actor is
    // passed on as noone. The middle one is a plain marker at the scene's own position.
    obj_marker* m0 = ra ? scr_dark_marker(ra->x, ra->y, ra->sprite_index) : nullptr;
    obj_marker* m2 = ha ? scr_dark_marker(ha->x, ha->y, ha->sprite_index) : nullptr;
    auto* m1 = eng::instance_create<obj_marker>(x, y);
    obj_marker* qm = scr_dark_marker(eng::world().room_width() - 350, eng::world().room_height() - 285, spr("spr_qq_body"));
    qq_marker = qm->id;
    if (eng::Instance* q = inst(qq_fig)) q->visible = false;
    global.flag[velflags::encounterflagno] = 552;
    if (obj_mainchara* p = player()) {
        p->cutscene = 1;
        // The player and the two followers move to where their actors stood, so the fight opens
        // from the places seen last. Follower 0 is matched with Zunka's actor and 1 with Akwen's.
        if (obj_actor* v = eng::get<obj_actor>(int(vr_actor))) p->x = v->x, p->y = v->y;
    }
    for (int f = 0; f < 2; ++f)
        if (eng::Instance* c = inst(global.cinstance[size_t(f)]))
            if (obj_actor* a = eng::get<obj_actor>(int(f == 0 ? zu_actor : ak_actor))) c->x = a->x, c->y = a->y;
    global.flag[velflags::battlemusic] = 2;
    global.batmusic[0] = -1;
    scr_battle(62, 1, m0 ? m0->id : eng::noone, m1->id, m2 ? m2->id : eng::noone);
    scr_move_to_point_over_time(*qm, camerax() + 520, cameray() + 110, 20);
    // Removes the marker 5 steps after its 20-step move has ended.
    scr_doom(*qm, 25);
    con = 29;
    alarm[0] = 30;
}

void obj_ch2_cyber01::clean_up_battle() {
    customcon = 0;
    // Copies a fighter's place to an actor. If either is missing nothing changes, and a negative
    // sprite keeps the actor's own. The calls have to come before the fighters are destroyed
    // further down, since they read them directly.
    auto put = [](double id, const eng::Instance* at, int sprite) {
        obj_actor* a = eng::get<obj_actor>(int(id));
        if (!a || !at) return;
        a->x = at->x, a->y = at->y;
        if (sprite >= 0) a->sprite_index = sprite;
    };
    put(vr_actor, eng::find<obj_herovrell>(), spr("spr_vrellr_dark"));
    put(zu_actor, eng::find<obj_herozunka>(), spr("spr_zunka_walk_right_dw"));
    put(ak_actor, eng::find<obj_heroakwen>(), spr("spr_akwen_walk_right"));
    const obj_ruzer_enemy* r = eng::find<obj_ruzer_enemy>();
    put(ruzer_actor, r, r ? r->sprite_index : -1);
    put(hatguy_actor, eng::find<obj_hatguy_enemy>(), spr("spr_hatguy_idle"));
    if (auto* q = eng::get<obj_qq_npc>(int(qq_fig)))
        if (const obj_qq_enemy* e = eng::find<obj_qq_enemy>()) {
            // Q_Q has no actor, so the figure itself takes over the enemy's place and goes on
            // dancing until the ending stops it.
            q->x = e->x, q->y = e->y;
            q->dancing = 1;
            q->depth = 100000 - q->y * 10;
        }
    eng::with<obj_actor>([](obj_actor& a) { a.visible = true; });
    // The actors show the party from here on. With the player and followers visible too, each hero
    // would appear twice.
    if (obj_mainchara* p = player()) p->visible = false;
    hide_followers();
    eng::with<obj_monsterparent>([](obj_monsterparent& e) { e.instance_destroy(); });
    eng::with<obj_bulletparent>([](obj_bulletparent& b) { b.instance_destroy(); });
    eng::with<obj_heroparent>([](obj_heroparent& h) { h.instance_destroy(); });
    // This takes the tables as well, which is why second_table() is called again before the
    // ending.
    eng::with<obj_marker>([](obj_marker& m) { m.instance_destroy(); });
    eng::with<obj_battleback>([](obj_battleback& b) { b.destroy_ = 1; });
    if (obj_battlecontroller* b = battlecontroller()) b->instance_destroy();
    con = 34;
}

void obj_ch2_cyber01::queue_ending() {
    // As long as the meeting's queue is still paused, the ending is appended to it. A new queue is
    // begun only if the old one has run out.
    if (queue_done()) begin_queue();
    c_sel(vr), c_walkdirect(1960, 116, 15), c_delayfacing(16, "r");
    c_sel(zu), c_walkdirect(2003, 145, 15), c_delayfacing(16, "r");
    c_sel(ak), c_walkdirect(1961, 210, 15), c_delayfacing(16, "r");
    c_sel(kRuzerSlot), c_walkdirect(2145, 85, 15);
    c_sel(kHatguySlot), c_walkdirect(2262, 221, 15);
    c_var_lerp_instance(qq_fig, "x", 0, 2120, 15);
    c_var_lerp_instance(qq_fig, "y", 0, 167, 15);
    c_wait(16);
    c_msgside("bottom");
    scr_miniface_init_ruzer();
    c_speaker("no_name");
    c_msgsetloc(0, "\\m1* Keep dancing! Keep dancing!/", key(20));
    c_msgnextloc("\\m3* Don't stop now!/", key(71));
    c_msgnextloc("\\m2* dance dance/", key(72));
    c_facenext("zunka", 2);
    c_msgnextloc("\\E2* The battle's OVER!/%", key(21));
    c_talk();
    // Boxes count from 0, so 3 is the fourth page, Zunka's outburst. c_talk() does not wait for
    // the talk to finish, which lets the pose change while that page is open.
    c_wait_box(3);
    pose(zu, "spr_zunka_angry_dw", 0);
    c_addxy(8, 58);
    c_shakeobj();
    c_wait_talk();
    // Takes back the shift of 8 and 58 that went with the angry pose.
    c_sel(zu), c_addxy(-8, -58), c_facing("r");
    c_var_instance(qq_fig, "dancing", 0);
    c_sel(kRuzerSlot), c_emote("!", 30), c_imagespeed(0);
    c_sel(kHatguySlot), c_emote("!", 30), c_imagespeed(0);
    c_wait(30);
    pose(kRuzerSlot, "spr_ruzer_idle");
    pose(kHatguySlot, "spr_hatguy_idle");
    c_wait(10);

    scr_smallface(0, "zunka", 17, "left", "bottom", stringsetloc("Ugh^1, finally.", key(62)));
    scr_smallface(1, "akwen", 26, 300, "bottom", stringsetloc("Friends!", key(63)));
    pose(kRuzerSlot, "spr_ruzer_shock", 0);
    c_soundplay(eng::Value("snd_ruzer_surprise"));
    c_shakeobj();
    c_speaker("no_name");
    c_msgsetloc(0, "\\m1* Wait... the battle's over?/", key(22));
    c_msgnextloc("\\m3* Looks like we lost./", key(64));
    c_msgnextloc("\\m1* We lost... to DANCING?/", key(23));
    c_msgnextloc("\\m3* Dancing like THAT^1, though./", key(65));
    c_msgnextloc("\\m2* good moves/", key(66));
    c_msgnextloc("\\m1* Anyone who dances like that can't be with the Queen./", key(24));
    c_msgnextloc("\\m3* So... the kidnapping thing?/", key(67));
    c_msgnextloc("\\m1* Forget the kidnapping thing!/", key(68));
    c_msgnextloc("\\m1* Welcome to the resistance!\\f0\\f1/", key(25));
    c_msgnextloc("\\m3* Our junk shop's on the way to the city./", key(69));
    c_msgnextloc("\\m1* Drop by sometime. We'll kick the jammed door open for you!/", key(26));
    c_msgnextloc("\\m2* kick/%", key(70));
    c_talk();
    // Box 2 is "We lost... to DANCING?", 3 is the hat guy's reply and 8 the welcome to the
    // resistance. A page added or removed ahead of them shifts these numbers, and the poses would
    // then fall on the wrong lines.
    c_wait_box(2);
    pose(kRuzerSlot, "spr_ruzer_idle");
    c_flip("x");
    c_wait_box(3);
    c_sel(kHatguySlot), c_flip("x");
    c_wait_box(8);
    pose(kRuzerSlot, "spr_ruzer_boast");
    c_flip("x");
    c_sel(kHatguySlot), c_flip("x");
    c_wait_talk();
    // Begins where second_table() put the table, so it slides in without a jump.
    c_var_lerp_instance(table2, "x", eng::world().room_width() + 120, 2216, 15);
    c_var_lerp_instance(table2, "y", 300, 260, 15);
    c_wait(10);
    c_sel(kRuzerSlot), c_walkdirect(2235, 188, 10);
    c_sel(kHatguySlot), c_walkdirect(2274, 197, 10);
    c_var_instance(qq_fig, "depth", 10000);
    c_var_lerp_instance(qq_fig, "x", 2120, 2226, 15);
    c_var_lerp_instance(qq_fig, "y", 167, 71, 15);
    c_wait(55);
    c_mus("stop");
    c_mus2("initloop", "music_guys.ogg", 0);
    c_wait(10);
    // The speed stays on once set, so the wait of 60 below carries the trio and their table about
    // 600 pixels upward.
    c_sel(kRuzerSlot), c_var("vspeed", -10);
    c_sel(kHatguySlot), c_var("vspeed", -10);
    c_var_instance(qq_fig, "vspeed", -10);
    c_var_instance(table2, "vspeed", -10);
    // The fade takes 90 steps, and the waits of 60 and 35 add up to 95 before the music is freed,
    // so it is not cut off.
    c_mus2("volume", 0, 90);
    c_wait(60);
    c_sel(zu), c_walkdirect(2005, 102, 30), c_delayfacing(31, "l");
    c_sel(ak), c_walkdirect(2057, 107, 30), c_delayfacing(31, "l");
    c_sel(vr), c_panobj(vr_actor, 30);
    c_wait(35);
    c_pannable(0);
    c_mus("free_all");
    // The player and followers take over from the actors first, because the last of these calls
    // removes the actors.
    c_actortovrell();
    c_actortocaterpillar();
    c_terminatekillactors();
    con = 49;
    alarm[0] = 30;
}

void obj_ch2_cyber01::step() {
    if (con == -1 || con == 10) approach();
    if (con == 20) take_stage();
    if (con == 21) queue_meeting();
    // The alarm can bring con to 100 while the landing is still playing, so the pause in the queue
    // is checked as well. 23 is tested next, and the battle starts in this same step.
    if (con == 100 && custom_wait() && tempcon == 0) {
        tempcon = 1;
        con = 23;
    }
    if (con == 23 && custom_wait()) start_battle();
    if (con == 30) {
        const obj_battlecontroller* b = battlecontroller();
        // The fight is cleared away once its controller shows intro 2. Until then con stays at 30
        // and the scene does nothing.
        if (b && b->intro == 2) {
            if (eng::Instance* q = inst(qq_fig)) q->visible = true;
            con = 32;
        }
    }
    if (con == 32) clean_up_battle();
    // Waits for the controller to be gone before taking control back and starting the trio's
    // music.
    if (con == 34 && !battlecontroller()) {
        global.interact = interact::scene;
        eng::with<obj_actor>([](obj_actor& a) { a.visible = true; });
        if (obj_mainchara* p = player()) p->visible = false;
        mus_initloop("music_guys_intro.ogg");
        if (obj_mainchara* p = player()) p->cutscene = 1;
        con = 35;
    }
    if (con == 35) {
        global.fighting = 0;
        second_table();
        // The meeting's queue still waits on the scene: the ending goes on after it.
        queue_ending();
        // Released only now that the ending is queued, so the queue has something to go on with.
        // queue_ending() has also moved con to 49, so this stage runs once.
        end_custom_wait();
    }
    if (con == 50 && queue_done()) {
        snd_free_all();
        // No stage tests 0, so the scene is at rest from here on.
        con = 0;
        hand_back(60, 0);
        // The escalator home opens (the room's set-up holds it shut until now).
        eng::with<obj_doorparent>([](obj_doorparent& d) {
            if (d.touched == 0) d.spent = 0;
        });
        global.flag[velflags::oldspellmenu] = 0;
        if (obj_mainchara* p = player()) p->cutscene = 0;
    }
}
