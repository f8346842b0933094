// The dark menu's CONFIG page: the volume, the toggles, the key-binding editor and its file.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/input/input.h"
#include "engine/io/files.h"
#include "engine/io/ini.h"
#include "engine/base/paths.h"
#include "engine/render/surface.h"
#include "game/core/flags.h"
#include "game/core/input.h"
#include "game/menus/keyconfig.h"
#include "game/core/ossafe.h"
#include "tests/game/menus/dark_pages_fixture.h"
#include "tests/support/test_dir.h"

using namespace ow_test;
using namespace velflags;

namespace {

// Key codes by function index: 0 to 3 are the arrows, 4 confirm (Z), 5 cancel (X), 6 menu (C), and
// 7 to 9 the alternates Enter, Shift and Ctrl. The editor's rows 0 to 6 use the same indexes.
const std::array<double, 10> default_keys = {40, 39, 38, 37, 90, 88, 67, 13, 16, 17};

class ConfigPage : public DarkPages {
protected:
    std::filesystem::path dir;
    // Tests with several cases call SetUp and TearDown themselves for each case, inside the pair
    // that the test framework runs. Both must therefore stand being run twice in a row.
    void SetUp() override {
        DarkPages::SetUp();
        dir = fresh_test_dir("velmorise_config_");
        eng::set_save_dir(dir.string());
        eng::input_reset();
        global.flag[mastervolume] = 1;
    }
    void TearDown() override {
        // A test may stop with an ini file still open, so it is closed before its folder is
        // removed.
        if (eng::ini_is_open()) eng::ini_close();
        eng::input_reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
        DarkPages::TearDown();
    }
    // Row 1 of the CONFIG page opens the editor, submenu 35. A failed ASSERT here ends only this
    // helper, and the calling test runs on.
    void to_controls() {
        make();
        choose(4);
        step(down);
        step(confirm);
        ASSERT_EQ(global.submenu, 35);
    }
    // Row `row` of the editor takes the keyboard key `vk`.
    void bind(int row, int vk) {
        global.submenucoord[35] = row;
        step(confirm);
        ASSERT_EQ(dc->control_select_con, 1);
        // The capture takes a raw key code, which a Button cannot express, so the key goes in
        // through the engine's input. It is released afterwards so that it does not count as held
        // in the steps that follow.
        eng::input_inject_key(vk, true);
        eng::input_begin_frame();
        frame();
        eng::input_inject_key(vk, false);
        eng::input_begin_frame();
        frame(3);
    }
    // Row 8 is Finish; row 7, just above it, is the reset to defaults.
    void finish() {
        global.submenucoord[35] = 8;
        step(confirm);
    }
};

TEST_F(ConfigPage, BindingAKeyOfAnotherFunctionSwapsThem) {
    struct Case {
        int row, vk;
        std::array<double, 10> keys;
    };
    // Each case lists the whole table, so a change to an unrelated function fails too. In the
    // second, row 4 takes 88 from index 5, which gets row 4's old 90 in return.
    const Case cases[] = {
        {4, 65, {40, 39, 38, 37, 65, 88, 67, 13, 16, 17}},  // A for confirm
        {4, 88, {40, 39, 38, 37, 88, 90, 67, 13, 16, 17}},  // X: cancel takes Z
        {0, 40, default_keys},                              // its own key: no change
        {2, 40, {38, 39, 40, 37, 90, 88, 67, 13, 16, 17}},  // arrows are keys like any
    };
    for (const Case& c : cases) {
        SetUp();
        to_controls();
        bind(c.row, c.vk);
        EXPECT_EQ(global.input_k, c.keys) << c.row << " " << c.vk;
        EXPECT_EQ(global.submenu, 35);
        EXPECT_EQ(dc->control_select_con, 0);
        TearDown();
    }
}

TEST_F(ConfigPage, CaptureIsCalledOffByShiftCtrlAndEscape) {
    for (int vk : {16, 17, 27}) {
        SetUp();
        to_controls();
        global.submenucoord[35] = 4;
        step(confirm);
        // The log is cleared after the confirm that opened the capture, so only sounds made by
        // calling it off would be counted.
        auto s = sounds_of([&] {
            eng::input_inject_key(vk, true);
            eng::input_begin_frame();
            frame();
        });
        EXPECT_EQ(dc->control_select_con, 0) << vk;
        EXPECT_EQ(global.input_k, default_keys);
        EXPECT_TRUE(s.empty());
        TearDown();
    }
}

TEST_F(ConfigPage, AlternatesGiveWayWhenAFunctionTakesTheirKey) {
    to_controls();
    bind(6, 17);  // Ctrl calls the capture off: nothing changes
    EXPECT_EQ(global.input_k[9], 17);
    // The editor's capture refuses Ctrl, so the binding is made by a direct call. Index 6 takes 17
    // and the alternate at index 9 drops to -1, no key; once index 6 goes back to 67, the
    // alternate has 17 again.
    keyconfig_bind_key(6, 17);
    EXPECT_EQ(global.input_k[6], 17);
    EXPECT_EQ(global.input_k[9], -1) << "Ctrl already menus";
    keyconfig_bind_key(6, 67);
    EXPECT_EQ(global.input_k[9], 17);
}

TEST_F(ConfigPage, FinishWritesTheFileAndTheBindingSurvivesARestart) {
    to_controls();
    // The slot number picks the file name, here keyconfig_1.ini, and has to be set before Finish
    // writes.
    global.filechoice = 1;
    bind(4, 65);
    EXPECT_FALSE(ossafe_file_exists("keyconfig_1.ini")) << "written only on Finish";
    auto s = sounds_of([&] { finish(); });
    EXPECT_EQ(global.submenu, 30);
    EXPECT_EQ(global.submenucoord[30], 1);
    EXPECT_TRUE(ossafe_file_exists("keyconfig_1.ini"));
    // A new run starts on the defaults and loads the slot.
    global = Globals();
    EXPECT_EQ(global.input_k, default_keys);
    EXPECT_TRUE(scr_load_keyconfig(1));
    EXPECT_EQ(global.input_k[4], 65);
    EXPECT_EQ(global.input_k[5], 88);
}

// Finish in a folder that takes no writes keeps the keys for this session and tells the
// player, in yellow in place of the page title, that they were not saved.
TEST_F(ConfigPage, FinishThatCannotWriteTellsThePlayer) {
    // Colours are read with red in the low byte, so 0x00FFFF is full red and green: yellow.
    auto yellow_pixels = [] {
        int n = 0;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) n += eng::surface_getpixel(eng::application_surface(), x, y) == 0x00FFFF;
        return n;
    };
    // The writable pass is the control: it shows that the page has no yellow of its own, so the
    // count in the other pass comes from the notice.
    for (bool read_only : {false, true}) {
        SCOPED_TRACE(read_only ? "read-only folder" : "writable folder");
        SetUp();
        to_controls();
        global.filechoice = 1;
        bind(4, 65);
        eng::files_set_read_only(read_only);
        finish();
        // The switch outlives the call to finish(), so it is put back at once for the checks and
        // cases that follow.
        eng::files_set_read_only(false);
        EXPECT_EQ(global.submenu, 30);
        EXPECT_EQ(global.input_k[4], 65);
        EXPECT_EQ(ossafe_file_exists("keyconfig_1.ini"), !read_only);
        frame();
        if (read_only) EXPECT_GT(yellow_pixels(), 100);
        else EXPECT_EQ(yellow_pixels(), 0);
        frame(90);
        EXPECT_EQ(yellow_pixels(), 0) << "the notice goes after three seconds";
        TearDown();
    }
}

