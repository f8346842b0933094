/*
 * Places and paints scrolling backdrops whose layers follow the camera by different amounts, which
 * gives the depth. Most positions are the view times a factor plus a start: a factor near 1 keeps
 * a layer almost still on screen, so it looks far away, while 0 fixes it to the room. Spawners set
 * up their strips once in create, and the strips recompute their position when user event 0
 * reaches them. Other objects work out their place from the view on each draw. Animation counters
 * mostly advance in draw, and large depths are painted first, so order between objects rests on
 * depth.
 */
#include "game/fx/parallax.h"

#include <algorithm>
#include <cmath>

#include "engine/core/room.h"
#include "engine/render/draw.h"
#include "engine/render/sprite_query.h"
#include "game/fx/fx_util.h"
#include "game/util/helpers.h"

using fx::in_room;

// ---- Backgrounders ----

VEL_REGISTER(obj_backgrounder_standard) {}
void obj_backgrounder_standard::user_event(int n) {
    if (n != 0) return;
    static constexpr double factor[7] = {0.1, 0.3, 0.5, 0.6, 0.7, 0.8, 0.9};
    // The value stops growing at room_w - 640, so the layers hold still at the right end. In a
    // room narrower than 640 it is negative and the layers are left alone.
    const double v = std::min(fx::view_x(), fx::room_w() - 640);
    if (v < 0) return;
    int i = 0;
    for (eng::Layer& l : eng::world().room_state().layers) {
        // Only background layers use up a factor, so other kinds in between do not shift the
        // numbering; after seven the rest stay put.
        if (l.kind != eng::LayerKind::background) continue;
        if (i >= 7) break;
        // At v = 200 the first layer lands at 180 and the seventh at 20, so earlier layers cling
        // to the camera more. floor keeps them on whole pixels.
        l.x = std::floor(v - v * factor[i]);
        ++i;
    }
}

VEL_REGISTER(obj_backgrounder_sprite) {}
void obj_backgrounder_sprite::user_event(int n) {
    if (n == 0) x = fx::view_x() * ss + xstart;
}

// ---- Endless bands ----

VEL_REGISTER(obj_looping_tiled_area) {}
// Scrolling works on these copies, so moving x or y later does not move the band.
void obj_looping_tiled_area::create() {
    x_pos = x;
    y_pos = y;
}
// Keeps the band scrolling when drawing is off; draw does the same work with painting, so one
// frame should go through only one of the two.
void obj_looping_tiled_area::end_step() {
    if (fx::drawing_off()) advance(false);
}
void obj_looping_tiled_area::draw() { advance(true); }
void obj_looping_tiled_area::advance(bool paint) {
    if (!init) {
        // A size of -1 means measure the sprite. This waits for the first advance so that a sprite
        // or scale set after creation counts.
        if (width == -1) width = eng::sprite_get_width(sprite_index) * x_scale;
        if (height == -1) height = eng::sprite_get_height(sprite_index) * y_scale;
        init = true;
    }
    x_pos += x_speed;
    const double r = room_wide ? 0 : fx::view_x();
    // Shifts by at most one width per call, which keeps x_pos within a width of the view's left
    // edge. With width 640, view 1000 and x_pos 350, 990 < 1000 moves it to 990.
    if (x_pos + width < r) x_pos += width;
    if (x_pos - width > r) x_pos -= width;
    if (y_speed != 0) {
        y_pos += y_speed;
        const double t = fx::view_y();
        if (y_pos + height < t) y_pos += height;
        if (y_pos - height > t) y_pos -= height;
    }
    // Comes after the movement so that an unpainted call still scrolls; it also stops bands with
    // no size.
    if (!paint || width <= 0 || height <= 0) return;
    // Keeps the low 24 bits, the colour itself; opacity is passed separately as alpha.
    const eng::Color c = eng::Color(color) & 0xFFFFFF;
    const int rows = loop_vertical ? 1 : 0;
    // Three copies across cover a full width from the view's edge wherever the wrap left x_pos.
    // Vertical looping adds a row above and below.
    for (int row = -rows; row <= rows; ++row)
        for (int k = -1; k <= 1; ++k) {
            const double ax = x_pos + k * width, ay = y_pos + row * height;
            fx::tiled(sprite_index, image_index, ax, ay, ax, ay, ax + width - 1, ay + height - 1,
                      x_scale, y_scale, c, alpha);
        }
}

