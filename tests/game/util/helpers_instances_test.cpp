/*
 * Checks the helpers that ask for, delete, order and draw-sort live instances, inside a running
 * world with a plain room. The tests create instances of a small registered type, call a helper
 * with an instance id, a type id or the instance itself, and read the effect at once, without
 * stepping the world.
 */
#include <gtest/gtest.h>

#include "../core/core_world_fixture.h"
#include "engine/assets/sprite.h"
#include "engine/assets/image.h"
#include "game/util/helpers.h"

// Records in died that its destroy event ran. Tests read the flag through pointers kept from
// before the deletion, so the object must still be readable after it is destroyed.
class util_test_thing : public eng::Instance {
    VEL_OBJECT(util_test_thing, eng::Instance)
public:
    double died = 0;
    void destroy() override { died = 1; }
    void draw() override {}
};
VEL_REGISTER(util_test_thing) {}

namespace {

class UtilInstances : public core_test::CoreWorld {
protected:
    // The base world has to be up before a room can be made in it.
    void SetUp() override {
        CoreWorld::SetUp();
        plain_room();
    }
};

TEST_F(UtilInstances, ExistenceOfInstancesAndTypes) {
    EXPECT_FALSE(i_ex(0));
    EXPECT_FALSE(i_ex(-4));
    EXPECT_FALSE(i_ex<util_test_thing>());
    // A registered type's id alone is not existence; it takes a live instance of that type.
    EXPECT_FALSE(i_ex(util_test_thing::static_type().id));
    auto* t = eng::instance_create<util_test_thing>(0, 0);
    EXPECT_TRUE(i_ex<util_test_thing>());
    EXPECT_TRUE(i_ex(t->id));
    EXPECT_TRUE(i_ex(util_test_thing::static_type().id));
    t->instance_destroy();
    // The id stops counting as soon as the instance is destroyed, with no step in between.
    EXPECT_FALSE(i_ex(t->id));
    EXPECT_FALSE(w_ex());
    EXPECT_FALSE(d_ex());
}

TEST_F(UtilInstances, SafeDeleteOfATypeRemovesEveryInstance) {
    std::vector<util_test_thing*> made;
    for (int i = 0; i < 3; ++i) made.push_back(eng::instance_create<util_test_thing>(0, 0));
    // Neither 0 nor -4 names anything, so all three instances must survive these calls.
    safe_delete(0);
    safe_delete(-4);
    EXPECT_EQ(eng::count<util_test_thing>(), 3);
    safe_delete(util_test_thing::static_type().id);
    EXPECT_EQ(eng::count<util_test_thing>(), 0);
    for (auto* m : made) EXPECT_EQ(m->died, 1);  // with their destroy events
}

TEST_F(UtilInstances, DepthFallsTenPerPixelDown) {
    eng::Sprite s;
    s.name = "spr_util_depth";
    s.width = 20;
    s.height = 40;
    s.yorigin = 30;
    const int spr = eng::sprite_add_runtime(s);
    auto* a = eng::instance_create<util_test_thing>(0, 100);
    a->sprite_index = spr;
    scr_depth(*a);
    // The depth uses y plus the sprite height, 100 + 40 = 140, and ignores the origin of 30.
    EXPECT_EQ(a->depth, 100000 - 10 * 140);
    a->y = 101;
    scr_depth(*a);
    EXPECT_EQ(a->depth, 100000 - 10 * 141);
    a->image_yscale = 2;  // the origin's offset stays unscaled
    scr_depth_alt(*a);
    EXPECT_EQ(a->depth, 100000 - 10 * (101 + 80 - 30));
}

TEST_F(UtilInstances, SortByDistanceKeepsTiesAndDirection) {
    auto* a = eng::instance_create<util_test_thing>(30, 0);
    auto* b = eng::instance_create<util_test_thing>(10, 0);
    auto* c = eng::instance_create<util_test_thing>(20, 0);
    auto* d = eng::instance_create<util_test_thing>(0, 10);  // ties with b
    const std::vector<double> ids{double(a->id), double(b->id), double(c->id), double(d->id)};
    // b and d are both 10 away and keep their input order in both directions, so the descending
    // result is not the ascending one reversed.
    EXPECT_EQ(scr_sort_by_distance(0, 0, ids, true),
              (std::vector<double>{double(b->id), double(d->id), double(c->id), double(a->id)}));
    EXPECT_EQ(scr_sort_by_distance(0, 0, ids, false),
              (std::vector<double>{double(a->id), double(c->id), double(b->id), double(d->id)}));
}

TEST_F(UtilInstances, RandomSignIsNeverZero) {
    int minus = 0, plus = 0;
    for (int i = 0; i < 200; ++i) {
        const double s = randomsign();
        ASSERT_TRUE(s == -1 || s == 1);
        (s < 0 ? minus : plus) += 1;
    }
    EXPECT_GT(minus, 0);
    EXPECT_GT(plus, 0);
}

}  // namespace
