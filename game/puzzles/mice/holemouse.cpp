/*
 * Moves mice out of holes and across a 40-pixel grid, where tiles and pushable blocks turn them
 * until they reach a goal, hop back or fade away. A generator releases mice while its door is
 * open. A mouse's `con` selects its phase: 0 emerging, 1 running, 2 vanishing, 5 hopping. step()
 * advances the phase, tick() makes the grid moves, and the touch_ handlers registered below switch
 * phases or scare characters. Blocks slide one cell per push and hold global.interact while they
 * do; the bell sends the turning blocks home.
 */
#include "game/puzzles/mice/holemouse.h"

#include <algorithm>
#include <cmath>

#include "engine/core/collision.h"
#include "engine/core/world.h"
#include "engine/render/draw.h"
#include "game/content/npc/obj_npc_facing.h"
#include "game/content/npc/obj_npc_room.h"
#include "game/core/flags.h"
#include "game/core/interact_states.h"
#include "game/core/sound.h"
#include "game/core/view.h"
#include "game/hazards/solids.h"
#include "game/overworld/ow_bridge.h"
#include "game/overworld/caterpillar.h"
#include "game/overworld/markers.h"
#include "game/screen/afterimages.h"
#include "game/puzzles/mice/ivrana_scared.h"
#include "game/puzzles/mice/mice_rooms.h"
#include "game/state/globals.h"
#include "game/story/city/mice3_towers.h"
#include "game/text/obj_dialoguer.h"
#include "game/util/helpers.h"
#include "game/util/names.h"
#include "game/util/tweens.h"

VEL_REGISTER(obj_holemouse_block_counterclockwise) { holemouse_pushblock::fields(f); }
VEL_REGISTER(obj_holemouse_block_clockwise) {}
VEL_REGISTER(obj_holemouse_block_clockwise_moveable) { holemouse_pushblock::fields(f); }
VEL_REGISTER(obj_holemouse_blocksolid) {}
VEL_REGISTER(obj_holemouse_invis_clockwise) {}
VEL_REGISTER(obj_holemouse_invis_counterclockwise) {}
VEL_REGISTER(obj_holemouse) {
    // These handlers tie overlaps to the touch_ methods, which check the mouse's phase themselves
    // because contact is reported in any phase.
    f.template collision<obj_holemouse_goal>(&obj_holemouse::touch_goal);
    f.template collision<obj_caterpillarchara>(&obj_holemouse::touch_follower);
    f.template collision<obj_npc_facing>(&obj_holemouse::touch_standing);
    f.template collision<obj_npc_room>(&obj_holemouse::touch_roomchar);
    f.template collision<obj_holemouse_generator>(&obj_holemouse::touch_hole);
    f.template collision<obj_solidblock>(&obj_holemouse::touch_wall);
    f.template collision<obj_solidenemy>(&obj_holemouse::touch_solidenemy);
}
VEL_REGISTER(obj_holemouse_generator) {}
VEL_REGISTER(obj_holemouse_goal) {}
VEL_REGISTER(obj_resetBell) {}
VEL_REGISTER(obj_pushable_block) {}

namespace {
constexpr double kCell = 40;

// One cell along a heading of whole quarter turns, exactly.
void cell_along(double dir, double& dx, double& dy) {
    // The added 4 makes negative headings work too: -90 gives -1, then 3, the same downward cell
    // as 270. Since y grows downwards, 90 is up and gives (0, -40).
    const int q = ((int(std::lround(dir / 90)) % 4) + 4) % 4;
    const double t[4][2] = {{kCell, 0}, {0, -kCell}, {-kCell, 0}, {0, kCell}};
    dx = t[q][0];
    dy = t[q][1];
}

// Brings an angle into the range from 0 up to but not including 360: -90 becomes 270 and 360
// becomes 0. fmod keeps the sign of its input, hence the correction for negative results.
double wrap360(double d) {
    d = std::fmod(d, 360);
    return d < 0 ? d + 360 : d;
}

// The comparison is exact, which works because headings change by whole quarter turns.
bool same_heading(double a, double b) { return wrap360(a) == wrap360(b); }

// The push directions by facing: 0 down, 1 right, 2 up, 3 left.
void facing_step(double facing, double& dx, double& dy) {
    const int f = ((int(facing) % 4) + 4) % 4;
    const double t[4][2] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
    dx = t[f][0];
    dy = t[f][1];
}

// Reads the field by name, since the tiles that turn a mouse are of several classes. A tile
// without a string there counts as "right".
std::string orientation_of(eng::Instance& t) {
    eng::Value v;
    t.get_field("orientation", v);
    return v.is_string() ? v.string_ref() : std::string("right");
}
}  // namespace

