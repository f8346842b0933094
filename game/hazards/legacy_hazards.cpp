/*
 * Runs the old field hazards as instances that move through small numbered states in step and
 * draw. What hurts the party is mostly a separate bullet made by field_bullet(); its owner keeps
 * the id and looks it up again with inst() before each use, since the bullet can vanish first.
 * Battle mode is shared by all of them and is switched by the Glimtrotter, the dancers' generator
 * and one chosen stubbet. global.interact serves as a lock: the bell's scene and a checker tile's
 * hit take it, and the Glimtrotter's step() or the tile generator's draw() gives it back.
 */
#include "game/hazards/legacy_hazards.h"

#include <algorithm>
#include <cmath>
#include "engine/base/mathx.h"
#include "engine/base/random.h"
#include "engine/core/collision.h"
#include "engine/core/room.h"
#include "engine/core/world.h"
#include "engine/render/draw_basic.h"
#include "engine/render/draw_sprite.h"
#include "game/core/interact_states.h"
#include "game/core/sound.h"
#include "game/core/user_events.h"
#include "game/core/view.h"
#include "game/hazards/solids.h"
#include "game/overworld/caterpillar.h"
#include "game/overworld/markers.h"
#include "game/overworld/obj_mainchara.h"
#include "game/overworld/ow_bridge.h"
#include "game/state/globals.h"
#include "game/util/helpers.h"
#include "game/util/names.h"

VEL_REGISTER(obj_glimtrotter_overworld) {}
VEL_REGISTER(obj_glimtrotter_battle) {}
VEL_REGISTER(obj_glimtrotter_offswitch) {}
VEL_REGISTER(obj_scissordancer) {}
VEL_REGISTER(obj_dancer_gen) {}
VEL_REGISTER(obj_darkstubbet_ow) {}
VEL_REGISTER(obj_ob_checkertile) {}
VEL_REGISTER(obj_ob_gen) {}

namespace {

// Takes radians, despite the name, while the directions and image angles here are in degrees.
// dsin(siner / 5) therefore repeats after about 31.4 units of siner.
double dsin(double a) { return std::sin(a); }

// Damage numbers of field hits go to the player and the two followers.
void point_party() {
    // Without a player, slot 0 keeps its earlier value. Followers sit one slot later here than in
    // cinstance, because slot 0 is the player's.
    if (obj_mainchara* p = player()) global.charinstance[0] = p->id;
    global.charinstance[1] = global.cinstance[0];
    global.charinstance[2] = global.cinstance[1];
}

// A plain field bullet: active, aimed at the whole party.
obj_overworldbulletparent* field_bullet(double x, double y, const char* sprite, double damage) {
    auto* b = eng::instance_create<obj_overworldbulletparent>(x, y);
    b->sprite_index = spr(sprite);
    b->active = 1;
    b->target = 3;
    b->damage = damage;
    return b;
}

// The tile layers drawn at `depth`, by id.
std::vector<int> tile_layers_at(double depth) {
    std::vector<int> out;
    // Returns ids rather than pointers, so a caller may keep the list; tiles_alpha() looks each id
    // up again and passes over a layer that is gone.
    for (auto& l : eng::world().room_state().layers)
        if (l.depth == depth && !l.tiles.empty()) out.push_back(l.id);
    return out;
}

void tiles_alpha(const std::vector<int>& layers, double a) {
    for (int id : layers)
        if (eng::Layer* l = eng::world().room_state().layer(id)) l->alpha = a;
}

bool in_right_half(double x) { return x > eng::world().room_state().width / 2.0; }

}  // namespace

// ---------------------------------------------------------------------------------------------
// The Glimtrotter.

void obj_glimtrotter_overworld::create() {
    if (obj_marker* s = scr_marker(x, y + 160, spr("spr_glimtrotter_wings"))) {
        s->image_xscale = 2;
        s->image_yscale = 0.5;
        s->image_blend = eng::c_black;
        s->image_speed = 0;
        s->depth = 600000;
        s->visible = false;
        shadow = s->id;
        // The Glimtrotter takes over the depth of its own shadow, so the two sort together. If no
        // marker could be made it keeps the depth it had.
        depth = s->depth;
    }
    const obj_mainchara* p = player();
    // Filling the whole history with the present position makes the first lead come out as 0
    // instead of a jump from x 0.
    char_xcheck.fill(p ? double(p->x) : double(x));
}

