/*
 * Runs a street puzzle in which the player and a scripted actor open the way for each other. The
 * player's key fades the forcefields of its number and sets an alarm on the scene, whose `con`
 * counter then lets the next stage queue her walk. Her walk presses the lettered keys, which fade
 * their own forcefields and put their letter on the matching screens. Between stages the command
 * queue stays parked in a custom wait. Queued writes to fields such as text_con tell step() when
 * to open a box or change a sprite. The finished scene sets global.plot to 94, which scene and
 * forcefields test on creation.
 */
#include "game/puzzles/letterkeys/letterkeys.h"

#include <algorithm>
#include <cmath>

#include "engine/core/collision.h"
#include "engine/core/world.h"
#include "engine/render/draw_basic.h"
#include "engine/render/draw_sprite.h"
#include "engine/render/sprite_query.h"
#include "game/core/flags.h"
#include "game/core/gamestart.h"
#include "game/core/interact_states.h"
#include "game/core/sound.h"
#include "game/core/view.h"
#include "game/cutscene/scenes.h"
#include "game/fx/forcefield.h"
#include "game/fx/silhouettes.h"
#include "game/overworld/caterpillar.h"
#include "game/overworld/field_helpers.h"
#include "game/overworld/obj_mainchara.h"
#include "game/overworld/ow_bridge.h"
#include "game/puzzles/keyboard_puzzle.h"
#include "game/state/globals.h"
#include "game/text/lang.h"
#include "game/text/msg.h"
#include "game/text/obj_dialoguer.h"
#include "game/text/obj_writer.h"
#include "game/text/speaker.h"
#include "game/util/helpers.h"

VEL_REGISTER(obj_ch2_ivranapuzzle_key_ivrana) {}
VEL_REGISTER(obj_ch2_ivranapuzzle_key_vrell) {}
VEL_REGISTER(obj_ch2_ivranapuzzle_forcefield) {}
VEL_REGISTER(obj_ch2_ivranapuzzle_screen) {}
VEL_REGISTER(obj_ch2_keyboardpuzzle_monologue_controller) {}
VEL_REGISTER(obj_ch2_ivranapuzzle_cityscape) {}
VEL_REGISTER(obj_ch2_city_ivrana_monologue) { story_scene::fields(f); }

using namespace velflags;

// Letters fade out along the word: index 0 gives 1, index 1 gives 0.75, index 3 gives 0.25, and
// from 4 on the floor of 0 makes them silent. Index 7 is the exception and sounds at full gain.
double letter_gain(double buttonIndex) {
    if (buttonIndex == 7) return 1;
    return std::max(1 - buttonIndex / 4, 0.0);
}

namespace {

// Fades every puzzle forcefield of that number, each with its own sound.
void open_forcefields(double number) {
    eng::with<obj_ch2_ivranapuzzle_forcefield>([number](obj_ch2_ivranapuzzle_forcefield& f) {
        // A field that is already fading is passed over, so a second key of the same number
        // neither restarts the fade nor repeats the sound.
        if (f.forcefield_id != number || f.fadeout) return;
        f.fadeout = true;
        ow::sound("snd_forcefield_off");
    });
}

}  // namespace

// ---- Ivrana's key ----

obj_ch2_ivranapuzzle_key_ivrana::obj_ch2_ivranapuzzle_key_ivrana() { sprite_index = spr("spr_ch2_keyboard_tile"); }

void obj_ch2_ivranapuzzle_key_ivrana::create() {
    image_speed = 0;
    depth = 900000 - y;
    // The id is taken once, here. If no controller exists at this moment, `controller` stays noone
    // and press() records no letter for this key.
    if (auto* c = eng::find<obj_ch2_keyboardpuzzle_monologue_controller>()) controller = c->id;
}

