// Barriers as the player meets them: gone at once when their condition is met, solid a
// frame later, fading in with the player's distance, examined only when nobody holds control.
#include "game/fx/forcefield.h"

#include "engine/core/collision.h"
#include "fx_fixture.h"
#include "game/core/flags.h"
#include "game/fx/cyber_props.h"
#include "game/overworld/field_helpers.h"
#include "game/overworld/interact.h"
#include "game/text/obj_dialoguer.h"

using namespace fx_test;

namespace {

class Barrier : public Fx {
protected:
    // Scales count units of 20 px, so 2 by 8 covers 40 x 160. The defaults of 0 for flag and plot
    // mean no condition.
    obj_forcefield* place(double x, double y, double xs, double ys, double flag = 0,
                          double plot = 0) {
        return eng::world().create<obj_forcefield>(x, y, [&](obj_forcefield& f) {
            f.image_xscale = xs;
            f.image_yscale = ys;
            f.disableflag = flag;
            f.disableplot = plot;
        });
    }
};

TEST_F(Barrier, AMetConditionRemovesItBeforeItEverBlocks) {
    struct Case {
        double flag_value, plot, disableplot;
        bool stays;
    } cases[] = {
        {1, 0, 0, false},    // its flag is already set
        {0, 40, 40, false},  // the story has reached its value
        {0, 39, 40, true},   // one short of it
        {0, 0, 0, true},     // no condition
    };
    // A story value equal to the barrier's removes it (40 against 40), one below does not. In the
    // last case both are 0, which would pass the same comparison, so a disableplot of 0 has to
    // count as no condition.
    for (const Case& c : cases) {
        room();
        global.flag[500] = c.flag_value;
        global.plot = c.plot;
        place(100, 100, 2, 8, 500, c.disableplot);
        // The block comes one frame after the barrier, so two frames are needed before its absence
        // means anything.
        frame(2);
        EXPECT_EQ(eng::exists<obj_forcefield>(), c.stays) << c.plot << " " << c.flag_value;
        EXPECT_EQ(eng::exists<obj_solidblock>(), c.stays) << "never solid when removed";
    }
}

TEST_F(Barrier, ItBecomesSolidOneFrameLaterAtTheSizeItWasGivenThatFrame) {
    room();
    auto* f = place(100, 100, 1, 1);
    EXPECT_EQ(f->image_xscale, 2) << "raised to 2 x 2";
    // The block takes its size on the next frame and not at creation, so it ends up 2 x 6, with
    // the raised width and the new height.
    f->image_yscale = 6;  // a creator resizes it in the creation frame
    EXPECT_FALSE(eng::exists<obj_solidblock>());
    frame();
    auto* b = eng::find<obj_solidblock>();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->image_xscale, 2);
    EXPECT_EQ(b->image_yscale, 6);
    f->instance_destroy();
    EXPECT_FALSE(eng::exists<obj_solidblock>()) << "its block goes with it";
}

TEST_F(Barrier, ItsAlphaFollowsThePlayersDistance) {
    room();
    auto* f = place(300, 100, 2, 8);  // 40 x 160
    auto* p = player(0, 100);
    // The box edges are inclusive pixels, hence the + 1.
    const double box_w = p->bbox_right() - p->bbox_left() + 1;
    struct Case {
        double gap, alpha;
    } cases[] = {{10, 1}, {20, 1}, {50, 0.5}, {80, 0}, {200, 0}};
    for (const Case& c : cases) {
        // Solves for the x that leaves the gap between the player's right edge and the barrier's
        // left. The last bracket is the offset of the player's box from its position.
        p->x = f->bbox_left() - c.gap - box_w - (p->bbox_left() - p->x);
        EXPECT_NEAR(f->shown_alpha(), c.alpha, 0.02) << c.gap;
    }
    // The player is still 200 px away, where the alpha was 0, so the 1 comes from stayVisible
    // alone.
    f->stayVisible = 1;
    EXPECT_EQ(f->shown_alpha(), 1);
    f->ignorealpha = 1;
    // stayVisible is still set, so ignorealpha takes precedence, and the value passes through
    // without being limited to 1.
    f->image_alpha = 3;
    EXPECT_EQ(f->shown_alpha(), 3) << "its creator drives it";
}

