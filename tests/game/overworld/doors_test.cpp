/*
 * Walks or places a player onto doors and checks when the room changes, where he arrives and when
 * he regains control. A touch sets global.interact to 3 and starts the door's timers. When they
 * run out the entrance code is recorded in global.entrance, the room changes, and the new room's
 * player uses that code to find his marker. Later groups cover doors whose target is looked up by
 * room name, position and flags, markers that remember the last one touched, and doors whose
 * target does not exist. Settings have to be on a door before the frame that touches it.
 */
#include "game/screen/screen_fx.h"
#include "game/overworld/doors.h"

#include <functional>

#include "game/overworld/camera.h"
#include "game/overworld/markers.h"
#include "ow_fixture.h"
#include "engine/assets/sprite.h"
#include "engine/assets/sprite_index.h"
#include "engine/assets/image.h"

using namespace ow_test;

namespace {

class Doors : public Field {
protected:
    obj_mainchara* p = nullptr;
    int from = -1, to = -1;
    // Two rooms in order; the second has its own player and the arrival markers.
    void rooms(std::initializer_list<Placed> arrival_extra = {}) {
        from = room("room_from");
        // The player comes last, as in the room files: it looks for markers made before it.
        std::vector<Placed> list(arrival_extra);
        list.push_back({"obj_mainchara", 50, 50});
        to = room_with("room_to", list);
        enter(from);
        p = player(100, 100);
    }
    template <class D>
    // Where the player's mask box begins, so that it overlaps him whatever part of his sprite collides.
    D* door_at_player() {
        auto* d = eng::instance_create<D>(p->bbox_left(), p->bbox_top());
        return d;
    }
    // Frames (counting the touch frame as 1) until the room has changed.
    int frames_to_change(int limit = 60) {
        // The touch is frame 0 of the door's own count but 1 here, so a door that leaves on frame
        // 8 returns 9. A result of -1 means that the room did not change within the limit.
        for (int n = 1; n <= limit; ++n) {
            frame();
            if (eng::world().room() != from) return n;
        }
        return -1;
    }
    // After a room change p still refers to the first room's player, so tests look up the new one.
    obj_mainchara* arrived() { return eng::find<obj_mainchara>(0); }
};

TEST_F(Doors, PresetOneTimelineAndArrivalFreeze) {
    rooms({{"obj_markerA", 400, 300}});
    auto* d = door_at_player<obj_doorA>();
    d->doorPreset = 1;
    d->doorFacing = 2;
    frame();  // frame 0: the touch
    EXPECT_EQ(global.interact, 3);
    EXPECT_TRUE(played("snd_dooropen"));
    EXPECT_FALSE(played("snd_doorclose"));
    EXPECT_EQ(d->touched, 1);
    // Together with the touch this covers frames 0 to 13, the last ones in the old room.
    frame(13);
    EXPECT_EQ(eng::world().room(), from);
    frame();  // frame 14: entrance recorded, room changes after it
    EXPECT_EQ(eng::world().room(), to);
    EXPECT_TRUE(played("snd_doorclose"));
    EXPECT_EQ(global.entrance, 1);
    EXPECT_EQ(global.facing, 2);
    // Preset 1 leaves six steps of freeze here for the arriving player to count off.
    EXPECT_EQ(global.flag[21], 6);
    obj_mainchara* q = arrived();
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->x, 400);
    EXPECT_EQ(q->y, 300);
    // Frozen for six steps; the seventh already walks.
    hold({right});
    for (int k = 1; k <= 6; ++k) {
        frame();
        EXPECT_EQ(global.interact, 3) << k;
        EXPECT_EQ(q->x, 400) << k;
    }
    frame();
    EXPECT_EQ(global.interact, 0);
    // One step of walking is 3 pixels.
    EXPECT_EQ(q->x, 403);
}

TEST_F(Doors, PlainDoorLeavesOnFrameEightWithoutFreeze) {
    rooms({{"obj_markerA", 400, 300}});
    door_at_player<obj_doorA>();
    EXPECT_EQ(frames_to_change(), 9);  // touch frame 0, the leave alarm fires at frame 8
    // The -10 means that no freeze was asked for, in contrast to the 6 left by preset 1.
    EXPECT_EQ(global.flag[21], -10);
    EXPECT_EQ(global.interact, 0);  // given back at the arrival
    EXPECT_EQ(arrived()->roomenterfreezeend, 1);
}