// Tests a 15-pixel square just past the block on the side it is pushed towards. For a 40 by 40
// block at (100, 100) pushed right, that is from (140, 102) to (155, 117); pushed up, it starts at
// y 65. Walls, interactable solids and solid enemies refuse the push, while the block itself is
// left out of the search.
bool push_refused(eng::Instance& self, double facing, double w, double h) {
    double px = self.x + 2, py = self.y + 2;
    switch (((int(facing) % 4) + 4) % 4) {
        case 0: py = self.y + h; break;
        case 1: px = self.x + w; break;
        case 2: py = self.y - h + 5; break;
        default: px = self.x - w + 5; break;
    }
    const double qx = px + 15, qy = py + 15;
    return eng::collision_rectangle<obj_solidblock>(px, py, qx, qy, false, true, &self) ||
           eng::collision_rectangle<obj_interactablesolid>(px, py, qx, qy, false, true, &self) ||
           eng::collision_rectangle<obj_solidenemy>(px, py, qx, qy, false, true, &self);
}

// ---- Pushable turning blocks ----

void holemouse_pushblock::create() {
    obj_interactablesolid::create();
    // The default picture is used only if a derived class hasn't chosen one, so those classes must
    // set sprite_index before they call this.
    if (sprite_index < 0) sprite_index = spr("spr_holemouse_block");
    image_xscale = image_yscale = 2;
    image_speed = 0;
    image_index = 0;
    // The starting place is kept as the home that a reset returns the block to.
    xpos = x;
    ypos = y;
    if (in_room("room_dw_city_mice2")) pushable = false;
    depth = depth_by_y() ? depth : 800000;
    if (depth_by_y()) scr_depth(*this);
    // A separate solid stands in for the block as a wall. step() moves it along and destroy()
    // removes it, so the two must stay paired through mysolid.
    auto* s = eng::instance_create<obj_holemouse_blocksolid>(x, y);
    s->image_xscale = s->image_yscale = 2;
    mysolid = s->id;
}

void holemouse_pushblock::destroy() { safe_delete(mysolid); }

void holemouse_pushblock::user_event(int n) {
    if (n != 0 || !visible || !pushable || global.interact != interact::free) return;
    movedir = global.facing;
    // The answer is taken before the sound, but the sound plays either way: a refused push is
    // heard and moves nothing.
    const bool refused = push_refused(*this, movedir, kCell, kCell);
    ow::sound("snd_mouseblock_push");
    if (refused) return;
    // Holding interact stops the player and further pushes until step() has finished the slide and
    // frees it.
    global.interact = interact::scene;
    movecourse = 1;
    movetimer = 0;
}

void holemouse_pushblock::step() {
    myinteract = 0;
    if (movecourse == 1) {
        double dx, dy;
        facing_step(movedir, dx, dy);
        // Five steps of 8 pixels make 40, one whole cell, so a pushed block stays on the grid the
        // mice run on.
        x += dx * 8;
        y += dy * 8;
        movetimer += 1;
        if (movetimer >= 5) {
            movetimer = 0;
            movecourse = 0;
            global.interact = interact::free;
        }
    }
    // A reset takes twenty steps from full alpha: five to fade below 0.1, ten hidden (the first
    // shares the step that ends the fade), and seven to grow from 0.1 past 1 (again sharing a
    // step). The move home happens while the block is invisible.
    if (reset) {
        if (con == 0) {
            image_alpha *= 0.6;
            if (image_alpha < 0.1) {
                image_alpha = 0;
                visible = false;
                x = xpos;
                y = ypos;
                pause = 0;
                con = 1;
            }
        }
        if (con == 1) {
            pause += 1;
            if (pause >= 10) {
                visible = true;
                image_alpha = 0.1;
                con = 2;
            }
        }
        if (con == 2) {
            image_alpha *= 1.4;
            if (image_alpha >= 1) {
                image_alpha = 1;
                con = 0;
                reset = false;
                global.interact = interact::free;
            }
        }
    }
    if (depth_by_y()) scr_depth(*this);
    // Done last, after the slide and the reset, so the wall is where the block ended up in this
    // step.
    if (eng::Instance* s = inst(mysolid)) {
        s->x = x;
        s->y = y;
    }
}

