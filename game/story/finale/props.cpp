/*
 * Holds the finale's scenery as separate instances that poll their own fields: a request such as
 * release, show_sunborns or static_start is set, and the next step carries it out and clears it.
 * Several also count time in draw. Two things are cached at file level: copies of the skyline with
 * what lies under it, and one spare laser surface. The cityscape's cleanup and room_end release
 * both. The large and small rocks start as rising pictures and are then handed over to background
 * layers.
 */
#include "game/story/finale/props.h"

#include <algorithm>
#include <cmath>

#include "engine/base/mathx.h"
#include "engine/base/random.h"
#include "engine/core/room.h"
#include "engine/core/world.h"
#include "engine/render/draw.h"
#include "engine/render/sprite_query.h"
#include "engine/render/surface.h"
#include "game/core/find.h"
#include "game/core/sideb.h"
#include "game/core/sound.h"
#include "game/core/view.h"
#include "game/fx/parallax.h"
#include "game/overworld/markers.h"
#include "game/overworld/ow_bridge.h"
#include "game/screen/afterimages.h"
#include "game/text/obj_dialoguer.h"
#include "game/screen/afterimages.h"
#include "game/screen/scene_calls.h"
#include "game/screen/screen_fx.h"
#include "game/state/globals.h"
#include "game/util/easing.h"
#include "game/util/helpers.h"
#include "game/util/held_picture.h"
#include "game/util/names.h"
#include "game/util/tweens.h"

VEL_REGISTER(obj_ch2_scene26_cityscape) {}
VEL_REGISTER(obj_ch2_scene26_wall) {}
VEL_REGISTER(obj_ch2_scene26_ridodazuz) {}
VEL_REGISTER(obj_ch2_scene26_wine_laser) {}
VEL_REGISTER(obj_ch2_scene26_wine_laser_splash) {}
VEL_REGISTER(obj_ch2_scene26_rockstarter) {}
VEL_REGISTER(obj_ch2_scene26_rock_dog) {}
VEL_REGISTER(obj_ch2_scene26_rock) {}

