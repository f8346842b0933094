#include "game/core/border.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core_world_fixture.h"
#include "game/core/globals.h"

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

class CoreBorderPicture : public core_test::CoreWorld {
protected:
    uint64_t frame_picture(bool console) {
        eng::world().reset();
        eng::render_reset();
        eng::set_platform_kind(console ? eng::PlatformKind::ps5 : eng::PlatformKind::pc);
        global.is_console = console;
        global.screen_border_id = "Dynamic";
        eng::application_surface_draw_enable(!console);
        plain_room();
        eng::world().room_state().colour = 0x402010;
        if (console) eng::instance_create<obj_border_controller>(0, 0);
        eng::instance_create<core_test_halfbox>(0, 0);
        step(2);
        return eng::screen_hash();
    }
    void TearDown() override {
        eng::application_surface_draw_enable(true);
        CoreWorld::TearDown();
    }
};

TEST_F(CoreBorderPicture, ConsoleShowsTheSamePictureAsThePc) {
    const uint64_t pc = frame_picture(false);
    const uint64_t ps5 = frame_picture(true);
    EXPECT_EQ(ps5, pc);
    // Every shown pixel is opaque.
    const uint32_t* px = eng::screen_pixels();
    EXPECT_EQ(px[30 * 640 + 30] >> 24, 0xFFu);
}

}  // namespace
