// Each mansion battle's wave can be grazed: the heart steered by the arrows toward the nearest
// bullet in the air earns TP by passing close, as a player would fill the gauge.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/world.h"
#include "game/battle/bullets/bullets.h"
#include "game/battle/present/heart.h"
#include "tests/game/enemies/steady_wave.h"

namespace {

class MansionGraze : public steady_test::SteadyWave {
protected:
    // Steers at the nearest bullet until TP rises (or the wave ends); whether it rose.
    bool grazed_by_steering(int frames = 240) {
        const double before = global.tension;
        for (int f = 0; f < frames && global.mnfight == 2; ++f) {
            obj_heart* h = eng::find<obj_heart>();
            if (!h) return false;
            const double hx = h->x + 10, hy = h->y + 10;
            const obj_bulletparent* near = nullptr;
            double best = 1e9;
            eng::with<obj_bulletparent>([&](obj_bulletparent& b) {
                const double d = std::hypot(b.x - hx, b.y - hy);
                if (b.x > -50 && d < best) best = d, near = &b;
            });
            if (!near) {
                hold({});
            } else {
                using B = ow_test::Button;
                const double dx = near->x - hx, dy = near->y - hy;
                if (std::abs(dx) > std::abs(dy)) hold({dx < 0 ? B::left : B::right});
                else hold({dy < 0 ? B::up : B::down});
            }
            frame();
            if (global.tension > before) return true;
        }
        return false;
    }
};

TEST_F(MansionGraze, EveryMansionWaveGivesTPForAPassClose) {
    struct Case {
        double encounter;
        const char* who;
    } cases[] = {
        {56, "the butlers"}, {52, "two cats"}, {87, "three cats"}, {57, "the cat manager"},
        {79, "three mice"},  {54, "two mice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.who);
        SetUp();
        party({1, 0, 0}, 9999);
        global.maxhp[1] = 9999;
        global.encounterno = c.encounter;
        player(200, 200);
        eng::instance_create<obj_battleback>(0, 0);
        eng::instance_create<obj_encounterbasic>(0, 0);
        frame(120);
        ASSERT_TRUE(eng::exists<obj_battlecontroller>());
        defend_into_wave(nullptr);
        ASSERT_EQ(global.mnfight, 2) << "the wave began";
        global.tension = 0;
        frame(20);
        EXPECT_TRUE(grazed_by_steering()) << "no TP from grazing " << c.who << "'s wave";
        hold({});
        TearDown();
    }
}

}  // namespace
