// The spell effects a player watches: the Busters' timed press, IceShock's freeze, the
// SleepMist clouds, failed Pacify and SPARE tints, and the hit flash.
#include <gtest/gtest.h>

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

TEST_F(SpellEffects, AFailedSpareTintsTowardsYellowAndBack) {
    for (double colour : {double(0x00FFFF), double(0xFF0000)}) {
        auto* enemy = eng::instance_create<obj_marker>(400, 100);
        auto* p = eng::instance_create<obj_pacifyspell>(400, 100);
        p->target = enemy->id;
        p->fail = 1;
        p->flashcolor = colour;
        const int id = p->id;
        frame(8);
        EXPECT_NE(enemy->image_blend, eng::c_white);
        int n = 8;
        while (eng::get<obj_pacifyspell>(id) && n < 60) {
            frame();
            ++n;
        }
        EXPECT_EQ(n, 17);
        EXPECT_EQ(enemy->image_blend, eng::c_white);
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

TEST_F(SpellEffects, PictureOfIceShockBursting) {
    global.fighting = 0;
    eng::instance_create<obj_icespell>(320, 200);
    frame(12);
    EXPECT_EQ(picture("iceshock.png"), 9570982548550673044u);
}
}  // namespace
