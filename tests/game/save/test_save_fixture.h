// A fresh game state and an empty save directory per test, on the chosen platform.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/base/events.h"
#include "engine/core/world.h"
#include "engine/io/ini.h"
#include "engine/platform/console.h"
#include "game/core/ossafe.h"
#include "game/state/globals.h"

// Stands in for the services that receive container results in the game (registered once,
// in test_ossafe.cpp).
class save_test_async_sink : public eng::Instance {
    VEL_OBJECT(save_test_async_sink, eng::Instance)
public:
    void async_event(eng::AsyncKind k, const eng::ValueMap& m) override {
        if (k == eng::AsyncKind::save_load) ossafe_savedata_async_result(m);
    }
};

namespace save_test {

// As many rooms as the game has, each with its own name.
inline void add_rooms() {
    for (int i = 0; i < 277; ++i) {
        eng::RoomData r;
        r.index = i;
        r.name = "room_test_" + std::to_string(i);
        eng::world().rooms().add(r);
    }
}

inline std::string read_file(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

inline void write_file(const std::filesystem::path& p, const std::string& s) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream f(p, std::ios::binary);
    f << s;
}

std::filesystem::path fixture_path(const std::string& name);

class SaveTest : public testing::Test {
protected:
    std::filesystem::path dir;

    void SetUp() override;
    void TearDown() override;
    void use_platform(eng::PlatformKind k) {
        eng::set_platform_kind(k);
        global.is_console = eng::is_console();
        if (global.is_console && !global.savedata.is_map()) global.savedata = eng::Value::map();
    }
    // The text a console file holds in the in-memory map ("" when absent).
    std::string stored(const std::string& name) {
        if (!global.savedata.is_map()) return {};
        auto it = global.savedata.dict().find(name);
        return it == global.savedata.dict().end() ? std::string() : it->second.str();
    }
};

}  // namespace save_test
