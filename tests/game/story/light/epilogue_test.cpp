// The light-world epilogue: which story value starts each of its scenes, the lab's exit, the
// walk home and the door question, the house's remarks, the sink's key-press wait, Vrell's
// fountain, and the ending's save with its completion copy.
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/sprite.h"
#include "engine/assets/sprite_index.h"
#include "engine/base/paths.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/io/files.h"
#include "engine/platform/console.h"
#include "game/content/npc/obj_npc_sign.h"
#include "game/core/find.h"
#include "game/core/flags.h"
#include "game/core/room_ids.h"
#include "game/core/interact_states.h"
#include "game/cutscene/actor.h"
#include "game/cutscene/master.h"
#include "game/overworld/caterpillar.h"
#include "game/overworld/doors.h"
#include "game/save/save_slot.h"
#include "game/save/save_summary.h"
#include "game/state/globals.h"
#include "game/story/light/epilogue_house.h"
#include "game/story/light/epilogue_lab.h"
#include "game/story/light/epilogue_night.h"
#include "game/story/light/epilogue_walk_home.h"
#include "game/text/obj_dialoguer.h"
#include "game/util/names.h"
#include "tests/game/overworld/ow_fixture.h"
#include "tests/game/story/reach_fixture.h"
#include "engine/audio/audio.h"
#include "tests/support/test_dir.h"
#include "engine/core/room.h"
#include "game/fx/screens.h"
#include "game/overworld/markers.h"

using namespace ow_test;

namespace {

// Runs one scene at a time in rooms built in code, with a save directory per test so that files
// the ending writes stay apart.
class Epilogue : public Field {
protected:
    std::filesystem::path dir;

