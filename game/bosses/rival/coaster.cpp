/*
 * Stages the cart ride of the rival's battle. The controller creates the rival's cart and three
 * hero carts and gives them their lanes. In a bump ACT the go flags on the rival enemy steer
 * lanes(), which moves the rival's cart to a hero's lane and flags that hero's cart to dash;
 * on_hero then adds mercy to the controller's sum and starts the recoil of both carts. Once the
 * carts are at rest, the controller pays the mercy out and resets the ACT state on the rival
 * enemy. Smoke, feathers and short-lived helpers follow at the end.
 */
#include "game/bosses/rival/coaster.h"

#include <cmath>
#include <string_view>
#include "engine/base/mathx.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "engine/render/draw.h"
#include "engine/render/sprite_query.h"
#include "game/battle/battle_common.h"
#include "game/battle/enemy/enemy.h"
#include "game/battle/mercy.h"
#include "game/battle/present/blcon.h"
#include "game/battle/present/dmgwriter.h"
#include "game/battle/present/heroes.h"
#include "game/bosses/rival/coaster_obstacles.h"
#include "game/bosses/rival/rival.h"
#include "game/core/find.h"
#include "game/core/sound.h"
#include "game/core/view.h"
#include "game/screen/afterimages.h"
#include "game/state/globals.h"
#include "game/text/obj_writer.h"
#include "game/util/easing.h"
#include "game/util/names.h"

VEL_REGISTER(o_coaster_controller) {}
VEL_REGISTER(o_coaster_hero) {}
VEL_REGISTER(o_coaster_hero_back) {}
VEL_REGISTER(o_coaster_ulwick) { f.collision<o_coaster_hero>(&o_coaster_ulwick::on_hero); }
VEL_REGISTER(obj_ulwickparticle) {}
VEL_REGISTER(o_coastersmoke) {}
VEL_REGISTER(obj_ulwick_smoke) {}
VEL_REGISTER(o_ulwick_coaster_feather) {}
VEL_REGISTER(o_ulwick_hide_intro_markers) {}
VEL_REGISTER(o_ulwick_coaster_end_fix) {}

namespace {

obj_ulwickb_enemy* rival() { return eng::find<obj_ulwickb_enemy>(0); }
o_coaster_controller* controller() { return eng::find<o_coaster_controller>(0); }

const char* const kSceneCart[4] = {"coaster_vrell", "coaster_zunka", "coaster_akwen", "coaster_ulwick"};
const char* const kIdle[3] = {"spr_vrellb_idle", "spr_zunkab_idle", "spr_akwenb_idle"};
const char* const kIntro[3] = {"spr_vrellb_attack", "spr_zunka_attack", "spr_akwen_battleintro"};
const char* const kAct[3] = {"spr_vrellb_act", "spr_zunka_act", "spr_akwenb_act"};

// The battle hero object of a cart's hero.
eng::Instance* battle_hero(int who) {
    switch (who) {
        case 0: return eng::find<obj_herovrell>(0);
        case 1: return eng::find<obj_herozunka>(0);
        case 2: return eng::find<obj_heroakwen>(0);
        default: return nullptr;
    }
}

bool is_spr(int sprite, std::string_view name) { return sprite >= 0 && sprite == spr(name); }

// The glide onto the drawn place of a scene cart at the battle's end: a tenth more of the
// way each frame for ten frames, then it sits there.
void glide_to(eng::Instance& self, double& timer, double tx, double ty) {
    // The fraction is taken of the distance still left: from 100 pixels away, 90, 72 and 50.4
    // remain after three steps, and the tenth step covers the rest. timer then stays at 10, so the
    // cart keeps up with a target that moves.
    if (timer < 10) timer += 1;
    self.x = self.x + (tx - self.x) * timer / 10;
    self.y = self.y + (ty - self.y) * timer / 10;
}

double num(const eng::Instance& i, const char* f) { return bt::num(i, f); }

}  // namespace

// Reads the cart's id from a field of the scene object. The result is null without that scene or
// for a number outside 0 to 3, so callers test it and otherwise leave their own position alone.
eng::Instance* scene_cart(int who) {
    eng::Instance* scene = find_named("obj_ch2_scene11a");
    if (!scene || who < 0 || who > 3) return nullptr;
    return inst(num(*scene, kSceneCart[who]));
}

// ---- the controller ------------------------------------------------------------------------

