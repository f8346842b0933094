// Every global with a default at a new game, and the start-up's run-wide globals.
// Member initialisers hold the static defaults; scr_gamestart sets them again at every
// new game and load (those that need assets or randomness only there). Globals that the
// start-up tests for existence before giving a first value are eng::Value (undefined
// until then), so they survive a restart.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/base/reflect.h"
#include "engine/base/value.h"

// Repeats one value over a whole array, which a braced default cannot do: it sets the elements it
// names and leaves the rest zero or empty, so keyitem's {1} gives a 1 followed by twelve zeros.
// monsterhp needs 20 in all three slots, and charname, msg and smstring start as one space in each
// slot instead of "", so they are filled here. T and N must be written out at the call, as in
// vel_filled<double, 3>(20), because N appears only in the return type and cannot be deduced from
// v.
template <class T, size_t N>
constexpr std::array<T, N> vel_filled(const T& v) {
    // The braces give the elements a value before fill runs. Before C++20 a constexpr function may
    // not declare a variable without initialising it, so dropping them can stop this from
    // compiling. T therefore has to be default constructible as well as copy assignable, which
    // holds for the double, std::string and eng::Value used below.
    std::array<T, N> a{};
    // Assigns v to N elements in turn: vel_filled<double, 3>(-1) goes from {0, 0, 0} to {-1, -1,
    // -1}. Elements are separate copies, so writing to one msg line later leaves the other 99
    // alone. Where T's assignment cannot run at compile time the template is still valid and
    // simply runs when global is constructed. A literal such as " " becomes a temporary string
    // that lives until the call is over, long enough for the copies.
    a.fill(v);
    // The result holds one value throughout, so a field with an odd slot spells out its full list
    // instead: smspeed is 2 except for the 40 at index 1, and smxx is 100 except for the 700
    // there. Such a list has to name all ten elements, since a shorter one would end in zeros.
    return a;
}

// Start-up, run-wide
#define CORE_START_UP_FIELDS(X)                                                             \
    X(bool, is_console, false)                                                              \
    X(double, debug, 0)                                                                     \
    X(bool, launcher, false)                                                                \
    /* Switch user id; undefined until first chosen */                                      \
    X(eng::Value, switchlogin, {})                                                          \
    X(std::string, screen_border_id, "")                                                    \
    X(bool, screen_border_active, true)                                                     \
    X(double, savedata_async_id, -1)                                                        \
    X(bool, savedata_async_load, false)                                                     \
    X(bool, savedata_error, false)                                                          \
    X(std::string, savedata_debuginfo, "")                                                  \
    /* console save map: file name -> whole text */                                         \
    X(eng::Value, savedata, {})                                                             \
    /* buffer of the awaited container operation */                                         \
    X(eng::Value, savedata_buffer, {})                                                      \
    X(std::string, version, "1.41")                                                         \
    X(bool, game_won, false)                                                                \
    X(double, damagefont, -1)                                                               \
    X(double, damagefontgold, -1)                                                           \
    X(double, hpfont, -1)                                                                   \
    /* Temporary flags of the run; [11] may hold a song file name, hence Value. */          \
    X((std::array<eng::Value, 100>), tempflag, vel_filled<eng::Value, 100>(eng::Value(0)))  \
    X(double, heartx, 300)                                                                  \
    X(double, hearty, 220)                                                                  \
    /* undefined until the texture screen creates it */                                     \
    X(eng::Value, prefetchtexload, {})                                                      \
    /* cached answer of onSteamDeck() */                                                    \
    X(eng::Value, steamdeck, {})

// Story and run state
#define CORE_STORY_AND_RUN_STATE_FIELDS(X)          \
    X(double, chapter, 2)                           \
    X(double, darkzone, 0)                          \
    X(double, filechoice, 0)                        \
    X(double, plot, 0)                              \
    X(std::string, truename, "")                    \
    X((std::array<std::string, 7>), othername, {})  \
    X(double, time, 0)                              \
    X(double, interact, 0)                          \
    X(double, entrance, 0)                          \
    X(double, facing, 0)                            \
    X((std::array<double, 3>), char_, {1, 0, 0})    \
    X(double, charselect, -1)                       \
    X((std::array<double, 20>), menucoord, {})      \
    X(double, gold, 0)                              \
    X(double, xp, 0)                                \
    X(double, lv, 1)