    void SetUp() override {
        Field::SetUp();
        dir = fresh_test_dir("velmorise_epilogue_");
        eng::set_save_dir(dir.string());
        global.lang = "en";
    }
    // Keys injected by the sink test live in the input layer, outside the world, so they are
    // cleared here too. Deleting the directory takes an error code, so a failed delete does not
    // throw out of the teardown.
    void TearDown() override {
        eng::input_reset();
        Field::TearDown();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // A fresh room `name` holding the player and then the scene object of type `scene`.
    void open(const char* name, const char* scene, double plot, double px = 100, double py = 100,
              double sx = 0, double sy = 0) {
        // Tests call this several times in a loop, so the world and the room table are emptied
        // first; otherwise objects and rooms of the last case would still stand.
        eng::world().reset();
        eng::world().rooms().clear();
        // Must be set before the room is entered: the scene objects read it as they are created
        // and may remove themselves at once.
        global.plot = plot;
        // Clearing the table dropped these rooms too. They are registered again, so that the
        // scenes' exits and lookups such as find("room_library") have something to find.
        for (const char* r : {"room_library", "room_ylvhouse", "room_ed"}) room(r);
        enter(room_with(name, {{"obj_mainchara", px, py}, {scene, sx, sy}}));
    }
    // Ends whatever the cutscene queue is playing. With the open dialogue box destroyed as well,
    // the scene takes its talk as finished on the next frame, which is how the house tests get
    // from story value 205 to 210 without playing the talk.
    static void kill_queue() {
        eng::with<obj_cutscene_master>([](obj_cutscene_master& m) { m.instance_destroy(); });
    }
};

TEST_F(Epilogue, EachSceneRunsOnlyInsideItsStoryWindow) {
    struct Case {
        const char* room;
        const char* scene;
        double plot;
        bool runs;
    };
    // The rows sit on both sides of the windows' edges: obj_ch2_scene29 is refused at 199, runs at
    // 200 and 204 and is refused again at 205, where the yard scene takes over. For
    // obj_ch2_scene32 just the lower edge is checked.
    const Case cases[] = {
        {"room_lw_computer_lab", "obj_ch2_scene28b", 171, true},
        {"room_lw_computer_lab", "obj_ch2_scene28b", 200, true},
        {"room_lw_computer_lab", "obj_ch2_scene28b", 201, false},
        {"room_town_south", "obj_ch2_scene29", 199, false},
        {"room_town_south", "obj_ch2_scene29", 200, true},
        {"room_town_south", "obj_ch2_scene29", 204, true},
        {"room_town_south", "obj_ch2_scene29", 205, false},
        {"room_town_vrellyard", "obj_ch2_scene30a", 204, false},
        {"room_town_vrellyard", "obj_ch2_scene30a", 205, true},
        {"room_town_vrellyard", "obj_ch2_scene30a", 210, false},
        {"room_ylvhouse", "obj_ch2_scene30b", 204, false},
        {"room_ylvhouse", "obj_ch2_scene30b", 209, true},
        {"room_ylvhouse", "obj_ch2_scene30b", 210, false},
        {"room_ylvbathroom", "obj_ch2_scene31", 204, false},
        {"room_ylvbathroom", "obj_ch2_scene31", 210, true},
        {"room_ylvbathroom", "obj_ch2_scene31", 211, false},
        {"room_ylvhouse", "obj_ch2_scene32", 210, false},
        {"room_ylvhouse", "obj_ch2_scene32", 211, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " at " + std::to_string(int(c.plot)));
        open(c.room, c.scene, c.plot);
        EXPECT_EQ(find_named(c.scene) != nullptr, c.runs);
    }
    // The house's front door stands in the yard on every visit; the yard's own door to the
    // house goes only while the scene waits for the player.
    for (double plot : {204.0, 205.0, 210.0}) {
        eng::world().reset();
        eng::world().rooms().clear();
        global.plot = plot;
        // Built by hand because open() has no place for the door that the scene is expected to
        // remove. At 204 and 210 the scene object itself leaves, yet one marker is still expected,
        // so it has to place the front door before it goes.
        enter(room_with("room_town_vrellyard", {{"obj_mainchara", 100, 300}, {"obj_doorX_musfade", 400, 40}, {"obj_ch2_scene30a", 170, 190}}));
        EXPECT_EQ(count_named("obj_marker"), plot == 205 ? 2 : 1) << plot;
        EXPECT_EQ(count_named("obj_doorX_musfade"), plot == 205 ? 0 : 1) << plot;
    }
}

TEST_F(Epilogue, TheLabHandsBackAt200AndWalkingDownToTheLineLeavesForTheLibrary) {
    open("room_lw_computer_lab", "obj_ch2_scene28b", 171, 310, 221);
    auto* s = eng::find<obj_ch2_scene28b>();
    frame();
    EXPECT_EQ(s->con, 50);
    // One frame has already run, so the border is checked as off after 58 frames and as on after
    // 63; the change may fall anywhere between.
    frame(57);
    EXPECT_FALSE(s->show_border);
    frame(5);
    EXPECT_TRUE(s->show_border);  // the border comes back only after the white has gone
    ASSERT_TRUE(read_until([&] { return s->con == 51; }, 6000));
    EXPECT_EQ(global.plot, 200);
    EXPECT_EQ(global.interact, interact::free);
    obj_mainchara* p = eng::find<obj_mainchara>();
    p->y = 185;
    frame(5);
    EXPECT_EQ(s->con, 51);  // one pixel short of the line
    // The exit line is y 186: five frames at 185 left con at 51, while one pixel further down the
    // scene leaves the room.
    p->y = 186;
    const int library = eng::world().rooms().find("room_library");
    ASSERT_TRUE(read_until([&] { return eng::world().room() == library; }, 600)) << s->con;
    EXPECT_EQ(global.entrance, 23);
}

TEST_F(Epilogue, OnTheAlternateRouteUlwickSleepsOnAtHisDeskOnEveryVisit) {
    global.flag[sidebprogress] = 4;
    global.flag[sidebfailed] = 0;
    // 171 and 200 lie inside the wake-up's story window and 260 beyond it, so the sleeper must not
    // depend on that window.
    for (double plot : {171.0, 200.0, 260.0}) {
        SCOPED_TRACE(plot);
        open("room_lw_computer_lab", "obj_ch2_scene28b", plot);
        int signs = 0;
        eng::with<obj_npc_sign>([&](obj_npc_sign& n) {
            signs += n.sprite_index == spr("spr_cutscene_28b_ulwick_desk_sleep");
        });
        EXPECT_EQ(signs, 1);
    }
}

TEST_F(Epilogue, OutsideTheLibraryZunkaJoinsAndTheTownSongStartsAtTheEnd) {
    global.char_ = {1, 3, 4};
    open("room_town_south", "obj_ch2_scene29", 200, 1000, 80);
    frame();
    EXPECT_EQ(global.char_[1], 2);
    EXPECT_EQ(global.char_[2], 0);
    ASSERT_TRUE(read_until([] { return !eng::exists<obj_ch2_scene29>(); }, 3000));
    EXPECT_EQ(global.plot, 205);
    EXPECT_EQ(global.interact, interact::free);
    ASSERT_EQ(eng::count<obj_caterpillarchara>(), 1);
    obj_mainchara* p = eng::find<obj_mainchara>();
    EXPECT_TRUE(p->visible);
    // Zunka walks behind Vrell where the player can see her, not an unseen follower.
    auto* z = eng::find<obj_caterpillarchara>();
    EXPECT_EQ(z->name, "zunka");
    EXPECT_TRUE(z->visible);
    EXPECT_LT(std::abs(z->x - p->x) + std::abs(z->y - p->y), 80) << z->x << "," << z->y;
    const double ox = z->x, oy = z->y;
    hold({ow_test::left});
    frame(30);
    release_all();
    EXPECT_TRUE(z->visible);
    EXPECT_NE(z->x + z->y, ox + oy) << "she follows when Vrell walks";
}

TEST_F(Epilogue, TheDoorQuestionComesOnlyInsideTheLineAndNotYetAsksAgain) {
    struct Case {
        double x;
        bool asks;
    };
    // The line runs between x 140 and 200 with both ends left out: 141 and 199 ask, 140 and 200 do
    // not.
    for (const Case c : {Case{140, false}, Case{141, true}, Case{199, true}, Case{200, false}}) {
        SCOPED_TRACE(c.x);
        open("room_town_vrellyard", "obj_ch2_scene30a", 205, c.x, 180, 170, 190);
        frame();
        EXPECT_EQ(eng::exists<obj_dialoguer>(), c.asks);
        EXPECT_EQ(eng::find<obj_ch2_scene30a>()->con, c.asks ? 1 : -1);
        if (c.asks) { EXPECT_EQ(eng::find<obj_mainchara>()->y, 191); }
    }
    // "Not yet": Zunka's reply, then the line is armed again.
    auto* s = eng::find<obj_ch2_scene30a>();
    // The scene left over from the last case, x 200, has not asked. Setting con to 6 puts it
    // straight into the step after the "not yet" reply, and with no box open one frame finishes
    // that step.
    s->con = 6;
    eng::with<obj_dialoguer>([](obj_dialoguer& d) { d.instance_destroy(); });
    frame();
    EXPECT_EQ(s->con, -1);
    // True goes with an armed line here: the next frame with the player at (170, 180) asks again.
    EXPECT_TRUE(s->cantrigger);
    EXPECT_EQ(global.interact, interact::free);
    eng::find<obj_mainchara>()->x = 170;
    eng::find<obj_mainchara>()->y = 180;
    frame();
    EXPECT_EQ(s->con, 1);
}

TEST_F(Epilogue, ZunkaWalksHomeAsAFollowerButStaysInTheKitchenAfterTheAfternoon) {
    // She arrives behind Vrell; once the afternoon is over she is the kitchen's sign only.
    global.char_ = {1, 2, 0};
    // Built by hand because open() places no follower, and this test needs Zunka's behind the
    // player to see it removed.
    eng::world().reset();
    eng::world().rooms().clear();
    global.plot = 205;
    room("room_ed");
    enter(room_with("room_ylvhouse", {{"obj_mainchara", 500, 140}, {"obj_caterpillarchara", 460, 140},
                                      {"obj_ch2_scene30b", 0, 0}}));
    frame();
    kill_queue();
    eng::with<obj_dialoguer>([](obj_dialoguer& d) { d.instance_destroy(); });
    frame();
    ASSERT_EQ(global.plot, 210);
    EXPECT_EQ(global.char_[1], 0);
    EXPECT_EQ(eng::count<obj_caterpillarchara>(), 0);
    int zunka_signs = 0;
    eng::with<obj_npc_sign>([&](obj_npc_sign& n) {
        zunka_signs += n.visible && n.sprite_index == spr("spr_zunka_walk_up_lw");
    });
    EXPECT_EQ(zunka_signs, 1);
}

TEST_F(Epilogue, TheHouseRemarksFaceThePlayerDownAndRepeat) {
    open("room_ylvhouse", "obj_ch2_scene30b", 205);
    auto* s = eng::find<obj_ch2_scene30b>();
    frame();
    kill_queue();
    eng::with<obj_dialoguer>([](obj_dialoguer& d) { d.instance_destroy(); });
    frame();
    EXPECT_EQ(global.plot, 210);
    EXPECT_TRUE(s->vrellexplore);
    obj_mainchara* p = eng::find<obj_mainchara>();
    // The second round shows that a remark does not use itself up. Each round crosses two lines,
    // one that puts the player back from y 90 to 104 and one from x 600 to 568.
    for (int round = 0; round < 2; ++round) {
        p->x = 120;
        p->y = 90;
        frame();
        EXPECT_EQ(p->y, 104);
        EXPECT_TRUE(eng::exists<obj_dialoguer>());
        ASSERT_TRUE(read_until([&] { return s->con == 0; }, 600));
        EXPECT_EQ(global.facing, 0);
        EXPECT_EQ(global.interact, interact::free);
        p->x = 600;
        p->y = 150;
        frame();
        EXPECT_EQ(p->x, 568);
        ASSERT_TRUE(read_until([&] { return s->con == 0; }, 600));
        EXPECT_EQ(global.facing, 0);
    }
}

TEST_F(Epilogue, TheSinkWaitLasts120StepsOr90WithAPressEveryStep) {
    struct Case {
        bool mash;
        int steps;
    };
    for (const Case c : {Case{false, 120}, Case{true, 90}}) {
        SCOPED_TRACE(c.mash);
        eng::world().reset();
        eng::world().rooms().clear();
        global.plot = 210;
        room("room_ylvhouse");
        enter(room_with("room_ylvbathroom", {{"obj_mainchara", 200, 120}, {"obj_doorB", 40, 200}, {"obj_ch2_scene31", 0, 0}}));
        auto* s = eng::find<obj_ch2_scene31>();
        EXPECT_EQ(eng::count<obj_doorB>(), 0);  // the way out is shut while it waits
        // Jumps to the step just before the wait. customcon turning 1 marks the start of the wait,
        // so the steps are counted from there and not from the jump.
        s->con = 10;
        ASSERT_TRUE(read_until([&] { return s->customcon == 1; }, 2000));
        int steps = 0;
        while (s->con == 11 && steps < 300) {
            // Down on even steps and up on odd ones, so the key is pressed anew every second step;
            // a held key gives no new presses. input_begin_frame has to follow for the change to
            // be taken in before the scene runs.
            if (c.mash) eng::input_inject_key(eng::vk_space, (steps % 2) == 0);
            eng::input_begin_frame();
            frame();
            ++steps;
        }
        // The loop can end with the key down, after an odd number of steps. It is released so that
        // the rest of the scene does not see it held.
        eng::input_inject_key(eng::vk_space, false);
        // Without presses the wait must last 119 to 121 steps; with them anything from 60 to 120
        // passes.
        EXPECT_NEAR(steps, c.steps, c.mash ? 30 : 1);
        EXPECT_EQ(s->keytimer, c.mash ? s->maxshaketime : 120);
        // Then the whole wordless scene, and the story moves on.
        ASSERT_TRUE(read_until([] { return !eng::exists<obj_ch2_scene31>(); }, 6000));
        EXPECT_EQ(global.plot, 211);
        // The door counted as 0 during the wait stands again, so the scene has to restore it
        // before it goes, or the player would be shut in.
        EXPECT_EQ(eng::count<obj_doorB>(), 1);
        EXPECT_EQ(global.interact, interact::free);
    }
}

TEST_F(Epilogue, AFountainNeverActivatedDoesNothingAndOneReleasedFillsTheRoomWithBalls) {
    enter(room("room_ylvhouse"));
    const int id = eng::instance_create<obj_vrell_fountain>(500, 240)->id;
    frame(200);
    auto* f = eng::get<obj_vrell_fountain>(id);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->con, 50);
    EXPECT_EQ(f->alarm[4], -1);
    EXPECT_EQ(eng::count<obj_fountainball>(), 0);
    f->active = 1;
    f->x = 478;
    f->y = 118;
    auto ballcon = [id] {
        const auto* g = eng::get<obj_vrell_fountain>(id);
        // A fountain that is gone gives -1, so the loop below runs to its 400-frame cap and the
        // checks after it fail, instead of a dead object being read.
        return g ? double(g->ballcon) : -1.0;
    };
    int ceiling = 0;
    while (ballcon() != 3 && ceiling < 400) {
        frame();
        ++ceiling;
    }
    f = eng::get<obj_vrell_fountain>(id);
    ASSERT_NE(f, nullptr);
    // The count includes the first active frame: 1 + 346 = 347. Despite its name, the variable is
    // a number of frames.
    EXPECT_EQ(ceiling, 347);  // the release ends 346 steps after the first active one
    EXPECT_EQ(f->ballcon, 3);  // the release has ended: the ceiling comes down
    EXPECT_GE(f->fountain_sound, 0);
    frame(200);
    f = eng::get<obj_vrell_fountain>(id);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->con, 69);
    EXPECT_GT(eng::count<obj_fountainball>(), 100);
    // Copied out before the fountain is destroyed, since f must not be read afterwards; the handle
    // is then used to check that destroying the fountain stops its sound.
    const double snd = f->fountain_sound;
    f->instance_destroy();
    frame();
    EXPECT_FALSE(eng::sound_is_playing(snd));
}

