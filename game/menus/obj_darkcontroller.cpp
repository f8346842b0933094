/*
 * Drives the dark field menu through shared globals: interact says whether it is open, menuno
 * which page has control (0 is the top row, -1 closed), and submenucoord holds the page cursors.
 * Step passes control to the page or the top row, then slides the black strips; draw paints from
 * the heights step left behind. Setting charcon to 1 raises the party panel and 0 lowers it, and
 * drawing goes on until the panel is fully down. Pages ask for sounds through flags that step
 * plays and clears.
 */
#include "game/menus/obj_darkcontroller.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/sprite_index.h"
#include "engine/base/mathx.h"
#include "engine/core/world.h"
#include "engine/render/draw_basic.h"
#include "engine/render/draw_sprite.h"
#include "game/battle/battletext.h"
#include "game/state/globals.h"
#include "game/core/input.h"
#include "game/core/interact_states.h"
#include "game/core/view.h"
#include "game/items/item_tables.h"
#include "game/overworld/caterpillar.h"
#include "game/overworld/obj_mainchara.h"
#include "game/overworld/ow_bridge.h"
#include "game/text/lang.h"
#include "game/text/msg.h"
#include "game/text/obj_dialoguer.h"

VEL_REGISTER(obj_darkcontroller) {}

namespace {

constexpr eng::Color white = 0xFFFFFF, yellow = 0x00FFFF, red = 0x0000FF, black = 0;
// Blue-green-red, as every colour here: cyan, magenta, green, yellow for ids 1-4.
constexpr std::array<double, 4> party_colours = {0xFFFF00, 0xFF00FF, 0x00FF00, 0x00FFFF};

// Mixes each 8-bit channel on its own, so that rounding in one cannot spill into the next.
// Create's edge colour goes from 0x800080 to 0x260026 and then to 0x332033.
double blend(double a, double b, double t) {
    auto ch = [&](int shift) {
        double ca = double((long(a) >> shift) & 255), cb = double((long(b) >> shift) & 255);
        return long(std::lround(ca + (cb - ca) * t)) << shift;
    };
    return double(ch(0) | ch(8) | ch(16));
}

}  // namespace

// Moves 30 a frame while more than 40 remain, then about two fifths of the rest. Toward 80 from 0
// it gives 30, 60, 68, 73, 76, 78, 79, 80. The last unit is jumped, since two fifths of 1 rounds
// to 0 and the strip would stall.
double menu_strip_grow(double h, double target) {
    if (h < target - 1) {
        double left = target - h;
        return h + (left > 40 ? 30 : std::round(left / 2.5));
    }
    return target;
}

// At or above rounding_from the strip loses two fifths of its height, below it a flat 30. From 80
// with 80 it gives 48, 18, -12, 0: it can dip under zero for a frame, and the next call returns
// exactly 0, which slide_strips waits for.
double menu_strip_shrink(double h, double rounding_from) {
    if (h > 0) return h - (h >= rounding_from ? std::round(h / 2.5) : 30);
    return 0;
}

// Step sets charcon back to 1 for as long as global.interact is field_menu, so the panel goes down
// only once the caller has changed that state.
void scr_closemenu() {
    global.menuno = -1;
    eng::with<obj_darkcontroller>([](obj_darkcontroller& d) { d.charcon = 0; });
}

void obj_darkcontroller::create() {
    depth = -50;  // over the field, under the text boxes the menu opens
    global.fighting = 0;
    global.submenu = 0;
    global.charselect = -1;
    for (auto& c : global.submenucoord) c = 0;
    // Purple darkened toward black, then halfway to grey: the quiet edge of a member box.
    bcolor = blend(blend(0x800080, 0x000000, 0.7), 0x404040, 0.5);
    hpcolor = party_colours;
    // Cleared before make_followers, which copies both into charinstance, so that a slot without a
    // follower does not keep an instance from earlier.
    global.cinstance[0] = global.cinstance[1] = eng::noone;
    count_party();
    // A room file may place the player after this controller; the followers then come at
    // its first step, behind wherever the player was put.
    followers_pending = !make_followers();
    if (followers_pending) global.charinstance[0] = global.charinstance[1] = global.charinstance[2] = eng::noone;
    menu_sprite = scr_trel_get_sprite("spr_darkmenudesc");
    autorun_text = stringsetloc("Auto-Run", "obj_darkcontroller_slash_Create_0_line_1_0");
    back_text = stringsetloc("Back", "obj_darkcontroller_slash_Create_0_line_2_0");
    border_options = {stringsetloc("Dynamic", "obj_darkcontroller_slash_Create_0_line_3_0"),
                      stringsetloc("Simple", "obj_darkcontroller_slash_Create_0_line_4_0"),
                      stringsetloc("None", "obj_darkcontroller_slash_Create_0_line_5_0")};
    // Stays on the first option when the stored border matches none of them.
    selected_border = 0;
    for (int k = 0; k < 3; ++k)
        if (border_options[size_t(k)] == global.screen_border_id) selected_border = k;
    gamepad_controls = {32769, 32770, 32771, 32772, 32773, 32775, 32774, 32776,
                        32777, 32778, 32779, 32780, 32781, 32782, 32783, 32784};
    refresh_equip_caches();
}

