// Crossing between the worlds: the fall into the dark world and the pillar of light.
#pragma once
#include <array>

#include "engine/core/instance.h"
#include "engine/core/sequencer.h"
#include "game/overworld/interact.h"

class obj_mainchara;

// The fall. Its sequence runs in the draw event (after the step that moved the figures),
// so the frame counts hold whether or not the frame is shown: without drawing the same
// sequence runs at the end of the step.
class obj_dw_transition : public eng::Instance {
    VEL_OBJECT(obj_dw_transition, eng::Instance)
public:
    double con = 8, timer = 0, index = 0;
    double vrell_x = 0, vrell_y = 0, zun_x = 0, zun_y = 0, zun_v = 0, zun_f = 0;
    double vrell_only = 0, finaly = 140, quick_mode = 0, skiprunback = 0;
    double nextroom = -1, linecon = 0, rect_draw = 0, dz = 1;
    double rx1 = 138, ry1 = 64, rx2 = 182, ry2 = 118;
    // Poses: sprites and the common frame.
    double posedraw = 1, vpose = -1, zpose = -1, poseframe = 0;
    double filled = 0;  // the doorway is blacked (state 9)
    std::array<double, 8> rsize{};
    double rs = 0, rcount = 6;
    double linetimer = 0, shake = 0, getup = 0;
    double rem_vx = 0, rem_zx = 0, rem_vy = 0, rem_zy = 0;
    double vsplit = 0, zsplit = 0;
    double drone = -1, dronecon = 0, dronecounter = 0;
    double cover = eng::noone;

    void create() override;
    void begin_step() override;
    void step() override;
    void end_step() override;
    void draw() override;
    void frame(bool drawing);

private:
    eng::Sequencer seq{*this};
    bool drawing_ = false;  // whether this frame's part of the sequence draws

    void draw_rects(bool drawing);
    eng::Seq fall();
    void drone_step();
    void draw_poses(bool drawing);
    void change_row(bool drawing, double& row, double stopat, int lw, int dw, int white, double fx,
                    double fy);
};

class obj_dw_transition_line : public eng::Instance {
    VEL_OBJECT(obj_dw_transition_line, eng::Instance)
public:
    double heightfactor = 46;
    void create() override;
    void step() override;
    void draw() override;
};

class obj_dw_transition_particle : public eng::Instance {
    VEL_OBJECT(obj_dw_transition_particle, eng::Instance)
public:
    void create() override;
    void step() override;
};

// The closet spot: an interactable that starts the quick fall.
class obj_dw_transition_interactable : public obj_interactable {
    VEL_OBJECT(obj_dw_transition_interactable, obj_interactable)
public:
    obj_dw_transition_interactable();
    double con = 0, talking = 0, zmarker = eng::noone;
    void create() override;
    void step() override;
    void user_event(int n) override;
    void alarm_event(int n) override {
        if (n == 4) con += 1;
    }
    void draw() override {}
};

// The pillar of light; the placed instance is the bottom part, it makes the top part.
class obj_dw_leave : public eng::Instance {
    VEL_OBJECT(obj_dw_leave, eng::Instance)
public:
    double con = 0, top = 0, bottom = 1, vrell_only = 1;
    double vrell_x = 0, vrell_y = 0, zun_x = 0, zun_y = 0, nextroom = -1, stopcon = 0;
    double risespeed = 0, counter = 0, wave = 0, particletimer = 0, flash = 0;
    double figures = 0, statecounter = 0, wavemarker = eng::noone, wavetimer = 0;
    void create() override;
    void step() override;
    void end_step() override;
    void draw() override;
    void frame(bool drawing);
    void on_player(obj_mainchara& p);

private:
    eng::Sequencer lift_seq{*this}, rise_seq{*this};
    bool drawing_ = false;
    eng::Seq lift();  // the bottom part's
    eng::Seq rise();  // the top part's
};
