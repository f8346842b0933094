// A small field world per test: fresh globals, rooms built in code, buttons held by hand.
#pragma once
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "game/state/globals.h"
#include "game/overworld/obj_mainchara.h"
#include "game/overworld/ow_bridge.h"

namespace ow_test {

// Out of line, so the field tests need not all see the sound engine.
void stop_all_sounds();

// Indices of the logical buttons in global.input_*.
enum Button { down = 0, right = 1, up = 2, left = 3, confirm = 4, cancel = 5, menu = 6 };

class Field : public testing::Test {
protected:
    void SetUp() override {
        eng::world().reset();
        eng::world().rooms().clear();
        global = Globals();
        global.chapter = 2;
        global.plot = 0;
        release_all();
        ow::sound_log().clear();
        ow::music_log().clear();
        stop_all_sounds();  // looping sounds of an earlier test would hold the voices
    }
    // Leaves nothing behind for other suites: the world, the rooms, the sounds and the game state.
    void TearDown() override {
        release_all();
        stop_all_sounds();
        eng::world().reset();
        eng::world().rooms().clear();
        global = Globals();
    }
    // Adds a room of the given size; rooms added in order form the room order.
    int room(const std::string& name, int w = 640, int h = 480) {
        eng::RoomData r;
        r.name = name;
        r.width = w;
        r.height = h;
        r.index = eng::world().rooms().count();
        return eng::world().rooms().add(r);
    }
    // Adds a room holding placed instances: {type, x, y} in creation order.
    struct Placed {
        std::string type;
        double x = 0, y = 0;
        double frame = 0;
        std::string name = "";
    };
    int room_with(const std::string& name, const std::vector<Placed>& list, int w = 640,
                  int h = 480) {
        eng::RoomData r;
        r.name = name;
        r.width = w;
        r.height = h;
        r.index = eng::world().rooms().count();
        for (const Placed& p : list) {
            eng::PlacedInstance pi;
            pi.type = p.type;
            pi.x = p.x;
            pi.y = p.y;
            pi.frame = p.frame;
            pi.name = p.name;
            r.instances.push_back(pi);
        }
        return eng::world().rooms().add(r);
    }
    const std::string& room_name() const { return eng::world().room_data()->name; }
    void enter(int index) { eng::world().enter_room_now(index); }
    obj_mainchara* player(double x = 100, double y = 100) {
        return eng::instance_create<obj_mainchara>(x, y);
    }
    obj_solidblock* wall(double x, double y, double w, double h) {
        auto* b = eng::instance_create<obj_solidblock>(x, y);
        b->image_xscale = w / 20;
        b->image_yscale = h / 20;
        return b;
    }
    void hold(std::initializer_list<Button> bs) {
        release_all();
        for (Button b : bs) global.input_held[size_t(b)] = 1;
    }
    void release_all() {
        for (auto& v : global.input_held) v = 0;
        for (auto& v : global.input_pressed) v = 0;
        for (auto& v : global.input_released) v = 0;
    }
    // One frame with `b` pressed (and held) in it.
    void press(Button b) {
        global.input_pressed[size_t(b)] = 1;
        global.input_held[size_t(b)] = 1;
        frame();
        global.input_pressed[size_t(b)] = 0;
        global.input_held[size_t(b)] = 0;
    }
    void frame(int n = 1) {
        for (int i = 0; i < n; ++i) eng::world().step_frame();
    }
    // Frames with confirm pressed every third one, so each box is read through, until `done`
    // holds (at most `most` frames); whether it came.
    template <class F>
    bool read_until(F done, int most = 4000) {
        for (int f = 0; f < most; ++f) {
            if (done()) return true;
            if (f % 3 == 0) press(confirm);
            else frame();
        }
        return done();
    }
    // Frames pressing confirm every other one until `done` holds; false when it never does.
    template <class F>
    bool confirm_until(F done, int limit = 3000) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            if (i % 2 == 0)
                press(confirm);
            else
                frame();
        }
        return done();
    }
    bool played(const std::string& name) const {
        for (const auto& s : ow::sound_log())
            if (s == name) return true;
        return false;
    }
};

}  // namespace ow_test
