/*
 * Runs the mansion's scenery, from a door that bursts open with shovels to glows, a floating vase,
 * a sinking statue and projected footage. Most objects set their sprite in the constructor and
 * their depth in create, then animate through counters that their own draw advances, so those
 * animations move once per draw. The shovel door and the statue also keep their progress in game
 * flags, which create reads back so that a later visit finds them as they were left.
 */
#include "game/fx/mansion_props.h"

#include <algorithm>
#include <cmath>

#include "engine/base/mathx.h"
#include "engine/base/random.h"
#include "engine/render/draw.h"
#include "engine/render/sprite_query.h"
#include "game/core/flags.h"
#include "game/core/interact_states.h"
#include "game/core/sound.h"
#include "game/core/user_events.h"
#include "game/screen/screen_fx.h"
#include "game/fx/fx_util.h"
#include "game/overworld/markers.h"
#include "game/overworld/obj_mainchara.h"
#include "game/util/helpers.h"

// ---- Shovel door ----

VEL_REGISTER(obj_mansion_shovelpile) {}
obj_mansion_shovelpile::obj_mansion_shovelpile() {
    sprite_index = fx::spr("spr_dw_mansion_door_closed");
}

// Shared by create, for a door opened on an earlier visit, and by the talk event that opens it.
// Larger depths lie further back, so both callers pass a pile depth below the dark one and keep
// both below the door's own 100000.
void obj_mansion_shovelpile::build_open(double front_depth, double dark_depth) {
    sprite_index = fx::spr("spr_dw_mansion_door_open");
    image_xscale = image_yscale = 2;
    obj_marker* pile = scr_marker(x - 10, y + 85, fx::spr("spr_dw_mansion_shovelpile"));
    pile->image_xscale = pile->image_yscale = 2;
    pile->depth = front_depth;
    obj_marker* dark = scr_marker(x, y, fx::spr("spr_dw_mansion_shovelpile_dark"));
    dark->image_xscale = dark->image_yscale = 2;
    dark->depth = dark_depth;
    auto* solid = eng::instance_create<obj_soliddark>(pile->x, pile->y + 10);
    solid->image_xscale = 3;
}

void obj_mansion_shovelpile::create() {
    obj_interactablesolid::create();
    depth = 100000;
    image_speed = 0;
    shovel_start = fx::flag(shovelpile) == 1;
    if (shovel_start) build_open(98000, 99000);
}

void obj_mansion_shovelpile::step() {
    release_when_box_gone();
    if (!shovel_start) return;
    shovel_timer -= 1;
    if (shovel_timer > 0) return;
    shovel_timer = shovel_time;
    // The first throw, not the talk itself, records the door as open and gives control back. On
    // later visits the flag is already 1, so this leaves global.interact alone.
    if (fx::flag(shovelpile) != 1) {
        fx::set_flag(shovelpile, 1);
        global.interact = interact::free;
    }
    // These are unscaled sizes and the open door is drawn at scale 2, so x + w and y + h are half
    // the drawn width and height from its position.
    const double w = eng::sprite_get_width(sprite_index), h = eng::sprite_get_height(sprite_index);
    auto* s = eng::instance_create<obj_mansion_shovelpile_particle>(
        x + w + eng::random_range(-20, 20), y + h);
    s->depth = 95000;
    shovels_thrown += 1;
}

void obj_mansion_shovelpile::user_event(int n) {
    if (n != uev::interactable::talk) return;
    if (fx::flag(shovelpile) != 0) {
        if (fx::in_room("room_dw_mansion_sunborn_hallway")) {
            scr_talk_reset("* (The room is overflowing with shovels.)/%",
                           "obj_mansion_shovelpile_slash_Other_10_line_5_0");
            scr_talk_open(*this, &read);
        }
        return;
    }
    // Covers the time between the talk and the first throw, when the flag is still 0. Without it a
    // second talk would build another pile and solid block.
    if (shovel_start) return;
    global.interact = interact::scene;
    shovel_start = true;
    build_open(depth - 10, depth - 5);
    snd_play(snd_find("snd_trash_dig"));
    eng::instance_create<obj_shake>(0, 0);
    if (auto* p = eng::find<obj_mainchara>()) p->y += 20;
}

