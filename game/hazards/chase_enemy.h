// The enemy that walks the dark world's field rooms: paces, spots the player, chases, and
// starts its battle on touch. Its settings come from its room's row of the chase table.
#pragma once
#include <string>

#include "engine/base/value.h"
#include "game/hazards/ow_enemy.h"

#define OBJ_CHASEENEMY_FIELDS(X)                \
    X(double, encounterflag, 0)                 \
    X(double, frozensprite, 0)                  \
    X(double, pacetype, 1)                      \
    X(double, pacespeed, 1)                     \
    X(double, moveradius, 160)                  \
    X(double, float_, 0)                        \
    X(double, increment, 0)                     \
    X(double, amplitude, 0)                     \
    X(double, t, 0)                             \
    X(double, rotation, 0)                      \
    X(double, distance, 14)                     \
    X(double, spd, 4)                           \
    X(double, chasetype, 0)                     \
    X(double, radius, 200)                      \
    X(double, alerttype, 0)                     \
    X(double, alertskip, 0)                     \
    X(double, noAlertSound, 0)                  \
    X(double, blind, 0)                         \
    X(double, canAlertThroughWalls, 1)          \
    X(double, detectpointxoffset, 0)            \
    X(double, detectpointyoffset, 0)            \
    X(double, startchasespeed, 4)               \
    X(double, topchasespeed, 8)                 \
    X(double, chaseaccel, 0.1)                  \
    X(double, minspeed, 4)                      \
    X(double, maxspeed, 7)                      \
    X(double, slide, 1)                         \
    X(double, offscreen_frozen, 1)              \
    X(double, ignorefreeze, 0)                  \
    X(double, drawoffscreen, 0)                 \
    X(double, customhitbox, 0)                  \
    X(double, hitx1, 0)                         \
    X(double, hity1, 0)                         \
    X(double, hitx2, 0)                         \
    X(double, hity2, 0)                         \
    X(double, cancelwalk, 0)                    \
    X(eng::Value, specialspritecase, 0.0)       \
    X(eng::Value, extflag, 0.0)                 \
    X(double, facing, 0)                        \
    X(double, test_release_bullet, 0)           \
    X(double, xx, 0)                            \
    X(double, yy, 0)                            \
    X(double, init, 0)                          \
    X(double, frozen, 0)                        \
    X(double, hadfrozen, 0)                     \
    X(double, remspeed, 0)                      \
    X(double, pacecon, 0)                       \
    X(double, pacetimer, 0)                     \
    X(double, pacecon2, 0)                      \
    X(double, paceinit, 0)                      \
    X(double, siner, 0)                         \
    X(double, pacesinspeed, 0)                  \
    X(double, leftbound, 0)                     \
    X(double, rightbound, 0)                    \
    X(double, pathSpeed, 0)                     \
    X(double, alerted, 0)                       \
    X(double, alertcon, 0)                      \
    X(double, alerttimer, 0)                    \
    X(double, viewblocked, 0)                   \
    X(double, targetx, 0)                       \
    X(double, targety, 0)                       \
    X(double, facetimer, 0)                     \
    X(double, walk_index, 0)                    \
    X(double, drawsiner, 0)                     \
    X(double, test_release_bullet_timer, 0)     \
    X(double, excl, -4)                         \
    X(double, mymidx, 0)                        \
    X(double, mymidy, 0)                        \
    X(double, chasespeed, 0)

class obj_chaseenemy : public obj_overworldenemy_parent {
    VEL_OBJECT(obj_chaseenemy, obj_overworldenemy_parent)
public:
    VEL_FIELDS(obj_chaseenemy, OBJ_CHASEENEMY_FIELDS)
    void create() override;
    void step() override;
    void alarm_event(int n) override;
    void end_step() override;
    void draw() override;

    bool tagged(const char* tag) const;

private:
    void pace();
    void spot();
    void chase();
    void home(double v);
    void make_statue();
};

// Applies the room's row of the chase table to a chase enemy being created.
void scr_chaseenemy_roomtable(obj_chaseenemy& e);
// Where the statue of an enemy whose battle ended frozen stands, and its sprite, by room.
void scr_chaseenemy_statue_place(const obj_chaseenemy& e, eng::Instance& statue);
// The named paths the table's path followers walk (made on first use).
int hz_chase_path(const std::string& name);

// The player walks freely (or swings the sword) and so can be seen and touched.
bool control_free();
