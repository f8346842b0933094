// Pictures of the drawing-only props, a few per group: each prop paints where it stands and the
// room stays bare where none stands. The PNGs are left in the build folder (fx_artefacts/) to be
// looked at.
#include <cmath>
#include <filesystem>

#include "fx_fixture.h"
#include "game/fx/castle_props.h"
#include "game/fx/city_props.h"
#include "game/fx/cyber_props.h"
#include "game/fx/fireworks.h"
#include "game/fx/mansion_props.h"
#include "game/fx/moving_props.h"
#include "game/fx/parallax.h"
#include "game/fx/speedlines.h"
#include "tests/support/binary_path.h"
#include "engine/render/surface.h"
#include "engine/assets/image.h"
#include "engine/assets/sprite.h"

namespace fs = std::filesystem;
using namespace fx_test;

namespace {

class FxScreenshot : public Fx {
protected:
    void shoot(const std::string& name) {
        fs::path d = fs::path(velmorise_binary()).parent_path() / "fx_artefacts";
        fs::create_directories(d);
        EXPECT_TRUE(eng::save_png(eng::screen_canvas(), (d / name).string()));
    }
    // Pixels of the screen rectangle that are not the room's bare colour.
    static int painted(double l, double t, double r, double b, eng::Color bare) {
        int n = 0;
        for (int y = std::max(0, int(t)); y < std::min(480, int(b)); ++y)
            for (int x = std::max(0, int(l)); x < std::min(640, int(r)); ++x)
                n += (eng::screen_canvas().at(x, y) & 0xFFFFFF) != (uint32_t(bare) & 0xFFFFFF);
        return n;
    }
    // Of nine points spread over the prop's picture, how many show on screen in the picture's
    // own colour (a translucent pixel laid over the bare floor `bare`) at the place the prop's
    // position and scale put them. A prop drawn elsewhere, at another scale, in another frame or
    // tint, or not at all, matches few or none.
    static int points_in_own_colours(const eng::Instance& p, eng::Color bare) {
        const eng::Sprite* spr = eng::sprite_get(p.sprite_index);
        if (!spr || spr->frames.empty()) return 0;
        const eng::Image& img = spr->frames[size_t(int(p.image_index) % int(spr->frames.size()))];
        const int under[3] = {eng::color_get_red(bare), eng::color_get_green(bare), eng::color_get_blue(bare)};
        int hits = 0;
        for (int i = 1; i <= 3; ++i)
            for (int j = 1; j <= 3; ++j) {
                const int px = img.w * i / 4, py = img.h * j / 4;
                const uint32_t want = img.at(px, py);
                const double a = double(want >> 24) / 255;
                const int sx = int(p.x + (px + 0.5 - spr->xorigin) * p.image_xscale);
                const int sy = int(p.y + (py + 0.5 - spr->yorigin) * p.image_yscale);
                if (sx < 0 || sy < 0 || sx >= 640 || sy >= 480) continue;
                const uint32_t got = eng::screen_canvas().at(sx, sy);
                bool same = true;
                for (int ch = 0; ch < 3; ++ch) {
                    const int w = int((want >> (16 - 8 * ch)) & 255), g = int((got >> (16 - 8 * ch)) & 255);
                    same = same && std::abs(g - (w * a + under[ch] * (1 - a))) <= 2;
                }
                hits += same;
            }
        return hits;
    }
    static void each_shows_its_picture(std::initializer_list<const eng::Instance*> props, eng::Color bare) {
        for (const eng::Instance* p : props)
            EXPECT_GE(points_in_own_colours(*p, bare), 7)
                << p->object_name() << " at " << p->x << "," << p->y << ": its own picture, where it stands";
    }
    // Every instance of the props listed paints inside its own box.
    static void each_paints_itself(std::initializer_list<const eng::Instance*> props, eng::Color bare) {
        for (const eng::Instance* p : props)
            EXPECT_GT(painted(p->bbox_left(), p->bbox_top(), p->bbox_right() + 1, p->bbox_bottom() + 1, bare), 0)
                << p->object_name() << " at " << p->x << "," << p->y;
    }
};

TEST_F(FxScreenshot, TheCyberFieldsFarCityWithItsGridLightsAndTree) {
    room("room_dw_cyber_maze_fireworks", 1280, 960, 0);
    player(600, 240);
    eng::instance_create<obj_parallaxer_cyber_2>(0, 0);
    for (double x : {200.0, 280.0, 360.0}) eng::instance_create<obj_cyber_light>(x, 200 + x / 4);
    auto* tree = eng::instance_create<obj_cyber_tree_spin>(500, 120);
    tree->image_xscale = 2;
    auto* arrow = eng::instance_create<obj_pobaarrow>(560, 300);
    frame(40);
    shoot("cyber_backdrop.png");
    each_paints_itself({tree, arrow}, 0);
    // The grid lights drift with the far layer, left of where they are placed.
    EXPECT_GT(painted(0, 220, 130, 300, 0), 0) << "the grid lights glow";
    EXPECT_GT(painted(0, 0, 640, 120, 0), 640 * 120 / 4) << "the far city fills the sky";
}

TEST_F(FxScreenshot, TheCitysSignsLightBarsTrafficGlowsBridgeAndScreen) {
    const eng::Color bare = 0x101010;
    room("room_dw_city_big_3", 640, 480, bare);
    auto* sign = eng::instance_create<obj_cybercity_bg_sign>(20, 20);
    sign->image_xscale = 4;
    sign->image_yscale = 2;
    sign->create();
    auto* bars = eng::instance_create<obj_cybercity_bg_lightset>(300, 260);
    bars->image_xscale = 5;
    bars->create();
    auto* glow = eng::instance_create<obj_cybercity_bg_trafficlight_shine>(220, 60);
    auto* bridge = eng::instance_create<obj_cybercity_bg_carbridge>(300, 60);
    auto* screen = eng::instance_create<obj_cybercity_bg_screen>(500, 300);
    frame(30);
    shoot("city_dressing.png");
    each_paints_itself({sign, bars, glow, bridge, screen}, bare);
    each_shows_its_picture({bridge, screen}, bare);  // the others glow, light and blend over their pictures
    EXPECT_EQ(painted(0, 420, 200, 480, bare), 0) << "the street's bottom left stays bare";
}

TEST_F(FxScreenshot, MansionAndCastlePropsGlowFloatAndTurn) {
    const eng::Color bare = 0x181818;
    room("room_dw_mansion_test", 640, 480, bare);
    std::vector<const eng::Instance*> props = {
        eng::instance_create<obj_castle_torch>(40, 40),        eng::instance_create<obj_castle_house>(100, 40),
        eng::instance_create<obj_mansion_glow_parent>(260, 40), eng::instance_create<obj_mansion_car_barrier>(320, 40),
        eng::instance_create<obj_mansion_vase>(420, 60),        eng::instance_create<obj_ferriswheel>(200, 330),
        eng::instance_create<obj_dustpile>(480, 300),           eng::instance_create<obj_blocktree_bg>(560, 300),
    };
    frame(25);
    shoot("mansion_castle_props.png");
    for (const eng::Instance* p : props)
        EXPECT_GT(painted(p->x - 40, p->y - 40, p->x + 80, p->y + 80, bare), 0) << p->object_name();
    each_shows_its_picture({props[0], props[1]}, bare);  // the torch and the house stand still
    EXPECT_EQ(painted(0, 455, 60, 480, bare), 0) << "the floor's bottom left stays bare";
}

TEST_F(FxScreenshot, AFireworkBurstOverTheSkyline) {
    room("room_fx_test", 640, 480, 0);
    eng::instance_create<obj_fireworks_manager>(0, 0);
    auto* r = eng::instance_create<obj_firework>(320, 400);
    r->colorProfile = 2;
    frame(60);
    shoot("firework_burst.png");
    ASSERT_TRUE(eng::exists<obj_firework_explosion>());
    const auto* e = eng::find<obj_firework_explosion>();
    EXPECT_GT(painted(e->x - 60, e->y - 60, e->x + 60, e->y + 60, 0), 20) << "the burst lights the sky around it";
    EXPECT_LT(e->y, 400) << "it burst above where it was fired";
    // The sparks spread round the point it burst at, not off to one side of it.
    EXPECT_GT(painted(e->x - 60, e->y - 60, e->x, e->y, 0), 5) << "up and left";
    EXPECT_GT(painted(e->x, e->y - 60, e->x + 60, e->y, 0), 5) << "up and right";
    EXPECT_GT(painted(e->x - 60, e->y, e->x, e->y + 60, 0), 5) << "down and left";
    EXPECT_GT(painted(e->x, e->y, e->x + 60, e->y + 60, 0), 5) << "down and right";
    EXPECT_EQ(painted(0, 0, 640, e->y - 120, 0), 0) << "nothing far above it";
}

TEST_F(FxScreenshot, TheRushingBackdropAndTheSpeedLines) {
    room("room_fx_test", 640, 480, 0);
    auto* c = eng::instance_create<obj_anime_bg_controller>(0, 0);
    c->image_alpha = 1;
    frame(30);
    const int backdrop = painted(0, 0, 640, 480, 0);
    auto* s = eng::instance_create<obj_fx_speedlines>(0, 120);
    s->depth = 1;
    frame(3);
    shoot("speed_backdrops.png");
    EXPECT_GT(backdrop, 640 * 480 / 2) << "the rushing backdrop covers the screen";
    EXPECT_GT(painted(0, 0, 640, 480, 0), 0);
    EXPECT_NE(eng::screen_canvas().at(320, 240), eng::screen_canvas().at(0, 0)) << "the lines stand out of the backdrop";
}

}  // namespace
