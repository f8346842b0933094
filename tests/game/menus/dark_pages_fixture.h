// A gray-box dark room with the player and the field controller, the menu opened on one of
// its choices.
#pragma once
#include "game/menus/obj_darkcontroller.h"
#include "tests/game/overworld/ow_fixture.h"

namespace ow_test {

class DarkPages : public Field {
protected:
    obj_darkcontroller* dc = nullptr;
    void make(std::array<double, 3> party = {1, 2, 0}) {
        global.darkzone = 1;
        global.char_ = party;
        for (int c = 1; c <= 4; ++c) global.maxhp[size_t(c)] = 100, global.hp[size_t(c)] = 50;
        enter(room_with("room_test_dark",
                        {{"obj_mainchara", 300, 200}, {"obj_darkcontroller", 0, 0}}, 1280, 960));
        dc = eng::find<obj_darkcontroller>(0);
        frame();
    }
    // Opens the menu and confirms the top-row choice at `pos` (0 ITEM, 1 EQUIP, 3 POWER, 4 CONFIG).
    void choose(int pos) {
        press(menu);
        frame(3);
        global.menucoord[0] = pos;
        step(confirm);
    }
    void step(Button b) {
        press(b);
        frame(3);
    }
    std::vector<std::string> sounds_of(std::function<void()> act) {
        ow::sound_log().clear();
        act();
        return ow::sound_log();
    }
};

// The same, drawn with the game's fonts and sprite catalogue.
class DrawnDarkPages : public DarkPages {
protected:
    void SetUp() override;
    void TearDown() override;
};

}  // namespace ow_test
