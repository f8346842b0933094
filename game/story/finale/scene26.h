// The climax on the mansion's top. When Vrell walks far enough right the Queen tells her plan
// over the city backdrop; then Zunka's spell frees Ivrana, the Queen rises as a giant robot,
// her wine laser knocks the party down and her fist breaks the roof; Ulwick's coaster catches
// the falling party, the recruits combine into the party's own robot, and Vrell boxes the
// giant Queen (encounter 84). When the duel's last punch lands the scene takes the battle
// down, saves and moves on to the roof after the battle.
#pragma once
#include "game/story/scene_frame.h"

namespace altroute {
class Surrender;
}

#define OBJ_CH2_SCENE26_FIELDS(X)          \
    X(double, qu, -1)                      \
    X(double, qu_actor, eng::noone)        \
    X(double, qu_flame, -1)                \
    X(double, qu_flame_actor, eng::noone)  \
    X(double, whiteall, eng::noone)        \
    X(double, bg_cover, eng::noone)        \
    X(double, anime_bg, eng::noone)        \
    X(double, queenhand, eng::noone)       \
    X(double, queenwinehand, eng::noone)   \
    X(double, queenfistleft, eng::noone)   \
    X(double, power_up, -4)                \
    X(double, queen_npc, -4)               \
    X(double, akwen_npc, -4)               \
    X(double, rockdogobj, -1)              \
    X(double, ulwick_coaster, -1)          \
    X(double, explosions, 0)               \
    X(bool, shakecon, true)                \
    X(double, wallcon, 0)                  \
    X(double, laser_con, -1)               \
    X(double, extra_con, 0)                \
    X(bool, vrell_active, false)           \
    X(double, encounterflag, 0)            \
    X(bool, main_route, true)              \
    X(bool, set_queen_voice, false)        \
    X(bool, disable_face, false)           \
    X(bool, enable_face, false)            \
    X(bool, rudebuster, false)             \
    X(bool, winelaser, false)              \
    X(bool, shakeloop, false)              \
    X(bool, fist_explode, false)           \
    X(bool, rockanim, false)               \
    X(bool, rockdog, false)                \
    X(bool, rockdogstop, false)            \
    X(bool, rockanimstop, false)           \
    X(bool, queen_afterimage, false)       \
    X(bool, wallanimstart, false)          \
    X(bool, ulwick_coaster_start, false)   \
    X(bool, ulwick_coaster_leave, false)   \
    X(bool, release_queen, false)          \
    X(bool, queen_laugh_start, false)      \
    X(bool, queen_laugh_stop, false)       \
    X(bool, make_npc_a, false)             \
    X(bool, make_npc_b, false)

class obj_ch2_scene26 : public story_scene {
    VEL_OBJECT(obj_ch2_scene26, story_scene)
public:
    VEL_FIELDS(obj_ch2_scene26, OBJ_CH2_SCENE26_FIELDS)
    void create() override;
    void step() override;
    void alarm_event(int n) override;

    // The player's x beyond which the Queen begins.
    static constexpr double trigger_x = 1120;

    // The other route's ending of the climax is told by its own area.
    friend class altroute::Surrender;

private:
    void trigger();
    void requests();
    void poke_cityscape(double n);
    void start_duel();
    void end_duel();
    // The queued parts of the scene.
    void queue_opening();
    void queue_hands();
    void queue_knife();
    void queue_plan_end();
    void queue_rise_and_fall();
};
