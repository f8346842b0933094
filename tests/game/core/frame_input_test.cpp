/*
 * Checks the work done around a frame: quitting, fullscreen, the frame counter, the console pause,
 * window size, logical buttons and the Switch audio guard. Most tests call start() to pick a
 * platform and create obj_time, inject raw keys or pad values, then call step() so that the game
 * turns them into button states. An injected key stays down until it is injected as up, so a press
 * and its release need a step between them. Button slot 4 is confirm, which Z, Enter and the pad's
 * first face button reach.
 */
#include <gtest/gtest.h>

#include "core_world_fixture.h"
#include "engine/assets/sprite_index.h"
#include "engine/audio/audio.h"
#include "engine/input/input.h"
#include "engine/io/ini.h"
#include "engine/platform/platform.h"
#include "engine/platform/console.h"
#include "game/state/globals.h"
#include "game/core/input.h"
#include "game/core/sound.h"
#include "game/core/time.h"

namespace {

using core_test::CoreWorld;

class CoreFrame : public CoreWorld {
protected:
    // Points into the world, so it is of use only while that instance lives; the console restart
    // test counts instances instead of reading it.
    obj_time* tm = nullptr;
    void start(eng::PlatformKind k = eng::PlatformKind::pc) {
        // The platform has to be set first, because is_console is read from it and obj_time is
        // created under both.
        eng::set_platform_kind(k);
        global.is_console = eng::is_console();
        plain_room();
        tm = eng::instance_create<obj_time>(0, 0);
    }
    void key(int vk, bool down) { eng::input_inject_key(vk, down); }
    double config_fullscreen() {
        eng::ini_open("true_config.ini");
        // The default of -1 tells a missing entry from a stored 0, so a setting that was not
        // written cannot pass for windowed mode.
        const double v = eng::ini_read_real("SCREEN", "FULLSCREEN", -1);
        eng::ini_close();
        return v;
    }
};

TEST_F(CoreFrame, EscapeHeldThirtyFramesEndsThePcGame) {
    start();
    key(eng::vk_escape, true);
    // The timer gains one per held frame: 29 frames leave it at 29 with the game running, and the
    // next one ends it.
    step(29);
    EXPECT_FALSE(eng::world().end_requested());
    EXPECT_EQ(tm->quit_timer, 29);
    step(1);
    EXPECT_TRUE(eng::world().end_requested());
}

TEST_F(CoreFrame, EscapeReleasedEarlyWindsTheTimerBack) {
    start();
    key(eng::vk_escape, true);
    step(20);
    key(eng::vk_escape, false);
    step(5);
    // Five released frames take the timer from 20 to 10, so it falls by two per frame, twice as
    // fast as it rises.
    EXPECT_EQ(tm->quit_timer, 10);
    key(eng::vk_escape, true);
    step(20);  // from 10 the timer reaches 30 here, not 20 frames after a fresh start
    EXPECT_TRUE(eng::world().end_requested());
}

TEST_F(CoreFrame, EscapeHeldThirtyFramesRestartsAConsole) {
    start(eng::PlatformKind::ps5);
    key(eng::vk_escape, true);
    step(30);
    EXPECT_FALSE(eng::world().end_requested());
    // The restart removed every instance, the persistent frame service included.
    EXPECT_EQ(eng::count<obj_time>(), 0);
    // The console goes back to room 0, where the PC would have ended the game.
    EXPECT_EQ(eng::world().room(), 0);
}

TEST_F(CoreFrame, F4TogglesFullscreenAndRemembersIt) {
    start();
    ASSERT_FALSE(eng::window_get_fullscreen());
    key(eng::vk_f4, true);
    step();
    // The key must go up before the next toggle, since holding it on would not make a new press.
    key(eng::vk_f4, false);
    step();
    EXPECT_TRUE(eng::window_get_fullscreen());
    EXPECT_EQ(config_fullscreen(), 1);
    key(eng::vk_f4, true);
    step();
    key(eng::vk_f4, false);
    step(2);
    EXPECT_FALSE(eng::window_get_fullscreen());
    EXPECT_EQ(config_fullscreen(), 0);
}

TEST_F(CoreFrame, TimeCountsFramesAndOnlyOneFrameService) {
    start();
    global.time = 0;
    step(7);
    EXPECT_EQ(global.time, 7);
    eng::instance_create<obj_time>(0, 0);  // a second one removes itself
    step(3);
    EXPECT_EQ(eng::count<obj_time>(), 1);
    // Seven frames and three more make 10; two services counting side by side would have given 13.
    EXPECT_EQ(global.time, 10);
}

TEST_F(CoreFrame, ConsoleSystemPauseFreezesTime) {
    start(eng::PlatformKind::ps5);
    global.time = 0;
    step(2);
    eng::console_set_system_paused(true);
    step(2);
    ASSERT_TRUE(tm->paused);
    EXPECT_TRUE(eng::sprite_exists(int(tm->screenshot)));
    key('Z', true);  // pressed during the pause: no button changes
    step(3);
    const double paused_at = global.time;
    // Two frames ran before the pause, and at most one more may count while it takes effect.
    EXPECT_LE(paused_at, 3);
    EXPECT_EQ(global.input_held[4], 0);
    EXPECT_EQ(global.input_pressed[4], 0);
    eng::console_set_system_paused(false);
    step(3);
    EXPECT_GT(global.time, paused_at);
    // Z is still physically down, so the first frames after the pause pick it up as held although
    // the pause hid the press.
    EXPECT_EQ(global.input_held[4], 1);
    EXPECT_FALSE(tm->paused);
    EXPECT_EQ(tm->screenshot, -1);  // freed a frame after the pause ended
}

TEST(CoreWindowSize, MultiplierFitsTheDisplayEqualityIncluded) {
    // The multiplier is the largest whole number of 640x480 windows that fits both ways, up to 11.
    // For 1920x1080 the width allows 3 but the height only 2.25, which gives 2. 1280x960 fits
    // twice exactly, and one pixel less in width drops it to 1.
    const struct {
        int w, h;
        double k;
    } cases[] = {
        {1920, 1080, 2}, {2560, 1440, 3}, {3840, 2160, 4}, {1280, 960, 2},
        {1279, 960, 1},  {1366, 768, 1},  {100000, 100000, 11},
    };
    for (const auto& c : cases) EXPECT_EQ(scr_window_multiplier(c.w, c.h), c.k) << c.w;
}

TEST_F(CoreFrame, WindowGrowsWithTheDisplayUnlessStartedByTheLauncher) {
    eng::platform_set_fake_display(1920, 1080);
    for (bool launcher : {false, true}) {
        SCOPED_TRACE(launcher);
        // An obj_time left from the first pass would make the new one remove itself, and the
        // window would keep its enlarged size, so both are put back.
        eng::world().reset();
        eng::window_set_size(640, 480);
        global.launcher = launcher;
        start();
        step(2);
        // The 1920x1080 display gives a multiplier of 2, so 640x480 becomes 1280x960 unless the
        // launcher flag is set.
        EXPECT_EQ(eng::window_get_width(), launcher ? 640 : 1280);
        EXPECT_EQ(eng::window_get_height(), launcher ? 480 : 960);
    }
    // Leaving fullscreen later restores the multiplied size, launcher or not.
    key(eng::vk_f4, true);
    // The flag is still true from the last pass and the window is 640 wide, so the 1280 below can
    // only come from leaving fullscreen.
    step();
    key(eng::vk_f4, false);
    step();
    key(eng::vk_f4, true);
    step();
    key(eng::vk_f4, false);
    step(2);
    EXPECT_EQ(eng::window_get_width(), 1280);
    global.launcher = false;
}

// ---- Logical buttons ----

TEST_F(CoreFrame, KeyboardPressHoldRelease) {
    start();
    key('Z', true);
    // Records three held frames: the press shows in the first one only, while the hold shows in
    // all three.
    bool p[3], h[3];
    for (int f = 0; f < 3; ++f) {
        step();
        p[f] = button1_p();
        h[f] = button1_h();
        EXPECT_FALSE(button1_r());
    }
    EXPECT_TRUE(p[0]);
    EXPECT_FALSE(p[1]);
    EXPECT_FALSE(p[2]);
    EXPECT_TRUE(h[0] && h[1] && h[2]);
    key('Z', false);
    step();
    EXPECT_TRUE(button1_r());
    EXPECT_FALSE(button1_h());
    step();
    EXPECT_FALSE(button1_r());
}

TEST_F(CoreFrame, EachKeyDrivesItsButton) {
    start();
    // Pairs a key with the function that reports its button. Z and Enter, X and Shift, and C and
    // Control share a button, so a key is released and checked before the next is tried.
    struct Case {
        int vk;
        bool (*held)();
    } cases[] = {
        {eng::vk_down, down_h},     {eng::vk_right, right_h},
        {eng::vk_up, up_h},         {eng::vk_left, left_h},
        {'Z', button1_h},           {'X', button2_h},
        {'C', button3_h},           {eng::vk_enter, button1_h},
        {eng::vk_shift, button2_h}, {eng::vk_control, button3_h},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vk);
        key(c.vk, true);
        step();
        EXPECT_TRUE(c.held());
        key(c.vk, false);
        step();
        EXPECT_FALSE(c.held());
    }
}

