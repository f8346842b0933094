/*
 * Gives characters and props shadows by means of marker instances that copy their sprite, image
 * and position in end_step, once the step's movement is done. The general maker lists its subjects
 * one time and keeps two markers for each, a flipped one on the floor and a tinted one in front.
 * The fireworks maker uses markers only for the front copies and paints the floor shadows itself
 * in draw, through a mask held in the alpha channel. There, frontshadOpacity ties the two
 * callbacks together: end_step starts its rise and fall, and draw uses it for both mask and
 * darkness. Subjects and markers are held by id and looked up again each frame, so one that is
 * gone is skipped.
 */
#include "game/fx/shadows.h"

#include "engine/render/draw.h"
#include "engine/render/sprite_query.h"
#include "game/core/flags.h"
#include "game/fx/fx_util.h"
#include "game/overworld/caterpillar.h"
#include "game/overworld/interact.h"
#include "game/overworld/markers.h"
#include "game/overworld/obj_mainchara.h"
#include "game/util/tweens.h"

VEL_REGISTER(obj_shadowMaker) {}
void obj_shadowMaker::create() { type = fx::in_room("room_dw_mansion_east_3f_projection") ? 1 : 0; }

void obj_shadowMaker::end_step() {
    // Runs once, on the first end_step, as init is 2 afterwards. Anything created later gets no
    // shadow from this maker.
    if (timer == 0 && init == 0) {
        if (type == 0) {
            for (eng::Instance* i : eng::world().snapshot())
                if (i->is_alive() && i != this && i->visible && i->sprite_index >= 0 &&
                    i->depth >= 5000 && i->depth <= 100000)
                    listinstance.push_back(i->id);
        } else {
            if (auto* p = eng::find<obj_mainchara>()) listinstance.push_back(p->id);
            fx::with_named("obj_npc_butler",
                           [this](eng::Instance& b) { listinstance.push_back(b.id); });
            eng::with<obj_caterpillarchara>(
                [this](obj_caterpillarchara& c) { listinstance.push_back(c.id); });
        }
        // Markers are made only after the list is complete, so none can be taken for a subject.
        // The three lists run in parallel: entry k in each belongs to the same subject.
        for (size_t k = 0; k < listinstance.size(); ++k) {
            shadow.push_back(eng::instance_create<obj_marker>(x, y)->id);
            frontshadow.push_back(eng::instance_create<obj_marker>(x, y)->id);
        }
        instancemax = double(listinstance.size());
        init = 2;
    }
    timer += 1;
    for (size_t k = 0; k < listinstance.size(); ++k) {
        eng::Instance* i = eng::world().find_active_id(listinstance[k]);
        eng::Instance* fl = eng::world().find_active_id(shadow[k]);
        eng::Instance* fr = eng::world().find_active_id(frontshadow[k]);
        // A missing subject or marker skips the entry but does not erase it, which would shift the
        // indexes of the rest.
        if (!i || !fl || !fr) continue;
        fl->sprite_index = i->sprite_index;
        fl->image_index = i->image_index;
        fl->image_speed = 0;
        fl->image_xscale = i->image_xscale;
        // The minus turns the copy upside down and shadLength stretches it: a scale of 2 with a
        // length of 0.5 gives -1.
        fl->image_yscale = -(i->image_yscale * shadLength);
        fl->x = i->x;
        // The marker's drawn height is negative like its scale, so the product lies below the feet.
        fl->y = i->y + eng::sprite_get_height(fl->sprite_index) * fl->image_yscale * fl->image_yscale - 4;
        fl->image_blend = eng::Color(floorShadowColor);
        fl->image_alpha = floorshadOpacity;
        // Well past the 100000 limit of the subjects picked by depth, so the floor copy lies
        // behind them, while the front copy's depth of one less than its subject's puts it just
        // over it.
        fl->depth = 900000;
        fr->sprite_index = i->sprite_index;
        fr->image_index = i->image_index;
        fr->image_speed = 0;
        fr->image_xscale = i->image_xscale;
        fr->image_yscale = i->image_yscale;
        fr->x = i->x;
        // Set 4 pixels lower than the subject, the tinted copy leaves a thin strip along the top
        // untinted, like a lit edge.
        fr->y = i->y + 4;
        fr->image_blend = eng::Color(frontShadowColor);
        fr->image_alpha = frontshadOpacity;
        fr->depth = i->depth - 1;
    }
}

