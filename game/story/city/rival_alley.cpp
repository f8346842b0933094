/*
 * Runs the alley encounter with Ulwick as a state machine on con: step() checks it and starts the
 * next stage, and the stages queue cutscene commands that play out afterwards. Control goes from
 * meet() to battle(), clean_up(), aftermath() and finish(); a nonzero scr_sideb_get_phase() adds a
 * detour through alt_opening() and answer(). Waits pair with checks by number: wait_then(2, 30)
 * leads to the test for con 3, 4 to 5, 6 to 7, 8 to 9, 19 to 20 and 49 to 50. The rivalfrozen
 * flag, set in clean_up(), picks the ending and brings the statue back on later visits.
 */
#include "game/story/city/rival_alley.h"

#include <string>

#include "engine/core/world.h"
#include "game/battle/battle_start.h"
#include "game/battle/bullets/bullets.h"
#include "game/battle/obj_battlecontroller.h"
#include "game/battle/present/backdrop.h"
#include "game/battle/present/heroes.h"
#include "game/bosses/ulwickb2/obj_ulwickb2_enemy.h"
#include "game/content/npc/obj_npc_sign.h"
#include "game/core/flags.h"
#include "game/core/interact_states.h"
#include "game/core/sideb.h"
#include "game/core/sound.h"
#include "game/cutscene/actor.h"
#include "game/cutscene/master.h"
#include "game/cutscene/scene_functions.h"
#include "game/items/items.h"
#include "game/overworld/caterpillar.h"
#include "game/overworld/markers.h"
#include "game/overworld/obj_mainchara.h"
#include "game/overworld/obj_savepoint.h"
#include "game/save/save_slot.h"
#include "game/state/globals.h"
#include "game/util/helpers.h"

VEL_REGISTER(obj_ch2_city_ulwick) { story_scene::fields(f); }

namespace {

// The retry flag of this battle (temporary: it survives the reload after a game over).
constexpr size_t kRetryCityRival = 30;

// Text keys join a box number and a line number: key(22, 1) ends in "_gml_22_1". Changing a number
// in a call points it at another text.
std::string key(int n, int m = 0) {
    return "obj_ch2_city_ulwick_slash_Step_0_gml_" + std::to_string(n) + "_" + std::to_string(m);
}

// One box of the alley.
void box(int n, std::initializer_list<Say> says) { queue_box("obj_ch2_city_ulwick_slash_Step_0_gml_", n, says); }

// The selected actor takes a pose: a sprite, animated at `speed`.
void pose(double slot, const char* sprite, double speed = 0) {
    // The selection stays on this actor afterwards, so a c_addxy or c_walk that follows moves the
    // same one until another c_sel or pose.
    c_sel(slot);
    c_sprite(spr(sprite));
    c_imagespeed(speed);
}

// Ivrana follows Vrell: her actor is the party's second.
constexpr double kIv = 1;


obj_npc_sign* ice_statue() {
    auto* s = eng::instance_create<obj_npc_sign>(607, 97);
    s->sprite_index = spr("spr_ulwick_ice");
    scr_depth(*s);
    return s;
}

}  // namespace

void obj_ch2_city_ulwick::create() {
    // The cones and wall are made before the early exit below, so they stand in the alley on later
    // visits too. Their ids must be stored before frozen_layout() runs, since it moves them
    // through these fields.
    obj_marker* a = scr_dark_marker(487, 75, spr("spr_dogcone"));
    obj_marker* b = scr_dark_marker(447, 75, spr("spr_dogcone"));
    scr_depth(*a);
    scr_depth(*b);
    dogcone1 = a->id;
    dogcone2 = b->id;
    auto* wall = eng::instance_create<obj_soliddark>(432, 85);
    wall->image_xscale = 2.5;
    north_collider = wall->id;
    const bool frozen_on = global.flag[velflags::sidebprogress] > 5 && global.flag[velflags::sidebfailed] == 0;
    if (frozen_on) {
        frozen_layout();
        save_point(386, 97);
    } else if (global.plot >= 79) {
        save_point(460, 100);
    }
    // Once the plot has reached 79 the meeting is over: this object only sets the scene, with the
    // statue if he was frozen, and removes itself.
    if (!in_chapter() || global.plot >= 79) {
        if (global.flag[velflags::rivalfrozen] == 1) ice_statue();
        instance_destroy();
        return;
    }
    // Only the ordinary opening is cut short on a retry; in any other phase the alternate opening
    // plays in full again.
    shortened = scr_sideb_get_phase() == 0 && global.tempflag[kRetryCityRival] == 1 ? 1 : 0;
    con = -1;
}

