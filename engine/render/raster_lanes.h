// The sprite row kernels: rows of an affine-mapped texture under the plain normal or additive
// pipeline with one tint, which is most of a frame's cost. draw_para works out which pixels of
// each row may be covered; these blend them.
//
// Pixels go N at a time through GCC vector types, so one source serves every lane width: each
// width's translation unit includes this with its own instruction set (raster.cpp: the
// baseline, N = 4; raster_lanes_avx2.cpp: N = 8; raster_lanes_avx512.cpp: N = 16). Every step
// is exact integer maths, identical to the scalar blends in raster.cpp for any alpha (a = 0
// leaves the target as it was, a = 255 replaces it), so the width never changes a pixel.
//
// The hottest loop, rotated and scaled rows 8 pixels at a time, is also written out in AVX2
// intrinsics (span_gather8); the vector-type version stays for every other case.
//
// The wide units say which gathers they may use (VEL_LANES_AVX2, VEL_LANES_AVX512): the
// compiler's own macros do not follow a target pragma.
//
// Everything here but the Span record has internal linkage and uses no standard-library
// templates: code built for a wider instruction set must never be shared with, or picked by
// the linker for, the baseline.
#pragma once
#include "engine/render/raster.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace eng::raster {

// copy: blending off, the (tinted) texel replaces the target pixel, clear ones too.
enum class Blend : uint8_t { normal, add, copy };

// One covered run of a target row: pixels a..b right of the quad's left edge, and the texel
// position at pixel a. Texel coordinates are 16.16 and kept modulo 2^32: near the texture they
// are the true values, so an unsigned compare against the texture size tells inside from
// outside. Plain data, so a draw's batch of rows costs nothing until filled.
struct Row {
    int y, a, b;
    uint32_t u, v;
};

// A batch of rows of one draw.
struct Span {
    uint32_t* px = nullptr;  // the target
    int pitch = 0;           // its width
    int x0 = 0;              // the quad's left edge
    int room = 0;            // pixels right of x0 that exist (whole-lane stores stay in them)
    const uint32_t* base = nullptr;  // the texture rectangle's top-left texel
    uint32_t stride = 0;
    uint32_t wf = 0, hf = 0;  // texture size, 16.16
    uint32_t du = 0, dv = 0;  // texel steps per pixel
    uint32_t tint_rb = 0x00FF00FFu;  // blue | red << 16
    uint32_t tint_ag = 0x00FF00FFu;  // green | alpha << 16
    const Row* rows = nullptr;
    int n = 0;
    // Where known, texel row r's run of equal rows (Tex::runs), r counted from base.
    const int32_t* runs = nullptr;
};

using SpanFn = void (*)(const Span&);

// A whole rotated or scaled quad for the kernels that work out its rows themselves, four rows
// at a time. Row py starts at texel u0 = round((au + bu * (py + 0.5 - oy)) * 65536), halves away
// from zero (v0 likewise), the same sums draw_para makes one row at a time, so the same texels.
// The covered pixels of a row are narrowed from [0, w] by u and then by v as draw_para's
// Cover does: from t = u0 * ku, [t + lo_u, t + hi_u]. Only for quads whose u0 and v0 stay
// within 2^50 on every row and whose steps are both non-zero.
struct Quad {
    Span s;  // target, texture, steps and tint (rows unused)
    int y0 = 0, y1 = -1;  // target rows, inclusive
    int w = 0;            // pixels right of x0 that the quad may cover, at most
    double oy = 0, au = 0, bu = 0, av = 0, bv = 0;
    double ku = 0, lo_u = 0, hi_u = 0, kv = 0, lo_v = 0, hi_v = 0;
    // Further narrowed to where the texture has visible texels, by the diagonals u + v and
    // u - v (16.16, at pixel 0 plus off_*) as above: only clear texels fall outside, which
    // blending leaves alone. Covers that never narrow (lo -huge, hi +huge) where unknown.
    double ks = 0, lo_s = -1e300, hi_s = 1e300, off_s = 0;
    double kd = 0, lo_d = -1e300, hi_d = 1e300, off_d = 0;
    // Upright and one texel per pixel (contig): every row covers pixels ua..ub from texel
    // column u0, and a row is drawn when its v0 lies in [0, hf).
    int ua = 0, ub = -1;
    uint32_t u0 = 0;
    double hf = 0;
};
using QuadFn = void (*)(const Quad&);
// narrow: quads a lane group wide (glyphs), whose rows blend without testing for clear texels.
QuadFn quad_fn_avx2(Blend b, bool tint, bool contig, bool narrow);
QuadFn quad_fn_avx512(Blend b, bool tint, bool contig, bool narrow);

// The wider kernels, defined in their own translation units; null where not built.
SpanFn span_fn_avx2(Blend b, bool tint, bool contig);
SpanFn span_fn_avx512(Blend b, bool tint, bool contig);

// Whole-row loops of the full-screen passes (clear, flat rectangles, presenting).
struct Fills {
    void (*fill)(uint32_t* d, size_t n, uint32_t v);
    void (*fill_masked)(uint32_t* d, size_t n, uint32_t v, uint32_t mask);  // bits of mask from v
    void (*opaque_copy)(uint32_t* d, const uint32_t* s, size_t n);          // d = s, alpha 255
    void (*blend_solid)(uint32_t* d, size_t n, uint32_t s);  // the normal blend, s's own alpha
    // d = s with each channel times the tint's, as the tinted row kernels take them, for a
    // w x h rectangle (rows stride apart) into d, w a row, noting the visible texels' extent
    // along the diagonals: x + y in [diag[0], diag[1]], x - y in [diag[2], diag[3]]
    // (diag[0] > diag[1] when every texel is clear).
    void (*tint_rect)(uint32_t* d, const uint32_t* s, int w, int h, size_t stride, uint32_t tint_rb,
                      uint32_t tint_ag, int diag[4]);
    // d[i] = s[(u + i * du) >> 16] for n pixels: the texels a magnified row's pixels take
    // (u + (n - 1) * du stays below 2^31).
    void (*spread)(uint32_t* d, const uint32_t* s, size_t n, uint32_t u, uint32_t du);
};
// Null members where the unit was not built for its instruction set.
Fills fills_avx2();
Fills fills_avx512();

