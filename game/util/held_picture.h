// A costly shape (a textured or shaded triangle, say) painted once into a surface the size of
// the target and blended from there on the frames after, while what it is painted from stays
// the same: the same pixels as painting it afresh each frame, for one blended copy of its box.
//
// It holds when the view moves room points onto target pixels by a whole-pixel shift and the
// draw state is the plain one (normal blending, nearest sampling, no palette): drawn otherwise,
// `ready` says no and the caller paints directly. The shape is painted in target pixels with
// blending off, so the parts it is painted from must not overlap one another.
#pragma once
#include <array>
#include <cstddef>

// Where room point (0, 0) lands in target pixels, when the view moves room points onto target
// pixels by a whole-pixel shift and nothing else; false otherwise.
bool whole_pixel_shift(double& sx, double& sy);

class HeldPicture {
public:
    static constexpr std::size_t kKey = 12;
    using Key = std::array<double, kKey>;

    HeldPicture() = default;
    HeldPicture(const HeldPicture&) = delete;
    HeldPicture& operator=(const HeldPicture&) = delete;

    // Whether the current view and draw state let a held picture stand in for painting; if so,
    // where room point (x, y) lands in target pixels.
    bool ready(double x, double y, double& tx, double& ty) const;
    // Whether the surface still holds the picture painted for `key`.
    bool holds(const Key& key) const;
    // Starts painting the picture for `key`: its surface becomes the target, cleared, with
    // blending off. Coordinates are target pixels until `end_paint`.
    void begin_paint(const Key& key);
    // Back to the previous target; the picture lies within the target pixels [x0, x1] × [y0, y1].
    void end_paint(double x0, double y0, double x1, double y1);
    // Blends the held picture onto the current target.
    void draw() const;
    // Frees the surface (from the owner's cleanup: the renderer may be gone by its destructor).
    void release();

private:
    int surface_ = -1;
    bool valid_ = false;
    Key key_{};
    int l_ = 0, t_ = 0, r_ = -1, b_ = -1;  // its box in target pixels, inclusive
};
