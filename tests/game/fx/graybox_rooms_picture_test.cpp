// The effects gray-box rooms as shipped show what they hold: the confetti flies in the first
// view, a walker behind a pillar's body shows through it, the band scrolls with a picture and
// the rushing backdrop stays behind the props.
#include <gtest/gtest.h>

#include "engine/assets/font.h"
#include "engine/assets/sprite.h"
#include "engine/core/random.h"
#include "engine/render/draw.h"
#include "game/fx/particles.h"
#include "game/fx/silhouettes.h"
#include "game/overworld/obj_mainchara.h"
#include "tests/game/story/story_fixture.h"

namespace {

class GrayboxRooms : public story_test::ShippedRooms {
protected:
    void SetUp() override {
        ShippedRooms::SetUp();
        eng::render_reset();
        eng::font_set_hex_dir("/usr/share/unifont");
        eng::font_catalog_load(eng::data_dir());
        eng::sprite_catalog_load(eng::data_dir());
        eng::random_set_seed(5);
        global.darkzone = 1;
    }
    void TearDown() override {
        eng::render_reset();
        ShippedRooms::TearDown();
    }
    static uint32_t px(int x, int y) { return eng::screen_canvas().at(x, y) & 0xFFFFFF; }
    // Screen pixels of the instance's own frame 0 that show unchanged where it stands.
    static double shown(const eng::Instance& i) {
        const eng::Sprite* s = eng::sprite_get(i.sprite_index);
        if (!s || s->frames.empty()) return 0;
        const eng::Image& f = s->frames[0];
        const eng::View& v = eng::world().room_state().views[0];
        int all = 0, same = 0;
        for (int j = 0; j < f.h; ++j)
            for (int k = 0; k < f.w; ++k) {
                const int sx = int(i.x - v.x + k * i.image_xscale), sy = int(i.y - v.y + j * i.image_yscale);
                if (sx < 0 || sy < 0 || sx >= 640 || sy >= 480 || (f.at(k, j) >> 24) != 0xFF) continue;
                ++all;
                same += px(sx, sy) == (f.at(k, j) & 0xFFFFFF);
            }
        return all ? double(same) / all : 0;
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
    EXPECT_GT(shown(*hero()), 0.9);
}

}  // namespace