void o_coaster_controller::create() {
    const double vx = camerax(), vy = cameray();
    auto* u = eng::world().create<o_coaster_ulwick>(vx + 470, vy + 203);
    UlwickCoaster = u->id;
    if (eng::Instance* sc = scene_cart(3)) u->x = sc->x + 16;
    for (int i = 0; i < 3; ++i) {
        auto* h = eng::world().create<o_coaster_hero>(vx + 100 - 20 * i, vy + 149 + 60 * i);
        h->HeroID = i;
        h->image_index = i;
        h->depth = -100 * h->y;
        h->siner = 0;
        auto* b = eng::world().create<o_coaster_hero_back>(h->x, h->y);
        b->image_index = i;
        b->parentid = h->id;
        h->back = b->id;
        HeroCoaster[size_t(i)] = h->id;
        // The lanes lie 149, 209 and 269 below the top of the view. The rival's cart needs its own
        // copy, as it chooses its lanes and places its obstacles from it.
        yspot[size_t(i)] = h->y;
        u->yspot[size_t(i)] = h->y;
        for (int k = 0; k < 3; ++k)
            if (eng::Instance* hero = battle_hero(k)) hero->x = vx - 200;
        h->sprite_index = spr(kIdle[i]);
        if (eng::Instance* sc = scene_cart(i)) {
            h->x = sc->x - 22;
            h->sprite_index = spr(kIntro[i]);
        }
    }
}

void o_coaster_controller::step() {
    obj_ulwickb_enemy* r = rival();
    auto* u = eng::get<o_coaster_ulwick>(int(UlwickCoaster));
    // The bumps are done when no go flag is waiting and the rival's cart is not changing lanes.
    // lanes() clears a flag as the change starts, so without the movecon test the last bump would
    // count as over before it happened.
    if (r && r->bumpactstarted == 1 && r->vrellgo == 0 && r->zunkago == 0 && r->akwengo == 0 && u &&
        u->movecon == 0) {
        eng::with<o_coastersmoke>([](o_coastersmoke& s) { s.instance_destroy(); });
        eng::with<obj_writer>([](obj_writer& w) { w.instance_destroy(); });
        bool rest = true;
        eng::with<o_coaster_hero>([&](o_coaster_hero& h) {
            h.forceact = 0;
            rest = rest && h.con == 0;
        });
        // A hero cart may still be dashing or rolling back here. The wrap-up is tried again each
        // step until the con of every hero cart is 0.
        if (rest) {
            r->bumpwait = 1;
            r->alarm[7] = 10;
            r->acting = 0;
            r->actcon = 1;
            r->actconzun = 0;
            r->actconakw = 0;
            r->rideactgo = 0;
            r->bumpactstarted = 0;
            r->bumpactfast = 0;
            const size_t s = r->slot();
            // The hits are paid in one sum: three at 6 each make 18. endcon is tested after the
            // payment, so the ACT that reaches 100 also sets it.
            if (global.mercymod[s] < global.mercymax[s]) scr_mercyadd(double(s), bumpmercy);
            if (global.mercymod[s] >= 100) r->endcon = 1;
            bumpmercy = 0;
            actcon = 0;
            buttonspressed = 0;
        }
    }
    // Up to 12 the timer runs regardless of actcon, and beyond that it advances while actcon is 1.
    // playerinput therefore comes on after 138 more such steps.
    if (playerinputtimer < 12 || actcon == 1) playerinputtimer += 1;
    if (playerinputtimer == 150) playerinput = 1;
}

// ---- the hero carts ------------------------------------------------------------------------

void o_coaster_hero::create() {
    visible = false;
    image_xscale = image_yscale = 2;
    image_speed = 0.25;
    mask_index = spr("spr_coaster_hero");
}

eng::Instance* o_coaster_hero::hero() const { return battle_hero(int(HeroID)); }

