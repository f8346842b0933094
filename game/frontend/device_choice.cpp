/*
 * Lets the player pick an answer or spell a name with a cursor over a table of cells, then fades
 * itself out. Each step reads the buttons, moves the cursor, handles a confirm, and then eases the
 * heart towards the cell under the cursor. The cells' text decides how the grid behaves: a cell
 * can type itself, run a command, redirect the cursor or be skipped. Two counters pace it:
 * fadebuffer drives the fades and holds off the directions, while ONEBUFFER holds off the confirm
 * button.
 */
#include "game/frontend/device_choice.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/sprite_index.h"
#include "engine/base/mathx.h"
#include "engine/render/draw_basic.h"
#include "engine/render/draw_sprite.h"
#include "game/core/flags.h"
#include "game/state/globals.h"
#include "game/core/input.h"
#include "game/text/jp_text.h"
#include "game/text/lang.h"
#include "game/text/msg.h"
#include "game/text/utf8.h"

VEL_REGISTER(DEVICE_CHOICE) {}

namespace {
constexpr eng::Color white = 16777215, yellow = 65535;

// Counts code points, not bytes, so a kana that takes three bytes in UTF-8 uses one place of
// STRINGMAX.
size_t name_length(const std::string& s) { return txt::to_u32(s).size(); }
}  // namespace

// The kind is read from the cell's text alone. "(B)BACK" is a command because a label follows the
// bracketed letter, while a bare "(B)" has only three bytes and counts as a letter.
CellKind choice_cell_kind(const std::string& c) {
    if (c.empty() || c == " " || c == "\xE3\x80\x80") return CellKind::blank;
    if (c == ">" || c == "<") return CellKind::pointer;
    if (c.size() > 3 && c[0] == '(' && c[2] == ')') return CellKind::command;
    return CellKind::letter;
}

std::string choice_cell_label(const std::string& c) {
    switch (choice_cell_kind(c)) {
        case CellKind::command:
            return c.substr(3);
        case CellKind::letter:
            return c;
        default:
            return {};
    }
}

// CURX starts at -1, meaning neither answer is chosen yet. step() refuses a confirm until left or
// right has set it, and global.choice stays at -1 until then, so a caller can tell a pending
// choice from answer 0.
void DEVICE_CHOICE::create() {
    TYPE = choice_type::two_way;
    XMAX = 1;
    YMAX = 0;
    CURX = -1;
    CURY = 0;
    LANGSUBTYPE = lang_code() == "ja" ? 1 : 0;
    set_entry(0, stringsetloc("NO", "DEVICE_CHOICE_slash_Create_0_line_4_0"), 110, 180);
    set_entry(1, stringsetloc("YES", "DEVICE_CHOICE_slash_Create_0_line_5_0"), 190, 180);
    global.choice = -1;
}

// Writes text and position only; XMAX still decides how many entries are shown. The index is not
// checked, so i must be from 0 to 16.
void DEVICE_CHOICE::set_entry(int i, const std::string& label, double x, double y) {
    cell(i, 0) = label;
    NAMEX[size_t(i)][0] = x;
    NAMEY[size_t(i)][0] = y;
}

void DEVICE_CHOICE::user_event(int n) {
    if (n != 0) return;
    TYPE = choice_type::grid;
    scr_trel_name_input_setup(*this);
}

// XMAX and YMAX are last indices, not counts, so XMAX = 1 means two columns. The clamps keep loops
// inside the 17 x 8 arrays.
int DEVICE_CHOICE::cols() const { return std::clamp(eng::to_int(XMAX), 0, 16) + 1; }
int DEVICE_CHOICE::rows() const { return std::clamp(eng::to_int(YMAX), 0, 7) + 1; }

// Steps sideways with wrap-around until a letter or command turns up; if none does, the cursor
// stays where it was. The double modulo keeps the column positive: with 17 columns, left from 0
// gives (-1 + 17) % 17 = 16.
void DEVICE_CHOICE::move_horizontal(int dir) {
    if (XMAX <= 0) return;
    const int n = cols();
    int x = int(CURX), y = int(CURY);
    // A row of nothing but blanks and pointers would never stop; one lap is enough.
    for (int k = 0; k < n; ++k) {
        x = ((x + dir) % n + n) % n;
        CellKind kind = choice_cell_kind(cell(x, y));
        if (kind == CellKind::letter || kind == CellKind::command) {
            CURX = x;
            return;
        }
    }
}

