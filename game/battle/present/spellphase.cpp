#include "game/battle/present/spellphase.h"

VEL_REGISTER(obj_spellphase) {}
void obj_spellphase::create() { }
void obj_spellphase::alarm_event([[maybe_unused]] int n) { }
void obj_spellphase::step() { }
void obj_spellphase::begin_hero([[maybe_unused]] int slot) { }
void obj_spellphase::finish() { }
