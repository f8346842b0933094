/*
 * Drives two kinds of wall portrait and the flames one of them breathes. The fire portrait cycles
 * through con 0 to 2 (rest, flash, breathe), with con 3 as a laugh that the song position can
 * force on it. The turning portrait answers the talk event by flipping, by acting as a switch, or
 * both. A pressed switch finds its partner by the extflag string, replaces it and records a flag,
 * and the create() methods read those flags to rebuild the finished state on a later visit.
 */
#include "game/hazards/mansion/queen_paintings.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/render/draw_basic.h"
#include "engine/render/draw_sprite.h"
#include "game/core/flags.h"
#include "game/core/interact_states.h"
#include "game/core/sound.h"
#include "game/core/trophies.h"
#include "game/core/user_events.h"
#include "game/core/view.h"
#include "game/items/items.h"
#include "game/overworld/interact.h"
#include "game/overworld/markers.h"
#include "game/overworld/obj_mainchara.h"
#include "game/overworld/ow_bridge.h"
#include "game/screen/screen_fx.h"
#include "game/state/globals.h"
#include "game/text/msg.h"
#include "game/text/speaker.h"
#include "game/util/helpers.h"
#include "game/util/names.h"

using namespace velflags;

VEL_REGISTER(obj_queenart_mona) {}
VEL_REGISTER(obj_queenartfire) {}
VEL_REGISTER(obj_queenart_red) {}

namespace {
// rest and breath are frame counts for con 0 and con 2, sweep is the widest swing in degrees, and
// every is the gap between flames. Type 0 breathes for 57 frames with a flame each 4th, so an
// unbroken breath gives 14.
struct PaintingType {
    double rest, breath, sweep, every;
};
// Type 4 never rests and never stops breathing.
constexpr PaintingType kTypes[5] = {{60, 57, 25, 4}, {20, 30, 30, 3}, {35, 18, 140, 1}, {15, 15, 25, 3},
                                    {-1, -1, 15, 3}};

// extflag starts as the number 0.0 and may later hold text, so its kind is checked before it is
// read as a string.
bool extflag_is(const eng::Value& v, const char* s) { return v.is_string() && v.str() == s; }

bool at(const eng::Instance& i, double x, double y) { return i.xstart == x && i.ystart == y; }

void remove_zones(const char* ext) {
    eng::with<obj_overworld_bulletarea>([ext](obj_overworld_bulletarea& z) {
        if (extflag_is(z.extflag, ext)) z.instance_destroy();
    });
}

void shake_at(const eng::Instance& i) { eng::instance_create<obj_shake>(i.x, i.y); }

// The treasure portrait, already turned to its back, standing where the fire one stood.
obj_queenart_red* treasure_back(const obj_queenart_mona& m, int front) {
    // The fire portrait's x is its left edge, while the turning one's x is its middle, hence the
    // half width. It reads m, so callers must destroy m afterwards.
    auto* r = eng::instance_create<obj_queenart_red>(m.x + m.sprite_width() / 2, m.y);
    r->extflag = std::string("treasure");
    r->isswitch = true;
    r->flippable = false;
    r->spriteindex1 = front;
    r->spriteindex2 = spr("spr_queenart_treasureback");
    return r;
}
}  // namespace

namespace {
// One frame of a portrait's laugh: the mouth opens and shuts for 40 frames; true when over.
bool laugh_frame(eng::Instance& self, double& laughtimer) {
    laughtimer += 1;
    // Opens on ticks 9, 18, 27 and 36 and shuts on 12, 21, 30 and 39, so the mouth is already shut
    // when tick 40 ends it.
    if (std::fmod(laughtimer, 9) == 0) self.image_index = 1;
    if (std::fmod(laughtimer, 9) == 3) self.image_index = 0;
    if (laughtimer < 40) return false;
    laughtimer = 0;
    self.image_index = 0;
    return true;
}
}  // namespace

bool queenart_laugh_moment(double& trackpos) {
    // Without a tracker trackpos is left untouched. The window is only 0.04 wide, so callers latch
    // con 3 and let the laugh run on after it has passed.
    obj_musictracker* t = eng::find<obj_musictracker>();
    if (!t) return false;
    trackpos = t->field("trackpos").num();
    return trackpos > 18.862 && trackpos < 18.902;
}

