/*
 * Reads a run's scene log into boxes plus one flat list of events, then holds the census rows of
 * one road against it. The reader ties the two together: a box remembers how many events had been
 * logged when it opened, so a pair of boxes marks out a slice of the event list. Rows naming "box"
 * check a single box, rows naming "between" check such a slice. Both append a sentence per
 * mismatch to a shared list, so an empty list means the rows held.
 */
#include "tests/scenarios/scene_census.h"

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/base/paths.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// One opened box with the messages typed in it. The frame, speaker, face and side come from the
// line that opened it; later lines with the same id add only messages.
struct CensusBox {
    long frame = 0;
    long id = 0;
    std::string speaker;
    int face = 0, side = 1;
    std::vector<std::string> msgs;
    std::vector<std::string> choice;
    size_t first_event = 0, end_event = 0;  // the events logged while it was the last box opened
};

struct CensusLog {
    std::vector<CensusBox> boxes;
    std::vector<json> events;  // songs, freed songs, queue commands, actors made, in order
};

CensusLog read_census_log(const fs::path& file) {
    CensusLog log;
    std::ifstream in(file);
    // Holds the index of the latest box opened under an id, so an id used again sends later
    // messages to the newer box. Indexes stay good when the vector grows, where pointers would
    // not.
    std::map<long, size_t> by_id;
    std::string line;
    while (std::getline(in, line)) {
        // With exceptions off, a line that does not parse comes back as a discarded value, which
        // is not an object, so blank or broken lines are skipped.
        const json j = json::parse(line, nullptr, false);
        if (!j.is_object()) continue;
        if (j.contains("box")) {
            const long id = j["box"].get<long>();
            // "side" is what tells an opening from a further message: with it a new box starts,
            // without it the message joins the box of that id, or is dropped if no such box was
            // opened.
            if (j.contains("side")) {
                if (!log.boxes.empty()) log.boxes.back().end_event = log.events.size();
                CensusBox b;
                b.frame = j.value("frame", 0L);
                b.id = id;
                b.speaker = j.value("speaker", std::string());
                b.face = j.value("face", 0);
                b.side = j.value("side", 1);
                // Pushed even when "msg" is absent, so a box has at least one message; census_box
                // relies on that when it calls front().
                b.msgs.push_back(j.value("msg", std::string()));
                b.first_event = b.end_event = log.events.size();
                by_id[id] = log.boxes.size();
                log.boxes.push_back(std::move(b));
            } else if (auto it = by_id.find(id); it != by_id.end()) {
                log.boxes[it->second].msgs.push_back(j.value("msg", std::string()));
            }
        } else if (j.contains("choice")) {
            // A choice line is credited to the box opened last, whatever came between; before the
            // first box it is dropped.
            if (!log.boxes.empty())
                for (const json& l : j["choice"]) log.boxes.back().choice.push_back(l.get<std::string>());
        } else {
            log.events.push_back(j);
        }
    }
    if (!log.boxes.empty()) log.boxes.back().end_event = log.events.size();
    return log;
}

// A string shorter than the prefix compares unequal, and an empty prefix matches anything.
bool census_starts(const std::string& s, const std::string& p) { return s.compare(0, p.size(), p) == 0; }

// The face, small-face and cue codes of a message ("\E3* Hi\f0/" gives "E3 f0").
std::string census_codes(const std::string& m) {
    std::string out;
    // A code needs a backslash, a letter and one character more, hence the bound; adding to i
    // instead of subtracting from size() avoids wrapping on short messages. "\F2\E0/" gives "F2
    // E0".
    for (size_t i = 0; i + 2 < m.size(); ++i)
        if (m[i] == '\\' && std::string("EFfmM").find(m[i + 1]) != std::string::npos) {
            out += (out.empty() ? "" : " ") + m.substr(i + 1, 2);
            i += 2;
        }
    return out;
}