// ---- Parallax layers ----

VEL_REGISTER(obj_parallaxer_layer) {}
// auto_ and autoy are added before scaling, so the factors damp them too. With ss 0.94, a camera
// move of 100 carries the layer 94 and it slips back 6 on screen.
void obj_parallaxer_layer::user_event(int n) {
    if (n != 0) return;
    x = (fx::view_x() + auto_) * ss + xstart;
    y = (fx::view_y() + autoy) * ssy + ystart;
}

namespace {
constexpr eng::Color kShadowGrey = eng::make_color_rgb(128, 128, 128);
// The lights' pattern is anchored at (ax, ay); the band they fill starts at (ax, y1).
void lights_pulse(double siner, double ax, double ay, double y1, double x2, double y2, double frame) {
    // The blend mode is global drawing state, so it must be set back to normal before returning.
    // The glow swings between 0.4 and 0.6 alpha, about 75 draws per cycle.
    eng::set_blend_mode(eng::bm_add);
    fx::tiled(fx::spr("spr_bg_cyber_parallax_buildings_lights"), frame, ax, ay, ax, y1, x2, y2, 1, 1,
              eng::c_white, 0.5 + 0.1 * std::sin(siner / 12));
    eng::set_blend_mode(eng::bm_normal);
}
}  // namespace

void obj_parallaxer_layer::draw() {
    if (shadoweffect != 1) {
        eng::draw_sprite_tiled_ext(sprite_index, image_index, x, y, image_xscale, image_yscale,
                                   eng::c_white, 1);
        return;
    }
    siner += 1;
    eng::draw_sprite_tiled_ext(sprite_index, image_index, x, y, image_xscale, image_yscale,
                               eng::c_white, 1);
    // The half-bright copy sits 8 pixels lower and covers the first, leaving a bright rim along
    // the top edges.
    eng::draw_sprite_tiled_ext(sprite_index, image_index, x, y + 8, image_xscale, image_yscale,
                               kShadowGrey, 1);
    if (sprite_index == fx::spr("spr_bg_cyber_parallax_buildings")) {
        eng::set_blend_mode(eng::bm_add);
        eng::draw_sprite_tiled_ext(fx::spr("spr_bg_cyber_parallax_buildings_lights"), image_index,
                                   x, y + 8, 1, 1, eng::c_white, 0.5 + 0.1 * std::sin(siner / 12));
        eng::set_blend_mode(eng::bm_normal);
    }
}