// Standing in the doorway touches the door every frame, and every touch lays a cover: the first,
// paced by the exit, is black on the frame the room changes; each later one starts clear and
// darkens at the cover's own 0.08 a frame, so the room goes dark sooner than the first alone.
TEST_F(Doors, EveryFrameInTheDoorwayLaysACover) {
    rooms({{"obj_markerA", 400, 300}});
    door_at_player<obj_doorA>();
    for (int n = 1; n <= 8; ++n) {
        frame();
        ASSERT_EQ(eng::world().room(), from) << n;
        // The door lays one cover per frame of overlap, so the count equals the frames spent
        // standing in it.
        ASSERT_EQ(eng::count<obj_fadeout>(), n) << n;
        // Cover 0 is the oldest. It reaches full black in the eight frames before the exit: 0.5
        // after four frames, 1 after eight.
        EXPECT_NEAR(eng::find<obj_fadeout>(0)->image_alpha, n / 8.0, 1e-9) << n;
        // Cover n - 1 is the newest and has had a single step. On the first frame it is the same
        // one as cover 0, hence the eighth.
        EXPECT_NEAR(eng::find<obj_fadeout>(n - 1)->image_alpha, n == 1 ? 1 / 8.0 : 0.08, 1e-9) << n;
    }
}

TEST_F(Doors, DelayRules) {
    struct Case {
        const char* what;
        bool musfade_kind;
        // A value of -1 leaves the setting unset, so the door falls back on its own behaviour.
        double preset, delay, fademusic;
        int frames;  // the room change happens after this frame (touch = frame 0)
    };
    // A preset outranks the delay, so 30 gives way to 14. Music fading sets a minimum of 15
    // frames: 10 and 12 are raised to it, while the 16 of preset 2 is already long enough. A delay
    // of 0 counts as unset.
    const Case cases[] = {{"own delay", false, -1, -1, -1, 8},
                          {"delay 0 keeps own", false, -1, 0, -1, 8},
                          {"preset 1 beats delay 30", false, 1, 30, -1, 14},
                          {"preset 2", false, 2, -1, -1, 16},
                          {"delay 10 with music fade becomes 15", false, -1, 10, 1, 15},
                          {"delay 12 with music fade becomes 15", false, -1, 12, 1, 15},
                          {"preset 2 with music fade stays 16", false, 2, -1, 1, 16},
                          {"music-fading kind", true, -1, -1, -1, 15},
                          {"delay 30", false, -1, 30, -1, 30}};
    for (const Case& c : cases) {
        SetUp();
        rooms({{"obj_markerA", 400, 300}});
        obj_doorparent* d = c.musfade_kind
                                ? static_cast<obj_doorparent*>(door_at_player<obj_doorA_musfade>())
                                : door_at_player<obj_doorA>();
        d->doorPreset = c.preset;
        d->doorDelay = c.delay;
        d->doorFadeMusic = c.fademusic;
        // One more than the table's number, because frames_to_change() counts the touch frame as
        // 1.
        EXPECT_EQ(frames_to_change(), c.frames + 1) << c.what;
    }
}

TEST_F(Doors, PresetTwoKeepsTheRoomsArrivalSound) {
    rooms({{"obj_markerA", 400, 300}});
    auto* d = door_at_player<obj_doorA>();
    d->doorPreset = 2;
    d->doorSound2 = "snd_splat";
    frame();
    EXPECT_TRUE(played("snd_doorpassage"));
    EXPECT_FALSE(played("snd_splat"));
    // With the touch frame this reaches frame 16, on which preset 2 changes the room.
    frame(16);
    EXPECT_TRUE(played("snd_splat"));  // at the room change
    EXPECT_EQ(global.flag[21], 6);
}

TEST_F(Doors, PostDelayOnlyAboveOneFreezes) {
    struct Case {
        double post;
        double freeze;
    };
    // Values of 1 and below behave as if no delay were given: control is back on arrival. From 2
    // upwards the number is passed on as the length of the freeze and the player arrives still
    // held.
    for (Case c : {Case{1, -10}, {0, -10}, {-1, -10}, {2, 2}, {5, 5}}) {
        SetUp();
        rooms({{"obj_markerA", 400, 300}});
        auto* d = door_at_player<obj_doorA>();
        d->doorPostDelay = c.post;
        frames_to_change();
        EXPECT_EQ(global.flag[21], c.freeze) << c.post;
        EXPECT_EQ(global.interact, c.freeze > 0 ? 3 : 0) << c.post;
    }
}

