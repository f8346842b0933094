// The home town's small events as the player meets them in the shipped rooms: the
// shelter's sound and its scene, the flower shop's owner, the lake creature's body, and
// the walk-by remarks of the streets.
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/world.h"
#include "game/core/find.h"
#include "game/core/flags.h"
#include "game/core/sound.h"
#include "game/cutscene/scenes.h"
#include "game/overworld/caterpillar.h"
#include "game/story/light/town_events.h"
#include "tests/game/story/story_fixture.h"

using namespace npc_test;

namespace {

// Fixture for events that react to where the player is: a test sets flags, enters a room with
// go(), writes hero()->x and y directly and runs a frame so that the room's controller sees the
// new place. Tests that need a fresh world per table row call SetUp() and TearDown() inside their
// loop as well.
class TownEvents : public story_test::ShippedRooms {
protected:
    void SetUp() override {
        ShippedRooms::SetUp();
        eng::audio_reset();  // the shelter's gains are read back from the mixer
    }
    // Called before go(), so that the party slot is already filled when the room is entered and
    // the follower can be found right after.
    void with_zunka() { global.char_[1] = 2; }
    // Looks only at the first message of an open box, so words from a later message of the same
    // box do not match.
    static bool showing(const char* words) {
        return d_ex() && !global.msg[0].empty() && global.msg[0].find(words) != std::string::npos;
    }
};

// ---- Shelter sound ----

TEST_F(TownEvents, TheShelterSongFadesGoingDownAndTheDroneRisesFurtherDown) {
    global.flag[velflags::shelterevent] = 1;  // no children in the way
    go("room_town_shelter");
    auto* ev = eng::find<obj_town_shelter_event>();
    ASSERT_NE(ev, nullptr);
    struct Case {
        double y, song, drone;
    };
    // Between y 420 and 1020 the song's gain is (1020 - y) / 400: 1.5 at 420, 1 at 620, 0 at 1020.
    // Above 420 it is a flat 1, so it jumps at that line. The drone's gain is (y - 1100) / 300,
    // never below 0: 0.5 at 1250, 2 at 1700.
    const Case cases[] = {{100, 1, 0},    {419, 1, 0},    {420, 1.5, 0}, {620, 1, 0},
                          {1020, 0, 0},   {1100, 0, 0},   {1250, 0, 0.5}, {1400, 0, 1},
                          {1700, 0, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE("y " + std::to_string(int(c.y)));
        hero()->y = c.y;
        frame();
        EXPECT_NEAR(eng::sound_get_gain(int(global.currentsong[1])), c.song, 1e-9);
        EXPECT_NEAR(eng::sound_get_gain(int(ev->drone)), c.drone, 1e-9);
    }
    // The handle is copied out because ev belongs to the room about to be left, and the sound is
    // asked about after that.
    const double drone = ev->drone;
    ASSERT_TRUE(snd_is_playing(drone));
    go("room_town_north");
    EXPECT_FALSE(snd_is_playing(drone));
}

TEST_F(TownEvents, AnAreaSongAlreadyPlayingStaysAndIsDrivenByTheShelter) {
    global.flag[velflags::shelterevent] = 1;
    mus_initloop("town.ogg");
    // Comparing the handle, not the song's name, shows that the playing sound itself was kept and
    // not started again.
    const double song = global.currentsong[1];
    go("room_town_shelter");
    EXPECT_EQ(global.currentsong[1], song);
    // On the same slope as above: (1020 - 820) / 400 = 0.5.
    hero()->y = 820;
    frame();
    EXPECT_NEAR(eng::sound_get_gain(int(song)), 0.5, 1e-9);
}

// ---- Shelter scene ----

// Where Zunka stands when the children are reached decides her way round them: a sidestep
// to the left or right edge first when she is above them, then down, then in behind them.
TEST_F(TownEvents, ZunkaGoesRoundTheChildrenFromWhereSheStands) {
    struct Case {
        double zx, zy;
        std::vector<std::pair<double, double>> passes;  // in order
    };
    // From (100, 1100) she steps out to x 33, goes down to y 1152 and then across to x 152; from x
    // 200 the sidestep is to 265. At x 40 and 280 the first point is straight below her, and from
    // y 1160, already lower than 1152, only the last point is expected.
    const Case cases[] = {
        {100, 1100, {{33, 1100}, {33, 1152}, {152, 1152}}},
        {200, 1100, {{265, 1100}, {265, 1152}, {152, 1152}}},
        {40, 1100, {{40, 1152}, {152, 1152}}},
        {100, 1160, {{152, 1152}}},
        {280, 1100, {{280, 1152}, {152, 1152}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.zx)) + "," + std::to_string(int(c.zy)));
        SetUp();
        with_zunka();
        go("room_town_shelter");
        hero()->x = 150;
        hero()->y = 1130;
        auto* z = eng::find<obj_caterpillarchara>();
        ASSERT_NE(z, nullptr);
        z->x = c.zx;
        z->y = c.zy;
        // With follow at 0 she should still be on the row's spot when the scene starts in the next
        // frame and picks her way from there.
        z->follow = 0;
        frame();
        auto* scene = eng::find<obj_ch2_room_town_shelter>();
        ASSERT_NE(scene, nullptr);
        ASSERT_EQ(scene->con, 2);
        size_t next = 0;
        // The check runs while the boxes are confirmed through and moves on by at most one point
        // per call, so the points count only in the listed order. The comparison is exact: she has
        // to land on a point, not just pass near it. The actor is looked up by id each time, and a
        // null result is skipped.
        ASSERT_TRUE(confirm_until([&] {
            if (auto* a = eng::get<eng::Instance>(int(scene->zu_actor)))
                if (next < c.passes.size() && a->x == c.passes[next].first &&
                    a->y == c.passes[next].second)
                    ++next;
            return showing("Say that again");
        }));
        EXPECT_EQ(next, c.passes.size());
        auto* a = eng::get<eng::Instance>(int(scene->zu_actor));
        ASSERT_NE(a, nullptr);
        // She ends 4 px above the last point of her way, at 1148 instead of 1152.
        EXPECT_EQ(a->x, 152);
        EXPECT_EQ(a->y, 1148);
        TearDown();
    }
}

TEST_F(TownEvents, TheShelterSceneEndsOnlyOnceTheChildrenAreGoneAndTheScreamIsClosed) {
    with_zunka();
    go("room_town_shelter");
    hero()->x = 150;
    hero()->y = 1140;
    frame();
    auto* scene = eng::find<obj_ch2_room_town_shelter>();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(global.interact, 1);
    // Stops with the scream's box still open. The loop below presses nothing, so whatever changes
    // there comes from the children running and not from a confirm.
    ASSERT_TRUE(confirm_until([&] { return showing("AAAA"); }));
    // The scream stays up while the children run: the end waits for both.
    for (int i = 0; i < 200 && scene->con != 6 && scene->con != 50; ++i) {
        frame();
        if (scene->con == 5 && (eng::get<eng::Instance>(int(scene->flurro_actor)) ||
                                eng::get<eng::Instance>(int(scene->yumpo_actor)))) {
            EXPECT_TRUE(d_ex());
        }
    }
    EXPECT_EQ(scene->con, 5) << "the box is still open";
    EXPECT_EQ(eng::get<eng::Instance>(int(scene->flurro_actor)), nullptr);
    EXPECT_EQ(eng::get<eng::Instance>(int(scene->yumpo_actor)), nullptr);
    // The flag is still 0 with the children gone, because it is written only when the scene ends;
    // the confirm below closes the box and lets that happen.
    EXPECT_EQ(global.flag[velflags::shelterevent], 0);
    ASSERT_TRUE(confirm_until([&] { return scene->con == 0; }));
    EXPECT_EQ(global.flag[velflags::shelterevent], 1);
    EXPECT_EQ(global.interact, 0);
    EXPECT_EQ(count_named("obj_actor"), 0);
    auto* z = eng::find<obj_caterpillarchara>();
    ASSERT_NE(z, nullptr);
    EXPECT_TRUE(z->visible);
    EXPECT_TRUE(hero()->visible);
    // The children do not come back.
    go("room_town_north");
    go("room_town_shelter");
    EXPECT_FALSE(exists_named("obj_ch2_room_town_shelter"));
    EXPECT_EQ(count_named("obj_marker"), 0);
}

TEST_F(TownEvents, TheChildrenWaitUntilThePlayerReachesThemBetweenTheLines) {
    struct Case {
        double x, y;
        bool starts;
    };
    // The scene starts from y 1130 on, that value included, and only with x strictly between 80
    // and 230: 81 and 229 start it, 80 and 230 do not.
    const Case cases[] = {{150, 1129, false}, {150, 1130, true}, {80, 1140, false},
                          {81, 1140, true},   {229, 1140, true}, {230, 1140, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.x)) + "," + std::to_string(int(c.y)));
        SetUp();
        with_zunka();
        go("room_town_shelter");
        hero()->x = c.x;
        hero()->y = c.y;
        frame();
        EXPECT_EQ(exists_named("obj_cutscene_master"), c.starts);
        EXPECT_EQ(global.interact, c.starts ? 1 : 0);
        TearDown();
    }
}

