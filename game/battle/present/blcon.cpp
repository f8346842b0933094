#include "game/battle/present/blcon.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/render/draw.h"
#include "engine/render/layout.h"
#include "game/battle/present/present_util.h"
#include "game/state/globals.h"
#include "game/text/obj_writer.h"
#include "game/text/utf8.h"

VEL_REGISTER(obj_battleblcon) {}

obj_battleblcon::obj_battleblcon() { sprite_index = bp::spr("spr_battleblcon"); }

double blcon_ja_width(const std::string& msg, double hspace) {
    const std::u32string s = txt::to_u32(msg);
    double line = 0, best = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const char32_t c = s[i];
        if (c == U'&' || c == U'\n') {
            line = 0;
            continue;
        }
        if (c == U'^' || c == U'*') {
            ++i;
            continue;
        }
        if (c == U'\\') {
            i += 2;
            continue;
        }
        if (c == U'/' || c == U'%') continue;
        line += (c < 256 || (c >= 0xFF61 && c <= 0xFF9F)) ? hspace / 2 : hspace;
        best = std::max(best, line);
    }
    return best + 10;
}

void obj_battleblcon::create() {
    image_speed = 0;
    auto* w = eng::instance_create<obj_writer>(x + 5, y + 5);
    w->depth = 9999999;
    mywriter = w->id;
}

void obj_battleblcon::step() {
    if (!eng::get<obj_writer>(int(mywriter))) instance_destroy();
}

void obj_battleblcon::draw() {
    auto* w = eng::get<obj_writer>(int(mywriter));
    if (!w) return;
    w->depth = depth - 5;
    if (auto_length == 0) {
        draw_self();
        return;
    }
    if (w->formatted != 1) return;
    if (init == 0) {
        init = 1;
        initwritingx = w->writingx;
        initwritingy = w->writingy;
    }
    stringmax = w->stringmax;
    linecount = w->linecount;
    hspace = w->hspace;
    vspace = w->vspace;
    balloonwidth = stringmax * hspace + 10;
    balloonheight = (linecount + 1) * vspace + 5;
    if (global.lang.is_string() && global.lang.str() == "ja")
        balloonwidth = blcon_ja_width(w->mystring, hspace);
    if (side == 1) {
        writingx = initwritingx - (balloonwidth + 20);
    } else {
        xoffset = 20;
        writingx = initwritingx;
    }
    writingy = initwritingy - balloonheight / 2;
    w->writingx = writingx;
    w->writingy = writingy;

    const int tail = bp::spr("spr_battleblcon_parts");
    const double th = balloonheight < 40 ? 0.5 : 1;
    if (side == -1) eng::draw_sprite_ext(tail, 4, x - xoffset, y, -1, th, 0, eng::c_white, 1);
    else eng::draw_sprite_ext(tail, 4, x, y, 1, th, 0, eng::c_white, 1);
    eng::draw_set_colour(eng::c_white);
    const double l = writingx, t = writingy, wd = balloonwidth, ht = balloonheight;
    eng::layout_note_box("speech balloon", l - 10, t - 10, l + wd, t + ht, 0);
    eng::draw_rectangle(l - 10, t - 5, l + wd, t + ht - 5, false);
    eng::draw_rectangle(l - 5, t - 10, l + wd - 5, t + ht, false);
}
