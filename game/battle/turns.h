// The seams between the phases of a turn, and the small scripts enemies call every turn.
#pragma once
#include <string_view>

#include "engine/core/instance.h"

// "menu", "acting", "victory", "attack"/"fight", "spell"/"item", "enemytalk"/"balloon",
// "enemyattack"/"bullets"; any other name is never the phase.
double scr_isphase(std::string_view name);
double scr_monsterpop();
void scr_turntimer(double frames);
// Run by a talking enemy every frame (its `talktimer`, `talkmax`): ends the enemy talk.
void scr_blconskip(eng::Instance& self, double mode);
void scr_endturn();
void scr_attackphase();
void scr_mnendturn();
void scr_wincombat();
void scr_endcombat();