// ---- The fire-breathing portrait ----

obj_queenart_mona::obj_queenart_mona() { sprite_index = spr("spr_queenart_mona"); }

void obj_queenart_mona::create() {
    image_xscale = image_yscale = 2;
    image_speed = 0;
    scr_depth(*this);
    depth += 1000;
    if (in_room("room_dw_mansion_fire_paintings")) {
        if (at(*this, 540, 960)) {
            extflag = std::string("treasure");
            type = 3;
            // The treasure was uncovered earlier: the back goes up without a flip. Returning here
            // also keeps this dying instance from being chosen as the boss below.
            if (flag(firepainting_a) == 1) {
                obj_queenart_red* r = treasure_back(*this, spr("spr_queenart_mona_turned"));
                r->sprite_index = r->spriteindex2;
                r->flipped = true;
                instance_destroy();
                return;
            }
        }
        if (at(*this, 1040, 120)) {
            extflag = std::string("exitblocker");
            type = 4;
            // Type 4 has a negative rest and could never leave con 0, so it starts at the flash.
            con = 1;
            sprite_index = spr("spr_queenart_red");
            if (flag(firepainting_b) == 1) {
                obj_marker* q = scr_dark_marker(x, y, spr("spr_queenart_red_quiet"));
                scr_depth(*q);
                instance_destroy();
                return;
            }
        }
    }
    // The first portrait found becomes the boss, which plays the flame sound on behalf of the
    // others. It may be this one.
    obj_queenart_mona* first = nullptr;
    eng::with<obj_queenart_mona>([&](obj_queenart_mona& o) {
        if (!first) first = &o;
    });
    bossid = first ? first->id : id;
}

void obj_queenart_mona::step() {
    if (decorative) active = 0;
    // Clamped so that a type outside the table still gets a row: 7 reads row 4, -1 reads row 0.
    const PaintingType& t = kTypes[size_t(std::clamp(int(type), 0, 4))];
    if (con == 0) {
        image_index = 0;
        timer += 1;
        if (t.rest >= 0 && timer >= t.rest && active == 1) {
            con = 1;
            timer = 0;
        }
    } else if (con == 1) {
        timer += 1;
        // Half a sine wave: it peaks near timer 3 and first drops below zero at 7, which ends the
        // flash. The negative value left behind keeps draw() from painting the overlay.
        flashamt = std::sin(timer / 2);
        if (flashamt < 0 && timer >= 5) {
            con = 2;
            timer = 0;
        }
    } else if (con == 2) {
        breathe();
    } else if (con == 3) {
        flashamt = 0;
        // Type 4 goes straight back to breathing. The others finish the laugh and start a fresh
        // rest, even if it cut a breath short.
        if (type == 4) {
            con = 2;
        } else if (laugh_frame(*this, laughtimer)) {
            timer = 0;
            con = 0;
        }
    }
    if (movetype == 1) {
        // The sine is added to x as a speed, so the portrait swings up to about 162 to the right
        // of its start and back in roughly 57 frames.
        movesiner += 1;
        x = x + 9 * std::sin(movesiner / 9);
    }
    if (queenart_laugh_moment(trackpos)) con = 3;
    // Portraits breathing together merely set the same flamesfx on the boss, so one sound starts,
    // after the previous one is stopped.
    if (bossid == id && con != 3 && flamesfx == 1) {
        snd_stop(flamesound);
        flamesound = ow::sound_x("snd_queen_flame", 0.35, 1.5);
        flamesfx = 0;
    }
}