void o_coaster_hero::step() {
    const int who = int(HeroID);
    obj_ulwickb_enemy* r = rival();
    o_coaster_controller* c = controller();
    nitro = r && r->nitro > 0 ? 1 : 0;
    if (c && c->actcon == 1 && c->timer < c->timermax && bump == 1 && visible) {
        bump = 0;
        // The bump counts as a key press that lasts for three calls of move(), so a cart that
        // comes to rest within them still dashes.
        mykeybuffer = 3;
        c->playerinput = 1;
        const double last = who == 0 ? 9 : who == 1 ? 8 : 11;
        if (!(is_spr(sprite_index, kAct[who]) && image_index <= last)) {
            sprite_index = spr(kAct[who]);
            image_index = 0;
        }
        image_speed = 0.5;
        forceact = 1;
    }
    // While an ACT runs the cart keeps its own pose. The delay holds this on afterwards until a
    // battle balloon appears; then the cart copies its battle hero again.
    if (c && c->actcon != 0) actoncondelay = 1;
    if (eng::exists<obj_battleblcon>()) actoncondelay = 0;
    if (c && c->actcon == 0 && actoncondelay == 0 && endscene == 0 && forceact == 0)
        if (eng::Instance* h = hero()) {
            sprite_index = h->sprite_index;
            // The copy runs one frame behind, which gives -1 when the battle hero is at frame 0;
            // draw() raises that to 0.
            image_index = h->image_index - 1;
        }
    if (is_spr(sprite_index, "spr_vrellb_act") && image_index > 10) {
        sprite_index = spr("spr_vrellb_idle");
        image_speed = 0.25;
        if (eng::Instance* h = hero()) h->sprite_index = spr("spr_vrellb_idle");
    } else if (is_spr(sprite_index, "spr_zunka_act") && image_index > 9) {
        sprite_index = spr("spr_zunkab_idle");
        image_speed = 0.25;
    } else if (is_spr(sprite_index, "spr_zunkab_act") && image_index > 9) {
        sprite_index = spr("spr_zunkab_idle");
    } else if (is_spr(sprite_index, "spr_akwenb_act") && image_index > 11) {
        sprite_index = spr("spr_akwenb_idle");
        image_speed = 0.25;
        forceact = 0;
    }
    if (forceact == 1 && introanim == 1 && is_spr(sprite_index, kIntro[who])) {
        sprite_index = spr(kIdle[who]);
        image_index = who == 2 ? 9 : 0;
        image_speed = 0;
        forceact = introanim = 0;
    }
    // The glide comes before move(), which leaves x alone at rest while endscene is 1. Otherwise
    // the resting bob would pull the cart back to xstart.
    if (endscene == 1)
        if (eng::Instance* sc = scene_cart(who)) {
            const double ax = who == 2 ? 8 : 0, ay = who == 2 ? 44 : 37;
            glide_to(*this, endscenetimer, sc->x + ax + num(*sc, "sinerx") + num(*sc, "coaster_offset_x"),
                     sc->y + ay + num(*sc, "sinery") + num(*sc, "coaster_offset_y"));
        }
    if (disabled == 1) {
        disabledtimer -= 1;
        if (disabledtimer <= 0) disabled = 0;
    }
    move();
    mykeybuffer -= 1;
}

// Drives the cart by con: 0 bobs at rest, 1 dashes right, 2 slows and rolls back, 5 is thrown back
// by a hit. The tests follow one another instead of excluding each other, so a new dash gains
// speed in the call that starts it, and a hit during a dash reaches 5 at once.
void o_coaster_hero::move() {
    const double vx = camerax();
    auto rest = [this] {
        set_hspeed(0);
        siner = 0;
        damaged = 0;
        con = 0;
    };
    if (con == 0) {
        siner += 0.4;
        if (endscene != 1) x = xstart + 3 * std::sin(siner / 6);
        if (mykeybuffer > 0 && disabled == 0) {
            con = 1;
            bt::sound_x("snd_coaster_dash", 1, 1 + eng::random(0.2));
            damaged = 0;
            if (o_coaster_controller* c = controller()) c->buttonspressed += 1;
        }
    }
    if (con == 1) {
        const obj_ulwickb_enemy* r = rival();
        double add = 4, top = 30;
        if (r && r->bumpactfast == 1) add = 6, top = 45;
        // Nitro is tested last and so wins over the fast ride. A plain dash speeds up by 4 to at
        // most 30, the fast one by 6 to 45, nitro by 8 to 60.
        if (nitro == 1) add = 8, top = 60;
        set_hspeed(std::min(hspeed() + add, top));
        if (x >= vx + 200) con = 2;
        if (damaged == 1) con = 5;
    }
    if (con == 2) {
        if (damaged == 1) {
            con = 5;
        } else {
            // Without nitro the roll back settles at -8, since -6 still passes this test. Nitro
            // takes off another 1 each step with no such floor.
            if (hspeed() >= -6) set_hspeed(hspeed() - 2);
            if (nitro == 1) {
                set_hspeed(hspeed() - 1);
                if (x >= vx + 400 && hspeed() > 0) set_hspeed(-2);
            }
            if (x <= xstart + 10) rest();
        }
    }
    if (con == 5) {
        set_hspeed(nitro == 1 ? -100 : -30);
        // A cart thrown back from 120 pixels out passes 90 and 60 and counts as home at 30, from
        // where state 0 sets it on xstart. Nitro's wider limit goes with its steps of 100.
        if (x <= xstart + (nitro == 1 ? 130 : 30)) rest();
    }
}

// Zunka's larger poses stand 1.5 times their height above the cart, every other pose twice.
double o_coaster_hero::pose_height_scale() const {
    static const char* const big[] = {"spr_zunkab_actready", "spr_zunkab_act", "spr_zunkab_attackready",
                                      "spr_zunkab_attack", "spr_zunkab_defend", "spr_zunka_rudebuster",
                                      "spr_zunka_spell", "spr_zunka_spellready", "spr_zunka_actready",
                                      "spr_zunka_act", "spr_zunka_attackready", "spr_zunka_attack",
                                      "spr_zunka_defend"};
    for (const char* n : big)
        if (is_spr(sprite_index, n)) return 1.5;
    return 2;
}

