// The CONFIG choice of the dark menu: volume, key bindings, effects, fullscreen, auto-run,
// the console border and the way back to the title.
#include <algorithm>
#include <cmath>

#include "engine/assets/sprite_index.h"
#include "engine/base/mathx.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/io/ini.h"
#include "engine/platform/platform.h"
#include "engine/render/draw_basic.h"
#include "engine/render/draw_sprite.h"
#include "game/core/border.h"
#include "game/core/flags.h"
#include "game/core/gamestart.h"
#include "game/state/globals.h"
#include "game/core/input.h"
#include "game/text/prompts.h"
#include "game/core/sound.h"
#include "game/core/time.h"
#include "game/screen/screen_fx.h"
#include "game/menus/keyconfig.h"
#include "game/menus/obj_darkcontroller.h"
#include "game/overworld/ow_bridge.h"
#include "game/core/ossafe.h"
#include "game/save/save_summary.h"
#include "game/text/lang.h"
#include "game/text/msg.h"
#include "game/text/obj_dialoguer.h"

using namespace velflags;

namespace {

// Colours keep blue in the high byte and red in the low one, so 0x00FFFF is yellow and 0xFFFF00
// cyan.
constexpr eng::Color white = 0xFFFFFF, grey = 0x808080, yellow = 0x00FFFF, cyan = 0xFFFF00,
                     red = 0x0000FF;
constexpr double enter = 13, shift = 16, ctrl = 17, escape = 27, left_trigger = 32775;


bool console() { return global.is_console; }

// False as well when no obj_gamecontroller instance exists, so callers may read the controller
// after a true result without a null check.
bool pad_active() {
    obj_gamecontroller* g = eng::find<obj_gamecontroller>();
    return g && g->gamepad_active == 1;
}

// Keys a binding may take, in the order in which the last one pressed wins.
std::vector<int> capturable_keys() {
    // Enter, Shift, Ctrl and Escape are left out, because the controls page takes them as
    // cancelling the capture.
    std::vector<int> keys;
    for (int k = 48; k <= 90; ++k) keys.push_back(k);
    for (int k : {59, 44, 46, 47, 92, 93, 91, 96, 45, 61, 37, 39, 38, 40, 8, 18}) keys.push_back(k);
    return keys;
}

// Slots 7 to 9 offer Enter, Shift and Ctrl as extra keys. Each becomes -1 while one of slots 0 to
// 6 holds the same key, so that it does not stand in two slots. Call this after any change to
// slots 0 to 6.
void recompute_alternates() {
    auto holds = [](double key) {
        for (int i = 0; i < 7; ++i)
            if (global.input_k[size_t(i)] == key) return true;
        return false;
    };
    global.input_k[7] = holds(enter) ? -1 : enter;
    global.input_k[8] = holds(shift) ? -1 : shift;
    global.input_k[9] = holds(ctrl) ? -1 : ctrl;
}

// Writes `code` into `row` and, if another row already holds it, gives that row the old code of
// `row`. Codes that were distinct therefore stay distinct. With DOWN on 40 and UP on 38, binding
// 38 to DOWN leaves UP on 40.
template <class Arr>
void swap_into(Arr& a, size_t row, double code) {
    for (int i = 6; i >= 0; --i)
        if (size_t(i) != row && a[size_t(i)] == code) {
            // This has to happen before the final assignment, which overwrites the old code.
            a[size_t(i)] = a[row];
            break;
        }
    a[row] = code;
}

}  // namespace

// The row is clamped to the seven bindable actions, so 9 would act as 6 and no index can reach the
// extra keys in slots 7 to 9.
void keyconfig_bind_key(double row, double key) {
    size_t r = size_t(std::clamp(eng::to_int(row), 0, 6));
    swap_into(global.input_k, r, key);
    recompute_alternates();
}

void keyconfig_bind_button(double row, double button) {
    size_t r = size_t(std::clamp(eng::to_int(row), 0, 6));
    // The flag is raised when the left trigger is bound to an action; "Reset to default" on the
    // controls page clears it again.
    if (button == left_trigger)
        eng::with<obj_gamecontroller>([](obj_gamecontroller& g) { g.gamepad_shoulderlb_reassign = 1; });
    swap_into(global.input_g, r, button);
    // Consoles keep copies of slots 4 to 6, the CONFIRM, CANCEL and MENU rows. They are taken
    // after the swap because it may have changed two of those slots at once.
    if (console()) {
        global.button0 = global.input_g[4];
        global.button1 = global.input_g[5];
        global.button2 = global.input_g[6];
    }
}

