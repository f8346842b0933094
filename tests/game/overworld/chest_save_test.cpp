/*
 * Places chests and save points next to a player, presses confirm and checks the items, flags,
 * sounds and message boxes that follow. Control is tracked through global.interact: an interaction
 * takes it, and it comes back once the message box is gone or a short wait is over. What a chest
 * holds is settled when it is created, from the room's name and the global flags, so a test has to
 * set both first. Tests that loop over cases call SetUp() again to start each one from fresh
 * state.
 */
#include "game/core/trophies.h"
#include "game/overworld/chests.h"
#include "game/overworld/obj_savepoint.h"
#include "game/save/obj_savemenu.h"
#include "game/text/obj_dialoguer.h"
#include "ow_fixture.h"

using namespace ow_test;

namespace {

class Things : public Field {
protected:
    obj_mainchara* p = nullptr;
    void make(const std::string& room_name, bool dark = false) {
        // The world is chosen before the room and the player are made, so that whatever they read
        // while being created is already right.
        global.darkzone = dark ? 1 : 0;
        enter(room(room_name, 1000, 1000));
        p = player(300, 300);
        // Facing 1 is to the right, the side on which in_front() puts things.
        global.facing = 1;
        frame();
    }
    // Something 20x20 right in front of the player.
    template <class T>
    T* in_front() {
        // The 2 pixel gap keeps the thing from overlapping the player while leaving it within
        // reach of his interaction. Needs make() to have run, since it measures from p.
        return eng::instance_create<T>(p->x + p->sprite_width() + 2,
                                       p->y + p->sprite_height() - 12);
    }
    // Stands in for reading the message to its end. The owner notices the missing box in its next
    // step, so callers run a frame before they expect control back.
    void close_boxes() {
        eng::with<obj_dialoguer>([](obj_dialoguer& d) { d.instance_destroy(); });
    }
};

TEST_F(Things, RoomChestGivesOnceAndRecordsItsFlag) {
    make("room_dw_city_treasure", true);
    auto* c = in_front<obj_treasure_room>();
    EXPECT_EQ(c->itemtype, "armor");
    EXPECT_EQ(c->itemidchest, 3);
    EXPECT_EQ(c->itemflag, 134);
    EXPECT_EQ(c->image_index, 0);
    press(confirm);
    EXPECT_EQ(global.interact, 1);
    EXPECT_EQ(c->image_index, 1);
    EXPECT_EQ(global.flag[134], 1);
    EXPECT_EQ(global.typer, 6);
    EXPECT_NE(global.msg[0].find("Pink Ribbon"), std::string::npos);
    EXPECT_TRUE(played("snd_locker"));
    // The chest holds its box by id. If the box did not exist, closing it below would prove
    // nothing.
    ASSERT_NE(eng::get<obj_dialoguer>(int(c->mydialoguer)), nullptr);
    close_boxes();
    frame();
    EXPECT_EQ(global.interact, 0);
    EXPECT_EQ(c->image_index, 1);  // emptied: stays open
    // Later interactions report it empty.
    ow::sound_log().clear();
    frame(6);
    press(confirm);
    EXPECT_EQ(global.msg[0], "* (The chest is empty.)/%");
    // The log was emptied after the first opening, so a locker sound here could only come from
    // this press.
    EXPECT_FALSE(played("snd_locker"));
    // Counts both interactions, the one that gave the item and the one that found it empty.
    EXPECT_EQ(c->talked, 2);
}

TEST_F(Things, ChestContentsByRoom) {
    struct Case {
        const char* room;
        const char* type;
        double id, flag;
    };
    const Case cases[] = {{"room_town_mid", "armor", 4, 104},
                          {"room_dw_cyber_keyboard_puzzle_1", "weapon", 18, 119},
                          {"room_dw_mansion_b_west_1f_b", "money", 1, 133},
                          {"room_dw_mansion_east_1f_e", "armor", 11, 141}};
    for (const Case& c : cases) {
        SetUp();
        enter(room(c.room));
        auto* t = eng::instance_create<obj_treasure_room>(0, 0);
        EXPECT_EQ(t->itemtype, c.type) << c.room;
        EXPECT_EQ(t->itemidchest, c.id) << c.room;
        EXPECT_EQ(t->itemflag, c.flag) << c.room;
    }
}

TEST_F(Things, OpenedChestStartsOpenOnLaterVisits) {
    // 119 is the flag this room's chest records, as in the table above. It has to be set before
    // the creation, which picks the image.
    global.flag[119] = 1;
    enter(room("room_dw_cyber_keyboard_puzzle_1"));
    EXPECT_EQ(eng::instance_create<obj_treasure_room>(0, 0)->image_index, 1);
}

TEST_F(Things, SecretRouteFallbackChestOnlyWhileARewardWaits) {
    struct Case {
        double rewardleft, salesmanresult, emptied;
        bool exists;
        const char* type;
    };
    // A reward of 1 gives armor and 2 gives weapon, but a salesman result of 1 turns the first
    // into weapon. With no reward waiting, or with flag 142 set, there is no chest.
    const Case cases[] = {{0, 0, 0, false, ""},
                          {1, 0, 0, true, "armor"},
                          {2, 0, 0, true, "weapon"},
                          {1, 1, 0, true, "weapon"},
                          {1, 0, 1, false, ""}};
    for (const Case& c : cases) {
        SetUp();
        global.flag[468] = c.rewardleft;
        global.flag[571] = c.salesmanresult;
        global.flag[142] = c.emptied;
        enter(room("room_dw_castle_west_cliff"));
        auto* t = eng::instance_create<obj_treasure_room>(0, 0);
        // An unwanted chest ends itself while being created. No frame has run since then, so the
        // pointer can still be asked.
        EXPECT_EQ(t->is_alive(), c.exists) << c.rewardleft << c.salesmanresult << c.emptied;
        if (c.exists) {
            EXPECT_EQ(t->itemtype, c.type);
            EXPECT_EQ(t->itemflag, 142);
        }
    }
}

TEST_F(Things, ChestOpeningCountsTowardsTheTrophy) {
    make("room_dw_city_treasure", true);
    auto* m = eng::instance_create<obj_event_manager>(0, 0);
    m->enable_trophies();
    // Comparing with the earlier count keeps the test independent of the flag's starting value.
    double before = global.flag[939];
    in_front<obj_treasure_room>();
    press(confirm);
    // The trophy manager counts chests in flag 939.
    EXPECT_EQ(global.flag[939], before + 1);
    (void)m;
}

TEST_F(Things, ZinkatChestMakesItsScreenOncePerGame) {
    make("room_dw_cyber_maze_zinkat", true);
    auto* c = in_front<obj_treasure_room>();
    EXPECT_EQ(c->extraevent, 1);
    press(confirm);
    // The flag remembers the event for the whole game, while extraevent dropping to 0 stops this
    // chest from repeating it.
    EXPECT_EQ(global.flag[467], 1);
    EXPECT_EQ(c->extraevent, 0);
}

TEST_F(Things, CheckmarkChestGivesControlBackAfterFifteenSteps) {
    make("room_dw_cyber_maze_queenscreen", true);
    auto* c = in_front<obj_checkmarktreasurebox>();
    press(confirm);
    EXPECT_EQ(c->opened, 1);
    EXPECT_EQ(c->image_index, 1);
    EXPECT_EQ(eng::count<obj_dialoguer>(), 0);  // no message
    // The press is the first of the fifteen steps: after 13 more control is still held, and the
    // next one returns it.
    frame(13);
    EXPECT_EQ(global.interact, 1);
    frame();
    EXPECT_EQ(global.interact, 0);
    EXPECT_EQ(p->onebuffer, 5);
    // onebuffer was just seen at 5, so six frames let it run out before the next press.
    frame(6);
    press(confirm);
    EXPECT_EQ(global.msg[0], "* (The chest is empty.)/%");
    EXPECT_EQ(eng::count<obj_dialoguer>(), 1);
}

TEST_F(Things, GagChestOnlyWhileShut) {
    make("room_dw_city_big_1", true);
    auto* c = in_front<obj_bug_treasure_chest>();
    press(confirm);
    EXPECT_EQ(global.interact, 0);  // control back at once, no message
    EXPECT_EQ(c->image_index, 1);
    EXPECT_TRUE(played("snd_locker"));
    ow::sound_log().clear();
    frame(6);
    // Unlike the other chests, an opened one has no message for an empty chest: the press has no
    // effect at all.
    press(confirm);
    EXPECT_FALSE(played("snd_locker"));
    EXPECT_EQ(global.interact, 0);
}

// ---- Save point ----

TEST_F(Things, SavePointHealsAndOpensTheDialogAfterItsMessage) {
    make("room_dw_castle_area_2", true);
    // Clears every character's health, so the three set below are the ones that matter.
    global.hp = {};
    global.maxhp = {};
    global.hp[0] = 5, global.maxhp[0] = 10;  // character 0 is included
    global.hp[1] = 20, global.maxhp[1] = 90;
    global.hp[2] = 120, global.maxhp[2] = 110;  // above the maximum: kept
    auto* s = in_front<obj_savepoint>();
    EXPECT_EQ(s->image_xscale, 2);
    press(confirm);
    EXPECT_EQ(global.hp[0], 10);
    EXPECT_EQ(global.hp[1], 90);
    EXPECT_EQ(global.hp[2], 120);
    EXPECT_TRUE(played("snd_power"));
    EXPECT_EQ(s->nodialogue, 0);
    EXPECT_EQ(global.typer, 6);
    // Without a message the dialog opens after one frame, so three frames show that it really
    // waits for the box.
    frame(3);
    EXPECT_EQ(eng::count<obj_savemenu>(), 0);  // the message is still up
    close_boxes();
    frame();
    EXPECT_EQ(eng::count<obj_savemenu>(), 1);
    EXPECT_EQ(s->myinteract, 0);
    EXPECT_NE(global.interact, 0);  // the dialog owns control now
}

TEST_F(Things, SavePointWithoutAMessageOpensTheDialogNextStep) {
    make("room_town_mid");
    global.hp[1] = 1;
    global.maxhp[1] = 30;
    auto* s = in_front<obj_savepoint>();
    // nodialogue becomes 1 when there is no message to wait for, and the next step goes straight
    // to the dialog.
    press(confirm);
    EXPECT_EQ(s->nodialogue, 1);
    EXPECT_EQ(global.hp[1], 30);
    EXPECT_EQ(eng::count<obj_dialoguer>(), 0);
    frame();
    EXPECT_EQ(eng::count<obj_savemenu>(), 1);
}

TEST_F(Things, SavePointMessagesByVisitPlotAndRoute) {
    struct Case {
        const char* what;
        const char* room;
        double plot, lastsavelight, sideb, talked_before;
        std::vector<double> party;
        double nodialogue;
        double lastsavelight_after;
    };
    // At plot 100 the town speaks on the first talk only. At plot 200 it speaks again despite the
    // earlier talk and sets flag 469 to 1. Side route 1 silences a room that would otherwise
    // speak, while at 4 the party with character 4 gets a message.
    const Case cases[] = {
        {"town, first talk", "room_dw_castle_area_2_transformed", 100, 0, 0, 0, {1, 2, 3}, 0, 0},
        {"town, later talk", "room_dw_castle_area_2_transformed", 100, 0, 0, 1, {1, 2, 3}, 1, 0},
        {"town after the chapter",
         "room_dw_castle_area_2_transformed",
         200,
         0,
         0,
         1,
         {1, 2, 3},
         0,
         1},
        {"side route hides messages", "room_dw_castle_area_2", 0, 0, 1, 0, {1, 2, 3}, 1, 0},
        {"side route with Ivrana", "room_town_mid", 0, 0, 4, 0, {1, 4, 0}, 0, 0},
        {"basement", "room_dw_mansion_b_central", 0, 0, 0, 0, {1, 2, 3}, 1, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        global.plot = c.plot;
        global.flag[469] = c.lastsavelight;
        global.flag[915] = c.sideb;
        // Reads three entries, so each case must list a full party and fill empty places with 0.
        global.char_ = {c.party[0], c.party[1], c.party[2]};
        enter(room(c.room));
        auto* s = eng::instance_create<obj_savepoint>(0, 0);
        // Setting the count directly replaces an earlier visit, and calling the event directly
        // needs neither a player nor a key press.
        s->talked = c.talked_before;
        s->user_event(0);
        EXPECT_EQ(s->nodialogue, c.nodialogue) << c.what;
        EXPECT_EQ(global.flag[469], c.lastsavelight_after) << c.what;
    }
}

}  // namespace
