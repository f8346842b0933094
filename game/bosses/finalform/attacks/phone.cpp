/*
 * Plays two telephone attacks. The phone call is a state machine: step() moves through ringing,
 * spoken lines and pauses, holds the turn timer up meanwhile, and ends in hand_over(), which
 * starts the real attack or a stream of small heads. Its draw() also moves the hanging phone, so
 * position and animation advance there and not in step(). In the other attack a master head owns
 * two hands, linked by instance id; depending on difficulty the top hand pulls the head along or
 * both hands sweep and shoot, while the head fires and is knocked back by shots.
 */
#include "game/bosses/finalform/attacks/phone.h"

#include <cmath>
#include "engine/base/mathx.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "engine/render/draw_basic.h"
#include "engine/render/draw_sprite.h"
#include "game/battle/battle_common.h"
#include "game/battle/enemy/speech.h"
#include "game/battle/present/heart.h"
#include "game/battle/present/yheart.h"
#include "game/battle/turns.h"
#include "game/bosses/finalform/attacks/eggbo.h"
#include "game/core/input.h"
#include "game/core/sound.h"
#include "game/cutscene/motion.h"
#include "game/state/globals.h"
#include "game/text/msg.h"
#include "game/text/obj_writer.h"
#include "game/text/speaker.h"
#include "game/util/easing.h"
#include "game/util/names.h"

VEL_REGISTER(obj_jneo_phonecall) {}
VEL_REGISTER(obj_jneo_phonehand_master) {}
VEL_REGISTER(obj_jneo_phonehand) {}
VEL_REGISTER(obj_jneo_mmx_spreadshot) {}
VEL_REGISTER(obj_jneo_phonecall_eggbo_stream) {}
VEL_REGISTER(obj_jneo_phonecall_jneohead) {}

namespace {
// (dx, dy) turned by `a` degrees, counterclockwise on a screen whose y grows downward.
void turned(double dx, double dy, double a, double& ox, double& oy) {
    // With a = 90, (10, 0) becomes (0, -10): a point to the right ends up above.
    const double c = eng::dcos(a), s = eng::dsin(a);
    ox = dx * c + dy * s;
    oy = -dx * s + dy * c;
}
// The arm's anchor plus an offset turned with the arm.
void arm_point(double dx, double dy, double& px, double& py) {
    eng::Instance* b = ffa::boss();
    // Without a boss the result is (0, 0), so callers that have a better fallback test for the
    // boss first, as draw() does.
    if (!b) {
        px = py = 0;
        return;
    }
    double ox = 0, oy = 0;
    turned(dx, dy, ffa::boss_part("partrot", 1), ox, oy);
    px = b->x + ffa::boss_part("partx", 1) + ffa::boss_part("partxoff", 1) + ox;
    py = b->y + ffa::boss_part("party", 1) + ffa::boss_part("partyoff", 1) + oy;
}
}  // namespace

// ---- the phone call ----

void obj_jneo_phonecall::create() {
    sprite_index = spr("spr_jneo_phone");
    image_speed = 0;
    image_xscale = image_yscale = 2;
    // Hidden until the first step, which takes the spot it was created at as its resting place and
    // lifts it to y -30 to drop from there.
    visible = false;
    depth = -10;
}

void obj_jneo_phonecall::line(const std::string& text, const std::string& key) {
    // Only queues the text. The end of step() opens the balloon, after the switch has set the
    // balloon's offsets for this line.
    msgsetloc(0, text, key);
    writeline = true;
}

void obj_jneo_phonecall::hand_over() {
    if (ffa::difficulty() == 3) {
        eng::Instance* b = ffa::boss();
        const double bx = b ? b->x : x, by = b ? b->y : y;
        eng::world().create<obj_jneo_phonecall_eggbo_stream>(bx + ffa::boss_part("partx", 5),
                                                             by + ffa::boss_part("party", 5) + 60);
    } else {
        while (eng::Instance* c = ffa::controller()) c->instance_destroy();
        // Keeps the index inside the three slots 0 to 2 before it is cast to size_t, where a
        // negative number would become huge.
        const double slot = std::clamp(ffa::boss_num("myself", 0), 0.0, 2.0);
        global.monsterattackname[size_t(slot)] = "FootballEggbo";
        double px = 0, py = 0;
        arm_point(-26, 70, px, py);
        if (eng::Instance* c = bt::make("obj_jneo_bulletcontroller", px, py)) {
            c->set_var("type", eng::Value(1.0));
            c->set_var("damage", eng::Value(ffa::boss_damage(10)));
            c->set_var("target", eng::Value(target));
        }
    }
    // State 7 ends the script: step() stops holding the turn timer and cannot hand over a second
    // time.
    state = 7;
}

