// Actors and their helpers as a scene sees them: the walk's animation and facing, the
// facing table, the slots, straight moves, walks, jumps, frame players and carries.
#include "cutscene_fixture.h"
#include "engine/assets/sprite.h"
#include "engine/assets/sprite_index.h"
#include "engine/assets/image.h"
#include "game/overworld/caterpillar.h"
#include "game/overworld/markers.h"

using namespace cs_test;

namespace {

int sprite_named(const char* n) { return eng::sprite_find(n); }

TEST_F(Scene, AnActorsWalkAnimationFollowsItsSpeedAndStartsOnFrameOne) {
    global.darkzone = 1;
    struct Case {
        double speed, image_speed;
    };
    // The rate does not simply grow with the speed: 19 gives 0.95, but 20 and 40 both give 0.5.
    for (const Case& c : {Case{4, 0.25}, Case{19, 0.95}, Case{20, 0.5}, Case{40, 0.5}}) {
        auto* a = eng::instance_create<obj_actor>(100, 100);
        frame();
        EXPECT_EQ(a->image_index, 0);
        a->motion_set(0, c.speed);
        frame();
        EXPECT_DOUBLE_EQ(a->image_speed, c.image_speed) << c.speed;
        a->set_speed(0);
        frame();
        EXPECT_EQ(a->image_index, 0) << "stopping shows frame 0";
        a->instance_destroy();
    }
    auto* a = eng::instance_create<obj_actor>(100, 100);
    frame();
    // fake_speed alone must start the walk: no real speed is set, and image_speed is put to 0 so
    // that the walk has to supply its own rate.
    a->fake_speed = 4;
    a->image_speed = 0;
    eng::world().step_frame();
    EXPECT_GE(a->image_index, 1) << "the first moving frame is frame 1";
    EXPECT_LT(a->image_index, 2);
}

TEST_F(Scene, AnActorFacesItsMotionAndAnExactDiagonalShowsTheVerticalSprite) {
    struct Case {
        double dir;
        const char* want;
    };
    // At 45 and 315 degrees both axes are equal, and the up or down sprite wins over the right
    // one.
    for (const Case& c : {Case{0, "rsprite"}, Case{90, "usprite"}, Case{180, "lsprite"},
                          Case{270, "dsprite"}, Case{45, "usprite"}, Case{315, "dsprite"}}) {
        auto* a = eng::instance_create<obj_actor>(100, 100);
        a->fake_speed = 3;
        a->fake_direction = c.dir;
        frame();
        EXPECT_EQ(a->sprite_index, int(a->field(c.want).num())) << c.dir;
        a->instance_destroy();
    }
}

TEST_F(Scene, TheFacingTableGivesEachCharacterItsWorldsSetAndUnknownKeysKeepTheSprites) {
    struct Case {
        double darkzone;
        const char* key;
        const char* name;
        const char* up;
        const char* down;
    };
    // Several keys share one name and may change just part of the set: "zunkaunhappy" swaps the
    // down sprite but keeps the ordinary up sprite. "queenchair" uses one sprite for both.
    const std::vector<Case> cases = {
        {0, "vrell", "vrell", "spr_vrellu", "spr_vrelld"},
        {1, "vrell", "vrell", "spr_vrellu_dark", "spr_vrelld_dark"},
        {1, "zunka", "zunka", "spr_zunka_walk_up_dw", "spr_zunka_walk_down_dw"},
        {0, "zunkaunhappy", "zunka", "spr_zunka_walk_up_lw", "spr_zunka_walk_down_lw_unhappy"},
        {1, "zunkaunhappy", "zunka", "spr_zunka_walk_up_dw", "spr_zunka_walk_down_dw_unhappy"},
        {1, "akwen", "akwen", "spr_akwen_walk_up", "spr_akwen_walk_down"},
        {0, "akwenhat", "akwen", "spr_akwen_walk_up_hat", "spr_akwen_walk_down_hat"},
        {0, "ivrana", "ivrana", "spr_ivrana_walk_up_lw", "spr_ivrana_walk_down_lw"},
        {1, "ulwick", "ulwick", "spr_ulwick_walk_up_dw", "spr_ulwick_walk_down_dw"},
        {1, "queenchair", "queen", "spr_queen_chair", "spr_queen_chair"},
    };
    for (const Case& c : cases) {
        // Set before the call, because the same key gives different sprites by world: for "vrell"
        // the up sprite is spr_vrellu at 0 and spr_vrellu_dark at 1.
        global.darkzone = c.darkzone;
        auto* a = eng::instance_create<obj_actor>(0, 0);
        scr_set_facing_sprites(*a, eng::Value(c.key));
        EXPECT_EQ(a->name, c.name) << c.key;
        EXPECT_EQ(a->usprite, sprite_named(c.up)) << c.key;
        EXPECT_EQ(a->dsprite, sprite_named(c.down)) << c.key;
        EXPECT_EQ(a->specialsprite[0], a->dsprite);
        EXPECT_EQ(a->specialsprite[2], a->usprite);
        EXPECT_EQ(a->qxsprite, a->usprite);
        a->instance_destroy();
    }
    auto* a = eng::instance_create<obj_actor>(0, 0);
    // An unknown key still becomes the name, but the sprite must stay as it was.
    const double d = a->dsprite;
    scr_set_facing_sprites(*a, eng::Value("zunkahappy"));
    EXPECT_EQ(a->name, "zunkahappy");
    EXPECT_EQ(a->dsprite, d);
}

// A walk a scene queues, as the player watches it: the actor ends on the spot the scene names,
// shows the character's own walking sprite for the way it goes while it goes, and then shows the
// way the scene turns it to, for as long as it stands there.
TEST_F(Scene, AnActorWalkedByASceneEndsWhereItSaysAndFacesTheWayItIsTurned) {
    struct Case {
        double darkzone;
        const char* who;
        double fx, fy;          // standing here
        double tx, ty, frames;  // walked straight there in that many frames
        const char* walking;    // the sprite shown on the way
        const char* turn;       // then turned to
        const char* standing;   // the sprite shown from then on
    };
    // The larger distance picks the walking sprite: 21 along and 25 down shows the down sprite,
    // while 133 left and 6 down shows the left one.
    const Case cases[] = {
        // Zunka outside the library: down the steps more than along, then along the street.
        {0, "zunka", 958, 69, 979, 94, 15, "spr_zunka_walk_down_lw", "r",
         "spr_zunka_walk_right_lw"},
        {0, "zunka", 979, 94, 1033, 94, 20, "spr_zunka_walk_right_lw", "l",
         "spr_zunka_walk_left_lw"},
        {0, "zunka", 1033, 94, 900, 100, 20, "spr_zunka_walk_left_lw", "d",
         "spr_zunka_walk_down_lw"},
        {1, "vrell", 960, 180, 960, 300, 30, "spr_vrelld_dark", "u", "spr_vrellu_dark"},
        {1, "akwen", 960, 180, 960, 10, 30, "spr_akwen_walk_up", "r", "spr_akwen_walk_right"},
        {1, "ivrana", 960, 180, 900, 180, 12, "spr_ivrana_walk_left_dw", "u",
         "spr_ivrana_walk_up_dw"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.who) + " to " + std::to_string(int(c.tx)) + "," +
                     std::to_string(int(c.ty)));
        global.darkzone = c.darkzone;
        make_master();
        auto* a = actor(0, c.fx, c.fy, c.who);
        c_sel(0);
        // The commands queue up and run as frames pass: the walk, then the turn, then a wait that
        // outlasts the checks. For a 15-frame walk the checks end at frame 8 + 15 + 20 = 43, well
        // before the queue ends at about 55.
        c_walkdirect_wait(c.tx, c.ty, c.frames);
        c_facing(eng::Value(c.turn));
        c_wait(40.0);
        frame(int(c.frames) / 2 + 1);
        EXPECT_EQ(a->sprite_index, sprite_named(c.walking)) << "on the way";
        frame(int(c.frames));
        EXPECT_EQ(a->x, c.tx);
        EXPECT_EQ(a->y, c.ty);
        // Checked on each of the frames, so that a sprite that changes back some time after the
        // turn is caught.
        for (int f = 0; f < 20; ++f) {
            frame();
            ASSERT_EQ(a->sprite_index, sprite_named(c.standing))
                << "standing, " << f << " frames after the turn";
        }
        TearDown();
        SetUp();
    }
}

