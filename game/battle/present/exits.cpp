/*
 * Plays the short effects left when an enemy goes: its picture breaks into blocks, streaks away,
 * is flung, flashes white or freezes. The animations count their own frames and destroy themselves
 * at the end. Several advance their counters in draw, not in step, so their speed depends on one
 * draw a frame. The two spare effects share one timeline, which the fake one then runs backwards.
 * The ice statue differs from the rest: it waits for the fight to end, then goes, stays, or moves
 * to a spot in the room.
 */
#include "game/battle/present/exits.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/sprite.h"
#include "engine/base/mathx.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "engine/render/draw.h"
#include "game/battle/present/present_util.h"
#include "game/core/flags.h"
#include "game/state/globals.h"
#include "game/core/interact_states.h"
#include "game/screen/afterimages.h"
#include "game/overworld/markers.h"
#include "game/text/lang.h"
#include "game/text/msg.h"
#include "game/text/obj_dialoguer.h"
#include "game/text/speaker.h"
#include "game/util/helpers.h"

VEL_REGISTER(obj_deathanim) {}
VEL_REGISTER(obj_defeatanim) {}
VEL_REGISTER(obj_launchanim) {}
VEL_REGISTER(obj_frozennpc) {}
VEL_REGISTER(obj_spareanim) {}
VEL_REGISTER(obj_fakespare) {}
VEL_REGISTER(obj_recruitanim) {}

namespace {
// A missing sprite counts as 1 pixel wide, so split still gets a grid with at least one column.
double sprite_w(int spr) {
    const eng::Sprite* s = eng::sprite_info(spr);
    return s ? s->width : 1;
}
double sprite_h(int spr) {
    const eng::Sprite* s = eng::sprite_info(spr);
    return s ? s->height : 1;
}
// Shows in two bursts on the caller's own counter, frames 1 to 5 and 9 to 13, with a gap of three
// frames.
void sweat(const eng::Instance& self, double g) {
    if ((g >= 1 && g <= 5) || (g >= 9 && g <= 13))
        eng::draw_sprite(bp::spr("spr_defeatsweat"), 0, self.x - 6, self.y - 6);
}
}  // namespace

// ---- death: blocks sliding off to the right ----

void obj_deathanim::create() {
    image_speed = 0;
    bp::sfx("snd_deathnoise");
}

// Runs on the first step, or in draw if that comes sooner, so it measures the sprite and scale the
// instance has by then and not those it had in create. A 60 by 40 sprite gets blocks of 8, so cols
// is 8 and rows is 5.
void obj_deathanim::split() {
    const double w = sprite_w(sprite_index), h = sprite_h(sprite_index);
    blocksize = (w >= 100 || h >= 100) ? 16 : (w >= 50 || h >= 50) ? 8 : 6;
    cols = std::ceil(w / blocksize);
    rows = std::ceil(h / blocksize);
    blocks.clear();
    blocks.reserve(size_t((cols + 1) * (rows + 1)));
    // Both loops include their upper bound, so the grid holds (cols + 1) * (rows + 1) blocks;
    // draw's index and the end test in step rely on that stride. The delay grows by 3 for each row
    // down and drops by 1 for each column right, so the upper right goes first. With rows at 5 the
    // lower left block waits 4 + 15 = 19 frames.
    for (int i = 0; i <= int(cols); ++i)
        for (int j = 0; j <= int(rows); ++j)
            blocks.push_back({x + i * blocksize * image_xscale, y + j * blocksize * image_yscale, 0,
                              4.0 + 3 * j - i});
}

void obj_deathanim::step() {
    t += 1;
    // The frame that builds the blocks does not move them.
    if (t == 1) {
        split();
        return;
    }
    redtint = std::min(1.0, redtint + 0.1);
    for (Block& b : blocks) {
        // The delay is tested before it is lowered, so a block with delay 4 first moves on the
        // fifth pass. Blocks whose delay starts at zero or below move at once.
        if (b.delay <= 0) b.speed += 1;
        b.x += b.speed;
        b.delay -= 1;
    }
    // The lower left block starts last; the animation ends when it is at full speed.
    if (!blocks.empty() && blocks[size_t(rows)].speed >= 12) instance_destroy();
}

