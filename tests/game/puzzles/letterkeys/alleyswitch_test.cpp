// The two-switch alley: the barrier is open while any switch is held, the far switch locks
// both down for good, a solved alley loses its controller, and Ivrana's first remark waits
// for 30 frames off the switches with Vrell inside the alley.
#include <gtest/gtest.h>

#include "game/core/flags.h"
#include "game/fx/forcefield.h"
#include "game/overworld/caterpillar.h"
#include "game/text/obj_choicer.h"
#include "game/text/obj_writer.h"
#include "game/overworld/markers.h"
#include "game/puzzles/alleyswitch/alleyswitch.h"
#include "game/state/globals.h"
#include "game/util/helpers.h"
#include "tests/game/overworld/ow_fixture.h"

using namespace ow_test;
using namespace velflags;

namespace {

class Alley : public Field {
protected:
    obj_mainchara* p = nullptr;
    obj_alleySwitch *near_ = nullptr, *far_ = nullptr;
    obj_controller_dw_city_big_2* c = nullptr;
    void SetUp() override {
        Field::SetUp();
        global.darkzone = 1;
        enter(room("room_dw_city_big_2", 1280, 1280));
        p = player(300, 1100);
        near_ = eng::instance_create<obj_alleySwitch>(440, 1080);
        far_ = eng::instance_create<obj_alleySwitch>(760, 1080);
        c = eng::instance_create<obj_controller_dw_city_big_2>(0, 0);
        frame();
    }
    void on(const eng::Instance& s) {
        p->x = s.x;
        p->y = s.y - 50;
        frame();
    }
};

TEST_F(Alley, TheBarrierIsOpenOnlyWhileASwitchIsHeld) {
    ASSERT_TRUE(i_ex(c->forcefield));
    on(*near_);
    EXPECT_EQ(near_->toggle, 1);
    EXPECT_FALSE(i_ex(c->forcefield));
    EXPECT_EQ(c->bothToggled, 0);
    p->x = 300;
    frame();
    EXPECT_TRUE(i_ex(c->forcefield)) << "back the step nobody holds a switch";
    EXPECT_EQ(global.flag[alleyswitch], 0);
}

TEST_F(Alley, TheFarSwitchLocksBothDownForGood) {
    on(*far_);
    frame();
    EXPECT_EQ(global.flag[alleyswitch], 1);
    p->x = 300;
    frame(3);
    EXPECT_EQ(near_->toggle, 1);
    EXPECT_EQ(far_->toggle, 1);
    EXPECT_FALSE(i_ex(c->forcefield));
    enter(room("room_dw_city_big_2b", 1280, 1280));
    auto* again = eng::instance_create<obj_controller_dw_city_big_2>(0, 0);
    const double again_id = again->id;
    auto* sw = eng::instance_create<obj_alleySwitch>(440, 1080);
    frame();
    EXPECT_FALSE(i_ex(again_id)) << "a solved alley has no controller";
    EXPECT_FALSE(eng::exists<obj_forcefield>());
    EXPECT_EQ(sw->image_index, 1) << "its switches are drawn pressed";
}

TEST_F(Alley, IvranasFirstRemarkWaitsThirtyFramesOffTheSwitchesInsideTheAlley) {
    on(*near_);
    p->x = 390;
    p->y = 1040;
    frame(29);
    EXPECT_EQ(c->con, 0);
    frame(2);
    EXPECT_GE(c->con, 1) << "her remark comes on the thirtieth frame";
}

TEST_F(Alley, AFigureOnTheNearSwitchPressesItOnlyOnTheSideRoute) {
    scr_dark_marker(near_->x, near_->y - 40, p->sprite_index)->image_xscale = 2;
    frame();
    EXPECT_EQ(near_->toggle, 0);
    global.flag[sidebprogress] = 3;
    frame();
    EXPECT_EQ(near_->toggle, 1);
}

}  // namespace