// ---- Flower shop ----

TEST_F(TownEvents, TheFlowerShopOwnerStandsAcrossTheUpperRoomFromThePlayer) {
    struct Case {
        double recorded, owner_x;
    };
    const Case cases[] = {{100, 255}, {200, 15}, {160, 15}};  // 160: where the room puts it
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.recorded)));
        SetUp();
        // These values are set before go() because entering the room uses them: the player is put
        // at the recorded x, the owner on the far side, and entrance is back at 0 afterwards.
        global.flag[velflags::flowershopx] = c.recorded;
        global.entrance = 1;
        global.interact = 3;
        go("room_flowershop_2f");
        EXPECT_EQ(hero()->x, c.recorded);
        eng::Instance* o = find_named("obj_npc_facing");
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->x, c.owner_x);
        EXPECT_EQ(global.entrance, 0);
        TearDown();
    }
}

TEST_F(TownEvents, TheGroundFloorSetsOutTheShopAndKeepsNoRecordThisChapter) {
    global.flag[velflags::flowershopx] = 90;
    go("room_flowershop_1f");
    EXPECT_EQ(count_named("obj_marker"), 3);
    EXPECT_EQ(count_named("obj_npc_facing"), 1);
    EXPECT_FALSE(exists_named("obj_flowershop_event"));
    // The player is moved well away from the recorded 90, so a room that kept the record up to
    // date would change the flag in the next frame.
    hero()->x = 200;
    frame();
    EXPECT_EQ(global.flag[velflags::flowershopx], 90);
}