void o_coaster_hero::pose_offsets(double& dx, double& dy) const {
    dx = dy = 0;
    const int s = sprite_index;
    if (is_spr(s, "spr_vrellb_idle")) dx = 4, dy = -11;
    else if (is_spr(s, "spr_vrellb_attack") || is_spr(s, "spr_vrellb_attackready")) dy = 8;
    else if (is_spr(s, "spr_zunkab_idle") || is_spr(s, "spr_zunkab_itemready") || is_spr(s, "spr_zunkab_item")) dy = -9;
    else if (is_spr(s, "spr_akwenb_idle") || is_spr(s, "spr_akwenb_spell") || is_spr(s, "spr_akwenb_spellready"))
        dx = -12, dy = -9;
    if (HeroID == 1) dx -= 10;
}

// Decides who shows the hero. For the poses named below, the battle hero is moved into the cart
// and userealsprite is 1. For other poses it is sent 300 pixels left of the view and draw() paints
// the pose itself, so the hero is not seen twice.
void o_coaster_hero::end_step() {
    const int who = int(HeroID);
    eng::Instance* h = hero();
    if (h) {
        // The battle hero takes the cart's depth plus 1 and the back piece plus 2, which puts the
        // hero between the two halves of the cart.
        depth = who == 0 ? 80 : who == 1 ? 75 : 70;
        h->depth = depth + 1;
    }
    if (auto* b = eng::get<o_coaster_hero_back>(int(back))) {
        b->x = x;
        b->y = y + 8;
    }
    if (!h) return;
    double dx, dy;
    pose_offsets(dx, dy);
    const double hgt = eng::sprite_get_height(sprite_index), a = pose_height_scale();
    const double top = y - hgt * a + dy;
    auto place = [&](double px, double py) {
        h->x = px;
        h->y = py;
        h->depth = depth + 1;
        userealsprite = 1;
    };
    const int s = sprite_index;
    auto any = [s](std::initializer_list<const char*> names) {
        for (const char* n : names)
            if (is_spr(s, n)) return true;
        return false;
    };
    userealsprite = 0;
    if (who == 0) {
        if (any({"spr_vrellb_hurt", "spr_vrellb_idle", "spr_vrellb_defend", "spr_vrellb_item", "spr_vrellb_itemready",
                 "spr_vrellb_actready", "spr_vrellb_attackready", "spr_vrellb_attack"}))
            place(x + 20 + dx, top + 8);
    } else if (who == 1) {
        eng::Instance* swing = find_named("obj_rudebuster_anim");
        // The order of these cases matters: a hurt Zunka is placed as hurt even while the swing
        // object exists, and the swing is tested before the plain attack pose.
        if (any({"spr_zunka_hurt", "spr_zunkab_idle", "spr_zunkab_hurt"}) || num(*h, "hurt") > 0 ||
            any({"spr_zunkab_defend", "spr_zunka_rudebuster"})) {
            place(x + 20 + dx, top + 8);
        } else if (swing) {
            swing->x = x + 20 + dx;
            swing->y = top + 64;
            place(x + 20 + dx, top + 24);
        } else if (any({"spr_zunkab_spell"})) {
            place(x + 20 + dx, top + 64);
        } else if (any({"spr_zunkab_spellready"})) {
            place(x + 20 + dx, top + 27);
        } else if (any({"spr_zunkab_actready", "spr_zunkab_itemready", "spr_zunkab_item", "spr_zunkab_attackready",
                        "spr_zunkab_attack"})) {
            place(x + 20 + dx, top + 8);
        }
    } else {
        if (any({"spr_akwenb_defend"})) place(x + 10 + dx, top + 8);
        else if (any({"spr_akwenb_idle", "spr_akwenb_hurt", "spr_akwenb_item", "spr_akwenb_itemready",
                      "spr_akwenb_spell", "spr_akwenb_spellready"}))
            place(x + 20 + dx, top + 8);
        if (is_spr(h->sprite_index, "spr_akwenb_idle") && is_spr(s, "spr_akwenb_spell")) place(x + 20 + dx, top);
    }
    if (userealsprite == 0) h->x = camerax() - 300;
}

