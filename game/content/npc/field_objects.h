// Talkers and set-ups of single places in the cyber field and the home town: the music-shop
// door's bagel gag, the trio's leader at his DJ table, the Queen screen around Whiffel, the
// clam on the beach, the library's reader and a Ylvane who turns to greet.
#pragma once
#include "game/overworld/interact.h"

#define OBJ_NPC_MUSICAL_DOOR_FIELDS(X)                                        \
    X(double, con, -1) /* 1 starts the gag, 2..7 it runs, 0 over (it may run again) */ \
    X(double, fade_timer, 0)                                                  \
    X(bool, sold_out, false)                                                  \
    X(double, vendor, -4)                                                     \
    X(double, vendor_copy, -4)                                                \
    X(double, fade, -4)

class obj_npc_musical_door : public eng::Instance {
    VEL_OBJECT(obj_npc_musical_door, eng::Instance)
public:
    VEL_FIELDS(obj_npc_musical_door, OBJ_NPC_MUSICAL_DOOR_FIELDS)
    void create() override;
    void step() override;
    void alarm_event(int n) override;
    void draw() override {}
};

#define OBJ_RUZER_DW_CYBER_MUSIC_BULLET_FIELDS(X) \
    X(double, move, 0)                            \
    X(double, xx, 0)                              \
    X(double, yy, 0)                              \
    X(double, sweettimer, 0)

class obj_ruzer_dw_cyber_music_bullet : public eng::Instance {
    VEL_OBJECT(obj_ruzer_dw_cyber_music_bullet, eng::Instance)
public:
    obj_ruzer_dw_cyber_music_bullet();
    VEL_FIELDS(obj_ruzer_dw_cyber_music_bullet, OBJ_RUZER_DW_CYBER_MUSIC_BULLET_FIELDS)
    void create() override;
    void draw() override;
};

#define OBJ_WHIFFELQUEENSCREEN_FIELDS(X) X(double, siner, 0)

class obj_whiffelQueenScreen : public eng::Instance {
    VEL_OBJECT(obj_whiffelQueenScreen, eng::Instance)
public:
    VEL_FIELDS(obj_whiffelQueenScreen, OBJ_WHIFFELQUEENSCREEN_FIELDS)
    void create() override;
    void draw() override;
};

#define OBJ_NPC_CLAMGUY_FIELDS(X) X(double, talked, 0)

class obj_npc_clamguy : public obj_interactablesolid {
    VEL_OBJECT(obj_npc_clamguy, obj_interactablesolid)
public:
    obj_npc_clamguy();
    VEL_FIELDS(obj_npc_clamguy, OBJ_NPC_CLAMGUY_FIELDS)
    void create() override;
    void step() override;
    void user_event(int n) override;
};

class obj_npc_library_upstairs : public eng::Instance {
    VEL_OBJECT(obj_npc_library_upstairs, eng::Instance)
public:
    void create() override;
    void draw() override {}
};

class obj_npc_ylvane : public talking_character {
    VEL_OBJECT(obj_npc_ylvane, talking_character)
public:
    void create() override;
    void begin_step() override;
    void user_event(int n) override;
};
