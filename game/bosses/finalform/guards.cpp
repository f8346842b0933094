// Akwen's orbiting guards. Each circles the heart at 27 px, 8 degrees a frame (holding cancel
// slows it to a stop), blocks and breaks what it touches, loses HP for it with 10 frames of
// blinking grace after a hit, and fades out when its 30 HP are gone. Between waves, with no
// heart, the guards stand hidden and keep their HP and places.
#include "game/bosses/finalform/guards.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/base/color.h"
#include "engine/base/random.h"
#include "engine/core/collision.h"
#include "engine/core/world.h"
#include "game/battle/bullets/bullets.h"
#include "game/battle/present/heart.h"
#include "game/bosses/finalform/jneo_bullet.h"
#include "game/core/input.h"
#include "game/core/sound.h"
#include "game/util/names.h"
#include "game/util/tweens.h"

VEL_REGISTER(obj_jneo_tiny_akwen) {}

namespace {

// An object without a sprite (negative index) never counts as light, whatever the name lookup
// returns.
bool light_sprite(const eng::Instance& b) {
    static const char* const light[3] = {"spr_jubbertneo_faceAttack_nose_bullet", "spr_jubbertneo_faceAttack_wisp",
                                         "spr_bullet_laser_square"};
    for (const char* n : light)
        if (b.sprite_index >= 0 && b.sprite_index == spr(n)) return true;
    return false;
}

// A type with no numeric "active" field counts as active, so touching it costs the guard HP.
double active_of(const eng::Instance& b) {
    const eng::Value v = b.field("active");
    return v.is_number() ? v.num() : 1;
}

void pop(eng::Instance& b) { snd_play_name_x("snd_jneo_pop", 1, 1.1 + eng::random(0.2)); (void)b; }

// The after-image is made from the live bullet, so it has to come before the destroy.
void cut_apart(eng::Instance& b) {
    scr_afterimage_cut(b);
    b.instance_destroy();
}

}  // namespace

obj_jneo_tiny_akwen::obj_jneo_tiny_akwen() { sprite_index = spr("spr_jneo_tiny_akwen"); }

void obj_jneo_tiny_akwen::create() {
    image_speed = 0;
    image_index = 12;
    image_xscale = image_yscale = 1;
    visible = eng::exists<obj_heart>();
}

// Several bullets touched in one frame cost HP once, because the first sets invtimer and the rest
// return early. A full guard lasts three hits of 10; hp then stands at 0 and the next end_step
// starts the fade.
void obj_jneo_tiny_akwen::hit(double amount) {
    if (invulnerable() || active != 1) return;
    hp -= amount;
    invtimer = 10;
    snd_play_name("snd_jneo_guard_hurt");
}

// Blows can land every other frame here, so the sound starts only when it is not already playing.
void obj_jneo_tiny_akwen::hit_always(double amount) {
    if (active != 1) return;
    hp -= amount;
    invtimer = 10;
    const double s = snd_find("snd_jneo_guard_hurt");
    if (!snd_is_playing(s)) snd_play(s);
}

