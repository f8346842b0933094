// The shared scene shape: the hand-back only ever raises the story value and gives control
// back, the step alarm moves the counter on, and the custom-wait handshake releases the
// master's queue.
#include <string>

#include "game/core/interact_states.h"
#include "game/cutscene/scenes.h"
#include "game/story/scene_frame.h"
#include "../overworld/ow_fixture.h"

using namespace ow_test;

namespace {

// A scene that only exposes the frame's helpers.
class obj_test_frame_scene : public story_scene {
    VEL_OBJECT(obj_test_frame_scene, story_scene)
public:
    using story_scene::begin_queue;
    using story_scene::custom_wait;
    using story_scene::end_custom_wait;
    using story_scene::hand_back;
    using story_scene::queue_done;
    using story_scene::take_control;
    using story_scene::wait_then;
};

VEL_REGISTER(obj_test_frame_scene) { story_scene::fields(f); }

class SceneFrame : public Field {};

TEST_F(SceneFrame, HandBackRaisesTheStoryValueButNeverLowersIt) {
    struct Case {
        double before, end, after;
    };
    // Each row is the value before, the value handed back and the value expected. {5, 2, 5} is the
    // one that would fall to 2 if the hand-back assigned without comparing, and {2, 2, 2} covers
    // the equal case.
    const Case cases[] = {{0, 2, 2}, {1, 2, 2}, {2, 2, 2}, {5, 2, 5}};
    enter(room("room_test"));
    auto* s = eng::instance_create<obj_test_frame_scene>(0, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.before));
        global.plot = c.before;
        s->take_control(3);
        EXPECT_EQ(global.interact, interact::scene);
        EXPECT_EQ(global.facing, 3);
        s->hand_back(c.end);
        EXPECT_EQ(global.plot, c.after);
        EXPECT_EQ(global.interact, interact::free);
    }
}

TEST_F(SceneFrame, TheStepAlarmMovesTheCounterOnOnce) {
    enter(room("room_test"));
    auto* s = eng::instance_create<obj_test_frame_scene>(0, 0);
    // Puts the counter at 4 with three frames to wait: still 4 after two, 5 after the third. The
    // five frames at the end show that the alarm does not go off again and make it 6.
    s->wait_then(4, 3);
    frame(2);
    EXPECT_EQ(s->con, 4);
    frame();
    EXPECT_EQ(s->con, 5);
    frame(5);
    EXPECT_EQ(s->con, 5);
}

TEST_F(SceneFrame, ACustomWaitHoldsTheQueueUntilTheSceneReleasesIt) {
    enter(room("room_test"));
    auto* s = eng::instance_create<obj_test_frame_scene>(0, 0);
    // The custom wait is queued ahead of the timed one, so the queue cannot finish until
    // end_custom_wait() lets it go, and the timed wait then still has to run out within the last
    // six frames.
    s->begin_queue();
    c_waitcustom();
    c_wait(2.0);
    frame(3);
    EXPECT_TRUE(s->custom_wait());
    EXPECT_FALSE(s->queue_done());
    s->end_custom_wait(true);
    EXPECT_EQ(s->customcon, 2);
    frame(6);
    EXPECT_TRUE(s->queue_done());
    EXPECT_FALSE(s->custom_wait());
}

}  // namespace
