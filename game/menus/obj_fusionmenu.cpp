// The page frame and the smith's item fusion.
#include "game/menus/obj_fusionmenu.h"

#include <algorithm>
#include <cmath>

#include "engine/base/mathx.h"
#include "engine/core/world.h"
#include "engine/render/draw_basic.h"
#include "game/core/flags.h"
#include "game/core/sound.h"
#include "game/overworld/ow_bridge.h"
#include "game/core/view.h"
#include "game/items/items.h"
#include "game/menus/page_kit.h"
#include "game/state/globals.h"
#include "game/text/lang.h"
#include "game/text/msg.h"

VEL_REGISTER(obj_fusionmenu) {}

namespace {

// The row order is the recipe number less one, and kEffects follows the same order, so a row added
// or moved here must be added or moved there too. Each id counts within the kind written after it:
// item 8 and armor 8 are different things.
const FusionRecipe recipes[fusion_recipes] = {
    {8, "item", 8, "item", 22, "item", "Heal 60 HPx2"},
    {1, "armor", 1, "armor", 8, "armor", "$ Gained +5%"},
    {3, "armor", 4, "armor", 9, "armor", "Graze Area+"},
    {10, "armor", 5, "armor", 13, "armor", "Attack+"},
    {12, "armor", 27, "item", 15, "armor", "Graze TP+"},
    {13, "weapon", 15, "key", 11, "weapon", "Trance"},
};

struct Label {
    const char* text;
    const char* key;
};
const Label kEffects[fusion_recipes] = {
    {"Heal 60 HPx2", "obj_fusionmenu_recipe_1"}, {"$ Gained +5%", "obj_fusionmenu_recipe_2"},
    {"Graze Area+", "obj_fusionmenu_recipe_3"},  {"Attack+", "obj_fusionmenu_recipe_4"},
    {"Graze TP+", "obj_fusionmenu_recipe_5"},    {"Trance", "obj_fusionmenu_recipe_6"},
};

// The name of a thing of any kind, and how many the party holds where fusion looks.
std::string thing_name(eng::Instance& self, const std::string& kind, double id) {
    if (kind == "weapon") return weapon_record(id).name;
    if (kind == "armor") return armor_record(id).name;
    if (kind == "key") return keyitem_record(id).tempkeyitemname;
    (void)self;
    // An unknown kind string ends here and is looked up as an item; held treats it the same way.
    return item_record(id).itemnameb;
}

// Returns what the check for that kind gives back. The separate count comes from the caller's
// itemcount field and is read only after the check has run, so keep that order.
double held(eng::Instance& self, const std::string& kind, double id, double& count) {
    double have = 0;
    if (kind == "weapon") have = scr_weaponcheck_inventory(self, id);
    else if (kind == "armor") have = scr_armorcheck_inventory(self, id);
    else if (kind == "key") have = scr_keyitemcheck(self, id);
    else have = scr_itemcheck(self, id);
    count = self.field("itemcount").num();
    return have;
}

// Numbers the kinds for the smith, which gets them as item1, item2 and item3. Key items share 2
// with plain items.
double bag_icon(const std::string& kind) {
    if (kind == "armor") return 0;
    if (kind == "weapon") return 1;
    return 2;
}

}  // namespace

const FusionRecipe& scr_fusion_info(int n) {
    // Falling back to recipe 1 keeps the returned reference inside the table, which the pointer
    // subtraction in scr_fusion_queue depends on.
    if (n < 1 || n > fusion_recipes) n = 1;
    return recipes[n - 1];
}

void obj_fusionmenu::create() {
    obj_custommenu::create();
    jp = lang_code() == "ja" ? 1 : 0;
    squished = jp == 1 ? 1 : 0.5;
    animer = 0;
    // Only a default: the real page number arrives after create, which is why the page is built in
    // the first step and not here.
    type = 5;
    subtype = 0;
    songPlaying = " ";
    static const int chapter2[] = {630, 631, 632, 633, 634, 635, 636, 640, 642, 644};
    // Starts as true and is cleared by a single flag that is not exactly 1, so a partly filled
    // value also counts as not recruited.
    ch2_allrecruited = 1;
    for (int f : chapter2)
        if (global.flag[size_t(f)] != 1) ch2_allrecruited = 0;
}

