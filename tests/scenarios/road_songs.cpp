/*
 * Gathers song findings from the JSON dumps in a folder, judging each against one song table that
 * is loaded on first use and kept for the process.
 */
#include "tests/scenarios/road_songs.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/base/paths.h"
#include "game/devtools/song_table.h"

namespace fs = std::filesystem;

namespace {

const songs::Table& road_song_table() {
    static const songs::Table t = [] {
        songs::Table s;
        std::string err;
        // The error text is dropped here; a table left without rows is what the caller reports.
        s.load(std::string(eng::source_dir()) + "/tests/fixtures/songs/song_table.json", err);
        return s;
    }();
    return t;
}

}  // namespace

bool judged_for_songs(const fs::path& script, bool branches) {
    // The main road branches off nothing, so it is known by its file name, whatever its folder.
    return branches || script.filename() == "whole_opening.txt";
}

std::vector<std::string> road_song_findings(const fs::path& dir) {
    std::vector<std::string> out;
    const songs::Table& t = road_song_table();
    if (t.rows.empty()) {
        out.push_back("the song table cannot be read");
        return out;
    }
    std::error_code ec;
    // With the error code, a folder that cannot be opened yields no entries instead of throwing.
    for (const auto& e : fs::directory_iterator(dir, ec)) {
        if (!e.is_regular_file() || e.path().extension() != ".json") continue;
        std::ifstream in(e.path());
        // Malformed JSON gives a discarded value, not an exception, and the object test below
        // skips it.
        const nlohmann::json d = nlohmann::json::parse(in, nullptr, false);
        if (!d.is_object() || !d.contains("audio") || !d.contains("globals")) continue;
        const std::string name = e.path().filename().string();
        const std::string room =
            d.contains("room") && d["room"].is_object() ? d["room"].value("name", std::string()) : "";
        const double plot = d["globals"].is_object() ? d["globals"].value("plot", -1.0) : -1.0;
        for (const songs::Finding& f : songs::song_findings(t, d))
            out.push_back(name + " (" + room + ", story " + nlohmann::json(plot).dump() + "): " + f.kind + ": " +
                              f.text);
    }
    // Directory order is unspecified; sorting keeps the list stable between runs.
    std::sort(out.begin(), out.end());
    return out;
}
