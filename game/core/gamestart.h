// The small state routines every area asks: who is in the party, how far the story is.
// A new game's state itself is game/save/newgame.h.
#pragma once
#include <string>

double scr_havechar(double who);
double scr_havechar(int who);
double scr_havechar(const std::string& who);
double scr_havechar(const char* who);
bool scr_plot_check(double p);
void game_restart_true();
// Debug mode: always off in the game, so the developer-only functions queue nothing.
inline double scr_debug() { return 0; }
