// The cyber field's story objects in their shipped rooms: the arrival's gate, the capture
// scene before and after its story value, the Queen's screens in table order, the capsule's
// sounds, the light column's timing, a slide's lower end and the check marks earned in the
// second battle maze and the third keyboard room.
#include <gtest/gtest.h>

#include "game/content/npc/obj_npc_room.h"
#include "game/content/npc/obj_readable_room1.h"
#include "game/core/flags.h"
#include "game/core/interact_states.h"
#include "game/core/view.h"
#include "game/hazards/queen_screens.h"
#include "game/overworld/chests.h"
#include "game/overworld/interact.h"
#include "game/overworld/caterpillar.h"
#include "game/content/npc/obj_npc_sign.h"
#include "game/cutscene/actor.h"
#include "game/puzzles/keyboard_puzzle.h"
#include "game/story/cyber/arrival.h"
#include "game/story/cyber/capsule.h"
#include "game/story/cyber/scene9.h"
#include "game/story/cyber/shortcut_door.h"
#include "game/text/obj_choicer.h"
#include "game/text/obj_dialoguer.h"
#include "game/story/cyber/slides.h"
#include "game/text/dialogue_table.h"
#include "tests/game/story/story_fixture.h"

namespace {

class Cyber : public story_test::ShippedRooms {
protected:
    void SetUp() override {
        ShippedRooms::SetUp();
        global.darkzone = 1;
    }
};

TEST_F(Cyber, TheArrivalLeavesALaterPartyAlone) {
    global.plot = 51;
    global.char_ = {1, 2, 3};
    go("room_dw_cyber_intro_1");
    EXPECT_FALSE(eng::exists<obj_ch2_room_cyber_intro_1>());
    EXPECT_EQ(global.char_[1], 2);
    EXPECT_EQ(global.char_[2], 3);
}

TEST_F(Cyber, GoingBackToSleepStartsTheFieldWithoutTheScene) {
    global.plot = 49;
    global.tempflag[velflags::tempflags::sleptin] = 1;
    go("room_dw_cyber_intro_1");
    EXPECT_EQ(global.plot, 50);
    EXPECT_EQ(global.interact, interact::free);
    EXPECT_EQ(global.char_[1], 2);
}

TEST_F(Cyber, TheCaptureRoomBeforeAndAfterTheScene) {
    global.plot = 50;
    go("room_dw_cyber_intro_2");
    ASSERT_TRUE(eng::exists<obj_ch2_scene9>());
    std::vector<std::pair<double, double>> zapkids;
    eng::with<obj_npc_room>([&](obj_npc_room& n) { zapkids.emplace_back(n.x, n.y); });
    EXPECT_EQ(zapkids, (std::vector<std::pair<double, double>>{{260, 200}, {380, 280}}));
    EXPECT_FALSE(eng::exists<obj_queenscreen>());

    global.plot = 51;
    go("room_dw_cyber_intro_2");
    EXPECT_FALSE(eng::exists<obj_ch2_scene9>());
    EXPECT_FALSE(eng::exists<obj_npc_room>());
}

// Walked into, the capture is played where the view can see it: the camera holds on the pan
// to the cry for help instead of following the hidden player.
TEST_F(Cyber, TheCaptureIsPannedIntoView) {
    global.plot = 50;
    global.char_ = {1, 2, 0};
    go("room_dw_cyber_intro_2");
    ASSERT_NE(hero(), nullptr);
    hero()->x = 500;
    hero()->y = 200;
    hold({ow_test::right});
    for (int i = 0; i < 60 && global.interact == 0; ++i) frame();
    release_all();
    ASSERT_NE(global.interact, 0) << "the scene never started";
    // The cry for help, then the pan of 40 frames.
    ASSERT_TRUE(confirm_until([] { return eng::exists<obj_dialoguer>(); }, 200));
    ASSERT_TRUE(confirm_until([] { return !eng::exists<obj_dialoguer>(); }, 400));
    frame(45);
    EXPECT_NEAR(camerax(), 470, 1);
    const obj_actor* ivrana = nullptr;
    eng::with<obj_actor>([&](obj_actor& a) {
        if (a.sprite_index == spr("spr_ivrana_kneel")) ivrana = &a;
    });
    ASSERT_NE(ivrana, nullptr);
    EXPECT_GE(ivrana->x - camerax(), 0);
    EXPECT_LT(ivrana->x + ivrana->sprite_width() - camerax(), 640) << "Ivrana stands off the view";
}

TEST_F(Cyber, TheQueensScreensOpenOneEveryTwoFramesInTableOrder) {
    global.plot = 50;
    go("room_dw_cyber_intro_2");
    auto* s = eng::find<obj_ch2_scene9>();
    ASSERT_NE(s, nullptr);
    s->screenmax = 4;
    frame(4);
    EXPECT_GE(s->screencount, 1);
    EXPECT_LE(s->screencount, 2) << "one every two frames, not all at once";
    frame(6);
    EXPECT_EQ(s->screencount, 4);
    std::vector<double> pictures;
    eng::with<obj_queenscreen>([&](obj_queenscreen& q) { pictures.push_back(q.image_index); });
    EXPECT_EQ(pictures, (std::vector<double>{0, 2, 1, 2}));
    s->screencon = 1;
    frame();
    int open = 0;
    eng::with<obj_queenscreen>([&](obj_queenscreen& q) { open += q.con != 3; });
    EXPECT_EQ(open, 0) << "every open screen closes";
    s->screenmax = 7;
    frame(10);
    EXPECT_EQ(s->screencount, 7) << "the count goes on after a dismissal";
}

TEST_F(Cyber, OnlyTheFirstCapsuleSoundsAndAHiddenOneWaits) {
    go("room_dw_cyber_intro_2");
    auto* first = eng::instance_create<obj_ch2_capsule>(100, 100);
    auto* second = eng::instance_create<obj_ch2_capsule>(200, 100);
    EXPECT_EQ(first->main, 1);
    EXPECT_EQ(second->main, 0);
    first->visible = false;
    second->con = 1;
    ow::sound_log().clear();
    frame(20);
    EXPECT_EQ(second->con, 2) << "sixteen drawn frames extend it";
    EXPECT_FALSE(played("snd_capsule_open")) << "a capsule that is not the first is silent";
    EXPECT_EQ(first->repeattimer, 0) << "a hidden capsule does nothing";
    first->visible = true;
    frame();
    EXPECT_TRUE(played("snd_capsule_hum"));
}

TEST_F(Cyber, TheLightColumnFlaresAndNarrowsOnTime) {
    go("room_dw_cyber_intro_2");
    auto* c = eng::instance_create<obj_fyxel_appear>(300, 200);
    std::vector<int> drawn;
    for (int f = 1; f <= 60; ++f) {
        const double before = c->rect_width;  // what this frame's draw sees
        frame();
        if (before > 1) drawn.push_back(f);
    }
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.front(), 2);
    EXPECT_EQ(drawn.back(), 54);
}

