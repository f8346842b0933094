// The teacup ride: a round platform on a tall screw with a cup for each party member. The
// party boards it, the player turns it while it travels to its other stop, good bullets in
// the air push it faster and score, bad ones hurt. Its small companions: the cup markers, the
// scoreboard, landing spots, the reverser, the crusher prop; the bullets and their patterns;
// the column scenery of the teacup rooms and the final room's controllers.
#pragma once
#include <array>

#include "engine/core/instance.h"
#include "game/overworld/interact.h"
#include "game/state/globals_core.h"

// One X(type, name, default) entry per field, with a backslash on each line but the last.
// Parentheses keep the comma in std::array<double, 3> from splitting the type, but
// vel_filled<double, 3>(-4) still arrives as two arguments, so X has to accept extra arguments and
// join them. A // comment inside the list would swallow the entries after it, because lines are
// spliced before comments are removed. Defaults also differ: endY starts at -100000 but startY at
// 0, so one test for an untouched value can't serve both. camTarget repeats
// camTargetHeightNormal's 350; change them together.
#define OBJ_TEACUP_FIELDS(X)                                   \
    X(double, mode, 1)                                         \
    X(double, riseSpeed, 6)                                    \
    X(double, riseSpeedReverse, 12)                            \
    X(double, riseSpeedInitial, 2)                             \
    X(double, riseSpeedBoost, 0)                               \
    X(double, riseSpeedBoostInitial, 0)                        \
    X(double, riseSpeedBoostMax, 15)                           \
    X(double, riseSpeedBoostFriction, 0.25)                    \
    X(double, spinSpeed, 6)                                    \
    X(double, endY, -100000)                                   \
    X(double, startY, 0)                                       \
    X(double, startOffset, -100000)                            \
    X(double, jumpInDuration, 20)                              \
    X(double, jumpOutDuration, 20)                             \
    X(double, holdHeight, -1)                                  \
    X(double, holdDistance, 0)                                 \
    X(bool, camFollow, true)                                   \
    X(double, camFollowAfter, 0)                               \
    X(double, camTargetHeightNormal, 350)                      \
    X(double, camTargetHeightReverse, 240)                     \
    X(bool, centerX, true)                                     \
    X(bool, centerY, false)                                    \
    X(bool, returnOnFinish, false)                             \
    X(bool, regenerateBullets, true)                           \
    X(bool, fadeOutOthers, false)                              \
    X(bool, bulletsApplyToAll, false)                          \
    X(bool, scoreboardExists, false)                           \
    X(double, scoreboardGoal, 10)                              \
    X(bool, tutorialRide, false)                               \
    X(double, uniqueBulletPattern, -1)                         \
    X(double, uniqueRideExperience, 0)                         \
    X(double, jumpToRide, -4)                                  \
    X((std::array<double, 3>), endPosX, vel_filled<double, 3>(-100000))   \
    X((std::array<double, 3>), endPosY, vel_filled<double, 3>(-100000))   \
    X((std::array<double, 3>), startPosX, vel_filled<double, 3>(-100000)) \
    X((std::array<double, 3>), startPosY, vel_filled<double, 3>(-100000)) \
    X(double, state, 1)                                        \
    X(bool, reverse, false)                                    \
    X(double, spin, 0)                                         \
    X(double, partySize, 1)                                    \
    X((std::array<double, 3>), cup_char, vel_filled<double, 3>(-4))       \
    X((std::array<double, 3>), cup_id, {})                     \
    X((std::array<double, 3>), jumpMarker, vel_filled<double, 3>(-4))     \
    X(bool, held, false)                                       \
    X(bool, heldThisRide, false)                               \
    X(double, heldAmount, 0)                                   \
    X(double, theScore, 0)                                     \
    X(double, myPitch, 1)                                      \
    X(double, teaFilled, 0)                                    \
    X(double, teaBullets, 60)                                  \
    X(double, teatimer, 0)                                     \
    X(double, restX, 0)                                        \
    X(double, restY, 0)                                        \
    X(double, rideToRide, 0)                                   \
    X(double, crusher, -4)                                     \
    X(bool, crushed, false)                                    \
    X(double, shaketimer, 0)                                   \
    X(double, waitingAround, 0)                                \
    X(double, idletimer, 0)                                    \
    X(double, hintalpha, 0)                                    \
    X(double, scoreboard, -4)                                  \
    X(double, loopsound, -4)                                   \
    X(double, wooshnoise, 0)                                   \
    X(double, bouncenoise, 0)                                  \
    X(double, swallownoise, 0)                                 \
    X(double, cupDistanceFromCenter, 112)                      \
    X(double, v, 0)                                            \
    X(double, camTarget, 350)