void obj_jneo_phonecall::step() {
    const double d = ffa::difficulty();
    if (init == 0) {
        init = 1;
        restx = x;
        resty = y;
        y = -30;
        visible = true;
    }
    // Rewritten on each step before the handover, so the turn can't run out however long the
    // talking takes.
    if (state < 7) global.turntimer = d == 3 ? 100 : 430;
    if (talking) {
        talktimer += 1;
        // In difficulty 3 the last line, spoken in state 5, can't be skipped. Elsewhere a press
        // counts after 5 steps and a held button after 1, and both simply jump the timer to its
        // end.
        const bool locked = d == 3 && state >= 5;
        if (!locked && ((button1_p() && talktimer > 5) || (button3_h() && talktimer > 1))) talktimer = talkmax;
        if (talktimer >= talkmax) {
            if (ffa::boss()) ffa::boss_set("talktimer", ffa::boss_num("talkmax", 0));
            eng::with<obj_writer>([](obj_writer& w) { w.instance_destroy(); });
            talking = false;
            // A negative talktimer is a pause: ten steps pass before the next state runs. The
            // state is advanced here, which is why the cases that speak a line don't set it
            // themselves.
            talktimer = -10;
            state += 1;
        }
        return;
    }
    // Tested before the pause below, so the attack starts as soon as the bullet phase does,
    // without waiting for the ten steps after the last line.
    if (state == 6 && (scr_isphase("bullets") || isattack == 1)) {
        hand_over();
        return;
    }
    if (talktimer < 0) {
        talktimer += 1;
        return;
    }
    switch (int(state)) {
    case 0:
        ringtimer = 12;
        snd_play_name_x("snd_phone", 0.7, 1);
        talktimer = -10;
        state = 1;
        break;
    case 1:
        talktimer = -10;
        ffa::boss_set("partmode", 6);
        // skipintro jumps over the opening lines; state 5 then skips its own line as well and goes
        // on to 6.
        state = skipintro == 1 ? 5 : 2;
        break;
    case 2:
        if (d == 3) line("HUH!?", "obj_jneo_phonecall_slash_Step_0_gml_first_3");
        else {
            line("WHAT!?", "obj_jneo_phonecall_slash_Step_0_gml_first_0");
            ffa::boss_set("partmode", 7);
        }
        break;
    case 3:
        if (d == 3) {
            state = 5;
        } else {
            line("NO WAY... YOU'RE&SERIOUSLY CALLING NOW?", "obj_jneo_phonecall_slash_Step_0_gml_second_0");
            ffa::boss_set("partmode", 7);
        }
        break;
    case 4: state = 5; break;
    case 5:
        // The last line is spoken only when the bullet phase is already running. Otherwise state 6
        // is set at once and waits there for that phase or for isattack.
        if (scr_isphase("bullets") && skipintro == 0) {
            textboxoffsetx = 10;
            textboxoffsety = 20;
            textboxdistance = 40;
            if (d == 3) {
                line("OH. IT'S... FOR ME.", "obj_jneo_phonecall_slash_Step_0_gml_last_3");
            } else {
                line("HEY, KID! IT'S&FOR YOU!", "obj_jneo_phonecall_slash_Step_0_gml_last_0");
                ffa::boss_set_part("partframe", 1, 3);
            }
        } else {
            state = 6;
        }
        ffa::boss_set("partmode", 9);
        if (d != 3) {
            ffa::boss_set("armaim", -180);
            ffa::boss_set_part("partframe", 1, 3);
        } else {
            ffa::boss_set_part("partframe", 1, 4);
        }
        break;
    default: break;
    }
    if (writeline) {
        writeline = false;
        eng::Instance* b = ffa::boss();
        scr_speaker("jubbert");
        global.typer = 72;
        eng::Instance& who = b ? *b : *this;
        // With the default offsets the balloon sits at who.x + 2, who.y + 60; the last line's 40,
        // 10 and 20 move it to who.x - 28, who.y + 80.
        scr_enemyblcon(who, who.x - textboxdistance + 22 - textboxoffsetx, who.y + 60 + textboxoffsety, 10);
        talktimer = 0;
        talking = true;
    }
}

