#include "engine/render/raster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>

#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#endif
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/render/raster_lanes.h"

namespace eng::raster {
namespace {

enum F : int {
    f_zero = 0,
    f_one,
    f_src_colour,
    f_inv_src_colour,
    f_src_alpha,
    f_inv_src_alpha,
    f_dest_alpha,
    f_inv_dest_alpha,
    f_dest_colour,
    f_inv_dest_colour,
    f_src_alpha_saturate,
};

inline uint32_t factor(int f, int ch, const uint32_t s[4], const uint32_t d[4]) {
    // ch: 0 b, 1 g, 2 r, 3 a
    switch (f) {
        case f_zero: return 0;
        case f_one: return 255;
        case f_src_colour: return s[ch];
        case f_inv_src_colour: return 255 - s[ch];
        case f_src_alpha: return s[3];
        case f_inv_src_alpha: return 255 - s[3];
        case f_dest_alpha: return d[3];
        case f_inv_dest_alpha: return 255 - d[3];
        case f_dest_colour: return d[ch];
        case f_inv_dest_colour: return 255 - d[ch];
        case f_src_alpha_saturate: return ch == 3 ? 255 : std::min(s[3], 255 - d[3]);
    }
    return 0;
}

// src*a + dst*(1-a) on all four channels, two lanes at a time.
inline uint32_t blend_normal(uint32_t d, uint32_t s, uint32_t a) {
    uint32_t ia = 255 - a;
    uint32_t rb = (s & 0x00FF00FFu) * a + (d & 0x00FF00FFu) * ia + 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    // The alpha lane carries s_alpha too, so it gets a*a + da*(1-a).
    uint32_t ag = ((s >> 8) & 0x00FF00FFu) * a + ((d >> 8) & 0x00FF00FFu) * ia + 0x00800080u;
    ag = (ag + ((ag >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
    return rb | ag;
}

// dst + src*a, saturating, on all four channels.
inline uint32_t blend_add(uint32_t d, uint32_t s, uint32_t a) {
    uint32_t r = std::min<uint32_t>(255, (d >> 16 & 255) + mul8(s >> 16 & 255, a));
    uint32_t g = std::min<uint32_t>(255, (d >> 8 & 255) + mul8(s >> 8 & 255, a));
    uint32_t b = std::min<uint32_t>(255, (d & 255) + mul8(s & 255, a));
    uint32_t al = std::min<uint32_t>(255, (d >> 24) + mul8(a, a));
    return al << 24 | r << 16 | g << 8 | b;
}

inline uint32_t tint(uint32_t t, const Rgba& c) {
    return mul8(t >> 24, uint32_t(c.a)) << 24 | mul8(t >> 16 & 255, uint32_t(c.r)) << 16 |
           mul8(t >> 8 & 255, uint32_t(c.g)) << 8 | mul8(t & 255, uint32_t(c.b));
}

inline void put_argb(const Pipe& p, uint32_t* dst, uint32_t s) {
    put(p, dst, s >> 16 & 255, s >> 8 & 255, s & 255, s >> 24);
}

// Subtracting with the usual factors (a cut-out): dst - src*a, put()'s general sum without its
// factor look-ups.
bool plain_subtract(const Pipe& p) {
    return p.blend && p.rev_sub && p.sf == f_src_alpha && p.df == f_one && !p.fog && !p.atest;
}
inline void put_subtract(const Pipe& p, uint32_t* dst, uint32_t s) {
    const uint32_t a = s >> 24;
    if (a == 0) return;  // takes nothing away
    const uint32_t d = *dst;
    auto sub = [a](uint32_t dc, uint32_t sc) {
        const int v = int(dc * 255) - int(sc * a);
        return v <= 0 ? 0u : uint32_t(v + 127) / 255;
    };
    const uint32_t out = sub(d >> 24, a) << 24 | sub(d >> 16 & 255, s >> 16 & 255) << 16 |
                         sub(d >> 8 & 255, s >> 8 & 255) << 8 | sub(d & 255, s & 255);
    *dst = (out & p.mask) | (d & ~p.mask);
}

inline uint32_t lerp8(uint32_t a, uint32_t b, uint32_t w /*0..256*/) {
    return (a * (256 - w) + b * w + 128) >> 8;
}

// sample_bilinear's sums, a 16-bit lane for each channel of a texel: across, mixed, packed.
[[gnu::always_inline]] inline uint64_t bilinear_lanes(uint32_t c) {
    uint64_t x = c;
    x = (x | x << 16) & 0x0000FFFF0000FFFFull;
    return (x | x << 8) & 0x00FF00FF00FF00FFull;
}
[[gnu::always_inline]] inline uint64_t bilinear_lerp(uint64_t a, uint64_t b, uint32_t w) {
    return ((a * (256 - w) + b * w + 0x0080008000800080ull) >> 8) & 0x00FF00FF00FF00FFull;
}
[[gnu::always_inline]] inline uint32_t bilinear_pack(uint64_t x) {
    x = (x | x >> 8) & 0x0000FFFF0000FFFFull;
    return uint32_t(x | x >> 16);
}

// The four texels around a sample, weighted wx across and wy down (0..256), as
// sample_bilinear mixes them.
[[gnu::always_inline]] inline uint32_t bilinear_mix(uint32_t c00, uint32_t c10, uint32_t c01, uint32_t c11,
                                                    uint32_t wx, uint32_t wy) {
    return bilinear_pack(bilinear_lerp(bilinear_lerp(bilinear_lanes(c00), bilinear_lanes(c10), wx),
                                       bilinear_lerp(bilinear_lanes(c01), bilinear_lanes(c11), wx), wy));
}

// Bilinear sample at fixed-point texel coordinates (16 fractional bits), clamped to the rect.
uint32_t sample_bilinear(const Tex& t, int64_t uf, int64_t vf) {
    uf -= 0x8000;
    vf -= 0x8000;
    int64_t xi = uf >> 16, yi = vf >> 16;
    uint32_t wx = uint32_t((uf & 0xFFFF) >> 8), wy = uint32_t((vf & 0xFFFF) >> 8);
    auto cx = [&](int64_t x) { return int(std::clamp<int64_t>(x, 0, t.w - 1)); };
    auto cy = [&](int64_t y) { return int(std::clamp<int64_t>(y, 0, t.h - 1)); };
    const uint32_t* r0 = t.px + size_t(t.y0 + cy(yi)) * size_t(t.stride) + t.x0;
    const uint32_t* r1 = t.px + size_t(t.y0 + cy(yi + 1)) * size_t(t.stride) + t.x0;
    uint32_t c00 = r0[cx(xi)], c10 = r0[cx(xi + 1)], c01 = r1[cx(xi)], c11 = r1[cx(xi + 1)];
    // lerp8 on the four channels at once, a 16-bit lane each: its sums stay below 2^16.
    auto lanes = [](uint32_t c) {
        uint64_t x = c;
        x = (x | x << 16) & 0x0000FFFF0000FFFFull;
        return (x | x << 8) & 0x00FF00FF00FF00FFull;
    };
    auto lerp4 = [](uint64_t a, uint64_t b, uint32_t w) {
        return ((a * (256 - w) + b * w + 0x0080008000800080ull) >> 8) & 0x00FF00FF00FF00FFull;
    };
    uint64_t x = lerp4(lerp4(lanes(c00), lanes(c10), wx), lerp4(lanes(c01), lanes(c11), wx), wy);
    x = (x | x >> 8) & 0x0000FFFF0000FFFFull;
    return uint32_t(x | x >> 16);
}

// llround without the library call (row set-ups and per-pixel colour mixes): adding the
// double just below one half, then truncating, rounds halves away from zero and nothing else.
[[gnu::always_inline]] inline int64_t round_half_away(double x) {
    if (!(std::fabs(x) < 4.0e18)) return std::llround(x);
    return int64_t(x + std::copysign(0.49999999999999994, x));
}

// The fixed-point span [a, b] (inclusive) of i for which 0 <= f0 + i*df < lim, within
// [lo, hi]. The estimate from the reals (inv = 1/df) only needs to be close: the integer test
// at both ends makes the result exact.
inline bool span1(int64_t f0, int64_t df, double inv, int64_t lim, int& lo, int& hi) {
    auto in = [&](int i) {
        int64_t f = f0 + int64_t(i) * df;
        return f >= 0 && f < lim;
    };
    if (df == 0) return in(lo);
    double t1 = double(-f0) * inv, t2 = double(lim - f0) * inv;
    double a = std::min(t1, t2) - 2, b = std::max(t1, t2) + 2;
    if (!(a <= hi && b >= lo)) return false;
    // Clamped before converting: a steep step puts the estimate far outside int.
    int na = int(std::floor(std::max(a, double(lo)))), nb = int(std::ceil(std::min(b, double(hi))));
    while (na <= nb && !in(na)) ++na;
    while (nb >= na && !in(nb)) --nb;
    lo = na;
    hi = nb;
    return na <= nb;
}

// At least the pixels i in [lo, hi] for which 0 <= f0 + i*df < lim, for kernels that check
// each pixel's texel position anyway. As reals those i run from -f0/df to (lim - f0)/df; the
// ends are worked out to far better than the margin, so no pixel is ever lost and at most one
// added at each end.
struct Cover {
    bool flat = true;  // df == 0: all or nothing
    int64_t lim = 0;
    double k = 0, lo_off = 0, hi_off = 0;  // the ends are f0 * k + lo_off and f0 * k + hi_off
    Cover(int64_t df, int64_t limit) : flat(df == 0), lim(limit) {
        if (flat) return;
        const double margin = 1e-6, inv = 1.0 / double(df), span = double(limit) * inv;
        k = -inv;
        lo_off = std::min(0.0, span) - margin;
        hi_off = std::max(0.0, span) + margin;
    }
    bool narrow(int64_t f0, int& lo, int& hi) const {
        if (flat) return f0 >= 0 && f0 < lim;
        double t = double(f0) * k;
        double a = std::max(t + lo_off, double(lo)), b = std::min(t + hi_off, double(hi));
        if (!(a <= b)) return false;
        lo = int(a);  // a >= lo >= 0: truncation is floor (a pixel early at worst)
        hi = int(b);
        return lo <= hi;
    }
};

void set_tint(Span& s, const Rgba& c) {
    s.tint_rb = uint32_t(c.b) | uint32_t(c.r) << 16;
    s.tint_ag = uint32_t(c.g) | uint32_t(c.a) << 16;
}

int max_lanes = 16;

// The widest row kernel this CPU runs, within max_lanes; narrow quads (glyphs) take at most 8,
// which fits their rows without idle lanes.
SpanFn pick_span(Blend b, bool tint, bool contig, int width) {
#if defined(__GNUC__) && defined(__x86_64__)
    static const bool has16 =
        __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw");
    static const bool has8 = __builtin_cpu_supports("avx2");
    SpanFn f = nullptr;
    if (max_lanes >= 16 && has16 && width > 12) f = span_fn_avx512(b, tint, contig);
    if (!f && max_lanes >= 8 && has8) f = span_fn_avx2(b, tint, contig);
    if (f) return f;
#endif
    return span_fn<4>(b, tint, contig);
}

// Whether rows this wide take the 16-pixel kernels.
bool sixteen_lanes(int width) {
#if defined(__GNUC__) && defined(__x86_64__)
    static const bool has16 =
        __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw");
    return max_lanes >= 16 && has16 && width > 12;
#else
    (void)width;
    return false;
#endif
}

// The kernel for a run of texels gathered into a straight line first (spread or turned back),
// blended in the draw's own mode.
SpanFn straight_span(const Pipe& p, int width) {
    const Blend bl = p.fast == Pipe::normal     ? Blend::normal
                     : p.fast == Pipe::additive ? Blend::add
                                                : Blend::copy;
    return pick_span(bl, false, true, width);
}

// A draw's batch of rows over such a gathered run: one texel a pixel, the same run every row.
Span straight_rows(const Span& span, const uint32_t* run, Row* rows) {
    Span sp = span;
    sp.base = run;
    sp.runs = nullptr;
    sp.stride = 0;
    sp.du = 0x10000;
    sp.dv = 0;
    sp.wf = sp.hf = 0xFFFFFFFFu;
    sp.rows = rows;
    sp.n = 0;
    return sp;
}

// Whether texel rows r0 and r1 hold the same texels from the one at 16.16 position u_first to
// the one at u_last (either way round).
bool same_texel_run(const uint32_t* base, uint32_t stride, int64_t r0, int64_t r1, int64_t u_first,
                    int64_t u_last) {
    const int64_t lo = std::min(u_first, u_last) >> 16, hi = std::max(u_first, u_last) >> 16;
    return std::memcmp(base + size_t(r0) * stride + lo, base + size_t(r1) * stride + lo,
                       size_t(hi - lo + 1) * 4) == 0;
}

// The quad kernels (rows worked out four at a time) where the CPU has AVX2; null elsewhere,
// where draw_para hands rows to the span kernels one batch at a time.
QuadFn pick_quad(Blend b, bool tint, bool contig, int width) {
#if defined(__GNUC__) && defined(__x86_64__)
    static const bool has16 =
        __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw");
    static const bool has8 = __builtin_cpu_supports("avx2");
    const bool narrow = width <= 12;
    QuadFn f = nullptr;
    if (max_lanes >= 16 && has16 && !narrow) f = quad_fn_avx512(b, tint, contig, narrow);
    if (!f && max_lanes >= 8 && has8) f = quad_fn_avx2(b, tint, contig, narrow);
    return f;
#else
    (void)b;
    (void)tint;
    (void)contig;
    (void)width;
    return nullptr;
#endif
}

// The widest full-row loops this CPU runs. Filling and copying are memory-bound (8 lanes are
// as fast as 16); a translucent layer over the whole view (a battle's darkening) does enough
// sums a pixel that 16 lanes halve its work where the CPU has them.
const Fills& fills() {
    static const Fills f = [] {
#if defined(__GNUC__) && defined(__x86_64__)
        if (__builtin_cpu_supports("avx2")) {
            Fills w = fills_avx2();
            if (w.fill) {
                if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw")) {
                    const Fills wide = fills_avx512();
                    if (wide.blend_solid) w.blend_solid = wide.blend_solid;
                }
                return w;
            }
        }
#endif
        return fills_n<4>();
    }();
    return f;
}
}  // namespace

void set_max_lanes(int n) { max_lanes = n; }

void find_row_runs(const uint32_t* px, int w, int h, int stride, int32_t* runs) {
    for (int y = 0; y < h; ++y)
        runs[y] = y > 0 && std::memcmp(px + size_t(y) * size_t(stride), px + size_t(y - 1) * size_t(stride),
                                       size_t(std::max(w, 0)) * 4) == 0
                      ? runs[y - 1]
                      : y;
}

void find_visible_diagonals(const uint32_t* px, int w, int h, int stride, int32_t diag[4]) {
    diag[0] = diag[2] = INT32_MAX;
    diag[1] = diag[3] = INT32_MIN;
    for (int y = 0; y < h; ++y) {
        const uint32_t* row = px + size_t(y) * size_t(stride);
        int a = 0, b = w - 1;
        while (a <= b && (row[a] >> 24) == 0) ++a;
        while (b >= a && (row[b] >> 24) == 0) --b;
        if (a > b) continue;
        // Along a row x + y and x - y both grow with x: its first and last visible texels
        // bound both.
        diag[0] = std::min(diag[0], a + y);
        diag[1] = std::max(diag[1], b + y);
        diag[2] = std::min(diag[2], a - y);
        diag[3] = std::max(diag[3], b - y);
    }
    if (diag[0] > diag[1]) diag[0] = 1, diag[1] = 0, diag[2] = 1, diag[3] = 0;
}

namespace {
std::vector<RowRun>* run_log = nullptr;
std::vector<RunTexels>* texel_log = nullptr;
thread_local RowsKnown* known_rows = nullptr;
}
void set_rows_known(RowsKnown* k) { known_rows = k; }
RowsKnown* rows_known() { return known_rows; }
void set_run_log(std::vector<RowRun>* log, std::vector<RunTexels>* texels) {
    run_log = log;
    texel_log = log ? texels : nullptr;
}

void blend_runs(const Target& t, const uint32_t* src, const std::vector<RowRun>& runs) {
    Span sp;
    sp.px = t.px;
    sp.pitch = t.w;
    sp.room = t.w;
    sp.base = src;
    sp.wf = sp.hf = 0xFFFFFFFFu;
    sp.du = 0x10000;
    Row rows[64];
    sp.rows = rows;
    SpanFn normal = pick_span(Blend::normal, false, true, t.w);
    SpanFn add = pick_span(Blend::add, false, true, t.w);
    for (size_t i = 0; i < runs.size();) {
        bool additive = runs[i].additive;
        sp.n = 0;
        for (; i < runs.size() && sp.n < 64 && runs[i].additive == additive; ++i)
            rows[sp.n++] = Row{runs[i].y, runs[i].x0, runs[i].x1, 0, 0};
        (additive ? add : normal)(sp);
    }
}

void sample_runs(const Target& t, const std::vector<RowRun>& runs, const std::vector<RunTexels>& texels) {
    Row rows[64];
    const size_t n = std::min(runs.size(), texels.size());
    for (size_t i = 0; i < n;) {
        // Runs of one draw share their texture and steps: a batch at a time.
        const RowRun& r0 = runs[i];
        const RunTexels& k0 = texels[i];
        Span sp;
        sp.px = t.px;
        sp.pitch = t.w;
        sp.room = t.w;
        sp.base = k0.base;
        sp.stride = k0.stride;
        sp.wf = k0.wf;
        sp.hf = k0.hf;
        sp.du = k0.du;
        sp.dv = k0.dv;
        sp.rows = rows;
        sp.n = 0;
        for (; i < n && sp.n < 64; ++i) {
            const RunTexels& k = texels[i];
            if (runs[i].additive != r0.additive || k.base != k0.base || k.du != k0.du || k.dv != k0.dv ||
                k.stride != k0.stride || k.wf != k0.wf || k.hf != k0.hf)
                break;
            rows[sp.n++] = Row{runs[i].y, runs[i].x0, runs[i].x1, k.u, k.v};
        }
        const bool contig = sp.du == 0x10000 && sp.dv == 0;
        pick_span(r0.additive ? Blend::add : Blend::normal, false, contig, t.w)(sp);
    }
}

void Pipe::classify() {
    bool plain = mask == 0xFFFFFFFFu && !atest && !fog && !pal && !bilinear && blend && !rev_sub;
    bool copying = mask == 0xFFFFFFFFu && !atest && !fog && !pal && !bilinear && !blend;
    if (plain && sf == f_src_alpha && df == f_inv_src_alpha) fast = normal;
    else if (plain && sf == f_src_alpha && df == f_one) fast = additive;
    else if (copying) fast = copy;
    else fast = generic;
}

uint32_t Palette::apply(uint32_t argb) const {
    uint32_t rgb = argb & 0xFFFFFFu;
    auto it = std::lower_bound(map.begin(), map.end(), rgb,
                               [](const auto& e, uint32_t v) { return e.first < v; });
    if (it == map.end() || it->first != rgb) return argb;
    return (argb & 0xFF000000u) | it->second;
}

void put(const Pipe& p, uint32_t* dst, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    if (p.fog) {
        r = p.fog_rgb >> 16 & 255;
        g = p.fog_rgb >> 8 & 255;
        b = p.fog_rgb & 255;
    }
    if (p.atest && int(a) <= p.aref) return;
    uint32_t d = *dst;
    if (p.fast == Pipe::normal) {
        if (a == 0) return;
        uint32_t s = a << 24 | r << 16 | g << 8 | b;
        *dst = a == 255 ? s : blend_normal(d, s, a);
        return;
    }
    if (p.fast == Pipe::additive) {
        if (a == 0) return;
        *dst = blend_add(d, a << 24 | r << 16 | g << 8 | b, a);
        return;
    }
    uint32_t out;
    if (!p.blend) {
        out = a << 24 | r << 16 | g << 8 | b;
    } else {
        const uint32_t s[4] = {b, g, r, a};
        const uint32_t dv[4] = {d & 255, d >> 8 & 255, d >> 16 & 255, d >> 24};
        out = 0;
        for (int ch = 0; ch < 4; ++ch) {
            int64_t x = int64_t(s[ch]) * factor(p.sf, ch, s, dv);
            int64_t y = int64_t(dv[ch]) * factor(p.df, ch, s, dv);
            int64_t v = p.rev_sub ? y - x : x + y;
            v = std::clamp<int64_t>(v, 0, 255 * 255);
            out |= uint32_t((v + 127) / 255) << (ch * 8);
        }
    }
    *dst = (out & p.mask) | (d & ~p.mask);
}

namespace {

// Pixels a..b of row d through the whole pipeline: filtering, palette, corner colours, any
// blend. Kept out of draw_para so its row loop stays small.
[[gnu::noinline]] void general_row(const Pipe& p, const Tex& tex, const Rgba col[4], uint32_t* d,
                                   int a, int b, int64_t uf, int64_t vf, int64_t dux,
                                   int64_t dvx) {
    bool uniform = true;
    for (int k = 1; k < 4; ++k)
        uniform = uniform && col[k].r == col[0].r && col[k].g == col[0].g &&
                  col[k].b == col[0].b && col[k].a == col[0].a;
    const double Wf = double(int64_t(tex.w) << 16), Hf = double(int64_t(tex.h) << 16);
    // Blending off with nothing else to apply is a straight copy (whole-window pictures).
    const Rgba& c0 = col[0];
    if (!p.blend && !p.bilinear && !p.pal && !p.fog && !p.atest && p.mask == 0xFFFFFFFFu &&
        uniform && c0.r == 255 && c0.g == 255 && c0.b == 255 && c0.a == 255) {
        if (dvx == 0) {
            const uint32_t* row =
                tex.px + size_t(tex.y0 + (vf >> 16)) * size_t(tex.stride) + size_t(tex.x0);
            if (dux == 0x10000) {
                std::copy_n(row + (uf >> 16), b - a + 1, d + a);
            } else {
                for (int i = a; i <= b; ++i, uf += dux) d[i] = row[uf >> 16];
            }
            return;
        }
        for (int i = a; i <= b; ++i, uf += dux, vf += dvx)
            d[i] = tex.px[size_t(tex.y0 + (vf >> 16)) * size_t(tex.stride) +
                          size_t(tex.x0 + (uf >> 16))];
        return;
    }
    // Blending off through a write mask or an alpha test (a mask's alpha drawn on its own):
    // each fragment stored as put() stores it, without its dispatch for every pixel.
    if (!p.blend && !p.bilinear && !p.pal && uniform) {
        const uint32_t keep = ~p.mask, fog = p.fog_rgb & 0xFFFFFFu;
        // Upright and untinted (a mask's pillars): one texel row, and white changes no texel.
        // The pipe is read once: a store to d could otherwise be taken to change it.
        if (dvx == 0 && c0.r == 255 && c0.g == 255 && c0.b == 255 && c0.a == 255) {
            const uint32_t* row =
                tex.px + size_t(tex.y0 + (vf >> 16)) * size_t(tex.stride) + size_t(tex.x0);
            const uint32_t mask = p.mask;
            const int aref = p.atest ? p.aref : -1;
            const bool fogged = p.fog;
            for (int i = a; i <= b; ++i, uf += dux) {
                const uint32_t s = row[uf >> 16], al = s >> 24;
                if (int(al) <= aref) continue;
                const uint32_t out = fogged ? (al << 24 | fog) : s;
                d[i] = (out & mask) | (d[i] & keep);
            }
            return;
        }
        for (int i = a; i <= b; ++i, uf += dux, vf += dvx) {
            const uint32_t s = tint(tex.px[size_t(tex.y0 + (vf >> 16)) * size_t(tex.stride) +
                                           size_t(tex.x0 + (uf >> 16))],
                                    c0);
            const uint32_t al = s >> 24;
            if (p.atest && int(al) <= p.aref) continue;
            const uint32_t out = p.fog ? (al << 24 | fog) : s;
            d[i] = (out & p.mask) | (d[i] & keep);
        }
        return;
    }
    // Blends whose factors come from the target's alpha (a colour painted through a mask) or
    // are nothing at all: put()'s sums, with the factors known before the row.
    const bool dest_mix = p.blend && !p.rev_sub && p.sf == f_dest_alpha && p.df == f_inv_dest_alpha;
    const bool zeroes = p.blend && !p.rev_sub && p.sf == f_zero && p.df == f_zero;
    if ((dest_mix || zeroes) && !p.bilinear && !p.pal && uniform) {
        const uint32_t keep = ~p.mask, fog = p.fog_rgb & 0xFFFFFFu;
        for (int i = a; i <= b; ++i, uf += dux, vf += dvx) {
            uint32_t s = tint(tex.px[size_t(tex.y0 + (vf >> 16)) * size_t(tex.stride) +
                                     size_t(tex.x0 + (uf >> 16))],
                              c0);
            const uint32_t al = s >> 24;
            if (p.atest && int(al) <= p.aref) continue;
            if (p.fog) s = al << 24 | fog;
            const uint32_t dd = d[i];
            uint32_t out = 0;
            if (dest_mix) {
                const uint32_t da = dd >> 24, ia = 255 - da;
                for (int ch = 0; ch < 4; ++ch) {
                    const uint32_t v = (s >> (8 * ch) & 255) * da + (dd >> (8 * ch) & 255) * ia;
                    out |= ((v + 127) / 255) << (8 * ch);
                }
            }
            d[i] = (out & p.mask) | (dd & keep);
        }
        return;
    }
    // Filtered and copied as it is (an enlarged frame made once, to be drawn many times):
    // the sample itself, which white leaves as it is, without put()'s dispatch for every pixel.
    // Upright, a row keeps its two texel rows and their weight, worked out once.
    if (!p.blend && p.bilinear && !p.pal && !p.fog && !p.atest && p.mask == 0xFFFFFFFFu && uniform &&
        c0.r == 255 && c0.g == 255 && c0.b == 255 && c0.a == 255) {
        if (dvx != 0) {
            for (int i = a; i <= b; ++i, uf += dux, vf += dvx) d[i] = sample_bilinear(tex, uf, vf);
            return;
        }
        const int64_t v = vf - 0x8000, yi = v >> 16;
        const uint32_t wy = uint32_t((v & 0xFFFF) >> 8);
        const uint32_t* r0 =
            tex.px + size_t(tex.y0 + std::clamp<int64_t>(yi, 0, tex.h - 1)) * size_t(tex.stride) + tex.x0;
        const uint32_t* r1 =
            tex.px + size_t(tex.y0 + std::clamp<int64_t>(yi + 1, 0, tex.h - 1)) * size_t(tex.stride) + tex.x0;
        for (int i = a; i <= b; ++i, uf += dux) {
            const int64_t u = uf - 0x8000, xi = u >> 16;
            const int x0 = int(std::clamp<int64_t>(xi, 0, tex.w - 1)), x1 = int(std::clamp<int64_t>(xi + 1, 0, tex.w - 1));
            d[i] = bilinear_mix(r0[x0], r0[x1], r1[x0], r1[x1], uint32_t((u & 0xFFFF) >> 8), wy);
        }
        return;
    }
    // A palette swap under the usual blend (enemies in their own colours): put()'s sums for
    // these factors are blend_normal's, so only the swap keeps the row off the fast kernels.
    if (p.pal && p.blend && !p.rev_sub && p.sf == f_src_alpha && p.df == f_inv_src_alpha &&
        !p.bilinear && !p.fog && !p.atest && p.mask == 0xFFFFFFFFu && uniform) {
        for (int i = a; i <= b; ++i, uf += dux, vf += dvx) {
            uint32_t s = tex.px[size_t(tex.y0 + (vf >> 16)) * size_t(tex.stride) +
                                size_t(tex.x0 + (uf >> 16))];
            if (!(s >> 24)) continue;
            s = tint(p.pal->apply(s), c0);
            const uint32_t al = s >> 24;
            if (al == 0) continue;
            d[i] = al == 255 ? s : blend_normal(d[i], s, al);
        }
        return;
    }
    const bool subtract = plain_subtract(p);
    // A cut-out in one colour (a shape taken out of a surface, a surface taken out of
    // another): put_subtract's sums, max(0, (d * 255 - s * a + 127) / 255) on every channel,
    // are d less round(s * a / 255), clamped at nothing, so four pixels go at once as a
    // saturating byte subtract of the texels scaled by their own alpha.
    if (subtract && !p.bilinear && !p.pal && uniform) {
        const bool white = c0.r == 255 && c0.g == 255 && c0.b == 255 && c0.a == 255;
        const uint32_t mask = p.mask, keep = ~p.mask;
        const uint32_t* const px = tex.px;
        const size_t stride = size_t(tex.stride), tx0 = size_t(tex.x0), ty0 = size_t(tex.y0);
        auto texel = [&](int64_t u, int64_t v) {
            const uint32_t t = px[(ty0 + size_t(v >> 16)) * stride + tx0 + size_t(u >> 16)];
            return white ? t : tint(t, c0);
        };
        int i = a;
#if defined(__SSE2__)
        const __m128i lo = _mm_set1_epi32(0x00FF00FF), half = _mm_set1_epi16(128),
                      k257 = _mm_set1_epi16(257), mk = _mm_set1_epi32(int(mask)),
                      kp = _mm_set1_epi32(int(keep));
        // Upright, one texel a pixel and untinted (a surface taken out of another): the
        // texels are read four at a time as they lie.
        const uint32_t* run = dvx == 0 && dux == 0x10000 && white
                                  ? px + (ty0 + size_t(vf >> 16)) * stride + tx0 + size_t(uf >> 16)
                                  : nullptr;
        for (; i + 3 <= b; i += 4) {
            __m128i s;
            if (run) {
                s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(run + (i - a)));
                uf += 4 * dux;
            } else {
                alignas(16) uint32_t t[4];
                for (int k = 0; k < 4; ++k, uf += dux, vf += dvx) t[k] = texel(uf, vf);
                s = _mm_load_si128(reinterpret_cast<const __m128i*>(t));
            }
            __m128i al = _mm_srli_epi32(s, 24);
            al = _mm_or_si128(al, _mm_slli_epi32(al, 16));
            const __m128i rb = _mm_mulhi_epu16(
                _mm_add_epi16(_mm_mullo_epi16(_mm_and_si128(s, lo), al), half), k257);
            const __m128i ag = _mm_mulhi_epu16(
                _mm_add_epi16(_mm_mullo_epi16(_mm_and_si128(_mm_srli_epi32(s, 8), lo), al), half), k257);
            const __m128i take = _mm_or_si128(rb, _mm_slli_epi32(ag, 8));
            __m128i* dp = reinterpret_cast<__m128i*>(d + i);
            const __m128i dv = _mm_loadu_si128(dp);
            const __m128i out = _mm_subs_epu8(dv, take);
            _mm_storeu_si128(dp, _mm_or_si128(_mm_and_si128(out, mk), _mm_and_si128(dv, kp)));
        }
#endif
        const Pipe q = p;  // read once: a store to d could otherwise be taken to change it
        for (; i <= b; ++i, uf += dux, vf += dvx) put_subtract(q, d + i, texel(uf, vf));
        return;
    }
    for (int i = a; i <= b; ++i, uf += dux, vf += dvx) {
        uint32_t s;
        if (p.bilinear) {
            s = sample_bilinear(tex, uf, vf);
        } else {
            s = tex.px[size_t(tex.y0 + (vf >> 16)) * size_t(tex.stride) +
                       size_t(tex.x0 + (uf >> 16))];
        }
        if (p.pal && (s >> 24)) s = p.pal->apply(s);
        Rgba k = col[0];
        if (!uniform) {
            double fu = double(uf) / Wf, fv = double(vf) / Hf;
            auto mix = [&](int Rgba::*m) {
                double top = col[0].*m + (col[1].*m - col[0].*m) * fu;
                double bot = col[3].*m + (col[2].*m - col[3].*m) * fu;
                return int(round_half_away(top + (bot - top) * fv));
            };
            k = Rgba{mix(&Rgba::r), mix(&Rgba::g), mix(&Rgba::b), mix(&Rgba::a)};
        }
        if (subtract) put_subtract(p, d + i, tint(s, k));
        else put_argb(p, d + i, tint(s, k));
    }
}

}  // namespace

namespace {

// The row kernels' view of a texture rectangle drawn onto t from column x0, stepping (du, dv)
// texels (16.16) a pixel along a row.
Span span_onto(const Target& t, const Tex& tex, int x0, int64_t du, int64_t dv) {
    Span s;
    s.px = t.px;
    s.pitch = t.w;
    s.x0 = x0;
    s.room = t.w - x0;
    s.base = tex.px + size_t(tex.y0) * size_t(tex.stride) + size_t(tex.x0);
    s.stride = uint32_t(tex.stride);
    s.wf = uint32_t(int64_t(tex.w) << 16);
    s.hf = uint32_t(int64_t(tex.h) << 16);
    s.du = uint32_t(uint64_t(du));
    s.dv = uint32_t(uint64_t(dv));
    s.runs = tex.runs ? tex.runs + tex.y0 : nullptr;
    return s;
}

// An upright quad one texel a pixel at a whole pixel (glyphs, most interface pictures): pixel
// (x, y) takes texel (x - o.x, y - o.y), as draw_para's general set-up works out, with none of
// its sums. False where it does not apply (or the CPU has no quad kernels).
bool draw_upright(const Target& t, const Pipe& p, const Tex& tex, Vec2 o, const Rgba col[4],
                  int row0, int row1) {
    if (p.fast == Pipe::generic || run_log) return false;
    if (!(std::fabs(o.x) < 1e9 && std::fabs(o.y) < 1e9)) return false;
    const int64_t ox = int64_t(o.x), oy = int64_t(o.y);
    if (double(ox) != o.x || double(oy) != o.y) return false;
    for (int k = 1; k < 4; ++k)
        if (col[k].r != col[0].r || col[k].g != col[0].g || col[k].b != col[0].b ||
            col[k].a != col[0].a)
            return false;
    const Rgba c = col[0];
    const bool tinted = !(c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255);
    const Blend b = p.fast == Pipe::normal     ? Blend::normal
                    : p.fast == Pipe::additive ? Blend::add
                                               : Blend::copy;
    const int64_t x0 = std::max<int64_t>(0, ox), x1 = std::min<int64_t>(t.w - 1, ox + tex.w - 1);
    const int64_t y0 = std::max<int64_t>({0, oy, row0});
    const int64_t y1 = std::min<int64_t>({t.h - 1, oy + tex.h - 1, int64_t(row1) - 1});
    QuadFn qf = pick_quad(b, tinted, true, int(std::clamp<int64_t>(x1 - x0 + 1, 0, 1 << 30)));
    if (!qf) return false;
    if (x0 > x1 || y0 > y1) return true;
    Quad q;
    Span& s = q.s;
    s = span_onto(t, tex, int(x0), 0x10000, 0);
    set_tint(s, c);
    q.y0 = int(y0);
    q.y1 = int(y1);
    q.w = int(x1 - x0);
    // Row y's texel row comes out of the quad kernel's sums as (y - o.y) * 2^16 + 2^15 exactly.
    q.oy = o.y;
    q.bv = 1;
    q.ua = 0;
    q.ub = int(x1 - x0);
    q.u0 = uint32_t(uint64_t(x0 - ox) << 16 | 0x8000u);
    q.hf = double(int64_t(tex.h) << 16);
    qf(q);
    return true;
}

}  // namespace

namespace {

// Fog over the usual blends (a white flash of a sprite): every fragment takes the fog colour
// and keeps its tinted alpha, so the texels can take both first, into a scratch copy, and be
// drawn untinted by the row kernels: the same fragments, so the same pixels.
bool draw_fogged(const Target& t, const Pipe& p, const Tex& tex, Vec2 o, Vec2 du, Vec2 dv,
                 const Rgba col[4], int row0, int row1) {
    if (!p.fog || !p.blend || p.rev_sub || p.atest || p.pal || p.bilinear || p.mask != 0xFFFFFFFFu ||
        p.sf != f_src_alpha || (p.df != f_inv_src_alpha && p.df != f_one))
        return false;
    for (int k = 1; k < 4; ++k)
        if (col[k].a != col[0].a) return false;  // the colours themselves give way to the fog
    // Taking every texel costs less than the general path's pixels unless the draw is shrunk
    // below an eighth of its area.
    if (!(std::fabs(du.x * dv.y - dv.x * du.y) >= 0.125)) return false;
    static thread_local std::vector<uint32_t> fogged;  // per thread, grown only
    const size_t n = size_t(tex.w) * size_t(tex.h);
    // Room at least doubled, so a few larger pictures in turn do not grow it every frame;
    // only what a picture uses is touched, so each drawing thread's copy stays as small.
    if (fogged.capacity() < n) fogged.reserve(std::max({n, 2 * fogged.capacity(), size_t(1) << 16}));
    if (fogged.size() < n) fogged.resize(n);
    const uint32_t ka = uint32_t(col[0].a), rgb = p.fog_rgb & 0xFFFFFFu;
    for (int y = 0; y < tex.h; ++y) {
        const uint32_t* src = tex.px + size_t(tex.y0 + y) * size_t(tex.stride) + size_t(tex.x0);
        uint32_t* d = fogged.data() + size_t(y) * size_t(tex.w);
        for (int x = 0; x < tex.w; ++x) d[x] = mul8(src[x] >> 24, ka) << 24 | rgb;
    }
    Pipe plain = p;
    plain.fog = false;
    plain.classify();
    const Rgba white[4] = {};
    draw_para(t, plain, Tex{fogged.data(), tex.w, 0, 0, tex.w, tex.h}, o, du, dv, white, row0, row1);
    return true;
}

// A picture turned a quarter, one texel a pixel both ways (a wall kept on its side, turned
// back onto the screen): target rows take texel columns, so four rows' columns are read at once,
// four texel rows at a time through 4x4 transposes, into four straight runs that the rows blend
// as a one-texel-a-pixel draw does. `texel_u(py)` is row py's u (16.16); the run's texel k is
// row v0 + vs * k of the column. The same texels as one row at a time, so the same pixels.
template <class U>
void quarter_turn_rows(Span sp, SpanFn straight, const uint32_t* base, uint32_t stride, size_t n,
                       int64_t v0, int vs, int sa, int sb, bool tinted, int y0, int y1, U&& texel_u,
                       int64_t Wf) {
    const size_t pitch = ((n + 3) & ~size_t(3)) + 64;
    // Per thread (row bands draw at once) and grown only, so no frame allocates.
    static thread_local std::vector<uint32_t> runs;
    if (runs.size() < 4 * pitch) runs.resize(4 * pitch);
    uint32_t* run = runs.data();
    sp.base = run;
    sp.stride = uint32_t(pitch);
    auto texel_row = [&](size_t k) { return base + size_t(v0 + int64_t(vs) * int64_t(k)) * stride; };
    Row rows[4];
    int64_t cols[4];
    int m = 0;
    auto blend = [&]() {
        if (m == 0) return;
        // Four columns side by side, in either order: taken four texel rows at a time.
        const bool side_by_side = m == 4 && (cols[1] - cols[0] == 1 || cols[1] - cols[0] == -1) &&
                                  cols[2] - cols[1] == cols[1] - cols[0] &&
                                  cols[3] - cols[2] == cols[1] - cols[0];
        size_t k = 0;
#if defined(__SSE2__)
        if (side_by_side) {
            const bool rising = cols[1] > cols[0];
            const int64_t left = rising ? cols[0] : cols[3];
            // Run r takes column left + j, j = r rising, 3 - r falling.
            uint32_t* out[4];
            for (int j = 0; j < 4; ++j) out[j] = run + size_t(rising ? j : 3 - j) * pitch;
            for (; k + 4 <= n; k += 4) {
                auto at = [&](size_t q) {
                    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(texel_row(k + q) + left));
                };
                const __m128i a = at(0), b = at(1), c = at(2), d = at(3);
                const __m128i ab_lo = _mm_unpacklo_epi32(a, b), cd_lo = _mm_unpacklo_epi32(c, d);
                const __m128i ab_hi = _mm_unpackhi_epi32(a, b), cd_hi = _mm_unpackhi_epi32(c, d);
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out[0] + k), _mm_unpacklo_epi64(ab_lo, cd_lo));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out[1] + k), _mm_unpackhi_epi64(ab_lo, cd_lo));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out[2] + k), _mm_unpacklo_epi64(ab_hi, cd_hi));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out[3] + k), _mm_unpackhi_epi64(ab_hi, cd_hi));
            }
        }
