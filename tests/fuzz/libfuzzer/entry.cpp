// The libFuzzer build of the reader targets (make fuzz). One binary holds them all: it runs the
// target its name ends in (fuzz_room, a link to velmorise_fuzz) or VELMORISE_FUZZ_TARGET
// names. Its scratch files live under $TMPDIR (else /tmp) and are removed when it ends. With
// VELMORISE_FUZZ_SEEDS=DIR it writes the target's good files into DIR (the
// starting corpus) and exits.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/fuzz/fuzz_targets.h"

namespace {
const fuzz::Target* g_target = nullptr;

void remove_scratch() {
    std::error_code ec;
    if (!fuzz::scratch_dir().empty()) std::filesystem::remove_all(fuzz::scratch_dir(), ec);
}

[[noreturn]] void die(const std::string& what) {
    std::fprintf(stderr, "fuzz target %s: %s\n", g_target ? g_target->name : "?", what.c_str());
    std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    std::string name = std::filesystem::path((*argv)[0]).filename().string();
    if (const char* env = std::getenv("VELMORISE_FUZZ_TARGET")) name = env;
    if (name.rfind("fuzz_", 0) == 0) name = name.substr(5);
    g_target = fuzz::find_target(name);
    if (!g_target) {
        std::fprintf(stderr, "no fuzz target '%s'; the targets are:", name.c_str());
        for (const fuzz::Target& t : fuzz::targets()) std::fprintf(stderr, " %s", t.name);
        std::fprintf(stderr, "\n");
        std::exit(2);
    }
    const char* tmp = std::getenv("TMPDIR");
    const std::string base = tmp && *tmp ? tmp : "/tmp";
    fuzz::prepare(base + "/velmorise_libfuzzer_" + std::to_string(::getpid()) + "_" + g_target->name);
    // The scratch folder goes with a run that ends normally (time up, seeds written); a crash or
    // a timeout ends the process at once, so `make fuzz` also gives each run a TMPDIR of its own
    // and removes it afterwards.
    std::atexit(remove_scratch);
    fuzz::set_fail_handler(die);
    if (const char* out = std::getenv("VELMORISE_FUZZ_SEEDS")) {
        std::filesystem::create_directories(out);
        int k = 0;
        for (const std::string& s : g_target->seeds())
            std::ofstream(std::filesystem::path(out) / ("seed" + std::to_string(k++)), std::ios::binary) << s;
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    g_target->run(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
