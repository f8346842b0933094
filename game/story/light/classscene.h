// The classroom: arriving late, the lesson, Ulwick reading, dozing off, and the teacher's
// word after class; later visits only stage the room.
#pragma once
#include "engine/core/instance.h"

#define OBJ_CLASSSCENE_FIELDS(X) \
    X(double, con, 0)            \
    X(double, alttalk, 0)        \
    X(double, door, -4)          \
    X(double, npc_left, -4)      \
    X(double, npc_right, -4)     \
    X(double, teacher, -4)       \
    X(double, zunka, -4)

class obj_classscene : public eng::Instance {
    VEL_OBJECT(obj_classscene, eng::Instance)
public:
    VEL_FIELDS(obj_classscene, OBJ_CLASSSCENE_FIELDS)
    void create() override;
    void alarm_event(int n) override;
    void step() override;

private:
    void queue_class();
    void exit_door(double y);
};
