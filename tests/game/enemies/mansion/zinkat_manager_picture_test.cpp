// The cat manager is a puppet of six parts, each its own picture at twice its size, swaying by
// her phase counter: the head bobs three pixels and tilts, the body two, the tail and the whip
// hand swing, the legs stand still. Read back off the screen: where each part's colour is.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/assets/sprite.h"
#include "engine/assets/sprite_index.h"
#include "engine/base/mathx.h"
#include "engine/render/surface.h"
#include "engine/assets/image.h"
#include "game/enemies/mansion/zinkat_manager.h"
#include "tests/game/battle/present/present_fixture.h"
#include "tests/support/binary_path.h"

namespace {
using present_test::Screen;

// The part pictures' colours and where each part sits on its picture (left, top, right, bottom).
struct Part {
    const char* sprite;
    uint32_t rgb;
    int l, t, r, b;
};
const Part parts[6] = {
    {"spr_zm_head", 0xE678C8, 16, 2, 33, 17},     {"spr_zm_body", 0x5A3CA0, 17, 18, 32, 40},
    {"spr_zm_tail", 0xFAC83C, 33, 30, 47, 36},    {"spr_zm_whiphand", 0x3CC8DC, 2, 20, 15, 27},
    {"spr_zm_hand", 0x78DC5A, 34, 20, 46, 27},    {"spr_zm_legs", 0x46465A, 18, 41, 31, 59},
};

class ManagerPuppet : public Screen {
protected:
    obj_zinkat_manager_enemy* m = nullptr;
    void SetUp() override {
        Screen::SetUp();
        global.monster[0] = 1;
        global.mercymax[0] = 100;
        m = eng::world().create<obj_zinkat_manager_enemy>(300, 150);
        m->myself = 0;
        m->init = 1;
    }
    // The centre of the pixels of one colour, and how many there are.
    static int centroid(uint32_t rgb, double& cx, double& cy) {
        const auto& c = eng::screen_canvas();
        double sx = 0, sy = 0;
        int n = 0;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x)
                if ((c.at(x, y) & 0xFFFFFF) == rgb) sx += x + 0.5, sy += y + 0.5, ++n;
        if (n) cx = sx / n, cy = sy / n;
        return n;
    }
    // Where part i's centre must be drawn at phase t.
    void expected(int i, double t, double& ex, double& ey) {
        const eng::Sprite* s = eng::sprite_get(eng::sprite_find(parts[i].sprite));
        ASSERT_NE(s, nullptr);
        double dx = 0, dy = 0, angle = 0;
        for (const auto& p : zinkat_manager::idle_pose(t))
            if (p.part == i) dx = p.dx, dy = p.dy, angle = p.angle;
        const double px = m->x + 2 * s->xorigin - 22 + dx, py = m->y + 2 * s->yorigin - 6 + dy;
        const double ux = 2 * ((parts[i].l + parts[i].r + 1) / 2.0 - s->xorigin);
        const double uy = 2 * ((parts[i].t + parts[i].b + 1) / 2.0 - s->yorigin);
        ex = px + ux * eng::dcos(angle) + uy * eng::dsin(angle);
        ey = py - ux * eng::dsin(angle) + uy * eng::dcos(angle);
    }
    void save(const std::string& name) {
        namespace fs = std::filesystem;
        fs::path d = fs::path(velmorise_binary()).parent_path() / "mansion_artefacts";
        fs::create_directories(d);
        eng::save_png(eng::screen_canvas(), (d / name).string());
    }
};

TEST_F(ManagerPuppet, EachPartSitsAndSwaysWhereItsPoseSays) {
    // Two phases a quarter turn of the sway apart: s = 0 and s = -1 (the counter grows by 1.5
    // in the drawing itself).
    for (double t : {0.0, 9 * eng::pi}) {
        m->timer = t - 1.5;
        frame();
        save("manager_puppet_" + std::to_string(int(t)) + ".png");
        for (int i = 0; i < 6; ++i) {
            double cx = 0, cy = 0, ex = 0, ey = 0;
            const int n = centroid(parts[i].rgb, cx, cy);
            const int area = 4 * (parts[i].r - parts[i].l + 1) * (parts[i].b - parts[i].t + 1);
            EXPECT_NEAR(n, area, area / 10) << parts[i].sprite << " shows whole, twice its size";
            expected(i, t, ex, ey);
            EXPECT_NEAR(cx, ex, 1.5) << parts[i].sprite << " at phase " << t;
            EXPECT_NEAR(cy, ey, 1.5) << parts[i].sprite << " at phase " << t;
        }
    }
}

TEST_F(ManagerPuppet, TheHeadBobsThreePixelsTheBodyTwoTheLegsNone) {
    double y0[6], y1[6], x0 = 0, x1 = 0;
    m->timer = -1.5;
    frame();
    for (int i = 0; i < 6; ++i) centroid(parts[i].rgb, x0, y0[i]);
    m->timer = 9 * eng::pi - 1.5;  // s = sin(1.5 pi) = -1
    frame();
    for (int i = 0; i < 6; ++i) centroid(parts[i].rgb, x1, y1[i]);
    EXPECT_NEAR(y1[5] - y0[5], 0, 0.01) << "the legs stand";
    EXPECT_NEAR(y1[1] - y0[1], -2, 0.25) << "the body rises 2 (within a pixel's rounding)";
    EXPECT_LT(y1[0] - y0[0], -2.5) << "the head rises about 3 and tilts";
}

TEST_F(ManagerPuppet, AtFullMercyTheSparedPartsAreDrawnInstead) {
    global.mercymod[0] = 100;
    frame();
    save("manager_puppet_spared.png");
    double cx = 0, cy = 0;
    for (const Part& p : parts) EXPECT_EQ(centroid(p.rgb, cx, cy), 0) << p.sprite << " gave way to its spared look";
    const uint32_t spared_head = 0xFA8CFF;  // the head's colour, lighter and bluer
    EXPECT_GT(centroid(spared_head, cx, cy), 0);
}

}  // namespace
