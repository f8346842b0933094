/*
 * Opens the battle message box and draws the party panels. The message calls create a writer and a
 * face at fixed places in the view and leave their ids on the caller. The panel calls work on a
 * PanelView copy: read_view fills it from the caller, the drawing changes it, and write_view
 * stores back the values that animate. The drawing itself advances those animations, so one call
 * stands for one frame, and without the write-back the bars and panel lifts would start over each
 * time.
 */
#include "game/battle/battletext.h"

#include <array>
#include <algorithm>
#include <cmath>

#include "engine/assets/sprite_index.h"
#include "engine/base/mathx.h"
#include "engine/core/world.h"
#include "engine/render/draw_basic.h"
#include "engine/render/draw_sprite.h"
#include "engine/render/layout.h"
#include "game/battle/battle_common.h"
#include "game/battle/obj_battlecontroller.h"
#include "game/core/find.h"
#include "game/state/globals.h"
#include "game/core/view.h"
#include "game/text/lang.h"
#include "game/text/msg.h"
#include "game/text/obj_face.h"
#include "game/text/obj_writer.h"

// global.fc has to be chosen before this call, because the layout is decided here once. The face
// object is made even when fc is 0; only the text position depends on it.
double scr_battletext(eng::Instance& self) {
    const double xx = camerax(), yy = cameray();
    bt::set(self, "xx", xx);
    bt::set(self, "yy", yy);
    auto* w = eng::world().create<obj_writer>(xx + 30, yy + 376);
    auto* face = eng::world().create<obj_face>(xx + 26, yy + 380);
    w->dialoguer = 1;
    w->facer = 1;
    // With a face showing, the text starts 116 pixels further right so that it clears the
    // portrait, and the line length is set to match.
    if (global.fc != 0) {
        w->charline = 26;
        w->writingx += 116;
    }
    bt::set(self, "battlewriter", w->id);
    bt::set(self, "myface", face->id);
    return w->id;
}

// The two globals must be set before the shared call, which reads fc for its layout. They stay
// changed afterwards, so a later scr_battletext also runs without a face until someone sets fc
// again.
double scr_battletext_default(eng::Instance& self) {
    global.fc = 0;
    global.typer = 4;
    return scr_battletext(self);
}

