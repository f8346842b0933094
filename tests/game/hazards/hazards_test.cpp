// The encounter road and the field hazards, each in a small room built in code.
#include <cmath>
#include <set>
#include <string>

#include "engine/assets/sprite.h"
#include "engine/assets/sprite_index.h"
#include "engine/base/mathx.h"
#include "engine/core/collision.h"
#include "engine/base/random.h"
#include "engine/assets/image.h"
#include "game/cutscene/scene_fx.h"
#include "game/core/find.h"
#include "game/core/flags.h"
#include "game/core/interact_states.h"
#include "game/hazards/bullet_zone.h"
#include "game/hazards/chase_enemy.h"
#include "game/hazards/cyber_controllers.h"
#include "game/hazards/field_bullets.h"
#include "game/hazards/plugs.h"
#include "game/hazards/queen_screens.h"
#include "game/hazards/saucer.h"
#include "game/hazards/sword.h"
#include "game/hazards/virus.h"
#include "game/menus/obj_darkcontroller.h"
#include "game/overworld/caterpillar.h"
#include "../overworld/ow_fixture.h"

using namespace ow_test;

namespace {

// Runs enemies, bullets, plugs, screens and room controllers in small rooms built in code, and
// checks their states, positions and flags after exact numbers of frames. The usual order is in()
// to enter a room, then the player, then the hazard, because enemies choose their behaviour on
// creation from the room's name, their position and the global flags. Road adds the ways an enemy
// meets the player, and Zones adds a two-hero party inside a bullet area. Loops over several cases
// reset the world and clear the room list between them, while the globals stay as the last case
// left them.
class Hazards : public Field {
protected:
    void SetUp() override {
        Field::SetUp();
        global.darkzone = 1;
        // A fixed seed makes hazards that draw from the shared rolls behave the same in each run.
        eng::random_set_seed(7);
    }
    // Enters a room of that name (with the rest of the game's rooms absent).
    void in(const std::string& name, int w = 2400, int h = 1400) { enter(room(name, w, h)); }
    obj_chaseenemy* chaser(double x, double y) { return eng::instance_create<obj_chaseenemy>(x, y); }
    bool exists(const char* type) { return ow::type_has_instances(type); }
};

// ---- The chase table ----

TEST_F(Hazards, TheChaseTableGivesEachRoomItsEnemy) {
    struct Row {
        const char* room;
        double x, y;
        double encounter, flag, pace, chase, radius;
        const char* tag;  // "" none
    };
    // Position counts as well as the room. In room_dw_city_big_1, x 700 gives chase type -1 and
    // radius 1, x 500 at the same height gives 5 and 150, and moving up to y 200 changes the
    // encounter from 50 to 4.
    const Row rows[] = {
        {"room_kvl2_test", 300, 300, 50, 0, 1, 0, 60, ""},
        {"room_dw_cyber_zinkat_battle", 300, 300, 52, enc_zinkat_battle, 9, 3, 160, ""},
        {"room_dw_city_roadblock", 300, 300, 51, 0, 1, 3, 150, ""},
        {"room_dw_city_big_1", 700, 400, 50, enc_citybig1, 11, -1, 1, "rightUfz"},
        {"room_dw_city_big_1", 500, 400, 50, enc_citybig1, 11, 5, 150, "leftUfz"},
        {"room_dw_city_big_1", 500, 200, 4, enc_firstvirus, 1, 0, 200, "tutPoba"},
        {"room_dw_city_big_3", 500, 200, 53, 534, 24, -1, 1, ""},  // both rules 15 and 17
        {"room_dw_city_big_3", 500, 400, 55, 535, 17, 3, 180, "poba"},
        {"room_dw_city_traffic_1", 1310, 300, 98, enc_traffic1_b, 21, 3, 160, "zinkat"},
        {"room_dw_city_traffic_1", 1200, 300, 97, enc_traffic1_a, 20, 3, 200, "ufz"},
        {"room_dw_city_jubbert_house", 700, 300, 95, enc_salesmanhouse_a, 23, -1, 1, ""},
        {"room_dw_city_cheesemaze", 1300, 300, 79, 555, 19, 8, 200, ""},
        {"room_dw_mansion_east_2f_c", 300, 300, 56, enc_east2fc, 1, 5, 150, ""},
        {"room_somewhere_else", 300, 300, 4, 0, 1, 0, 200, ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.room) + " at " + std::to_string(int(r.x)) + "," + std::to_string(int(r.y)));
        // Some room names come up more than once, so the old instances and the old room entry are
        // cleared before the next row builds its own.
        eng::world().reset();
        eng::world().rooms().clear();
        in(r.room);
        auto* e = chaser(r.x, r.y);
        // An enemy can remove itself while it is being created, and then the field checks below
        // would say nothing useful.
        ASSERT_TRUE(e->is_alive());
        EXPECT_EQ(e->myencounter, r.encounter);
        EXPECT_EQ(e->encounterflag, r.flag);
        EXPECT_EQ(e->pacetype, r.pace);
        EXPECT_EQ(e->chasetype, r.chase);
        EXPECT_EQ(e->radius, r.radius);
        // An empty tag skips the check, so such a row makes no claim about extflag. The type is
        // asserted first because extflag can also hold a number.
        if (*r.tag) {
            ASSERT_TRUE(e->extflag.is_string());
            EXPECT_EQ(e->extflag.str(), r.tag);
        }
    }
}

