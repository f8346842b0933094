// The alternate route's end at the mansion's dark fountain. Vrell walks up alone; the salesman's
// final form drops in beside the fountain, knocks him back, gloats and fights him (encounter 61).
// The battle's own ending hands back here (`con` 21): the salesman's route closes, the rewards
// come without a word and the fountain's light carries Vrell home over a black screen.
#pragma once
#include "game/story/scene_frame.h"

#define OBJ_FOUNTAINVRELL_CH2_SIDEB_FIELDS(X) \
    X(double, imageanimator, 0)               \
    X(bool, draw_vrell, true)                 \
    X(double, jneo, eng::noone)               \
    X(bool, shortened, false)                 \
    X(double, jneo_fall_sfx, 0)               \
    X(double, jneo_fall_timer, 0)             \
    X(double, forcend, 0)                     \
    X(double, blackall, eng::noone)           \
    X(double, JA_XOFF, 0)                     \
    X(double, fall_frames, 0)                 \
    X(double, song_pitch, 0)                  \
    X(double, song_release, 0)

class obj_fountainvrell_ch2_sideb : public story_scene {
    VEL_OBJECT(obj_fountainvrell_ch2_sideb, story_scene)
public:
    VEL_FIELDS(obj_fountainvrell_ch2_sideb, OBJ_FOUNTAINVRELL_CH2_SIDEB_FIELDS)
    void create() override;
    void step() override;
    void draw() override;

private:
    void fall_step();
    void queue_speech();
    void start_battle();
    void close_route();
    void light();
};

namespace altroute {
// The run's retry mark for this fight (kept for the run, not saved).
inline constexpr int retry_fountainsideb = 34;
// The rewards of the fight: the scarf when the weapon bag has room (else a chest keeps it
// for later), the crystal when it is not held yet.
void fountain_rewards();
}  // namespace altroute
