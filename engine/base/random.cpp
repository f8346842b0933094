/*
 * Turns a 64-bit state into random numbers: a draw adds a constant to the state and scrambles the
 * sum, so the same seed and order of calls repeat the same numbers. The free functions share one
 * global state, while a RandomStream steps its own. The seed is kept apart from the state because
 * reseeding works from it.
 */
#include "engine/base/random.h"
#include "engine/base/random_stream.h"

#include <cmath>
#include <utility>

namespace eng {
namespace {
// splitmix64: small, fast and identical everywhere.
uint64_t g_seed = 0x5eed;
uint64_t g_state = 0x5eed;
uint64_t g_reseeds = 0;
uint64_t splitmix(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
uint64_t next() { return splitmix(g_state); }
// The top 53 bits fit a double exactly, so the largest result is 1 - 2^-53, never 1.
double unit_of(uint64_t bits) { return double(bits >> 11) * (1.0 / 9007199254740992.0); }
double unit() { return unit_of(next()); }
}  // namespace

double RandomStream::random(double n) { return unit_of(splitmix(state)) * n; }
RandomStream stream_at(uint64_t salt, double x, double y) {
    uint64_t s = salt;
    // Only whole coordinates count: x of 3.2 and 3.9 give the same stream.
    s ^= splitmix(s) ^ uint64_t(int64_t(std::floor(x)));
    s ^= splitmix(s) ^ uint64_t(int64_t(std::floor(y)));
    return RandomStream{splitmix(s)};
}
int RandomStream::irandom_range(int a, int b) {
    if (b < a) std::swap(a, b);
    return a + int(splitmix(state) % uint64_t(b - a + 1));
}

void random_set_seed(uint64_t seed) { g_seed = g_state = seed; }
void random_restart(uint64_t seed) {
    random_set_seed(seed);
    g_reseeds = 0;
}
uint64_t random_get_seed() { return g_seed; }
uint64_t random_get_state() { return g_state; }
void randomize() { random_set_seed(g_seed * 6364136223846793005ull + (++g_reseeds)); }
double random(double n) { return unit() * n; }
double random_range(double a, double b) { return a + unit() * (b - a); }
int irandom(int n) {
    // Nothing is drawn here, so irandom_range(5, 5) leaves the state where it was.
    if (n <= 0) return 0;
    return int(next() % uint64_t(n + 1));
}
int irandom_range(int a, int b) {
    if (b < a) std::swap(a, b);
    return a + irandom(b - a);
}

}  // namespace eng
