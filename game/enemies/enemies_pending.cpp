// Stand-ins while the template enemies are filled in.
#include "engine/core/diag.h"
#include "game/enemies/obj_akwenenemy.h"
#include "game/enemies/obj_baseenemy.h"
#include "game/enemies/obj_dummyenemy.h"

VEL_REGISTER(obj_placeholderenemy) {}
VEL_REGISTER(obj_dummyenemy) {}
VEL_REGISTER(obj_akwenenemy) {}
VEL_REGISTER(obj_akwenbullet) {}

void obj_placeholderenemy::create() {}
void obj_placeholderenemy::step() { eng::report_not_built("obj_placeholderenemy"); }
void obj_placeholderenemy::draw() {}
void obj_placeholderenemy::alarm_event(int) {}
void obj_placeholderenemy::user_event(int n) { obj_monsterparent::user_event(n); }
void obj_dummyenemy::create() {}
void obj_dummyenemy::step() { eng::report_not_built("obj_dummyenemy"); }
void obj_dummyenemy::draw() {}
void obj_dummyenemy::alarm_event(int) {}
void obj_dummyenemy::user_event(int n) { obj_monsterparent::user_event(n); }
void obj_dummyenemy::destroy() {}
void obj_akwenenemy::create() {}
void obj_akwenenemy::step() { eng::report_not_built("obj_akwenenemy"); }
void obj_akwenenemy::draw() {}
void obj_akwenenemy::alarm_event(int) {}
void obj_akwenenemy::user_event(int n) { obj_monsterparent::user_event(n); }
void obj_akwenbullet::create() {}
void obj_akwenbullet::step() {}
void obj_akwenbullet::alarm_event(int) {}
