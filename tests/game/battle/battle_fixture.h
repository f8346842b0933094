// A battle world per test: a party of given characters and HP, enemy slots filled by hand,
// and a caller of no particular type for the scripts that read and leave fields on it.
#pragma once
#include <array>
#include <string>

#include "engine/core/world.h"
#include "game/battle/obj_battlecontroller.h"
#include "game/state/globals.h"
#include "tests/game/overworld/ow_fixture.h"

class t_battle_caller : public eng::Instance {
    VEL_OBJECT(t_battle_caller, eng::Instance)
};

namespace battle_test {

using ow_test::Button;

class Battle : public ow_test::Field {
protected:
    eng::Instance* caller = nullptr;
    void SetUp() override {
        Field::SetUp();
        enter(room("room_test_battle"));
        caller = eng::instance_create<t_battle_caller>(0, 0);
        global.inv = -1;
    }
    // Characters in slots 0-2 (0 empty), each with its HP and max HP.
    struct Hero {
        double id = 0, hp = 0, maxhp = 0;
    };
    void party(std::array<Hero, 3> heroes) {
        for (size_t s = 0; s < 3; ++s) {
            global.char_[s] = heroes[s].id;
            global.charcantarget[s] = global.charmove[s] = heroes[s].id != 0;
            if (heroes[s].id == 0) continue;
            global.hp[size_t(heroes[s].id)] = heroes[s].hp;
            global.maxhp[size_t(heroes[s].id)] = heroes[s].maxhp;
        }
    }
    // Enemy slots in the battle without objects: 1 standing, 0 empty.
    void enemies(std::array<double, 3> standing) {
        for (size_t s = 0; s < 3; ++s) {
            global.monster[s] = standing[s];
            global.monstertype[s] = standing[s] ? 1 : 0;
            global.monsterinstance[s] = eng::noone;
        }
    }
    double hp(double id) const { return global.hp[size_t(id)]; }
    double num(const char* f) const { return caller->field(f).num(); }
    void set(const char* f, double v) { caller->set_var(f, eng::Value(v)); }
};

}  // namespace battle_test
