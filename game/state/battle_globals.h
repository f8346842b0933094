// The state of a battle: no battle object owns it, the controller resets it at creation and
// every battle object reads and writes it. The phases, the party's arrays the field also
// uses and the enemy stats the tables fill live in the core part; this is the rest.
#pragma once
#include <array>
#include <string>

#include "engine/base/reflect.h"

// Heroes and enemies stand at 0 to 2, so a loop over them ends there and not at size(), which is
// 4. The spare index does not carry over to the tables below or to the three-slot arrays of the
// core part: monstergold[3] exists, monsterhp[3] is past the end.
template <class T>
using BattleSlots = std::array<T, 4>;  // index 3: a total, or written once and never read
// Arrays of this shape are parallel: canact, actname, actdesc, actcost and actsimul at the same
// [enemy][row] describe one ACT. Rows run 0 to 5, so actname[2][5] is the last of 18 entries, and
// operator[] checks neither index.
template <class T>
using BattleActs = std::array<std::array<T, 6>, 3>;  // [enemy slot][ACT row]
// Entry i of a hero is spread over battlespell, battlespellname, battlespelldesc, battlespellcost,
// battlespelltarget and battlespellspecial, so moving an entry means moving it in all six. A hero
// has 18 entries here but a character has 12 in the core part's spell table, so entries 12 to 17
// have no place there.
template <class T>
using BattleSpells = std::array<std::array<T, 18>, 3>;  // [hero slot][MAGIC entry]

// Each X takes a type, a name and a default. One-argument aliases such as BattleActs<double> hold
// no comma and pass as they are, while std::array<double, 3> needs its parentheses or the
// preprocessor would split it. Notes in the list must be block comments, since a line comment
// would swallow the joined lines after it. A {} default gives 0 or "", so an unfilled ACT row has
// canact 0 and no name; monsterinstance starts at -4 and mercymax at 100 in all four slots, which
// {} could not give. The zun, akw and ivr tables repeat five of the ACT columns and have no
// actactor of their own.
#define BATTLEGLOBALS_FIELDS(X)                                                         \
    /* phase and menus */                                                               \
    X(double, charturn, 0)                                                              \
    X(double, currentactingchar, 0)                                                     \
    X(double, tensionselect, 0)                                                         \
    X(BattleSlots<double>, temptension, {})                                             \
    X(double, spelldelay, 10)                                                           \
    X(double, sp, 4) /* the heart's base speed */                                       \
    X(double, boxingphase, 0) /* the robot duel's turn: 0 menu, 1 walk in, 2 box, 3 end */  \
    X((std::array<std::string, 4>), battlemsg, {"* It is known.", " ", " ", " "})      \
    /* per hero slot */                                                                 \
    X(BattleSlots<double>, charspecial, {})                                             \
    X(BattleSlots<double>, chartarget, {})                                              \
    X(BattleSlots<double>, acting, {})                                                  \
    X(BattleSlots<double>, actingsingle, {})                                            \
    X(BattleSlots<double>, actingsimul, {})                                             \
    X(BattleSlots<double>, actingtarget, {})                                            \
    X(BattleSlots<double>, actingchoice, {})                                            \
    X(BattleSlots<double>, targeted, {})                                                \
    X(BattleSlots<double>, battleat, {})                                                \
    X(BattleSlots<double>, battlemag, {})                                               \
    X(BattleSpells<double>, battlespell, {})                                            \
    X(BattleSpells<std::string>, battlespellname, {})                                   \
    X(BattleSpells<std::string>, battlespelldesc, {})                                   \
    X(BattleSpells<double>, battlespellcost, {})                                        \
    X(BattleSpells<double>, battlespelltarget, {})                                      \
    X(BattleSpells<double>, battlespellspecial, {})                                     \
    X(BattleSlots<double>, battleactcount, {})                                          \
    /* per enemy slot */                                                                \
    X(BattleSlots<double>, monsterinstance, {-4, -4, -4, -4})                           \
    X(BattleSlots<double>, monsterx, {})                                                \
    X(BattleSlots<double>, monstery, {})                                                \
    X(BattleSlots<double>, monstergold, {})                                             \
    X(BattleSlots<double>, monsterexp, {})                                              \
    X(BattleSlots<double>, mercymod, {})                                                \
    X(BattleSlots<double>, mercymax, {100, 100, 100, 100})                              \
    X((std::array<std::string, 4>), monstercomment, {" ", " ", " ", " "})              \
    X(BattleSlots<double>, monsterstatus, {})                                           \
    X(BattleSlots<double>, hittarget, {})                                               \
    X(BattleSlots<double>, automiss, {})                                                \
    /* ACT tables, one set per actor */                                                 \
    X(BattleActs<double>, canact, {})                                                   \
    X(BattleActs<std::string>, actname, {})                                             \
    X(BattleActs<std::string>, actdesc, {})                                             \
    X(BattleActs<double>, actcost, {})                                                  \
    X(BattleActs<double>, actsimul, {})                                                 \
    X(BattleActs<double>, actactor, {})                                                 \
    X(BattleActs<double>, canactzun, {})                                                \
    X(BattleActs<std::string>, actnamezun, {})                                          \
    X(BattleActs<std::string>, actdesczun, {})                                          \
    X(BattleActs<double>, actcostzun, {})                                               \
    X(BattleActs<double>, actsimulzun, {})                                              \
    X(BattleActs<double>, canactakw, {})                                                \
    X(BattleActs<std::string>, actnameakw, {})                                          \
    X(BattleActs<std::string>, actdescakw, {})                                          \
    X(BattleActs<double>, actcostakw, {})                                               \
    X(BattleActs<double>, actsimulakw, {})                                              \
    X(BattleActs<double>, canactivr, {})                                                \
    X(BattleActs<std::string>, actnameivr, {})                                          \
    X(BattleActs<std::string>, actdescivr, {})                                          \
    X(BattleActs<double>, actcostivr, {})                                               \
    X(BattleActs<double>, actsimulivr, {})                                              \
    /* HP of party slots 0-2 just before a hit (took-damage check) */                   \
    X((std::array<double, 3>), damage_cache, {})                                        \
    X(double, damage_cache_made, 0)                                                     \
    /* the screen at game over, shown by the game-over room; -1 none */                 \
    X(double, screenshot, -1)

// A base of Globals, so its members are reached as global.monsterx. Their names must differ from
// those in the other five bases, or that access becomes ambiguous and does not compile. The
// defaults are applied once, when global is constructed; a later battle starts from them only
// where something writes them again.
struct BattleGlobals {
    // Declares the members and supplies the vel_add_fields_ that Globals::fields() calls. A member
    // written beside this line instead of in the list would work in code but be missing from the
    // table of names.
    VEL_FIELDS(BattleGlobals, BATTLEGLOBALS_FIELDS)
};
