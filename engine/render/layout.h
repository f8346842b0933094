// What a frame put where: every text drawn and every box frame, with its rectangle in screen
// pixels, so tests (and `--layout`) can tell text that runs out of its box or over other text.
//
// Recording is off unless asked for; when off, every note is one branch. When on, the frame's
// records live in buffers kept from frame to frame, so steady recording allocates nothing.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/image.h"

namespace eng {

// Screen pixels; x2 and y2 are exclusive (a 1-pixel dot at (3, 4) is {3, 4, 4, 5}).
struct LayoutRect {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double w() const { return x2 - x1; }
    double h() const { return y2 - y1; }
    bool empty() const { return x2 <= x1 || y2 <= y1; }
};

struct LayoutText {
    LayoutRect r;           // the ink of the drawn glyphs
    std::string text;       // the string, or for a group of one-character draws its label
    std::string font;       // the font's catalogue name ("" for the built-in face)
    int group = -1;         // draws made between one group's begin and end share it (>= 0)
    bool on_screen = true;  // false: drawn into an off-screen surface, placed who knows where
    bool covered = false;   // an opaque fill drawn later hides it
    long seq = 0;           // drawing order among the frame's texts, boxes and fills
};

// A frame drawn around content. Text that starts inside `outer` belongs to the smallest such
// box and must stay inside its `inner` rectangle.
struct LayoutBox {
    LayoutRect outer, inner;
    std::string kind;
    bool covered = false;  // an opaque fill drawn later hides it (a panel under a dialogue box)
    bool picture = false;  // a picture laid in a box (a small face): no text may lie under it
    bool opaque = false;   // nothing drawn before it shows through its frame or its inside
    long seq = 0;
};

// An opaque rectangle filled over the screen: what is drawn on it stands on a panel of its own,
// above the boxes drawn before it.
struct LayoutFill {
    LayoutRect r;
    long seq = 0;
    bool frame = false;  // a box's own frame drawn as a filled rectangle, no panel over it
};

struct LayoutFrame {
    long frame = 0;
    std::vector<LayoutText> texts;  // the first `text_count` are this frame's
    std::vector<LayoutBox> boxes;   // the first `box_count` are this frame's
    std::vector<LayoutFill> fills;  // the first `fill_count` are this frame's
    size_t text_count = 0, box_count = 0, fill_count = 0;
    long next_seq = 0;
};

void layout_record_enable(bool on);
bool layout_recording();
// Starts a new frame's records (called as the world starts drawing).
void layout_frame_begin(long frame);
const LayoutFrame& layout_frame();

// A box frame in the current drawing coordinates: `outer` corners as drawn (inclusive), and
// the frame's thickness on each side, so the inner rectangle is the outer one inset by it.
void layout_note_box(std::string_view kind, double x1, double y1, double x2, double y2,
                     double inset);
// The same with a thickness of its own on each side (a frame drawn from pictures, measured
// from their art).
void layout_note_box(std::string_view kind, double x1, double y1, double x2, double y2, double left,
                     double top, double right, double bottom);
// The box just noted hides all it is drawn over, frame and inside: what was drawn before it
// under it is covered.
void layout_box_is_opaque();
// A picture set into a box beside its text (screen rectangle in the current drawing
// coordinates, corners inclusive): the check names text drawn under or over it.
void layout_note_picture(std::string_view kind, double x1, double y1, double x2, double y2);
// The sprites drawn as cursors (a menu's heart, a choice's heart): while recording, each one
// drawn upright and opaque enough to see, and at rest, is noted as a picture over what it lies
// on.
void layout_set_cursor_sprites(const std::vector<int>& sprites);
bool layout_cursor_sprite(int sprite);
// A cursor drawn (drawing coordinates, corners inclusive): noted as a picture once it stands
// where it stood the frame before.
void layout_note_cursor(double x1, double y1, double x2, double y2);
// One-character draws of a typewriter: between these, texts merge per line into records of
// one group, labelled with the whole message.
void layout_group_begin(std::string_view label);
void layout_group_end();

// For the renderer: an opaque rectangle filled over the target (target pixels), which hides
// every text and box drawn before it that lies wholly inside it.
void layout_note_fill(const LayoutRect& r);
// For the renderer: a text drawn to the target, its ink in target pixels.
void layout_note_text(const LayoutRect& ink, std::string_view s, int font, bool on_screen);
// The ink rows and columns of a glyph picture (cached while recording).
LayoutRect layout_ink_of(const Image& im);
// The rows and columns a frame's picture draws: its pixels that show and are not black (a
// box's black is its inside, where text stands).
LayoutRect layout_frame_ink_of(const Image& im);

// JSON of the current frame's records ({"frame", "view", "texts", "boxes"}).
std::string layout_json(const LayoutFrame& f);
bool layout_from_json(std::string_view text, LayoutFrame& out, std::string& error);

// What is wrong with the frame's layout in a view of `view` (screen pixels): texts that leave
// the view, cross their box's frame, overlap another text, run into one on the same line
// (less than 3 pixels apart) or touch one stacked above or below it in the same columns (less
// than 2 rows apart). Empty when all is well.
// `framed`: only messages of a typewriter and texts drawn on a box or balloon are looked at
// (with whatever they meet); free texts are left to the tests of their own screens.
enum class LayoutScope { all, framed };
std::vector<std::string> layout_problems(const LayoutFrame& f, const LayoutRect& view,
                                         LayoutScope scope = LayoutScope::all);

}  // namespace eng
