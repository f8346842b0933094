// The city's and the mansion's talkers as their shipped rooms place them: the party walks up to
// each one under held direction buttons, turns to it and presses confirm, and reads what the box
// shows, again on a second or later talk where the lines change with the count.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/assets/sprite_index.h"
#include "game/core/find.h"
#include "game/core/flags.h"
#include "game/state/globals.h"
#include "tests/game/story/reach_fixture.h"

using namespace npc_test;
using namespace velflags;

namespace {

void alone() { global.char_ = {1, 0, 0}; }
void zunka_akwen() { global.char_ = {1, 2, 3}; }
void with_zunka() { global.char_ = {1, 2, 0}; }
void with_ivrana() { global.char_ = {1, 4, 0}; }

struct Talker {
    const char* room;
    double plot;
    std::vector<Set> flags;
    void (*party)();
    const char* look;   // the talker's sprite as the room dresses it
    int before;         // talks the player has had with it first
    const char* first;  // what the first message of this talk holds
    int messages;
    const char* then = nullptr;     // what a box that follows the talk holds
    double via_x = -1, via_y = -1;  // a spot on the way, round what stands between
};

class PlacedTalkers : public story_test::Reach {
protected:
    void SetUp() override {
        Reach::SetUp();
        global.darkzone = 1;
    }
    // Reads every box to its end, the ones that follow a talk too, until the player has been
    // free for a while; the texts of the boxes after the first.
    std::string read_out() {
        std::string after;
        bool first = true;
        for (int f = 0, free = 0; f < 3000 && free < 30; ++f) {
            if (d_ex()) {
                if (!first && after.find(global.msg[0]) == std::string::npos)
                    after += global.msg[0];
                f % 2 ? frame() : press(ow_test::confirm);
                free = 0;
                continue;
            }
            first = false;
            frame();
            free = global.interact == 0 ? free + 1 : 0;
        }
        return after;
    }
    // One case: a fresh visit, the talks before it, then this talk read to its end.
    void check(const Talker& c) {
        const std::string where = std::string(c.room) + " " + c.look + " plot " +
                                  std::to_string(int(c.plot)) + " talk " +
                                  std::to_string(c.before + 1);
        SCOPED_TRACE(where);
        global.plot = c.plot;
        for (const Set& s : c.flags) global.flag[size_t(s.flag)] = s.value;
        c.party();
        go(c.room);
        frame(10);
        if (c.via_x >= 0) {
            ASSERT_TRUE(walk_to(c.via_x, c.via_y, false)) << "on the way";
        }
        eng::Instance* t = placed(c.look);
        ASSERT_NE(t, nullptr) << "the room places no such talker";
        for (int k = 0; k < c.before; ++k) {
            const bool ok = talk_to(*t);
            ASSERT_TRUE(ok) << "talk " << k + 1 << " hero " << hero()->x << "," << hero()->y
                            << " t " << t->x << "," << t->y << " interact " << global.interact
                            << " facing " << global.facing;
            read_out();
            ASSERT_EQ(global.interact, 0) << "control comes back after talk " << k + 1;
        }
        ASSERT_TRUE(talk_to(*t)) << "no box opened; he stands at " << hero()->x << "," << hero()->y
                                 << " box " << hero()->bbox_left() << "," << hero()->bbox_top()
                                 << "-" << hero()->bbox_right() << "," << hero()->bbox_bottom()
                                 << " it " << t->bbox_left() << "," << t->bbox_top() << "-"
                                 << t->bbox_right() << "," << t->bbox_bottom();
        const auto lines = shown();
        ASSERT_FALSE(lines.empty());
        EXPECT_NE(lines[0].find(c.first), std::string::npos) << "shows: " << lines[0];
        EXPECT_EQ(int(lines.size()), c.messages) << "shows: " << lines[0];
        const std::string after = read_out();
        if (c.then) {
            EXPECT_NE(after.find(c.then), std::string::npos) << "then shows: " << after;
        }
        EXPECT_EQ(global.interact, 0) << "the player walks on afterwards";
    }
    // The talker the room put there wearing `look` ("sprite@x": the one standing nearest x).
    static eng::Instance* placed(const std::string& look) {
        const size_t at = look.find('@');
        const int s = eng::sprite_find(look.substr(0, at).c_str());
        const double x = at == std::string::npos ? -1 : std::stod(look.substr(at + 1));
        eng::Instance* out = nullptr;
        eng::with<eng::Instance>([&](eng::Instance& i) {
            if (int(i.sprite_index) != s || !i.declares("myinteract")) return;
            if (!out || (x >= 0 && std::abs(i.x - x) < std::abs(out->x - x))) out = &i;
        });
        return out;
    }
};

TEST_F(PlacedTalkers, EachSaysItsLinesToThePlayerWhoWalksUpAndTalks) {
    // clang-format off
    const std::vector<Talker> cases = {
        // The city.
        {"room_dw_city_traffic_1", 99, {}, alone, "spr_npc_zipcoil", 0, "roller coasters", 2},
        {"room_dw_city_traffic_1", 100, {}, alone, "spr_npc_zipcoil", 0, "still broken", 2},
        {"room_dw_city_traffic_1", 99, {}, alone, "spr_npc_zipcoil", 1, "teacup", 1},
        {"room_dw_city_traffic_1", 100, {}, alone, "spr_npc_zipcoil", 1, "has-been", 2},
        // Every talk with the mirror friend brings his double out of the door.
        {"room_dw_city_mirrorfriend", 0, {}, alone, "spr_npc_iconman", 0, "existential dread", 3, "talking about me"},
        {"room_dw_city_mirrorfriend", 0, {}, alone, "spr_npc_iconman", 1, "existential dread", 3, "talking about me"},
        {"room_dw_city_savepoint", 100, {}, alone, "spr_npc_zapkid_bandana", 0, "support the rebels", 2},
        {"room_dw_city_savepoint", 100, {}, alone, "spr_npc_zapkid_bandana", 1, "eat bagels", 1},
        {"room_dw_city_big_3", 85, {}, alone, "spr_npc_pitchel_blue", 0, "Never heard", 1},
        {"room_dw_city_big_3", 85, {}, alone, "spr_npc_pitchel_orange", 0, "don't talk about", 1},
        {"room_dw_city_intro", 70, {}, alone, "spr_npc_whiffel", 0, "look lonely", 2},
        {"room_dw_city_intro", 70, {}, zunka_akwen, "spr_npc_whiffel", 0, "loved by everyone", 2},
        {"room_dw_city_intro", 70, {}, with_ivrana, "spr_npc_whiffel", 0, "approves", 1},
        {"room_dw_city_intro", 70, {}, with_zunka, "spr_npc_whiffel", 0, "Nice day", 1},
        // Jubbert's house: each salesman says only the part of the last mark he has passed.
        {"room_dw_city_jubbert_house", 0, {{salesmanprogress, 9}}, alone, "spr_npc_pitchel_pink@400", 0, "thrown out", 9},
        {"room_dw_city_jubbert_house", 0, {{salesmanprogress, 9}}, alone, "spr_npc_pitchel_blue@520", 0, "rose so fast", 8},
        {"room_dw_city_jubbert_house", 0, {{salesmanprogress, 9}}, alone, "spr_npc_pitchel_orange@640", 0, "Overnight", 8},
        {"room_dw_city_jubbert_house", 0, {{salesmanprogress, 9}}, alone, "spr_npc_pitchel_green@760", 0, "popular", 6},
        {"room_dw_city_jubbert_house", 0, {{salesmanprogress, 9}}, alone, "spr_npc_pitchel_pink@880", 0, "cyber grill", 5},
        {"room_dw_city_jubbert_house", 0, {{salesmanprogress, 9}}, alone, "spr_npc_pitchel_blue@1000", 0, "start at the start", 5},
        // The mansion.
        {"room_dw_mansion_vrellroom", 100, {}, alone, "spr_dw_mansion_room_vrell_bathbomb", 0, "bath bombs", 2},
        {"room_dw_mansion_zunkaroom", 100, {}, with_zunka, "spr_dw_mansion_room_zunka_computer", 0, "Don't even think", 2},
        {"room_dw_mansion_zunkaroom", 100, {}, alone, "spr_dw_mansion_room_zunka_computer", 0, "Zunka's computer", 1},
        {"room_dw_mansion_zunkaroom", 100, {}, alone, "spr_dw_mansion_room_zunka_easter_egg", 0, "painted egg", 2},
        {"room_dw_mansion_zunkaroom", 100, {}, zunka_akwen, "spr_dw_mansion_room_zunka_talk_tube", 0, "blasted fire", 2},
        {"room_dw_mansion_zunkaroom", 100, {}, alone, "spr_dw_mansion_room_zunka_talk_tube", 0, "larger head", 1},
        // The hall's guests, reached round the host's table.
        {"room_dw_mansion_east_2f_a", 125, {}, alone, "spr_npc_squeakston", 0, "far above", 2, nullptr, 300, 340},
        {"room_dw_mansion_east_2f_a", 125, {}, alone, "spr_npc_squeakston", 1, "above me", 1, nullptr, 300, 340},
        {"room_dw_mansion_east_2f_a", 125, {}, alone, "spr_npc_whiffel_aristocrat", 0, "moving up", 1, nullptr, 300, 340},
        {"room_dw_mansion_east_2f_a", 125, {}, alone, "spr_npc_yesman_ponytail", 0, "error report", 1, nullptr, 300, 340},
        {"room_dw_mansion_east_2f_a", 125, {}, alone, "spr_npc_yesman", 0, "wholeheartedly", 1, nullptr, 300, 340},
        {"room_dw_mansion_east_2f_a", 125, {{hackerrecruited, 1}}, alone, "spr_npc_wig_robot", 0, "he's a hacker", 2, nullptr, 300, 340},
        {"room_dw_mansion_east_2f_a", 125, {}, alone, "spr_npc_wig_robot", 0, "running late", 2, nullptr, 300, 340},
        {"room_dw_mansion_east_2f_a", 125, {}, alone, "spr_npc_tuxlet_down", 0, "section A", 2, nullptr, 300, 340},
        {"room_dw_mansion_east_2f_a", 125, {}, alone, "spr_npc_tuxlet_down", 1, "wears a wig", 1, nullptr, 300, 340},
        {"room_dw_mansion_dining_a", 120, {}, alone, "spr_npc_tuxlet_down@470", 0, "special guests", 2},
        {"room_dw_mansion_dining_a", 120, {}, alone, "spr_npc_tuxlet_down@470", 1, "seat everyone", 1},
        {"room_dw_mansion_dining_a", 119, {}, alone, "spr_npc_tuxlet_down@750", 0, "your liking", 1},
        {"room_dw_mansion_dining_a", 120, {}, alone, "spr_npc_tuxlet_down@750", 0, "Good luck", 2},
        // The audience: only the last mark passed speaks.
        {"room_dw_mansion_east_3f_projection", 125, {}, alone, "spr_npc_tuxlet_up@135", 0, "dinner entertainment", 3},
        {"room_dw_mansion_east_3f_projection", 125, {}, alone, "spr_npc_tuxlet_up@135", 1, "quixotic", 1},
        {"room_dw_mansion_east_3f_projection", 125, {}, alone, "spr_npc_tuxlet_up@265", 0, "interest in this film", 3},
        {"room_dw_mansion_east_3f_projection", 125, {}, alone, "spr_npc_tuxlet_up@265", 1, "star in", 1},
        {"room_dw_mansion_east_3f_projection", 125, {}, alone, "spr_npc_tuxlet_up@395", 0, "this whole world", 3},
        {"room_dw_mansion_east_3f_projection", 125, {}, alone, "spr_npc_tuxlet_up@395", 1, "For now", 1},
        {"room_dw_mansion_sunborn_hallway", 120, {}, alone, "spr_npc_tuxlet_down@1055", 0, "enjoy your room", 2},
        {"room_dw_mansion_sunborn_hallway", 120, {}, alone, "spr_npc_tuxlet_down@1055", 1, "not a hotel", 1},
        {"room_dw_mansion_sunborn_hallway", 120, {{salesmanprogress, 9}}, alone, "spr_npc_tuxlet_down@1335", 0, "Jubbert's", 3},
        {"room_dw_mansion_sunborn_hallway", 120, {{salesmanprogress, 9}}, alone, "spr_npc_tuxlet_down@1335", 1, "artifact", 2},
        {"room_dw_mansion_sunborn_hallway", 120, {}, alone, "spr_npc_tuxlet_down@1335", 0, "upper class", 2},
        {"room_dw_mansion_sunborn_hallway", 120, {}, alone, "spr_npc_tuxlet_down@1335", 1, "erased", 1},
        {"room_dw_mansion_east_3f_toilet", 125, {}, alone, "spr_dw_mansion_toilet", 0, "wedged", 4},
        {"room_dw_mansion_east_3f_toilet", 125, {}, alone, "spr_dw_mansion_toilet", 1, "No problem", 1},
    };
    // clang-format on
    for (const Talker& c : cases) {
        TearDown();
        SetUp();
        check(c);
    }
}

// The computer stands on the wall straight above the bath bombs: walking up under it, the bath
// bombs answer, and from beside it his search stays below it.
TEST_F(PlacedTalkers, VrellsComputerAnswersFromBesideTheBathBombs) {
    check({"room_dw_mansion_vrellroom", 100, {}, alone, "spr_dw_mansion_room_vrell_monitor", 0, "shovels", 2});
}

}  // namespace