#else
        (void)side_by_side;
#endif
        for (int r = 0; r < m; ++r) {
            uint32_t* out = run + size_t(r) * pitch;
            for (size_t i = k; i < n; ++i) out[i] = texel_row(i)[cols[r]];
            if (tinted) {
                int unused[4];
                fills().tint_rect(out, out, int(n), 1, n, sp.tint_rb, sp.tint_ag, unused);
            }
        }
        sp.rows = rows;
        sp.n = m;
        straight(sp);
        m = 0;
    };
    for (int py = y0; py <= y1; ++py) {
        const int64_t uf0 = texel_u(py);
        if (!(uf0 >= 0 && uf0 < Wf)) continue;
        rows[m] = Row{py, sa, sb, 0, uint32_t(m) << 16};
        cols[m++] = uf0 >> 16;
        if (m == 4) blend();
    }
    blend();
}

// Rows narrower than this are never copied from the row above (RowRepeat::kMin).
constexpr int narrow_spread_max = 64;

// A narrow magnified upright draw (a glyph shown at twice its size): every texel row it shows
// is spread once, one after another into `spread`, and all its target rows go to the kernel
// together, instead of a call for each texel row. Row py's texel row is texel_v(py) >> 16; the
// covered run is pixels sa..sb from u at uf0 + sa * dux. The same texels, so the same pixels.
// False, having drawn nothing, when the spread rows would not fit.
template <class V, class VSpan>
bool spread_narrow(Span sp, Row* rows, SpanFn straight, const uint32_t* base, uint32_t stride,
                   std::vector<uint32_t>& spread, size_t n, int sa, int sb, int64_t uf0, int64_t dux, int y0,
                   int y1, V texel_v, VSpan v_span) {
    const size_t most = size_t(y1 - y0 + 1) * n + 64;
    if (most > 65536) return false;
    // Room made once for the largest run allowed above, so a wider glyph never grows it again;
    // only what a run uses is touched.
    if (spread.capacity() < 65536 + 64) spread.reserve(65536 + 64);
    if (spread.size() < most) spread.resize(most);
    sp.base = spread.data();
    sp.stride = uint32_t(n);
    sp.rows = rows;
    sp.n = 0;
    const uint32_t u_first = uint32_t(uf0 + int64_t(sa) * dux);
    int64_t spread_row = -1;
    uint32_t k = 0;  // texel rows spread so far
    for (int py = y0; py <= y1; ++py) {
        int a = sa, b = sb;
        const int64_t vf0 = texel_v(py);
        if (!v_span(vf0, a, b)) continue;
        const int64_t tv = vf0 >> 16;
        if (tv != spread_row) {
            fills().spread(spread.data() + size_t(k) * n, base + size_t(tv) * stride, n, u_first, uint32_t(dux));
            spread_row = tv;
            ++k;
        }
        rows[sp.n++] = Row{py, a, b, uint32_t(a - sa) << 16, (k - 1) << 16};
        if (sp.n == 64) {
            straight(sp);
            sp.n = 0;
        }
    }
    if (sp.n) straight(sp);
    return true;
}

}  // namespace

