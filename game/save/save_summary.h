// The full save, the slot summary file "vm.ini", the secret-boss record and the key-binding files
// "keyconfig_" + slot + ".ini", and the small queries over saved files and summaries.
#pragma once
#include <string>
#include <utility>
#include <vector>

// The slot summary's section of a chapter and slot: "G_2_0", or "G0" for the first chapter.
std::string scr_ini_chapter(double chapter, double slot);
// "keyconfig_" + slot + ".ini".
std::string scr_keyconfig_filename(double slot);

// Saves everything for slot global.filechoice (0-2, or 3-5 for a completion copy). On PC the
// slot, the checkpoint, the summary and the key bindings are written as one set: false when
// any of them could not be written, and then none of the files has changed. Any other slot
// number saves nothing and gives false.
bool scr_save();
// The same save, its files put on the disk by the writer thread while play goes on: false when
// it failed before reaching the disk. scr_save_wait() waits for the disk and says whether the
// files were written; every later load, save or quit waits for it too.
bool scr_save_in_background();
bool scr_save_wait();
// Whether the files of the last background save are on the disk (or failed to get there); no wait.
bool scr_save_done();
// Why the last save failed, as an errno (ENOSPC: the disk is full; EACCES, EPERM or EROFS: the
// save folder takes no change); 0 when it did not fail or the reason is not known. Waits for it.
int scr_save_failure();

// Each query that reads "vm.ini" opens and closes it itself: none may run while another ini is
// open.
bool scr_chapter_save_file_exists(double chapter);
bool scr_chapter_save_file_exists_in_slot(double chapter, double slot);
bool scr_completed_chapter_any_slot(double chapter);
bool scr_completed_chapter_in_slot(double chapter, double slot);
bool scr_fought_secret_boss_any_slot(double chapter);
double scr_get_ini_value(double chapter, double slot, const std::string& key);
std::vector<std::pair<int, double>> scr_get_ini_value_all_slots(double chapter,
                                                                const std::string& key);
double scr_get_ura_value(double chapter, double slot);
void scr_set_ura_value(double chapter, double slot, double value);
void scr_store_ura_result(double chapter, double slot, double result);

// This chapter's secret-boss outcome as the summary records it: 1 or 2, else 0.
double scr_ura_outcome();
// Writes the three key-binding sections of a slot's key file (other sections stay).
bool scr_write_keyconfig(double slot);
