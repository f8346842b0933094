// The Ivrana branch's rooms as the player meets them: each room's talk read through, Ivrana's room
// on later visits, the wheel's skyline drifting by, and Ivrana shaking the rival on the beat of her
// shouts at the wheel's foot.
#include <gtest/gtest.h>
#include <algorithm>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/room.h"
#include "game/content/npc/obj_npc_sign.h"
#include "game/core/find.h"
#include "game/core/flags.h"
#include "game/cutscene/actor.h"
#include "game/screen/afterimages.h"
#include "game/story/mansion/ivrana_branch.h"
#include "game/text/lang.h"
#include "game/text/obj_dialoguer.h"
#include "game/core/view.h"
#include "game/text/obj_writer.h"
#include "game/util/names.h"
#include "tests/game/story/story_fixture.h"

namespace {

using namespace velflags;
using story_test::ShownLines;
using story_test::ivrana_face;
using story_test::no_face;
using story_test::ulwick_face;
using story_test::zunka_face;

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

// Each room of the branch plays its talk whole, whichever answer is picked, and hands the
// story on to the next room with the branch one step further.
TEST_F(IvranaBranch, EachRoomsTalkPlaysInOrderAndLeadsToTheNext) {
    struct Case {
        const char* room;
        double branch_before;
        bool second_answers;  // pick the lower option at every choice
        std::initializer_list<ShownLines::Line> lines;
        double branch_after;
        const char* next_room;
    } cases[] = {
        {"room_dw_mansion_ivrana_room", 0, false,
         {{no_face, "strange moon"}, {no_face, "my sister could see this"}, {ivrana_face, "Is somebody there?"},
          {ivrana_face, "already captured"}, {ivrana_face, "save me?"}, {zunka_face, "get used to it"},
          {zunka_face, "Uh..."}, {zunka_face, "having a dream"}, {ivrana_face, "doesn't care about anybody"},
          {zunka_face, "lent me yours"}, {ivrana_face, "You ate it"}, {ivrana_face, "hit me with your axe"},
          {ivrana_face, "Ulwick can wait"}, {zunka_face, "head right"}, {zunka_face, "Covered in hearts"},
          {ivrana_face, "S-sorry!"}},
         1, "room_dw_mansion_ferris_wheel"},
        {"room_dw_mansion_ivrana_room", 0, true, {{zunka_face, "Uh..."}, {zunka_face, "having a dream"}}, 1,
         "room_dw_mansion_ferris_wheel"},
        {"room_dw_mansion_ferris_wheel", 1, false,
         {{zunka_face, "What would you do up here?"}, {zunka_face, "wouldn't know either"},
          {zunka_face, "kind of slow"}, {ivrana_face, "horror films"}, {ivrana_face, "good kind of scary"},
          {ivrana_face, "jump out of the window"}, {zunka_face, "actually beautiful"},
          {zunka_face, "giant monster"}, {zunka_face, "just made that up"}, {ivrana_face, "it's wagging"},
          {zunka_face, "You stopped shaking"}, {ivrana_face, "got comfortable"}, {zunka_face, "Me too"}},
         2, "room_dw_mansion_ferris_wheel_post"},
        {"room_dw_mansion_ferris_wheel", 1, true, {{zunka_face, "kind of slow"}, {zunka_face, "Me too"}}, 2,
         "room_dw_mansion_ferris_wheel_post"},
        {"room_dw_mansion_ferris_wheel_post", 2, false,
         {{zunka_face, "wasn't too bad"}, {ivrana_face, "dream like this every day"},
          {zunka_face, "have to be a dream"}, {ulwick_face, "come to rescue you"},
          {zunka_face, "our ally"}, {zunka_face, "save the day"}, {zunka_face, "Look after her"},
          {ulwick_face, "apologise to you"}, {ulwick_face, "crush on me"}, {ulwick_face, "someone else"},
          {ivrana_face, "Of who?"}, {ulwick_face, "Zunka."}, {no_face, "ULWICK"}},
         3, "room_dw_mansion_acid_tunnel_exit"},
    };
    for (const Case& c : cases) {
        SetUp();
        global.flag[ivrana_branch] = c.branch_before;
        go(c.room);
        ShownLines seen;
        const int start = eng::world().room();
        std::string offstage;  // lines spoken by someone standing out of the view
        for (int i = 0; i < 9000 && eng::world().room() == start; ++i) {
            seen.look();
            if (eng::exists<obj_writer>() && !seen.lines().empty())
                eng::with<obj_actor>([&](obj_actor& a) {
                    // The rival speaks from his gliding prop until his actor takes its place.
                    const bool speaking = (a.name == "zunka" && global.fc == zunka_face) ||
                                          (a.name == "ivrana" && global.fc == ivrana_face) ||
                                          (a.name == "ulwick" && global.fc == ulwick_face &&
                                           !eng::exists<obj_ulwick_rose>());
                    const bool in_view = a.x + 40 > camerax() && a.x < camerax() + 640 && a.y + 60 > cameray() &&
                                         a.y < cameray() + 480;
                    if (speaking && a.visible && !in_view && offstage.find(seen.lines().back().text) == std::string::npos)
                        offstage += "\n  " + a.name + " at " + std::to_string(int(a.x)) + ": " + seen.lines().back().text;
                });
            read_on(i, c.second_answers ? ow_test::right : ow_test::left);
        }
        frame(3);
        EXPECT_EQ(seen.missing(c.lines), "") << c.room << (c.second_answers ? ", lower answers" : "") << seen.dump();
        EXPECT_EQ(offstage, "") << c.room;
        EXPECT_EQ(global.flag[ivrana_branch], c.branch_after) << c.room;
        EXPECT_EQ(room_name(), c.next_room) << c.room;
        TearDown();
    }
}

// Where the two stand in Ivrana's room as the talk reaches each line: Zunka shuffles back from
// her, then walks ahead of her all the way to the ferris wheel.
TEST_F(IvranaBranch, ZunkaAndIvranaStandWhereTheTalkPutsThemInIvranasRoom) {
    struct Place {
        const char* words;  // the line on screen
        const char* who;
        double x, y;
    } places[] = {
        {"get back to my project", "zunka", 557, 210},  // 32 pixels back from 589
        {"get back to my project", "ivrana", 610, 211},
        {"head right", "zunka", 957, 240},
        {"head right", "ivrana", 918, 211},
        {"Covered in hearts", "zunka", 1117, 240},
        {"Covered in hearts", "ivrana", 1078, 211},
    };
    global.flag[ivrana_branch] = 0;
    go("room_dw_mansion_ivrana_room");
    const int start = eng::world().room();
    ShownLines seen;
    std::map<std::string, std::pair<double, double>> at;  // line words + who -> where, when it came
    for (int i = 0; i < 9000 && eng::world().room() == start; ++i) {
        seen.look();
        for (const Place& p : places) {
            const std::string key = std::string(p.words) + " / " + p.who;
            if (at.count(key) || seen.lines().empty() || seen.lines().back().text.find(p.words) == std::string::npos)
                continue;
            eng::with<obj_actor>([&](obj_actor& a) {
                if (a.name == p.who) at[key] = {a.x, a.y};
            });
        }
        read_on(i);
    }
    for (const Place& p : places) {
        const std::string key = std::string(p.words) + " / " + p.who;
        ASSERT_TRUE(at.count(key)) << key;
        // Within one frame's walk of the place.
        EXPECT_NEAR(at[key].first, p.x, 5) << key;
        EXPECT_NEAR(at[key].second, p.y, 5) << key;
    }
}

TEST_F(IvranaBranch, TheRivalsDescentPlaysSlowedAndHisThemeAtItsOwnPace) {
    global.flag[ivrana_branch] = 2;
    go("room_dw_mansion_ferris_wheel_post");
    ASSERT_TRUE(read_until([] { return eng::exists<obj_ulwick_rose>(); }, 4000));
    frame(40);  // his descent starts half a second into the glide
    EXPECT_NEAR(eng::sound_get_pitch(int(global.currentsong[1])), 0.7, 1e-6);
    ASSERT_TRUE(read_until([] { return !eng::exists<obj_ulwick_rose>(); }, 4000));
    EXPECT_NEAR(eng::sound_get_pitch(int(global.currentsong[1])), 1, 1e-6) << "his theme";
}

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

// Her shout: twelve shouts and a thud each on a 16-frame beat; in Japanese, where the box holds
// six, eleven thuds on a 12-frame beat, the sixth late and the rest early. Cancel held
// throughout neither hurries the shout nor moves a thud, and the box closes by itself.
TEST_F(IvranaBranch, IvranaShakesTheRivalOnTheShoutsBeat) {
    struct Case {
        const char* lang;
        bool cancel_held;
        std::vector<int> thuds;  // frames after she takes hold of him
        int shouts;
        const char* name;
    } cases[] = {
        {"en", false, {19, 35, 51, 67, 83, 99, 115, 131, 147, 163, 179, 195}, 12, "ULWICK"},
        {"en", true, {19, 35, 51, 67, 83, 99, 115, 131, 147, 163, 179, 195}, 12, "ULWICK"},
        {"ja", false, {19, 31, 43, 55, 67, 81, 88, 100, 112, 124, 136}, 6, "ウルウィック"},
    };
    std::map<bool, int> open_for;  // English: how long the box stayed, by whether cancel was held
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
        std::set<int> seen;
        for (int n = 0; eng::Instance* s = find_named("obj_shakeobj", n); ++n) seen.insert(s->id);
        EXPECT_EQ(seen.size(), 1u) << c.lang << ": one shake as she takes hold of him";
        if (c.cancel_held) hold({ow_test::cancel});
        std::vector<int> thuds;
        std::string shown;
        int open = 0;  // frames the box stayed
        // Up to the cut to black, before the room changes.
        for (int i = 1; i < 300; ++i) {
            frame();
            if (eng::exists<obj_dialoguer>()) open = i;
            if (auto* w = eng::find<obj_writer>()) shown = w->mystring;
            for (int n = 0; eng::Instance* s = find_named("obj_shakeobj", n); ++n)
                if (seen.insert(s->id).second) thuds.push_back(i);
        }
        hold({});
        EXPECT_LT(open, 299) << c.lang << ": the shout closes by itself";
        if (std::string(c.lang) == "en") open_for[c.cancel_held] = open;
        EXPECT_EQ(thuds, c.thuds) << c.lang << (c.cancel_held ? ", cancel held" : "");
        int shouts = 0;
        for (size_t at = shown.find(c.name); at != std::string::npos; at = shown.find(c.name, at + 1)) ++shouts;
        EXPECT_EQ(shouts, c.shouts) << c.lang << ": " << shown;
        EXPECT_LE(std::count(shown.begin(), shown.end(), '&') + 1, 3) << c.lang << ": " << shown;
        TearDown();
    }
    EXPECT_EQ(open_for[true], open_for[false]) << "cancel does not hurry the shout";
}

}  // namespace
