// The grazing lesson shown beside the dojo master's dialogue.
#pragma once
#include "engine/core/instance.h"

// Each X entry gives type, name and starting value. growtangle and puzboy start at -4 while con
// and timer start at 0, so comparing those two with 0 does not show whether they have been filled
// in.
#define OBJ_TUTORIAL_GRAZE_FIELDS(X)  \
    X(double, con, 0)                 \
    X(double, timer, 0)               \
    X(double, growtangle, -4)         \
    X(double, puzboy, -4)

class obj_tutorial_graze : public eng::Instance {
    VEL_OBJECT(obj_tutorial_graze, eng::Instance)
public:
    VEL_FIELDS(obj_tutorial_graze, OBJ_TUTORIAL_GRAZE_FIELDS)
    void create() override { depth = 5000; }
    void step() override;
    // The empty override keeps this object from drawing anything itself.
    void draw() override {}
};

#define OBJ_TUTORIAL_PUZBOY_FIELDS(X)  \
    X(double, con, 0)                  \
    X(double, fade, 0)                 \
    X(double, tickAlpha, 0)

// Starts transparent: create sets image_alpha to 0, so whatever is drawn with image_alpha stays
// unseen until that value is raised.
class obj_tutorial_puzboy : public eng::Instance {
    VEL_OBJECT(obj_tutorial_puzboy, eng::Instance)
public:
    obj_tutorial_puzboy();
    VEL_FIELDS(obj_tutorial_puzboy, OBJ_TUTORIAL_PUZBOY_FIELDS)
    void create() override { image_alpha = 0; }
    void step() override;
    void draw() override;
};

#define OBJ_TUTORIAL_BULLET_FIELDS(X)  \
    X(double, fade, 0)                 \
    X(double, ticked, 0)

// Overrides neither create nor draw, so both keep the base class behaviour.
class obj_tutorial_bullet : public eng::Instance {
    VEL_OBJECT(obj_tutorial_bullet, eng::Instance)
public:
    obj_tutorial_bullet();
    VEL_FIELDS(obj_tutorial_bullet, OBJ_TUTORIAL_BULLET_FIELDS)
    void step() override;
};

// Opens the lesson at the view's corner; the dialogue table calls it for "#Grazing".
obj_tutorial_graze* scr_tutorial_graze_start();