void holemouse_pushblock::draw() {
    if (drawing_off()) return;
    eng::draw_sprite_ext(sprite_index, 0, x, y, 2, 2, 0, image_blend, image_alpha);
    if (flash == 1) {
        // tick() sets flashtimer back to 0 whenever a mouse turns here, which restarts the flash
        // at full strength. It holds for six draws, then shrinks by a tenth per draw and ends
        // below 0.01.
        if (flashtimer == 0) flashalpha = 1;
        flashtimer += 1;
        if (flashtimer > 6) flashalpha *= 0.9;
        if (flashalpha < 0.01) {
            flash = 0;
            flashtimer = 0;
        }
        eng::draw_sprite_ext(sprite_index, 1, x, y, 2, 2, 0, image_blend, flashalpha * image_alpha);
    }
}

void obj_holemouse_block_clockwise::create() {
    // The orientation decides the turn, whatever the class is called: "left" makes turn_by() add
    // 90 degrees, so a mouse running right goes up.
    orientation = "left";
    sprite_index = spr("spr_holemouse_block_left");
    holemouse_pushblock::create();
}

void obj_holemouse_block_clockwise_moveable::create() {
    orientation = "left";
    sprite_index = spr("spr_holemouse_block_left");
    holemouse_pushblock::create();
}

// ---- Fixed tiles ----

obj_holemouse_invis_clockwise::obj_holemouse_invis_clockwise() {
    sprite_index = spr("spr_holemouse_tile_left");
}

void obj_holemouse_invis_clockwise::create() {
    image_alpha = 0.7;
    depth = 850000;
    image_speed = 0;
}

void obj_holemouse_invis_counterclockwise::create() {
    obj_holemouse_invis_clockwise::create();
    // Set after the inherited create(), which has already put the other tile's sprite in place.
    orientation = "right";
    sprite_index = spr("spr_holemouse_tile_right");
}

void obj_holemouse_invis_clockwise::draw() {
    if (drawing_off()) return;
    // A stretched tile is drawn as a grid of 40-pixel cells instead of one enlarged picture: with
    // image_xscale 6 and image_yscale 2 it is three cells in a row.
    for (int i = 0; i < int(image_xscale / 2); ++i)
        for (int j = 0; j < int(image_yscale / 2); ++j)
            eng::draw_sprite_ext(sprite_index, 0, x + 40 * i, y + 40 * j, 2, 2, 0, image_blend, image_alpha);
}

// ---- The mouse ----

obj_holemouse::obj_holemouse() {
    sprite_index = spr("spr_holemouse");
    mask_index = spr("spr_holemouse_mask");
}

// Tells where a hop lands and which way the mouse runs on. The defaults are written first, so a
// room not named here gets (320, 240) heading up. In room_dw_city_mice the landing place depends
// on whether ivrana_scared is above 0.
void holemouse_bounce_target(const std::string& room, double ivrana_scared, double& x, double& y,
                             double& dir) {
    x = 320;
    y = 240;
    dir = 90;
    if (room == "room_dw_city_mice") {
        if (ivrana_scared <= 0) {
            x = 320;
            y = 320;
            dir = 180;
        } else {
            x = 485;
            y = 320;
            dir = 90;
        }
    } else if (room == "room_dw_city_mice2") {
        x = 400;
        y = 222;
        dir = 180;
    }
}

