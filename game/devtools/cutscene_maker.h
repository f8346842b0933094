// The mouse editor that lays out actors' walks step by step, previews them with ghosts and puts
// the walks on the clipboard as scene commands.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/instance.h"

struct cutscene_maker_cell {
    double startx = 0, starty = 0, endx = 0, endy = 0;
    int endsprite = -1;
    double time = 30;
    bool visible = false;
    std::string cardinal = "d";
    double cardinal_speed = 3;
};

#define OBJ_CUTSCENE_MAKER_FIELDS(X)  \
    X(double, actor_selected, 0)      \
    X(double, step_current, 0)        \
    X(double, step_max, 0)            \
    X(double, hover_x, 0)             \
    X(double, hover_y, 0)             \
    X(double, make_effect_timer, 0)   \
    X(std::string, written, "")

class obj_cutscene_maker : public eng::Instance {
    VEL_OBJECT(obj_cutscene_maker, eng::Instance)
public:
    VEL_FIELDS(obj_cutscene_maker, OBJ_CUTSCENE_MAKER_FIELDS)
    static constexpr int actors = 10;
    // One row of ten actors per step.
    std::vector<std::array<cutscene_maker_cell, actors>> cells;
    std::array<std::string, actors> actor_name;
    void create() override;
    void step() override;
    void draw() override;
    // The scene commands of every step but the last.
    std::string commands() const;
    cutscene_maker_cell& cell(int step, int actor) { return cells[size_t(step)][size_t(actor)]; }
};
