// The battle controller: one per battle. It resets the battle state when made, runs the
// phases frame by frame (the heroes' menus, the enemies' wave timed by the turn timer, the
// chained wave, the victory) and draws the bottom panel with the open menu.
#pragma once
#include <array>
#include <string>

#include "engine/core/instance.h"

template <class T>
using TempItems = std::array<std::array<T, 4>, 13>;  // [entry 0-12][hero slot]

#define OBJ_BATTLECONTROLLER_FIELDS(X)                          \
    X(double, victory, 0)                                       \
    X(double, victoried, 0)                                     \
    X(double, skipvictory, 0)                                   \
    X(double, victortimer, 0)                                   \
    X(double, battlewriter, -4)                                 \
    X(double, myface, -4)                                       \
    X(double, victorywriter, -4)                                \
    X(double, onebuffer, 0)                                     \
    X(double, twobuffer, 0)                                     \
    X(double, lbuffer, 0)                                       \
    X(double, rbuffer, 0)                                       \
    X(double, myfightreturntimer, 1)                            \
    X(double, messagepriority, -1)                              \
    X(double, hidemercy, 0)                                     \
    X((std::array<double, 3>), cantspare, {})                   \
    X(double, intro, 1)                                         \
    X(double, bp, 0)                                            \
    X(double, bptarget, 152)                                    \
    X(double, bpoff, 0)                                         \
    X(double, xx, 0)                                            \
    X(double, yy, 0)                                            \
    X(TempItems<double>, tempitem, {})                          \
    X(TempItems<std::string>, tempitemnameb, {})                \
    X(TempItems<std::string>, tempitemdescb, {})                \
    X(TempItems<double>, tempitemvalue, {})                     \
    X(TempItems<double>, tempitemusable, {})                    \
    X(double, chartotal, 0)                                     \
    X((std::array<double, 4>), charpos, {-1, -1, -1, -1})       \
    X((std::array<double, 4>), havechar, {})                    \
    X((std::array<double, 4>), mmy, {})                         \
    X((std::array<double, 4>), hpcolor, {})                     \
    X((std::array<double, 4>), hpcolorsoft, {})                 \
    X(double, bcolor, 0)                                        \
    X(double, charcolor, 0)                                     \
    X(double, s_siner, 0)                                       \
    X(double, t_siner, 0)                                       \
    X(double, movenoise, 0)                                     \
    X(double, selnoise, 0)                                      \
    X(double, damagenoise, 0)                                   \
    X(double, grazenoise, 0)                                    \
    X(double, gigaqueencon, 0)                                  \
    X(double, gigaqueentimer, 0)                                \
    X(double, gigaqueeny, 0)                                    \
    X(double, reset, 0)                                         \
    X(double, noreturn, 0)                                      \
    X(double, fightphase, 0)                                    \
    X(double, techwon, 0)                                       \
    /* ACT view of the hero being served, and the enemy it is against */ \
    X((std::array<double, 6>), canact, {})                      \
    X((std::array<double, 6>), acttpcost, {})                   \
    X((std::array<double, 6>), actsimul, {})                    \
    X((std::array<std::string, 6>), actname, {})                \
    X((std::array<std::string, 6>), actdesc, {})                \
    X(double, thisenemy, 0)                                     \
    /* what the spell and item lookups leave for the recording */ \
    X(double, cost, 0)                                          \
    X(double, spelltarget, 0)                                   \
    X(double, spellanim, 0)                                     \
    X(double, itemtarget, 0)                                    \
    X(double, usable, 0)                                        \
    X(double, replaceable, 0)

class obj_battlecontroller : public eng::Instance {
    VEL_OBJECT(obj_battlecontroller, eng::Instance)
public:
    VEL_FIELDS(obj_battlecontroller, OBJ_BATTLECONTROLLER_FIELDS)

    void create() override;
    void step() override;
    void alarm_event(int n) override;
    void draw() override;

    // The victory: rewards, the line, the poses; run once when `victory` becomes 1.
    void run_victory();

private:
    void menus();
    // Puts the battle message in front of the panel or behind it for the menu now open; true
    // when it goes behind.
    bool message_layer();
    void draw_companion_overview();
    void draw_queen_lines(int menu, size_t h);  // the command menus while the heroes choose
    void hold_message_for_panel();
    int panel_held_writer = -4;  // the message kept from being read on while the panel rises
};

// The one controller, or null outside a battle.
obj_battlecontroller* battlecontroller();
