/*
 * Runs the file-select screen: continuing, starting, copying and erasing slots, starting from a
 * finished previous chapter, changing language and leaving. MENU_NO names the current page and
 * MENUCOORD keeps one cursor per page, so a later page can read what was picked on an earlier one.
 * Each step passes the page to the questions, the lists and the main menu in turn, and these raise
 * sound flags that are played at the end. Slot data lives both on disk and in arrays for the
 * screen, and copying or erasing changes the arrays only after the slot file itself has been dealt
 * with.
 */
#include "game/frontend/device_menu.h"

#include <algorithm>
#include <cmath>
#include "engine/base/mathx.h"
#include "engine/core/world.h"
#include "engine/io/files.h"
#include "engine/io/ini.h"
#include "engine/platform/console.h"
#include "game/core/border.h"
#include "game/core/caption.h"
#include "game/core/chapter.h"
#include "game/frontend/chapter_screens.h"
#include "game/core/flags.h"
#include "game/state/globals.h"
#include "game/core/input.h"
#include "game/core/sound.h"
#include "game/core/trophies.h"
#include "game/core/view.h"
#include "game/screen/screen_fx.h"
#include "game/frontend/device_namer.h"
#include "game/frontend/frontend.h"
#include "game/core/room_ids.h"
#include "game/save/obj_savemenu.h"
#include "game/core/ossafe.h"
#include "game/save/save_load.h"
#include "game/save/save_slot.h"
#include "game/save/save_summary.h"
#include "game/save/trel_ini.h"
#include "game/text/lang.h"
#include "game/text/msg.h"
#include "game/text/obj_writer.h"
#include "game/text/text_bridge.h"
#include "game/util/draw_text.h"
#include "game/text/utf8.h"

VEL_REGISTER(DEVICE_MENU) {}

namespace {

std::string key(int n) { return "DEVICE_MENU_slash_Step_0_line_" + std::to_string(n) + "_0"; }

std::string empty_text() {
    return stringsetloc("[EMPTY]", "scr_trel_load_ini_slash_scr_trel_load_ini_line_6_0");
}

std::string slot_file(int slot) { return scr_slot_filename(2, slot); }

// Pages with two answers: 1 opens a slot, 4 confirms overwriting, 6 and 7 are the two erase
// questions, and 11 confirms a previous-chapter file.
bool question_state(double s) { return s == 1 || s == 4 || s == 6 || s == 7 || s == 11; }
// Pages listing three slots and a way out: 2 picks the copy source, 3 the target and 5 the slot to
// erase. Page 10 is a list too, but has its own handler.
bool list_state(double s) { return s == 2 || s == 3 || s == 5; }

}  // namespace

// Applies a slot's control settings, and on a console its screen border as well. When the settings
// cannot be loaded, nothing further is changed.
void scr_read_slot_keyconfig(double slot) {
    const std::string file = scr_keyconfig_filename(slot);
    if (!scr_load_keyconfig(slot, global.is_console)) return;
    if (!global.is_console) return;
    ossafe_ini_open(file);
    // The three action buttons are taken from entries 4 to 6 of the gamepad table, so this must
    // follow the load above.
    global.button0 = global.input_g[4];
    global.button1 = global.input_g[5];
    global.button2 = global.input_g[6];
    std::string border = eng::ini_read_string("BORDER", "TYPE", "Dynamic");
    global.screen_border_id = border;
    // The stored border name can be in either language, so both words for no border are checked.
    scr_enable_screen_border(border == "None" || border == "なし" ? 0 : 1);
    ossafe_ini_close();
    ossafe_savedata_save();
}

