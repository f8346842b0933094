// Enlarged sprite frames made once: a frame drawn enlarged (filtered or not) comes out the same
// wherever it lands but for where the pixel grid cuts it. So each frame, mirror and cut is
// enlarged once, onto a surface of its own, and every draw after that is that surface at a
// whole pixel, one texel a pixel: the same pixels as enlarging it each time, at the cost of a
// plain copy. The queen's glow (twenty filtered copies a frame) and the arcade screen's grid.
#pragma once
#include <cstdint>

#include "engine/base/color.h"

namespace boxing {

// Off, every enlarged draw is enlarged as it is drawn (the same picture; the benchmark and a
// test compare the two).
extern bool enlarge_once;

class ScaledPictures {
public:
    ScaledPictures() = default;
    ScaledPictures(const ScaledPictures&) = delete;
    ScaledPictures& operator=(const ScaledPictures&) = delete;
    // Draws sprite frame `frame` at (x, y), scaled by powers of two, upright and tinted, as
    // draw_sprite_ext would with the texture filter `filtered` under the blend mode the caller
    // set: bm_add, or bm_normal when not filtered. False, having drawn nothing, where the
    // picture could differ (a view that scales, a position whose distances to the pixels would
    // round, a surface as the target): then the caller draws it plainly.
    bool draw(int sprite, double frame, double x, double y, double xscale, double yscale, eng::Color colour,
              double alpha, bool filtered);
    // Frees the surfaces (the owner's cleanup: they outlive nothing else).
    void clear();
    // Enlarged frames held; once there are kEntries, another is made over an old one's surface.
    int held() const;
    // Her frames in a round, both ways, both cuts, and those of copies she sent off while
    // moving between pixels (each has two cuts as it rises).
    static constexpr int kEntries = 64;

private:
    struct Entry {
        int sprite = -1, frame = 0;
        double xscale = 0, yscale = 0;
        bool filtered = false;
        double cut_x = 0, cut_y = 0;  // the fraction of a pixel past which the corner falls
        int surface = -1;
        int w = 0, h = 0, left = 0, top = 0;  // where the origin falls in it
        uint64_t used = 0;
    };
    Entry entries_[kEntries];
    uint64_t clock_ = 0;
    // The entry for one frame, mirror and cut, made (or remade in the least recently used
    // place) when missing; null when no surface could be made.
    const Entry* picture(int sprite, int frame, double xscale, double yscale, double cut_x, double cut_y,
                         bool filtered);
};

}  // namespace boxing
