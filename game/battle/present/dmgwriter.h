// The floating numbers and words of a battle: damage, heals, mercy, misses.
#pragma once
#include <string>

#include "engine/base/color.h"
#include "engine/core/instance.h"

#define OBJ_DMGWRITER_FIELDS(X)        \
    X(double, damage, 0)               \
    X(double, type, -1)                \
    X(double, delay, 2)                \
    X(double, specialmessage, 0)       \
    X(double, spec, 0)                 \
    X(double, killactive, 0)           \
    X(double, stayincamera, 1)         \
    X(double, delaytimer, 0)           \
    X(double, bounces, 0)              \
    X(double, stretch, 0.2)            \
    X(double, stretchgo, 1)            \
    X(double, kill, 0)                 \
    X(double, killtimer, 0)            \
    X(double, message_sprite, -1)      \
    X(double, message, -1)             \
    X(double, startvspeed, 0)          \
    X(double, starty, 0)               \
    X(double, xlimit, 0)               \
    X(double, textmade, 0)             \
    X(std::string, dmgtext, "")

class obj_dmgwriter : public eng::Instance {
    VEL_OBJECT(obj_dmgwriter, eng::Instance)
public:
    VEL_FIELDS(obj_dmgwriter, OBJ_DMGWRITER_FIELDS)
    void create() override;
    void draw() override;

    // The colour and the word image (-1 none) this number shows now.
    eng::Color shown_colour() const;
    int shown_word() const;

private:
    void draw_digits(bool gold, double xs, double ys, eng::Color col, double a);
};

// Digits of the damage and gold fonts, made once from their sprites.
void scr_battle_fonts_ensure();
