// The recruits: a list, a detail page per recruit and, in the cafe, a choice of seat.
#include <algorithm>
#include <cmath>

#include "engine/assets/sprite.h"
#include "engine/assets/sprite_index.h"
#include "engine/base/mathx.h"
#include "engine/core/world.h"
#include "engine/render/draw.h"
#include "game/core/input.h"
#include "game/core/sound.h"
#include "game/overworld/ow_bridge.h"
#include "game/core/user_events.h"
#include "game/items/recruits.h"
#include "game/menus/obj_fusionmenu.h"
#include "game/menus/obj_npc_cafe.h"
#include "game/menus/page_kit.h"
#include "game/state/globals.h"
#include "game/text/lang.h"
#include "game/text/msg.h"
#include "game/text/prompts.h"

namespace {

// A console counts as pad play outright. Elsewhere the controller object decides, and if none
// exists the prompts fall back to key names.
bool pad_prompts() {
    if (global.is_console) return true;
    obj_gamecontroller* g = eng::find<obj_gamecontroller>();
    return g && g->gamepad_active != 0;
}

// Gives 0 for a value that is no array, an index past the end or an entry that is no number, so a
// short list leaves a gap instead of reading out of range.
double num_at(const eng::Value& v, size_t i) {
    if (!v.is_array() || i >= v.arr().size()) return 0;
    return v.arr()[i].is_number() ? v.arr()[i].num() : 0;
}
// The same guard for text, with a single space as the filler. Entries inside the range are
// converted with str(), whatever their type.
std::string str_at(const eng::Value& v, size_t i) {
    if (!v.is_array() || i >= v.arr().size()) return " ";
    return v.arr()[i].str();
}

double sprite_h(int spr) {
    const eng::Sprite* s = eng::sprite_info(spr);
    return s ? s->height : 0;
}

}  // namespace

