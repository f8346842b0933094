// A picture drawn first thing onto a target that holds only its fill colour (a menu's or a
// shop's backdrop), kept as a copy of its box: while what it is drawn from and the fill stay
// the same, the copy is put back instead of drawing it again. The same pixels, since the
// same draws over the same pixels give the same result.
//
// It holds on the application surface under a view that moves room points onto target pixels
// by a whole-pixel shift and a scale of 1, 2 or 4, with the draw state the plain one (normal
// blending, all channels written, no alpha test, fog, palette or filtering).
#pragma once
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

class BarePicture {
public:
    static constexpr std::size_t kKey = 16;
    using Key = std::array<double, kKey>;

    BarePicture() = default;
    BarePicture(const BarePicture&) = delete;
    BarePicture& operator=(const BarePicture&) = delete;

    // Before drawing the picture for `key` within the room box [x0, x1] × [y0, y1]: true when
    // the kept copy was put back (nothing left to draw); false when the caller draws it, and
    // then calls `keep`.
    bool put_back(const Key& key, double x0, double y0, double x1, double y1);
    // The key of the copy kept, if there is one.
    bool held(Key& key) const {
        if (valid_) key = key_;
        return valid_;
    }
    // Like put_back, but puts the copy back whatever key it was kept for (the same box and
    // fill): the caller then repaints, over the bare fill, what differs between the two
    // pictures, and calls `keep`. False when it cannot (nothing was put back): the caller
    // draws the whole picture, and calls `keep`.
    bool put_back_as(const Key& key, double x0, double y0, double x1, double y1);
    // The fill under the copy last put back.
    uint32_t fill() const { return fill_; }
    // After the caller drew it: keeps its box when it was drawn onto a bare target.
    void keep();
    // An alpha as the renderer takes it, one of 256 steps: alphas of one step draw alike.
    static int alpha_byte(double a) {
        if (!(a > 0)) return 0;
        return a >= 1 ? 255 : int(std::lround(a * 255));
    }
    // Frees the surface (from the owner's cleanup: the renderer may be gone by its destructor).
    void release();

private:
    // The box and fill for a picture drawn now; false when a copy cannot stand in for it.
    bool place(double x0, double y0, double x1, double y1, uint32_t& fill, bool& same_box);
    bool holds_box() const;
    void draw_copy() const;

    int surface_ = -1;
    bool valid_ = false, drawing_ = false;
    Key key_{}, drawn_key_{};
    uint32_t fill_ = 0, drawn_fill_ = 0;
    double scale_ = 1, room_x_ = 0, room_y_ = 0;  // where the box's corner lies in the room
    int l_ = 0, t_ = 0, w_ = 0, h_ = 0;  // the box in target pixels
};
