// Cost of reading a slot summary file with very many sections, as a damaged or hostile
// "vm.ini" may have, and of opening the save dialog over it.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/io/ini.h"

namespace {

std::string many_sections(int n) {
    std::string text;
    for (int i = 0; i < n; ++i)
        text += "[S" + std::to_string(i) + "]\r\nName=\"x\"\r\nLevel=\"2\"\r\nTime=\"60\"\r\n";
    return text + "[G_2_0]\r\nLevel=\"2\"\r\n";
}

// Parsing the text and reading the three slots' keys, as the dialog does once.
void BM_IniManySections(benchmark::State& state) {
    const std::string text = many_sections(int(state.range(0)));
    for (auto _ : state) {
        eng::ini_open_from_string(text);
        double sum = 0;
        for (int s = 0; s < 3; ++s) {
            const std::string sec = "G_2_" + std::to_string(s);
            sum += eng::ini_read_real(sec, "Level", 0) + eng::ini_read_real(sec, "Time", 0);
        }
        benchmark::DoNotOptimize(sum);
        eng::ini_close();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_IniManySections)->Arg(1000)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
