// The draw phase: pre-draw, the room through each view (layers and instances by depth,
// larger first, ties by creation order), the application surface onto the screen,
// post-draw, then the GUI.
#include <algorithm>
#include <cmath>

#include "engine/assets/sprite_index.h"
#include "engine/core/world.h"
#include "engine/core/world_draw.h"
#include "engine/render/draw.h"
#include "engine/render/render_batch.h"
#include "engine/render/surface.h"
#include "engine/render/layout.h"

namespace eng {

void Instance::draw_self() {
    if (sprite_index < 0) return;
    draw_sprite_ext(sprite_index, image_index, x, y, image_xscale, image_yscale, image_angle,
                    image_blend, image_alpha);
}

namespace {

// The drawn size of a tile: the cell it fills.
double tile_w(const Tile& t) { return t.dw > 0 ? t.dw : (t.flip_d ? t.h : t.w); }
double tile_h(const Tile& t) { return t.dh > 0 ? t.dh : (t.flip_d ? t.w : t.h); }

// Tiles with the map editor's flips: d swaps the axes first, then h and v mirror in place.
void draw_tile(const Layer& l, const Tile& t, int spr) {
    if (spr < 0 || t.w <= 0 || t.h <= 0) return;
    double x = l.x + t.x, y = l.y + t.y;
    double dw = tile_w(t), dh = tile_h(t);
    if (!t.flip_d) {
        double xs = dw / t.w, ys = dh / t.h;
        draw_sprite_part_ext(spr, 0, t.src_x, t.src_y, t.w, t.h, t.flip_h ? x + dw : x, t.flip_v ? y + dh : y,
                             t.flip_h ? -xs : xs, t.flip_v ? -ys : ys, l.tint, l.alpha);
        return;
    }
    // Transposed: the sheet's width runs down the cell. Each case is a quarter turn,
    // mirrored where the two flips disagree.
    double a = dh / t.w, b = dw / t.h;
    double angle = t.flip_v ? 90 : -90;
    double ys = t.flip_h == t.flip_v ? -b : b;
    draw_sprite_general(spr, 0, t.src_x, t.src_y, t.w, t.h, t.flip_h ? x + dw : x, t.flip_v ? y + dh : y, a, ys,
                        angle, l.tint, l.tint, l.tint, l.tint, l.alpha);
}

}  // namespace

// A layer's tiles filed by the cell of a coarse grid their top-left corner falls in, so the
// tiles over a rectangle are found without looking at the rest. Tiles bigger than a cell are
// kept aside and tested one by one.
struct TileIndex {
    static constexpr double cell = 128;
    const Tile* data = nullptr;  // the tiles it was built for
    size_t count = 0;
    double ox = 0, oy = 0;
    int cols = 0, rows = 0;
    std::vector<uint32_t> start;  // per cell, its first entry in `items`; one more at the end
    std::vector<uint32_t> items;  // tile indices, rising within a cell
    std::vector<uint32_t> big;
};

namespace {

std::shared_ptr<const TileIndex> build_tile_index(const std::vector<Tile>& tiles) {
    auto ix = std::make_shared<TileIndex>();
    ix->data = tiles.data();
    ix->count = tiles.size();
    const double cell = TileIndex::cell;
    double x0 = HUGE_VAL, y0 = HUGE_VAL, x1 = -HUGE_VAL, y1 = -HUGE_VAL;
    auto small = [&](const Tile& t) { return tile_w(t) <= cell && tile_h(t) <= cell; };
    for (const Tile& t : tiles)
        if (small(t)) {
            x0 = std::min(x0, double(t.x));
            y0 = std::min(y0, double(t.y));
            x1 = std::max(x1, double(t.x));
            y1 = std::max(y1, double(t.y));
        }
    if (x0 <= x1) {
        ix->ox = x0;
        ix->oy = y0;
        ix->cols = int((x1 - x0) / cell) + 1;
        ix->rows = int((y1 - y0) / cell) + 1;
    }
    auto cell_of = [&](const Tile& t) {
        return size_t(int((t.y - ix->oy) / cell)) * size_t(ix->cols) + size_t(int((t.x - ix->ox) / cell));
    };
    ix->start.assign(size_t(ix->cols) * size_t(ix->rows) + 1, 0);
    for (const Tile& t : tiles)
        if (small(t)) ++ix->start[cell_of(t) + 1];
    for (size_t c = 1; c < ix->start.size(); ++c) ix->start[c] += ix->start[c - 1];
    ix->items.resize(ix->start.back());
    std::vector<uint32_t> fill(ix->start.begin(), ix->start.end() - 1);
    for (size_t k = 0; k < tiles.size(); ++k) {
        if (small(tiles[k])) ix->items[fill[cell_of(tiles[k])]++] = uint32_t(k);
        else ix->big.push_back(uint32_t(k));
    }
    return ix;
}

// The tiles of a layer that can reach the rectangle (layer coordinates), in the layer's order.
void tiles_over(const Layer& l, double qx0, double qy0, double qx1, double qy1, std::vector<uint32_t>& out) {
    out.clear();
    const std::vector<Tile>& tiles = l.tiles;
    auto meets = [&](const Tile& t) {
        return t.x + tile_w(t) >= qx0 && t.x <= qx1 && t.y + tile_h(t) >= qy0 && t.y <= qy1;
    };
    // A small layer is looked through whole.
    if (tiles.size() < 512) {
        for (size_t k = 0; k < tiles.size(); ++k)
            if (meets(tiles[k])) out.push_back(uint32_t(k));
        return;
    }
    if (!l.tile_index || l.tile_index->data != tiles.data() || l.tile_index->count != tiles.size())
        l.tile_index = build_tile_index(tiles);
    const TileIndex& ix = *l.tile_index;
    const double cell = TileIndex::cell;
    // A small tile's corner lies at most a cell before the rectangle's edge.
    const int cx0 = std::max(0, int(std::floor((qx0 - cell - ix.ox) / cell)));
    const int cy0 = std::max(0, int(std::floor((qy0 - cell - ix.oy) / cell)));
    const int cx1 = std::min(ix.cols - 1, int(std::floor((qx1 - ix.ox) / cell)));
    const int cy1 = std::min(ix.rows - 1, int(std::floor((qy1 - ix.oy) / cell)));
    bool rising = true;
    for (int cy = cy0; cy <= cy1; ++cy)
        for (int cx = cx0; cx <= cx1; ++cx) {
            const size_t c = size_t(cy) * size_t(ix.cols) + size_t(cx);
            for (uint32_t e = ix.start[c]; e < ix.start[c + 1]; ++e) {
                const uint32_t k = ix.items[e];
                if (!meets(tiles[k])) continue;
                rising = rising && (out.empty() || out.back() < k);
                out.push_back(k);
            }
        }
    for (uint32_t k : ix.big)
        if (meets(tiles[k])) {
            rising = rising && (out.empty() || out.back() < k);
            out.push_back(k);
        }
    if (!rising) std::sort(out.begin(), out.end());
}

bool g_tiles_whole = false;

// Only the tiles that can reach the target are drawn: the others would change no pixel.
void draw_tiles(const Layer& l) {
    if (l.tiles.empty() || l.alpha <= 0) return;
    static std::vector<uint32_t> shown;  // kept between frames
    double x0, y0, x1, y1;
    if (!g_tiles_whole && draw_target_bounds(2, x0, y0, x1, y1)) {
        tiles_over(l, x0 - l.x, y0 - l.y, x1 - l.x, y1 - l.y, shown);
    } else {
        shown.resize(l.tiles.size());
        for (size_t k = 0; k < shown.size(); ++k) shown[k] = uint32_t(k);
    }
    int cached = -1, spr = -1;
    for (uint32_t k : shown) {
        const Tile& t = l.tiles[k];
        if (t.sheet != cached) {
            cached = t.sheet;
            spr = t.sheet >= 0 && size_t(t.sheet) < l.tile_sheets.size() ? sprite_find(l.tile_sheets[size_t(t.sheet)])
                                                                         : -1;
        }
        draw_tile(l, t, spr);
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
    // Depth order visits instances all over memory: past the caches (tens of thousands drawn)
    // each visit would wait on memory, so the fields each pass reads of the ones some places
    // ahead are asked for first, and a person costs the same at any count.
    constexpr size_t ahead = 24;
    auto fetch = [](const Instance* i) {
        if (!i) return;
        __builtin_prefetch(&i->depth);
        __builtin_prefetch(&i->drawn_, 1);
    };
    std::vector<DrawItem>& items = draw_items_;
    std::vector<DrawItem>& moved = draw_moved_;
    moved.clear();
    if (draw_order_stale_) {
        items.clear();
        draw_order_stale_ = false;
    }
    if (++draw_phase_ == 0) ++draw_phase_;
    for (size_t j = 0; j < vis.size(); ++j) {
        if (j + ahead < vis.size()) __builtin_prefetch(&vis[j + ahead]->drawn_, 1);
        vis[j]->drawn_ = draw_phase_;
    }
    // Last frame's instances that are still drawn, at their depths now. Entries of instances
    // reclaimed since were emptied then (reclaim), so no pointer here is stale.
    size_t n = 0;
    for (size_t j = 0; j < items.size(); ++j) {
        const DrawItem kept = items[j];
        if (j + ahead < items.size()) fetch(items[j + ahead].inst);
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
    for (size_t j = 0; j < vis.size(); ++j) {
        // Its place in the kept run is asked for once its own record has come.
        if (j + ahead < vis.size()) __builtin_prefetch(&vis[j + ahead]->draw_at_);
        if (j + ahead / 2 < vis.size()) {
            const int at = vis[j + ahead / 2]->draw_at_;
            if (at >= 0 && size_t(at) < n) __builtin_prefetch(&items[size_t(at)]);
        }
        Instance* i = vis[j];
        if (i->draw_at_ < 0 || size_t(i->draw_at_) >= n || items[size_t(i->draw_at_)].inst != i)
            moved.push_back({depth_of(i->depth), nullptr, i, instance_order + i->creation_order_});
    }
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
    for (size_t j = 0; j < items.size(); ++j) {
        if (j + ahead < items.size() && items[j + ahead].inst) __builtin_prefetch(&items[j + ahead].inst->draw_at_, 1);
        if (items[j].inst) items[j].inst->draw_at_ = int(j);
    }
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
    gather_visible(vis);
    // Every event the drawn instances' types have between them: the passes for an event none
    // of them has are skipped (most rooms have no draw-begin, GUI or post-draw work at all).
    unsigned vis_events = 0;
    for (size_t j = 0; j < vis.size(); ++j) {
        if (j + 24 < vis.size()) __builtin_prefetch(&vis[j + 24]->events_);
        vis_events |= vis[j]->events_;
    }
    if (vis_events & ev_pre_draw) run_event_of(vis, ev_pre_draw, &Instance::pre_draw);

    sort_draw_items(vis);
    std::vector<DrawItem>& items = draw_items_;
    // As in sort_draw_items: what drawing reads of the instances a few places ahead (its type,
    // place, picture and frame, whether it is shown and alive) is asked for first.
    auto fetch = [](const Instance* i) {
        if (!i) return;
        __builtin_prefetch(i);
        __builtin_prefetch(&i->sprite_index);
        __builtin_prefetch(&i->image_speed);
        __builtin_prefetch(&i->visible);
        __builtin_prefetch(&i->events_);
        __builtin_prefetch(&i->alive_);
    };

    auto draw_room = [&](const Layer* floor, int hidden_row) {
        // These visit every drawn instance in depth order, all over memory.
        if (vis_events & ev_draw_begin)
            for (const DrawItem& it : items)
                if (it.inst && (it.inst->events_ & ev_draw_begin) && it.inst->alive_ && it.inst->active_) {
                    current_ = it.inst;
                    it.inst->draw_begin();
                }
        if (floor) render_hide_rows_from(hidden_row);
        for (size_t j = 0; j < items.size(); ++j) {
            const DrawItem& it = items[j];
            if (j + 8 < items.size()) fetch(items[j + 8].inst);
            if (it.layer == floor) render_hide_rows_from(-1);
            if (it.layer) {
                draw_layer(*it.layer, state_);
            } else if (it.inst->alive_ && it.inst->active_ && it.inst->visible) {
                current_ = it.inst;
                it.inst->draw();
            }
        }
        if (vis_events & ev_draw_end)
            for (const DrawItem& it : items)
                if (it.inst && (it.inst->events_ & ev_draw_end) && it.inst->alive_ && it.inst->active_) {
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
    if (vis_events & ev_post_draw) run_event_of(vis, ev_post_draw, &Instance::post_draw);
    set_gui_transform();
    if (vis_events & ev_draw_gui_begin) run_event_of(vis, ev_draw_gui_begin, &Instance::draw_gui_begin);
    if (vis_events & ev_draw_gui) run_event_of(vis, ev_draw_gui, &Instance::draw_gui);
    if (vis_events & ev_draw_gui_end) run_event_of(vis, ev_draw_gui_end, &Instance::draw_gui_end);
    render_batch_end();
}

void draw_tiles_whole(bool on) { g_tiles_whole = on; }

void layer_draw_tiles(int id) {
    if (const Layer* l = world().room_state().layer(id)) draw_tiles(*l);
}

}  // namespace eng
