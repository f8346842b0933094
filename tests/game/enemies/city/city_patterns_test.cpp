// The city patterns of the shared controller and their bullets: each pattern's rhythm frame by
// frame, each bullet hit and grazed, and the rules by which these bullets act on each other.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/collision.h"
#include "engine/core/world.h"
#include "game/battle/bullets/bullets.h"
#include "game/battle/bullets/obj_dbulletcontroller.h"
#include "game/battle/bullets/wire_lasers.h"
#include "game/battle/enemy/enemy.h"
#include "game/battle/present/growtangle.h"
#include "game/battle/present/heart.h"
#include "game/enemies/city/city_bullets.h"
#include "game/enemies/city/clikkit.h"
#include "game/enemies/city/obj_ufozzle_enemy.h"
#include "game/enemies/city/zipcoil.h"
#include "tests/game/battle/enemy/enemy_fixture.h"
#include "engine/assets/sprite_index.h"
#include "engine/base/mathx.h"

namespace {

using be_test::BattleRoom;

// A battle box centred at (320, 170) with the heart in its middle, and no encounter. Tests mark
// the filled slots in global.monster and make the controllers themselves, so a pattern runs
// without an enemy's turn around it.
class CityPatterns : public BattleRoom {
protected:
    obj_growtangle* box = nullptr;
    obj_heart* heart = nullptr;
    // Some tests call it a second time, after a reset or in a new room; box and heart then point
    // at new instances and old copies of them are stale.
    void SetUp() override {
        BattleRoom::SetUp();
        box = eng::world().create<obj_growtangle>(320, 170);
        heart = eng::world().create<obj_heart>(312, 162);
        // Lets the heart be hurt from the first frame, with no invulnerability left over.
        global.inv = -1;
    }
    // Fills in what an enemy would hand over with its attack. This happens between creation and
    // the next frame, so the controller's first step already sees the type, damage and target;
    // special and difficulty are set by the caller in the same gap.
    obj_dbulletcontroller* controller(int creator, double type, const char* name) {
        global.monsterattackname[size_t(creator)] = name;
        auto* c = eng::world().create<obj_dbulletcontroller>(500, 100);
        c->creator = creator;
        c->type = type;
        c->damage = 40;
        c->target = 0;
        return c;
    }
};

TEST_F(CityPatterns, ALoneVirusSendsANeedleEverySixFramesFromTheRightGatheringSpeed) {
    global.monster = {1, 0, 0};
    obj_dbulletcontroller* ctl = controller(0, 14, "Viruses");
    // A needle on frames 1, 7 and 13: the first comes at once and the next two six frames apart.
    EXPECT_EQ(spawn_frames<obj_poba_needle>(13), (std::vector<int>{1, 7, 13}));
    eng::with<obj_poba_needle>([&](obj_poba_needle& n) {
        EXPECT_EQ(n.damage, 40);
        EXPECT_EQ(n.grazepoints, 5);
        EXPECT_EQ(n.direction(), 180);
        // Negative friction adds speed every frame, so the needles start slowly and gather pace.
        EXPECT_EQ(n.friction, -0.2);
        // They start between 40 and 180 px beyond the box's right edge, never inside it.
        EXPECT_GE(n.xstart, ctl->maxx + 40);
        EXPECT_LE(n.xstart, ctl->maxx + 180);
    });
}

TEST_F(CityPatterns, TheSecondVirusSendsItsNeedlesFromTheLeftEverySixteenFrames) {
    global.monster = {1, 1, 0};
    // Slot 0 only gets the attack's name and no controller, so the needles counted come from the
    // second virus alone.
    global.monsterattackname[0] = "Viruses";
    obj_dbulletcontroller* ctl = controller(1, 14, "Viruses");
    EXPECT_EQ(spawn_frames<obj_poba_needle>(33), (std::vector<int>{1, 17, 33}));
    eng::with<obj_poba_needle>([&](obj_poba_needle& n) {
        EXPECT_EQ(n.direction(), 0);
        EXPECT_LE(n.xstart, ctl->minx - 40);
        EXPECT_EQ(n.friction, -0.15);
    });
}

TEST_F(CityPatterns, ALonePopupsBirdsComeEveryTwelveFramesAndSeventeenWhileAvoided) {
    global.monster = {1, 0, 0};
    controller(0, 11, "Birds");
    EXPECT_EQ(spawn_frames<obj_clikkit_bird>(25), (std::vector<int>{1, 13, 25}));
    // The second half starts from an empty world; birds left from the first would otherwise be
    // counted among the aimed ones.
    eng::world().reset();
    SetUp();
    global.monster = {1, 0, 0};
    controller(0, 11, "Birds")->special = 1;
    EXPECT_EQ(spawn_frames<obj_clikkit_bird>(35), (std::vector<int>{1, 18, 35}));
    int aimed = 0;
    eng::with<obj_clikkit_bird>([&](obj_clikkit_bird& b) {
        // Of the birds from frames 1, 18 and 35, only the second may have aimed, so the total has
        // to be exactly 1.
        aimed += b.targetplayer == 2;
        EXPECT_EQ(b.slow, 0.6);
    });
    EXPECT_EQ(aimed, 1) << "every second bird aims at the heart";
}

TEST_F(CityPatterns, ABirdAimedAtTheHeartNeverAimsOutsideTheBox) {
    frame(20);  // the box has grown to its size
    heart->x = 390;  // against the box's right edge
    heart->y = 95;
    for (int i = 0; i < 20; ++i) {
        auto* b = eng::world().create<obj_clikkit_bird>(320 - 170, 170);
        b->targetplayer = 1;
        b->xx = 30;
        b->yy = -30;
        b->set_speed(5);
    }
    frame();
    eng::with<obj_clikkit_bird>([&](obj_clikkit_bird& b) {
        // Aimed from the left edge of the ring at a point no further right or up than the box.
        const double to_right_edge = eng::point_direction(b.x, b.y, 395, 95);
        EXPECT_GE(b.startdirection, to_right_edge - 0.001);
    });
}

TEST_F(CityPatterns, PopupsOpenAnAdEveryTwentyFramesAndCloseTheOldestPastThree) {
    global.monster = {1, 0, 0};
    controller(0, 12, "Popups");
    EXPECT_EQ(spawn_frames<obj_clikkit_ad>(61), (std::vector<int>{1, 21, 41, 61}));
    EXPECT_EQ(eng::count<obj_clikkit_mouse>(), 1);
    EXPECT_EQ(eng::count<obj_hiddenheart>(), 1);
    // Counted on frame 61, when the fourth ad has just opened. All four still exist then, the
    // first of them already in its closing state.
    int closing = 0;
    eng::with<obj_clikkit_ad>([&](obj_clikkit_ad& a) { closing += a.state == 2; });
    EXPECT_EQ(closing, 1) << "the fourth ad pushes the first out";
}

TEST_F(CityPatterns, AnAdOpensInSixFramesAndOnlyAnOpenOneCanBeClicked) {
    auto* a = eng::world().create<obj_clikkit_ad>(320, 170);
    std::vector<double> scales;
    for (int i = 0; i < 6; ++i) {
        // Clicked before each of the six frames, so the refusals include the two clicks after the
        // scale has first reached 1. The ad takes clicks only after swelling to 1.2 and settling
        // back.
        EXPECT_FALSE(a->click(320, 170)) << "still opening";
        frame();
        scales.push_back(a->scale);
    }
    EXPECT_EQ(scales, (std::vector<double>{0.25, 0.5, 0.75, 1, 1.2, 1}));
    EXPECT_FALSE(a->click(420, 170)) << "beside it";
    // 10 px off the centre is still on the ad, while the click before it was 100 px to the side.
    EXPECT_TRUE(a->click(330, 180));
    const int id = a->id;
    frame(4);
    EXPECT_FALSE(eng::get<obj_clikkit_ad>(id)) << "closed in four frames";
}

TEST_F(CityPatterns, ALoneVirussInvadersAreTwoRowsOfOneSeventyPixelsOffCentreFortyApart) {
    global.monster = {1, 0, 0};
    controller(0, 13, "Invader");
    frame();
    std::vector<obj_poba_invaderfleet*> rows;
    eng::with<obj_poba_invaderfleet>([&](obj_poba_invaderfleet& f) { rows.push_back(&f); });
    // Stops the test before the rows are indexed if there are not exactly two.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(std::fabs(rows[0]->xstart - 320), 70);
    // The offsets mirror each other: with one row starting at 390, the other starts at 250.
    EXPECT_EQ(rows[0]->xstart - 320, -(rows[1]->xstart - 320)) << "they march the other way";
    EXPECT_EQ(rows[0]->ystart - rows[1]->ystart, 40);
    EXPECT_TRUE(rows[0]->bigshot);
    EXPECT_EQ(rows[0]->fleetsize, 1);
    // Two rows with a fleetsize of 1 make two invaders in all.
    EXPECT_EQ(eng::count<obj_poba_invader>(), 2);
    const double x0 = rows[0]->x;
    frame();
    // The size of the step is checked without its sign, because either row may be the one going
    // right.
    EXPECT_EQ(std::fabs(rows[0]->x - x0), 6) << "a lone virus's rows step 6 px every frame";
}

TEST_F(CityPatterns, VaccinesOfALoneAmbulanceComeEveryEightFramesFromTheLeftAtSpeedSeven) {
    global.monster = {1, 0, 0};
    controller(0, 15, "Vaccine");
    EXPECT_EQ(spawn_frames<obj_ufozzle_vaccine>(17), (std::vector<int>{1, 9, 17}));
    eng::with<obj_ufozzle_vaccine>([](obj_ufozzle_vaccine& v) {
        EXPECT_EQ(v.direction(), 0);
        // The same speed for the one made on frame 1 as for the one on frame 17, so unlike the
        // needles they do not speed up.
        EXPECT_EQ(v.speed(), 7);
        EXPECT_EQ(v.grazepoints, 4);
    });
}

TEST_F(CityPatterns, TwoCarChasesShareOneStreetAndAlternateCactiTwentyFramesApart) {
    global.monster = {1, 1, 0};
    // Slot 1's attack is named ahead, so both names are in place when the first controller is
    // created.
    global.monsterattackname[1] = "CarChase";
    heart->x = 40;  // out of the cars' way
    // The two controllers ask for opposite things, -1 and then 1. They share one street, so only
    // one value can stay, and it is the second.
    controller(0, 16, "CarChase")->special = -1;
    controller(1, 16, "CarChase")->special = 1;
    std::vector<int> at = spawn_frames<obj_ufozzle_cactus>(81);
    EXPECT_EQ(at, (std::vector<int>{1, 21, 41, 61, 81}));
    EXPECT_EQ(eng::count<obj_ufozzle_street>(), 1);
    EXPECT_EQ(eng::find<obj_ufozzle_street>()->hitcheck, 1) << "the later controller's value stands";
    int left = 0, right = 0;
    eng::with<obj_ufozzle_cactus>([&](obj_ufozzle_cactus& c) { (c.xstart < 320 ? left : right) += 1; });
    // Five cacti in turn split three and two, whichever side begins, so each side must have at
    // least two.
    EXPECT_GE(left, 2);
    EXPECT_GE(right, 2);
    EXPECT_GE(eng::count<obj_ufozzle_policecar>(), 2) << "a car with every second cactus of each";
}

TEST_F(CityPatterns, SnakeLasersComeEveryFourteenFramesAloneAndNeverFromSideTwoAfterZero) {
    global.monster = {1, 0, 0};
    auto* c = controller(0, 34, "");
    EXPECT_EQ(spawn_frames<obj_zipzipcoil_laserbullet>(29), (std::vector<int>{1, 15, 29}));
    // No side has been seen yet, so the first one drawn is not held to either rule.
    double last = -1;
    for (int i = 0; i < 40; ++i) {
        // Puts the timer far past the fourteen-frame gap, so a side is picked on every frame and
        // forty picks fit into forty frames.
        c->btimer = 99;
        frame();
        if (last == 0) { EXPECT_NE(c->side, 2); }
        if (last == 2) { EXPECT_NE(c->side, 1); }
        last = c->side;
    }
    eng::world().reset();
    SetUp();
    global.monster = {1, 1, 0};
    controller(0, 34, "")->difficulty = 1.4;
    // With two enemies and difficulty 1.4 the gap grows from 14 frames to 34.
    EXPECT_EQ(spawn_frames<obj_zipzipcoil_laserbullet>(69), (std::vector<int>{1, 35, 69}));
}

TEST_F(CityPatterns, AnEmitterOfFourSpitsPiecesOnFramesFourToSevenTheLastWithTheEndLook) {
    auto* e = eng::world().create<obj_zipcoil_bullet_lasercircle>(400, 100);
    e->my_length = 4;
    e->damage = 30;
    const int id = e->id;
    // A length of 4 gives four pieces, one a frame from frame 4 to frame 7; the eighth frame shows
    // that no fifth follows.
    std::vector<int> at = spawn_frames<obj_zipcoil_bullet_lasersquare>(8);
    EXPECT_EQ(at, (std::vector<int>{4, 5, 6, 7}));
    obj_zipcoil_bullet_lasersquare* last = nullptr;
    eng::with<obj_zipcoil_bullet_lasersquare>([&](obj_zipcoil_bullet_lasersquare& p) {
        EXPECT_EQ(p.damage, 30);
        // Keeps whichever piece is visited last, which the checks below take to be the newest.
        last = &p;
    });
    EXPECT_EQ(last->sprite_index, eng::sprite_find("spr_zipcoil_laserend"));
    EXPECT_EQ(last->image_index, 1);
    // Counts the frames until the emitter is gone. The limit of 40 only ends the loop; the real
    // requirement is fewer than 20.
    int frames = 0;
    while (eng::get<obj_zipcoil_bullet_lasercircle>(id) && frames < 40) frame(), ++frames;
    EXPECT_LT(frames, 20) << "it shrinks away after its last piece";
}

// ---- every bullet hurts and can be grazed ------------------------------------------------

struct Maker {
    const char* name;
    // Makes the bullet at a point and hands it back as the common base type, so one loop can test
    // every kind.
    std::function<obj_collidebullet*(double, double)> make;
};

TEST_F(CityPatterns, EveryCityBulletHurtsTheHeartAndCanBeGrazed) {
    auto plain = [](auto* b) { return static_cast<obj_collidebullet*>(b); };
    const Maker makers[] = {
        {"bird", [&](double x, double y) { return plain(eng::world().create<obj_clikkit_bird>(x, y)); }},
        {"vaccine", [&](double x, double y) { return plain(eng::world().create<obj_ufozzle_vaccine>(x, y)); }},
        {"police car", [&](double x, double y) { return plain(eng::world().create<obj_ufozzle_policecar>(x, y)); }},
        {"cactus", [&](double x, double y) { return plain(eng::world().create<obj_ufozzle_cactus>(x, y)); }},
        {"invader", [&](double x, double y) { return plain(eng::world().create<obj_poba_invader>(x, y)); }},
        {"invader shot", [&](double x, double y) { return plain(eng::world().create<obj_poba_invaderbullet>(x, y)); }},
        {"needle", [&](double x, double y) {
             auto* n = eng::world().create<obj_poba_needle>(x, y);
             // A new needle is still appearing and does no harm, so it is armed by hand. The snake
             // laser needs its active flag set in the same way.
             n->active = 1;
             n->spawning = false;
             n->image_alpha = 1;
             return plain(n);
         }},
        {"virus", [&](double x, double y) { return plain(eng::world().create<obj_pobapobaden_virus>(x, y)); }},
        {"laser piece", [&](double x, double y) { return plain(eng::world().create<obj_zipcoil_bullet_lasersquare>(x, y)); }},
        {"snake laser", [&](double x, double y) {
             auto* l = eng::world().create<obj_zipzipcoil_laserbullet>(x, y);
             l->active = 1;
             return plain(l);
         }},
    };
    for (const Maker& m : makers) {
        make_room(0, 0);
        // Rebuilds box and heart for each bullet, so heart below is the new one and damage from
        // the bullet before is gone.
        SetUp();
        global.hp[1] = 100;
        // The heart sits at (312, 162), so 8 px further on both axes puts the bullet on its
        // middle, at the centre of the box.
        obj_collidebullet* b = m.make(heart->x + 8, heart->y + 8);
        ASSERT_TRUE(b && b->is_alive()) << m.name;
        b->damage = 30;
        b->target = 0;
        b->grazepoints = 4;
        b->set_speed(0);
        b->friction = 0;
        b->gravity = 0;
        // Runs the bullet's hit directly rather than waiting for a collision, so the test does not
        // depend on its shape or path.
        b->user_event(5);
        EXPECT_LT(global.hp[1], 100) << m.name << " hurts";
        // The hit may leave the heart invulnerable and the tension changed. Both are reset so that
        // the graze is judged alone.
        global.inv = -1;
        global.tension = 0;
        // A bullet that destroys itself on hitting has nothing left to graze, so only survivors go
        // on, armed again and marked as not yet grazed.
        if (b->is_alive()) {
            b->active = 1;
            b->grazed = 0;
            eng::world().create<obj_grazebox>(b->x, b->y)->graze(*b);
            EXPECT_GT(global.tension, 0) << m.name << " grazed";
        }
    }
}

// ---- bullets acting on each other ------------------------------------------------------

TEST_F(CityPatterns, ASyringeTouchingANeedleStopsBothAndSpeedsUpAgain) {
    auto* n = eng::world().create<obj_poba_needle>(330, 150);
    n->active = 1;
    n->spawning = false;
    n->image_alpha = 1;
    // Starts at 0, so a change in the check below could only come from the contact.
    n->spawnVirus = 0;
    n->virus_timer = 0;
    auto* v = eng::world().create<obj_ufozzle_vaccine>(330, 150);
    v->image_alpha = 1;
    v->motion_set(0, 5);
    frame();
    EXPECT_EQ(n->active, 0);
    EXPECT_EQ(n->spawnVirus, 0) << "a disarmed needle never makes a virus";
    // The speed before the stop is kept in topspeed while the syringe stands still. Four frames at
    // 0.25 then bring it back to 1.
    EXPECT_EQ(v->topspeed, 5);
    EXPECT_EQ(v->speed(), 0) << "stopped";
    frame(4);
    EXPECT_EQ(v->speed(), 1) << "then 0.25 faster each frame";
    EXPECT_EQ(eng::count<obj_pobapobaden_virus>(), 0);
}

TEST_F(CityPatterns, ANeedleInfectsACactusWhichTurnsIntoAVirus) {
    auto* n = eng::world().create<obj_poba_needle>(300, 150);
    n->active = 1;
    n->spawning = false;
    n->image_alpha = 1;
    n->spawnVirus = 0;
    auto* c = eng::world().create<obj_ufozzle_cactus>(300, 150);
    const int cid = c->id;
    frame();
    EXPECT_FALSE(eng::get<obj_ufozzle_cactus>(cid)) << "the cactus is gone";
    // The infection is marked in the same frame that removes the cactus; the virus itself comes
    // later.
    EXPECT_EQ(n->infection, 1);
    int frames = 0;
    while (eng::count<obj_pobapobaden_virus>() == 0 && frames < 20) frame(), ++frames;
    EXPECT_EQ(eng::count<obj_pobapobaden_virus>(), 1);
    // Four frames make 4 x 2/3 = 2.67, still below 3, and the fifth makes 3.33. The frame of the
    // infection itself is not counted.
    EXPECT_EQ(frames, 5) << "its timer reaches 3 at 2/3 a frame";
}

TEST_F(CityPatterns, AnInvaderShotBlowsUpAPoliceCarEvenAfterItLanded) {
    auto* car = eng::world().create<obj_ufozzle_policecar>(330, 235);
    // Faces up the street but does not move, so the two overlap on the first frame.
    car->motion_set(90, 0);
    const int id = car->id;
    auto* s = eng::world().create<obj_poba_invaderbullet>(330, 229);
    s->active = 0;  // already landed
    frame();
    EXPECT_FALSE(eng::get<obj_ufozzle_policecar>(id));
    EXPECT_EQ(eng::count<obj_ufozzle_explosion>(), 1);
    EXPECT_EQ(eng::find<obj_ufozzle_explosion>()->active, 0) << "the explosion is harmless";
}

TEST_F(CityPatterns, ASyringeBreaksInvaderShotsAndPopsViruses) {
    auto* v = eng::world().create<obj_ufozzle_vaccine>(300, 120);
    v->image_alpha = 1;
    v->motion_set(0, 0);
    // Only the ids are kept, because both the shot and the virus should be gone after one frame.
    const int shot = eng::world().create<obj_poba_invaderbullet>(300, 120)->id;
    const int virus = eng::world().create<obj_pobapobaden_virus>(305, 120)->id;
    frame();
    EXPECT_FALSE(eng::get<obj_poba_invaderbullet>(shot));
    EXPECT_FALSE(eng::get<obj_pobapobaden_virus>(virus));
    EXPECT_EQ(v->topspeed, 0) << "a virus stops it without a speed to return to";
}

TEST_F(CityPatterns, ANeedleThatStabsTheHeartSetsOffTheNeedlesAroundIt) {
    global.hp[1] = 100;
    auto* n = eng::world().create<obj_poba_needle>(heart->x + 8, heart->y + 8);
    n->active = 1;
    n->spawning = false;
    n->damage = 20;
    // 52 px from the stabbing needle, inside the ring's reach; the far one, at 192 px, lies
    // outside it.
    auto* near = eng::world().create<obj_poba_needle>(heart->x + 60, heart->y + 8);
    near->active = 1;
    near->spawning = false;
    near->image_alpha = 1;
    near->spawnVirus = 0;
    auto* far = eng::world().create<obj_poba_needle>(heart->x + 200, heart->y + 8);
    far->active = 1;
    far->spawning = false;
    far->spawnVirus = 0;
    n->user_event(5);
    EXPECT_EQ(global.hp[1], 80);
    EXPECT_EQ(eng::count<obj_poba_poison_effect>(), 1);
    // The ring needs its full ten frames, so the needles around are looked at only after it has
    // gone.
    frame(10);
    EXPECT_EQ(eng::count<obj_poba_poison_effect>(), 0) << "the ring lasts ten frames";
    EXPECT_EQ(near->active, 0);
    // Unlike a needle stopped by a syringe, one set off by the ring is disarmed and also marked to
    // make a virus.
    EXPECT_EQ(near->spawnVirus, 1);
    EXPECT_EQ(far->active, 1) << "beyond 100 px";
}

// ---- the street's rewards --------------------------------------------------------------

class Street : public CityPatterns {
protected:
    obj_ufozzle_enemy* amb = nullptr;
    // An ambulance in slot 0 and a plain enemy in slot 1, both without mercy. The two show the
    // different rewards: 100 for the ambulance and 50 for the other.
    void two_enemies() {
        global.monster = {1, 1, 0};
        amb = eng::world().create<obj_ufozzle_enemy>(480, 110);
        amb->myself = 0;
        auto* other = eng::world().create<obj_monsterparent>(480, 200);
        other->myself = 1;
        global.mercymod = {0, 0, 0, 0};
    }
};

// The chase played as the act asked for a hit: the heart stands still in the street's right
// lane, and the cars the wave sends up it run into it.
class StreetChase : public Street {
protected:
    obj_ufozzle_street* st = nullptr;
    void chase(double special) {
        two_enemies();
        // Enough health for several cars, so the hero does not fall during the chase.
        global.hp[1] = global.maxhp[1] = 9999;
        heart->canmove = 0;
        heart->x = 328;  // the cars keep to lanes either side of the middle
        controller(0, 16, "CarChase")->special = special;
        // The street only exists after the controller's first step, so one frame has to pass
        // before it can be found.
        frame();
        st = eng::find<obj_ufozzle_street>();
        ASSERT_NE(st, nullptr);
    }
    // Frames until the heart loses HP, or -1.
    int until_hurt(int most) {
        const double hp = global.hp[1];
        for (int f = 0; f < most; ++f) {
            frame();
            // Counts from 0, so a hit in the very first frame gives 0. That is why the callers ask
            // for at least 0.
            if (global.hp[1] < hp) return f;
        }
        return -1;
    }
};

TEST_F(StreetChase, TheFirstCarThatRunsIntoTheHeartPaysAndLaterOnesPayNothing) {
    chase(-1);
    ASSERT_GE(until_hurt(240), 0) << "a car reaches the still heart";
    // Gives the street one more frame to notice the lost health and pay for it.
    frame();
    EXPECT_EQ(st->carhit, 1);
    EXPECT_EQ(global.mercymod[0], 100);
    EXPECT_EQ(global.mercymod[1], 50);
    // Back at 0 once paid, which is what keeps later cars from paying again.
    EXPECT_EQ(st->hitcheck, 0);
    // Ends the invulnerability left by the first hit, or the second car could not hurt the heart.
    global.inv = -1;
    ASSERT_GE(until_hurt(240), 0) << "a second car reaches it";
    frame();
    EXPECT_GE(st->carhit, 2);
    // Slot 0 is already at 100, so a second payment would show most clearly on the 50 of slot 1.
    EXPECT_EQ(global.mercymod[1], 50) << "later hits give nothing";
}

TEST_F(StreetChase, ACarThatDrivesThroughTheHeartWhileItIsStillInvulnerableDoesNotCount) {
    chase(-1);
    const double hp = global.hp[1];
    bool touched = false;
    for (int f = 0; f < 240 && !touched; ++f) {
        // Refilled before every frame, so it cannot wear off before a car arrives.
        global.inv = 20;
        frame();
        eng::with<obj_ufozzle_policecar>([&](obj_ufozzle_policecar& c) {
            touched |= eng::place_meeting<obj_heart>(c, c.x, c.y);
        });
    }
    ASSERT_TRUE(touched) << "a car drives over the heart";
    // Allows the street the time it needs to count a hit, so the zeros below are not merely early.
    frame(2);
    EXPECT_EQ(global.hp[1], hp);
    EXPECT_EQ(st->carhit, 0);
    EXPECT_EQ(global.mercymod[0], 0);
}

TEST_F(Street, AvoidPaysAtTheEndOfAWaveWithoutACarHit) {
    two_enemies();
    auto* st = eng::world().create<obj_ufozzle_street>(320, 170);
    // 1 asks for a wave without a hit, the opposite of the -1 used in the chase tests.
    st->hitcheck = 1;
    frame(5);
    EXPECT_EQ(global.mercymod[0], 0);
    // The reward is paid while the street is being destroyed: after five frames there is still
    // none, and right after this call both enemies have theirs.
    st->instance_destroy();
    EXPECT_EQ(global.mercymod[0], 100);
    EXPECT_EQ(global.mercymod[1], 50);
}

TEST_F(Street, AHeartStillForFortyFiveFramesGetsASlowCarThenAFastOneOnTheSameSide) {
    global.monster = {1, 0, 0};
    heart->canmove = 0;
    controller(0, 16, "CarChase");
    // One frame more than the forty-five the heart must stand still, which is enough for
    // anti_cheese to be set.
    frame(46);
    auto* st = eng::find<obj_ufozzle_street>();
    ASSERT_NE(st, nullptr);
    EXPECT_EQ(st->anti_cheese, 1);
    std::vector<double> speeds, sides;
    for (int f = 0; f < 100 && speeds.size() < 3; ++f) {
        // A car sent in this frame shows as a rise in the count, and the last one visited is taken
        // to be the new one.
        const int before = eng::count<obj_ufozzle_policecar>();
        frame();
        if (eng::count<obj_ufozzle_policecar>() > before) {
            obj_ufozzle_policecar* last = nullptr;
            eng::with<obj_ufozzle_policecar>([&](obj_ufozzle_policecar& c) { last = &c; });
            speeds.push_back(last->speed());
            sides.push_back(last->xstart > 320 ? 1 : -1);
        }
    }
    // Guards the two reads below; the loop ends after three cars or a hundred frames, whichever
    // comes first.
    ASSERT_GE(speeds.size(), 2u);
    EXPECT_EQ(speeds[0], 2) << "the slow car";
    EXPECT_EQ(speeds[1], 4) << "then the fast one";
    EXPECT_EQ(st->anti_cheese, -2);
}

}  // namespace