// The alley after the freezing: the props pushed aside, one knocked over, cones about.
void obj_ch2_city_ulwick::frozen_layout() {
    // The wall goes because the cones it stood behind are moved away. Each id is checked first, so
    // a prop that is already gone is skipped.
    if (eng::Instance* w = inst(north_collider)) w->instance_destroy();
    if (eng::Instance* b = inst(dogcone2)) {
        b->x = b->x - 30;
        b->y = b->y + 35;
    }
    // This cone ends at 554, 122 (487 + 67, 75 + 47), lying on its side.
    if (eng::Instance* a = inst(dogcone1)) {
        a->x = a->x + 67;
        a->y = a->y + 47;
        a->image_angle = -90;
    }
    const double cones[6][2] = {{86, 80}, {126, 80}, {880, 104}, {880, 136}, {880, 168}, {880, 200}};
    for (const auto& c : cones) {
        obj_marker* m = scr_dark_marker(c[0], c[1], spr("spr_cone_alley"));
        scr_depth(*m);
    }
}

void obj_ch2_city_ulwick::save_point(double x, double y) {
    auto* s = eng::instance_create<obj_savepoint>(x, y);
    scr_depth(*s);
    savepoint = s->id;
}

void obj_ch2_city_ulwick::step() {
    obj_mainchara* p = player();
    // The trigger and the meeting fall in different steps: 0.5 is picked up on the next pass, and
    // con leaves it before meet() runs, so the scene is queued once.
    if (con == -1 && p && p->x >= 310) {
        global.interact = interact::scene;
        global.facing = 1;
        con = 0.5;
    } else if (con == 0.5) {
        con = 0.7;
        meet();
    }
    if ((con == 12 || con == 14) && no_box()) answer();
    // The wait alone does not start the battle: customcon must be 1 too, which ties the start to
    // the c_waitcustom queued after the last box. aftermath() releases that wait.
    if (con == 3 && no_box() && customcon == 1) battle();
    if (con == 5)
        if (auto* c = eng::find<obj_battlecontroller>(0); c && c->intro == 2) {
            // The fade lasts 25 and the wait 30, so the battle music is silent before clean_up()
            // removes the battle.
            mus_volume(global.batmusic[1], 0, 25);
            wait_then(6, 30);
        }
    if (con == 7) clean_up();
    if (con == 9 && !eng::exists<obj_battlecontroller>()) aftermath();
    if (con == 20) second_thoughts();
    // The actors are handed back to the player and followers before they are terminated. con 60
    // then holds finish() back until the cutscene master is gone.
    if (con == 50 && no_box()) {
        con = 60;
        c_actortovrell();
        c_actortocaterpillar();
        c_terminatekillactors();
    }
    if (con == 60 && !eng::exists<obj_cutscene_master>()) finish();
}

