// Pictures of the rooms as shipped: the room files, fonts and sprite catalogue loaded, drawn
// frame by frame, with what a check of the screen needs.
#pragma once
#include <filesystem>
#include <string>

#include "engine/assets/sprite.h"
#include "engine/base/paths.h"
#include "engine/base/random.h"
#include "engine/render/render_batch.h"
#include "engine/render/surface.h"
#include "engine/render/font.h"
#include "story_fixture.h"
#include "tests/support/binary_path.h"

namespace story_test {

class ShippedPictures : public ShippedRooms {
protected:
    void SetUp() override {
        ShippedRooms::SetUp();
        eng::render_reset();
        eng::font_set_hex_dir("/usr/share/unifont");
        eng::font_catalog_load(eng::data_dir());
        eng::sprite_catalog_load(eng::data_dir());
        eng::random_set_seed(3);
    }
    void TearDown() override {
        eng::render_reset();
        ShippedRooms::TearDown();
    }
    static uint32_t rgb(uint32_t px) { return px & 0xFFFFFFu; }
    static uint32_t px(int x, int y) { return rgb(eng::screen_canvas().at(x, y)); }
    // Leaves the screen in the build folder (story_artefacts/) to be looked at.
    static void keep(const std::string& name) {
        namespace fs = std::filesystem;
        fs::path d = fs::path(velmorise_binary()).parent_path() / "story_artefacts";
        fs::create_directories(d);
        eng::save_png(eng::screen_canvas(), (d / name).string());
    }
    // The share of the instance's opaque pixels (its current frame, unrotated) that show on the
    // screen unchanged where it stands, through view 0 at its port's scale.
    static double drawn_share(const eng::Instance& i) {
        const eng::Sprite* s = eng::sprite_get(i.sprite_index);
        if (!s || s->frames.empty()) return 0;
        const eng::Image& f = s->frames[size_t(i.image_index) % s->frames.size()];
        const eng::View& v = eng::world().room_state().views[0];
        const double sx_scale = v.port_w / v.w, sy_scale = v.port_h / v.h;
        int all = 0, same = 0;
        for (int j = 0; j < f.h; ++j)
            for (int k = 0; k < f.w; ++k) {
                const int sx = int(sx_scale * (i.x - v.x + (k - s->xorigin) * i.image_xscale));
                const int sy = int(sy_scale * (i.y - v.y + (j - s->yorigin) * i.image_yscale));
                if (sx < 0 || sy < 0 || sx >= 640 || sy >= 480 || (f.at(k, j) >> 24) != 0xFF) continue;
                ++all;
                same += px(sx, sy) == rgb(f.at(k, j));
            }
        return all ? double(same) / all : 0;
    }
};

}  // namespace story_test