double obj_glimtrotter_overworld::aim_x() const {
    const obj_mainchara* p = player();
    // Lead counts tenfold: a lead of 8 aims 80 pixels ahead of the player's centre. Only x is led;
    // aim_y() takes the centre as it is.
    return p ? p->x + 10 * lead + p->sprite_width() / 2 : x;
}

double obj_glimtrotter_overworld::aim_y() const {
    const obj_mainchara* p = player();
    return p ? p->y + p->sprite_height() / 2 : y;
}

void obj_glimtrotter_overworld::track_player() {
    const obj_mainchara* p = player();
    if (!p) return;
    // Shifts from the old end toward the new one, so each value is copied before it is
    // overwritten.
    for (size_t i = char_xcheck.size() - 1; i > 0; --i) char_xcheck[i] = char_xcheck[i - 1];
    char_xcheck[0] = p->x;
    // Averages the distance covered over the last one, two and three steps. A steady run of 4
    // pixels a step gives (4 + 8 + 12) / 3 = 8, twice the speed.
    lead = ((char_xcheck[0] - char_xcheck[1]) + (char_xcheck[0] - char_xcheck[2]) +
            (char_xcheck[0] - char_xcheck[3])) /
           3;
    // A player running toward it gets no lead.
    if ((lead >= 2 && x >= p->x) || (lead <= -2 && x <= p->x)) lead = 0;
}

// Brings the Glimtrotter into play, then keeps it near the player. With mazemode 0 it keeps a
// sideways distance; otherwise it follows the player's height.
void obj_glimtrotter_overworld::intro() {
    const obj_mainchara* p = player();
    if (!p) return;
    const double tx = p->x + p->sprite_width() / 2, ty = p->y + p->sprite_height() / 2;
    if (mazemode == 0) {
        if (introcon == 0 && std::abs(tx - x) <= 200) {
            hz_set_battlemode(1);
            introcon = 1;
            attackcon = 0;
        }
        // State 1 becomes 2 at once, in the same step. It climbs 2 pixels for 20 steps, 40 in all,
        // and the attack timer is held down meanwhile so no volley can start during the climb.
        if (introcon == 1 || introcon == 2) {
            introcon = 2;
            attacktimer = 0;
            y -= 2;
            if (++introtimer >= 20) introcon = 3;
        } else if (introcon == 3) {
            // Keeps between 150 and 250 pixels to the side. At 120 it gains 1 of speed away from
            // the player, at 300 it gains 1 toward them, and in between friction alone slows it to
            // a halt.
            friction = 0.5;
            const double d = std::abs(x - tx);
            const double away = x >= tx ? 1 : -1;
            if (d <= 150) set_hspeed(hspeed() + away);
            if (d >= 250) set_hspeed(hspeed() - away);
        }
        return;
    }
    // In the maze it wakes once the player's centre is level with it or above it, however far off
    // sideways.
    if (introcon == 0 && ty <= y) {
        hz_set_battlemode(1);
        introcon = 1;
        attackcon = 0;
    }
    if (introcon == 1 || introcon == 2) {
        introcon = 2;
        y -= 8;
        if (++introtimer >= 5) {
            introcon = 3;
            // Set close to the 42 at which attack() starts its charge, so the first volley follows
            // soon after the climb of 5 times 8 pixels.
            attacktimer = 36;
        }
    } else if (introcon == 3) {
        friction = 0.7;
        // The 20 pixels of slack on either side keep it from jittering when it is about level with
        // the player.
        if (ty < y - 20) set_vspeed(vspeed() - 1.5);
        if (ty > y + 20) set_vspeed(vspeed() + 1.5);
    }
}

void obj_glimtrotter_overworld::fire() {
    snd_play(51);
    attackcon = 2;
    // xmake is -2 or 2, so the stars leave 34 pixels to the side it is facing.
    const double sx = x + 17 * xmake, sy = y + 42;
    const double aim = eng::point_direction(sx, sy, aim_x(), aim_y());
    for (int i = 0; i < 3; ++i) {
        auto* b = field_bullet(sx, sy, "spr_starbullet_test", 15);
        b->image_xscale = b->image_yscale = 2;
        b->depth = 1000;
        // The three stars go out at 17 degrees below the aim, on it, and 17 above. The negative
        // friction adds 0.2 to their speed each step instead of taking it away.
        b->motion_set(aim + 17 * (i - 1), 10);
        b->friction = -0.2;
        starbullet[size_t(i)] = b->id;
    }
    shot = 1;
}