// Copies the parallel lists held as fields into one RecruitEntry per recruit, then builds three
// pages from them: sub[0] the list, sub[1] the detail page, sub[2] the seats. The option index on
// the first two pages is the index into recruit, which handle_recruits and draw_recruits rely on.
void obj_fusionmenu::setup_recruits() {
    // With 1 the menu only shows progress: counts in the list, a full-width frame and no placing.
    alternateMenu = subtype == 1 || subtype == 2 ? 1 : 0;
    if (subtype == 2) scr_recruit_info_all(*this, "either", 2);
    else scr_recruit_info_all(*this, "total");
    const eng::Value ids = field("recruitID"), sprites = field("recruitSprite"), names = field("recruitName"),
                     descs = field("recruitDesc"), likes = field("recruitLike"),
                     dislikes = field("recruitDislike"), chapters = field("recruitChapter"),
                     levels = field("recruitLevel"), attacks = field("recruitAttack"),
                     defenses = field("recruitDefense"), elements = field("recruitElement"),
                     cur = field("recruitCountCurrent"), max = field("recruitCountMax"),
                     full = field("recruitFullyRecruited"), placeable = field("recruitPlaceable");
    // Capped at recruit_rows before it serves as an index, so a longer list is cut off at the end.
    allrecruits = std::min<double>(field("allrecruits").num(), recruit_rows);
    for (size_t i = 0; i < size_t(allrecruits); ++i) {
        RecruitEntry& r = recruit[i];
        r.id = num_at(ids, i);
        r.sprite = num_at(sprites, i);
        r.name = str_at(names, i);
        r.desc = str_at(descs, i);
        r.like = str_at(likes, i);
        r.dislike = str_at(dislikes, i);
        r.chapter = num_at(chapters, i);
        r.level = str_at(levels, i);
        r.attack = num_at(attacks, i);
        r.defense = num_at(defenses, i);
        r.element = str_at(elements, i);
        r.countcurrent = num_at(cur, i);
        r.countmax = num_at(max, i);
        r.full = num_at(full, i);
        r.placeable = num_at(placeable, i);
    }
    const int n = int(allrecruits);
    menuMax = 3;
    // Rows on one list page, from 1 to 9: no recruits give 1, 5 give 5 and 14 give 9. The lower
    // bound keeps the page size from being zero.
    const double per = std::max(1, std::min(n, 9));
    CustomSubMenu& list = sub[0];
    // n - 1 is the last index, so 14 recruits run from 0 to 13. The final argument changes only
    // when the recruits no longer fit on one page of nine.
    page::grid(list, 1, per, per, per, n - 1, 1, n > 9 ? 2 : 0);
    page::place(list, xx + 50, yy + 90, 100, 35);
    list.textoffsetx = 30;
    list.textoffsety = 2;
    list.textxscale = 180;
    list.textyscale = 1;
    // The narrow frame ends at 300 because draw_recruits paints its preview panel from 330 on. The
    // progress view has no panel and takes the whole width.
    page::frame(list, xx + 30, yy + 10, xx + (alternateMenu == 1 ? 620 : 300), yy + 440);
    list.displaycondition = 1;
    list.headeramount = 0;
    for (int i = 0; i < n; ++i) {
        const RecruitEntry& r = recruit[size_t(i)];
        CustomMenuOption& o = list.option[size_t(i)];
        o.text = r.name;
        o.selectable = 1;
        // The right-hand column with the state of each recruit belongs to the progress view alone.
        if (alternateMenu != 1) continue;
        // The full flag decides, not a comparison of the two counts. Otherwise the text is built
        // from whole numbers, as in "2 / 5".
        if (r.full == 1)
            page::comment(o, 0, stringsetloc("Recruited!", "obj_fusionmenu_recruit_recruited"), 195, 0, squished,
                          0x00FF00);
        else
            page::comment(o, 0,
                          std::to_string(int(r.countcurrent)) + " / " + std::to_string(int(r.countmax)), 200, 0,
                          1, 0xC0C0C0);
    }
    CustomSubMenu& detail = sub[1];
    // One recruit per page, so here the cursor and the scroll position are the same number.
    page::grid(detail, 1, 1, 1, 1, n - 1, 0, 2);
    page::place(detail, xx + 50, yy + 400, 100, 0);
    page::frame(detail, xx + 30, yy + 10, xx + 610, yy + 450);
    detail.displaycondition = 1;
    detail.headeramount = 0;
    for (int i = 0; i < n; ++i) {
        CustomMenuOption& o = detail.option[size_t(i)];
        // A blank text, since draw_recruits paints this page itself from the recruit entry.
        o.text = " ";
        // Follows the same placeable value that makes draw_recruits choose between "Place" and
        // "Cannot Place".
        o.selectable = alternateMenu == 1 ? 0 : recruit[size_t(i)].placeable;
    }
    CustomSubMenu& seats = sub[2];
    // Four seats side by side, indexes 0 to 3.
    page::grid(seats, 4, 1, 4, 0, 3, 0, 1);
    seats.boxdraw = 0;
    seats.displaycondition = 1;
    seats.spacingoverride = 1;
    seats.headeramount = 0;
    customxy = 1;
    // Called before the seat options get their x and y further down, so the coordinates taken from
    // the cafe characters are the last ones written here.
    scr_custommenu_optionxy(*this);
    // Built once and shared by the seats as their top comment. The pad version names no buttons
    // and sets display_buttons instead; the key version fills in the names of inputs 4 and 5.
    std::string prompt;
    if (pad_prompts()) {
        display_buttons = true;
        prompt = stringsetloc("      Place                 Return", "obj_fusionmenu_recruit_seat_pad");
    } else {
        prompt = substringargs(stringsetloc("~1: Place   ~2: Return", "obj_fusionmenu_recruit_seat_keys"), 0,
                               {scr_get_input_name(4), scr_get_input_name(5)});
    }
    // Ties each cafe character to the option of its seat. Without such characters the loop does
    // nothing, and if two share a seat number the one visited last keeps it.
    eng::with<obj_npc_cafe>([&](obj_npc_cafe& c) {
        const int j = std::clamp(eng::to_int(c.seat), 0, 3);
        // The id is kept rather than a pointer, so handle_recruits can look the character up again
        // and notice when it is gone.
        cafenpc[size_t(j)] = c.id;
        CustomMenuOption& o = seats.option[size_t(j)];
        // The option sits at an offset from the character: one at 200, 300 puts it at 240, 335.
        o.x = c.x + 40;
        o.y = c.y + 35;
        o.text = " ";
        o.selectable = 1;
        o.effect = 1;
        o.topcomment = prompt;
    });
    if (alternateMenu == 1 || n == 0) sub[0].next = 1;
}

