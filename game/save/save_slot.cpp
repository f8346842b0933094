#include "game/save/save_slot.h"

#include "engine/core/value.h"
#include "game/core/globals.h"
#include "game/save/ossafe.h"
#include "game/save/slot_order.h"

std::string scr_slot_filename(double chapter, double slot) {
    return "filech" + eng::number_to_string(chapter) + "_" + eng::number_to_string(slot);
}

void scr_saveprocess(double slot) {
    ossafe_handle h = ossafe_file_text_open_write(scr_slot_filename(global.chapter, slot));
    if (h == ossafe_no_handle) return;
    save_detail::SlotWriter w{h, bool(global.is_console)};
    save_detail::slot_order_ch2(w, global);
    ossafe_file_text_close(h);
}

void scr_tempsave() {
    double keep = global.filechoice;
    global.filechoice = 9;
    scr_saveprocess(global.filechoice);
    global.filechoice = keep;
}
