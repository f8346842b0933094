// How the three musicians are drawn, idle and dancing, with the notes that rise while they
// dance; shared by the battle members and their after-battle forms, which have no logic of
// their own (the finale and the trio scene move them and switch their dance on and off).
#pragma once
#include "engine/core/instance.h"

namespace trio_fig {

enum Who { ruzer = 0, qq = 1, hatguy = 2 };

// The animation counters one figure keeps.
struct Counters {
    double& siner;
    double& updatetimer;
    double& dance_index;
    double& musicalnotetimer;
    double& dancetimer;
};

// One frame of the dance: counters advance, layers drawn, a note rises every 14 frames.
// `enemy` draws through the battle's flash-aware drawing.
void dance(eng::Instance& self, Who who, Counters c, bool enemy);
// Q_Q's nine-part idle figure.
void qq_idle(eng::Instance& self, double& timer, double& timerB, double& down, bool enemy);
// The leader's and Vod'a's idle sheet at `siner` (which advances by 1/6).
void sheet_idle(eng::Instance& self, Who who, double& siner, bool enemy);
// The first dance frame for Q_Q (4) and the leader (0).
double first_dance_index(Who who);

}  // namespace trio_fig

#define TRIO_FORM_FIELDS(X)            \
    X(double, dancing, 0)              \
    X(double, siner, 0)                \
    X(double, updatetimer, 0)          \
    X(double, dance_index, 0)          \
    X(double, musicalnotetimer, 0)     \
    X(double, dancetimer, 0)           \
    X(double, timer, 0)                \
    X(double, timerB, 0)               \
    X(double, down, 0)

// The musicians after the battle.
class obj_trio_form : public eng::Instance {
    VEL_OBJECT(obj_trio_form, eng::Instance)
public:
    VEL_FIELDS(obj_trio_form, TRIO_FORM_FIELDS)
    void create() override;
    void draw() override;
    virtual trio_fig::Who who() const { return trio_fig::ruzer; }
};

class obj_ruzer_npc : public obj_trio_form {
    VEL_OBJECT(obj_ruzer_npc, obj_trio_form)
public:
    trio_fig::Who who() const override { return trio_fig::ruzer; }
};
class obj_qq_npc : public obj_trio_form {
    VEL_OBJECT(obj_qq_npc, obj_trio_form)
public:
    trio_fig::Who who() const override { return trio_fig::qq; }
};
class obj_hatguy_npc : public obj_trio_form {
    VEL_OBJECT(obj_hatguy_npc, obj_trio_form)
public:
    trio_fig::Who who() const override { return trio_fig::hatguy; }
};