void obj_queenart_mona::breathe() {
    const PaintingType& t = kTypes[size_t(std::clamp(int(type), 0, 4))];
    image_index = 1;
    timer += 1;
    // A moving portrait breathes straight down. Otherwise type 0 at timer 4 gives sin(1) * 25,
    // about 21, so the flame leaves at 291 degrees.
    flameangle = movetype == 1 ? 0 : std::sin(timer / 4) * t.sweep;
    if (std::fmod(timer, t.every) == 0) {
        const double l = camerax(), u = cameray();
        // Size of the overlap between the portrait and the 640 by 480 view, negative when they are
        // apart. With the view at 0, a portrait from 600 to 680 overlaps by 40 and just earns its
        // sound.
        const double inside_w = std::min(double(x) + sprite_width(), l + 640) - std::max(double(x), l);
        const double inside_h = std::min(double(y) + sprite_height(), u + 480) - std::max(double(y), u);
        if (type != 4 && inside_w >= 40 && inside_h > 0)
            if (auto* boss = eng::get<obj_queenart_mona>(int(bossid))) boss->flamesfx = 1;
        auto* f = eng::instance_create<obj_queenartfire>(x + 34, y + 40);
        f->image_xscale = f->image_yscale = 0.2;
        f->growamt = 0.2;
        // Alpha above 1 serves as lifetime: losing 0.2 a frame, the flame stays solid at first,
        // turns inactive after about 12 frames and is gone after about 15.
        f->image_alpha = 3;
        f->fadespeed = 0.2;
        f->motion_set(270 + flameangle, 15);
        f->friction = 1;
        f->set_vspeed(f->vspeed() + 8);
        if (type == 2 || type == 3) {
            // The vertical change comes first because set_speed() then stretches the resulting
            // direction. Fired straight down, type 2 goes 15 + 8 - 6 = 17, then 22.
            f->set_vspeed(f->vspeed() - 6);
            f->set_speed(f->speed() + (type == 2 ? 5 : 3));
            f->fadespeed = type == 2 ? 0.15 : 0.16;
        } else if (type == 4) {
            f->damage = 60;
            f->set_vspeed(20);
            f->fadespeed = 0.12;
        }
    }
    if (type != 4 && timer >= t.breath) {
        image_index = 0;
        con = 0;
        timer = 0;
    }
}

void obj_queenart_mona::draw() {
    draw_self();
    if (flashamt > 0) {
        const double a = flag(simplifyvfx) == 1 ? flashamt / 4 : flashamt;
        eng::draw_sprite_ext(sprite_index, 2, x, y, image_xscale, image_yscale, 0, eng::c_white, a);
    }
}

// ---- A flame ----

obj_queenartfire::obj_queenartfire() { sprite_index = spr("spr_queenartfire"); }

void obj_queenartfire::create() {
    destroyoffscreen = 1;
    tolerance = 32;
    target = 3;
    damage = 12;
    active = 1;
    hit = 0;
    depth = 80;
}

void obj_queenartfire::step() {
    image_xscale = image_xscale + growamt;
    image_yscale = image_yscale + growamt;
    image_alpha -= fadespeed;
    if (image_alpha < 0.6 && fadespeed > 0) active = 0;
    if (hit == 1) {
        active = 0;
        image_alpha *= 0.8;
    }
    // A flame heading straight down, at 270, comes to 360 and is drawn unrotated.
    image_angle = direction() + 90;
    if (image_alpha <= 0) instance_destroy();
}

// ---- The portrait that turns over ----

obj_queenart_red::obj_queenart_red() { sprite_index = spr("spr_queenart_red"); }

void obj_queenart_red::create() {
    image_xscale = image_yscale = 2;
    image_speed = 0;
    scr_depth(*this);
    depth += 1000;
    if (spriteindex1 < 0) spriteindex1 = sprite_index;
    if (spriteindex2 < 0) spriteindex2 = sprite_index;
    // The transformed hall's two switches shine until they have been pressed.
    if (in_room("room_dw_mansion_east_2f_transformed_new") && isswitch) {
        if (extflag_is(extflag, "a")) dontshine = flag(redartswitch_a);
        if (extflag_is(extflag, "b")) dontshine = flag(redartswitch_b);
    }
    if (in_room("room_dw_mansion_fire_paintings")) {
        if (at(*this, 820, 960)) {
            extflag = std::string("treasureswitch");
            isswitch = true;
            dontshine = flag(firepainting_a);
        }
        if (at(*this, 200, 560)) {
            extflag = std::string("fireswitch");
            isswitch = true;
            spriteindex1 = spr("spr_queenart_fireswitch");
            spriteindex2 = spr("spr_queenart_mona_turned");
            sprite_index = spriteindex1;
            dontshine = flag(firepainting_b);
            if (dontshine == 1) {
                sprite_index = spriteindex2;
                flipped = true;
            }
        }
    }
}