namespace {
constexpr eng::Color wine = eng::make_color_rgb(181, 230, 29);
// Used both for the layer that rock_layer makes and for the rising picture, so the colour doesn't
// change when one replaces the other.
constexpr eng::Color small_rock_tint = eng::make_color_rgb(163, 183, 255);

double view_centre() { return camerax() + 320; }
double view_right() { return camerax() + camerawidth(); }
double view_bottom() { return cameray() + cameraheight(); }

// Draws a layer image tiled from (x0, y0) but only left of `cut_x`: the wipes of the backdrop.
void tiled_until(int sprite, double x0, double y0, double x1, double y1, double cut_x, double alpha) {
    // A size of at least 1 keeps both loops moving even for an empty sprite. With w 100, x0 0 and
    // cut_x 250 the columns drawn are 100, 100 and 50 wide.
    const int w = std::max(1, eng::sprite_get_width(sprite)), h = std::max(1, eng::sprite_get_height(sprite));
    const double right = std::min(x1, cut_x);
    for (double yy = y0; yy < y1; yy += h)
        for (double xx = x0; xx < right; xx += w) {
            const double part = std::min<double>(w, right - xx);
            eng::draw_sprite_part_ext(sprite, 0, 0, 0, part, std::min<double>(h, y1 - yy), xx, yy, 1, 1, eng::c_white, alpha);
        }
}

// Subtracts the current colour over a rectangle. White at full strength takes every channel
// of every pixel to nothing, which writing clear pixels does at a fraction of the subtract's
// cost per pixel.
void cut_away(double x0, double y0, double x1, double y1) {
    const double alpha = eng::draw_get_alpha();
    // A weaker or tinted subtract takes only part of each pixel, so it needs the real blend, and
    // the caller must have set bm_subtract.
    if (eng::draw_get_colour() != eng::c_white || alpha < 1) {
        eng::draw_rectangle(x0, y0, x1, y1, false);
        return;
    }
    const eng::Color colour = eng::draw_get_colour();
    const bool blending = eng::get_blend_enable();
    // With blending off, alpha 0 is written rather than blended, so all four channels become 0.
    // Colour, alpha and blending are put back for the caller, who goes on subtracting.
    eng::set_blend_enable(false);
    eng::draw_set_colour(eng::c_black);
    eng::draw_set_alpha(0);
    eng::draw_rectangle(x0, y0, x1, y1, false);
    eng::draw_set_alpha(alpha);
    eng::draw_set_colour(colour);
    eng::set_blend_enable(blending);
}

// The skyline over the room's fill and its gray-box rectangles, as they stand before the
// skyline is drawn, kept for the few views a shake moves between: put back as it was, the
// same pixels as painting the three again.
struct HeldSky {
    int surface = -1;
    bool valid = false;
    // View shift, tile origin, room width, fill colour and surface size: if one differs, the kept
    // pixels can't be reused.
    std::array<double, 8> key{};
    uint64_t rects = 0;
    uint32_t fill = 0;  // the fill and rectangle count the room's drawing left waiting
    int nrects = 0;
    // held_sky_clock at the last use; the starting 0 makes an unused slot the first to be
    // replaced.
    long used = 0;
};
std::array<HeldSky, 3> held_skies;
long held_sky_clock = 0;

// Mixes the exact bits of v into h, and the order of calls matters. 0.0 and -0.0 hash differently
// though they compare equal, which at worst repaints a picture.
uint64_t fold(uint64_t h, double v) {
    uint64_t bits;
    __builtin_memcpy(&bits, &v, sizeof bits);
    return (h ^ bits) * 1099511628211ull;
}

// Puts back or paints the fill, the rectangles under it and the skyline; false when the
// picture under the skyline is anything else, or the view or draw state is not the plain one.
bool skyline_held(int skyline, double x0, double y0, double room_w) {
    // Nothing may be drawn to the view before a false return, because the caller then paints the
    // skyline itself.
    double sx, sy;
    if (!whole_pixel_shift(sx, sy) || eng::surface_get_target() != eng::application_surface()) return false;
    // A plain copy equals live drawing only in the plain state; a filter, a palette swap or an
    // alpha below 1 would have changed the pixels.
    if (eng::get_blend_mode() != eng::bm_normal || !eng::get_blend_enable() || eng::get_texture_filter() ||
        eng::pal_swap_active() || eng::draw_get_alpha() != 1)
        return false;
    const int w = eng::surface_get_width(eng::application_surface()), h = eng::surface_get_height(eng::application_surface());
    if (w <= 0 || h <= 0 || eng::sprite_get_xoffset(skyline) != 0 || eng::sprite_get_yoffset(skyline) != 0) return false;
    uint32_t argb = 0;
    int pending_rects = 0;
    const eng::RoomState& st = eng::world().room_state();
    // Also reads the fill and the rectangle count waiting on the view, which are compared with the
    // slot's near the end.
    if (!st.show_colour || !eng::target_holds_fill_and_rects(argb, pending_rects)) return false;
    // Everything drawn before the skyline has to be the room's fill and its gray-box
    // rectangles: painted alike on the held picture, they leave the same fill and count of
    // rectangles waiting there as here, which says nothing else drew.
    const double me = eng::world().current() ? eng::world().current()->depth : 0;
    uint64_t rh = fold(1469598103934665603ull, double(st.colour));
    for (const eng::Layer& l : st.layers) {
        // Layers nearer than the skyline come after it and don't concern the picture under it.
        if (!l.visible || l.depth < me) continue;
        if (l.kind == eng::LayerKind::instances && l.tiles.empty()) continue;
        // Anything but opaque gray rectangles is refused, since the held picture repaints nothing
        // else.
        if (l.kind != eng::LayerKind::assets || !l.sprites.empty() || !l.tiles.empty() || l.alpha != 1) return false;
        rh = fold(fold(fold(rh, l.x), l.y), l.depth);
        for (const eng::GrayRect& r : l.rects)
            rh = fold(fold(fold(fold(fold(fold(fold(rh, r.x), r.y), r.w), r.h), double(r.fill)), double(r.outline)),
                      double(r.has_outline));
    }
    const std::array<double, 8> key{sx, sy, x0, y0, room_w, double(st.colour), double(w), double(h)};
    HeldSky* slot = nullptr;
    // A matching key isn't enough: the surface itself may have gone or changed size.
    for (HeldSky& k : held_skies)
        if (k.valid && k.key == key && k.rects == rh && eng::surface_exists(k.surface) &&
            eng::surface_get_width(k.surface) == w && eng::surface_get_height(k.surface) == h)
            slot = &k;
    if (!slot) {
        // Takes the slot least recently put back, and keeps its surface when the size still fits.
        slot = &held_skies[0];
        for (HeldSky& k : held_skies)
            if (k.used < slot->used) slot = &k;
        if (!eng::surface_exists(slot->surface) || eng::surface_get_width(slot->surface) != w ||
            eng::surface_get_height(slot->surface) != h) {
            if (eng::surface_exists(slot->surface)) eng::surface_free(slot->surface);
            slot->surface = eng::surface_create(w, h);
        }
        slot->key = key;
        slot->rects = rh;
        eng::surface_set_target(slot->surface);
        eng::draw_clear_alpha(st.colour, 1);
        const eng::Color colour = eng::draw_get_colour();
        for (const eng::Layer& l : st.layers) {
            if (!l.visible || l.depth < me || l.kind != eng::LayerKind::assets) continue;
            for (const eng::GrayRect& r : l.rects) {
                // sx and sy turn room positions into pixels of the surface. Rectangles include
                // their far edge, hence the -1: a width of 10 from 5 covers 5 to 14.
                const double rx = l.x + r.x + sx, ry = l.y + r.y + sy;
                eng::draw_set_colour(r.fill);
                eng::draw_rectangle(rx, ry, rx + r.w - 1, ry + r.h - 1, false);
                if (r.has_outline) {
                    eng::draw_set_colour(r.outline);
                    eng::draw_rectangle(rx, ry, rx + r.w - 1, ry + r.h - 1, true);
                }
            }
        }
        eng::draw_set_colour(colour);
        // Asked before the skyline is tiled, because the tiles would be one more thing on the
        // target. If the answer is no, the slot stays invalid and can't be matched later.
        slot->valid = eng::target_holds_fill_and_rects(slot->fill, slot->nrects);
        tiled_until(skyline, x0 + sx, y0 + sy, room_w + sx, y0 + sy + 480, room_w + sx, 1);
        eng::surface_reset_target();
        if (!slot->valid) return false;
    }
    // A different fill or count means something else has drawn on the view, and the copy would
    // wipe it out.
    if (slot->fill != argb || slot->nrects != pending_rects) return false;
    slot->used = ++held_sky_clock;
    // The copy replaces every pixel: the fill and rectangles still waiting would never show.
    eng::target_fill_unseen();
    // Blending can be turned on again without a saved value, because the test at the top let only
    // enabled blending through. The offset of -sx cancels the view shift, so the copy lands on
    // pixel 0.
    eng::set_blend_enable(false);
    eng::draw_surface(slot->surface, -sx, -sy);
    eng::set_blend_enable(true);
    return true;
}

void each_screen(const obj_ch2_scene26_cityscape& c, const std::function<void(eng::Instance&)>& fn) {
    for (double id : {c.vrell_screen, c.zun_screen, c.iv_screen})
        if (eng::Instance* s = inst(id)) fn(*s);
}
}  // namespace

namespace finale {
// Frees the surfaces and resets each slot, so the next skyline finds no match and is painted
// afresh.
void forget_held_skies() {
    for (HeldSky& k : held_skies) {
        if (k.surface >= 0 && eng::surface_exists(k.surface)) eng::surface_free(k.surface);
        k = HeldSky{};
    }
}

// Looks the layer up by name first, so a second call returns the layer the first one made. A
// small-rock layer made here lies 20 deeper than the large one.
int rock_layer(bool small) {
    const char* name = small ? "BG_Rocks_Small" : "BG_Rocks";
    int id = eng::layer_get_id(name);
    if (id >= 0) return id;
    // Rooms drawn before the rocks were painted get the layers made here, hidden.
    id = eng::layer_create(small ? 1000340 : 1000320, name);
    eng::layer_background_set(id, small ? "spr_cutscene_26_rocks_bg_2" : "spr_cutscene_26_rocks_bg",
                              small ? small_rock_tint : eng::c_white, 1, true, true, false);
    eng::layer_set_visible(id, false);
    return id;
}
}  // namespace finale

// ---- the city backdrop ----

void obj_ch2_scene26_cityscape::create() {
    // The origin functions work from where the instance was placed, not from where it is now.
    start_x = x;
    start_y = y;
    // Twice the height because the knife is drawn at scale 2: it starts wholly above the view.
    knife_ypos = cameray() - 2 * eng::sprite_get_height(spr("spr_cutscene_26_laser_knife"));
    byebye_sprite = spr("spr_cutscene_27_tender_goodbye");
    // Behind the black cover the climax draws over the sky.
    depth = 1000600;
}

