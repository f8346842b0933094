// Scripts that leave results on whichever instance calls them: each one works on a plain
// instance whose class declares none of those names.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "../core/core_world_fixture.h"
#include "engine/render/draw_basic.h"
#include "game/overworld/caterpillar.h"
#include "game/overworld/markers.h"
#include "game/util/draw_text.h"
#include "game/util/helpers.h"
#include "game/util/tweens.h"

// A caller that declares nothing of its own, and a copy type for the afterimage scripts.
class util_test_bare : public eng::Instance {
    VEL_OBJECT(util_test_bare, eng::Instance)
public:
    void draw() override {}
};
VEL_REGISTER(util_test_bare) {}

class util_test_copy : public eng::Instance {
    VEL_OBJECT(util_test_copy, eng::Instance)
public:
    void draw() override {}
};
VEL_REGISTER(util_test_copy) {}

namespace {

// Each test starts with one caller standing at (10, 20) in a plain room. The base SetUp runs first
// because the room and the instance are made in the world it prepares.
class CallerFields : public core_test::CoreWorld {
protected:
    util_test_bare* self = nullptr;
    void SetUp() override {
        CoreWorld::SetUp();
        plain_room();
        self = eng::instance_create<util_test_bare>(10, 20);
    }
};

// Runs each helper on a fresh caller and compares the named field with the value the run returns.
// Most afterimage and tween cases return the helper's own result, so the field must repeat it; the
// others return a fixed number.
TEST_F(CallerFields, EachHelperLeavesItsResultOnAPlainCaller) {
    struct Case {
        const char* what;
        const char* field;
        // Runs the helper and gives the value the field must hold afterwards.
        std::function<double(util_test_bare&)> run;
    };
    const Case cases[] = {
        {"scr_var", "talked", [](util_test_bare& s) { scr_var(s, "talked", eng::Value(4)); return 4.0; }},
        {"scr_lerpvar", "___lerpvar",
         [](util_test_bare& s) { return scr_lerpvar(s, "glow", eng::Value(0.0), 10, 5); }},
        {"scr_lerpvar_instance", "__lerpvar",
         [](util_test_bare& s) { return scr_lerpvar_instance(s, s.id, "glow", eng::Value(0.0), 10, 5); }},
        {"scr_custom_afterimage", "afterimage",
         [](util_test_bare& s) { return scr_custom_afterimage(s, "util_test_copy"); }},
        {"scr_custom_afterimage_ext", "afterimage",
         [](util_test_bare& s) { return scr_custom_afterimage_ext(s, "util_test_copy", -1, 0, 1, 2, 1, 1); }},
        {"scr_following_afterimage", "afterimage",
         [](util_test_bare& s) { return scr_following_afterimage(s, "util_test_copy"); }},
        {"draw_text_shadow", "__txtcolor__",
         [](util_test_bare& s) {
             // The colour is set before the call because the expected value is the drawing colour
             // in force when the text helper starts, not one passed to it.
             eng::draw_set_colour(eng::c_yellow);
             draw_text_shadow(s, 0, 0, "A");
             return double(eng::c_yellow);
         }},
        {"draw_text_outline", "resetcolor",
         [](util_test_bare& s) {
             eng::draw_set_colour(eng::c_aqua);
             draw_text_outline(s, 0, 0, "A", eng::c_black);
             return double(eng::c_aqua);
         }},
        // Without followers to stand in for, both marker slots still say "no one".
        {"scr_markify_caterpillar z", "z", [](util_test_bare& s) { scr_markify_caterpillar(s); return -4.0; }},
        {"scr_markify_caterpillar a", "a", [](util_test_bare& s) { scr_markify_caterpillar(s); return -4.0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The field must be absent before the run, otherwise a value left from earlier could pass
        // for the helper's work.
        EXPECT_TRUE(self->field(c.field).is_undefined());
        const double want = c.run(*self);
        EXPECT_NE(want, 0);  // a result that could not be told from an unset field proves nothing
        EXPECT_EQ(self->field(c.field).num(), want);
        // Holding a value must not make the name a declared one: the class still reports that it
        // lacks the field.
        EXPECT_FALSE(self->declares(c.field));
        // The reset clears the world between cases, so the room and the caller are made anew and
        // self is pointed at the new instance before the next case uses it.
        eng::world().reset();
        plain_room();
        self = eng::instance_create<util_test_bare>(10, 20);
    }
}

TEST_F(CallerFields, ATweenDrivesAFieldTheCallerDoesNotDeclare) {
    self->set_var("glow", eng::Value(2.0));
    // Passing the field's own name as the start value means "start from what it holds now", so
    // glow must be set first. From 2 to 12 in 5 steps is 2 a step, and the first reading, taken
    // after one step, is already 4.
    scr_lerpvar(*self, "glow", eng::Value("glow"), 12, 5);  // from its current value
    std::vector<double> seen;
    for (int i = 0; i < 5; ++i) {
        step();
        seen.push_back(self->field("glow").num());
    }
    EXPECT_EQ(seen, (std::vector<double>{4, 6, 8, 10, 12}));
}

TEST_F(CallerFields, MarkifiedFollowersAreFoundAgainThroughTheCallersFields) {
    global.char_ = {1, 2, 3};
    auto* zunka = eng::instance_create<obj_caterpillarchara>(40, 50);
    auto* third = eng::instance_create<obj_caterpillarchara>(70, 80);
    global.cinstance[0] = zunka->id;
    global.cinstance[1] = third->id;
    scr_markify_caterpillar(*self);
    // The caller's z and a hold the marker ids as numbers: z for the follower in slot 0, a for the
    // one in slot 1.
    auto* mz = eng::get<obj_marker>(int(self->field("z").num()));
    auto* ma = eng::get<obj_marker>(int(self->field("a").num()));
    ASSERT_NE(mz, nullptr);
    ASSERT_NE(ma, nullptr);
    EXPECT_EQ(mz->x, 40);
    EXPECT_EQ(ma->x, 70);
    EXPECT_FALSE(zunka->visible);
    // Moving the marker away from 40 tells a position copied back from the marker apart from one
    // the follower simply kept.
    mz->x = 44;
    // Only the caller is passed, so its z and a must still hold the ids written by the first call.
    scr_unmarkify_caterpillar(*self);
    EXPECT_TRUE(zunka->visible);
    EXPECT_EQ(zunka->x, 44);
    EXPECT_FALSE(eng::world().find_active_id(mz->id));
}

}  // namespace
