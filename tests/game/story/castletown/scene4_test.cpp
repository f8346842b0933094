// The castle town's scene object: what it sets up at each story value, and how the arrival
// takes the party over from the followers.
#include <string>

#include "game/core/find.h"
#include "game/core/interact_states.h"
#include "game/cutscene/scenes.h"
#include "game/overworld/caterpillar.h"
#include "game/story/castletown/scene4.h"
#include "../../overworld/ow_fixture.h"

using namespace ow_test;

namespace {

// Wipes the world, its rooms and the globals for each story value, enters a bare room holding just
// the player and the scene object, and checks what that object did. The table test reads the
// result straight after entry, before a frame has run, so chapter and story value must be set
// before the room is entered. The follower and movement checks run frames first, since they look
// at what the scene does once it is stepping.
class CastleTown : public Field {
protected:
    obj_ch2_scene4* open(double plot, double chapter = 2) {
        eng::world().reset();
        eng::world().rooms().clear();
        global = Globals();
        global.chapter = chapter;
        global.plot = plot;
        global.darkzone = 1;
        enter(room_with("room_dw_castle_area_2", {{"obj_mainchara", 630, 461}, {"obj_ch2_scene4", 0, 0}}, 1280, 1280));
        return eng::find<obj_ch2_scene4>();
    }
};

TEST_F(CastleTown, TheTownIsSetUpByStoryValue) {
    struct Case {
        double plot;
        double con;
        int talkers;
        double cutscene;
    };
    // The third column is checked against two types: {9, 50, 1, 1} expects con 50, one
    // obj_npc_room, one obj_npc_facing and the player's cutscene at 1.
    const Case cases[] = {{6, 0, 0, 0}, {7, 0, 0, 0}, {8, 10, 1, 0}, {9, 50, 1, 1}, {10, 0, 0, 0}, {40, 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("plot " + std::to_string(int(c.plot)));
        obj_ch2_scene4* s = open(c.plot);
        // The object stays at every story value of the chapter: walks queued here keep
        // their late start while it exists.
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->con, c.con);
        EXPECT_EQ(count_named("obj_npc_room"), c.talkers);
        EXPECT_EQ(count_named("obj_npc_facing"), c.talkers);
        EXPECT_EQ(eng::find<obj_mainchara>()->cutscene, c.cutscene);
    }
    EXPECT_EQ(open(7, 1), nullptr);
}

TEST_F(CastleTown, TheArrivalSendsTheFollowersAwayAndCastsItsOwnActors) {
    obj_ch2_scene4* s = open(7);
    global.char_[1] = 2;
    auto* f = eng::instance_create<obj_caterpillarchara>(600, 480);
    // Slot 0 of cinstance goes with char_[1], so the hand-made follower has to be entered in both
    // before the frame that removes it.
    global.cinstance[0] = f->id;
    frame();
    EXPECT_EQ(count_named("obj_caterpillarchara"), 0);
    EXPECT_EQ(global.char_[1], 0);
    EXPECT_EQ(global.interact, interact::scene);
    EXPECT_EQ(s->con, 2);
    EXPECT_TRUE(eng::exists<obj_cutscene_master>());
    EXPECT_EQ(count_named("obj_actor"), 3);
    obj_mainchara* p = eng::find<obj_mainchara>();
    EXPECT_FALSE(p->visible);
    EXPECT_EQ(p->y, 780);
}

TEST_F(CastleTown, AtTheReturnThePlayerIsHeldFromTheFirstFrame) {
    open(9);
    frame();
    EXPECT_EQ(global.interact, interact::scene);
    // The player was placed at y 461, so a single step upward in these five frames would break the
    // equality below.
    hold({up});
    frame(5);
    EXPECT_EQ(eng::find<obj_mainchara>()->y, 461);
}

}  // namespace