TEST_F(Barrier, ExaminingItNamesItOnlyWhenNobodyHoldsControl) {
    room();
    auto* f = place(100, 100, 2, 8);
    global.interact = 1;
    f->user_event(0);
    EXPECT_FALSE(eng::exists<obj_dialoguer>()) << "a scene holds control";
    global.interact = 0;
    f->skip = 1;
    f->user_event(0);
    EXPECT_FALSE(eng::exists<obj_dialoguer>()) << "barriers made by scripts say nothing";
    f->skip = 0;
    f->user_event(0);
    EXPECT_TRUE(eng::exists<obj_dialoguer>());
    EXPECT_EQ(global.interact, 1);
    EXPECT_NE(global.msg[0].find("forcefield"), std::string::npos) << global.msg[0];
    // Control is not returned by destroying the box itself but is checked a frame later.
    eng::with<obj_dialoguer>([](obj_dialoguer& d) { d.instance_destroy(); });
    frame();
    EXPECT_EQ(global.interact, 0) << "control comes back when the box is gone";
}

TEST_F(Barrier, ScriptedBarriersAreSilentAndSortedByTheirHeight) {
    room();
    eng::Instance* f = scr_forcefield(200, 300, 10, 2, 1, 1);
    ASSERT_NE(f, nullptr);
    // The script returns a plain Instance, and the cast holds only because what it makes is an
    // obj_forcefield.
    auto* ff = static_cast<obj_forcefield*>(f);
    EXPECT_EQ(ff->skip, 1);
    EXPECT_EQ(ff->stayVisible, 1);
    EXPECT_LT(ff->depth, 900000) << "by its y";
}

TEST_F(Barrier, AnOddHeightDrawsItsCapBelowTheExtent) {
    room("room_fx_test", 640, 480, 0);
    // The extent ends at y 200. The cap runs on to 220, so y 215 is painted and y 225 is not.
    auto* f = place(100, 100, 2, 5);  // 40 x 100
    f->stayVisible = 1;
    frame();
    EXPECT_NE(pixel(110, 215), eng::Color(0)) << "the flipped cap reaches 20 px below";
    EXPECT_EQ(pixel(110, 225), eng::Color(0));
}

TEST_F(Barrier, ASmallestBarrierBlocksButDrawsNothing) {
    room("room_fx_test", 640, 480, 0);
    auto* f = place(100, 100, 2, 2);
    // Keeps the barrier from fading, so the blank pixel below cannot be put down to distance.
    f->stayVisible = 1;
    frame(2);
    EXPECT_EQ(pixel(110, 110), eng::Color(0));
    EXPECT_TRUE(eng::exists<obj_solidblock>());
}

// The room's barrier stands from y 120 to 360 under a wall 32 high: the dancing bullets that
// stand for it are drawn over that field, none over the wall above it.
TEST_F(Barrier, TheMusicalDoorsBeatWallDancesOverTheFieldItStandsFor) {
    room("room_dw_cyber_musical_door", 640, 480, 0);
    // Twelve units of 20 px take it from y 120 to 360. The width of 1 is raised to 2, so its
    // middle is x 520, and the columns counted below reach 100 px to each side of it.
    place(500, 120, 1, 12);
    frame(2);
    auto inked = [](int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += pixel(x, y) != eng::Color(0);
        return n;
    };
    EXPECT_EQ(inked(420, 0, 620, 32), 0) << "nothing over the top wall";
    EXPECT_GT(inked(420, 120, 620, 360), 0) << "the bullets stand over the field";
    EXPECT_GT(inked(420, 240, 620, 360), 0) << "down to its lower half";
}

TEST_F(Barrier, InTheMusicalDoorRoomItHidesBehindABeatWallThatTheStoryRemoves) {
    room("room_dw_cyber_musical_door");
    auto* f = place(200, 100, 2, 8);
    EXPECT_FALSE(f->visible);
    auto* w = eng::find<obj_beatbullet_wall>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->x, 220) << "at its horizontal middle";
    // The story value is set before the room is entered again, so the new barrier meets it when it
    // is made.
    global.plot = 60;
    room("room_dw_cyber_musical_door");
    place(200, 100, 2, 8);
    EXPECT_FALSE(eng::exists<obj_beatbullet_wall>());
}

}  // namespace
