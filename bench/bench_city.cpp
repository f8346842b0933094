// The city's densest waves: encounters of the city fought from the battle tester by a fixed
// input (confirm tapped, the party kept standing), timed on one core over the frames in which
// bullets are in the air. Per encounter: frames a second, allocations a frame, bullets a frame.
// Goal: 2,000 frames a second or more, no steady allocation.
#include "bench/battle_wave.h"

namespace {

void BM_CityWave(benchmark::State& state) {
    run_battle_wave(state, int(state.range(0)), "velmorise_bench_city", nullptr);
}
// Three wire enemies' volleys; two double wire enemies; the virus, ambulance and pop-up
// together; three ambulances; two viruses; the rival on the coaster (his rotation of all
// three attacks) and in the alley (spinning tornadoes, then his wire enemies beside him).
BENCHMARK(BM_CityWave)->Arg(75)->Arg(65)->Arg(91)->Arg(85)->Arg(55)->Arg(58)->Arg(82)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
