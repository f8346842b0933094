// Cost of mixing one game frame of audio (1/30 s at 48 kHz) with many voices playing.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/audio/audio.h"

namespace {

// Every voice resamples (no pitch is exactly 1) and fades, the common worst case.
void BM_MixOneFrame(benchmark::State& state) {
    const int voices = int(state.range(0));
    eng::audio_init(true);
    eng::audio_reset();
    int n = eng::sound_count();
    if (n == 0) {
        state.SkipWithError("no sounds catalogued");
        return;
    }
    for (int i = 0; i < voices; ++i) {
        int h = eng::sound_play(i % n, 50, true, 0.8, 0, 0.9 + 0.01 * i);
        eng::sound_gain(h, 0.2, 60000);
    }
    const int frames = eng::audio_mix_rate / 30;
    std::vector<float> out(size_t(frames) * 2);
    for (auto _ : state) {
        eng::audio_mix(out.data(), frames);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.counters["voices"] = eng::audio_voices_in_use();
    eng::audio_reset();
}
BENCHMARK(BM_MixOneFrame)->Arg(32)->Arg(128)->Unit(benchmark::kMicrosecond);

// The common case: effects at their own pitch and rate.
void BM_MixOneFrameUnpitched(benchmark::State& state) {
    eng::audio_init(true);
    eng::audio_reset();
    int n = eng::sound_count();
    for (int i = 0; i < 32 && n > 0; ++i) eng::sound_play(i % n, 50, true, 0.8);
    const int frames = eng::audio_mix_rate / 30;
    std::vector<float> out(size_t(frames) * 2);
    for (auto _ : state) {
        eng::audio_mix(out.data(), frames);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    eng::audio_reset();
}
BENCHMARK(BM_MixOneFrameUnpitched)->Unit(benchmark::kMicrosecond);

// One real-sized stream voice among effects: the placeholder song path.
void BM_MixOneFrameWithSong(benchmark::State& state) {
    eng::audio_init(true);
    eng::audio_reset();
    int song = eng::stream_create("mus/battle.ogg");
    eng::sound_play(song, 90, true);
    int n = eng::sound_count();
    for (int i = 0; i < 31 && n > 0; ++i) eng::sound_play(i % n, 50, true, 1, 0, 1.05);
    const int frames = eng::audio_mix_rate / 30;
    std::vector<float> out(size_t(frames) * 2);
    for (auto _ : state) {
        eng::audio_mix(out.data(), frames);
        benchmark::DoNotOptimize(out.data());
    }
    eng::audio_reset();
}
BENCHMARK(BM_MixOneFrameWithSong)->Unit(benchmark::kMicrosecond);

}  // namespace
