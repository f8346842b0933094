// Equipment bonuses, the light world's own items and phone, recruits, and crossing between
// the worlds.
#include <gtest/gtest.h>

#include "game/core/flags.h"
#include "game/state/globals.h"
#include "game/items/recruits.h"
#include "game/text/obj_dialoguer.h"
#include "items_fixture.h"

using namespace items_test;

namespace {

using Equipment = Items;
using LightWorld = Items;
using Recruits = Items;
using WorldCrossing = Items;

// The first index is the character and the second the worn slot: 0 the weapon, 1 and 2 the two
// armors. RoyalPin, for instance, gives defense 3 and magic 1 in slot 2.
TEST_F(Equipment, NewGameBonusesComeFromTheWornIds) {
    // Ivrana: SnowRing, Silver Watch, RoyalPin.
    EXPECT_EQ(global.itemdf[4][0], 0);
    EXPECT_EQ(global.itemdf[4][1], 2);
    EXPECT_EQ(global.itemdf[4][2], 3);
    EXPECT_EQ(global.itemmag[4][2], 1);
    EXPECT_EQ(global.itemat[4][1], 0);
    // Slot 3 belongs to no worn item and must stay 0 in all 20 rows.
    for (size_t c = 0; c < 20; ++c) EXPECT_EQ(global.itemat[c][3], 0);

    global.charweapon[3] = 21;  // PuppetScarf
    // Writing a worn id changes no bonus by itself; the script has to run afterwards to bring the
    // arrays up to date.
    scr_weaponinfo_mine();
    EXPECT_EQ(global.itemmag[3][0], -6);

    global.chararmor1[1] = 21;  // Dealmaker, element 6
    // Noted before the update, to show that a change in the first armor slot leaves the second one
    // alone.
    const double slot2 = global.itemdf[1][2];
    scr_armorinfo_mine();
    EXPECT_EQ(global.itemelement[1][1], 6);
    EXPECT_DOUBLE_EQ(global.itemelementamount[1][1], 0.4);
    EXPECT_EQ(global.itemdf[1][2], slot2);
    global.chararmor1[1] = 0;
    // This form also hands the records back to the caller. With the Dealmaker taken off, its
    // element 6 must be cleared as well.
    WornCache cache;
    scr_armorinfo_mine(cache);
    EXPECT_EQ(global.itemelement[1][1], 0);
    EXPECT_EQ(cache.armor2[4].name, "RoyalPin");
}

TEST_F(LightWorld, ListsStayCompactAndFull) {
    set(global.litem, {1, 2, 3, 4, 5, 6, 7});
    // Seven of the eight places are taken, so the first call fills index 7 and the next one finds
    // no room.
    scr_litemget(*caller, 9);
    EXPECT_EQ(global.litem[7], 9);
    EXPECT_EQ(num("noroom"), 0);
    scr_litemget(*caller, 10);
    EXPECT_EQ(num("noroom"), 1);
    EXPECT_EQ(global.litem[7], 9);

    set(global.litem, {1, 4, 8, 8, 3});
    // From 1, 4, 8, 8, 3 only the first 8 goes, leaving 1, 4, 8, 3. The names move along, so index
    // 3 now reads Bandage.
    scr_litemremove(8);
    EXPECT_EQ(global.litem[2], 8);
    EXPECT_EQ(global.litem[3], 3);
    EXPECT_EQ(global.litemname[3], "Bandage");
    set(global.litem, {1, 2, 3, 4, 5, 6, 7, 9});
    scr_litemshift(0, 0);
    EXPECT_EQ(global.litem[0], 2);
    EXPECT_EQ(global.litem[7], 0);
}

// The ending depends on the HP after healing: 19 + 1 reaches the maximum of 20 and gets the text
// for full health, as does 20, which must not become 21.
TEST_F(LightWorld, BandageHealsOneAndIsUsedUp) {
    struct Case {
        double hp;
        double want;
        const char* ending;
    } cases[] = {{19, 20, "* Your HP was maxed out./%"},
                 {15, 16, "* You recovered 1 HP!/%"},
                 {20, 20, "* Your HP was maxed out./%"}};
    for (const Case& c : cases) {
        set(global.litem, {3, 9});
        global.lhp = c.hp;
        global.lmaxhp = 20;
        scr_litemuseb(*caller, 0, 3);
        EXPECT_EQ(global.lhp, c.want);
        const std::string& m = global.msg[0];
        // Only the end of the message is compared, since the start is the same whatever the HP.
        EXPECT_EQ(m.substr(m.size() - std::string(c.ending).size()), c.ending) << c.hp;
        EXPECT_EQ(global.litem[0], 9);  // used up
        EXPECT_TRUE(eng::exists<obj_dialoguer>());
    }
}

TEST_F(LightWorld, PencilsSwapWithTheEquippedOne) {
    global.lweapon = 2;
    set(global.litem, {4, 7});
    // The arguments are the slot and the item id. The old weapon 2 goes into the slot the pencil
    // came from, so the swap needs no free place.
    scr_litemuseb(*caller, 1, 7);
    EXPECT_EQ(global.lweapon, 7);
    EXPECT_EQ(global.litem[1], 2);
    EXPECT_EQ(global.lwstrength, 1);
}

TEST_F(LightWorld, PhoneNamesAndDescriptionsFollowTheStory) {
    set(global.phone, {201, 202});
    // The first name changes between plot 9 and 10, the second with the flag. Names are stored, so
    // the script must run again after either changes.
    global.plot = 9;
    scr_phonename();
    EXPECT_EQ(global.phonename[0], "Call Ylvane");
    EXPECT_EQ(global.phonename[1], "Wibb's Number");
    global.plot = 10;
    global.flag[grocerphone] = 2;
    scr_phonename();
    EXPECT_EQ(global.phonename[0], "Call Home");
    EXPECT_EQ(global.phonename[1], "Not Wibb's Number");
    EXPECT_EQ(global.phonename[2], " ");

    scr_litemdesc(5);
    EXPECT_EQ(global.msg[0], "* \"Ball of Junk\" - A small ball of accumulated things in your pocket./%");
    set(global.item, {1});
    // With item 1 in the dark world's list the junk gets a second message. The first then ends in
    // a slash without the percent sign, which would close the text.
    scr_litemdesc(5);
    EXPECT_EQ(global.msg[0].back(), '/');
    EXPECT_EQ(global.msg[1], "* It smells like scratch'n'sniff marshmallow stickers./%");
    scr_litemdesc(13);
    EXPECT_EQ(global.msg[0], "* \"Mechanical Pencil\" - 1 AT&* It's tempting to click it repeatedly./%");
    scr_litemdesc(40);
    EXPECT_EQ(global.msg[0], "* Your eyesight became blurry./%");
}

TEST_F(LightWorld, HeartCandyAloneSetsHpAndTheFlag) {
    set(global.litem, {10});
    global.char_ = {1, 0, 0};
    global.lhp = 5;
    scr_litemuseb(*caller, 0, 10);
    EXPECT_EQ(global.lhp, 19);
    EXPECT_EQ(global.flag[chocolatebox], 1);
    EXPECT_EQ(global.litem[0], 0);
}

TEST_F(LightWorld, GlassLooksOnceThenIsUseless) {
    // The party stays the same for all three uses. The first look with character 2 sets its flag,
    // the second falls through to the look alone, and the third finds both flags set.
    global.char_ = {1, 2, 0};
    scr_litemuseb(*caller, 0, 11);
    EXPECT_EQ(global.flag[glasslook_zunka], 1);
    scr_litemuseb(*caller, 0, 11);
    EXPECT_EQ(global.flag[glasslook_alone], 1);
    scr_litemuseb(*caller, 0, 11);
    EXPECT_EQ(global.msg[0], "* It doesn't seem very useful./%");
}

// The share is divided first and then scaled. 11 / 20 * 200 would be exactly 110, but 0.55 * 200
// comes out a little above it in doubles, so rounding up gives 111. Multiplying first would give
// 110.
TEST_F(WorldCrossing, HpCarriesAsAShareRoundedUp) {
    struct Case {
        double from, from_max, to_max, want;
    } dark[] = {{19, 20, 160, 152}, {1, 20, 160, 8}, {11, 20, 200, 111}};
    for (const Case& c : dark) {
        global.lhp = c.from;
        global.lmaxhp = c.from_max;
        global.maxhp[1] = c.to_max;
        scr_become_dark();
        EXPECT_EQ(global.hp[1], c.want);
        EXPECT_EQ(global.darkzone, 1);
    }
    // 1 / 160 * 20 is 0.125 and rounds up to 1. A character at -40 would come to -5 and is raised
    // to 1, so nobody returns without HP.
    Case light[] = {{80, 160, 20, 10}, {1, 160, 20, 1}, {-40, 160, 20, 1}};
    for (const Case& c : light) {
        global.hp[1] = c.from;
        global.maxhp[1] = c.from_max;
        global.lmaxhp = c.to_max;
        scr_become_light(*caller);
        EXPECT_EQ(global.lhp, c.want);
        EXPECT_EQ(global.darkzone, 0);
    }
}

TEST_F(WorldCrossing, ReturnDerivesTheLightWeaponArmorAndItems) {
    global.charweapon[1] = 8;  // Trefoil
    global.chararmor2[1] = 14;
    // A leftover strength, there to show that the crossing replaces it with the 1 of the new
    // weapon.
    global.lwstrength = 3;
    set(global.litem, {8, 8});
    scr_become_light(*caller);
    EXPECT_EQ(global.lweapon, 7);
    EXPECT_EQ(global.lwstrength, 1);
    EXPECT_EQ(global.larmor, 14);
    EXPECT_EQ(global.ladef, 1);
    EXPECT_EQ(scr_litemcheck(8), 1);  // no key-item egg: one light egg goes
    EXPECT_EQ(scr_litemcheck(5), 1);  // the ball of junk comes back

    // These two change neither the light weapon nor the light armor, which stay from the first
    // crossing. The defense is worked out anew and drops to 0.
    global.charweapon[1] = 4;
    global.chararmor2[1] = 1;
    scr_keyitemget(2);
    scr_become_light(*caller);
    EXPECT_EQ(global.lweapon, 7);
    EXPECT_EQ(global.larmor, 14);
    EXPECT_EQ(global.ladef, 0);
    EXPECT_EQ(scr_litemcheck(*caller, 8), 1);
    EXPECT_EQ(num("itemcount"), 1);  // still one egg
}

TEST_F(Recruits, ProgressListsAndCounts) {
    // Recruit progress is kept in the flags from 600 on, one for each id: 1 is complete, a
    // fraction is partial, and -1 must not be listed.
    for (int id = 0; id < 100; ++id) global.flag[600 + id] = 0;
    global.flag[633] = 0.5;
    global.flag[630] = 1;
    global.flag[631] = -1;
    scr_recruit_info_all(*caller, "either", 2);
    EXPECT_EQ(num("allrecruits"), 2);
    // The list follows the ids, not the order in which the flags were set: 30 comes before 33.
    const auto& ids = caller->field("recruitID").arr();
    EXPECT_EQ(ids.at(0).num(), 30);
    EXPECT_EQ(ids.at(1).num(), 33);
    // Progress 0.5 of the 6 needed gives 3.
    EXPECT_EQ(caller->field("recruitCountCurrent").arr().at(1).num(), 3);
    EXPECT_EQ(caller->field("recruitCountMax").arr().at(1).num(), 6);
    EXPECT_EQ(caller->field("recruitFullyRecruited").arr().at(1).num(), 0);
    // Until a recruit is complete, its description and likes are replaced by these fillers.
    EXPECT_EQ(caller->field("recruitDesc").arr().at(1).str(), "Not yet fully recruited");
    EXPECT_EQ(caller->field("recruitLike").arr().at(1).str(), "?");

    scr_recruit_info_all(*caller, "total");
    EXPECT_EQ(num("allrecruits"), 1);
    EXPECT_EQ(scr_get_total_recruits(2), 1);

    // Ten flags are complete, but the total is 9 while the list holds 10, so one function cannot
    // stand in for the other.
    for (int id : {30, 31, 32, 33, 34, 35, 36, 40, 42, 44}) global.flag[600 + id] = 1;
    EXPECT_EQ(scr_get_total_recruits(2), 9);
    EXPECT_EQ(scr_recruits_to_array(*caller, "full", 2), 10);
}

TEST_F(Recruits, RowsAndTheDefaultRow) {
    scr_recruit_info(*caller, 20);
    EXPECT_EQ(text("_level"), "???");
    EXPECT_EQ(num("_placeable"), 0);
    EXPECT_EQ(caller->field("_dialogue").arr().at(0).str(), "");
    // Id 7 gets the default row, whose name is built from the id.
    scr_recruit_info(*caller, 7);
    EXPECT_EQ(text("_name"), "Known Quantity 7");
    EXPECT_EQ(text("_desc"), "It is known.");
    EXPECT_EQ(num("_placeable"), 0);
    EXPECT_EQ(caller->field("_dialogue").arr().at(0).str(), "%%");
    scr_recruit_info(*caller, 44);
    EXPECT_EQ(text("_element"), "MOUSE:MOUSE:MOUSE");
}

}  // namespace
