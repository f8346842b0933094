// The cyber city's small room events: Ivrana running ahead in the first streets, the two
// companions vanishing into the city at its entrance, Zunka and Akwen idling in a side street,
// the door gag of the worried character's room, the salesmen's house, the hidden man's room,
// the music vendors of the save-point square, the salesman's shop front and the moss.
#pragma once
#include "game/story/scene_frame.h"

// leavecon is 0 while she waits, 1 while she runs and 2 once she is gone. figure holds the id of
// her marker.
#define OBJ_CH2_CITY_IVRANA_CHASE_FIELDS(X) \
    X(double, leavecon, 0)                  \
    X(double, figure, eng::noone)

class obj_ch2_city_ivrana_chase : public eng::Instance {
    VEL_OBJECT(obj_ch2_city_ivrana_chase, eng::Instance)
public:
    VEL_FIELDS(obj_ch2_city_ivrana_chase, OBJ_CH2_CITY_IVRANA_CHASE_FIELDS)
    void create() override;
    void step() override;
    // The object itself shows nothing; what the player sees is a separate marker.
    void draw() override {}
};

// triggerPoint is the x the player must reach, and spawned turns to 1 when the pair has been made.
#define OBJ_CITYENTRANCE_EVENT_FIELDS(X) \
    X(double, triggerPoint, 420)         \
    X(double, spawned, 0)                \
    X(double, akwenfig, eng::noone)      \
    X(double, zunkafig, eng::noone)

// Keeps its own draw, unlike the other plain events here, because the black opening is painted by
// the object.
class obj_cityEntrance_event : public eng::Instance {
    VEL_OBJECT(obj_cityEntrance_event, eng::Instance)
public:
    VEL_FIELDS(obj_cityEntrance_event, OBJ_CITYENTRANCE_EVENT_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
};

// Does all its work in create and so needs neither fields nor a step.
class obj_ch2_zunka_akwen_fun : public eng::Instance {
    VEL_OBJECT(obj_ch2_zunka_akwen_fun, eng::Instance)
public:
    void create() override;
    void draw() override {}
};

// con rests at -1; 1 is the pause, 2 opens the door, 3 waits for the box and 4 is the end. timer
// counts the steps of the pause.
#define OBJ_CH2_ROOM_CITY_ZUNKA_AKWEN_FUN_2_FIELDS(X) \
    X(double, con, -1)                                \
    X(double, timer, 0)                               \
    X(double, door, eng::noone)                       \
    X(double, figure, eng::noone)

class obj_ch2_room_city_zunka_akwen_fun_2 : public eng::Instance {
    VEL_OBJECT(obj_ch2_room_city_zunka_akwen_fun_2, eng::Instance)
public:
    VEL_FIELDS(obj_ch2_room_city_zunka_akwen_fun_2, OBJ_CH2_ROOM_CITY_ZUNKA_AKWEN_FUN_2_FIELDS)
    void create() override;
    void step() override;
    void draw() override {}
};

// Fills the house once in create and keeps no ids of the figures.
class obj_ch2_room_city_jubbert_house : public eng::Instance {
    VEL_OBJECT(obj_ch2_room_city_jubbert_house, eng::Instance)
public:
    void create() override;
    void draw() override {}
};

// create and room_end belong together: the song loaded by the one is freed by the other.
class obj_ch2_room_city_man : public eng::Instance {
    VEL_OBJECT(obj_ch2_room_city_man, eng::Instance)
public:
    void create() override;
    void room_end() override;
    void draw() override {}
};

// Setting con to 10 asks for the change of music, and 50 means it has been made. qq stays noone
// from plot 100 on, when the vendors are not placed.
#define OBJ_CH2_ROOM_CITY_SAVEPOINT_FIELDS(X) \
    X(double, con, -1)                        \
    X(double, qq, eng::noone)

class obj_ch2_room_city_savepoint : public eng::Instance {
    VEL_OBJECT(obj_ch2_room_city_savepoint, eng::Instance)
public:
    VEL_FIELDS(obj_ch2_room_city_savepoint, OBJ_CH2_ROOM_CITY_SAVEPOINT_FIELDS)
    void create() override;
    void step() override;
    void alarm_event(int n) override;
    void draw() override {}
};

// Two separate paths share con: 10 to 13 lead into the shop, and 20, 49, 50, 59 and 60 play the
// talk outside it.
#define OBJ_CH2_ROOM_JUBBERT_SHOP_EXTERIOR_FIELDS(X) X(double, con, -1)

class obj_ch2_room_jubbert_shop_exterior : public eng::Instance {
    VEL_OBJECT(obj_ch2_room_jubbert_shop_exterior, eng::Instance)
public:
    VEL_FIELDS(obj_ch2_room_jubbert_shop_exterior, OBJ_CH2_ROOM_JUBBERT_SHOP_EXTERIOR_FIELDS)
    void create() override;
    void step() override;
    void alarm_event(int n) override;
    void draw() override {}
};

// dumpster_con is 0 when still, 10 when a shake is due and 99 between shakes. Each play flag is
// raised by the queued talk and cleared by step as it acts on it, so it works once per raise. song
// is -1 until the loop starts.
#define OBJ_CH2_ROOM_CITY_MOSS_FIELDS(X)      \
    X(double, dumpster, eng::noone)          \
    X(double, dumpster_con, 0)               \
    X(bool, play_song, false)                \
    X(bool, play_power, false)               \
    X(bool, play_stop, false)                \
    X(double, song, -1)

// Two sequences run side by side here, the talk on con with alarm 0 and the dumpster on
// dumpster_con with alarm 1, so neither may borrow the other's alarm.
class obj_ch2_room_city_moss : public story_scene {
    VEL_OBJECT(obj_ch2_room_city_moss, story_scene)
public:
    VEL_FIELDS(obj_ch2_room_city_moss, OBJ_CH2_ROOM_CITY_MOSS_FIELDS)
    void create() override;
    void step() override;
    void alarm_event(int n) override;
};
