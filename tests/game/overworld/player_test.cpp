#include <cmath>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/assets/sprite_index.h"
#include "engine/base/mathx.h"
#include "engine/render/surface.h"
#include "engine/assets/image.h"
#include "game/overworld/camera.h"
#include "game/overworld/interact.h"
#include "game/overworld/markers.h"
#include "game/util/helpers.h"
#include "ow_fixture.h"

using namespace ow_test;

namespace {

// A 4x4 bullet that counts its hits on the player.
class obj_ow_test_bullet : public eng::Instance {
    VEL_OBJECT(obj_ow_test_bullet, eng::Instance)
public:
    double hits = 0;
    obj_ow_test_bullet() { sprite_index = eng::sprite_find("spr_solidblock"); }
    void user_event(int n) override {
        if (n == 5) hits += 1;
    }
};

}  // namespace

VEL_REGISTER(obj_ow_test_bullet) {}

namespace {

class Player : public Field {
protected:
    obj_mainchara* p = nullptr;
    void make(bool dark, double x = 100, double y = 200) {
        global.darkzone = dark ? 1 : 0;
        enter(room("room_test_field", 6000, 2000));
        p = player(x, y);
    }
    // The x motion of each of `n` frames.
    std::vector<double> steps(int n) {
        std::vector<double> out;
        for (int i = 0; i < n; ++i) {
            double before = p->x;
            frame();
            out.push_back(p->x - before);
        }
        return out;
    }
};

TEST_F(Player, WalkAndRunSpeedsByWorld) {
    struct Case {
        bool dark;
        bool run;
        double first, second, top;  // speed on running steps 1-11, 12-61, 62+
    };
    const Case cases[] = {{false, false, 3, 3, 3},
                          {false, true, 4, 5, 6},
                          {true, false, 4, 4, 4},
                          {true, true, 6, 8, 9}};
    for (const Case& c : cases) {
        SetUp();
        make(c.dark);
        if (c.run)
            hold({right, cancel});
        else
            hold({right});
        frame();  // cancel is ignored while the fresh player's twobuffer is 0
        auto d = steps(70);
        EXPECT_EQ(d[0], c.first) << c.dark << c.run;
        EXPECT_EQ(d[10], c.first) << c.dark << c.run;
        EXPECT_EQ(d[11], c.second) << c.dark << c.run;
        EXPECT_EQ(d[60], c.second) << c.dark << c.run;
        EXPECT_EQ(d[61], c.top) << c.dark << c.run;
        EXPECT_EQ(d[69], c.top) << c.dark << c.run;
    }
}

TEST_F(Player, DiagonalIsNotNormalised) {
    make(false);
    hold({right, down});
    double x0 = p->x, y0 = p->y;
    frame(10);
    EXPECT_EQ(p->x - x0, 30);
    EXPECT_EQ(p->y - y0, 30);
}

TEST_F(Player, AutorunAndConfigAutoRun) {
    make(true);
    p->autorun = 1;
    hold({right});
    EXPECT_EQ(steps(2)[1], 9);  // top speed at once
    p->autorun = 2;
    auto d = steps(80);
    EXPECT_EQ(d[0], 8);
    EXPECT_EQ(d[79], 8);  // the middle speed holds while autorun stays 2
    p->autorun = 0;
    p->runtimer = 0;

    // Auto-run on: cancel held walks, but a fresh twobuffer hides cancel so it runs.
    global.flag[11] = 1;
    hold({right});
    EXPECT_EQ(steps(1)[0], 6);
    hold({right, cancel});
    EXPECT_EQ(steps(1)[0], 4);
    p->twobuffer = 2;
    EXPECT_EQ(steps(1)[0], 6);  // twobuffer 1 after this step's fall
}

TEST_F(Player, BrushingAWallResetsTheRunningTimer) {
    make(false, 100, 200);
    hold({right, cancel});
    frame(20);
    EXPECT_GT(p->runtimer, 10);
    wall(p->x + 19 + 10, 0, 20, 1000);  // a wall ahead across the whole height
    frame(5);
    EXPECT_EQ(p->runtimer, 0);
    double rc = p->runcounter;
    frame(3);
    EXPECT_EQ(p->runcounter, rc);  // blocked steps are not running moves
}

TEST_F(Player, AStatuesHitboxSolidStopsThePlayer) {
    make(true, 100, 200);
    // A frozen enemy 60x80 ahead, across the player's path, becomes an obstacle.
    auto* statue = eng::instance_create<obj_ow_test_bullet>(300, p->bbox_top() - 40);
    statue->image_xscale = 60.0 / 20;
    statue->image_yscale = 80.0 / 20;
    const double made = scr_create_hitbox_solid(*statue);
    auto* wall = eng::get<obj_soliddark>(int(made));
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->bbox_left(), statue->bbox_left());
    EXPECT_EQ(wall->bbox_top(), statue->bbox_top());
    EXPECT_GE(wall->bbox_bottom(), statue->bbox_bottom() - 1);
    statue->instance_destroy();  // the statue itself is no wall: only the solid stops
    hold({right});
    frame(60);
    EXPECT_LE(p->bbox_right(), wall->bbox_left());
    EXPECT_GT(p->bbox_right(), wall->bbox_left() - 8);  // it walked up to it
}

