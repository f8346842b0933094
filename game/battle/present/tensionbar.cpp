#include "game/battle/present/tensionbar.h"

VEL_REGISTER(obj_tensionbar) {}
void obj_tensionbar::create() { }
void obj_tensionbar::draw() { }
void obj_tensionbar::alarm_event([[maybe_unused]] int n) { }
void obj_tensionbar::cleanup() { }
VEL_REGISTER(obj_whiteedge) {}
