/*
 * Types a dialogue message out character by character, draws it and carries out the codes inside
 * it. create() copies the global messages; alarm 0 then moves pos forward through typing_step(),
 * and frame() lays the message out once, then walks characters 1 to pos - 1 again on each world
 * frame, drawing them and obeying their codes. Marks met on the way set halt, which decides what a
 * confirm press does. scr_nextmsg loads the next message and starts the cycle over. chars_ is the
 * working text, mystring its UTF-8 copy and length its count, and they change together.
 */
#include "game/text/obj_writer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/base/mathx.h"
#include "engine/base/random_stream.h"
#include "engine/core/world.h"
#include "engine/render/draw.h"
#include "engine/render/layout.h"
#include "game/core/flags.h"
#include "game/state/globals.h"
#include "game/core/input.h"
#include "game/core/view.h"
#include "game/text/lang.h"
#include "game/text/obj_choicer.h"
#include "game/text/obj_dialoguer.h"
#include "game/text/obj_face.h"
#include "game/text/msg.h"
#include "game/text/scene_watch.h"
#include "game/text/text_bridge.h"
#include "game/text/typer.h"
#include "game/text/utf8.h"

VEL_REGISTER(obj_writer) {}

namespace {
constexpr double white = 16777215;

// At least one frame: a rate of 0.4 rounds to 0 and comes out as 1.
int alarm_frames(double frames) { return std::max(1, int(std::lround(frames))); }

// The wait, in frames, that a caret's digit adds to the usual delay between characters. Other
// characters add none.
double pause_frames(char32_t d) {
    switch (d) {
        case U'1':
            return 5;
        case U'2':
            return 10;
        case U'3':
            return 15;
        case U'4':
            return 20;
        case U'5':
            return 30;
        case U'6':
            return 40;
        case U'7':
            return 60;
        case U'8':
            return 90;
        case U'9':
            return 150;
        default:
            return 0;
    }
}

// "\E": 0-9, A-Z, a-z; -1 for anything else.
double expression_of(char32_t c) {
    if (c >= U'0' && c <= U'9') return double(c - U'0');
    if (c >= U'A' && c <= U'Z') return 10.0 + double(c - U'A');
    if (c >= U'a' && c <= U'z') return 36.0 + double(c - U'a');
    return -1;
}

// The numbers are rows of the portrait table behind face_sprite_for. -1 means the letter names no
// speaker, and callers then leave global.fc alone. Case matters: 'S' and 's' are different
// speakers.
double face_of(char32_t c) {
    switch (c) {
        case U'0':
            return 0;
        case U'S':
            return 1;
        case U'R':
            return 2;
        case U'N':
            return 3;
        case U'T':
            return 4;
        case U'L':
            return 5;
        case U's':
            return 6;
        case U'U':
            return 9;
        case U'A':
            return 10;
        case U'a':
            return 11;
        case U'B':
            return 12;
        case U'r':
            return 15;
        case U'u':
            return 18;
        case U'b':
            return 19;
        case U'K':
            return 20;
        case U'Q':
            return 21;
        default:
            return -1;
    }
}

// The voice depends on where the game is when the code is read: 'N' gives 59 in battle, 56 in the
// dark world outside battle, and 12 otherwise. -1 leaves the voice as it is.
double typer_of(char32_t c) {
    const bool dark = global.darkzone == 1;
    const bool battle = global.fighting == 1;
    switch (c) {
        case U'0':
            return dark ? 6 : 5;
        case U'1':
            return 2;
        case U'X':
            return 40;
        case U'S':
            return dark ? (battle ? 47 : 30) : 10;
        case U'R':
            // The hood is looked at before the battle, so with the flag set the answer is 6 in
            // either case.
            if (global.flag[velflags::akwen_hood] == 1) return 6;
            return battle ? 45 : 31;
        case U'N':
            return battle ? 59 : dark ? 56 : 12;
        case U'n':
            return 23;
        case U'B':
            return battle ? 77 : dark ? 57 : 13;
        case U'L':
            return battle ? 46 : 32;
        case U'K':
            return battle ? 48 : 33;
        case U'T':
            return 7;
        case U'A':
            return 18;
        case U'a':
            return 20;
        case U'r':
            return 55;
        case U's':
            return 14;
        case U'U':
            return 17;
        case U'J':
            return 35;
        case U'Q':
            return 58;
        case U'q':
            return 62;
        case U'p':
            return 67;
        default:
            return -1;
    }
}

// '0' goes back to the writer's own colour, handed in by the caller; -1 leaves the colour as it
// is.
double colour_of(char32_t c, double mycolor) {
    switch (c) {
        case U'R':
            return 255;
        case U'B':
            return 16711680;
        case U'Y':
            return 65535;
        case U'G':
            return 65280;
        case U'W':
            return 16777215;
        case U'X':
            return 0;
        case U'P':
            return 8388736;
        case U'M':
            return 128;
        case U'S':
            return 16744703;
        case U'V':
            return 8454016;
        case U'0':
            return mycolor;
        default:
            return -1;
    }
}

// Characters that take half a cell in a Japanese line: those below 256 and the half-width kana.
bool narrow(char32_t c) { return c < 256 || (c >= 0xFF61 && c <= 0xFF9F); }

// The strings of writers gone, for the next writers: a battle makes a writer for every turn's
// text, and one filling strings that already have room asks the heap for nothing.
struct WriterBuffers {
    std::array<std::string, 100> nstring;
    std::string mystring;
    std::u32string chars;
};
constexpr size_t kSpareBuffersMost = 4;  // writers on screen at once, as a rule
// Never destroyed: writers may still be reclaimed while the program shuts down.
std::vector<WriterBuffers>& spare_buffers() {
    static auto* spares = new std::vector<WriterBuffers>;
    return *spares;
}

// Shaking letters and drifting specks are looks alone: what a box says leaves the battles' waves alone.
eng::RandomStream looks{0x7E47500Dull};
// With no shake the random stream isn't touched.
double jitter(double shake) { return shake > 0 ? looks.random(shake) : 0; }

}  // namespace

