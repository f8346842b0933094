// The readers that take files from outside, as fuzz targets: each takes the bytes of one file
// (or of one small set of files), hands them to the game's own reader the way the game reads
// them, and checks what came back. The same targets run in two ways: a short, fixed mutation
// run in the test suite (tests/fuzz/reader_fuzz_test.cpp) and the libFuzzer build (make fuzz,
// tests/fuzz/libfuzzer/entry.cpp).
#pragma once
#include <string>
#include <vector>

namespace fuzz {

struct Target {
    const char* name;
    // Good files to start from (a mutation run starts from each).
    std::vector<std::string> (*seeds)();
    // Reads one input. Must never crash, hang or throw; a check that fails calls fail().
    void (*run)(const std::string& bytes);
};

const std::vector<Target>& targets();
const Target* find_target(const std::string& name);

// Makes `scratch` the place every target keeps its files (a save folder, a data folder with
// the fixtures rooms refer to) and points the game's folders there.
void prepare(const std::string& scratch);
// Where the targets' data folder is (after prepare).
const std::string& scratch_dir();

// How a failed check is reported: a test failure in the suite, an abort under libFuzzer.
using FailFn = void (*)(const std::string& what);
void set_fail_handler(FailFn fn);
void fail(const std::string& what);

}  // namespace fuzz
