// Loading a slot back into the running game, and the first chapter's save import.
#pragma once

// Loads slot global.filechoice and goes to its room (the change takes effect after the frame).
// A slot file that is missing or does not read is refused: false, and nothing changes.
bool scr_load();
// Loads the checkpoint slot 9, keeping global.filechoice.
bool scr_tempload();
// Works out the room to go to from global.currentroom (chapter-relative ids completed, and for
// slots other than the checkpoint moved to a valid save room); gives the room index.
int scr_load_resolve_room();

// Reads "filech1_" + global.filechoice into a fresh state and turns it into this chapter's
// start; writes the checkpoint. The caller changes the room.
void scr_load_chapter1();
// Sets the tempflag jesterreward from the first chapter's secret-boss record.
void scr_hexrin_check();
