// The game's own rooms and catalogues for tests that look at its screens, with the layout
// record on: fonts, sprites and sounds as the game draws them, a fixed seed.
#pragma once
#include "tests/game/overworld/ow_fixture.h"
#include "tests/support/layout_expect.h"

namespace layout_test {

void load_game_catalogues();

class GameScreens : public ow_test::Field {
protected:
    Recording rec;
    void SetUp() override;
    void TearDown() override;
};

}  // namespace layout_test
