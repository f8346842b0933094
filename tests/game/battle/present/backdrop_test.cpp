// The backdrop behind every battle: once its black is opaque it is drawn from one held period
// of the pattern, and every pixel must be what tiling both grids straight onto the view gives.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/assets/sprite_index.h"
#include "engine/core/world.h"
#include "engine/render/draw.h"
#include "engine/render/surface.h"
#include "game/battle/enemy/speech.h"
#include "game/battle/present/backdrop.h"
#include "game/core/view.h"
#include "game/overworld/markers.h"
#include "present_fixture.h"
#include "engine/assets/image.h"

namespace {

// "" when two 640-wide pictures agree, else how many pixels differ and where the first one is.
std::string backdrop_pixels_off(const std::vector<uint32_t>& got, const std::vector<uint32_t>& want) {
    if (got.size() != want.size()) return "sizes " + std::to_string(got.size()) + " and " + std::to_string(want.size());
    size_t wrong = 0, first = 0;
    for (size_t i = 0; i < got.size(); ++i)
        if (got[i] != want[i] && wrong++ == 0) first = i;
    if (wrong == 0) return "";
    return std::to_string(wrong) + " pixels, first at (" + std::to_string(first % 640) + ", " +
           std::to_string(first / 640) + ")";
}
using present_test::Screen;

class BattleBackdrop : public Screen {
protected:
    // A room larger than the view, with view 0 on, so the camera can stand anywhere in it.
    void enter_wide_room() {
        eng::RoomData r;
        r.name = "room_backdrop_test";
        r.width = 1400;
        r.height = 1000;
        r.views_enabled = true;
        r.views.resize(1);
        r.views[0].visible = true;
        r.index = eng::world().rooms().count();
        enter(eng::world().rooms().add(r));
        eng::world().room_state().views[0].visible = true;
    }
    static std::vector<uint32_t> shown() { return eng::surface_canvas(eng::application_surface())->px; }
};

TEST_F(BattleBackdrop, TheHeldPatternMatchesTilingBothGridsStraight) {
    struct Case {
        double camx, camy;
        eng::Color blend;
        double alpha;  // before the frame: 1 still steps up to 1.1, more stays
        double siner, siner2;
    };
    const Case cases[] = {
        {0, 0, eng::c_white, 1.0, 0, 0},
        {37, 261, eng::c_white, 1.0, 13, 58},
        {-7, -10, eng::c_white, 1.5, 99.5, 99},  // the black still reaches the view's corner
        {700, 500, 0x4080FF, 1.2, 49, 0},        // tinted; the view's far edge at the black's
        {123, 77, 0x20C060, 2.0, 71.5, 33},
    };
    const int grid = eng::sprite_find("spr_battlebg_grid");
    ASSERT_GE(grid, 0);
    for (const Case& c : cases) {
        enter_wide_room();
        camerax_set(c.camx);
        cameray_set(c.camy);
        auto* b = eng::instance_create<obj_battleback>(0, 0);
        const int id = b->id;
        frame(12);  // faded in
        b = eng::get<obj_battleback>(id);
        ASSERT_NE(b, nullptr);
        b->image_alpha = c.alpha;
        b->image_blend = c.blend;
        b->siner = c.siner;
        b->siner2 = c.siner2;
        frame();
        b = eng::get<obj_battleback>(id);
        ASSERT_NE(b, nullptr);
        EXPECT_TRUE(eng::surface_exists(b->tile_surface())) << c.camx << "," << c.camy << ": not held";
        const std::vector<uint32_t> got = shown();

        // The same frame's grids tiled straight onto black, in target pixels.
        const double a = c.alpha <= 1 ? c.alpha + 0.1 : c.alpha;
        const double s1 = c.siner + 0.5, s2 = c.siner2 + 1;
        const int ref = eng::surface_create(640, 480);
        eng::surface_set_target(ref);
        eng::draw_clear(eng::c_black);
        eng::draw_sprite_tiled_ext(grid, 0, std::round(-100 + s1) - c.camx, std::round(-100 + s1) - c.camy, 1, 1,
                                   c.blend, a / 2);
        eng::draw_sprite_tiled_ext(grid, 0, std::round(-200 - s2) - c.camx, std::round(-210 - s2) - c.camy, 1, 1,
                                   c.blend, a);
        eng::surface_reset_target();
        const std::vector<uint32_t> want = eng::surface_canvas(ref)->px;
        eng::surface_free(ref);
        EXPECT_EQ(backdrop_pixels_off(got, want), "") << c.camx << "," << c.camy;
        b->instance_destroy();
        frame();
    }
}

TEST_F(BattleBackdrop, WhileTheBlackFadesOrLeavesRoomShowingTheGridsAreTiledStraight) {
    struct Case {
        double camx, camy, alpha;
    };
    // Half faded, or a view reaching past the black at either side of the room.
    const Case cases[] = {{0, 0, 0.5}, {-30, 0, 1.5}, {0, 600, 1.5}};
    for (const Case& c : cases) {
        enter_wide_room();
        camerax_set(c.camx);
        cameray_set(c.camy);
        auto* b = eng::instance_create<obj_battleback>(0, 0);
        const int id = b->id;
        b->image_alpha = c.alpha;
        b->destroy_ = c.alpha < 1 ? 1 : 0;  // holds the fade where it is for the frame
        frame();
        b = eng::get<obj_battleback>(id);
        ASSERT_NE(b, nullptr);
        EXPECT_FALSE(eng::surface_exists(b->tile_surface())) << c.camx << "," << c.camy << "," << c.alpha;
        b->instance_destroy();
        frame();
    }
}

// The darkening behind the enemies' talk, drawn straight after the held backdrop or with a
// picture between them: every pixel of the view takes the same black, the picture between
// darkened with the rest, and the darkness still steps towards its goal every frame.
TEST_F(BattleBackdrop, TheDarkeningOverItDarkensEveryPixelOnce) {
    struct Case {
        double darken, darkamt;  // before the frame
        bool between;            // a picture drawn between the backdrop and the darkening
        double want_amt;         // after it
    };
    const Case cases[] = {
        {1, 0, false, 1}, {1, 9, false, 10}, {1, 15, false, 15}, {0, 7, false, 6}, {1, 15, true, 15}, {0, 4, true, 3},
    };
    const int grid = eng::sprite_find("spr_battlebg_grid"), heart = eng::sprite_find("spr_heart");
    ASSERT_GE(grid, 0);
    ASSERT_GE(heart, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.darken << "/" << c.darkamt << (c.between ? " with a picture between" : ""));
        enter_wide_room();
        camerax_set(40);
        cameray_set(20);
        auto* b = eng::instance_create<obj_battleback>(0, 0);
        const int id = b->id;
        frame(12);  // faded in
        auto* d = eng::instance_create<obj_darkener>(0, 0);
        const int did = d->id;
        d->darken = c.darken;
        d->darkamt = c.darkamt;
        int mid = -1;
        if (c.between) {
            auto* m = eng::instance_create<obj_marker>(300, 200);
            m->sprite_index = heart;
            m->image_xscale = m->image_yscale = 4;
            m->image_speed = 0;
            m->depth = 600;
            mid = m->id;
        }
        b = eng::get<obj_battleback>(id);
        ASSERT_NE(b, nullptr);
        const double s1 = b->siner + 0.5, s2 = b->siner2 + 1, a = b->image_alpha;
        frame();
        const std::vector<uint32_t> got = shown();
        d = eng::get<obj_darkener>(did);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->darkamt, c.want_amt);

