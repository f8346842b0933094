// The rival's speech that runs beside the third mouse puzzle: it moves on by itself, ends
// with Ivrana's line, and the solve can cut it off at any moment.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "game/story/city/mice3_monologue.h"
#include "game/text/obj_dialoguer.h"
#include "game/text/obj_writer.h"
#include "tests/game/content/npc/talk_fixture.h"

namespace {

// The tests create the speech directly in a room set up here, with no puzzle beside it, so
// whatever it does comes from its own steps or from the test destroying it.
class RivalMonologue : public npc_test::Talk {
protected:
    void SetUp() override {
        Talk::SetUp();
        global.darkzone = 1;
        in_room("room_dw_city_mice3", 640, 480, 300);
    }
};

TEST_F(RivalMonologue, ItTalksToTheEndByItselfAndGivesControlBack) {
    auto* m = eng::instance_create<obj_event_mouse3_ulwickmonologue>(320, 240);
    const int id = m->id;
    frame();
    ASSERT_TRUE(d_ex());
    EXPECT_EQ(eng::find<obj_dialoguer>()->side, 0) << "the speech stays at the top";
    EXPECT_EQ(global.interact, 1);
    int frames = 0;
    bool heard_ivrana = false;
    // The speech removes its own instance when it ends, so the loop looks it up by id instead of
    // relying on m. The 6000 frames are a cap that keeps a speech that hangs from looping forever.
    while (eng::get<obj_event_mouse3_ulwickmonologue>(id) && frames < 6000) {
        frame();
        ++frames;
        // The frame just run may have destroyed the instance, so it is looked up again before m is
        // read. A con of 99 has to be seen while the instance still exists.
        if (m && eng::get<obj_event_mouse3_ulwickmonologue>(id) && m->con == 99) heard_ivrana = true;
    }
    EXPECT_EQ(eng::get<obj_event_mouse3_ulwickmonologue>(id), nullptr) << "it never ended without a press";
    EXPECT_TRUE(heard_ivrana);
    EXPECT_GT(frames, 24 * 60) << "each of the 24 lines stays a second once typed";
    EXPECT_EQ(global.interact, 0);
    EXPECT_FALSE(d_ex());
}

TEST_F(RivalMonologue, TheSolveCutsItOffAtOnce) {
    auto* m = eng::instance_create<obj_event_mouse3_ulwickmonologue>(320, 240);
    frame(100);
    ASSERT_TRUE(d_ex());
    m->instance_destroy();
    EXPECT_FALSE(d_ex()) << "the box goes with it";
    EXPECT_EQ(eng::count<obj_writer>(), 0);
    EXPECT_EQ(global.interact, 0);
}

TEST_F(RivalMonologue, OnlyThePortraitsMoveInJapanese) {
    // The English position is read and its instance destroyed before the language changes, because
    // both runs write the same global.smxx slot and the second would overwrite the first.
    const double en_x = [&] {
        global.lang = "en";
        auto* m = eng::instance_create<obj_event_mouse3_ulwickmonologue>(320, 240);
        frame();
        const double x = global.smxx[2];
        m->instance_destroy();
        return x;
    }();
    global.lang = "ja";
    auto* m = eng::instance_create<obj_event_mouse3_ulwickmonologue>(320, 240);
    frame();
    EXPECT_EQ(m->jp, 1);
    EXPECT_NE(global.smxx[2], en_x) << "the first reaction stands elsewhere in Japanese";
    EXPECT_EQ(global.msg[0].empty(), false);
}

}  // namespace
