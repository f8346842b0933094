#include "engine/render/layout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/render/font.h"
#include "engine/render/surface.h"

namespace eng {
namespace {

struct Recorder {
    bool on = false;
    LayoutFrame f;
    int next_group = 0;
    int group = -1;          // the open group, or -1
    size_t group_first = 0;  // the group's first record
    std::string group_label;
    std::vector<int> cursors;
    // Where cursors stood this frame and the last one (screen pixels).
    std::vector<LayoutRect> cursor_at, cursor_was;
};

Recorder& rec() {
    static Recorder r;
    return r;
}

// The slots are taken in drawing order, so one that held a short text may get a whole message
// the next frame: a slot that must grow takes room for a long line at once, rather than growing
// again with every longer message shown.
void keep_text(std::string& to, std::string_view s) {
    if (s.size() > to.capacity()) to.reserve(std::max({s.size(), 2 * to.capacity(), size_t(256)}));
    to.assign(s);
}

// A record slot reused from earlier frames.
LayoutText& add_text() {
    LayoutFrame& f = rec().f;
    if (f.text_count == f.texts.size()) f.texts.emplace_back();
    return f.texts[f.text_count++];
}

LayoutRect unite(const LayoutRect& a, const LayoutRect& b) {
    return {std::min(a.x1, b.x1), std::min(a.y1, b.y1), std::max(a.x2, b.x2), std::max(a.y2, b.y2)};
}

double overlap_1d(double a1, double a2, double b1, double b2) {
    return std::min(a2, b2) - std::max(a1, b1);
}

std::string rect_text(const LayoutRect& r) {
    char b[96];
    std::snprintf(b, sizeof b, "(%g, %g)-(%g, %g)", r.x1, r.y1, r.x2, r.y2);
    return b;
}

nlohmann::json rect_json(const LayoutRect& r) { return {r.x1, r.y1, r.x2, r.y2}; }

bool rect_from(const nlohmann::json& j, LayoutRect& r) {
    if (!j.is_array() || j.size() != 4) return false;
    for (const auto& v : j)
        if (!v.is_number()) return false;
    r = {j[0].get<double>(), j[1].get<double>(), j[2].get<double>(), j[3].get<double>()};
    return true;
}

// A text drawn on an opaque panel that was filled over box `b` after it stands above `b`.
bool on_later_panel(const LayoutFrame& f, const LayoutBox& b, const LayoutText& t) {
    for (size_t i = 0; i < f.fill_count; ++i) {
        const LayoutFill& p = f.fills[i];
        if (!p.frame && p.seq > b.seq && p.seq < t.seq && t.r.x1 >= p.r.x1 - 0.5 && t.r.y1 >= p.r.y1 - 0.5 &&
            t.r.x2 <= p.r.x2 + 0.5 && t.r.y2 <= p.r.y2 + 0.5)
            return true;
    }
    return false;
}

// A line close to one neighbour stands squeezed in when its pitch to it and to the neighbour
// on its other side differ by more than 4 pixels (a list keeps an even pitch) and little air
// is left on that side either.
bool squeezed(double pitch_near, double pitch_far, double air_far) {
    return std::fabs(pitch_near - pitch_far) > 4 && air_far < 6;
}

// The nearest text under `low` in its columns, when `low` stands squeezed in between it and
// `up`, or null.
const LayoutText* off_rhythm(const LayoutFrame& f, const LayoutText& up, const LayoutText& low) {
    const LayoutText* best = nullptr;
    for (size_t i = 0; i < f.text_count; ++i) {
        const LayoutText& w = f.texts[i];
        if (&w == &up || &w == &low || !w.on_screen || w.covered) continue;
        if (w.r.y1 < low.r.y2 - 0.5 || overlap_1d(w.r.x1, w.r.x2, low.r.x1, low.r.x2) <= 0.5) continue;
        if (!best || w.r.y1 < best->r.y1) best = &w;
    }
    if (!best) return nullptr;
    return squeezed(low.r.y1 - up.r.y1, best->r.y1 - low.r.y1, best->r.y1 - low.r.y2) ? best : nullptr;
}

// The same for `up` and the nearest text above it.
const LayoutText* off_rhythm_above(const LayoutFrame& f, const LayoutText& up, const LayoutText& low) {
    const LayoutText* best = nullptr;
    for (size_t i = 0; i < f.text_count; ++i) {
        const LayoutText& w = f.texts[i];
        if (&w == &up || &w == &low || !w.on_screen || w.covered) continue;
        if (w.r.y2 > up.r.y1 + 0.5 || overlap_1d(w.r.x1, w.r.x2, up.r.x1, up.r.x2) <= 0.5) continue;
        if (!best || w.r.y1 > best->r.y1) best = &w;
    }
    if (!best) return nullptr;
    return squeezed(low.r.y1 - up.r.y1, up.r.y1 - best->r.y1, up.r.y1 - best->r.y2) ? best : nullptr;
}

// Two texts with an opaque box drawn between them, the later one on it: what of the earlier one
// lies near the later one is under the box.
bool parted_by_opaque_box(const LayoutFrame& f, const LayoutText& t, const LayoutText& u) {
    const LayoutText& early = t.seq < u.seq ? t : u;
    const LayoutText& late = t.seq < u.seq ? u : t;
    for (size_t k = 0; k < f.box_count; ++k) {
        const LayoutBox& b = f.boxes[k];
        if (!b.opaque || b.covered || b.seq < early.seq || b.seq > late.seq) continue;
        const bool late_on = late.r.x1 >= b.outer.x1 && late.r.y1 >= b.outer.y1 && late.r.x2 <= b.outer.x2 &&
                             late.r.y2 <= b.outer.y2;
        if (late_on && overlap_1d(early.r.x1, early.r.x2, b.outer.x1, b.outer.x2) > 0 &&
            overlap_1d(early.r.y1, early.r.y2, b.outer.y1, b.outer.y2) > 0)
            return true;
    }
    return false;
}

}  // namespace

void layout_record_enable(bool on) {
    rec().on = on;
    if (!on) rec().f.text_count = rec().f.box_count = rec().f.fill_count = 0;
}
bool layout_recording() { return rec().on; }

void layout_frame_begin(long frame) {
    Recorder& r = rec();
    if (!r.on) return;
    r.f.frame = frame;
    r.f.text_count = r.f.box_count = r.f.fill_count = 0;
    r.f.next_seq = 0;
    std::swap(r.cursor_at, r.cursor_was);
    r.cursor_at.clear();
    r.group = -1;
    r.next_group = 0;
}

const LayoutFrame& layout_frame() { return rec().f; }

void layout_note_box(std::string_view kind, double x1, double y1, double x2, double y2,
                     double inset) {
    layout_note_box(kind, x1, y1, x2, y2, inset, inset, inset, inset);
}

void layout_note_box(std::string_view kind, double x1, double y1, double x2, double y2, double left,
                     double top, double right, double bottom) {
    Recorder& r = rec();
    if (!r.on) return;
    double ax, ay, bx, by;
    bool on_screen = draw_to_target_pixels(x1, y1, ax, ay);
    draw_to_target_pixels(x2 + 1, y2 + 1, bx, by);
    if (!on_screen) return;
    // Mirrored views still give an upright rectangle; the insets scale with the view.
    double sx = std::fabs(bx - ax) / std::max(1e-9, std::fabs(x2 + 1 - x1));
    double sy = std::fabs(by - ay) / std::max(1e-9, std::fabs(y2 + 1 - y1));
    LayoutFrame& f = r.f;
    if (f.box_count == f.boxes.size()) f.boxes.emplace_back();
    LayoutBox& b = f.boxes[f.box_count++];
    b.outer = {std::min(ax, bx), std::min(ay, by), std::max(ax, bx), std::max(ay, by)};
    b.inner = {b.outer.x1 + left * sx, b.outer.y1 + top * sy, b.outer.x2 - right * sx,
               b.outer.y2 - bottom * sy};
    b.kind.assign(kind);
    b.covered = false;
    b.picture = false;
    b.opaque = false;
    b.seq = f.next_seq++;
}

void layout_box_is_opaque() {
    Recorder& r = rec();
    if (!r.on || r.f.box_count == 0) return;
    LayoutBox& b = r.f.boxes[r.f.box_count - 1];
    b.opaque = true;
    for (size_t i = 0; i < r.f.text_count; ++i) {
        LayoutText& t = r.f.texts[i];
        if (t.on_screen && t.seq < b.seq && t.r.x1 >= b.outer.x1 && t.r.y1 >= b.outer.y1 && t.r.x2 <= b.outer.x2 &&
            t.r.y2 <= b.outer.y2)
            t.covered = true;
    }
}

void layout_note_picture(std::string_view kind, double x1, double y1, double x2, double y2) {
    Recorder& r = rec();
    if (!r.on) return;
    const size_t before = r.f.box_count;
    layout_note_box(kind, x1, y1, x2, y2, 0);
    if (r.f.box_count > before) r.f.boxes[before].picture = true;
}

void layout_set_cursor_sprites(const std::vector<int>& sprites) {
    rec().cursors.clear();
    for (int s : sprites)
        if (s >= 0) rec().cursors.push_back(s);
}

bool layout_cursor_sprite(int sprite) {
    const Recorder& r = rec();
    return r.on && std::find(r.cursors.begin(), r.cursors.end(), sprite) != r.cursors.end();
}

void layout_note_cursor(double x1, double y1, double x2, double y2) {
    Recorder& r = rec();
    if (!r.on) return;
    double ax, ay, bx, by;
    if (!draw_to_target_pixels(x1, y1, ax, ay)) return;
    draw_to_target_pixels(x2 + 1, y2 + 1, bx, by);
    const LayoutRect at{std::min(ax, bx), std::min(ay, by), std::max(ax, bx), std::max(ay, by)};
    if (r.cursor_at.size() == r.cursor_at.capacity()) r.cursor_at.reserve(std::max<size_t>(16, 2 * r.cursor_at.size()));
    r.cursor_at.push_back(at);
    // A cursor sliding to its place passes over what lies on its way; one at rest points.
    for (const LayoutRect& w : r.cursor_was)
        if (std::fabs(w.x1 - at.x1) <= 0.5 && std::fabs(w.y1 - at.y1) <= 0.5 && std::fabs(w.x2 - at.x2) <= 0.5 &&
            std::fabs(w.y2 - at.y2) <= 0.5) {
            layout_note_picture("cursor", x1, y1, x2, y2);
            return;
        }
}

void layout_group_begin(std::string_view label) {
    Recorder& r = rec();
    if (!r.on) return;
    r.group = r.next_group++;
    r.group_first = r.f.text_count;
    keep_text(r.group_label, label);
}

void layout_group_end() { rec().group = -1; }

void layout_note_text(const LayoutRect& ink, std::string_view s, int font, bool on_screen) {
    Recorder& r = rec();
    if (!r.on || ink.empty()) return;
    if (r.group >= 0) {
        // The same line of the group: the new ink shares most of its rows with a record's.
        for (size_t i = r.group_first; i < r.f.text_count; ++i) {
            LayoutText& t = r.f.texts[i];
            double common = overlap_1d(t.r.y1, t.r.y2, ink.y1, ink.y2);
            if (t.on_screen == on_screen && common * 2 >= std::min(t.r.h(), ink.h())) {
                t.r = unite(t.r, ink);
                return;
            }
        }
    }
    LayoutText& t = add_text();
    t.r = ink;
    keep_text(t.text, r.group >= 0 ? std::string_view(r.group_label) : s);
    keep_text(t.font, font_info(font)->name);
    t.group = r.group;
    t.on_screen = on_screen;
    t.covered = false;
    t.seq = r.f.next_seq++;
}

void layout_note_fill(const LayoutRect& r) {
    Recorder& rc = rec();
    if (!rc.on) return;
    for (size_t i = 0; i < rc.f.text_count; ++i) {
        LayoutText& t = rc.f.texts[i];
        if (t.on_screen && t.r.x1 >= r.x1 && t.r.y1 >= r.y1 && t.r.x2 <= r.x2 && t.r.y2 <= r.y2)
            t.covered = true;
    }
    bool frame = false;
    for (size_t i = 0; i < rc.f.box_count; ++i) {
        LayoutBox& b = rc.f.boxes[i];
        // A frame drawn as a filled rectangle with its inside filled over it: the first fill,
        // made right after the box is noted and just as big, is the frame itself. (A bar noted
        // as a box without a frame and filled is hidden by its fill as any box is.)
        const bool own_face = b.seq + 1 == rc.f.next_seq && b.inner.x1 > b.outer.x1 &&
                              std::fabs(b.outer.x1 - r.x1) <= 0.5 &&
                              std::fabs(b.outer.y1 - r.y1) <= 0.5 && std::fabs(b.outer.x2 - r.x2) <= 0.5 &&
                              std::fabs(b.outer.y2 - r.y2) <= 0.5;
        frame |= own_face;
        if (!own_face && b.outer.x1 >= r.x1 && b.outer.y1 >= r.y1 && b.outer.x2 <= r.x2 && b.outer.y2 <= r.y2)
            b.covered = true;
    }
    LayoutFrame& f = rc.f;
    if (f.fill_count == f.fills.size()) f.fills.emplace_back();
    f.fills[f.fill_count++] = {r, f.next_seq++, frame};
}

namespace {
// The rows and columns of the pixels `shows` picks.
template <class Shows>
LayoutRect ink_where(const Image& im, Shows shows) {
    int x1 = im.w, y1 = im.h, x2 = -1, y2 = -1;
    for (int y = 0; y < im.h; ++y)
        for (int x = 0; x < im.w; ++x)
            if (shows(im.at(x, y))) {
                x1 = std::min(x1, x);
                x2 = std::max(x2, x);
                y1 = std::min(y1, y);
                y2 = std::max(y2, y);
            }
    if (x2 < 0) return {};
    return {double(x1), double(y1), double(x2 + 1), double(y2 + 1)};
}
}  // namespace

LayoutRect layout_ink_of(const Image& im) {
    return ink_where(im, [](uint32_t p) { return (p >> 24) != 0; });
}

LayoutRect layout_frame_ink_of(const Image& im) {
    return ink_where(im, [](uint32_t p) { return (p >> 24) != 0 && (p & 0xFFFFFFu) != 0; });
}

std::string layout_json(const LayoutFrame& f) {
    nlohmann::json j;
    j["frame"] = f.frame;
    j["view"] = {0, 0, screen_width, screen_height};
    j["texts"] = nlohmann::json::array();
    for (size_t i = 0; i < f.text_count; ++i) {
        const LayoutText& t = f.texts[i];
        nlohmann::json e = {{"text", t.text}, {"font", t.font}, {"rect", rect_json(t.r)}};
        if (t.group >= 0) e["group"] = t.group;
        if (!t.on_screen) e["surface"] = true;
        if (t.covered) e["covered"] = true;
        e["seq"] = t.seq;
        j["texts"].push_back(std::move(e));
    }
    j["boxes"] = nlohmann::json::array();
    for (size_t i = 0; i < f.box_count; ++i) {
        const LayoutBox& b = f.boxes[i];
        nlohmann::json e = {{"kind", b.kind}, {"outer", rect_json(b.outer)}, {"inner", rect_json(b.inner)}};
        if (b.covered) e["covered"] = true;
        if (b.picture) e["picture"] = true;
        if (b.opaque) e["opaque"] = true;
        e["seq"] = b.seq;
        j["boxes"].push_back(std::move(e));
    }
    j["fills"] = nlohmann::json::array();
    for (size_t i = 0; i < f.fill_count; ++i) {
        nlohmann::json e = {{"rect", rect_json(f.fills[i].r)}, {"seq", f.fills[i].seq}};
        if (f.fills[i].frame) e["frame"] = true;
        j["fills"].push_back(std::move(e));
    }
    // One record a line, so a file reads and diffs well; bad UTF-8 in a text must not stop
    // the file being written.
    auto dump = [](const nlohmann::json& v) {
        return v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    };
    std::string out = "{\"frame\": " + dump(j["frame"]) + ", \"view\": " + dump(j["view"]) + ",\n";
    for (const char* key : {"texts", "boxes", "fills"}) {
        out += std::string(" \"") + key + "\": [";
        const auto& a = j[key];
        for (size_t i = 0; i < a.size(); ++i) out += (i ? ",\n  " : "\n  ") + dump(a[i]);
        out += std::string(a.empty() ? "]" : "\n ]") + (std::string(key) == "fills" ? "\n" : ",\n");
    }
    return out + "}\n";
}

bool layout_from_json(std::string_view text, LayoutFrame& out, std::string& error) {
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "not a JSON object";
        return false;
    }
    out = {};
    out.frame = j.value("frame", 0L);
    for (const auto& e : j.value("texts", nlohmann::json::array())) {
        LayoutText t;
        if (!e.is_object() || !rect_from(e.value("rect", nlohmann::json()), t.r)) {
            error = "a text without a rect";
            return false;
        }
        t.text = e.value("text", "");
        t.font = e.value("font", "");
        t.group = e.value("group", -1);
        t.on_screen = !e.value("surface", false);
        t.covered = e.value("covered", false);
        t.seq = e.value("seq", 0L);
        out.texts.push_back(std::move(t));
    }
    for (const auto& e : j.value("boxes", nlohmann::json::array())) {
        LayoutBox b;
        if (!e.is_object() || !rect_from(e.value("outer", nlohmann::json()), b.outer) ||
            !rect_from(e.value("inner", nlohmann::json()), b.inner)) {
            error = "a box without outer and inner rects";
            return false;
        }
        b.kind = e.value("kind", "");
        b.covered = e.value("covered", false);
        b.picture = e.value("picture", false);
        b.opaque = e.value("opaque", false);
        b.seq = e.value("seq", 0L);
        out.boxes.push_back(std::move(b));
    }
    for (const auto& e : j.value("fills", nlohmann::json::array())) {
        LayoutFill fl;
        if (!e.is_object() || !rect_from(e.value("rect", nlohmann::json()), fl.r)) {
            error = "a fill without a rect";
            return false;
        }
        fl.seq = e.value("seq", 0L);
        fl.frame = e.value("frame", false);
        out.fills.push_back(fl);
    }
    out.text_count = out.texts.size();
    out.box_count = out.boxes.size();
    out.fill_count = out.fills.size();
    return true;
}

