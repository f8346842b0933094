// The frame's passes visit only instances that have something for them, and the order of what
// happens is the order a pass over every instance gives: each phase sees the instances there
// and active when it began, in creation order, an alarm set to k fires k frames later, and an
// instance woken in a phase by one before it is reached in that phase.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/core/path.h"
#include "engine/core/world.h"
#include "engine/assets/image.h"

namespace {

std::vector<std::string> g_roll_log;
long g_roll_frame = 0;

// Instances are named by the order the test made them in.
uint64_t g_roll_first = 0;
void roll_note(const eng::Instance& i, const std::string& what) {
    g_roll_log.push_back(std::to_string(g_roll_frame) + ":" + std::to_string(i.creation_order() - g_roll_first) +
                         ":" + what);
}

// An instance with nothing of its own: no step, no alarm handler, no drawing.
class roll_plain : public eng::Instance {
    VEL_OBJECT(roll_plain, eng::Instance)
};

// One whose alarms, step, animation end and path end run what the test gives it.
class roll_actor : public eng::Instance {
    VEL_OBJECT(roll_actor, eng::Instance)
public:
    std::function<void(roll_actor&, int)> on_alarm;
    std::function<void(roll_actor&)> on_step, on_animation_end, on_path_end, on_begin_step;
    void alarm_event(int n) override {
        roll_note(*this, "alarm" + std::to_string(n));
        if (on_alarm) on_alarm(*this, n);
    }
    void begin_step() override {
        if (on_begin_step) on_begin_step(*this);
    }
    void step() override {
        if (on_step) on_step(*this);
    }
    void animation_end() override {
        roll_note(*this, "animation_end");
        if (on_animation_end) on_animation_end(*this);
    }
    void path_end() override {
        roll_note(*this, "path_end");
        if (on_path_end) on_path_end(*this);
    }
};

// A child that adds nothing still has its parent's events; one whose step is private has it too.
class roll_actor_child : public roll_actor {
    VEL_OBJECT(roll_actor_child, roll_actor)
};
class roll_private_step : public eng::Instance {
    VEL_OBJECT(roll_private_step, eng::Instance)
    void step() override { roll_note(*this, "private step"); }
};
class roll_drawn : public eng::Instance {
    VEL_OBJECT(roll_drawn, eng::Instance)
public:
    void draw() override { roll_note(*this, "draw"); }
};
VEL_REGISTER(roll_drawn) {}
VEL_REGISTER(roll_plain) {}
VEL_REGISTER(roll_actor) {}
VEL_REGISTER(roll_actor_child) {}
VEL_REGISTER(roll_private_step) {}

class WorldRolls : public testing::Test {
protected:
    void SetUp() override {
        eng::world().reset();
        eng::RoomData r;
        r.name = "rolls_room";
        eng::world().rooms().add(r);
        eng::world().enter_room_now(0);
        eng::world().draw_enabled = false;
        g_roll_log.clear();
        g_roll_frame = 0;
        g_roll_first = ~uint64_t(0);
    }
    void TearDown() override {
        eng::world().draw_enabled = true;
        eng::world().reset();
    }
    void frames(int n) {
        for (int k = 0; k < n; ++k) {
            ++g_roll_frame;
            eng::world().step_frame();
        }
    }
    template <class T>
    T* make(double x = 0, double y = 0) {
        T* i = eng::world().create<T>(x, y);
        if (g_roll_first == ~uint64_t(0)) g_roll_first = i->creation_order();
        return i;
    }
};

TEST_F(WorldRolls, TypesKnowWhichEventsTheyOverride) {
    EXPECT_EQ(roll_plain::static_type().events, 0u);
    EXPECT_TRUE(roll_actor::static_type().events & eng::ev_step);
    EXPECT_TRUE(roll_actor_child::static_type().events & eng::ev_step);
    EXPECT_FALSE(roll_actor::static_type().events & eng::ev_end_step);
    EXPECT_TRUE(roll_private_step::static_type().events & eng::ev_step);
    make<roll_private_step>();
    frames(1);
    EXPECT_EQ(g_roll_log, std::vector<std::string>{"1:0:private step"});
}

// Alarms set during the alarm phase: on an instance after the one firing, it counts this
// frame; before it, from the next; on one made or woken up in the phase, from the next.
TEST_F(WorldRolls, AlarmsSetInTheAlarmPhaseCountAsAPassOverEveryoneWould) {
    auto* p0 = make<roll_actor>();
    auto* p1 = make<roll_actor>();
    auto* p2 = make<roll_actor>();
    auto* p3 = make<roll_actor>();
    auto* p4 = make<roll_actor>();
    auto* plain = make<roll_plain>();
    eng::world().set_active(*p4, false);
    roll_actor* made = nullptr;
    p2->alarm[0] = 2;
    p2->on_alarm = [&](roll_actor&, int) {
        p1->alarm[0] = 1;  // already passed: fires next frame
        p3->alarm[0] = 1;  // still ahead: fires now
        p3->alarm[1] = 2;  // still ahead: counts now, fires next frame
        plain->alarm[3] = 2;
        eng::world().set_active(*p4, true);  // was not active when the phase began
        p4->alarm[0] = 1;
        made = make<roll_actor>();
        made->alarm[0] = 1;
    };
    p0->alarm[5] = 4;
    frames(4);
    const std::vector<std::string> want = {"2:2:alarm0", "2:3:alarm0", "3:1:alarm0", "3:3:alarm1",
                                           "3:4:alarm0", "3:6:alarm0", "4:0:alarm5"};
    EXPECT_EQ(g_roll_log, want);
    // An instance with no handler still counts its alarm down and ends it.
    EXPECT_EQ(plain->alarm[3], -1);
}

TEST_F(WorldRolls, ADeactivatedInstanceKeepsItsAlarmUntilItIsBack) {
    auto* a = make<roll_actor>();
    a->alarm[2] = 3;
    frames(1);
    eng::world().set_active(*a, false);
    frames(5);
    EXPECT_TRUE(g_roll_log.empty());
    eng::world().set_active(*a, true);
    frames(2);
    EXPECT_EQ(g_roll_log, std::vector<std::string>{"8:0:alarm2"});
}

// Set going by an animation end in the animation phase: one after it advances this frame, one
// before it from the next; a picture of one frame at rest ends its animation every frame for
// whoever listens.
TEST_F(WorldRolls, AnimationsSetGoingInTheAnimationPhase) {
    eng::Sprite s;
    s.name = "roll_test_strip";
    s.frame_count = 4;
    s.width = s.height = 8;
    const int strip = eng::sprite_add_runtime(s);
    s.name = "roll_test_single";
    s.frame_count = 1;
    const int single = eng::sprite_add_runtime(s);
    auto* before = make<roll_actor>();
    auto* ender = make<roll_actor>();
    auto* after = make<roll_actor>();
    auto* still = make<roll_plain>();
    for (eng::Instance* i : std::vector<eng::Instance*>{before, after, still}) {
        i->sprite_index = strip;
        i->image_speed = 0;
    }
    ender->sprite_index = strip;
    ender->image_speed = 1;
    ender->image_index = 3;
    ender->on_animation_end = [&](roll_actor&) {
        if (g_roll_frame != 1) return;
        before->image_speed = 1;
        after->image_speed = 1;
    };
    frames(1);
    EXPECT_EQ(double(before->image_index), 0);
    EXPECT_EQ(double(after->image_index), 1);
    frames(1);
    EXPECT_EQ(double(before->image_index), 1);
    EXPECT_EQ(double(after->image_index), 2);
    EXPECT_EQ(double(still->image_index), 0);
    still->image_speed = 0.5;  // a plain write sets it going
    frames(1);
    EXPECT_EQ(double(still->image_index), 0.5);
    g_roll_log.clear();
    auto* listener = make<roll_actor>();
    listener->sprite_index = single;
    auto* quiet = make<roll_plain>();
    quiet->sprite_index = single;
    frames(3);
    EXPECT_EQ(std::count(g_roll_log.begin(), g_roll_log.end(), "6:4:animation_end"), 1);
    EXPECT_EQ(double(quiet->image_index), 0);
    EXPECT_EQ(double(listener->image_index), 0);
    // A sprite that gains frames sets the idle going again.
    eng::sprite_get_mutable(single)->frame_count = 3;
    frames(1);
    EXPECT_EQ(double(quiet->image_index), 1);
}

// Set moving by a path's end in the motion phase: one after it moves this frame, one before it
// from the next; one given gravity in its step falls from this frame.
TEST_F(WorldRolls, MotionStartedInTheMotionPhase) {
    const int p = eng::path_add();
    eng::path_add_point(p, 0, 0);
    eng::path_add_point(p, 4, 0);
    auto* before = make<roll_actor>(100, 0);
    auto* walker = make<roll_actor>(0, 0);
    auto* after = make<roll_actor>(200, 0);
    auto* faller = make<roll_plain>(300, 0);
    eng::path_start(*walker, p, 8, 0, true);
    walker->on_path_end = [&](roll_actor&) {
        before->set_hspeed(1);
        after->set_hspeed(1);
    };
    walker->on_step = [&](roll_actor&) {
        if (g_roll_frame == 1) faller->gravity = 1;
    };
    frames(1);
    EXPECT_EQ(double(before->x), 100);
    EXPECT_EQ(double(after->x), 201);
    EXPECT_EQ(double(faller->y), 1);
    frames(1);
    EXPECT_EQ(double(before->x), 101);
    EXPECT_EQ(double(after->x), 202);
    EXPECT_EQ(double(faller->y), 3);
    faller->gravity = 0;
    faller->set_vspeed(0);
    frames(1);
    EXPECT_EQ(double(faller->y), 3);
}

// Where an instance was is noted at every begin step, for instances moved by others and for a
// note written over by hand.
TEST_F(WorldRolls, WhereItWasIsNotedForInstancesMovedByOthers) {
    auto* mover = make<roll_actor>();
    auto* block = make<roll_plain>(10, 20);
    std::vector<double> seen;
    mover->on_begin_step = [&](roll_actor&) { seen.push_back(block->xprevious); };
    mover->on_step = [&](roll_actor&) {
        if (g_roll_frame == 1) block->x = 50;
        if (g_roll_frame == 3) block->xprevious = 99;
        if (g_roll_frame == 5) block->path_position = 0.5;
    };
    frames(6);
    EXPECT_EQ(seen, (std::vector<double>{10, 50, 50, 50, 50, 50}));
    EXPECT_EQ(double(block->path_positionprevious), 0.5);
}

// Made visible by another's step, an instance is drawn that frame; hidden, it is not.
TEST_F(WorldRolls, TheDrawPhaseSeesWhoIsVisibleWhenItBegins) {
    eng::world().draw_enabled = true;
    auto* shower = make<roll_actor>();
    auto* shown = make<roll_drawn>();
    shown->visible = false;
    shower->on_step = [&](roll_actor&) { shown->visible = g_roll_frame == 2; };
    frames(3);
    EXPECT_EQ(g_roll_log, std::vector<std::string>{"2:1:draw"});
}

// The step phase's snapshot: made in it, not stepped; destroyed before its turn, not stepped;
// deactivated and back before its turn, stepped.
TEST_F(WorldRolls, TheStepPhaseSeesWhoWasThereWhenItBegan) {
    auto* a = make<roll_actor>();
    auto* b = make<roll_actor>();
    auto* c = make<roll_actor>();
    auto* d = make<roll_actor>();
    roll_actor* made = nullptr;
    for (roll_actor* i : {a, b, c, d}) i->on_step = [](roll_actor& me) { roll_note(me, "step"); };
    a->on_step = [&](roll_actor& me) {
        roll_note(me, "step");
        if (g_roll_frame != 1) return;
        b->instance_destroy();
        eng::world().set_active(*c, false);
        eng::world().set_active(*c, true);
        made = make<roll_actor>();
        made->on_step = [](roll_actor& m) { roll_note(m, "step"); };
    };
    frames(2);
    EXPECT_EQ(g_roll_log, (std::vector<std::string>{"1:0:step", "1:2:step", "1:3:step", "2:0:step", "2:2:step",
                                                    "2:3:step", "2:4:step"}));
}

}  // namespace
