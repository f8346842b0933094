#include "game/core/flags.h"
#include "game/save/save_summary.h"

#include "engine/core/value.h"
#include "engine/core/world.h"
#include "engine/io/datetime.h"
#include "engine/io/ini.h"
#include "game/core/globals.h"
#include "game/core/input.h"
#include "game/overworld/room_ids.h"
#include "game/save/ossafe.h"
#include "game/save/save_slot.h"

namespace {
std::string num(double d) { return eng::number_to_string(d); }
constexpr const char* summary_file = "vm.ini";

// The gamepad service's setting, when the service is running.
double shoulder_reassign() {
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

void scr_write_keyconfig(double slot) {
    ossafe_ini_open(scr_keyconfig_filename(slot));
    for (int i = 0; i < 10; ++i)
        eng::ini_write_real("KEYBOARD_CONTROLS", std::to_string(i), global.input_k[i]);
    for (int i = 0; i < 10; ++i)
        eng::ini_write_real("GAMEPAD_CONTROLS", std::to_string(i), global.input_g[i]);
    eng::ini_write_real("SHOULDERLB_REASSIGN", "SHOULDERLB_REASSIGN", shoulder_reassign());
    ossafe_ini_close();
}

void scr_save() {
    scr_saveprocess(global.filechoice);
    scr_tempsave();

    double outcome = scr_ura_outcome();
    ossafe_ini_open(summary_file);
    std::string sec = scr_ini_chapter(global.chapter, global.filechoice);
    eng::ini_write_string(sec, "Name", global.truename);
    eng::ini_write_real(sec, "Level", global.lv);
    eng::ini_write_real(sec, "Love", global.llv);
    eng::ini_write_real(sec, "Time", global.time);
    eng::ini_write_real(sec, "Date", eng::date_current_datetime());
    eng::ini_write_real(sec, "Room", scr_get_id_by_room_index(eng::world().room()));
    eng::ini_write_real(sec, "InitLang", global.flag[initlang]);
    eng::ini_write_real(sec, "UraBoss", outcome);
    eng::ini_write_string(sec, "Version", global.version);
    ossafe_ini_close();

    scr_store_ura_result(global.chapter, global.filechoice, outcome);
    scr_write_keyconfig(global.filechoice);
    ossafe_savedata_save();
}

bool scr_chapter_save_file_exists_in_slot(double chapter, double slot) {
    return ossafe_file_exists(scr_slot_filename(chapter, slot));
}

bool scr_chapter_save_file_exists(double chapter) {
    for (int s = 0; s < 3; ++s)
        if (scr_chapter_save_file_exists_in_slot(chapter, s)) return true;
    return false;
}

bool scr_completed_chapter_in_slot(double chapter, double slot) {
    return ossafe_file_exists(scr_slot_filename(chapter, slot + 3));
}

bool scr_completed_chapter_any_slot(double chapter) {
    for (int s = 0; s < 3; ++s)
        if (scr_completed_chapter_in_slot(chapter, s)) return true;
    return false;
}

double scr_get_ini_value(double chapter, double slot, const std::string& key) {
    ossafe_ini_open(summary_file);
    double v = eng::ini_read_real(scr_ini_chapter(chapter, slot), key, 0);
    ossafe_ini_close();
    return v;
}

std::vector<std::pair<int, double>> scr_get_ini_value_all_slots(double chapter,
                                                                const std::string& key) {
    std::vector<std::pair<int, double>> out;
    ossafe_ini_open(summary_file);
    for (int s = 0; s < 6; ++s)
        out.emplace_back(s, eng::ini_read_real(scr_ini_chapter(chapter, s), key, 0));
    ossafe_ini_close();
    return out;
}

namespace {
std::string ura_key(double chapter, double slot) { return num(chapter) + "_" + num(slot); }
}  // namespace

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
    if (result == 0) return;
    if (slot > 2) slot -= 3;
    double stored = scr_get_ura_value(chapter, slot);
    double rec = stored + result == 3 ? 3 : result;
    scr_set_ura_value(chapter, slot, rec);
}
