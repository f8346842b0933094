// Doors: the shared exit and arrival operations, the lettered kinds, obj_doorAny, the
// routed kinds, and the base of room event controllers.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/instance.h"

#define OBJ_DOORPARENT_FIELDS(X)                                                             \
    X(double, doorRoom, -1)                                                                  \
    X(eng::Value, doorEntrance, -1)                                                          \
    X(eng::Value, doorFadeMusic, -1)                                                         \
    X(double, doorFadeMusicTime, 14)                                                         \
    X(double, doorFacing, -1)                                                                \
    X(double, doorPreset, -1)                                                                \
    X(eng::Value, doorSound, -1)                                                             \
    X(eng::Value, doorSound2, -1)                                                            \
    X(double, doorDelay, -1)                                                                 \
    X(double, doorPostDelay, -1)                                                             \
    X(double, touched, 0)                                                                    \
    X(double, spent, 0) /* a routed exit that found no rule: touches do nothing any more */

// Where a door leads at the present story state: a room index (-1: nowhere) and the
// arrival code the player is set down by; `why` says why it leads nowhere.
struct DoorWay {
    int room = -1;
    int entrance = 0;
    std::string why;
};

class obj_doorparent : public eng::Instance {
    VEL_OBJECT(obj_doorparent, eng::Instance)
public:
    obj_doorparent();
    VEL_FIELDS(obj_doorparent, OBJ_DOORPARENT_FIELDS)

    void create() override { visible = false; }
    void user_event(int n) override;
    void alarm_event(int n) override;

    virtual int own_code() const { return 1; }
    virtual int own_delay() const { return 8; }
    virtual bool musfade() const { return false; }
    // Requests the room change of this kind.
    virtual void go();
    virtual void before_record() {}
    // Where walking into it now would lead, asked without going.
    virtual DoorWay way() const;
    // The arrival code before a kind's own rule changes it.
    int arrival_code() const;
};

#define OW_LETTER_DOOR(N, CODE, STEP, DELAY, FADE)       \
    class N : public obj_doorparent {                    \
        VEL_OBJECT(N, obj_doorparent)                    \
    public:                                              \
        int own_code() const override { return CODE; }   \
        int own_delay() const override { return DELAY; } \
        bool musfade() const override { return FADE; }   \
        DoorWay way() const override;                    \
        static constexpr int step_ = STEP;               \
    };
OW_LETTER_DOOR(obj_doorA, 1, 1, 8, false)
OW_LETTER_DOOR(obj_doorB, 2, -1, 8, false)
OW_LETTER_DOOR(obj_doorC, 3, 2, 8, false)
OW_LETTER_DOOR(obj_doorD, 4, -2, 8, false)
OW_LETTER_DOOR(obj_doorE, 5, 3, 8, false)
OW_LETTER_DOOR(obj_doorF, 6, -3, 8, false)
OW_LETTER_DOOR(obj_doorA_musfade, 1, 1, 15, true)
OW_LETTER_DOOR(obj_doorB_musfade, 2, -1, 15, true)
OW_LETTER_DOOR(obj_doorC_musfade, 3, 2, 15, true)
OW_LETTER_DOOR(obj_doorD_musfade, 4, -2, 15, true)
#undef OW_LETTER_DOOR

#define OBJ_DOORANY_FIELDS(X) X(double, frame_read, 0)

class obj_doorAny : public obj_doorparent {
    VEL_OBJECT(obj_doorAny, obj_doorparent)
public:
    VEL_FIELDS(obj_doorAny, OBJ_DOORANY_FIELDS)
    void create() override;
    void step() override;
    DoorWay way() const override;
};

#define OBJ_DOORROUTEDPARENT_FIELDS(X)  \
    X(eng::Value, extflag, 0)           \
    X(eng::Value, extdestination, 0)

// Routed kinds: the target comes from the kind's rule table.
class obj_doorroutedparent : public obj_doorparent {
    VEL_OBJECT(obj_doorroutedparent, obj_doorparent)
public:
    VEL_FIELDS(obj_doorroutedparent, OBJ_DOORROUTEDPARENT_FIELDS)
    DoorWay way() const override;
    virtual int table() const = 0;
};
#define OW_ROUTED_DOOR(N, CODE, DELAY, FADE, TABLE)      \
    class N : public obj_doorroutedparent {              \
        VEL_OBJECT(N, obj_doorroutedparent)              \
    public:                                              \
        int own_code() const override { return CODE; }   \
        int own_delay() const override { return DELAY; } \
        bool musfade() const override { return FADE; }   \
        int table() const override { return TABLE; }     \
    };
OW_ROUTED_DOOR(obj_doorX, 24, 8, false, 0)
OW_ROUTED_DOOR(obj_doorX_musfade, 24, 15, true, 1)
OW_ROUTED_DOOR(obj_doorw_musfade, 23, 15, true, 2)
class obj_doorW : public obj_doorroutedparent {
    VEL_OBJECT(obj_doorW, obj_doorroutedparent)
public:
    int own_code() const override { return 23; }
    int table() const override { return 3; }
    void create() override {
        visible = false;
        extflag = 0;
        extdestination = 0;
    }
};
#undef OW_ROUTED_DOOR

#define OBJ_EVENT_ROOM_FIELDS(X)  \
    X(double, con, 0)             \
    X(double, timer, 0)           \
    X(double, talked, 0)          \
    X(double, entrance, 0)

class obj_event_room : public eng::Instance {
    VEL_OBJECT(obj_event_room, eng::Instance)
public:
    VEL_FIELDS(obj_event_room, OBJ_EVENT_ROOM_FIELDS)
    void create() override;
    void alarm_event(int n) override {
        if (n == 4) con += 1;
    }
};

// "A" and "a" give 1, "X" 24: the letter's place in the alphabet.
int ow_entrance_code(const eng::Value& v);

// One routed rule: where it applies, whether it holds for a door, where it leads.
struct OwRouteRule {
    std::string room;
    std::function<bool(const obj_doorroutedparent&)> cond;
    std::string target;
    int code;  // -1: the door's own code stays
};
const std::vector<OwRouteRule>& ow_route_table(int kind);
// Evaluates a kind's table for a door standing in `room`; returns the target room name
// (empty when no rule matches) and writes the code of the last matching rule with one.
std::string ow_route(int kind, const std::string& room, const obj_doorroutedparent& door,
                     int& code);
