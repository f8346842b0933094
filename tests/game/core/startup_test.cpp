/*
 * Boots the game with chosen save data, platforms and launch parameters, then checks which room
 * opens first and what the run-wide globals hold. A typical boot test writes files or a console
 * container, sets the platform and calls boot_to_opening, which steps frames until room 0 is left.
 * World, platform and globals are shared state, so whatever the boot reads has to be in place
 * before game_boot runs. Other tests drive the restart, parse launch parameters alone and look for
 * gaps in a data folder.
 */
#include "game/startup/startup.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/base/paths.h"

#include "core_world_fixture.h"
#include "engine/platform/console.h"
#include "engine/platform/platform.h"
#include "game/core/time.h"
#include "game/core/trophies.h"
#include "game/core/ossafe.h"

namespace {

using core_test::CoreWorld;

class CoreBoot : public CoreWorld {
protected:
    // Boots and steps until the start-up leaves the first room (or gives up).
    void boot_to_opening(int max_frames = 120) {
        load_rooms();
        game_boot();
        // Room 0 is the start-up room. Running out of frames raises no failure here, so the
        // caller's own room check has to catch a boot that never finishes.
        for (int i = 0; i < max_frames && eng::world().room() == 0; ++i) step();
    }
    void put_container(const std::string& name, const std::string& json) {
        put_file("console/" + std::string(name), json);
    }
};

struct PcCase {
    const char* file;  // nullptr: no save file at all
    int want_room;
};

TEST_F(CoreBoot, PcOpeningRoomFollowsCompletionCopies) {
    // The copies numbered 3, 4 and 5 open room 20234. filech2_0 or vm.ini alone still gives 20002,
    // so an ordinary save does not count as completion.
    const PcCase cases[] = {
        {nullptr, 20002},     {"filech2_0", 20002}, {"vm.ini", 20002},
        {"filech2_4", 20234}, {"filech2_3", 20234}, {"filech2_5", 20234},
    };
    for (const PcCase& c : cases) {
        SCOPED_TRACE(c.file ? c.file : "(none)");
        // One test body runs all the cases, so the fixture is renewed by hand. This order pairs up
        // with the SetUp that ran before the body and the TearDown that follows it.
        TearDown();
        SetUp();
        if (c.file) put_file(c.file, "x\n");
        // A known caption shows whether the boot touched it: it must still read "before" when no
        // completion copy is found.
        eng::window_set_caption("before");
        boot_to_opening();
        EXPECT_EQ(room_id(), c.want_room);
        const bool done = c.want_room == 20234;
        EXPECT_EQ(global.tempflag[10].num(), done ? 1 : 0);
        EXPECT_EQ(eng::window_get_caption(), done ? "VELMORISE Chapter 2" : "before");
        if (done) {
            EXPECT_EQ(global.plot, 0);
        }
        EXPECT_EQ(global.version, "1.41");
        EXPECT_FALSE(global.is_console);
        EXPECT_EQ(eng::count<obj_time>(), 1);
    }
}

TEST_F(CoreBoot, PcRunWideGlobals) {
    eng::set_launch_parameters({"launcher", "returning_1"});
    boot_to_opening();
    EXPECT_TRUE(global.launcher);
    EXPECT_EQ(global.chapter, 2);
    EXPECT_EQ(global.heartx, 300);
    EXPECT_EQ(global.hearty, 220);
    EXPECT_EQ(eng::count<obj_event_manager>(), 1);
}

struct ConsoleCase {
    eng::PlatformKind kind;
    const char* container;  // JSON text of the current container; nullptr: none
    const char* old_container;
    bool fail_first;  // the first container load fails
    int want_room;
};

TEST_F(CoreBoot, ConsoleOpeningRoomThroughTheContainer) {
    using K = eng::PlatformKind;
    // In the rows where the older container rescues a failed load, the current one holds just
    // filech2_0, which would open 20002, so reaching 20234 proves the older one was read. The last
    // row has its completion copy in the container that fails, so 20002 is right.
    const ConsoleCase cases[] = {
        {K::ps5, nullptr, nullptr, false, 20002},
        {K::ps5, R"({"filech2_4": "x\n"})", nullptr, false, 20234},
        {K::ps5, R"({"filech2_0": "x\n"})", nullptr, false, 20002},
        {K::ps5, R"({"vm.ini": "[G_2_0]\nRoom=20010\n"})", nullptr, false, 20002},
        {K::switch_, nullptr, nullptr, false, 20002},
        {K::switch_, R"({"filech2_4": "x\n"})", nullptr, false, 20234},
        {K::switch_, R"({"filech2_0": "x\n"})", nullptr, false, 20002},
        // The current container fails to load; the older one holds a completion copy.
        {K::ps5, R"({"filech2_0": "x\n"})", R"({"filech2_4": "x\n"})", true, 20234},
        {K::switch_, R"({"filech2_0": "x\n"})", R"({"filech2_4": "x\n"})", true, 20234},
        // No current container: the older one is read.
        {K::ps5, nullptr, R"({"filech2_4": "x\n"})", false, 20234},
        // Both fail: every file counts as missing.
        {K::ps5, R"({"filech2_4": "x\n"})", nullptr, true, 20002},
    };
    for (const ConsoleCase& c : cases) {
        SCOPED_TRACE(std::string(eng::platform_kind_name(c.kind)) + " " +
                     (c.container ? c.container : "-") + " / " +
                     (c.old_container ? c.old_container : "-"));
        TearDown();
        SetUp();
        eng::set_platform_kind(c.kind);
        if (c.container) put_container(ossafe_container_name, c.container);
        if (c.old_container) put_container(ossafe_container_old_name, c.old_container);
        // Armed after the containers are written and before the boot, so that the boot's own first
        // load is the one that fails.
        if (c.fail_first) eng::console_fail_next_savedata(true);
        eng::window_set_caption("before");
        boot_to_opening();
        EXPECT_EQ(room_id(), c.want_room);
        EXPECT_TRUE(global.is_console);
        EXPECT_EQ(global.version, "1.29");
        // An id of -1 means nothing is pending; while the container is being loaded the id is 0 or
        // more.
        EXPECT_EQ(global.savedata_async_id, -1);
        const bool done = c.want_room == 20234;
        EXPECT_EQ(global.tempflag[10].num(), done ? 1 : 0);
        EXPECT_EQ(eng::window_get_caption(), done ? "VELMORISE Chapter 2" : "before");
        EXPECT_EQ(global.game_won, done);
    }
}

TEST_F(CoreBoot, ConsoleWaitsForTheContainerBeforeChoosing) {
    eng::set_platform_kind(eng::PlatformKind::ps5);
    put_container(ossafe_container_name, R"({"filech2_4": "x\n"})");
    load_rooms();
    // Called without boot_to_opening, since the checks below must fall between the boot and the
    // first step, while the container load is still under way.
    game_boot();
    EXPECT_EQ(eng::world().room(), 0);
    EXPECT_GE(global.savedata_async_id, 0);
    EXPECT_FALSE(eng::exists<obj_time>());  // made only once the container is in
    for (int i = 0; i < 120 && eng::world().room() == 0; ++i) step();
    EXPECT_EQ(room_id(), 20234);
    EXPECT_EQ(global.screen_border_id, "Dynamic");
}

TEST_F(CoreBoot, SwitchUserFromTheLauncherAndKeptAcrossRestart) {
    eng::set_platform_kind(eng::PlatformKind::switch_);
    eng::set_launch_parameters({"launcher", "switch_3"});
    boot_to_opening();
    EXPECT_TRUE(global.launcher);
    EXPECT_EQ(global.switchlogin.num(), 3);
    EXPECT_EQ(eng::switch_current_user(), "3");
    EXPECT_EQ(global.prefetchtexload.num(), 1);

    // A restart runs the start-up again: the user and the texture mark stay.
    eng::set_launch_parameters({});
    // The launch parameters are empty by now, so the user 3 checked below has to come through the
    // restart itself rather than from parsing.
    eng::world().game_restart();
    step();
    ASSERT_EQ(eng::world().room(), 0);
    auto* tex = eng::find<obj_prefetchtex>();
    ASSERT_NE(tex, nullptr);
    EXPECT_TRUE(tex->loaded);
    EXPECT_FALSE(tex->visible);
    EXPECT_EQ(global.switchlogin.num(), 3);
    for (int i = 0; i < 120 && eng::world().room() == 0; ++i) step();
    EXPECT_EQ(room_id(), 20002);
    // Running the start-up twice must not leave a second copy of these objects.
    EXPECT_EQ(eng::count<obj_time>(), 1);
    EXPECT_EQ(eng::count<obj_event_manager>(), 1);
}

TEST_F(CoreBoot, ConsoleRestartKeepsTheTrophyManagerAndItsQueue) {
    eng::set_platform_kind(eng::PlatformKind::ps5);
    boot_to_opening();
    auto* em = eng::find<obj_event_manager>();
    ASSERT_NE(em, nullptr);
    // The pointer is looked up afresh after the restart, so the id is kept: an equal id shows it
    // is the same instance and not a new one in its place.
    const int id = em->id;
    em->trigger_event(0, 26);
    ASSERT_TRUE(em->has_pending_trophies());

    // Escape held on a console restarts the game; the start-up runs again.
    ossafe_game_end();
    step();
    ASSERT_EQ(eng::world().room(), 0);
    em = eng::find<obj_event_manager>();
    ASSERT_NE(em, nullptr);
    EXPECT_EQ(em->id, id);
    EXPECT_EQ(eng::count<obj_event_manager>(), 1);
    EXPECT_TRUE(em->trophies_enabled);
    // Still 30 entries and not 60: the second start-up must not append the trophy data again.
    EXPECT_EQ(global.trophy_data.arr().size(), 30u);
    EXPECT_FALSE(eng::trophy_is_unlocked(26));
    // The trophy earned before the restart is unlocked when the first room ends.
    for (int i = 0; i < 120 && eng::world().room() == 0; ++i) step();
    EXPECT_EQ(room_id(), 20002);
    EXPECT_TRUE(eng::trophy_is_unlocked(26));
    EXPECT_EQ(global.trophy_data.arr().size(), 30u);
}

TEST(CoreLaunchParameters, Parse) {
    // Digits are read up to the first other character, so "switch_12_x" gives 12, and a name with
    // no digits after the underscore gives -1. The user number is read with or without "launcher".
    struct Case {
        std::vector<std::string> params;
        bool launcher;
        double switch_id;
    } cases[] = {
        {{}, false, -1},
        {{"returning_1"}, false, -1},
        {{"launcher", "switch_3", "returning_2"}, true, 3},
        {{"switch_12_x"}, false, 12},
        {{"switch_abc"}, false, -1},
        {{"switch_"}, false, -1},
    };
    for (const Case& c : cases) {
        eng::set_launch_parameters(c.params);
        const launch_parameters p = scr_init_launch_parameters();
        EXPECT_EQ(p.is_launcher, c.launcher);
        EXPECT_EQ(p.switch_id, c.switch_id);
    }
    // No fixture cleans up after this test, so the parameters are emptied for whichever test runs
    // next.
    eng::set_launch_parameters({});
}

}  // namespace

