// The one input device of the front-end screens: a two-way choice on one line, a vertical
// list, or the name-entry letter grid. It reports through global.choice, its NAMESTRING and
// backout, and the writer cue, and goes away ten frames after a choice.
#pragma once
#include <array>
#include <string>

#include "engine/core/instance.h"

namespace choice_type {
constexpr double two_way = 0;
constexpr double list = 2;
constexpr double grid = 3;
}  // namespace choice_type

// Columns and rows the widest page needs (the kana pages: 17 x 8).
using ChoiceCells = std::array<std::array<std::string, 8>, 17>;
using ChoicePos = std::array<std::array<double, 8>, 17>;

#define DEVICE_CHOICE_FIELDS(X)    \
    X(double, TYPE, 0)             \
    X(ChoiceCells, NAME, {})       \
    X(ChoicePos, NAMEX, {})        \
    X(ChoicePos, NAMEY, {})        \
    X(double, XMAX, 1)             \
    X(double, YMAX, 0)             \
    X(double, CURX, -1)            \
    X(double, CURY, 0)             \
    X(double, HEARTX, 150)         \
    X(double, HEARTY, 180)         \
    X(double, IDEALX, 150)         \
    X(double, IDEALY, 180)         \
    X(double, xoff, 0)             \
    X(double, yoff, 0)             \
    X(std::string, NAMESTRING, "") \
    X(double, STRINGMAX, 12)       \
    X(double, LANGSUBTYPE, 0)      \
    X(double, PLAYERNAMEY, 40)     \
    X(double, FINISH, 0)           \
    X(double, fadebuffer, 10)      \
    X(double, ONEBUFFER, 0)        \
    X(double, PANASHIR, 0)         \
    X(double, PANASHIL, 0)         \
    X(double, PANASHIU, 0)         \
    X(double, PANASHID, 0)         \
    X(double, ERASE, 0)            \
    X(double, backout, 0)          \
    X(double, DRAWHEART, 1)

class DEVICE_CHOICE : public eng::Instance {
    VEL_OBJECT(DEVICE_CHOICE, eng::Instance)
public:
    VEL_FIELDS(DEVICE_CHOICE, DEVICE_CHOICE_FIELDS)

    void create() override;
    void step() override;
    void user_event(int n) override;
    void draw() override;

    // Relabels entry `i` of a two-way choice (row 0).
    void set_entry(int i, const std::string& label, double x, double y);

    std::string& cell(int i, int j) { return NAME[size_t(i)][size_t(j)]; }
    const std::string& cell(int i, int j) const { return NAME[size_t(i)][size_t(j)]; }

private:
    void directions();
    void move_horizontal(int dir);
    void move_vertical(int dir);
    void grid_input();
    void ask_delete();
    void heart();
    int cols() const;
    int rows() const;
};

// How a letter-grid cell behaves.
enum class CellKind { letter, command, pointer, blank };
CellKind choice_cell_kind(const std::string& cell);
// The label a cell shows: a command without its "(X)" prefix, nothing for a pointer or blank.
std::string choice_cell_label(const std::string& cell);
