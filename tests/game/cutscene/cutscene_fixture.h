// A small scene world per test: fresh globals, one gray room with a view, a scene object
// that creates the master, and a log of what the scene's author is told.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "game/state/globals.h"
#include "game/cutscene/scenes.h"
#include "game/overworld/obj_mainchara.h"

namespace cs_test {

// Stands in for a story scene: it owns the master and the fields the engine writes back.
class obj_test_scene : public eng::Instance {
    VEL_OBJECT(obj_test_scene, eng::Instance)
public:
    double customcon = 0;
    double actor_count = 0, vr = -1, vr_actor = -4, zu = -1, zu_actor = -4, ak = -1, ak_actor = -4,
           iv = -1, iv_actor = -4;
    double hits = 0;
    std::vector<double> hit_frames;
    void draw() override {}
};

class Scene : public testing::Test {
protected:
    void SetUp() override {
        eng::world().reset();
        eng::world().rooms().clear();
        global = Globals();
        global.chapter = 2;
        global.plot = 10;  // past the early scenes that start walks a frame late
        errors.clear();
        old_hook = set_cutscene_error_hook([this](const std::string& m) {
            errors.push_back(m);
            if (!expect_errors) ADD_FAILURE() << "scene author told: " << m;
        });
        eng::RoomData r;
        r.name = "room_cutscene_test";
        r.width = room_w;
        r.height = room_h;
        r.colour = 0x808080;
        r.index = eng::world().rooms().count();
        eng::world().enter_room_now(eng::world().rooms().add(r));
        eng::View& v = eng::world().room_state().views[0];
        v.x = v.y = 0;
        v.w = 640;
        v.h = 480;
        scene = eng::instance_create<obj_test_scene>(0, 0);
    }
    void TearDown() override {
        set_cutscene_error_hook(old_hook);
        eng::world().reset();
        eng::world().rooms().clear();
        global = Globals();
    }
    obj_cutscene_master* make_master() { return scr_cutscene_make(*scene); }
    obj_actor* actor(int slot, double x, double y, const std::string& key = "zunka") {
        auto* a = eng::instance_create<obj_actor>(x, y);
        scr_actor_setup(slot, *a, key);
        return a;
    }
    void frame(int n = 1) {
        for (int i = 0; i < n; ++i) eng::world().step_frame();
    }
    double frame_no() const { return double(eng::world().frame()); }
    bool master_alive() const { return eng::exists<obj_cutscene_master>(); }
    double view_x() const { return eng::world().room_state().views[0].x; }
    double view_y() const { return eng::world().room_state().views[0].y; }
    // Queues a marker: the scene records the frame in which the queue reached it.
    void mark() { c_script_instance(scene->id, script_ref("cs_test_mark"), 0); }

    int room_w = 1280, room_h = 960;
    obj_test_scene* scene = nullptr;
    std::vector<std::string> errors;
    bool expect_errors = false;
    CutsceneErrorHook old_hook;
};

}  // namespace cs_test