void obj_queenart_red::step() {
    // Repeated each step so that user_event() can't flip a switch on its own; press_switch() sets
    // flip itself where a turn is wanted.
    if (isswitch || skip != 0) flippable = false;
    if (myinteract == 3 && !flip && !d_ex()) {
        global.interact = interact::free;
        myinteract = 0;
        if (obj_mainchara* p = player()) p->onebuffer = 5;
    }
    if (con == 3 && laugh_frame(*this, laughtimer)) con = 0;
    double pos = 0;
    if (queenart_laugh_moment(pos) && !flip) con = 3;
    if (extflag_is(extflag, "treasure") && in_room("room_dw_mansion_fire_paintings"))
        image_index = flag(chest_firepainting) == 1 ? 1 : 0;
    if (decorative) flippable = false;
}

void obj_queenart_red::user_event(int n) {
    if (n != uev::interactable::talk) return;
    if (flippable) flip = true;
    if (isswitch) press_switch();
    myinteract = 3;
    global.interact = interact::scene;
    if (skip != 0) global.interact = interact::free;
}

void obj_queenart_red::press_switch() {
    // Clearing the marker is not enough: draw() makes a new one while dontshine is 0.
    auto unshine = [this] {
        if (eng::Instance* s = inst(shine)) s->instance_destroy();
        shine = -4;
        dontshine = 1;
    };
    if (in_room("room_dw_mansion_east_2f_transformed_new")) {
        const int f = extflag_is(extflag, "a") ? redartswitch_a : extflag_is(extflag, "b") ? redartswitch_b : -1;
        if (f >= 0) {
            if (flag(f) == 0) {
                set_flag(f, 1);
                ow::sound("snd_impact");
                shake_at(*this);
                unshine();
            }
            isswitch = false;
        }
        return;
    }
    if (!in_room("room_dw_mansion_fire_paintings")) return;
    if (extflag_is(extflag, "treasureswitch") && flag(firepainting_a) == 0) {
        ow::sound("snd_impact");
        // The new portrait starts on its middlepoint face and flips to the treasure back.
        // Afterwards this switch drops its tag and sets skip, so later talks do nothing and free
        // the player at once.
        eng::with<obj_queenart_mona>([](obj_queenart_mona& m) {
            if (!extflag_is(m.extflag, "treasure")) return;
            obj_queenart_red* r = treasure_back(m, spr("spr_queenart_mona_middlepoint"));
            r->sprite_index = r->spriteindex1;
            r->flip = true;
            m.instance_destroy();
        });
        remove_zones("bottom");
        unshine();
        skip = 1;
        isswitch = false;
        extflag = 0.0;
        set_flag(firepainting_a, 1);
    } else if (extflag_is(extflag, "treasure")) {
        scr_speaker("no_name");
        if (flag(chest_firepainting) == 0) {
            ow::sound("snd_impact");
            // Reset before the item call because it is tested right after. If there was no room
            // the chest flag stays 0, and the player can come back for the item.
            noroom = 0;
            msgsetloc(0, "* (You found a ReviveMint!)/", "obj_queenart_red_slash_Other_10_gml_40_0");
            msgnext(scr_itemget_anytype_text(*this, 2, "item"));
            if (noroom == 0) {
                set_flag(chest_firepainting, 1);
                eng::with<obj_event_manager>([](obj_event_manager& m) { m.trigger_event(0, 23, 939); });
            }
            unshine();
        } else {
            msgsetloc(0, "* (There's nothing here.)/%", "obj_queenart_red_slash_Other_10_gml_44_0");
        }
        mydialoguer = ow_open_dialogue();
    } else if (extflag_is(extflag, "fireswitch") && flag(firepainting_b) == 0) {
        set_flag(firepainting_b, 1);
        isswitch = false;
        flip = true;
        flipcon = 0;
        shake_at(*this);
        unshine();
        // The blocker becomes a decorative portrait with the same sprite on both sides, which
        // turns itself into a plain marker on its first draw.
        eng::with<obj_queenart_mona>([](obj_queenart_mona& m) {
            if (!extflag_is(m.extflag, "exitblocker")) return;
            auto* d = eng::instance_create<obj_queenart_red>(m.x, m.y);
            d->sprite_index = d->spriteindex1 = d->spriteindex2 = spr("spr_queenart_red");
            d->decorative = true;
            d->extflag = std::string("decor");
            d->depth = 998000;
            ow::sound("snd_impact");
            m.instance_destroy();
        });
        remove_zones("blocker");
    }
}