void obj_holemouse::create() {
    direction = 270;
    currentdir = prevdir = 270;
    image_xscale = image_yscale = 2;
    image_speed = 0;
    depth = 800000;
    emergey = y;
    ow::sound("snd_mouse_squeak");
    // The first cell the mouse would enter is the one below its hole. With a turning tile already
    // there it can't come out, so step() keeps it hidden and removes it after ten steps.
    const double bx = x, by = y + kCell;
    // On the third room's towers a mouse rides the platform its hole stands on.
    if (auto* pc = eng::find<obj_masterPlatformController>()) {
        jumppuzzle = 1;
        hastarget = 1;
        // Without a current platform the target stays unset, and end_step() then has nothing to
        // follow.
        if (eng::Instance* p = pc->current()) target = p->id;
    }
    blockedstart = eng::instance_place<obj_holemouse_block_counterclockwise>(*this, bx, by) ||
                   eng::instance_place<obj_holemouse_invis_clockwise>(*this, bx, by);
}

void obj_holemouse::begin_step() {
    // The zone is a tower's rim, 5 pixels round the floor the mice walk: a mouse still wholly
    // on that floor is safe.
    bool off = false;
    eng::with<obj_mouseKiller>([&](obj_mouseKiller& k) {
        const double rim = 5;
        // The whole box must lie inside the zone shrunk by 5 pixels on each side. A mouse that is
        // off this floor counts as fallen only if it also touches the zone, so a tower elsewhere
        // has no effect on it.
        const bool on_floor = bbox_left() >= k.bbox_left() + rim && bbox_right() <= k.bbox_right() - rim &&
                              bbox_top() >= k.bbox_top() + rim && bbox_bottom() <= k.bbox_bottom() - rim;
        if (!on_floor && eng::instances_overlap(*this, k)) off = true;
    });
    if (!off) return;
    visible = false;
    // The falling picture is a new object that takes over the platform target; the mouse itself is
    // gone from here on.
    auto* d = eng::instance_create<obj_holemouse_descend>(x < 260 ? x + 38 : x + 2, x < 260 ? y + 8 : y + 10);
    d->target = target;
    instance_destroy();
}

// Applies one tile's turn. remdir is the heading at the start of the tick and breakcount the
// number of turns since, so both must have been set by tick(). It also refreshes mx and my, which
// tick() uses for the move.
void obj_holemouse::turn_by(const std::string& orientation) {
    if (orientation == "left") {
        direction += 90;
        turndir = "left";
    } else {
        direction -= 90;
        turndir = "right";
    }
    direction = wrap360(direction);
    breakcount += 1;
    // Example: a mouse heading 0 meets two left tiles, reaches 180, and is sent on to 270 instead
    // of straight back.
    if (wrap360(direction - remdir) == 180) direction += 90;  // two tiles in a row would reverse it
    // After four turns the mouse is boxed in and does go back the way it came; this also ends the
    // loop in tick().
    if (breakcount >= 4) {
        direction = remdir + 180;
        if (direction > 360) direction -= 360;
    }
    cell_along(direction, mx, my);
    if (auto* fx = eng::instance_create<obj_afterimage>(x + 20, y + 20)) {
        fx->sprite_index = spr("spr_holemouse_turnrightfx");
        fx->image_index = turndir == "left" ? 0 : 1;
        fx->image_speed = 0;
        fx->image_angle = direction;
        fx->image_xscale = fx->image_yscale = 2;
        fx->depth = depth + 1;
        fx->fadeSpeed = 0.1;
    }
}

// Looks at the cell ahead and turns before entering it, then looks again along the new heading, so
// a mouse never steps onto a turning tile that it has found. The loop ends at a free cell or after
// four turns.
void obj_holemouse::tick() {
    remdir = direction;
    breakcount = 0;
    while (breakcount < 4) {
        cell_along(direction, mx, my);
        eng::Instance* t = eng::instance_place<obj_holemouse_block_counterclockwise>(*this, x + mx, y + my);
        if (!t) t = eng::instance_place<obj_holemouse_invis_clockwise>(*this, x + mx, y + my);
        if (!t) t = eng::instance_place<obj_holemouse_block_clockwise_moveable>(*this, x + mx, y + my);
        if (!t) break;
        t->set_var("flash", 1);
        t->set_var("flashtimer", 0);
        turn_by(orientation_of(*t));
    }
    // A turn costs one tick: the freeze of 2 drops to 1 and the mouse stays put, and on the next
    // tick it reaches 0 and the mouse moves. Running straight, the counter is at or below 0 and
    // never holds it back.
    if (!same_heading(direction, remdir) && turnfreeze <= 0) turnfreeze = 2;
    turnfreeze -= 1;
    if (turnfreeze <= 0) {
        x += mx;
        y += my;
    }
}

