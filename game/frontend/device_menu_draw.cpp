// What the file-select screen looks like: the backdrop, the slot boxes, the rows under them,
// the message line, the heart and the chapter label. The step only changes fields.
#include <algorithm>
#include <cmath>

#include "engine/assets/sprite.h"
#include "engine/assets/sprite_index.h"
#include "engine/base/mathx.h"
#include "engine/core/world.h"
#include "engine/render/draw_basic.h"
#include "engine/render/draw_sprite.h"
#include "engine/render/sprite_query.h"
#include "engine/render/layout.h"
#include "game/state/globals.h"
#include "game/core/view.h"
#include "game/frontend/device_menu.h"
#include "game/text/lang.h"
#include "game/text/msg.h"
#include "game/text/obj_writer.h"
#include "game/text/text_bridge.h"
#include "game/text/utf8.h"
#include "game/util/draw_text.h"

namespace {

// Builds the lookup key for one of this screen's strings: dkey(10) gives
// "DEVICE_MENU_slash_Draw_0_line_10_0". The number is part of the key, so renumbering a call in
// labels() makes it ask for another entry.
std::string dkey(int n) { return "DEVICE_MENU_slash_Draw_0_line_" + std::to_string(n) + "_0"; }

// Red sits in the low byte of a colour, so 255 is full red and 16777215 fills all three channels.
constexpr eng::Color white = 16777215, red = 255;

// Maps a state that asks a question back to the list state it was opened from; other states map to
// themselves. MENUCOORD[prev_menu(MENU_NO)] therefore still names the chosen slot while the
// question's own cursor moves between two answers. In state 7, MENUCOORD[5] is the slot and
// MENUCOORD[7] is the answer.
double prev_menu(double s) {
    if (s == 1) return 0;
    if (s == 4) return 3;
    if (s == 6 || s == 7) return 5;
    if (s == 11) return 10;
    return s;
}

// A black copy one unit right and down, then the text; drawn straight from the string, as
// the screen redraws every frame.
void shadow(double x, double y, const std::string& s, eng::Color c) {
    eng::draw_set_colour(eng::c_black);
    eng::draw_text(x + 1, y + 1, s);
    eng::draw_set_colour(c);
    eng::draw_text(x, y, s);
}

// Like shadow, but text wider than max_width is squeezed horizontally to fit while its height
// stays the same. A 240-wide text with a limit of 180 is drawn at 180 / 240 = 0.75. The shadow's
// offset is not scaled.
void shadow_width(double x, double y, const std::string& s, eng::Color c, double max_width) {
    const double w = eng::string_width(s);
    const double xs = w > max_width && w > 0 ? max_width / w : 1;
    eng::draw_set_colour(eng::c_black);
    eng::draw_text_transformed(x + 1, y + 1, s, xs, 1, 0);
    eng::draw_set_colour(c);
    eng::draw_text_transformed(x, y, s, xs, 1, 0);
}

// The naming screen's longest name.
constexpr int name_letters_max = 12;

// Walks the UTF-8 bytes looking for a kana letter, so that such a name gets the Japanese font even
// when the screen is in another language.
bool has_kana(const std::string& s) {
    for (size_t i = 0; i < s.size(); ++i) {
        const auto b0 = static_cast<unsigned char>(s[i]);
        // Bytes below 0xE0 are ASCII, two-byte leads or continuation bytes and cannot start a
        // kana. The second test stops a sequence cut short at the end from being read past the
        // string.
        if (b0 < 0xE0 || i + 2 >= s.size()) continue;
        // Joins 4 + 6 + 6 payload bits: E3 81 82 gives 0x3000 | 0x40 | 0x02 = U+3042.
        const char32_t cp = char32_t(b0 & 0x0F) << 12 |
                            char32_t(static_cast<unsigned char>(s[i + 1]) & 0x3F) << 6 |
                            char32_t(static_cast<unsigned char>(s[i + 2]) & 0x3F);
        if (scr_kana_check(cp)) return true;
        // Steps over the two continuation bytes; the loop's own increment passes the lead byte.
        i += 2;
    }
    return false;
}

// The screen's words, looked up once per language rather than every frame.
struct Labels {
    std::string lang;
    std::string prompt[8], cont, back, start, copyq, yes, no, eraseq, reallyq, yes2, no2, cancel,
        nofile, copy, erase, ch1, chsel, quit, notfound, ch1room, madeon, chapter;
    std::string slot_prompt[3];
};

// Returns the cached words and refills them when the language code differs from the one they were
// fetched for. The reference stays valid, but a refill changes the strings behind it, so callers
// fetch it anew at each drawing.
const Labels& labels() {
    static Labels l;
    const std::string code = lang_code();
    // The cache starts with an empty code, so an empty code from lang_code() must not count as a
    // match, or the blank labels would be returned as they are.
    if (l.lang == code && !l.lang.empty()) return l;
    l.lang = code;
    l.prompt[0] = stringsetloc("Please select a file.", dkey(10));
    l.prompt[1] = stringsetloc("Choose a file to copy.", dkey(11));
    l.prompt[2] = stringsetloc("Choose a file to copy to.", dkey(12));
    l.prompt[3] = stringsetloc("The file will be overwritten.", dkey(13));
    l.prompt[4] = stringsetloc("Choose a file to erase.", dkey(14));
    l.prompt[5] = stringsetloc("Start Chapter 2 from Chapter 1's FILE.", dkey(15));
    for (int i = 0; i < 3; ++i)
        l.slot_prompt[i] =
            stringsetsubloc("This will start Chapter 2 in FILE Slot ~1.", i + 1, dkey(16));
    l.cont = stringsetloc("Continue", dkey(17));
    l.back = stringsetloc("Back", dkey(18));
    l.start = stringsetloc("Start", dkey(19));
    l.copyq = stringsetloc("Copy over this file?", dkey(20));
    l.yes = stringsetloc("Yes", dkey(21));
    l.no = stringsetloc("No", dkey(22));
    l.eraseq = stringsetloc("Erase this file?", dkey(23));
    l.reallyq = stringsetloc("Really erase it?", dkey(24));
    l.yes2 = stringsetloc("Yes!", dkey(25));
    l.no2 = stringsetloc("No!", dkey(26));
    l.cancel = stringsetloc("Cancel", dkey(27));
    l.nofile = stringsetloc("Don't Use Chapter 1 FILE", dkey(28));
    l.copy = stringsetloc("Copy", dkey(29));
    l.erase = stringsetloc("Erase", dkey(30));
    l.ch1 = stringsetloc("Ch 1 Files", dkey(31));
    l.chsel = stringsetloc("Chapter Select", dkey(32));
    l.quit = stringsetloc("End Program", dkey(33));
    l.notfound = stringsetloc("Completion FILE not found.", dkey(34));
    l.ch1room = stringsetloc("Your Room [Chapter 1 END]", dkey(35));
    l.madeon = stringsetloc("[Made on seeing credits.]", dkey(36));
    // Built along with the translated words, so the number shown is the chapter at the time of the
    // last refill.
    l.chapter = "CHAPTER " + txt::num_text(global.chapter);
    return l;
}

const std::string kEnglish = "English", kJapanese = "日本語", kNoTime;

void set_main_font() { scr_trel_set_draw_font("main"); }

}  // namespace

