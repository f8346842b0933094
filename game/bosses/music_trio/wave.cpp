/*
 * Turns the position of the leader's solo track into bullets. While a leader stands, the
 * controller looks that position up in a fixed chart and marks a boombox through `makebullet`; the
 * box carries out the mark in its own step, either firing itself or waking dancers, which fire
 * while they draw. A box holds one mark at a time and clears it after use. Damage and target go
 * from the member to the set in music_wave_make, and from there to the bullets through spawn.
 * Boxes and dancers destroy themselves once `global.turntimer` falls below 1.
 */
#include "game/bosses/music_trio/wave.h"

#include <cmath>

#include "engine/base/mathx.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "engine/render/draw_sprite.h"
#include "game/battle/enemy/enemy.h"
#include "game/core/find.h"
#include "game/battle/present/growtangle.h"
#include "game/battle/present/heart.h"
#include "game/bosses/music_trio/trio.h"
#include "game/state/globals.h"
#include "game/util/easing.h"
#include "game/util/names.h"
#include "game/util/tweens.h"

VEL_REGISTER(obj_musicalbullet_controller) {}
VEL_REGISTER(obj_musicenemy_boombox) {}
VEL_REGISTER(obj_musicenemy_dancer) {}
VEL_REGISTER(obj_musical_note_bullet) {}
VEL_REGISTER(obj_musical_note_bullet_segment) {}

namespace music_chart {
namespace {

using O = Op;
// Real directions are -1 (left box), 0 (either) and 1 (right box), so 2 is free to mean no change.
constexpr signed char K = 2;  // leave forcedir as it is

// Shorthands for entries that carry only a frame and an op: direction and burst length stay as
// earlier entries left them. Entries that change either are written out in full.
#define N(f) {f, O::note, K, -1, 0, K}
#define W(f) {f, O::wave, K, -1, 0, K}
#define D1(f) {f, O::dancers_single, K, -1, 0, K}
#define D3(f) {f, O::dancers_all, K, -1, 0, K}
#define DD(f) {f, O::dancers, K, -1, 0, K}

// The solo track's orders, frame by frame (seconds × 30), in chart order.
const Entry kChart[] = {
    N(1), N(8), N(15), N(22), N(30), N(36), N(42), N(51), N(64), N(72), N(78), N(84), N(96), N(102), N(108),
    N(114), N(122), N(129), N(138), N(142), N(150), N(158), N(166),
    D1(180), D1(186), D1(193), D1(201), D1(216), D1(222), D1(227),
    N(231), N(236), N(246), N(252), N(258), N(264), N(270), N(276), N(282), N(294), N(303), N(311), N(319),
    N(326), N(332), N(339), N(345), N(353), N(360), N(368),
    D1(374), D1(381), D1(389),
    D3(396),
    N(411), N(417), N(426), N(432), N(444),
    D1(475),
    DD(490), DD(504), DD(519), DD(530), DD(547), DD(559),
    D3(573),
    D1(583), D1(591), D1(599), D1(604), D1(619), D1(627), D1(634), D1(654), D1(658), D1(670), D1(681), D1(692),
    D3(705),
    D1(720), D1(735), D1(749), D1(764), D1(778), D1(789), D1(800), D1(816), D1(830), D1(837), D1(847), D1(855),
    D1(858), D1(863), D1(870), D1(876), D1(883),
    W(936), W(957), W(972), W(986), W(993), W(1000), W(1008), W(1015), W(1023), W(1029), W(1051), W(1072),
    {1087, O::wave, K, -1, 0, 1},
    W(1101), W(1109), W(1116), W(1124), W(1137), W(1144), W(1167), W(1188), W(1203), W(1216), W(1224), W(1231),
    {1239, O::wave, K, -1, 0, -1},
    W(1253), W(1259), W(1263), W(1281), W(1303), W(1318), W(1333), W(1340), W(1347), W(1353), W(1368), W(1376),
    W(1396),
    D1(1419), D1(1433),
    N(1448), N(1454), N(1462), N(1469), N(1484), N(1491),
    D1(1512), D1(1533),
    N(1548), N(1562), N(1569), N(1577), N(1584), N(1598), N(1605),
    D1(1625), D1(1649),
    N(1664), N(1679), N(1685), N(1692), N(1696), N(1713), N(1722),
    // The dancers' group holds one entry at 1679, inside the notes' group: it fires there.
    D1(1735), D1(1743), D1(1750), D1(1764), D1(1679), D1(1771), D1(1780), D1(1794), D1(1801), D1(1811),
    W(1830), W(1839), W(1864), W(1876), W(1893), W(1899), W(1908), W(1917), W(1923),
    D3(1938),
    W(1980), W(2009), W(2019), W(2025), W(2034), W(2040), W(2052),
    D3(2062),
    W(2094), W(2124), W(2133), W(2141), W(2150), W(2157), W(2166), W(2170),
    D3(2180),
    W(2211), W(2240), W(2250), W(2260), W(2270), W(2295), W(2312), W(2319), W(2325), W(2334),
    D3(2335),
    W(2341),
    N(2368), N(2376), N(2385), N(2391),
    D3(2397),
    W(2412), W(2427), W(2433), W(2442), W(2448), W(2457), W(2464), W(2472), W(2484), W(2493), W(2499), W(2520),
    W(2529),
    N(2535), N(2550), N(2556), N(2564), N(2573), N(2581), N(2598), N(2607), N(2614), N(2622),
    D3(2628),
    N(2643), N(2658), N(2664), N(2669), N(2674), N(2687), N(2694), N(2700), N(2715), N(2721), N(2730), N(2745),
    N(2758),
    {2763, O::wave, 1, 3, 0, K},
    {2787, O::wave, -1, 5, 0, K},
    {2844, O::note, 0, 0, 0, K}, {2860, O::note, 0, 0, 0, K}, {2874, O::note, 0, 0, 0, K}, {2886, O::note, 0, 0, 0, K},
    N(2889), N(2895), N(2901), N(2916),
    {2925, O::wave, 1, 2, 0, K},
    N(2958), N(2973), N(2988),
    {2992, O::wave, -1, 3, 0, K},
    {3015, O::wave, 1, 5, 0, K},
    {3075, O::note, K, -1, 1, K}, {3084, O::note, K, -1, 1, K}, {3102, O::note, K, -1, 1, K},
    {3118, O::note, K, -1, 1, K}, {3122, O::note, K, -1, 1, K}, {3126, O::note, K, -1, 1, K},
    N(3132), N(3147), N(3154), N(3177), N(3186), N(3195), N(3204), N(3213), N(3219),
};

#undef N
#undef W
#undef D1
#undef D3
#undef DD

}  // namespace

// The chart is not sorted and may hold two entries for one frame, so a reader has to scan all
// size() entries rather than stop at the first match or at a later frame.
const Entry* entries() { return kChart; }
size_t size() { return sizeof(kChart) / sizeof(kChart[0]); }

}  // namespace music_chart