// Collects what the screen shows and picks the first page. SUBTYPE becomes 1 if any file in slots
// 3 to 5 exists, and it selects the music and the colours.
void DEVICE_MENU::create() {
    SUBTYPE = 0;
    for (int i = 3; i <= 5; ++i)
        if (ossafe_file_exists(slot_file(i))) SUBTYPE = 1;
    // Entry i stands for the previous chapter's file in slot i + 3, so entry 0 looks at slot 3.
    for (int i = 0; i < 3; ++i)
        COMPLETEFILE_PREV[size_t(i)] = ossafe_file_exists(scr_slot_filename(1, i + 3)) ? 1 : 0;
    if (global.is_console) global.chapter_return = -1;
    eng::instance_create<obj_fadein>(0, 0);
    global.tempflag[tempflags::chapterdone_start] = 1;
    scr_windowcaption(stringsetloc("VELMORISE", key(1)));
    global.currentsong[0] = snd_init(SUBTYPE == 1 ? "AUDIO_STORY.ogg" : "menu.ogg");
    if (SUBTYPE == 1) global.tempflag[tempflags::chapterselect] = 1;
    global.currentsong[1] = mus_loop_ext(global.currentsong[0], 1, 0.95);

    COL_A = SUBTYPE == 1 ? frontend::merge_colour(12632256, 8388608, 0.2)
                         : frontend::merge_colour(12632256, 128, 0.2);
    COL_B = 16777215;
    COL_PLUS = frontend::merge_colour(65535, 16777215, SUBTYPE == 1 ? 0.5 : 0.4);
    XL = 210, YL = 40, YS = 5;
    HEARTX = 75, HEARTY = 110, HEARTXCUR = 75, HEARTYCUR = 75;
    jamod = 0;
    BGMADE = SUBTYPE == 1 ? 1 : 0;
    BG_ALPHA = BG_SINER = ANIM_SINER = 0;
    BGMAGNITUDE = 6;
    version_text = global.version;

    MENU_NO = 0;
    MENUCOORD.fill(0);
    // Keeps a confirm still held from the screen before from acting during the first three steps.
    ONEBUFFER = 2;
    TWOBUFFER = 0;
    CANQUIT = global.is_console ? 0 : 1;
    MESSAGETIMER = 0;
    STARTGAME = 0;
    MOVENOISE = SELNOISE = BACKNOISE = DEATHNOISE = 0;

    // Must come before the first page is chosen below, which depends on the FILE entries.
    read_slots();
    if (ossafe_file_exists("vm.ini")) {
        ossafe_ini_open("vm.ini");
        for (int i = 0; i < 3; ++i) {
            if (COMPLETEFILE_PREV[size_t(i)] != 1) continue;
            const std::string sec = scr_ini_chapter(1, i + 3);
            COMPLETEFILE_PREV_NAME[size_t(i)] = txt::name_from_file(eng::ini_read_string(sec, "Name", "------"));
            COMPLETEFILE_PREV_TIME[size_t(i)] = eng::ini_read_real(sec, "Time", 0);
            COMPLETETIME_STRING[size_t(i)] = scr_timedisp(COMPLETEFILE_PREV_TIME[size_t(i)]);
        }
        ossafe_ini_close();
        ossafe_savedata_save();
    } else {
        // Without a summary file the names and times get placeholders, though COMPLETEFILE_PREV
        // still tells which files exist.
        for (int i = 0; i < 3; ++i) {
            COMPLETEFILE_PREV_NAME[size_t(i)] = "------";
            COMPLETEFILE_PREV_TIME[size_t(i)] = 0;
            COMPLETETIME_STRING[size_t(i)] = scr_timedisp(0);
        }
    }
    const bool any_file = FILE[0] == 1 || FILE[1] == 1 || FILE[2] == 1;
    const bool any_prev =
        COMPLETEFILE_PREV[0] == 1 || COMPLETEFILE_PREV[1] == 1 || COMPLETEFILE_PREV[2] == 1;
    // Opens straight on the previous-chapter list when there is something to carry over and no
    // file of this chapter yet.
    MENU_NO = ossafe_file_exists("vm.ini") && !any_file && any_prev ? 10 : 0;
    depth = 5;
    input_enabled = true;
}

// Rebuilds the slot arrays from disk. It also runs after a language change, so the texts follow
// the language, and after a failed copy. The unreadable marks come after the load because they
// replace the place and time it filled in.
void DEVICE_MENU::read_slots() {
    scr_trel_load_ini(*this);
    // A slot file that does not read is shown as such: it can be erased or overwritten, but
    // never continued or copied.
    for (int i = 0; i < 3; ++i) {
        BROKEN[size_t(i)] = FILE[size_t(i)] == 1 && !scr_slot_file_read(i) ? 1 : 0;
        if (BROKEN[size_t(i)] == 1) {
            PLACE[size_t(i)] = stringsetloc("This FILE can't be read.", key(8));
            TIME_STRING[size_t(i)] = "--:--";
        }
    }
}

