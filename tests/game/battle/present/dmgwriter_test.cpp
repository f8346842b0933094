// The floating numbers: which word or colour a player sees, how long a number stays up, and
// how new numbers keep old ones on screen.
#include <gtest/gtest.h>

#include "game/battle/present/dmgwriter.h"
#include "present_fixture.h"

namespace {
using present_test::Screen;

class BattleNumbers : public Screen {};

TEST_F(BattleNumbers, WordsAndColoursFollowKindAndAmount) {
    struct Case {
        double type, damage, special;
        int word;
        eng::Color colour;
    };
    const Case cases[] = {
        {3, 0, 0, 0, 0x00FF00},           // a heal of 0: the miss word in green
        {0, 0, 0, 0, 0xFFFF80},           // Vrell's missed blow: the miss word in his colour
        {-1, 37, 0, -1, eng::c_white},    // damage to a hero: white digits
        {4, 37, 0, 1, 0x0000FF},          // a downed hero: the downed word, red, whatever the amount
        {4, 0, 0, 1, 0x0000FF},
        {5, 100, 0, 5, 0x00FF00},         // full mercy
        {5, 99, 0, -1, eng::c_white},     // +99% in gold (untinted)
        {5, -10, 0, -1, 0xC0C0C0},        // -10% in silver
        {3, 40, 3, 2, 0x00FF00},          // healed to full
        {3, 40, 4, 3, 0x00FF00},          // revived
    };
    for (const Case& c : cases) {
        auto* d = eng::instance_create<obj_dmgwriter>(100, 100);
        d->type = c.type;
        d->damage = c.damage;
        d->specialmessage = c.special;
        EXPECT_EQ(d->shown_word(), c.word) << "type " << c.type << " damage " << c.damage;
        EXPECT_EQ(d->shown_colour(), c.colour) << "type " << c.type << " damage " << c.damage;
        d->instance_destroy();
    }
}

TEST_F(BattleNumbers, PopsBouncesRestsThenFadesAway) {
    auto* d = eng::instance_create<obj_dmgwriter>(100, 200);
    d->damage = 12;
    d->delay = 8;
    const int id = d->id;
    frame(8);
    EXPECT_DOUBLE_EQ(eng::get<obj_dmgwriter>(id)->y, 200);  // waiting
    frame(2);
    EXPECT_LT(eng::get<obj_dmgwriter>(id)->y, 200);  // thrown upwards
    frame(25);
    EXPECT_DOUBLE_EQ(eng::get<obj_dmgwriter>(id)->y, 200) << "back at rest after two bounces";
    int life = 35;
    while (eng::get<obj_dmgwriter>(id) && life < 200) {
        frame();
        ++life;
    }
    // Shown from frame 8, fading from frame 43 (36 frames counted), gone 13 frames later.
    EXPECT_EQ(life, 55);
}

TEST_F(BattleNumbers, ANewNumberKeepsOldHitsUpButNotOldHeals) {
    auto* hit = eng::instance_create<obj_dmgwriter>(100, 200);
    hit->damage = 5;
    auto* heal = eng::instance_create<obj_dmgwriter>(100, 300);
    heal->type = 3;
    heal->damage = 5;
    frame(30);
    const double heal_before = heal->killtimer;
    ASSERT_GT(hit->killtimer, 20);
    eng::instance_create<obj_dmgwriter>(300, 200)->damage = 3;
    EXPECT_EQ(hit->killtimer, 0);
    EXPECT_EQ(heal->killtimer, heal_before);
}

TEST_F(BattleNumbers, StaysWithinTheViewInBattle) {
    global.fighting = 1;
    auto* d = eng::instance_create<obj_dmgwriter>(700, 200);
    d->damage = 9;
    frame(3);
    EXPECT_LE(d->x, 600);
}

TEST_F(BattleNumbers, PictureOfAHitAMissAndMercy) {
    const double kinds[][3] = {{0, 48, 0}, {1, 0, 0}, {5, 35, 0}, {3, 20, 0}};
    double y = 80;
    for (const auto& k : kinds) {
        auto* d = eng::instance_create<obj_dmgwriter>(200, y);
        d->type = k[0];
        d->damage = k[1];
        d->delay = 1;
        y += 80;
    }
    frame(12);
    EXPECT_EQ(picture("numbers.png"), 2605865330115786946u);
}
}  // namespace