// Draws one of two backdrops and moves its animation on by one frame. The counters advance here
// rather than in the step, so their speed follows the number of drawings.
void DEVICE_MENU::draw_backdrop() {
    if (SUBTYPE == 0) {
        const int door = sprites_[0];
        // The alpha swings between -0.01 and 0.07, one full swing taking about 126 frames.
        const double a = 0.03 + 0.04 * std::sin(BG_SINER / 20);
        // The faint copies' alpha moves by less than a step of the picture's 256 most
        // frames, so the door kept from the last frame usually goes back as it was.
        const BarePicture::Key key{double(door), double(BarePicture::alpha_byte(a))};
        // The kept rectangle must cover all five copies. They are drawn at double size with
        // origins from (43, 48) to (47, 52), hence the 4 added on the far sides, plus one unit of
        // margin all round.
        const double l = 43 - 2.0 * eng::sprite_get_xoffset(door),
                     t = 48 - 2.0 * eng::sprite_get_yoffset(door);
        if (!door_.put_back(key, l - 1, t - 1, l + 4 + 2.0 * eng::sprite_get_width(door) + 1,
                            t + 4 + 2.0 * eng::sprite_get_height(door) + 1)) {
            for (auto [px, py] : {std::pair{43, 48}, {47, 48}, {43, 52}, {47, 52}})
                eng::draw_sprite_ext(door, 1, px, py, 2, 2, 0, white, a);
            eng::draw_sprite_ext(door, 1, 45, 50, 2, 2, 0, white, 0.25);
            door_.keep();
        }
        // Advances even when the kept picture was put back; otherwise the alpha would stop
        // changing and the same picture would return forever.
        BG_SINER += 1;
        return;
    }
    ANIM_SINER += 1;
    BG_SINER += 1;
    // The step shrinks from 0.04 at zero to about 0.004 near 0.5. Left alone the value would
    // settle at 0.56, so it does reach the cap on the next line.
    if (BG_ALPHA < 0.5) BG_ALPHA += 0.04 - BG_ALPHA / 14;
    BG_ALPHA = std::min(BG_ALPHA, 0.5);
    const int wave = sprites_[1];
    for (int i = 0; i < 190; ++i) {
        // The sway fades out down the picture. With a magnitude of 6, row 0 moves by up to 6 and
        // row 100 by up to 2.75; from row 185 on the formula turns negative and is held at zero.
        double amp = std::max(0.0, BGMAGNITUDE - BGMAGNITUDE * (i / 240.0) * 1.3);
        const double off = std::sin(i / 8.0 + BG_SINER / 30) * amp;
        const double y = -10 + i - 20 * BG_ALPHA;
        // The wave is cut into strips one unit high, each drawn twice with opposite shifts, so the
        // two copies drift apart and meet again. The whole picture rises by 10 units as BG_ALPHA
        // grows to 0.5.
        eng::draw_sprite_part_ext(wave, 0, 0, i, 320, 1, off, y, 1, 1, white, 0.8 * BG_ALPHA);
        eng::draw_sprite_part_ext(wave, 0, 0, i, 320, 1, -off, y, 1, 1, white, 0.8 * BG_ALPHA);
    }
    const int anim = sprites_[2];
    const eng::Sprite* sp = eng::sprite_get(anim);
    // At least one frame, also when the sprite is not found, because the count is a divisor below.
    const int frames = sp ? std::max(1, sp->frame_count) : 1;
    const double base = ANIM_SINER / 12;
    // Three overlapping frames blend the animation instead of letting it jump. When ANIM_SINER is
    // 9 the base is 0.75, and the layers show frames 0, 1 and 1, the last being the strongest.
    const double add[3] = {0, 0.4, 0.8}, alpha[3] = {0.46, 0.56, 0.7};
    for (int k = 0; k < 3; ++k) {
        const int f = int(std::floor(base + add[k])) % frames;
        eng::draw_sprite_ext(anim, f, 0, 180 - 20 * BG_ALPHA, 1, 1, 0, white, alpha[k] * BG_ALPHA);
    }
}

