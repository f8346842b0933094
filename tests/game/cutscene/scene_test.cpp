// A whole scene frame by frame: the sample scene queues a walk, a straight move, a jump,
// a pan, a fade, an emote, a delayed and a repeating call, a dialogue with its two waits
// and a custom wait; the actors and the view stand where they should at every boundary.
// Then a snapshot taken mid-scene and restored replays the same frames.
#include "cutscene_fixture.h"
#include "game/cutscene/example_cutscene.h"
#include "game/overworld/markers.h"
#include "game/text/obj_dialoguer.h"

using namespace cs_test;

namespace {

class WholeScene : public Scene {
protected:
    void SetUp() override {
        room_w = 640;
        room_h = 480;
        Scene::SetUp();
        ex = eng::instance_create<obj_example_cutscene>(200, 200);
        p = eng::instance_create<obj_mainchara>(120, 240);
    }
    // Plays frames until `done` holds, pressing confirm now and then for the box.
    template <class F>
    int until(F done, int limit = 400) {
        for (int k = 0; k < limit; ++k) {
            if (done()) return k;
            const bool press = eng::exists<obj_dialoguer>() && k % 8 == 0;
            global.input_pressed[4] = global.input_held[4] = press ? 1 : 0;
            frame();
            global.input_pressed[4] = global.input_held[4] = 0;
        }
        return -1;
    }
    obj_actor* actor_in(int slot) {
        obj_cutscene_master* m = cutscene_master();
        return m ? eng::get<obj_actor>(int(m->actor_id[size_t(slot)])) : nullptr;
    }
    obj_example_cutscene* ex = nullptr;
    obj_mainchara* p = nullptr;
};

TEST_F(WholeScene, EveryCommandPutsTheActorsAndTheViewWhereItShouldFrameByFrame) {
    frame(2);
    p->x = 201;  // walks past the scene
    frame();
    ASSERT_EQ(global.interact, 1);
    obj_actor* vr = actor_in(0);
    obj_actor* guest = actor_in(5);
    ASSERT_NE(vr, nullptr);
    ASSERT_NE(guest, nullptr);
    EXPECT_FALSE(p->visible) << "the actor stands in for the player";
    const double x0 = vr->x;

    // Frames 1-10 of the master: the walk (2 a frame for 10 frames) and the straight move.
    for (int k = 1; k <= 10; ++k) {
        frame();
        EXPECT_DOUBLE_EQ(vr->x, x0 + 2 * k) << "walk, frame " << k;
        if (k >= 2) {
            EXPECT_DOUBLE_EQ(guest->x, 280 + (240 - 280) * (k - 1) / 10.0) << "move, frame " << k;
        }
    }
    frame();  // 11: the walk has stopped on frame 0, the move has arrived, the jump begins
    EXPECT_DOUBLE_EQ(vr->x, x0 + 20);
    EXPECT_EQ(vr->image_index, 0);
    EXPECT_DOUBLE_EQ(guest->x, 240);
    EXPECT_DOUBLE_EQ(guest->y, 240);
    EXPECT_EQ(guest->fake_speed, 0);

    // Frames 12-27: the jump in place, 16 frames at 12, the copy 42 above at its highest.
    double highest = 0;
    for (int k = 1; k <= 16; ++k) {
        frame();
        if (obj_marker* copy = eng::find<obj_marker>(0)) {
            EXPECT_FALSE(vr->visible);
            highest = std::max(highest, vr->y - copy->y);
        }
    }
    EXPECT_DOUBLE_EQ(highest, 42);
    EXPECT_TRUE(vr->visible) << "back on the ground on the 16th frame";

    // Frames 28-37: the pan glides the view from (0, 0) to (100, 50).
    for (int k = 1; k <= 10; ++k) {
        frame();
        EXPECT_DOUBLE_EQ(view_x(), 10.0 * k);
        EXPECT_DOUBLE_EQ(view_y(), 5.0 * k);
    }
    // Frames 38-45: black over 4 frames (counting the frame it was laid), clear over 4.
    const std::vector<double> alphas = {0.5, 0.75, 1.0, 0.75, 0.5, 0.25};
    for (double want : alphas) {
        frame();
        auto* f = eng::find<obj_fadeout>(0);
        ASSERT_NE(f, nullptr);
        EXPECT_NEAR(f->image_alpha, want, 1e-9);
    }
    frame();
    EXPECT_FALSE(eng::exists<obj_fadeout>());
    frame();  // 45: the bubble over the guest, the box, a delayed turn and a repeating call
    auto* bubble = eng::find<obj_excblcon>(0);
    ASSERT_NE(bubble, nullptr);
    EXPECT_DOUBLE_EQ(bubble->y, guest->y - 10);
    EXPECT_TRUE(eng::exists<obj_dialoguer>());
    frame(5);
    EXPECT_EQ(guest->facing, "d");
    frame();
    EXPECT_EQ(guest->facing, "u") << "six frames after the delayed turn was queued";
    EXPECT_EQ(ex->ticks, 2) << "frames 46 and 49";

    // The box, the custom wait, the scene's own late call and the hand-back.
    ASSERT_GE(until([&] { return ex->customcon == 1 || ex->con >= 2; }), 0);
    ASSERT_GE(until([&] { return ex->late == 1; }), 0);
    const double at_end_x = vr->x, at_end_y = vr->y;
    ASSERT_GE(until([&] { return ex->con == 4; }), 0);
    EXPECT_EQ(global.interact, 0);
    EXPECT_DOUBLE_EQ(view_x(), 0) << "panned back before the end";
    EXPECT_TRUE(p->visible);
    EXPECT_DOUBLE_EQ(p->x, at_end_x);
    EXPECT_DOUBLE_EQ(p->y, at_end_y);
    EXPECT_FALSE(eng::exists<obj_actor>()) << "ended with terminatekillactors";
    EXPECT_FALSE(eng::exists<obj_script_delayed>()) << "the repeating call was stopped";
    const double ticks = ex->ticks;
    frame(10);
    EXPECT_EQ(ex->ticks, ticks);
}

TEST_F(WholeScene, EndingWithTerminateLeavesTheActorsStanding) {
    ex->killactors = 0;
    p->x = 201;
    ASSERT_GE(until([&] { return ex->con == 4; }), 0);
    EXPECT_EQ(global.interact, 0);
    EXPECT_EQ(eng::count<obj_actor>(), 2);
    int hidden = 0;
    eng::with<obj_actor>([&](obj_actor& a) { hidden += !a.visible; });
    EXPECT_EQ(hidden, 1) << "the protagonist's actor was hidden when the player took its place";
}

// A small scene for the snapshot: a walk, a save, then a stage of moves and a pan.
struct Frame {
    double x, y, image, view_x, view_y;
    bool operator==(const Frame&) const = default;
};

class Snapshot : public Scene {
protected:
    void queue_stage() {
        c_cmd("saveload", "save");
        c_sel(0);
        c_walkdirect(300, 200, 20);
        c_pan(200, 100, 20);
        c_wait(25.0);
        c_sel(1);
        c_walk("u", 3, 6);
        c_wait(8.0);
    }
    std::vector<Frame> play(int frames, obj_actor* a) {
        std::vector<Frame> out;
        for (int k = 0; k < frames; ++k) {
            frame();
            out.push_back({a->x, a->y, a->image_index, view_x(), view_y()});
        }
        return out;
    }
};

TEST_F(Snapshot, ASnapshotRestoredMidSceneReplaysTheSameFrames) {
    std::vector<Frame> straight, replayed;
    for (int run = 0; run < 2; ++run) {
        eng::world().reset();
        global = Globals();
        global.plot = 10;
        eng::world().enter_room_now(0);
        scene = eng::instance_create<obj_test_scene>(0, 0);
        make_master();
        auto* a = actor(0, 100, 100);
        actor(1, 50, 150);
        c_sel(0);
        c_walk("r", 2, 10);
        c_wait(12.0);
        queue_stage();
        frame(13);  // the save has run
        if (run == 0) {
            straight = play(40, a);
            continue;
        }
        frame(17);  // well into the stage
        scr_cutscene_loadstate(*cutscene_master());
        ASSERT_EQ(scr_cutscene_loaded(), 1);
        queue_stage();  // the scene queues the saved stage again
        frame();        // where the stage runs, as it ran in the frame of the save
        replayed = play(40, a);
        EXPECT_EQ(scr_cutscene_loaded(), 0) << "the stage's own save only cleared the mark";
    }
    ASSERT_EQ(straight.size(), replayed.size());
    EXPECT_NE(straight.front().x, straight.back().x) << "the stage moves things";
    EXPECT_NE(straight.front().view_x, straight.back().view_x);
    for (size_t k = 0; k < straight.size(); ++k) {
        EXPECT_EQ(straight[k], replayed[k])
            << "frame " << k + 1 << " after the save: x " << straight[k].x << " vs "
            << replayed[k].x << ", view " << straight[k].view_x << " vs " << replayed[k].view_x;
    }
}

TEST_F(Snapshot, InNormalPlayNothingIsLoadedAndTheSceneFunctionQueuesNothing) {
    EXPECT_EQ(scr_cutscene_loaded(), 0);
    make_master();
    EXPECT_EQ(scr_cutscene_loaded(), 0);
    c_saveload("save");
    EXPECT_EQ(cutscene_master()->maximum_command, 1);
}

}  // namespace
