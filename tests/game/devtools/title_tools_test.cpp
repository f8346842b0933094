// The developer title's viewer and list, the previous chapter's entries, and the sprite
// comparer's edits.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>

#include "engine/assets/image_io.h"
#include "engine/assets/sprite.h"
#include "engine/assets/sprite_index.h"
#include "engine/base/diag.h"
#include "engine/base/paths.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/layout.h"
#include "game/devtools/legacy_entries.h"
#include "game/devtools/sprite_tools.h"
#include "game/devtools/title_placeholder.h"
#include "game/overworld/markers.h"
#include "game/save/save_slot.h"
#include "game/state/globals.h"
#include "tests/game/battle/enemy/enemy_fixture.h"

namespace {

using be_test::BattleRoom;

// An empty save folder of the test's own for as long as it lives.
struct ScratchSaveDir {
    // `before` is initialised ahead of the constructor body, so it holds the folder that was in
    // use before set_save_dir changes it.
    std::string dir, before = eng::save_dir();
    explicit ScratchSaveDir(const std::string& name) : dir(::testing::TempDir() + name) {
        // The folder is wiped first because the destructor only puts the old path back and leaves
        // the files on disk; an earlier run's saves or pictures could otherwise satisfy a check.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        eng::set_save_dir(dir);
    }
    ~ScratchSaveDir() { eng::set_save_dir(before); }
};

class DevTools : public BattleRoom {
protected:
    // Keys held through one call.
    template <class F>
    void with_keys(std::initializer_list<int> keys, F&& then) {
        // Injected keys are followed by input_begin_frame so that the call runs in a frame that
        // sees them, and the second pair after it leaves the keys up for the next call. Calling
        // this ten times therefore gives ten separate one-frame presses.
        for (int k : keys) eng::input_inject_key(k, true);
        eng::input_begin_frame();
        then();
        for (int k : keys) eng::input_inject_key(k, false);
        eng::input_begin_frame();
    }
    // One frame with a direction button pressed (0 down, 1 right, 2 up, 3 left).
    template <class F>
    void with_button(int b, F&& then) {
        global.input_pressed[size_t(b)] = 1;
        then();
        global.input_pressed[size_t(b)] = 0;
    }
};

TEST_F(DevTools, AnUnknownLegacyEntryOpensNothing) {
    EXPECT_FALSE(legacy_entry_open("nothing"));
    EXPECT_FALSE(eng::world().room_change_pending());
}

TEST_F(DevTools, EveryListEntryOfTheTitleIsReachable) {
    // Each legacy entry of the list has a row; the tools it puts up are registered types.
    for (int i = 0; i < obj_title_placeholder::list_count(); ++i)
        EXPECT_STRNE(obj_title_placeholder::list_label(i), "");
    // The types are looked up by their string names, so a tool that is compiled in but not
    // registered under its name fails here.
    EXPECT_NE(eng::type_find("obj_spritecomparer"), nullptr);
    EXPECT_NE(eng::type_find("obj_gif_analyzer"), nullptr);
}

TEST_F(DevTools, TheTitleStandsItsEmblemUnderTheMenu) {
    eng::world().create<obj_title_placeholder>(0, 0);
    // The checks inside the loop body would pass unnoticed if no marker existed; the count makes
    // sure they ran, and ran exactly once.
    int emblems = 0;
    eng::with<obj_marker>([&](obj_marker& m) {
        emblems += 1;
        EXPECT_EQ(m.sprite_index, eng::sprite_find("spr_title_placeholder_emblem"));
        // A failed lookup would give the same negative index on both sides of the check above, so
        // the index itself is checked too.
        EXPECT_GE(m.sprite_index, 0) << "a catalogued sprite";
        EXPECT_EQ(m.x, 280);
        EXPECT_EQ(m.y, 320);
        EXPECT_EQ(m.image_xscale, 2);
        EXPECT_EQ(m.image_speed, 0.15);
    });
    EXPECT_EQ(emblems, 1);
}

TEST_F(DevTools, ViewerPagesAndNeverGoesBelowTheFirstSprite) {
    auto* t = eng::world().create<obj_title_placeholder>(0, 0);
    t->specialmode = 1;
    // Automatic paging is off here so that only the buttons can move n.
    t->auto_ = 0;
    with_button(3, [&] { t->draw(); });
    EXPECT_EQ(t->n, 0);
    t->n = 5;
    // Up from 5 stops at 0 instead of going negative, while Down from 0 below shows the full page
    // of 20.
    with_button(2, [&] { t->draw(); });
    EXPECT_EQ(t->n, 0);
    with_button(0, [&] { t->draw(); });
    EXPECT_EQ(t->n, 20);
    // Automatic paging: five on every 90th frame.
    t->auto_ = 1;
    t->n = 0;
    // Ninety draws move n once, from 0 to 5, and the timer is back at 0 so that the next ninety
    // start afresh.
    for (int f = 0; f < 90; ++f) t->draw();
    EXPECT_EQ(t->n, 5);
    EXPECT_EQ(t->autotimer, 0);
    EXPECT_EQ(title_viewer_shot_name(false, 40), "sprite_remove_40.PNG");
    EXPECT_EQ(title_viewer_shot_name(true, 7), "sprite_translate_7.PNG");
}

TEST_F(DevTools, ComparerMovesTheSelectedCopyAndSavesToTheGameSprite) {
    auto* c = eng::world().create<obj_spritecomparer>(320, 200);
    // An assertion and not an expectation, because the next line dereferences the info of this
    // sprite.
    ASSERT_GE(c->mysprite[1], 0);
    const int y0 = eng::sprite_info(c->mysprite[1])->yorigin;
    const int game_y0 = eng::sprite_info(549)->yorigin;
    // The digit is one more than the copy's index: 2 selects mysprite[1], and 3 further down
    // selects mysprite[2].
    with_keys({eng::vk_0 + 2}, [&] { c->draw(); });
    // Each frame with Down held takes one from the copy's yorigin, so ten frames give y0 - 10.
    for (int f = 0; f < 10; ++f) with_keys({eng::vk_down}, [&] { c->draw(); });
    EXPECT_EQ(eng::sprite_info(c->mysprite[1])->yorigin, y0 - 10);
    EXPECT_EQ(eng::sprite_info(549)->yorigin, game_y0);  // only the copy so far
    // Copies 1 and 2 are the same game sprite; the last one saved (copy 2, unmoved) stands.
    with_keys({eng::vk_0 + 3}, [&] { c->draw(); });
    for (int f = 0; f < 4; ++f) with_keys({eng::vk_left}, [&] { c->draw(); });
    const int x2 = eng::sprite_info(c->mysprite[2])->xorigin;
    with_keys({eng::vk_a + ('S' - 'A')}, [&] { c->draw(); });
    EXPECT_EQ(eng::sprite_info(549)->xorigin, x2);
    // An answer that names nothing reloads the copies from the game's sprites.
    c->take_answer(1, "no_such_sprite_anywhere");
    EXPECT_EQ(c->sprite[1], 549);
    EXPECT_EQ(eng::sprite_info(c->mysprite[1])->xorigin, x2);
    // Four frames of Left added 4 to xorigin, which this takes off again. The vertical origin
    // needs nothing, since copy 2 was saved last and never moved up or down.
    eng::sprite_get_mutable(549)->xorigin -= 4;  // the sprites stay the run's: put it back
}

TEST_F(DevTools, HitboxModeMovesOnlyTheRightEdgeOfTheFirstCopy) {
    auto* c = eng::world().create<obj_spritecomparer>(320, 200);
    const eng::Sprite* s0 = eng::sprite_info(c->mysprite[0]);
    // Both numbers are copied out before any key is pressed, since s0 points at the sprite that
    // the tool edits.
    const int right = s0->bbox_right, xo = s0->xorigin;
    with_keys({eng::vk_a + ('H' - 'A')}, [&] { c->draw(); });
    EXPECT_EQ(c->hitbox_mode, 1);
    // In this mode three frames of Right add 3 to bbox_right and leave xorigin alone; no digit is
    // pressed, so copy 0 is the one edited.
    for (int f = 0; f < 3; ++f) with_keys({eng::vk_right}, [&] { c->draw(); });
    EXPECT_EQ(eng::sprite_info(c->mysprite[0])->bbox_right, right + 3);
    EXPECT_EQ(eng::sprite_info(c->mysprite[0])->xorigin, xo);
}

// What the GIF viewer writes at the bottom of the screen when it draws.
std::vector<std::string> gif_viewer_says(obj_gif_analyzer& g) {
    eng::layout_record_enable(true);
    eng::layout_frame_begin(1);
    g.draw();
    std::vector<std::string> said;
    const eng::LayoutFrame& f = eng::layout_frame();
    // The texts are copied into strings of their own, up to text_count, before recording is
    // switched off.
    for (size_t i = 0; i < f.text_count; ++i) said.push_back(f.texts[i].text);
    eng::layout_record_enable(false);
    return said;
}

TEST_F(DevTools, GifViewerShowsAGifsFramesAndSaysNotFoundForAnythingItCannotShow) {
    const ScratchSaveDir scratch("devtools_gif");
    const std::string& dir = scratch.dir;
    const std::vector<std::string> not_found{"GIF not found."};
    // A viewer settles mygif when it is created, so each case below writes its file first and then
    // makes a new viewer.
    auto* none = eng::world().create<obj_gif_analyzer>(0, 0);
    EXPECT_EQ(none->mygif, -1);
    EXPECT_EQ(gif_viewer_says(*none), not_found);
    // A file that is there but no GIF shows nothing either, so it is "not found" too.
    std::ofstream(dir + "/game.gif") << "GIF89a not really";
    auto* bad = eng::world().create<obj_gif_analyzer>(0, 0);
    EXPECT_EQ(bad->mygif, -1);
    EXPECT_EQ(gif_viewer_says(*bad), not_found);
    // Two frames of 2 x 1: red, then blue.
    static const unsigned char gif[] = {
        'G', 'I', 'F', '8', '9', 'a', 2, 0, 1, 0, 0x80, 0, 0, 0xFF, 0, 0, 0, 0, 0xFF,
        0x2C, 0, 0, 0, 0, 2, 0, 1, 0, 0, 2, 2, 0x04, 0x0A, 0,
        0x2C, 0, 0, 0, 0, 2, 0, 1, 0, 0, 2, 2, 0x4C, 0x0A, 0, 0x3B};
    // Binary mode matters because the data holds 0x0A bytes, which text mode would expand on some
    // platforms. Opening the stream also truncates the bad file of the previous case.
    std::ofstream(dir + "/game.gif", std::ios::binary).write(reinterpret_cast<const char*>(gif), sizeof gif);
    auto* good = eng::world().create<obj_gif_analyzer>(0, 0);
    ASSERT_GE(good->mygif, 0);
    const eng::Sprite* s = eng::sprite_info(int(good->mygif));
    ASSERT_EQ(s->frame_count, 2);
    EXPECT_EQ(s->width, 2);
    // Pixels are packed as alpha, red, green, blue from the high byte down, so opaque red is
    // 0xFFFF0000.
    EXPECT_EQ(s->frames[0].px[1], 0xFFFF0000u);
    EXPECT_EQ(s->frames[1].px[0], 0xFF0000FFu);
    const auto said = gif_viewer_says(*good);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0], not_found[0]) << "a shown GIF gets the remark on importing, not 'not found'";
    // Up and Down both step forward, round the frames.
    with_keys({eng::vk_down}, [&] { good->draw(); });
    EXPECT_EQ(good->frame, 1);
    // With two frames, stepping forward from frame 1 wraps to 0.
    with_keys({eng::vk_up}, [&] { good->draw(); });
    EXPECT_EQ(good->frame, 0);
    good->instance_destroy();
}

}  // namespace