TEST_F(Player, SlidesAroundACornerUnlessTheHeldDirectionForbidsIt) {
    // The wall's top edge lies 3 pixels above the player's feet: walking right into it
    // nudges the player up by 3 and carries it on.
    for (bool hold_down : {false, true}) {
        SetUp();
        make(false, 100, 200);  // 19x38: feet at y 237
        wall(121, 235, 40, 100);
        if (hold_down)
            hold({right, down});
        else
            hold({right});
        frame();
        if (!hold_down) {
            EXPECT_EQ(p->y, 197);
            EXPECT_EQ(p->x, 103);
        } else {
            // No slide against the held direction: it stops flush against the wall and
            // walks on downwards.
            EXPECT_EQ(p->x, 102);
            EXPECT_EQ(p->y, 203);
        }
    }
}

TEST_F(Player, NoFreePositionMeansNoMotion) {
    make(false, 100, 200);
    wall(119, 0, 40, 1000);  // flush on the right and below
    wall(0, 238, 1000, 40);
    hold({right, down});
    frame();
    EXPECT_EQ(p->x, 100);
    EXPECT_EQ(p->y, 200);
}

// A room whose walls leave a gap at its edge (a door's side, a gray box's open corner) must not let
// the player walk off the map: the edge itself stops him, in every direction and in both worlds.
TEST_F(Player, TheRoomsEdgeStopsThePlayerWhereNoWallDoes) {
    struct Case {
        const char* what;
        bool dark;
        double x, y;
        std::vector<Button> keys;
    };
    const std::vector<Case> cases = {
        {"west, running", true, 30, 200, {left, cancel}},
        {"east", true, 560, 200, {right}},
        {"north, light world", false, 300, 20, {up}},
        {"south", true, 300, 380, {down}},
        {"north-west corner", false, 20, 20, {up, left}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        global.darkzone = c.dark ? 1 : 0;
        enter(room("room_test_open_edges", 640, 480));
        p = player(c.x, c.y);
        release_all();
        for (Button b : c.keys) global.input_held[size_t(b)] = 1;
        frame(90);
        EXPECT_GE(p->bbox_left(), 0);
        EXPECT_GE(p->bbox_top(), 0);
        EXPECT_LE(p->bbox_right(), 640);
        EXPECT_LE(p->bbox_bottom(), 480);
        release_all();
        eng::world().reset();
        eng::world().rooms().clear();
    }
}

TEST_F(Player, APlayerLeftPastTheEdgeWalksBackInButNoFurtherOut) {
    enter(room("room_test_open_edges", 640, 480));
    p = player(-30, 200);  // where a scene may leave him
    hold({left});
    frame(10);
    EXPECT_EQ(p->x, -30);
    hold({right});
    frame(30);
    EXPECT_GE(p->bbox_left(), 0);
}

TEST_F(Player, FacingThroughDiagonals) {
    enum { D = 0, R = 1, U = 2, L = 3 };
    struct Case {
        const char* what;
        double start;
        std::vector<std::vector<Button>> frames;
        double want;
    };
    const Case cases[] = {
        {"up and down together faces up", D, {{up, down}}, U},
        {"up and down together faces up from facing down after walking down",
         D,
         {{down}, {up, down}},
         U},
        {"left and right together faces left", R, {{left, right}}, L},
        {"from standing, up+right faces up", D, {{}, {up, right}}, U},
        {"right then adding up keeps right", D, {{right}, {right, up}}, R},
        {"releasing right then faces up", D, {{right}, {right, up}, {up}}, U},
        {"facing left, down+right with left released faces down", D, {{left}, {down, right}}, D},
        {"a newly pressed opposite key turns", D, {{right}, {right, left}}, L},
    };
    for (const Case& c : cases) {
        SetUp();
        make(false, 500, 500);
        global.facing = c.start;
        for (const auto& f : c.frames) {
            release_all();
            for (Button b : f) global.input_held[size_t(b)] = 1;
            frame();
        }
        EXPECT_EQ(global.facing, c.want) << c.what;
    }
}

TEST_F(Player, WalkCycleAndStandingFrame) {
    make(false);
    hold({right});
    frame();
    EXPECT_EQ(p->walkbuffer, 5.25);
    frame(6);  // walktimer 10.5 after 7 walking steps
    EXPECT_EQ(p->image_index, 1);
    release_all();
    frame(8);  // walkbuffer runs out: standing frame, timer raised to its quarter's end
    EXPECT_EQ(p->image_index, 0);
    EXPECT_EQ(std::fmod(p->walktimer, 10), 9.5);
}

TEST_F(Player, DarkWorldFootstepsOncePerFrameVisit) {
    make(true);
    hold({right});
    frame(27);  // one walk cycle at 1.5 per step passes frames 1 and 3 once
    int one = 0, two = 0;
    for (const auto& s : ow::sound_log()) one += s == "snd_step1", two += s == "snd_step2";
    EXPECT_EQ(one, 1);
    EXPECT_EQ(two, 1);
    ow::sound_log().clear();
    global.flag[31] = 1;
    frame(27);
    EXPECT_TRUE(ow::sound_log().empty());
}

TEST_F(Player, MenuKeyOpensOnlyWhenAllowed) {
    struct Case {
        const char* what;
        double menulock, battlemode, swordmode, threebuffer, interact;
        bool opens;
        const char* menu_object = "obj_overworldc";
    };
    const Case cases[] = {
        {"free", 0, 0, 0, -1, 0, true},          {"menulock", 1, 0, 0, -1, 0, false},
        {"heart mode", 0, 1, 0, -1, 0, false},   {"sword mode", 0, 0, 1, -1, 0, false},
        {"threebuffer 1", 0, 0, 0, 1, 0, false}, {"in a dialogue", 0, 0, 0, -1, 1, false},
        {"dark controller", 0, 0, 0, -1, 0, true, "obj_darkcontroller"},
        // Nothing in the room could close it again, so the key does nothing.
        {"no menu object", 0, 0, 0, -1, 0, false, ""}};
    for (const Case& c : cases) {
        SetUp();
        make(false);
        if (eng::TypeInfo* t = eng::type_find(c.menu_object)) eng::world().create(*t, 0, 0);
        frame();
        global.flag[7] = c.menulock;
        p->battlemode = c.battlemode;
        p->swordmode = c.swordmode;
        p->threebuffer = c.threebuffer;
        global.interact = c.interact;
        press(menu);
        EXPECT_EQ(global.interact == 5, c.opens) << c.what;
        if (c.opens) {
            EXPECT_EQ(p->twobuffer, 1) << "set to 2, then the step's fall";
        }
    }
}

TEST_F(Player, BulletHitAlarmGivesControlBack) {
    make(false);
    global.interact = 1;
    p->alarm[1] = 7;
    frame(6);
    EXPECT_EQ(global.interact, 1);
    frame();
    EXPECT_EQ(global.interact, 0);
}

TEST_F(Player, ViewFollowsAndStopsAtRoomEdges) {
    struct Case {
        bool dark;
        double x, y, vx, vy;
    };
    // Light: x - 320 + 11, y - 240 + 17. Dark (38x76 drawn): x - floor(320 - 19), y - (240 - 38).
    const Case cases[] = {{false, 1000, 800, 691, 577},
                          {false, 10, 10, 0, 0},
                          {false, 5990, 1990, 6000 - 640, 2000 - 480},
                          {true, 1000, 800, 699, 598}};
    for (const Case& c : cases) {
        SetUp();
        make(c.dark, c.x, c.y);
        frame();
        EXPECT_EQ(camerax(), c.vx) << c.dark << " " << c.x;
        EXPECT_EQ(cameray(), c.vy) << c.dark << " " << c.y;
    }
}

TEST_F(Player, CutsceneLeavesTheViewAlone) {
    make(false, 1000, 800);
    frame();
    p->cutscene = 1;
    p->x += 300;
    frame();
    EXPECT_EQ(camerax(), 691);
}

TEST_F(Player, SwordSlashHoldsControlFifteenSteps) {
    make(true);
    frame();
    p->swordmode = 1;
    press(confirm);  // step n
    EXPECT_EQ(global.interact, 4);
    EXPECT_EQ(p->swordcon, 1);
    frame(14);  // through step n + 14
    EXPECT_EQ(global.interact, 4);
    hold({right});
    double x0 = p->x;
    frame();  // step n + 15 walks again
    EXPECT_EQ(global.interact, 0);
    EXPECT_EQ(p->x - x0, 4);
}

TEST_F(Player, SlashFacingLeftIsMirrored) {
    make(true);
    frame();
    p->swordmode = 1;
    hold({left});
    frame();
    release_all();
    double x = p->x;
    press(confirm);
    auto* m = eng::get<obj_marker>(int(p->slashmarker));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->x, x + p->sprite_width());
    EXPECT_EQ(m->image_xscale, -2);
}

