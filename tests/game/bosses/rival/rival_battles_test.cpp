// The rival's two battles played from the menu: from the battle tester, how each ends and what
// the outcome flag then holds, and the city rival's wire enemies; from his shipped alley, each
// ending of the city battle and the alley it leaves.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "game/battle/enemy/enemy.h"
#include "game/battle/obj_battlecontroller.h"
#include "game/battle/present/backdrop.h"
#include "game/battle/present/encounterbasic.h"
#include "game/battle/present/heroes.h"
#include "game/bosses/rival/coaster.h"
#include "game/bosses/rival/rival.h"
#include "game/bosses/ulwickb2/obj_ulwickb2_enemy.h"
#include "game/core/find.h"
#include "game/core/flags.h"
#include "game/items/items.h"
#include "game/enemies/city/zipcoil.h"
#include "game/state/globals.h"
#include "game/battle/present/attackpress.h"
#include "game/core/interact_states.h"
#include "game/overworld/caterpillar.h"
#include "game/overworld/obj_savepoint.h"
#include "game/content/npc/obj_npc_sign.h"
#include "game/text/obj_choicer.h"
#include "game/text/obj_writer.h"
#include "tests/game/battle/present/present_fixture.h"
#include "tests/game/story/story_fixture.h"

namespace {

using ow_test::Button;

class RivalBattle : public present_test::Screen {
protected:
    void start(double encounter, double flagno, std::array<double, 3> heroes) {
        party(heroes, 999);
        global.encounterno = encounter;
        global.flag[velflags::encounterflagno] = flagno;
        global.gold = 0;
        player(200, 200);
        eng::instance_create<obj_battleback>(0, 0);
        eng::instance_create<obj_encounterbasic>(0, 0);
        frame(120);
        ASSERT_TRUE(eng::exists<obj_battlecontroller>());
    }
    // The player's own way through: on Vrell's turn ACT, the first enemy's name and the ACT in
    // the left column's second row (down once); any companion whose turn comes defends; every
    // text closed as it comes. The number of Vrell's turns, or -1 if the battle did not end.
    int act_second_row_until_over(int frames = 40000) {
        int turns = 0;
        for (int i = 0; i < frames && eng::exists<obj_battlecontroller>(); ++i) {
            if (global.myfight == 0 && global.mnfight == 0 && global.bmenuno == 0 && global.charturn <= 2) {
                const bool vrell = global.charturn == 0;
                if (vrell) ++turns;
                const double want = vrell ? 1 : 4;
                const size_t h = size_t(global.charturn);
                for (int k = 0; k < 8 && global.bmenucoord[0][h] != want; ++k) press(Button::right), frame();
                EXPECT_EQ(global.bmenucoord[0][h], want);
                press(Button::confirm), frame(2);
                if (vrell) {
                    EXPECT_EQ(global.bmenuno, 11) << "the enemy's name to act on, turn " << turns;
                    press(Button::confirm), frame(2);
                    EXPECT_EQ(global.bmenuno, 9) << "the ACT list";
                    press(Button::down), frame(2);
                    EXPECT_EQ(global.bmenucoord[9][0], 2);
                    press(Button::confirm), frame(2);
                }
                continue;
            }
            if (i % 6 == 0) press(Button::confirm);
            else frame();
        }
        return eng::exists<obj_battlecontroller>() ? -1 : turns;
    }
};

// Killed: every hero strikes from the menu (FIGHT, his name, the bar hit), with his HP worn
// down to the last blow's worth first, as long turns of strikes leave it; the party as the
// road brings it to the coaster.
TEST_F(RivalBattle, TheCoasterRivalStruckDownFromTheMenuRecordsKilledWithoutMoney) {
    const double hp[4] = {0, 122, 142, 102}, at[4] = {0, 10, 12, 16}, df[4] = {0, 2, 2, 2};
    const double weapon[4] = {0, 1, 2, 3}, armour2[4] = {0, 1, 1, 4};
    for (size_t c = 1; c <= 3; ++c) {
        global.at[c] = at[c];
        global.df[c] = df[c];
        global.charweapon[c] = weapon[c];
        global.chararmor1[c] = 1;
        global.chararmor2[c] = armour2[c];
    }
    start(58, velflags::enc_rivalcoaster, {1, 2, 3});
    for (size_t c = 1; c <= 3; ++c) global.hp[c] = global.maxhp[c] = hp[c];
    EXPECT_EQ(eng::count<o_coaster_hero>(), 3);
    EXPECT_FALSE(eng::exists<obj_battleback>()) << "fought on the track, not the backdrop";
    ASSERT_NE(eng::find<obj_ulwickb_enemy>(0), nullptr);
    global.monsterhp[0] = 10;
    bool struck = false;
    for (int i = 0; i < 6000 && eng::exists<obj_battlecontroller>(); ++i) {
        if (global.myfight == 0 && global.mnfight == 0 && global.bmenuno == 0 && global.charturn <= 2) {
            const size_t h = size_t(global.charturn);
            if (global.bmenucoord[0][h] != 0) {
                press(Button::left), frame();
                continue;
            }
            press(Button::confirm), frame(2);
            EXPECT_EQ(global.bmenuno, 1) << "his name to strike";
            press(Button::confirm), frame(2);
            continue;
        }
        // The strike lands while its bolt is in the bar's window: tap every frame.
        if (eng::exists<obj_attackpress>()) struck = true, press(Button::confirm);
        else if (i % 6 == 0) press(Button::confirm);
        else frame();
    }
    ASSERT_FALSE(eng::exists<obj_battlecontroller>()) << "the battle ended";
    EXPECT_TRUE(struck);
    EXPECT_LE(global.monsterhp[0], 0) << "the blow emptied his HP";
    EXPECT_EQ(global.flag[velflags::enc_rivalcoaster], 1) << "killed";
    EXPECT_EQ(global.gold, 0) << "no rewards";
    EXPECT_FALSE(eng::exists<o_coaster_hero>()) << "the carts leave with him";
}

TEST_F(RivalBattle, TheCoasterRivalSparedByEveryoneBumpingFromTheMenu) {
    start(58, velflags::enc_rivalcoaster, {1, 2, 3});
    ASSERT_NE(eng::find<obj_ulwickb_enemy>(0), nullptr);
    const double hp0 = global.monsterhp[0];
    const int turns = act_second_row_until_over();  // BumpX: the whole party rides
    ASSERT_GE(turns, 0) << "the rides' bumps filled his mercy and his cart broke";
    EXPECT_EQ(turns, 6) << "three bumps of 6 a ride: full on the sixth";
    EXPECT_EQ(global.flag[velflags::enc_rivalcoaster], 2) << "spared";
    EXPECT_EQ(global.monsterhp[0], hp0) << "bumps are no blows";
    EXPECT_EQ(global.gold, 0) << "no rewards";
    EXPECT_FALSE(eng::exists<o_coaster_hero>()) << "the carts leave with him";
}

// Both defend from the menu turn after turn; his third talk calls the two wire enemies in.
TEST_F(RivalBattle, TheCityRivalSummonsTwoWireEnemiesAtHisThirdTalk) {
    start(82, velflags::enc_rivalcity, {1, 4, 0});
    ASSERT_NE(eng::find<obj_ulwickb2_enemy>(0), nullptr);
    EXPECT_EQ(global.monster[1] + global.monster[2], 0) << "alone at first";
    int talks = 0;
    bool talking = false;
    for (int i = 0; i < 20000 && eng::count<obj_zipcoil_enemy>() == 0; ++i) {
        if (global.myfight == 0 && global.mnfight == 0 && global.bmenuno == 0 && global.charturn <= 1) {
            const size_t h = size_t(global.charturn);
            press(global.bmenucoord[0][h] != 4 ? Button::right : Button::confirm), frame(2);
            continue;
        }
        const bool now = global.mnfight == 1;
        if (now && !talking) ++talks;
        talking = now;
        if (i % 6 == 0) press(Button::confirm);
        else frame();
    }
    EXPECT_EQ(talks, 3) << "they come in his third talk";
    frame(25);
    EXPECT_EQ(eng::count<obj_zipcoil_enemy>(), 2);
    EXPECT_EQ(global.monster[1] + global.monster[2], 2);
    eng::with<obj_zipcoil_enemy>([](obj_zipcoil_enemy& w) {
        EXPECT_EQ(w.talkwait, 2) << "from the end of this talk they speak, and he ends the talk";
    });
}

// The city rival met from the menu as a player does: Vrell's choice made with the arrows and
// confirm (ACT, his name, Play Smart, which Ivrana joins), every text closed as it comes.
TEST_F(RivalBattle, TheCityRivalSparedByPlayingSmartFromTheMenu) {
    start(82, velflags::enc_rivalcity, {1, 4, 0});
    auto* r = eng::find<obj_ulwickb2_enemy>(0);
    ASSERT_NE(r, nullptr);
    const double hp0 = global.monsterhp[0];
    const int turns = act_second_row_until_over();  // Play Smart, which Ivrana joins
    ASSERT_GE(turns, 0) << "the battle ended";
    EXPECT_EQ(global.flag[velflags::enc_rivalcity], 2) << "spared";
    EXPECT_EQ(global.monsterhp[0], hp0) << "no blow struck";
    EXPECT_EQ(turns, 7) << "Play Smart's 16 fills his mercy on the seventh turn";
    EXPECT_GE(global.gold, 100) << "sparing him pays his 100";
    EXPECT_FALSE(eng::exists<obj_ulwickb2_postBattle_ivrana>()) << "Ivrana stays with the party";
}

TEST_F(RivalBattle, IvranaRefusesTheIceSpellFourTimesAndTheMenuComesBack) {
    // The spell the alley taught her wants the whole gauge: with the thorn ring, all 250 TP.
    scr_spellget(4, 10);
    global.charweapon[4] = 13;
    start(82, velflags::enc_rivalcity, {1, 4, 0});
    global.tension = global.maxtension;
    frame(10);
    // Vrell defends; on Ivrana's turn the player opens MAGIC and picks the ice spell.
    for (int i = 0; i < 4; ++i) press(Button::right), frame(2);
    press(Button::confirm);
    frame(4);
    ASSERT_EQ(global.charturn, 1) << "Ivrana's turn";
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        if (global.bmenuno != 2) {
            press(Button::right), frame(2);
            press(Button::confirm), frame(2);
        }
        ASSERT_EQ(global.bmenuno, 2) << "her MAGIC list";
        int ice = -1;
        for (int n = 0; n < 12; ++n)
            if (global.battlespell[1][size_t(n)] != 0 && global.battlespellcost[1][size_t(n)] == global.maxtension) ice = n;
        ASSERT_GE(ice, 0) << "the ice spell is on her list";
        for (int i = 0; i < 12 && global.bmenucoord[2][1] < ice; ++i) {
            press(global.bmenucoord[2][1] + 2 <= ice ? Button::down : Button::right);
            frame(2);
        }
        ASSERT_EQ(global.bmenucoord[2][1], ice);
        press(Button::confirm);
        frame(2);
        EXPECT_TRUE(eng::exists<obj_writer>()) << "she answers";
        for (int i = 0; i < 300 && global.bmenuno != 2; ++i) {
            if (i % 6 == 0) press(Button::confirm);
            else frame();
        }
        EXPECT_EQ(global.bmenuno, 2) << "back to the MAGIC list";
        EXPECT_EQ(global.charturn, 1) << "still her turn: the spell was not cast";
    }
    EXPECT_EQ(global.flag[velflags::rivalicecasts], 4);
    EXPECT_FALSE(exists_named("obj_spell_snowgrave"));
}

}  // namespace