TEST_F(Doors, MusicFadingDoorFreesTheSongAtFourteen) {
    rooms({{"obj_markerA", 400, 300}});
    // Two different handles, so the test can tell which one is faded and which one is freed: 78 is
    // turned down and 77 is released.
    global.currentsong[0] = 77;
    global.currentsong[1] = 78;
    door_at_player<obj_doorA_musfade>();
    // These are frames 0 to 13, one short of the release.
    frame(14);
    int fades = 0;
    bool freed = false;
    for (const auto& m : ow::music_log()) {
        // Matches a fade to silence over 14 frames. Each frame of overlap logs it once more.
        if (m.what == "volume" && m.handle == 78 && m.value == 0 && m.frames == 14) ++fades;
        if (m.what == "free") freed = true;
    }
    EXPECT_EQ(fades, 14);  // restarted on every frame of overlap
    EXPECT_FALSE(freed);
    frame();  // frame 14
    // The log keeps its earlier entries, so the search starts over and now asks for the right
    // handle too.
    freed = false;
    for (const auto& m : ow::music_log()) freed = freed || (m.what == "free" && m.handle == 77);
    EXPECT_TRUE(freed);
    EXPECT_EQ(eng::world().room(), from);
    // The song is released one frame before the room is left.
    frame();  // frame 15
    EXPECT_EQ(eng::world().room(), to);
}

TEST_F(Doors, ArrivalByCode) {
    struct Case {
        const char* what;
        // A code may be a letter or a number, so the field takes both.
        eng::Value entrance;
        std::vector<Placed> markers;
        double x, y;
        // Markers listed behind the player in the room, where a search among the instances made so
        // far would miss them.
        std::vector<Placed> after_player = {};
    };
    // A third number on a marker is its frame, which obj_markerAny matches against the code: with
    // 25 the first and third both fit and the later one wins. If such markers exist but none fits,
    // the player stays at his placed 50, 50. With no markers at all he is put at the centre, 320,
    // 240.
    const Case cases[] = {
        {"lower-case x", "x", {{"obj_markerX", 200, 210}}, 200, 210},
        {"upper-case X", "X", {{"obj_markerX", 200, 210}}, 200, 210},
        {"w", "w", {{"obj_markerw", 220, 230}}, 220, 230},
        {"markerAny by frame, last wins",
         25,
         {{"obj_markerAny", 10, 20, 25},
          {"obj_markerAny", 30, 40, 7},
          {"obj_markerAny", 50, 60, 25}},
         50,
         60},
        {"lettered code falls back to markerAny", 2, {{"obj_markerAny", 70, 80, 2}}, 70, 80},
        {"markerAny without a match leaves the placed spot",
         9,
         {{"obj_markerAny", 70, 80, 3}},
         50,
         50},
        {"no marker at all: room centre", 3, {}, 320, 240},
        {"a marker listed after the player still places him", "w", {}, 220, 230, {{"obj_markerw", 220, 230}}},
        {"the first of its kind in the room's list", 1, {{"obj_markerA", 10, 20}}, 10, 20, {{"obj_markerA", 400, 300}}},
    };
    for (const Case& c : cases) {
        SetUp();
        from = room("room_from");
        std::vector<Placed> list(c.markers);
        list.push_back({"obj_mainchara", 50, 50});
        // The player has to be in the list before these, or the last two cases would not test the
        // order.
        list.insert(list.end(), c.after_player.begin(), c.after_player.end());
        to = room_with("room_to", list);
        enter(from);
        p = player(100, 100);
        auto* d = door_at_player<obj_doorA>();
        d->doorEntrance = c.entrance;
        frames_to_change();
        ASSERT_EQ(eng::world().room(), to) << c.what;
        EXPECT_EQ(arrived()->x, c.x) << c.what;
        EXPECT_EQ(arrived()->y, c.y) << c.what;
    }
}

// A door into a room the order lists but that has no room file yet: the player stays where he
// stands, the cover lifts, control comes back, and standing on the spent door freezes nobody.
TEST_F(Doors, ADoorToARoomWithoutAFileLeavesThePlayerFreeWhereHeStands) {
    rooms({{"obj_markerA", 400, 300}});
    eng::world().rooms().get_mut(to)->listed = true;  // as room_order.json gives it, with no file
    auto* d = door_at_player<obj_doorA>();
    // Far more than the door's own 8 frames, so the failed change has come and gone.
    frame(30);
    EXPECT_EQ(eng::world().room(), from);
    ASSERT_TRUE(eng::exists<obj_mainchara>());
    EXPECT_EQ(eng::find<obj_mainchara>(0), p);
    EXPECT_EQ(global.interact, 0);
    EXPECT_EQ(eng::count<obj_fadeout>(), 0);
    // A spent door ignores the player still standing on it, which is why he can walk away below.
    EXPECT_EQ(d->spent, 1);
    const double x = p->x;
    hold({right});
    frame(3);
    release_all();
    EXPECT_EQ(global.interact, 0);
    // Three steps of 3 pixels.
    EXPECT_EQ(p->x, x + 9) << "he walks";
}

