// The acid tunnel's exit as the player meets it: where Akwen and Vrell step when Akwen asks after
// Zunka, and Zunka's return after the branch or without it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/core/flags.h"
#include "game/core/interact_states.h"
#include "game/core/view.h"
#include "game/cutscene/actor.h"
#include "game/overworld/caterpillar.h"
#include "game/overworld/obj_mainchara.h"
#include "game/story/mansion/acid_scenes.h"
#include "game/text/obj_dialoguer.h"
#include "tests/game/story/story_fixture.h"

namespace {

using namespace velflags;

// Plays the tunnel exit's scene in its shipped room and checks what is on screen while it runs as
// well as the state it leaves. The shared set-up writes the story flags before entering the room
// with Vrell and Akwen. One test reads the scene through to its end under two flag settings and
// then inspects the party. The other starts it from two heights and measures where the actors have
// moved.
class AcidExit : public story_test::ShippedRooms {
protected:
    void arrive(double branch, double skip) {
        global.darkzone = 1;
        global.plot = 150;
        global.char_ = {1, 3, 0};
        global.flag[ivrana_branch] = branch;
        global.flag[ivrana_skip] = skip;
        go("room_dw_mansion_acid_tunnel_exit");
    }
    // Visits every actor without stopping, so the last match wins; null means no actor has that
    // name at this moment.
    static obj_actor* actor_named(const char* name) {
        obj_actor* found = nullptr;
        eng::with<obj_actor>([&](obj_actor& a) {
            if (a.name == name) found = &a;
        });
        return found;
    }
};

TEST_F(AcidExit, ZunkaDropsInByAkwenAndThePartyOfThreeWalksOnInView) {
    struct Case {
        const char* what;
        double skip;
    } cases[] = {{"after the branch", 0}, {"branch refused", 1}};
    for (const Case& c : cases) {
        SetUp();
        arrive(c.skip == 0 ? 3 : 2, c.skip);
        int akwen_lines = 0, akwen_seen = 0, strays = 0;
        // The cap keeps a stuck scene from hanging the test, and the assertion after the loop
        // tells a finished scene from an exhausted count.
        for (int i = 0; i < 3000 && eng::exists<obj_ch2_scene24e>(); ++i) {
            if (eng::exists<obj_dialoguer>() && global.msg[0].find("Not at all") != std::string::npos) {
                akwen_lines += 1;
                obj_actor* a = actor_named("akwen");
                // Counted once per pass while the line is up, so a single pass with Akwen missing
                // or hidden leaves this below akwen_lines.
                akwen_seen += a && a->visible;
            }
            // Nobody waits unseen off the left edge of the view.
            eng::with<obj_actor>([&](obj_actor& a) { strays += a.visible && a.x < camerax() - 20; });
            if (i % 3 == 0) press(ow_test::confirm);
            else frame();
        }
        ASSERT_FALSE(eng::exists<obj_ch2_scene24e>()) << c.what;
        // Without this, a line that never appeared would let the next check pass as 0 == 0.
        EXPECT_GT(akwen_lines, 0) << c.what;
        EXPECT_EQ(akwen_seen, akwen_lines) << c.what << ": Akwen stands there while he speaks";
        EXPECT_EQ(strays, 0) << c.what;
        EXPECT_EQ(global.plot, 160) << c.what;
        EXPECT_EQ(global.interact, interact::free) << c.what;
        EXPECT_EQ(eng::count<obj_actor>(), 0) << c.what;
        // Vrell, Zunka, Akwen, both followers in view.
        EXPECT_EQ(global.char_[1], 2) << c.what;
        // Akwen's 3 began in slot 1; Zunka's 2 now holds that slot and Akwen has moved back one.
        EXPECT_EQ(global.char_[2], 3) << c.what;
        ASSERT_EQ(eng::count<obj_caterpillarchara>(), 2) << c.what;
        const char* order[2] = {"zunka", "akwen"};
        for (int k = 0; k < 2; ++k) {
            auto* f = eng::get<obj_caterpillarchara>(int(global.cinstance[size_t(k)]));
            ASSERT_NE(f, nullptr) << c.what;
            EXPECT_EQ(f->name, order[k]) << c.what;
            EXPECT_TRUE(f->visible) << c.what << ", " << f->name;
            EXPECT_GE(f->x, camerax()) << c.what << ", " << f->name;
            EXPECT_LE(f->x, camerax() + 640) << c.what << ", " << f->name;
        }
    }
}

TEST_F(AcidExit, AkwensQuestionStepsBothUpWhenTheyStandLowInTheRoom) {
    struct Case {
        double y;
        // Both offsets count from Vrell's start: from 800 he rises 40 and Akwen ends 50 up, ten
        // above him, just as from 740.
        double vrell_dy, akwen_dy;  // where they stand when the question comes, from Vrell's start
    } cases[] = {{740, 0, -10}, {800, -40, -50}};
    for (const Case& c : cases) {
        SetUp();
        arrive(0, 0);
        obj_mainchara* p = hero();
        ASSERT_NE(p, nullptr);
        p->x = 230;
        p->y = c.y;
        eng::with<obj_caterpillarchara>([&](obj_caterpillarchara& f) {
            f.x = 190;
            f.y = c.y;
        });
        hold({ow_test::right});
        for (int i = 0; i < 60 && global.interact == interact::free; ++i) frame();
        release_all();
        obj_actor* v = actor_named("vrell");
        ASSERT_NE(v, nullptr) << c.y;
        // Copied before the wait, since the actor itself may move during those 40 frames.
        const double vx = v->x, vy = v->y;
        frame(40);
        EXPECT_NEAR(v->y, vy + c.vrell_dy, 1) << c.y;
        obj_actor* a = actor_named("akwen");
        ASSERT_NE(a, nullptr);
        EXPECT_NEAR(a->x, vx + 70, 1) << c.y;
        EXPECT_NEAR(a->y, vy + c.akwen_dy, 1) << c.y;
    }
}

}  // namespace