void obj_mansion_shovelpile::draw() {
    fade += 0.075;
    eng::draw_sprite_ext(sprite_index, 0, x, y, image_xscale, image_yscale, 0, eng::c_white,
                         image_alpha);
    // The overlay's alpha equals cos(pi * fade) + 1, swinging between 2 and 0. It is 1 at fade 0.5
    // and 0 at fade 1, and a cycle takes about 27 draws.
    eng::draw_sprite_ext(sprite_index, 1, x, y, image_xscale, image_yscale, 0, eng::c_white,
                         std::sin((2 * fade + 1) * M_PI / 2) + 1);
}

VEL_REGISTER(obj_mansion_shovelpile_particle) {}
obj_mansion_shovelpile_particle::obj_mansion_shovelpile_particle() {
    sprite_index = fx::spr("spr_dw_mansion_shovel");
}
void obj_mansion_shovelpile_particle::create() {
    // Starting at 2 and losing 0.2 a step, the shovel stays at full strength for five steps and
    // fades over the next five.
    image_alpha = 2;
    set_hspeed(eng::random_range(-10, 10));
    set_vspeed(-8 - eng::random(4));
    gravity = 0.5;
    image_xscale = image_yscale = 2;
    rotate_time = 6 + eng::random(4);
    rotate_timer = rotate_time;
}
void obj_mansion_shovelpile_particle::step() {
    // Repeated subtraction of 0.2 may not land exactly on 0, so a tiny threshold stands in for it
    // here and in the removal test.
    if (image_alpha > 1e-9) {
        image_alpha -= 0.2;
        rotate_timer -= 1;
        if (rotate_timer <= 0) {
            image_angle += 90;
            rotate_timer = rotate_time;
        }
    }
    if (image_alpha <= 1e-9) instance_destroy();
}

// ---- Glows, vase, doors, barrier, frames, stanchions, statues ----

VEL_REGISTER(obj_mansion_glow_parent) {}
obj_mansion_glow_parent::obj_mansion_glow_parent() { sprite_index = fx::spr("spr_mansion_glow"); }
void obj_mansion_glow_parent::create() {
    image_speed = 0;
    scr_depth(*this);
}
void obj_mansion_glow_parent::draw() {
    eng::draw_sprite_ext(sprite_index, 0, x, y, image_xscale, image_yscale, image_angle,
                         image_blend, image_alpha);
    eng::set_blend_mode(eng::bm_add);
    // The added light swings between 0 and 2: fade 0 gives 0, fade 1 gives 1 and fade 2 gives 2,
    // with a full cycle every 4 units or about 53 draws.
    eng::draw_sprite_ext(sprite_index, 1, x, y, image_xscale, image_yscale, image_angle,
                         image_blend, std::sin((fade + 3) * M_PI / 2) + 1);
    eng::set_blend_mode(eng::bm_normal);
    fade += 0.075;
}
VEL_REGISTER(obj_mansion_chandelier) {}
void obj_mansion_chandelier::create() {
    obj_mansion_glow_parent::create();
    depth = 55000;
}

