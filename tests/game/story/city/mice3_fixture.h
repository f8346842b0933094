// The third mouse room as shipped, played up to where play begins: the opening read through,
// then Vrell at the console.
#pragma once
#include "game/story/city/mice3_puzzle.h"
#include "tests/game/story/reach_fixture.h"

namespace mice3_test {

class Mice3Shipped : public story_test::Reach {
protected:
    void SetUp() override {
        Reach::SetUp();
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
    // Vrell walks round to stand under the console, turns up to it and presses confirm; the
    // console, or null when it did not engage.
    obj_mouseTowerTrigger* take_the_console() {
        auto* console = eng::find<obj_mouseTowerTrigger>();
        obj_mainchara* p = hero();
        if (!console || !p) return nullptr;
        const double feet = p->bbox_top() - p->y;
        const double cx = (console->bbox_left() + console->bbox_right()) / 2 - (p->bbox_right() - p->bbox_left()) / 2;
        // Down beside it first, then across under it, then up until it stops him.
        walk_to(console->bbox_left() - (p->bbox_right() - p->x) - 4, console->bbox_bottom() + 4 - feet, false);
        walk_to(cx, console->bbox_bottom() + 4 - feet);
        lean(ow_test::up, 3);
        press(ow_test::confirm);
        frame(2);
        return console->rotate ? console : nullptr;
    }
};

}  // namespace mice3_test
