#include "game/core/border.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core_world_fixture.h"
#include "game/state/globals.h"
#include "engine/assets/sprite.h"
#include "engine/assets/sprite_index.h"
#include "engine/render/draw_basic.h"
#include "engine/render/render_batch.h"
#include "engine/render/surface.h"
#include "engine/assets/image.h"
#include "engine/platform/platform.h"
#include "engine/platform/console.h"

// Draws something half transparent, which the shown picture must still show opaque.
class core_test_halfbox : public eng::Instance {
    VEL_OBJECT(core_test_halfbox, eng::Instance)
public:
    void draw() override {
        eng::draw_set_colour(eng::c_red);
        eng::draw_set_alpha(0.5);
        eng::draw_rectangle(10, 10, 50, 50, false);
        eng::draw_set_alpha(1);
    }
};
VEL_REGISTER(core_test_halfbox) {}

namespace {

TEST(CoreBorderLayout, WholeScaleCentredOrHandheldFourThirds) {
    const struct {
        double ww, wh;
        bool sw;
        double scale, x0, y0;
        bool smooth;
    } cases[] = {
        {1920, 1080, false, 2, 320, 60, false},      {1920, 1080, true, 2, 320, 60, false},
        {1280, 720, true, 4.0 / 3.0, 213, 40, true}, {1280, 720, false, 1, 320, 120, false},
        {2560, 1440, false, 3, 320, 0, false},       {640, 480, false, 1, 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.ww) + "x" + std::to_string(c.wh));
        const border_layout l = scr_border_layout(c.ww, c.wh, 640, 480, c.sw);
        EXPECT_NEAR(l.scale, c.scale, 1e-12);
        EXPECT_EQ(l.x0, c.x0);
        EXPECT_EQ(l.y0, c.y0);
        EXPECT_EQ(l.smooth, c.smooth);
    }
}

class CoreBorder : public core_test::CoreWorld {
protected:
    obj_border_controller* b = nullptr;
    void SetUp() override {
        CoreWorld::SetUp();
        eng::set_platform_kind(eng::PlatformKind::ps5);
        global.is_console = true;
        global.screen_border_id = "Dynamic";
        load_rooms();
        // Not the first room: its start-up would reset the border type.
        go(20122);
        b = eng::instance_create<obj_border_controller>(0, 0);
        step();  // the first Dynamic frame starts the border black
    }
    void go(int id) { eng::world().enter_room_now(scr_get_room_by_id(id)); }
    // Frames until the border is fully shown (or hidden), at most `limit`.
    int frames_until(double alpha, int limit = 200) {
        for (int n = 0; n < limit; ++n) {
            if (std::fabs(b->border_alpha - alpha) < 1e-9) return n;
            step();
        }
        return -1;
    }
};

TEST_F(CoreBorder, DynamicArtByAreaRoomAndStory) {
    const struct {
        int room;
        double darkzone, plot;
        const char* art;
    } cases[] = {
        {20050, 0, 0, "spr_border_light"},      {20050, 1, 0, "spr_border_dark"},
        {20241, 0, 0, "spr_border_dark"},       {20234, 0, 0, "spr_border_dark"},
        {20084, 0, 0, "spr_border_cyberfield"}, {20117, 1, 0, "spr_border_cyberfield"},
        {20118, 1, 0, "spr_border_cybercity"},  {20159, 1, 0, "spr_border_cybercity"},
        {20160, 1, 0, "spr_border_mansion"},    {20003, 1, 0, "spr_border_mansion"},
        {20215, 1, 0, "spr_border_mansion"},    {20237, 0, 199, "spr_border_cyberfield"},
        {20237, 0, 200, "spr_border_light"},    {20238, 0, 0, "spr_border_mansion"},
        {20239, 0, 0, "spr_border_cybercity"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.room);
        global.darkzone = c.darkzone;
        global.plot = c.plot;
        go(c.room);
        step();
        EXPECT_EQ(b->_border_image, eng::sprite_find(c.art));
    }
}

