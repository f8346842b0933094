/*
 * Draws the pictures beside dialogue text and prepares those that slide in. The globals fc and fe
 * name speaker and expression; face_sprite_for turns them into a sprite through the table in
 * face_row, and obj_face uses that answer, by way of pick(), for drawing and for its rectangle.
 * Small faces take another path: scr_smallface fills one of ten global slots, a writer makes an
 * obj_smallface from that slot, and the instance slides until alarm 0 and goes once its writer is
 * gone. Its draw() serves the dark world in room coordinates, draw_gui() the other in window
 * pixels, both through render().
 */
#include "game/text/obj_face.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "engine/assets/sprite.h"
#include "engine/base/mathx.h"
#include "engine/base/random_stream.h"
#include "engine/core/world.h"
#include "engine/render/draw.h"
#include "engine/render/layout.h"
#include "game/core/flags.h"
#include "game/state/globals.h"
#include "game/core/view.h"
#include "game/text/lang.h"
#include "game/text/msg.h"
#include "game/text/obj_dialoguer.h"
#include "game/text/obj_writer.h"
#include "game/text/text_bridge.h"
#include "game/text/utf8.h"

VEL_REGISTER(obj_face_parent) {}

VEL_REGISTER(obj_face) {}

VEL_REGISTER(obj_smallface) {}

// One mouth movement per request: mouthmove set to 1 starts the timer and the end of the run
// clears it, so talking lasts while something keeps setting it. With rate 1 the timer reads 2 to 5
// with the mouth open, 6 to 8 closed, and resets at 9. The starting buffer of 4 holds the first
// movement back until the fifth step.
void obj_face_parent::step() {
    buffer -= 1;
    if (buffer < 0 && mouthmove == 1 && mouthtimer == 0) mouthtimer = 1;
    if (mouthtimer > 0) mouthtimer += rate;
    face_index = (mouthtimer >= 1 && mouthtimer <= 5) ? 1 : 0;
    if (mouthtimer >= 9) {
        mouthtimer = 0;
        mouthmove = 0;
    }
}

void obj_face::create() {
    f = global.darkzone == 1 ? 2 : 1;
    nowface = global.fc;
}

namespace {
struct FaceRow {
    const char* sprite;  // a sheet, or the stem of a set (the expression number appended)
    int set = 0;         // 0: a sheet
    double dx, dy;
};

const FaceRow* face_row(int fc) {
    static const FaceRow rows[] = {
        /*0*/ {nullptr, 0, 0, 0},
        /*1*/ {"spr_face_zunka", 0, -5, 0},
        /*2*/ {"spr_face_akwen", 0, -15, -10},
        /*3*/ {"spr_face_ivrana", 0, -12, -10},
        /*4*/ {"spr_face_ylvane_", 10, 0, 0},
        /*5*/ {"spr_face_hoxby", 0, -15, -10},
        /*6*/ {"spr_face_wibb_", 6, 0, 0},
        /*7*/ {nullptr, 0, 0, 0},
        /*8*/ {nullptr, 0, 0, 0},
        /*9*/ {"spr_face_azkara", 0, -10, 0},
        /*10*/ {"spr_face_ogmund_", 9, -10, 0},
        /*11*/ {"spr_face_ovkin", 0, -10, 0},
        /*12*/ {"spr_face_ulwick_", 6, -10, 0},
        /*13*/ {"spr_face_dwyla_", 3, -10, 0},
        /*14*/ {"spr_face_wexmoor_", 10, -10, 0},
        /*15*/ {"spr_face_gubbo", 0, -12, -10},
        /*16*/ {"spr_face_vimsy", 0, -10, 0},
        /*17*/ {"spr_face_zibba", 0, -5, 2},
        /*18*/ {"spr_face_fyxel", 0, -10, 0},
        /*19*/ {"spr_face_pibblecoat", 0, -5, -5},
        /*20*/ {"spr_face_king", 0, -5, -5},
        /*21*/ {"spr_face_queen", 0, 0, 0},
    };
    // The bounds match the table's 22 rows, so a speaker added at the end needs both changed. Rows
    // without a sprite give null just like a number outside the table.
    if (fc < 0 || fc > 21) return nullptr;
    return rows[fc].sprite ? &rows[fc] : nullptr;
}
}  // namespace

