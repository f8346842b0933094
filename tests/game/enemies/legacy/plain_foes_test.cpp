// The last journey's enemies of the old encounters, each fought in the battle tester's room as
// a player would, with the keys: won over by an ACT and spared, or struck down, and the battle's
// result in the flag its encounter names. Their waves ask the heap for nothing frame by frame.
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/sprite.h"
#include "engine/audio/audio.h"
#include "engine/base/paths.h"
#include "engine/core/world.h"
#include "engine/render/font.h"
#include "game/battle/obj_battlecontroller.h"
#include "game/battle/present/attackpress.h"
#include "game/battle/present/backdrop.h"
#include "game/battle/present/encounterbasic.h"
#include "game/core/flags.h"
#include "game/enemies/legacy/plain_foes.h"
#include "game/save/newgame.h"
#include "game/text/msg.h"
#include "tests/game/enemies/steady_wave.h"
#include "tests/game/story/story_fixture.h"

namespace {

using ow_test::Button;

constexpr size_t plainfoe_result_flag = 526;

class PlainFoes : public story_test::ShippedRooms {
protected:
    void SetUp() override {
        ShippedRooms::SetUp();
        eng::font_set_hex_dir("/usr/share/unifont");
        eng::font_catalog_load(eng::data_dir());
        eng::sprite_catalog_load(eng::data_dir());
        eng::sound_catalog_load(eng::data_dir());
    }
    enum class Way { spare, strike };

    // The battle tester's room with the old encounters open (the developer list's way in), the
    // party at full strength, the encounter started as the tester starts it.
    void start(double encounter, std::array<double, 3> party_ids) {
        scr_gamestart();  // the party's own stats, as a new file has them
        global.chapter = 1;
        global.darkzone = 1;
        go("room_battletest");
        for (size_t s = 0; s < 3; ++s) {
            global.char_[s] = party_ids[s];
            if (party_ids[s] == 0) continue;
            global.hp[size_t(party_ids[s])] = global.maxhp[size_t(party_ids[s])] = 900;
        }
        global.flag[velflags::encounterflagno] = double(plainfoe_result_flag);
        global.encounterno = encounter;
        eng::instance_create<obj_battleback>(0, 0);
        eng::instance_create<obj_encounterbasic>(0, 0);
        // Until the enemies stand and the first menu waits for the party.
        for (int i = 0; i < 300 && !(eng::exists<obj_battlecontroller>() && eng::exists<obj_plain_foe>() &&
                                     global.myfight == 0 && global.bmenuno == 0);
             ++i)
            frame();
    }

    static bool in_battle(size_t e) { return global.monster[e] == 1; }
    static double& cursor(int menu, size_t hero) { return global.bmenucoord[size_t(menu)][hero]; }

    // One key a few frames apart, chosen from what the battle shows: the hero's menu, its target
    // list and ACT list, or else the text and the strike of the attack bar.
    bool play(Way way, int most = 9000) {
        bool began = false;
        for (int f = 0; f < most; ++f) {
            if (eng::exists<obj_battlecontroller>()) began = true;
            if (began && !eng::exists<obj_battlecontroller>() && global.fighting == 0) return true;
            // The strike lands only while its bolt is in the bar's window: tap every frame.
            if (f % 4 != 0 && !eng::exists<obj_attackpress>()) {
                frame();
                continue;
            }
            press(choose(way));
        }
        return false;
    }

