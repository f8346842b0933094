// Screen effects as the player sees them: the covers' picture, the shaken view and
// objects coming back to rest, afterimages fading, pans, emotes and later calls.
#include <cmath>

#include "cutscene_fixture.h"
#include "engine/assets/sprite_index.h"
#include "engine/render/surface.h"
#include "game/core/flags.h"
#include "game/overworld/camera.h"
#include "game/overworld/markers.h"
#include "game/screen/screen_fx.h"
#include "game/util/tweens.h"

using namespace cs_test;

namespace {

// How dark the middle of the picture is: 0 the room's gray, 1 black.
double cover_at_centre() {
    // The surface is 640 by 480, so this reads its middle pixel. It sees what the last frame drew,
    // so a test has to run a frame before asking.
    const eng::Color c = eng::surface_getpixel(eng::application_surface(), 320, 240);
    // The uncovered room has a red of 128. A black cover at a quarter strength leaves 96, and 1 -
    // 96 / 128 gives 0.25.
    return 1 - eng::color_get_red(c) / 128.0;
}

TEST_F(Scene, AFadeOutCoversThePictureOnItsNthFrameAndAFadeInClearsIt) {
    // Four frames of fading add a quarter each, giving 0.25, 0.5, 0.75 and 1. The loop runs a
    // fifth frame to see that the cover stays opaque instead of going away.
    scr_fadeout(4);
    std::vector<double> seen;
    for (int k = 0; k < 5; ++k) {
        frame();
        seen.push_back(cover_at_centre());
    }
    EXPECT_NEAR(seen[0], 0.25, 0.02);
    EXPECT_NEAR(seen[1], 0.5, 0.02);
    EXPECT_NEAR(seen[2], 0.75, 0.02);
    EXPECT_NEAR(seen[3], 1.0, 0.01) << "opaque on its fourth drawn frame";
    EXPECT_NEAR(seen[4], 1.0, 0.01) << "and it holds";

    // A finished fade-out keeps covering the picture, so it has to be removed by hand. Left in
    // place, it would hold the middle pixel black and hide the fade-in from the readings below.
    eng::with<obj_fadeout>([](obj_fadeout& f) { f.instance_destroy(); });
    scr_fadein(30);
    // After 29 of 30 frames the cover is at 1 - 29 / 30, about 0.033. The tolerance of 0.02 is
    // smaller than that, so a cover that had already cleared would fail here.
    frame(29);
    EXPECT_TRUE(eng::exists<obj_fadein>());
    EXPECT_NEAR(cover_at_centre(), 1.0 / 30, 0.02);
    frame();
    EXPECT_FALSE(eng::exists<obj_fadein>()) << "gone after 30 drawn frames";
    EXPECT_NEAR(cover_at_centre(), 0, 0.01);
}

TEST_F(Scene, TheQueuedFadeGoesBlackOverItsFramesAndClearsAgainWhenReversed) {
    make_master();
    c_fadeout(30);
    // The wait outlasts the 30-frame fade by ten frames, so the reverse starts from a fully black
    // cover. Queued in the first frame, a wait of 40 resumes in frame 41, which is the 30 frames
    // plus the 11 run below.
    c_wait(40.0);
    c_fadein(15);
    c_wait(20.0);
    frame(30);
    EXPECT_NEAR(cover_at_centre(), 1.0, 0.01);
    frame(11);
    EXPECT_NEAR(cover_at_centre(), 14.0 / 15, 0.02) << "reversed: clearing over 15 frames";
    frame(15);
    EXPECT_FALSE(eng::exists<obj_fadeout>());
    EXPECT_NEAR(cover_at_centre(), 0, 0.01);
}

TEST_F(Scene, AWhiteFadeHasTheSameTimingAndTheReverseWithNoFadeDoesNothing) {
    make_master();
    // This reverse is queued before there is a fade to turn round. It must leave no cover behind,
    // or the count at the end and the white pixel would be wrong.
    c_fadein(10);
    c_fadeout_color(2, double(eng::c_white));
    c_wait(5.0);
    // The fade is two frames long and draws in the frame that creates it, so two frames are enough
    // for full white. The exact comparison leaves no room for a remaining trace of the gray room.
    frame(2);
    const eng::Color c = eng::surface_getpixel(eng::application_surface(), 320, 240);
    EXPECT_EQ(c, eng::c_white);
    EXPECT_EQ(eng::count<obj_fadeout>(), 1) << "the reverse before it created nothing";
}

TEST_F(Scene, ADoorsPersistentFadeLivesThroughTheRoomChangeAndCoversTheLargerRoom) {
    eng::RoomData small;
    small.name = "room_small";
    small.width = 320;
    small.height = 240;
    // The index is read before the room is added, so it equals the slot the new room gets. The
    // second room is a copy of the first and needs its own index set in the same way.
    small.index = eng::world().rooms().count();
    const int s = eng::world().rooms().add(small);
    eng::RoomData big = small;
    big.name = "room_big";
    big.width = 2000;
    big.height = 1000;
    big.index = eng::world().rooms().count();
    const int b = eng::world().rooms().add(big);
    eng::world().enter_room_now(s);
    auto* f = eng::instance_create<obj_persistentfadein>(0, 0);
    // The size is worked out from the room's width: 10 + 320 / 4 is 90. The large room must give
    // 10 + 2000 / 4, which is 510, so an unchanged 90 after the room change would show that the
    // cover was not resized.
    EXPECT_EQ(f->length, 10 + 320 / 4);
    // The id is kept because the pointer is only good while the instance lives. Looking the id up
    // again tells a surviving fade from one that was removed, where the lookup gives null.
    const int id = f->id;
    eng::world().goto_room(b);
    frame();
    auto* still = eng::get<obj_persistentfadein>(id);
    ASSERT_NE(still, nullptr);
    EXPECT_EQ(still->length, 10 + 2000 / 4);
    EXPECT_EQ(still->height, 10 + 1000 / 4);
    // With the large room's length of 510 this is 2040 - 20 = 2020, past the room's width of 2000.
    EXPECT_GE(4 * still->length - 20, 2000) << "reaches past the right edge";
    frame(13);
    EXPECT_EQ(eng::get<obj_persistentfadein>(id), nullptr) << "gone after its 13th drawn frame";
}

TEST_F(Scene, AScreenShakeMovesTheViewByTheDecayingOffsetsAndPutsItBack) {
    // One shake: its strength on both axes, the number of frames each offset is held, and the
    // view's expected distance from its start after each frame.
    struct Case {
        double x, y, speed;
        std::vector<double> offsets;
    };
    // The sign flips at each change. The first flip keeps the strength and each later one loses 1,
    // so 4 gives 4, -4, 3, -2, 1, 0. With a speed of 3 each offset lasts three frames, and the
    // first frame at 0 ends the shake.
    const std::vector<Case> cases = {
        {4, 4, 1, {4, -4, 3, -2, 1, 0}},
        {2, 2, 1, {2, -2, 1, 0}},
        {2, 2, 3, {2, 2, 2, -2, -2, -2, 1, 1, 1, 0}},
    };
    for (const Case& c : cases) {
        // The view starts away from 0 on both axes, so the check covers the return to the old
        // position and not merely a reset to the corner.
        eng::world().room_state().views[0].x = 100;
        eng::world().room_state().views[0].y = 50;
        auto* sh = eng::instance_create<obj_shake>(0, 0);
        // The values are set after creation and before the first step, so they replace the shake's
        // defaults in time for the first offset.
        sh->shakex = c.x;
        sh->shakey = c.y;
        sh->shakespeed = c.speed;
        for (size_t k = 0; k < c.offsets.size(); ++k) {
            frame();
            EXPECT_EQ(view_x() - 100, c.offsets[k])
                << "frame " << k + 1 << " of shake " << c.x << "/" << c.speed;
            EXPECT_EQ(view_y() - 50, c.offsets[k]);
        }
        // The last offset in every list is 0, and the shake has to be gone in that same frame. A
        // leftover one would also make the next case's shake drop out, as a second shake does.
        EXPECT_FALSE(eng::exists<obj_shake>());
    }
}

TEST_F(Scene, ASecondShakeIsDroppedAndShakeOffKeepsTheViewStill) {
    // The first shake runs on the default strength, so its first offset is 4. The second is
    // already dead when the create call returns, and the offsets are those of one shake alone.
    eng::instance_create<obj_shake>(0, 0);
    auto* second = eng::instance_create<obj_shake>(0, 0);
    EXPECT_FALSE(second->is_alive());
    frame();
    EXPECT_EQ(view_x(), 4);
    frame(6);
    EXPECT_EQ(view_x(), 0);

    // The flag holds the view at 0 without removing the shake object, so code that waits for the
    // shake to end keeps its timing.
    global.flag[noshake] = 1;
    eng::instance_create<obj_shake>(0, 0);
    for (int k = 0; k < 5; ++k) {
        frame();
        EXPECT_EQ(view_x(), 0);
        // The shake must exist after each of the first four frames. In the fifth pass either
        // answer is accepted, and just the view is checked.
        EXPECT_TRUE(k == 4 || eng::exists<obj_shake>()) << "it still runs its course";
    }
}

TEST_F(Scene, AnObjectShakeRattlesTheActorAndLeavesItWhereItStarted) {
    // One object shake: the world it happens in, which of the two calls starts it, and the actor's
    // expected distance from x 100 after each step.
    struct Case {
        double darkzone;
        bool mini;
        std::vector<double> offsets;
    };
    // The first move is to the left, and the sign flips each step. The strength starts at 8 and
    // loses 2 a step in the dark world, or starts at 4 and loses 1 elsewhere. The small shake
    // starts at 3 and is one step shorter.
    for (const Case& c : {Case{1, false, {-8, 6, -4, 2, 0}}, Case{0, false, {-4, 3, -2, 1, 0}},
                          Case{0, true, {-3, 2, -1, 0}}}) {
        global.darkzone = c.darkzone;
        auto* a = eng::instance_create<obj_actor>(100, 80);
        if (c.mini)
            scr_minishakeobj(*a);
        else
            scr_shakeobj(*a);
        for (size_t k = 0; k < c.offsets.size(); ++k) {
            frame();
            EXPECT_EQ(a->x - 100, c.offsets[k]) << "step " << k + 1 << " dark " << c.darkzone;
            EXPECT_EQ(a->y, 80);
        }
        EXPECT_FALSE(eng::exists<obj_shakeobj>());
        a->instance_destroy();
    }
}

TEST_F(Scene, TheQueuedShakeCommandsShakeTheSelectedActorAndTheView) {
    global.darkzone = 1;
    make_master();
    auto* a = actor(0, 100, 80);
    c_sel(0);
    c_shakeobj();
    // Both shakes are queued with no wait between them, so they are created in the same frame and
    // run side by side. The view goes 2, -2, 1, 0, and the actor starts 8 to the left.
    c_shakex(2, 2, 1);
    c_wait(10.0);
    frame();
    EXPECT_EQ(view_x(), 0) << "both start on their first step, the next frame";
    EXPECT_EQ(a->x, 100);
    frame();
    EXPECT_EQ(a->x, 92);
    EXPECT_EQ(view_x(), 2);
    frame();
    EXPECT_EQ(view_x(), -2);
    // This makes eight frames in all. The actor's five offsets fill frames 2 to 6 and the view's
    // four fill frames 2 to 5, so both are back at rest.
    frame(5);
    EXPECT_EQ(a->x, 100);
    EXPECT_EQ(view_x(), 0);
}

TEST_F(Scene, AfterimagesFadeOutInThePartsFrames) {
    auto* a = eng::instance_create<obj_actor>(10, 10);
    a->sprite_index = eng::sprite_find("spr_vrelld");
    // The lifetime is the starting alpha divided by the fade, rounded up: 1 / 0.04 is 25, 2 / 0.04
    // is 50, and 1 / 0.08 is 12.5, so 13. The fade value also picks which of the two calls makes
    // the image.
    struct Case {
        double alpha, fade;
        int steps;
    };
    for (const Case& c :
         {Case{1, 0.04, 25}, Case{2, 0.04, 50}, Case{1, 0.08, 13}}) {  // steps it lives
        auto* ai = eng::get<obj_afterimage>(
            int(c.fade == 0.08 ? scr_afterimagefast(*a) : scr_afterimage(*a)));
        ASSERT_NE(ai, nullptr);
        EXPECT_EQ(ai->sprite_index, a->sprite_index);
        // The alpha is overwritten before the first step, which is how the second case gets twice
        // the life from the same call.
        ai->image_alpha = c.alpha;
        const int id = ai->id;
        frame(c.steps - 1);
        EXPECT_NE(eng::world().find_id(id), nullptr) << c.alpha << " at " << c.fade;
        frame();
        EXPECT_EQ(eng::world().find_id(id), nullptr) << c.alpha << " at " << c.fade;
    }
    const int g = int(scr_afterimage_grow(*a));
    // The scale grows by 0.2 a step from 1, so ten steps give 3. The eleventh step removes the
    // image, so its scale is read one step before that.
    frame(10);
    ASSERT_NE(eng::get<obj_afterimage_grow>(g), nullptr);
    EXPECT_NEAR(eng::get<obj_afterimage_grow>(g)->image_xscale, 1 + 2.0, 1e-9);
    frame();
    EXPECT_FALSE(eng::exists<obj_afterimage_grow>()) << "gone on the 11th step, grown by 2.2";
    auto* cut = eng::get<obj_afterimage_cut>(int(scr_afterimage_cut(*a)));
    // The cut image takes its width from the sprite, which is 19 wide.
    EXPECT_EQ(cut->width, 19);
    frame(10);
    EXPECT_TRUE(eng::exists<obj_afterimage_cut>());
    frame();
    EXPECT_FALSE(eng::exists<obj_afterimage_cut>()) << "after 11 frames at 0.1";
}

TEST_F(Scene, AFrameAnimationDrivesItsTargetToTheLastFrameAndStops) {
    auto* a = eng::instance_create<obj_actor>(10, 10);
    a->auto_walk = 0;
    scr_anim(*a, eng::sprite_find("spr_vrelld"), 0.5);  // four frames
    frame();
    EXPECT_EQ(a->sprite_index, eng::sprite_find("spr_vrelld"));
    EXPECT_EQ(a->image_index, 0);
    // The first frame shows index 0, and each later one adds 0.5. Five more frames give 2.5, and
    // the sixth reaches 3, the last index of a four-frame sprite, where the animation object
    // removes itself.
    frame(5);
    EXPECT_TRUE(eng::exists<obj_anim>());
    EXPECT_EQ(a->image_index, 2.5);
    frame();
    EXPECT_EQ(a->image_index, 3) << "the last frame on the sixth step after the start step";
    EXPECT_FALSE(eng::exists<obj_anim>());
}

TEST_F(Scene, PansGlideOrStepTheViewAndCentringStaysInsideTheRoom) {
    scr_pan_lerp(100, 0, 10);
    for (int k = 1; k <= 10; ++k) {
        frame();
        EXPECT_DOUBLE_EQ(view_x(), 10.0 * k);
    }
    EXPECT_FALSE(eng::exists<obj_panner>());
    scr_pan(nullptr, 4, 0, 20);
    // The pan moves 4 a frame for 20 frames, so it adds 80 to the 100 reached before. The five
    // extra frames show that it stops by itself.
    frame(25);
    EXPECT_DOUBLE_EQ(view_x(), 180) << "80 more, unclamped";

    struct Case {
        double x, y, want_x, want_y;
    };
    // The first two points lie near opposite corners, where centring would leave the room, so the
    // view is held at 0, 0 and at 640, 480. The third is free: 320 - 19 / 2 rounds down to 310 and
    // 240 - 38 / 2 is 221, giving 290 and 179.
    for (const Case& c : {Case{5, 5, 0, 0}, Case{1270, 950, 1280 - 640, 960 - 480},
                          Case{600, 400, 600 - 310, 400 - 221}}) {
        auto* a = eng::instance_create<obj_marker>(c.x, c.y);
        a->sprite_index = eng::sprite_find("spr_vrelld");  // 19 by 38
        // A pan of one frame puts the view in place in the next frame, so each case ends where it
        // should no matter where the one before left the view.
        scr_pan_to_obj(*a, 1);
        frame();
        EXPECT_DOUBLE_EQ(view_x(), c.want_x) << c.x;
        EXPECT_DOUBLE_EQ(view_y(), c.want_y) << c.y;
        a->instance_destroy();
    }
}

TEST_F(Scene, AnEmoteBubbleStandsOverTheCharactersCentreForItsFrames) {
    global.darkzone = 1;
    auto* a = eng::instance_create<obj_actor>(200, 300);
    a->sprite_index = eng::sprite_find("spr_vrelld");  // 19 wide, origin at the top left
    scr_emote(*a, "!", 20);
    auto* b = eng::find<obj_excblcon>(0);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->sprite_index, eng::sprite_find("spr_exc"));
    // The centre is 19 from the actor's left edge, because the 19-wide sprite counts as 38 wide
    // here. The bubble is measured at its own middle too, so its width does not enter the expected
    // 239.
    EXPECT_DOUBLE_EQ(b->x + b->sprite_width() / 2, 200 + 19 + 20) << "20 right of the centre";
    EXPECT_DOUBLE_EQ(b->y, 300 - 20);
    frame(19);
    EXPECT_TRUE(eng::exists<obj_excblcon>());
    frame();
    EXPECT_FALSE(eng::exists<obj_excblcon>());
}

