// Pictures kept in step with the camera: the backgrounders the player repositions after its
// camera, the endless tiled bands, the parallax layers with their spawners, the cyber field's
// far city, and the self-drawn skylines of the mansion, the teacup sky and the city street.
#pragma once
#include <array>
#include <vector>

#include "engine/core/instance.h"
#include "game/util/bare_picture.h"
#include "game/screen/afterimages.h"
#include "game/fx/cyber_props.h"

// Scrolls the room's seven background layers at their own fractions of the camera.
class obj_backgrounder_standard : public obj_backgrounderparent {
    VEL_OBJECT(obj_backgrounder_standard, obj_backgrounderparent)
public:
    void user_event(int n) override;
    void draw() override {}
};

#define OBJ_BACKGROUNDER_SPRITE_FIELDS(X) X(double, ss, 0.5)

class obj_backgrounder_sprite : public obj_backgrounderparent {
    VEL_OBJECT(obj_backgrounder_sprite, obj_backgrounderparent)
public:
    VEL_FIELDS(obj_backgrounder_sprite, OBJ_BACKGROUNDER_SPRITE_FIELDS)
    void user_event(int n) override;
};

#define OBJ_LOOPING_TILED_AREA_FIELDS(X) \
    X(double, x_pos, 0)                  \
    X(double, y_pos, 0)                  \
    X(double, x_scale, 2)                \
    X(double, y_scale, 2)                \
    X(double, color, 16777215)           \
    X(double, alpha, 1)                  \
    X(double, width, -1)                 \
    X(double, height, -1)                \
    X(double, x_speed, 0)                \
    X(double, y_speed, 0)                \
    X(bool, room_wide, false)            \
    X(bool, loop_vertical, false)        \
    X(bool, init, false)

// An endless strip of a tile sprite that scrolls by itself and wraps.
class obj_looping_tiled_area : public eng::Instance {
    VEL_OBJECT(obj_looping_tiled_area, eng::Instance)
public:
    VEL_FIELDS(obj_looping_tiled_area, OBJ_LOOPING_TILED_AREA_FIELDS)
    void create() override;
    void end_step() override;
    void draw() override;
    void advance(bool paint);
};

#define OBJ_PARALLAXER_LAYER_FIELDS(X) \
    X(double, ss, 0.5)                 \
    X(double, ssy, 0.1)                \
    X(double, auto_, 0)                \
    X(double, autoy, 0)                \
    X(double, shadoweffect, 0)         \
    X(double, siner, 0)

// One tiled sprite placed from the view: x = (view x + auto) * ss + start x.
class obj_parallaxer_layer : public obj_backgrounderparent {
    VEL_OBJECT(obj_parallaxer_layer, obj_backgrounderparent)
public:
    VEL_FIELDS(obj_parallaxer_layer, OBJ_PARALLAXER_LAYER_FIELDS)
    void user_event(int n) override;
    void draw() override;
};

#define OBJ_PARALLAXER_LAYER_CYBER_FIELDS(X) \
    X(double, spr_height_, 0)                \
    X(double, init, 0)

// A strip of the cyber field's far city; the city strip also draws the horizon grid.
class obj_parallaxer_layer_cyber : public obj_parallaxer_layer {
    VEL_OBJECT(obj_parallaxer_layer_cyber, obj_parallaxer_layer)
public:
    VEL_FIELDS(obj_parallaxer_layer_cyber, OBJ_PARALLAXER_LAYER_CYBER_FIELDS)
    void draw() override;
    CyberGrid grid;
};

#define OBJ_PARALLAXER_CYBER_2_FIELDS(X) \
    X(double, drawblack, 1)              \
    X(double, makeclouds, 1)             \
    X(double, makecity, 1)               \
    X(double, makeground, 1)             \
    X(double, makecoaster, 0)            \
    X(double, makelines, 1)              \
    X(double, ymodifier, -80)            \
    X(double, ssymod, 1)                 \
    X(double, room_scale, 32)

// Builds the cyber field's backdrop of four strips and draws the dark overlays in front.
class obj_parallaxer_cyber_2 : public eng::Instance {
    VEL_OBJECT(obj_parallaxer_cyber_2, eng::Instance)
public:
    VEL_FIELDS(obj_parallaxer_cyber_2, OBJ_PARALLAXER_CYBER_2_FIELDS)
    void create() override;
    void draw() override;

protected:
    virtual void room_settings();
    virtual void make_strips();
    void dark_band(double cx, double cy);
    void gradient_stack(double base, double xscale);
    void side_gradients();
};

// The older form: plain layers in shadow mode and a separate sky-lines backdrop.
class obj_parallaxer_cyber : public obj_parallaxer_cyber_2 {
    VEL_OBJECT(obj_parallaxer_cyber, obj_parallaxer_cyber_2)
public:
    void draw() override;

protected:
    void room_settings() override;
    void make_strips() override;
};

class obj_parallaxer_fountain : public eng::Instance {
    VEL_OBJECT(obj_parallaxer_fountain, eng::Instance)
public:
    void create() override;
    void draw() override {}
};

class obj_parallaxer_coaster : public eng::Instance {
    VEL_OBJECT(obj_parallaxer_coaster, eng::Instance)
public:
    void create() override;
    void draw() override {}
};

#define OBJ_PARALLAXER_MANSION_FIELDS(X) \
    X(double, y_offset, 0)               \
    X(double, drawx, 0)                  \
    X(double, drawy, 0)

class obj_parallaxer_mansion : public eng::Instance {
    VEL_OBJECT(obj_parallaxer_mansion, eng::Instance)
public:
    VEL_FIELDS(obj_parallaxer_mansion, OBJ_PARALLAXER_MANSION_FIELDS)
    void create() override;
    void draw() override;
};

class obj_queenstatue_parallax : public eng::Instance {
    VEL_OBJECT(obj_queenstatue_parallax, eng::Instance)
public:
    void create() override;
    void draw() override;
};

#define OBJ_CYBER_TEACUP_PARALLAXER_FIELDS(X) \
    X(double, siner, 0)                       \
    X(double, room_scale, 32)                 \
    X(double, sprite_init, 0)                 \
    X(double, ground_h, 0)                    \
    X(double, skywhite_h, 0)                  \
    X(double, starry_h, 0)                    \
    X(double, stars2_h, 0)

class obj_cyber_teacup_parallaxer : public eng::Instance {
    VEL_OBJECT(obj_cyber_teacup_parallaxer, eng::Instance)
public:
    VEL_FIELDS(obj_cyber_teacup_parallaxer, OBJ_CYBER_TEACUP_PARALLAXER_FIELDS)
    void create() override;
    void draw() override;
};

#define OBJ_CITY_PARALLAXSTREET_FIELDS(X) \
    X(double, ss, -0.125)                 \
    X(double, auto_, 0)                   \
    X(double, max_cars, 0)                \
    X(double, animsiner, 0)               \
    X(bool, nocars, false)

// A dimmed street far behind the city rooms with two lanes of small cars.
class obj_city_parallaxStreet : public eng::Instance {
    VEL_OBJECT(obj_city_parallaxStreet, eng::Instance)
public:
    obj_city_parallaxStreet();
    VEL_FIELDS(obj_city_parallaxStreet, OBJ_CITY_PARALLAXSTREET_FIELDS)
    void create() override;
    void draw() override;
    void cleanup() override { street_.release(); }
    // [car][lane]
    std::vector<std::array<double, 2>> car_pos, car_timer;

private:
    BarePicture street_;  // the tiled street under the cars, while it and the view stay put
};