// One timer drives the cycle: flap until 42, hold the pose until 60, fire, then recover until 80.
// The timer only moves in battle mode, so leaving that mode freezes the cycle where it stands. The
// tests for 42 and 60 are exact, so the timer must stay whole and grow by 1.
void obj_glimtrotter_overworld::attack() {
    if (beatcon != 0) return;
    if (attackcon >= 0 && hz_battlemode() == 1) attacktimer += 1;
    if (attackcon == 0) {
        if (int(wingtimer) % 16 == 0) snd_play(52);
        wingtimer += 1;
    }
    if (attackcon == 0 && attacktimer == 42) {
        attackcon = 1;
        shakefactor = 6;
        wingtimer = 0;
        // The old stars are cleared as the next charge begins, 62 steps after they were fired, or
        // 24 in the maze. inst() skips those already gone.
        if (shot == 1)
            for (double id : starbullet)
                if (auto* b = inst(id)) b->instance_destroy();
        shot = 0;
    }
    if (attackcon == 1 && attacktimer == 60) fire();
    if (attackcon == 2 && attacktimer >= 80) {
        attackcon = 0;
        // The maze restarts at 38 instead of 0, so a full cycle there takes 42 steps instead of
        // 80.
        attacktimer = mazemode == 1 ? 38 : 0;
        siner = 0;
        wing_index = 0;
    }
}

// Copies x but never y, so the shadow stays on the ground while its owner climbs. Its pose follows
// attackcon, the same value that picks the pose in draw().
void obj_glimtrotter_overworld::follow_shadow() {
    auto* s = inst(shadow);
    if (!s) return;
    s->visible = attackcon != -1 && mazemode == 0 && visible;
    s->x = x;
    if (attackcon == 1 || attackcon == 2) {
        s->sprite_index = spr("spr_glimtrotter_attack");
        s->image_index = attackcon == 1 ? 0 : 1;
        s->image_xscale = xmake;
    } else {
        s->sprite_index = spr("spr_glimtrotter_wings");
        s->image_index = wing_index;
        s->image_xscale = 2;
    }
}

void obj_glimtrotter_overworld::step() {
    const obj_mainchara* p = player();
    if (firststep == 1) {
        firststep = 0;
        // A player who enters from the right meets it at 2200; the bell makes the matching move to
        // 240, so the bell ends up at the far side from the player.
        if (in_room("room_forest_glimtrotter") && p && in_right_half(p->x)) x = 2200;
    }
    // Reached after the bell has rung. It waits for interact to be free before claiming it, and
    // returning early stops tracking, movement and attacks.
    if (beatcon == 1) {
        hz_set_battlemode(0);
        if (global.interact == interact::free) {
            global.interact = interact::scene;
            beatcon = 2;
        }
        return;
    }
    if (beatcon == 2) {
        auto* d = inst(dead);
        if (!d || d->x > camerax() + 640) {
            if (d) d->instance_destroy();
            global.interact = interact::free;
            beatcon = 3;
            instance_destroy();
        }
        return;
    }
    if (beatcon == 3) return;
    track_player();
    intro();
    attack();
    follow_shadow();
}

