#include "game/battle/present/gameover.h"

VEL_REGISTER(obj_gameover_init) {}
void obj_gameover_init::create() { }
void obj_gameover_init::step() { }
obj_gameover_init::obj_gameover_init() {}