void obj_ch2_ivranapuzzle_key_ivrana::step() {
    // The glyph is looked up once, on the first step, so a later change of myString alters the
    // sound and the screens but not the picture on the tile.
    if (init == 0) {
        init = 1;
        textImage = keyboard_glyph(myString);
    }
    // Whichever obj_actor overlaps the key presses it, not one particular actor. Since interact
    // must be free, an actor crossing the key while a scene holds control leaves it unpressed.
    if (pressed == 0 && pressable == 1 && global.interact == interact::free && eng::exists<obj_actor>() &&
        eng::place_meeting<obj_actor>(*this, x, y))
        press();
    image_index = pressed;
}

// Does the immediate part of a press: sound, record and screens. The forcefields follow from
// alarm_event when the alarm set here runs out. Nothing here puts `pressed` back to 0, so a key
// works once.
void obj_ch2_ivranapuzzle_key_ivrana::press() {
    pressedBuffer = 2;
    pressed = 1;
    down = true;
    // The speakers of all the screens light up, whatever their number; only the letter further
    // down is matched by forcefield_id.
    eng::with<obj_ch2_ivranapuzzle_screen>([](obj_ch2_ivranapuzzle_screen& s) { s.image_timer = 7; });
    char voice[] = "snd_speak_and_spell_A";  // one recording per letter and digit
    // sizeof counts the closing zero, so sizeof - 2 is the index of the final 'A' (22 - 2 = 20). A
    // key "G" turns the name into snd_speak_and_spell_G. Only the first character of myString
    // counts, and an empty one keeps the 'A'.
    voice[sizeof voice - 2] = myString.empty() ? 'A' : myString[0];
    ow::sound_x(std::string_view(voice, sizeof voice - 1), letter_gain(buttonIndex), 1);
    alarm[0] = 15;
    if (auto* c = eng::get<obj_ch2_keyboardpuzzle_monologue_controller>(int(controller))) {
        c->finalString += myString;
        c->buttonx = x;
    }
    // The lambda below deals with screens that have fields of the same names, so the key's own
    // values are copied into locals first.
    const double number = forcefield_id;
    const std::string letter = myString;
    eng::with<obj_ch2_ivranapuzzle_screen>([&](obj_ch2_ivranapuzzle_screen& s) {
        // A screen of another number, or one that shows this letter already, is left alone and
        // makes no sound. A key "A" with number 4 turns a "?" on screen 4 into "A" with one
        // snd_switch.
        if (s.forcefield_id != number || s.myString == letter) return;
        ow::sound("snd_switch");
        s.myString = letter;
    });
}

void obj_ch2_ivranapuzzle_key_ivrana::alarm_event(int n) {
    if (n == 0) open_forcefields(forcefield_id);
}

void obj_ch2_ivranapuzzle_key_ivrana::draw() {
    draw_self();
    eng::draw_sprite_ext(spr("spr_ch2_keyboard_tile_text"), textImage, x, y, image_xscale, image_yscale, 0,
                         pressed == 1 ? eng::c_lime : eng::c_white, 1);
}

// ---- Vrell's key ----

obj_ch2_ivranapuzzle_key_vrell::obj_ch2_ivranapuzzle_key_vrell() { sprite_index = spr("spr_ch2_keyboard_tile"); }

void obj_ch2_ivranapuzzle_key_vrell::create() {
    image_speed = 0;
    depth = 900000 - y;
}

void obj_ch2_ivranapuzzle_key_vrell::step() {
    if (pressed == 1) return;
    obj_mainchara* p = player();
    // Nothing has changed yet at this point, so a player standing on the key while a scene holds
    // control still presses it on the first step after control returns.
    if (!p || global.interact != interact::free || !eng::place_meeting<obj_mainchara>(*this, x, y)) return;
    pressed = 1;
    image_index = 1;
    ow::sound("snd_switch");
    // This is a plain obj_forcefield, not one of the numbered puzzle fields, so open_forcefields()
    // doesn't fade it and the way behind him stays shut.
    auto* f = eng::instance_create<obj_forcefield>(x - 130, y - 40);
    f->image_xscale = 2;
    f->image_yscale = 4;
    f->canttalk = true;
    alarm[0] = 15;
}