namespace {

// The boombox nearest to a point 200 px to that side of the controller.
obj_musicenemy_boombox* boombox(const eng::Instance& c, int side) {
    // The nearest box wins at any distance, so both sides can resolve to the same box, as when
    // only one is left. Null means there is no box at all.
    obj_musicenemy_boombox* best = nullptr;
    double bd = 1e18;
    const double px = c.x + 200 * side, py = c.y;
    eng::with<obj_musicenemy_boombox>([&](obj_musicenemy_boombox& b) {
        const double d = (b.x - px) * (b.x - px) + (b.y - py) * (b.y - py);
        if (d < bd) bd = d, best = &b;
    });
    return best;
}

// Bullets take damage and target from whatever fires them, so a box or dancer must have been given
// its own values before its first shot.
template <class T>
T* spawn(eng::Instance& from, double x, double y, double depth) {
    auto* b = eng::instance_create<T>(x, y);
    b->damage = bullet_value(from, "damage");
    b->target = bullet_value(from, "target");
    b->depth = depth;
    return b;
}

}  // namespace

// ---- the controller ----------------------------------------------------------------------------

void obj_musicalbullet_controller::create() {
    // Starting from the leader's present position keeps the first step from seeing a false jump.
    // The chart is not replayed up to here: a wave that begins at frame 1300 has forcedir 0,
    // although the entry at 1239 would have set it to -1.
    if (obj_ruzer_enemy* l = trio_leader()) {
        l->musical_bullet_difficulty += 1;
        solotimerprevious = l->solotimer;
    }
}

void obj_musicalbullet_controller::step() {
    obj_ruzer_enemy* l = trio_leader();
    if (!l) return;
    const double now = l->solotimer;
    // A position that skipped one frame still gives the skipped frame its orders.
    const double tested = now == solotimerprevious + 2 ? now - 1 : now;
    // Keeps the real position, not the tested one. After 100 and then 102, storing 101 would make
    // 103 look like another skip, and the wave would trail the track by a frame.
    solotimerprevious = now;
    run_frame(tested);
}

