// Spells, spares and items of the heroes' turn, carried out one hero at a time.
#pragma once
#include <array>

#include "engine/core/instance.h"

// The three arrays are indexed by party slot and hold 0 or 1. spelltotal counts the acting heroes,
// char_ is the next slot to consider, and spellwriter is the id of the current text.
#define OBJ_SPELLPHASE_FIELDS(X)               \
    X((std::array<double, 3>), using_, {})     \
    X((std::array<double, 3>), gotspell, {})   \
    X((std::array<double, 3>), gotitem, {})    \
    X(double, spelltotal, 0)                   \
    X(double, char_, 0)                        \
    X(double, spelltimer, 0)                   \
    X(double, spellwriter, -4)                 \
    X(double, active, 0)

class obj_spellphase : public eng::Instance {
    VEL_OBJECT(obj_spellphase, eng::Instance)
public:
    VEL_FIELDS(obj_spellphase, OBJ_SPELLPHASE_FIELDS)
    void create() override;
    void alarm_event(int n) override;
    void step() override;
    void draw() override {}

private:
    // Replaces the previous text and resets the delay; the caller advances char_ itself.
    void begin_hero(int slot);
    void finish();
};