// Returns the sprite for a speaker and expression, or -1 with a zero offset when there is no row.
// The order of the tests matters: speaker 12 is a set in the table, so its dark-world sheet has to
// be chosen before the set branch is reached.
int face_sprite_for(double fc, double fe, bool dark, double& frame, double& dx, double& dy,
                    int& body_sprite) {
    body_sprite = -1;
    frame = 0;
    dx = dy = 0;
    // A fraction is refused before the cast, which would otherwise turn 4.5 into speaker 4.
    if (fc != std::floor(fc)) return -1;
    const FaceRow* r = face_row(int(fc));
    if (!r) return -1;
    dx = r->dx;
    dy = r->dy;
    if (int(fc) == 21) {
        frame = fe;
        return scr_trel_get_sprite("spr_face_queen");
    }
    if (int(fc) == 12 && dark) {
        frame = fe;
        return txt::sprite("spr_face_ulwick_dark");
    }
    if (r->set == 0) {
        frame = fe;
        return txt::sprite(r->sprite);
    }
    int e = int(fe);
    // Speaker 12's set has six pictures, 0 to 5. Expressions 6 to 9 become 1 here, since the next
    // line would send them to 0 with other numbers outside the set.
    if (int(fc) == 12 && e >= 6 && e <= 9) e = 1;
    if (e < 0 || e >= r->set || fe != std::floor(fe)) e = 0;
    if (int(fc) == 4) body_sprite = txt::sprite("spr_face_tbody");
    // Looked up every frame the face is drawn: the name is put together without the heap.
    char name[64];
    // Speaker 4 with expression 3 gives "spr_face_ylvane_3". snprintf returns the length the full
    // name needs, so a result of 64 or more means it was cut, and the name is built again as a
    // string.
    const int n = std::snprintf(name, sizeof name, "%s%d", r->sprite, e);
    if (n < 0 || size_t(n) >= sizeof name) return txt::sprite(std::string(r->sprite) + std::to_string(e));
    return txt::sprite(std::string_view(name, size_t(n)));
}

obj_face::Pick obj_face::pick() const {
    Pick p;
    int body = -1;
    double frame = 0;
    p.sprite = face_sprite_for(global.fc, global.fe, global.darkzone == 1, frame, p.dx, p.dy, body);
    // A set spends the expression on choosing the sprite, which leaves the frame free for the open
    // or closed mouth. A sheet's frame is the expression itself, so the mouth timer has no effect
    // there; speaker 12 counts as a sheet in the dark world.
    const FaceRow* r = face_row(eng::to_int(global.fc));
    p.frame = (r && r->set > 0 && !(eng::to_int(global.fc) == 12 && global.darkzone == 1))
                  ? face_index
                  : frame;
    p.drawn = r != nullptr;
    return p;
}

// The origin is taken off at the drawn scale, and the right and bottom edges are inclusive: with f
// 2, x 100, dx -10, origin 0 and width 40 the picture covers columns 90 to 169. The outputs are
// left untouched when it returns false.
bool obj_face::shown_rect(double& x1, double& y1, double& x2, double& y2) const {
    if (global.fc == 0) return false;
    const Pick p = pick();
    const eng::Sprite* sp = p.drawn ? eng::sprite_info(p.sprite) : nullptr;
    if (!sp) return false;
    x1 = x + p.dx - f * sp->xorigin;
    y1 = y + p.dy - f * sp->yorigin;
    x2 = x1 + f * sp->width - 1;
    y2 = y1 + f * sp->height - 1;
    return true;
}

void obj_face::draw() {
    // After a change of speaker the picture stays away for three draws: the draw that sees the
    // change sets the count to 3, the next two leave 2 and 1, and the one after reaches 0 and
    // shows the new face.
    facechange -= 1;
    if (global.fc != nowface) facechange = 3;
    if (facechange <= 0) {
        Pick p = pick();
        if (p.drawn) {
            ++draws_shown;
            double x1, y1, x2, y2;
            if (shown_rect(x1, y1, x2, y2)) eng::layout_note_picture("portrait", x1, y1, x2, y2);
            {
                // The body goes first, so that the head drawn next lies over it.
                if (eng::to_int(global.fc) == 4)
                    eng::draw_sprite_ext(txt::sprite("spr_face_tbody"), 0, x - 7, y + 29, f, f, 0,
                                         eng::c_white, 1);
                eng::draw_sprite_ext(p.sprite, p.frame, x + p.dx, y + p.dy, f, f, 0, eng::c_white,
                                     1);
                // The hat's -10 repeats the dx of row 18 in the table, so the two have to change
                // together. Sharing the face's frame makes the hat follow the expression.
                if (eng::to_int(global.fc) == 18 && global.flag[piratehat] == 1)
                    eng::draw_sprite_ext(txt::sprite("spr_face_fyxel_piratehat"), p.frame,
                                         x - 10 - 3 * f, y - 4 * f, f, f, 0, eng::c_white, 1);
            }
        }
    }
    nowface = global.fc;
}