void obj_musicalbullet_controller::run_frame(double frame) {
    const music_chart::Entry* e = music_chart::entries();
    for (size_t i = 0, n = music_chart::size(); i < n; ++i) {
        // Exact comparison: the position has to be a whole number of frames, or no entry matches.
        if (e[i].frame != frame) continue;
        const music_chart::Entry& c = e[i];
        if (c.forcedir != 2) forcedir = c.forcedir;
        // Burst length goes to both boxes because the firing box is chosen later, in user_event.
        // The box that does not fire keeps its length, and its next single wave would turn into a
        // burst; the resets in the chart clear that.
        if (c.segments == 0)
            eng::with<obj_musicenemy_boombox>([](obj_musicenemy_boombox& b) { b.reset_burst(); });
        else if (c.segments > 0)
            eng::with<obj_musicenemy_boombox>([&](obj_musicenemy_boombox& b) { b.segmentcountmax = c.segments; });
        switch (c.op) {
        case music_chart::Op::note: user_event(0); break;
        case music_chart::Op::wave: user_event(1); break;
        case music_chart::Op::dancers_single:
        case music_chart::Op::dancers_all: {
            const double single = c.op == music_chart::Op::dancers_single ? 1 : 0;
            eng::with<obj_musicenemy_boombox>([&](obj_musicenemy_boombox& b) { b.singlenote = single; });
            user_event(2);
            break;
        }
        // Leaves `singlenote` as the last dancers_single or dancers_all entry set it. Frame 490
        // follows the single order at 475, so it wakes one dancer; boxes created between the two
        // still have 0 and wake the whole row.
        case music_chart::Op::dancers: user_event(2); break;
        }
        if (c.after == 1) {
            forcedir = 0;
            eng::with<obj_musicenemy_boombox>([](obj_musicenemy_boombox& b) { b.reset_burst(); });
        }
        // Applied after the order, so it steers only later waves: the entry at 1087 still uses the
        // old direction, and those from 1101 on come from the right box.
        if (c.forcedir_after != 2) forcedir = c.forcedir_after;
        orders += 1;
        lastorderframe = frame;
    }
}

// Only marks a box; the firing is in the box's step. Two orders in one frame can pick the same
// box, and the later mark replaces the earlier: at 1679 a note and a dancers order may leave just
// the dancers.
void obj_musicalbullet_controller::user_event(int n) {
    obj_musicenemy_boombox* left = boombox(*this, -1);
    obj_musicenemy_boombox* right = boombox(*this, 1);
    if (!left || !right) return;
    auto pick = [&] { return eng::irandom(1) == 0 ? left : right; };
    if (n == 0) pick()->makebullet = 1;
    if (n == 1) {
        obj_musicenemy_boombox* b = forcedir == 1 ? right : forcedir == -1 ? left : pick();
        b->makebullet = 2;
        // Opposite signs mirror the two boxes. An offset of 10 aims the left box at 10 degrees and
        // the right one, whose base is 180, at 170.
        b->angleoffset = b == left ? eng::random(25) : -eng::random(25);
    }
    if (n == 2) pick()->makebullet = 3;
}

// ---- the boomboxes -----------------------------------------------------------------------------

void obj_musicenemy_boombox::create() { sprite_index = spr("spr_musicenemy_boombox"); }

// Also stops a burst that is under way. The timer returns to 0 rather than to its starting 9, so a
// burst after a reset waits until its fourth step, while a box's very first burst fires at once.
void obj_musicenemy_boombox::reset_burst() { segmentcountmax = segmentcount = makelong = makelongtimer = 0; }

