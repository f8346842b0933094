// A gray-box dark room with the player and the field controller, the menu opened on one of
// its choices.
#pragma once
#include "game/core/number_fonts.h"
#include "engine/assets/sprite.h"
#include "engine/base/paths.h"
#include "engine/base/random.h"
#include "engine/render/render_batch.h"
#include "engine/render/font.h"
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
    void SetUp() override {
        DarkPages::SetUp();
        eng::render_reset();
        eng::font_set_hex_dir("/usr/share/unifont");
        eng::font_catalog_load(eng::data_dir());
        eng::sprite_catalog_load(eng::data_dir());
        scr_number_fonts();
        eng::random_set_seed(7);
    }
    void TearDown() override {
        eng::render_reset();
        DarkPages::TearDown();
    }
};

}  // namespace ow_test
