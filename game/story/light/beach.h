// The beach: the one meeting with the lake creature for those who met it before, and the
// shore where the party sits down to the sound of the waves once that is settled.
#pragma once
#include <array>

#include "engine/core/instance.h"

#define OBJ_KELPO_EVENT_FIELDS(X) \
    X(double, con, -1)            \
    X(double, customcon, 0)       \
    X(double, body, -4)           \
    X(double, vr, 0)              \
    X(double, vr_actor, -4)       \
    X(double, zu, 0)              \
    X(double, zu_actor, -4)       \
    X(double, ak, 0)              \
    X(double, ak_actor, -4)       \
    X(double, iv, 0)              \
    X(double, iv_actor, -4)       \
    X(double, actor_count, 0)

class obj_kelpo_event : public eng::Instance {
    VEL_OBJECT(obj_kelpo_event, eng::Instance)
public:
    VEL_FIELDS(obj_kelpo_event, OBJ_KELPO_EVENT_FIELDS)
    void create() override;
    void alarm_event(int n) override;
    void step() override;
    void draw() override {}

private:
    void set_body(double on);
    void leave_shore_free();
};

#define OBJ_CH2_ROOM_BEACH_FIELDS(X)                                  \
    X(bool, canrest, false)                                           \
    X(double, timer, 0)                                               \
    X(double, con, -1)                                                \
    X(double, customcon, 0)                                           \
    X((std::array<double, 2>), oceansong, {-1, -1})                   \
    X(double, vr, 0)                                                  \
    X(double, vr_actor, -4)                                           \
    X(double, zu, 0)                                                  \
    X(double, zu_actor, -4)                                           \
    X(double, ak, 0)                                                  \
    X(double, ak_actor, -4)                                           \
    X(double, iv, 0)                                                  \
    X(double, iv_actor, -4)                                           \
    X(double, actor_count, 0)

class obj_ch2_room_beach : public eng::Instance {
    VEL_OBJECT(obj_ch2_room_beach, eng::Instance)
public:
    VEL_FIELDS(obj_ch2_room_beach, OBJ_CH2_ROOM_BEACH_FIELDS)
    void create() override;
    void alarm_event(int n) override;
    void step() override;
    void draw() override {}

private:
    void sit_down();
    void stand_up();
};