namespace {

// The helpers are always inlined: no vector ever crosses a real call, so the notes about the
// ABI of passing wide vectors do not apply (they come at the end of the unit, hence no pop).
#pragma GCC diagnostic ignored "-Wpsabi"

template <int N>
struct Lanes {
    typedef uint32_t px __attribute__((vector_size(4 * N)));      // one pixel per lane
    typedef int32_t mask __attribute__((vector_size(4 * N)));     // -1 / 0 per pixel
    typedef uint16_t halves __attribute__((vector_size(4 * N)));  // a pixel as two lanes
};

// (v + (v >> 8)) >> 8 per 16-bit lane, which is v * 257 >> 16: round(x / 255) for v = x + 128,
// exact for x up to 255 * 255. The high half of a 16-bit multiply does it in one step.
template <int N>
[[gnu::always_inline]] inline typename Lanes<N>::halves div255(typename Lanes<N>::halves v) {
#if defined(VEL_LANES_AVX512)
    if constexpr (N == 16)
        return (typename Lanes<N>::halves)_mm512_mulhi_epu16((__m512i)v, _mm512_set1_epi16(257));
#endif
#if defined(VEL_LANES_AVX2) || defined(VEL_LANES_AVX512)
    if constexpr (N == 8)
        return (typename Lanes<N>::halves)_mm256_mulhi_epu16((__m256i)v, _mm256_set1_epi16(257));
#endif
#if defined(__SSE2__)
    if constexpr (N == 4)
        return (typename Lanes<N>::halves)_mm_mulhi_epu16((__m128i)v, _mm_set1_epi16(257));
#endif
    return (v + (v >> 8)) >> 8;
}

// round(a * b / 255), exact for 0..255 operands.
template <int N>
[[gnu::always_inline]] inline typename Lanes<N>::halves mul8v(typename Lanes<N>::halves a,
                                                              typename Lanes<N>::halves b) {
    return div255<N>(a * b + 128);
}

// Whether some lane has a bit of m set; whether every lane has all bits of m set.
template <int N>
[[gnu::always_inline]] inline bool any_bits(typename Lanes<N>::px v, uint32_t m) {
#if defined(VEL_LANES_AVX512)
    if constexpr (N == 16) return _mm512_test_epi32_mask((__m512i)v, _mm512_set1_epi32(int(m)));
#endif
#if defined(VEL_LANES_AVX2) || defined(VEL_LANES_AVX512)
    if constexpr (N == 8) return !_mm256_testz_si256((__m256i)v, _mm256_set1_epi32(int(m)));
#endif
    uint64_t w[N / 2], acc = 0;
    __builtin_memcpy(w, &v, sizeof w);
    for (int k = 0; k < N / 2; ++k) acc |= w[k];
    return (acc & (uint64_t(m) << 32 | m)) != 0;
}

template <int N>
[[gnu::always_inline]] inline bool all_bits(typename Lanes<N>::px v, uint32_t m) {
#if defined(VEL_LANES_AVX512)
    if constexpr (N == 16)
        return _mm512_cmpeq_epi32_mask((__m512i)(v & m), _mm512_set1_epi32(int(m))) == 0xFFFF;
#endif
#if defined(VEL_LANES_AVX2) || defined(VEL_LANES_AVX512)
    if constexpr (N == 8) return _mm256_testc_si256((__m256i)v, _mm256_set1_epi32(int(m)));
#endif
    uint64_t w[N / 2], mm = uint64_t(m) << 32 | m, acc = mm;
    __builtin_memcpy(w, &v, sizeof w);
    for (int k = 0; k < N / 2; ++k) acc &= w[k];
    return (acc & mm) == mm;
}

// a + b per byte, sums above 255 held at 255.
template <int N>
[[gnu::always_inline]] inline typename Lanes<N>::px add_sat_bytes(typename Lanes<N>::px a,
                                                                  typename Lanes<N>::px b) {
    using px = typename Lanes<N>::px;
#if defined(VEL_LANES_AVX512)
    if constexpr (N == 16) return (px)_mm512_adds_epu8((__m512i)a, (__m512i)b);
#endif
#if defined(VEL_LANES_AVX2) || defined(VEL_LANES_AVX512)
    if constexpr (N == 8) return (px)_mm256_adds_epu8((__m256i)a, (__m256i)b);
#endif
#if defined(__SSE2__)
    if constexpr (N == 4) return (px)_mm_adds_epu8((__m128i)a, (__m128i)b);
#endif
    const uint32_t lo = 0x00FF00FFu;
    using halves = typename Lanes<N>::halves;
    halves rb = (halves)(a & lo) + (halves)(b & lo), ag = (halves)((a >> 8) & lo) + (halves)((b >> 8) & lo);
    rb = (rb | (255 - rb) >> 8) & 255;
    ag = (ag | (255 - ag) >> 8) & 255;
    return (px)rb | (px)ag << 8;
}

#if defined(VEL_LANES_AVX2) || defined(VEL_LANES_AVX512)
// The normal blend of 8 pixels as two byte-pair multiply-adds: with both colours offset by
// -128 (signed bytes), a * s' + (255 - a) * d' = a * s + (255 - a) * d - 32640 never
// saturates, and flipping the top bit adds the 32768 that makes it a * s + (255 - a) * d + 128.
[[gnu::always_inline]] inline __m256i blend_normal8(__m256i s, __m256i d) {
    const __m256i x80 = _mm256_set1_epi8(-128), ff = _mm256_set1_epi8(-1),
                  top = _mm256_set1_epi16(-32768), m257 = _mm256_set1_epi16(257);
    const __m256i alpha4 = _mm256_setr_epi8(3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11, 15, 15, 15,
                                            15, 3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11, 15, 15,
                                            15, 15);
    const __m256i a = _mm256_shuffle_epi8(s, alpha4);
    const __m256i ia = _mm256_xor_si256(a, ff);
    const __m256i so = _mm256_xor_si256(s, x80), d_o = _mm256_xor_si256(d, x80);
    __m256i x = _mm256_maddubs_epi16(_mm256_unpacklo_epi8(a, ia), _mm256_unpacklo_epi8(so, d_o));
    __m256i y = _mm256_maddubs_epi16(_mm256_unpackhi_epi8(a, ia), _mm256_unpackhi_epi8(so, d_o));
    x = _mm256_mulhi_epu16(_mm256_xor_si256(x, top), m257);
    y = _mm256_mulhi_epu16(_mm256_xor_si256(y, top), m257);
    return _mm256_packus_epi16(x, y);
}
#endif

// N source texels onto N target pixels. Channels go in pairs, blue with red and green with
// alpha, one 16-bit lane each, so a 32-bit pixel lane does all four without widening.
// tint_rb / tint_ag: the tint's (blue | red << 16) and (green | alpha << 16).
// keep: the lanes a copy may write (blending leaves uncovered lanes alone by their clear alpha).
template <int N, Blend B, bool Tint, bool Skip = true>
[[gnu::always_inline]] inline void blend_lanes(uint32_t* d, typename Lanes<N>::px s,
                                               typename Lanes<N>::px tint_rb,
                                               typename Lanes<N>::px tint_ag,
                                               typename Lanes<N>::mask keep) {
    using px = typename Lanes<N>::px;
    using halves = typename Lanes<N>::halves;
    const uint32_t lo = 0x00FF00FFu;
    if constexpr (B == Blend::copy) {
        px out = s;
        if constexpr (Tint) {
            halves s_rb = mul8v<N>((halves)(s & lo), (halves)tint_rb);
            halves s_ag = mul8v<N>((halves)((s >> 8) & lo), (halves)tint_ag);
            out = (px)s_rb | (px)s_ag << 8;
        }
        px dv;
        __builtin_memcpy(&dv, d, sizeof dv);
        out = (out & (px)keep) | (dv & ~(px)keep);
        __builtin_memcpy(d, &out, sizeof out);
        return;
    }
    if (Skip && !any_bits<N>(s, 0xFF000000u)) return;  // nothing visible
    if constexpr (B == Blend::normal && !Tint) {
        if (all_bits<N>(s, 0xFF000000u)) {
            __builtin_memcpy(d, &s, sizeof s);
            return;
        }
    }
    halves s_rb = (halves)(s & lo), s_ag = (halves)((s >> 8) & lo);
    if constexpr (Tint) {
        s_rb = mul8v<N>(s_rb, (halves)tint_rb);
        s_ag = mul8v<N>(s_ag, (halves)tint_ag);
    }
    px ag = (px)s_ag;
    halves a = (halves)((ag >> 16) | (ag & 0xFFFF0000u));  // the (tinted) alpha in both lanes
    px dv;
    __builtin_memcpy(&dv, d, sizeof dv);
    if constexpr (B == Blend::add) {
        px m = (px)mul8v<N>(s_rb, a) | (px)mul8v<N>(s_ag, a) << 8;
        px out = add_sat_bytes<N>(dv, m);
        __builtin_memcpy(d, &out, sizeof out);
        return;
    }
#if defined(VEL_LANES_AVX2) || defined(VEL_LANES_AVX512)
    if constexpr (N == 8) {
        if constexpr (Tint) s = (px)s_rb | (px)s_ag << 8;
        px out = (px)blend_normal8((__m256i)s, (__m256i)dv);
        __builtin_memcpy(d, &out, sizeof out);
        return;
    }
#endif
    halves d_rb = (halves)(dv & lo), d_ag = (halves)((dv >> 8) & lo);
    if constexpr (B == Blend::normal) {
        halves ia = a ^ 255;  // 255 - a, without another constant
        halves x = s_rb * a + d_rb * ia + 128, y = s_ag * a + d_ag * ia + 128;
        d_rb = div255<N>(x);
        d_ag = div255<N>(y);
    }
    px out = (px)d_rb | (px)d_ag << 8;
    __builtin_memcpy(d, &out, sizeof out);
}

// The texels under N pixels; lanes outside `in` read nothing and come back clear.
template <int N>
[[gnu::always_inline]] inline typename Lanes<N>::px gather(const uint32_t* base,
                                                           typename Lanes<N>::px idx,
                                                           typename Lanes<N>::mask in) {
    using px = typename Lanes<N>::px;
#if defined(VEL_LANES_AVX512)
    if constexpr (N == 16) {
        __m512i i, r;
        __builtin_memcpy(&i, &idx, sizeof i);
        __mmask16 m = _mm512_test_epi32_mask((__m512i)in, (__m512i)in);
        r = _mm512_mask_i32gather_epi32(_mm512_setzero_si512(), m, i, base, 4);
        px s;
        __builtin_memcpy(&s, &r, sizeof s);
        return s;
    }
#endif
#if defined(VEL_LANES_AVX2) || defined(VEL_LANES_AVX512)
    if constexpr (N == 8) {
        // Eight plain loads. Only strides too wide for span_gather8 come here; that loop
        // takes the gather instruction, a little faster than these loads where measured.
        idx &= (px)in;
        __m128i lo = _mm_cvtsi32_si128(int(base[idx[0]]));
        __m128i hi = _mm_cvtsi32_si128(int(base[idx[4]]));
        lo = _mm_insert_epi32(lo, int(base[idx[1]]), 1);
        hi = _mm_insert_epi32(hi, int(base[idx[5]]), 1);
        lo = _mm_insert_epi32(lo, int(base[idx[2]]), 2);
        hi = _mm_insert_epi32(hi, int(base[idx[6]]), 2);
        lo = _mm_insert_epi32(lo, int(base[idx[3]]), 3);
        hi = _mm_insert_epi32(hi, int(base[idx[7]]), 3);
        __m256i r = _mm256_inserti128_si256(_mm256_castsi128_si256(lo), hi, 1);
        px s;
        __builtin_memcpy(&s, &r, sizeof s);
        return s & (px)in;
    }
#endif
    idx &= (px)in;
    px s;
    for (int k = 0; k < N; ++k) s[k] = base[idx[k]];
    return s & (px)in;
}

// The first n (< N) texels from p; the other lanes come back clear and read nothing.
template <int N>
[[gnu::always_inline]] inline typename Lanes<N>::px load_first(const uint32_t* p, uint32_t n) {
    using px = typename Lanes<N>::px;
    px s;
#if defined(VEL_LANES_AVX512)
    if constexpr (N == 16) {
        __m512i r = _mm512_maskz_loadu_epi32(__mmask16((1u << n) - 1), p);
        __builtin_memcpy(&s, &r, sizeof s);
        return s;
    }
#endif
#if defined(VEL_LANES_AVX2) || defined(VEL_LANES_AVX512)
    if constexpr (N == 8) {
        px iota;
        for (int k = 0; k < N; ++k) iota[k] = uint32_t(k);
        __m256i m = (__m256i)(iota < n), r = _mm256_maskload_epi32((const int*)p, m);
        __builtin_memcpy(&s, &r, sizeof s);
        return s;
    }
#endif
    s = px{};
    for (uint32_t k = 0; k < n; ++k) s[k] = p[k];
    return s;
}

#if defined(VEL_LANES_AVX2) || defined(VEL_LANES_AVX512)
// A row's run of one translucent texel (a flat stretch of a picture), tinted as the row's texels
// are, kept with its blend's constant half: over it the normal blend of 8 pixels is only
// d * (255 - a) + (a * s + 128) per channel, then the same division, so the same pixels as
// blend_normal8. Rows that show no such run give up looking after a few tries.
struct FlatRun {
    __m256i texel;  // the raw texel, in every lane
    __m256i ia;     // 255 - a in every 16-bit lane
    __m256i k;      // a * s + 128 per channel, two pixels a half
    bool usable;
    int tries;
};

// Blends s onto the 8 pixels at d when s is one translucent texel 8 times over; false, leaving
// d alone, otherwise.
template <bool Tint>
[[gnu::always_inline]] inline bool blend_flat8(FlatRun& run, uint32_t* d, __m256i s, __m256i tint_rb,
                                               __m256i tint_ag) {
    const __m256i ones = _mm256_set1_epi32(-1);
    if (!_mm256_testc_si256(_mm256_cmpeq_epi32(s, run.texel), ones)) {
        if (run.tries <= 0) return false;
        const __m256i first = _mm256_broadcastd_epi32(_mm256_castsi256_si128(s));
        if (!_mm256_testc_si256(_mm256_cmpeq_epi32(s, first), ones)) {
            --run.tries;
            return false;
        }
        run.texel = first;
        __m256i t = first;
        if constexpr (Tint) {
            const __m256i lo = _mm256_set1_epi32(0x00FF00FF), r128 = _mm256_set1_epi16(128),
                          m257 = _mm256_set1_epi16(257);
            __m256i t_rb = _mm256_and_si256(t, lo), t_ag = _mm256_and_si256(_mm256_srli_epi32(t, 8), lo);
            t_rb = _mm256_mulhi_epu16(_mm256_add_epi16(_mm256_mullo_epi16(t_rb, tint_rb), r128), m257);
            t_ag = _mm256_mulhi_epu16(_mm256_add_epi16(_mm256_mullo_epi16(t_ag, tint_ag), r128), m257);
            t = _mm256_or_si256(t_rb, _mm256_slli_epi32(t_ag, 8));
        }
        const uint32_t a = uint32_t(_mm256_cvtsi256_si32(t)) >> 24;
        run.usable = a > 0 && a < 255;
        const __m256i a16 = _mm256_set1_epi16(int16_t(a));
        run.ia = _mm256_set1_epi16(int16_t(255 - a));
        run.k = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(t, _mm256_setzero_si256()), a16),
                                 _mm256_set1_epi16(128));
    }
    if (!run.usable) return false;
    const __m256i dv = _mm256_loadu_si256((const __m256i*)d);
    const __m256i zero = _mm256_setzero_si256(), m257 = _mm256_set1_epi16(257);
    __m256i x = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(dv, zero), run.ia), run.k);
    __m256i y = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(dv, zero), run.ia), run.k);
    x = _mm256_mulhi_epu16(x, m257);
    y = _mm256_mulhi_epu16(y, m257);
    _mm256_storeu_si256((__m256i*)d, _mm256_packus_epi16(x, y));
    return true;
}
#endif

