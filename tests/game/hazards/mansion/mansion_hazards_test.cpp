// The mansion's field hazards in small rooms built in code: the fire-breathing portraits'
// rhythm, the gallery's switches and its treasure, the corridor trap that a spear into the
// zinkat screen ends, the basement's black wall and the eggs that start a battle.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/core/find.h"
#include "game/core/sound.h"
#include "game/core/flags.h"
#include "game/core/interact_states.h"
#include "game/hazards/bullet_zone.h"
#include "game/hazards/mansion/mansion_traps.h"
#include "game/hazards/mansion/queen_paintings.h"
#include "game/overworld/markers.h"
#include "game/text/obj_dialoguer.h"
#include "game/util/helpers.h"
#include "tests/game/overworld/ow_fixture.h"
#include "engine/assets/sprite.h"
#include "engine/assets/sprite_index.h"
#include "engine/assets/image.h"

using namespace ow_test;
using namespace velflags;

namespace {

// Every test below runs on this fixture, and the gallery and corridor fixtures build on it. A test
// makes a room from a list of instances, steps it with frame() and reads the instances' fields.
// State that must outlive a room, such as a pressed switch or a finished trap, is read from
// global.flag, so setting a flag before entering stands in for an earlier visit.
class MansionHazards : public Field {
protected:
    void SetUp() override {
        Field::SetUp();
        global.darkzone = 1;
        // The gallery test searches message text for English words.
        global.lang = "en";
    }
    static bool exists(const char* type) { return ow::type_has_instances(type); }
    // An extflag that holds no string reads as "", so an instance without a role matches no role
    // name and str() is not called on another kind of value.
    static std::string ext(const eng::Value& v) { return v.is_string() ? v.str() : ""; }
    // Confirms through every box until none is left.
    void close_boxes() {
        // Presses alternate with plain frames so that each confirm is a separate press. The limit
        // of 400 turns keeps a box that will not close from hanging the run.
        for (int i = 0; i < 400 && d_ex(); ++i) {
            if (i % 2 == 0)
                press(confirm);
            else
                frame();
        }
        frame();
    }
};

// ---- The fire-breathing portrait ----

struct Rhythm {
    // first_flame counts frames from the portrait's creation; flames is the total of one breath,
    // not the number alive at once.
    double type, first_flame, flames;
};

TEST_F(MansionHazards, EachPortraitTypeRestsWarnsAndBreathesItsOwnFan) {
    // First flame: the rest, seven frames of warning, then the first flame interval.
    const Rhythm cases[] = {{0, 60 + 7 + 4, 14}, {1, 20 + 7 + 3, 10}, {2, 35 + 7 + 1, 18}, {3, 15 + 7 + 3, 5}};
    // Worked out, the first flames are due on frames 71, 30, 43 and 25 for types 0 to 3.
    for (const Rhythm& r : cases) {
        SCOPED_TRACE(r.type);
        // Flames left from the previous type would end the wait for the first flame at once.
        eng::world().reset();
        enter(room("room_dw_mansion_gallery_test", 1280, 960));
        player(100, 300);  // the camera follows the player: the portrait must be in view
        auto* m = eng::instance_create<obj_queenart_mona>(300, 100);
        m->type = r.type;
        int frames = 0;
        while (!eng::exists<obj_queenartfire>() && frames < 200) {
            frame();
            ++frames;
            // Only the warning state, con 1, is held to this; at rest flashamt may have any value.
            if (m->con == 1) { EXPECT_GT(m->flashamt, -1); }
        }
        EXPECT_EQ(frames, r.first_flame);
        int made = 1;
        ASSERT_TRUE(eng::exists<obj_queenartfire>());
        // Flames fade while later ones are still being made, so counting those alive would fall
        // short. Each id is noted once, starting with the flame that ended the wait.
        std::vector<int> seen{eng::find<obj_queenartfire>()->id};
        // frames runs on from the wait above, so the limit of 400 covers rest, warning and breath
        // together.
        while (m->con == 2 && frames < 400) {
            frame();
            ++frames;
            // The scan follows the frame, so a flame made on the very frame in which con leaves 2
            // is still counted.
            eng::with<obj_queenartfire>([&](obj_queenartfire& f) {
                if (std::find(seen.begin(), seen.end(), f.id) == seen.end()) {
                    seen.push_back(f.id);
                    ++made;
                }
            });
        }
        EXPECT_EQ(made, r.flames);
        EXPECT_EQ(m->con, 0) << "back at rest";
        EXPECT_EQ(m->image_index, 0) << "mouth closed";
    }
}

TEST_F(MansionHazards, AFlameFadesHarmlessBeforeItGoesAndAPortraitAtRestByCommandStaysQuiet) {
    enter(room("room_dw_mansion_gallery_test", 1280, 960));
    player(100, 300);
    auto* f = eng::instance_create<obj_queenartfire>(300, 300);
    f->growamt = 0.2;
    f->image_alpha = 3;
    f->fadespeed = 0.2;
    int harmful = 0, lived = 0;
    const int flame = f->id;
    // The flame is looked up by id on each turn because f dangles once it is destroyed; the body
    // reads f only after the lookup has found it.
    while (eng::get<obj_queenartfire>(flame) && lived < 40) {
        harmful += f->active == 1;
        frame();
        ++lived;
    }
    // An alpha of 3 losing 0.2 a frame is used up after 3 / 0.2 = 15 frames. With 12 or 13 of them
    // harmful, the last two or three do not hurt.
    EXPECT_EQ(lived, 15);
    EXPECT_GE(harmful, 12);
    EXPECT_LE(harmful, 13) << "the last frames of a flame do not hurt";

    auto* m = eng::instance_create<obj_queenart_mona>(300, 100);
    m->active = 0;
    // This is well past the 71 frames that the slowest type needs for its first flame.
    frame(300);
    EXPECT_FALSE(eng::exists<obj_queenartfire>());
    m->active = 1;
    // The same portrait breathes once active is 1 again, which shows that the silence came from
    // active and not from its place or the view.
    frame(70);
    EXPECT_TRUE(eng::exists<obj_queenartfire>());
}

TEST_F(MansionHazards, TheExitBlockerNeverStopsBreathingAndHitsHarder) {
    enter(room_with("room_dw_mansion_fire_paintings", {{"obj_mainchara", 1000, 300}, {"obj_queenart_mona", 1040, 120}},
                    1280, 1120));
    auto* m = eng::find<obj_queenart_mona>();
    ASSERT_NE(m, nullptr);
    // The test never sets this role; the portrait already has it when enter() returns.
    EXPECT_EQ(ext(m->extflag), "exitblocker");
    // An ordinary portrait goes back to con 0 after its fan of flames; this one must still be in
    // con 2.
    frame(300);
    EXPECT_EQ(m->con, 2);
    ASSERT_TRUE(eng::exists<obj_queenartfire>());
    eng::with<obj_queenartfire>([](obj_queenartfire& f) { EXPECT_EQ(f.damage, 60); });
}

TEST_F(MansionHazards, ThePortraitsLaughOnTheSongsMomentAndTheExitBlockerOnlyBlinks) {
    enter(room_with("room_dw_mansion_fire_paintings", {{"obj_mainchara", 1000, 300}, {"obj_queenart_mona", 1040, 120}},
                    1280, 1120));
    auto* blocker = eng::find<obj_queenart_mona>();
    auto* rest = eng::instance_create<obj_queenart_mona>(300, 100);
    auto* red = eng::instance_create<obj_queenart_red>(600, 100);
    auto* track = eng::instance_create<obj_musictracker>(0, 0);
    frame(20);
    track->trackpos = 18.88;  // read by the portraits before the tracker moves on
    frame();
    EXPECT_EQ(rest->con, 3);
    EXPECT_EQ(red->con, 3);
    std::vector<double> mouth;
    // The 45 frames run just past the laugh. The few left over are fewer than the shortest rest in
    // the rhythm table, 15, so con is still 0 at the end and not yet 1.
    for (int i = 0; i < 45; ++i) {
        frame();
        mouth.push_back(rest->image_index);
        EXPECT_EQ(blocker->con, 2) << "the exit blocker goes straight back to breathing";
    }
    // The mouth moves during the laugh, so its frames are collected and a single open one is
    // enough.
    EXPECT_NE(std::find(mouth.begin(), mouth.end(), 1), mouth.end()) << "the mouth opens";
    EXPECT_EQ(rest->con, 0) << "the laugh lasts 40 frames";
    EXPECT_EQ(red->con, 0);
}

// ---- The gallery ----

class Gallery : public MansionHazards {
protected:
    // Portraits and switches take their roles without help from the test; only the two bullet
    // areas are named by hand. Flags for a revisit must be set before this call.
    void open_gallery() {
        enter(room_with("room_dw_mansion_fire_paintings",
                        {{"obj_mainchara", 600, 1000},
                         {"obj_queenart_mona", 540, 960},
                         {"obj_queenart_mona", 1040, 120},
                         {"obj_queenart_red", 820, 960},
                         {"obj_queenart_red", 200, 560},
                         {"obj_overworld_bulletarea", 400, 680},
                         {"obj_overworld_bulletarea", 920, 160}},
                        1280, 1120));
        // Index 0 is taken to be the area at (400, 680) and index 1 the one at (920, 160), which
        // relies on with() visiting them in the order of the list above.
        std::vector<obj_overworld_bulletarea*> zones;
        eng::with<obj_overworld_bulletarea>([&](obj_overworld_bulletarea& z) { zones.push_back(&z); });
        // The names go on before the frame below, so that whatever looks an area up by name can
        // find it from then on.
        zones[0]->extflag = std::string("bottom");
        zones[1]->extflag = std::string("blocker");
        frame();
    }
    // Returns null when no red portrait has the role. Look it up again after a switch is pressed,
    // since that can replace one instance with another.
    static obj_queenart_red* red(const char* role) {
        obj_queenart_red* out = nullptr;
        eng::with<obj_queenart_red>([&](obj_queenart_red& r) {
            if (ext(r.extflag) == role) out = &r;
        });
        return out;
    }
    // Kept apart from red() because the type matters: the treasure is found here until its switch
    // is pressed, and through red() afterwards.
    static obj_queenart_mona* mona(const char* role) {
        obj_queenart_mona* out = nullptr;
        eng::with<obj_queenart_mona>([&](obj_queenart_mona& r) {
            if (ext(r.extflag) == role) out = &r;
        });
        return out;
    }
    static bool zone(const char* role) {
        bool found = false;
        eng::with<obj_overworld_bulletarea>([&](obj_overworld_bulletarea& z) { found |= ext(z.extflag) == role; });
        return found;
    }
    // Runs the interaction event directly, so the player need not stand at the portrait. A null r
    // leaves only this helper, and the calling test carries on.
    void press_on(obj_queenart_red* r) {
        ASSERT_NE(r, nullptr);
        r->myinteract = 1;
        r->user_event(0);
    }
};

TEST_F(Gallery, TheTreasureSwitchTurnsThePortraitOverAndItsBackHoldsAReviveMint) {
    open_gallery();
    ASSERT_NE(mona("treasure"), nullptr);
    press_on(red("treasureswitch"));
    // No frame has run since the press: the flag, the swap of portraits and the removal of the
    // area all happen inside the event.
    EXPECT_EQ(global.flag[firepainting_a], 1);
    EXPECT_EQ(mona("treasure"), nullptr);
    obj_queenart_red* back = red("treasure");
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->flip) << "it turns over in front of the player";
    EXPECT_FALSE(zone("bottom"));
    EXPECT_TRUE(zone("blocker"));
    frame(60);
    EXPECT_FALSE(back->flip);
    EXPECT_TRUE(back->flipped);
    EXPECT_EQ(back->sprite_index, eng::sprite_find("spr_queenart_treasureback"));
    EXPECT_EQ(global.interact, interact::free);

