// The rival's two battles played from the menu: from the battle tester, how each ends and what
// the outcome flag then holds, and the city rival's wire enemies; from his shipped alley, each
// ending of the city battle and the alley it leaves.
#include <gtest/gtest.h>

#include <map>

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
#include "game/battle/bullets/bullets.h"
#include "game/battle/present/growtangle.h"
#include "game/battle/present/heart.h"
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

// A bolt of the FIGHT bar stands on the bar's line this frame: a press now is a perfect hit.
bool rival_bolt_on_line() {
    const obj_attackpress* bar = eng::find<obj_attackpress>(0);
    if (!bar) return false;
    for (size_t k = 0; k < size_t(bar->bolttotal) && k < 3; ++k)
        if (bar->boltalive[k] == 1 && bar->boltframe[k] == bar->boltx) return true;
    return false;
}

// The arrows a player holds this frame to keep the heart clear: of the nine ways to go (or
// stay), the one that keeps it furthest from every bullet over the next few frames, inside
// the box and clear of its walls.
using BulletSeen = std::map<int, std::pair<double, double>>;
std::vector<Button> rival_dodge_keys(BulletSeen& last) {
    const obj_heart* h = eng::find<obj_heart>(0);
    const obj_growtangle* box = eng::find<obj_growtangle>(0);
    if (!h || !box) return {};
    const double sp = std::max(1.0, global.sp);
    const double hx = (h->bbox_left() + h->bbox_right()) / 2, hy = (h->bbox_top() + h->bbox_bottom()) / 2;
    const double rx = (h->bbox_right() - h->bbox_left()) / 2, ry = (h->bbox_bottom() - h->bbox_top()) / 2;
    const double lo_x = box->bbox_left() + 8, hi_x = box->bbox_right() - 8;
    const double lo_y = box->bbox_top() + 8, hi_y = box->bbox_bottom() - 8;
    // Each bullet's motion over the last frame, whatever moves it.
    BulletSeen now;
    eng::with<obj_collidebullet>([&](obj_collidebullet& b) { now[b.id] = {b.x, b.y}; });
    auto moved = [&](const obj_collidebullet& b) {
        auto it = last.find(b.id);
        return it == last.end() ? std::pair<double, double>{b.hspeed(), b.vspeed()}
                                : std::pair<double, double>{b.x - it->second.first, b.y - it->second.second};
    };
    double best = -1e9;
    int bdx = 0, bdy = 0;
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) {
            double score = 1e9;
            for (int k = 1; k <= 10; ++k) {
                const double px = std::clamp(hx + dx * sp * k, std::min(lo_x, hi_x), std::max(lo_x, hi_x));
                const double py = std::clamp(hy + dy * sp * k, std::min(lo_y, hi_y), std::max(lo_y, hi_y));
                eng::with<obj_collidebullet>([&](obj_collidebullet& b) {
                    if (b.active != 1) return;
                    const auto [vx, vy] = moved(b);
                    const double bx = (b.bbox_left() + b.bbox_right()) / 2 + vx * k;
                    const double by = (b.bbox_top() + b.bbox_bottom()) / 2 + vy * k;
                    const double gap = std::max(std::abs(px - bx) - (b.bbox_right() - b.bbox_left()) / 2 - rx,
                                                std::abs(py - by) - (b.bbox_bottom() - b.bbox_top()) / 2 - ry);
                    score = std::min(score, gap + k);
                });
            }
            // Staying is a little better than going; a wall close by is worse.
            const double nx = hx + dx * sp, ny = hy + dy * sp;
            const double wall = std::min({nx - lo_x, hi_x - nx, ny - lo_y, hi_y - ny});
            score = std::min(score, 40.0) - (dx != 0 || dy != 0 ? 0.5 : 0) - (wall < 16 ? (16 - wall) / 4 : 0);
            if (score > best) best = score, bdx = dx, bdy = dy;
        }
    last = std::move(now);
    std::vector<Button> keys;
    if (bdx != 0) keys.push_back(bdx < 0 ? Button::left : Button::right);
    if (bdy != 0) keys.push_back(bdy < 0 ? Button::up : Button::down);
    return keys;
}

