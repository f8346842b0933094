/*
 * Fills the caller's slot list in three passes: defaults for every slot, then which slot files
 * exist, then details from "vm.ini" for those that do. The local file array carries the second
 * pass's findings into the third, so a summary left without its slot file is not shown.
 */
#include "game/save/trel_ini.h"

#include <array>
#include <cmath>
#include <string>

#include "engine/core/world.h"
#include "engine/io/files.h"
#include "engine/io/ini.h"
#include "game/state/globals.h"
#include "game/core/room_ids.h"
#include "game/save/obj_savemenu.h"
#include "game/core/ossafe.h"
#include "game/save/save_summary.h"
#include "game/text/msg.h"
#include "game/text/text_bridge.h"
#include "game/text/utf8.h"

void scr_trel_load_ini(eng::Instance& self) {
    // Builds the variable's name as text, such as "NAME[0]", and sets it on the caller.
    auto set = [&](const char* arr, int i, const eng::Value& v) {
        self.set_var(std::string(arr) + "[" + std::to_string(i) + "]", v);
    };
    const double chapter = global.chapter;
    std::array<bool, 3> file{};
    for (int i = 0; i < 3; ++i) {
        set("FILE", i, 0.0);
        set("NAME", i,
            std::string(stringsetloc("[EMPTY]", "scr_trel_load_ini_slash_scr_trel_load_ini_line_6_0")));
        set("TIME", i, 0.0);
        set("PLACE", i, std::string("------------"));
        set("LEVEL", i, 0.0);
        set("TIME_STRING", i, std::string("--:--"));
        set("INITLANG", i, 0.0);
    }
    for (int i = 0; i < 3; ++i) {
        const std::string fname = "filech" + txt::num_text(chapter) + "_" + std::to_string(i);
        // Anything standing at a slot's name is shown as a file, and as one that can't be
        // read if it is not a slot file: a folder or a pipe there is no empty slot.
        bool ex = ossafe_file_exists(fname) || (!global.is_console && eng::file_name_taken(fname));
        if (ex) {
            file[size_t(i)] = true;
            set("FILE", i, 1.0);
            set("NAME", i, "FILE" + std::to_string(i));
        }
    }
    // Without a summary the defaults stay for place and time. The TIME_SECONDS and TIME_MINUTES
    // values are set only in the pass below.
    if (!ossafe_file_exists("vm.ini")) return;
    ossafe_ini_open("vm.ini");
    for (int i = 0; i < 3; ++i) {
        if (!file[size_t(i)]) continue;
        const std::string sec = scr_ini_chapter(chapter, i);
        const double here = scr_get_id_by_room_index(eng::world().room());
        // A section without a room falls back to the room the game is in now.
        const double room_id = eng::ini_read_real(sec, "Room", here);
        set("PLACE", i, scr_roomname(scr_get_valid_room(chapter, room_id)));
        double t = eng::ini_read_real(sec, "Time", 0);
        set("TIME", i, t);
        set("NAME", i, txt::name_from_file(eng::ini_read_string(sec, "Name", "------")));
        set("LEVEL", i, 1.0);
        set("INITLANG", i, eng::ini_read_real(sec, "InitLang", 0));
        // Time counts 30 to the second. A stored 111750 gives a total of 3725 seconds, so 62
        // minutes and 5 seconds, with "05" as the text. Minutes are not split into hours.
        double total = std::floor(t / 30);
        double minutes = std::floor(total / 60);
        double seconds = total - 60 * minutes;
        std::string ss = seconds == 0   ? "00"
                         : seconds < 10 ? "0" + txt::num_text(seconds)
                                        : txt::num_text(seconds);
        set("TIME_SECONDS_TOTAL", i, total);
        set("TIME_MINUTES", i, minutes);
        set("TIME_SECONDS", i, seconds);
        set("TIME_SECONDS_STRING", i, ss);
        set("TIME_STRING", i, scr_timedisp(t));
    }
    ossafe_ini_close();
    ossafe_savedata_save();
}
