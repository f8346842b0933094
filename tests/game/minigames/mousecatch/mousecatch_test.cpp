// The mouse-balloon room: the holes answer by what the bucket holds and take its mice one
// every 5 frames, the bucket hole takes the bucket, the release hole sends a mouse up, a
// falling mouse is caught inside the bucket and lost below the floor line, and losing one
// during the game tips the bucket.
#include <gtest/gtest.h>

#include "game/core/flags.h"
#include "game/core/interact_states.h"
#include "game/cutscene/actor.h"
#include "game/overworld/caterpillar.h"
#include "game/fx/balloon.h"
#include "game/minigames/mousecatch/mousecatch.h"
#include "game/overworld/obj_mainchara.h"
#include "game/state/globals.h"
#include "game/story/city/postbaseball.h"
#include "game/text/obj_dialoguer.h"
#include "tests/game/story/story_fixture.h"

using namespace ow_test;

namespace {

// Runs the shipped mouse-balloon room and checks its holes, bucket, balloons and catching game
// from outside. The fixture sets plot and dark-zone globals before entering the room, then keeps
// the room's controller, whose fields hold the ids of the pillars, balloons and blocks; get()
// turns such an id into a typed pointer. Tests put the bucket on with a chosen count, trigger a
// hole through user_event(0), let the dialogue end with finish(), and step frames to watch counts
// and states change. The later tests write the controller's minigame fields directly to enter the
// game midway.
class Holes : public story_test::ShippedRooms {
protected:
    obj_room_dw_city_postbaseball* c = nullptr;
    void SetUp() override {
        ShippedRooms::SetUp();
        global.plot = 95;
        global.darkzone = 1;
        go("room_dw_city_postbaseball_3");
        c = eng::find<obj_room_dw_city_postbaseball>();
        ASSERT_NE(c, nullptr);
    }
    // Vrell picks the bucket up from the floor and puts it on.
    obj_vrell_headobj* wear_bucket(double mice) {
        // The pickup may be gone already, so its event is fired when the id still resolves. A
        // later call would then just find the worn bucket and set a new count.
        if (auto* pick = get<obj_vrell_putonheadobj>(c->bucket)) pick->user_event(0);
        frame(10);
        auto* b = eng::find<obj_vrell_headobj>();
        // A fatal assertion needs a void function, so a missing bucket is recorded here and the
        // null goes back to the caller.
        EXPECT_NE(b, nullptr);
        if (b) b->miceheld = mice;
        return b;
    }
    template <class T>
    T* get(double id) {
        return eng::get<T>(int(id));
    }
    std::string reply_of(eng::Instance& hole) {
        // The text is copied at once, before later messages can replace it. The dialogue is left
        // open, so a test that goes on to step the hole's work calls finish() first.
        hole.user_event(0);
        const std::string s = global.msg[0];
        return s;
    }
};

TEST_F(Holes, TheRoomIsBuiltWithItsHolesBlocksAndFirstBalloon) {
    auto* p1 = get<obj_mouseballoon_pillar>(c->pillar1);
    auto* p3 = get<obj_mouseballoon_pillar>(c->pillar3);
    ASSERT_NE(p1, nullptr);
    ASSERT_NE(p3, nullptr);
    EXPECT_EQ(p1->micerequired, 1);
    EXPECT_EQ(p3->micerequired, 20);
    EXPECT_EQ(eng::count<obj_solidblocksized>(), 4);
    auto* b = get<obj_cybercity_balloon>(c->balloon[0]);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->balloonid, 0);
    EXPECT_TRUE(eng::exists<obj_city_cyberballoon_mouse>());
}

TEST_F(Holes, AMiceHoleAnswersByWhatTheBucketHolds) {
    auto* p3 = get<obj_mouseballoon_pillar>(c->pillar3);
    // Asked before wear_bucket(), so this is the answer with no bucket worn. The next two asks sit
    // on either side of the limit: 19 is one short of the 20 required and 20 is just enough.
    EXPECT_NE(reply_of(*p3).find("you don't have any mice"), std::string::npos);
    auto* b = wear_bucket(19);
    EXPECT_NE(reply_of(*p3).find("enough mice"), std::string::npos);
    EXPECT_EQ(p3->myinteract, 3);
    b->miceheld = 20;
    EXPECT_NE(reply_of(*p3).find("You put the mice"), std::string::npos);
    EXPECT_EQ(p3->myinteract, 1);
}

TEST_F(Holes, TwentyMiceGoInOneEveryFiveFramesThenTheBlockOpens) {
    auto* p3 = get<obj_mouseballoon_pillar>(c->pillar3);
    auto* b = wear_bucket(20);
    // The block's id is kept from before the hole starts, so the later check asks about that very
    // block whatever the controller's field holds by then.
    const double block = c->blockforcefield3;
    p3->user_event(0);
    ASSERT_TRUE(finish());
    EXPECT_EQ(b->miceheld, 19) << "the first goes at once";
    // One of the 20 mice has gone when the dialogue ends, which leaves 19 steps of 5 frames, 95 in
    // all. The hole is then satisfied but not yet completed; that follows within the next 30
    // frames.
    frame(5 * 19);
    EXPECT_EQ(b->miceheld, 0);
    EXPECT_EQ(p3->micerequired, 0);
    EXPECT_EQ(p3->completed, 0);
    frame(30);
    EXPECT_EQ(p3->completed, 1);
    EXPECT_FALSE(i_ex(block)) << "its block is gone";
    // Control comes back later than the block opens, so completed == 1 does not mean that the
    // player can move yet.
    EXPECT_EQ(global.interact, interact::scene);
    frame(10);
    EXPECT_EQ(global.interact, interact::free);
    EXPECT_NE(reply_of(*p3).find("full of mice"), std::string::npos);
}