VEL_REGISTER(obj_parallaxer_layer_cyber) {}
void obj_parallaxer_layer_cyber::draw() {
    const double rw = fx::room_w(), rh = fx::room_h();
    // Measured on the first draw because the spawner assigns the sprite only after creating the
    // strip. The value is then kept, even if the sprite changes.
    if (spr_height_ == 0) spr_height_ = eng::sprite_get_height(sprite_index);
    // The buildings strip also paints the backdrop behind itself, so sky and grid must come before
    // its own tiles in this method.
    const bool city = sprite_index == fx::spr("spr_bg_cyber_parallax_buildings");
    if (city) {
        const bool teacup = in_room("room_dw_cyber_teacup_final");
        if (teacup) {
            const eng::Color navy = eng::c_navy;
            fx::rect(0, 3000, rw, 7500, fx::merge(navy, eng::c_black, 0.7));
            fx::rect(0, 7500, rw, 8500, fx::merge(navy, eng::c_black, 0.6));
            // These fills overlap on purpose of order: this one covers the previous from 3000 to
            // 4000, and the black one further down covers everything above 2100.
            fx::rect(0, 0, rw, 4000, eng::make_color_rgb(2, 2, 29));
            const int sky = fx::spr("spr_cyber_starry_sky");
            fx::tiled(sky, 0, 0, 4000, 0, 4000, x + rw, 4000 + eng::sprite_get_height(sky) - 1);
            // The stars are nearly fixed to the room: 800 pixels of sideways camera travel shift
            // them by 1, and 80 pixels of vertical travel by 1.
            const double sx = 0.00125 * fx::view_x() + xstart, sy = 3000 + 0.0125 * fx::view_y();
            fx::tiled(fx::spr("spr_cyber_starry_stars_2"), 0, sx, sy, sx, sy, rw, sy + 1000);
            const int black = fx::spr("spr_cyber_starry_sky_black");
            fx::tiled(black, 0, 0, 2100, 0, 2100, x + rw, 2100 + eng::sprite_get_height(black) - 1);
            fx::rect(0, 0, rw, 2100, eng::c_black);
            const int city_bg = fx::spr("spr_cyber_coaster_bg_cityscape");
            fx::tiled(city_bg, 0, 2720, 1400, 2720, 1400, rw,
                      1400 + eng::sprite_get_height(city_bg));
            const int sky_tile = fx::spr("spr_bg_city_skyline");
            fx::tiled(sky_tile, 0, 2720, 1488, 2720, 1488, rw,
                      1488 + eng::sprite_get_height(sky_tile));
        }
        const double xx = 0.95 * fx::view_x(), yy = teacup ? 8500 : fx::view_y();
        // The grid is built once, before its first draw.
        if (init == 0) {
            grid.build(0);
            init = 1;
        }
        grid.linesiner += 1;
        grid.draw(xx, yy, yy);
        fx::rect(-100, rh - 240, rw + 100, rh + 2, eng::c_black);
    }
    // The band is one sprite high, so the strip repeats sideways only, unlike
    // obj_parallaxer_layer, which tiles in both directions.
    fx::tiled(sprite_index, 0, x, y, x, y, x + rw, y + spr_height_);
    fx::tiled(sprite_index, 0, x, y + 8, x, y + 8, x + rw, y + 8 + spr_height_, 1, 1, kShadowGrey);
    if (city) {
        siner += 1;
        lights_pulse(siner, x, y + 8, y + 8, rw, y + 8 + spr_height_, 0);
    }
    // Fills below the ground art with black so nothing behind shows through when the camera is
    // low.
    if (sprite_index == fx::spr("spr_bg_cyber_parallax_ground"))
        fx::rect(x, y + 440, x + rw + 100, y + rh + 502, eng::c_black);
}

// ---- The cyber field's spawners ----

VEL_REGISTER(obj_parallaxer_cyber_2) {}
// Must run before make_strips, which reads the values set here. A room that is not listed keeps
// the field defaults.
void obj_parallaxer_cyber_2::room_settings() {
    if (in_room("room_dw_cyber_intro_2")) {
        makecity = 0;
        makeground = 0;
    } else if (in_room("room_dw_cyber_savepoint")) {
        ymodifier = 0;
    } else if (in_room("room_dw_cyber_battle_maze_1")) {
        ymodifier = -100;
    } else if (in_room("room_dw_cyber_music_bullet")) {
        ymodifier = 60;
        ssymod = 5;
    } else if (in_room("room_dw_cyber_zinkat_battle") ||
               in_room("room_dw_cyber_keyboard_puzzle_1")) {
        ymodifier = 60;
    } else if (in_room("room_dw_cyber_maze_fireworks")) {
        ymodifier = 5;
    } else if (in_room("room_dw_cyber_post_music_boss_slide")) {
        ymodifier = 1880;
    } else if (in_room("room_dw_cyber_teacup_final")) {
        ymodifier = 7000;
        drawblack = 0;
    }
}