// Also advances state: facing, xmake, siner, wing_index and shakefactor change here, and fire()
// reads xmake for its starting point.
void obj_glimtrotter_overworld::draw() {
    if (const obj_mainchara* p = player()) {
        const double pc = p->x + p->sprite_width() / 2;
        // Within 30 pixels of the player's centre it faces front, and xmake keeps the last side.
        // While firing xmake is left alone, so the pose cannot flip in mid-shot.
        facing = pc <= x - 30 ? 0 : pc >= x + 30 ? 2 : 1;
        if (attackcon != 2) {
            if (facing == 0) xmake = -2;
            if (facing == 2) xmake = 2;
        }
    }
    const double bob = dsin(siner / 5);
    // The wings advance 0.2 to 0.325 frames per draw, fastest at the two ends of the bob.
    wing_index += 0.2 + std::abs(bob) / 8;
    if (attackcon == -1) {
        eng::draw_sprite_ext(spr("spr_glimtrotter_attack"), 0, x, y + 4 * bob, xmake, 2, 0,
                             eng::c_white, 1);
    } else if (attackcon == 0) {
        siner += 1;
        eng::draw_sprite_ext(spr("spr_glimtrotter_wings"), wing_index, x, y + 4 * bob, 2, 2, 0,
                             eng::c_white, 1);
        eng::draw_sprite_ext(spr("spr_glimtrotter_body"), facing, x, y + 2 * dsin(siner / 5), 2, 2,
                             0, eng::c_white, 1);
    } else if (attackcon == 1) {
        eng::draw_sprite_ext(spr("spr_glimtrotter_attack"), 0, x, y, xmake, 2, 0, eng::c_white, 1);
    } else {
        const double sx = eng::random_range(-shakefactor, shakefactor);
        const double sy = eng::random_range(-shakefactor, shakefactor);
        eng::draw_sprite_ext(spr("spr_glimtrotter_attack"), 1, x + sx, y + sy, xmake, 2, 0,
                             eng::c_white, 1);
        // The charge sets 6, so the recoil shakes for six draws, each weaker than the one before,
        // and then the pose is still.
        if (shakefactor > 0) shakefactor -= 1;
    }
}

// The beaten Glimtrotter: its wings fly off, its body drops and walks away right.
void obj_glimtrotter_battle::create() {
    image_xscale = image_yscale = 2;
    image_speed = 0.2;
    sprite_index = spr("spr_glimtrotter_walk");
}

// Does nothing until the bell sets walkcon to 1. It then hides itself and lets two markers play
// the wings and the body.
void obj_glimtrotter_battle::step() {
    if (walkcon == 1) {
        visible = false;
        // The bell makes this instance 92 left of and 74 above the Glimtrotter, so these offsets
        // put the wings exactly where it hovered.
        if (obj_marker* w = scr_dark_marker(x + 92, y + 74, spr("spr_glimtrotter_wings"))) {
            w->image_speed = 0.2;
            w->depth = 1010;
            w->set_hspeed(5);
            w->set_vspeed(-1);
            w->gravity = 0.2;
            // Gravity points up (90), so the wings speed upward as they drift right.
            w->gravity_direction = 90;
            wings = w->id;
        }
        if (obj_marker* b = scr_dark_marker(x + 70, y + 52, spr("spr_glimtrotter_walk"))) {
            b->image_speed = 0;
            b->depth = 1000;
            // Falling 8 a step for about 20 steps covers some 160 pixels, the gap between the
            // Glimtrotter and its shadow at creation.
            b->set_vspeed(8);
            body = b->id;
        }
        walkcon = 2;
        return;
    }
    if (walkcon == 2) {
        auto* b = inst(body);
        // Being lower on the screen gives a smaller depth, so the body is drawn in front of things
        // above it.
        if (b) b->depth = 1000000 - b->y * 10;
        if (++walktimer >= 20) {
            if (b) {
                b->set_vspeed(0);
                b->set_hspeed(7);
                b->image_speed = 0.25;
                // The readable gets the body's speed of 7, so the two stay together as they walk
                // off.
                if (eng::Instance* r = ow::create_named("obj_readable_room1", b->x, b->y + 20)) {
                    r->image_xscale = r->image_yscale = 2;
                    r->set_hspeed(7);
                    readable = r->id;
                }
            }
            // This hidden instance has to move as well: the Glimtrotter's step() watches its x,
            // not the body's, to end the scene.
            set_hspeed(7);
            walkcon = 3;
        }
    }
}

// The bell: one ring drives the Glimtrotter off for good.
void obj_glimtrotter_offswitch::create() {
    obj_interactablesolid::create();
    // Runs after the base create() and only fills in a sprite when none has been set, so a sprite
    // given to the instance is kept.
    if (sprite_index < 0) sprite_index = spr("spr_glimtrotter_offswitch");
    image_xscale = image_yscale = 2;
    image_speed = 0;
}

void obj_glimtrotter_offswitch::step() {
    obj_interactablesolid::step();
    if (firststep == 1) {
        firststep = 0;
        const obj_mainchara* p = player();
        if (in_room("room_forest_glimtrotter") && p && in_right_half(p->x)) x = 240;
    }
    if (ringtimer > 0 && --ringtimer == 0) {
        image_speed = 0;
        image_index = 0;
    }
}