// The first box from `from` on whose first message starts with `start`; boxes.size() if none.
size_t census_box(const CensusLog& log, const std::string& start, size_t from) {
    for (size_t i = from; i < log.boxes.size(); ++i)
        if (census_starts(log.boxes[i].msgs.front(), start)) return i;
    return log.boxes.size();
}

std::string census_quoted(const std::string& s) { return "\"" + s + "\""; }

void census_check_box(const json& row, const CensusLog& log, std::vector<std::string>& out, const std::string& scene) {
    const std::string start = row["box"].get<std::string>();
    size_t from = 0;
    if (row.contains("after")) {
        from = census_box(log, row["after"].get<std::string>(), 0);
        if (from == log.boxes.size()) {
            out.push_back(scene + ": no box opens with " + census_quoted(row["after"].get<std::string>()));
            return;
        }
        // The search starts past the "after" box, so a box cannot count as coming after itself. If
        // that box was the last, the search below begins at size() and reports no match.
        ++from;
    }
    const size_t i = census_box(log, start, from);
    if (i == log.boxes.size()) {
        out.push_back(scene + ": no box opens with " + census_quoted(start));
        return;
    }
    const CensusBox& b = log.boxes[i];
    const std::string at = scene + ": the box " + census_quoted(start) + " (frame " + std::to_string(b.frame) + ")";
    if (row.contains("messages") && int(b.msgs.size()) != row["messages"].get<int>())
        out.push_back(at + " types " + std::to_string(b.msgs.size()) + " messages, its row " +
                      std::to_string(row["messages"].get<int>()));
    if (row.contains("speaker") && b.speaker != row["speaker"].get<std::string>())
        out.push_back(at + " is spoken by " + census_quoted(b.speaker) + ", its row by " + census_quoted(row["speaker"].get<std::string>()));
    if (row.contains("face") && b.face != row["face"].get<int>())
        out.push_back(at + " opens with face " + std::to_string(b.face) + ", its row " + std::to_string(row["face"].get<int>()));
    if (row.contains("side")) {
        // Side 0 is the top; any other number reads as the bottom.
        const std::string side = b.side == 0 ? "top" : "bottom";
        if (side != row["side"].get<std::string>()) out.push_back(at + " stands at the " + side + ", its row at the " + row["side"].get<std::string>());
    }
    if (row.contains("codes")) {
        const auto& want = row["codes"];
        // Compares as many messages as the row lists, so extra messages pass here and are caught
        // only by "messages". A message the box lacks gives "(none)", which differs from the "" of
        // a message without codes.
        for (size_t k = 0; k < want.size(); ++k) {
            const std::string got = k < b.msgs.size() ? census_codes(b.msgs[k]) : "(none)";
            if (got != want[k].get<std::string>())
                out.push_back(at + " message " + std::to_string(k) + " has codes " + census_quoted(got) + ", its row " + census_quoted(want[k].get<std::string>()));
        }
    }
    if (row.contains("choice")) {
        std::vector<std::string> want;
        for (const json& l : row["choice"]) want.push_back(l.get<std::string>());
        // The labels must agree in number, order and text.
        if (b.choice != want) {
            std::string got;
            for (const std::string& l : b.choice) got += (got.empty() ? "" : " / ") + l;
            out.push_back(at + " offers " + census_quoted(got) + ", not its row's labels");
        }
    }
}