// Finishes a capture. A key takes precedence over a gamepad button, and -1 means that none was
// caught. Refilling the buffers keeps the captured press from also moving the cursor or choosing a
// row, and state 0 returns the page to browsing.
void obj_darkcontroller::apply_binding() {
    if (new_key != -1)
        keyconfig_bind_key(cur(35), new_key);
    else if (new_gamepad_key != -1)
        keyconfig_bind_button(cur(35), new_gamepad_key);
    upbuffer = downbuffer = onebuffer = twobuffer = 2;
    selectnoise = 1;
    control_select_con = 0;
}

// Runs one step of the page named by global.submenu: 33 volume, 34 return to title, 35 controls,
// 36 border, and the option list for any other value. The subpages return early, so a change of
// submenu takes effect on the next call. cur(n) holds the cursor of page n, except that page 34
// uses it as a step counter.
void obj_darkcontroller::config_pages() {
    int page = eng::to_int(global.submenu);
    if (page == 33) {
        // Counts down to space out the sound: after a reset to 2 it is below zero again on the
        // third call. The option list leaves it at 0, so the first change on this page sounds at
        // once.
        sndbuffer -= 1;
        // A reference, so each step changes the stored volume flag directly.
        double& vol = global.flag[mastervolume];
        bool changed = false;
        if (right_h()) {
            // Rounding to fiftieths keeps repeated steps of 0.02 from drifting: 0.5 becomes 26/50,
            // which is 0.52. The limit keeps the result at or below 1.
            if (vol < 1) vol = std::min(1.0, std::round((vol + 0.02) * 50) / 50);
            // Set even at full volume, so holding the key there still makes the noise.
            changed = true;
        }
        if (left_h()) {
            if (vol >= 0.02) vol = std::max(0.0, std::round((vol - 0.02) * 50) / 50);
            changed = true;
        }
        if (changed && sndbuffer < 0) {
            ow::sound("snd_noise");
            sndbuffer = 2;
            snd_set_master_gain(vol);
        }
        if ((button1_p() && onebuffer < 0) || (button2_p() && twobuffer < 0)) {
            selectnoise = 1;
            onebuffer = twobuffer = 2;
            global.submenu = 30;
        }
        return;
    }
    if (page == 34) {
        // Counts calls from the 0 that the option list stored. The fade starts at 1 and the
        // restart comes at 50, each exactly once. No input is read here, so the choice cannot be
        // taken back.
        cur(34) += 1;
        if (cur(34) == 1) {
            global.chapter_return = eng::Value(2.0);
            snd_free_all();
            auto* f = eng::instance_create<obj_fadeout>(xx, yy);
            f->depth = -20000;
            f->fadespeed = 0.05;
        }
        if (cur(34) == 50) game_restart_true();
        return;
    }
    if (page == 35) {
        control_flash_timer -= 1;
        // control_select_con is 0 while browsing, 1 while waiting for a key or button, and 2 once
        // one is caught. The blocks below stand in that order, so a catch is applied in the same
        // call.
        if (control_select_con == 1) {
            new_key = new_gamepad_key = -1;
            bool took = false, off = false;
            if (!console() && eng::keyboard_check_pressed(eng::vk_anykey)) {
                // Later entries overwrite earlier ones: if 65 and 37 go down together, 37 is kept
                // because it stands later in the list.
                for (int k : capturable_keys())
                    if (eng::keyboard_check_pressed(k)) new_key = k, took = true;
#ifdef _WIN32
                // On Windows a last key of 91 or 92 cancels the capture, although capturable_keys
                // lists both.
                int last = eng::keyboard_lastkey();
                if (last == 91 || last == 92) off = true;
#endif
                for (double k : {enter, shift, ctrl, escape})
                    if (eng::keyboard_check_pressed(int(k))) off = true;
                // Cancelling beats catching: a letter pressed together with Escape is dropped and
                // the old binding stays.
                if (off) {
                    took = false;
                    new_key = -1;
                    control_select_con = 0;
                }
            }
            // The gamepad is asked only when the keyboard neither caught a key nor cancelled, so
            // one capture yields either a key or a button.
            if (!took && !off && pad_active()) {
                obj_gamecontroller* g = eng::find<obj_gamecontroller>();
                for (double b : gamepad_controls)
                    if (eng::gamepad_button_check_pressed(int(g->gamepad_id), int(b)))
                        new_gamepad_key = b, took = true;
            }
            if (took) control_select_con = 2;
        }
        if (control_select_con == 0) {
            if (button1_p() && onebuffer < 0) {
                int row = int(cur(35));
                // Rows 0 to 6 are the bindings, 7 restores the defaults and 8 finishes. The order
                // must match the labels in draw_config_page.
                if (row <= 6) {
                    control_select_con = 1;
                    selectnoise = 1;
                } else if (row == 7) {
                    ow::sound("snd_levelup");
                    scr_controls_default();
                    eng::with<obj_gamecontroller>([](obj_gamecontroller& g) { g.gamepad_shoulderlb_reassign = 0; });
                    // Makes the reset row flash; the timer drops by one on each call of this page.
                    control_flash_timer = 10;
                } else {
                    // Only requests the exit; the block at the end of this page saves and leaves
                    // within the same call.
                    cancelnoise = 1;
                    controls_quitmenu = 1;
                }
            }
            // Tested again because the confirm above may have just started a capture, during which
            // the cursor must stay on the row being bound.
            if (control_select_con == 0) {
                if (down_p() && downbuffer < 0 && cur(35) < 8) cur(35) += 1, movenoise = 1;
                if (up_p() && upbuffer < 0 && cur(35) > 0) cur(35) -= 1, movenoise = 1;
                // A press that comes while the buffer is at 0 or 1 refills it, so hammering the
                // button prolongs the wait instead of choosing a row.
                if (button1_p() && onebuffer >= 0 && onebuffer <= 1) onebuffer = twobuffer = 2;
            }
        }
        if (control_select_con == 2) apply_binding();
        if (controls_quitmenu == 1) {
            selectnoise = 1;
            onebuffer = twobuffer = 2;
            // The keys still work this session; the player hears that they will not last.
            if (!scr_write_keyconfig(global.filechoice)) keys_unsaved_timer = 90;
            ossafe_savedata_save();
            control_select_con = 0;
            controls_quitmenu = 0;
            cur(35) = 0;
            global.submenu = 30;
        }
        return;
    }
    // Positions 0 and 1 show a border and 2 switches it off. check_border limits the work to calls
    // where the choice changed, plus the first one after the page opens.
    if (page == 36) {
        if (right_p() && selected_border < 2) selected_border += 1, check_border = 1;
        if (left_p() && selected_border > 0) selected_border -= 1, check_border = 1;
        if (check_border == 1) {
            scr_enable_screen_border(selected_border != 2);
            global.screen_border_id = border_options[size_t(selected_border)];
            check_border = 0;
        }
        if ((button1_p() && onebuffer < 0) || (button2_p() && twobuffer < 0)) {
            onebuffer = twobuffer = 2;
            // The choice is written only on leaving, to the same file as the key bindings, and
            // before the save data is stored.
            ossafe_ini_open(scr_keyconfig_filename(global.filechoice));
            eng::ini_write_string("BORDER", "TYPE", global.screen_border_id);
            ossafe_ini_close();
            ossafe_savedata_save();
            global.submenu = 30;
        }
        return;
    }
    // Page 30, the option list.
    sndbuffer = 0;
    // Runs down only on the option list, so time spent on a subpage does not use up the message's
    // 90 steps.
    if (keys_unsaved_timer > 0) keys_unsaved_timer -= 1;
    if (up_p()) {
        if (cur(30) > 0) cur(30) -= 1;
        movenoise = 1;
    }
    if (down_p()) {
        if (cur(30) < 6) cur(30) += 1;
        movenoise = 1;
    }
    bool leave = false;
    if (button1_p() && onebuffer < 0) {
        upbuffer = downbuffer = onebuffer = twobuffer = 2;
        selectnoise = 1;
        int row = int(cur(30));
        // Translates the visible row into an action number. The second test must stay an else: row
        // 3 has just become 4 and would otherwise go on to 7, opening the border page instead of
        // toggling Auto-Run.
        if (console() && row == 3) row = 4;  // consoles: Auto-Run stands where Fullscreen would
        else if (console() && row == 4) row = 7;
        switch (row) {
            case 0:
                global.submenu = 33;
                break;
            case 1:
                global.submenu = 35;
                cur(35) = 0;
                control_select_con = 0;
                control_flash_timer = 0;
                break;
            case 2:
                global.flag[simplifyvfx] = global.flag[simplifyvfx] == 0 ? 1 : 0;
                break;
            case 3:
                eng::with<obj_time>([](obj_time& t) { t.fullscreen_toggle = 1; });
                break;
            case 4:
                global.flag[autorunoption] = global.flag[autorunoption] == 0 ? 1 : 0;
                break;
            case 5:
                global.submenu = 34;
                // The counter must start from 0, since page 34 acts on exact values.
                cur(34) = 0;
                break;
            case 6:
                cancelnoise = 1;
                leave = true;
                break;
            case 7:
                // With borders disabled the row does nothing, so the selection sound requested
                // above is withdrawn.
                if (global.disable_border)
                    selectnoise = 0;
                else {
                    global.submenu = 36;
                    check_border = 1;
                    border_select = 0;
                }
                break;
            default:
                break;
        }
    } else if (button2_p() && twobuffer < 0) {
        cancelnoise = 1;
        leave = true;
    }
    // The refilled buffers keep the press that closed this menu from being taken as a new choice
    // by the menu behind it.
    if (leave) {
        onebuffer = twobuffer = 2;
        global.menuno = 0;
        global.submenu = 0;
    }
}