// Compares the page before the input, menu_before, with the page now, so a change of page is acted
// on once, in the step where it happens. The seat page is then handled on every call while it is
// open.
void obj_fusionmenu::handle_recruits(double menu_before) {
    CustomSubMenu &list = sub[0], &detail = sub[1];
    // Opening the detail page carries the list cursor over. The scroll gets the same value because
    // a page there holds one recruit.
    if (confirm_moved == 1 && menu_before == 0 && menu == 1) {
        detail.coord = list.coord;
        detail.scrollcurrent = list.coord;
    }
    // The player may have leafed to another recruit meanwhile, so the list cursor follows back and
    // the scroll snaps to the start of its page: with 9 to a page, recruit 11 gives floor(11 / 9)
    // * 9 = 9. The max avoids a division by zero.
    if (cancel_press == 1 && menu == 0 && menu_before == 1) {
        list.coord = detail.coord;
        const double ps = std::max(1.0, list.pagesize);
        list.scrollcurrent = std::floor(list.coord / ps) * ps;
    }
    // Backing out of the seat page runs the same reset as a finished placement does below.
    if (cancel_press == 1 && menu == 1 && menu_before == 2) page::reset_cafe_seats();
    if (menu != 2) return;
    // The inner max keeps the upper bound at 0 when there are no recruits, since std::clamp needs
    // a lower bound that is not above the upper one.
    const int pick = std::clamp(eng::to_int(detail.coord), 0, std::max(0, int(allrecruits) - 1));
    const int seat = std::clamp(eng::to_int(sub[2].coord), 0, 3);
    // Put every character back to its remembered sprite first, then dress up the one under the
    // cursor. In the other order the preview would be wiped at once, and without this pass it
    // would stay behind on seats the cursor has left.
    eng::with<obj_npc_cafe>([&](obj_npc_cafe& c) {
        c.mode = 0;
        c._sprite = c.remsprite;
    });
    // The lookup gives null when the stored id matches no cafe character, and then there is simply
    // no preview.
    if (obj_npc_cafe* c = eng::get<obj_npc_cafe>(int(cafenpc[size_t(seat)]))) {
        c->mode = 1;
        c->_sprite = recruit[size_t(pick)].sprite;
    }
    // Up to here it was only a preview; the lines below make it permanent.
    if (confirm_custom != 1) return;
    // Flags 800 to 803 hold the recruit id for seats 0 to 3, so seat 2 writes flag 802. The write
    // comes before the event below, so a character that reads its flag there finds the new
    // recruit.
    global.flag[size_t(800 + seat)] = recruit[size_t(pick)].id;
    eng::with<obj_npc_cafe>([](obj_npc_cafe& c) { c.user_event(6); });
    ow::sound("snd_select");
    page::reset_cafe_seats();
    // Drops the selection and returns to the detail page of the same recruit.
    sub[2].option[size_t(seat)].selected = 0;
    menu = 1;
}

