/*
 * Checks what a chapter change asks of a platform and what the player sees around it. The first
 * tests compare the launch directory and argument text, then the recorded program switch and the
 * request to end the game. Later ones run frames of the loading screen, whose callback receives
 * the chapter number, and of the dog screen, which takes its timing from the song position. The
 * fixture sets the current chapter to 2, and the expected strings and room ids depend on that
 * value.
 */
#include "game/core/chapter.h"
#include "game/frontend/chapter_screens.h"

#include <gtest/gtest.h>

#include "core_world_fixture.h"
#include "engine/audio/audio.h"
#include "engine/input/input.h"
#include "engine/platform/console.h"
#include "game/state/globals.h"
#include "game/core/sound.h"
#include "game/core/trophies.h"
#include "game/overworld/markers.h"

namespace {

class CoreChapter : public core_test::CoreWorld {
protected:
    void SetUp() override {
        CoreWorld::SetUp();
        // Clears the recorded switch here and again in TearDown, because one left by an earlier
        // test could decide the ok checks below.
        platform_forget_program_switch();
        global.chapter = 2;
    }
    void TearDown() override {
        platform_forget_program_switch();
        CoreWorld::TearDown();
    }
};

TEST_F(CoreChapter, ParametersNameLauncherUserAndChapter) {
    EXPECT_EQ(get_chapter_switch_parameters(), " launcher switch_-1 returning_2");
    eng::set_platform_kind(eng::PlatformKind::switch_);
    EXPECT_EQ(get_chapter_switch_parameters(), " launcher switch_-1 returning_2");
    // On Switch 5.0 is written as switch_5, without decimals; PS5 below gives switch_-1 with the
    // same login.
    global.switchlogin = 5.0;
    global.launcher = false;  // also when this run was not started by the launcher
    EXPECT_EQ(get_chapter_switch_parameters(), " launcher switch_5 returning_2");
    eng::set_platform_kind(eng::PlatformKind::ps5);
    EXPECT_EQ(get_chapter_switch_parameters(), " launcher switch_-1 returning_2");
}

TEST_F(CoreChapter, TargetsByPlatform) {
    using K = eng::PlatformKind;
    // Switch names its target by directory, while PlayStation puts a -game path in the arguments
    // and leaves the directory empty. Chapter 0 has no folder of its own: Switch gets rom:/ for
    // it, but rom:/chapter3_switch/ for chapter 3.
    const struct {
        K kind;
        double chapter;
        const char* dir;
        const char* args;
    } cases[] = {
        {K::switch_, 0, "rom:/", " launcher switch_-1 returning_2"},
        {K::switch_, 3, "rom:/chapter3_switch/", " launcher switch_-1 returning_2"},
        {K::ps4, 0, "", "-game /app0/games/velmorise.dat launcher switch_-1 returning_2"},
        {K::ps4, 1, "",
         "-game /app0/games/chapter1_ps4/velmorise.dat launcher switch_-1 returning_2"},
        {K::ps5, 3, "",
         "-game /app0/games/chapter3_ps5/velmorise.dat launcher switch_-1 returning_2"},
    };
    for (const auto& c : cases) {
        eng::set_platform_kind(c.kind);
        const chapter_switch_target t = get_chapter_switch_target(c.chapter);
        EXPECT_TRUE(t.ok);
        EXPECT_EQ(t.directory, c.dir);
        EXPECT_EQ(t.arguments, c.args);
    }
}

TEST_F(CoreChapter, UnlistedPlatformDoesNothing) {
    plain_room();
    // SetUp left the platform at pc, so the call must neither record a switch nor end the game.
    scr_chapterswitch(3);
    EXPECT_FALSE(platform_last_program_switch().ok);
    EXPECT_FALSE(eng::world().end_requested());
}

TEST_F(CoreChapter, ConsoleSwitchHandsOverAndEnds) {
    plain_room();
    eng::set_platform_kind(eng::PlatformKind::switch_);
    scr_chapterswitch(0);
    EXPECT_TRUE(platform_last_program_switch().ok);
    EXPECT_EQ(platform_last_program_switch().directory, "rom:/");
    EXPECT_TRUE(eng::world().end_requested());
}

TEST_F(CoreChapter, LoadingScreenWaitsLongerForQueuedTrophies) {
    for (int queued : {0, 2}) {
        SCOPED_TRACE(queued);
        // Both passes share one SetUp, so the world is reset by hand to drop the first pass's
        // event manager and loading screen.
        eng::world().reset();
        plain_room();
        eng::set_platform_kind(eng::PlatformKind::ps5);
        auto* em = eng::instance_create<obj_event_manager>(0, 0);
        em->init();
        em->enable_trophies();
        for (int i = 0; i < queued; ++i) em->queue_trophy(i);
        auto* ls = eng::instance_create<obj_screen_loading>(0, 0);
        EXPECT_FALSE(ls->_init);
        // -1 means not called yet, as the chapter passed is 3; the 100-frame limit below ends the
        // loop if the callback never comes.
        double called = -1;
        int frames = 0;
        ls->show_loading_screen(3, [&](double ch) { called = ch; });
        EXPECT_TRUE(ls->_init);
        EXPECT_EQ(ls->_initialize_text, "INITIALIZING\nCHAPTER 3");
        // The queue is already empty when show_loading_screen returns, before a frame has run, yet
        // the pass with two queued trophies still waits 30 frames instead of 1.
        EXPECT_FALSE(em->has_pending_trophies());
        while (called < 0 && frames < 100) {
            step();
            ++frames;
        }
        EXPECT_EQ(called, 3);
        EXPECT_EQ(frames, queued ? 30 : 1);
    }
    auto* ls = eng::instance_create<obj_screen_loading>(0, 0);
    ls->show_loading_screen(0, [](double) {});
    EXPECT_EQ(ls->_initialize_text, "LOADING\nCHAPTER\nSELECT");
}

TEST_F(CoreChapter, DogcheckSpotsRoomsOfAnotherChapter) {
    // With chapter 2 set, 20002 and 20234 are accepted, while 10005, 30002 and 0 are reported.
    const struct {
        double id;
        bool unknown;
    } cases[] = {{20002, false}, {20234, false}, {10005, true}, {0, true}, {30002, true}};
    for (const auto& c : cases) {
        global.currentroom = c.id;
        EXPECT_EQ(scr_dogcheck(), c.unknown) << c.id;
    }
}

TEST_F(CoreChapter, DogScreenPlaysItsSongAndRunsTheMainDog) {
    plain_room("room_dogcheck_test");
    auto* d = eng::instance_create<obj_dogcheck2>(0, 0);
    // currentsong[0] holds the sound and currentsong[1] its playing instance, so names are asked
    // of the first and positions of the second.
    EXPECT_EQ(eng::sound_get_name(int(global.currentsong[0])), "alarm_titlescreen.ogg");
    step();
    auto* dog = eng::get<obj_marker>(int(d->maindog));
    ASSERT_NE(dog, nullptr);
    EXPECT_EQ(dog->hspeed(), 5);
    EXPECT_EQ(dog->image_xscale, -1);
    // Jump to 10 s: the first wave comes at 11.375 s, about 1.4 s later.
    eng::input_inject_key('N', true);
    step();
    eng::input_inject_key('N', false);
    const double after_jump = eng::sound_get_position(int(global.currentsong[1]));
    // The jump lands on 10 s during the world step, then step() advances audio by one frame of
    // 1/30 s.
    EXPECT_NEAR(after_jump, 10 + 1.0 / 30, 1e-6);
    // The baseline already includes the main dog, so the difference taken later counts the wave
    // alone.
    int markers = eng::count<obj_marker>();
    int frames = 0;
    while (eng::count<obj_marker>() == markers && frames < 90) {
        step();
        ++frames;
    }
    // 1.375 s is 41.25 frames at 30 per second, and the 0.1 s tolerance accepts 39 to 44 frames.
    EXPECT_NEAR(frames / 30.0, 1.375, 0.1);
    const int wave = eng::count<obj_marker>() - markers;
    EXPECT_GE(wave, 4);
    EXPECT_LE(wave, 16);          // the 0.04 s window may take two frames
    EXPECT_EQ(dog->hspeed(), 6);  // the turn at 11.375 s
    EXPECT_EQ(dog->x, 0);         // placed by the draw, after this frame's motion
}

TEST_F(CoreChapter, DogScreenRestartsWithItsSongFromTheStart) {
    eng::RoomData r;
    r.index = 0;
    r.name = "room_dogcheck_placed";
    // The dog screen is part of the room's own data, so entering the room creates it without a
    // call to instance_create, and a restart can bring it back.
    eng::PlacedInstance p;
    p.type = "obj_dogcheck2";
    r.instances.push_back(p);
    eng::world().enter_room_now(eng::world().rooms().add(r));
    // Twenty frames are about 0.67 s, far enough to tell a song that kept playing from one that
    // began again.
    step(20);
    const double first_song = global.currentsong[1];
    EXPECT_GT(eng::sound_get_position(int(first_song)), 0.5);
    eng::input_inject_key('R', true);
    step();
    eng::input_inject_key('R', false);
    step();
    EXPECT_EQ(eng::count<obj_dogcheck2>(), 1);
    EXPECT_NE(global.currentsong[1], first_song);
    EXPECT_EQ(eng::count<obj_astream>(), 1);  // the old song was freed
    EXPECT_LT(eng::sound_get_position(int(global.currentsong[1])), 0.1);
}

}  // namespace