// Not paired into vector sums: the pairs were packed from the arguments through memory, two
// halves stored and read back whole, and each call waited on that read (3,200 calls a busy frame).
__attribute__((optimize("no-tree-slp-vectorize"))) void draw_para(const Target& t, const Pipe& p, const Tex& tex, Vec2 o, Vec2 du, Vec2 dv,
               const Rgba col[4], int row0, int row1) {
    if (tex.w <= 0 || tex.h <= 0 || !tex.px || !t.px) return;
    if (p.fog && !run_log && draw_fogged(t, p, tex, o, du, dv, col, row0, row1)) return;
    if (du.x == 1 && du.y == 0 && dv.x == 0 && dv.y == 1 &&
        draw_upright(t, p, tex, o, col, row0, row1))
        return;
    double det = du.x * dv.y - dv.x * du.y;
    if (std::fabs(det) < 1e-12) return;
    double W = tex.w, H = tex.h;
    double xs[4] = {o.x, o.x + W * du.x, o.x + H * dv.x, o.x + W * du.x + H * dv.x};
    double ys[4] = {o.y, o.y + W * du.y, o.y + H * dv.y, o.y + W * du.y + H * dv.y};
    double minx = *std::min_element(xs, xs + 4), maxx = *std::max_element(xs, xs + 4);
    double miny = *std::min_element(ys, ys + 4), maxy = *std::max_element(ys, ys + 4);
    if (!std::isfinite(minx + maxx + miny + maxy)) return;
    // Clamped before converting, so a quad far off the target stays in int.
    auto lo = [](double v, int n) { return int(std::floor(std::clamp(v, -1.0, double(n)))); };
    auto hi = [](double v, int n) { return int(std::ceil(std::clamp(v, -1.0, double(n)))); };
    int x0 = std::max(0, lo(minx, t.w)), x1 = std::min(t.w - 1, hi(maxx, t.w));
    int y0 = std::max(0, lo(miny, t.h)), y1 = std::min(t.h - 1, hi(maxy, t.h));
    y0 = std::max(y0, row0);
    y1 = std::min(y1, row1 - 1);
    if (x0 > x1 || y0 > y1) return;

    // Inverse map: target pixel centre -> texel coordinates, in 16.16 fixed point.
    const double S = 65536.0;
    double iux = dv.y / det, iuy = -dv.x / det, ivx = -du.y / det, ivy = du.x / det;
    int64_t dux = round_half_away(iux * S), dvx = round_half_away(ivx * S);
    int64_t Wf = int64_t(tex.w) << 16, Hf = int64_t(tex.h) << 16;

    bool uniform = true;
    for (int k = 1; k < 4; ++k)
        uniform = uniform && col[k].r == col[0].r && col[k].g == col[0].g &&
                  col[k].b == col[0].b && col[k].a == col[0].a;
    // Colours that change only from top to bottom (gradient text) on rows that keep one
    // texel row: the per-pixel mix gives a whole row one tint (its left-to-right terms add a
    // zero), worked out here as the per-pixel pipeline works it out, so each row takes the
    // row kernels with that tint: the same fragments, so the same pixels.
    auto same_rgba = [](const Rgba& a, const Rgba& b) {
        return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
    };
    if (!uniform && dvx == 0 && !run_log && p.fast != Pipe::generic && same_rgba(col[0], col[1]) &&
        same_rgba(col[3], col[2]) && tex.w <= 8192 && tex.h <= 8192 &&
        std::llabs(dux) <= (int64_t(1) << 26) && dux != 0) {
        Span sp = span_onto(t, tex, x0, dux, 0);
        const bool one_a_pixel = dux == 0x10000;
        const Blend bl = p.fast == Pipe::normal     ? Blend::normal
                         : p.fast == Pipe::additive ? Blend::add
                                                    : Blend::copy;
        const SpanFn tinted_fn = pick_span(bl, true, one_a_pixel, x1 - x0 + 1);
        const SpanFn white_fn = pick_span(bl, false, one_a_pixel, x1 - x0 + 1);
        const double inv_dux = 1.0 / double(dux), Hd = double(Hf);
        const double cx = x0 + 0.5 - o.x;
        for (int py = y0; py <= y1; ++py) {
            const double cy = py + 0.5 - o.y;
            int a = 0, b = x1 - x0;
            const int64_t uf0 = round_half_away((iux * cx + iuy * cy) * S);
            if (!span1(uf0, dux, inv_dux, Wf, a, b)) continue;
            const int64_t vf = round_half_away((ivx * cx + ivy * cy) * S);
            if (!(vf >= 0 && vf < Hf)) continue;
            const double fv = double(vf) / Hd;
            auto mix = [&](int Rgba::*m) {
                const double top = col[0].*m, bot = col[3].*m;
                return int(round_half_away(top + (bot - top) * fv));
            };
            const Rgba k{mix(&Rgba::r), mix(&Rgba::g), mix(&Rgba::b), mix(&Rgba::a)};
            set_tint(sp, k);
            const Row row{py, a, b, uint32_t(uint64_t(uf0 + int64_t(a) * dux)), uint32_t(uint64_t(vf))};
            sp.rows = &row;
            sp.n = 1;
            (k.r == 255 && k.g == 255 && k.b == 255 && k.a == 255 ? white_fn : tinted_fn)(sp);
        }
        return;
    }
    const Rgba c = col[0];
    bool white = uniform && c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255;
    bool tinted = !white;
    // The row kernels take the plain normal and additive pipelines with one tint. Unless the
    // texture is stepped one texel per pixel, their rows may be a little wide and each lane
    // checks its texel position, which needs positions near the texture to fit 32 bits.
    bool plain = uniform && p.fast != Pipe::generic;
    bool contig = plain && dux == 0x10000 && dvx == 0;
    bool fast = contig || (plain && tex.w <= 8192 && tex.h <= 8192 &&
                           std::llabs(dux) <= (int64_t(1) << 26) &&
                           std::llabs(dvx) <= (int64_t(1) << 26));
    // A quarter-turned draw (a picture kept on its side): each row takes one texel column,
    // and along the row the texels do not depend on the row (ivy is zero).
    const bool column_rows = fast && !run_log && dux == 0 && dvx != 0 && ivy == 0;
    Span span;
    SpanFn kernel = nullptr;
    Row rows[64];
    // The visible texels' extent along the diagonals, once the texels are tinted into a
    // scratch copy (see Fills::tint_rect); diag[0] > diag[1] otherwise.
    int diag[4] = {1, 0, 1, 0};
    if (fast) {
        span = span_onto(t, tex, x0, dux, dvx);
        set_tint(span, c);
        span.rows = rows;
        // The picture's own visible extent, where known, narrows the rows as the scratch copy's
        // would (a little less, where the tint clears a faint texel, which blends to nothing).
        // The 16-pixel gathered rows then take the tint themselves, which costs them next to
        // nothing (they wait on their texels), and nothing is copied; narrower rows still gain
        // by the copy.
        const bool own_diag = tex.diag && !contig && !column_rows && p.fast != Pipe::copy;
        if (own_diag) {
            const int32_t sum = tex.x0 + tex.y0, dif = tex.x0 - tex.y0;
            diag[0] = tex.diag[0] - sum;
            diag[1] = tex.diag[1] - sum;
            diag[2] = tex.diag[2] - dif;
            diag[3] = tex.diag[3] - dif;
            if (tex.diag[0] > tex.diag[1] && !run_log) return;
        }
        // A rotated or scaled draw over more pixels than its texture has texels tints the
        // texels once, into a scratch copy, and takes the untinted rows: the same texel
        // values, so the same pixels, for less work.
        if (tinted && !contig && !column_rows && !(own_diag && sixteen_lanes(x1 - x0 + 1))) {
            const double texels = double(tex.w) * double(tex.h);
            const double covers = std::min(std::fabs(det) * texels,
                                           double(x1 - x0 + 1) * double(y1 - y0 + 1));
            if (covers > texels) {
                // Per thread (row bands draw at once) and grown only, so no frame allocates.
                static thread_local std::vector<uint32_t> tinted_texels;
                const size_t n = size_t(tex.w) * size_t(tex.h);
                if (tinted_texels.capacity() < n)
                    tinted_texels.reserve(std::max({n, 2 * tinted_texels.capacity(), size_t(1) << 16}));
                if (tinted_texels.size() < n) tinted_texels.resize(n);
                // Only the texel rows these target rows can reach (a band of a queue drawn a
                // few rows at a time reaches a few): v is linear, so the box's corners bound
                // it; two rows spare cover the fixed-point steps.
                int v0 = 0, v1 = tex.h - 1;
                {
                    const double ca = x0 + 0.5 - o.x, cb = x1 + 0.5 - o.x;
                    const double ra = y0 + 0.5 - o.y, rb = y1 + 0.5 - o.y;
                    const double v[4] = {ivx * ca + ivy * ra, ivx * cb + ivy * ra,
                                         ivx * ca + ivy * rb, ivx * cb + ivy * rb};
                    const double lo_v = *std::min_element(v, v + 4),
                                 hi_v = *std::max_element(v, v + 4);
                    if (lo_v - 2 > 0 && lo_v - 2 < tex.h) v0 = int(lo_v) - 2;
                    if (hi_v + 2 >= 0 && hi_v + 2 < tex.h - 1) v1 = int(hi_v) + 2;
                    if (v0 > v1) v0 = 0, v1 = tex.h - 1;
                }
                fills().tint_rect(tinted_texels.data() + size_t(v0) * size_t(tex.w),
                                  span.base + size_t(v0) * size_t(tex.stride), tex.w, v1 - v0 + 1,
                                  size_t(tex.stride), span.tint_rb, span.tint_ag, diag);
                if (diag[0] <= diag[1]) {  // measured from texel row v0
                    diag[0] += v0;
                    diag[1] += v0;
                    diag[2] -= v0;
                    diag[3] -= v0;
                }
                // Blending leaves the target alone under clear texels: nothing to draw.
                if (diag[0] > diag[1] && p.fast != Pipe::copy && !run_log) return;
                span.base = tinted_texels.data();
                span.stride = uint32_t(tex.w);
                tinted = false;
            }
        }
        Blend b = p.fast == Pipe::normal     ? Blend::normal
                  : p.fast == Pipe::additive ? Blend::add
                                             : Blend::copy;
        kernel = pick_span(b, tinted, contig, x1 - x0 + 1);
    }

    // The pixels of a row whose u (or v) is in the texture, narrowing [a, b].
    // Each path takes only the divisions it uses (a glyph's quad takes none of these).
    const double inv_dux = !fast && dux ? 1.0 / double(dux) : 0;
    const double inv_dvx = !fast && dvx ? 1.0 / double(dvx) : 0;
    const Cover cover_u(fast && !contig ? dux : 0, Wf), cover_v(fast && !contig ? dvx : 0, Hf);
    auto u_span = [&](int64_t uf0, int& a, int& b) {
        if (contig) {
            // One texel per pixel: the covered run in closed form.
            a = int(std::max<int64_t>(a, -(uf0 >> 16)));
            b = int(std::min<int64_t>(b, -((uf0 - Wf) >> 16) - 1));
            return a <= b;
        }
        return fast ? cover_u.narrow(uf0, a, b) : span1(uf0, dux, inv_dux, Wf, a, b);
    };
    auto v_span = [&](int64_t vf0, int& a, int& b) {
        if (contig) return vf0 >= 0 && vf0 < Hf;
        return fast ? cover_v.narrow(vf0, a, b) : span1(vf0, dvx, inv_dvx, Hf, a, b);
    };
    const double cx = x0 + 0.5 - o.x;
    // The quad kernels work out the rows themselves, four at a time.
    if (fast && !run_log) {
        // Rows are linear in y, so the first and last bound every row's start texel.
        auto small = [&](double a, double b) {
            const double lim = 1125899906842624.0;  // 2^50
            double c0 = y0 + 0.5 - o.y, c1 = y1 + 0.5 - o.y;
            return std::fabs((a + b * c0) * S) < lim && std::fabs((a + b * c1) * S) < lim;
        };
        Blend b = p.fast == Pipe::normal     ? Blend::normal
                  : p.fast == Pipe::additive ? Blend::add
                                             : Blend::copy;
        Quad q;
        q.s = span;
        q.y0 = y0;
        q.y1 = y1;
        q.w = x1 - x0;
        q.oy = o.y;
        q.av = ivx * cx;
        q.bv = ivy;
        bool ok = small(q.av, q.bv);
        if (contig) {
            // Upright: every row's u span in closed form, once.
            ok = ok && iuy == 0;
            int64_t uf0 = round_half_away((iux * cx + iuy * (y0 + 0.5 - o.y)) * S);
            q.ua = 0;
            q.ub = x1 - x0;
            if (ok && !u_span(uf0, q.ua, q.ub)) return;
            q.u0 = uint32_t(uint64_t(uf0 + int64_t(q.ua) * dux));
            q.hf = double(Hf);
        } else {
            ok = ok && !cover_u.flat && !cover_v.flat;
            q.au = iux * cx;
            q.bu = iuy;
            ok = ok && small(q.au, q.bu);
            q.ku = cover_u.k;
            q.lo_u = cover_u.lo_off;
            q.hi_u = cover_u.hi_off;
            q.kv = cover_v.k;
            q.lo_v = cover_v.lo_off;
            q.hi_v = cover_v.hi_off;
            // Rows narrowed to the visible texels' diagonal bounds skip only clear texels:
            // the same pixels when blending, not when copying. A texel (x, y) lies at
            // u + v in [(x + y) * 2^16, (x + y + 2) * 2^16) and u - v in
            // ((x - y - 1) * 2^16, (x - y + 1) * 2^16).
            if (diag[0] <= diag[1] && b != Blend::copy) {
                const Cover cs(dux + dvx, (int64_t(diag[1]) - diag[0] + 2) << 16);
                const Cover cd(dux - dvx, (int64_t(diag[3]) - diag[2] + 2) << 16);
                if (!cs.flat) {
                    q.ks = cs.k;
                    q.lo_s = cs.lo_off;
                    q.hi_s = cs.hi_off;
                    q.off_s = -double(int64_t(diag[0]) << 16);
                }
                if (!cd.flat) {
                    q.kd = cd.k;
                    q.lo_d = cd.lo_off;
                    q.hi_d = cd.hi_off;
                    q.off_d = -double((int64_t(diag[2]) - 1) << 16);
                }
            }
        }
        QuadFn qf = ok ? pick_quad(b, tinted, contig, x1 - x0 + 1) : nullptr;
        if (qf) {
            qf(q);
            return;
        }
    }
    // A magnified upright draw (pictures shown at twice their size): each texel row is spread
    // out once into the texels its pixels take, and every target row showing it blends that
    // run straight, as a one-texel-a-pixel draw does. The same texels, so the same pixels.
    // Mirrored the same (a sprite facing the other way), the run is spread from right to left.
    if (fast && !run_log && !tinted && iuy == 0 && dvx == 0 && dux != 0 && dux > -0x10000 && dux < 0x10000) {
        int sa = 0, sb = x1 - x0;
        const int64_t uf0 = round_half_away((iux * cx + iuy * (y0 + 0.5 - o.y)) * S);
        if (!u_span(uf0, sa, sb)) return;
        // The covered run may be a pixel wide at either end (the span kernels test each
        // lane's texel): here it is made exact.
        auto outside = [&](int i) {
            const int64_t u = uf0 + int64_t(i) * dux;
            return u < 0 || u >= Wf;
        };
        while (sa <= sb && outside(sa)) ++sa;
        while (sb >= sa && outside(sb)) --sb;
        if (sa > sb) return;
        const size_t n = size_t(sb - sa + 1);
        // Per thread (row bands draw at once) and grown only, so no frame allocates.
        static thread_local std::vector<uint32_t> spread;
        if (spread.size() < n + 64) spread.resize(n + 64);
        const SpanFn straight = straight_span(p, int(n));
        Span sp = straight_rows(span, spread.data(), rows);
        if (n < size_t(narrow_spread_max) &&
            spread_narrow(
                sp, rows, straight, span.base, span.stride, spread, n, sa, sb, uf0, dux, y0, y1,
                [&](int py) { return round_half_away((ivx * cx + ivy * (py + 0.5 - o.y)) * S); }, v_span))
            return;
        int64_t spread_row = -1;
        for (int py = y0; py <= y1; ++py) {
            const double cy = py + 0.5 - o.y;
            int a = sa, b = sb;
            const int64_t vf0 = round_half_away((ivx * cx + ivy * cy) * S);
            if (!v_span(vf0, a, b)) continue;
            const int64_t tv = vf0 >> 16;
            // A texel row that repeats the one spread over the texels the run takes spreads
            // the same run: the rows go on in the same batch (where repeating rows are copied).
            if (tv != spread_row && spread_row >= 0 &&
                ((span.runs && span.runs[tv] == span.runs[spread_row]) ||
                 same_texel_run(span.base, span.stride, spread_row, tv, uf0 + int64_t(sa) * dux,
                                uf0 + int64_t(sb) * dux)))
                spread_row = tv;
            if (tv != spread_row) {
                if (sp.n) straight(sp);
                sp.n = 0;
                const uint32_t* src = span.base + size_t(tv) * size_t(span.stride);
                // The covered run's texel positions lie in [0, Wf): 32 bits hold them.
                fills().spread(spread.data(), src, n, uint32_t(uf0 + int64_t(sa) * dux), uint32_t(dux));
                spread_row = tv;
            }
            rows[sp.n++] = Row{py, a, b, uint32_t(a - sa) << 16, 0};
            if (sp.n == 64) {
                straight(sp);
                sp.n = 0;
            }
        }
        if (sp.n) straight(sp);
        return;
    }
    // Quarter-turned: the texels along a row are the same column run for every row, so each
    // texel column is gathered (and tinted) once into a straight run, and every row showing it
    // blends that run as a one-texel-a-pixel draw does. The same texels, so the same pixels.
    if (column_rows) {
        // The same sum for every row: ivy * cy adds a zero.
        const int64_t vf0 = round_half_away((ivx * cx + ivy * (y0 + 0.5 - o.y)) * S);
        int sa = 0, sb = x1 - x0;
        if (!span1(vf0, dvx, 1.0 / double(dvx), Hf, sa, sb)) return;
        const size_t n = size_t(sb - sa + 1);
        // Per thread (row bands draw at once) and grown only, so no frame allocates.
        static thread_local std::vector<uint32_t> column;
        if (column.size() < n + 64) column.resize(n + 64);
        const SpanFn straight = straight_span(p, int(n));
        Span sp = straight_rows(span, column.data(), rows);
        if (dvx == 0x10000 || dvx == -0x10000) {
            quarter_turn_rows(sp, straight, span.base, span.stride, n, (vf0 + int64_t(sa) * dvx) >> 16,
                              dvx > 0 ? 1 : -1, sa, sb, tinted, y0, y1,
                              [&](int py) { return round_half_away((iux * cx + iuy * (py + 0.5 - o.y)) * S); },
                              Wf);
            return;
        }
        int64_t column_at = -1;
        for (int py = y0; py <= y1; ++py) {
            const double cy = py + 0.5 - o.y;
            const int64_t uf0 = round_half_away((iux * cx + iuy * cy) * S);
            if (!(uf0 >= 0 && uf0 < Wf)) continue;
            const int64_t tu = uf0 >> 16;
            if (tu != column_at) {
                if (sp.n) straight(sp);
                sp.n = 0;
                const uint32_t* src = span.base + tu;
                int64_t v = vf0 + int64_t(sa) * dvx;
                for (size_t k = 0; k < n; ++k, v += dvx) column[k] = src[size_t(v >> 16) * span.stride];
                if (tinted) {
                    int unused[4];
                    fills().tint_rect(column.data(), column.data(), int(n), 1, n, span.tint_rb,
                                      span.tint_ag, unused);
                }
                column_at = tu;
            }
            rows[sp.n++] = Row{py, sa, sb, 0, 0};
            if (sp.n == 64) {
                straight(sp);
                sp.n = 0;
            }
        }
        if (sp.n) straight(sp);
        return;
    }
    // An upright quad's rows all start at the same u (iuy * cy adds nothing), so they share
    // their u range: worked out once.
    const bool u_fixed = iuy == 0;
    int64_t uf_fixed = 0;
    int ua = 0, ub = x1 - x0;
    if (u_fixed) {
        uf_fixed = round_half_away((iux * cx + iuy * (y0 + 0.5 - o.y)) * S);
        if (!u_span(uf_fixed, ua, ub)) return;
    }

    // Filtered and copied upright as it is (an enlarged frame made once): every row takes the
    // same texel columns and weights across, so each texel row is mixed across once, into the
    // lanes that rows showing it mix down from. The same sums as sampling each pixel.
    const bool filtered_copy = !fast && u_fixed && dvx == 0 && white && !p.blend && p.bilinear && !p.pal &&
                               !p.fog && !p.atest && p.mask == 0xFFFFFFFFu;
    // Per thread (row bands draw at once) and grown only, so no frame allocates.
    static thread_local std::vector<uint64_t> across[2];
    int64_t across_row[2] = {-1, -1};
    auto mixed_across = [&](int64_t ty, int other, int a, int b, int64_t uf) -> const uint64_t* {
        for (int k = 0; k < 2; ++k)
            if (across_row[k] == ty) return across[k].data();
        const int k = across_row[0] == other ? 1 : 0;
        std::vector<uint64_t>& m = across[k];
        if (m.size() < size_t(b - a + 1)) m.resize(size_t(b - a + 1));
        const uint32_t* row = tex.px + size_t(tex.y0 + ty) * size_t(tex.stride) + size_t(tex.x0);
        for (int i = a; i <= b; ++i, uf += dux) {
            const int64_t u = uf - 0x8000, xi = u >> 16;
            const int l = int(std::clamp<int64_t>(xi, 0, tex.w - 1)), r = int(std::clamp<int64_t>(xi + 1, 0, tex.w - 1));
            m[size_t(i - a)] = bilinear_lerp(bilinear_lanes(row[l]), bilinear_lanes(row[r]), uint32_t((u & 0xFFFF) >> 8));
        }
        across_row[k] = ty;
        return m.data();
    };

    for (int py = y0; py <= y1; ++py) {
        double cy = py + 0.5 - o.y;
        int a = ua, b = ub;
        int64_t uf0 = uf_fixed;
        if (!u_fixed) {
            uf0 = round_half_away((iux * cx + iuy * cy) * S);
            if (!u_span(uf0, a, b)) continue;
        }
        int64_t vf0 = round_half_away((ivx * cx + ivy * cy) * S);
        if (!v_span(vf0, a, b)) continue;
        int64_t uf = uf0 + int64_t(a) * dux, vf = vf0 + int64_t(a) * dvx;
        if (fast) {
            if (run_log) run_log->push_back({py, x0 + a, x0 + b, p.fast == Pipe::additive});
            if (texel_log)
                texel_log->push_back({tex.px + size_t(tex.y0) * size_t(tex.stride) + size_t(tex.x0),
                                      uint32_t(tex.stride), span.wf, span.hf, uint32_t(uint64_t(uf)),
                                      uint32_t(uint64_t(vf)), span.du, span.dv});
            rows[span.n++] = Row{py, a, b, uint32_t(uint64_t(uf)), uint32_t(uint64_t(vf))};
            if (span.n == 64) {
                kernel(span);
                span.n = 0;
            }
            continue;
        }
        if (filtered_copy) {
            const int64_t v = vf - 0x8000, yi = v >> 16;
            const int64_t t0 = std::clamp<int64_t>(yi, 0, tex.h - 1), t1 = std::clamp<int64_t>(yi + 1, 0, tex.h - 1);
            const uint64_t* m0 = mixed_across(t0, int(t1), a, b, uf);
            const uint64_t* m1 = mixed_across(t1, int(t0), a, b, uf);
            const uint32_t wy = uint32_t((v & 0xFFFF) >> 8);
            uint32_t* d = t.px + size_t(py) * size_t(t.w) + size_t(x0);
            for (int i = a; i <= b; ++i) d[i] = bilinear_pack(bilinear_lerp(m0[i - a], m1[i - a], wy));
            continue;
        }
        general_row(p, tex, col, t.px + size_t(py) * size_t(t.w) + size_t(x0), a, b, uf, vf, dux,
                    dvx);
    }
    if (fast && span.n) kernel(span);
}

