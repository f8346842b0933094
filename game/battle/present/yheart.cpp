#include "game/battle/present/yheart.h"

VEL_REGISTER(obj_yheart_shot) {}
void obj_yheart_shot::create() { }
void obj_yheart_shot::step() { }
void obj_yheart_shot::user_event([[maybe_unused]] int n) { }
obj_yheart_shot::obj_yheart_shot() {}
VEL_REGISTER(obj_yheart_shot1) {}
VEL_REGISTER(obj_yshot_anim) {}
void obj_yshot_anim::step() { }
VEL_REGISTER(obj_yheart_shot_afterimage) {}
void obj_yheart_shot_afterimage::step() { }
VEL_REGISTER(obj_yheart_jneo_particle) {}
void obj_yheart_jneo_particle::create() { }
void obj_yheart_jneo_particle::step() { }
obj_yheart_jneo_particle::obj_yheart_jneo_particle() {}
VEL_REGISTER(obj_supercharge_end) {}
void obj_supercharge_end::create() { }
void obj_supercharge_end::draw() { }
obj_supercharge_end::obj_supercharge_end() {}
