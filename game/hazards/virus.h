// The cyber field's virus hazards: the spear they all fire, the shooters, the ring puzzle and
// the second maze's barrier.
#pragma once
#include "game/hazards/bullet_zone.h"

#define OBJ_POBASPEAR_FIELDS(X)   \
    X(double, exploded, 0)        \
    X(double, idealFriction, -0.3)

class obj_pobaspear : public obj_overworldbulletparent {
    VEL_OBJECT(obj_pobaspear, obj_overworldbulletparent)
public:
    VEL_FIELDS(obj_pobaspear, OBJ_POBASPEAR_FIELDS)
    void create() override;
    void step() override;
    void burst();
};

// Shooters that bounce across the view and fire the shared pattern.
#define OBJ_POBA_SHOOTER_FIELDS(X) \
    X(double, con, 0)              \
    X(double, timer, 0)            \
    X(double, timermax, 0)         \
    X(double, shotcount, 0)        \
    X(double, gentimer, 0)         \
    X(double, multiplier, 2)       \
    X(double, spear, -4)

#define OBJ_OW_ENEMY_POBAPOBADEN_FIELDS(X) \
    OBJ_POBA_SHOOTER_FIELDS(X)             \
    X(double, battleEndPos, 2360)          \
    X(double, nottooclose, 180)

class obj_ow_enemy_pobapobaden : public eng::Instance {
    VEL_OBJECT(obj_ow_enemy_pobapobaden, eng::Instance)
public:
    VEL_FIELDS(obj_ow_enemy_pobapobaden, OBJ_OW_ENEMY_POBAPOBADEN_FIELDS)
    void create() override;
    void step() override;
};

// One step of the shared firing pattern; true when it fired.
bool scr_poba_shooter_fire(eng::Instance& self, double& timer, double& timermax, double& shotcount,
                           double gentimer, double multiplier, double& spear);
// Points the party's damage stand-ins at the player and the two followers.
void scr_poba_point_party();

#define OBJ_OW_POBAMAZE2_POBA_FIELDS(X) \
    X(double, con, 0)                   \
    X(double, timer, 0)                 \
    X(double, shotSpeed, 50)            \
    X(double, spear, -4)

class obj_ow_pobamaze2_poba : public eng::Instance {
    VEL_OBJECT(obj_ow_pobamaze2_poba, eng::Instance)
public:
    VEL_FIELDS(obj_ow_pobamaze2_poba, OBJ_OW_POBAMAZE2_POBA_FIELDS)
    void create() override;
    void step() override;
};

#define OBJ_OW_POBARINGTRIG_FIELDS(X) X(double, trigNum, 0)

class obj_ow_pobaringTrig : public eng::Instance {
    VEL_OBJECT(obj_ow_pobaringTrig, eng::Instance)
public:
    VEL_FIELDS(obj_ow_pobaringTrig, OBJ_OW_POBARINGTRIG_FIELDS)
    void create() override { visible = false; }
};

#define OBJ_OW_POBARING_FIELDS(X)  \
    X(double, trigNum, 0)          \
    X(double, active, 0)           \
    X(double, con, 0)              \
    X(double, cooldownAmount, 5)   \
    X(double, cooldown, 5)         \
    X(double, timer, 0)            \
    X(double, shotSpeed, 30)       \
    X(double, startingX, 0)        \
    X(double, flashamt, 0)         \
    X(double, spear, -4)

class obj_ow_pobaring : public eng::Instance {
    VEL_OBJECT(obj_ow_pobaring, eng::Instance)
public:
    VEL_FIELDS(obj_ow_pobaring, OBJ_OW_POBARING_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
};

// An unseen stretch of road, sized in the room by its scale over a 20-px block: the party is
// on the road while it overlaps one.
class obj_traffic_road_trigger : public eng::Instance {
    VEL_OBJECT(obj_traffic_road_trigger, eng::Instance)
public:
    obj_traffic_road_trigger();
    void create() override { visible = false; }
};

#define OBJ_POBARING_CONTROLLER_FIELDS(X) \
    X(double, noleave, 0)                 \
    X(double, barrier, -4)

class obj_pobaring_controller : public eng::Instance {
    VEL_OBJECT(obj_pobaring_controller, eng::Instance)
public:
    VEL_FIELDS(obj_pobaring_controller, OBJ_POBARING_CONTROLLER_FIELDS)
    void create() override;
    void step() override;
    void draw() override {}
};

#define OBJ_CONTROLLER_DW_CYBER_POBAMAZE2_FIELDS(X) \
    X(double, con, 0)                              \
    X(double, noleavefield, 0)

class obj_controller_dw_cyber_pobamaze2 : public eng::Instance {
    VEL_OBJECT(obj_controller_dw_cyber_pobamaze2, eng::Instance)
public:
    VEL_FIELDS(obj_controller_dw_cyber_pobamaze2, OBJ_CONTROLLER_DW_CYBER_POBAMAZE2_FIELDS)
    void create() override;
    void step() override;
    void draw() override {}
};

class obj_ow_pobapobadenswitch : public eng::Instance {
    VEL_OBJECT(obj_ow_pobapobadenswitch, eng::Instance)
public:
    void create() override;
    void step() override;
    void draw() override;
};

class obj_pobapobaden_needle : public obj_overworldbulletparent {
    VEL_OBJECT(obj_pobapobaden_needle, obj_overworldbulletparent)
public:
    void create() override;
};

// The hidden platform with its wall lights and chest (also rebuilt on later visits).
void scr_pobaring_platform();
