// The shell-game host in the dinner-party hall as shipped: a player walking along the hall in
// front of him is drawn over him, and one standing behind him is hidden by him.
#include <gtest/gtest.h>

#include "game/overworld/obj_mainchara.h"
#include "game/puzzles/shellgame/saucer.h"
#include "tests/game/story/shipped_pictures.h"

namespace {

class HostPicture : public story_test::ShippedPictures {
protected:
    void SetUp() override {
        ShippedPictures::SetUp();
        global.chapter = 2;
        global.darkzone = 1;
        global.plot = 120;
    }
};

TEST_F(HostPicture, TheOneWhoseFeetAreLowerIsDrawnInFront) {
    struct Case {
        const char* where;
        double y;           // the row Vrell walks along, from the hall's middle to beside the host
        bool vrell_in_front;
    };
    const Case cases[] = {
        {"along the hall, his feet below the host's", 298, true},
        {"behind the host, his feet above the host's", 186, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        go("room_dw_mansion_east_2f_a");
        obj_mainchara* p = hero();
        obj_saucer_monty* host = eng::find<obj_saucer_monty>();
        ASSERT_NE(p, nullptr);
        ASSERT_NE(host, nullptr) << "the host stands by the locked door";
        p->x = 420;
        p->y = c.y;
        frame(2);
        hold({ow_test::left});
        for (int i = 0; i < 200 && p->x > 220; ++i) frame();
        release_all();
        frame(3);
        ASSERT_LE(p->x, 220) << "the hall is open along this row";
        EXPECT_EQ(p->y, c.y);
        const double vrell = drawn_share(*p), him = drawn_share(*host);
        if (c.vrell_in_front) {
            EXPECT_GT(vrell, 0.99);
            EXPECT_LT(him, 0.95) << "Vrell stands over part of him";
        } else {
            EXPECT_GT(him, 0.99);
            EXPECT_LT(vrell, 0.95) << "he stands over part of Vrell";
        }
    }
}

}  // namespace