// 12352 is U+3040, so kana, kanji and whatever lies above count, while the wide space U+3000 and
// the marks just after it don't.
bool scr_kana_check(char32_t c) { return c >= 12352; }

double scr_kana_check(const std::string& text) {
    for (char32_t c : txt::to_u32(text))
        if (scr_kana_check(c)) return 1;
    return 0;
}

// Counts from 1, as pos does, and gives 0 outside the text. Callers rely on that to look ahead and
// behind without a bounds check, and the drawing walk takes 0 for the end.
char32_t obj_writer::char_at(int n) const {
    if (n < 1 || size_t(n) > chars_.size()) return 0;
    return chars_[size_t(n - 1)];
}

// Leaves length alone, so the caller has to set it afterwards, as create() and scr_nextmsg do.
void obj_writer::set_message(const std::string& s) {
    mystring = s;
    txt::assign_u32(chars_, s);
}

void obj_writer::sync_mystring() { txt::assign_utf8(mystring, chars_); }

// Hands the strings' room to a later writer, up to four sets; beyond that they are freed in the
// usual way. The old text may go along with the room, so create() has to overwrite it.
obj_writer::~obj_writer() {
    std::vector<WriterBuffers>& spares = spare_buffers();
    if (spares.size() >= kSpareBuffersMost) return;
    spares.reserve(kSpareBuffersMost);
    WriterBuffers& b = spares.emplace_back();
    b.nstring = std::move(nstring);
    b.mystring = std::move(mystring);
    b.chars = std::move(chars_);
}

void obj_writer::create() {
    // This has to come before set_message and the copying loop below: the spare strings may still
    // hold an earlier writer's text, and taking them later would put it over the new one.
    if (std::vector<WriterBuffers>& spares = spare_buffers(); !spares.empty()) {
        nstring = std::move(spares.back().nstring);
        mystring = std::move(spares.back().mystring);
        chars_ = std::move(spares.back().chars);
        spares.pop_back();
    }
    skipme = 0;
    forcebutton1 = 0;
    textsound = 33;
    charline = 33;
    originalcharline = 33;
    hspace = 8;
    vspace = 18;
    rate = 1;
    mycolor = white;
    myfont = scr_trel_get_font("main");
    shake = 0;
    special = 0;
    skippable = global.flag[velflags::textlock] == 1 ? 0 : 1;
    automash_timer = 0;
    f = global.darkzone == 1 ? 2 : 1;
    prevent_mash_buffer = 0;

    // Runs after the defaults, so that what the voice sets stands, and before the alarms below,
    // which read rate.
    scr_texttype(*this);

    autoaster = 1;
    drawaster = 1;
    // Characters up to pos - 1 are drawn, so the first one stands there from the start.
    pos = 2;
    aster = 0;
    halt = writer_halt::typing;
    reachedend = 0;
    xcolor = 0;
    wxskip = 0;
    msgno = 0;
    first_alarm = 0;
    firstnoise = 0;
    formatted = 0;
    colorchange = 0;
    sound_played = 0;
    sound_timer = 0;
    jpspecial = 0;
    jpused = 0;
    writingx = x;
    writingy = y;
    dialoguer = 0;
    facer = 0;
    siner = 0;
    specfade = 1;
    autocenter = 0;
    miniface_current_pos = -1;
    miniface_pos = 0;
    miniface_drawn = 0;
    for (size_t i = 0; i < 7; ++i) specx[i] = specy[i] = 6.0 * double(i);

    set_message(global.msg[0]);
    // The conversation is copied whole, so later writes to global.msg don't reach this writer.
    for (size_t j = 0; j < 100; ++j) nstring[j] = global.msg[j];
    stale_msgs = msg_taken_by_box();
    length = double(chars_.size());

    alarm[0] = alarm_frames(rate);
    // A quick voice makes its first sound through alarm 2, a slower one at once.
    if (rate < 3)
        alarm[2] = 1;
    else
        scr_textsound(*this);
}

void obj_writer::alarm_event(int n) {
    if (n == 0) {
        typing_step();
    } else if (n == 1) {
        if (pos < length + 2) scr_textsound(*this);
    } else if (n == 2) {
        if (firstnoise == 0) {
            firstnoise = 1;
            scr_textsound(*this);
        }
    }
}