TEST_F(Scene, FacingByNameChangesTheSpriteAtTheNextTurnAndSpinTurnsEverySpeedFrames) {
    make_master();
    auto* a = actor(0, 0, 0, "zunka");
    c_sel(0);
    c_facing(eng::Value("zunkaunhappy"));
    c_facing(eng::Value("d"));
    c_spin(4);
    c_wait(30.0);
    frame();
    EXPECT_EQ(a->sprite_index, sprite_named("spr_zunka_walk_down_lw_unhappy"));
    // Notes the facing letter when it changes. Sixteen frames at 4 per turn make four turns, so
    // the start and four changes read "dlurd", one full circle.
    std::string seen;
    for (int k = 0; k < 16; ++k) {
        frame();
        if (seen.empty() || seen.back() != a->facing[0]) seen += a->facing;
    }
    EXPECT_EQ(seen, "dlurd");
}

TEST_F(Scene, TheLastLiveSlotOfAKeyIsFound) {
    make_master();
    actor(1, 0, 0, "zunka");
    // Two live slots hold the same key. The later one, 6, wins until its actor is destroyed, then
    // 1 is found; a key nobody holds gives -1.
    auto* high = actor(6, 0, 0, "zunka");
    EXPECT_EQ(scr_findactor("zunka"), 6);
    high->instance_destroy();
    EXPECT_EQ(scr_findactor("zunka"), 1);
    EXPECT_EQ(scr_findactor("vrell"), -1);
}

