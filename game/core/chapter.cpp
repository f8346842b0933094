/*
 * Builds the launch directory and arguments for another chapter, or for chapter 0, the chapter
 * select, and ends the running game to hand over. scr_chapterswitch gets the target for the
 * current platform and passes it to platform_switch_program, which stores it in g_last_switch
 * before it asks the world to end. The room name and the saved-room check stand apart from this
 * path.
 */
#include "game/core/chapter.h"

#include <cmath>
#include <cstdio>

#include "engine/core/world.h"
#include "engine/platform/console.h"
#include "game/state/globals.h"
#include "game/core/caption.h"
#include "game/core/room_ids.h"

namespace {
// The engine data file of an installed chapter (the folder layout is the installer's).
constexpr const char* data_file = "velmorise.dat";


chapter_switch_target g_last_switch;
}  // namespace

std::string current_room_name() {
    const eng::RoomData* r = eng::world().room_data();
    return r ? r->name : std::string();
}

std::string get_chapter_switch_parameters() {
    // Without a known Switch user the field is -1: from chapter 2 the result is " launcher
    // switch_-1 returning_2". The leading space parts it from the data file name it is appended
    // to.
    const bool has_user = scr_is_switch_os() && !global.switchlogin.is_undefined();
    const std::string user = has_user ? global.switchlogin.str() : std::string("-1");
    return " launcher switch_" + user + " returning_" + eng::number_to_string(global.chapter);
}

chapter_switch_target get_chapter_switch_target(double chapter) {
    chapter_switch_target t;
    const std::string params = get_chapter_switch_parameters();
    const std::string n = eng::number_to_string(chapter);
    switch (eng::platform_kind()) {
        case eng::PlatformKind::switch_:
            t.ok = true;
            t.directory = chapter == 0 ? "rom:/" : "rom:/chapter" + n + "_switch/";
            t.arguments = params;
            break;
        case eng::PlatformKind::ps4:
        case eng::PlatformKind::ps5: {
            const char* suffix = eng::platform_kind() == eng::PlatformKind::ps4 ? "_ps4/" : "_ps5/";
            t.ok = true;
            t.directory = "";
            // Appended in place: GCC 12 warns falsely on a moved temporary string here.
            t.arguments = "-game /app0/games/";
            // The whole path travels in the arguments here, so directory stays empty. Chapter 3 on
            // ps4 gives /app0/games/chapter3_ps4/velmorise.dat, chapter 0 gives
            // /app0/games/velmorise.dat.
            if (chapter != 0) t.arguments.append("chapter").append(n).append(suffix);
            t.arguments.append(data_file).append(params);
            break;
        }
        default:
#if defined(_WIN32)
            t.ok = true;
            t.directory = chapter == 0 ? "/../" : "/../chapter" + n + "_windows";
            t.arguments = std::string("-game ") + data_file + params;
#elif defined(__APPLE__)
            t.ok = true;
            t.directory = chapter == 0 ? ".." : "../chapter" + n + "_mac";
            t.arguments = params;
#endif
            // Other systems have no launcher to hand over to: the call does nothing.
            break;
    }
    return t;
}

void scr_chapterswitch(double chapter) {
    if (chapter != 0) std::printf("Attempting to launch Chapter %s\n", eng::number_to_string(chapter).c_str());
    const chapter_switch_target t = get_chapter_switch_target(chapter);
    // An unset target must stop here, because platform_switch_program ends the game whatever it is
    // given.
    if (!t.ok) return;
    platform_switch_program(t.directory, t.arguments);
}

void platform_switch_program(const std::string& directory, const std::string& arguments) {
    g_last_switch.ok = true;
    g_last_switch.directory = directory;
    g_last_switch.arguments = arguments;
    std::fprintf(stderr, "[console] switch program: directory \"%s\", arguments \"%s\"\n",
                 directory.c_str(), arguments.c_str());
    eng::world().game_end();
}
const chapter_switch_target& platform_last_program_switch() { return g_last_switch; }
void platform_forget_program_switch() { g_last_switch = chapter_switch_target{}; }

bool scr_dogcheck() {
    const double id = global.currentroom;
    // One exact match with a listed room_id is enough; an empty list would make every room
    // unknown.
    for (const scr_room_record& r : scr_get_room_list())
        if (r.room_id == id) return false;
    return true;
}