// Draws box i with either its name, time and place, or the question being asked about it. While a
// question is open on this slot it also sets the heart's target; in list states draw_rows does
// that.
void DEVICE_MENU::draw_slot(int i) {
    const Labels& t = labels();
    const double y = 55 + 45 * i;
    const double pm = prev_menu(MENU_NO);
    const size_t si = size_t(i);
    eng::draw_set_alpha(0.5);
    eng::draw_set_colour(0);
    eng::draw_rectangle(55, y, 55 + 210 - 1, y + 40 - 1, false);
    eng::draw_set_alpha(1);
    double col = COL_A;
    // Later tests win over earlier ones. While choosing a copy target, the source slot keeps
    // COL_PLUS even with the cursor on it, and at the second erase question the slot turns red. A
    // cursor of 3 or more is on a row below and matches no box.
    if (MENUCOORD[size_t(pm)] == i) col = COL_B;
    if ((MENU_NO == 3 || MENU_NO == 4) && MENUCOORD[2] == i) col = COL_PLUS;
    if (MENU_NO == 7 && MENUCOORD[5] == i) col = red;
    eng::draw_set_colour(eng::Color(col));
    eng::layout_note_box("file slot", 53, y - 2, 53 + 214 - 1, y + 40, 2);
    // Four strips two units thick make the frame. The far corners are inclusive, which is why each
    // sum ends in - 1.
    eng::draw_rectangle(53, y - 2, 53 + 214 - 1, y - 2 + 2 - 1, false);
    eng::draw_rectangle(53, y + 39, 53 + 214 - 1, y + 39 + 2 - 1, false);
    eng::draw_rectangle(53, y - 2, 53 + 2 - 1, y - 2 + 43 - 1, false);
    eng::draw_rectangle(265, y - 2, 265 + 2 - 1, y - 2 + 43 - 1, false);

    // Holds the number of the question state open on this slot, or 0 when there is none.
    double cont = 0;
    if (MENU_NO == 1 && MENUCOORD[0] == i) cont = 1;
    if (MENU_NO == 4 && MENUCOORD[3] == i) cont = 4;
    if ((MENU_NO == 6 || MENU_NO == 7) && MENUCOORD[5] == i) cont = MENU_NO;
    if (MENU_NO == 11 && MENUCOORD[10] == i) cont = 11;
    const bool prev = MENU_NO == 10 || MENU_NO == 11;

    // The copy and erase questions take the place of the name line. The start questions, 1 and 11,
    // leave the name and time visible and replace just the place line.
    if (cont != 4 && cont != 6 && cont != 7) {
        // Pointers avoid copying strings at each drawing; what they point to outlives this call.
        const std::string* name = &NAME[si];
        const std::string* time = &TIME_STRING[si];
        if (prev) {
            if (COMPLETEFILE_PREV[si] == 1) {
                name = &COMPLETEFILE_PREV_NAME[si];
                time = &COMPLETETIME_STRING[si];
            } else {
                name = &t.notfound;
                time = &kNoTime;
            }
        }
        const bool ja_font = t.lang == "ja" || has_kana(*name);
        eng::draw_set_font(fonts_[ja_font ? 1 : 0]);
        // A name from a file is shown as long as the naming screen makes them, no longer.
        // No more bytes than letters allowed: nothing to cut, and nothing to decode every frame.
        const bool may_cut = name->size() > size_t(name_letters_max) && name != &t.notfound;
        // Bytes are only a first test, since a kana takes three. Five kana make 15 bytes and are
        // decoded, but count as 5 letters and stay whole.
        std::u32string letters = may_cut ? txt::to_u32(*name) : std::u32string();
        const bool cut = may_cut && letters.size() > size_t(name_letters_max);
        if (cut) letters.resize(size_t(name_letters_max));
        shadow(80, y + 5, cut ? txt::to_utf8(letters) : *name, eng::Color(col));
        set_main_font();
        eng::draw_set_halign(eng::fa_right);
        shadow(235, y + 5, *time, eng::Color(col));
        eng::draw_set_halign(eng::fa_left);
    }
    if (cont >= 1) {
        // Start and Back serve an empty slot in state 1 and state 11 as they are; the branches
        // below replace them where needed.
        const std::string *q = nullptr, *l = &t.start, *r = &t.back;
        if (cont == 1) {
            l = FILE[si] == 1 ? &t.cont : &t.start;
        } else if (cont == 4) {
            q = &t.copyq, l = &t.yes, r = &t.no;
        } else if (cont == 6) {
            q = &t.eraseq, l = &t.yes, r = &t.no;
        } else if (cont == 7) {
            q = &t.reallyq, l = &t.yes2, r = &t.no2;
        }
        set_main_font();
        if (q) shadow(80, y + 5, *q, cont == 7 ? red : eng::Color(COL_B));
        const double c = MENUCOORD[size_t(MENU_NO)];
        shadow(90, y + 22, *l, eng::Color(c == 0 ? COL_B : COL_A));
        shadow(180, y + 22, *r, eng::Color(c == 1 ? COL_B : COL_A));
        // The heart stands 15 units left of the chosen answer. Its height follows the slot, not
        // the answer: slot 1 gives 81 + 45 = 126.
        HEARTX = c == 0 ? 75 : 165;
        HEARTY = 81 + 45 * MENUCOORD[size_t(pm)];
    } else {
        const std::string* place = &PLACE[si];
        if (prev) place = COMPLETEFILE_PREV[si] == 1 ? &t.ch1room : &t.madeon;
        set_main_font();
        // A limit of 180 from x = 80 ends at 260, just inside the right border at 265.
        shadow_width(80, y + 22, *place, eng::Color(col), 180);
    }
}