TEST_F(Scene, DelayedAndRepeatingCallsRunAsTheirRequesterOnTheirFrames) {
    // Frames are counted from here, so the expected numbers do not depend on how many frames ran
    // earlier.
    const double start = frame_no();
    scr_script_delayed(*scene, script_ref("cs_test_hit"), 15, {eng::Value(1.0)});
    // A span of 30 at a rate of 10 gives three calls, in frames 1, 11 and 21. Each adds its
    // argument of 100, and the one-off call in frame 15 adds 1, so the sum is 301.
    scr_script_repeat(*scene, script_ref("cs_test_hit"), 30, 10, {eng::Value(100.0)});
    frame(40);
    std::vector<double> at;
    for (double f : scene->hit_frames) at.push_back(f - start);
    EXPECT_EQ(at, (std::vector<double>{1, 11, 15, 21}));
    EXPECT_EQ(scene->hits, 301);
    EXPECT_EQ(eng::count<obj_script_delayed>(), 0);

    // Unlimited repeats stop with the requester's stop, pending one-off calls too.
    scene->hits = 0;
    scr_script_repeat(*scene, script_ref("cs_test_hit"), -1, 3);
    scr_script_delayed(*scene, script_ref("cs_test_hit"), 50);
    // With no argument each call adds 1. A rate of 3 puts calls in frames 1, 4 and 7, so the count
    // is 3 when the stop comes.
    frame(7);
    EXPECT_EQ(scene->hits, 3);
    scr_script_repeat_stop(*scene);
    // Sixty frames run well past the one-off call's 50, so a call that had survived the stop would
    // show in the count.
    frame(60);
    EXPECT_EQ(scene->hits, 3);

    // Eleven arguments are carried and timed, but the call does nothing.
    scr_script_delayed(*scene, script_ref("cs_test_hit"), 2,
                       std::vector<eng::Value>(11, eng::Value(1.0)));
    frame(3);
    EXPECT_EQ(scene->hits, 3);
    EXPECT_EQ(eng::count<obj_script_delayed>(), 0);
}