void obj_deathanim::draw() {
    if (blocks.empty()) split();
    const eng::Color tint = bp::mix(eng::c_white, eng::c_red, redtint);
    const eng::Sprite* info = eng::sprite_info(sprite_index);
    const double ox = info ? info->xorigin : 0, oy = info ? info->yorigin : 0;
    for (int i = 0; i <= int(cols); ++i)
        for (int j = 0; j <= int(rows); ++j) {
            // The stride is rows + 1, as the blocks were pushed in split.
            const Block& b = blocks[size_t(i * (int(rows) + 1) + j)];
            // Block positions start from the instance's x and y, where the sprite's origin lies,
            // but the parts are cut from its top left corner, so the scaled origin is taken off.
            // Alpha falls with speed: 0.75 at speed 3, and nothing left at 12.
            eng::draw_sprite_part_ext(sprite_index, 0, i * blocksize, j * blocksize, blocksize,
                                      blocksize, b.x - ox * image_xscale, b.y - oy * image_yscale,
                                      image_xscale, image_yscale, tint, 1 - b.speed / 12);
        }
}

// ---- running away ----

void obj_defeatanim::create() {
    image_speed = 0;
    bp::sfx("snd_defeatrun");
}

// The body stands for 14 draws while g counts; from the fifteenth, t takes over and the streak
// replaces the body. The instance ends at t 15, which is draw 29.
void obj_defeatanim::draw() {
    g += 1;
    if (g >= 15) t += 1;
    if (t == 0) draw_self();
    sweat(*this, g);
    if (t >= 1) {
        // The 81 copies, 4 pixels apart, reach 320 pixels to the right and grow more solid that
        // way. At t 1 alpha runs from 0.275 at the body to 0.675 at the far end; by t 5 only the
        // far part is above zero, so the streak seems to leave.
        for (int i = 0; i <= 80; ++i)
            eng::draw_sprite_ext(sprite_index, 0, x + 4 * i, y, image_xscale, image_yscale, 0,
                                 image_blend, 0.4 - t / 8 + i / 200.0);
    }
    if (t >= 15) instance_destroy();
}

// ---- the dojo dummy flung off the screen ----

void obj_launchanim::create() {
    image_speed = 0;
    launchdir = eng::random_range(30, 40);
}

void obj_launchanim::step() {
    frame += 1;
    if (frame < 20) {
        // Flips the sign and takes one off the size each frame: 15, -14, 13, -12 and so on. Once
        // it reaches 0 it swaps between 0 and -1 until the launch.
        shake = shake > 0 ? -(shake - 1) : -(shake + 1);
    } else if (frame == 20) {
        bp::sfx("snd_launch");
        motion_set(launchdir, 35);
        gravity = 1;
        // Direction 270 is down the screen, so the throw bends into an arc.
        gravity_direction = 270;
        shake = 0;
    }
    if (frame >= 20) spin -= 50;
    // Smoke starts one frame before the launch, when there is no motion yet, so that first puff
    // uses launchdir. Later puffs follow the real direction as gravity turns it.
    if (frame >= 19 && frame <= 39) {
        const double n = frame - 19;
        const double fd = frame >= 20 ? direction() : launchdir;
        // A random shift of up to 10 pixels to either side of the flight line, hence the 90
        // degrees added to the direction.
        const double off = eng::random_range(-10, 10);
        const double cx = x + sprite_width() / 2 + eng::lengthdir_x(off, fd + 90);
        const double cy = y + sprite_height() / 2 + eng::lengthdir_y(off, fd + 90);
        auto* s = eng::instance_create<obj_growing_afterimage>(cx, cy);
        s->sprite_index = bp::spr("spr_launchsmoke");
        const int quarter = eng::irandom(3);
        s->image_angle = fd + 90 * quarter;
        // The base size is 3 for the first two puffs and then drops by 2/9 a frame, reaching 1 at
        // frame 29, give or take 0.2.
        const double base = 3 - 2 * (std::max(n, 1.0) - 1) / 9 + eng::random_range(-0.2, 0.2);
        const double other = eng::random_range(0.5, 0.75);
        // An odd quarter turn swaps the puff's own axes, so the two amounts are swapped as well.
        // That keeps the same one lying along the flight line whichever way the picture is turned.
        s->image_xscale = base - (quarter % 2 ? other : 1);
        s->image_yscale = base - (quarter % 2 ? 1 : other);
        s->gravity = 0.1;
        s->gravity_direction = 90;
        s->motion_set(fd + 180, 2);
        // A larger depth puts the smoke behind the body.
        s->depth = depth + 1;
    }
    if (frame >= 49) instance_destroy();
}