// Draws the choices under the slots and, in list states, aims the heart at the cursor's entry.
void DEVICE_MENU::draw_rows() {
    const Labels& t = labels();
    const double pm = prev_menu(MENU_NO);
    if (MENU_NO == 0 || MENU_NO == 2 || MENU_NO == 3 || MENU_NO == 5 || MENU_NO == 10) {
        const double c = MENUCOORD[size_t(MENU_NO)];
        // Entries 0 to 2 are the slots, and 3 to 8 are Copy, Erase, Ch 1 Files, the language,
        // Chapter Select and End Program. The sub-lists share entry 3 for their single bottom row.
        static const double tx[9] = {65, 65, 65, 40, 125, 40, 125, 190, 190};
        static const double ty[9] = {72, 117, 162, 195, 195, 215, 215, 195, 215};
        const int k = std::clamp(eng::to_int(c), 0, 8);
        // jamod is written further down, in states 0 and 1, so the value used here comes from an
        // earlier drawing.
        HEARTX = tx[k] - ((k == 3 || k == 5) ? jamod : 0);
        HEARTY = ty[k];
    }
    set_main_font();
    if (MENU_NO >= 2) {
        const std::string& cancel = (MENU_NO == 10 || MENU_NO == 11) ? t.nofile : t.cancel;
        shadow(55, 190, cancel, eng::Color(MENUCOORD[size_t(pm)] == 3 ? COL_B : COL_A));
    }
    if (MENU_NO == 0 || MENU_NO == 1) {
        const bool ja = t.lang == "ja";
        jamod = ja ? 10 : 0;
        // In state 1, MENUCOORD[0] is still the chosen slot, so none of these rows lights up.
        auto col = [&](int idx) { return eng::Color(MENUCOORD[0] == idx ? COL_B : COL_A); };
        shadow(54 - jamod, 190, t.copy, col(3));
        shadow(140, 190, t.erase, col(4));
        shadow(54 - jamod, 210, t.ch1, col(5));
        shadow(204, 190, t.chsel, col(7));
        if (CANQUIT == 1) shadow(204, 210, t.quit, col(8));
        // The language row names the language one would switch to, so it needs the font opposite
        // to the current one.
        eng::draw_set_font(fonts_[ja ? 0 : 1]);
        if (ja)
            shadow(140, 210, kEnglish, col(6));
        else
            shadow(136, 210, kJapanese, col(6));
        set_main_font();
    }
    // The version line and the makers' notice; no shadow.
    eng::draw_set_colour(eng::Color(COL_A));
    eng::draw_set_alpha(0.6);
    eng::draw_text_transformed(4, 231, version_line_, 0.5, 0.5, 0);
    // The drawing alpha stays set between calls, so it has to go back to 1 before anything else is
    // drawn.
    eng::draw_set_alpha(1);
}