void obj_ch2_city_ulwick::meet() {
    take_control(1);
    begin_queue();
    cast_party();
    auto& u = add_actor(actor_count + 1, 660, 145, "ulwick", "r");
    // He takes the slot after the party's. ul is that slot, for the queue's c_sel; ul_actor is the
    // instance id, which battle() and clean_up() use to reach him outside the queue.
    ul = actor_count + 1;
    ul_actor = u.id;
    const bool alt = scr_sideb_get_phase() != 0;
    if (alt) {
        // The cold opening: Ivrana learns the freezing spell before they meet.
        scr_spellget(4, 10);
        global.flag[velflags::ivrana_freezespell] = global.charweapon[4] == 13 ? 0 : 1;
    }
    if (shortened == 0 && !alt) box(1, {{"ivrana", "M", "* Uh-"}});
    // On the alternate route the music keeps playing here; alt_opening() cuts it off at the moment
    // Ivrana recognises him.
    if (!alt) c_mus2("volume", 0, 30);
    c_pannable(1);
    c_panspeed(6, 0, 25);
    c_sel(ul);
    c_facing("l");
    c_wait(15);
    c_emote("!", 30, 30);
    // A retry keeps only the shock and a short pause, then falls through to the shared
    // c_waitcustom and wait at the end, as the full opening does.
    if (shortened == 1) {
        pose(ul, "spr_ulwick_shocked_dw");
        pose(kIv, "spr_ivrana_startled");
        c_wait(30);
    } else if (alt) {
        alt_opening();
        // No check in step() matches 99, so the object idles until the player's answer changes
        // con. The return skips the battle wait below, which answer() queues itself.
        con = 99;
        return;
    } else {
        pose(ul, "spr_ulwick_shocked_dw");
        pose(kIv, "spr_ivrana_startled");
        c_mus2("initloop", "ulwick_theme.ogg", 0);
        box(2, {{"ulwick", "I", "* Ivrana!? What are you doing with Vrell!?"}});
        c_sel(kIv);
        c_facing("r");
        c_sel(ul);
        c_facing("l");
        box(3, {{"ivrana", "M", "* W-we... um..."}, {"ivrana", "4", "* We made a truce!"}});
        pose(ul, "spr_ulwickb_shocked_battle");
        box(4, {{"ulwick", "F", "* A... truce?"}});
        pose(ul, "spr_ulwick_talk_dw", 0.1);
        box(5, {{"ulwick", "E", "* Ha! Impossible! Utterly impossible!"}});
        c_addxy(-4, 2);
        box(6, {{"ulwick", "J", "* A truce? More like a TRUE-ce... lie!"}});
        pose(kIv, "spr_ivrana_startled");
        box(7, {{"ivrana", "6", "* ...I don't follow."}});
        c_sel(ul);
        // This undoes the (-4, 2) shift made before box 6, so the walk starts from his original
        // spot.
        c_addxy(4, -2);
        c_walk("l", 4, 20);
        c_panspeed(-4, 0, 6);
        c_wait(30);
        c_facing("l");
        box(8, {{"ulwick", "2", "* But I know what you REALLY want to say, Ivrana."}});
        pose(kIv, "spr_ivrana_walk_right_smile_dw");
        box(9, {{"ivrana", "4", "* ...You do?"}});
        c_sel(ul);
        c_facing("u");
        box(10, {{"ulwick", "6", "* You feel forced."}, {"ulwick", "1", "* That's why you're not with the Queen."}});
        pose(kIv, "spr_ivrana_smile_dw");
        box(11, {{"ivrana", "M", "* Ulwick... you understand?"}});
        c_sel(ul);
        c_facing("l");
        c_walk("l", 4, 10);
        c_wait(10);
        box(12, {{"ulwick", "1", "* Of course I do."}});
        pose(kIv, "spr_ivrana_startled");
        pose(ul, "spr_ulwick_mad_dw", 0.1);
        box(13, {{"ulwick", "7", "* Vrell! You forced her onto your side!"}, {"ulwick", "7", "* Our truce ends here!"}});
        lunge();
        box(14, {{"ulwick", "2", "* Ivrana, this is to help you!"}});
        box(15, {{"ivrana", "4", "* Ulwick, wait! Listen to me!"}});
    }
    c_waitcustom();
    wait_then(2, 30);
}

// He lunges at Vrell with its sound, then takes his battle stance.
void obj_ch2_city_ulwick::lunge() {
    pose(ul, "spr_ulwickb_spear", 0.25);
    c_addxy(-64, -24);
    c_wait(5);
    c_soundplay("snd_wallplug_lunge");
    c_wait(30);
    pose(ul, "spr_ulwickb_idle");
    // The return overshoots the lunge: -64 + 79 and -24 + 48 leave him 15 to the right of and 24
    // below where he started.
    c_addxy(64 + 15, 24 + 24);
    c_wait(5);
}

