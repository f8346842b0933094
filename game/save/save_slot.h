// Save slot files: "filech" + chapter + "_" + slot, one value per line (list lines on consoles).
#pragma once
#include <string>

// The slot file's name for a chapter and slot ("filech2_0").
std::string scr_slot_filename(double chapter, double slot);

// Writes the whole current state to the slot of global.chapter; the console container is not
// stored (callers decide when).
void scr_saveprocess(double slot);
// Writes the checkpoint slot 9, keeping global.filechoice.
void scr_tempsave();
