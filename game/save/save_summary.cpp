/*
 * Saves one slot as a whole and answers small questions about saved files from the disk and
 * "vm.ini". A full save passes through scr_save_in_background, which stages the slot, the
 * checkpoint, the summary and the key bindings, and on PC queues them as one file set. The result
 * then has two halves: the return value tells of staging, and scr_save_wait tells of the disk.
 * g_on_the_writer and g_save_failure carry the state between them. The ini calls work on whichever
 * ini is open, so each function closes its own before another opens one.
 */
#include "game/save/save_summary.h"

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/base/value.h"
#include "engine/core/world.h"
#include "engine/platform/datetime.h"
#include "engine/io/files.h"
#include "engine/io/ini.h"
#include "game/core/flags.h"
#include "game/state/globals.h"
#include "game/core/input.h"
#include "game/core/room_ids.h"
#include "game/core/ossafe.h"
#include "game/save/save_slot.h"

namespace {
std::string num(double d) { return eng::number_to_string(d); }
constexpr const char* summary_file = "vm.ini";

// The gamepad service's setting, when the service is running.
double shoulder_reassign() {
    // With no controller instance the binding files get 0.
    const obj_gamecontroller* gc = eng::find<obj_gamecontroller>(0);
    return gc ? gc->gamepad_shoulderlb_reassign : 0;
}
}  // namespace

std::string scr_ini_chapter(double chapter, double slot) {
    if (chapter == 1) return "G" + num(slot);
    return "G_" + num(chapter) + "_" + num(slot);
}

std::string scr_keyconfig_filename(double slot) { return "keyconfig_" + num(slot) + ".ini"; }

double scr_ura_outcome() {
    double r = global.flag[salesmanresult];
    if (r == 1) return 1;
    if (r == 2) return 2;
    return 0;
}

namespace {
// Writes into the ini the caller has opened, and leaves closing it to the caller.
void write_keyconfig_sections() {
    for (int i = 0; i < 10; ++i)
        eng::ini_write_real("KEYBOARD_CONTROLS", std::to_string(i), global.input_k[i]);
    for (int i = 0; i < 10; ++i)
        eng::ini_write_real("GAMEPAD_CONTROLS", std::to_string(i), global.input_g[i]);
    eng::ini_write_real("SHOULDERLB_REASSIGN", "SHOULDERLB_REASSIGN", shoulder_reassign());
}

// Chapter 2, slot 0 gives "2_0". The slot is used as given, so callers bring a completion slot
// down to 0-2 first.
std::string ura_key(double chapter, double slot) { return num(chapter) + "_" + num(slot); }

// The secret-boss record after a new result: both outcomes in one slot make 3.
double ura_merge(double stored, double result) { return stored + result == 3 ? 3 : result; }

// Slots a save may go to: 0-2, and their completion copies 3-5.
bool save_slot_ok(double slot) { return slot >= 0 && slot <= 5 && slot == std::floor(slot); }
}  // namespace

// Opens its own ini, so the summary must be closed before this is called. The result is that of
// the close.
bool scr_write_keyconfig(double slot) {
    ossafe_ini_open(scr_keyconfig_filename(slot));
    write_keyconfig_sections();
    return ossafe_ini_close();
}

namespace {
// Whether the last save handed its files to the writer (else its outcome was known at once).
bool g_on_the_writer = false;
// Why the last save failed (an errno), for the player: 0 when it did not or nobody knows.
std::atomic<int> g_save_failure{0};

// Stores the reason before printing, for scr_save_failure to return. A reason of 0 leaves out the
// bracketed error text.
void say_not_saved(double slot, eng::SetOutcome how, int why) {
    g_save_failure = why;
    const char* what = how == eng::SetOutcome::rolled_back
                           ? "it failed part way, and the files written so far were put back as they were"
                       : how == eng::SetOutcome::left_for_start_up
                           ? "it failed part way, and the old files could not all be put back; the next start finishes or undoes it"
                           : "the old files stay";
    std::fprintf(stderr, "save: slot %s could not be written; %s%s%s%s\n", num(slot).c_str(), what,
                 why ? " (" : "", why ? std::strerror(why) : "", why ? ")" : "");
}
}  // namespace

