/*
 * Launches rockets by room and timer, and turns each into a burst of particles shaped like a
 * sprite. The manager owns a cache of sprite pixels, read back once per shape through a surface. A
 * rocket climbs until its speed runs out, and its destroy() creates the burst and hands over shape
 * and colours; the burst then reads the cache to make one particle per visible pixel. A skyline
 * object repaints the city over the bursts, and on the slide a shadow painter is switched on and
 * off along with the launches.
 */
#include "game/fx/fireworks.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>

#include "engine/base/random.h"
#include "engine/platform/datetime.h"
#include "engine/render/draw.h"
#include "engine/render/sprite_query.h"
#include "engine/render/surface.h"
#include "game/core/flags.h"
#include "game/core/interact_states.h"
#include "game/core/sound.h"
#include "game/fx/fx_util.h"
#include "game/fx/parallax.h"
#include "game/fx/shadows.h"
#include "engine/assets/image.h"
#include "engine/base/mathx.h"

// ---- The pixel cache ----

namespace {
// Lives exactly as long as the room's manager.
std::unique_ptr<std::unordered_map<int, FireworkPixels>> g_cache;
int g_reads = 0;

// Draws the sprite's first frame to a temporary surface and records its visible pixels. It does
// nothing without a manager's cache, for a negative index or for a sprite already stored. If the
// surface can't be made, an empty record is stored and the sprite isn't tried again.
void cache_sprite(int sprite) {
    if (!g_cache || sprite < 0 || g_cache->count(sprite)) return;
    const int w = eng::sprite_get_width(sprite), h = eng::sprite_get_height(sprite);
    const int ox = eng::sprite_get_xoffset(sprite), oy = eng::sprite_get_yoffset(sprite);
    FireworkPixels rec;
    rec.width = w;
    rec.height = h;
    // An empty sprite still asks for a surface of at least 1 by 1.
    const int surf = eng::surface_create(std::max(w, 1), std::max(h, 1));
    if (surf >= 0 && eng::surface_set_target(surf)) {
        eng::draw_clear_alpha(eng::c_black, 0);
        // Drawing at the sprite's own origin puts its top left corner at (0, 0), so surface pixels
        // match sprite pixels.
        eng::draw_sprite_ext(sprite, 0, ox, oy, 1, 1, 0, eng::c_white, 1);
        eng::surface_reset_target();
        ++g_reads;
        if (const eng::Canvas* c = eng::surface_canvas(surf))
            for (int px = 0; px < w; ++px)
                for (int py = 0; py < h; ++py) {
                    const uint32_t argb = c->at(px, py);
                    const int a = int(argb >> 24);
                    // Fully transparent pixels would become invisible particles. The four lists
                    // are filled together and share one index, so a change must push to all of
                    // them.
                    if (a == 0) continue;
                    rec.colour.push_back(eng::make_color_rgb(
                        int(argb >> 16 & 255), int(argb >> 8 & 255), int(argb & 255)));
                    rec.alpha.push_back(a);
                    // Offsets are measured from the origin, the point the burst spreads from: with
                    // an origin of 16, pixel 10 is stored as -6.
                    rec.xoff.push_back(px - ox);
                    rec.yoff.push_back(py - oy);
                    ++rec.count;
                }
    }
    if (surf >= 0) eng::surface_free(surf);
    (*g_cache)[sprite] = std::move(rec);
}
}  // namespace

namespace fx {
// The pointer belongs to the cache and stays good while sprites are added, but not after the cache
// is reset or replaced. Null means no cache or a sprite not yet read.
const FireworkPixels* firework_pixels(int sprite) {
    if (!g_cache) return nullptr;
    auto it = g_cache->find(sprite);
    return it == g_cache->end() ? nullptr : &it->second;
}
int firework_cache_reads() { return g_reads; }
}  // namespace fx

// ---- Manager ----