// The named types are tested before the two general bullet kinds, so none of them reaches the
// general branches. State such as was_active and the sprite is read first because many branches
// destroy the object.
void obj_jneo_tiny_akwen::default_reaction(eng::Instance& other) {
    if (active != 1 || !other.is_alive()) return;
    const std::string_view n = other.type_info().name;
    const bool was_active = active_of(other) == 1;
    // These bullets are not removed here. A lasting overlap therefore costs 10 HP every tenth
    // frame, as the grace runs out.
    if (n == "obj_basicbullet_jneo" || n == "obj_jubbertshot" || n == "obj_jneo_laser_bullet") {
        hit(10);
    } else if (n == "obj_jneo_biglaser") {
        if (was_active) hit(10);
    } else if (n == "obj_jneo_bigshot") {
        if (was_active && !invulnerable()) {
            snd_play_name("snd_jneo_guard_hurt");
            // Skips the usual subtraction, so one shot breaks even a full guard unless its grace
            // is running.
            hp = 0;
        }
    } else if (n == "obj_eggbo_bullet") {
        other.user_event(1);
        hit(10);
    } else if (n == "obj_eggbo_egg_bullet") {
        pop(other);
        other.user_event(0);
        other.instance_destroy();
        hit(10);
    } else if (n == "obj_jneo_lilguy") {
        pop(other);
        cut_apart(other);
        // The object is already cut apart by now, so a guard in its grace still blocks it, at no
        // cost.
        if (!invulnerable()) {
            snd_play_name("snd_damage");
            hit(10);
        }
    } else if (n == "obj_jneo_lilguy_bullet") {
        other.instance_destroy();
        hit(10);
    } else if (n == "obj_jneo_heatattack_bullet") {
        cut_apart(other);
        hit(10);
    } else if (n == "obj_jneo_wallbullet" || n == "obj_jneo_staticwall" || n == "obj_jneo_rotatingwall_bomb") {
        cut_apart(other);
        if (was_active) hit(10);
    } else if (n == "obj_jneo_wallbullet_new") {
        cut_apart(other);
        if (was_active) hit(3);
    } else if (n == "obj_jneo_mmx_spreadshot") {
        other.instance_destroy();
        if (was_active) hit(10);
    } else if (n == "obj_jneo_heartattack" || n == "obj_jneo_wireheart") {
        const char* field = n == "obj_jneo_heartattack" ? "heart_health" : "hp";
        // Contact frames alternate, the heart losing 4 and then the guard losing 10, grace or not.
        // A full guard touching one heart thus takes 12 from it over six frames before its own HP
        // reach 0.
        if (frametype == 0) other.set_var(field, eng::Value(other.field(field).num() - 4));
        else hit_always(10);
        frametype = 1 - frametype;
    } else if (other.is<obj_regularbullet>()) {
        const bool light = light_sprite(other);
        other.instance_destroy();
        hit(light ? 3 : 10);
    } else if (other.is<obj_collidebullet>()) {
        const bool light = light_sprite(other);
        other.instance_destroy();
        hit(light ? 4 : 10);
    }
}

// Works on a snapshot because reactions destroy bullets, and is_alive skips those already gone.
// Bullets of the battle's own family answer through guard_touch, which by default leads back to
// default_reaction.
void obj_jneo_tiny_akwen::touch_everything() {
    for (eng::Instance* b : eng::world().snapshot(&obj_bulletparent::static_type())) {
        if (active != 1) return;
        if (!b->is_alive() || !b->is_active() || !eng::instances_overlap(*this, *b)) continue;
        if (b->is<obj_jneo_bulletparent>()) static_cast<obj_jneo_bulletparent*>(b)->guard_touch(*this);
        else default_reaction(*b);
    }
}

void obj_jneo_tiny_akwen::end_step() {
    // White at 30 HP, shifting to red as they go; at 10 HP the tint is a third of the way from red
    // to white.
    image_blend = eng::merge_colour(eng::c_red, eng::c_white, hp / hpmax);
    if (hp < 1) {
        if (breaking == 0) {
            breaking = 1;
            active = 0;
            snd_play_name("snd_jneo_guard_break");
        }
        // From full opacity the fade takes about 20 frames. It returns before the heart check, so
        // it also finishes between waves.
        image_alpha -= 0.05;
        if (image_alpha < 0.01) instance_destroy();
        return;
    }
    if (invtimer > 0) invtimer -= 1;
    obj_heart* heart = eng::find<obj_heart>();
    if (!heart) {
        visible = false;
        return;
    }
    // Eight held frames bring the speed from 8 to 0. The count goes up to 9, so after a long hold
    // the first released frame still stands still.
    if (button2_h()) xhold = std::min(9.0, xhold + 1);
    else xhold = std::max(0.0, xhold - 1);
    myspeed = 8 - std::min(xhold, 8.0);
    // Place is in degrees and y is subtracted because screen y grows downwards: place 0 is 27 px
    // right of the heart's centre point, place 90 is 27 px above it.
    x = heart->x + 10 + length * std::cos(place * M_PI / 180);
    y = heart->y + 10 - length * std::sin(place * M_PI / 180);
    place += myspeed;
    depth = heart->depth - 1;
    // Frames since the last hit: the guard is hidden on 1, 2, 5, 6 and 9 and shown on the others.
    // Touches come last, so they are tested at this frame's position.
    const double since = invtimer > 0 ? 10 - invtimer : 0;
    visible = !(since == 1 || since == 2 || since == 5 || since == 6 || since == 9);
    touch_everything();
}