// ---- Lake creature's body ----

TEST_F(TownEvents, TheLakeCreatureRisesSinksAndKeepsItsFaceOnUnknownCues) {
    in_room("room_beach");
    // A cue left over from earlier must not reach the new body: creating it sets the flag back to
    // 0.
    global.flag[velflags::writercue] = 4;
    auto* k = eng::instance_create<obj_kelpobody>(100, 100);
    EXPECT_EQ(global.flag[velflags::writercue], 0);
    k->on = 1;
    // The fade comes first: after 20 frames alpha is full and the height has not moved.
    frame(20);
    EXPECT_NEAR(k->kelpo_blue_alpha, 1, 1e-9);
    EXPECT_EQ(k->kelpoh, 0);
    k->on = 2;
    global.flag[velflags::writercue] = 3;
    // 126 frames raise it by 63, which is half a pixel a frame, and the cue is taken over as the
    // face on the way.
    frame(126);
    EXPECT_EQ(k->kelpoh, 63);
    EXPECT_EQ(k->face, 3);
    global.flag[velflags::writercue] = 7;
    frame();
    EXPECT_EQ(k->face, 3);
    // Leaving runs the two stages in reverse order: 126 frames of sinking with alpha still at 1,
    // then 20 frames of fading out.
    k->on = 4;
    frame(126);
    EXPECT_EQ(k->kelpoh, 0);
    EXPECT_NEAR(k->kelpo_blue_alpha, 1, 1e-9);
    frame(20);
    EXPECT_NEAR(k->kelpo_blue_alpha, 0, 1e-9);
}