void obj_glimtrotter_offswitch::user_event(int n) {
    if (n != uev::interactable::talk) {
        obj_interactablesolid::user_event(n);
        return;
    }
    // Cleared before the checks below, so a ring that is refused does not leave the talk pending.
    myinteract = 0;
    auto* g = eng::find<obj_glimtrotter_overworld>();
    // A beatcon other than 0 means the bell has already worked, so a second ring cannot start the
    // scene again.
    if (!g || global.interact != interact::free || g->beatcon != 0) return;
    image_speed = 0.25;
    ringtimer = 30;
    eng::with<obj_overworldbulletparent>([](obj_overworldbulletparent& b) {
        b.active = 0;
        b.instance_destroy();
    });
    snd_play(40);
    // The character is made once and stands across the room from the bell: at 2200 when the bell
    // is on the left, at 400 when it is on the right.
    if (in_room("room_forest_glimtrotter") && !ow::type_has_instances("obj_npc_room"))
        if (eng::Instance* npc = ow::create_named("obj_npc_room", 2200, 200))
            if (in_right_half(x)) npc->x = 400;
    g->visible = false;
    g->beatcon = 1;
    hz_set_battlemode(0);
    // Has to happen here, because step() returns early once beatcon is set and follow_shadow()
    // would no longer hide the shadow.
    if (auto* s = inst(g->shadow)) s->instance_destroy();
    g->shadow = eng::noone;
    auto* d = eng::instance_create<obj_glimtrotter_battle>(g->x - 92, g->y - 74);
    d->walkcon = 1;
    // The Glimtrotter needs this id before its state 2; without it the scene would end at once.
    g->dead = d->id;
}

// ---------------------------------------------------------------------------------------------
// The scissor dancers.

void obj_scissordancer::create() {
    sprite_index = spr("spr_scissordancer");
    image_xscale = image_yscale = 2;
    image_speed = 0;
    point_party();
    // Each dancer made later starts two steps further behind, so a row of them moves as a wave.
    dancetimer = -2 * eng::count<obj_scissordancer>();
    // Here the dancer circles its starting point; elsewhere it goes straight until steer() meets a
    // block. The generator may replace this motion right after creation.
    if (in_room("room_cc_4f")) {
        motion_set(0, 6);
        specturn = 1;
    } else {
        motion_set(90, 6);
    }
    auto* b = field_bullet(x, y, "spr_scissordancer_precise", 15);
    b->image_xscale = b->image_yscale = 2;
    b->visible = false;
    // A dancer out of view must still cut when it comes back into view.
    b->destroyoffscreen = 0;
    bullet = b->id;
}

// Keeps the dancer on a box 170 wide and 160 high from its start, turning clockwise at each
// corner: rightward (0) becomes downward (270). It is set one pixel inside the limit it reached,
// so the same limit does not turn it again on the next step.
void obj_scissordancer::circle() {
    auto turn_to = [this](double nx, double ny) {
        x = xprevious;
        y = yprevious;
        set_direction(direction() - 90);
        x = nx;
        y = ny;
    };
    if (x >= xstart + 170 && y <= ystart + 10)
        turn_to(xstart + 169, y);
    else if (y >= ystart + 160)
        turn_to(x, ystart + 159);
    else if (x <= xstart)
        turn_to(xstart + 1, y);
    else if (y <= ystart)
        turn_to(x, ystart + 1);
}

bool obj_scissordancer::steer() {
    // The two kinds of block differ only in the turn: obj_solidenemy turns it by -90,
    // obj_solidenemy_2 by +90. If both are touched, the first wins. Stepping back first takes it
    // out of the block.
    const bool right = eng::instance_place<obj_solidenemy>(*this, x, y) != nullptr;
    const bool left = eng::instance_place<obj_solidenemy_2>(*this, x, y) != nullptr;
    if (!right && !left) return false;
    x = xprevious;
    y = yprevious;
    set_direction(direction() + (right ? -90 : 90));
    return true;
}

void obj_scissordancer::end_step() {
    obj_interactable::end_step();
    if (!steer()) return;
    // step() had placed the bullet at the expected end of the move, so when the move is taken back
    // the bullet must come back too.
    if (auto* b = inst(bullet)) {
        b->x = x;
        b->y = y;
    }
}

