/*
 * Paints flat coloured shapes of characters only where a pillar covers them, with the render
 * target's alpha channel as the mask. obj_silhouette_base makes one obj_following_silhouette for
 * the player and for each follower present; on draw, each of those clears the mask, stamps the
 * obj_silhouette_cover pillars into it and paints its target through it. obj_matching_silhouette
 * does the same in one pass with two pillars of its own. Render state outlives each call, so
 * mask_begin, masked_begin and masked_end must run in that order, and a return between them would
 * leave later drawing masked or tinted.
 */
#include "game/fx/silhouettes.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/mathx.h"
#include "engine/render/draw.h"
#include "engine/render/sprite_query.h"
#include "game/fx/fx_util.h"
#include "game/overworld/caterpillar.h"
#include "game/overworld/obj_mainchara.h"
#include "game/util/draw_sprites.h"

namespace fx {
// The match is exact and case-sensitive. The fallback equals the starting color of
// obj_following_silhouette, so a name not listed here leaves a silhouette as it was.
double silhouette_colour(const std::string& name) {
    if (name == "zunka") return 13138410;
    if (name == "akwen") return 1959605;
    if (name == "ivrana") return 65535;
    return 15245824;
}
}  // namespace fx

namespace {
// Starts a mask: blending off, only alpha written, the whole room cleared to alpha 0.
void mask_begin() {
    // With normal blending a rectangle of alpha 0 would leave the old alpha in place, so blending
    // has to be off for the clear to work.
    eng::set_blend_enable(false);
    eng::set_colour_write(false, false, false, true);
    fx::rect(-10, -10, fx::room_w() + 10, fx::room_h() + 10, eng::c_black, 0);
}
// Draws flat colour only where the mask holds alpha.
void masked_begin(eng::Color c) {
    eng::set_colour_write(true, true, true, true);
    eng::set_blend_enable(true);
    // Source is weighted by the alpha already on the target. Where the mask is 1, an opaque pixel
    // replaces what is there and alpha stays 1; where it is 0, the picture and the 0 both stay, so
    // overlapping copies never spread past the mask.
    eng::set_blend_ext(eng::bm_dest_alpha, eng::bm_inv_dest_alpha);
    eng::set_alpha_test(true, 0);
    eng::set_fog(true, c);
}
void masked_end() {
    eng::set_fog(false);
    eng::set_alpha_test(false);
    eng::set_colour_write(true, true, true, true);
    eng::set_blend_enable(true);
    eng::set_blend_mode(eng::bm_normal);
}
// A box in room units, edges included.
struct Box {
    // Both tests expect x0 <= x1 and y0 <= y1, which is why the code that fills a Box sorts its
    // corners. Boxes that only touch still meet.
    double x0, y0, x1, y1;
    bool meets(const Box& o) const { return x0 <= o.x1 && o.x0 <= x1 && y0 <= o.y1 && o.y0 <= y1; }
    bool inside(const Box& o) const { return x0 >= o.x0 && y0 >= o.y0 && x1 <= o.x1 && y1 <= o.y1; }
};
// Everything sprite s drawn at (x, y) could touch, `spare` units wider on every side.
Box sprite_box(int s, double x, double y, double xs, double ys, double angle, double spare) {
    const double ox = eng::sprite_get_xoffset(s), oy = eng::sprite_get_yoffset(s);
    const double l = -ox * xs, r = (eng::sprite_get_width(s) - ox) * xs;
    const double t = -oy * ys, b = (eng::sprite_get_height(s) - oy) * ys;
    if (angle != 0) {
        // A turned sprite stays within a circle around its origin whose radius reaches the
        // farthest corner. With l = -20, r = 20, t = -80 and b = 0 that is hypot(20, 80), about
        // 82.5, plus spare.
        const double reach =
            std::hypot(std::max(std::abs(l), std::abs(r)), std::max(std::abs(t), std::abs(b))) +
            spare;
        return {x - reach, y - reach, x + reach, y + reach};
    }
    // A negative scale mirrors the sprite and swaps its edges, so min and max put them back in
    // order.
    return {x + std::min(l, r) - spare, y + std::min(t, b) - spare, x + std::max(l, r) + spare,
            y + std::max(t, b) + spare};
}
// The ring is four whole copies shifted by 2, not a hollow shape. The caller must remove the
// middle, either by cutting it out of the mask beforehand or by painting over it afterwards.
void shape(int s, double f, double x, double y, double xs, double ys, eng::Color c, bool ring) {
    if (ring) {
        const double d[4][2] = {{-2, 0}, {2, 0}, {0, -2}, {0, 2}};
        for (const auto& o : d) eng::draw_sprite_ext(s, f, x + o[0], y + o[1], xs, ys, 0, c, 1);
    } else {
        eng::draw_sprite_ext(s, f, x, y, xs, ys, 0, c, 1);
    }
}
}  // namespace