// ---- Walk-by remarks ----

TEST_F(TownEvents, ZunkaWaitsBehindTheLineAndFollowsTheSideThePlayerIsOn) {
    with_zunka();
    go("room_town_south");
    auto* ctl = eng::find<obj_ch2_room_town_south_ovkin>();
    ASSERT_NE(ctl, nullptr);
    // The controller's own x is the line; the places below are given relative to it.
    const double line = ctl->x;
    hero()->x = line - 1;
    frame();
    EXPECT_EQ(global.flag[velflags::bikeevent], 1);
    ASSERT_TRUE(d_ex());
    EXPECT_EQ(shown().size(), 4u);
    ASSERT_TRUE(finish());
    EXPECT_EQ(global.interact, 0);
    // While she waits she is out of the party: the slot is empty and the follower is gone.
    EXPECT_EQ(global.char_[1], 0);
    EXPECT_EQ(count_named("obj_caterpillarchara"), 0);
    // Across the line and back within 40 px: she joins and leaves without walking over.
    hero()->x = line + 10;
    frame();
    EXPECT_EQ(global.char_[1], 2);
    EXPECT_EQ(count_named("obj_caterpillarchara"), 1);
    // This close to the line the waiting figure stays, although the party slot and the follower
    // are already back.
    EXPECT_NE(eng::get<eng::Instance>(int(ctl->nisezunka)), nullptr);
    hero()->x = line - 10;
    frame();
    EXPECT_EQ(global.char_[1], 0);
    EXPECT_EQ(count_named("obj_caterpillarchara"), 0);
    // Past the line by more than 40 px she walks over and says so; the next refusal of the
    // visit is the short one.
    hero()->x = line + 50;
    ASSERT_TRUE(confirm_until([&] {
        // All four conditions are needed together, since one of them alone may hold for a moment
        // while she is still walking or between boxes.
        return global.flag[velflags::bikeevent] == 0 && ctl->con == -1 && !d_ex() && global.interact == 0;
    }));
    EXPECT_EQ(eng::get<eng::Instance>(int(ctl->nisezunka)), nullptr);
    auto* f = eng::find<obj_caterpillarchara>();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->visible);
    hero()->x = line - 1;
    frame();
    ASSERT_TRUE(d_ex());
    // One message now, against four for the first refusal of this visit.
    EXPECT_EQ(shown().size(), 1u);
    ASSERT_TRUE(finish());
    // Leaving and coming back: she still waits, and the first refusal is long again.
    go("room_town_mid");
    // enter() is used instead of go(), which would also run a frame: her waiting place has to be
    // read before she sets off.
    enter(eng::world().rooms().find("room_town_south"));
    ctl = eng::find<obj_ch2_room_town_south_ovkin>();
    ASSERT_NE(ctl, nullptr);
    eng::Instance* wait = eng::get<eng::Instance>(int(ctl->nisezunka));
    ASSERT_NE(wait, nullptr);
    EXPECT_EQ(wait->x, 310);
    EXPECT_EQ(wait->y, 125);
    // The count of refusals belongs to the visit, so it starts again from 0 here.
    EXPECT_EQ(ctl->leaveCounter, 0);
    // Arriving on her side of the line, she walks over and rejoins at once.
    ASSERT_TRUE(confirm_until([&] { return global.flag[velflags::bikeevent] == 0 && !d_ex() && ctl->con == -1; }));
    EXPECT_EQ(global.char_[1], 2);
}

