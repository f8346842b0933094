// The bottom panel of the battle screen and the open command menu.
#include <algorithm>
#include <cmath>

#include "engine/assets/sprite_index.h"
#include "engine/base/mathx.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/draw_basic.h"
#include "engine/render/draw_sprite.h"
#include "engine/render/sprite_query.h"
#include "engine/render/layout.h"
#include "game/battle/battle_common.h"
#include "game/battle/battletext.h"
#include "game/battle/obj_battlecontroller.h"
#include "game/core/find.h"
#include "game/core/flags.h"
#include "game/state/globals.h"
#include "game/core/input.h"
#include "game/core/view.h"
#include "game/text/lang.h"
#include "game/text/msg.h"
#include "game/text/utf8.h"

// Asked with an ACT row's actor code; a false answer greys the row's name, just as too little
// tension does.
bool battle_act_partners_ok(double actor);

namespace {

// Red sits in the lowest byte: 65535 is red and green full, so yellow, and 128 is half red alone.
constexpr eng::Color white = 16777215, grey = 8421504, maroon = 128, green = 65280, yellow = 65535,
                     orange = 4235519;

eng::Color tired_blue() { return eng::Color(long(bt::merge_colour(16776960, 16711680, 0.3))); }

void flash(eng::Instance* i) {
    if (!i) return;
    // The menus call this on every frame the cursor rests on a target, so fsiner goes back to 0
    // only when the flash begins; resetting it each time would hold it at its start.
    if (bt::num(*i, "flash") != 1) bt::set(*i, "fsiner", 0);
    bt::set(*i, "flash", 1);
    bt::set(*i, "becomeflash", 1);
}

// The colour stays set after the call, so a shape drawn next needs its own draw_set_colour.
void text(double x, double y, const std::string& s, eng::Color c, double xs = 1, double ys = 1) {
    eng::draw_set_colour(c);
    eng::draw_text_transformed(x, y, s, xs, ys, 0);
}

// A name whose colour runs from left to right across its width, glyph by glyph.
void gradient_text(double x, double y, const std::string& s, eng::Color left, eng::Color right) {
    if (left == right) return text(x, y, s, left);
    // At least 1, so that text without width cannot cause a division by zero below.
    const double w = std::max(1.0, eng::string_width(s));
    double pen = x;
    eng::layout_group_begin(s);
    for (char32_t ch : txt::to_u32(s)) {
        const std::string g = txt::to_utf8(ch);
        // The colour is taken at the glyph's left edge: in a name 100 wide, a glyph starting at 50
        // gets an even mix. The last glyph therefore comes close to the right colour without quite
        // reaching it.
        const double t = (pen - x) / w;
        text(pen, y, g, eng::Color(long(bt::merge_colour(left, right, t))));
        pen += eng::string_width(g);
    }
    eng::layout_group_end();
}

std::string percent(double p) { return txt::arg_text(p) + "%"; }

bool companion_act_name_is_generic(const std::string& n) {
    return n == "Z-Action" || n == "A-Action" || n == "I-Action";
}

// The indices are not checked: enemy must be 0 to 2 and row 0 to 5. Vrell and empty slots get a
// single blank, which the caller replaces by the standard wording.
const std::string& companion_act_name(int character, size_t enemy, size_t row) {
    static const std::string none = " ";
    switch (character) {
        case 2: return global.actnamezun[enemy][row];
        case 3: return global.actnameakw[enemy][row];
        case 4: return global.actnameivr[enemy][row];
        default: return none;
    }
}

}  // namespace

// The panel's rise and fall, one frame: returns the new height and leaves `intro` updated.
double battle_panel_step(double bp, double& intro) {
    // Rising from 0 the height goes 30, 60, 90, 120, 133, 141, 145, 148, 150, 151 and then 152.
    // The last step is set outright because at 151 the gap of 1 rounds to a move of 0 and the
    // panel would never arrive.
    if (intro == 1) {
        if (bp < 151) {
            const double gap = 152 - bp;
            bp += gap < 40 ? std::round(gap / 2.5) : 30;
        } else {
            bp = 152;
            intro = 0;
        }
    } else if (intro == 2) {
        // Falling speeds up as the gap grows: from 152 the height goes 122, 92, 62, 26, 0. Unlike
        // the rise, the fall leaves intro at 2, and further calls keep the height at 0.
        if (bp > 0) {
            const double gap = 152 - bp;
            bp -= std::round(gap / 5) > 15 ? std::round(gap / 2.5) : 30;
        }
        if (bp <= 0) bp = 0;
    }
    return bp;
}

