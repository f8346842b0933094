// The console stand-ins: save data completing between frames, failures, trophies, platform.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/events.h"
#include "engine/core/world.h"
#include "engine/io/files.h"
#include "engine/platform/console.h"
#include "tests/engine/io/io_fixture.h"

using namespace eng;

namespace {

// Drives the console services through a running world and checks what they report and store. Save
// and load requests return an id at once, and their results arrive as async events during a later
// step_frame. The watcher instance collects those events in this list, where tests find them by
// id. Trophies, the platform kind and the user calls answer directly, without a frame step.
std::vector<ValueMap> g_results;

class t_savewatcher : public Instance {
    VEL_OBJECT(t_savewatcher, Instance)
public:
    // Other kinds of event are ignored. The map is copied into the list, so it can be examined
    // after the callback has returned.
    void async_event(AsyncKind kind, const ValueMap& data) override {
        if (kind == AsyncKind::save_load) g_results.push_back(data);
    }
};
VEL_REGISTER(t_savewatcher) {}

class Console : public SaveDirTest {
protected:
    // The result list outlives a single test, so it is emptied here; otherwise an old entry with
    // the same id could be found first. The room is entered before the watcher is created in it.
    void SetUp() override {
        SaveDirTest::SetUp();
        console_reset();
        g_results.clear();
        RoomData r;
        r.name = "r_console_test";
        world().rooms().add(std::move(r));
        world().enter_room_now(0);
        world().create<t_savewatcher>(0, 0);
    }
    // The platform kind is global and one test leaves it at ps5, so it is put back to pc for
    // whatever runs next.
    void TearDown() override {
        console_reset();
        set_platform_kind(PlatformKind::pc);
        SaveDirTest::TearDown();
    }
    // Returns the first entry with this id, or null if none has arrived. The pointer goes into the
    // list, so a later step that adds results may invalidate it.
    const ValueMap* result(int id) const {
        for (const auto& r : g_results)
            if (r.at("id").num() == id) return &r;
        return nullptr;
    }
};

}  // namespace

TEST_F(Console, SaveThenLoadCompleteBetweenFramesWithTheirIds) {
    // The zero is appended as a separate character because building a string from a literal stops
    // at the first zero.
    const std::string container = std::string("{\"vm.ini\":\"[G_2_0]\"}") + '\0';
    savedata_begin_group("VELMORISE", "VELMORISE Save Data", 31457280);
    int save = savedata_save_async(container, "velmorise.sav");
    savedata_begin_group("VELMORISE", "VELMORISE Save Data", 31457280);
    // Asked for before the save has reported, yet it must return the saved bytes: requests take
    // effect in the order they were made.
    int load = savedata_load_async("velmorise.sav");
    EXPECT_NE(save, load);
    EXPECT_GE(save, 0);
    EXPECT_TRUE(g_results.empty());  // nothing is reported inside the frame that asked

    world().step_frame();
    ASSERT_EQ(g_results.size(), 2u);
    // Looked up by id, so the test doesn't depend on the order of delivery.
    const ValueMap* s = result(save);
    const ValueMap* l = result(load);
    ASSERT_TRUE(s && l);
    EXPECT_EQ(s->at("status").num(), 1);
    EXPECT_EQ(s->count("buffer"), 0u);
    EXPECT_EQ(l->at("status").num(), 1);
    EXPECT_EQ(l->at("buffer").str(), container);  // the zero byte included
    EXPECT_EQ(read("console/velmorise.sav"), container);

    world().step_frame();
    EXPECT_EQ(g_results.size(), 2u);  // each result is delivered once
}

TEST_F(Console, FailuresAreReportedAndLeaveTheStoredFile) {
    int first = savedata_save_async("old", "velmorise.sav");
    // The failure attaches to the next request made, not the next to complete: the first save is
    // still pending here and succeeds.
    console_fail_next_savedata();
    int failed = savedata_save_async("new", "velmorise.sav");
    int missing = savedata_load_async("velmorise_ch1.sav");
    // A name that climbs out of the console directory is refused, and no file may appear in the
    // directory above it.
    int escape = savedata_save_async("x", "../escape.sav");
    // The last argument limits the size. With 4 allowed, the five bytes of "12345" are rejected.
    savedata_begin_group("VELMORISE", "sub", 4);
    int too_big = savedata_save_async("12345", "velmorise.sav");
    world().step_frame();
    EXPECT_EQ(result(first)->at("status").num(), 1);
    EXPECT_EQ(result(failed)->at("status").num(), 0);
    EXPECT_EQ(result(missing)->at("status").num(), 0);
    EXPECT_EQ(result(missing)->count("buffer"), 0u);
    EXPECT_EQ(result(escape)->at("status").num(), 0);
    EXPECT_EQ(result(too_big)->at("status").num(), 0);
    // Two later saves to this name failed, and neither may truncate or replace what the first one
    // stored.
    EXPECT_EQ(read("console/velmorise.sav"), "old");
    EXPECT_FALSE(std::filesystem::exists(dir_ / "escape.sav"));

    // The injected failure fires once, and a failed load can be followed by a good one.
    console_fail_next_savedata();
    int bad_load = savedata_load_async("velmorise.sav");
    int good_load = savedata_load_async("velmorise.sav");
    world().step_frame();
    EXPECT_EQ(result(bad_load)->at("status").num(), 0);
    EXPECT_EQ(result(good_load)->at("buffer").str(), "old");
}

