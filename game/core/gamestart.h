// The state of a new game and the small state routines around it.
#pragma once
#include <string>

void scr_gamestart();
void scr_gamestart_chapter_override();
void scr_initialize_charnames();
double scr_havechar(double who);
double scr_havechar(int who);
double scr_havechar(const std::string& who);
double scr_havechar(const char* who);
bool scr_plot_check(double p);
void game_restart_true();
double scr_debug();