void obj_jneo_phonecall::draw() {
    eng::Instance* b = ffa::boss();
    const double topx = b ? b->x + ffa::boss_part("partx", 5) : x;
    // The phone hangs until the boss's arm leaves frame 0 in state 1. After that only the cord is
    // drawn, from the arm to the top.
    const bool hanging = state == 0 || (state == 1 && ffa::boss_part("partframe", 1, 0) == 0);
    if (hanging) {
        siner += 1;
        double angle = std::sin(siner / 20) * 10;
        if (ringtimer > 0) {
            ringtimer -= 1;
            // While it rings, the phone shakes by one degree, changing side on every draw, on top
            // of its slow ten-degree sway.
            angle += std::fmod(siner, 2) == 0 ? 1 : -1;
            if (ringtimer <= 6) ffa::boss_set("partmode", 5);
        }
        x = restx + std::sin(siner / 20) * 10;
        // ydrop grows by 0.02 a draw, so the fall from -30 to resty takes 50 draws.
        ydrop = std::min(1.0, ydrop + 0.02);
        y = lerp_ease_out(-30, resty, ydrop, -2);
        eng::draw_set_alpha(fadealpha);
        eng::draw_set_colour(eng::c_white);
        eng::draw_line_width(x, y, topx, -20, 2);
        eng::draw_set_alpha(1);
        eng::draw_sprite_ext(sprite_index, 0, x, y, image_xscale, image_yscale, angle, eng::c_white, fadealpha);
        return;
    }
    double px = x, py = y;
    if (b) arm_point(20, 50, px, py);
    eng::draw_set_alpha(fadealpha);
    eng::draw_set_colour(eng::c_white);
    eng::draw_line_width(px, py, topx, -20, 2);
    eng::draw_set_alpha(1);
}

void obj_jneo_phonecall::destroy() {
    // Runs however the phone ends, even in the middle of a line, so the boss isn't left in one of
    // the phone call's part modes.
    if (eng::Instance* b = ffa::boss()) {
        ffa::boss_set("partmode", 1);
        scr_move_to_rememberxy(*b, 8);
    }
}

// ---- the tiny-head stream ----

void obj_jneo_phonecall_eggbo_stream::step() {
    // One head is made on every step, flying right and mostly a little upward: directions run from
    // -5 to 33 degrees and speeds from 7 to 20.
    auto* h = eng::world().create<obj_jneo_phonecall_jneohead>(x + eng::random_range(-4, 4), y + eng::random_range(-4, 4));
    h->motion_set(-5 + eng::random(38), 7 + eng::random(13));
    h->image_angle = h->direction() - 180;
}

void obj_jneo_phonecall_jneohead::create() {
    sprite_index = spr("spr_jneo_lilguy");
    image_speed = 0;
    image_xscale = 0.5;
    // The negative y scale works with the half turn in the stream's image_angle: together they
    // mirror the head left to right without turning it upside down.
    image_yscale = -0.5;
    life = 4 + eng::irandom(1);
}

void obj_jneo_phonecall_jneohead::step() {
    timer += 1;
    // At the end of the turn heads vanish without the pop or its effect.
    if (global.turntimer < 3) {
        instance_destroy();
        return;
    }
    if (timer >= life) {
        auto* fx = eng::world().create<obj_eggbo_destroy_fx>(x, y);
        fx->image_xscale = fx->image_yscale = 2;
        fx->image_speed = 1;
        snd_play_name_x("snd_jneo_pop", 0.1, 1);
        // The offset is set and not added to, so many pops shake the part within 8 px without
        // letting it drift.
        ffa::boss_set_part("partx", 5, eng::random(8));
        ffa::boss_set_part("party", 5, eng::random(8));
        instance_destroy();
    }
}

// ---- the phone hands' head ----

void obj_jneo_phonehand_master::create() {
    obj_jneo_bulletparent::create();
    sprite_index = spr("spr_jneo_head");
    image_xscale = image_yscale = 2;
    image_alpha = 0;
    destroyonhit = 0;
    difficulty = ffa::difficulty();
    auto* t = eng::world().create<obj_jneo_phonehand>(x - 70, y - 70);
    t->orientation = "top";
    t->boss = id;
    // This is only the target known during create(); the first step copies it again, once the
    // maker has had a chance to set it.
    t->target = target;
    auto* b = eng::world().create<obj_jneo_phonehand>(x - 70, y + 60);
    b->orientation = "bottom";
    b->boss = id;
    b->target = target;
    phonehand_top = t->id;
    phonehand_bottom = b->id;
}