void obj_musicenemy_boombox::step() {
    if (global.turntimer < 1) {
        instance_destroy();
        return;
    }
    siner += 1;
    image_yscale = 1 - std::abs(std::sin(siner / 5)) * 0.1;
    // sprite_height() follows the scale set just above, so the muzzle bobs with the box.
    const double sy = y - sprite_height() + 90;
    if (makebullet == 1) {
        auto* b = spawn<obj_musical_note_bullet>(*this, x, sy, depth - 10);
        const obj_heart* h = eng::find<obj_heart>();
        // Without a heart the note goes straight up.
        const double dir = h ? eng::point_direction(x, sy, h->x + 8, h->y + 8) : 90;
        b->set_direction(dir);
        b->set_speed(3.5);
        b->grow = 1;
        // Moved after the aim was taken: about half the notes fly a parallel path 70 px lower
        // instead of heading for the heart.
        if (eng::irandom(100) < 50) b->y += 70;
    }
    // A wave order has two forms: with no burst length it is one electric wave across the box,
    // otherwise it starts a burst of segments.
    if (makebullet == 2 && segmentcountmax == 0) {
        auto* b = spawn<obj_musical_note_bullet>(*this, x, sy, depth - 10);
        if (obj_growtangle* g = eng::find<obj_growtangle>()) {
            const double half = g->sprite_height() / 2;
            // Alternate waves from the same box take the upper and the lower half. With the box
            // centre at 200 and a height of 150, the first lands in 125 to 200 and the next in 200
            // to 275.
            b->y = lightningvary == 0 ? g->y - half + eng::random(half) : g->y + eng::random(half);
        }
        scr_afterimage_grow(*b);
        b->sprite_index = spr("spr_electricity_wave");
        b->image_xscale = 0.4;
        b->image_yscale = 1;
        b->image_angle = 90;
        b->growb = 1;
        // image_xscale is 1 on the left box and -1 on the right, so with direction 0 the sign of
        // the speed sends the wave inward from either side. The negative friction then speeds it
        // up.
        b->set_speed(image_xscale);
        b->set_direction(0);
        b->x -= 13 * image_xscale;
        b->friction = -0.15;
        lightningvary = 1 - lightningvary;
    } else if (makebullet == 2) {
        makelong = 1;
    }
    if (makebullet == 3) {
        if (singlenote == 1) {
            // `type` runs 0, 1, 2 and gives heads 2, 5 and 8, the values the dancers take in
            // create(). Each box keeps its own `type`, so orders that alternate between boxes can
            // name the same dancer twice running.
            const double head = 2 + 3 * type;
            eng::with<obj_musicenemy_dancer>([&](obj_musicenemy_dancer& d) {
                d.bultype = 0;
                if (d.headimage == head) d.active = 1;
            });
            type = std::fmod(type + 1, 3);
        } else {
            // Setting headframe to 0 restarts a dancer in mid-animation, so it can fire again. The
            // single order above does not, and is lost on a dancer that is still active.
            eng::with<obj_musicenemy_dancer>([](obj_musicenemy_dancer& d) {
                d.active = 1;
                d.headframe = 0;
                d.bultype = 1;
            });
        }
    }
    // Cleared whether or not anything fired, so one order is carried out once.
    makebullet = 0;
    if (makelong == 1) {
        makelongtimer += 1;
        if (makelongtimer >= 4) {
            const double base = image_xscale < 0 ? 180 + angleoffset : angleoffset;
            // The fan is lopsided around the base angle: with an offset of 10 the left box fires
            // at -70, -30, 10 and 50 degrees.
            for (double off : {-80.0, -40.0, 0.0, 40.0}) {
                auto* s = spawn<obj_musical_note_bullet_segment>(*this, x, y - 45, depth - 10);
                s->image_yscale = 0.75;
                s->image_xscale = 0.2;
                s->set_direction(base + off);
                s->set_speed(0.37);
                s->friction = -0.2;
                s->image_angle = s->direction();
            }
            // The count is tested after firing, so a length of 3 gives four volleys, four steps
            // apart, or 16 segments.
            if (segmentcount < segmentcountmax) {
                segmentcount += 1;
                makelongtimer = 0;
            } else {
                reset_burst();
            }
        }
    }
}

// ---- the dancers -------------------------------------------------------------------------------

void obj_musicenemy_dancer::create() {
    sprite_index = spr("spr_musicenemy_dancer");
    // Counts this dancer too, so three made in a row get heads 2, 5 and 8. A dancer surviving from
    // another set would shift these numbers and break the match with `type`.
    headimage = 2 + 3 * (eng::count<obj_musicenemy_dancer>() - 1);
}

