// The 8-pixel sprite row kernels, built for AVX2 and used only where the CPU has it.
#include <cstdint>
#include <cstring>

#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#pragma GCC target("avx2")
#define VEL_LANES_AVX2 1
#include "engine/render/raster_lanes.h"

namespace eng::raster {
SpanFn span_fn_avx2(Blend b, bool tint, bool contig) { return span_fn<8>(b, tint, contig); }
QuadFn quad_fn_avx2(Blend b, bool tint, bool contig, bool narrow) {
    return quad_fn<8>(b, tint, contig, narrow);
}
Fills fills_avx2() { return fills_n<8>(); }
}  // namespace eng::raster

#else
#include "engine/render/raster_lanes.h"

namespace eng::raster {
SpanFn span_fn_avx2(Blend, bool, bool) { return nullptr; }
QuadFn quad_fn_avx2(Blend, bool, bool, bool) { return nullptr; }
Fills fills_avx2() { return {}; }
}  // namespace eng::raster
#endif
