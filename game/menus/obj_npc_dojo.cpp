/*
 * Runs the dojo master's talk and prize giving, the moving backdrop of the room, and the chain of
 * encounters 90 to 94. The master moves through numbered con states, from the wait for a battle to
 * the result talk, and hands control back at the end. The backdrop is split in two objects: one at
 * a great depth paints behind the scene and creates the other, which paints the spotlights during
 * a battle. Battle flags link the parts: the master reads and clears them, and the playlist writes
 * the next encounter.
 */
#include "game/menus/obj_npc_dojo.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/sprite.h"
#include "engine/assets/sprite_index.h"
#include "engine/base/mathx.h"
#include "engine/core/world.h"
#include "engine/render/draw.h"
#include "engine/render/surface.h"
#include "game/battle/heal.h"
#include "game/battle/present/backdrop.h"
#include "game/core/flags.h"
#include "game/core/interact_states.h"
#include "game/core/user_events.h"
#include "game/core/view.h"
#include "game/items/items.h"
#include "game/menus/obj_fusionmenu.h"
#include "game/overworld/markers.h"
#include "game/overworld/obj_mainchara.h"
#include "game/state/globals.h"
#include "game/text/dialogue_table.h"
#include "game/text/msg.h"
#include "game/text/obj_writer.h"
#include "game/text/speaker.h"
#include "game/util/helpers.h"

VEL_REGISTER(obj_npc_dojo) {}
VEL_REGISTER(obj_dojofx) {}
VEL_REGISTER(obj_dojofx_front) {}
VEL_REGISTER(obj_ch2_dojo_allstarsPlaylist) {}

namespace {

bool battle_running() { return global.fighting != 0; }

double sprite_w(int spr) {
    const eng::Sprite* s = eng::sprite_info(spr);
    return s ? s->width : 0;
}
double sprite_h(int spr) {
    const eng::Sprite* s = eng::sprite_info(spr);
    return s ? s->height : 0;
}

// Read with the same index as kTalkSpeeds, so look and talking speed change together; writercue
// picks the row.
const char* kTalkSprites[3] = {"spr_npc_puzzlepiece", "spr_npc_puzzlepiece_shock1",
                               "spr_npc_puzzlepiece_shock2"};
const double kTalkSpeeds[3] = {0.2, 0.25, 0.334};

}  // namespace

// ---- the master ----

void obj_npc_dojo::create() {
    obj_interactablesolid::create();
    sprite_index = eng::sprite_find(kTalkSprites[0]);
    image_xscale = image_yscale = 2;
    scr_depth(*this);
}

void obj_npc_dojo::user_event(int n) {
    if (n != uev::interactable::talk) return;
    global.interact = interact::scene;
    image_speed = 0.2;
    scr_speaker("no_name");
    global.msc = 1107;
    scr_text(*this, global.msc);
    remanimspeed = image_speed;
    myinteract = 3;
    mydialoguer = ow_open_dialogue();
}

// Rests on the first frame when nobody is talking or the writer has halted, and otherwise returns
// to the speed stored for the current look.
void obj_npc_dojo::begin_step() {
    obj_writer* w = eng::find<obj_writer>();
    if (myinteract == 0 || (w && w->halt > 0)) {
        image_index = 0;
        image_speed = 0;
    } else if (myinteract > 0) {
        image_speed = remanimspeed;
    }
}

void obj_npc_dojo::alarm_event(int n) {
    // The timed part of the con chain: it turns 11 into 12 and 13 into 14.
    if (n == 4) con += 1;
}