// Gone, or left for another room (kept to come back to, perhaps): the held skies are painted
// again then, and the lasers' spare surface is taken afresh; neither stays while the scene is away.
void obj_ch2_scene26_cityscape::cleanup() {
    finale::forget_held_skies();
    finale::forget_spare_laser();
}
void obj_ch2_scene26_cityscape::room_end() { cleanup(); }

// For every 80 pixels the camera moves right, the picture slides 10 to the left in the room.
double obj_ch2_scene26_cityscape::origin_x() const { return start_x - 0.125 * camerax(); }

double obj_ch2_scene26_cityscape::origin_y() const {
    if (in_room("room_dw_mansion_prefountain")) return 620 - 0.125 * cameray();
    // Here the whole camera height is added, so the picture keeps its height in the view.
    return cameray() + start_y - 80;
}

void obj_ch2_scene26_cityscape::step() {
    if (fade_away) {
        main_alpha -= 0.1;
        if (!(main_alpha > 0)) {
            fade_away = show_laser_outline = show_laser_beam = false;
            beam_offset = 0;
        }
    }
    // A request, cleared first and acted on once. The three screens are placed 160, 320 and 480
    // pixels into the view, and a screen that isn't created leaves its slot unchanged.
    if (show_sunborns) {
        show_sunborns = false;
        const double pictures[3] = {38, 39, 7};
        double* slots[3] = {&vrell_screen, &zun_screen, &iv_screen};
        for (int i = 0; i < 3; ++i) {
            eng::Instance* s = ow::create_named("obj_queenscreen", camerax() + 160 * (i + 1), cameray() + 80);
            if (!s) continue;
            s->set_var("extflag", pictures[i]);
            s->image_index = pictures[i];
            *slots[i] = s->id;
        }
    }
    // The outer screens slide to the middle one in merge_timer steps, and make_new counts the same
    // field down, so the fade starts about when they meet. The beam and the outline come on then
    // with main_alpha at 1, undoing an earlier fade_away.
    if (merge_sunborns) {
        merge_sunborns = false;
        make_new = true;
        beam_offset = 0;
        if (eng::Instance* z = inst(zun_screen))
            for (double id : {vrell_screen, iv_screen})
                if (eng::Instance* s = inst(id)) scr_move_to_point_over_time(*s, z->x, z->y, merge_timer);
    }
    if (make_new) {
        merge_timer -= 1;
        if (merge_timer <= 0) {
            make_new = false;
            fade_screens = true;
            show_mini_fountains = false;
            main_alpha = 1;
            beam_offset = 0;
            show_laser_beam = show_laser_outline = true;
        }
    }
    if (fade_screens) {
        screen_alpha -= 0.1;
        each_screen(*this, [&](eng::Instance& s) { s.image_alpha = screen_alpha; });
        if (screen_alpha <= 0) {
            each_screen(*this, [](eng::Instance& s) { s.instance_destroy(); });
            fade_screens = false;
        }
    }
    // The hand and knife cues below need show_hands, and the retreat, which clears it, is the last
    // of them.
    if (!show_hands) return;
    if (!hand_init) {
        hand_init = true;
        hand_right_xpos = view_right();
    }
    if (hand_both_reveal) {
        const double target = camerax() + 380;
        hand_right_xpos += (target - hand_right_xpos) * 0.2;
        // The eased slide never lands exactly: it counts as arrived within the tolerance.
        if (hand_right_xpos <= target + eng::epsilon) {
            hand_both_reveal = false;
            hand_both_reveal_finish = true;
        }
    }
    if (knife_reveal) {
        knife_alpha += (1 - knife_alpha) * 0.2;
        knife_ypos += (10 - knife_ypos) * 0.2;
        // The ease towards 10 gets ever slower, so 9 counts as arrived; the hover then swings
        // between 5 and 15.
        if (knife_ypos >= 9) {
            knife_reveal = false;
            knife_hover = true;
        }
    }
    if (knife_hover) {
        knife_siner += 0.075;
        knife_ypos = 10 + 5 * std::sin(knife_siner / 0.65);
    }
    if (knife_stab) {
        knife_hover = false;
        // About 20 steps in all. The hand leaves from the halfway point, and its own 20 steps
        // outlast the stab, so show_hands is still set when the stab turns the beam on.
        stab_timer += 0.05;
        knife_ypos += (200 - knife_ypos) * scr_ease_in(std::min(stab_timer, 1.0), -1);
        if (stab_timer >= 0.5) hand_retreat = true;
        if (stab_timer >= 1) {
            stab_timer = 0;
            knife_stab = false;
            show_laser_beam = true;
        }
    }
    if (hand_retreat) {
        retreat_timer += 0.05;
        // The fourth power keeps the start slow: at 0.5 it closes about 6% of the gap, at 1 all of
        // it, which puts the hand on the view's edge.
        hand_right_xpos += (view_right() - hand_right_xpos) * std::pow(retreat_timer, 4);
        if (retreat_timer >= 1) {
            retreat_timer = 0;
            hand_retreat = show_hands = false;
        }
    }
}