// Fills the next free slot and does nothing once the list is full. What the party holds is looked
// up here, once, so have and canmake describe the bag at the moment of queueing.
void obj_fusionmenu::scr_fusion_queue(int n) {
    if (fusioncount >= fusion_recipes) return;
    const FusionRecipe& r = scr_fusion_info(n);
    FusionEntry& e = fusion[size_t(fusioncount)];
    e = FusionEntry{};
    e.ingredient[0] = r.ingredient1;
    e.ingredient[1] = r.ingredient2;
    e.ingredienttype[0] = r.type1;
    e.ingredienttype[1] = r.type2;
    // The row index is recovered from the address: n = 3 gives recipes[2] and so the Graze Area+
    // label. An n out of range gets both the row and the label of recipe 1.
    const Label& effect = kEffects[&r - recipes];
    e.desc = stringsetloc(effect.text, effect.key);
    e.result = r.result;
    e.resulttype = r.resulttype;
    double count = 0;
    e.ingredientname[0] = thing_name(*this, e.ingredienttype[0], e.ingredient[0]);
    e.have[0] = held(*this, e.ingredienttype[0], e.ingredient[0], count) != 0 ? 1 : 0;
    const bool same = e.ingredienttype[0] == e.ingredienttype[1] && e.ingredient[0] == e.ingredient[1];
    e.ingredientname[1] = thing_name(*this, e.ingredienttype[1], e.ingredient[1]);
    const double have2 = held(*this, e.ingredienttype[1], e.ingredient[1], count);
    // When both ingredients are the same thing, finding it once is not enough. Recipe 1 takes item
    // 8 twice: with one in the bag have becomes {1, 0} and canmake 0, with two it becomes {1, 1}.
    // The count tested belongs to the second lookup, which overwrote the first.
    e.have[1] = have2 != 0 && (!same || count >= 2) ? 1 : 0;
    e.resultname = thing_name(*this, e.resulttype, e.result);
    if (e.resulttype == "weapon") e.topcomment = weapon_record(e.result).desc;
    else if (e.resulttype == "armor") e.topcomment = armor_record(e.result).desc;
    else if (e.resulttype == "key") e.topcomment = keyitem_record(e.result).tempkeyitemdesc;
    else e.topcomment = scr_itemdesc_single(e.result);
    e.canmake = e.have[0] == 1 && e.have[1] == 1 ? 1 : 0;
    fusioncount += 1;
}

void obj_fusionmenu::step() {
    if (init == 0) {
        // The camera corner is taken once, and the setup functions place everything relative to
        // it.
        xx = camerax();
        yy = cameray();
        customxy = 0;
        switch (eng::to_int(type)) {
            case 1: setup_fusion(); break;
            case 2: setup_dojo(); break;
            case 3: setup_recruits(); break;
            case 4: setup_storage(); break;
            default: setup_jukebox(); break;
        }
        // A setup function that has laid out its own options sets customxy to 1 to skip the
        // standard placement.
        if (customxy != 1) scr_custommenu_optionxy(*this);
        // Has to follow setup and placement, since the heart starts at the first list's position.
        heartX = sub[0].x;
        heartY = sub[0].y;
        init = 1;
    }
    // The base step may switch lists, so the recruit page is told which one was active before it.
    const double menu_before = menu;
    obj_custommenu::step();
    // The base step can close the menu; the handlers must not act on a destroyed page.
    if (!is_alive()) {
        // Closed from its first list: the recruit page still puts the seats back.
        if (eng::to_int(type) == 3) page::reset_cafe_seats();
        return;
    }
    switch (eng::to_int(type)) {
        case 1: handle_fusion(); break;
        case 2: handle_dojo(); break;
        case 3: handle_recruits(menu_before); break;
        case 4: handle_storage(); break;
        default: handle_jukebox(); break;
    }
}

void obj_fusionmenu::draw() {
    // Until the first step has run there are no lists to draw.
    if (init == 0) return;
    obj_custommenu::draw();
    switch (eng::to_int(type)) {
        case 1: draw_fusion(); break;
        case 2: draw_dojo(); break;
        case 3: draw_recruits(); break;
        case 4: draw_storage(); break;
        default: draw_jukebox(); break;
    }
    eng::draw_set_colour(eng::c_white);
}

// ---- item fusion ----

