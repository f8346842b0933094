// The school day's short scenes: which room and story value starts which scene, what the
// yard looks like around the drive, who gets the lunchbox, and the lobby at story value 9.
#include <string>

#include "engine/assets/sprite_index.h"
#include "game/core/find.h"
#include "game/core/flags.h"
#include "game/core/interact_states.h"
#include "game/overworld/markers.h"
#include "game/story/light/lw_cutscenes_short.h"
#include "../../overworld/ow_fixture.h"

using namespace ow_test;

namespace {

class ShortScenes : public Field {
protected:
    // Enters `name` holding a door, a sign and the scene object (in that order, as the rooms
    // place them) at story value `plot`; the scene's id, or -4 when it removed itself.
    double open(const char* name, double plot, double chapter = 2) {
        eng::world().reset();
        eng::world().rooms().clear();
        // The globals go back to their defaults, so flags set by an earlier case cannot leak.
        // Chapter and plot must follow this line and come before the room is entered, where the
        // object reads them.
        global = Globals();
        global.chapter = chapter;
        global.plot = plot;
        enter(room_with(name, {{"obj_doorA", 300, 40}, {"obj_npc_sign", 100, 100}, {"obj_ch2_lw_cutscenes_short", 0, 0}}));
        auto* s = eng::find<obj_ch2_lw_cutscenes_short>();
        return s ? s->id : eng::noone;
    }
    obj_ch2_lw_cutscenes_short* scene() { return eng::find<obj_ch2_lw_cutscenes_short>(); }
};

TEST_F(ShortScenes, EachRoomStartsItsSceneOnlyAtItsStoryValue) {
    struct Case {
        const char* room;
        double plot;
        double con;
        bool doors_stay;
        double interact;
    };
    // A con of 0 means that no scene starts. The yard clears its door and sign at 0 and 1 without
    // taking control, the lobby and the school door take control at 5 and 6, and the lobby at 9
    // waits at con 50 with control left free.
    const Case cases[] = {
        {"room_town_vrellyard", 0, 1, false, interact::free},
        {"room_town_vrellyard", 1, 1, false, interact::free},
        {"room_town_vrellyard", 2, 0, true, interact::free},
        {"room_town_vrellyard", 9, 0, true, interact::free},
        {"room_schoollobby", 4, 0, true, interact::free},
        {"room_schoollobby", 5, 1, true, interact::scene},
        {"room_schoollobby", 6, 0, true, interact::free},
        {"room_schoollobby", 9, 50, true, interact::free},
        {"room_schooldoor", 5, 0, true, interact::free},
        {"room_schooldoor", 6, 1, true, interact::scene},
        {"room_schooldoor", 7, 0, true, interact::free},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.room) + " at " + std::to_string(int(c.plot)));
        ASSERT_NE(open(c.room, c.plot), eng::noone);
        EXPECT_EQ(scene()->con, c.con);
        EXPECT_EQ(global.interact, c.interact);
        EXPECT_EQ(count_named("obj_doorA"), c.doors_stay ? 1 : 0);
        EXPECT_EQ(count_named("obj_npc_sign"), c.doors_stay ? 1 : 0);
        EXPECT_EQ(count_named("obj_marker"), c.con == 50 ? 2 : 0);
    }
}

TEST_F(ShortScenes, OutsideTheChapterTheObjectRemovesItselfAndLeavesTheYardAlone) {
    // Story value 0 would clear the yard in chapter 2, so the door still standing shows that the
    // chapter is checked before anything is removed.
    EXPECT_EQ(open("room_town_vrellyard", 0, 1), eng::noone);
    EXPECT_EQ(count_named("obj_doorA"), 1);
    EXPECT_EQ(global.interact, interact::free);
}

TEST_F(ShortScenes, IvranaBringsTheLunchboxAfterHerTownChatOrOnAWonConsole) {
    struct Case {
        double townchat;
        bool console, won;
        double chalk;
    };
    // On the PC the town chat decides: 2 and 3 bring the lunchbox, 1 does not even with the game
    // won. On a console a won game is enough with the chat at 1, while a chat of 0 without a win
    // is not.
    const Case cases[] = {{2, false, false, 1}, {3, false, false, 1}, {1, false, true, 0},
                          {0, false, false, 0}, {1, true, true, 1},   {0, true, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("chat " + std::to_string(int(c.townchat)) + (c.console ? " console" : " pc") +
                     (c.won ? " won" : ""));
        // open() is not used because it resets the globals itself: flags set before it would be
        // wiped, and flags set after it would come too late for the object's choice on entry.
        eng::world().reset();
        eng::world().rooms().clear();
        global = Globals();
        global.chapter = 2;
        global.plot = 6;
        global.flag[ivrana_townchat] = c.townchat;
        global.is_console = c.console;
        global.game_won = c.won;
        enter(room_with("room_schooldoor", {{"obj_ch2_lw_cutscenes_short", 0, 0}}));
        ASSERT_NE(scene(), nullptr);
        EXPECT_EQ(scene()->ivrana_chalk, c.chalk);
    }
}

TEST_F(ShortScenes, TheMotherTakesHerPhonePoseWhileTheCallHoldsTheCue) {
    open("room_schoollobby", 9);
    player(200, 80);
    auto* m = eng::get<obj_marker>(int(scene()->mother));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->x, 551);
    EXPECT_EQ(m->y, 201);
    // The values 1, 0, 1 make her take the pose, drop it and take it again, so the sprite has to
    // follow the flag frame by frame rather than be set once.
    const double cues[] = {1, 0, 1};
    for (double cue : cues) {
        global.flag[writercue] = cue;
        frame();
        EXPECT_EQ(m->sprite_index, eng::sprite_find(cue == 1 ? "spr_ylvane_phone" : "spr_ylvane_walk_left"));
    }
}

TEST_F(ShortScenes, TheLobbyTalkWaitsUntilControlIsFree) {
    open("room_schoollobby", 9);
    player(200, 160);
    global.interact = interact::scene;  // another box is open
    frame(3);
    EXPECT_EQ(scene()->con, 50);
    EXPECT_EQ(global.flag[momcall], 0);
    // Just the freed control changes here, and one frame is enough: con goes to 51, the call's
    // flag is set and control is taken for the talk.
    global.interact = interact::free;
    frame();
    EXPECT_EQ(scene()->con, 51);
    EXPECT_EQ(global.flag[momcall], 1);
    EXPECT_EQ(global.interact, interact::scene);
}

}  // namespace