void census_check_between(const json& row, const CensusLog& log, std::vector<std::string>& out, const std::string& scene) {
    const std::string a = row["between"][0].get<std::string>(), z = row["between"][1].get<std::string>();
    const size_t i = census_box(log, a, 0);
    // The search for the last box includes the first one, so both texts may find the same box,
    // leaving an empty slice. If the first is not found, j becomes size() too and one finding
    // covers both cases.
    const size_t j = i == log.boxes.size() ? i : census_box(log, z, i);
    if (j == log.boxes.size()) {
        out.push_back(scene + ": no boxes " + census_quoted(a) + " … " + census_quoted(z));
        return;
    }
    // The slice is half open: events logged after the first box opened count, those logged once
    // the last box has opened do not. With first_event 0 and 2, events 0 and 1 are looked at.
    const size_t e0 = log.boxes[i].first_event, e1 = log.boxes[j].first_event;
    const std::string at = scene + ": from " + census_quoted(a) + " to " + census_quoted(z);
    // Counts the matching events in the slice. The reader stores only objects as events, which the
    // value() calls in the matchers need.
    auto count = [&](auto&& match) {
        int n = 0;
        for (size_t e = e0; e < e1; ++e) n += match(log.events[e]) ? 1 : 0;
        return n;
    };
    if (row.contains("frames_at_least") && log.boxes[j].frame - log.boxes[i].frame < row["frames_at_least"].get<long>())
        out.push_back(at + " takes " + std::to_string(log.boxes[j].frame - log.boxes[i].frame) +
                      " frames, its row at least " + std::to_string(row["frames_at_least"].get<long>()));
    if (row.contains("song")) {
        const std::string song = row["song"].get<std::string>();
        if (!count([&](const json& e) { return e.value("song", std::string()) == song; }))
            out.push_back(at + " no song " + census_quoted(song) + " starts");
    }
    if (row.value("songs_freed", false) && !count([](const json& e) { return e.contains("songs_freed"); }))
        out.push_back(at + " the songs are never freed");
    if (row.contains("actor_made")) {
        const std::string who = row["actor_made"].get<std::string>();
        if (!count([&](const json& e) { return e.value("actor_made", std::string()) == who; }))
            out.push_back(at + " no actor " + census_quoted(who) + " is made");
    }
    if (row.contains("cmd")) {
        const std::string cmd = row["cmd"].get<std::string>(), actor = row.value("actor", std::string());
        // Without "at_least" a single matching command is enough, and without "actor" the command
        // counts on anyone.
        const int want = row.value("at_least", 1);
        const int got = count([&](const json& e) {
            return e.value("cmd", std::string()) == cmd && (actor.empty() || e.value("actor", std::string()) == actor);
        });
        if (got < want)
            out.push_back(at + " " + census_quoted(cmd) + (actor.empty() ? "" : " on " + actor) + " comes " +
                          std::to_string(got) + " times, its row at least " + std::to_string(want));
    }
}

const json& census_rows() {
    // Parsed on the first call and kept for the life of the program, so the returned reference
    // stays valid. A file that is not a JSON array gives no rows.
    static const json rows = [] {
        std::ifstream in(fs::path(eng::source_dir()) / "tests/scenarios/scene_census.json");
        json j = json::parse(in, nullptr, false);
        return j.is_array() ? j : json::array();
    }();
    return rows;
}

std::vector<std::string> census_findings(const json& rows, const std::string& road, const fs::path& file) {
    std::vector<std::string> out;
    // A log that cannot be opened reads as one with no boxes, so the road's "box" and "between"
    // rows turn into findings instead of passing unseen.
    const CensusLog log = read_census_log(file);
    for (const json& row : rows) {
        if (row.value("road", std::string()) != road) continue;
        const std::string scene = "scene census: " + row.value("scene", std::string("?"));
        // A row with both keys is checked as a "box" row only.
        if (row.contains("box")) census_check_box(row, log, out, scene);
        else if (row.contains("between")) census_check_between(row, log, out, scene);
        else out.push_back(scene + ": a row with neither \"box\" nor \"between\"");
    }
    return out;
}

}  // namespace

bool scene_census_has_rows(const std::string& road) {
    for (const json& row : census_rows())
        if (row.value("road", std::string()) == road) return true;
    return false;
}

std::vector<std::string> scene_census_findings(const std::string& road, const fs::path& log) {
    return census_findings(census_rows(), road, log);
}

std::vector<std::string> scene_census_findings_for(const std::string& rows_json, const std::string& road,
                                                   const fs::path& log) {
    // Text that is not a JSON array counts as no rows, so nothing is found.
    const json rows = json::parse(rows_json, nullptr, false);
    return census_findings(rows.is_array() ? rows : json::array(), road, log);
}