// The slot arrays have three elements and cup_angle spaces slots by 120 degrees, so slot numbers
// run from 0 to 2. With spin 0 the cups sit at -90, 30 and 150; with spin 30 they move to -120, 0
// and 120, so a growing spin lowers each angle. The result is not wrapped: spin 300 puts slot 0 at
// -390, so code that compares angles must use a wrapped difference.
class obj_teacup : public obj_interactable {
    // The second argument repeats the base class named in the class line. This is the one class
    // here built on obj_interactable instead of eng::Instance, so change both places if the base
    // changes.
    VEL_OBJECT(obj_teacup, obj_interactable)
public:
    obj_teacup();
    // The list is passed by its bare name, which leaves it unexpanded until the macro applies an X
    // of its own. Add a field to the list, not as a separate member, if it should be treated like
    // the others.
    VEL_FIELDS(obj_teacup, OBJ_TEACUP_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
    void user_event(int n) override;
    void room_end() override;
    void destroy() override;
    void cleanup() override;

    // The cup of party slot i: its angle on the rim, degrees.
    double cup_angle(int i) const { return -90 + 120 * i - spin; }
    // Lays this ride's bullets again (its own pattern or the room's).
    void lay_pattern();
    void remove_bullets();

private:
    void board();
    void ride_step();
    void arrive();
    void leave();
    void land_step();
    void control_back();
    void place_cups();
    void follow_camera(double travelled);
    void serve_sounds();
    void pour_tea();
    void draw_shadows();
    // Moving this into OBJ_TEACUP_FIELDS would hand it to VEL_FIELDS with the rest and undo that
    // exclusion.
    int shadow_surface = -1;  // reused from frame to frame; not part of the saved or dumped state
    // Worked out on each call, so a change of reverse shows at once: with uniqueRideExperience 1
    // it is true until reverse is set, then false. With the default experience of 0 it is false in
    // both directions.
    bool basement_up() const { return uniqueRideExperience == 1 && !reverse; }
};

// Puts every ride of the room at its top stop, ready to ride down.
void scr_teacup_topstart();

#define OBJ_MARKERCUP_FIELDS(X) X(double, spin, 0)

class obj_markercup : public eng::Instance {
    VEL_OBJECT(obj_markercup, eng::Instance)
public:
    obj_markercup();
    VEL_FIELDS(obj_markercup, OBJ_MARKERCUP_FIELDS)
    void create() override;
};

// theScore here is a separate copy from the ride's field of the same name; changing one does not
// change the other by itself.
#define OBJ_TEACUP_SCOREBOARD_FIELDS(X) \
    X(double, theScore, 0)              \
    X(double, scoreCol, 14483711)       \
    X(double, treasure, 0)

class obj_teacup_scoreboard : public eng::Instance {
    VEL_OBJECT(obj_teacup_scoreboard, eng::Instance)
public:
    obj_teacup_scoreboard();
    VEL_FIELDS(obj_teacup_scoreboard, OBJ_TEACUP_SCOREBOARD_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
};

// teacupTarget starts at -4, and a bare truth test on -4 is true in C++. Compare with the value
// itself to find a spot that has no ride set.
#define OBJ_TEACUP_LANDINGSPOT_FIELDS(X) \
    X(bool, rideEnd, true)               \
    X(double, partyMember, 0)            \
    X(double, teacupTarget, -4)

// create only hides the spot and does not call the base version; the rest of the class's own work
// waits for room_start.
class obj_teacup_landingspot : public eng::Instance {
    VEL_OBJECT(obj_teacup_landingspot, eng::Instance)
public:
    VEL_FIELDS(obj_teacup_landingspot, OBJ_TEACUP_LANDINGSPOT_FIELDS)
    void create() override { visible = false; }
    void room_start() override;
};

#define OBJ_TEACUP_REVERSER_FIELDS(X) \
    X(double, specificTeacup, -4)     \
    X(double, life, 0)

// create replaces the inherited version without calling it, so setup added to the base create
// would not reach this class. The reversing work belongs to step, which runs whether or not the
// instance is visible only as far as the engine allows hidden instances to step.
class obj_teacup_reverser : public eng::Instance {
    VEL_OBJECT(obj_teacup_reverser, eng::Instance)
public:
    obj_teacup_reverser();
    VEL_FIELDS(obj_teacup_reverser, OBJ_TEACUP_REVERSER_FIELDS)
    void create() override { visible = false; }
    void step() override;
};

// Declares no fields or events of its own, so beyond what the constructor sets and the base class
// does, its movement has to be driven from another instance.
class obj_dw_pancakemaker : public eng::Instance {
    VEL_OBJECT(obj_dw_pancakemaker, eng::Instance)
public:
    obj_dw_pancakemaker();
};

// ---- Bullets ----

#define OBJ_TEACUP_BULLET_FIELDS(X)              \
    X(double, master, -4)                        \
    X(double, spin, 0)                           \
    X(double, spinrate, 6)                       \
    X(double, hitType, 0)                        \
    X(double, cupDistanceFromCenter, 0)          \
    X(double, centerX, 0)                        \
    X(double, centerY, 0)                        \
    X(double, offsetAngle, 0)                    \
    X(double, boostAmount, 8)                    \
    X(double, damage, 6)                         \
    X(double, target, 0)                         \
    X(double, bulletCollisionAngle, 18)          \
    X(double, bulletHitHeight, 76)               \
    X(double, groundForgiveness, 0.2)            \
    X(bool, lineToCenter, true)                  \
    X(double, colClose, 16777215)                \
    X(double, colFar, 8421504)                   \
    X(bool, bouncing, false)                     \
    X(double, bouncesLeft, 3)                    \
    X(double, bounceHeight, 16)                  \
    X(double, bounceProgress, 0)                 \
    X(double, bounceCurrent, 0)                  \
    X(bool, eatMe, false)                        \
    X(double, cutOff, 0)                         \
    X(double, spriteWidthRoot, 1)                \
    X(double, spriteHeightRoot, 1)               \
    X(double, init, 0)

class obj_teacup_bullet : public eng::Instance {
    VEL_OBJECT(obj_teacup_bullet, eng::Instance)
public:
    obj_teacup_bullet();
    VEL_FIELDS(obj_teacup_bullet, OBJ_TEACUP_BULLET_FIELDS)
    void create() override;
    void step() override;
    void draw() override;

private:
    // Takes the ride by reference, while master holds it as a number. The caller must therefore
    // have resolved a live ride first; there is no way to pass "none" here.
    void meet(obj_teacup& ride);
};

// With no create or constructor declared here, both fields keep these defaults until the code that
// spawns the instance sets them.
#define OBJ_TEACUP_BULLET_DEAD_FIELDS(X) \
    X(double, master, -4)                \
    X(double, posY, 0)

class obj_teacup_bullet_dead : public eng::Instance {
    VEL_OBJECT(obj_teacup_bullet_dead, eng::Instance)
public:
    VEL_FIELDS(obj_teacup_bullet_dead, OBJ_TEACUP_BULLET_DEAD_FIELDS)
    void step() override;
};

// lineToCenter has no default argument, although the field itself starts as true, so each call
// must choose. The returned pointer is the way to adjust fields that have no parameter, such as
// boostAmount or damage, on that one bullet.
obj_teacup_bullet* scr_tb_make(obj_teacup& ride, double height, double angle, double spinrate, double hitType,
                               bool lineToCenter);
// count comes before hitType here, the reverse of scr_tb_make_crescent. int and double convert
// silently, so swapped arguments still compile. A call ending in 6, 3, 1 means spinrate 6, count
// 3, hitType 1.
void scr_tb_make_split(obj_teacup& ride, double height, double angle, double spinrate, int count, double hitType);
// The fourth argument is step, where the other two makers take spinrate. A call ending in 15, 6,
// 1, 3 means step 15, spinrate 6, hitType 1, count 3. Like the split version it returns nothing,
// so the new bullets can't be adjusted through a result.
void scr_tb_make_crescent(obj_teacup& ride, double height, double angle, double step, double spinrate,
                          double hitType, int count);
// Lays pattern `pattern` for the ride; -1 lays the pattern of the current room.
void scr_tb_pattern(obj_teacup& ride, double pattern = -1);

// ---- Scenery ----

#define OBJ_TEACUPPARALLAXER_FIELDS(X) \
    X(double, autoamount, 0)           \
    X(double, squarecount, 0)

// create and draw are its only events here, so anything its own code advances over time must
// advance in draw, and it stands still in a frame where draw is not called.
class obj_teacupParallaxer : public eng::Instance {
    VEL_OBJECT(obj_teacupParallaxer, eng::Instance)
public:
    VEL_FIELDS(obj_teacupParallaxer, OBJ_TEACUPPARALLAXER_FIELDS)
    void create() override;
    void draw() override;
};

// Easily confused with obj_controller_dw_cyber_teacup_final, whose name lacks "room". This one
// acts once, in create, and keeps no fields; the other carries on through step.
class obj_controller_room_dw_cyber_teacup_final : public eng::Instance {
    VEL_OBJECT(obj_controller_room_dw_cyber_teacup_final, eng::Instance)
public:
    void create() override;
    // The empty body replaces the inherited draw. Deleting the line would let the base version run
    // again.
    void draw() override {}
};

#define OBJ_CONTROLLER_DW_CYBER_TEACUP_FINAL_FIELDS(X) \
    X(double, teacup1, -4)                             \
    X(double, con, 0)                                  \
    X(double, pancakemaker1, -4)                       \
    X(double, timer, 0)                                \
    X(double, deadTeacup1, -4)                         \
    X(double, deadTeacupStem1, -4)

// Progress is kept in fields, not locals, because step returns between frames and has to pick up
// where it left off. Its own drawing goes through draw_gui, as draw is overridden to do nothing.
class obj_controller_dw_cyber_teacup_final : public eng::Instance {
    VEL_OBJECT(obj_controller_dw_cyber_teacup_final, eng::Instance)
public:
    VEL_FIELDS(obj_controller_dw_cyber_teacup_final, OBJ_CONTROLLER_DW_CYBER_TEACUP_FINAL_FIELDS)
    void create() override;
    void step() override;
    void draw() override {}
    void draw_gui() override;
};
