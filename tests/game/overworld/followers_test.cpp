/*
 * Exercises the party members that trail the player: each one replays a recorded path of
 * positions, facings and slides a fixed number of entries back. Most tests build a room and a
 * player, put followers in line, then hold keys and step frames, so the expected values follow
 * from counting how often the trail has moved on. Entry 0 is the newest point, and a follower
 * reads the entry at its target, 12 for the first in line and 24 for the second. Later tests cover
 * what shares that line: menus' party slots, cutscene markers, door changes and an errand that
 * borrows one follower.
 */
#include <vector>

#include "game/cutscene/actor.h"
#include "game/menus/obj_darkcontroller.h"
#include "game/overworld/caterpillar.h"
#include "game/overworld/doors.h"
#include "game/overworld/markers.h"
#include "ow_fixture.h"
#include "engine/assets/sprite_index.h"

using namespace ow_test;

namespace {

// Both fields are doubles because the marker test reads instance ids back out of them and casts
// these to int for the lookup.
#define OBJ_OW_TEST_SCENE_FIELDS(X)  \
    X(double, z, 0)                  \
    X(double, a, 0)

// Stands in for a scene instance that keeps the markers in its fields.
class obj_ow_test_scene : public eng::Instance {
    VEL_OBJECT(obj_ow_test_scene, eng::Instance)
public:
    VEL_FIELDS(obj_ow_test_scene, OBJ_OW_TEST_SCENE_FIELDS)
};

}  // namespace

VEL_REGISTER(obj_ow_test_scene) {}

