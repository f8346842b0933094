/*
 * Runs a timed music attack around the bullet box. The pattern function drops a pair of speakers
 * beside the box and steps to the next side each time its counter fills. Each speaker then runs on
 * its own: it pops up, fires notes on a beat, shrinks and destroys itself. Every beat also spawns
 * a sound ring, which holds its own timer and removes itself once grown.
 */
#include "game/bosses/machine/speakers.h"

#include <cmath>

#include "engine/base/mathx.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "engine/render/draw_basic.h"
#include "game/battle/bullets/obj_dbulletcontroller.h"
#include "game/battle/present/heart.h"
#include "game/bosses/machine/machine.h"
#include "game/util/draw_sprites.h"
#include "game/util/easing.h"
#include "game/util/names.h"

VEL_REGISTER(obj_musicalfight_speakers) {}
VEL_REGISTER(obj_soundwave_effect) {}

namespace {

constexpr double kNear = 1e-9;

// A pair on side s of the box (0 left, 1 below, 2 right, 3 above), facing into it; the second
// stands 80 px further along the side.
void speaker_pair(obj_dbulletcontroller& c, int s) {
    const double bx = (c.minx + c.maxx) / 2, by = (c.miny + c.maxy) / 2;
    const double d = (c.maxy - c.miny) / 2 + 30;
    // Screen y grows downward, so side 1 sits at by + d and faces 90, which is up.
    const double px[4] = {bx - d, bx - 40, bx + d, bx - 40};
    const double py[4] = {by - 40, by + d, by - 40, by - d};
    const bool down = s == 0 || s == 2;
    for (int k = 0; k < 2; ++k) {
        auto* sp = eng::instance_create<obj_musicalfight_speakers>(px[s] + (down ? 0 : 80 * k),
                                                                   py[s] + (down ? 80 * k : 0));
        sp->set_direction(s * 90);
        sp->damage = c.damage;
        sp->target = c.target;
        sp->grazepoints = 4;
    }
}

void speakers_pattern(obj_dbulletcontroller& c) {
    if (c.made == 0) {
        c.made = 1;
        // Starting at 115 lets the first pair appear after 5 counts instead of a full 120.
        c.btimer = 115;
        c.side = eng::irandom(3);
    }
    if (c.btimer < 120) return;
    c.btimer = 0;
    speaker_pair(c, int(c.side));
    c.side = std::fmod(c.side + 1, 4);
}

[[maybe_unused]] const bool registered = register_pattern(22, &speakers_pattern);

}  // namespace

void obj_musicalfight_speakers::create() {
    sprite_index = spr("spr_musicalfight_speakers");
    image_xscale = image_yscale = 0;
}

void obj_musicalfight_speakers::step() {
    timer += 1;
    if (state == 0) {
        scale = scr_ease_out(timer / 15, -1);
        if (timer >= 15) state = 1;
    }
    if (state == 1 && timer >= 15) {
        if (beatcount >= maxbeats) {
            state = 2;
            return;
        }
        beat();
    }
    if (state == 1 && scale > 1 + kNear) scale -= 0.05;
    if (state == 2) {
        scale -= 0.1;
        // Ends only if scale lands on zero, so the shrink must start from a multiple of 0.1. The
        // beat's 1.25 settles to 1 in five frames, well inside the 15 between beats, and the
        // tolerance on that settling stops rounding from taking a sixth step to 0.95, which would
        // skip past zero.
        if (std::abs(scale) < kNear) {
            instance_destroy();
            return;
        }
    }
    image_xscale = image_yscale = scale;
}

void obj_musicalfight_speakers::beat() {
    // Subtracting rather than zeroing makes the gap between beats equal `tempo`: with 10, timer
    // drops to 5 and needs 10 more frames to reach 15.
    timer -= tempo;
    auto* ring = eng::instance_create<obj_soundwave_effect>(x, y);
    const obj_heart* heart = eng::find<obj_heart>();
    ring->depth = (heart ? heart->depth : depth) + 1;
    ring->minradius = 10;
    ring->maxradius = 150;
    ring->growtime = 45;
    ring->fadetime = 20;
    ring->easepower = 0;
    scale = 1.25;
    static eng::TypeInfo& fading = obj_fadingbullet::static_type();
    for (int i = 0; i < int(bulletsperbeat); ++i) {
        const double dir = baseangle + i * 90 + eng::random(45) - 22.5;
        eng::Instance* n = scr_bullet_create(*this, x + eng::lengthdir_x(10, dir), y + eng::lengthdir_y(10, dir), fading);
        auto* b = dynamic_cast<obj_fadingbullet*>(n);
        if (!b) continue;
        b->set_direction(dir);
        b->set_speed(3);
        b->sprite_index = spr("spr_musical_notes");
        b->image_angle = eng::random_range(-40, 40);
        b->grazepoints = grazepoints;
        // A note flying away from the box stops hurting at once and fades out: it is drawn
        // harmless at the end of this very frame, before the heart could meet it.
        b->lifetime = std::abs(eng::angle_difference(dir, direction())) <= 70 ? 60 : 0;
        if (b->lifetime == 0) b->active = 0;
    }
    // Turns the next cross by an eighth, so beats alternate between upright and diagonal. A
    // speaker facing 0 always has two live notes on a diagonal beat: 45 and 315, each within 22.5
    // degrees of jitter, stay under the limit of 70.
    baseangle += 45;
    beatcount += 1;
}

double obj_soundwave_effect::radius() const {
    const double e = scr_ease_out(timer / growtime, easepower);
    return minradius + (maxradius - minradius) * e;
}

double obj_soundwave_effect::width() const {
    const double e = scr_ease_out(timer / growtime, easepower);
    return startwidth + (endwidth - startwidth) * e;
}

double obj_soundwave_effect::opacity() const {
    // With growtime 45 and fadetime 20 the fade starts at timer 25, is at 0.5 by 35 and reaches 0
    // at 45. A fadetime of 0 skips the division.
    if (fadetime > 0 && timer >= growtime - fadetime) return (fadetime - (timer - (growtime - fadetime))) / fadetime;
    return 1;
}

void obj_soundwave_effect::step() {}

void obj_soundwave_effect::draw() {
    const double r = radius();
    const eng::Color before = eng::draw_get_colour();
    eng::draw_set_colour(eng::Color(uint32_t(color)));
    eng::draw_set_alpha(opacity());
    scr_draw_circle_width_qb(x, y, r, width(), 30);
    eng::draw_circle(x, y, r, true);
    eng::draw_set_colour(before);
    eng::draw_set_alpha(1);
    // The ring ages here, not in step, so its first drawn frame shows timer 0.
    timer += 1;
    if (timer > growtime) instance_destroy();
}
