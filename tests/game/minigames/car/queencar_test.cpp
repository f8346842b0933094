// The steerable vehicle and the props on its course: how it steers and slides along walls,
// what its pause flags hold, how it turns finished lines over by itself, and what the talk
// triggers, pickups, crash cars and houses do when it drives into them.
#include <gtest/gtest.h>

#include "engine/assets/sprite.h"
#include "engine/assets/sprite_index.h"
#include "engine/core/world.h"
#include "game/core/view.h"
#include "game/core/flags.h"
#include "game/minigames/car/car_props.h"
#include "game/minigames/car/queencar.h"
#include "game/screen/afterimages.h"
#include "game/text/msg.h"
#include "game/text/obj_writer.h"
#include "game/text/speaker.h"
#include "game/story/scene_frame.h"
#include "tests/game/content/npc/talk_fixture.h"

using namespace ow_test;

namespace {

// Drives the city car and the swan boat, which are one object set up by its room, and lets the
// course props touch them. Setting con to 1 asks for boarding; at 2 the vehicle is active, moves
// forward by itself and carries the player. Props are created on top of the vehicle so that the
// next frame is a touch. Those that may remove themselves are looked up again by a saved id, since
// their pointers may no longer be valid.
class QueenCar : public npc_test::Talk {
protected:
    obj_queencar* car = nullptr;
    void SetUp() override {
        Talk::SetUp();
        global.darkzone = 1;
        in_room("room_dw_city_traffic_4", 4800, 480, 300);
        car = eng::instance_create<obj_queencar>(400, 200);
        frame();
    }
    // The city car boards within a single frame. The boat takes longer and its tests do not use
    // this.
    void board() {
        car->con = 1;
        frame();
    }
};

TEST_F(QueenCar, BoardingTheCarHidesThePartyAndItDrivesItselfForward) {
    board();
    EXPECT_EQ(car->con, 2);
    EXPECT_EQ(car->active, 1);
    EXPECT_FALSE(p->visible);
    EXPECT_EQ(global.interact, 1);
    const double x0 = car->x;
    frame(10);
    // Forward motion needs no button: 10 frames at 4 px are 40.
    EXPECT_DOUBLE_EQ(car->x, x0 + 40) << "the car moves 4 px a frame";
    EXPECT_DOUBLE_EQ(p->x, car->x + 85) << "Vrell rides at the wheel";
    EXPECT_DOUBLE_EQ(p->y, car->y);
}

TEST_F(QueenCar, SteeringAndPauseFlags) {
    // dx and dy are the steps expected from one frame with those buttons and pause flags.
    struct Case {
        std::initializer_list<Button> held;
        bool pause_x, pause_y;
        double dx, dy;
    };
    const Case cases[] = {
        {{up}, false, false, 4, -2},
        {{down}, false, false, 4, 2},
        {{up, down}, false, false, 4, 2},  // down wins
        {{up}, true, false, 0, -2},        // held in place, still steerable
        {{down}, false, true, 4, 0},
    };
    board();
    for (const Case& c : cases) {
        // Position and both pause flags are written anew for every case, so each result is one
        // frame's step from (400, 200).
        car->x = 400;
        car->y = 200;
        car->pause_x_move = c.pause_x;
        car->pause_y_move = c.pause_y;
        // The buttons replace those of the case before. A down left over from the third case would
        // win over the up of the fourth.
        hold(c.held);
        frame();
        EXPECT_DOUBLE_EQ(car->x, 400 + c.dx);
        EXPECT_DOUBLE_EQ(car->y, 200 + c.dy);
    }
    release_all();
}

TEST_F(QueenCar, AWallStopsOnlyTheBlockedAxis) {
    board();
    // A wall just above the car: driving up and forward slides along it.
    const double top = car->bbox_top();
    // The wall's lower edge lies exactly at the car's top, so the first upward step already meets
    // it. It spans 300 to 700 and stays above the car as it moves forward.
    wall(300, top - 40, 400, 40);
    hold({up});
    const double x0 = car->x, y0 = car->y;
    frame();
    EXPECT_DOUBLE_EQ(car->x, x0 + 4);
    EXPECT_DOUBLE_EQ(car->y, y0) << "the wall above holds the vertical step";
    // Walls ahead and above: it stands still with Vrell still seated.
    wall(car->bbox_right() + 1, top - 100, 40, 400);
    // The new wall begins one pixel ahead of the car, less than its 4 px step. Up is still held,
    // so both axes are blocked and x stays at the x0 + 4 of the frame before.
    frame();
    EXPECT_DOUBLE_EQ(car->x, x0 + 4);
    EXPECT_DOUBLE_EQ(p->x, car->x + 85);
    release_all();
}

TEST_F(QueenCar, AFinishedLineIsConfirmedAfterSixtyFrames) {
    board();
    scr_speaker("no_name");
    // The first line ends in a plain slash and waits to be turned over; the percent sign on the
    // second closes the box.
    msgsetloc(0, "* One./", "test_line_one");
    msgnextloc("* Two./%", "test_line_two");
    open_box();
    frame();
    int waited = 0;
    auto* w = eng::find<obj_writer>();
    ASSERT_NE(w, nullptr);
    // Typing time is not part of the sixty frames, so the count starts once halt shows the line is
    // finished.
    while (w->halt == 0 && waited < 400) {
        frame();
        ++waited;
    }
    ASSERT_NE(w->halt, 0) << "the first line never finished typing";
    // 58 frames stay just inside the wait, so the line must still be there.
    frame(58);
    EXPECT_NE(w->halt, 0) << "a finished line waits sixty frames before it is confirmed";
    // No button is pressed here; the box has to close by the car's own confirms, within 600
    // frames.
    for (int i = 0; i < 600 && d_ex(); ++i) frame();
    EXPECT_FALSE(d_ex()) << "the car turned both lines over by itself";
}

TEST_F(QueenCar, TalkTriggersRequestLinesButTheCarSaysNothing) {
    board();
    auto* t = eng::instance_create<obj_queencar_talktrigger>(car->x, car->y);
    t->sprite_index = spr("spr_queen_car_right");
    const int tid = t->id;
    frame();
    EXPECT_EQ(eng::get<obj_queencar_talktrigger>(tid), nullptr) << "a touched trigger goes";
    EXPECT_EQ(car->talkcon, 1);
    // The request is taken up one frame after the touch: dotalk falls to 0 although no box opens.
    frame();
    EXPECT_EQ(car->dotalk, 0);
    EXPECT_FALSE(d_ex()) << "the city car has no lines";

    auto* special = eng::instance_create<obj_queencar_talktrigger>(car->x, car->y);
    special->sprite_index = spr("spr_queen_car_right");
    special->specialtalkcon = 7;
    frame();
    // A special trigger sets its own number, 7, and leaves the ordinary count at 1.
    EXPECT_EQ(car->talkcon, 1) << "a special trigger leaves the count alone";
    EXPECT_EQ(car->specialtalkcon, 7);
    EXPECT_EQ(car->dospecialtalk, 1);
}

TEST_F(QueenCar, APickupWithoutItsSceneJustDisappears) {
    auto* pick = eng::instance_create<obj_queencar_pickup>(car->x, car->y);
    pick->sprite_index = spr("spr_caradventure_banana");
    const int id = pick->id;
    frame();
    EXPECT_EQ(eng::get<obj_queencar_pickup>(id), nullptr);
    EXPECT_FALSE(played("snd_banana_get"));
}

TEST_F(QueenCar, ACrashCarCountsOnceAndTakesItsExplosionAway) {
    auto* c = eng::instance_create<obj_car_crash>(car->x, car->y);
    const int id = c->id;
    EXPECT_DOUBLE_EQ(c->hspeed(), -4);
    frame();
    ASSERT_NE(eng::get<obj_car_crash>(id), nullptr);
    EXPECT_TRUE(c->crash);
    EXPECT_FALSE(c->visible);
    EXPECT_TRUE(played("snd_car_crash"));
    // The explosion is kept as an instance id, so it can still be looked up after both it and the
    // car are gone.
    const int boom = int(c->explosion);
    ASSERT_NE(eng::get<obj_animation>(boom), nullptr);
    // The sound log keeps the first crash, which would make the check below see it again.
    ow::sound_log().clear();
    frame();
    EXPECT_FALSE(played("snd_car_crash")) << "a second touch does nothing";
    // One frame since the crash and 29 more make the 30 after which both are removed.
    frame(29);
    EXPECT_EQ(eng::get<obj_car_crash>(id), nullptr) << "gone 30 frames after the crash";
    EXPECT_EQ(eng::get<obj_animation>(boom), nullptr);
}

TEST_F(QueenCar, AnUntouchedCrashCarLeavesTwoHundredPixelsPastTheView) {
    // Without the player's car nothing can be hit, so the crash car goes only by its distance from
    // the view.
    car->instance_destroy();
    // From 190 px left of the view at 4 px a frame it is 198 out after two frames, still inside
    // the 200, and 206 out after four.
    auto* c = eng::instance_create<obj_car_crash>(camerax() - 190, 240);
    const int id = c->id;
    frame(2);
    ASSERT_NE(eng::get<obj_car_crash>(id), nullptr);
    EXPECT_DOUBLE_EQ(c->hspeed(), -4);
    frame(2);
    EXPECT_EQ(eng::get<obj_car_crash>(id), nullptr);
}

TEST_F(QueenCar, TheSpawnerSendsACarAtOnceThenEveryNinetyFrames) {
    car->instance_destroy();
    eng::instance_create<obj_car_crash_controller>(0, 0);
    frame();
    EXPECT_EQ(eng::count<obj_car_crash>(), 1);
    const obj_car_crash* first = eng::find<obj_car_crash>();
    // The car comes in one of two lanes, so either height is right.
    EXPECT_TRUE(first->y == 240 || first->y == 320);
    // The first car came on frame 1. After 89 more there is still one, and the next frame, 90
    // after the first, brings the second.
    frame(89);
    EXPECT_EQ(eng::count<obj_car_crash>(), 1);
    frame();
    EXPECT_EQ(eng::count<obj_car_crash>(), 2);
}

class SwanBoat : public npc_test::Talk {
protected:
    void SetUp() override {
        Talk::SetUp();
        global.darkzone = 1;
        room("room_dw_city_traffic_4", 640, 480);
        enter(room("room_dw_mansion_acid_tunnel", 4000, 480));
        p = player(100, 300);
        frame();
    }
};

TEST_F(SwanBoat, TheBoatTakesItsSettingFromTheRoomAndBoardsOverFifteenFrames) {
    auto* b = eng::instance_create<obj_queencar>(200, 250);
    frame();
    // The test does not set swan; the boat takes it from the room it is in.
    EXPECT_EQ(b->swan, 1);
    b->con = 1;
    frame();
    // 1.5 is the boarding state the city car skips. One frame to enter it, 13 in it and one to
    // leave make 15, and the boat is not active until the last.
    EXPECT_EQ(b->con, 1.5);
    frame(13);
    EXPECT_EQ(b->active, 0);
    frame();
    EXPECT_EQ(b->con, 2);
    EXPECT_EQ(b->active, 1);
    const double x0 = b->x;
    frame(2);
    EXPECT_DOUBLE_EQ(b->x, x0 + 4) << "the boat drifts 2 px a frame";
    // The seat offset differs from the car's: 80 across and 20 down, against 85 and 0.
    EXPECT_DOUBLE_EQ(p->x, b->x + 80);
    EXPECT_DOUBLE_EQ(p->y, b->y + 20);
}

TEST_F(SwanBoat, AHouseCountsOneBumpPerHouse) {
    auto* b = eng::instance_create<obj_queencar>(200, 250);
    b->sprite_index = eng::sprite_find("spr_swanboat");
    auto* h = eng::instance_create<obj_npc_acid_house>(200, 250);
    h->sprite_index = eng::sprite_find("spr_acid_house");
    // The boat overlaps the house for all three frames, yet the flag must read 1; bumped on the
    // house keeps it from counting again.
    frame(3);
    EXPECT_EQ(global.flag[acidhousehits], 1);
    EXPECT_TRUE(h->bumped);
    // The visible house is a separate instance that the house holds by id, and the knocked-over
    // frame is set on that one.
    eng::Instance* pic = inst(h->house_sprite);
    ASSERT_NE(pic, nullptr);
    EXPECT_EQ(pic->image_index, 1) << "the picture shows the house knocked over";
}

}  // namespace