TEST_F(Holes, AHoleNeedingOneTakesEveryCarriedMouse) {
    auto* p1 = get<obj_mouseballoon_pillar>(c->pillar1);
    // Three mice for a hole that needs one. At 5 frames a mouse the last two take 10 frames, so
    // the 60 below also cover the pause before completion.
    auto* b = wear_bucket(3);
    p1->user_event(0);
    ASSERT_TRUE(finish());
    frame(60);
    EXPECT_EQ(b->miceheld, 0);
    EXPECT_EQ(p1->completed, 1);
}

TEST_F(Holes, TheBucketHoleTakesTheBucketItself) {
    auto* bp = get<obj_mouseballoon_pillar_bucket>(c->bucketpillar);
    wear_bucket(0);
    EXPECT_NE(reply_of(*bp).find("put the bucket"), std::string::npos);
    ASSERT_TRUE(finish());
    // The bucket leaves within two frames of the dialogue's end, well before the hole reports
    // itself completed.
    frame(2);
    EXPECT_FALSE(eng::exists<obj_vrell_headobj>());
    frame(40);
    EXPECT_EQ(bp->completed, 1);
    EXPECT_EQ(bp->micerequired, 0);
}

TEST_F(Holes, TheReleaseHoleIsSilentWhileItsBalloonFloatsOrMiceAreCarried) {
    auto* r = get<obj_mouseballoon_pillar_release>(c->pillaremerge);
    auto* b = wear_bucket(1);
    EXPECT_NE(reply_of(*r).find("silent"), std::string::npos);
    ASSERT_TRUE(finish());
    b->miceheld = 0;
    // Counted as a difference, because the room already holds its own first balloon.
    const int before = eng::count<obj_cybercity_balloon>();
    EXPECT_NE(reply_of(*r).find("nibbet came out"), std::string::npos);
    ASSERT_TRUE(finish());
    frame();
    EXPECT_EQ(eng::count<obj_cybercity_balloon>(), before + 1);
    auto* mine = get<obj_cybercity_balloon>(r->myballoon);
    ASSERT_NE(mine, nullptr);
    // An id of -1 sets this balloon apart from the room's own, whose first one carries id 0.
    EXPECT_EQ(mine->balloonid, -1);
    frame(3);
    // A few frames after the release the hole ignores the event, and myinteract staying 0 shows
    // that no dialogue began.
    r->user_event(0);
    EXPECT_EQ(r->myinteract, 0) << "no answer while its picture drops back";
    frame(20);
    EXPECT_NE(reply_of(*r).find("silent"), std::string::npos) << "its balloon still floats";
}

TEST_F(Holes, AFallingMouseIsCaughtInsideTheBucketAndPushedAtItsRim) {
    obj_mainchara* p = hero();
    p->x = 300;
    p->y = 300;
    auto* b = wear_bucket(0);
    struct Case {
        double dx;
        double caught;
        double pushed;
    } cases[] = {{20, 1, 0}, {1, 0, -4}};
    // With dx 20 the mouse starts well inside the left edge and is counted. With dx 1 it touches
    // the rim, stays uncounted and is moved 4 to the left, away from the bucket.
    for (const Case& k : cases) {
        b->miceheld = 0;
        auto* m = eng::instance_create<obj_city_cyberballoon_mouse>(b->bbox_left() + k.dx, b->bbox_top() - 4);
        m->falling = 1;
        const double x0 = m->x;
        // The id is read before the step, since a caught mouse may be destroyed and its pointer
        // must not be used. The pointer is touched again only after the id is known to exist.
        const int mid = m->id;
        frame();
        EXPECT_EQ(b->miceheld, k.caught) << k.dx;
        if (k.caught == 0) {
            ASSERT_TRUE(eng::instance_exists(mid));
            EXPECT_NEAR(m->x - x0, k.pushed, 0.01);
            m->instance_destroy();
        }
    }
}

TEST_F(Holes, LosingAMouseInTheGameTipsTheBucketAndDropsUpToTenMice) {
    // Each pair is mice held and mice left. Ten are dropped at most: 14 leaves 4, while 7 stops at
    // 0 and does not go negative.
    const double cases[][2] = {{7, 0}, {14, 4}};
    auto* b = wear_bucket(0);
    ASSERT_NE(b, nullptr);
    for (auto [held, left] : cases) {
        b->miceheld = held;
        c->minigame = 1;
        c->minigamecon = 99;  // the game's own rhythm stays out of this
        // The mouse starts far from the bucket and already falling, so it is lost within the three
        // frames below.
        auto* m = eng::instance_create<obj_city_cyberballoon_mouse>(1200, 365);
        m->falling = 1;
        frame(3);
        EXPECT_EQ(b->miceheld, left) << held;
        EXPECT_EQ(global.interact, interact::scene) << "the player freezes";
        // The tipping has to finish before the next pair, which reuses the same bucket and expects
        // a fresh failure.
        frame(80);
        EXPECT_EQ(b->mousefailcon, 0);
        EXPECT_EQ(global.interact, interact::free);
    }
}