// One beat of the typewriter: sound, setting alarm 0 again, then moving pos over the next
// character and a mark or code in front of it. The alarm is set before the character is read,
// because a pause lengthens it and a slash switches it off. Once pos is past length it isn't set
// again, and typing ends.
void obj_writer::typing_step() {
    if (rate > 2) {
        alarm[1] = 1;
    } else {
        sound_timer -= 1;
        if (first_alarm == 1 && pos >= 2 && sound_timer <= 0) scr_textsound(*this);
    }
    bool next_due = false;
    if (pos <= length) {
        alarm[0] = alarm_frames(rate);
        next_due = true;
    } else {
        reachedend = 1;
    }
    if (first_alarm == 0) {
        // The first beat also steps over a code that opens the message: with "\E1Hi" pos goes from
        // 2 to 5, which brings the H into view.
        pos += char_at(1) == U'\\' ? 3 : 1;
        first_alarm = 1;
        return;
    }
    char32_t c = char_at(int(pos));
    char32_t c2 = char_at(int(pos) + 1);
    if (c == U'`') {
        pos += 2;
        return;
    }
    // A break or a code takes no beat of its own: pos moves past it, and the character behind it
    // is read below in the same beat. In "A&B" pos goes from 2 to 4, and B appears on the new line
    // at once.
    if (c == U'&' || c == U'\n') {
        pos += 1;
    } else if (c == U'\\') {
        pos += 3;
    } else if (c == U'/') {
        // pos still moves past the slash at the end of this method, so the drawing walk meets the
        // mark as well.
        halt = c2 == U'%' ? writer_halt::close : writer_halt::next;
        alarm[0] = -1;
        next_due = false;
        reachedend = 1;  // the message is typed out up to its wait
    }
    c = char_at(int(pos));
    c2 = char_at(int(pos) + 1);
    if (c == U'|') {
        pos += 2;
    } else if (c == U'^') {
        // The character behind the pause is typed along with it, and the wait comes after: in
        // "Hey,^1 you" at rate 1 the space is passed, and the y follows 1 + 5 = 6 frames later.
        pos += 2;
        if (next_due) alarm[0] = alarm_frames(alarm[0] + pause_frames(c2));
    }
    pos += 1;
}

namespace {

// The marks a Japanese line may not start with.
bool closing_mark(char32_t c) {
    return c == U'、' || c == U'。' || c == U'！' || c == U'？' || c == U'」' || c == U'）' || c == U'』' ||
           c == U'…' || c == U'ー' || c == U'!' || c == U'?' || c == U',' || c == U'.' || c == U')';
}

}  // namespace

