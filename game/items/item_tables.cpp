/*
 * Holds the fixed tables of consumables, key items, spells, weapons and armors, and turns an id
 * into a record with localised texts and numbers. A lookup checks the id, reads the row at that
 * index and then applies the cases that depend on chapter, plot, flags or worn equipment. Records
 * reach their users in three ways: as return values, as named fields left on an instance, or as
 * caches for whole lists. The caches and fields are snapshots, so the functions with _all in their
 * names have to run again after a list, or a state the lookup reads, has changed.
 */
#include "game/items/item_tables.h"

#include <cmath>
#include <cstdio>
#include <set>

#include "engine/core/world.h"
#include "game/core/chapter.h"
#include "game/core/flags.h"
#include "game/state/globals.h"
#include "game/core/sideb.h"
#include "game/text/msg.h"

// A shown text with its localisation key; the key names the table and the row.
struct Loc {
    // The text in the code, handed to the lookup along with the key. It may hold # and ~1 marks;
    // ~1 is replaced by a value after the lookup.
    const char* text;
    // An empty key marks a text that is shown as it stands; see shown and shown_into.
    const char* key;
};
// Joins string literals at compile time, so table must be a literal and row and k plain tokens.
// Table "scr_iteminfo" with row 7 and k 0 gives the key
// "scr_iteminfo_slash_scr_iteminfo_line_7_0". Changing a row number or position therefore changes
// which translation is found.
#define VEL_LOC(table, row, k, text) \
    Loc { text, table "_slash_" table "_line_" #row "_" #k }

namespace {

std::string loc(const Loc& l) { return stringsetloc(l.text, l.key); }

// Turns an id into a table index, or -1 when it is negative, too large, fractional or NaN. The
// count itself is a valid id because row 0 is the blank entry: with count 33, id 33 gives 33,
// while 34 and 2.5 give -1.
int row_of(double id, int count) {
    if (!(id >= 0 && id <= count) || id != std::floor(id)) return -1;
    return int(id);
}

// ---------------------------------------------------------------- consumables
struct ItemRow {
    // The blurb is the short text that becomes itemdescb; desc is the long one and is read by
    // scr_itemdesc_single alone.
    Loc name, blurb, desc;
    // Copied unchanged into the record, apart from value, which item_record replaces for two ids.
    double target, value, usable, replaceable;
};
// The id n is used for the keys and is not stored. The name and blurb take positions 0 and 1 of
// one text table, while the long description has a table of its own, so one item's texts are found
// under two prefixes.
#define IT(n, name, blurb, desc, target, value, usable, repl)                          \
    ItemRow {                                                                          \
        VEL_LOC("scr_iteminfo", n, 0, name), VEL_LOC("scr_iteminfo", n, 1, blurb),     \
            VEL_LOC("scr_itemdesc_single", n, 0, desc), target, value, usable, repl    \
    }

// Values that grow or shrink with the chapter are filled in by item_record.
const ItemRow item_rows[] = {
    {{" ", ""}, {"---", ""}, {"---", ""}, 0, 0, 0, 0},
    IT(1, "Dodi Ruzuz", "Heals#40HP", "Heals 40 HP. A red-and-black star#that tastes like marshmallows.", 1, 25, 1, 0),
    IT(2, "ReviveMint", "Heal#Downed#Ally", "Heals a fallen ally to MAX HP.#A minty green crystal.", 1, 400, 1, 0),
    IT(3, "Glowshard", "Sell#at#shops", "A shimmering shard.#Its value increases each Chapter.", 0, 0, 0, 0),
    IT(4, "Manual", "Read#out of#battle", "Akwen's handmade book full of#various tips and tricks.", 2, 1, 0, 0),
    IT(5, "BrokenCake", "Heals#20HP", "Though broken, it seethes with power.#A master smith could fix it.", 1, 5, 1, 0),
    IT(6, "Top Cake", "Heals#team#160HP", "This cake will make your taste buds#spin! Heals 160 HP to the team.", 2, 150, 1, 0),
    IT(7, "Spincake", "Heals#team#~1HP", "A pastry in the shape of a top.#Heals ~1 HP to the team.", 2, 5, 1, 0),
    IT(8, "Darkburger", "Heals#70HP", "A mysterious black burger made of...#Hey, this is just burnt! +70HP", 1, 70, 1, 0),
    IT(9, "HoxbyCookie", "Heals#50HP", "A cookie shaped like Hoxby's face.#Maybe not a cookie. Heals 1 HP?", 1, 10, 1, 0),
    IT(10, "GigaSalad", "Heals#4HP", "An enormous salad... but, it's just#lettuce, so it's worthless. +4HP", 1, 10, 1, 0),
    IT(11, "ClubsSandwich", "Heals#team#70HP", "A sandwich that can be split into 3.#Heals 70 HP to the team.", 2, 70, 1, 0),
    IT(12, "HeartsDonut", "Healing#varies", "Hearts, don't it!? It's filled with#divisive, clotty red jam. +??HP", 1, 40, 1, 0),
    IT(13, "ChocDiamond", "Healing#varies", "It's quite small, but some#people REALLY like it. +??HP", 1, 40, 1, 0),
    IT(14, "Favwich", "Heals#ALL HP", "You'd think it tastes perfect.#Heals 500HP.", 1, 10, 1, 0),
    IT(15, "FyxelRoux", "Heals#50 HP", "A dark roux with a delicate aroma.#Also... has worms in it. +50HP", 1, 50, 1, 0),
    IT(16, "CD Bagel", "Heals#80 HP", "A bagel with a reflective inside.#Makes music with each bite. +80HP", 1, 100, 1, 0),
    IT(17, "Mannequin", "Useless", "It's a mannequin with the clothes#permanently attached. Useless", 0, 300, 0, 0),
    IT(18, "Vrell Tea", "Healing#varies", "It's own-flavored tea.#The flavor just says \"Vrell.\"", 1, 10, 1, 0),
    IT(19, "Ivrana Tea", "Healing#varies", "It's own-flavored tea.#The flavor just says \"Ivrana.\"", 1, 10, 1, 0),
    IT(20, "Akwen Tea", "Healing#varies", "It's own-flavored tea.#The flavor just says \"Akwen.\"", 1, 10, 1, 0),
    IT(21, "Zunka Tea", "Healing#varies", "It's own-flavored tea.#The flavor just says \"Zunka.\"", 1, 10, 1, 0),
    IT(22, "DD-Burger", "Heals#60HP 2x", "It's the Double-Dark-Burger.#It'll take two bites to finish!", 1, 110, 1, 8),
    IT(23, "LightCandy", "Heals#120HP", "White candy with a chalky texture.#It'll recover 120HP.", 1, 200, 1, 0),
    IT(24, "ButJuice", "Heals#100HP", "It's short for ButlerJuice.#It changes color with temperature.", 1, 200, 1, 0),
    IT(25, "SpagettiCode", "Heals#team#30HP", "Spaghetti woven by master coders, made#of macarons and ribbons. +30HP to all.", 2, 180, 1, 0),
    IT(26, "JavaCookie", "Healing#varies", "A coffee-and-chocolate flavored cookie.#Words spark out when you bite it.", 1, 160, 1, 0),
    IT(27, "TensionBit", "Raises#TP#32%", "Raises TP by 32% in battle.", 2, 100, 1, 0),
    IT(28, "TensionGem", "Raises#TP#50%", "Raises TP by 50% in battle.", 2, 300, 1, 0),
    IT(29, "TensionMax", "Raises#TP#Max", "Raises TP to full in battle.", 2, 1000, 1, 0),
    IT(30, "ReviveDust", "Revives#team#25%", "A minty powder that revives all#fallen party members to 25% HP.", 2, 100, 1, 0),
    IT(31, "ReviveBrite", "Revives#team#100%", "A breakable mint that revives all#fallen party members to 100% HP.", 2, 4000, 1, 0),
    IT(32, "S.POISON", "Hurts#party#member", "A strange concoction made of#colorful squares. Will poison you.", 1, 110, 1, 0),
    IT(33, "DogDollar", "Not#so#useful", "A dollar with a certain dog on it.#Its value decreases each Chapter.", 0, 0, 0, 0),
};
#undef IT
// Rows are found by position, so there must be one for each id plus the blank row 0. This catches
// a missing or extra row but not two rows in the wrong order; the number given in each row has to
// match its place.
static_assert(std::size(item_rows) == item_count + 1);

// The three ids whose ITEM-page name differs from the list name.
const Loc menu_names[] = {
    VEL_LOC("scr_itemnamelist", 7, 0, "SpinCake"),
    VEL_LOC("scr_itemnamelist", 11, 0, "Clubswich"),
    VEL_LOC("scr_itemnamelist", 14, 0, "FavSandwich"),
};
// Put in place of ~1 in both the blurb and the long description of item 7, so the two texts show
// the same number.
constexpr double spincake_heal = 140;

// ---------------------------------------------------------------- key items
struct KeyRow {
    // An empty desc, as in rows 8 and 9, means that keyitem_desc_into picks the text itself. Row
    // 13 keeps a ~1 that the same function fills in.
    Loc name, desc;
    double usable;
};
// The usable flag comes before the description in the macro but last in the struct, which keeps
// the long text at the end of each line.
#define KT(n, name, usable, desc) \
    KeyRow { VEL_LOC("scr_keyiteminfo", n, 0, name), VEL_LOC("scr_keyiteminfo", n, 1, desc), usable }
const KeyRow key_rows[] = {
    {{" ", ""}, {"---", ""}, 0},
    KT(1, "Cell Phone", 1, "It can be used to make calls."),
    KT(2, "Egg", 1, "Not too important, not too unimportant."),
    KT(3, "BrokenCake", 0, "Though broken, it seethes with power.#A master smith could fix it."),
    KT(4, "Broken Key A", 0, "It's the top part of a key.#A smith could fix all three parts."),
    KT(5, "Door Key", 0, "The key to a mysterious cell.#Something feels strange about it."),
    KT(6, "Broken Key B", 0, "It's the middle part of a key.#A smith could fix all three parts."),
    KT(7, "Broken Key C", 0, "It's the bottom part of a key.#A smith could fix all three parts."),
    KT(8, "Hoxby", 1, ""),
    KT(9, "Fyxel Brond", 0, ""),
    KT(10, "EmptyDisk", 0, "A data disk from a strange machine.#Didn't someone want this?"),
    KT(11, "LoadedDisk", 0, "A strange disk. You can feel it#smiling in your hand."),
    KT(12, "DezOva", 0, "A shady-looking program that can#open certain doors."),
    KT(13, "ShadowCrystal", 1, "A sharp shadow moves like water in the hand.#You have collected [~1]."),
    KT(14, "Glimtrotter", 0, "The original                     #         (Glimtrotter)"),
    KT(15, "PureCrystal", 0, "The shadow purified by the cat"),
};
#undef KT
// As with the items, the index is the id, and row 0 stands for an empty slot.
static_assert(std::size(key_rows) == keyitem_count + 1);

// Hoxby's remarks as the story moves on; the last that holds is shown.
const Loc hoxby_greeting = VEL_LOC("scr_keyiteminfo", 8, 1, "Hey hey! Pocket Hoxby reporting#for duty! Keep me warm, alright?");
// One remark and the lowest plot value at which it may appear.
struct HoxbyStep {
    double plot;
    Loc text;
};
// Must stay in rising order of plot: hoxby_pick runs through all of it and keeps the last match,
// so a lower step placed later would hide the higher ones.
const HoxbyStep hoxby_steps[] = {
    {20, VEL_LOC("scr_keyiteminfo", 8, 2, "A castle town? For ME?#You shouldn't have! ...Really.")},
    {55, VEL_LOC("scr_keyiteminfo", 8, 3, "All these wires make my fur#stand up. Do I HAVE fur?")},
    {60, VEL_LOC("scr_keyiteminfo", 8, 4, "The city is SO loud. Can we#get snacks? City snacks?")},
    {65, VEL_LOC("scr_keyiteminfo", 8, 5, "I've been thinking. Mostly#about snacks. Still counts!")},
    {66, VEL_LOC("scr_keyiteminfo", 8, 6, "Don't look at me like that.#I'm being VERY brave in here.")},
    {70, VEL_LOC("scr_keyiteminfo", 8, 7, "A mansion! Wipe your feet!#...Wait, I don't have feet.")},
    {75, VEL_LOC("scr_keyiteminfo", 8, 8, "This place has too many#stairs for a pocket guy.")},
    {79, VEL_LOC("scr_keyiteminfo", 8, 9, "Is it just me, or is everyone#here REALLY into the Queen?")},
    {85, VEL_LOC("scr_keyiteminfo", 8, 10, "I heard fighting. I hid.#Great teamwork, everyone!")},
    {90, VEL_LOC("scr_keyiteminfo", 8, 11, "Big stuff's coming. I can#feel it in my... pocket.")},
    {99, VEL_LOC("scr_keyiteminfo", 8, 12, "We did it! I mean, YOU did it.#I supervised. Closely.")},
};
// These remarks stand outside the steps because they depend on more than the plot value;
// hoxby_pick lays them over the step it found.
const Loc hoxby_freesample = VEL_LOC("scr_keyiteminfo", 8, 13, "That free sample was AMAZING.#Got any more? Asking for me.");
const Loc hoxby_sideb_short = VEL_LOC("scr_keyiteminfo", 8, 14, "(He's very quiet right now.)");
const Loc hoxby_sideb_long = VEL_LOC("scr_keyiteminfo", 8, 15, "(He's curled up and won't look#at you. He seems afraid.)");
const Loc hoxby_end = VEL_LOC("scr_keyiteminfo", 8, 16, "Home sweet castle! I'm gonna#nap for a WEEK.");
const Loc hoxby_end_restaurant = VEL_LOC("scr_keyiteminfo", 8, 17, "Ooh, this place smells like#food! Put me on the table!");
const Loc hoxby_end_home = VEL_LOC("scr_keyiteminfo", 8, 18, "Hey, it's my room! Or, uh,#a room I know. Hi, room!");
// The two boasts are split at plot 200, the same point at which the remarks of key item 8 change
// to the closing ones.
const Loc fyxel_boast = VEL_LOC("scr_keyiteminfo", 9, 1, "Hark! 'Tis I, Fyxel Brond, sworn#blade of the pocket! Fear me!");
const Loc fyxel_boast_end = VEL_LOC("scr_keyiteminfo", 9, 2, "Verily, our quest is done! Yet#ever shall I guard thy lint!");

// ---------------------------------------------------------------- spells
struct SpellRow {
    // The four texts take key positions 0 to 3 in this order.
    Loc name, nameb, descb, desc;
    // The cost is a base value; spell_record_into changes it for spells 4, 9 and 10.
    double target, cost;
};
#define SP(n, name, nameb, descb, desc, target, cost)                                     \
    SpellRow {                                                                            \
        VEL_LOC("scr_spellinfo", n, 0, name), VEL_LOC("scr_spellinfo", n, 1, nameb),      \
            VEL_LOC("scr_spellinfo", n, 2, descb), VEL_LOC("scr_spellinfo", n, 3, desc),  \
            target, cost                                                                  \
    }
// Unlike in the other tables, row 0 has keys as well, so the spell lookup can localise each row
// without testing for an empty key.
const SpellRow spell_rows[] = {
    SP(0, " ", " ", "None", " ", 0, -1),
    SP(1, "Rude Sword", "RudeSword", "Rude#Damage#", "Deals moderate Rude-elemental damage to#one foe. Depends on Attack & Magic.", 2, 125),
    SP(2, "Heal Prayer", "Heal Prayer", "Heal#Ally", "Heavenly light restores a little HP to#one party member. Depends on Magic.", 1, 80),
    SP(3, "Pacify", "Pacify", "Spare#TIRED foe", "SPARE a tired enemy by putting them to sleep.", 2, 40),
    SP(4, "Dadu Ziziri", "Dadu Ziziri", "Rude#Damage#", "Deals moderate Rude-elemental damage to#one foe. Depends on Attack & Magic.", 2, 125),
    SP(5, "Doz Aruvur", "Doz Aruvur", "Red#Damage#", " ", 2, 0),
    SP(6, "Dual Heal", "Dual Heal", "Heal All#30 HP", " ", 0, 0),
    SP(7, "ACT", "ACT", "Use#action", "You can do many things.#Don't confuse it with magic.", 0, 0),
    SP(8, "SleepMist", "Sleep Mist", "Spare#TIRED foes", "A cold mist sweeps through,#sparing all TIRED enemies.", 0, 80),
    SP(9, "IceShock", "IceShock", "Damage#w/ ICE", "Deals magical ICE damage to#one enemy.", 2, 40),
    SP(10, "SnowGrave", "SnowGrave", "Fatal", "Deals the fatal damage to#all of the enemies.", 0, 0),
    SP(11, "UltimatHeal", "UltimatHeal", "Best#healing", "Heals 1 party member to the#best of Zunka's ability.", 1, 250),
};
#undef SP
// Spell ids index this table directly, so an added spell needs both its row and a higher
// spell_count.
static_assert(std::size(spell_rows) == spell_count + 1);
// The text a spell record is reset to before its row is read. Row number 99 exists in the key
// alone and not in spell_rows.
const Loc spell_blank = VEL_LOC("scr_spellinfo", 99, 0, " ");

// ---------------------------------------------------------------- weapons
struct WeaponRow {
    // The remarks m2, m3 and m4 become message[0], message[1] and message[2], which are left as
    // wmessage2, wmessage3 and wmessage4.
    Loc name, desc, m2, m3, m4, ability;
    double at, df, mag;
    int wielders;  // bit 0 = character 1 … bit 3 = character 4
    double icon, abilityicon, value;
};
// The argument order differs from the field order: the numbers come early and the texts late, and
// the ability sits between icon and aicon. The macro puts them back in the struct's order, so a
// new row must follow the macro's list and not the struct.
#define WP(n, name, at, df, mag, who, icon, ability, aicon, value, desc, m2, m3, m4)         \
    WeaponRow {                                                                             \
        VEL_LOC("scr_weaponinfo", n, 0, name), VEL_LOC("scr_weaponinfo", n, 1, desc),       \
            VEL_LOC("scr_weaponinfo", n, 2, m2), VEL_LOC("scr_weaponinfo", n, 3, m3),       \
            VEL_LOC("scr_weaponinfo", n, 4, m4), VEL_LOC("scr_weaponinfo", n, 5, ability),  \
            at, df, mag, who, icon, aicon, value                                            \
    }
// A wielder mask of 0b0000, as in rows 2 and 20, means that none of the four characters can equip
// the weapon.
const WeaponRow weapon_rows[] = {
    {{" ", ""}, {" ", ""}, {" ", ""}, {" ", ""}, {" ", ""}, {" ", ""}, 0, 0, 0, 0, 0, 0, 0},
    WP(1, "Wood Blade", 0, 0, 0, 0b0001, 1, " ", 0, 60, "A wooden practice blade with a carbon-#reinforced core.",
       "A stick? Hard pass.", "It suits Vrell far better.", "I'd only trip over it..."),
    WP(2, "Mane Ax", 0, 0, 0, 0b0000, 2, " ", 0, 80, "Beginner's ax forged from the#mane of a dragon whelp.",
       "My old ax! Wait, it's too small now.", "Far too heavy for me.", "It's... very hairy."),
    WP(3, "Red Scarf", 0, 0, 0, 0b0100, 3, " ", 0, 100, "A basic scarf made of lightly#magical fiber.",
       "What, I strangle 'em with it?", "My trusty old scarf.", "It looks so warm..."),
    WP(4, "EverybodyWeapon", 12, 6, 8, 0b1111, 0, " ", 0, 150, "It felt right for everyone.",
       "Huh. Weirdly, this feels right.", "Remarkable! It fits me too.", "Even I can hold this one!"),
    WP(5, "Spookysword", 2, 0, 0, 0b0001, 1, "Spookiness UP", 7, 200, "A black-and-orange sword with a bat hilt.",
       "Bats are cool. Still no.", "A little frightening, isn't it?", "Th-the bats are staring..."),
    WP(6, "Brave Ax", 2, 0, 0, 0b0010, 2, "Guts Up", 7, 150, "A glossy ax from a block warrior.#Suitable for heroes.",
       "Now THAT'S an ax!", "I'll leave this one to Zunka.", "It's so shiny..."),
    WP(7, "Zovarozirer", 5, 0, 4, 0b0010, 2, "Buster TP DOWN", 6, 0, "Skull-emblazoned scythe-ax.#Reduces Rudebuster's cost by 10",
       "Skulls AND a blade? Mine.", "Rather grim, isn't it?", "I-is that a real skull?"),
    WP(8, "Trefoil", 4, 0, 0, 0b0001, 1, "Money Earned UP", 7, 250, "Mossy rapier with a duvudu emblem.#Increases $ found by 5%.",
       "Moss? Gross.", "How lucky it looks!", "It smells like a garden."),
    WP(9, "Ragger", 2, 0, 0, 0b0100, 3, " ", 0, 200, "A rugged scarf that cuts enemies like a dagger.",
       "A scarf that cuts? Heh. Nice.", "Rough, but I'll manage.", "It looks scratchy..."),
    WP(10, "DaintyScarf", 0, 0, 2, 0b0100, 3, "Fluffiness UP", 7, 200, "Delicate scarf that increases healing#power but has no attack.",
       "Too frilly. WAY too frilly.", "So soft! I feel gentler.", "It's so pretty..."),
    WP(11, "TwistedSwd", 16, 0, 0, 0b0001, 1, "Trance", 6, 1, "A strange blade",
       "That thing is creepy.", "Something is wrong with it.", "I don't like looking at it."),
    WP(12, "SnowRing", 0, 0, 0, 0b1000, 14, " ", 0, 100, "A ring with the emblem of the#snowflake",
       "Rings are for punching.", "Lovely, but not for me.", "It's... cold. I like it."),
    WP(13, "ThornRing", 14, 0, 12, 0b1000, 14, "Trance", 14, 0, "Wearer takes damage from pain#Reduces the TP cost of ice spells",
       "Ouch. Just looking at it hurts.", "...", " "),
    WP(14, "BounceBlade", 2, 1, 0, 0b0001, 1, "Defense", 7, 250, "A pink saber with a rubber blade.#Weak, but increases defence.",
       "Rubber?! Are you kidding me?", "Safe enough for practice.", "It wobbles..."),
    WP(15, "CheerScarf", 1, 0, 2, 0b0100, 3, "Smiley", 10, 250, "A scarf with colorful you-can-do-it#imagery. Gains more TP from criticals.",
       "Way too upbeat for me.", "I feel encouraged already!", "It says I can do it..."),
    WP(16, "MechaSaber", 4, 0, 0, 0b0001, 1, "Annoying", 13, 250, "The blade extends when you press the hilt.#CHA-CHK!",
       "CHA-CHK! ...Okay, that's fun.", "Please don't click it at me.", "Th-the noise..."),
    WP(17, "AutoAxe", 4, 0, 0, 0b0010, 2, "BadIdea", 13, 250, "Make sure to charge it by#plugging it into the wall.",
       "Where's the outlet?!", "Should it be sparking?", "Please be careful with it..."),
    WP(18, "FiberScarf", 2, 0, 2, 0b0100, 3, " ", 0, 250, "A scarf made of soft microfiber.#Balances attack and magic.",
       "Soft stuff. Not my style.", "Nicely balanced.", "It's like a little cloud."),
    WP(19, "Ragger2", 5, 0, -1, 0b0100, 3, "Prickly", 7, 250, "A sharp and scratchy scarf.#Worse healing, better attack.",
       "Now THAT'S a scarf.", "It prickles, but very well.", "It looks painful..."),
    WP(20, "BrokenSwd", 0, 0, 0, 0b0000, 1, "Failure", 6, 2, "A rejected sword cut into 2 pieces.#Not even you can equip this...",
       "It's in two pieces, genius.", "Nobody could use that.", "Poor sword..."),
    WP(21, "PuppetScarf", 10, 0, -6, 0b0100, 3, " ", 0, 0, "A scarf made of strange strings.#For those that abandon healing.",
       "Strings? Creepy.", "I feel strange wearing it.", "Like a marionette..."),
    WP(22, "FreezeRing", 4, 0, 4, 0b1000, 14, " ", 0, 1000, "A ring with a snowglobe on it.#... is that someone inside?",
       "Wait, someone's IN there?!", "A tiny world inside...", "..."),
};
#undef WP
// Worn and carried weapons are stored as ids into this table, so rows may be added at the end but
// not moved.
static_assert(std::size(weapon_rows) == weapon_count + 1);

// ---------------------------------------------------------------- armors
struct ArmorRow {
    // Laid out like the weapon texts; the remarks end up as amessage2 to amessage4.
    Loc name, desc, m2, m3, m4, ability;
    double at, df, mag;
    // Uses the same bits as the weapons' wielders: 0b1101 is characters 1, 3 and 4, which leaves
    // out character 2.
    int wearers;
    // The element and its amount go together: armor 6 has element 7 with amount 0.5, and an
    // element of 0 comes with an amount of 0 in all rows.
    double abilityicon, value, element, elementamount;
};
// Here too the numbers and the ability come before the texts, with the element pair just ahead of
// the description.
#define AR(n, name, at, df, mag, who, ability, aicon, value, el, ela, desc, m2, m3, m4)     \
    ArmorRow {                                                                             \
        VEL_LOC("scr_armorinfo", n, 0, name), VEL_LOC("scr_armorinfo", n, 1, desc),        \
            VEL_LOC("scr_armorinfo", n, 2, m2), VEL_LOC("scr_armorinfo", n, 3, m3),        \
            VEL_LOC("scr_armorinfo", n, 4, m4), VEL_LOC("scr_armorinfo", n, 5, ability),   \
            at, df, mag, who, aicon, value, el, ela                                        \
    }
// The blank row is not wholly blank: it has one localised remark and a wearer mask of 0b1101, so
// looking up an empty armor slot still returns a message and wearers.
const ArmorRow armor_rows[] = {
    {{" ", ""}, {" ", ""}, VEL_LOC("scr_armorinfo", 0, 2, "No way. This stays ON."), {" ", ""}, {" ", ""}, {" ", ""},
     0, 0, 0, 0b1101, 0, 0, 0, 0},
    AR(1, "Amber Card", 0, 1, 0, 0b1111, " ", 0, 100, 0, 0, "A thin square charm that sticks#to you, increasing defense.",
       "Sticky. Whatever.", "A fine little charm.", "It's warm."),
    AR(2, "Dice Brace", 0, 2, 0, 0b1111, " ", 0, 150, 0, 0, "A bracelet made out of various#symbol-inscribed cubes.",
       "Dice! I like my odds.", "Rather elegant.", "It rattles a little."),
    AR(3, "Pink Ribbon", 0, 1, 0, 0b1101, "GrazeArea", 7, 100, 0, 0, "A cute hair ribbon that increases#the range bullets increase tension.",
       "Pink? Not a chance.", "Does it suit me, do you think?", "It's cute..."),
    AR(4, "White Ribbon", 0, 2, 0, 0b1101, "Cuteness", 7, 90, 0, 0, "A crinkly hair ribbon that slightly#increases your defense.",
       "I am NOT wearing a bow.", "How charming!", "It's so crinkly."),
    AR(5, "IronShackle", 1, 2, 0, 0b1111, " ", 0, 150, 0, 0, "Shackle that ironically increases#your attack and defense.",
       "Heavy. Perfect.", "Hmm. A little ironic.", "It's so heavy..."),
    AR(6, "MouseToken", 0, 0, 2, 0b1111, " ", 0, 120, 7, 0.5, "A golden coin with a once-powerful mousewizard engraved on it.",
       "A mouse on a coin? Weird.", "There's old power in this.", "The wizard looks sad."),
    AR(7, "Hexrinstail", 2, 2, 2, 0b1111, " ", 0, 0, 0, 0, "A J-shaped tail that gives you devilenergy.",
       "Heh. Devilish.", "It wiggles on its own...", "Is it... alive?"),
    AR(8, "Silver Card", 0, 2, 0, 0b1111, "$ +5%", 7, 200, 0, 0, "A square charm that increases#dropped money by 5%",
       "More money? I'm in.", "Practical and shiny.", "It's so smooth."),
    AR(9, "TwinRibbon", 0, 3, 0, 0b1101, "GrazeArea", 7, 400, 0, 0, "Two ribbons. You'll have to put#your hair into pigtails.",
       "Pigtails?! NO.", "Pigtails... well, all right.", "I'd look so silly..."),
    AR(10, "GlowWrist", 0, 2, 0, 0b1111, " ", 0, 200, 0, 0, "A tough bracelet made of green wires,#and studded with sharp glowing lights.",
       "Flashy. I dig it.", "It glows so softly.", "Like little stars."),
    AR(11, "ChainMail", 0, 3, 0, 0b1111, " ", 0, 300, 0, 0, "Chain-armor. Send it to 10 others#or it'll lose its defensive rating",
       "Who sent me THIS?!", "I shan't forward it.", "Do I have to send it on?"),
    AR(12, "B.ShotBowtie", 0, 2, 1, 0b1111, " ", 0, 300, 0, 0, "A handsome bowtie. Looks like the brand#name has been cut off.",
       "A bowtie? Really?", "Quite dapper.", "It's very fancy..."),
    AR(13, "SpikeBand", 2, 1, 0, 0b1111, " ", 0, 300, 0, 0, "A black wristband covered in spikes.#Has the tendency to get stuck to itself.",
       "Spikes! Finally!", "It's stuck to my sleeve.", "It pokes..."),
    AR(14, "Silver Watch", 0, 2, 0, 0b1111, "GrazeTime", 7, 1000, 0, 0, "Grazing bullets affects#the turn length by 10% more",
       "Time to fight.", "Punctual as ever!", "It ticks so quietly."),
    AR(15, "TensionBow", 0, 2, 0, 0b1111, "TPGain", 7, 400, 0, 0, "Gain 10% more tension from#grazing bullets",
       " ", " ", " "),
    AR(16, "Mannequin", 0, 0, 0, 0b0001, "???", 4, 300, 6, 0.35, "It's a mannequin with the clothes#permanently attached. Useless",
       "Ugh. No.", "That's... a whole person.", "It's watching me."),
    AR(17, "DarkGoldBand", 0, 0, 0, 0b0001, " ", 0, 0, 0, 0, "A black metal with a golden shine.",
       "Not my color.", "Vrell should have this.", "It's too heavy for me."),
    AR(18, "SkyMantle", 0, 1, 0, 0b1111, "Elec/Holy", 4, 1, 1, 0.5, "A cape that shimmers fluorescently.#Protects against Elec and Holy attacks.",
       " ", " ", " "),
    AR(19, "SpikeShackle", 3, 1, 0, 0b1111, "Attack", 7, 300, 0, 0, " ",
       "Spiky AND heavy. Love it.", "Must I?", "It's a bit scary."),
    AR(20, "FrayedBowtie", 1, 1, 1, 0b1101, " ", 0, 100, 6, 0.15, "An old bowtie. It seems to have#lost much of its defensive value.",
       "Looks like trash.", "It has seen better days.", "Poor thing..."),
    AR(21, "Dealmaker", 0, 5, 5, 0b1111, "$ +30%", 7, 0, 6, 0.4, "Fashionable pink and yellow glasses.#Greatly increase $ gained, and...?",
       "Heh. Cool shades.", "I can see... profits?", "Everything looks pink!"),
    AR(22, "RoyalPin", 0, 3, 1, 0b1111, " ", 0, 1000, 0, 0, "A brooch engraved with Queen's face.#Careful of the sharp part.",
       "Her face? Gross.", "Mind the sharp part.", "It pricked me..."),
};
#undef AR
// Keeps armor_count and the table together, since row_of accepts each id up to that count.
static_assert(std::size(armor_rows) == armor_count + 1);

// Blank entries and blank remarks are plain texts; the rest go through the language file.
std::string shown(const Loc& l) { return l.key[0] ? loc(l) : std::string(l.text); }

// Wraps the whole list in one value, so that the instance receives a single array field and an
// instance that cannot hold it is reported like for any other result.
void set_list(eng::Instance& self, const char* name, const std::vector<eng::Value>& v) {
    leave_result(&self, name, eng::Value(v));
}

}  // namespace

// The one way results reach an instance. A null instance is accepted and ignored, which lets the
// inventory code share one body between calls with and without an instance.
void leave_result(eng::Instance* self, const char* name, const eng::Value& v) {
    if (!self) return;
    if (self->set_field(name, v)) return;
    // Remembers each pair of object and field name for the whole run, so a lookup repeated every
    // frame prints its message once and does not flood the error output.
    static std::set<std::string> told;
    if (told.insert(std::string(self->object_name()) + "." + name).second)
        std::fprintf(stderr, "inventory: %s cannot hold the result '%s'\n",
                     self->object_name().c_str(), name);
}

// ---------------------------------------------------------------- consumables
ItemRecord item_record(double id) {
    ItemRecord r;
    const int n = row_of(id, item_count);
    // An unknown id gives the record with its default values and not an error. Id 0 is a known id
    // and goes on to read the blank row.
    if (n < 0) return r;
    const ItemRow& row = item_rows[n];
    r.itemnameb = shown(row.name);
    r.itemdescb = shown(row.blurb);
    r.itemtarget = row.target;
    r.value = row.value;
    r.usable = row.usable;
    r.replaceable = row.replaceable;
    // Rises by 100 with each chapter: 300 in chapter 1, 400 in chapter 2. The 0 in the table is a
    // placeholder.
    if (n == 3) r.value = 200 + 100 * global.chapter;
    // Falls with each chapter and is rounded down: 200, then 100, then 66 in chapter 3. The
    // chapter must not be 0 here.
    if (n == 33) r.value = std::floor(200 / global.chapter);
    // Filled in after the localisation, so a translated blurb needs its own ~1 mark to show the
    // number.
    if (n == 7) r.itemdescb = stringsetsub(r.itemdescb, spincake_heal);
    return r;
}

// Names for the menu page. Three ids have a name of their own there; the others, including 0 and
// unknown ids, use the list name from item_record.
std::string item_menu_name(double id) {
    if (id == 7) return loc(menu_names[0]);
    if (id == 11) return loc(menu_names[1]);
    if (id == 14) return loc(menu_names[2]);
    return item_record(id).itemnameb;
}

// Gives script-like callers the record as separate fields; the names on the instance match the
// record's members.
void scr_iteminfo(eng::Instance& self, double id) {
    const ItemRecord r = item_record(id);
    leave_result(&self, "itemnameb", r.itemnameb);
    leave_result(&self, "itemdescb", r.itemdescb);
    leave_result(&self, "itemtarget", r.itemtarget);
    leave_result(&self, "value", r.value);
    leave_result(&self, "usable", r.usable);
    leave_result(&self, "replaceable", r.replaceable);
}

// Writes into the caller's string, which can then be reused from call to call without a new one
// for each description.
void scr_itemdesc_single_into(std::string& out, double id) {
    const int n = row_of(id, item_count);
    // Takes in the blank row as well as unknown ids, so an empty slot reads "---" without a
    // localisation lookup.
    if (n <= 0) {
        out.assign("---");
        return;
    }
    stringsetloc_into(out, item_rows[n].desc.text, item_rows[n].desc.key);
    if (n == 7) out = stringsetsub(out, spincake_heal);
}

std::string scr_itemdesc_single(double id) {
    std::string d;
    scr_itemdesc_single_into(d, id);
    return d;
}

// Takes its input from two fields of the instance: i is the slot to write and itemid the item to
// name. A slot outside 0 to 11, or NaN, changes nothing.
void scr_itemnamelist(eng::Instance& self) {
    const double i = self.field("i").num();
    if (!(i >= 0 && i < 12)) return;
    global.itemname[size_t(i)] = item_menu_name(self.field("itemid").num());
}

// Rebuilds the list names and prices for slots 0 to 11 and leaves out the end mark in entry 12.
// The menu names are a separate cache, which scr_itemname rebuilds.
void scr_iteminfo_all() {
    for (size_t s = 0; s < 12; ++s) {
        const ItemRecord r = item_record(global.item[s]);
        global.itemnameb[s] = r.itemnameb;
        global.itemvalue[s] = r.value;
    }
}

// Run after scr_iteminfo_all when slots move, as scr_itemshift does, so that both sets of names
// describe the same order.
void scr_itemname() {
    for (size_t s = 0; s < 12; ++s) global.itemname[s] = item_menu_name(global.item[s]);
}

// The descriptions go to the instance and not to a global cache, so each caller holds its own list
// and has to ask again after a change.
void scr_itemdesc(eng::Instance& self) {
    std::vector<eng::Value> d;
    for (size_t s = 0; s < 12; ++s) d.emplace_back(scr_itemdesc_single(global.item[s]));
    set_list(self, "itemdesc", d);
}

void scr_iteminfo_temp(eng::Instance& self, double hero) {
    // Three heroes have a column in these grids; a hero outside 0 to 2 would index past the
    // columns made below.
    if (!(hero >= 0 && hero < 3)) return;
    const eng::Value temp = self.field("tempitem");
    eng::Value names = self.field("tempitemnameb"), descs = self.field("tempitemdescb");
    // Brings a field of any shape to 13 rows with at least 3 columns, keeping what is already
    // there. The writes below index rows and columns directly and depend on this.
    auto grid = [](eng::Value v) {
        if (!v.is_array()) v = eng::Value(std::vector<eng::Value>{});
        auto& rows = v.arr();
        if (rows.size() < 13) rows.resize(13);
        for (auto& row : rows) {
            if (!row.is_array()) row = eng::Value(std::vector<eng::Value>{});
            if (row.arr().size() < 3) row.arr().resize(3, eng::Value(0));
        }
        return v;
    };
    names = grid(names);
    descs = grid(descs);
    const size_t h = size_t(hero);
    for (size_t s = 0; s < 12; ++s) {
        // Missing rows or columns in tempitem count as an empty slot, so their name and blurb come
        // from the blank row.
        double id = 0;
        if (temp.is_array() && s < temp.arr().size()) {
            const eng::Value& row = temp.arr()[s];
            if (row.is_array() && h < row.arr().size()) id = row.arr()[h].num();
        }
        const ItemRecord r = item_record(id);
        // Only this hero's column is written; the columns of the other heroes keep what earlier
        // calls put there.
        names.arr()[s].arr()[h] = eng::Value(r.itemnameb);
        descs.arr()[s].arr()[h] = eng::Value(r.itemdescb);
    }
    leave_result(&self, "tempitemnameb", names);
    leave_result(&self, "tempitemdescb", descs);
}

// ---------------------------------------------------------------- key items
namespace {
// Chooses the remark in layers, each of which may replace the one before: plot step, free sample,
// side route and finally the end of the story. Moving a layer changes which remark wins.
Loc hoxby_pick() {
    const double plot = global.plot;
    // Covers plot values below the first step, 20.
    Loc pick = hoxby_greeting;
    // With plot 67 the steps 20, 55, 60, 65 and 66 match in turn and the text of 66 is kept.
    for (const HoxbyStep& s : hoxby_steps)
        if (plot >= s.plot) pick = s.text;
    // Applies within the single step that begins at 75 and ends before 79; from 79 on the normal
    // remark returns.
    if (plot >= 75 && plot < 79 && global.flag[freesample] == 1) pick = hoxby_freesample;
    // The side route replaces the step and the sample remark, but needs both a phase of at least 1
    // and enough progress. From phase 3 on the longer text is used.
    const double phase = scr_sideb_get_phase();
    if (phase >= 1 && global.flag[sidebprogress] >= 1.5)
        pick = phase >= 3 ? hoxby_sideb_long : hoxby_sideb_short;
    // Comes last so that it overrides the side route too. The room then picks between the general
    // closing remark and two that fit the place.
    if (plot >= 200) {
        const std::string room = current_room_name();
        pick = hoxby_end;
        if (room == "room_dw_castle_restaurant") pick = hoxby_end_restaurant;
        if (room == "room_cc_hoxby" || room == "room_dw_akwen_castle_2f") pick = hoxby_end_home;
    }
    return pick;
}

// Does the work of shown, but fills a string the caller already has.
void shown_into(std::string& out, const Loc& l) {
    if (l.key[0]) stringsetloc_into(out, l.text, l.key);
    else out.assign(l.text);
}
}  // namespace

// An unknown id gives the same single blank as row 0, so a menu can draw the slot without testing
// the id.
void keyitem_name_into(std::string& out, double id) {
    const int n = row_of(id, keyitem_count);
    if (n < 0) out.assign(" ");
    else shown_into(out, key_rows[n].name);
}

// Most rows simply localise their own text; ids 8, 9 and 13 depend on the state of the game, so
// their descriptions must be fetched again and not kept for long.
void keyitem_desc_into(std::string& out, double id) {
    const int n = row_of(id, keyitem_count);
    if (n <= 0) {
        out.assign("---");
        return;
    }
    const KeyRow& row = key_rows[n];
    if (n == 8) {
        // Copied by value, because the pick is made in a local variable of hoxby_pick.
        const Loc pick = hoxby_pick();
        stringsetloc_into(out, pick.text, pick.key);
    } else if (n == 9) {
        const Loc& pick = global.plot >= 200 ? fyxel_boast_end : fyxel_boast;
        stringsetloc_into(out, pick.text, pick.key);
    } else if (n == 13) {
        // Each of the two progress flags adds one crystal once it reaches its own threshold, so
        // the text shows 0, 1 or 2. The count is worked out at each lookup and not stored.
        int crystals = 0;
        if (global.flag[jesterprogress] >= 6) ++crystals;
        if (global.flag[salesmanprogress] >= 9) ++crystals;
        stringsetsubloc_into(out, row.desc.text, crystals, row.desc.key);
    } else {
        stringsetloc_into(out, row.desc.text, row.desc.key);
    }
}

// Reads the flag without building any text, for callers that need to know just whether the item
// can be used.
double keyitem_usable(double id) {
    const int n = row_of(id, keyitem_count);
    return n < 0 ? 0 : key_rows[n].usable;
}

KeyItemRecord keyitem_record(double id) {
    KeyItemRecord r;
    // Leaves early so that an unknown id keeps the record's own defaults; the helpers below would
    // fill in a blank name and "---".
    if (row_of(id, keyitem_count) < 0) return r;
    keyitem_name_into(r.tempkeyitemname, id);
    r.tempkeyitemusable = keyitem_usable(id);
    keyitem_desc_into(r.tempkeyitemdesc, id);
    return r;
}

// A single lookup leaves names that begin with tempkeyitem, so it does not overwrite the lists
// left by scr_keyiteminfo_all.
void scr_keyiteminfo(eng::Instance& self, double id) {
    const KeyItemRecord r = keyitem_record(id);
    leave_result(&self, "tempkeyitemname", r.tempkeyitemname);
    leave_result(&self, "tempkeyitemdesc", r.tempkeyitemdesc);
    leave_result(&self, "tempkeyitemusable", r.tempkeyitemusable);
}

// Builds three parallel lists in which index s always means slot s of global.keyitem. Empty slots
// get entries too, so the lists have 12 each.
void scr_keyiteminfo_all(eng::Instance& self) {
    std::vector<eng::Value> name, desc, usable;
    for (size_t s = 0; s < 12; ++s) {
        const KeyItemRecord r = keyitem_record(global.keyitem[s]);
        name.emplace_back(r.tempkeyitemname);
        desc.emplace_back(r.tempkeyitemdesc);
        usable.emplace_back(r.tempkeyitemusable);
    }
    set_list(self, "keyitemname", name);
    set_list(self, "keyitemdesc", desc);
    set_list(self, "keyitemusable", usable);
}

// ---------------------------------------------------------------- spells
namespace {
// Fills `r` in place: the menus refresh every slot at once, and a record made afresh for each
// would ask the heap for every longer description.
void spell_record_into(SpellRecord& r, double id) {
    // Assigning from a view copies the characters into the room the string already has, where
    // assigning a temporary string could replace its storage.
    const auto set = [](std::string& out, const Loc& l) {
        out.assign(std::string_view(stringsetloc(l.text, l.key)));
    };
    // Each field is reset before the row is read, because the record may be reused for slot after
    // slot. Without this an unknown id would show the spell of the slot before it.
    r.spellnameb.assign(" ");
    r.spelltarget = 1;
    r.cost = -1;
    r.spellusable = 0;
    r.spellanim = 0;
    set(r.spellname, spell_blank);
    set(r.spelldescb, spell_blank);
    set(r.spelldesc, spell_blank);
    const int n = row_of(id, spell_count);
    if (n < 0) return;
    const SpellRow& row = spell_rows[n];
    set(r.spellname, row.name);
    set(r.spellnameb, row.nameb);
    set(r.spelldescb, row.descb);
    set(r.spelldesc, row.desc);
    r.spelltarget = row.target;
    r.cost = row.cost;
    // Weapon 13 worn by character 4 halves the cost of two ice spells below, 9 and 10.
    const bool thornring = global.charweapon[4] == 13;
    // Weapon 7 worn by character 2 lowers the cost from 125 to 100.
    if (n == 4 && global.charweapon[2] == 7) r.cost = 100;
    // Half of the 40 in the table.
    if (n == 9 && thornring) r.cost = 20;
    if (n == 10) {
        // The table's 0 is replaced by twice the maximum tension, or by exactly the maximum with
        // the ring: for a maximum of 250 that is 500 or 250. A full bar therefore covers it with
        // the ring on and not otherwise.
        r.cost = 2 * global.maxtension;
        if (thornring) r.cost /= 2;
        // The type is looked up by name and may be absent, so the pointer is tested before the
        // world is asked for an instance of it.
        if (const eng::TypeInfo* t = eng::type_find("obj_ulwickb2_enemy"); t && eng::world().exists(*t)) {
            // While that enemy exists, the first four casts change the target kind to 3. Once the
            // flag reaches 4 the table's target stays and the other animation is chosen instead.
            if (global.flag[rivalicecasts] < 4) r.spelltarget = 3;
            else r.spellanim = 1;
        }
    }
}
}  // namespace

// Returns a fresh record for single lookups; code that refreshes many slots reuses one through
// spell_record_into.
SpellRecord spell_record(double id) {
    SpellRecord r;
    spell_record_into(r, id);
    return r;
}

// Leaves all eight values, including spellanim, which the global cache does not keep.
void scr_spellinfo(eng::Instance& self, double id) {
    const SpellRecord r = spell_record(id);
    leave_result(&self, "spellname", r.spellname);
    leave_result(&self, "spellnameb", r.spellnameb);
    leave_result(&self, "spelldescb", r.spelldescb);
    leave_result(&self, "spelldesc", r.spelldesc);
    leave_result(&self, "spelltarget", r.spelltarget);
    leave_result(&self, "cost", r.cost);
    leave_result(&self, "spellusable", r.spellusable);
    leave_result(&self, "spellanim", r.spellanim);
}

// Fills the whole cache for 6 characters with 12 slots each. Costs depend on worn weapons and
// maximum tension, so a change to those needs a new call just as a newly learned spell does.
void scr_spellinfo_all() {
    for (size_t c = 0; c < 6; ++c)
        for (size_t s = 0; s < 12; ++s) {
            static SpellRecord r;  // kept, so its strings keep their room
            spell_record_into(r, global.spell[c][s]);
            // The copies go into strings that already exist in the cache and can reuse their room
            // from one refresh to the next.
            global.spellname[c][s] = r.spellname;
            global.spellnameb[c][s] = r.spellnameb;
            global.spelldescb[c][s] = r.spelldescb;
            global.spelldesc[c][s] = r.spelldesc;
            global.spellcost[c][s] = r.cost;
            global.spellusable[c][s] = r.spellusable;
            global.spelltarget[c][s] = r.spelltarget;
        }
}

// ---------------------------------------------------------------- weapons and armors
WeaponRecord weapon_record(double id) {
    WeaponRecord r;
    const int n = row_of(id, weapon_count);
    if (n < 0) return r;
    const WeaponRow& row = weapon_rows[n];
    r.name = shown(row.name);
    r.desc = shown(row.desc);
    // Shifted by two: message[0] is the remark of m2. No remark is stored for a first character.
    r.message = {shown(row.m2), shown(row.m3), shown(row.m4)};
    r.at = row.at;
    r.df = row.df;
    r.mag = row.mag;
    // Not in the table: the blank weapon has 0 bolts and each real one has 1.
    r.bolts = n == 0 ? 0 : 1;
    r.style.assign(1, n == 0 ? ' ' : '?');
    // Spreads the mask into four flags: 0b0100 gives 0, 0, 1, 0, so character 3 is wielder[2].
    for (int c = 0; c < 4; ++c) r.wielder[size_t(c)] = (row.wielders >> c) & 1;
    r.ability = shown(row.ability);
    r.abilityicon = row.abilityicon;
    r.icon = row.icon;
    r.value = row.value;
    return r;
}

// Works like weapon_record, with the graze size, the icon and one price decided here and not in
// the table.
ArmorRecord armor_record(double id) {
    ArmorRecord r;
    const int n = row_of(id, armor_count);
    if (n < 0) return r;
    const ArmorRow& row = armor_rows[n];
    r.name = shown(row.name);
    r.desc = shown(row.desc);
    r.message = {shown(row.m2), shown(row.m3), shown(row.m4)};
    r.at = row.at;
    r.df = row.df;
    r.mag = row.mag;
    // Armors 3 and 9 widen the graze area by this amount; the others add nothing.
    r.grazesize = (n == 3 || n == 9) ? 20 : 0;
    for (int c = 0; c < 4; ++c) r.wearer[size_t(c)] = (row.wearers >> c) & 1;
    r.ability = shown(row.ability);
    r.abilityicon = row.abilityicon;
    // The blank row and armor 16 get icon 0 and the rest share icon 4.
    r.icon = (n == 0 || n == 16) ? 0 : 4;
    r.value = row.value;
    // Replaces the table's 0: chapter 1 gives 200, chapter 2 gives 400 + 220 = 620 and chapter 3
    // gives 600 + 440 = 1040.
    if (n == 17) r.value = 200 * global.chapter + 220 * (global.chapter - 1);
    r.element = row.element;
    r.elementamount = row.elementamount;
    return r;
}

// Keeps the records themselves, in bag order, for callers that want typed access and not fields on
// an instance. Empty slots hold the blank row.
void scr_weaponinfo_all(WeaponBagCache& out) {
    for (size_t s = 0; s < 48; ++s) out.slot[s] = weapon_record(global.weapon[s]);
}
void scr_armorinfo_all(ArmorBagCache& out) {
    for (size_t s = 0; s < 48; ++s) out.slot[s] = armor_record(global.armor[s]);
}

namespace {
// One line per record field: its name in the bag cache (one array of 48), its name as a
// single lookup's result, and the value. Both forms of each table read this one list.
template <class Rec>
struct RecordField {
    const char* bag;
    const char* single;
    // A plain function pointer, so the lists below can be constant arrays shared by both kinds of
    // lookup.
    eng::Value (*get)(const Rec&);
};
// The expression is written in terms of r, the record. The lambda captures nothing, which is what
// lets it become the function pointer in get.
#define VEL_RF(REC, BAG, SINGLE, EXPR) \
    RecordField<REC> { BAG, SINGLE, [](const REC& r) { return eng::Value(EXPR); } }
// A new record member reaches instances only when it gets a line here. The price breaks the naming
// pattern: a single lookup leaves it as plain "value", the name scr_iteminfo uses as well.
const RecordField<WeaponRecord> weapon_fields[] = {
    VEL_RF(WeaponRecord, "weaponname", "weaponnametemp", r.name),
    VEL_RF(WeaponRecord, "weapondesc", "weapondesctemp", r.desc),
    VEL_RF(WeaponRecord, "wmessage2", "wmessage2temp", r.message[0]),
    VEL_RF(WeaponRecord, "wmessage3", "wmessage3temp", r.message[1]),
    VEL_RF(WeaponRecord, "wmessage4", "wmessage4temp", r.message[2]),
    VEL_RF(WeaponRecord, "weaponat", "weaponattemp", r.at),
    VEL_RF(WeaponRecord, "weapondf", "weapondftemp", r.df),
    VEL_RF(WeaponRecord, "weaponmag", "weaponmagtemp", r.mag),
    VEL_RF(WeaponRecord, "weaponbolts", "weaponboltstemp", r.bolts),
    VEL_RF(WeaponRecord, "weaponstyle", "weaponstyletemp", r.style),
    VEL_RF(WeaponRecord, "weapongrazeamt", "weapongrazeamttemp", r.grazeamt),
    VEL_RF(WeaponRecord, "weapongrazesize", "weapongrazesizetemp", r.grazesize),
    VEL_RF(WeaponRecord, "weaponchar1", "weaponchar1temp", r.wielder[0]),
    VEL_RF(WeaponRecord, "weaponchar2", "weaponchar2temp", r.wielder[1]),
    VEL_RF(WeaponRecord, "weaponchar3", "weaponchar3temp", r.wielder[2]),
    VEL_RF(WeaponRecord, "weaponchar4", "weaponchar4temp", r.wielder[3]),
    VEL_RF(WeaponRecord, "weaponvalue", "value", r.value),
    VEL_RF(WeaponRecord, "weaponability", "weaponabilitytemp", r.ability),
    VEL_RF(WeaponRecord, "weaponabilityicon", "weaponabilityicontemp", r.abilityicon),
    VEL_RF(WeaponRecord, "weaponicon", "weaponicontemp", r.icon),
};
// Follows the weapon list, without a style and with the element pair added at the end.
const RecordField<ArmorRecord> armor_fields[] = {
    VEL_RF(ArmorRecord, "armorname", "armornametemp", r.name),
    VEL_RF(ArmorRecord, "armordesc", "armordesctemp", r.desc),
    VEL_RF(ArmorRecord, "amessage2", "amessage2temp", r.message[0]),
    VEL_RF(ArmorRecord, "amessage3", "amessage3temp", r.message[1]),
    VEL_RF(ArmorRecord, "amessage4", "amessage4temp", r.message[2]),
    VEL_RF(ArmorRecord, "armorat", "armorattemp", r.at),
    VEL_RF(ArmorRecord, "armordf", "armordftemp", r.df),
    VEL_RF(ArmorRecord, "armormag", "armormagtemp", r.mag),
    VEL_RF(ArmorRecord, "armorbolts", "armorboltstemp", r.bolts),
    VEL_RF(ArmorRecord, "armorgrazeamt", "armorgrazeamttemp", r.grazeamt),
    VEL_RF(ArmorRecord, "armorgrazesize", "armorgrazesizetemp", r.grazesize),
    VEL_RF(ArmorRecord, "armorchar1", "armorchar1temp", r.wearer[0]),
    VEL_RF(ArmorRecord, "armorchar2", "armorchar2temp", r.wearer[1]),
    VEL_RF(ArmorRecord, "armorchar3", "armorchar3temp", r.wearer[2]),
    VEL_RF(ArmorRecord, "armorchar4", "armorchar4temp", r.wearer[3]),
    VEL_RF(ArmorRecord, "armorvalue", "value", r.value),
    VEL_RF(ArmorRecord, "armorability", "armorabilitytemp", r.ability),
    VEL_RF(ArmorRecord, "armorabilityicon", "armorabilityicontemp", r.abilityicon),
    VEL_RF(ArmorRecord, "armoricon", "armoricontemp", r.icon),
    VEL_RF(ArmorRecord, "armorelement", "armorelementtemp", r.element),
    VEL_RF(ArmorRecord, "armorelementamount", "armorelementamounttemp", r.elementamount),
};
#undef VEL_RF

// N is deduced from the field list, so adding a line to a list needs no change here.
template <class Rec, size_t N>
void leave_record(eng::Instance& self, const Rec& r, const RecordField<Rec> (&fields)[N]) {
    for (const auto& f : fields) leave_result(&self, f.single, f.get(r));
}

template <class Rec, size_t N>
void leave_bag(eng::Instance& self, const std::array<double, 48>& bag, Rec (*lookup)(double),
               const RecordField<Rec> (&fields)[N]) {
    // One column for each field. Each record is looked up once and then spread over the columns,
    // where filling field by field would repeat the lookup and its texts for each of them.
    std::array<eng::ValueArray, N> cols;
    for (double id : bag) {
        const Rec r = lookup(id);
        for (size_t k = 0; k < N; ++k) cols[k].push_back(fields[k].get(r));
    }
    // Entry s of each list describes bag slot s, so the lists must be replaced together; all of
    // them are complete before the first is left on the instance.
    for (size_t k = 0; k < N; ++k) set_list(self, fields[k].bag, cols[k]);
}
}  // namespace

// Overwrites the single-lookup fields left by an earlier call, so a caller that needs two records
// at once has to copy the first.
void scr_weaponinfo(eng::Instance& self, double id) {
    leave_record(self, weapon_record(id), weapon_fields);
}
void scr_armorinfo(eng::Instance& self, double id) {
    leave_record(self, armor_record(id), armor_fields);
}
// Run for the calling instance after each weapon is added or removed, by way of refresh_weapons;
// other instances that hold such lists keep their old ones.
void scr_weaponinfo_all(eng::Instance& self) {
    leave_bag(self, global.weapon, &weapon_record, weapon_fields);
}
void scr_armorinfo_all(eng::Instance& self) {
    leave_bag(self, global.armor, &armor_record, armor_fields);
}
