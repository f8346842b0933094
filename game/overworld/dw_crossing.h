// Crossing between the worlds: the fall into the dark world and the pillar of light.
#pragma once
#include "engine/core/instance.h"

class obj_mainchara;

class obj_dw_transition : public eng::Instance {
    VEL_OBJECT(obj_dw_transition, eng::Instance)
public:
    double con = 8, timer = 0, index = 0;
    double vrell_x = 0, vrell_y = 0, zun_x = 0, zun_y = 0, zun_v = 0, zun_f = 0;
    double vrell_only = 0, finaly = 140, quick_mode = 0, skiprunback = 0;
    double nextroom = -1, linecon = 0, rect_draw = 0, dz = 1;
    double rx1 = 138, ry1 = 64, rx2 = 182, ry2 = 118;
    double shake = 0, rem_vx = 0, rem_vy = 0, rem_zx = 0, rem_zy = 0, cover = -4;
    void create() override;
    void begin_step() override;
    void step() override;
    void draw() override {}
};

class obj_dw_transition_particle : public eng::Instance {
    VEL_OBJECT(obj_dw_transition_particle, eng::Instance)
public:
    void create() override;
    void step() override;
};

class obj_dw_transition_interactable : public eng::Instance {
    VEL_OBJECT(obj_dw_transition_interactable, eng::Instance)
public:
    double con = 0, talking = 0, myinteract = 0;
    void create() override;
    void step() override;
    void user_event(int n) override;
    void alarm_event(int n) override {
        if (n == 4) con += 1;
    }
};

class obj_dw_leave : public eng::Instance {
    VEL_OBJECT(obj_dw_leave, eng::Instance)
public:
    double con = 0, top = 0, bottom = 1, vrell_only = 1;
    double vrell_x = 0, vrell_y = 0, zun_x = 0, zun_y = 0, nextroom = -1, stopcon = 0;
    double risespeed = 0, counter = 0, flash = 0;
    void create() override;
    void step() override;
    void on_player(obj_mainchara& p);
};
