// The acid river's set-ups as a player meets them: the puzzle entrance's boat, hand and bank by
// the story and the hand's lever, and the rival's glide at the ferris wheel's foot.
#include <gtest/gtest.h>

#include "game/content/npc/obj_npc_sign.h"
#include "game/core/find.h"
#include "game/core/flags.h"
#include "game/core/trophies.h"
#include "game/cutscene/actor.h"
#include "game/cutscene/master.h"
#include "game/text/obj_choicer.h"
#include "game/overworld/markers.h"
#include "game/overworld/obj_mainchara.h"
#include "game/story/mansion/acid_scenes.h"
#include "game/story/mansion/ivrana_branch.h"
#include "game/util/names.h"
#include "tests/game/overworld/ow_fixture.h"

namespace {

using namespace velflags;

class AcidRiver : public ow_test::Field {
protected:
    // The lake comes first in the room order: the boat knows the river by it.
    void at_puzzle_entrance() {
        room("room_dw_mansion_acid_tunnel");
        enter(room("room_dw_mansion_acid_tunnel_puzzle_entrance"));
        eng::instance_create<obj_mainchara>(300, 200);
        eng::instance_create<obj_ch2_scene21_puzzle_entrance>(0, 0);
    }
    eng::Instance* boat() const { return find_named("obj_queencar"); }
    int hands() const {
        int n = 0;
        eng::with<obj_npc_sign>([&](obj_npc_sign& s) { n += s.sprite_index == spr("spr_dw_mansion_hand"); });
        return n;
    }
};

TEST_F(AcidRiver, ThePuzzleEntranceByStoryAndLever) {
    struct Case {
        double plot, lever, chapter;
        bool boat;
        double boat_x, boat_con;
        int hands, bank_solids;
        const char* sprite;
    } cases[] = {
        {130, 0, 2, true, -200, 1, 1, 0, "spr_swanboat"},         // arriving: the boat rides in
        {140, 0, 2, true, 140, 0, 1, 1, "spr_swanboat_squish"},   // squashed, the bank closed
        {140, 1, 2, true, 235, 0, 0, 2, "spr_swanboat"},          // a fresh boat, the hand gone
        {140, 0, 1, false, 0, 0, 0, 0, ""},                       // another chapter: nothing
    };
    for (const Case& c : cases) {
        SetUp();
        global.chapter = c.chapter;
        global.plot = c.plot;
        global.flag[handslever] = c.lever;
        global.char_ = {1, 2, 3};
        at_puzzle_entrance();
        const std::string what = std::to_string(int(c.plot)) + "/" + std::to_string(int(c.lever));
        eng::Instance* b = boat();
        ASSERT_EQ(b != nullptr, c.boat) << what;
        EXPECT_EQ(hands(), c.hands) << what;
        EXPECT_EQ(eng::count<obj_soliddark>(), c.bank_solids) << what;
        if (!b) continue;
        EXPECT_EQ(b->x, c.boat_x) << what;
        EXPECT_EQ(b->field("con").num(), c.boat_con) << what;
        EXPECT_EQ(b->sprite_index, spr(c.sprite)) << what;
        if (c.plot < 140) {
            EXPECT_EQ(global.char_[1], 3) << "the party that arrives is Vrell and Akwen";
            EXPECT_EQ(global.char_[2], 0);
        }
        TearDown();
    }
}

TEST_F(AcidRiver, TheRivalGlidesDownInOneHundredSeventyStepsWithThirtySevenSparkles) {
    enter(room("room_dw_mansion_ferris_wheel_post"));
    const int id = eng::instance_create<obj_ulwick_rose>(-100, -100)->id;
    frame(1);  // the set-up step puts him at the start
    auto* r = eng::get<obj_ulwick_rose>(id);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->x, 640);
    EXPECT_EQ(r->y, -60);
    frame(169);
    EXPECT_EQ(r->con, 1);
    frame(1);
    EXPECT_EQ(r->con, 2);
    EXPECT_EQ(r->x, 380);
    EXPECT_EQ(r->y, 230);
    EXPECT_EQ(eng::count<obj_marker>(), 37);
    frame(60);
    EXPECT_EQ(r->con, 3);
    EXPECT_EQ(r->sprite_index, spr("spr_ulwick_walk_left_dw"));
}