// Every enemy's list of what each companion in the party can do to it (key A held).
void obj_battlecontroller::draw_companion_overview() {
    scr_trel_set_draw_font("main");
    struct Who {
        int character;
        const BattleActs<double>* can;
        const BattleActs<std::string>* name;
        const char* prefix;
        const char* generic;
    };
    const Who who[3] = {{2, &global.canactzun, &global.actnamezun, "Z-Action", "Z-Action"},
                        {3, &global.canactakw, &global.actnameakw, "A-Action", "A-Action"},
                        {4, &global.canactivr, &global.actnameivr, "I-Action", "I-Action"}};
    for (size_t i = 0; i < 3; ++i) {
        if (global.monster[i] != 1) continue;
        eng::Instance* e = bt::enemy_object(double(i));
        // The enemy's own fields shift its box; when its instance is gone the box falls back to
        // the plain slot position.
        const double x = global.monsterx[i] - 200 + (e ? bt::num(*e, "sactionboxx") : 0);
        const double y = global.monstery[i] + (e ? bt::num(*e, "sactionboxy") : 0);
        int lines = 0;
        double widest = 0;
        for (const Who& w : who) {
            if (havechar[size_t(w.character - 1)] != 1) continue;
            // Only the first three of the six rows are listed.
            for (size_t r = 0; r < 3; ++r) {
                if ((*w.can)[i][r] != 1) continue;
                const std::string& n = (*w.name)[i][r];
                std::string line;
                // Zunka's standard action shows the bare prefix, while the other two get \" -
                // Standard\" added.
                if (n == w.generic)
                    line = w.character == 2 ? std::string(w.prefix) : std::string(w.prefix) + " - Standard";
                else
                    line = std::string(w.prefix) + " - " + n;
                // Measures the name without its prefix, since the box below already allows 120
                // pixels for a short line.
                if (n != w.generic) widest = std::max(widest, eng::string_width(n));
                text(x, y + 18 * lines, line, eng::Color(long(hpcolorsoft[size_t(w.character - 1)])));
                ++lines;
            }
        }
        if (lines == 0) continue;
        // The first 45 pixels of a name fit the plain box: a widest name of 70 moves the right
        // edge out by 25, to x + 145.
        const double m = std::max(0.0, widest - 45);
        eng::draw_set_colour(16711935);
        eng::draw_rectangle(x - 10, y, x + 120 + m, y + 18 * lines, true);
    }
    // The rest of draw() expects the big font it chose before calling here.
    scr_trel_set_draw_font("mainbig");
}

// The queen's shield, or the plug, as a second row of the enemy lists.
void obj_battlecontroller::draw_queen_lines(int menu, size_t h) {
    eng::Instance* q = find_named("obj_queen_enemy");
    if (!q) return;
    const bool plug = exists_named("obj_ulwickplug_enemy");
    text(xx + 80, yy + 407,
         plug ? stringsetloc("Ulwick", "obj_battlecontroller_slash_Draw_0_line_3_0")
              : stringsetloc("Shield", "obj_battlecontroller_slash_Draw_0_line_4_0"),
         grey);
    eng::draw_set_colour(grey);
    eng::draw_rectangle(xx + 520, yy + 418, xx + 600, yy + 433, false);
    const double maxhp = bt::num(*q, "shieldactmaxhp");
    // Ulwick's mercy counts to 100, while the shield is measured against its own maximum; a
    // maximum of 0 gives an empty bar instead of a division by zero.
    const double share = plug ? bt::num(*q, "ulwickmercy") / 100 : (maxhp > 0 ? bt::num(*q, "shieldacthp") / maxhp : 0);
    eng::draw_set_colour(yellow);
    // The share is clamped so that the yellow stays on the grey bar, 80 pixels wide: a share of
    // 0.25 fills 20.
    eng::draw_rectangle(xx + 520, yy + 418, xx + 520 + 80 * std::clamp(share, 0.0, 1.0), yy + 433, false);
    if (lang_code() == "ja") return;
    const double dx = menu == 13 && h > 0 ? 100 : 0;
    text(xx + 210 + dx, yy + 376,
         bt::num(*q, "shieldhp") > 1 ? stringsetloc("(Protected)", "obj_battlecontroller_slash_Draw_0_line_5_0")
                                     : stringsetloc("(Defenseless)", "obj_battlecontroller_slash_Draw_0_line_6_0"),
         white);
}