TEST_F(Hazards, TheChaseTableRemovesWhoIsNotThere) {
    in("room_dw_city_big_2");
    // The enemy decides on creation whether it stays, so is_alive() is asked at once, with no
    // frame between.
    EXPECT_FALSE(chaser(300, 200)->is_alive());  // no Ivrana in the party
    global.char_[1] = 4;
    EXPECT_TRUE(chaser(300, 200)->is_alive());
    eng::world().reset();
    eng::world().rooms().clear();
    in("room_dw_mansion_east_2f_d");
    global.flag[enc_zinkat_manager] = 2;
    EXPECT_FALSE(chaser(300, 200)->is_alive());
}

TEST_F(Hazards, DiningButlersSweepTheirOwnWayInEachGameAndLeaveTheSharedRollsAlone) {
    in("room_dw_mansion_dining3");
    std::set<std::pair<double, double>> sweeps;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        eng::random_set_seed(seed);
        const uint64_t before = eng::random_get_state();
        auto* e = chaser(640, 760);
        // What the battles after draw is not moved by a butler being met.
        EXPECT_EQ(eng::random_get_state(), before);
        EXPECT_GE(e->pacespeed, 3);
        EXPECT_LE(e->pacespeed, 6);
        EXPECT_EQ(e->pacespeed, std::floor(e->pacespeed));
        EXPECT_GE(e->moveradius, 80);
        EXPECT_LE(e->moveradius, 160);
        // The chase type is not a whole number here, so it has to be stored and compared as a
        // double.
        EXPECT_EQ(e->chasetype, 5.5);
        sweeps.insert({e->pacespeed, e->moveradius});
        e->instance_destroy();
    }
    // Each game's seed gives its butlers a sweep of their own.
    EXPECT_GT(sweeps.size(), 3u);
}

// ---- Outcomes remembered across visits ----

