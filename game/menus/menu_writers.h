// The small texts of the dark menu: a heal number rising over a member's box, and a
// member's one-line remark under it.
#pragma once
#include <string>

#include "engine/core/instance.h"

#define OBJ_HEALWRITER_FIELDS(X) \
    X(double, healamt, 12)       \
    X(double, alpha, 1.5)

class obj_healwriter : public eng::Instance {
    VEL_OBJECT(obj_healwriter, eng::Instance)
public:
    VEL_FIELDS(obj_healwriter, OBJ_HEALWRITER_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
};

#define OBJ_MENUWRITER_FIELDS(X)  \
    X(std::string, msg, " ")      \
    X(double, who, 0)             \
    X(double, alpha, 6)           \
    X(double, made, 0)

class obj_menuwriter : public eng::Instance {
    VEL_OBJECT(obj_menuwriter, eng::Instance)
public:
    VEL_FIELDS(obj_menuwriter, OBJ_MENUWRITER_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
};

// Where a party slot's box starts along the panel, for a party of `total`.
double party_box_x(double slot, double total);
// A member's remark under its box; a blank remark clears what was showing.
void scr_itemcomment(double slot, const std::string& text);
// A heal number over the member's box.
void scr_healnumber(double slot, double amount);
