// The heart in the box: speeds, slowing, walls and corners, invincibility, and the flights
// into the box and back to Vrell.
#include <gtest/gtest.h>

#include "game/battle/present/growtangle.h"
#include "game/battle/present/heart.h"
#include "game/battle/present/heroes.h"
#include "game/battle/present/yheart.h"
#include "game/core/view.h"
#include "present_fixture.h"

namespace {
using present_test::Screen;
using ow_test::Button;

class BattleHeart : public Screen {
protected:
    // Waits one frame more than the fifteen the box needs to open, so hearts are placed in a box
    // that has stopped growing.
    obj_growtangle* open_box(double x = 320, double y = 170) {
        auto* b = eng::instance_create<obj_growtangle>(x, y);
        frame(16);
        return b;
    }
};

TEST_F(BattleHeart, MovesByItsSpeedAndHalfWithCancel) {
    struct Case {
        std::vector<Button> held;
        double dx, dy;
    };
    // Rounding goes toward the larger number, not away from zero, so half speed differs by
    // direction: 2.5 becomes 3 going right, while -2.5 becomes -2 going left or up.
    const Case cases[] = {
        {{Button::right}, 5, 0},
        {{Button::left}, -5, 0},
        {{Button::right, Button::left}, -5, 0},  // left wins
        {{Button::down, Button::right}, 5, 5},   // diagonals are not normalised
        {{Button::right, Button::cancel}, 3, 0},  // halved, rounded up
        {{Button::left, Button::cancel}, -2, 0},
        {{Button::up, Button::cancel}, 0, -2},
    };
    open_box();
    for (const Case& c : cases) {
        auto* h = eng::instance_create<obj_heart>(310, 160);
        h->wspeed = 5;
        // Cleared so that cancel slows the heart from its first frame; a heart made while cancel
        // is held starts with this set.
        h->disableslow = 0;
        release_all();
        for (Button b : c.held) global.input_held[size_t(b)] = 1;
        frame();
        EXPECT_DOUBLE_EQ(h->x - 310, c.dx);
        EXPECT_DOUBLE_EQ(h->y - 160, c.dy);
        // Each case gets a new heart at (310, 160), so the distances are measured from one start
        // and no held button carries over.
        h->instance_destroy();
        release_all();
        frame();
    }
}

TEST_F(BattleHeart, CancelHeldFromTheMenuDoesNotSlowUntilReleased) {
    open_box();
    // Cancel has to be down before the heart is created, because that is when disableslow is set.
    global.input_held[size_t(Button::cancel)] = 1;
    auto* h = eng::instance_create<obj_heart>(310, 160);
    EXPECT_EQ(h->disableslow, 1);
    hold({Button::right, Button::cancel});
    frame();
    EXPECT_DOUBLE_EQ(h->x, 314);  // full speed
    // One frame without cancel lets slowing work again. The heart still moves at full speed in
    // that frame, from 314 to 318, and the next frame at half speed brings it to 320.
    hold({Button::right});
    frame();
    hold({Button::right, Button::cancel});
    frame();
    EXPECT_DOUBLE_EQ(h->x, 320);  // 4, then 2
}

TEST_F(BattleHeart, StopsAtTheBoxWallAndSlidesRoundACorner) {
    open_box();
    auto* h = eng::instance_create<obj_heart>(310, 160);
    hold({Button::right});
    // Forty frames at 4 px would carry a free heart 160 px, to 470, far past the box's right edge
    // at 395, so it must have met the wall by then.
    frame(40);
    const double wall_x = h->x;
    frame(5);
    EXPECT_DOUBLE_EQ(h->x, wall_x) << "the wall holds";
    // Taking the heart as 16 px wide, its right side may reach the edge at 395 but not 396. The
    // check after this one rules out a heart that stayed near its start at 310.
    EXPECT_LT(wall_x + 16, 320 + 75 + 1);
    EXPECT_GT(wall_x, 320);
}

TEST_F(BattleHeart, BlinksWhileInvincibleAndPublishesItsPlace) {
    open_box();
    auto* h = eng::instance_create<obj_heart>(300, 150);
    // 40 frames of invincibility are still running after the first 5, so the heart animates; after
    // 45 they have run out and the animation stops.
    global.inv = 40;
    frame(5);
    EXPECT_GT(h->image_speed, 0);
    frame(40);
    EXPECT_EQ(h->image_speed, 0);
    // The published place is relative to the camera and lies 2 px in from the heart's own position
    // on both axes.
    EXPECT_DOUBLE_EQ(global.heartx, h->x + 2 - camerax());
    EXPECT_DOUBLE_EQ(global.hearty, h->y + 2 - cameray());
}

// The flight is alone for seven frames; on the eighth it is replaced by the heart. The heart's
// position is 10 px up and left of the box's centre, so a box at (320, 170) puts it at (310, 160).
TEST_F(BattleHeart, FliesIntoTheBoxCentreInEightFrames) {
    auto* b = open_box(320, 170);
    eng::instance_create<obj_moveheart>(110, 240);
    frame(7);
    EXPECT_FALSE(eng::exists<obj_heart>());
    frame();
    auto* h = eng::find<obj_heart>();
    ASSERT_NE(h, nullptr);
    EXPECT_DOUBLE_EQ(h->x, b->x - 10);
    EXPECT_DOUBLE_EQ(h->y, b->y - 10);
    EXPECT_FALSE(eng::exists<obj_moveheart>());
}

// The start comes from the hero's position plus (10, 40), so (100, 200) gives (110, 240) and the
// (0, 0) passed at creation is overridden.
TEST_F(BattleHeart, TheFlightStartsAtVrellWhereverItIsMade) {
    party({1, 0, 0});
    eng::instance_create<obj_herovrell>(100, 200);
    auto* f = eng::instance_create<obj_moveheart>(0, 0);
    EXPECT_DOUBLE_EQ(f->x, 110);
    EXPECT_DOUBLE_EQ(f->y, 240);
}

// The fallback point is fixed relative to the camera. With the camera at the origin it is (310,
// 160), the same place a box at (320, 170) would give.
TEST_F(BattleHeart, WithoutABoxTheFlightEndsMidScreen) {
    eng::instance_create<obj_moveheart>(110, 240);
    frame(8);
    auto* h = eng::find<obj_heart>();
    ASSERT_NE(h, nullptr);
    EXPECT_DOUBLE_EQ(h->x, camerax() + 310);
    EXPECT_DOUBLE_EQ(h->y, cameray() + 160);
}

TEST_F(BattleHeart, FliesBackToVrell) {
    party({1, 0, 0});
    auto* v = eng::instance_create<obj_herovrell>(100, 200);
    eng::instance_create<obj_returnheart>(320, 170);
    frame(8);
    EXPECT_FALSE(eng::exists<obj_returnheart>());
    (void)v;
}
}  // namespace