TEST_F(CoreBorder, BlackInTheOpeningRoomThenFadesInOverTheCyberField) {
    go(20002);
    step(3);
    EXPECT_EQ(b->border_alpha, 0);
    EXPECT_TRUE(global.disable_border);
    go(20090);
    const int n = frames_until(1);
    EXPECT_GE(n, 40);
    EXPECT_LE(n, 41);
    EXPECT_FALSE(global.disable_border);
    EXPECT_EQ(b->_border_image, eng::sprite_find("spr_border_cyberfield"));
}

TEST_F(CoreBorder, BasementHidesAtOnceAndAFadeOutRoomTakesAHundredFrames) {
    b->border_alpha = 1;
    go(20185);
    step();
    EXPECT_EQ(b->border_alpha, 0);
    b->border_alpha = 1;
    go(20179);
    const int n = frames_until(0);
    EXPECT_GE(n, 99);
    EXPECT_LE(n, 101);
}

TEST_F(CoreBorder, ALeftoverFadeOutBlocksAPlainFadeIn) {
    b->border_alpha = 1;
    go(20179);
    step(5);    // the fade-out flag is now set
    go(20122);  // its rule only sets the fade-in flag
    const double before = b->border_alpha;
    step(10);
    EXPECT_LT(b->border_alpha, before);
    go(20162);  // this rule clears the fade-out flag
    step(5);
    EXPECT_FALSE(b->border_fade_out);
    EXPECT_TRUE(b->border_fade_in);
}

TEST_F(CoreBorder, ReturnToTitleFadesOutFastUnlessTheChapterWasWon) {
    b->border_alpha = 1;
    go(20122);
    step();
    global.chapter_return = 1.0;
    EXPECT_EQ(frames_until(0, 40), 21);  // one frame to set the flag, then 20 of 0.05
    EXPECT_EQ(b->border_fade_value, 0.05);
    // With a completed save the room's own rule goes on applying.
    global.game_won = true;
    go(20130);
    step();
    EXPECT_EQ(b->border_alpha, 1);
}

TEST_F(CoreBorder, SimpleKeepsItsOpacityUntilASavePointRoomAndNoneRunsNoRule) {
    global.screen_border_id = "シンプル";
    b->border_alpha = 0.3;
    b->border_fade_in = b->border_fade_out = false;
    go(20185);
    step(3);
    EXPECT_EQ(b->border_alpha, 0.3);
    global.screen_border_id = "None";
    go(20002);
    step(3);
    EXPECT_EQ(b->border_alpha, 0.3);
    scr_enable_screen_border(0);
    EXPECT_FALSE(global.screen_border_active);
    scr_enable_screen_border(2);
    EXPECT_TRUE(global.screen_border_active);
}

// A small square drawn in the GUI, which must land on the game picture, not the window.
class core_test_guibox : public eng::Instance {
    VEL_OBJECT(core_test_guibox, eng::Instance)
public:
    void draw() override {}
    void draw_gui() override {
        eng::draw_set_colour(eng::c_lime);
        eng::draw_rectangle(600, 440, 609, 449, false);
    }
};
VEL_REGISTER(core_test_guibox) {}

class CoreBorderPicture : public core_test::CoreWorld {
protected:
    obj_border_controller* b = nullptr;
    // One frame of the small scene on the PC (no border) or on a console with the given
    // screen, the border fully shown.
    void frame_picture(eng::PlatformKind kind, int dw = 1920, int dh = 1080,
                       const char* type = "Dynamic", double alpha = 1) {
        eng::world().reset();
        eng::render_reset();
        eng::platform_set_fake_display(dw, dh);
        const bool console = kind != eng::PlatformKind::pc;
        eng::set_platform_kind(kind);
        global.is_console = console;
        global.screen_border_id = type;
        scr_enable_screen_border(console && std::string(type) != "None");
        eng::application_surface_draw_enable(!console);
        plain_room();
        eng::world().room_state().colour = 0x402010;
        b = console ? eng::instance_create<obj_border_controller>(0, 0) : nullptr;
        eng::instance_create<core_test_halfbox>(0, 0);
        eng::instance_create<core_test_guibox>(0, 0);
        step();
        if (b) b->border_alpha = alpha;
        step();
    }
    std::vector<uint32_t> pc_picture() {
        frame_picture(eng::PlatformKind::pc);
        EXPECT_EQ(eng::screen_get_width(), 640);
        return {eng::screen_pixels(), eng::screen_pixels() + 640 * 480};
    }
    uint32_t at(int x, int y) const {
        return eng::screen_pixels()[size_t(y) * size_t(eng::screen_get_width()) + size_t(x)];
    }
    // The art's own pixel, as the window shows it (a 1920-wide window draws it unscaled).
    static uint32_t art_pixel(const char* name, int x, int y) {
        const eng::Sprite* s = eng::sprite_get(eng::sprite_find(name));
        return s ? s->frames[0].at(x, y) | 0xFF000000u : 0;
    }
    void TearDown() override {
        eng::application_surface_draw_enable(true);
        eng::platform_set_fake_display(1920, 1080);
        eng::render_reset();
        CoreWorld::TearDown();
    }
};