void obj_scissordancer::snip() {
    if (myinteract == 1) {
        // Cleared even while the snips are playing, so talking again is dropped rather than saved
        // for later.
        myinteract = 0;
        if (sndcon == 0) {
            sndcon = 1;
            sndtimer = 0;
        }
    }
    if (sndcon != 1) return;
    // Five snips three frames apart, then eleven frames before the next sequence may start.
    if (sndtimer <= 12 && int(sndtimer) % 3 == 0) snd_play_pitch(53, eng::random_range(0.5, 1.2));
    sndtimer += 1;
    if (sndtimer > 12 + 11) sndcon = 0;
}

void obj_scissordancer::step() {
    scr_depth(*this);
    dancetimer += 1;
    // Both ranges span 46 steps, so the 11.5 frames gained are given back exactly. Changing one
    // range alone would make the pose drift with every round.
    if (dancetimer >= 30 && dancetimer <= 75) image_index += 0.25;
    if (dancetimer >= 112 && dancetimer <= 157) image_index -= 0.25;
    if (dancetimer >= 166) dancetimer = 0;
    if (specturn == 1) circle();
    snip();
    if (auto* b = inst(bullet)) {
        // The dancer itself moves only after this step, so the bullet is placed one move ahead to
        // coincide with it.
        b->x = x + hspeed();
        b->y = y + vspeed();
    } else {
        bullet = eng::noone;  // removed off screen: it dances on without one
    }
}

void obj_dancer_gen::create() {
    if (in_room("room_cc_4f")) {
        areas = 1;
        areax1[0] = 260, areay1[0] = 40, areax2[0] = 1120, areay2[0] = 820;
    } else {
        const double r[3][4] = {{120, 100, 760, 580}, {880, 360, 1360, 880}, {200, 720, 760, 1360}};
        for (size_t i = 0; i < 3; ++i)
            areax1[i] = r[i][0], areay1[i] = r[i][1], areax2[i] = r[i][2], areay2[i] = r[i][3];
    }
    if (in_room("room_forest_dancers1")) {
        struct Row {
            double x, y, dx, dy, dir;
            int n;
        };
        // Columns are start, spacing, direction and count: the first row puts five dancers at x
        // 320, from y 160 to 480, all heading up. Their speed of 5 replaces the 6 from create().
        const Row rows[] = {
            {320, 160, 0, 80, 90, 5},   {520, 450, 80, 0, 180, 4}, {500, 170, 0, -80, 270, 2},
            {960, 440, 0, -80, 270, 4}, {960, 40, 0, -80, 270, 4}, {280, 830, 0, 0, 90, 1},
            {580, 820, 0, 0, 0, 1},     {590, 1050, 0, 0, 270, 1}, {290, 1060, 0, 0, 180, 1}};
        for (const Row& r : rows)
            for (int i = 0; i < r.n; ++i)
                eng::instance_create<obj_scissordancer>(r.x + r.dx * i, r.y + r.dy * i)
                    ->motion_set(r.dir, 5);
    }
    if (in_room("room_forest_dancers1") || in_room("room_cc_4f")) {
        // The layers are looked up once and hidden, then draw() fades them in along with the
        // battle overlay.
        tile_layers_ = tile_layers_at(777777);
        tiles_alpha(tile_layers_, 0);
    }
    depth = -10;
}

bool obj_dancer_gen::inside(double px, double py) const {
    for (size_t i = 0; i < size_t(areas); ++i)
        if (px > areax1[i] && px < areax2[i] && py > areay1[i] && py < areay2[i]) return true;
    return false;
}

void obj_dancer_gen::step() {
    ow::set_on_all("obj_lightfairy", "factor", 2 * battlealpha);
    // Written every step from the player's position, so any other value set for battle mode in
    // this room lasts only until the next step.
    if (const obj_mainchara* p = player()) hz_set_battlemode(inside(p->x, p->y) ? 1 : 0);
}

void obj_dancer_gen::draw() {
    const double before = battlealpha;
    hz_battle_overlay(battlealpha, 0.5, 1);
    // Doubling makes the tiles fully opaque at a battlealpha of 0.5. The comparison skips the
    // layer work while the fade is at rest.
    if (battlealpha != before) tiles_alpha(tile_layers_, 2 * battlealpha);
}

// ---------------------------------------------------------------------------------------------
// The dark stubbets.