// Characters, by character id 0..19
#define CORE_CHARACTERS_FIELDS(X)                                                       \
    X((std::array<double, 20>), hp, {})                                                 \
    X((std::array<double, 20>), maxhp, {})                                              \
    X((std::array<double, 20>), at, {})                                                 \
    X((std::array<double, 20>), df, {})                                                 \
    X((std::array<double, 20>), mag, {})                                                \
    X((std::array<double, 20>), guts, {})                                               \
    X((std::array<double, 20>), weaponstyle, {})                                        \
    X((std::array<double, 20>), charweapon, {})                                         \
    X((std::array<double, 20>), chararmor1, {})                                         \
    X((std::array<double, 20>), chararmor2, {})                                         \
    X((std::array<std::string, 20>), charname, vel_filled<std::string, 20>(" "))        \
    X((std::array<double, 20>), charauto, {})                                           \
    X((std::array<std::array<double, 12>, 20>), spell, {})                              \
    /* Equipment bonus tables [character id][slot 0 weapon, 1-2 armours, 3 unused]. */  \
    X(EquipTable, itemat, {})                                                           \
    X(EquipTable, itemdf, {})                                                           \
    X(EquipTable, itemmag, {})                                                          \
    X(EquipTable, itembolts, {})                                                        \
    X(EquipTable, itemgrazeamt, {})                                                     \
    X(EquipTable, itemgrazesize, {})                                                    \
    X(EquipTable, itemboltspeed, {})                                                    \
    X(EquipTable, itemspecial, {})                                                      \
    X(EquipTable, itemelement, {})                                                      \
    X(EquipTable, itemelementamount, {})                                                \
    X(std::string, lcharname, "Vrell")                                                  \
    X(double, boltspeed, 100)                                                           \
    X(double, grazeamt, 100)                                                            \
    X(double, grazesize, 100)                                                           \
    X(double, maxtension, 250)

// Inventory (0 = empty)
#define CORE_INVENTORY_FIELDS(X)         \
    X((std::array<double, 13>), item, {})        \
    X((std::array<double, 13>), keyitem, {1})    \
    X((std::array<double, 72>), pocketitem, {})  \
    X((std::array<double, 48>), weapon, {})      \
    X((std::array<double, 48>), armor, {})

// Battle state
#define CORE_BATTLE_STATE_FIELDS(X)                                                      \
    X(double, fighting, 0)                                                               \
    X(double, encounterno, 1)                                                            \
    X(double, specialbattle, 0)                                                          \
    X(double, ambush, 0)                                                                 \
    X(double, tension, 0)                                                                \
    X(double, myfight, 0)                                                                \
    X(double, mnfight, 0)                                                                \
    X(double, turntimer, 0)                                                              \
    X(double, inv, 0)                                                                    \
    X(double, invc, 1)                                                                   \
    X(double, bmenuno, 0)                                                                \
    X((std::array<std::array<double, 20>, 20>), bmenucoord, {})                          \
    X((std::array<double, 3>), heromakex, vel_filled<double, 3>(100))                    \
    X((std::array<double, 3>), heromakey, vel_filled<double, 3>(200))                    \
    X((std::array<double, 3>), charmove, {})                                             \
    X((std::array<double, 3>), charcantarget, {})                                        \
    X((std::array<double, 3>), chardead, {})                                             \
    X((std::array<double, 3>), charaction, {})                                           \
    X((std::array<double, 3>), faceaction, {})                                           \
    X((std::array<double, 3>), charcond, {})                                             \
    X((std::array<double, 3>), monstermakex, vel_filled<double, 3>(500))                 \
    X((std::array<double, 3>), monstermakey, vel_filled<double, 3>(240))                 \
    /* -1 names no object type; the encounter table sets it before use. */               \
    X((std::array<double, 3>), monsterinstancetype, vel_filled<double, 3>(-1))           \
    X((std::array<double, 3>), monster, vel_filled<double, 3>(1))                        \
    X((std::array<double, 3>), monstertype, vel_filled<double, 3>(1))                    \
    X((std::array<std::string, 3>), monstername, vel_filled<std::string, 3>("ECHIDNA"))  \
    X((std::array<double, 3>), monsterat, vel_filled<double, 3>(3))                      \
    X((std::array<double, 3>), monsterdf, vel_filled<double, 3>(2))                      \
    X((std::array<double, 3>), monsterhp, vel_filled<double, 3>(20))                     \
    X((std::array<double, 3>), monstermaxhp, vel_filled<double, 3>(20))                  \
    X((std::array<double, 3>), sparepoint, {})                                           \
    X((std::array<std::string, 3>), monsterattackname, vel_filled<std::string, 3>(" "))