void obj_parallaxer_cyber_2::make_strips() {
    static const char* sprites[4] = {
        "spr_bg_cyber_parallax_clouds", "spr_bg_cyber_parallax_buildings",
        "spr_bg_cyber_parallax_coaster", "spr_bg_cyber_parallax_ground"};
    const double starts[4] = {-10, ymodifier, ymodifier + 80, ymodifier};
    const bool shown[4] = {true, makecity == 1, makecoaster == 1, makeground == 1};
    for (int i = 0; i < 4; ++i) {
        auto* l = eng::instance_create<obj_parallaxer_layer_cyber>(0, starts[i]);
        l->sprite_index = fx::spr(sprites[i]);
        l->image_speed = 0;
        // Gives 0.96, 0.94, 0.92 and 0.90, so each nearer strip slides past a little faster.
        l->ss = 0.96 - 0.02 * i;
        // The clouds follow the camera fully in height. The others use a fifth of ss, or all of it
        // when ssymod is 5, since 0.2 * 5 = 1.
        l->ssy = i == 0 ? 1 : l->ss * 0.2 * ssymod;
        l->depth = 1005500 - 100 * i;
        l->shadoweffect = 1;
        // Unwanted strips are still created and merely hidden, so all four instances exist in
        // every room.
        l->visible = shown[i];
    }
}

void obj_parallaxer_cyber_2::create() {
    room_scale = fx::room_w() / 20;
    room_settings();
    fx::ask_player_for_bg();
    make_strips();
    // Either value is below the nearest strip's 1005200, so the spawner's dark overlays are
    // painted over all four strips.
    depth = in_room("room_dw_cyber_teacup_final") ? 1005100 : 1005000;
}

void obj_parallaxer_cyber_2::dark_band(double cx, double cy) {
    // The top edge creeps up the screen as the camera descends: 360 pixels down at cy 0, 350 at cy
    // 400.
    fx::rect(cx - 80, cy + 360 - cy / 40, cx + 720, cy + 600,
             fx::merge(eng::make_color_rgb(64, 64, 64), eng::c_navy, 0.3));
    // All six sheets end at the same bottom but start 20 pixels apart, so they pile up downward;
    // under all six about 88 percent is black (1 - 0.7^6).
    for (int k = 0; k < 6; ++k)
        fx::rect(cx - 80, cy + 340 + 20 * k, cx + 720, cy + 600, eng::c_black, 0.3);
}

// Rows are painted 1, 3, 5, 7 and 9 times, so they get denser downward. The first gap is 36
// instead of 40, which its 0.9 scale matches. Callers start solid black at base + 116, where the
// fourth row begins, as in 244 and 360.
void obj_parallaxer_cyber_2::gradient_stack(double base, double xscale) {
    const int tile = fx::spr("spr_blackTile_20alpha");
    const double ys[5] = {base, base + 36, base + 76, base + 116, base + 156};
    for (int s = 0; s < 5; ++s)
        for (int k = 0; k < 2 * s + 1; ++k)
            eng::draw_sprite_ext(tile, 0, 0, ys[s], xscale, s == 0 ? 0.9 : 1, 0, eng::c_white, 1);
}

// The outermost columns get 9 copies and the innermost 1, so the darkness grows away from the
// middle. The columns stand at fixed room positions and suit only the slide room.
void obj_parallaxer_cyber_2::side_gradients() {
    const int tile = fx::spr("spr_blackTile_20alpha");
    const double rh = fx::room_h();
    const double right[5] = {2480, 2440, 2400, 2360, 2320}, left[5] = {840, 880, 920, 960, 1000};
    for (int s = 0; s < 5; ++s)
        for (int k = 0; k < 9 - 2 * s; ++k) {
            eng::draw_sprite_ext(tile, 0, right[s], 0, 1, rh, 0, eng::c_white, 1);
            eng::draw_sprite_ext(tile, 0, left[s], 0, 1, rh, 0, eng::c_white, 1);
        }
}