namespace {

// The player pointer is null until make() or the test itself sets it, and it belongs to the room
// it was made in. A test that changes rooms has to look the player up again.
class Followers : public Field {
protected:
    obj_mainchara* p = nullptr;
    void make(bool dark = false) {
        // The world flag comes before the room and the player, so whatever reads it while they are
        // being created already sees the right world.
        global.darkzone = dark ? 1 : 0;
        enter(room("room_test_line", 4000, 2000));
        p = player(200, 300);
    }
};

TEST_F(Followers, WalkTheTrailTwelveTimesSlotPlusOneBehind) {
    make(true);
    global.char_ = {1, 2, 3};
    auto* z = scr_makecaterpillar(p->x, p->y, 2, 0);
    auto* a = scr_makecaterpillar(p->x, p->y, 3, 1);
    EXPECT_EQ(z->target, 12);
    EXPECT_EQ(a->target, 24);
    EXPECT_EQ(global.cinstance[0], z->id);
    std::vector<double> px, py;
    hold({right, down});
    for (int t = 0; t < 40; ++t) {
        frame();
        px.push_back(p->x);
        py.push_back(p->y);
        // From t = 24 on both lookups stay inside the recorded positions, since t - 24 is then 0
        // or more. Before that the second follower still stands on entries laid down when it was
        // made, which px and py do not hold.
        if (t >= 24) {
            // Zunka's dark set stands at (-6, -16), Akwen's at (-2, -12).
            EXPECT_EQ(z->x, px[size_t(t - 12)] - 6) << t;
            EXPECT_EQ(z->y, py[size_t(t - 12)] - 16) << t;
            EXPECT_EQ(a->x, px[size_t(t - 24)] - 2) << t;
            EXPECT_EQ(a->y, py[size_t(t - 24)] - 12) << t;
        }
    }
    // The second walks exactly where the first walked twelve advances earlier.
    EXPECT_EQ(a->remx[24], z->remx[12 + 12]);
}

TEST_F(Followers, StopWithThePlayerAndStandEightFramesLater) {
    make();
    auto* z = scr_makecaterpillar(p->x, p->y, 2, 0);
    hold({right});
    frame(30);
    release_all();
    double x = z->x;
    frame();
    EXPECT_EQ(z->x, x);  // no advance while the player stands
    // Together with the frame before and the one after, this makes 1 + 6 + 1 = 8 frames since the
    // last step.
    frame(6);
    frame();  // the eighth frame after the last move
    EXPECT_EQ(z->image_index, 0);
    EXPECT_EQ(z->sprite_index, z->rsprite);
}

TEST_F(Followers, WalkingIntoAWallDoesNotAdvanceTheTrail) {
    make();
    auto* z = scr_makecaterpillar(p->x, p->y, 2, 0);
    wall(p->x + 19, 0, 20, 2000);
    hold({right});
    frame(5);
    // An advance would push the player's new point into entry 0 and leave the old one in entry 1,
    // so equal entries show that holding a key against the wall recorded nothing.
    EXPECT_EQ(z->remx[1], z->remx[0]);
    EXPECT_EQ(z->x, 200);  // never advanced, so still where it was made
}

TEST_F(Followers, SlidingEntriesKeepThemMovingOnTheExactPoints) {
    make();
    auto* z = scr_makecaterpillar(p->x, p->y, 2, 0);
    p->sliding = 1;
    hold({down});
    // The first frame writes a sliding entry at 0 and twelve more carry it to 12, the entry this
    // follower reads.
    frame(13);  // the first sliding entry has reached entry 12
    release_all();
    p->sliding = 0;
    double y = z->y;
    frame(5);  // the player stands; the trail moves on regardless
    EXPECT_NE(z->y, y);
    EXPECT_EQ(z->sprite_index, z->slidesprite);
    EXPECT_EQ(z->x, z->remx[12]);  // no standing offset while sliding
    EXPECT_EQ(z->y, z->remy[12]);
    // At release the newest sliding entry is at 0, so it needs 13 advances to get past entry 12.
    // The 5 + 20 frames cover that, after which the trail must come to rest.
    frame(20);
    EXPECT_NE(z->sprite_index, z->slidesprite);
    double rest = z->remx[0];
    frame();
    EXPECT_EQ(z->remx[0], rest);
}

// The dark world's line, as its controller makes it: Zunka slides in her sliding pose, Akwen in
// his own, and Ivrana, who has none, in her down sprite.
TEST_F(Followers, EachMemberOfTheDarkLineSlidesInItsOwnPose) {
    // The second case moves Akwen from the second place in line to the first, which shows that the
    // pose goes with the member and not with the slot.
    struct Case {
        double second, third;
        const char* second_slide;
        const char* third_slide;
    } cases[] = {
        {2, 3, "spr_zunka_slide", "spr_akwen_slide"},
        {3, 4, "spr_akwen_slide", "spr_ivrana_walk_down_dw"},
    };
    for (const Case& c : cases) {
        // The framework runs SetUp once per test, so the loop calls it again to give each case its
        // own start. make() then replaces the player pointer.
        SetUp();
        global.char_ = {1, c.second, c.third};
        make(true);
        eng::instance_create<obj_darkcontroller>(0, 0);
        auto* first = eng::get<obj_caterpillarchara>(int(global.cinstance[0]));
        auto* second = eng::get<obj_caterpillarchara>(int(global.cinstance[1]));
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        p->sliding = 1;
        hold({down});
        // The farther follower reads entry 24, which the first sliding entry reaches on frame 25.
        frame(25);  // sliding entries have reached both
        EXPECT_EQ(first->sprite_index, eng::sprite_find(c.second_slide)) << c.second;
        EXPECT_EQ(second->sprite_index, eng::sprite_find(c.third_slide)) << c.third;
        release_all();
        p->sliding = 0;
    }
}

TEST_F(Followers, LongTrailStepsDoubleTheCycle) {
    make();
    auto* z = scr_makecaterpillar(p->x, p->y, 2, 0);
    hold({right, cancel});
    frame(40);
    EXPECT_EQ(z->runmove, 1);  // 5- and 6-pixel running steps
    release_all();
    hold({right});
    // Walking steps need 13 advances to reach entry 12; until then the follower still replays
    // running steps and keeps the faster cycle.
    frame(20);
    EXPECT_EQ(z->runmove, 0);
}

TEST_F(Followers, FacingWritesReachDelayedFollowersLater) {
    make();
    auto* near = scr_makecaterpillar(p->x, p->y, 2, 0);
    auto* far = scr_makecaterpillar(p->x, p->y, 3, 3);  // delay 48
    hold({right});
    // Sixty steps fill the trail past entry 48 with right-facing points, so the far follower
    // starts from a known direction.
    frame(60);
    release_all();
    scr_caterpillar_facing(2);
    frame();
    EXPECT_EQ(near->sprite_index, near->usprite);  // delay 12 <= 24: turns at once
    EXPECT_EQ(far->sprite_index, far->rsprite);
    hold({right});
    global.facing = 1;
    // After 23 advances entry 48 holds what was entry 25, which still faces right. One more brings
    // up the old entry 24, where the upward facing was written.
    frame(23);
    EXPECT_EQ(far->facing[48], 1);
    frame();  // 24 advances carried entry 24 to 48
    EXPECT_EQ(far->facing[48], 2);
    EXPECT_EQ(far->sprite_index, far->usprite);
}

TEST_F(Followers, LetterNumbersAndUnknownFacing) {
    struct Case {
        const char* l;
        double n;
    };
    // These are the numbers global.facing uses: 0 down, 1 right, 2 up, 3 left. Anything else gives
    // -1.
    for (Case c : {Case{"d", 0}, {"r", 1}, {"u", 2}, {"l", 3}, {"x", -1}, {"", -1}})
        EXPECT_EQ(scr_facing_letter_to_number(c.l), c.n) << c.l;
    make();
    auto* z = scr_makecaterpillar(p->x, p->y, 2, 0);
    z->sprite_index = z->lsprite;
    scr_caterpillar_facing_single("zunka", "q");
    frame();
    EXPECT_EQ(z->sprite_index, z->lsprite);  // no direction: the sprite stays
}

TEST_F(Followers, InterpolateRebuildsAStraightLine) {
    make(true);
    auto* z = scr_makecaterpillar(100, 100, 2, 0);
    z->x = 100;
    z->y = 100;
    scr_caterpillar_interpolate(*z);
    EXPECT_EQ(z->remx[0], p->x);
    EXPECT_EQ(z->remx[12], 100);
    EXPECT_EQ(z->remy[12], 116);  // c = 16 in the dark world
    // The trail runs evenly from the player at x 200 to the follower at x 100, so the middle
    // entry, 6 of 12, lies at 150.
    EXPECT_NEAR(z->remx[6], p->x + (100 - p->x) / 2, 1e-9);
    EXPECT_EQ(z->facing[5], 0);  // the player lies mostly below
}

// Despite the function's name the recorded points stay as they were; only the followers' own
// positions change.
TEST_F(Followers, StackPutsThemOnThePlayerButKeepsTheTrail) {
    make();
    auto* i = scr_makecaterpillar(0, 0, 4, 0);
    double before = i->remy[12];
    scr_caterpillar_stackandinterpolate();
    EXPECT_EQ(i->x, p->x - 4);
    EXPECT_EQ(i->y, p->y - 18);
    EXPECT_EQ(i->remy[12], before);
}

TEST_F(Followers, MakeCaterpillarGivesNamesAndSets) {
    make(true);
    struct Case {
        double who;
        const char* name;
        const char* down;
    };
    // Number 9 belongs to no member and falls back to Zunka's name and sprites. Slot 2 gives the
    // target 12 * (2 + 1) = 36.
    const Case cases[] = {
        {2, "zunka", "spr_zunka_walk_down_dw"},     {3, "akwen", "spr_akwen_walk_down"},
        {4, "ivrana", "spr_ivrana_walk_down_dw"},   {5, "ulwick", "spr_ulwick_walk_down_dw"},
        {6, "glimtrotter", "spr_glimtrotter_walk"}, {9, "zunka", "spr_zunka_walk_down_dw"}};
    for (const Case& c : cases) {
        auto* f = scr_makecaterpillar(0, 0, c.who, 2);
        EXPECT_EQ(f->name, c.name);
        EXPECT_EQ(f->dsprite, eng::sprite_find(c.down)) << c.who;
        EXPECT_EQ(f->target, 36);
        EXPECT_EQ(f->image_xscale, 2);
    }
    // At this plot value only the down sprite is checked to change; the up sprite remains the
    // usual one.
    global.plot = 95;
    auto* iv = scr_makecaterpillar(0, 0, 4, 0);
    EXPECT_EQ(iv->dsprite, eng::sprite_find("spr_ivrana_walk_down_headtilt_dw"));
    EXPECT_EQ(iv->usprite, eng::sprite_find("spr_ivrana_walk_up_dw"));
}

TEST_F(Followers, PartyChanges) {
    global.char_ = {1, 2, 0};
    scr_getchar(3);
    EXPECT_EQ(global.char_[2], 3);
    scr_getchar(4);  // full: nothing changes
    EXPECT_EQ(global.char_[2], 3);
    global.char_ = {1, 0, 0};
    scr_getchar(2);
    // There is no check for a member who is already in the party: the same number simply takes the
    // next empty slot.
    scr_getchar(2);  // twice: two slots
    EXPECT_EQ(global.char_[1], 2);
    EXPECT_EQ(global.char_[2], 2);
    // Both menu values start away from their reset values, so the checks below can tell that
    // scr_losechar() wrote them.
    global.submenucoord[7] = 3;
    global.charselect = 2;
    scr_losechar();
    EXPECT_EQ(global.char_[1], 0);
    EXPECT_EQ(global.char_[2], 0);
    EXPECT_EQ(global.char_[0], 1);
    EXPECT_EQ(global.charselect, -1);
    EXPECT_EQ(global.submenucoord[7], 0);
}

TEST_F(Followers, MarkersStandInAndHandBack) {
    make(true);
    global.char_ = {1, 2, 3};
    auto* z = scr_makecaterpillar(p->x, p->y, 2, 0);
    auto* a = scr_makecaterpillar(p->x, p->y, 3, 1);
    auto* scene = eng::instance_create<obj_ow_test_scene>(0, 0);
    scr_markify_caterpillar(*scene);
    auto* mz = eng::get<obj_marker>(int(scene->z));
    auto* ma = eng::get<obj_marker>(int(scene->a));
    ASSERT_NE(mz, nullptr);
    ASSERT_NE(ma, nullptr);
    EXPECT_FALSE(z->visible);
    EXPECT_EQ(mz->x, z->x);
    EXPECT_EQ(mz->image_xscale, 2);
    // The scene moved Akwen's marker: he is put there and his trail rebuilt.
    ma->x += 40;
    // The returning followers take their sprite from the player's facing, here 3 for left.
    global.facing = 3;
    scr_unmarkify_caterpillar(*scene);
    EXPECT_TRUE(z->visible);
    EXPECT_TRUE(a->visible);
    EXPECT_EQ(a->x, ma->x);
    EXPECT_EQ(a->y, ma->y);
    // Entry 24 is Akwen's own target, so the rebuilt trail has to end at his place: his y plus the
    // dark world's 16 and a further 10.
    EXPECT_EQ(a->remy[24], ma->y + 10 + 16);
    EXPECT_EQ(a->sprite_index, a->lsprite);
    EXPECT_FALSE(ma->is_alive());
    EXPECT_FALSE(mz->is_alive());
}

TEST_F(Followers, LineUpBehindThePlayerAfterADoor) {
    int from = room("room_line_a");
    eng::RoomData r;
    r.name = "room_line_b";
    // Taken before the room is added, the count is the index of the next free place.
    r.index = eng::world().rooms().count();
    eng::PlacedInstance m;
    m.type = "obj_markerA";
    m.x = 300;
    m.y = 200;
    eng::PlacedInstance pl;
    pl.type = "obj_mainchara";
    r.instances = {m, pl};
    int to = eng::world().rooms().add(r);
    // The room's controller makes the line once the player has its arrival spot.
    eng::register_room_creation_code("room_line_b", [] {
        auto* q = eng::find<obj_mainchara>(0);
        scr_makecaterpillar(q->x - 3, q->y - 6, 2, 0);
    });
    enter(from);
    p = player(100, 100);
    int z = scr_makecaterpillar(p->x, p->y, 2, 0)->id;
    // The door is laid over the player's box, so the two touch without a step being taken.
    eng::instance_create<obj_doorA>(p->bbox_left(), p->bbox_top());
    frame(9);
    ASSERT_EQ(eng::world().room(), to);
    EXPECT_EQ(eng::world().find_id(z), nullptr);  // each room makes its line anew
    auto* q = eng::find<obj_mainchara>(0);
    auto* nz = eng::find<obj_caterpillarchara>(0);
    ASSERT_NE(nz, nullptr);
    EXPECT_EQ(nz->remx[74], 300);
    hold({down});
    // After n steps of 3 pixels entry 12 holds y = 200 + 3 * (n - 12), which is 200 at n = 12 and
    // 203 at n = 13.
    frame(12);
    EXPECT_EQ(nz->x, 300 - 3);
    EXPECT_EQ(nz->y, 200 - 6);  // twelve advances on it still stands on the arrival spot
    frame();
    EXPECT_EQ(nz->y, 200 + 3 - 6);
    EXPECT_EQ(q->y, 200 + 13 * 3);
}

TEST_F(Followers, AkwenBlushesWhenFacedUpClose) {
    make();
    auto* a = scr_makecaterpillar(p->x, p->y, 3, 0);
    // Put him beside the player, the player facing him.
    a->x = p->x + 10;
    a->y = p->y - 12;
    global.facing = 1;
    // The timer gains one per frame while the two stay like this, and at 300 the blush sprite
    // shows. Losing free control sets it back to 0 instead of pausing it.
    frame(300);
    EXPECT_EQ(a->blushtimer, 300);
    EXPECT_EQ(a->sprite_index, eng::sprite_find("spr_akwen_walk_down_blush"));
    global.interact = 1;
    frame();
    EXPECT_EQ(a->blushtimer, 0);
}

}  // namespace

