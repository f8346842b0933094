#include "game/core/ossafe.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "engine/core/world.h"
#include "engine/io/files.h"
#include "engine/io/ini.h"
#include "engine/io/json.h"
#include "engine/io/listtext.h"
#include "engine/io/numtext.h"
#include "engine/base/paths.h"
#include "engine/platform/console.h"
#include "engine/platform/messages.h"
#include "game/core/gamestart.h"
#include "game/state/globals.h"

namespace {

// A handle of either road. On PC it wraps the engine's text-file handle (reads load the file
// whole, writes reach the disk atomically at closing); on consoles it is the record of the
// in-memory road: the file's lines for reading, the gathered text for writing.
struct Handle {
    bool pc = false;
    int file = -1;  // PC: the engine's handle
    bool is_write = false;
    // console read: the stored text, its number of lines, the current line and where it starts
    std::string text;
    size_t num_lines = 0;
    size_t line = 0;
    size_t line_start = 0;
    bool line_read = false;
    // console write
    std::string filename;
    std::string data;
};

std::map<int, Handle> g_handles;
int g_next_handle = 1;

std::string lower(std::string s) {
    for (auto& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool console() { return global.is_console; }

Handle* handle(ossafe_handle h) {
    auto it = g_handles.find(h);
    return it == g_handles.end() ? nullptr : &it->second;
}

// A stored text as lines: a line feed ends a line, one carriage return right before it is part
// of the line end, a last line without a line end is still a line, and no empty last line.
// Lines are found as they are read, so a huge text costs no more memory than itself.
size_t count_lines(const std::string& text) {
    size_t n = 0, pos = 0;
    while (pos < text.size()) {
        size_t lf = text.find('\n', pos);
        ++n;
        if (lf == std::string::npos) break;
        pos = lf + 1;
    }
    return n;
}

// The line that starts at `start`, without its line end.
std::string line_at(const std::string& text, size_t start) {
    size_t lf = text.find('\n', start);
    size_t end = lf == std::string::npos ? text.size() : lf;
    if (lf != std::string::npos && end > start && text[end - 1] == '\r') --end;
    return text.substr(start, end - start);
}

ossafe_handle add_handle(Handle h) {
    int id = g_next_handle++;
    g_handles.emplace(id, std::move(h));
    return id;
}

// A line that is not a number (garbage, NaN, an infinity) reads as 0 on both roads.
double parse_number(const std::string& s) {
    double v = 0;
    return eng::parse_saved_number(s, v) ? v : 0;
}

eng::ValueMap& savedata_map() {
    if (!global.savedata.is_map()) global.savedata = eng::Value::map();
    return global.savedata.dict();
}

}  // namespace

namespace {
// The files the game keeps in the save folder: only their temporaries are swept at start-up.
// A player's "filech_notes" or "keyconfig_mine.ini" merely looks like one and is left alone.
bool own_save_file(std::string_view n) {
    auto digits = [&](std::string_view& s) {
        size_t k = 0;
        while (k < s.size() && s[k] >= '0' && s[k] <= '9') ++k;
        s.remove_prefix(k);
        return k > 0;
    };
    auto take = [&](std::string_view& s, std::string_view p) {
        if (s.substr(0, p.size()) != p) return false;
        s.remove_prefix(p.size());
        return true;
    };
    std::string_view s = n;
    if (take(s, "filech")) {  // filechC_S, filechC_S_damaged, filechC_S_damaged_K
        if (!digits(s) || !take(s, "_") || !digits(s)) return false;
        if (s.empty()) return true;
        if (!take(s, "_damaged")) return false;
        return s.empty() || (take(s, "_") && digits(s) && s.empty());
    }
    if (take(s, "keyconfig_")) return digits(s) && s == ".ini";
    return n == "vm.ini" || n == "true_config.ini" || n == "bulletpattern.txt";
}
}  // namespace

void ossafe_init() {
    // A save cut short by a crash is finished or dropped whole, and its temporaries go.
    eng::files_set_own_names(&own_save_file);
    if (!eng::save_dir_note().empty()) eng::report_problem("save: " + eng::save_dir_note());
    const std::string said = eng::files_recover_save_dir();
    if (!said.empty()) eng::report_problem("save: " + said);
}

bool ossafe_file_exists(const std::string& name) {
    if (console()) {
        if (!global.savedata.is_map()) return false;
        return global.savedata.dict().count(name) > 0;
    }
    return eng::file_exists(name);
}

bool ossafe_file_delete(const std::string& name) {
    if (console()) {
        if (global.savedata.is_map()) global.savedata.dict().erase(name);
        return true;
    }
    return eng::file_delete(name) || !eng::file_exists(name);
}

ossafe_handle ossafe_file_text_open_read(const std::string& name) {
    Handle h;
    if (console()) {
        if (!global.savedata.is_map()) return ossafe_no_handle;
        const auto& m = global.savedata.dict();
        auto it = m.find(lower(name));
        if (it == m.end()) return ossafe_no_handle;
        h.text = it->second.str();
        h.num_lines = count_lines(h.text);
        return add_handle(std::move(h));
    }
    h.pc = true;
    h.file = eng::file_text_open_read(name);
    if (h.file < 0) return ossafe_no_handle;
    return add_handle(std::move(h));
}

ossafe_handle ossafe_file_text_open_write(const std::string& name) {
    Handle h;
    h.is_write = true;
    if (console()) {
        h.filename = lower(name);
        return add_handle(std::move(h));
    }
    h.pc = true;
    // A name the save directory refuses (absolute, "..") gets no file at all.
    h.file = eng::file_text_open_write(name);
    if (h.file < 0) return ossafe_no_handle;
    return add_handle(std::move(h));
}

bool ossafe_file_text_close(ossafe_handle id) {
    Handle* h = handle(id);
    if (!h) return false;
    bool ok = true;
    if (h->pc)
        ok = eng::file_text_close(h->file);
    else if (h->is_write)
        savedata_map()[h->filename] = eng::Value(h->data);
    g_handles.erase(id);
    return ok;
}

bool ossafe_file_text_eof(ossafe_handle id) {
    Handle* h = handle(id);
    if (!h || h->is_write) return true;
    if (h->pc) return eng::file_text_eof(h->file);
    return h->line >= h->num_lines;
}

double ossafe_file_text_read_real(ossafe_handle id) {
    Handle* h = handle(id);
    if (!h || h->is_write) return 0;
    // Both roads read the line as text and parse it the same way.
    if (h->pc) return parse_number(eng::file_text_read_string(h->file));
    if (h->line_read || h->line >= h->num_lines) return 0;
    h->line_read = true;
    return parse_number(line_at(h->text, h->line_start));
}

std::string ossafe_file_text_read_string(ossafe_handle id) {
    Handle* h = handle(id);
    if (!h || h->is_write) return {};
    if (h->pc) return eng::file_text_read_string(h->file);
    if (h->line_read || h->line >= h->num_lines) return {};
    h->line_read = true;
    return line_at(h->text, h->line_start);
}

std::string ossafe_file_text_readln(ossafe_handle id) {
    Handle* h = handle(id);
    if (!h || h->is_write) return {};
    if (h->pc) return eng::file_text_readln(h->file);
    h->line_read = false;
    std::string out;
    if (h->line < h->num_lines) {
        out = line_at(h->text, h->line_start) + "\r\n";
        size_t lf = h->text.find('\n', h->line_start);
        h->line_start = lf == std::string::npos ? h->text.size() : lf + 1;
    }
    ++h->line;
    return out;
}

void ossafe_file_text_write_real(ossafe_handle id, double v) {
    Handle* h = handle(id);
    if (!h || !h->is_write) return;
    if (h->pc)
        eng::file_text_write_real(h->file, v);
    else
        h->data += eng::number_to_string(v);
}

void ossafe_file_text_write_string(ossafe_handle id, const std::string& s) {
    Handle* h = handle(id);
    if (!h || !h->is_write) return;
    if (h->pc)
        eng::file_text_write_string(h->file, s);
    else
        h->data += s;
}

void ossafe_file_text_writeln(ossafe_handle id) {
    Handle* h = handle(id);
    if (!h || !h->is_write) return;
    if (h->pc)
        eng::file_text_writeln(h->file);
    else
        h->data += "\r\n";
}

void ossafe_ini_open(const std::string& name) {
    if (console()) {
        // One ini at a time: an ini still open is stored first, so its edits are kept.
        if (global.current_ini.is_string()) ossafe_ini_close();
        std::string key = lower(name);
        global.current_ini = eng::Value(key);
        std::string text;
        if (global.savedata.is_map()) {
            const auto& m = global.savedata.dict();
            auto it = m.find(key);
            if (it != m.end()) text = it->second.str();
        }
        eng::ini_open_from_string(text);
        return;
    }
    eng::ini_open(name);
}

bool ossafe_ini_close() {
    if (console()) {
        if (!global.current_ini.is_string()) return true;
        std::string text = eng::ini_close();
        savedata_map()[global.current_ini.str()] = eng::Value(text);
        global.current_ini = eng::Value();
        return true;
    }
    return eng::ini_close_written();
}

bool ossafe_savedata_busy() { return global.savedata_async_id >= 0 || global.savedata_async_load; }

namespace {
void begin_group() {
    eng::savedata_begin_group(ossafe_slot_title, ossafe_slot_subtitle, ossafe_slot_size);
}

void start_load(const char* file) {
    if (!console() || ossafe_savedata_busy()) return;
    begin_group();
    global.savedata_buffer = eng::Value(std::string(1, '\0'));
    int id = eng::savedata_load_async(file);
    global.savedata_async_load = true;
    global.savedata_debuginfo = "load in progress";
    global.savedata_async_id = id;
}
}  // namespace

void ossafe_savedata_save() {
    if (!console() || ossafe_savedata_busy()) return;
    // Before the start-up load has made the map there is nothing to store; writing an empty
    // container then would wipe the player's saves.
    if (!global.savedata.is_map()) return;
    begin_group();
    std::string bytes = eng::json_encode(global.savedata);
    bytes.push_back('\0');
    global.savedata_buffer = eng::Value(bytes);
    int id = eng::savedata_save_async(bytes, ossafe_container_name);
    global.savedata_async_load = false;
    global.savedata_async_id = id;
}

void ossafe_savedata_load() { start_load(ossafe_container_name); }
void ossafe_savedata_load_old_check() { start_load(ossafe_container_old_name); }

bool ossafe_savedata_decode(const std::string& bytes, bool* partial) {
    size_t z = bytes.find('\0');
    std::string text = z == std::string::npos ? bytes : bytes.substr(0, z);
    eng::Value v;
    if (!eng::json_decode(text, v) || !v.is_map()) {
        global.savedata = eng::Value::map();
        return false;
    }
    // Every member's value is a file's text; anything else is left out rather than trusted,
    // said by name, and the container as it was read is kept aside first, so nothing is lost
    // when the next store writes the container without them.
    eng::ValueMap m;
    std::string dropped;
    size_t n_dropped = 0;
    for (const auto& [k, val] : v.dict()) {
        if (val.is_string()) {
            m[k] = val;
        } else if (n_dropped++ < 8) {
            dropped += (dropped.empty() ? "\"" : ", \"") + k + "\"";
        }
    }
    if (n_dropped > 0) {
        eng::report_problem("save: the save container's " + dropped + (n_dropped > 8 ? " and " + std::to_string(n_dropped - 8) + " more" : "") +
                            (n_dropped == 1 ? " is" : " are") + " not a file's text and left out");
        if (partial) *partial = true;
    }
    global.savedata = eng::Value(std::move(m));
    return true;
}

namespace {
// A container that was read but does not decode: its bytes go aside under a name of their
// own before anything can store over them.
void keep_damaged_container(const std::string& bytes) {
    if (bytes.empty()) return;
    // An earlier damaged copy keeps its name: this one takes the next free one.
    const std::string aside = eng::savedata_aside_name(ossafe_container_name);
    if (aside.empty()) {
        std::fprintf(stderr, "save: the save container is damaged, and every name to keep it under is taken\n");
        return;
    }
    std::fprintf(stderr, "save: the save container is damaged; its bytes are kept as %s\n", aside.c_str());
    eng::savedata_save_async(bytes, aside);
}

eng::Value field(const eng::ValueMap& data, const char* k) {
    auto it = data.find(k);
    return it == data.end() ? eng::Value() : it->second;
}
}  // namespace

bool ossafe_savedata_load_result(const eng::ValueMap& data) {
    if (field(data, "status").num() != 1) return false;
    std::string bytes = field(data, "buffer").str();
    bool partial = false;
    const bool ok = ossafe_savedata_decode(bytes, &partial);
    if (!ok || partial) keep_damaged_container(bytes);
    return ok;
}

bool ossafe_savedata_async_result(const eng::ValueMap& data) {
    auto get = [&](const char* k) {
        auto it = data.find(k);
        return it == data.end() ? eng::Value() : it->second;
    };
    if (get("id").num() != global.savedata_async_id || global.savedata_async_id < 0) return false;
    global.savedata_async_id = -1;
    bool ok = get("status").truthy();
    bool load = global.savedata_async_load;
    std::string kind = load ? "load" : "save";
    if (!ok) {
        global.savedata_error = true;
        global.savedata_debuginfo = kind + " failed: " + get("status").str();
        if (load) global.savedata = eng::Value::map();
    } else {
        global.savedata_error = false;
        global.savedata_debuginfo = kind + " succeeded";
        if (load) {
            bool partial = false;
            if (!ossafe_savedata_decode(get("buffer").str(), &partial)) {
                // A damaged container reads as no files rather than as a crash.
                keep_damaged_container(get("buffer").str());
                global.savedata_error = true;
                global.savedata_debuginfo = "load failed: not a save container";
            } else if (partial) {
                keep_damaged_container(get("buffer").str());
            }
        } else if (eng::platform_kind() == eng::PlatformKind::switch_) {
            eng::savedata_commit();
        }
    }
    if (load) global.savedata_async_load = false;
    global.savedata_buffer = eng::Value();
    return true;
}

void ossafe_game_end() {
    if (console())
        game_restart_true();
    else
        eng::world().game_end();
}

void scr_ds_list_write(ossafe_handle id, const eng::ValueArray& a, int count) {
    Handle* h = handle(id);
    if (!h || !h->is_write) return;
    size_t n = size_t(std::clamp(count, 0, int(a.size())));
    eng::ValueArray part(a.begin(), a.begin() + long(n));
    h->data += eng::list_write(part);
}

void scr_ds_list_write(ossafe_handle h, const std::vector<double>& a, int count) {
    eng::ValueArray v;
    for (size_t i = 0; i < a.size() && int(i) < count; ++i) v.emplace_back(a[i]);
    scr_ds_list_write(h, v, count);
}

void scr_ds_list_write(ossafe_handle h, const std::vector<std::string>& a, int count) {
    eng::ValueArray v;
    for (size_t i = 0; i < a.size() && int(i) < count; ++i) v.emplace_back(a[i]);
    scr_ds_list_write(h, v, count);
}

eng::ValueArray scr_ds_list_read(ossafe_handle h) {
    std::string s = ossafe_file_text_read_string(h);
    eng::ValueArray out;
    if (s.empty()) return out;
    if (!eng::list_read(s, out)) out.clear();
    return out;
}
