// The trophy manager: trophy rules, the queue of earned trophies and activities.
#pragma once
#include <string>
#include <vector>

#include "engine/core/instance.h"

#define OBJ_EVENT_MANAGER_FIELDS(X)                                                 \
    X(double, pad_index, -1)                                                        \
    X(bool, trophies_enabled, false)                                                \
    X(std::vector<double>, trophies_queue, {})                                      \
    X(double, event_cooldown, 0)                                                    \
    X(double, _debug, eng::noone) /* the diagnostic sink; this build keeps none */

class obj_event_manager : public eng::Instance {
    VEL_OBJECT(obj_event_manager, eng::Instance)
public:
    VEL_FIELDS(obj_event_manager, OBJ_EVENT_MANAGER_FIELDS)

    void create() override;
    void step() override;
    void room_end() override;
    void async_event(eng::AsyncKind kind, const eng::ValueMap& data) override;
    void draw() override {}

    void init();
    void enable_trophies() { trophies_enabled = true; }
    void disable_trophies() { trophies_enabled = false; }
    void load_trophies(double pad);
    void trigger_event(double category, double id, double flag = -1);
    double get_consumer_trophy() const;
    bool has_pending_trophies() const { return !trophies_queue.empty(); }
    void resolve_trophies();
    bool is_trophy_unlocked(double id) const;
    bool can_unlock_trophy(double id) const;
    void unlock_trophy(double id);
    void queue_trophy(double id) { trophies_queue.push_back(id); }
    void reset_trophy(double id);
    void reset_all_trophies();
    void post_activity(double kind);
    // Hands a note to the developers' debug sink, made the first time there is one to hand.
    void debug_message(const std::string& text);
};

// No-op hooks the manager calls in this build.
inline void scr_debug_save_trophies() {}
inline void scr_debug_load_trophies() {}
template <class T>
void scr_debug_print_trophies(const T&) {}