void obj_ch2_scene26_cityscape::draw() {
    siner += 1;
    const double x0 = origin_x(), y0 = origin_y();
    if (auto_scroll) x_offset -= 0.5;
    const double room_w = eng::world().room_width();
    const int skyline = spr("spr_cutscene_26_cityscape");
    // Self-scrolling gives a new origin each draw, so a held copy would not match again and isn't
    // tried.
    if (auto_scroll || !skyline_held(skyline, x0 + x_offset, y0, room_w))
        tiled_until(skyline, x0 + x_offset, y0, room_w, y0 + 480, room_w, 1);
    if (show_laser_outline) {
        // A negative position marks a wipe not yet started. At 16 a draw it crosses a 640-pixel
        // view in 40 draws, at full alpha; main_alpha applies from then on.
        if (reveal_pos < 0) reveal_pos = camerax();
        const int outline = spr("spr_cutscene_26_cityscape_outline");
        if (!cityscape_reveal) {
            reveal_pos += 16;
            if (reveal_pos >= view_right()) cityscape_reveal = true;
            tiled_until(outline, x0, y0, room_w, y0 + 480, reveal_pos, 1);
        } else {
            tiled_until(outline, x0, y0, room_w, y0 + 480, room_w, main_alpha);
        }
    }
    if (show_laser_beam) {
        // Widens by 4 on each side per draw: from 0 it is 120 pixels across after 15 draws.
        beam_offset = std::min(60.0, beam_offset + 4);
        tiled_until(spr("spr_cutscene_26_beam_pattern"), view_centre() - beam_offset, cameray(), view_centre() + beam_offset,
                    cameray() + 190, view_centre() + beam_offset, main_alpha);
    }
    if (show_mini_fountains) {
        mini_alpha = std::min(1.0, mini_alpha + 0.1);
        each_screen(*this, [&](eng::Instance& s) {
            tiled_until(spr("spr_cutscene_26_beam_pattern"), s.x - 2, cameray(), s.x + 2, cameray() + 190, s.x + 2, mini_alpha);
        });
    }
    if (tender_goodbye) {
        // siner advances once more in each banner block, so the bob and shimmer run faster while
        // the banners are up.
        siner += 1;
        const int banner = int(byebye_sprite);
        const double w = eng::sprite_get_width(banner);
        if (!tender_fly) sinery = 4 * std::sin(siner / 20);
        else sinery -= 10;
        if (tender_reveal_pos < 0) {
            snd_play(snd_find("snd_great_shine"));
            tender_reveal_pos = view_centre() - w;
        }
        if (!tender_reveal) {
            tender_reveal_pos += 8;
            if (tender_reveal_pos >= view_centre() + 2 * w) tender_reveal = true;
        }
        // Half the wiped distance, because the banner is drawn at scale 2. With w 100 and the
        // centre at 320 the left edge is 220; at position 260 it shows 20 source columns, which
        // are 40 pixels.
        const double shown = std::clamp((tender_reveal_pos - (view_centre() - w)) / 2, 0.0, w);
        eng::draw_sprite_part_ext(banner, 0, 0, 0, shown, eng::sprite_get_height(banner), view_centre() - w,
                                  cameray() + 40 + sinery, 2, 2, eng::c_white, 0.8 + 0.2 * std::sin(siner / 8));
    }
    if (tender_cancel) {
        siner += 1;
        const int banner = int(byebye_sprite), stamp = spr("spr_cutscene_27_tender_cancelled");
        const double w = eng::sprite_get_width(banner), h = eng::sprite_get_height(banner);
        const double wc = eng::sprite_get_width(stamp);
        if (tender_cancel_pos < 0) tender_cancel_pos = view_centre() - w - 10;
        // The timer counts down only once the red line is complete, and at -30 both banners are
        // let go. While both blocks run, each takes 10 from sinery, so they leave at 20 pixels a
        // draw.
        if (tender_cancel_pos < view_centre() + w + 10) tender_cancel_pos += 16;
        else if (!tender_fly && --tender_timer <= -30) tender_fly = true;
        if (!tender_fly) sinery = 4 * std::sin(siner / 20);
        else sinery -= 10;
        if (sinery <= -200) tender_goodbye = tender_cancel = false;
        eng::draw_set_colour(eng::c_red);
        eng::draw_rectangle(view_centre() - w - 10, cameray() + 50 + h / 2 + sinery,
                            std::min(tender_cancel_pos, view_centre() + w + 10), cameray() + 54 + h / 2 + sinery, false);
        eng::draw_set_colour(eng::c_white);
        const double shown = std::clamp((tender_cancel_pos - (view_centre() - wc)) / 2, 0.0, wc);
        eng::draw_sprite_part_ext(stamp, 0, 0, 0, shown, eng::sprite_get_height(stamp), view_centre() - wc, cameray() + 120 + sinery,
                                  2, 2, eng::c_white, 0.9 + 0.1 * std::sin(siner / 8));
    }
    if (show_hands) {
        eng::draw_sprite_ext(spr("spr_cutscene_26_laser_hand_right"), 0, hand_right_xpos, cameray() + 80, 2, 2, 0, eng::c_white, 1);
        const int knife = spr("spr_cutscene_26_laser_knife");
        const double kw = eng::sprite_get_width(knife);
        // The knife is hidden below the roofline it stabs into.
        const double visible_h = std::clamp(cameray() + 190 - knife_ypos, 0.0, 2.0 * eng::sprite_get_height(knife)) / 2;
        // visible_h counts source rows: with the view at 0 and a tall enough knife at 100, the
        // roofline at 190 leaves 45 rows, or 90 pixels.
        if (knife_alpha > 0 && visible_h > 0)
            eng::draw_sprite_part_ext(knife, 0, 0, 0, kw, visible_h, view_centre() - kw, knife_ypos, 2, 2, eng::c_white,
                                      std::min(1.0, knife_alpha));
    }
}

// ---- the coaster-track wall ----

void obj_ch2_scene26_wall::create() {
    const int top = spr("spr_cutscene_26_coaster_tile_top"), tile = spr("spr_cutscene_26_coaster_tile");
    // Gives an sx of 43, of 0 in the named room, or of -47 from phase 2 on, which overrides the
    // room.
    double shift = in_room("room_dw_mansion_top_post") ? 43 : 0;
    if (scr_sideb_get_phase() >= 2) shift = 90;
    const double sx = 43 - shift, sy = 360;
    auto band = [&](int sprite, double yy, double w, double h) {
        auto* b = eng::instance_create<obj_looping_tiled_area>(sx, yy);
        b->sprite_index = sprite;
        b->x_pos = sx;
        b->y_pos = yy;
        b->x_scale = b->y_scale = 1;
        b->width = w;
        b->height = h;
        b->room_wide = true;
        b->depth = 1000088;
        return b->id;
    };
    looping_coaster_top = band(top, sy, 6 * eng::sprite_get_width(top), eng::sprite_get_height(top) - 1);
    looping_coaster = band(tile, sy + eng::sprite_get_height(top), 6 * eng::sprite_get_width(tile), 16 * eng::sprite_get_height(tile));
}

