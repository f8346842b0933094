// What the file-select screen looks like: the backdrop, the slot boxes, the rows under them,
// the message line, the heart and the chapter label. The step only changes fields.
#include <algorithm>
#include <cmath>

#include "engine/assets/sprite.h"
#include "engine/core/world.h"
#include "engine/render/draw.h"
#include "game/core/globals.h"
#include "game/core/view.h"
#include "game/frontend/device_menu.h"
#include "game/text/lang.h"
#include "game/text/msg.h"
#include "game/text/obj_writer.h"
#include "game/text/text_bridge.h"
#include "game/util/draw_text.h"

namespace {

std::string dkey(int n) { return "DEVICE_MENU_slash_Draw_0_line_" + std::to_string(n) + "_0"; }

constexpr eng::Color white = 16777215, red = 255;

double prev_menu(double s) {
    if (s == 1) return 0;
    if (s == 4) return 3;
    if (s == 6 || s == 7) return 5;
    if (s == 11) return 10;
    return s;
}

void shadow(double x, double y, const std::string& s, eng::Color c) {
    eng::draw_set_colour(c);
    draw_text_shadow(x, y, s);
}

void set_main_font() { scr_trel_set_draw_font("main"); }

}  // namespace

void DEVICE_MENU::draw_backdrop() {
    if (SUBTYPE == 0) {
        const int door = eng::sprite_find("spr_giantdarkdoor");
        const double a = 0.03 + 0.04 * std::sin(BG_SINER / 20);
        for (auto [px, py] : {std::pair{43, 48}, {47, 48}, {43, 52}, {47, 52}})
            eng::draw_sprite_ext(door, 1, px, py, 2, 2, 0, white, a);
        eng::draw_sprite_ext(door, 1, 45, 50, 2, 2, 0, white, 0.25);
        BG_SINER += 1;
        return;
    }
    ANIM_SINER += 1;
    BG_SINER += 1;
    if (BG_ALPHA < 0.5) BG_ALPHA += 0.04 - BG_ALPHA / 14;
    BG_ALPHA = std::min(BG_ALPHA, 0.5);
    const int wave = eng::sprite_find("spr_fileselect_wave");
    for (int i = 0; i < 190; ++i) {
        double amp = std::max(0.0, BGMAGNITUDE - BGMAGNITUDE * (i / 240.0) * 1.3);
        const double off = std::sin(i / 8.0 + BG_SINER / 30) * amp;
        const double y = -10 + i - 20 * BG_ALPHA;
        eng::draw_sprite_part_ext(wave, 0, 0, i, 320, 1, off, y, 1, 1, white, 0.8 * BG_ALPHA);
        eng::draw_sprite_part_ext(wave, 0, 0, i, 320, 1, -off, y, 1, 1, white, 0.8 * BG_ALPHA);
    }
    const int anim = eng::sprite_find("IMAGE_MENU_ANIMATION");
    const eng::Sprite* sp = eng::sprite_get(anim);
    const int frames = sp ? std::max(1, sp->frame_count) : 1;
    const double base = ANIM_SINER / 12;
    const double add[3] = {0, 0.4, 0.8}, alpha[3] = {0.46, 0.56, 0.7};
    for (int k = 0; k < 3; ++k) {
        const int f = int(std::floor(base + add[k])) % frames;
        eng::draw_sprite_ext(anim, f, 0, 180 - 20 * BG_ALPHA, 1, 1, 0, white, alpha[k] * BG_ALPHA);
    }
}