TEST_F(Console, TrophiesPersistAcrossARestart) {
    trophy_init();
    EXPECT_FALSE(trophy_is_unlocked(3));
    EXPECT_TRUE(trophy_unlock(3));
    EXPECT_FALSE(trophy_unlock(3));  // already unlocked
    EXPECT_TRUE(trophy_unlock(11));
    // Drops the state in memory, so the unlocked trophies below can only come from the stored
    // record.
    console_reset();  // as a new run
    trophy_init();
    EXPECT_TRUE(trophy_is_unlocked(3));
    EXPECT_TRUE(trophy_is_unlocked(11));
    EXPECT_FALSE(trophy_is_unlocked(4));

    write("console/trophies.json", "{garbled");
    console_reset();
    trophy_init();  // a damaged record starts empty rather than failing
    EXPECT_FALSE(trophy_is_unlocked(3));

    // A number that is no trophy id damages the record as a broken one does.
    for (const char* text : {"[3, 1e308]", "[3, -1]", "[3, 2.5]", "[3, \"4\"]"}) {
        // Each list begins with a valid 3, so finding it locked shows that one bad entry discards
        // the whole record, not just itself.
        write("console/trophies.json", text);
        console_reset();
        trophy_init();
        EXPECT_FALSE(trophy_is_unlocked(3)) << text;
    }
    // The largest 32-bit signed integer still counts as an id, so the record is kept and 3 stays
    // unlocked.
    write("console/trophies.json", "[3, 2147483647]");
    console_reset();
    trophy_init();
    EXPECT_TRUE(trophy_is_unlocked(3));
}

TEST_F(Console, PlatformKindsAndNames) {
    const std::vector<std::pair<std::string, PlatformKind>> names = {
        {"pc", PlatformKind::pc},
        {"switch", PlatformKind::switch_},
        {"ps4", PlatformKind::ps4},
        {"ps5", PlatformKind::ps5}};
    for (const auto& [name, kind] : names) {
        PlatformKind k = PlatformKind::pc;
        ASSERT_TRUE(platform_kind_from_name(name, k));
        EXPECT_EQ(k, kind);
        EXPECT_EQ(platform_kind_name(kind), name);
        set_platform_kind(kind);
        EXPECT_EQ(is_console(), kind != PlatformKind::pc);
    }
    // Starts at a value other than pc, so a fallback to pc on an unknown name would be noticed.
    PlatformKind k = PlatformKind::ps5;
    EXPECT_FALSE(platform_kind_from_name("xbox", k));
    EXPECT_EQ(k, PlatformKind::ps5);
}

TEST_F(Console, UsersPauseAndDevToolStandIns) {
    EXPECT_EQ(switch_current_user(), "");
    std::string user = switch_pick_user();
    // Picking yields a name; the user becomes current once opened. An empty name is refused.
    EXPECT_FALSE(user.empty());
    EXPECT_TRUE(switch_open_user(user));
    EXPECT_EQ(switch_current_user(), user);
    EXPECT_FALSE(switch_open_user(""));

    ps_set_enter_button_assign(0);
    EXPECT_EQ(ps_enter_button_assign(), 0);

    EXPECT_FALSE(console_system_paused());
    console_set_system_paused(true);
    EXPECT_TRUE(console_system_paused());

    // With no handler set, the prompt answers with its default text.
    EXPECT_EQ(prompt_text("Sprite name", "spr_x"), "spr_x");
    // The handler receives the default as its second argument, and what it returns becomes the
    // answer.
    set_prompt_handler([](const std::string&, const std::string& d) { return d + "_typed"; });
    EXPECT_EQ(prompt_text("Sprite name", "spr_x"), "spr_x_typed");
    // Removes the handler so that later prompts don't go through it.
    set_prompt_handler(nullptr);

    clipboard_set_text("origin 10 20");
    EXPECT_EQ(clipboard_text(), "origin 10 20");
}