// ---- small faces ----

std::string aside_words(const std::string& line) {
    // Gives "* Hey you" for "* Hey^2 you/%": the caret goes with its digit, and the closing marks
    // are taken off the end afterwards. A caret with no digit behind it is ordinary text and
    // stays.
    std::string out;
    out.reserve(line.size());
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '`' && i + 1 < line.size()) {
            out += line[++i];
        } else if (c == '^' && i + 1 < line.size() && line[i + 1] >= '0' && line[i + 1] <= '9') {
            ++i;
        } else {
            out += c;
        }
    }
    while (!out.empty() && (out.back() == '/' || out.back() == '%')) out.pop_back();
    return out;
}

// Gives the slot a complete set of values, so nothing is left from its last use. The slide runs at
// speed 10 until the alarm of 5 stops it. A slot outside 0 to 9 is ignored.
void scr_smallface_reset(int slot) {
    if (slot < 0 || slot > 9) return;
    const size_t s = size_t(slot);
    global.smalarm[s] = 5;
    global.smyy[s] = 70;
    global.smxx[s] = 170;
    global.smdir[s] = 180;
    global.smspeed[s] = 10;
    global.smtype[s] = 3;
    global.smimage[s] = global.fe;
    global.smimagespeed[s] = 0;
    global.smsprite[s] = txt::sprite("spr_face_zunka");
    global.smcolor[s] = 16777215;
    global.smstring[s] =
        stringsetloc("* Hm.", "scr_smallface_reset_slash_scr_smallface_reset_line_13_0");
}

// Starts from the reset values and overwrites what the arguments name, so an unknown word leaves
// the default in place: x stays 170, y stays 70, and an unknown speaker shows spr_face_zunka.
// Nothing appears yet; the writer makes the instance when it reaches the "f" code for this slot.
void scr_smallface(int slot, const eng::Value& who, double frame, const eng::Value& x,
                   const eng::Value& y, const std::string& line) {
    if (slot < 0 || slot > 9) return;
    const size_t s = size_t(slot);
    scr_smallface_reset(slot);
    if (who.is_string()) {
        const std::string& n = who.string_ref();
        std::string spr = "spr_face_zunka";
        if (n == "akwen")
            spr = "spr_face_akwen";
        else if (n == "hoxby")
            spr = "spr_face_hoxby";
        else if (n == "ivrana")
            spr = "spr_face_ivrana";
        else if (n == "ivrana_cropped")
            spr = "spr_face_ivrana_cropped";
        else if (n == "fyxel")
            spr = "spr_face_fyxel";
        else if (n == "ulwick")
            spr = "spr_face_ulwick_dark";
        else if (n == "gubbo")
            spr = "spr_face_gubbo";
        else if (n == "none" || n == "empty")
            spr = "spr_nothing";
        if (n == "queen")
            global.smsprite[s] = scr_trel_get_sprite("spr_face_queen");
        else
            global.smsprite[s] = txt::sprite(spr);
    } else {
        double v = who.num();
        global.smsprite[s] = v == 0 ? txt::sprite("spr_nothing") : v;
    }
    global.smimage[s] = frame;
    const bool battle = global.fighting == 1;
    if (x.is_number()) {
        global.smxx[s] = x.num();
    } else {
        const std::string n = x.str();
        if (n == "left")
            global.smxx[s] = battle ? 60 : 70;
        else if (n == "leftmid")
            global.smxx[s] = 160;
        else if (n == "mid" || n == "middle")
            global.smxx[s] = 260;
        else if (n == "rightmid")
            global.smxx[s] = 360;
        else if (n == "right")
            global.smxx[s] = battle ? 460 : 400;
    }
    if (y.is_number()) {
        global.smyy[s] = y.num();
    } else {
        const std::string n = y.str();
        if (battle) {
            if (n == "top")
                global.smyy[s] = -10;
            else if (n == "mid" || n == "middle")
                global.smyy[s] = 30;
            else if (n == "bottommid")
                global.smyy[s] = 45;
            else if (n == "bottom")
                global.smyy[s] = 56;
            // In battle the two low presets rise into place: the face starts 40 lower and gets
            // speed 4 for 10 steps, which covers the same 40. This has to follow the choice of x
            // and y above, as it shifts both.
            if (n == "bottom" || n == "bottommid") {
                global.smdir[s] = 90;
                global.smspeed[s] = 4;
                global.smalarm[s] = 10;
                global.smyy[s] += 40;
                global.smxx[s] -= 40;
            }
        } else if (global.darkzone == 1) {
            if (n == "top")
                global.smyy[s] = -10;
            else if (n == "mid" || n == "middle")
                global.smyy[s] = 30;
            else if (n == "bottommid")
                global.smyy[s] = 50;
            else if (n == "bottom")
                global.smyy[s] = 68;
        } else {
            if (n == "top")
                global.smyy[s] = 160;
            else if (n == "mid" || n == "middle")
                global.smyy[s] = 200;
            else if (n == "bottommid" || n == "bottom")
                global.smyy[s] = 240;
        }
    }
    global.smstring[s] = line;
}

