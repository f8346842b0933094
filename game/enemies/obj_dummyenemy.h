// The tutorial's training dummy: Akwen teaches dodging, FIGHT, DEFEND, a spell, ACT and SPARE.
#pragma once
#include "game/enemies/obj_baseenemy.h"

// Each X row gives a type, a name and a starting value, so a field is added by adding one row
// here. Every row but the last must end in a backslash, or the macro stops there. Most fields
// begin at 0, but k and rb begin at -4 and firstframe at 1, so a test against 0 reads those three
// differently.
#define OBJ_DUMMYENEMY_FIELDS(X)          \
    X(double, plot, 0)                    \
    X(double, attackcon, 0)               \
    X(double, dummyhp, 0)                 \
    X(double, dial, 0)                    \
    X(double, misstime, 0)                \
    X(double, hitdum, 0)                  \
    X(double, defendtime, 0)              \
    X(double, item_command, 0)            \
    X(double, spare_command, 0)           \
    X(double, win_spare, 0)               \
    X(double, spare_used, 0)              \
    X(double, akw_wrongcommand, 0)        \
    X(double, akw_wrongcommand_count, 0)  \
    X(double, pacifycon, 0)               \
    X(double, sparecon, 0)                \
    X(double, checked, 0)                 \
    X(double, hugtime, 0)                 \
    X(double, r_hugtime, 0)               \
    X(double, commanded, 0)               \
    X(double, won, 0)                     \
    X(double, vrell_inithp, 0)            \
    X(double, k, -4)                      \
    X(double, rb, -4)                     \
    X(double, makevrell, 0)               \
    X(double, maker, 0)                   \
    X(double, firstframe, 1)              \
    X(double, sparring, 0)

// An override here replaces the placeholder's handler outright; the base steps, such as its turn
// logic, run only where an override calls them by name.
class obj_dummyenemy : public obj_placeholderenemy {
    VEL_OBJECT(obj_dummyenemy, obj_placeholderenemy)
public:
    VEL_FIELDS(obj_dummyenemy, OBJ_DUMMYENEMY_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
    void alarm_event(int n) override;
    void user_event(int n) override;
    void destroy() override;

private:
    void talk();
    void bullets();
    void acts();
};
