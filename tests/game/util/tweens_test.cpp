/*
 * Checks the helpers that start timed work on an instance: tweens that write a named field,
 * delayed destruction, and afterimages, along with the immediate flip. A helper creates a worker
 * or effect instance, may leave its id in a field of the caller, and the world's steps then drive
 * the worker until it destroys itself. The tests therefore step the world and look at both the
 * target's field and whether the worker is gone.
 */
#include "game/util/tweens.h"

#include <gtest/gtest.h>

#include "../core/core_world_fixture.h"
#include "engine/assets/sprite.h"
#include "engine/assets/sprite_index.h"
#include "engine/assets/image.h"
#include "game/util/easing.h"

// The helpers reach these fields by name, so the names must match exactly. Those that hold ids
// start at -4, meaning no instance.
#define UTIL_TEST_CALLER_FIELDS(X)  \
    X(double, value, 0)             \
    X(double, __lerpvar, -4)        \
    X(double, ___lerpvar, -4)       \
    X(double, afterimage, -4)       \
    X(double, shakeobj, -4)         \
    X(double, parent, -4)

// A caller with the fields the helpers leave behind.
class util_test_caller : public eng::Instance {
    VEL_OBJECT(util_test_caller, eng::Instance)
public:
    VEL_FIELDS(util_test_caller, UTIL_TEST_CALLER_FIELDS)
    void draw() override {}
};
VEL_REGISTER(util_test_caller) {}

namespace {

// Each test starts with one caller, a, in a plain room. The same type also serves as the effect
// type for the afterimage tests, which is why it has a parent field.
class UtilTween : public core_test::CoreWorld {
protected:
    util_test_caller* a = nullptr;
    void SetUp() override {
        CoreWorld::SetUp();
        plain_room();
        a = eng::instance_create<util_test_caller>(0, 0);
    }
    // Values the field holds after each of `frames` steps.
    std::vector<double> run(const char* field, int frames) {
        std::vector<double> out;
        for (int i = 0; i < frames; ++i) {
            // The step comes before the read, so entry k holds the value after k + 1 steps.
            step();
            out.push_back(a->field(field).num());
        }
        return out;
    }
};

TEST_F(UtilTween, LinearWritesFromFirstStepToEndThenEnds) {
    const double id = scr_lerpvar(*a, "x", 0.0, 30, 30);
    EXPECT_EQ(a->___lerpvar, id);
    const auto xs = run("x", 30);
    // The first step already moves the value: 30 over 30 frames is 1 after one step and 15 after
    // fifteen.
    EXPECT_EQ(xs.front(), 1);
    EXPECT_EQ(xs[14], 15);
    EXPECT_EQ(xs.back(), 30);
    // The tween removes itself in the same step as its last write.
    EXPECT_FALSE(eng::exists<obj_lerpvar>());
}

TEST_F(UtilTween, BuiltInFieldsByName) {
    for (const char* field : {"image_alpha", "image_xscale", "depth", "hspeed"}) {
        SCOPED_TRACE(field);
        scr_lerpvar(*a, field, 0.0, 8, 4);
        step(2);
        EXPECT_EQ(a->field(field).num(), 4);
        step(2);
        EXPECT_EQ(a->field(field).num(), 8);
    }
    // Stops the speed that the last tween left on the caller.
    a->set_hspeed(0);
}

TEST_F(UtilTween, TextStartIsReadAtTheFirstStep) {
    a->value = 10;
    scr_lerpvar(*a, "value", "init", 40, 2);
    a->value = 20;  // after the call, before the tween's first step
    // Starting from 20, halfway to 40 is 30. A start read at the call would have been 10 and given
    // 25.
    const auto v = run("value", 2);
    EXPECT_EQ(v[0], 30);
    EXPECT_EQ(v[1], 40);
}

TEST_F(UtilTween, EasedForms) {
    struct Case {
        double type;
        const char* dir;
        // Arguments are start, end, progress from 0 to 1, and the ease type.
        double (*curve)(double, double, double, double);
    } cases[] = {
        {2, "in", lerp_ease_in},
        {2, "out", lerp_ease_out},
        {3, "inout", lerp_ease_inout},
        {-1, "out", lerp_ease_out},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dir);
        a->value = 0;
        scr_lerpvar(*a, "value", 0.0, 100, 4, c.type, c.dir);
        const auto v = run("value", 4);
        for (int k = 0; k < 4; ++k)
            EXPECT_NEAR(v[size_t(k)], c.curve(0, 100, (k + 1) / 4.0, c.type), 1e-9);
    }
    // Quadratic ease-in at the midpoint is a quarter of the way.
    a->value = 0;
    scr_lerpvar(*a, "value", 0.0, 100, 2, 2, "in");
    EXPECT_NEAR(run("value", 1)[0], 25, 1e-9);
}

