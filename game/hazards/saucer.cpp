/*
 * Runs a saucer through three phases held in con: it climbs, sways about the middle of the view
 * while it fires three shots, then speeds off to the right and is destroyed. The shots are
 * instances of their own: each takes its aim once, in create, then stretches, gathers speed and
 * fades by its own timer. The phases advance only while global.interact is free, a test the shots
 * do not make.
 */
#include "game/hazards/saucer.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/sprite_index.h"
#include "engine/base/mathx.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "game/state/globals.h"
#include "game/core/interact_states.h"
#include "game/core/view.h"
#include "game/overworld/obj_mainchara.h"
#include "game/overworld/ow_bridge.h"
#include "game/util/helpers.h"

VEL_REGISTER(obj_saucer_ufo) {}
VEL_REGISTER(obj_saucer_ufo_bullet) {}

namespace {
double pick3() { return 30 + 15 * eng::irandom_range(0, 2); }
}  // namespace

void obj_saucer_ufo::create() {
    sprite_index = eng::sprite_find("spr_ch2_gimmick_saucer_emerge");
    image_xscale = image_yscale = 2;
    image_speed = 0;
    set_vspeed(-1);
    startTarget = 160 + eng::irandom_range(4, 120);
    // Keeps the shots in order and at least 30 steps apart, since pick3 gives 30, 45 or 60: draws
    // of 45, 30 and 60 fire at 45, 75 and 135.
    timer1 = pick3();
    timer2 = timer1 + pick3();
    timer3 = timer2 + pick3();
}

void obj_saucer_ufo::step() {
    centerx = camerax() + 320 - sprite_width() / 2;
    if (global.interact != interact::free) return;
    if (con == 0) {
        set_vspeed(-8);
        // Passing startTarget starts the animation but does not end the climb; the speed of -8 is
        // set anew each step until frame 4 begins the next phase.
        if (y <= startTarget) {
            risen = 1;
            image_speed = 0.2;
        }
        if (risen == 1) x += (centerx - x) / 4;
        if (image_index >= 4) {
            con = 1;
            sprite_index = eng::sprite_find("spr_ch2_gimmick_saucer_ufo");
            image_index = 0;
            image_speed = 0.2;
            set_vspeed(0);
            static const double steps[5] = {0.04, 0.05, 0.06, 0.07, 0.08};
            increment = steps[eng::irandom_range(0, 4)];
        }
    } else if (con == 1) {
        timer += 1;
        if (timer == timer1 || timer == timer2 || timer == timer3) {
            ow::sound_x("snd_laser", 0.5, 0.7);
            ow::sound_x("snd_laser", 0.6, 2);
            auto* b = eng::instance_create<obj_saucer_ufo_bullet>(x + 50, y + 65);
            b->damage = 10;
            b->target = 3;
        }
        if (timer == timer3 + 10) con = 2;
        steptimer += increment;
        x += (centerx + 280 * std::sin(steptimer) - x) * 0.05;
        y += std::sin(steptimer) / 4;
    } else if (con == 2) {
        // Without the start at 1 the speed would stay at zero, as it only grows by multiplying;
        // from 1 it meets the cap of 30 after 19 steps.
        if (hspeed() == 0) set_hspeed(1);
        set_hspeed(std::clamp(hspeed() * 1.2, 0.0, 30.0));
        if (x > camerax() + 640 + 2 * sprite_width()) instance_destroy();
    }
}

void obj_saucer_ufo::destroy() { hz_set_battlemode(0); }

void obj_saucer_ufo_bullet::create() {
    sprite_index = eng::sprite_find("spr_saucer_bullet");
    destroyoffscreen = 1;
    tolerance = 64;
    target = 3;
    damage = 10;
    active = 1;
    // Aims ahead of a walking player: with right held and a wspeed of 4, the aim point lies 80
    // pixels to the right. Right wins if both keys are held, and with no player the lead stays 0.
    if (obj_mainchara* p = eng::find<obj_mainchara>())
        teller = p->press_r != 0 ? p->wspeed : p->press_l != 0 ? -p->wspeed : 0;
    const double d = eng::point_direction(x, y, charaHeartX() + 20 * teller, charaHeartY());
    motion_set(d, 1);
    // Negative friction adds speed; step lowers it further, so the shot gains ever faster until
    // the cap of 8.
    friction = -0.3;
    image_xscale = 0.2;
    image_yscale = 2;
    image_angle = d;
}

void obj_saucer_ufo_bullet::step() {
    if (explosiontype == 0 && image_xscale < 4) image_xscale = std::min(4.0, image_xscale + 0.1);
    if (explosiontype == 1 && image_xscale < 2) image_xscale = std::min(2.0, image_xscale + 0.05);
    timer += 1;
    if (timer >= 300) {
        instance_destroy();
        return;
    }
    if (timer > 150) active = 0;
    // From full alpha, seven steps of 0.7 leave about 0.08 and the next step destroys the shot.
    // Anything that clears active early starts the same fade.
    if (active == 0) {
        if (image_alpha <= 0.1) {
            instance_destroy();
            return;
        }
        image_alpha *= 0.7;
    }
    friction -= 0.025;
    if (std::fabs(speed()) > 8) set_speed(speed() > 0 ? 8 : -8);
}