// Opens the numbered fields and wakes the scene in the same moment, so her next walk isn't queued
// before her way starts to open. The scene's alarm is what brings `con` to the value that the next
// stage() call waits for.
void obj_ch2_ivranapuzzle_key_vrell::alarm_event(int n) {
    if (n != 0) return;
    open_forcefields(forcefield_id);
    eng::with<obj_ch2_city_ivrana_monologue>([](obj_ch2_city_ivrana_monologue& s) { s.alarm[0] = 1; });
}

void obj_ch2_ivranapuzzle_key_vrell::draw() {
    eng::draw_sprite_ext(sprite_index, image_index, x, y, image_xscale, image_yscale, 0, eng::c_aqua, 1);
}

// ---- Forcefield ----

obj_ch2_ivranapuzzle_forcefield::obj_ch2_ivranapuzzle_forcefield() { sprite_index = spr("spr_forcefield_mask"); }

void obj_ch2_ivranapuzzle_forcefield::create() {
    // Once her walk is over her keys never register again; the fields they opened on his
    // side (even numbers, hers) stay open, or a later visit could never cross the street.
    if (global.plot >= 94 && int(forcefield_id) % 2 == 0) {
        instance_destroy();
        return;
    }
    // The scale is raised to at least 2 in both directions; a field that was placed larger keeps
    // its size.
    image_xscale = std::max(image_xscale.get(), 2.0);
    image_yscale = std::max(image_yscale.get(), 2.0);
    // The solid block is made one alarm later and copies the scale found then, so a scale assigned
    // just after creation still reaches it.
    alarm[0] = 1;
    depth = 900000;
}

void obj_ch2_ivranapuzzle_forcefield::alarm_event(int n) {
    if (n != 0) return;
    auto* b = eng::instance_create<obj_solidblock>(x, y);
    b->image_xscale = image_xscale;
    b->image_yscale = image_yscale;
    solid = b->id;
}

void obj_ch2_ivranapuzzle_forcefield::step() {
    siner += 1;
    if (!fadeout) return;
    // From full alpha the fade lasts about ten steps. The solid block is removed in destroy(), so
    // the way stays blocked until the fade has ended.
    image_alpha -= 0.1;
    if (image_alpha <= 0) instance_destroy();
}

void obj_ch2_ivranapuzzle_forcefield::draw() { forcefield_segments(*this, siner / 3, 2, image_alpha); }

void obj_ch2_ivranapuzzle_forcefield::destroy() { safe_delete(solid); }

// ---- Screen and backdrop ----

obj_ch2_ivranapuzzle_screen::obj_ch2_ivranapuzzle_screen() { sprite_index = spr("spr_ch2_keyboard_monitor"); }

void obj_ch2_ivranapuzzle_screen::create() {
    image_speed = 0;
    image_xscale = image_yscale = 2;
}

void obj_ch2_ivranapuzzle_screen::draw() {
    draw_self();
    // The timer is counted down here in draw(), so the 7 set by a key press means seven drawn
    // frames with the speaker lit.
    speaker_index = image_timer > 0 ? 1 : 0;
    if (image_timer > 0) image_timer -= 1;
    eng::draw_sprite_ext(spr("spr_ch2_keyboard_speaker_small_city"), speaker_index, x + 80, y + 74, 2, 2, 0,
                         eng::c_white, 1);
    eng::draw_set_font(eng::font_find("fnt_mainbig"));
    // A screen still showing its starting "?" is written in blue; once a key has replaced it, the
    // letter is yellow.
    eng::draw_set_colour(myString == "?" ? eng::make_color_rgb(0, 162, 232) : eng::c_yellow);
    eng::draw_text(x + 95, y + 25, myString);
    eng::draw_set_colour(eng::c_white);
}

