// The salesman's attack head and what comes out of its mouth: minions, words and, while it
// inhales, banknotes across a box stretched into a funnel. The shared controller's types 23,
// 24 and 25 hand their waves to the head.
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "engine/assets/sprite_index.h"
#include "engine/base/mathx.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "engine/render/draw.h"
#include "engine/render/sprite_query.h"
#include "game/battle/bullets/obj_dbulletcontroller.h"
#include "game/bosses/salesman/salesman.h"
#include "game/battle/present/growtangle.h"
#include "game/battle/present/heart.h"
#include "game/core/sound.h"
#include "game/core/view.h"
#include "game/screen/screen_fx.h"
#include "game/state/globals.h"
#include "game/util/easing.h"

// Runs the salesman's turn from one controller callback, which hides the enemy, creates the head
// and, for type 25, adds the warped box and keeps feeding in banknotes. The head is a state
// machine: 0 opens, 1 lifts the top, 2 attacks, 3 lowers the top and 4 closes. Minions and letters
// get their values from the head just after creation, so they finish their set-up in their first
// step. Letters and banknotes keep reading the head's mouth position, and banknotes its state too.
// The global turn timer decides when firing, inhaling and the box's pull come to an end.
VEL_REGISTER(obj_jubbert_attack_mode) {}
VEL_REGISTER(obj_jubbert_headtop) {}
VEL_REGISTER(obj_jubbert_jumper) {}
VEL_REGISTER(obj_jubbert_wordbullet) {}
VEL_REGISTER(obj_jubbert_dollar) {}
VEL_REGISTER(obj_jubbert_warped_box) {}

