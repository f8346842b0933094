// The queen's own wave controller: she makes one per wave through the bullet spawner, names its
// pattern in `type` and raises the turn timer; every step it moves its clocks and makes the
// pieces of that pattern until the battle clears the wave. Its removal brings her shield back.
#pragma once
#include <vector>

#include "engine/core/instance.h"
#include "game/battle/bullets/bullets.h"

// Pattern numbers the queen launches (attack, difficulty).
namespace queen_wave {
constexpr double ultimate = 1;       // "QueenUltimate"
constexpr double wine = 2;           // "Wine" 0; 2.1 and 2.2 at difficulty 1 and 2
// The glass swings up to 12 degrees each way; in plain wine it stays upright.
constexpr double wine_tilt = 2.1;
// Swings up to 20 degrees and pours faster, but each droplet fills less.
constexpr double wine_hard = 2.2;
// The controller also takes 3.1 to 3.4, each with its own schedule of top and side legs.
constexpr double stomp = 3;          // "Stomp"
constexpr double spadeblow = 5;      // "Bufferbullet"
constexpr double heads = 6;          // "Explosion" 0
// Heads come every 16 steps instead of every 29.
constexpr double heads_fast = 6.1;   // "Explosion" 1
constexpr double lasers = 100;       // "QueenLaser" 0
// An avatar every 20 steps, without a limit; the drama version uses 15 steps and stops after
// seven.
constexpr double social = 106;       // "NewSocialMedia" 0
constexpr double social_drama = 107; // "NewSocialMedia" 1
constexpr double plug = 110;         // "Plug" 0
constexpr double plug_spin = 111;    // "Plug" 1
constexpr double tornado = 112;      // "UlwickTornado" 0
constexpr double tornado_fast = 113; // "UlwickTornado" 1
// Differs from the slower tornado only in setting the maker's difficulty to 3.
constexpr double lasers_stomp = 115; // "QueenLaser" 4
constexpr double lasers_heads = 116; // "QueenLaser" 5
}  // namespace queen_wave

// Many fields are shared between patterns, so changing a default affects more than one wave.
// btimer starts at 99, past many of the thresholds, which lets those patterns act on their first
// step. stomplocation must keep three entries, as it is indexed by lane. The box edges read 999
// until a box has been measured.
#define OBJ_QUEEN_BULLETCONTROLLER_FIELDS(X)                         \
    X(double, type, 1)                                               \
    X(double, creator, 0)                                            \
    X(double, target, -1)                                            \
    X(double, damage, -1)                                            \
    X(double, btimer, 99)                                            \
    X(double, ctimer, 0)                                             \
    X(double, dtimer, 0)                                             \
    X(double, made, 0)                                               \
    X(double, special, 0)                                            \
    X(double, side, 1)                                               \
    X(double, lastside, -1)                                          \
    X(double, difficulty, 1)                                         \
    X(double, bufferattack, 0)                                       \
    X(double, a, 0)                                                  \
    X(std::vector<double>, stomplocation, std::vector<double>(3, 0.0)) \
    X(double, chooselocation, 0)                                     \
    X(double, threshold, 9)                                          \
    X(double, wineadd, 4)                                            \
    X(double, wineadded, 0)                                          \
    X(double, turnamount, 10)                                        \
    X(double, turnperiod, 15)                                        \
    X(double, dropletcount, 0)                                       \
    X(std::vector<double>, droplet, {})                              \
    X(double, extra, 0)                                              \
    X(double, dir, 0)                                                \
    X(double, len, 0)                                                \
    X(double, times, 0)                                              \
    X(double, xway, 0)                                               \
    X(double, yway, 0)                                               \
    X(double, goway, 0)                                              \
    X(double, minx, 999)                                             \
    X(double, maxx, 999)                                             \
    X(double, miny, 999)                                             \
    X(double, maxy, 999)                                             \
    X(double, init, 0)                                               \
    X(double, loopsfx, -1)                                           \
    X(double, lastwindowx, 0)                                        \
    X(double, lastwindowy, 0)

// The methods below keep no state of their own between steps; all progress lives in the fields, so
// a pattern resumes from init, made and its clocks.
class obj_queen_bulletcontroller : public obj_bulletgenparent {
    VEL_OBJECT(obj_queen_bulletcontroller, obj_bulletgenparent)
public:
    VEL_FIELDS(obj_queen_bulletcontroller, OBJ_QUEEN_BULLETCONTROLLER_FIELDS)
    void create() override;
    // Runs the clocks before the pattern, so a threshold is tested against the already advanced
    // btimer.
    void step() override;
    void destroy() override;
    void cleanup() override;

private:
    // Waits for init to reach 3 before pouring, then moves each droplet itself.
    void wine();
    void stomps();
    void heads();
    void lasers();
    void social();
    // Covers the patterns that make a single attack piece and then leave the rest of the wave to
    // it.
    void one_shot();
    // Works in two phases: for special above 1 three quick opening windows, then single windows at
    // longer gaps.
    void image_search();
    void feed();
    // Places one gun 140 to 150 from the box centre; the caller restarts the clock.
    void ring_gun();
    // column must be 0, 1 or 2, the three lanes across the box.
    void top_leg(int column);
    // hand_fields passes on buffer, damage and target and sets laugh. An init of 2 marks the head
    // as the wave's first, so a caller that does not want this must change init around the call.
    void head_intro(bool hand_fields);
};
