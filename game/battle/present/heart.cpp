#include "game/battle/present/heart.h"

VEL_REGISTER(obj_heart) {}
void obj_heart::create() { }
void obj_heart::step() { }
void obj_heart::draw() { }
void obj_heart::destroy() { }
void obj_heart::cleanup() { }
void obj_heart::yellow_step() { }
obj_heart::obj_heart() {}
VEL_REGISTER(obj_moveheart) {}
void obj_moveheart::create() { }
void obj_moveheart::step() { }
obj_moveheart::obj_moveheart() {}
VEL_REGISTER(obj_returnheart) {}
void obj_returnheart::create() { }
void obj_returnheart::step() { }
obj_returnheart::obj_returnheart() {}
VEL_REGISTER(obj_heartmarker) {}
bool battle_heart_home([[maybe_unused]] double& x, [[maybe_unused]] double& y) { return false; }