void DEVICE_MENU::message(const std::string& text) {
    TEMPCOMMENT = text;
    MESSAGETIMER = 90;
}

// Blocks confirm (a) and back (b) until the counters fall below zero. The step handlers run one
// after another, so without this a press that changes the page would be taken again by the next
// handler in the same step. A value of 2 also blocks the two following steps, and 1 blocks one.
void DEVICE_MENU::locks(double a, double b) {
    ONEBUFFER = a;
    TWOBUFFER = b;
}

// The left answer is 0 and goes ahead; the right one is 1 and declines. There is no wrap-around,
// and the sound is raised only when the cursor really moves.
void DEVICE_MENU::question_moves(int state) {
    double& c = MENUCOORD[size_t(state)];
    if (left_p() && c == 1) {
        c = 0;
        MOVENOISE = 1;
    }
    if (right_p() && c == 0) {
        c = 1;
        MOVENOISE = 1;
    }
}

// Rows 0 to 2 are the slots and row 3 leaves the list; the cursor stops at both ends.
void DEVICE_MENU::list_moves(int state) {
    double& c = MENUCOORD[size_t(state)];
    if (down_p() && c < 3) {
        c += 1;
        MOVENOISE = 1;
    }
    if (up_p() && c > 0) {
        c -= 1;
        MOVENOISE = 1;
    }
}

// Returns true once the load has been started, and the caller must then end its step. The file is
// read again here because it may have changed since read_slots() marked it.
bool DEVICE_MENU::continue_slot(int s) {
    if (BROKEN[size_t(s)] == 1 || !scr_slot_file_read(s)) {
        // A file that does not read is refused before anything is let go of.
        frontend::play("snd_cantselect");
        message(stringsetloc("This FILE can't be read.", key(8)));
        MENU_NO = 0;
        return false;
    }
    // Set before scr_load(), which takes no argument and so cannot be told the slot directly.
    global.filechoice = s;
    snd_free_all();
    eng::instance_create<obj_persistentfadein>(0, 0);
    scr_read_slot_keyconfig(s);
    if (eng::platform_kind() == eng::PlatformKind::ps5)
        if (auto* em = eng::find<obj_event_manager>()) em->trigger_event(2, 0);
    scr_load();
    return true;
}

// Hands over to the name entry for an empty slot.
void DEVICE_MENU::start_new_file(int s) {
    if (eng::platform_kind() == eng::PlatformKind::ps5)
        if (auto* em = eng::find<obj_event_manager>()) em->trigger_event(2, 0);
    global.filechoice = s;
    auto* n = eng::instance_create<DEVICE_NAMER>(0, 0);
    n->REMMENU = 1;
    REMMENU = 1;
    // No handler matches -1, so the menu takes no input while the name entry is open.
    MENU_NO = -1;
    SELNOISE = 1;
}

// Begins this chapter from a finished file of the one before. A refusal changes nothing, so the
// question stays open.
void DEVICE_MENU::start_from_previous(int s) {
    if (COMPLETEFILE_PREV[size_t(s)] == 0 || !ossafe_file_exists(scr_slot_filename(1, s + 3))) {
        frontend::play("snd_cantselect");
        return;
    }
    global.filechoice = s;
    snd_free_all();
    eng::instance_create<obj_persistentfadein>(0, 0);
    scr_read_slot_keyconfig(s);
    // The choice points at the finished file only during the load and is then put back. For s = 1
    // the controls come from slot 1, the load uses slot 4, and the game goes on with slot 1.
    global.filechoice += 3;
    scr_load_chapter1();
    global.filechoice -= 3;
    if (eng::platform_kind() == eng::PlatformKind::ps5)
        if (auto* em = eng::find<obj_event_manager>()) em->trigger_event(2, 0);
    // A file with no starting chapter recorded gets the one before the current: with
    // global.chapter at 2, the flag becomes 1.
    if (global.flag[sincechapter] == 0) global.flag[sincechapter] = global.chapter - 1;
    // Only a request: step() changes room after the sounds and counters are done.
    STARTGAME = 1;
}

