// A small world for the text engine: one room with view 0, buttons driven through the
// logical-button arrays, and the text globals back at their new-game values.
#pragma once
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/render/layout.h"
#include "game/state/globals.h"
#include "game/text/lang_system.h"
#include "game/text/text_bridge.h"

class TextWorld : public ::testing::Test {
protected:
    void SetUp() override {
        eng::world().reset();
        // The sweeps read the words alone: a game started by an earlier test leaves its hearts
        // counted as cursors, whose rest beside a two-line label would meet the label's whole box.
        eng::layout_set_cursor_sprites({});
        eng::RoomData r;
        r.name = "room_texttest";
        r.views_enabled = true;
        r.views.resize(1);
        r.views[0].visible = true;
        int idx = eng::world().rooms().add(r);
        eng::world().enter_room_now(idx);
        eng::world().room_state().views[0].visible = true;
        global.msg.fill(" ");
        global.msgno = 0;
        global.msc = 0;
        global.fc = global.fe = 0;
        global.typer = 5;
        global.choice = -1;
        global.darkzone = 0;
        global.fighting = 0;
        global.interact = 0;
        std::fill(global.flag.begin(), global.flag.end(), 0.0);
        global.lang = eng::Value();
        global.lang_loaded = eng::Value();
        global.lang_map = eng::Value();
        global.lang_missing_map = eng::Value();
        global.font_map = eng::Value();
        global.vorbl_sprite_map = eng::Value();
        global.vorbl_sound_map = eng::Value();
        release_all();
        txt::sound_log().clear();
    }
    void TearDown() override {
        lang_set_system_language("");
        release_all();
    }
    static void release_all() {
        global.input_pressed.fill(0);
        global.input_held.fill(0);
        global.input_released.fill(0);
    }
    // Runs n frames; press() presses a button for one frame, hold() holds it for n.
    void frames(int n) {
        for (int i = 0; i < n; ++i) eng::world().step_frame();
    }
    void press(int b) {
        global.input_pressed[size_t(b)] = 1;
        global.input_held[size_t(b)] = 1;
        eng::world().step_frame();
        release_all();
    }
    void hold(int b, int n) {
        for (int i = 0; i < n; ++i) {
            global.input_held[size_t(b)] = 1;
            eng::world().step_frame();
        }
        release_all();
    }
};