void obj_ch2_ivranapuzzle_cityscape::create() {
    startx = x;
    depth = 1000000;
}

void obj_ch2_ivranapuzzle_cityscape::draw() {
    const int s = spr("spr_bg_city_skyline");
    // The width is floored at 1 because it is both the divisor and the step of the loop below: a
    // width of 0 would divide by zero and never advance.
    const double w = std::max(1.0, double(eng::sprite_get_width(s)) * 2);
    // The skyline's anchor slides 0.09 pixels to the left for each pixel the camera moves right,
    // which gives the parallax.
    const double ax = startx - 0.09 * camerax();
    const double vx = camerax();
    // Moves the anchor by whole widths to the last tile start at or before the left edge of the
    // view, then tiles to the right edge. With ax 100, vx 0 and w 640 the start is -540, and tiles
    // are drawn at -540 and 100.
    for (double sx = ax - std::ceil((ax - vx) / w) * w; sx < vx + 640; sx += w)
        eng::draw_sprite_ext(s, 0, sx, cameray(), 2, 2, 0, eng::c_white, 1);
}

// ---- The scene ----

void obj_ch2_city_ivrana_monologue::create() {
    con = 0;
    // The scene has been played through once plot is 94, so it removes itself before touching the
    // party or the menu lock.
    if (global.plot >= 94) {
        instance_destroy();
        return;
    }
    if (flag(menulock) == 1) set_flag(menulock, 0);
    // Her scene needs her walking: in the party without a follower is as good as absent.
    if (scr_havechar(4) == 0 || !caterpillar_named("ivrana")) {
        // Existing followers are all destroyed before the new one is made, so exactly one is left,
        // 40 pixels above the player.
        scr_losechar();
        eng::with<obj_caterpillarchara>([](obj_caterpillarchara& c) { c.instance_destroy(); });
        scr_getchar(4);
        obj_mainchara* p = player();
        auto* c = scr_makecaterpillar(p ? p->x : 0, (p ? p->y : 0) - 40, 4, 0);
        scr_caterpillar_interpolate(*c);
    }
}

void obj_ch2_city_ivrana_monologue::walk_to_key(size_t k, double frames) {
    // An index past the last key queues neither the walk nor the wait, so a street with fewer keys
    // shortens the scene instead of reading outside the arrays.
    if (k >= buttonX.size()) return;
    c_walkdirect(buttonX[k], buttonY[k], frames);
    // c_walkdirect doesn't hold the queue up by itself; the wait of equal length is what keeps the
    // next command until she has arrived.
    c_wait(frames);
}

// A stage starts when Vrell's key has raised `con` to `from` and the queue waits for us.
bool obj_ch2_city_ivrana_monologue::stage(double from, double to, bool needs_no_box) {
    // `con` is changed in the same call, so a stage is queued once. Each `to` is one below the
    // next stage's `from`: stage(12, 14) leaves 14, his key makes it 15, and stage(15, 16) can
    // start. If the queue is still busy, the test simply repeats on the next step.
    if (con != from || !custom_wait() || (needs_no_box && !no_box())) return false;
    end_custom_wait();
    con = to;
    c_sel(iv);
    c_imagespeed(0.25);
    return true;
}