    press_on(back);
    ASSERT_TRUE(d_ex());
    EXPECT_NE(global.msg[0].find("ReviveMint"), std::string::npos);
    EXPECT_EQ(global.item[0], 2) << "the mint is in the pocket";
    EXPECT_EQ(global.flag[chest_firepainting], 1);
    close_boxes();
    EXPECT_EQ(global.interact, interact::free);

    // The chest flag is set by now, so the same portrait answers with the empty text and gives
    // nothing.
    press_on(back);
    EXPECT_NE(global.msg[0].find("nothing here"), std::string::npos);
    close_boxes();
    EXPECT_EQ(global.item[1], 0) << "no second mint";
}

TEST_F(Gallery, AFullPocketKeepsTheMintBehindThePortrait) {
    // With the switch already pressed, the room opens with the treasure's back showing and no
    // turning to wait for.
    global.flag[firepainting_a] = 1;
    // Any value but 0 fills a slot, and the loop goes by reference so that the real pocket is
    // changed.
    for (auto& it : global.item) it = 1;
    open_gallery();
    press_on(red("treasure"));
    close_boxes();
    EXPECT_EQ(global.flag[chest_firepainting], 0) << "it can be fetched once there is room";
}

TEST_F(Gallery, TheFireSwitchSilencesTheExitBlocker) {
    open_gallery();
    press_on(red("fireswitch"));
    EXPECT_EQ(global.flag[firepainting_b], 1);
    EXPECT_EQ(mona("exitblocker"), nullptr);
    EXPECT_FALSE(zone("blocker"));
    // Gives flames already in the air time to fade before the count.
    frame(200);
    int flames_near_exit = 0;
    // The exit blocker stood at x 1040 and the next portrait to its left is at 820, so 900 parts
    // its flames from the others'.
    eng::with<obj_queenartfire>([&](obj_queenartfire& f) { flames_near_exit += f.x > 900; });
    EXPECT_EQ(flames_near_exit, 0);
    EXPECT_EQ(global.interact, interact::free);
}

