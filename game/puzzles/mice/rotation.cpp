/*
 * Builds rings of tiles, slides them from slot to slot and lets a lever drive each ring. The
 * rotation state sits on the tiles as named fields, so blocks and plain markers can ride the same
 * ring. Control runs one way: the lever sets its track's move, the track copies that to every tile
 * and runs the slide routine, and the track's moving flag tells the lever when the ring is at
 * rest. Tiles hold absolute positions, so the track also passes its own displacement on to them at
 * the end of the step.
 */
#include "game/puzzles/mice/rotation.h"

#include <string>

#include "engine/base/random.h"
#include "engine/core/world.h"
#include "engine/render/draw_sprite.h"
#include "game/core/find.h"
#include "game/core/flags.h"
#include "game/core/input.h"
#include "game/core/interact_states.h"
#include "game/overworld/markers.h"
#include "game/puzzles/mice/holemouse.h"
#include "game/state/globals.h"
#include "game/text/obj_dialoguer.h"
#include "game/util/helpers.h"
#include "game/util/names.h"

// The shared base is not registered as a type, so each track adds the base's fields to its own.
VEL_REGISTER(obj_rotationTile_track1) { rotation_track::fields(f); }
VEL_REGISTER(obj_rotationTile_track2) { rotation_track::fields(f); }
VEL_REGISTER(obj_rotationTile_track3) { rotation_track::fields(f); }
VEL_REGISTER(obj_rotationController_track) {}

namespace {
double num(const eng::Instance& t, const std::string& name) {
    eng::Value v;
    t.get_field(name, v);
    return v.num();
}
void put(eng::Instance& t, const std::string& name, double v) { t.set_var(name, v); }
// Names too long to sit inside a string without the heap, made once: every rotating tile
// reads them every frame.
const std::string& current_position() {
    static const std::string s = "__currentposition";
    return s;
}
const std::string& position_frames() {
    static const std::string s = "__positionframes";
    return s;
}

// Axis "x" and k 3 give "__positionx3"; the setter and the reader both go through here, so the
// names can't drift apart.
std::string slot_name(const char* axis, int k) { return std::string("__position") + axis + std::to_string(k); }
double slot(const eng::Instance& t, const char* axis, double k) {
    return num(t, slot_name(axis, int(k)).c_str());
}
}  // namespace

// Can be called again to change rings. Slots left over from a longer ring are harmless, because
// __positionmax bounds every lookup: ten slots give 9.
void mouse_tile_set_ring(eng::Instance& t, const std::vector<std::array<double, 2>>& slots) {
    for (size_t k = 0; k < slots.size(); ++k) {
        t.set_var(slot_name("x", int(k)), slots[k][0]);
        t.set_var(slot_name("y", int(k)), slots[k][1]);
    }
    put(t, "__positionmax", double(slots.size()) - 1);
}

// Gives the tile a default ring of eight cells around a square and resets all its state, so it
// must run before a ring or a starting slot of the tile's own is set.
void scr_mouse_tile_rotation_init(eng::Instance& t) {
    mouse_tile_set_ring(t, {{0, 0}, {40, 0}, {80, 0}, {80, 40}, {80, 80}, {40, 80}, {0, 80}, {0, 40}});
    put(t, current_position(), 0);
    put(t, "__nextposition", 0);
    put(t, "__move", 0);
    put(t, position_frames(), 20);
    put(t, "__con", 0);
    put(t, "__movetimer", 0);
    put(t, "__movedx", 0);
    put(t, "__movedy", 0);
    put(t, "__nextmovedx", 0);
    put(t, "__nextmovedy", 0);
    put(t, "__init", 0);
}