VEL_REGISTER(obj_fireworks_manager) {}
void obj_fireworks_manager::create() {
    eng::world().set_game_speed(30);
    // The cache must exist before user_event(0) below, because cache_sprite() returns at once
    // without it.
    g_cache = std::make_unique<std::unordered_map<int, FireworkPixels>>();
    g_reads = 0;
    const std::array<int, 3> shapes = {fx::spr("spr_firework_shape_0"),
                                       fx::spr("spr_firework_shape_1"),
                                       fx::spr("spr_firework_shape_2")};
    current_sprites = shapes;
    user_event(0);
    if (fx::on_the_slide()) is_active = true;
    if (fx::in_room("room_dw_cyber_maze_fireworks")) is_active = fx::flag(hackerrecruited) == 1;
    fireworksprite = shapes;
    fireworkcount = 0;
}

// Event 0 reads the shapes in current_sprites into the cache. A burst with an unread shape also
// calls it, after putting that shape in slot 0.
void obj_fireworks_manager::user_event(int n) {
    if (n != 0) return;
    for (int s : current_sprites) cache_sprite(s);
}

void obj_fireworks_manager::cleanup() {
    // A later manager may already have made its own cache (the room's next visit).
    if (eng::count<obj_fireworks_manager>() <= 1) g_cache.reset();
}

// Shapes are used in turn, 0, 1, 2 and round again, while the colour is random. Profile 0 keeps
// the shape's own pixel colours, 1 uses one pale random tint and 2 gives a rainbow.
void obj_fireworks_manager::launch(double lx, double ly) {
    auto* r = eng::instance_create<obj_firework>(lx, ly);
    r->mySprite = fireworksprite[size_t(fireworkcount)];
    fireworkcount = fireworkcount >= 2 ? 0 : fireworkcount + 1;
    r->colorProfile = eng::choose(0.0, 2.0, 1.0);
    if (r->colorProfile == 1) r->image_blend = fx::hsv(eng::irandom(255), 100, 255);
}

// Each special room has its own launch rule and returns, so the last line serves the remaining
// rooms. The timer stands still while the manager is inactive.
void obj_fireworks_manager::step() {
    if (!is_active) return;
    time += 1;
    const double rw = fx::room_w(), rh = fx::room_h();
    eng::Instance* p = fx::player();
    if (fx::on_the_slide()) {
        auto* painter = eng::find<obj_cyber_shadowMaker_fireworks>();
        // Launches happen for x above 1080 and up to 2320. A missing player counts as outside, so
        // p can be used further down without another test.
        const bool inside = p && p->x > 1080 && p->x <= 2320;
        if (!inside) {
            if (painter && painter->is_active) {
                painter->is_active = false;
                // The painter is told to clean up once, on the way out; is_active is already false
                // on later steps.
                painter->inactive_cleanup = true;
            }
            return;
        }
        if (painter && !painter->is_active) painter->is_active = true;
        // 220 above the view's foot: the room's height less 220 while the camera rests on the
        // lower floor, and as far below the corridor along the top while the party walks that.
        if (eng::mod(time, 40) == 0) launch(p->x - 200 + eng::random(100), fx::view_y() + fx::view_h() - 220);
        return;
    }
    if (fx::in_room("room_dw_city_postbaseball_1")) {
        // Comparing with 40 gives launches at times 40, 90, 140 and so on, so the first comes
        // sooner than a full period. A moment when the player isn't free is skipped and not made
        // up for.
        if (eng::mod(time, 50) != 40 || (p && p->x < 900) || global.interact != interact::free)
            return;
        // The rocket starts somewhere across the view but from 1000 to 200 short of the room's
        // right edge. The 320 for the held input is added after these limits, so it can go beyond
        // them.
        double lx = std::max(1000.0, fx::view_x() + eng::random(640));
        if (lx > rw - 200) lx = rw - 200;
        if (global.input_held[1]) lx += 320;
        double ly = 800 - eng::random(80);
        // On the upper level, at y 500 or less, the launch height moves up with the player.
        if (p && p->y <= 500) ly = 300 + eng::random(40);
        launch(lx, ly);
        return;
    }
    if (fx::in_room("room_dw_city_postbaseball_2")) {
        if (eng::mod(time, 50) != 40 || global.interact != interact::free) return;
        launch(fx::view_x() + 200 + eng::random(700), 300);
        return;
    }
    // The clock in milliseconds, wrapped at the room's width, gives a scattered x without using
    // the random generator. At 30 steps a second this is one rocket every two seconds.
    if (eng::mod(time, 60) == 0) launch(eng::mod(double(eng::current_time_ms()), rw), rh / 2);
}