void obj_ch2_scene26_wall::step() {
    auto* top = eng::get<obj_looping_tiled_area>(int(looping_coaster_top));
    auto* low = eng::get<obj_looping_tiled_area>(int(looping_coaster));
    if (!top || !low) return;
    // States 1 and 3 move the bands, 2 and 4 hold them. In 1 both rise by 20 a step until the top
    // band has left the view; from then on the lower one scrolls within its place at the same 20,
    // so the climb seems unbroken.
    if (wall_con == 1) {
        top->y_pos -= 20;
        low->y_pos -= 20;
        if (top->y_pos + top->height <= cameray()) {
            wall_con = 2;
            low->loop_vertical = true;
            low->y_speed = -20;
        }
    } else if (wall_con == 3) {
        // The vertical scroll dies away by 1 a step while the sideways one runs at 20: from -20
        // this would take 20 steps.
        if (v_speed < 0) v_speed += 1;
        low->y_speed = v_speed;
        low->x_speed = -20;
        if (v_speed >= 0) {
            wall_con = 4;
            low->y_speed = 0;
        }
    }
}

// ---- the giant Queen's head ----

double obj_ch2_scene26_ridodazuz::raised_y() { return cameray() - 15; }
double obj_ch2_scene26_ridodazuz::hidden_y() { return view_bottom() + 100; }

void obj_ch2_scene26_ridodazuz::create() {
    damaged = global.plot >= 170;
    damagedfx = damaged;
    head_sprite = spr(damaged ? "spr_cutscene_26_queen_giga_head_damaged" : "spr_cutscene_26_queen_giga_head");
    pilot_sprite = spr("spr_cutscene_26_queen_giga_pilot");
    if (damaged) {
        // Measured on the undamaged sprite here, and release does the same, so the head's x
        // doesn't depend on which picture it shows. At scale 2 one sprite width is half the drawn
        // size.
        head_x_pos = view_centre() - eng::sprite_get_width(spr("spr_cutscene_26_queen_giga_head"));
        head_y_pos = cameray() - 15;
    }
    // -1 stands for a y not yet set; release replaces it with the hidden height.
    if (in_room("room_dw_mansion_top")) head_y_pos = scr_sideb_get_phase() < 2 ? hidden_y() : -1;
    // The resting place: the shake jitters around it and a climb moves it.
    rem_head_x_pos = head_x_pos;
    rem_head_y_pos = head_y_pos;
    depth = 1000250;
}

void obj_ch2_scene26_ridodazuz::step() {
    const double hi = raised_y(), lo = hidden_y();
    if (release) {
        // draw shows nothing until head_init is set.
        head_init = true;
        if (head_x_pos < 0) head_x_pos = view_centre() - eng::sprite_get_width(spr("spr_cutscene_26_queen_giga_head"));
        if (head_y_pos == -1) head_y_pos = lo;
        head_y_pos = std::clamp(head_y_pos - 10, hi, lo);
        if (head_y_pos <= hi) release = false;
    }
    if (leave) {
        head_y_pos = std::clamp(head_y_pos + 10, hi, lo);
        if (head_y_pos >= lo) leave = false;
    }
    if (laugh) {
        animsiner += 1;
        if (pilot_alpha == 0) pilot_alpha = 1;
        head_sprite = spr(damaged ? "spr_cutscene_26_queen_giga_head_laugh_damaged" : "spr_cutscene_26_queen_giga_head_laugh");
        anim_index = std::floor(animsiner / 4);
    } else {
        animsiner = 0;
        anim_index = 0;
    }
    // Comes after the laugh so that its face wins in this step; a laugh still switched on takes
    // the face back in the next.
    if (surprised) {
        surprised = false;
        head_sprite = spr(damaged ? "spr_cutscene_26_queen_giga_head_surprised_damaged" : "spr_cutscene_26_queen_giga_head_surprised");
        pilot_alpha = 0;
    }
    // The static goes to the fixed spot where draw puts the goggles, so the pictures line up, and
    // the crack lies 100 nearer than the static.
    if (static_start) {
        static_start = false;
        head_sprite = spr("spr_cutscene_26_queen_giga_head_static");
        pilot_alpha = 0;
        static_happened = true;
        if (eng::Instance* s = ow::create_named("obj_ch2_queen_static", 252, 123)) {
            scr_depth(*s);
            my_static = s->id;
            obj_marker* c = scr_dark_marker(252, 123, spr("spr_cutscene_27_queen_goggles_crack"));
            c->depth = s->depth - 100;
            crack = c->id;
        }
    }
    if (static_stop) {
        static_stop = static_start = static_happened = false;
        pilot_alpha = 1;
        if (exists_named("obj_ch2_queen_static")) {
            ow::destroy_all("obj_ch2_queen_static");
            if (eng::Instance* c = inst(crack)) c->instance_destroy();
        }
    }
    if (damagedfx) {
        smoketimer += 1;
        if (smoketimer >= 3) {
            smoketimer = 0;
            auto puff = [&](double px, double py, double alpha, double hs, double scale) {
                auto* p = eng::instance_create<obj_afterimage_grow>(px, py);
                p->sprite_index = spr("spr_cakesmoke");
                p->gravity = -0.5;
                p->depth = depth + 200;
                p->image_alpha = alpha;
                p->set_hspeed(hs);
                p->image_xscale = p->image_yscale = scale;
                p->visible = true;
            };
            puff(head_x_pos + 300, head_y_pos + 120, 2, eng::random_range(0, 2), 2);
            puff(head_x_pos + 330, head_y_pos + 180, 1.6, eng::random_range(2, 4), 0);
        }
        // A 60-step cycle: a spark at 53, jitter from 55 to 60, then back to 0. During a climb the
        // count is held at 0, because both the jitter and the climb write head_y_pos.
        shaketimer = climb == 1 ? 0 : shaketimer + 1;
        if (shaketimer == 53) {
            auto* z = eng::instance_create<obj_afterimage_grow>(head_x_pos + 240, head_y_pos + 180);
            z->sprite_index = spr("spr_zapkid_spare_electricity");
            z->depth = depth - 10;
            z->gravity = -0.5;
            z->image_alpha = 1.6;
            z->image_xscale = z->image_yscale = 0;
        }
        if (shaketimer >= 55 && shaketimer <= 60) {
            // Offsets start from the remembered place, not from the last one, so the head can't
            // drift.
            head_x_pos = rem_head_x_pos + eng::random_range(-2, 2);
            head_y_pos = rem_head_y_pos + eng::random_range(-1, 1);
        }
        if (shaketimer >= 61) shaketimer = 0;
    }
    if (climb == 1) {
        head_init = true;
        climbtimer += 1;
        // The new height becomes the resting place at step 40, after the 30-step move begun at
        // step 2 is over; otherwise the next shake would throw the head back down.
        if (climbtimer == 1) rem_head_y_pos = head_y_pos;
        if (climbtimer == 2) scr_lerpvar_instance(*this, id, "head_y_pos", rem_head_y_pos, rem_head_y_pos - 120, 30, -3, "out");
        if (climbtimer == 10) {
            snd_play_pitch(snd_find("snd_impact"), 0.5);
            eng::instance_create<obj_shake>(0, 0);
        }
        if (climbtimer == 40) {
            climbtimer = 0;
            climb = 0;
            rem_head_y_pos = head_y_pos;
        }
    }
}