void obj_npc_dojo::step() {
    scr_depth(*this);
    if (myinteract == 3) {
        // Checked on every step of the talk, so a cue raised in the middle of the text changes the
        // sprite at once. The clamp keeps the index inside both three-entry tables.
        const int cue = std::clamp(eng::to_int(global.flag[writercue]), 0, 2);
        sprite_index = eng::sprite_find(kTalkSprites[cue]);
        remanimspeed = kTalkSpeeds[cue];
        if (!i_ex(mydialoguer)) {
            // The dojo page keeps control when the talk opened it.
            if (!eng::exists<obj_fusionmenu>() && con == 0) global.interact = interact::free;
            myinteract = 0;
            eng::with<obj_mainchara>([](obj_mainchara& p) { p.onebuffer = 5; });
        }
    }
    // The chain starts at 10 and runs 11 (40 step wait), 12 (battle), 13 (15 step wait), 14
    // (compose the result), 15 (talk) and back to 0.
    if (con == 10) {
        con = 11;
        alarm[4] = 40;
    }
    // No battle running is taken to mean that it is over. The wait before this state must
    // therefore outlast the start of the battle, or the result would be told too early.
    if (con == 12 && !battle_running()) {
        con = 13;
        alarm[4] = 15;
    }
    if (con == 14) {
        scr_speaker("no_name");
        // The messages must be set before the dialogue opens on them.
        compose_result();
        mydialoguer = ow_open_dialogue();
        con = 15;
    }
    if (con == 15 && !i_ex(mydialoguer)) {
        scr_healall(999);
        // Cleared only now because compose_result still needs battlefailed. Left standing, these
        // settings would carry over into the next ordinary battle.
        for (int f : {gameovermode, battlefailed, norewards, novictorytext, forcewin, nextencounter, norecruit})
            global.flag[size_t(f)] = 0;
        con = 0;
        global.interact = interact::free;
        global.facing = 0;
        eng::with<obj_mainchara>([](obj_mainchara& p) { p.onebuffer = 5; });
    }
}

// Chooses between four outcomes: a first win with a prize, a first win of dojoprize4, a win
// already paid, and a loss. A prize flag of 0 means unpaid, and 2 is written once the prize is
// handed over.
void obj_npc_dojo::compose_result() {
    const int f = eng::to_int(dojoFlag);
    const bool won = global.flag[battlefailed] == 0;
    // The range test comes first, so a dojoFlag outside 810 to 814 is never paid and a win there
    // gets the already claimed text.
    const bool unpaid = f >= 810 && f <= 814 && global.flag[size_t(f)] == 0;
    if (won && unpaid && f != dojoprize4) {
        msgsetloc(0, "* Great battle, boss!/", "obj_npc_dojo_result_praise");
        msgnextloc("* Here's your reward!/", "obj_npc_dojo_result_reward");
        // Reset before the call so that an old value cannot pass for a full inventory; the outcome
        // is then read back through the field of that name.
        noroom = 0;
        scr_itemget_anytype(*this, dojoPrizeValue, dojoPrizeType);
        noroom = field("noroom").num();
        if (noroom != 0) {
            msgnextloc("* Boss!^1 Your inventory is full!!/", "obj_npc_dojo_result_full");
            msgnextloc("* You'll just have to try again^1, boss!/%", "obj_npc_dojo_result_tryagain");
        } else {
            msgnextsubloc("* (You received ~1!)/%", dojoPrizeName, "obj_npc_dojo_result_received_0");
            // Set only when the prize found room. With a full inventory the flag stays 0, so the
            // same challenge can be won again for it.
            global.flag[size_t(f)] = 2;
        }
        return;
    }
    // Only dojoprize4 is left here, since the block above returned for the other unpaid prizes.
    if (won && unpaid) {
        // The battle result changes the words only; both ways lead to the same prize.
        if (global.flag[battleresult] == 1) {
            msgsetloc(0, "* Boss^1, that's not how you \\cYSPARE\\cW someone!/", "obj_npc_dojo_result_scold");
            msgnextloc("* ... but a win is a win./", "obj_npc_dojo_result_winiswin");
        } else {
            msgsetloc(0, "* What a gentle battle, boss!/", "obj_npc_dojo_result_gentle");
            msgnextloc("* Here's your reward!/", "obj_npc_dojo_result_reward");
        }
        msgnextloc("* You received Pim's Life Savings ($1)!/%", "obj_npc_dojo_result_savings");
        scr_itemget_anytype(*this, dojoPrizeValue, dojoPrizeType);
        global.flag[size_t(f)] = 2;
        return;
    }
    if (won) {
        msgsetloc(0, "* Great battle, boss!/", "obj_npc_dojo_result_praise");
        if (f == dojoprize4)
            msgnextloc("* ... I've got nothing left to give you^1, though./%", "obj_npc_dojo_result_nothingleft");
        else
            msgnextloc("* You already claimed this prize^1, so there's no more reward./%",
                       "obj_npc_dojo_result_already");
        return;
    }
    // A loss writes no flag, so the prize stays open. Two of the challenges add a hint of their
    // own.
    if (f == dojoprize0) {
        msgsetloc(0, "* Tough luck^1, boss./", "obj_npc_dojo_result_tough");
        msgnextloc("* Against aimed bullets^1, try \\cYmoving one way\\cW^1, bit by bit./%",
                   "obj_npc_dojo_result_hint_graze");
    } else if (f == dojoprize2) {
        msgsetloc(0, "* Tough luck^1, boss./", "obj_npc_dojo_result_tough");
        msgnextloc("* Remember your ABCs!/%", "obj_npc_dojo_result_hint_abc");
    } else {
        msgsetloc(0, "* Better luck next time^1, boss!/%", "obj_npc_dojo_result_betterluck");
    }
}