void obj_fusionmenu::setup_fusion() {
    // Starting again from zero makes the recipes fill the slots from the first one, so option i
    // and fusion[i] stay the same recipe. handle_fusion relies on that match.
    fusioncount = 0;
    for (int n = 1; n <= fusion_recipes; ++n) scr_fusion_queue(n);
    menuMax = 2;
    CustomSubMenu& list = sub[0];
    page::grid(list, 1, 2, 2, 2, fusioncount - 1, 1, 2);
    page::place(list, xx + 80, yy + 190, 0, 113);
    page::frame(list, xx + 30, yy + 130, xx + 610, yy + 406);
    list.headeramount = 2;
    page::header(list, 0, stringsetloc("Result", "obj_fusionmenu_header_result"), xx + 114, yy + 140, 0xFFFFFF);
    page::header(list, 1, stringsetloc("Ingredients", "obj_fusionmenu_header_ingredients"), xx + 330, yy + 140,
                 0xFFFFFF);
    for (int i = 0; i < int(fusioncount); ++i) {
        const FusionEntry& e = fusion[size_t(i)];
        CustomMenuOption& o = list.option[size_t(i)];
        o.text = e.resultname;
        o.selectable = e.canmake;
        o.id = e.result;
        page::comment(o, 0, e.ingredientname[0], 220, 0, 250, e.have[0] == 1 ? 0xFFFFFF : 0x808080);
        page::comment(o, 1, e.ingredientname[1], 220, 40, 250, e.have[1] == 1 ? 0xFFFFFF : 0x808080);
        page::comment(o, 2, e.desc, 0, 40, 160, 0x000000);
        o.topcomment = e.topcomment;
    }
    page::confirm_box(*this, sub[1], stringsetloc("Really fuse it?", "obj_fusionmenu_really_fuse"));
}

void obj_fusionmenu::handle_fusion() {
    // Goes on only when the confirm box is the active list, was confirmed this step and stands on
    // its first answer.
    if (menu != 1 || confirm_custom != 1 || sub[1].coord != 0) return;
    const int pick = std::clamp(eng::to_int(sub[0].coord), 0, std::max(0, int(fusioncount) - 1));
    const FusionEntry& e = fusion[size_t(pick)];
    // The ingredients go before the result comes. Each recipe uses at least one ingredient of its
    // result's kind, so a full bag can still get the place it needs.
    scr_itemremove_anytype(*this, e.ingredient[0], e.ingredienttype[0]);
    scr_itemremove_anytype(*this, e.ingredient[1], e.ingredienttype[1]);
    scr_itemget_anytype(*this, e.result, e.resulttype);
    ow::sound("snd_select");
    if (eng::TypeInfo* smith = eng::type_find("obj_npc_hammerguy"))
        for (eng::Instance* s : eng::world().snapshot(smith)) {
            // The smith takes over from here with the names and icons of this fusion. They are
            // copied out of the entry before the page destroys itself.
            s->set_var("con", 70);
            s->set_var("fusionResultName", eng::Value(e.resultname));
            s->set_var("fusionResultType", eng::Value(e.resulttype));
            s->set_var("item1", bag_icon(e.ingredienttype[0]));
            s->set_var("item2", bag_icon(e.ingredienttype[1]));
            s->set_var("item3", bag_icon(e.resulttype));
        }
    instance_destroy();
}

void obj_fusionmenu::draw_fusion() {
    eng::draw_set_colour(eng::c_white);
    eng::draw_rectangle(xx + 90, yy + 179, xx + 550, yy + 181, false);
    eng::draw_rectangle(xx + 90, yy + 278, xx + 550, yy + 280, false);
    // Two recipes fit on a page. fusioncount is a double, so the division keeps its half: 5
    // entries give 2.5 and round up to 3 pages. A scroll position of 4 reads as page 3.
    const int pages = int(std::ceil(fusioncount / 2));
    const int at = int(sub[0].scrollcurrent / 2) + 1;
    std::string label = jp == 1 ? std::string() : std::string(stringsetloc("Page ", "obj_fusionmenu_page"));
    label += std::to_string(at) + " / " + std::to_string(pages);
    scr_trel_set_draw_font("mainbig");
    eng::draw_set_halign(eng::fa_right);
    eng::draw_text_transformed(xx + 590, yy + 346, label, 0.5, 1, 0);
    eng::draw_set_halign(eng::fa_left);
}