void obj_ch2_scene26_ridodazuz::draw() {
    if (!head_init) return;
    if (static_happened) eng::draw_sprite_ext(spr("spr_cutscene_27_queen_static_goggles"), 0, 252, 123, 2, 2, 0, eng::c_white, 1);
    const int head = int(head_sprite);
    // The roof's edge hides everything below 360 pixels from the view's top.
    const double cut = cameray() + 360;
    // At scale 2 each source row fills two pixels: with the view at 0 and the head at -15, up to
    // 187.5 rows fit above the roof's edge.
    const double h = std::clamp((cut - head_y_pos) / 2, 0.0, double(eng::sprite_get_height(head)));
    if (h <= 0) return;
    const double w = eng::sprite_get_width(head);
    eng::draw_sprite_part_ext(head, anim_index, 0, 0, w, h, head_x_pos, head_y_pos, 2, 2, eng::c_white, 1);
    if (static_start) return;
    if (!damagedfx) {
        const int pilot = int(pilot_sprite);
        // The pilot sits 160 pixels lower than the head, so 80 fewer rows of it fit.
        const double ph = std::clamp((cut - head_y_pos - 160) / 2, 0.0, double(eng::sprite_get_height(pilot)));
        if (ph > 0)
            eng::draw_sprite_part_ext(pilot, anim_index, 0, 0, eng::sprite_get_width(pilot), ph, head_x_pos + 167, head_y_pos + 160, 2, 2,
                                      eng::c_white, pilot_alpha);
    }
    const int hl = spr("spr_cutscene_26_queen_giga_goggles_highlight");
    const double hh = std::clamp((cut - head_y_pos) / 2, 0.0, double(eng::sprite_get_height(hl)));
    if (hh > 0)
        eng::draw_sprite_part_ext(hl, anim_index, 0, 0, eng::sprite_get_width(hl), hh, head_x_pos, head_y_pos, 2, 2, eng::c_white,
                                  pilot_alpha);
}

// ---- the wine laser ----

void obj_ch2_scene26_wine_laser::draw() { advance(true); }

namespace {
// The last laser's surface, kept for the next one: each fresh laser would otherwise ask the
// heap for a whole screen's picture.
int spare_laser_surface = -1;
bool laser_room_left = false;  // between a room's end and the next laser's beat
}  // namespace

// The spare surface is for the next laser of the same scene: it goes when the room is left,
// and so does that of a laser that goes with the room.
void obj_ch2_scene26_wine_laser::room_end() {
    finale::forget_spare_laser();
    laser_room_left = true;
}

namespace finale {
void forget_spare_laser() {
    if (spare_laser_surface >= 0 && eng::surface_exists(spare_laser_surface)) eng::surface_free(spare_laser_surface);
    spare_laser_surface = -1;
}
}  // namespace finale

void obj_ch2_scene26_wine_laser::cleanup() {
    const int surf = int(laser_surface);
    laser_surface = -1;
    if (surf < 0 || !eng::surface_exists(surf)) return;
    // A surface ends with one holder or none: it is freed when the room is being left, kept as the
    // spare if there is none, and freed when another spare already exists.
    if (laser_room_left) eng::surface_free(surf);
    else if (spare_laser_surface < 0 || !eng::surface_exists(spare_laser_surface)) spare_laser_surface = surf;
    else if (surf != spare_laser_surface) eng::surface_free(surf);
}

