// The census's reading of a run's scene log, on a small log written here: a box shorter than
// its row, a wrong speaker or label, a missing song or move is a finding; a box as its row
// has it is none.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/scenarios/scene_census.h"

namespace fs = std::filesystem;

namespace {

// Writes two boxes: id 7 with one message and a choice, then id 9 with three messages. The facing
// command and the song fall between their openings, as events 0 and 1. The process id in the name
// keeps test processes running side by side off each other's file.
fs::path write_census_log() {
    const fs::path p = fs::temp_directory_path() / ("scene_census_" + std::to_string(::getpid()) + ".jsonl");
    // The temporary stream closes at the end of this statement, so the log is complete before
    // anyone reads it. In the raw strings "\\E2" is JSON's escape for a single backslash.
    std::ofstream(p) << R"({"frame":10,"box":7,"side":0,"speaker":"zunka","face":1,"msg":"\\E2* You going home?/"})" "\n"
                     << R"({"frame":12,"choice":["#Yeah","#Not yet"]})" "\n"
                     << R"({"frame":20,"cmd":"facing","scene":"obj_x","actor":"zunka","args":["l"]})" "\n"
                     << R"({"frame":21,"song":"home.ogg"})" "\n"
                     << R"({"frame":30,"box":9,"side":1,"speaker":"ylvane","face":0,"msg":"* Oh!/"})" "\n"
                     << R"({"frame":40,"box":9,"msg":"\\F2\\E0/"})" "\n"
                     << R"({"frame":50,"box":9,"msg":"* Pie./%"})" "\n";
    return p;
}

// The log is read in full before it is removed, and the findings hold their own text. Rows must
// name the road "r.txt" to be checked.
std::vector<std::string> census_findings_here(const std::string& rows) {
    const fs::path log = write_census_log();
    auto out = scene_census_findings_for(rows, "r.txt", log);
    fs::remove(log);
    return out;
}

// The last row names another road, so it yields nothing although no box opens with its text. The
// empty entries in "codes" stand for messages that carry no code.
TEST(SceneCensus, ABoxAsItsRowHasItIsNoFinding) {
    EXPECT_TRUE(census_findings_here(R"([
        {"road":"r.txt","scene":"a","box":"\\E2* You going","speaker":"zunka","face":1,"side":"top",
         "messages":1,"codes":["E2"],"choice":["#Yeah","#Not yet"]},
        {"road":"r.txt","scene":"b","box":"* Oh!","after":"\\E2* You","speaker":"ylvane","messages":3,
         "side":"bottom","codes":["","F2 E0",""]},
        {"road":"r.txt","scene":"c","between":["\\E2* You","* Oh!"],"song":"home.ogg"},
        {"road":"r.txt","scene":"d","between":["\\E2* You","* Oh!"],"cmd":"facing","actor":"zunka"},
        {"road":"other.txt","scene":"e","box":"* Never"}])")
                    .empty());
}

// A row here departs from the log in one way, so it gives one finding. In the "after" case box 7
// does exist, but the search starts past box 9 and so misses it.
TEST(SceneCensus, WhatTheGameShowsShortOfItsRowIsAFinding) {
    const struct {
        const char* row;
        const char* finding;
    } cases[] = {
        {R"({"road":"r.txt","scene":"s","box":"* Oh!","messages":8})", "types 3 messages, its row 8"},
        {R"({"road":"r.txt","scene":"s","box":"* Oh!","speaker":"zunka"})", "spoken by \"ylvane\""},
        {R"({"road":"r.txt","scene":"s","box":"* Oh!","side":"top"})", "stands at the bottom"},
        {R"({"road":"r.txt","scene":"s","box":"* Oh!","face":4})", "opens with face 0"},
        {R"({"road":"r.txt","scene":"s","box":"* Oh!","codes":["","F2 E1"]})", "message 1 has codes \"F2 E0\""},
        {R"({"road":"r.txt","scene":"s","box":"\\E2* You","choice":["Yes","Not yet"]})", "offers \"#Yeah / #Not yet\""},
        {R"({"road":"r.txt","scene":"s","box":"* Gone"})", "no box opens with \"* Gone\""},
        {R"({"road":"r.txt","scene":"s","box":"\\E2* You","after":"* Oh!"})", "no box opens with \"\\E2* You\""},
        {R"({"road":"r.txt","scene":"s","between":["\\E2* You","* Oh!"],"song":"town.ogg"})", "no song \"town.ogg\""},
        {R"({"road":"r.txt","scene":"s","between":["\\E2* You","* Oh!"],"cmd":"facing","actor":"zunka","at_least":4})",
         "comes 1 times, its row at least 4"},
        {R"({"road":"r.txt","scene":"s","between":["\\E2* You","* Oh!"],"songs_freed":true})", "never freed"},
    };
    for (const auto& c : cases) {
        const auto out = census_findings_here(std::string("[") + c.row + "]");
        // Fatal on purpose of the next line, which reads out[0]; the row is printed to show which
        // case failed.
        ASSERT_EQ(out.size(), 1u) << c.row;
        EXPECT_NE(out[0].find(c.finding), std::string::npos) << out[0];
    }
}

}  // namespace