namespace {

// What the panels are drawn from, read from the battle controller's own fields or, for any
// other caller, by name.
struct PanelView {
    std::array<double, 4> havechar{}, charpos{}, hpcolor{}, mmy{};
    double bp = 0, bpoff = 0, chartotal = 0, bcolor = 0, s_siner = 0, charcolor = 0;
    double yy = 0;  // the caller's view top, which a battle may slide down with its panel
};

// The controller's fields are copied directly; other callers are read by name. On the by-name path
// charcolor is not read and stays 0, so a caller that needs it must fetch it itself. An array the
// caller lacks stays all zero, which for havechar means that no panel is drawn.
PanelView read_view(eng::Instance& self) {
    PanelView v;
    if (auto* c = dynamic_cast<obj_battlecontroller*>(&self)) {
        v.havechar = c->havechar, v.charpos = c->charpos, v.hpcolor = c->hpcolor, v.mmy = c->mmy;
        v.bp = c->bp, v.bpoff = c->bpoff, v.chartotal = c->chartotal, v.bcolor = c->bcolor;
        v.s_siner = c->s_siner, v.charcolor = c->charcolor;
        v.yy = c->yy;
        return v;
    }
    auto arr = [&](const char* name, std::array<double, 4>& out) {
        // A declared field is read an element at a time where it stands: the whole of it as a
        // value would ask the heap for an array every frame the panels are drawn.
        if (const eng::FieldDesc* f = self.type_info().find_field(name); f && f->get_path) {
            eng::Value e;
            // The slot index is passed as a path of length one. Reading stops at the first slot
            // that fails or is undefined, so a shorter field leaves its remaining slots at 0.
            for (size_t i = 0; i < 4 && f->get_path(&self, &i, 1, e, nullptr) && !e.is_undefined(); ++i)
                out[i] = e.num();
            return;
        }
        const eng::Value a = self.field(name);
        if (!a.is_array()) return;
        for (size_t i = 0; i < 4 && i < a.arr().size(); ++i) out[i] = a.arr()[i].num();
    };
    arr("havechar", v.havechar), arr("charpos", v.charpos), arr("hpcolor", v.hpcolor), arr("mmy", v.mmy);
    v.bp = bt::num(self, "bp"), v.bpoff = bt::num(self, "bpoff"), v.chartotal = bt::num(self, "chartotal");
    v.bcolor = bt::num(self, "bcolor"), v.s_siner = bt::num(self, "s_siner");
    // A caller without a numeric yy gets the camera's top edge instead.
    v.yy = self.field("yy").is_number() ? bt::num(self, "yy") : cameray();
    return v;
}

// Only mmy, s_siner and charcolor go back, since drawing changes nothing else. The other members
// are inputs, and a change made to them in the view is lost.
void write_view(eng::Instance& self, const PanelView& v) {
    if (auto* c = dynamic_cast<obj_battlecontroller*>(&self)) {
        c->mmy = v.mmy, c->s_siner = v.s_siner, c->charcolor = v.charcolor;
        return;
    }
    // A declared four-slot field takes the slots where it stands, as reading them did.
    const eng::FieldDesc* f = self.type_info().find_field("mmy");
    // All four slots are probed before any is written. If one does not read back as a number, the
    // whole array is replaced by a new one, so slots are not written one by one into a field that
    // cannot hold them.
    bool slots = f && f->set_path && f->get_path;
    for (size_t i = 0; slots && i < 4; ++i) {
        eng::Value e;
        slots = f->get_path(&self, &i, 1, e, nullptr) && e.is_number();
    }
    if (slots) {
        for (size_t i = 0; i < 4; ++i) (void)f->set_path(&self, &i, 1, eng::Value(v.mmy[i]), nullptr);
    } else {
        eng::ValueArray m(v.mmy.begin(), v.mmy.end());
        self.set_var("mmy", eng::Value(std::move(m)));
    }
    bt::set(self, "s_siner", v.s_siner);
    bt::set(self, "charcolor", v.charcolor);
}

// Twelve bars share one cycle, each 10 * pi / 60, or 30 degrees, ahead of the last, so together
// they cover the full circle. s_siner grows by 2 a call, which makes a full cycle last about 188
// calls.
void selection(PanelView& v, double x, double y) {
    v.s_siner += 2;
    const double siner = v.s_siner;
    eng::draw_set_colour(eng::Color(long(v.charcolor)));
    eng::draw_rectangle(x, y, x + 210, y + 3, false);
    for (int i = 0; i < 12; ++i) {
        const double a = (siner + 10 * M_PI * i) / 60;
        const double alpha = std::sin(a);
        // Bars in the negative half of their cycle are skipped, as their sine would give a
        // negative alpha.
        if (alpha <= 0) continue;
        eng::draw_set_alpha(alpha);
        eng::draw_rectangle(x, y - 3, x + 1, y + 33, false);
        eng::draw_rectangle(x + 211, y - 3, x + 212, y + 33, false);
        // Past the peak, while the sine falls from 1 to 0, a second pair of bars moves inward and
        // fades. At sine 1 they stand at x and x + 210, at 0.5 they are at x + 15 and x + 195.
        if (std::cos(a) < 0) {
            const double l = x + 30 - 30 * std::sin(a), r = x + 180 + 30 * std::sin(a);
            eng::draw_rectangle(l, y, l + 1, y + 33, false);
            eng::draw_rectangle(r, y, r + 1, y + 33, false);
        }
    }
    // Alpha is shared drawing state; left as it was, the panel drawn next would take on the last
    // bar's fade.
    eng::draw_set_alpha(1);
}

}  // namespace

// charcolor is fetched separately because read_view leaves it at 0 for callers other than the
// controller. Without this line the bars would use colour 0 and write_view would then store that 0
// on the caller.
void scr_selectionmatrix(eng::Instance& self, double x, double y) {
    PanelView v = read_view(self);
    v.charcolor = bt::num(self, "charcolor");
    selection(v, x, y);
    write_view(self, v);
}

