// The game's own rooms and catalogues, an empty save folder and a fresh game state per test;
// buttons are driven through the logical-button arrays, one frame at a time.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/world.h"
#include "engine/io/ini.h"
#include "game/core/gamestart.h"
#include "game/frontend/device_choice.h"
#include "game/save/newgame.h"
#include "game/state/globals.h"
#include "game/text/lang.h"
#include "game/text/lang_system.h"

namespace fe_test {

enum Button { down = 0, right = 1, up = 2, left = 3, confirm = 4, cancel = 5 };

class Frontend : public testing::Test {
protected:
    std::filesystem::path dir;
    std::string old_save_;

    void SetUp() override;
    void TearDown() override;
    void japanese() {
        lang_set_system_language("ja");
        scr_trel_init_localization();
        ASSERT_EQ(lang_code(), "ja");
    }
    static void release_all() {
        global.input_pressed.fill(0);
        global.input_held.fill(0);
        global.input_released.fill(0);
    }
    // Enters a room at once, by name.
    void enter(const std::string& room) {
        const int r = eng::world().rooms().find(room);
        ASSERT_GE(r, 0) << room;
        eng::world().enter_room_now(r);
    }
    // The naming screen, through the first slot's START.
    DEVICE_CHOICE* open_naming() {
        enter("PLACE_MENU");
        frames(4);
        press(confirm, 2);
        press(confirm, 14);
        return eng::find<DEVICE_CHOICE>();
    }
    // An empty front-end sized room, for a device on its own.
    void blank_room() {
        eng::RoomData r;
        r.name = "room_fe_blank";
        r.width = 320;
        r.height = 240;
        r.views_enabled = true;
        r.views.resize(1);
        r.views[0] = eng::View{true, 0, 0, 320, 240, 0, 0, 640, 480, 0};
        eng::world().enter_room_now(eng::world().rooms().add(r));
    }
    std::string room() const {
        const eng::RoomData* r = eng::world().room_data();
        return r ? r->name : std::string();
    }
    // One frame of the game, with the mixer's clock moving as the headless program moves it.
    static void step();
    // The game went back through its start-up (to the first room, or already on to the opening).
    bool restarted() const { return room() == "room_init" || room() == "room_opening"; }
    void frames(int n) {
        for (int i = 0; i < n; ++i) step();
    }
    // Presses a button for one frame, then lets it go for `gap` frames.
    void press(int b, int gap = 0) {
        global.input_pressed[size_t(b)] = 1;
        global.input_held[size_t(b)] = 1;
        step();
        release_all();
        frames(gap);
    }
    // Holds a button for n frames (pressed on the first).
    void hold(int b, int n) {
        for (int i = 0; i < n; ++i) {
            global.input_pressed[size_t(b)] = i == 0 ? 1 : 0;
            global.input_held[size_t(b)] = 1;
            step();
        }
        release_all();
    }
    std::filesystem::path file(const std::string& name) const { return dir / name; }
    bool exists(const std::string& name) const { return std::filesystem::exists(file(name)); }
    std::string read(const std::string& name) const {
        std::ifstream f(file(name), std::ios::binary);
        std::stringstream ss;
        ss << f.rdbuf();
        return ss.str();
    }
    void write(const std::string& name, const std::string& text) const {
        std::ofstream f(file(name), std::ios::binary);
        f << text;
    }
    double ini_real(const std::string& name, const std::string& sec, const std::string& key,
                    double def = -12345) {
        eng::ini_open(name);
        double v = eng::ini_read_real(sec, key, def);
        eng::ini_close();
        return v;
    }
    std::string ini_string(const std::string& name, const std::string& sec,
                           const std::string& key) {
        eng::ini_open(name);
        std::string v = eng::ini_read_string(sec, key, "<none>");
        eng::ini_close();
        return v;
    }
};

}  // namespace fe_test
