// The city balloon: it bobs by its offset, pops only when breakable and on a forcefield
// (dropping the mouse it carries), and a carrier freezes while a box is open.
#include <gtest/gtest.h>

#include <cmath>

#include "game/fx/balloon.h"
#include "game/fx/forcefield.h"
#include "game/minigames/mousecatch/mousecatch.h"
#include "game/screen/afterimages.h"
#include "game/state/globals.h"
#include "game/text/msg.h"
#include "game/text/obj_dialoguer.h"
#include "game/text/obj_writer.h"
#include "tests/game/overworld/ow_fixture.h"

using namespace ow_test;

namespace {

class Balloon : public Field {
protected:
    void SetUp() override {
        Field::SetUp();
        global.darkzone = 1;
        enter(room("room_dw_city_baseball", 1280, 480));
        player(40, 400);
        frame();
    }
    obj_forcefield* field_at(double x, double y) {
        auto* f = eng::instance_create<obj_forcefield>(x, y);
        f->image_xscale = 10;
        f->image_yscale = 10;
        return f;
    }
};

TEST_F(Balloon, ABobbingBalloonSwingsByItsOffset) {
    auto* b = eng::instance_create<obj_cybercity_balloon>(300, 200);
    b->offset = 12;
    double lo = 1e9, hi = -1e9;
    for (int i = 0; i < 120; ++i) {
        frame();
        lo = std::min(lo, double(b->y));
        hi = std::max(hi, double(b->y));
    }
    EXPECT_NEAR(hi - 200, 17, 0.1);
    EXPECT_NEAR(200 - lo, 17, 0.1);
}

TEST_F(Balloon, OnlyABreakableBalloonPopsOnAForcefieldAndDropsItsMouse) {
    field_at(400, 100);
    auto* kept = eng::instance_create<obj_cybercity_balloon>(420, 120);
    auto* popped = eng::instance_create<obj_cybercity_balloon>(460, 120);
    popped->user_event(0);
    auto* mouse = eng::get<obj_city_cyberballoon_mouse>(int(popped->attachedinstance));
    ASSERT_NE(mouse, nullptr) << "user event 0 hangs a mouse under it";
    const int kept_id = kept->id, popped_id = popped->id;
    const double px = popped->x;
    popped->breakable = 1;
    frame(2);
    EXPECT_TRUE(eng::instance_exists(kept_id)) << "not breakable: it floats through";
    EXPECT_FALSE(eng::instance_exists(popped_id));
    EXPECT_EQ(mouse->falling, 1);
    auto* piece = eng::find<obj_afterimage_cut>();
    ASSERT_NE(piece, nullptr);
    EXPECT_NEAR(piece->x, px + 14, 0.01);
    EXPECT_TRUE(played("snd_balloon_pop"));
}

TEST_F(Balloon, ACarrierHoldsStillWhileABoxIsOpenAndResumesItsMotion) {
    enter(room("room_dw_city_postbaseball_3", 1280, 480));
    player(40, 400);
    auto* b = eng::instance_create<obj_cybercity_balloon>(300, 300);
    ASSERT_EQ(b->mode, 2);
    b->set_hspeed(6);
    b->friction = 0.2;
    b->gravity = -0.2;
    frame(3);
    msgsetloc(0, "* Wait./%", "obj_test_0");
    d_make();
    frame();
    const double hx = b->x, hy = b->y;
    frame(10);
    EXPECT_EQ(b->x, hx);
    EXPECT_EQ(b->y, hy);
    EXPECT_EQ(b->paused, 1);
    eng::with<obj_dialoguer>([](obj_dialoguer& d) { d.instance_destroy(); });
    eng::with<obj_writer>([](obj_writer& w) { w.instance_destroy(); });
    frame(2);
    EXPECT_EQ(b->paused, 0);
    EXPECT_NEAR(b->friction, 0.2, 1e-9);
    EXPECT_NEAR(b->gravity, -0.2, 1e-9);
    EXPECT_GT(b->x, hx) << "it drifts on";
}

}  // namespace

// The drifting balloons come one after another: each new one takes the name buffer of one gone
// before, and starts with the name a balloon starts with, whatever the last one carried.
TEST_F(Balloon, ANewBalloonReusesAGoneOnesNameBufferAndStartsAsANewOne) {
    auto* gone = eng::instance_create<obj_cybercity_balloon>(300, 200);
    gone->attachedobj = "obj_some_other_thing_to_hang_under_it";
    gone->mode = 1;
    const char* buffer = gone->attachedobj.data();
    gone->instance_destroy();
    frame();  // a destroyed instance is let go at the end of the frame

    auto* next = eng::instance_create<obj_cybercity_balloon>(300, 200);
    EXPECT_EQ(next->attachedobj.data(), buffer);
    EXPECT_EQ(next->attachedobj, "obj_city_cyberballoon_mouse");
    EXPECT_EQ(next->mode, 0);
    // It carries the mouse, as a balloon made first would.
    next->user_event(0);
    ASSERT_NE(next->attachedinstance, eng::noone);
    eng::Instance* mouse = eng::world().find_active_id(int(next->attachedinstance));
    ASSERT_NE(mouse, nullptr);
    EXPECT_EQ(mouse->object_name(), "obj_city_cyberballoon_mouse");
}
