// The rooms after the stall: floor switches write their controller's fields on changes, the
// first room's forcefields follow its flags and its scene, the second room's switches summon
// forcefields that pop balloons, and the cheese balloon drops its cheese for good.
#include <gtest/gtest.h>

#include "game/core/find.h"
#include "game/core/flags.h"
#include "game/core/interact_states.h"
#include "game/cutscene/actor.h"
#include "game/fx/balloon.h"
#include "game/fx/forcefield.h"
#include "game/content/npc/obj_npc_room.h"
#include "game/overworld/caterpillar.h"
#include "game/overworld/interact.h"
#include "game/state/globals.h"
#include "game/story/city/postbaseball.h"
#include "game/story/city/postbaseball_tile.h"
#include "tests/game/story/story_fixture.h"

using namespace ow_test;
using namespace velflags;

namespace {

// ---- The floor switch, in a plain room with the controller as its boss ----

class Tile : public Field {
protected:
    // The controller is created by itself in a plain room, as the owner of the field the tiles
    // write, so a test can read that field or overwrite it without a scene running.
    obj_room_dw_city_postbaseball* boss = nullptr;
    obj_mainchara* p = nullptr;
    void SetUp() override {
        Field::SetUp();
        global.darkzone = 1;
        enter(room("room_test_tiles", 1280, 480));
        p = player(600, 300);
        boss = eng::instance_create<obj_room_dw_city_postbaseball>(0, 0);
        // Followers can press tiles too, so those made with the player are removed; after this
        // only someone the test places can do it.
        eng::with<obj_caterpillarchara>([](obj_caterpillarchara& c) { c.instance_destroy(); });
        frame();
    }
    obj_pushtile_room* tile(double x, double latching) {
        auto* t = eng::instance_create<obj_pushtile_room>(x, 300);
        t->image_xscale = t->image_yscale = 2;
        // A pushType of 0 gives a momentary tile that comes up when left, and 1 a latching one
        // that stays down.
        t->pushType = latching;
        // The tile finds its target by name: this string picks the field of the controller that
        // presses and releases are written to.
        t->pushVariableName = "switch2con";
        return t;
    }
    static void stand(eng::Instance& who, const eng::Instance& t) {
        who.x = t.x;
        // A character's position is above its feet, so it goes 40 higher than the tile: a tile at
        // y 300 puts it at 260, with its feet on the tile.
        who.y = t.y - 40;
    }
};

TEST_F(Tile, MomentaryAndLatchingTilesWriteOnlyTheirChanges) {
    struct Case {
        double latching;
        double after_leaving;
        double frame_after;
    } cases[] = {{0, 0, 0}, {1, 1, 1}};
    // For both kinds a press turns -1 into 1. The test then writes 7 as a marker, which survives
    // while the player stays. Leaving writes 0 on the momentary tile and puts its image back to 0,
    // while the latching tile writes nothing, so 7 and image 1 remain.
    for (const Case& c : cases) {
        boss->switch2con = -1;
        auto* t = tile(200, c.latching);
        frame();
        EXPECT_EQ(boss->switch2con, -1) << "untouched, the field keeps -1";
        stand(*p, *t);
        frame();
        EXPECT_EQ(boss->switch2con, 1);
        EXPECT_EQ(t->image_index, 1);
        boss->switch2con = 7;  // a tile writes on changes only
        frame(3);
        EXPECT_EQ(boss->switch2con, 7);
        p->x = 600;
        frame();
        EXPECT_EQ(boss->switch2con, c.latching == 1 ? 7 : 0) << "latching " << c.latching;
        EXPECT_EQ(t->image_index, c.frame_after);
        t->instance_destroy();
        frame();
    }
}

TEST_F(Tile, FollowersAndActorsPressItAndOneStayingKeepsItDown) {
    auto* t = tile(200, 0);
    auto* f = scr_makecaterpillar(900, 300, 2, 0);
    frame();
    stand(*f, *t);
    // With follow at 0 the follower stays where it was put instead of trailing after the player
    // and off the tile.
    f->follow = 0;
    frame();
    EXPECT_EQ(boss->switch2con, 1) << "a follower alone presses it";
    auto* a = eng::instance_create<obj_actor>(0, 0);
    // The actor borrows the player's sprite and scale, which gives it a body of the same size for
    // the tile to meet.
    a->sprite_index = p->sprite_index;
    a->image_xscale = a->image_yscale = 2;
    stand(*a, *t);
    stand(*f, *t);
    frame();
    f->x = 1100;
    // The 5 is a marker again: had the follower's leaving been taken as a release, the tile would
    // have replaced it with 0. That 0 comes only when the actor goes as well.
    boss->switch2con = 5;
    frame(2);
    EXPECT_EQ(boss->switch2con, 5) << "the actor still stands on it: no change, nothing written";
    a->x = 1100;
    frame();
    EXPECT_EQ(boss->switch2con, 0);
}

// No frame runs between placing the tile and standing on it, so the tile has no earlier unpressed
// step to compare with and must still count this as a press.
TEST_F(Tile, SomeoneStandingOnItAtTheStartPressesItOnTheFirstStep) {
    auto* t = tile(200, 0);
    stand(*p, *t);
    frame();
    EXPECT_EQ(boss->switch2con, 1);
    EXPECT_TRUE(played("snd_noise"));
}

// ---- The shipped rooms ----

class Postbaseball : public story_test::ShippedRooms {
protected:
    void SetUp() override {
        ShippedRooms::SetUp();
        global.plot = 95;
        global.darkzone = 1;
    }
    // The controller is looked up on each call because entering a room again makes a new one, and
    // a stored pointer would be left pointing at the old.
    obj_room_dw_city_postbaseball* ctl() { return eng::find<obj_room_dw_city_postbaseball>(); }
    // Gives the first three follower slots as name and target, such as zunka:12, in slot order and
    // leaving out empty slots.
    std::vector<std::string> line() {
        std::vector<std::string> out;
        for (int k = 0; k < 3; ++k)
            if (auto* c = eng::get<obj_caterpillarchara>(int(global.cinstance[size_t(k)])))
                out.push_back(c->name + ":" + std::to_string(int(c->target)));
        return out;
    }
};

// The slot order is Zunka, Akwen, Ivrana, but the targets are 12, 36 and 24. A larger target
// trails further behind, so Ivrana walks between the other two although she is in the last slot.
TEST_F(Postbaseball, EveryRoomMakesThePartyOfFourWithIvranaInTheMiddle) {
    for (const char* r : {"room_dw_city_postbaseball_1", "room_dw_city_postbaseball_2", "room_dw_city_postbaseball_3"}) {
        go(r);
        EXPECT_EQ(global.char_[1], 2) << r;
        EXPECT_EQ(global.char_[2], 3) << r;
        EXPECT_EQ(line(), (std::vector<std::string>{"zunka:12", "akwen:36", "ivrana:24"})) << r;
    }
}

// The flags are read on entering, so the second one takes effect only after the room is entered
// again. In both visits con starts at 99, which leaves the scene out.
TEST_F(Postbaseball, RoomOneAfterTheFarSwitchKeepsOnlyTheTopLeftFieldAndPlaysNoScene) {
    global.flag[teacupforcefield1] = 1;
    go("room_dw_city_postbaseball_1");
    EXPECT_EQ(eng::count<obj_forcefield>(), 1);
    EXPECT_TRUE(i_ex(ctl()->forcefieldtopleft));
    EXPECT_EQ(ctl()->con, 99);
    global.flag[teacupforcefield2] = 1;
    go("room_dw_city_postbaseball_1");
    EXPECT_EQ(eng::count<obj_forcefield>(), 0) << "after the teacup ride the top left is gone too";
}

TEST_F(Postbaseball, RoomOnesFirstSceneLeavesIvranaOnTheSwitchAndOpensTheWayUp) {
    go("room_dw_city_postbaseball_1");
    obj_mainchara* p = hero();
    // The id is kept from before the scene, so the check afterwards asks about that very
    // forcefield, whatever the controller's field holds by then.
    const double topright = ctl()->forcefieldtopright;
    ASSERT_TRUE(i_ex(topright));
    p->x = 200;
    p->y = 520;
    ASSERT_TRUE(confirm_until([&] { return ctl()->con == 3; }, 3000));
    EXPECT_FALSE(i_ex(topright)) << "the scene stepped on the switch for the party";
    EXPECT_EQ(eng::count<obj_npc_room>(), 1) << "Ivrana stays behind, someone to talk to";
    EXPECT_TRUE(i_ex(ctl()->entranceforcefield)) << "the way back is closed";
    EXPECT_EQ(ctl()->rodeteacup, -4);
    EXPECT_EQ(global.interact, interact::free);
    auto* iv = caterpillar_named("ivrana");
    ASSERT_NE(iv, nullptr);
    EXPECT_EQ(iv->image_alpha, 0) << "she follows unseen";
}

TEST_F(Postbaseball, RoomTwosSwitchesSummonForcefieldsThatLingerAndPopBalloons) {
    go("room_dw_city_postbaseball_2");
    obj_room_dw_city_postbaseball* c = ctl();
    // Putting con at 99 before the first frame keeps the fireworks from starting and leaves only
    // the switches at work.
    c->con = 99;  // the fireworks stretch is another test's
    frame();
    auto* b = eng::find<obj_cybercity_balloon>();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->breakable, 0);
    c->switch1con = 1;
    frame();
    auto* f = eng::get<obj_forcefield>(int(c->forcefield1));
    ASSERT_NE(f, nullptr);
    // The id is copied while the forcefield exists, since f must not be read once it is gone.
    const double f_id = f->id;
    EXPECT_EQ(f->x, 2860);
    EXPECT_EQ(b->breakable, 1) << "from the first press every balloon may pop";
    frame(10);
    EXPECT_EQ(f->image_alpha, 3);
    c->switch1con = 0;
    // The release falls when alpha has reached 3. After 14 more frames the forcefield still
    // exists, one further frame removes it, and the controller's field then goes to 999.
    frame(14);
    EXPECT_TRUE(i_ex(f_id)) << "released at full strength it lingers 15 steps";
    frame();
    EXPECT_FALSE(i_ex(f_id));
    EXPECT_EQ(c->forcefield1, 999);
}