TEST_F(Doors, ArrivalWithoutDoorStateKeepsThePlacedSpot) {
    rooms({{"obj_markerA", 400, 300}});
    global.entrance = 1;
    global.interact = 0;  // a load or a scene's own room change
    eng::world().goto_room(to);
    frame();
    // The entrance code fits a marker here, but placement also requires the door state in
    // global.interact, so a room change made by other means leaves him where the room put him.
    EXPECT_EQ(arrived()->x, 50);
    EXPECT_EQ(arrived()->roomenterfreezeend, 0);
}

TEST_F(Doors, CancelAndMenuHeldAtTheTouchLetTheFreezeHandBack) {
    rooms({{"obj_markerA", 400, 300}});
    door_at_player<obj_doorA>();
    hold({cancel, menu});
    frame();
    // With the buttons held the touch leaves this at 0, while the next test sees 1 without them.
    // At 0 the player's own freeze logic still runs and frees him.
    EXPECT_EQ(p->roomenterfreezeend, 0);
    // Its freeze logic hands control back in the next step, so that step walks (the door
    // still overlapping takes control again afterwards).
    hold({right});
    frame();
    EXPECT_EQ(p->x, 103);
    release_all();
    // Eight frames have passed since the door was placed. The plain door changes the room in the
    // ninth, so the brief walk has not shifted its timer.
    frame(6);
    EXPECT_EQ(eng::world().room(), from);
    frame();
    EXPECT_EQ(eng::world().room(), to);  // the room still changes on time
}

TEST_F(Doors, WithoutTheButtonsThePlayerStaysFrozen) {
    rooms({{"obj_markerA", 400, 300}});
    door_at_player<obj_doorA>();
    frame();
    EXPECT_EQ(p->roomenterfreezeend, 1);
    hold({right});
    frame(3);
    EXPECT_EQ(p->x, 100);
    EXPECT_EQ(global.interact, 3);
}

TEST_F(Doors, TouchDuringAScene) {
    rooms({{"obj_markerA", 400, 300}});
    // Control is already taken when the touch comes. The door still claims it and replaces the 1
    // with its own 3.
    global.interact = 1;
    door_at_player<obj_doorA>();
    frame();
    EXPECT_EQ(global.interact, 3);
}

TEST_F(Doors, OnlyOneOfTwoOverlappingDoorsIsTouched) {
    rooms({{"obj_markerA", 400, 300}});
    auto* a = door_at_player<obj_doorA>();
    auto* b = door_at_player<obj_doorB>();
    frame();
    // The sum leaves open which of the two is touched. Both would add up to 2 and start two exits.
    EXPECT_EQ(a->touched + b->touched, 1);
}

// The room's edge stops the player, but not short of a door: in both worlds a walk into a door
// flush with the far edge, or one lying just past it, still takes the player through.
TEST_F(Doors, ADoorAtTheRoomsEdgeIsStillWalkedInto) {
    for (double door_x : {940.0, 962.0})
        for (double dark : {0.0, 1.0}) {
            SCOPED_TRACE(testing::Message() << "door at " << door_x << ", dark " << dark);
            SetUp();
            global.darkzone = dark;
            from = room("room_from", 960, 480);
            to = room_with("room_to", {{"obj_markerA", 400, 300}, {"obj_mainchara", 50, 50}});
            enter(from);
            p = player(860, 300);
            auto* d = eng::instance_create<obj_doorAny>(door_x, 160);
            // Stretched downwards from y 160, so that the player walking along y 300 runs into it.
            d->image_yscale = 13;
            d->frame_read = 1;
            d->doorRoom = to;
            hold({right});
            // The count is -1 if the edge stops him before he meets the door, so any positive
            // number means that he got through.
            EXPECT_GT(frames_to_change(90), 0);
            EXPECT_EQ(eng::world().room(), to);
            release_all();
        }
}

