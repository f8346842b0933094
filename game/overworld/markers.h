// Arrival markers, sprite markers and the traffic rooms' character markers.
#pragma once
#include "engine/core/instance.h"

class obj_mainchara;

class obj_markerparent : public eng::Instance {
    VEL_OBJECT(obj_markerparent, eng::Instance)
public:
    obj_markerparent();
    void create() override { visible = false; }
};
#define OW_MARKER(N)                    \
    class N : public obj_markerparent { \
        VEL_OBJECT(N, obj_markerparent) \
    };
OW_MARKER(obj_markerA)
OW_MARKER(obj_markerB)
OW_MARKER(obj_markerC)
OW_MARKER(obj_markerD)
OW_MARKER(obj_markerE)
OW_MARKER(obj_markerF)
OW_MARKER(obj_markerr)
OW_MARKER(obj_markers)
OW_MARKER(obj_markert)
OW_MARKER(obj_markeru)
OW_MARKER(obj_markerv)
OW_MARKER(obj_markerw)
OW_MARKER(obj_markerX)
#undef OW_MARKER

// Serves any code without a lettered marker: its frame number is the code.
class obj_markerAny : public obj_markerparent {
    VEL_OBJECT(obj_markerAny, obj_markerparent)
public:
    void create() override {
        visible = false;
        image_speed = 0;
    }
};

// A sprite shown at a place; its maker sets everything.
class obj_marker : public eng::Instance {
    VEL_OBJECT(obj_marker, eng::Instance)
};

#define OBJ_CHARMARKER_FIELDS(X)  \
    X(double, group, 0)           \
    X(double, char_, 0)           \
    X(double, lastmarker, -1)     \
    X(double, goal_y_pos, 0)

class obj_charmarker : public eng::Instance {
    VEL_OBJECT(obj_charmarker, eng::Instance)
public:
    obj_charmarker();
    VEL_FIELDS(obj_charmarker, OBJ_CHARMARKER_FIELDS)
    void create() override;
    void on_player(obj_mainchara& other);
};

// The marker type for an entrance code, or null when only obj_markerAny serves it.
eng::TypeInfo* ow_marker_type_for_code(int code);

obj_marker* scr_marker(double x, double y, int sprite);
obj_marker* scr_marker_animated(double x, double y, int sprite, double speed = 0.2);
obj_marker* scr_dark_marker(double x, double y, int sprite);
obj_marker* scr_dark_marker_animated(double x, double y, int sprite, double speed = 0.2);
obj_marker* scr_dark_marker_depth(double x, double y, double depth, int sprite);
