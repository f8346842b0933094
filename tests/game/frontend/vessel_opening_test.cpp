// The previous chapter's vessel opening: the part builder's strip, the heart's appearance, the
// voice's name classes, and the whole opening from the dark to the bedroom.
#include "game/frontend/vessel_opening.h"

#include <cmath>

#include "game/core/flags.h"
#include "tests/game/frontend/frontend_fixture.h"

using namespace fe_test;

namespace {

class VesselOpening : public Frontend {
protected:
    DEVICE_GONERMAKER* maker(double part) {
        auto* g = eng::instance_create<DEVICE_GONERMAKER>(140, 120);
        g->s = part;
        g->STEP = part + 1;
        return g;
    }
};

TEST_F(VesselOpening, TheStripStopsAtBothEndsAndMovesFasterTheFartherItHasToGo) {
    blank_room();
    auto* g = maker(0);
    frames(12);  // input opens on the twelfth frame
    press(left);
    frames(6);
    EXPECT_EQ(g->PART[0], 0);
    EXPECT_EQ(g->PARTX[0], 0);
    // One press: 50 pixels in five frames of 10.
    press(right);
    EXPECT_EQ(g->PARTX[0], -10);
    frames(4);
    EXPECT_EQ(g->PARTX[0], -50);
    EXPECT_EQ(g->LOCK[0], 1);
    // Presses that pile up distance: 20 a frame beyond 60 to go, 30 beyond 120, 40 beyond 180.
    g->PART[0] = 7;
    const double moves[][2] = {{50, 10},  {60, 10},  {70, 20},  {120, 20},
                               {130, 30}, {180, 30}, {190, 40}, {250, 40}};
    for (const auto& m : moves) {
        g->PARTX[0] = -350 + m[0];
        frames(1);
        EXPECT_EQ(-350 + m[0] - g->PARTX[0], m[1]) << m[0] << " to go";
    }
    g->PART[0] = 7;
    press(right);
    EXPECT_EQ(g->PART[0], 7);  // the last option holds
}

TEST_F(VesselOpening, ConfirmWaitsForTheStripAndTheChoiceComesBackNextTime) {
    blank_room();
    global.flag[velflags::writercue] = 0;
    auto* g = maker(1);
    const int id = g->id;
    frames(12);
    press(right);
    press(confirm);  // the strip is still moving: ignored
    EXPECT_EQ(g->FINISH, 0);
    frames(5);
    press(confirm);
    EXPECT_EQ(g->FINISH, 1);
    EXPECT_EQ(global.flag[901], 1);
    EXPECT_EQ(global.flag[velflags::writercue], 1);
    frames(9);
    EXPECT_NE(eng::world().find_id(id), nullptr);
    frames(1);
    EXPECT_EQ(eng::world().find_id(id), nullptr);  // eleven frames of fading out
    auto* again = maker(1);
    EXPECT_EQ(again->PART[1], 1);
    EXPECT_EQ(again->PARTX[1], -50);
    // In display mode every part rests and nothing answers the buttons.
    again->display();
    frames(15);
    press(right);
    EXPECT_EQ(again->PART[1], 1);
    for (double l : again->LOCK) EXPECT_EQ(l, 1);
}

TEST_F(VesselOpening, TheHeartBeamWidensForTwentyFramesThenThePictureOpens) {
    blank_room();
    auto* h = eng::instance_create<DEVICE_APPEARANCE>(150, 120);
    h->momentum = 0.5;
    ASSERT_GT(h->m, 0);
    frames(20);
    EXPECT_DOUBLE_EQ(h->t, 0);
    frames(int(2 * h->m));
    EXPECT_DOUBLE_EQ(h->t, h->m);
    frames(100);
    EXPECT_LT(h->t, h->tmax + 2.5);  // it stops a little past the whole picture
    h->t -= 2;
    h->momentum = -0.5;
    frames(200);
    EXPECT_LT(h->t, -10);  // closed past the beam: nothing more is drawn
}

TEST_F(VesselOpening, TheVoiceKnowsSomeNames) {
    const struct {
        const char* name;
        double cls;
    } rows[] = {{"VRELL", 2}, {"IVRANA", 2}, {"ZV", 1}, {"HAMLOCK", 1},
                {"vrell", 0}, {"VRELLA", 0}, {"", 0}};
    for (const auto& r : rows) EXPECT_EQ(vessel_name_class(r.name), r.cls) << r.name;
}

TEST_F(VesselOpening, TheWholeOpeningRecordsTheVesselAndEndsInTheBedroom) {
    enter("PLACE_CONTACT");
    auto* c = eng::find<DEVICE_CONTACT_old>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(global.flag[velflags::textlock], 1);
    int refusals = 0, names = 0, bodies_shown = 0;
    bool accepted = false;
    for (int f = 0; f < 30000 && room() == "PLACE_CONTACT"; ++f) {
        global.input_held[cancel] = 1;  // hurry the voice
        if (auto* d = eng::find<DEVICE_CHOICE>()) {
            if (d->TYPE == choice_type::grid) {
                // The letter grid has tests of its own: here the name is simply given, shown
                // for a frame, and the grid ends.
                if (d->NAMESTRING != "ZV") {
                    d->NAMESTRING = "ZV";
                } else {
                    d->instance_destroy();
                    ++names;
                }
            } else if (d->TYPE == choice_type::two_way && d->FINISH == 0) {
                // Refuse the first body, accept the second.
                global.choice = refusals == 0 ? 0 : 1;
                refusals += refusals == 0 ? 1 : 0;
                accepted = global.choice == 1;
                d->instance_destroy();
            } else if (f % 6 == 0) {
                global.input_pressed[confirm] = 1;
            }
        } else if (f % 6 == 0) {
            global.input_pressed[confirm] = 1;
        }
        if (auto* g = eng::find<DEVICE_GONERMAKER>())
            bodies_shown += g->CANCEL == 1 && g->siner == 1;
        step();
        global.input_pressed.fill(0);
    }
    EXPECT_EQ(room(), "room_vrellroom");
    EXPECT_EQ(refusals, 1);
    EXPECT_TRUE(accepted);
    EXPECT_EQ(bodies_shown, 2);  // the body was built twice
    EXPECT_EQ(names, 2);
    EXPECT_EQ(global.truename, "ZV");
    EXPECT_EQ(global.othername[0], "ZV");
    // Every answer was the first of its list; the gift is stored as 1 - its place.
    for (int flag = 903; flag <= 908; ++flag) EXPECT_EQ(global.flag[size_t(flag)], 0) << flag;
    EXPECT_EQ(global.flag[909], 1);
    EXPECT_EQ(global.flag[velflags::textlock], 0);
}

}  // namespace
