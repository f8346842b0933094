// Sequences: which frame each step of a waiting body runs in, parts, many at once, the
// owner going away (destroyed, or with its room), and no allocation once running.
#include "engine/core/sequencer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "tests/engine/core/alloc_counter.h"
#include "tests/engine/core/room_fixture.h"

namespace {

std::vector<std::string> g_seq_log;
int g_alive_locals = 0;

void note(const std::string& what) {
    g_seq_log.push_back(what + "@" + std::to_string(eng::world().frame()));
}

// A local whose destructor shows the body's frame was destroyed.
struct Local {
    Local() { ++g_alive_locals; }
    ~Local() { --g_alive_locals; }
    Local(const Local&) = delete;
};

// Ticks its sequencer in its step; the body under test comes from the test.
class t_seq_owner : public eng::Instance {
    VEL_OBJECT(t_seq_owner, eng::Instance)
public:
    eng::Sequencer seq{*this};
    double v = 0;
    bool flag = false;
    void step() override { seq.tick(); }
    void draw() override {}
};
VEL_REGISTER(t_seq_owner) {}


void frames(int n) {
    for (int i = 0; i < n; ++i) eng::world().step_frame();
}

class Sequences : public ::testing::Test {
protected:
    t_seq_owner* o = nullptr;
    void SetUp() override {
        g_seq_log.clear();
        g_alive_locals = 0;
        add_room("r0");
        add_room("r1");
        eng::world().enter_room_now(0);
        o = eng::instance_create<t_seq_owner>(0, 0);
    }
};

eng::Seq waits(std::vector<int> steps) {
    note("start");
    for (int n : steps) {
        co_await eng::wait(n);
        note("after " + std::to_string(n));
    }
}

}  // namespace

TEST_F(Sequences, AStepAfterWaitNRunsNTicksLater) {
    struct Case {
        std::vector<int> waits;
        std::vector<std::string> log;
    };
    // Started before frame 1: the first part runs in frame 1's step.
    const Case cases[] = {
        {{1}, {"start@1", "after 1@2"}},
        {{1, 1}, {"start@1", "after 1@2", "after 1@3"}},
        {{3, 2}, {"start@1", "after 3@4", "after 2@6"}},
        {{0, -2, 1}, {"start@1", "after 0@1", "after -2@1", "after 1@2"}},  // no suspension
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.waits));
        eng::world().reset();
        SetUp();
        o->seq.start(waits(c.waits));
        EXPECT_TRUE(g_seq_log.empty());  // start() runs nothing
        frames(8);
        EXPECT_EQ(g_seq_log, c.log);
        EXPECT_FALSE(o->seq.running());
    }
}

TEST_F(Sequences, WaitUntilGoesOnInTheFirstTickWhereItHolds) {
    o->seq.start([](t_seq_owner& self) -> eng::Seq {
        co_await eng::wait_until([&] { return true; });
        note("at once");
        co_await eng::wait_until([&] { return self.flag; });
        note("flag");
    }(*o));
    frames(3);
    EXPECT_EQ(g_seq_log, (std::vector<std::string>{"at once@1"}));
    o->flag = true;  // between frames 3 and 4
    frames(2);
    EXPECT_EQ(g_seq_log, (std::vector<std::string>{"at once@1", "flag@4"}));
}

TEST_F(Sequences, TweenMovesOncePerTickAndEndsExactly) {
    struct Case {
        double from, to;
        int frames;
        eng::Ease ease;
        std::vector<double> seen;  // v after each of frames 1..6
        int after;                 // frame of the statement after the tween
    };
    // The body starts (and calls the tween) in frame 1; the tween moves in frames 2...
    const Case cases[] = {
        {0, 10, 4, eng::ease_linear, {0, 2.5, 5, 7.5, 10, 10}, 5},
        {10, 0, 2, eng::ease_linear, {10, 5, 0, 0, 0, 0}, 3},
        {0, 1, 2, [](double t) { return t * t; }, {0, 0.25, 1, 1, 1, 1}, 3},
        {3, 7, 0, eng::ease_linear, {7, 7, 7, 7, 7, 7}, 1},  // at once, no suspension
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frames);
        eng::world().reset();
        SetUp();
        o->v = c.from;
        o->seq.start([](t_seq_owner& self, Case c) -> eng::Seq {
            co_await eng::tween(self.v, c.to, c.frames, c.ease);
            note("after");
        }(*o, c));
        std::vector<double> seen;
        for (int f = 0; f < 6; ++f) {
            frames(1);
            seen.push_back(o->v);
        }
        EXPECT_EQ(seen, c.seen);
        EXPECT_EQ(g_seq_log, (std::vector<std::string>{"after@" + std::to_string(c.after)}));
    }
}

TEST_F(Sequences, APartRunsAtOnceAndTheWholeGoesOnWhenItEnds) {
    auto part = [](int n) -> eng::Seq {
        note("part in");
        co_await eng::wait(n);
        note("part out");
    };
    o->seq.start([](auto part) -> eng::Seq {
        note("whole in");
        co_await part(2);
        note("whole on");
        co_await part(0);  // a part that never waits takes no tick
        note("whole out");
    }(part));
    frames(5);
    const std::vector<std::string> want{"whole in@1", "part in@1", "part out@3", "whole on@3",
                                        "part in@3",  "part out@3", "whole out@3"};
    EXPECT_EQ(g_seq_log, want);
}

TEST_F(Sequences, AnErrorEndsItsSequenceAndComesOutOfTheTick) {
    o->seq.start([]() -> eng::Seq {
        co_await eng::wait(1);
        throw std::runtime_error("boom");
    }());
    o->seq.start(waits({1, 1}));
    o->seq.tick();                                 // both start
    EXPECT_THROW(o->seq.tick(), std::runtime_error);  // the other one still ran first
    EXPECT_EQ(o->seq.count(), 1u);
    o->seq.tick();
    EXPECT_EQ(g_seq_log, (std::vector<std::string>{"start@0", "after 1@0", "after 1@0"}));
}

