// A small world per test for the effects and scenery objects: fresh globals, the game's
// sprite catalogue, a seeded random generator and a room (named as a test needs) with one
// 640 x 480 view, stepped and drawn frame by frame.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/core/world.h"
#include "game/state/globals.h"
#include "game/overworld/obj_mainchara.h"

namespace fx_test {

class Fx : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Enters a fresh room of that name and size, its view at the top-left corner.
    void room(const std::string& name = "room_fx_test", int w = 640, int h = 480,
              eng::Color colour = 0x404040) {
        eng::RoomData r;
        r.name = name;
        r.width = w;
        r.height = h;
        r.colour = colour;
        r.index = eng::world().rooms().count();
        eng::world().enter_room_now(eng::world().rooms().add(r));
        eng::View& v = eng::world().room_state().views[0];
        v.x = v.y = 0;
        v.w = 640;
        v.h = 480;
    }
    void view_at(double x, double y) {
        eng::View& v = eng::world().room_state().views[0];
        v.x = x;
        v.y = y;
    }
    obj_mainchara* player(double x, double y) { return eng::instance_create<obj_mainchara>(x, y); }
    void frame(int n = 1) {
        for (int i = 0; i < n; ++i) eng::world().step_frame();
    }
    // The picture's pixel at a screen position (the view starts at the room's corner).
    static eng::Color pixel(int x, int y);
    static uint64_t picture();
};

}  // namespace fx_test
