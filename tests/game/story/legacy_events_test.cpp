// The previous chapter's spade chase and forced slide, in rooms built in code.
#include "game/story/legacy_events.h"

#include "../overworld/ow_fixture.h"
#include "game/core/flags.h"
#include "game/core/interact_states.h"
#include "game/core/view.h"
#include "game/hazards/field_bullets.h"
#include "game/screen/screen_fx.h"
#include "game/text/obj_dialoguer.h"

using namespace ow_test;

namespace {

class OldEvents : public Field {
protected:
    void SetUp() override {
        Field::SetUp();
        global.darkzone = 1;
    }
    // The slide room and the one after it; returns the slide event once the player slides freely.
    obj_hoxbyslideevent* slide_from_the_top() {
        const int r = room("room_field2", 640, 2400);
        next = room("room_field3", 1280, 480);
        enter(r);
        player(60, 140);
        auto* e = eng::instance_create<obj_hoxbyslideevent>(0, 0);
        const int id = e->id;
        EXPECT_TRUE(read_until([&] { return eng::get<obj_hoxbyslideevent>(id)->cameracon == 2; }));
        return eng::get<obj_hoxbyslideevent>(id);
    }
    int next = -1;
};

TEST_F(OldEvents, TheChaseWaitsBelowStoryFifteenAndEndsWithThePartyRunning) {
    enter(room("room_field1", 1920, 1040));
    global.plot = 15;
    EXPECT_FALSE(eng::instance_create<obj_hoxbychaseevent>(0, 0)->is_alive());
    global.plot = 10;
    auto* p = player(900, 700);
    auto* c = eng::instance_create<obj_hoxbychaseevent>(0, 0);
    frame(30);
    EXPECT_EQ(c->con, 0);  // not yet at x 1060
    p->x = 1060;
    ASSERT_TRUE(read_until([&] { return c->con == 17; }));
    EXPECT_EQ(global.interact, interact::free);
    EXPECT_EQ(p->autorun, 1);
    EXPECT_EQ(global.flag[velflags::menulock], 1);
    EXPECT_TRUE(eng::exists<obj_overworld_spademaker>());
    EXPECT_EQ(p->cutscene, 0);  // the camera follows the player again
}

TEST_F(OldEvents, TheSlideFadesAfterItsTimeAndEachHitMakesItLonger) {
    for (int hits : {0, 3}) {
        SCOPED_TRACE(hits);
        SetUp();
        auto* e = slide_from_the_top();
        ASSERT_NE(e, nullptr);
        const int id = e->id;
        EXPECT_EQ(global.interact, interact::free);
        EXPECT_EQ(cameray(), 880);
        EXPECT_EQ(eng::count<obj_wobblything_slide>(), 4);
        int f = 0;
        for (; !eng::exists<obj_fadeout>() && f < 1000; ++f) {
            // A hit: the invulnerability after it counts down through 1 once (the player,
            // in battle mode, counts it down before the slide looks).
            const double one = eng::find<obj_mainchara>()->battlemode == 1 ? 2 : 1;
            global.inv = f < hits * 40 && f % 40 == 20 ? one : 0;
            frame();
        }
        EXPECT_EQ(f, 390 + 10 * hits);
        EXPECT_EQ(eng::get<obj_hoxbyslideevent>(id)->slidetimer, 390);
        frame(149);
        EXPECT_NE(eng::world().room(), next);
        frame();
        EXPECT_EQ(eng::world().room(), next);
    }
}

TEST_F(OldEvents, SimplifiedEffectsHalveTheSlideAndLiftTheScenery) {
    global.flag[velflags::simplifyvfx] = 1;
    auto* e = slide_from_the_top();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->slide_speed(), 10);
    eng::with<obj_wobblything_slide>([](obj_wobblything_slide& w) { EXPECT_EQ(w.vspeed(), -10); });
    global.flag[velflags::simplifyvfx] = 0;
    SetUp();
    auto* fast = slide_from_the_top();
    EXPECT_EQ(fast->slide_speed(), 20);
    eng::with<obj_wobblything_slide>([](obj_wobblything_slide& w) { EXPECT_EQ(w.vspeed(), 0); });
}

}  // namespace
