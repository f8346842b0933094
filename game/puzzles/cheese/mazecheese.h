// The cheeses of the city: touching or reading one makes a mouse dash in from the right edge
// of the screen and starts a battle against mice, which crushes the cheese. A cheese in the
// left part of a room asks first; the maze's room makes all of its cheeses react to touch.
// The maze's controller keeps the room in step with the flags on later visits and handles the
// first time Vrell reaches the maze's far side.
#pragma once
#include "game/overworld/interact.h"

class obj_mainchara;

// Flags of the cheese maze not named with the rest.
constexpr int cheesedestroyed = 311;      // the cheese was crushed without Ivrana there
constexpr int enc_cheese_question = 536;  // outcome of a question cheese's battle
constexpr int enc_cheese_touch = 537;     // outcome of a touch cheese's battle

#define OBJ_MAZECHEESE_FIELDS(X)             \
    X(double, type, 1)                       \
    X(double, con, 0)                        \
    X(double, mousemarker, eng::noone)       \
    X(double, encounterflag, 0)              \
    X(double, fallcon, 0)

class obj_mazecheese : public obj_interactable {
    VEL_OBJECT(obj_mazecheese, obj_interactable)
public:
    obj_mazecheese();
    VEL_FIELDS(obj_mazecheese, OBJ_MAZECHEESE_FIELDS)
    void create() override;
    void step() override;
    void user_event(int n) override;
    void alarm_event(int n) override;
    void on_player(obj_mainchara& p);

    // Shown crushed and inert.
    void spend(double rest_con);

private:
    void run_in();
    void drop();
};

#define OBJ_CONTROLLER_CITY_CHEESEMAZE_FIELDS(X)  \
    X(double, trigX, 1280)                        \
    X(double, eventTriggered, 0)                  \
    X(double, con, 0)                             \
    X(double, cheeseCrushed, 0)

class obj_controller_city_cheesemaze : public eng::Instance {
    VEL_OBJECT(obj_controller_city_cheesemaze, eng::Instance)
public:
    VEL_FIELDS(obj_controller_city_cheesemaze, OBJ_CONTROLLER_CITY_CHEESEMAZE_FIELDS)
    void create() override;
    void step() override;
    void draw() override {}

private:
    static void spend_left_of(double limit, bool* any = nullptr);
    static void clear_blocks();
};