TEST_F(Gallery, ARevisitRebuildsThePressedSwitchesFromTheirFlags) {
    global.flag[firepainting_a] = 1;
    global.flag[firepainting_b] = 1;
    open_gallery();
    EXPECT_EQ(mona("treasure"), nullptr);
    EXPECT_EQ(mona("exitblocker"), nullptr);
    obj_queenart_red* back = red("treasure");
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->flipped);
    EXPECT_EQ(back->sprite_index, eng::sprite_find("spr_queenart_treasureback"));
    bool quiet = false;
    // A plain marker with the quiet sprite has to stand in the room now that the exit blocker is
    // gone.
    eng::with<obj_marker>([&](obj_marker& m) { quiet |= m.sprite_index == eng::sprite_find("spr_queenart_red_quiet"); });
    EXPECT_TRUE(quiet);
    obj_queenart_red* sw = red("fireswitch");
    ASSERT_NE(sw, nullptr);
    EXPECT_TRUE(sw->flipped);
    EXPECT_EQ(sw->dontshine, 1);
}

// ---- The corridor trap ----

class Corridor : public MansionHazards {
protected:
    // Refreshed by each open(); a pointer from the room before must not be used.
    obj_mainchara* hero = nullptr;
    void open(double px) {
        enter(room_with("room_dw_mansion_east_1f_d",
                        {{"obj_mainchara", px, 240}, {"obj_controller_dw_mansion_east_1f_d", 0, 0}}, 2400, 480));
        hero = eng::find<obj_mainchara>();
    }
    // Searches anew on each call and gives null once the virus has left, so a loop can wait on it.
    static obj_ow_pobaden_mansion_east_1f_d* virus() { return eng::find<obj_ow_pobaden_mansion_east_1f_d>(); }
};

