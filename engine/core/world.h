// The world: owns every instance, the room order and the current room, and runs the
// frame in a fixed order. One world per process; eng::world() reaches it.
#pragma once
#include <array>
#include <functional>
#include <type_traits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/instance.h"
#include "engine/core/room.h"

namespace eng {

struct AsyncEvent;

class World;

// A list of instances taken at one moment, in a buffer borrowed from the world and handed
// back when it goes, so the frame's many snapshots cost no allocation once warmed up.
class Snapshot {
public:
    Snapshot(Snapshot&& o) noexcept : w_(o.w_), v_(o.v_) { o.v_ = nullptr; }
    Snapshot& operator=(Snapshot&&) = delete;
    ~Snapshot();
    std::vector<Instance*>::const_iterator begin() const { return v_->begin(); }
    std::vector<Instance*>::const_iterator end() const { return v_->end(); }
    size_t size() const { return v_->size(); }
    bool empty() const { return v_->empty(); }
    Instance* operator[](size_t i) const { return (*v_)[i]; }
    const std::vector<Instance*>& list() const { return *v_; }

private:
    friend class World;
    Snapshot(const World* w, std::vector<Instance*>* v) : w_(w), v_(v) {}
    std::vector<Instance*>& buf() { return *v_; }
    const World* w_;
    std::vector<Instance*>* v_;
};

class World {
public:
    World();
    ~World();

    // ---- Instances ----
    // Creates at (x, y) with type defaults, then runs `create` (unless deferred by a room's
    // pre-create settings: `before_create` runs between defaults and create).
    Instance* create(TypeInfo& t, double x, double y,
                     const std::function<void(Instance&)>& before_create = {});
    template <class T>
    T* create(double x, double y) {
        return static_cast<T*>(create(T::static_type(), x, y));
    }
    // The set-up is passed on by reference: a set-up capturing more than a pointer's worth
    // would otherwise be copied to the heap at every instance made.
    template <class T, class F>
    T* create(double x, double y, F&& before_create) {
        if constexpr (std::is_constructible_v<bool, F&>) {
            if (!before_create) return create<T>(x, y);
        }
        return static_cast<T*>(create(T::static_type(), x, y, [&before_create](Instance& i) {
            before_create(static_cast<T&>(i));
        }));
    }
    Instance* create_depth(TypeInfo& t, double x, double y, double depth);
    void destroy(Instance& inst, bool run_destroy_event = true);
    Instance* find_id(int id) const;  // live instances only, active or not
    Instance* find_active_id(int id) const;

    // Live, active instances of `t` (and its children) in creation order; all when null.
    Snapshot snapshot(const TypeInfo* t = nullptr) const;
    int count(const TypeInfo& t) const;
    bool exists(const TypeInfo& t) const { return count(t) > 0; }
    Instance* find(const TypeInfo& t, int n) const;
    Instance* nearest(const TypeInfo& t, double x, double y) const;
    Instance* furthest(const TypeInfo& t, double x, double y) const;

    // Every live instance of the room, active or not, in creation order (engine bookkeeping).
    template <class F>
    void each_live(F&& fn) const {
        for (const auto& u : instances_)
            if (u->alive_) fn(*u);
    }

    // Deactivation: inactive instances take part in nothing until reactivated.
    void deactivate_all(bool notme_keep = false, Instance* keep = nullptr);
    void activate_all();
    void deactivate(const TypeInfo& t);
    void activate(const TypeInfo& t);
    void set_active(Instance& i, bool active);

    // ---- Rooms ----
    RoomOrder& rooms() { return order_; }
    const RoomOrder& rooms() const { return order_; }
    int room() const { return room_index_; }
    const RoomData* room_data() const;
    RoomState& room_state() { return state_; }
    const RoomState& room_state() const { return state_; }
    int room_width() const { return state_.width; }
    int room_height() const { return state_.height; }
    // Takes effect after the frame; the last request of a frame wins. A listed room with
    // neither a room file nor set-up code has nowhere to stand: the request is refused, said
    // on the log, and the room-refused handler runs so the game can hand control back.
    void goto_room(int index);
    // Whether goto_room would take the player into the room.
    bool room_enterable(int index) const;
    void room_restart();
    // Ends every instance (persistent ones too) and starts at the first room; globals
    // are the game's and survive.
    void game_restart();
    void game_end() { end_requested_ = true; }
    bool end_requested() const { return end_requested_; }
    void clear_end_request() { end_requested_ = false; }
    bool room_change_pending() const { return pending_room_ >= 0 || pending_restart_; }
    // Enters a room right now (start-up and tests).
    void enter_room_now(int index);

