#include "game/battle/present/tutorial_graze.h"

VEL_REGISTER(obj_tutorial_graze) {}
void obj_tutorial_graze::step() { }
VEL_REGISTER(obj_tutorial_puzboy) {}
void obj_tutorial_puzboy::step() { }
void obj_tutorial_puzboy::draw() { }
obj_tutorial_puzboy::obj_tutorial_puzboy() {}
VEL_REGISTER(obj_tutorial_bullet) {}
void obj_tutorial_bullet::step() { }
obj_tutorial_bullet::obj_tutorial_bullet() {}
obj_tutorial_graze* scr_tutorial_graze_start() { return nullptr; }