class RivalBattle : public present_test::Screen {
protected:
    // The party's HP before the battle: 999 unless given, per party slot.
    void start(double encounter, double flagno, std::array<double, 3> heroes, std::array<double, 3> hp = {}) {
        party(heroes, 999);
        for (size_t s = 0; s < 3; ++s)
            if (heroes[s] != 0 && hp[s] > 0) global.hp[size_t(heroes[s])] = global.maxhp[size_t(heroes[s])] = hp[s];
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
    // Every hero whose turn comes defends (40 TP each), every text closed as it comes, until the
    // gauge is full when `hero`'s turn comes; the menu is left open on its command row. The
    // number of turns defended, or -1 if the gauge never filled.
    int defend_until_full(double hero, int frames = 40000) {
        int turns = 0;
        for (int i = 0; i < frames && eng::exists<obj_battlecontroller>(); ++i) {
            if (global.myfight == 0 && global.mnfight == 0 && global.bmenuno == 0 && global.charturn <= 2) {
                if (global.charturn == hero && global.tension >= global.maxtension) return turns;
                const size_t h = size_t(global.charturn);
                if (global.bmenucoord[0][h] != 4) {
                    press(Button::right), frame();
                    continue;
                }
                if (h == 0) ++turns;
                press(Button::confirm), frame(2);
                continue;
            }
            if (i % 6 == 0) press(Button::confirm);
            else frame();
        }
        return -1;
    }
};

// Killed: every hero strikes from the menu (FIGHT, his name, the bar hit) turn after turn until
// his HP is gone; the party as the road brings it to the coaster.
TEST_F(RivalBattle, TheCoasterRivalStruckDownFromTheMenuRecordsKilledWithoutMoney) {
    const double at[4] = {0, 10, 12, 16}, df[4] = {0, 2, 2, 2};
    const double weapon[4] = {0, 1, 2, 3}, armour2[4] = {0, 1, 1, 4};
    for (size_t c = 1; c <= 3; ++c) {
        global.at[c] = at[c];
        global.df[c] = df[c];
        global.charweapon[c] = weapon[c];
        global.chararmor1[c] = 1;
        global.chararmor2[c] = armour2[c];
    }
    start(58, velflags::enc_rivalcoaster, {1, 2, 3}, {122, 142, 102});
    EXPECT_EQ(eng::count<o_coaster_hero>(), 3);
    EXPECT_FALSE(eng::exists<obj_battleback>()) << "fought on the track, not the backdrop";
    ASSERT_NE(eng::find<obj_ulwickb_enemy>(0), nullptr);
    const double hp0 = global.monsterhp[0];
    bool struck = false;
    int turns = 0;
    for (int i = 0; i < 60000 && eng::exists<obj_battlecontroller>(); ++i) {
        if (global.myfight == 0 && global.mnfight == 0 && global.bmenuno == 0 && global.charturn <= 2) {
            const size_t h = size_t(global.charturn);
            if (global.bmenucoord[0][h] != 0) {
                press(Button::left), frame();
                continue;
            }
            if (h == 0) ++turns;
            press(Button::confirm), frame(2);
            EXPECT_EQ(global.bmenuno, 1) << "his name to strike";
            press(Button::confirm), frame(2);
            continue;
        }
        // Each strike lands as its bolt crosses the bar's line.
        if (eng::exists<obj_attackpress>()) {
            struck = true;
            if (rival_bolt_on_line()) press(Button::confirm);
            else frame();
        } else if (i % 6 == 0) {
            press(Button::confirm);
        } else {
            frame();
        }
    }
    ASSERT_FALSE(eng::exists<obj_battlecontroller>()) << "the battle ended";
    EXPECT_TRUE(struck);
    EXPECT_LE(global.monsterhp[0], 0) << "the blows emptied his HP";
    EXPECT_GT(turns, 1) << "his " << hp0 << " HP outlast one turn of blows";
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
    // Both defend until the gauge is full on her turn; then the player opens MAGIC and picks the
    // ice spell.
    ASSERT_GE(defend_until_full(1), 0) << "the gauge filled";
    ASSERT_EQ(global.charturn, 1) << "Ivrana's turn";
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        for (int i = 0; i < 8 && global.bmenuno == 0 && global.bmenucoord[0][1] != 1; ++i) press(Button::right), frame(2);
        if (global.bmenuno != 2) press(Button::confirm), frame(2);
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
    double won_tension = -1;         // the gauge as the battle was won
    BulletSeen bullets;              // where each bullet stood a frame ago
    void SetUp() override {
        ShippedRooms::SetUp();
        lines.clear();
        figure_seen = false;
        won_tension = -1;
        bullets.clear();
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
    // Ivrana's MAGIC list, the cursor on spell `n` of it, confirmed.
    void to_spell(int n) {
        for (int i = 0; i < 12 && coord(2) < n; ++i) press(coord(2) + 2 <= n ? Button::down : Button::right), frame();
        ASSERT_EQ(coord(2), n);
        press(Button::confirm), frame(2);
    }
    // Ivrana's MAGIC list, the cursor on the ice spell; its cost is the whole gauge.
    void to_the_ice_spell() {
        int ice = -1;
        for (int n = 0; n < 12; ++n)
            if (global.battlespell[1][size_t(n)] != 0 && global.battlespellcost[1][size_t(n)] == global.maxtension) ice = n;
        ASSERT_GE(ice, 0) << "the ice spell is on her list";
        to_spell(ice);
    }
    // Where her spell `id` stands on her MAGIC list when the gauge pays for it, else -1.
    static int spell_paid(double id) {
        for (int n = 0; n < 12; ++n)
            if (global.battlespell[1][size_t(n)] == id && global.battlespellcost[1][size_t(n)] <= global.tension) return n;
        return -1;
    }
    // The party slot a player would heal now: the one lower by share of its max HP, once it is
    // under seven tenths; -1 while both stand well.
    static int to_heal() {
        int low = -1;
        double share = 0.7;
        for (int s = 0; s < 2; ++s) {
            const size_t c = size_t(global.char_[size_t(s)]);
            const double r = global.hp[c] / global.maxhp[c];
            if (c != 0 && r < share) low = s, share = r;
        }
        return low;
    }
    static double share(int slot) {
        const size_t c = size_t(global.char_[size_t(slot)]);
        return global.hp[c] / global.maxhp[c];
    }
    // One choice on the menu, as a player makes it with the arrows and confirm. Striking, he
    // fights and she casts her ice shock; she heals the one who is low when the gauge allows
    // it, and either defends under six tenths of his HP with nothing better to do.
    void choose(Way way) {
        const bool vrell = global.charturn == 0;
        const bool striking = way == Way::strike;
        const int heal = striking && !vrell && to_heal() >= 0 ? spell_paid(2) : -1;
        const int shock = striking && !vrell && heal < 0 ? spell_paid(9) : -1;
        int want = 0;  // FIGHT
        if (heal >= 0 || shock >= 0) want = 1;
        else if (striking && share(int(global.charturn)) < 0.6) want = 4;
        // Freezing, he defends; so does she until the gauge is full, then her MAGIC.
        if (way == Way::freeze) want = vrell || global.tension < global.maxtension ? 4 : 1;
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
            if (shock >= 0) {
                to_spell(shock);
                ASSERT_EQ(global.bmenuno, 3) << "his name to aim at";
                press(Button::confirm), frame(2);
                return;
            }
            if (heal < 0) {
                to_the_ice_spell();
                return;
            }
            const int who = to_heal();
            to_spell(heal);
            ASSERT_EQ(global.bmenuno, 8) << "whom to heal";
            for (int i = 0; i < 3 && coord(8) != who; ++i) press(Button::down), frame();
            ASSERT_EQ(coord(8), who);
            press(Button::confirm), frame(2);
        }
    }
    // The battle and what follows it, to the moment the alley hands control back; false when
    // it never lets go.
    bool play(Way way, int most = 40000) {
        for (int f = 0; f < most; ++f) {
            note_line();
            figure_seen = figure_seen || eng::exists<obj_ulwickb2_postBattle_ivrana>();
            if (eng::exists<obj_battlecontroller>() && global.myfight == 7 && won_tension < 0) {
                won_tension = global.tension;
            }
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
            // Each strike lands as its bolt crosses the bar's line; the heart is kept clear.
            if (eng::exists<obj_attackpress>()) {
                if (rival_bolt_on_line()) press(Button::confirm);
                else frame();
            } else if (global.mnfight == 2 && eng::exists<obj_heart>()) {
                release_all();
                for (Button b : rival_dodge_keys(bullets)) global.input_held[size_t(b)] = 1;
                frame();
                release_all();
            } else if (f % 6 == 0) {
                press(Button::confirm);
            } else {
                frame();
            }
        }
        return false;
    }
};

// Each way his battle ends, played from the menu, and the alley after it. Struck: both strike
// turn after turn until his HP is gone; the freeze: the thorn ring on Ivrana, both defending
// until the gauge is full, then her ice spell.
TEST_F(AlleyFight, EachEndingOfHisBattleLeadsToItsOwnAlley) {
    struct Case {
        const char* name;
        Way way;
        double progress;  // of the alternate route
        double outcome, failed, frozen, progress_after;
        bool figure, ivrana_stays;
        const char* aftermath;  // a line the alley shows after the battle
        double save_x, pay;  // pay: the fallen's money, before the gauge's bonus
    };
    // Off the route his third talk calls two wire enemies in (79 each), and they fall with him.
    const Case cases[] = {
        {"struck down", Way::strike, 0, 1, 0, 0, 0, false, true, "* Curses...!/%", 460, 100 + 2 * 79},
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
        const double hp0 = global.monsterhp[0];
        ASSERT_TRUE(play(c.way)) << "the alley handed control back";
        if (c.way == Way::strike) {
            EXPECT_LE(global.monsterhp[0], 0) << "the blows emptied his " << hp0 << " HP";
            EXPECT_GE(won_tension, 0) << "the battle was won";
        }
        EXPECT_EQ(global.flag[velflags::enc_rivalcity], c.outcome);
        EXPECT_EQ(global.flag[velflags::sidebfailed], c.failed);
        EXPECT_EQ(global.flag[velflags::rivalfrozen], c.frozen);
        EXPECT_EQ(global.flag[velflags::sidebprogress], c.progress_after);
        EXPECT_EQ(global.plot, 79);
        EXPECT_EQ(figure_seen, c.figure) << "Ivrana's figure in her place as he falls";
        EXPECT_EQ(global.char_[1] == 4, c.ivrana_stays);
        EXPECT_TRUE(shown_line(c.aftermath)) << c.aftermath;
        // A win pays a bonus of the gauge as it stood, 2 for each 10 TP; the freezing, nothing.
        const double bonus = c.way == Way::strike ? std::floor(won_tension / 10) * 2 : 0;
        EXPECT_EQ(global.gold, gold0 + c.pay + bonus) << "his 100 for a win, nothing for the freezing";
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
