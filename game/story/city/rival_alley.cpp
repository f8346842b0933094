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

std::string key(int n) { return "obj_ch2_city_ulwick_slash_Step_0_gml_" + std::to_string(n) + "_0"; }


obj_npc_sign* ice_statue() {
    auto* s = eng::instance_create<obj_npc_sign>(607, 97);
    s->sprite_index = spr("spr_ulwick_ice");
    scr_depth(*s);
    return s;
}

}  // namespace

void obj_ch2_city_ulwick::create() {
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
    if (!in_chapter() || global.plot >= 79) {
        if (global.flag[velflags::rivalfrozen] == 1) ice_statue();
        instance_destroy();
        return;
    }
    shortened = scr_sideb_get_phase() == 0 && global.tempflag[kRetryCityRival] == 1 ? 1 : 0;
    con = -1;
}

// The alley after the freezing: the props pushed aside, one knocked over, cones about.
void obj_ch2_city_ulwick::frozen_layout() {
    if (eng::Instance* w = inst(north_collider)) w->instance_destroy();
    if (eng::Instance* b = inst(dogcone2)) {
        b->x = b->x - 30;
        b->y = b->y + 35;
    }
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
    if (con == -1 && p && p->x >= 310) {
        global.interact = interact::scene;
        global.facing = 1;
        con = 0.5;
    } else if (con == 0.5) {
        con = 0.7;
        meet();
    }
    if ((con == 12 || con == 14) && no_box()) answer();
    if (con == 3 && no_box() && customcon == 1) battle();
    if (con == 5)
        if (auto* c = eng::find<obj_battlecontroller>(0); c && c->intro == 2) {
            mus_volume(global.batmusic[1], 0, 25);
            wait_then(6, 30);
        }
    if (con == 7) clean_up();
    if (con == 9 && !eng::exists<obj_battlecontroller>()) aftermath();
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
    ul = actor_count + 1;
    ul_actor = u.id;
    const bool alt = scr_sideb_get_phase() != 0;
    if (alt) {
        // The cold opening: Ivrana learns the freezing spell before they meet.
        scr_spellget(4, 10);
        global.flag[velflags::ivrana_freezespell] = global.charweapon[4] == 13 ? 0 : 1;
    }
    if (shortened == 0 && !alt) queue_line("ivrana", "* Uh-/%", key(1));
    c_pannable(1);
    c_panspeed(6, 0, 25);
    c_sel(ul);
    c_facing("l");
    c_wait(15);
    c_emote("!", 30);
    if (shortened == 1) {
        c_wait(30);
    } else if (alt) {
        queue_line("ulwick", "* Ivrana! Let's go back to the Queen together!/%", key(20));
        queue_line("ivrana", "* Looks like another enemy. Should I freeze it?/%", key(21));
        queue_line("ulwick", "* Don't you... recognise me?/%", key(22));
        queue_line("ivrana", "* ...! Ulwick!? We're only getting stronger./%", key(23));
        // The answer decides the rest: the dialogue sets `con` to 12 or 14.
        c_msc(1175);
        c_talk_wait();
        con = 99;
        return;
    } else {
        queue_line("ulwick", "* Ivrana!? What are you doing with Vrell!?/%", key(2));
        queue_line("ivrana", "* W-we made a truce!/%", key(3));
        queue_line("ulwick", "* A truce? Impossible!/%", key(4));
        queue_line("ulwick", "* I know what you really mean. You're being forced!/%", key(5));
        queue_line("ivrana", "* That's not-/%", key(6));
        queue_line("ulwick", "* Vrell! Our truce ends here! Ivrana, this is to help you!/%", key(7));
        queue_line("ivrana", "* Ulwick, listen to me!/%", key(8));
    }
    c_waitcustom();
    wait_then(2, 30);
}

// The alternate route's answer: going on keeps the freezing spell; protecting Ivrana from him
// ends the route here and she forgets it.
void obj_ch2_city_ulwick::answer() {
    if (con == 12) {
        queue_line("ulwick", "* Proceed where? What are you two talking about?/%", key(25));
        queue_line("ulwick", "* If Vrell is hurting my friend, I'll stop them by force!/%", key(24));
        queue_line("ivrana", "* Ulwick, stop! Run!/%", key(26));
    } else {
        auto& slots = global.spell[4];
        if (slots[3] == 10) slots[3] = 0;
        if (global.flag[velflags::sidebprogress] > 0) scr_sideb_fail();
        queue_line("ulwick", "* Protecting her? From ME?/%", key(27));
        queue_line("ivrana", "* ...Vrell is my friend./%", key(28));
        queue_line("ulwick", "* Only I will protect her! I'll prove it!/%", key(29));
    }
    c_waitcustom();
    wait_then(2, 30);
}

void obj_ch2_city_ulwick::battle() {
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
    const bool frozen = eng::exists<obj_npc_sign>();
    if (!frozen) {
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
                u->x = e->x + e->shakex;
                u->y = e->y;
                u->sprite_index = spr("spr_ulwick_hurt_kneel_battle");
            }
        snd_free(global.batmusic[0]);
    } else {
        scr_losechar();
        frozen_layout();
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
        eng::with<obj_actor>([this](obj_actor& a) {
            if (a.id != int(vr_actor)) a.instance_destroy();
        });
    }
    eng::with<obj_actor>([](obj_actor& a) { a.visible = true; });
    eng::with<obj_monsterparent>([](obj_monsterparent& e) { e.instance_destroy(); });
    eng::with<obj_bulletparent>([](obj_bulletparent& b) { b.instance_destroy(); });
    eng::with<obj_heroparent>([](obj_heroparent& h) { h.instance_destroy(); });
    eng::with<obj_battlecontroller>([](obj_battlecontroller& c) { c.instance_destroy(); });
}

void obj_ch2_city_ulwick::aftermath() {
    end_custom_wait();
    if (global.flag[velflags::rivalfrozen] == 1) {
        c_panobj(vr_actor, 20);
        c_wait(30);
        c_pannable(0);
        wait_then(49, 30);
        return;
    }
    queue_line("ulwick", "* Curses...!/%", key(30));
    queue_line("ivrana", "* Are you okay? Maybe we should have gone easier on him./%", key(31));
    queue_line("ulwick", "* Easy? I was the one going easy!/%", key(32));
    queue_line("ulwick", "* Train, Vrell. Maybe someday you'll be a worthy rival!/%", key(33));
    c_sel(ul);
    c_walk("r", 12, 40);
    c_wait(41);
    c_panobj(vr_actor, 30);
    c_wait(31);
    c_pannable(0);
    if (scr_sideb_get_phase() == 0 || global.flag[velflags::sidebfailed] == 1) {
        if (global.hp[4] < global.maxhp[4]) queue_line("ivrana", "* He hit me in the face with a tornado.../%", key(34));
        else queue_line("ivrana", "* I wish he'd just listen./%", key(35));
    }
    wait_then(49, 30);
}

void obj_ch2_city_ulwick::finish() {
    con = 99;
    global.plot = std::max(global.plot, 79.0);
    global.interact = interact::free;
    global.facing = 0;
    if (global.flag[velflags::rivalfrozen] == 1) {
        save_point(386, 97);
    } else {
        if (global.flag[velflags::sidebprogress] > 0) scr_sideb_fail();
        save_point(460, 100);
    }
    snd_free_all();
    scr_tempsave();
    instance_destroy();
}
