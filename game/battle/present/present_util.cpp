/*
 * Gives the battle's display objects small stateless helpers for sound, colour, easing, drawing
 * and battle queries. Lookups that find nothing return -1 or null instead of failing, so callers
 * test the result.
 */
#include "game/battle/present/present_util.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cmath>
#include "engine/base/mathx.h"
#include "engine/core/world.h"
#include "engine/render/draw.h"
#include "game/state/globals.h"
#include "game/core/sound.h"

namespace bp {
double sfx(const char* name) {
    double s = snd_find(name);
    return s >= 0 ? snd_play(s) : -1;
}
double sfx_x(const char* name, double gain, double pitch) {
    double s = snd_find(name);
    return s >= 0 ? snd_play_x(s, gain, pitch) : -1;
}
double sfx_restart(const char* name, double pitch) {
    double s = snd_find(name);
    if (s < 0) return -1;
    snd_stop(s);
    return snd_play_pitch(s, pitch);
}

// Each channel is rounded on its own: 0 and 255 at t 0.5 give 128. Only the low 24 bits are kept,
// and t is clamped so a channel cannot spill into its neighbour.
eng::Color mix(eng::Color a, eng::Color b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    auto ch = [&](int sh) {
        double ca = double(a >> sh & 255), cb = double(b >> sh & 255);
        return eng::Color(std::lround(ca + (cb - ca) * t)) << sh;
    };
    return ch(0) | ch(8) | ch(16);
}

// Clamping at the target prevents overshoot: 9 towards 10 by 3 gives 10.
double approach(double v, double target, double step) {
    if (v < target) return std::min(v + step, target);
    if (v > target) return std::max(v - step, target);
    return v;
}

// The range check must precede the array read. A hero that is no longer alive also gives null.
eng::Instance* hero_in_slot(int s) {
    if (s < 0 || s > 2) return nullptr;
    eng::Instance* i = eng::world().find_active_id(eng::to_int(global.charinstance[size_t(s)]));
    if (!i || !i->is_alive()) return nullptr;
    return i;
}

void draw_flat(int sprite, double frame, double x, double y, double xs, double ys, double angle,
               eng::Color colour, double alpha) {
    // Fog replaces the sprite's own colours; it is switched off afterwards, not restored to an
    // earlier setting.
    eng::set_fog(true, colour);
    eng::draw_sprite_ext(sprite, frame, x, y, xs, ys, angle, eng::c_white, alpha);
    eng::set_fog(false);
}

bool no_enemies_left() {
    double n = 0;
    for (int i = 0; i < 3; ++i) n += global.monster[size_t(i)];
    return n <= 0;
}
}  // namespace bp