TEST_F(Scene, PartyActorsStandInForThePlayerAndTheNamedFollowersOnly) {
    auto* p = eng::instance_create<obj_mainchara>(100, 200);
    auto* z = scr_makecaterpillar(80, 190, 2, 0);
    auto* u = scr_makecaterpillar(60, 190, 2, 1);
    // Renamed to a follower the party actors do not cover, so he has to stay visible.
    u->name = "ulwick";
    make_master();
    scr_maincharacters_actors(*scene);
    auto* vr = eng::get<obj_actor>(int(scene->vr_actor));
    ASSERT_NE(vr, nullptr);
    EXPECT_EQ(vr->x, 100);
    EXPECT_EQ(vr->sprite_index, p->sprite_index);
    EXPECT_FALSE(p->visible);
    // zu holds a slot number, while vr_actor above holds an instance id and has to be looked up.
    EXPECT_EQ(scene->zu, 1);
    EXPECT_FALSE(z->visible);
    EXPECT_TRUE(u->visible) << "no actor for him";
    EXPECT_EQ(scene->actor_count, 1);
}

TEST_F(Scene, AStraightMoveArrivesInExactlyItsFramesAndTheActorShowsItsSpeed) {
    auto* a = eng::instance_create<obj_actor>(0, 0);
    // 100 pixels in 10 frames is 10 a frame, so x is 10 times the frame number. The shown speed is
    // back to 0 on arrival, so the loop leaves the last frame out of that check.
    scr_move_to_point_over_time(*a, 100, 0, 10);
    for (int k = 1; k <= 10; ++k) {
        frame();
        EXPECT_DOUBLE_EQ(a->x, 10.0 * k);
        if (k < 10) { EXPECT_DOUBLE_EQ(a->fake_speed, 10); }
    }
    EXPECT_EQ(a->fake_speed, 0);
    EXPECT_FALSE(eng::exists<obj_move_to_point>());
}

TEST_F(Scene, WalkDirectKeepsACoordinateOfZeroAndWalkStopsOnFrameZero) {
    make_master();
    auto* a = actor(0, 40, 50);
    c_sel(0);
    // A 0 for x means keep it, so the actor goes straight down from 40, 50 to 40, 120.
    c_walkdirect(0, 120, 15);
    c_wait(20.0);
    // Begins once the 20-frame wait is over, and 30 frames at speed 2 add 60, so y goes from 120
    // to 180. The checks run 16 + 35 = 51 frames, just past 20 + 30.
    c_walk("d", 2, 30);
    frame(16);
    EXPECT_EQ(a->x, 40);
    EXPECT_EQ(a->y, 120);
    frame(5 + 30);
    EXPECT_EQ(a->y, 180);
    EXPECT_EQ(a->speed(), 0);
    EXPECT_EQ(a->image_index, 0);
}