void o_coaster_hero::draw() {
    eng::Instance* h = hero();
    const bool hurt = is_spr(sprite_index, "spr_vrellb_hurt") || is_spr(sprite_index, "spr_zunka_hurt") ||
                      is_spr(sprite_index, "spr_zunkab_hurt") || is_spr(sprite_index, "spr_akwenb_hurt") ||
                      (h && num(*h, "hurt") > 0);
    if (auto* b = eng::get<o_coaster_hero_back>(int(back))) {
        b->x = x;
        b->y = y + 8;
    }
    if (image_index < 0) image_index = 0;
    double ox = 0, oy = 0;
    if (is_spr(sprite_index, "spr_zunka_act")) ox = -5, oy = 5;
    if (is_spr(sprite_index, "spr_zunkab_act")) ox = -9, oy = 7;
    const double py = y - eng::sprite_get_height(sprite_index) * pose_height_scale() + oy + 8;
    const int cart = spr(hurt ? "spr_coaster_hero_hurt" : "spr_coaster_hero");
    auto paint = [&](eng::Color c, double a) {
        if (userealsprite == 0) eng::draw_sprite_ext(sprite_index, image_index, x + 20 + ox, py, 2, 2, 0, c, a);
        eng::draw_sprite_ext(cart, HeroID, x, y + 8, 2, 2, 0, c, a);
    };
    paint(eng::c_white, image_alpha);
    // A cart that rolls back or is disabled is painted a second time in solid black at 0.4, which
    // darkens it. The fog has to be switched off again, or whatever is drawn next would turn black
    // too.
    if (hspeed() < 0 || disabled == 1) {
        eng::set_fog(true, eng::c_black);
        paint(eng::c_black, 0.4);
        eng::set_fog(false);
    }
}

void o_coaster_hero::destroy() {
    eng::with<o_coaster_hero_back>([](o_coaster_hero_back& b) { b.instance_destroy(); });
}

void o_coaster_hero_back::create() {
    visible = false;
    image_xscale = image_yscale = 2;
    image_speed = 0;
    sprite_index = spr("spr_coaster_hero_back");
}

void o_coaster_hero_back::step() {
    if (auto* c = eng::get<o_coaster_hero>(int(parentid))) {
        depth = c->depth + 2;
        image_index = c->HeroID;
    }
}

// ---- the rival's cart ----------------------------------------------------------------------

void o_coaster_ulwick::create() {
    visible = false;
    image_xscale = image_yscale = 2;
    image_speed = 0;
    mask_index = spr("spr_coaster_ulwick");
    const obj_ulwickb_enemy* r = rival();
    if (r) depth = r->depth + 1;
    if (r && r->premonition > 0) premonition = drawpremonition = 1;
    // The lane queue holds two blocks of six. lanes() reads places 0 to 5 while places 6 to 11
    // keep the block that comes next.
    nexty.fill(-1);
    fill_block(0);
    fill_block(6);
    mode = r && global.mercymod[r->slot()] > 50 ? 1 : 0;
}

// The obstacle clock of the rides with obstacles: barricades from the cart, lightning on a lane.
void o_coaster_ulwick::obstacles() {
    if (mode != 1 && mode != 3 && mode != 4 && mode != 5) return;
    modetimer += 1;
    auto lane_y = [this] { return yspot[size_t(eng::irandom(2))]; };
    auto barricade = [&](double dx, bool big) {
        auto* j = eng::world().create<o_coaster_jama>(x + dx, lane_y());
        if (big) j->make_big_car();
    };
    auto strike = [&](double warn, double burn) {
        auto* l = eng::world().create<o_coaster_lightning>(camerax() + 330, lane_y(), [&](o_coaster_lightning& b) {
            b.waittime = warn;
            b.litwaittime = burn;
        });
        (void)l;
    };
    // The value the clock is set back to fixes the pace: modes 1 and 3 start at 60 and repeat
    // every 120 steps, mode 4 repeats every 90. Mode 5 runs a cycle of 80 with lightning at 40 and
    // a barricade at its end.
    if (mode == 1 && modetimer >= 60) barricade(-40, false), modetimer = -60;
    if (mode == 3 && modetimer >= 60) strike(30, 60), modetimer = -60;
    if (mode == 4 && modetimer >= 60) barricade(-60, true), modetimer = -30;
    if (mode == 5) {
        if (modetimer == 40) strike(20, 20);
        if (modetimer >= 80) barricade(-60, false), modetimer = 0;
    }
}

// Lanes 0 and 1 each once at a random free place of the block, the rest at random.
void o_coaster_ulwick::fill_block(int first) {
    for (int k = 0; k < 6; ++k) nexty[size_t(first + k)] = -1;
    for (int lane = 0; lane < 2; ++lane) {
        int at;
        // At most one of the six places is taken during this search, so it ends. Lane 2 gets no
        // reserved place and may be absent from a block.
        do at = first + eng::irandom(5);
        while (nexty[size_t(at)] != -1);
        nexty[size_t(at)] = lane;
    }
    for (int k = 0; k < 6; ++k)
        if (nexty[size_t(first + k)] == -1) nexty[size_t(first + k)] = eng::choose(0, 1, 2);
}