    Button choose(Way way) {
        if (global.myfight != 0 || global.charturn > 2) return Button::confirm;  // text, strikes
        const size_t h = size_t(global.charturn);
        const bool vrell = global.char_[h] == 1;
        int target = -1;
        for (size_t e = 0; e < 3 && target < 0; ++e)
            if (in_battle(e) && (way == Way::strike || global.mercymod[e] >= 100)) target = int(e);
        // Who still needs winning over, and whether its ACT can be paid for.
        int act_on = -1;
        for (size_t e = 0; e < 3 && act_on < 0; ++e)
            if (in_battle(e) && global.mercymod[e] < 100 && global.canact[e][1] == 1 &&
                global.actcost[e][1] <= global.tension)
                act_on = int(e);
        int button = 4;  // DEFEND
        if (way == Way::strike) button = 0;
        else if (vrell && target >= 0) button = 3;
        else if (vrell && act_on >= 0) button = 1;
        const int menu = int(global.bmenuno);
        const int want = menu == 11 || menu == 9 ? act_on : target;
        switch (menu) {
            case 0: return cursor(0, h) == button ? Button::confirm : Button::right;
            case 1:
            case 11:
            case 12: return cursor(menu, h) == want || want < 0 ? Button::confirm : Button::down;
            case 9: return cursor(9, h) == 1 ? Button::confirm : Button::right;
            default: return Button::cancel;
        }
    }
};

struct PlainFoeCase {
    double encounter;
    const char* object;
    std::array<double, 3> party;
};

// Each enemy in an encounter that places it; the full party where its ACTs need partners.
const PlainFoeCase k_plain_cases[] = {
    {4, "obj_diamondenemy", {1, 0, 0}},      {9, "obj_heartenemy", {1, 2, 3}},
    {7, "obj_smallcheckers_enemy", {1, 2, 3}}, {20, "obj_hoxbyboss2", {1, 0, 0}},
    {16, "obj_dustle_enemy", {1, 0, 0}},     {18, "obj_cubbin_enemy", {1, 0, 0}},
    {21, "obj_snapletenemy", {1, 0, 0}},     {25, "obj_joker", {1, 0, 0}},
    {29, "obj_headthumpa", {1, 0, 0}},       {40, "obj_king_boss", {1, 2, 3}},
};

TEST_F(PlainFoes, EachIsWonOverAndSparedInTheTester) {
    for (const PlainFoeCase& c : k_plain_cases) {
        start(c.encounter, c.party);
        ASSERT_TRUE(eng::exists<obj_battlecontroller>()) << c.object;
        ASSERT_GE(eng::world().count(*eng::type_find(c.object)), 1) << "encounter " << c.encounter;
        EXPECT_TRUE(play(Way::spare)) << c.object << ": the battle never ended";
        EXPECT_EQ(global.flag[plainfoe_result_flag], 2) << c.object << " spared";
        EXPECT_EQ(eng::world().count(*eng::type_find(c.object)), 0) << c.object;
        EXPECT_EQ(global.flag[velflags::encounterflagno], 0) << "the flag is written once";
        TearDown();
        SetUp();
    }
}

TEST_F(PlainFoes, EachFallsToTheFightInTheTester) {
    for (const PlainFoeCase& c : k_plain_cases) {
        start(c.encounter, c.party);
        ASSERT_TRUE(eng::exists<obj_battlecontroller>()) << c.object;
        for (size_t e = 0; e < 3; ++e) global.monsterhp[e] = 1;  // one strike each
        EXPECT_TRUE(play(Way::strike)) << c.object << ": the battle never ended";
        EXPECT_EQ(global.flag[plainfoe_result_flag], 1) << c.object << " beaten";
        EXPECT_EQ(eng::world().count(*eng::type_find(c.object)), 0) << c.object;
        TearDown();
        SetUp();
    }
}

// Their own stats and ACT menu come from the monster table, their Check from their own line.
TEST_F(PlainFoes, TheCheckNamesTheirTableStats) {
    struct Row {
        double encounter;
        const char* name;
        double hp, at;
        const char* check_starts;
    };
    const Row rows[] = {{4, "Gemlit", 120, 5, "* GEMLIT - AT 5 DF 0"},
                        {20, "Hoxby", 2400, 4, "* HOXBY - AT 4 DF -40"},
                        {40, "King", 2800, 8, "* KING - AT 8 DF 0"}};
    for (const Row& r : rows) {
        start(r.encounter, {1, 0, 0});
        EXPECT_EQ(global.monstername[0], r.name);
        EXPECT_EQ(global.monstermaxhp[0], r.hp);
        EXPECT_EQ(global.monsterat[0], r.at);
        EXPECT_EQ(global.actname[0][0], "Check");
        auto* foe = eng::find<obj_plain_foe>();
        ASSERT_NE(foe, nullptr);
        EXPECT_EQ(std::string(foe->lines().check.text).rfind(r.check_starts, 0), 0u) << r.name;
        TearDown();
        SetUp();
    }
}

using SteadyPlainFoeWave = steady_test::SteadyWave;

// Three Thumpas, the densest of these encounters.
TEST_F(SteadyPlainFoeWave, ThreeThumpasDiamonds) {
    to_second_wave(9, 30);
    ASSERT_EQ(eng::count<obj_heartenemy>(), 3);
    steady();
}

}  // namespace
