// The POWER choice of the dark menu: a member's title, stats, flavour rows and spells.
#include <algorithm>
#include <cmath>

#include "engine/assets/sprite_index.h"
#include "engine/base/mathx.h"
#include "engine/base/random.h"
#include "engine/render/draw_basic.h"
#include "engine/render/draw_sprite.h"
#include "game/core/flags.h"
#include "game/state/globals.h"
#include "game/core/input.h"
#include "game/core/sideb.h"
#include "game/items/item_tables.h"
#include "game/menus/itemuse.h"
#include "game/menus/obj_darkcontroller.h"
#include "game/text/lang.h"
#include "game/text/msg.h"
#include "game/text/obj_dialoguer.h"

using namespace velflags;

namespace {

constexpr eng::Color white = 0xFFFFFF, grey = 0x808080, dark = 0x404040;


// The page 20 cursor is a place in the party, while the stat and spell tables are indexed by the
// character id found there. The clamp covers the three places of global.char_.
int member() { return eng::to_int(global.char_[size_t(std::clamp(eng::to_int(cur(20)), 0, 2))]); }

// Kept within the six spell slots even if the cursor holds something else.
size_t spell_slot() { return size_t(std::clamp(eng::to_int(cur(21)), 0, 5)); }

// Shared by the step, which uses it to allow a choice, and by the drawing, which greys the spell,
// so that the two can't disagree.
bool castable(int ch, size_t slot) {
    return global.spellusable[size_t(ch)][slot] == 1 &&
           global.spellcost[size_t(ch)][slot] <= global.tension;
}

}  // namespace

// Within each character the later tests overwrite the earlier ones, so their order is their
// priority. With plot at 60 and mossfound set, character 1 is first a Tactician and ends as Moss
// Finder. The # signs stay in the result and are turned into line breaks when it is drawn; an id
// without a case gives an empty title.
std::string power_title(double character) {
    std::string lv = global.plot >= 200 ? "3" : "2";
    auto t = [&](const char* text, const char* key) { return stringsetsubloc(text, lv, key); };
    std::string s;
    switch (eng::to_int(character)) {
        case 1:
            s = t("LV~1 Leader#Commands the party#with various ACTs.", "obj_darkcontroller_slash_Draw_0_line_30_0");
            if (global.plot >= 60)
                s = t("LV~1 Tactician#Commands the party#by ACTs. Sometimes.", "obj_darkcontroller_slash_Draw_0_line_31_0");
            if (global.flag[bedinspector] == 1)
                s = t("LV~1 Bed Inspector#Inspects all beds#inexplicably.", "obj_darkcontroller_slash_Draw_0_line_32_0");
            if (global.flag[mossfound] == 1)
                s = t("LV~1 Moss Finder#Basic moss-finding#abilities.", "obj_darkcontroller_slash_Draw_0_line_33_0");
            // Placed last, so that it replaces every title above it, the moss one included.
            if (scr_sideb_get_phase() > 0)
                s = t("LV~1 Leader#Commands.", "obj_darkcontroller_slash_Draw_0_line_34_0");
            break;
        case 2:
            s = t("LV~1 Dark Knight#Does damage using#dark energy.", "obj_darkcontroller_slash_Draw_0_line_35_0");
            if (global.plot >= 95)
                s = t("LV~1 Healing Master#Can use ultimate#healing. (Losers!)", "obj_darkcontroller_slash_Draw_0_line_36_0");
            if (global.flag[mossenjoyer] == 1)
                s = t("LV~1 Moss Enjoyer#Supports those#that find moss.", "obj_darkcontroller_slash_Draw_0_line_37_0");
            break;
        case 3: {
            s = t("LV~1 Dark Prince#Dark-World being.#Has friends now.", "obj_darkcontroller_slash_Draw_0_line_38_0");
            double photo = global.flag[photoresult];
            if (photo == 1) s = t("LV~1 Hug Prince#Receives and#gives many hugs.", "obj_darkcontroller_slash_Draw_0_line_39_0");
            if (photo == 2) s = t("LV~1 Pose Prince#Poses for photos#at times.", "obj_darkcontroller_slash_Draw_0_line_40_0");
            if (photo == 3) s = t("LV~1 Rude Prince#Friends with a#rude gesturer.", "obj_darkcontroller_slash_Draw_0_line_41_0");
            if (photo == 4) s = t("LV~1 Blank Prince#Doesn't even#have a photo.", "obj_darkcontroller_slash_Draw_0_line_42_0");
            break;
        }
        case 4:
            // This text has its level written in and takes no substitution, so it stays LV1 even
            // when lv is 3.
            s = stringsetloc("LV1 Snowcaster#Might be able to#use some cool moves.", "obj_darkcontroller_slash_Draw_0_line_43_0");
            if (global.flag[frostcasts] > 0)
                s = t("LV~1 Frostmancer#Freezes the enemy.", "obj_darkcontroller_slash_Draw_0_line_44_0");
            if (global.charweapon[4] == 13)
                s = t("LV~1 Ice Trancer#Receives pain to#become stronger.", "obj_darkcontroller_slash_Draw_0_line_45_0");
            // Unlike the other titles here it also needs the phase to be 0; in another phase the
            // title chosen above stands.
            if (global.flag[mossneutral] == 1 && scr_sideb_get_phase() == 0)
                s = t("LV~1 Moss Neutral#Neither chaotic nor#lawful to moss.", "obj_darkcontroller_slash_Draw_0_line_46_0");
            break;
        default:
            break;
    }
    return s;
}