void obj_darkstubbet_ow::create() {
    sprite_index = spr("spr_darkstubbet");
    image_xscale = image_yscale = 2;
    image_speed = 0;
    point_party();
    // The first of the room's stubbets decides battle mode for all of them.
    boss = eng::count<obj_darkstubbet_ow>() == 1 ? 1 : 0;
    if (in_room("room_forest_area2")) {
        tile_fade = 1;
        // Stubbets in the right half turn the other way and start half a turn round, mirroring
        // those on the left.
        if (in_right_half(x)) {
            rotspeed = -4;
            rot = 180;
        }
    }
    if (in_room("room_forest_area5")) {
        rotspeed = 2.5;
        // fb has 12 slots and bmax is its loop limit, so bmax must not go above 12.
        bmax = 11;
        yrange = 280;
        tile_fade = 1;
    }
    depth = boss == 1 ? 1 : 0;
    if (boss == 1 && tile_fade == 1) {
        tiles_alpha(tile_layers_at(tile_layer_choice), 0);
    }
}

bool obj_darkstubbet_ow::near(double px, double py) const {
    return std::abs(px - x) < xrange && std::abs(py - y) < yrange;
}

void obj_darkstubbet_ow::step() {
    rot += rotspeed;
    if (boss == 1)
        if (const obj_mainchara* p = player()) {
            bool any = false;
            // Asks every stubbet before writing. If each wrote its own answer, a distant one would
            // switch off what a near one had switched on.
            eng::with<obj_darkstubbet_ow>(
                [&](obj_darkstubbet_ow& s) { any = any || s.near(p->x, p->y); });
            hz_set_battlemode(any ? 1 : 0);
        }
    if (con == 0) {
        if (made == 0) {
            // The arm is made just once, in the first step, while eyer is still 0, and it unfolds
            // from the centre as eyer grows to 11.
            made = 1;
            for (size_t i = 0; i < size_t(bmax); ++i) {
                auto* b = field_bullet(x, y, "spr_diamondbullet", 16);
                b->depth = 200;
                b->image_alpha = 0;
                b->image_xscale = 0.7;
                // The arm moves with its stubbet: it must not drop off while the stubbet is out
                // of view.
                b->destroyoffscreen = 0;
                fb[i] = b->id;
            }
        }
        if (eyer < 11) eyer += 1;
        if (eyer >= 11) {
            con = 1;
            image_speed = 0.1;
        }
    }
    // The sway runs with the sense of rotation, so arms turning opposite ways bend as mirror
    // images.
    siner += rotspeed >= 0 ? 1 : -1;
    const double cx = x + offx, cy = y + offy;
    for (size_t i = 0; i < size_t(bmax); ++i) {
        auto* b = inst(fb[i]);
        if (!b) continue;
        const double k = double(i);
        // The bend grows along the arm: at full sway the first diamond is not shifted and the
        // sixth is turned by 10 degrees.
        const double ang = rot - dsin(siner / 10) * 2 * k;
        // With eyer at 11 the diamonds sit 22 pixels apart, the first at 22. Eight reach 176 and
        // eleven reach 242, both within the yrange that goes with them.
        const double dist = eyer * (2 + 2 * k);
        b->x = cx + eng::lengthdir_x(dist, ang);
        b->y = cy + eng::lengthdir_y(dist, ang);
        b->image_angle = rot - dsin(siner / 10) * 4 * k;
        // Fades in with eyer, then ripples between 0.6 and 1, each diamond a little out of phase
        // with its neighbour.
        b->image_alpha = con == 0 ? eyer / 10 : 0.8 + 0.2 * dsin((4 * k + siner) / 5);
    }
}

void obj_darkstubbet_ow::draw() {
    if (boss == 1) {
        const double before = battlealpha;
        hz_battle_overlay(battlealpha, 0.5 * max_battlealpha, 1);
        if (tile_fade == 1 && battlealpha != before)
            tiles_alpha(tile_layers_at(tile_layer_choice), 2 * battlealpha);
    }
    draw_self();
    // The eye circles the same centre as the arm at half the distance of the first diamond, so it
    // points along the arm.
    eng::draw_sprite_ext(spr("spr_stubbet_eye_white"), 0, x + offx + eng::lengthdir_x(eyer, rot),
                         y + offy + eng::lengthdir_y(eyer, rot), 2, 2, 0, eng::c_red, 1);
}

// ---------------------------------------------------------------------------------------------
// The checker tiles.

void obj_ob_checkertile::create() {
    sprite_index = spr("spr_ob_checkertile");
    image_xscale = image_yscale = 2;
    image_alpha = 0;
    active = 0;
    destroyoffscreen = 0;
    if (in_room("room_field_checkers4")) x += 2;
}