// Fills the slots that the writer's "m1" to "m3" codes draw from. scr_miniface_init_duvudu uses
// the same three, so the later call of the two decides which pictures show.
void scr_miniface_init_ruzer() {
    global.writerimg[1] = txt::sprite("spr_miniface_ruzer_0");
    global.writerimg[2] = txt::sprite("spr_miniface_ruzer_1");
    global.writerimg[3] = txt::sprite("spr_miniface_ruzer_2");
}

void scr_miniface_init_duvudu() {
    global.writerimg[1] = txt::sprite("spr_miniface_duvudu_0");
    global.writerimg[2] = txt::sprite("spr_miniface_duvudu_1");
    global.writerimg[3] = txt::sprite("spr_miniface_duvudu_2");
}

// Ends the slide. Types 2 and 4 still have their words to type, and render() marks them finished;
// the others are done on arrival.
void obj_smallface::alarm_event(int n) {
    if (n != 0) return;
    set_speed(0);
    active = 1;
    if (type != 2 && type != 4) finished = 1;
}

namespace {
// Between a small face's picture and the words it says beside it.
constexpr double aside_gap = 6;
// Where a small face without a picture starts its words.
constexpr double bare_aside_x = 70;
// A small face's trembling words are a look alone, apart from the game's own draws.
eng::RandomStream trembles{0x5F4CE0ull};
}  // namespace

// Works out a place for picture and words, moves them to fit, then draws. dx and dy are taken off
// the instance's position to reach the coordinates that box and portrait are given in. The step
// clear of the portrait comes before the fit to the box, which may pull the face back to the left.
void obj_smallface::render(double dx, double dy, const Inside* box, const Inside* portrait) {
    if (facealpha < 1) facealpha = std::min(1.0, facealpha + 0.2);
    if ((type == 2 || type == 4) && active == 1 && finished == 0) {
        std::u32string full = txt::to_u32(mystring);
        std::u32string shown = txt::to_u32(partstring);
        // part is the 1-based number of the next character, and one is added per draw, so "Hi" is
        // finished on the second. An empty line fails this test and is finished at once.
        if (part <= double(full.size())) {
            partstring += txt::to_utf8(full[size_t(part - 1)]);
            part += 1;
        }
        if (part > double(full.size())) finished = 1;
    }
    const eng::Sprite* sp = eng::sprite_info(sprite_index);
    const bool pictured = sp && sprite_index != txt::sprite("spr_nothing");
    // The picture is drawn at twice its size; its words start clear of it.
    double px = x - dx, py = y - dy;
    const double left = pictured ? -2 * sp->xorigin : 0, top = pictured ? -2 * sp->yorigin : 0;
    const double wide = pictured ? 2 * sp->width : 0;
    const double ox = pictured ? left + wide + aside_gap : bare_aside_x;
    const double oy = (type == 0 || type == 3) ? 10 : 15;
    double wy = py + oy;
    // The rows of the picture shown: a face put low in the box rises from behind its frame
    // rather than hanging out of it, and keeps clear of the lines above it.
    double shown_top = 0, shown_rows = pictured ? sp->height : 0;
    // A face put beside the box's portrait (the left presets lie over its lower corner) stands
    // clear of it, to its right.
    if (pictured && portrait && px + left <= portrait->x2 && px + left + wide - 1 >= portrait->x1 &&
        py + top <= portrait->y2 && py + top + 2 * sp->height - 1 >= portrait->y1)
        px = portrait->x2 + 1 + aside_gap - left;
    if (box) {
        // The whole line (as it will stand typed out) keeps left of the frame's right edge.
        const int was = eng::draw_get_font();
        eng::draw_set_font(scr_trel_get_font("main"));
        const double right = px + ox + eng::string_width(mystring);
        const double tall = eng::string_height(mystring);
        eng::draw_set_font(was);
        // With the words ending at 620 and the box at 600, picture and words move 21 to the left.
        // The left edge is checked afterwards, so the picture's start wins when the line is too
        // wide for both.
        if (right > box->x2 - 1) px -= right - (box->x2 - 1);
        if (pictured && px + left < box->x1) px = box->x1 - left;
        if (pictured) {
            const double ptop = py + top;
            // Rows are counted in the sprite's own pixels, which are drawn twice as tall. A
            // picture starting 7 above the frame loses ceil(3.5) = 4 rows and starts 8 lower, 1
            // inside it.
            shown_top = std::max(0.0, std::ceil((box->y1 - ptop) / 2));
            const double last = std::min(double(sp->height), std::floor((box->y2 - 1 - ptop) / 2));
            shown_rows = std::max(0.0, last - shown_top);
        }
        wy = std::max(box->y1, std::min(wy, box->y2 - 1 - tall));
    }
    if (pictured && shown_rows > 0) {
        const double ptop = py + top + 2 * shown_top;
        eng::draw_sprite_part_ext(sprite_index, image_index, 0, shown_top, sp->width, shown_rows, px + left, ptop,
                                  2, 2, eng::c_white, facealpha);
        if (facealpha > 0)
            eng::layout_note_picture("small face", px + left, ptop, px + left + wide - 1, ptop + 2 * shown_rows - 1);
    } else if (!pictured) {
        eng::draw_sprite_ext(sprite_index, image_index, px, py, 2, 2, 0, eng::c_white, facealpha);
    }
    // Types 0 and 3 show their words while still sliding; the others wait for alarm 0.
    const bool show = type == 0 || type == 3 || active == 1;
    if (show) {
        eng::draw_set_font(scr_trel_get_font("main"));
        const eng::Color c = eng::Color(mycolor);
        const bool typed = type == 2 || type == 4;
        const double jx = typed ? std::floor(trembles.random(2)) : 0;
        const double jy = typed ? std::floor(trembles.random(2)) : 0;
        eng::draw_text_colour(px + ox + jx, wy + jy, typed ? partstring : mystring, c, c, facealpha);
    }
    // Ties the face to its writer's life: it goes in the first draw that finds the writer gone.
    if (!eng::get<obj_writer>(int(writergod))) instance_destroy();
}

