// Area music starters: each picks the song of its area for the point of the story and
// starts it unless an area song is still playing, so songs run on from room to room.
#pragma once
#include <string>

#include "engine/core/instance.h"

// Starts `song` as the area song unless one plays; true when it started it.
bool scr_musicer_start(const std::string& song, double gain, double pitch);

#define VEL_MUSICER(N)               \
    class N : public eng::Instance { \
        VEL_OBJECT(N, eng::Instance) \
    public:                          \
        void create() override;      \
        void draw() override {}      \
    };
VEL_MUSICER(obj_musicer_darkcastle)
VEL_MUSICER(obj_musicer_cyber)
VEL_MUSICER(obj_musicer_mansion)
VEL_MUSICER(obj_musicer_mansion_entrance)
VEL_MUSICER(obj_musicer_mansion_basement)
VEL_MUSICER(obj_musicer_mansion_top)
VEL_MUSICER(obj_musicer_conbini)
VEL_MUSICER(obj_musicer_town)
VEL_MUSICER(obj_musicer_field)
#undef VEL_MUSICER

class obj_musicer_bird : public eng::Instance {
    VEL_OBJECT(obj_musicer_bird, eng::Instance)
public:
    void create() override;
};

#define OBJ_MUSICER_ROOM_FIELDS(X)  \
    X(std::string, mysong, "na")

class obj_musicer_room : public eng::Instance {
    VEL_OBJECT(obj_musicer_room, eng::Instance)
public:
    VEL_FIELDS(obj_musicer_room, OBJ_MUSICER_ROOM_FIELDS)
    void create() override;
    void draw() override {}
};

#define OBJ_MUSICER_CITY_FIELDS(X)                \
    X(std::string, defaultsong, "cybercity.ogg")  \
    X(std::string, altsong, "cybercity_alt.ogg")  \
    X(std::string, mysong, "")                    \
    X(double, songspeed, 1)                       \
    X(double, update, 0)                          \
    X(double, timer, 0)

// The city's starter also takes requests: `update` = 1 fades the song out over 16 frames
// and then starts the song of the current route phase.
class obj_musicer_city : public eng::Instance {
    VEL_OBJECT(obj_musicer_city, eng::Instance)
public:
    VEL_FIELDS(obj_musicer_city, OBJ_MUSICER_CITY_FIELDS)
    void create() override;
    void step() override;
    void draw() override {}

private:
    void choose();
};