void obj_launchanim::draw() {
    if (frame < 20) {
        eng::draw_sprite_ext(sprite_index, 0, x + shake, y, 2, 2, 0, image_blend, image_alpha);
        sweat(*this, frame);
    } else {
        const double cx = x + sprite_width() / 2, cy = y + sprite_height() / 2;
        eng::draw_sprite_ext(sprite_index, 0, cx, cy, 2, 2, spin, image_blend, image_alpha);
    }
}

// ---- spared: a white flash that slides away, with stars ----

void obj_spareanim::create() {
    image_speed = 0;
    bp::sfx_restart("snd_spare");
}

// Stars that have already faded out are no longer found by id and are passed over. The count is
// zeroed, so destroy and cleanup can both call this without harm.
void obj_spareanim::drop_stars() {
    for (size_t i = 0; i < size_t(starcount); ++i)
        if (auto* s = eng::world().find_active_id(int(star[i]))) s->instance_destroy();
    starcount = 0;
}
void obj_spareanim::destroy() { drop_stars(); }
void obj_spareanim::cleanup() { drop_stars(); }

// Driven by t, which the calling draw advances afterwards. The white copy gains a fifth of its
// alpha each frame over the body, and is alone at t 5.
void obj_spareanim::draw_spare_start() {
    if (t <= 4) draw_self();
    if (t <= 5)
        bp::draw_flat(sprite_index, 0, x, y, image_xscale, image_yscale, 0, eng::c_white,
                      std::min(t / 5, 1.0) - tone / 5);
    if (t >= 1 && t <= 5) {
        // Two stars a frame for t 1 to 5 makes ten, exactly the size of the star array; the
        // starcount test guards that bound.
        for (int k = 0; k < 2 && starcount < 10; ++k) {
            auto* s = eng::instance_create<obj_marker>(x + eng::random(sprite_width()),
                                                       y + eng::random(sprite_height()));
            s->sprite_index = bp::spr("spr_sparestar_anim");
            s->image_xscale = s->image_yscale = 2;
            // An alpha of 2 keeps the star fully solid for its first ten or so fades of 0.1,
            // before it starts to thin.
            s->image_alpha = 2;
            s->image_speed = 0.25;
            // The star drifts left at first, and the pull towards direction 0 then carries it off
            // to the right.
            s->set_hspeed(-3);
            s->gravity = 0.5;
            s->gravity_direction = 0;
            s->depth = depth - 1;
            star[size_t(starcount)] = s->id;
            starcount += 1;
        }
    }
}

// Must be called after a has been raised for the frame. The second copy moves twice as far and is
// fainter: at a 10 they are 40 and 80 pixels away with alphas 0.3 and about 0.07.
void obj_spareanim::draw_trail() {
    bp::draw_flat(sprite_index, 0, x + 4 * a, y, image_xscale, image_yscale, 0, eng::c_white,
                  0.7 - a / 25);
    bp::draw_flat(sprite_index, 0, x + 8 * a, y, image_xscale, image_yscale, 0, eng::c_white,
                  0.4 - a / 30);
}

// The order within a frame matters: draw_spare_start reads t before it is raised, and stars made
// at t 5 lose their first 0.1 in the same draw.
void obj_spareanim::draw() {
    draw_spare_start();
    if (t >= 5 && t <= 30) {
        for (size_t i = 0; i < size_t(starcount); ++i) {
            auto* s = eng::world().find_active_id(int(star[i]));
            if (!s) continue;
            s->image_angle += 10;
            s->image_alpha -= 0.1;
            if (s->image_alpha <= 0) s->instance_destroy();
        }
    }
    if (t >= 5 && t <= 9) tone += 1;
    if (t >= 6 && t <= 26) {
        a += 1;
        draw_trail();
    }
    // Counts from t 9, so the instance ends on the draw where t is 38, after the trail has
    // finished at t 26.
    if (t >= 9) endcount += 1;
    if (endcount >= 30) {
        instance_destroy();
        return;
    }
    t += 1;
}