TEST_F(Corridor, TheTrapShutsOnlyOnceThePlayerPasses320) {
    open(100);
    hero->x = 310;
    frame(30);
    EXPECT_EQ(virus(), nullptr);
    EXPECT_FALSE(exists("obj_forcefield"));
    // Exactly 320 is enough to shut the trap, while 30 frames at 310 did nothing.
    hero->x = 320;
    frame();
    ASSERT_NE(virus(), nullptr);
    EXPECT_EQ(count_named("obj_forcefield"), 2);
    EXPECT_EQ(hz_battlemode(), 1) << "the heart is out right of x 200";
    frame(16);
    EXPECT_EQ(virus()->y, 128) << "sixteen steps of dropping in";
    EXPECT_EQ(virus()->con, 1);
}

TEST_F(Corridor, ASpearInTheZinkatScreenFreezesThePlayerUntilTheVirusHasFled) {
    open(100);
    hero->x = 330;
    frame(20);
    ASSERT_NE(virus(), nullptr);
    virus()->con = 1.5;  // what a spear does when it breaks the screen in view
    int frozen = 0, frames = 0;
    while (virus() && frames < 200) {
        frame();
        ++frames;
        frozen += global.interact == interact::scene;
    }
    EXPECT_EQ(virus(), nullptr);
    // The last frame counted is the one in which the virus goes, and control is back by its end.
    // If it left on frame 60, 59 frames would have been frozen.
    EXPECT_EQ(frozen, frames - 1) << "held from the hit until the virus has left";
    EXPECT_GT(frames, 45);
    EXPECT_EQ(global.flag[virusgate_done], 1);
    EXPECT_EQ(global.interact, interact::free);
    // The forcefields are checked one frame after the virus has gone, not in the same one.
    frame();
    EXPECT_FALSE(exists("obj_forcefield"));
    EXPECT_EQ(hz_battlemode(), 0);
}

