// The last journey's castle events and puzzles that conversations still address: what an
// answer writes reaches the one a room holds, and is kept.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/world.h"
#include "game/core/flags.h"
#include "game/puzzles/castle_legacy/castle_legacy_puzzles.h"
#include "game/save/newgame.h"
#include "game/state/globals.h"
#include "game/story/castle_legacy_events.h"
#include "game/text/dialogue_table.h"
#include "tests/game/overworld/ow_fixture.h"

namespace {

// Runs conversations by number with a preset answer and checks what that answer writes into the
// event and puzzle objects of the room. The objects are created first, then talk sets the choice
// and runs the text, and the written fields are read back directly without playing the events.
class CastleLegacyEvents : public ow_test::Field {
protected:
    void SetUp() override {
        Field::SetUp();
        scr_gamestart();
        enter(room("room_castle_legacy_unit"));
    }
    // Conversation `id` answered with `answer`, as the box runs it.
    void talk(int id, double answer) {
        // The speaker is a throwaway instance far off the room, removed at once, so the checks
        // look at a separate object that the answer had to reach.
        auto* caller = eng::instance_create<obj_darkcastle_event>(-100, -100);
        global.choice = answer;
        global.msc = id;
        scr_text(*caller, id);
        caller->instance_destroy();
    }
};

TEST_F(CastleLegacyEvents, TheAnswersReachWhatTheRoomHolds) {
    struct Case {
        int id;
        double answer;
        double con_castle, con_lesson, con_bakesale;
    };
    // Conversation 122 moves the castle event to 30 only on answer 1, and 136 moves only the
    // lesson; each row also checks the object that must stay at 0.
    const Case cases[] = {{122, 1, 30, 0, 0}, {122, 0, 0, 0, 0}, {136, 0, 0, 20, 0}};
    for (const Case& c : cases) {
        auto* castle = eng::instance_create<obj_darkcastle_event>(0, 0);
        auto* lesson = eng::instance_create<obj_tutorialbattleevent>(0, 0);
        talk(c.id, c.answer);
        EXPECT_EQ(castle->con, c.con_castle) << c.id << " answer " << c.answer;
        EXPECT_EQ(lesson->con, c.con_lesson) << c.id << " answer " << c.answer;
        EXPECT_FALSE(castle->visible);
        castle->instance_destroy();
        lesson->instance_destroy();
        frame();
    }
}

TEST_F(CastleLegacyEvents, TheElevatorIsToldWhereToGoAndTheSuitsWhatToAdd) {
    auto* lift = eng::instance_create<obj_elevatorcontroller>(0, 0);
    auto* suits = eng::instance_create<obj_suitspuzz>(0, 0);
    global.flag[velflags::elevatorfloor] = 1;
    // From floor 1 the answer 0 sets newcno to 0, which lies below, hence the direction -1.
    talk(436, 0);  // down to the prison
    EXPECT_EQ(lift->con, 100);
    EXPECT_EQ(lift->dir, -1);
    EXPECT_EQ(lift->newcno, 0);
    // One instance takes all three answers, so each has to overwrite the one before.
    for (double answer : {0.0, 1.0, 2.0}) {
        talk(291, answer);
        EXPECT_EQ(suits->lastchoice, answer);
    }
}

}  // namespace