VEL_REGISTER(obj_mansion_vase) {}
obj_mansion_vase::obj_mansion_vase() { sprite_index = fx::spr("spr_mansion_vase"); }
void obj_mansion_vase::create() {
    image_speed = 0;
    // Fixed once from the starting position. The vase bobs in draw but this line does not, so
    // whatever dips below it is cut off.
    y_mask_pos = y + 2 * eng::sprite_get_height(sprite_index);
    scr_depth(*this);
}
void obj_mansion_vase::draw() {
    const double w = eng::sprite_get_width(sprite_index), h = eng::sprite_get_height(sprite_index);
    // Writes alpha 0 into the target below the mask line and leaves its colours untouched.
    // Blending has to be off, since a normally blended rectangle of alpha 0 would change nothing.
    eng::set_blend_enable(false);
    eng::set_colour_write(false, false, false, true);
    fx::rect(x, y_mask_pos, x + 2 * w, y_mask_pos + 2 * h, eng::c_black, 0);
    eng::set_colour_write(true, true, true, true);
    eng::set_blend_enable(true);
    // The target's alpha now decides what shows: where it is 0 the vase vanishes, where it is 1
    // the vase replaces the picture. The sprite's own alpha plays no part in this blend, so the
    // alpha test must discard its transparent pixels.
    eng::set_blend_ext(eng::bm_dest_alpha, eng::bm_inv_dest_alpha);
    eng::set_alpha_test(true, 0);
    draw_self();
    eng::set_alpha_test(false);
    eng::set_blend_mode(eng::bm_normal);
    siner += 0.075;
    y = ystart + 10 * std::sin(siner / 3);
}

namespace {
void apply_door(obj_mansion_door& d) {
    static const char* sprites[3] = {"spr_dw_mansion_door_closed", "spr_dw_mansion_door_open",
                                     "spr_dw_mansion_door_wall"};
    static constexpr double scales[3] = {1, 2, 1};
    const int t = std::clamp(eng::to_int(d.door_type), 0, 2);
    const int s = fx::spr(sprites[t]);
    // Scale is set only when the sprite changes, so a door already showing the right sprite keeps
    // its placed scale. Since step calls this too, door_type can be changed at any time.
    if (d.sprite_index == s) return;
    d.sprite_index = s;
    d.image_xscale = d.image_yscale = scales[t];
}
}  // namespace

VEL_REGISTER(obj_mansion_door) {}
obj_mansion_door::obj_mansion_door() { sprite_index = fx::spr("spr_dw_mansion_door_closed"); }
void obj_mansion_door::create() {
    image_speed = 0;
    scr_depth(*this);
    apply_door(*this);
}
void obj_mansion_door::step() { apply_door(*this); }

VEL_REGISTER(obj_mansion_car_barrier) {}
obj_mansion_car_barrier::obj_mansion_car_barrier() {
    sprite_index = fx::spr("spr_mansion_car_barrier");
}
void obj_mansion_car_barrier::draw() {
    eng::draw_sprite_ext(sprite_index, siner / 12, x, y, image_xscale, image_yscale, 0, image_blend,
                         0.25);
    eng::set_blend_mode(eng::bm_add);
    eng::draw_sprite_ext(sprite_index, siner / 12, x, y, image_xscale, image_yscale, 0, image_blend,
                         std::sin((fade + 3) * M_PI / 2) / 2);
    eng::set_blend_mode(eng::bm_normal);
    siner += 1;
    fade += 0.075;
}

VEL_REGISTER(obj_mansion_art_frame) {}
obj_mansion_art_frame::obj_mansion_art_frame() { sprite_index = fx::spr("spr_mansion_art_frame"); }
void obj_mansion_art_frame::create() {
    image_speed = 0;
    if (fx::in_room("room_dw_mansion_traffic"))
        depth = 88000;
    else
        scr_depth(*this);
}

VEL_REGISTER(obj_mansion_stanchion) {}
obj_mansion_stanchion::obj_mansion_stanchion() { sprite_index = fx::spr("spr_mansion_stanchion"); }
void obj_mansion_stanchion::create() {
    obj_interactablesolid::create();
    image_speed = 0;
    if (fx::in_room("room_dw_mansion_east_2f_d")) depth = 1000000;
}

VEL_REGISTER(obj_mansion_statue) {}
obj_mansion_statue::obj_mansion_statue() { sprite_index = fx::spr("spr_mansion_statue"); }
void obj_mansion_statue::create() {
    // Saved and put back so that the placed horizontal scale survives whatever the parent's create
    // does to it.
    const double placed = image_xscale;
    obj_interactablesolid::create();
    image_xscale = placed;
}

