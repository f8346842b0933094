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

// The landing below the town. Its scene after the chapter's end (the queen moving in) is
// not built yet; on the first way into town it tells a player who only walks about running.
class obj_ch2_room_castle_area_1 : public story_scene {
    VEL_OBJECT(obj_ch2_room_castle_area_1, story_scene)
public:
    void create() override;
    void step() override;
};
