// The hole mice: where a mouse ends up from a start place, a heading and the tiles around it;
// when holes let mice out; hops off walls, the goal hole, and the blocks the player pushes.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/core/collision.h"
#include "game/core/flags.h"
#include "game/core/interact_states.h"
#include "game/overworld/markers.h"
#include "game/puzzles/mice/holemouse.h"
#include "game/puzzles/mice/ivrana_scared.h"
#include "game/puzzles/mice/mice_rooms.h"
#include "game/puzzles/mice/rotation.h"
#include "game/state/globals.h"
#include "tests/game/overworld/ow_fixture.h"

using namespace ow_test;

namespace {

// Headings are degrees with 0 right, 90 up, 180 left and 270 down, while y grows downward, so a
// mouse heading 270 gains y.
class Mice : public Field {
protected:
    // Some tests call this again by hand to start a fresh world in the middle of a test, not
    // always after a TearDown(), so it has to work on a fixture that is already set up.
    void SetUp() override {
        Field::SetUp();
        global.darkzone = 1;
        global.chapter = 2;
        global.lang = "en";
    }
    void enter_room(const char* name) { enter(room(name, 640, 480)); }
    // A mouse already walking at (x, y) with `dir`, on the frame before its first tick.
    obj_holemouse* walker(double x, double y, double dir) {
        auto* m = eng::instance_create<obj_holemouse>(x, y);
        // State 1 is walking. The tests below also meet 2 (reached the goal) and 5 (hopping).
        m->con = 1;
        m->firststep = false;
        m->image_alpha = 1;
        m->direction = dir;
        // The wall tests overwrite this: a mouse at 50 hops off a wall, while one at 100 on its
        // first tick does not.
        m->lifespan = 1000;
        m->blockedstart = false;  // a walker placed by hand, not let out of a hole
        return m;
    }
    // A mouse acts on every second frame, so ticks(3) runs 6 frames and takes an unhindered mouse
    // three 40-pixel cells, from y 200 to y 320.
    void ticks(int n) { frame(2 * n); }
    template <class T>
    T* tile(double x, double y) {
        return eng::instance_create<T>(x, y);
    }
};

// Tiles: 'A' turns right (down becomes left), 'C' turns left (down becomes right), placed by cell.
struct Tile {
    // 'L' and 'R' are the fixed tiles, which turn a mouse like 'C' and 'A' respectively; 'M' is
    // the movable block and turns like 'C'.
    char kind;
    double x, y;
};
struct Walk {
    const char* what;
    double dir;
    std::vector<Tile> tiles;
    int ticks;
    // The expected place and heading after `ticks`, with the heading folded into one turn.
    double ex, ey, edir;
};

TEST_F(Mice, AWalkerEndsWhereItsTilesSendIt) {
    // Every mouse starts at (200, 200), and a tile acts when it lies in the cell ahead. With 'C'
    // at (200, 240), tick 1 turns 270 into 0 on the spot and tick 2 walks to (240, 200). The two
    // corner cases are not mirror images: two 'C' tiles send the mouse left to (160, 200), two 'A'
    // tiles send it back up to (200, 160).
    const Walk cases[] = {
        {"straight on, one cell a tick", 270, {}, 3, 200, 320, 270},
        {"a counterclockwise block turns down to left, one tick standing", 270, {{'A', 200, 240}}, 2, 160, 200, 180},
        {"a clockwise block turns down to right", 270, {{'C', 200, 240}}, 2, 240, 200, 0},
        {"a fixed left tile turns like the clockwise block", 270, {{'L', 200, 240}}, 2, 240, 200, 0},
        {"a fixed right tile turns like the counterclockwise block", 90, {{'R', 200, 160}}, 2, 240, 200, 0},
        {"a corner of two clockwise tiles: the reversal is turned aside", 270, {{'C', 200, 240}, {'C', 240, 200}}, 2, 160,
         200, 180},
        {"boxed in: four looks send it back the way it came", 270, {{'A', 200, 240}, {'A', 160, 200}}, 2, 200, 160, 90},
        {"the movable block turns left too", 0, {{'M', 240, 200}}, 2, 200, 160, 90},
    };
    for (const Walk& c : cases) {
        // Each case gets its own world, so no tile or mouse is left over from the case before. A
        // failed ASSERT leaves the whole test at once, skipping the TearDown() at the end of the
        // loop and the remaining cases.
        SetUp();
        enter_room("room_test_mice");
        for (const Tile& t : c.tiles) {
            if (t.kind == 'A') tile<obj_holemouse_block_counterclockwise>(t.x, t.y);
            if (t.kind == 'C') tile<obj_holemouse_block_clockwise>(t.x, t.y);
            if (t.kind == 'L') tile<obj_holemouse_invis_clockwise>(t.x, t.y)->image_xscale = 2;
            if (t.kind == 'R') tile<obj_holemouse_invis_counterclockwise>(t.x, t.y)->image_xscale = 2;
            if (t.kind == 'M') tile<obj_holemouse_block_clockwise_moveable>(t.x, t.y);
        }
        auto* m = walker(200, 200, c.dir);
        ticks(c.ticks);
        ASSERT_TRUE(m->is_alive()) << c.what;
        EXPECT_EQ(m->x, c.ex) << c.what;
        EXPECT_EQ(m->y, c.ey) << c.what;
        // fmod folds a heading of 360 or more back into one turn. It keeps the sign, so a negative
        // heading would not match its positive equivalent.
        EXPECT_EQ(std::fmod(m->direction, 360), c.edir) << c.what;
        TearDown();
    }
}

TEST_F(Mice, ASecondTurnOnTheNextTickCostsNoExtraStop) {
    enter_room("room_test_mice");
    tile<obj_holemouse_block_clockwise>(200, 240);
    auto* m = walker(200, 200, 270);
    ticks(1);
    EXPECT_EQ(m->direction, 0);
    EXPECT_EQ(m->x, 200) << "a turn costs a tick standing";
    // It must arrive after the first tick. Had both tiles stood there from the start, they would
    // form the corner from the table above, and the mouse would end up heading 180 instead of 90.
    tile<obj_holemouse_block_clockwise>(240, 200);  // a tile arrives in the new path
    ticks(1);
    EXPECT_EQ(m->direction, 90);
    EXPECT_EQ(m->y, 160) << "turning again straight after moves on at once";
}

TEST_F(Mice, TheTurnedTileFlashes) {
    enter_room("room_test_mice");
    auto* b = tile<obj_holemouse_block_clockwise>(200, 240);
    walker(200, 200, 270);
    ticks(1);
    EXPECT_EQ(b->flash, 1);
}

TEST_F(Mice, AHoleLetsOutThreeMiceFiveFramesApartAndShuts) {
    enter_room("room_test_mice");
    auto* h = tile<obj_holemouse_generator>(200, 40);
    // The argument sets how many mice come out, one for every five: 15 gives three, and the 20
    // further down gives four.
    h->release(15);
    std::set<int> seen;
    std::vector<int> born;
    for (int f = 1; f <= 40; ++f) {
        frame();
        eng::with<obj_holemouse>([&](obj_holemouse& m) {
            // insert() reports true only the first time an id is met, so each mouse is noted once,
            // on the frame it appears. `seen` is kept across both releases so that a mouse left
            // from the first is not counted in the second; only `born` is cleared.
            if (seen.insert(m.id).second) born.push_back(f);
        });
    }
    EXPECT_EQ(born, (std::vector<int>{8, 13, 18}));
    EXPECT_EQ(h->desIndex, 5) << "the door has shut again";
    h->release(20);
    born.clear();
    for (int f = 1; f <= 40; ++f) {
        frame();
        eng::with<obj_holemouse>([&](obj_holemouse& m) {
            if (seen.insert(m.id).second) born.push_back(f);
        });
    }
    EXPECT_EQ(born.size(), 4u);
}

TEST_F(Mice, ATileUnderTheHoleStopsItsMiceButTheMovableBlockDoesNot) {
    enter_room("room_test_mice");
    auto* h = tile<obj_holemouse_generator>(200, 40);
    // The tile has to be there before the mouse is created: blockedstart is already decided when
    // the constructor call returns, before any frame has run.
    tile<obj_holemouse_block_counterclockwise>(200, 80);
    auto* m = eng::instance_create<obj_holemouse>(h->x, h->y);
    // The id is kept because the mouse is destroyed during this test; looking it up by id then
    // gives null, whereas the pointer could no longer be used.
    const int mouse = m->id;
    EXPECT_TRUE(m->blockedstart);
    frame(9);
    ASSERT_NE(eng::get<obj_holemouse>(mouse), nullptr);
    EXPECT_FALSE(m->visible);
    frame();
    EXPECT_EQ(eng::get<obj_holemouse>(mouse), nullptr) << "gone after ten frames";

    // The second half needs a world without the blocking tile, so the fixture is set up anew and
    // the room entered again.
    SetUp();
    enter_room("room_test_mice");
    tile<obj_holemouse_block_clockwise_moveable>(200, 80);
    auto* w = eng::instance_create<obj_holemouse>(200, 40);
    EXPECT_FALSE(w->blockedstart);
    frame(6);
    EXPECT_EQ(w->con, 1) << "it emerges onto the movable block's cell and walks";
    EXPECT_EQ(w->y, 80);
}

TEST_F(Mice, AWallThrowsTheMouseToTheRoomsLandingPlace) {
    struct Case {
        double scared;
        double x, y, dir;
    };
    for (Case c : {Case{0, 320, 320, 180}, Case{1, 485, 320, 90}}) {
        SetUp();
        enter_room("room_dw_city_mice");
        auto* ctl = eng::instance_create<obj_controller_dw_city_mice>(0, 0);
        // The controller's flag picks the landing place: 0 sends the mouse to (320, 320) heading
        // left, 1 to (485, 320) heading up.
        ctl->ivranaScared = c.scared;
        // The first tick takes the mouse to y 240 and the second finds the wall at y 280, which
        // starts the hop.
        wall(200, 280, 40, 40);
        auto* m = walker(200, 200, 270);
        m->lifespan = 50;
        ticks(2);
        ASSERT_EQ(m->con, 5) << "it hops off the wall";
        // Long enough for the hop to end, yet short enough that the mouse has not walked on from
        // the landing place, since the position is compared exactly.
        frame(16 + 6);
        EXPECT_EQ(m->con, 1);
        EXPECT_EQ(m->x, c.x);
        EXPECT_EQ(m->y, c.y);
        EXPECT_EQ(m->direction, c.dir);
        TearDown();
    }
}

TEST_F(Mice, AFreshMouseDoesNotHopOffAWall) {
    enter_room("room_test_mice");
    wall(240, 200, 40, 40);
    auto* m = walker(200, 200, 0);
    m->lifespan = 100;
    frame(2);  // its first tick takes it into the wall within its first three frames
    EXPECT_EQ(m->con, 1);
}

TEST_F(Mice, TheGoalInTheFirstRoomSolvesItOnce) {
    enter_room("room_dw_city_mice");
    global.plot = 70;
    auto* ctl = eng::instance_create<obj_controller_dw_city_mice>(0, 0);
    // Two cells below the mouse: it walks to y 240 on the first tick and reaches the goal on the
    // second.
    eng::instance_create<obj_holemouse_goal>(200, 280);
    auto* m = walker(200, 200, 270);
    const int mouse = m->id;
    ticks(2);
    EXPECT_EQ(m->con, 2);
    EXPECT_EQ(ctl->victory, 1);
    EXPECT_EQ(global.plot, 72);
    frame(3);
    EXPECT_EQ(eng::get<obj_holemouse>(mouse), nullptr) << "it has gone into the hole";
}

TEST_F(Mice, AMouseHoppingOverTheGoalPassesItAndTurnsHarmless) {
    enter_room("room_test_mice");
    // The goal sits at the midpoint of the hop set up below, from (200, 200) to (320, 280), so the
    // mouse passes right over it while still in the air.
    eng::instance_create<obj_holemouse_goal>(260, 240);
    auto* m = walker(200, 200, 270);
    // The hop is started by hand, with no wall involved. A mouse that took the goal would be in
    // state 2 instead of staying in 5.
    m->con = 5;
    m->bouncecon = 1;
    m->bounceTargetX = 320;
    m->bounceTargetY = 280;
    m->bouncefromx = 200;
    m->bouncefromy = 200;
    frame(8);
    EXPECT_EQ(m->con, 5);
    EXPECT_TRUE(m->nointeract);
}

TEST_F(Mice, TheSecondRoomsGoalRecordsItWasReached) {
    enter_room("room_dw_city_mice2");
    global.plot = 75;
    eng::instance_create<obj_holemouse_goal>(200, 280);
    walker(200, 200, 270);
    ticks(2);
    EXPECT_EQ(global.plot, 77);
    // Half marks the goal as reached with the ending still to come. The lever test at the end of
    // the track tests relies on the difference: 0.5 still lets the lever engage, 1 does not.
    EXPECT_EQ(global.flag[velflags::mice2solved], 0.5);
}

// ---- Blocks and the bell ----

class Blocks : public Mice {
protected:
    obj_mainchara* p = nullptr;
    void SetUp() override {
        Mice::SetUp();
        enter_room("room_test_mice");
    }
    // Facing 1 pushes right and facing 0 pushes down. Control is set free first, since a push
    // takes it away until the block has settled.
    void push(eng::Instance& b, double facing) {
        global.facing = facing;
        global.interact = interact::free;
        scr_interact(b);
    }
};

TEST_F(Blocks, APushMovesTheBlockOneCellInFiveFrames) {
    auto* b = tile<obj_holemouse_block_counterclockwise>(200, 200);
    push(*b, 1);
    // Control is taken at once, before any frame has run, so the player cannot walk during the
    // slide.
    EXPECT_EQ(global.interact, interact::scene);
    frame(5);
    EXPECT_EQ(b->x, 240);
    EXPECT_EQ(b->y, 200);
    EXPECT_EQ(global.interact, interact::free);
    EXPECT_TRUE(played("snd_mouseblock_push"));
}

TEST_F(Blocks, AWallRefusesThePushButTheSoundPlays) {
    auto* b = tile<obj_holemouse_block_clockwise>(200, 200);
    wall(240, 200, 40, 40);
    push(*b, 1);
    // As long as a successful push takes, so a block that was going to move would have done so by
    // now.
    frame(5);
    EXPECT_EQ(b->x, 200);
    EXPECT_EQ(global.interact, interact::free);
    EXPECT_TRUE(played("snd_mouseblock_push"));
}

TEST_F(Blocks, MiceAndTilesDoNotStopAPush) {
    auto* b = tile<obj_holemouse_block_counterclockwise>(200, 200);
    tile<obj_holemouse_invis_clockwise>(200, 240)->image_xscale = 2;
    push(*b, 0);
    frame(5);
    EXPECT_EQ(b->y, 240);
}

TEST_F(Blocks, InTheSecondRoomBlocksDoNotMoveAndMakeNoSound) {
    // This replaces the test room from SetUp(). The push is otherwise the same as in the first
    // block test, so the room alone makes the difference.
    enter_room("room_dw_city_mice2");
    auto* b = tile<obj_holemouse_block_counterclockwise>(200, 200);
    push(*b, 1);
    frame(5);
    EXPECT_EQ(b->x, 200);
    EXPECT_FALSE(played("snd_mouseblock_push"));
}

TEST_F(Blocks, TheBellSendsEveryPushableBlockHomeAndFreesThePlayerAfterTwentyFrames) {
    auto* a = tile<obj_holemouse_block_counterclockwise>(200, 200);
    auto* mv = tile<obj_holemouse_block_clockwise_moveable>(300, 200);
    auto* fixed = tile<obj_holemouse_invis_clockwise>(400, 200);
    // Home is where a block was created, so changing the coordinates afterwards is enough to
    // displace it. The fixed tile is displaced too, to show that the bell leaves it alone.
    a->x = 280;
    mv->y = 120;
    fixed->x = 440;
    auto* bell = tile<obj_resetBell>(100, 100);
    scr_interact(*bell);
    frame(5);
    EXPECT_EQ(a->x, 200) << "home, still invisible, on the fifth frame";
    EXPECT_FALSE(a->visible);
    // 5 + 14 makes 19 frames, the last on which the player is still held; the single frame after
    // it is the twentieth.
    frame(14);
    EXPECT_EQ(global.interact, interact::scene);
    frame();
    EXPECT_EQ(global.interact, interact::free);
    EXPECT_EQ(a->image_alpha, 1);
    EXPECT_EQ(mv->y, 200);
    EXPECT_EQ(fixed->x, 440) << "fixed tiles stay";
}

// ---- Ivrana's leap ----

TEST_F(Mice, ALeapLands19FramesLaterExactlyOnItsTarget) {
    enter_room("room_test_mice");
    auto* s = eng::instance_create<obj_ivrana_scared>(100, 200);
    s->aim(485, 225);
    // Setting the alarm by hand stands in for a mouse scaring her: it fires on the next frame and
    // the leap begins there. That frame and the 18 after it make up the 19.
    s->alarm[0] = 1;
    frame(1);
    EXPECT_EQ(s->con, 2);
    frame(18);
    EXPECT_EQ(s->con, 4);
    EXPECT_EQ(s->x, 485);
    EXPECT_EQ(s->y, 225);
    frame(2);
    EXPECT_EQ(s->con, 0);
    EXPECT_EQ(s->graceperiod, 30);
}

TEST_F(Mice, AMouseCannotScareHerDuringTheGracePeriod) {
    enter_room("room_test_mice");
    // She stands in the cell the mouse enters on its first tick, so only the grace period can keep
    // her in state 0.
    auto* s = eng::instance_create<obj_ivrana_scared>(200, 240);
    s->graceperiod = 30;
    walker(200, 200, 270);
    ticks(1);
    frame(1);
    EXPECT_EQ(s->con, 0);
}

TEST_F(Mice, InTheSecondRoomEveryScareSendsHerToHerSpot) {
    enter_room("room_dw_city_mice2");
    auto* ctl = eng::instance_create<obj_controller_city_mice2>(0, 0);
    auto* s = eng::instance_create<obj_ivrana_scared>(100, 200);
    s->alarm[0] = 1;
    // No aim() is given here, so the room supplies the target. 21 frames cover the 19 of the leap
    // and the two in which she settles.
    frame(21);
    EXPECT_EQ(s->x, 370);
    EXPECT_EQ(s->y, 166);
    ctl->victory = 1;
    ctl->con = -1;
    // Landing starts a new grace period of 30, so it is cleared before she is scared again.
    s->graceperiod = 0;
    s->alarm[0] = 1;
    frame(21);
    EXPECT_EQ(s->x, 860) << "once the goal is reached she leaps at the switch";
}

}  // namespace