namespace {

class BoatLines : public npc_test::Talk {
protected:
    void SetUp() override {
        Talk::SetUp();
        global.darkzone = 1;
        room("room_dw_mansion_acid_tunnel", 640, 480);
        enter(room("room_dw_mansion_acid_tunnel_puzzle_entrance", 4000, 480));
        p = player(100, 300);
        frame();
    }
};

TEST_F(BoatLines, WithTheLeverPulledAkwenUrgesVrellOnBeforeTheBoatMoves) {
    global.flag[handslever] = 1;
    auto* b = eng::instance_create<obj_queencar>(200, 250);
    b->con = 1;
    // Boarding takes the same 15 frames, but with the lever flag set it leads to 1.6, where the
    // boat waits on the dialogue, instead of to 2.
    frame(15);
    EXPECT_EQ(b->con, 1.6);
    EXPECT_TRUE(d_ex()) << "Akwen's line";
    EXPECT_EQ(b->active, 0);
    // Reading the box to its end is what lets the boat go on from 1.6 to 2.
    ASSERT_TRUE(finish());
    EXPECT_EQ(b->active, 1) << "the ride starts the frame after the box closes";
    EXPECT_EQ(b->con, 2);
}

TEST_F(BoatLines, TheBoatSpeaksItsFirstTwoRequestsAndNoMore) {
    auto* b = eng::instance_create<obj_queencar>(200, 250);
    b->con = 1;
    frame(16);
    ASSERT_EQ(b->con, 2);
    // Held in place, the boat cannot drift into anything while the lines are read.
    b->pause_x_move = true;
    for (double n : {1.0, 2.0, 3.0}) {
        b->talkcon = n;
        b->dotalk = 1;
        frame();
        // Requests 1 and 2 open a box and request 3 does not, yet dotalk is cleared in all three
        // cases, so an unanswered request does not stay pending.
        EXPECT_EQ(d_ex(), n < 3) << "request " << n;
        EXPECT_EQ(b->dotalk, 0);
        for (int i = 0; i < 600 && d_ex(); ++i) frame();
        EXPECT_FALSE(d_ex()) << "the boat turns its own lines over";
    }
}

}  // namespace
