// The dark menu's POWER page: titles, flavour rows, the spell list.
#include <functional>

#include "game/core/flags.h"
#include "game/items/item_tables.h"
#include "tests/game/menus/dark_pages_fixture.h"

using namespace ow_test;
using namespace velflags;

// Checks the dark menu's POWER page from two sides. The title and the two flavour rows come from
// functions called directly after setting the globals they read, while the spell list is reached
// by button steps through submenus 20 (character), 21 (spell) and 22 (target). The button tests
// set up the party with make() and open the page with choose(3).
std::string power_title(double character);
double power_coldness();
double power_boldness();

namespace {

class PowerPage : public DarkPages {};

TEST_F(PowerPage, TitlesFollowTheirConditionsInOrder) {
    struct Case {
        double who;
        std::function<void()> set;
        std::string starts;
    };
    // Several rows meet two conditions at once and show which one wins: the moss titles beat Bed
    // Inspector and Healing Master, and weapon 13 turns Frostmancer into Ice Trancer.
    const Case cases[] = {
        {1, [] {}, "LV2 Leader#Commands the party"},
        {1, [] { global.plot = 60; }, "LV2 Tactician"},
        {1, [] { global.plot = 250; global.flag[bedinspector] = 1; }, "LV3 Bed Inspector"},
        {1, [] { global.flag[bedinspector] = 1; global.flag[mossfound] = 1; }, "LV2 Moss Finder"},
        {2, [] { global.plot = 95; }, "LV2 Healing Master"},
        {2, [] { global.plot = 95; global.flag[mossenjoyer] = 1; }, "LV2 Moss Enjoyer"},
        {3, [] { global.flag[photoresult] = 3; }, "LV2 Rude Prince"},
        {4, [] { global.plot = 250; }, "LV1 Snowcaster"},
        {4, [] { global.flag[frostcasts] = 2; }, "LV2 Frostmancer"},
        {4, [] { global.flag[frostcasts] = 2; global.charweapon[4] = 13; }, "LV2 Ice Trancer"},
        {4, [] { global.charweapon[4] = 13; global.flag[mossneutral] = 1; }, "LV2 Moss Neutral"},
    };
    for (const Case& c : cases) {
        // Fresh globals keep one case's flags from choosing the title of the next.
        global = Globals();
        global.chapter = 2;
        c.set();
        // rfind from position 0 finds the text at the very start or not at all, so this is a
        // prefix test.
        EXPECT_EQ(power_title(c.who).rfind(c.starts, 0), 0u) << power_title(c.who);
    }
}

TEST_F(PowerPage, IvranasColdnessAndBoldnessRows) {
    struct Case {
        double casts, plot, cold, bold;
    };
    // Coldness is 47 plus 7 for each cast, so 3 casts give 68. Boldness is -42 plus 3 for each
    // plot point past 60, so 75.5 gives 4.5. Both stop at 100.
    for (const Case& c : {Case{0, 60, 47, -42}, Case{3, 70, 68, -12}, Case{20, 200, 100, 100},
                          Case{1, 75.5, 54, 4.5}}) {
        global.flag[frostcasts] = c.casts;
        global.plot = c.plot;
        EXPECT_EQ(power_coldness(), c.cold);
        EXPECT_EQ(power_boldness(), c.bold);
    }
}

TEST_F(PowerPage, SpellListStopsAtTheLastSpellAndCastsNothingHere) {
    make({1, 2, 0});
    // The 0 ends the list, leaving rows 0 and 1.
    global.spell[2] = {1, 2, 0};
    // Tension is plentiful, so the confirm below is not refused for want of it.
    global.tension = 250;
    choose(3);
    ASSERT_EQ(global.submenu, 20);
    step(right);  // Zunka
    step(confirm);
    ASSERT_EQ(global.submenu, 21);
    step(down);
    step(down);
    EXPECT_EQ(global.submenucoord[21], 1) << "down stops at the last spell";
    double tp = global.tension;
    auto s = sounds_of([&] { step(confirm); });
    EXPECT_EQ(global.submenu, 21);
    EXPECT_TRUE(s.empty());
    EXPECT_EQ(global.tension, tp);
    step(cancel);
    EXPECT_EQ(global.submenu, 20);
    EXPECT_EQ(global.submenucoord[21], 0);
}

TEST_F(PowerPage, AHealCastFromThePageSpendsTensionAndReturnsWhenItRunsOut) {
    make({1, 2, 0});
    global.spell[2] = {2, 0};
    global.tension = 40;
    choose(3);
    // A field-usable heal, as another chapter's table may mark it.
    global.spellusable[2][0] = 1;
    // One cast takes 40 down to 8, too little for a second at 32, which is why the page goes back
    // from target to spell list.
    global.spellcost[2][0] = 32;
    global.spelltarget[2][0] = 1;
    step(right);
    step(confirm);
    step(confirm);
    ASSERT_EQ(global.submenu, 22);
    global.hp[1] = 1;
    step(confirm);
    EXPECT_EQ(global.hp[1], 100);
    EXPECT_EQ(global.tension, 8);
    EXPECT_EQ(global.submenu, 21) << "not enough TP for another cast";
}

TEST_F(PowerPage, APartyOfOneNeverDrawsTheDog) {
    make({1, 0, 0});
    choose(3);
    step(right);
    step(left);
    // With one member, right and left have nobody to move to, so the dog's roll is not made.
    EXPECT_EQ(dc->dograndom, 0);
}

}  // namespace
