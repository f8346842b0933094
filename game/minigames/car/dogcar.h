// A joke room of the city: Vrell walks in alone, the dog car rams him again and again with
// made-up damage numbers, the screen goes black with a fake game over, the dog car rams the
// game-over picture away, and the game moves on with a DogDollar in the pocket. Nothing is
// really lost: no hit points change and no save is loaded; `citymanroom` keeps it to once.
#pragma once
#include "engine/core/instance.h"

#define OBJ_DOGCAR_CONTROLLER_FIELDS(X)   \
    X(double, con, 0)                     \
    X(double, black, 0)                   \
    X(double, timer, 0)                   \
    X(double, fellvrell, eng::noone)      \
    X(double, dogcar, eng::noone)         \
    X(double, gameover, eng::noone)

class obj_dogcar_controller : public eng::Instance {
    VEL_OBJECT(obj_dogcar_controller, eng::Instance)
public:
    VEL_FIELDS(obj_dogcar_controller, OBJ_DOGCAR_CONTROLLER_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
};

#define OBJ_DOGCAR_FIELDS(X)       \
    X(double, mode, 0)             \
    X(double, fakedamage, 0)

class obj_dogcar_gameover;
class obj_mainchara;

class obj_dogcar : public eng::Instance {
    VEL_OBJECT(obj_dogcar, eng::Instance)
public:
    obj_dogcar();
    VEL_FIELDS(obj_dogcar, OBJ_DOGCAR_FIELDS)
    void create() override;
    void step() override;
    void on_player(obj_mainchara& p);
    void on_picture(obj_dogcar_gameover& g);
};

class obj_dogcar_gameover : public eng::Instance {
    VEL_OBJECT(obj_dogcar_gameover, eng::Instance)
public:
    obj_dogcar_gameover();
    void step() override;
};
