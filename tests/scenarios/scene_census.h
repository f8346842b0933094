// The scene census: a row for each beat of the chapter's scenes (tests/scenarios/scene_census.json),
// held against what a road's run showed (the `--scene-log` it wrote). A road with rows writes the
// log as the scenario test plays it, so the census costs that test only the reading.
//
// A row names its road (the script's path under tests/scenarios), the scene and one of:
//   "box": the start of a box's first message (English, codes and all), with what the box must
//          hold: "messages" (every message it types, face changes among them), "speaker", "face"
//          (the portrait it opens with), "side" ("top" or "bottom"), "codes" (the face, small
//          face and cue codes of each message in order, e.g. "E3" or "F2 E0"), "choice" (the
//          labels offered while it stands); "after" (a box that comes before it) tells apart
//          boxes that open alike.
//   "between": [first box, last box], with "song" (a song started), "songs_freed" (true), or
//          "cmd" with "actor" and "at_least" (a queue command on an actor, counted), all from
//          the first box's opening to the last one's; "frames_at_least" the time between the two.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

// The rows of `road` (a path under tests/scenarios, "story/whole_opening.txt"), from the census.
bool scene_census_has_rows(const std::string& road);
// What the run's log shows short of its rows (empty: every row holds).
std::vector<std::string> scene_census_findings(const std::string& road, const std::filesystem::path& log);
// The same for given rows (a JSON array, as in the census file).
std::vector<std::string> scene_census_findings_for(const std::string& rows_json, const std::string& road,
                                                   const std::filesystem::path& log);