TEST_F(Cyber, ASlidesLowerEndHoldsThePlayerBack) {
    global.plot = 51;
    go("room_dw_cyber_teacup_1");
    auto* slide = eng::find<obj_darkslide_new>();
    ASSERT_NE(slide, nullptr);
    obj_mainchara* p = hero();
    p->x = slide->x + 20;
    // Walking up into its foot: his feet (his mask box) a step into the strip.
    p->y = slide->bbox_bottom() - 4 - (p->bbox_top() - p->y);
    frame();
    EXPECT_EQ(slide->sliding, 0);
    EXPECT_EQ(p->y, slide->bbox_bottom() - 48);
    EXPECT_EQ(global.interact, interact::free);
}

}  // namespace

namespace {

class KeyboardRoom : public story_test::ShippedRooms {
protected:
    void SetUp() override {
        ShippedRooms::SetUp();
        global.darkzone = 1;
        global.plot = 51;
        global.char_ = {1, 2, 3};
    }
    // Into the second keyboard room with both companions following, then onto the road.
    keyboard_room_controller* walk_in() {
        go("room_dw_cyber_keyboard_puzzle_2");
        obj_mainchara* p = hero();
        frame();
        if (eng::count<obj_caterpillarchara>() == 0) {  // the party's followers, as a door makes them
            if (auto* z = scr_makecaterpillar(p->x - 30, p->y, 2, 0)) global.cinstance[0] = z->id;
            if (auto* a = scr_makecaterpillar(p->x - 60, p->y, 3, 1)) global.cinstance[1] = a->id;
            frame();
        }
        auto* c = eng::find<obj_controller_keyboard_puzzle_2>();
        eng::Instance* road = find_named("obj_traffic_road_trigger");
        if (!c || !road) return nullptr;
        p->x = road->x;
        confirm_until([&] { return c->con == 4; });
        return c;
    }
};

TEST_F(KeyboardRoom, TheCompanionsWaitAtTheEntranceAsThemselves) {
    auto* c = walk_in();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->con, 4);
    EXPECT_EQ(eng::count<obj_npc_sign>(), 2);
    EXPECT_EQ(eng::count<obj_caterpillarchara>(), 2);
    eng::with<obj_caterpillarchara>([](obj_caterpillarchara& f) { EXPECT_FALSE(f.visible) << f.name; });
    EXPECT_EQ(global.interact, interact::free);
}