namespace {

// n pixels of one colour through the pipeline: what n calls of put would write, a row at a time.
void solid_run(const Pipe& p, uint32_t* d, size_t n, uint32_t r, uint32_t g, uint32_t b,
               uint32_t a) {
    const Fills& f = fills();
    uint32_t s = a << 24 | r << 16 | g << 8 | b;
    switch (p.fast) {
        case Pipe::normal:
            if (a == 255) {
                f.fill(d, n, s);
            } else if (a && n < 8) {  // a sliver of a row: the lanes' set-up would cost more
                for (size_t i = 0; i < n; ++i) d[i] = blend_normal(d[i], s, a);
            } else if (a) {
                f.blend_solid(d, n, s);
            }
            return;
        case Pipe::copy: f.fill(d, n, s); return;
        case Pipe::additive:
            if (a)
                for (size_t i = 0; i < n; ++i) d[i] = blend_add(d[i], s, a);
            return;
        case Pipe::generic: break;
    }
    if (!p.blend) {
        // Blending off writes the colour through the mask (an alpha-only mask pass, say).
        if (p.fog) s = (s & 0xFF000000u) | (p.fog_rgb & 0xFFFFFFu);
        if (p.atest && int(a) <= p.aref) return;
        if (p.mask == 0xFFFFFFFFu) f.fill(d, n, s);
        else f.fill_masked(d, n, s, p.mask);
        return;
    }
    for (size_t i = 0; i < n; ++i) put(p, d + i, r, g, b, a);
}

// A triangle's row of one colour: a thin triangle's rows are a pixel or two, blended here
// without solid_run's set-up.
inline void tri_row(const Pipe& p, uint32_t* row, int lo, int hi, const Rgba& c) {
    if (p.fast == Pipe::normal && hi - lo < 4) {
        const uint32_t a = uint32_t(c.a);
        const uint32_t s = a << 24 | uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | uint32_t(c.b);
        if (a == 255) {
            for (int px = lo; px <= hi; ++px) row[px] = s;
        } else if (a) {
            for (int px = lo; px <= hi; ++px) row[px] = blend_normal(row[px], s, a);
        }
        return;
    }
    solid_run(p, row + lo, size_t(hi - lo + 1), uint32_t(c.r), uint32_t(c.g), uint32_t(c.b),
              uint32_t(c.a));
}

#if defined(__SSE2__)
// Up to 8 pixels from d of one translucent colour (0 < a < 255) blended as blend_normal blends
// them, all eight worked out at once and only the first n written back changed: the row must
// have the eight. Short rows of lines cost the same whatever their length.
struct Blend8 {
    __m128i term, ia;  // s * a + 128 and 255 - a, in 16-bit lanes for two pixels
    Blend8(uint32_t s, uint32_t a) {
        const __m128i s16 = _mm_unpacklo_epi8(_mm_set1_epi32(int(s)), _mm_setzero_si128());
        term = _mm_add_epi16(_mm_mullo_epi16(s16, _mm_set1_epi16(short(a))), _mm_set1_epi16(128));
        ia = _mm_set1_epi16(short(255 - a));
    }
    __m128i two(__m128i d16) const {
        const __m128i x = _mm_add_epi16(term, _mm_mullo_epi16(d16, ia));
        return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
    }
    __m128i four(__m128i d) const {
        const __m128i z = _mm_setzero_si128();
        return _mm_packus_epi16(two(_mm_unpacklo_epi8(d, z)), two(_mm_unpackhi_epi8(d, z)));
    }
    void run(uint32_t* d, int n) const {
        const __m128i lane = _mm_set_epi32(3, 2, 1, 0), nn = _mm_set1_epi32(n);
        const __m128i m0 = _mm_cmpgt_epi32(nn, lane), m1 = _mm_cmpgt_epi32(nn, _mm_add_epi32(lane, _mm_set1_epi32(4)));
        const __m128i d0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
        const __m128i d1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + 4));
        const __m128i b0 = four(d0), b1 = four(d1);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_or_si128(_mm_and_si128(m0, b0), _mm_andnot_si128(m0, d0)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 4), _mm_or_si128(_mm_and_si128(m1, b1), _mm_andnot_si128(m1, d1)));
    }
};
#endif

