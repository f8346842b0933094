// Crossing between the worlds: the fall into the dark world and the pillar of light.
#pragma once
#include <array>

#include "engine/core/instance.h"
#include "engine/core/sequencer.h"
#include "game/overworld/interact.h"

class obj_mainchara;

// Each row gives a field's type, name and starting value, so a field is added or changed in one
// place. The array type is wrapped in parentheses because the comma in std::array<double, 8> would
// otherwise split it into two macro arguments, and its {} starts all eight entries at 0. The rx
// and ry rows start 138 to 182 across and 64 to 118 down, a span of 44 by 54.
#define OBJ_DW_TRANSITION_FIELDS(X)                              \
    X(double, con, 8)                                            \
    X(double, timer, 0)                                          \
    X(double, index, 0)                                          \
    X(double, vrell_x, 0)                                        \
    X(double, vrell_y, 0)                                        \
    X(double, zun_x, 0)                                          \
    X(double, zun_y, 0)                                          \
    X(double, zun_v, 0)                                          \
    X(double, zun_f, 0)                                          \
    X(double, vrell_only, 0)                                     \
    X(double, finaly, 140)                                       \
    X(double, quick_mode, 0)                                     \
    X(double, skiprunback, 0)                                    \
    X(double, nextroom, -1)                                      \
    X(double, linecon, 0)                                        \
    X(double, rect_draw, 0)                                      \
    X(double, dz, 1)                                             \
    X(double, rx1, 138)                                          \
    X(double, ry1, 64)                                           \
    X(double, rx2, 182)                                          \
    X(double, ry2, 118)                                          \
    X(double, posedraw, 1)                                       \
    X(double, vpose, -1)                                         \
    X(double, zpose, -1)                                         \
    X(double, poseframe, 0)                                      \
    X(double, filled, 0) /* the doorway is blacked (state 9) */  \
    X((std::array<double, 8>), rsize, {})                        \
    X(double, rs, 0)                                             \
    X(double, rcount, 6)                                         \
    X(double, linetimer, 0)                                      \
    X(double, shake, 0)                                          \
    X(double, getup, 0)                                          \
    X(double, rem_vx, 0)                                         \
    X(double, rem_zx, 0)                                         \
    X(double, rem_vy, 0)                                         \
    X(double, rem_zy, 0)                                         \
    X(double, vsplit, 0)                                         \
    X(double, zsplit, 0)                                         \
    X(double, drone, -1)                                         \
    X(double, dronecon, 0)                                       \
    X(double, dronecounter, 0)                                   \
    X(double, cover, eng::noone)

// The fall. Its sequence runs in the draw event (after the step that moved the figures),
// so the frame counts hold whether or not the frame is shown: without drawing the same
// sequence runs at the end of the step.
class obj_dw_transition : public eng::Instance {
    VEL_OBJECT(obj_dw_transition, eng::Instance)
public:
    VEL_FIELDS(obj_dw_transition, OBJ_DW_TRANSITION_FIELDS)

    void create() override;
    void begin_step() override;
    void step() override;
    void end_step() override;
    void draw() override;
    // One pass of the sequence, with `drawing` telling whether its output is shown. A frame must
    // reach it with the sequence running once, from the draw event or from the end of the step;
    // advancing in both would make the frame counts run double.
    void frame(bool drawing);

private:
    // Built from *this while the object is still being constructed, and before drawing_, which is
    // declared after it. The Sequencer's constructor therefore cannot rely on drawing_ having its
    // value yet.
    eng::Sequencer seq{*this};
    bool drawing_ = false;  // whether this frame's part of the sequence draws

    void draw_rects(bool drawing);
    // Takes no arguments although it spans many frames, so anything that changes from frame to
    // frame, such as whether to draw, has to reach it through the object's members.
    eng::Seq fall();
    void drone_step();
    void draw_poses(bool drawing);
    // `row` is a non-const reference, so progress can be written straight into the caller's
    // variable. Pass a field that lives on between frames, not a temporary or a copy.
    void change_row(bool drawing, double& row, double stopat, int lw, int dw, int white, double fx,
                    double fy);
};