TEST_F(Doors, DoorAnyByFrameAndByRoomCode) {
    // Frame 0: doorRoom and doorEntrance as the room set them (code 1 when none).
    rooms({{"obj_markerA", 400, 300}, {"obj_markerAny", 11, 12, 5}});
    auto* d = door_at_player<obj_doorAny>();
    d->doorRoom = to;
    frames_to_change();
    EXPECT_EQ(eng::world().room(), to);
    EXPECT_EQ(global.entrance, 1);
    // Code 1 picks marker A, so the numbered marker with frame 5 in the same room is passed over.
    EXPECT_EQ(arrived()->x, 400);

    // Frame 1: the next room index, arriving by code 1 as well.
    SetUp();
    rooms({{"obj_markerA", 410, 310}});
    // Created away from the player, because the door needs one step to turn its frame into a
    // target before it can be touched.
    auto* e = eng::instance_create<obj_doorAny>(500, 500);
    e->image_index = 1;
    frame();  // the first step reads the frame
    e->x = p->bbox_left();
    e->y = p->bbox_top();
    frames_to_change();
    EXPECT_EQ(eng::world().room(), to);
    EXPECT_EQ(arrived()->x, 410);
}

TEST_F(Doors, LetteredDoorsStepThroughTheRoomOrder) {
    struct Case {
        int kind;  // 0 A (+1), 1 B (-1), 2 C (+2), 3 D (-2), 4 E (+3), 5 F (-3)
        int expect_offset;
        double code;
    };
    for (Case c : {Case{0, 1, 1}, {1, -1, 2}, {2, 2, 3}, {3, -2, 4}, {4, 3, 5}, {5, -3, 6}}) {
        SetUp();
        // Seven rooms with the start in the middle, index 3, leave space for the widest steps: F
        // goes to 0 and E to 6.
        for (int i = 0; i < 7; ++i) room("room_order_" + std::to_string(i));
        from = 3;
        enter(3);
        p = player(100, 100);
        obj_doorparent* d = nullptr;
        switch (c.kind) {
            case 0:
                d = door_at_player<obj_doorA>();
                break;
            case 1:
                d = door_at_player<obj_doorB>();
                break;
            case 2:
                d = door_at_player<obj_doorC>();
                break;
            case 3:
                d = door_at_player<obj_doorD>();
                break;
            case 4:
                d = door_at_player<obj_doorE>();
                break;
            default:
                d = door_at_player<obj_doorF>();
                break;
        }
        (void)d;
        frames_to_change();
        EXPECT_EQ(eng::world().room(), 3 + c.expect_offset) << c.kind;
        // Each kind also has its own arrival code, 1 for A to 6 for F, whichever room it leads to.
        EXPECT_EQ(global.entrance, c.code) << c.kind;
    }
}

TEST_F(Doors, EventRoomRemembersTheEntrance) {
    enter(room("room_x"));
    // The object copies the code as it is created, so it has to be set first.
    global.entrance = 21;
    auto* e = eng::instance_create<obj_event_room>(0, 0);
    EXPECT_EQ(e->entrance, 21);
    e->alarm[4] = 1;
    frame();
    EXPECT_EQ(e->con, 1);
}

// ---- Routed doors ----

class Routed : public Field {
protected:
    double code = -1;
    std::string route(int kind, const std::string& room_name, double x, double y,
                      eng::Value extflag = 0, eng::Value extdest = 0) {
        // The door is only a carrier for the position and the two extra values that the rules
        // read. Those are filled in after the creation, which would reset them.
        auto* d = eng::instance_create<obj_doorW>(x, y);
        d->extflag = extflag;
        d->extdestination = extdest;
        // Stays at -1 when no rule gives a code, which means that the door's own one is kept.
        int c = -1;
        std::string t = ow_route(kind, room_name, *d, c);
        code = c;
        // The traffic test calls this thousands of times, so each temporary door is removed at
        // once.
        d->instance_destroy();
        return t;
    }
};