// Returns true only when a slot was loaded. The page is fixed in st on entry, so changes to
// MENU_NO during the confirm do not alter which cursor is read.
bool DEVICE_MENU::questions() {
    const int st = int(MENU_NO);
    question_moves(st);
    const bool left = MENUCOORD[size_t(st)] == 0;
    if (button1_p() && ONEBUFFER < 0) {
        switch (st) {
            case 1: {
                locks(2, 2);
                // The slot is still the main menu's cursor, which the question page does not
                // touch.
                const int s = int(MENUCOORD[0]);
                if (!left) {
                    SELNOISE = 1;
                    MENU_NO = 0;
                } else if (FILE[size_t(s)] == 1) {
                    if (continue_slot(s)) return true;
                } else {
                    start_new_file(s);
                }
                break;
            }
            case 4:
                locks(2, 2);
                if (left) {
                    copy_and_tell();
                } else {
                    SELNOISE = 1;
                }
                MENU_NO = 0;
                break;
            case 6:
                locks(2, 2);
                SELNOISE = 1;
                if (left) {
                    // Erasing is asked twice. The second question starts on its left answer, so
                    // its cursor is reset here.
                    MENUCOORD[7] = 0;
                    MENU_NO = 7;
                } else {
                    MENU_NO = 0;
                }
                break;
            case 7:
                locks(2, 2);
                if (left) {
                    erase_slot();
                } else {
                    SELNOISE = 1;
                    MENU_NO = 0;
                }
                break;
            case 11:
                locks(2, 2);
                SELNOISE = 1;
                if (left)
                    start_from_previous(int(MENUCOORD[10]));
                else
                    MENU_NO = 10;
                break;
        }
    }
    // Back counts only if the confirm above has not already changed the page. Page 1 returns to
    // the main menu, 4 to picking the copy source, 11 to its list, and both erase questions to the
    // erase list.
    if (button2_p() && TWOBUFFER < 0 && MENU_NO == st) {
        locks(1, 1);
        BACKNOISE = 1;
        MENU_NO = st == 1 ? 0 : st == 4 ? 2 : st == 11 ? 10 : 5;
    }
    return false;
}

void DEVICE_MENU::lists() {
    const int st = int(MENU_NO);
    list_moves(st);
    const int c = int(MENUCOORD[size_t(st)]);
    if (button1_p() && ONEBUFFER < 0) {
        locks(2, 2);
        if (c == 3) {
            MENU_NO = 0;
            SELNOISE = 1;
        } else if (st == 2) {
            // An unreadable file cannot be the source, though the erase branch below checks FILE
            // alone and so still accepts one.
            if (FILE[size_t(c)] == 1 && BROKEN[size_t(c)] == 0) {
                MENUCOORD[3] = 0;
                MENU_NO = 3;
                SELNOISE = 1;
            } else {
                message(stringsetloc("It can't be copied.", key(3)));
                BACKNOISE = 1;
            }
        } else if (st == 3) {
            // Compares with page 2's cursor, which still holds the source slot.
            if (c == MENUCOORD[2]) {
                message(stringsetloc("You can't copy there.", key(4)));
                // An occupied target is confirmed on page 4 first; an empty one is copied to at
                // once.
                BACKNOISE = 1;
            } else if (FILE[size_t(c)] == 1) {
                MENUCOORD[4] = 0;
                MENU_NO = 4;
                SELNOISE = 1;
            } else {
                copy_and_tell();
                MENU_NO = 0;
            }
        } else {
            if (FILE[size_t(c)] == 1) {
                MENUCOORD[6] = 0;
                MENU_NO = 6;
                SELNOISE = 1;
            } else {
                message(stringsetloc("There's nothing to erase.", key(6)));
                BACKNOISE = 1;
            }
        }
        return;
    }
    if (button2_p() && TWOBUFFER < 0) {
        locks(2, 2);
        BACKNOISE = 1;
        // From the target list, back returns to choosing the source instead of leaving the copy
        // altogether.
        MENU_NO = st == 3 ? 2 : 0;
    }
}

// The list of finished files from the previous chapter. A row with no file is refused and the list
// stays open.
void DEVICE_MENU::previous_chapter_list() {
    list_moves(10);
    const int c = int(MENUCOORD[10]);
    if (button1_p() && ONEBUFFER < 0) {
        MESSAGETIMER = -1;
        if (c == 3) {
            MENU_NO = 0;
            locks(2, 2);
            SELNOISE = 1;
        } else if (COMPLETEFILE_PREV[size_t(c)] == 1) {
            MENUCOORD[11] = 0;
            MENU_NO = 11;
            locks(1, 1);
            SELNOISE = 1;
        } else {
            // Holds off the next confirm a little longer after a refusal; back is not held up.
            ONEBUFFER = 4;
            frontend::play("snd_cantselect");
        }
        return;
    }
    if (button2_p() && TWOBUFFER < 0) {
        locks(2, 2);
        BACKNOISE = 1;
        MENU_NO = 0;
    }
}

