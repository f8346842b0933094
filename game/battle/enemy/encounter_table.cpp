/*
 * Prepares the global state a battle starts from: which enemies fill the three monster slots,
 * where they and the heroes stand, and the opening line of text. scr_encountersetup first writes a
 * complete default battle, lays one row of kRows over it, then adjusts a few ids according to
 * progress, the room or objects present. Later writes win, so the order of these stages matters.
 * Object names live in g_object_names beside the type ids in global.monsterinstancetype, and
 * set_object writes both together. scr_encounter_set_slot replaces a single slot after a setup,
 * and the next setup overwrites it again.
 */
#include <array>
#include <cmath>

#include "engine/base/mathx.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "game/battle/enemy/tables.h"
#include "game/core/chapter.h"
#include "game/core/find.h"
#include "game/core/flags.h"
#include "game/core/gamestart.h"
#include "game/state/globals.h"
#include "game/core/sideb.h"
#include "game/core/view.h"
#include "game/text/msg.h"
#include "game/util/names.h"

namespace {

// Both pointers refer to string literals, so nothing here owns or frees memory. The two are handed
// to stringsetloc_into as a pair, so a key has to stay with its own text when a row is copied or
// edited.
struct Loc {
    const char* text;
    const char* key;
};

// One enemy slot of a row: type -1 leaves the slot at its default; type 0 with a place is an
// empty slot whose place a joining enemy takes.
struct EncSlot {
    // Below 0 the slot is skipped during setup, 0 writes the place but no enemy, and above 0 is
    // the number stored in global.monstertype. The number does not follow from the object:
    // obj_checkers_enemy is 10 in row 12 and 21 in row 27, while 42 serves both
    // obj_zinkat_manager_enemy and obj_dojograzeenemy.
    int type;
    // Has to match a registered type name, because set_object looks it up by text; a misspelt name
    // still compiles and ends up as type id -1. Null keeps the default name obj_baseenemy, as
    // happens in the rows with an empty slot.
    const char* object;
    // Offsets added to camerax() and cameray(), not room coordinates. With the camera at 1000,
    // 200, a slot at 480, 110 puts its enemy at 1480, 310. They are not read when the type is -1.
    double x, y;
};

// Hero layouts: 0 standard, 1 the stage. A hero coordinate of -1 keeps the layout's.
struct EncRow {
    // Matched by value and not an index into the table: the ids have gaps, such as 10, 11 and 26.
    int id;
    std::array<EncSlot, 3> slot;
    // Compared with 1 alone; any other value keeps the standard places, which depend on the size
    // of the party.
    int heroes;
    // x and y are overridden separately for each hero: row 20 moves the first hero to x 120 and
    // leaves y alone, while row 27 sets y to 65 and leaves x. The test is for 0 or more, so 0 is a
    // real coordinate and does not mean unset.
    std::array<double, 3> hx, hy;
    // Replaces the default opening line. Some ids replace it once more in the switch at the end of
    // setup, so the text in a row is not necessarily the one shown.
    Loc msg;
};

// One row per encounter id; find_row returns the first match, so a second row with the same id
// would be silently ignored. Row 6, for example, puts type 5 obj_diamondenemy at 480, 110 and type
// 6 obj_heartenemy at 500, 200, and its third slot stays empty at the default place. Row 51
// instead gives its third slot type 0 with the place 440, 190, so that spot is reserved. The
// doubled braces belong to std::array and the plain array inside it.
constexpr EncRow kRows[] = {
    {0, {{{1, "obj_baseenemy", 500, 40}, {-1, nullptr, 0, 0}, {-1, nullptr, 0, 0}}}, 0, {{-1, -1, -1}}, {{-1, -1, -1}}, {"* It is known.", "scr_encountersetup_slash_scr_encountersetup_line_0_0"}},
    {1, {{{1, "obj_baseenemy", 480, 110}, {1, "obj_baseenemy", 500, 200}, {-1, nullptr, 0, 0}}}, 0, {{-1, -1, -1}}, {{-1, -1, -1}}, {"* Test enemies showed up.", "scr_encountersetup_slash_scr_encountersetup_line_1_0"}},
    {2, {{{2, "obj_hoxbyboss", 540, 200}, {-1, nullptr, 0, 0}, {-1, nullptr, 0, 0}}}, 0, {{-1, -1, -1}}, {{-1, -1, -1}}, {"* It is known.", "scr_encountersetup_slash_scr_encountersetup_line_2_0"}},
    {3, {{{3, "obj_dummyenemy", 500, 160}, {-1, nullptr, 0, 0}, {-1, nullptr, 0, 0}}}, 0, {{-1, -1, -1}}, {{-1, -1, -1}}, {"* It is known.", "scr_encountersetup_slash_scr_encountersetup_line_3_0"}},
    {4, {{{5, "obj_diamondenemy", 480, 140}, {-1, nullptr, 0, 0}, {-1, nullptr, 0, 0}}}, 0, {{-1, -1, -1}}, {{-1, -1, -1}}, {"* Gemlit drew near!", "scr_encountersetup_slash_scr_encountersetup_line_4_0"}},
    {5, {{{5, "obj_diamondenemy", 480, 110}, {5, "obj_diamondenemy", 500, 200}, {-1, nullptr, 0, 0}}}, 0, {{-1, -1, -1}}, {{-1, -1, -1}}, {"* A necklace of Gemlits blocks your path.", "scr_encountersetup_slash_scr_encountersetup_line_5_0"}},
    {6, {{{5, "obj_diamondenemy", 480, 110}, {6, "obj_heartenemy", 500, 200}, {-1, nullptr, 0, 0}}}, 0, {{-1, -1, -1}}, {{-1, -1, -1}}, {"* Gemlit and Thumpa blocked the way!", "scr_encountersetup_slash_scr_encountersetup_line_6_0"}},
    {7, {{{9, "obj_smallcheckers_enemy", 440, 150}, {-1, nullptr, 0, 0}, {-1, nullptr, 0, 0}}}, 0, {{-1, -1, -1}}, {{-1, -1, -1}}, {"* Tokket attacked violently!&* (You recall Akwen's advice to include Zunka in an ACT.)", "scr_encountersetup_slash_scr_encountersetup_line_7_0"}},
    {8, {{{16, "obj_clubsenemy", 400, 120}, {-1, nullptr, 0, 0}, {-1, nullptr, 0, 0}}}, 0, {{-1, -1, -1}}, {{-1, -1, -1}}, {"* Tripsy grew close!", "scr_encountersetup_slash_scr_encountersetup_line_8_0"}},
    {9, {{{6, "obj_heartenemy", 480, 20}, {6, "obj_heartenemy", 500, 120}, {6, "obj_heartenemy", 460, 220}}}, 0, {{-1, -1, -1}}, {{-1, -1, -1}}, {"* Three Thumpas blocked the way!", "scr_encountersetup_slash_scr_encountersetup_line_9_0"}},
    {12, {{{10, "obj_checkers_enemy", 480, 120}, {-1, nullptr, 0, 0}, {-1, nullptr, 0, 0}}}, 0, {{-1, -1, -1}}, {{-1, -1, -1}}, {"* Here it comes!", "scr_encountersetup_slash_scr_encountersetup_line_12_0"}},
    {13, {{{11, "obj_stubbet_enemy", 480, 110}, {11, "obj_stubbet_enemy", 500, 200}, {-1, nullptr, 0, 0}}}, 0, {{-1, -1, -1}}, {{-1, -1, -1}}, {"* Stubbet drew near!", "scr_encountersetup_slash_scr_encountersetup_line_13_0"}},
    {14, {{{11, "obj_stubbet_enemy", 480, 20}, {11, "obj_stubbet_enemy", 500, 120}, {11, "obj_stubbet_enemy", 460, 220}}}, 0, {{-1, -1, -1}}, {{-1, -1, -1}}, {"* Stubbet drew near!", "scr_encountersetup_slash_scr_encountersetup_line_14_0"}},
    {15, {{{7, "obj_clubsenemy", 400, 30}, {6, "obj_heartenemy", 420, 200}, {-1, nullptr, 0, 0}}}, 0, {{-1, -1, -1}}, {{-1, -1, -1}}, {"* Tripsy and Thumpa grew close!", "scr_encountersetup_slash_scr_encountersetup_line_15_0"}},
    {16, {{{13, "obj_dustle_enemy", 480, 140}, {-1, nullptr, 0, 0}, {-1, nullptr, 0, 0}}}, 0, {{-1, -1, -1}}, {{-1, -1, -1}}, {"* Dustle slithered in the way!", "scr_encountersetup_slash_scr_encountersetup_line_16_0"}},
    {17, {{{13, "obj_dustle_enemy", 480, 60}, {13, "obj_dustle_enemy", 460, 180}, {-1, nullptr, 0, 0}}}, 0, {{-1, -1, -1}}, {{-1, -1, -1}}, {"* Dustles slithered in the way!", "scr_encountersetup_slash_scr_encountersetup_line_17_0"}},
    {18, {{{14, "obj_cubbin_enemy", 480, 140}, {-1, nullptr, 0, 0}, {-1, nullptr, 0, 0}}}, 0, {{-1, -1, -1}}, {{-1, -1, -1}}, {"* Cubbin assembled!", "scr_encountersetup_slash_scr_encountersetup_line_18_0"}},
    {19, {{{14, "obj_cubbin_enemy", 480, 60}, {14, "obj_cubbin_enemy", 460, 180}, {-1, nullptr, 0, 0}}}, 0, {{-1, -1, -1}}, {{-1, -1, -1}}, {"* Cubbins assembled!", "scr_encountersetup_slash_scr_encountersetup_line_19_0"}},
    {20, {{{12, "obj_hoxbyboss2", 480, 160}, {-1, nullptr, 0, 0}, {-1, nullptr, 0, 0}}}, 0, {{120, -1, -1}}, {{-1, -1, -1}}, {"* Hoxby blocked the way!", "scr_encountersetup_slash_scr_encountersetup_line_20_0"}},
    {21, {{{15, "obj_snapletenemy", 480, 140}, {-1, nullptr, 0, 0}, {-1, nullptr, 0, 0}}}, 0, {{-1, -1, -1}}, {{-1, -1, -1}}, {"* Snaplet drew near!", "scr_encountersetup_slash_scr_encountersetup_line_21_0"}},
    {22, {{{15, "obj_snapletenemy", 480, 20}, {15, "obj_snapletenemy", 500, 120}, {15, "obj_snapletenemy", 460, 220}}}, 0, {{-1, -1, -1}}, {{-1, -1, -1}}, {"* A board of Snaplets blocked the way!", "scr_encountersetup_slash_scr_encountersetup_line_22_0"}},
    {23, {{{15, "obj_snapletenemy", 480, 20}, {5, "obj_diamondenemy", 500, 120}, {6, "obj_heartenemy", 460, 220}}}, 0, {{-1, -1, -1}}, {{-1, -1, -1}}, {"* Smorgasboard.", "scr_encountersetup_slash_scr_encountersetup_line_23_0"}},
    {24, {{{13, "obj_dustle_enemy", 480, 60}, {5, "obj_diamondenemy", 460, 180}, {-1, nullptr, 0, 0}}}, 0, {{-1, -1, -1}}, {{-1, -1, -1}}, {"* Dustle slithered in the way!", "scr_encountersetup_slash_scr_encountersetup_line_24_0"}},
    {25, {{{20, "obj_joker", 500, 160}, {-1, nullptr, 0, 0}, {-1, nullptr, 0, 0}}}, 0, {{80, 90, 100}}, {{100, 150, 210}}, {"* LET THE GAMES BEGIN!", "scr_encountersetup_slash_scr_encountersetup_line_25_0"}},
    {27, {{{21, "obj_checkers_enemy", 480, 120}, {-1, nullptr, 0, 0}, {-1, nullptr, 0, 0}}}, 0, {{-1, -1, -1}}, {{65, -1, -1}}, {"* Here it comes^1. Again.", "scr_encountersetup_slash_scr_encountersetup_line_27_0"}},
    {28, {{{22, "obj_gemlitranger", 480, 110}, {22, "obj_gemlitranger", 500, 200}, {-1, nullptr, 0, 0}}}, 0, {{-1, -1, -1}}, {{-1, -1, -1}}, {"* Gemlit Rangers came sparkling into view!", "scr_encountersetup_slash_scr_encountersetup_line_28_0"}},
    {29, {{{23, "obj_headthumpa", 480, 110}, {23, "obj_headthumpa", 500, 200}, {-1, nullptr, 0, 0}}}, 0, {{-1, -1, -1}}, {{-1, -1, -1}}, {"* Head Thumpa blocked the way quietly!", "scr_encountersetup_slash_scr_encountersetup_line_29_0"}},
    {30, {{{23, "obj_headthumpa", 480, 20}, {23, "obj_headthumpa", 500, 120}, {23, "obj_headthumpa", 460, 220}}}, 0, {{-1, -1, -1}}, {{-1, -1, -1}}, {"* Head Thumpa blocked the way quietly! (x3)", "scr_encountersetup_slash_scr_encountersetup_line_30_0"}},
    {31, {{{19, "obj_zunkaenemy", 520, 80}, {18, "obj_hoxbyboss3", 540, 240}, {-1, nullptr, 0, 0}}}, 0, {{-1, -1, -1}}, {{-1, -1, -1}}, {"* Two bad guys blocked the way!", "scr_encountersetup_slash_scr_encountersetup_line_31_0"}},
    {32, {{{13, "obj_dustle_enemy", 480, 20}, {13, "obj_dustle_enemy", 500, 120}, {13, "obj_dustle_enemy", 460, 220}}}, 0, {{-1, -1, -1}}, {{-1, -1, -1}}, {"* Dustles slithered in the way!", "scr_encountersetup_slash_scr_encountersetup_line_32_0"}},
    {33, {{{5, "obj_diamondenemy", 480, 20}, {6, "obj_heartenemy", 500, 120}, {5, "obj_diamondenemy", 460, 220}}}, 0, {{-1, -1, -1}}, {{-1, -1, -1}}, {"* Various guys appeared!", "scr_encountersetup_slash_scr_encountersetup_line_33_0"}},
    {40, {{{25, "obj_king_boss", 460, 70}, {-1, nullptr, 0, 0}, {-1, nullptr, 0, 0}}}, 0, {{-1, -1, -1}}, {{-1, -1, -1}}, {"* King blocked the way!", "scr_encountersetup_slash_scr_encountersetup_line_40_0"}},
    {50, {{{30, "obj_ufozzle_enemy", 480, 110}, {30, "obj_ufozzle_enemy", 500, 200}, {-1, nullptr, 0, 0}}}, 0, {{-1, -1, -1}}, {{-1, -1, -1}}, {"* Wezzo-Lances beeped towards you!", "scr_encountersetup_slash_scr_encountersetup_line_50_0"}},
    {51, {{{31, "obj_clikkit_enemy", 440, 50}, {31, "obj_clikkit_enemy", 490, 120}, {0, nullptr, 440, 190}}}, 0, {{-1, -1, -1}}, {{-1, -1, -1}}, {"* Clikkits popped up!", "scr_encountersetup_slash_scr_encountersetup_line_51_0"}},
    {52, {{{32, "obj_zinkat_enemy", 440, 50}, {32, "obj_zinkat_enemy", 480, 160}, {-1, nullptr, 0, 0}}}, 0, {{-1, -1, -1}}, {{-1, -1, -1}}, {"* Zinkats crossed your path!", "scr_encountersetup_slash_scr_encountersetup_line_52_0"}},
    {53, {{{33, "obj_zipcoil_enemy", 490, 60}, {33, "obj_zipcoil_enemy", 520, 190}, {-1, nullptr, 0, 0}}}, 0, {{-1, -1, -1}}, {{-1, -1, -1}}, {"* Zipcoils swung in!", "scr_encountersetup_slash_scr_encountersetup_line_53_0"}},
    {54, {{{34, "obj_nibbet_enemy", 478, 98}, {34, "obj_nibbet_enemy", 500, 202}, {-1, nullptr, 0, 0}}}, 0, {{-1, -1, -1}}, {{-1, -1, -1}}, {"* Nibbets blocked the way! ", "scr_encountersetup_slash_scr_encountersetup_line_54_0"}},
    {55, {{{35, "obj_pobapobaden_enemy", 480, 40}, {35, "obj_pobapobaden_enemy", 510, 154}, {-1, nullptr, 0, 0}}}, 0, {{-1, -1, -1}}, {{-1, -1, -1}}, {"* Pobapobaden floated in!", "scr_encountersetup_slash_scr_encountersetup_line_55_0"}},
    {56, {{{36, "obj_tuxlet_enemy", 394, 7}, {36, "obj_tuxlet_enemy", 490, 74}, {36, "obj_tuxlet_enemy", 394, 180}}}, 0, {{-1, -1, -1}}, {{-1, -1, -1}}, {"* Tuxlets bowed in!", "scr_encountersetup_slash_scr_encountersetup_line_56_0"}},
    {57, {{{32, "obj_zinkat_enemy", 450, 35}, {42, "obj_zinkat_manager_enemy", 486, 95}, {32, "obj_zinkat_enemy", 450, 220}}}, 0, {{-1, -1, -1}}, {{-1, -1, -1}}, {"* Zinkat Manager blocks the way!", "scr_encountersetup_slash_scr_encountersetup_line_57_0"}},
    {58, {{{43, "obj_ulwickb_enemy", 480, 100}, {-1, nullptr, 0, 0}, {-1, nullptr, 0, 0}}}, 0, {{-1, -1, -1}}, {{-1, -1, -1}}, {"* Ulwick rides in!", "scr_encountersetup_slash_scr_encountersetup_line_58_0"}},
    {59, {{{48, "obj_queen_enemy", 470, 120}, {-1, nullptr, 0, 0}, {-1, nullptr, 0, 0}}}, 0, {{-1, -1, -1}}, {{-1, -1, -1}}, {"* Queen blocks the way!", "scr_encountersetup_slash_scr_encountersetup_line_59_0"}},
    {60, {{{49, "obj_jubbert_enemy", 490, 180}, {-1, nullptr, 0, 0}, {-1, nullptr, 0, 0}}}, 0, {{90, -1, -1}}, {{170, -1, -1}}, {"* DON'T YOU WANNA BE A BIG SHOT?", "scr_encountersetup_slash_scr_encountersetup_line_60_0"}},
    {61, {{{50, "obj_jubbert_neo_enemy", 460, 80}, {-1, nullptr, 0, 0}, {-1, nullptr, 0, 0}}}, 0, {{80, -1, -1}}, {{60, -1, -1}}, {"* It's time to be a BIG SHOT!", "scr_encountersetup_slash_scr_encountersetup_line_61_0"}},
    {62, {{{39, "obj_ruzer_enemy", 460, 40}, {38, "obj_qq_enemy", 500, 90}, {37, "obj_hatguy_enemy", 480, 200}}}, 0, {{-1, -1, -1}}, {{-1, -1, -1}}, {"* Ruzer Vod'a Cakes block your way!", "scr_encountersetup_slash_scr_encountersetup_line_62_0"}},
    {63, {{{45, "obj_fyxel_enemy", 500, 60}, {-1, nullptr, 0, 0}, {-1, nullptr, 0, 0}}}, 0, {{-1, -1, -1}}, {{-1, -1, -1}}, {"* Riroru Vadavoz reluctantly fights you!", "scr_encountersetup_slash_scr_encountersetup_line_63_0"}},
    {64, {{{36, "obj_tuxlet_enemy", 432, 24}, {36, "obj_tuxlet_enemy", 488, 142}, {-1, nullptr, 0, 0}}}, 0, {{-1, -1, -1}}, {{-1, -1, -1}}, {"* Tuxlets bowed in!", "scr_encountersetup_slash_scr_encountersetup_line_64_0"}},
    {65, {{{40, "obj_zipzipcoil_enemy", 502, 70}, {40, "obj_zipzipcoil_enemy", 456, 190}, {-1, nullptr, 0, 0}}}, 0, {{-1, -1, -1}}, {{-1, -1, -1}}, {"* Zipzipcoil strongly blocks the way!", "scr_encountersetup_slash_scr_encountersetup_line_65_0"}},
    {66, {{{34, "obj_nibbet_enemy", 500, 172}, {-1, nullptr, 0, 0}, {-1, nullptr, 0, 0}}}, 0, {{-1, -1, -1}}, {{-1, -1, -1}}, {"* Nibbet blocked the way! ", "scr_encountersetup_slash_scr_encountersetup_line_66_0"}},
    {67, {{{35, "obj_pobapobaden_enemy", 494, 110}, {-1, nullptr, 0, 0}, {-1, nullptr, 0, 0}}}, 0, {{-1, -1, -1}}, {{-1, -1, -1}}, {"* H-huh!? What's going on!?", "scr_encountersetup_slash_scr_encountersetup_line_67_0"}},
    {68, {{{35, "obj_pobapobaden_enemy", 480, 40}, {30, "obj_ufozzle_enemy", 500, 160}, {-1, nullptr, 0, 0}}}, 0, {{-1, -1, -1}}, {{-1, -1, -1}}, {"* Pobapobaden and Wezzo-lance are fighting each other!", "scr_encountersetup_slash_scr_encountersetup_line_68_0"}},
    {69, {{{30, "obj_ufozzle_enemy", 500, 40}, {35, "obj_pobapobaden_enemy", 480, 160}, {-1, nullptr, 0, 0}}}, 0, {{-1, -1, -1}}, {{-1, -1, -1}}, {"* Pobapobaden and Wezzo-lance are fighting each other!", "scr_encountersetup_slash_scr_encountersetup_line_69_0"}},
    {70, {{{31, "obj_clikkit_enemy", 480, 150}, {32, "obj_zinkat_enemy", 480, 170}, {-1, nullptr, 0, 0}}}, 0, {{-1, -1, -1}}, {{-1, -1, -1}}, {"* Animal house.", "scr_encountersetup_slash_scr_encountersetup_line_70_0"}},
    {71, {{{47, "obj_clubsenemy", 400, 80}, {-1, nullptr, 0, 0}, {-1, nullptr, 0, 0}}}, 1, {{-1, -1, -1}}, {{-1, -1, -1}}, {"* Duvudu joins the stage!", "scr_encountersetup_slash_scr_encountersetup_line_71_0"}},
    {72, {{{42, "obj_dojograzeenemy", 440, 100}, {-1, nullptr, 0, 0}, {-1, nullptr, 0, 0}}}, 1, {{-1, -1, -1}}, {{-1, -1, -1}}, {"* It's a grazing adventure.", "scr_encountersetup_slash_scr_encountersetup_line_72_0"}},
    {73, {{{35, "obj_pobapobaden_enemy", 494, 110}, {-1, nullptr, 0, 0}, {-1, nullptr, 0, 0}}}, 0, {{-1, -1, -1}}, {{-1, -1, -1}}, {"\\EE* H-huh!? What's going on!?&* What are we doing!?", "scr_encountersetup_slash_scr_encountersetup_line_73_0"}},
    {74, {{{33, "obj_zipcoil_enemy", 494, 64}, {32, "obj_zinkat_enemy", 430, 130}, {35, "obj_pobapobaden_enemy", 495, 204}}}, 0, {{-1, -1, -1}}, {{-1, -1, -1}}, {"* Smorgasbord 2.", "scr_encountersetup_slash_scr_encountersetup_line_74_0"}},
    {75, {{{33, "obj_zipcoil_enemy", 540, 85}, {33, "obj_zipcoil_enemy", 435, 144}, {33, "obj_zipcoil_enemy", 522, 214}}}, 0, {{-1, -1, -1}}, {{-1, -1, -1}}, {"* Zipcoils swung in!", "scr_encountersetup_slash_scr_encountersetup_line_75_0"}},
    {76, {{{33, "obj_zipcoil_enemy", 500, 62}, {33, "obj_zipcoil_enemy", 434, 126}, {34, "obj_nibbet_enemy", 530, 236}}}, 0, {{-1, -1, -1}}, {{-1, -1, -1}}, {"* Zipcoil and Nibbet swung down like stringed superheroes!", "scr_encountersetup_slash_scr_encountersetup_line_76_0"}},
    {77, {{{31, "obj_clikkit_enemy", 480, 150}, {30, "obj_ufozzle_enemy", 480, 170}, {-1, nullptr, 0, 0}}}, 0, {{-1, -1, -1}}, {{-1, -1, -1}}, {"* Wezzo-Lance and its pet appeared!", "scr_encountersetup_slash_scr_encountersetup_line_77_0"}},
    {78, {{{36, "obj_tuxlet_enemy", 390, 18}, {36, "obj_tuxlet_enemy", 394, 180}, {31, "obj_clikkit_enemy", 460, 240}}}, 0, {{-1, -1, -1}}, {{-1, -1, -1}}, {"* Clikkit and caretakers appeared!", "scr_encountersetup_slash_scr_encountersetup_line_78_0"}},
    {79, {{{34, "obj_nibbet_enemy", 480, 70}, {34, "obj_nibbet_enemy", 530, 142}, {34, "obj_nibbet_enemy", 468, 214}}}, 0, {{-1, -1, -1}}, {{-1, -1, -1}}, {"* Nibbets blocked the way!", "scr_encountersetup_slash_scr_encountersetup_line_79_0"}},
    {80, {{{36, "obj_tuxlet_enemy", 410, 18}, {36, "obj_tuxlet_enemy", 482, 100}, {34, "obj_nibbet_enemy", 466, 240}}}, 0, {{-1, -1, -1}}, {{-1, -1, -1}}, {"* Tuxlet and vermin appeared!", "scr_encountersetup_slash_scr_encountersetup_line_80_0"}},
    {81, {{{40, "obj_zipzipcoil_enemy", 482, 164}, {-1, nullptr, 0, 0}, {-1, nullptr, 0, 0}}}, 0, {{-1, -1, -1}}, {{-1, -1, -1}}, {"* Zipzipcoil strongly blocks the way!", "scr_encountersetup_slash_scr_encountersetup_line_81_0"}},
    {82, {{{46, "obj_ulwickb2_enemy", 470, 144}, {0, nullptr, 540, 84}, {0, nullptr, 522, 214}}}, 0, {{-1, -1, -1}}, {{-1, -1, -1}}, {"* Ulwick blocks the way!", "scr_encountersetup_slash_scr_encountersetup_line_82_0"}},
    {83, {{{44, "obj_nibbetwheel_enemy", 450, 100}, {-1, nullptr, 0, 0}, {-1, nullptr, 0, 0}}}, 0, {{-1, -1, -1}}, {{-1, -1, -1}}, {"* Nibbetwheel spins into you!", "scr_encountersetup_slash_scr_encountersetup_line_83_0"}},
    {84, {{{51, "obj_ridodazuz_enemy", 150, 0}, {-1, nullptr, 0, 0}, {-1, nullptr, 0, 0}}}, 0, {{-1, -1, -1}}, {{-1, -1, -1}}, {"* RARI Zaver blocks the way!", "scr_encountersetup_slash_scr_encountersetup_line_84_0"}},
    {85, {{{30, "obj_ufozzle_enemy", 500, 42}, {30, "obj_ufozzle_enemy", 422, 134}, {30, "obj_ufozzle_enemy", 500, 200}}}, 0, {{-1, -1, -1}}, {{-1, -1, -1}}, {"* Wezzo-Lances beeped towards you!", "scr_encountersetup_slash_scr_encountersetup_line_85_0"}},
    {86, {{{35, "obj_pobapobaden_enemy", 412, 24}, {32, "obj_zinkat_enemy", 482, 126}, {35, "obj_pobapobaden_enemy", 412, 184}}}, 0, {{-1, -1, -1}}, {{-1, -1, -1}}, {"* Zinkat and Co. drew near!", "scr_encountersetup_slash_scr_encountersetup_line_86_0"}},
    {87, {{{32, "obj_zinkat_enemy", 412, 24}, {32, "obj_zinkat_enemy", 474, 114}, {32, "obj_zinkat_enemy", 412, 184}}}, 0, {{-1, -1, -1}}, {{-1, -1, -1}}, {"* Zinkats zoomed towards you!", "scr_encountersetup_slash_scr_encountersetup_line_87_0"}},
    {88, {{{31, "obj_clikkit_enemy", 434, 36}, {35, "obj_pobapobaden_enemy", 500, 100}, {0, nullptr, 440, 190}}}, 0, {{-1, -1, -1}}, {{-1, -1, -1}}, {"* Clikkit and Pobapobaden Appeared!", "scr_encountersetup_slash_scr_encountersetup_line_88_0"}},
    {89, {{{42, "obj_zinkat_manager_enemy", 487, 94}, {-1, nullptr, 0, 0}, {-1, nullptr, 0, 0}}}, 1, {{-1, -1, -1}}, {{-1, -1, -1}}, {"* Graze!", "scr_encountersetup_slash_scr_encountersetup_line_89_0"}},
    {90, {{{33, "obj_zipcoil_enemy", 476, 70}, {33, "obj_zipcoil_enemy", 454, 168}, {-1, nullptr, 0, 0}}}, 1, {{-1, -1, -1}}, {{-1, -1, -1}}, {"* Round One!", "scr_encountersetup_slash_scr_encountersetup_line_90_0"}},
    {91, {{{31, "obj_clikkit_enemy", 412, 40}, {30, "obj_ufozzle_enemy", 466, 106}, {35, "obj_pobapobaden_enemy", 412, 184}}}, 1, {{-1, -1, -1}}, {{-1, -1, -1}}, {"* Round Two!", "scr_encountersetup_slash_scr_encountersetup_line_91_0"}},
    {92, {{{32, "obj_zinkat_enemy", 432, 52}, {32, "obj_zinkat_enemy", 476, 140}, {34, "obj_nibbet_enemy", 512, 236}}}, 1, {{-1, -1, -1}}, {{-1, -1, -1}}, {"* Round Three!", "scr_encountersetup_slash_scr_encountersetup_line_92_0"}},
    {93, {{{36, "obj_tuxlet_enemy", 394, 8}, {36, "obj_tuxlet_enemy", 490, 74}, {36, "obj_tuxlet_enemy", 394, 160}}}, 1, {{-1, -1, -1}}, {{-1, -1, -1}}, {"* Round Four!", "scr_encountersetup_slash_scr_encountersetup_line_93_0"}},
    {94, {{{40, "obj_zipzipcoil_enemy", 464, 68}, {40, "obj_zipzipcoil_enemy", 494, 184}, {-1, nullptr, 0, 0}}}, 1, {{-1, -1, -1}}, {{-1, -1, -1}}, {"* Final Round!", "scr_encountersetup_slash_scr_encountersetup_line_94_0"}},
    {95, {{{33, "obj_zipcoil_enemy", 502, 144}, {-1, nullptr, 0, 0}, {-1, nullptr, 0, 0}}}, 0, {{-1, -1, -1}}, {{-1, -1, -1}}, {"* Zipcoil appeared.", "scr_encountersetup_slash_scr_encountersetup_line_95_0"}},
    {96, {{{35, "obj_pobapobaden_enemy", 480, 120}, {-1, nullptr, 0, 0}, {-1, nullptr, 0, 0}}}, 0, {{-1, -1, -1}}, {{-1, -1, -1}}, {"* Pobapobaden floated in!", "scr_encountersetup_slash_scr_encountersetup_line_96_0"}},
    {97, {{{30, "obj_ufozzle_enemy", 480, 114}, {-1, nullptr, 0, 0}, {-1, nullptr, 0, 0}}}, 0, {{-1, -1, -1}}, {{-1, -1, -1}}, {"* Wezzo-Lance beeps towards you!", "scr_encountersetup_slash_scr_encountersetup_line_97_0"}},
    {98, {{{32, "obj_zinkat_enemy", 494, 144}, {-1, nullptr, 0, 0}, {-1, nullptr, 0, 0}}}, 0, {{-1, -1, -1}}, {{-1, -1, -1}}, {"* Zinkat crossed your path!", "scr_encountersetup_slash_scr_encountersetup_line_98_0"}},
    {99, {{{1, "obj_baseenemy", 480, 80}, {1, "obj_baseenemy", 500, 160}, {0, nullptr, 520, 240}}}, 0, {{-1, -1, -1}}, {{-1, -1, -1}}, {"* Test enemies showed up.", "scr_encountersetup_slash_scr_encountersetup_line_99_0"}},
    {100, {{{52, "obj_dojo_spareenemy", 440, 100}, {-1, nullptr, 0, 0}, {-1, nullptr, 0, 0}}}, 1, {{-1, -1, -1}}, {{-1, -1, -1}}, {"* Snaplet Ned jigs in!", "scr_encountersetup_slash_scr_encountersetup_line_100_0"}},
    {101, {{{31, "obj_clikkit_enemy", 440, 50}, {34, "obj_nibbet_enemy", 490, 166}, {0, nullptr, 440, 206}}}, 0, {{-1, -1, -1}}, {{-1, -1, -1}}, {"* Clikkit and Nibbet appeared.", "scr_encountersetup_slash_scr_encountersetup_line_101_0"}},
    {102, {{{53, "obj_eggbo_enemy", 530, 100}, {53, "obj_eggbo_enemy", 448, 168}, {53, "obj_eggbo_enemy", 510, 250}}}, 0, {{-1, -1, -1}}, {{-1, -1, -1}}, {"* Eggbo.", "scr_encountersetup_slash_scr_encountersetup_line_102_0"}},
    {777, {{{1, "obj_bullettester_enemy", 500, 40}, {1, "obj_bullettester_enemy", 520, 130}, {1, "obj_bullettester_enemy", 540, 220}}}, 0, {{-1, -1, -1}}, {{-1, -1, -1}}, {" ", "scr_encountersetup_slash_scr_encountersetup_line_777_0"}},
};

// Walks the table in order. The result points into static data, so it stays valid for the whole
// run and must not be freed.
const EncRow* find_row(int id) {
    for (const EncRow& r : kRows)
        if (r.id == id) return &r;
    // An unknown id yields null, on which scr_encountersetup keeps its default battle.
    return nullptr;
}

// Names behind the three ids in global.monsterinstancetype; they still tell which object was asked
// for when the id is -1. They are empty until the first setup or slot change.
std::array<std::string, 3> g_object_names;

// Does not check s, so callers must pass 0 to 2: the loops in scr_encountersetup stay within that
// range, and scr_encounter_set_slot tests its slot first.
void set_object(size_t s, std::string_view name) {
    // Copies the text, so the caller's string may go away afterwards. A view must not be built
    // from a null pointer, which is why setup tests a row's object before calling.
    g_object_names[s].assign(name);
    eng::TypeInfo* t = eng::type_find(name);
    // A name without a registered type is stored as -1 instead of leaving the id of the slot's
    // previous enemy in place, so the id and the name cannot drift apart.
    global.monsterinstancetype[s] = t ? t->id : -1;
}

}  // namespace