// ---- Rocket ----

VEL_REGISTER(obj_firework) {}
void obj_firework::create() {
    sprite_index = fx::spr("spr_firework_rocket");
    mySprite = fx::spr("spr_firework_shape_0");
    hue = eng::irandom(255);
    // With gravity 0.25, these speeds run out after 32 to 40 steps, which sets how high the burst
    // happens.
    set_vspeed(eng::random_range(-10, -8));
    gravity = 0.25;
    depth = fx::in_room("room_dw_city_postbaseball_1") ? 1100000 : 900000;
    snd_play(snd_find("snd_firework_launch"));
}
// The burst comes at the top of the climb, when the upward speed is used up. Destroying the rocket
// is what sets it off, through destroy().
void obj_firework::step() {
    if (vspeed() >= 0) instance_destroy();
}
void obj_firework::draw() {
    if (colorProfile == 2) {
        // The hue moves 3 per draw and wraps at 255, a full colour circle in 85 draws. The burst
        // takes over whatever tint is current.
        hue = eng::mod(hue + 3, 255);
        image_blend = fx::hsv(hue, 255, 255);
    }
    draw_self();
}
// Makes the burst in the rocket's place, unless ending_ is set, when there is neither sound nor
// burst.
void obj_firework::destroy() {
    if (ending_) return;
    snd_play_pitch(snd_find("snd_explosion_firework"), 0.8 + eng::random(0.1));
    const int shape = int(mySprite);
    const eng::Color tint = image_blend;
    const double profile = colorProfile;
    auto* e = eng::world().create<obj_firework_explosion>(x, y, [&](obj_firework_explosion& ex) {
        ex.sprite_index = shape;
        ex.image_blend = tint;
        ex.colorProfile = profile;
    });
    // The particles are built from sprite_index, image_blend and colorProfile, so this call must
    // come after those are set.
    e->user_event(0);
    if (auto* painter = eng::find<obj_cyber_shadowMaker_fireworks>()) painter->fade_in = true;
}

// ---- Burst ----

VEL_REGISTER(obj_firework_explosion) {}

namespace {
// Bursts follow one another all evening: each leaves its particles' storage to the next, which
// would otherwise ask the heap for some fifteen kilobytes a burst. Never destroyed, as bursts
// may be reclaimed while the program shuts down.
std::vector<std::vector<obj_firework_explosion::Particle>>& spare_parts() {
    static auto* spare = new std::vector<std::vector<obj_firework_explosion::Particle>>;
    return *spare;
}
}  // namespace

// Hands the particle storage on for reuse; a burst that never had any adds nothing.
obj_firework_explosion::~obj_firework_explosion() {
    if (parts.capacity() > 0) spare_parts().push_back(std::move(parts));
}
void obj_firework_explosion::create() {
    depth = fx::in_room("room_dw_city_postbaseball_1") ? 1100000 : 1000150;
    image_speed = 0;
    // The shape holds together for 8 steps, and the burst is removed after 120, about four seconds
    // at 30 steps a second.
    alarm[0] = 8;
    alarm[1] = 120;
}

