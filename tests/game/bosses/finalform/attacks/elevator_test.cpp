// The elevator: shooting the car's buttons moves it and the heart a stop, the heart held inside
// it; arms sliding into free lanes, each laser firing a giant heart along its lane that hurts;
// and electric orbs that stop hurting once their life has run out.
#include <cmath>

#include "game/battle/present/heart.h"
#include "game/battle/present/yheart.h"
#include "game/bosses/finalform/attacks/elevator.h"
#include "game/bosses/finalform/finalform.h"
#include "game/core/view.h"
#include "tests/game/bosses/finalform/attacks/ffa_fixture.h"

namespace {

using ffa_test::Wave;

// The car is made by hand without a wave, so no arms or lasers disturb the tests of its buttons
// and of its hold on the heart. Its stops are numbered from the top: 0, 1 and 2.
class FFAElevator : public Wave {
protected:
    int car_id = eng::noone;
    void SetUp() override {
        Wave::SetUp();
        car_id = eng::instance_create<obj_jneo_elevator_test>(320, 170)->id;
        frames_safe(1);
    }
    obj_jneo_elevator_test* car() { return eng::get<obj_jneo_elevator_test>(car_id); }
    // Finds a button by its my_direction, "up" or "down". Any other word gives null, which press()
    // would dereference.
    obj_jneo_elevator_test_button* button(const char* dir) {
        obj_jneo_elevator_test_button* b = nullptr;
        eng::with<obj_jneo_elevator_test_button>([&](obj_jneo_elevator_test_button& x) {
            if (x.my_direction == dir) b = &x;
        });
        return b;
    }
    // A shot standing on the button; returns the shot's id after the frame.
    int press(const char* dir, bool big = false) {
        obj_jneo_elevator_test_button* b = button(dir);
        const int s = shot_at(b->x, b->y, big);
        eng::get<obj_yheart_shot>(s)->image_yscale = 4;  // tall enough to meet a button on a moving car
        frames_safe(1);
        return s;
    }
    void ride(int frames) { frames_safe(frames); }
};

TEST_F(FFAElevator, ShootingAButtonMovesTheCarAndTheHeartOneStop) {
    // The three stops lie 115 px apart, measured from the camera's top edge.
    const double top = cameray() + 50, middle = cameray() + 165, bottom = cameray() + 280;
    press("down");
    // The press has already used one frame to register, and the move itself takes eight, so nine
    // frames see it finished.
    ride(9);
    EXPECT_EQ(car()->y, bottom) << "the first move starts from the box's centre";
    EXPECT_EQ(car()->pos, 2);
    EXPECT_GT(heart()->y, 230) << "the heart rode down with it";
    press("up");
    EXPECT_EQ(car()->movecon, 1) << "the move starts at the car's next step";
    // The press frame only sets movecon to 1. Seven steps must then fall short of the stop and the
    // eighth land on it exactly, without rounding left over.
    for (int i = 1; i < 8; ++i) {
        frames_safe(1);
        EXPECT_NE(car()->y, middle) << "step " << i;
    }
    frames_safe(1);
    EXPECT_EQ(car()->y, middle) << "115 px in 8 steps";
    EXPECT_EQ(car()->pos, 1);
    press("up");
    ride(9);
    EXPECT_EQ(car()->y, top);
    // The button still takes the press, but the car has no stop to go to and must come back to
    // rest with movecon 0 rather than stay stuck in a move.
    press("up");
    ride(9);
    EXPECT_EQ(car()->y, top) << "no stop above the top";
    EXPECT_EQ(car()->movecon, 0);
}

TEST_F(FFAElevator, AButtonIgnoresPressesForFourStepsAndWhileTheCarMoves) {
    struct Case {
        bool big;
        bool shot_flies_on;
    };
    for (const Case c : {Case{false, false}, Case{true, true}}) {
        SetUp();
        // Pressing sets the button's own countdown to 4 and starts the car, so the next press
        // meets a car that is already moving.
        const int s = press("down", c.big);
        EXPECT_EQ(alive(s), c.shot_flies_on) << (c.big ? "big" : "normal");
        EXPECT_EQ(button("down")->invincible, 4);
        // A big shot survives the press and could touch a button again, which would blur whose
        // press moved the car.
        if (alive(s)) eng::get<obj_yheart_shot>(s)->instance_destroy();
        const int again = press("up");
        EXPECT_FALSE(alive(again)) << "a normal shot is spent even when the car does not answer";
        // Long enough for the move to end. Had the second press been obeyed or stored, the car
        // would have headed up again and pos would not be 2.
        ride(10);
        EXPECT_EQ(car()->pos, 2) << "one move only, downwards";
    }
}

TEST_F(FFAElevator, TheHeartCannotLeaveTheCar) {
    struct Case {
        double dx, dy;
    };
    // Each case throws the heart 200 px out through one side, and one frame must bring it back.
    for (const Case c : {Case{-200, 0}, Case{200, 0}, Case{0, -200}, Case{0, 200}}) {
        heart_at(car()->x + c.dx, car()->y + c.dy);
        frames_safe(1);
        const double w = car()->sprite_width(), h = car()->sprite_height();
        EXPECT_GE(heart()->x, car()->x - w / 2 + 8) << c.dx << "," << c.dy;
        // The heart is placed by its top left corner and is 16 px wide, so 24 px from the right
        // edge leaves the same 8 px margin as on the left; the same goes for top and bottom.
        EXPECT_LE(heart()->x, car()->x + w / 2 - 24) << c.dx << "," << c.dy;
        EXPECT_GE(heart()->y, car()->y - h / 2 + 8) << c.dx << "," << c.dy;
        EXPECT_LE(heart()->y, car()->y + h / 2 - 24) << c.dx << "," << c.dy;
    }
    car()->instance_destroy();
    frames_safe(1);
    EXPECT_EQ(eng::count<obj_jneo_elevator_test_button>(), 0) << "the buttons die with the car";
}

class FFAElevatorWave : public Wave {
protected:
    // Replaces the fixture's controller with one of type 7, the elevator. The frame between lets
    // the old one disappear, so that wctrl() can find only the new one.
    int wave(double difficulty) {
        eng::with<obj_jneo_bulletcontroller>([](obj_jneo_bulletcontroller& c) { c.instance_destroy(); });
        frames_safe(1);
        auto* c = eng::instance_create<obj_jneo_bulletcontroller>(520, 160);
        c->type = 7;
        c->difficulty = difficulty;
        c->damage = 65;
        c->target = 0;
        return c->id;
    }
    obj_jneo_bulletcontroller* wctrl() { return eng::find<obj_jneo_bulletcontroller>(); }
};

TEST_F(FFAElevatorWave, TheCarComesAtStepTwentyAndArmsTakeFreeLanes) {
    wave(1);
    // One step short of the car's arrival, so the pair of checks fixes step 20 exactly and not
    // merely an upper limit.
    frames_safe(19);
    EXPECT_FALSE(eng::exists<obj_jneo_elevator_test>());
    frames_safe(1);
    ASSERT_TRUE(eng::exists<obj_jneo_elevator_test>());
    EXPECT_EQ(boss()->x, boss_field("xstart") + 200) << "the boss has stepped aside";
    frames_safe(9);
    ASSERT_EQ(eng::count<obj_jneo_elevator_arm>(), 1) << "the first arm nine steps later";
    obj_jneo_elevator_arm* a = eng::find<obj_jneo_elevator_arm>();
    const double lane = a->lastType;
    // Lanes are numbered -1, 0 and 1, so adding 1 gives the place in this array. The values are
    // copied at this moment and don't follow later changes.
    const double taken[3] = {wctrl()->arm1, wctrl()->arm2, wctrl()->arm3};
    EXPECT_EQ(taken[size_t(lane + 1)], 1) << "its lane is marked taken";
    // That puts the lanes at y 66, 170 and 274.
    EXPECT_NEAR(a->y, 170 + 104 * lane, 1e-9);
    // With every lane taken no arm is added; a lane frees when its arm leaves.
    wctrl()->arm1 = wctrl()->arm2 = wctrl()->arm3 = 1;
    // With all three lanes marked taken, the timer is set forward and the number of arms must
    // still not grow.
    wctrl()->btimer = 60;
    const int before = eng::count<obj_jneo_elevator_arm>();
    frames_safe(1);
    EXPECT_EQ(eng::count<obj_jneo_elevator_arm>(), before);
    wctrl()->arm1 = wctrl()->arm2 = wctrl()->arm3 = -1;
    eng::with<obj_jneo_elevator_arm>([](obj_jneo_elevator_arm& x) { x.instance_destroy(); });
    frames_safe(1);
    // Each mark is 1 for taken or -1 for free, so a sum of -3 means all three lanes are free.
    EXPECT_EQ(wctrl()->arm1 + wctrl()->arm2 + wctrl()->arm3, -3);
}

TEST_F(FFAElevatorWave, ALasersGiantHeartFliesDownItsLaneAndHurts) {
    struct Case {
        double difficulty;
        int laser_at, leaves_at;
    };
    // Both times are counted from the frame in which the arm appears. At either difficulty the
    // giant heart follows about 19 steps after the laser: 20 to 39, and 6 to 25.
    for (const Case c : {Case{0, 20, 39}, Case{1, 6, 25}}) {
        SetUp();
        wave(c.difficulty);
        // The car comes at step 20 and the first arm nine steps later, so this stops on the very
        // frame of the arm's arrival.
        frames_safe(29);
        ASSERT_EQ(eng::count<obj_jneo_elevator_arm>(), 1);
        const int arm = eng::find<obj_jneo_elevator_arm>()->id;
        const double lane_y = eng::find<obj_jneo_elevator_arm>()->y;
        int t = 0;
        while (!eng::exists<obj_jneo_biglaser_elevator>() && t < 60) {
            frames_safe(1);
            ++t;
        }
        EXPECT_EQ(t, c.laser_at) << "arm steps to its laser, difficulty " << c.difficulty;
        // t keeps counting from the loop above, so here too it is the arm's age. The caps of 60
        // and 90 end the loops if nothing is fired.
        while (!eng::exists<obj_jneo_laser_bullet>() && t < 90) {
            frames_safe(1);
            ++t;
        }
        ASSERT_TRUE(eng::exists<obj_jneo_laser_bullet>());
        EXPECT_NEAR(t, c.leaves_at, 1) << "the heart is fired as its arm starts to leave";
        obj_jneo_laser_bullet* b = eng::find<obj_jneo_laser_bullet>();
        EXPECT_NEAR(b->y, lane_y, 6);
        EXPECT_EQ(b->destroyable, 0);
        frames_safe(8);
        EXPECT_EQ(eng::find<obj_jneo_laser_bullet>()->image_xscale, 8) << "grown to full size";
        // The arm is still there in con 2, on its way out, so the heart it fired doesn't depend on
        // the arm having gone.
        EXPECT_TRUE(alive(arm) && eng::get<obj_jneo_elevator_arm>(arm)->con == 2);
        // The heart in its path takes the hit.
        eng::with<obj_jneo_elevator_test>([](obj_jneo_elevator_test& car) { car.instance_destroy(); });
        // With the car gone the heart is no longer held inside it and can be put in the lane. The
        // bullet is looked up afresh after the frames.
        obj_jneo_laser_bullet* hb = eng::find<obj_jneo_laser_bullet>();
        heart_at(hb->x - 8, hb->y - 8);
        global.inv = -1;
        const auto before = party_hp();
        frame();
        EXPECT_EQ(party_hp()[0], before[0] - 65);
    }
}

TEST_F(FFAElevatorWave, AtTheEndOfTheTurnArmsGoOrbsFadeAndTheBossComesBack) {
    wave(3);
    frames_safe(30);
    // This orb is made by hand so that one is certainly present when the turn runs down.
    auto* o = eng::instance_create<obj_jneo_elevator_electric_ball>(300, 100);
    const int oid = o->id;
    // The turn ends in two stages: at 20 the arms are removed and orbs begin to end, and at 1 the
    // boss returns to its xstart.
    global.turntimer = 20;
    frames_safe(1);
    EXPECT_EQ(eng::count<obj_jneo_elevator_arm>(), 0);
    EXPECT_TRUE(eng::get<obj_jneo_elevator_electric_ball>(oid)->ending());
    global.turntimer = 1;
    frames_safe(1);
    EXPECT_EQ(boss()->x, boss_field("xstart"));
}

TEST_F(FFAElevatorWave, AnOrbPastItsLifeHasNoShapeAndHurtsNothing) {
    auto* o = eng::instance_create<obj_jneo_elevator_electric_ball>(300, 100);
    const int oid = o->id;
    o->set_var("damage", eng::Value(65.0));
    // The orb's life hangs on alarm 0. Set to 1, it runs out in the next frame, leaving the orb
    // alive but ending.
    o->alarm[0] = 1;
    frames_safe(1);
    ASSERT_TRUE(alive(oid));
    ASSERT_TRUE(eng::get<obj_jneo_elevator_electric_ball>(oid)->ending());
    // Centred on the orb at (300, 100), so only its lost shape can explain that the heart takes no
    // harm.
    heart_at(292, 92);
    global.inv = -1;
    const auto before = party_hp();
    frame();
    EXPECT_EQ(party_hp()[0], before[0]);
    frames_safe(20);
    EXPECT_FALSE(alive(oid)) << "gone at the end of its animation";
    // A fresh orb on the heart does hurt.
    eng::instance_create<obj_jneo_elevator_electric_ball>(300, 100)->set_var("damage", eng::Value(65.0));
    // The heart hasn't moved and its HP is still the one noted in before, so the 65 lost below
    // come from the new orb alone.
    global.inv = -1;
    frame();
    EXPECT_EQ(party_hp()[0], before[0] - 65);
}

}  // namespace