namespace {

TEST_F(CoreBoot, JapaneseConsoleLabelsTheBorderTypeInJapanese) {
    eng::set_platform_kind(eng::PlatformKind::ps5);
    // The quotes are escaped for JSON, so the ini text inside the container reads LANG="ja".
    put_container(ossafe_container_name, R"({"true_config.ini": "[LANG]\nLANG=\"ja\"\n"})");
    boot_to_opening();
    // Asserted first, because the label below says nothing if the language was not picked up.
    ASSERT_EQ(global.lang.str(), "ja");
    EXPECT_EQ(global.screen_border_id, "ダイナミック");
}

}  // namespace

namespace {

TEST_F(CoreBoot, ContainerSaveStartedBySlotSummaryIsCompletedOnce) {
    eng::set_platform_kind(eng::PlatformKind::switch_);
    put_container(ossafe_container_name,
                  R"({"filech2_0": "x\n", "vm.ini": "[G_2_0]\nRoom=20010\nName=A\n"})");
    boot_to_opening();
    EXPECT_EQ(room_id(), 20002);
    EXPECT_EQ(global.savedata_async_id, -1);
    // Whichever of the start-up and the frame service saw it, the save was completed.
    EXPECT_EQ(global.savedata_debuginfo, "save succeeded");
    EXPECT_TRUE(global.savedata_buffer.is_undefined());
}

}  // namespace

