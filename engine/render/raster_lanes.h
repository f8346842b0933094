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
// The wide units say which gathers they may use (VEL_LANES_AVX2, VEL_LANES_AVX512): the
// compiler's own macros do not follow a target pragma.
//
// Everything here but the Span record has internal linkage and uses no standard-library
// templates: code built for a wider instruction set must never be shared with, or picked by
// the linker for, the baseline.
#pragma once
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
};

using SpanFn = void (*)(const Span&);

// The wider kernels, defined in their own translation units; null where not built.
SpanFn span_fn_avx2(Blend b, bool tint, bool contig);
SpanFn span_fn_avx512(Blend b, bool tint, bool contig);

// Whole-row loops of the full-screen passes (clear, flat rectangles, presenting).
struct Fills {
    void (*fill)(uint32_t* d, size_t n, uint32_t v);
    void (*fill_masked)(uint32_t* d, size_t n, uint32_t v, uint32_t mask);  // bits of mask from v
    void (*opaque_copy)(uint32_t* d, const uint32_t* s, size_t n);          // d = s, alpha 255
    void (*blend_solid)(uint32_t* d, size_t n, uint32_t s);  // the normal blend, s's own alpha
};
// Null members where the unit was not built for its instruction set.
Fills fills_avx2();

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

// N source texels onto N target pixels. Channels go in pairs, blue with red and green with
// alpha, one 16-bit lane each, so a 32-bit pixel lane does all four without widening.
// tint_rb / tint_ag: the tint's (blue | red << 16) and (green | alpha << 16).
// keep: the lanes a copy may write (blending leaves uncovered lanes alone by their clear alpha).
template <int N, Blend B, bool Tint>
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
    if (!any_bits<N>(s, 0xFF000000u)) return;  // nothing visible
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
    halves d_rb = (halves)(dv & lo), d_ag = (halves)((dv >> 8) & lo);
    if constexpr (B == Blend::normal) {
        halves ia = 255 - a;
        halves x = s_rb * a + d_rb * ia + 128, y = s_ag * a + d_ag * ia + 128;
        d_rb = div255<N>(x);
        d_ag = div255<N>(y);
    } else {
        d_rb += mul8v<N>(s_rb, a);
        d_ag += mul8v<N>(s_ag, a);
        d_rb = (d_rb | (255 - d_rb) >> 8) & 255;  // saturate: sums above 255 get 255
        d_ag = (d_ag | (255 - d_ag) >> 8) & 255;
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
        __m256i i, m, r;
        __builtin_memcpy(&i, &idx, sizeof i);
        __builtin_memcpy(&m, &in, sizeof m);
        r = _mm256_mask_i32gather_epi32(_mm256_setzero_si256(), (const int*)base, i, m, 4);
        px s;
        __builtin_memcpy(&s, &r, sizeof s);
        return s;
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

// Contig: one texel per pixel along a texel row, and a..b exactly the covered pixels.
// Otherwise a..b may be a little wide and each lane checks its own texel position.
template <int N, Blend B, bool Tint, bool Contig>
[[gnu::always_inline]] inline void span_lanes(const Span& in_span) {
    using px = typename Lanes<N>::px;
    using mask = typename Lanes<N>::mask;
    const Span sp = in_span;  // a local copy: stores to the target cannot alias it
    const px tint_rb = px{} + sp.tint_rb, tint_ag = px{} + sp.tint_ag;
    px iota;
    for (int k = 0; k < N; ++k) iota[k] = uint32_t(k);
    const px u_step = iota * sp.du, v_step = iota * sp.dv;
    for (int r = 0; r < sp.n; ++r) {
        const Row row = sp.rows[r];
        uint32_t* d = sp.px + size_t(row.y) * size_t(sp.pitch) + size_t(sp.x0);
        px u = row.u + u_step, v = row.v + v_step;
        const uint32_t* line = sp.base + size_t(row.v >> 16) * sp.stride + (row.u >> 16);
        for (int i = row.a; i <= row.b; i += N, u += N * sp.du, v += N * sp.dv) {
            uint32_t left = uint32_t(row.b - i + 1);
            px s;
            mask in;
            if constexpr (Contig) {
                const uint32_t* at = line + (i - row.a);
                in = iota < left;
                if (left >= uint32_t(N)) __builtin_memcpy(&s, at, sizeof s);
                else s = load_first<N>(at, left);
            } else {
                in = (u < sp.wf) & (v < sp.hf) & (iota < left);
                s = gather<N>(sp.base, (v >> 16) * sp.stride + (u >> 16), in);
            }
            if (i + N <= sp.room) {
                blend_lanes<N, B, Tint>(d + i, s, tint_rb, tint_ag, in);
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
}

template <int N, Blend B, bool Tint, bool Contig>
void span_n(const Span& s) {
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

template <int N>
void blend_solid_n(uint32_t* d, size_t n, uint32_t s) {
    using px = typename Lanes<N>::px;
    using mask = typename Lanes<N>::mask;
    const px src = px{} + s, none{};
    const mask all = mask{} - 1;
    size_t i = 0;
    for (; i + N <= n; i += N) blend_lanes<N, Blend::normal, false>(d + i, src, none, none, all);
    if (i < n) {
        uint32_t tail[N] = {};
        size_t k = 0;
        for (; i + k < n; ++k) tail[k] = d[i + k];
        blend_lanes<N, Blend::normal, false>(tail, src, none, none, all);
        for (k = 0; i + k < n; ++k) d[i + k] = tail[k];
    }
}

template <int N>
Fills fills_n() {
    return {fill_n<N>, fill_masked_n<N>, opaque_copy_n<N>, blend_solid_n<N>};
}

}  // namespace
}  // namespace eng::raster