void o_coaster_ulwick::step() {
    obj_ulwickb_enemy* r = rival();
    const o_coaster_controller* c = controller();
    const size_t s = r ? r->slot() : 0;
    const bool worn = r && (global.mercymod[s] > 50 || global.monsterhp[s] < global.monstermaxhp[s] / 2);
    if (worn) {
        // The explosion and its ring of eight puffs, 45 degrees apart, come once. From then on a
        // single puff leaves the cart every 16th step.
        if (smokestart == 0) {
            smokestart = 1;
            bt::sound("snd_badexplosion");
            for (int k = 0; k < 8; ++k) {
                auto* p = eng::world().create<obj_ulwick_smoke>(x + 90, y);
                p->set_direction(45 * k);
                p->depth = depth - 1;
            }
            auto* boom = eng::world().create<obj_animation>(x + 90, y);
            boom->sprite_index = spr("spr_coaster_explosion");
            boom->image_xscale = boom->image_yscale = 2;
            boom->depth = depth - 2;
        } else if (++smoketimer > 15) {
            smoketimer = 0;
            eng::world().create<obj_ulwick_smoke>(x + 90, y)->depth = depth + 1;
        }
    }
    if (init == 0) {
        init = 1;
        // Read on the first step instead of in create(), so a mode assigned in between still
        // counts.
        if (mode == 1) movethreshold = 36, moveframes = 12;
    }
    premonition = drawpremonition = r && r->premonition > 0 && c && c->actcon == 1 ? 1 : 0;
    // These depths fall between those of the hero carts, 80, 75 and 70, so the rival's cart is
    // layered by the lane it rides in.
    if (y > 178) depth = 78;
    if (y > 230) depth = 73;
    siner += 0.4;
    if (xshake != 0) {
        if (++shaketimer >= 2) {
            shaketimer = 0;
            // The shake flips sides and shrinks every second step: 10, -8, 6.4 and so on. The end
            // of a hit, ten steps in, sets it to 0 before it has died down.
            xshake *= -0.8;
            if (std::abs(xshake) <= 1) xshake = 0;
        }
    }
    if (endscene == 1)
        if (eng::Instance* sc = scene_cart(3))
            glide_to(*this, endscenetimer, sc->x + 22 + num(*sc, "sinerx") + num(*sc, "coaster_offset_x"),
                     sc->y + 47 + num(*sc, "sinery") + num(*sc, "coaster_offset_y"));
    if (damagecon == 0) {
        siner += 0.4;
        if (endscene != 1) x = xstart + 3 * std::sin(siner / 6);
        damagetimer = 0;
    }
    if (damagecon == 1) {
        damagetimer += 1;
        image_index = kiss == 1 ? 2 : 1;
        // A hit throws the cart 55 pixels to the right on the first step, and it slides back by 5
        // a step. The tenth step puts it on xstart and returns the pose to idle.
        x = xstart + 60 - 5 * damagetimer;
        if (damagetimer >= 10) {
            xshake = 0;
            x = xstart;
            damagecon = 0;
            image_index = 0;
            sprite_index = spr("spr_ulwickb_idle");
        }
    }
    lanes();
    obstacles();
    if (r && global.monsterhp[s] != global.monstermaxhp[s]) kiss = 0;
}

// Steers the cart up and down. movecon is -1 while no ACT runs and the cart drifts back to ystart,
// 0 while it waits in a lane, and 1 while it changes lanes. movetimer is held at 59 outside the
// ACT, so with mode 1's threshold of 36 the first change starts on the ACT's first step.
void o_coaster_ulwick::lanes() {
    const o_coaster_controller* c = controller();
    const double actcon = c ? c->actcon : 0;
    if (actcon == 1 && movecon == -1) movecon = 0;
    if (actcon == 0) {
        movecon = -1;
        movetimer = 59;
        y += (ystart - y) / moveframes;
    }
    if (movecon == 0) {
        movebuffer = 0;
        movetimer += 1;
        if (movetype == 1) {
            // Instead of changing lanes, the cart swings over the whole height: 60 pixels to
            // either side of the middle lane, from 149 to 269 below the top of the view.
            y = yspot[1] + std::sin(movetimer / moveframes) * (yspot[2] - yspot[0]) / 2;
        } else if (movetimer >= movethreshold) {
            obj_ulwickb_enemy* r = rival();
            if (r) {
                double* go[3] = {&r->akwengo, &r->zunkago, &r->vrellgo};
                const int lane[3] = {2, 1, 0};
                // A single waiting go flag is served per lane change, Akwen's before Zunka's
                // before Vrell's. Clearing the flag and setting bump belong together: the hero
                // cart starts its dash as the rival's cart heads for that lane.
                for (int k = 0; k < 3; ++k) {
                    if (*go[k] != 1) continue;
                    *go[k] = 0;
                    forceypos = lane[k];
                    eng::with<o_coaster_hero>([&](o_coaster_hero& h) {
                        if (h.HeroID == lane[k]) h.bump = 1;
                    });
                    break;
                }
            }
            const int target = int(forceypos != -1 ? forceypos : nexty[size_t(ycount)]);
            idealy = yspot[size_t(std::clamp(target, 0, 2))];
            // The way is split into equal steps: from the middle lane to the lowest, 60 pixels in
            // 12 steps make 5 a step.
            yspeed = (idealy - y) / moveframes;
            movecon = 1;
            movetimer = 0;
            ycount += 1;
            // A forced lane uses up a queue place as well. After six changes the second block
            // moves down and a fresh one is drawn behind it.
            if (ycount >= 6) {
                for (int k = 0; k < 6; ++k) nexty[size_t(k)] = nexty[size_t(k + 6)];
                fill_block(6);
                ycount = 0;
            }
            return;
        }
    }
    if (movecon == 1) {
        y += yspeed;
        movetimer += 1;
        if (movetimer >= moveframes) {
            // on_hero sets movebuffer and lifts movetimer to the threshold. With mode 1's values,
            // 36 against 12, a change that is under way ends at once, without the snap to idealy,
            // and keeps its timer. The next step then finds the threshold passed and picks another
            // lane.
            if (movebuffer != 1) {
                movetimer = 0;
                y = idealy;
            }
            movecon = 0;
        }
    }
}

