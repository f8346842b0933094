// The energy barrier that closes a path until a puzzle, a switch or the story opens it.
#pragma once
#include "game/overworld/interact.h"

#define OBJ_FORCEFIELD_FIELDS(X) \
    X(bool, canttalk, false)     \
    X(double, disableflag, 0)    \
    X(double, disableplot, 0)    \
    X(double, f, 2)              \
    X(double, siner, 0)          \
    X(double, skip, 0)           \
    X(double, stayVisible, 0)    \
    X(double, ignorealpha, 0)    \
    X(double, black_override, 0) \
    X(double, solid1, -4)        \
    X(double, sold, 0)

// A column and/or row of shimmering segments over a solid block of the same extent; it
// fades in as the player comes near. Its extent is its scale in 20-pixel units.
class obj_forcefield : public obj_interactablesolid {
    VEL_OBJECT(obj_forcefield, obj_interactablesolid)
public:
    obj_forcefield();
    VEL_FIELDS(obj_forcefield, OBJ_FORCEFIELD_FIELDS)
    void create() override;
    void alarm_event(int n) override;
    void step() override;
    void user_event(int n) override;
    void draw() override;
    void destroy() override;
    // The alpha the distance fade (or stayVisible) gives this frame.
    double shown_alpha() const;
};

// The shimmering segments of a barrier over `self`'s extent: frame `fr`, segment scale `f`.
void forcefield_segments(const eng::Instance& self, double fr, double f, double alpha);