TEST_F(Routed, RulesByPositionFlagsAndPlot) {
    // The rules get the room name as an argument, so one scratch room serves all the cases and the
    // real ones need not exist.
    enter(room("room_scratch", 4000, 4000));
    // The values are the kind numbers ow_route() expects, so their order is fixed.
    enum { X = 0, Xm = 1, Wm = 2, W = 3 };
    struct Case {
        int kind;
        const char* room;
        double x, y;
        eng::Value ext, dest;
        double plot;
        const char* target;
        double code;
    };
    // An empty target means that no rule applies. Several pairs differ in one value to show a
    // boundary: the tutorial door changes between plot 11 and 12, and the mansion door between 119
    // and 120. Others differ only in x, where 900 leads to the cafe, 1000 to the restaurant and
    // 600 nowhere.
    const Case cases[] = {
        {X, "room_dw_castle_area_2_transformed", 900, 500, 0, 0, 20, "room_dw_castle_cafe", -1},
        {X, "room_dw_castle_area_2_transformed", 1000, 500, 0, 0, 20, "room_dw_castle_restaurant",
         -1},
        {X, "room_dw_castle_area_2_transformed", 600, 500, 0, 0, 20, "", -1},
        {X, "room_dw_castle_area_2_transformed", 1330, 1500, 0, 0, 20, "room_dw_castle_area_1", -1},
        {X, "room_castle_tutorial", 0, 0, 0, 0, 11, "room_dw_castle_area_2", -1},
        {X, "room_castle_tutorial", 0, 0, 0, 0, 12, "room_dw_castle_area_2_transformed", -1},
        {X, "room_dw_castle_area_2", 0, 0, 0, 0, 0, "room_castle_tutorial", -1},  // partner
        {W, "room_dw_mansion_east_3f", 1300, 300, 0, 0, 0, "room_dw_mansion_acid_tunnel", 24},
        {W, "room_dw_cyber_maze_zinkat", 500, 0, 0,
         "room_dw_cyber_maze_zinkat to room_dw_cyber_maze_pobaden", 0, "room_dw_cyber_maze_pobaden",
         20},
        {W, "room_dw_cyber_maze_zinkat", 1200, 0, 0,
         "room_dw_cyber_maze_zinkat to room_dw_cyber_maze_pobaden", 0,
         "room_dw_cyber_battle_maze_2", 21},
        {W, "room_dw_city_mirrorfriend", 0, 0, "small", 0, 0, "", -1},
        {W, "room_dw_city_mirrorfriend", 0, 0, "big2", 0, 0, "room_dw_city_big_2", 24},
        {W, "room_town_mid", 320, 40, 0, 0, 0, "room_lw_frosto_pizza", 20},
        {W, "room_town_mid", 1800, 40, 0, 0, 0, "room_ovkinalley", 23},
        {W, "room_lw_frosto_pizza", 0, 0, 0, 0, 0, "room_town_mid", 20},  // partner
        {W, "room_dw_mansion_darkbulb_1", 700, 0, 0, 0, 119, "room_dw_mansion_darkbulb_2", 20},
        {W, "room_dw_mansion_darkbulb_1", 700, 0, 0, 0, 120, "room_dw_mansion_dining_a", 20},
        {Wm, "room_town_mid", 1100, 0, 0, 0, 0, "room_lw_conbini", 22},
        {Xm, "room_schoollobby", 0, 0, 0, 0, 0, "room_town_school", -1},
    };
    for (const Case& c : cases) {
        global.plot = c.plot;
        EXPECT_EQ(route(c.kind, c.room, c.x, c.y, c.ext, c.dest), c.target) << c.room << " " << c.x;
        EXPECT_EQ(code, c.code) << c.room << " " << c.x;
    }
}

TEST_F(Routed, CityTrafficExitByFlagsPhaseAndRoll) {
    enter(room("room_scratch"));
    global.flag[917] = 0;
    EXPECT_EQ(route(2, "room_dw_city_traffic_3", 0, 0), "room_dw_city_dog_traffic");
    global.flag[917] = 1;
    int man = 0;
    // The roll is random, so the test takes many samples and accepts a wide band: more than 10 and
    // fewer than 90 out of 2000, or about 0.5 to 4.5 percent.
    for (int k = 0; k < 2000; ++k)
        man += route(2, "room_dw_city_traffic_3", 0, 0) == "room_dw_city_man";
    EXPECT_GT(man, 10);
    EXPECT_LT(man, 90);
    global.flag[918] = 1;  // egg taken: never the man
    for (int k = 0; k < 200; ++k)
        EXPECT_EQ(route(2, "room_dw_city_traffic_3", 0, 0), "room_dw_city_moss");
}