TEST_F(Epilogue, TheEndingSavesTheCompletionCopyAndGivesTheSlotBack) {
    struct Case {
        eng::PlatformKind platform;
        bool saved_at_sleep;
    };
    for (const Case c : {Case{eng::PlatformKind::pc, true}, Case{eng::PlatformKind::ps5, false}}) {
        SCOPED_TRACE(int(c.platform));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        eng::set_platform_kind(c.platform);
        global.is_console = eng::is_console();
        if (global.is_console) global.savedata = eng::Value::map();
        global.filechoice = 1;
        open("room_ylvhouse", "obj_ch2_scene32", 211);
        const int house = eng::world().room();
        auto* s = eng::find<obj_ch2_scene32>();
        frame();
        // The evening plays through its two choices, each answered with the first choice.
        for (int f = 0; f < 8000 && s->con != 49; ++f) {
            // A cycle of six: left moves to the first choice, and confirm three turns later takes
            // it and also moves the dialogue on. The 8000 cap ends the loop if the scene gets
            // stuck, and the assertion on con then reports it.
            if (f % 6 == 0) press(left);
            else if (f % 6 == 3) press(confirm);
            else frame();
        }
        ASSERT_EQ(s->con, 49);
        EXPECT_EQ(global.flag[zunka_choice1090], 1);
        auto saved = [&] {
            // Slot 1's completion copy is number 4: a file on the PC, a key of the same name in
            // the savedata map on the console.
            return c.platform == eng::PlatformKind::pc
                       ? eng::file_exists("filech2_4")
                       : global.savedata.is_map() && global.savedata.dict().count("filech2_4") > 0;
        };
        ASSERT_TRUE(read_until([&] { return s->zunka_snore != 0; }, 4000));
        frame(2);
        // On the PC the copy must exist two frames after the snoring is seen to start, on the PS5
        // not yet; there it is due by the time return_title is set.
        EXPECT_EQ(saved(), c.saved_at_sleep);
        ASSERT_TRUE(read_until([&] { return s->return_title; }, 6000));
        EXPECT_TRUE(saved());
        // The copy is number 4, but the player's own slot must be the chosen one again afterwards,
        // or the next save would go over the copy.
        EXPECT_EQ(global.filechoice, 1);
        const int ed = eng::world().rooms().find("room_ed");
        frame(179);
        EXPECT_NE(eng::world().room(), ed);
        frame(2);
        EXPECT_EQ(eng::world().room(), ed);
        if (c.platform != eng::PlatformKind::pc) continue;
        // The copy is a whole slot file of this game, standing in the living room.
        SlotFileSummary sum;
        global.filechoice = 4;
        ASSERT_TRUE(scr_slot_file_read(4, &sum));
        // The file holds a converted room id, so the house's index is converted the same way
        // before comparing.
        EXPECT_EQ(sum.room, scr_get_id_by_room_index(house));
        EXPECT_TRUE(std::filesystem::exists(dir / "filech2_9"));
    }
    // The platform kind outlives the loop, whose last round ran as a PS5. It is put back, together
    // with is_console, so that later tests start as on a PC.
    eng::set_platform_kind(eng::PlatformKind::pc);
    global.is_console = false;
}