TEST_F(UtilTween, UnknownDirectionWritesNothingButStillEnds) {
    a->value = 7;
    // The start value 0 must not be written either, so the field keeps its 7.
    scr_lerpvar(*a, "value", 0.0, 100, 3, 2, "sideways");
    const auto v = run("value", 3);
    EXPECT_EQ(v, (std::vector<double>{7, 7, 7}));
    EXPECT_FALSE(eng::exists<obj_lerpvar>());
}

TEST_F(UtilTween, GoneTargetEndsTheTweenQuietly) {
    auto* b = eng::instance_create<util_test_caller>(0, 0);
    scr_lerpvar_instance(*a, b->id, "value", 0.0, 10, 10);
    // The id is left on the caller a, not on the target b, and in __lerpvar, where scr_lerpvar
    // uses ___lerpvar.
    EXPECT_GT(a->__lerpvar, 0);
    step(2);
    EXPECT_EQ(b->value, 2);
    b->instance_destroy();
    // The tween finds its target missing at its next step and ends there, well before its 10
    // frames are up.
    step();
    EXPECT_FALSE(eng::exists<obj_lerpvar>());
    // Never set at all.
    eng::instance_create<obj_lerpvar>(0, 0);
    step();
    EXPECT_FALSE(eng::exists<obj_lerpvar>());
}

TEST_F(UtilTween, SixArgumentInstanceFormDefaultsToOut) {
    // This form has no caller to leave an id on, so the return value is the only handle to the
    // tween. The sixth argument is the ease type; without it the type is 0.
    const double id = scr_lerpvar_instance(a->id, "value", 0.0, 10, 5, 3);
    auto* l = eng::get<obj_lerpvar>(int(id));
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->easetype, 3);
    EXPECT_EQ(l->easeinout, "out");
    const double plain = scr_lerpvar_instance(a->id, "value", 0.0, 10, 5);
    EXPECT_EQ(eng::get<obj_lerpvar>(int(plain))->easetype, 0);
}

TEST_F(UtilTween, ZeroDurationJumpsToTheEndInsteadOfDividingByZero) {
    scr_lerpvar(*a, "value", 0.0, 9, 0);
    // One step is still needed; the call itself does not write the end value.
    step();
    EXPECT_EQ(a->value, 9);
    EXPECT_FALSE(eng::exists<obj_lerpvar>());
}

TEST_F(UtilTween, TwoTweensOnOneFieldBothWrite) {
    scr_lerpvar(*a, "value", 0.0, 10, 10);
    scr_lerpvar(*a, "value", 100.0, 200, 10);
    // After one step the first tween writes 1 and the second 100 + 10 = 110.
    step();
    EXPECT_EQ(a->value, 110);  // the later tween writes last
}

TEST_F(UtilTween, DoomDestroysInstanceOrEveryInstanceOfAType) {
    const int b = eng::instance_create<util_test_caller>(0, 0)->id;
    scr_doom(b, 3);
    // With a delay of 3 the instance outlives two steps and goes in the third.
    step(2);
    EXPECT_NE(eng::world().find_id(b), nullptr);
    step();
    EXPECT_EQ(eng::world().find_id(b), nullptr);
    EXPECT_FALSE(eng::exists<obj_doom>());

    scr_doom(util_test_caller::static_type(), 2);
    eng::instance_create<util_test_caller>(0, 0);  // made after the call
    // The type is looked up when the delay runs out, so the instance made after the call goes too.
    // So does the fixture's own a, which must not be used after this.
    step(2);
    EXPECT_EQ(eng::count<util_test_caller>(), 0);
    EXPECT_FALSE(eng::exists<obj_doom>());

    scr_doom(123456789, 1);  // nothing there: the destroyer just ends
    step();
    EXPECT_FALSE(eng::exists<obj_doom>());
}