void obj_battlecontroller::draw() {
    if (exists_named("obj_ridodazuz_enemy")) {
        auto lerp = [&](double a, double b) {
            // One step per drawn frame, ten in all: sliding from 0 to 100, the fifth frame stands
            // at 50. At the tenth the state returns to 0 and the offset keeps its end value. The
            // timer is not set back here, so whatever starts a slide must start it from 0.
            gigaqueentimer += 1;
            gigaqueeny = a + (b - a) * std::min(gigaqueentimer / 10, 1.0);
            if (gigaqueentimer >= 10) gigaqueencon = 0;
        };
        switch (eng::to_int(gigaqueencon)) {
            case 1: lerp(0, 100); break;
            case 2: lerp(100, 0); break;
            case 3: gigaqueeny = 200; break;
            case 4: lerp(200, 0); break;
            case 5: lerp(0, 200); break;
            default: break;
        }
    }
    xx = camerax();
    // The slide is folded into yy, so everything below that is placed from yy moves with the
    // panel.
    yy = cameray() + gigaqueeny;
    // The panel moves one step for each call of draw(), so its speed follows the number of frames
    // drawn.
    bp = battle_panel_step(bp, intro);
    // How far the panel still is from its full height, added to yy: exactly yy once bp is 152.
    bpoff = yy + 152 - bp;
    eng::draw_set_colour(eng::c_black);
    eng::draw_rectangle(xx - 10, yy + 480 - bp - 4, xx + 700, yy + 481, false);
    eng::draw_set_colour(eng::Color(long(bcolor)));
    eng::draw_rectangle(xx - 10, yy + 480 - bp - 3, xx + 700, yy + 480 - bp - 2, false);
    eng::draw_rectangle(xx - 10, yy + 480 - bp + 34, xx + 700, yy + 480 - bp + 36, false);
    scr_charbox(*this);
    // The panel itself stays on screen during the fight, but the menus are drawn only while one of
    // the three slots is choosing.
    if (global.myfight != 0 || global.charturn > 2) return;

    const size_t h = size_t(std::clamp(global.charturn, 0.0, 2.0));
    const int menu = eng::to_int(global.bmenuno);
    const int character = bt::char_in(double(h));
    scr_trel_set_draw_font("mainbig");
    const bool ja = lang_code() == "ja";
    const int heart = eng::sprite_find("spr_heart");

    // These menus all list the enemies. Menu 13 shows the companion's action where the others have
    // the comment and HP bar.
    if (menu == 1 || menu == 3 || menu == 11 || menu == 12 || menu == 13) {
        const double cur = global.bmenucoord[size_t(menu)][h];
        eng::draw_sprite(heart, 0, xx + 55, yy + 385 + 30 * cur);
        flash(bt::enemy_object(cur));
        // Menu 13 starts its column of actions after the longest name, so that the actions line up
        // below each other.
        double widest = 0;
        for (size_t i = 0; i < 3; ++i)
            if (global.monster[i] == 1) widest = std::max(widest, eng::string_width(global.monstername[i]));
        for (size_t i = 0; i < 3; ++i) {
            if (global.monster[i] != 1) continue;
            // The row follows the slot, not the count of enemies left: with slot 1 empty, slot 2
            // still stands on the third row, where the cursor for 2 points.
            const double y = yy + 375 + 30 * double(i);
            eng::Color left = white, right = white;
            const bool tired = global.monsterstatus[i] == 1;
            const double w = eng::string_width(global.monstername[i]);
            // Encounter 31 shows the tired mark but not the tired colour.
            if (tired && global.encounterno != 31) left = right = tired_blue();
            if (tired) eng::draw_sprite(eng::sprite_find("spr_tiredmark"), 0, xx + 80 + w + 40, yy + 385 + 30 * double(i));
            // An enemy that can be spared turns yellow. If it is tired as well, only the left end
            // does, and the name runs from yellow to blue, or to white in encounter 31.
            if (global.mercymod[i] >= global.mercymax[i]) {
                left = yellow;
                if (!tired) right = yellow;
                if (hidemercy != 1)
                    eng::draw_sprite(eng::sprite_find("spr_sparestar"), 0, xx + 80 + w + 20, yy + 385 + 30 * double(i));
            }
            gradient_text(xx + 80, y, global.monstername[i], left, right);
            if (menu != 13) {
                const std::string& note = global.monstercomment[i];
                const double nx = xx + 80 + w + 60;
                // In Japanese the comment is squeezed to half width and left out where it would
                // run into the HP bar at 420: with a name 150 wide, a note of 200 ends at 390 and
                // is drawn, one of 260 would end at 420 and is not.
                if (!ja)
                    text(nx, y, note, grey);
                else if (80 + w + 60 + eng::string_width(note) / 2 < 415)
                    text(nx, y, note, grey, 0.5, 1);
                eng::draw_set_colour(maroon);
                eng::layout_note_box("enemy hp bar", xx + 420, y + 5, xx + 500, y + 20, 0);
                eng::draw_rectangle(xx + 420, y + 5, xx + 500, y + 20, false);
                const double frac = global.monstermaxhp[i] > 0 ? global.monsterhp[i] / global.monstermaxhp[i] : 0;
                eng::draw_set_colour(green);
                eng::draw_rectangle(xx + 420, y + 5, xx + 420 + frac * 80, y + 20, false);
                text(xx + 424, yy + 364, "HP", white, 1, 0.5);
                // Rounded up, so an enemy with 1 HP of 300 left shows 1% and not 0%.
                text(xx + 424, y + 5, percent(std::ceil(frac * 100)), white, 1, 0.5);
            } else {
                std::string name = stringsetloc("Standard", "obj_battlecontroller_slash_Draw_0_line_1_0");
                // Menu 2's cursor still holds the row picked before the target was asked for, and
                // so names the action here.
                const std::string& own = companion_act_name(character, i, size_t(std::clamp(global.bmenucoord[2][h], 0.0, 5.0)));
                if (character >= 2 && !companion_act_name_is_generic(own)) name = own;
                const double nx = xx + 80 + widest + 60;
                // The action must end before the mercy bar at 520. With 150 pixels of room, a name
                // 200 wide is drawn at 0.75 of its width.
                const double room = xx + 514 - nx;
                const double sw = eng::string_width(name);
                text(nx, y, name, eng::Color(long(hpcolorsoft[size_t(std::clamp(character, 1, 4) - 1)])), sw > room && sw > 0 ? room / sw : 1, 1);
            }
            if (hidemercy != 1) {
                // Rounded up and capped at 100. The bar is 80 pixels wide, so each percent takes
                // 0.8 of a pixel: 50% fills 40.
                const double p = std::min(100.0, std::ceil(global.mercymod[i] / global.mercymax[i] * 100));
                eng::draw_set_colour(eng::Color(long(bt::merge_colour(orange, 255, 0.5))));
                eng::layout_note_box("mercy bar", xx + 520, y + 5, xx + 600, y + 20, 0);
                eng::draw_rectangle(xx + 520, y + 5, xx + 600, y + 20, false);
                if (global.mercymod[i] > 0 && cantspare[i] == 0) {
                    eng::draw_set_colour(yellow);
                    eng::draw_rectangle(xx + 520, y + 5, xx + 520 + p * 0.8, y + 20, false);
                }
                text(xx + 524, yy + 364, stringsetloc("MERCY", "obj_battlecontroller_slash_Draw_0_line_2_0"), white,
                     ja ? 0.5 : 1, 0.5);
                if (cantspare[i] == 0) {
                    text(xx + 524, y + 5, percent(p), maroon, 1, 0.5);
                } else {
                    // An enemy that cannot be spared gets its bar crossed out in place of a
                    // percentage.
                    eng::draw_set_colour(maroon);
                    eng::draw_line_width(xx + 519, y + 5, xx + 600, y + 20, 2);
                    eng::draw_line_width(xx + 519, y + 20, xx + 600, y + 5, 2);
                }
            }
        }
    }

    if (menu == 2 || menu == 4) {
        // The old menu reads lists kept per character, the newer one lists kept per party slot, so
        // the first index differs between the two throughout this block.
        const bool old = global.flag[velflags::oldspellmenu] == 1;
        const double cur = global.bmenucoord[size_t(menu)][h];
        // Twelve entries are split into two pages of six, two to a row: cursor 8 is on the second
        // page as local 2, which is the left column of the second row.
        const double page = cur > 5 ? 1 : 0;
        const double local = cur - 6 * page;
        const double heartx = std::fmod(local, 2) == 0 ? 10 : (menu == 4 && ja ? 240 : 230);
        eng::draw_sprite(heart, 0, xx + heartx, yy + 385 + 30 * std::floor(local / 2));
        bool tired = false;
        for (size_t e = 0; e < 3; ++e) tired |= global.monster[e] == 1 && global.monsterstatus[e] == 1;
        const size_t c = size_t(std::min(character, 5));
        for (int k = 0; k < 6; ++k) {
            const size_t n = size_t(6 * page + k);
            const double ex = xx + (k % 2 == 0 ? 30 : 260), ey = yy + 375 + 30 * (k / 2);
            if (menu == 2) {
                const double id = old ? global.spell[size_t(character)][n] : global.battlespell[h][n];
                if (id == 0) continue;
                const std::string& name = old ? global.spellnameb[c][n] : global.battlespellname[h][n];
                const double cost = old ? global.spellcost[c][n] : global.battlespellcost[h][n];
                eng::Color col = white;
                if (!old && global.battlespellspecial[h][n] >= 1) col = eng::Color(long(hpcolorsoft[size_t(std::clamp(character, 1, 4) - 1)]));
                // Too high a cost comes first: an entry that cannot be paid for is grey even when
                // it would otherwise be special or tired blue. Entries 3 and 8 turn blue while an
                // enemy is tired, in the old menu only in the left column.
                if (cost > global.tension)
                    col = grey;
                else if ((id == 3 || id == 8) && tired && global.encounterno != 31 && (!old || k % 2 == 0))
                    col = tired_blue();
                text(ex, ey, name, col);
            } else {
                // The item lists are indexed by entry first and slot second, the other way round
                // from the spell lists.
                if (tempitem[n][h] == 0) continue;
                const std::string& name = tempitemnameb[n][h];
                const double sw = eng::string_width(name);
                // Names wider than the 200 pixels of a column are narrowed to fit: 250 wide gives
                // a scale of 0.8.
                text(ex, ey, name, white, sw > 200 ? 200 / sw : 1, 1);
            }
        }
        const size_t n = size_t(std::clamp(cur, 0.0, 11.0));
        const double dx = ja ? 496 : 500;
        if (menu == 2) {
            const std::string& desc = old ? global.spelldescb[c][n] : global.battlespelldesc[h][n];
            const double cost = old ? global.spellcost[c][n] : global.battlespellcost[h][n];
            text(xx + dx, yy + 375, string_hash_to_newline_ex(desc), grey);
            const double pc = std::round(cost / global.maxtension * 100);
            // The newer menu leaves out a cost that rounds to 0%, while the old one prints it.
            if (old || pc > 0) text(xx + 500, yy + 440, txt::arg_text(pc) + "% TP", orange);
        } else {
            text(xx + dx, yy + 375, string_hash_to_newline_ex(tempitemdescb[n][h]), grey);
            const double bob = 2 * std::sin(s_siner / 10);
            const int arrow = eng::sprite_find("spr_morearrow");
            // The down arrow appears only if there is a seventh item, the first on the second
            // page. The up arrow is the same sprite turned over, and its bob is subtracted so that
            // the two mirror each other.
            if (page == 0 && global.item[6] != 0) eng::draw_sprite(arrow, 0, xx + 470, yy + 445 + bob);
            if (page == 1) eng::draw_sprite_ext(arrow, 0, xx + 470, yy + 395 - bob, 1, -1, 0, white, 1);
        }
    }

    if (menu == 9) {
        // The target comes from menu 11's cursor, so that menu must have set it before this one
        // opens.
        thisenemy = global.bmenucoord[11][h];
        const size_t e = size_t(std::clamp(thisenemy, 0.0, 2.0));
        const double cur = global.bmenucoord[9][h];
        eng::draw_sprite(heart, 0, xx + (std::fmod(cur, 2) == 0 ? 10 : 230), yy + 385 + 30 * std::floor(cur / 2));
        for (size_t n = 0; n < 6; ++n) {
            // The whole row is copied before the empty ones are skipped, so the controller's
            // fields match this enemy for all six rows on every frame the menu is drawn.
            canact[n] = global.canact[e][n];
            acttpcost[n] = global.actcost[e][n];
            actsimul[n] = global.actsimul[e][n];
            actname[n] = global.actname[e][n];
            actdesc[n] = global.actdesc[e][n];
            if (canact[n] != 1) continue;
            const double ex = xx + (n % 2 == 0 ? 30 : 260), ey = yy + 375 + 30 * double(n / 2);
            const double actor = global.actactor[e][n];
            double off = 0;
            // Each head keeps to the 30 pixels the name moves over for it, so no head covers
            // the name's first letters.
            auto head_at = [&](const char* spr, eng::Color col) {
                const int s = eng::sprite_find(spr);
                const double w = eng::sprite_get_width(s);
                // A wider head is shrunk to fit: 40 pixels gives a scale of 0.75. Narrower heads
                // keep their size but still take the full 30.
                const double k = w > 30 ? 30 / w : 1;
                eng::draw_sprite_ext(s, 0, ex + off, ey, k, k, 0, col, 1);
                off += 30;
            };
            auto head = [&](int who, const char* spr) {
                // Partners missing from the party or out of HP get a grey head.
                const bool ok = havechar[size_t(who - 1)] == 1 && global.hp[size_t(who)] > 0;
                head_at(spr, ok ? white : grey);
            };
            if (actor == 2 || actor == 4) head(2, "spr_headzunka");
            if (actor == 3 || actor == 4) head(3, "spr_headakwen");
            if (actor == 5) head(4, "spr_headivrana");
            // The final form's last ACT is a call for help: it shows whom Vrell is calling.
            if (n == 0)
                if (eng::Instance* neo = find_named("obj_jubbert_neo_enemy"))
                    if (bt::num(*neo, "myself") == double(e)) {
                        // 1 and 2 show Akwen, 3 and 4 Zunka, 5 and up Ivrana; at 0 nobody is being
                        // called and no head is drawn.
                        const double call = bt::num(*neo, "savemeactcon");
                        const char* who = call >= 5 ? "spr_headivrana" : call >= 3 ? "spr_headzunka" : "spr_headakwen";
                        if (call > 0) head_at(who, white);
                    }
            const bool ok = battle_act_partners_ok(actor) && global.tension >= acttpcost[n];
            const double sw = eng::string_width(actname[n]);
            // The name gets what the heads leave of 206 pixels, but is never squeezed below half.
            // After two heads 146 remain, so a name 200 wide is drawn at 0.73.
            const double xs = sw > 0 ? std::clamp((206 - off) / sw, 0.5, 1.0) : 1;
            text(ex + off, ey, actname[n], ok ? white : grey, xs, 1);
        }
        const size_t n = size_t(std::clamp(cur, 0.0, 5.0));
        static std::string desc;  // the description shown, drawn every frame the menu is open
        string_hash_to_newline_ex_into(desc, actdesc[n]);
        text(xx + 500, yy + 375, desc, grey);
        // The cost is shown as a share of the full tension bar: 80 out of 250 reads as 32%.
        if (global.tensionselect > 0)
            text(xx + 500, yy + 440, txt::arg_text(std::round(acttpcost[n] / global.maxtension * 100)) + "% TP", orange);
        flash(bt::enemy_object(thisenemy));
    }

    // Comes after the menus, so the boxes lie over whatever they overlap.
    if (eng::keyboard_check('A') && global.flag[velflags::oldspellmenu] == 0 && (menu == 2 || menu == 11 || menu == 13))
        draw_companion_overview();
    if (exists_named("obj_queen_enemy") && (menu == 1 || menu == 3 || menu == 11 || menu == 12 || menu == 13))
        draw_queen_lines(menu, h);

    if (menu == 7 || menu == 8) {
        const double cur = global.bmenucoord[size_t(menu)][h];
        eng::draw_sprite(heart, 0, xx + 55, yy + 385 + 30 * cur);
        flash(bt::hero_object(cur));
        for (size_t i = 0; i < 3; ++i) {
            const int c = bt::char_in(double(i));
            // An empty slot leaves its row blank, so the cursor value always equals the slot.
            if (c == 0) continue;
            const double y = yy + 375 + 30 * double(i);
            text(xx + 80, y, global.charname[size_t(c)], white);
            eng::draw_set_colour(maroon);
            eng::layout_note_box("hero hp bar", xx + 400, y + 5, xx + 500, y + 20, 0);
            eng::draw_rectangle(xx + 400, y + 5, xx + 500, y + 20, false);
            const double frac = global.maxhp[size_t(c)] > 0 ? global.hp[size_t(c)] / global.maxhp[size_t(c)] : 0;
            // A fallen hero's HP may be below 0, which would stretch the green out to the left of
            // the bar, so it is skipped.
            if (frac > 0) {
                eng::draw_set_colour(green);
                eng::draw_rectangle(xx + 400, y + 5, xx + 400 + frac * 100, y + 20, false);
            }
        }
    }
    // The draw colour outlives this call, so it is put back to white for whatever is drawn next.
    eng::draw_set_colour(white);
}
