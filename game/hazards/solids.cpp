#include "game/hazards/solids.h"

VEL_REGISTER(obj_solidenemy) {}
VEL_REGISTER(obj_solidenemy_2) {}