// The rows a one-colour triangle takes depend only on its corners and the target's size, so a
// triangle drawn again where it was drawn the frame before (a backdrop's lines under a still
// camera) takes its rows from what it found then, in any colour. A triangle is kept only once
// it has come back, so shapes that move every frame seldom fill the store. The rows lie in one
// store made once: when it is full it starts again from the top, and what it held is forgotten.
struct TriRows {
    struct Row {
        int16_t y, lo, hi;
    };
    enum Path : uint8_t { plain, short8 };  // rows through tri_row, or Blend8 for short ones
    struct Entry {
        uint64_t hash = 0;
        double k[6] = {};
        int w = 0, h = 0;
        Path path = plain;
        bool full = false;
        uint32_t round = 0;  // the store's round its rows were written in
        uint32_t at = 0, n = 0;
    };
    static constexpr int kSeen = 1 << 14, kKept = 1 << 11;
    static constexpr int kMostRows = 1024, kStore = 1 << 16;
    // Looked at by every triangle, so kept small: a kept entry's key (0 while it has no rows),
    // and a tag of each triangle seen once. Most triangles of a frame that moves find neither,
    // and only a key that matches has its entry read.
    std::unique_ptr<uint64_t[]> keys{new uint64_t[kKept]()};
    std::unique_ptr<uint32_t[]> seen{new uint32_t[kSeen]()};
    std::unique_ptr<Entry[]> kept{new Entry[kKept]};
    std::unique_ptr<Row[]> store{new Row[kStore]};
    uint32_t used = 0, round = 1;
};

uint64_t tri_key(const Vtx& a, const Vtx& b, const Vtx& c, int w, int h, double k[6]) {
    k[0] = a.x, k[1] = a.y, k[2] = b.x, k[3] = b.y, k[4] = c.x, k[5] = c.y;
    uint64_t hsh = 0x9E3779B97F4A7C15ull ^ (uint64_t(uint32_t(w)) << 32 | uint32_t(h));
    for (int i = 0; i < 6; ++i) {
        uint64_t bits;
        std::memcpy(&bits, &k[i], sizeof bits);
        hsh = (hsh ^ bits) * 0xFF51AFD7ED558CCDull;
        hsh ^= hsh >> 29;
    }
    return hsh | 1;  // never the empty slot's 0
}