// Builds the particles for the current sprite. If the shape isn't cached it asks the manager to
// read it and looks again; without a manager the burst stays empty.
void obj_firework_explosion::user_event(int n) {
    if (n != 0) return;
    const FireworkPixels* rec = fx::firework_pixels(sprite_index);
    if (!rec) {
        if (auto* m = eng::find<obj_fireworks_manager>()) {
            m->current_sprites[0] = sprite_index;
            m->user_event(0);
        }
        rec = fx::firework_pixels(sprite_index);
    }
    if (!rec) return;
    pixels = rec->count;
    auto& spare = spare_parts();
    // Takes over storage left by an earlier burst if it has none of its own. The clear() drops the
    // old particles but keeps their memory, so resize() starts from fresh ones.
    if (parts.capacity() == 0 && !spare.empty()) {
        parts = std::move(spare.back());
        spare.pop_back();
        parts.clear();
    }
    parts.resize(size_t(rec->count));
    // At least 1, because the rainbow formula divides by it.
    const double hgt = std::max(rec->height, 1);
    for (size_t i = 0; i < parts.size(); ++i) {
        Particle& p = parts[i];
        p.xo = rec->xoff[i] * scale;
        p.yo = rec->yoff[i] * scale;
        // Profile 2 colours by height. For a shape 40 tall with a centred origin and scale 1, the
        // top at -20 gives hue 0 and the bottom at 20 gives 127.5, half the colour circle.
        if (colorProfile == 0)
            p.colour = rec->colour[i];
        else if (colorProfile == 1)
            p.colour = image_blend;
        else
            p.colour = fx::hsv(255 * (p.yo + hgt / 2) / (2 * hgt), 100, 255);
        p.alpha = eng::random_range(0.5, 1);
        p.vsp = -0.8;
        p.grav = eng::random(0.02);
        p.cap = 1 + eng::random(1);
        p.progress = 0;
        p.speed = eng::random_range(0.04, 0.06);
        p.hexp = p.vexp = 0;
        p.scale = 1;
        // Each particle shows as a dot for 20 to 40 steps and then as a spark, so they don't all
        // change at once.
        p.counter = 20 + eng::random(20);
    }
}

void obj_firework_explosion::alarm_event(int n) {
    if (n == 0) maintain_shape = false;
    if (n == 1) instance_destroy();
}

// While the shape is held, all particles share def_grav and drop together; after alarm 0 each
// falls with its own gravity and speed limit, which breaks the shape up.
void obj_firework_explosion::step() {
    time += 1;
    for (Particle& p : parts) {
        p.yo += p.vsp;
        if (maintain_shape)
            p.vsp = std::min(p.vsp + def_grav, max_vsp);
        else
            p.vsp = std::min(p.vsp + p.grav, max_vsp + p.cap);
        if (p.progress < 1) {
            p.progress = std::min(1.0, p.progress + p.speed);
            // The spread starts fast and eases off: halfway, hexp is already about 0.71. vexp ends
            // near 0.89 while hexp ends at 1, so the burst is a little wider than tall. Opening
            // takes 17 to 25 steps.
            const double e = std::sin(M_PI / 2 * p.progress);
            p.hexp = e;
            p.vexp = std::sin(0.35 * M_PI * e);
        } else {
            // Once open, the burst keeps drifting outward by about 0.01 a step.
            p.hexp += 0.01 + 0.01 * p.speed;
            p.vexp += 0.01 + 0.01 * p.speed;
            if (p.vsp >= 1) p.scale = std::max(0.0, p.scale - 0.02);
        }
        // Fading starts after the hold, from an alpha of 0.5 to 1, so the last particle is gone
        // after roughly 108 steps, ahead of the removal at 120.
        if (!maintain_shape) p.alpha -= 0.01;
        if (p.counter > 0.5) p.counter -= 1;
    }
}

void obj_firework_explosion::draw() {
    const int dot = fx::spr("spr_firework_dot"), spark = fx::spr("spr_firework_spark");
    // Particles start white and reach their own colour over 30 steps, like a flash that cools.
    const double mix = std::min(time / 30, 1.0);
    eng::set_blend_mode(eng::bm_add);
    for (size_t i = 0; i < parts.size(); ++i) {
        const Particle& p = parts[i];
        if (p.alpha <= 0) continue;
        const double px = x + p.xo * p.hexp, py = y + p.yo * p.vexp;
        const eng::Color c = fx::merge(eng::c_white, p.colour, mix);
        // Sparks cycle through 4 frames, shifted by particle index so that neighbours twinkle out
        // of step: particle 5 at time 10 gives 5 + 3 = 8, which is frame 0. They are drawn one
        // scale step larger than dots.
        if (p.counter > 0.5)
            eng::draw_sprite_ext(dot, 0, px, py, p.scale, p.scale, 0, c, p.alpha);
        else
            eng::draw_sprite_ext(spark, std::floor(eng::mod(double(i) + 0.3 * time, 4)), px, py,
                                 p.scale + 1, p.scale + 1, 0, c, p.alpha);
    }
    // Additive blending is shared drawing state and must be reset, or everything drawn later would
    // glow too.
    eng::set_blend_mode(eng::bm_normal);
}