void scr_mouse_tile_rotation_step(eng::Instance& t) {
    const double cur = num(t, current_position());
    // The tile is created at the carrier's origin; its first call moves it out to its slot and
    // records that offset as the start of the next slide.
    if (num(t, "__init") == 0) {
        const double dx = slot(t, "x", cur), dy = slot(t, "y", cur);
        t.x += dx;
        t.y += dy;
        put(t, "__movedx", dx);
        put(t, "__movedy", dy);
        put(t, "__nextposition", cur);
        put(t, "__init", 1);
    }
    const double mv = num(t, "__move"), maxp = num(t, "__positionmax");
    // A new move is read only at rest, so a slide that has begun runs to its end even if move
    // drops to 0.
    if (num(t, "__con") == 0 && mv != 0) {
        double next = cur + mv;
        // The ring closes on itself: with __positionmax 9, a move of 1 from slot 9 gives 10 and
        // wraps to 0, and a move of -1 from 0 gives 9.
        if (next < 0) next = maxp;
        if (next > maxp) next = 0;
        put(t, "__nextposition", next);
        // A ring with a single slot wraps back to where it is, and no slide is started.
        if (next != cur) {
            put(t, "__nextmovedx", slot(t, "x", next));
            put(t, "__nextmovedy", slot(t, "y", next));
            put(t, "__movetimer", 0);
            put(t, "__con", 1);
        }
    }
    // Reached in the same call that started the slide, so that call already makes the first of its
    // moves.
    if (num(t, "__con") == 1) {
        const double frames = num(t, position_frames());
        const double timer = num(t, "__movetimer") + 1;
        const double ndx = num(t, "__nextmovedx"), ndy = num(t, "__nextmovedy");
        // Neighbouring slots lie 40 apart, so over 20 calls each adds exactly 2 pixels. The tile
        // is never snapped to its slot at the end; it lands there because the parts add up.
        t.x += (ndx - num(t, "__movedx")) / frames;
        t.y += (ndy - num(t, "__movedy")) / frames;
        put(t, "__movetimer", timer);
        if (timer >= frames) {
            put(t, "__movetimer", 0);
            put(t, "__con", 0);
            put(t, "__movedx", ndx);
            put(t, "__movedy", ndy);
            put(t, current_position(), num(t, "__nextposition"));
        }
    }
}

// ---- Tracks ----

std::vector<std::array<double, 2>> obj_rotationTile_track1::slots() const {
    // The ten cells around the edge of a block three wide and four high. The number of slots must
    // match the length of kinds(), which build() indexes in parallel.
    return {{0, 0}, {40, 0}, {80, 0}, {80, 40}, {80, 80}, {80, 120}, {40, 120}, {0, 120}, {0, 80}, {0, 40}};
}
std::vector<std::array<double, 2>> obj_rotationTile_track2::slots() const {
    // All eight cells of a block two wide and four high, so this ring has no empty middle.
    return {{0, 0}, {40, 0}, {40, 40}, {40, 80}, {40, 120}, {0, 120}, {0, 80}, {0, 40}};
}
std::vector<std::array<double, 2>> obj_rotationTile_track3::slots() const {
    // Three by three without the top left corner; the ring folds through the centre cell instead,
    // which keeps each neighbour 40 away.
    return {{40, 0}, {80, 0}, {80, 40}, {80, 80}, {40, 80}, {0, 80}, {0, 40}, {40, 40}};
}

void rotation_track::create() {
    // Takes the tail of the type's own name: obj_rotationTile_track2 shows
    // spr_rotationTile_track2. A type derived from this one must keep the prefix.
    sprite_index = spr(std::string("spr_rotationTile_") + type_info().name.substr(std::string("obj_rotationTile_").size()));
    image_xscale = image_yscale = 2;
    image_speed = 0;
    depth = 900000;
}

void rotation_track::build() {
    const auto ring = slots();
    const std::string k = kinds();
    const int n = int(ring.size());
    // One random shift for the whole ring, so no two tiles share a slot and their order is kept.
    // With ten tiles and a shift of 8, tile 3 starts in slot 11 % 10 = 1.
    const int r = eng::irandom(n - 2);
    for (int i = 0; i < n; ++i) {
        eng::Instance* t = nullptr;
        if (k[size_t(i)] == 'A')
            t = eng::instance_create<obj_holemouse_block_counterclockwise>(x, y);
        else if (k[size_t(i)] == 'C')
            t = eng::instance_create<obj_holemouse_block_clockwise>(x, y);
        else
            t = scr_marker(x, y, spr("spr_holemouse_blank"));
        // The order matters: init resets the ring and the slot, so both are set after it.
        scr_mouse_tile_rotation_init(*t);
        mouse_tile_set_ring(*t, ring);
        put(*t, current_position(), double((i + r) % n));
        tile.push_back(t->id);
        tiletype.push_back(k[size_t(i)] == 'A' ? 1 : k[size_t(i)] == 'C' ? 2 : 0);
    }
    // Reaches every marker in the room, not just the blanks made here.
    eng::with<obj_marker>([](obj_marker& m) { m.visible = false; });
    visible = true;
    init = 1;
}

void rotation_track::step() {
    if (init == 0) build();
    // Two passes make a slide of 20 calls last about ten frames. A slide starts in the second
    // pass, and since 20 is even it ends in a first pass; the second pass then hands over the
    // current move before another slide can start. An odd frame count would let a stale move start
    // one.
    for (double id : tile)
        if (eng::Instance* t = inst(id)) scr_mouse_tile_rotation_step(*t);
    for (double id : tile)
        if (eng::Instance* t = inst(id)) {
            put(*t, "__move", move);
            scr_mouse_tile_rotation_step(*t);
        }
    // All tiles start and stop together, so the first one speaks for the ring.
    eng::Instance* t0 = tile.empty() ? nullptr : inst(tile[0]);
    moving = t0 && num(*t0, "__con") == 1;
}