// ---- Tracks and levers ----

namespace {

// A lever already engaged with an eight-tile ring, and a hole whose mice lock that ring.
class Tracks : public Mice {
protected:
    obj_rotationTile_track3* t = nullptr;
    obj_rotationController_track* lever = nullptr;
    obj_holemouse_generator* hole = nullptr;
    void SetUp() override {
        Mice::SetUp();
        enter_room("room_dw_city_mice2");
        hole = eng::instance_create<obj_holemouse_generator>(520, 40);
        t = eng::instance_create<obj_rotationTile_track3>(480, 120);
        lever = eng::instance_create<obj_rotationController_track>(400, 320);
        // The lever finds its ring by object name, so this string must match the type created
        // above.
        lever->controlled = "obj_rotationTile_track3";
        frame(3);
        global.interact = interact::free;
        scr_interact(*lever);
        frame(4);  // past the input lock-out
    }
    // The ring holds instance ids, so the tile is looked up first and its slot, 0 to 7, is then
    // read by field name.
    double slot_of(int tile) {
        eng::Value v;
        inst(t->tile[size_t(tile)])->get_field("__currentposition", v);
        return v.num();
    }
};

TEST_F(Tracks, AOneFramePressTurnsTheRingOneSlotOverTenFrames) {
    ASSERT_TRUE(lever->rotate);
    const double before = slot_of(1);
    hold({right});
    frame();
    release_all();
    frame(5);
    EXPECT_TRUE(t->moving) << "still sliding";
    frame(6);  // the slide starts on the step after the press and takes ten frames
    EXPECT_FALSE(t->moving);
    // Right adds one slot and wraps round, so a tile on slot 7 goes to slot 0.
    EXPECT_EQ(slot_of(1), std::fmod(before + 1, 8));
    frame(20);
    EXPECT_EQ(slot_of(1), std::fmod(before + 1, 8)) << "no second slot without a press";
}

TEST_F(Tracks, BothDirectionsTogetherTurnNothing) {
    const double before = slot_of(1);
    // Thirty frames would leave room for more than one ten-frame slide if either direction won.
    hold({left, right});
    frame(30);
    release_all();
    frame(10);
    EXPECT_EQ(slot_of(1), before);
}

TEST_F(Tracks, TheRingStaysStillWhileMiceAreOut) {
    const double before = slot_of(1);
    press(down);
    EXPECT_EQ(hole->mousecreate, 1);
    hold({left});
    // Longer than a whole ten-frame slide, so an unlocked ring would have reached the next slot.
    frame(12);
    release_all();
    frame(12);
    EXPECT_EQ(slot_of(1), before) << "a release locks the ring while its door is open";
}

TEST_F(Tracks, ALeverRefusesOnceThePuzzleIsSolved) {
    // SetUp() leaves the lever engaged, so it is let go first; otherwise `rotate` would already be
    // true and the refusal could not be seen.
    lever->disengage();
    global.interact = interact::free;
    global.flag[velflags::mice2solved] = 1;
    frame(3);
    scr_interact(*lever);
    EXPECT_FALSE(lever->rotate);
    global.flag[velflags::mice2solved] = 0.5;
    scr_interact(*lever);
    EXPECT_TRUE(lever->rotate) << "after the goal, before the ending, it still engages";
}

}  // namespace