// The cold opening: Ivrana has learned the freezing spell and does not know him at first.
void obj_ch2_city_ulwick::alt_opening() {
    pose(ul, "spr_ulwick_talk_dw");
    box(20, {{"ulwick", "2", "* Ivrana! There you are!"}, {"ulwick", "1", "* Come on, let's go back to the Queen together!"}});
    c_sel(ul);
    c_walk("l", 4, 12);
    c_wait(42);
    box(21, {{"ulwick", "6", "* ..."}});
    c_speaker("ivrana");
    // These lines are queued one by one rather than through box(), so his pose can change between
    // c_wait_box(3) and c_wait_talk(), while the conversation is still open.
    c_msgsetloc(0, "\\EQ* Vrell. It looks like another enemy./", key(22, 0));
    c_msgnextloc("\\ER* Should I freeze it?/", key(22, 1));
    c_facenext("ulwick", "F");
    c_msgnextloc("\\EF* Ivrana...? Don't you... recognise me?/%", key(22, 2));
    c_talk();
    c_wait_box(3);
    pose(ul, "spr_ulwick_walk_left_dw_unhappy");
    c_wait_talk();
    pose(kIv, "spr_ivrana_startled");
    c_emote("!", 30);
    c_wait(60);
    c_mus("free_all");
    c_wait(1);
    c_mus2("initloop", "d.ogg", 0);
    box(23, {{"ivrana", "6", "* ...! Ulwick!?"}});
    box(24, {{"ulwick", "I", "* Ivrana, are you all right?"}, {"ulwick", "F", "* What are you doing with Vrell?"}});
    c_sel(kIv);
    c_facing("u");
    c_wait(60);
    box(25, {{"ivrana", "Q", "* ...We're only getting stronger."}});
    // The answer decides the rest: the dialogue sets `con` to 12 or 14.
    c_msc(1175);
    c_talk_wait();
}

// The alternate route's answer: going on keeps the freezing spell; protecting Ivrana from him
// ends the route here and she forgets it.
void obj_ch2_city_ulwick::answer() {
    // Both answers end in the same c_waitcustom and wait as meet(), so the battle starts the same
    // way from either. Leaving con at 12 or 14 would queue the scene again.
    if (con == 12) {
        box(26, {{"ulwick", "F", "* Proceed? Proceed where?"}, {"ulwick", "I", "* What are you two talking about?"}});
        box(27, {{"ivrana", "Q", "* ..."}});
        box(28, {{"ulwick", "7", "* If Vrell is hurting my friend..."}, {"ulwick", "7", "* Then I'll stop them by force!"}});
        lunge();
        c_imagespeed(0);
        box(29, {{"ulwick", "2", "* Ready yourself, Vrell!"}});
        pose(kIv, "spr_ivrana_startled");
        box(40, {{"ivrana", "6", "* Ulwick, stop! Run!"}});
        c_mus("free_all");
        c_wait(1);
    } else {
        auto& slots = global.spell[4];
        // The slot is emptied only if it holds spell 10, the one meet() gave; another spell there
        // is left alone.
        if (slots[3] == 10) slots[3] = 0;
        if (global.flag[velflags::sidebprogress] > 0) scr_sideb_fail();
        c_mus("free_all");
        box(41, {{"ulwick", "F", "* Protecting you? From ME?"}});
        c_sel(kIv);
        c_facing("d");
        box(42, {{"ivrana", "M", "* I... Vrell is my friend."}, {"ivrana", "4", "* What was I saying...?"}});
        pose(ul, "spr_ulwick_mad_dw", 0.1);
        box(43, {{"ulwick", "7", "* Vrell! How dare you!"}, {"ulwick", "I", "* Only I will protect Ivrana!"}});
        lunge();
        box(44, {{"ulwick", "2", "* And I'll fight you to prove it!"}});
        box(45, {{"ivrana", "4", "* Ulwick, please, listen!"}});
    }
    c_waitcustom();
    wait_then(2, 30);
}

