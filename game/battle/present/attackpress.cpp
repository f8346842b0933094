/*
 * Runs the timing game for heroes who chose to fight. create() deals each of them a bolt with an
 * arrival frame, and draw() moves the bolts, reads the buttons and keeps the timers, so the pace
 * follows drawn frames. Once a hero has no live bolt left, draw() sets target and calls
 * user_event(1), which turns the points into a blow. When all have swung or no enemies remain, a
 * delay runs out, end_phase() moves the battle on and the panel fades to black.
 */
#include "game/battle/present/attackpress.h"

#include <algorithm>
#include <cmath>

#include "engine/base/mathx.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "engine/render/draw_basic.h"
#include "engine/render/draw_sprite.h"
#include "game/battle/fight.h"
#include "game/battle/present/heroes.h"
#include "game/battle/present/present_util.h"
#include "game/battle/turns.h"
#include "game/core/find.h"
#include "game/core/flags.h"
#include "game/state/globals.h"
#include "game/core/input.h"
#include "game/core/view.h"
#include "game/screen/afterimages.h"

VEL_REGISTER(obj_attackpress) {}

namespace {
// Track colours by character id.
constexpr eng::Color track_colour[5] = {eng::c_white, 0xFF0000, 0x800080, 0x008000, 0x00FFFF};
bool one_button() { return global.flag[velflags::boltmode] == 0; }
}  // namespace

void obj_attackpress::create() {
    image_speed = 0;
    bool anyfight = false;
    for (size_t i = 0; i < 3; ++i) {
        // havechar here is indexed by hero slot and marks the slots that chose to fight, unlike
        // the controller's array of the same name, which goes by character.
        havechar[i] = global.charaction[i] == 1 ? 1 : 0;
        if (havechar[i]) anyfight = true;
        points[i] = 0;
        attacked[i] = 0;
        // The blows' numbers start over the slot their hero aims at.
        global.hittarget[i] = global.chartarget[i];
    }
    pressbuffer.fill(0);
    // With nobody fighting, the tracks count as finished at once, and the short limit of 3 lets
    // the phase end on the fourth draw.
    timermax = anyfight ? 50 : 3;
    diff = 10 + (one_button() ? 2 : 0);
    boltx = 0;
    boltspeed = 8;
    static constexpr eng::Color slotcol[3] = {0xFFFF00, 0xFF00FF, 0x00FF00};
    for (size_t i = 0; i < 3; ++i) {
        charcolor[i] = slotcol[i];
        boltcolor[i] = bp::mix(slotcol[i], eng::c_white, 0.5);
    }
    bcolor = 0x800000;

    // Deal one bolt per FIGHT hero in a random order, every order equally likely.
    int fighters = 0;
    for (size_t i = 0; i < 3; ++i) fighters += havechar[i] ? 1 : 0;
    bolttotal = fighters;
    std::array<bool, 3> dealt{};
    double frame = 29;
    bool lastzero = false;
    for (int k = 0; k < fighters; ++k) {
        // irandom(2) yields 0, 1 or 2. Redrawing until an undealt fighter comes up always
        // finishes, because the loop runs exactly once per fighter.
        int s;
        do s = eng::irandom(2);
        while (!havechar[size_t(s)] || dealt[size_t(s)]);
        dealt[size_t(s)] = true;
        if (k > 0) {
            double gap;
            // A gap of 0 makes two bolts arrive together, and it can't follow another 0, so three
            // never coincide. With one button diff is 12, so frames such as 29, 29, 41 or 29, 47,
            // 47 can come up.
            if (lastzero) gap = eng::choose(diff, 1.5 * diff);
            else gap = eng::choose(0.0, diff, 1.5 * diff);
            lastzero = gap == 0;
            frame += gap;
        }
        boltchar[size_t(k)] = s;
        boltframe[size_t(k)] = frame;
        boltalive[size_t(k)] = 1;
    }
}

// Launches the blow of the hero slot in target, using the points gathered so far. Does nothing if
// no enemies are left.
void obj_attackpress::user_event(int n) {
    if (n != 1) return;
    const size_t t = size_t(std::clamp(target, 0.0, 2.0));
    if (bp::no_enemies_left()) return;
    if (exists_boxing()) {
        eng::Instance* box = find_named("o_boxingcontroller");
        box->set_var("punchcon", eng::Value(1.0));
        // The boxing fight uses slot 0 alone. Zero points still deal 1 damage; otherwise an attack
        // of 14 with 120 points gives 14 * 120 / 10 = 168.
        box->set_var("damageoverride",
                     eng::Value(points[0] == 0 ? 1.0 : std::round(global.battleat[0] * points[0] / 10)));
        box->set_var("acttoenemytalktransition", eng::Value(1.0));
        if (points[0] == 150) box->set_var("tpoverride", eng::Value(5.0));
        return;
    }
    auto* hero = eng::get<obj_heroparent>(eng::to_int(global.charinstance[t]));
    if (!hero) return;
    // Points go in along with the state change, and attacktimer restarts, so the hero begins the
    // attack from its first frame with this turn's score.
    hero->points = points[t];
    hero->state = 1;
    hero->attacktimer = 0;
}

bool obj_attackpress::exists_boxing() { return exists_named("o_boxingcontroller"); }

void obj_attackpress::end_phase() {
    eng::with<obj_heroparent>([](obj_heroparent& h) {
        // Only heroes still in the attack state are put back to 0; one in another state keeps it.
        if (h.state == 1) h.state = 0;
        h.attacked = 0;
        h.itemed = 0;
    });
    if (bp::no_enemies_left()) {
        scr_wincombat();
    } else {
        global.mnfight = 1;
        global.myfight = -1;
    }
}

