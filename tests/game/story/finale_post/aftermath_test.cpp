// The roof after the duel: the Queen's hand climbing into view and letting go, the held
// heroes' faces, the halberd's break-off, the checkpoint at the scene's start and its end.
#include <filesystem>
#include <string>

#include "engine/base/paths.h"
#include "engine/core/room.h"
#include "engine/core/world.h"
#include "engine/io/files.h"
#include "game/core/flags.h"
#include "game/core/interact_states.h"
#include "game/core/sideb.h"
#include "game/core/view.h"
#include "game/cutscene/actor.h"
#include "game/cutscene/master.h"
#include "game/save/save_load.h"
#include "game/screen/afterimages.h"
#include "game/state/globals.h"
#include "game/story/finale_post/aftermath_props.h"
#include "game/story/finale_post/scene27.h"
#include "game/text/obj_writer.h"
#include "game/util/names.h"
#include "tests/game/overworld/ow_fixture.h"
#include "tests/support/test_dir.h"

using namespace ow_test;

namespace {

// Each test gets its own empty save directory, so a checkpoint found on disk can only come from
// that test. The tests build a roof with `roof()`, switch a flag or a state number on a live
// instance, step frames, and read the instance's fields back.
class Aftermath : public Field {
protected:
    std::filesystem::path dir;