TEST_F(Player, HeartShapesHitBullets) {
    make(true, 100, 100);
    struct Case {
        const char* what;
        double bx, by;
        double hits;
    };
    // The rectangle (112..127, 140..149) and the two lines down to the tip at (119, 157).
    const Case cases[] = {{"in the rectangle", 115, 142, 1},
                          {"on the tip, under both lines", 118, 155, 2},
                          {"beside the heart", 140, 142, 0},
                          {"below the tip", 117, 160, 0}};
    for (const Case& c : cases) {
        auto* b = eng::instance_create<obj_ow_test_bullet>(c.bx, c.by);
        b->image_xscale = b->image_yscale = 0.2;  // 4x4
        p->heart_hits(obj_ow_test_bullet::static_type());
        EXPECT_EQ(b->hits, c.hits) << c.what;
        b->instance_destroy();
    }
}

TEST_F(Player, HeartLayersFadeInOverTwentyFrames) {
    make(true);
    p->battlemode = 1;
    frame(19);
    EXPECT_LT(p->battlealpha, 0.8);
    frame();
    EXPECT_NEAR(p->battlealpha, 0.8, 1e-9);
    p->battlemode = 0;
    frame(10);
    EXPECT_LE(p->battlealpha, 0.0 + 1e-9);
}