// ---- the backdrop ----

void obj_dojofx::create() {
    depth = 1100000;
    const double cx = eng::world().room_width() / 2;
    // The markers are kept by id and looked up on each draw, so the backdrop copes when one of
    // them is gone. At depth 5000 the ball lies in front of its glow at 6000.
    if (obj_marker* b = scr_marker_animated(cx, 0, eng::sprite_find("spr_dojo_ball"), 0.18)) {
        b->image_xscale = b->image_yscale = 2;
        b->depth = 5000;
        ball = b->id;
    }
    if (obj_marker* g = scr_marker(cx, 0, eng::sprite_find("spr_dojo_ball_glow"))) {
        g->image_xscale = g->image_yscale = 2;
        g->depth = 6000;
        ballback = g->id;
    }
    eng::instance_create<obj_dojofx_front>(0, 0);
}

namespace {

// Whether a battle's backdrop, drawn after whatever is deeper than `depth`, covers the whole
// picture in opaque black this frame: nothing drawn there can show through it.
bool under_opaque_backdrop(double depth) {
    bool opaque = false;
    // One backdrop that is visible, active, nearer than this depth and at full alpha is enough.
    for (int n = 0; obj_battleback* bb = eng::find<obj_battleback>(n); ++n)
        opaque = opaque || (bb->visible && bb->is_active() && bb->depth < depth && bb->image_alpha >= 1);
    if (!opaque) return false;
    // Its black runs 10 pixels past the room on every side.
    const double rw = eng::world().room_width(), rh = eng::world().room_height();
    double l, t, r, b, r2, t2, l2, b2;
    if (!eng::draw_to_target_pixels(-10, -10, l, t)) return false;
    eng::draw_to_target_pixels(rw + 10, rh + 10, r, b);
    eng::draw_to_target_pixels(rw + 10, -10, r2, t2);
    eng::draw_to_target_pixels(-10, rh + 10, l2, b2);
    // A negative id means that no surface is being drawn to, so the screen size counts instead.
    const int id = eng::surface_get_target();
    const int w = id < 0 ? eng::screen_get_width() : eng::surface_get_width(id);
    const int h = id < 0 ? eng::screen_get_height() : eng::surface_get_height(id);
    // The four corners must still form an upright rectangle, because a turned or slanted one could
    // leave part of the target open even with two corners outside it. An unscaled, unscrolled 640
    // by 480 room maps to -10, -10 and 650, 490 and covers a target of that size.
    return r2 == r && t2 == t && l2 == l && b2 == b && l <= 0 && t <= 0 && r >= w && b >= h;
}

}  // namespace

