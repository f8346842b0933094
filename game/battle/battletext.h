// The battle message box and the party panels along the bottom edge.
#pragma once
#include "engine/core/instance.h"

// Types global.msg with global.typer; keeps the writer and face in the caller's
// `battlewriter` and `myface`; returns the writer.
double scr_battletext(eng::Instance& self);
double scr_battletext_default(eng::Instance& self);
// Draws every party panel from the caller's havechar, charpos, chartarget, hpcolor, bcolor,
// bp, bpoff, mmy, s_siner (the battle controller or the field menu controller).
void scr_charbox(eng::Instance& self);
void scr_selectionmatrix(eng::Instance& self, double x, double y);
