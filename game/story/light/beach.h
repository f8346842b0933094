// The beach: the one meeting with the lake creature for those who met it before, and the
// shore where the party sits down to the sound of the waves once that is settled.
#pragma once
#include <array>

#include "game/story/scene_frame.h"

// The party slots start at 0 here, not unset: the casting fills the ones present.
#define OBJ_KELPO_EVENT_FIELDS(X) X(double, body, -4)

class obj_kelpo_event : public story_scene {
    VEL_OBJECT(obj_kelpo_event, story_scene)
public:
    VEL_FIELDS(obj_kelpo_event, OBJ_KELPO_EVENT_FIELDS)
    void create() override;
    void step() override;

protected:
    int step_alarm() const override { return 4; }

private:
    void set_body(double on);
    void leave_shore_free();
};

#define OBJ_CH2_ROOM_BEACH_FIELDS(X)                \
    X(bool, canrest, false)                         \
    X(double, timer, 0)                             \
    X((std::array<double, 2>), oceansong, {-1, -1})

class obj_ch2_room_beach : public story_scene {
    VEL_OBJECT(obj_ch2_room_beach, story_scene)
public:
    VEL_FIELDS(obj_ch2_room_beach, OBJ_CH2_ROOM_BEACH_FIELDS)
    void create() override;
    void step() override;

private:
    void sit_down();
    void stand_up();
};