TEST_F(Hazards, AnEnemyIsGoneFrozenOrBackByItsOutcomeFlag) {
    struct Case {
        double outcome;
        bool stands, statue;
    };
    // Outcomes 0, 2 and 3 leave the enemy standing, 1 removes it, and 6 puts a statue in its
    // place.
    const Case cases[] = {{0, true, false}, {1, false, false}, {2, true, false}, {3, true, false}, {6, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("outcome " + std::to_string(int(c.outcome)));
        eng::world().reset();
        eng::world().rooms().clear();
        // The outcome is written before the room and the enemy exist, as it would be on a return
        // visit.
        global.flag[enc_traffic1_a] = c.outcome;
        in("room_dw_city_traffic_1");
        player(100, 100);
        chaser(1200, 300);
        frame();
        EXPECT_EQ(exists("obj_chaseenemy"), c.stands);
        EXPECT_EQ(exists("obj_frozennpc"), c.statue);
        if (c.statue) {
            eng::Instance* s = find_named("obj_frozennpc");
            ASSERT_NE(s, nullptr);
            // The statue has a spot of its own: the enemy was created at (1200, 300), yet the
            // statue stands at (852, 118).
            EXPECT_EQ(s->x, 852);  // the traffic room's left statue
            EXPECT_EQ(s->y, 118);
            EXPECT_EQ(s->sprite_index, eng::sprite_find("spr_ufozzle_hurt"));
        }
    }
}

// ---- Contact and the touch intro ----

class Road : public Hazards {
protected:
    obj_mainchara* p = nullptr;
    obj_chaseenemy* e = nullptr;
    // Starts the enemy 400 px from the player, runs a frame, then brings about the meeting. A
    // strike is sent as an event and takes effect inside this call, while a plain touch merely
    // moves the enemy onto the player and is noticed on the caller's next frame.
    void meet(bool struck) {
        in("room_kvl2_test", 1280, 960);
        p = player(200, 400);
        e = chaser(600, 400);
        // The chase table gives this room flag 0, so 900 is set by hand to show whether the number
        // is carried into the encounter's globals.
        e->encounterflag = 900;
        e->radius = 0;  // no spotting: it only paces
        frame();
        if (struck) {
            e->user_event(uev::owenemy::struck);
        } else {
            e->x = p->x;
            e->y = p->y;
        }
    }
    // Frames until the battle's transition exists (-1: never within 60).
    int frames_to_transition() {
        // The count starts with the first frame run here, so frames the caller ran before it, such
        // as the one that notices a touch, are left out.
        for (int k = 1; k <= 60; ++k) {
            frame();
            if (exists("obj_encounterbasic")) return k;
        }
        return -1;
    }
};

TEST_F(Road, APlainTouchTakesControlAndReachesTheBattleAtFrame21) {
    meet(false);
    frame();  // the touch: the enemy becomes the intro
    EXPECT_FALSE(exists("obj_chaseenemy"));
    EXPECT_TRUE(eng::exists<obj_testoverworldenemy>());
    EXPECT_EQ(global.interact, interact::scene);
    EXPECT_EQ(global.encounterno, 50);
    EXPECT_EQ(global.flag[encounterflagno], 900);
    EXPECT_EQ(global.flag[encounterx], 200);
    EXPECT_EQ(global.ambush, 0);
    EXPECT_EQ(frames_to_transition(), 21);
    EXPECT_TRUE(exists("obj_battleback"));
    int horns = 0;
    for (const auto& s : ow::sound_log()) horns += s == "snd_tensionhorn";
    EXPECT_EQ(horns, 2);
}

TEST_F(Road, ASwordStrikeAmbushesAtFrame11AndLeavesTheOutcomeFlagAlone) {
    // The marker 123 would turn into the enemy's 900 if a strike recorded its flag the way a plain
    // touch does.
    global.flag[encounterflagno] = 123;
    meet(true);
    EXPECT_EQ(global.ambush, 2);
    EXPECT_TRUE(exists("obj_animation"));  // the explosion at the enemy
    EXPECT_EQ(frames_to_transition(), 11);
    EXPECT_EQ(global.flag[encounterflagno], 123);
    EXPECT_TRUE(played("snd_swordstrike"));
}

TEST_F(Road, ContactRunsOncePerEnemy) {
    meet(true);
    // meet() has already struck this enemy once. Neither the second strike nor the contact sent in
    // the same frame may start another intro.
    e->user_event(uev::owenemy::struck);  // a second strike in the same frame
    e->user_event(uev::owenemy::contact);
    EXPECT_EQ(eng::count<obj_testoverworldenemy>(), 1);
    EXPECT_FALSE(eng::exists<obj_chaseenemy>());
}

// ---- Chasing ----

TEST_F(Hazards, AChaserSpotsPausesThenClosesIn) {
    in("room_kvl2_test", 1280, 960);
    obj_mainchara* p = player(300, 400);
    auto* e = chaser(420, 400);  // within radius 60 of the heart? no: 60 is short
    // The player is 120 px away, beyond the table's radius of 60 but well within 200.
    e->radius = 200;
    frame();
    EXPECT_EQ(e->alertcon, 1);
    EXPECT_TRUE(eng::exists<obj_excblcon>());
    frame(20);
    EXPECT_EQ(e->alertcon, 2);
    // Both stand at y 400, so the distance along x is enough to show the chaser closing in.
    const double before = std::fabs(e->x - p->x);
    frame(3);
    EXPECT_LT(std::fabs(e->x - p->x), before);
}

TEST_F(Hazards, EveryChaserStandsWhileSomethingHoldsControl) {
    in("room_kvl2_test", 1280, 960);
    player(300, 400);
    auto* e = chaser(700, 400);
    e->radius = 0;
    frame(12);
    EXPECT_NE(e->hspeed(), 0);
    global.interact = interact::scene;
    // One frame passes before the position is noted, so the enemy has had a step in which to stop.
    frame();
    const double x = e->x;
    frame(10);
    EXPECT_EQ(e->x, x);
    global.interact = interact::free;
    frame(2);
    EXPECT_NE(e->x, x);
}

// ---- Sword zones ----

TEST_F(Hazards, ASlashDestroysTheTargetItStrikes) {
    in("room_kvl2_test", 1280, 960);
    // Ids are kept in place of pointers, because get() answers null for an instance that is gone.
    const int target = eng::instance_create<obj_swordobj_example>(200, 200)->id;
    const int hb = eng::instance_create<obj_swordhitbox>(195, 195)->id;
    frame();
    EXPECT_EQ(eng::get<obj_swordobj_example>(target), nullptr);
    EXPECT_TRUE(played("snd_badexplosion"));
    // The hitbox outlives its strike and has to be gone within three more frames.
    frame(3);
    EXPECT_EQ(eng::get<obj_swordhitbox>(hb), nullptr);
}

// ---- Bullet zones and the field heart ----

class Zones : public Hazards {
protected:
    obj_mainchara* p = nullptr;
    obj_overworld_bulletarea* zone = nullptr;
    void make() {
        in("room_kvl2_test", 1280, 960);
        // Hit points are indexed by the hero's number, not by the place in the party: places 0 and
        // 1 hold heroes 1 and 2, so hp[1] and hp[2] are set.
        global.char_ = {1, 2, 0};
        global.hp[1] = global.maxhp[1] = 90;
        global.hp[2] = global.maxhp[2] = 110;
        global.inv = 0;
        eng::instance_create<obj_darkcontroller>(0, 0);
        p = player(300, 300);
        zone = eng::instance_create<obj_overworld_bulletarea>(200, 200);
        // At scale 10 the zone reaches from 200 to 400 both ways, which puts the player at (300,
        // 300) inside it.
        zone->image_xscale = zone->image_yscale = 10;  // 200 x 200
    }
};

TEST_F(Zones, StandingInAZoneExposesTheHeartAndEdgesCount) {
    make();
    frame();
    EXPECT_EQ(p->battlemode, 0);  // a new zone acts from its second step
    frame();
    EXPECT_EQ(p->battlemode, 1);
    // Touching the zone's right edge from outside still counts.
    p->x = 400 + (p->x - p->bbox_left());
    // The player's box now starts at x 400, exactly on the zone's right edge, and battle mode has
    // to hold there.
    frame(2);
    EXPECT_EQ(p->battlemode, 1);
    p->x = 800;
    frame(2);
    EXPECT_EQ(p->battlemode, 0);
}

TEST_F(Zones, AWholePartyHitNeverDropsAHeroBelowOneAndShowsThePanel) {
    make();
    global.hp[1] = 20;
    // A new zone does nothing on its first step, so a few frames pass to have battle mode on
    // before the bullet comes.
    frame(3);
    auto* b = eng::instance_create<obj_overworldbulletparent>(p->x + 12, p->y + 40);
    b->sprite_index = eng::sprite_find("spr_solidblock");
    b->active = 1;
    b->damage = 50;
    // Target 3 strikes the whole party. Hero 1 has 20 and would fall to -30 but is held at 1,
    // while hero 2 goes from 110 to 60.
    b->target = 3;
    frame();
    EXPECT_EQ(b->hit, 1);
    EXPECT_EQ(global.hp[1], 1);
    EXPECT_EQ(global.hp[2], 60);
    auto* dc = eng::find<obj_darkcontroller>();
    EXPECT_EQ(dc->charcon, 1);
    EXPECT_EQ(global.interact, interact::scene);
    frame(8);
    EXPECT_EQ(global.interact, interact::free);  // control back after 7 frames
    // The bullet is removed and the player moved out of the zone, so no further hit can start the
    // panel's countdown again.
    b->instance_destroy();
    p->x = 900;
    // The two checks bracket the limit: after 59 frames the panel is still out, and three frames
    // later it is hidden.
    frame(59);
    EXPECT_EQ(dc->charcon, 1);
    frame(3);
    EXPECT_EQ(dc->charcon, 0);  // hidden after 60 frames out of battle mode
}

TEST_F(Zones, AnInactiveBulletDoesNothing) {
    make();
    frame(3);
    auto* b = eng::instance_create<obj_overworldbulletparent>(p->x + 12, p->y + 40);
    b->sprite_index = eng::sprite_find("spr_solidblock");
    // Place, damage and target match the party hit above, so the unhurt hero comes down to active
    // being 0.
    b->active = 0;
    b->damage = 50;
    b->target = 3;
    frame();
    EXPECT_EQ(global.hp[1], 90);
    EXPECT_EQ(b->hit, 0);
}

TEST_F(Zones, BulletsLeaveAtTheirToleranceBeyondTheView) {
    make();
    auto* keep = eng::instance_create<obj_overworldbulletparent>(0, 100);
    auto* gone = eng::instance_create<obj_overworldbulletparent>(0, 100);
    for (auto* b : {keep, gone}) b->sprite_index = eng::sprite_find("spr_solidblock");
    const double w = keep->sprite_width();
    // The limit itself is still allowed. For a sprite 20 px wide, x -52 puts the right edge at -32
    // and the bullet stays, while x -53 puts it at -33 and the bullet goes.
    keep->x = -32 - w;  // right edge 32 px left of the view
    gone->x = -33 - w;
    const int keep_id = keep->id, gone_id = gone->id;
    frame();
    EXPECT_NE(eng::get<eng::Instance>(keep_id), nullptr);
    EXPECT_EQ(eng::get<eng::Instance>(gone_id), nullptr);
}

// ---- Field bullets ----

TEST_F(Hazards, ASpadeIsHarmlessForTenStepsAndActiveOnItsEleventh) {
    in("room_kvl2_test", 1280, 960);
    auto* s = eng::instance_create<obj_overworld_spade>(300, 300);
    for (int k = 1; k <= 10; ++k) {
        frame();
        EXPECT_EQ(s->active, 0) << "step " << k;
    }
    frame();
    EXPECT_EQ(s->active, 1);
    // The spade is fully opaque on the same step that it can first hurt.
    EXPECT_EQ(s->image_alpha, 1);
}

TEST_F(Hazards, ATextBombHurtsOnlyOnItsMiddleFramesAndIsGoneAtFrameFour) {
    in("room_kvl2_test", 1280, 960);
    const int id = eng::instance_create<obj_textbomb_explosion>(300, 300)->id;
    std::vector<double> active;
    // The limit of 20 ends the loop even if the explosion never goes away.
    while (eng::get<obj_textbomb_explosion>(id) && active.size() < 20) {
        frame();
        if (auto* t = eng::get<obj_textbomb_explosion>(id)) active.push_back(t->active);
    }
    // Eight steps are recorded, the third to the fifth of them harmful, and the ninth frame finds
    // the explosion gone.
    EXPECT_EQ(active, (std::vector<double>{0, 0, 1, 1, 1, 0, 0, 0}));
}

TEST_F(Hazards, AWallPlugLungesTwoHundredAndEightPixelsAndComesBack) {
    in("room_kvl2_test", 1280, 960);
    player(500, 300 - 20);
    auto* w = eng::instance_create<obj_wallplug>(400, 300);
    frame();
    EXPECT_EQ(w->con, 1);
    frame(13);
    EXPECT_NEAR(w->x - 400, 208, 1e-9);
    obj_mainchara* pl = eng::find<obj_mainchara>();
    pl->x = 1200;  // out of reach: no second lunge
    frame(40);
    // Once the lunge is over, the plug must be back at exactly its starting x with its resting
    // sprite.
    EXPECT_EQ(w->con, 0);
    EXPECT_EQ(w->x, 400);
    EXPECT_EQ(w->sprite_index, eng::sprite_find("spr_ch2_gimmick_wallplug"));
}

TEST_F(Hazards, TheSaucerShotLeadsAWalkingPlayer) {
    in("room_kvl2_test", 1280, 960);
    obj_mainchara* pl = player(300, 300);
    auto* still = eng::instance_create<obj_saucer_ufo_bullet>(300, 100);
    EXPECT_NEAR(still->direction(), eng::point_direction(300, 100, pl->x + 20, pl->y + 48), 1e-9);
    // The shot takes its aim when it is created, so the walking state has to be set first. At
    // speed 4 the aim moves 80 px ahead, from x 320 to x 400, with y still 348.
    pl->press_r = 1;
    pl->wspeed = 4;
    auto* led = eng::instance_create<obj_saucer_ufo_bullet>(300, 100);
    EXPECT_EQ(led->teller, 4);
    EXPECT_NEAR(led->direction(), eng::point_direction(300, 100, pl->x + 20 + 80, pl->y + 48), 1e-9);
}

// ---- Queen screens ----

TEST_F(Hazards, APlacedScreenWaitsForThePlayerWhileAMadeOneOpensAtOnce) {
    const int r = room_with("room_dw_cyber_intro_x", {{"obj_queenscreen", 600, 200, 3}}, 1280, 960);
    enter(r);
    obj_mainchara* pl = player(100, 600);
    // The lookup comes before the second screen is made, so it can return only the placed one.
    auto* placed = eng::find<obj_queenscreen>();
    auto* made = eng::instance_create<obj_queenscreen>(1000, 200);
    frame(10);
    EXPECT_EQ(placed->activecon, 0);
    EXPECT_FALSE(placed->visible);
    EXPECT_EQ(made->image_xscale, 2);
    EXPECT_EQ(made->con, 2);
    pl->x = 560;
    pl->y = 260;
    frame(10);
    EXPECT_EQ(placed->activecon, 1);
    EXPECT_EQ(placed->image_yscale, 2);
}

TEST_F(Hazards, OnlyTheMatchingTriggerReleasesAZinkat) {
    const int r = room_with("room_dw_cyber_maze_zinkat",
                            {{"obj_queenscreen", 440, 340, 9}, {"obj_queenscreen", 680, 540, 9}}, 1280, 960);
    enter(r);
    // The index follows the order of the room's list, so a is the screen at (440, 340) and b the
    // one at (680, 540).
    obj_queenscreen* a = eng::find<obj_queenscreen>(0);
    obj_queenscreen* b = eng::find<obj_queenscreen>(1);
    a->extspawnflag = 1;
    b->extspawnflag = 2;
    a->zinkatcon = b->zinkatcon = 1;  // armed
    a->activecon = b->activecon = 1;
    a->con = b->con = 99;
    obj_mainchara* pl = player(900, 800);
    auto* zone = eng::instance_create<obj_triggervolume>(880, 780);
    zone->sprite_index = eng::sprite_find("spr_solidblock");
    zone->image_xscale = zone->image_yscale = 4;
    // Zone 21 releases the screen whose extspawnflag is 2 and leaves the one with 1 armed.
    zone->extflag = 21.0;
    frame();
    EXPECT_EQ(a->zinkatcon, 1);
    EXPECT_EQ(b->zinkatcon, 2);
    EXPECT_EQ(b->image_index, 11);
    // The release runs on by itself: after these frames the screen has reached state 4 and an
    // enemy stands in the room.
    frame(26);
    EXPECT_EQ(b->zinkatcon, 4);
    auto* z = eng::find<obj_chaseenemy>();
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(z->pacetype, 21);  // zone 21 lands it facing left, sweeping leftwards first
    (void)pl;
}

TEST_F(Hazards, ACheckMarkSetsItsRoomsFlagOnItsFirstFrame) {
    const int r = room_with("room_dw_cyber_maze_zinkat", {{"obj_queenscreen", 300, 300, 10}}, 1280, 960);
    enter(r);
    player(1200, 900);  // far away
    // The number is set after the room is entered but before its first frame, which is when the
    // screen acts on it.
    eng::find<obj_queenscreen>()->extflag = 4.0;
    frame();
    EXPECT_EQ(global.flag[checkmark_zinkat], 1);
}

// ---- Cyber controllers ----

TEST_F(Hazards, TheVirusMazeIsClearedOnTheStepAfterItsLastEnemyIsTouched) {
    in("room_dw_cyber_maze_pobaden", 640, 480);
    obj_mainchara* pl = player(100, 100);
    eng::instance_create<obj_controller_dw_cyber_maze_pobaden>(0, 0);
    auto* e = chaser(400, 300);
    e->radius = 0;
    // With the enemy still there, the controller must leave the flag at 0.
    frame(2);
    EXPECT_EQ(global.flag[virusmazedone], 0);
    // The enemy is moved through xx and yy because it hovers about that point; a change to x alone
    // would not last.
    e->xx = pl->x + 10;  // it hovers about its creation point
    e->yy = pl->y;
    // Two frames are needed, one for the touch that removes the enemy and one for the controller
    // to find none left.
    frame(2);
    EXPECT_EQ(global.flag[virusmazedone], 1);
    // The next visit's enemy takes the room's second form.
    eng::world().reset();
    eng::world().rooms().clear();
    in("room_dw_cyber_maze_pobaden", 640, 480);
    // The flag outlasts the world reset, and the enemy reads it on creation, so pace type 14 shows
    // without a frame being run.
    EXPECT_EQ(chaser(500, 390)->pacetype, 14);
}

TEST_F(Hazards, ASpearFadesOutsideEveryZone) {
    in("room_kvl2_test", 1280, 960);
    player(300, 300);
    const int id = eng::instance_create<obj_pobaspear>(200, 200)->id;
    // The count includes the frame on which the spear disappears, and no bullet zone is made in
    // this room to keep it alive.
    int frames = 0;
    while (eng::get<obj_pobaspear>(id) && frames < 100) frame(), ++frames;
    EXPECT_EQ(frames, 44);
}

}  // namespace