void obj_ch2_city_ulwick::battle() {
    // con moves off 3 first, so the battle is started once. The retry flag is set before the fight
    // because a lost battle never reaches the code after it.
    wait_then(4, 30);
    global.tempflag[kRetryCityRival] = 1;
    if (eng::Instance* u = inst(ul_actor)) {
        obj_marker* m = scr_dark_marker(u->x, u->y, u->sprite_index);
        m->image_index = u->image_index;
        m->image_speed = u->image_speed;
        ulwick_marker = m->id;
    }
    global.flag[velflags::battlemusic] = 2;
    global.batmusic[0] =
        snd_init(scr_sideb_get_phase() == 2 ? "ulwick_battle_heartbeat_true.ogg" : "ulwick_chase.ogg");
    encounterflag = velflags::enc_rivalcity;
    global.flag[velflags::encounterflagno] = velflags::enc_rivalcity;
    scr_battle(82, 1, ulwick_marker, 0, 0);
    global.flag[velflags::battlemusic] = 1;
    eng::with<obj_actor>([](obj_actor& a) { a.visible = false; });
}

void obj_ch2_city_ulwick::clean_up() {
    wait_then(8, 30);
    if (auto* back = eng::find<obj_battleback>(0)) back->set_var("destroy", 1.0);
    // The statue's presence is how the result is read: any obj_npc_sign in the room counts as
    // frozen, so the alley must hold no other sign during this battle.
    const bool frozen = eng::exists<obj_npc_sign>();
    if (!frozen) {
        // Positions and sprites are copied from the battle's heroes and enemy while they still
        // exist; the loops at the end destroy them. Moving those loops up would leave the actors
        // at their old places.
        if (auto* h = eng::find<obj_herovrell>(0)) {
            if (obj_mainchara* p = player()) {
                p->x = h->x;
                p->y = h->y;
            }
            if (eng::Instance* v = inst(vr_actor)) {
                v->x = h->x;
                v->y = h->y;
                v->sprite_index = h->sprite_index;
            }
        }
        if (auto* h = eng::find<obj_heroivrana>(0))
            eng::with<obj_actor>([&](obj_actor& a) {
                if (a.name == "ivrana") {
                    a.x = h->x;
                    a.y = h->y;
                    a.sprite_index = h->sprite_index;
                }
            });
        if (eng::Instance* u = inst(ul_actor))
            if (auto* e = eng::find<obj_ulwickb2_enemy>(0)) {
                // The shake offset is included so that he does not jump sideways when the actor
                // replaces the enemy.
                u->x = e->x + e->shakex;
                u->y = e->y;
                u->sprite_index = spr("spr_ulwick_hurt_kneel_battle");
            }
        snd_free(global.batmusic[0]);
        // The volume drops to 0 before the song resumes, so it fades in over 20 instead of
        // starting at full loudness.
        snd_volume(global.currentsong[1], 0, 0);
        snd_resume(global.currentsong[1]);
        snd_volume(global.currentsong[1], 1, 20);
    } else {
        scr_losechar();
        frozen_layout();
        // aftermath() and finish() both branch on this flag, so it has to be set before con
        // reaches 9.
        global.flag[velflags::rivalfrozen] = 1;
        global.flag[velflags::novictorytext] = 0;
        if (obj_mainchara* p = player()) {
            p->x = 310;
            p->y = 140;
            if (eng::Instance* v = inst(vr_actor)) {
                v->x = p->x;
                v->y = p->y;
            }
        }
        // Only Vrell's actor is kept, so the frozen ending in aftermath() may pan to it but must
        // not address Ivrana or Ulwick.
        eng::with<obj_actor>([this](obj_actor& a) {
            if (a.id != int(vr_actor)) a.instance_destroy();
        });
    }
    // This reverses the hiding done in battle(), and comes after the actors have taken their new
    // places.
    eng::with<obj_actor>([](obj_actor& a) { a.visible = true; });
    eng::with<obj_monsterparent>([](obj_monsterparent& e) { e.instance_destroy(); });
    eng::with<obj_bulletparent>([](obj_bulletparent& b) { b.instance_destroy(); });
    eng::with<obj_heroparent>([](obj_heroparent& h) { h.instance_destroy(); });
    eng::with<obj_battlecontroller>([](obj_battlecontroller& c) { c.instance_destroy(); });
}