namespace {

// Draws the sprite at double size with its bottom centre on ax, ay, wherever its origin lies. For
// a width of 40, an xorigin of 10 and ax 470, px is 470 - 40 + 20 = 450; the picture then spans
// 430 to 510, with its middle at 470. spritex and spritey shift it in sprite pixels, hence the
// factor 2.
void portrait(const RecruitEntry& r, double ax, double ay, double animer) {
    const int spr = eng::to_int(r.sprite);
    if (spr < 0) return;
    const eng::Sprite* s = eng::sprite_info(spr);
    if (!s) return;
    const double px = ax - s->width + s->xorigin * 2 + 2 * r.spritex;
    const double py = ay - 2 * s->height + s->yorigin * 2 + 2 * r.spritey;
    // A quarter frame per draw, so the picture changes every fourth call.
    eng::draw_sprite_ext(spr, animer * 0.25, px, py, 2, 2, 0, eng::c_white, 1);
    // This sprite gets two extra wire pieces. They are placed from px and py, so they move along
    // with the portrait, and the straight one is stretched to four times its width scale.
    if (spr == eng::sprite_find("spr_zipcoil_idle")) {
        eng::draw_sprite_ext(eng::sprite_find("spr_zipcoil_wire_curve"), 0, px - 20, py - 12, 2, 2, 0, eng::c_white,
                             1);
        eng::draw_sprite_ext(eng::sprite_find("spr_zipcoil_wire_vertical"), 0, px - 20, py - 43, 2, 8, 0,
                             eng::c_white, 1);
    }
}

void portrait_box(double x1, double y1, double x2, double y2, double chapter) {
    // The lower colour of a gradient that starts black at the top. Chapters other than 1 and 2 get
    // black here too, so their box is plain.
    const eng::Color bottom(chapter == 1 ? 0x800080 : chapter == 2 ? 0xFFFF00 : 0x000000);
    eng::draw_rectangle_colour(x1, y1, x2, y2, eng::c_black, eng::c_black, bottom, bottom, false);
    eng::draw_set_colour(eng::c_white);
    // The outline comes after the fill, which would otherwise paint over it.
    eng::draw_rectangle(x1, y1, x2, y2, true);
}

// Squeezes text sideways until it fits limit and leaves shorter text alone; the height never
// changes. At xs 1 a text 400 wide with limit 290 is drawn at 0.725. The width is measured in the
// font set at that moment, so the caller must set the font first. The w > 0 test keeps an empty
// string out of the division.
void text_fit(double x, double y, const std::string& s, double limit, double xs = 1) {
    const double w = eng::string_width(s) * xs;
    eng::draw_text_transformed(x, y, s, w >= limit && w > 0 ? xs * limit / w : xs, 1, 0);
}

}  // namespace

