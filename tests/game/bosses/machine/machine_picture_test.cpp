// The machine the previous chapter's save describes (flags 220-225: head, body and feet parts,
// then their hues), drawn standing still: each kind of a piece changes that piece in its place,
// a hue tints only its own piece towards its colour, and a machine standing in the acid shows
// only the top strip of its near foot.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/bosses/machine/machine.h"
#include "game/core/flags.h"
#include "tests/game/fx/fx_fixture.h"

namespace {

using namespace velflags;

// Rows and columns that hold anything but the black of the room.
struct Ink {
    int left = 9999, top = 9999, right = -1, bottom = -1;
    bool any() const { return right >= 0; }
};

class MachinePicture : public fx_test::Fx {
protected:
    obj_thrashmachine* machine = nullptr;
    // The machine of a save standing still at (320, 240), in a room of colour `ground`.
    void place(const std::array<double, 6>& save, uint32_t ground = 0x000000) {
        SetUp();
        room("room_machine_picture", 640, 480, ground);
        const int flags[6] = {thrashpart_head, thrashpart_body, thrashpart_feet,
                              thrashhue_head, thrashhue_body, thrashhue_feet};
        for (size_t i = 0; i < 6; ++i) global.flag[size_t(flags[i])] = save[i];
        machine = eng::instance_create<obj_thrashmachine>(320, 240);
        machine->animate = 0;
    }
    // Draws the machine of a save.
    void draw(std::array<double, 6> save, double drawfeet = 1) {
        place(save);
        machine->drawfeet = drawfeet;
        frame(2);
    }
    static Ink ink(int from_row = 0, int to_row = 479) {
        Ink k;
        for (int y = from_row; y <= to_row; ++y)
            for (int x = 0; x < 640; ++x)
                if ((pixel(x, y) & 0xFFFFFF) != 0) {
                    k.left = std::min(k.left, x), k.right = std::max(k.right, x);
                    k.top = std::min(k.top, y), k.bottom = std::max(k.bottom, y);
                }
        return k;
    }
    // Where two saves' pictures differ.
    Ink difference(std::array<double, 6> a, std::array<double, 6> b) {
        draw(a);
        std::vector<eng::Color> first(640 * 480);
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) first[size_t(y * 640 + x)] = pixel(x, y);
        draw(b);
        Ink k;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x)
                if (pixel(x, y) != first[size_t(y * 640 + x)]) {
                    k.left = std::min(k.left, x), k.right = std::max(k.right, x);
                    k.top = std::min(k.top, y), k.bottom = std::max(k.bottom, y);
                }
        return k;
    }
};

// Each kind of head, body and feet draws that piece differently from the first kind, and
// changes nothing outside that piece's place: the head hanging from its point above the body,
// the body's 24 x 24 art pixels about the machine's centre, the feet below the body's middle.
TEST_F(MachinePicture, EachKindOfAPieceChangesThatPieceAndOnlyIt) {
    struct Case {
        const char* piece;
        size_t flag;  // its place in the save's six
    } cases[] = {{"head", 0}, {"body", 1}, {"feet", 2}};
    for (const Case& c : cases)
        for (double kind : {1.0, 2.0, 3.0}) {
            SCOPED_TRACE(std::string(c.piece) + " kind " + std::to_string(int(kind)));
            std::array<double, 6> save = {0, 0, 0, 0, 0, 0};
            draw(save);
            const double hx0 = machine->headx, hy0 = machine->heady;
            save[c.flag] = kind;
            const Ink changed = difference({0, 0, 0, 0, 0, 0}, save);
            ASSERT_TRUE(changed.any()) << "the kind shows";
            if (c.flag == 0) {
                // Between the two heads' boxes: 18 x 16 art pixels hanging from each one's point.
                const double hx1 = machine->headx, hy1 = machine->heady;
                EXPECT_GE(changed.left, std::min(hx0, hx1) - 27 - 1);
                EXPECT_LE(changed.right, std::max(hx0, hx1) + 27 + 1);
                EXPECT_GE(changed.top, std::min(hy0, hy1) - 48 - 1);
                EXPECT_LE(changed.bottom, std::max(hy0, hy1) + 1);
            } else if (c.flag == 1) {
                EXPECT_GE(changed.left, 320 - 36);
                EXPECT_LE(changed.right, 320 + 36);
                EXPECT_GE(changed.top, 240 + 3 - 36);
                EXPECT_LE(changed.bottom, 240 + 3 + 36);
            } else {
                EXPECT_GE(changed.top, 240 + 28) << "nothing of the head or the body's top changes";
                EXPECT_GT(changed.bottom, 240 + 39) << "down where the feet are";
            }
        }
}

