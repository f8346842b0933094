// The dark fountain: its colour cycle, the walk up to it and the burst of light that takes
// the party home.
#include <string>

#include "engine/core/world.h"
#include "game/core/flags.h"
#include "game/core/interact_states.h"
#include "game/state/globals.h"
#include "game/story/finale_post/fountain.h"
#include "game/text/obj_writer.h"
#include "game/util/helpers.h"
#include "tests/game/overworld/ow_fixture.h"

using namespace ow_test;

namespace {

class DarkFountain : public Field {
protected:
    int lab = -1;
    void SetUp() override {
        Field::SetUp();
        global.plot = 171;
        lab = room("room_lw_computer_lab");
    }
    void fountain_room(const std::vector<Placed>& list) { enter(room_with("room_cc_fountain", list)); }
    static int frames_to_leave(int most) {
        const int here = eng::world().room();
        for (int f = 1; f <= most; ++f) {
            eng::world().step_frame();
            if (eng::world().room() != here) return f;
        }
        return -1;
    }
    static int heard(const char* name) {
        int n = 0;
        for (const auto& s : ow::sound_log()) n += s == name;
        return n;
    }
};

TEST_F(DarkFountain, TheCycleTintsTheRoomAndTheBurstWhitensIt) {
    fountain_room({{"obj_darkfountain", 320, 0}});
    auto* f = eng::find<obj_darkfountain>();
    frame();
    const double hue_a = f->colcol;
    frame(20);
    EXPECT_NE(f->colcol, hue_a);  // the colour keeps turning
    EXPECT_EQ(double(eng::world().room_state().colour), f->nowcolor);
    f->adjust = 1;
    frame(120);
    // Six per cent a frame: after four seconds the column is all but white, the floor black.
    const auto c = eng::Color(uint32_t(f->colcol));
    for (int shift : {0, 8, 16}) EXPECT_GE((c >> shift) & 0xFF, 0xE0u) << shift;
    EXPECT_EQ(f->nowcolor, 0);
    f->adjust = 2;
    const double siner = f->siner;
    frame(100);
    EXPECT_LT(f->siner - siner, 100 - 40);  // the clock slows to a standstill
    EXPECT_NEAR(f->slowdown, 1, 0.03);
}

TEST_F(DarkFountain, TheBurstPlaysItsSoundsAndLeavesForTheLabAfter590Frames) {
    struct Case {
        double progress;
        int second_sound;
    };
    // The second sound belongs to the main road only; from the alternate route's third phase
    // on it is left out.
    for (const Case c : {Case{0, 1}, Case{7, 0}}) {
        SCOPED_TRACE(c.progress);
        ow::sound_log().clear();
        global.flag[sidebprogress] = c.progress;
        global.flag[sidebfailed] = 0;
        global.maxhp[1] = 100;
        global.maxhp[2] = 200;
        global.maxhp[3] = 90;
        fountain_room({{"obj_darkfountain", 320, 0}});
        eng::instance_create<obj_darkfountain_event>(320, 240);
        EXPECT_EQ(heard("snd_great_shine"), 1);
        EXPECT_EQ(frames_to_leave(800), 590);
        EXPECT_EQ(eng::world().room(), lab);
        EXPECT_EQ(heard("snd_fountain_make"), c.second_sound);
        EXPECT_EQ(heard("snd_revival"), 1);
        EXPECT_EQ(global.interact, interact::scene);
        EXPECT_EQ(global.entrance, 0);
        EXPECT_EQ(global.darkzone, 0);  // home in the light world
        EXPECT_EQ(global.maxhp[1], 160);
        EXPECT_EQ(global.maxhp[2], 200);
        EXPECT_EQ(global.maxhp[3], 140);
    }
}

TEST_F(DarkFountain, VrellWalksUpWithZunkaHearsHerOutAndStartsTheBurstWhereHeWasPlaced) {
    fountain_room({{"obj_mainchara", 300, 300}, {"obj_darkfountain", 320, 0}, {"obj_fountainvrell", 302, 200}});
    auto* v = eng::find<obj_fountainvrell>();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->y, 460);  // it starts below the screen
    EXPECT_EQ(global.interact, interact::scene);
    EXPECT_FALSE(eng::find<obj_mainchara>()->visible);
    frame(221);
    EXPECT_EQ(v->y, 240);  // 220 frames of walking
    EXPECT_EQ(v->susy, 260);
    int writers = 0;
    bool was_writing = false;
    ASSERT_TRUE(read_until([&] {
        const bool w = eng::exists<obj_writer>();
        if (w && !was_writing) ++writers;
        was_writing = w;
        return eng::exists<obj_darkfountain_event>();
    }, 3000));
    EXPECT_EQ(writers, 4);  // her name, four lines, six lines, the narration
    EXPECT_EQ(v->y, 200);
    EXPECT_EQ(v->made, 1);
    EXPECT_EQ(v->con, 13);
    EXPECT_EQ(global.interact, interact::scene);
}

}  // namespace
