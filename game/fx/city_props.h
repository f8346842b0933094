// The cyber city's street dressing: trash cans that can be dug once, trash bags, swinging
// traffic-light glows, bridges of walking cars, pop-up screens, neon signs, light bars, the
// welcome sign's backing lights and the mouse puzzles' instruction sign.
#pragma once
#include <string>
#include <vector>

#include "game/overworld/interact.h"

// Each X row holds a field's type, name and starting value, and the class hands the whole list to
// VEL_FIELDS, so a new field needs just one more row here. A row that isn't the last must end in a
// backslash, or the macro stops there and the rows below it become stray code.
#define OBJ_CYBERCITY_TRASHCAN_FIELDS(X) \
    X(double, money_amount, 0)           \
    X(double, item_id, 0)                \
    X(double, flag, 0)

class obj_cybercity_trashcan : public obj_interactablesolid {
    VEL_OBJECT(obj_cybercity_trashcan, obj_interactablesolid)
public:
    obj_cybercity_trashcan();
    VEL_FIELDS(obj_cybercity_trashcan, OBJ_CYBERCITY_TRASHCAN_FIELDS)
    void create() override;
    void user_event(int n) override;
};

#define OBJ_CITY_TRASHBAG_FIELDS(X) X(bool, eggplant, false)

class obj_city_trashbag : public obj_interactablesolid {
    VEL_OBJECT(obj_city_trashbag, obj_interactablesolid)
public:
    obj_city_trashbag();
    VEL_FIELDS(obj_city_trashbag, OBJ_CITY_TRASHBAG_FIELDS)
    void create() override;
    void user_event(int n) override;
};

#define OBJ_TRAFFICLIGHT_SHINE_FIELDS(X) \
    X(double, group, 0)                  \
    X(double, siner, 0)                  \
    X(double, swingtimer, 0)             \
    X(double, swingcount, 0)             \
    X(double, mode, 1)                   \
    X(double, stop, 0)

// create() sets image_speed to 0, so the sprite doesn't animate by itself and image_index stays
// put until some code changes it.
class obj_cybercity_bg_trafficlight_shine : public eng::Instance {
    VEL_OBJECT(obj_cybercity_bg_trafficlight_shine, eng::Instance)
public:
    obj_cybercity_bg_trafficlight_shine();
    VEL_FIELDS(obj_cybercity_bg_trafficlight_shine, OBJ_TRAFFICLIGHT_SHINE_FIELDS)
    void create() override { image_speed = 0; }
    void draw() override;
};

// extflag is an eng::Value and not a double, so it can start as text. The default is wrapped in
// std::string so that the Value is built from a string object and not from a bare character
// pointer.
#define OBJ_CARBRIDGE_FIELDS(X)                    \
    X(double, type, 1)                             \
    X(std::string, orientation, "r")               \
    X(eng::Value, extflag, std::string("default")) \
    X(double, count, 4)                            \
    X(double, timer, 0)                            \
    X(double, dontdraw, 0)

// With no create() declared here, the start state comes from the constructor and the field
// defaults: type 1, orientation "r", count 4.
class obj_cybercity_bg_carbridge : public eng::Instance {
    VEL_OBJECT(obj_cybercity_bg_carbridge, eng::Instance)
public:
    obj_cybercity_bg_carbridge();
    VEL_FIELDS(obj_cybercity_bg_carbridge, OBJ_CARBRIDGE_FIELDS)
    void draw() override;
};

#define OBJ_CITY_SCREEN_FIELDS(X) \
    X(double, animtimer, 0)       \
    X(double, frametimer, 0)      \
    X(double, con, 0)             \
    X(double, siner, 0)

class obj_cybercity_bg_screen : public eng::Instance {
    VEL_OBJECT(obj_cybercity_bg_screen, eng::Instance)
public:
    VEL_FIELDS(obj_cybercity_bg_screen, OBJ_CITY_SCREEN_FIELDS)
    void create() override;
    void draw() override;
};

// Fields and draw() are inherited, and create() is what differs. A virtual override replaces the
// base version, so setup done in the base create() happens for this class only if its own create()
// calls it.
class obj_cybercity_bg_screen_dolphin : public obj_cybercity_bg_screen {
    VEL_OBJECT(obj_cybercity_bg_screen_dolphin, obj_cybercity_bg_screen)
public:
    void create() override;
};

#define OBJ_CITY_SIGN_FIELDS(X) \
    X(double, l, 1)             \
    X(double, h, 1)             \
    X(double, siner, 0)

class obj_cybercity_bg_sign : public eng::Instance {
    VEL_OBJECT(obj_cybercity_bg_sign, eng::Instance)
public:
    obj_cybercity_bg_sign();
    VEL_FIELDS(obj_cybercity_bg_sign, OBJ_CITY_SIGN_FIELDS)
    void create() override;
    void draw() override;
};

#define OBJ_CITY_LIGHTSET_FIELDS(X) \
    X(double, l, 1)                 \
    X(double, h, 1)                 \
    X(double, frames, 0)

class obj_cybercity_bg_lightset : public eng::Instance {
    VEL_OBJECT(obj_cybercity_bg_lightset, eng::Instance)
public:
    obj_cybercity_bg_lightset();
    VEL_FIELDS(obj_cybercity_bg_lightset, OBJ_CITY_LIGHTSET_FIELDS)
    void create() override;
    void draw() override;
    // These vectors stand outside the X list, so whatever VEL_FIELDS does for listed fields
    // doesn't reach them. They start empty and must be sized before they are indexed.
    std::vector<double> barsiner, yscale;
    std::vector<eng::Color> color;
};

// checkX starts at -1e9, far to the left of any real room position, so a comparison with an x
// coordinate gives a definite answer even before it is first set.
#define OBJ_WELCOME_LIGHTS_FIELDS(X) \
    X(double, timer, 0)              \
    X(double, createAndStay, 1)      \
    X(double, count, 0)              \
    X(double, newcount, 0)           \
    X(double, checkX, -1e9)

// Lights the welcome sign's panes one by one as the player passes; the last moves the story on.
class obj_welcometothecity_backinglights : public eng::Instance {
    VEL_OBJECT(obj_welcometothecity_backinglights, eng::Instance)
public:
    VEL_FIELDS(obj_welcometothecity_backinglights, OBJ_WELCOME_LIGHTS_FIELDS)
    void create() override;
    void end_step() override;
    void draw() override;
    void advance(bool paint);
    // Pane k (0..15): left and right edge in the room.
    static double pane_left(int k);
    // Both edge helpers are static and take just the pane number, so a pane's edges depend on k
    // alone and can be asked for without a lights object.
    static double pane_right(int k);
};

// sign_sprite starts at -1 because 0 could be a real sprite index.
#define OBJ_MOUSESIGN_FIELDS(X) \
    X(double, sign_sprite, -1)  \
    X(bool, start, false)       \
    X(bool, fade_in, false)     \
    X(double, sign_alpha, 0)    \
    X(double, current_index, 0)

class obj_cybercity_mousesign : public eng::Instance {
    VEL_OBJECT(obj_cybercity_mousesign, eng::Instance)
public:
    VEL_FIELDS(obj_cybercity_mousesign, OBJ_MOUSESIGN_FIELDS)
    void create() override;
    void step() override;
    void alarm_event(int n) override;
    void draw() override;
};