// ---- The fireworks' shadows ----

namespace {
bool maze() { return fx::in_room("room_dw_cyber_maze_fireworks"); }
// Gives the solid visited last, or null when there is none, so with several solids only that one
// gets a shadow.
eng::Instance* last_solid() {
    eng::Instance* last = nullptr;
    eng::with<obj_interactablesolid>([&last](obj_interactablesolid& s) { last = &s; });
    return last;
}
}  // namespace

VEL_REGISTER(obj_cyber_shadowMaker_fireworks) {}
void obj_cyber_shadowMaker_fireworks::create() {
    depth = fx::on_the_slide() ? 80000 : 900000;
    if (maze()) is_active = fx::flag(hackerrecruited) == 1;
    int n = eng::find<obj_mainchara>() ? 1 : 0;
    eng::with<obj_caterpillarchara>([&n](obj_caterpillarchara& c) {
        scr_caterpillar_interpolate(c);
        ++n;
    });
    n += eng::count<obj_interactablesolid>();
    for (int k = 0; k < n; ++k) {
        auto* m = eng::instance_create<obj_marker>(x, y);
        m->image_speed = 0;
        shadow_char.push_back(m->id);
    }
    shadow_total = n;
    // The solid uses the last slot, and its sprite and position are copied only here. end_step
    // refreshes just its alpha and depth, so the solid is taken to stand still.
    if (eng::Instance* s = last_solid(); s && !shadow_char.empty()) {
        if (auto* m = eng::world().find_active_id(shadow_char.back())) {
            m->sprite_index = s->sprite_index;
            m->image_index = s->image_index;
            m->image_xscale = m->image_yscale = 2;
            m->x = s->x;
            m->y = s->y + 4;
            m->image_blend = eng::Color(frontShadowColor);
            m->image_alpha = frontshadOpacity;
        }
    }
}

void obj_cyber_shadowMaker_fireworks::end_step() {
    if (!is_active && !inactive_cleanup) return;
    // Keeps the work going after is_active is cleared, until at least 60 frames have passed and
    // the opacity is down to 0, so a shadow can finish fading.
    if (inactive_cleanup) {
        cleanup_timer += 1;
        if (cleanup_timer >= 60 && frontshadOpacity <= 0) inactive_cleanup = false;
    }
    // Tick 1 starts the rise to 0.6 and tick 25 the fall to 0, and clearing both flag and timer
    // readies the next flash. fade_cleanup holds this off while draw is dimming the same value.
    // The tween finds the field by its name as a string, so renaming the field means changing it
    // here too.
    if (fade_in && !fade_cleanup) {
        fade_timer += 1;
        if (fade_timer == 1) scr_lerpvar_instance(id, "frontshadOpacity", 0.0, 0.6, 5);
        if (fade_timer == 25) {
            fade_in = false;
            fade_timer = 0;
            scr_lerpvar_instance(id, "frontshadOpacity", 0.6, 0, 15);
        }
    }
    const eng::Color c = eng::Color(frontShadowColor);
    // Slots are fixed by caller: 0 for the player, 1 and 2 for the two named followers. The bounds
    // test matters because create makes only as many markers as it counted.
    auto copy = [&](size_t slot, eng::Instance& who, double xs, double ys) {
        if (slot >= shadow_char.size()) return;
        eng::Instance* m = eng::world().find_active_id(shadow_char[slot]);
        if (!m) return;
        m->sprite_index = who.sprite_index;
        m->image_index = who.image_index;
        m->image_xscale = xs;
        m->image_yscale = ys;
        m->x = who.x;
        m->y = who.y + 4;
        m->image_blend = c;
        m->image_alpha = frontshadOpacity;
        m->depth = who.depth - 1;
    };
    if (auto* p = eng::find<obj_mainchara>()) copy(0, *p, p->image_xscale, p->image_yscale);
    if (auto* z = caterpillar_named("zunka")) copy(1, *z, 2, 2);
    if (auto* a = caterpillar_named("akwen")) copy(2, *a, 2, 2);
    if (eng::Instance* s = last_solid(); s && !shadow_char.empty())
        if (auto* m = eng::world().find_active_id(shadow_char.back())) {
            m->image_alpha = frontshadOpacity;
            m->depth = s->depth - 1;
        }
}

