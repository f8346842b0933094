// The draw phase: pre-draw, the room through each view (layers and instances by depth,
// larger first, ties by creation order), the application surface onto the screen,
// post-draw, then the GUI.
#include <algorithm>
#include <cmath>

#include "engine/assets/sprite.h"
#include "engine/core/world.h"
#include "engine/render/draw.h"
#include "engine/render/layout.h"

namespace eng {

void Instance::draw_self() {
    if (sprite_index < 0) return;
    draw_sprite_ext(sprite_index, image_index, x, y, image_xscale, image_yscale, image_angle,
                    image_blend, image_alpha);
}

namespace {

// Tiles with the map editor's flips: d swaps the axes first, then h and v mirror in place.
void draw_tiles(const Layer& l) {
    if (l.tiles.empty() || l.alpha <= 0) return;
    int cached = -1, spr = -1;
    for (const Tile& t : l.tiles) {
        if (t.sheet != cached) {
            cached = t.sheet;
            spr = t.sheet >= 0 && size_t(t.sheet) < l.tile_sheets.size() ? sprite_find(l.tile_sheets[size_t(t.sheet)])
                                                                         : -1;
        }
        if (spr < 0 || t.w <= 0 || t.h <= 0) continue;
        double x = l.x + t.x, y = l.y + t.y;
        double dw = t.dw > 0 ? t.dw : (t.flip_d ? t.h : t.w), dh = t.dh > 0 ? t.dh : (t.flip_d ? t.w : t.h);
        if (!t.flip_d) {
            double xs = dw / t.w, ys = dh / t.h;
            draw_sprite_part_ext(spr, 0, t.src_x, t.src_y, t.w, t.h, t.flip_h ? x + dw : x, t.flip_v ? y + dh : y,
                                 t.flip_h ? -xs : xs, t.flip_v ? -ys : ys, l.tint, l.alpha);
            continue;
        }
        // Transposed: the sheet's width runs down the cell. Each case is a quarter turn,
        // mirrored where the two flips disagree.
        double a = dh / t.w, b = dw / t.h;
        double angle = t.flip_v ? 90 : -90;
        double ys = t.flip_h == t.flip_v ? -b : b;
        draw_sprite_general(spr, 0, t.src_x, t.src_y, t.w, t.h, t.flip_h ? x + dw : x, t.flip_v ? y + dh : y, a, ys,
                            angle, l.tint, l.tint, l.tint, l.tint, l.alpha);
    }
}

void draw_layer(const Layer& l, const RoomState& st) {
    draw_tiles(l);
    switch (l.kind) {
        case LayerKind::background: {
            int spr = l.sprite.empty() ? -1 : sprite_find(l.sprite);
            if (spr < 0) {
                if (l.sprite.empty() && l.alpha > 0) {
                    Color old = draw_get_colour();
                    double oa = draw_get_alpha();
                    draw_set_colour(l.colour);
                    draw_set_alpha(l.alpha);
                    draw_rectangle(0, 0, st.width - 1, st.height - 1, false);
                    draw_set_colour(old);
                    draw_set_alpha(oa);
                }
                return;
            }
            if (l.stretch)
                draw_sprite_stretched_ext(spr, l.image_index, l.x, l.y, st.width, st.height, l.colour, l.alpha);
            else if (l.htiled || l.vtiled)
                draw_sprite_tiled_ext(spr, l.image_index, l.x, l.y, l.xscale, l.yscale, l.colour, l.alpha);
            else
                draw_sprite_ext(spr, l.image_index, l.x, l.y, l.xscale, l.yscale, 0, l.colour, l.alpha);
            return;
        }
        case LayerKind::tiles: return;
        case LayerKind::assets: {
            Color old = draw_get_colour();
            double old_alpha = draw_get_alpha();
            draw_set_alpha(l.alpha);
            for (const GrayRect& r : l.rects) {
                draw_set_colour(r.fill);
                draw_rectangle(l.x + r.x, l.y + r.y, l.x + r.x + r.w - 1, l.y + r.y + r.h - 1, false);
                if (r.has_outline) {
                    draw_set_colour(r.outline);
                    draw_rectangle(l.x + r.x, l.y + r.y, l.x + r.x + r.w - 1, l.y + r.y + r.h - 1, true);
                }
            }
            draw_set_colour(old);
            draw_set_alpha(old_alpha);
            for (const SpriteElement& s : l.sprites)
                if (s.alive)
                    draw_sprite_ext(sprite_find(s.sprite), s.frame, l.x + s.x, l.y + s.y, s.xscale, s.yscale,
                                    s.angle, s.blend, s.alpha);
            return;
        }
        case LayerKind::instances: return;
    }
}

}  // namespace

void World::run_draw() {
    // The frame's sprites and text are queued and drawn in row bands by the render threads.
    render_batch_begin();
    layout_frame_begin(long(frame_));
    Snapshot vis_snap = borrow();
    std::vector<Instance*>& vis = vis_snap.buf();
    for (Instance* i : snapshot())
        if (i->visible) vis.push_back(i);
    run_event(vis, &Instance::pre_draw);

    // Depth order, larger first; at equal depth layers (in their order) before instances (in
    // creation order). Every item's order is distinct, so an unstable sort gives the one order
    // and needs no scratch memory.
    std::vector<DrawItem>& items = draw_items_;
    items.clear();
    uint64_t layer_order = 0;
    for (const Layer& l : state_.layers)
        if (l.visible && (l.kind != LayerKind::instances || !l.tiles.empty()))
            items.push_back({l.depth, &l, nullptr, layer_order++});
    const uint64_t after_layers = state_.layers.size();
    for (Instance* i : vis) items.push_back({i->depth, nullptr, i, after_layers + i->creation_order_});
    // A depth that is no number goes last rather than breaking the sort.
    for (DrawItem& it : items)
        if (std::isnan(it.depth)) it.depth = -HUGE_VAL;
    std::sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.order < b.order;
    });

    auto draw_room = [&] {
        for (const DrawItem& it : items)
            if (it.inst && it.inst->alive_ && it.inst->active_) {
                current_ = it.inst;
                it.inst->draw_begin();
            }
        for (const DrawItem& it : items) {
            if (it.layer) {
                draw_layer(*it.layer, state_);
            } else if (it.inst->alive_ && it.inst->active_ && it.inst->visible) {
                current_ = it.inst;
                it.inst->draw();
            }
        }
        for (const DrawItem& it : items)
            if (it.inst && it.inst->alive_ && it.inst->active_) {
                current_ = it.inst;
                it.inst->draw_end();
            }
        current_ = nullptr;
    };

    bool cleared = false;
    auto clear_once = [&] {
        if (!cleared && state_.show_colour) draw_clear(state_.colour);
        cleared = true;
    };
    if (state_.views_enabled) {
        for (const View& v : state_.views) {
            if (!v.visible) continue;
            set_view_transform(v.x, v.y, v.w, v.h, v.port_x, v.port_y, v.port_w, v.port_h);
            clear_once();
            draw_room();
        }
    } else {
        set_view_transform(0, 0, 640, 480, 0, 0, 640, 480);
        clear_once();
        draw_room();
    }
    set_screen_transform();
    present_application_surface();
    run_event(vis, &Instance::post_draw);
    set_gui_transform();
    run_event(vis, &Instance::draw_gui_begin);
    run_event(vis, &Instance::draw_gui);
    run_event(vis, &Instance::draw_gui_end);
    render_batch_end();
}

void layer_draw_tiles(int id) {
    if (const Layer* l = world().room_state().layer(id)) draw_tiles(*l);
}

}  // namespace eng