// Entries 0 to 2 are the slots, 3 copies, 4 erases, 5 opens the previous-chapter list, 6 changes
// language, 7 leaves for chapter select and 8 quits.
void DEVICE_MENU::main_menu() {
    double& c = MENUCOORD[0];
    const bool pc = CANQUIT == 1;
    // -1: the press is ignored; -2: the cursor stays with the move sound.
    struct Moves {
        int down, up, right, left;
    };
    // One row per entry, giving the entry each direction leads to. Under the slots, 3, 4 and 7
    // form one line and 5, 6 and 8 the next. Where quitting is not offered, 8 does not exist, so
    // right from 6 goes to 7 and down from 7 only sounds.
    const Moves table[9] = {
        {1, -1, -1, -1}, {2, 0, -1, -1}, {3, 1, -1, -1},         {5, 2, 4, -1},
        {6, 2, 7, 3},    {-2, 3, 6, -1}, {-2, 4, pc ? 8 : 7, 5}, {pc ? 8 : -2, 2, -1, 4},
        {-1, 7, -1, 6},
    };
    const Moves& m = table[std::clamp(eng::to_int(c), 0, 8)];
    // One direction counts per step, tested in the order down, up, right, left.
    int to = -1;
    if (down_p())
        to = m.down;
    else if (up_p())
        to = m.up;
    else if (right_p())
        to = m.right;
    else if (left_p())
        to = m.left;
    if (to >= 0) c = to;
    if (to >= 0 || to == -2) MOVENOISE = 1;

    if (button1_p() && ONEBUFFER < 0) {
        MESSAGETIMER = -1;
        const int i = int(c);
        if (i <= 2) {
            MENU_NO = 1;
            MENUCOORD[1] = 0;
        } else if (i == 3) {
            MENU_NO = 2;
            MENUCOORD[2] = 0;
        } else if (i == 4) {
            MENU_NO = 5;
            MENUCOORD[5] = 0;
        } else if (i == 5) {
            MENU_NO = 10;
            MENUCOORD[10] = 0;
        }
        if (i <= 5) {
            locks(1, 1);
            SELNOISE = 1;
        } else if (i == 6) {
            SELNOISE = 1;
            scr_change_language();
            // The slot arrays hold translated text, so they are filled again in the new language.
            read_slots();
        } else if (i == 7) {
            SELNOISE = 1;
            // From the next step on, step() returns at once and only the alarm carries on. This
            // step still finishes, so the select sound plays after the music has been stopped.
            input_enabled = false;
            snd_free_all();
            alarm[0] = 30;
        } else if (i == 8 && pc) {
            eng::world().game_end();
        }
        return;
    }
    // There is no page above this one, so back only makes its sound.
    if (button2_p() && TWOBUFFER < 0) {
        locks(1, 1);
        BACKNOISE = 1;
    }
}

// The order of the handlers matters: a page change by one can be seen by a later one in the same
// step, and locks() keeps the same press from being used twice.
void DEVICE_MENU::step() {
    if (!input_enabled) return;
    // Continuing a slot ends the step: the load has asked for its room.
    if (question_state(MENU_NO) && questions()) return;
    if (list_state(MENU_NO)) lists();
    if (MENU_NO == 10) previous_chapter_list();
    if (MENU_NO == 0) main_menu();

    // The handlers only raise flags, so each sound plays at most once per step however many of
    // them asked for it.
    if (MOVENOISE) frontend::play("snd_menumove");
    if (SELNOISE) frontend::play("snd_select");
    if (BACKNOISE) frontend::play("snd_fileselect_back");
    if (DEATHNOISE) frontend::play("snd_fileselect_done");
    MOVENOISE = SELNOISE = BACKNOISE = DEATHNOISE = 0;
    // Lowered after the handlers have run, so a lock set in this step loses its first count here.
    ONEBUFFER -= 1;
    TWOBUFFER -= 1;
    if (STARTGAME == 1) {
        snd_free_all();
        frontend::goto_room_named("room_vrellroom");
    }
}