void obj_holemouse::step() {
    // Cleared at the start of each step, so a value set by touch_wall() counts only until the next
    // one.
    bouncethisframe = false;
    if (firststep) {
        firststep = false;
        image_alpha = 0;
        turnfreeze = 0;
        turndir = "right";
    }
    if (blockedstart) {
        visible = false;
        timer += 1;
        if (timer >= 10) instance_destroy();
        return;
    }
    const double vx = camerax(), vy = cameray();
    auto& w = eng::world();
    // A mouse is dropped as soon as its position leaves the 640 by 480 view, even if it is still
    // inside the room.
    if (x < vx || x > vx + 640 || y < vy || y > vy + 480 || x < -40 || y < -40 ||
        x > w.room_width() + 40 || y > w.room_height() + 40) {
        instance_destroy();
        return;
    }
    if (con == 0) {
        image_alpha += 0.25;
        y += 4;
        // From alpha 0 this takes six steps and 24 pixels of travel; the position is then set to
        // exactly one cell below the hole, so the run starts on the grid.
        if (image_alpha >= 1.5) {
            image_alpha = 1;
            y = emergey + kCell;
            con = 1;
        }
        return;
    }
    if (con == 1) {
        lifespan -= 1;
        // A mouse that has used up its lifespan keeps running and turning while it fades, and is
        // removed once its alpha is under 0.05.
        if (lifespan < 1) {
            image_alpha *= 0.9;
            if (image_alpha < 0.05) {
                instance_destroy();
                return;
            }
        }
        timer += 1;
        // One tick in every two steps, so a running mouse covers a whole 40-pixel cell at a time.
        if (timer >= 2) {
            timer = 0;
            tick();
        }
        return;
    }
    if (con == 2) {
        // Three steps of vanishing: the mouse rises 12 pixels in all and loses a quarter of its
        // alpha each time.
        depth += 1;
        y -= 4;
        image_alpha -= 0.25;
        deathtimer += 1;
        if (deathtimer >= 3) instance_destroy();
        return;
    }
    if (con == 5) hop();
}

void obj_holemouse::start_hop() {
    double ivs = 0;
    if (auto* c = eng::find<obj_controller_dw_city_mice>()) ivs = c->ivranaScared;
    holemouse_bounce_target(room_name(), ivs, bounceTargetX, bounceTargetY, bounceTargetDir);
    customSprite = spr("spr_holemouse_hop");
    bouncelength = 15;
    ow::sound("snd_mouse_bounce");
    // With -15 at the start and 2 added per step, the height after n steps is n * (n - 16): -64 at
    // the top, at step 8, and 0 again at step 16. That is why the hop ends at 16; changing one of
    // these numbers means changing the others.
    fakeYSpeed = -15;
    bouncefromx = x;
    bouncefromy = y;
    bouncetimer = 0;
    bouncecon = 1;
}

void obj_holemouse::hop() {
    // A fresh hop is set up and makes its first move in the same step.
    if (bouncecon == 0) start_hop();
    if (bouncecon == 1) {
        fakeY += fakeYSpeed;
        fakeYSpeed += 2;
        bouncetimer += 1;
        // The ground position arrives after 15 steps and is capped there, so it waits on the
        // target for the last step of the arc.
        const double t = std::min(1.0, bouncetimer / bouncelength);
        x = bouncefromx + (bounceTargetX - bouncefromx) * t;
        y = bouncefromy + (bounceTargetY - bouncefromy) * t;
        if (bouncetimer >= 16) {
            x = bounceTargetX;
            y = bounceTargetY;
            fakeY = 0;
            fakeYSpeed = 0;
            bouncecon = 2;
            bouncetimer = 0;
        }
        return;
    }
    if (bouncecon == 2) {
        bouncetimer += 1;
        direction = bounceTargetDir;
        if (bounceTargetDir != 90) customSprite = -1;
        // The mouse creeps 4 pixels a step along its new heading, and the block below puts it back
        // on the exact target, so the run starts from the intended cell.
        if (bouncetimer >= 2) {
            double dx, dy;
            cell_along(direction, dx, dy);
            x += dx / 10;
            y += dy / 10;
        }
        if (bouncetimer >= 6) {
            x = bounceTargetX;
            y = bounceTargetY;
            con = 1;
            bouncecon = 0;
            timer = 0;
            customSprite = -1;
            // Flying over the goal sets nointeract even though the mouse isn't taken. In this room
            // it is cleared on landing, so the mouse can scare characters again.
            if (in_room("room_dw_city_mice")) nointeract = false;
        }
    }
}