void obj_smallface::draw() {
    if (global.darkzone != 1) return;
    Inside in;
    const obj_dialoguer* box = eng::find<obj_dialoguer>();
    if (box) {
        dbox_inside(*box, in.x1, in.y1, in.x2, in.y2);
    } else {
        // A battle's words are said in the panel along the view's bottom: keep to the view.
        in = {0, 0, camerawidth(), cameraheight()};
    }
    // Both ways of filling the rectangle count from the view's corner, while this event draws in
    // room coordinates, so the camera's position is added once for either.
    in.x1 += camerax(), in.x2 += camerax(), in.y1 += cameray(), in.y2 += cameray();
    Inside face;
    const obj_face* portrait = box ? eng::find<obj_face>() : nullptr;
    const bool beside = portrait && portrait->shown_rect(face.x1, face.y1, face.x2, face.y2);
    render(0, 0, &in, beside ? &face : nullptr);
}

void obj_smallface::draw_gui() {
    if (global.darkzone == 1) return;
    double up = 0;
    Inside in{0, 0, 640, 480};
    if (auto* box = eng::find<obj_dialoguer>()) {
        // The presets are put from the bottom box's writer; the top box's stands 155 view
        // units higher, which is twice that here.
        if (box->side == 0) up = 155;
        // The box is drawn in the view's units; this draws in the window's.
        dbox_inside(*box, in.x1, in.y1, in.x2, in.y2);
        // Scales view units to the 640 by 480 window: a view 320 wide gives 2, so an edge at 300
        // becomes 600. The lower limit of 1 keeps the division from meeting zero.
        const double sx = 640 / std::max(1.0, camerawidth()), sy = 480 / std::max(1.0, cameraheight());
        in = {in.x1 * sx, in.y1 * sy, in.x2 * sx, in.y2 * sy};
        // The portrait is drawn in the view's units too; this face's offsets count as the
        // window's pixels from the view's corner.
        if (const obj_face* portrait = eng::find<obj_face>()) {
            double x1, y1, x2, y2;
            if (portrait->shown_rect(x1, y1, x2, y2)) {
                // The right and bottom edges are inclusive, so they are widened by one before the
                // scaling and narrowed after it: at scale 2, view column 19 ends at window column
                // 39.
                const Inside face{(x1 - camerax()) * sx, (y1 - cameray()) * sy, (x2 + 1 - camerax()) * sx - 1,
                                  (y2 + 1 - cameray()) * sy - 1};
                render(camerax(), cameray() + up, &in, &face);
                return;
            }
        }
    }
    render(camerax(), cameray() + up, &in, nullptr);
}
