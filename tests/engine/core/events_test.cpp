// Asynchronous results reach instances through the engine's queue, which code below the
// world posts to and the world drains at the start of each frame.
#include "engine/base/events.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"

namespace {

// Posts results to the queue, steps the world and compares what the listeners wrote down. Each
// delivery adds one string to the shared g_seen, so comparing the whole list checks recipients,
// order and frame together. start_room comes first in each test, since it enters the room the
// listeners are created in and empties g_seen.
std::vector<std::string> g_seen;

class t_listener : public eng::Instance {
    VEL_OBJECT(t_listener, eng::Instance)
public:
    std::string tag;
    bool repost = false;
    void async_event(eng::AsyncKind kind, const eng::ValueMap& data) override {
        // Entries read tag:kind:payload@frame, so "a:3:2@1" is listener a getting kind 3 with
        // payload "2" in frame 1.
        g_seen.push_back(tag + ":" + std::to_string(int(kind)) + ":" +
                         data.at("n").str() + "@" + std::to_string(eng::world().frame()));
        if (repost) {
            // Cleared before posting, so the "again" result does not set off another post when it
            // arrives.
            repost = false;
            eng::post_async(eng::AsyncKind::system, {{"n", eng::Value("again")}});
        }
    }
    void draw() override {}
};
VEL_REGISTER(t_listener) {}

void post(eng::AsyncKind k, const char* n) { eng::post_async(k, {{"n", eng::Value(n)}}); }

void start_room() {
    eng::RoomData r;
    r.name = "r0";
    eng::world().rooms().add(std::move(r));
    eng::world().enter_room_now(0);
    // The list is global and would otherwise carry entries over from an earlier test.
    g_seen.clear();
}

}  // namespace

TEST(AsyncQueue, EveryInstanceGetsEachResultNextFrameInPostingOrder) {
    start_room();
    auto* a = eng::instance_create<t_listener>(0, 0);
    a->tag = "a";
    auto* b = eng::instance_create<t_listener>(0, 0);
    b->tag = "b";
    post(eng::AsyncKind::save_load, "1");
    post(eng::AsyncKind::gamepad, "2");
    EXPECT_TRUE(g_seen.empty());  // nothing is delivered outside a frame
    eng::world().step_frame();
    // Both listeners get the first result before either gets the second.
    const std::vector<std::string> want{"a:0:1@1", "b:0:1@1", "a:3:2@1", "b:3:2@1"};
    EXPECT_EQ(g_seen, want);
    g_seen.clear();
    eng::world().step_frame();
    EXPECT_TRUE(g_seen.empty());  // delivered once
}

TEST(AsyncQueue, APostDuringDeliveryWaitsForTheNextFrame) {
    start_room();
    auto* a = eng::instance_create<t_listener>(0, 0);
    a->tag = "a";
    a->repost = true;
    post(eng::AsyncKind::dialog, "first");
    eng::world().step_frame();
    eng::world().step_frame();
    const std::vector<std::string> want{"a:5:first@1", "a:1:again@2"};
    EXPECT_EQ(g_seen, want);
}

TEST(AsyncQueue, AWorldResetDropsWhatWasNotDelivered) {
    start_room();
    post(eng::AsyncKind::http, "stale");
    eng::world().reset();
    start_room();
    // Created after the reset, so a leftover "stale" would reach it and show up in g_seen.
    auto* a = eng::instance_create<t_listener>(0, 0);
    a->tag = "a";
    eng::world().step_frame();
    EXPECT_TRUE(g_seen.empty());
    EXPECT_FALSE(eng::async_pending());
}