// Returns false before changing anything if there is no player, so step can safely call it again
// each frame until it succeeds. Slot 0 is the player; slots 1 and 2 become followers 0 and 1.
bool obj_darkcontroller::make_followers() {
    obj_mainchara* p = eng::find<obj_mainchara>(0);
    if (!p) return false;
    for (int i = 1; i <= 2; ++i) {
        int c = eng::to_int(global.char_[size_t(i)]);
        // Other ids get no follower, and the check also keeps c within the offset tables below,
        // which are indexed by member id: id 2 starts 6 left of the player and 16 above.
        if (c < 2 || c > 4) continue;
        static constexpr double ox[5] = {0, 0, -6, -2, -4}, oy[5] = {0, 0, -16, -12, -20};
        obj_caterpillarchara* f = scr_makecaterpillar(p->x + ox[c], p->y + oy[c], c, i - 1);
        // Akwen slides in his own pose; Ivrana, who has none, keeps her down sprite.
        if (c == 3) f->slidesprite = eng::sprite_find("spr_akwen_slide");
        if (c == 4) f->slidesprite = f->dsprite;
    }
    global.charinstance[0] = p->id;
    global.charinstance[1] = global.cinstance[0];
    global.charinstance[2] = global.cinstance[1];
    return true;
}

void draw_item_icon(double x, double y, double frame) {
    int sheet = eng::sprite_find("spr_dmenu_items");
    if (sheet >= 0) eng::draw_sprite_ext(sheet, frame, x, y, 2, 2, 0, eng::draw_get_colour(), 1);
}

// A party of 1, 3, 0 gives chartotal 2, havechar 1, 0, 1, 0 and charpos 0, 0, 1, 0. A charpos of 0
// can mean the first slot or an absent member, so check havechar first. An id above 4 adds to the
// total but has no entry.
void obj_darkcontroller::count_party() {
    chartotal = 0;
    havechar = {};
    charpos = {};
    for (int i = 0; i < 3; ++i) {
        global.faceaction[size_t(i)] = 0;
        int c = eng::to_int(global.char_[size_t(i)]);
        if (c == 0) continue;
        chartotal += 1;
        if (c >= 1 && c <= 4) {
            havechar[size_t(c - 1)] = 1;
            charpos[size_t(c - 1)] = i;
        }
    }
}

void obj_darkcontroller::step() {
    if (followers_pending) followers_pending = !make_followers();
    xx = camerax();
    yy = cameray();
    if (global.interact == interact::field_menu) {
        charcon = 1;
        switch (eng::to_int(global.menuno)) {
            case 1:
                item_pages();
                break;
            case 2:
                equip_pages();
                break;
            case 4:
                power_pages();
                break;
            case 5:
                config_pages();
                break;
            default:
                break;
        }
        // Tested after the switch, so a page opened by top_row gets its first step on the next
        // frame and cannot read the press that opened it.
        if (global.menuno == 0) top_row();
    }
    // The menu's text state ends by itself once no dialoguer is left.
    if (global.interact == interact::menu_text && !eng::exists<obj_dialoguer>())
        global.interact = interact::free;
    slide_strips();
    // Several requests for the same sound in one step play it once.
    if (movenoise) ow::sound("snd_menumove");
    if (selectnoise) ow::sound("snd_select");
    if (cancelnoise) ow::sound("snd_menucancel");
    movenoise = selectnoise = cancelnoise = 0;
    // The buffers run on below zero, and top_row wants them under 0, not at 0. A value of 2 set
    // during a step therefore blocks the next two steps.
    onebuffer -= 1;
    twobuffer -= 1;
    threebuffer -= 1;
    upbuffer -= 1;
    downbuffer -= 1;
}

