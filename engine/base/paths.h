// Where things live: the game's data directory (catalogues, rooms, language files,
// optional art and music) and the save directory (every file the game writes).
#pragma once
#include <string>

namespace eng {

// The data directory: --data-dir, else ./data beside the working directory, else the
// source tree's data/ (so builds run from their build directory).
const std::string& data_dir();
void set_data_dir(const std::string& dir);
// data_dir() + "/" + rel.
std::string data_path(const std::string& rel);
// The source tree this build was configured from (the tests' fixtures and the data fallback).
// Only paths.cpp is compiled with it, so every other object stays the same between checkouts.
const char* source_dir();

// The save directory: --save-dir, else the platform's per-user folder. Created on demand.
// Without HOME, the per-user folder is found from the account's own home folder.
const std::string& save_dir();
void set_save_dir(const std::string& dir);
// How the per-user save folder had to be found when the usual way failed ("" when it did not),
// for start-up to say once.
const std::string& save_dir_note();

// A path for a file name that came from the game (possibly from outside input), confined
// to the save directory: absolute paths, ".." segments and empty names are refused
// (returns the empty string).
std::string save_path(const std::string& name);

// The game's folder (the data folder, or the save folder once it is known) that `path` names a
// file in, by its words alone ("" when neither): what the game reads there must lie there.
std::string folder_holding(const std::string& path);
// The same for the save folder alone.
std::string save_folder_holding(const std::string& path);

}  // namespace eng
