// The hidden help of the salesman's battles: cherubs that fly in beside the heroes and heal
// the party.
#include <cmath>

#include "engine/assets/sprite_index.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "engine/base/mathx.h"
#include "game/battle/battle_common.h"
#include "game/battle/enemy/speech.h"
#include "game/battle/heal.h"
#include "game/bosses/salesman/salesman.h"
#include "game/core/sound.h"

// Flies each cherub along a line to its place with a trail of stars, then either swaps it for a
// one-shot picture or, for the healer, lets it heal the party and leave. One step counter drives
// everything through equality tests, so it must hold whole numbers. A counter that starts below
// zero delays the flight.
VEL_REGISTER(obj_jubbert_cherub) {}

namespace {

// A one-shot animation at scale 2 that goes when it has played.
obj_battle_marker* sparkle(double x, double y, int sprite, unsigned colour) {
    return eng::world().create<obj_battle_marker>(x, y, [&](obj_battle_marker& m) {
        m.sprite_index = sprite;
        m.image_xscale = m.image_yscale = 2;
        m.image_speed = 0.5;
        m.image_blend = colour;
        m.destroyoncomplete = 1;
    });
}

}  // namespace

void obj_jubbert_cherub::create() {
    sprite_index = eng::sprite_find("spr_jubbert_cherub");
    image_xscale = image_yscale = 2;
    image_speed = 0.5;
    xhome = x;
    yhome = y;
    xspawn = x + 200;
    yspawn = y - 150;
    offset = eng::random(2 * M_PI);
    // The stars circle at an angle of timer / 3, which is 8 at step 24. Aiming the flight at the
    // opposite point of that circle makes the trail close in on the home position.
    xoff = -20 * std::cos(8 + offset);
    yoff = -20 * std::sin(8 + offset);
    x = xspawn;
    y = yspawn;
}

void obj_jubbert_cherub::step() {
    if (timer == target) {
        static const double sound = snd_find("snd_jubbert_sparkle");
        snd_play_pitch(sound, 1.1 + 0.2 * target);
    }
    timer += 1;
    if (timer < 0) {
        x = xspawn;
        y = yspawn;
        return;
    }
    if (timer <= 23) {
        const double f = timer / 25;
        x = xspawn + (xhome + xoff - xspawn) * f;
        y = yspawn + (yhome + yoff - yspawn) * f;
        if (std::fmod(timer, 2) == 0) {
            static const int star = eng::sprite_find("spr_sparestar_anim");
            sparkle(x + 20 * std::cos(timer / 3 + offset), y + 20 * std::sin(timer / 3 + offset), star, 0x00FF00);
        }
        return;
    }
    x = xhome;
    y = yhome;
    if (timer == 24) {
        if (obj_battle_marker* a = sparkle(x, y, eng::to_int(sprite_index), 0xFFFFFF)) a->image_speed = image_speed;
        // Cherubs that don't heal end here, so the party is healed only by one marked as healer.
        if (!healer) {
            instance_destroy();
            return;
        }
    }
    if (timer == 48) scr_jubbert_heal(heal_state);
    if (timer >= 63) instance_destroy();
}

void scr_jubbert_heal(double kind) {
    bt::fade_numbers();
    for (int s = 0; s < 3; ++s) {
        if (bt::char_in(s) == 0) continue;
        const double max = bt::maxhp_of_slot(s);
        double amount = 0;
        // Shares round up: a maximum of 125 gives 63 for a half and 25 for a fifth.
        if (kind == 0) amount = std::ceil(max / 2);
        else if (kind == 1) amount = std::ceil(max / 5);
        else if (kind == 2) amount = 1;
        // Comes before the hero object is looked up, so a hero without one is still healed, just
        // without the display.
        scr_heal(s, amount);
        if (eng::Instance* hero = bt::hero_object(s)) {
            present_heal(*hero, s, amount);
            bt::set(*hero, "tu", bt::num(*hero, "tu") - 1);  // the numbers stack as before
        }
    }
}