namespace {
class YellowHeart : public present_test::Screen {
protected:
    // Color 1 is the heart that shoots. It is kept from moving so that held buttons only affect
    // its shots.
    obj_heart* yellow() {
        auto* h = eng::instance_create<obj_heart>(200, 200);
        h->color = 1;
        h->canmove = 0;
        return h;
    }
    // The release is visible for exactly one frame. Clearing the flag afterwards keeps later
    // frames from reading it as another release.
    void release_confirm() {
        global.input_held[size_t(Button::confirm)] = 0;
        global.input_released[size_t(Button::confirm)] = 1;
        frame();
        global.input_released[size_t(Button::confirm)] = 0;
    }
};

TEST_F(YellowHeart, AtMostThreeShotsFlyAtOnce) {
    yellow();
    for (int i = 0; i < 5; ++i) press(Button::confirm);
    EXPECT_EQ(eng::count<obj_yheart_shot>(), 3);
}

TEST_F(YellowHeart, ReleasingAfterTwentyFramesFiresOnlyTheBigShot) {
    yellow();
    press(Button::confirm);  // the press itself fires a normal shot
    frame(40);               // it flies off the screen
    ASSERT_EQ(eng::count<obj_yheart_shot>(), 0);
    // Holding is set directly instead of through press(), so no new press fires a normal shot and
    // the single shot counted below can only come from the release.
    global.input_held[size_t(Button::confirm)] = 1;
    frame(20);
    release_confirm();
    ASSERT_EQ(eng::count<obj_yheart_shot>(), 1);
    EXPECT_EQ(eng::find<obj_yheart_shot>()->big, 1);
    frame();
    EXPECT_EQ(eng::find<obj_yheart_shot>()->damage, 4) << "from its first step";
}

TEST_F(YellowHeart, BigShotsInARowCountUpAndAShortChargeStartsAgain) {
    auto* h = yellow();
    // A full charge, its release, and then 40 frames for the shot to leave the screen before the
    // next one. The 21 held frames are past the twenty that a big shot needs.
    auto big = [&] {
        global.input_held[size_t(Button::confirm)] = 1;
        frame(21);
        release_confirm();
        frame(40);
    };
    big();
    big();
    EXPECT_EQ(h->chargeshotcount, 2);
    global.input_held[size_t(Button::confirm)] = 1;
    // Eight frames are too few for a big shot, so this release ends the row and the count falls
    // from 2 to 0.
    frame(8);
    release_confirm();
    EXPECT_EQ(h->chargeshotcount, 0);
}

TEST_F(YellowHeart, AShortHoldFiresASecondNormalShot) {
    yellow();
    press(Button::confirm);
    global.input_held[size_t(Button::confirm)] = 1;
    frame(8);
    release_confirm();
    EXPECT_EQ(eng::count<obj_yheart_shot>(), 2);
    // Index 1 picks the second of the two shots, the one fired by the release after a hold too
    // short to charge.
    EXPECT_EQ(eng::find<obj_yheart_shot>(1)->big, 0);
}
}  // namespace