void obj_ob_checkertile::step() {
    // Everything stops while a scene holds interact, including the timer, so tiles keep their
    // place through the white-out.
    if (global.interact != interact::free) return;
    timer += 1;
    // After a jump the timer starts below 0, and the clamp keeps the tile invisible until it has
    // counted back up. It can hit from 10 through 19.
    if (timer <= 10) image_alpha = std::max(0.0, timer / 10);
    if (timer == 10) active = 1;
    if (timer >= 20) {
        // Fades out over ten steps: 1 at 20, 0.5 at 25, 0 at 30, after it has already stopped
        // being able to hit.
        image_alpha = 3 - timer / 10;
        active = 0;
    }
    if (timer >= 30) {
        image_alpha = 0;
        double restart = -10;
        if (in_room("room_field_checkers1")) {
            x -= 80;
        } else if (in_room("room_field_checkers4")) {
            x -= 40;
            y += 40;
            // A tile at y 240 goes to 280 and 320; the third hop would reach 360, so it returns to
            // 240 and the 120 added to x undoes three hops of 40.
            if (y >= 350) {
                y = 240;
                x += 120;
            }
            restart = -4;
        } else if (in_room("room_field_checkers6")) {
            x -= 40;
            y += 40;
            // The same loop with two places: 240, 280, then 320 passes the limit, and 80 undoes
            // the two hops.
            if (y >= 310) {
                y = 240;
                x += 80;
            }
            restart = -6;
        }
        timer = restart;
        if (x < 500) {
            instance_destroy();
            return;
        }
    }
    // The player's body, not the heart, is what a tile catches.
    if (active == 1)
        if (obj_mainchara* p = player())
            if (eng::instances_overlap(*this, *p)) user_event(uev::bullet::heart_hit);
}

void obj_ob_checkertile::user_event(int n) {
    if (n != uev::bullet::heart_hit) return;
    // The first tile to hit takes interact, so another tile under the player in the same step is
    // ignored.
    if (active != 1 || global.interact != interact::free) return;
    global.interact = interact::scene;
    snd_play(151);
    eng::with<obj_ob_gen>([](obj_ob_gen& g) {
        // A white-out already under way is not restarted.
        if (g.whitecon == 0) {
            g.whitecon = 1;
            g.whitetimer = 0;
        }
    });
}

void obj_ob_gen::create() {
    point_party();
    depth = -10;
}

void obj_ob_gen::step() {
    if (whitecon == 1) hz_set_battlemode(0);
}

void obj_ob_gen::draw() {
    hz_battle_overlay(battlealpha, 0.8, 0.5);
    if (whitecon == 0) return;
    if (whitecon == 1) {
        whitetimer += 1;
        // The white is opaque from 15 on, so the jump at 20 happens out of sight.
        if (whitetimer >= 20) {
            if (obj_mainchara* p = player()) {
                // Everyone moves by the same amount, so the party keeps its spacing: from x 900
                // the shift is -560.
                const double shift = 340 - p->x;
                p->x = 340;
                eng::with<obj_caterpillarchara>([&](obj_caterpillarchara& c) {
                    c.x += shift;
                    // The followers' remembered positions move too; otherwise they would walk back
                    // along the old trail.
                    for (double& rx : c.remx) rx += shift;
                });
            }
            whitecon = 2;
        }
    } else {
        whitetimer -= 1;
        if (whitetimer <= 0) {
            whitetimer = 0;
            whitecon = 0;
            // Control returns only when the white has faded completely, which also sets the tiles'
            // timers going again.
            global.interact = interact::free;
        }
    }
    eng::draw_set_colour(eng::c_white);
    eng::draw_set_alpha(whitetimer / 15);
    eng::draw_rectangle(camerax() - 10, cameray() - 10, camerax() + 650, cameray() + 490, false);
    // Alpha is a drawing state that outlasts this call, so it is put back for whatever is drawn
    // next.
    eng::draw_set_alpha(1);
}

void legacy_hazards_open() {
    const int r = eng::world().rooms().find("room_forest_glimtrotter");
    // A room that is not found gives a negative index, and then neither the zone flag nor the room
    // changes.
    if (r >= 0) {
        global.darkzone = 1;
        eng::world().goto_room(r);
    }
}
