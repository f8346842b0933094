// The final form: creation, its operations and its puppet's strings.
#include "game/bosses/finalform/finalform.h"

#include "engine/core/world.h"
#include "game/core/find.h"
#include "game/state/globals.h"

VEL_REGISTER(obj_jubbert_neo_enemy) {}
VEL_REGISTER(obj_jneo_bulletcontroller) {}
VEL_REGISTER(obj_jneo_bulletcontroller_somn) {}

void obj_jubbert_neo_enemy::create() {}
void obj_jubbert_neo_enemy::step() {}
void obj_jubbert_neo_enemy::end_step() {}
void obj_jubbert_neo_enemy::draw() {}
void obj_jubbert_neo_enemy::alarm_event(int) {}
void obj_jubbert_neo_enemy::user_event(int n) { obj_monsterparent::user_event(n); }
void obj_jubbert_neo_enemy::cleanup() {}
void obj_jneo_bulletcontroller::create() {}
void obj_jneo_bulletcontroller::step() {}
void obj_jneo_bulletcontroller::destroy() {}
void obj_jneo_bulletcontroller_somn::create() {}
void obj_jneo_bulletcontroller_somn::step() {}
void obj_jneo_bulletcontroller_somn::destroy() {}

namespace jneo {
obj_jubbert_neo_enemy* boss() { return eng::find<obj_jubbert_neo_enemy>(); }
obj_jneo_bulletcontroller* controller() { return eng::find<obj_jneo_bulletcontroller>(); }
eng::Instance* make(const char* type, double x, double y) {
    eng::TypeInfo* t = eng::type_find(type);
    if (!t) return nullptr;
    return eng::world().create(*t, x, y);
}
double standard_damage(double fallback) {
    obj_jubbert_neo_enemy* b = boss();
    return b ? global.monsterat[b->slot()] * 5 : fallback;
}
}  // namespace jneo
