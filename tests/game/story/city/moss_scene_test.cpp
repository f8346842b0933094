// The moss room with Zunka along: her delight and her realising Vrell left it come before
// the song; her question, a laugh and the praise after it; then they eat it together.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "game/core/sound.h"
#include "game/state/globals.h"
#include "game/story/city/city_rooms.h"
#include "game/text/obj_dialoguer.h"
#include "tests/game/story/story_fixture.h"

using namespace ow_test;

namespace {

class MossWithZunka : public story_test::ShippedRooms {};

TEST_F(MossWithZunka, FourLinesBeforeTheSongAndThreeAfterItWithTheQuestionFirst) {
    global.darkzone = 1;
    global.plot = 75;
    global.char_ = {1, 2, 3};
    go("room_dw_city_moss");
    auto* room = eng::find<obj_ch2_room_city_moss>();
    ASSERT_NE(room, nullptr);
    room->con = 0;
    struct Box {
        std::vector<std::string> lines;
        bool song;
    };
    std::vector<Box> boxes;
    bool open = false;
    for (int f = 0; f < 3000 && room->con != 99; ++f) {
        const bool now = d_ex();
        if (now && !open) boxes.push_back({shown(), false});
        // The song comes in the step after the scene asks for it, with its box already open.
        if (now && room->song >= 0 && snd_is_playing(room->song)) boxes.back().song = true;
        open = now;
        if (now && f % 2 == 0) press(confirm);
        else frame();
    }
    ASSERT_EQ(room->con, 99);
    ASSERT_GE(boxes.size(), 4u);
    EXPECT_EQ(boxes[0].lines.size(), 4u);
    EXPECT_FALSE(boxes[0].song);
    EXPECT_NE(boxes[0].lines[0].find("Uneaten moss"), std::string::npos);
    EXPECT_EQ(boxes[1].lines.size(), 3u);
    EXPECT_TRUE(boxes[1].song);
    EXPECT_NE(boxes[1].lines[0].find("did you leave it for me"), std::string::npos);
    EXPECT_NE(boxes[1].lines[2].find("good moments"), std::string::npos);
    EXPECT_NE(boxes[2].lines[0].find("ate the moss together"), std::string::npos);
    EXPECT_EQ(global.interact, 0);
}

}  // namespace