void obj_jneo_phonehand_master::step() {
    if (started == 0) {
        started = 1;
        for (double h : {phonehand_top, phonehand_bottom})
            if (auto* p = eng::get<obj_jneo_phonehand>(int(h))) {
                p->target = target;
                if (difficulty == 2) p->alt = 1;
            }
    }
    siner += 1;
    image_blend = ffa::shootable_blend(siner);
    const double vx = ffa::vx();
    if (x > vx + 480) x = vx + 480;
    // A graze is cleared after three steps, so the head can be grazed again.
    if (grazed == 1 && ++grazeclear >= 3) {
        grazed = 0;
        grazeclear = 0;
    }
    y = ystart + (difficulty == 0 ? std::sin(siner / 8) * 40 : std::sin(siner / 10) * 60);
    if (difficulty == 2) {
        x -= 1;
    } else if (auto* t = eng::get<obj_jneo_phonehand>(int(phonehand_top))) {
        // The head closes a fifth of the gap to a point 70 px right of the top hand. With the hand
        // at 400 and the head at 500 it moves 6 px left, so the hand's crawl sets the pace.
        x += (t->x + 70 - x) / 5;
    }
    btimer += 1;
    const double every = difficulty == 0 ? 20 : difficulty == 1 ? 15 : 30;
    // The count goes on while the head fades in, so a shot that falls due early is fired as soon
    // as it is opaque.
    if (btimer >= every && image_alpha >= 1) {
        btimer = 0;
        const double dir = 180 + eng::random_range(-5, 5);
        eng::Instance* s = nullptr;
        if (difficulty == 2) {
            s = bt::make("obj_basicbullet_jneo", x, y);
            if (s) s->motion_set(dir, 10);
        } else {
            auto* m = eng::world().create<obj_jneo_mmx_spreadshot>(x, y);
            m->motion_set(dir, 12);
            // Losing 1 a step from 12, the shell stops after about 12 steps and hangs there until
            // its alarm of 25 bursts it.
            m->friction = 1;
            s = m;
        }
        if (s) {
            s->image_xscale = s->image_yscale = 3;
            s->alarm[0] = 25;
            s->depth = depth - 1;
            s->set_var("target", eng::Value(target));
        }
        sprite_index = spr("spr_jneo_head_open");
        opentimer = 10;
    }
    if (opentimer > 0 && --opentimer == 0) sprite_index = spr("spr_jneo_head");
}

// Placed in end_step so that it corrects the heart after the ordinary steps have moved it.
void obj_jneo_phonehand_master::end_step() {
    // The head pushes the heart before it: never right of 36 px short of its x.
    if (obj_heart* h = ffa::heart())
        if (h->x > x - 36) h->x = x - 36;
}

void obj_jneo_phonehand_master::shot_hit(obj_yheart_shot& s) {
    if (!s.is_alive()) return;
    const bool big = ffa::is_big(s);
    ffa::spend(s);
    ffa::hurt_sound();
    const double vx = ffa::vx();
    if (x <= vx + 480) {
        friction = 0.5;
        // Pushes add up when shots land quickly, and friction wears them off: 4 is gone in 8
        // steps, 8 in 16. The hands get a smaller push of their own, which matters because the
        // head follows the top one.
        set_hspeed(hspeed() + (big ? 8 : 4));
        for (double h : {phonehand_top, phonehand_bottom})
            if (auto* p = eng::get<obj_jneo_phonehand>(int(h))) {
                p->friction = 0.5;
                p->set_hspeed(p->hspeed() + (big ? 6 : 2));
            }
    }
    if (x > vx + 480) x = vx + 480;
}

void obj_jneo_phonehand_master::draw() {
    // Skips the first two draws, then fades in. The hands read this counter and image_alpha, so
    // all three appear together.
    visibiliytimer += 1;
    if (visibiliytimer <= 2) return;
    image_alpha = std::min(1.0, image_alpha + 0.1);
    draw_self();
}

// ---- a phone hand ----

void obj_jneo_phonehand::create() {
    obj_jneo_bulletparent::create();
    sprite_index = spr("spr_jneo_phonehand");
    image_xscale = image_yscale = 1;
    image_alpha = 0;
    destroyonhit = 0;
}