// Breaks the message into lines by writing into chars_: '&' for a break and "||" for the two-cell
// indent under a paragraph that began with a star. Widths are counted in cells, and codes take
// none. It leaves linecount as the number of breaks and stringmax as the widest line. A second run
// over the same message could indent its lines again, so frame() guards it with formatted.
void obj_writer::layout_pass(bool ja) {
    double cells = 0;
    long cand = -1;
    double cand_cells = 0;
    size_t line_start = 0;
    linecount = 0;
    stringmax = 0;
    aster = 0;
    size_t i = 0;
    auto insert = [&](size_t at, const char32_t* s) { chars_.insert(at, s); };
    // A line holds `charline` cells; in Japanese the cells are wider than the English ones the
    // line length is given in, so the same room holds fewer of them (the room keeps one English
    // cell of margin, which the box's frame leaves).
    auto limit = [&] {
        // With charline 33, an English cell of 8 and cells 13 wide, (33 + 1) * 8 / 13 = 20.9, so
        // 20 cells fit.
        if (ja && hspace > cell_en + 1e-9 && cell_en > 0) return std::floor((charline + 1) * cell_en / hspace);
        return charline;
    };
    while (i < chars_.size()) {
        const char32_t c = chars_[i];
        // The escaped character takes one cell and is stepped over here, so an escaped mark isn't
        // read as a mark.
        if (c == U'`') {
            cells += 1;
            i += 2;
            continue;
        }
        if (c == U'/' || c == U'%') {
            i += 1;
            continue;
        }
        if (c == U'^') {
            i += 2;
            continue;
        }
        if (c == U'\\') {
            // In a dialogue box, codes that change the room for the text are obeyed already at
            // this point: a portrait cuts the line to 26 cells and moves the text right by 58
            // times the scale, and the breaks that follow depend on it.
            if (dialoguer == 1) {
                const char32_t l = i + 1 < chars_.size() ? chars_[i + 1] : 0;
                const char32_t a = i + 2 < chars_.size() ? chars_[i + 2] : 0;
                if (l == U'E') {
                    double e = expression_of(a);
                    if (e >= 0) global.fe = e;
                } else if (l == U'F') {
                    double fc = face_of(a);
                    if (fc >= 0) global.fc = fc;
                    // A box anchored to the camera keeps its text's place in the view.
                    double base = x;
                    if (auto* box = eng::find<obj_dialoguer>(); box && box->zurasucon == 2)
                        base = camerax() + box->remwriterx;
                    if (global.fc == 0) {
                        charline = originalcharline;
                        writingx = base;
                    } else {
                        charline = 26;
                        writingx = base + 58 * f;
                        if (ja) writingx -= 8;
                    }
                } else if (l == U'm') {
                    drawaster = 0;
                } else if (l == U's' && a == U'0') {
                    skippable = 0;
                }
            }
            i += 3;
            continue;
        }
        if (c == U'&' || c == U'\n') {
            stringmax = std::max(stringmax, cells);
            // A space from the finished line must not serve as the break for the new one, so the
            // candidate is dropped.
            cand = -1;
            line_start = i + 1;
            linecount += 1;
            cells = 0;
            const char32_t next = i + 1 < chars_.size() ? chars_[i + 1] : 0;
            const char32_t after = i + 2 < chars_.size() ? chars_[i + 2] : 0;
            // A line that opens with codes and then a star (a mini face's line) is a paragraph
            // of its own, lined up with the first.
            size_t lead = i + 1;
            while (lead + 2 < chars_.size() && chars_[lead] == U'\\') lead += 3;
            const bool new_paragraph = next == U'*' || (lead > i + 1 && lead < chars_.size() && chars_[lead] == U'*');
            // A line that brings its own two-space indent is not indented again.
            if (aster == 1 && !new_paragraph && !ja && !(next == U' ' && after == U' ')) {
                // i moves past the break and the two bars, and the new line starts with those two
                // cells used.
                insert(i + 1, U"||");
                cells = 2;
                i += 3;
            } else {
                i += 1;
            }
            continue;
        }
        // Japanese lines also break at the wide space, and never right after a paragraph's
        // asterisk, which would leave it alone on its line.
        if ((c == U' ' || (ja && c == U'\u3000')) && i >= 2 && !(ja && chars_[i - 1] == U'*')) {
            // The latest place to break, with the width of the line in front of it. The test for i
            // >= 2 passes over the space of an opening "* ".
            cand = long(i);
            cand_cells = cells;
        }
        if (c == U'*') aster = 1;
        if (cells + 1 > limit() + 1e-9) {
            if (cand >= 0) {
                // The word that passes the end goes down whole, even when it is the last and
                // stands alone there.
                const size_t k = size_t(cand);
                // With room for 10 cells, "* Hello there" overflows at the first e of "there". The
                // space at index 7 becomes the break, the text turns into "* Hello&||there",
                // stringmax takes 7, and reading goes on at the t with two cells used. Without a
                // star there is no indent, and reading goes on behind the character after the
                // break, already counted as one cell.
                const double width = cand_cells;
                chars_[k] = U'&';
                stringmax = std::max(stringmax, width);
                linecount += 1;
                cand = -1;
                line_start = k + 1;
                if (aster == 1) {
                    insert(k + 1, U"||");
                    cells = 2;
                    i = k + 3;
                } else {
                    cells = 1;
                    i = k + 2;
                }
            } else {
                // A line never starts with a closing mark: the marks and the character before
                // them go along to the next line, which is read again from there.
                if (ja && closing_mark(c)) {
                    // b is where the break will go. It moves back over closing marks and pauses
                    // and then by one character more, so a line that overflows at its full stop
                    // sends the last character and the stop down together. The tests on p keep at
                    // least two characters on the line and avoid parting marks that belong
                    // together; when they fail, the plain break below is used.
                    size_t b = i;
                    while (b > line_start + 2 && (closing_mark(chars_[b - 1]) || chars_[b - 2] == U'^'))
                        b -= chars_[b - 2] == U'^' ? 2 : 1;
                    const char32_t p = b > line_start ? chars_[b - 1] : 0;
                    if (b > line_start + 2 && p != U'|' && p != U'*' && p != U' ' && p != U'\u3000' &&
                        chars_[b - 2] != U'\\' && chars_[b - 2] != U'`' && !closing_mark(p)) {
                        b -= 1;
                        // Counts the cells that go down, pauses left out, so that the width
                        // recorded is that of the part that stays.
                        double moved = 0;
                        for (size_t q = b; q < i; ++q) {
                            if (chars_[q] == U'^') {
                                ++q;
                                continue;
                            }
                            moved += 1;
                        }
                        stringmax = std::max(stringmax, cells - moved);
                        linecount += 1;
                        line_start = b + 1;
                        if (aster == 1) {
                            insert(b, U"&||");
                            cells = 2;
                            i = b + 3;
                        } else {
                            insert(b, U"&");
                            cells = 0;
                            i = b + 1;
                        }
                        continue;
                    }
                }
                // With no space to break at, the break goes in front of this character. The
                // character is counted and passed here, so cells starts at 3 with the indent and
                // at 1 without.
                stringmax = std::max(stringmax, cells);
                linecount += 1;
                line_start = i + 1;
                if (aster == 1) {
                    insert(i, U"&||");
                    cells = 3;
                    i += 4;
                } else {
                    insert(i, U"&");
                    cells = 1;
                    i += 2;
                }
            }
            continue;
        }
        cells += 1;
        i += 1;
    }
    stringmax = std::max(stringmax, cells);
    // The inserted breaks have made the text longer, and typing_step() stops by this number.
    length = double(chars_.size());
}

