// The road-finding steering at the Queen's wire throw: the aim swings by itself and the wires
// sway, so what a throw cuts hangs on its moment. Thrown by hand at each moment of the first
// swings, the best throw is known; the steering, left to choose, cuts as many.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "game/battle/obj_battlecontroller.h"
#include "game/battle/present/backdrop.h"
#include "game/battle/present/encounterbasic.h"
#include "game/bosses/queen/obj_queen_enemy.h"
#include "game/bosses/queen/throw.h"
#include "game/core/flags.h"
#include "game/core/input.h"
#include "game/devtools/dodger.h"
#include "game/state/globals.h"
#include "game/text/obj_writer.h"
#include "tests/game/battle/present/present_fixture.h"

using namespace velflags;
using ow_test::Button;

namespace {

class DodgerThrow : public present_test::Screen {
protected:
    double poll_timer = 0;

    static obj_queen_enemy* q() { return eng::find<obj_queen_enemy>(0); }

    void TearDown() override {
        eng::input_inject_key(eng::key_from_name("C"), false);
        Screen::TearDown();
    }
    // The Queen's battle at `phase`, Zunka holding Vrell up with the wires hanging.
    void to_the_throw(double phase) {
        party({1, 2, 3}, 999);
        global.input_k = {40, 39, 38, 37, 90, 88, 67, 13, 16, 17};
        start_queen_battle();
        ASSERT_NE(q(), nullptr);
        q()->phase = phase;
        eng::with<obj_writer>([](obj_writer& w) { w.instance_destroy(); });
        global.myfight = 3;
        q()->acting = 3;
        q()->actcon = 0;
        for (int i = 0; i < 120 && !(eng::exists<obj_queen_throwvrell>() && eng::exists<obj_queen_throwtarget>()); ++i)
            frame();
        ASSERT_TRUE(eng::exists<obj_queen_throwtarget>());
    }
    // Frames until the runner is home: the wires cut.
    int cuts_after_flight() {
        for (int i = 0; i < 120 && eng::exists<obj_queen_vrellthrown>(); ++i) frame();
        return int(q()->wirescut);
    }
    // Thrown by hand `wait` frames after the wires hang.
    int thrown_after(double phase, int wait) {
        to_the_throw(phase);
        frame(wait);
        press(Button::menu);
        EXPECT_TRUE(eng::exists<obj_queen_vrellthrown>());
        return cuts_after_flight();
    }
    // Left to the steering, with the keys read the way the game reads its own.
    int steered(double phase, int& frames_taken) {
        to_the_throw(phase);
        eng::GameHooks hooks;
        DodgeOptions o;
        o.from = 0;
        dodge_install(o, hooks);
        frames_taken = 0;
        for (; frames_taken < 400 && !eng::exists<obj_queen_vrellthrown>(); ++frames_taken) {
            hooks.before_input(frames_taken);
            eng::input_begin_frame();
            scr_input_poll(poll_timer);
            frame();
        }
        EXPECT_TRUE(eng::exists<obj_queen_vrellthrown>()) << "no throw in 400 frames";
        const int cut = cuts_after_flight();
        hooks.before_input(frames_taken);  // lets the throw key go
        return cut;
    }
    void again() {
        TearDown();
        SetUp();
    }
};

TEST_F(DodgerThrow, ItThrowsWhenTheMostWiresWillBeCut) {
    // Phase 1 hangs a swaying pair, phase 3 three wires, phase 4 five.
    for (const double phase : {1.0, 3.0, 4.0}) {
        int best = 0;
        for (int wait = 0; wait < 60; wait += 3) {
            best = std::max(best, thrown_after(phase, wait));
            again();
        }
        ASSERT_GT(best, 0) << "phase " << phase << ": no throw by hand cut a wire";
        int took = 0;
        const int cut = steered(phase, took);
        EXPECT_GE(cut, best) << "phase " << phase << ": the best throw by hand in the first swing cut " << best;
        again();
    }
}

}  // namespace