void obj_jneo_phonehand::step() {
    auto* head = eng::get<obj_jneo_phonehand_master>(int(boss));
    if (!head) return;
    if (started == 0) {
        started = 1;
        jointx = head->x - 10;
        // orientation is set only after create() has run, so the elbow and the flip for the bottom
        // hand have to wait for the first step.
        jointy = top() ? y - 30 : y + 30;
        remjointy = jointy;
        if (!top()) image_yscale = -1;
    }
    const double sgn = top() ? 1 : -1;
    // Doubles the hand's height before a shot; the next line shrinks it by 0.2 a step back to 1
    // while keeping its sign. btimer counts only in the alt mode.
    if (btimer == 13) image_yscale = 2 * sgn;
    image_yscale = eng::sign(image_yscale) * std::max(1.0, std::abs(image_yscale) - 0.2);
    if (alt == 0) {
        crawlsiner += 1;
        const double s = std::sin(crawlsiner / 5), c = std::cos(crawlsiner / 5);
        // Each hand moves in its own half of the sine wave, so one steps while the other rests. A
        // stride lasts about 16 steps and covers about 40 px to the left; the cosine lifts the
        // hand away from the head and brings it back.
        if (top() && s < 0) {
            x += s * 4;
            y += c * 8;
        } else if (!top() && s > 0) {
            x += -s * 4;
            y += c * 8;
        }
    } else {
        // Counting in opposite directions keeps the hands on opposite sides of the sweep. With vx
        // 0 and the head at 480 they move between 200 and 460, around 330.
        crawlsiner += top() ? 1 : -1;
        const double a = ffa::vx() + 200, b = head->x - 20;
        x = a + (b - a) / 2 + std::sin(crawlsiner / 12) * (b - a) / 2;
        btimer += 1;
        if (btimer == (top() ? 28 : 18)) {
            if (eng::Instance* s = bt::make("obj_basicbullet_jneo", x, y)) {
                s->sprite_index = spr("spr_jneo_soundbullet");
                const double dir = (top() ? 270 : 90) + eng::random_range(-2, 2);
                s->motion_set(dir, 3);
                s->image_angle = dir;
                s->set_var("grazepoints", eng::Value(3.0));
                s->set_var("target", eng::Value(target));
            }
            // Both hands repeat every 18 steps but out of phase: the top one fires on 28, 46, 64
            // and the bottom one on 18, 36, 54.
            btimer = top() ? 10 : 0;
        }
    }
    jointx = (x + head->x) / 2;
    // The elbow follows only half of the hand's height, measured from its first position, so the
    // arm bends as the hand lifts.
    jointy = (y + remjointy) / 2;
    image_alpha = head->image_alpha;
}

void obj_jneo_phonehand::draw() {
    auto* head = eng::get<obj_jneo_phonehand_master>(int(boss));
    if (!head || head->visibiliytimer <= 2) return;
    const eng::Color dark = eng::make_color_rgb(0, 51, 0);
    const int bead = spr("spr_jneo_bullet0");
    eng::draw_set_alpha(image_alpha);
    eng::draw_set_colour(dark);
    eng::draw_line_width(x, y, jointx, jointy, 4);
    eng::draw_line_width(jointx, jointy, head->x, head->y, 4);
    eng::draw_set_alpha(1);
    for (int i = 1; i <= 4; ++i) {
        const double t = i / 5.0;
        eng::draw_sprite_ext(bead, 0, eng::lerp(x, jointx, t), eng::lerp(y, jointy, t), 2, 2, 0, dark, image_alpha);
        eng::draw_sprite_ext(bead, 0, eng::lerp(jointx, head->x, t), eng::lerp(jointy, head->y, t), 2, 2, 0, dark,
                             image_alpha);
    }
    draw_self();
}

// ---- the spread shell ----

void obj_jneo_mmx_spreadshot::create() {
    obj_jneo_bulletparent::create();
    sprite_index = spr("spr_jneo_spreadshot");
    grazepoints = 2;
    timepoints = 1;
}

void obj_jneo_mmx_spreadshot::step() {
    image_angle = direction();
    // Two blinks, 16 and 8 steps before the burst, warn that it is coming.
    if (alarm[0] == 8 || alarm[0] == 16) flash = 5;
    if (flash > 0) flash -= 1;
    if (ffa_outside_room(*this)) instance_destroy();
}

void obj_jneo_mmx_spreadshot::alarm_event(int n) {
    if (n != 0) return;
    for (double dir : {120.0, 180.0, 240.0}) {
        auto* w = eng::world().create<obj_regularbullet>(x, y);
        w->sprite_index = spr("spr_jneo_soundbullet");
        w->motion_set(dir, 2);
        // Negative friction speeds the pieces up by 0.6 a step from a slow start of 2.
        w->friction = -0.6;
        w->image_angle = dir;
        w->depth = depth;
        w->element = 6.0;
        scr_bullet_inherit(*this, w->id);
    }
    instance_destroy();
}

void obj_jneo_mmx_spreadshot::draw() {
    draw_self();
    if (flash > 0)
        eng::draw_sprite_ext(sprite_index, image_index, x - 2, y - 2, image_xscale, image_yscale, image_angle,
                             eng::make_color_rgb(255, 255, 0), flash / 5);
}
