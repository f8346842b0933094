// The platform-safe file layer: every file the game keeps for the player goes through here.
// On PC each name is a real file in the save directory; on consoles every "file" is one text in
// the in-memory map global.savedata, stored as one save container in the background.
#pragma once
#include <string>
#include <vector>

#include "engine/base/value.h"

// A text-file handle; -1 is "no handle" (a console read of a missing file).
using ossafe_handle = int;
constexpr ossafe_handle ossafe_no_handle = -1;

// The save container and its settings.
inline constexpr const char* ossafe_container_name = "velmorise.sav";
inline constexpr const char* ossafe_container_old_name = "velmorise_ch1.sav";
// Where the bytes of a container that did not decode are kept.
inline constexpr const char* ossafe_container_damaged_name = "velmorise_damaged.sav";
inline constexpr const char* ossafe_group_name = "Velmorise";
inline constexpr const char* ossafe_slot_title = "VELMORISE";
inline constexpr const char* ossafe_slot_subtitle = "VELMORISE Save Data";
inline constexpr double ossafe_slot_size = 31457280;

// Start-up: finishes or drops a save that a crash cut short, and removes stale temporaries.
void ossafe_init();
bool ossafe_file_exists(const std::string& name);
bool ossafe_file_delete(const std::string& name);  // false when the file stays

ossafe_handle ossafe_file_text_open_read(const std::string& name);
ossafe_handle ossafe_file_text_open_write(const std::string& name);
// True when the file was written (PC: on the disk; consoles: in the map).
bool ossafe_file_text_close(ossafe_handle h);
bool ossafe_file_text_eof(ossafe_handle h);
double ossafe_file_text_read_real(ossafe_handle h);
std::string ossafe_file_text_read_string(ossafe_handle h);
std::string ossafe_file_text_readln(ossafe_handle h);
void ossafe_file_text_write_real(ossafe_handle h, double v);
void ossafe_file_text_write_string(ossafe_handle h, const std::string& s);
void ossafe_file_text_writeln(ossafe_handle h);

// One ini file at a time, always as a pair around the engine's ini reads and writes.
// An ini still open is closed (and so kept) first. Close gives false when a changed ini could
// not be written.
void ossafe_ini_open(const std::string& name);
bool ossafe_ini_close();

// Console container operations (nothing on PC). A request while another runs is dropped.
void ossafe_savedata_save();
void ossafe_savedata_load();
void ossafe_savedata_load_old_check();
// Whether a container operation is awaited.
bool ossafe_savedata_busy();

// The frame service's handling of a later container result (consoles): acts only on the awaited
// id. `data` is the async payload: "id", "status" (success), "buffer" (a load's bytes).
// Returns true when the result was the awaited one.
bool ossafe_savedata_async_result(const eng::ValueMap& data);
// The start-up load's result: true when the container was read and decoded into
// global.savedata. A container that was read but does not decode counts as missing (so the
// older container is tried); its bytes are kept aside first as ossafe_container_damaged_name.
bool ossafe_savedata_load_result(const eng::ValueMap& data);
// Decodes a container's bytes (JSON text up to its zero byte) into global.savedata; text that is
// not a JSON object leaves an empty map and gives false. Members that are not a file's text are
// left out and said; `partial` is then set (the caller keeps the bytes aside).
bool ossafe_savedata_decode(const std::string& bytes, bool* partial = nullptr);

// PC: ends the program; consoles: restarts the game.
void ossafe_game_end();

// Console list lines: a whole array as one line of the file.
void scr_ds_list_write(ossafe_handle h, const eng::ValueArray& a, int count);
void scr_ds_list_write(ossafe_handle h, const std::vector<double>& a, int count);
void scr_ds_list_write(ossafe_handle h, const std::vector<std::string>& a, int count);
eng::ValueArray scr_ds_list_read(ossafe_handle h);

// Shape drawing with the PlayStation one-pixel correction.
void ossafe_fill_rectangle(double x1, double y1, double x2, double y2);