TEST_F(Scene, TheFieldTitleCardSlidesInHoldsAndGoes) {
    eng::world().room_state().views[0].x = 320;
    auto* card = eng::instance_create<obj_fieldmuslogo>(0, 0);
    // The position given at creation is not kept: the card places itself at 500. It then slides 29
    // to the left and rests at 471.
    EXPECT_DOUBLE_EQ(card->x, 500);
    frame(30);
    EXPECT_NEAR(card->x, 471, 1e-9);
    // This brings the card to frame 119, still in place and fully opaque. It must be gone by frame
    // 150.
    frame(89);
    EXPECT_NEAR(card->x, 471, 1e-9);
    EXPECT_GE(card->image_alpha, 1);
    frame(31);
    EXPECT_FALSE(eng::exists<obj_fieldmuslogo>());
}

TEST_F(Scene, AGrowingSquareStartsAfterItsDelayAndFades) {
    auto* sq = eng::instance_create<obj_fx_growsquare>(100, 100);
    sq->alarm[0] = 3;
    frame(2);
    EXPECT_EQ(sq->growth, 0) << "starts when its alarm fires";
    // The alarm of 3 fires in the third frame. Frames 3 to 16 are fourteen growing frames at 4
    // each, which makes 56.
    frame(14);
    EXPECT_EQ(sq->growth, 56);
    EXPECT_TRUE(eng::exists<obj_fx_growsquare>());
    frame();
    EXPECT_FALSE(eng::exists<obj_fx_growsquare>()) << "half-size 62 on its last frame";
}

}  // namespace