        // Grids tiled on black, the picture between, then the black at the darkness reached.
        const int ref = eng::surface_create(640, 480);
        eng::surface_set_target(ref);
        eng::draw_clear(eng::c_black);
        eng::draw_sprite_tiled_ext(grid, 0, std::round(-100 + s1) - 40, std::round(-100 + s1) - 20, 1, 1, eng::c_white,
                                   a / 2);
        eng::draw_sprite_tiled_ext(grid, 0, std::round(-200 - s2) - 40, std::round(-210 - s2) - 20, 1, 1, eng::c_white, a);
        if (c.between) eng::draw_sprite_ext(heart, 0, 300 - 40, 200 - 20, 4, 4, 0, eng::c_white, 1);
        eng::draw_set_colour(eng::c_black);
        eng::draw_set_alpha(c.want_amt / 20);
        eng::draw_rectangle(-1, -1, 640, 480, false);
        eng::draw_set_alpha(1);
        eng::draw_set_colour(eng::c_white);
        eng::surface_reset_target();
        const std::vector<uint32_t> want = eng::surface_canvas(ref)->px;
        eng::surface_free(ref);
        EXPECT_EQ(backdrop_pixels_off(got, want), "");
        if (auto* m = eng::get<obj_marker>(mid)) m->instance_destroy();
        d->instance_destroy();
        eng::get<obj_battleback>(id)->instance_destroy();
        frame();
    }
}

TEST_F(BattleBackdrop, ItsHeldSurfaceGoesWithIt) {
    auto* b = eng::instance_create<obj_battleback>(0, 0);
    const int id = b->id;
    frame(13);
    b = eng::get<obj_battleback>(id);
    ASSERT_NE(b, nullptr);
    const int surf = b->tile_surface();
    ASSERT_TRUE(eng::surface_exists(surf));
    b->instance_destroy();
    frame();
    EXPECT_FALSE(eng::surface_exists(surf));
}

}  // namespace
