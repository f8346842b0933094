// The TP gauge at the left edge of the battle screen, and the enemy turn's white edge.
#pragma once
#include <array>
#include <string>

#include "engine/core/instance.h"

#define OBJ_TENSIONBAR_FIELDS(X)     \
    X(double, apparent, 0)           \
    X(double, current, 0)            \
    X(double, changetimer, 15)       \
    X(double, maxed, 0)              \
    X(double, tsiner, 0)             \
    X(double, healthbar_surf, -1)    \
    X(double, font, -1)              \
    X(double, text_surf, -1)         \
    X(double, text_shown, -1)        \
    X(std::string, percentsign, "%") \
    X(std::string, maxm, "M")        \
    X(std::string, maxa, "A")        \
    X(std::string, maxx, "X")

class obj_tensionbar : public eng::Instance {
    VEL_OBJECT(obj_tensionbar, eng::Instance)
public:
    VEL_FIELDS(obj_tensionbar, OBJ_TENSIONBAR_FIELDS)
    void create() override;
    void draw() override;
    void alarm_event(int n) override;
    void cleanup() override;

private:
    void draw_gauge(int bar, double H, double W, double maxt);
    bool gauge_drawn_ = false;
    std::array<double, 6> gauge_shows_{};
};

// A plain overlay; the enemy turn's darkening drives its alpha.
class obj_whiteedge : public eng::Instance {
    VEL_OBJECT(obj_whiteedge, eng::Instance)
};
