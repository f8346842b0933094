// The encounter and monster tables, entry by entry: every row's enemies, places, heroes and
// opening line, every monster's stats, and the conditions that change them.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <set>
#include <string>

#include "engine/core/world.h"
#include "game/battle/enemy/enemy.h"
#include "game/battle/enemy/tables.h"
#include "game/core/flags.h"
#include "game/state/globals.h"
#include "tests/game/battle/enemy/enemy_fixture.h"

namespace {

using be_test::BattleRoom;

// Pins the encounter and monster tables to expected values written out here by hand. An encounter
// id goes through scr_encountersetup, which fills the global enemy slots, hero places and opening
// line; a monster type goes through scr_monster_statreset and scr_monstersetup, which fill one
// slot's stats and ACT rows. Both work through shared globals, so party, flags, plot and language
// have to be set before the setup call that reads them. Large data tables cover the plain rows,
// and separate tests cover unknown keys, conditions and slots filled after the table has run.
struct SlotWant {
    int type;  // -1: the default slot
    // Compared with encounter_object_name only when type is above 0; rows with type -1 or 0 leave
    // it empty.
    const char* object;
    // Relative to the room origin: the test adds cx and cy before comparing.
    double x, y;
};
struct EncWant {
    int id;
    std::array<SlotWant, 3> slot;
    // Chooses which hero layout is expected: the staggered stage places when true, the straight
    // column at x 80 when false.
    bool stage;
    // An entry counts as an override when it is 0 or more, so a negative hero offset cannot be
    // expressed here. Each coordinate is decided on its own: encounter 27 overrides only the first
    // hero's y and leaves its x to the layout.
    std::array<double, 3> hx, hy;  // -1: the layout's
    const char* msg;
};

// One row per encounter id, and the ids have gaps, for example between 9 and 12 or 33 and 40. In
// the slot list the outer two braces belong to std::array and its inner array, and the third opens
// the first SlotWant. A slot of type -1 expects the table's default place, while type 0 expects an
// empty slot that still has a place of its own, as the third slot of encounter 51 does at 440,
// 190. A new encounter needs its row added here by hand, because nothing compares this list with
// encounter_ids().
const EncWant kEncounters[] = {
    {0, {{{1, "obj_baseenemy", 500, 40}, {-1, "", 0, 0}, {-1, "", 0, 0}}}, false, {{-1, -1, -1}}, {{-1, -1, -1}}, "* It is known."},
    {1, {{{1, "obj_baseenemy", 480, 110}, {1, "obj_baseenemy", 500, 200}, {-1, "", 0, 0}}}, false, {{-1, -1, -1}}, {{-1, -1, -1}}, "* Test enemies showed up."},
    {2, {{{2, "obj_hoxbyboss", 540, 200}, {-1, "", 0, 0}, {-1, "", 0, 0}}}, false, {{-1, -1, -1}}, {{-1, -1, -1}}, "* It is known."},
    {3, {{{3, "obj_dummyenemy", 500, 160}, {-1, "", 0, 0}, {-1, "", 0, 0}}}, false, {{-1, -1, -1}}, {{-1, -1, -1}}, "* It is known."},
    {4, {{{5, "obj_diamondenemy", 480, 140}, {-1, "", 0, 0}, {-1, "", 0, 0}}}, false, {{-1, -1, -1}}, {{-1, -1, -1}}, "* Gemlit drew near!"},
    {5, {{{5, "obj_diamondenemy", 480, 110}, {5, "obj_diamondenemy", 500, 200}, {-1, "", 0, 0}}}, false, {{-1, -1, -1}}, {{-1, -1, -1}}, "* A necklace of Gemlits blocks your path."},
    {6, {{{5, "obj_diamondenemy", 480, 110}, {6, "obj_heartenemy", 500, 200}, {-1, "", 0, 0}}}, false, {{-1, -1, -1}}, {{-1, -1, -1}}, "* Gemlit and Thumpa blocked the way!"},
    {7, {{{9, "obj_smallcheckers_enemy", 440, 150}, {-1, "", 0, 0}, {-1, "", 0, 0}}}, false, {{-1, -1, -1}}, {{-1, -1, -1}}, "* Tokket attacked violently!&* (You recall Akwen's advice to include Zunka in an ACT.)"},
    {8, {{{16, "obj_clubsenemy", 400, 120}, {-1, "", 0, 0}, {-1, "", 0, 0}}}, false, {{-1, -1, -1}}, {{-1, -1, -1}}, "* Tripsy grew close!"},
    {9, {{{6, "obj_heartenemy", 480, 20}, {6, "obj_heartenemy", 500, 120}, {6, "obj_heartenemy", 460, 220}}}, false, {{-1, -1, -1}}, {{-1, -1, -1}}, "* Three Thumpas blocked the way!"},
    {12, {{{10, "obj_checkers_enemy", 480, 120}, {-1, "", 0, 0}, {-1, "", 0, 0}}}, false, {{-1, -1, -1}}, {{-1, -1, -1}}, "* Here it comes!"},
    {13, {{{11, "obj_stubbet_enemy", 480, 110}, {11, "obj_stubbet_enemy", 500, 200}, {-1, "", 0, 0}}}, false, {{-1, -1, -1}}, {{-1, -1, -1}}, "* Stubbet drew near!"},
    {14, {{{11, "obj_stubbet_enemy", 480, 20}, {11, "obj_stubbet_enemy", 500, 120}, {11, "obj_stubbet_enemy", 460, 220}}}, false, {{-1, -1, -1}}, {{-1, -1, -1}}, "* Stubbet drew near!"},
    {15, {{{7, "obj_clubsenemy", 400, 30}, {6, "obj_heartenemy", 420, 200}, {-1, "", 0, 0}}}, false, {{-1, -1, -1}}, {{-1, -1, -1}}, "* Tripsy and Thumpa grew close!"},
    {16, {{{13, "obj_dustle_enemy", 480, 140}, {-1, "", 0, 0}, {-1, "", 0, 0}}}, false, {{-1, -1, -1}}, {{-1, -1, -1}}, "* Dustle slithered in the way!"},
    {17, {{{13, "obj_dustle_enemy", 480, 60}, {13, "obj_dustle_enemy", 460, 180}, {-1, "", 0, 0}}}, false, {{-1, -1, -1}}, {{-1, -1, -1}}, "* Dustles slithered in the way!"},
    {18, {{{14, "obj_cubbin_enemy", 480, 140}, {-1, "", 0, 0}, {-1, "", 0, 0}}}, false, {{-1, -1, -1}}, {{-1, -1, -1}}, "* Cubbin assembled!"},
    {19, {{{14, "obj_cubbin_enemy", 480, 60}, {14, "obj_cubbin_enemy", 460, 180}, {-1, "", 0, 0}}}, false, {{-1, -1, -1}}, {{-1, -1, -1}}, "* Cubbins assembled!"},
    {20, {{{12, "obj_hoxbyboss2", 480, 160}, {-1, "", 0, 0}, {-1, "", 0, 0}}}, false, {{120, -1, -1}}, {{-1, -1, -1}}, "* Hoxby blocked the way!"},
    {21, {{{15, "obj_snapletenemy", 480, 140}, {-1, "", 0, 0}, {-1, "", 0, 0}}}, false, {{-1, -1, -1}}, {{-1, -1, -1}}, "* Snaplet drew near!"},
    {22, {{{15, "obj_snapletenemy", 480, 20}, {15, "obj_snapletenemy", 500, 120}, {15, "obj_snapletenemy", 460, 220}}}, false, {{-1, -1, -1}}, {{-1, -1, -1}}, "* A board of Snaplets blocked the way!"},
    {23, {{{15, "obj_snapletenemy", 480, 20}, {5, "obj_diamondenemy", 500, 120}, {6, "obj_heartenemy", 460, 220}}}, false, {{-1, -1, -1}}, {{-1, -1, -1}}, "* Smorgasboard."},
    {24, {{{13, "obj_dustle_enemy", 480, 60}, {5, "obj_diamondenemy", 460, 180}, {-1, "", 0, 0}}}, false, {{-1, -1, -1}}, {{-1, -1, -1}}, "* Dustle slithered in the way!"},
    {25, {{{20, "obj_joker", 500, 160}, {-1, "", 0, 0}, {-1, "", 0, 0}}}, false, {{80, 90, 100}}, {{100, 150, 210}}, "* LET THE GAMES BEGIN!"},
    {27, {{{21, "obj_checkers_enemy", 480, 120}, {-1, "", 0, 0}, {-1, "", 0, 0}}}, false, {{-1, -1, -1}}, {{65, -1, -1}}, "* Here it comes^1. Again."},
    {28, {{{22, "obj_gemlitranger", 480, 110}, {22, "obj_gemlitranger", 500, 200}, {-1, "", 0, 0}}}, false, {{-1, -1, -1}}, {{-1, -1, -1}}, "* Gemlit Rangers came sparkling into view!"},
    {29, {{{23, "obj_headthumpa", 480, 110}, {23, "obj_headthumpa", 500, 200}, {-1, "", 0, 0}}}, false, {{-1, -1, -1}}, {{-1, -1, -1}}, "* Head Thumpa blocked the way quietly!"},
    {30, {{{23, "obj_headthumpa", 480, 20}, {23, "obj_headthumpa", 500, 120}, {23, "obj_headthumpa", 460, 220}}}, false, {{-1, -1, -1}}, {{-1, -1, -1}}, "* Head Thumpa blocked the way quietly! (x3)"},
    {31, {{{19, "obj_zunkaenemy", 520, 80}, {18, "obj_hoxbyboss3", 540, 240}, {-1, "", 0, 0}}}, false, {{-1, -1, -1}}, {{-1, -1, -1}}, "* Two bad guys blocked the way!"},
    {32, {{{13, "obj_dustle_enemy", 480, 20}, {13, "obj_dustle_enemy", 500, 120}, {13, "obj_dustle_enemy", 460, 220}}}, false, {{-1, -1, -1}}, {{-1, -1, -1}}, "* Dustles slithered in the way!"},
    {33, {{{5, "obj_diamondenemy", 480, 20}, {6, "obj_heartenemy", 500, 120}, {5, "obj_diamondenemy", 460, 220}}}, false, {{-1, -1, -1}}, {{-1, -1, -1}}, "* Various guys appeared!"},
    {40, {{{25, "obj_king_boss", 460, 70}, {-1, "", 0, 0}, {-1, "", 0, 0}}}, false, {{-1, -1, -1}}, {{-1, -1, -1}}, "* King blocked the way!"},
    {50, {{{30, "obj_ufozzle_enemy", 480, 110}, {30, "obj_ufozzle_enemy", 500, 200}, {-1, "", 0, 0}}}, false, {{-1, -1, -1}}, {{-1, -1, -1}}, "* Wezzo-Lances beeped towards you!"},
    {51, {{{31, "obj_clikkit_enemy", 440, 50}, {31, "obj_clikkit_enemy", 490, 120}, {0, "", 440, 190}}}, false, {{-1, -1, -1}}, {{-1, -1, -1}}, "* Clikkits popped up!"},
    {52, {{{32, "obj_zinkat_enemy", 440, 50}, {32, "obj_zinkat_enemy", 480, 160}, {-1, "", 0, 0}}}, false, {{-1, -1, -1}}, {{-1, -1, -1}}, "* Zinkats crossed your path!"},
    {53, {{{33, "obj_zipcoil_enemy", 490, 60}, {33, "obj_zipcoil_enemy", 520, 190}, {-1, "", 0, 0}}}, false, {{-1, -1, -1}}, {{-1, -1, -1}}, "* Zipcoils swung in!"},
    {54, {{{34, "obj_nibbet_enemy", 478, 98}, {34, "obj_nibbet_enemy", 500, 202}, {-1, "", 0, 0}}}, false, {{-1, -1, -1}}, {{-1, -1, -1}}, "* Nibbets blocked the way! "},
    {55, {{{35, "obj_pobapobaden_enemy", 480, 40}, {35, "obj_pobapobaden_enemy", 510, 154}, {-1, "", 0, 0}}}, false, {{-1, -1, -1}}, {{-1, -1, -1}}, "* Pobapobaden floated in!"},
    {56, {{{36, "obj_tuxlet_enemy", 394, 7}, {36, "obj_tuxlet_enemy", 490, 74}, {36, "obj_tuxlet_enemy", 394, 180}}}, false, {{-1, -1, -1}}, {{-1, -1, -1}}, "* Tuxlets bowed in!"},
    {57, {{{32, "obj_zinkat_enemy", 450, 35}, {42, "obj_zinkat_manager_enemy", 486, 95}, {32, "obj_zinkat_enemy", 450, 220}}}, false, {{-1, -1, -1}}, {{-1, -1, -1}}, "* Zinkat Manager blocks the way!"},
    {58, {{{43, "obj_ulwickb_enemy", 480, 100}, {-1, "", 0, 0}, {-1, "", 0, 0}}}, false, {{-1, -1, -1}}, {{-1, -1, -1}}, "* Ulwick rides in!"},
    {59, {{{48, "obj_queen_enemy", 470, 120}, {-1, "", 0, 0}, {-1, "", 0, 0}}}, false, {{-1, -1, -1}}, {{-1, -1, -1}}, "* Queen blocks the way!"},
    {60, {{{49, "obj_jubbert_enemy", 490, 180}, {-1, "", 0, 0}, {-1, "", 0, 0}}}, false, {{90, -1, -1}}, {{170, -1, -1}}, "* DON'T YOU WANNA BE A BIG SHOT?"},
    {61, {{{50, "obj_jubbert_neo_enemy", 460, 80}, {-1, "", 0, 0}, {-1, "", 0, 0}}}, false, {{80, -1, -1}}, {{60, -1, -1}}, "* It's time to be a BIG SHOT!"},
    {62, {{{39, "obj_ruzer_enemy", 460, 40}, {38, "obj_qq_enemy", 500, 90}, {37, "obj_hatguy_enemy", 480, 200}}}, false, {{-1, -1, -1}}, {{-1, -1, -1}}, "* Ruzer Vod'a Cakes block your way!"},
    {63, {{{45, "obj_fyxel_enemy", 500, 60}, {-1, "", 0, 0}, {-1, "", 0, 0}}}, false, {{-1, -1, -1}}, {{-1, -1, -1}}, "* Riroru Vadavoz reluctantly fights you!"},
    {64, {{{36, "obj_tuxlet_enemy", 432, 24}, {36, "obj_tuxlet_enemy", 488, 142}, {-1, "", 0, 0}}}, false, {{-1, -1, -1}}, {{-1, -1, -1}}, "* Tuxlets bowed in!"},
    {65, {{{40, "obj_zipzipcoil_enemy", 502, 70}, {40, "obj_zipzipcoil_enemy", 456, 190}, {-1, "", 0, 0}}}, false, {{-1, -1, -1}}, {{-1, -1, -1}}, "* Zipzipcoil strongly blocks the way!"},
    {66, {{{34, "obj_nibbet_enemy", 500, 172}, {-1, "", 0, 0}, {-1, "", 0, 0}}}, false, {{-1, -1, -1}}, {{-1, -1, -1}}, "* Nibbet blocked the way! "},
    {67, {{{35, "obj_pobapobaden_enemy", 494, 110}, {-1, "", 0, 0}, {-1, "", 0, 0}}}, false, {{-1, -1, -1}}, {{-1, -1, -1}}, "* H-huh!? What's going on!?"},
    {68, {{{35, "obj_pobapobaden_enemy", 480, 40}, {30, "obj_ufozzle_enemy", 500, 160}, {-1, "", 0, 0}}}, false, {{-1, -1, -1}}, {{-1, -1, -1}}, "* Pobapobaden and Wezzo-lance are fighting each other!"},
    {69, {{{30, "obj_ufozzle_enemy", 500, 40}, {35, "obj_pobapobaden_enemy", 480, 160}, {-1, "", 0, 0}}}, false, {{-1, -1, -1}}, {{-1, -1, -1}}, "* Pobapobaden and Wezzo-lance are fighting each other!"},
    {70, {{{31, "obj_clikkit_enemy", 480, 150}, {32, "obj_zinkat_enemy", 480, 170}, {-1, "", 0, 0}}}, false, {{-1, -1, -1}}, {{-1, -1, -1}}, "* Animal house."},
    {71, {{{47, "obj_clubsenemy", 400, 80}, {-1, "", 0, 0}, {-1, "", 0, 0}}}, true, {{-1, -1, -1}}, {{-1, -1, -1}}, "* Duvudu joins the stage!"},
    {72, {{{42, "obj_dojograzeenemy", 440, 100}, {-1, "", 0, 0}, {-1, "", 0, 0}}}, true, {{-1, -1, -1}}, {{-1, -1, -1}}, "* It's a grazing adventure."},
    {73, {{{35, "obj_pobapobaden_enemy", 494, 110}, {-1, "", 0, 0}, {-1, "", 0, 0}}}, false, {{-1, -1, -1}}, {{-1, -1, -1}}, "\\EE* H-huh!? What's going on!?&* What are we doing!?"},
    {74, {{{33, "obj_zipcoil_enemy", 494, 64}, {32, "obj_zinkat_enemy", 430, 130}, {35, "obj_pobapobaden_enemy", 495, 204}}}, false, {{-1, -1, -1}}, {{-1, -1, -1}}, "* Smorgasbord 2."},
    {75, {{{33, "obj_zipcoil_enemy", 540, 85}, {33, "obj_zipcoil_enemy", 435, 144}, {33, "obj_zipcoil_enemy", 522, 214}}}, false, {{-1, -1, -1}}, {{-1, -1, -1}}, "* Zipcoils swung in!"},
    {76, {{{33, "obj_zipcoil_enemy", 500, 62}, {33, "obj_zipcoil_enemy", 434, 126}, {34, "obj_nibbet_enemy", 530, 236}}}, false, {{-1, -1, -1}}, {{-1, -1, -1}}, "* Zipcoil and Nibbet swung down like stringed superheroes!"},
    {77, {{{31, "obj_clikkit_enemy", 480, 150}, {30, "obj_ufozzle_enemy", 480, 170}, {-1, "", 0, 0}}}, false, {{-1, -1, -1}}, {{-1, -1, -1}}, "* Wezzo-Lance and its pet appeared!"},
    {78, {{{36, "obj_tuxlet_enemy", 390, 18}, {36, "obj_tuxlet_enemy", 394, 180}, {31, "obj_clikkit_enemy", 460, 240}}}, false, {{-1, -1, -1}}, {{-1, -1, -1}}, "* Clikkit and caretakers appeared!"},
    {79, {{{34, "obj_nibbet_enemy", 480, 70}, {34, "obj_nibbet_enemy", 530, 142}, {34, "obj_nibbet_enemy", 468, 214}}}, false, {{-1, -1, -1}}, {{-1, -1, -1}}, "* Nibbets blocked the way!"},
    {80, {{{36, "obj_tuxlet_enemy", 410, 18}, {36, "obj_tuxlet_enemy", 482, 100}, {34, "obj_nibbet_enemy", 466, 240}}}, false, {{-1, -1, -1}}, {{-1, -1, -1}}, "* Tuxlet and vermin appeared!"},
    {81, {{{40, "obj_zipzipcoil_enemy", 482, 164}, {-1, "", 0, 0}, {-1, "", 0, 0}}}, false, {{-1, -1, -1}}, {{-1, -1, -1}}, "* Zipzipcoil strongly blocks the way!"},
    {82, {{{46, "obj_ulwickb2_enemy", 470, 144}, {0, "", 540, 84}, {0, "", 522, 214}}}, false, {{-1, -1, -1}}, {{-1, -1, -1}}, "* Ulwick blocks the way!"},
    {83, {{{44, "obj_nibbetwheel_enemy", 450, 100}, {-1, "", 0, 0}, {-1, "", 0, 0}}}, false, {{-1, -1, -1}}, {{-1, -1, -1}}, "* Nibbetwheel spins into you!"},
    {84, {{{51, "obj_ridodazuz_enemy", 150, 0}, {-1, "", 0, 0}, {-1, "", 0, 0}}}, false, {{-1, -1, -1}}, {{-1, -1, -1}}, "* RARI Zaver blocks the way!"},
    {85, {{{30, "obj_ufozzle_enemy", 500, 42}, {30, "obj_ufozzle_enemy", 422, 134}, {30, "obj_ufozzle_enemy", 500, 200}}}, false, {{-1, -1, -1}}, {{-1, -1, -1}}, "* Wezzo-Lances beeped towards you!"},
    {86, {{{35, "obj_pobapobaden_enemy", 412, 24}, {32, "obj_zinkat_enemy", 482, 126}, {35, "obj_pobapobaden_enemy", 412, 184}}}, false, {{-1, -1, -1}}, {{-1, -1, -1}}, "* Zinkat and Co. drew near!"},
    {87, {{{32, "obj_zinkat_enemy", 412, 24}, {32, "obj_zinkat_enemy", 474, 114}, {32, "obj_zinkat_enemy", 412, 184}}}, false, {{-1, -1, -1}}, {{-1, -1, -1}}, "* Zinkats zoomed towards you!"},
    {88, {{{31, "obj_clikkit_enemy", 434, 36}, {35, "obj_pobapobaden_enemy", 500, 100}, {0, "", 440, 190}}}, false, {{-1, -1, -1}}, {{-1, -1, -1}}, "* Clikkit and Pobapobaden Appeared!"},
    {89, {{{42, "obj_zinkat_manager_enemy", 487, 94}, {-1, "", 0, 0}, {-1, "", 0, 0}}}, true, {{-1, -1, -1}}, {{-1, -1, -1}}, "* Graze!"},
    {90, {{{33, "obj_zipcoil_enemy", 476, 70}, {33, "obj_zipcoil_enemy", 454, 168}, {-1, "", 0, 0}}}, true, {{-1, -1, -1}}, {{-1, -1, -1}}, "* Round One!"},
    {91, {{{31, "obj_clikkit_enemy", 412, 40}, {30, "obj_ufozzle_enemy", 466, 106}, {35, "obj_pobapobaden_enemy", 412, 184}}}, true, {{-1, -1, -1}}, {{-1, -1, -1}}, "* Round Two!"},
    {92, {{{32, "obj_zinkat_enemy", 432, 52}, {32, "obj_zinkat_enemy", 476, 140}, {34, "obj_nibbet_enemy", 512, 236}}}, true, {{-1, -1, -1}}, {{-1, -1, -1}}, "* Round Three!"},
    {93, {{{36, "obj_tuxlet_enemy", 394, 8}, {36, "obj_tuxlet_enemy", 490, 74}, {36, "obj_tuxlet_enemy", 394, 160}}}, true, {{-1, -1, -1}}, {{-1, -1, -1}}, "* Round Four!"},
    {94, {{{40, "obj_zipzipcoil_enemy", 464, 68}, {40, "obj_zipzipcoil_enemy", 494, 184}, {-1, "", 0, 0}}}, true, {{-1, -1, -1}}, {{-1, -1, -1}}, "* Final Round!"},
    {95, {{{33, "obj_zipcoil_enemy", 502, 144}, {-1, "", 0, 0}, {-1, "", 0, 0}}}, false, {{-1, -1, -1}}, {{-1, -1, -1}}, "* Zipcoil appeared."},
    {96, {{{35, "obj_pobapobaden_enemy", 480, 120}, {-1, "", 0, 0}, {-1, "", 0, 0}}}, false, {{-1, -1, -1}}, {{-1, -1, -1}}, "* Pobapobaden floated in!"},
    {97, {{{30, "obj_ufozzle_enemy", 480, 114}, {-1, "", 0, 0}, {-1, "", 0, 0}}}, false, {{-1, -1, -1}}, {{-1, -1, -1}}, "* Wezzo-Lance beeps towards you!"},
    {98, {{{32, "obj_zinkat_enemy", 494, 144}, {-1, "", 0, 0}, {-1, "", 0, 0}}}, false, {{-1, -1, -1}}, {{-1, -1, -1}}, "* Zinkat crossed your path!"},
    {99, {{{1, "obj_baseenemy", 480, 80}, {1, "obj_baseenemy", 500, 160}, {0, "", 520, 240}}}, false, {{-1, -1, -1}}, {{-1, -1, -1}}, "* Test enemies showed up."},
    {100, {{{52, "obj_dojo_spareenemy", 440, 100}, {-1, "", 0, 0}, {-1, "", 0, 0}}}, true, {{-1, -1, -1}}, {{-1, -1, -1}}, "* Snaplet Ned jigs in!"},
    {101, {{{31, "obj_clikkit_enemy", 440, 50}, {34, "obj_nibbet_enemy", 490, 166}, {0, "", 440, 206}}}, false, {{-1, -1, -1}}, {{-1, -1, -1}}, "* Clikkit and Nibbet appeared."},
    {102, {{{53, "obj_eggbo_enemy", 530, 100}, {53, "obj_eggbo_enemy", 448, 168}, {53, "obj_eggbo_enemy", 510, 250}}}, false, {{-1, -1, -1}}, {{-1, -1, -1}}, "* Eggbo."},
    {777, {{{1, "obj_bullettester_enemy", 500, 40}, {1, "obj_bullettester_enemy", 520, 130}, {1, "obj_bullettester_enemy", 540, 220}}}, false, {{-1, -1, -1}}, {{-1, -1, -1}}, " "},
};

// Fixes the room origin and a full party, the two inputs that every expected place in kEncounters
// depends on. Tests that need another party call party() again before the setup.
class EncounterTable : public BattleRoom {
protected:
    // Neither is zero and they differ, so a place that forgets the origin, or adds the wrong axis,
    // fails the comparison.
    static constexpr double cx = 100, cy = 50;
    void SetUp() override {
        make_room(cx, cy);
        // Three heroes give the plain column of 50, 130 and 210; a smaller party stands elsewhere,
        // so the full table has to be checked with all three present.
        party({1, 2, 3});
    }
};

// All rows run one after another on the same globals with no clearing between them. That also
// proves each setup overwrites what the last one left: encounter 9 fills three slots, and
// encounter 12 right after it must bring slots 1 and 2 back to their defaults.
TEST_F(EncounterTable, EveryRowFillsItsEnemiesPlacesHeroesAndLine) {
    // Places of the stage layout, one entry per hero. They replace both the x of 80 and the
    // 80-pixel spacing of the usual column.
    static constexpr double stage_x[] = {94, 80, 72}, stage_y[] = {50, 122, 200};
    for (const EncWant& w : kEncounters) {
        SCOPED_TRACE("encounter " + std::to_string(w.id));
        scr_encountersetup(w.id);
        for (size_t s = 0; s < 3; ++s) {
            const SlotWant& sw = w.slot[s];
            const bool dflt = sw.type < 0;
            // An unused slot is not the same everywhere: slot 0 falls back to type 1, so a battle
            // has an enemy, while slots 1 and 2 fall back to type 0.
            EXPECT_EQ(global.monstertype[s], dflt ? (s == 0 ? 1 : 0) : sw.type) << "slot " << s;
            // Default places step by 20 across and 90 down for each slot. For slot 2 that is 100 +
            // 500 + 40 = 640 across and 50 + 40 + 180 = 270 down.
            EXPECT_EQ(global.monstermakex[s], cx + (dflt ? 500 + 20 * double(s) : sw.x)) << "slot " << s;
            EXPECT_EQ(global.monstermakey[s], cy + (dflt ? 40 + 90 * double(s) : sw.y)) << "slot " << s;
            const std::string obj = dflt || sw.type == 0 ? std::string(sw.type == 0 ? "obj_baseenemy" : "obj_baseenemy") : sw.object;
            // A slot with type 0 is checked for its type and place only; its object name is left
            // out of the comparison.
            if (!dflt && sw.type != 0) { EXPECT_EQ(encounter_object_name(int(s)), obj) << "slot " << s; }
            if (dflt) { EXPECT_EQ(encounter_object_name(int(s)), "obj_baseenemy") << "slot " << s; }
        }
        for (size_t p = 0; p < 3; ++p) {
            // The layout gives a base place, and the row's own hero values win over it in the next
            // two checks. For encounter 27 the first hero is expected at 100 + 80 = 180 across and
            // 50 + 65 = 115 down.
            const double lx = w.stage ? stage_x[p] : 80, ly = w.stage ? stage_y[p] : 50 + 80 * double(p);
            EXPECT_EQ(global.heromakex[p], cx + (w.hx[p] >= 0 ? w.hx[p] : lx)) << "hero " << p;
            EXPECT_EQ(global.heromakey[p], cy + (w.hy[p] >= 0 ? w.hy[p] : ly)) << "hero " << p;
        }
        EXPECT_EQ(global.battlemsg[0], w.msg);
    }
}

// The lookup must match the id as a double, exactly. 40.5 must not be cut down to row 40, and
// 4294967299 is 2^32 + 3, which would turn into row 3 if only its low 32 bits were kept.
// Converting NaN, an infinity or 1e300 to an integer type is undefined in C++, so a range check
// has to come before any such conversion.
TEST_F(EncounterTable, AnIdWithoutARowIsOneGenericEnemy) {
    const double nan = std::nan(""), inf = std::numeric_limits<double>::infinity();
    for (double id :
         {26.0, 40.5, 103.0, 776.0, -3.0, 1e300, -1e300, 4294967299.0, nan, inf, -inf}) {
        SCOPED_TRACE(id);
        scr_encountersetup(id);
        // The type is what tells this case from a wrong hit on row 3, because that row has the
        // same opening line.
        EXPECT_EQ(global.monstertype[0], 1);
        EXPECT_EQ(global.monstertype[1], 0);
        EXPECT_EQ(global.monstermakex[0], cx + 500);
        EXPECT_EQ(global.battlemsg[0], "* It is known.");
        EXPECT_EQ(encounter_object_name(0), "obj_baseenemy");
        // The fallback must still resolve to a real object type index, so that the battle has
        // something to create.
        EXPECT_GE(global.monsterinstancetype[0], 0);
    }
}

// The hero column moves with the size of the party. A lone hero drops from 50 to 140 while the
// second place stays at 130, and a pair moves down by 50 to 100 and 180.
TEST_F(EncounterTable, SmallPartiesStandNearerTheMiddle) {
    struct P {
        std::array<double, 3> chars;
        // y0 and y1 are the expected heights of the first two hero places, before cy is added.
        double id, y0, y1;
    };
    // The last two cases show what beats the party size. Encounter 27 names 65 for the first hero,
    // which wins over the lone hero's 140, and encounter 90 uses the stage layout, which keeps 50
    // and 122 even for one hero.
    const P cases[] = {{{1, 0, 0}, 1, 140, 130}, {{1, 2, 0}, 1, 100, 180}, {{1, 0, 0}, 27, 65, 130},
                       {{1, 0, 0}, 90, 50, 122}};
    for (const P& c : cases) {
        party(c.chars);
        scr_encountersetup(c.id);
        EXPECT_EQ(global.heromakey[0], cy + c.y0) << c.id;
        EXPECT_EQ(global.heromakey[1], cy + c.y1) << c.id;
    }
}

// Each condition is tried by changing a global and running the same table again. The text and the
// variant are settled during the setup call, so a change made afterwards has no effect until the
// next one.
TEST_F(EncounterTable, RowConditionsAreReadWhenTheTableRuns) {
    // An ambush value of 2 swaps the row's line for the first strike text; running again with 0
    // must bring the ordinary line back.
    global.ambush = 2;
    scr_encountersetup(55);
    EXPECT_EQ(global.battlemsg[0], "* First strike!");
    global.ambush = 0;
    scr_encountersetup(55);
    EXPECT_EQ(global.battlemsg[0], "* Pobapobaden floated in!");

    // With this flag at 0 the variant is set to -1, which stands outside both ranges checked
    // below.
    global.flag[velflags::enc_potbalance] = 0;
    scr_encountersetup(56);
    EXPECT_EQ(global.flag[velflags::vevuzuvariant], -1);
    global.flag[velflags::enc_potbalance] = 1;
    // Only the range is checked, over repeated runs. Encounter 56 must stay within 0 to 3 and
    // encounter 64 within 4 to 8; as the ranges do not overlap, alternating the two also shows
    // that each setup writes the variant anew and does not keep the earlier one.
    for (int i = 0; i < 20; ++i) {
        scr_encountersetup(56);
        EXPECT_GE(global.flag[velflags::vevuzuvariant], 0);
        EXPECT_LE(global.flag[velflags::vevuzuvariant], 3);
        scr_encountersetup(64);
        EXPECT_GE(global.flag[velflags::vevuzuvariant], 4);
        EXPECT_LE(global.flag[velflags::vevuzuvariant], 8);
    }

    // The count selects the line: 1 gives encounter 4 its second-meeting text, and 2 gives
    // encounter 21 its third-meeting text. Both encounters read the same flag although they hold
    // different enemies.
    global.flag[velflags::gemlit_count] = 1;
    scr_encountersetup(4);
    EXPECT_EQ(global.battlemsg[0], "* A different Gemlit from last time drew near!");
    global.flag[velflags::gemlit_count] = 2;
    scr_encountersetup(21);
    EXPECT_EQ(global.battlemsg[0], "* Assumedly another different Snaplet appeared!");
}

// Every encounter can now be fought: each enemy the table names is an object type.
TEST_F(EncounterTable, EveryEnemyItNamesIsBuilt) {
    // Walks the ids reported by the table itself, so an encounter added there is covered here
    // without touching this test.
    for (int id : encounter_ids()) {
        scr_encountersetup(id);
        for (int s = 0; s < 3; ++s) {
            const std::string& name = encounter_object_name(s);
            // A slot without an object name has nothing to look up.
            if (name.empty()) continue;
            EXPECT_NE(eng::type_find(name), nullptr) << "encounter " << id << ": " << name;
            // The name can exist while the index stored for the slot is still wrong, so both are
            // checked; -1 means that no type was stored.
            EXPECT_NE(global.monsterinstancetype[size_t(s)], -1) << "encounter " << id << ": " << name;
        }
    }
}

// ---- the monster table --------------------------------------------------------------------

struct MonWant {
    // The key into the table. Names cannot serve as one, because several types share a name: Hoxby
    // is 2, 12 and 18.
    int type;
    const char* name;
    // hp is expected both as the current and as the maximum value. at can be fractional, as the
    // 7.5 of type 10 is, and df and gold can be negative: type 12 has a df of -40 and type 49 a
    // gold of -50.
    double hp, at, df, gold, spare;
};

// These are the values for a party of characters 1 and 2 with no equipment counted. Types 19, 31
// and 33 change with the party or its gear, so their rows hold only under that setup; the other
// outcomes are checked in PartyAndStoryChangeStatsAsTheEnemyIsMade.
const MonWant kMonsters[] = {
    {1, "Enemy", 130, 7, 0, 20, 10},
    {2, "Hoxby", 540, 5, 1, 20, 10},
    {3, "Dummy", 450, 0, 0, 0, 0},
    {4, "Akwen", 90, 8, 6, 0, 0},
    {5, "Gemlit", 120, 5, 0, 30, 10},
    {6, "Thumpa", 150, 6, 0, 28, 10},
    {7, "Tripsy", 270, 8, 1, 43, 10},
    {8, "Tumblo", 170, 8, 0, 50, 10},
    {9, "Tokket", 10, 5, 0, 10, 0},
    {10, "Grand Tokket", 1300, 7.5, 3, 100, 0},
    {11, "Stubbet", 140, 7, 1, 23, 10},
    {12, "Hoxby", 2400, 4, -40, 0, 0},
    {13, "Dustle", 120, 8, 1, 38, 10},
    {14, "Cubbin", 130, 9, 2, 38, 10},
    {15, "Snaplet", 90, 5, 0, 20, 10},
    {16, "Tripsy", 270, 6, 1, 80, 10},
    {17, "DoomTank", 700, 6, 0, 0, 0},
    {18, "Hoxby", 800, 6, 1, 0, 0},
    {19, "Zunka", 120, 7, -5, 0, 0},
    {20, "HEXRIN", 3500, 10, 5, 0, 0},
    {21, "Grand Tokket", 1300, 8, 3, 100, 0},
    {22, "Gemlit Ranger", 170, 8, 0, 45, 25},
    {23, "Head Thumpa", 190, 8, 0, 40, 10},
    {25, "King", 2800, 8, 0, 0, 0},
    {30, "Wezzo-Lance", 300, 8, 0, 84, 20},
    {31, "Clikkit", 120, 9, 0, 77, 25},
    {32, "Zinkat", 240, 8, 0, 75, 20},
    {33, "Zipcoil", 240, 5, 0, 79, 20},
    {34, "Nibbet", 120, 8, 0, 70, 25},
    {35, "Pobapobaden", 240, 8, 0, 84, 20},
    {36, "Tuxlet", 300, 9, 0, 100, 0},
    {37, "Vod'a", 120, 8, 0, 1, 0},
    {38, "Q_Q", 120, 8, 0, 100, 0},
    {39, "Ruzer", 120, 8, 0, 50, 0},
    {40, "Zipzipcoil", 1753, 11, 0, 300, 5},
    {41, "GrazeTest", 100, 8, 0, 0, 100},
    {42, "Zinkat Manager", 1367, 10, 0, 200, 5},
    {43, "Ulwick", 1985, 10, 0, 100, 0},
    {44, "Nibbetwheel", 1753, 10, 0, 200, 0},
    {45, "Fyxel", 600, 9, 0, 200, 0},
    {46, "Ulwick", 900, 9, 0, 100, 0},
    {47, "Duvudu", 1500, 11, 0, 0, 5},
    {48, "Queen", 1510, 10, 0, 0, 0},
    {49, "Jubbert", 600, 8, 0, -50, 0},
    {50, "Jubbert NEO", 4809, 13, 0, 0, 0},
    {51, "RARI Zaver", 4500, 7.5, 0, 0, 0},
    {52, "Snaplet Ned", 1, 8, 0, 0, 0},
    {53, "Eggbo", 200, 8, 0, 0, 0},
};

class MonsterTable : public BattleRoom {
protected:
    // Makes an enemy that belongs to slot s. scr_monstersetup receives only the instance, so the
    // slot has to be given through myself and the type through monstertype before it is called.
    eng::Instance* at_slot(int s, double type) {
        global.monstertype[size_t(s)] = type;
        auto* e = eng::world().create<obj_monsterparent>(0, 0);
        e->myself = s;
        return e;
    }
    // Clears the slot, then lets the type fill it. The order matters: a reset after the setup
    // would wipe the row just written, and without a reset the values of the previous type could
    // remain where the new one sets nothing. Each call creates another enemy and does not destroy
    // the earlier ones.
    void run(int s, double type) {
        scr_monster_statreset(s);
        scr_monstersetup(*at_slot(s, type));
    }
};

TEST_F(MonsterTable, EveryTypeHasItsStats) {
    party({1, 2, 0});  // Zunka only: no condition of types 31 and 33 applies
    for (const MonWant& w : kMonsters) {
        SCOPED_TRACE("type " + std::to_string(w.type));
        // These two leftovers are put in on purpose. The checks for 0 further down would pass
        // without any clearing if the slot had started out at 0.
        global.monsterexp[1] = 5;
        global.mercymod[1] = 40;
        // Slot 1 is used here, while most of the other monster tests use slot 0, so a setup that
        // always writes to the first slot would be noticed.
        run(1, w.type);
        EXPECT_EQ(global.monstername[1], w.name);
        EXPECT_EQ(global.monstermaxhp[1], w.hp);
        EXPECT_EQ(global.monsterhp[1], w.hp);
        EXPECT_EQ(global.monsterat[1], w.at);
        EXPECT_EQ(global.monsterdf[1], w.df);
        EXPECT_EQ(global.monstergold[1], w.gold);
        EXPECT_EQ(global.sparepoint[1], w.spare);
        EXPECT_EQ(global.monsterexp[1], 0);
        EXPECT_EQ(global.mercymod[1], 0);
        // Types 20 and 25 have a mercy limit of 999, out of reach of the usual 100.
        EXPECT_EQ(global.mercymax[1], (w.type == 20 || w.type == 25) ? 999 : 100);
    }
}

// A type that matches no row must leave the slot as the reset made it: a single space for the
// name, no hp and no ACT rows. 24, 26 and 54 lie just beside existing rows, and 30.5 must not be
// rounded to 30 or 31.
TEST_F(MonsterTable, ATypeWithoutARowLeavesTheClearedSlot) {
    for (double t : {0.0, 24.0, 26.0, 54.0, 30.5}) {
        run(0, t);
        EXPECT_EQ(global.monstername[0], " ") << t;
        EXPECT_EQ(global.monsterhp[0], 0) << t;
        EXPECT_EQ(global.canact[0][0], 0) << t;
    }
}

// These stats depend on the party, the equipment or the story, and are worked out once, during the
// setup call. Changing any of those inputs needs a new run before the slot shows it.
TEST_F(MonsterTable, PartyAndStoryChangeStatsAsTheEnemyIsMade) {
    // A lone hero meets a weaker type 31, with an attack of 8; having character 3 along raises it
    // to 9.
    party({1, 0, 0});
    run(0, 31);
    EXPECT_EQ(global.monsterat[0], 8);
    party({1, 3, 0});
    run(0, 31);
    EXPECT_EQ(global.monsterat[0], 9);
    // Type 33 goes the other way from its table value: 8 with character 3 in the party, and 5 once
    // character 2 is there instead.
    run(0, 33);
    EXPECT_EQ(global.monsterat[0], 8);
    party({1, 2, 0});
    run(0, 33);
    EXPECT_EQ(global.monsterat[0], 5);

    // The first index is the character number. Type 19 starts from a defence of -5 and adds both
    // pieces of that character's equipment: -5 + 1 + 2 = -2.
    global.itemdf[2][0] = 1;
    global.itemdf[2][1] = 2;
    run(0, 19);
    EXPECT_EQ(global.monsterdf[0], -2);
    // Were the defence worked out on reading, it would now be -5 + 1 + 7 = 3.
    global.itemdf[2][1] = 7;  // later equipment changes nothing
    EXPECT_EQ(global.monsterdf[0], -2);

    struct Plot {
        double encounter, before, after;
    };
    // Type 9 moves the plot to 40 only in encounter 7 and only forward: 35 becomes 40, 45 stays as
    // it is, and in encounter 8 the 35 is left alone.
    for (const Plot& p : {Plot{7, 35, 40}, Plot{7, 45, 45}, Plot{8, 35, 35}}) {
        // Set directly, because no encounter setup runs in this test and the row looks at the
        // current encounter number.
        global.encounterno = p.encounter;
        global.plot = p.before;
        run(0, 9);
        EXPECT_EQ(global.plot, p.after) << p.encounter << " " << p.before;
    }
}

// The monster setup may overwrite the line that the encounter setup wrote, so it has to run after
// it; in the opposite order the encounter's own text would win. The second run uses slot 1, which
// shows that the replacement does not depend on the enemy standing in the first slot.
TEST_F(MonsterTable, TheTutorialAndHoxbyRowsReplaceTheOpeningLine) {
    global.battlemsg[0] = "* Test enemies showed up.";
    run(0, 3);
    EXPECT_EQ(global.battlemsg[0], "* The tutorial begins.");
    run(1, 2);
    EXPECT_EQ(global.battlemsg[0], "* Hoxby busts in!");
}

// The language is set before the run, since the name is stored as text during setup and is not
// looked up again when it is read.
TEST_F(MonsterTable, TheQNameIsTheSameInJapanese) {
    global.lang = "ja";
    run(0, 38);
    EXPECT_EQ(global.monstername[0], "Q_Q");
}

// ---- ACT menus ----------------------------------------------------------------------------

struct ActWant {
    const char* what;
    // The monster type whose ACT rows are being checked.
    double type;
    // Character numbers by party place, with 0 for an empty place. Several rows are offered, or
    // take another name, depending on who is here.
    std::array<double, 3> party;
    double plot;
    // Index of the ACT row within the slot, counted from 0.
    int row;
    const char* name;  // nullptr: the row is not offered
    // Expected only for a row that is offered. simul is 1 for an act marked as simultaneous and 0
    // otherwise.
    double actor, cost, simul;
};

// Each case picks one row of one monster under a given party and plot. Cases that differ in a
// single condition stand together, so a failure points to the condition that broke.
TEST_F(MonsterTable, ACTRowsFollowTheirConditions) {
    // The three Thumpa cases mark the edges of one rule: with character 2 present row 3 is Warning
    // at plot 149 and Z-Flatter from 150 on, and without that character it is missing. The
    // Wezzo-Lance cases do the same for character 4, who turns row 1 from Avoid into Hospitality
    // and leaves row 2 unoffered.
    const ActWant cases[] = {
        {"generic Check", 1, {1, 0, 0}, 0, 0, "Check", 1, 0, 0},
        {"generic SimuDance", 1, {1, 0, 0}, 0, 3, "SimuDance", 1, 0, 1},
        {"generic Lecture", 1, {1, 0, 0}, 0, 5, "Lecture", 1, 0, 0},
        {"Hug Akwen", 3, {1, 0, 0}, 0, 2, "Hug Akwen", 3, 0, 0},
        {"Thumpa before 150", 6, {1, 2, 0}, 149, 3, "Warning", 3, 0, 0},
        {"Thumpa at 150", 6, {1, 2, 0}, 150, 3, "Z-Flatter", 2, 0, 0},
        {"Thumpa without Zunka", 6, {1, 3, 0}, 149, 3, nullptr, 0, 0, 0},
        {"Wezzo-Lance without Ivrana", 30, {1, 2, 3}, 0, 1, "Avoid", 2, 0, 0},
        {"Wezzo-Lance with Ivrana", 30, {1, 4, 0}, 0, 1, "Hospitality", 5, 0, 0},
        {"Wezzo-Lance with Ivrana has no row 2", 30, {1, 4, 0}, 0, 2, nullptr, 0, 0, 0},
        {"Clikkit Avoid needs Ivrana", 31, {1, 2, 3}, 0, 3, nullptr, 0, 0, 0},
        {"Zipcoil wire", 33, {1, 2, 0}, 0, 2, "ThrowWire", 2, 0, 0},
        {"HEXRIN hypnosis", 20, {1, 0, 0}, 0, 2, "Hypnosis", 4, 125, 0},
        {"Fyxel house 2", 45, {1, 0, 0}, 0, 2, "Take House 2", 1, 34, 0},
        {"Jubbert deal", 49, {1, 0, 0}, 0, 2, "HealDeal", 1, 125, 0},
    };
    for (const ActWant& c : cases) {
        SCOPED_TRACE(c.what);
        // Party and plot must be in place before run, because the setup reads them while it fills
        // the rows.
        party(c.party);
        global.plot = c.plot;
        run(0, c.type);
        const size_t k = size_t(c.row);
        // This flag alone decides whether a row is offered. The cases share slot 0, so a 0 here
        // also shows that the reset removed a row which an earlier monster had offered.
        EXPECT_EQ(global.canact[0][k], c.name ? 1 : 0);
        // The remaining columns carry no meaning for a row that is not offered.
        if (!c.name) continue;
        EXPECT_EQ(global.actname[0][k], c.name);
        EXPECT_EQ(global.actactor[0][k], c.actor);
        EXPECT_EQ(global.actcost[0][k], c.cost);
        EXPECT_EQ(global.actsimul[0][k], c.simul);
    }
}

// Companions have ACT columns of their own beside the shared ones, and each carries its own
// simultaneous mark. For type 31 one companion's row has 0 while another's has 1, so the marks
// cannot be copied from one column to the next.
TEST_F(MonsterTable, CompanionRowsAndTheirVariants) {
    run(0, 31);
    EXPECT_EQ(global.actnamezun[0][0], "Z-Action");
    EXPECT_EQ(global.actsimulzun[0][0], 0);
    EXPECT_EQ(global.actsimulivr[0][0], 1);

    run(0, 36);
    EXPECT_EQ(global.actnameakw[0][0], "Half-Cold");
    EXPECT_EQ(global.actdescakw[0][0], "Bluer#1 stage");

    // The language affects more than text here. In English row 1 of type 37 is simultaneous and
    // row 2 is not, while in Japanese row 1 of type 39 is not simultaneous.
    global.lang = "en";
    run(0, 37);
    EXPECT_EQ(global.actsimul[0][1], 1);
    EXPECT_EQ(global.actsimulzun[0][0], 1);
    EXPECT_EQ(global.actsimul[0][2], 0);
    global.lang = "ja";
    run(0, 39);
    EXPECT_EQ(global.actsimul[0][1], 0);
    // Put back so that the cases below do not run in Japanese.
    global.lang = "en";

    // The flag's value picks the first row of type 51; a value of 2 gives FireMode at a cost of
    // 125.
    global.flag[velflags::thrashpart_head] = 2;
    run(0, 51);
    EXPECT_EQ(global.actname[0][0], "FireMode");
    EXPECT_EQ(global.actcost[0][0], 125);

    global.flag[velflags::checkersact] = 1;
    run(0, 21);
    EXPECT_EQ(global.actname[0][0], "Checkers");

    // Character 4 is in the party for both runs, so the flag is the only difference between them:
    // row 2 of type 34 is Fear while it is 0 and Compliment once it is 1.
    party({1, 4, 0});
    global.flag[velflags::mice3solved] = 0;
    run(0, 34);
    EXPECT_EQ(global.actname[0][2], "Fear");
    global.flag[velflags::mice3solved] = 1;
    run(0, 34);
    EXPECT_EQ(global.actname[0][2], "Compliment");
}

// Row 1 of type 7 takes its topic anew on each setup. The collected names must equal the full set,
// so a fourth topic fails the test just as a missing one does. If the three were equally likely,
// 30 runs would miss one of them about once in 64,000 tries.
TEST_F(MonsterTable, TwoTripsysDrawTheirTopicsApart) {
    std::set<std::string> first;
    for (int i = 0; i < 30; ++i) {
        run(0, 7);
        first.insert(global.actname[0][1]);
    }
    EXPECT_EQ(first, (std::set<std::string>{"Politics", "Kindness", "Trees"}));
}

}  // namespace