void DEVICE_MENU::draw_slot(int i) {
    const double y = 55 + 45 * i;
    const double pm = prev_menu(MENU_NO);
    const size_t si = size_t(i);
    eng::draw_set_alpha(0.5);
    eng::draw_set_colour(0);
    eng::draw_rectangle(55, y, 55 + 210 - 1, y + 40 - 1, false);
    eng::draw_set_alpha(1);
    double col = COL_A;
    if (MENUCOORD[size_t(pm)] == i) col = COL_B;
    if ((MENU_NO == 3 || MENU_NO == 4) && MENUCOORD[2] == i) col = COL_PLUS;
    if (MENU_NO == 7 && MENUCOORD[5] == i) col = red;
    eng::draw_set_colour(eng::Color(col));
    eng::draw_rectangle(53, y - 2, 53 + 214 - 1, y - 2 + 2 - 1, false);
    eng::draw_rectangle(53, y + 39, 53 + 214 - 1, y + 39 + 2 - 1, false);
    eng::draw_rectangle(53, y - 2, 53 + 2 - 1, y - 2 + 43 - 1, false);
    eng::draw_rectangle(265, y - 2, 265 + 2 - 1, y - 2 + 43 - 1, false);

    double cont = 0;
    if (MENU_NO == 1 && MENUCOORD[0] == i) cont = 1;
    if (MENU_NO == 4 && MENUCOORD[3] == i) cont = 4;
    if ((MENU_NO == 6 || MENU_NO == 7) && MENUCOORD[5] == i) cont = MENU_NO;
    if (MENU_NO == 11 && MENUCOORD[10] == i) cont = 11;
    const bool prev = MENU_NO == 10 || MENU_NO == 11;

    if (cont != 4 && cont != 6 && cont != 7) {
        std::string name = NAME[si], time = TIME_STRING[si];
        if (prev) {
            if (COMPLETEFILE_PREV[si] == 1) {
                name = COMPLETEFILE_PREV_NAME[si];
                time = COMPLETETIME_STRING[si];
            } else {
                name = stringsetloc("Completion FILE not found.", dkey(34));
                time.clear();
            }
        }
        const bool ja_font = lang_code() == "ja" || scr_kana_check(name) != 0;
        eng::draw_set_font(scr_trel_get_font("main"));
        if (ja_font) eng::draw_set_font(eng::font_find("fnt_ja_main"));
        else eng::draw_set_font(eng::font_find("fnt_main"));
        shadow(80, y + 5, name, eng::Color(col));
        set_main_font();
        eng::draw_set_halign(eng::fa_right);
        shadow(235, y + 5, time, eng::Color(col));
        eng::draw_set_halign(eng::fa_left);
    }
    if (cont >= 1) {
        std::string q, l, r;
        if (cont == 1) {
            l = FILE[si] == 1 ? stringsetloc("Continue", dkey(17)) : stringsetloc("Start", dkey(19));
            r = stringsetloc("Back", dkey(18));
        } else if (cont == 4) {
            q = stringsetloc("Copy over this file?", dkey(20));
            l = stringsetloc("Yes", dkey(21));
            r = stringsetloc("No", dkey(22));
        } else if (cont == 6) {
            q = stringsetloc("Erase this file?", dkey(23));
            l = stringsetloc("Yes", dkey(21));
            r = stringsetloc("No", dkey(22));
        } else if (cont == 7) {
            q = stringsetloc("Really erase it?", dkey(24));
            l = stringsetloc("Yes!", dkey(25));
            r = stringsetloc("No!", dkey(26));
        } else {
            l = stringsetloc("Start", dkey(19));
            r = stringsetloc("Back", dkey(18));
        }
        set_main_font();
        if (!q.empty()) shadow(80, y + 5, q, cont == 7 ? red : eng::Color(COL_B));
        const double c = MENUCOORD[size_t(MENU_NO)];
        shadow(90, y + 22, l, eng::Color(c == 0 ? COL_B : COL_A));
        shadow(180, y + 22, r, eng::Color(c == 1 ? COL_B : COL_A));
        HEARTX = c == 0 ? 75 : 165;
        HEARTY = 81 + 45 * MENUCOORD[size_t(pm)];
    } else {
        std::string place = PLACE[si];
        if (prev)
            place = COMPLETEFILE_PREV[si] == 1
                        ? stringsetloc("Your Room [Chapter 1 END]", dkey(35))
                        : stringsetloc("[Made on seeing credits.]", dkey(36));
        set_main_font();
        eng::draw_set_colour(eng::Color(col));
        draw_text_shadow_width(80, y + 22, place, 180);
    }
}

void DEVICE_MENU::draw_rows() {
    const double pm = prev_menu(MENU_NO);
    if (MENU_NO == 0 || MENU_NO == 2 || MENU_NO == 3 || MENU_NO == 5 || MENU_NO == 10) {
        const double c = MENUCOORD[size_t(MENU_NO)];
        static const double tx[9] = {65, 65, 65, 40, 125, 40, 125, 190, 190};
        static const double ty[9] = {72, 117, 162, 195, 195, 215, 215, 195, 215};
        const int k = std::clamp(int(c), 0, 8);
        HEARTX = tx[k] - ((k == 3 || k == 5) ? jamod : 0);
        HEARTY = ty[k];
    }
    set_main_font();
    if (MENU_NO >= 2) {
        const std::string cancel = (MENU_NO == 10 || MENU_NO == 11)
                                       ? stringsetloc("Don't Use Chapter 1 FILE", dkey(28))
                                       : stringsetloc("Cancel", dkey(27));
        shadow(55, 190, cancel, eng::Color(MENUCOORD[size_t(pm)] == 3 ? COL_B : COL_A));
    }
    if (MENU_NO == 0 || MENU_NO == 1) {
        jamod = lang_code() == "ja" ? 10 : 0;
        auto col = [&](int idx) { return eng::Color(MENUCOORD[0] == idx ? COL_B : COL_A); };
        shadow(54 - jamod, 190, stringsetloc("Copy", dkey(29)), col(3));
        shadow(140, 190, stringsetloc("Erase", dkey(30)), col(4));
        shadow(54 - jamod, 210, stringsetloc("Ch 1 Files", dkey(31)), col(5));
        shadow(204, 190, stringsetloc("Chapter Select", dkey(32)), col(7));
        if (CANQUIT == 1) shadow(204, 210, stringsetloc("End Program", dkey(33)), col(8));
        if (lang_code() == "ja") {
            eng::draw_set_font(eng::font_find("fnt_main"));
            shadow(140, 210, "English", col(6));
        } else {
            eng::draw_set_font(eng::font_find("fnt_ja_main"));
            shadow(136, 210, "日本語", col(6));
        }
        set_main_font();
    }
    // The version line and the makers' notice; no shadow.
    eng::draw_set_colour(eng::Color(COL_A));
    eng::draw_set_alpha(0.6);
    eng::draw_text_transformed(4, 231, "v" + version_text + "  (C) the VELMORISE team", 0.5, 0.5,
                               0);
    eng::draw_set_alpha(1);
}

