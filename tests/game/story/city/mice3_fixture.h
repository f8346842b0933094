// The third mouse room as shipped, played up to where play begins: the opening read through,
// then Vrell at the console.
#pragma once
#include "game/story/city/mice3_puzzle.h"
#include "tests/game/story/story_fixture.h"

namespace mice3_test {

class Mice3Shipped : public story_test::ShippedRooms {
protected:
    void SetUp() override {
        ShippedRooms::SetUp();
        global.darkzone = 1;
        global.plot = 77;
        global.char_ = {1, 4, 0};
    }
    static obj_controller_city_mice3* puzzle() { return eng::find<obj_controller_city_mice3>(); }
    // Enters the room and reads the opening through until the console is handed over.
    bool read_the_opening() {
        go("room_dw_city_mice3");
        obj_controller_city_mice3* c = puzzle();
        return c && confirm_until([&] { return c->con >= 12; }, 2000);
    }
    // Vrell uses the console facing up; the console, or null when it did not engage.
    obj_mouseTowerTrigger* take_the_console() {
        auto* console = eng::find<obj_mouseTowerTrigger>();
        if (!console) return nullptr;
        frame(2);
        global.facing = 2;
        console->user_event(0);
        frame(2);
        return console->rotate ? console : nullptr;
    }
};

}  // namespace mice3_test