#if defined(VEL_LANES_AVX2) || defined(VEL_LANES_AVX512)
// A row's run of one texel added over the target (a flat stretch of a glow's picture): what the
// texel adds, tinted and weighted by its alpha, is worked out once, by the same lane sums as
// blend_lanes, and each 8 pixels only take it on, saturating: the same pixels. Rows that show
// no such run give up looking after a few tries.
struct FlatAdd {
    __m256i texel;  // the raw texel, in every lane
    __m256i adds;   // what it adds to each pixel
    bool known, nothing;
    int tries;
};

template <bool Tint>
[[gnu::always_inline]] inline bool add_flat8(FlatAdd& run, uint32_t* d, __m256i s, __m256i tint_rb,
                                             __m256i tint_ag) {
    using px = typename Lanes<8>::px;
    using halves = typename Lanes<8>::halves;
    const __m256i ones = _mm256_set1_epi32(-1);
    if (!run.known || !_mm256_testc_si256(_mm256_cmpeq_epi32(s, run.texel), ones)) {
        if (run.tries <= 0) return false;
        const __m256i first = _mm256_broadcastd_epi32(_mm256_castsi256_si128(s));
        if (!_mm256_testc_si256(_mm256_cmpeq_epi32(s, first), ones)) {
            --run.tries;
            return false;
        }
        const uint32_t lo = 0x00FF00FFu;
        const px t = (px)first;
        halves s_rb = (halves)(t & lo), s_ag = (halves)((t >> 8) & lo);
        if constexpr (Tint) {
            s_rb = mul8v<8>(s_rb, (halves)tint_rb);
            s_ag = mul8v<8>(s_ag, (halves)tint_ag);
        }
        const px ag = (px)s_ag;
        const halves a = (halves)((ag >> 16) | (ag & 0xFFFF0000u));
        run.adds = (__m256i)((px)mul8v<8>(s_rb, a) | (px)mul8v<8>(s_ag, a) << 8);
        run.texel = first;
        run.known = true;
        run.nothing = _mm256_testz_si256(run.adds, run.adds);
    }
    if (run.nothing) return true;  // adds nothing: the target stays as it is
    const __m256i dv = _mm256_loadu_si256((const __m256i*)d);
    _mm256_storeu_si256((__m256i*)d, _mm256_adds_epu8(dv, run.adds));
    return true;
}
#endif

// Pixels a..b of one target row (d: the row at the quad's left edge), texel position (u, v)
// at pixel a. Contig: one texel per pixel along a texel row, and a..b exactly the covered
// pixels. Otherwise a..b may be a little wide and each lane checks its own texel position.
template <int N, Blend B, bool Tint, bool Contig, bool Skip = Contig>
[[gnu::always_inline]] inline void row_lanes(const Span& sp, uint32_t* d, int a, int b,
                                             uint32_t u0, uint32_t v0,
                                             typename Lanes<N>::px tint_rb,
                                             typename Lanes<N>::px tint_ag) {
    using px = typename Lanes<N>::px;
    using mask = typename Lanes<N>::mask;
    px iota;
    for (int k = 0; k < N; ++k) iota[k] = uint32_t(k);
    px u = u0 + iota * sp.du, v = v0 + iota * sp.dv;
    const uint32_t* line = sp.base + size_t(v0 >> 16) * sp.stride + (u0 >> 16);
#if defined(VEL_LANES_AVX2) || defined(VEL_LANES_AVX512)
    FlatRun flat;
    if constexpr (N == 8 && B == Blend::normal && Contig) {
        flat.texel = flat.ia = flat.k = _mm256_setzero_si256();
        flat.usable = false;
        flat.tries = 12;
    }
    FlatAdd glow;
    if constexpr (N == 8 && B == Blend::add && Contig) {
        glow.texel = glow.adds = _mm256_setzero_si256();
        glow.known = glow.nothing = false;
        glow.tries = 12;
    }
#endif
    for (int i = a; i <= b; i += N, u += N * sp.du, v += N * sp.dv) {
        uint32_t left = uint32_t(b - i + 1);
        const bool whole = left >= uint32_t(N);  // whole lane groups need no count check
        px s;
        mask in;
        if constexpr (Contig) {
            const uint32_t* at = line + (i - a);
            in = whole ? mask{} - 1 : (mask)(iota < left);
            if (whole) __builtin_memcpy(&s, at, sizeof s);
            else s = load_first<N>(at, left);
        } else {
            in = (u < sp.wf) & (v < sp.hf);
            if (!whole) in &= iota < left;
            s = gather<N>(sp.base, (v >> 16) * sp.stride + (u >> 16), in);
        }
#if defined(VEL_LANES_AVX2) || defined(VEL_LANES_AVX512)
        if constexpr (N == 8 && B == Blend::normal && Contig) {
            if (whole && i + N <= sp.room &&
                blend_flat8<Tint>(flat, d + i, (__m256i)s, (__m256i)tint_rb, (__m256i)tint_ag))
                continue;
        }
        if constexpr (N == 8 && B == Blend::add && Contig) {
            if (whole && i + N <= sp.room &&
                add_flat8<Tint>(glow, d + i, (__m256i)s, (__m256i)tint_rb, (__m256i)tint_ag))
                continue;
        }
#endif
        // Unless Skip, lanes go through the blend even when all are clear (it leaves the target
        // as it was): at a rotated sprite's clear corners, or in glyphs, that test mispredicts.
        if (i + N <= sp.room) {
            blend_lanes<N, B, Tint, Skip>(d + i, s, tint_rb, tint_ag, in);
        } else {
            // The target's last pixels: lanes past its edge work on a scratch copy.
            int n = sp.room - i;
            uint32_t tail[N] = {};
            for (int k = 0; k < n; ++k) tail[k] = d[i + k];
            blend_lanes<N, B, Tint>(tail, s, tint_rb, tint_ag, in);
            for (int k = 0; k < n; ++k) d[i + k] = tail[k];
        }
    }
}

#if defined(VEL_LANES_AVX2) || defined(VEL_LANES_AVX512)
// Upright rows of one draw that repeat: a row taking the same texels over the same target pixels
// as the row drawn before it ends as that row did, so it is copied instead of blended (flat art
// over a flat backdrop repeats for most of its height). A row blends nothing outside its covered
// pixels, so those are all that need comparing, and not even those where the picture's rows are
// known to repeat (see RowsKnown). Draws whose rows keep differing stop looking.
struct RowRepeat {
    static constexpr int kMin = 64, kMax = 1024;  // narrower rows blend faster than they compare
    const uint32_t* line = nullptr;    // the last blended row's texels
    const uint32_t* after = nullptr;   // and that row of the target, blended
    int a0 = 0, n0 = 0;                // its covered pixels
    int y0 = -2;                       // its row
    int tries = 40;  // a picture's first rows (a border, a label) may all differ
    int32_t run = -1;  // the last row's run of equal texel rows, where known
    RowsKnown* known;  // of this picture, where known
    int x0;            // the column a row's pixel 0 stands at
    uint32_t before[kMax];  // the last blended row's target pixels as they were

