// The effects gray-box rooms as shipped show what they hold: the confetti flies in the first
// view, a walker behind a pillar's body shows through it, the band scrolls with a picture and
// the rushing backdrop stays behind the props.
#include <gtest/gtest.h>

#include "game/fx/particles.h"
#include "game/fx/silhouettes.h"
#include "game/overworld/obj_mainchara.h"
#include "tests/game/story/shipped_pictures.h"
#include "engine/render/sprite_query.h"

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

// The ring reaches two pixels past the walker's own outline, so a walker just beside a
// pillar's body, or only touching it, still shows its ring on the body at that edge.
TEST_F(GrayboxRooms, AWalkerJustBesideAPillarsBodyShowsItsRingThere) {
    struct Edge {
        const char* what;
        double gap;   // from the walker's nearest outline edge to the pillar's edge, outwards
        bool left;    // beside the pillar's left edge (else its right one)
    };
    const Edge edges[] = {
        {"a pixel short of the left edge", 1, true},
        {"touching the left edge", 0, true},
        {"a pixel into the left edge", -1, true},
        {"a pixel short of the right edge", 1, false},
        {"a pixel into the right edge", -1, false},
    };
    for (const Edge& e : edges) {
        go("room_fx_graybox");
        obj_mainchara* p = hero();
        ASSERT_NE(p, nullptr);
        obj_silhouette_cover* pillar = nullptr;
        eng::with<obj_silhouette_cover>([&](obj_silhouette_cover& c) {
            if (!pillar || c.x < pillar->x) pillar = &c;
        });
        ASSERT_NE(pillar, nullptr);
        const int s = p->sprite_index;
        const double xs = p->image_xscale, left_reach = eng::sprite_get_xoffset(s) * xs,
                     right_reach = (eng::sprite_get_width(s) - eng::sprite_get_xoffset(s)) * xs;
        const double body_l = pillar->x,
                     body_r = pillar->x + eng::sprite_get_width(pillar->sprite_index) * pillar->image_xscale;
        p->x = e.left ? body_l - e.gap - right_reach : body_r + e.gap + left_reach;
        p->y = pillar->y + 150;
        frame(3);
        const eng::View& v = eng::world().room_state().views[0];
        const double k = v.port_w / v.w;
        // The body's columns within three pixels of that edge, along the walker's height.
        const int edge_x = int(k * ((e.left ? body_l : body_r) - v.x));
        int ring = 0;
        for (int y = int(k * (p->y - v.y)); y < int(k * (p->y - v.y + 20)) && y < 480; ++y)
            for (int x = e.left ? edge_x : edge_x - 4; x < (e.left ? edge_x + 4 : edge_x); ++x)
                ring += x >= 0 && x < 640 && px(x, y) == 0x00A2E8;
        EXPECT_GT(ring, 0) << e.what;
    }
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
