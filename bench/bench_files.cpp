// Reading large flat JSON (a catalogue of many entries) and writing large state dumps: both
// must grow linearly with their size, so 10x the entries should take about 10x the time.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/base/value.h"
#include "engine/harness/dump.h"
#include "engine/io/json.h"

namespace {

std::string flat_catalogue(int entries) {
    std::string s = "{";
    for (int i = 0; i < entries; ++i) {
        if (i) s += ',';
        s += "\"spr_entry" + std::to_string(i) + "\":{\"width\":16,\"height\":16,\"frames\":1}";
    }
    return s + "}";
}

template <class J>
void BM_ParseFlatCatalogue(benchmark::State& state) {
    const std::string text = flat_catalogue(int(state.range(0)));
    for (auto _ : state) {
        J j;
        std::string err;
        bool ok = eng::json_parse_text(text, "sprites.json", j, err);
        benchmark::DoNotOptimize(ok);
        if (!ok || j.size() != size_t(state.range(0))) state.SkipWithError("did not parse");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ParseFlatCatalogue<nlohmann::ordered_json>)->Arg(100000)->Arg(1000000)
    ->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ParseFlatCatalogue<nlohmann::json>)->Arg(100000)->Arg(1000000)
    ->Unit(benchmark::kMillisecond)->Iterations(1);

// A state dump holding a console container of many files (10^5 and 10^6 keys).
void BM_DumpBigContainer(benchmark::State& state) {
    eng::ValueMap m;
    for (long i = 0; i < state.range(0); ++i) m.emplace("file" + std::to_string(i), eng::Value(double(i)));
    const eng::Value v(std::move(m));
    for (auto _ : state) {
        std::string text = eng::value_to_json(v, false);  // the dump writer
        benchmark::DoNotOptimize(text.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DumpBigContainer)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