// A hue tints its own piece towards its colour round the wheel (8 degrees a step): red at 0,
// yellow-green at 10, green-cyan at 20, blue at 30, seen at a point inside the head.
TEST_F(MachinePicture, AHueTintsItsPieceTowardsItsColour) {
    auto at_head = [&](double hue) {
        draw({0, 0, 0, hue, 0, 0});
        return pixel(int(machine->headx) + 6, int(machine->heady) - 6);
    };
    auto at_body = [&]() { return pixel(320 + 20, 240 + 20); };
    const eng::Color red = at_head(0);
    const eng::Color body = at_body();
    const auto g = [](eng::Color c) { return int(c >> 8 & 0xFF); };
    const auto b = [](eng::Color c) { return int(c >> 16 & 0xFF); };
    struct Case {
        double hue;
        bool more_green, more_blue;  // than the red tint
    } cases[] = {{10, true, false}, {20, true, true}, {30, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("hue " + std::to_string(int(c.hue)));
        const eng::Color tint = at_head(c.hue);
        EXPECT_EQ(g(tint) > g(red), c.more_green);
        EXPECT_EQ(b(tint) > b(red), c.more_blue);
        EXPECT_EQ(at_body(), body) << "the body keeps its colour";
    }
}

TEST_F(MachinePicture, AHueColoursOnlyItsOwnPiece) {
    // The head (18 x 16 art pixels, hanging from its point) is the only piece that changes.
    const Ink head = difference({0, 0, 0, 0, 0, 0}, {0, 0, 0, 15, 0, 0});
    ASSERT_TRUE(head.any());
    const double hx = machine->headx, hy = machine->heady;
    EXPECT_GE(head.left, hx - 9 * 3 - 1);
    EXPECT_LE(head.right, hx + 9 * 3 + 1);
    EXPECT_GE(head.top, hy - 16 * 3 - 1);
    EXPECT_LE(head.bottom, hy + 1);
    // The feet's hue changes only what lies below the body.
    const Ink feet = difference({0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 15});
    ASSERT_TRUE(feet.any());
    EXPECT_GT(feet.bottom, 240 + 39) << "down where the feet are";
}

TEST_F(MachinePicture, InTheAcidOnlyTheTopStripOfTheNearFootShows) {
    struct Case {
        double feet, foot_y, rows;  // the near foot's art offset at rest and its strip
    } cases[] = {{0, 21, 4}, {1, 19, 6}, {2, 18, 6}, {3, 23, 2}};
    for (const Case& c : cases) {
        draw({0, 0, c.feet, 0, 0, 0}, 0);
        const double top = 240 + c.foot_y * 3, bottom = top + c.rows * 3 - 1;
        const Ink below_body = ink(240 + 40, 479);
        ASSERT_TRUE(below_body.any()) << "feet " << c.feet;
        EXPECT_EQ(below_body.top, top) << "feet " << c.feet << ": unrotated at its offset";
        EXPECT_EQ(below_body.bottom, bottom) << "feet " << c.feet << ": " << c.rows << " rows of it";
        // Out of the acid the whole foot shows, reaching higher than the strip.
        draw({0, 0, c.feet, 0, 0, 0}, 1);
        EXPECT_LT(ink(240 + 40, 479).top, top) << "feet " << c.feet;
    }
}

TEST_F(MachinePicture, AFullGlowInBlackLeavesOnlyItsSilhouette) {
    // The combined powers' puppet darkens into a black shape against the grey of the room.
    const std::array<double, 6> save = {1, 2, 1, 10, 20, 30};
    auto shape = [&](double glow, bool& all_black) {
        place(save, 0x808080);
        machine->override_color = eng::c_black;
        machine->glow = glow;
        frame(2);
        int drawn = 0;
        all_black = true;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) {
                const eng::Color c = pixel(x, y) & 0xFFFFFF;
                if (c == 0x808080) continue;
                ++drawn;
                // Black laid over the room: grey, darker than the room, whatever the sprite's edges.
                const int r = int(c & 0xFF), g = int(c >> 8 & 0xFF), b = int(c >> 16 & 0xFF);
                all_black = all_black && r == g && g == b && r < 0x80;
            }
        return drawn;
    };
    bool black = false;
    const int lit = shape(0, black);
    EXPECT_FALSE(black) << "without glow the machine shows its colours";
    const int dark = shape(1, black);
    EXPECT_TRUE(black) << "at full glow nothing of its colours is left, nothing is lighter";
    EXPECT_EQ(dark, lit) << "the silhouette covers the machine exactly";
    bool half_black = false;
    shape(0.5, half_black);
    EXPECT_FALSE(half_black) << "half way it is darkened, not yet a shape";
}

TEST_F(MachinePicture, ThePowerUpsFlashRimsTheMachineInWhite) {
    draw({0, 0, 0, 0, 0, 0});
    const Ink plain = ink();
    int white_before = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) white_before += (pixel(x, y) & 0xFFFFFF) == 0xFFFFFF;
    place({0, 0, 0, 0, 0, 0});
    machine->rim_flash = 1;
    frame(2);
    const Ink flashed = ink();
    EXPECT_LT(flashed.top, plain.top) << "the rim stands out above the head";
    int white_after = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) white_after += (pixel(x, y) & 0xFFFFFF) == 0xFFFFFF;
    EXPECT_GT(white_after, white_before) << "the highlights brighten the pieces";
}

TEST_F(MachinePicture, PartsOutsideTheirRangeDrawTheFirstKind) {
    const Ink odd_parts = difference({-1, 7, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0});
    EXPECT_FALSE(odd_parts.any()) << "no pixel differs from the first kinds' machine";
    const Ink past_30 = difference({0, 0, 0, 40, 0, 0}, {0, 0, 0, 30, 0, 0});
    EXPECT_FALSE(past_30.any()) << "hues stop at 30";
    // And the first kinds' machine is there to compare with.
    draw({0, 0, 0, 0, 0, 0});
    EXPECT_TRUE(ink().any());
}

}  // namespace
