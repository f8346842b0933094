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

// A gray-box layer that paints the view opaquely from some row of the application surface to
// its bottom, and that row: what lies deeper is drawn first and never seen there. Null when no
// layer does (a translucent layer, a turned view, a port short of the surface's edges).
const Layer* floor_of_view(const std::vector<Layer>& layers, double vx, double vy, double vw, double vh,
                           double px, double py, double pw, double ph, double angle, int& row) {
    const int sw = surface_get_width(application_surface()), sh = surface_get_height(application_surface());
    if (angle != 0 || !(vw > 0) || !(vh > 0) || px > 0 || py > 0 || px + pw < sw || py + ph < sh) return nullptr;
    for (const Layer& l : layers) {
        if (!l.visible || l.kind != LayerKind::assets || !(l.alpha >= 1) || l.rects.empty()) continue;
        // Walk up from the view's bottom through rectangles that span its whole width.
        double top = vy + vh;
        for (bool grew = true; grew;) {
            grew = false;
            for (const GrayRect& r : l.rects) {
                const double x0 = l.x + r.x, y0 = l.y + r.y, x1 = x0 + r.w, y1 = y0 + r.h;
                if (x0 <= vx && x1 >= vx + vw && y0 < top && y1 >= top) {
                    top = y0;
                    grew = true;
                }
            }
        }
        if (top >= vy + vh) continue;
        // A row a little below the floor's edge, so its rounding can never show a hidden pixel.
        const double edge = py + (top - vy) * ph / vh;
        row = std::max(0, int(std::ceil(edge)) + 1);
        if (row >= sh) continue;
        return &l;
    }
    return nullptr;
}

}  // namespace

// Depth order, larger first; at equal depth layers (in their order) before instances (in
// creation order). Every item's order is distinct, so there is one order. It is kept from frame
// to frame: most depths stay put, so only the items that moved (and those that came) are sorted
// and merged back, instead of sorting thousands every frame.
void World::sort_draw_items(const std::vector<Instance*>& vis) {
    constexpr uint64_t instance_order = uint64_t(1) << 62;  // after every layer
    auto before = [](const DrawItem& a, const DrawItem& b) {
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.order < b.order;
    };
    // A depth that is no number goes last rather than breaking the order.
    auto depth_of = [](double d) { return std::isnan(d) ? -HUGE_VAL : d; };
    std::vector<DrawItem>& items = draw_items_;
    std::vector<DrawItem>& moved = draw_moved_;
    moved.clear();
    if (draw_order_stale_) {
        items.clear();
        draw_order_stale_ = false;
    }
    if (++draw_phase_ == 0) ++draw_phase_;
    for (Instance* i : vis) i->drawn_ = draw_phase_;
    // Last frame's instances that are still drawn, at their depths now. Entries of instances
    // reclaimed since were emptied then (reclaim), so no pointer here is stale.
    size_t n = 0;
    for (const DrawItem& kept : items) {
        if (!kept.inst) continue;  // a layer (put back below) or reclaimed
        Instance* i = kept.inst;
        if (i->drawn_ != draw_phase_) {
            i->draw_at_ = -1;
            continue;
        }
        i->draw_at_ = int(n);
        items[n++] = {depth_of(i->depth), nullptr, i, kept.order};
    }
    items.resize(n);
    for (Instance* i : vis)
        if (i->draw_at_ < 0 || size_t(i->draw_at_) >= n || items[size_t(i->draw_at_)].inst != i)
            moved.push_back({depth_of(i->depth), nullptr, i, instance_order + i->creation_order_});
    uint64_t layer_order = 0;
    for (const Layer& l : state_.layers)
        if (l.visible && (l.kind != LayerKind::instances || !l.tiles.empty()))
            moved.push_back({depth_of(l.depth), &l, nullptr, layer_order++});
    // Out of the kept run go the items out of place against a neighbour; what stays is in order
    // unless two neighbours moved past each other, and then everything is sorted.
    size_t w = 0;
    DrawItem prev{};
    for (size_t j = 0; j < n; ++j) {
        const DrawItem cur = items[j];
        const bool out = (j > 0 && before(cur, prev)) || (j + 1 < n && before(items[j + 1], cur));
        prev = cur;
        if (out) moved.push_back(cur);
        else items[w++] = cur;
    }
    items.resize(w);
    bool in_order = true;
    for (size_t j = 1; j < w && in_order; ++j) in_order = !before(items[j], items[j - 1]);
    if (moved.empty() && in_order) return;
    if (in_order) {
        std::sort(moved.begin(), moved.end(), before);
        // The two buffers trade places every merge, so both grow together and with headroom:
        // a draw list that wavers round one size then never reallocates, whatever size either
        // buffer was left at before.
        const size_t need = items.size() + moved.size();
        if (draw_merged_.capacity() < need || items.capacity() < need) {
            const size_t cap = std::max({need * 2, items.capacity(), draw_merged_.capacity()});
            draw_merged_.reserve(cap);
            items.reserve(cap);
        }
        draw_merged_.resize(need);
        std::merge(items.begin(), items.end(), moved.begin(), moved.end(), draw_merged_.begin(),
                   before);
        items.swap(draw_merged_);
    } else {
        items.insert(items.end(), moved.begin(), moved.end());
        std::sort(items.begin(), items.end(), before);
    }
    for (size_t j = 0; j < items.size(); ++j)
        if (items[j].inst) items[j].inst->draw_at_ = int(j);
}

Instance* World::drawn_after(const Instance& i) const {
    if (i.draw_at_ < 0) return nullptr;
    for (size_t j = size_t(i.draw_at_); j < draw_items_.size(); ++j) {
        if (j == size_t(i.draw_at_)) {
            if (draw_items_[j].inst != &i) return nullptr;
            continue;
        }
        const DrawItem& it = draw_items_[j];
        if (it.layer) return nullptr;
        if (it.inst && it.inst->alive_ && it.inst->active_ && it.inst->visible) return it.inst;
    }
    return nullptr;
}

void World::run_draw() {
    // The frame's sprites and text are queued and drawn in row bands by the render threads.
    render_batch_begin();
    layout_frame_begin(long(frame_));
    Snapshot vis_snap = borrow();
    std::vector<Instance*>& vis = vis_snap.buf();
    for (Instance* i : snapshot())
        if (i->visible) vis.push_back(i);
    run_event(vis, &Instance::pre_draw);

    sort_draw_items(vis);
    std::vector<DrawItem>& items = draw_items_;

    auto draw_room = [&](const Layer* floor, int hidden_row) {
        for (const DrawItem& it : items)
            if (it.inst && it.inst->alive_ && it.inst->active_) {
                current_ = it.inst;
                it.inst->draw_begin();
            }
        if (floor) render_hide_rows_from(hidden_row);
        for (const DrawItem& it : items) {
            if (it.layer == floor) render_hide_rows_from(-1);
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
            int row = -1;
            const Layer* floor = floor_of_view(state_.layers, v.x, v.y, v.w, v.h, v.port_x, v.port_y, v.port_w,
                                               v.port_h, v.angle, row);
            draw_room(floor, row);
        }
    } else {
        set_view_transform(0, 0, 640, 480, 0, 0, 640, 480);
        clear_once();
        int row = -1;
        const Layer* floor = floor_of_view(state_.layers, 0, 0, 640, 480, 0, 0, 640, 480, 0, row);
        draw_room(floor, row);
    }
    render_hide_rows_from(-1);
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
