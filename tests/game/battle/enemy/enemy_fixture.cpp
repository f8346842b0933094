/*
 * Rebuilds the battle world from nothing and clears it after the test, so that a second make_room
 * within one test meets the same globals, random seed and lone hero as the first.
 */
#include "tests/game/battle/enemy/enemy_fixture.h"

#include "engine/base/random.h"
#include "engine/input/input.h"

namespace be_test {

void BattleRoom::TearDown() {
    eng::world().reset();
    eng::world().rooms().clear();
    eng::input_reset();
    global = Globals();
}

void BattleRoom::make_room(double vx, double vy) {
    eng::world().reset();
    eng::world().rooms().clear();
    eng::input_reset();
    global = Globals();
    global.chapter = 2;
    eng::random_set_seed(7);
    eng::RoomData r;
    r.name = "room_battle_unit";
    r.width = 2000;
    r.height = 2000;
    r.index = eng::world().rooms().count();
    eng::world().enter_room_now(eng::world().rooms().add(r));
    eng::View& v = eng::world().room_state().views[0];
    v.x = vx;
    v.y = vy;
    v.w = 640;
    v.h = 480;
    // Has to follow the replacement of global above, which would wipe the party.
    party({1, 0, 0});
}

}  // namespace be_test