TEST_F(Routed, DoorEntranceStaysOnOwnRulesAndIsReplacedByARuleCode) {
    // obj_doorX in the library leads to the south street with its own code; the room's
    // doorEntrance stays. An obj_doorW there gives its rule's code instead.
    int lib = room_with("room_library", {});
    int south = room_with(
        "room_town_south",
        {{"obj_markerr", 60, 70}, {"obj_markerw", 80, 90}, {"obj_mainchara", 0, 0}}, 1280, 480);
    (void)south;
    enter(lib);
    auto* p = player(100, 100);
    auto* d = eng::instance_create<obj_doorX>(p->bbox_left(), p->bbox_top());
    // The room's own code, set after creation as a room would do it. It ends up as entrance 18,
    // and x 60 shows that it led to obj_markerr and not to the neighbouring obj_markerw.
    d->doorEntrance = "r";
    frame(10);
    ASSERT_EQ(room_name(), "room_town_south");
    EXPECT_EQ(global.entrance, 18);
    EXPECT_EQ(eng::find<obj_mainchara>(0)->x, 60);
}

TEST_F(Routed, ADoorNoRuleMatchesGivesControlBack) {
    enter(room("room_dw_city_mirrorfriend"));
    auto* p = player(100, 100);
    auto* d = eng::instance_create<obj_doorW>(p->bbox_left(), p->bbox_top());
    d->extflag = "small";
    frame();
    EXPECT_EQ(global.interact, 3);
    // With the touch this makes nine frames, the moment at which a door with a target would change
    // the room.
    frame(8);
    EXPECT_EQ(room_name(), "room_dw_city_mirrorfriend");
    EXPECT_EQ(global.interact, 0);
    hold({down});
    // He overlaps the door for the first part of this walk, so control would be lost again if it
    // could be touched twice.
    frame(10);
    EXPECT_GT(p->y, 100);  // walks off the spent door
    EXPECT_EQ(global.interact, 0);
}

TEST_F(Routed, WalkingThroughARoutedDoorByItsXRange) {
    int mid = room_with("room_town_mid", {}, 1920, 480);
    room_with("room_lw_frosto_pizza", {{"obj_markert", 150, 160}, {"obj_mainchara", 0, 0}});
    enter(mid);
    auto* p = player(330, 100);
    eng::instance_create<obj_doorW>(320, 40)->image_xscale = 2;  // 320..360: inside 290 < x < 370
    hold({up});
    // Enough for the walk up from y 100 to the door and for its own delay.
    frame(40);
    ASSERT_EQ(room_name(), "room_lw_frosto_pizza");
    EXPECT_EQ(global.entrance, 20);
    EXPECT_EQ(eng::find<obj_mainchara>(0)->x, 150);
    (void)p;
}

}  // namespace

namespace {

class CharMarkers : public Field {
protected:
    void make(int stable_id) {
        eng::RoomData r;
        r.name = "room_test_traffic";
        r.width = 2000;
        r.height = 2000;
        // The markers tell their one exceptional room by this number, not by the name, which is
        // the same in both cases.
        r.stable_id = stable_id;
        enter(eng::world().rooms().add(r));
        camerax_set(0);
        // The view's top edge is set before any spot is made, because a spot reads it while being
        // created.
        cameray_set(300);
    }
    obj_charmarker* spot(double x, double group, double ch) {
        return eng::world().create<obj_charmarker>(x, 700, [&](obj_charmarker& m) {
            m.group = group;
            m.char_ = ch;
        });
    }
};

TEST_F(CharMarkers, StretchFromTheViewTopExceptInOneRoom) {
    make(20134);
    auto* m = spot(100, 1, 0);
    // The spot was asked for at y 700. It moves its top up to the view's edge at 300 and stretches
    // tenfold, while goal_y_pos keeps the 700.
    EXPECT_EQ(m->y, 300);
    EXPECT_EQ(m->image_yscale, 10);
    EXPECT_EQ(m->goal_y_pos, 700);
    EXPECT_EQ(m->lastmarker, -1);
    SetUp();
    make(20133);
    auto* k = spot(100, 1, 0);
    EXPECT_EQ(k->y, 700);
    EXPECT_EQ(k->image_yscale, 1);
}

TEST_F(CharMarkers, TheLastPlayerSpotTouchedWins) {
    make(20134);
    auto* a = spot(100, 1, 0);
    auto* a1 = spot(130, 1, 1);  // a follower's spot: touching it changes nothing
    auto* b = spot(400, 2, 0);
    // He stands at y 400, far above the 700 the spots were made with, so only their stretched
    // shape can reach him.
    auto* p = player(700, 400);
    frame();
    // Each spot starts at -1, so -2 means that neither has been touched.
    EXPECT_EQ(a->lastmarker + b->lastmarker, -2);  // nobody touched yet
    p->x = 130;
    frame();
    EXPECT_EQ(a1->lastmarker, -1);
    p->x = 100;
    frame();
    EXPECT_EQ(a->lastmarker, 1);
    p->x = 400;
    frame();
    // A touch sets its own spot to 1 and puts the others back to -1, so at most one holds the 1.
    EXPECT_EQ(a->lastmarker, -1);
    EXPECT_EQ(b->lastmarker, 1);
    // Returning to the first spot shows that the mark can move back and is not spent after one
    // use.
    p->x = 100;
    frame();
    EXPECT_EQ(a->lastmarker, 1);
    EXPECT_EQ(b->lastmarker, -1);
}

TEST_F(CharMarkers, SpriteMarkersScaleAndAnimate) {
    make(20134);
    auto* m = scr_marker_animated(10, 20, eng::sprite_find("spr_marker"));
    EXPECT_EQ(m->image_speed, 0.2);
    EXPECT_EQ(m->image_xscale, 1);
    auto* d = scr_dark_marker_depth(10, 20, 1234, eng::sprite_find("spr_marker"));
    // The dark variant doubles the scale and stays still, whereas the animated one keeps its size.
    EXPECT_EQ(d->image_xscale, 2);
    EXPECT_EQ(d->image_speed, 0);
    EXPECT_EQ(d->depth, 1234);
}

}  // namespace

