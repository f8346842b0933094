#include "game/battle/present/attackpress.h"

VEL_REGISTER(obj_attackpress) {}
void obj_attackpress::create() { }
void obj_attackpress::draw() { }
void obj_attackpress::user_event([[maybe_unused]] int n) { }
void obj_attackpress::end_phase() { }