void obj_ch2_scene26_wine_laser::advance(bool paint) {
    // A laser that runs means the room change is over, so its surface may be kept again.
    laser_room_left = false;
    depth = 96850;
    const double mx = x + 54, my = y - 12, vl = camerax();
    // Below 0 a drop climbs from the beam's start: at -10 it is still there, and 8 calls later, at
    // 0, it is 250 pixels up.
    if (timer < 0) {
        timer += 1.25;
        if (paint) {
            eng::draw_set_colour(wine);
            eng::draw_circle(mx, my - (timer + 10) * 25, 20, false);
        }
    }
    if (paint && trailstart > 0 && trailend < 640) {
        const eng::Color c = eng::merge_colour(wine, eng::c_white, std::clamp((timer - 35) / 10, 0.0, 1.0));
        const double L = vl + trailend, R = vl + trailstart, b0 = ivrana_x - 80, b1 = ivrana_x + 80;
        eng::draw_set_colour(c);
        if (L < b0) eng::draw_rectangle(L, 310, std::min(b0, R), 314, false);
        // The strip is split at a 160-pixel span around ivrana_x. col is how much of the span is
        // already gone on the left and w is how much is left to draw: with L 40 past b0 and R 200
        // past it, col is 40 and w is 120.
        const double col = std::clamp(L - b0, 0.0, 160.0), w = std::clamp(R - b0, 0.0, 160 - col);
        if (col < 160 && w > 0) eng::draw_sprite_part_ext(spr("spr_cutscene_26_laser_swerve"), 0, col, 0, w, 160, b0 + col, 272, 1, 1, c, 1);
        if (R > b1) eng::draw_rectangle(std::max(L, b1), 310, R, 314, false);
        eng::draw_set_colour(eng::c_white);
    }
    if (timer >= 40) {
        if (timer < 41) {
            obj_shake* s = eng::find<obj_shake>();
            if (!s) s = eng::instance_create<obj_shake>(0, 0);
            s->shakex = s->shakey = 2;
            s->permashake = 1;
        }
        // The explosions walk right by 50 pixels per unit of timer. trailend follows 30 behind, so
        // they eat the strip from the left.
        const double ex = vl + (timer - 40) * 50 - 50 + eng::random_range(-15, 15);
        const double ey = 230 + 5 * eng::irandom(5);
        auto* e = eng::instance_create<obj_animation_dx>(ex, ey);
        e->sprite_index = spr("spr_explosion_round");
        e->image_xscale = e->image_yscale = 2;
        e->image_speed = 0.75;
        scr_depth(*e);
        trailend = ex - 30 - vl;
        if (std::fmod(explosioncount, 3) == 0) snd_play(snd_find("snd_badexplosion"));
        explosioncount += 1;
        // Leaving the view alone doesn't end the laser: at least 24 explosions must have gone off.
        if (ex > vl + 680 && explosioncount >= 24) {
            eng::with<obj_shake>([](obj_shake& s) { s.instance_destroy(); });
            instance_destroy();
            return;
        }
    }
    if (timer >= 50) {
        timer += 1;
        // timer arrives from below 50 by 0.75, so after the added 1 it is under 52 just once, and
        // the 40 drops are thrown a single time. They lie 4 pixels apart along the beam's last
        // direction, the farther ones faster.
        if (timer < 52)
            for (int k = 0; k < 40; ++k) {
                auto* d = eng::instance_create<obj_ch2_scene26_wine_laser_splash>(mx + eng::lengthdir_x(4 * k, 80),
                                                                                   my + eng::lengthdir_y(4 * k, 80));
                d->set_direction(80 + eng::random_range(-5, 5));
                d->set_speed(k / 5.0 + 0.5);
                d->gravity = 0.5;
                d->depth = 1000001;
            }
        return;
    }
    // The sweep runs from 90 to 440 degrees, which is 80, nearly a full turn. The angles before
    // and after the timer's step bound the wedge swept in this call, so fast turning leaves no
    // gaps.
    last_angle = 90 + 350 * scr_ease_inout(timer / 50, 6);
    if (timer >= 0) timer += timer <= 40 ? 1.75 : 0.75;
    current_angle = 90 + 350 * scr_ease_inout(timer / 50, 6);
    const double offset = std::min(10.0, std::fabs(last_angle - current_angle));
    // Held at 20 until the ease is half done, then thinning to 2.
    beam_power = std::clamp(40 * (1 - scr_ease_inout(timer / 50, 6)), 2.0, 20.0);
    const double len = timer < 0 ? (timer + 10) * 25 : 1200;
    // Where the beam first meets the ground inside the view the trail starts; from then on it
    // reaches past the right edge.
    if (trailstart < 640) {
        // dy is the downward share of one unit along the beam; dividing the distance to row 315 by
        // it gives the length to the ground. A hit at or left of the view's edge leaves trailstart
        // at 0 or less, and the next call tries again.
        const double dy = eng::lengthdir_y(1, current_angle);
        if (dy > 0) {
            const double t = (315 - my) / dy;
            const double gx = mx + eng::lengthdir_x(t, current_angle) - vl;
            if (trailstart > 0 && trailstart < 640) trailstart = 700;
            else trailstart = gx;
        } else if (trailstart > 0) {
            trailstart = 700;
        }
    }
    // Timing and trail have to change above this line, or an unpainted call would fall out of step
    // with a painted one.
    if (!paint) return;
    int surf = int(laser_surface);
    // A surface just taken holds anything: it is cleared whole once, and from then on only
    // where the beam lay last frame, all else having stayed clear since.
    bool fresh = false;
    if (!eng::surface_exists(surf)) {
        fresh = true;
        const bool spare = spare_laser_surface >= 0 && eng::surface_exists(spare_laser_surface) &&
                           eng::surface_get_width(spare_laser_surface) == 640 &&
                           eng::surface_get_height(spare_laser_surface) == 480;
        laser_surface = spare ? spare_laser_surface : eng::surface_create(640, 480);
        // The spare now belongs to this laser alone; cleanup hands it back.
        if (spare) spare_laser_surface = -1;
        surf = int(laser_surface);
    }
    // On the beam's surface x runs from the view's left edge and y is the room's.
    const double sx = mx - vl;
    // a and b lie beam_power to either side of the start, c and d at the far end, each turned
    // outwards by offset, so the coloured beam reaches past the white core.
    const double ax = sx + eng::lengthdir_x(beam_power, current_angle + 90), ay = my + eng::lengthdir_y(beam_power, current_angle + 90);
    const double bx = sx + eng::lengthdir_x(beam_power, current_angle - 90), by = my + eng::lengthdir_y(beam_power, current_angle - 90);
    const double cx = ax + eng::lengthdir_x(len, current_angle + offset), cy = ay + eng::lengthdir_y(len, current_angle + offset);
    const double dx = bx + eng::lengthdir_x(len, last_angle - offset), dy = by + eng::lengthdir_y(len, last_angle - offset);
    // The beam's box on the surface, whole pixels, a pixel wider all round than its corners.
    const double px_l = std::min({ax, bx, cx, dx, sx, sx + eng::lengthdir_x(len, current_angle), sx + eng::lengthdir_x(len, last_angle)});
    const double px_r = std::max({ax, bx, cx, dx, sx, sx + eng::lengthdir_x(len, current_angle), sx + eng::lengthdir_x(len, last_angle)});
    const double px_t = std::min({ay, by, cy, dy, my, my + eng::lengthdir_y(len, current_angle), my + eng::lengthdir_y(len, last_angle)});
    const double px_b = std::max({ay, by, cy, dy, my, my + eng::lengthdir_y(len, current_angle), my + eng::lengthdir_y(len, last_angle)});
    // Coordinates that aren't finite give no usable box, so the whole surface is taken.
    const bool boxed = std::isfinite(px_l) && std::isfinite(px_r) && std::isfinite(px_t) && std::isfinite(px_b);
    const double bl = boxed ? std::clamp(std::floor(px_l) - 2, 0.0, 640.0) : 0;
    const double br = boxed ? std::clamp(std::ceil(px_r) + 2, 0.0, 640.0) : 640;
    const double bt = boxed ? std::clamp(std::floor(px_t) - 2, 0.0, 480.0) : 0;
    const double bb = boxed ? std::clamp(std::ceil(px_b) + 2, 0.0, 480.0) : 480;
    eng::surface_set_target(surf);
    if (fresh || eng::draw_get_alpha() < 1) {
        eng::draw_clear_alpha(eng::c_black, 0);
    } else if (drawn_right >= drawn_left && drawn_bottom >= drawn_top) {
        const double alpha = eng::draw_get_alpha();
        const bool blending = eng::get_blend_enable();
        eng::set_blend_enable(false);
        eng::draw_set_colour(eng::c_black);
        eng::draw_set_alpha(0);
        eng::draw_rectangle(drawn_left - 1, drawn_top - 1, drawn_right + 1, drawn_bottom + 1, false);
        eng::draw_set_alpha(alpha);
        eng::set_blend_enable(blending);
    }
    // Kept for the next call's erase; a box smaller than what is drawn would leave streaks behind.
    drawn_left = bl;
    drawn_top = bt;
    drawn_right = br;
    drawn_bottom = bb;
    eng::draw_set_colour(wine);
    eng::draw_triangle(ax, ay, bx, by, cx, cy, false);
    eng::draw_triangle(bx, by, dx, dy, cx, cy, false);
    eng::draw_set_colour(eng::c_white);
    eng::draw_triangle(sx, my, sx + eng::lengthdir_x(len, current_angle), my + eng::lengthdir_y(len, current_angle),
                       sx + eng::lengthdir_x(len, last_angle), my + eng::lengthdir_y(len, last_angle), false);
    // The beam stops at the ground, except around Ivrana, where the swerve shapes the cut.
    eng::set_blend_mode(eng::bm_subtract);
    // Only the beam's box holds anything to cut.
    auto cut_in_box = [&](double x0, double y0, double x1, double y1) {
        x0 = std::max(x0, bl - 1);
        y0 = std::max(y0, bt - 1);
        x1 = std::min(x1, br + 1);
        y1 = std::min(y1, bb + 1);
        if (x0 <= x1 && y0 <= y1) cut_away(x0, y0, x1, y1);
    };
    cut_in_box(0, 315, ivrana_x - vl - 80, 480);
    cut_in_box(0, 345, 640, 480);
    // Cut at full strength, nothing is left below row 345 to take from or to show: only the
    // swerve's rows above it matter.
    const bool cut_clear = eng::draw_get_alpha() >= 1;
    const int swerve = spr("spr_cutscene_26_laser_swerve");
    const double swerve_rows = std::min<double>(eng::sprite_get_height(swerve), 345 - 313);
    // draw_sprite_part ignores the sprite's origin, so the short form matches the full one only
    // when the origin is 0, 0.
    if (cut_clear && eng::sprite_get_xoffset(swerve) == 0 && eng::sprite_get_yoffset(swerve) == 0)
        eng::draw_sprite_part(swerve, 1, 0, 0, eng::sprite_get_width(swerve), swerve_rows, ivrana_x - vl, 313);
    else
        eng::draw_sprite(swerve, 1, ivrana_x - vl, 313);
    eng::set_blend_mode(eng::bm_normal);
    eng::surface_reset_target();
    // Outside the beam's box the surface is clear, and clear pixels leave the view as it was.
    const double shown_b = std::min(bb, cut_clear ? 345.0 : 480.0);
    if (br > bl && shown_b > bt) eng::draw_surface_part(surf, bl, bt, br - bl, shown_b - bt, vl + bl, cameray() + bt);
}

