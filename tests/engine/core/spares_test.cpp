// A kind whose instances hand their buffers on: the next instance takes them and starts as a
// new one, and no more than the kind's bound wait when many die at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/spares.h"
#include "engine/core/world.h"
#include "tests/engine/core/room_fixture.h"

namespace {

class t_labelled;
using label_spares = eng::Spares<std::string, 2>;
using mark_spares = eng::Spares<std::vector<double>, 2>;
label_spares& labels() { return eng::spares_of<t_labelled, std::string, 2>(); }
mark_spares& marks_kept() { return eng::spares_of<t_labelled, std::vector<double>, 2>(); }

#define T_LABELLED_FIELDS(X)                                                          \
    X(std::string, label, labels().take("a label too long to sit inside its string")) \
    X(std::vector<double>, marks, marks_kept().take(size_t(64), 0.0))

class t_labelled : public eng::Instance {
    VEL_OBJECT(t_labelled, eng::Instance)
public:
    VEL_FIELDS(t_labelled, T_LABELLED_FIELDS)
    ~t_labelled() override {
        labels().give(label);
        marks_kept().give(marks);
    }
    void draw() override {}
};
VEL_REGISTER(t_labelled) {}

void expect_new(const t_labelled& t) {
    EXPECT_EQ(t.label, "a label too long to sit inside its string");
    ASSERT_EQ(t.marks.size(), 64u);
    EXPECT_TRUE(std::all_of(t.marks.begin(), t.marks.end(), [](double m) { return m == 0; }));
}

void spoil(t_labelled& t) {
    t.label = "written over by its first owner, and longer than it was";
    t.marks.assign(100, 7.0);
}

TEST(InstanceSpares, TheNextOfAKindTakesAGoneOnesBuffersAndStartsAsANewOne) {
    add_room("r_spares");
    eng::world().enter_room_now(0);
    auto* gone = eng::instance_create<t_labelled>(0, 0);
    spoil(*gone);
    const char* label_buffer = gone->label.data();
    const double* mark_buffer = gone->marks.data();
    gone->instance_destroy();
    eng::world().step_frame();  // let go at the end of the frame

    auto* next = eng::instance_create<t_labelled>(0, 0);
    EXPECT_EQ(next->label.data(), label_buffer);
    EXPECT_EQ(next->marks.data(), mark_buffer);
    expect_new(*next);
    next->instance_destroy();
    eng::world().step_frame();
}

TEST(InstanceSpares, ManyDyingAtOnceLeaveNoMoreThanTheKindsBoundWaiting) {
    add_room("r_spares_many");
    eng::world().enter_room_now(0);
    std::vector<t_labelled*> made;
    for (int k = 0; k < 5; ++k) made.push_back(eng::instance_create<t_labelled>(0, 0));
    for (t_labelled* t : made) {
        spoil(*t);
        t->instance_destroy();
    }
    eng::world().step_frame();
    EXPECT_EQ(labels().waiting(), 2u);
    EXPECT_EQ(marks_kept().waiting(), 2u);

    // Past the waiting ones, a new instance has buffers of its own; every one starts new.
    std::vector<t_labelled*> again;
    for (int k = 0; k < 3; ++k) again.push_back(eng::instance_create<t_labelled>(0, 0));
    EXPECT_EQ(labels().waiting(), 0u);
    for (t_labelled* t : again) expect_new(*t);
}

}  // namespace
