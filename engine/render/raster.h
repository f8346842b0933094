// The software rasteriser under the drawing API: pixel pipeline, blend maths and the shape
// kernels. Coordinates here are target pixels; pixel (x, y) has its centre at (x+0.5, y+0.5).
#pragma once
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace eng::raster {

// Colour replacements of an active palette swap, sorted by source RGB.
struct Palette {
    std::vector<std::pair<uint32_t, uint32_t>> map;  // 0x00RRGGBB -> 0x00RRGGBB
    // Returns the swapped pixel (alpha kept).
    uint32_t apply(uint32_t argb) const;
};

// Everything that decides what a fragment does to the target.
struct Pipe {
    bool blend = true;
    int sf = 4, df = 5;  // BlendFactor values (src_alpha, inv_src_alpha)
    bool rev_sub = false;  // dst*df - src*sf instead of a sum
    uint32_t mask = 0xFFFFFFFFu;  // ARGB bits written
    bool atest = false;
    int aref = 0;
    bool fog = false;
    uint32_t fog_rgb = 0;  // 0x00RRGGBB
    const Palette* pal = nullptr;
    bool bilinear = false;
    // Set by classify(): the loops that may skip the general path.
    // copy: blending off, nothing else in the way.
    enum Fast : uint8_t { generic, normal, additive, copy } fast = normal;
    void classify();
};

struct Target {
    uint32_t* px = nullptr;
    int w = 0, h = 0;  // stride is w
};

// A rectangle of an image to sample from.
struct Tex {
    const uint32_t* px = nullptr;
    int stride = 0;
    int x0 = 0, y0 = 0, w = 0, h = 0;
    // Where known (a picture that never changes): for each row of the whole picture px points
    // into, the first row of the run of rows equal to it across the picture's whole width.
    // Two rows with the same entry hold the same texels, so drawing need not compare them.
    const int32_t* runs = nullptr;
    // Where known (likewise): where the whole picture's visible texels lie along its diagonals,
    // x + y in [diag[0], diag[1]] and x - y in [diag[2], diag[3]] (diag[0] > diag[1] when all
    // are clear), texels counted from the picture's top-left.
    const int32_t* diag = nullptr;
};

// The runs of equal rows of a w x h picture (rows stride apart), into runs[0..h).
void find_row_runs(const uint32_t* px, int w, int h, int stride, int32_t* runs);
// The extent of a w x h picture's visible texels along its diagonals (Tex::diag), into diag.
void find_visible_diagonals(const uint32_t* px, int w, int h, int stride, int32_t diag[4]);

struct Vec2 {
    double x = 0, y = 0;
};

// Straight-alpha colour of a vertex, 0..255 per channel.
struct Rgba {
    int r = 255, g = 255, b = 255, a = 255;
};

// The texture rectangle mapped affinely: texel (u, v) of the rectangle lands at o + u*du + v*dv.
// col: tint at the rectangle's corners (top-left, top-right, bottom-right, bottom-left).
// Only target rows in [row0, row1) are touched, so row bands can be drawn apart (in any order,
// on any thread) with the same result.
void draw_para(const Target& t, const Pipe& p, const Tex& tex, Vec2 o, Vec2 du, Vec2 dv,
               const Rgba col[4], int row0 = 0, int row1 = 1 << 30);

// The same draw_para `times` over, one after another (a stack of one translucent picture, drawn
// again and again to darken it): the pixels the draws leave one by one, in one pass. False,
// having drawn nothing, where it does not apply (a pipe other than the plain blend, a picture of
// more than two million pixels: it keeps a copy of the picture's size for the fragments).
bool draw_para_times(const Target& t, const Pipe& p, const Tex& tex, Vec2 o, Vec2 du, Vec2 dv,
                     const Rgba col[4], int times, int row0 = 0, int row1 = 1 << 30);

struct Vtx {
    double x = 0, y = 0;
    double u = 0, v = 0;  // texel coordinates in the image
    Rgba c;
};
// A triangle, textured when tex is given (nearest or bilinear sampling, clamped to tex).
void draw_tri(const Target& t, const Pipe& p, const Tex* tex, const Vtx& a, const Vtx& b,
              const Vtx& c);

// Pixels whose centres lie in [x0, x1) × [y0, y1), one colour or a bilinear mix of four
// (top-left, top-right, bottom-right, bottom-left). Only target rows in [row0, row1) are
// touched, as with draw_para.
void fill_rect(const Target& t, const Pipe& p, double x0, double y0, double x1, double y1,
               const Rgba col[4], int row0 = 0, int row1 = 1 << 30);

// A rectangle of one colour for fill_rects: pixels whose centres lie in [x0, x1) × [y0, y1).
struct SolidRect {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    Rgba c;
};
// The pixels n fill_rect calls would leave, in order, through a pipe of the plain blend
// (p.fast == normal; any other pipe draws them one by one). Where several overlap, each pixel
// takes the overlapping colours at once from a table of what they make of each channel value,
// so a stack of translucent layers costs about one.
void fill_rects(const Target& t, const Pipe& p, const SolidRect* r, int n);

// Sets every pixel to argb through the write mask (no blending).
void clear(const Target& t, uint32_t argb, uint32_t mask);

// A run of target pixels x0..x1 (inclusive) of row y that a sprite row covered.
struct RowRun {
    int y, x0, x1;
    bool additive;
};
// Where a run's texels come from: the texture rectangle (untinted), the texel position at x0
// and the steps per pixel, 16.16 as the row kernels keep them.
struct RunTexels {
    const uint32_t* base = nullptr;
    uint32_t stride = 0, wf = 0, hf = 0;
    uint32_t u = 0, v = 0, du = 0, dv = 0;
};
// While set, draw_para's row kernels note every run they blend (for the floor benchmarks), and
// where given, its texels, one entry a run.
void set_run_log(std::vector<RowRun>* log, std::vector<RunTexels>* texels = nullptr);
// The plainest blend of those runs: one untinted source row each, no texel stepping, no row
// set-up. What the sprite kernels would cost if sampling and set-up were free.
void blend_runs(const Target& t, const uint32_t* src, const std::vector<RowRun>& runs);
// The same runs, each taking its own texels as the row kernels sample them, untinted, with no
// per-draw or per-row set-up: what the sprite kernels would cost if only set-up were free.
void sample_runs(const Target& t, const std::vector<RowRun>& runs, const std::vector<RunTexels>& texels);

// What one thread knows, while it draws a run of draws onto one picture and nothing else writes
// it, of which rows equal the row above: row y holds the same pixels as row y - 1 from column
// lo[y] to hi[y] (nothing where lo > hi, or where the run had not yet said so). A draw taking the
// same texels on both rows over those pixels then need not compare them. Each draw keeps it
// true for the rows it writes (see begin_draw, end_draw).
struct RowsKnown {
    const uint32_t* px = nullptr;  // the picture
    int pitch = 0, h = 0;
    int32_t* lo = nullptr;
    int32_t* hi = nullptr;
    uint64_t* set_by = nullptr;  // the draw that last said something of the row
    uint64_t first = 1;          // the run's first draw: anything older says nothing
    uint64_t draw = 0;           // the draw under way
    bool any = false;            // whether the run has said anything of any row yet

    bool equal(int y, int a, int e) const { return set_by[y] >= first && lo[y] <= a && hi[y] >= e; }
    // Row y equals the row above at least from a to e once the draw under way is done.
    void note(int y, int a, int e) {
        if (set_by[y] >= first && lo[y] <= hi[y] && lo[y] <= e + 1 && hi[y] + 1 >= a) {
            lo[y] = lo[y] < a ? lo[y] : a;
            hi[y] = hi[y] > e ? hi[y] : e;
        } else {
            lo[y] = a;
            hi[y] = e;
        }
        set_by[y] = draw;
        any = true;
    }
    // A new run: nothing known.
    void begin_run() {
        first = ++draw + 1;
        any = false;
    }
    void begin_draw() { ++draw; }
    // The draw just done wrote nothing outside rows y0..y1 - 1 and columns x0..x1: a row in
    // y0..y1 it did not speak for may have changed there, or the row above it may have.
    void end_draw(int y0, int y1, int x0, int x1) {
        if (!any) return;
        y0 = y0 < 0 ? 0 : y0;
        y1 = y1 > h - 1 ? h - 1 : y1;
        for (int y = y0; y <= y1; ++y) {
            if (set_by[y] == draw || lo[y] > x1 || hi[y] < x0) continue;
            // What is left on either side, the wider.
            const int left = x0 - lo[y], right = hi[y] - x1;
            if (left >= right) hi[y] = x0 - 1;
            else lo[y] = x1 + 1;
        }
    }
    // Rows y0..y1 - 1 were all set to one value across the picture's w pixels: each equals the
    // row above but the first, and row y1 is not known.
    void filled(int y0, int y1, int w) {
        ++draw;
        any = true;
        for (int y = y0 < 0 ? 0 : y0; y <= y1 && y < h; ++y) {
            const bool inside = y > y0 && y < y1;
            lo[y] = inside ? 0 : 1;
            hi[y] = inside ? w - 1 : 0;
            set_by[y] = draw;
        }
    }
};
// The rows known of the picture the calling thread draws onto now; null for none.
void set_rows_known(RowsKnown* k);
RowsKnown* rows_known();
// Those rows, where the calling thread keeps them for the picture at px (pitch apart).
inline RowsKnown* rows_known_of(const uint32_t* px, int pitch) {
    RowsKnown* k = rows_known();
    return k && k->px == px && k->pitch == pitch ? k : nullptr;
}

// dst[i] = src[i] with its alpha made opaque, for n pixels.
void copy_opaque(uint32_t* dst, const uint32_t* src, size_t n);

// Sprite rows go 16, 8 or 4 pixels at a time, the most the CPU allows (AVX-512, AVX2, baseline)
// up to n; every width gives the same pixels. For tests and benchmarks comparing them.
void set_max_lanes(int n);

// One fragment through the whole pipeline (fog, alpha test, blend, mask).
void put(const Pipe& p, uint32_t* dst, uint32_t r, uint32_t g, uint32_t b, uint32_t a);

inline uint32_t mul8(uint32_t a, uint32_t b) {
    uint32_t x = a * b + 128;
    return (x + (x >> 8)) >> 8;
}

}  // namespace eng::raster