TEST_F(UtilTween, FlipKeepsThePictureInPlace) {
    eng::Sprite s;
    s.name = "spr_util_flip_test";
    s.width = 20;
    s.height = 10;
    const int left = eng::sprite_add_runtime(s);
    // The same picture again, now with its origin in the centre.
    s.xorigin = 10;
    s.yorigin = 5;
    const int mid = eng::sprite_add_runtime(s);

    a->sprite_index = left;
    a->x = 100;
    a->image_xscale = 2;
    // The picture is 20 * 2 = 40 wide and hangs from its left edge, so x moves by 40 as the scale
    // changes sign and it still covers 100 to 140. Flipping again moves it back.
    scr_flip(*a, "h");
    EXPECT_EQ(a->x, 140);
    EXPECT_EQ(a->image_xscale, -2);
    scr_flip(*a, "x");
    EXPECT_EQ(a->x, 100);
    EXPECT_EQ(a->image_xscale, 2);
    a->y = 50;
    scr_flip(*a, "y");
    EXPECT_EQ(a->y, 60);
    EXPECT_EQ(a->image_yscale, -1);

    a->sprite_index = mid;
    // With a centred origin the mirror axis is x itself, so only the scale changes.
    scr_flip(*a, "h");
    EXPECT_EQ(a->x, 100);
    EXPECT_EQ(a->image_xscale, -2);
}

TEST_F(UtilTween, AfterimageCopiesLooksButNotAlpha) {
    a->sprite_index = eng::sprite_find("spr_quitmessage");
    a->image_index = 2;
    a->image_xscale = -2;
    a->image_yscale = 2;
    a->image_angle = 30;
    a->image_blend = eng::c_red;
    a->image_alpha = 0.5;
    a->depth = 40;
    a->x = 12;
    a->y = 34;
    const double id = scr_custom_afterimage(*a, util_test_caller::static_type());
    auto* c = eng::get<util_test_caller>(int(id));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(a->afterimage, id);
    EXPECT_EQ(c->x, 12);
    EXPECT_EQ(c->y, 34);
    EXPECT_EQ(c->sprite_index, a->sprite_index);
    EXPECT_EQ(c->image_index, 2);
    EXPECT_EQ(c->image_xscale, -2);
    EXPECT_EQ(c->image_angle, 30);
    EXPECT_EQ(c->image_blend, eng::c_red);
    // The copy starts fully opaque although the caller is at 0.5, its frame stands still, and its
    // depth is one more than the caller's 40.
    EXPECT_EQ(c->image_alpha, 1);
    EXPECT_EQ(c->image_speed, 0);
    EXPECT_EQ(c->depth, 41);

    // After the type come the sprite, frame, position and scales; the angle is still taken from
    // the caller.
    const double e =
        scr_custom_afterimage_ext(*a, "util_test_caller", a->sprite_index, 1, 5, 6, 3, 4);
    auto* ce = eng::get<util_test_caller>(int(e));
    ASSERT_NE(ce, nullptr);
    EXPECT_EQ(ce->x, 5);
    EXPECT_EQ(ce->image_xscale, 3);
    EXPECT_EQ(ce->image_index, 1);
    EXPECT_EQ(ce->image_angle, 30);
}

TEST_F(UtilTween, FollowingAfterimageFollowsTheCallerOrASource) {
    a->depth = 7;
    a->x = 3;
    const double id = scr_following_afterimage(*a, util_test_caller::static_type());
    auto* c = eng::get<util_test_caller>(int(id));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->parent, a->id);
    // Unlike the plain afterimage, this one keeps the caller's depth unchanged.
    EXPECT_EQ(c->depth, 7);
    EXPECT_EQ(c->x, 3);

    auto* src = eng::instance_create<util_test_caller>(50, 60);
    // With a source given, position and parent come from it, but the new id is still stored on a.
    const double id2 = scr_following_afterimage(*a, "util_test_caller", src->id);
    auto* c2 = eng::get<util_test_caller>(int(id2));
    ASSERT_NE(c2, nullptr);
    EXPECT_EQ(c2->parent, src->id);
    EXPECT_EQ(c2->x, 50);
    EXPECT_EQ(a->afterimage, id2);
}

TEST_F(UtilTween, EffectsOfMissingObjectTypesCreateNothing) {
    // Unregistered effect types must not crash or leave a stale id behind.
    EXPECT_EQ(scr_custom_afterimage(*a, "obj_no_such_effect"), eng::noone);
    // The field still reads as no instance, so later code cannot take it for a live effect.
    EXPECT_EQ(a->afterimage, -4);
}

}  // namespace