void obj_darkcontroller::top_row() {
    global.submenu = 0;
    // This local is the top row's cursor and hides the function of the same name, which returns a
    // page's cursor. It takes the values 0, 1, 3 and 4: left from 3 passes 2 and lands on 1, right
    // from 1 lands on 3.
    double& cur = global.menucoord[0];
    if (left_p()) {
        cur = cur == 0 ? 4 : cur - 1;
        if (cur == 2) cur = 1;
        movenoise = 1;
    }
    if (right_p()) {
        cur = cur == 4 ? 0 : cur + 1;
        if (cur == 2) cur = 3;
        movenoise = 1;
    }
    if (button1_p() && onebuffer < 0 && twobuffer < 0) {
        selectnoise = 1;
        onebuffer = 2;
        // The page number is the cursor plus one, giving 1, 2, 4 and 5 as in step's switch.
        // Anything else falls to the default, which stays on the top row.
        global.menuno = cur + 1;
        switch (eng::to_int(global.menuno)) {
            case 1:
                global.submenu = 1;
                for (int k = 1; k <= 4; ++k) global.submenucoord[size_t(k)] = 0;
                break;
            case 2:
                // The EQUIP page draws from these caches, so they are rebuilt before it opens.
                refresh_equip_caches();
                for (int k = 10; k <= 14; ++k) global.submenucoord[size_t(k)] = 0;
                pagemax = {};
                global.submenu = 10;
                global.charselect = 0;
                break;
            case 4:
                global.submenu = 20;
                scr_spellinfo_all();
                break;
            case 5:
                global.submenu = 30;
                global.submenucoord[30] = 0;
                break;
            default:
                global.menuno = 0;
        }
    }
    // Opening a page has just made menuno nonzero, so one step cannot both open a page and close
    // the menu.
    if (global.menuno == 0 &&
        ((button2_p() && twobuffer < 0) || (button3_p() && threebuffer < 0))) {
        global.menuno = -1;
        global.interact = interact::free;
        // Step set this to 1 earlier in the frame; clearing it here, before slide_strips runs,
        // starts the slide down at once.
        charcon = 0;
        deschaver = 0;
        // The closing press must neither reopen the menu nor start a run.
        eng::with<obj_mainchara>([](obj_mainchara& p) { p.threebuffer = p.twobuffer = 2; });
    }
}

void obj_darkcontroller::slide_strips() {
    if (charcon == 1) {
        drawchar = 1;
        tpy = 80;
        bpy = 60;
        // The top strip belongs to the field menu. With charcon raised in another state, the party
        // panel comes up without it.
        if (global.interact == interact::field_menu) tp = menu_strip_grow(tp, tpy);
        bp = menu_strip_grow(bp, bpy);
    } else {
        tp = menu_strip_shrink(tp, 80);
        // From full height this gives 36, 6, -24, 0, four frames like the top strip's, so both are
        // gone when drawchar drops.
        bp = menu_strip_shrink(bp, 40);
        if (bp == 0) drawchar = 0;
    }
    // The view's top plus the part of the panel still hidden: 60 below it when the panel is down,
    // level with it at full height.
    bpoff = yy + bpy - bp;
}

void obj_darkcontroller::draw() {
    xx = camerax();
    yy = cameray();
    if (drawchar != 1) return;
    eng::draw_set_colour(black);
    eng::draw_rectangle(xx, yy + 480 - bp - 1, xx + 640, yy + 480, false);
    // Skips the frame in which shrinking has taken the height below zero.
    if (tp > 0) eng::draw_rectangle(xx, yy, xx + 640, yy + tp, false);
    draw_panel();
    // While closing, the strips and panel still slide, but the page contents are gone at once.
    if (global.interact == interact::field_menu && global.menuno >= 0) {
        // A nonzero deschaver hides the buttons; back on the top row it is cleared so that they
        // return.
        if (global.menuno == 0) deschaver = 0;
        if (deschaver == 0) draw_top_row();
        switch (eng::to_int(global.menuno)) {
            case 1:
                draw_item_page();
                break;
            case 2:
                draw_equip_page();
                break;
            case 4:
                draw_power_page();
                break;
            case 5:
                draw_config_page();
                break;
            default:
                break;
        }
    }
    eng::draw_set_colour(white);
}

void obj_darkcontroller::draw_top_row() {
    double cur = global.menucoord[0];
    if (menu_sprite >= 0)
        eng::draw_sprite_ext(int(menu_sprite), cur, xx + 20, yy + tp - 56, 2, 2, 0, white, 1);
    static const char* buttons[4] = {"spr_darkitembt", "spr_darkequipbt", "spr_darktechbt",
                                     "spr_darkconfigbt"};
    for (int k = 0; k < 4; ++k) {
        // Skips the unused cursor position 2, so the third and fourth buttons answer to 3 and 4.
        int pos = k < 2 ? k : k + 1;
        // The cursor test comes first, so the button under the cursor shows frame 0 even while its
        // page is open.
        double frame = pos == cur ? 0 : (global.menuno == pos + 1 ? 2 : 1);
        int spr = eng::sprite_find(buttons[k]);
        if (spr >= 0)
            eng::draw_sprite_ext(spr, frame, xx + 120 + 100 * k, yy + tp - 60, 2, 2, 0, white, 1);
    }
    scr_trel_set_draw_font("mainbig");
    eng::draw_set_colour(white);
    eng::draw_text(
        xx + 520, yy + tp - 60,
        stringsetsubloc("D$ ~1", global.gold, "obj_darkcontroller_slash_Draw_0_line_1_0"));
}

// The same panels the battle shows: heads, name plates, HP numbers and bars.
void obj_darkcontroller::draw_panel() {
    if (chartotal > 0) scr_charbox(*this);
}

// Returns a reference, so assigning to the result moves the cursor.
double& cur(int page) { return global.submenucoord[size_t(page)]; }
