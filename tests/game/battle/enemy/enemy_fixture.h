// A battle room per test: fresh globals, a 640x480 view at a chosen corner, a party of
// Vrell (and whoever the test adds) able to be targeted, and frame stepping.
#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "game/state/globals.h"

namespace be_test {

class BattleRoom : public testing::Test {
protected:
    void SetUp() override { make_room(0, 0); }
    void TearDown() override;
    void make_room(double vx, double vy);
    // Characters in party slots 0-2 (0 empty), each alive and targetable.
    void party(std::array<double, 3> chars) {
        for (size_t p = 0; p < 3; ++p) {
            global.char_[p] = chars[p];
            global.charcantarget[p] = chars[p] != 0 ? 1 : 0;
            const size_t c = size_t(chars[p]);
            if (c) global.maxhp[c] = global.hp[c] = 100;
        }
    }
    void frame(int n = 1) {
        for (int i = 0; i < n; ++i) eng::world().step_frame();
    }
    // The frames, counted from the next, on which a new instance of T appears.
    template <class T>
    std::vector<int> spawn_frames(int frames) {
        std::vector<int> at;
        int before = eng::count<T>();
        for (int f = 1; f <= frames; ++f) {
            frame();
            const int now = eng::count<T>();
            if (now > before) at.push_back(f);
            before = now;
        }
        return at;
    }
};

}  // namespace be_test