void obj_dojofx::draw() {
    obj_marker* b = eng::get<obj_marker>(int(ball));
    if (b) {
        // During the fight the ball speeds up by 1 each draw until it is above -200, then stops.
        // Afterwards it halves its distance to 0 on every draw: -200, -100, -50, -25, -12.5,
        // -6.25, where it rests because that is no longer below -10.
        if (global.mnfight > 0 && battle_running()) {
            if (b->y >= -200) b->set_vspeed(b->vspeed() - 1);
            else b->set_vspeed(0);
        } else {
            b->set_vspeed(0);
            if (b->y < -10) b->y += (0 - b->y) / 2;
        }
    }
    // A plain walk over the backdrops: a snapshot would ask the heap for memory every frame.
    if (battle_running())
        for (int n = 0; obj_battleback* bb = eng::find<obj_battleback>(n); ++n) bb->bgtype = 1;
    siner += 1;
    // The hue needs 1024 draws to go round once, and the brightness swings between 190 and 250.
    const double hue = std::fmod(siner / 4, 256);
    const eng::Color col(long(scr_make_color_hsv(hue, 255, 220 + 30 * std::sin(siner / 15))));
    const double bx = b ? b->x : x, by = b ? b->y : y;
    if (obj_marker* g = eng::get<obj_marker>(int(ballback))) {
        g->image_blend = col;
        g->x = bx;
        g->y = by;
        g->depth = 6000;
    }
    bsiner += 1;
    // The boxes stand 80 pixels apart, so at the wrap each one lands where its neighbour was and
    // the jump does not show.
    if (bsiner >= 80) bsiner -= 80;
    // Everything that moves has been advanced by now, so the animation is not behind when the
    // backdrop opens again. Alpha and colour are left as a full draw leaves them.
    if (under_opaque_backdrop(depth)) {
        eng::draw_set_alpha(1);
        eng::draw_set_colour(eng::c_white);
        return;
    }
    eng::draw_set_alpha(0.5);
    eng::draw_set_colour(col);
    for (int i = 0; i < 16; ++i) {
        // Sixteen discs swing up to 200 pixels to either side of the ball, each half a radian
        // ahead of the one before. The radius grows from 16 at the middle to 28 at the ends.
        const double s = std::sin(i / 2.0 + siner / 48);
        eng::draw_circle(bx + 200 * s, by + 60 + 20 * std::sin(i / 4.0), 16 + 12 * std::abs(s), false);
    }
    double ax, ay, bx_, by_, cx, cy;
    if (glow.ready(x, y + 80, ax, ay) && glow.ready(x - 80, y + 200, bx_, by_) && glow.ready(x + 80, y + 200, cx, cy)) {
        // The triangle is painted once in target pixels and reused until a corner or the alpha
        // changes. Alpha belongs in the key because it is part of the painted picture. When the
        // corners cannot be mapped, the branch below draws straight in room coordinates.
        const HeldPicture::Key key{ax, ay, bx_, by_, cx, cy, eng::draw_get_alpha()};
        if (!glow.holds(key)) {
            glow.begin_paint(key);
            eng::draw_triangle_colour(ax, ay, bx_, by_, cx, cy, eng::c_white, eng::c_black, eng::c_black, false);
            glow.end_paint(std::min({ax, bx_, cx}), std::min({ay, by_, cy}), std::max({ax, bx_, cx}), std::max({ay, by_, cy}));
        }
        glow.draw();
    } else {
        eng::draw_triangle_colour(x, y + 80, x - 80, y + 200, x + 80, y + 200, eng::c_white, eng::c_black,
                                  eng::c_black, false);
    }
    eng::draw_set_alpha(1);
    const int box = eng::sprite_find("spr_cc_boombox");
    for (int i = 0; i < 12; ++i) {
        // The left column climbs while the right one sinks by the same offset.
        eng::draw_sprite_ext(box, siner / 8, 4, y - 240 + 80 * i - bsiner, 2, 2, 0, col, image_alpha);
        eng::draw_sprite_ext(box, siner / 8, 570, y - 240 + 80 * i + bsiner, 2, 2, 0, col, image_alpha);
    }
    eng::draw_set_colour(eng::c_white);
}