// Moves row by row with wrap-around, following pointer cells sideways. The column reached through
// a pointer is kept while further rows are tried, so x and y are stored together, and only on a
// usable cell.
void DEVICE_CHOICE::move_vertical(int dir) {
    if (YMAX <= 0) return;
    const int n = rows(), w = cols();
    int x = std::clamp(eng::to_int(CURX), 0, w - 1), y = int(CURY);
    for (int k = 0; k < n * w; ++k) {
        y = ((y + dir) % n + n) % n;
        // A ">" shifts the column right and a "<" shifts it left until the cell is no pointer. The
        // guard ends the walk after one row's width, since a ">" facing a "<" would otherwise
        // bounce for ever.
        for (int guard = 0; guard < w && choice_cell_kind(cell(x, y)) == CellKind::pointer; ++guard)
            x = std::clamp(x + (cell(x, y) == ">" ? 1 : -1), 0, w - 1);
        CellKind kind = choice_cell_kind(cell(x, y));
        if (kind == CellKind::letter || kind == CellKind::command) {
            CURX = x;
            CURY = y;
            return;
        }
    }
}

void DEVICE_CHOICE::directions() {
    // A direction fires when pressed, and again every third frame once held for six.
    auto fire = [](double& held, bool pressed, bool down) {
        // Counts frames held: the press fires on frame 1, the count fires on reaching 6 and drops
        // back to 3, so the next repeats come on frames 9 and 12. Letting go resets it.
        held = down ? held + 1 : 0;
        if (held >= 6) {
            held = 3;
            return true;
        }
        return pressed;
    };
    // All four counters are updated before any move is chosen, so a direction that loses out still
    // keeps its hold time. Left beats right and up beats down.
    bool r = fire(PANASHIR, right_p(), right_h());
    bool l = fire(PANASHIL, left_p(), left_h());
    bool u = fire(PANASHIU, up_p(), up_h());
    bool d = fire(PANASHID, down_p(), down_h());
    int h = l ? -1 : r ? 1 : 0;
    int v = u ? -1 : d ? 1 : 0;
    // On a diagonal the sideways move wins, unless there is a single column, where move_horizontal
    // would do nothing.
    if (h != 0 && v != 0 && XMAX > 0) v = 0;
    if (h != 0) move_horizontal(h);
    if (v != 0) move_vertical(v);
}

void DEVICE_CHOICE::ask_delete() { ERASE = 1; }

// Handles one step of name entry. Both the back button and the "B" command only raise ERASE, so
// pressing them together still removes one character.
void DEVICE_CHOICE::grid_input() {
    ERASE = 0;
    if (FINISH != 0) return;
    if (button2_p()) ask_delete();
    if (button1_p() && ONEBUFFER < 0) {
        const std::string& c = cell(int(CURX), int(CURY));
        if (choice_cell_kind(c) == CellKind::letter) {
            if (double(name_length(NAMESTRING)) < STRINGMAX) NAMESTRING += c;
        } else if (choice_cell_kind(c) == CellKind::command) {
            const char cmd = c[1];
            if (cmd == 'B') {
                ask_delete();
            } else if (cmd >= '1' && cmd <= '3') {
                // Choosing the page already shown does nothing; otherwise LANGSUBTYPE is changed
                // first, because the setup call receives only this object.
                if (LANGSUBTYPE != cmd - '0') {
                    LANGSUBTYPE = cmd - '0';
                    scr_trel_name_input_setup(*this);
                }
            } else if (cmd == 'E' && !NAMESTRING.empty()) {
                // Ending needs at least one character. FINISH makes later steps ignore the grid
                // while it fades out.
                ONEBUFFER = 99;
                FINISH = 1;
                global.choice = 1;
            }
        }
    }
    // Deleting from an empty name signals backout instead. Going through UTF-32 removes a whole
    // character rather than the last byte of one.
    if (ERASE != 0) {
        if (NAMESTRING.empty()) {
            backout = 1;
        } else {
            std::u32string s = txt::to_u32(NAMESTRING);
            s.pop_back();
            NAMESTRING = txt::to_utf8(s);
        }
    }
}

