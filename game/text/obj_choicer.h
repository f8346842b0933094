// Choice boxes: the two-way heart of "\C1" and the labelled cross of "\C2" to "\C4".
#pragma once
#include <array>

#include "engine/core/instance.h"

class obj_choicer_old : public eng::Instance {
    VEL_OBJECT(obj_choicer_old, eng::Instance)
public:
    double canchoose = 0;
    double dar = 1;
    double add = 0;
    double mychoice = 0;
    double choiced = 0;
    double d = -1;
    void create() override;
    void step() override;
    void alarm_event(int n) override;
    void user_event(int n) override;
    void draw() override;
};

class obj_choicer_neo : public eng::Instance {
    VEL_OBJECT(obj_choicer_neo, eng::Instance)
public:
    double canchoose = 0;
    double dar = 1;
    double fighting = 0;
    double remfc = 0;
    double xx = 0, yy = 0;
    double d = -1;
    double d_add = 0;
    double chx = 0, chy = 0;
    double hx = 0, hy = 0;
    double mychoice = -1;
    double choiced = 0;
    double choicetotal = 3;
    std::array<double, 4> heartposx{}, heartposy{}, textposx{}, textposy{};
    void create() override;
    void step() override;
    void alarm_event(int n) override;
    void user_event(int n) override;
    void room_start() override;
    void draw() override;

private:
    bool first_step_ = true;
    void layout_answers();
};