    RowRepeat(const uint32_t* px, int pitch, int x) : known(rows_known_of(px, pitch)), x0(x) {}

    // True when row y (d) at pixels a..e (inclusive), over the texels from `texels` on, took
    // over from the last row's. texel_run: the texel row's run of equal rows, -1 where not known.
    [[gnu::always_inline]] bool copied(uint32_t* d, int y, const uint32_t* texels, int a, int e,
                                       int32_t texel_run = -1) {
        const int n = e - a + 1;
        if (tries <= 0 || n < kMin || n > kMax) return false;
        const size_t bytes = size_t(n) * 4;
        const bool above = known && y == y0 + 1;
        if (after && a == a0 && n == n0 &&
            ((texel_run >= 0 && texel_run == run) || texels == line || std::memcmp(texels, line, bytes) == 0) &&
            ((above && known->equal(y, x0 + a, x0 + e)) || std::memcmp(d + a, before, bytes) == 0)) {
            std::memcpy(d + a, after + a, bytes);
            if (above) known->note(y, x0 + a, x0 + e);
            after = d;
            y0 = y;
            line = texels;
            run = texel_run;
            tries = tries < 36 ? tries + 4 : 40;
            return true;
        }
        if (after) --tries;
        std::memcpy(before, d + a, bytes);
        a0 = a;
        n0 = n;
        y0 = y;
        line = texels;
        run = texel_run;
        after = d;
        return false;
    }
};

// n texels from src to dst; true when they equal the n from `prev` (the row copied before).
[[gnu::always_inline]] inline bool copy_and_compare(uint32_t* dst, const uint32_t* src, const uint32_t* prev, int n) {
    auto at = [](const uint32_t* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); };
    __m256i diff = _mm256_setzero_si256();
    int i = 0;
    for (; i + 16 <= n; i += 16) {
        const __m256i x = at(src + i), y = at(src + i + 8);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), x);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i + 8), y);
        diff = _mm256_or_si256(diff, _mm256_or_si256(_mm256_xor_si256(x, at(prev + i)), _mm256_xor_si256(y, at(prev + i + 8))));
    }
    bool same = _mm256_testz_si256(diff, diff);
    for (; i < n; ++i) {
        dst[i] = src[i];
        same = same && src[i] == prev[i];
    }
    return same;
}
#endif

template <int N, Blend B, bool Tint, bool Contig>
[[gnu::always_inline]] inline void span_lanes(const Span& in_span) {
    using px = typename Lanes<N>::px;
    const Span sp = in_span;  // a local copy: stores to the target cannot alias it
    const px tint_rb = px{} + sp.tint_rb, tint_ag = px{} + sp.tint_ag;
#if defined(VEL_LANES_AVX2) || defined(VEL_LANES_AVX512)
    // One straight run for every row (a magnified picture's texel row spread out): rows over
    // the same pixels as the row before repeat it where the target does.
    if constexpr (N == 8 && B == Blend::normal && Contig) {
        if (sp.stride == 0 && sp.dv == 0 && sp.n > 1) {
            RowRepeat repeat(sp.px, sp.pitch, sp.x0);
            for (int r = 0; r < sp.n; ++r) {
                const Row row = sp.rows[r];
                uint32_t* d = sp.px + size_t(row.y) * size_t(sp.pitch) + size_t(sp.x0);
                const int e = row.b < sp.room ? row.b : sp.room - 1;
                if (repeat.copied(d, row.y, sp.base + (row.u >> 16), row.a, e)) continue;
                row_lanes<N, B, Tint, Contig>(sp, d, row.a, row.b, row.u, row.v, tint_rb, tint_ag);
            }
            return;
        }
    }
#endif
    for (int r = 0; r < sp.n; ++r) {
        const Row row = sp.rows[r];
        uint32_t* d = sp.px + size_t(row.y) * size_t(sp.pitch) + size_t(sp.x0);
        row_lanes<N, B, Tint, Contig>(sp, d, row.a, row.b, row.u, row.v, tint_rb, tint_ag);
    }
}


#if defined(VEL_LANES_AVX2) || defined(VEL_LANES_AVX512)
// Gathered rows, 8 pixels at a time, written out for AVX2: the one loop that most of a frame
// spends its time in, so its constants stay in registers and each step takes the cheapest
// instruction. Same maths, so the same pixels, as row_lanes.
//
// u and v are kept biased by 2^31, so the unsigned "inside the texture" tests become signed
// compares against biased sizes (adding a step commutes with the bias). The texel index is one
// vpmaddwd of the biased (v, u) integer parts against (stride, 1); the biases come out as a
// constant offset that the gather's base pointer takes back. Needs stride < 2^15.
constexpr uint32_t gather8_max_stride = 32767;

// Whether row_gather8 takes this span.
[[gnu::always_inline]] inline bool gather8_fits(const Span& sp) {
    return sp.stride <= gather8_max_stride;
}

template <Blend B, bool Tint>
[[gnu::noinline]] void span_gather8(const Span& sp) {
    static_assert(B == Blend::normal || B == Blend::add);
    const __m256i iota = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const __m256i lo = _mm256_set1_epi32(0x00FF00FF), r128 = _mm256_set1_epi16(128),
                  m257 = _mm256_set1_epi16(257);
    // The alpha byte into both 16-bit lanes of its pixel: from the texel (byte 3), or from the
    // tinted green | alpha pair (byte 2).
    const __m256i alpha_ctl =
        Tint ? _mm256_setr_epi8(2, -1, 2, -1, 6, -1, 6, -1, 10, -1, 10, -1, 14, -1, 14, -1, 2,
                                -1, 2, -1, 6, -1, 6, -1, 10, -1, 10, -1, 14, -1, 14, -1)
             : _mm256_setr_epi8(3, -1, 3, -1, 7, -1, 7, -1, 11, -1, 11, -1, 15, -1, 15, -1, 3,
                                -1, 3, -1, 7, -1, 7, -1, 11, -1, 11, -1, 15, -1, 15, -1);
    const __m256i tint_rb = _mm256_set1_epi32(int(sp.tint_rb)),
                  tint_ag = _mm256_set1_epi32(int(sp.tint_ag));
    const __m256i wfb = _mm256_set1_epi32(int(sp.wf ^ 0x80000000u)),
                  hfb = _mm256_set1_epi32(int(sp.hf ^ 0x80000000u));
    const __m256i du8 = _mm256_set1_epi32(int(8 * sp.du)), dv8 = _mm256_set1_epi32(int(8 * sp.dv));
    const __m256i du_k = _mm256_mullo_epi32(iota, _mm256_set1_epi32(int(sp.du))),
                  dv_k = _mm256_mullo_epi32(iota, _mm256_set1_epi32(int(sp.dv)));
    const __m256i strides = _mm256_set1_epi32(int(sp.stride | 1u << 16));
    // (v_int - 2^15) * stride + (u_int - 2^15) from the biased pair: the base takes the
    // 2^15 * (stride + 1) back, as an address (the pointer itself would lie past the texture).
    const int* const base = reinterpret_cast<const int*>(
        reinterpret_cast<uintptr_t>(sp.base) + (uintptr_t(sp.stride) + 1) * 32768u * 4u);

    // Eight pixels at d: texels at (ub, vb), lanes outside `cnt` left alone.
    auto group = [&](__m256i s, __m256i dv) {
        if constexpr (Tint || B == Blend::add) {
            __m256i s_rb = _mm256_and_si256(s, lo),
                    s_ag = _mm256_and_si256(_mm256_srli_epi32(s, 8), lo);
            if constexpr (Tint) {
                s_rb = _mm256_mulhi_epu16(
                    _mm256_add_epi16(_mm256_mullo_epi16(s_rb, tint_rb), r128), m257);
                s_ag = _mm256_mulhi_epu16(
                    _mm256_add_epi16(_mm256_mullo_epi16(s_ag, tint_ag), r128), m257);
            }
            if constexpr (B == Blend::add) {
                // dst + round(src * a / 255) per channel, saturating: a byte-wise saturating add.
                const __m256i a = _mm256_shuffle_epi8(Tint ? s_ag : s, alpha_ctl);
                __m256i x =
                    _mm256_mulhi_epu16(_mm256_add_epi16(_mm256_mullo_epi16(s_rb, a), r128), m257);
                __m256i y =
                    _mm256_mulhi_epu16(_mm256_add_epi16(_mm256_mullo_epi16(s_ag, a), r128), m257);
                return _mm256_adds_epu8(dv, _mm256_or_si256(x, _mm256_slli_epi32(y, 8)));
            }
            s = _mm256_or_si256(s_rb, _mm256_slli_epi32(s_ag, 8));
        }
        return blend_normal8(s, dv);
    };
    auto texels = [&](__m256i ub, __m256i vb, __m256i in) {
        __m256i packed = _mm256_blend_epi16(_mm256_srli_epi32(vb, 16), ub, 0xAA);
        __m256i idx = _mm256_madd_epi16(packed, strides);
        return _mm256_mask_i32gather_epi32(_mm256_setzero_si256(), base, idx, in, 4);
    };
    for (int r = 0; r < sp.n; ++r) {
        const Row row = sp.rows[r];
        uint32_t* d = sp.px + size_t(row.y) * size_t(sp.pitch) + size_t(sp.x0);
        __m256i ub = _mm256_add_epi32(_mm256_set1_epi32(int(row.u ^ 0x80000000u)), du_k);
        __m256i vb = _mm256_add_epi32(_mm256_set1_epi32(int(row.v ^ 0x80000000u)), dv_k);
        const int b = row.b < sp.room ? row.b : sp.room - 1;
        int i = row.a;
        if (i + 8 <= b + 1) {
            // The next group's texels are fetched before this group blends: the gather's
            // latency hides behind the blend.
            __m256i s = texels(ub, vb, _mm256_and_si256(_mm256_cmpgt_epi32(wfb, ub),
                                                        _mm256_cmpgt_epi32(hfb, vb)));
            ub = _mm256_add_epi32(ub, du8);
            vb = _mm256_add_epi32(vb, dv8);
            for (; i + 16 <= b + 1; i += 8) {
                __m256i next = texels(ub, vb, _mm256_and_si256(_mm256_cmpgt_epi32(wfb, ub),
                                                               _mm256_cmpgt_epi32(hfb, vb)));
                ub = _mm256_add_epi32(ub, du8);
                vb = _mm256_add_epi32(vb, dv8);
                __m256i dv = _mm256_loadu_si256((const __m256i*)(d + i));
                _mm256_storeu_si256((__m256i*)(d + i), group(s, dv));
                s = next;
            }
            __m256i dv = _mm256_loadu_si256((const __m256i*)(d + i));
            _mm256_storeu_si256((__m256i*)(d + i), group(s, dv));
            i += 8;
        }
        if (i > b) continue;
        // The last few pixels: lanes past b read nothing and, blended as clear, change
        // nothing; at the target's right edge they are not touched at all.
        const __m256i cnt = _mm256_cmpgt_epi32(_mm256_set1_epi32(b - i + 1), iota);
        __m256i in = _mm256_and_si256(
            cnt, _mm256_and_si256(_mm256_cmpgt_epi32(wfb, ub), _mm256_cmpgt_epi32(hfb, vb)));
        __m256i s = texels(ub, vb, in);
        if (i + 8 <= sp.room) {
            __m256i dv = _mm256_loadu_si256((const __m256i*)(d + i));
            _mm256_storeu_si256((__m256i*)(d + i), group(s, dv));
        } else {
            __m256i dv = _mm256_maskload_epi32((const int*)(d + i), cnt);
            _mm256_maskstore_epi32((int*)(d + i), cnt, group(s, dv));
        }
    }
}