// Returns a new vector in table order, ending with 777. It is built from the rows, so a case added
// to the switch in scr_encountersetup does not add an id here.
std::vector<int> encounter_ids() {
    std::vector<int> ids;
    for (const EncRow& r : kRows) ids.push_back(r.id);
    return ids;
}

// Hands out a reference to the stored name, not a copy, so its content changes when the slot is
// next set. Copy the string if the old name is needed after that.
const std::string& encounter_object_name(int slot) {
    // Static, so the reference returned for a slot outside 0 to 2 outlives the call.
    static const std::string none;
    return slot >= 0 && slot < 3 ? g_object_names[size_t(slot)] : none;
}

// Changes one slot and leaves the other slots, the heroes and the message as they are. Call it
// after scr_encountersetup, which rewrites all three slots. x and y are stored as given, without
// the camera offset, so they are room coordinates, unlike those in the table.
void scr_encounter_set_slot(int slot, double type, const std::string& object, double x, double y) {
    // A slot out of range is ignored without a sign to the caller. A negative one would otherwise
    // become a huge index in the cast below.
    if (slot < 0 || slot > 2) return;
    const size_t s = size_t(slot);
    global.monstertype[s] = type;
    set_object(s, object);
    global.monstermakex[s] = x;
    global.monstermakey[s] = y;
}