void obj_ch2_city_ivrana_monologue::step() {
    obj_mainchara* p = player();
    // Collects the standing place on each key once; with no keys in the room yet it tries again
    // every step. The offsets move the target 4 left of and 70 above the key's origin.
    if (buttonX.empty()) {
        eng::with<obj_ch2_ivranapuzzle_key_ivrana>([this](obj_ch2_ivranapuzzle_key_ivrana& k) {
            buttonX.push_back(k.x - 4);
            buttonY.push_back(k.y - 70);
        });
        // The two lists are sorted separately, so index k means the same key in both only as long
        // as a key further right is never higher up than one before it.
        buttonX = scr_array_sort(buttonX, true);
        buttonY = scr_array_sort(buttonY, true);
    }
    if (con == 0 && p && p->x > 150) {
        take_control(1);
        set_flag(menulock, 1);
        begin_queue();
        cast_party();
        // cast_party() has to run first, because iv_actor is read here as the silhouette's place
        // and target.
        eng::Instance* a = inst(iv_actor);
        auto* s = eng::instance_create<obj_following_silhouette>(a ? a->x : 0, cameray() - 100);
        s->target_char = iv_actor;
        iv_silhouette = s->id;
        scr_forcefield(20, 240, 2, 4, 1, 0);
        con = 1;
    }
    // Reached in the same step as the setup above, so the opening is queued without a frame's
    // delay.
    if (con == 1) {
        opening();
        con = 10;
    }
    // The opening has parked the queue and its last box is gone, so the player gets control. `con`
    // 11 then waits for his first key to make it 12.
    if (con == 10 && no_box() && custom_wait()) {
        con = 11;
        global.interact = interact::free;
    }
    const double last_y = buttonY.empty() ? 0 : buttonY.back();
    // Gives the last key's y for an index past the end, or 0 with no keys, so the fixed-x walks
    // below always have a target.
    auto key_y = [this, last_y](size_t k) { return k < buttonY.size() ? buttonY[k] : last_y; };
    if (stage(12, 14, false)) {
        c_wait(30.0);
        walk_to_key(1, 60);
        c_wait(30.0);
        c_walkdirect(1355, key_y(1), 160);
        c_wait(161.0);
        // Queued rather than assigned, so text_con changes when the queue gets there, after the
        // walk. monologue_box() sees the 0 and opens the first box.
        c_var_instance(id, "text_con", 0);
        c_waitcustom();
    }
    if (stage(15, 16, false)) {
        c_walkdirect(1700, key_y(1), 60);
        c_wait(60.0);
        c_walkdirect(1700, key_y(2), 100);
        c_wait(100.0);
        walk_to_key(2, 30);
        c_var_instance(id, "text_con", 2);
        c_waitcustom();
    }
    if (stage(17, 19, false)) {
        walk_to_key(3, 120);
        c_wait(30.0);
        // Here text_con is set before the walks are queued, so the box opens while she is still
        // walking on.
        c_var_instance(id, "text_con", 4);
        c_walkdirect(2780, key_y(3), 60);
        c_wait(60.0);
        c_walkdirect(2780, key_y(4), 100);
        c_wait(100.0);
        c_walkdirect(2970, key_y(4), 30);
        c_wait(30.0);
        c_waitcustom();
    }
    if (stage(20, 21, false)) {
        walk_to_key(4, 130);
        c_wait(30.0);
        c_var_instance(id, "text_con", 6);
        c_walkdirect(4330, key_y(4), 100);
        c_wait(100.0);
        c_waitcustom();
    }
    // Unlike the stages before it, this one also waits until no dialogue box is open.
    if (stage(22, 23, true)) {
        c_walkdirect(4610, key_y(4), 60);
        c_wait(60.0);
        c_walkdirect(4610, key_y(5), 100);
        c_wait(100.0);
        walk_to_key(5, 60);
        c_wait(30.0);
        // Placed after the walk to key 5, so the silhouette takes its other sprites once she has
        // reached that key.
        c_var_instance(id, "young_ivrana", 1);
        c_walkdirect(5327, key_y(5), 80);
        c_wait(81.0);
        c_var_instance(id, "text_con", 8);
        c_waitcustom();
    }
    if (stage(24, 25, false)) {
        young_ivrana = -1;
        wait_ready = false;
        walk_to_key(6, 130);
        c_wait(30.0);
        c_var_instance(id, "text_con", 10);
        c_walkdirect(6500, key_y(6), 100);
        c_wait(100.0);
        c_var_instance(id, "wait_ready", 1);
        c_waitcustom();
    }
    if (stage(26, 33, true)) {
        // Cleared at once and set again by the queue when she has reached the last key. Without it
        // the test for `con` 33 below could pass too early.
        wait_ready = false;
        walk_to_key(7, 100);
        // This must come after the walk: it leads to interact::scene, and her keys register only
        // while interact is free.
        c_var_instance(id, "pause_vrell", 1);
        c_wait(30.0);
        c_var_instance(id, "wait_ready", 1);
        c_waitcustom();
    }
    if (pause_vrell) {
        pause_vrell = false;
        global.interact = interact::scene;
    }
    // The player is hidden and his actor shown on the same spot, so the ending can move him
    // through the queue.
    if (con == 33 && no_box() && custom_wait() && wait_ready) {
        con = 34;
        global.interact = interact::scene;
        global.facing = 0;
        if (p) {
            p->visible = false;
            if (eng::Instance* v = inst(vr_actor)) {
                v->visible = true;
                setxy(*v, p->x, p->y);
            }
        }
    }
    // The conditions from the block above still hold, so this normally follows in the same step
    // and queues the ending.
    if (con == 34 && no_box() && wait_ready) {
        con = 35;
        end_custom_wait();
        ending();
    }
    // Control and menu come back only when the whole queue has run. Setting plot to 94 keeps the
    // scene from starting again.
    if (con == 35 && queue_done()) {
        con = 99;
        global.interact = interact::free;
        global.facing = 0;
        set_flag(menulock, 0);
        global.plot = 94;
    }
    if (auto_continue) auto_advance();
    // Works as a one-shot order: 1 gives the silhouette the young walking sprites, -1 lets it copy
    // its target's sprite again, and 0 means nothing to do.
    if (young_ivrana != 0) {
        if (auto* s = eng::get<obj_following_silhouette>(int(iv_silhouette))) {
            s->copy_sprite = young_ivrana == -1;
            if (young_ivrana == 1) {
                s->usprite = spr("spr_ivrana_young_walk_up");
                s->rsprite = spr("spr_ivrana_young_walk_right");
                s->dsprite = spr("spr_ivrana_young_walk_down");
                s->lsprite = spr("spr_ivrana_young_walk_left");
            }
        }
        young_ivrana = 0;
    }
    monologue_box();
}

