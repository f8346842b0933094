// Streams of their own, apart from the one generator, for things that hold one: a header that
// keeps a stream as a member need not make its includers see the game's generator.
#pragma once
#include <cstdint>

namespace eng {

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

}  // namespace eng
