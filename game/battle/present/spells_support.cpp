#include "game/battle/present/spells_support.h"

VEL_REGISTER(obj_pacifyspell) {}
void obj_pacifyspell::create() { }
void obj_pacifyspell::step() { }
void obj_pacifyspell::alarm_event([[maybe_unused]] int n) { }
VEL_REGISTER(obj_spell_mist) {}
void obj_spell_mist::draw() { }
obj_spell_mist::obj_spell_mist() {}
VEL_REGISTER(obj_healanim) {}
void obj_healanim::step() { }
void obj_healanim::destroy() { }
void obj_healanim::cleanup() { }
void obj_healanim::drop_stars() { }
obj_healanim::obj_healanim() {}
VEL_REGISTER(obj_oflash) {}
void obj_oflash::create() { }
void obj_oflash::draw() { }
VEL_REGISTER(obj_hypnofx) {}
void obj_hypnofx::draw() { }