void obj_attackpress::draw() {
    const bool ob = one_button();
    bool anyfight = havechar[0] || havechar[1] || havechar[2];
    if (anyfight) {
        eng::draw_set_colour(eng::Color(bcolor));
        for (int i = 1; i <= 2; ++i)
            eng::draw_rectangle(x + 77, y + 38 * i, x + 300, y + 38 * i + 1, false);
    }
    for (size_t i = 0; i < 3; ++i) {
        if (!havechar[i]) continue;
        const int j = int(std::clamp(global.char_[i], 1.0, 4.0));
        const double ry = y + 38 * double(i);
        eng::Color c = track_colour[j];
        // A press sets the buffer to 5 after the tracks are drawn, and it drops by 1 at the end of
        // that draw. The highlight therefore shows on the next four draws, at 0.8, 0.6, 0.4 and
        // 0.2.
        if (pressbuffer[size_t(j)] > 0) c = bp::mix(c, eng::c_white, pressbuffer[size_t(j)] / 5);
        eng::draw_set_colour(c);
        eng::draw_rectangle(x + 78, ry + 1, x + 200, ry + 36, true);
        eng::draw_rectangle(x + 79, ry + 2, x + 199, ry + 35, true);
        eng::draw_sprite(bp::spr("spr_pressfront"), j - 1, x, ry);
        eng::draw_sprite(bp::spr("spr_pressfront_b"), ob ? 0 : double(i), x, ry);
        eng::draw_sprite(bp::spr("spr_pressspot"), j - 1, x + 80, ry);
    }
    eng::draw_set_colour(eng::c_white);
    const int spot = bp::spr("spr_attackspot");
    for (size_t k = 0; k < size_t(bolttotal); ++k) {
        // d counts the frames until the bolt reaches the spot, at 8 pixels each: a bolt due at
        // frame 29 starts 232 pixels to the right. Past the spot it fades out over three frames,
        // yet stays alive until d falls below -5.
        const double d = boltframe[k] - boltx;
        if (d < -5) boltalive[k] = 0;
        if (!boltalive[k]) continue;
        const double bx = x + 80 + 8 * d, by = y + 38 * boltchar[k];
        eng::draw_sprite_ext(spot, 0, bx, by, 1, 1, 0, eng::c_white, d >= 0 ? 1 : 1 + d / 3);
        // imagetimer flips on each draw, so approaching bolts leave a trail image on every second
        // one, placed a depth behind.
        if (imagetimer == 0 && d >= 0) {
            auto* a = eng::instance_create<obj_afterimage>(bx, by);
            a->sprite_index = spot;
            a->image_speed = 0;
            a->image_alpha = 0.4;
            a->depth = depth + 1;
        }
    }
    // This check comes before the buttons are read, so a bolt put out by a press further down
    // starts its hero's blow on the next draw. A bolt that slips past also triggers it, with
    // whatever points the slot has.
    for (size_t i = 0; i < 3; ++i) {
        if (!havechar[i] || attacked[i]) continue;
        bool live = false;
        for (size_t k = 0; k < size_t(bolttotal); ++k)
            if (boltchar[k] == double(i) && boltalive[k]) live = true;
        if (!live) {
            attacked[i] = 1;
            target = double(i);
            user_event(1);
        }
    }
    if (!bp::no_enemies_left()) {
        if (ob) {
            if (button1_p()) {
                scr_boltcheck_onebutton(*this);
                // One button serves all tracks, so they all light up whether or not a bolt was
                // near.
                for (size_t c = 1; c < 5; ++c) pressbuffer[c] = 5;
            }
        } else {
            // Buttons map to hero slots in order, and a press for a slot that isn't fighting is
            // ignored.
            const bool pressed[3] = {button1_p(), button2_p(), button3_p()};
            for (size_t i = 0; i < 3; ++i) {
                if (pressed[i] && havechar[i]) {
                    scr_boltcheck(*this, double(i));
                    pressbuffer[size_t(std::clamp(global.char_[i], 1.0, 4.0))] = 5;
                }
            }
        }
    } else {
        fakefade = 1;
        // With the enemies gone the remaining wait is cut short by jumping to 16 of 50. The test
        // keeps a timer that is already further along from being moved back.
        if (posttimer < timermax - 35) posttimer = timermax - 34;
    }
    imagetimer = imagetimer == 0 ? 1 : 0;
    // Advances only after the buttons are handled, so a press is judged against the positions just
    // drawn.
    boltx += 1;
    for (double& p : pressbuffer) p -= 1;

    bool allswung = true;
    for (size_t i = 0; i < 3; ++i)
        if (havechar[i] && !attacked[i]) allswung = false;
    if (allswung || bp::no_enemies_left()) posttimer += 1;
    if (posttimer > timermax) {
        fade = 1;
        end_phase();
    }
    if (fade || fakefade) {
        fadeamt += 0.08;
        eng::draw_set_colour(eng::c_black);
        eng::draw_set_alpha(fadeamt);
        eng::draw_rectangle(x - 1, y, x + 640, y + 300, false);
        eng::draw_set_alpha(1);
        eng::draw_set_colour(eng::c_white);
        // Only the real end of the phase removes the panel. fakefade merely starts the darkening
        // early, and from zero it takes 13 draws of 0.08 to pass 1.
        if (fade && fadeamt > 1) instance_destroy();
    }
}
