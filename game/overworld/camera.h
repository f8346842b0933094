// View 0 as the field's camera, and the advanced camera that rooms with camera areas use.
#pragma once
#include <array>

#include "engine/core/instance.h"
#include "game/core/view.h"

bool scr_onscreen(const eng::Instance& inst);
bool scr_onscreen_tolerance(const eng::Instance& inst, double margin);
double scr_outside_camera(const eng::Instance& self, double margin);
void scr_darksize(eng::Instance& inst);
// A screen shake at the caller's position (when the effects area provides one).
eng::Instance* scr_shakescreen(eng::Instance& self);
// A camera resetter at the caller's position panning back over `frames`.
eng::Instance* scr_camerareset(eng::Instance& self, double frames);

// Up to four views, each with its own target, offsets, limits and panning style.
class obj_camera_advanced : public eng::Instance {
    VEL_OBJECT(obj_camera_advanced, eng::Instance)
public:
    template <class T>
    using V4 = std::array<T, 4>;
    double currentView = 0, cutscene = 0, ignoreFreeze = 0, ignoreCutscene = 0;
    double lerpProgress = 0, panXSpeed = 0, panYSpeed = 0, panIdealDir = 0;

    V4<double> targetObject{eng::noone, eng::noone, eng::noone, eng::noone};
    V4<double> targetX{}, targetY{};
    V4<double> targetObjectCenter{1, 1, 1, 1};
    V4<double> targetXRelative{}, targetYRelative{};
    V4<double> ignoreTargetObjectX{}, ignoreTargetObjectY{}, ignoreX{}, ignoreY{};
    V4<double> panStyle{};
    V4<double> panSpeedInit{16, 16, 16, 16};
    V4<double> lerpTime{30, 30, 30, 30};
    V4<double> lerpSmooth{1, 1, 1, 1};
    V4<double> lerpForceAmount{};
    V4<double> panSpeedMax{32, 32, 32, 32};
    V4<double> panAccel{2, 2, 2, 2};
    V4<double> panDecelBool{1, 1, 1, 1};
    // Braking distance = speed / factor; 0.125 stops a top-speed pan (32, accel 2) in time.
    V4<double> panDecelFactor{0.125, 0.125, 0.125, 0.125};
    V4<double> panLimitLeft{}, panLimitRight{}, panLimitTop{}, panLimitBottom{};
    V4<double> ignoreFreezeArea{-2, -2, -2, -2};
    V4<double> specialCamera{};
    V4<double> specialCameraBorderMax{};

    // Remembered from the previous pan step.
    double aimX = 0, aimY = 0, lastAimX = 0, lastAimY = 0, lastTarget = eng::noone;
    double lastView = -1, lerpStartX = 0, lerpStartY = 0, panStarted = 0;
    // Look-ahead state.
    double laInit = 0, laLastX = 0, laLastY = 0, laTimerX = 0, laTimerY = 0;

    void create() override;
    void user_event(int n) override;
    void draw() override {}

    void compute_target();  // user event 2
    void pan_step();        // user event 0
    void snap();            // user event 1
};

class obj_camera_area : public eng::Instance {
    VEL_OBJECT(obj_camera_area, eng::Instance)
public:
    obj_camera_area();
    double collisionObject = -1;  // -1 until creation: the player
    double targetObject = -1;
    double hasTargetObject = 1, overrideDefaultValues = 1;
    double myView = 1, defaultOutsideView = 0, revertViewWhenOutsideArea = 1;
    double leaveAreaPixelLeeway = 40;
    double panLimitLeft = -1, panLimitRight = -1, panLimitTop = -1, panLimitBottom = -1;
    double panStyle = 0, targetX = 0, targetY = 0, targetXRelative = 0, targetYRelative = 0;
    double useTargetX = 0, useTargetY = 0, panSpeedInit = -1, ignoreFreezeArea = -2;
    double camID = 0;
    double copied = 0;

    void create() override;
    void step() override;
    void user_event(int n) override;
    void draw() override {}
    void copy_settings();  // user event 0
    void area_test();      // user event 1
};

class obj_camera_resetter : public eng::Instance {
    VEL_OBJECT(obj_camera_resetter, eng::Instance)
public:
    double timertarg = 20, timer = 0;
    void step() override;
    void draw() override {}
};

// The instance an object-or-instance reference stands for (the first of a type), or null.
eng::Instance* ow_resolve_ref(double ref);