TEST_F(CoreFrame, SecondKeyKeepsTheButtonHeld) {
    start();
    key('Z', true);
    key(eng::vk_enter, true);
    step();
    key('Z', false);
    step();
    // Letting go of one key raises the released flag even though Enter keeps the button held, so
    // both can be true in the same frame.
    EXPECT_EQ(global.input_released[4], 1);
    EXPECT_TRUE(button1_h());
}

TEST_F(CoreFrame, UnboundKeyHoldsNothing) {
    start();
    // Slot 8 carries the Shift binding, and -1 marks it as unbound.
    global.input_k[8] = -1;
    key(eng::vk_shift, true);
    step();
    EXPECT_FALSE(button2_h());
}

TEST_F(CoreFrame, PadButtonsAndLeftStick) {
    start();
    eng::input_inject_pad_button(0, eng::gp_face1, true);
    step();
    auto* gc = eng::find<obj_gamecontroller>();
    // The test does not create the controller object itself, so it stops here rather than read
    // through a null pointer.
    ASSERT_NE(gc, nullptr);
    EXPECT_EQ(gc->gamepad_active, 1);
    EXPECT_TRUE(button1_p());
    eng::input_inject_pad_button(0, eng::gp_face1, false);
    eng::input_inject_pad_button(0, eng::gp_padd, true);
    // One button goes up and another down before the same step, so a release and a new hold are
    // seen in one frame.
    step();
    EXPECT_TRUE(down_h());
    EXPECT_TRUE(button1_r());
    eng::input_inject_pad_button(0, eng::gp_padd, false);

    // The stick counts from 0.4 on, that value included: 0.4 is down, 0.39 is nothing and -0.4 is
    // up. The right stick is ignored even at full travel.
    struct Axis {
        int axis;
        double v;
        bool down, up;
    } axes[] = {
        {eng::gp_axislv, 0.4, true, false},
        {eng::gp_axislv, 0.39, false, false},
        {eng::gp_axislv, -0.4, false, true},
        {eng::gp_axisrv, 1.0, false, false},
    };
    for (const Axis& a : axes) {
        SCOPED_TRACE(a.v);
        eng::input_inject_pad_axis(0, a.axis, a.v);
        step();
        EXPECT_EQ(down_h(), a.down);
        EXPECT_EQ(up_h(), a.up);
        eng::input_inject_pad_axis(0, a.axis, 0);
        step();
    }
}