// Turns the pages of the monologue without the player. The timer restarts while text is still
// typing, so the delay counts from the finished page: 60 steps, then a forced button press, then
// the next page starts from 0.
void obj_ch2_city_ivrana_monologue::auto_advance() {
    eng::with<obj_dialoguer>([](obj_dialoguer& d) {
        d.zurasu = 1;
        d.side = 0;
    });
    obj_writer* w = eng::find<obj_writer>();
    if (!w) return;
    w->skippable = 0;
    if (w->halt == writer_halt::typing) {
        msgtimer = 0;
        return;
    }
    double limit = 60;
    if (lang_code() == "ja") {
        // box_index is one above the box number in monologue_box(), so 2 and 3 are the boxes asked
        // for by text_con 2 and 4.
        if (box_index == 2 || box_index == 3) limit = 120;
        if (box_index == 5) limit = 90;
    }
    msgtimer += 1;
    if (msgtimer >= limit) {
        w->forcebutton1 = 1;
        msgtimer = 0;
    }
}

void obj_ch2_city_ivrana_monologue::monologue_box() {
    // An even text_con asks for a box and an odd one means it has been shown; the starting -1 asks
    // for nothing. Request 0 opens at once, while 2 to 10 wait until the box before has closed.
    const bool asked = text_con == 0 || (int(text_con) % 2 == 0 && text_con > 0 && text_con <= 10 && no_box());
    if (!asked || text_con < 0) return;
    const int which = int(text_con) / 2;
    // Making the number odd stops the box from opening again on the next step. For example 4 opens
    // box 2, leaves text_con at 5 and sets box_index to 3.
    text_con += 1;
    if (which == 0) auto_continue = true;
    box_index = which + 1;
    scr_speaker("ivrana");
    global.fc = 0;
    switch (which) {
        case 0:
            msgsetloc(0, "* I didn't mean the city makes my head spin in a bad way./", "obj_ch2_city_ivrana_monologue_m0_0");
            msgnextloc("* It's just.../", "obj_ch2_city_ivrana_monologue_m0_1");
            msgnextloc("* I always wanted to go someplace new./%", "obj_ch2_city_ivrana_monologue_m0_2");
            break;
        case 1:
            msgsetloc(0, "* Mirl always said she'd take me somewhere like this./", "obj_ch2_city_ivrana_monologue_m1_0");
            msgnextloc("* Somewhere with.../", "obj_ch2_city_ivrana_monologue_m1_1");
            msgnextloc("* Shining lights./%", "obj_ch2_city_ivrana_monologue_m1_2");
            break;
        case 2:
            msgsetloc(0, "* Vrell^1, do you miss exploring? Like when the four of us were kids?/", "obj_ch2_city_ivrana_monologue_m2_0");
            msgnextloc("* Remember the night we explored the forest.../", "obj_ch2_city_ivrana_monologue_m2_1");
            msgnextloc("* The one behind the graveyard?/%", "obj_ch2_city_ivrana_monologue_m2_2");
            break;
        case 3:
            msgsetloc(0, "* We didn't find anything./", "obj_ch2_city_ivrana_monologue_m3_0");
            msgnextloc("* I mostly remember crying because I was scared./%", "obj_ch2_city_ivrana_monologue_m3_1");
            break;
        case 4:
            msgsetloc(0, "* But I still feel nostalgic./", "obj_ch2_city_ivrana_monologue_m4_0");
            msgnextloc("* Mirl wiped my tears with Caspy's jacket.../", "obj_ch2_city_ivrana_monologue_m4_1");
            msgnextloc("* Warm sleeves that smelled like cinnamon./%", "obj_ch2_city_ivrana_monologue_m4_2");
            break;
        default:
            msgsetloc(0, "* I didn't mind being scared./", "obj_ch2_city_ivrana_monologue_m5_0");
            msgnextloc("* If it meant someone would comfort me./%", "obj_ch2_city_ivrana_monologue_m5_1");
            break;
    }
    // The box gets its placement right away, since auto_advance() has had its turn in this step
    // already and would set it one step late.
    if (eng::Instance* d = d_make()) {
        (void)d->set_field("side", 0.0);
        (void)d->set_field("zurasu", 1.0);
    }
}

