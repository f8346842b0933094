// How enemies leave the screen: the block break-up, running away, the spare flash, the
// pretended spare, the recruit word and the ice statue.
#include <gtest/gtest.h>

#include "engine/assets/sprite.h"
#include "engine/assets/image.h"
#include "game/battle/present/exits.h"
#include "game/core/flags.h"
#include "game/overworld/markers.h"
#include "game/text/obj_dialoguer.h"
#include "present_fixture.h"

namespace {
using present_test::Screen;

// The exits are created directly, without a battle, and given plain sprites of a chosen size. Most
// tests then count the frames until the object is gone, as its length on screen is what they pin
// down.
class EnemyExits : public Screen {
protected:
    // A run-time sprite of the given size, for the block sizes.
    int sprite_of(int w, int h) {
        // Only a name and a size are set, which is enough for the timing and block arithmetic. The
        // name carries the size, as in t_exit_20x20.
        eng::Sprite s;
        s.name = "t_exit_" + std::to_string(w) + "x" + std::to_string(h);
        s.width = w;
        s.height = h;
        return eng::sprite_add_runtime(s);
    }
    // A statue standing in a city room on the alternate route, where statues stay.
    obj_frozennpc* route_statue(const char* room_name) {
        // The room is entered and the route flags are set before the statue exists, so it never
        // runs a frame under other conditions.
        enter(room(room_name));
        global.flag[velflags::sidebprogress] = 1;
        global.flag[velflags::sidebfailed] = 0;
        auto* s = eng::instance_create<obj_frozennpc>(300, 200);
        s->sprite_index = sprite_of(20, 20);
        s->fresh = 1;
        s->skipsolid = 1;
        return s;
    }
    template <class T>
    int lifetime(T* obj) {
        // The id is copied first because obj may not be used once the instance is gone. The limit
        // of 500 makes an object that never leaves fail its test instead of hanging it. Frames run
        // before the call are not counted, so callers add them.
        const int id = obj->id;
        int n = 0;
        while (eng::get<T>(id) && n < 500) {
            frame();
            ++n;
        }
        return n;
    }
};

TEST_F(EnemyExits, TheDeathBreaksTheSpriteIntoBlocksBySize) {
    struct Case {
        int w, h;
        double block, cols, rows;
    };
    // Columns and rows are the size divided by the block, rounded up: 120 / 16 = 7.5 gives 8 and
    // 40 / 16 = 2.5 gives 3, while 90 / 8 = 11.25 gives 12.
    const Case cases[] = {{120, 40, 16, 8, 3}, {60, 20, 8, 8, 3}, {30, 20, 6, 5, 4}, {20, 90, 8, 3, 12}};
    for (const Case& c : cases) {
        auto* d = eng::instance_create<obj_deathanim>(300, 100);
        d->sprite_index = sprite_of(c.w, c.h);
        frame();
        EXPECT_EQ(d->blocksize, c.block) << c.w << "x" << c.h;
        EXPECT_EQ(d->cols, c.cols);
        EXPECT_EQ(d->rows, c.rows);
        // The lower left block starts last, 4 + 3 x rows frames in, and is gone 12 later.
        EXPECT_EQ(lifetime(d) + 1, int(1 + 4 + 3 * c.rows + 12)) << c.w << "x" << c.h;
    }
}

TEST_F(EnemyExits, RunningAwayTakes29FramesAndSpareTakes39) {
    auto* r = eng::instance_create<obj_defeatanim>(300, 100);
    r->sprite_index = sprite_of(40, 40);
    // No frame has run yet, so the sound has to start on creation.
    EXPECT_TRUE(playing("snd_defeatrun"));
    EXPECT_EQ(lifetime(r), 29);
    auto* s = eng::instance_create<obj_spareanim>(300, 100);
    s->sprite_index = sprite_of(40, 40);
    EXPECT_TRUE(playing("snd_spare"));
    frame(3);
    EXPECT_GT(eng::count<obj_marker>(), 0) << "sparkle stars";
    EXPECT_EQ(lifetime(s) + 3, 39);
    EXPECT_EQ(eng::count<obj_marker>(), 0) << "the stars go with it";
}

TEST_F(EnemyExits, APretendedSpareShowsTheEnemyAgainAtTheEnd) {
    auto* enemy = eng::instance_create<obj_marker>(300, 100);
    enemy->visible = false;
    auto* f = eng::instance_create<obj_fakespare>(300, 100);
    f->sprite_index = sprite_of(40, 40);
    // The pretended spare finds the hidden enemy by this id and makes it visible again when it
    // ends.
    f->original = enemy->id;
    frame(40);
    EXPECT_FALSE(enemy->visible);
    const int rest = lifetime(f);
    EXPECT_TRUE(enemy->visible);
    // The whole show lasts 51 + 26 = 77 frames, so 37 remain after the first 40.
    EXPECT_EQ(40 + rest, 51 + 26);
}

TEST_F(EnemyExits, TheRecruitWordShowsNumbersOnlyWhenMoreSparesAreNeeded) {
    auto* one = eng::instance_create<obj_recruitanim>(200, 100);
    // A secondnumber of 1 means a single spare is enough, so only the word is drawn. The two
    // pictures are compared with each other, not with a stored hash.
    one->secondnumber = 1;
    frame(20);
    const uint64_t word_only = picture("recruit_word.png");
    // Removed so that its word does not show in the second picture.
    one->instance_destroy();
    auto* two = eng::instance_create<obj_recruitanim>(200, 100);
    two->firstnumber = 1;
    two->secondnumber = 2;
    frame(20);
    EXPECT_NE(picture("recruit_numbers.png"), word_only);
    EXPECT_EQ(lifetime(two) + 20, 44);
}

TEST_F(EnemyExits, TwoStatuesOfOneBattleShareOneOverworldSpot) {
    global.fighting = 1;
    // The encounter flags hold one spot. The first statue moves there and zeroes both, so the
    // second finds none and goes.
    global.flag[velflags::encounterx] = 400;
    global.flag[velflags::encountery] = 300;
    auto* a = eng::instance_create<obj_frozennpc>(500, 100);
    auto* b = eng::instance_create<obj_frozennpc>(500, 200);
    a->sprite_index = b->sprite_index = sprite_of(20, 20);
    const int ia = a->id, ib = b->id;
    frame(3);
    EXPECT_TRUE(playing("snd_petrify"));
    global.fighting = 0;
    frame(20);
    auto* first = eng::get<obj_frozennpc>(ia);
    ASSERT_NE(first, nullptr);
    EXPECT_DOUBLE_EQ(first->x, 400);
    EXPECT_DOUBLE_EQ(first->y, 300);
    EXPECT_EQ(eng::get<obj_frozennpc>(ib), nullptr);
    EXPECT_EQ(global.flag[velflags::encounterx], 0);
    EXPECT_EQ(global.flag[velflags::encountery], 0);
}

TEST_F(EnemyExits, AStatueWithoutASpotStaysOnlyOnTheAlternateRoute) {
    // The same steps run with progress 0 and 1: once the battle is over the statue is gone within
    // three frames at 0 and still there at 1.
    for (double progress : {0.0, 1.0}) {
        global.flag[velflags::sidebprogress] = progress;
        global.flag[velflags::sidebfailed] = 0;
        global.fighting = 1;
        auto* s = eng::instance_create<obj_frozennpc>(500, 100);
        s->sprite_index = sprite_of(20, 20);
        const int id = s->id;
        frame(2);
        global.fighting = 0;
        frame(3);
        EXPECT_EQ(eng::get<obj_frozennpc>(id) != nullptr, progress != 0);
        if (auto* left = eng::get<obj_frozennpc>(id)) left->instance_destroy();
    }
}

TEST_F(EnemyExits, TheStatueInTheCitySquareFadesAfterSixtyFramesAndIsGone) {
    auto* s = route_statue("room_dw_city_ulwick");
    s->timer = 1;
    const int id = s->id;
    // After 40 frames the statue is still opaque. After 70 it has faded for about 10, and 0.9^10
    // is roughly 0.35, well below the 0.9 checked. The last 120 bring the total to 190, past the
    // 60 + 110 it needs.
    frame(40);
    ASSERT_NE(eng::get<obj_frozennpc>(id), nullptr);
    EXPECT_DOUBLE_EQ(s->image_alpha, 1);
    frame(30);
    ASSERT_NE(eng::get<obj_frozennpc>(id), nullptr);
    EXPECT_LT(s->image_alpha, 0.9);
    // 0.9^k falls below 0.00001 after 110 fading frames.
    frame(120);
    EXPECT_EQ(eng::get<obj_frozennpc>(id), nullptr);
}

TEST_F(EnemyExits, TalkingToAStatueHoldsThePlayerUntilItsBoxCloses) {
    auto* s = route_statue("room_dw_city_clikkit");
    frame();
    // The talk is started by calling the event directly, so neither a player nor a button press is
    // needed.
    s->user_event(0);
    const auto boxes = [] { return eng::count<obj_dialoguer>(); };
    ASSERT_EQ(boxes(), 1);
    // While the line is up the player may not search again: a second press would open a
    // second box over it.
    for (int i = 0; i < 30; ++i) {
        frame();
        ASSERT_EQ(boxes(), 1);
        // No second press is made; a nonzero interact is what has to keep the player from
        // searching.
        EXPECT_NE(global.interact, 0) << "frame " << i;
    }
    // Destroying the box stands in for reading it to the end. The statue must notice and free the
    // player within two frames.
    eng::with<obj_dialoguer>([](obj_dialoguer& d) { d.instance_destroy(); });
    frame(2);
    EXPECT_EQ(global.interact, 0);
}
}  // namespace
