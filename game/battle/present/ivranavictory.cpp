#include "game/battle/present/ivranavictory.h"

VEL_REGISTER(obj_ivranavictory_example) {}
void obj_ivranavictory_example::create() { }
void obj_ivranavictory_example::draw() { }
void obj_ivranavictory_example::cleanup() { }
obj_ivranavictory_example::obj_ivranavictory_example() {}