// Traced for id 20 with the camera at 0, 0 and three heroes: the defaults put the heroes at x 80
// and y 50, 130 and 210. The row then places obj_hoxbyboss2 at 480, 160, moves the first hero to x
// 120 and sets the text. The switch has no case for 20, so that is the result.
void scr_encountersetup(double id_in) {
    // Read once, so heroes and enemies share the same origin. The sums are stored as plain numbers
    // and do not follow the camera if it moves afterwards.
    const double cx = camerax(), cy = cameray();
    // Fills each slot completely, so nothing of an earlier battle survives where the row skips a
    // slot. Relative to the camera, enemies default to 500, 40, then 520, 130, then 540, 220.
    for (size_t i = 0; i < 3; ++i) {
        global.heromakex[i] = cx + 80;
        global.heromakey[i] = cy + 50 + 80 * double(i);
        set_object(i, "obj_baseenemy");
        global.monstertype[i] = 1;
        global.monstermakex[i] = cx + 500 + 20 * double(i);
        global.monstermakey[i] = cy + 40 + 90 * double(i);
    }
    // The loop gave each slot type 1. Emptying these two leaves a single obj_baseenemy in the
    // first slot, while their names and places stay filled in.
    global.monstertype[1] = 0;
    global.monstertype[2] = 0;
    // A 0 in char_ means nobody is in that party slot. A lone hero stands at y 140 and a pair at
    // 100 and 180; other combinations, including a third member without a second, keep the spacing
    // of 80 from the loop.
    const bool h1 = global.char_[1] != 0, h2 = global.char_[2] != 0;
    if (!h1 && !h2) {
        global.heromakey[0] = cy + 140;
    } else if (h1 && !h2) {
        global.heromakey[0] = cy + 100;
        global.heromakey[1] = cy + 180;
    }
    // Written before the lookup, so a battle without a row still has an opening line instead of
    // the one left from the last battle.
    stringsetloc_into(global.battlemsg[0], "* It is known.", "scr_encountersetup_slash_scr_encountersetup_line_0_0");

    const int id = eng::to_int(id_in);
    // A fractional id such as 4.5 gets no row, where converting it to an integer alone would have
    // selected a neighbouring encounter.
    const EncRow* r = id_in == std::floor(id_in) ? find_row(id) : nullptr;
    // The defaults already form a complete battle, so leaving here is enough. The switch below is
    // skipped too, which means a case there has no effect until its id also has a row in the
    // table.
    if (!r) return;
    for (size_t i = 0; i < 3; ++i) {
        const EncSlot& s = r->slot[i];
        // Keeps the default for this slot. For the second and third that is an empty slot; a -1 in
        // the first would leave the default obj_baseenemy fighting, so a row needs a real enemy
        // there.
        if (s.type < 0) continue;
        global.monstertype[i] = s.type;
        // Rows with an empty slot carry a null name. The slot then keeps obj_baseenemy as its name
        // and id, and type 0 is what marks it as empty.
        if (s.object) set_object(i, s.object);
        global.monstermakex[i] = cx + s.x;
        global.monstermakey[i] = cy + s.y;
    }
    // The stage layout replaces x and y for all three heroes, so the spacing for smaller parties
    // worked out above no longer applies: a lone hero stands at 94, 50 and not at 80, 140.
    if (r->heroes == 1) {
        static constexpr double sx[] = {94, 80, 72}, sy[] = {50, 122, 200};
        for (size_t i = 0; i < 3; ++i) {
            global.heromakex[i] = cx + sx[i];
            global.heromakey[i] = cy + sy[i];
        }
    }
    // Runs after the layouts so that a row can move one hero out of either of them. Row 25 sets
    // both axes for all three, at 80, 100, then 90, 150, then 100, 210. The sign is tested before
    // the camera is added, so a camera at a negative position does not affect the choice.
    for (size_t i = 0; i < 3; ++i) {
        if (r->hx[i] >= 0) global.heromakex[i] = cx + r->hx[i];
        if (r->hy[i] >= 0) global.heromakey[i] = cy + r->hy[i];
    }
    // Has to come before the switch, where several cases put a different line in its place.
    stringsetloc_into(global.battlemsg[0], r->msg.text, r->msg.key);

    // Adjustments that depend on the state of the game and so cannot sit in the constant table.
    // They come last and overwrite what the row has just written.
    switch (id) {
    case 3:
        // The enemy takes the starting place of obj_npc_room if there is one. xstart and ystart
        // are already room coordinates, so the camera is not added. Otherwise the row's 500, 160
        // stays.
        if (eng::Instance* npc = find_named("obj_npc_room")) {
            global.monstermakex[0] = npc->xstart;
            global.monstermakey[0] = npc->ystart;
        }
        break;
    case 4:
        // Two separate tests, not an else chain: at a count of 2 both run and the second text
        // wins, so their order matters. A count of 0 keeps the row's line, while 1 and anything
        // from 3 up show the first alternative.
        if (flag(velflags::gemlit_count) >= 1)
            stringsetloc_into(global.battlemsg[0], "* A different Gemlit from last time drew near!",
                                               "scr_encountersetup_slash_scr_encountersetup_line_4_1");
        if (flag(velflags::gemlit_count) == 2)
            stringsetloc_into(global.battlemsg[0], "* Assumedly another different Gemlit appeared!",
                                               "scr_encountersetup_slash_scr_encountersetup_line_4_2");
        break;
    case 21:
        // Same pattern as case 4, and it reads the same counter, so a change to that flag alters
        // the opening line of both encounters.
        if (flag(velflags::gemlit_count) >= 1)
            stringsetloc_into(global.battlemsg[0], "* A different Snaplet from last time drew near!",
                                               "scr_encountersetup_slash_scr_encountersetup_line_21_1");
        if (flag(velflags::gemlit_count) == 2)
            stringsetloc_into(global.battlemsg[0], "* Assumedly another different Snaplet appeared!",
                                               "scr_encountersetup_slash_scr_encountersetup_line_21_2");
        break;
    case 50:
        // Applies in this one room; elsewhere encounter 50 keeps the line from its row.
        if (current_room_name() == "room_dw_city_postbaseball_1")
            stringsetloc_into(global.battlemsg[0], "* Hey Vrell^1, lemme show you my ultimate healing!",
                                               "scr_encountersetup_slash_scr_encountersetup_line_50_1");
        break;
    case 55:
        // Exactly 2 selects this line; other values of ambush leave the row's text.
        if (global.ambush == 2)
            stringsetloc_into(global.battlemsg[0], "* First strike!", "scr_encountersetup_slash_scr_encountersetup_line_55_1");
        break;
    case 56:
        // The five rows that contain obj_tuxlet_enemy are 56, 64, 78, 80 and 93, and each has a
        // case that sets this flag. A new row with that enemy needs one as well, or it starts with
        // whatever value the last such battle left behind. Here -1 is stored while enc_potbalance
        // is 0, and a random draw otherwise.
        global.flag[velflags::vevuzuvariant] = flag(velflags::enc_potbalance) == 0 ? -1 : eng::irandom(3);
        break;
    case 64:
    case 78:
    case 80:
        // The added 4 shifts the draw, so a draw of 0 is stored as 4 and a draw of 1 as 5. Cases
        // 56 and 93 store their draws unshifted.
        global.flag[velflags::vevuzuvariant] = 4 + eng::irandom(4);
        break;
    case 93:
        global.flag[velflags::vevuzuvariant] = eng::irandom(3);
        break;
    case 59:
        // From phase 2 on, the enemy starts at 450, 98 instead of the row's 470, 120.
        if (scr_sideb_get_phase() >= 2) {
            global.monstermakex[0] = cx + 450;
            global.monstermakey[0] = cy + 98;
        }
        break;
    case 61:
        // Here the change begins after phase 2, not at it as in case 59. The first hero's y goes
        // from the row's 60 to 173, and x keeps the row's 80.
        if (scr_sideb_get_phase() > 2) global.heromakey[0] = cy + 173;
        break;
    case 63:
        // While this scene object exists, the first two heroes start where the scene's actors
        // stand, so they do not jump when the battle begins. Without it, the places from the
        // standard layout remain.
        if (eng::Instance* scene = find_named("obj_ch2_scene21_loop")) {
            eng::Value vr = scene->field("vr_actor"), ak = scene->field("ak_actor");
            // The field is used as an instance id when it holds a number. Any other value, or an
            // id whose instance is not found, leaves the hero's place unchanged. The actor's x and
            // y are room coordinates, so no camera offset is added.
            if (eng::Instance* a =
                    vr.is_number() ? eng::world().find_id(eng::to_int(vr.num())) : nullptr) {
                global.heromakex[0] = a->x;
                global.heromakey[0] = a->y;
            }
            // Handled apart from the first actor, so one of them missing does not stop the other
            // hero from being placed. The third hero is not touched here.
            if (eng::Instance* a =
                    ak.is_number() ? eng::world().find_id(eng::to_int(ak.num())) : nullptr) {
                global.heromakex[1] = a->x;
                global.heromakey[1] = a->y;
            }
        }
        break;
    default:
        break;
    }
}