// ---- Skyline in front of the bursts ----

VEL_REGISTER(obj_firework_cityscape) {}
void obj_firework_cityscape::create() {
    depth = 1000100;
    if (fx::in_room("room_dw_cyber_maze_fireworks")) is_active = fx::flag(hackerrecruited) == 1;
    cityscape_height = eng::sprite_get_height(fx::spr("spr_bg_cyber_parallax_buildings"));
    lights_height = eng::sprite_get_height(fx::spr("spr_bg_cyber_parallax_buildings_lights"));
    ground_height = eng::sprite_get_height(fx::spr("spr_bg_cyber_parallax_ground"));
}
void obj_firework_cityscape::step() {
    // A y of 0 means the position hasn't been found yet, so the search repeats until the buildings
    // layer gives another value. After that the stored position is kept.
    if (layer_y_pos != 0) return;
    const int city = fx::spr("spr_bg_cyber_parallax_buildings");
    eng::with<obj_parallaxer_layer_cyber>([&](obj_parallaxer_layer_cyber& l) {
        if (l.sprite_index == city) {
            layer_x_pos = l.x;
            layer_y_pos = l.y;
        }
    });
}
// Repaints the buildings and ground at the parallax layer's position, so bursts seem to rise from
// behind them. Each is drawn once as it is and again 8 pixels lower in the dark tint, and the
// window lights are added on top with a slow pulse.
void obj_firework_cityscape::draw() {
    if (!is_active) return;
    const double lx = layer_x_pos, ly = layer_y_pos, rw = fx::room_w(), rh = fx::room_h();
    const eng::Color dark = eng::Color(dark_blend);
    const int city = fx::spr("spr_bg_cyber_parallax_buildings"),
              ground = fx::spr("spr_bg_cyber_parallax_ground");
    fx::tiled(city, 0, lx, ly, lx, ly, lx + rw, ly + cityscape_height);
    fx::tiled(city, 0, lx, ly + 8, lx, ly + 8, lx + rw, ly + 8 + cityscape_height, 1, 1, dark);
    siner += 1;
    eng::set_blend_mode(eng::bm_add);
    fx::tiled(fx::spr("spr_bg_cyber_parallax_buildings_lights"), 0, lx, ly + 8, lx, ly + 8, lx + rw,
              ly + 8 + lights_height, 1, 1, eng::c_white, 0.5 + 0.1 * std::sin(siner / 12));
    eng::set_blend_mode(eng::bm_normal);
    fx::tiled(ground, 0, lx, ly, lx, ly, lx + rw, ly + ground_height);
    fx::tiled(ground, 0, lx, ly + 8, lx, ly + 8, lx + rw, ly + 8 + ground_height, 1, 1, dark);
    fx::rect(lx, ly + 440, lx + rw + 100, ly + 500 + rh + 2, eng::c_black);
    const double cx = fx::view_x(), cy = fx::view_y();
    // The band's top rises by 1 pixel for each 40 the camera goes down, a slight parallax of its
    // own: at cy 400 it starts 350 below the view's top and not 360.
    fx::rect(cx - 80, cy + 360 - cy / 40, cx + 720, cy + 600,
             fx::merge(eng::make_color_rgb(64, 64, 64), eng::make_color_rgb(0, 0, 128), 0.3));
    // Six layers of 30% black, each starting 20 pixels lower, add up to a stepped fade. Where all
    // six overlap, about 12% of the picture behind still shows.
    for (int i = 0; i < 6; ++i)
        fx::rect(cx - 80, cy + 340 + 20 * i, cx + 720, cy + 600, eng::c_black, 0.3);
}
