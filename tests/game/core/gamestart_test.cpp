/*
 * Checks the values a new game starts with, what is carried over into a chapter, and the side B
 * progress rules. The tests use no fixture and share one global state, so each calls
 * scr_gamestart() before the checks that depend on it.
 */
#include "game/core/gamestart.h"
#include "game/save/newgame.h"

#include <gtest/gtest.h>

#include "engine/base/reflect.h"
#include "game/core/flags.h"
#include "game/state/globals.h"
#include "game/core/sideb.h"

TEST(CoreGamestart, DefaultsTable) {
    // Leaves stale progress behind, so the 0 expected for plot shows that it was reset and not
    // merely untouched.
    global.plot = 77;
    global.flag[sidebprogress] = 3;
    scr_gamestart();
    struct Case {
        const char* path;
        double want;
    } cases[] = {
        {"char[0]", 1},          {"char[1]", 0},     {"hp[1]", 120},       {"maxhp[2]", 140},
        {"hp[3]", 100},          {"hp[4]", 90},      {"df[4]", 1},         {"keyitem[0]", 1},
        {"keyitem[1]", 0},       {"phone[0]", 201},  {"flag[64]", 24},     {"flag[16]", 0.85},
        {"flag[17]", 0.6},       {"flag[9]", 1},     {"flag[605]", 1},     {"flag[800]", 15},
        {"flag[915]", 0},        {"plot", 0},        {"encounterno", 1},   {"typer", 5},
        {"choice", -1},          {"hp[7]", 200},     {"maxhp[7]", 250},    {"charweapon[4]", 12},
        {"chararmor2[3]", 4},    {"spell[4][2]", 9}, {"smxx[1]", 700},     {"smxx[2]", 100},
        {"currentsong[1]", 259}, {"lgold", 2},       {"cinstance[0]", -4}, {"monsterhp[2]", 20},
    };
    for (const auto& c : cases) {
        eng::Value v;
        // The path is resolved by the reflection table, indices included, so "spell[4][2]" reads
        // one element of a nested array; an unknown path stops the test.
        ASSERT_TRUE(eng::reflect_get(Globals::fields(), &global, c.path, v)) << c.path;
        EXPECT_DOUBLE_EQ(v.num(), c.want) << c.path;
    }
    EXPECT_EQ(global.charname[2], "Zunka");
    EXPECT_EQ(global.choicemsg[3], "Don't know");
    EXPECT_EQ(global.monstername[0], "ECHIDNA");
    EXPECT_EQ(global.flag.size(), 9999u);
    // These parts are checked only for the range 0 to 3, not for an exact value.
    for (int f = thrashpart_head; f <= thrashpart_feet; ++f) {
        EXPECT_GE(global.flag[f], 0);
        EXPECT_LE(global.flag[f], 3);
    }
}

TEST(CoreGamestart, HavecharAndPlotCheck) {
    scr_gamestart();
    EXPECT_EQ(scr_havechar(2), 0);
    EXPECT_EQ(scr_havechar(0), 1);  // two slots are empty
    global.char_[1] = 2;
    EXPECT_EQ(scr_havechar("zunka"), 1);
    EXPECT_EQ(scr_havechar("z"), 1);
    EXPECT_EQ(scr_havechar("akwen"), 0);
    global.plot = 30;
    EXPECT_TRUE(scr_plot_check(30));
    global.plot = 29.5;
    EXPECT_FALSE(scr_plot_check(30));
    global.plot = 0;
    // A plot equal to the asked value passes at 30, but 0 against 0 does not.
    EXPECT_FALSE(scr_plot_check(0));
}

TEST(CoreGamestart, OverrideCarriesEggAndCrystal) {
    scr_gamestart();
    global.litem[0] = 8;  // the egg
    global.flag[jesterprogress] = 6;
    // The crystal is already held before the override, and the count of 1 below shows that it is
    // not added twice.
    global.keyitem[1] = 13;
    scr_gamestart_chapter_override();
    EXPECT_EQ(global.flag[ch1egg], 1);
    // The egg leaves the item list and lives on as a flag.
    EXPECT_NE(global.litem[0], 8);
    int crystals = 0;
    for (double k : global.keyitem) crystals += k == 13;
    EXPECT_EQ(crystals, 1);
    bool glass = false;
    for (double l : global.litem) glass |= l == 11;
    EXPECT_TRUE(glass);
}

TEST(CoreSideb, PhaseAndCounts) {
    scr_gamestart();
    // Phases begin at or below 1.75, 4, 7 and 20, and 19.9 is still phase 3. A failed run gives 0
    // even at progress 25.
    const struct {
        double p, fail, want;
    } cases[] = {{0, 0, 0},    {1.75, 0, 1}, {4, 0, 2}, {7, 0, 3},
                 {19.9, 0, 3}, {20, 0, 4},   {25, 1, 0}};
    for (const auto& c : cases) {
        global.flag[sidebprogress] = c.p;
        global.flag[sidebfailed] = c.fail;
        EXPECT_EQ(scr_sideb_get_phase(), c.want) << c.p;
    }
    global.flag[sidebfailed] = 0;
    scr_sideb_fail(1);
    // A second failure leaves the flag at 1 instead of counting up.
    scr_sideb_fail();
    EXPECT_EQ(global.flag[sidebfailed], 1);
    EXPECT_EQ(scr_sideb_checkencounters(), 0);
    EXPECT_EQ(scr_sideb_remainingencounters(), 19);
    for (int f : sideb_encounter_flags) global.flag[f] = 6;
    EXPECT_EQ(scr_sideb_remainingencounters(), 0);
    // With the other encounter flags at 6, a 2 in this one makes one encounter remain and changes
    // the check from 0 to 1.
    global.flag[531] = 2;
    EXPECT_EQ(scr_sideb_checkencounters(), 1);
    EXPECT_EQ(scr_sideb_remainingencounters(), 1);
}