// Losing 0.25 a draw, a drop lasts between 4 and 16 draws unless it leaves the view first.
void obj_ch2_scene26_wine_laser_splash::create() { radius = eng::random_range(1, 4); }

void obj_ch2_scene26_wine_laser_splash::step() {
    if (y > cameray() + 500 || x > camerax() + 700 || x < camerax() - 60) instance_destroy();
}

void obj_ch2_scene26_wine_laser_splash::draw() {
    eng::draw_set_colour(wine);
    eng::draw_circle(x, y, radius, false);
    eng::draw_set_colour(eng::c_white);
    radius -= 0.25;
    if (radius <= 0) instance_destroy();
}

// ---- the rising rocks ----

void obj_ch2_scene26_rockstarter::step() {
    sourcelayer = smallrocks ? "BG_Rocks_Small" : "BG_Rocks";
    const int layer = finale::rock_layer(smallrocks);
    // Takes the layer's depth, so the picture sits in the same drawing order as the layer that
    // replaces it.
    depth = eng::layer_get_depth(layer);
    y -= smallrocks ? 2 : 5;
    if (y <= cameray()) {
        // The layer takes over at the height the picture has reached, which may be a few pixels
        // above the view's top, so the change doesn't show as a jump.
        eng::layer_set_visible(layer, true);
        eng::layer_y(layer, y);
        instance_destroy();
    }
}

void obj_ch2_scene26_rockstarter::draw() {
    if (!smallrocks) {
        eng::draw_sprite(spr("spr_cutscene_26_rocks_bg"), 0, x, y);
        return;
    }
    const int s = spr("spr_cutscene_26_rocks_bg_2");
    // The small picture is laid out two by two, 320 by 240 apart, to fill the view.
    for (double dy : {0.0, 240.0})
        for (double dx : {0.0, 320.0}) eng::draw_sprite_ext(s, 0, x + dx, y + dy, 1, 1, 0, small_rock_tint, 1);
}

void obj_ch2_scene26_rock_dog::create() {
    image_xscale = image_yscale = 2;
    depth = 1000200;
    x = camerax() + 557;
    sprite_index = spr("spr_cutscene_26_rock_dog");
    image_speed = 0;
}

void obj_ch2_scene26_rock_dog::step() {
    timer += 1;
    if (dog) image_angle = image_angle + rotation;
    // The look changes only at this wrap of 480 pixels. At 5 a step a round takes 96 steps.
    if (y <= cameray() - 45) {
        image_angle = 0;
        y += 480;
        const bool was_dog = dog;
        // The chance is about 1 in 100 per round from step 900 on, and was_dog rules out two dogs
        // in a row.
        dog = timer >= 900 && !was_dog && eng::random(1) >= 0.99;
        if (dog) {
            sprite_index = spr("spr_dog_walk");
            rotation = eng::random_range(1, 2) * (eng::irandom(1) == 0 ? -1 : 1);
            image_speed = 0.5;
        } else {
            sprite_index = spr("spr_cutscene_26_rock_dog");
            image_index = 0;
            image_speed = 0;
        }
    }
    y -= 5;
}

void obj_ch2_scene26_rock::create() {
    image_xscale = image_yscale = 2;
    depth = 10000300;
}

void obj_ch2_scene26_rock::step() {
    timer += 1;
    // timer isn't reset, so the wait of 30 steps applies to the first rise; later ones restart in
    // the step after con returns to 1.
    if (timer >= 30 && con == 1) {
        y = view_bottom() + 100;
        if (eng::random(1) >= 0.99) {
            sprite_index = spr("spr_dog_sleep");
            image_speed = 0.25;
        } else {
            sprite_index = spr("spr_cutscene_26_rock_dog");
            image_index = 0;
            image_speed = 0;
        }
        con = 2;
    }
    // Runs in the same step that con became 2. The -100 is a height in the room, not one measured
    // from the view.
    if (con == 2) {
        y -= 5;
        if (y <= -100) con = 1;
    }
}