TEST_F(Scene, AJumpArcsOverTheGroundPointAndLandsTheTargetOnTheEnd) {
    auto* a = eng::instance_create<obj_actor>(100, 100);
    a->sprite_index = sprite_named("spr_vrelld");
    // The actor is hidden and keeps to the ground line while a marker is shown above it, so their
    // difference in y is the height of the jump.
    scr_jump_to_point(*a, 164, 100, 12, 16);
    std::vector<double> heights;
    for (int k = 0; k < 16; ++k) {
        frame();
        obj_marker* copy = eng::find<obj_marker>(0);
        if (k < 15) {
            ASSERT_NE(copy, nullptr);
            EXPECT_FALSE(a->visible);
            heights.push_back(a->y - copy->y);
        }
    }
    // The heights fit a rise of 12 a frame that loses 1.5 a frame: 10.5 at first, and 10.5 + 9 +
    // 7.5 + 6 + 4.5 + 3 + 1.5 = 42 on the seventh.
    EXPECT_DOUBLE_EQ(heights[0], 10.5);
    EXPECT_DOUBLE_EQ(heights[6], 42);
    EXPECT_TRUE(a->visible) << "back in the touchdown step";
    EXPECT_EQ(a->x, 164);
    EXPECT_FALSE(eng::exists<obj_marker>());
}

TEST_F(Scene, AJumpWithPosesCrouchesFliesAndLandsOnItsSteps) {
    const int T = 10;
    auto* a = eng::instance_create<obj_actor>(100, 100);
    const int jump = sprite_named("spr_zunka_pose_a"), land = sprite_named("spr_vrell_jump_land");
    scr_jump_to_point_sprite(*a, 150, 100, 8, T, jump, land);
    std::string poses;
    for (int k = 1; k <= T + 8; ++k) {
        frame();
        obj_marker* copy = eng::find<obj_marker>(0);
        // Writes one letter per frame: v once the marker is gone, L or J for the two poses, and ?
        // for a sprite that should not appear.
        poses += !copy                        ? 'v'
                 : copy->sprite_index == land ? 'L'
                 : copy->sprite_index == jump ? 'J'
                                              : '?';
    }
    EXPECT_EQ(poses, "LLLLJJJJJJJJJLLLLv") << "landing 1-4, jump 5 to T+3, landing T+4 to T+7";
    EXPECT_TRUE(a->visible);
    EXPECT_EQ(a->x, 150);
}

TEST_F(Scene, DestroyingAJumpMidFlightShowsTheTargetOnTheEnd) {
    auto* a = eng::instance_create<obj_actor>(100, 100);
    const double j = scr_jump_to_point(*a, 200, 120, 12, 16);
    frame(5);
    // The jump hid the actor, so its destruction must show it again and set it on the end point,
    // even when cut off at frame 5 of 16. Otherwise the actor would stay invisible.
    eng::world().find_id(int(j))->instance_destroy();
    EXPECT_TRUE(a->visible);
    EXPECT_EQ(a->x, 200);
    EXPECT_EQ(a->y, 120);
}

TEST_F(Scene, TheFramePlayerCountsFromZeroAtItsSpeed) {
    auto* a = eng::instance_create<obj_actor>(0, 0);
    // Turned off so that the walk animation does not set image_index against the frame player.
    a->auto_walk = 0;
    a->sprite_index = sprite_named("spr_queen_chair");
    scr_animate(*a, 0, 3, 0.25);  // four frames
    // Eleven steps of 0.25 give 2.75; the twelfth reaches frame 3 and the player is gone.
    frame(11);
    EXPECT_EQ(a->image_index, 2.75);
    EXPECT_TRUE(eng::exists<obj_animator>());
    frame();
    EXPECT_EQ(a->image_index, 3);
    EXPECT_FALSE(eng::exists<obj_animator>());
}

TEST_F(Scene, ACarriedInstanceKeepsItsOffsetAndDepthUntilTheCarryStops) {
    auto* carrier = eng::instance_create<obj_actor>(100, 100);
    auto* rider = eng::instance_create<obj_actor>(110, 90);
    // With automatic depth on, the actors could replace the 500 and the carried depth checked
    // below.
    carrier->auto_depth = rider->auto_depth = 0;
    carrier->depth = 500;
    // The rider stands 110 - 100 = 10 to the right, so with the carrier at 200 it must be at 210,
    // and its depth is 500 - 6 = 494.
    scr_stickto(*rider, carrier->id, -6);
    frame();  // measured again one frame on
    carrier->x = 200;
    frame();
    EXPECT_EQ(rider->x, 210);
    EXPECT_EQ(rider->y, 90);
    EXPECT_EQ(rider->depth, 494);
    scr_stickto_stop(*rider);
    carrier->x = 300;
    frame();
    EXPECT_EQ(rider->x, 210);
}

}  // namespace
