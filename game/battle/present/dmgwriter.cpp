/*
 * A floating number waits out its delay, is thrown up and to the right, bounces twice, rests, then
 * fades while rising. Its ageing runs inside draw, so a number that is not drawn does not age.
 * Numbers also affect one another: creating one, or waiting to appear, sets killtimer back on
 * others, which keeps a group on screen together. What is shown follows from type, damage and
 * specialmessage: a word image where one applies, digits otherwise.
 */
#include "game/battle/present/dmgwriter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/assets/sprite.h"
#include "engine/assets/sprite_index.h"
#include "engine/base/mathx.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "engine/render/draw.h"
#include "game/battle/present/present_util.h"
#include "game/state/globals.h"
#include "game/core/view.h"
#include "game/text/lang.h"

VEL_REGISTER(obj_dmgwriter) {}

// A negative handle means the font has yet to be made, so repeated calls add nothing.
void scr_battle_fonts_ensure() {
    if (global.damagefont < 0)
        global.damagefont =
            eng::font_add_sprite(eng::sprite_find("spr_numbersfontbig"), "0123456789", true, 0);
    if (global.damagefontgold < 0)
        global.damagefontgold = eng::font_add_sprite(eng::sprite_find("spr_numbersfontbig_gold"),
                                                     "0123456789+-%", true, 0);
}

// The digits straight from the number sprites, right-aligned at x + 30: the text drawer
// would build its glyph runs anew every frame.
void obj_dmgwriter::draw_digits(bool gold, double xs, double ys, eng::Color col, double a) {
    // A character's place in the string is also its frame in the sprite: '+' is frame 10, '-' is
    // 11 and '%' is 12.
    static const std::string plain = "0123456789", golden = "0123456789+-%";
    const std::string& glyphs = gold ? golden : plain;
    const int sprite = bp::spr(gold ? "spr_numbersfontbig_gold" : "spr_numbersfontbig");
    const eng::Sprite* info = eng::sprite_info(sprite);
    const double adv = (info ? info->width : 16) * xs;
    // With 16-pixel glyphs at scale 1, "120" is 48 wide and starts at x - 18.
    double px = x + 30 - adv * double(dmgtext.size());
    for (char c : dmgtext) {
        const size_t g = glyphs.find(c);
        if (g != std::string::npos) {
            // Turned on its side, the text runs along y, using the same offset from the right
            // edge.
            if (spec) eng::draw_sprite_ext(sprite, double(g), x + 30, y + (px - x - 30), xs, ys, 90, col, a);
            else eng::draw_sprite_ext(sprite, double(g), px, y, xs, ys, 0, col, a);
        }
        px += adv;
    }
}

void obj_dmgwriter::create() {
    stretch = 0.2;
    bounces = 0;
    // Read from the camera once, so the limit stays put if the view moves later.
    xlimit = camerax() + 600;
    message_sprite = scr_trel_get_sprite("spr_battlemsg");
    // A new number keeps the old ones up a while longer; heals do not count.
    eng::with<obj_dmgwriter>([&](obj_dmgwriter& o) {
        if (&o != this && o.type != 3) o.killtimer = 0;
    });
}

eng::Color obj_dmgwriter::shown_colour() const {
    eng::Color c = eng::c_white;
    switch (eng::to_int(type)) {
        case 0: c = bp::mix(0xFFFF00, eng::c_white, 0.5); break;
        case 1: c = bp::mix(0x800080, eng::c_white, 0.6); break;
        case 2: c = bp::mix(0x00FF00, eng::c_white, 0.5); break;
        case 3: c = 0x00FF00; break;
        case 4: c = 0x0000FF; break;
        case 5: c = damage < 0 ? eng::Color(0xC0C0C0) : eng::c_white; break;
        case 6: c = bp::mix(0x00FFFF, eng::c_white, 0.3); break;
        default: break;
    }
    if (specialmessage == 3 || specialmessage == 4) c = 0x00FF00;
    // Tested again because type 4 must win over the specialmessage colour set just above.
    if (type == 4) c = 0x0000FF;
    if (type == 5 && damage == 100) c = 0x00FF00;
    return c;
}

// The last match wins: damage 0 replaces a special word, and type 4 gives word 1 even at damage 0.
// A result of -1 makes draw use digits.
int obj_dmgwriter::shown_word() const {
    int w = -1;
    if (specialmessage == 3) w = 2;
    if (specialmessage == 4) w = 3;
    if (damage == 0) w = 0;
    if (type == 4) w = 1;
    if (type == 5 && damage == 100) w = 5;
    return w;
}

void obj_dmgwriter::draw() {
    // Unlike the reset in create, this one covers type 3 and the waiting number itself.
    if (delaytimer < delay) {
        // Nothing fades while a number is about to appear.
        eng::with<obj_dmgwriter>([](obj_dmgwriter& o) { o.killtimer = 0; });
    }
    delaytimer += 1;
    // Equality holds on a single draw, so the throw happens once; with delay 2 it is the second
    // draw.
    if (delaytimer == delay) {
        set_vspeed(-5 - eng::random(2));
        set_hspeed(10);
        startvspeed = vspeed();
        starty = y;
    }
    if (delaytimer >= delay) {
        // Text and word are fixed on the first visible draw, so damage and type must be set by
        // then. The colour is still worked out on each draw.
        if (textmade == 0) {
            textmade = 1;
            message = shown_word();
            if (type == 5)
                dmgtext = (damage >= 0 ? "+" : "") + std::to_string(long(damage)) + "%";
            else
                dmgtext = std::to_string(long(std::fabs(damage)));
        }
        const eng::Color col = shown_colour();
        if (hspeed() > 0) set_hspeed(hspeed() < 1 ? 0 : hspeed() - 1);
        const double xs = 2 - stretch, ys = stretch + kill, a = 1 - kill;
        if (message >= 0) {
            const eng::Sprite* si = eng::sprite_info(int(message_sprite));
            const double w = si ? si->width * xs : 0;
            eng::draw_sprite_ext(int(message_sprite), message, x + 30 - w, y, xs, ys, spec ? 90 : 0,
                                 col, a);
        } else {
            draw_digits(type == 5, xs, ys, col, a);
        }
        if (bounces < 2) {
            set_vspeed(vspeed() + 1);
            // Both bounces restart from half the original throw, not half the current speed: a
            // throw of -6 gives -3 twice.
            if (y > starty && killactive == 0) {
                y = starty;
                set_vspeed(startvspeed / 2);
                bounces += 1;
            }
        } else if (killactive == 0) {
            y = starty;
            set_vspeed(0);
        }
        // The drawn values are 0.2, 0.6 and 1; the next addition reaches 1.4 and is cut back to 1
        // before it is drawn.
        if (stretchgo == 1) {
            stretch += 0.4;
            if (stretch >= 1.2) {
                stretch = 1;
                stretchgo = 0;
            }
        }
        killtimer += 1;
        // A later killtimer reset cannot stop a fade that has begun, as killactive stays set.
        if (killtimer > 35) killactive = 1;
        if (killactive == 1) {
            // Thirteen additions of 0.08 take kill past 1. The floor checks above are off by now,
            // or they would pull y back down.
            kill += 0.08;
            y -= 4;
        }
        if (kill > 1) instance_destroy();
    }
    if (global.fighting == 1 && stayincamera == 1 && x > xlimit) x = xlimit;
}