TEST_F(Corridor, ALaterVisitDropsAVirusNearTheSideThePlayerCameIn) {
    global.flag[virusgate_done] = 1;
    open(100);
    frame();
    ASSERT_NE(virus(), nullptr);
    EXPECT_EQ(virus()->xstart, 380);
    EXPECT_FALSE(exists("obj_forcefield"));
    open(2300);
    frame();
    ASSERT_NE(virus(), nullptr);
    // The drop point is mirrored by the room's width: 380 from the left edge for a player at 100,
    // and 2400 - 380 = 2020 for one at 2300.
    EXPECT_EQ(virus()->xstart, 2400 - 380);
}

// ---- The basement corridor ----

TEST_F(MansionHazards, TheBasementWallComesBehindThePlayerAndGoesWithTheSwitch) {
    enter(room_with("room_dw_mansion_b_west_2f",
                    {{"obj_mainchara", 2440, 420}, {"obj_controller_dw_mansion_b_west_2f", 0, 0}}, 2560, 2400));
    auto* p = eng::find<obj_mainchara>();
    frame(5);
    EXPECT_FALSE(exists("obj_forcefield"));
    // The player starts at the right, at 2440, and moves left; the wall rises somewhere on the way
    // to 1920.
    p->x = 1920;
    frame();
    ASSERT_TRUE(exists("obj_forcefield"));
    // The forcefield is found by type name, so its member is read through field() as a generic
    // value.
    EXPECT_EQ(find_named("obj_forcefield")->field("black_override").num(), 1);
    EXPECT_FALSE(exists("DEVICE_FRIEND"));
    p->x = 2080;
    frame();
    EXPECT_TRUE(exists("DEVICE_FRIEND")) << "the figure shows once the player turns back";
    global.flag[basementswitch] = 1;
    frame();
    EXPECT_FALSE(exists("obj_forcefield"));

    enter(room_with("room_dw_mansion_b_west_2f",
                    {{"obj_mainchara", 1800, 420}, {"obj_controller_dw_mansion_b_west_2f", 0, 0}}, 2560, 2400));
    // At 1800 the player is already further left than where the wall stood before, so only the
    // flag can be keeping it away.
    frame(5);
    EXPECT_FALSE(exists("obj_forcefield")) << "pressed for good";
}

// ---- The eggs ----

TEST_F(MansionHazards, TouchingAnEggStartsTheEggBattleAndClearsTheEggsCloseBy) {
    enter(room_with("room_dw_mansion_b_east",
                    {{"obj_mainchara", 100, 100},
                     {"obj_mazeeggbo", 300, 300},
                     {"obj_mazeeggbo", 330, 300},
                     {"obj_mazeeggbo", 330, 300},
                     {"obj_mazeeggbo", 500, 300}},
                    800, 600));
    EXPECT_EQ(eng::count<obj_mazeeggbo>(), 3) << "two eggs on one spot are one egg";
    std::vector<obj_mazeeggbo*> eggs;
    eng::with<obj_mazeeggbo>([&](obj_mazeeggbo& e) { eggs.push_back(&e); });
    // The id is kept because the pointers in eggs may dangle once the battle has cleared some of
    // them.
    const int far_id = eggs[2]->id;
    auto* p = eng::find<obj_mainchara>();
    global.interact = interact::scene;
    p->x = eggs[0]->x;
    // Adding the distance from mask top to origin puts the top of the mask on the egg's y. With y
    // 100 and the mask top at 130, the player goes to 300 - 30 = 270.
    p->y = eggs[0]->y + (p->y - p->bbox_top());  // his mask box on it
    frame(3);
    EXPECT_EQ(eggs[0]->con, 0) << "nothing hatches during a scene";
    global.interact = interact::free;
    frame(20);
    EXPECT_EQ(global.encounterno, 102);
    EXPECT_EQ(global.flag[battlemusic], 2);
    frame(40);
    // The egg at 330 is 30 px from the one touched and goes with it; the one at 500 is 200 px
    // away.
    EXPECT_EQ(eng::count<obj_mazeeggbo>(), 1);
    EXPECT_NE(eng::get<obj_mazeeggbo>(far_id), nullptr) << "an egg further than 40 px stays";
}

}  // namespace
