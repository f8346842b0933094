#include "engine/core/world.h"
#include "engine/base/thread_clock.h"
#include "engine/base/events.h"

#include <algorithm>
#include <ctime>
#include <cmath>
#include <cstdio>
#include <unordered_map>

#include "engine/assets/sprite.h"
#include "engine/assets/sprite_memory.h"
#include "engine/core/collision.h"
#include "engine/core/collision_grid.h"
#include "engine/base/diag.h"
#include "engine/core/frame_probe.h"
#include "engine/core/path.h"
#include "engine/input/input.h"
#include "engine/render/font.h"

namespace eng {

// A room file's pre-create setting. A name the type does not declare is a likely typo in the
// room, so it is reported once per room, object and name (and still kept, as the game would).
static void apply_room_setting(const std::string& room, const PlacedInstance& pi, Instance& i,
                               const std::string& name, const Value& v) {
    FieldPath p = parse_field_path(name);
    std::string where = "room " + room + ", " + i.object_name() + (pi.name.empty() ? "" : " " + pi.name);
    if (p.ok && !i.declares(p.name))
        report_once("room setting " + room + "/" + pi.name + "/" + name,
                    where + ": sets '" + name + "', which " + i.object_name() + " does not declare");
    std::string why;
    if (!i.set_field(name, v, &why))
        report_once("room setting failed " + room + "/" + pi.name + "/" + name,
                    where + ": cannot set '" + name + "': " + why);
}


World& world() {
    static World w;
    return w;
}

World::World() {
    by_id_.reserve(8192);
    // Room for a busy room's worth, so the lists seldom grow while play goes on.
    for (Listed& l : lists_) l.v.reserve(2048);
    pass_late_.reserve(256);
}
World::~World() = default;

void World::post_async(AsyncKind kind, ValueMap data) { ::eng::post_async(kind, std::move(data)); }

// ---- Per-type indices ----
// Each instance is listed under its type and every ancestor, so family queries and
// existence checks don't scan the whole world. A list stays in creation order; removing an
// entry leaves a hole (found by its creation order, so no search through the list), and the
// holes are squeezed out once they are half the list: creation and removal stay cheap with
// thousands of instances coming and going every frame.
namespace {
struct Entry {
    uint64_t order;
    Instance* inst;  // null: a hole
};
struct TypeIndex {
    std::vector<Entry> list;  // by creation order; holes and dead or inactive entries too
    size_t holes = 0;
    int live = 0;  // alive and active
    bool sorted = true;
};
// By type id (small and dense).
std::vector<TypeIndex>& type_index() {
    static std::vector<TypeIndex> m;
    return m;
}
TypeIndex& index_of(const TypeInfo* t) {
    auto& m = type_index();
    if (size_t(t->id) >= m.size()) m.resize(size_t(t->id) + 1);
    return m[size_t(t->id)];
}
const TypeIndex* find_index(const TypeInfo* t) {
    auto& m = type_index();
    return t->id >= 0 && size_t(t->id) < m.size() ? &m[size_t(t->id)] : nullptr;
}
void index_add(Instance* i, uint64_t order) {
    for (const TypeInfo* t = &i->type_info(); t; t = t->parent) {
        auto& e = index_of(t);
        if (!e.list.empty() && e.list.back().order > order) e.sorted = false;
        // A type seen for the first time is seldom alone for long (a wave's first bullet).
        if (e.list.capacity() == 0) e.list.reserve(32);
        e.list.push_back({order, i});
        e.live++;
    }
}
void index_live(Instance* i, int delta) {
    for (const TypeInfo* t = &i->type_info(); t; t = t->parent) index_of(t).live += delta;
}
// The entry of creation order `order`, or end. Orders rise evenly through a list (holes are
// squeezed out), so a guess from the ends lands on it or next to it; a binary search over
// what is left covers the rest.
std::vector<Entry>::iterator locate(std::vector<Entry>& l, uint64_t order) {
    if (l.empty() || order < l.front().order || order > l.back().order) return l.end();
    uint64_t first = l.front().order, span = l.back().order - first;
    size_t n = l.size();
    size_t g = span ? size_t(double(order - first) / double(span) * double(n - 1)) : 0;
    g = std::min(g, n - 1);
    for (int k = 0; k < 4; ++k) {  // walk a few steps toward it
        if (l[g].order == order) return l.begin() + long(g);
        if (l[g].order < order) {
            if (g + 1 >= n || l[g + 1].order > order) return l.end();
            ++g;
        } else {
            if (g == 0 || l[g - 1].order < order) return l.end();
            --g;
        }
    }
    auto lo = l.begin(), hi = l.end();
    if (l[g].order < order) lo += long(g) + 1;
    else hi = l.begin() + long(g) + 1;
    auto at = std::lower_bound(lo, hi, order, [](const Entry& a, uint64_t o) { return a.order < o; });
    return at != hi && at->order == order ? at : l.end();
}

void index_remove(Instance* i, uint64_t order) {
    for (const TypeInfo* t = &i->type_info(); t; t = t->parent) {
        if (!find_index(t)) continue;
        TypeIndex& e = index_of(t);
        auto at = locate(e.list, order);
        if (at == e.list.end() || at->order != order || at->inst != i) continue;
        at->inst = nullptr;
        if (2 * ++e.holes >= e.list.size()) {
            e.list.erase(std::remove_if(e.list.begin(), e.list.end(),
                                        [](const Entry& x) { return !x.inst; }),
                         e.list.end());
            e.holes = 0;
        }
    }
}
// Persistent instances coming back into a room take their old places.
void index_sort() {
    for (TypeIndex& e : type_index())
        if (!e.sorted) {
            std::stable_sort(e.list.begin(), e.list.end(),
                             [](const Entry& a, const Entry& b) { return a.order < b.order; });
            e.sorted = true;
        }
}
}  // namespace

Snapshot::~Snapshot() {
    if (v_) w_->give_back(v_);
}

Snapshot World::borrow() const {
    if (free_snapshots_.empty()) {
        snapshot_bufs_.push_back(std::make_unique<std::vector<Instance*>>());
        free_snapshots_.reserve(snapshot_bufs_.size());
        Snapshot s(this, snapshot_bufs_.back().get());
        return s;
    }
    std::vector<Instance*>* v = free_snapshots_.back();
    free_snapshots_.pop_back();
    v->clear();
    return Snapshot(this, v);
}

void World::give_back(std::vector<Instance*>* v) const { free_snapshots_.push_back(v); }

Instance* World::add_instance(std::unique_ptr<Instance> inst) {
    Instance* p = inst.get();
    p->id = next_id_++;
    p->creation_order_ = next_order_++;
    by_id_[p->id] = p;
    instances_.push_back(std::move(inst));
    index_add(p, p->creation_order_);
    if (collision_grid_on) collision_grid().add(*p);
    list_new(*p);
    return p;
}

// ---- The passes' lists ----

// Whether a data pass has nothing to do for an instance as it stands (until a write wakes it).
namespace {
bool moved_idle(const Instance& i);
bool alarm_idle(const Instance& i);
bool motion_idle(const Instance& i);
bool anim_idle(const Instance& i);
}  // namespace


void World::list_append(int k, Instance& i) {
    Listed& l = lists_[size_t(k)];
    i.rolled_ |= 1u << k;
    if (!l.v.empty() && l.v.back()->creation_order_ > i.creation_order_) l.sorted = false;
    l.v.push_back(&i);
}

void World::list_new(Instance& i) {
    i.in_world_ = true;
    i.events_ = i.type_info().events;
    // A newcomer is listed for the passes that have something for it as it was made; what its
    // creation changes wakes the rest.
    unsigned need = 0;
    if (!moved_idle(i)) need |= 1u << roll_moved;
    if (!alarm_idle(i)) need |= 1u << roll_alarm;
    if (!motion_idle(i)) need |= 1u << roll_motion;
    if (!anim_idle(i)) need |= 1u << roll_anim;
    if (i.visible.v_) need |= 1u << roll_visible;
    enlist(i, need);
    const unsigned have[3] = {ev_begin_step, ev_step, ev_end_step};
    for (int k = 0; k < 3; ++k)
        if ((i.events_ & have[k]) && !(i.rolled_ & (1u << (roll_count + k)))) list_append(roll_count + k, i);
}

void World::enlist(Instance& i, unsigned rolls) {
    if (!i.alive_ || !i.in_world_) return;
    rolls &= ~i.rolled_ & ((1u << roll_count) - 1);
    for (int r = 0; rolls; ++r, rolls >>= 1) {
        if (!(rolls & 1)) continue;
        list_append(r, i);
        // Woken into the pass that is running, ahead of where it is: the pass over everybody
        // would have reached it, if it was there and active when the pass began.
        if (r == pass_roll_ && i.creation_order_ > pass_at_ && i.creation_order_ < pass_limit_ &&
            (i.toggled_in_ == pass_serial_ ? i.active_when_toggled_ : i.active_)) {
            auto at = std::upper_bound(pass_late_.begin(), pass_late_.end(), i.creation_order_,
                                       [](uint64_t o, const Instance* b) { return o < b->creation_order_; });
            pass_late_.insert(at, &i);
        }
    }
}

void World::list_sort(Listed& l) {
    if (l.sorted) return;
    std::sort(l.v.begin(), l.v.end(),
              [](const Instance* a, const Instance* b) { return a->creation_order_ < b->creation_order_; });
    l.sorted = true;
}

void World::list_purge() {
    for (size_t k = 0; k < lists_.size(); ++k) {
        Listed& l = lists_[k];
        if (!l.purge) continue;
        l.purge = false;
        size_t w = 0;
        for (Instance* i : l.v) {
            if (i->alive_ && i->in_world_) l.v[w++] = i;
            else i->rolled_ &= ~(1u << k);
        }
        l.v.resize(w);
    }
}

Snapshot World::listed(int k) {
    Listed& l = lists_[size_t(k)];
    list_sort(l);
    Snapshot snap = borrow();
    std::vector<Instance*>& out = snap.buf();
    for (Instance* i : l.v)
        if (i->alive_ && i->active_ && i->in_world_) out.push_back(i);
    return snap;
}

// A data pass: the listed instances that were live and active when it began, in creation order,
// and those woken into it on the way; `idle` says, after a visit, that there is nothing more for
// the pass to do until a write wakes the instance again.
template <class Body, class Idle>
void World::run_roll(int r, Body&& body, Idle&& idle) {
    Listed& l = lists_[size_t(r)];
    const unsigned bit = 1u << r;
    list_sort(l);
    Snapshot snap = borrow();
    std::vector<Instance*>& work = snap.buf();
    // Copied rather than swapped: each list keeps its own buffer, grown once.
    work.assign(l.v.begin(), l.v.end());
    l.v.clear();
    size_t n = 0;
    for (Instance* i : work) {
        if (!i->alive_ || !i->in_world_) {
            i->rolled_ &= ~bit;
        } else if (!i->active_) {
            l.v.push_back(i);  // kept for when it is active again
        } else {
            work[n++] = i;
        }
    }
    work.resize(n);
    ++pass_serial_;
    pass_roll_ = r;
    pass_at_ = 0;
    pass_limit_ = next_order_;
    pass_late_.clear();
    size_t late = 0;
    auto late_before = [&](uint64_t order) {
        while (late < pass_late_.size() && pass_late_[late]->creation_order_ < order) {
            Instance* j = pass_late_[late++];
            pass_at_ = j->creation_order_;
            if (j->alive_ && j->active_) body(j);
        }
    };
    for (Instance* i : work) {
        late_before(i->creation_order_);
        pass_at_ = i->creation_order_;
        if (i->alive_ && i->active_) body(i);
        if (i->alive_ && !idle(i)) {
            if (!l.v.empty() && l.v.back()->creation_order_ > i->creation_order_) l.sorted = false;
            l.v.push_back(i);
        } else {
            i->rolled_ &= ~bit;
        }
    }
    late_before(~uint64_t(0));
    pass_roll_ = -1;
    current_ = nullptr;
}

Instance* World::create(TypeInfo& t, double x, double y,
                        const std::function<void(Instance&)>& before_create) {
    if (!t.make) return nullptr;
    std::unique_ptr<Instance> u = t.make();
    u->x = u->xstart = u->xprevious = x;
    u->y = u->ystart = u->yprevious = y;
    Instance* p = add_instance(std::move(u));
    if (before_create) before_create(*p);
    Instance* prev = current_;
    current_ = p;
    p->create();
    p->created_ = true;
    current_ = prev;
    return p;
}

Instance* World::create_depth(TypeInfo& t, double x, double y, double depth) {
    return create(t, x, y, [depth](Instance& i) { i.depth = depth; });
}

void World::destroy(Instance& inst, bool run_destroy_event) {
    if (!inst.alive_) return;
    inst.alive_ = false;
    ++dead_;
    for (size_t k = 0; k < lists_.size(); ++k)
        if (inst.rolled_ & (1u << k)) lists_[k].purge = true;
    by_id_.erase(inst.id);
    if (inst.active_) index_live(&inst, -1);
    Instance* prev = current_;
    current_ = &inst;
    if (run_destroy_event) inst.destroy();
    inst.cleanup();
    current_ = prev;
}

Instance* World::find_id(int id) const {
    auto it = by_id_.find(id);
    return it == by_id_.end() ? nullptr : it->second;
}
Instance* World::find_active_id(int id) const {
    Instance* i = find_id(id);
    return i && i->active_ ? i : nullptr;
}

Snapshot World::snapshot(const TypeInfo* t) const {
    Snapshot snap = borrow();
    std::vector<Instance*>& out = snap.buf();
    if (!t) {
        for (const auto& u : instances_)
            if (u->alive_ && u->active_) out.push_back(u.get());
        return snap;
    }
    const TypeIndex* ti = find_index(t);
    if (!ti) return snap;
    for (const Entry& e : ti->list)
        if (e.inst && e.inst->alive_ && e.inst->active_) out.push_back(e.inst);
    return snap;
}

int World::count(const TypeInfo& t) const {
    const TypeIndex* ti = find_index(&t);
    return ti ? ti->live : 0;
}

Instance* World::find(const TypeInfo& t, int n) const {
    const TypeIndex* ti = find_index(&t);
    if (!ti || n < 0) return nullptr;
    for (const Entry& e : ti->list)
        if (e.inst && e.inst->alive_ && e.inst->active_ && n-- == 0) return e.inst;
    return nullptr;
}

Instance* World::nearest(const TypeInfo& t, double x, double y) const {
    Instance* best = nullptr;
    double bd = 0;
    for (Instance* i : snapshot(&t)) {
        double d = (i->x - x) * (i->x - x) + (i->y - y) * (i->y - y);
        if (!best || d < bd) best = i, bd = d;
    }
    return best;
}
Instance* World::furthest(const TypeInfo& t, double x, double y) const {
    Instance* best = nullptr;
    double bd = -1;
    for (Instance* i : snapshot(&t)) {
        double d = (i->x - x) * (i->x - x) + (i->y - y) * (i->y - y);
        if (d > bd) best = i, bd = d;
    }
    return best;
}

void World::set_active(Instance& i, bool active) {
    if (!i.alive_ || i.active_ == active) return;
    if (i.toggled_in_ != pass_serial_) {
        i.toggled_in_ = pass_serial_;
        i.active_when_toggled_ = i.active_;
    }
    i.active_ = active;
    index_live(&i, active ? 1 : -1);
}
void World::deactivate_all(bool notme_keep, Instance* keep) {
    for (const auto& u : instances_)
        if (!(notme_keep && u.get() == keep)) set_active(*u, false);
}
void World::activate_all() {
    for (const auto& u : instances_) set_active(*u, true);
}
void World::deactivate(const TypeInfo& t) {
    for (const auto& u : instances_)
        if (u->type_info().is_a(t)) set_active(*u, false);
}
void World::activate(const TypeInfo& t) {
    for (const auto& u : instances_)
        if (u->type_info().is_a(t)) set_active(*u, true);
}

// ---- Rooms ----

const RoomData* World::room_data() const { return order_.get(room_index_); }

namespace {
std::function<void(const RoomData&)>& room_refused_handler() {
    static std::function<void(const RoomData&)> fn;
    return fn;
}
}  // namespace

std::function<void(const RoomData&)> set_room_refused_handler(std::function<void(const RoomData&)> fn) {
    std::swap(room_refused_handler(), fn);
    return fn;
}

bool World::room_enterable(int index) const {
    const RoomData* rd = order_.get(index);
    if (!rd) return false;
    return !rd->listed || rd->loaded || find_room_creation_code(rd->name);
}

void World::goto_room(int index) {
    const RoomData* rd = order_.get(index);
    if (!rd) return;
    if (!room_enterable(index)) {
        const RoomData* here = room_data();
        std::fprintf(stderr, "room change to %s refused: it has no room file; staying in %s\n", rd->name.c_str(),
                     here ? here->name.c_str() : "no room");
        if (room_refused_handler()) room_refused_handler()(*rd);
        return;
    }
    pending_room_ = index;
    pending_restart_ = false;
}
void World::room_restart() {
    pending_room_ = -1;
    pending_restart_ = true;
}
void World::game_restart() { pending_game_restart_ = true; }


void World::leave_room() {
    // Saved and dropped rooms free instances outside reclaim: the draw order starts afresh, and
    // the passes' lists let them go.
    draw_order_stale_ = true;
    for (Listed& l : lists_) l.purge = true;
    for (Instance* i : snapshot()) {
        current_ = i;
        i->room_end();
    }
    current_ = nullptr;
    // Alarms and motion of instances that don't leave with the player stop here.
    std::vector<std::unique_ptr<Instance>> keep, stay;
    for (auto& u : instances_) {
        if (!u->alive_) {
            graveyard_.push_back(std::move(u));
            continue;
        }
        if (u->persistent) keep.push_back(std::move(u));
        else stay.push_back(std::move(u));
    }
    instances_ = std::move(keep);
    if (state_.persistent && room_index_ >= 0) {
        for (auto& u : stay) {
            u->in_world_ = false;
            by_id_.erase(u->id);
            if (u->active_) index_live(u.get(), -1);
            index_remove(u.get(), u->creation_order_);
            collision_grid().remove(*u);
        }
        saved_rooms_[room_index_] = {state_, std::move(stay)};
    } else {
        saved_rooms_.erase(room_index_);
        for (auto& u : stay) {
            if (u->alive_) {
                u->alive_ = false;
                by_id_.erase(u->id);
                if (u->active_) index_live(u.get(), -1);
                current_ = u.get();
                u->cleanup();
                current_ = nullptr;
            }
            graveyard_.push_back(std::move(u));
        }
    }
}

void World::start_room(int index, bool restart) {
    draw_order_stale_ = true;
    instance_storage::release_free_blocks();
    const RoomData* rd = order_.get(index);
    room_index_ = index;
    if (!rd) return;
    auto saved = saved_rooms_.find(index);
    if (saved != saved_rooms_.end() && !restart) {
        // A persistent room comes back exactly as it was left.
        state_ = std::move(saved->second.first);
        for (auto& u : saved->second.second) {
            Instance* p = u.get();
            by_id_[p->id] = p;
            instances_.push_back(std::move(u));
            index_add(p, p->creation_order_);
            if (!p->active_) index_live(p, -1);
            collision_grid().add(*p);
            list_new(*p);
        }
        saved_rooms_.erase(saved);
        std::stable_sort(instances_.begin(), instances_.end(), [](const auto& a, const auto& b) {
            return a->creation_order_ < b->creation_order_;
        });
        index_sort();
    } else {
        saved_rooms_.erase(index);
        state_ = RoomState{};
        state_.width = rd->width;
        state_.height = rd->height;
        state_.colour = rd->colour;
        state_.show_colour = rd->show_colour;
        state_.persistent = rd->persistent;
        state_.views_enabled = rd->views_enabled;
        for (size_t v = 0; v < rd->views.size() && v < state_.views.size(); ++v)
            state_.views[v] = rd->views[v];
        if (!state_.views_enabled) {
            // Every room has its camera: view 0, a 640×480 window onto the room.
            state_.views_enabled = true;
            state_.views[0] = View{true, 0, 0, 640, 480, 0, 0, 640, 480, 0};
        }
        state_.layers = rd->layers;
        for (auto& l : state_.layers) {
            l.id = state_.next_layer_id++;
            for (auto& s : l.sprites) s.id = state_.next_element_id++;
        }
        for (const PlacedInstance& pi : rd->instances) {
            TypeInfo* t = type_find(pi.type);
            if (!t || !t->make) {
                const std::string file = rd->source_file.empty() ? rd->name : rd->source_file;
                report_once("room type " + file + " " + pi.type,
                            file + ": object type \"" + pi.type + "\" is not known; its instance" +
                                (pi.name.empty() ? "" : " \"" + pi.name + "\"") + " is left out");
                continue;
            }
            const InstanceCode* pre = find_instance_precreate_code(rd->name, pi.name);
            Instance* inst = create(*t, pi.x, pi.y, [&](Instance& i) {
                i.image_xscale = pi.xscale;
                i.image_yscale = pi.yscale;
                i.image_angle = pi.angle;
                i.image_index = pi.frame;
                i.image_blend = pi.blend;
                i.image_alpha = pi.alpha;
                if (const Sprite* s = sprite_info_in_use(i.sprite_index)) {
                    if (pi.size_w > 0 && s->width > 0) i.image_xscale = pi.size_w / s->width;
                    if (pi.size_h > 0 && s->height > 0) i.image_yscale = pi.size_h / s->height;
                }
                for (const auto& [k, v] : pi.settings) apply_room_setting(rd->name, pi, i, k, v);
                if (pre) (*pre)(i);
            });
            if (inst && inst->alive_)
                if (const InstanceCode* code = find_instance_creation_code(rd->name, pi.name)) {
                    current_ = inst;
                    (*code)(*inst);
                    current_ = nullptr;
                }
        }
        if (const RoomCode* rc = find_room_creation_code(rd->name)) (*rc)();
    }
    for (Instance* i : snapshot()) {
        current_ = i;
        i->room_start();
    }
    current_ = nullptr;
}

void World::enter_room_now(int index) {
    if (room_index_ >= 0) leave_room();
    pending_room_ = -1;
    pending_restart_ = false;
    start_room(index, false);
}

void World::change_room() {
    if (pending_game_restart_) {
        pending_game_restart_ = false;
        pending_room_ = -1;
        pending_restart_ = false;
        std::vector<std::unique_ptr<Instance>> kept;
        for (auto& u : instances_)
            if (u->alive_ && u->survives_restart) kept.push_back(std::move(u));
            else if (u->alive_) destroy(*u, false);
        for (auto& u : instances_)
            if (u) graveyard_.push_back(std::move(u));
        instances_ = std::move(kept);
        for (auto& [idx, saved] : saved_rooms_)
            for (auto& u : saved.second) {
                u->alive_ = false;
                u->cleanup();
                graveyard_.push_back(std::move(u));
            }
        saved_rooms_.clear();
        type_index().clear();
        by_id_.clear();
        for (auto& u : instances_) {
            by_id_[u->id] = u.get();
            index_add(u.get(), u->creation_order_);
            if (!u->active_) index_live(u.get(), -1);
        }
        room_index_ = -1;
        if (on_game_restart) on_game_restart();
        start_room(order_.first(), false);
        return;
    }
    if (pending_room_ < 0 && !pending_restart_) return;
    int target = pending_restart_ ? room_index_ : pending_room_;
    bool restart = pending_restart_;
    pending_room_ = -1;
    pending_restart_ = false;
    if (restart) state_.persistent = false;  // a restarted room starts afresh
    leave_room();
    start_room(target, restart);
}

void World::reclaim() {
    list_purge();
    if (dead_) {
        // The dead go to the graveyard, the living keep their order.
        size_t w = 0;
        for (auto& u : instances_) {
            if (u->alive_) instances_[w++] = std::move(u);
            else graveyard_.push_back(std::move(u));
        }
        instances_.resize(w);
        dead_ = 0;
    }
    for (auto& u : graveyard_) {
        // The kept draw order must not point at it once it is gone.
        if (u->draw_at_ >= 0 && size_t(u->draw_at_) < draw_items_.size() &&
            draw_items_[size_t(u->draw_at_)].inst == u.get())
            draw_items_[size_t(u->draw_at_)].inst = nullptr;
        index_remove(u.get(), u->creation_order_);
        if (collision_grid_on) collision_grid().remove(*u);
    }
    graveyard_.clear();
}

// ---- The frame ----

void World::run_event(const std::vector<Instance*>& list, void (Instance::*ev)()) {
    for (Instance* i : list) {
        if (!i->alive_ || !i->active_) continue;
        current_ = i;
        (i->*ev)();
    }
    current_ = nullptr;
}

namespace {
bool moved_idle(const Instance& i) {
    return !(double(i.xprevious) != double(i.x) || double(i.yprevious) != double(i.y) ||
             double(i.path_positionprevious) != double(i.path_position));
}
bool alarm_idle(const Instance& i) {
    for (size_t a = 0; a < size_t(alarm_count); ++a)
        if (i.alarm[a] > 0) return false;
    return true;
}
bool motion_idle(const Instance& i) {
    return i.speed() == 0 && i.hspeed() == 0 && i.vspeed() == 0 && double(i.gravity) == 0 && int(i.path_index) < 0;
}
// The advance leaves the frame where it is and ends nothing, or (a picture of one frame at frame 0
// stepped by whole frames) comes back to frame 0 with an end nobody listens to.
bool anim_idle(const Instance& i) {
    const Sprite* s = sprite_info(i.sprite_index);
    if (!s) return true;
    const double n = s->frame_count, k = double(i.image_speed) * s->speed, at = double(i.image_index);
    if (k == 0 && at >= 0 && at < n) return true;
    return s->frame_count == 1 && at == 0 && std::isfinite(k) && k == std::floor(k) &&
           !(i.type_info().events & ev_animation_end);
}
}  // namespace

void World::run_event_of(const std::vector<Instance*>& list, unsigned has, void (Instance::*ev)()) {
    for (Instance* i : list) {
        if (!(i->events_ & has) || !i->alive_ || !i->active_) continue;
        current_ = i;
        (i->*ev)();
    }
    current_ = nullptr;
}

void World::gather_visible(std::vector<Instance*>& vis) {
    run_roll(
        roll_visible, [&vis](Instance* i) {
            if (i->visible.v_) vis.push_back(i);
        },
        [](const Instance* i) { return !i->visible.v_; });
}

void World::run_alarms() {
    run_roll(
        roll_alarm,
        [this](Instance* i) {
            std::array<int, alarm_count>& al = i->alarm.v_;
            bool any = false;
            for (int a = 0; a < alarm_count; ++a) any |= al[size_t(a)] > 0;
            if (!any) return;
            for (int a = 0; a < alarm_count; ++a) {
                if (!i->alive_ || !i->active_) break;
                if (al[size_t(a)] <= 0) continue;
                if (--al[size_t(a)] == 0) {
                    al[size_t(a)] = -1;
                    current_ = i;
                    i->alarm_event(a);
                }
            }
        },
        [](const Instance* i) { return alarm_idle(*i); });
}

void World::run_motion() {
    run_roll(
        roll_motion,
        [](Instance* i) {
            if (i->friction != 0 && i->speed_ != 0) {
                double s = i->speed_;
                // Friction slows to a stop and never reverses.
                double ns = std::fabs(s) <= i->friction ? 0 : s - i->friction * (s > 0 ? 1 : -1);
                // Same direction, shorter: scale the components rather than redo the trigonometry.
                double k = ns / s;
                i->hspeed_ *= k;
                i->vspeed_ *= k;
                i->speed_ = ns;
            }
            if (i->gravity != 0) i->motion_add(i->gravity_direction, i->gravity);
            if (i->path_index >= 0) path_advance(*i);
            // Standing still writes nothing, so the collision grid keeps the box where it is.
            if (i->hspeed_ != 0) i->x += i->hspeed_;
            if (i->vspeed_ != 0) i->y += i->vspeed_;
        },
        [](const Instance* i) { return motion_idle(*i); });
}

struct World::CollisionTargets {
    struct Target {
        Instance* inst;
        MaskBox box;
    };
    struct OfType {
        const TypeInfo* type;
        bool gathered;
        std::vector<Target> list;
    };
    std::vector<OfType> types;  // kept from frame to frame with their buffers
};

// Only instances whose type (or an ancestor) has collision handlers take part in the collision
// phase, so it visits those alone, in creation order: bullets and walls without handlers of
// their own cost nothing there.
Snapshot World::collision_candidates() const {
    const auto& types = all_types();
    if (types.size() != handler_types_seen_) {
        handler_types_.clear();
        for (const TypeInfo* t : types)
            if (!t->collisions.empty()) handler_types_.push_back(t);
        handler_types_seen_ = types.size();
    }
    if (handler_types_.size() == 1) return snapshot(handler_types_[0]);
    Snapshot out = borrow();
    std::vector<Instance*>& v = out.buf();
    for (const TypeInfo* t : handler_types_) {
        const TypeIndex* ti = find_index(t);
        if (!ti) continue;
        for (const Entry& e : ti->list)
            if (e.inst && e.inst->alive_ && e.inst->active_) v.push_back(e.inst);
    }
    if (handler_types_.size() > 1) {
        // A child of two handler types came twice.
        std::sort(v.begin(), v.end(), [](const Instance* a, const Instance* b) {
            return a->creation_order_ < b->creation_order_;
        });
        v.erase(std::unique(v.begin(), v.end()), v.end());
    }
    return out;
}

void World::run_collisions(const std::vector<Instance*>& list) {
    // Each target type's instances and mask boxes are gathered once for the whole phase, when
    // first needed; only overlaps that aren't plain rectangles need the per-pixel test.
    if (!collision_targets_) collision_targets_ = std::make_unique<CollisionTargets>();
    auto& types = collision_targets_->types;
    for (auto& t : types) t.gathered = false;
    using Target = CollisionTargets::Target;
    auto gather = [&](const TypeInfo* t) -> const std::vector<Target>& {
        CollisionTargets::OfType* slot = nullptr;
        for (auto& e : types)
            if (e.type == t) slot = &e;
        if (!slot) slot = &types.emplace_back(CollisionTargets::OfType{t, false, {}});
        if (!slot->gathered) {
            slot->list.clear();
            for (Instance* o : snapshot(t)) {
                MaskBox b;
                if (instance_mask_box(*o, b)) slot->list.push_back({o, b});
            }
            slot->gathered = true;
        }
        return slot->list;
    };
    for (Instance* i : list) {
        bool boxed = false;
        MaskBox mine;
        for (const TypeInfo* t = &i->type_info(); t; t = t->parent) {
            for (const CollisionHandler& h : t->collisions) {
                if (!i->alive_ || !i->active_) break;
                if (!boxed) {
                    if (!instance_mask_box(*i, mine)) goto next_instance;
                    boxed = true;
                }
                for (const Target& o : gather(h.target)) {
                    if (!i->alive_ || !i->active_) break;
                    Instance* other = o.inst;
                    if (other == i || !other->alive_ || !other->active_) continue;
                    if (!mask_boxes_overlap(mine, o.box)) continue;
                    if (!(mine.simple && o.box.simple) && !instances_overlap(*i, *other)) continue;
                    current_ = i;
                    h.fn(*i, *other);
                    // The handler may have moved it (pushed out of a wall, say).
                    if (!instance_mask_box(*i, mine)) goto next_instance;
                }
            }
        }
    next_instance:;
    }
    current_ = nullptr;
    // Nothing may point at instances reclaimed at the end of the frame.
    for (auto& t : types) t.list.clear();
}

void World::run_animation() {
    // A sprite whose frames or speed may have changed can set instances that were idle going.
    if (sprite_generation() != anim_sprites_seen_) {
        anim_sprites_seen_ = sprite_generation();
        for (const auto& u : instances_) enlist(*u, 1u << roll_anim);
    }
    run_roll(
        roll_anim,
        [this](Instance* i) {
            const Sprite* s = sprite_info_in_use(i->sprite_index);
            if (!s) return;
            double n = s->frame_count;
            double& index = i->image_index.v_;
            index += i->image_speed * s->speed;
            bool ended = false;
            if (index >= n) {
                index -= n * std::floor(index / n);
                ended = true;
            } else if (index < 0) {
                index += n * std::ceil(-index / n);
                if (index >= n) index = 0;
                ended = true;
            }
            if (ended) {
                current_ = i;
                i->animation_end();
            }
        },
        [](const Instance* i) { return anim_idle(*i); });
}

void (*frame_probe)(double ms, int room, bool entered) = nullptr;
void (*frame_probe_begin)() = nullptr;

void World::step_frame() {
    if (frame_probe) {
        // Measured whole, with the room change it ends in.
        const int was = room_index_;
        if (frame_probe_begin) frame_probe_begin();
        const double t0 = thread_ms();
        void (*probe)(double, int, bool) = frame_probe;
        frame_probe = nullptr;
        step_frame();
        frame_probe = probe;
        probe(thread_ms() - t0, room_index_, room_index_ != was);
        return;
    }
    ++frame_;
    if (async_pending()) {
        take_async(async_);
        for (const AsyncEvent& e : async_)
            for (Instance* i : snapshot()) {
                if (!i->alive_ || !i->active_) continue;
                current_ = i;
                i->async_event(e.kind, e.data);
            }
        current_ = nullptr;
        async_.clear();
    }
    // Where everybody was: only those whose place or path position changed need noting.
    run_roll(
        roll_moved,
        [](Instance* i) {
            i->xprevious.v_ = i->x;
            i->yprevious.v_ = i->y;
            i->path_positionprevious.v_ = i->path_position;
        },
        [](const Instance* i) { return moved_idle(*i); });
    run_event(listed(list_begin_step).list(), &Instance::begin_step);
    run_alarms();
    if (mouse_check_button_pressed(mb_left)) {
        // A left press over an instance's mask is its mouse event.
        double mx = mouse_x(), my = mouse_y();
        for (Instance* i : snapshot())
            if (i->alive_ && i->active_ && instance_contains_point(*i, mx, my)) {
                current_ = i;
                i->mouse_pressed();
            }
        current_ = nullptr;
    }
    run_event(listed(list_step).list(), &Instance::step);
    run_motion();
    run_collisions(collision_candidates().list());
    run_event(listed(list_end_step).list(), &Instance::end_step);
    for (auto& l : state_.layers) {
        l.x += l.hspeed;
        l.y += l.vspeed;
        l.image_index += l.image_speed;
        for (auto& e : l.sprites) e.frame += e.speed;
    }
    if (draw_enabled) run_draw();
    run_animation();
    change_room();
    reclaim();
    font_read_ahead_some();
}

void World::reset() {
    collision_grid().clear();
    for (auto& u : instances_)
        if (u->alive_) {
            u->alive_ = false;
            u->cleanup();
        }
    for (Listed& l : lists_) {
        l.v.clear();
        l.sorted = true;
        l.purge = false;
    }
    pass_roll_ = -1;
    pass_late_.clear();
    instances_.clear();
    graveyard_.clear();
    saved_rooms_.clear();
    draw_items_.clear();
    type_index().clear();
    by_id_.clear();
    order_.clear();
    state_ = RoomState{};
    room_index_ = -1;
    pending_room_ = -1;
    pending_restart_ = pending_game_restart_ = end_requested_ = false;
    frame_ = 0;
    game_speed_ = 30;
    async_.clear();
    clear_async();
    current_ = nullptr;
    on_game_restart = nullptr;
}

// ---- Free helpers ----

void with_ref(int ref, const std::function<void(Instance&)>& fn) {
    if (ref == noone) return;
    if (ref == all_instances) {
        for (Instance* i : world().snapshot())
            if (i->is_alive() && i->is_active()) fn(*i);
        return;
    }
    if (ref >= first_instance_id) {
        if (Instance* i = world().find_active_id(ref)) fn(*i);
        return;
    }
    if (TypeInfo* t = type_by_id(ref))
        for (Instance* i : world().snapshot(t))
            if (i->is_alive() && i->is_active()) fn(*i);
}

bool instance_exists(int ref) {
    if (ref >= first_instance_id) return world().find_active_id(ref) != nullptr;
    if (ref < 0) return false;
    TypeInfo* t = type_by_id(ref);
    return t && world().exists(*t);
}

Instance* instance_create(const std::string& type_name, double x, double y) {
    TypeInfo* t = type_find(type_name);
    return t ? world().create(*t, x, y) : nullptr;
}

}  // namespace eng