// ---- a spare that plays back ----

void obj_fakespare::draw() {
    // Forward play follows the plain spare, except that it runs on to t 50 and keeps its stars.
    if (reversing == 0) {
        draw_spare_start();
        if (t >= 5 && t <= 30)
            for (size_t i = 0; i < size_t(starcount); ++i)
                if (auto* s = eng::world().find_active_id(int(star[i]))) {
                    s->image_angle += 10;
                    s->image_alpha -= 0.1;
                    // Stars are hidden instead of destroyed, because the playback needs them
                    // again. Their alpha goes on falling below zero, to about -0.6 after 26 fades,
                    // and the 26 raises on the way back restore it to 2.
                    if (s->image_alpha <= 0) s->visible = false;
                }
        if (t >= 5 && t <= 9) tone += 1;
        if (t >= 6 && t <= 26) {
            a += 1;
            draw_trail();
        }
        t += 1;
        if (t > 50) {
            reversing = 1;
            for (size_t i = 0; i < size_t(starcount); ++i)
                if (auto* s = eng::world().find_active_id(int(star[i]))) {
                    // The playback covers two steps a frame, so the star's animation runs
                    // backwards at twice its rate.
                    s->image_speed *= -2;
                    // Sends the star back the way it came, while its pull to the right stays in
                    // force.
                    s->set_hspeed(-s->hspeed() - 0.5);
                }
        }
        return;
    }
    // Back through the timeline two steps a frame; only the second step draws.
    for (int step = 0; step < 2; ++step) {
        // The first playback draw handles t 50 and 49, so the painted steps are the odd ones.
        t -= 1;
        const bool paint = step == 1;
        if (t >= 6 && t <= 31)
            for (size_t i = 0; i < size_t(starcount); ++i)
                if (auto* s = eng::world().find_active_id(int(star[i]))) {
                    // Adds the same 0.5 the star was given as gravity, and moves it by hand for
                    // this extra step.
                    s->set_hspeed(s->hspeed() + 0.5);
                    s->x += s->hspeed();
                    s->image_angle -= 10;
                    s->image_alpha += 0.1;
                    if (s->image_alpha >= 0 && s->image_alpha < 2) s->visible = true;
                }
        // Five steps at two stars each undo the ten that were made, the last one first.
        if (t >= 2 && t <= 6)
            for (int k = 0; k < 2 && starcount > 0; ++k) {
                starcount -= 1;
                if (auto* s = eng::world().find_active_id(int(star[size_t(starcount)])))
                    s->instance_destroy();
            }
        if (t >= 6 && t <= 26) {
            // Painted before a is lowered, so each t shows the trail at the same distance as on
            // the way out: at t 25, a is 20 both times.
            if (paint) draw_trail();
            a -= 1;
        }
        if (t >= 5 && t <= 9) tone = std::max(0.0, tone - 1);
        if (paint && t <= 5)
            bp::draw_flat(sprite_index, 0, x, y, image_xscale, image_yscale, 0, eng::c_white,
                          std::max(0.0, std::min(t / 5, 1.0) - tone / 5));
        if (paint && t <= 4 && t >= 0) draw_self();
        if (t == 30 && rewound == 0) {
            rewound = 1;
            bp::sfx("snd_rewind");
        }
        // Once past the start, the hidden original is shown again if it still exists. The return
        // is needed because the loop could otherwise go on with a destroyed instance.
        if (t < 0) {
            if (auto* o = eng::world().find_active_id(int(original))) o->visible = true;
            instance_destroy();
            return;
        }
    }
}

// ---- the recruit word ----

void obj_recruitanim::create() {
    sprite_index = scr_trel_get_sprite("spr_battlemsg");
    image_speed = 0;
    image_index = 6;
    depth = -5;
    image_xscale = 4;
    image_yscale = 0;
}

