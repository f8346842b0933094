// The 16-pixel sprite row kernels, built for AVX-512 (F + BW) and used only where the CPU has it.
#include <cstdint>
#include <cstring>

#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#pragma GCC target("avx512f,avx512bw")
#define VEL_LANES_AVX512 1
#include "engine/render/raster_lanes.h"

namespace eng::raster {
SpanFn span_fn_avx512(Blend b, bool tint, bool contig) { return span_fn<16>(b, tint, contig); }
QuadFn quad_fn_avx512(Blend b, bool tint, bool contig, bool narrow) {
    return quad_fn<16>(b, tint, contig, narrow);
}
Fills fills_avx512() { return fills_n<16>(); }
}  // namespace eng::raster

#else
#include "engine/render/raster_lanes.h"

namespace eng::raster {
SpanFn span_fn_avx512(Blend, bool, bool) { return nullptr; }
QuadFn quad_fn_avx512(Blend, bool, bool, bool) { return nullptr; }
Fills fills_avx512() { return {}; }
}  // namespace eng::raster
#endif
