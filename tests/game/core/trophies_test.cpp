/*
 * Feeds events to the trophy manager and checks what it counts, queues and unlocks. Events raise
 * counters in global.flag or queue trophy numbers, and the queued ones are unlocked when the room
 * ends. The tests share start(), which sets the platform, enters a room and makes the manager.
 */
#include "game/core/trophies.h"

#include <gtest/gtest.h>

#include "core_world_fixture.h"
#include "engine/base/events.h"
#include "engine/platform/console.h"
#include "game/state/globals.h"

namespace {

class CoreTrophies : public core_test::CoreWorld {
protected:
    obj_event_manager* em = nullptr;
    void start(eng::PlatformKind k = eng::PlatformKind::ps5) {
        eng::set_platform_kind(k);
        plain_room("room_trophy_a");
        em = eng::instance_create<obj_event_manager>(0, 0);
        em->init();
        // Trophies are turned on for these two kinds alone; elsewhere the manager exists but drops
        // its events.
        if (k == eng::PlatformKind::ps4 || k == eng::PlatformKind::ps5) em->enable_trophies();
    }
    bool queued(double id) {
        for (double q : em->trophies_queue)
            if (q == id) return true;
        return false;
    }
};

TEST_F(CoreTrophies, HitsCountOncePerTenFrames) {
    start();
    // Hits fall at frames 0, 3, 6 and so on to 21. The first one at least ten frames after 0 is at
    // 12, and 15 to 21 are too close to that, which leaves 2.
    for (int i = 0; i < 8; ++i) {
        em->trigger_event(1, 0);
        step(3);  // closer than the cooldown
    }
    EXPECT_EQ(global.flag[934], 2);  // the hits at frames 0 and 12
    EXPECT_FALSE(queued(6));
    for (int i = 0; i < 6; ++i) {
        em->trigger_event(1, 0);
        step(10);
    }
    EXPECT_EQ(global.flag[934], 8);
    EXPECT_TRUE(queued(6));
}

TEST_F(CoreTrophies, GameOverEarnsThirteenAndSixTogether) {
    start();
    em->trigger_event(0, 13);
    EXPECT_TRUE(queued(13));
    EXPECT_TRUE(queued(6));
    EXPECT_EQ(em->trophies_queue.size(), 2u);
    em->trigger_event(0, 13);  // asked again: nothing changes
    EXPECT_EQ(em->trophies_queue.size(), 2u);
}

TEST_F(CoreTrophies, CountersStopOnceTheirTrophyIsEarned) {
    start();
    // One short of the goal, so a single event brings it to 110 and earns trophy 23; the second
    // must not make it 111.
    global.flag[939] = 109;
    em->trigger_event(0, 23, 939);
    EXPECT_EQ(global.flag[939], 110);
    EXPECT_TRUE(queued(23));
    em->trigger_event(0, 23, 939);
    EXPECT_EQ(global.flag[939], 110);
}

TEST_F(CoreTrophies, QueueIsUnlockedWhenTheRoomEnds) {
    start();
    em->trigger_event(0, 26);
    EXPECT_FALSE(eng::trophy_is_unlocked(26));
    plain_room("room_trophy_b");
    EXPECT_TRUE(eng::trophy_is_unlocked(26));
    EXPECT_FALSE(em->has_pending_trophies());
    EXPECT_TRUE(em->is_trophy_unlocked(26));
}

TEST_F(CoreTrophies, PcAndSwitchDropEveryEvent) {
    for (auto k : {eng::PlatformKind::pc, eng::PlatformKind::switch_}) {
        // Both platforms run in one test body, so the world and the flags are cleared by hand.
        eng::world().reset();
        global = Globals();
        start(k);
        em->trigger_event(0, 23, 939);
        em->trigger_event(1, 0);
        EXPECT_EQ(global.flag[939], 0);
        EXPECT_EQ(global.flag[934], 0);
        EXPECT_FALSE(em->has_pending_trophies());
    }
}

TEST_F(CoreTrophies, ConsoleAnswerRebuildsTheListAndAllUnlockedDisables) {
    start();
    for (int i = 0; i < 30; ++i) eng::trophy_unlock(i);
    em->load_trophies(0);
    // The answer arrives as an asynchronous event, so a frame has to pass before the list can be
    // checked.
    step();
    EXPECT_FALSE(em->trophies_enabled);
    ASSERT_TRUE(global.trophies.is_array());
    EXPECT_EQ(global.trophies.arr().size(), 30u);
    // A failed answer leaves the list alone.
    eng::world().post_async(eng::AsyncKind::social, eng::ValueMap{{"id", 103}, {"succeeded", 0}});
    step();
    EXPECT_EQ(global.trophies.arr().size(), 30u);
}

TEST_F(CoreTrophies, ConsumerTrophyOfThisChapter) {
    start();
    global.chapter = 2;
    EXPECT_EQ(em->get_consumer_trophy(), 10);
}

}  // namespace