namespace {

class AlleyEvent : public Alley {
protected:
    double route_progress = 0;
    void SetUp() override {
        Alley::SetUp();
        global.flag[sidebprogress] = route_progress;
        global.char_ = {1, 4, 0};
        scr_makecaterpillar(p->x - 30, p->y, 4, 0);
        // Vrell has stepped on and off once, and stands inside the alley.
        on(*near_);
        p->x = 390;
        p->y = 1040;
        frame(31);
    }
    // Confirms every box, choosing the left answer (or the right one), until `done`.
    template <class F>
    bool confirm_until(F done, int limit = 3000, bool right_answer = false) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            if (eng::exists<obj_choicer_neo>()) {
                hold({right_answer ? right : left});
                frame();
                release_all();
            }
            if (i % 2 == 0)
                press(confirm);
            else
                frame();
        }
        return done();
    }
    void hold_near() {
        p->x = near_->x;
        p->y = near_->y - 50;
    }
};

TEST_F(AlleyEvent, IvranaCrossesWhileVrellHoldsTheNearSwitchAndTheFarOneLocksTheAlley) {
    ASSERT_TRUE(confirm_until([&] { return c->con == 3; }));
    hold_near();
    ASSERT_TRUE(confirm_until([&] { return c->con == 7; }));
    auto* fig = eng::get<obj_marker>(int(c->ivranaPuzzle));
    ASSERT_NE(fig, nullptr);
    EXPECT_FALSE(caterpillar_named("ivrana")->visible) << "her figure stands in for her follower";
    ASSERT_TRUE(confirm_until([&] { return c->con == 10; }));
    EXPECT_EQ(global.flag[alleyswitch], 1) << "her arrival on the far switch locked both";
    p->x = 700;
    ASSERT_TRUE(confirm_until([&] { return c->con == 12; }));
    EXPECT_TRUE(caterpillar_named("ivrana")->visible);
    EXPECT_FALSE(i_ex(c->ivranaPuzzle));
    EXPECT_EQ(global.flag[menulock], 0);
    EXPECT_EQ(c->failurecount, 0);
}

TEST_F(AlleyEvent, SteppingOffWhileSheWalksSendsHerBackAndCountsTheFailure) {
    ASSERT_TRUE(confirm_until([&] { return c->con == 3; }));
    hold_near();
    ASSERT_TRUE(confirm_until([&] { return c->con == 7; }));
    frame(20);
    p->x = 300;  // off the switch: the barrier comes back
    ASSERT_TRUE(confirm_until([&] { return c->con == 71; }));
    EXPECT_EQ(c->failurecount, 1);
    EXPECT_EQ(eng::get<obj_marker>(int(c->ivranaPuzzle))->x, 560) << "she walked back";
    EXPECT_TRUE(i_ex(c->forcefield));
    hold_near();
    ASSERT_TRUE(confirm_until([&] { return c->con == 10; }));
}

// Ivrana's troubled thoughts after the side route's crossing end in a question; whichever
// answer is picked, her reply is read before the route moves on. A box opened by an earlier
// scene must not leave its number behind for the answer to continue from.
TEST_F(AlleyEvent, OnTheSideRouteHerReplyFollowsEitherAnswerToHerThoughts) {
    for (int answer : {0, 1}) {
        route_progress = 3;
        SetUp();
        global.msc = 1213;  // the number of the ring scene's last box
        ASSERT_TRUE(confirm_until([&] { return c->con == 5; })) << "answer " << answer;
        p->x = 760;
        p->y = 1030;
        ASSERT_TRUE(confirm_until([&] { return c->con == 13.6; })) << "answer " << answer;
        p->x = 400;
        bool replied = false;
        confirm_until(
            [&] {
                eng::with<obj_writer>([&](obj_writer& w) {
                    replied |= w.mystring.find("out loud") != std::string::npos;
                });
                return global.flag[sidebprogress] == 4;
            },
            3000, answer == 1);
        EXPECT_EQ(global.flag[sidebprogress], 4) << "answer " << answer;
        EXPECT_TRUE(replied) << "answer " << answer;
        EXPECT_EQ(global.choice, answer);
    }
}

}  // namespace