namespace {

// Draws one beam with its pool of light at the floor. The beam is held between frames and
// repainted when the sprite or a mapped corner changes, so each caller's beam needs a HeldPicture
// of its own; the ellipse is drawn anew each time.
void spotlight(HeldPicture& held, int spr, double cx, double floor, double width) {
    double tx, ty, lx, ly, rx, ry;
    if (held.ready(cx, floor - 280, tx, ty) && held.ready(cx - width / 2 + 2, floor - 2, lx, ly) &&
        held.ready(cx + width / 2, floor - 2, rx, ry)) {
        const HeldPicture::Key key{double(spr), tx, ty, lx, ly, rx, ry};
        if (!held.holds(key)) {
            held.begin_paint(key);
            // The top two corners are the same point, which narrows the sprite to a cone with its
            // tip 280 above the floor.
            eng::draw_sprite_pos(spr, 0, tx, ty, tx, ty, lx, ly, rx, ry, 0.25);
            held.end_paint(std::min({tx, lx, rx}), std::min({ty, ly, ry}), std::max({tx, lx, rx}), std::max({ty, ly, ry}));
        }
        held.draw();
    } else {
        eng::draw_sprite_pos(spr, 0, cx, floor - 280, cx, floor - 280, cx - width / 2 + 2, floor - 2,
                             cx + width / 2, floor - 2, 0.25);
    }
    eng::draw_set_colour(eng::Color(0x808080));
    eng::draw_ellipse(cx - width / 2, floor - 10, cx + width / 2, floor + 4, false);
    eng::draw_set_colour(eng::c_white);
}

}  // namespace

void obj_dojofx_front::draw() {
    if (!battle_running()) return;
    const int spr = eng::sprite_find("spr_dojo_spotlight");
    for (int s = 0; s < 3; ++s) {
        if (global.char_[size_t(s)] == 0) continue;
        eng::Instance* h = eng::world().find_id(int(global.charinstance[size_t(s)]));
        if (!h) continue;
        // Measured on the idle sprite where there is one, so the floor of the beam does not jump
        // when another pose has a different height. Without a number in that field the current
        // sprite is used.
        const eng::Value idle = h->field("idlesprite");
        const int isp = idle.is_number() ? eng::to_int(idle.num()) : h->sprite_index;
        const double height = isp >= 0 ? sprite_h(isp) : 0;
        double cx = h->x + 20;
        const double who = global.char_[size_t(s)];
        if (who == 2 || who == 3) cx += 15;
        // The height is doubled to reach the feet: 40 pixels put the floor at y + 80. Slots 0 to 2
        // belong to the party and 3 to 5 to the enemies.
        spotlight(beams[size_t(s)], spr, cx, h->y + 2 * height, 80);
    }
    // Encounters 90 to 94 light the party only.
    if (global.encounterno >= 90 && global.encounterno <= 94) return;
    for (int s = 0; s < 3; ++s) {
        eng::Instance* e = eng::world().find_id(int(global.monsterinstance[size_t(s)]));
        if (!e || e->sprite_index < 0) continue;
        const double w = sprite_w(e->sprite_index), hgt = sprite_h(e->sprite_index);
        spotlight(beams[size_t(3 + s)], spr, e->x + w / 2, e->y + hgt, w);
    }
}

// ---- the all-stars playlist ----

void obj_ch2_dojo_allstarsPlaylist::step() {
    if (!battle_running()) {
        // With no battle running the queue is emptied, so an encounter left in it cannot follow a
        // later, unrelated battle.
        global.flag[nextencounter] = 0;
        return;
    }
    const int e = eng::to_int(global.encounterno);
    // Written again on each step of the battle: 90 queues 91, and 93 queues 94. During 94 nothing
    // more is queued here.
    if (e >= 90 && e <= 93) global.flag[nextencounter] = e + 1;
}
