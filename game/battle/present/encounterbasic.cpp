#include "game/battle/present/encounterbasic.h"

VEL_REGISTER(obj_encounterbasic) {}
void obj_encounterbasic::create() { }
void obj_encounterbasic::step() { }
