#include "game/save/save_slot.h"

#include <cstdio>
#include <memory>

#include "engine/base/value.h"
#include "engine/io/files.h"
#include "game/state/globals.h"
#include "game/core/ossafe.h"
#include "game/save/slot_order.h"

std::string scr_slot_filename(double chapter, double slot) {
    return "filech" + eng::number_to_string(chapter) + "_" + eng::number_to_string(slot);
}

std::string scr_slot_damaged_filename(double chapter, double slot) {
    return scr_slot_filename(chapter, slot) + "_damaged";
}

bool scr_slot_file_read(double slot, SlotFileSummary* out) {
    ossafe_handle h = ossafe_file_text_open_read(scr_slot_filename(global.chapter, slot));
    if (h == ossafe_no_handle) return false;
    // Read into a scratch state: reading never touches the running game.
    auto scratch = std::make_unique<Globals>(global);
    save_detail::SlotReader r{h, bool(global.is_console)};
    save_detail::slot_order_ch2(r, *scratch);
    bool ok = r.complete();
    ossafe_file_text_close(h);
    if (ok && out) {
        out->name = scratch->truename;
        out->level = scratch->lv;
        out->time = scratch->time;
        out->room = scratch->currentroom;
    }
    return ok;
}

namespace {
// Copies a slot file that does not read to its kept-aside name before it is replaced.
void keep_damaged(double slot) {
    const std::string name = scr_slot_filename(global.chapter, slot);
    if (!ossafe_file_exists(name) || scr_slot_file_read(slot)) return;
    const std::string aside = scr_slot_damaged_filename(global.chapter, slot);
    std::fprintf(stderr, "save: %s does not read as a slot file; kept as %s\n", name.c_str(),
                 aside.c_str());
    if (global.is_console)
        global.savedata.dict()[aside] = global.savedata.dict()[name];
    else
        eng::file_copy(name, aside);
}
}  // namespace

bool scr_saveprocess(double slot) {
    keep_damaged(slot);
    ossafe_handle h = ossafe_file_text_open_write(scr_slot_filename(global.chapter, slot));
    if (h == ossafe_no_handle) return false;
    save_detail::SlotWriter w{h, bool(global.is_console)};
    save_detail::slot_order_ch2(w, global);
    return ossafe_file_text_close(h);
}

bool scr_tempsave() {
    double keep = global.filechoice;
    global.filechoice = 9;
    bool ok = scr_saveprocess(global.filechoice);
    global.filechoice = keep;
    return ok;
}
