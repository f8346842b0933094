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

// The chained wave: the enemies of `encounter` slide in from the right of the view.
void battle_next_wave(double encounter);
// A battle fought in place leaves the party where the heroes stood: the followers' trails
// start again from there.
void battle_rebuild_followers();
