// Akwen's castle on the party's first visit: the remark on the ground floor, the cake at the
// cauldron, the surprise upstairs (and the guests there after the chapter's end), the tour of
// Zunka's new room, and the keepsakes the two bedrooms show.
#pragma once
#include "game/story/scene_frame.h"

#define OBJ_CH2_ROOM_CASTLE_FIELDS(X) X(double, timer, 0)

// The ground floor's arrival remark; it also sets the cauldron behind what stands near it.
class obj_ch2_room_castle_1f : public story_scene {
    VEL_OBJECT(obj_ch2_room_castle_1f, story_scene)
public:
    void create() override;
    void step() override;
};

#define OBJ_CH2_ROOM_CASTLE_1F_CAKE_FIELDS(X) \
    X(double, cake, eng::noone)               \
    X(double, sparkle, eng::noone)            \
    X(double, timer, 0)

class obj_ch2_room_castle_1f_cake : public story_scene {
    VEL_OBJECT(obj_ch2_room_castle_1f_cake, story_scene)
public:
    VEL_FIELDS(obj_ch2_room_castle_1f_cake, OBJ_CH2_ROOM_CASTLE_1F_CAKE_FIELDS)
    void create() override;
    void step() override;
};

#define OBJ_CH2_ROOM_CASTLE_2F_FIELDS(X) \
    X(double, leaveCounter, 0)           \
    X(double, zunka_sprite, -1)

class obj_ch2_room_castle_2f : public story_scene {
    VEL_OBJECT(obj_ch2_room_castle_2f, story_scene)
public:
    VEL_FIELDS(obj_ch2_room_castle_2f, OBJ_CH2_ROOM_CASTLE_2F_FIELDS)
    void create() override;
    void step() override;
};

class obj_ch2_room_castle_zunka : public story_scene {
    VEL_OBJECT(obj_ch2_room_castle_zunka, story_scene)
public:
    void create() override;
    void step() override;

private:
    void queue_tour();
};

class obj_ch2_room_castle_vrell : public story_scene {
    VEL_OBJECT(obj_ch2_room_castle_vrell, story_scene)
public:
    void create() override;
};

// Followers hold still while the castle's residents talk (1), and walk again (0).
void castle_followers_hold(double on);