void obj_holemouse::touch_goal(obj_holemouse_goal&) {
    nointeract = true;
    // A mouse in mid-hop passes over the goal. The exception is a hop that a wall began in this
    // very frame: there the goal wins. The test for 2 keeps a vanishing mouse from scoring again
    // while it still overlaps.
    if (con == 2 || (con == 5 && !bouncethisframe)) return;
    if (!gulped) {
        gulped = true;
        ow::sound("snd_mouse_gulp");
    }
    con = 2;
    if (in_room("room_dw_city_mice")) {
        eng::with<obj_controller_dw_city_mice>([](obj_controller_dw_city_mice& c) { c.victory = 1; });
        // The plot value is only ever raised, so solving the room again later doesn't set the
        // story back.
        if (global.plot < 72) global.plot = 72;
    } else if (in_room("room_dw_city_mice2")) {
        eng::with<obj_controller_city_mice2>([](obj_controller_city_mice2& c) { c.victory = 1; });
        if (global.plot < 77) global.plot = 77;
        // Changes 0 to 0.5 and leaves a higher value as it is.
        if (global.flag[velflags::mice2solved] == 0) global.flag[velflags::mice2solved] = 0.5;
    }
}

void obj_holemouse::touch_follower(obj_caterpillarchara& f) {
    // Only a running mouse scares her. She is hidden rather than destroyed, and the visibility
    // test stops a second mouse from making another scared figure.
    if (con != 1 || nointeract || f.name != "ivrana" || !f.visible) return;
    f.visible = false;
    auto* s = eng::instance_create<obj_ivrana_scared>(f.x, f.y);
    if (in_room("room_dw_city_mice")) s->aim(485, 225);
    else if (in_room("room_dw_city_mice2")) s->alarm[0] = 1;
}

namespace {
// Puts a scared figure in the character's place with the same sprite. The character is destroyed
// last, because its position and sprite are read first.
obj_ivrana_scared* replace_by_scared(eng::Instance& npc) {
    auto* s = eng::instance_create<obj_ivrana_scared>(npc.x, npc.y);
    s->sprite_index = int(npc.sprite_index);
    s->con = 0;
    s->alarm[0] = 1;
    npc.instance_destroy();
    return s;
}
}  // namespace

void obj_holemouse::touch_standing(obj_npc_facing& npc) {
    // A character gets its first 20 counts of lifetimer in peace. The is_alive test matters when a
    // second mouse touches one that has just been replaced.
    if (nointeract || npc.lifetimer <= 20 || !npc.is_alive()) return;
    if (in_room("room_dw_city_mice") && con == 1) {
        auto* s = replace_by_scared(npc);
        s->aim(s->x, s->y);
        s->extflag = "mice1Scare";
        eng::with<obj_controller_dw_city_mice>([](obj_controller_dw_city_mice& c) { c.scaredAgain = 0; });
    } else if (in_room("room_dw_city_mice2") && con == 1 && !d_ex()) {
        // In this room the scare also waits until no dialogue is open.
        replace_by_scared(npc);
        eng::with<obj_controller_city_mice2>([](obj_controller_city_mice2& c) { c.scared = 0; });
    }
}

void obj_holemouse::touch_roomchar(obj_npc_room& npc) {
    if (nointeract || !in_room("room_dw_city_mice2") || !npc.is_alive()) return;
    replace_by_scared(npc);
    eng::with<obj_controller_city_mice2>([](obj_controller_city_mice2& c) { c.scared = 0; });
}