void obj_writer::layout() {
    layout_pass(lang_code() == "ja");
    // Carries the inserted breaks over to mystring, which frame() hands to the layout record.
    sync_mystring();
    // For a view 320 wide and a widest line of 20 cells of 8, the text starts (320 - 160) / 2 = 80
    // from the view's left. linecount holds breaks, so the height counts one line more.
    if (autocenter == 1) {
        // The text block (its widest line by its lines) is centred in the view, and the
        // drawing starts there: moving only the writer would leave the text where it was.
        writingx = std::round(camerax() + (camerawidth() - stringmax * hspace) / 2);
        writingy = std::round(cameray() + (cameraheight() - (linecount + 1) * vspace) / 2);
        x = writingx;
        y = writingy;
    }
}

// Draws one character in one of four styles: plain, shadowed with a two-colour face, glowing
// through eight faint copies around it, or circling with drifting specks. textscale works in the
// plain style alone; the others pass 1. Without render it returns before asking for jitter, so a
// frame that isn't shown uses none.
void obj_writer::draw_char(char32_t c, double cx, double cy, double colour, bool render) {
    if (!render) return;
    std::string s = txt::to_utf8(c);
    const eng::Color col = eng::Color(colour);
    auto text_at = [&](double px, double py, double sc, eng::Color top, eng::Color bottom,
                       double alpha) {
        if (sc == 1) {
            eng::draw_text_colour(px, py, s, top, bottom, alpha);
        } else {
            eng::draw_set_colour(top);
            eng::draw_set_alpha(alpha);
            eng::draw_text_transformed(px, py, s, sc, sc, 0);
            eng::draw_set_alpha(1);
        }
    };
    if (special == 0) {
        double j1 = jitter(shake), j2 = jitter(shake);
        text_at(cx + j1, cy + j2, textscale, col, col, 1);
    } else if (special == 1) {
        double j1 = jitter(shake), j2 = jitter(shake), j3 = jitter(shake), j4 = jitter(shake);
        if (colour != white && colour != 0) {
            text_at(cx + j1 + 1, cy + j2 + 1, 1, col, col, 0.3);
            text_at(cx + j3, cy + j4, 1, eng::c_white, col, 1);
        } else {
            text_at(cx + j1 + 1, cy + j2 + 1, 1, 4210752, 8388608, 1);
            text_at(cx + j3, cy + j4, 1, col, col, 1);
        }
    } else if (special == 2) {
        const double sn = std::sin(siner / 14);
        text_at(cx, cy, 1, col, col, specfade);
        // The glow breathes slowly: the near copies run between 0.2 and 0.4, the diagonal ones
        // between 0.04 and 0.12, before the fade is applied.
        const double a1 = (0.3 + 0.1 * sn) * specfade, a2 = (0.08 + 0.04 * sn) * specfade;
        text_at(cx + 1, cy, 1, col, col, a1);
        text_at(cx - 1, cy, 1, col, col, a1);
        text_at(cx, cy + 1, 1, col, col, a1);
        text_at(cx, cy - 1, 1, col, col, a1);
        text_at(cx + 1, cy + 1, 1, col, col, a2);
        text_at(cx - 1, cy + 1, 1, col, col, a2);
        text_at(cx + 1, cy - 1, 1, col, col, a2);
        text_at(cx - 1, cy - 1, 1, col, col, a2);
    } else if (special == 3) {
        text_at(cx + std::sin(siner / 4), cy + std::cos(siner / 4), 1, eng::c_white, eng::c_white,
                1);
        for (double k : {5.0, 7.0, 9.0})
            text_at(cx + std::sin(siner / k), cy + std::cos(siner / k), 1, eng::c_white,
                    eng::c_white, 0.5);
        // The specks fade with their distance: 0.7 at the start, 0.35 at 20 and nothing at 40,
        // where frame() sends them back.
        for (size_t i = 0; i < 7; ++i)
            text_at(cx + specx[i], cy + specy[i], 1, eng::c_white, eng::c_white,
                    (40 - specx[i]) / 40 * 0.7);
    }
}

void obj_writer::end_step() {
    // A world that does not draw this frame still has its text advance.
    if (!eng::world().draw_enabled) frame(false);
}

void obj_writer::draw() { frame(true); }