TEST_F(CoreBorderPicture, ConsoleWindowShowsTheBorderAroundTheScaledPicture) {
    const std::vector<uint32_t> pc = pc_picture();
    frame_picture(eng::PlatformKind::ps5);
    ASSERT_EQ(eng::screen_get_width(), 1920);
    ASSERT_EQ(eng::screen_get_height(), 1080);
    EXPECT_EQ(global.window_scale, 2);
    // The game picture, GUI included, is the PC's at twice the size at (320, 60), opaque.
    int wrong = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            for (int d = 0; d < 4; ++d)
                if (at(320 + 2 * x + d % 2, 60 + 2 * y + d / 2) != pc[size_t(y) * 640 + size_t(x)])
                    ++wrong;
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(at(320 + 2 * 30, 60 + 2 * 30) >> 24, 0xFFu);
    // Around it, the light-world art.
    for (auto [x, y] : {std::pair{5, 5}, {319, 540}, {1600, 1079}, {960, 59}, {960, 1020}})
        EXPECT_EQ(at(x, y) | 0xFF000000u, art_pixel("spr_border_light", x, y)) << x << "," << y;
}

// The whole window of a console, border half faded in, as the player sees it.
TEST_F(CoreBorderPicture, BorderScreenshot) {
    frame_picture(eng::PlatformKind::ps5, 1920, 1080, "Dynamic", 0.5);
    EXPECT_EQ(eng::screen_hash(), 0x98d612804f126bb4ull) << std::hex << eng::screen_hash();
}

TEST_F(CoreBorderPicture, TheVeilDarkensOnlyTheBorderAndNoneLeavesItBlack) {
    const struct {
        const char* type;
        double alpha;
        double art_weight;  // how much of the art shows through
    } cases[] = {{"Dynamic", 1, 1}, {"Dynamic", 0.5, 0.5}, {"Dynamic", 0, 0}, {"Simple", 1, 1},
                 {"None", 1, 0}};
    const std::vector<uint32_t> pc = pc_picture();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.alpha));
        frame_picture(eng::PlatformKind::ps4, 1920, 1080, c.type, c.alpha);
        const char* art = std::string(c.type) == "Simple" ? "spr_border_simple" : "spr_border_light";
        const uint32_t full = art_pixel(art, 100, 100);
        const int red = int((full >> 16) & 255), seen = int((at(100, 100) >> 16) & 255);
        EXPECT_NEAR(seen, red * c.art_weight, 2);
        // The game picture itself is never darkened.
        EXPECT_EQ(at(320 + 2 * 30, 60 + 2 * 30), pc[30 * 640 + 30]);
    }
}

TEST_F(CoreBorderPicture, HandheldSwitchDrawsFourThirdsAtItsOffset) {
    frame_picture(eng::PlatformKind::switch_, 1280, 720);
    ASSERT_EQ(eng::screen_get_width(), 1280);
    EXPECT_NEAR(global.window_scale, 4.0 / 3.0, 1e-12);
    // The room's colour fills the picture from (213, 40) to about (1066, 680); the border
    // art (scaled to the 1280-wide window) lies outside it.
    const uint32_t room = 0xFF000000u | 0x102040u;
    EXPECT_EQ(at(213, 40), room);
    EXPECT_EQ(at(1065, 679), room);
    EXPECT_NE(at(212, 300), room);
    EXPECT_NE(at(1067, 300), room);
    EXPECT_NE(at(640, 39), room);
}

}  // namespace
