// The orbiting guards.
#include "game/bosses/finalform/guards.h"

VEL_REGISTER(obj_jneo_tiny_akwen) {}
obj_jneo_tiny_akwen::obj_jneo_tiny_akwen() {}
void obj_jneo_tiny_akwen::create() {}
void obj_jneo_tiny_akwen::end_step() {}
void obj_jneo_tiny_akwen::hit(double) {}
void obj_jneo_tiny_akwen::hit_always(double) {}
void obj_jneo_tiny_akwen::default_reaction(eng::Instance&) {}
void obj_jneo_tiny_akwen::touch_everything() {}