// Paints what the option grid does not: title and preview beside the list, or the whole detail
// page.
void obj_fusionmenu::draw_recruits() {
    // Counted before the early return, so the animation clock also runs on while a seat is being
    // chosen.
    animer += 1;
    if (menu >= 2) return;
    const int n = int(allrecruits);
    const bool pad = pad_prompts();
    scr_trel_set_draw_font("mainbig");
    if (menu == 0) {
        eng::draw_set_colour(eng::c_white);
        eng::draw_text(xx + 80, yy + 30, stringsetloc("Recruits", "obj_fusionmenu_recruit_title"));
        if (alternateMenu == 1) {
            eng::draw_set_colour(eng::Color(0x00FF00));
            eng::draw_set_halign(eng::fa_center);
            eng::draw_text_transformed(xx + 298, yy + 30, stringsetloc("PROGRESS", "obj_fusionmenu_recruit_progress"),
                                       squished, 1, 0);
            eng::draw_set_halign(eng::fa_left);
            // The progress view is done here; its wide list leaves no room for the preview.
            return;
        }
        eng::draw_set_colour(eng::c_white);
        // White first, then black four pixels further in on each side, which leaves a white border
        // four pixels thick.
        eng::draw_rectangle(xx + 330, yy + 10, xx + 620, yy + 440, false);
        eng::draw_set_colour(eng::c_black);
        eng::draw_rectangle(xx + 334, yy + 14, xx + 616, yy + 436, false);
        // Leaves the empty panel standing. The clamp below would otherwise get an upper bound of
        // -1.
        if (n == 0) return;
        const RecruitEntry& r = recruit[size_t(std::clamp(eng::to_int(sub[0].coord), 0, n - 1))];
        portrait_box(xx + 370, yy + 75, xx + 575, yy + 225, r.chapter);
        portrait(r, xx + 470, yy + 220, animer);
        eng::draw_set_colour(eng::c_white);
        // Alignment is shared drawing state, so it is set back to left after each centred or
        // right-aligned text.
        eng::draw_set_halign(eng::fa_center);
        eng::draw_text(xx + 473, yy + 240, r.name);
        eng::draw_set_halign(eng::fa_left);
        eng::draw_text(xx + 368, yy + 280,
                       stringsetloc("CHAPTER ", "obj_fusionmenu_recruit_chapter") + std::to_string(int(r.chapter)));
        eng::draw_set_halign(eng::fa_right);
        eng::draw_text(xx + 576, yy + 280, stringsetloc("LV ", "obj_fusionmenu_recruit_lv") + r.level);
        eng::draw_set_halign(eng::fa_left);
        if (pad) {
            eng::draw_sprite_ext(int(scr_getbuttonsprite(global.input_g[4], false)), 0, xx + 380, yy + 323, 2, 2, 0,
                                 eng::c_white, 1);
            eng::draw_sprite_ext(int(scr_getbuttonsprite(global.input_g[5], false)), 0, xx + 380, yy + 353, 2, 2, 0,
                                 eng::c_white, 1);
            eng::draw_text(xx + 414, yy + 320, stringsetloc("More Info", "obj_fusionmenu_recruit_moreinfo"));
            eng::draw_text(xx + 414, yy + 350, stringsetloc("Quit", "obj_fusionmenu_recruit_quit"));
        } else {
            std::string t = substringargs(stringsetloc("~1: More Info#~2: Quit", "obj_fusionmenu_recruit_keys"), 0,
                                          {scr_get_input_name(4), scr_get_input_name(5)});
            // The language text marks a line break with '#'. It is swapped after the key names are
            // filled in, so "~1: More Info#~2: Quit" comes out as two lines.
            std::replace(t.begin(), t.end(), '#', '\n');
            eng::draw_text(xx + 380, yy + 320, t);
        }
        return;
    }
    if (n == 0) return;
    const int at = std::clamp(eng::to_int(sub[1].coord), 0, n - 1);
    const RecruitEntry& r = recruit[size_t(at)];
    portrait_box(xx + 80, yy + 70, xx + 285, yy + 220, r.chapter);
    portrait(r, xx + 180, yy + 215, animer);
    eng::draw_set_colour(eng::c_white);
    eng::draw_text(xx + 300, yy + 70, r.name);
    eng::draw_set_halign(eng::fa_right);
    // Counts from 1 for the reader: index 0 of 14 shows as "1/14".
    eng::draw_text_transformed(xx + 590, yy + 30, std::to_string(at + 1) + "/" + std::to_string(n), squished, 1, 0);
    eng::draw_set_halign(eng::fa_left);
    eng::draw_text_transformed(xx + 300, yy + 30,
                               stringsetloc("CHAPTER ", "obj_fusionmenu_recruit_chapter") +
                                   std::to_string(int(r.chapter)),
                               squished, 1, 0);
    // Both branches wrap at a width of 280; only the font and the line spacing differ, 25 against
    // 20.
    if (jp == 1) {
        eng::draw_set_font(eng::font_find("fnt_ja_kakugo"));
        eng::draw_text_ext(xx + 300, yy + 120, r.desc, 25, 280);
    } else {
        scr_trel_set_draw_font("dotumche");
        eng::draw_text_ext(xx + 300, yy + 120, r.desc, 20, 280);
    }
    // The description changed the font. It must be back before the rows below, because text_fit
    // measures with the current one.
    scr_trel_set_draw_font("mainbig");
    // The last two rows show fixed question marks, whichever recruit is open.
    const std::string labels[4] = {stringsetloc("LIKE", "obj_fusionmenu_recruit_like"),
                                   stringsetloc("DISLIKE", "obj_fusionmenu_recruit_dislike"), "?????", "?????"};
    const std::string values[4] = {r.like, r.dislike, "?????????", "?????????"};
    const std::string right[3] = {stringsetloc("LEVEL", "obj_fusionmenu_recruit_level"),
                                  stringsetloc("ATTACK", "obj_fusionmenu_recruit_attack"),
                                  stringsetloc("DEFENSE", "obj_fusionmenu_recruit_defense")};
    const std::string rv[3] = {r.level, std::to_string(int(r.attack)), std::to_string(int(r.defense))};
    // Four rows 40 pixels apart, from 240 to 360. The right side has three stats, and the fourth
    // row takes the element instead.
    for (int i = 0; i < 4; ++i) {
        const double y = yy + 240 + 40 * i;
        // Japanese labels keep their natural width; others are squeezed into 60 pixels to stay
        // clear of the values at 180.
        if (jp == 1) eng::draw_text(xx + 80, y, labels[i]);
        else text_fit(xx + 80, y, labels[i], 60, 1);
        text_fit(xx + 180, y, values[i], 290, 1);
        eng::draw_set_halign(eng::fa_right);
        if (i < 3) {
            eng::draw_text_transformed(xx + 560, y, right[i], squished, 1, 0);
            eng::draw_text_transformed(xx + 590, y, rv[i], squished, 1, 0);
        } else {
            eng::draw_text_transformed(xx + 590, y,
                                       stringsetloc("ELEMENT  ", "obj_fusionmenu_recruit_element") + r.element,
                                       squished, 1, 0);
        }
        eng::draw_set_halign(eng::fa_left);
    }
    const double py = yy + 400;
    const bool en = jp == 0;
    if (alternateMenu != 1) {
        if (r.placeable == 1) {
            if (pad) {
                eng::draw_sprite_ext(int(scr_getbuttonsprite(global.input_g[4], false)), 0, xx + 80, py + 2, 2, 2, 0,
                                     eng::c_white, 1);
                eng::draw_text(xx + 114, py, stringsetloc("Place", "obj_fusionmenu_recruit_place"));
            } else {
                eng::draw_text(xx + 80, py,
                               substringargs(stringsetloc("~1: Place", "obj_fusionmenu_recruit_place_key"), 0,
                                             {scr_get_input_name(4)}));
            }
        } else {
            eng::draw_set_colour(eng::Color(0x808080));
            eng::draw_text(xx + 80, py, stringsetloc("Cannot Place", "obj_fusionmenu_recruit_cannot"));
        }
        // Undoes the grey of "Cannot Place" before the return prompt.
        eng::draw_set_colour(eng::c_white);
        if (pad) {
            eng::draw_sprite_ext(int(scr_getbuttonsprite(global.input_g[5], false)), 0, xx + 320, py + 2, 2, 2, 0,
                                 eng::c_white, 1);
            eng::draw_text(xx + 354, py, stringsetloc("Return", "obj_fusionmenu_recruit_return"));
        } else {
            eng::draw_text(xx + 320, py,
                           substringargs(stringsetloc("~1: Return", "obj_fusionmenu_recruit_return_key"), 0,
                                         {scr_get_input_name(5)}));
        }
    } else if (pad) {
        // The button is drawn into the sentence. English text starts at 80 with a gap for the icon
        // at 165; otherwise the icon leads at 84 and the text follows at 118.
        eng::draw_sprite_ext(int(scr_getbuttonsprite(global.input_g[5], false)), 0, xx + (en ? 165 : 84), py + 2, 2,
                             2, 0, eng::c_white, 1);
        eng::draw_text(xx + (en ? 80 : 118), py, stringsetloc("Press         to Return", "obj_fusionmenu_recruit_press"));
    } else {
        eng::draw_text(xx + 80, py,
                       substringargs(stringsetloc("Press ~1 to Return", "obj_fusionmenu_recruit_press_key"), 0,
                                     {scr_get_input_name(5)}));
    }
    (void)sprite_h;
}