// The room is larger than the view: walked down and right over the keys, the monitor with the
// word to type comes along at the top of the view instead of scrolling away.
TEST_F(KeyboardRoom, TheMonitorStaysAtTheTopOfTheViewOverTheKeys) {
    auto* c = walk_in();
    ASSERT_NE(c, nullptr);
    eng::Instance* monitor = nullptr;
    eng::with<eng::Instance>([&](eng::Instance& i) {
        if (i.sprite_index == spr("spr_ch2_keyboard_monitor")) monitor = &i;
    });
    ASSERT_NE(monitor, nullptr);
    const double in_view_x = monitor->x - camerax(), in_view_y = monitor->y - cameray();
    walk_until_still({ow_test::down, ow_test::right});
    frame(2);
    ASSERT_GT(cameray(), 0) << "the view did not follow him down";
    EXPECT_EQ(monitor->y - cameray(), in_view_y);
    EXPECT_EQ(monitor->x - camerax(), in_view_x);
    EXPECT_GE(monitor->y, cameray());
}

TEST_F(KeyboardRoom, AkwenHintsOnceAfterTheEighthFailure) {
    auto* c = walk_in();
    ASSERT_NE(c, nullptr);
    auto* kb = eng::find<obj_ch2_keyboardpuzzle_controller>();
    ASSERT_NE(kb, nullptr);
    kb->failcount = 7;
    frame(20);
    EXPECT_EQ(c->hintcon, 0) << "no hint before the eighth";
    kb->failcount = 8;
    frame(17);
    EXPECT_EQ(c->hintcon, 2);
    EXPECT_TRUE(eng::exists<obj_dialoguer>());
    ASSERT_TRUE(confirm_until([&] { return c->hintcon == 3; }));
    EXPECT_EQ(global.interact, interact::free);
    kb->failcount = 9;
    frame(20);
    EXPECT_EQ(c->hintcon, 3) << "once a visit";
    EXPECT_FALSE(eng::exists<obj_dialoguer>());
}

}  // namespace

namespace {

class ShortcutDoor : public story_test::ShippedRooms {
protected:
    obj_shortcut_door* door() {
        global.darkzone = 1;
        go("room_dw_cyber_battle_maze_2");
        return eng::find<obj_shortcut_door>();
    }
};

TEST_F(ShortcutDoor, BeforeTheMansionItIsADeadFrame) {
    global.plot = 99;
    auto* d = door();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->on, 0);
    EXPECT_EQ(d->sprite_index, spr("spr_shortcut_door_off"));
    d->user_event(0);
    EXPECT_NE(global.msg[0].find("lone doorframe"), std::string::npos) << global.msg[0];
    ASSERT_TRUE(confirm_until([] { return global.interact == interact::free; }));
    EXPECT_EQ(d->con, 0);
}

// From the story's reach of the mansion every frame is lit, except the entrance hall's once the
// alternate route is past its second phase (and not given up): a dead frame only narrates.
TEST_F(ShortcutDoor, TheHallsFrameDiesOnceTheAlternateRouteIsFarAlong) {
    struct Case {
        const char* room;
        double plot, progress, failed;
        bool lit;
    } cases[] = {
        {"room_dw_mansion_entrance", 160, 0, 0, true},
        {"room_dw_mansion_entrance", 160, 6, 0, true},   // phase 2
        {"room_dw_mansion_entrance", 160, 7, 0, false},  // phase 3
        {"room_dw_mansion_entrance", 160, 20, 0, false},
        {"room_dw_mansion_entrance", 160, 7, 1, true},  // the route given up
        {"room_dw_cyber_battle_maze_2", 160, 7, 0, true},
        {"room_dw_city_intro", 160, 7, 0, true},
        {"room_dw_city_intro", 99, 0, 0, false},
    };
    for (const Case& c : cases) {
        SetUp();
        global.darkzone = 1;
        global.plot = c.plot;
        global.flag[velflags::sidebprogress] = c.progress;
        global.flag[velflags::sidebfailed] = c.failed;
        go(c.room);
        auto* d = eng::find<obj_shortcut_door>();
        ASSERT_NE(d, nullptr) << c.room;
        const std::string at = std::string(c.room) + " progress " + std::to_string(int(c.progress));
        EXPECT_EQ(d->sprite_index == spr("spr_shortcut_door_off"), !c.lit) << at;
        d->user_event(0);
        EXPECT_EQ(global.msg[0].find("lone doorframe") != std::string::npos, !c.lit) << at << ": " << global.msg[0];
        TearDown();
    }
}