    // ---- The frame ----
    // One whole frame: async, begin step, alarms, step, motion and paths, collisions,
    // end step, draw, draw GUI, animation, pending room change.
    void step_frame();
    uint64_t frame() const { return frame_; }
    double game_speed() const { return game_speed_; }
    void set_game_speed(double fps) { game_speed_ = fps > 0 ? fps : 30; }
    // Queues an async result for delivery at the start of the next frame (the engine's
    // queue in events.h, which code below the world posts to directly).
    void post_async(AsyncKind kind, ValueMap data);
    // Hooks the game installs: called on game restart (for instance to re-run start-up).
    std::function<void()> on_game_restart;
    // Whether draw events run (headless runs may skip drawing for speed).
    bool draw_enabled = true;
    // While the room draws: the instance whose draw comes straight after i's in this frame's
    // order, with nothing drawn between them (null when a layer, or nothing, comes next).
    Instance* drawn_after(const Instance& i) const;

    // Bound to whichever instance's event is running (for diagnostics only).
    Instance* current() const { return current_; }

    // Reset everything (tests).
    void reset();

    // Lists `i` for the passes in `rolls` (bits 1 << Roll) that do not list it yet; a pass that
    // is running and has not reached it yet then visits it too, as the pass over everybody would.
    void enlist(Instance& i, unsigned rolls);

private:
    friend class Instance;
    friend class Snapshot;
    Snapshot borrow() const;
    void give_back(std::vector<Instance*>* v) const;
    void run_event(const std::vector<Instance*>& list, void (Instance::*ev)());
    // The same for an event only some types have (TypeEvents `has`).
    void run_event_of(const std::vector<Instance*>& list, unsigned has, void (Instance::*ev)());
    void run_alarms();
    void run_motion();
    void run_collisions(const std::vector<Instance*>& list);
    Snapshot collision_candidates() const;
    mutable std::vector<const TypeInfo*> handler_types_;
    mutable size_t handler_types_seen_ = 0;
    void run_animation();
    void gather_visible(std::vector<Instance*>& vis);  // the draw phase's instances
    // The frame's passes visit only the instances listed for them: the data passes (Roll) list
    // an instance from the write that gives it something to do until a visit finds it idle; the
    // event passes (begin step, step, end step) list the instances of types that override the
    // event. Each list is kept in creation order (sorted again when entries came out of order);
    // the dead and the instances of a room left are dropped when the frame reclaims.
    static constexpr int list_begin_step = roll_count, list_step = roll_count + 1,
                         list_end_step = roll_count + 2, list_count = roll_count + 3;
    struct Listed {
        std::vector<Instance*> v;
        bool sorted = true;
        bool purge = false;
    };
    std::array<Listed, list_count> lists_;
    void list_append(int k, Instance& i);
    void list_new(Instance& i);  // an instance coming into the world: every list it may need
    void list_purge();
    void list_sort(Listed& l);
    // The live, active instances an event pass visits, in creation order.
    Snapshot listed(int k);
    template <class Body, class Idle>
    void run_roll(int r, Body&& body, Idle&& idle);
    // The data pass running: which, the creation order it has reached, the first order made since
    // it began (those it must not see), and instances woken into it ahead of where it is.
    int pass_roll_ = -1;
    uint64_t pass_at_ = 0, pass_limit_ = 0;
    uint32_t pass_serial_ = 1;
    std::vector<Instance*> pass_late_;
    uint64_t anim_sprites_seen_ = ~uint64_t(0);
    void run_draw();
    void change_room();
    void leave_room();
    void start_room(int index, bool restart);
    void reclaim();
    Instance* add_instance(std::unique_ptr<Instance> inst);