TriRows& tri_rows() {
    static thread_local TriRows r;
    return r;
}

// Edge (e0, e1)'s function at a pixel centre: its sign says which side the centre is on.
// Every test of a triangle's pixels goes through this one expression, so the spans below
// find exactly the pixels the per-pixel test takes.
inline double edge_at(const Vtx& e0, const Vtx& e1, double cx, double cy) {
    return (e1.x - e0.x) * (cy - e0.y) - (e1.y - e0.y) * (cx - e0.x);
}

}  // namespace

bool draw_para_times(const Target& t, const Pipe& p, const Tex& tex, Vec2 o, Vec2 du, Vec2 dv,
                     const Rgba col[4], int times, int row0, int row1) {
    if (times < 2 || p.fast != Pipe::normal || run_log || !t.px || t.w <= 0 || t.h <= 0 || tex.w <= 0 ||
        tex.h <= 0 || !tex.px || size_t(t.w) * size_t(t.h) > (size_t(1) << 21))
        return false;
    const double W = tex.w, H = tex.h;
    const double xs[4] = {o.x, o.x + W * du.x, o.x + H * dv.x, o.x + W * du.x + H * dv.x};
    const double ys[4] = {o.y, o.y + W * du.y, o.y + H * dv.y, o.y + W * du.y + H * dv.y};
    const double minx = std::min({xs[0], xs[1], xs[2], xs[3]}), maxx = std::max({xs[0], xs[1], xs[2], xs[3]});
    const double miny = std::min({ys[0], ys[1], ys[2], ys[3]}), maxy = std::max({ys[0], ys[1], ys[2], ys[3]});
    if (!std::isfinite(minx + maxx + miny + maxy)) return false;
    // A pixel wider than any the draw can reach, all round.
    auto lo = [](double v, int n) { return int(std::floor(std::clamp(v, -2.0, double(n) + 2))) - 1; };
    auto hi = [](double v, int n) { return int(std::ceil(std::clamp(v, -2.0, double(n) + 2))) + 1; };
    const int x0 = std::max(0, lo(minx, t.w)), x1 = std::min(t.w - 1, hi(maxx, t.w));
    const int y0 = std::max({0, lo(miny, t.h), row0}), y1 = std::min({t.h - 1, hi(maxy, t.h), row1 - 1});
    if (x0 > x1 || y0 > y1) return true;
    // The draw's fragments, each as it would be blended, land on a clear copy of its box.
    thread_local std::unique_ptr<uint32_t[]> frags;
    thread_local size_t room = 0;
    const size_t need = size_t(t.w) * size_t(t.h);
    if (need > room) {
        room = need;
        frags = std::make_unique<uint32_t[]>(room);
    }
    const size_t n = size_t(x1 - x0 + 1);
    for (int y = y0; y <= y1; ++y) std::memset(frags.get() + size_t(y) * size_t(t.w) + size_t(x0), 0, n * 4);
    Pipe copy = p;
    copy.blend = false;
    copy.classify();
    draw_para({frags.get(), t.w, t.h}, copy, tex, o, du, dv, col, y0, y1 + 1);
    // Each pixel then takes its fragment `times` over. A clear one leaves the pixel as it was
    // (so does a pixel the draw never reached); along a row the same fragment over the same
    // pixel comes out the same, eight at a time where a run of them goes on.
    for (int y = y0; y <= y1; ++y) {
        uint32_t* d = t.px + size_t(y) * size_t(t.w) + size_t(x0);
        const uint32_t* f = frags.get() + size_t(y) * size_t(t.w) + size_t(x0);
        uint32_t was_f = 0, was_d = 0, out = 0;  // a clear fragment leaves the pixel
        size_t i = 0;
        auto one = [&](size_t k) {
            const uint32_t s = f[k];
            if (s == was_f && d[k] == was_d) {
                d[k] = out;
                return;
            }
            was_f = s;
            was_d = out = d[k];
            if (!(s >> 24)) return;
            const uint32_t a = s >> 24;
            if (a == 255) out = s;
            else
                for (int r = 0; r < times; ++r) out = blend_normal(out, s, a);
            d[k] = out;
        };
        while (i + 8 <= n) {
            uint32_t diff = 0;
            for (size_t k = 0; k < 8; ++k) diff |= (f[i + k] ^ was_f) | (d[i + k] ^ was_d);
            if (!diff) {
                for (size_t k = 0; k < 8; ++k) d[i + k] = out;
                i += 8;
                continue;
            }
            for (size_t k = 0; k < 8; ++k) one(i + k);
            i += 8;
        }
        for (; i < n; ++i) one(i);
    }
    return true;
}