TEST_F(CoreFrame, InactivePadIsNotRead) {
    start();
    eng::input_inject_pad_button(0, eng::gp_face1, true);
    step();
    // Once the pad is marked inactive, a button pressed on it no longer reaches the logical
    // buttons.
    eng::find<obj_gamecontroller>()->gamepad_active = 0;
    eng::input_inject_pad_button(0, eng::gp_face2, true);
    step();
    EXPECT_FALSE(button2_h());
}

TEST_F(CoreFrame, LeftTriggerConfirmsUntilReassigned) {
    start();
    eng::input_inject_pad_trigger(0, eng::gp_shoulderlb, 1.0);
    step();
    EXPECT_TRUE(button1_p());
    EXPECT_FALSE(button1_h());  // it counts only as a press
    step();
    EXPECT_FALSE(button1_p());
    eng::input_inject_pad_trigger(0, eng::gp_shoulderlb, 0);
    step();

    // A value of 1 here turns off the built-in confirm of the trigger. It stays set to the end, so
    // the last press can come only from the binding in input_g[4], which also reports a hold.
    eng::find<obj_gamecontroller>()->gamepad_shoulderlb_reassign = 1;
    eng::input_inject_pad_trigger(0, eng::gp_shoulderlb, 1.0);
    step();
    EXPECT_FALSE(button1_p());
    eng::input_inject_pad_trigger(0, eng::gp_shoulderlb, 0);
    step();

    // Bound to confirm in the key configuration, it confirms through the binding.
    global.input_g[4] = eng::gp_shoulderlb;
    eng::input_inject_pad_trigger(0, eng::gp_shoulderlb, 1.0);
    step();
    EXPECT_TRUE(button1_p());
    EXPECT_TRUE(button1_h());
}