void obj_ch2_city_ulwick::aftermath() {
    // The queue is still parked at the c_waitcustom from before the battle; without this, nothing
    // queued below would play.
    end_custom_wait();
    if (global.flag[velflags::rivalfrozen] == 1) {
        c_panobj(vr_actor, 20);
        c_wait(30);
        c_pannable(0);
        wait_then(49, 30);
        return;
    }
    box(30, {{"ulwick", "3", "* Curses...!"}});
    box(31, {{"ivrana", "M", "* Ulwick, are you okay?"}, {"ivrana", "4", "* Maybe we should have gone easier on him..."}});
    c_sel(kIv);
    c_facing("r");
    pose(ul, "spr_ulwick_talk_dw", 0.15);
    c_addxy(50, 0);
    box(32, {{"ulwick", "E", "* Easy? Ha! I was the one going easy!"}});
    c_imagespeed(0);
    c_sel(kIv);
    c_imagespeed(0);
    box(33, {{"ivrana", "6", "* You look exhausted, though."}});
    pose(ul, "spr_ulwick_mad_dw", 0.1);
    c_addxy(-54, 2);
    box(34, {{"ulwick", "7", "* I'm only tired of holding back my true power!"}});
    pose(ul, "spr_ulwick_walk_right_dw");
    // The three shifts cancel out (50 - 54 + 4 across, 2 - 2 down), so he walks off from where the
    // battle left him.
    c_addxy(4, -2);
    c_walk("r", 6, 6);
    c_wait(6);
    box(35, {{"ulwick", "1", "* Saving you now would be too simple, Ivrana."},
             {"ulwick", "2", "* Vrell! Go and train."},
             {"ulwick", "E", "* Maybe someday you'll be a worthy rival!"}});
    c_sel(ul);
    c_facing("u");
    box(36, {{"ulwick", "J", "* Ahh... how magnificent I am."}});
    c_sel(ul);
    c_walk("r", 12, 40);
    c_wait(41);
    c_mus2("volume", 0, 30);
    c_panobj(vr_actor, 30);
    c_wait(31);
    c_pannable(0);
    // This is the opposite of route_on below: either Ivrana comments on the fight here, or con
    // goes through 19 and 20 and second_thoughts() speaks instead.
    if (scr_sideb_get_phase() == 0 || global.flag[velflags::sidebfailed] == 1) {
        if (global.hp[4] < global.maxhp[4]) box(37, {{"ivrana", "M", "* He hit me in the face with a tornado..."}});
        else box(38, {{"ivrana", "4", "* I wish he'd just listen."}});
    }
    // The route still on without the freeze: Ivrana thinks it over first.
    const bool route_on = scr_sideb_get_phase() != 0 && global.flag[velflags::sidebfailed] == 0;
    wait_then(route_on ? 19 : 49, 30);
}

// After a battle that did not end in ice, Ivrana forgets the spell and wonders about herself.
void obj_ch2_city_ulwick::second_thoughts() {
    auto& slots = global.spell[4];
    // Only the spell is taken here; the route itself is ended by scr_sideb_fail() in finish().
    if (slots[3] == 10) slots[3] = 0;
    wait_then(49, 30);
    c_sel(kIv);
    c_facing("u");
    box(46, {{"ivrana", "M", "* Whatever that was... you snapped out of it, Vrell."},
             {"ivrana", "4", "* You were only trying to make him angry, weren't you?"},
             {"ivrana", "6", "* ...I know the feeling."},
             {"ivrana", "E", "* Ha... ha ha."},
             {"ivrana", "M", "* What was I even thinking?"}});
}

void obj_ch2_city_ulwick::finish() {
    con = 99;
    // The plot only moves forward: 60 becomes 79, while 85 stays. From 79 on, create() no longer
    // starts the meeting.
    global.plot = std::max(global.plot, 79.0);
    global.interact = interact::free;
    global.facing = 0;
    if (global.flag[velflags::rivalfrozen] == 1) {
        // Both spots match the ones create() uses, so the save point does not move between this
        // visit and the next.
        save_point(386, 97);
    } else {
        if (global.flag[velflags::sidebprogress] > 0) scr_sideb_fail();
        save_point(460, 100);
    }
    snd_free_all();
    // The save comes after the plot, flags and control are set, so it holds the finished state and
    // not the middle of the scene.
    scr_tempsave();
    instance_destroy();
}