namespace {

int sprite(const char* name) { return eng::sprite_find(name); }

struct Edges {
    double l = 0, r = 0, t = 0, b = 0, cx = 0, cy = 0;
};
// Returns false and leaves the edges at their defaults when there is no box, so callers must test
// the result before using them.
bool box_edges(Edges& e) {
    obj_growtangle* g = eng::find<obj_growtangle>();
    if (!g) return false;
    e.cx = g->x;
    e.cy = g->y;
    const double hw = 75, hh = 75;  // the default box, whatever scale the vacuum gives its walls
    e.l = g->x - hw;
    e.r = g->x + hw;
    e.t = g->y - hh;
    e.b = g->y + hh;
    return true;
}

double sign(double v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

// For ids of instances. The head's own creator field is a monster slot instead and goes through
// monster_in_slot.
obj_jubbert_attack_mode* head_of(double id) { return eng::get<obj_jubbert_attack_mode>(int(id)); }

template <class B>
void arm(B& b, double damage, double target) {
    b.damage = damage;
    b.target = target;
    b.grazepoints = 4;
}

// The words the head spits: eight characters each.
constexpr std::string_view kWords[7] = {"$$DEALS$", "$VALUES$", "$$REAL$$", "$\"CHEAP\"", "$PRICES$", "BARGAIN$", "$$49.998"};

}  // namespace

// ---- the head ----

void obj_jubbert_attack_mode::create() {
    sprite_index = sprite("spr_jubbert_attack_open");
    image_xscale = image_yscale = 2;
    image_speed = 0.5;
    btimer = eng::irandom(10);
    jumpy = eng::irandom(1);
    made = eng::irandom(1);
    auto* top = eng::world().create<obj_jubbert_headtop>(x - 12, y - 94);
    top->depth = depth - 2;
    headtop = top->id;
}

// The state test matters because the same sprite is played again, backwards, in state 4; without
// it the closing head could start over. The offset moves from the origin of the whole sprite to
// that of the separate pieces, and state 3 undoes it by going back to xstart and ystart.
void obj_jubbert_attack_mode::animation_end() {
    if (state == 0) {
        state = 1;
        timer = 0;
        x -= pieceoffset_x;
        y -= pieceoffset_y;
        sprite_index = sprite("spr_jubbert_laugh_bottom");
        image_speed = 0;
        image_index = 0;
    }
}

void obj_jubbert_attack_mode::step() {
    // Waits for the first step because the controller sets attack and firingspeed only after
    // create has run. Words keep the random 0 to 10 in btimer against a limit of 25, so the first
    // comes 15 to 25 steps into state 2. Minions, with a limit of 10, start within 1 to 10 steps.
    if (init == 0) {
        init = 1;
        if (attack == 1) firingspeed = 25;
        else btimer = firingspeed - eng::irandom(10);
    }
    if (state == 1) {
        timer += 1;
        if (timer >= 10) {
            timer = 0;
            state = 2;
        }
    } else if (state == 2) {
        timer += 1;
        btimer += 1;
        // timer is 0 on entering state 2, so the swing starts from the resting height without a
        // jump. One full swing of 50 px up and down takes about 63 steps.
        if (attack == 1 || attack == 2) y = ystart - pieceoffset_y + 50 * std::sin(timer / 10);
        if (btimer >= firingspeed) {
            // btimer is not reset for the inhale, so once the limit is reached inhale runs on
            // every step and does its own pacing.
            if (attack == 2) {
                inhale();
            } else {
                fire();
                btimer = 0;
            }
        }
        // The btimer test leaves a gap after the last shot. A minion fired now sets btimer to 0,
        // so the head starts closing nine steps later at the earliest. timer is set to 10 so that
        // state 3 can count it down and play the lift of state 1 in reverse.
        if (global.turntimer <= 30 && btimer > 8) {
            stop_inhale();
            timer = 10;
            state = 3;
        }
    } else if (state == 3) {
        stop_inhale();
        timer -= 1;
        if (timer <= 0) {
            timer = 0;
            x = xstart;
            y = ystart;
            sprite_index = sprite("spr_jubbert_attack_open");
            // Plays the opening backwards from frame 4; the next branch freezes it on frame 0
            // before it can wrap round.
            image_index = 4;
            image_speed = -1;
            state = 4;
        }
    } else if (state == 4 && image_index <= 0) {
        image_index = 0;
        image_speed = 0;
    }
    if (auto* top = eng::get<obj_jubbert_headtop>(int(headtop))) {
        top->visible = state == 1 || state == 2 || state == 3;
        top->x = x;
        // With the ease complete the top stands at y + 20 - 24 = y - 4, which is also where the
        // cosine of state 2 begins at timer 0, so the hand-over shows no jump.
        if (state == 1 || state == 3) top->y = y + 20 - 24 * scr_ease_out(timer / 10, 1);
        else if (state == 2) top->y = y - 4 * std::cos(timer);
    }
}

void obj_jubbert_attack_mode::fire() {
    if (attack == 0) minion();
    else word();
}

void obj_jubbert_attack_mode::minion() {
    auto* m = eng::world().create<obj_jubbert_jumper>(mouth_x(), mouth_y());
    arm(*m, damage, target);
    m->set_hspeed(-5);
    m->mouth = mouth_x();
    // jumpy counts the plain minions still due before the next jumper. A gap of 1 raises
    // doublecount, and after two such gaps in a row the next is forced to 2, so three gaps of 1
    // never follow each other.
    if (jumpy == 0) {
        m->jumper = 1;
        if (doublecount == 2) {
            jumpy = 2;
            doublecount = 0;
        } else {
            jumpy = eng::choose(1.0, 2.0, 2.0);
            doublecount = jumpy == 1 ? doublecount + 1 : 0;
        }
    } else {
        jumpy -= 1;
    }
    // Alternates between the ceiling, with negative gravity, and the floor. The head's flip is a 0
    // or 1 toggle, while the minion's own flip is the sign of its gravity, -1 or 1.
    m->grav = flip == 0 ? -0.19 : 0.12;
    flip = flip == 0 ? 1 : 0;
}

void obj_jubbert_attack_mode::word() {
    std::string_view w = kWords[size_t(eng::irandom(6))];
    // The second roll is made only when the second word came up, so the misspelling has a chance
    // of 1 in 7 times 1 in 20, or 1 in 140.
    const bool misspelt = w == kWords[1] && eng::irandom(19) == 0;
    if (misspelt) w = "$VAULES$";
    Edges e;
    const bool box = box_edges(e);
    double hx = 0, hy = 0;
    heart_centre(hx, hy);
    const double t = timer;
    const double truey = ystart - 7 + 50 * (std::sin(t / 10) + std::sin((t + 20) / 10));
    for (size_t i = 0; i < w.size(); ++i) {
        auto* l = eng::world().create<obj_jubbert_wordbullet>(mouth_x() + 15 * double(i), truey);
        // Letters are queued 15 px apart to the right of the mouth and stay undrawn until they
        // pass it, so the word seems to be spelled out of it.
        arm(*l, damage, target);
        l->bulletletter = w[i];
        l->type = made;
        l->mouthx = mouth_x();
        l->creator = id;
        l->truey = truey;
        l->sinesize = box ? std::abs(truey - e.cy) : 0;
        l->sinesign = box ? sign(e.cy - truey) : 0;
        l->targetx = hx;
        l->targety = hy;
        l->set_hspeed(-10);
    }
    made = made == 1 ? 0 : 1;
}

void obj_jubbert_attack_mode::inhale() {
    if (global.turntimer < 40) return;
    if (inhalesfx == 0) {
        inhalesfx = 1;
        static const double sound = snd_find("snd_jubbert_inhale");
        inhale_voice = snd_loop(sound);
        snd_pitch(inhale_voice, 3);
        snd_volume(inhale_voice, 0.5, 0);
        snd_pitch_time(inhale_voice, 5, 30);
    }
    effecttimer += 1;
    if (std::fmod(effecttimer, 6) != 0) return;
    for (int i = 0; i < 3; ++i) {
        // The three arcs, 120 to 160, 160 to 200 and 200 to 240 degrees, join into a fan around
        // 180, straight left of the mouth.
        const double dir = 120 + 40 * i + eng::irandom(40);
        // The charge orbs belong to the effects, an area above this one: found by name once.
        static eng::TypeInfo* const orbs = eng::type_find("obj_fyxel_power_up_orb");
        if (!orbs) return;
        static const eng::FieldDesc* const distance = orbs->find_field("distance_multiplier");
        static const eng::FieldDesc* const life = orbs->find_field("lifetime");
        static const eng::FieldDesc* const radius = orbs->find_field("max_radius");
        eng::Instance* orb = eng::world().create(*orbs, mouth_x(), mouth_y());
        eng::Instance* where = orb;  // the fields are set through the instance, as set_var does
        if (distance) distance->set(where, eng::Value(0.75));
        if (life) life->set(where, eng::Value(12.0));
        if (radius) radius->set(where, eng::Value(3.0));
        orb->depth = depth - 1;
        orb->image_blend = image_blend;
        orb->set_direction(dir);
    }
}

// Can be called repeatedly, as state 3 does on each step: the voice is forgotten after the first
// stop. Leaving inhalesfx at 2 keeps inhale from starting the loop again.
void obj_jubbert_attack_mode::stop_inhale() {
    if (inhalesfx == 1 && inhale_voice >= 0) snd_stop(inhale_voice);
    inhale_voice = -1;
    inhalesfx = inhalesfx == 1 ? 2 : inhalesfx;
}

void obj_jubbert_attack_mode::destroy() {
    stop_inhale();
    if (auto* top = eng::get<obj_jubbert_headtop>(int(headtop))) top->instance_destroy();
    // Undoes the hiding done by the controller's callback, so the enemy reappears however the head
    // is removed.
    if (eng::Instance* e = monster_in_slot(eng::to_int(creator))) e->visible = true;
}

void obj_jubbert_attack_mode::draw() {
    if (state == 0 || state == 4) {
        draw_self();
        return;
    }
    eng::draw_sprite_ext(sprite("spr_jubbert_laugh_bottom"), 0, x, y, 2, 2, 0, eng::c_white, image_alpha);
    double my = y;
    if (state == 1 || state == 3) my = y - 10 + 10 * scr_ease_out(timer / 10, 1);
    else my = y + 4 * std::cos(timer) - 10;
    eng::draw_sprite_ext(sprite("spr_jubbert_laugh_middle"), 0, x, my, 2, 2, 0, eng::c_white, image_alpha);
}

void obj_jubbert_headtop::create() {
    sprite_index = sprite("spr_jubbert_laugh_top");
    image_speed = 0.1;
    image_xscale = image_yscale = 2;
    visible = false;
}

// ---- minions ----

void obj_jubbert_jumper::create() {
    scr_bullet_init(*this);
    sprite_index = sprite("spr_jubbert_jumper");
    image_speed = 0.5;
    destroyonhit = 0;
}

void obj_jubbert_jumper::step() {
    Edges e;
    if (!box_edges(e)) return;
    if (init == 0) {
        init = 1;
        // grav is set by the head after create, hence the first-step set-up. Jumps use twice the
        // gravity of the first fall, 0.24 on the floor and -0.38 on the ceiling.
        truegravity = 2 * grav;
        flip = sign(grav);
        if (jumper == 1) depth -= 1;
    }
    obj_heart* h = eng::find<obj_heart>();
    if (jumpstate == 1) {
        set_vspeed(vspeed() + grav);
        if (restarted == 0 && sign(vspeed()) == flip) {
            restarted = 1;
            image_index = 0;
            image_speed = 1;
        }
        const double floor = e.b - 24, ceiling = e.t + 24;
        // Looks one step ahead, because vspeed is added to y after this event; testing y alone
        // would let the minion sink past the surface for a frame.
        const bool landed = flip > 0 ? (y + vspeed() > floor && vspeed() > 0) : (y + vspeed() < ceiling && vspeed() < 0);
        if (landed) {
            y = flip > 0 ? floor : ceiling;
            grav = 0;
            set_vspeed(0);
            set_hspeed(-4);
            image_speed = 0.5;
            jumpstate = 0;
        }
    } else if (jumpstate == 0) {
        // Triggers when the heart's centre is less than 40 px to the left, or level. Clearing
        // jumper allows one jump per minion.
        if (jumper == 1 && h && h->x + 8 > x - 40 && h->x + 8 <= x) {
            set_hspeed(0);
            image_speed = 0;
            image_index = 0;
            jumper = 0;
            timer = 10;
            jumpstate = -1;
        }
    } else if (jumpstate == -1) {
        timer -= 1;
        if (timer <= 0) {
            const double hy = h ? h->y + 8 : y, hx = h ? h->x + 8 : x - 40;
            const double height = std::clamp(std::abs(y - hy) + 10, 20.0, 100.0);
            // This is the launch speed that just reaches the wanted height, v = sqrt(2gh). A floor
            // minion with the heart 40 px above it aims for 50 px and leaves at sqrt(2 * 0.24 *
            // 50), about 4.9 px per step. The height is held between 20 and 100.
            set_vspeed(-flip * std::sqrt(2 * std::abs(truegravity) * height));
            grav = truegravity;
            set_hspeed(std::clamp((hx - x) / 40, -5.0, -1.0));
            image_index = 1;
            restarted = 0;
            jumpstate = 1;
        }
    }
    if (x + 20 < e.l + 5) instance_destroy();
}

void obj_jubbert_jumper::draw() {
    Edges e;
    if (!box_edges(e)) return;
    const double ys = flip < 0 ? -1 : 1;
    if (jumpstate == -1) {
        // k rises from 0 to 1 as timer falls from 10 to 5 and then returns to 0. At its peak the
        // sprite is half as high and one and a half times as wide. Scaling the distance to the
        // edge by the same factor keeps the feet planted: 20 px above it becomes 10.
        const double k = scr_ease_out(1 - std::abs(timer - 5) / 5, 7);
        const double edge = flip > 0 ? e.b - 4 : e.t + 4;
        const double sy = 1 - k / 2;
        const double dy = edge + (y - edge) * sy;
        eng::draw_sprite_ext(sprite_index, image_index, x, dy, 1 + k / 2, sy * ys, 0, eng::c_white, image_alpha);
        eng::draw_sprite_ext(sprite_index, image_index, x, dy, 1 + k / 2, sy * ys, 0, eng::c_white,
                             (10 - timer) / 10);
        return;
    }
    // It comes out of the mouth and goes into the box's left side.
    const int s = eng::to_int(sprite_index);
    const double w = eng::sprite_get_width(s), hgt = eng::sprite_get_height(s);
    const double ox = eng::sprite_get_xoffset(s), oy = eng::sprite_get_yoffset(s);
    const double left = x - ox;
    const double from = std::max(0.0, e.l + 5 - left), to = std::min(w, mouth - left);
    if (to <= from) return;
    // A part is drawn from its corner and not from the sprite's origin. With a vertical scale of
    // -1 it extends upwards, so the ceiling minion starts from y + oy.
    const double top = ys > 0 ? y - oy : y + oy;
    eng::draw_sprite_part_ext(s, image_index, from, 0, to - from, hgt, left + from, top, 1, ys, image_blend, image_alpha);
}

// ---- words ----

void obj_jubbert_wordbullet::create() {
    scr_bullet_init(*this);
    sprite_index = sprite("spr_jubbert_letter");
    image_xscale = 0.5;
    image_yscale = 0.8;
}

void obj_jubbert_wordbullet::step() {
    obj_jubbert_attack_mode* head = head_of(creator);
    const double mx = head ? head->mouth_x() : mouthx;
    const bool in_mouth = x >= mx - 16;
    if (in_mouth) {
        // While in the mouth the letter follows the head's bobbing; afterwards the offset shrinks
        // by 3 a step, stopping exactly at 0, so it glides onto its own line.
        if (head) offset = head->mouth_y() - 4 - truey;
    } else if (offset > 0) {
        offset = std::max(0.0, offset - 3);
    } else if (offset < 0) {
        offset = std::min(0.0, offset + 3);
    }
    // Homing letters move by hand with speed 0. They turn 10 degrees a step until within 10
    // degrees of the remembered target, then lock that heading for good.
    if (type == 1 && x < mx) {
        set_speed(0);
        if (tracked == 0) {
            const double want = eng::point_direction(x, truey, targetx, targety);
            const double diff = eng::angle_difference(want, fauxdirection);
            if (std::abs(diff) <= 10) {
                fauxdirection = want;
                tracked = 1;
            } else {
                fauxdirection += 10 * sign(diff);
            }
        }
        const double c = eng::dcos(fauxdirection), s = eng::dsin(fauxdirection);
        if (std::abs(c) > 1e-6) {
            x += 5 * sign(c);
            // Dividing by the cosine keeps the sideways pace at 5 whatever the slope. At 210
            // degrees, x loses 5 and truey gains 5 * 0.5 / 0.866, about 2.9. The test above avoids
            // dividing by zero when the heading is vertical.
            truey -= 5 * s / std::abs(c);
        }
    } else {
        const double sp = std::abs(hspeed());
        // The pace settles at 5 from either side; a letter starting at 10 gets there in 20 steps.
        set_hspeed(-(sp > 5 ? std::max(5.0, sp - 0.25) : std::min(5.0, sp + 0.25)));
    }
    // The engine adds hspeed after this event, so the wave is worked out for where the letter will
    // be drawn.
    const double nx = x + hspeed();
    const double wv = nx > mx - 16 ? 12 : std::clamp(sinesize, 10.0, 20.0);
    y = truey + 10 * sinesign * std::cos(nx / wv) + offset;
    if (nx < mx) scale = std::min(3.0, scale + 0.025);
    image_xscale = scale * 0.5;
    image_yscale = scale * 0.8;
    const double vx = camerax(), vy = cameray();
    if (x < vx - 80 || x > vx + 720 || y < vy - 80 || y > vy + 560) instance_destroy();
}

void obj_jubbert_wordbullet::draw() {
    obj_jubbert_attack_mode* head = head_of(creator);
    const double mx = head ? head->mouth_x() : mouthx;
    if (x >= mx) return;
    char letter[2] = {char(bulletletter), 0};
    const std::string_view s(letter, 1);
    eng::draw_set_font(eng::font_find("fnt_main"));
    const double dx = x - 3 * scale, dy = y - 9 * scale;
    const double o[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (const auto& d : o)
        eng::draw_text_transformed_colour(dx + d[0] * scale, dy + d[1] * scale, s, scale, scale, 0, eng::c_black,
                                          eng::c_black, image_alpha);
    eng::draw_text_transformed_colour(dx, dy, s, scale, scale, 0, eng::c_white, eng::c_white, image_alpha);
}

// ---- banknotes ----

void obj_jubbert_dollar::create() {
    scr_bullet_init(*this);
    sprite_index = sprite("spr_jubbert_dollar");
    image_alpha = 0;
    set_hspeed(0.1);
}

void obj_jubbert_dollar::step() {
    obj_jubbert_attack_mode* head = eng::find<obj_jubbert_attack_mode>();
    if (!head) return;
    const double mx = head->mouth_x(), my = head->mouth_y();
    if (head->state == 2) {
        if (x > mx - 50) y += std::clamp(my - y, -5.0, 5.0);
        if (x < mx - 10) {
            // Aims afresh on each step and gains 0.1 speed, so a note covers roughly 190 px in its
            // first 60 steps. In the last 10 px it keeps its heading and slides through the mouth
            // until its left side has passed.
            set_direction(eng::point_direction(x, y, mx, my));
            set_speed(speed() + 0.1);
        }
        if (bbox_left() > mx) {
            instance_destroy();
            return;
        }
    }
    if (head->state <= 2) {
        image_alpha = std::min(1.0, image_alpha + 0.1);
    } else {
        active = 0;
        image_alpha -= 0.1;
        if (image_alpha <= 0) instance_destroy();
    }
}

void obj_jubbert_dollar::draw() {
    obj_jubbert_attack_mode* head = eng::find<obj_jubbert_attack_mode>();
    if (!head || head->state != 2) {
        draw_self();
        return;
    }
    const int s = eng::to_int(sprite_index);
    const double ox = eng::sprite_get_xoffset(s), oy = eng::sprite_get_yoffset(s);
    const double left = x - ox;
    // Cuts the note off at the mouth, so it seems to be swallowed and not to slide over the face.
    const double w = std::min(double(eng::sprite_get_width(s)), head->mouth_x() - left);
    if (w <= 0) return;
    eng::draw_sprite_part_ext(s, image_index, 0, 0, w, eng::sprite_get_height(s), left, y - oy, 1, 1, image_blend,
                              image_alpha);
}

// ---- the warped box ----

void obj_jubbert_warped_box::create() {
    Edges e;
    if (!box_edges(e)) {
        e.cx = x;
        e.cy = y;
        e.l = x - 75;
        e.r = x + 75;
        e.t = y - 75;
        e.b = y + 75;
    }
    minx = e.l;
    maxx = e.r;
    miny = e.t;
    maxy = e.b;
    // At full pull the right side moves from 75 to 100 px off centre and narrows from 150 to 80 px
    // in height.
    suckx = e.cx + 100;
    upper_sucky = e.cy - 40;
    lower_sucky = e.cy + 40;
    rborder = maxx;
    if (obj_growtangle* g = eng::find<obj_growtangle>()) {
        depth = g->depth + 1;  // in the box's place, still behind the heart
        g->image_alpha = 0;
        g->image_xscale = g->image_yscale = 3;  // its walls step back: the funnel holds the heart
    }
}

// The pull and the fling use the funnel as it was drawn last; its stretch for the next
// picture is worked out after them.
void obj_jubbert_warped_box::end_step() {
    const double tt = global.turntimer;
    if (obj_heart* h = eng::find<obj_heart>()) {
        rborder = maxx + (suckx - maxx) * suckpower;
        if (snapback == 0) h->x += suckpower;
        // snapback is 0 during the inhale, -1 once the release has begun, and positive during a
        // fling. The fling starts only if the heart is against the right side in the last 30 steps
        // of the turn.
        if (snapback <= 0 && tt <= 30 && h->x >= rborder - 22) {
            snapback = suckpower;
            if (suckpower > 0.5 && !eng::exists<obj_shake>()) {
                auto* s = eng::world().create<obj_shake>(0, 0);
                s->shakex = s->shakey = std::ceil(4 * suckpower);
            }
        }
        if (snapback > 0) {
            // From a full pull of 1 the heart is thrown 20, 16.2, 12.8 px and so on, about 77 px
            // in all.
            h->x -= 20 * snapback * snapback;
            snapback -= 0.1;
        }
        const double lo = minx + 3, hi = rborder - 20;
        // The upper bound is never allowed below the lower one, since std::clamp requires that
        // order.
        h->x = std::clamp(h->x.get(), lo, std::max(lo, hi));
        const double p = hi > lo ? (h->x - lo) / (hi - lo) : 0;
        // The walls close in along a slope with the heart's progress p, by up to 35 px each at
        // full pull. The max and min keep them from opening past the box when the elastic ease
        // dips below zero.
        const double top = std::max(miny + 3, miny + 3 + (upper_sucky - miny) * p * suckpower);
        const double bottom = std::min(maxy - 20, maxy - 20 - (maxy - lower_sucky) * p * suckpower);
        h->y = std::clamp(h->y.get(), top, std::max(top, bottom));
    }
    if (tt > 30) {
        // The cap makes timer alternate between 59 and 60, so at full stretch the funnel trembles
        // between 59/60 and 1. Before that the cube gives a slow start: halfway, at 30, the power
        // is only 0.125.
        timer = timer < 60 ? timer + 1 : 59;
        const double f = timer / 60;
        suckpower = timer >= 59 ? f : f * f * f;
    } else {
        // Cutting timer to 30 lets the spring back run out in the same 30 steps the turn has left.
        timer = std::min(timer, 30.0);
        if (snapback == 0) snapback = -1;
        timer = std::max(0.0, timer - 1);
        suckpower = ease_in_elastic(timer / 30, 0, 1, 1);
    }
}

void obj_jubbert_warped_box::draw() {
    const double r = maxx + (suckx - maxx) * suckpower;
    const double t = miny + (upper_sucky - miny) * suckpower;
    const double b = maxy + (lower_sucky - maxy) * suckpower;
    eng::draw_set_colour(eng::make_color_rgb(0, 192, 0));
    // Two filled triangles make up each four-sided shape. The black one is inset over the green,
    // which leaves the green as the border.
    eng::draw_triangle(minx, miny, r, t, minx, maxy, false);
    eng::draw_triangle(r, t, r, b, minx, maxy, false);
    eng::draw_set_colour(eng::c_black);
    eng::draw_triangle(minx + 4, miny + 4, r - 4, t + 3, minx + 4, maxy - 4, false);
    eng::draw_triangle(r - 4, t + 3, r - 4, b - 3, minx + 4, maxy - 4, false);
    eng::draw_set_colour(eng::c_white);
}

void obj_jubbert_warped_box::destroy() {
    if (obj_growtangle* g = eng::find<obj_growtangle>()) {
        g->image_alpha = 1;
        g->keep = 1;
        g->image_xscale = g->image_yscale = 2;
    }
}

void obj_jubbert_warped_box::room_end() {
    if (obj_growtangle* g = eng::find<obj_growtangle>()) g->image_alpha = 1;
}

// ---- the controller's waves ----

namespace {

void attack_mode(obj_dbulletcontroller& c) {  // 23, 24, 25
    // Runs the set-up once, as init moves on to 2. Subtracting 23 from the type gives the head's
    // attack: 0 for minions, 1 for words, 2 for the inhale.
    if (c.init == 1) {
        c.init = 2;
        eng::Instance* enemy = monster_in_slot(eng::to_int(c.creator));
        if (enemy) enemy->visible = false;
        auto* head = eng::world().create<obj_jubbert_attack_mode>(c.x, c.y);
        head->depth += 1;
        head->creator = c.creator;
        head->attack = c.type - 23;
        head->damage = c.damage;
        head->target = c.target;
        head->grazepoints = 4;
        if (c.type == 23) head->firingspeed = 10;
        if (c.type == 25) {
            Edges e;
            if (box_edges(e)) eng::world().create<obj_jubbert_warped_box>(e.cx, e.cy);
        }
        c.btimer = -10;
        return;
    }
    // Notes stop at 50, before the head closes at 30, so late ones have time to travel. This
    // callback only reads and resets btimer.
    if (c.type != 25 || c.btimer < 8 || global.turntimer <= 50) return;
    c.btimer = 0;
    auto* d = eng::world().create<obj_jubbert_dollar>(c.minx - 20 - eng::random(30),
                                                      (c.miny + c.maxy) / 2 + 100 - eng::random(200));
    arm(*d, c.damage, c.target);
}

// Only the side effect of the initialiser matters: it enters the callback in the controller's
// table before main, so nothing ever reads the constant.
[[maybe_unused]] const bool handed_in = [] {
    register_pattern(23, &attack_mode);
    register_pattern(24, &attack_mode);
    register_pattern(25, &attack_mode);
    return true;
}();

}  // namespace
