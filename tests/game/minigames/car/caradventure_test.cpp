// The first ride's car: the steering hint a player who already steers never hears, car
// spacing shrinking with hits, the barrier batting cars away uncounted, the banana, and the
// end of the commentary that hands the ride back. Then the dog-car gag, start to finish.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "game/core/view.h"
#include "game/battle/present/dmgwriter.h"
#include "game/core/flags.h"
#include "game/items/items.h"
#include "game/minigames/car/caradventure.h"
#include "game/minigames/car/dogcar.h"
#include "game/text/obj_writer.h"
#include "tests/game/content/npc/talk_fixture.h"

using namespace ow_test;

namespace {

// Runs the first ride's car and the dog-car gag frame by frame and checks when things happen. The
// ride follows two counters: talktimer drives the hint, the banana and the end of the commentary,
// while cartimer spaces the oncoming cars. Tests set these counters directly to reach a late
// moment without playing up to it. The gag is driven by its controller's con once the player has
// walked past it.
class CarAdventure : public npc_test::Talk {
protected:
    obj_caradventure_car* car = nullptr;
    void SetUp() override {
        Talk::SetUp();
        global.darkzone = 1;
        in_room("room_dw_city_traffic_4", 4800, 480, 200);
        car = eng::instance_create<obj_caradventure_car>(1200, 180);
        p->cutscene = 1;  // the ride's scene holds the camera
        frame();
        // Switched on after the first frame, so the frame counts in the tests start from an idle
        // car.
        car->active = true;
    }
    // Frames until the first oncoming car appears; -1 when none in `limit`.
    int first_car(int limit) {
        for (int i = 1; i <= limit; ++i) {
            frame();
            if (eng::count<obj_caradventure_car_enemy>() > 0) return i;
        }
        return -1;
    }
};

TEST_F(CarAdventure, APlayerWhoSteersEarlySkipsTheHintAndMeetsTrafficNinetyFramesSooner) {
    hold({down});
    frame(3);
    release_all();
    const int steered = first_car(200);
    // The 3 steering frames belong to the total. 36 is the 126 of the waiting player less the 90
    // skipped, and the timer then stands near 126 as well.
    EXPECT_EQ(steered + 3, 36) << "the first car comes at frame 36";
    EXPECT_GE(car->talktimer, 120) << "the schedule jumped ahead by 90";
}

TEST_F(CarAdventure, APlayerWhoWaitsHearsTheHintAndMeetsTheFirstCarAtFrame126) {
    const int waited = first_car(200);
    EXPECT_EQ(waited, 126);
    EXPECT_LT(car->talktimer, 130);
}

TEST_F(CarAdventure, UpAndDownTogetherCancelAndTheCarCarriesTheView) {
    const double x0 = camerax(), y0 = car->y;
    hold({up, down});
    frame(5);
    release_all();
    EXPECT_DOUBLE_EQ(car->y, y0);
    // Five frames at 6 px each make 30; up and down held together add nothing to y.
    EXPECT_DOUBLE_EQ(camerax(), x0 + 30) << "the view keeps pace with the car";
    car->pause_x_move = true;
    frame(5);
    EXPECT_DOUBLE_EQ(camerax(), x0 + 30) << "held, car and view stand still";
}

TEST_F(CarAdventure, HitsCountOnceEachAndTheBarrierBatsCarsAway) {
    // Starting from 2 shows that the flag is added to, while car->hits begins at 0 for this ride.
    global.flag[carcrashes] = 2;
    auto* e = eng::instance_create<obj_caradventure_car_enemy>(car->x, car->y);
    frame();
    EXPECT_EQ(car->hits, 1);
    EXPECT_EQ(global.flag[carcrashes], 3) << "the count adds up across rides";
    // A car that was hit flies off, so it is stopped and put back on the player's car for a second
    // touch.
    e->set_hspeed(0);
    e->set_vspeed(0);
    e->x = car->x;
    e->y = car->y;
    frame();
    EXPECT_EQ(car->hits, 1) << "the same car twice counts once";
    e->instance_destroy();

    // Braking behind the barrier: a car touched is batted off uncounted.
    car->x = camerax() + 200;
    auto* b = eng::instance_create<obj_caradventure_car_enemy>(car->x, car->y);
    // Left is the brake that raises the barrier. It is held for the same frame in which the cars
    // overlap, so the touch is blocked rather than counted.
    hold({left});
    frame();
    release_all();
    EXPECT_EQ(car->hits, 1);
    EXPECT_GT(b->hspeed(), 0) << "the car is sent off to the right";
    EXPECT_GE(car->blockeffectcon, 1) << "the barrier flashes";
}

TEST_F(CarAdventure, SpacingShrinksWithHitsDownToThirtyFrames) {
    // The gap is 36 frames less one for every two hits: 4 hits give 34 and 12 give 30. 20 hits
    // would give 26 but stay at the floor of 30.
    const struct {
        double hits;
        int gap;
    } cases[] = {{0, 36}, {4, 34}, {12, 30}, {20, 30}};
    for (const auto& c : cases) {
        car->hits = c.hits;
        car->cartimer = 0;
        // A talk timer of 200 is past the steering hint, so the hint's delay does not enter the
        // measured gap.
        car->talktimer = 200;
        // Cars left from the last case could hit the player and change the hit count being
        // measured.
        eng::with<obj_caradventure_car_enemy>([](obj_caradventure_car_enemy& e) { e.instance_destroy(); });
        frame();
        int n = 1;
        // cartimer returns to 0 when a car is sent, so the frames until then are the gap. The
        // limit of 60 ends the loop if that does not happen.
        while (car->cartimer != 0 && n < 60) {
            frame();
            ++n;
        }
        EXPECT_EQ(n, c.gap) << c.hits << " hits";
    }
}

TEST_F(CarAdventure, TheBananaIsCaughtAndTheCommentaryEndsTheRide) {
    // One frame short of 700, the point at which the banana is thrown.
    car->talktimer = 699;
    // Far below zero, the traffic counter has no car due while the banana is being caught.
    car->cartimer = -1000;
    frame();
    auto* banana = eng::find<obj_caradventure_object>();
    ASSERT_NE(banana, nullptr);
    banana->x = car->x;
    banana->y = car->y;
    frame();
    EXPECT_EQ(eng::find<obj_caradventure_object>(), nullptr);
    EXPECT_EQ(car->bananahit, 1);
    EXPECT_TRUE(played("snd_banana_get"));
    // Jumps to the last frames of the commentary, which must end within the next two.
    car->talktimer = 1058;
    frame(2);
    EXPECT_TRUE(car->finish_convo);
}

class DogCarGag : public npc_test::Talk {
protected:
    void SetUp() override {
        Talk::SetUp();
        global.darkzone = 1;
        // The gag ends in this room, so it has to exist before the change to it is asked for.
        room("room_dw_city_moss", 640, 480);
        enter(room("room_dw_city_dog_traffic", 1600, 480));
        p = player(100, 260);
        eng::instance_create<obj_dogcar_controller>(480, 0);
        frame();
    }
};

TEST_F(DogCarGag, StayingWestOfTheControllerMeetsNoDogCar) {
    frame(60);
    EXPECT_EQ(eng::count<obj_dogcar>(), 0);
}

TEST_F(DogCarGag, ThirtyRamsAFakeGameOverAndTheMossRoomWithADogDollar) {
    const double hp_before = global.hp[1];
    // The controller stands at x 480; being east of it starts the gag.
    p->x = 500;
    int frames = 0;
    // The frame limit keeps a gag that gets stuck from hanging the test; the room check below then
    // fails.
    while (room_name() == "room_dw_city_dog_traffic" && frames < 2000) {
        frame();
        ++frames;
    }
    EXPECT_EQ(room_name(), "room_dw_city_moss");
    EXPECT_EQ(global.flag[citymanroom], 1);
    EXPECT_EQ(global.interact, 0);
    bool dollar = false;
    for (double it : global.item) dollar = dollar || it == 33;
    EXPECT_TRUE(dollar) << "the DogDollar is in the pocket";
    // The rams are for show: whatever they did to the first member's hit points is undone by the
    // time the room changes.
    EXPECT_EQ(global.hp[1], hp_before) << "no hit points were lost";
}

TEST_F(DogCarGag, MusicAndSoundsAreSilentFromTheFallUntilTheGameOverSong) {
    p->x = 500;
    auto* ctl = eng::find<obj_dogcar_controller>();
    int guard = 0;
    while (ctl->con < 3 && guard++ < 1000) frame();
    // If the wait ran into its limit instead, con is not 3 and the frame counts below would have
    // no starting point.
    ASSERT_EQ(ctl->con, 3);
    EXPECT_EQ(eng::count<obj_dogcar>(), 0);
    EXPECT_EQ(eng::count<obj_dmgwriter>(), 0);
    EXPECT_EQ(global.interact, 1) << "control stays frozen after the last ram";
    // 44 frames in, the silence still holds; two more cross the 45th and con goes from 3 straight
    // to 5.
    frame(44);
    EXPECT_EQ(ctl->con, 3);
    frame(2);
    EXPECT_EQ(ctl->con, 5) << "45 frames later the picture and the song come";
}

}  // namespace