// Three easings, each ending with a weight of 1 so that it lands exactly on its target: wide and
// flat to normal by frame 5, narrow and tall by frame 7, normal again by frame 9. In the first,
// the x scale goes 4, 3.4, 2.44, 1.576, 1.1152, 1.
void obj_recruitanim::step() {
    frame += 1;
    const double f = frame;
    if (f <= 5) {
        image_xscale += (1 - image_xscale) * (f / 5);
        image_yscale += (1 - image_yscale) * (f / 5);
    } else if (f <= 7) {
        const double k = f - 4;
        image_xscale += (0.5 - image_xscale) * (k / 3);
        image_yscale += (2 - image_yscale) * (k / 3);
    } else if (f <= 9) {
        const double k = f - 7;
        image_xscale += (1 - image_xscale) * (k / 2);
        image_yscale += (1 - image_yscale) * (k / 2);
    }
    // Shifting by half the scaled width keeps one edge of a centred sprite in place while the word
    // stretches.
    x = xstart + sprite_w(sprite_index) * image_xscale / 2;
    if (f >= 35) {
        set_vspeed(vspeed() - 1);
        image_yscale += 0.1;
        image_alpha -= 0.1;
        // Ten steps of 0.1 may leave a tiny remainder above zero, so the test allows for rounding.
        if (image_alpha <= 0.0001) instance_destroy();
    }
}

void obj_recruitanim::draw() {
    draw_self();
    // The two counts are shown only when secondnumber is above 1.
    if (secondnumber > 1) {
        eng::draw_set_font(eng::to_int(global.damagefontgold));
        eng::draw_set_colour(eng::c_white);
        eng::draw_set_alpha(image_alpha);
        eng::draw_text(x - 70, y + 35, std::to_string(int(firstnumber)));
        eng::draw_sprite_ext(bp::spr("spr_numbersfontbig_gold"), 13, x - 50, y + 35, 1, 1, 0,
                             eng::c_white, image_alpha);
        eng::draw_text(x - 30, y + 35, std::to_string(int(secondnumber)));
        // Text alpha is shared drawing state, so it is put back for whatever draws next.
        eng::draw_set_alpha(1);
    }
}

// ---- the ice statue ----

void obj_frozennpc::create() {
    obj_interactablesolid::create();
    image_alpha = 0;
    image_speed = 0;
    image_xscale = image_yscale = 2;
    depth = 0;
}

// Clears solidblock before destroying itself, so the destroy handler finds no block to remove a
// second time.
void obj_frozennpc::remove_self() {
    if (auto* s = eng::world().find_active_id(int(solidblock))) s->instance_destroy();
    solidblock = eng::noone;
    instance_destroy();
}
// Covers a statue destroyed by other means, so that its solid block does not stay behind.
void obj_frozennpc::destroy() {
    if (auto* s = eng::world().find_active_id(int(solidblock))) s->instance_destroy();
}

// Moves on through con: 2 waits for the fight to end, 3 decides whether to go, 4 stays put, 5
// fades out and jumps to its spot, and 6 fades back in.
void obj_frozennpc::step() {
    obj_interactablesolid::step();
    const eng::RoomData* rd = eng::world().room_data();
    const std::string room = rd ? rd->name : "";
    if (con == 2 && global.fighting == 0) con = hadspot ? 5 : 3;
    if (con == 3) {
        const bool alternate = global.flag[velflags::sidebfailed] == 0 &&
                               global.flag[velflags::sidebprogress] != 0;
        if (!alternate) {
            remove_self();
            return;
        }
        con = 4;  // stays where it is on the alternate route
    }
    if (con == 5) {
        // The spot is read once and the flags are cleared, so another statue that gets here later
        // reads 0 and removes itself, unless one of the room cases below supplies a place.
        if (spotx == 0 && spoty == 0) {
            spotx = global.flag[velflags::encounterx];
            spoty = global.flag[velflags::encountery];
            global.flag[velflags::encounterx] = 0;
            global.flag[velflags::encountery] = 0;
            if (sprite_index == bp::spr("spr_pobapobaden_hurt")) {
                if (room == "room_dw_city_big_1") spotx = 224, spoty = 72;
                if (room == "room_dw_city_roadblock") spotx = 1000, spoty = 588;
            }
            if (spotx == 0) {
                remove_self();
                return;
            }
        }
        image_alpha -= 0.2;
        // The jump waits until alpha is below zero, so the statue is not seen moving.
        if (image_alpha < 0) {
            x = spotx;
            y = spoty;
            if (depth < 1000) scr_depth_alt(*this);
            con = 6;
        }
    } else if (con == 6) {
        image_alpha = std::min(1.0, image_alpha + 0.2);
    }
    if (room == "room_dw_city_ulwick") {
        timer += 1;
        if (timer > 60) {
            // A statue at full alpha with nothing raising it takes about 110 frames to fall under
            // the limit and be removed.
            image_alpha *= 0.9;
            if (image_alpha < 0.00001) remove_self();
        }
    }
}