// Switch 3 is pressed by writing its field. The pop sets a flag, and the second visit reads that
// flag: the balloon is not made, and crossing x 700 leaves fireworkshotcon at 0.
TEST_F(Postbaseball, TheCheeseBalloonPopsOnAnyForcefieldOnceAndForAll) {
    go("room_dw_city_postbaseball_2");
    ctl()->con = 99;
    auto* cb = eng::find<obj_cybercity_balloon_cheese>();
    ASSERT_NE(cb, nullptr);
    ctl()->switch3con = 1;
    frame(3);
    EXPECT_FALSE(eng::exists<obj_cybercity_balloon_cheese>());
    EXPECT_EQ(global.flag[postbaseball_fireworks], 1);
    go("room_dw_city_postbaseball_2");
    EXPECT_FALSE(eng::exists<obj_cybercity_balloon_cheese>()) << "a later visit finds it gone";
    hero()->x = 700;
    frame(2);
    EXPECT_EQ(ctl()->fireworkshotcon, 0) << "and no fireworks stretch";
}

}  // namespace

namespace {

// The order matters to the route played here: the sign is read to its end and sets airtreasure
// before the cups are used. The ride is over when rodeteacup is 2, and by then its own flag is set
// and the forcefield saved at the start is gone.
TEST_F(Postbaseball, TheRiddleThenTheTeacupRideOpensTheTopLeftForcefield) {
    go("room_dw_city_postbaseball_1");
    obj_room_dw_city_postbaseball* c = ctl();
    const double topleft = c->forcefieldtopleft;
    ASSERT_TRUE(i_ex(topleft));
    eng::Instance* sign = find_named("obj_npc_sign");
    eng::Instance* cups = find_named("obj_readable_room1");
    ASSERT_NE(sign, nullptr);
    ASSERT_NE(cups, nullptr);
    scr_interact(*sign);
    ASSERT_TRUE(finish());
    EXPECT_EQ(global.flag[airtreasure], 1);
    scr_interact(*cups);
    ASSERT_TRUE(confirm_until([&] { return c->rodeteacup == 2; }, 3000));
    EXPECT_EQ(global.flag[teacupforcefield2], 1);
    EXPECT_FALSE(i_ex(topleft)) << "the click opened the top left";
    EXPECT_EQ(global.interact, interact::free);
}

}  // namespace
