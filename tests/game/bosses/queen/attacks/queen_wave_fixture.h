// The queen's waves run straight from her controller in a battle room, the way she launches
// them: her box placed and grown first, the heart in it, a stand-in for her holding the fields
// the waves read and write, and the turn timer run down frame by frame with the wave cleared at 0.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/world.h"
#include "game/battle/bullets/bullets.h"
#include "game/battle/present/growtangle.h"
#include "game/battle/present/heart.h"
#include "game/bosses/queen/attacks/obj_queen_bulletcontroller.h"
#include "game/bosses/queen/attacks/queen_link.h"
#include "tests/game/battle/enemy/enemy_fixture.h"

#define T_QUEEN_STANDIN_FIELDS(X)       \
    X(double, myself, 0)                \
    X(double, difficulty, 0)            \
    X(double, beatwine2nodamage, 0)     \
    X(double, ultimateattackused, 0)

// Holds what the waves read of the queen; does nothing itself.
class t_queen_standin : public eng::Instance {
    VEL_OBJECT(t_queen_standin, eng::Instance)
public:
    VEL_FIELDS(t_queen_standin, T_QUEEN_STANDIN_FIELDS)
};

namespace queen_wave_test {

struct Launch {
    double type;
    double timer;
    double box_y = 170;  // the box's centre, view-relative
    double box_w = 2, box_h = 2;
    bool heart = true;
};

// The turn timer the queen gives each pattern and where she puts its box.
inline Launch launch_of(double type, double difficulty = 0) {
    if (type == 1) return {1, 371, 200};
    if (type >= 2 && type < 3) return {type, 400, 170, 2, 2, false};
    if (type == 3) return {3, 240};
    if (type == 5) return {5, 300, 237};
    if (type == 6 || type == 6.1) return {type, 300};
    if (type == 106) return {106, 250};
    if (type == 107) return {107, 300};
    if (type == 110) return {110, 300, 200};
    if (type == 111) return {111, 300, 200};
    if (type == 112 || type == 113) return {type, 266, 200, 2, 1.5};
    (void)difficulty;
    return {type, 245};
}

class QueenWave : public be_test::BattleRoom {
protected:
    int queen = -4;
    int controller = -4;
    void SetUp() override {
        BattleRoom::SetUp();
        queen_link::set_queen_type("t_queen_standin");
        global.monster = {1, 0, 0};
        global.monsterat[0] = 10;
        global.hp[1] = global.maxhp[1] = 100000;
        global.inv = -1;
        global.mnfight = 2;
        queen = eng::world().create<t_queen_standin>(470, 120)->id;
    }
    void TearDown() override {
        queen_link::set_queen_type(nullptr);
        BattleRoom::TearDown();
    }
    t_queen_standin& the_queen() { return *eng::get<t_queen_standin>(queen); }
    obj_queen_bulletcontroller* ctl() { return eng::get<obj_queen_bulletcontroller>(controller); }
    obj_heart* heart() { return eng::find<obj_heart>(); }

    // The box grown where the pattern wants it, the heart at its centre, then her controller.
    obj_queen_bulletcontroller* launch(const Launch& l, double queen_difficulty = 0) {
        the_queen().difficulty = queen_difficulty;
        auto* box = eng::world().create<obj_growtangle>(320, l.box_y);
        box->maxxscale = l.box_w;
        box->maxyscale = l.box_h;
        frame(20);
        if (l.heart) eng::world().create<obj_heart>(box->x - 8, box->y - 8);
        global.turntimer = l.timer;
        auto* c = eng::world().create<obj_queen_bulletcontroller>(470, 120);
        c->creator = 0;
        c->target = 0;
        c->damage = 50;
        c->type = l.type;
        controller = c->id;
        return c;
    }
    obj_queen_bulletcontroller* launch(double type, double queen_difficulty = 0) {
        return launch(launch_of(type), queen_difficulty);
    }
    // A frame of the bullet phase: the turn timer runs down and at 0 the wave is cleared.
    bool wave_frame() {
        frame();
        eng::audio_advance_frame(1.0 / 30);  // as the game's run does, so sounds end
        if (global.turntimer <= 0) return false;
        global.turntimer -= 1;
        if (global.turntimer <= 0) {
            eng::with<obj_bulletparent>([](obj_bulletparent& b) { b.instance_destroy(); });
            eng::with<obj_bulletgenparent>([](obj_bulletgenparent& b) { b.instance_destroy(); });
            return false;
        }
        return true;
    }
    void wave_frames(int n) {
        for (int i = 0; i < n; ++i) wave_frame();
    }
    int count_of(const eng::TypeInfo& t) {
        int n = 0;
        eng::with_ref(t.id, [&](eng::Instance&) { ++n; });
        return n;
    }
    // Instances of `t` made since the newest one seen (ids only grow); moves the mark on.
    int newcomers(const eng::TypeInfo& t, int& newest) {
        int n = 0, top = newest;
        eng::with_ref(t.id, [&](eng::Instance& i) {
            if (i.id > newest) {
                ++n;
                top = std::max(top, i.id);
            }
        });
        newest = top;
        return n;
    }
    // Wave frames (from 1) on which new instances of `t` appear.
    std::vector<int> arrivals(const eng::TypeInfo& t, int frames) {
        std::vector<int> at;
        int newest = 0;
        newcomers(t, newest);
        for (int f = 1; f <= frames; ++f) {
            wave_frame();
            if (newcomers(t, newest) > 0) at.push_back(f);
        }
        return at;
    }
};

}  // namespace queen_wave_test