namespace {

TEST_F(Mice, OnThePlatformsAScareSendsHerToTheNextPlatformAndReportsIt) {
    enter_room("room_test_mice");
    auto* next = eng::instance_create<obj_marker>(300, 200);
    // Her landing height comes from this variable and not from the platform's own y: she ends at y
    // 180 although the marker stands at 200. Her x ends 120 to the right of the marker, at 420.
    next->set_var("patidealy", 180);
    std::vector<std::string> reports;
    int landed = 0;
    auto& h = ivrana_platform_hooks();
    // A copy, because `h` refers to the shared hooks themselves. The replacements capture this
    // test's locals by reference, so they must not outlive it. The checks are EXPECTs rather than
    // ASSERTs, which lets a failing check still reach the line that puts the hooks back.
    const IvranaPlatformHooks shipped = h;  // the third room's, filled at start-up
    h.platform = [&](bool) -> eng::Instance* { return next; };
    h.report = [&](const std::string& w) { reports.push_back(w); };
    h.landed = [&] { ++landed; };
    auto* s = eng::instance_create<obj_ivrana_scared>(100, 200);
    s->jumppuzzle = 1;
    s->alarm[0] = 1;
    frame(22);
    EXPECT_EQ(reports, std::vector<std::string>{"success"});
    EXPECT_EQ(s->x, 420);
    EXPECT_EQ(s->y, 180);
    EXPECT_EQ(s->hastarget, 1) << "she rides the platform she landed on";
    EXPECT_EQ(landed, 1) << "a good landing asks for a new platform";
    h = shipped;
}

}  // namespace
