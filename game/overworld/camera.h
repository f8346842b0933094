// View 0 as the field's camera, and the advanced camera that rooms with camera areas use.
#pragma once
#include <array>

#include "engine/core/instance.h"
#include "game/core/view.h"

// The tolerance test with a margin of 0.
bool scr_onscreen(const eng::Instance& inst);
// The margin grows the instance's box on all four sides, in the same units as its position.
bool scr_onscreen_tolerance(const eng::Instance& inst, double margin);
// Returns 1 when the box lies wholly beyond the window plus margin, else 0.
double scr_outside_camera(const eng::Instance& self, double margin);
// Overwrites both scales with 2, so a mirrored instance loses its negative scale.
void scr_darksize(eng::Instance& inst);
// A screen shake at the caller's position (when the effects area provides one).
eng::Instance* scr_shakescreen(eng::Instance& self);
// A camera resetter at the caller's position panning back over `frames`.
eng::Instance* scr_camerareset(eng::Instance& self, double frames);

// Each entry gives type, name and default. A V4 field holds one value per slot, and currentView
// picks the slot in use; the plain fields are shared by all slots, which is why a slot change
// restarts a lerp or an accelerated pan. A targetObject of noone means the fixed targetX and
// targetY are the aim. panStyle is 0 for constant speed, 1 for a timed lerp, 2 for acceleration
// with braking and 3 for sitting on the aim. lastView starts at -1, so the first pan step counts
// as a slot change.
#define OBJ_CAMERA_ADVANCED_FIELDS(X)                                              \
    X(double, currentView, 0)                                                      \
    X(double, cutscene, 0)                                                         \
    X(double, ignoreFreeze, 0)                                                     \
    X(double, ignoreCutscene, 0)                                                   \
    X(double, lerpProgress, 0)                                                     \
    X(double, panXSpeed, 0)                                                        \
    X(double, panYSpeed, 0)                                                        \
    X(double, panIdealDir, 0)                                                      \
    X(V4<double>, targetObject, {eng::noone, eng::noone, eng::noone, eng::noone})  \
    X(V4<double>, targetX, {})                                                     \
    X(V4<double>, targetY, {})                                                     \
    X(V4<double>, targetObjectCenter, {1, 1, 1, 1})                                \
    X(V4<double>, targetXRelative, {})                                             \
    X(V4<double>, targetYRelative, {})                                             \
    X(V4<double>, ignoreTargetObjectX, {})                                         \
    X(V4<double>, ignoreTargetObjectY, {})                                         \
    X(V4<double>, ignoreX, {})                                                     \
    X(V4<double>, ignoreY, {})                                                     \
    X(V4<double>, panStyle, {})                                                    \
    X(V4<double>, panSpeedInit, {16, 16, 16, 16})                                  \
    X(V4<double>, lerpTime, {30, 30, 30, 30})                                      \
    X(V4<double>, lerpSmooth, {1, 1, 1, 1})                                        \
    X(V4<double>, lerpForceAmount, {})                                             \
    X(V4<double>, panSpeedMax, {32, 32, 32, 32})                                   \
    X(V4<double>, panAccel, {2, 2, 2, 2})                                          \
    X(V4<double>, panDecelBool, {1, 1, 1, 1})                                      \
    X(V4<double>, panDecelFactor, {0.125, 0.125, 0.125, 0.125})                    \
    X(V4<double>, panLimitLeft, {})                                                \
    X(V4<double>, panLimitRight, {})                                               \
    X(V4<double>, panLimitTop, {})                                                 \
    X(V4<double>, panLimitBottom, {})                                              \
    X(V4<double>, ignoreFreezeArea, {-2, -2, -2, -2})                              \
    X(V4<double>, specialCamera, {})                                               \
    X(V4<double>, specialCameraBorderMax, {})                                      \
    X(double, aimX, 0)                                                             \
    X(double, aimY, 0)                                                             \
    X(double, lastAimX, 0)                                                         \
    X(double, lastAimY, 0)                                                         \
    X(double, lastTarget, eng::noone)                                              \
    X(double, lastView, -1)                                                        \
    X(double, lerpStartX, 0)                                                       \
    X(double, lerpStartY, 0)                                                       \
    X(double, panStarted, 0)                                                       \
    X(double, laInit, 0)                                                           \
    X(double, laLastX, 0)                                                          \
    X(double, laLastY, 0)                                                          \
    X(double, laTimerX, 0)                                                         \
    X(double, laTimerY, 0)