TEST_F(AcidRiver, TheDukesFrontFallsFlatInFourteenFramesAndHisStatueComesToRestOnItsSide) {
    enter(room("room_dw_mansion_acid_tunnel_loop_fyxel"));
    auto* duke = eng::instance_create<obj_ch2_fyxel_boat>(1284, 178);
    const int duke_id = duke->id, front_id = int(duke->boatfront);
    EXPECT_EQ(eng::count<obj_ch2_fyxel_boat>(), 2) << "the first one pairs itself with its front";
    eng::instance_create<obj_ch2_fyxel_boat>(0, 0);
    EXPECT_EQ(eng::count<obj_ch2_fyxel_boat>(), 3) << "a later one makes no front of its own";
    frame(1);
    auto* front = eng::get<obj_ch2_fyxel_boat>(front_id);
    front->fallnow = 1;
    frame(13);
    EXPECT_GT(front->angle, 0);
    frame(1);
    EXPECT_EQ(front->angle, 0);
    frame(30);
    EXPECT_EQ(front->angle, 0) << "and it never rises again";

    duke = eng::get<obj_ch2_fyxel_boat>(duke_id);
    duke->fallnow = 1;
    frame(45);
    const double flung_at = duke->remremy;
    EXPECT_EQ(flung_at, 178);
    duke->con = 1;
    frame(45);
    duke->con = 2;
    duke->timer = 0;
    frame(200);
    EXPECT_EQ(duke->y, flung_at + 100);
    EXPECT_EQ(duke->image_angle, 90);
    EXPECT_EQ(duke->con, 3);
    EXPECT_EQ(duke->bumped, 3) << "each of the topple's sounds once";
}

// The boat stops at the camera and Akwen asks how to pose; each answer is a photo of its own:
// what it records, whether the camera flashes, what Vrell does in it and whether the hug's
// trophy is earned. Left, right, up and down pick the four answers.
TEST_F(AcidRiver, EachAnswerAtTheCameraTakesItsOwnPhoto) {
    struct Case {
        ow_test::Button pick;
        double photoresult;
        bool flash, trophy;
        const char* vrell_sprite;
    } cases[] = {
        {ow_test::left, 4, false, false, ""},                       // not posing
        {ow_test::right, 1, true, true, "spr_vrell_hug_dark"},      // the hug
        {ow_test::up, 2, true, false, "spr_vrell_peace_dark"},      // the peace sign
        {ow_test::down, 3, true, false, "spr_vrell_gesture_dark"},  // the rude gesture
    };
    for (const Case& c : cases) {
        SetUp();
        auto* em = eng::instance_create<obj_event_manager>(0, 0);
        em->init();
        em->enable_trophies();  // as on a console: the hug earns its trophy
        global.plot = 145;
        global.char_ = {1, 3, 0};
        global.darkzone = 1;
        enter(room("room_dw_mansion_acid_tunnel_loop", 3200, 480));
        player(100, 200);
        auto* scene = eng::instance_create<obj_ch2_scene21_loop>(0, 0);
        const int scene_id = scene->id;
        frame(1);
        // As the duel's aftermath leaves it: its queue ended and its actors gone.
        eng::with<obj_cutscene_master>([](obj_cutscene_master& m) { m.instance_destroy(); });
        eng::with<obj_actor>([](obj_actor& a) { a.instance_destroy(); });
        scene->con = 57;
        eng::world().find_id(int(scene->swanboat))->x = 1745;
        const std::string what = std::to_string(int(c.photoresult));
        ASSERT_TRUE(read_until([] { return eng::exists<obj_choicer_neo>() || eng::exists<obj_choicer_old>(); }))
            << what << ": Akwen asks";
        frame(10);
        press(c.pick);
        frame(2);
        press(ow_test::confirm);
        double brightest = 0, vrell_x0 = -1, vrell_x1 = -1;
        bool posed = false;
        auto* white = eng::world().find_id(int(eng::get<obj_ch2_scene21_loop>(scene_id)->whiteall));
        const int white_id = white ? white->id : -1;
        ASSERT_TRUE(read_until([&] {
            if (auto* w = eng::world().find_id(white_id)) brightest = std::max(brightest, w->image_alpha);
            eng::with<obj_actor>([&](obj_actor& a) {
                if (a.name != "vrell") return;
                if (vrell_x0 < 0) vrell_x0 = a.x;
                vrell_x1 = a.x;
                if (c.vrell_sprite[0] && a.sprite_index == spr(c.vrell_sprite)) posed = true;
            });
            auto* s = eng::get<obj_ch2_scene21_loop>(scene_id);
            return s && s->con >= 58 && !eng::exists<obj_cutscene_master>();
        })) << what << ": the photo's scene ends";
        EXPECT_EQ(global.flag[photoresult], c.photoresult) << what;
        EXPECT_EQ(brightest > 0.5, c.flash) << what;
        EXPECT_EQ(em->is_trophy_unlocked(18), c.trophy) << what;
        if (c.vrell_sprite[0]) {
            EXPECT_TRUE(posed) << what << ": Vrell poses with " << c.vrell_sprite;
        }
        EXPECT_EQ(vrell_x1, vrell_x0) << what << ": Vrell ends where he stood";
        TearDown();
    }
}

}  // namespace