void obj_parallaxer_cyber_2::draw() {
    const double cx = fx::view_x(), cy = fx::view_y(), rw = fx::room_w(), rh = fx::room_h();
    if (drawblack == 1) dark_band(cx, cy);
    if (in_room("room_dw_cyber_battle_maze_1") || in_room("room_dw_cyber_zinkat_battle") ||
        in_room("room_dw_cyber_maze_queenscreen")) {
        gradient_stack(244, room_scale);
        fx::rect(-100, 360, rw, rh + 10, eng::c_black);
    } else if (in_room("room_dw_cyber_teacup_final")) {
        gradient_stack(8744, room_scale);
        fx::rect(-100, 8860, 2000, rh + 10, eng::c_black);
    } else if (in_room("room_dw_cyber_post_music_boss_slide")) {
        side_gradients();
    }
}

VEL_REGISTER(obj_parallaxer_cyber) {}
// Has its own offsets: the slide room uses 2468 here against 1880 above, so the two sets are not
// interchangeable.
void obj_parallaxer_cyber::room_settings() {
    if (in_room("room_dw_cyber_intro_2")) {
        makecity = 0;
        makeground = 0;
        makelines = 0;
    } else if (in_room("room_dw_cyber_savepoint")) {
        ymodifier = -10;
    } else if (in_room("room_dw_cyber_music_bullet")) {
        ymodifier = 1100;
        ssymod = 5;
    } else if (in_room("room_dw_cyber_post_music_boss_slide")) {
        ymodifier = 2468;
        drawblack = 0;
    }
}
void obj_parallaxer_cyber::make_strips() {
    static const char* sprites[4] = {
        "spr_bg_cyber_parallax_clouds", "spr_bg_cyber_parallax_buildings",
        "spr_bg_cyber_parallax_coaster", "spr_bg_cyber_parallax_ground"};
    const bool slide = in_room("room_dw_cyber_post_music_boss_slide");
    // In the slide room the buildings alone start 60 pixels higher, at 2408 instead of 2468.
    const double starts[4] = {-10, slide ? ymodifier - 60 : ymodifier, ymodifier + 80, ymodifier};
    const bool shown[4] = {true, makecity == 1, makecoaster == 1, makeground == 1};
    for (int i = 0; i < 4; ++i) {
        auto* l = eng::instance_create<obj_parallaxer_layer>(0, starts[i]);
        l->sprite_index = fx::spr(sprites[i]);
        l->image_speed = 0;
        l->ss = 0.96 - 0.02 * i;
        l->ssy = i == 0 ? 1 : l->ss * 0.2 * ssymod;
        l->depth = 1005500 - 100 * i;
        l->shadoweffect = 1;
        l->visible = shown[i];
    }
    // The check keeps a second spawner from adding another set of lines.
    if (makelines == 1 && !eng::exists<obj_background_cyberlines>())
        eng::instance_create<obj_background_cyberlines>(0, 0);
}
void obj_parallaxer_cyber::draw() {
    const double cx = fx::view_x(), cy = fx::view_y(), rh = fx::room_h();
    if (drawblack == 1) dark_band(cx, cy);
    if (in_room("room_dw_cyber_battle_maze_1")) {
        // Uses a fixed scale of 43 where the other spawner passes its room_scale.
        gradient_stack(244, 43);
        fx::rect(-100, 360, 2000, rh + 10, eng::c_black);
    } else if (in_room("room_dw_cyber_post_music_boss_slide")) {
        side_gradients();
    }
}

// ---- Other spawners and self-drawn skylines ----

