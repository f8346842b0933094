// The one random generator. Seedable from the harness, so headless runs repeat exactly.
#pragma once
#include <cstdint>

namespace eng {

void random_set_seed(uint64_t seed);
// Where the generator stands now: a script's `seed` line given this number resumes from here.
uint64_t random_get_state();
uint64_t random_get_seed();
// Reseeds from the engine's clock (deterministic in headless runs).
void randomize();
double random(double n);                  // [0, n)
double random_range(double a, double b);  // [a, b)
int irandom(int n);                       // 0..n inclusive
int irandom_range(int a, int b);          // a..b inclusive
// A stream of its own, for decoration (sparkles, specks) that must leave the game's own draws,
// and so a replayed road, where they were.
struct RandomStream {
    uint64_t state;
    double random(double n);  // [0, n)
    double random_range(double a, double b) { return a + random(b - a); }  // [a, b)
    int irandom_range(int a, int b);                                       // a..b inclusive
};
// The stream of one placed thing: the same salt and place give the same draws each time its
// room is made, whatever was drawn before.
RandomStream stream_at(uint64_t salt, double x, double y);
// Picks one of the arguments.
template <class T, class... R>
T choose(T first, R... rest) {
    T all[] = {first, T(rest)...};
    return all[irandom(int(sizeof...(rest)))];
}

}  // namespace eng
