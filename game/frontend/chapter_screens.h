// The loading screen of a chapter switch, and the joke screen for a saved room this chapter
// does not know.
#pragma once
#include <functional>
#include <string>

#include "engine/core/instance.h"

#define OBJ_SCREEN_LOADING_FIELDS(X)      \
    X(double, _target_chapter, -1)        \
    X(bool, _init, false)                 \
    X(std::string, _initialize_text, "")  \
    X(double, _y_offset, -16)             \
    X(double, _font, -1)

// Nothing in this class removes the instance after the callback, so the screen stays up until
// something else does.
class obj_screen_loading : public eng::Instance {
    VEL_OBJECT(obj_screen_loading, eng::Instance)
public:
    VEL_FIELDS(obj_screen_loading, OBJ_SCREEN_LOADING_FIELDS)
    std::function<void(double)> _callback;

    void create() override;
    void alarm_event(int n) override;
    void draw() override;
    void show_loading_screen(double chapter, std::function<void(double)> callback);
};

// maindog is an instance id, looked up at each draw; when the lookup finds nothing, a new main
// sprite is made.
#define OBJ_DOGCHECK2_FIELDS(X)     \
    X(double, maindog, eng::noone)

class obj_dogcheck2 : public eng::Instance {
    VEL_OBJECT(obj_dogcheck2, eng::Instance)
public:
    VEL_FIELDS(obj_dogcheck2, OBJ_DOGCHECK2_FIELDS)
    void create() override;
    void draw() override;

private:
    // dir is 1 for rightward and -1 for leftward; it sets the sign of the speed and the mirroring.
    void wave(int low, int high, double x, double dir);
};