VEL_REGISTER(obj_parallaxer_fountain) {}
void obj_parallaxer_fountain::create() {
    fx::ask_player_for_bg();
    // The creation position becomes the layer's start, which its scroll formula adds each time, so
    // these values are lasting offsets.
    const double xp = in_room("room_dw_city_traffic_4") ? x : 0;
    const double yp = in_room("room_dw_mansion_acid_tunnel_exit") ? 260 : 0;
    auto* l = eng::instance_create<obj_parallaxer_layer>(xp, yp);
    l->sprite_index = fx::spr("spr_bg_city_skyline");
    l->depth = 1000500;
    l->image_speed = 0.05;
}

VEL_REGISTER(obj_parallaxer_coaster) {}
void obj_parallaxer_coaster::create() {
    fx::ask_player_for_bg();
    static const char* sprites[2] = {"spr_bg_coaster_fountain", "spr_bg_city_skyline"};
    for (int i = 0; i < 2; ++i) {
        const int l = eng::layer_create(1000500 - 100 * i, "BG_Layer_" + std::to_string(i));
        eng::layer_background_set(l, sprites[i], eng::c_white, 1, true, false, false);
        // Gives -0.2 for the rear layer and -0.7 for the front one, so both drift left by
        // themselves and the nearer one faster.
        eng::layer_hspeed(l, -(0.1 * 2 + 0.5 * i));
    }
}

VEL_REGISTER(obj_parallaxer_mansion) {}
void obj_parallaxer_mansion::create() {
    depth = 1000100;
    if (in_room("room_dw_mansion_acid_tunnel_exit")) {
        y_offset = 100;
    } else if (in_room("room_dw_mansion_east_4f_b")) {
        y_offset = -100;
    } else if (in_room("room_dw_mansion_east_4f_c")) {
        y_offset = 100;
        depth = 9000150;
    } else if (in_room("room_dw_mansion_east_4f_d")) {
        y_offset = -200;
        depth = 1000300;
    }
}
void obj_parallaxer_mansion::draw() {
    // The view is subtracted here, so an 80 pixel camera move to the right shifts the city 10 to
    // the left in the room, 90 on screen.
    drawx = xstart - 0.125 * fx::view_x();
    drawy = in_room("room_dw_mansion_acid_tunnel_exit") ? ystart - 0.125 * fx::view_y() : 0;
    // y_offset moves the pattern and the bottom edge but not the top of the filled band, which
    // stays at drawy.
    fx::tiled(fx::spr("spr_bg_mansion_cityscape"), 0, drawx, drawy + y_offset, drawx, drawy,
              fx::room_w(), drawy + y_offset + fx::view().port_h);
}

VEL_REGISTER(obj_queenstatue_parallax) {}
void obj_queenstatue_parallax::create() {
    depth = 1000100;
    image_alpha = 0.35;
}
void obj_queenstatue_parallax::draw() {
    // Follows the camera by one pixel in twenty; in a 1280 wide room with the view at 0 it stands
    // at 716 - 64 = 652.
    eng::draw_sprite_ext(fx::spr("spr_dw_mansion_queen_statue_top"), 0,
                         672 + 44 + (fx::view_x() - fx::room_w()) / 20, -230, 2, 2, 0, eng::c_white,
                         image_alpha);
}