void obj_holemouse::touch_hole(obj_holemouse_generator&) {
    // A mouse heading down is ignored, since that is how mice leave a hole; without this a new one
    // could be caught by the hole it came from.
    if (con != 1 || same_heading(direction, 270)) return;
    if (in_room("room_dw_city_mice3")) {
        y += kCell;
        turn_by("left");
        return;
    }
    con = 5;
    bouncecon = 0;
}

void obj_holemouse::touch_wall(obj_solidblock& w) {
    // Walls don't count until lifespan has fallen below 97, that is, for the first steps of a run.
    // The solids belonging to turning blocks are skipped too, because tick() deals with those
    // blocks.
    if (con != 1 || lifespan >= 97 || invulnerable != 0 || w.is<obj_holemouse_blocksolid>()) return;
    // On the towers the walls keep the player off the void; a mouse leaves a tower by its rim.
    if (jumppuzzle == 1) return;
    con = 5;
    bouncecon = 0;
    bouncethisframe = true;
}

void obj_holemouse::touch_solidenemy(obj_solidenemy&) {
    // From then on touch_wall() ignores walls for this mouse; nothing here sets it back to 0.
    if (in_room("room_dw_city_mice2")) invulnerable = 1;
}

void obj_holemouse::end_step() {
    if (hastarget != 1) return;
    if (eng::Instance* t = inst(target)) {
        // Adds the platform's movement in this step to the mouse's own, so it keeps its place on
        // the platform while it runs.
        x += t->x - t->xprevious;
        y += t->y - t->yprevious;
    }
}

void obj_holemouse::draw() {
    if (drawing_off() || !visible) return;
    if (in_room("room_dw_city_mice2")) scr_depth(*this);
    // currentdir is the drawn angle and may leave the 0 to 360 range on purpose. For a turn from
    // 270 to 0 it becomes -90 and passes through -45 to 0; the next line does the same for 0 to
    // 270, by way of 360 and 315. Without this the picture would jump across the wrap.
    if (same_heading(direction, 0) && currentdir > 260) currentdir = -90;
    if (same_heading(direction, 270) && currentdir < 45) currentdir = 360;
    // Saved before the angle moves on, so the tail is drawn one frame behind the body in a turn.
    prevdir = currentdir;
    const double head = direction;
    if (std::fabs(head - currentdir) <= 90)
        currentdir = scr_approach(currentdir, head, 45);
    else
        currentdir = head + (currentdir < head ? -45 : 45);
    const double cx = x + 20, cy = y + 20;
    auto col = image_blend;
    // The pictures hang from their top-left corner: turn them about the cell's centre.
    auto centred = [&](int sprite, double frame, double yy, double angle) {
        // At angle 0 both offsets are 20 and the picture sits at (x, y). At 90 they are 20 and
        // -20, so the corner moves to the bottom left of the cell and the picture still covers it.
        const double r = angle * M_PI / 180, dx = 20 * std::cos(r) + 20 * std::sin(r),
                     dy = -20 * std::sin(r) + 20 * std::cos(r);
        eng::draw_sprite_ext(sprite, frame, cx - dx, yy - dy, 2, 2, angle, col, image_alpha);
    };
    if (con == 0) {
        centred(spr("spr_holemouse_emerge"), 0, cy, 0);
        return;
    }
    if (con == 2) {
        centred(spr("spr_holemouse_exit"), 0, cy, 0);
        return;
    }
    if (con == 5) {
        eng::draw_set_colour(eng::c_black);
        // The shadow stays at ground level, while the mouse itself is drawn fakeY higher.
        eng::draw_ellipse(x + 10, y + 35, x + 30, y + 40, false);
        if (customSprite >= 0) {
            centred(int(customSprite), 0, cy + fakeY, 0);
            return;
        }
    }
    centred(spr("spr_holemouse_tail"), 0, cy + fakeY, prevdir);
    centred(sprite_index, 0, cy + fakeY, currentdir);
}

// ---- Holes ----

obj_holemouse_generator::obj_holemouse_generator() { sprite_index = spr("spr_holemouse_generator"); }

void obj_holemouse_generator::create() {
    image_xscale = image_yscale = 2;
    image_speed = 0;
    image_index = desIndex;
    depth = 860000;
}

