// The school's rooms: Vobbi in the classroom with its egg, the desks of Ylvane's classroom,
// and the old classroom whose junk Vrell sweeps into a ball.
#pragma once
#include "game/overworld/interact.h"

#define OBJ_VOB_SCHOOL_FIELDS(X) \
    X(double, dtsprite, -1)      \
    X(double, qxsprite, -1)      \
    X(double, rtsprite, -1)      \
    X(double, ltsprite, -1)      \
    X(double, dfacing, 0)        \
    X(double, talked, 0)         \
    X(double, egcon, 0)          \
    X(double, egtimer, 0)        \
    X(double, egg, -4)

class obj_vob_school : public obj_interactablesolid {
    VEL_OBJECT(obj_vob_school, obj_interactablesolid)
public:
    VEL_FIELDS(obj_vob_school, OBJ_VOB_SCHOOL_FIELDS)
    void create() override;
    void step() override;
    void user_event(int n) override;

private:
    void face();
};

class obj_ylvaneclass_event : public eng::Instance {
    VEL_OBJECT(obj_ylvaneclass_event, eng::Instance)
public:
    void create() override;
    void draw() override {}
};

#define OBJ_UNUSEDCLASSEVENT_FIELDS(X) \
    X(double, con, 0)                  \
    X(double, lightsoff, 0)

class obj_unusedclassevent : public eng::Instance {
    VEL_OBJECT(obj_unusedclassevent, eng::Instance)
public:
    VEL_FIELDS(obj_unusedclassevent, OBJ_UNUSEDCLASSEVENT_FIELDS)
    void create() override;
    void alarm_event(int n) override;
    void step() override;
    void draw() override;
};
