// Recording ACTs while the heroes choose, and playing them hero by hero in the ACT phase.
#pragma once
#include <string>

#include "engine/core/instance.h"

void scr_actinfo_temp(eng::Instance& self, double enemy);
void scr_actselect(eng::Instance& self, double enemy, double row);
void scr_nextact();
void scr_act_simul();
// hero: "vrell", "zunka", "akwen", "ivrana"; returns the writer (also kept in `battlewriter`).
double scr_simultext(eng::Instance& self, const std::string& hero);
double scr_terminate_writer();
double scr_act_charsprite(eng::Instance& self, const std::string& hero, double sprite, double speed,
                          double mode);
void scr_act_charsprite_end(eng::Instance& self);
