// The battle's menus keep their text on screen, clear of each other and of the bars: the
// command row, the enemy list with a tired foe, the act list and its longest description,
// a spell list with its description, the item list and the list of heroes.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/render/surface.h"
#include "game/battle/battle_common.h"
#include "game/battle/enemy/tables.h"
#include "game/battle/hero_order.h"
#include "game/battle/obj_battlecontroller.h"
#include "game/state/globals.h"
#include "game/text/lang.h"
#include "game/text/lang_system.h"
#include "tests/support/game_screens.h"

using namespace ow_test;

namespace {

class BattleLayout : public layout_test::GameScreens {
protected:
    void SetUp() override {
        GameScreens::SetUp();
    }
    void TearDown() override {
        lang_set_system_language("");
        GameScreens::TearDown();
    }
    // Every kind of foe's ACTs in the list a hero picks them from (Vrell's ACT list, or a
    // companion's list of ACTs and spells), the cursor on each in turn so that each one's
    // description shows in the list's last column; then a foe whose ACTs all have names of
    // sixteen of the language's widest letters. Every name and description stays inside the view,
    // short of its right edge, and clear of the others.
    void every_act_of_every_foe(const std::string& lang, bool companion) {
        if (!lang.empty()) {
            lang_set_system_language(lang);
            scr_trel_init_localization();
        }
        start();
        step(right);
        step(confirm);
        step(confirm);  // Vrell's ACTs on the first foe
        ASSERT_EQ(global.bmenuno, 9);
        const size_t h = companion ? 1 : 0;
        const int menu = companion ? 2 : 9;
        if (companion) {
            step(confirm);  // Vrell is done; Zunka's turn
            frame(6);
            step(right);
            step(confirm);
            ASSERT_EQ(global.bmenuno, 2);
        }
        eng::Instance* foe = bt::enemy_object(0);
        ASSERT_NE(foe, nullptr);
        // Sixteen cells of the language's widest letters.
        std::string longest;
        for (int i = 0; i < 16; ++i) longest += lang == "ja" ? "\xE3\x83\xAF" : "W";  // ワ
        int shown = 0, bad = 0;
        std::string report;
        for (int type = 1; type <= 54; ++type) {
            if (type <= 53) {
                global.monstertype[0] = type;
                scr_monstersetup(*foe);
            }
            for (size_t n = 0; n < 6; ++n) {
                if (type == 54) {
                    global.canact[0][n] = global.canactzun[0][n] = n < 3 || !companion ? 1 : 0;
                    global.actname[0][n] = global.actnamezun[0][n] = longest;
                    global.actdesc[0][n] = global.actdesczun[0][n] = " ";
                }
            }
            if (companion) scr_spellmenu_setup();
            for (size_t n = 0; n < 6; ++n) {
                const bool offered = companion ? global.battlespell[h][n] != 0 : global.canact[0][n] == 1;
                if (!offered) continue;
                global.bmenucoord[size_t(menu)][h] = double(n);
                frame(1);
                ++shown;
                auto problems = eng::layout_problems(eng::layout_frame(), {0, 0, 640, 480});
                // A line that reaches the view's last column looks cut off by the screen's edge.
                const auto& lf = eng::layout_frame();
                for (size_t i = 0; i < lf.text_count; ++i)
                    if (lf.texts[i].r.x2 >= 640 - 1)
                        problems.push_back("\"" + lf.texts[i].text + "\" runs to the view's right edge");
                // The wire ACT, whose description is the list's longest, is kept to be looked at.
                if (type == 33 && n == 2)
                    EXPECT_LAYOUT_CLEAN("battle", std::string(companion ? "spells_" : "acts_") +
                                                      (lang.empty() ? "en" : lang) + "_wire");
                if (problems.empty()) continue;
                ++bad;
                report += "\n  foe " + std::to_string(type) + " row " + std::to_string(n) + ": " + problems[0];
                if (bad <= 3)
                    EXPECT_LAYOUT_CLEAN("battle", std::string(companion ? "spells_" : "acts_") +
                                                      (lang.empty() ? "en" : lang) + "_" + std::to_string(type) +
                                                      "_" + std::to_string(n));
            }
        }
        EXPECT_GT(shown, 60);  // the kinds' ACTs are shown at all
        EXPECT_EQ(bad, 0) << report;
    }
    void step(Button b, int after = 6) {
        press(b);
        frame(after);
    }
    // Three foes of the city (one of them with the wire act), the whole party, full bags.
    void start() {
        global.darkzone = 1;
        global.char_ = {1, 2, 3};
        global.charname[1] = "Vrell";
        global.charname[2] = "Zunka";
        global.charname[3] = "Akwen";
        for (int c = 1; c <= 3; ++c) global.hp[size_t(c)] = global.maxhp[size_t(c)] = 999;
        for (size_t i = 0; i < 12; ++i) global.item[i] = double(i % 20 + 1);
        for (size_t c = 1; c <= 3; ++c) global.spell[c][0] = 3;  // Pacify: the longest description
        enter(eng::world().rooms().find("room_battletest"));
        frame(2);
        global.encounterno = 74;
        for (const char* t : {"obj_battleback", "obj_encounterbasic"}) {
            eng::TypeInfo* ti = eng::type_find(t);
            ASSERT_NE(ti, nullptr) << t;
            eng::world().create(*ti, 0, 0);
        }
        frame(80);
        // The first foe is tired, as a spell or an act leaves it.
        global.monsterstatus[0] = 1;
        global.monstercomment[0] = "(Tired)";
    }
};

TEST_F(BattleLayout, EveryMenuOfATurn) {
    start();
    EXPECT_LAYOUT_CLEAN("battle", "commands");
    step(confirm);  // FIGHT: the foes
    EXPECT_LAYOUT_CLEAN("battle", "fight_targets");
    step(cancel);
    step(right);
    step(confirm);  // ACT: the foes, then the first one's acts
    step(confirm);
    EXPECT_LAYOUT_CLEAN("battle", "acts");
    step(down);  // "ThrowWire", with its three-line description
    EXPECT_LAYOUT_CLEAN("battle", "acts_wire");
    step(confirm);  // Vrell is done; Zunka's turn
    frame(6);
    step(right);
    step(confirm);  // the spells
    EXPECT_LAYOUT_CLEAN("battle", "spells");
    step(right);  // Pacify, beside the member's own act
    EXPECT_LAYOUT_CLEAN("battle", "spells_pacify");
    step(cancel);
    step(right);
    step(confirm);  // ITEM
    EXPECT_LAYOUT_CLEAN("battle", "items");
    step(confirm);  // the first item: whom to give it to
    EXPECT_LAYOUT_CLEAN("battle", "item_heroes");
}

TEST_F(BattleLayout, EveryActOfEveryFoeFitsItsColumnInEnglish) { every_act_of_every_foe("", false); }
TEST_F(BattleLayout, EveryActOfEveryFoeFitsItsColumnInJapanese) { every_act_of_every_foe("ja", false); }
TEST_F(BattleLayout, EveryCompanionActFitsItsColumnInEnglish) { every_act_of_every_foe("", true); }
TEST_F(BattleLayout, EveryCompanionActFitsItsColumnInJapanese) { every_act_of_every_foe("ja", true); }

// The turn's message goes behind the panel in the very frame a hero's menu opens over it.
TEST_F(BattleLayout, TheMessageIsBehindAMenuFromItsFirstFrame) {
    start();
    press(confirm);  // FIGHT: the foes, drawn this frame
    EXPECT_EQ(global.bmenuno, 1);
    EXPECT_LAYOUT_CLEAN("battle", "fight_targets_first_frame");
}

// A battle that moves the panel down (the boxing duel's slide) moves all of it: the strip, the
// members' frames, their bodies, icons, faces and numbers, and the open menu, row for row.
TEST_F(BattleLayout, ThePanelSlidesDownAsOne) {
    start();
    step(confirm);  // the foes' list over the panel
    auto* c = eng::find<obj_battlecontroller>();
    ASSERT_NE(c, nullptr);
    auto rows = [](int top, int count) {
        std::vector<uint32_t> px;
        for (int y = top; y < top + count; ++y)
            for (int x = 0; x < 640; ++x) px.push_back(eng::screen_canvas().at(x, y));
        return px;
    };
    const double siner = c->s_siner;
    frame();
    const std::vector<uint32_t> in_place = rows(326, 94);
    c->gigaqueeny = 50;
    c->s_siner = siner;  // the same phase of the highlight
    frame();
    EXPECT_TRUE(rows(376, 94) == in_place);
}

// Hit points far past what a panel shows (a slot may hold any whole number) draw as the
// panel's widest number, clear of the HP label and the slash, and the bar stays in its box.
TEST_F(BattleLayout, HugeHitPointsStayInTheirPlaceOnThePanel) {
    start();
    global.hp[1] = 2147483647;
    global.maxhp[1] = 1;
    frame(2);
    const eng::LayoutFrame& f = eng::layout_frame();
    const eng::LayoutText *hp = nullptr, *max = nullptr;
    for (size_t i = 0; i < f.text_count; ++i) {
        EXPECT_EQ(f.texts[i].text.find("2147483647"), std::string::npos);
        if (f.texts[i].text == "999" && !hp) hp = &f.texts[i];
        if (f.texts[i].text == "1" && hp && !max && f.texts[i].r.y1 == hp->r.y1) max = &f.texts[i];
    }
    ASSERT_NE(hp, nullptr) << "the hit points show as 999";
    ASSERT_NE(max, nullptr);
    // The panel's HP label ends 80 pixels left of where the maximum ends; the slash begins 46.
    EXPECT_GE(hp->r.x1, max->r.x2 - 82);
    EXPECT_LE(hp->r.x2, max->r.x2 - 44);
    EXPECT_LAYOUT_CLEAN("battle", "huge_hp");
}

}  // namespace
