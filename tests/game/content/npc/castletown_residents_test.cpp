// Who lives where in the castle town: the residents stand or leave by their recruit flags,
// the number of recruits and the story, and the town's furnishing objects build them, play
// their sounds and carry the society member off the cliff.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "game/content/npc/castletown_objects.h"
#include "game/content/npc/obj_npc_room.h"
#include "game/content/npc/obj_npc_room_animated.h"
#include "game/content/npc/obj_readable_room1.h"
#include "game/core/flags.h"
#include "game/overworld/markers.h"
#include "game/overworld/ow_bridge.h"
#include "game/text/obj_writer.h"
#include "talk_fixture.h"

using namespace npc_test;
using namespace velflags;

namespace {

// These tests set plot and recruit flags, enter a room, create residents or the object that
// furnishes it, and check who stands there and how they look. The flags come first because a
// resident chooses its look, its place and whether it stays while it is being created. Rows of
// this type drive the first test, one resident each; the later tests use small tables of their own
// or play through a single scene, running frames where sound or movement matters.
struct Stand {
    const char* room;
    // The point of creation, which also tells the residents of a room apart: in
    // room_dw_akwen_castle_front, x 300 gives the ballperson and x 360 the whiffel. Some then move
    // themselves, so at_x and at_y can differ from it.
    double x, y, plot;
    std::vector<Set> flags;
    int recruit_total;      // -1: leave the recruit flags as `flags` set them
    const char* look;       // null: the resident leaves at creation
    double at_x = -1, at_y = -1;  // where it stands afterwards (-1: not checked)
};

// Unlike the examine tests' fixture, this one does not clear the sound log, so a test that counts
// sounds clears it just before the part it measures.
class Residents : public Talk {
protected:
    void SetUp() override {
        Talk::SetUp();
        global.darkzone = 1;
    }
    // Looks through instances of every type, so it also finds residents that the furnishing
    // objects build, and leaves out those already destroyed.
    int count_looking(const char* sprite) {
        int n = 0;
        const int s = spr(sprite);
        eng::with<eng::Instance>([&](eng::Instance& i) { n += i.is_alive() && i.sprite_index == s; });
        return n;
    }
    // Later matches are passed over because out is already set. The result is null when nothing of
    // type T has the sprite, so callers assert on it before use.
    template <class T>
    T* first_looking(const char* sprite) {
        T* out = nullptr;
        const int s = spr(sprite);
        eng::with<T>([&](T& i) { out = out ? out : (i.sprite_index == s ? &i : nullptr); });
        return out;
    }
};

TEST_F(Residents, StandOrLeaveByRecruitsAndStory) {
    // Rows sit on both sides of each threshold. In room_cc_hoxby the resident stays at plot 199
    // with 9 recruits and at plot 200 with 8, and leaves only at plot 200 with 9, so both
    // conditions are needed. The society member needs headobject set, societymember clear and a
    // plot below 200.
    const std::vector<Stand> cases = {
        {"room_cc_hoxby", 300, 200, 199, {}, 9, "spr_hoxby_dt"},
        {"room_cc_hoxby", 300, 200, 200, {}, 8, "spr_hoxby_dt"},
        {"room_cc_hoxby", 300, 200, 200, {}, 9, nullptr},
        {"room_dw_akwen_castle_front", 300, 440, 200, {}, 8, "spr_ballperson"},
        {"room_dw_akwen_castle_front", 300, 440, 200, {}, 9, "spr_npc_ballperson_wig"},
        {"room_dw_akwen_castle_front", 300, 440, 199, {}, 9, "spr_ballperson"},
        {"room_dw_akwen_castle_front", 360, 440, 200, {}, 8, nullptr},
        {"room_dw_akwen_castle_front", 360, 440, 200, {}, 9, "spr_npc_whiffel", 410, 440},
        {"room_dw_akwen_castle_front", 700, 100, 0, {}, 0, "spr_npc_jackperson_hat", 740, 225},
        {"room_dw_castle_area_2_transformed", 260, 600, 20, {}, 0, "spr_blockler_b"},
        {"room_dw_castle_area_2_transformed", 260, 600, 20, {{recruit_zipcoil, 1}}, -1, "spr_npc_zipcoil",
         353, 612},
        {"room_dw_castle_area_2_transformed", 1160, 600, 20, {}, 0, "spr_npc_dustle_clean"},
        {"room_dw_castle_area_2_transformed", 1160, 600, 20, {{recruit_tuxlet, 1}}, -1, nullptr},
        {"room_dw_castle_area_2_transformed", 335, 920, 20, {}, 0, "spr_daimond_knight_idle"},
        {"room_dw_castle_area_2_transformed", 335, 920, 20, {{recruit_pobapobaden, 1}}, -1, nullptr},
        {"room_dw_castle_area_2_transformed", 240, 920, 20, {}, 0, "spr_diamond_overworld", 320, 920},
        {"room_dw_castle_area_2_transformed", 830, 680, 199, {{recruit_zipcoil, 1}}, -1, "spr_fyxel_idle",
         859, 796},
        {"room_dw_castle_area_2_transformed", 830, 680, 200, {{recruit_zipcoil, 1}}, -1,
         "spr_npc_zapkid_static_outline"},
        {"room_dw_castle_area_2_transformed", 830, 680, 200, {}, 0, nullptr},
        {"room_dw_castle_west_cliff", 150, 200, 20, {}, 0, nullptr},
        {"room_dw_castle_west_cliff", 150, 200, 20, {{headobject, 1}}, 0, "spr_npc_mrsociety"},
        {"room_dw_castle_west_cliff", 150, 200, 20, {{headobject, 1}, {societymember, 1}}, 0, nullptr},
        {"room_dw_castle_west_cliff", 150, 200, 200, {{headobject, 1}}, 0, nullptr},
        {"room_dw_castle_west_cliff", 300, 200, 20, {{headobject, 1}}, 0, nullptr},
        {"room_dw_castle_west_cliff", 300, 200, 20, {{headobject, 1}, {hackerrecruited, 1}}, 0,
         "spr_npc_cursor_walk_right"},
        {"room_castle_tutorial", 770, 200, 199, {}, 0, "spr_dummynpc"},
        {"room_castle_tutorial", 770, 200, 200, {}, 0, "spr_mannequin_akwen_nugu"},
        {"room_dw_castle_dungeon", 200, 75, 0, {}, 0, "spr_king_left"},
        {"room_dw_cyber_keyboard_puzzle_1", 300, 200, 69, {}, 0, "spr_npc_whiffel"},
        {"room_dw_cyber_keyboard_puzzle_1", 300, 200, 70, {}, 0, nullptr},
        {"room_dw_cyber_intro_2", 300, 200, 50, {}, 0, "spr_zapkid_cower"},
        {"room_dw_cyber_intro_2", 300, 200, 51, {}, 0, nullptr},
    };
    for (const Stand& c : cases) {
        SetUp();
        global.plot = c.plot;
        // The total goes in before the row's own flags, so that a flag named in the row has the
        // last word. With -1 the recruit flags are left to the row alone.
        if (c.recruit_total >= 0) recruits(c.recruit_total);
        apply(c.flags);
        in_room(c.room, 1400, 1400);
        auto* n = eng::instance_create<obj_npc_room>(c.x, c.y);
        const std::string where = std::string(c.room) + " " + std::to_string(int(c.x)) + "," +
                                  std::to_string(int(c.y)) + " plot " + std::to_string(int(c.plot)) +
                                  " recruits " + std::to_string(c.recruit_total);
        // No frame runs between creation and this check, so a resident that leaves must do so
        // within its own creation.
        if (!c.look) {
            EXPECT_FALSE(n->is_alive()) << where;
        } else {
            // A missing resident ends the whole table here, since the checks below would read a
            // dead instance; the other checks let the remaining rows run.
            ASSERT_TRUE(n->is_alive()) << where;
            EXPECT_EQ(n->sprite_index, spr(c.look)) << where;
            if (c.at_x >= 0) { EXPECT_EQ(n->x, c.at_x) << where; }
            if (c.at_y >= 0) { EXPECT_EQ(n->y, c.at_y) << where; }
            EXPECT_EQ(n->image_yscale, 2) << where;
        }
        TearDown();
    }
}

// One sweeping Tuxlet however many residents the square holds; the recruited Dustle and
// Pobapobaden take their places animated.
TEST_F(Residents, RecruitsOfTheSquareSweepAndIdleInTheirPlaces) {
    global.flag[recruit_tuxlet] = 1;
    global.flag[recruit_pobapobaden] = 1;
    in_room("room_dw_castle_area_2_transformed", 1400, 1400);
    // Three residents at one spot would give three sweepers if each brought its own. The single
    // one expected stands at (1085, 522), away from all of them.
    for (int i = 0; i < 3; ++i) eng::instance_create<obj_npc_room>(625, 775);
    // With these flags the table above has the still figures at (1160, 600) and (335, 920) leave.
    // Here their animated versions must be found instead, and the two residents at x 335 and 340
    // must yield one Pobapobaden between them.
    eng::instance_create<obj_npc_room>(1160, 600);
    eng::instance_create<obj_npc_room>(335, 920);
    eng::instance_create<obj_npc_room>(340, 920);
    EXPECT_EQ(count_looking("spr_npc_tuxlet_sweep"), 1);
    auto* tux = first_looking<obj_npc_room_animated>("spr_npc_tuxlet_sweep");
    ASSERT_NE(tux, nullptr);
    EXPECT_EQ(tux->x, 1085);
    EXPECT_EQ(tux->y, 522);
    // The compare is exact, so it holds only while the speed is kept as the same double 0.1.
    EXPECT_EQ(tux->image_speed, 0.1);
    auto* dustle = first_looking<obj_npc_room_animated>("spr_npc_dustle_sweep");
    ASSERT_NE(dustle, nullptr);
    EXPECT_EQ(dustle->x, 1222);
    EXPECT_EQ(count_looking("spr_pobapobaden_idle"), 1);
    auto* poba = first_looking<obj_npc_room_animated>("spr_pobapobaden_idle");
    EXPECT_EQ(poba->y, 900);
}

TEST_F(Residents, TheCafeSeatsItsRecruitsByTheirFlags) {
    struct Case {
        double plot;
        std::vector<Set> flags;
        std::vector<const char*> seated;
        std::vector<const char*> absent;
    };
    // Plot 200 swaps the chef for Tuxlet's cafe figure whatever the flags say, while the second
    // Tuxlet needs the recruit flag as well. The manager's flag does nothing alone: she is seated
    // only when recruit_zinkat is set too.
    const std::vector<Case> cases = {
        {199, {{recruit_tuxlet, 1}}, {"spr_topchef"}, {"spr_npc_tuxlet_cafe", "spr_npc_tuxlet_down"}},
        {200, {}, {"spr_npc_tuxlet_cafe"}, {"spr_topchef", "spr_npc_tuxlet_down", "spr_zinkat_idle"}},
        {200, {{recruit_tuxlet, 1}}, {"spr_npc_tuxlet_cafe", "spr_npc_tuxlet_down"}, {}},
        {200, {{recruit_zinkat, 1}}, {"spr_zinkat_idle"}, {"spr_npc_zinkatmanager"}},
        {200, {{recruit_zinkat, 1}, {recruit_zinkat_manager, 1}}, {"spr_zinkat_idle", "spr_npc_zinkatmanager"},
         {}},
        {200, {{recruit_zinkat_manager, 1}}, {}, {"spr_zinkat_idle", "spr_npc_zinkatmanager"}},
    };
    for (const Case& c : cases) {
        SetUp();
        global.plot = c.plot;
        apply(c.flags);
        in_room("room_dw_castle_cafe");
        eng::instance_create<obj_npc_castle_cafe>(0, 0);
        // Exactly one is wanted, so a resident seated twice fails as surely as one left out.
        for (const char* s : c.seated) EXPECT_EQ(count_looking(s), 1) << s << " plot " << c.plot;
        for (const char* s : c.absent) EXPECT_EQ(count_looking(s), 0) << s << " plot " << c.plot;
        TearDown();
    }
}

// The manager's sound comes once her words are out, not while they type, and again on the
// next talk.
TEST_F(Residents, TheCafeMeowsAfterTheManagersWordsNotDuringThem) {
    global.plot = 200;
    global.flag[recruit_zinkat] = 1;
    global.flag[recruit_zinkat_manager] = 1;
    in_room("room_dw_castle_cafe");
    eng::instance_create<obj_npc_castle_cafe>(0, 0);
    auto* manager = first_looking<obj_npc_room>("spr_npc_zinkatmanager");
    ASSERT_NE(manager, nullptr);
    auto meows = [] {
        int n = 0;
        for (const std::string& s : ow::sound_log()) n += s == "snd_cafe_meow";
        return n;
    };
    // Drops whatever entering the room and building the cafe may have logged, so that the counts
    // below belong to the talks.
    ow::sound_log().clear();
    for (int talk = 1; talk <= 2; ++talk) {
        scr_interact(*manager);
        frame(3);
        EXPECT_TRUE(eng::exists<obj_writer>());
        // The first talk expects 0 while typing and 1 afterwards, the second 1 and then 2. The
        // writer check just above makes sure the words are still on screen when silence is tested.
        EXPECT_EQ(meows(), talk - 1) << "while typing, talk " << talk;
        ASSERT_TRUE(finish());
        // The sound need not fall on the frame that closes the box; these frames give it time to
        // come.
        frame(8);
        EXPECT_EQ(meows(), talk) << "after talk " << talk;
    }
}

// The farewell sets the flag before the box opens; the flight waits for the box and moves
// only him, up and off the top of the room, with one flap of sound.
TEST_F(Residents, TheSocietyMemberFliesOffOnceHisFarewellCloses) {
    global.plot = 20;
    global.flag[headobject] = 1;
    in_room("room_dw_castle_west_cliff");
    // The cliff object holds the state of the flight in con, 1 from the farewell on and 99 when it
    // is over, so it has to be in the room along with the member.
    auto* cliff = eng::instance_create<obj_npc_castle_cliff>(0, 0);
    auto* member = eng::instance_create<obj_npc_room>(150, 200);
    auto* hacker = eng::instance_create<obj_npc_room>(300, 200);
    ASSERT_TRUE(member->is_alive());
    // Without hackerrecruited this one leaves at creation, so the member is the only resident of
    // the two on the cliff.
    EXPECT_FALSE(hacker->is_alive());
    ow::sound_log().clear();
    scr_interact(*member);
    EXPECT_EQ(global.flag[societymember], 1);
    EXPECT_EQ(cliff->con, 1);
    frame(5);
    EXPECT_EQ(member->y, 200) << "no flight while the box is open";
    ASSERT_TRUE(finish());
    // Stops as soon as the flight reports its end. The bound of 120 frames turns a flight that
    // stalls into a failed check on con instead of an endless loop.
    for (int i = 0; i < 120 && cliff->con != 99; ++i) frame();
    EXPECT_EQ(cliff->con, 99);
    // From y 200 he must have climbed at least 300. He is read here after the flight, so the
    // instance has to outlast it.
    EXPECT_LE(member->y, -100);
    int flaps = 0;
    for (const std::string& s : ow::sound_log()) flaps += s == "snd_wing";
    EXPECT_EQ(flaps, 1);
}

// The glint marks the secret boss's prize in the hole; from plot 200 it waits for the secret
// route to be done.
TEST_F(Residents, TheCliffGlintShowsOnlyWhileAPrizeWaits) {
    struct Case {
        double plot, reward, salesman;
        bool glint;
    };
    // Each pair of neighbours differs in one value: plot 9 against 10 for the start, reward 2
    // against 3 for a prize already taken, salesman progress 8 against 9 from plot 200 on.
    for (const Case& c : std::vector<Case>{{9, 1, 0, false},
                                           {10, 1, 0, true},
                                           {10, 2, 0, true},
                                           {10, 3, 0, false},
                                           {200, 1, 8, false},
                                           {200, 1, 9, true}}) {
        SetUp();
        global.plot = c.plot;
        global.tempflag[tempflags::cliffshine] = 1;  // already looked up this run
        global.tempflag[tempflags::jesterreward] = c.reward;
        global.flag[salesmanprogress] = c.salesman;
        in_room("room_dw_castle_west_cliff");
        auto* cliff = eng::instance_create<obj_npc_castle_cliff>(0, 0);
        // A shine of 0 or more is the id of the glint's instance and a negative one means there is
        // none. No frame runs first, so the cliff decides this at creation and the flags must be
        // set before it.
        EXPECT_EQ(cliff->shine >= 0, c.glint) << c.plot << " " << c.reward << " " << c.salesman;
        TearDown();
    }
}

TEST_F(Residents, TheGreatDoorsWalkersFollowTheirRecruitsAndTheCar) {
    struct Case {
        std::vector<Set> flags;
        std::vector<const char*> walking;
    };
    // The second row shows that recruiting the manager takes Zinkat off the walk, and the fourth
    // that three crashes remove the car although carride is set.
    const std::vector<Case> cases = {
        {{{recruit_zinkat, 1}, {recruit_nibbet, 1}, {recruit_clikkit, 1}},
         {"spr_zinkat_idle_overworld", "spr_nibbet_idle", "spr_npc_clikkit"}},
        {{{recruit_zinkat, 1}, {recruit_zinkat_manager, 1}}, {}},
        {{{recruit_zinkat_manager, 1}, {carride, 1}}, {"spr_traffic_car_side_legs_small_left"}},
        {{{carride, 1}, {carcrashes, 3}}, {}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        SetUp();
        global.plot = 200;
        apply(c.flags);
        in_room("room_dw_castle_east_door");
        eng::instance_create<obj_npc_castle_door>(0, 0);
        int visible = 0;
        eng::with<obj_readable_room1>([&](obj_readable_room1& z) { visible += z.visible; });
        // The total must equal the length of the list, 3 for the first row and 0 for the last, so
        // a walker that nobody listed is caught as well.
        EXPECT_EQ(visible, int(c.walking.size()));
        for (const char* s : c.walking) EXPECT_EQ(count_looking(s), 1) << s;
        frame(10);
        // Covers every readable zone in the room, hidden ones too, and a change on either axis is
        // enough. A row that leaves no zones passes without checking anything.
        eng::with<obj_readable_room1>([&](obj_readable_room1& z) {
            EXPECT_TRUE(z.x != z.xstart || z.y != z.ystart) << "walkers walk";
        });
        TearDown();
    }
}

}  // namespace
