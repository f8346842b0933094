// The last music room's ride in the room as shipped: the cue window, the bullets' wait, travel,
// hurt and flash, the ride from the walkway's end to the landing with the followers back, and
// no ride once the trio battle is over.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "engine/audio/audio.h"
#include "game/core/flags.h"
#include "game/core/interact_states.h"
#include "game/minigames/rhythm/beat.h"
#include "game/minigames/rhythm/music_final_ride.h"
#include "game/overworld/caterpillar.h"
#include "game/story/cyber/trio_scene.h"
#include "tests/game/story/story_fixture.h"
#include "tests/support/audio_frame.h"
#include "engine/base/paths.h"

namespace {

// Enters the shipped last music room with audio running and plays it frame by frame, so that song,
// bullets and controller advance together through tick. The fixture gives the party's three
// members 200 health each, walk_in places the player and his followers, and walk_to_the_end holds
// right until the controller leaves state 0. That order matters, because ride() has a controller
// to find only once the room has been entered. Bullets destroy themselves during a step, so the
// tests keep their ids and look them up again.
class MusicFinalRide : public story_test::ShippedRooms {
protected:
    void SetUp() override {
        ShippedRooms::SetUp();
        eng::audio_init(true);
        eng::sound_catalog_load(eng::data_dir());
        global.darkzone = 1;
        global.plot = 52;
        for (int c = 1; c <= 3; ++c) global.hp[size_t(c)] = global.maxhp[size_t(c)] = 200;
        global.char_[0] = 1, global.char_[1] = 2, global.char_[2] = 3;
    }
    void TearDown() override {
        eng::audio_reset();
        ShippedRooms::TearDown();
    }
    void tick(int n = 1) { test_support::step_with_audio(n); }
    // The room with the player at the walkway's start and the two followers behind him.
    void walk_in() {
        go("room_dw_cyber_music_final");
        obj_mainchara* p = hero();
        ASSERT_NE(p, nullptr);
        p->x = 300, p->y = 170;
        // Slot 0 gets character 2 at x 260 and slot 1 gets character 3 at x 220, each 40 further
        // behind the player; a slot is written only when a follower was made.
        for (int k = 0; k < 2; ++k)
            if (auto* c = scr_makecaterpillar(260 - 40 * k, 170, 2 + k, k)) global.cinstance[size_t(k)] = c->id;
    }
    static obj_controller_dw_cyber_music_final* ride() { return eng::find<obj_controller_dw_cyber_music_final>(); }
    // Walks right until the ride starts.
    void walk_to_the_end() {
        hold({ow_test::right});
        // The limit of 200 frames keeps a ride that never starts from hanging the run. The keys
        // are let go either way, so the caller has to check the state itself. The room must have
        // its controller here, since state is read straight through ride().
        for (int i = 0; i < 200 && ride()->state == 0; ++i) tick();
        release_all();
    }
};

TEST_F(MusicFinalRide, ACueFiresOnlyInItsWindowBeforeItsMoment) {
    // The cue's moment is 1.848 and the lead 16/30, about 0.533, so it is due near 1.3147.
    // Positions 1.30 and 1.32 lie close enough on either side to fire, while 1.28 is too early and
    // 1.33 too late.
    const double lead = 16.0 / 30;
    const struct {
        double pos;
        bool fires;
    } cases[] = {{1.28, false}, {1.30, true}, {1.3147, true}, {1.32, true}, {1.33, false}};
    for (auto c : cases) EXPECT_EQ(scr_bullbattle_muspos(c.pos, lead, 1.848), c.fires) << c.pos;
}

TEST_F(MusicFinalRide, BulletsWaitThenCrossThePlatformAndFlashWhereTheyEnd) {
    walk_in();
    const double P = ride::platform_x();
    const ride::Points pt = ride::points(P);
    // Each row holds a start, the expected end and the angle. The falling row keeps its x and ends
    // at y 400; the two sideways rows keep y 300 and end at the platform's two edges, P and P +
    // ride::width.
    const struct {
        double x, y;
        double end_x, end_y;
        double angle;
    } cases[] = {
        {pt.xx, ride::fall_y, pt.xx, 400, 0},
        {pt.lx, 300, P, 300, 270},
        {pt.rx, 300, P + ride::width, 300, 90},
    };
    for (auto c : cases) {
        const int id = eng::instance_create_depth<obj_beatbullet_simple>(c.x, c.y, 0)->id;
        EXPECT_EQ(eng::get<obj_beatbullet_simple>(id)->active, 1) << "it hurts from the start";
        // After 16 frames the bullet must not have moved, after 38 more (54) it must still exist,
        // and after 3 more (57) it must be gone, so its end has to fall in frames 55 to 57.
        tick(16);
        const obj_beatbullet_simple* b = eng::get<obj_beatbullet_simple>(id);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->x, c.x) << "still waiting";
        EXPECT_EQ(b->y, c.y);
        EXPECT_EQ(b->image_angle, c.angle);
        // Clears the flashes made so far, so the one found after the bullet's end can't be an
        // earlier one.
        eng::with<obj_beatflash>([](obj_beatflash& f) { f.instance_destroy(); });
        tick(38);
        ASSERT_NE(eng::get<obj_beatbullet_simple>(id), nullptr) << "not yet at its end";
        tick(3);
        EXPECT_EQ(eng::get<obj_beatbullet_simple>(id), nullptr) << "gone at its end, " << c.x;
        const obj_beatflash* f = eng::find<obj_beatflash>();
        ASSERT_NE(f, nullptr);
        EXPECT_NEAR(f->x, c.end_x, 1e-6);
        EXPECT_NEAR(f->y, c.end_y, 1e-6);
        EXPECT_EQ(f->image_angle, c.angle);
        // Leaves the next row without this row's flash.
        eng::with<obj_beatflash>([](obj_beatflash& fl) { fl.instance_destroy(); });
    }
}