// Three casts give 47 + 21 = 68; eight would give 103 and are held at 100.
double power_coldness() { return std::clamp(47 + 7 * global.flag[frostcasts], 47.0, 100.0); }
// Plot 70 gives -12 and plot 80 gives 18; from 108 on the value stays at 100. There is no lower
// limit, so an earlier plot value goes further below zero.
double power_boldness() { return std::min(-12 + 3 * (global.plot - 70), 100.0); }

// The submenu number is read once and each page ends before the next is tested, so a press that
// changes page isn't handled again by the new page in the same step. menusiner counts the calls
// and drives the animations in draw_power_page.
void obj_darkcontroller::power_pages() {
    menusiner += 1;
    int page = eng::to_int(global.submenu);
    // At least 1, so the wrap to n - 1 can't give a negative cursor when chartotal is 0.
    int n = std::max(1, int(chartotal));
    if (page == 22) {
        global.charselect = cur(22);
        // All faces are cleared before one is set, so a single member shows the targeted look. The
        // index is the place in the party, not the character id.
        for (auto& f : global.faceaction) f = 0;
        global.faceaction[size_t(std::clamp(eng::to_int(cur(22)), 0, 2))] = 7;
        // The comma keeps both assignments under the if. The cursor wraps: with three members,
        // left from 0 goes to 2 and right from 2 goes to 0.
        if (left_p()) cur(22) = cur(22) <= 0 ? n - 1 : cur(22) - 1, movenoise = 1;
        if (right_p()) cur(22) = cur(22) >= n - 1 ? 0 : cur(22) + 1, movenoise = 1;
        global.charselect = cur(22);
        int ch = member();
        size_t sl = spell_slot();
        bool back = false;
        // Opening this page sets both buffers to 2, and they must be below 0 again before a key
        // counts. Otherwise the press that chose the spell could also cast it on the first target.
        if (button1_p() && onebuffer < 0 && twobuffer < 0) {
            onebuffer = 2;
            scr_spell_overworld(*this, global.spell[size_t(ch)][sl]);
            // The cost is taken after the cast and before the test below, which has to see what is
            // left.
            global.tension -= global.spellcost[size_t(ch)][sl];
        } else if (button2_p() && onebuffer < 0 && twobuffer < 0)
            back = true;
        // The page stays open for another cast as long as the tension allows it. With 100 tension
        // and a cost of 80, the first cast leaves 20, and since 80 is more than 20 the menu
        // returns to the spell list without a key press.
        if (back || global.spellcost[size_t(ch)][sl] > global.tension) {
            cancelnoise = 1;
            global.faceaction[size_t(std::clamp(eng::to_int(cur(22)), 0, 2))] = 0;
            // -1 stands for no member selected, as it does when the POWER page is left.
            global.charselect = -1;
            twobuffer = 2;
            global.submenu = 21;
        }
        return;
    }
    if (page == 21) {
        int ch = member();
        if (up_p() && cur(21) > 0) cur(21) -= 1, movenoise = 1;
        // The cursor stops before the first empty slot, so a member's spells have to be stored
        // without gaps. The test against 5 comes first and keeps the slot after it inside the
        // table.
        if (down_p() && cur(21) < 5 && global.spell[size_t(ch)][spell_slot() + 1] != 0)
            cur(21) += 1, movenoise = 1;
        size_t sl = spell_slot();
        if (button1_p() && onebuffer < 0) {
            // A spell that can't be cast now, or whose target kind isn't 1, does nothing when
            // confirmed: no sound and no page change.
            if (castable(ch, sl) && global.spelltarget[size_t(ch)][sl] == 1) {
                global.submenu = 22;
                onebuffer = twobuffer = 2;
            }
        } else if (button2_p() && twobuffer < 0) {
            cancelnoise = 1;
            deschaver = 0;
            onebuffer = twobuffer = 2;
            // Members can know different numbers of spells, so a cursor left far down could point
            // at an empty slot of the next one.
            cur(21) = 0;
            global.submenu = 20;
        }
        return;
    }
    // Page 20: the member.
    bool moved = false;
    if (left_p()) cur(20) = cur(20) <= 0 ? n - 1 : cur(20) - 1, moved = true;
    if (right_p()) cur(20) = cur(20) >= n - 1 ? 0 : cur(20) + 1, moved = true;
    if (moved) {
        movenoise = 1;
        // Drawn anew at each move between members, so the dog row can change whenever the player
        // comes back to character 1. The result runs from 1 to 100 and the row needs 97 or more,
        // about 4 times in 100.
        if (n >= 2) dograndom = std::ceil(eng::random(100));
    }
    global.charselect = cur(20);
    if (button1_p() && onebuffer < 0) {
        selectnoise = 1;
        // Turns on the description text, which stays on through the target page and goes off when
        // the player cancels back to the members.
        deschaver = 1;
        global.submenu = 21;
        onebuffer = 2;
    } else if (button2_p() && twobuffer < 0) {
        cancelnoise = 1;
        twobuffer = 2;
        // Leaving resets the page, the submenu and the selected member together, so that no member
        // stays marked outside POWER.
        global.menuno = 0;
        global.submenu = 0;
        global.charselect = -1;
    }
}