    void SetUp() override {
        Field::SetUp();
        dir = fresh_test_dir("velmorise_aftermath_");
        eng::set_save_dir(dir.string());
    }
    // The error code overload makes a failed removal of the directory pass silently instead of
    // throwing out of the teardown.
    void TearDown() override {
        Field::TearDown();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // A roof of 640×480 seen through a view at (0, 0), holding what `list` places.
    void roof(const std::vector<Placed>& list) {
        const int i = room_with("room_dw_mansion_top_post", list);
        // The view is set on the room's data before `enter`, so it is already in place when the
        // instances start. The hand's positions depend on it: a view 480 high puts its start at
        // 480 + 100 = 580.
        eng::RoomData* r = eng::world().rooms().get_mut(i);
        r->views_enabled = true;
        r->views.resize(1);
        r->views[0].visible = true;
        r->views[0].w = 640;
        r->views[0].h = 480;
        enter(i);
    }
    // Looked up afresh on each call, so it gives null once the hand has destroyed itself; the
    // sinking loop below ends on that.
    static obj_ch2_scene27_queenhand* hand() { return eng::find<obj_ch2_scene27_queenhand>(); }
};

TEST_F(Aftermath, TheHandClimbsInJoltsAndRestsAtAHundredWithoutReachingTheOpenHandLine) {
    roof({{"obj_ch2_scene27_queenhand", 0, 0}});
    ASSERT_NE(hand(), nullptr);
    EXPECT_EQ(hand()->image_alpha, 0);  // hidden until released
    hand()->release = true;
    frame();
    EXPECT_EQ(hand()->image_alpha, 1);
    EXPECT_EQ(hand()->y_pos, 580);  // a hundred below the view
    double lowest = 1e9;
    int climbing = 0;
    for (int f = 0; f < 400; ++f) {
        frame();
        lowest = std::min(lowest, hand()->y_pos);
        // Keeps the last frame on which `release` was still set, which is the length of the climb.
        // The hand clears the flag itself, and the rest of the 400 frames are for the settling.
        if (hand()->release) climbing = f;
    }
    // The fourth step overshoots below 95, which ends the climb; the tween then settles.
    EXPECT_LT(lowest, 95);
    EXPECT_FALSE(hand()->release);
    EXPECT_LT(climbing, 200);
    EXPECT_NEAR(hand()->y_pos, 100, 1e-6);
    EXPECT_NEAR(hand()->x_pos, 78, 1e-6);
    const int closed = spr("spr_cutscene_27_queenhand_closed");
    hand()->leave = true;
    int sinking = 0;
    // `hand()` is tested before the count, since the last pass destroys the instance. The limit of
    // 100 keeps a hand that never leaves from hanging the test.
    while (hand() && sinking < 100) {
        EXPECT_EQ(hand()->hand_sprite, closed);
        frame();
        ++sinking;
    }
    EXPECT_EQ(hand(), nullptr);
    // (580 - 100) / 10 = 48, and the frame that reaches 580 also removes the hand, so no extra
    // frame is counted.
    EXPECT_EQ(sinking, 48);  // from 100 to 580 at ten a frame
}

TEST_F(Aftermath, AHandThatLeavesFromTheTopLineOpensFirst) {
    roof({{"obj_ch2_scene27_queenhand", 0, 0}});
    // Placed by hand at 95, a height where the climb never rests: settled at 100 the hand leaves
    // closed, as the test above shows. One step both opens it and moves it ten down, hence 105.
    hand()->y_pos = 95;
    hand()->leave = true;
    frame();
    ASSERT_NE(hand(), nullptr);
    EXPECT_EQ(hand()->hand_sprite, spr("spr_cutscene_27_queenhand_open"));
    EXPECT_EQ(hand()->y_pos, 105);
}

// Several flags raised between two frames are all handled in the same step. The order within a
// case's list decides nothing: `ak_stern` is raised before `ak_scared` and still wins, because its
// place in the hand's own table comes later.
TEST_F(Aftermath, FacesSetInOneStepFollowTheTableOrderAndTheLastWins) {
    struct Case {
        std::vector<bool obj_ch2_scene27_queenhand::*> flags;
        const char* zunka;
        // A negative value skips the frame check, for the cases that leave Zunka in her struggling
        // pose.
        double zunka_frame;
        const char* akwen;
    };
    using H = obj_ch2_scene27_queenhand;
    const Case cases[] = {
        {{&H::zu_shocked, &H::zu_grin_2}, "spr_cutscene_27_zunka_grin", 1, "spr_cutscene_27_akwen_struggle"},
        {{&H::zu_squint_1, &H::zu_look_left}, "spr_cutscene_27_zunka_squint", 0, "spr_cutscene_27_akwen_struggle"},
        {{&H::zu_grin_1, &H::zu_squint_2}, "spr_cutscene_27_zunka_squint", 1, "spr_cutscene_27_akwen_struggle"},
        {{&H::ak_huh, &H::ak_mu}, "spr_cutscene_27_zunka_struggle", -1, "spr_cutscene_27_akwen_mu"},
        {{&H::ak_stern, &H::ak_scared}, "spr_cutscene_27_zunka_struggle", -1, "spr_cutscene_27_akwen_stern"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zunka + std::string(" / ") + c.akwen);
        roof({{"obj_ch2_scene27_queenhand", 0, 0}});
        frame(3);  // the struggling poses of the start are taken
        for (auto f : c.flags) hand()->*f = true;
        frame();
        EXPECT_EQ(hand()->zu_sprite, spr(c.zunka));
        if (c.zunka_frame >= 0) {
            EXPECT_EQ(hand()->zu_anim_index, c.zunka_frame);
            frame(30);  // a still face keeps its frame
            EXPECT_EQ(hand()->zu_anim_index, c.zunka_frame);
        }
        EXPECT_EQ(hand()->ak_sprite, spr(c.akwen));
        // The flags that lost are cleared too, so a beaten face can't turn up a step later.
        for (auto f : c.flags) EXPECT_FALSE(hand()->*f);
    }
}

TEST_F(Aftermath, AkwenShakesFourLeftThreeRightTwoLeftOneRightThenRests) {
    roof({{"obj_ch2_scene27_queenhand", 0, 0}});
    hand()->release = true;
    frame();
    hand()->ak_shake = true;
    std::vector<double> seen;
    for (int f = 0; f < 6; ++f) {
        frame();
        // Measured against the hand's own `x`, so only the shake's offset is seen. The sixth
        // sample repeats the zero to show that the shake has ended and doesn't start over.
        seen.push_back(hand()->akw_x - hand()->x);
    }
    EXPECT_EQ(seen, (std::vector<double>{-4, 3, -2, 1, 0, 0}));
    EXPECT_FALSE(hand()->ak_shake);
}

TEST_F(Aftermath, TheHalberdFadesInGathersLightAndBreaksOffIntoNothing) {
    roof({});
    auto* h = eng::instance_create<obj_ch2_scene27_halberd>(320, 180);
    // The id is kept rather than the pointer, because the halberd destroys itself before the end
    // and `get` then answers null.
    const int id = h->id;
    frame(31);
    EXPECT_NEAR(eng::get<obj_ch2_scene27_halberd>(id)->image_alpha, 1, 1e-6);
    frame(30);
    EXPECT_EQ(eng::get<obj_ch2_scene27_halberd>(id)->con, 3);
    // The test plays the scene's part here, moving `con` on to 4 for the orbs and later to 5 for
    // the break-off.
    eng::get<obj_ch2_scene27_halberd>(id)->con = 4;
    frame(10);
    EXPECT_GE(eng::count<obj_afterimage_grow>(), 9);  // one orb a frame, each lasting 20
    eng::get<obj_ch2_scene27_halberd>(id)->con = 5;
    frame();
    EXPECT_EQ(eng::get<obj_ch2_scene27_halberd>(id)->con, 6);
    // Forty frames outlast the 20 that an orb lives, so the last ones made are gone as well.
    frame(40);
    EXPECT_EQ(eng::get<obj_ch2_scene27_halberd>(id), nullptr);
    EXPECT_EQ(eng::count<obj_afterimage_grow>(), 0);
}

TEST_F(Aftermath, TheSceneRunsOnlyBeforeTheFountainAndSavesThePartyBeforeVrellIsLeftAlone) {
    struct Case {
        double plot;
        bool runs;
    };
    for (const Case c : {Case{170, true}, Case{171, false}, Case{200, false}}) {
        SCOPED_TRACE(c.plot);
        // Nothing of the last case (or of an earlier test, whose save may have failed on
        // purpose) still going out.
        eng::file_writes_wait();
        // Emptied only after the wait, or a write still under way could put a file back and spoil
        // the check for its absence.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        global = Globals();
        global.chapter = 2;
        global.plot = c.plot;
        global.char_ = {1, 2, 3};
        roof({{"obj_mainchara", 110, 228}, {"obj_ch2_scene27", 0, 0}});
        EXPECT_EQ(eng::exists<obj_ch2_scene27>(), c.runs);
        // The checkpoint goes out on the save writer; the test looks at the disk itself.
        ASSERT_TRUE(eng::file_writes_wait());
        EXPECT_EQ(std::filesystem::exists(dir / "filech2_9"), c.runs);
        if (!c.runs) continue;
        // This has to be read before `scr_tempload`, which replaces the party in memory with the
        // saved one. Slot 1 goes from 2 to 0 when the scene starts, and back to 2 on loading.
        EXPECT_EQ(global.char_[1], 0);  // Vrell alone now
        // The checkpoint on disk still holds the three of them.
        ASSERT_TRUE(scr_tempload());
        EXPECT_EQ(global.char_[0], 1);
        EXPECT_EQ(global.char_[1], 2);
        EXPECT_EQ(global.char_[2], 3);
    }
}

TEST_F(Aftermath, ItsEndMarksAChapterWithoutRecruitsAndMovesOnToTheFountain) {
    struct Case {
        int recruits;
        double before, after;
    };
    for (const Case c : {Case{0, 0, 1}, Case{0, 1, 1}, Case{3, 0, 0}}) {
        SCOPED_TRACE(c.recruits);
        global = Globals();
        global.chapter = 2;
        global.plot = 170;
        global.flag[norecruitsending] = c.before;
        // Fourteen flags from 630 on hold the recruits. With three recruits, 630 to 632 are set
        // and 633 to 643 are cleared.
        for (int i = 0; i < 14; ++i) global.flag[size_t(630 + i)] = i < c.recruits ? 1 : 0;
        room("room_cc_fountain");
        roof({{"obj_mainchara", 110, 228}, {"obj_ch2_scene27", 0, 0}});
        frame();
        // With the cutscene master gone, nothing else drives the scene, and setting `con` to 50
        // jumps straight to its ending.
        eng::with<obj_cutscene_master>([](obj_cutscene_master& m) { m.instance_destroy(); });
        eng::find<obj_ch2_scene27>()->con = 50;
        frame();
        EXPECT_EQ(global.flag[norecruitsending], c.after);
        // 171 is also the first plot value at which the scene no longer starts, so the ending
        // can't be played twice.
        EXPECT_EQ(global.plot, 171);
        EXPECT_EQ(room_name(), "room_cc_fountain");
        EXPECT_FALSE(eng::world().room_state().persistent);
    }
}

TEST_F(Aftermath, TheRoofWaitsFrozenDuringTheLegendAndResumes30FramesAfterItComesBack) {
    global.darkzone = 1;
    global.plot = 170;
    const int legend = room("room_legend_neo");
    roof({{"obj_mainchara", 110, 228}, {"obj_ch2_scene27_queenhand", 0, 0}, {"obj_ch2_scene27", 0, 0}});
    const int top = eng::world().room();
    frame();
    auto* s = eng::find<obj_ch2_scene27>();
    // This is the last state before the scene leaves for the legend; the next frame changes the
    // room. The hand's height and the number of actors are noted in between, to compare on return.
    ASSERT_TRUE(read_until([&] { return s->con == 11 && s->customcon == 1; }, 9000));
    const double hand_y = hand()->y_pos;
    const int actors = eng::count<obj_actor>();
    frame();
    ASSERT_EQ(eng::world().room(), legend);
    frame(500);  // the legend plays; nothing on the roof moves meanwhile
    eng::world().goto_room(top);
    frame();  // the change is made at this frame's end
    ASSERT_EQ(eng::world().room(), top);
    s = eng::find<obj_ch2_scene27>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->con, 12);
    EXPECT_EQ(hand()->y_pos, hand_y);
    EXPECT_EQ(eng::count<obj_actor>(), actors);
    // Persistence is what keeps the roof's instances and their state while another room runs. It
    // must last until the return and is dropped on resuming.
    EXPECT_TRUE(eng::world().room_state().persistent);
    int waited = 0;  // frames stepped on the roof since it came back
    while (s->con == 12 && waited < 100) {
        frame();
        ++waited;
    }
    EXPECT_EQ(waited, 30);
    EXPECT_EQ(s->con, 49);  // the resume ran at once, in the same step
    EXPECT_FALSE(eng::world().room_state().persistent);
    EXPECT_EQ(global.plot, 170);
}

// Both outcomes run through the whole scene, with the loop's index serving as the flag's value.
TEST_F(Aftermath, TheRivalsOutcomeChangesOnlyUlwicksPictures) {
    double commands[2] = {0, 0};
    for (int spared = 0; spared < 2; ++spared) {
        SCOPED_TRACE(spared);
        global = Globals();
        global.chapter = 2;
        global.darkzone = 1;
        global.plot = 170;
        global.flag[rivalspared] = spared;
        roof({{"obj_mainchara", 110, 228}, {"obj_ch2_scene27_queenhand", 0, 0}, {"obj_ch2_scene27", 0, 0}});
        frame();
        // Noted per outcome and compared after the loop: equal totals mean the choice swaps
        // pictures without adding or dropping a cutscene command.
        commands[spared] = eng::find<obj_cutscene_master>()->maximum_command;
        const int ul = int(eng::find<obj_ch2_scene27>()->ul_actor);
        // Read on until Ulwick has walked in.
        ASSERT_TRUE(read_until([&] { auto* u = eng::get<eng::Instance>(ul); return u && u->x >= 262; }, 6000));
        frame(2);
        const char* want = spared ? "spr_cutscene_27_ulwick_walk" : "spr_cutscene_27_ulwick_walk_b";
        EXPECT_EQ(eng::get<eng::Instance>(ul)->sprite_index, spr(want));
        // Past the legend, once the farewell program names them, he stands in the one
        // standing picture both outcomes share: never without a picture.
        auto* s = eng::find<obj_ch2_scene27>();
        const int top = eng::world().room();
        ASSERT_TRUE(read_until([&] { return s->con == 11 && s->customcon == 1; }, 9000));
        // One frame enters the legend and the test returns at once, since only the resumed scene
        // matters here.
        frame();
        eng::world().goto_room(top);
        frame();
        s = eng::find<obj_ch2_scene27>();
        ASSERT_NE(s, nullptr);
        ASSERT_TRUE(read_until(
            [&] {
                auto* w = eng::find<obj_writer>();
                // `rfind` with position 0 matches only at the very start of the string, so this
                // waits for the text that opens the farewell and then for `msgno` to reach 2.
                return w && w->nstring[0].rfind("* It Is Time For Us All To Leave", 0) == 0 && w->msgno >= 2;
            },
            9000));
        frame(3);
        EXPECT_EQ(eng::get<eng::Instance>(ul)->sprite_index, spr("spr_cutscene_27_ulwick_stand"));
    }
    EXPECT_EQ(commands[0], commands[1]);
}

}  // namespace