TEST_F(ConfigPage, ResetGivesTheDefaultsAtOnceButTheFileKeepsTheOldUntilFinish) {
    to_controls();
    bind(5, 66);
    finish();
    step(confirm);  // the cursor stayed on Controls
    global.submenucoord[35] = 7;
    step(confirm);
    EXPECT_EQ(global.input_k, default_keys);
    // Fresh globals stand for a restart without Finish. The load then shows that the file still
    // holds the 66 saved before the reset.
    global = Globals();
    scr_load_keyconfig(0);
    EXPECT_EQ(global.input_k[5], 66);
}

TEST_F(ConfigPage, ADamagedFileFallsBackToTheDefaults) {
    // One readable but unusable entry is enough to reject the file: the table must equal the
    // defaults in full, not just at the bad index.
    const std::string bodies[] = {
        "garbage\n\x01\x02[[[\n",
        "[KEYBOARD_CONTROLS]\n4=\"88\"\n5=\"88\"\n",  // two functions on one key
        "[KEYBOARD_CONTROLS]\n4=\"banana\"\n",
    };
    for (const std::string& b : bodies) {
        SetUp();
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the load.
        std::ofstream(dir / "keyconfig_0.ini") << b;
        scr_load_keyconfig(0);
        EXPECT_EQ(global.input_k, default_keys) << b;
        EXPECT_TRUE(std::filesystem::exists(dir / "keyconfig_0.ini"));
        TearDown();
    }
}

TEST_F(ConfigPage, VolumeMovesInStepsAndTheTestSoundPlaysEveryThirdFrame) {
    make();
    choose(4);
    step(confirm);
    ASSERT_EQ(global.submenu, 33);
    ow::sound_log().clear();
    hold({left});
    frame(7);
    release_all();
    int tests = 0;
    for (const auto& s : ow::sound_log()) tests += s == "snd_noise";
    // Three sounds in seven frames put them on frames 1, 4 and 7; starting a frame later would
    // give only two.
    EXPECT_EQ(tests, 3);
    EXPECT_NEAR(global.flag[mastervolume], 1 - 7 * 0.02, 1e-9);
    // This is less than one step of 0.02, so holding left must leave it exactly as it is.
    global.flag[mastervolume] = 0.01;
    hold({left});
    frame(2);
    release_all();
    EXPECT_EQ(global.flag[mastervolume], 0.01) << "falls only from 0.02 up";
    step(confirm);
    EXPECT_EQ(global.submenu, 30);
}

TEST_F(ConfigPage, RowsToggleTheirSettingsAndBackPlaysBothSounds) {
    make();
    choose(4);
    global.submenucoord[30] = 2;
    step(confirm);
    EXPECT_EQ(global.flag[simplifyvfx], 1);
    global.submenucoord[30] = 4;
    step(confirm);
    EXPECT_EQ(global.flag[autorunoption], 1);
    step(confirm);
    EXPECT_EQ(global.flag[autorunoption], 0);
    // The cursor stands on row 4, so four presses reach row 0 and the fifth sounds from the top
    // row.
    auto s = sounds_of([&] { step(up); step(up); step(up); step(up); step(up); });
    EXPECT_EQ(std::count(s.begin(), s.end(), "snd_menumove"), 5) << "also at the top";
    global.submenucoord[30] = 6;
    s = sounds_of([&] { step(confirm); });
    EXPECT_NE(std::find(s.begin(), s.end(), "snd_select"), s.end());
    EXPECT_NE(std::find(s.begin(), s.end(), "snd_menucancel"), s.end());
    EXPECT_EQ(global.menuno, 0);
}

// No capture is open after to_controls, so both presses reach the editor itself.
TEST_F(ConfigPage, CancelCannotLeaveTheEditor) {
    to_controls();
    step(cancel);
    step(cancel);
    EXPECT_EQ(global.submenu, 35);
}

}  // namespace
