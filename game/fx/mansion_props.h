// The queen's mansion's props: the shovel door, glowing fixtures, the floating vase, doors
// scenes open and close, the car barrier, art frames, stanchions, statues, the statue that
// sinks into acid, the projector footage and the face that passes in the basement.
#pragma once
#include "game/overworld/interact.h"

// Each X entry gives a type, a name and a starting value, and VEL_FIELDS in the class takes the
// whole list. shovel_time and shovel_timer both start at 15, so a change to one default needs the
// same change in the other to keep them equal.
#define OBJ_MANSION_SHOVELPILE_FIELDS(X) \
    X(bool, shovel_start, false)         \
    X(double, shovel_time, 15)           \
    X(double, shovel_timer, 15)          \
    X(double, fade, 0)                   \
    X(double, read, 0)                   \
    X(double, skip, 0)                   \
    X(double, setdepth, 0)               \
    X(double, depthbonus, 0)             \
    X(double, docon, 0)                  \
    X(double, doafter, 0)                \
    X(double, shovels_thrown, 0)

// Shares its solid base with the stanchion and the statue below, but is the only one of the three
// to override step, user_event and draw as well as create.
class obj_mansion_shovelpile : public obj_interactablesolid {
    VEL_OBJECT(obj_mansion_shovelpile, obj_interactablesolid)
public:
    obj_mansion_shovelpile();
    VEL_FIELDS(obj_mansion_shovelpile, OBJ_MANSION_SHOVELPILE_FIELDS)
    void create() override;
    void step() override;
    void user_event(int n) override;
    void draw() override;

private:
    // Both depths are arguments, so the calling method decides how the open door sorts against its
    // surroundings.
    void build_open(double front_depth, double dark_depth);
};

// As with the shovel pile, the period and its running timer start equal, here at 6.
#define OBJ_SHOVEL_PARTICLE_FIELDS(X) \
    X(double, rotate_time, 6)         \
    X(double, rotate_timer, 6)

class obj_mansion_shovelpile_particle : public eng::Instance {
    VEL_OBJECT(obj_mansion_shovelpile_particle, eng::Instance)
public:
    obj_mansion_shovelpile_particle();
    VEL_FIELDS(obj_mansion_shovelpile_particle, OBJ_SHOVEL_PARTICLE_FIELDS)
    void create() override;
    void step() override;
};

#define OBJ_MANSION_GLOW_FIELDS(X) X(double, fade, 0)

// Holds fade and the draw that derived fixtures inherit, so a change to either reaches the
// chandelier too.
class obj_mansion_glow_parent : public eng::Instance {
    VEL_OBJECT(obj_mansion_glow_parent, eng::Instance)
public:
    obj_mansion_glow_parent();
    VEL_FIELDS(obj_mansion_glow_parent, OBJ_MANSION_GLOW_FIELDS)
    void create() override;
    void draw() override;
};

// Overrides create alone; its drawing and its fade field come from the glow parent.
class obj_mansion_chandelier : public obj_mansion_glow_parent {
    VEL_OBJECT(obj_mansion_chandelier, obj_mansion_glow_parent)
public:
    void create() override;
};

#define OBJ_MANSION_VASE_FIELDS(X) \
    X(double, siner, 0)            \
    X(double, y_mask_pos, 0)

// There is no step override, so within this class only draw can move siner on from frame to frame.
class obj_mansion_vase : public eng::Instance {
    VEL_OBJECT(obj_mansion_vase, eng::Instance)
public:
    obj_mansion_vase();
    VEL_FIELDS(obj_mansion_vase, OBJ_MANSION_VASE_FIELDS)
    void create() override;
    void draw() override;
};

#define OBJ_MANSION_DOOR_FIELDS(X) X(double, door_type, 0)

// Has no draw override, so the door is shown by whatever drawing eng::Instance provides. door_type
// is a double that starts at 0.
class obj_mansion_door : public eng::Instance {
    VEL_OBJECT(obj_mansion_door, eng::Instance)
public:
    obj_mansion_door();
    VEL_FIELDS(obj_mansion_door, OBJ_MANSION_DOOR_FIELDS)
    void create() override;
    void step() override;
};

#define OBJ_MANSION_CAR_BARRIER_FIELDS(X) \
    X(double, siner, 0)                   \
    X(double, fade, 0)

// Has neither create nor step: setup rests on the constructor and the field defaults, and draw is
// the one per-frame hook.
class obj_mansion_car_barrier : public eng::Instance {
    VEL_OBJECT(obj_mansion_car_barrier, eng::Instance)
public:
    obj_mansion_car_barrier();
    VEL_FIELDS(obj_mansion_car_barrier, OBJ_MANSION_CAR_BARRIER_FIELDS)
    void draw() override;
};

// Needs no field list, as it adds no state of its own to eng::Instance.
class obj_mansion_art_frame : public eng::Instance {
    VEL_OBJECT(obj_mansion_art_frame, eng::Instance)
public:
    obj_mansion_art_frame();
    void create() override;
};

class obj_mansion_stanchion : public obj_interactablesolid {
    VEL_OBJECT(obj_mansion_stanchion, obj_interactablesolid)
public:
    obj_mansion_stanchion();
    void create() override;
};

class obj_mansion_statue : public obj_interactablesolid {
    VEL_OBJECT(obj_mansion_statue, obj_interactablesolid)
public:
    obj_mansion_statue();
    void create() override;
};

// sink starts false and progress at 0, while bubble_alpha starts at 1, so the bubbles begin fully
// opaque.
#define OBJ_QUEENSTATUE_ACID_FIELDS(X) \
    X(double, timer, 0)                \
    X(bool, sink, false)               \
    X(double, progress, 0)             \
    X(double, bubble_frame, 0)         \
    X(double, bubble_alpha, 1)

class obj_queenstatue_acid : public eng::Instance {
    VEL_OBJECT(obj_queenstatue_acid, eng::Instance)
public:
    obj_queenstatue_acid();
    VEL_FIELDS(obj_queenstatue_acid, OBJ_QUEENSTATUE_ACID_FIELDS)
    void create() override;
    void end_step() override;
    void draw() override;
    // The paint flag lets one routine serve callers that want drawing and callers that do not.
    void advance(bool paint);
};

// siner starts at 1 here, unlike the vase and the barrier, whose counters start at 0.
#define OBJ_PROJECTOR_FOOTAGE_FIELDS(X) X(double, siner, 1)

class obj_projector_footage : public eng::Instance {
    VEL_OBJECT(obj_projector_footage, eng::Instance)
public:
    obj_projector_footage();
    VEL_FIELDS(obj_projector_footage, OBJ_PROJECTOR_FOOTAGE_FIELDS)
    void create() override;
    void draw() override;
};

#define DEVICE_FRIEND_FIELDS(X) X(double, active, 0)

// Overrides create and step but not draw, so any change of look has to go through the instance's
// own sprite fields.
class DEVICE_FRIEND : public eng::Instance {
    VEL_OBJECT(DEVICE_FRIEND, eng::Instance)
public:
    DEVICE_FRIEND();
    VEL_FIELDS(DEVICE_FRIEND, DEVICE_FRIEND_FIELDS)
    void create() override;
    void step() override;
};