// Handles the touch of a hero cart. damagecon makes a touch that lasts several steps count once
// for mercy, feathers and shake. The lines below that block run on every touch; damaged sends a
// dashing hero cart into its throw back and is cleared when that cart comes to rest.
void o_coaster_ulwick::on_hero(o_coaster_hero& h) {
    if (damagecon == 0) {
        obj_ulwickb_enemy* r = rival();
        damagecon = 1;
        sprite_index = spr("spr_ulwickb_shocked_battle");
        user_event(0);
        if (o_coaster_controller* c = controller()) c->bumpmercy += r && r->nitro > 0 ? 4 : 6;
        eng::with<obj_dmgwriter>([this](obj_dmgwriter& d) { d.depth = depth - 1; });
        if (movetype == 0) movetimer = movethreshold;
        movebuffer = 1;
        xshake = 10;
        if (kiss == 0) {
            eng::world().create<obj_ulwickparticle>(x + 40 + eng::random(80), y - 8 - eng::random(20));
        } else {
            bt::sound("snd_coaster_kiss");
            auto* p = eng::world().create<obj_ulwickparticle>(x + 12, y - 20);
            p->sprite_index = spr("spr_coaster_heart");
            p->set_hspeed(-1);
            p->image_angle = 0;
            p->gravity = 0.2 + eng::random(0.1);
            p->gravity_direction = 90;
            p->friction = 0;
        }
    }
    bt::sound("snd_coaster_impact");
    bt::sound("snd_damage");
    h.damaged = 1;
}

void o_coaster_ulwick::user_event(int n) {
    if (n != 0) return;
    for (int k = 0; k < 3; ++k) {
        const double xs[2] = {40 + eng::random(50), 40 + eng::random(5)};
        for (double dx : xs) {
            auto* f = eng::world().create<o_ulwick_coaster_feather>(x + dx, y - 40 + 20 + eng::random(5));
            f->set_direction(eng::random(360));
            f->set_speed(4 + eng::random(1));
        }
    }
}

void o_coaster_ulwick::draw() {
    const obj_ulwickb_enemy* r = rival();
    const bool shocked = is_spr(sprite_index, "spr_ulwickb_shocked_battle");
    // The rider copies the rival enemy's pose one frame behind. The shocked pose is left alone
    // here, since it was set by a hit and lasts until the recoil in step() ends.
    if (r && !shocked) {
        sprite_index = r->sprite_index;
        image_index = r->image_index - 1;
    }
    if (r && r->endcon == 1) sprite_index = spr("spr_ulwickb_shocked_battle");
    const bool now_shocked = is_spr(sprite_index, "spr_ulwickb_shocked_battle");
    const double ox = now_shocked ? 17 : -8, oy = now_shocked ? -18 : 0;
    if (queenmode == 1) {
        eng::draw_sprite_ext(sprite_index, image_index, x + xshake, y, 2, 2, 0, eng::c_white, 1);
        return;
    }
    eng::draw_sprite_ext(spr("spr_coaster_ulwick_back"), 0, x + xshake, y + 16, 2, 2, 0, eng::c_white, 1);
    // The rider is drawn between the back and the front of the cart. When hidden, the empty cart
    // is still drawn.
    const bool hidden = exists_named("obj_ulwickb_spearblaster") || (r && r->state == 3);
    if (!hidden) {
        const double py = y - 2 * eng::sprite_get_height(sprite_index) + 9 + oy;
        eng::draw_sprite_ext(sprite_index, image_index, x + xshake + ox, py, 2, 2, 0, eng::c_white, 1);
        if (r && r->flash == 1)
            draw_sprite_ext_flash(sprite_index, image_index, x + xshake + ox, py, 2, 2, 0, eng::c_white,
                                  0.6 - 0.4 * std::cos(r->fsiner / 5));
    }
    eng::draw_sprite_ext(spr("spr_coaster_ulwick"), xshake != 0 ? 1 : 0, x + xshake, y + 16, 2, 2, 0, eng::c_white, 1);
}