// Text state
#define CORE_TEXT_STATE_FIELDS(X)                                                     \
    X((std::array<std::string, 100>), msg, vel_filled<std::string, 100>(" "))         \
    X(double, msc, 0)                                                                 \
    X(double, msgno, 0)                                                               \
    X(double, fc, 0)                                                                  \
    X(double, fe, 0)                                                                  \
    X(double, typer, 5)                                                               \
    X(double, battletyper, 4)                                                         \
    X(double, choice, -1)                                                             \
    X((std::array<std::string, 4>), choicemsg, {"Yes", "No", "Maybe", "Don't know"})  \
    /* sound indices */                                                               \
    X((std::array<double, 10>), writersnd, vel_filled<double, 10>(-1))                \
    /* sprite indices */                                                              \
    X((std::array<double, 10>), writerimg, vel_filled<double, 10>(-1))

// Small-face slots [0..9] (slot 1 differs)
#define CORE_SMALL_FACE_FIELDS(X)                                 \
    X((std::array<double, 10>), smxx, {100, 700, 100, 100, 100, 100, 100, 100, 100, 100})  \
    X((std::array<double, 10>), smyy, {110, 70, 110, 110, 110, 110, 110, 110, 110, 110})   \
    X((std::array<double, 10>), smdir, {90, 180, 90, 90, 90, 90, 90, 90, 90, 90})          \
    X((std::array<double, 10>), smspeed, {2, 40, 2, 2, 2, 2, 2, 2, 2, 2})                  \
    X((std::array<double, 10>), smalarm, {20, 15, 20, 20, 20, 20, 20, 20, 20, 20})         \
    X((std::array<double, 10>), smtype, {0, 3, 0, 0, 0, 0, 0, 0, 0, 0})                    \
    /* sprite indices */                                                                   \
    X((std::array<double, 10>), smsprite, vel_filled<double, 10>(-1))                      \
    X((std::array<double, 10>), smimage, {})                                               \
    X((std::array<double, 10>), smimagespeed, {})                                          \
    X((std::array<double, 10>), sminstance, vel_filled<double, 10>(-4))                    \
    X((std::array<double, 10>), smcolor, vel_filled<double, 10>(16777215))                 \
    X((std::array<std::string, 10>), smstring, vel_filled<std::string, 10>(" "))

// Audio handles: 259 is the placeholder that names no song
#define CORE_AUDIO_HANDLES_FIELDS(X)                     \
    X((std::array<double, 2>), currentsong, {259, 259})  \
    X((std::array<double, 2>), batmusic, {259, 259})

// Light world
#define CORE_LIGHT_WORLD_FIELDS(X)                                                        \
    X((std::array<double, 9>), litem, {})                                                 \
    X((std::array<std::string, 9>), litemname, {" ", "", "", "", "", "", "", "", ""})     \
    X((std::array<double, 9>), phone, {201})                                              \
    X((std::array<std::string, 9>), phonename, {"Home", "", "", "", "", "", "", "", ""})  \
    X(double, lweapon, 2)                                                                 \
    X(double, larmor, 3)                                                                  \
    X(double, lxp, 0)                                                                     \
    X(double, llv, 1)                                                                     \
    X(double, lgold, 2)                                                                   \
    X(double, lhp, 20)                                                                    \
    X(double, lmaxhp, 20)                                                                 \
    X(double, lat, 10)                                                                    \
    X(double, ldf, 10)                                                                    \
    X(double, lwstrength, 1)                                                              \
    X(double, ladef, 0)

// Flags
#define CORE_FLAGS_FIELDS(X)                                      \
    X(std::vector<double>, flag, std::vector<double>(9999, 0.0))