TEST_F(Sequences, ManyRunInStartOrderAndOneStartedDuringATickWaitsForTheNext) {
    o->seq.start([](t_seq_owner& self) -> eng::Seq {
        note("a");
        self.seq.start([]() -> eng::Seq {
            note("c");
            co_return;
        }());
        co_await eng::wait(1);
        note("a2");
    }(*o));
    o->seq.start([]() -> eng::Seq {
        note("b");
        co_await eng::wait(1);
        note("b2");
    }());
    frames(3);
    const std::vector<std::string> want{"a@1", "b@1", "a2@2", "b2@2", "c@2"};
    EXPECT_EQ(g_seq_log, want);
    EXPECT_EQ(o->seq.count(), 0u);
}

TEST_F(Sequences, StopAllEndsEverySequenceWithoutResuming) {
    o->seq.start([]() -> eng::Seq {
        Local l;
        co_await eng::wait(5);
        note("never");
    }());
    o->seq.start([](t_seq_owner& self) -> eng::Seq {
        Local l;
        co_await eng::wait(2);
        self.seq.stop_all();  // from inside: once this tick is over
        note("stopping");
        co_await eng::wait(1);
        note("never");
    }(*o));
    frames(2);
    EXPECT_EQ(g_alive_locals, 2);
    frames(5);
    EXPECT_EQ(g_seq_log, (std::vector<std::string>{"stopping@3"}));
    EXPECT_EQ(g_alive_locals, 0);
    EXPECT_FALSE(o->seq.running());
}

TEST_F(Sequences, TheOwnerDestroyedMidWaitNeverResumesAndItsBodyIsFreed) {
    struct Case {
        const char* how;
        bool self_destroys;
        std::vector<std::string> log;
    };
    // A second sequence started after the first shows that nothing runs once the owner is
    // gone, not even later in the tick that destroyed it.
    const Case cases[] = {
        {"from outside, between frames", false, {"in@1", "second@1", "on@2", "second@2"}},
        {"by its own body", true, {"in@1", "second@1", "on@2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        eng::world().reset();
        SetUp();
        o->seq.start([](t_seq_owner& self, bool self_destroys) -> eng::Seq {
            Local l;
            note("in");
            co_await eng::wait(1);
            if (self_destroys) self.instance_destroy();
            note("on");
            co_await eng::wait(1);
            note("never");
        }(*o, c.self_destroys));
        o->seq.start([]() -> eng::Seq {
            Local l;
            for (;;) {
                note("second");
                co_await eng::wait(1);
            }
        }());
        const int id = o->id;
        frames(2);
        if (!c.self_destroys) o->instance_destroy();
        EXPECT_FALSE(eng::instance_exists(id));
        frames(3);
        EXPECT_EQ(g_alive_locals, 0);  // reclaimed with the owner at the frame's end
        EXPECT_EQ(g_seq_log, c.log);
    }
}

TEST_F(Sequences, RoomChangesKeepThePersistentOwnersSequences) {
    auto counter = [](t_seq_owner& self) -> eng::Seq {
        Local l;
        for (;;) {
            self.v += 1;
            co_await eng::wait(1);
        }
    };
    // Persistent owner: goes on in the next room, a tick a frame.
    o->persistent = true;
    o->seq.start(counter(*o));
    frames(3);
    eng::world().goto_room(1);
    frames(3);
    EXPECT_EQ(eng::world().room(), 1);
    EXPECT_EQ(o->v, 6);
    EXPECT_EQ(g_alive_locals, 1);

    // Non-persistent owner: removed with its room, its body with it.
    auto* n = eng::instance_create<t_seq_owner>(0, 0);
    n->seq.start(counter(*n));
    frames(2);
    EXPECT_EQ(g_alive_locals, 2);
    eng::world().goto_room(0);
    frames(2);
    EXPECT_EQ(g_alive_locals, 1);  // only the persistent owner's body is left
}

TEST_F(Sequences, APersistentRoomPausesItsSequencesWhileLeft) {
    eng::world().reset();
    g_seq_log.clear();
    add_room("kept", true);
    add_room("away");
    eng::world().enter_room_now(0);
    auto* k = eng::instance_create<t_seq_owner>(0, 0);
    const int id = k->id;
    k->seq.start([](t_seq_owner& self) -> eng::Seq {
        for (;;) {
            self.v += 1;
            co_await eng::wait(1);
        }
    }(*k));
    frames(2);
    eng::world().goto_room(1);
    frames(5);
    eng::world().goto_room(0);
    frames(3);
    auto* back = eng::get<t_seq_owner>(id);
    ASSERT_NE(back, nullptr);
    // Frames 1-3 in the room (the change comes at the end of frame 3), nothing while away,
    // then frames 9 and 10 after coming back at the end of frame 8.
    EXPECT_EQ(back->v, 5);
}

TEST_F(Sequences, RunningSequencesAllocateNothing) {
    o->seq.start([](t_seq_owner& self) -> eng::Seq {
        for (;;) {
            co_await eng::wait(2);
            co_await eng::wait_until([&] { return self.v >= 0; });
            co_await eng::tween(self.v, self.v + 10, 3);
        }
    }(*o));
    o->seq.start(waits({50}));
    o->seq.tick();  // both started
    alloc_counter::start();
    for (int i = 0; i < 40; ++i) o->seq.tick();
    EXPECT_EQ(alloc_counter::stop(), 0);
    EXPECT_GT(o->v, 0);
}