namespace {

TEST_F(DevTools, ComparerAnswersPickSpritesByName) {
    auto* c = eng::world().create<obj_spritecomparer>(320, 200);
    const struct {
        int copy;
        const char* answer;
        std::array<const char*, 3> want;  // nullptr: the start sprite stays
    } rows[] = {
        {0, "enemy", {"spr_enemy_idle", "spr_enemy_hurt", "spr_enemy_spared"}},
        {0, "zunkab", {"spr_zunkab_idle", "spr_zunkab_hurt", nullptr}},  // no spared picture
        {2, "spr_heart_centered", {nullptr, nullptr, "spr_heart_centered"}},
        {1, "", {nullptr, nullptr, nullptr}},
    };
    for (const auto& r : rows) {
        // The start sprites are put back for each row so that one row's picks can't pass for the
        // next one's.
        c->sprite = {652, 549, 549};
        c->take_answer(r.copy, r.answer);
        const std::array<int, 3> start{652, 549, 549};
        for (int k = 0; k < 3; ++k) {
            // A nullptr means the slot must keep its start sprite: for "zunkab" copies 0 and 1
            // change and copy 2 stays at 549.
            const int want = r.want[size_t(k)] ? eng::sprite_find(r.want[size_t(k)]) : start[size_t(k)];
            EXPECT_EQ(c->sprite[size_t(k)], want) << r.answer << " copy " << k;
            EXPECT_TRUE(eng::sprite_exists(c->mysprite[size_t(k)]));
        }
    }
}

TEST_F(DevTools, ViewerScreenshotsGoToTheSaveFolder) {
    const ScratchSaveDir scratch("devtools_shots");
    const std::string& dir = scratch.dir;
    auto* t = eng::world().create<obj_title_placeholder>(0, 0);
    t->specialmode = 1;
    t->n = 40;
    // The cast gives both list elements the type int, which the braced list needs to deduce its
    // type. Both files carry the number 40, so neither key may change n.
    for (int key : {eng::vk_a + ('T' - 'A'), int(eng::vk_space)}) {
        eng::input_inject_key(key, true);
        eng::input_begin_frame();
        t->end_step();
        eng::input_inject_key(key, false);
        eng::input_begin_frame();
    }
    EXPECT_TRUE(std::filesystem::exists(dir + "/sprite_remove_40.PNG"));
    EXPECT_TRUE(std::filesystem::exists(dir + "/sprite_translate_40.PNG"));
}

}  // namespace

namespace {

TEST_F(DevTools, LoadGameRestoresTheChosenSlot) {
    const ScratchSaveDir scratch("devtools_load");
    // The scratch folder must already be in place, as the save below writes into the current save
    // folder.
    global.plot = 42;
    global.gold = 77;
    scr_saveprocess(0);
    // Clearing the values after saving means that 42 and 77 can only come back from slot 0, which
    // filechoice names.
    global.plot = 0;
    global.gold = 0;
    global.filechoice = 0;
    auto* t = eng::world().create<obj_title_placeholder>(0, 0);
    t->choice_index = 2;
    with_button(4, [&] { t->step(); });  // confirm
    EXPECT_EQ(global.plot, 42);
    EXPECT_EQ(global.gold, 77);
}

}  // namespace
