/*
 * Drives a camera by hand, mostly by calling pan_step or compute_target once per step, and
 * compares the view position with numbers worked out beforehand. Most tests enter a room with the
 * view at 0,0 and fill slot 0 of the camera's per-view arrays, while the area test works on slot
 * 1. The view position lives in the engine, not in the camera, and carries over from one step to
 * the next. So each expectation builds on where the lines before it left the view, and steps
 * within a test can't be reordered.
 */
#include "game/overworld/camera.h"

#include <cmath>

#include "ow_fixture.h"

using namespace ow_test;

namespace {

class Camera : public Field {
protected:
    obj_camera_advanced* cam = nullptr;
    // Zeroing the view after entering the room makes an expected camerax equal to the distance
    // panned. The tests that build their own rooms skip this method and leave cam null.
    void make(int w = 3000, int h = 3000) {
        enter(room("room_test_cam", w, h));
        camerax_set(0);
        cameray_set(0);
        cam = eng::instance_create<obj_camera_advanced>(0, 0);
    }
    // View 0 follows a fixed point.
    void fixed(double tx, double ty, double style) {
        // With no target object, the target is the view's top-left corner itself, with no
        // half-view offset: fixed(100, 0, 0) ends with camerax at 100.
        cam->targetObject[0] = eng::noone;
        cam->targetX[0] = tx;
        cam->targetY[0] = ty;
        cam->panStyle[0] = style;
    }
};

TEST_F(Camera, ConstantPanReachesTheTargetWithoutOvershoot) {
    make();
    fixed(100, 0, 0);
    for (int k = 1; k <= 6; ++k) {
        cam->pan_step();
        EXPECT_EQ(camerax(), 16 * k) << k;
    }
    // Six steps of 16 reach 96. A full seventh step would give 112, so it must be cut short at
    // 100, and the eighth must not move.
    cam->pan_step();
    EXPECT_EQ(camerax(), 100);
    cam->pan_step();
    EXPECT_EQ(camerax(), 100);
}

TEST_F(Camera, EasingPanCoversAThirtiethFirstAndSitsOnTheTarget) {
    make();
    fixed(300, 0, 1);
    cam->pan_step();
    // A thirtieth of the 300 pixels is 10.
    EXPECT_NEAR(camerax(), 10, 1e-9);
    for (int k = 0; k < 30; ++k) cam->pan_step();
    EXPECT_NEAR(camerax(), 300, 1e-9);
    // A moving target is then followed exactly.
    cam->targetObject[0] = eng::noone;
    cam->lerpProgress = 1;
    cam->targetX[0] = 300;
    cam->pan_step();
    EXPECT_NEAR(camerax(), 300, 1e-9);
}

TEST_F(Camera, EasingFromTheStartPointIsLinear) {
    make();
    fixed(300, 0, 1);
    cam->lerpSmooth[0] = 0;
    // Half of the thirty steps must cover exactly half of the 300 pixels.
    for (int k = 0; k < 15; ++k) cam->pan_step();
    EXPECT_NEAR(camerax(), 150, 1e-9);
    // A forced progress instead of a time, restarting from the current position each step.
    fixed(0, 0, 1);
    cam->lerpSmooth[0] = 1;
    cam->lerpTime[0] = 0;
    cam->lerpForceAmount[0] = 0.5;
    cam->pan_step();
    EXPECT_NEAR(camerax(), 75, 1e-9);
    // Each step halves what is left: 75, 37.5, 18.75, 9.375, 4.69, 2.34, 1.17. The sixth step of
    // this loop is the first to come within 2 pixels, so the exact 0 below proves the snap.
    for (int k = 0; k < 6; ++k) cam->pan_step();
    EXPECT_EQ(camerax(), 0);  // within 2 pixels it snaps on
}

TEST_F(Camera, InstantAndAcceleratingPans) {
    make();
    fixed(500, 700, 3);
    cam->pan_step();
    EXPECT_EQ(camerax(), 500);
    EXPECT_EQ(cameray(), 700);
    fixed(1500, 700, 2);
    double last = camerax(), lastspeed = 0;
    bool sped_up = false;
    // 1000 pixels at no more than 32 a step need at least 32 steps, so 200 leave ample time to
    // speed up and settle.
    for (int k = 0; k < 200; ++k) {
        cam->pan_step();
        double sp = camerax() - last;
        if (sp > lastspeed) sped_up = true;
        EXPECT_LE(sp, 32 + 1e-9);
        EXPECT_LE(camerax(), 1500);
        last = camerax();
        lastspeed = sp;
    }
    EXPECT_TRUE(sped_up);
    EXPECT_NEAR(camerax(), 1500, 1);
}

TEST_F(Camera, LookAheadLeadsFastMotionAfterThirtySteps) {
    // The target ends at x 5520, so the extra width keeps it far from the room's right edge.
    make(20000, 3000);
    auto* t = eng::instance_create<obj_mainchara>(1000, 1000);
    cam->specialCamera[0] = 1;
    cam->panStyle[0] = 3;
    // There are 31 calls but only 30 factors of 0.9 in the expected offset, so one of the calls
    // does not ease.
    for (int k = 0; k < 31; ++k) {
        t->x += 10;  // faster than 8 a step in the light world
        cam->compute_target();
    }
    EXPECT_EQ(cam->specialCameraBorderMax[0], 240);
    // Thirty fast steps are not yet enough: the offset only eased towards 0 (from the light
    // world's 11) at a tenth a step.
    EXPECT_NEAR(cam->targetXRelative[0], 11 * std::pow(0.9, 30), 1e-9);
    double before = cam->targetXRelative[0];
    t->x += 10;
    cam->compute_target();
    // The lead now grows by a fiftieth of the gap to 160: from about 0.47 to about 3.66.
    EXPECT_NEAR(cam->targetXRelative[0], before + (160 - before) * 0.02, 1e-9);
    // After 400 steps the gap has shrunk by 0.98 to the 400th, which leaves about 0.05 pixels.
    for (int k = 0; k < 400; ++k) {
        t->x += 10;
        cam->compute_target();
    }
    EXPECT_NEAR(cam->targetXRelative[0], 160, 1);
    for (int k = 0; k < 200; ++k) {
        t->x += 1;  // slow again: back to no lead
        cam->compute_target();
    }
    EXPECT_NEAR(cam->targetXRelative[0], 0, 1);
}

TEST_F(Camera, DefaultLimitsKeepTheViewInTheRoom) {
    // Unlimited, the view would aim at 1681, 1267. The room allows at most 1360, 1020, so both
    // axes are tested.
    make(2000, 1500);
    auto* p = player(1990, 1490);
    (void)p;
    cam->panStyle[0] = 3;
    cam->pan_step();
    EXPECT_EQ(camerax(), 2000 - 640);
    EXPECT_EQ(cameray(), 1500 - 480);
}

TEST_F(Camera, LightWorldAimsLikeThePlainFollow) {
    make();
    auto* p = player(1000, 900);
    cam->panStyle[0] = 3;
    cam->pan_step();
    EXPECT_EQ(camerax(), 1000 - 320 + 11);
    EXPECT_EQ(cameray(), 900 - 240 + 17);
    (void)p;
}

TEST_F(Camera, IdleDuringDialoguesUnlessTold) {
    make();
    fixed(100, 0, 3);
    global.interact = 1;
    // Style 3 jumps in one step, so a view still at 0 was held and is not merely panning slowly.
    cam->pan_step();
    EXPECT_EQ(camerax(), 0);
    cam->ignoreFreezeArea[0] = 1;
    cam->pan_step();
    EXPECT_EQ(camerax(), 100);
    EXPECT_EQ(cam->ignoreFreeze, 1);  // kept afterwards
    // Control is free again here, so that the cutscene is the one thing left holding the view.
    global.interact = 0;
    cam->cutscene = 1;
    fixed(200, 0, 3);
    cam->pan_step();
    EXPECT_EQ(camerax(), 100);
    cam->ignoreCutscene = 1;
    cam->pan_step();
    EXPECT_EQ(camerax(), 200);
}

TEST_F(Camera, GoneTargetKeepsTheLastAimAndIgnoredAxesStay) {
    make();
    auto* t = eng::instance_create<obj_mainchara>(800, 800);
    cam->targetObject[0] = t->id;
    cam->targetObjectCenter[0] = 0;
    cam->targetXRelative[0] = cam->targetYRelative[0] = 0;
    cam->panStyle[0] = 3;
    cam->ignoreY[0] = 1;
    cam->pan_step();
    EXPECT_EQ(camerax(), 800 - 320);
    EXPECT_EQ(cameray(), 0);
    t->instance_destroy();
    // Moving the view away makes the next step prove itself: without this line the check would
    // pass even if that step did nothing.
    camerax_set(0);
    cam->pan_step();
    EXPECT_EQ(camerax(), 800 - 320);
}

TEST_F(Camera, AreasMakeOneCameraSwitchViewsWithLeeway) {
    enter(room("room_test_area", 3000, 3000));
    auto* p = player(100, 100);  // 19x38: feet at (109.5, 138)
    auto make_area = [](double x, double y) {
        auto* a = eng::instance_create<obj_camera_area>(x, y);
        return a;
    };
    // 200x200 areas (the area sprite is 20x20), both standing for view 1.
    auto* a1 = eng::world().create<obj_camera_area>(1000, 1000, [](obj_camera_area& a) {
        a.image_xscale = a.image_yscale = 10;
        a.panStyle = 3;
        a.targetX = 1234;
        a.useTargetX = 1;
    });
    auto* a2 = make_area(2000, 2000);
    EXPECT_EQ(eng::count<obj_camera_advanced>(), 1);
    // The areas made this camera themselves. The local name hides the fixture's cam, which is
    // still null in this test.
    auto* cam = eng::find<obj_camera_advanced>(0);
    EXPECT_EQ(cam->panStyle[1], 0);  // the second area copied its defaults over the first's
    a2->instance_destroy();
    a1->copied = 0;
    a1->copy_settings();
    EXPECT_EQ(cam->ignoreTargetObjectX[1], 1);
    EXPECT_EQ(cam->targetX[1], 1234);
    struct Case {
        double footx, footy;
        double view;
    };
    // Inside (edges count), then 30 px outside keeps the view, 41 px gives it back.
    const Case cases[] = {{1100, 1100, 1}, {1200, 1200, 1}, {1230, 1100, 1},
                          {1241, 1100, 0}, {1100, 1100, 1}, {1100, 959, 0}};
    for (const Case& c : cases) {
        // Turns a foot position into the player's corner, using half his width and his full
        // height: foot 1100 gives x 1090.5.
        p->x = c.footx - 9.5;
        p->y = c.footy - 38;
        a1->area_test();
        EXPECT_EQ(cam->currentView, c.view) << c.footx << "," << c.footy;
    }
    // The camera follows the area's view on the player's end step.
    p->x = 1090;
    p->y = 1062;
    frame();
    EXPECT_EQ(camerax(), 1234);
}

TEST_F(Camera, ResetterPansBackAndEndsInItsTwentyFirstStep) {
    enter(room("room_test_reset", 3000, 3000));
    auto* p = player(1000, 1000);
    eng::instance_create<obj_camera_area>(0, 0);
    ASSERT_EQ(eng::count<obj_camera_advanced>(), 1);
    int r = scr_camerareset(*p, 20)->id;  // by id: the instance is reclaimed after its end
    frame();
    EXPECT_EQ(p->cutscene, 1);
    EXPECT_EQ(eng::count<obj_camera_advanced>(), 0);
    EXPECT_EQ(eng::count<obj_camera_area>(), 0);
    frame(19);
    EXPECT_NE(eng::world().find_id(r), nullptr);
    EXPECT_EQ(p->cutscene, 1);
    frame();  // the 21st step
    EXPECT_EQ(eng::world().find_id(r), nullptr);
    EXPECT_EQ(p->cutscene, 0);
    EXPECT_EQ(camerax(), 1000 - 320 + 11);  // the plain follow resumed in that end step
}

TEST_F(Camera, ShortResetterPansOverTwentyAndEndsInItsSecondStep) {
    enter(room("room_test_reset_short", 3000, 3000));
    auto* p = player(1000, 1000);
    // A length of 1 ends in step 2, just as a length of 20 ends in step 21.
    int r = scr_camerareset(*p, 1)->id;
    frame();
    EXPECT_EQ(p->cutscene, 1);
    EXPECT_NE(eng::world().find_id(r), nullptr);
    frame();
    EXPECT_EQ(eng::world().find_id(r), nullptr);
    EXPECT_EQ(p->cutscene, 0);
}

TEST_F(Camera, OnScreenTests) {
    enter(room("room_test_onscreen", 3000, 3000));
    camerax_set(100);
    cameray_set(100);
    auto* t = eng::instance_create<obj_solidblock>(0, 300);
    t->image_xscale = t->image_yscale = 5;  // 100x100
    struct Case {
        double x, margin;
        bool on;
    };
    // The view spans x 100 to 740 and the block is 100 wide, so at x 0 its right edge is exactly
    // 100. A negative margin shrinks the view and a positive one widens it. The block's y of 300
    // is inside the view throughout, so x alone decides.
    const Case cases[] = {{0, 0, true},  // touching the left edge counts
                          {-1, 0, false},   {740, 0, true},  {741, 0, false},
                          {40, -40, true},  // reaches 40 px into the screen
                          {39, -40, false}, {-40, 40, true}, {-41, 40, false}};
    for (const Case& c : cases) {
        t->x = c.x;
        EXPECT_EQ(scr_onscreen_tolerance(*t, c.margin), c.on) << c.x << " " << c.margin;
    }
    t->x = -11;
    // This function answers the opposite question, 1 meaning outside. At -11 the right edge is 89,
    // just beyond the margin's 90.
    EXPECT_EQ(scr_outside_camera(*t, 10), 1);
    t->x = -10;
    EXPECT_EQ(scr_outside_camera(*t, 10), 0);
}

}  // namespace