// While MESSAGETIMER is above zero, TEMPCOMMENT is shown as it was set elsewhere; afterwards the
// prompt for the current state overwrites it. States without a prompt keep the last text.
void DEVICE_MENU::draw_message() {
    const Labels& t = labels();
    if (MESSAGETIMER <= 0) {
        const double s = MENU_NO;
        if (s == 0 || s == 1)
            TEMPCOMMENT = t.prompt[0];
        else if (s == 2)
            TEMPCOMMENT = t.prompt[1];
        else if (s == 3)
            TEMPCOMMENT = t.prompt[2];
        else if (s == 4)
            TEMPCOMMENT = t.prompt[3];
        else if (s >= 5 && s <= 7)
            TEMPCOMMENT = t.prompt[4];
        else if (s == 10)
            TEMPCOMMENT = t.prompt[5];
        else if (s == 11)
            TEMPCOMMENT = t.slot_prompt[std::clamp(eng::to_int(MENUCOORD[10]), 0, 2)];
    }
    set_main_font();
    if (t.lang == "ja") {
        eng::draw_set_halign(eng::fa_center);
        shadow(camerax() + 160, 30, TEMPCOMMENT, eng::Color(COL_B));
        eng::draw_set_halign(eng::fa_left);
    } else {
        shadow(40, 30, TEMPCOMMENT, eng::Color(COL_B));
    }
}

