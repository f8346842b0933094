// Every page of the dark menu and of the light menu keeps its text inside its boxes and clear
// of other text, with full bags, the longest names and descriptions, and big numbers.
#include "game/core/flags.h"
#include "game/items/items.h"
#include "game/menus/obj_overworldc.h"
#include "game/text/lang.h"
#include "game/text/lang_system.h"
#include "tests/game/menus/dark_pages_fixture.h"
#include "tests/support/game_screens.h"
#include "engine/render/render_batch.h"

using namespace ow_test;

namespace {

using layout_test::load_game_catalogues;

// Fills the menus with wide content and has the layout check judge what is drawn at each stop. A
// test fills the globals and builds the room through full_party for the dark menu or make for the
// light one, reaches a page by button presses, lets some frames pass, and then runs
// EXPECT_LAYOUT_CLEAN under a name of its own. The check works on drawn text, so frames have to
// pass between a press and the check that follows it.
class DarkMenuLayout : public DarkPages {
protected:
    // As a member it lives from before SetUp until after TearDown, so the frames of a test fall
    // within it.
    layout_test::Recording rec;
    void SetUp() override {
        DarkPages::SetUp();
        load_game_catalogues();
    }
    void TearDown() override {
        lang_set_system_language("");
        eng::render_reset();
        DarkPages::TearDown();
    }
    // Three members with the longest names, full bags and numbers far past the usual.
    void full_party() {
        global.charname[1] = "Vrell";
        global.charname[2] = "Zunka";
        global.charname[3] = "Akwen";
        // The POWER test calls this three times without a new SetUp, so a menu left open by the
        // previous pass is closed by hand before make.
        global.interact = 0;
        global.menuno = -1;
        global.submenu = 0;
        make({1, 2, 3});
        for (size_t i = 0; i < 12; ++i) {
            global.item[i] = double(i % 30 + 1);
            global.weapon[i] = double(i + 1);
            global.armor[i] = double(i + 1);
            global.keyitem[i] = double(i + 1);
        }
        global.weapon[0] = 5;  // the Spookysword first: its description is long
        global.gold = 99999;
        for (int c = 1; c <= 3; ++c) global.maxhp[size_t(c)] = 999, global.hp[size_t(c)] = 999;
        frame(2);
    }
};

TEST_F(DarkMenuLayout, PartyPanel) {
    full_party();
    press(menu);
    frame(12);
    EXPECT_LAYOUT_CLEAN("menus", "dark_party_panel");
}

TEST_F(DarkMenuLayout, ItemPage) {
    full_party();
    choose(0);
    frame(6);
    EXPECT_LAYOUT_CLEAN("menus", "dark_item_choices");
    step(confirm);
    frame(4);
    EXPECT_LAYOUT_CLEAN("menus", "dark_item_list");
    // The first item on the whole party: whom it goes to, then what each member remarks.
    for (int c = 1; c <= 3; ++c) global.hp[size_t(c)] = 100;
    // Confirm on the row opens the target choice; the next one uses the item. The wait after that
    // is short because heal numbers last only 16 frames.
    step(confirm);
    frame(2);
    EXPECT_LAYOUT_CLEAN("menus", "dark_item_target");
    step(confirm);
    frame(2);
    EXPECT_LAYOUT_CLEAN("menus", "dark_item_remarks");
}

TEST_F(DarkMenuLayout, KeyItemPage) {
    full_party();
    choose(0);
    step(right);
    step(right);
    step(confirm);
    frame(4);
    EXPECT_LAYOUT_CLEAN("menus", "dark_key_items");
}

TEST_F(DarkMenuLayout, EquipPage) {
    full_party();
    choose(1);
    frame(6);
    EXPECT_LAYOUT_CLEAN("menus", "dark_equip_member");
    step(confirm);
    step(confirm);
    frame(6);
    ASSERT_EQ(global.submenu, 12);
    EXPECT_LAYOUT_CLEAN("menus", "dark_equip_weapons");
    // Eleven steps lead from row 0 to row 11, the last filled one, so the six-row view has to
    // scroll.
    for (int k = 0; k < 11; ++k) step(down);
    EXPECT_LAYOUT_CLEAN("menus", "dark_equip_weapons_last");
}

TEST_F(DarkMenuLayout, EquipArmorPage) {
    full_party();
    choose(1);
    // One member to the right is Zunka, and one slot down is armor 1.
    step(right);
    step(confirm);
    step(down);
    step(confirm);
    frame(6);
    EXPECT_LAYOUT_CLEAN("menus", "dark_equip_armor");
}

TEST_F(DarkMenuLayout, PowerPageOfEachMember) {
    for (int member = 0; member < 3; ++member) {
        SCOPED_TRACE(member);
        full_party();
        choose(3);
        for (int k = 0; k < member; ++k) step(right);
        frame(6);
        EXPECT_LAYOUT_CLEAN("menus", "dark_power_" + std::to_string(member));
        step(confirm);
        frame(4);
        EXPECT_LAYOUT_CLEAN("menus", "dark_power_spells_" + std::to_string(member));
    }
}

TEST_F(DarkMenuLayout, ConfigPage) {
    full_party();
    choose(4);
    frame(6);
    EXPECT_LAYOUT_CLEAN("menus", "dark_config");
}

// The same recording over the light menu, on the plain Field fixture, with a room built by hand in
// make.
class LightMenuLayout : public Field {
protected:
    layout_test::Recording rec;
    void SetUp() override {
        Field::SetUp();
        load_game_catalogues();
    }
    // gtest runs TearDown after a failed ASSERT as well, so this cleanup happens then too; the
    // base fixture goes last, as it was set up first.
    void TearDown() override {
        lang_set_system_language("");
        eng::render_reset();
        Field::TearDown();
    }
    // Set the language and lcharname before calling this: the item names are filled in here, once
    // the ids are in global.litem.
    void make() {
        global.darkzone = 0;
        for (size_t i = 0; i < 8; ++i) global.litem[i] = double(i + 1);
        for (size_t i = 0; i < 7; ++i) global.phone[i] = double(i + 201);
        scr_litemname();
        global.llv = 20;
        global.lhp = 99;
        global.lmaxhp = 99;
        global.lgold = 99999;
        global.lxp = 99999;
        global.flag[velflags::sincechapter] = 1;
        eng::RoomData r;
        r.name = "room_test_light";
        r.width = 640;
        r.height = 480;
        r.views_enabled = true;
        r.views.resize(1);
        // Shows 320 by 240 of the room at 640 by 480, so one room unit covers two pixels.
        r.views[0] = eng::View{true, 0, 0, 320, 240, 0, 0, 640, 480, 0};
        for (const char* t : {"obj_mainchara", "obj_overworldc"}) {
            eng::PlacedInstance pi;
            pi.type = t;
            pi.x = std::string(t) == "obj_mainchara" ? 150 : 0;
            pi.y = 100;
            r.instances.push_back(pi);
        }
        enter(eng::world().rooms().add(r));
        frame(2);
    }
    void pages(const std::string& tag) {
        press(menu);
        frame(3);
        EXPECT_LAYOUT_CLEAN("menus", "light_choices_" + tag);
        press(confirm);  // ITEM
        frame(3);
        EXPECT_LAYOUT_CLEAN("menus", "light_items_" + tag);
        press(confirm);  // the first item's actions
        frame(3);
        EXPECT_LAYOUT_CLEAN("menus", "light_item_actions_" + tag);
        // Two cancels go from the item's actions to the list and from there to the top row; one
        // down then stands on STAT.
        press(cancel);
        press(cancel);
        press(down);
        press(confirm);  // STAT
        frame(3);
        ASSERT_EQ(global.menuno, 2);
        EXPECT_LAYOUT_CLEAN("menus", "light_stat_" + tag);
        // A name of fewer than seven letters shows the chapter it has been since, on two lines.
        const eng::LayoutFrame& f = eng::layout_frame();
        // One text with a line break is enough; it stands for the two-line form, which needs the
        // short names that both tests set, five letters and three.
        bool since = false;
        for (size_t i = 0; i < f.text_count; ++i) {
            EXPECT_NE(f.texts[i].text, "???");
            EXPECT_EQ(f.texts[i].text.find('#'), std::string::npos) << f.texts[i].text;
            since |= f.texts[i].text.find('\n') != std::string::npos;
        }
        EXPECT_TRUE(since);
        press(cancel);
        press(down);
        press(confirm);  // CELL
        frame(3);
        ASSERT_EQ(global.menuno, 3);
        EXPECT_LAYOUT_CLEAN("menus", "light_cell_" + tag);
    }
};

TEST_F(LightMenuLayout, EveryPageInEnglish) {
    global.lcharname = "Vrell";
    make();
    pages("en");
}

TEST_F(LightMenuLayout, EveryPageInJapanese) {
    lang_set_system_language("ja");
    scr_trel_init_localization();
    global.lcharname = "ヴレル";
    make();
    pages("ja");
}

}  // namespace
