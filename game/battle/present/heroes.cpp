#include "game/battle/present/heroes.h"

VEL_REGISTER(obj_heroparent) {}
void obj_heroparent::create() { }
void obj_heroparent::draw() { }
void obj_heroparent::alarm_event([[maybe_unused]] int n) { }
void obj_heroparent::fight_blow() { }
void obj_heroparent::cast() { }
VEL_REGISTER(obj_herovrell) {}
VEL_REGISTER(obj_herozunka) {}
VEL_REGISTER(obj_heroakwen) {}
VEL_REGISTER(obj_heroivrana) {}
eng::TypeInfo* battle_hero_type([[maybe_unused]] int char_id) { return nullptr; }