void draw_tri(const Target& t, const Pipe& p, const Tex* tex, const Vtx& a, const Vtx& b0,
              const Vtx& c0) {
    if (!t.px) return;
    const Vtx* v[3] = {&a, &b0, &c0};
    double area = edge_at(a, b0, c0.x, c0.y);
    if (area == 0 || !std::isfinite(area)) return;
    if (area < 0) {
        std::swap(v[1], v[2]);
        area = -area;
    }
    double minx = std::min({a.x, b0.x, c0.x}), maxx = std::max({a.x, b0.x, c0.x});
    double miny = std::min({a.y, b0.y, c0.y}), maxy = std::max({a.y, b0.y, c0.y});
    int x0 = std::max(0, int(std::floor(minx))), x1 = std::min(t.w - 1, int(std::ceil(maxx)));
    int y0 = std::max(0, int(std::floor(miny))), y1 = std::min(t.h - 1, int(std::ceil(maxy)));
    if (x0 > x1 || y0 > y1) return;
    // Edge k is opposite vertex k; pixels exactly on an edge belong to top and left edges only,
    // so triangles sharing an edge never draw a pixel twice.
    bool incl[3];
    for (int k = 0; k < 3; ++k) {
        const Vtx& e0 = *v[(k + 1) % 3];
        const Vtx& e1 = *v[(k + 2) % 3];
        double dx = e1.x - e0.x, dy = e1.y - e0.y;
        incl[k] = dy < 0 || (dy == 0 && dx > 0);
    }
    bool untextured_uniform = !tex;
    for (int k = 1; k < 3 && untextured_uniform; ++k)
        untextured_uniform = v[k]->c.r == v[0]->c.r && v[k]->c.g == v[0]->c.g &&
                             v[k]->c.b == v[0]->c.b && v[k]->c.a == v[0]->c.a;
    TriRows::Entry* keep = nullptr;  // where the rows go as they are found, to be drawn again
    TriRows::Row* keep_rows = nullptr;
    if (untextured_uniform && y1 - y0 < TriRows::kMostRows && t.w <= 32767 && t.h <= 32767) {
        double k[6];
        const uint64_t h = tri_key(a, b0, c0, t.w, t.h, k);
        TriRows& tr = tri_rows();
        const size_t slot = h & (TriRows::kKept - 1);
        TriRows::Entry& e = tr.kept[slot];
        if (tr.keys[slot] == h && e.full && e.round == tr.round && e.hash == h && e.w == t.w && e.h == t.h &&
            std::memcmp(e.k, k, sizeof k) == 0) {
            const Rgba& c = v[0]->c;
            const TriRows::Row* rows = tr.store.get() + e.at;
#if defined(__SSE2__)
            if (e.path == TriRows::short8) {
                const uint32_t ca = uint32_t(c.a);
                const bool short_blend = p.fast == Pipe::normal && ca > 0 && ca < 255;
                const Blend8 b8(ca << 24 | uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | uint32_t(c.b),
                                short_blend ? ca : 0);
                for (const TriRows::Row& r : std::span(rows, e.n)) {
                    uint32_t* row = t.px + size_t(r.y) * size_t(t.w);
                    if (short_blend && r.hi - r.lo < 8 && r.lo + 8 <= t.w) b8.run(row + r.lo, r.hi - r.lo + 1);
                    else tri_row(p, row, r.lo, r.hi, c);
                }
                return;
            }
#endif
            for (const TriRows::Row& r : std::span(rows, e.n)) tri_row(p, t.px + size_t(r.y) * size_t(t.w), r.lo, r.hi, c);
            return;
        }
        uint32_t& seen = tr.seen[(h >> 21) & (TriRows::kSeen - 1)];
        const uint32_t tag = uint32_t(h >> 32) | 1;  // never the empty slot's 0
        if (seen == tag) {
            if (tr.used + uint32_t(y1 - y0 + 1) > uint32_t(TriRows::kStore)) {
                tr.used = 0;
                ++tr.round;
            }
            keep = &e;
            e.hash = h;
            std::memcpy(e.k, k, sizeof k);
            e.w = t.w;
            e.h = t.h;
            e.full = false;
            tr.keys[slot] = 0;
            e.round = tr.round;
            e.at = tr.used;
            e.n = 0;
            keep_rows = tr.store.get() + e.at;
        } else {
            seen = tag;
        }
    }
    auto kept = [&](int py, int lo, int hi) {
        if (keep) keep_rows[keep->n++] = {int16_t(py), int16_t(lo), int16_t(hi)};
    };
    auto kept_all = [&](TriRows::Path path) {
        if (keep) {
            keep->path = path;
            keep->full = true;
            tri_rows().keys[size_t(keep->hash) & (TriRows::kKept - 1)] = keep->hash;
            tri_rows().used += keep->n;
        }
    };
    // Each edge's function at a centre, as edge_at works it out, with the sums that stay
    // the same along a row done once: the same operations on the same values, so the same bits.
    struct Edge {
        double x0, y0, dx, dy;
        bool incl;
        double a;  // dx * (cy - y0) for the row
        double inv;  // 1 / dy: the crossing is only an estimate, settled by the exact test
        double at(int px) const { return a - dy * ((px + 0.5) - x0); }
        bool in(int px) const {
            const double w = at(px);
            return w > 0 || (w == 0 && incl);
        }
    } edges[3];
    for (int k = 0; k < 3; ++k) {
        const Vtx& e0 = *v[(k + 1) % 3];
        const Vtx& e1 = *v[(k + 2) % 3];
        edges[k] = {e0.x, e0.y, e1.x - e0.x, e1.y - e0.y, incl[k], 0, 0};
        if (edges[k].dy != 0) edges[k].inv = 1 / edges[k].dy;
    }
    // floor and ceil of a crossing already clamped near the row, without the library calls.
    auto floor_near = [](double x) {
        const int i = int(x);
        return double(i) > x ? i - 1 : i;
    };
    auto ceil_near = [](double x) {
        const int i = int(x);
        return double(i) < x ? i + 1 : i;
    };
    // A thin one-colour triangle (half of a line): each edge's term for a column is the same on
    // every row, so it is worked out once per column of the box, and each row compares it with
    // the row's term for every column at once (a - b > 0 exactly when a > b, and = 0 exactly
    // when a = b). Each edge's pixels on a row are a run from one end, so the pixels inside all
    // three are the run the search below finds.
#if defined(__SSE2__)
    constexpr int kThin = 8;
    if (untextured_uniform && x1 - x0 < kThin) {
        const int w = x1 - x0 + 1, pairs = (w + 1) / 2;
        alignas(16) double col[3][kThin] = {};
        for (int k = 0; k < 3; ++k)
            for (int j = 0; j < w; ++j) col[k][j] = edges[k].dy * ((x0 + j + 0.5) - edges[k].x0);
        const __m128d incl[3] = {_mm_castsi128_pd(_mm_set1_epi32(edges[0].incl ? -1 : 0)),
                                 _mm_castsi128_pd(_mm_set1_epi32(edges[1].incl ? -1 : 0)),
                                 _mm_castsi128_pd(_mm_set1_epi32(edges[2].incl ? -1 : 0))};
        const Rgba& c = v[0]->c;
        // A long thin triangle (a string, a beam): along a column each edge's test changes at
        // most once going down (the row's term only rises, or only falls, rounding included),
        // so each column's rows are found by search, and the rows between two changes take
        // the same run.
        if (y1 - y0 >= 24) {
            int top[kThin], bottom[kThin];
            for (int j = 0; j < w; ++j) {
                top[j] = y0;
                bottom[j] = y1;
            }
            for (int k = 0; k < 3; ++k) {
                const Edge& e = edges[k];
                for (int j = 0; j < w; ++j) {
                    const double cv = e.dy == 0 ? 0.0 : col[k][j];
                    auto hit = [&](int py) {
                        const double cy = py + 0.5;
                        const double a = e.dx * (cy - e.y0);
                        return a > cv || (a == cv && e.incl);
                    };
                    const bool first = hit(y0), last = hit(y1);
                    if (first && last) continue;
                    if (!first && !last) {
                        top[j] = y1 + 1;
                        continue;
                    }
                    int lo = y0, hi = y1;  // hit(lo) == first, hit(hi) == last
                    while (hi - lo > 1) {
                        const int mid = lo + (hi - lo) / 2;
                        (hit(mid) == first ? lo : hi) = mid;
                    }
                    if (first) bottom[j] = std::min(bottom[j], lo);
                    else top[j] = std::max(top[j], hi);
                }
            }
            for (int py = y0; py <= y1;) {
                unsigned in = 0;
                int next = y1 + 1;
                for (int j = 0; j < w; ++j) {
                    if (top[j] > py) {
                        next = std::min(next, top[j]);
                    } else if (bottom[j] >= py) {
                        in |= 1u << j;
                        next = std::min(next, bottom[j] + 1);
                    }
                }
                if (in) {
                    const int lo = x0 + __builtin_ctz(in), hi = x0 + 31 - __builtin_clz(in);
                    for (; py < next; ++py) {
                        kept(py, lo, hi);
                        tri_row(p, t.px + size_t(py) * size_t(t.w), lo, hi, c);
                    }
                }
                py = next;
            }
            kept_all(TriRows::plain);
            return;
        }
        for (int py = y0; py <= y1; ++py) {
            const double cy = py + 0.5;
            unsigned in = (1u << w) - 1;
            for (int k = 0; k < 3; ++k) {
                const Edge& e = edges[k];
                const double a = e.dx * (cy - e.y0);
                if (e.dy == 0) {  // the same all along the row
                    if (!(a > 0 || (a == 0 && e.incl))) in = 0;
                    continue;
                }
                const __m128d ea = _mm_set1_pd(a);
                unsigned m = 0;
                for (int q = 0; q < pairs; ++q) {
                    const __m128d cv = _mm_load_pd(col[k] + 2 * q);
                    const __m128d hit = _mm_or_pd(_mm_cmpgt_pd(ea, cv), _mm_and_pd(_mm_cmpeq_pd(ea, cv), incl[k]));
                    m |= unsigned(_mm_movemask_pd(hit)) << (2 * q);
                }
                in &= m;
            }
            if (!in) continue;
            const int lo = x0 + __builtin_ctz(in), hi = x0 + 31 - __builtin_clz(in);
            kept(py, lo, hi);
            tri_row(p, t.px + size_t(py) * size_t(t.w), lo, hi, c);
        }
        kept_all(TriRows::plain);
        return;
    }
#endif
    // Each edge's crossing of the rows (less half a pixel), walked down in fixed point: the
    // walk is a line, as the crossing is, so the two stay within a known distance of each other
    // (rounding of the start and the step, a few of the exact test's own). Where the walk lands
    // farther than that from a whole pixel, the pixels the exact test takes on the row are
    // known without it.
    constexpr int kWalkBits = 32;
    constexpr int64_t kWalkOne = int64_t(1) << kWalkBits;
    struct Walk {
        int64_t f = 0, s = 0, near = 0;
        bool on = false;
    } walk[3];
    for (int k = 0; k < 3; ++k) {
        const Edge& e = edges[k];
        if (e.dy == 0 || y1 - y0 > (1 << 14)) continue;
        const double s = e.dx * e.inv;
        const double f0 = e.x0 + e.dx * ((y0 + 0.5) - e.y0) * e.inv - 0.5;
        if (!(std::fabs(s) <= 1024) || !(std::fabs(f0) < 0x1p22)) continue;
        const double reach = std::fabs(e.x0) + std::max(std::abs(x0), std::abs(x1)) + std::fabs(f0) +
                             std::fabs(s) * (y1 - y0 + 1) + 8;
        const int64_t step = round_half_away(s * double(kWalkOne));
        walk[k] = {round_half_away(f0 * double(kWalkOne)) - step, step,
                   (int64_t(1) << (kWalkBits - 17)) + int64_t(reach / 256) + 1, true};
    }
    // Along a row each edge's function only falls (or only rises, or stays), rounding
    // included, so the pixels inside it are a run from one end: found from the real
    // crossing, then settled with the exact test. Each edge's end is found over the whole
    // box on its own, so the three searches overlap, and most settle with the tests at the
    // estimate and its neighbour, made together; the run is where the three agree.
    auto exact_row = [&](int py, int& lo, int& hi) {
        const double cy = py + 0.5;
        for (Edge& e : edges) e.a = e.dx * (cy - e.y0);
        for (int k = 0; k < 3; ++k) {
            const Edge& e = edges[k];
            if (e.dy == 0) {  // the same all along the row
                if (!e.in(x0)) lo = x1 + 1;
                continue;
            }
            double cross = e.x0 + e.a * e.inv - 0.5;
            if (!(cross > x0 - 2)) cross = x0 - 2;
            if (!(cross < x1 + 2)) cross = x1 + 2;
            if (e.dy > 0) {  // inside up to the crossing
                int g = std::clamp(floor_near(cross), x0, x1);
                const bool here = e.in(g), next = g < x1 && e.in(g + 1);
                if (here && next) {
                    ++g;
                    while (g < x1 && e.in(g + 1)) ++g;
                } else if (!here) {
                    --g;
                    while (g >= x0 && !e.in(g)) --g;
                }
                hi = std::min(hi, g);
            } else {  // inside from the crossing on
                int g = std::clamp(ceil_near(cross), x0, x1);
                const bool here = e.in(g), prev = g > x0 && e.in(g - 1);
                if (here && prev) {
                    --g;
                    while (g > x0 && e.in(g - 1)) --g;
                } else if (!here) {
                    ++g;
                    while (g <= x1 && !e.in(g)) ++g;
                }
                lo = std::max(lo, g);
            }
        }
    };
    // A one-colour triangle with no level edge (half of a line, a ring's segment): every row
    // from the walks, the rare one near a centre from the exact tests.
    if (untextured_uniform && walk[0].on && walk[1].on && walk[2].on) {
        int64_t f[3] = {walk[0].f, walk[1].f, walk[2].f};
        const int64_t s[3] = {walk[0].s, walk[1].s, walk[2].s};
        const int64_t near[3] = {walk[0].near, walk[1].near, walk[2].near};
        const bool right[3] = {edges[0].dy > 0, edges[1].dy > 0, edges[2].dy > 0};
        const Rgba& c = v[0]->c;
#if defined(__SSE2__)
        const uint32_t ca = uint32_t(c.a);
        const bool short_blend = p.fast == Pipe::normal && ca > 0 && ca < 255;
        const Blend8 b8(ca << 24 | uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | uint32_t(c.b), short_blend ? ca : 0);
#endif
        for (int py = y0; py <= y1; ++py) {
            int lo = x0, hi = x1;
            bool unsure = false;
            for (int k = 0; k < 3; ++k) {
                f[k] += s[k];
                // frac outside [near, one - near], as one unsigned comparison
                const uint64_t frac = uint64_t(f[k]) & uint64_t(kWalkOne - 1);
                unsure |= frac - uint64_t(near[k]) > uint64_t(kWalkOne - 2 * near[k]);
                const int g = int(f[k] >> kWalkBits);
                hi = std::min(hi, right[k] ? g : x1);
                lo = std::max(lo, right[k] ? x0 : g + 1);
            }
            if (unsure) {
                lo = x0;
                hi = x1;
                exact_row(py, lo, hi);
            }
            if (lo > hi) continue;
            kept(py, lo, hi);
            uint32_t* row = t.px + size_t(py) * size_t(t.w);
#if defined(__SSE2__)
            if (short_blend && hi - lo < 8 && lo + 8 <= t.w) {
                b8.run(row + lo, hi - lo + 1);
                continue;
            }
#endif
            tri_row(p, row, lo, hi, c);
        }
#if defined(__SSE2__)
        kept_all(TriRows::short8);
#else
        kept_all(TriRows::plain);
#endif
        return;
    }
#if defined(__SSE2__)
    // Two rows at once: each edge's estimate and its two tests for both rows in one go, the
    // same operations on the same values as the search below makes one row at a time (so the
    // same bits), and one branch for the pair. A row whose estimate is off by more than a pixel
    // (rare) is left to that search. Lines of many short rows spend their time here.
    int pair_lo[2], pair_hi[2];
    bool pair_known = false;
    const bool any_flat = edges[0].dy == 0 || edges[1].dy == 0 || edges[2].dy == 0;
#endif
    for (int py = y0; py <= y1; ++py) {
        double cy = py + 0.5;
        for (Walk& w : walk) w.f += w.s;
        int lo = x0, hi = x1;
#if defined(__SSE2__)
        if (pair_known) {
            pair_known = false;
            lo = pair_lo[1];
            hi = pair_hi[1];
            goto found;
        }
#endif
        {
            // The walked crossings alone, where each lands clear of every pixel centre: the
            // exact tests could only agree with them, so they are not made. Near a centre (a
            // tie, or lines through whole coordinates) the row is settled by the tests below.
            int flo = x0, fhi = x1;
            bool sure = true;
            for (int k = 0; k < 3; ++k) {
                Edge& e = edges[k];
                if (e.dy == 0) {
                    e.a = e.dx * (cy - e.y0);
                    if (!e.in(x0)) flo = x1 + 1;
                    continue;
                }
                const Walk& w = walk[k];
                const int64_t frac = w.f & (kWalkOne - 1);
                if (!w.on || frac < w.near || frac > kWalkOne - w.near) {
                    sure = false;
                    break;
                }
                const int g = int(w.f >> kWalkBits);  // inside is x <= g (dy > 0), x > g
                if (e.dy > 0) fhi = std::min(fhi, g);
                else flo = std::max(flo, g + 1);
            }
            if (sure) {
                lo = flo;
                hi = fhi;
                goto found;
            }
        }
#if defined(__SSE2__)
        if (!any_flat && py < y1) {
            const __m128d cyv = _mm_set_pd(py + 1.5, py + 0.5);
            const __m128d lo_x = _mm_set1_pd(x0), hi_x = _mm_set1_pd(x1);
            const __m128d lo_c = _mm_set1_pd(x0 - 2), hi_c = _mm_set1_pd(x1 + 2);
            const __m128d half = _mm_set1_pd(0.5), one = _mm_set1_pd(1), zero = _mm_setzero_pd();
            __m128d lov = lo_x, hiv = hi_x;
            bool settled = true;
            for (int k = 0; k < 3 && settled; ++k) {
                const Edge& e = edges[k];
                const __m128d ex0 = _mm_set1_pd(e.x0), dy = _mm_set1_pd(e.dy);
                const __m128d a = _mm_mul_pd(_mm_set1_pd(e.dx), _mm_sub_pd(cyv, _mm_set1_pd(e.y0)));
                __m128d cross = _mm_sub_pd(_mm_add_pd(ex0, _mm_mul_pd(a, _mm_set1_pd(e.inv))), half);
                cross = _mm_min_pd(_mm_max_pd(cross, lo_c), hi_c);  // a NaN takes the low end
                // floor (dy > 0) or ceil (dy < 0) of the estimate, as whole numbers in doubles
                const __m128d t = _mm_cvtepi32_pd(_mm_cvttpd_epi32(cross));
                __m128d g = e.dy > 0 ? _mm_sub_pd(t, _mm_and_pd(_mm_cmpgt_pd(t, cross), one))
                                     : _mm_add_pd(t, _mm_and_pd(_mm_cmplt_pd(t, cross), one));
                g = _mm_min_pd(_mm_max_pd(g, lo_x), hi_x);
                const __m128d other = e.dy > 0 ? _mm_add_pd(g, one) : _mm_sub_pd(g, one);
                const __m128d incl = _mm_castsi128_pd(_mm_set1_epi32(e.incl ? -1 : 0));
                auto in = [&](__m128d px) {
                    const __m128d w = _mm_sub_pd(a, _mm_mul_pd(dy, _mm_sub_pd(_mm_add_pd(px, half), ex0)));
                    return _mm_or_pd(_mm_cmpgt_pd(w, zero), _mm_and_pd(_mm_cmpeq_pd(w, zero), incl));
                };
                // Settled: inside at the estimate, and outside past it (or the box ends there).
                const __m128d room = e.dy > 0 ? _mm_cmplt_pd(g, hi_x) : _mm_cmpgt_pd(g, lo_x);
                const __m128d ok = _mm_andnot_pd(_mm_and_pd(room, in(other)), in(g));
                if (_mm_movemask_pd(ok) != 3) {
                    settled = false;
                    break;
                }
                if (e.dy > 0) hiv = _mm_min_pd(hiv, g);
                else lov = _mm_max_pd(lov, g);
            }
            if (settled) {
                const __m128i l = _mm_cvttpd_epi32(lov), h = _mm_cvttpd_epi32(hiv);
                lo = _mm_cvtsi128_si32(l);
                hi = _mm_cvtsi128_si32(h);
                pair_lo[1] = _mm_cvtsi128_si32(_mm_shuffle_epi32(l, 1));
                pair_hi[1] = _mm_cvtsi128_si32(_mm_shuffle_epi32(h, 1));
                pair_known = true;
                goto found;
            }
        }
#endif
        exact_row(py, lo, hi);
    found:
        if (lo > hi) continue;
        uint32_t* row = t.px + size_t(py) * size_t(t.w);
        if (untextured_uniform) {
            tri_row(p, row, lo, hi, v[0]->c);
            continue;
        }
        for (Edge& e : edges) e.a = e.dx * (cy - e.y0);
        for (int px = lo; px <= hi; ++px) {
            const double w[3] = {edges[0].at(px), edges[1].at(px), edges[2].at(px)};
            uint32_t* d = row + px;
            double l0 = w[0] / area, l1 = w[1] / area, l2 = w[2] / area;
            auto at = [&](int Rgba::*m) {
                double x = v[0]->c.*m * l0 + v[1]->c.*m * l1 + v[2]->c.*m * l2;
                return std::clamp(int(round_half_away(x)), 0, 255);
            };
            Rgba k{at(&Rgba::r), at(&Rgba::g), at(&Rgba::b), at(&Rgba::a)};
            uint32_t s = 0xFFFFFFFFu;
            if (tex && tex->w > 0 && tex->h > 0) {
                double u = v[0]->u * l0 + v[1]->u * l1 + v[2]->u * l2 - tex->x0;
                double vv = v[0]->v * l0 + v[1]->v * l1 + v[2]->v * l2 - tex->y0;
                if (p.bilinear) {
                    s = sample_bilinear(*tex, round_half_away(u * 65536.0),
                                        round_half_away(vv * 65536.0));
                } else {
                    int tx = std::clamp(int(std::floor(u)), 0, tex->w - 1);
                    int ty = std::clamp(int(std::floor(vv)), 0, tex->h - 1);
                    s = tex->px[size_t(tex->y0 + ty) * size_t(tex->stride) + size_t(tex->x0 + tx)];
                }
                if (p.pal && (s >> 24)) s = p.pal->apply(s);
            }
            put_argb(p, d, tint(s, k));
        }
    }
}

namespace {
bool same_rgba_of(const Rgba& a, const Rgba& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }
}  // namespace

void fill_rect(const Target& t, const Pipe& p, double fx0, double fy0, double fx1, double fy1,
               const Rgba col[4], int row0, int row1) {
    if (!t.px) return;
    if (fx1 < fx0) std::swap(fx0, fx1);
    if (fy1 < fy0) std::swap(fy0, fy1);
    // Pixel x is inside when fx0 <= x + 0.5 < fx1.
    int x0 = std::max(0, int(std::ceil(fx0 - 0.5))), x1 = std::min(t.w, int(std::ceil(fx1 - 0.5)));
    int y0 = std::max({0, row0, int(std::ceil(fy0 - 0.5))}),
        y1 = std::min({t.h, row1, int(std::ceil(fy1 - 0.5))});
    if (x0 >= x1 || y0 >= y1) return;
    bool uniform = true;
    for (int k = 1; k < 4; ++k)
        uniform = uniform && col[k].r == col[0].r && col[k].g == col[0].g &&
                  col[k].b == col[0].b && col[k].a == col[0].a;
    if (uniform) {
        const Rgba& c = col[0];
        auto run = [&](uint32_t* d, size_t n) {
            solid_run(p, d, n, uint32_t(c.r), uint32_t(c.g), uint32_t(c.b), uint32_t(c.a));
        };
        if (x0 == 0 && x1 == t.w) {  // one run for the whole rectangle
            run(t.px + size_t(y0) * size_t(t.w), size_t(y1 - y0) * size_t(t.w));
            return;
        }
        for (int y = y0; y < y1; ++y)
            run(t.px + size_t(y) * size_t(t.w) + size_t(x0), size_t(x1 - x0));
        return;
    }
    double w = fx1 - fx0, h = fy1 - fy0;
    // Top to bottom only (a sky, a spell's wash over the view): the mix across is no mix, so a
    // row is one colour, the one each of its pixels would work out.
    if (same_rgba_of(col[0], col[1]) && same_rgba_of(col[3], col[2])) {
        for (int y = y0; y < y1; ++y) {
            const double fv = h > 0 ? std::clamp((y + 0.5 - fy0) / h, 0.0, 1.0) : 0;
            auto mix = [&](int Rgba::*m) {
                const double top = col[0].*m, bot = col[3].*m;
                return uint32_t(round_half_away(top + (bot - top) * fv));
            };
            solid_run(p, t.px + size_t(y) * size_t(t.w) + size_t(x0), size_t(x1 - x0), mix(&Rgba::r), mix(&Rgba::g),
                      mix(&Rgba::b), mix(&Rgba::a));
        }
        return;
    }
    for (int y = y0; y < y1; ++y) {
        double fv = h > 0 ? std::clamp((y + 0.5 - fy0) / h, 0.0, 1.0) : 0;
        uint32_t* d = t.px + size_t(y) * size_t(t.w);
        for (int x = x0; x < x1; ++x) {
            double fu = w > 0 ? std::clamp((x + 0.5 - fx0) / w, 0.0, 1.0) : 0;
            auto mix = [&](int Rgba::*m) {
                double top = col[0].*m + (col[1].*m - col[0].*m) * fu;
                double bot = col[3].*m + (col[2].*m - col[3].*m) * fu;
                return uint32_t(round_half_away(top + (bot - top) * fv));
            };
            put(p, d + x, mix(&Rgba::r), mix(&Rgba::g), mix(&Rgba::b), mix(&Rgba::a));
        }
    }
}

