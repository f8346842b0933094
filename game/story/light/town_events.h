// Small events of the home town: the shelter's sound and its scene with the two children,
// the flower shop's stairs, the lake creature's body, and the walk-by remarks of the
// streets, the diner and the graveyard.
#pragma once
#include "engine/core/instance.h"
#include "game/story/scene_frame.h"

// Birdsong near the top of the shelter's street, a drone further down.
#define OBJ_TOWN_SHELTER_EVENT_FIELDS(X) \
    X(double, drone, -1)                 \
    X(double, vol, 1)                    \
    X(double, vol2, 0)

class obj_town_shelter_event : public eng::Instance {
    VEL_OBJECT(obj_town_shelter_event, eng::Instance)
public:
    VEL_FIELDS(obj_town_shelter_event, OBJ_TOWN_SHELTER_EVENT_FIELDS)
    void create() override;
    void step() override;
    void room_end() override;
    void draw() override {}
};

// The flower shop's counter and owner, and the player's x kept across its stairs.
class obj_flowershop_event : public eng::Instance {
    VEL_OBJECT(obj_flowershop_event, eng::Instance)
public:
    void create() override;
    void step() override;
};

#define OBJ_KELPOBODY_FIELDS(X)       \
    X(double, on, 0)                  \
    X(double, kelpo_blue_alpha, 0)    \
    X(double, kelpoh, 0)              \
    X(double, siner, 0)               \
    X(double, face, 0)

// The lake creature rising out of its glow on the water and sinking back; its creator
// writes `on` and ends it.
class obj_kelpobody : public eng::Instance {
    VEL_OBJECT(obj_kelpobody, eng::Instance)
public:
    VEL_FIELDS(obj_kelpobody, OBJ_KELPOBODY_FIELDS)
    void create() override;
    void draw() override;
    void user_event(int) override {}
};

#define OBJ_CH2_ROOM_TOWN_SHELTER_FIELDS(X)  \
    X(double, zunkagox, 0)                   \
    X(double, zux, 0)                        \
    X(double, zuy, 0)                        \
    X(double, flurro, -4)                    \
    X(double, yumpo, -4)                     \
    X(double, flurro_actor, -4)              \
    X(double, yumpo_actor, -4)

// Two children dare each other at the shelter until Zunka scares them off; once a game.
class obj_ch2_room_town_shelter : public story_scene {
    VEL_OBJECT(obj_ch2_room_town_shelter, story_scene)
public:
    VEL_FIELDS(obj_ch2_room_town_shelter, OBJ_CH2_ROOM_TOWN_SHELTER_FIELDS)
    void create() override;
    void step() override;

private:
    void trigger();
    void queue_dare();
    void queue_after();
};

#define OBJ_CH2_ROOM_TOWN_SOUTH_OVKIN_FIELDS(X) \
    X(double, con, -1)                          \
    X(double, leaveCounter, 0)                  \
    X(double, nisezunka, -1)

// Zunka won't walk past the teacher: she waits behind the line and rejoins on the way back.
class obj_ch2_room_town_south_ovkin : public eng::Instance {
    VEL_OBJECT(obj_ch2_room_town_south_ovkin, eng::Instance)
public:
    VEL_FIELDS(obj_ch2_room_town_south_ovkin, OBJ_CH2_ROOM_TOWN_SOUTH_OVKIN_FIELDS)
    void create() override;
    void step() override;
    void draw() override {}
};

#define OBJ_CH2_ROOM_TOWN_MID_DINER_FIELDS(X) X(double, con, -1)

// Zunka stays out of the diner.
class obj_ch2_room_town_mid_diner : public eng::Instance {
    VEL_OBJECT(obj_ch2_room_town_mid_diner, eng::Instance)
public:
    VEL_FIELDS(obj_ch2_room_town_mid_diner, OBJ_CH2_ROOM_TOWN_MID_DINER_FIELDS)
    void create() override;
    void step() override;
    void draw() override {}
};

#define OBJ_CH2_TOWN_GRAVEYARD_FIELDS(X) X(double, con, -1)

// Ferrow's mumbling, overheard once when walking away from him.
class obj_ch2_town_graveyard : public eng::Instance {
    VEL_OBJECT(obj_ch2_town_graveyard, eng::Instance)
public:
    VEL_FIELDS(obj_ch2_town_graveyard, OBJ_CH2_TOWN_GRAVEYARD_FIELDS)
    void create() override;
    void alarm_event(int n) override;
    void step() override;
    void draw() override {}
};

#define OBJ_CH2_ROOM_TOWN_SOUTH_FIELDS(X) X(double, con, 0)

// After the climax, Zunka's whispered reminder to look in on Hoxby.
class obj_ch2_room_town_south : public eng::Instance {
    VEL_OBJECT(obj_ch2_room_town_south, eng::Instance)
public:
    VEL_FIELDS(obj_ch2_room_town_south, OBJ_CH2_ROOM_TOWN_SOUTH_FIELDS)
    void create() override;
    void step() override;
    void draw() override {}
};