// Up to four views, each with its own target, offsets, limits and panning style.
class obj_camera_advanced : public eng::Instance {
    VEL_OBJECT(obj_camera_advanced, eng::Instance)
public:
    // Must stand before the field list, whose entries name V4 as their type.
    template <class T>
    using V4 = std::array<T, 4>;
    VEL_FIELDS(obj_camera_advanced, OBJ_CAMERA_ADVANCED_FIELDS)

    // Braking distance = speed / factor; 0.125 stops a top-speed pan (32, accel 2) in time.

    // Remembered from the previous pan step.
    // Look-ahead state.

    void create() override;
    // Maps the event numbers to the three methods below; other numbers are ignored.
    void user_event(int n) override;
    // Left empty so that the camera object itself shows nothing.
    void draw() override {}

    // Changes the aim and the look-ahead state but not the view. Each call counts as one pass of
    // the look-ahead, also when it comes from snap. If the target no longer exists, the old aim is
    // kept and only clamped again.
    void compute_target();  // user event 2
    // Does nothing while global.interact is not free or the cutscene flag is set, unless the
    // matching ignore flag is 1. The ignoreX and ignoreY flags hold back one axis of the view
    // while the aim is still followed.
    void pan_step();        // user event 0
    // Used by the first area of a room so that the view starts in place and does not pan in from
    // elsewhere.
    void snap();            // user event 1
};

// -1 in a limit or in panSpeedInit, and -2 in ignoreFreezeArea, mean that the camera's value is
// kept, so a limit of exactly -1 cannot be asked for. The other settings are copied as they stand,
// zeros included. With the defaults, walking in selects slot 1 and walking out returns to slot 0.
// Areas that share a myView write the same slot, and the last one to copy wins.
#define OBJ_CAMERA_AREA_FIELDS(X)                                       \
    X(double, collisionObject, -1) /* -1 until creation: the player */  \
    X(double, targetObject, -1)                                         \
    X(double, hasTargetObject, 1)                                       \
    X(double, overrideDefaultValues, 1)                                 \
    X(double, myView, 1)                                                \
    X(double, defaultOutsideView, 0)                                    \
    X(double, revertViewWhenOutsideArea, 1)                             \
    X(double, leaveAreaPixelLeeway, 40)                                 \
    X(double, panLimitLeft, -1)                                         \
    X(double, panLimitRight, -1)                                        \
    X(double, panLimitTop, -1)                                          \
    X(double, panLimitBottom, -1)                                       \
    X(double, panStyle, 0)                                              \
    X(double, targetX, 0)                                               \
    X(double, targetY, 0)                                               \
    X(double, targetXRelative, 0)                                       \
    X(double, targetYRelative, 0)                                       \
    X(double, useTargetX, 0)                                            \
    X(double, useTargetY, 0)                                            \
    X(double, panSpeedInit, -1)                                         \
    X(double, ignoreFreezeArea, -2)                                     \
    X(double, camID, 0)                                                 \
    X(double, copied, 0)

// A rectangle that selects a camera slot while the watched instance's feet are inside it. Its
// settings are read only when they are copied, so changing them afterwards does not reach the
// camera; myView, the leeway and the outside slot are read on every test.
class obj_camera_area : public eng::Instance {
    VEL_OBJECT(obj_camera_area, eng::Instance)
public:
    // Sets the sprite early because its size is the size of the area. With no sprite, area_test
    // takes image_xscale and image_yscale as the width and height in pixels.
    obj_camera_area();
    VEL_FIELDS(obj_camera_area, OBJ_CAMERA_AREA_FIELDS)

    void create() override;
    // Copies on one step and tests from the next one on, as the two are alternatives.
    void step() override;
    void user_event(int n) override;
    void draw() override {}
    void copy_settings();  // user event 0
    // Does nothing if the watched instance or the camera is missing, so the current slot stays.
    void area_test();      // user event 1
};

// timertarg is the length of the pan in frames and timer counts the steps taken.
#define OBJ_CAMERA_RESETTER_FIELDS(X)  \
    X(double, timertarg, 20)           \
    X(double, timer, 0)

// Holds the player in cutscene mode while the view pans back, then frees the player and destroys
// itself. It must live until its timer runs out, because that last step is what clears the flag.
class obj_camera_resetter : public eng::Instance {
    VEL_OBJECT(obj_camera_resetter, eng::Instance)
public:
    VEL_FIELDS(obj_camera_resetter, OBJ_CAMERA_RESETTER_FIELDS)
    void step() override;
    void draw() override {}
};

// The instance an object-or-instance reference stands for (the first of a type), or null.
eng::Instance* ow_resolve_ref(double ref);