namespace {

// A data folder that lacks a part the game is made of says which at start-up, each part once:
// a catalogue or its entries' folder missing, or of the wrong kind; the shipped folder lacks none.
TEST(DataFolderParts, EachPartMissingIsNamed) {
    namespace fs = std::filesystem;
    // The process id keeps two test runs at the same time from sharing one folder.
    const fs::path dir = fs::temp_directory_path() / ("velmorise_dataparts_" + std::to_string(::getpid()));
    const char* parts[] = {"sprites.json", "sprites.d", "sounds.json", "sounds.d", "music.json",
                           "music.d",      "fonts.json", "fonts.d",    "lang"};
    // Each pass builds a folder with one part left out, checks the report, then puts the wrong
    // kind in that place and checks again.
    for (const char* gone : parts) {
        SCOPED_TRACE(gone);
        fs::remove_all(dir);
        fs::create_directories(dir);
        // A name without a dot or ending in d is a folder: "lang" and "sprites.d" are, while
        // "sprites.json" is a file.
        auto folder = [](const std::string& p) { return p.find('.') == std::string::npos || p.back() == 'd'; };
        for (const char* p : parts) {
            if (std::string(p) == gone) continue;
            if (folder(p)) {
                fs::create_directories(dir / p);
            } else {
                std::ofstream(dir / p) << "{}";
            }
        }
        const std::vector<std::string> gaps = data_folder_gaps(dir.string());
        ASSERT_EQ(gaps.size(), 1u) << testing::PrintToString(gaps);
        EXPECT_NE(gaps[0].find("has no " + std::string(gone) + " ("), std::string::npos) << gaps[0];
        // The wrong kind in its place is named as such.
        if (folder(gone)) {
            std::ofstream(dir / gone) << "{}";
        } else {
            fs::create_directories(dir / gone);
        }
        const std::vector<std::string> wrong = data_folder_gaps(dir.string());
        ASSERT_EQ(wrong.size(), 1u);
        EXPECT_NE(wrong[0].find(std::string(gone) + " is not a "), std::string::npos) << wrong[0];
    }
    fs::remove_all(dir);
    EXPECT_EQ(data_folder_gaps(eng::data_dir()), std::vector<std::string>{});
}

}  // namespace
