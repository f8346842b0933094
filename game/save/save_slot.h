// Save slot files: "filech" + chapter + "_" + slot, one value per line (list lines on consoles).
#pragma once
#include <string>

// The slot file's name for a chapter and slot ("filech2_0").
std::string scr_slot_filename(double chapter, double slot);

// Writes the whole current state to the slot of global.chapter; the console container is not
// stored (callers decide when). False when the file could not be written (the old file, if
// any, is left as it was). A slot file already there that does not read is first moved aside
// to scr_slot_damaged_filename, so saving over it loses nothing; when it cannot be moved the
// save is refused.
bool scr_saveprocess(double slot);
// Writes the checkpoint slot 9, keeping global.filechoice.
bool scr_tempsave();

// What a slot file of this chapter says about its game, for the slot displays.
struct SlotFileSummary {
    std::string name;
    double level = 0;
    double time = 0;
    double room = 0;  // the stable room id
};
// Reads this chapter's slot file whole; false when it is missing or does not read as a slot
// file (wrong number of lines, text where a number belongs, a number out of its range, a
// broken list line). A file that is there but refused is reported once, saying why.
bool scr_slot_file_read(double slot, SlotFileSummary* out = nullptr);
// Where a damaged slot file is kept when a save goes over it ("filech2_0_damaged"; when that is
// taken already, "filech2_0_damaged_2" and on, so every damaged copy is kept).
std::string scr_slot_damaged_filename(double chapter, double slot);
