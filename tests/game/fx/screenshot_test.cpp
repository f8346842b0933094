// Pictures of the drawing-only props, a few per group, compared by hash so that any change
// to how they are drawn is noticed. The PNGs are left in the build folder (fx_artefacts/)
// to be looked at.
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

namespace fs = std::filesystem;
using namespace fx_test;

namespace {

class FxScreenshot : public Fx {
protected:
    uint64_t shoot(const std::string& name) {
        fs::path d = fs::path(velmorise_binary()).parent_path() / "fx_artefacts";
        fs::create_directories(d);
        EXPECT_TRUE(eng::save_png(eng::screen_canvas(), (d / name).string()));
        return eng::screen_hash();
    }
};

TEST_F(FxScreenshot, TheCyberFieldsFarCityWithItsGridLightsAndTree) {
    room("room_dw_cyber_maze_fireworks", 1280, 960, 0);
    player(600, 240);
    eng::instance_create<obj_parallaxer_cyber_2>(0, 0);
    for (double x : {200.0, 280.0, 360.0}) eng::instance_create<obj_cyber_light>(x, 200 + x / 4);
    eng::instance_create<obj_cyber_tree_spin>(500, 120)->image_xscale = 2;
    eng::instance_create<obj_pobaarrow>(560, 300);
    frame(40);
    const uint64_t h = shoot("cyber_backdrop.png");
    EXPECT_EQ(h, 7673317953943879033ull) << h;
}

TEST_F(FxScreenshot, TheCitysSignsLightBarsTrafficGlowsBridgeAndScreen) {
    room("room_dw_city_big_3", 640, 480, 0x101010);
    auto* sign = eng::instance_create<obj_cybercity_bg_sign>(20, 20);
    sign->image_xscale = 4;
    sign->image_yscale = 2;
    sign->create();
    auto* bars = eng::instance_create<obj_cybercity_bg_lightset>(300, 260);
    bars->image_xscale = 5;
    bars->create();
    eng::instance_create<obj_cybercity_bg_trafficlight_shine>(220, 60);
    eng::instance_create<obj_cybercity_bg_carbridge>(300, 60);
    eng::instance_create<obj_cybercity_bg_screen>(500, 300);
    frame(30);
    const uint64_t h = shoot("city_dressing.png");
    EXPECT_EQ(h, 5466286555886300030ull) << h;
}

TEST_F(FxScreenshot, MansionAndCastlePropsGlowFloatAndTurn) {
    room("room_dw_mansion_test", 640, 480, 0x181818);
    eng::instance_create<obj_castle_torch>(40, 40);
    eng::instance_create<obj_castle_house>(100, 40);
    eng::instance_create<obj_mansion_glow_parent>(260, 40);
    eng::instance_create<obj_mansion_car_barrier>(320, 40);
    eng::instance_create<obj_mansion_vase>(420, 60);
    eng::instance_create<obj_ferriswheel>(200, 330);
    eng::instance_create<obj_dustpile>(480, 300);
    eng::instance_create<obj_blocktree_bg>(560, 300);
    frame(25);
    const uint64_t h = shoot("mansion_castle_props.png");
    EXPECT_EQ(h, 9678913713963488285ull) << h;
}

TEST_F(FxScreenshot, AFireworkBurstOverTheSkyline) {
    room("room_fx_test", 640, 480, 0);
    eng::instance_create<obj_fireworks_manager>(0, 0);
    auto* r = eng::instance_create<obj_firework>(320, 400);
    r->colorProfile = 2;
    frame(60);
    const uint64_t h = shoot("firework_burst.png");
    EXPECT_TRUE(eng::exists<obj_firework_explosion>());
    EXPECT_EQ(h, 9980385585729101062ull) << h;
}

TEST_F(FxScreenshot, TheRushingBackdropAndTheSpeedLines) {
    room("room_fx_test", 640, 480, 0);
    auto* c = eng::instance_create<obj_anime_bg_controller>(0, 0);
    c->image_alpha = 1;
    frame(30);
    auto* s = eng::instance_create<obj_fx_speedlines>(0, 120);
    s->depth = 1;
    frame(3);
    const uint64_t h = shoot("speed_backdrops.png");
    EXPECT_EQ(h, 6290003021549409047ull) << h;
}

}  // namespace