// Draws the state that config_pages leaves behind. Page 34 shows just the empty box and page 35
// has its own table, while 33 and 36 share the option list and turn their own value yellow. The
// draw colour ends up white after either list.
void obj_darkcontroller::draw_config_page() {
    int page = eng::to_int(global.submenu);
    scr_darkbox_black(cur_jewel, xx + 50, yy + 80, xx + 590, yy + 420);
    if (page == 34) return;
    scr_trel_set_draw_font("mainbig");
    int heart = eng::sprite_find("spr_heart");
    auto on_off = [](bool on) {
        return on ? stringsetloc("ON", "obj_darkcontroller_slash_Draw_0_line_70_0")
                  : stringsetloc("OFF", "obj_darkcontroller_slash_Draw_0_line_71_0");
    };
    if (page == 35) {
        eng::draw_set_colour(white);
        eng::draw_text(xx + 100, yy + 90, stringsetloc("Function", "obj_darkcontroller_slash_Draw_0_line_80_0"));
        if (!console())
            eng::draw_text(xx + 300, yy + 90, stringsetloc("Key", "obj_darkcontroller_slash_Draw_0_line_81_0"));
        if (pad_active())
            eng::draw_text(xx + 430, yy + 90,
                           console() ? stringsetloc("Button", "obj_darkcontroller_slash_Draw_0_line_83_0")
                                     : stringsetloc("Gamepad", "obj_darkcontroller_slash_Draw_0_line_82_0"));
        const std::string rows[9] = {
            stringsetloc("DOWN", "obj_darkcontroller_slash_Draw_0_line_84_0"),
            stringsetloc("RIGHT", "obj_darkcontroller_slash_Draw_0_line_85_0"),
            stringsetloc("UP", "obj_darkcontroller_slash_Draw_0_line_86_0"),
            stringsetloc("LEFT", "obj_darkcontroller_slash_Draw_0_line_87_0"),
            stringsetloc("CONFIRM", "obj_darkcontroller_slash_Draw_0_line_88_0"),
            stringsetloc("CANCEL", "obj_darkcontroller_slash_Draw_0_line_89_0"),
            stringsetloc("MENU", "obj_darkcontroller_slash_Draw_0_line_90_0"),
            stringsetloc("Reset to default", "obj_darkcontroller_slash_Draw_0_line_91_0"),
            stringsetloc("Finish", "obj_darkcontroller_slash_Draw_0_line_92_0")};
        std::string type;
        if (obj_gamecontroller* g = eng::find<obj_gamecontroller>()) type = g->gamepad_type;
        bool sony = pad_active() && (type == "Sony DualShock 4" || type == "DualSense Wireless Controller");
        // The rows sit one pixel further apart for the two Sony pads, and the heart below uses the
        // same gap to stay level with them.
        double gap = sony ? 29 : 28;
        for (int r = 0; r < 9; ++r) {
            double y = yy + 130 + gap * r;
            eng::Color c = white;
            if (r == int(cur(35))) c = control_select_con == 1 ? red : cyan;
            // Fades the reset row from near yellow back to cyan. At timer 9, t is 0.8, so the low
            // byte is 204, the middle one stays 255 and the high one is 51.
            if (r == 7 && control_flash_timer > 0) {
                double t = std::clamp(control_flash_timer / 10 - 0.1, 0.0, 1.0);
                auto ch = [&](int sh) {
                    double a = (cyan >> sh) & 255, b = (yellow >> sh) & 255;
                    return long(std::lround(a + (b - a) * t)) << sh;
                };
                c = eng::Color(ch(0) | ch(8) | ch(16));
            }
            eng::draw_set_colour(c);
            eng::draw_text(xx + 100, y, rows[r]);
            if (r <= 6) {
                if (!console()) {
                    // A code outside 0 to 255, such as -1, or one without a name is shown as "?".
                    int code = eng::to_int(global.input_k[size_t(r)]);
                    std::string name = code >= 0 && code < 256 ? global.asc_def[size_t(code)] : "";
                    eng::draw_text(xx + 300, y, name.empty() ? "?" : name);
                }
                if (pad_active() || sony) {
                    int glyph = int(scr_getbuttonsprite(global.input_g[size_t(r)], false));
                    if (glyph >= 0) eng::draw_sprite_ext(glyph, 0, xx + 440, y + 2, 2, 2, 0, white, 1);
                }
            }
        }
        if (heart >= 0) eng::draw_sprite(heart, 0, xx + 75, yy + 138 + gap * cur(35));
        eng::draw_set_colour(white);
        return;
    }
    if (keys_unsaved_timer > 0) {
        // The title line tells the player for a while that Finish could not write the keys.
        eng::draw_set_colour(yellow);
        eng::draw_set_halign(eng::fa_center);
        eng::draw_text(xx + 320, yy + 90, stringsetloc("Couldn't save controls.", "obj_darkcontroller_keys_not_saved"));
        eng::draw_set_halign(eng::fa_left);
    } else {
        eng::draw_set_colour(white);
        eng::draw_text(xx + 270, yy + 90, stringsetloc("CONFIG", "obj_darkcontroller_slash_Draw_0_line_60_0"));
    }
    struct Row {
        std::string label, value;
        eng::Color colour = white;
    };
    std::array<Row, 7> rows;
    std::string vol = txt::arg_text(std::round(global.flag[mastervolume] * 100)) + "%";
    rows[0] = {stringsetloc("Master Volume", "obj_darkcontroller_slash_Draw_0_line_61_0"), vol,
               page == 33 ? yellow : white};
    rows[1] = {stringsetloc("Controls", "obj_darkcontroller_slash_Draw_0_line_62_0"), ""};
    rows[2] = {stringsetloc("Simplify VFX", "obj_darkcontroller_slash_Draw_0_line_63_0"),
               on_off(global.flag[simplifyvfx] == 1)};
    Row autorun{autorun_text, on_off(global.flag[autorunoption] == 1)};
    // This order must agree with the row translation in config_pages: consoles have Auto-Run and
    // Border in rows 3 and 4, other platforms Fullscreen and Auto-Run.
    if (console()) {
        rows[3] = autorun;
        rows[4] = {stringsetloc("Border", "obj_darkcontroller_slash_Draw_0_line_65_0"),
                   border_options[size_t(std::clamp(eng::to_int(selected_border), 0, 2))],
                   global.disable_border ? grey : (page == 36 ? yellow : white)};
    } else {
        rows[3] = {stringsetloc("Fullscreen", "obj_darkcontroller_slash_Draw_0_line_64_0"),
                   on_off(eng::window_get_fullscreen())};
        rows[4] = autorun;
    }
    rows[5] = {stringsetloc("Return to Title", "obj_darkcontroller_slash_Draw_0_line_66_0"), ""};
    rows[6] = {back_text, ""};
    for (int r = 0; r < 7; ++r) {
        double y = yy + 140 + 35 * r;
        eng::draw_set_colour(rows[size_t(r)].colour);
        eng::draw_text(xx + 170, y, rows[size_t(r)].label);
        eng::draw_text(xx + 430, y, rows[size_t(r)].value);
    }
    // The volume and border pages leave cur(30) alone, so the heart stays beside the option being
    // changed.
    if (heart >= 0) eng::draw_sprite(heart, 0, xx + 145, yy + 148 + 35 * cur(30));
    eng::draw_set_colour(white);
}