VEL_REGISTER(obj_silhouette_cover) {}
obj_silhouette_cover::obj_silhouette_cover() {
    sprite_index = fx::spr("spr_silhouette_cover_body");
}
void obj_silhouette_cover::create() { depth = 5000; }
int obj_silhouette_cover::cap() const {
    static const char* caps[7] = {"spr_silhouette_cover_top_0", "spr_silhouette_cover_top_1",
                                  "spr_silhouette_cover_top_2", "spr_silhouette_cover_top_3",
                                  "spr_silhouette_cover_top_4", "spr_silhouette_cover_top_5",
                                  "spr_silhouette_cover_top_6"};
    const int t = int(top_type);
    // The fraction is dropped, so 3.9 picks cap 3, and a value outside 0 to 6 falls back to cap 0
    // instead of reading past the array.
    return fx::spr(caps[t >= 0 && t <= 6 ? t : 0]);
}
void obj_silhouette_cover::draw() {
    const double w = eng::sprite_get_width(sprite_index) * image_xscale, rh = fx::room_h();
    // This backing goes down first and shows as a 4 unit rim around the tiles. The column runs to
    // the room's bottom whatever image_yscale is.
    fx::rect(x - 4, y - 4, x + w + 5, rh, eng::Color(6699283));
    fx::tiled(sprite_index, 0, x, y, x, y, x + w, rh, 2, 2);
    const int c = cap();
    // The cap is drawn at double size, so it starts twice its height above y: a cap 20 high starts
    // at y - 40.
    eng::draw_sprite_ext(c, 0, x, y - 2 * eng::sprite_get_height(c), 2, 2, 0, eng::c_white, 1);
}

VEL_REGISTER(obj_following_silhouette) {}
obj_following_silhouette::obj_following_silhouette() {
    usprite = fx::spr("spr_ivrana_walk_up_lw");
    dsprite = fx::spr("spr_ivrana_walk_down_lw");
    lsprite = fx::spr("spr_ivrana_walk_left_lw");
    rsprite = fx::spr("spr_ivrana_walk_right_lw");
}

