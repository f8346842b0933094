// How talkers and examine zones take the player's control and give it back, count their
// talks, animate while their text types, turn to the player, and pick their looks.
#include <gtest/gtest.h>
#include "engine/base/paths.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/core/world.h"
#include "game/content/npc/obj_npc_dwyla.h"
#include "game/content/npc/obj_npc_facing.h"
#include "game/content/npc/obj_npc_room.h"
#include "game/content/npc/obj_npc_room_animated.h"
#include "game/content/npc/obj_npc_sign.h"
#include "game/content/npc/obj_readable_room1.h"
#include "game/core/flags.h"
#include "game/core/interact_states.h"
#include "game/core/trophies.h"
#include "game/overworld/dw_crossing.h"
#include "game/overworld/markers.h"
#include "game/overworld/ow_bridge.h"
#include "game/text/obj_choicer.h"
#include "game/text/obj_writer.h"
#include "talk_fixture.h"

using namespace npc_test;

namespace {

// Adds two waits on the typewriter to the shared fixture. Both step whole frames and hand back the
// live writer, or null once the limit runs out, so callers assert on the result before they go on.
class Frame : public Talk {
protected:
    // Runs frames until the writer waits for confirm (or `limit` frames pass).
    obj_writer* until_waiting(int limit = 600) {
        // The check comes before the step: a writer that already waits is returned with no frame
        // spent.
        for (int i = 0; i < limit; ++i) {
            if (auto* w = eng::find<obj_writer>(); w && w->halt > 0) return w;
            frame();
        }
        return nullptr;
    }
    obj_writer* until_typing(int limit = 10) {
        // The step comes first here, so at least one frame passes even if a writer is already
        // typing. A talk started just before the call gets that frame to bring its writer up.
        for (int i = 0; i < limit; ++i) {
            frame();
            if (auto* w = eng::find<obj_writer>(); w && w->halt == 0) return w;
        }
        return nullptr;
    }
};

// SetUp and TearDown are called by hand for each kind, inside the pair gtest runs around the body,
// so each pass has its own room, player and talker. A failing ASSERT leaves the whole test and the
// remaining kinds are not run.
TEST_F(Frame, ControlComesBackAfterTheLastBoxWithTheLockOfEachKind) {
    struct Case {
        const char* kind;
        // Value expected in the player's onebuffer right after release: 3 for an examine zone, 5
        // for the four NPC kinds.
        double lock;
    };
    for (const Case c :
         {Case{"npc", 5}, Case{"sign", 5}, Case{"anim", 5}, Case{"facing", 5}, Case{"zone", 3}}) {
        SetUp();
        in_room("room_unlisted");
        eng::Instance* t = nullptr;
        const std::string k = c.kind;
        if (k == "npc") t = eng::instance_create<obj_npc_room>(300, 100);
        if (k == "sign") t = eng::instance_create<obj_npc_sign>(300, 100);
        if (k == "anim") t = eng::instance_create<obj_npc_room_animated>(300, 100);
        if (k == "facing") t = eng::instance_create<obj_npc_facing>(300, 100);
        if (k == "zone") t = eng::instance_create<obj_readable_room1>(300, 100);
        // The talk is started directly, so the player at (20, 400) needs neither reach nor the
        // right facing.
        scr_interact(*t);
        EXPECT_EQ(global.interact, interact::scene) << k;
        // myinteract is 3 while the talk runs and 0 once it is over. It is read by name because t
        // is only a base Instance pointer here.
        EXPECT_EQ(t->field("myinteract").num(), 3) << k;
        frame(3);
        EXPECT_EQ(global.interact, interact::scene) << k << ": the box is still open";
        ASSERT_TRUE(finish()) << k;
        // finish() runs one more frame after the last box is gone, and control has to be back by
        // the end of that frame. The lock below is read with no further frame in between.
        EXPECT_EQ(global.interact, interact::free) << k;
        EXPECT_EQ(t->field("myinteract").num(), 0) << k;
        EXPECT_EQ(p->onebuffer, c.lock) << k;
        TearDown();
    }
}

// The text is chosen from the count as it stood before the talk: the first talk reads 0 and shows
// the "every book" line, and only then does talked become 1. Counting first would skip that line.
TEST_F(Frame, TalksAreCountedAfterTheBlocksReadTheCount) {
    in_room("room_library");
    auto* n = eng::instance_create<obj_npc_room>(300, 100);
    scr_interact(*n);
    EXPECT_NE(shown()[0].find("every book"), std::string::npos);
    // The count is already up while the box is still open; it does not wait for the talk to end.
    EXPECT_EQ(n->talked, 1);
    ASSERT_TRUE(finish());
    scr_interact(*n);
    // shown() returns the entries of global.msg unprocessed, so codes such as ^1 belong in the
    // expected text.
    EXPECT_NE(shown()[0].find("Books^1, books"), std::string::npos);
    EXPECT_EQ(n->talked, 2);
}

TEST_F(Frame, RoomNpcAnimationModesFollowTheTypewriter) {
    struct Case {
        double mode, start_speed;
        double before, typing, waiting, after;  // animation speeds
    };
    // Mode 1 moves only while text types. Mode 3 runs at its start speed of 0.25 until the first
    // talk, slows to 0.1 while typing, then stays at 0.2 and does not return to 0.25. Mode 4
    // stands still throughout, even with a start speed of 0.25.
    const Case cases[] = {
        {1, 0, 0, 0.2, 0, 0},
        {3, 0.25, 0.25, 0.1, 0.2, 0.2},
        {4, 0.25, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        in_room("room_library");
        auto* n = eng::instance_create<obj_npc_room>(300, 100);
        n->image_index = 2;  // a creator left it on another frame
        n->normalanim = c.mode;
        n->remanimspeed = c.start_speed;
        frame();
        EXPECT_DOUBLE_EQ(n->image_speed, c.before) << c.mode;
        // Modes 1 and 4 must go back to frame 0 from the 2 set above. Mode 3 keeps running, so its
        // frame number is left unchecked.
        if (c.mode != 3) { EXPECT_EQ(n->image_index, 0) << c.mode; }
        scr_interact(*n);
        ASSERT_NE(until_typing(), nullptr);
        frame();  // the writer was made after this frame's begin step
        // The extra frame must not have carried the writer into a pause, or the typing speed would
        // be compared while the text waits.
        ASSERT_EQ(eng::find<obj_writer>()->halt, 0);
        EXPECT_DOUBLE_EQ(n->image_speed, c.typing) << c.mode;
        ASSERT_NE(until_waiting(), nullptr);
        // The writer has only just halted; this frame lets the NPC react to it before its speed is
        // read.
        frame();
        EXPECT_DOUBLE_EQ(n->image_speed, c.waiting) << c.mode;
        if (c.mode != 3) { EXPECT_EQ(n->image_index, 0) << c.mode; }
        ASSERT_TRUE(finish());
        frame();
        EXPECT_DOUBLE_EQ(n->image_speed, c.after) << c.mode;
        TearDown();
    }
}

TEST_F(Frame, AnimatedNpcKeepsMovingWhileTheBoxWaits) {
    in_room("room_townhall");
    auto* a = eng::instance_create<obj_npc_room_animated>(300, 100);
    EXPECT_EQ(a->sprite_index, spr("spr_npc_frosto_suit"));
    scr_interact(*a);
    ASSERT_NE(until_waiting(), nullptr);
    frame();
    // Where a room NPC in mode 1 drops to 0 at a waiting box, this kind keeps its 0.2.
    EXPECT_DOUBLE_EQ(a->image_speed, 0.2);
    ASSERT_TRUE(finish());
    EXPECT_DOUBLE_EQ(a->image_speed, 0.2);
    EXPECT_EQ(a->talked, 1);
}

// A silent talk runs, counts and gives control back at once; the next talk opens a box.
TEST_F(Frame, SilentTalksOpenNoBox) {
    for (const char* kind : {"sign", "zone"}) {
        SetUp();
        in_room("room_unlisted");
        eng::Instance* t =
            std::string(kind) == "sign"
                ? static_cast<eng::Instance*>(eng::instance_create<obj_npc_sign>(300, 100))
                : eng::instance_create<obj_readable_room1>(300, 100);
        // One use only: the talk that finds skip set opens no box and puts it back to 0, so the
        // second talk below behaves normally.
        t->set_var("skip", 1);
        scr_interact(*t);
        EXPECT_FALSE(d_ex()) << kind;
        EXPECT_EQ(global.interact, interact::free) << kind;
        // A silent talk still counts, which is why the one that opens a box ends at 2.
        EXPECT_EQ(t->field("read").num(), 1) << kind;
        EXPECT_EQ(t->field("skip").num(), 0) << kind;
        frame();
        scr_interact(*t);
        EXPECT_TRUE(d_ex()) << kind;
        EXPECT_EQ(t->field("read").num(), 2) << kind;
        TearDown();
    }
}

// Signs and zones wait for every box to be gone; a room NPC only for its own.
TEST_F(Frame, WhoseBoxEndsTheTalk) {
    struct Case {
        const char* kind;
        // True when the player must still be held although the talk's own box has been replaced by
        // another.
        bool held;
    };
    for (const Case c : {Case{"npc", false}, Case{"sign", true}, Case{"zone", true}}) {
        SetUp();
        in_room("room_unlisted");
        const std::string k = c.kind;
        eng::Instance* t =
            k == "npc" ? static_cast<eng::Instance*>(eng::instance_create<obj_npc_room>(300, 100))
            : k == "sign"
                ? static_cast<eng::Instance*>(eng::instance_create<obj_npc_sign>(300, 100))
                : eng::instance_create<obj_readable_room1>(300, 100);
        scr_interact(*t);
        // Gives the talk's own box time to come up before it is swapped.
        frame(2);
        // The talk's own box goes; a scene's box is up in its place.
        eng::with<obj_writer>([](obj_writer& w) { w.instance_destroy(); });
        eng::with<obj_dialoguer>([](obj_dialoguer& d) { d.instance_destroy(); });
        // The new box opens with no frame run since the old one was removed, so no talker steps
        // while the screen is empty. Such a gap would free the player from signs and zones too,
        // and the three kinds could not be told apart.
        ow_open_dialogue();
        frame(2);
        EXPECT_EQ(global.interact == interact::scene, c.held) << k;
        TearDown();
    }
}

TEST_F(Frame, TheDogsTellTheirStoryOnceBetweenThem) {
    in_room("room_lw_police");
    auto* eye = eng::instance_create<obj_npc_sign>(200, 100);
    // Both dogs are the same class in the same room; the x of 200 or 240 decides which one each
    // becomes.
    auto* tandle = eng::instance_create<obj_npc_sign>(240, 100);
    EXPECT_EQ(eye->sprite_index, spr("spr_npc_prisoner_dog_eye"));
    EXPECT_EQ(tandle->sprite_index, spr("spr_npc_prisoner_dog_tandle"));
    scr_interact(*eye);
    EXPECT_EQ(shown().size(), 8u);
    ASSERT_TRUE(finish());
    // One talk leaves eye->read at 2 and raises tandle->read to 1, though nobody has spoken to
    // tandle. That shared count is what keeps the eight-message story from being told again.
    EXPECT_EQ(eye->read, 2);
    EXPECT_EQ(tandle->read, 1);
    // The untouched dog goes first: it must already give its single message without a talk of its
    // own.
    for (obj_npc_sign* dog : {tandle, eye}) {
        scr_interact(*dog);
        EXPECT_EQ(shown().size(), 1u);
        ASSERT_TRUE(finish());
    }
}

TEST_F(Frame, DeskZonesWantThePlayerInFront) {
    // The two heights lie on either side of the limit: 114 is still too far up, 115 counts as in
    // front.
    for (double y : {114.0, 115.0}) {
        SetUp();
        in_room("room_lw_police", 640, 480, y);
        auto* desk = eng::instance_create<obj_npc_sign>(154, 120);
        scr_interact(*desk);
        // Too far up, the desk answers with plain text and msc stays 0; from 115 on it hands over
        // to 1024.
        EXPECT_EQ(global.msc, y < 115 ? 0 : 1024) << y;
        if (y < 115) { EXPECT_NE(shown()[0].find("front of the desk"), std::string::npos); }
        TearDown();
    }
}

TEST_F(Frame, FlowerContainersShowTheirColourByPlace) {
    struct Case {
        double x, y, frame;
        const char* colour;
    };
    // From x 140 to 170 the flower is golden at every height tried. Left of that, y picks the
    // colour, changing from cyan to blue between 110 and 111. Right of it, 110 is yellow, 120 and
    // 130 are orange, and 131 is green.
    const Case cases[] = {
        {150, 100, 0, "a golden"}, {140, 200, 0, "a golden"},  {170, 10, 0, "a golden"},
        {171, 110, 1, "a yellow"}, {180, 120, 5, "an orange"}, {171, 130, 5, "an orange"},
        {171, 131, 6, "a green"},  {139, 110, 2, "a cyan"},    {100, 111, 3, "a blue"},
        {130, 140, 4, "a purple"},
    };
    for (const Case& c : cases) {
        SetUp();
        in_room("room_flowershop_2f");
        auto* s = eng::instance_create<obj_npc_sign>(c.x, c.y);
        EXPECT_EQ(s->sprite_index, spr("spr_flowercontainer"));
        EXPECT_EQ(s->image_index, c.frame) << c.x << "," << c.y;
        scr_interact(*s);
        // The colour has to start at the fourth character of the first message, so a mention
        // further on does not pass.
        EXPECT_EQ(shown()[0].find(std::string(c.colour) + " flower"), 3u)
            << c.x << "," << c.y << ": " << shown()[0];
        TearDown();
    }
}

TEST_F(Frame, SignDepthFollowsItsYUnlessFixed) {
    in_room("room_unlisted");
    auto* moving = eng::instance_create<obj_npc_sign>(100, 100);
    moving->depthbonus = 2000;
    auto* fixed = eng::instance_create<obj_npc_sign>(200, 100);
    // With setdepth at 0 the sign keeps the depth it was given, here 77, whatever its y becomes.
    fixed->setdepth = 0;
    fixed->depth = 77;
    // Moved after creation, so the step has to work the depth out anew; a depth taken once at y
    // 100 would fail.
    moving->y = 200;
    fixed->y = 200;
    frame();
    // At y 200 the 2000 from y and the bonus of 2000 cancel out, which leaves 100000 minus ten
    // times the sprite's height.
    EXPECT_EQ(moving->depth, 100000 - (10 * 200 + 10 * moving->sprite_height()) + 2000);
    EXPECT_EQ(fixed->depth, 77);
    // The truck of the north street is given its own depth.
    SetUp();
    in_room("room_town_north", 1600);
    auto* truck = eng::instance_create<obj_npc_sign>(1460, 150);
    frame();
    EXPECT_EQ(truck->depth, 100000);
}

TEST_F(Frame, AlleyBoxesThinOutOnceTheStoryReachesTheirScene) {
    in_room("room_unlisted");
    auto* boxes = eng::instance_create<obj_npc_sign>(100, 100);
    // Set by hand, since an unlisted room does not give this look. The swap goes by the sprite
    // worn and the plot, not by the room.
    boxes->sprite_index = spr("spr_alley_boxes");
    global.plot = 74;
    frame();
    EXPECT_EQ(boxes->sprite_index, spr("spr_alley_boxes"));
    // 75 is the first plot value with fewer boxes. The swap comes in a step of a sign that already
    // stands there, so the room need not be entered again.
    global.plot = 75;
    frame();
    EXPECT_EQ(boxes->sprite_index, spr("spr_alley_boxes_fewer"));
}

TEST_F(Frame, RoomNpcLooksByRoomAndPlace) {
    struct Case {
        const char* room;
        double x, y;
        const char* look;  // null: removed at creation; "" the object's own look
    };
    // Many rows sit in pairs around a limit: in room_townhall x 100 and 101 give different people,
    // and in room_town_church y 319 and 320 do. In room_town_mid an NPC is removed at 1800 and
    // 1839 but stays at 1799 and 1840, and is removed again at 1900.
    const Case cases[] = {
        {"room_townhall", 100, 200, "spr_npc_businessguy"},
        {"room_townhall", 101, 200, "spr_npc_receptionist"},
        {"room_townhall", 201, 200, "spr_npc_votecub"},
        {"room_diner", 100, 100, "spr_npc_dwylawaitress"},
        {"room_diner", 165, 60, "spr_wexmoor_lt"},
        {"room_diner", 165, 115, ""},
        {"room_diner", 300, 84, "spr_npc_qc"},
        {"room_town_church", 300, 319, "spr_npc_terry"},
        {"room_town_church", 300, 320, ""},
        {"room_town_church", 225, 311, "spr_npc_hatberg_r"},
        {"room_town_church", 237, 305, "spr_npc_hatberg_g"},
        {"room_town_church", 255, 305, "spr_npc_hatberg_b"},
        {"room_town_church", 381, 400, "spr_npc_vossbun"},
        {"room_town_church", 401, 400, "spr_npc_vossdragon"},
        {"room_town_church", 591, 400, "spr_npc_rabbitkid"},
        {"room_town_mid", 1799, 100, ""},
        {"room_town_mid", 1800, 100, nullptr},
        {"room_town_mid", 1839, 100, nullptr},
        {"room_town_mid", 1840, 100, ""},
        {"room_town_mid", 1900, 100, nullptr},
        {"room_town_north", 999, 100, nullptr},
        {"room_town_north", 1000, 100, ""},
        {"room_beach", 300, 100, nullptr},
        {"room_lw_police", 81, 100, "spr_npc_wispermoan_police_down"},
        {"room_lw_police", 141, 100, "spr_azkara_dt"},
        {"room_lw_police", 171, 100, "spr_npc_prisoner_dog_m"},
        {"room_lw_police", 191, 100, "spr_npc_prisoner_dog_f"},
        {"room_lw_conbini", 280, 100, "spr_npc_milklooker"},
        {"room_lw_conbini", 281, 100, "spr_npc_diamond_tallboy"},
        {"room_vrellroom", 200, 100, "spr_redwagon"},
        {"room_flowershop_1f", 200, 100, "spr_ogmundd"},
        {"room_unlisted", 200, 100, ""},
    };
    for (const Case& c : cases) {
        SetUp();
        // The width of 2000 keeps even the row at x 1900 inside the room.
        in_room(c.room, 2000);
        auto* n = eng::instance_create<obj_npc_room>(c.x, c.y);
        const std::string where =
            std::string(c.room) + " " + std::to_string(int(c.x)) + "," + std::to_string(int(c.y));
        if (!c.look) {
            // The removal happens within creation itself, so it shows without a frame being run.
            EXPECT_FALSE(n->is_alive()) << where;
            EXPECT_EQ(eng::count<obj_npc_room>(), 0) << where;
        } else {
            ASSERT_TRUE(n->is_alive()) << where;
            EXPECT_EQ(n->sprite_index, spr(*c.look ? c.look : "spr_npc_room_default")) << where;
        }
        TearDown();
    }
}

TEST_F(Frame, LooksWithTheirOwnDepthKeepIt) {
    in_room("room_lw_police");
    auto* dog = eng::instance_create<obj_npc_room>(171, 100);
    auto* ghost = eng::instance_create<obj_npc_room>(100, 100);
    // The dog's look sets depthcancel and holds depth 0, while the other NPC at the same y follows
    // the usual formula: 100000 minus 1000 minus ten times its height.
    EXPECT_EQ(dog->depthcancel, 1);
    EXPECT_EQ(dog->depth, 0);
    EXPECT_EQ(ghost->depth, 100000 - (10 * 100 + 10 * ghost->sprite_height()));
    SetUp();
    in_room("room_diner");
    auto* fire = eng::instance_create<obj_npc_room_animated>(10, 300);
    EXPECT_EQ(fire->sprite_index, spr("spr_npc_greenfire"));
    EXPECT_EQ(fire->depth, 4000);
}

TEST_F(Frame, TheGraveyardBenchStandsByItsFence) {
    in_room("room_graveyard");
    // The NPC is not looked at again: what counts is the marker its creation puts down as a side
    // effect.
    eng::instance_create<obj_npc_room>(20, 200);
    int fences = 0;
    eng::with<obj_marker>([&](obj_marker& m) {
        if (m.sprite_index == spr("spr_npc_graveyard_fence") && m.x == 81 && m.y == 122) ++fences;
    });
    // Exactly one, so a missing fence and a doubled one both fail.
    EXPECT_EQ(fences, 1);
}

// The player faces up and talks: the character looks down at them while they talk and turns
// back to its own direction on the first step after.
TEST_F(Frame, FacingNpcTurnsToThePlayerAndBack) {
    global.plot = 20;
    enter(room("room_flowershop_2f"));
    p = player(100, 100);
    auto* o = eng::instance_create<obj_npc_facing>(100, 80);
    frame();
    EXPECT_EQ(o->sprite_index, spr("spr_ogmund_walk_up"));
    global.facing = 2;
    // A real key press instead of a direct scr_interact, so reach and facing are tested too. The
    // player stands at y 100, just below the character at 80, and looks up.
    press(ow_test::confirm);
    ASSERT_TRUE(d_ex());
    // The direction changes in the frame of the press, but the sprite is checked only after the
    // next step.
    EXPECT_EQ(o->facing, 0);
    frame();
    EXPECT_EQ(o->sprite_index, spr("spr_ogmund_walk_down"));
    ASSERT_NE(until_waiting(), nullptr);
    EXPECT_EQ(o->sprite_index, spr("spr_ogmund_walk_down"));
    ASSERT_TRUE(finish());
    // finish() has already run the frame that ends the talk; turning back takes one step more.
    frame();
    EXPECT_EQ(o->sprite_index, spr("spr_ogmund_walk_up"));
    EXPECT_EQ(o->talked, 1);
}

TEST_F(Frame, FacingNpcStandsHigherEarlyInTheStory) {
    for (double plot : {12.0, 13.0}) {
        SetUp();
        global.plot = plot;
        // The character comes from the room's own object list, so its placing is tested as it
        // happens on entry.
        enter(room_with("room_unlisted", {{"obj_npc_facing", 100, 200}}));
        auto* o = eng::find<obj_npc_facing>();
        ASSERT_NE(o, nullptr);
        // Up to plot 12 it stands one sprite height above its placed y of 200; from 13 it stays at
        // 200.
        EXPECT_EQ(o->y, plot <= 12 ? 200 - o->sprite_height() : 200) << plot;
        // The mark is set in both cases, even when y was not changed.
        EXPECT_EQ(o->sprite_height_adjusted, 1);
        TearDown();
    }
}

TEST_F(Frame, ClassroomSeatsGiveTheirCharacters) {
    struct Case {
        double x, y;
        const char* down;
        double facing;
    };
    // Both coordinates count: at y 150, x 100 and 121 are different pupils, and at x 100, y 172
    // and 180 are as well. Only the last row, far up at y 50, faces down (0); the others face up
    // (2).
    const Case cases[] = {
        {100, 150, "spr_ivrana_walk_down_lw", 2}, {121, 150, "spr_npc_ulwick_desk_back", 2},
        {100, 180, "spr_npc_dwyla_desk", 2},      {130, 180, "spr_npc_classmate_a", 2},
        {120, 220, "spr_npc_wexmoor_desk", 2},    {130, 220, "spr_npc_classmate_b", 2},
        {100, 172, "spr_ylvane_walk_down", 2},    {130, 50, "spr_ovkin_walk_down", 0},
    };
    for (const Case& c : cases) {
        SetUp();
        // Set before the character is created: its sprite and direction are read back straight
        // after creation, with no frame run.
        global.plot = 20;
        in_room("room_ovkinclass");
        auto* o = eng::instance_create<obj_npc_facing>(c.x, c.y);
        EXPECT_EQ(o->dtsprite, spr(c.down)) << c.x << "," << c.y;
        EXPECT_EQ(o->dfacing, c.facing) << c.x << "," << c.y;
        TearDown();
    }
}

TEST_F(Frame, TheGrocerDoesNotMoveWhileHeTalks) {
    global.plot = 20;
    in_room("room_town_mid", 1920);
    auto* g = eng::instance_create<obj_npc_facing>(700, 150);
    EXPECT_EQ(g->dtsprite, spr("spr_wibb_d"));
    scr_interact(*g);
    // Each of the first twenty frames is checked, not just the last, so a brief movement while the
    // text types is caught too.
    for (int i = 0; i < 20; ++i) {
        frame();
        EXPECT_EQ(g->image_speed, 0);
        EXPECT_EQ(g->image_index, 0);
    }
    EXPECT_EQ(global.fc, 6);
}

TEST_F(Frame, TheSchoolCorridorClosetBecomesTheCrossing) {
    for (double x : {269.0, 270.0, 470.0, 471.0}) {
        SetUp();
        in_room("room_schooldoor");
        auto* z = eng::instance_create<obj_readable_room1>(x, 100);
        // Both ends belong to the range: 270 and 470 are replaced, 269 and 471 keep the zone.
        const bool replaced = x >= 270 && x <= 470;
        EXPECT_EQ(z->is_alive(), !replaced) << x;
        EXPECT_EQ(eng::count<obj_dw_transition_interactable>(), replaced ? 1 : 0) << x;
        TearDown();
    }
}

TEST_F(Frame, ASelfDestroyingZoneGoesTwoFramesAfterItsBox) {
    in_room("room_unlisted");
    auto* z = eng::instance_create<obj_readable_room1>(300, 100);
    z->selfdestruct = true;
    scr_interact(*z);
    // Stops as soon as no box is left, so the next frame is the one that frees the player and
    // starts the countdown. The zone must outlive that frame and be gone two frames later.
    for (int i = 0; i < 4000 && d_ex(); ++i) i % 2 ? frame() : press(ow_test::confirm);
    frame();  // released: the alarm is set
    EXPECT_EQ(eng::count<obj_readable_room1>(), 1);
    frame(2);
    EXPECT_EQ(eng::count<obj_readable_room1>(), 0);
}

TEST_F(Frame, TheStoreBumpSpotAnswersWithASound) {
    in_room("room_lw_conbini");
    auto* z = eng::instance_create<obj_readable_room1>(410, 60);
    // Done twice because the spot does not count its talks: read stays 0 and the second try
    // answers just like the first.
    for (int n = 0; n < 2; ++n) {
        // Emptied on each pass, or the first bump would still satisfy the check on the second.
        ow::sound_log().clear();
        scr_interact(*z);
        EXPECT_FALSE(d_ex());
        EXPECT_TRUE(played("snd_bump"));
        EXPECT_EQ(global.interact, interact::free);
        EXPECT_EQ(z->myinteract, 0);
        EXPECT_EQ(z->read, 0);
        // The player gets the usual zone lock of 3 even though no box was opened.
        EXPECT_EQ(p->onebuffer, 3);
        frame();
    }
}

TEST_F(Frame, LockersOfTheLobbyShareOneCount) {
    in_room("room_schoollobby");
    auto* a = eng::instance_create<obj_readable_room1>(150, 100);
    auto* b = eng::instance_create<obj_readable_room1>(220, 100);
    const char* seen[] = {"The locker is locked.)", "locked locker is locked",
                          "locking the locked",     "Locked lockers lock",
                          "The locker is locked.)", "The locker is locked.)"};
    // The lockers take turns, so the second text is expected from b at its very first talk. With a
    // count for each locker, b would begin at the first text. After the fourth text the plain one
    // returns and stays.
    obj_readable_room1* order[] = {a, b, a, b, a, b};
    for (int i = 0; i < 6; ++i) {
        scr_interact(*order[i]);
        EXPECT_NE(shown()[0].find(seen[i]), std::string::npos) << i << ": " << shown()[0];
        ASSERT_TRUE(finish());
    }
    // The next visit starts again.
    SetUp();
    in_room("room_schoollobby");
    auto* c = eng::instance_create<obj_readable_room1>(150, 100);
    scr_interact(*c);
    EXPECT_NE(shown()[0].find("The locker is locked.)"), std::string::npos);
}

TEST_F(Frame, TheTwinSinksOfTheHospitalRoom) {
    in_room("room_hospital_room2");
    auto* left = eng::instance_create<obj_readable_room1>(100, 200);
    auto* right = eng::instance_create<obj_readable_room1>(300, 200);
    auto* piano = eng::instance_create<obj_readable_room1>(100, 100);
    // The very first look, at either sink, has no twin to mention and gives one message.
    scr_interact(*right);
    EXPECT_EQ(shown().size(), 1u);
    ASSERT_TRUE(finish());
    for (auto* sink : {left, right}) {
        scr_interact(*sink);
        // Picks message 1 when there are at least two and message 0 when there is only one, since
        // 1 % 1 is 0. The left sink mentions its twin at its own first talk because the right one
        // was looked at before.
        EXPECT_NE(shown()[1 % shown().size()].find("twin"), std::string::npos);
        ASSERT_TRUE(finish());
    }
    // The piano is a zone of the same class in the same room, yet the sinks' shared count must not
    // reach it.
    EXPECT_EQ(piano->tempvar, 0);
}

TEST_F(Frame, ThePlayersEggJoinsThePile) {
    // The Egg goes first with another item behind it, so the closing of the gap can be seen: slot
    // 0 must hold 3 afterwards.
    global.litem[0] = 8;
    global.litem[1] = 3;
    global.keyitem[1] = 2;
    in_room("room_lw_conbini");
    auto* z = eng::instance_create<obj_readable_room1>(205, 60);
    scr_interact(*z);
    EXPECT_TRUE(d_ex());
    EXPECT_EQ(global.litem[0], 3);  // the Egg is gone, the rest moved up
    // The key item is taken in the same talk as the Egg.
    EXPECT_EQ(global.keyitem[1], 0);
    EXPECT_EQ(global.flag[velflags::moreeggs], 1);
    EXPECT_EQ(global.writersnd[1], eng::sound_find("snd_egg"));
    // rfind from position 0 is a test for a prefix: the third message has to begin with this code.
    EXPECT_EQ(shown()[2].rfind("\\S1", 0), 0u);
    ASSERT_TRUE(finish());
    // With nothing left to hand over and the flag set, the second talk takes the other branch.
    scr_interact(*z);
    EXPECT_NE(shown()[0].find("more eggs"), std::string::npos);
}

TEST_F(Frame, TheSinkZoneNotesItWasLookedAt) {
    // The note is made whatever the sink flag holds, 0 or 1.
    for (double sink : {0.0, 1.0}) {
        SetUp();
        global.flag[velflags::hospitalsink] = sink;
        in_room("room_hospital_gubbo");
        auto* z = eng::instance_create<obj_readable_room1>(60, 200);
        scr_interact(*z);
        EXPECT_EQ(global.flag[velflags::hospitalsinkread], 1) << sink;
        TearDown();
    }
}

TEST_F(Frame, KnocksAtTheDoorsOfTheStreets) {
    in_room("room_town_south", 1280);
    auto* police = eng::instance_create<obj_readable_room1>(250, 80);
    scr_interact(*police);
    EXPECT_TRUE(played("snd_knock"));
    ASSERT_TRUE(finish());
    // Without this the first knock would still be in the log and the check below would fail.
    ow::sound_log().clear();
    scr_interact(*police);
    EXPECT_FALSE(played("snd_knock"));
    ASSERT_TRUE(finish());
    SetUp();
    in_room("room_town_mid", 1920);
    auto* house = eng::instance_create<obj_readable_room1>(1500, 80);
    // Unlike the police door, which is knocked on only at the first talk, this house gets a knock
    // each time.
    for (int n = 0; n < 2; ++n) {
        ow::sound_log().clear();
        scr_interact(*house);
        EXPECT_TRUE(played("snd_knock")) << n;
        ASSERT_TRUE(finish());
    }
}

TEST_F(Frame, TheParkedCarsManIsAnnouncedOnce) {
    global.plot = 100;
    global.flag[velflags::ch1eggman] = 2;
    in_room("room_town_south", 1280);
    auto* a = eng::instance_create<obj_npc_room>(847, 51);
    auto* b = eng::instance_create<obj_npc_room>(815, 38);
    // The sprites are put on after creation, so the talk has to recognise the cars as they stand
    // now.
    a->sprite_index = spr("spr_lw_car_gray_down");
    b->sprite_index = spr("spr_lw_car_gray_up");
    scr_interact(*b);
    EXPECT_EQ(shown().size(), 3u);
    // The flag is shared by both cars, so a gives the single message below although its long text
    // was not heard from it.
    EXPECT_EQ(global.flag[velflags::carmanseen], 1);
    ASSERT_TRUE(finish());
    for (auto* car : {a, b}) {
        scr_interact(*car);
        EXPECT_EQ(shown().size(), 1u);
        ASSERT_TRUE(finish());
    }
}

}  // namespace

namespace {

// Where a talk reports a trophy, and where a neighbouring spot does not.
TEST_F(Frame, TrophyReportsByPlace) {
    struct Case {
        bool zone;
        const char* room;
        double x, plot;
        double trophy;   // -1: none
        double counter;  // flag 935 after the talk
    };
    // Neighbouring spots mark the limits: in the hallway x 121 reports 28 and 160 nothing, and in
    // the bathroom 190 still reports 25 while 191 does not. The hospital zone at 150 reports
    // nothing either, but raises the counter from 0 to 1.
    const Case cases[] = {
        {false, "room_ylvhouse", 300, 0, 25, 0},      {true, "room_vrellhallway", 121, 0, 28, 0},
        {true, "room_vrellhallway", 160, 0, -1, 0},   {true, "room_ylvbathroom", 160, 200, 25, 0},
        {true, "room_ylvbathroom", 190, 210, 25, 0},  {true, "room_ylvbathroom", 191, 200, -1, 0},
        {true, "room_hospital_room2", 150, 0, -1, 1},  // counted towards trophy 6
        {true, "room_hospital_room2", 200, 0, -1, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        global.plot = c.plot;
        in_room(c.room);
        auto* em = eng::instance_create<obj_event_manager>(0, 0);
        em->enable_trophies();
        // Cleared just before the talk, so whatever is in the queue afterwards was put there by
        // the talk.
        em->trophies_queue.clear();
        eng::Instance* t =
            c.zone ? static_cast<eng::Instance*>(eng::instance_create<obj_readable_room1>(c.x, 100))
                   : eng::instance_create<obj_npc_room>(c.x, 100);
        scr_interact(*t);
        const auto& q = em->trophies_queue;
        const std::string where = std::string(c.room) + " " + std::to_string(int(c.x));
        if (c.trophy < 0)
            EXPECT_TRUE(q.empty()) << where;
        else
            EXPECT_NE(std::find(q.begin(), q.end(), c.trophy), q.end()) << where;
        // Checked in every row, so a spot that reports a trophy directly must leave the counter at
        // 0.
        EXPECT_EQ(global.flag[velflags::trophycount_6b], c.counter) << where;
        TearDown();
    }
}

}  // namespace

namespace {

// The waitress's answer (1042) asks for her second talk: 1043 opens by itself once the first
// box is gone, and the player is held from her first word to the end of the second box.
TEST_F(Frame, TheWaitressOpensHerSecondBoxOnceTheFirstIsGone) {
    in_room("room_diner");
    auto* w = eng::instance_create<obj_npc_dwyla>(100, 130);
    scr_interact(*w);
    EXPECT_EQ(global.msc, 1041);
    // Confirms through the text until the question is up. The limit turns a talk that stays stuck
    // into a failed ASSERT instead of an endless loop.
    for (int i = 0; i < 400 && !eng::exists<obj_choicer_neo>(); ++i) press(ow_test::confirm);
    ASSERT_TRUE(eng::exists<obj_choicer_neo>());
    frame(4);
    hold({ow_test::left});  // "Cause they care"
    frame(2);
    release_all();
    for (int i = 0; i < 20 && eng::exists<obj_choicer_neo>(); ++i) press(ow_test::confirm);
    ASSERT_FALSE(eng::exists<obj_choicer_neo>());
    bool freed = false;
    for (int i = 0; i < 400 && global.msc != 1043; ++i) {
        press(ow_test::confirm);
        // Remembers control coming back at any point on the way. A look at the end alone would
        // miss a gap of a single frame between the boxes.
        freed = freed || global.interact == interact::free;
    }
    ASSERT_EQ(global.msc, 1043);
    EXPECT_FALSE(freed) << "control came back between the boxes";
    EXPECT_TRUE(d_ex());
    // con is 1 while the second box is up and -1 once the whole talk is over.
    EXPECT_EQ(w->con, 1);
    // The player spoke to her once, but the box she opened herself counts as a talk too.
    EXPECT_EQ(w->talked, 2);
    EXPECT_EQ(global.typer, 5);
    // 1043 asks her four-way question; "nothing" (down) ends the box.
    for (int i = 0; i < 400 && !eng::exists<obj_choicer_neo>(); ++i) press(ow_test::confirm);
    ASSERT_TRUE(eng::exists<obj_choicer_neo>());
    frame(4);
    EXPECT_EQ(global.interact, interact::scene);
    hold({ow_test::down});
    frame(2);
    // Confirm is set directly while down is still held, so the choice and its confirmation fall in
    // the same frame.
    global.input_pressed[ow_test::confirm] = 1;
    frame();
    release_all();
    ASSERT_TRUE(finish());
    frame();
    EXPECT_EQ(global.interact, interact::free);
    EXPECT_EQ(w->con, -1);
    EXPECT_EQ(w->talked, 2) << "no third box";
}

// The diner's file places her as herself, so the hand-over reaches her in the game.
TEST(DinerRoom, TheWaitressIsPlacedAsHerself) {
    std::ifstream in(std::string(eng::source_dir()) + "/data/rooms/room_diner.json");
    // With exceptions switched off, a file that does not parse gives a discarded value instead of
    // throwing from parse().
    const nlohmann::json m = nlohmann::json::parse(in, nullptr, false);
    int found = 0;
    for (const auto& l : m["layers"])
        if (l.contains("objects"))
            for (const auto& o : l["objects"])
                if (o.value("name", "") == "waitress") {
                    EXPECT_EQ(o.value("type", ""), "obj_npc_dwyla");
                    ++found;
                }
    // The type is compared only when a waitress is found, so this count is what fails if she is
    // missing, and also if she is placed twice.
    EXPECT_EQ(found, 1);
}

}  // namespace
