/*
 * Collects shrunken screenshots and lays them out as a grid in one image. add halves a screen at
 * once, so the full-size picture is not kept; compose then sizes every cell for the largest
 * thumbnail, draws a labelled strip and copies the thumbnail under it. save composes afresh and
 * writes the result as a PNG.
 */
#include "engine/harness/sheet.h"

#include <algorithm>

#include "engine/render/font.h"
#include "engine/render/surface.h"

namespace eng {
namespace {

constexpr int columns = 4, label_h = 18, gap = 2;
constexpr uint32_t strip = 0xFF303030u, background = 0xFF101010u;

// Half size, each pixel the mean of four, so one-pixel lines stay visible.
Image halve(const Image& im) {
    Image t;
    // A side of one pixel still gives a thumbnail of one; an odd side loses its last row or
    // column, so 5 pixels become 2.
    t.w = std::max(1, im.w / 2);
    t.h = std::max(1, im.h / 2);
    t.px.assign(size_t(t.w) * size_t(t.h), 0xFF000000u);
    for (int y = 0; y < t.h; ++y)
        for (int x = 0; x < t.w; ++x) {
            uint32_t sum[3] = {0, 0, 0};
            int n = 0;
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) {
                    int sx = x * 2 + dx, sy = y * 2 + dy;
                    // Only a source one pixel wide or high gets here; n then counts the pixels
                    // really read, keeping the mean right.
                    if (sx >= im.w || sy >= im.h) continue;
                    uint32_t p = im.at(sx, sy);
                    for (int c = 0; c < 3; ++c) sum[c] += p >> (c * 8) & 0xFF;
                    ++n;
                }
            uint32_t out = 0xFF000000u;
            for (int c = 0; c < 3; ++c) out |= (sum[c] / uint32_t(std::max(n, 1))) << (c * 8);
            t.px[size_t(y) * size_t(t.w) + size_t(x)] = out;
        }
    return t;
}

void label(Image& sheet, int x, int y, int max_w, const std::string& text) {
    std::vector<uint32_t> cps;
    utf8_decode_into(text, cps);
    int pen = x;
    for (uint32_t cp : cps) {
        Glyph g = font_glyph(-1, cp);
        if (!g.img) continue;
        int adv = std::max(1, int(g.advance));
        // The text is cut before the first glyph that would pass max_w, so it never runs into the
        // next cell.
        if (pen + adv > x + max_w) break;
        for (int gy = 0; gy < g.img->h; ++gy)
            for (int gx = 0; gx < g.img->w; ++gx) {
                int sx = pen + gx, sy = y + gy;
                if (sx < 0 || sy < 0 || sx >= sheet.w || sy >= sheet.h) continue;
                // Any pixel that is not fully transparent becomes solid white; nothing is blended.
                if (g.img->at(gx, gy) >> 24)
                    sheet.px[size_t(sy) * size_t(sheet.w) + size_t(sx)] = 0xFFFFFFFFu;
            }
        pen += adv;
    }
}

}  // namespace

void ContactSheet::add(const Image& screen, long frame, const std::string& name) {
    Tile t;
    t.thumb = halve(screen);
    t.frame = frame;
    size_t slash = name.find_last_of('/');
    t.name = slash == std::string::npos ? name : name.substr(slash + 1);
    tiles_.push_back(std::move(t));
}

Image ContactSheet::compose() const {
    Image sheet;
    if (tiles_.empty()) return sheet;
    int tw = 0, th = 0;
    for (const Tile& t : tiles_) {
        tw = std::max(tw, t.thumb.w);
        th = std::max(th, t.thumb.h);
    }
    int cols = std::min<int>(columns, int(tiles_.size()));
    // Rounds up: 5 tiles in 4 columns give (5 + 3) / 4 = 2 rows.
    int rows = (int(tiles_.size()) + cols - 1) / cols;
    // The gap is counted once per cell and once more for the sheet's far edge: four 160-wide
    // thumbnails give 4 * 162 + 2 = 650 pixels.
    int cw = tw + gap, ch = th + label_h + gap;
    sheet.w = cols * cw + gap;
    sheet.h = rows * ch + gap;
    sheet.px.assign(size_t(sheet.w) * size_t(sheet.h), background);
    for (size_t i = 0; i < tiles_.size(); ++i) {
        const Tile& t = tiles_[i];
        int ox = gap + int(i % size_t(cols)) * cw, oy = gap + int(i / size_t(cols)) * ch;
        for (int y = 0; y < label_h; ++y)
            std::fill_n(sheet.px.begin() + long(size_t(oy + y) * size_t(sheet.w) + size_t(ox)), tw,
                        strip);
        label(sheet, ox + 2, oy + 1, tw - 4, "frame " + std::to_string(t.frame) + "  " + t.name);
        // A thumbnail smaller than the cell sits at its top left, with background showing in the
        // rest.
        for (int y = 0; y < t.thumb.h; ++y)
            std::copy_n(
                t.thumb.px.begin() + long(size_t(y) * size_t(t.thumb.w)), t.thumb.w,
                sheet.px.begin() + long(size_t(oy + label_h + y) * size_t(sheet.w) + size_t(ox)));
    }
    return sheet;
}

bool ContactSheet::save(const std::string& path) const {
    Image s = compose();
    // With no tiles the sheet has no pixels, so nothing is written and the result is false.
    return !s.px.empty() && save_png(s, path);
}

}  // namespace eng
