// The third dining room's search: examining the locked door where the walk up to it ends
// starts it, every third lid lifted is announced and reshuffles the platters, the dog table
// takes its first spot unless that one is in view, and a later visit finds the doorway open to
// the dining hall.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "game/core/flags.h"
#include "game/core/interact_states.h"
#include "game/overworld/doors.h"
#include "game/overworld/obj_mainchara.h"
#include "game/puzzles/shellgame/dining3.h"
#include "game/puzzles/shellgame/saucer.h"
#include "game/text/obj_dialoguer.h"
#include "tests/game/story/story_fixture.h"

namespace {

class Dining3 : public story_test::ShippedRooms {
protected:
    obj_controller_dining3* c = nullptr;
    void SetUp() override {
        ShippedRooms::SetUp();
        global.darkzone = 1;
        global.plot = 140;
        global.char_ = {1, 2, 3};
    }
    void enter_room() {
        go("room_dw_mansion_dining3");
        c = eng::find<obj_controller_dining3>();
        ASSERT_NE(c, nullptr);
    }
    // The search up to the point where the party may lift lids.
    void start_search() {
        c->con = 1;
        ASSERT_TRUE(confirm_until([&] { return c->con == 6; }));
    }
    void lift_one() {
        obj_saucer* s = eng::find<obj_saucer>();
        ASSERT_NE(s, nullptr);
        s->myinteract = 1;
        frame(30);
    }
};

// The first visit: up the room from its bottom door to the locked door, against it, and
// confirm. The Queen opens the search.
TEST_F(Dining3, TheLockedDoorIsExaminedWhereTheWalkUpToItEnds) {
    global.plot = 120;
    enter_room();
    walk_until_still({ow_test::up});
    obj_mainchara* p = hero();
    EXPECT_EQ(p->x, 610);
    EXPECT_LT(p->y, 300) << "he walked up to the top wall";
    story_test::ShownLines seen;
    press(ow_test::confirm);
    frame();
    seen.look();
    ASSERT_TRUE(seen.shows("Locked")) << "stopped at y " << p->y << ": confirm found nothing";
    for (int i = 0; i < 300 && !seen.shows("Dining Bonanza"); ++i) {
        seen.look();
        read_on(i);
    }
    EXPECT_TRUE(seen.shows("Dining Bonanza")) << seen.dump();
}

TEST_F(Dining3, TheThirdLiftIsAnnouncedOnceItsLidIsDown) {
    enter_room();
    start_search();
    EXPECT_EQ(eng::count<obj_saucer>(), 56);
    EXPECT_EQ(eng::count<obj_dogtable_idle>(), 0) << "no dog table in the first deal";
    lift_one();
    lift_one();
    EXPECT_EQ(c->con, 6);
    obj_saucer* s = eng::find<obj_saucer>();
    s->myinteract = 1;
    frame(10);
    EXPECT_EQ(c->con, 6) << "the lid is still up";
    frame(20);
    EXPECT_EQ(c->con, 7);
    EXPECT_EQ(c->attempt, 1);
}

TEST_F(Dining3, TheReshuffleHidesTheDogTableOutOfView) {
    enter_room();
    start_search();
    for (int i = 0; i < 3; ++i) lift_one();
    ASSERT_TRUE(confirm_until([&] { return c->con == 6 && eng::count<obj_dialoguer>() == 0; }));
    ASSERT_EQ(eng::count<obj_dogtable_idle>(), 1);
    auto* t = eng::find<obj_dogtable_idle>();
    // The view stands at the bottom of the room, so the lower spot is in view.
    EXPECT_EQ(t->y, 480);
    EXPECT_EQ(eng::count<obj_saucer>(), 55);
    EXPECT_EQ(c->checkCount, 0);
}

TEST_F(Dining3, ALaterVisitHasTheDoorwayOpenAndNoPlatters) {
    global.flag[velflags::dining3done] = 1;
    enter_room();
    frame(5);
    EXPECT_EQ(eng::count<obj_saucer>(), 0);
    EXPECT_EQ(c->con, 28980);
    bool to_hall = false;
    eng::with<obj_doorAny>([&](obj_doorAny& d) {
        to_hall |= d.x == 560 && d.doorRoom == eng::world().rooms().find("room_dw_mansion_dininghall");
    });
    EXPECT_TRUE(to_hall);
}

}  // namespace
