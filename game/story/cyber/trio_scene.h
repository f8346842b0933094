// The music trio at the end of the cyber field's last music room: Ruzer hovers ahead of the
// party, lands with her band, and they fight the party in the dance battle (encounter 62); won
// over by the dancing, the trio invite the party to their shop and fly off. Story → 60.
#pragma once
#include "game/story/scene_frame.h"

#define OBJ_CH2_CYBER01_FIELDS(X)   \
    X(double, tempcon, -1)          \
    X(double, shortened, 0)         \
    X(double, floattimer, 0)        \
    X(double, targy, 0)             \
    X(double, desy, 0)              \
    X(double, ruzer_fig, -4)        \
    X(double, table1, -4)           \
    X(double, table2, -4)           \
    X(double, qq_fig, -4)           \
    X(double, ruzer_actor, -4)      \
    X(double, hatguy_actor, -4)     \
    X(double, qq_marker, -4)

class obj_ch2_cyber01 : public story_scene {
    VEL_OBJECT(obj_ch2_cyber01, story_scene)
public:
    obj_ch2_cyber01();
    VEL_FIELDS(obj_ch2_cyber01, OBJ_CH2_CYBER01_FIELDS)
    void create() override;
    void step() override;
    void alarm_event(int n) override;

private:
    void approach();
    void take_stage();
    void queue_meeting();
    void start_battle();
    void clean_up_battle();
    void queue_ending();
    void second_table();
};