void obj_writer::frame(bool render) {
    // A second call in the same world frame does nothing, so siner, the button buffer and a
    // confirm press count once, whichever event comes here.
    if (last_frame_ == eng::world().frame()) return;
    last_frame_ = eng::world().frame();

    // 1. Buttons.
    bool confirm = false, cancel = false;
    miniface_drawn = -1;
    if (button1_p() && prevent_mash_buffer <= 0) confirm = true;
    if (button2_h() && prevent_mash_buffer <= 0) cancel = true;
    if (global.flag[velflags::textmash] == 1 && button3_h()) {
        // While button 3 is held, cancel and confirm take turns frame by frame, so one frame skips
        // the typing and the next moves on. The buffer of 3 shuts out buttons 1 and 2 meanwhile
        // and for two frames after.
        prevent_mash_buffer = 3;
        automash_timer = automash_timer == 0 ? 1 : 0;
        if (automash_timer == 1)
            cancel = true;
        else
            confirm = true;
    }
    if (forcebutton1 == 1) confirm = true;
    prevent_mash_buffer -= 1;

    // 2. Portrait set-up before the layout.
    if (dialoguer == 1 && formatted == 0) {
        // The line's width has to be known before the layout; face codes in the message may still
        // change it during the pass.
        if (global.fc == 0) {
            charline = originalcharline;
            writingx = x;
        } else {
            charline = 26;
            writingx = x + 58 * f;
        }
        if (auto* box = eng::find<obj_dialoguer>(); box && box->zurasucon == 2) {
            writingx = camerax() + box->remwriterx + (global.fc != 0 ? 58 * f : 0);
        }
    }

    // 3. Layout.
    if (formatted == 0) {
        layout();
        formatted = 1;
    }

    // The text is laid out beside the box's portrait, which shows only from its second draw:
    // until it first shows, the words wait with it rather than stand beside an empty space.
    if (render && dialoguer == 1 && global.fc != 0)
        if (auto* box = eng::find<obj_dialoguer>())
            if (auto* face = eng::get<obj_face>(int(box->myface)); face && face->draws_shown == 0 && face->facechange > 0)
                render = false;

    // 4. Drawing state.
    double cx = writingx, cy = writingy;
    // The walk below starts from the first character each frame, so the colour state has to start
    // over with it.
    colorchange = 0;
    double colour = mycolor;
    if (render) eng::draw_set_font(int(myfont));

    // 5. Skip.
    if (halt == writer_halt::typing && cancel && pos < length && skippable == 1) skipme = 1;
    if (skipme == 1) {
        // One past the last character, so the walk reaches the closing marks in this same frame
        // and sets halt from them. With the alarms off, no further beat moves pos.
        pos = double(chars_.size()) + 1;
        reachedend = 1;
        alarm[0] = -1;
        alarm[1] = -1;
    }

    // Which mini-face code is the last one typed (it talks; earlier ones stay still).
    int last_mini = -1;
    // Steps over escapes and codes just as the drawing walk does, so that a letter m in plain text
    // isn't taken for a code.
    for (int n = 1; n <= int(pos) - 1; ++n) {
        char32_t c = char_at(n);
        if (c == U'`') {
            ++n;
        } else if (c == U'\\') {
            if (char_at(n + 1) == U'm') last_mini = n;
            n += 2;
        }
    }
    if (last_mini >= 0) miniface_current_pos = last_mini;

    // 6. The typed part.
    bool close_now = false;
    bool specs_moved = false;
    // The one-character draws of the message are one text to the layout record.
    if (render) eng::layout_group_begin(mystring);
    // Goes over the typed part from the start, so its codes act again on each frame. Effects that
    // must happen once are guarded: a sound by sound_played, choosers and small faces by a look
    // for one that still lives.
    for (int n = 1; n <= int(pos) - 1; ++n) {
        char32_t c = char_at(n);
        // The typing may run past the end of a message that has no closing mark: past the
        // end there is nothing to draw.
        if (c == 0) break;
        if (c == U'`') {
            ++n;
            c = char_at(n);
            if (c == 0) break;
            // drawn as an ordinary character below
        } else if (c == U'&' || c == U'\n') {
            cx = writingx + (wxskip == 1 ? 58 * f : 0);
            cy += vspace;
            continue;
        } else if (c == U'|') {
            cx += hspace;
            continue;
        } else if (c == U'^') {
            ++n;
            continue;
        } else if (c == U'/') {
            // Set here as well as in typing_step(), which may not have read the slash when the
            // message was skipped.
            halt = char_at(n + 1) == U'%' ? writer_halt::close : writer_halt::next;
            continue;
        } else if (c == U'%') {
            // "/%" waits for a confirm press and then closes, "%%" closes with no press, and a
            // lone '%' goes on to the next message at once. The walk has to stop after
            // scr_nextmsg, which has put another text into chars_ and set pos back.
            if (char_at(n - 1) == U'/') halt = writer_halt::close;
            if (char_at(n + 1) == U'%') {
                // Closes at the end of the frame; the rest of the pass still draws.
                close_now = true;
                ++n;
            } else if (halt != writer_halt::close && !close_now) {
                scr_nextmsg(*this);
                break;
            }
            continue;
        } else if (c == U'\\') {
            const char32_t l = char_at(n + 1);
            const char32_t a = char_at(n + 2);
            n += 2;
            // In a dialogue box the layout pass ran to the message's end and left its last
            // expression in global.fe; this brings it back to the latest one typed.
            if (l == U'E') {
                double e = expression_of(a);
                if (e >= 0) global.fe = e;
            } else if (l == U'F') {
                double fc = face_of(a);
                if (fc >= 0) global.fc = fc;
                if (dialoguer == 1) {
                    if (global.fc == 0) {
                        charline = originalcharline;
                        cx = x;
                    } else {
                        charline = 26;
                        cx = x + 58 * f;
                    }
                }
            } else if (l == U'T') {
                double t = typer_of(a);
                if (t >= 0) {
                    // The voice can bring its own font and colour, so both are taken again for the
                    // characters that follow.
                    global.typer = t;
                    scr_texttype(*this);
                    colour = mycolor;
                    if (render) eng::draw_set_font(int(myfont));
                }
                if (dialoguer == 1) {
                    if (global.fc == 0) {
                        charline = originalcharline;
                        cx = x;
                    } else {
                        wxskip = 1;
                    }
                }
            } else if (l == U'c') {
                double col = colour_of(a, mycolor);
                if (col >= 0) {
                    xcolor = col;
                    colorchange = 1;
                }
            } else if (l == U'C') {
                // A choice sets a halt that the confirm step below has no branch for, so a press
                // there doesn't move the message on.
                if (a == U'1') {
                    if (!eng::exists<obj_choicer_old>())
                        choicer = eng::instance_create<obj_choicer_old>(0, 0)->id;
                    halt = writer_halt::choice;
                } else if (a == U'2' || a == U'3' || a == U'4') {
                    if (!eng::exists<obj_choicer_neo>()) {
                        auto* ch = eng::instance_create<obj_choicer_neo>(0, 0);
                        // The number stored is one less than the digit: "C4" gives 3.
                        ch->choicetotal = double(a - U'0') - 1;
                        choicer = ch->id;
                    }
                    halt = writer_halt::choice;
                }
            } else if (l == U'M') {
                if (a >= U'0' && a <= U'9') global.flag[velflags::writercue] = double(a - U'0');
            } else if (l == U'S') {
                // The walk meets this code on each frame, so the mark keeps the sound from
                // starting again; scr_nextmsg clears it for the next message.
                if (a >= U'0' && a <= U'9' && sound_played == 0) {
                    sound_played = 1;
                    txt::play(global.writersnd[size_t(a - U'0')]);
                }
            } else if (l == U'I') {
                if (a >= U'0' && a <= U'9' && render)
                    eng::draw_sprite_ext(eng::to_int(global.writerimg[size_t(a - U'0')]), 0, cx,
                                         cy + 4, 1, 1, 0, eng::c_white, 1);
            } else if (l == U'm') {
                if (a >= U'0' && a <= U'9') {
                    const int d = int(a - U'0');
                    drawaster = 0;
                    miniface_drawn = d;
                    // n already stands on the code's last character, so n - 2 is its backslash.
                    // The mini face typed last is animated, with a new picture for each four
                    // counts; earlier ones hold picture 0.
                    const double fr = (n - 2 == last_mini) ? std::floor(miniface_pos / 4) : 0;
                    if (render)
                        eng::draw_sprite_ext(eng::to_int(global.writerimg[size_t(d)]), fr,
                                             writingx - 8, cy - 4, 2, 2, 0, eng::Color(mycolor), 1);
                }
            } else if (l == U'f') {
                if (a >= U'0' && a <= U'9') {
                    const size_t d = size_t(a - U'0');
                    // The slot remembers its instance, so the face is made once and not on each
                    // walk. Its place counts from the writer's own x and y.
                    if (!eng::get<obj_smallface>(eng::to_int(global.sminstance[d]))) {
                        auto* sf = eng::world().create<obj_smallface>(
                            global.smxx[d] + x, global.smyy[d] + y,
                            [&](obj_smallface& s) {
                                s.writergod = id;
                                // At its writer's depth, so a box's fill never hides it.
                                s.depth = depth;
                            });
                        sf->set_speed(global.smspeed[d]);
                        sf->set_direction(global.smdir[d]);
                        sf->type = global.smtype[d];
                        sf->sprite_index = eng::to_int(global.smsprite[d]);
                        sf->image_index = global.smimage[d];
                        sf->image_speed = global.smimagespeed[d];
                        sf->alarm[0] = eng::to_int(global.smalarm[d]);
                        sf->mystring = aside_words(global.smstring[d]);
                        sf->mycolor = global.smcolor[d];
                        sf->writergod = id;
                        global.sminstance[d] = sf->id;
                        smallface = sf->id;
                    }
                }
            } else if (l == U's') {
                // In a dialogue box the layout pass has already obeyed "s0", so skipping is barred
                // from the message's start; "s1" works from the moment it is typed.
                if (a == U'0') skippable = 0;
                if (a == U'1') skippable = 1;
            } else if (l == U'*') {
                if (a != 0) {
                    cx = std::round(cx);
                    const int spr = txt::button_glyph(txt::to_utf8(a));
                    double gx = cx, gy = cy + 2;
                    if (global.typer == 50 || global.typer == 70 || global.typer == 71) {
                        gx -= 3;
                        gy -= 9;
                    }
                    if (render && spr >= 0)
                        eng::draw_sprite_ext(spr, 0, gx, gy, 2, 2, 0, eng::c_white, 1);
                    if (txt::glyph_is_wide_start(spr)) cx += 8;
                    if (lang_code() == "ja" && txt::glyph_is_ps_dpad(spr)) cx += 4;
                }
            }
            continue;
        }

        // An ordinary character (or an escaped one).
        const bool escaped = n >= 2 && char_at(n - 1) == U'`';
        char32_t ch = c;
        // A hidden star becomes a space, so the text behind it keeps its column.
        if (ch == U'*' && drawaster == 0) ch = U' ';
        // Once a "c" code has been met in the walk, its colour holds over the voice's until
        // another "c" code.
        double col = colorchange == 1 ? xcolor : colour;
        // An unescaped '#' isn't drawn, yet the pen still moves on by its cell.
        bool drawn = !(ch == U'#' && !escaped);
        int font = int(myfont);
        if (jpspecial == 1) {
            if (scr_kana_check(ch)) {
                jpused = 1;
                font = eng::font_find("fnt_ja_mainbig");
            } else {
                jpused = 0;
            }
        }
        // Moves the specks once per frame, not per character: 2 units at 315 to 330 degrees, which
        // is right and down.
        if (special == 3 && !specs_moved) {
            specs_moved = true;
            for (size_t i = 0; i < 7; ++i) {
                const double dir = (315 + looks.random(15)) * M_PI / 180;
                specx[i] += 2 * std::cos(dir);
                specy[i] -= 2 * std::sin(dir);
                if (specx[i] >= 40) specx[i] = specy[i] = 0;
            }
        }
        if (drawn) {
            if (render && jpspecial == 1) eng::draw_set_font(font);
            draw_char(ch, cx, cy, col, render);
            if (render && jpspecial == 1) eng::draw_set_font(int(myfont));
        }
        cx += hspace;
        const bool ja = lang_code() == "ja";
        // Half a cell is given back after a narrow character: with hspace 26 the pen moves 13.
        if (ja && narrow(ch)) cx -= hspace / 2;
        if (!ja) {
            if (font_key == "comicsans") {
                if (ch == U'w') cx += 2;
                if (ch == U'm') cx += 3;
                if (ch == U'i' || ch == U'l') cx -= 2;
                if (ch == U's' || ch == U'j') cx -= 1;
            }
            if (jpused == 1) cx += 16;
        }
    }
    if (render) eng::layout_group_end();
    pen_x = cx;
    pen_y = cy;

    // 7. Confirm.
    if (!close_now && halt != writer_halt::typing && confirm && siner > 0) {
        // This is reached with siner above 0, so a press in the writer's first frame has no
        // effect.
        if (halt == writer_halt::next) {
            scr_nextmsg(*this);
            eng::with<obj_smallface>([](obj_smallface& s) { s.instance_destroy(); });
        } else if (halt == writer_halt::close) {
            eng::with<obj_smallface>([](obj_smallface& s) { s.instance_destroy(); });
            if (facer == 1) eng::with<obj_face>([](obj_face& p) { p.instance_destroy(); });
            close_now = true;
        }
    }

    // 8.
    skipme = 0;
    siner += 1;
    // Comes last, because the steps above still work on this instance.
    if (close_now) instance_destroy();
}

