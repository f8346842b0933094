// The effects gray-box rooms as shipped show what they hold: the confetti flies in the first
// view, a walker behind a pillar's body shows through it, the band scrolls with a picture and
// the rushing backdrop stays behind the props.
#include <gtest/gtest.h>

#include "game/fx/particles.h"
#include "game/fx/silhouettes.h"
#include "game/overworld/obj_mainchara.h"
#include "tests/game/story/shipped_pictures.h"

namespace {

class GrayboxRooms : public story_test::ShippedPictures {
protected:
    void SetUp() override {
        ShippedPictures::SetUp();
        global.darkzone = 1;
    }
};

TEST_F(GrayboxRooms, TheConfettiFliesWhereThePlayerLooks) {
    go("room_fx_graybox");
    frame(5);
    EXPECT_EQ(eng::count<obj_confetti_overworld>(), 15);
}

// The player's silhouette ring (Vrell's blue) shows over the pillar's body well below its top.
TEST_F(GrayboxRooms, AWalkerBehindAPillarsBodyShowsThroughIt) {
    go("room_fx_graybox");
    obj_mainchara* p = hero();
    ASSERT_NE(p, nullptr);
    p->x = 482;
    p->y = 540;
    frame(3);
    const eng::View& v = eng::world().room_state().views[0];
    int ring = 0;
    for (int y = int(p->y - v.y); y < int(p->y - v.y + p->sprite_height()) && y < 480; ++y)
        for (int x = int(p->x - v.x) - 3; x < int(p->x - v.x + p->sprite_width()) + 3; ++x)
            ring += px(x, y) == 0x00A2E8;  // RGB (0, 162, 232)
    EXPECT_GT(ring, 20);
}

TEST_F(GrayboxRooms, TheBandScrollsAPictureAndTheBackdropStaysBehindTheProps) {
    go("room_fx_graybox_2");
    frame(3);
    eng::Instance* band = nullptr;
    eng::with<eng::Instance>([&](eng::Instance& i) {
        if (i.object_name() == "obj_looping_tiled_area") band = &i;
    });
    ASSERT_NE(band, nullptr);
    EXPECT_GE(band->sprite_index, 0);
    // The half-faded streaks must not wash over the player walking in front of them.
    EXPECT_GT(drawn_share(*hero()), 0.9);
}

}  // namespace
