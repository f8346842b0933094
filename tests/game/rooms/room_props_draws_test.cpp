// The town's props, the skewed city prop and the plugs where the shipped rooms hold them: each does
// what a player sees it do there (puffs, sheds, drifts, jerks, sparks, lunges), and none of it takes
// a number from the game's own generator, so the battles after a walk past them come as they would
// without them. The room is left holding the props and the player alone, so any draw is theirs.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/sprite_index.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "game/core/flags.h"
#include "game/fx/castle_props.h"
#include "game/fx/screens.h"
#include "game/hazards/plugs.h"
#include "game/overworld/markers.h"
#include "game/overworld/obj_mainchara.h"
#include "game/state/globals.h"
#include "tests/game/story/story_fixture.h"

namespace {

class RoomProps : public story_test::ShippedRooms {
protected:
    // Enters the shipped room, sets the player down and clears the room of all but the player and
    // the things of type `keep`.
    void stand_in(const char* room, double plot, double x, double y, const char* keep) {
        global.plot = plot;
        global.darkzone = 1;
        go(room);
        ASSERT_NE(hero(), nullptr) << room;
        hero()->x = hero()->xprevious = x;
        hero()->y = hero()->yprevious = y;
        const eng::TypeInfo* want = eng::type_find(keep);
        ASSERT_NE(want, nullptr) << keep;
        eng::with<eng::Instance>([&](eng::Instance& i) {
            for (const eng::TypeInfo* t = &i.type_info(); t; t = t->parent)
                if (t == want || t->name == "obj_mainchara") return;
            i.instance_destroy();
        });
        frame();
    }
    static std::vector<eng::Instance*> all(const char* type) {
        std::vector<eng::Instance*> out;
        const eng::TypeInfo* want = eng::type_find(type);
        eng::with<eng::Instance>([&](eng::Instance& i) {
            if (&i.type_info() == want) out.push_back(&i);
        });
        return out;
    }
};

TEST_F(RoomProps, EachActsWhereItStandsAndLeavesTheGamesDrawsAlone) {
    struct Case {
        const char* room;
        double plot, route;  // the story value and the alternate route's progress (915)
        double x, y;         // where the player stands
        const char* type;
        int frames;
        // What the player sees happen; "" when it did.
        std::function<std::string()> saw;
    };
    const int block = eng::sprite_find("spr_blocktree_block");
    const Case cases[] = {
        {"room_dw_castle_area_2", 5, 0, 1010, 1000, "obj_dustpile", 40,
         [this]() -> std::string {
             if (eng::count<obj_dustball>() == 0) return "the pile puffs no dust";
             press(ow_test::up);
             press(ow_test::confirm);
             frame(2);
             if (eng::count<obj_dustball_pilebreak>() != 12) return "confirm at the pile bursts it into 12 balls";
             frame(30);
             return "";
         }},
        {"room_dw_castle_area_2_transformed", 200, 0, 1100, 300, "obj_blocktree_bg", 60,
         [this, block]() -> std::string {
             bool shed = false;
             for (int f = 0; f < 60 && !shed; ++f) {
                 frame();
                 eng::with<obj_marker>([&](obj_marker& m) { shed = shed || m.sprite_index == block; });
             }
             return shed ? "" : "the tree sheds no block";
         }},
        {"room_dw_castle_area_2_transformed", 200, 0, 500, 560, "obj_lightfairy", 60,
         []() -> std::string {
             std::set<double> phases;
             for (eng::Instance* i : all("obj_lightfairy")) {
                 if (i->x == i->xstart && i->y == i->ystart) return "a light sprite stays where it was placed";
                 phases.insert(static_cast<obj_lightfairy*>(i)->siner);
             }
             return phases.size() == all("obj_lightfairy").size() ? "" : "two light sprites pulse in step";
         }},
        {"room_dw_city_zunka_akwen_fun_1", 80, 0, 300, 240, "obj_skewed_sprite_speciall", 20,
         []() -> std::string {
             auto* s = eng::find<obj_skewed_sprite_speciall>();
             return s->hskew != 0 && s->vskew != 0 ? "" : "the skewed prop never jerks to a slant";
         }},
        {"room_dw_mansion_east_2f_c", 130, 8, 790, 280, "obj_hangplug", 1,
         [this]() -> std::string {
             for (int f = 0; f < 240; ++f, frame())
                 if (eng::count<obj_hangplug_sparkwave>() > 0) return "";
             return "the plug drops no spark that runs along the floor";
         }},
        {"room_dw_mansion_east_4f_c", 160, 0, 560, 280, "obj_wallplug", 12,
         []() -> std::string {
             auto* w = eng::find<obj_wallplug>();
             return w->y > w->basey + 100 ? "" : "the wall plug never lunges at the player below it";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.room) + " " + c.type);
        global.flag[velflags::sidebprogress] = c.route;
        stand_in(c.room, c.plot, c.x, c.y, c.type);
        ASSERT_FALSE(all(c.type).empty()) << "the room holds none";
        const double hp = global.hp[1];
        const uint64_t drawn = eng::random_get_state();
        // One more made here, so its making counts too.
        eng::instance_create(c.type, c.x - 200, c.y - 150);
        frame(c.frames);
        const std::string missing = c.saw();
        EXPECT_EQ(missing, "");
        EXPECT_EQ(eng::random_get_state(), drawn) << "it drew from the game's generator";
        EXPECT_EQ(global.hp[1], hp) << "with no bullet zone in the room nothing here hurts";
        TearDown();
        SetUp();
    }
}

TEST_F(RoomProps, TheHallsTwoPlugsSparkOnTheRouteOnlyAndEachInItsOwnTime) {
    // Off the route the rooms' manipulator takes the hall's and the plates corridor's plugs down
    // as the room is made.
    for (const char* room : {"room_dw_mansion_east_2f_c", "room_dw_mansion_east_2f_c_a"}) {
        global.flag[velflags::sidebprogress] = 0;
        global.plot = 130;
        global.darkzone = 1;
        go(room);
        EXPECT_EQ(eng::count<obj_hangplug>(), 0) << room << " off the route";
        TearDown();
        SetUp();
    }
    global.flag[velflags::sidebprogress] = 8;  // the route's third phase
    stand_in("room_dw_mansion_east_2f_c", 130, 790, 280, "obj_hangplug");
    std::vector<eng::Instance*> plugs = all("obj_hangplug");
    ASSERT_EQ(plugs.size(), 2u);
    std::vector<int> first(2, -1);
    for (int f = 0; f < 400 && (first[0] < 0 || first[1] < 0); ++f) {
        const std::vector<double> before = {static_cast<obj_hangplug*>(plugs[0])->con,
                                            static_cast<obj_hangplug*>(plugs[1])->con};
        frame();
        for (int k = 0; k < 2; ++k)
            if (first[k] < 0 && before[k] == 1 && static_cast<obj_hangplug*>(plugs[k])->con == 0) first[k] = f;
    }
    EXPECT_GE(first[0], 0) << "the west plug sparks";
    EXPECT_GE(first[1], 0) << "the east plug sparks";
    EXPECT_NE(first[0], first[1]) << "two plugs in one hall spark in step";
}

}  // namespace
