// The roof after the boxing duel: the wrecked giant Queen holds the three heroes in her hand,
// Ivrana stands up to her, her battery runs out, Ulwick tries to open a fountain of his own
// until Akwen stops him, the legend is told once more in its own room, and back on the roof
// everyone makes up, the Queen lets go and says goodbye, and Zunka takes Vrell to the fountain.
#pragma once
#include "game/story/scene_frame.h"

// The bool fields after the border pair are one-shot requests that the queue sets on the
// scene; its step acts on each and clears it.
#define OBJ_CH2_SCENE27_FIELDS(X)          \
    X(double, blackall, eng::noone)        \
    X(double, queenfistleft, eng::noone)   \
    X(double, ulwick_halberd, eng::noone)  \
    X(double, qu, -1)                      \
    X(double, qu_actor, eng::noone)        \
    X(bool, hide_border, false)            \
    X(bool, show_border, false)            \
    X(bool, ulwick_power_up_start, false)  \
    X(bool, ulwick_power_up, false)        \
    X(bool, ulwick_power_up_cancel, false) \
    X(bool, shake_hand, false)             \
    X(bool, tender_goodbye, false)         \
    X(bool, tender_cancel, false)          \
    X(bool, ivrana_qs, false)              \
    X(bool, zunka_qs, false)               \
    X(bool, vrell_qs, false)               \
    X(bool, ulwick_qs, false)              \
    X(bool, tender_finish, false)          \
    X(bool, hand_release, false)           \
    X(bool, hand_leave, false)             \
    X(bool, zu_struggle, true)             \
    X(bool, zu_shocked, false)             \
    X(bool, zu_look_left, false)           \
    X(bool, zu_look_right, false)          \
    X(bool, zu_grin_1, false)              \
    X(bool, zu_grin_2, false)              \
    X(bool, zu_squint_1, false)            \
    X(bool, zu_squint_2, false)            \
    X(bool, zu_concerned, false)           \
    X(bool, ak_struggle, true)             \
    X(bool, ak_huh, false)                 \
    X(bool, ak_look, false)                \
    X(bool, ak_smile, false)               \
    X(bool, ak_scared, false)              \
    X(bool, ak_stern, false)               \
    X(bool, ak_mu, false)                  \
    X(bool, ak_shake, false)               \
    X(bool, queen_laugh_start, false)      \
    X(bool, queen_laugh_stop, false)       \
    X(bool, queen_surprised, false)        \
    X(bool, static_queen, false)           \
    X(bool, static_queen_stop, false)      \
    X(bool, queen_leave, false)            \
    X(bool, queen_sad, false)              \
    X(bool, queen_happy, false)

class obj_ch2_scene27 : public story_scene {
    VEL_OBJECT(obj_ch2_scene27, story_scene)
public:
    VEL_FIELDS(obj_ch2_scene27, OBJ_CH2_SCENE27_FIELDS)
    void create() override;
    void step() override;

private:
    void start();
    void first_half();
    void second_half();
    void serve_requests();
    // A request for the scene's own step, set from the queue.
    void req(const char* name);
    // Ulwick's picture for the rival's outcome.
    static double ul_pose(const char* pose);
};