void obj_ch2_city_ivrana_monologue::opening() {
    // c_walk doesn't block, so both actors walk together during the single wait of 15 that follows
    // the loop.
    for (double s : {vr, iv}) {
        c_sel(s);
        c_walk("r", 4, 15);
    }
    c_wait(15.0);
    c_speaker("ivrana");
    c_msgsetloc(0, "\\E2* Phew... That was close./%", "obj_ch2_city_ivrana_monologue_o_0");
    c_talk_wait();
    c_sel(iv);
    c_walk("d", 3, 3);
    c_wait(7.0);
    c_walkdirect(270, 216, 40);
    c_delayfacing(45, "l");
    c_speaker("ivrana");
    c_msgsetloc(0, "\\E3* This strange world and this big city... they make my head spin./%", "obj_ch2_city_ivrana_monologue_o_1");
    // c_talk leaves the queue running, so she walks and turns while the text is up. The wait of 46
    // outlasts the turn at 45, and c_waittalk then holds until the box is done.
    c_talk();
    c_wait(46.0);
    c_waittalk();
    c_sel(iv);
    c_facing("u");
    c_wait(10.0);
    c_sprite(spr("spr_ivrana_look_dw"));
    c_halt();
    c_speaker("ivrana");
    c_msgsetloc(0, "\\E4* I wonder where we are.../%", "obj_ch2_city_ivrana_monologue_o_2");
    c_talk_wait();
    c_wait(30.0);
    c_sel(iv);
    c_facing("u");
    c_speaker("ivrana");
    c_msgsetloc(0, "\\E2* Oh! Another puzzle./%", "obj_ch2_city_ivrana_monologue_o_3");
    c_talk_wait();
    c_sel(iv);
    c_facing("d");
    c_speaker("ivrana");
    c_msgsetloc(0, "\\E3* Should I go down there...?/%", "obj_ch2_city_ivrana_monologue_o_4");
    c_talk_wait();
    c_wait(5.0);
    c_sel(iv);
    c_autofacing(0);
    c_walk("u", 2, 10);
    c_wait(20.0);
    c_walk("d", 6, 3);
    c_wait(3.0);
    c_sel(vr);
    c_facing("d");
    c_sel(iv);
    c_soundplay("snd_jump");
    // Lands level with the first key, or at 300 if the room has none; the walk to that key is then
    // left out too.
    c_jump(270, buttonY.empty() ? 300 : buttonY[0], 20, 10);
    c_wait(20.0);
    if (!buttonX.empty()) c_walkdirect(buttonX[0], buttonY[0], 30);
    c_wait(30.0);
    c_sprite(spr("spr_ivrana_key_stand"));
    c_halt();
    c_actortovrell();
    // Parks the queue. step() notices this while `con` is 10 and hands control to the player.
    c_waitcustom();
}

