#include "game/battle/present/backdrop.h"

VEL_REGISTER(obj_battleback) {}
void obj_battleback::create() { }
void obj_battleback::draw() { }
obj_battleback::obj_battleback() {}
VEL_REGISTER(obj_endbattle) {}
void obj_endbattle::create() { }
void obj_endbattle::step() { }
void obj_endbattle::alarm_event([[maybe_unused]] int n) { }
VEL_REGISTER(obj_battle_cleanup) {}
void obj_battle_cleanup::step() { }
