// A fresh world with the real room order, an empty save directory and a chosen platform,
// stepped the way the headless runner steps it.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/audio.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/io/ini.h"
#include "engine/base/paths.h"
#include "engine/platform/console.h"
#include "engine/platform/platform.h"
#include "engine/render/render_batch.h"
#include "game/state/globals.h"
#include "game/core/room_ids.h"

namespace core_test {

class CoreWorld : public testing::Test {
protected:
    std::filesystem::path dir;

    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("velmorise_core_" + std::to_string(::getpid()) + "_" +
               testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        eng::set_save_dir(dir.string());
        eng::set_platform_kind(eng::PlatformKind::pc);
        eng::console_reset();
        if (eng::ini_is_open()) eng::ini_close();
        eng::input_reset();
        eng::audio_reset();
        eng::render_reset();
        eng::set_launch_parameters({});
        global = Globals();
        eng::world().reset();
    }
    void TearDown() override {
        eng::world().reset();
        if (eng::ini_is_open()) eng::ini_close();
        eng::set_platform_kind(eng::PlatformKind::pc);
        eng::set_launch_parameters({});
        eng::input_reset();
        eng::audio_reset();
        global = Globals();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    void load_rooms() {
        std::string err;
        ASSERT_TRUE(eng::world().rooms().load(eng::data_path("rooms"), err)) << err;
    }
    // A room of its own for tests that need no real room.
    void plain_room(const std::string& name = "room_core_test", int w = 640, int h = 480) {
        eng::RoomData r;
        r.index = eng::world().rooms().count();
        r.stable_id = 1 + r.index;
        r.name = name;
        r.width = w;
        r.height = h;
        eng::world().enter_room_now(eng::world().rooms().add(r));
    }
    void put_file(const std::string& rel, const std::string& text) {
        const auto p = dir / rel;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            eng::input_begin_frame();
            eng::world().step_frame();
            eng::audio_advance_frame(1.0 / eng::world().game_speed());
            if (eng::world().end_requested()) break;
        }
    }
    int room_id() const { return scr_get_id_by_room_index(eng::world().room()); }
};

}  // namespace core_test
