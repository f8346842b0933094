#include "game/save/save_load.h"

#include <cstdio>

#include "engine/audio/audio.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "game/core/chapter.h"
#include "game/core/flags.h"
#include "game/core/gamestart.h"
#include "game/save/newgame.h"
#include "game/state/globals.h"
#include "game/core/input.h"
#include "game/core/sound.h"
#include "game/core/room_ids.h"
#include "game/core/ossafe.h"
#include "game/save/save_slot.h"
#include "game/save/save_summary.h"
#include "game/save/slot_order.h"

namespace {

void restore_volumes() {
    eng::group_set_gain(1, global.flag[soundvolume], 0);
    snd_set_master_gain(global.flag[mastervolume]);
}

// The state reset every load starts from; the slot number survives it.
void reset_state() {
    snd_free_all();
    double keep = global.filechoice;
    scr_gamestart();
    global.filechoice = keep;
}

}  // namespace

int scr_load_resolve_room() {
    double id = global.currentroom;
    if (id < 10000) {
        // An older, chapter-relative id.
        global.currentroom = id + global.chapter * 10000;
        if (global.filechoice != 9) {
            global.currentroom =
                scr_get_id_by_room_index(scr_get_valid_room(global.chapter, global.currentroom));
            if (global.currentroom == 20071 && global.plot >= 11) global.currentroom = 20072;
            if (global.currentroom == 20003) global.currentroom = 20004;
        }
    }
    return scr_get_room_by_id(global.currentroom);
}

bool scr_load() {
    // A slot file that does not read is refused before anything changes: the game, the
    // checkpoint and the files stay as they were.
    if (!scr_slot_file_read(global.filechoice)) {
        std::fprintf(stderr, "load: %s is missing or unreadable; nothing loaded\n",
                     scr_slot_filename(global.chapter, global.filechoice).c_str());
        return false;
    }
    reset_state();

    ossafe_handle h =
        ossafe_file_text_open_read(scr_slot_filename(global.chapter, global.filechoice));
    save_detail::SlotReader r{h, bool(global.is_console)};
    save_detail::slot_order_ch2(r, global);
    ossafe_file_text_close(h);

    restore_volumes();
    int room = scr_load_resolve_room();
    if (auto* gc = eng::find<obj_gamecontroller>()) gc->enable_loading();
    // A saved room that this chapter no longer has goes to one of the unlisted-room screens.
    if (scr_dogcheck()) room = eng::irandom(1) == 0 ? 226 : 271;
    scr_tempsave();
    eng::world().goto_room(room);
    return true;
}

bool scr_tempload() {
    double keep = global.filechoice;
    global.filechoice = 9;
    bool ok = scr_load();
    global.filechoice = keep;
    return ok;
}

void scr_load_chapter1() {
    reset_state();

    ossafe_handle h = ossafe_file_text_open_read(scr_slot_filename(1, global.filechoice));
    save_detail::SlotReader r{h, bool(global.is_console)};
    save_detail::slot_order_ch1(r, global);
    ossafe_file_text_close(h);

    // The first chapter's end entries.
    global.weapon[12] = 0;
    global.armor[12] = 0;
    scr_gamestart_chapter_override();
    scr_tempsave();
    restore_volumes();
}

void scr_hexrin_check() {
    double rec = scr_get_ura_value(1, global.filechoice);
    if (rec == 1 || rec == 3)
        global.tempflag[tempflags::jesterreward] = eng::Value(2);  // the weapon
    else if (rec == 2)
        global.tempflag[tempflags::jesterreward] = eng::Value(1);  // the armour
}
