// Cost of one frame of many waiting sequences: instances each ticking a sequencer whose
// bodies wait, wait on a condition and tween, as scenes and puzzles will.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/instance.h"
#include "engine/core/sequencer.h"

namespace {

class b_seq_owner : public eng::Instance {
    VEL_OBJECT(b_seq_owner, eng::Instance)
public:
    eng::Sequencer seq{*this};
    double v = 0, gate = 0;
};
VEL_REGISTER(b_seq_owner) {}

eng::Seq busy(b_seq_owner& self) {
    for (;;) {
        co_await eng::wait(3);
        co_await eng::wait_until([&] { return self.gate >= 0; });
        co_await eng::tween(self.v, self.v + 1, 4);
    }
}

void BM_TickSequences(benchmark::State& state) {
    const int owners = int(state.range(0));
    std::vector<std::unique_ptr<b_seq_owner>> list;
    for (int i = 0; i < owners; ++i) {
        list.push_back(std::make_unique<b_seq_owner>());
        list.back()->seq.start(busy(*list.back()));
        list.back()->seq.start(busy(*list.back()));
    }
    for (auto _ : state) {
        for (auto& o : list) o->seq.tick();
        benchmark::ClobberMemory();
    }
    state.counters["sequences"] = 2.0 * owners;
}
BENCHMARK(BM_TickSequences)->Arg(100)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
