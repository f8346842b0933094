/*
 * Gives both blocks their shape in the constructor, so it is there before create hides them.
 */
#include "game/hazards/solids.h"

#include "game/util/names.h"

VEL_REGISTER(obj_solidenemy) {}
VEL_REGISTER(obj_solidenemy_2) {}

obj_solidenemy::obj_solidenemy() { sprite_index = spr("spr_solidenemy"); }
obj_solidenemy_2::obj_solidenemy_2() { sprite_index = spr("spr_solidenemy"); }
