// The songs at every dump of a road, judged against the song table
// (tests/fixtures/songs/song_table.json): a field room plays its row's song or its silence,
// a battle its own song alone, and no two songs sound at once.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

// What is wrong at the dumps a run left in `dir`, less the findings known and listed with
// their reason; each names its dump.
std::vector<std::string> road_song_findings(const std::filesystem::path& dir);
// Whether a script is a road: the main road, or a script that branches off one.
bool judged_for_songs(const std::filesystem::path& script, bool branches);
