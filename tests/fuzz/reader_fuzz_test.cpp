// A short mutation fuzzer over the readers that take files from outside (the targets of
// tests/fuzz/fuzz_targets.h, which the libFuzzer build runs for longer). Each target starts
// from its good files, is mutated a fixed number of times from a fixed seed (so a failure
// repeats), and must come back without a crash, a sanitizer report, an exception or a failed
// check of what it read; its memory must not grow with the runs. The sanitizer build is where
// this earns its keep.
#include <gtest/gtest.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>

#include "engine/render/font.h"
#include "engine/assets/sprite.h"
#include "engine/audio/audio.h"
#include "engine/input/input_state.h"
#include "engine/io/ini.h"
#include "engine/base/paths.h"
#include "engine/platform/console.h"
#include "game/state/globals.h"
#include "tests/fuzz/fuzz_targets.h"

namespace fs = std::filesystem;

namespace {

// Mutations that find the faults readers have: flipped bits, bytes that end or open
// structures, numbers at the edges of their types, cut and repeated stretches.
class Mutator {
public:
    explicit Mutator(uint32_t seed) : rng_(seed) {}
    std::string operator()(const std::string& seed_text) {
        std::string s = seed_text;
        int edits = 1 + int(pick(4));
        for (int i = 0; i < edits; ++i) edit(s);
        return s;
    }

private:
    size_t pick(size_t n) { return n ? std::uniform_int_distribution<size_t>(0, n - 1)(rng_) : 0; }
    void edit(std::string& s) {
        static const char* const tokens[] = {
            "9223372036854775807", "-9223372036854775808", "2147483648", "-1", "1e308",
            "-1e308", "nan", "inf", "1e-320", "0", "\"\"", "[[[[[[[[", "]]]]", "{\"a\":",
            "}", "\n", "\r\n", "\r", ",", ":", "\"", "\\", "\\u0000", "../../", "\xff\xfe",
            "[section]", "=", "\x00", "00000000000000000000000000000000000000000001",
        };
        size_t at = pick(s.size() + 1);
        switch (pick(7)) {
            case 0:
                if (!s.empty()) s[pick(s.size())] ^= char(1u << pick(8));
                break;
            case 1:
                if (!s.empty()) s[pick(s.size())] = char(pick(256));
                break;
            case 2: {
                const char* t = tokens[pick(std::size(tokens))];
                s.insert(at, t[0] ? std::string(t) : std::string(1, '\0'));
                break;
            }
            case 3:
                s.erase(at, pick(64) + 1);
                break;
            case 4:
                s.resize(pick(s.size() + 1));
                break;
            case 5: {
                size_t len = pick(std::min<size_t>(s.size() - std::min(at, s.size()) + 1, 256));
                std::string piece = s.substr(std::min(at, s.size()), len);
                s.insert(pick(s.size() + 1), piece);
                break;
            }
            default: {
                // Replace a run of digits (a number of the format) with an extreme one.
                size_t d = s.find_first_of("0123456789", at);
                if (d == std::string::npos) break;
                size_t e = s.find_first_not_of("0123456789.", d);
                s.replace(d, (e == std::string::npos ? s.size() : e) - d, tokens[pick(10)]);
                break;
            }
        }
    }
    std::mt19937 rng_;
};

// Mutated runs per seed of each target: enough to reach past the readers' first checks, few
// enough that the whole table stays a few seconds in the sanitizer build.
struct Budget {
    const char* target;
    int runs_per_seed;
};
const Budget budgets[] = {
    {"slot", 150},       {"ini", 1500},      {"lang", 300},       {"room", 150},
    {"console", 2000},   {"script", 4000},   {"png", 3000},       {"wav", 800},
    {"ogg", 120},        {"catalogue", 60},  {"keyconfig", 400},  {"true_config", 400},
    {"journal", 300},    {"gamepad_db", 800}, {"gif", 3000},
};

#if defined(__SANITIZE_ADDRESS__)
constexpr bool heap_is_malloc = false;  // the sanitizer keeps its own heap
#else
constexpr bool heap_is_malloc = true;
#endif

long peak_rss_kib() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}
size_t heap_in_use() {
    struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

class ReaderFuzz : public testing::TestWithParam<Budget> {
protected:
    std::string old_data, old_save;
    void SetUp() override {
        old_data = eng::data_dir();
        old_save = eng::save_dir();
        // Every run rewrites a file: memory-backed storage keeps that cheap where there is some.
        std::error_code ec;
        fs::path base = fs::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0
                            ? fs::path("/dev/shm")
                            : fs::temp_directory_path();
        fuzz::prepare((base / ("velmorise_fuzz_" + std::to_string(::getpid()) + "_" + GetParam().target)).string());
        fuzz::set_fail_handler([](const std::string& what) { ADD_FAILURE() << what; });
        global = Globals();
    }
    void TearDown() override {
        fuzz::set_fail_handler(nullptr);
        if (eng::ini_is_open()) eng::ini_close();
        eng::set_platform_kind(eng::PlatformKind::pc);
        global = Globals();
        eng::console_reset();
        eng::input_detail::input_reset_mappings();
        // The catalogue target loads its own: the real ones come back for the tests after.
        if (std::string(GetParam().target) == "catalogue") {
            eng::font_set_hex_dir("/usr/share/unifont");
            eng::sprite_catalog_load(old_data);
            eng::sound_catalog_load(old_data);
            eng::font_catalog_load(old_data);
        }
        eng::set_data_dir(old_data);
        eng::set_save_dir(old_save);
        std::error_code ec;
        fs::remove_all(fuzz::scratch_dir(), ec);
    }
};

// What a reader may take at its peak. AddressSanitizer holds up to 256 MiB of freed memory in
// quarantine before reusing it, so that build's resident peak includes it too.
#if defined(__SANITIZE_ADDRESS__)
constexpr long peak_budget_kib = 512 * 1024;
#else
constexpr long peak_budget_kib = 256 * 1024;
#endif

TEST_P(ReaderFuzz, MutatedFilesReadWithoutFaults) {
    const fuzz::Target* t = fuzz::find_target(GetParam().target);
    ASSERT_NE(t, nullptr);
    const std::vector<std::string> seeds = t->seeds();
    ASSERT_FALSE(seeds.empty());
    // The good files first (they warm up what the readers keep), then the mutations.
    for (const std::string& s : seeds) {
        ASSERT_FALSE(s.empty());
        EXPECT_NO_THROW(t->run(s));
    }
    const long rss_before = peak_rss_kib();
    const size_t heap_before = heap_in_use();
    uint32_t seed = 0;
    for (char c : std::string(t->name)) seed = seed * 31 + uint8_t(c);
    for (size_t k = 0; k < seeds.size() && !HasFailure(); ++k) {
        Mutator m(seed + uint32_t(k));
        for (int i = 0; i < GetParam().runs_per_seed; ++i) {
            std::string input = m(seeds[k]);
            EXPECT_NO_THROW(t->run(input)) << "seed " << k << ", run " << i;
            if (HasFailure()) {
                ADD_FAILURE() << "seed " << k << ", run " << i << ", input of " << input.size() << " bytes";
                return;
            }
        }
    }
    // Memory: no run may take much (a bounded reader never allocates far beyond its input),
    // and what the runs leave behind must not grow with their number.
    EXPECT_LT(peak_rss_kib() - rss_before, peak_budget_kib) << "peak memory grew past its budget";
    if (heap_is_malloc) {
        EXPECT_LT(long(heap_in_use()) - long(heap_before), long(16) << 20) << "the heap kept growing";
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, ReaderFuzz, testing::ValuesIn(budgets),
                         [](const testing::TestParamInfo<Budget>& info) { return std::string(info.param.target); });

// Every target has its budget here, so none is left out of the suite.
TEST(ReaderFuzzTable, EveryTargetRunsInTheSuite) {
    for (const fuzz::Target& t : fuzz::targets())
        EXPECT_TRUE(std::any_of(std::begin(budgets), std::end(budgets),
                                [&](const Budget& b) { return std::string(b.target) == t.name; }))
            << t.name;
}

}  // namespace