void DEVICE_CHOICE::heart() {
    scr_trel_set_draw_font("main");
    const bool grid = TYPE == choice_type::grid;
    if (TYPE == choice_type::two_way) {
        if (CURX >= 0) {
            const int i = int(CURX);
            // Centres the heart on the label: one 40 wide at x = 190 gives 190 + 20 - 10 = 200.
            IDEALX = NAMEX[size_t(i)][0] + eng::string_width(cell(i, 0)) / 2 - 10;
            IDEALY = NAMEY[size_t(i)][0];
        } else {
            // With nothing chosen the heart rests at 150, midway between the default entries at
            // 110 and 190.
            IDEALX = 150;
            IDEALY = 180;
        }
    } else if (TYPE == choice_type::list) {
        IDEALX = NAMEX[0][size_t(std::clamp(eng::to_int(CURY), 0, 7))];
        IDEALY = NAMEY[0][size_t(std::clamp(eng::to_int(CURY), 0, 7))];
    } else {
        const size_t i = size_t(std::clamp(eng::to_int(CURX), 0, 16)),
                     j = size_t(std::clamp(eng::to_int(CURY), 0, 7));
        IDEALX = NAMEX[i][j] + eng::string_width(choice_cell_label(NAME[i][j])) / 2 - 10;
        IDEALY = NAMEY[i][j] - 2;
    }
    // Covers a share of the remaining distance each step and snaps within 2, so it does come to
    // rest. Over a distance of 100 the first move is 30, or 50 in the grid; grid distances above
    // 120 are jumped at once.
    auto glide = [&](double& pos, double ideal) {
        const double d = ideal - pos;
        if (std::fabs(d) <= 2) {
            pos = ideal;
            return;
        }
        const double stepv = d * (grid ? 0.5 : 0.3);
        if (grid && std::fabs(stepv) > 60)
            pos = ideal;
        else
            pos += stepv;
    };
    glide(HEARTX, IDEALX);
    glide(HEARTY, IDEALY);
}

// The heart is placed after the input so that it heads for the new cell in the same step.
void DEVICE_CHOICE::step() {
    // Holds the confirm off during the fade-in. From fadebuffer = 10, both counters first read
    // below zero on the twelfth step, when directions and confirm start to work.
    if (fadebuffer > 0) ONEBUFFER = 1;
    const bool open = FINISH == 0;
    const bool dirs = open && fadebuffer < 0;
    if (TYPE == choice_type::two_way) {
        if (dirs) {
            if (right_p()) CURX = 1;
            if (left_p()) CURX = 0;
        }
    } else if (dirs) {
        directions();
    }
    if (TYPE == choice_type::grid) {
        grid_input();
    } else if (open && button1_p() && ONEBUFFER < 0 &&
               (TYPE != choice_type::two_way || CURX >= 0)) {
        global.choice = TYPE == choice_type::two_way ? CURX : CURY;
        FINISH = 1;
        ONEBUFFER = 99;
    }
    heart();
    if (FINISH == 0) {
        fadebuffer -= 1;
    } else {
        global.flag[writercue] = 1;
        // The fade-out counts up from 0 and starts in the step that set FINISH; the tenth such
        // step destroys the object.
        if (fadebuffer < 0) fadebuffer = 0;
        fadebuffer += 1;
        if (fadebuffer >= 10) {
            instance_destroy();
            return;
        }
    }
    ONEBUFFER -= 1;
}

void DEVICE_CHOICE::draw() {
    // A fadebuffer of 10 gives 0, 5 gives 0.5, and 0 or less is capped at 1, so one formula serves
    // both fades.
    const double fade = std::min(1.0, (10 - fadebuffer) / 10);
    if (fade <= 0) return;
    scr_trel_set_draw_font("main");
    eng::draw_set_halign(eng::fa_left);
    const int blur = eng::sprite_find("IMAGE_SOUL_BLUR");
    if (TYPE != choice_type::grid) {
        eng::draw_sprite_ext(blur, 0, HEARTX + xoff, HEARTY + yoff, 1, 1, 0, white, 0.6 * fade);
        eng::draw_set_alpha(fade);
        const bool list = TYPE == choice_type::list;
        const int n = list ? rows() : cols();
        for (int k = 0; k < n; ++k) {
            // A list runs down column 0, and a two-way choice runs along row 0.
            const int i = list ? 0 : k, j = list ? k : 0;
            const bool sel = list ? CURY == k : CURX == k;
            eng::draw_set_colour(sel ? yellow : white);
            eng::draw_text(NAMEX[size_t(i)][size_t(j)], NAMEY[size_t(i)][size_t(j)], cell(i, j));
        }
    } else {
        eng::draw_sprite_ext(blur, 0, HEARTX, HEARTY, 1, 1, 0, white, 0.5 * fade);
        eng::draw_set_alpha(fade);
        for (int i = 0; i < cols(); ++i)
            for (int j = 0; j < rows(); ++j) {
                const std::string label = choice_cell_label(cell(i, j));
                if (label.empty()) continue;
                eng::draw_set_colour(CURX == i && CURY == j ? yellow : white);
                eng::draw_text(NAMEX[size_t(i)][size_t(j)], NAMEY[size_t(i)][size_t(j)], label);
            }
        // The name turns yellow once no more letters will be accepted.
        const bool full = double(name_length(NAMESTRING)) >= STRINGMAX;
        eng::draw_set_colour(full ? yellow : white);
        eng::draw_text((320 - eng::string_width(NAMESTRING)) / 2, PLAYERNAMEY, NAMESTRING);
    }
    eng::draw_set_alpha(1);
    eng::draw_set_colour(white);
}
