// A picture of the EQUIP page with a preview, checked for what it shows: the raised attack and
// the blade's ability in yellow, every text inside the page's box. The PNG is left in the build
// folder (menu_artefacts/) to be looked at.
#include <unistd.h>

#include <filesystem>

#include "engine/render/font.h"
#include "engine/assets/sprite.h"
#include "engine/base/random.h"
#include "engine/base/paths.h"
#include "engine/render/draw.h"
#include "tests/game/menus/dark_pages_fixture.h"
#include "tests/support/layout_expect.h"

using namespace ow_test;
namespace fs = std::filesystem;

namespace {

class DarkPagePictures : public DarkPages {
protected:
    layout_test::Recording rec;
    std::string old_save_;
    fs::path save_;
    void SetUp() override {
        DarkPages::SetUp();
        eng::render_reset();
        eng::font_set_hex_dir("/usr/share/unifont");
        eng::font_catalog_load(eng::data_dir());
        eng::sprite_catalog_load(eng::data_dir());
        eng::random_set_seed(7);
        old_save_ = eng::save_dir();
        save_ = fs::temp_directory_path() / ("vel_menushot_" + std::to_string(::getpid()));
        fs::create_directories(save_);
        eng::set_save_dir(save_.string());
    }
    void TearDown() override {
        eng::set_save_dir(old_save_);
        fs::remove_all(save_);
        eng::render_reset();
        DarkPages::TearDown();
    }
    void shoot(const std::string& name) {
        fs::path dir = fs::path(VELMORISE_BINARY).parent_path() / "menu_artefacts";
        fs::create_directories(dir);
        EXPECT_TRUE(eng::save_png(eng::screen_canvas(), (dir / (name + ".png")).string()));
        EXPECT_LAYOUT_CLEAN("menus", name);
    }
};

TEST_F(DarkPagePictures, EquipListWithAStrongerBlade) {
    global.charname[1] = "Vrell";
    global.charname[2] = "Zunka";
    make({1, 2, 0});
    global.charweapon[1] = 1;
    global.weapon[0] = 5;
    global.at[1] = 10;
    choose(1);
    step(confirm);
    step(confirm);
    frame(10);
    ASSERT_EQ(global.submenu, 12);
    shoot("equip_preview");
    // Attack 12(+2) in yellow, the Spookysword's ability in yellow on the weapon row.
    const eng::LayoutText* at = layout_test::find_text("(+2)");
    const eng::LayoutText* ability = layout_test::find_text("Spookiness");
    ASSERT_TRUE(at && ability);
    EXPECT_GT(layout_test::count_pixels(at->r, 0xFFFFFF00u), 10);
    EXPECT_GT(layout_test::count_pixels(ability->r, 0xFFFFFF00u), 10);
}

}  // namespace
