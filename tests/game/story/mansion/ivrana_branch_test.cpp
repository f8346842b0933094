// The Ivrana branch's rooms as the player meets them: Ivrana's room on later visits, the wheel's
// skyline drifting by, and Ivrana shaking the rival once a shout at the wheel's foot.
#include <gtest/gtest.h>
#include <algorithm>

#include <set>
#include <string>

#include "engine/core/room.h"
#include "game/content/npc/obj_npc_sign.h"
#include "game/core/find.h"
#include "game/core/flags.h"
#include "game/cutscene/actor.h"
#include "game/screen/afterimages.h"
#include "game/story/mansion/ivrana_branch.h"
#include "game/text/lang.h"
#include "game/text/obj_dialoguer.h"
#include "game/text/obj_writer.h"
#include "tests/game/story/story_fixture.h"

namespace {

using namespace velflags;

class IvranaBranch : public story_test::ShippedRooms {
protected:
    void SetUp() override {
        ShippedRooms::SetUp();
        global.darkzone = 1;
        global.plot = 150;
        global.char_ = {1, 3, 0};
    }
    static int signs_showing(const char* sprite) {
        int n = 0;
        eng::with<obj_npc_sign>([&](obj_npc_sign& s) { n += s.sprite_index == spr(sprite); });
        return n;
    }
};

TEST_F(IvranaBranch, LaterVisitsToIvranasRoomShowTheMoonAndWhatWasNotTaken) {
    struct Case {
        double zunka_taken, vrell_taken;
        int statues, cushions;
    } cases[] = {{0, 0, 1, 1}, {1, 0, 0, 1}, {0, 1, 1, 0}};
    for (const Case& c : cases) {
        SetUp();
        global.flag[ivrana_branch] = 3;
        global.flag[statuelook_zunka] = c.zunka_taken;
        global.flag[statuelook_vrell] = c.vrell_taken;
        go("room_dw_mansion_ivrana_room");
        EXPECT_EQ(eng::count<obj_backgrounderparent>(), 1) << "the moon";
        EXPECT_EQ(signs_showing("spr_dw_zunka_statue"), c.statues);
        EXPECT_EQ(signs_showing("spr_dw_frosto_cushion"), c.cushions);
        const int l = eng::layer_get_id("Backgrounds_3");
        ASSERT_GE(l, 0);
        EXPECT_FALSE(eng::layer_get_visible(l));
        EXPECT_TRUE(hero()->visible) << "the player walks the room";
        TearDown();
    }
}

TEST_F(IvranaBranch, TheSkylineDriftsLeftBehindTheWheel) {
    global.flag[ivrana_branch] = 1;
    go("room_dw_mansion_ferris_wheel");
    eng::Layer* sky = eng::world().room_state().layer("BG_Ferris_Wheel_Loop");
    ASSERT_NE(sky, nullptr);
    const double x0 = sky->x;
    frame(100);
    EXPECT_NEAR(sky->x - x0, -30, 0.5);
}

// Her shout fills the box's three lines: eight shouts, six in Japanese, each with its thud.
TEST_F(IvranaBranch, IvranaShakesTheRivalOnceAShout) {
    struct Case {
        const char* lang;
        int shakes;
        const char* name;
    } cases[] = {{"en", 8, "ULWICK"}, {"ja", 6, "ウルウィック"}};
    for (const Case& c : cases) {
        SetUp();
        global.lang = c.lang;
        scr_trel_lang_load();
        global.flag[ivrana_branch] = 2;
        go("room_dw_mansion_ferris_wheel_post");
        // Read on until she takes hold of him.
        auto shaking = [] {
            bool on = false;
            eng::with<obj_actor>([&](obj_actor& a) { on |= a.name == "ivrana" && a.sprite_index == spr("spr_ivrana_shake_ulwick"); });
            return on;
        };
        ASSERT_TRUE(read_until(shaking, 8000)) << c.lang;
        frame();
        ASSERT_TRUE(eng::exists<obj_dialoguer>()) << c.lang << ": her shout";
        std::set<int> shakes;
        std::string shown;
        for (int i = 0; i < 600 && eng::exists<obj_dialoguer>(); ++i) {
            if (auto* w = eng::find<obj_writer>()) shown = w->mystring;
            for (int n = 0; eng::Instance* s = find_named("obj_shakeobj", n); ++n) shakes.insert(s->id);
            frame();
        }
        EXPECT_FALSE(eng::exists<obj_dialoguer>()) << c.lang << ": the shout closes by itself";
        // One as she takes hold of him, then the delayed ones.
        EXPECT_EQ(int(shakes.size()), c.shakes + 1) << c.lang;
        int shouts = 0;
        for (size_t at = shown.find(c.name); at != std::string::npos; at = shown.find(c.name, at + 1)) ++shouts;
        EXPECT_EQ(shouts, c.shakes) << c.lang << ": " << shown;
        EXPECT_LE(std::count(shown.begin(), shown.end(), '&') + 1, 3) << c.lang << ": " << shown;
        TearDown();
    }
}

}  // namespace
