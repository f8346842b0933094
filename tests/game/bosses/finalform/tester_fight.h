// Encounter 61 started as the battle tester starts it, for the final form's tests.
#pragma once

#include <array>

#include "engine/core/world.h"
#include "game/battle/present/backdrop.h"
#include "game/battle/present/encounterbasic.h"
#include "game/bosses/finalform/finalform.h"
#include "game/core/flags.h"
#include "game/state/globals.h"
#include "tests/game/battle/present/present_fixture.h"

namespace finalform_test {

class TesterFight : public present_test::Screen {
protected:
    // Sets the party and the encounter up and creates the battle; the caller steps frames.
    void begin_tester_fight(bool alternate = false, std::array<double, 3> heroes = {1, 2, 3}) {
        global.flag[velflags::sidebprogress] = alternate ? 10 : 0;
        party(heroes, 999);
        global.encounterno = 61;
        global.flag[velflags::encounterflagno] = velflags::salesmanresult;
        global.flag[velflags::salesmanresult] = 0;
        global.gold = 0;
        player(200, 200);
        eng::instance_create<obj_battleback>(0, 0);
        eng::instance_create<obj_encounterbasic>(0, 0);
    }
    obj_jubbert_neo_enemy* boss() { return eng::find<obj_jubbert_neo_enemy>(); }
};

}  // namespace finalform_test