void DEVICE_MENU::draw() {
    // -2 means the sprites have not been looked up yet. The version line is built at the same
    // moment, so version_text must be set before the first drawing.
    if (sprites_[0] == -2) {
        sprites_ = {eng::sprite_find("spr_giantdarkdoor"), eng::sprite_find("spr_fileselect_wave"),
                    eng::sprite_find("IMAGE_MENU_ANIMATION"), eng::sprite_find("spr_heartsmall")};
        fonts_ = {eng::font_find("fnt_main"), eng::font_find("fnt_ja_main")};
        version_line_ = "v" + version_text + "  (C) the VELMORISE team";
    }
    set_main_font();
    eng::draw_set_halign(eng::fa_left);
    draw_backdrop();
    // A negative MENU_NO hides the menu and its heart but leaves the backdrop and chapter label.
    // The slots and rows come first because they set the heart targets used below.
    if (MENU_NO >= 0) {
        for (int i = 0; i < 3; ++i) draw_slot(i);
        draw_rows();
        draw_message();
        // Counted after drawing, so a timer of 3 shows its message for three drawings.
        MESSAGETIMER -= 1;
    }
    // Halves the distance at each drawing and lands once within 2 units. From 75 to 165 the heart
    // passes 120, 142.5 and 153.75.
    auto glide = [](double& cur, double target) {
        if (std::fabs(target - cur) <= 2) cur = target;
        cur += (target - cur) / 2;
    };
    glide(HEARTXCUR, HEARTX);
    glide(HEARTYCUR, HEARTY);
    if (MENU_NO >= 0) eng::draw_sprite_ext(sprites_[3], 0, HEARTXCUR, HEARTYCUR, 1, 1, 0, white, 1);
    eng::draw_set_font(fonts_[0]);
    eng::draw_set_colour(white);
    eng::draw_text(camerax() + 8, cameray() + 4, labels().chapter);
    set_main_font();
}

// ---- DEVICE_OBACK_4 ----

VEL_REGISTER(DEVICE_OBACK_4) {}

void DEVICE_OBACK_4::create() {
    siner = 0;
    image_alpha = 0.2;
    xstretch = ystretch = 1;
    o_insurance = 0;
    b_insurance = -0.2;
    OBSPEED = 0.02;
    sprite_index = eng::sprite_find("spr_oback_layer");
    // The depth depends on how many layers exist, so overlapping layers do not all share one
    // depth.
    depth = 4 + eng::count<DEVICE_OBACK_4>();
}

// Grows the layer, then fades it out. From 1, ystretch passes 2 after about 50 steps, and
// o_insurance needs about 50 more to reach 0.5, so a layer lives for roughly 100 steps. With
// OBSPEED at zero it stops growing, and a layer still below the limit is not removed here.
void DEVICE_OBACK_4::step() {
    siner += 1;
    if (OBSPEED > 0) {
        image_alpha = 0.2 * std::sin(siner / 34);
        xstretch += OBSPEED;
        ystretch += OBSPEED;
    }
    // Cancels the starting -0.2 over about 20 steps, so the layer fades in rather than popping up.
    if (b_insurance < 0) b_insurance += 0.01;
    if (ystretch > 2) {
        o_insurance += 0.01;
        if (o_insurance >= 0.5) instance_destroy();
    }
}

void DEVICE_OBACK_4::draw() {
    if (siner <= 2) return;
    // Close to zero at the first steps and about 0.4 near step 50. It has already dropped below
    // zero when the step removes the layer.
    const double a = 0.2 + image_alpha - o_insurance + b_insurance;
    const double sx = 1 + xstretch, sy = 1 + ystretch;
    // Mirrors the sprite into four copies around the screen's middle, with the scale starting at
    // about 2.
    for (auto [fx, fy] : {std::pair{1, 1}, {-1, 1}, {-1, -1}, {1, -1}})
        eng::draw_sprite_ext(sprite_index, 0, 160, 120, fx * sx, fy * sy, 0, white, a);
}