// Opens the door and sets how long mice may come out. The count starts in step() only once the
// door is nearly open.
void obj_holemouse_generator::release(double frames) {
    mousecreate = 1;
    gentimer = frames;
}

void obj_holemouse_generator::step() {
    doorstate = mousecreate == 1 ? 0 : 1;
    if (desIndex <= 1) gentimer -= 1;
    if (gentimer <= 0) mousecreate = 0;
    // One mouse for every five counts: release(30) yields mice at 26, 21, 16, 11, 6 and 1, six in
    // all. The remainder is compared exactly, so the time should be a whole number.
    if (std::fmod(gentimer, 5) == 1 && mousecreate == 1 && closed == 0)
        eng::instance_create<obj_holemouse>(x, y);
    // The door moves one frame per step, towards 0 when open and 5 when shut, and the clamp holds
    // it at either end.
    desIndex += doorstate == 0 ? -1 : 1;
    desIndex = std::clamp(desIndex, 0.0, 5.0);
    image_index = desIndex;
}

obj_holemouse_goal::obj_holemouse_goal() { sprite_index = spr("spr_holemouse_goal"); }

void obj_holemouse_goal::create() {
    image_xscale = image_yscale = 2;
    image_speed = 0;
    image_index = 0;
    depth = 900000;
}

// ---- The bell ----

void obj_resetBell::create() {
    obj_interactablesolid::create();
    sprite_index = spr("spr_mouse_resetbell");
    image_xscale = image_yscale = 2;
    image_speed = 0;
    image_index = 0;
}

void obj_resetBell::user_event(int n) {
    myinteract = 0;
    // Ringing again while the bell is still busy does nothing, so the timer isn't restarted.
    if (n != 0 || play != 0) return;
    ow::sound("snd_bell");
    // Only the flag is set here; each block then runs its own fade and return in step().
    eng::with<obj_holemouse_block_counterclockwise>([](obj_holemouse_block_counterclockwise& b) { b.reset = true; });
    eng::with<obj_holemouse_block_clockwise_moveable>([](obj_holemouse_block_clockwise_moveable& b) { b.reset = true; });
    play = 1;
    // Matches the twenty steps a fully visible block needs for its reset, so the player is held
    // until the blocks are back.
    timer = 20;
    image_speed = 0.25;
}

void obj_resetBell::step() {
    scr_depth(*this);
    if (play != 1) return;
    // Written anew on every step, so the hold is restored if a block that finishes moving has
    // freed interact in the meantime.
    global.interact = interact::scene;
    timer -= 1;
    if (timer <= 0) {
        global.facing = 0;
        global.interact = interact::free;
        play = 0;
    }
}

void obj_resetBell::animation_end() {
    // Stops on the first frame, so one ring plays the animation once.
    image_speed = 0;
    image_index = 0;
}

// ---- The plain block ----

obj_pushable_block::obj_pushable_block() { sprite_index = spr("spr_pushable_block"); }

void obj_pushable_block::create() {
    obj_interactablesolid::create();
    image_xscale = image_yscale = 2;
    // The box edges are inclusive, hence the + 1: edges 100 and 139 make 40. This is measured
    // after the scale is set, because the size tells push_refused() where the next cell begins.
    wd = (bbox_right() + 1 - bbox_left());
    ht = (bbox_bottom() + 1 - bbox_top());
}

void obj_pushable_block::user_event(int n) {
    myinteract = 0;
    if (n != 0 || global.interact != interact::free) return;
    movedir = global.facing;
    const bool refused = push_refused(*this, movedir, wd, ht);
    ow::sound("snd_mouseblock_push");
    if (refused) return;
    global.interact = interact::scene;
    movecourse = 1;
    movetimer = 0;
}

void obj_pushable_block::step() {
    scr_depth(*this);
    if (movecourse != 1) return;
    double dx, dy;
    facing_step(movedir, dx, dy);
    x += dx * movespeed;
    y += dy * movespeed;
    movetimer += 1;
    // The distance of a push is movespeed times movetimertarget, so the two must be changed
    // together to keep the length of a slide. Control returns on the step that completes it.
    if (movetimer >= movetimertarget) {
        movetimer = 0;
        movecourse = 0;
        global.interact = interact::free;
    }
}
