// The trio's bullets as the heart meets them in the shipped battle, fought from its scene in the
// last music room with the party as the road brings it there: what a touch takes, what passing
// close gives, and the ways each kind of bullet flies.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/base/paths.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "game/battle/bullets/bullets.h"
#include "game/battle/obj_battlecontroller.h"
#include "game/battle/present/growtangle.h"
#include "game/battle/present/heart.h"
#include "game/bosses/music_trio/trio.h"
#include "game/core/interact_states.h"
#include "game/overworld/caterpillar.h"
#include "game/state/globals.h"
#include "game/story/cyber/trio_scene.h"
#include "game/text/obj_writer.h"
#include "tests/game/story/story_fixture.h"
#include "tests/support/audio_frame.h"

namespace {

using ow_test::Button;

class TrioWave : public story_test::ShippedRooms {
protected:
    void SetUp() override {
        ShippedRooms::SetUp();
        eng::audio_init(true);
        eng::sound_catalog_load(eng::data_dir());
        eng::random_set_seed(11);
        global.darkzone = 1;
        global.plot = 55;
        global.char_ = {1, 2, 3};
        // The party as the road brings it here: hurt on the way, in its first gear.
        const double hp[4] = {0, 58, 91, 102}, maxhp[4] = {0, 122, 142, 102};
        const double at[4] = {10, 12, 16, 10}, df[4] = {2, 2, 2, 2}, mag[4] = {0, 0, 1, 9};
        const double weapon[4] = {0, 1, 2, 3}, armour1[4] = {0, 1, 1, 1}, armour2[4] = {0, 1, 1, 4};
        for (size_t c = 1; c <= 3; ++c) {
            global.hp[c] = hp[c];
            global.maxhp[c] = maxhp[c];
            global.at[c] = at[c];
            global.df[c] = df[c];
            global.mag[c] = mag[c];
            global.charweapon[c] = weapon[c];
            global.chararmor1[c] = armour1[c];
            global.chararmor2[c] = armour2[c];
        }
    }
    void TearDown() override {
        eng::world().reset();
        eng::audio_reset();
        ShippedRooms::TearDown();
    }
    void tick(int n = 1) { test_support::step_with_audio(n); }
    void tap(Button b) {
        global.input_pressed[size_t(b)] = 1;
        global.input_held[size_t(b)] = 1;
        tick();
        release_all();
        tick();
    }
    void walk(Button b, int frames) {
        hold({b});
        tick(frames);
        release_all();
    }
    // Off the platform's ride at the walkway's end, on to the trio and through the meeting.
    void to_the_battle() {
        go("room_dw_cyber_music_final");
        obj_mainchara* p = hero();
        ASSERT_NE(p, nullptr);
        if (auto* z = scr_makecaterpillar(p->x - 20, p->y, 2, 0)) global.cinstance[0] = z->id;
        if (auto* a = scr_makecaterpillar(p->x - 40, p->y, 3, 1)) global.cinstance[1] = a->id;
        // Along the walkway onto the platform, into the pocket above the prelude's lines.
        tick();
        walk(Button::right, 110);
        tick(38);
        walk(Button::left, 7);
        tick(3);
        walk(Button::up, 10);
        tick(600);
        const obj_ch2_cyber01* s = eng::find<obj_ch2_cyber01>();
        ASSERT_NE(s, nullptr) << "the trio wait in their room";
        hold({Button::right});
        for (int i = 0; i < 600 && s->con < 20; ++i) tick();
        release_all();
        ASSERT_GE(s->con, 20) << "Ruzer's table came to the meeting point";
        for (int i = 0; i < 6000 && !(eng::exists<obj_ruzer_enemy>() && eng::exists<obj_battlecontroller>()); ++i) {
            if (i % 10 == 0) tap(Button::confirm);
            else tick();
        }
        ASSERT_TRUE(eng::exists<obj_ruzer_enemy>()) << "the meeting ends in the battle";
    }
    // Every hero defends from the menu, every text is read, until the bullets come; the song
    // taken to `seconds` as the last choice is made, when given.
    void defend_into_wave(double seconds = -1) {
        for (int i = 0; i < 4000 && global.mnfight != 2; ++i) {
            if (global.myfight == 0 && global.mnfight == 0 && global.bmenuno == 0) {
                const size_t h = size_t(global.charturn);
                tap(global.bmenucoord[0][h] != 4 ? Button::right : Button::confirm);
                if (global.myfight != 0 && seconds >= 0)
                    if (obj_ruzer_enemy* l = eng::find<obj_ruzer_enemy>()) eng::sound_set_position(int(l->solo_music), seconds);
                continue;
            }
            if (eng::exists<obj_writer>() || global.mnfight == 1) {
                tap(Button::confirm);
                tick(4);
            } else {
                tick();
            }
        }
        ASSERT_EQ(global.mnfight, 2) << "the trio's wave began";
    }
};

// What a bullet of the wave did, frame by frame from its birth.
struct Flight {
    int born = 0;
    double speed0 = 0, vspeed0 = 0;
    double heartx = 0, hearty = 0;  // the heart's centre when it was made
    std::vector<std::pair<double, double>> at;
};

// Records every trio bullet's flight, every HP loss and TP gain of a wave, while `steer`
// holds the player's buttons for each frame.
struct WaveLog {
    std::map<int, Flight> flights;
    struct Loss {
        int frame;
        size_t who;
        double hp, after;
        double nearest;  // the gap from the heart to the nearest bullet, the frame before
    };
    std::vector<Loss> losses;
    std::vector<std::pair<int, double>> gains;  // TP
    bool tp_fell = false;
    double box_top = 1e9, box_bottom = -1e9, box_middle = 0;  // the bullet box, grown
};

// How far apart two boxes are; 0 when they overlap.
double box_gap(const eng::Instance& a, const eng::Instance& b) {
    const double gx = std::max({0.0, a.bbox_left() - b.bbox_right(), b.bbox_left() - a.bbox_right()});
    const double gy = std::max({0.0, a.bbox_top() - b.bbox_bottom(), b.bbox_top() - a.bbox_bottom()});
    return std::hypot(gx, gy);
}

class TrioWaveLog : public TrioWave {
protected:
    template <class Steer>
    WaveLog watch(Steer steer) {
        WaveLog log;
        double hp[4] = {0, global.hp[1], global.hp[2], global.hp[3]};
        double tp = global.tension;
        for (int f = 0; f < 900 && global.mnfight == 2; ++f) {
            double nearest = 1e9;
            if (const obj_heart* h = eng::find<obj_heart>())
                eng::with<obj_collidebullet>([&](obj_collidebullet& b) {
                    if (b.active == 1) nearest = std::min(nearest, box_gap(b, *h));
                });
            steer(f);
            tick();
            if (const obj_growtangle* g = eng::find<obj_growtangle>()) {
                log.box_top = std::min(log.box_top, g->bbox_top());
                log.box_bottom = std::max(log.box_bottom, g->bbox_bottom());
                log.box_middle = (g->bbox_left() + g->bbox_right()) / 2;
            }
            const obj_heart* h = eng::find<obj_heart>();
            eng::with<obj_collidebullet>([&](obj_collidebullet& b) {
                auto [it, fresh] = log.flights.try_emplace(b.id);
                Flight& fl = it->second;
                if (fresh) {
                    fl.born = f;
                    fl.speed0 = b.speed();
                    fl.vspeed0 = b.vspeed();
                    if (h) fl.heartx = h->x + 8, fl.hearty = h->y + 8;
                }
                fl.at.emplace_back(b.x, b.y);
            });
            for (size_t c = 1; c <= 3; ++c) {
                if (global.hp[c] < hp[c]) log.losses.push_back({f, c, hp[c] - global.hp[c], global.hp[c], nearest});
                hp[c] = global.hp[c];
            }
            if (global.tension > tp) log.gains.emplace_back(f, global.tension - tp);
            if (global.tension < tp) log.tp_fell = true;
            tp = global.tension;
        }
        return log;
    }
    // The notes the boomboxes fire at the heart: they leave at 3.5 px a frame.
    static bool from_a_boombox(const Flight& f) { return std::abs(f.speed0 - 3.5) < 1e-9; }
    // The dancers' notes leave upwards; their trails stand still.
    static bool from_a_dancer(const Flight& f) { return f.vspeed0 < -1 && !from_a_boombox(f); }
};

TEST_F(TrioWaveLog, AHeartLeftStillIsHitByTheNotesThatReachItAndGrazedByThoseThatPassClose) {
    to_the_battle();
    defend_into_wave();
    const WaveLog log = watch([](int) {});
    ASSERT_GE(log.losses.size(), 2u) << "notes aimed at a heart that never moves reach it";
    // Each touch takes the trio's 40 less the defence of the one it hits; one that empties his
    // HP knocks him down to minus half his most.
    bool downed = false;
    for (size_t i = 0; i < log.losses.size(); ++i) {
        const WaveLog::Loss& l = log.losses[i];
        SCOPED_TRACE("loss at wave frame " + std::to_string(l.frame) + " character " + std::to_string(l.who));
        if (l.after > 0) {
            EXPECT_EQ(l.hp, 19);
        } else {
            downed = true;
            EXPECT_EQ(l.after, -std::round(global.maxhp[l.who] / 2));
        }
        EXPECT_LT(l.nearest, 16) << "a bullet was at the heart";
        // After a hit the heart blinks untouchable for 40 frames.
        if (i > 0) {
            EXPECT_GE(l.frame - log.losses[i - 1].frame, 40);
        }
    }
    // Grazes: a note coming close without touching gives a whole TP point, and staying close
    // keeps giving a trickle; nothing of the wave takes TP.
    int first_grazes = 0, trickles = 0;
    for (const auto& [f, gain] : log.gains) {
        if (std::abs(gain - 1) < 1e-6) ++first_grazes;
        if (gain < 0.05) ++trickles;
    }
    EXPECT_TRUE(downed) << "Vrell came in at 58 HP: the fourth touch downs him";
    EXPECT_GE(first_grazes, 1);
    EXPECT_GE(trickles, 1);
    EXPECT_FALSE(log.tp_fell);
}

TEST_F(TrioWaveLog, TheBoomboxNotesFlyStraightAtWhereTheHeartWasAndTheDancersNotesRiseAndFall) {
    to_the_battle();
    defend_into_wave();
    // The player takes the heart to the box's upper left and lets go there.
    const WaveLog log = watch([this](int f) {
        if (f < 24) hold({Button::left, Button::up});
        else release_all();
    });
    int aimed = 0, left = 0, right = 0, dancers = 0;
    for (const auto& [id, fl] : log.flights) {
        if (fl.at.size() < 12) continue;
        SCOPED_TRACE("bullet made at wave frame " + std::to_string(fl.born));
        if (from_a_boombox(fl)) {
            if (fl.born < 30) continue;  // aimed at the heart still on its way
            ++aimed;
            (fl.at[0].first < fl.heartx ? left : right) += 1;
            // Straight on at its speed: each frame's step the same as the first.
            const double dx = fl.at[1].first - fl.at[0].first, dy = fl.at[1].second - fl.at[0].second;
            EXPECT_NEAR(std::hypot(dx, dy), 3.5, 1e-6);
            for (size_t k = 2; k < 12; ++k) {
                EXPECT_NEAR(fl.at[k].first - fl.at[k - 1].first, dx, 1e-6);
                EXPECT_NEAR(fl.at[k].second - fl.at[k - 1].second, dy, 1e-6);
            }
            // Its line meets the heart's centre, or runs 70 px below it for the lower half.
            const double ux = dx / 3.5, uy = dy / 3.5;
            auto miss = [&](double lift) {
                const double px = fl.heartx - fl.at[0].first, py = fl.hearty + lift - fl.at[0].second;
                return std::abs(px * uy - py * ux);
            };
            EXPECT_LT(std::min(miss(0), miss(70)), 4.0) << "aimed at the heart when it left";
        } else if (from_a_dancer(fl)) {
            ++dancers;
            // Up first, then down ever faster: it falls back under its weight.
            size_t top = 0;
            for (size_t k = 1; k < fl.at.size(); ++k)
                if (fl.at[k].second < fl.at[top].second) top = k;
            EXPECT_GT(top, 0u) << "it rises";
            EXPECT_LT(top + 3, fl.at.size()) << "and falls again";
            if (top + 3 < fl.at.size()) {
                const double v1 = fl.at[top + 2].second - fl.at[top + 1].second;
                const double v2 = fl.at[top + 3].second - fl.at[top + 2].second;
                EXPECT_GT(v2, v1) << "faster as it falls";
            }
        }
    }
    EXPECT_GE(left, 1) << "notes from the left boombox";
    EXPECT_GE(right, 1) << "notes from the right boombox";
    EXPECT_GE(aimed, 4);
    EXPECT_GE(dancers, 4);
    EXPECT_FALSE(eng::exists<obj_collidebullet>()) << "the wave takes its bullets away when it ends";
}

// Later in the song the boomboxes send lightning along rows of the box and bursts of four
// fanned segments; the song is taken there as the heroes' last choice is made.
TEST_F(TrioWaveLog, LightningCrossesTheBoxAlongItsRowAndBurstsFanOutInFours) {
    struct Case {
        const char* stretch;
        double seconds;
        bool lightning, bursts;
    } cases[] = {{"lightning", 1080.0 / 30, true, false}, {"bursts", 2760.0 / 30, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stretch);
        SetUp();
        to_the_battle();
        defend_into_wave(c.seconds);
        const WaveLog log = watch([](int) {});
        const double top = log.box_top, bottom = log.box_bottom, middle = log.box_middle;
        int level = 0, volleys = 0;
        std::map<int, std::vector<const Flight*>> born_at;
        for (const auto& [id, fl] : log.flights) {
            if (fl.at.size() < 12) continue;
            const double dx1 = fl.at[1].first - fl.at[0].first, dy1 = fl.at[1].second - fl.at[0].second;
            if (std::abs(dx1) < 1e-9 && std::abs(dy1) < 1e-9) continue;  // a trail standing still
            bool flat = true, faster = true;
            for (size_t k = 1; k < fl.at.size(); ++k) flat = flat && fl.at[k].second == fl.at[0].second;
            for (size_t k = 2; k < 12; ++k)
                faster = faster && std::abs(fl.at[k].first - fl.at[k - 1].first) > std::abs(fl.at[k - 1].first - fl.at[k - 2].first);
            if (flat && std::abs(dx1) > 0) {
                ++level;
                SCOPED_TRACE("lightning made at wave frame " + std::to_string(fl.born));
                EXPECT_GE(fl.at[0].second, top) << "its row is inside the box";
                EXPECT_LE(fl.at[0].second, bottom);
                EXPECT_EQ(dx1 > 0, fl.at[0].first < middle) << "away from its boombox, across the box";
                EXPECT_TRUE(faster) << "it speeds up as it goes";
            }
            born_at[fl.born].push_back(&fl);
        }
        for (const auto& [f, group] : born_at) {
            if (group.size() != 4) continue;
            std::vector<double> heading;
            for (const Flight* fl : group) {
                if (std::hypot(fl->at[0].first - group[0]->at[0].first, fl->at[0].second - group[0]->at[0].second) > 3) break;
                heading.push_back(std::atan2(-(fl->at[11].second - fl->at[0].second), fl->at[11].first - fl->at[0].first) * 180 / M_PI);
            }
            if (heading.size() != 4) continue;
            ++volleys;
            SCOPED_TRACE("burst at wave frame " + std::to_string(f));
            // Round the wheel from the first: the left boombox's fan spans the 180 degrees mark.
            for (size_t k = 1; k < 4; ++k) heading[k] = heading[0] + std::remainder(heading[k] - heading[0], 360.0);
            std::sort(heading.begin(), heading.end());
            for (size_t k = 1; k < 4; ++k) EXPECT_NEAR(heading[k] - heading[k - 1], 40, 1.5) << "fanned 40 degrees apart";
        }
        if (c.lightning) {
            EXPECT_GE(level, 4);
        }
        if (c.bursts) {
            EXPECT_GE(volleys, 3);
        }
        for (const WaveLog::Loss& l : log.losses) EXPECT_LT(l.nearest, 16) << "a bullet touched the heart";
        TearDown();
    }
    SetUp();
}

}  // namespace