#define OBJ_DW_TRANSITION_LINE_FIELDS(X)  \
    X(double, heightfactor, 46)

class obj_dw_transition_line : public eng::Instance {
    VEL_OBJECT(obj_dw_transition_line, eng::Instance)
public:
    VEL_FIELDS(obj_dw_transition_line, OBJ_DW_TRANSITION_LINE_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
};

// Adds no fields and no draw override, so its state lives in what eng::Instance provides and its
// picture comes from the base drawing.
class obj_dw_transition_particle : public eng::Instance {
    VEL_OBJECT(obj_dw_transition_particle, eng::Instance)
public:
    void create() override;
    void step() override;
};

#define OBJ_DW_TRANSITION_INTERACTABLE_FIELDS(X)  \
    X(double, con, 0)                             \
    X(double, talking, 0)                         \
    X(double, zmarker, eng::noone)

// The closet spot: an interactable that starts the quick fall.
class obj_dw_transition_interactable : public obj_interactable {
    // Derives from obj_interactable, not from the solid family. ow_interaction_search looks for
    // solid things first, so a solid one inside the same search box is chosen before this spot.
    VEL_OBJECT(obj_dw_transition_interactable, obj_interactable)
public:
    obj_dw_transition_interactable();
    VEL_FIELDS(obj_dw_transition_interactable, OBJ_DW_TRANSITION_INTERACTABLE_FIELDS)
    void create() override;
    void step() override;
    // Reached through scr_interact, which has already set myinteract to 1 when this runs.
    void user_event(int n) override;
    // Alarm 4 moves `con` on by one, for example from its starting 0 to 1; other alarm numbers are
    // ignored. It adds rather than assigns, so the state reached depends on the value `con` held
    // when the alarm went off.
    void alarm_event(int n) override {
        if (n == 4) con += 1;
    }
    // The empty body replaces the base drawing, so the spot has no picture but remains an instance
    // that the player's search can find.
    void draw() override {}
};

// The defaults top 0 and bottom 1 describe the bottom part, so a placed instance needs no setup,
// while the instance made as the top part needs both changed. vrell_only starts at 1 here but at 0
// in the fall, so the two lists are not interchangeable.
#define OBJ_DW_LEAVE_FIELDS(X)         \
    X(double, con, 0)                  \
    X(double, top, 0)                  \
    X(double, bottom, 1)               \
    X(double, vrell_only, 1)           \
    X(double, vrell_x, 0)              \
    X(double, vrell_y, 0)              \
    X(double, zun_x, 0)                \
    X(double, zun_y, 0)                \
    X(double, nextroom, -1)            \
    X(double, stopcon, 0)              \
    X(double, risespeed, 0)            \
    X(double, counter, 0)              \
    X(double, wave, 0)                 \
    X(double, particletimer, 0)        \
    X(double, flash, 0)                \
    X(double, figures, 0)              \
    X(double, statecounter, 0)         \
    X(double, wavemarker, eng::noone)  \
    X(double, wavetimer, 0)

// The pillar of light; the placed instance is the bottom part, it makes the top part.
class obj_dw_leave : public eng::Instance {
    VEL_OBJECT(obj_dw_leave, eng::Instance)
public:
    VEL_FIELDS(obj_dw_leave, OBJ_DW_LEAVE_FIELDS)
    void create() override;
    void step() override;
    void end_step() override;
    void draw() override;
    void frame(bool drawing);
    void on_player(obj_mainchara& p);

private:
    // One class plays both parts, so each instance carries both sequencers: lift_seq belongs with
    // lift() and rise_seq with rise(). Keeping them apart lets each part hold its own place in its
    // own sequence.
    eng::Sequencer lift_seq{*this}, rise_seq{*this};
    // Carries the `drawing` state to lift() and rise(), which take no arguments.
    bool drawing_ = false;
    eng::Seq lift();  // the bottom part's
    eng::Seq rise();  // the top part's
};