void obj_queenart_red::end_step() {
    // With drawing off, draw() can't advance the turn, and the player would stay held in scene.
    // This moves it on without painting.
    if (drawing_off() && flip) run_flip(false);
}

void obj_queenart_red::draw() {
    if (flip) {
        run_flip(true);
        return;
    }
    if (decorative) {
        obj_marker* m = scr_dark_marker(x, y, sprite_index);
        m->image_index = image_index;
        m->depth = depth;
        m->image_speed = image_speed;
        m->image_xscale = image_xscale;
        m->image_yscale = image_yscale;
        instance_destroy();
        return;
    }
    if (isswitch && dontshine == 0 && !inst(shine)) {
        obj_marker* s = scr_dark_marker_animated(x - 8, y + 84, spr("spr_shine"), 0.1);
        s->depth = depth - 10;
        shine = s->id;
    }
    draw_self();
}

// Advances a turn by one frame: the width shrinks by flipfactor, holds for two frames while the
// faces swap, then grows back. At 0.8 that takes 14 + 2 + 14 calls. flipfactor must lie between 0
// and 1 or the turn never ends. It cancels any laugh and holds the player until the last stage.
void obj_queenart_red::run_flip(bool paint) {
    con = 0;
    global.interact = interact::scene;
    const eng::Color grey = eng::make_color_rgb(128, 128, 128);
    auto hollow = [&] {
        if (!paint) return;
        eng::draw_set_colour(eng::c_black);
        eng::draw_set_alpha(0.2);
        eng::draw_rectangle(x - 38, y + 2, x + 38, y + 118, false);
        eng::draw_set_alpha(1);
        eng::draw_set_colour(eng::c_white);
    };
    if (flipcon == 0) {
        hollow();
        // The face to come shows as a grey edge, one and two pixels to the right of the current
        // one.
        const int next = flipped ? spriteindex1 : spriteindex2;
        if (paint) {
            eng::draw_sprite_ext(next, 0, x + 2, y, image_xscale, image_yscale, 0, grey, 1);
            eng::draw_sprite_ext(next, 0, x + 1, y, image_xscale, image_yscale, 0, grey, 1);
            draw_self();
        }
        image_xscale = std::clamp(image_xscale * flipfactor, 0.0, 2.0);
        if (image_xscale <= 0.1) {
            image_xscale = 0.1;
            fliptimer = 0;
            flipcon = 1;
        }
    } else if (flipcon == 1) {
        if (paint) {
            eng::draw_sprite_ext(spriteindex1, 0, x - 2, y, image_xscale, image_yscale, 0, eng::c_white, 1);
            eng::draw_sprite_ext(spriteindex2, 0, x, y, image_xscale, image_yscale, 0, eng::c_white, 1);
        }
        fliptimer += 1;
        if (fliptimer >= 2) {
            if (!flipped) {
                sprite_index = spriteindex2;
                flipped = true;
            } else {
                sprite_index = spriteindex1;
                flipped = false;
            }
            flipcon = 2;
        }
    } else {
        hollow();
        if (paint) draw_self();
        image_xscale = image_xscale / flipfactor;
        // Growth overshoots, from 0.1 to about 2.27, so the width is pinned to 2 here; otherwise
        // each turn would leave the portrait wider.
        if (image_xscale >= 1.99) {
            image_xscale = 2;
            flip = false;
            flipcon = 0;
            global.interact = interact::free;
        }
    }
}