TEST_F(TownEvents, TheDinerRemarkIsLongOnceAndRearmsWhenThePlayerStepsBack) {
    go("room_town_mid");  // nothing checks that Zunka is along
    auto* ctl = eng::find<obj_ch2_room_town_mid_diner>();
    ASSERT_NE(ctl, nullptr);
    struct Case {
        size_t messages;
    };
    // The first pass expects the long remark of 5 messages, the second the short one of 1;
    // stepping back to y + 9 at the end of a pass is what lets the next one play.
    for (const Case& c : {Case{5}, Case{1}}) {
        hero()->x = 605;
        hero()->y = ctl->y + 5;
        frame();
        ASSERT_TRUE(d_ex());
        EXPECT_EQ(shown().size(), c.messages);
        ASSERT_TRUE(finish());
        EXPECT_EQ(global.interact, 0);
        frame(5);
        EXPECT_FALSE(d_ex()) << "spent until the player steps back";
        hero()->y = ctl->y + 9;
        frame();
    }
    EXPECT_EQ(global.flag[velflags::dinertalk], 1);
    // The remark was rearmed by the last step back, so the silence here comes from x 621 being out
    // of reach, not from the remark being spent.
    hero()->x = 621;
    hero()->y = ctl->y;
    frame();
    EXPECT_FALSE(d_ex());
}

TEST_F(TownEvents, FerrowIsOverheardOnceAfterTheSecondTalk) {
    go("room_graveyard");
    hero()->x = 470;
    frame();
    EXPECT_FALSE(d_ex()) << "not before the second talk";
    global.flag[velflags::graveyardvisit] = 2;
    frame();
    ASSERT_TRUE(d_ex());
    EXPECT_EQ(shown().size(), 3u);
    // The box cannot free the player before 30 frames have passed.
    eng::with<obj_dialoguer>([](obj_dialoguer& d) { d.instance_destroy(); });
    frame(10);
    EXPECT_EQ(global.interact, 1);
    frame(25);
    EXPECT_EQ(global.interact, 0);
    EXPECT_EQ(global.flag[velflags::graveyardvisit], 3);
    // He walks off and returns to the same spot; with the flag at 3 the talk does not play again.
    hero()->x = 300;
    frame();
    hero()->x = 470;
    frame();
    EXPECT_FALSE(d_ex());
}

TEST_F(TownEvents, TheClosetReminderComesOnceAfterTheClimax) {
    struct Case {
        double plot, castle, heard;
        bool plays;
    };
    // The reminder needs plot at 200 or more and both flags at 0. Row one falls short by a single
    // point of plot, and the last two rows each set one of the flags.
    const Case cases[] = {{199, 0, 0, false}, {200, 0, 0, true}, {200, 1, 0, false}, {200, 0, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.plot)) + " " + std::to_string(int(c.castle)));
        SetUp();
        global.plot = c.plot;
        global.flag[velflags::endingcastle] = c.castle;
        global.flag[velflags::endingtownsouth] = c.heard;
        go("room_town_south");
        hero()->x = 500;
        hero()->y = 60;
        frame();
        EXPECT_EQ(d_ex(), c.plays);
        if (c.plays) {
            EXPECT_EQ(shown().size(), 2u);
            ASSERT_TRUE(finish());
            // Hearing it sets the same flag that the last row starts with, which is what keeps it
            // from coming twice.
            EXPECT_EQ(global.flag[velflags::endingtownsouth], 1);
            EXPECT_EQ(global.interact, 0);
        }
        TearDown();
    }
}

}  // namespace
