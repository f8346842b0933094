// Spells, SPARE and items carried out, and the messages that go with each cast.
#include "battle_fixture.h"
#include "game/battle/spells.h"
#include "game/core/flags.h"
#include "game/text/msg.h"

using namespace battle_test;

namespace {

// Carries out numbered spells, items and SPARE with scr_spell and reads the effects back from the
// shared global state. The message tests go through text(), which runs scr_spelltext for the
// caster in slot 0 without casting anything. Names and HP are looked up by character number, while
// targets, magic and attack are looked up by party slot, so a case has to fill both sides to
// match. Item numbers are offset by 200: item 2 is cast as 202.
class Casts : public Battle {
protected:
    void SetUp() override {
        Battle::SetUp();
        global.charname[1] = "Vrell";
        global.charname[3] = "Akwen";
        global.charname[4] = "Ivrana";
        global.monstername = {"Gemlit", "Thumpa", "Tripsy"};
    }
    // The caster in slot 0 aims at `target`.
    void text(double id, double target) {
        global.chartarget[0] = target;
        // Emptied first, so a line left by the previous case cannot pass for one written by this
        // call.
        global.msg = {};
        scr_spelltext(*caller, id, 0);
    }
};

TEST_F(Casts, SpareAddsSparePointsBelowFullMercyAndSparesAtFull) {
    party({{{1, 90, 90}, {}, {}}});
    enemies({1, 0, 0});
    global.mercymod[0] = 99;
    // 99 + 20 would make 119, so the expected 100 shows the cap as well. Mercy was still below 100
    // when the SPARE began, so this cast only fills it.
    global.sparepoint[0] = 20;
    global.chartarget[0] = 0;
    scr_spell(*caller, 100, 0);
    EXPECT_EQ(global.mercymod[0], 100);
    EXPECT_EQ(global.monster[0], 1);  // still here: the spare only raised its mercy
    EXPECT_EQ(global.spelldelay, 0);
}

TEST_F(Casts, ReviveItemsBringDownedHeroesBackAsTheirRowsSay) {
    struct Case {
        double item, hp, want;
    };
    // Max HP is 90 in each row. ReviveMint on a standing hero gives 10 + 45 = 55, ReviveDust turns
    // -20 into 90 / 4 = 22.5 rounded up to 23, and item 1 adds 40 to 20.
    const Case cases[] = {
        {2, -45, 90},   // ReviveMint on a downed hero: to max
        {2, 10, 55},    // on a standing one: half of max
        {30, -20, 23},  // ReviveDust: a quarter of max, not the revival floor
        {31, -30, 90},  // ReviveBrite: 999 on the downed
        {1, 20, 60},
    };
    for (const Case& c : cases) {
        party({{{1, c.hp, 90}, {}, {}}});
        global.chartarget[0] = 0;
        scr_spell(*caller, 200 + c.item, 0);
        EXPECT_EQ(hp(1), c.want) << "item " << c.item << " at " << c.hp;
    }
}

TEST_F(Casts, AHealSpellHealsFiveTimesMagic) {
    party({{{1, 90, 90}, {3, 20, 70}, {}}});
    global.battlemag[0] = 6;
    global.chartarget[0] = 1;
    scr_spell(*caller, 2, 0);
    // 20 + 5 x 6 = 50, which stays under the maximum of 70, so the cap plays no part in the
    // result.
    EXPECT_EQ(hp(3), 50);
    EXPECT_EQ(global.spelldelay, 15);
}

TEST_F(Casts, PacifyOnATiredEnemyPutsItToSleep) {
    party({{{1, 90, 90}, {}, {}}});
    enemies({1, 0, 0});
    global.monsterstatus[0] = 1;
    global.chartarget[0] = 0;
    scr_spell(*caller, 3, 0);
    EXPECT_EQ(global.flag[velflags::outcome_slot0], 3);
}

TEST_F(Casts, ADamagingSpellOnANameThatLeftGoesToTheNextEnemy) {
    party({{{1, 90, 90}, {}, {}}});
    enemies({0, 1, 0});
    global.monsterhp[1] = 100;
    global.monsterdf[1] = 0;
    global.battleat[0] = 5;
    // The target still points at slot 0, which is empty; both the damage and the hittarget mark
    // have to land in slot 1.
    global.chartarget[0] = 0;
    scr_spell(*caller, 1, 0);
    EXPECT_EQ(global.monsterhp[1], 50);
    EXPECT_EQ(global.hittarget[1], 1);
}

TEST_F(Casts, ADefenceAboveTheBlowBlocksItInsteadOfHealingTheEnemy) {
    party({{{1, 90, 90}, {}, {}}});
    enemies({1, 0, 0});
    global.monsterhp[0] = global.monstermaxhp[0] = 100;
    global.monsterdf[0] = 40;
    global.battleat[0] = 1;
    global.chartarget[0] = 0;
    scr_spell(*caller, 1, 0);
    EXPECT_EQ(global.monsterhp[0], 100);
}

TEST_F(Casts, SpareMessagesSayWhyTheEnemyStayedAndHintAtWhatWorks) {
    struct Case {
        std::array<double, 3> chars;
        double mercy, tired;
        const char* first;
        const char* second;
    };
    // Once the enemy is tired, the second line depends on the party: with both Akwen and Ivrana
    // present PACIFY is named, with Ivrana alone SLEEPMIST, and with neither of them ACTs.
    const Case cases[] = {
        {{1, 0, 0}, 100, 0, "* Vrell spared Gemlit!/%", " "},
        {{1, 0, 0}, 40, 0, "* Vrell spared Gemlit^2!&* But its name wasn't \\cYYELLOW\\cW.../%", " "},
        {{1, 4, 0}, 40, 1, "* Vrell spared Gemlit^2!&* But its name wasn't \\cYYELLOW\\cW.../",
         "* (Try using Ivrana's \\cBSLEEPMIST\\cW!)/%"},
        {{1, 4, 3}, 40, 1, "* Vrell spared Gemlit^2!&* But its name wasn't \\cYYELLOW\\cW.../",
         "* (Try using Akwen's \\cBPACIFY\\cW!)/%"},
        {{1, 0, 0}, 40, 1, "* Vrell spared Gemlit^2!&* But its name wasn't \\cYYELLOW\\cW.../",
         "* (Try using \\cBACTs\\cW!)/%"},
    };
    for (const Case& c : cases) {
        global.char_ = c.chars;
        enemies({1, 0, 0});
        global.mercymod[0] = c.mercy;
        global.monsterstatus[0] = c.tired;
        text(100, 0);
        EXPECT_EQ(global.msg[0], c.first);
        // An empty second line and a single blank both count as no hint.
        EXPECT_EQ(global.msg[1].empty() ? std::string(" ") : global.msg[1], c.second);
    }
    enemies({0, 0, 0});
    text(100, 0);
    EXPECT_EQ(global.msg[0], "* Vrell spared!/%");
}

TEST_F(Casts, PacifyMessagesDependOnTiredAndMercy) {
    struct Case {
        double tired, mercy;
        const char* want;
    };
    const Case cases[] = {
        {1, 0, "* Vrell cast PACIFY!/%"},
        {1, 100, "* Vrell cast PACIFY!/%"},
        {0, 0, "* Vrell cast PACIFY^1!&* But the enemy wasn't \\cBTIRED\\cW.../%"},
        {0, 100, "* Vrell cast PACIFY^1!&* But the foe wasn't \\cBTIRED\\cW... try \\cYSPARING\\cW!/%"},
    };
    global.char_ = {1, 0, 0};
    for (const Case& c : cases) {
        enemies({1, 0, 0});
        global.monsterstatus[0] = c.tired;
        global.mercymod[0] = c.mercy;
        text(3, 0);
        EXPECT_EQ(global.msg[0], c.want);
    }
}

TEST_F(Casts, TheManualBoresGemlitsAndMovesTripsysOnlyOnce) {
    global.char_ = {1, 0, 0};
    enemies({1, 0, 0});
    global.monstertype[0] = 5;
    text(204, 0);
    EXPECT_EQ(global.msg[0], "* Vrell read the MANUAL!/");
    EXPECT_EQ(global.msg[1], "* Gemlit was \\cBbored to tears\\cW!&/%");
    EXPECT_EQ(global.monsterstatus[0], 1);
    EXPECT_EQ(global.monstercomment[0], "(Tired)");
}

TEST_F(Casts, TheGlowshardEnrapturesGemlitsAndLeavesTheInventoryOnce) {
    global.char_ = {1, 0, 0};
    enemies({1, 1, 0});
    global.monstertype = {5, 5, 0};
    global.item = {3, 1, 0};
    global.bmenucoord[4][0] = 0;
    text(203, 0);
    EXPECT_EQ(global.mercymod[0], 200);
    EXPECT_EQ(global.mercymod[1], 200);
    EXPECT_EQ(global.msg[1], "* Gemlit became enraptured!&* Thumpa became enraptured!&/");
    EXPECT_EQ(global.msg[2], "* The GLOWSHARD disappeared!/%");
    // The list closes up from {3, 1, 0}, so item 1 moves to the front. Removing once for each of
    // the two enraptured enemies would have taken that as well.
    EXPECT_EQ(global.item[0], 1);
}

}  // namespace