#if defined(VEL_LANES_AVX512)
// blend_normal8's sums, 16 pixels at a time.
[[gnu::always_inline]] inline __m512i blend_normal16(__m512i s, __m512i d) {
    const __m512i x80 = _mm512_set1_epi8(-128), ff = _mm512_set1_epi8(-1),
                  top = _mm512_set1_epi16(-32768), m257 = _mm512_set1_epi16(257);
    const __m512i alpha4 = _mm512_set4_epi32(0x0F0F0F0F, 0x0B0B0B0B, 0x07070707, 0x03030303);
    const __m512i a = _mm512_shuffle_epi8(s, alpha4);
    const __m512i ia = _mm512_xor_si512(a, ff);
    const __m512i so = _mm512_xor_si512(s, x80), d_o = _mm512_xor_si512(d, x80);
    __m512i x = _mm512_maddubs_epi16(_mm512_unpacklo_epi8(a, ia), _mm512_unpacklo_epi8(so, d_o));
    __m512i y = _mm512_maddubs_epi16(_mm512_unpackhi_epi8(a, ia), _mm512_unpackhi_epi8(so, d_o));
    x = _mm512_mulhi_epu16(_mm512_xor_si512(x, top), m257);
    y = _mm512_mulhi_epu16(_mm512_xor_si512(y, top), m257);
    return _mm512_packus_epi16(x, y);
}

// span_gather8 on 16 lanes: the same biased positions, index sums and blends, so the same
// pixels, and lane masks at a row's last pixels.
template <Blend B, bool Tint>
[[gnu::noinline]] void span_gather16(const Span& sp) {
    static_assert(B == Blend::normal || B == Blend::add);
    const __m512i iota = _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    const __m512i lo = _mm512_set1_epi32(0x00FF00FF), r128 = _mm512_set1_epi16(128),
                  m257 = _mm512_set1_epi16(257);
    // Byte 2 or 3 of each pixel into both of its 16-bit lanes (0xFF bytes come out zero).
    const __m512i alpha_ctl = Tint ? _mm512_set4_epi32(int(0xFF0EFF0E), int(0xFF0AFF0A), int(0xFF06FF06), int(0xFF02FF02))
                                   : _mm512_set4_epi32(int(0xFF0FFF0F), int(0xFF0BFF0B), int(0xFF07FF07), int(0xFF03FF03));
    // Shifts as vector operators: GCC 12's shift intrinsics warn of their own undefined operand.
    using px16 = Lanes<16>::px;
    auto shr = [](__m512i v, int k) { return (__m512i)((px16)v >> k); };
    auto shl = [](__m512i v, int k) { return (__m512i)((px16)v << k); };
    const __m512i tint_rb = _mm512_set1_epi32(int(sp.tint_rb)),
                  tint_ag = _mm512_set1_epi32(int(sp.tint_ag));
    const __m512i wfb = _mm512_set1_epi32(int(sp.wf ^ 0x80000000u)),
                  hfb = _mm512_set1_epi32(int(sp.hf ^ 0x80000000u));
    const __m512i du16 = _mm512_set1_epi32(int(16 * sp.du)), dv16 = _mm512_set1_epi32(int(16 * sp.dv));
    const __m512i du_k = _mm512_mullo_epi32(iota, _mm512_set1_epi32(int(sp.du))),
                  dv_k = _mm512_mullo_epi32(iota, _mm512_set1_epi32(int(sp.dv)));
    const __m512i strides = _mm512_set1_epi32(int(sp.stride | 1u << 16));
    const int* const base = reinterpret_cast<const int*>(
        reinterpret_cast<uintptr_t>(sp.base) + (uintptr_t(sp.stride) + 1) * 32768u * 4u);

    auto group = [&](__m512i s, __m512i dv) {
        if constexpr (Tint || B == Blend::add) {
            __m512i s_rb = _mm512_and_si512(s, lo),
                    s_ag = _mm512_and_si512(shr(s, 8), lo);
            if constexpr (Tint) {
                s_rb = _mm512_mulhi_epu16(_mm512_add_epi16(_mm512_mullo_epi16(s_rb, tint_rb), r128), m257);
                s_ag = _mm512_mulhi_epu16(_mm512_add_epi16(_mm512_mullo_epi16(s_ag, tint_ag), r128), m257);
            }
            if constexpr (B == Blend::add) {
                const __m512i a = _mm512_shuffle_epi8(Tint ? s_ag : s, alpha_ctl);
                __m512i x = _mm512_mulhi_epu16(_mm512_add_epi16(_mm512_mullo_epi16(s_rb, a), r128), m257);
                __m512i y = _mm512_mulhi_epu16(_mm512_add_epi16(_mm512_mullo_epi16(s_ag, a), r128), m257);
                return _mm512_adds_epu8(dv, _mm512_or_si512(x, shl(y, 8)));
            }
            s = _mm512_or_si512(s_rb, shl(s_ag, 8));
        }
        return blend_normal16(s, dv);
    };
    auto inside = [&](__m512i ub, __m512i vb) {
        return _mm512_mask_cmpgt_epi32_mask(_mm512_cmpgt_epi32_mask(wfb, ub), hfb, vb);
    };
    auto texels = [&](__m512i ub, __m512i vb, __mmask16 in) {
        const __m512i packed = _mm512_mask_blend_epi16(0xAAAAAAAAu, shr(vb, 16), ub);
        const __m512i idx = _mm512_madd_epi16(packed, strides);
        return _mm512_mask_i32gather_epi32(_mm512_setzero_si512(), in, idx, base, 4);
    };
    // The groups of every row in turn, each gathered one group ahead of its blend, across the
    // ends of rows too: waiting on the gather was most of this loop's time, and a sprite's rows
    // are only two or three groups long.
    int r = -1, i = 0, b = -1;
    uint32_t* d = nullptr;
    __m512i ub = _mm512_setzero_si512(), vb = _mm512_setzero_si512();
    auto next_row = [&] {
        while (++r < sp.n) {
            const Row row = sp.rows[r];
            b = row.b < sp.room ? row.b : sp.room - 1;
            i = row.a;
            if (i > b) continue;
            d = sp.px + size_t(row.y) * size_t(sp.pitch) + size_t(sp.x0);
            ub = _mm512_add_epi32(_mm512_set1_epi32(int(row.u ^ 0x80000000u)), du_k);
            vb = _mm512_add_epi32(_mm512_set1_epi32(int(row.v ^ 0x80000000u)), dv_k);
            return true;
        }
        return false;
    };
    if (!next_row()) return;
    // The group fetched ahead: its texels, where they go, and which of its lanes are pixels
    // of the row (lanes past b read nothing and write nothing).
    __m512i s;
    uint32_t* at;
    __mmask16 lanes;
    auto fetch = [&] {
        const int left = b - i + 1;
        lanes = left >= 16 ? __mmask16(0xFFFF) : __mmask16((1u << left) - 1u);
        s = texels(ub, vb, lanes & inside(ub, vb));
        at = d + i;
        i += 16;
        ub = _mm512_add_epi32(ub, du16);
        vb = _mm512_add_epi32(vb, dv16);
    };
    fetch();
    for (;;) {
        const __m512i cur = s;
        uint32_t* const cur_at = at;
        const __mmask16 cur_lanes = lanes;
        const bool more = i <= b || next_row();
        if (more) fetch();
        if (cur_lanes == 0xFFFF) {
            _mm512_storeu_si512(cur_at, group(cur, _mm512_loadu_si512(cur_at)));
        } else {
            _mm512_mask_storeu_epi32(cur_at, cur_lanes, group(cur, _mm512_maskz_loadu_epi32(cur_lanes, cur_at)));
        }
        if (!more) return;
    }
}
#endif

