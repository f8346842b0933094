// Whom an enemy's bullets will hurt. The result is left in the caller's `mytarget`
// (0-2 a party slot, 3 every hero, 4 the hero the hit lands on).
#pragma once
#include <initializer_list>

#include "engine/core/instance.h"

void scr_randomtarget(eng::Instance& self);
void scr_prioritytarget(eng::Instance& self, double w0, double w1, double w2);
int scr_weightedrandom(std::initializer_list<double> weights);
int scr_weightedrandom(const double* weights, int n);
// One targetable hero now; returns what it leaves in `mytarget`.
double scr_randomtarget_old(eng::Instance& self);
void scr_targetall(eng::Instance& self);
inline void scr_targetsmart(eng::Instance&) {}
