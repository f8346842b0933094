// The slide after the music battle: the trio falls once, the wall closes in behind the player
// as he heads left and never opens the way back, the followers are carried and rejoin.
#include <gtest/gtest.h>

#include "game/core/flags.h"
#include "game/minigames/rhythm/post_slide.h"
#include "game/overworld/caterpillar.h"
#include "game/overworld/markers.h"
#include "tests/game/overworld/ow_fixture.h"

using namespace ow_test;

namespace {

// Builds an empty room of the slide's size, puts the player, two named followers and the
// controller into it, and moves them by writing their x instead of holding keys. The controller
// answers through con, stage, the flags and its solid block, which the tests read after stepping
// frames. start has to come before any use of the pointers, and flags meant to be there on entry
// are set before it.
class PostSlide : public Field {
protected:
    obj_mainchara* p = nullptr;
    obj_caterpillarchara* zunka = nullptr;
    obj_caterpillarchara* akwen = nullptr;
    obj_controller_dw_cyber_post_music_boss_slide* c = nullptr;
    void start(double px, double py) {
        global.darkzone = 1;
        enter(room("room_dw_cyber_post_music_boss_slide", 3200, 2720));
        p = player(px, py);
        // The followers stand 30 and 60 to the right, which is behind a player who heads left.
        zunka = eng::instance_create<obj_caterpillarchara>(px + 30, py);
        zunka->name = "zunka";
        akwen = eng::instance_create<obj_caterpillarchara>(px + 60, py);
        akwen->name = "akwen";
        c = eng::instance_create<obj_controller_dw_cyber_post_music_boss_slide>(0, 0);
    }
    int walls() { return eng::count<obj_solidblock>(); }
};

TEST_F(PostSlide, EnteringFromTheLeftClosesTheSlideAtOnce) {
    const struct {
        double x;
        int walls;
    } cases[] = {{120, 1}, {3020, 0}};
    for (auto cs : cases) {
        // A fresh world for each row, or the first row's block would still be counted in the
        // second.
        eng::world().reset();
        start(cs.x, 2600);
        EXPECT_EQ(walls(), cs.walls) << "entering at x " << cs.x;
        if (cs.walls == 1) { EXPECT_EQ(eng::find<obj_solidblock>()->x, 520); }
    }
}

TEST_F(PostSlide, TheTrioFallsOnceThenTheWallFollowsThePlayerLeft) {
    global.flag[velflags::menulock] = 1;
    start(3020, 2600);
    EXPECT_EQ(global.flag[velflags::menulock], 0) << "a lock left over is lifted";
    frame();
    EXPECT_EQ(global.flag[velflags::musicslidepast], 1);
    frame();
    EXPECT_EQ(c->con, 2);
    EXPECT_EQ(eng::count<obj_marker>(), 4) << "the three members and the table";
    frame(300);
    EXPECT_EQ(eng::count<obj_marker>(), 0) << "gone below the room";

    // Walking left: the wall appears at 2720 once his centre is past 2680, and closes in.
    p->x = 2650;
    frame();
    EXPECT_EQ(c->con, 3);
    EXPECT_EQ(global.flag[velflags::menulock], 1);
    // The controller keeps the block as a number holding its instance id, so it is cast before the
    // lookup.
    obj_solidblock* wall = eng::get<obj_solidblock>(int(c->block));
    ASSERT_NE(wall, nullptr);
    double last = wall->x;
    for (double x = 2650; x > 400; x -= 6) {
        p->x = x;
        // Between 2600 and 2500 he is put 40 further right: after 2602 comes 2596 + 40 = 2636, a
        // step back of 34 towards the wall.
        if (x < 2600 && x > 2500) p->x = x + 40;  // backs up against it: it does not give way
        frame();
        EXPECT_LE(wall->x, last) << "never moves right";
        EXPECT_GE(wall->x, 560);
        last = wall->x;
    }
    EXPECT_EQ(c->con, 4);
    EXPECT_EQ(global.flag[velflags::menulock], 0);
    EXPECT_EQ(wall->x, 560);
}

TEST_F(PostSlide, FollowersAreCarriedLeftAndRejoinNearTheLeftEnd) {
    start(3020, 2600);
    frame(2);
    p->x = 2600;
    frame();
    // Only this follower is moved, so stage[0] has to change while stage[1] stays 0.
    zunka->x = 2430;
    frame();
    EXPECT_EQ(c->stage[0], 1);
    EXPECT_EQ(zunka->follow, 0);
    EXPECT_EQ(zunka->fun, 1);
    EXPECT_EQ(zunka->image_speed, 0) << "held in one pose";
    EXPECT_EQ(c->stage[1], 0) << "Akwen still walks";
    int carried = 0;
    // The limit lets a follower who never rejoins fail on the stage check below.
    while (c->stage[0] == 1 && carried < 1000) {
        frame();
        ++carried;
    }
    EXPECT_EQ(c->stage[0], 2);
    EXPECT_LT(zunka->x, 540);
    EXPECT_EQ(zunka->follow, 1);
    EXPECT_EQ(zunka->fun, 0);
}

TEST_F(PostSlide, OnLaterVisitsNothingHappens) {
    // Set before the controller exists, as on a return to the room. Even walking to x 2000, well
    // past where the wall would appear, must then leave con at 0.
    global.flag[velflags::musicslidepast] = 1;
    start(3020, 2600);
    frame(3);
    p->x = 2000;
    frame(3);
    EXPECT_EQ(c->con, 0);
    EXPECT_EQ(eng::count<obj_marker>(), 0);
    EXPECT_EQ(walls(), 0);
}

}  // namespace
