// The FIGHT timing bars: one bar per attacking hero, a bolt on each, scored by presses.
#pragma once
#include <array>

#include "engine/core/instance.h"

#define OBJ_ATTACKPRESS_FIELDS(X)                   \
    X((std::array<double, 3>), havechar, {})        \
    X((std::array<double, 3>), points, {})          \
    X((std::array<double, 3>), attacked, {})        \
    X(double, bolttotal, 0)                         \
    X((std::array<double, 3>), boltchar, {})        \
    X((std::array<double, 3>), boltframe, {})       \
    X((std::array<double, 3>), boltalive, {})       \
    X(double, boltx, 0)                             \
    X(double, boltspeed, 8)                         \
    X(double, diff, 10)                             \
    X((std::array<double, 5>), pressbuffer, {})     \
    X(double, target, 0)                            \
    X(double, posttimer, 0)                         \
    X(double, timermax, 50)                         \
    X(double, fade, 0)                              \
    X(double, fakefade, 0)                          \
    X(double, fadeamt, 0)                           \
    X(double, imagetimer, 0)                        \
    X((std::array<double, 3>), charcolor, {})       \
    X((std::array<double, 3>), boltcolor, {})       \
    X(double, bcolor, 0x800000)

class obj_attackpress : public eng::Instance {
    VEL_OBJECT(obj_attackpress, eng::Instance)
public:
    VEL_FIELDS(obj_attackpress, OBJ_ATTACKPRESS_FIELDS)
    void create() override;
    void draw() override;
    void user_event(int n) override;

    // The end of the FIGHT step: heroes back to rest, then victory or the enemies' talk.
    static void end_phase();

private:
    static bool exists_boxing();
};
