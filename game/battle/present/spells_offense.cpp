#include "game/battle/present/spells_offense.h"

VEL_REGISTER(obj_rudebuster_anim) {}
void obj_rudebuster_anim::create() { }
void obj_rudebuster_anim::step() { }
obj_rudebuster_anim::obj_rudebuster_anim() {}
VEL_REGISTER(obj_rudebuster_bolt) {}
void obj_rudebuster_bolt::step() { }
double obj_rudebuster_bolt::press_bonus([[maybe_unused]] double d) { return 0; }
void obj_rudebuster_bolt::aim() { }
void obj_rudebuster_bolt::explode_now() { }
obj_rudebuster_bolt::obj_rudebuster_bolt() {}
VEL_REGISTER(obj_icespell) {}
void obj_icespell::draw() { }
VEL_REGISTER(obj_icespell_hexagon) {}
void obj_icespell_hexagon::create() { }
void obj_icespell_hexagon::step() { }
obj_icespell_hexagon::obj_icespell_hexagon() {}
VEL_REGISTER(obj_spell_snowgrave) {}
void obj_spell_snowgrave::create() { }
void obj_spell_snowgrave::draw() { }
void obj_spell_snowgrave::hit() { }
void obj_spell_snowgrave::alternate_cast() { }
VEL_REGISTER(obj_spell_snowgrave_snowflake) {}
void obj_spell_snowgrave_snowflake::step() { }
void obj_spell_snowgrave_snowflake::draw() { }
obj_spell_snowgrave_snowflake::obj_spell_snowgrave_snowflake() {}
