// The castle town's room controllers that furnish it as it grows: the square beside the
// town (its townsfolk, and after the chapter's end the music shop or its owners), the transformed main
// street (its book pillar, and Akwen's advice once after the chapter's end) and the dungeon
// under the castle (the jail's props and the imprisoned king's question about his son), and
// the landing's nudge to run on the first way into town.
#pragma once
#include "game/story/scene_frame.h"

class obj_ch2_room_castle_transformed : public story_scene {
    VEL_OBJECT(obj_ch2_room_castle_transformed, story_scene)
public:
    void create() override;
    void step() override;
};

class obj_ch2_room_dungeon_2f : public story_scene {
    VEL_OBJECT(obj_ch2_room_dungeon_2f, story_scene)
public:
    void create() override;
    void step() override;
};

class obj_ch2_castle_tutorial : public story_scene {
    VEL_OBJECT(obj_ch2_castle_tutorial, story_scene)
public:
    void create() override;
};

// The landing below the town: on the first way into town it tells a player who only walks
// about running; on the first visit after the chapter's end the queen moves in, in one of
// three versions chosen by the town's recruits, and Akwen joins the party again.
#define OBJ_CH2_ROOM_CASTLE_AREA_1_FIELDS(X) \
    X(double, version, 0)                      \
    X(double, qu_actor, eng::noone)            \
    X(double, rz_actor, eng::noone)

class obj_ch2_room_castle_area_1 : public story_scene {
    VEL_OBJECT(obj_ch2_room_castle_area_1, story_scene)
public:
    VEL_FIELDS(obj_ch2_room_castle_area_1, OBJ_CH2_ROOM_CASTLE_AREA_1_FIELDS)
    void create() override;
    void step() override;

private:
    void queue_queen();
};

// The queen's visit to the king's cell after the chapter's end, started by his talk when
// enough of the town's recruits are home.
#define OBJ_CH2_ROOM_DUNGEON_2F_EE_FIELDS(X) \
    X(bool, king_drink, false)                 \
    X(double, ki_actor, -1)                    \
    X(double, king, eng::noone)                \
    X(double, startx, 0)                       \
    X(double, starty, 0)

class obj_ch2_room_dungeon_2f_ee : public story_scene {
    VEL_OBJECT(obj_ch2_room_dungeon_2f_ee, story_scene)
public:
    VEL_FIELDS(obj_ch2_room_dungeon_2f_ee, OBJ_CH2_ROOM_DUNGEON_2F_EE_FIELDS)
    void create() override;
    void step() override;

private:
    void queue_visit();
    void move_king();
};