// The first draw also does the setup, since con is still 0. With fresh at 0 the ice creeps up over
// a visible body; otherwise the statue is already frozen, so timer starts at 1 and the whole
// picture fades in over two draws.
void obj_frozennpc::draw() {
    if (con == 0) {
        if (fresh == 0) {
            image_alpha = 1;
            if (skipsound != 1) bp::sfx("snd_petrify");
            // Noted now and read in step once the fight is over, to choose between moving to the
            // spot and the test for removal.
            hadspot = global.flag[velflags::encounterx] != 0 && global.flag[velflags::encountery] != 0;
            con = 2;
        } else {
            fadeframes = 2;
            timer = 1;
            if (depth < 1000) scr_depth_alt(*this);
            if (skipsolid != 1) solidblock = scr_create_hitbox_solid(*this);
            con = 2;
        }
    }
    if (fadeframes > 0) {
        image_alpha = std::min(1.0, image_alpha + 0.5);
        fadeframes -= 1;
    }
    draw_self();
    // In the city square the field also counts frames past 1 (the fade-out reads it), so
    // only a fraction still rising is stepped here.
    if (timer < 1) timer = std::min(1.0, timer + 0.05);
    const double f = std::min(timer, 1.0);
    const double h = sprite_h(sprite_index);
    // The ice covers the sprite from the bottom up. With a height of 40 and timer at 0.25, top is
    // 30 and only the lowest 10 rows are iced; full cover takes 20 draws.
    const double top = (1 - f) * h;
    const eng::Sprite* info = eng::sprite_info(sprite_index);
    const double ox = info ? info->xorigin : 0, oy = info ? info->yorigin : 0;
    // Adding top back, scaled, puts the cut part exactly over the same rows of the body.
    const double dx = x - ox * image_xscale, dy = y - (oy - top) * image_yscale;
    const double w = sprite_w(sprite_index);
    const eng::Color ice = bp::mix(0x800000, eng::c_white, 0.8);
    const double offs[4][3] = {{-2, -2, 0.8}, {2, -2, 0.4}, {-2, 2, 0.4}, {2, 2, 0.8}};
    // Fog turns the four shifted copies into flat ice colour, which makes a rim. It must be off
    // again before the additive pass, which needs the sprite's own shading.
    eng::set_fog(true, ice);
    for (const auto& o : offs)
        eng::draw_sprite_part_ext(sprite_index, image_index, 0, top, w, h - top, dx + o[0],
                                  dy + o[1], image_xscale, image_yscale, eng::c_white,
                                  o[2] * image_alpha);
    eng::set_fog(false);
    eng::set_blend_mode(eng::bm_add);
    eng::draw_sprite_part_ext(sprite_index, image_index, 0, top, w, h - top, dx, dy, image_xscale,
                              image_yscale, ice, 0.4 * image_alpha);
    eng::set_blend_mode(eng::bm_normal);
}

// Answers event 0 only.
void obj_frozennpc::user_event(int n) {
    if (n != 0) return;
    global.interact = interact::scene;
    scr_speaker("no_name");
    global.msg[0] = stringsetloc("* (It's frozen solid...)/%", "obj_frozennpc_slash_Other_10_0");
    // Kept as its box, so the player stays held until that box is gone.
    scr_talk_open(*this);
}