namespace {

// Both tables are indexed by character, in the order of havechar, not by the panel's place on
// screen.
const char* head_sprites[4] = {"spr_headvrell", "spr_headzunka", "spr_headakwen", "spr_headivrana"};
const char* name_sprites[4] = {"spr_bnamevrell", "spr_bnamezunka", "spr_bnameakwen", "spr_bnameivrana"};

bool any_living_enemy(bool (*test)(size_t)) {
    for (size_t e = 0; e < 3; ++e)
        if (global.monster[e] == 1 && test(e)) return true;
    return false;
}

// The row is the party size and the column the panel's place: the second of two panels gets 322,
// the second of three 213. Both indexes are clamped, so a total of 4 uses the row for 3.
double panel_x(double slot, double total) {
    static const double offsets[4][3] = {{0, 0, 0}, {213, 0, 0}, {108, 322, 0}, {0, 213, 426}};
    const int t = int(std::clamp(total, 0.0, 3.0));
    return offsets[t][size_t(std::clamp(slot, 0.0, 2.0))];
}

}  // namespace

// c picks the character and its sprites, colour and health, while slot is the place that character
// holds on screen. Turn, cursor and face action go by slot, so the two must not be swapped.
void scr_charbox(eng::Instance& self) {
    PanelView v = read_view(self);
    const double vx = camerax(), vy = v.yy;
    const double bp = v.bp, bpoff = v.bpoff, total = v.chartotal;
    const bool fighting = global.fighting == 1;
    for (size_t c = 0; c < 4; ++c) {
        if (v.havechar[c] != 1) continue;
        const double slot = v.charpos[c];
        const double x = vx + panel_x(slot, total);
        const bool active = fighting && global.charturn == slot;
        double& mmy = v.mmy[c];
        if (fighting) {
            // Each test sees the value the line before it left, so the rise starts fast and slows
            // down: from 0 it goes to -12, -18, -24, then by 2 until it rests at -32.
            if (active) {
                if (mmy > -32) mmy -= 2;
                if (mmy > -24) mmy -= 4;
                if (mmy > -16) mmy -= 6;
                if (mmy > -8) mmy -= 8;
            } else {
                // The way down is quicker and ends exactly on 0: -32, -17, -2, 0.
                mmy = mmy < -14 ? mmy + 15 : 0;
            }
        }
        const double lift = fighting ? mmy : 0;
        const double colour = v.hpcolor[c];
        // selection draws in this colour, so it has to be set before the call below. After the
        // loop the caller is left with the colour of the last panel drawn.
        v.charcolor = colour;
        const double top = vy + 480 - bp;
        if (active && global.myfight == 0) selection(v, x, top);
        if (fighting) {
            const char* icons[5] = {"spr_btfight", c == 0 ? "spr_btact" : "spr_bttech", "spr_btitem", "spr_btspare",
                                    "spr_btdefend"};
            const double cursor = global.bmenucoord[0][size_t(std::clamp(slot, 0.0, 2.0))];
            for (int k = 0; k < 5; ++k) {
                const int spr = scr_trel_get_sprite(icons[k]);
                eng::draw_sprite(spr, active && cursor == k ? 1 : 0, x + 20 + 35 * k, vy + 485 - bp);
            }
            if (active) {
                const double glow = 0.4 + 0.4 * std::sin(global.time / 6);
                if (any_living_enemy([](size_t e) { return global.mercymod[e] >= 100; }))
                    eng::draw_sprite_ext(scr_trel_get_sprite("spr_btspare"), 2, x + 125, vy + 485 - bp, 1, 1, 0,
                                         eng::c_white, glow);
                const bool tired = any_living_enemy([](size_t e) { return global.monsterstatus[e] == 1; });
                // Only characters 2 and 3 have a tension cost here; the -1 for the others keeps
                // the glow off. It lands on the second icon, at x + 20 + 35.
                const double need = c == 2 ? 40 : c == 3 ? 80 : -1;
                if (need > 0 && tired && global.tension >= need && global.encounterno != 31)
                    eng::draw_sprite_ext(scr_trel_get_sprite("spr_bttech"), 2, x + 55, vy + 485 - bp, 1, 1, 0,
                                         eng::c_white, glow);
            }
        }
        // A charselect of 3 lights the rim of every panel at once.
        const bool rim = active || global.charselect == slot || global.charselect == 3;
        eng::draw_set_colour(eng::Color(long(rim ? colour : v.bcolor)));
        eng::draw_rectangle(x, vy + 477 - bp + lift, x + 212, vy + 478 - bp, false);
        eng::draw_set_colour(eng::c_black);
        // Drawn after the icons on purpose. With no lift this box spans 479 to 513 and covers the
        // icon row at 485; at a lift of -32 it ends at 481 and uncovers it.
        eng::draw_rectangle(x + 2, vy + 479 - bp + lift, x + 210, vy + 513 - bp + lift, false);
        const double y0 = bpoff + (fighting ? 336 : 430) + lift;
        // Health arrays start at 1 for the first character, hence the shift by one.
        const int ch = int(c + 1);
        const double face = fighting ? global.faceaction[size_t(std::clamp(slot, 0.0, 2.0))] : 0;
        eng::Instance* robot = c == 0 ? find_named("o_boxingcontroller") : nullptr;
        if (robot) {
            // In the boxing duel Vrell's panel stands for the robot.
            static const double frames[4] = {1, 3, 2, 0}, offs[4] = {41, 43, 43, 36};
            // The value indexes two four-entry tables, so it is clamped to 0-3 first.
            const size_t k = size_t(std::clamp(bt::num(*robot, "headsprite"), 0.0, 3.0));
            const double sc = k == 3 ? 1.6 : 2;
            eng::draw_sprite_ext(eng::sprite_find("spr_headthrash"), frames[k], x + offs[k], y0 + 8, sc, sc, 0,
                                 eng::c_white, 1);
            eng::draw_sprite(scr_trel_get_sprite("spr_bnamethrash"), 0, x + 51, y0 + 3);
        } else {
            eng::draw_sprite(eng::sprite_find(head_sprites[c]), face, x + 13, y0);
            eng::draw_sprite(scr_trel_get_sprite(name_sprites[c]), 0, x + 51, y0 + 3);
        }
        eng::draw_sprite(eng::sprite_find("spr_hpname"), 0, x + 109, y0 + 11);
        const bool robot_down = robot && bt::num(*robot, "dead") == 1;
        const double hp = robot_down ? 0 : global.hp[size_t(ch)], max = global.maxhp[size_t(ch)];
        eng::Color numc = eng::c_white;
        // The test on max avoids a division by zero. The check for zero health comes second so
        // that it wins over the low-health colour: 20 of 80 takes the first, 0 of 80 the second.
        if (max > 0 && hp / max <= 0.25) numc = 65535;
        if (hp <= 0) numc = 255;
        eng::draw_set_font(eng::to_int(global.hpfont));
        eng::draw_set_colour(numc);
        eng::draw_set_halign(eng::fa_right);
        // Three digits fit either side of the slash; a value past them shows as its end.
        eng::draw_text(x + 160, y0 - 2, txt::arg_text(std::clamp(hp, -999.0, 999.0)));
        eng::draw_text(x + 205, y0 - 2, txt::arg_text(std::clamp(max, -999.0, 999.0)));
        eng::draw_set_halign(eng::fa_left);
        eng::draw_sprite(eng::sprite_find("spr_hpslash"), 0, x + 159, y0 - 4);
        eng::draw_set_colour(128);
        eng::layout_note_box("panel hp bar", x + 128, y0 + 11, x + 203, y0 + 19, 0);
        eng::draw_rectangle(x + 128, y0 + 11, x + 203, y0 + 19, false);
        if (hp > 0 && max > 0) {
            eng::draw_set_colour(eng::Color(long(colour)));
            // Rounding up keeps at least one pixel for a living character: 1 of 160 is 0.47 and
            // shows as 1. The cap at 1.0 keeps health above the maximum inside the 75-pixel bar.
            eng::draw_rectangle(x + 128, y0 + 11, x + 128 + std::ceil(std::min(hp / max, 1.0) * 75), y0 + 19, false);
        }
    }
    eng::draw_set_colour(eng::c_white);
    write_view(self, v);
}