std::vector<std::string> layout_problems(const LayoutFrame& f, const LayoutRect& view,
                                         LayoutScope scope) {
    // Half a pixel of slack for positions that are not whole.
    constexpr double slack = 0.5;
    constexpr double min_gap = 3;
    constexpr double min_vgap = 2;
    auto inside = [](const LayoutRect& a, const LayoutRect& in) {
        return a.x1 >= in.x1 - slack && a.y1 >= in.y1 - slack && a.x2 <= in.x2 + slack &&
               a.y2 <= in.y2 + slack;
    };
    // In a box, ink that reaches the inner rectangle's last row or column stands on the frame:
    // a fourth line in a three-line box ends there when it has no descender.
    auto within = [](const LayoutRect& a, const LayoutRect& in) {
        return a.x1 >= in.x1 - slack && a.y1 >= in.y1 - slack && a.x2 < in.x2 - slack &&
               a.y2 < in.y2 - slack;
    };
    auto meets = [](const LayoutRect& a, const LayoutRect& b) {
        return overlap_1d(a.x1, a.x2, b.x1, b.x2) > slack &&
               overlap_1d(a.y1, a.y2, b.y1, b.y2) > slack;
    };
    // In the framed scope only messages and what is drawn in a box count: free texts (a panel's
    // numbers sliding in, letters flown as bullets) are checked by the screens' own tests.
    auto counts = [&](const LayoutText& t) {
        if (scope == LayoutScope::all || t.group >= 0) return true;
        for (size_t k = 0; k < f.box_count; ++k)
            if (!f.boxes[k].covered && !f.boxes[k].picture && meets(t.r, f.boxes[k].outer)) return true;
        return false;
    };
    std::vector<std::string> out;
    auto name = [](const LayoutText& t) { return "\"" + t.text + "\" " + rect_text(t.r); };
    for (size_t i = 0; i < f.text_count; ++i) {
        const LayoutText& t = f.texts[i];
        if (!t.on_screen || t.covered) continue;
        const bool t_counts = counts(t);
        const size_t found_before = out.size();
        if (t_counts && !inside(t.r, view))
            out.push_back("text " + name(t) + " leaves the view " + rect_text(view));
        for (size_t k = 0; k < f.box_count; ++k) {
            const LayoutBox& b = f.boxes[k];
            // A picture hides the words it lies on, drawn before it or after.
            if (b.picture) {
                if (t_counts && !b.covered && meets(t.r, b.outer))
                    out.push_back("text " + name(t) + " lies under the " + b.kind + " " + rect_text(b.outer));
                continue;
            }
            // A box drawn over a text is an overlay on it, not its frame.
            if (b.covered || b.seq > t.seq) continue;
            if (meets(t.r, b.outer) && !within(t.r, b.inner) && !on_later_panel(f, b, t))
                out.push_back("text " + name(t) + " crosses the frame of " + b.kind + " (inside " +
                              rect_text(b.inner) + ")");
        }
        // A message's line drawn wholly off its box (below a full box, or down the screen)
        // belongs to the box the message's first line stands in.
        if (t.group >= 0 && out.size() == found_before) {
            const LayoutText* first = nullptr;
            for (size_t k = 0; k < f.text_count && !first; ++k)
                if (f.texts[k].group == t.group && f.texts[k].on_screen) first = &f.texts[k];
            const LayoutBox* home = nullptr;
            if (first != &t)
                for (size_t k = 0; k < f.box_count; ++k) {
                    const LayoutBox& b = f.boxes[k];
                    if (b.covered || b.picture || b.seq > first->seq || !meets(first->r, b.outer)) continue;
                    if (!home || b.outer.w() * b.outer.h() < home->outer.w() * home->outer.h())
                        home = &b;
                }
            if (home && !meets(t.r, home->outer))
                out.push_back("text " + name(t) + " of a message in " + home->kind +
                              " lies outside it (inside " + rect_text(home->inner) + ")");
        }
        for (size_t k = i + 1; k < f.text_count; ++k) {
            const LayoutText& u = f.texts[k];
            if (!u.on_screen || u.covered || (t.group >= 0 && t.group == u.group)) continue;
            if (!t_counts && !counts(u)) continue;
            if (parted_by_opaque_box(f, t, u)) continue;
            // A shadow or outline: the same words a pixel or two away.
            if (t.text == u.text && std::fabs(t.r.x1 - u.r.x1) <= 2 + slack &&
                std::fabs(t.r.y1 - u.r.y1) <= 2 + slack)
                continue;
            if (meets(t.r, u.r)) {
                out.push_back("text " + name(t) + " overlaps " + name(u));
                continue;
            }
            // Two texts side by side on one line need a gap between them, or they read as one;
            // a count and its maximum drawn in two colours ("50" "/100") are one on purpose.
            const double rows = overlap_1d(t.r.y1, t.r.y2, u.r.y1, u.r.y2);
            const double gap = std::max(u.r.x1 - t.r.x2, t.r.x1 - u.r.x2);
            const LayoutText& right = t.r.x1 < u.r.x1 ? u : t;
            const LayoutText& left = t.r.x1 < u.r.x1 ? t : u;
            const bool fraction = (!right.text.empty() && right.text[0] == '/') ||
                                  (!left.text.empty() && left.text.back() == '/');
            if (!fraction && rows * 2 > std::min(t.r.h(), u.r.h()) && gap >= 0 && gap < min_gap) {
                out.push_back("text " + name(t) + " runs into " + name(u));
                continue;
            }
            // A line squeezed in between two lines of a list touches one of them without
            // overlapping either; the rows of a list that are merely close keep its rhythm.
            const double cols = overlap_1d(t.r.x1, t.r.x2, u.r.x1, u.r.x2);
            const double vgap = std::max(u.r.y1 - t.r.y2, t.r.y1 - u.r.y2);
            if (cols > slack && vgap > -slack - 1e-9 && vgap < min_vgap) {
                const LayoutText& up = t.r.y1 < u.r.y1 ? t : u;
                const LayoutText& low = t.r.y1 < u.r.y1 ? u : t;
                if (const LayoutText* w = off_rhythm(f, up, low))
                    out.push_back("text " + name(low) + " touches " + name(up) + ", squeezed in above " +
                                  name(*w));
                else if (const LayoutText* w2 = off_rhythm_above(f, up, low))
                    out.push_back("text " + name(up) + " touches " + name(low) + ", squeezed in below " +
                                  name(*w2));
            }
        }
    }
    // A face set into a box keeps to the inside its frame leaves, as its words do.
    for (size_t a = 0; a < f.box_count; ++a) {
        const LayoutBox& p = f.boxes[a];
        if (!p.picture || p.covered || p.kind == "cursor" || p.kind == "divider") continue;
        for (size_t k = 0; k < f.box_count; ++k) {
            const LayoutBox& b = f.boxes[k];
            if (b.picture || b.covered || b.seq > p.seq || !meets(p.outer, b.outer)) continue;
            if (!inside(p.outer, b.inner))
                out.push_back("the " + p.kind + " " + rect_text(p.outer) + " crosses the frame of " + b.kind +
                              " (inside " + rect_text(b.inner) + ")");
        }
    }
    // Two pictures drawn over each other (a small face over the box's portrait) hide each other.
    for (size_t a = 0; a < f.box_count; ++a)
        for (size_t b = a + 1; b < f.box_count; ++b) {
            const LayoutBox &p = f.boxes[a], &q = f.boxes[b];
            // (A cursor drawn twice, or over its own glow, is one cursor.)
            if (p.kind == "cursor" && q.kind == "cursor") continue;
            if (p.picture && q.picture && !p.covered && !q.covered && meets(p.outer, q.outer))
                out.push_back("the " + q.kind + " " + rect_text(q.outer) + " covers the " + p.kind + " " +
                              rect_text(p.outer));
        }
    return out;
}

}  // namespace eng