// ---- the effects ---------------------------------------------------------------------------

void obj_ulwickparticle::create() {
    sprite_index = spr("spr_ulwick_particle");
    image_xscale = image_yscale = 2;
    image_angle = eng::random(360);
    // Starting at 2 delays the visible fade: from the seventh step alpha drops by 0.1, and it
    // takes ten such drops before it reaches 1 and the particle begins to thin out.
    image_alpha = 2;
    set_hspeed(-4);
    set_vspeed(-0.2 - eng::random(0.4));
    friction = -0.2;
}

void obj_ulwickparticle::step() {
    if (++life > 6) image_alpha -= 0.1;
    if (x <= -100 || y >= eng::world().room_height() + 10 || image_alpha <= 0) instance_destroy();
}

void o_coastersmoke::create() {
    sprite_index = spr("spr_coaster_smoke");
    image_xscale = 2;
    image_speed = 1;
    set_hspeed(-2);
    set_vspeed(-2 + eng::random(2));
    depth = 90000;
}

void o_coastersmoke::step() {
    set_hspeed(hspeed() - 2);
    if (image_index >= 4) instance_destroy();
}

void obj_ulwick_smoke::create() {
    sprite_index = spr("spr_ulwick_smoke");
    image_xscale = image_yscale = 1.6;
    image_speed = 0;
    image_angle = -50 + eng::random(50);
    set_speed(4);
    friction = 0.2;
    gravity = 0.2;
    gravity_direction = 90;
}

void obj_ulwick_smoke::step() {
    image_alpha -= 0.02;
    if (image_alpha < 0) {
        instance_destroy();
        return;
    }
    if (image_alpha <= 0.8) {
        // Below an alpha of 0.8 the puff also drifts left, by more as it fades: tt is 0.5 at alpha
        // 0.4 and reaches 1 as the puff vanishes.
        const double tt = (0.8 - image_alpha) / 0.8;
        x += lerp_ease_in(0, -8, tt, 1);
    }
    if (!eng::exists<o_coaster_ulwick>())
        if (eng::Instance* sc = scene_cart(3)) depth = sc->depth + 1;
}

void o_ulwick_coaster_feather::create() {
    sprite_index = spr("spr_ulwick_feather");
    image_xscale = eng::choose(-2.0, 2.0);
    image_yscale = 2;
    image_index = eng::irandom(1);
    image_speed = 0;
    image_angle = eng::random(360);
    rot = eng::random_range(-5, 5);
    // lifeD keeps the starting value, so life / lifeD fades the feather from 1 to 0. At 2 a step
    // the fall lasts 15 to 30 steps.
    life = lifeD = eng::irandom_range(30, 60);
}

void o_ulwick_coaster_feather::step() {
    set_speed(speed() * 0.94);
    image_angle = image_angle + rot;
    rot *= 0.95;
    // A feather first flies off in its own direction and loses 6 percent of its speed a step. From
    // a speed of 4 it takes 12 steps to get below 2, and then it begins to sink, faster each step.
    if (speed() < 2) con = 1;
    if (con == 1) {
        timer += 1;
        y += timer / 10;
        life -= 2;
        image_alpha = life / lifeD;
        if (life <= 0) instance_destroy();
    }
}

void o_ulwick_hide_intro_markers::step() {
    if (++age >= 14) instance_destroy();
}

// For ten frames, hides every visible instance that wears one of three walking sprites. It works
// in the end step, so an instance made visible during the step is hidden again. The w >= 0 test
// keeps a failed sprite lookup from matching instances that have no sprite.
void o_ulwick_coaster_end_fix::end_step() {
    const int walkers[3] = {spr("spr_vrellr_dark"), spr("spr_zunka_walk_right_dw"),
                            spr("spr_akwen_walk_right")};
    eng::world().each_live([&](eng::Instance& i) {
        if (!i.visible) return;
        for (int w : walkers)
            if (w >= 0 && i.sprite_index == w) i.visible = false;
    });
    if (++age >= 10) instance_destroy();
}