// ---- The statue sinking into acid ----

VEL_REGISTER(obj_queenstatue_acid) {}
obj_queenstatue_acid::obj_queenstatue_acid() { sprite_index = fx::spr("spr_queenstatue_acid"); }
void obj_queenstatue_acid::create() {
    scr_depth(*this);
    progress = fx::flag(queenstatuesink);
    // The sinking runs on past 64 in advance, but a statue that got this far counts as gone on the
    // next visit.
    if (progress >= 64) instance_destroy();
}
// Takes over from draw while drawing is off, so the sinking, the flag and the removal go on
// without painting.
void obj_queenstatue_acid::end_step() {
    if (fx::drawing_off()) advance(false);
}
void obj_queenstatue_acid::draw() { advance(true); }
void obj_queenstatue_acid::advance(bool paint) {
    timer += 1;
    // Latches: once the statue has come within 640 pixels of the view's left edge it keeps
    // sinking, one row every 4 frames, even if the view moves away.
    if (x < fx::view_x() + 640) sink = true;
    if (sink && eng::mod(timer, 4) == 0) progress += 1;
    const double sx = x + 6 * std::sin(timer / 12), sy = y + 4 * std::sin(timer / 7);
    // Each unit of progress drops one source row from the bottom and moves the rest down 2 pixels
    // at double scale, so the lower edge stays at the acid line. At progress 10 the picture starts
    // 20 pixels lower and is 20 pixels shorter.
    const double h = sprite_height() / 2 - progress;
    if (paint && h > 0)
        eng::draw_sprite_part_ext(fx::spr("spr_queenstatue_acid"), 0, 0, 0, sprite_width(), h, sx,
                                  sy + 2 * progress, 2, 2, eng::c_white, 1);
    bubble_frame += 0.25;
    // The bubbles outlast the statue's sinking and end the object: from an alpha of 1, 21 frames
    // of this bring it below 0.01.
    if (progress > 70) bubble_alpha *= 0.8;
    if (paint)
        eng::draw_sprite_ext(fx::spr("spr_mansion_hands_bubbles"), bubble_frame, x - 14, y + 118, 2,
                             2, 0, eng::c_white, bubble_alpha);
    fx::set_flag(queenstatuesink, progress);
    if (bubble_alpha < 0.01) instance_destroy();
}

// ---- Projector footage and the passing face ----

VEL_REGISTER(obj_projector_footage) {}
obj_projector_footage::obj_projector_footage() { sprite_index = fx::spr("spr_projector_footage"); }
void obj_projector_footage::create() {
    scr_depth(*this);
    image_speed = 0.25;
}
void obj_projector_footage::draw() {
    fx::rect(-10, -10, fx::room_w() + 10, fx::room_h() + 10, eng::c_black, 0.75);
    siner += 1;
    // Flickers between 0.8 and 0.9, and the beam follows at a quarter of that.
    const double a = 0.85 + 0.05 * std::sin(siner / 4);
    eng::draw_sprite_ext(sprite_index, image_index, x, y, 2, 2, 0, eng::c_white, a);
    eng::draw_sprite_ext(fx::spr("spr_projectorBeam"), 0, x, y - 240, 2, 2, 0, eng::c_white,
                         a * 0.25);
}

VEL_REGISTER(DEVICE_FRIEND) {}
DEVICE_FRIEND::DEVICE_FRIEND() { sprite_index = fx::spr("spr_device_friend"); }
void DEVICE_FRIEND::create() {
    image_alpha = 0.8;
    image_xscale = image_yscale = 2;
    depth = 800000;
}
void DEVICE_FRIEND::step() {
    if (active == 0 && x + sprite_width() > fx::view_x()) active = 1;
    // Tested after the activation above, so fading starts in the same step. From 0.8, thirteen
    // steps bring the alpha below 0.01.
    if (active == 1) {
        image_alpha *= 0.7;
        if (image_alpha < 0.01) instance_destroy();
    }
}