void obj_musicenemy_dancer::draw() {
    if (global.turntimer < 1) instance_destroy();
    eng::draw_sprite_ext(sprite_index, 1, x, y, bodyflip, 1, 0, eng::c_white, image_alpha);
    eng::draw_sprite_ext(sprite_index, headimage + std::floor(headframe), x + std::sin(siner / 3) * 2, y, 1, 1, 0,
                         eng::c_white, image_alpha);
    siner += 1;
    x += std::sin(siner / 8) * 3;
    if (std::fmod(siner, 11) == 0) bodyflip = -bodyflip;
    buffer -= 1;
    if (active == 1) {
        // A note leaves only on the first frame of the head animation. If an order restarts the
        // head one draw after a shot, `buffer` is still 1 and the animation plays through without
        // a note.
        if (headframe == 0 && buffer <= 0) {
            buffer = 2;
            auto* n = spawn<obj_musical_note_bullet>(*this, x, y - 40, -100);
            n->gravity = 0.5 + eng::random(0.1);
            n->gravity_direction = 270;
            n->set_vspeed(-3);
            double h = eng::random_range(-4, 4);
            // Random sideways speed, turned toward the x of the battle solid; bultype 1 overrides
            // it with a full 4 to either side.
            if (const eng::Instance* wall = find_named("obj_battlesolid")) h = (x < wall->x ? 1 : -1) * eng::random(4);
            if (bultype == 1) h = eng::irandom(1) == 0 ? -4 : 4;
            n->set_hspeed(h);
            n->friction = 0.1;
            n->copymake = 90;
            n->sprite_index = spr("spr_bullet_laser_circle");
            n->bultype = bultype;
            headframe = 1;
        }
        headframe += 0.25;
        // The head starts at 1 and gains 0.25 per draw, so a dancer is busy for six draws, the
        // firing one included.
        if (headframe >= 2.5) active = 0;
    }
    if (active == 0) headframe = 0;
}

// ---- the bullets -------------------------------------------------------------------------------

void obj_musical_note_bullet::create() {
    scr_bullet_init(*this);
    sprite_index = spr("spr_musical_notes");
}

void obj_musical_note_bullet::step() {
    timer += 1;
    if (timer > 90) {
        active = 0;
        image_alpha -= 0.25;
        if (image_alpha < 0) {
            instance_destroy();
            return;
        }
    }
    // A dancer's note starts with copymake 90 and drops one copy a step, so the trail ends on step
    // 90, just before the fade begins.
    if (copymake > 0) {
        auto* c = static_cast<obj_musical_note_bullet*>(
            scr_childbullet(*this, x, y, obj_musical_note_bullet::static_type(), this));
        if (c) {
            c->grazepoints = 0.1;
            c->timepoints = 0.01;
            // Starts the copy near the end of its life: it passes 90 on its fourth step and then
            // fades, so the trail stays short.
            c->timer = 87;
            c->sprite_index = sprite_index;
            c->image_angle = image_angle;
            c->depth = depth + 1;
        }
        copymake -= 1;
    }
    if (grow == 1) {
        growtimer += 1;
        image_xscale = image_yscale = lerp_ease_out(0.2, 1.5, growtimer / 10, -2);
        if (growtimer >= 10) grow = 0;
    }
    if (growb == 1) {
        image_xscale += std::sin(timer / 2) * 0.04 + 0.012;
        if (eng::Instance* a = inst(scr_afterimage(*this))) a->image_alpha = 0.5;
    }
}

void obj_musical_note_bullet_segment::create() {
    scr_bullet_init(*this);
    sprite_index = spr("spr_musical_segment");
}

void obj_musical_note_bullet_segment::step() {
    timer += 1;
    if (timer > 90) {
        image_alpha -= 0.05;
        if (image_alpha < 0) {
            instance_destroy();
            return;
        }
    }
    // From 0.2 a segment takes about 55 steps to reach its full length of 0.75.
    if (image_xscale < 0.75) image_xscale = std::min(0.75, image_xscale + 0.01);
}

void music_wave_make(obj_monsterparent& member) {
    const double dmg = global.monsterat[member.slot()] * 5;
    const double tgt = member.mytarget;
    auto give = [&](auto* i) {
        i->damage = dmg;
        i->target = tgt;
    };
    give(eng::instance_create<obj_musicalbullet_controller>(member.x, member.y));
    double cx = 0, cy = 0;
    // Without a battle box the set is laid out around 0, 0.
    if (const obj_growtangle* g = eng::find<obj_growtangle>()) cx = g->x, cy = g->y;
    auto* l = eng::instance_create<obj_musicenemy_boombox>(cx - 115, cy + 80);
    auto* r = eng::instance_create<obj_musicenemy_boombox>(cx + 115, cy + 80);
    // The flip also sets the firing side: the box's step reads image_xscale for the wave's speed
    // and the burst's base angle.
    r->image_xscale = -1;
    give(l), give(r);
    for (double dx : {-60.0, -20.0, 20.0}) give(eng::instance_create<obj_musicenemy_dancer>(cx + dx, cy - 100));
}