void obj_darkcontroller::draw_power_page() {
    int page = eng::to_int(global.submenu);
    // The id is used as an index into the name, stat and spell tables below, so it is held between
    // 0 and 5.
    int ch = std::clamp(member(), 0, 5);
    scr_darkbox_black(cur_jewel, xx + 50, yy + 80, xx + 590, yy + 420);
    eng::draw_set_colour(white);
    eng::draw_rectangle(xx + 50, yy + 200, xx + 590, yy + 202, false);
    eng::draw_rectangle(xx + 318, yy + 210, xx + 320, yy + 410, false);
    int captions = scr_trel_get_sprite("spr_dmenu_captions");
    if (captions >= 0) {
        eng::draw_sprite_ext(captions, 0, xx + 60, yy + 86, 2, 2, 0, white, 1);
        eng::draw_sprite_ext(captions, 4, xx + 60, yy + 206, 2, 2, 0, white, 1);
        eng::draw_sprite_ext(captions, 5, xx + 340, yy + 206, 2, 2, 0, white, 1);
    }
    scr_trel_set_draw_font("mainbig");
    eng::draw_text(xx + 70, yy + 110, global.charname[size_t(ch)]);
    int portraits = eng::sprite_find("spr_equipchar_ch2");
    // One portrait for each party place, 50 pixels apart, with the chosen one at full strength and
    // the others at 0.4. The heart below uses the same spacing and shows just on page 20, where
    // left and right change the member.
    for (int s = 0; s < std::max(1, int(chartotal)); ++s)
        if (portraits >= 0)
            eng::draw_sprite_ext(portraits, global.char_[size_t(s)], xx + 70 + 50 * s, yy + 140,
                                 2, 2, 0, white, s == int(cur(20)) ? 1 : 0.4);
    int harrows = eng::sprite_find("spr_heart_harrows");
    if (page == 20 && harrows >= 0)
        eng::draw_sprite_ext(harrows, std::floor(menusiner / 20), xx + 70 + 50 * cur(20),
                             yy + 140, 2, 2, 0, white, 1);
    eng::draw_text(xx + 260, yy + 100, string_hash_to_newline_ex(power_title(ch)));
    // Stats.
    auto sum = [&](const auto& base, const auto& bonus) {
        // The base and the three bonuses are added first and rounded down once: 10.5 with a bonus
        // of 0.5 shows 11, where rounding each part would show 10.
        size_t c = size_t(ch);
        return std::floor(base[c] + bonus[c][0] + bonus[c][1] + bonus[c][2]);
    };
    const double values[3] = {sum(global.at, global.itemat), sum(global.df, global.itemdf),
                              sum(global.mag, global.itemmag)};
    const std::string labels[3] = {stringsetloc("Attack: ", "obj_darkcontroller_slash_Draw_0_line_21_0"),
                                   stringsetloc("Defense: ", "obj_darkcontroller_slash_Draw_0_line_22_0"),
                                   stringsetloc("Magic: ", "obj_darkcontroller_slash_Draw_0_line_23_0")};
    const double icons[3] = {1, 4, 5};
    // The stats, the flavour rows, the guts and the spells share this one grid of six rows, 28
    // pixels apart, so a change here moves both columns and the spell cursor together.
    auto row_y = [&](int r) { return yy + 230 + 28 * r; };
    for (int r = 0; r < 3; ++r) {
        eng::draw_set_colour(white);
        draw_item_icon(xx + 70, row_y(r) + 4, icons[r]);
        eng::draw_text(xx + 96, row_y(r), labels[r]);
        eng::draw_text(xx + 230, row_y(r), txt::arg_text(values[r]));
    }
    // A negative icon leaves the icon out and an empty value leaves the right side free, for rows
    // that draw a picture there themselves. The scale narrows the label alone.
    auto labelled = [&](int r, double icon, const std::string& label, const std::string& value,
                        double xscale = 1) {
        eng::draw_set_colour(white);
        if (icon >= 0) draw_item_icon(xx + 70, row_y(r) + 4, icon);
        eng::draw_text_transformed(xx + 96, row_y(r), label, xscale, 1, 0);
        if (!value.empty()) eng::draw_text(xx + 230, row_y(r), value);
    };
    double narrow = is_english() ? 0.8 : 1;
    switch (ch) {
        case 1:
            if (dograndom >= 97) {
                labelled(3, -1, stringsetloc("Dog:", "obj_darkcontroller_slash_Draw_0_line_50_0"), "");
                int dog = eng::sprite_find("spr_dog_sleep");
                if (dog >= 0) eng::draw_sprite_ext(dog, std::floor(menusiner / 30), xx + 230, row_y(3), 2, 2, 0, white, 1);
            } else {
                eng::draw_set_colour(dark);
                eng::draw_text(xx + 96, row_y(3), "???");
            }
            eng::draw_set_colour(dark);
            eng::draw_text(xx + 96, row_y(4), "???");
            break;
        case 2:
            labelled(3, 13, stringsetloc("Rudeness ", "obj_darkcontroller_slash_Draw_0_line_51_0"), "89");
            labelled(4, 13, stringsetloc("Purple ", "obj_darkcontroller_slash_Draw_0_line_52_0"),
                     stringsetloc("Yes", "obj_darkcontroller_slash_Draw_0_line_53_0"), narrow);
            break;
        case 3:
            labelled(3, 15, stringsetloc("Sweetness ", "obj_darkcontroller_slash_Draw_0_line_54_0"), "97");
            labelled(4, 12, stringsetloc("Fluffiness", "obj_darkcontroller_slash_Draw_0_line_55_0"), "", narrow);
            // Two icons take the place of a number, in the column where the other rows have their
            // value.
            for (int k = 0; k < 2; ++k) draw_item_icon(xx + 230 + 20 * k, row_y(4) + 4, 12);
            break;
        case 4:
            labelled(3, 17, stringsetloc("Coldness ", "obj_darkcontroller_slash_Draw_0_line_56_0"),
                     txt::arg_text(power_coldness()));
            labelled(4, 16, stringsetloc("Boldness", "obj_darkcontroller_slash_Draw_0_line_57_0"),
                     txt::arg_text(power_boldness()), narrow);
            break;
        default:
            break;
    }
    labelled(5, 9, stringsetloc("Guts: ", "obj_darkcontroller_slash_Draw_0_line_58_0"), "");
    // Every member gets the Guts label, but just characters 1 and 2 have icons beside it.
    int guts = ch == 1 || ch == 2 ? 2 : 0;
    for (int k = 0; k < guts; ++k) draw_item_icon(xx + 230 + 20 * k, row_y(5) + 4, 9);
    // Spells.
    for (size_t sl = 0; sl < 6; ++sl) {
        if (global.spell[size_t(ch)][sl] == 0) continue;
        double y = row_y(int(sl));
        eng::draw_set_colour(castable(ch, sl) ? white : grey);
        // The cost is shown as a share of the full tension, not of what is left: a cost of 80 with
        // a maximum of 250 shows 32%.
        double pct = std::round(global.spellcost[size_t(ch)][sl] / global.maxtension * 100);
        eng::draw_text(xx + 350, y, txt::arg_text(pct) + "%");
        eng::draw_text(xx + 420, y, global.spellname[size_t(ch)][sl]);
    }
    int heart = eng::sprite_find("spr_heart");
    if (page == 21 && heart >= 0) eng::draw_sprite(heart, 0, xx + 330, row_y(int(cur(21))) + 8);
    // Both tests are needed: the flag says that a description is wanted, and the page number
    // limits it to the spell list and the target page.
    if (deschaver == 1 && page >= 21) {
        eng::draw_set_colour(white);
        eng::draw_text(xx + 20, yy + 10,
                       string_hash_to_newline_ex(global.spelldesc[size_t(ch)][spell_slot()]));
    }
    // The spell rows may leave the colour grey, so it is set back to white for whatever is drawn
    // next.
    eng::draw_set_colour(white);
}