bool scr_save_in_background() {
    const double slot = global.filechoice;
    if (!save_slot_ok(slot)) {
        std::fprintf(stderr, "save: slot %s is not a save slot; nothing saved\n",
                     num(slot).c_str());
        return false;
    }
    // The slot, the checkpoint, the summary and the key bindings change together or not at
    // all (on consoles they are one map, stored whole).
    const bool pc = !global.is_console;
    g_on_the_writer = false;
    // Cleared before the commit is queued; clearing it later could wipe a reason its callback has
    // just stored.
    g_save_failure = 0;
    if (pc) eng::file_set_begin();
    bool ok = scr_saveprocess(slot);
    // The call stands left of && so that it runs even when the slot file failed. The closes and
    // the key bindings below follow the same pattern, and one failure keeps ok false to the end.
    ok = scr_tempsave() && ok;

    double outcome = scr_ura_outcome();
    ossafe_ini_open(summary_file);
    std::string sec = scr_ini_chapter(global.chapter, slot);
    eng::ini_write_string(sec, "Name", global.truename);
    eng::ini_write_real(sec, "Level", global.lv);
    eng::ini_write_real(sec, "Love", global.llv);
    eng::ini_write_real(sec, "Time", global.time);
    eng::ini_write_real(sec, "Date", eng::date_current_datetime());
    // The stable room id is stored rather than the room index; scr_trel_load_ini turns it back
    // into a room for the slot list.
    eng::ini_write_real(sec, "Room", scr_get_id_by_room_index(eng::world().room()));
    eng::ini_write_real(sec, "InitLang", global.flag[initlang]);
    eng::ini_write_real(sec, "UraBoss", outcome);
    eng::ini_write_string(sec, "Version", global.version);
    // The secret-boss record, in the same writing of the file.
    if (outcome != 0) {
        // A completion copy shares the record of its play slot: slot 4 uses the key of slot 1. The
        // record is read through the ini already open here, because scr_get_ura_value would open
        // "vm.ini" again.
        const std::string k = ura_key(global.chapter, slot > 2 ? slot - 3 : slot);
        eng::ini_write_real("URA", k, ura_merge(eng::ini_read_real("URA", k, 0), outcome));
    }
    ok = ossafe_ini_close() && ok;

    ok = scr_write_keyconfig(slot) && ok;
    if (pc) {
        // The disk's part (four files, each flushed, and the journal) goes to the writer: a
        // failure it meets is said there, and scr_save_wait() tells it.
        if (ok) {
            // The callback takes slot by value, since it may run after this function has returned.
            ok = eng::file_set_commit_later([slot](eng::SetOutcome how) {
                if (how != eng::SetOutcome::written) say_not_saved(slot, how, eng::file_set_failure());
            });
            g_on_the_writer = ok;
        } else {
            // A part failed before the commit, so the whole set is dropped. No errno is at hand,
            // so scr_save_failure will give 0.
            eng::file_set_abort();
            say_not_saved(slot, eng::SetOutcome::unchanged, 0);
        }
    }
    // Consoles: a failed store is reported later, through global.savedata_error.
    ossafe_savedata_save();
    // On PC, true means only that the set was queued; the disk can still fail.
    return ok;
}

// Gives true when nothing went to the writer, even if staging failed. Callers must combine it with
// the result of scr_save_in_background, as scr_save does.
bool scr_save_wait() { return !g_on_the_writer || eng::file_writes_wait(); }
bool scr_save_done() { return !g_on_the_writer || eng::file_writes_done(); }
int scr_save_failure() {
    // The callback may still be about to store the reason, so the wait comes first.
    scr_save_wait();
    return g_save_failure;
}

bool scr_save() {
    const bool staged = scr_save_in_background();
    const bool written = scr_save_wait();
    return staged && written;
}

bool scr_chapter_save_file_exists_in_slot(double chapter, double slot) {
    // Tests only that the file exists; whether it reads as a slot file is for scr_slot_file_read.
    return ossafe_file_exists(scr_slot_filename(chapter, slot));
}

bool scr_chapter_save_file_exists(double chapter) {
    // Play slots only: a completion copy in 3-5 does not count here.
    for (int s = 0; s < 3; ++s)
        if (scr_chapter_save_file_exists_in_slot(chapter, s)) return true;
    return false;
}

bool scr_completed_chapter_in_slot(double chapter, double slot) {
    // The completion copy of slot 1 in chapter 2 is "filech2_4".
    return ossafe_file_exists(scr_slot_filename(chapter, slot + 3));
}

bool scr_completed_chapter_any_slot(double chapter) {
    for (int s = 0; s < 3; ++s)
        if (scr_completed_chapter_in_slot(chapter, s)) return true;
    return false;
}

double scr_get_ini_value(double chapter, double slot, const std::string& key) {
    ossafe_ini_open(summary_file);
    // A missing section or key reads as 0, the same as a stored 0.
    double v = eng::ini_read_real(scr_ini_chapter(chapter, slot), key, 0);
    ossafe_ini_close();
    return v;
}

std::vector<std::pair<int, double>> scr_get_ini_value_all_slots(double chapter,
                                                                const std::string& key) {
    std::vector<std::pair<int, double>> out;
    // One opening serves all six slots, and the result always has six entries, with 0 where
    // nothing is stored.
    ossafe_ini_open(summary_file);
    for (int s = 0; s < 6; ++s)
        out.emplace_back(s, eng::ini_read_real(scr_ini_chapter(chapter, s), key, 0));
    ossafe_ini_close();
    return out;
}

double scr_get_ura_value(double chapter, double slot) {
    ossafe_ini_open(summary_file);
    double v = eng::ini_read_real("URA", ura_key(chapter, slot), 0);
    ossafe_ini_close();
    return v;
}

void scr_set_ura_value(double chapter, double slot, double value) {
    ossafe_ini_open(summary_file);
    eng::ini_write_real("URA", ura_key(chapter, slot), value);
    ossafe_ini_close();
}

bool scr_fought_secret_boss_any_slot(double chapter) {
    for (int s = 0; s < 3; ++s)
        if (scr_get_ura_value(chapter, s) > 0) return true;
    return false;
}

void scr_store_ura_result(double chapter, double slot, double result) {
    // No result leaves an earlier record untouched.
    if (result == 0) return;
    if (slot > 2) slot -= 3;
    double stored = scr_get_ura_value(chapter, slot);
    // A stored 1 followed by a result of 2 is written as 3.
    scr_set_ura_value(chapter, slot, ura_merge(stored, result));
}
