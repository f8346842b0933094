// Every table row against the numbers the game is designed with.
#include <gtest/gtest.h>

#include "game/core/flags.h"
#include "game/state/globals.h"
#include "game/items/recruits.h"
#include "game/text/lang.h"
#include "game/text/utf8.h"
#include "items_fixture.h"

using namespace items_test;

namespace {

using Tables = Items;

// The rows run through ids 0 to 22 without a gap. The script writes each record into the same temp
// fields of the caller, so every row overwrites the one before.
TEST_F(Tables, Weapons) {
    struct W {
        int id;
        const char* name;
        double at, df, mag;
        // 1234 allows all four characters, 3 allows only the third, and 0 allows nobody, since the
        // loop below asks for the digits 1 to 4.
        int wielders;  // digits of the characters who may wield it
        double icon, abilityicon, value;
    } rows[] = {
        {0, " ", 0, 0, 0, 0, 0, 0, 0},           {1, "Wood Blade", 0, 0, 0, 1, 1, 0, 60},
        {2, "Mane Ax", 0, 0, 0, 0, 2, 0, 80},    {3, "Red Scarf", 0, 0, 0, 3, 3, 0, 100},
        {4, "EverybodyWeapon", 12, 6, 8, 1234, 0, 0, 150},
        {5, "Spookysword", 2, 0, 0, 1, 1, 7, 200}, {6, "Brave Ax", 2, 0, 0, 2, 2, 7, 150},
        {7, "Zovarozirer", 5, 0, 4, 2, 2, 6, 0}, {8, "Trefoil", 4, 0, 0, 1, 1, 7, 250},
        {9, "Ragger", 2, 0, 0, 3, 3, 0, 200},    {10, "DaintyScarf", 0, 0, 2, 3, 3, 7, 200},
        {11, "TwistedSwd", 16, 0, 0, 1, 1, 6, 1}, {12, "SnowRing", 0, 0, 0, 4, 14, 0, 100},
        {13, "ThornRing", 14, 0, 12, 4, 14, 14, 0}, {14, "BounceBlade", 2, 1, 0, 1, 1, 7, 250},
        {15, "CheerScarf", 1, 0, 2, 3, 3, 10, 250}, {16, "MechaSaber", 4, 0, 0, 1, 1, 13, 250},
        {17, "AutoAxe", 4, 0, 0, 2, 2, 13, 250}, {18, "FiberScarf", 2, 0, 2, 3, 3, 0, 250},
        {19, "Ragger2", 5, 0, -1, 3, 3, 7, 250}, {20, "BrokenSwd", 0, 0, 0, 0, 1, 6, 2},
        {21, "PuppetScarf", 10, 0, -6, 3, 3, 0, 0}, {22, "FreezeRing", 4, 0, 4, 4, 14, 0, 1000},
    };
    for (const W& w : rows) {
        scr_weaponinfo(*caller, w.id);
        // The checked field names are the same for every row, so a failure needs the weapon's name
        // to show which row it came from.
        SCOPED_TRACE(w.name);
        EXPECT_EQ(text("weaponnametemp"), w.name);
        EXPECT_EQ(num("weaponattemp"), w.at);
        EXPECT_EQ(num("weapondftemp"), w.df);
        EXPECT_EQ(num("weaponmagtemp"), w.mag);
        for (int c = 1; c <= 4; ++c) {
            // For 1234 and c = 3 the text contains the digit 3, so the flag must be 1; for 14 as
            // an icon this would mean nothing, so such digits belong in this column alone.
            const bool may = std::to_string(w.wielders).find(char('0' + c)) != std::string::npos;
            EXPECT_EQ(num(("weaponchar" + std::to_string(c) + "temp").c_str()), may ? 1 : 0) << c;
        }
        EXPECT_EQ(num("weaponicontemp"), w.icon);
        EXPECT_EQ(num("weaponabilityicontemp"), w.abilityicon);
        EXPECT_EQ(num("value"), w.value);
        // Row 0 is the empty slot: it has no bolts and a blank style, where every real weapon in
        // the table has one bolt and a question mark.
        EXPECT_EQ(num("weaponboltstemp"), w.id == 0 ? 0 : 1);
        EXPECT_EQ(text("weaponstyletemp"), w.id == 0 ? " " : "?");
    }
    // One past the last id gives the blank record. The row before it, FreezeRing, had set
    // weaponchar4temp to 1, so the 0 shows that the fields are cleared and not left over.
    scr_weaponinfo(*caller, 23);
    EXPECT_EQ(text("weaponnametemp"), " ");
    EXPECT_EQ(num("weaponchar4temp"), 0);
    // Remarks are indexed by who speaks. A single space means that there is none, which is not the
    // same as a spoken row of dots.
    EXPECT_EQ(weapon_record(13).message[1], "...");
    EXPECT_EQ(weapon_record(13).message[2], " ");
    EXPECT_EQ(weapon_record(22).message[2], "...");
}

// A remark is one line of at most 37 characters, the room the equip page gives it.
TEST_F(Tables, EveryWeaponRemarkIsOneShortLine) {
    // Id 0 is left out, as it is the empty slot and no weapon.
    for (int id = 1; id <= weapon_count; ++id)
        for (const std::string& m : weapon_record(id).message) {
            // The limit is in characters. A UTF-8 string can hold more bytes than characters, so
            // the text is converted before it is measured.
            EXPECT_LE(txt::to_u32(m).size(), 37u) << id << ": " << m;
            // The game's texts break lines at # and &, so these count as line breaks here just
            // like a newline.
            EXPECT_EQ(m.find_first_of("#&\n"), std::string::npos) << id << ": " << m;
        }
}

// These rows are read like the weapons, with an element and its amount in addition; where the
// element is 0, the amount is 0 too.
TEST_F(Tables, Armors) {
    struct A {
        int id;
        const char* name;
        double at, df, mag;
        // 134 leaves out character 2. The empty row 0 has it as well, so that character cannot go
        // without armor, while the others may.
        int wearers;
        double abilityicon, value, element, amount;
    } rows[] = {
        {0, " ", 0, 0, 0, 134, 0, 0, 0, 0},          {1, "Amber Card", 0, 1, 0, 1234, 0, 100, 0, 0},
        {2, "Dice Brace", 0, 2, 0, 1234, 0, 150, 0, 0}, {3, "Pink Ribbon", 0, 1, 0, 134, 7, 100, 0, 0},
        {4, "White Ribbon", 0, 2, 0, 134, 7, 90, 0, 0}, {5, "IronShackle", 1, 2, 0, 1234, 0, 150, 0, 0},
        {6, "MouseToken", 0, 0, 2, 1234, 0, 120, 7, 0.5}, {7, "Hexrinstail", 2, 2, 2, 1234, 0, 0, 0, 0},
        {8, "Silver Card", 0, 2, 0, 1234, 7, 200, 0, 0}, {9, "TwinRibbon", 0, 3, 0, 134, 7, 400, 0, 0},
        {10, "GlowWrist", 0, 2, 0, 1234, 0, 200, 0, 0}, {11, "ChainMail", 0, 3, 0, 1234, 0, 300, 0, 0},
        {12, "B.ShotBowtie", 0, 2, 1, 1234, 0, 300, 0, 0}, {13, "SpikeBand", 2, 1, 0, 1234, 0, 300, 0, 0},
        {14, "Silver Watch", 0, 2, 0, 1234, 7, 1000, 0, 0}, {15, "TensionBow", 0, 2, 0, 1234, 7, 400, 0, 0},
        {16, "Mannequin", 0, 0, 0, 1, 4, 300, 6, 0.35}, {17, "DarkGoldBand", 0, 0, 0, 1, 0, 620, 0, 0},
        {18, "SkyMantle", 0, 1, 0, 1234, 4, 1, 1, 0.5}, {19, "SpikeShackle", 3, 1, 0, 1234, 7, 300, 0, 0},
        {20, "FrayedBowtie", 1, 1, 1, 134, 0, 100, 6, 0.15}, {21, "Dealmaker", 0, 5, 5, 1234, 7, 0, 6, 0.4},
        {22, "RoyalPin", 0, 3, 1, 1234, 0, 1000, 0, 0},
    };
    for (const A& a : rows) {
        scr_armorinfo(*caller, a.id);
        SCOPED_TRACE(a.name);
        EXPECT_EQ(text("armornametemp"), a.name);
        EXPECT_EQ(num("armorattemp"), a.at);
        EXPECT_EQ(num("armordftemp"), a.df);
        EXPECT_EQ(num("armormagtemp"), a.mag);
        for (int c = 1; c <= 4; ++c) {
            const bool may = std::to_string(a.wearers).find(char('0' + c)) != std::string::npos;
            EXPECT_EQ(num(("armorchar" + std::to_string(c) + "temp").c_str()), may ? 1 : 0) << c;
        }
        EXPECT_EQ(num("armorabilityicontemp"), a.abilityicon);
        EXPECT_EQ(num("value"), a.value);
        EXPECT_EQ(num("armorelementtemp"), a.element);
        // Amounts such as 0.35 and 0.15 have no exact binary form, so they are compared with a
        // tolerance of a few units in the last place.
        EXPECT_DOUBLE_EQ(num("armorelementamounttemp"), a.amount);
        // Pink Ribbon and TwinRibbon alone widen the graze area; White Ribbon, though of the same
        // family, must stay at 0.
        EXPECT_EQ(num("armorgrazesizetemp"), (a.id == 3 || a.id == 9) ? 20 : 0);
        // Armor shares icon 4. The empty slot and the Mannequin are the two exceptions.
        EXPECT_EQ(num("armoricontemp"), (a.id == 0 || a.id == 16) ? 0 : 4);
    }
    EXPECT_EQ(armor_record(19).desc, " ");
    EXPECT_EQ(armor_record(0).message[0] != " ", true);  // she refuses to take armor off
}

// The rows cover ids 0 to 33. A new item needs a row here and a higher upper bound in the Japanese
// text test below.
TEST_F(Tables, Consumables) {
    struct I {
        int id;
        const char* name;
        // The DD-Burger is the one row with a replaceable other than 0. Its 8 is also the id of
        // the Darkburger.
        double target, value, usable, replaceable;
    } rows[] = {
        {0, " ", 0, 0, 0, 0},           {1, "Dodi Ruzuz", 1, 25, 1, 0},  {2, "ReviveMint", 1, 400, 1, 0},
        {3, "Glowshard", 0, 400, 0, 0}, {4, "Manual", 2, 1, 0, 0},       {5, "BrokenCake", 1, 5, 1, 0},
        {6, "Top Cake", 2, 150, 1, 0},  {7, "Spincake", 2, 5, 1, 0},     {8, "Darkburger", 1, 70, 1, 0},
        {9, "HoxbyCookie", 1, 10, 1, 0}, {10, "GigaSalad", 1, 10, 1, 0}, {11, "ClubsSandwich", 2, 70, 1, 0},
        {12, "HeartsDonut", 1, 40, 1, 0}, {13, "ChocDiamond", 1, 40, 1, 0}, {14, "Favwich", 1, 10, 1, 0},
        {15, "FyxelRoux", 1, 50, 1, 0}, {16, "CD Bagel", 1, 100, 1, 0},  {17, "Mannequin", 0, 300, 0, 0},
        {18, "Vrell Tea", 1, 10, 1, 0}, {19, "Ivrana Tea", 1, 10, 1, 0}, {20, "Akwen Tea", 1, 10, 1, 0},
        {21, "Zunka Tea", 1, 10, 1, 0}, {22, "DD-Burger", 1, 110, 1, 8}, {23, "LightCandy", 1, 200, 1, 0},
        {24, "ButJuice", 1, 200, 1, 0}, {25, "SpagettiCode", 2, 180, 1, 0}, {26, "JavaCookie", 1, 160, 1, 0},
        {27, "TensionBit", 2, 100, 1, 0}, {28, "TensionGem", 2, 300, 1, 0}, {29, "TensionMax", 2, 1000, 1, 0},
        {30, "ReviveDust", 2, 100, 1, 0}, {31, "ReviveBrite", 2, 4000, 1, 0}, {32, "S.POISON", 1, 110, 1, 0},
        {33, "DogDollar", 0, 100, 0, 0},
    };
    for (const I& i : rows) {
        scr_iteminfo(*caller, i.id);
        SCOPED_TRACE(i.name);
        EXPECT_EQ(text("itemnameb"), i.name);
        EXPECT_EQ(num("itemtarget"), i.target);
        EXPECT_EQ(num("value"), i.value);
        EXPECT_EQ(num("usable"), i.usable);
        EXPECT_EQ(num("replaceable"), i.replaceable);
    }
    // An item has two descriptions: a short one broken into narrow lines by #, and the longer
    // sentence from scr_itemdesc_single. Both state the same 140 HP and have to be changed
    // together.
    EXPECT_EQ(item_record(7).itemdescb, "Heals#team#140HP");
    EXPECT_EQ(scr_itemdesc_single(7), "A pastry in the shape of a top.#Heals 140 HP to the team.");
    EXPECT_EQ(scr_itemdesc_single(18), "It's own-flavored tea.#The flavor just says \"Vrell.\"");
    // The empty slot shows dashes in both descriptions, while its name is a blank.
    EXPECT_EQ(scr_itemdesc_single(0), "---");
    EXPECT_EQ(item_record(0).itemdescb, "---");
    // The menu has its own spelling for some items: Spincake becomes SpinCake, ClubsSandwich
    // becomes Clubswich and Favwich becomes FavSandwich. The Darkburger stands for those that keep
    // their name.
    EXPECT_EQ(item_menu_name(7), "SpinCake");
    EXPECT_EQ(item_menu_name(11), "Clubswich");
    EXPECT_EQ(item_menu_name(14), "FavSandwich");
    EXPECT_EQ(item_menu_name(8), "Darkburger");
}

TEST_F(Tables, SpellCostsFollowTheWornWeapon) {
    struct S {
        int id;
        const char* name;
        double target, cost;
    } rows[] = {{0, " ", 0, -1},          {1, "Rude Sword", 2, 125}, {2, "Heal Prayer", 1, 80},
                {3, "Pacify", 2, 40},     {4, "Dadu Ziziri", 2, 125}, {5, "Doz Aruvur", 2, 0},
                {6, "Dual Heal", 0, 0},   {7, "ACT", 0, 0},          {8, "SleepMist", 0, 80},
                {9, "IceShock", 2, 40},   {10, "SnowGrave", 0, 500}, {11, "UltimatHeal", 1, 250}};
    // Costs depend on what characters 2 and 4 wear, so both get weapons without a discount before
    // the table is compared.
    global.charweapon[2] = 2;
    global.charweapon[4] = 12;
    for (const S& s : rows) {
        // The record is built at the moment of the call from the weapons worn then. It is a copy,
        // so a weapon changed later does not alter it.
        const SpellRecord r = spell_record(s.id);
        EXPECT_EQ(r.spellname, s.name);
        EXPECT_EQ(r.spelltarget, s.target) << s.name;
        EXPECT_EQ(r.cost, s.cost) << s.name;
        EXPECT_EQ(r.spellusable, 0);
    }
    EXPECT_EQ(spell_record(0).spelldescb, "None");
    EXPECT_EQ(spell_record(8).spellnameb, "Sleep Mist");
    // With weapon 7 on character 2, spell 4 falls from 125 to 100. With weapon 13 on character 4,
    // spells 9 and 10 cost half: 40 becomes 20, and 500 becomes 250.
    global.charweapon[2] = 7;
    global.charweapon[4] = 13;
    EXPECT_EQ(spell_record(4).cost, 100);
    EXPECT_EQ(spell_record(9).cost, 20);
    EXPECT_EQ(spell_record(10).cost, 250);
    // Id 12 lies past the last spell. It shares the cost of -1 with the blank spell 0, but its
    // target is 1 and not 0, so the two are not interchangeable.
    EXPECT_EQ(spell_record(12).spelltarget, 1);
    EXPECT_EQ(spell_record(12).cost, -1);
}

// The power menu fills every slot in one pass: an empty slot after a known spell shows the
// blank, and a short name after a long description keeps nothing of it.
TEST_F(Tables, EverySpellSlotShowsItsOwnSpellOrTheBlank) {
    global.charweapon[2] = 2;
    global.charweapon[4] = 12;
    // The spells of the new game are cleared from every row, so the slots not set below are known
    // to be empty.
    for (auto& row : global.spell) row.fill(0);
    // The order matters: a spell, then an empty slot, then another spell. Text carried over from
    // slot 0 would show up in slot 1 or 2.
    global.spell[1][0] = 11;
    global.spell[1][1] = 0;
    global.spell[1][2] = 7;
    global.spell[2][0] = 8;
    scr_spellinfo_all();
    // Pairs of character and slot. The last one, character 2 slot 1, is an empty slot right after
    // that character's only spell.
    const double ids[][2] = {{1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}};
    for (const auto& at : ids) {
        const size_t c = size_t(at[0]), s = size_t(at[1]);
        // The expected values come from a single lookup by id, so the pass over all slots is
        // compared with the record it should have copied.
        const SpellRecord want = spell_record(global.spell[c][s]);
        EXPECT_EQ(global.spellname[c][s], want.spellname) << c << " " << s;
        EXPECT_EQ(global.spellnameb[c][s], want.spellnameb) << c << " " << s;
        EXPECT_EQ(global.spelldescb[c][s], want.spelldescb) << c << " " << s;
        EXPECT_EQ(global.spelldesc[c][s], want.spelldesc) << c << " " << s;
        EXPECT_EQ(global.spellcost[c][s], want.cost) << c << " " << s;
        EXPECT_EQ(global.spelltarget[c][s], want.spelltarget) << c << " " << s;
    }
    // Literal names are checked as well, because the loop above compares two readings of the same
    // table and would agree on a wrong entry.
    EXPECT_EQ(global.spellname[1][0], "UltimatHeal");
    EXPECT_EQ(global.spellname[1][1], " ");
    EXPECT_EQ(global.spellnameb[1][1], " ");
    EXPECT_EQ(global.spelldescb[1][1], "None");
    EXPECT_EQ(global.spellname[1][2], "ACT");
    EXPECT_EQ(global.spellnameb[2][0], "Sleep Mist");
}

TEST_F(Tables, KeyItemsAndTheirStoryDescriptions) {
    EXPECT_EQ(keyitem_record(0).tempkeyitemname, " ");
    EXPECT_EQ(keyitem_record(0).tempkeyitemdesc, "---");
    // Indexed by key item id: 1, 2, 8 and 13 can be used.
    const double usable[] = {0, 1, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0};
    for (int id = 0; id <= 15; ++id) EXPECT_EQ(keyitem_record(id).tempkeyitemusable, usable[id]) << id;
    // The runs of 21 and 9 spaces place the text on the page, so they are part of the expected
    // string.
    EXPECT_EQ(keyitem_record(14).tempkeyitemdesc,
              "The original" + std::string(21, ' ') + "#" + std::string(9, ' ') + "(Glimtrotter)");

    // Before the two flags are set the description counts 0. Setting both brings it to 2, without
    // a refresh, since the text is built on each call.
    EXPECT_NE(keyitem_record(13).tempkeyitemdesc.find("[0]"), std::string::npos);
    global.flag[jesterprogress] = 6;
    global.flag[salesmanprogress] = 9;
    EXPECT_NE(keyitem_record(13).tempkeyitemdesc.find("[2]"), std::string::npos);

    // Hoxby's remark: the last step that holds decides.
    global.plot = 80;
    // The remarks are compared with each other and not with literals, so their wording may change
    // as long as the steps of the story stay apart or together as tested.
    const std::string at80 = keyitem_record(8).tempkeyitemdesc;
    global.plot = 79;
    EXPECT_EQ(keyitem_record(8).tempkeyitemdesc, at80);
    global.plot = 75;
    const std::string plain75 = keyitem_record(8).tempkeyitemdesc;
    // At the same plot value of 75 the flag alone must change the remark.
    global.flag[freesample] = 1;
    EXPECT_NE(keyitem_record(8).tempkeyitemdesc, plain75);
    // The flag is put back, so that it cannot be the cause of the differences checked next.
    global.flag[freesample] = 0;
    global.plot = 99;
    const std::string at99 = keyitem_record(8).tempkeyitemdesc;
    // The plot stays at 99 here, so the new remark is due to this flag.
    global.flag[sidebprogress] = 7;  // phase 3
    EXPECT_NE(keyitem_record(8).tempkeyitemdesc, at99);
    // The flag from the step above is still set, so this compares the late story with the plain
    // remark at 99.
    global.plot = 200;
    const std::string at200 = keyitem_record(8).tempkeyitemdesc;
    EXPECT_NE(at200, at99);
}

TEST_F(Tables, EveryShownTextHasItsJapaneseLine) {
    // The language file is read when the language is Japanese: none of the table's texts may
    // fall back to the missing-string marker.
    global.lang = "ja";
    // Changing the language is not enough: the strings have to be loaded again before a record is
    // read.
    scr_trel_lang_load();
    // One call takes all texts of a record joined together, since a marker in any of them is an
    // error. The label then tells which table and id to look at.
    auto check = [](const std::string& s, const std::string& what) {
        EXPECT_EQ(s.find("--missing-string--"), std::string::npos) << what;
    };
    for (int id = 0; id <= 33; ++id) {
        const ItemRecord r = item_record(id);
        check(r.itemnameb + r.itemdescb + scr_itemdesc_single(id) + item_menu_name(id), "item " + std::to_string(id));
    }
    // Weapons and armor both end at id 22, so one loop serves both. If one table grows, they need
    // separate bounds.
    for (int id = 0; id <= 22; ++id) {
        const WeaponRecord w = weapon_record(id);
        const ArmorRecord a = armor_record(id);
        check(w.name + w.desc + w.ability + w.message[0] + w.message[1] + w.message[2], "weapon " + std::to_string(id));
        check(a.name + a.desc + a.ability + a.message[0] + a.message[1] + a.message[2], "armor " + std::to_string(id));
    }
    for (int id = 0; id <= 11; ++id) {
        const SpellRecord s = spell_record(id);
        check(s.spellname + s.spellnameb + s.spelldescb + s.spelldesc, "spell " + std::to_string(id));
    }
    // The range is wider than the recruits with a row of their own, so the default row is checked
    // too.
    for (int id = 0; id < 50; ++id) {
        const RecruitRow r = recruit_row(id);
        check(r.name + r.desc + r.like + r.dislike + r.element + r.dialogue, "recruit " + std::to_string(id));
    }
    // Key item texts change with the story, so the 16 ids are read at each of 13 plot values, 208
    // records in all. A new step in the story needs a value here, or its text goes unchecked.
    for (double plot : {0, 20, 55, 60, 65, 66, 70, 75, 79, 85, 90, 99, 200}) {
        global.plot = plot;
        for (int id = 0; id <= 15; ++id) check(keyitem_record(id).tempkeyitemname + keyitem_record(id).tempkeyitemdesc, "key " + std::to_string(id));
    }
}

}  // namespace