namespace {

constexpr int kMaxLayers = 32;

// What a run of plain blends of one colour each makes of every value of each channel. The blend
// sums each channel apart from the others, so a pixel looked up a byte at a time comes out as it
// would from the blends one after another.
struct LayerTable {
    alignas(64) uint8_t ch[4][256];  // b, g, r, a
};

// The tables of the runs met lately: a stack drawn every frame finds its tables made.
struct LayerTables {
    static constexpr int kKept = 64;
    struct Entry {
        uint64_t key = 0;
        int n = 0;
        uint32_t s[kMaxLayers] = {};
        uint64_t used = 0;
        LayerTable t;
    };
    Entry e[kKept];
    uint64_t clock = 0;
};

inline uint32_t layer_step(uint32_t d, uint32_t s) {
    const uint32_t a = s >> 24;
    return a == 255 ? s : a == 0 ? d : blend_normal(d, s, a);
}

const LayerTable& table_of(const uint32_t* s, int n) {
    thread_local std::unique_ptr<LayerTables> kept;
    if (!kept) kept = std::make_unique<LayerTables>();
    LayerTables& k = *kept;
    uint64_t key = 1469598103934665603ull;
    for (int i = 0; i < n; ++i) key = (key ^ s[i]) * 1099511628211ull;
    ++k.clock;
    LayerTables::Entry* oldest = &k.e[0];
    for (LayerTables::Entry& e : k.e) {
        if (e.n == n && e.key == key && std::equal(s, s + n, e.s)) {
            e.used = k.clock;
            return e.t;
        }
        if (e.used < oldest->used) oldest = &e;
    }
    LayerTables::Entry& e = *oldest;
    e.key = key;
    e.n = n;
    std::copy(s, s + n, e.s);
    e.used = k.clock;
    for (uint32_t v = 0; v < 256; ++v) {
        uint32_t d = v * 0x01010101u;
        for (int i = 0; i < n; ++i) d = layer_step(d, s[i]);
        for (int c = 0; c < 4; ++c) e.t.ch[c][v] = uint8_t(d >> (8 * c));
    }
    return e.t;
}

// What the row above held before the layers went over it, for one run of rows under the same
// layers: a row that held the same comes out as that row did (the picture under a stack often
// repeats down the rows: a sky, a panel's fill), so it takes those pixels instead of its own
// lookups or blends. The room is made once a thread, grown only for a wider run.
class RowBefore {
public:
    explicit RowBefore(size_t len) : len_(len) {
        thread_local std::unique_ptr<uint32_t[]> buf;
        thread_local size_t cap = 0;
        if (len > cap) {
            cap = std::max<size_t>(len, 4096);
            buf = std::make_unique<uint32_t[]>(cap);
        }
        keep_ = buf.get();
    }
    // Row holds what the row above held before: it is given what the row above came out as.
    bool took_above(uint32_t* row, size_t stride) {
        if (!have_ || std::memcmp(keep_, row, len_ * 4) != 0) {
            std::memcpy(keep_, row, len_ * 4);
            have_ = true;
            return false;
        }
        std::memcpy(row, row - stride, len_ * 4);
        return true;
    }

private:
    uint32_t* keep_ = nullptr;
    size_t len_;
    bool have_ = false;
};

inline uint32_t look_up(uint32_t v, const LayerTable& t) {
    return uint32_t(t.ch[0][v & 255]) | uint32_t(t.ch[1][v >> 8 & 255]) << 8 |
           uint32_t(t.ch[2][v >> 16 & 255]) << 16 | uint32_t(t.ch[3][v >> 24]) << 24;
}

void look_up_run(uint32_t* d, size_t n, const LayerTable& t) {
    for (size_t i = 0; i < n; ++i) d[i] = look_up(d[i], t);
}

// Where the run of pixels equal to d[i] ends, up to n; eight at a time, so the compiler does
// each block's sums in lanes.
inline size_t same_until(const uint32_t* d, size_t i, size_t n) {
    const uint32_t v = d[i];
    size_t j = i + 1;
    while (j + 8 <= n) {
        uint32_t diff = 0;
        for (size_t k = 0; k < 8; ++k) diff |= d[j + k] ^ v;
        if (diff) break;
        j += 8;
    }
    while (j < n && d[j] == v) ++j;
    return j;
}

// look_up_run where the picture under the layers is flat in places (a cleared view, a
// gradient's band, a panel): a long run of one value is looked up once and filled. A block of
// sixteen that is not all one value is looked up as it is, so a busy picture pays one test a
// block, not a search a pixel.
void look_up_flat(uint32_t* d, size_t n, const LayerTable& t) {
    for (size_t i = 0; i < n;) {
        if (n - i < 16) {
            look_up_run(d + i, n - i, t);
            return;
        }
        uint32_t diff = 0;
        for (size_t k = 1; k < 16; ++k) diff |= d[i + k] ^ d[i];
        if (diff) {
            look_up_run(d + i, 16, t);
            i += 16;
            continue;
        }
        const size_t j = same_until(d, i, n);
        fills().fill(d + i, j - i, look_up(d[i], t));
        i = j;
    }
}

#if defined(__GNUC__) && defined(__x86_64__)
// Sixteen pixels a step: each 256-byte table is four registers, a byte's low seven bits pick
// within a pair and its top bit picks the pair.
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) void look_up_run_wide(uint32_t* d, size_t n,
                                                                             const LayerTable& t) {
    __m512i q[4][4];
    for (int c = 0; c < 4; ++c)
        for (int k = 0; k < 4; ++k) q[c][k] = _mm512_load_si512(t.ch[c] + 64 * k);
    const __mmask64 green = 0x2222222222222222ull, red = 0x4444444444444444ull,
                    alpha = 0x8888888888888888ull;
    for (size_t i = 0; i < n; i += 16) {
        const __mmask16 m = n - i >= 16 ? __mmask16(0xFFFF) : __mmask16((1u << (n - i)) - 1);
        const __m512i v = _mm512_maskz_loadu_epi32(m, d + i);
        const __mmask64 high = _mm512_movepi8_mask(v);
        __m512i out = _mm512_mask_blend_epi8(high, _mm512_permutex2var_epi8(q[0][0], v, q[0][1]),
                                             _mm512_permutex2var_epi8(q[0][2], v, q[0][3]));
        const __m512i g = _mm512_mask_blend_epi8(high, _mm512_permutex2var_epi8(q[1][0], v, q[1][1]),
                                                 _mm512_permutex2var_epi8(q[1][2], v, q[1][3]));
        const __m512i r = _mm512_mask_blend_epi8(high, _mm512_permutex2var_epi8(q[2][0], v, q[2][1]),
                                                 _mm512_permutex2var_epi8(q[2][2], v, q[2][3]));
        const __m512i a = _mm512_mask_blend_epi8(high, _mm512_permutex2var_epi8(q[3][0], v, q[3][1]),
                                                 _mm512_permutex2var_epi8(q[3][2], v, q[3][3]));
        out = _mm512_mask_blend_epi8(green, out, g);
        out = _mm512_mask_blend_epi8(red, out, r);
        out = _mm512_mask_blend_epi8(alpha, out, a);
        _mm512_mask_storeu_epi32(d + i, m, out);
    }
}
#endif

bool wide_look_up() {
#if defined(__GNUC__) && defined(__x86_64__)
    static const bool has = __builtin_cpu_supports("avx512f") &&
                            __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vbmi");
    return has && max_lanes >= 16;
#else
    return false;
#endif
}

}  // namespace

void fill_rects(const Target& t, const Pipe& p, const SolidRect* r, int n) {
    if (!t.px || n <= 0) return;
    if (p.fast != Pipe::normal || n > kMaxLayers) {
        for (int i = 0; i < n; ++i) {
            const Rgba col[4] = {r[i].c, r[i].c, r[i].c, r[i].c};
            fill_rect(t, p, r[i].x0, r[i].y0, r[i].x1, r[i].y1, col);
        }
        return;
    }
    struct Box {
        int x0, y0, x1, y1;
        uint32_t s;
    } b[kMaxLayers];
    int m = 0;
    int ys[2 * kMaxLayers], nys = 0;
    for (int i = 0; i < n; ++i) {
        double fx0 = r[i].x0, fy0 = r[i].y0, fx1 = r[i].x1, fy1 = r[i].y1;
        if (fx1 < fx0) std::swap(fx0, fx1);
        if (fy1 < fy0) std::swap(fy0, fy1);
        // fill_rect's rule: pixel x is inside when fx0 <= x + 0.5 < fx1.
        const int x0 = std::max(0, int(std::ceil(fx0 - 0.5))), x1 = std::min(t.w, int(std::ceil(fx1 - 0.5)));
        const int y0 = std::max(0, int(std::ceil(fy0 - 0.5))), y1 = std::min(t.h, int(std::ceil(fy1 - 0.5)));
        const Rgba& c = r[i].c;
        if (x0 >= x1 || y0 >= y1 || c.a == 0) continue;
        b[m++] = {x0, y0, x1, y1,
                  uint32_t(c.a) << 24 | uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | uint32_t(c.b)};
        ys[nys++] = y0;
        ys[nys++] = y1;
    }
    std::sort(ys, ys + nys);
    nys = int(std::unique(ys, ys + nys) - ys);
    // A table costs a few hundred blends to make and a lookup a pixel to use: worth it over a
    // few layers where sixteen pixels go at a time, over more where one does.
    const int table_from = wide_look_up() ? 3 : 6;
    for (int yi = 0; yi + 1 < nys; ++yi) {
        const int ya = ys[yi], yb = ys[yi + 1];
        int on[kMaxLayers], k = 0;
        int xs[2 * kMaxLayers], nxs = 0;
        for (int j = 0; j < m; ++j)
            if (b[j].y0 <= ya && b[j].y1 >= yb) {
                on[k++] = j;
                xs[nxs++] = b[j].x0;
                xs[nxs++] = b[j].x1;
            }
        if (!k) continue;
        std::sort(xs, xs + nxs);
        nxs = int(std::unique(xs, xs + nxs) - xs);
        for (int xi = 0; xi + 1 < nxs; ++xi) {
            const int xa = xs[xi], xb = xs[xi + 1];
            uint32_t s[kMaxLayers];
            int layers = 0;
            for (int q = 0; q < k; ++q)
                if (b[on[q]].x0 <= xa && b[on[q]].x1 >= xb) s[layers++] = b[on[q]].s;
            if (!layers) continue;
            const size_t w = size_t(xb - xa);
            uint32_t* first = t.px + size_t(ya) * size_t(t.w) + size_t(xa);
            if (layers == 1) {
                // Rows that span the whole picture go as one run.
                const bool whole = xa == 0 && xb == t.w;
                const size_t runs = whole ? 1 : size_t(yb - ya), len = whole ? w * size_t(yb - ya) : w;
                for (size_t y = 0; y < runs; ++y)
                    solid_run(p, first + y * size_t(t.w), len, s[0] >> 16 & 255, s[0] >> 8 & 255, s[0] & 255,
                              s[0] >> 24);
                continue;
            }
            const size_t runs = size_t(yb - ya), len = w;
            // A row of one colour (the cleared view, a gradient's band) comes out one colour.
            uint32_t in_was = 0, out_was = 0;
            bool have = false;
            auto one_row = [&](uint32_t* row) {
                if (len < 16 || same_until(row, 0, len) != len) return false;
                if (!have || row[0] != in_was) {
                    in_was = out_was = row[0];
                    for (int l = 0; l < layers; ++l) out_was = layer_step(out_was, s[l]);
                    have = true;
                }
                fills().fill(row, len, out_was);
                return true;
            };
            // Runs too short to repay the copy keep no row.
            const bool repeats = len >= 16 && runs > 1;
            RowBefore before(repeats ? len : 0);
            if (layers >= table_from && w * size_t(yb - ya) >= 256) {
                const LayerTable& tab = table_of(s, layers);
                for (size_t y = 0; y < runs; ++y) {
                    uint32_t* row = first + y * size_t(t.w);
                    if (repeats && before.took_above(row, size_t(t.w))) continue;
                    if (one_row(row)) continue;
#if defined(__GNUC__) && defined(__x86_64__)
                    if (table_from == 3) {
                        look_up_run_wide(row, len, tab);
                        continue;
                    }
#endif
                    look_up_flat(row, len, tab);
                }
                continue;
            }
            // A sliver of a column (where an upright line's layer stands in the stack): each pixel
            // through every layer as the blends would take it, one that holds what the pixel
            // before it held coming out as that one did.
            if (len < 8 && layers > 1) {
                for (size_t y = 0; y < runs; ++y) {
                    uint32_t* row = first + y * size_t(t.w);
                    for (size_t x = 0; x < len; ++x) {
                        if (!have || row[x] != in_was) {
                            in_was = out_was = row[x];
                            for (int l = 0; l < layers; ++l) out_was = layer_step(out_was, s[l]);
                            have = true;
                        }
                        row[x] = out_was;
                    }
                }
                continue;
            }
            for (size_t y = 0; y < runs; ++y) {
                uint32_t* row = first + y * size_t(t.w);
                if (repeats && before.took_above(row, size_t(t.w))) continue;
                if (one_row(row)) continue;
                for (int l = 0; l < layers; ++l)
                    solid_run(p, row, len, s[l] >> 16 & 255, s[l] >> 8 & 255, s[l] & 255, s[l] >> 24);
            }
        }
    }
}

void clear(const Target& t, uint32_t argb, uint32_t mask) {
    if (!t.px) return;
    size_t n = size_t(t.w) * size_t(t.h);
    if (mask == 0xFFFFFFFFu) fills().fill(t.px, n, argb);
    else fills().fill_masked(t.px, n, argb, mask);
}

void copy_opaque(uint32_t* dst, const uint32_t* src, size_t n) { fills().opaque_copy(dst, src, n); }

}  // namespace eng::raster