    // Snapshot buffers (they keep their capacity) and those not lent out.
    mutable std::vector<std::unique_ptr<std::vector<Instance*>>> snapshot_bufs_;
    mutable std::vector<std::vector<Instance*>*> free_snapshots_;
    // Draw phase buffers, kept from frame to frame.
    struct DrawItem {
        double depth;
        const Layer* layer;
        Instance* inst;
        uint64_t order;
    };
    // Kept sorted from frame to frame and repaired where depths change (world_draw.cpp).
    std::vector<DrawItem> draw_items_, draw_moved_, draw_merged_;
    uint32_t draw_phase_ = 0;
    bool draw_order_stale_ = false;  // instances came or went with a room: start the order afresh
    void sort_draw_items(const std::vector<Instance*>& vis);
    // The collision phase's targets: each target type's instances and mask boxes.
    struct CollisionTargets;
    std::unique_ptr<CollisionTargets> collision_targets_;
    size_t dead_ = 0;  // destroyed since the last reclaim

    std::vector<std::unique_ptr<Instance>> instances_;  // creation order
    std::vector<std::unique_ptr<Instance>> graveyard_;
    // Its entries live in the instances' storage: bullets coming and going ask the heap for nothing.
    std::unordered_map<int, Instance*, std::hash<int>, std::equal_to<int>,
                       instance_storage::NodeAllocator<std::pair<const int, Instance*>>>
        by_id_;
    int next_id_ = first_instance_id;
    uint64_t next_order_ = 0;
    RoomOrder order_;
    RoomState state_;
    int room_index_ = -1;
    int pending_room_ = -1;
    bool pending_restart_ = false;
    bool pending_game_restart_ = false;
    bool end_requested_ = false;
    uint64_t frame_ = 0;
    double game_speed_ = 30;
    std::vector<AsyncEvent> async_;  // this frame's async results, storage kept between frames
    // Persistent rooms keep their instances and state when left.
    std::map<int, std::pair<RoomState, std::vector<std::unique_ptr<Instance>>>> saved_rooms_;
    Instance* current_ = nullptr;
};

World& world();

// ---- Handles and queries ----
template <class T>
T* get(int id) {
    Instance* i = world().find_active_id(id);
    return i && i->is<T>() ? static_cast<T*>(i) : nullptr;
}
template <class T>
bool exists() {
    return world().exists(T::static_type());
}
template <class T>
int count() {
    return world().count(T::static_type());
}
template <class T>
T* find(int n = 0) {
    return static_cast<T*>(world().find(T::static_type(), n));
}
template <class T>
T* nearest(double x, double y) {
    return static_cast<T*>(world().nearest(T::static_type(), x, y));
}
// Visits every live instance of T (and its children) in creation order over a snapshot
// taken now; instances destroyed meanwhile are skipped.
template <class T, class F>
void with(F&& fn) {
    for (Instance* i : world().snapshot(&T::static_type()))
        if (i->is_alive() && i->is_active()) fn(static_cast<T&>(*i));
}
// An id (instance or object type) or noone/all, as the game's code passes them.
void with_ref(int ref, const std::function<void(Instance&)>& fn);

// Runs when a room change is refused (see World::goto_room), with the room asked for. One
// handler for the run: the game installs it once and a world reset keeps it. Gives back the
// handler it replaces.
std::function<void(const RoomData&)> set_room_refused_handler(std::function<void(const RoomData&)> fn);
// True when `ref` is a live instance id or a type id with a live instance.
bool instance_exists(int ref);
// Runs user event n of an instance.
inline void event_user(Instance& i, int n) { i.user_event(n); }

template <class T>
T* instance_create(double x, double y) {
    return world().create<T>(x, y);
}
template <class T>
T* instance_create_depth(double x, double y, double depth) {
    return static_cast<T*>(world().create_depth(T::static_type(), x, y, depth));
}
Instance* instance_create(const std::string& type_name, double x, double y);

}  // namespace eng
