// The one random generator. Seedable from the harness, so headless runs repeat exactly.
#pragma once
#include <cstdint>

namespace eng {

void random_set_seed(uint64_t seed);
// Seeds the generator as a new start of the program does: the reseeds after it (randomize)
// draw the same as in a fresh process, whatever ran before in this one. Script seed lines keep
// random_set_seed, so a road's later reseeds stay the ones it was played with.
void random_restart(uint64_t seed);
// Where the generator stands now: a script's `seed` line given this number resumes from here.
uint64_t random_get_state();
uint64_t random_get_seed();
// Reseeds from the engine's clock (deterministic in headless runs).
void randomize();
double random(double n);                  // [0, n)
double random_range(double a, double b);  // [a, b)
int irandom(int n);                       // 0..n inclusive
int irandom_range(int a, int b);          // a..b inclusive
// Picks one of the arguments.
template <class T, class... R>
T choose(T first, R... rest) {
    T all[] = {first, T(rest)...};
    return all[irandom(int(sizeof...(rest)))];
}

}  // namespace eng