void obj_ch2_city_ivrana_monologue::ending() {
    // auto_advance() stops running, so the boxes of the ending are no longer paged on by its
    // timer.
    auto_continue = false;
    obj_mainchara* p = player();
    // These positions are read while the queue is being built, not when its commands run. That
    // holds because the player is under interact::scene by now.
    const double px = p ? p->x : 0, py = p ? p->y : 0;
    eng::Instance* a = inst(iv_actor);
    const double ax = a ? a->x : 0;
    c_wait(15.0);
    c_sel(iv);
    c_autowalk(1);
    c_walk("u", 5, 10);
    c_wait(25.0);
    c_walk("d", 5, 10);
    c_wait(10.0);
    c_soundplay("snd_jump");
    c_jump(6796, py - 20, 20, 10);
    c_wait(25.0);
    // The time comes from the distance at 4 pixels a frame, and never less than 4 frames. With px
    // 6900 and ax below 6796 it is |6950 - 6796| / 4 = 38.5 frames.
    c_walkdirect(px + 50, py - 20, std::max(4.0, std::fabs(px + 50 - std::max(ax, 6796.0)) / 4));
    c_delayfacing(20, "r");
    c_wait(20.0);
    c_sel(vr);
    c_facing("r");
    c_speaker("ivrana");
    c_msgsetloc(0, "\\E4* Haah.../%", "obj_ch2_city_ivrana_monologue_e_0");
    c_talk_wait();
    c_sel(iv);
    c_facing("r");
    c_speaker("ivrana");
    c_msgsetloc(0, "\\E8* You're the only one who knows how odd I am^1. That's not fair./%", "obj_ch2_city_ivrana_monologue_e_1");
    c_talk();
    c_wait(20.0);
    c_waittalk();
    c_sel(iv);
    c_facing("l");
    c_speaker("ivrana");
    c_msgsetloc(0, "\\E2* ... Then again^1, everyone knows how odd YOU are./%", "obj_ch2_city_ivrana_monologue_e_2");
    c_talk_wait();
    c_sel(vr);
    c_facing("d");
    c_actortovrell();
    c_actortocaterpillar();
    // Closes the queue after the actors' places have been handed over. step() then sees
    // queue_done() and finishes the scene.
    c_terminatekillactors();
}
