// Gathering power: charge orbs that rush into a point, flat copies that swell away or close
// in, and the glows that pulse faster and faster over a character until its creator ends them.
#pragma once
#include "engine/core/instance.h"

// Each entry gives a type, a name and an initial value, and VEL_FIELDS takes the whole list by
// name. parenttarget starts at -1 while the glow's parent further down starts at -4, so a test for
// one initial value does not carry over to the other.
#define OBJ_FYXEL_POWER_UP_ORB_FIELDS(X) \
    X(double, lifetime, 30)              \
    X(double, thin, 0)                   \
    X(double, distance_multiplier, 1)    \
    X(double, _type, 0)                  \
    X(double, max_radius, 6)             \
    X(double, radius, 5)                 \
    X(double, parenttarget, -1)          \
    X(double, xx, 0)                     \
    X(double, yy, 0)                     \
    X(double, timer, 0)                  \
    X(double, init, 0)

class obj_fyxel_power_up_orb : public eng::Instance {
    VEL_OBJECT(obj_fyxel_power_up_orb, eng::Instance)
public:
    VEL_FIELDS(obj_fyxel_power_up_orb, OBJ_FYXEL_POWER_UP_ORB_FIELDS)
    void create() override;
    void end_step() override;
    void draw() override;
    void advance(bool paint);
};

// xrate and yrate start at 1/16, which a double holds exactly, whereas the 0.1 in fade is rounded.
// Sums of fade steps can miss a round figure by a hair, so a limit on them needs an ordered
// comparison, not an equality test.
#define OBJ_POWER_UP_AFTERIMAGE_FIELDS(X) \
    X(double, xrate, 0.0625)              \
    X(double, yrate, 0.0625)              \
    X(double, fade, 0.1)                  \
    X(double, reverse, 0)                 \
    X(double, maxalpha, 1)                \
    X(double, scale, 1)                   \
    X(double, pivotx, -999)               \
    X(double, pivoty, -999)               \
    X(bool, use_pivot, false)             \
    X(double, startscalex, 0)             \
    X(double, startscaley, 0)             \
    X(double, init, 0)

class obj_power_up_afterimage : public eng::Instance {
    VEL_OBJECT(obj_power_up_afterimage, eng::Instance)
public:
    VEL_FIELDS(obj_power_up_afterimage, OBJ_POWER_UP_AFTERIMAGE_FIELDS)
    void create() override;
    void end_step() override;
    void draw() override;
    void advance(bool paint);
};

#define OBJ_POWER_UP_FX_FIELDS(X) \
    X(double, parent, -4)         \
    X(double, timer, -30)         \
    X(double, poweruptime, 90)    \
    X(double, effectPause, 15)    \
    X(double, effecttimer, 0)     \
    X(double, flashspeed, 30)     \
    X(double, flashtimer, 0)      \
    X(double, intensity, 2)       \
    X(double, pivotx, -999)       \
    X(double, pivoty, -999)       \
    X(double, fadebg, -4)         \
    X(double, ring_timer, 0)      \
    X(double, ripple_effect, 0)   \
    X(double, after_image_flash, 0)

// The generic glow; the knight's glow, the machine's pulse and the two older forms are
// variants of it.
class obj_power_up_fx : public eng::Instance {
    VEL_OBJECT(obj_power_up_fx, eng::Instance)
public:
    VEL_FIELDS(obj_power_up_fx, OBJ_POWER_UP_FX_FIELDS)
    enum class Kind { generic, knight, knight_backup, old, thrash };
    void create() override;
    void end_step() override;
    void draw() override;
    void destroy() override;
    void cleanup() override;
    void advance(bool paint);
    // The pivot is an offset from the instance, not a place in the room: x 100 with pivotx 20
    // gives 120. While pivotx still holds its initial -999 the same sum gives -899.
    double centre_x() const { return x + pivotx; }
    double centre_y() const { return y + pivoty; }

protected:
    // The hook the variants override. Inside a constructor of this class it would still answer
    // generic, because virtual calls do not reach a derived class before that part is built.
    virtual Kind kind() const { return Kind::generic; }

private:
    // Groups the two knight kinds under one test; generic, old and thrash give false.
    bool knightish() const { return kind() == Kind::knight || kind() == Kind::knight_backup; }
    void silhouette(int sprite, double frame, double px, double py, double xs, double ys,
                    double angle, eng::Color c, double alpha);
    void emit_orbs(eng::Color c);
    void afterimage(bool converging, double behind, double alpha);
    void climax_ring(double outer, double inner_r, bool power_sprite);
    bool drawn_ = false;
};

// Adds no state: it inherits the fields and callbacks and differs only in the kind it reports. A
// further variant needs its own Kind value and a decision on whether knightish covers it.
class obj_power_up_fx_fyxel : public obj_power_up_fx {
    VEL_OBJECT(obj_power_up_fx_fyxel, obj_power_up_fx)
protected:
    Kind kind() const override { return Kind::knight; }
};
class obj_power_up_fx_fyxel_backup : public obj_power_up_fx {
    VEL_OBJECT(obj_power_up_fx_fyxel_backup, obj_power_up_fx)
protected:
    Kind kind() const override { return Kind::knight_backup; }
};
class obj_power_up_fx_old : public obj_power_up_fx {
    VEL_OBJECT(obj_power_up_fx_old, obj_power_up_fx)
protected:
    Kind kind() const override { return Kind::old; }
};
class obj_power_up_thrash : public obj_power_up_fx {
    VEL_OBJECT(obj_power_up_thrash, obj_power_up_fx)
protected:
    Kind kind() const override { return Kind::thrash; }
};