TEST_F(CoreFrame, DefaultBindingsByPlatform) {
    struct Case {
        eng::PlatformKind kind;
        // On PS4 this setting swaps confirm and cancel: 1 gives 32769 for confirm and 0 gives
        // 32770. Switch has the swapped pair even with 1.
        int enter_assign;
        double confirm, cancel;
    } cases[] = {
        {eng::PlatformKind::pc, 1, 32769, 32770},      {eng::PlatformKind::ps4, 1, 32769, 32770},
        {eng::PlatformKind::ps4, 0, 32770, 32769},     {eng::PlatformKind::ps5, 0, 32770, 32769},
        {eng::PlatformKind::switch_, 1, 32770, 32769},
    };
    plain_room();
    for (const Case& c : cases) {
        eng::set_platform_kind(c.kind);
        eng::ps_set_enter_button_assign(c.enter_assign);
        // Spoils one key binding so that the 40 expected below proves the defaults were written
        // again.
        global.input_k[0] = -1;
        scr_controls_default();
        EXPECT_EQ(global.button0, c.confirm);
        EXPECT_EQ(global.button1, c.cancel);
        EXPECT_EQ(global.button2, 32772);
        EXPECT_EQ(global.input_g[4], c.confirm);
        EXPECT_EQ(global.input_g[5], c.cancel);
        EXPECT_EQ(global.input_g[7], 999);
        EXPECT_EQ(global.input_k[0], 40);
        EXPECT_EQ(global.input_k[9], 17);
    }
    // Five calls to scr_controls_default leave a single controller object.
    EXPECT_EQ(eng::count<obj_gamecontroller>(), 1);
}

}  // namespace

namespace {

TEST_F(CoreFrame, SwitchAudioGuardPausesForTheInterruptedFrame) {
    start(eng::PlatformKind::switch_);
    mus_initloop("town.ogg");
    auto* g = eng::instance_create<obj_switchAsyncHelper>(0, 0);
    ASSERT_TRUE(g->docheck);
    const int song = int(global.currentsong[1]);
    // Lets the song move off its start, so that progress and standstill can be told apart.
    step(2);
    const double before = eng::sound_get_position(song);
    // The event pauses audio; the drawn frame resumes it.
    switch_asyncPause(eng::ValueMap{{"event_type", eng::Value("gamepad lost")}});
    EXPECT_TRUE(eng::sound_is_paused(song));
    switch_asyncResume();
    // Audio moves on in this step only because the resume just before it lifted the pause.
    step();
    EXPECT_GT(eng::sound_get_position(song), before);
    // A screen that holds its own pause clears docheck: the song stays paused.
    g->docheck = false;
    switch_asyncPause(eng::ValueMap{{"event_type", eng::Value("focus state changed")},
                                    {"focus_state", eng::Value("out_focus")}});
    const double held = eng::sound_get_position(song);
    // The pause itself still happens with docheck off; what is missing is the resume, so three
    // frames leave the position unchanged.
    step(3);
    EXPECT_EQ(eng::sound_get_position(song), held);
    g->docheck = true;
    step(2);
    EXPECT_GT(eng::sound_get_position(song), held);
}

TEST_F(CoreFrame, AudioGuardDoesNothingOffSwitch) {
    start(eng::PlatformKind::ps5);
    mus_initloop("town.ogg");
    const int song = int(global.currentsong[1]);
    step();
    switch_asyncPause(eng::ValueMap{{"event_type", eng::Value("gamepad lost")}});
    const double p = eng::sound_get_position(song);
    // The same event that stops the song on Switch has no effect on PS5, so one frame is enough to
    // see it advance.
    step();
    EXPECT_GT(eng::sound_get_position(song), p);
}

}  // namespace
