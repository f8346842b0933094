// The widest of the new city, mansion, mouse-room and single-place talker lines, in English and
// Japanese, stay inside their dark-world box (beside the portrait where they have one).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>

#include <nlohmann/json.hpp>

#include "engine/assets/sprite.h"
#include "engine/assets/sprite_index.h"
#include "engine/base/paths.h"
#include "engine/core/world.h"
#include "engine/render/render_batch.h"
#include "engine/render/font.h"
#include "game/state/globals.h"
#include "game/text/lang.h"
#include "game/text/msg.h"
#include "game/content/npc/obj_npc_room.h"
#include "game/overworld/interact.h"
#include "game/text/obj_dialoguer.h"
#include "game/text/speaker.h"
#include "tests/game/text/text_fixture.h"
#include "tests/support/layout_expect.h"

namespace {

// The keys of the lines, and a rough width of a line in cells (a wide character is two).
const std::regex kNew(
    "obj_npc_room_slash_Other_10_line_1[6-9][0-9][0-9]_0|obj_npc_facing_slash_Other_10_line_10[4-9][0-9]_0|"
    "obj_npc_room_animated_slash_Other_10_line_11[0-6][0-9]_0|obj_readable_room1_slash_Other_10_line_12(7[6-9]|8[0-6])_0|"
    "obj_npc_(dumpster|city_cheese|musical_door|clamguy|ylvane)_slash_.*");

int widest_line(const std::string& text) {
    int best = 0, cells = 0;
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = text[i];
        if (c == '&') {
            best = std::max(best, cells);
            cells = 0;
            ++i;
            continue;
        }
        const int len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        cells += len >= 3 ? 2 : 1;
        i += size_t(len);
    }
    return std::max(best, cells);
}

class DarkLinesLayout : public TextWorld {
protected:
    layout_test::Recording rec;
    void SetUp() override {
        TextWorld::SetUp();
        eng::render_reset();
        eng::font_set_hex_dir("/usr/share/unifont");
        eng::font_catalog_load(eng::data_dir());
        eng::sprite_catalog_load(eng::data_dir());
        global.darkzone = 1;
    }
    void TearDown() override {
        eng::render_reset();
        TextWorld::TearDown();
    }
    // The keys of the lines, widest Japanese first.
    static std::vector<std::pair<int, std::string>> widest(size_t n) {
        std::ifstream f(std::filesystem::path(eng::data_dir()) / "lang" / "lang_ja.json");
        const auto ja = nlohmann::json::parse(f, nullptr, false);
        std::vector<std::pair<int, std::string>> keys;
        for (const auto& [k, v] : ja.items()) {
            if (!v.is_string() || !std::regex_match(k, kNew)) continue;
            const std::string text = v.get<std::string>();
            if (text.size() >= 2 && text.compare(text.size() - 2, 2, "%%") == 0) continue;  // closes itself
            // Beside a portrait a line has the portrait's width less.
            keys.push_back({widest_line(text) + (text.rfind("\\E", 0) == 0 ? 9 : 0), k});
        }
        std::sort(keys.rbegin(), keys.rend());
        if (keys.size() > n) keys.resize(n);
        return keys;
    }
    void show(const std::string& key) {
        global.msg.fill(" ");
        msgsetloc(0, "", key);
        // A line that starts with an expression is spoken beside a portrait.
        scr_speaker(global.msg[0].rfind("\\E", 0) == 0 ? "ivrana" : "no_name");
        msgsetloc(0, "", key);
        auto* d = eng::instance_create<obj_dialoguer>(0, 0);
        d->side = 1;
        frames(120);
    }
};

TEST_F(DarkLinesLayout, TheWidestJapaneseLinesStayInsideTheBox) {
    for (const auto& [w, key] : widest(24)) {
        SetUp();
        lang_set_system_language("ja");
        scr_trel_init_localization();
        ASSERT_EQ(lang_code(), "ja");
        show(key);
        EXPECT_LAYOUT_CLEAN("npc_dark_ja", key);
        TearDown();
    }
}

TEST_F(DarkLinesLayout, TheWidestEnglishLinesStayInsideTheBox) {
    struct Talk {
        const char* room;
        double x;
        const char* look;
    };
    // English pages are wrapped by the writer: the longest of the new talkers, talked to.
    for (const Talk& t : {Talk{"room_dw_mansion_vrellroom", 120, "spr_dw_mansion_room_vrell_bathbomb"},
                          Talk{"room_dw_city_traffic_2", 300, "spr_npc_zapkid_static"},
                          Talk{"room_dw_mansion_entrance", 600, "spr_npc_wig_robot"},
                          Talk{"room_dw_mansion_east_2f_a", 1120, "spr_npc_yesman"},
                          Talk{"room_dw_city_jubbert_house", 1000, "spr_npc_pitchel_blue"}}) {
        SetUp();
        eng::RoomData r;
        r.name = t.room;
        r.views_enabled = true;
        r.views.resize(1);
        r.views[0].visible = true;
        eng::world().enter_room_now(eng::world().rooms().add(r));
        auto* n = eng::instance_create<obj_npc_room>(t.x, 100);
        n->sprite_index = eng::sprite_find(t.look);
        scr_interact(*n);
        if (auto* d = eng::find<obj_dialoguer>()) d->side = 1;
        frames(120);
        EXPECT_LAYOUT_CLEAN("npc_dark_en", t.room);
        TearDown();
    }
}

}  // namespace