// The gathered rows of a span of width N, through the written-out kernel where it applies.
template <int N, Blend B, bool Tint>
[[gnu::always_inline]] inline void span_gathered(const Span& sp) {
    if constexpr (N == 8 && B != Blend::copy) {
        if (gather8_fits(sp)) {
            span_gather8<B, Tint>(sp);
            return;
        }
    }
#if defined(VEL_LANES_AVX512)
    if constexpr (N == 16 && B != Blend::copy) {
        if (gather8_fits(sp)) {
            span_gather16<B, Tint>(sp);
            return;
        }
    }
#endif
    span_lanes<N, B, Tint, false>(sp);
}

#if defined(VEL_LANES_AVX512)
// quad_n's gathered rows eight at a time in 512-bit double lanes: the same operations in the
// same order on each row, so the same rows, with every constant in a register. Every row goes
// into the batch, those that cover nothing as empty rows the span kernel passes over: which
// rows of a sprite cover pixels is known only at the end of a long chain of sums, and a branch
// on it stalled the loop at every sprite's first and last rows.
//
// The sums go through the explicitly rounded forms: the compiler may fuse a plain product and
// sum into one multiply-add, which rounds once where draw_para rounds twice.
// GCC 12's 512-bit intrinsics start from a deliberately undefined vector, which its own
// uninitialised-use check then reports through every inlined call.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
[[gnu::always_inline]] inline __m512d mul8d(__m512d a, __m512d b) { return _mm512_mul_round_pd(a, b, _MM_FROUND_CUR_DIRECTION); }
[[gnu::always_inline]] inline __m512d add8d(__m512d a, __m512d b) { return _mm512_add_round_pd(a, b, _MM_FROUND_CUR_DIRECTION); }
[[gnu::always_inline]] inline __m512d sub8d(__m512d a, __m512d b) { return _mm512_sub_round_pd(a, b, _MM_FROUND_CUR_DIRECTION); }
[[gnu::always_inline]] inline __m512d round_away8(__m512d x) {
    const __m512i sign = _mm512_set1_epi64(int64_t(0x8000000000000000ull));
    const __m512d half = _mm512_set1_pd(0.49999999999999994);
    const __m512d y = add8d(
        x, _mm512_castsi512_pd(_mm512_or_si512(_mm512_and_si512(_mm512_castpd_si512(x), sign), _mm512_castpd_si512(half))));
    return _mm512_roundscale_pd(y, _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC);
}

template <Blend B, bool Tint>
[[gnu::noinline]] void quad_gathered16(const Quad& in_quad) {
    const Quad q = in_quad;  // a local copy: stores to the target cannot alias it
    const Span& sp = q.s;
    const __m512d oy = _mm512_set1_pd(q.oy), au = _mm512_set1_pd(q.au), bu = _mm512_set1_pd(q.bu),
                  av = _mm512_set1_pd(q.av), bv = _mm512_set1_pd(q.bv), S = _mm512_set1_pd(65536.0),
                  ku = _mm512_set1_pd(q.ku), lo_u = _mm512_set1_pd(q.lo_u), hi_u = _mm512_set1_pd(q.hi_u),
                  kv = _mm512_set1_pd(q.kv), lo_v = _mm512_set1_pd(q.lo_v), hi_v = _mm512_set1_pd(q.hi_v),
                  ks = _mm512_set1_pd(q.ks), lo_s = _mm512_set1_pd(q.lo_s), hi_s = _mm512_set1_pd(q.hi_s),
                  off_s = _mm512_set1_pd(q.off_s), kd = _mm512_set1_pd(q.kd), lo_d = _mm512_set1_pd(q.lo_d),
                  hi_d = _mm512_set1_pd(q.hi_d), off_d = _mm512_set1_pd(q.off_d), zero = _mm512_setzero_pd(),
                  wmax = _mm512_set1_pd(double(q.w)), magic = _mm512_set1_pd(6755399441055744.0),
                  centre = _mm512_set1_pd(0.5);
    const __m256i step8 = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const __m512d none = _mm512_set1_pd(-1.0);
    const __m256i du = _mm256_set1_epi32(int(sp.du)), dv = _mm256_set1_epi32(int(sp.dv));
    constexpr int batch_rows = 64;
    Row batch[batch_rows];
    Span out = sp;
    out.rows = batch;
    out.n = 0;
    for (int y = q.y0; y <= q.y1; y += 8) {
        const __m256i ys = _mm256_add_epi32(_mm256_set1_epi32(y), step8);
        const __m512d cy = sub8d(add8d(_mm512_cvtepi32_pd(ys), centre), oy);
        const __m512d tv = round_away8(mul8d(add8d(av, mul8d(bv, cy)), S));
        const __m512d tu = round_away8(mul8d(add8d(au, mul8d(bu, cy)), S));
        __m512d t = mul8d(tu, ku);
        __m512d a = _mm512_max_pd(add8d(t, lo_u), zero);
        __m512d b = _mm512_min_pd(add8d(t, hi_u), wmax);
        __mmask8 ok = _mm512_cmp_pd_mask(a, b, _CMP_LE_OQ);
        a = _mm512_roundscale_pd(a, _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC);
        b = _mm512_roundscale_pd(b, _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC);
        t = mul8d(tv, kv);
        a = _mm512_max_pd(add8d(t, lo_v), a);
        b = _mm512_min_pd(add8d(t, hi_v), b);
        t = mul8d(add8d(add8d(tu, tv), off_s), ks);
        a = _mm512_max_pd(add8d(t, lo_s), a);
        b = _mm512_min_pd(add8d(t, hi_s), b);
        t = mul8d(add8d(sub8d(tu, tv), off_d), kd);
        a = _mm512_max_pd(add8d(t, lo_d), a);
        b = _mm512_min_pd(add8d(t, hi_d), b);
        ok &= _mm512_cmp_pd_mask(a, b, _CMP_LE_OQ);
        if (y + 7 > q.y1) ok &= __mmask8((1u << (q.y1 - y + 1)) - 1u);
        // Rows that cover nothing end before they start.
        const __m256i ia = _mm512_cvttpd_epi32(_mm512_mask_blend_pd(ok, zero, a));
        const __m256i ib = _mm512_cvttpd_epi32(_mm512_mask_blend_pd(ok, none, b));
        const __m256i u0 = _mm512_cvtepi64_epi32(_mm512_castpd_si512(add8d(tu, magic)));
        const __m256i v0 = _mm512_cvtepi64_epi32(_mm512_castpd_si512(add8d(tv, magic)));
        alignas(32) int32_t ra[8], rb[8];
        alignas(32) uint32_t ru[8], rv[8];
        _mm256_store_si256((__m256i*)ra, ia);
        _mm256_store_si256((__m256i*)rb, ib);
        _mm256_store_si256((__m256i*)ru, _mm256_add_epi32(u0, _mm256_mullo_epi32(ia, du)));
        _mm256_store_si256((__m256i*)rv, _mm256_add_epi32(v0, _mm256_mullo_epi32(ia, dv)));
        Row* row = batch + out.n;
        for (int k = 0; k < 8; ++k) row[k] = Row{y + k, ra[k], rb[k], ru[k], rv[k]};
        out.n += 8;
        if (out.n > batch_rows - 8) {
            span_gathered<16, B, Tint>(out);
            out.n = 0;
        }
    }
    if (out.n) span_gathered<16, B, Tint>(out);
}
#pragma GCC diagnostic pop
#endif