// Standing at the door and choosing by the keys: the field one stands in goes nowhere, another
// area takes the party there through the door.
TEST_F(ShortcutDoor, ChoosingByTheKeysAtTheDoorTravelsToTheChosenArea) {
    struct Case {
        ow_test::Button pick;
        const char* room;  // where the party ends up
        double entrance;
        const char* said;  // what the box says after the choice
    } cases[] = {
        {ow_test::left, "room_dw_mansion_entrance", 23, "door opens"},
        {ow_test::right, "room_dw_cyber_battle_maze_2", -1, "already here"},
        {ow_test::down, "room_dw_cyber_battle_maze_2", -1, "decide against"},
    };
    for (const Case& c : cases) {
        SetUp();
        global.plot = 100;
        obj_shortcut_door* d = door();
        ASSERT_NE(d, nullptr);
        obj_mainchara* p = hero();
        ASSERT_NE(p, nullptr);
        // In front of the frame, looking at it.
        p->x = d->x + d->sprite_width() / 2 - 20;
        p->y = d->bbox_bottom() - 12;  // its search box reaches the frame's foot
        global.facing = 2;
        frame();
        press(ow_test::confirm);
        ASSERT_TRUE(read_until([] { return eng::exists<obj_choicer_neo>(); }, 300)) << c.room;
        frame(4);
        hold({c.pick});
        frame(2);
        release_all();
        press(ow_test::confirm);
        std::string said;
        const std::string start = room_name();
        // Read on until the party has left, or the box has said its piece and closed.
        for (int i = 0; i < 400 && room_name() == start; ++i) {
            if (said.empty() && global.msg[0].find(c.said) != std::string::npos) said = c.said;
            if (!said.empty() && c.entrance < 0 && !eng::exists<obj_dialoguer>()) break;
            if (i % 3 == 0) press(ow_test::confirm);
            else frame();
        }
        frame(2);
        EXPECT_EQ(said, c.said) << c.room;
        EXPECT_EQ(room_name(), c.room);
        if (c.entrance >= 0) {
            EXPECT_EQ(global.entrance, c.entrance) << "the traveller arrives at marker w";
        }
        EXPECT_EQ(global.interact, interact::free) << c.room;
        TearDown();
    }
}

}  // namespace
namespace {

class CheckMarkRooms : public story_test::ShippedRooms {
protected:
    void SetUp() override {
        ShippedRooms::SetUp();
        global.darkzone = 1;
        global.plot = 55;
        global.char_ = {1, 2, 3};
    }
    // Puts him 20 px below the thing's foot and walks him up to it.
    void up_to(obj_mainchara& p, const eng::Instance& thing) {
        p.x = thing.x + 4;
        p.y = thing.bbox_bottom() + 20 - (p.bbox_top() - p.y);
        const double from = p.y;
        hold({ow_test::up});
        frame(5);
        release_all();
        frame();
        EXPECT_EQ(p.y, from - 20) << "he walks up to its foot";
    }
    static obj_queenscreen* check_mark() {
        obj_queenscreen* found = nullptr;
        eng::with<obj_queenscreen>([&](obj_queenscreen& q) {
            if (q.image_index == 10) found = &q;
        });
        return found;
    }
};

// Walking into either room earns nothing: each check mark is the prize of something done there
// (the maze's chest opened, the third keyboard solved), so no screen waits in the room itself.
TEST_F(CheckMarkRooms, EnteringAndWalkingAboutEarnsNoCheckMark) {
    using namespace velflags;
    struct Case {
        const char* room;
        int flag;
    } cases[] = {{"room_dw_cyber_battle_maze_2", checkmarkchest}, {"room_dw_cyber_keyboard_puzzle_3", checkmarkkeyboard3}};
    for (const Case& c : cases) {
        SetUp();
        go(c.room);
        ASSERT_NE(hero(), nullptr) << c.room;
        hold({ow_test::right});
        frame(40);
        release_all();
        frame(60);
        EXPECT_EQ(global.flag[size_t(c.flag)], 0) << c.room;
        EXPECT_EQ(check_mark(), nullptr) << c.room;
        TearDown();
    }
}

// The maze's chest, opened by walking up to it and pressing confirm, makes the check mark: the
// screen appears above it, earns checkmarkchest, pops open and flies away; the chest stays open,
// and on a later visit it is open and empty.
TEST_F(CheckMarkRooms, TheSecondMazesChestOpenedByHandEarnsItsCheckMark) {
    go("room_dw_cyber_battle_maze_2");
    auto* chest = eng::find<obj_checkmarktreasurebox>();
    ASSERT_NE(chest, nullptr) << "the maze holds its check-mark chest";
    obj_mainchara* p = hero();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(chest->image_index, 0);
    // Below the chest, then up to its foot by the keys.
    up_to(*p, *chest);
    press(ow_test::confirm);
    EXPECT_EQ(chest->image_index, 1);
    EXPECT_EQ(global.interact, interact::scene);
    frame();
    obj_queenscreen* q = check_mark();
    ASSERT_NE(q, nullptr) << "the chest makes its screen";
    EXPECT_EQ(q->x, 980);
    EXPECT_EQ(global.flag[velflags::checkmarkchest], 1);
    EXPECT_FALSE(eng::exists<obj_dialoguer>()) << "no message";
    const int qid = q->id;
    bool seen = false;
    for (int f = 0; f < 200 && eng::get<obj_queenscreen>(qid); ++f) {
        seen = seen || (q->visible && q->image_xscale == 2 && q->image_yscale == 2);
        frame();
    }
    EXPECT_TRUE(seen) << "it opens to full size";
    EXPECT_EQ(eng::get<obj_queenscreen>(qid), nullptr) << "and flies off";
    EXPECT_EQ(global.interact, interact::free);
    EXPECT_EQ(chest->image_index, 1);

    go("room_dw_cyber_battle_maze_2");
    chest = eng::find<obj_checkmarktreasurebox>();
    ASSERT_NE(chest, nullptr);
    EXPECT_EQ(chest->image_index, 1) << "open on the next visit";
    p = hero();
    up_to(*p, *chest);
    frame(6);
    press(ow_test::confirm);
    EXPECT_EQ(global.msg[0], "* (The chest is empty.)/%");
    frame();
    EXPECT_EQ(check_mark(), nullptr) << "no second check mark";
}

// The hacker high in the second maze knows of the north passage: examining him takes down its
// wall, both the block and the wall it shows, and leaves the south passage shut.
TEST_F(CheckMarkRooms, TheHackerOpensTheSecondMazesNorthPassageOnly) {
    go("room_dw_cyber_battle_maze_2");
    auto shows = [](const char* layer) {
        const int l = eng::layer_get_id(layer);
        return l >= 0 && eng::layer_get_visible(l);
    };
    auto block_at = [](double x, double y) {
        bool found = false;
        eng::with<obj_solidblock>([&](obj_solidblock& b) { found |= b.x == x && b.y == y; });
        return found;
    };
    EXPECT_TRUE(shows("TILES_Secret_North"));
    EXPECT_TRUE(shows("TILES_Secret_South"));
    EXPECT_TRUE(block_at(1230, 115));
    obj_readable_room1* hacker = nullptr;
    eng::with<obj_readable_room1>([&](obj_readable_room1& r) {
        if (r.x == 740 && r.y == 100) hacker = &r;
    });
    ASSERT_NE(hacker, nullptr);
    scr_interact(*hacker);
    frame(2);
    EXPECT_FALSE(shows("TILES_Secret_North"));
    EXPECT_NE(eng::layer_get_id("TILES_Secret_North"), -1) << "the layer is hidden, not missing";
    EXPECT_FALSE(block_at(1230, 115));
    EXPECT_TRUE(shows("TILES_Secret_South"));
    EXPECT_TRUE(block_at(157, 927));
}

}  // namespace
