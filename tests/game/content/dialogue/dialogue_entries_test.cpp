// The dialogue table as the player meets it: which ids answer, what each conversation shows
// (messages read, the choice it opens, whether the box closes), and what it changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "../../core/core_world_fixture.h"
#include "engine/base/diag.h"
#include "game/text/dialogue_table.h"
#include "game/core/flags.h"
#include "game/core/gamestart.h"
#include "game/save/newgame.h"
#include "game/state/globals.h"
#include "game/cutscene/master.h"
#include "game/items/items.h"
#include "game/text/lang.h"

// Runs dialogue entries by id through scr_text and reads back the message buffer they fill, with
// this bare instance standing in as the caller. The fixture's run clears the buffer, sets the
// answer and the id in the shared globals, and hands the result to read_buffer, which sums it up
// as a Shown value. Tests compare that value, the globals and the caller's fields with what is
// expected. Since the globals outlive a run, tests that depend on story state build them anew and
// call scr_gamestart before they set flags. The wide walks cover the table's ids, while the case
// table pins single branches.
class t_dialogue_caller : public eng::Instance {
    VEL_OBJECT(t_dialogue_caller, eng::Instance)
};
VEL_REGISTER(t_dialogue_caller) {}

namespace {

// Every id the table holds.
std::set<int> table_ids() {
    // Written out by hand and not asked from the table, so that an entry lost from the table or
    // added to it shows up as a difference.
    std::set<int> ids;
    // Both ends count: {225, 228} adds 225, 226, 227 and 228.
    auto range = [&](int a, int b) {
        for (int i = a; i <= b; ++i) ids.insert(i);
    };
    for (int i : {0, 365, 415, 420, 270}) ids.insert(i);
    const int pairs[][2] = {
        {10, 11},     {100, 105},   {110, 111},   {120, 122},   {125, 126},   {130, 133},
        {135, 136},   {140, 141},   {145, 150},   {175, 176},   {180, 182},   {185, 186},
        {190, 193},   {195, 198},   {210, 211},   {215, 216},   {220, 221},   {225, 228},
        {230, 231},   {235, 236},   {240, 241},   {245, 246},   {250, 251},   {255, 256},
        {285, 286},   {290, 291},   {295, 296},   {300, 301},   {305, 306},   {310, 311},
        {315, 316},   {325, 328},   {330, 331},   {335, 336},   {340, 341},   {345, 346},
        {350, 351},   {355, 356},   {360, 361},   {370, 373},   {375, 376},   {380, 381},
        {385, 387},   {400, 403},   {405, 406},   {410, 411},   {425, 426},   {430, 431},
        {435, 436},   {440, 441},   {445, 446},   {450, 451},   {455, 456},   {460, 461},
        {465, 466},   {470, 471},   {600, 601},   {1000, 1003}, {1010, 1015}, {1020, 1025},
        {1028, 1031}, {1035, 1050}, {1055, 1066}, {1069, 1094}, {1099, 1136}, {1140, 1178},
        {1183, 1196}, {1200, 1213}, {1215, 1243}, {5000, 5001}};
    for (const auto& p : pairs) range(p[0], p[1]);
    return ids;
}

// What the buffer shows from message 0: the messages read (speaker switches and the choice
// message not counted), the choice it opens (1 inline, 2-4 the labelled box), and how it ends.
struct Shown {
    // The fields' order matters, because closes(), asks() and some rows fill them by position.
    int messages = 0;
    int choice = 0;
    bool closes = false;
    bool runs_off = false;  // reached a message nothing wrote: the box would never close
    // Lets a test compare the whole outcome at once, so a right message count with a wrong ending
    // still fails.
    bool operator==(const Shown&) const = default;
};

// GoogleTest prints a Shown through this, so a failure reads "{2 messages, choice 2}" instead of
// raw bytes.
std::ostream& operator<<(std::ostream& o, const Shown& s) {
    return o << "{" << s.messages << " messages, choice " << s.choice
             << (s.closes ? ", closes" : "") << (s.runs_off ? ", runs off" : "") << "}";
}

// The size check comes first, since without it the unsigned subtraction would wrap round for a
// string shorter than the ending.
bool ends_with(const std::string& s, const char* e) {
    const std::string t(e);
    return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

// Walks the messages as the box would and stops at the first one that ends the box, opens a choice
// or waits. "A/" then "B/%" gives two messages and closes; "A/" then "\\C2" gives one message and
// choice 2. The order of the tests matters, because the endings overlap.
Shown read_buffer() {
    Shown r;
    for (size_t i = 0; i < 100; ++i) {
        const std::string& m = global.msg[i];
        // run() empties the buffer beforehand, so an empty slot is one the entry did not write.
        if (m.empty()) {
            r.runs_off = true;
            return r;
        }
        if (m.rfind("\\TX \\F0", 0) == 0) continue;  // a speaker switch
        if (m.rfind("\\C", 0) == 0) {
            // The digit after "\\C" is the number of labelled options: "\\C3" gives 3. The message
            // itself holds the labels and is not counted as read.
            r.choice = m[2] - '0';
            return r;
        }
        // Comes before the count, so a message that ends in "%%" closes the box without adding to
        // the messages. That is how a branch can close after 0 messages.
        if (ends_with(m, "%%")) {
            r.closes = true;
            return r;
        }
        ++r.messages;
        // The inline choice sits inside a message the player reads, so it is counted first. It is
        // also looked for before the "/%" ending, so a message with both is taken as a question.
        if (m.find("\\C1") != std::string::npos) {
            r.choice = 1;
            return r;
        }
        if (ends_with(m, "/%")) {
            r.closes = true;
            return r;
        }
        // The double endings "%%" and "/%" have been dealt with above, so a "%" here is a single
        // one and the reading goes on.
        if (ends_with(m, "/") || ends_with(m, "%")) continue;
        return r;  // stays until something removes the box
    }
    // A hundred messages without an end are treated like a box that does not close.
    r.runs_off = true;
    return r;
}

class DialogueTable : public core_test::CoreWorld {
public:
    // Remade by the tests that change room or need a caller without leftover fields, so read it
    // through the fixture at the time of use and do not keep a copy of the pointer.
    eng::Instance* caller = nullptr;
    // The caller comes last, once the room and the starting globals are in place.
    void SetUp() override {
        CoreWorld::SetUp();
        plain_room();
        scr_gamestart();
        caller = eng::instance_create<t_dialogue_caller>(0, 0);
    }
    // Runs one id as a fresh caller would, and reads what the box would show.
    Shown run(int id, double choice = -1) {
        // Clears what an earlier run wrote. Old text left behind would hide an entry that stops
        // short, since read_buffer would go on into it.
        global.msg.fill("");
        // An answer counts from 0 for the first option; the default -1 stands for a conversation
        // opened with no answer given. Flags, gold and bags are left as they are, so the test sets
        // those before the call.
        global.choice = choice;
        global.msc = id;
        scr_text(*caller, id);
        return read_buffer();
    }
    // Anything but a number reads as 0, so a check for 0 also passes when the entry did not set
    // the field.
    double num(const char* f) const {
        return caller->field(f).is_number() ? caller->field(f).num() : 0;
    }
};

TEST_F(DialogueTable, ExactlyTheTablesIdsHaveAnEntry) {
    const auto ids = table_ids();
    std::string missing, extra;
    // Starts below 0 and runs past 5001, the highest id in the list, so stray entries around and
    // between the ranges are caught as well as missing ones.
    for (int id = -5; id <= 6000; ++id) {
        const bool has = dialogue_table_has(id);
        if (ids.count(id) && !has) missing += " " + std::to_string(id);
        if (!ids.count(id) && has) extra += " " + std::to_string(id);
    }
    // Guards the list itself: two ranges that overlap by mistake would melt together in the set,
    // and just this count would show it.
    EXPECT_EQ(ids.size(), 354u);
    EXPECT_TRUE(missing.empty()) << "ids without an entry:" << missing;
    EXPECT_TRUE(extra.empty()) << "entries the table should not have:" << extra;
}

TEST_F(DialogueTable, AnIdWithoutAnEntryLeavesTheCallersDefault) {
    // The whole numbers lie in gaps between the ranges. 1000.5 must find nothing, though cutting
    // it down to 1000 would hit an entry.
    for (double id : {7.0, 1004.0, 1214.0, 421.0, 1000.5}) {
        global.msg.fill(" ");
        // The caller's own line is in place before the call, and an id without an entry must leave
        // it there.
        global.msg[0] = "* (default)/%";
        global.msc = id;
        scr_text(*caller, id);
        EXPECT_EQ(global.msg[0], "* (default)/%") << id;
    }
}

// Every branch of every entry ends its box or opens a choice whose follow-up is in the table;
// nothing runs on into messages it never wrote. The walk repeats under story states that
// flip the entries' own conditions.
TEST_F(DialogueTable, EveryBranchClosesOrOpensAChoiceThatContinues) {
    // Entries that, by design, show nothing of their own or stay until the scene removes them.
    // 1099 asks only in the cafe and the restaurant (its own test below); 1241 gives nothing
    // unless its caller found a reward to offer (the case table covers it).
    const std::set<int> no_box = {0, 1187, 1188, 1207, 1099, 1100, 1241};
    // The first state is a plain new game. The others set flags to 1, then to 2 or more, so that
    // first-time, later and finished branches are all walked by the same loop.
    const std::vector<std::function<void()>> states = {
        [] {},
        [] {
            for (int f :
                 {grocertalk,         grocerphone,  picnictable,    fridgeegg,      drawermoney,
                  drawerread,         dojogreet,    tuxlettalk1135, graveyardvisit, kelponame_vrell,
                  kelponamechoice,    spincake,     cakereturned,   tutorialhole,   lostrecruitsign,
                  hospitalsidebstage, bagelstaken,  mosseaten,      ch1cell_choice, jesterprogress,
                  ch1glowtaken,       treeobject1,  cakepiece,      gubbo_visit,    neighbourtalk,
                  ivrana_townchat,    policereport, townbuddytalk,  hometalkcount})
                global.flag[size_t(f)] = 1;
            // Enough for the dearest fixed price in the case table, 1997, so the paid branches
            // open in this state.
            global.gold = 5000;
        },
        [] {
            // bagelstaken takes 4, the value at which the case table finds the box empty; the
            // others take 2.
            for (int f : {grocerphone, fridgeegg, hospitalsidebstage, bagelstaken, treeobject1,
                          kelponame_vrell, kelponamechoice, graveyardvisit, gubbo_visit,
                          ivrana_townchat, townbuddytalk, elevatorfloor})
                global.flag[size_t(f)] = f == bagelstaken ? 4 : 2;
            // With the five prizes at 2 the dojo master has nothing left to win, which is a branch
            // of its own.
            for (int f = dojoprize0; f <= dojoprize4; ++f) global.flag[size_t(f)] = 2;
            global.char_ = {1, 2, 3};
            // 14 brings up the watch question of entry 1217, where another value leads to the
            // voice question.
            global.larmor = 14;
            global.tempflag[tempflags::jesterreward] = 2;
        },
    };
    // The state goes on last, on top of the starting globals, so that nothing from the run before
    // it reaches the next one.
    auto fresh = [&](size_t s) {
        global = Globals();
        scr_gamestart();
        states[s]();
    };
    // The answers a continuation can be given: those of the choice its opener shows.
    std::map<int, int> options;
    // First pass, which only collects. Answers -1 to 3 are tried on every id, because a
    // continuation may open a further choice under one answer and not under another. An inline
    // choice has code 1 but two answers. Id 10 opens choice 2, so options[11] becomes 2 and the
    // second pass gives 11 the answers 0 and 1.
    for (size_t s = 0; s < states.size(); ++s)
        for (int id : table_ids())
            for (double answer : {-1.0, 0.0, 1.0, 2.0, 3.0}) {
                fresh(s);
                const Shown r = run(id, answer);
                if (r.choice > 0)
                    options[id + 1] = std::max(options[id + 1], r.choice == 1 ? 2 : r.choice);
            }
    // Faults are gathered over the whole walk and reported once, with id, answer and state, so one
    // run shows each bad branch.
    std::string faults;
    for (size_t s = 0; s < states.size(); ++s)
        for (int id : table_ids()) {
            if (no_box.count(id)) continue;
            // An id that no choice led to is run as an opening, with no answer. A continuation
            // gets just the answers its question can give, since others would reach branches the
            // player cannot.
            std::vector<double> answers = {-1};
            if (options.count(id)) {
                answers.clear();
                for (int a = 0; a < options[id]; ++a) answers.push_back(a);
            }
            for (double answer : answers) {
                fresh(s);
                const Shown r = run(id, answer);
                // 1217 may stay open after a single message: that is its plea, which waits for the
                // scene to remove the box.
                const bool ok =
                    (r.closes || r.choice > 0 || (id == 1217 && r.messages == 1)) && !r.runs_off;
                // A choice is answered by the entry one id higher, so that entry has to exist. 420
                // is let through because 421 is not in the table.
                const bool follows = r.choice == 0 || dialogue_table_has(id + 1) || id == 420;
                if (!ok || !follows)
                    faults += "\n  " + std::to_string(id) + " answer " +
                              std::to_string(int(answer)) + " state " + std::to_string(s) + ": " +
                              ::testing::PrintToString(r);
            }
        }
    EXPECT_TRUE(faults.empty()) << "branches that neither close nor continue:" << faults;
}

// Read in Japanese, no branch shows the missing-text mark.
TEST_F(DialogueTable, EveryBranchReadsInJapanese) {
    std::string missing;
    // Loaded once, outside the loops, and put back into the globals for each run. If the file does
    // not give a map, the test stops here instead of reporting every text as missing.
    const eng::Value japanese = scr_trel_load_map_json("lang/lang_ja.json");
    ASSERT_TRUE(japanese.is_map());
    for (int id : table_ids())
        for (double answer : {0.0, 1.0, 2.0, 3.0}) {
            // The language goes in after the reset, which would otherwise wipe it.
            global = Globals();
            scr_gamestart();
            global.lang = std::string("ja");
            global.lang_map = japanese;
            // Emptied for each run, so a key found in it belongs to the id being read. The same
            // key may be listed once per answer.
            global.lang_missing_map = eng::Value::map();
            run(id, answer);
            for (const auto& [k, v] : global.lang_missing_map.dict())
                missing += "\n  " + std::to_string(id) + ": " + k;
        }
    EXPECT_TRUE(missing.empty()) << missing;
}

// The speaker switches the buffer makes, in order: the portrait letter of each switch
// message ("0" for the narrator).
std::string speakers() {
    // Gives one letter per switch message: "LRSL" means four switches in that order. It stops at
    // the first empty slot, so it relies on run() having cleared the buffer.
    std::string out;
    for (const std::string& m : global.msg) {
        if (m.empty()) break;
        if (m.rfind("\\TX \\F0", 0) != 0) continue;
        // The last "\\F" is the one wanted, because the prefix that marks a switch holds "\\F0"
        // itself. When a letter code follows, as in "\\TX \\F0 \\FS", the result is S; when none
        // does, the prefix's own 0 is found.
        const size_t f = m.rfind("\\F");
        // A "\\F" at the very end has no letter after it and is shown as '?', which no row
        // expects.
        out += f + 2 < m.size() ? m[f + 2] : '?';
    }
    return out;
}

// Who speaks: the portrait and voice a box starts with, and the switches inside it.
TEST_F(DialogueTable, ConversationsStartWithTheirSpeakerAndSwitchInOrder) {
    // fc_before differs from fc where the entry has to set it: 176 starts at 5 and must end at 0.
    // Where the two are equal, as 20 and 20 for 1013, the entry must leave the value standing.
    const struct {
        int id;
        double answer;
        double fc_before;
        double fc, typer;
        const char* switches;
    } cases[] = {
        {1000, -1, 0, 11, 20, ""},      // Ovkin
        {1024, -1, 0, 9, 17, ""},       // Azkara
        {1047, -1, 0, 15, 55, ""},      // Gubbo
        {1215, -1, 3, 0, 63, ""},       // Ivrana's thoughts at night: no portrait
        {176, 0, 5, 0, 6, "LSLRSLRL"},  // the narrator, then Hoxby, Zunka, Akwen by turns
        {176, 1, 5, 0, 6, "LRSL"},     {211, 0, 10, 0, 5, ""},
        {1122, 0, 1, 1, 5, ""},  // keeps the portrait its question had
        {330, -1, 0, 5, 32, "SL"},     {445, -1, 0, 1, 30, ""},
        {122, 1, 0, 0, 5, "RSRSRSR"},  {1013, 0, 20, 20, 5, "SKS"},
        {1048, 1, 0, 15, 55, "SrSr"},  {1021, 0, 0, 19, 5, "0b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " answer " + std::to_string(int(c.answer)));
        global = Globals();
        scr_gamestart();
        global.fc = c.fc_before;
        // A known starting value, so a row that expects 20 or 55 shows that the entry changed it,
        // and a row that expects 5 that it ended there.
        global.typer = 5;
        run(c.id, c.answer);
        EXPECT_EQ(global.fc, c.fc);
        EXPECT_EQ(global.typer, c.typer);
        EXPECT_EQ(speakers(), c.switches);
    }
}

// One row per branch that matters: the story state before, the answer, what the player reads,
// and what has changed.
struct Case {
    // Shown in the trace with the id, so a failing row can be found by its words.
    const char* what;
    int id;
    double answer;
    // May be null when a plain new game is enough. It runs after the reset and before the entry.
    std::function<void()> before;
    Shown shown;
    // Takes the fixture because the caller is remade for every row, so a row can reach the present
    // one only through it. Null when the messages say enough.
    std::function<void(DialogueTable&)> after;
};

// closes(2) is two messages read and then the end; closes(0) is a box that ends before showing
// any.
Shown closes(int n) { return {n, 0, true, false}; }
// Here code is the kind of choice, not the answer: asks(2, 3) is two messages and then a box with
// three labels.
Shown asks(int n, int code) { return {n, code, false, false}; }

TEST_F(DialogueTable, ConversationsShowTheirBranchesAndChangeTheWorld) {
    const std::vector<Case> cases = {
        {"junk ball: the question", 10, -1, [] { global.chapter = 2; }, asks(2, 2), nullptr},
        {"junk ball: throw it away empties the dark-world bags", 11, 0,
         [] {
             global.litem = {3, 5, 7};
             // Points at the second slot, where the 5 lies. That slot is the one emptied, and the
             // 7 behind it moves up.
             global.menucoord[1] = 1;
             // Fills the first and last of the twelve item slots, so a clearing loop that misses
             // either end is noticed.
             global.item[0] = 1;
             global.item[11] = 4;
             global.armor[47] = 2;
             global.weapon[3] = 5;
             global.keyitem[0] = 6;
             global.gold = 30;
         },
         closes(3),
         [](DialogueTable&) {
             EXPECT_EQ(global.flag[junkdropped], 1);
             EXPECT_EQ(global.litem[0], 3);
             EXPECT_EQ(global.litem[1], 7);
             for (size_t i = 0; i < 12; ++i) EXPECT_EQ(global.item[i], 0);
             for (double a : global.armor) EXPECT_EQ(a, 0);
             for (double w : global.weapon) EXPECT_EQ(w, 0);
             // The key item and the gold were given for this: they must survive while the other
             // bags are emptied.
             EXPECT_EQ(global.keyitem[0], 6);
             EXPECT_EQ(global.gold, 30);
         }},
        {"junk ball: keeping it changes nothing", 11, 1, [] { global.item[0] = 1; }, closes(1),
         [](DialogueTable&) {
             EXPECT_EQ(global.item[0], 1);
             EXPECT_EQ(global.flag[junkdropped], 0);
         }},
        {"bench closes after its plaque", 190, -1, nullptr, closes(3), nullptr},
        {"picnic table asks while untried", 192, -1, nullptr, asks(2, 2), nullptr},
        {"picnic table once tried only describes", 192, -1, [] { global.flag[picnictable] = 1; }, closes(1), nullptr},
        {"fingers in the table", 193, 0, nullptr, closes(2),
         [](DialogueTable&) { EXPECT_EQ(global.flag[picnictable], 1); }},
        {"fridge: the carried Egg goes inside", 211, 0, [] { global.litem = {8, 2}; }, closes(3),
         [](DialogueTable& t) {
             // The flag tells the two looks apart: 2 when the Egg went in, 1 when the fridge was
             // opened without one.
             EXPECT_EQ(scr_litemcheck(*t.caller, 8), 0);
             EXPECT_EQ(global.flag[fridgeegg], 2);
         }},
        {"fridge: no Egg marks the look", 211, 0, nullptr, closes(2),
         [](DialogueTable&) { EXPECT_EQ(global.flag[fridgeegg], 1); }},
        {"fridge: once looked changes nothing", 211, 0, [] { global.flag[fridgeegg] = 1; }, closes(3),
         [](DialogueTable&) { EXPECT_EQ(global.flag[fridgeegg], 1); }},
        {"seller paid with fifty", 226, 0, [] { global.gold = 50; }, closes(2),
         [](DialogueTable& t) {
             // The price is exactly what was carried, so 50 - 50 leaves 0. The entry also notes on
             // its caller that the price was met.
             EXPECT_EQ(global.gold, 0);
             EXPECT_EQ(t.num("afford"), 1);
         }},
        {"seller unpaid still leads on", 226, 0, [] { global.gold = 49; }, closes(7),
         [](DialogueTable& t) {
             // One short of the price: nothing is taken, and the conversation still runs to its
             // end.
             EXPECT_EQ(global.gold, 49);
             EXPECT_EQ(t.num("afford"), 0);
         }},
        {"seller's sale", 226, 1, nullptr, asks(1, 2), nullptr},
        {"seller's last dollar", 228, 0, [] { global.gold = 1; }, closes(2), [](DialogueTable&) { EXPECT_EQ(global.gold, 0); }},
        {"Akwen pays the seller", 228, 1, [] { global.gold = 9; }, closes(4), [](DialogueTable&) { EXPECT_EQ(global.gold, 9); }},
        {"teacher on chalk", 286, 2, nullptr, closes(22), nullptr},
        {"toilet: do not flush", 356, 1, nullptr, closes(1), nullptr},
        {"toilet: flush closes at once", 356, 0, nullptr, closes(0), nullptr},
        {"grocer greets a stranger", 370, -1, nullptr, asks(2, 2), nullptr},
        {"grocer on a later talk", 371, -1, [] { global.flag[grocertalk] = 1; }, asks(1, 3),
         [](DialogueTable&) { EXPECT_EQ(global.fe, 5); }},
        {"grocer's first talk marks it", 371, 0, nullptr, asks(4, 3),
         [](DialogueTable&) { EXPECT_EQ(global.flag[grocertalk], 1); }},
        {"grocer asks about friends", 372, 1, nullptr, asks(2, 4), nullptr},
        {"grocer gives his number once", 373, 0, nullptr, closes(8),
         [](DialogueTable&) {
             EXPECT_EQ(global.flag[grocerphone], 1);
             // The number may land in any of the first three slots; the row asks that it is there,
             // not where.
             EXPECT_EQ(global.phone[0] == 202 || global.phone[1] == 202 || global.phone[2] == 202, true);
         }},
        {"grocer's number given already", 373, 0, [] { global.flag[grocerphone] = 1; }, closes(1), nullptr},
        {"grocer's number called already", 373, 0, [] { global.flag[grocerphone] = 2; }, closes(2), nullptr},
        {"the hotline answers the first call", 375, -1, [] { global.flag[grocerphone] = 1; }, asks(4, 4), nullptr},
        {"later calls only ring", 375, -1, [] { global.flag[grocerphone] = 2; }, closes(2), nullptr},
        {"pressing 2 records the choice", 376, 1, [] { global.flag[grocerphone] = 1; }, closes(5),
         [](DialogueTable&) {
             // The flag holds the answer plus one: answer 1, the second option, is stored as 2.
             // That leaves 0 to mean nothing was recorded.
             EXPECT_EQ(global.flag[grocerchoice], 2);
             EXPECT_EQ(global.flag[grocerphone], 2);
         }},
        {"pressing 4 records nothing", 376, 3, nullptr, closes(2),
         [](DialogueTable&) { EXPECT_EQ(global.flag[grocerchoice], 0); }},
        {"call-back, yes", 381, 0, nullptr, closes(11), nullptr},
        {"call-back, no", 381, 1, nullptr, closes(8), nullptr},
        {"bed at the start", 402, -1, nullptr, asks(3, 2), nullptr},
        {"music player", 431, 0, nullptr, closes(2), nullptr},
        {"teacher's morning", 1000, -1, nullptr, asks(3, 2), nullptr},
        {"lost sleep", 1001, 0, nullptr, closes(7), nullptr},
        {"hug the dummy", 1011, 0, nullptr, closes(2), [](DialogueTable&) { EXPECT_EQ(global.flag[dummyhug], 1); }},
        {"the king's gulps end on an empty close", 1013, 0, nullptr, closes(8), nullptr},
        {"pizza worker's first talk", 1020, -1, nullptr, asks(9, 2), nullptr},
        {"soda flavours", 1023, 0, nullptr, closes(8), nullptr},
        {"teacher by her bike, first time", 1028, -1, nullptr, asks(6, 3), nullptr},
        {"the creature missed", 1031, 0, nullptr, closes(30), [](DialogueTable&) { EXPECT_EQ(global.flag[kelpomissed], 1); }},
        {"the creature not missed", 1031, 1, nullptr, closes(0), [](DialogueTable&) { EXPECT_EQ(global.flag[kelpomissed], 2); }},
        {"waitress on Ivrana", 1044, 0, nullptr, closes(15), nullptr},
        {"waitress, nothing", 1044, 3, nullptr, closes(0), nullptr},
        {"priest on Hamlock counts the visit", 1046, 0, [] { global.flag[graveyardvisit] = 1; }, closes(7),
         [](DialogueTable&) { EXPECT_EQ(global.flag[graveyardvisit], 2); }},
        {"the visit count stops at two", 1046, 1, [] { global.flag[graveyardvisit] = 2; }, closes(11),
         [](DialogueTable&) { EXPECT_EQ(global.flag[graveyardvisit], 2); }},
        {"priest on Caspen counts nothing", 1046, 2, nullptr, closes(10),
         [](DialogueTable&) { EXPECT_EQ(global.flag[graveyardvisit], 0); }},
        {"Gubbo and Zunka on the movies", 1048, 1, nullptr, closes(7), nullptr},
        {"the drawer's money", 1050, 0, [] { global.lgold = 2; }, closes(1),
         [](DialogueTable&) {
             // The drawer adds 5 to the 2 already held.
             EXPECT_EQ(global.lgold, 7);
             EXPECT_EQ(global.flag[drawermoney], 1);
         }},
        {"the drawer once emptied", 1049, -1, [] { global.flag[drawermoney] = 1; }, closes(1), nullptr},
        {"the second voice asks once", 1056, 1, nullptr, closes(14),
         [](DialogueTable&) { EXPECT_EQ(global.flag[drawerread], 1); }},
        {"the second voice later", 1056, 1, [] { global.flag[drawerread] = 1; }, closes(4), nullptr},
        {"a triple truce", 1066, 1, nullptr, closes(2), nullptr},
        {"CD Bagel bought", 1072, 0, [] { global.gold = 80; }, closes(2),
         [](DialogueTable&) {
             // Exactly the price passes, and the row below with 79 fails, so the two together fix
             // the limit at 80.
             EXPECT_EQ(global.gold, 0);
             EXPECT_EQ(scr_itemcheck(16), 1);
         }},
        {"CD Bagel without the money", 1072, 0, [] { global.gold = 79; }, closes(1),
         [](DialogueTable&) {
             EXPECT_EQ(global.gold, 79);
             EXPECT_EQ(scr_itemcheck(16), 0);
         }},
        {"tea paid for", 1078, 0, [] { global.gold = 100; }, closes(0), [](DialogueTable&) { EXPECT_EQ(global.gold, 0); }},
        {"tea without the money", 1078, 0, [] { global.gold = 99; }, closes(1), [](DialogueTable&) { EXPECT_EQ(global.gold, 99); }},
        {"three flavours without Ivrana", 1079, -1, [] { global.char_ = {1, 2, 3}; }, asks(1, 3), nullptr},
        {"two flavours with Ivrana", 1079, -1, [] { global.char_ = {1, 4, 0}; }, asks(1, 2), nullptr},
        {"Ivrana's flavour", 1080, 1, [] { global.char_ = {1, 4, 0}; }, closes(2),
         [](DialogueTable&) { EXPECT_EQ(scr_itemcheck(19), 1); }},
        {"Zunka's flavour without Ivrana", 1080, 1, [] { global.char_ = {1, 2, 3}; }, closes(2),
         [](DialogueTable&) { EXPECT_EQ(scr_itemcheck(21), 1); }},
        {"festival answer recorded", 1090, 2, nullptr, closes(4),
         [](DialogueTable&) { EXPECT_EQ(global.flag[zunka_choice1090], 3); }},
        {"baker's first prize", 1100, 0, [] { global.flag[spincake] = 1; }, closes(6),
         [](DialogueTable&) {
             // The first prize sets cakereturned, and the next row starts with it set and reads
             // four messages instead of six.
             EXPECT_EQ(scr_itemcheck(7), 1);
             EXPECT_EQ(global.flag[cakereturned], 1);
         }},
        {"baker's later prize", 1100, 0, [] { global.flag[spincake] = global.flag[cakereturned] = 1; }, closes(4), nullptr},
        {"one Spincake at a time", 1100, 0, [] { global.flag[spincake] = 1; global.item[0] = 7; }, closes(2),
         [](DialogueTable&) { EXPECT_EQ(global.item[1], 0); }},
        {"no prize beside Zunka", 1100, 0, nullptr, closes(5), nullptr},
        {"dojo master's long greeting once", 1107, -1, nullptr, asks(9, 2),
         [](DialogueTable&) { EXPECT_EQ(global.flag[dojogreet], 1); }},
        {"dojo master after the greeting", 1107, -1, [] { global.flag[dojogreet] = 1; }, asks(1, 2), nullptr},
        {"dojo master when every prize is won", 1107, -1,
         [] {
             // The greeting flag is set as well, otherwise the nine-message first greeting would
             // come up instead.
             global.flag[dojogreet] = 1;
             for (int f = dojoprize0; f <= dojoprize4; ++f) global.flag[size_t(f)] = 2;
         },
         asks(2, 2), nullptr},
        {"the hole's rhyme after a donation", 1106, 2, [] { global.flag[tutorialhole] = 1; }, closes(8), nullptr},
        {"the painting quiz's first question", 1141, 0, nullptr, asks(3, 4), nullptr},
        {"a wrong painting ends the quiz", 1142, 2, nullptr, closes(2), nullptr},
        {"number 2, not 4", 1144, 1, nullptr, closes(2), [](DialogueTable&) { EXPECT_EQ(global.flag[quizanswer], 2); }},
        {"a wrong last answer records nothing", 1144, 3, nullptr, closes(2),
         [](DialogueTable&) { EXPECT_EQ(global.flag[quizanswer], 0); }},
        {"a $400 bagel with exactly 400", 1146, 0, [] { global.gold = 400; }, closes(2),
         [](DialogueTable&) { EXPECT_EQ(global.gold, 0); }},
        {"a $400 bagel with 399", 1146, 0, [] { global.gold = 399; }, closes(2),
         [](DialogueTable&) {
             // Two messages are read here just as in the paid row above, so the gold and the bag
             // are what tell the branches apart.
             EXPECT_EQ(global.gold, 399);
             EXPECT_EQ(scr_itemcheck(16), 0);
         }},
        {"the free bagel", 1148, 1, [] { global.gold = 79; }, closes(2),
         [](DialogueTable&) {
             // 79 would not pay for a bagel at 80; it stays untouched, while the bagel arrives and
             // the count goes up.
             EXPECT_EQ(global.gold, 79);
             EXPECT_EQ(scr_itemcheck(16), 1);
             EXPECT_EQ(global.flag[qqbagelcount], 1);
         }},
        {"400 bagels is a joke", 1148, 0, [] { global.gold = 500; }, closes(0),
         [](DialogueTable&) {
             // 500 would cover the price of 400, so untouched gold shows that this answer sells
             // nothing.
             EXPECT_EQ(global.gold, 500);
             EXPECT_EQ(scr_itemcheck(16), 0);
         }},
        {"the clerk's brother waits on a later talk", 1154, 1, [] { global.flag[grocertalk] = 2; }, closes(4),
         [](DialogueTable&) { EXPECT_EQ(global.flag[grocerbrother], 0); }},
        {"chocolates for the teacher", 1158, 0, [] { global.litem = {10, 3}; }, closes(10),
         [](DialogueTable&) {
             // The box left the first slot and the 3 behind it moved up.
             EXPECT_EQ(global.flag[chocolatebox], 3);
             EXPECT_EQ(global.litem[0], 3);
         }},
        {"the ring with exactly 1997", 1172, 0, [] { global.gold = 1997; }, closes(2),
         [](DialogueTable&) {
             // The ring goes into the first weapon slot, which a new game leaves empty, as the row
             // with 1996 confirms.
             EXPECT_EQ(global.gold, 0);
             EXPECT_EQ(global.weapon[0], 13);
         }},
        {"the ring without the money", 1172, 0, [] { global.gold = 1996; }, closes(1),
         [](DialogueTable&) { EXPECT_EQ(global.weapon[0], 0); }},
        {"the man's room closes either way", 1174, 1, nullptr, closes(1),
         [](DialogueTable&) {
             // The room's flag reaches 3 without the Egg being taken; the next row takes it and
             // checks the key item too.
             EXPECT_EQ(global.flag[citymanroom], 3);
             EXPECT_EQ(global.flag[eggtaken], 0);
         }},
        {"the man's Egg", 1174, 0, nullptr, closes(1),
         [](DialogueTable& t) {
             EXPECT_EQ(global.flag[eggtaken], 1);
             EXPECT_EQ(scr_keyitemcheck(*t.caller, 2), 1);
         }},
        {"mice question answered", 1184, 1, nullptr, closes(4),
         [](DialogueTable&) { EXPECT_EQ(global.flag[micequestion], 2); }},
        {"the prank question has no text", 1193, -1, nullptr, asks(0, 2), nullptr},
        {"the door's choice", 1200, -1, nullptr, asks(1, 4), nullptr},
        {"no door: nothing happened", 1201, 0, nullptr, closes(1), nullptr},
        {"the ring's price is always one more", 1209, 0, [] { global.gold = 500; }, asks(6, 2),
         [](DialogueTable&) { EXPECT_NE(global.msg[4].find("501"), std::string::npos) << global.msg[4]; }},
        {"solving together ends the route", 1206, 0, [] { global.flag[sidebprogress] = 2; }, closes(3),
         [](DialogueTable&) { EXPECT_EQ(global.flag[sidebfailed], 1); }},
        {"solving together without the route fails nothing", 1206, 0, nullptr, closes(3),
         [](DialogueTable&) { EXPECT_EQ(global.flag[sidebfailed], 0); }},
        {"the watch question", 1217, -1, [] { global.larmor = 14; }, asks(4, 2), nullptr},
        {"the voice question", 1217, -1, [] { global.larmor = 3; }, asks(3, 2), nullptr},
        {"the plea stays on screen", 1217, -1, [] { global.flag[hospitalsidebstage] = 2; }, Shown{1, 0, false, false},
         [](DialogueTable&) { EXPECT_EQ(global.typer, 63); }},
        {"a bagel from the box", 1221, 0, nullptr, closes(1),
         [](DialogueTable&) {
             // Counts up from 0; at 4, as the next row sets it, the box gives nothing more.
             EXPECT_EQ(global.flag[bagelstaken], 1);
             EXPECT_EQ(scr_itemcheck(16), 1);
         }},
        {"the empty box", 1221, 0, [] { global.flag[bagelstaken] = 4; }, closes(1),
         [](DialogueTable&) { EXPECT_EQ(scr_itemcheck(16), 0); }},
        {"the fountain bagel with exactly 120", 1233, 0, [] { global.gold = 120; }, closes(1),
         [](DialogueTable&) { EXPECT_EQ(global.gold, 0); }},
        {"the fountain bagel with 119", 1233, 0, [] { global.gold = 119; }, closes(1),
         [](DialogueTable&) { EXPECT_EQ(global.gold, 119); }},
        {"the manual's controls", 1235, 2, nullptr, closes(4), nullptr},
        {"the article read marks the sign", 1237, 0, nullptr, closes(3),
         [](DialogueTable&) { EXPECT_EQ(global.flag[lostrecruitsign], 1); }},
        {"the article left leaves the sign", 1237, 1, nullptr, closes(1),
         [](DialogueTable&) { EXPECT_EQ(global.flag[lostrecruitsign], 0); }},
        {"the cliff's weapon", 1241, 0, [] { global.tempflag[tempflags::jesterreward] = 2; }, closes(3),
         [](DialogueTable& t) {
             // The reward marker chooses what is given: 2 gives a weapon here and 1 an armour in
             // the next row. Once given it becomes 3, and the progress flag moves on to 6.
             EXPECT_EQ(global.weapon[0], 7);
             EXPECT_EQ(global.flag[jesterprogress], 6);
             EXPECT_EQ(scr_keyitemcheck(*t.caller, 13), 1);
             EXPECT_EQ(global.tempflag[tempflags::jesterreward].num(), 3);
         }},
        {"the cliff's armour with the full bag waits", 1241, 0,
         [] {
             global.tempflag[tempflags::jesterreward] = 1;
             // Filling every slot leaves no room for the armour.
             global.armor.fill(1);
         },
         closes(1),
         [](DialogueTable&) {
             // With no room, neither the progress nor the reward marker moves, so the reward is
             // still there to be claimed on a later try.
             EXPECT_EQ(global.flag[jesterprogress], 0);
             EXPECT_EQ(global.tempflag[tempflags::jesterreward].num(), 1);
         }},
        {"the master of the purple one waits for her", 241, 1, [] { global.char_ = {1, 3, 0}; }, closes(2), nullptr},
        {"her lesson with her in the party", 241, 1, [] { global.char_ = {1, 2, 3}; }, closes(5), nullptr},
        {"late in the story the lesson changes", 241, 0,
         [] {
             global.char_ = {1, 3, 0};
             global.plot = 150;
         },
         closes(2), nullptr},
        {"the test pair", 5001, 1, nullptr, closes(1), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " (" + std::to_string(c.id) + ")");
        global = Globals();
        scr_gamestart();
        // The chapter is set before the row's own preparation, so a row may still choose another.
        global.chapter = 2;
        // An entry may leave fields on its caller, such as "afford". The row where the seller goes
        // unpaid comes right after the paid one and must not start with that field set.
        caller->instance_destroy();
        caller = eng::instance_create<t_dialogue_caller>(0, 0);
        if (c.before) c.before();
        EXPECT_EQ(run(c.id, c.answer), c.shown);
        if (c.after) c.after(*this);
    }
}

// Menus, money boxes and demonstrations that entries open. Until their area registers the
// type, the entry says so once instead of skipping it silently.
TEST_F(DialogueTable, EntriesOpenTheirMenusAndMoneyBoxes) {
    // Neither the globals nor the world is reset between these rows, so menus and boxes from
    // earlier rows are still there when the next one runs.
    const struct {
        int id;
        double answer;
        const char* type;
        double menu_type;  // the fusion menu's `type`, or -1
    } cases[] = {
        {1071, -1, "obj_moneydisplay", -1},  {1075, -1, "obj_moneydisplay", -1},
        {1077, -1, "obj_moneydisplay", -1},  {1145, -1, "obj_moneydisplay", -1},
        {1147, -1, "obj_moneydisplay", -1},  {1232, -1, "obj_moneydisplay", -1},
        {1209, 0, "obj_moneydisplay", -1},   {1102, 0, "obj_fusionmenu", 1},
        {1108, 0, "obj_fusionmenu", 2},      {1136, 0, "obj_fusionmenu", 3},
        {1106, 0, "obj_tutorial_graze", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " opens " + c.type);
        // Clears earlier reports, so the line looked for below can come only from this row.
        eng::clear_reports();
        const eng::TypeInfo* t = eng::type_find(c.type);
        // The count before the run is both the base for the comparison and the index of the new
        // instance.
        const int before = t ? eng::world().count(*t) : 0;
        run(c.id, c.answer);
        if (t) {
            // The money box stands alone: a later offer keeps the one already up.
            const bool single = std::string(c.type) == "obj_moneydisplay";
            // The money box stays at 1 through its rows. Each fusion menu adds one, so the second
            // of them takes the count from 1 to 2.
            ASSERT_EQ(eng::world().count(*t), single ? 1 : before + 1);
            if (c.menu_type >= 0) {
                // Counting from 0, the instance at index before is the one just made: with one
                // menu up already, index 1 is the second.
                EXPECT_EQ(eng::world().find(*t, before)->field("type").num(), c.menu_type);
            }
        } else {
            // With the type not registered, the run must leave this exact line instead of an
            // instance.
            const auto& r = eng::reports();
            EXPECT_NE(std::find(r.begin(), r.end(), std::string("not built yet: ") + c.type),
                      r.end());
        }
    }
}

// The dining room's two lines go into the running scene's queue, not the buffer.
TEST_F(DialogueTable, TheDiningRoomsLinesWaitInTheScenesQueue) {
    // The lines need a scene that is already running, since its queue is where they go.
    auto* m = scr_cutscene_make(*caller);
    for (int id : {1187, 1188}) {
        SCOPED_TRACE(id);
        // A marker text in every slot, so that a write to the first message would show.
        global.msg.fill("* (as it was)/%");
        const double before = m->maximum_command;
        scr_text(*caller, id);
        EXPECT_EQ(global.msg[0], "* (as it was)/%");
        ASSERT_EQ(m->maximum_command, before + 1);
        // The counter stands one above the next free slot, so a command queued when it reads 1
        // lies in slot 0.
        const int slot = int(before) - 1;
        EXPECT_EQ(m->command[size_t(slot)], "msgset");
        EXPECT_EQ(m->args(slot)[0]->num(), 0);
        // Looks for the "/" that ends a message, which shows that real dialogue text was queued
        // without fixing its wording.
        EXPECT_NE(m->args(slot)[1]->str().find("/"), std::string::npos) << m->args(slot)[1]->str();
    }
}

// The baker's prize is a different answer in the cafe and in the restaurant.
TEST_F(DialogueTable, TheBakerAsksByRoom) {
    // The answers shift with the room: the cafe has three options with the prize at 1 and nothing
    // at 2, while the restaurant has two with the prize at 0 and nothing at 1.
    const struct {
        const char* room;
        int choices;
        double prize, nothing;
    } rooms[] = {{"room_dw_castle_cafe", 3, 1, 2}, {"room_dw_castle_restaurant", 2, 0, 1}};
    for (const auto& r : rooms) {
        SCOPED_TRACE(r.room);
        plain_room(r.room);
        // The new room gets a caller of its own, and the entry is run only once that room is in
        // place.
        caller = eng::instance_create<t_dialogue_caller>(0, 0);
        EXPECT_EQ(run(1099).choice, r.choices);
        // Both flags are set so that each room reaches the later prize, the one with four
        // messages.
        global.flag[spincake] = 1;
        global.flag[cakereturned] = 1;
        // Empties the bag, because a Spincake left from the first room would lead to the refusal
        // that allows one at a time.
        global.item.fill(0);
        EXPECT_EQ(run(1100, r.prize), closes(4));
        EXPECT_EQ(scr_itemcheck(7), 1);
        EXPECT_EQ(run(1100, r.nothing), closes(0));
    }
    plain_room("room_core_test");
    caller = eng::instance_create<t_dialogue_caller>(0, 0);
    // The buffer is cleared and read by hand here: there is no box to sum up, and the check is
    // just that the first message stays empty.
    global.msg.fill("");
    scr_text(*caller, 1099);
    EXPECT_EQ(global.msg[0], "") << "elsewhere the baker writes only labels";
}

}  // namespace
