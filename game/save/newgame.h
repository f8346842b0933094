// The state of a new game: what a fresh file starts from, and what loading a file builds on.
#pragma once

void scr_gamestart();
void scr_gamestart_chapter_override();
void scr_initialize_charnames();