// Leaves for chapter select, 30 steps after it was chosen. On a console a loading screen is shown
// first and makes the switch through its callback.
void DEVICE_MENU::alarm_event(int n) {
    if (n != 0) return;
    // With no chapter select to hand over to, the screen comes back instead of waiting on.
    if (!get_chapter_switch_target(0).ok) {
        eng::world().room_restart();
        return;
    }
    if (!global.is_console) {
        scr_chapterswitch(0);
        return;
    }
    auto* l = eng::instance_create<obj_screen_loading>(0, 0);
    l->depth = -1000;
    l->show_loading_screen(0, [](double ch) { scr_chapterswitch(ch); });
}

void DEVICE_MENU::user_event(int n) {
    // Copies with the cursors of pages 2 and 3 and shows no message about the result.
    if (n == 5) copy_slot();
}

// Copies and reports the outcome. Setting the next page is left to the caller.
void DEVICE_MENU::copy_and_tell() {
    if (copy_slot()) {
        message(stringsetloc("Copy complete.", key(5)));
        DEATHNOISE = 1;
    } else {
        // Nothing or not all of it reached the disk: the screen shows what the files hold.
        read_slots();
        message(stringsetloc("The copy could not be saved.", "DEVICE_MENU_copy_failed"));
        BACKNOISE = 1;
    }
}

// Copies slot file, summary and control settings from page 2's slot to page 3's, and returns true
// only if every checked write succeeded. Equal slots are refused, and so is row 3, which is no
// slot.
bool DEVICE_MENU::copy_slot() {
    const int s = int(MENUCOORD[2]), t = int(MENUCOORD[3]);
    if (s == t || s < 0 || s > 2 || t < 0 || t > 2) return false;
    // The slot file goes first: when it cannot be written the summary is left alone.
    const std::string keys_from = scr_keyconfig_filename(s), keys_to = scr_keyconfig_filename(t);
    if (!global.is_console) {
        if (!eng::file_copy(slot_file(s), slot_file(t))) return false;
    } else {
        std::string text;
        // On a console the slot's text is taken from the save data in memory rather than from a
        // file on disk.
        if (global.savedata.is_map()) {
            auto it = global.savedata.dict().find(slot_file(s));
            if (it != global.savedata.dict().end()) text = it->second.str();
        }
        ossafe_handle h = ossafe_file_text_open_write(slot_file(t));
        ossafe_file_text_write_string(h, text);
        if (!ossafe_file_text_close(h)) return false;
        ossafe_savedata_save();
    }
    // The current room's id, used if the summary has no room.
    const double here = scr_get_id_by_room_index(eng::world().room());
    ossafe_ini_open("vm.ini");
    const std::string from = scr_ini_chapter(2, s), to = scr_ini_chapter(2, t);
    const std::string name = txt::name_from_file(eng::ini_read_string(from, "Name", "------"));
    const double time = eng::ini_read_real(from, "Time", 0);
    // The summary stores a room id: it is resolved to a valid room here and turned back into an id
    // when written.
    const double room = scr_get_valid_room(2, eng::ini_read_real(from, "Room", here));
    const double level = eng::ini_read_real(from, "Level", 0);
    const double date = eng::ini_read_real(from, "Date", 0);
    const double initlang = eng::ini_read_real(from, "InitLang", 0);
    const double ura = eng::ini_read_real(from, "UraBoss", 0);
    const std::string version = eng::ini_read_string(from, "Version", "0");
    eng::ini_write_string(to, "Name", name);
    eng::ini_write_real(to, "Time", time);
    eng::ini_write_real(to, "Room", scr_get_id_by_room_index(room));
    eng::ini_write_real(to, "Level", level);
    eng::ini_write_real(to, "Date", date);
    eng::ini_write_real(to, "InitLang", initlang);
    eng::ini_write_real(to, "UraBoss", ura);
    eng::ini_write_string(to, "Version", version);
    // From here on a failure is remembered but does not stop the remaining parts from being
    // copied.
    bool ok = ossafe_ini_close();
    scr_store_ura_result(2, t, scr_get_ura_value(2, s));

    if (!global.is_console) {
        // The copy stands to the left of && so that it runs even when ok is already false.
        if (eng::file_exists(keys_from)) ok = eng::file_copy(keys_from, keys_to) && ok;
    } else if (ossafe_file_exists(keys_from)) {
        ossafe_ini_open(keys_from);
        const std::string border = eng::ini_read_string("BORDER", "TYPE", global.screen_border_id);
        // The ini calls act on whichever file is open, so all values are gathered before the
        // source is closed and the target opened. Missing entries fall back to the settings in use
        // now.
        std::array<double, 10> pad{};
        for (int i = 0; i < 10; ++i)
            pad[size_t(i)] = eng::ini_read_real("GAMEPAD_CONTROLS", std::to_string(i), global.input_g[size_t(i)]);
        double shoulder = 0;
        if (auto* gc = eng::find<obj_gamecontroller>()) shoulder = gc->gamepad_shoulderlb_reassign;
        shoulder = eng::ini_read_real("SHOULDERLB_REASSIGN", "SHOULDERLB_REASSIGN", shoulder);
        ossafe_ini_close();
        ossafe_ini_open(keys_to);
        eng::ini_write_string("BORDER", "TYPE", border);
        for (int i = 0; i < 10; ++i) eng::ini_write_real("GAMEPAD_CONTROLS", std::to_string(i), pad[size_t(i)]);
        eng::ini_write_real("SHOULDERLB_REASSIGN", "SHOULDERLB_REASSIGN", shoulder);
        ok = ossafe_ini_close() && ok;
    }
    if (!ok) return false;

    // The arrays are changed only after every write went through; on a failure copy_and_tell()
    // reads them from disk instead.
    FILE[size_t(t)] = 1;
    BROKEN[size_t(t)] = BROKEN[size_t(s)];
    PLACE[size_t(t)] = PLACE[size_t(s)];
    TIME[size_t(t)] = TIME[size_t(s)];
    NAME[size_t(t)] = NAME[size_t(s)];
    LEVEL[size_t(t)] = LEVEL[size_t(s)];
    INITLANG[size_t(t)] = INITLANG[size_t(s)];
    TIME_STRING[size_t(t)] = TIME_STRING[size_t(s)];
    if (auto* em = eng::find<obj_event_manager>()) em->trigger_event(0, 28);
    return true;
}