// Everything is drawn from the target's position, frame and scale; this instance's own x and y are
// not used. It removes itself once the target's id is no longer found, and a hidden target ends
// the draw before any render state is touched.
void obj_following_silhouette::draw() {
    eng::Instance* t = eng::world().find_active_id(int(target_char));
    if (!t) {
        instance_destroy();
        return;
    }
    if (!t->visible) return;
    if (init == 0) {
        init = 1;
        // Looked up once, on the first draw with a visible target. The player, or a target whose
        // name is not a string, keeps the color already set.
        const eng::Value n = t->field("name");
        if (!t->is<obj_mainchara>() && n.is_string()) color = fx::silhouette_colour(n.str());
    }
    int s = t->sprite_index;
    if (!copy_sprite) {
        auto own = [t](const char* f) {
            const eng::Value v = t->field(f);
            // A missing field gives -2 rather than -1, so it can't match a target whose
            // sprite_index is -1.
            return v.is_number() ? eng::to_int(v.num()) : -2;
        };
        // The target's four walk sprites are swapped for this object's own set by direction. A
        // sprite that matches none of them is drawn unchanged.
        const int u = own("usprite"), d = own("dsprite"), l = own("lsprite"), r = own("rsprite");
        if (s == u)
            s = int(usprite);
        else if (s == d)
            s = int(dsprite);
        else if (s == l)
            s = int(lsprite);
        else if (s == r || s == fx::spr("spr_ivrana_walk_face_up_dw"))
            s = int(rsprite);
    }
    depth = 4000;
    mask_begin();
    // Blending is still off, so without the alpha test the transparent pixels of one pillar would
    // write 0 over the alpha of a pillar stamped before it.
    eng::set_alpha_test(true, 0);
    // The colour goes down only where a pillar left alpha in the mask: a character clear of
    // every pillar, inside the cleared room, paints nothing, so its paint is skipped.
    const Box who = sprite_box(s, t->x, t->y, t->image_xscale, t->image_yscale, 0, 2 + 4);
    // The mask was cleared only as far as 10 units past the room. Beyond that the alpha is left
    // over from earlier drawing, so a character reaching out there is always painted.
    bool behind = !who.inside({-10, -10, fx::room_w() + 10, fx::room_h() + 10});
    eng::with<obj_silhouette_cover>([this, &who, &behind](obj_silhouette_cover& c) {
        Box cover{};
        if (tiled_cover) {
            const double w = eng::sprite_get_width(c.sprite_index),
                         h = eng::sprite_get_height(c.sprite_index);
            // The mask covers the pillar's size scaled by image_yscale, so that scale decides how
            // far down a silhouette can show.
            fx::tiled(c.sprite_index, 0, c.x, c.y, c.x, c.y, c.x + w * c.image_xscale,
                      c.y + h * c.image_yscale, 2, 2);
            const double x0 = c.x, y0 = c.y, x1 = x0 + w * c.image_xscale,
                         y1 = y0 + h * c.image_yscale;
            cover = {std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
        } else {
            eng::draw_sprite_ext(c.sprite_index, c.image_index, c.x, c.y, c.image_xscale,
                                 c.image_yscale, c.image_angle, eng::c_white, 1);
            cover = sprite_box(c.sprite_index, c.x, c.y, c.image_xscale, c.image_yscale,
                               c.image_angle, 0);
        }
        behind = behind || who.meets(cover);
    });
    if (outline) {
        eng::set_blend_enable(true);
        // Zero for both factors writes alpha 0 wherever the character has visible pixels, which
        // cuts its body out of the mask. Colour writes are still off, so the picture is untouched,
        // and the ring painted next survives only as a rim outside the body.
        eng::set_blend_ext(eng::bm_zero, eng::bm_zero);
        eng::draw_sprite_ext(s, t->image_index, t->x, t->y, t->image_xscale, t->image_yscale, 0,
                             eng::c_white, 1);
    }
    masked_begin(eng::Color(color));
    // Only the paint depends on behind. The calls around it still run, because masked_end has to
    // undo mask_begin either way.
    if (behind)
        shape(s, t->image_index, t->x, t->y, t->image_xscale, t->image_yscale, eng::Color(color),
              outline);
    masked_end();
}

VEL_REGISTER(obj_silhouette_base) {}
// Silhouettes are made once, for the characters that exist at this moment; one that joins later
// gets none. Targets are held by id, so a silhouette can notice when its character is gone.
void obj_silhouette_base::create() {
    depth = 200;
    outline = true;
    const double cy = fx::view_y() - 100;
    const bool ring = outline;
    auto make = [&](eng::Instance& t) {
        auto* s = eng::instance_create<obj_following_silhouette>(x, cy);
        s->target_char = t.id;
        s->outline = ring;
    };
    if (auto* p = eng::find<obj_mainchara>()) make(*p);
    eng::with<obj_caterpillarchara>([&](obj_caterpillarchara& c) { make(c); });
}

VEL_REGISTER(obj_matching_silhouette) {}
void obj_matching_silhouette::draw_end() {
    auto* p = eng::find<obj_mainchara>();
    auto* f = eng::find<obj_caterpillarchara>();
    // The pillars shift against the view by a quarter of its position. With the view at x 200, k
    // is 50 and the left frame spans 248 to 352.
    const double cx = fx::view_x(), k = cx / 4;
    fx::rect(298 - k, 40, 402 - k, 480, eng::Color(15763502));
    fx::rect(598 - k, 80, 702 - k, 480, eng::Color(15763502));
    fx::rect(300 - k, 42, 400 - k, 480, eng::c_black);
    fx::rect(600 - k, 82, 700 - k, 480, eng::c_black);
    mask_begin();
    // Only the inner 100 units of each pillar go into the mask, so silhouettes never cover the 2
    // unit frame.
    fx::rect(300 - k, 0, 400 - k, 480, eng::c_black, 1);
    fx::rect(600 - k, 0, 700 - k, 480, eng::c_black, 1);
    auto walk_sprite = [](eng::Instance& who, const char* u, const char* d, const char* l,
                          const char* r) {
        auto own = [&who](const char* f) {
            const eng::Value v = who.field(f);
            return v.is_number() ? eng::to_int(v.num()) : -2;
        };
        const int s = who.sprite_index;
        if (s == own("usprite")) return fx::spr(u);
        if (s == own("dsprite")) return fx::spr(d);
        if (s == own("lsprite")) return fx::spr(l);
        if (s == own("rsprite")) return fx::spr(r);
        return s;
    };
    auto paint = [&](eng::Instance& who, int s, eng::Color c) {
        // Called for each character, since the outline step of the one before leaves the fog
        // black.
        masked_begin(c);
        shape(s, who.image_index, who.x, who.y, who.image_xscale, who.image_yscale, c, outline);
        if (outline) {
            // The filled black copy hides the middle of the ring and blends into the black pillar
            // face, leaving the coloured rim.
            eng::set_fog(true, eng::c_black);
            shape(s, who.image_index, who.x, who.y, who.image_xscale, who.image_yscale,
                  eng::c_black, false);
        }
    };
    auto draw_player = [&] {
        if (!p) return;
        const int s = copy_sprite
                          ? p->sprite_index
                          : walk_sprite(*p, "spr_vrellu", "spr_vrelld", "spr_vrelll", "spr_vrellr");
        paint(*p, s, eng::Color(color));
    };
    auto draw_follower = [&] {
        if (!f) return;
        paint(*f,
              walk_sprite(*f, "spr_ivrana_walk_up_lw", "spr_ivrana_walk_down_lw",
                          "spr_ivrana_walk_left_lw", "spr_ivrana_walk_right_lw"),
              eng::c_yellow);
    };
    // Whoever is drawn second lies on top. With the follower at y 100, a player at 110 gives 92
    // and goes under; at 120 it gives 102 and goes over. Without a follower the first branch draws
    // the player alone, and without a player the second draws just the follower.
    if (!f || (p && p->y - 18 < f->y)) {
        draw_player();
        draw_follower();
    } else {
        draw_follower();
        draw_player();
    }
    masked_end();
}
