// The spell effects a player watches: the Busters' timed press, IceShock's freeze, the
// SleepMist clouds, failed Pacify and SPARE tints, and the hit flash.
#include <gtest/gtest.h>

#include <cmath>

#include "game/battle/present/spells_offense.h"
#include "game/battle/present/spells_support.h"
#include "game/core/flags.h"
#include "game/overworld/markers.h"
#include "present_fixture.h"

namespace {
using present_test::Screen;
using ow_test::Button;

class SpellEffects : public Screen {};

TEST_F(SpellEffects, TheBusterBonusFallsWithTheDistanceOfThePress) {
    const std::pair<double, double> cases[] = {{0, 30}, {1, 28}, {2, 22}, {3, 20}, {4, 13},
                                               {5, 11}, {6, 10}, {7, 0},  {-1, 0}};
    for (auto [d, bonus] : cases) EXPECT_EQ(obj_rudebuster_bolt::press_bonus(d), bonus) << d;
}

TEST_F(SpellEffects, APerfectPressAddsItsBonusToTheBlow) {
    enemies({1, 0, 0});
    global.fighting = 1;
    global.monsterhp[0] = 1000;
    global.monsterx[0] = 480;
    global.monstery[0] = 120;
    auto* b = eng::instance_create<obj_rudebuster_bolt>(150, 150);
    b->damage = 50;
    b->star = 0;
    // Press on the arrival frame: find it by flying once without a press.
    int arrive = 0;
    while (b->explode == 0 && arrive < 60) {
        frame();
        ++arrive;
    }
    b->instance_destroy();
    global.monsterhp[0] = 1000;
    auto* c = eng::instance_create<obj_rudebuster_bolt>(150, 150);
    c->damage = 50;
    c->star = 0;
    frame(arrive - 1);
    press(Button::confirm);
    EXPECT_EQ(c->explode, 1);
    EXPECT_EQ(c->damage, 80);
    EXPECT_TRUE(playing("snd_scytheburst"));
}

TEST_F(SpellEffects, PressesBeforeTheFourthFlightFrameAreIgnored) {
    enemies({1, 0, 0});
    global.fighting = 1;
    auto* c = eng::instance_create<obj_rudebuster_bolt>(150, 150);
    frame();
    press(Button::confirm);
    EXPECT_EQ(c->chosen_bolt, 0);
    frame();
    press(Button::confirm);
    EXPECT_EQ(c->chosen_bolt, 4);
}

TEST_F(SpellEffects, SleepMistCloudsStartTenFramesApart) {
    enemies({1, 1, 1});
    global.monsterstatus = {0, 1, 0, 0};
    std::array<obj_spell_mist*, 3> clouds{};
    for (size_t s = 0; s < 3; ++s) {
        clouds[s] = eng::instance_create<obj_spell_mist>(480, global.monstery[s]);
        clouds[s]->myself = double(s);
        clouds[s]->initdelay = 10 * double(s);
    }
    frame(25);
    EXPECT_EQ(clouds[0]->success, 0);
    EXPECT_EQ(clouds[1]->success, 1) << "only the tired enemy's cloud is solid";
    EXPECT_EQ(clouds[2]->success, 0);
    EXPECT_EQ(clouds[1]->siner, 16);
}

// A failed SPARE tints the enemy toward yellow and a failed Pacify toward blue, 12 % of the way
// a frame for eight frames, then back to white: only the channels the colour lacks move.
TEST_F(SpellEffects, AFailedSpareTintsTowardsYellowAndBack) {
    struct Case {
        const char* what;
        double colour;
        int moving;  // the channels (0 red, 1 green, 2 blue) the tint takes away
    } cases[] = {{"yellow", double(0x00FFFF), 0b100}, {"blue", double(0xFF0000), 0b011}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* enemy = eng::instance_create<obj_marker>(400, 100);
        auto* p = eng::instance_create<obj_pacifyspell>(400, 100);
        p->target = enemy->id;
        p->fail = 1;
        p->flashcolor = c.colour;
        const int id = p->id;
        int n = 0, lowest = 255, lowest_at = 0;
        while (eng::get<obj_pacifyspell>(id) && n < 60) {
            frame();
            ++n;
            const uint32_t tint = uint32_t(enemy->image_blend);
            for (int ch = 0; ch < 3; ++ch) {
                const int v = int(tint >> (8 * ch) & 255);
                if (!(c.moving >> ch & 1)) {
                    EXPECT_EQ(v, 255) << "channel " << ch << " at frame " << n;
                } else if (v < lowest) {
                    lowest = v;
                    lowest_at = n;
                }
            }
        }
        EXPECT_EQ(n, 17);
        EXPECT_NEAR(lowest_at, 8, 1) << "eight frames toward the colour";
        EXPECT_GE(lowest, int(255 * std::pow(0.88, 9)));
        EXPECT_LE(lowest, int(255 * std::pow(0.88, 7)) + 1);
        EXPECT_EQ(enemy->image_blend, eng::c_white) << "and white again";
        enemy->instance_destroy();
    }
}

TEST_F(SpellEffects, TheHitFlashIsGoneAfterTenFrames) {
    auto* enemy = eng::instance_create<obj_marker>(400, 100);
    auto* f = eng::instance_create<obj_oflash>(400, 100);
    f->target = enemy->id;
    const int id = f->id;
    frame(9);
    EXPECT_NE(eng::get<obj_oflash>(id), nullptr);
    frame(2);
    EXPECT_EQ(eng::get<obj_oflash>(id), nullptr);
}

TEST_F(SpellEffects, HealSparklesGoWithTheirTarget) {
    auto* who = eng::instance_create<obj_marker>(100, 100);
    auto* h = eng::instance_create<obj_healanim>(100, 100);
    h->target = who->id;
    frame(3);
    EXPECT_GT(eng::count<obj_marker>(), 1);
    who->instance_destroy();
    frame();
    EXPECT_FALSE(eng::exists<obj_healanim>());
    EXPECT_EQ(eng::count<obj_marker>(), 0);
}

// IceShock as it is seen: three hexagons appear three frames apart, burst on the tenth frame
// into six flying pieces each, and the spell is gone by its sixtieth.
TEST_F(SpellEffects, IceShocksHexagonsAppearThenBurstIntoEighteenPieces) {
    global.fighting = 0;
    const int id = eng::instance_create<obj_icespell>(320, 200)->id;
    auto still = [] {
        int n = 0;
        eng::with<obj_icespell_hexagon>([&](obj_icespell_hexagon& h) { n += h.con == 0; });
        return n;
    };
    auto flying = [] {
        int n = 0;
        eng::with<obj_icespell_hexagon>([&](obj_icespell_hexagon& h) { n += h.con == 1; });
        return n;
    };
    frame(1);
    EXPECT_EQ(still(), 1);
    frame(3);
    EXPECT_EQ(still(), 2);
    frame(3);
    EXPECT_EQ(still(), 3);
    EXPECT_EQ(flying(), 0);
    frame(5);
    EXPECT_EQ(still(), 0) << "the big hexagons are gone once they burst";
    EXPECT_EQ(flying(), 18);
    frame(50);
    EXPECT_EQ(eng::world().find_id(id), nullptr);
}
}  // namespace