namespace {

TEST_F(Routed, ExtflagBeforeCreationIsResetItMustComeAfter) {
    enter(room("room_dw_city_mirrorfriend"));
    auto* d = eng::world().create<obj_doorW>(0, 0, [](obj_doorW& w) { w.extflag = "big2"; });
    EXPECT_EQ(d->extflag.num(), 0);  // the creation reset it
    d->extflag = "big2";             // as the room's creation code does
    int code = -1;
    // Kind 3 is the W door, and the answer matches the big2 case in the table of rules.
    EXPECT_EQ(ow_route(3, "room_dw_city_mirrorfriend", *d, code), "room_dw_city_big_2");
}

}  // namespace

namespace {

// A door whose target is no room: past either end of the order, or a room index nothing
// has. Control comes back after the touch, the room stays, and the bad target is named.
TEST_F(Doors, ADoorLeadingNowhereGivesControlBackAndSaysWhere) {
    struct Case {
        const char* what;
        int room_at;  // the room the door stands in (of three)
        // Each case builds its own door, because some need settings beyond the position and the
        // position is known only once the player exists.
        std::function<obj_doorparent*(double, double)> make;
        const char* said;
    };
    // The three rooms have indexes 0 to 2. A door from the last one by frame 1 asks for index 3,
    // and the F door from the first asks for -3, so both ends of the order are covered.
    const Case cases[] = {
        {"A in the last room", 2, [](double x, double y) { return eng::instance_create<obj_doorA>(x, y); },
         "past the end of the room order"},
        {"F in the first room", 0, [](double x, double y) { return eng::instance_create<obj_doorF>(x, y); },
         "before the start of the room order"},
        {"doorAny to an unknown index", 1,
         [](double x, double y) {
             auto* d = eng::instance_create<obj_doorAny>(x, y);
             d->doorRoom = 9999;
             return d;
         },
         "room index 9999"},
        {"doorAny by frame past the end", 2,
         [](double x, double y) {
             auto* d = eng::instance_create<obj_doorAny>(x, y);
             d->image_index = 1;
             return d;
         },
         "room index 3"},
    };
    for (const Case& c : cases) {
        SetUp();
        for (int i = 0; i < 3; ++i) room("room_line_" + std::to_string(i));
        from = c.room_at;
        enter(from);
        p = player(100, 100);
        // Capturing starts before the door exists, so a message is caught whichever step prints
        // it.
        testing::internal::CaptureStderr();
        c.make(p->bbox_left(), p->bbox_top());
        frame();
        EXPECT_EQ(global.interact, 3) << c.what;
        frame(40);
        // This also ends the capture. It must happen in every pass, since Google Test allows only
        // one capture of the stream at a time.
        std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(eng::world().room(), from) << c.what;
        EXPECT_EQ(global.interact, 0) << c.what;
        EXPECT_NE(said.find(c.said), std::string::npos) << c.what << ": " << said;
        // Walking away proves more than the flag alone: the door under him must not take control
        // again.
        hold({down});
        frame(10);
        EXPECT_GT(p->y, 100) << c.what << ": the player walks off";
    }
}

}  // namespace