// Out of the library's front door on foot, with Akwen and Ivrana still behind him: outside,
// both are gone, Vrell and Zunka are hidden behind the scene's actors while it plays, she turns
// as she talks, and at its end she is the one follower, shown where her actor stood and facing
// Vrell, who stands where he stepped out.
class EpilogueOnFoot : public story_test::Reach {};

TEST_F(EpilogueOnFoot, OutsideTheLibraryZunkaIsTheOneFollowerShownWhereHerActorStood) {
    global.darkzone = 0;
    global.plot = 200;
    global.char_ = {1, 3, 4};
    global.entrance = 23;
    go("room_library");
    frame(10);
    scr_makecaterpillar(hero()->x - 30, hero()->y, 3, 0);
    scr_makecaterpillar(hero()->x - 60, hero()->y, 4, 1);
    ASSERT_EQ(eng::count<obj_caterpillarchara>(), 2);
    const int town = eng::world().rooms().find("room_town_south");
    for (int f = 0; f < 600 && eng::world().room() != town; ++f) {
        obj_mainchara* p = hero();
        // Distance from the middle of the player's box to x 160, the column of the front door.
        // With a box from 100 to 120 the middle is 110 and cx is 50, so he goes right; within 3
        // pixels he goes down instead. The slack keeps him from stepping back and forth over the
        // exact column.
        const double cx = 160 - (p->bbox_left() + p->bbox_right()) / 2;
        hold({std::abs(cx) > 3 ? (cx > 0 ? ow_test::right : ow_test::left) : ow_test::down});
        frame();
    }
    release_all();
    ASSERT_EQ(eng::world().room(), town) << "out of the front door";
    frame(3);
    ASSERT_TRUE(eng::exists<obj_ch2_scene29>());
    // While it plays: only the actors are seen.
    bool hidden = false;
    for (int f = 0; f < 200 && !hidden; ++f) {
        frame();
        hidden = eng::exists<obj_actor>() && !hero()->visible;
    }
    EXPECT_TRUE(hidden) << "Vrell is hidden behind his actor";
    eng::with<obj_caterpillarchara>([](obj_caterpillarchara& c) {
        EXPECT_EQ(c.name, "zunka") << "the others left with their party places";
        EXPECT_FALSE(c.visible) << "Zunka's follower is hidden behind her actor";
    });
    // What her actor shows while she asks whether he walks alone, and while she offers to walk him.
    int asking = -1, offering = -1;
    // The condition doubles as a sampler: when polled with a box open, it notes her actor's sprite
    // under the two lines looked for. A value still at -1 means that the line did not come up, and
    // the sprite check fails.
    ASSERT_TRUE(confirm_until(
        [&] {
            eng::with<obj_actor>([&](obj_actor& a) {
                if (a.name != "zunka" || !d_ex()) return;
                if (global.msg[0].find("Alone?") != std::string::npos) asking = a.sprite_index;
                if (global.msg[0].find("walk you") != std::string::npos) offering = a.sprite_index;
            });
            return !eng::exists<obj_ch2_scene29>();
        },
        6000));
    EXPECT_EQ(asking, eng::sprite_find("spr_zunka_walk_right_lw")) << "she turns to the street";
    EXPECT_EQ(offering, eng::sprite_find("spr_zunka_walk_left_lw")) << "she turns back to Vrell";
    frame();
    EXPECT_EQ(global.plot, 205);
    EXPECT_EQ(global.interact, interact::free);
    EXPECT_FALSE(eng::exists<obj_actor>());
    ASSERT_EQ(eng::count<obj_caterpillarchara>(), 1) << "one follower, no unseen others";
    auto* z = eng::find<obj_caterpillarchara>();
    obj_mainchara* p = hero();
    EXPECT_EQ(z->name, "zunka");
    EXPECT_TRUE(z->visible);
    EXPECT_NEAR(z->x, 1033, 1);
    EXPECT_NEAR(z->y, 94, 1);
    // Her trail is rebuilt towards him, so she faces him.
    EXPECT_EQ(z->sprite_index, eng::sprite_find("spr_zunka_walk_left_lw"));
    EXPECT_TRUE(p->visible);
    EXPECT_NEAR(p->x, 1007, 1);
    EXPECT_NEAR(p->y, 100, 1);
    EXPECT_EQ(global.facing, 0);
    // She follows him when he walks off.
    walk_until_still({ow_test::down}, 40);
    EXPECT_TRUE(z->visible);
    EXPECT_GT(z->y, 100) << "she followed him down the street";
}

}  // namespace