// A quad's rows four at a time: their start texels and covered pixels in double lanes, with
// exactly the operations draw_para's row set-up makes, then the pixels row by row.
template <int N, Blend B, bool Tint, bool Contig, bool Skip>
void quad_n(const Quad& in_quad) {
#if defined(VEL_LANES_AVX512)
    if constexpr (N == 16 && !Contig && B != Blend::copy) {
        quad_gathered16<B, Tint>(in_quad);
        return;
    }
#endif
    using px = typename Lanes<N>::px;
    const Quad q = in_quad;  // a local copy: stores to the target cannot alias it
    const Span& sp = q.s;
    const px tint_rb = px{} + sp.tint_rb, tint_ag = px{} + sp.tint_ag;
    const __m256d oy = _mm256_set1_pd(q.oy), au = _mm256_set1_pd(q.au), bu = _mm256_set1_pd(q.bu),
                  av = _mm256_set1_pd(q.av), bv = _mm256_set1_pd(q.bv), S = _mm256_set1_pd(65536.0),
                  ku = _mm256_set1_pd(q.ku), lo_u = _mm256_set1_pd(q.lo_u),
                  hi_u = _mm256_set1_pd(q.hi_u), kv = _mm256_set1_pd(q.kv),
                  lo_v = _mm256_set1_pd(q.lo_v), hi_v = _mm256_set1_pd(q.hi_v),
                  ks = _mm256_set1_pd(q.ks), lo_s = _mm256_set1_pd(q.lo_s),
                  hi_s = _mm256_set1_pd(q.hi_s), off_s = _mm256_set1_pd(q.off_s),
                  kd = _mm256_set1_pd(q.kd), lo_d = _mm256_set1_pd(q.lo_d),
                  hi_d = _mm256_set1_pd(q.hi_d), off_d = _mm256_set1_pd(q.off_d),
                  zero = _mm256_setzero_pd(), wmax = _mm256_set1_pd(double(q.w)),
                  sign = _mm256_set1_pd(-0.0), half = _mm256_set1_pd(0.49999999999999994),
                  magic = _mm256_set1_pd(6755399441055744.0);  // 1.5 * 2^52
    const __m128i step4 = _mm_set_epi32(3, 2, 1, 0);
    // x + copysign(just under a half, x), truncated: the row start's rounding.
    auto round_away = [&](__m256d x) {
        __m256d y = _mm256_add_pd(x, _mm256_or_pd(_mm256_and_pd(x, sign), half));
        return _mm256_round_pd(y, _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC);
    };
    // The low 32 bits of a whole double below 2^51 in magnitude.
    auto low32 = [&](__m256d t, uint32_t out[4]) {
        alignas(32) uint32_t w[8];
        _mm256_store_si256((__m256i*)w, _mm256_castpd_si256(_mm256_add_pd(t, magic)));
        for (int k = 0; k < 4; ++k) out[k] = w[2 * k];
    };
    constexpr int batch_rows = 64;
    Row batch[batch_rows];
#if defined(VEL_LANES_AVX2) || defined(VEL_LANES_AVX512)
    RowRepeat repeat(sp.px, sp.pitch, sp.x0);
    // A copy notes which rows it leaves equal to the row above, where the rows are kept.
    const uint32_t* copied_from = nullptr;
    int copied_row = -2;
#endif
    Span out = sp;
    out.rows = batch;
    out.n = 0;
    for (int y = q.y0; y <= q.y1; y += 4) {
        __m256d cy = _mm256_sub_pd(
            _mm256_add_pd(_mm256_cvtepi32_pd(_mm_add_epi32(_mm_set1_epi32(y), step4)),
                          _mm256_set1_pd(0.5)),
            oy);
        __m256d tv = round_away(_mm256_mul_pd(_mm256_add_pd(av, _mm256_mul_pd(bv, cy)), S));
        if constexpr (Contig) {
            __m256d ok = _mm256_and_pd(_mm256_cmp_pd(tv, zero, _CMP_GE_OQ),
                                       _mm256_cmp_pd(tv, _mm256_set1_pd(q.hf), _CMP_LT_OQ));
            int rows = _mm256_movemask_pd(ok);
            if (y + 3 > q.y1) rows &= (1 << (q.y1 - y + 1)) - 1;
            if (!rows) continue;
            uint32_t v0[4];
            low32(tv, v0);
            for (int k = 0; k < 4; ++k) {
                if (!(rows >> k & 1)) continue;
                uint32_t* d = sp.px + size_t(y + k) * size_t(sp.pitch) + size_t(sp.x0);
#if defined(VEL_LANES_AVX2) || defined(VEL_LANES_AVX512)
                if constexpr (B == Blend::copy && !Tint) {
                    // Blending off and no tint: the covered pixels take the texels as they are.
                    const int e = q.ub < sp.room ? q.ub : sp.room - 1;
                    if (e < q.ua) continue;
                    const uint32_t* src = sp.base + size_t(v0[k] >> 16) * sp.stride + (q.u0 >> 16);
                    if (!repeat.known) {
                        std::memcpy(d + q.ua, src, size_t(e - q.ua + 1) * 4);
                        continue;
                    }
                    // Two rows copied from equal texel rows are equal where they were copied.
                    const int n = e - q.ua + 1;
                    const bool above = copied_row == y + k - 1;
                    bool same = above;
                    if (above && src != copied_from) same = copy_and_compare(d + q.ua, src, copied_from, n);
                    else std::memcpy(d + q.ua, src, size_t(n) * 4);
                    if (same) repeat.known->note(y + k, sp.x0 + q.ua, sp.x0 + e);
                    copied_from = src;
                    copied_row = y + k;
                    continue;
                }
                if constexpr (N == 8 && B == Blend::normal) {
                    const uint32_t* texels = sp.base + size_t(v0[k] >> 16) * sp.stride + (q.u0 >> 16);
                    const int32_t texel_run = sp.runs ? sp.runs[v0[k] >> 16] : -1;
                    if (repeat.copied(d, y + k, texels, q.ua, q.ub < sp.room ? q.ub : sp.room - 1, texel_run))
                        continue;
                }
#endif
                row_lanes<N, B, Tint, true, Skip>(sp, d, q.ua, q.ub, q.u0, v0[k], tint_rb,
                                                  tint_ag);
            }
            continue;
        }
        __m256d tu = round_away(_mm256_mul_pd(_mm256_add_pd(au, _mm256_mul_pd(bu, cy)), S));
        // Narrowed by u from [0, w], then by v; each end truncated to a pixel.
        __m256d t = _mm256_mul_pd(tu, ku);
        __m256d a = _mm256_max_pd(_mm256_add_pd(t, lo_u), zero);
        __m256d b = _mm256_min_pd(_mm256_add_pd(t, hi_u), wmax);
        __m256d ok = _mm256_cmp_pd(a, b, _CMP_LE_OQ);
        a = _mm256_round_pd(a, _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC);
        b = _mm256_round_pd(b, _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC);
        t = _mm256_mul_pd(tv, kv);
        a = _mm256_max_pd(_mm256_add_pd(t, lo_v), a);
        b = _mm256_min_pd(_mm256_add_pd(t, hi_v), b);
        // The diagonals: whole numbers below 2^52, so the sums are exact.
        t = _mm256_mul_pd(_mm256_add_pd(_mm256_add_pd(tu, tv), off_s), ks);
        a = _mm256_max_pd(_mm256_add_pd(t, lo_s), a);
        b = _mm256_min_pd(_mm256_add_pd(t, hi_s), b);
        t = _mm256_mul_pd(_mm256_add_pd(_mm256_sub_pd(tu, tv), off_d), kd);
        a = _mm256_max_pd(_mm256_add_pd(t, lo_d), a);
        b = _mm256_min_pd(_mm256_add_pd(t, hi_d), b);
        ok = _mm256_and_pd(ok, _mm256_cmp_pd(a, b, _CMP_LE_OQ));
        int rows = _mm256_movemask_pd(ok);
        if (y + 3 > q.y1) rows &= (1 << (q.y1 - y + 1)) - 1;
        if (!rows) continue;
        alignas(16) int32_t ia[4], ib[4];
        _mm_store_si128((__m128i*)ia, _mm256_cvttpd_epi32(a));
        _mm_store_si128((__m128i*)ib, _mm256_cvttpd_epi32(b));
        uint32_t u0[4], v0[4];
        low32(tu, u0);
        low32(tv, v0);
        for (int k = 0; k < 4; ++k) {
            if (!(rows >> k & 1)) continue;
            uint32_t step = uint32_t(ia[k]);
            batch[out.n++] =
                Row{y + k, ia[k], ib[k], u0[k] + step * sp.du, v0[k] + step * sp.dv};
        }
        // Blended a batch at a time, apart from the set-up: each loop keeps its own
        // constants in registers.
        if (out.n > batch_rows - 4) {
            span_gathered<N, B, Tint>(out);
            out.n = 0;
        }
    }
    if (!Contig && out.n) span_gathered<N, B, Tint>(out);
}

template <int N, Blend B, bool Tint>
QuadFn quad_fn_of(bool contig, bool narrow) {
    // Gathered rows never skip; contiguous ones skip clear lane groups unless narrow.
    if (!contig) return quad_n<N, B, Tint, false, false>;
    return narrow ? quad_n<N, B, Tint, true, false> : quad_n<N, B, Tint, true, true>;
}

template <int N, Blend B>
QuadFn quad_fn_b(bool tint, bool contig, bool narrow) {
    return tint ? quad_fn_of<N, B, true>(contig, narrow) : quad_fn_of<N, B, false>(contig, narrow);
}

template <int N>
QuadFn quad_fn(Blend b, bool tint, bool contig, bool narrow) {
    if (b == Blend::normal) return quad_fn_b<N, Blend::normal>(tint, contig, narrow);
    if (b == Blend::add) return quad_fn_b<N, Blend::add>(tint, contig, narrow);
    return quad_fn_b<N, Blend::copy>(tint, contig, narrow);
}
#endif

template <int N, Blend B, bool Tint, bool Contig>
void span_n(const Span& s) {
#if defined(VEL_LANES_AVX2) || defined(VEL_LANES_AVX512)
    if constexpr (!Contig) {
        span_gathered<N, B, Tint>(s);
        return;
    }
#endif
    span_lanes<N, B, Tint, Contig>(s);
}

// The kernel of width N for one pipeline.
template <int N, Blend B>
SpanFn span_fn_of(bool tint, bool contig) {
    if (tint) return contig ? span_n<N, B, true, true> : span_n<N, B, true, false>;
    return contig ? span_n<N, B, false, true> : span_n<N, B, false, false>;
}

template <int N>
SpanFn span_fn(Blend b, bool tint, bool contig) {
    if (b == Blend::normal) return span_fn_of<N, Blend::normal>(tint, contig);
    if (b == Blend::add) return span_fn_of<N, Blend::add>(tint, contig);
    return span_fn_of<N, Blend::copy>(tint, contig);
}

// ---- the full-screen passes, N pixels a store ----

template <int N>
void fill_n(uint32_t* d, size_t n, uint32_t v) {
    using px = typename Lanes<N>::px;
    const px w = px{} + v;
    size_t i = 0;
    for (; i + N <= n; i += N) __builtin_memcpy(d + i, &w, sizeof w);
    for (; i < n; ++i) d[i] = v;
}

