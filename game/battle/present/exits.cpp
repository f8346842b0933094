#include "game/battle/present/exits.h"

VEL_REGISTER(obj_deathanim) {}
void obj_deathanim::create() { }
void obj_deathanim::step() { }
void obj_deathanim::draw() { }
void obj_deathanim::split() { }
VEL_REGISTER(obj_defeatanim) {}
void obj_defeatanim::create() { }
void obj_defeatanim::draw() { }
VEL_REGISTER(obj_launchanim) {}
void obj_launchanim::create() { }
void obj_launchanim::step() { }
void obj_launchanim::draw() { }
VEL_REGISTER(obj_frozennpc) {}
void obj_frozennpc::create() { }
void obj_frozennpc::step() { }
void obj_frozennpc::draw() { }
void obj_frozennpc::user_event([[maybe_unused]] int n) { }
void obj_frozennpc::destroy() { }
void obj_frozennpc::remove_self() { }
VEL_REGISTER(obj_spareanim) {}
void obj_spareanim::create() { }
void obj_spareanim::draw() { }
void obj_spareanim::destroy() { }
void obj_spareanim::cleanup() { }
void obj_spareanim::drop_stars() { }
VEL_REGISTER(obj_fakespare) {}
void obj_fakespare::draw() { }
VEL_REGISTER(obj_recruitanim) {}
void obj_recruitanim::create() { }
void obj_recruitanim::step() { }
void obj_recruitanim::draw() { }
