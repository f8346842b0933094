// The teacup demo rooms blow their backdrop up 25 times, tiles kept square, not stretched.
#include <gtest/gtest.h>
#include "engine/core/room.h"
#include "engine/core/world.h"
#include "engine/render/render_batch.h"
#include "engine/render/surface.h"
#include "game/state/globals.h"

namespace {

class TeacupDemoRoom : public testing::Test {
protected:
    void SetUp() override {
        eng::world().reset();
        eng::world().rooms().clear();
        eng::render_reset();
        global = Globals();
    }
    void TearDown() override {
        eng::world().reset();
        eng::world().rooms().clear();
        eng::render_reset();
        global = Globals();
    }
    // A room with a stretched 20x20 backdrop named as the demo rooms name it.
    void enter(const std::string& name) {
        eng::RoomData r;
        r.name = name;
        r.index = eng::world().rooms().count();
        eng::Layer bg;
        bg.name = "Background";
        bg.kind = eng::LayerKind::background;
        bg.depth = 1000;
        bg.sprite = "spr_solidblock";
        bg.colour = eng::c_white;
        bg.stretch = true;
        r.layers.push_back(bg);
        eng::world().enter_room_now(eng::world().rooms().add(r));
    }
};

TEST_F(TeacupDemoRoom, BackdropIsScaledTwentyFiveTimes) {
    auto px = [](int x, int y) { return eng::surface_getpixel(eng::application_surface(), x, y); };
    for (const char* room : {"room_teacup_demoauto", "room_teacup_demobullets"}) {
        SCOPED_TRACE(room);
        SetUp();
        enter(room);
        eng::world().step_frame();
        // One texel of the backdrop (its edge) is a 25x25 block of the picture.
        EXPECT_EQ(px(24, 24), px(0, 0));
        EXPECT_EQ(px(24, 0), px(0, 24));
        EXPECT_NE(px(25, 25), px(0, 0));
    }
    // Any other room keeps its backdrop stretched over the room: texels 32 x 24.
    SetUp();
    enter("room_teacup_other");
    eng::world().step_frame();
    EXPECT_EQ(px(25, 25), px(0, 0));
    EXPECT_NE(px(32, 24), px(0, 0));
}

}  // namespace