void rotation_track::end_step() {
    for (double id : tile)
        if (eng::Instance* t = inst(id)) {
            // Adds the track's displacement instead of setting a position, which would wipe out
            // the slot offset and any slide under way.
            t->x += x - xprevious;
            t->y += y - yprevious;
            t->image_alpha = image_alpha;
            t->image_blend = image_blend;
        }
}

void rotation_track::destroy() {
    // The track owns its tiles, and they go with it.
    for (double id : tile) safe_delete(id);
}

// ---- The lever ----

obj_rotationController_track::obj_rotationController_track() { sprite_index = spr("spr_rotationController"); }

void obj_rotationController_track::create() {
    obj_interactablesolid::create();
    image_xscale = image_yscale = 2;
    image_speed = 0;
}

rotation_track* obj_rotationController_track::track() const {
    // Null when nothing has that name or when it is not a track, so every caller tests the result.
    return dynamic_cast<rotation_track*>(find_named(controlled));
}

// Leaves global.interact alone; whoever calls this decides who gets control next.
void obj_rotationController_track::disengage() {
    rotate = false;
    if (rotation_track* t = track()) t->move = 0;
}

void obj_rotationController_track::user_event(int n) {
    myinteract = 0;
    if (n != 0 || d_ex() || rotate || timer <= 1 || global.flag[velflags::mice2solved] >= 1) return;
    // step() takes one off each frame and its key tests want a value below 0, so the press that
    // engages the lever can't also release it.
    buffer = 3;
    global.interact = interact::scene;
    rotate = true;
    timer = 0;
}

void obj_rotationController_track::step() {
    scr_depth(*this);
    if (buffer > -5) buffer -= 1;
    if (timer < 999) timer += 1;
    if (mytimer > 0) mytimer -= 1;
    left = right = down = false;
    rotation_track* t = track();
    auto* hole = eng::find<obj_holemouse_generator>();
    const bool mice = eng::exists<obj_holemouse>();
    if (rotate) {
        global.interact = interact::scene;
        // Mice are let out only when the ring is at rest and none is out yet; mytimer then shuts
        // out turning and letting go for the next 20 frames.
        if (down_p() && t && !t->moving && !d_ex() && mytimer <= 0 && !mice && buffer < 0) {
            mytimer = 20;
            buffer = 3;
            if (hole) hole->release(20);
            t->move = 0;
            down = true;
        }
        if (t && hole && hole->desIndex == 5 && !d_ex() && mytimer <= 0) {
            if (left_h()) {
                buffer = 3;
                t->move = -1;
            }
            if (right_h()) {
                buffer = 3;
                t->move = 1;
            }
        }
        // Asks again instead of using mice, which was read before release() was called.
        if (t && (eng::exists<obj_holemouse>() || d_ex() || mytimer > 0)) t->move = 0;
        // Neither key or both keys held stops the ring, so it turns only as long as one direction
        // is held.
        if (t && left_h() == right_h()) t->move = 0;
        if ((button1_p() || button2_p()) && timer > 1 && mytimer <= 0 && !eng::exists<obj_holemouse>() && !d_ex() &&
            buffer < 0) {
            buffer = 3;
            disengage();
            global.interact = interact::free;
        }
    }
    // Read back from the track after all the vetoes above, so an arrow lights only for a turn that
    // was really allowed.
    if (t) {
        right = t->move == 1;
        left = t->move == -1;
        t->image_index = rotate ? 1 : 0;
    }
    // Keeps the down arrow lit while the hole's timer runs, not just in the frame of the press.
    if (hole && hole->gentimer > 0) down = true;
}

void obj_rotationController_track::draw() {
    if (drawing_off()) return;
    eng::draw_sprite_ext(sprite_index, rotate ? 0 : 1, x, y, 2, 2, 0, image_blend, image_alpha);
    if (!rotate) return;
    const int arrows = spr("spr_rotationController_directions");
    if (left) eng::draw_sprite_ext(arrows, 0, x + 6, y + 20, 2, 2, 0, eng::c_white, 1);
    if (right) eng::draw_sprite_ext(arrows, 2, x + 6, y + 20, 2, 2, 0, eng::c_white, 1);
    if (down) eng::draw_sprite_ext(arrows, 1, x + 6, y + 20, 2, 2, 0, eng::c_white, 1);
}
