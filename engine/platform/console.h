// Which machine this is, and local stand-ins for the console system services, so the
// console-only paths of the game (save container, users, trophies, activities) run on a PC.
// Every stand-in service logs one line, "[console] ...", of what the console would do.
#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace eng {

enum class PlatformKind { pc, switch_, ps4, ps5 };
PlatformKind platform_kind();
void set_platform_kind(PlatformKind k);
bool is_console();  // Switch, PS4, PS5
// "pc", "switch", "ps4", "ps5".
const char* platform_kind_name(PlatformKind k);
bool platform_kind_from_name(const std::string& name, PlatformKind& out);

// ---- Save data ----
// Files live under <save_dir>/console/. A save or load completes between frames: the
// result reaches every instance's async_event as AsyncKind::save_load with
// {"id": id, "status": 1 or 0, "file": name} and, for a load, "buffer": the bytes as a string.
void savedata_begin_group(const std::string& title, const std::string& subtitle, double size);
int savedata_save_async(std::string_view bytes, const std::string& file);
int savedata_load_async(const std::string& file);
bool savedata_commit();  // Switch: commits the mounted save data
// A free name to keep a damaged copy of `file` under (NAME_damaged.EXT, NAME_damaged_2.EXT, …),
// never one already taken; "" when all are.
std::string savedata_aside_name(const std::string& file);
// Test hook: the next save or load fails (reported with status 0; a failed save leaves the
// stored file as it was).
void console_fail_next_savedata(bool fail = true);

// ---- Users (Switch) ----
std::string switch_pick_user();  // a fixed local user id
bool switch_open_user(const std::string& id);
std::string switch_current_user();  // "" until a user is opened

// ---- PlayStation ----
int ps_enter_button_assign();  // 0: circle confirms, 1: cross confirms
void ps_set_enter_button_assign(int v);
void trophy_init();
// Unlocks and persists in <save_dir>/console/trophies.json; false when already unlocked.
bool trophy_unlock(int id);
bool trophy_is_unlocked(int id);
void post_activity(const std::string& name, bool start);

// ---- System state ----
bool console_system_paused();
void console_set_system_paused(bool paused);

// ---- Developer-tool facilities ----
// The platform clipboard: the system one with a window, otherwise kept in memory.
void clipboard_set_text(const std::string& text);
std::string clipboard_text();
// A text-entry prompt: the handler when one is set, else the platform prompt, which gives
// the default where it cannot ask (headless).
std::string prompt_text(const std::string& caption, const std::string& def);
void set_prompt_handler(std::function<std::string(const std::string&, const std::string&)> h);

// Forgets all stand-in state kept in memory (tests).
void console_reset();

}  // namespace eng
