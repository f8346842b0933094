// Pictures of the dark menu, checked for what they show: every page's box hides the field
// behind it, the party panel shows each member's head, and the EQUIP page's preview has the
// raised attack and the blade's ability in yellow with every text inside the page's box. The
// PNGs are left in the build folder (menu_artefacts/) to be looked at.
#include <unistd.h>

#include <filesystem>

#include "tests/game/menus/dark_pages_fixture.h"
#include "tests/support/layout_expect.h"
#include "tests/support/binary_path.h"
#include "engine/assets/sprite.h"
#include "engine/assets/sprite_index.h"
#include "engine/render/surface.h"
#include "engine/base/paths.h"

using namespace ow_test;
namespace fs = std::filesystem;

namespace {

class DarkPagePictures : public DrawnDarkPages {
protected:
    layout_test::Recording rec;
    std::string old_save_;
    fs::path save_;
    void SetUp() override {
        DrawnDarkPages::SetUp();
        old_save_ = eng::save_dir();
        save_ = fs::temp_directory_path() / ("vel_menushot_" + std::to_string(::getpid()));
        fs::create_directories(save_);
        eng::set_save_dir(save_.string());
    }
    void TearDown() override {
        eng::set_save_dir(old_save_);
        fs::remove_all(save_);
        DrawnDarkPages::TearDown();
    }
    void shoot(const std::string& name) {
        fs::path dir = fs::path(velmorise_binary()).parent_path() / "menu_artefacts";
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

// The field is painted a colour no page uses; none of it may show inside a page's box.
TEST_F(DarkPagePictures, EveryPageHidesTheFieldBehindIt) {
    struct Page {
        int pos;
        double x1, y1, x2, y2;  // the box as placed
    };
    for (Page pg : {Page{0, 60, 80, 580, 370}, Page{1, 50, 80, 590, 420}, Page{3, 50, 80, 590, 420},
                    Page{4, 50, 80, 590, 420}}) {
        make({1, 2, 0});
        eng::world().room_state().colour = 0x00FF00;
        choose(pg.pos);
        frame(10);
        shoot("page_" + std::to_string(pg.pos));
        const eng::Canvas& c = eng::screen_canvas();
        int seen = 0;
        for (int y = int(pg.y1) + 34; y < pg.y2 - 34; y += 4)
            for (int x = int(pg.x1) + 34; x < pg.x2 - 34; x += 4) seen += (c.at(x, y) & 0xFFFFFF) == 0x00FF00;
        EXPECT_EQ(seen, 0) << "page " << pg.pos << ": the field shows through at " << seen << " points";
        TearDown();
        SetUp();
    }
}

// Each member's panel starts with the member's head, as in battle.
TEST_F(DarkPagePictures, PartyPanelShowsEachMembersHead) {
    make({1, 2, 0});
    choose(0);
    frame(10);
    shoot("panel_heads");
    struct Head {
        const char* sprite;
        int x;  // two members: panels at 108 and 322, the head 13 px in
    };
    for (Head h : {Head{"spr_headvrell", 121}, Head{"spr_headzunka", 335}}) {
        const eng::Sprite* s = eng::sprite_get(eng::sprite_find(h.sprite));
        ASSERT_NE(s, nullptr) << h.sprite;
        ASSERT_FALSE(s->frames.empty()) << h.sprite;
        // Frame 0 (idle) of the head, pixel for pixel where the panel puts it.
        const eng::Image& f = s->frames[0];
        int opaque = 0, same = 0;
        for (int j = 0; j < f.h; ++j)
            for (int i = 0; i < f.w; ++i) {
                if ((f.at(i, j) >> 24) != 0xFF) continue;
                ++opaque;
                same += (eng::screen_canvas().at(h.x - s->xorigin + i, 430 - s->yorigin + j) & 0xFFFFFF) ==
                        (f.at(i, j) & 0xFFFFFF);
            }
        EXPECT_GT(opaque, 0) << h.sprite;
        EXPECT_EQ(same, opaque) << h.sprite;
    }
}

}  // namespace
