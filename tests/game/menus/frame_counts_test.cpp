// The sprite catalogue holds as many frames as the menus draw: a frame past the catalogued
// count would wrap round to frame 0, and art dropped in at the catalogued size would be cut
// wrongly. The renderer notes every such draw while the audit runs.
#include <gtest/gtest.h>
#include "engine/assets/sprite.h"
#include "engine/assets/sprite_index.h"
#include "engine/base/paths.h"
#include "engine/render/draw_sprite.h"
#include "engine/render/sprite_query.h"

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "game/items/item_tables.h"
#include "tests/game/menus/dark_pages_fixture.h"

using namespace ow_test;

namespace {

class FrameCounts : public DrawnDarkPages {
protected:
    void TearDown() override {
        eng::frame_audit_stop();
        DrawnDarkPages::TearDown();
    }
    static std::string report(const std::map<int, long>& over) {
        std::ostringstream o;
        for (auto [spr, f] : over) {
            const eng::Sprite* s = eng::sprite_info(spr);
            o << (s ? s->name : "?") << " draws frame " << f << " of " << eng::sprite_get_number(spr) << "; ";
        }
        return o.str();
    }
};

// Every top-row choice (its description frame), every page, every slot of EQUIP (its caption
// frame follows the slot) and the POWER page of each member, in both languages.
TEST_F(FrameCounts, DarkMenuPagesDrawOnlyCataloguedFrames) {
    for (const char* lang : {"en", "ja"}) {
        for (int pos : {0, 1, 3, 4}) {
            global.lang = lang;
            make({1, 2, 3});
            global.gold = 1234;
            eng::frame_audit_start();
            press(menu);
            frame(3);
            for (int k = 0; k <= pos; ++k) {
                global.menucoord[0] = k;
                frame(2);
            }
            step(confirm);
            frame(4);
            for (int k = 0; k < 3; ++k) {
                step(down);  // EQUIP: the weapon, then the armor slots; POWER: the members
                frame(2);
            }
            step(confirm);
            frame(4);
            auto over = eng::frame_audit_stop();
            // The frame's corner jewels run through their frames by a draw counter, round and round.
            over.erase(eng::sprite_find("spr_textbox_topleft"));
            EXPECT_TRUE(over.empty()) << lang << " page " << pos << ": " << report(over);
            TearDown();
            SetUp();
        }
    }
}

// The pages name their icons by frame; the equipment tables carry their own.
TEST_F(FrameCounts, EquipmentIconsLieOnTheIconSheet) {
    const int n = eng::sprite_get_number(eng::sprite_find("spr_dmenu_items"));
    EXPECT_GE(n, 18);  // 15 sweetness, 16 boldness, 17 coldness are the highest the pages name
    for (int id = 0; id <= weapon_count; ++id) {
        const WeaponRecord w = weapon_record(id);
        EXPECT_LT(w.icon, n) << "weapon " << id;
        EXPECT_LT(w.abilityicon, n) << "weapon " << id;
    }
    for (int id = 0; id <= armor_count; ++id) {
        const ArmorRecord a = armor_record(id);
        EXPECT_LT(a.icon, n) << "armor " << id;
        EXPECT_LT(a.abilityicon, n) << "armor " << id;
    }
}

// Frames the code names as numbers: `draw_sprite…(sprite_find("spr_x"), N, …)`, directly or
// through a variable that holds the sprite, are frames the catalogue must have.
TEST_F(FrameCounts, LiteralFramesInTheCodeAreCatalogued) {
    namespace fs = std::filesystem;
    static const std::string find = R"re((?:eng::)?(?:sprite_find|scr_trel_get_sprite|spr)\("(spr_\w+)"\))re";
    static const std::regex direct(R"re(draw_sprite\w*\(\s*)re" + find + R"re(\s*,\s*(\d+)\b)re");
    static const std::regex held(R"re((?:int|double|auto)\s+(\w+)\s*=\s*)re" + find);
    int checked = 0;
    for (const auto& e : fs::recursive_directory_iterator(fs::path(eng::source_dir()) / "game")) {
        if (e.path().extension() != ".cpp") continue;
        std::ifstream in(e.path());
        std::stringstream ss;
        ss << in.rdbuf();
        const std::string src = ss.str();
        auto check = [&](const std::string& name, int frame) {
            const int spr = eng::sprite_find(name);
            if (spr < 0) return;  // the names test reports it
            ++checked;
            EXPECT_LT(frame, eng::sprite_get_number(spr))
                << e.path().filename().string() << " draws frame " << frame << " of " << name;
        };
        for (std::sregex_iterator m(src.begin(), src.end(), direct), end; m != end; ++m)
            check((*m)[1], std::stoi((*m)[2]));
        for (std::sregex_iterator m(src.begin(), src.end(), held), end; m != end; ++m) {
            const std::regex use(R"re(draw_sprite\w*\(\s*(?:int\()?)re" + (*m)[1].str() + R"re(\)?\s*,\s*(\d+)\b)re");
            const auto from = src.begin() + (m->position() + m->length());
            const auto to = src.end() - from > 3000 ? from + 3000 : src.end();
            for (std::sregex_iterator u(from, to, use), end2; u != end2; ++u) check((*m)[2], std::stoi((*u)[1]));
        }
    }
    EXPECT_GT(checked, 50);
}

}  // namespace
