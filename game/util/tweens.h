// Fire-and-forget effects: value tweens, timed destroyers, mirroring in place, shakes,
// frame animations and afterimages. Each returns at once; the object it makes runs by itself.
#pragma once
#include <string>

#include "engine/core/instance.h"
#include "engine/base/value.h"

#define OBJ_LERPVAR_FIELDS(X)            \
    X(double, target, -1)                \
    X(std::string, varname, "variable")  \
    X(eng::Value, pointa, 0.0)           \
    X(double, pointb, 0)                 \
    X(double, maxtime, 30)               \
    X(double, time, 0)                   \
    X(double, easetype, 0)               \
    X(std::string, easeinout, "out")     \
    X(double, init, 0)                   \
    X(double, variable, 0)

// Moves one named field of `target` from `pointa` to `pointb` over `maxtime` frames.
class obj_lerpvar : public eng::Instance {
    VEL_OBJECT(obj_lerpvar, eng::Instance)
public:
    VEL_FIELDS(obj_lerpvar, OBJ_LERPVAR_FIELDS)
    // A text here means "the field's value at the first step" (scenes pass "init").

    void step() override;
    void draw() override {}
};

#define OBJ_DOOM_FIELDS(X)         \
    X(double, target, eng::noone)

// Destroys `target` (an instance, or every instance of an object type) when alarm 0 fires.
class obj_doom : public eng::Instance {
    VEL_OBJECT(obj_doom, eng::Instance)
public:
    VEL_FIELDS(obj_doom, OBJ_DOOM_FIELDS)

    void alarm_event(int n) override;
    void draw() override {}
};

// ---- Tweens ----
// `self` is the calling instance: it receives the tween's id in `__lerpvar` when it has
// such a field. The forms without `self` leave nothing behind.
double scr_lerpvar_instance(double target, const std::string& varname, const eng::Value& pointa,
                            double pointb, double maxtime);
double scr_lerpvar_instance(double target, const std::string& varname, const eng::Value& pointa,
                            double pointb, double maxtime, double easetype);
double scr_lerpvar_instance(double target, const std::string& varname, const eng::Value& pointa,
                            double pointb, double maxtime, double easetype,
                            const std::string& easeinout);
double scr_lerpvar_instance(eng::Instance& self, double target, const std::string& varname,
                            const eng::Value& pointa, double pointb, double maxtime);
double scr_lerpvar_instance(eng::Instance& self, double target, const std::string& varname,
                            const eng::Value& pointa, double pointb, double maxtime,
                            double easetype);
double scr_lerpvar_instance(eng::Instance& self, double target, const std::string& varname,
                            const eng::Value& pointa, double pointb, double maxtime,
                            double easetype, const std::string& easeinout);

// Tweens a field of the caller itself; leaves the tween in the caller's `___lerpvar`.
double scr_lerpvar(eng::Instance& self, const std::string& varname, const eng::Value& pointa,
                   double pointb, double maxtime);
double scr_lerpvar(eng::Instance& self, const std::string& varname, const eng::Value& pointa,
                   double pointb, double maxtime, double easetype, const std::string& easeinout);

// ---- Timed destroy ----
void scr_doom(double ref, double frames);
inline void scr_doom(const eng::Instance& inst, double frames) { scr_doom(inst.id, frames); }
inline void scr_doom(const eng::TypeInfo& type, double frames) { scr_doom(type.id, frames); }

// ---- Mirror in place ("h" or "x": horizontally; anything else: vertically) ----
void scr_flip(eng::Instance& self, const std::string& axis);

// ---- Shakes and frame animations (effect objects of the visual-effects area) ----
void scr_shakeobj(eng::Instance& self);
void scr_minishakeobj(eng::Instance& self);
void scr_anim(eng::Instance& self, double sprite, double framespeed);

// ---- Afterimages: each returns the copy (noone for a type name that names nothing) ----
double scr_afterimage(eng::Instance& self);
double scr_afterimagefast(eng::Instance& self);
double scr_afterimage_grow(eng::Instance& self);
double scr_afterimage_cut(eng::Instance& self);
double scr_custom_afterimage(eng::Instance& self, const eng::TypeInfo& object);
double scr_custom_afterimage(eng::Instance& self, const std::string& object);
double scr_custom_afterimage_ext(eng::Instance& self, const eng::TypeInfo& object, double sprite,
                                 double frame, double x, double y, double xscale, double yscale);
double scr_custom_afterimage_ext(eng::Instance& self, const std::string& object, double sprite,
                                 double frame, double x, double y, double xscale, double yscale);
// `source`: an instance id or an object type id (its first instance); the caller when absent.
double scr_following_afterimage(eng::Instance& self, const eng::TypeInfo& object);
double scr_following_afterimage(eng::Instance& self, const eng::TypeInfo& object, double source);
double scr_following_afterimage(eng::Instance& self, const std::string& object);
double scr_following_afterimage(eng::Instance& self, const std::string& object, double source);
