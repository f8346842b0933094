#include "game/battle/obj_battlecontroller.h"

#include "engine/core/world.h"

VEL_REGISTER(obj_battlecontroller) {}

obj_battlecontroller* battlecontroller() { return eng::find<obj_battlecontroller>(0); }

void obj_battlecontroller::create() {}
void obj_battlecontroller::step() {}
void obj_battlecontroller::alarm_event(int) {}
void obj_battlecontroller::draw() {}
void obj_battlecontroller::run_victory() {}
void obj_battlecontroller::menus() {}
