// The platform layer without a display: window scale choice, letterboxing, the headless
// window and display, pacing arithmetic, launch parameters and the language code.
#include "engine/platform/platform.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <thread>

#if defined(__linux__)
#include <sched.h>
#endif

#include "engine/input/input.h"

using namespace eng;

namespace {

// Sets an environment variable for one test and puts the old value back.
class EnvGuard {
public:
    // Copies the old value, because the pointer from getenv may not stay valid once the
    // environment changes. The flag had_ keeps an unset variable apart from one set to an empty
    // text.
    explicit EnvGuard(const char* name) : name_(name) {
        const char* v = std::getenv(name);
        had_ = v != nullptr;
        if (had_) old_ = v;
    }
    ~EnvGuard() {
        if (had_)
            setenv(name_, old_.c_str(), 1);
        else
            unsetenv(name_);
    }
    // Null removes the variable, while "" sets it to an empty value; the tests need both.
    void set(const char* v) { v ? setenv(name_, v, 1) : unsetenv(name_); }

private:
    // Only the pointer is kept, so the name must outlive the guard; the string literals passed
    // here do.
    const char* name_;
    bool had_ = false;
    std::string old_;
};

TEST(PlatformDisplay, NoDisplayIsToldApartFromAChosenDriver) {
    EnvGuard x("DISPLAY"), wl("WAYLAND_DISPLAY"), drv("SDL_VIDEODRIVER");
    struct Case {
        const char *display, *wayland, *driver;
        bool missing;
    };
    // Empty variables count as no display, just like unset ones. Either display variable is enough
    // by itself, and so is a named driver.
    const Case cases[] = {
        {nullptr, nullptr, nullptr, true}, {"", "", nullptr, true},
        {":0", nullptr, nullptr, false},   {nullptr, "wayland-0", nullptr, false},
        {nullptr, nullptr, "offscreen", false},  // asked for: SDL is left to it
    };
    for (const Case& c : cases) {
        x.set(c.display);
        wl.set(c.wayland);
        drv.set(c.driver);
        EXPECT_EQ(!platform_missing_display().empty(), c.missing)
            << (c.display ? c.display : "-") << " " << (c.wayland ? c.wayland : "-");
    }
}

TEST(PlatformScale, LargestScaleThatFitsTheDisplayEqualityIncluded) {
    struct Case {
        int w, h, k;
    };
    // The smaller whole quotient decides: 1920x1080 gives 1920/640 = 3 and 1080/480 = 2.25, so 2.
    // One pixel short of 1280x960 drops to 1. The huge display would allow 156 but stops at 11,
    // and an empty one still gets 1.
    const Case cases[] = {
        {1920, 1080, 2}, {2560, 1440, 3},  // 1440 is exactly 3 x 480: it fits
        {3840, 2160, 4}, {1280, 960, 2},        {1279, 960, 1}, {1280, 959, 1},
        {1366, 768, 1},  {7680, 4320, 9},       {100000, 100000, 11}, {0, 0, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(choose_window_scale(c.w, c.h), c.k) << c.w << "x" << c.h;
    // The third argument lowers the upper limit.
    EXPECT_EQ(choose_window_scale(100000, 100000, 3), 3);
}

TEST(PlatformPresent, WholeScaleCentredInTheWindow) {
    struct Case {
        int ww, wh;
        PresentRect r;
    };
    // Left-over space is split evenly: 1920x1080 at scale 2 leaves 640 by 120 pixels, so the
    // picture starts at (320, 60).
    const Case cases[] = {
        {640, 480, {0, 0, 640, 480, 1}},
        {1280, 960, {0, 0, 1280, 960, 2}},
        {1920, 1080, {320, 60, 1280, 960, 2}},
        {1300, 1000, {10, 20, 1280, 960, 2}},
        {3840, 2160, {640, 120, 2560, 1920, 4}},
        {2000, 500, {680, 10, 640, 480, 1}},  // wide but short: height decides
    };
    for (const Case& c : cases) {
        PresentRect r = present_rect(c.ww, c.wh, 640, 480);
        SCOPED_TRACE(std::to_string(c.ww) + "x" + std::to_string(c.wh));
        EXPECT_EQ(r.x, c.r.x);
        EXPECT_EQ(r.y, c.r.y);
        EXPECT_EQ(r.w, c.r.w);
        EXPECT_EQ(r.h, c.r.h);
        EXPECT_DOUBLE_EQ(r.scale, c.r.scale);
    }
}

TEST(PlatformPresent, SmallerWindowShrinksAndDegenerateSizesAreSafe) {
    // Below full size the scale may be a fraction: the smaller of 320/640 = 0.5 and 300/480 =
    // 0.625 wins. The picture is then 240 high, and the 60 spare rows put it at y = 30.
    PresentRect r = present_rect(320, 300, 640, 480);
    EXPECT_DOUBLE_EQ(r.scale, 0.5);
    EXPECT_EQ(r.w, 320);
    EXPECT_EQ(r.h, 240);
    EXPECT_EQ(r.y, 30);
    // Even empty or negative windows must yield a scale above zero.
    for (auto [w, h] : {std::pair{0, 0}, std::pair{-5, 100}, std::pair{100, 0}}) {
        PresentRect d = present_rect(w, h, 640, 480);
        EXPECT_GT(d.scale, 0) << w << "x" << h;
    }
}

class PlatformHeadless : public testing::Test {
protected:
    void SetUp() override {
        PlatformConfig c;
        c.headless = true;
        // A fatal failure here skips the test body, but TearDown still runs.
        ASSERT_TRUE(platform_init(c));
        input_reset();
    }
    void TearDown() override {
        platform_shutdown();
        // The canvas placement and input state are not members of the fixture, so they are put
        // back to defaults for the next test.
        input_set_canvas_placement(CanvasPlacement{});
        input_reset();
    }
};

TEST_F(PlatformHeadless, FakeDisplayAndWindow) {
    EXPECT_TRUE(platform_headless());
    EXPECT_FALSE(platform_has_window());
    EXPECT_EQ(display_get_width(), 1920);
    EXPECT_EQ(display_get_height(), 1080);
    EXPECT_EQ(window_get_width(), 640);
    EXPECT_EQ(window_get_height(), 480);

    window_set_size(1280, 960);
    // Centring on the 1920x1080 display gives (1920 - 1280) / 2 = 320 and (1080 - 960) / 2 = 60.
    window_center();
    EXPECT_EQ(window_get_width(), 1280);
    EXPECT_EQ(window_get_x(), 320);
    EXPECT_EQ(window_get_y(), 60);

    platform_set_fake_display(3840, 2160);
    EXPECT_EQ(display_get_height(), 2160);

    window_set_caption("VELMORISE chapter 2");
    EXPECT_EQ(window_get_caption(), "VELMORISE chapter 2");
    platform_show_pointer(false);
    EXPECT_FALSE(platform_pointer_visible());
    platform_present(nullptr, 640, 480);  // no window: nothing to do, no crash
}

TEST_F(PlatformHeadless, ConfiguredDisplayAndScale) {
    // SetUp has already started the platform with the default sizes, so it is shut down before
    // starting again with another configuration. TearDown closes this second start.
    platform_shutdown();
    PlatformConfig c;
    c.headless = true;
    c.fake_display_w = 2560;
    c.fake_display_h = 1440;
    c.scale = 3;
    ASSERT_TRUE(platform_init(c));
    EXPECT_EQ(display_get_width(), 2560);
    EXPECT_EQ(window_get_width(), 1920);
    EXPECT_EQ(window_get_height(), 1440);
}

TEST_F(PlatformHeadless, FullscreenFillsTheDisplayAndComesBack) {
    // A size other than the initial 640x480, so leaving fullscreen must restore the last window
    // size and not the default.
    window_set_size(1280, 960);
    EXPECT_FALSE(window_get_fullscreen());
    window_set_fullscreen(true);
    EXPECT_TRUE(window_get_fullscreen());
    EXPECT_EQ(window_get_width(), 1920);
    EXPECT_EQ(window_get_height(), 1080);
    window_set_fullscreen(false);
    EXPECT_EQ(window_get_width(), 1280);
    EXPECT_EQ(window_get_height(), 960);
}

TEST_F(PlatformHeadless, MouseFollowsTheLetterboxOfTheWindow) {
    window_set_fullscreen(true);  // 1920x1080: picture 1280x960 at (320, 60)
    // Canvas point (100, 50) lies at window pixel (520, 160): the scale of 2 is applied first,
    // then the offset of the picture.
    input_inject_mouse(320 + 2 * 100, 60 + 2 * 50, 0);
    input_begin_frame();
    EXPECT_DOUBLE_EQ(mouse_screen_x(), 100);
    EXPECT_DOUBLE_EQ(mouse_screen_y(), 50);
    window_set_fullscreen(false);
    // Back in the 640x480 window the scale is 1 with no offset, so window and canvas positions
    // agree. A placement left over from fullscreen would give a wrong x here.
    input_inject_mouse(100, 50, 0);
    input_begin_frame();
    EXPECT_DOUBLE_EQ(mouse_screen_x(), 100);
}

TEST_F(PlatformHeadless, NoQuitUntilAsked) {
    platform_pump();
    EXPECT_FALSE(platform_quit_requested());
    // The request stays set until it is cleared explicitly.
    platform_request_quit();
    EXPECT_TRUE(platform_quit_requested());
    platform_clear_quit_request();
    EXPECT_FALSE(platform_quit_requested());
}

TEST_F(PlatformHeadless, VirtualClockAdvancesOneFramePerWait) {
    EXPECT_DOUBLE_EQ(platform_ms(), 0);
    FramePacer p(30, true);
    // Each wait moves the virtual clock by 1000/30 ms, so thirty waits make one second; the
    // tolerance allows for rounding in the sum.
    for (int i = 0; i < 30; ++i) p.wait();
    EXPECT_NEAR(platform_ms(), 1000.0, 1e-9);
    p.set_speed(15);
    EXPECT_DOUBLE_EQ(p.speed(), 15);
    // After the change one frame lasts 1000/15, about 66.67 ms.
    p.wait();
    EXPECT_NEAR(platform_ms(), 1000.0 + 1000.0 / 15, 1e-9);
    p.set_speed(0);
    EXPECT_DOUBLE_EQ(p.speed(), 15) << "a non-positive speed is ignored";
}

// ---- Pacing arithmetic ----

TEST(PlatformPacer, DeadlinesAreAbsoluteAndDoNotDrift) {
    const uint64_t freq = 1'000'000'000;  // a nanosecond counter
    // The schedule holds its origin in ticks and the number of frames since then.
    FramePacer::Schedule s{5000, 0};
    // 1/30 s is not a whole number of ticks; frame 30 must still be exactly a second on.
    for (int i = 0; i < 30; ++i) FramePacer::advance(s, s.origin, freq, 30);
    // Adding up rounded frames of 33,333,333 ticks would end 10 ticks short after thirty; counting
    // from the origin does not.
    EXPECT_EQ(FramePacer::deadline(s, freq, 30), 5000 + freq);
    // Together with the first thirty this makes 108,000 frames. The time passed in stays at the
    // origin, so no call is late and no resync can move the schedule.
    for (int i = 0; i < 30 * 3600 - 30; ++i) FramePacer::advance(s, s.origin, freq, 30);
    EXPECT_EQ(FramePacer::deadline(s, freq, 30), 5000 + 3600 * freq) << "an hour on, no drift";
}

TEST(PlatformPacer, SleepsUntilTheDeadlineAndSkipsSleepWhenLate) {
    const uint64_t freq = 3000;  // 100 ticks a frame at 30/s
    FramePacer::Schedule s{0, 0};
    FramePacer::Step st = FramePacer::advance(s, 30, freq, 30);  // early: frame 1 due at 100
    EXPECT_FALSE(st.resync);
    EXPECT_EQ(st.sleep_ticks, 70u);
    // Frame 2 was due at 200. Being late gives a sleep of zero and leaves the schedule where it
    // was, so frame 3 is still due at 300.
    st = FramePacer::advance(s, 250, freq, 30);  // late by 50 for frame 2
    EXPECT_EQ(st.sleep_ticks, 0u);
    EXPECT_FALSE(st.resync);
    st = FramePacer::advance(s, 260, freq, 30);  // frame 3 due at 300: lateness was caught up
    EXPECT_EQ(st.sleep_ticks, 40u);
}

TEST(PlatformPacer, LongStallResynchronisesInsteadOfBursting) {
    const uint64_t freq = 3000;
    FramePacer::Schedule s{0, 0};
    FramePacer::advance(s, 0, freq, 30);
    // Frame 2 is due at 200; a stall until 200 + 4 frames is still caught up...
    FramePacer::Step st = FramePacer::advance(s, 600, freq, 30);
    // At 600 the frame is 400 ticks late, exactly four frames of 100, which does not yet count as
    // a stall.
    EXPECT_FALSE(st.resync);
    // ...one beyond that starts a fresh schedule from now.
    st = FramePacer::advance(s, 1000, freq, 30);  // frame 3 due at 300, 700 late
    EXPECT_TRUE(st.resync);
    EXPECT_EQ(st.sleep_ticks, 0u);
    // The resync at 1000 became the new origin, so the next deadline is 1100 and 90 ticks remain.
    st = FramePacer::advance(s, 1010, freq, 30);
    EXPECT_FALSE(st.resync);
    EXPECT_EQ(st.sleep_ticks, 90u) << "next frame a full period after the resync";
}

TEST(PlatformPacer, SpeedChangeRunsOnFromTheLastDeadline) {
    const uint64_t freq = 3000;
    FramePacer::Schedule s{0, 0};
    for (int i = 0; i < 3; ++i) FramePacer::advance(s, 0, freq, 30);  // last deadline 300
    // Takes the old speed, since it must find the last deadline under that speed before the new
    // one applies. Without this step, frame 4 counted at 15/s from origin 0 would be due at 800
    // instead of 500.
    FramePacer::rebase(s, freq, 30);
    EXPECT_EQ(s.origin, 300u);
    EXPECT_EQ(s.frame, 0u);
    FramePacer::Step st = FramePacer::advance(s, 300, freq, 15);
    EXPECT_EQ(st.sleep_ticks, 200u) << "one frame at 15/s";
}

// ---- Process ----

TEST(PlatformProcess, LaunchParametersStartWithTheProgram) {
    // The program path becomes parameter 0 and shifts the given ones up by one.
    set_launch_parameters({"launcher", "switch_3"}, "/opt/velmorise");
    EXPECT_EQ(launch_parameter_count(), 3);
    EXPECT_EQ(launch_parameter(0), "/opt/velmorise");
    EXPECT_EQ(launch_parameter(1), "launcher");
    EXPECT_EQ(launch_parameter(2), "switch_3");
    // An index outside the list, on either side, gives an empty text.
    EXPECT_EQ(launch_parameter(3), "");
    EXPECT_EQ(launch_parameter(-1), "");
    // Even with no parameters the program's own entry is counted.
    set_launch_parameters({});
    EXPECT_EQ(launch_parameter_count(), 1);
}

TEST(PlatformProcess, LanguageFromLocale) {
    struct Case {
        const char* locale;
        const char* lang;
    };
    // The language is the leading part up to "_", "-", "." or "@", in lower case. The neutral
    // locales, an empty text and a part that is not letters fall back to "en".
    const Case cases[] = {
        {"ja_JP.UTF-8", "ja"}, {"en_US.UTF-8", "en"},
        {"de_DE", "de"},       {"fr_FR@euro", "fr"},
        {"JA_jp", "ja"},       {"ja", "ja"},
        {"C", "en"},           {"C.UTF-8", "en"},
        {"POSIX", "en"},       {"", "en"},
        {"12_34", "en"},       {"pt-BR", "pt"},
    };
    for (const Case& c : cases) EXPECT_EQ(language_from_locale(c.locale), c.lang) << c.locale;
}

TEST(PlatformProcess, LanguageFromTheEnvironment) {
    EnvGuard all("LC_ALL"), msg("LC_MESSAGES"), lang("LANG");
    // Clears all three first, so the locale of the machine running the test cannot decide the
    // result.
    all.set(nullptr);
    msg.set(nullptr);
    lang.set(nullptr);
    EXPECT_EQ(platform_language(), "en");
    lang.set("ja_JP.UTF-8");
    EXPECT_EQ(platform_language(), "ja");
    all.set("de_DE.UTF-8");
    EXPECT_EQ(platform_language(), "de") << "LC_ALL overrides LANG";
}

TEST(PlatformProcess, EnvironmentAndDebugRun) {
    EnvGuard dbg("VELMORISE_DEBUG");
    dbg.set(nullptr);
    EXPECT_EQ(platform_getenv("VELMORISE_DEBUG", "none"), "none");
    EXPECT_FALSE(platform_is_debug_run());
    dbg.set("1");
    EXPECT_EQ(platform_getenv("VELMORISE_DEBUG"), "1");
    EXPECT_TRUE(platform_is_debug_run());
    dbg.set("0");
    EXPECT_FALSE(platform_is_debug_run());
    platform_set_debug_run(true);
    EXPECT_TRUE(platform_is_debug_run()) << "the harness's choice wins";
    // The forced choice would outlast this test, because the guard restores only the variable.
    platform_set_debug_run(false);
}

TEST(PlatformProcess, HeadlessClipboardAndPrompt) {
    platform_set_clipboard("room_dw_mansion");
    EXPECT_EQ(platform_get_clipboard(), "room_dw_mansion");
    // With nobody to ask, the prompt returns its default.
    EXPECT_EQ(platform_get_string("Room?", "42"), "42");
}

}  // namespace

namespace {

// A real SDL window on the dummy video driver: the window path runs end to end without a
// display.
class PlatformDummyWindow : public testing::Test {
protected:
    void SetUp() override {
        const char* v = std::getenv("SDL_VIDEODRIVER");
        had_ = v != nullptr;
        if (had_) old_ = v;
        // Must come before platform_init, since SDL picks its video driver when it starts up.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        PlatformConfig c;
        c.scale = 1;
        std::string err;
        // A skip still runs TearDown, so the old driver setting is restored in that case too.
        if (!platform_init(c, &err)) GTEST_SKIP() << err;
    }
    void TearDown() override {
        platform_shutdown();
        if (had_)
            setenv("SDL_VIDEODRIVER", old_.c_str(), 1);
        else
            unsetenv("SDL_VIDEODRIVER");
        input_set_canvas_placement(CanvasPlacement{});
        input_reset();
    }
    bool had_ = false;
    std::string old_;
};

TEST_F(PlatformDummyWindow, WindowSizesCaptionAndPresent) {
    EXPECT_FALSE(platform_headless());
    EXPECT_TRUE(platform_has_window());
    EXPECT_EQ(window_get_width(), 640);
    EXPECT_EQ(window_get_height(), 480);
    window_set_size(1280, 960);
    // Pumping handles pending window events before the size and the placement are checked.
    platform_pump();
    EXPECT_EQ(window_get_width(), 1280);
    EXPECT_DOUBLE_EQ(input_canvas_placement().scale, 2);
    window_set_caption("VELMORISE");
    EXPECT_EQ(window_get_caption(), "VELMORISE");
    std::vector<uint32_t> canvas(640 * 480, 0xff203040u);
    platform_present(canvas.data(), 640, 480);
    // Reads 76,800 pixels from a buffer of 307,200, so the smaller picture stays within it.
    platform_present(canvas.data(), 320, 240);  // another size: a new texture, no crash
    platform_pump();
    EXPECT_FALSE(platform_quit_requested());
    // The display size depends on the driver, so the test only asks for a positive one.
    EXPECT_GT(display_get_width(), 0);
}

}  // namespace

#if defined(__linux__)
// A process pinned to fewer cores than the machine has (a container, taskset) counts only
// those: the render pool sized by the machine's count would take turns on one core.
TEST(PlatformCores, CountsTheCoresThisThreadMayRunOn) {
    // Affinity is changed on a separate thread: a pid of 0 means the calling thread, so the test's
    // main thread keeps its own mask. A failed ASSERT returns from the lambda only, and the join
    // below still happens.
    std::thread t([] {
        cpu_set_t all;
        ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
        // The process may itself be pinned, so core 0 is not sure to be allowed; the search takes
        // the first core in the mask.
        int first = 0;
        while (!CPU_ISSET(first, &all)) ++first;
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(first, &one);
        ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
        EXPECT_EQ(cpu_cores_usable(), 1);
        // Also guarantees that the search for a second core finds one and ends.
        if (CPU_COUNT(&all) > 1) {
            int second = first + 1;
            while (!CPU_ISSET(second, &all)) ++second;
            // The mask still contains the first core, so it now allows two.
            CPU_SET(second, &one);
            ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
            EXPECT_EQ(cpu_cores_usable(), 2);
        }
    });
    t.join();
    EXPECT_GE(cpu_cores_usable(), 1);
}
#endif