// Loads the following message from the writer's own copy and resets what belongs to a single
// message. Rate, font and colour aren't reset here, so a voice set by a code carries on. Clearing
// formatted makes the next frame() lay the text out before its walk.
void scr_nextmsg(obj_writer& self) {
    self.msgno += 1;
    if (self.msgno > 99) {
        // Nothing lies past the copied buffer: the conversation ends here.
        self.instance_destroy();
        return;
    }
    // Nothing lies before it either: a number set from outside starts from the first message.
    if (!(self.msgno >= 0)) self.msgno = 0;
    self.set_message(self.nstring[size_t(self.msgno)]);
    self.length = double(self.char_count());
    txt::box_message_shown(self);
    // Starts at 1, not at 2 as in create(): nothing shows until alarm 0 fires, and as first_alarm
    // isn't cleared, that beat reads the first character in the ordinary way.
    self.pos = 1;
    self.halt = writer_halt::typing;
    self.formatted = 0;
    self.aster = 0;
    self.drawaster = 1;
    self.autoaster = 1;
    self.wxskip = 0;
    self.sound_played = 0;
    self.forcebutton1 = 0;
    self.miniface_pos = 0;
    self.miniface_current_pos = -1;
    self.alarm[0] = 1;
    if (self.rate < 3) {
        self.firstnoise = 0;
        self.alarm[2] = 1;
    }
}

// Reaches the writers alive at the call; one made later starts from its own values. The new rate
// counts from the next time typing_step() sets the alarm.
void scr_writer_setspeed(double rate) {
    eng::with<obj_writer>([&](obj_writer& w) { w.rate = rate; });
}
void scr_writer_setshake(double shake) {
    eng::with<obj_writer>([&](obj_writer& w) { w.shake = shake; });
}
void scr_writer_autocenter(double on) {
    eng::with<obj_writer>([&](obj_writer& w) { w.autocenter = on; });
}
void scr_writer_sethspace(double hspace) {
    eng::with<obj_writer>([&](obj_writer& w) {
        w.hspace = hspace;
        // cell_en follows hspace, so the Japanese line limit sees no wider cell and keeps charline
        // as it is.
        w.cell_en = hspace;
    });
}
double scr_getmsgno() {
    // Before a box has made its writer the conversation is still on its first message.
    if (auto* w = eng::find<obj_writer>()) return w->msgno;
    return 0;
}
