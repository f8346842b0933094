// Story tests in the rooms as shipped: the room files loaded, the story past the opening,
// and the player walked in and played forward the way a player would.
#pragma once
#include <initializer_list>
#include <string>

#include "engine/core/world.h"
#include "engine/base/paths.h"
#include "game/core/find.h"
#include "tests/game/content/npc/talk_fixture.h"

namespace story_test {

class ShippedRooms : public npc_test::Talk {
protected:
    void SetUp() override {
        Talk::SetUp();
        std::string err;
        ASSERT_TRUE(eng::world().rooms().load(eng::data_path("rooms"), err)) << err;
        global.plot = 20;
    }
    // Enters the shipped room `name` and runs its first frame.
    void go(const char* name) {
        const int i = eng::world().rooms().find(name);
        ASSERT_GE(i, 0) << name;
        enter(i);
        frame();
    }
    static obj_mainchara* hero() { return eng::find<obj_mainchara>(); }
    // Holds the keys until Vrell stops moving (at most `most` frames), then lets go.
    void walk_until_still(std::initializer_list<ow_test::Button> keys, int most = 400) {
        hold(keys);
        double lx = -1, ly = -1;
        for (int i = 0; i < most && (hero()->x != lx || hero()->y != ly); ++i) {
            lx = hero()->x;
            ly = hero()->y;
            frame();
        }
        release_all();
        frame(2);
    }
};

}  // namespace story_test