void DEVICE_MENU::draw_message() {
    if (MESSAGETIMER <= 0) {
        const double s = MENU_NO;
        if (s == 0 || s == 1) TEMPCOMMENT = stringsetloc("Please select a file.", dkey(10));
        else if (s == 2) TEMPCOMMENT = stringsetloc("Choose a file to copy.", dkey(11));
        else if (s == 3) TEMPCOMMENT = stringsetloc("Choose a file to copy to.", dkey(12));
        else if (s == 4) TEMPCOMMENT = stringsetloc("The file will be overwritten.", dkey(13));
        else if (s >= 5 && s <= 7) TEMPCOMMENT = stringsetloc("Choose a file to erase.", dkey(14));
        else if (s == 10)
            TEMPCOMMENT = stringsetloc("Start Chapter 2 from Chapter 1's FILE.", dkey(15));
        else if (s == 11)
            TEMPCOMMENT = stringsetsubloc("This will start Chapter 2 in FILE Slot ~1.",
                                          MENUCOORD[10] + 1, dkey(16));
    }
    set_main_font();
    if (lang_code() == "ja") {
        eng::draw_set_halign(eng::fa_center);
        shadow(camerax() + 160, 30, TEMPCOMMENT, eng::Color(COL_B));
        eng::draw_set_halign(eng::fa_left);
    } else {
        shadow(40, 30, TEMPCOMMENT, eng::Color(COL_B));
    }
}

void DEVICE_MENU::draw() {
    set_main_font();
    eng::draw_set_halign(eng::fa_left);
    draw_backdrop();
    if (MENU_NO >= 0) {
        for (int i = 0; i < 3; ++i) draw_slot(i);
        draw_rows();
        draw_message();
        MESSAGETIMER -= 1;
    }
    auto glide = [](double& cur, double target) {
        if (std::fabs(target - cur) <= 2) cur = target;
        cur += (target - cur) / 2;
    };
    glide(HEARTXCUR, HEARTX);
    glide(HEARTYCUR, HEARTY);
    if (MENU_NO >= 0)
        eng::draw_sprite_ext(eng::sprite_find("spr_heartsmall"), 0, HEARTXCUR, HEARTYCUR, 1, 1, 0,
                             white, 1);
    eng::draw_set_font(eng::font_find("fnt_main"));
    eng::draw_set_colour(white);
    eng::draw_text(camerax() + 8, cameray() + 4, "CHAPTER " + txt::num_text(global.chapter));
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
    depth = 4 + eng::count<DEVICE_OBACK_4>();
}

void DEVICE_OBACK_4::step() {
    siner += 1;
    if (OBSPEED > 0) {
        image_alpha = 0.2 * std::sin(siner / 34);
        xstretch += OBSPEED;
        ystretch += OBSPEED;
    }
    if (b_insurance < 0) b_insurance += 0.01;
    if (ystretch > 2) {
        o_insurance += 0.01;
        if (o_insurance >= 0.5) instance_destroy();
    }
}

void DEVICE_OBACK_4::draw() {
    if (siner <= 2) return;
    const double a = 0.2 + image_alpha - o_insurance + b_insurance;
    const double sx = 1 + xstretch, sy = 1 + ystretch;
    for (auto [fx, fy] : {std::pair{1, 1}, {-1, 1}, {-1, -1}, {1, -1}})
        eng::draw_sprite_ext(sprite_index, 0, 160, 120, fx * sx, fy * sy, 0, white, a);
}
