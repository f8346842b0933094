// The bullet box: opening, custom sizes, closing early and holding the heart in.
#include <gtest/gtest.h>

#include "engine/assets/sprite.h"
#include "game/battle/present/backdrop.h"
#include "game/battle/present/growtangle.h"
#include "game/battle/present/heart.h"
#include "present_fixture.h"

namespace {
using present_test::Screen;

class BulletBox : public Screen {};

// The box is still growing (growcon 1) after 14 frames, and the fifteenth makes it open (growcon
// 2). A box left at its default size needs no picture of its own, so customBox stays 0.
TEST_F(BulletBox, ADefaultBoxOpensTo150PixelsInFifteenFrames) {
    auto* b = eng::instance_create<obj_growtangle>(320, 170);
    frame(14);
    EXPECT_EQ(b->growcon, 1);
    frame();
    EXPECT_EQ(b->growcon, 2);
    EXPECT_DOUBLE_EQ(b->sprite_width(), 150);
    EXPECT_DOUBLE_EQ(b->sprite_height(), 150);
    EXPECT_DOUBLE_EQ(b->image_angle, 0);
    EXPECT_EQ(b->customBox, 0);
}

TEST_F(BulletBox, ACustomSizeBuildsItsOwnPicture) {
    struct Case {
        double sx, sy;
        bool custom;
        bool visible;
    };
    // The picture's expected size works out at 37.5 pixels per unit of scale: 3.2 gives 120, and
    // 1.5 gives 56.25, which becomes 56. The third case repeats the first size on a hidden box,
    // which must not build a picture.
    const Case cases[] = {{3.2, 1.5, true, true}, {2, 2, false, true}, {3.2, 1.5, false, false}};
    for (const Case& c : cases) {
        auto* b = eng::instance_create<obj_growtangle>(320, 170);
        b->maxxscale = c.sx;
        b->maxyscale = c.sy;
        b->visible = c.visible;
        frame(16);
        EXPECT_EQ(b->customBox == 1, c.custom) << c.sx << "x" << c.sy;
        if (c.custom) {
            const eng::Sprite* s = eng::sprite_info(int(b->field("spr_custom_box").num()));
            // Stops the test here on a null sprite, because the next two checks read through the
            // pointer.
            ASSERT_NE(s, nullptr);
            EXPECT_EQ(s->width, 120);
            EXPECT_EQ(s->height, 56);
        }
        // Setting growcon to 3 is how a box is told to close; it removes itself once it has
        // shrunk.
        b->growcon = 3;
        frame(20);
        EXPECT_FALSE(eng::exists<obj_growtangle>());
        // A box's picture of its own is kept for the next wave of its size: none leaves a clean-up
        // behind to delete it.
        EXPECT_FALSE(eng::exists<obj_battle_cleanup>());
        frame(31);
    }
}

// Closing takes as long as the opening had run: six frames of growth, so the box survives five
// frames of shrinking and is gone on the sixth.
TEST_F(BulletBox, ToldToCloseEarlyItShrinksFromWhereItWas) {
    auto* b = eng::instance_create<obj_growtangle>(320, 170);
    frame(6);
    b->growcon = 3;
    frame(5);
    EXPECT_TRUE(eng::exists<obj_growtangle>());
    frame();
    EXPECT_FALSE(eng::exists<obj_growtangle>());
}

TEST_F(BulletBox, HoldsTheHeartInOnlyWhileMovingUnlessMegakeep) {
    auto* b = eng::instance_create<obj_growtangle>(320, 170);
    frame(16);
    auto* h = eng::instance_create<obj_heart>(100, 100);
    // The heart cannot move by itself, so a change in its position has to come from the box.
    h->canmove = 0;
    b->keep = 1;
    frame();
    EXPECT_DOUBLE_EQ(h->x, 100) << "a still box leaves the heart alone";
    b->megakeep = 1;
    frame();
    // The left edge is 320 - 75 = 245 and the heart is held 5 px inside it, at 250. Vertically the
    // same sum gives 100, where the heart already stood.
    EXPECT_DOUBLE_EQ(h->x, 320 - 75 + 5);
    EXPECT_DOUBLE_EQ(h->y, 170 - 75 + 5);
}

TEST_F(BulletBox, PictureOfTheOpenBox) {
    eng::instance_create<obj_growtangle>(320, 170);
    frame(8);
    EXPECT_EQ(picture("box_opening.png"), 15393369086851912213u);
    frame(10);
    EXPECT_EQ(picture("box_open.png"), 7316853308492521668u);
}
}  // namespace
