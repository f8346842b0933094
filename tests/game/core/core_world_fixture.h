// A fresh world with the real room order, an empty save directory and a chosen platform,
// stepped the way the headless runner steps it.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/world.h"
#include "engine/io/ini.h"
#include "game/state/globals.h"
#include "game/core/room_ids.h"

namespace core_test {

class CoreWorld : public testing::Test {
protected:
    std::filesystem::path dir;

    void SetUp() override;
    void TearDown() override;
    void load_rooms();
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
    void step(int n = 1);
    int room_id() const { return scr_get_id_by_room_index(eng::world().room()); }
};

}  // namespace core_test