// The heart's outline is drawn whether or not the sword is out.
TEST_F(Player, HeartOutlineShowsInBothModes) {
    // The outline's pixels on the picture, minus what the same frame shows without the heart.
    auto outline_seen = [&](double swordmode) {
        std::vector<uint32_t> with, without;
        for (double battle : {1.0, 0.0}) {
            SetUp();
            make(true);
            p->swordmode = swordmode;
            p->swordsprite = p->rsprite;
            p->battlemode = battle;
            frame(20);
            auto& out = battle == 1 ? with : without;
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x)
                    out.push_back(eng::surface_getpixel(eng::application_surface(),
                                                        int(p->x) + 12 + x, int(p->y) + 40 + y));
        }
        int differ = 0;
        for (size_t i = 0; i < with.size(); ++i) differ += with[i] != without[i];
        return differ;
    };
    EXPECT_GT(outline_seen(0), 32);
    EXPECT_GT(outline_seen(1), 32);
}

TEST_F(Player, MoveStepSolidsKeepsAFreeAxisOrPushesOn) {
    make(false, 100, 200);
    wall(120, 0, 40, 1000);
    // Diagonal into a wall on the right: only the vertical part is free.
    double moved = scr_move_step_solids_direction(*p, 8, 315);
    EXPECT_NEAR(p->x, 100, 1e-9);
    EXPECT_NEAR(p->y, 200 + 8 * std::sin(eng::pi / 4), 1e-9);
    EXPECT_NEAR(moved, 8 * std::sin(eng::pi / 4), 1e-9);
}

TEST_F(Player, MoveStepSolidsPushesOnWhenEveryAxisIsBlocked) {
    make(false, 100, 200);
    wall(90, 190, 60, 60);  // the player stands inside a wall
    scr_move_step_solids_direction(*p, 5, 0);
    EXPECT_NEAR(p->x, 105, 1e-9);  // it does not stop
}

TEST_F(Player, LongWallStretchesAtCreation) {
    make(false);
    auto* w = eng::instance_create<obj_solidlong>(0, 0);
    EXPECT_EQ(w->sprite_width(), 200 * 20);
    EXPECT_FALSE(w->visible);
}

}  // namespace
