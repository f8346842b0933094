// The machine the previous chapter's save describes (flags 220-225: head, body and feet parts,
// then their hues), drawn standing still: a table of saves and the pictures they give.
#include <gtest/gtest.h>

#include <set>

#include "game/bosses/machine/machine.h"
#include "game/core/flags.h"
#include "tests/game/fx/fx_fixture.h"

namespace {

using namespace velflags;

class MachinePicture : public fx_test::Fx {
protected:
    uint64_t draw(std::array<double, 6> save) {
        SetUp();
        room("room_machine_picture", 640, 480, 0x000000);
        const int flags[6] = {thrashpart_head, thrashpart_body, thrashpart_feet,
                              thrashhue_head, thrashhue_body, thrashhue_feet};
        for (size_t i = 0; i < 6; ++i) global.flag[size_t(flags[i])] = save[i];
        auto* m = eng::instance_create<obj_thrashmachine>(320, 240);
        m->animate = 0;
        frame(2);
        return picture();
    }
};

TEST_F(MachinePicture, EachSaveDrawsItsOwnMachine) {
    struct Save {
        std::array<double, 6> flags;
        uint64_t hash;
    } saves[] = {
        {{0, 0, 0, 0, 0, 0}, 9512446745289631891u},
        {{1, 2, 1, 10, 20, 30}, 11691391898227210644u},
        {{2, 1, 2, 5, 5, 5}, 13112884683861747400u},
        {{3, 3, 3, 12, 12, 12}, 15502888478837895102u},  // the duck
        {{0, 0, 0, 15, 0, 0}, 3652327866418607000u},    // only the head's hue differs from the first
    };
    std::set<uint64_t> seen;
    for (const Save& s : saves) {
        const uint64_t h = draw(s.flags);
        seen.insert(h);
        EXPECT_EQ(h, s.hash);
    }
    EXPECT_EQ(seen.size(), std::size(saves)) << "two saves drew the same machine";
}

TEST_F(MachinePicture, PartsOutsideTheirRangeDrawTheFirstKind) {
    EXPECT_EQ(draw({-1, 7, 0, 0, 0, 0}), draw({0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(draw({0, 0, 0, 40, 0, 0}), draw({0, 0, 0, 30, 0, 0}));  // hues stop at 30
}

}  // namespace
