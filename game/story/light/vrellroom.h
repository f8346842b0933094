// The bedroom: the chapter's opening in the dark, the mother at the bedside, getting up;
// and the bed's shortcut back to sleep for a player who has finished the chapter before.
#pragma once
#include "engine/core/instance.h"

#define OBJ_VRELLROOM_FIELDS(X)   \
    X(double, con, 0)             \
    X(bool, show_border, false)   \
    X(double, talkedtimes, 0)     \
    X(double, wallwindow, -4)     \
    X(double, blackall, -4)       \
    X(double, whitefade, -4)      \
    X(double, fade, -4)

class obj_vrellroom : public eng::Instance {
    VEL_OBJECT(obj_vrellroom, eng::Instance)
public:
    VEL_FIELDS(obj_vrellroom, OBJ_VRELLROOM_FIELDS)
    void create() override;
    void alarm_event(int n) override;
    void step() override;

private:
    void opening();
    void shortcut();
    void queue_bedside();
};