TEST_F(MusicFinalRide, OfTwoBulletsMadeInOnePlaceOneSurvivesAndTheOtherLeavesNoFlash) {
    walk_in();
    const ride::Points pt = ride::points(ride::platform_x());
    eng::instance_create_depth<obj_beatbullet_simple>(pt.lx, 232, 0);
    // The first bullet gets a frame to itself before the second is made on the same spot. The
    // counts below show that one of them is left, not which.
    tick();
    eng::instance_create_depth<obj_beatbullet_simple>(pt.lx, 232, 0);
    tick(2);
    EXPECT_EQ(eng::count<obj_beatbullet_simple>(), 1);
    EXPECT_EQ(eng::count<obj_beatflash>(), 0);
    EXPECT_EQ(eng::count<obj_beatbullet_simpleglow>(), 1) << "the glow goes with its bullet";
}

TEST_F(MusicFinalRide, ThePlatformCarriesThePlayerThroughThePreludeToTheLanding) {
    walk_in();
    walk_to_the_end();
    EXPECT_EQ(ride()->state, 1);
    EXPECT_EQ(global.flag[velflags::menulock], 1);
    EXPECT_EQ(eng::count<obj_fakeWalkway_dw_cyber_music_final>(), 0) << "the walkway gives way";
    // Stops on the first frame of state 3; if the limit runs out instead, the assertion below ends
    // the test before the dodging checks.
    for (int i = 0; i < 200 && ride()->state != 3; ++i) tick();
    ASSERT_EQ(ride()->state, 3);
    obj_mainchara* p = hero();
    EXPECT_EQ(ride::platform_x(), ride::stop_x);
    EXPECT_EQ(global.interact, interact::free) << "free to dodge on the platform";
    // Trying to walk off the platform's edges keeps the player's feet on it.
    for (auto dir : {ow_test::left, ow_test::up, ow_test::right, ow_test::down}) {
        hold({dir});
        tick(70);
        EXPECT_GE(p->bbox_left(), ride::stop_x);
        // One is added to the right and bottom sides because they name the last pixel covered, so
        // a box flush with the platform's edge still passes.
        EXPECT_LE(p->bbox_right() + 1, ride::stop_x + ride::width);
        EXPECT_GE(p->bbox_top(), ride::inner_top);
        EXPECT_LE(p->bbox_bottom() + 1, ride::inner_bottom);
    }
    release_all();
    // The safe pocket between the first two columns, above the highest line.
    p->x = 692, p->y = 130;
    // A set, so several bullets from the same place count as one.
    std::set<std::pair<double, double>> made;
    const double hp = global.hp[1];
    int frames = 0;
    // The limit of 700 lies above the 620 checked below, so a prelude that runs too long fails on
    // its frame count.
    for (; frames < 700 && ride()->state == 3; ++frames) {
        eng::with<obj_beatbullet_simple>([&](obj_beatbullet_simple& b) {
            // Taking only bullets whose timer is 1 records where they begin, not the points they
            // pass on their way.
            if (b.timer == 1) made.insert({b.x, b.y});
        });
        tick();
    }
    EXPECT_LT(frames, 620) << "the prelude ends the phase";
    EXPECT_EQ(global.hp[1], hp) << "no bullet reaches the pocket";
    EXPECT_GE(made.size(), 6u) << "bullets came from several places";
    // The menu lock is the sign that the ride is still finishing, so the landing is checked once
    // it lifts.
    for (int i = 0; i < 300 && global.flag[velflags::menulock] == 1; ++i) tick();
    EXPECT_EQ(global.flag[velflags::menulock], 0);
    EXPECT_EQ(global.interact, interact::free);
    EXPECT_GE(p->x, ride::end_x);
    EXPECT_TRUE(p->visible);
    tick(12);
    int back = 0;
    eng::with<obj_caterpillarchara>([&](obj_caterpillarchara& c) {
        // A follower counts only when visible, fully opaque and past the landing's edge; one still
        // fading in or left behind does not.
        if (c.visible && c.image_alpha >= 1 && c.x > ride::end_x) ++back;
    });
    EXPECT_EQ(back, 2) << "both followers stand beside the player again";
    // The way back is shut.
    hold({ow_test::left});
    tick(40);
    release_all();
    EXPECT_GE(p->x, ride::end_x);
}