// The slide's shading band and its mask lie from 2600 to 2640 under the party as it walks the
// room's lower floor (at y 2612); they go with the floor he walks, so the corridor along the
// top gets them under him too, not a floor he is nowhere near.
static double slide_floor_offset() {
    eng::Instance* p = fx::player();
    // A player at y 2612 gives 0; one at y 1612 gives -1000, which moves the band to 1600 to 1640.
    // With no player the band stays where it is.
    return p ? p->y - 2612 : 0;
}

void obj_cyber_shadowMaker_fireworks::draw() {
    if (!is_active && !inactive_cleanup) return;
    const double dy = maze() ? 0 : slide_floor_offset();
    if (maze()) {
        fx::rect(160, 280, 480, 480, eng::c_black, frontshadOpacity);
    } else if (fx::on_the_slide()) {
        if (eng::Instance* p = fx::player()) {
            if (p->x < 840) {
                fade_reset = false;
                fade_in = false;
                fade_cleanup = true;
                // Fades faster the further left he is: each draw keeps 0.75 of the opacity at x
                // 520 and 0.5 at x 260. The test keeps the division away from zero.
                if (p->x > 0) frontshadOpacity *= 1 - (520 / p->x) * 0.25;
            } else if (!fade_reset) {
                // Runs once on the way back past x 840, so the flash timer is not reset on every
                // draw while he stays there.
                fade_reset = true;
                fade_cleanup = false;
                fade_timer = 0;
            }
        }
        fx::rect(520, 2600 + dy, 2720, 2640 + dy, eng::c_black, frontshadOpacity);
    } else {
        // Leaves before any render state is changed, so there is nothing to restore.
        return;
    }
    // Only the alpha channel: where the floor may take a shadow, and how strongly.
    eng::set_blend_enable(false);
    // With blending off the alpha is written outright instead of mixed, and with colour writes off
    // the black rectangles leave the picture as it is.
    eng::set_colour_write(false, false, false, true);
    if (maze()) {
        fx::rect(160, 360, 280, 480, eng::c_black, 0);
        fx::rect(360, 360, 480, 480, eng::c_black, 0);
        fx::rect(160, 280, 480, 360, eng::c_black, frontshadOpacity);
        fx::rect(280, 360, 358, 480, eng::c_black, frontshadOpacity);
    } else {
        fx::rect(520, 2640 + dy, 2720, 2800 + dy, eng::c_black, 0);
        fx::rect(520, 2600 + dy, 2720, 2640 + dy, eng::c_black, frontshadOpacity);
    }
    // Both must be back on before the silhouettes, which need to write colour and to blend against
    // the mask.
    eng::set_colour_write(true, true, true, true);
    eng::set_blend_enable(true);
    // The mask weighs the silhouette: where it holds 0.6 the shadow covers 60 percent, and where
    // it holds 0 the floor is unchanged. The sprite's own alpha has no weight here, so the alpha
    // test is what drops its transparent parts.
    eng::set_blend_ext(eng::bm_dest_alpha, eng::bm_inv_dest_alpha);
    eng::set_alpha_test(true, 0);
    const eng::Color c = eng::Color(frontShadowColor);
    eng::set_fog(true, c);
    if (auto* p = eng::find<obj_mainchara>())
        eng::draw_sprite_ext(p->sprite_index, p->image_index, p->x,
                             p->y + p->sprite_height() * p->image_yscale - 4,
                             2, -2, 0, c, frontshadOpacity);
    for (const char* name : {"zunka", "akwen"})
        if (auto* f = caterpillar_named(name))
            eng::draw_sprite_ext(f->sprite_index, f->image_index, f->x,
                                 f->y + 2 * f->sprite_height() - 4, 2, -2, 0,
                                 c, frontshadOpacity);
    // Drawn at alpha 1, unlike the party, so it passes the alpha test at any opacity and its
    // strength comes from the mask alone.
    if (eng::Instance* s = last_solid())
        eng::draw_sprite_ext(s->sprite_index, s->image_index, s->x,
                             s->y + 2 * s->sprite_height() - 4, 2, -2, 0, c,
                             1);
    // Fog, alpha test and blend mode would otherwise carry over into whatever is drawn next.
    eng::set_fog(false);
    eng::set_alpha_test(false);
    eng::set_blend_mode(eng::bm_normal);
}