namespace {

using ow_test::Button;

// The city rival met in his shipped alley, the party as the road brings it there, and the
// battle played from the menu to whatever the alley does after it.
class AlleyFight : public story_test::ShippedRooms {
protected:
    enum class Way { strike, freeze };
    std::vector<std::string> lines;  // every message shown, in order
    bool figure_seen = false;        // Ivrana's figure stood in her place
    void SetUp() override {
        ShippedRooms::SetUp();
        lines.clear();
        figure_seen = false;
        global.darkzone = 1;
        global.plot = 77;
        global.char_ = {1, 4, 0};
        global.gold = 192;
        const size_t who[2] = {1, 4};
        const double hp[2] = {122, 90}, at[2] = {12, 3}, df[2] = {2, 1}, mag[2] = {0, 11};
        const double weapon[2] = {1, 12}, armour1[2] = {1, 14}, armour2[2] = {1, 22};
        for (size_t i = 0; i < 2; ++i) {
            const size_t c = who[i];
            global.hp[c] = global.maxhp[c] = hp[i];
            global.at[c] = at[i];
            global.df[c] = df[i];
            global.mag[c] = mag[i];
            global.charweapon[c] = weapon[i];
            global.chararmor1[c] = armour1[i];
            global.chararmor2[c] = armour2[i];
        }
        global.spell[4] = {};
        global.spell[4][0] = 2, global.spell[4][1] = 8, global.spell[4][2] = 9;
        global.flag[velflags::enc_rivalcoaster] = 2;
    }
    void note_line() {
        const std::string& m = global.msg[0];
        if (!m.empty() && (lines.empty() || lines.back() != m)) lines.push_back(m);
    }
    bool shown_line(const std::string& part) const {
        for (const std::string& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    // In at the alley's west door and along it until he stands in the way, then through the
    // meeting (on the route, Vrell chooses to go on) until the battle stands.
    void to_the_battle() {
        go("room_dw_city_ulwick");
        ASSERT_NE(hero(), nullptr);
        hero()->x = 34;
        hero()->y = 150;
        if (auto* i = scr_makecaterpillar(26, 130, 4, 0)) global.cinstance[0] = i->id;
        hold({Button::right});
        for (int f = 0; f < 600 && global.interact == interact::free; ++f) frame();
        release_all();
        ASSERT_EQ(global.interact, interact::scene) << "the meeting begins";
        for (int f = 0; f < 4000 && !(eng::exists<obj_ulwickb2_enemy>() && eng::exists<obj_battlecontroller>()); ++f) {
            note_line();
            if (eng::exists<obj_choicer_neo>()) {
                press(Button::left), frame(4);
                press(Button::confirm), frame(4);
            } else if (f % 6 == 0) {
                press(Button::confirm);
            } else {
                frame();
            }
        }
        ASSERT_TRUE(eng::exists<obj_ulwickb2_enemy>()) << "the meeting ends in his battle";
        frame(60);
    }
    double coord(int menu) const { return global.bmenucoord[size_t(menu)][size_t(global.charturn)]; }
    // Ivrana's MAGIC list, the cursor on the ice spell; its cost is the whole gauge.
    void to_the_ice_spell() {
        int ice = -1;
        for (int n = 0; n < 12; ++n)
            if (global.battlespell[1][size_t(n)] != 0 && global.battlespellcost[1][size_t(n)] == global.maxtension) ice = n;
        ASSERT_GE(ice, 0) << "the ice spell is on her list";
        for (int i = 0; i < 12 && coord(2) < ice; ++i) press(coord(2) + 2 <= ice ? Button::down : Button::right), frame();
        ASSERT_EQ(coord(2), ice);
        press(Button::confirm), frame(2);
    }
    // One choice on the menu, as a player makes it with the arrows and confirm.
    void choose(Way way) {
        const bool vrell = global.charturn == 0;
        int want = 0;  // FIGHT
        if (way == Way::freeze) want = vrell ? 4 : 1;      // he defends; her MAGIC
        if (coord(0) != want) {
            press(Button::right), frame();
            return;
        }
        press(Button::confirm), frame(2);
        if (want == 0) {
            ASSERT_EQ(global.bmenuno, 1) << "his name to pick";
            press(Button::confirm), frame(2);
        } else if (want == 1) {
            ASSERT_EQ(global.bmenuno, 2) << "her MAGIC list";
            to_the_ice_spell();
        }
    }
    // The battle and what follows it, to the moment the alley hands control back; false when
    // it never lets go.
    bool play(Way way, int most = 40000) {
        for (int f = 0; f < most; ++f) {
            note_line();
            figure_seen = figure_seen || eng::exists<obj_ulwickb2_postBattle_ivrana>();
            if (global.plot >= 79 && global.interact == interact::free && !eng::exists<obj_battlecontroller>())
                return true;
            const bool menu = eng::exists<obj_battlecontroller>() && global.myfight == 0 &&
                              global.mnfight == 0 && global.charturn <= 1;
            if (menu && way == Way::freeze && global.bmenuno == 2 && global.charturn == 1) {
                to_the_ice_spell();  // asked again after she refused
                continue;
            }
            if (menu && global.bmenuno == 0) {
                choose(way);
                continue;
            }
            // The strike lands while its bolt is in the bar's window: tap every frame.
            if (eng::exists<obj_attackpress>()) press(Button::confirm);
            else if (f % 6 == 0) press(Button::confirm);
            else frame();
        }
        return false;
    }
};

// Each way his battle ends, played from the menu, and the alley after it. Struck: his HP is
// worn down to the last blow's worth first, as long turns of strikes and dodging leave it; the
// freeze: the gauge full, as the route's grazes fill it, and the thorn ring on Ivrana.
TEST_F(AlleyFight, EachEndingOfHisBattleLeadsToItsOwnAlley) {
    struct Case {
        const char* name;
        Way way;
        double progress;  // of the alternate route
        double outcome, failed, frozen, progress_after;
        bool figure, ivrana_stays;
        const char* aftermath;  // a line the alley shows after the battle
        double save_x, pay;
    };
    const Case cases[] = {
        {"struck down", Way::strike, 0, 1, 0, 0, 0, false, true, "* Curses...!/%", 460, 100},
        {"struck down on the route", Way::strike, 5, 1, 1, 0, 5, true, true, "* Curses...!/%", 460, 100},
        {"frozen on the route", Way::freeze, 5, 2, 0, 1, 6, false, false, "* I'm going home./", 386, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        global.flag[velflags::sidebprogress] = c.progress;
        if (c.way == Way::freeze) global.charweapon[4] = 13;
        const double gold0 = global.gold;
        to_the_battle();
        auto* r = eng::find<obj_ulwickb2_enemy>(0);
        ASSERT_NE(r, nullptr);
        if (c.way == Way::strike) global.monsterhp[0] = 10;
        if (c.way == Way::freeze) global.tension = global.maxtension;
        ASSERT_TRUE(play(c.way)) << "the alley handed control back";
        EXPECT_EQ(global.flag[velflags::enc_rivalcity], c.outcome);
        EXPECT_EQ(global.flag[velflags::sidebfailed], c.failed);
        EXPECT_EQ(global.flag[velflags::rivalfrozen], c.frozen);
        EXPECT_EQ(global.flag[velflags::sidebprogress], c.progress_after);
        EXPECT_EQ(global.plot, 79);
        EXPECT_EQ(figure_seen, c.figure) << "Ivrana's figure in her place as he falls";
        EXPECT_EQ(global.char_[1] == 4, c.ivrana_stays);
        EXPECT_TRUE(shown_line(c.aftermath)) << c.aftermath;
        EXPECT_EQ(global.gold, gold0 + c.pay) << "his 100 for a win, nothing for the freezing";
        if (c.way == Way::freeze) {
            EXPECT_EQ(global.flag[velflags::rivalicecasts], 4) << "four refusals, then the spell";
            bool statue = false;
            eng::with<obj_npc_sign>([&](obj_npc_sign& n) { statue |= n.x == 607 && n.y == 97; });
            EXPECT_TRUE(statue) << "his ice stands in the alley";
        }
        const obj_savepoint* save = eng::find<obj_savepoint>(0);
        ASSERT_NE(save, nullptr);
        EXPECT_EQ(save->x, c.save_x);
        EXPECT_EQ(global.interact, interact::free);
        TearDown();
    }
    SetUp();
}

}  // namespace