// Input
#define CORE_INPUT_FIELDS(X)                                                                                    \
    X((std::array<double, 10>), input_pressed, {})                                                              \
    X((std::array<double, 10>), input_held, {})                                                                 \
    X((std::array<double, 10>), input_released, {})                                                             \
    X((std::array<double, 10>), input_k, {40, 39, 38, 37, 90, 88, 67, 13, 16, 17})                              \
    X((std::array<double, 10>), input_g, {32782, 32784, 32781, 32783, 32769, 32770, 32772, 999,   999,   999})  \
    X(double, button0, 32769)                                                                                   \
    X(double, button1, 32770)                                                                                   \
    X(double, button2, 32772)                                                                                   \
    /* kept across restarts */                                                                                  \
    X(std::string, gamepad_type, "N/A")                                                                         \
    /* Key names by key code; "" = no name. */                                                                  \
    X((std::array<std::string, 256>), asc_def, {})

// Followers: party slot + 1; scenes lead up to five
#define CORE_FOLLOWERS_FIELDS(X)                                      \
    X((std::array<double, 5>), cinstance, vel_filled<double, 5>(-4))

// Trophies
#define CORE_TROPHIES_FIELDS(X)                                  \
    /* list of records; undefined until the manager's init() */  \
    X(eng::Value, trophy_data, {})                               \
    /* ids known to be unlocked */                               \
    X(eng::Value, trophies, {})

// Console screen border
#define CORE_CONSOLE_SCREEN_BORDER_FIELDS(X)            \
    X(bool, disable_border, false)                      \
    X(double, window_scale, 1)                          \
    /* set by the menu (2) and the file select (-1) */  \
    X(eng::Value, chapter_return, {})

// Hands X on to each group, so a field added to a group is declared and registered with no further
// edit, while a new group counts only once it is listed here. The preprocessor splits arguments at
// commas outside parentheses, and neither angle brackets nor braces protect them. Hence the
// parentheses round std::array<double, 3>, and hence the default stands last: {259, 259} arrives
// as two arguments, which X must accept as a variadic tail. EquipTable has no comma and needs no
// parentheses. Notes inside the groups are block comments because a line comment would swallow the
// lines joined by the backslashes.
#define COREGLOBALS_FIELDS(X) \
    CORE_START_UP_FIELDS(X) \
    CORE_STORY_AND_RUN_STATE_FIELDS(X) \
    CORE_CHARACTERS_FIELDS(X) \
    CORE_INVENTORY_FIELDS(X) \
    CORE_BATTLE_STATE_FIELDS(X) \
    CORE_TEXT_STATE_FIELDS(X) \
    CORE_SMALL_FACE_FIELDS(X) \
    CORE_AUDIO_HANDLES_FIELDS(X) \
    CORE_LIGHT_WORLD_FIELDS(X) \
    CORE_FLAGS_FIELDS(X) \
    CORE_INPUT_FIELDS(X) \
    CORE_FOLLOWERS_FIELDS(X) \
    CORE_TROPHIES_FIELDS(X) \
    CORE_CONSOLE_SCREEN_BORDER_FIELDS(X)

// Part of this state is a handshake between the start-up steps. savedata_async_id at -1 means that
// no container operation is awaited; while it is 0 or more, obj_initializer2::step() waits on a
// console, and savedata_async_load tells async_event() whether the answer belongs to a load or a
// save. prefetchtexload goes from undefined to false to true, after which a new obj_prefetchtex
// starts out loaded. common_tail() clears tempflag before step() sets the chapterdone_start entry,
// so that mark survives into the room entered next. Some defaults are replaced early: version
// starts as "1.41" and create() makes it "1.29" on a console.
struct CoreGlobals {
    using EquipTable = std::array<std::array<double, 4>, 20>;
    // The alias above has to come first, since member declarations can only name a type the class
    // has already declared. Array sizes fix the valid indexes and operator[] does not check them:
    // hp takes character ids 0 to 19, monsterhp slots 0 to 2, flag 0 to 9998, and itemat[19][3] is
    // the last of 80 entries. Because 0 can be a real index, absence has its own marks: -1 for the
    // sprite and sound arrays, -4 in cinstance and sminstance. button0 to button2 repeat the
    // defaults of input_g[4] to input_g[6], so a change to one set does not reach the other.
    VEL_FIELDS(CoreGlobals, COREGLOBALS_FIELDS)
};
