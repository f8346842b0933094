// Props that pay, talk or move the story on: trash cans paying once, the trash bag's line,
// the welcome panes raising the story to 67, the queen's monitor and large screen, the
// mouse-puzzle sign, and the mansion and castle props the player touches.
#include "engine/base/random.h"
#include "fx_fixture.h"
#include "game/core/flags.h"
#include "game/core/sound.h"
#include "game/fx/castle_props.h"
#include "game/fx/city_props.h"
#include "game/fx/mansion_props.h"
#include "game/fx/screens.h"
#include "game/text/obj_dialoguer.h"
#include "game/text/obj_face.h"
#include "engine/render/sprite_query.h"

using namespace fx_test;

namespace {

// Places a room prop, touches it with user_event(0) or sets its fields, steps frames, and reads
// back what it left in the globals: flags, gold, items, messages, the plot value and the control
// state. Those globals outlast a call to room(), so a second room() with a new prop stands for the
// player's next visit, and a value the prop looks up on creation has to be set before it is made.
// Dialogue boxes are destroyed by hand with a frame run after them, which dig() bundles with the
// touch for the trash cans.
void close_boxes() {
    eng::with<obj_dialoguer>([](obj_dialoguer& d) { d.instance_destroy(); });
}
// A bar follows each message, so find() can look for a piece of text without knowing its slot, but
// text split over two slots will not match.
std::string all_lines() {
    std::string s;
    for (const auto& m : global.msg) s += m + "|";
    return s;
}

class StoryProps : public Fx {
protected:
    obj_cybercity_trashcan* can(double money, double item, double flag) {
        // The fields are filled in during creation. The tests read image_index straight from the
        // returned can, with no frame between, and that picture depends on flag.
        return eng::world().create<obj_cybercity_trashcan>(100, 100,
                                                           [&](obj_cybercity_trashcan& c) {
                                                               c.money_amount = money;
                                                               c.item_id = item;
                                                               c.flag = flag;
                                                           });
    }
    void dig(eng::Instance& c) {
        // Control is given back first, because the box of an earlier touch was destroyed by hand
        // and never read to its end.
        global.interact = 0;
        c.user_event(0);
        close_boxes();
        frame();
    }
};

TEST_F(StoryProps, AMoneyCanPaysOnceAndThenOnlyHoldsTrash) {
    room();
    // Starting at 5 shows that the money is added to the purse: 5 + 20 = 25, and a second payment
    // would make it 45.
    global.gold = 5;
    auto* c = can(20, 0, trashdug_roadblock1);
    EXPECT_EQ(c->image_index, 0);
    global.interact = 0;
    c->user_event(0);
    EXPECT_EQ(global.gold, 25);
    EXPECT_EQ(global.flag[trashdug_roadblock1], 1);
    EXPECT_EQ(c->image_index, 1) << "dug out";
    EXPECT_TRUE(snd_is_playing(snd_find("snd_trash_dig")));
    EXPECT_NE(all_lines().find("$20"), std::string::npos) << all_lines();
    close_boxes();
    frame();
    dig(*c);
    EXPECT_EQ(global.gold, 25) << "a dug-out can pays nothing";
    EXPECT_NE(global.msg[1].find("trash!"), std::string::npos) << global.msg[1];
    room();
    // This is a new can, so its dug-out picture can come only from the flag that the first one
    // set.
    EXPECT_EQ(can(20, 0, trashdug_roadblock1)->image_index, 1) << "still dug out on the next visit";
}

TEST_F(StoryProps, AnItemCanKeepsItsItemUntilThereIsRoom) {
    room();
    // Both the items and the pocket items are filled, so neither list has an empty slot left to
    // take item 16.
    global.item.fill(1);
    global.pocketitem.fill(1);
    auto* c = can(0, 16, trashdug_clikkit3);
    dig(*c);
    EXPECT_EQ(global.flag[trashdug_clikkit3], 0) << "no room: the can stays full";
    // The picture and the flag disagree here: image_index is the look for this visit, the flag is
    // the lasting record, and the next dig offers the item because the flag is still 0.
    EXPECT_EQ(c->image_index, 1) << "but looks dug out for this visit";
    global.item.fill(0);
    dig(*c);
    EXPECT_EQ(global.item[0], 16) << "offered again and taken";
    EXPECT_EQ(global.flag[trashdug_clikkit3], 1);
    room();
    global.flag[trashdug_clikkit3] = 0;
    EXPECT_EQ(can(0, 16, trashdug_clikkit3)->image_index, 0)
        << "a can whose flag is 0 looks full again";
}

TEST_F(StoryProps, TheTrashBagsTwoLinesMirrorEachOther) {
    room();
    auto* plain = eng::instance_create<obj_city_trashbag>(100, 100);
    auto* egg = eng::world().create<obj_city_trashbag>(
        200, 100, [](obj_city_trashbag& b) { b.eggplant = true; });
    EXPECT_NE(plain->sprite_index, egg->sprite_index);
    plain->user_event(0);
    const std::string a = global.msg[0];
    close_boxes();
    frame();
    egg->user_event(0);
    EXPECT_NE(global.msg[0], a);
    EXPECT_EQ(global.interact, 1);
}

TEST_F(StoryProps, TheWelcomePanesLightAsThePlayerPassesAndTheLastMovesTheStoryOn) {
    room("room_dw_city_intro", 1600, 480, 0);
    global.plot = 60;
    auto* w = eng::instance_create<obj_welcometothecity_backinglights>(0, 0);
    auto* p = player(100, 300);
    frame();
    EXPECT_EQ(w->count, 0);
    // pane_left counts from 0, so 6 is the seventh pane, and the tested point lies 20 px right of
    // p->x. One jump crosses seven panes, so count must catch up from 0 to 7 in a single frame.
    p->x = obj_welcometothecity_backinglights::pane_left(6) - 20;  // checkX on pane 7's left edge
    frame();
    EXPECT_EQ(w->count, 7) << "every pane passed at once";
    p->x = 100;
    frame();
    EXPECT_EQ(w->count, 7) << "walking back switches nothing off";
    EXPECT_EQ(global.plot, 60);
    p->x = 1442;
    frame();
    EXPECT_EQ(w->count, 16);
    EXPECT_EQ(global.plot, 67);
    // Later visits: all lit from the start, and the story is left where it is.
    global.plot = 80;
    // The plot is already 80 when the sign is created, so this sign starts lit and must not write
    // 67 over the later value.
    room("room_dw_city_intro", 1600, 480, 0);
    auto* lit = eng::instance_create<obj_welcometothecity_backinglights>(0, 0);
    EXPECT_EQ(lit->createAndStay, 0);
    frame();
    EXPECT_EQ(global.plot, 80);
    EXPECT_NE(pixel(600 - 0, 150), eng::Color(0)) << "pane 1 is lit";
}

TEST_F(StoryProps, TheWelcomeSignsColoursLeaveTheSharedRollsWhereTheyWere) {
    room("room_dw_city_intro", 1600, 480, 0);
    global.plot = 60;
    eng::random_set_seed(11);
    const uint64_t before = eng::random_get_state();
    // The state is compared right after creation with no frame run, so the check covers the
    // colours picked while the sign is being made.
    eng::instance_create<obj_welcometothecity_backinglights>(0, 0);
    // The street's later fights draw what they would have drawn without the sign.
    EXPECT_EQ(eng::random_get_state(), before);
}

TEST_F(StoryProps, TheMonitorOpensInElevenFramesAndMovesTheMouthOnlyForTheQueen) {
    room();
    auto* m = eng::instance_create<obj_queenmonitor>(300, 200);
    frame(3);
    EXPECT_EQ(m->con, 0) << "off until switched on";
    m->turnon = 1;
    // Ten frames leave con at 2, still opening; the eleventh brings con 3 and the full scale of 2
    // together.
    frame(10);
    EXPECT_EQ(m->con, 2);
    frame();
    EXPECT_EQ(m->con, 3) << "open on the eleventh frame";
    EXPECT_EQ(m->xscale, 2);
    EXPECT_EQ(m->yscale, 2);
    auto* face = eng::instance_create<obj_face>(0, 0);
    // global.fc says whose portrait is showing. With 21 the mouth counter passes 0.4 within three
    // frames, and with 3 it is back at 0 after one.
    global.fc = 21;
    frame(3);
    EXPECT_GT(m->talkframe, 0.4);
    global.fc = 3;
    frame();
    EXPECT_EQ(m->talkframe, 0) << "someone else's portrait";
    face->instance_destroy();
    m->turnoff = 1;
    frame(11);
    EXPECT_EQ(m->con, 0);
    EXPECT_EQ(m->turnoff, 0) << "its owner may destroy it now";
}

TEST_F(StoryProps, ASwitchOffDuringTheOpeningClosesTheMomentItIsOpen) {
    room();
    auto* m = eng::instance_create<obj_queenmonitor>(300, 200);
    m->turnon = 1;
    frame(2);
    // The switch-off arrives after two of the eleven opening frames, so the monitor has to
    // remember it until the opening is done.
    m->turnoff = 1;
    bool lit = false;
    // Thirty frames leave room for eleven of opening and eleven of closing, and con is sampled
    // after each so that even one lit frame would be caught.
    for (int k = 0; k < 30; ++k) {
        frame();
        if (m->con == 3) lit = true;
    }
    EXPECT_FALSE(lit) << "no frame of the lit screen";
    EXPECT_EQ(m->con, 0);
}

TEST_F(StoryProps, TheLargeScreenWaitsForThePlayerOpensAndGoesWhenDismissed) {
    room();
    eng::RoomData& rd = *eng::world().rooms().get_mut(eng::world().room());
    eng::PlacedInstance pi;
    pi.type = "obj_queenscreen_large";
    pi.x = 400;
    pi.y = 200;
    // Adding to the room's data makes no instance by itself. The room is entered again so that the
    // screen comes from the room's own list, as a placed screen that waits for the player.
    rd.instances.push_back(pi);
    eng::world().enter_room_now(rd.index);
    auto* s = eng::find<obj_queenscreen_large>();
    ASSERT_NE(s, nullptr);
    auto* p = player(0, 200);
    frame(3);
    EXPECT_EQ(s->activecon, 0) << "hidden and waiting";
    EXPECT_FALSE(s->visible);
    p->x = 330;
    frame(8);
    EXPECT_EQ(s->con, 2);
    EXPECT_EQ(s->image_xscale, 2);
    s->dismiss = 1;
    frame(4);
    EXPECT_TRUE(eng::exists<obj_queenscreen_large>());
    frame();
    EXPECT_FALSE(eng::exists<obj_queenscreen_large>()) << "gone on the fifth frame";
}

TEST_F(StoryProps, TheMouseSignFadesInStepsThroughItsPicturesAndIsGoneOnceSolved) {
    room();
    auto* s = eng::instance_create<obj_cybercity_mousesign>(100, 100);
    frame(5);
    EXPECT_EQ(s->sign_alpha, 0) << "invisible until its puzzle starts";
    s->start = true;
    s->fade_in = true;
    frame(10);
    EXPECT_EQ(s->sign_alpha, 1);
    EXPECT_FALSE(s->fade_in);
    const int pictures = eng::sprite_get_number(int(s->sign_sprite));
    // The wait grows with the sprite: 4 pictures give 15 + 40 = 55 frames. The index must then
    // stay on the last picture and not wrap to 0.
    frame(15 + 10 * pictures);
    EXPECT_EQ(s->current_index, pictures - 1) << "rests on the last";
    global.plot = 72;
    room();
    eng::instance_create<obj_cybercity_mousesign>(100, 100);
    EXPECT_FALSE(eng::exists<obj_cybercity_mousesign>());
}

TEST_F(StoryProps, TheShovelDoorOpensOnceSetsItsFlagAndGivesControlBackWithTheFirstShovel) {
    room("room_dw_mansion_sunborn_hallway");
    auto* d = eng::instance_create<obj_mansion_shovelpile>(300, 100);
    auto* p = player(320, 300);
    global.interact = 0;
    d->user_event(0);
    EXPECT_EQ(global.interact, 1);
    EXPECT_EQ(p->y, 320) << "pushed back";
    // The flag, the return of control and the first shovel all fall on the fifteenth frame, so the
    // fourteenth must still show the flag at 0.
    frame(14);
    EXPECT_EQ(global.flag[shovelpile], 0);
    frame();
    EXPECT_EQ(global.flag[shovelpile], 1);
    EXPECT_EQ(global.interact, 0);
    EXPECT_EQ(eng::count<obj_mansion_shovelpile_particle>(), 1);
    // The next visit: open from the start, shovels flying, control kept.
    room("room_dw_mansion_sunborn_hallway");
    eng::instance_create<obj_mansion_shovelpile>(300, 100);
    EXPECT_EQ(eng::count<obj_soliddark>(), 1);
    frame(30);
    EXPECT_EQ(global.interact, 0);
    EXPECT_GE(eng::count<obj_mansion_shovelpile_particle>(), 1);
}

TEST_F(StoryProps, ThePaintingAndTheDustPileAnswerOnlyTheFirstTouch) {
    room();
    auto* art = eng::instance_create<obj_bluhpainting>(100, 100);
    art->user_event(0);
    EXPECT_EQ(art->image_index, 1);
    // The picture is put back by hand, so a second answer would show as 1 again.
    art->image_index = 0;
    art->user_event(0);
    EXPECT_EQ(art->image_index, 0) << "a second touch does nothing";
    auto* pile = eng::instance_create<obj_dustpile>(300, 100);
    frame(2);
    EXPECT_EQ(eng::count<obj_dustball>(), 1) << "it puffs dust";
    pile->user_event(0);
    EXPECT_EQ(global.interact, 1);
    EXPECT_EQ(eng::count<obj_dustball_pilebreak>(), 12);
    frame(6);
    EXPECT_EQ(global.interact, 0) << "six frames of held control";
    // Counting obj_dustball takes in the burst pieces too, so they are subtracted: 15 counted with
    // 12 pieces leaves 3 ordinary puffs.
    const int balls = eng::count<obj_dustball>() - eng::count<obj_dustball_pilebreak>();
    pile->user_event(0);
    frame(30);
    EXPECT_EQ(eng::count<obj_dustball_pilebreak>() > 12, false);
    EXPECT_LE(eng::count<obj_dustball>() - eng::count<obj_dustball_pilebreak>(), balls)
        << "no more puffs once burst";
}

TEST_F(StoryProps, TheStatueInTheAcidSinksFromWhereItWasAndStaysGone) {
    room();
    global.flag[queenstatuesink] = 40;
    auto* s = eng::instance_create<obj_queenstatue_acid>(300, 100);
    EXPECT_EQ(s->progress, 40);
    // Forty frames at one step every fourth frame make ten steps, from 40 to 50.
    frame(40);
    EXPECT_EQ(global.flag[queenstatuesink], 50) << "one step every fourth frame, kept in the flag";
    global.flag[queenstatuesink] = 64;
    eng::instance_create<obj_queenstatue_acid>(300, 100);
    // The first statue is still in the room, so a count of 1 means the new one removed itself.
    EXPECT_EQ(eng::count<obj_queenstatue_acid>(), 1) << "at 64 nothing is there";
}

}  // namespace
