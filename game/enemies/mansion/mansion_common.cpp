#include "game/enemies/mansion/mansion_common.h"

#include "engine/core/world.h"
#include "game/battle/bullets/bullets.h"
#include "game/battle/enemy/enemy.h"
#include "game/battle/enemy/speech.h"
#include "game/battle/present/heart.h"
#include "game/battle/turns.h"
#include "game/state/globals.h"
#include "game/util/names.h"

namespace mansion {

void talk_over(bool unless_heart) {
    if (!scr_isphase("bullets")) return;
    if (!eng::exists<obj_moveheart>() && !(unless_heart && eng::exists<obj_heart>())) scr_moveheart();
    open_bullet_box();
}

eng::Instance* enemy_in(int s, std::string_view type) {
    if (s < 0 || s > 2 || global.monster[size_t(s)] != 1) return nullptr;
    eng::Instance* i = monster_in_slot(s);
    return i && i->object_name() == type ? i : nullptr;
}

int count_in_battle(std::string_view type) {
    int n = 0;
    for (int s = 0; s < 3; ++s) n += enemy_in(s, type) != nullptr;
    return n;
}

bool heart_at(double& x, double& y) {
    obj_heart* h = eng::find<obj_heart>();
    if (!h) return false;
    x = h->x + 8;
    y = h->y + 8;
    return true;
}

int sprite(const char* name) { return spr(name); }

}  // namespace mansion