TEST_F(MusicFinalRide, ABulletOnTheLineHurtsTheWholeParty) {
    walk_in();
    walk_to_the_end();
    for (int i = 0; i < 200 && ride()->state != 3; ++i) tick();
    obj_mainchara* p = hero();
    // On the lowest line, where the first cue sends a bullet right.
    p->x = 760, p->y = 368 - 48;
    const double before[3] = {global.hp[1], global.hp[2], global.hp[3]};
    // Stops on the first frame the leader loses health. The other two are compared on that same
    // frame, so one hit has to reach all three.
    for (int i = 0; i < 200 && global.hp[1] == before[0]; ++i) tick();
    for (int c = 0; c < 3; ++c) EXPECT_LT(global.hp[size_t(c + 1)], before[c]) << "member " << c + 1;
}

TEST_F(MusicFinalRide, AfterTheBattleThereIsNoRide) {
    // Set before the room is entered, in place of SetUp's 52, because the controller must already
    // be absent when walk_in returns.
    global.plot = 60;
    walk_in();
    EXPECT_EQ(ride(), nullptr);
    EXPECT_EQ(ride::platform_x(), ride::end_x) << "the platform rests at the landing";
    hold({ow_test::right});
    tick(120);
    release_all();
    // With 38 added to his x for his right side, he has to stay left of x 483 after 120 frames of
    // walking.
    EXPECT_LT(hero()->x + 38, 521) << "the walkway ends at the drop";
}

}  // namespace