TEST_F(Holes, AMissedFirstMouseBringsItsBalloonBack) {
    auto* b = get<obj_cybercity_balloon>(c->balloon[0]);
    b->burst();
    frame(60);
    // The slot is read again because the replacement is a new instance with its own id; the first
    // pointer is not used after the burst.
    auto* again = get<obj_cybercity_balloon>(c->balloon[0]);
    ASSERT_NE(again, nullptr) << "a new balloon with a new mouse";
    frame(20);
    EXPECT_NEAR(again->x, c->ballremx[0], 0.01);
    EXPECT_GE(again->y, 60) << "back at its height, bobbing under the stop line";
    EXPECT_LE(again->y, 80);
}

TEST_F(Holes, WithTwentyCarriedTheGameEndsAtTheNextQuietPointOfTheSwitchCycle) {
    auto* b = wear_bucket(20);
    c->minigame = 1;
    c->minigamecon = 1;
    c->switchtimer = 20;
    // Starting at 20, 38 frames bring the timer to 58 and the game still runs although twenty mice
    // are held. The 39th frame reaches 59 and ends it.
    frame(38);
    EXPECT_EQ(c->minigame, 1);
    EXPECT_EQ(b->miceheld, 20);
    frame();
    EXPECT_EQ(c->minigame, 2) << "step 59 of the cycle";
}

}  // namespace

namespace {

// The whole catching game: the second block opens it, the party lines up, Zunka and Akwen
// take turns on the switch while Ivrana lets balloons out, and twenty mice end it; the party
// walks on behind Vrell and the way back is guarded by what the bucket holds.
TEST_F(Holes, TheSecondBlockStartsTheGameAndTwentyMiceEndIt) {
    auto* b = wear_bucket(0);
    ASSERT_NE(b, nullptr);
    // Completing the second hole directly skips the mice it would need, so the bucket enters the
    // game empty.
    get<obj_mouseballoon_pillar>(c->pillar2)->completed = 1;
    frame();
    EXPECT_EQ(global.flag[velflags::menulock], 1);
    ASSERT_TRUE(confirm_until([&] { return c->minigame == 1 && c->minigamecon == 1; }, 4000));
    EXPECT_EQ(eng::count<obj_actor>(), 3) << "Zunka, Akwen and Ivrana play it as actors";
    EXPECT_FALSE(eng::exists<obj_caterpillarchara>());
    EXPECT_EQ(global.interact, interact::free);
    EXPECT_EQ(hero()->cutscene, 1) << "the camera stays on the game";
    // Both are passing states that a single look could miss, so each flag stays set once seen in
    // any of the 200 frames. The count must exceed one to show more than a lone balloon.
    bool released = false, zunka_on_switch = false;
    for (int i = 0; i < 200; ++i) {
        frame();
        released = released || eng::count<obj_cybercity_balloon>() > 1;
        zunka_on_switch = zunka_on_switch || c->switch2con == 1;
    }
    EXPECT_TRUE(released) << "Ivrana lets balloons out";
    EXPECT_TRUE(zunka_on_switch) << "someone stands on the switch in turn";
    EXPECT_EQ(c->minigame, 1) << "without twenty mice the game goes on";
    // Twenty caught, nothing left in the air to be missed.
    b->miceheld = 20;
    // A mouse still in the air could be lost and tip ten out of the bucket, which would drop the
    // count under twenty and keep the game going.
    eng::with<obj_cybercity_balloon>([](obj_cybercity_balloon& x) { x.instance_destroy(); });
    eng::with<obj_city_cyberballoon_mouse>([](obj_city_cyberballoon_mouse& x) { x.instance_destroy(); });
    ASSERT_TRUE(confirm_until([&] { return c->minigame == 7; }, 6000)) << "at " << c->minigame;
    EXPECT_EQ(b->miceheld, 20) << "the catch is kept for the third hole";
    EXPECT_EQ(global.flag[velflags::menulock], 0);
    EXPECT_EQ(eng::count<obj_caterpillarchara>(), 3);
    EXPECT_FALSE(eng::exists<obj_actor>());
    EXPECT_EQ(hero()->cutscene, 0);
    // Stepping back to 960 with the catch opens the warning, and once it is closed the hero is set
    // at 982, to the right of the guarded line.
    hero()->x = 960;
    frame();
    EXPECT_TRUE(d_ex());
    EXPECT_NE(global.msg[0].find("walk off with the mice"), std::string::npos) << global.msg[0];
    ASSERT_TRUE(finish());
    frame();
    EXPECT_EQ(hero()->x, 982);
}

}  // namespace
