// The encounter road: an enemy on the field meets the party (its touch, the sword or its shot)
// and gives way to the touch intro, which takes the party into the battle in this room.
#pragma once
#include <array>

#include "engine/core/instance.h"
#include "game/hazards/sword.h"

class obj_mainchara;

namespace uev::owenemy {
constexpr int contact = 0;
constexpr int struck = 1;
}  // namespace uev::owenemy
namespace uev::touchintro {
constexpr int begin = 0;
}

#define OBJ_OVERWORLDENEMY_PARENT_FIELDS(X) \
    X(double, myencounter, 4)               \
    X(double, touchflag, 0)                 \
    X(double, touchsprite, -1)              \
    X(double, eraser, 0)                    \
    X(double, whichmonster, 0)              \
    X(double, washit, 0)                    \
    X(double, encountered, 0)               \
    X(double, ignoresolid, 0)

class obj_overworldenemy_parent : public obj_swordobjparent {
    VEL_OBJECT(obj_overworldenemy_parent, obj_swordobjparent)
public:
    VEL_FIELDS(obj_overworldenemy_parent, OBJ_OVERWORLDENEMY_PARENT_FIELDS)
    void create() override;
    void user_event(int n) override;
    void contact();
};

#define OBJ_TESTOVERWORLDENEMY_FIELDS(X)           \
    X(double, con, 0)                              \
    X(double, touchsprite, -1)                     \
    X(double, slidesprite, -1)                     \
    X(double, eraser, 0)                           \
    X(double, washit, 0)                           \
    X(double, whichmonster, 0)                     \
    X(double, encountered, 0)                      \
    X((std::array<double, 3>), copy, {-4, -4, -4}) \
    X(double, frozen, 0)                           \
    X(double, hadfrozen, 0)                        \
    X(double, remspeed, 0)                         \
    X(double, fliptimer, 15)                       \
    X(double, touched, 0)

class obj_testoverworldenemy : public eng::Instance {
    VEL_OBJECT(obj_testoverworldenemy, eng::Instance)
public:
    VEL_FIELDS(obj_testoverworldenemy, OBJ_TESTOVERWORLDENEMY_FIELDS)
    void create() override;
    void step() override;
    void alarm_event(int n) override;
    void user_event(int n) override;
    void begin();

private:
    void slide_in();
};

#define OBJ_ENCOUNTER_BULLET_FIELDS(X) \
    X(double, creator, -4)             \
    X(double, fakespeed, 0)            \
    X(double, fakedirection, 0)        \
    X(double, frozen, 0)

class obj_encounter_bullet : public obj_swordobjparent {
    VEL_OBJECT(obj_encounter_bullet, obj_swordobjparent)
public:
    VEL_FIELDS(obj_encounter_bullet, OBJ_ENCOUNTER_BULLET_FIELDS)
    void create() override;
    void step() override;
    void user_event(int n) override;
    void on_player(obj_mainchara& player);
};

// The room's music plays on through battles in some mansion rooms; 1 elsewhere.
double hz_battlemusic_for_room(int room_index);
// True more than `margin` px outside the camera on some side.
bool hz_outside_view(const eng::Instance& i, double margin);