namespace {

TEST_F(Scene, TheCameraResetterGlidesTheViewBackToThePlayer) {
    auto* p = eng::instance_create<obj_mainchara>(1000, 700);
    frame();
    // The player's camera had a frame to settle, so the view is now pulled away to the corner by
    // hand to give the resetter some distance to cover.
    eng::world().room_state().views[0].x = 0;
    eng::world().room_state().views[0].y = 0;
    scr_camerareset(*p, 10);
    frame();  // its first step lays a ten-frame pan to centre the player as it stands then
    // This is the centred position, held back at the room's right edge. The lower limit of 0 is
    // left out because the player stands far from the left and top edges.
    const double want_x = std::min(1280.0 - 640, p->x - std::floor(320 - p->sprite_width() / 2));
    const double want_y = std::min(960.0 - 480, p->y - std::floor(240 - p->sprite_height() / 2));
    frame(10);
    EXPECT_DOUBLE_EQ(view_x(), want_x);
    // The player's own camera, given the view back at the end, settles it a little differently.
    EXPECT_NEAR(view_y(), want_y, 2);
}

}  // namespace

namespace {

eng::Color screen_at(int x, int y) { return eng::surface_getpixel(eng::application_surface(), x, y); }

// While the opening is wider than the room nothing is covered, the edge row and column included;
// then it closes on its centre and shuts.
TEST_F(Scene, TheIrisOpensOverTheWholeRoomThenClosesOnItsCentre) {
    auto* iris = eng::instance_create<obj_circlezoom>(320, 240);
    frame();
    // The corners lie 400 from the centre, since 320 and 240 are the sides of a 3-4-5 triangle. A
    // radius over 500 therefore leaves the whole screen open.
    ASSERT_GT(iris->radius, 500);
    for (auto [x, y] : {std::pair{0, 0}, std::pair{320, 0}, std::pair{0, 240}, std::pair{639, 479}})
        EXPECT_NE(screen_at(x, y), eng::c_black) << x << "," << y << " at radius " << iris->radius;
    frame(20);
    EXPECT_EQ(iris->radius, 50);
    EXPECT_EQ(screen_at(0, 0), eng::c_black);
    // This point is 140 above the centre, well outside the radius of 50. It catches a cover that
    // darkens just the corners.
    EXPECT_EQ(screen_at(320, 100), eng::c_black);
    EXPECT_NE(screen_at(320, 240), eng::c_black);
    iris->finish = 1;
    frame(9);
    EXPECT_EQ(screen_at(320, 240), eng::c_black) << "shut";
}

// A centre between pixels (as a followed actor gives) leaves no uncovered row above or below the disc.
TEST_F(Scene, TheIrisLeavesNoSeamRowAroundAFractionalCentre) {
    for (auto [cx, cy] : {std::pair{320.5, 240.5}, std::pair{320.25, 240.75}, std::pair{319.6, 201.3}}) {
        auto* iris = eng::instance_create<obj_circlezoom>(cx, cy);
        // As in the test above, 21 frames bring the opening down to a radius of 50.
        frame(21);
        ASSERT_EQ(iris->radius, 50) << cx << "," << cy;
        const double r = iris->radius;
        for (int row = 0; row < 480; ++row) {
            // A row's pixels are centred half a pixel below its top edge, so the distance is
            // measured from there.
            const double dy = row + 0.5 - cy;
            // Rows that touch the opening, or lie within a pixel of its edge, are skipped. With
            // the centre at 240.5 the first rows checked are 189 above and 291 below, just where a
            // seam would appear.
            if (std::fabs(dy) < r + 1) continue;
            EXPECT_EQ(screen_at(320, row), eng::c_black) << "row " << row << " at centre " << cx << "," << cy;
            // Column 320 runs through the opening and column 5 is far to its left, so a gap is
            // caught both directly above or below the disc and out at the side.
            EXPECT_EQ(screen_at(5, row), eng::c_black) << "row " << row << " at centre " << cx << "," << cy;
        }
        // The middle must still be open. Otherwise a screen that is black all over would pass
        // every row check.
        EXPECT_NE(screen_at(int(cx), int(cy)), eng::c_black);
        iris->instance_destroy();
        frame();
    }
}

}  // namespace