template <int N>
void fill_masked_n(uint32_t* d, size_t n, uint32_t v, uint32_t m) {
    using px = typename Lanes<N>::px;
    const px keep = px{} + ~m, put = px{} + (v & m);
    size_t i = 0;
    for (; i + N <= n; i += N) {
        px x;
        __builtin_memcpy(&x, d + i, sizeof x);
        x = (x & keep) | put;
        __builtin_memcpy(d + i, &x, sizeof x);
    }
    for (; i < n; ++i) d[i] = (d[i] & ~m) | (v & m);
}

template <int N>
void opaque_copy_n(uint32_t* d, const uint32_t* s, size_t n) {
    using px = typename Lanes<N>::px;
    size_t i = 0;
    for (; i + N <= n; i += N) {
        px x;
        __builtin_memcpy(&x, s + i, sizeof x);
        x |= 0xFF000000u;
        __builtin_memcpy(d + i, &x, sizeof x);
    }
    for (; i < n; ++i) d[i] = s[i] | 0xFF000000u;
}

// Whether every lane of x holds v.
template <int N>
[[gnu::always_inline]] inline bool all_lanes(typename Lanes<N>::px x, typename Lanes<N>::px v) {
    const typename Lanes<N>::px e = x ^ v;
#if defined(VEL_LANES_AVX512)
    if constexpr (N == 16) return _mm512_test_epi32_mask((__m512i)e, (__m512i)e) == 0;
#endif
#if defined(VEL_LANES_AVX2) || defined(VEL_LANES_AVX512)
    if constexpr (N == 8) return _mm256_testz_si256((__m256i)e, (__m256i)e);
#endif
#if defined(__x86_64__)
    if constexpr (N == 4)
        return _mm_movemask_epi8(_mm_cmpeq_epi32((__m128i)e, __m128i{})) == 0xFFFF;
#endif
    uint32_t any = 0;
    for (int k = 0; k < N; ++k) any |= e[k];
    return any == 0;
}

// A darkening layer goes over pictures that are mostly one colour (a black backdrop behind a
// sparse grid): lanes that all hold the colour last seen in a whole run take its blended
// value without the blend.
// Its loop is a handful of instructions over a whole screen: where the loop happens to fall
// against the fetch lines moved a frame's cost by 5 %, so it starts on a line of its own.
#if defined(__GNUC__) && !defined(__clang__)
#define VEL_LINE_ALIGNED_LOOPS __attribute__((optimize("align-loops=64")))
#else
#define VEL_LINE_ALIGNED_LOOPS
#endif
template <int N>
VEL_LINE_ALIGNED_LOOPS void blend_solid_n(uint32_t* d, size_t n, uint32_t s) {
    using px = typename Lanes<N>::px;
    using mask = typename Lanes<N>::mask;
    const px src = px{} + s, none{};
    const mask all = mask{} - 1;
    size_t i = 0;
    px seen{}, seen_out{};
    bool have = false;
    for (; i + N <= n; i += N) {
        px x;
        __builtin_memcpy(&x, d + i, sizeof x);
        if (have && all_lanes<N>(x, seen)) {
            __builtin_memcpy(d + i, &seen_out, sizeof seen_out);
            continue;
        }
        const uint32_t first = d[i];
        const bool run = first == d[i + N - 1];
        blend_lanes<N, Blend::normal, false>(d + i, src, none, none, all);
        if (run) {
            seen = px{} + first;
            seen_out = px{} + d[i];
            have = true;
        }
    }
    if (i < n) {
        uint32_t tail[N] = {};
        size_t k = 0;
        for (; i + k < n; ++k) tail[k] = d[i + k];
        blend_lanes<N, Blend::normal, false>(tail, src, none, none, all);
        for (k = 0; i + k < n; ++k) d[i + k] = tail[k];
    }
}

template <int N>
void tint_rect_n(uint32_t* d, const uint32_t* s, int w, int h, size_t stride, uint32_t tint_rb,
                 uint32_t tint_ag, int diag[4]) {
    using px = typename Lanes<N>::px;
    using halves = typename Lanes<N>::halves;
    const uint32_t lo = 0x00FF00FFu;
    const px trb = px{} + tint_rb, tag = px{} + tint_ag;
    auto one = [&](px x) {
        halves rb = mul8v<N>((halves)(x & lo), (halves)trb);
        halves ag = mul8v<N>((halves)((x >> 8) & lo), (halves)tag);
        return (px)rb | (px)ag << 8;
    };
    // Each texel's (x + y) | (x - y + h) << 16: both halves stay in 0..65535 (w, h <= 8192),
    // so one 16-bit min and max per lane group track both diagonals. Clear texels count as
    // 0xFFFF for the minimum and 0 for the maximum.
    px iota;
    for (int k = 0; k < N; ++k) iota[k] = uint32_t(k);
    const px first = iota | (iota + uint32_t(h)) << 16;
    halves least = halves{} + 0xFFFF, most = halves{};
    auto note = [&](px x, px at) {
        px clear = (px)((x >> 24) == 0);
        halves lo_at = (halves)(at | clear), hi_at = (halves)(at & ~clear);
        least = lo_at < least ? lo_at : least;
        most = hi_at > most ? hi_at : most;
    };
    for (int y = 0; y < h; ++y, d += w, s += stride) {
        const px row = first + uint32_t(y) * 0xFFFF0001u;  // + y, - y << 16
        int i = 0;
        for (; i + N <= w; i += N) {
            px x;
            __builtin_memcpy(&x, s + i, sizeof x);
            x = one(x);
            __builtin_memcpy(d + i, &x, sizeof x);
            note(x, row + uint32_t(i) * 0x10001u);
        }
        if (i < w) {
            px x{};
            for (int k = 0; i + k < w; ++k) x[k] = s[i + k];
            x = one(x);
            for (int k = 0; i + k < w; ++k) d[i + k] = x[k];
            note(x, row + uint32_t(i) * 0x10001u);  // lanes past w are clear
        }
    }
    int m[4] = {0xFFFF, 0, 0xFFFF, 0};
    for (int k = 0; k < 2 * N; k += 2) {
        m[0] = least[k] < m[0] ? least[k] : m[0];
        m[1] = most[k] > m[1] ? most[k] : m[1];
        m[2] = least[k + 1] < m[2] ? least[k + 1] : m[2];
        m[3] = most[k + 1] > m[3] ? most[k + 1] : m[3];
    }
    diag[0] = m[0];
    diag[1] = m[1];
    diag[2] = m[2] - h;
    diag[3] = m[3] - h;
}

template <int N>
void spread_n(uint32_t* d, const uint32_t* s, size_t n, uint32_t u, uint32_t du) {
    size_t i = 0;
    // Eight times the size or more (a tile stretched across the view): each texel is a run of
    // pixels, found from where the next texel starts, and filled; the positions stay in 32 bits.
    if (du && du <= 0x2000 && n && uint64_t(u) + uint64_t(n - 1) * du < (uint64_t(1) << 32)) {
        while (i < n) {
            const uint32_t texel = (u + uint32_t(i) * du) >> 16;
            const uint64_t next = ((uint64_t(texel) + 1) << 16) - u;  // the first i past texel: i * du >= next
            const size_t to = size_t((next + du - 1) / du), end = to < n ? to : n;
            fill_n<N>(d + i, end - i, s[texel]);
            i = end;
        }
        return;
    }
#if defined(VEL_LANES_AVX2) || defined(VEL_LANES_AVX512)
    if constexpr (N == 8) {
        if (du == 0x8000) {
            // Twice the size: from a pixel whose u is on a texel's first half, eight pixels
            // take four texels, each twice.
            if (n && (u & 0x8000)) {
                d[0] = s[u >> 16];
                i = 1;
            }
            const __m256i twice = _mm256_setr_epi32(0, 0, 1, 1, 2, 2, 3, 3);
            const uint32_t* t = s + ((u + uint32_t(i) * du) >> 16);
            for (; i + 8 <= n; i += 8, t += 4) {
                const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t));
                _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i),
                                    _mm256_permutevar8x32_epi32(_mm256_castsi128_si256(four), twice));
            }
        } else if (du == uint32_t(-0x8000)) {
            // Twice the size, mirrored: from a pixel whose u is on a texel's second half, eight
            // pixels take four texels, each twice, the last texel first.
            if (n && !(u & 0x8000)) {
                d[0] = s[u >> 16];
                i = 1;
            }
            const __m256i twice = _mm256_setr_epi32(3, 3, 2, 2, 1, 1, 0, 0);
            for (; i + 8 <= n; i += 8) {
                const uint32_t* t = s + ((u + uint32_t(i) * du) >> 16) - 3;
                const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t));
                _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i),
                                    _mm256_permutevar8x32_epi32(_mm256_castsi128_si256(four), twice));
            }
        } else {
            const __m256i step = _mm256_set1_epi32(int(du * 8));
            __m256i at = _mm256_add_epi32(_mm256_set1_epi32(int(u)),
                                          _mm256_mullo_epi32(_mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7),
                                                             _mm256_set1_epi32(int(du))));
            for (; i + 8 <= n; i += 8) {
                const __m256i texel = _mm256_i32gather_epi32(reinterpret_cast<const int*>(s),
                                                             _mm256_srli_epi32(at, 16), 4);
                _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), texel);
                at = _mm256_add_epi32(at, step);
            }
        }
    }
#endif
    for (; i < n; ++i) d[i] = s[(u + uint32_t(i) * du) >> 16];
}

template <int N>
Fills fills_n() {
    return {fill_n<N>,        fill_masked_n<N>, opaque_copy_n<N>,
            blend_solid_n<N>, tint_rect_n<N>,   spread_n<N>};
}

}  // namespace
}  // namespace eng::raster
