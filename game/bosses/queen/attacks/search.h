// The search window: pops open on a doubling clock, types its query, hands over what the
// search found and closes again the same way. The laser guns come into view in one that types
// nothing.
#pragma once
#include <string>

#include "game/battle/bullets/bullets.h"

#define OBJ_QUEEN_SEARCH_WINDOW_FIELDS(X)   \
    X(double, search, 0)                    \
    X(std::string, targetstring, "weapon")  \
    X(double, state, 0)                     \
    X(double, timer, 0)                     \
    X(double, typetimer, 0)                 \
    X(bool, quick, false)                   \
    X(bool, firsttime, false)               \
    X(double, spawndelay, 0)                \
    X(double, donttypeanything, 0)          \
    X(double, damage, -1)                   \
    X(double, target, -1)                   \
    X(double, init, 0)

class obj_queen_search_window : public obj_bulletparent {
    VEL_OBJECT(obj_queen_search_window, obj_bulletparent)
public:
    VEL_FIELDS(obj_queen_search_window, OBJ_QUEEN_SEARCH_WINDOW_FIELDS)
    void step() override;
    void draw() override;
};

// The birthday search's window: it opens smaller, types in black and stays open once it has
// delivered.
class obj_queen_search_window_bday : public obj_queen_search_window {
    VEL_OBJECT(obj_queen_search_window_bday, obj_queen_search_window)
public:
    void create() override;
    void draw() override;
};

// The query text of a search number (`fallback` for a number outside the table).
std::string queen_search_query(double search, const std::string& fallback, bool japanese);
