#include "game/battle/present/dmgwriter.h"

VEL_REGISTER(obj_dmgwriter) {}
void obj_dmgwriter::create() { }
void obj_dmgwriter::draw() { }
eng::Color obj_dmgwriter::shown_colour() const { return 0; }
int obj_dmgwriter::shown_word() const { return -1; }
void scr_battle_fonts_ensure() { }