// Deletes the slot file first and clears the rest only if that worked.
void DEVICE_MENU::erase_slot() {
    const int e = std::clamp(eng::to_int(MENUCOORD[5]), 0, 2);
    // Set before the deletion so that a failure also returns to the main menu.
    MENU_NO = 0;
    // The slot stays on screen as it is on disk when its file could not go.
    if (!ossafe_file_delete(slot_file(e))) {
        message(stringsetloc("The file could not be erased.", "DEVICE_MENU_erase_failed"));
        BACKNOISE = 1;
        return;
    }
    FILE[size_t(e)] = 0;
    BROKEN[size_t(e)] = 0;
    NAME[size_t(e)] = empty_text();
    TIME[size_t(e)] = 0;
    PLACE[size_t(e)] = "------------";
    LEVEL[size_t(e)] = 0;
    TIME_STRING[size_t(e)] = "--:--";
    // The summary is kept apart from the slot file, so it has to be reset as well or the old name
    // and time would remain in it.
    ossafe_ini_open("vm.ini");
    const std::string sec = scr_ini_chapter(2, e);
    // The summary keeps the English word whatever the language: it is a marker, not a text.
    eng::ini_write_string(sec, "Name", "[EMPTY]");
    eng::ini_write_real(sec, "Level", 0);
    eng::ini_write_real(sec, "Love", 0);
    eng::ini_write_real(sec, "Time", 0);
    eng::ini_write_real(sec, "Room", 0);
    eng::ini_write_real(sec, "Date", 0);
    eng::ini_write_real(sec, "UraBoss", 0);
    eng::ini_write_string(sec, "Version", "0");
    ossafe_ini_close();
    ossafe_savedata_save();
    const std::string keys = scr_keyconfig_filename(e);
    // Control settings are looked up by slot number, so leftovers would be applied to the next
    // file made in this slot.
    if (ossafe_file_exists(keys)) ossafe_file_delete(keys);
    message(stringsetloc("Erase complete.", key(7)));
    DEATHNOISE = 1;
    MENU_NO = 0;
    if (auto* em = eng::find<obj_event_manager>()) em->trigger_event(0, 29);
}