// The lab's scenery stands on its give-depth layer: the wake-up hides it while the actors play
// at the study table and shows it again once the player is free, still as the layer drew it,
// since a converter made after the room started sorts nothing.
TEST_F(EpilogueOnFoot, TheLabsSceneryIsHiddenDuringTheWakeUpAndBackAfterIt) {
    global.darkzone = 0;
    global.plot = 171;
    global.entrance = 0;
    go("room_lw_computer_lab");
    eng::Layer* scenery = eng::world().room_state().layer("GIVE_DEPTH");
    ASSERT_NE(scenery, nullptr);
    const int id = eng::layer_get_id("GIVE_DEPTH");
    // Counted again after the wake-up: the four sprites must stay elements of the layer and not be
    // turned into objects, which the marker count at the end checks from the other side.
    EXPECT_EQ(eng::layer_get_sprite_elements(id).size(), 4u);
    EXPECT_FALSE(scenery->visible);
    EXPECT_FALSE(eng::exists<obj_bg_givedepth>());
    auto* s = eng::find<obj_ch2_scene28b>();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(confirm_until([&] { return s->con == 51; }, 8000));
    EXPECT_EQ(global.plot, 200);
    scenery = eng::world().room_state().layer("GIVE_DEPTH");
    ASSERT_NE(scenery, nullptr);
    EXPECT_TRUE(scenery->visible);
    EXPECT_EQ(eng::layer_get_sprite_elements(id).size(), 4u);
    int props = 0;
    eng::with<obj_marker>([&](obj_marker& m) {
        props += m.sprite_index == spr("spr_lw_computer_lab_pc") ||
                 m.sprite_index == spr("spr_lw_computer_lab_chair");
    });
    EXPECT_EQ(props, 0);
}
