// The city enemies in the field: the bombs a virus spear sets off in a queen screen hurt the
// party through the field heart, and the pop-ups chase the player and start their battle.
#include <cmath>

#include "engine/base/random.h"
#include "engine/core/world.h"
#include "game/battle/present/encounterbasic.h"
#include "game/battle/present/exits.h"
#include "game/overworld/caterpillar.h"
#include "game/core/flags.h"
#include "game/enemies/city/field.h"
#include "game/hazards/bullet_zone.h"
#include "game/hazards/field_bullets.h"
#include "game/hazards/queen_screens.h"
#include "game/hazards/saucer.h"
#include "game/hazards/virus.h"
#include "game/menus/obj_darkcontroller.h"
#include "tests/game/overworld/ow_fixture.h"

using namespace ow_test;

namespace {

// Field tests with a two-hero party in a large room. make() does the set-up and is called by the
// tests themselves, because some need no bullet area and others build a room of their own.
class CityField : public Field {
protected:
    obj_mainchara* p = nullptr;
    // With zone false there is no bullet area, which the pop-up tests do not need. The seed is
    // fixed so that a run repeats, and both heroes start at full health, 90 and 110.
    void make(bool zone = true) {
        global.darkzone = 1;
        eng::random_set_seed(7);
        enter(room("room_kvl2_test", 1280, 960));
        global.char_ = {1, 2, 0};
        global.hp[1] = global.maxhp[1] = 90;
        global.hp[2] = global.maxhp[2] = 110;
        global.inv = 0;
        eng::instance_create<obj_darkcontroller>(0, 0);
        p = player(300, 300);
        if (zone) eng::instance_create<obj_overworld_bulletarea>(100, 100)->image_xscale = 30;
        if (zone) eng::find<obj_overworld_bulletarea>()->image_yscale = 30;
    }
    // Rounds to whole degrees so that floating-point error does not break the comparison. The list
    // keeps the order in which the shots are visited, so the tests check that order as well.
    std::vector<double> shot_directions() {
        std::vector<double> d;
        eng::with<obj_saucer_ufo_bullet>([&](obj_saucer_ufo_bullet& b) { d.push_back(std::round(b.direction())); });
        return d;
    }
};

TEST_F(CityField, ABombBurstsOnItsFifteenthFrameIntoEightShotsAllRound) {
    make();
    auto* bomb = eng::instance_create<obj_pobaroom_bomb>(700, 300);
    // The id outlives the bomb. Once it has burst the pointer must not be touched, while a lookup
    // by id just gives null.
    const int id = bomb->id;
    // One frame short of the burst: the bomb must still be there without any shots, and the next
    // single frame must bring them.
    frame(14);
    EXPECT_TRUE(eng::get<obj_pobaroom_bomb>(id));
    EXPECT_EQ(eng::count<obj_saucer_ufo_bullet>(), 0);
    frame();
    EXPECT_FALSE(eng::get<obj_pobaroom_bomb>(id));
    // Eight shots share the full circle, 360 / 8 = 45 degrees apart, starting at 0.
    EXPECT_EQ(shot_directions(), (std::vector<double>{0, 45, 90, 135, 180, 225, 270, 315}));
    EXPECT_EQ(eng::count<obj_textbomb_explosion>(), 1);
    eng::with<obj_saucer_ufo_bullet>([](obj_saucer_ufo_bullet& b) {
        EXPECT_EQ(b.explosiontype, 1);
        EXPECT_NEAR(b.friction, -0.16, 1e-9);
    });
}

TEST_F(CityField, ATripleBombBurstsOnItsFirstFrameIntoAFanPointingDown) {
    make();
    const int id = eng::instance_create<obj_pobaroom_tribullet>(700, 300)->id;
    frame();
    EXPECT_FALSE(eng::get<obj_pobaroom_tribullet>(id));
    // 270 is straight down, with one shot 30 degrees to either side.
    EXPECT_EQ(shot_directions(), (std::vector<double>{240, 270, 300}));
}

// The bomb's burst on the player: the explosion and the shots hurt the whole party through the
// field heart.
TEST_F(CityField, ABombBurstingOnThePlayerHurtsTheWholeParty) {
    make();
    frame(3);  // the zone has exposed the heart
    eng::instance_create<obj_pobaroom_bomb>(p->x + 20, p->y + 48);
    // Long enough for the fifteen frames before the burst, with 25 left for the explosion and the
    // shots to reach the heart.
    frame(40);
    EXPECT_LT(global.hp[1], 90);
    EXPECT_LT(global.hp[2], 110);
    // Compares the losses, not the health left, because the two heroes start from 90 and 110.
    EXPECT_EQ(90 - global.hp[1], 110 - global.hp[2]) << "every hero takes the same hits";
}

// A spear that breaks a screen showing the bomb picture brings out the bomb, whose shots then
// hurt the party.
TEST_F(CityField, ASpearThroughABombScreenHurtsThePartyWithItsBomb) {
    // The screen has to be part of the room as it is entered, so the room is built here and the
    // set-up from make() is repeated around it.
    const int r = room_with("room_kvl2_test", {{"obj_queenscreen", 400, 280, 0}}, 1280, 960);
    enter(r);
    global.darkzone = 1;
    global.char_ = {1, 2, 0};
    global.hp[1] = global.maxhp[1] = 90;
    global.hp[2] = global.maxhp[2] = 110;
    global.inv = 0;
    eng::instance_create<obj_darkcontroller>(0, 0);
    p = player(420, 300);
    auto* zone = eng::instance_create<obj_overworld_bulletarea>(100, 100);
    zone->image_xscale = zone->image_yscale = 30;
    auto* screen = eng::find<obj_queenscreen>();
    ASSERT_NE(screen, nullptr);
    frame(3);
    screen->aligned = 1;
    screen->image_index = 29;  // the bomb picture
    // Stops the animation, so the screen still shows the bomb picture on the frame when the spear
    // breaks it.
    screen->image_speed = 0;
    auto* spear = eng::instance_create<obj_pobaspear>(screen->x, screen->y);
    // A spear without speed stays on the screen, so they touch on the next frame.
    spear->set_speed(0);
    frame();
    ASSERT_EQ(eng::count<obj_pobaroom_bomb>(), 1) << "the screen let its bomb out";
    frame(40);
    EXPECT_LT(global.hp[1], 90);
}

// ---- the pop-ups ------------------------------------------------------------------------

class CityPopups : public CityField {};

TEST_F(CityPopups, APopupWaitsThenChasesOncePlayerComesNearAndStartsItsBattle) {
    make(false);
    // 600 px across and 400 down from the pop-up, about 720 in all, is too far to wake it. The
    // later move to (400, 380) leaves about 128 px, and two frames are then enough for the chase.
    p->x = 900;
    p->y = 700;
    auto* c = eng::instance_create<obj_overworld_clikkit>(300, 300);
    c->encounterflag = 530;
    frame(5);
    EXPECT_EQ(c->con, 0);
    EXPECT_EQ(c->x, 300) << "it does not move before the player is near";
    p->x = 400;
    p->y = 380;
    frame(2);
    EXPECT_EQ(c->con, 2);
    // Catching the player destroys the pop-up, so from here on it is followed by id.
    const int id = c->id;
    // The limit of 120 frames lets the test fail instead of running for ever if the pop-up never
    // reaches the player.
    int frames = 0;
    while (eng::get<obj_overworld_clikkit>(id) && frames < 120) frame(), ++frames;
    EXPECT_FALSE(eng::get<obj_overworld_clikkit>(id)) << "it caught the player";
    EXPECT_EQ(global.encounterno, 51);
    EXPECT_EQ(global.flag[velflags::encounterflagno], 530);
    EXPECT_EQ(eng::count<obj_encounterbasic>(), 1);
}

TEST_F(CityPopups, APopupHoldsStillWhileADialogueRunsAndResumesAtItsSpeed) {
    make(false);
    auto* c = eng::instance_create<obj_overworld_clikkit>(300, 300);
    p->x = 470;
    p->y = 320;
    frame(12);
    ASSERT_EQ(c->con, 2);
    const double speed = c->speed1;
    global.interact = 1;
    frame();
    // Read after the first frame of the dialogue, so any movement in the frame that stops the
    // pop-up is not held against it.
    const double x = c->x;
    frame(5);
    EXPECT_EQ(c->x, x);
    // The speed kept for later is 1.1 times the one noted before the dialogue, so it was raised
    // once more before being put aside.
    EXPECT_EQ(c->memspeed, speed * 1.1);
    global.interact = 0;
    frame();
    // The player stands to the right, so resuming the chase has to increase x.
    EXPECT_GT(c->x, x);
}

// One value of the pop-up's flag and what it leads to: 0, 2 and 3 leave it in the room, 1 removes
// it without a trace, and 6 removes it and leaves a frozen figure.
struct Outcome {
    double flag;
    bool stays;
    bool statue;
};

TEST_F(CityPopups, ItsOutcomeFlagDecidesWhetherItIsBackGoneOrAStatue) {
    for (const Outcome o : {Outcome{0, true, false}, Outcome{2, true, false}, Outcome{3, true, false},
                            Outcome{1, false, false}, Outcome{6, false, true}}) {
        make(false);
        // Keeps the player 900 px away, so a pop-up that vanishes did so because of its flag and
        // not because it caught someone.
        p->x = 1200;
        global.flag[538] = o.flag;
        auto* c = eng::instance_create<obj_overworld_clikkit>(300, 300);
        // Set after creation but before the first frame, so the flag is looked at during that
        // frame.
        c->encounterflag = 538;
        const int id = c->id;
        frame();
        EXPECT_EQ(eng::get<obj_overworld_clikkit>(id) != nullptr, o.stays) << "outcome " << o.flag;
        EXPECT_EQ(eng::count<obj_frozennpc>(), o.statue ? 1 : 0) << "outcome " << o.flag;
    }
}

TEST_F(CityPopups, InTheRoadblockItIsGoneWhenIvranaFollows) {
    global.darkzone = 1;
    enter(room("room_dw_city_roadblock", 1280, 960));
    p = player(300, 300);
    auto* f = eng::instance_create<obj_caterpillarchara>(280, 300);
    f->name = "ivrana";
    const int id = eng::instance_create<obj_overworld_clikkit>(600, 600)->id;
    // Checked without a frame in between: the follower's name already decides while the pop-up is
    // being created.
    EXPECT_FALSE(eng::get<obj_overworld_clikkit>(id));
    // The same follower under another name, so the name is the only thing that differs for the
    // second pop-up.
    f->name = "zunka";
    auto* c = eng::instance_create<obj_overworld_clikkit>(600, 600);
    EXPECT_EQ(c->encounterflag, 530);
    EXPECT_EQ(c->speedboost, 1) << "fast until its battle has been fought";
}

// The side street picks its row by where the pop-up stands: east of 700 the street's own pop-up
// (the battle with the mouse), at 700 and west of it the one only the route's phase 2 meets.
struct SideStreetRow {
    // Both sides of the border are tested, 701 and 700. When exists is false, the last three
    // fields are not looked at.
    double x;
    double progress;
    bool exists;
    double flag;
    double type;
    double weird;
};

TEST_F(CityPopups, TheSideStreetPicksItsRowByPlaceAndTheRoutesPhase) {
    for (const SideStreetRow r : {SideStreetRow{701, 0, true, 538, 2, 0}, SideStreetRow{701, 6, true, 538, 2, 1},
                                  SideStreetRow{700, 0, false, 0, 0, 0}, SideStreetRow{700, 3, false, 0, 0, 0},
                                  SideStreetRow{700, 6, true, 567, 0, 1}, SideStreetRow{120, 7, false, 0, 0, 0}}) {
        // Starts every row from clean globals, so no flag from the row before can decide this one.
        // Chapter, zone and progress must then be set before the room is entered and the pop-up
        // created.
        global = Globals();
        global.chapter = 2;
        global.darkzone = 1;
        global.flag[velflags::sidebprogress] = r.progress;
        enter(room("room_dw_city_clikkit", 960, 480));
        player(300, 60);
        const int id = eng::instance_create<obj_overworld_clikkit>(r.x, 250)->id;
        // The pop-up may already have removed itself during creation, so it is looked up by id
        // before anything on it is read.
        const auto* c = eng::get<obj_overworld_clikkit>(id);
        ASSERT_EQ(c != nullptr, r.exists) << "x " << r.x << ", progress " << r.progress;
        if (!c) continue;
        EXPECT_EQ(c->encounterflag, r.flag) << "x " << r.x << ", progress " << r.progress;
        EXPECT_EQ(c->encountertype, r.type) << "x " << r.x << ", progress " << r.progress;
        EXPECT_EQ(c->weird, r.weird) << "x " << r.x << ", progress " << r.progress;
        EXPECT_GE(c->topsprite, 0) << "both wear a head sprite";
    }
}

}  // namespace