namespace {

TEST_F(Followers, VaseRunWithoutVasesWalksBackAndEnds) {
    make(true);
    global.char_ = {1, 2, 0};
    auto* z = scr_makecaterpillar(p->x - 6, p->y - 16, 2, 0);
    // The id is kept rather than the pointer because the run destroys itself when it ends, and
    // looking up the id then gives null.
    int run = eng::instance_create<obj_caterpillarchara_zunkabreakspots>(0, 0)->id;
    global.interact = 1;
    frame();
    EXPECT_TRUE(z->visible);  // waits for free control
    global.interact = 0;
    frame();
    EXPECT_FALSE(z->visible);
    EXPECT_EQ(eng::count<obj_actor>(), 1);  // an actor stands in for her
    frame(5);
    EXPECT_EQ(eng::world().find_id(run), nullptr);  // no vase: straight back to her place
    EXPECT_TRUE(z->visible);
    EXPECT_EQ(eng::count<obj_actor>(), 0);
}

TEST_F(Followers, VaseRunWithoutZunkaRemovesItself) {
    make(true);
    // Only Akwen is in line, so the run finds nobody to send and is gone within one frame.
    scr_makecaterpillar(p->x, p->y, 3, 0);
    int run = eng::instance_create<obj_caterpillarchara_zunkabreakspots>(0, 0)->id;
    frame();
    EXPECT_EQ(eng::world().find_id(run), nullptr);
}

}  // namespace