VEL_REGISTER(obj_cyber_teacup_parallaxer) {}
void obj_cyber_teacup_parallaxer::create() {
    depth = 1005100;
    room_scale = fx::room_w() / 20;
}
void obj_cyber_teacup_parallaxer::draw() {
    const int ground = fx::spr("spr_bg_cyber_parallax_ground"),
              white = fx::spr("spr_cyber_starry_sky_white");
    const int starry = fx::spr("spr_cyber_starry_sky"),
              stars2 = fx::spr("spr_cyber_starry_stars_2");
    if (sprite_init == 0) {
        sprite_init = 1;
        ground_h = eng::sprite_get_height(ground);
        skywhite_h = eng::sprite_get_height(white);
        starry_h = eng::sprite_get_height(starry);
        stars2_h = eng::sprite_get_height(stars2);
    }
    const double cx = fx::view_x(), cy = fx::view_y(), rw = fx::room_w(), rh = fx::room_h();
    const eng::Color sky_blue = fx::merge(eng::c_navy, eng::c_black, 0.5);
    const eng::Color sky_blue_dark = fx::merge(eng::c_navy, eng::c_black, 0.7);
    // by_alt sits 0.92 * 200 = 184 pixels above by at any camera height, so the city rises over
    // the horizon by a constant amount.
    const double by = 0.92 * cy + 680, by_alt = 0.92 * (cy - 200) + 680, bx = 0.95 * cx;
    fx::tiled(fx::spr("spr_bg_cyber_parallax_clouds"), 0, bx, by, bx, by, bx + rw, by + ground_h);
    fx::tiled(white, 0, 0, by - 100, 0, by - 100, x + rw, by - 100 + skywhite_h - 1, 1, 1,
              sky_blue);
    // The dark sky ends here and the lighter one runs on to the horizon: at cy 5000 the change is
    // at 4800 and the horizon at 5280.
    const double dark_y = 0.6 * cy + 1800;
    fx::rect(0, 0, rw, dark_y, sky_blue_dark);
    fx::rect(0, dark_y, rw, by, sky_blue);
    fx::tiled(white, 0, 0, dark_y, 0, dark_y, x + rw, dark_y + skywhite_h - 1, 1, 1, sky_blue_dark);
    const double sy = 0.75 * cy + 250, sx = 0.75 * cx;
    fx::tiled(starry, 0, sx, sy, sx, sy, x + rw, sy + 3.5 * starry_h);
    fx::tiled(stars2, 0, sx, sy, sx, sy, x + rw, sy + 3 * stars2_h);
    // The factor is 0.02 above that of the first stars, so the two fields slide apart by 2 pixels
    // for each 100 of camera travel.
    const double sy2 = 0.77 * cy + 350, sx2 = 0.77 * cx;
    fx::tiled(stars2, 0, sx2 + 20, sy2, sx2 + 20, sy2, x + rw, sy2 + 2 * stars2_h);
    // All bands begin at the horizon and each reaches 15 pixels lower, so the haze is thickest
    // just beneath it.
    for (int i = 0; i < 19; ++i)
        fx::rect(-100, by, rw + 100, by + 15 * i, fx::merge(eng::c_navy, eng::c_black, 0.05 * i),
                 0.1);
    const int city = fx::spr("spr_bg_cyber_parallax_buildings");
    fx::tiled(city, 0, bx, by_alt, bx, by_alt, bx + rw, by + ground_h + 900);
    fx::tiled(city, 0, bx, by_alt + 8, bx, by_alt + 8, bx + rw, by + ground_h + 908, 1, 1,
              kShadowGrey);
    siner += 1;
    // The lights keep the city's anchor but fill only the band from the horizon down.
    lights_pulse(siner, bx, by_alt + 8, by + 8, rw, by + 8 + ground_h, 0);
    const double gy = 0.94 * cy + 405;
    // The pattern is anchored at by_alt, but the fill starts at gy, which follows the camera at
    // 0.94 instead of 0.92.
    fx::tiled(ground, 0, bx, by_alt, bx, gy, bx + rw, by_alt + ground_h);
    fx::tiled(ground, 0, bx, by_alt + 8, bx, gy + 8, bx + rw, by_alt + 8 + ground_h, 1, 1,
              kShadowGrey);
    fx::rect(bx, gy + 440, bx + rw + 100, gy + rh + 502, eng::c_black);
    fx::rect(cx - 80, gy + 400, cx + 720, gy + 640,
             fx::merge(eng::make_color_rgb(64, 64, 64), eng::c_navy, 0.3));
    for (int k = 0; k < 6; ++k)
        fx::rect(cx - 80, gy + 380 + 20 * k, cx + 760, gy + 600, eng::c_black, 0.3);
    const int tile = fx::spr("spr_blackTile_20alpha");
    // The same stacking as gradient_stack, with a base of gy + 284 that moves with the ground
    // instead of a fixed room height.
    const double ys[5] = {gy + 284, gy + 320, gy + 360, gy + 400, gy + 440};
    for (int s = 0; s < 5; ++s)
        for (int k = 0; k < 2 * s + 1; ++k)
            eng::draw_sprite_ext(tile, 0, 0, ys[s], room_scale, s == 0 ? 0.9 : 1, 0, eng::c_white,
                                 1);
    // Painted last, so it hides whatever was drawn from gy + 360 down across its width.
    fx::rect(-100, gy + 360, 2000, rh + 10, eng::c_black);
}

