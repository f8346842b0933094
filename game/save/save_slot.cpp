#include "game/save/save_slot.h"

#include <cstdio>
#include <filesystem>
#include <memory>

#include "engine/base/diag.h"
#include "engine/base/value.h"
#include "engine/io/files.h"
#include "engine/base/paths.h"
#include "game/state/globals.h"
#include "game/core/ossafe.h"
#include "game/save/slot_order.h"

std::string scr_slot_filename(double chapter, double slot) {
    return "filech" + eng::number_to_string(chapter) + "_" + eng::number_to_string(slot);
}

std::string scr_slot_damaged_filename(double chapter, double slot) {
    return scr_slot_filename(chapter, slot) + "_damaged";
}

namespace {
// Says once, by file, why a slot file there is refused: the player is only told it can't be read.
void report_unreadable(const std::string& name, const std::string& why) {
    eng::report_once("unreadable slot " + name + " " + why,
                     "load: " + name + " " + why + "; it is not loaded");
}
}  // namespace

bool scr_slot_file_read(double slot, SlotFileSummary* out) {
    const std::string name = scr_slot_filename(global.chapter, slot);
    ossafe_handle h = ossafe_file_text_open_read(name);
    if (h == ossafe_no_handle) {
        std::string why, ignored;
        if (!global.is_console &&
            !eng::file_read_save(eng::save_path(name), ignored, eng::file_limit_data, &why) &&
            why != eng::file_missing)
            report_unreadable(name, why);
        return false;
    }
    // Read into a scratch state: reading never touches the running game.
    auto scratch = std::make_unique<Globals>(global);
    save_detail::SlotReader r{h, bool(global.is_console)};
    save_detail::slot_order_ch2(r, *scratch);
    bool ok = r.complete();
    ossafe_file_text_close(h);
    if (!ok) report_unreadable(name, "does not read as a slot file (a value missing, out of its range, not a number, or a name holding a zero byte)");
    if (ok && out) {
        out->name = scratch->truename;
        out->level = scratch->lv;
        out->time = scratch->time;
        out->room = scratch->currentroom;
    }
    return ok;
}

namespace {
// How many damaged copies of one slot are kept before a save over another is refused.
constexpr int damaged_copies = 99;

// Moves a slot file that does not read to its kept-aside name before it is replaced (a
// rename: a file too large to read could not be copied). False when it could not be kept,
// and then nothing may be written over it.
bool keep_damaged(double slot) {
    const std::string name = scr_slot_filename(global.chapter, slot);
    // A folder or a pipe at the name is kept aside as a file that does not read is; a link is
    // replaced (say_link_replaced), what it points at left as it is.
    std::error_code ec;
    const bool there = global.is_console ? ossafe_file_exists(name)
                                         : eng::file_name_taken(name) &&
                                               !std::filesystem::is_symlink(
                                                   std::filesystem::symlink_status(eng::save_path(name), ec));
    if (!there || scr_slot_file_read(slot)) return true;
    // An earlier damaged copy keeps its name: this one takes the next free one.
    const std::string first = scr_slot_damaged_filename(global.chapter, slot);
    auto taken = [&](const std::string& n) {
        return global.is_console ? global.savedata.dict().count(n) > 0 : eng::file_name_taken(n);
    };
    std::string aside = first;
    for (int k = 2; taken(aside) && k <= damaged_copies; ++k) aside = first + "_" + std::to_string(k);
    bool kept = false;
    if (taken(aside)) {
        kept = false;
    } else if (global.is_console) {
        auto& m = global.savedata.dict();
        m[aside] = m[name];
        kept = true;
    } else {
        kept = eng::file_rename(name, aside);
    }
    if (kept)
        std::fprintf(stderr, "save: %s does not read as a slot file; kept as %s\n", name.c_str(),
                     aside.c_str());
    else
        std::fprintf(stderr, "save: %s does not read as a slot file and could not be kept as %s; "
                             "nothing is saved over it\n", name.c_str(), aside.c_str());
    return kept;
}

// A link where a slot file goes is replaced by the file (never written through, so what it
// points at stays as it is), as the summary and key files are: said once.
void say_link_replaced(const std::string& name) {
    if (global.is_console || !eng::file_name_taken(name) || eng::file_exists(name)) return;
    std::string why, ignored;
    if (!eng::file_read_save(eng::save_path(name), ignored, 1, &why) && why.rfind("is a link", 0) == 0)
        eng::report_once("slot link " + name,
                         "save: " + name + " is a link; the save replaces it with a file of its own and "
                         "leaves what it points at as it is");
}
}  // namespace

bool scr_saveprocess(double slot) {
    if (!keep_damaged(slot)) return false;
    say_link_replaced(scr_slot_filename(global.chapter, slot));
    ossafe_handle h = ossafe_file_text_open_write(scr_slot_filename(global.chapter, slot));
    if (h == ossafe_no_handle) return false;
    save_detail::SlotWriter w{h, bool(global.is_console)};
    save_detail::slot_order_ch2(w, global);
    return ossafe_file_text_close(h);
}

bool scr_tempsave() {
    double keep = global.filechoice;
    global.filechoice = 9;
    // On its own (a checkpoint mid-room) the slot reaches the disk on the writer, as a full
    // save's files do, so the frame that takes it does not wait for the disk; every later read
    // of the save folder waits for the writer first. Inside a full save it joins that save's set.
    const bool own_set = !global.is_console && !eng::file_set_open();
    if (own_set) eng::file_set_begin();
    bool ok = scr_saveprocess(global.filechoice);
    if (own_set) {
        if (ok) ok = eng::file_set_commit_later();
        else eng::file_set_abort();
    }
    global.filechoice = keep;
    return ok;
}
