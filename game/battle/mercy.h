// Mercy, sparing, recruiting, and the bookkeeping every leaving enemy passes through. All but
// scr_mercyadd and scr_spare run as the enemy (its slot in `myself`).
#pragma once
#include "engine/core/instance.h"

void scr_mercyadd(double slot, double amount);
void scr_spare(double slot);
void scr_recruit(eng::Instance& self);
void scr_monsterdefeat(eng::Instance& self);
void scr_defeatrun(eng::Instance& self);
// Returns the flash overlay's id.
double scr_oflash(eng::Instance& self);
double scr_spareanim(eng::Instance& self);
double scr_fakespare(eng::Instance& self);