VEL_REGISTER(obj_city_parallaxStreet) {}
obj_city_parallaxStreet::obj_city_parallaxStreet() {
    sprite_index = fx::spr("spr_city_parallax_street");
}
void obj_city_parallaxStreet::create() {
    depth = 10001110;
    // Enough cars at 160 pixel spacing for twice the room's width: a 1280 wide room gives 16 + 1 =
    // 17 per lane.
    max_cars = std::floor(fx::room_w() * 2 / 160) + 1;
    car_pos.assign(size_t(max_cars), {0, 0});
    car_timer.assign(size_t(max_cars), {0, 0});
    for (size_t i = 0; i < car_pos.size(); ++i) {
        // The lanes are offset by 80, half the spacing, so their cars do not line up.
        car_pos[i][1] = 160.0 * double(i);
        car_pos[i][0] = 80 + 160.0 * double(i);
    }
}
void obj_city_parallaxStreet::draw() {
    const eng::Color dark = eng::make_color_rgb(100, 100, 100);
    const double rw = fx::room_w();
    const double drawx = (fx::view_x() + auto_) * ss + xstart;
    const eng::View& v = fx::view();
    const double bottom = fx::view_y() + v.port_h;
    // The tiles cover no more than the view (and a margin), as the tiling cuts them to it.
    const BarePicture::Key key{double(sprite_index), drawx, y, rw, bottom, v.x, v.y, v.w, v.h,
                               double(dark)};
    // The street is tiled again only when put_back returns false. Whatever changes that picture
    // has to be in the key; the cars move on each draw, so they are painted separately afterwards.
    if (!street_.put_back(key, std::max(0.0, std::floor(v.x) - 2), std::max(double(y), std::floor(v.y) - 2),
                          std::min(rw, std::ceil(v.x + v.w) + 2) + 1,
                          std::min(bottom, std::ceil(v.y + v.h) + 2) + 1)) {
        fx::tiled(sprite_index, 0, drawx, 0, 0, y, rw, bottom, 1, 1, dark);
        street_.keep();
    }
    animsiner += 1;
    const bool raised = in_room("room_dw_city_traffic_2") || in_room("room_dw_city_big_2");
    const int car = fx::spr("spr_traffic_car_side_wheels_small");
    for (size_t i = 0; i < car_pos.size(); ++i)
        for (size_t j = 0; j < 2; ++j) {
            // Lane 1 is the upper lane and sits 20 pixels higher in the two raised rooms; lane 0
            // stays at 444.
            const double ly = j == 1 ? (raised ? 384 : 404) : 444;
            car_timer[i][j] += 5;
            // car_timer is distance travelled, 5 pixels per draw. In a 1280 wide room a car
            // passing 2610 restarts at -50 with its distance cleared.
            if (car_pos[i][j] + car_timer[i][j] > 2 * rw + 50) {
                car_pos[i][j] = -50;
                car_timer[i][j] = 0;
            }
            // Only the painting is skipped, so hidden cars keep moving and reappear along their
            // route.
            if (!nocars)
                eng::draw_sprite_ext(car, animsiner / 6, car_pos[i][j] + drawx + car_timer[i][j],
                                     ly, 2, 2, 0, dark, 1);
        }
}
