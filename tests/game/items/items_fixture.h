// A new game in a plain room, and a caller of no particular type for the scripts that leave
// their results in the calling instance.
#pragma once
#include "../core/core_world_fixture.h"
#include "game/core/gamestart.h"
#include "game/save/newgame.h"
#include "game/items/items.h"

// Declares none of the result fields: they land in its store of undeclared variables.
class t_items_caller : public eng::Instance {
    VEL_OBJECT(t_items_caller, eng::Instance)
};

namespace items_test {

class Items : public core_test::CoreWorld {
protected:
    eng::Instance* caller = nullptr;
    void SetUp() override {
        CoreWorld::SetUp();
        plain_room();
        scr_gamestart();
        caller = eng::instance_create<t_items_caller>(0, 0);
    }
    double num(const char* field) const { return caller->field(field).num(); }
    std::string text(const char* field) const { return caller->field(field).str(); }
    template <size_t N>
    static void set(std::array<double, N>& list, std::initializer_list<double> ids) {
        list.fill(0);
        size_t i = 0;
        for (double id : ids) list[i++] = id;
    }
};

}  // namespace items_test