namespace {

// Leaves the party to each test and adds no room offset to the places it compares.
class SparringStart : public BattleRoom {};

// A second hero must not bring in a second enemy: slots 1 and 2 stay at type 0 whether the second
// place in the party is empty or holds character 3.
TEST_F(SparringStart, EncounterThreeHoldsTheDummyAloneWhateverTheParty) {
    for (double second : {0.0, 3.0}) {
        party({1, second, 0});
        scr_encountersetup(3);
        EXPECT_EQ(global.monstertype[0], 3);
        EXPECT_EQ(encounter_object_name(0), "obj_dummyenemy");
        EXPECT_EQ(global.monstertype[1], 0);
        EXPECT_EQ(global.monstertype[2], 0);
    }
}

// Shows how a battle adds an enemy that the encounter row does not have. The table has to run
// first, because it writes all three slots and would put slot 1 back to its default.
TEST_F(SparringStart, ABattleCanFillASlotAfterTheTable) {
    scr_encountersetup(3);
    // Type, object name and place are handed over together, and the place is stored exactly as
    // given. Valid slots are 0 to 2; the later call with 3 must be ignored and must not spill into
    // slot 2, which still holds the table's 0.
    scr_encounter_set_slot(1, 4, "obj_akwenenemy", 480, 40);
    EXPECT_EQ(global.monstertype[1], 4);
    EXPECT_EQ(encounter_object_name(1), "obj_akwenenemy");
    EXPECT_EQ(global.monstermakex[1], 480);
    EXPECT_EQ(global.monstermakey[1], 40);
    scr_encounter_set_slot(3, 4, "obj_akwenenemy", 480, 40);  // no such slot: nothing changes
    EXPECT_EQ(global.monstertype[2], 0);
}

}  // namespace
