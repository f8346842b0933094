/*
 * Runs a cycle of towers through one controller, which keeps tower ids in plat and counts the
 * current one from 1. A tower builds its hole, tiles, switch and ring on its first step, then
 * moves through numbered phases: rising, waiting, sliding, standing, falling. The controller
 * pushes the living towers on by one phase when makenewplatform is raised, which a tower that
 * timed out does for itself. Switches add to the room controller's micescore. Ring turning goes
 * through function pointers that may be null, so tower code tests them before use.
 */
#include "game/story/city/mice3_towers.h"

#include <algorithm>
#include <cmath>

#include "engine/base/color.h"
#include "engine/base/diag.h"
#include "engine/base/random.h"
#include "engine/core/collision.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/console.h"
#include "engine/render/draw_sprite.h"
#include "game/core/find.h"
#include "game/core/flags.h"
#include "game/cutscene/actor.h"
#include "game/cutscene/motion.h"
#include "game/overworld/markers.h"
#include "game/overworld/obj_mainchara.h"
#include "game/overworld/ow_bridge.h"
#include "game/screen/screen_fx.h"
#include "game/state/globals.h"
#include "game/story/city/mice3_puzzle.h"
#include "game/util/helpers.h"
#include "game/util/names.h"
#include "game/util/tweens.h"

namespace {
// A piece of the mouse-puzzle area by name; said once while that area is not built.
eng::Instance* piece(const char* type, double x, double y) {
    eng::Instance* i = ow::create_named(type, x, y);
    if (!i) eng::report_not_built(type);
    return i;
}

obj_masterPlatformController* platforms() { return eng::find<obj_masterPlatformController>(); }

// One tower layout. The ring string has one letter per slot, so its length must equal slots.
// Positions in fixed and hole_x are offsets from the tower's corner, while landings holds the
// values that set_up may turn into a switch height.
struct Pattern {
    int slots;
    const char* ring;  // E empty, C clockwise, A counterclockwise
    double hole_x;
    std::vector<std::pair<char, std::pair<double, double>>> fixed;
    std::vector<double> landings;
    bool centre_block;
};

// Entries 0 to 3 are the random layouts and 4 is the starter; other numbers are clamped into that
// range. The table is a function static, so the returned reference stays valid after the call.
const Pattern& pattern_of(int n) {
    static const std::vector<std::pair<char, std::pair<double, double>>> c5 = {
        {'C', {0, 0}}, {'C', {80, 0}}, {'C', {0, 160}}, {'C', {40, 160}}, {'C', {80, 160}}};
    static const std::vector<std::pair<char, std::pair<double, double>>> a2c3 = {
        {'A', {40, 0}}, {'A', {80, 0}}, {'C', {0, 160}}, {'C', {40, 160}}, {'C', {80, 160}}};
    static const std::vector<std::pair<char, std::pair<double, double>>> starter = {
        {'A', {0, 0}}, {'A', {80, 0}}, {'C', {0, 160}}, {'C', {40, 160}}, {'C', {80, 160}}};
    static const Pattern p[5] = {
        {8, "EEEECEAC", 40, c5, {260, 300}, false},
        {6, "CCEEEE", 40, c5, {220, 260, 300}, false},
        {8, "EEAEEEAC", 0, a2c3, {260, 300}, false},
        {8, "EEEEEEAC", 0, a2c3, {220, 300}, true},
        {8, "EEEEECCE", 40, starter, {260}, false},
    };
    return p[std::clamp(n, 0, 4)];
}

// Slot offsets run clockwise on screen from the top left corner, in cells of 40. ring8 goes round
// a 3 by 3 square and ring6 round a 3 by 2 one, so the next index is always the neighbouring slot.
const double ring8[8][2] = {{0, 0}, {40, 0}, {80, 0}, {80, 40}, {80, 80}, {40, 80}, {0, 80}, {0, 40}};
const double ring6[6][2] = {{0, 0}, {40, 0}, {80, 0}, {80, 40}, {40, 40}, {0, 40}};

bool hole_mice_exist() { return exists_named("obj_holemouse"); }
}  // namespace

// point counts from 1, as micescore does after its first increment. Values outside 1 to 10 are
// clamped, so an eleventh point would repeat the last sound rather than read past the array.
const char* mice3_letter_sound(int point) {
    static const char* sounds[10] = {"snd_speak_and_spell_I", "snd_speak_and_spell_L", "snd_speak_and_spell_O",
                                     "snd_speak_and_spell_V", "snd_speak_and_spell_E", "snd_speak_and_spell_M",
                                     "snd_speak_and_spell_O", "snd_speak_and_spell_U", "snd_speak_and_spell_S",
                                     "snd_speak_and_spell_E"};
    return sounds[std::clamp(point, 1, 10) - 1];
}

// A function static is built on first use, so the pointers can be filled in during static
// initialisation whatever order the source files are initialised in.
Mice3RingCalls& mice3_ring_calls() {
    static Mice3RingCalls calls;
    return calls;
}

// ---- The platform controller ----

VEL_REGISTER(obj_masterPlatformController) {}

// Once the puzzle is solved and the plot has reached 78, no towers are made and plat stays empty.
// Otherwise the first tower starts in phase 3, already current, and the second in phase 1, waiting
// on the right. init and active are left at 0, so step idles until init becomes 1.
void obj_masterPlatformController::create() {
    if (flag(mice3solved) != 0 && global.plot >= 78) return;
    auto* first = eng::instance_create<obj_rotationtile_tower>(160, 240);
    first->phase = 3;
    first->starter = 1;
    auto* second = eng::instance_create<obj_rotationtile_tower>(380, 240);
    second->phase = 1;
    plat = {double(first->id), double(second->id)};
    currentPlatform = 1;
    waitbuffer = 0;
    makenewplatform = 0;
    init = 0;
    active = 0;
}

// currentPlatform counts from 1 and plat from 0, so with currentPlatform 1 this reads plat[0], and
// next() reads plat[1].
eng::Instance* obj_masterPlatformController::current() const {
    const size_t i = size_t(currentPlatform) - 1;
    return i < plat.size() ? inst(plat[i]) : nullptr;
}
eng::Instance* obj_masterPlatformController::next() const {
    const size_t i = size_t(currentPlatform);
    return i < plat.size() ? inst(plat[i]) : nullptr;
}

// Adding one phase sends the current tower from 3 to 4 and the waiting one from 1 to 2. The new
// tower must be created after that loop, or it would be moved on too and skip its rise.
void obj_masterPlatformController::advance() {
    eng::with<obj_rotationtile_tower>([](obj_rotationtile_tower& t) { t.phase = t.phase + 1; });
    currentPlatform = currentPlatform + 1;
    auto* t = eng::instance_create<obj_rotationtile_tower>(640, 480);
    t->phase = 0;
    // The new tower goes in the slot that next() reads: when currentPlatform becomes 2, that is
    // plat[2], and the list grows to fit.
    if (plat.size() <= size_t(currentPlatform)) plat.resize(size_t(currentPlatform) + 1, eng::noone);
    plat[size_t(currentPlatform)] = t->id;
    makenewplatform = 0;
    // An unfrozen new tower needs 18 steps to go from (640, 480) to (380, 240), so a wait of 30
    // keeps the next advance from catching it in phase 0.
    waitbuffer = 30;
}

void obj_masterPlatformController::step() {
    // Runs once, because init moves on to 2. The room controller's standing figure is swapped for
    // the jumping Ivrana at the same height, 4 to the right, and its position is read before it is
    // destroyed. Without a figure she appears at (278, 254).
    if (init == 1) {
        eng::Instance* figure = nullptr;
        if (auto* c = eng::find<obj_controller_city_mice3>()) figure = inst(c->ivrana);
        const double fx = figure ? figure->x + 4 : 278, fy = figure ? figure->y : 254;
        if (eng::Instance* iv = piece("obj_ivrana_scared", fx, fy)) {
            iv->set_var("hastarget", eng::Value(1.0));
            iv->set_var("jumppuzzle", eng::Value(1.0));
            iv->set_var("target", eng::Value(plat.empty() ? double(eng::noone) : plat[0]));
            ivrana = iv->id;
        }
        if (figure) figure->instance_destroy();
        active = 1;
        init = 2;
    }
    if (active != 1) return;
    waitbuffer = waitbuffer - 1;
    // A request made during the wait or a freeze isn't lost: makenewplatform stays 1 until
    // advance() clears it.
    if (makenewplatform == 1 && waitbuffer <= 0 && freeze == 0) advance();
}

// ---- A tower ----

VEL_REGISTER(obj_rotationtile_tower) {}

obj_rotationtile_tower::obj_rotationtile_tower() {
    image_xscale = 2;
    image_yscale = 2;
    depth = 900000;
}

// Called from the first step rather than on creation, because whoever creates the tower assigns
// starter and phase only after instance_create has returned.
void obj_rotationtile_tower::set_up() {
    setup = 1;
    sprite_index = spr("spr_mice3_tower");
    pattern = starter == 1 ? 4 : eng::irandom(3);
    const Pattern& p = pattern_of(int(pattern));
    rottype = p.slots == 8 ? 0 : 1;
    patidealy = p.landings[size_t(eng::irandom(int(p.landings.size()) - 1))];
    if (eng::Instance* h = piece("obj_holemouse_generator", x + p.hole_x, y)) hole = h->id;
    for (const auto& f : p.fixed) {
        const char* kind = f.first == 'C' ? "obj_holemouse_invis_clockwise" : "obj_holemouse_invis_counterclockwise";
        if (eng::Instance* t = piece(kind, x + f.second.first, y + f.second.second)) staticTile.push_back(t->id);
    }
    if (p.centre_block)
        if (eng::Instance* t = piece("obj_holemouse_block_clockwise", x + 40, y + 80)) staticTile.push_back(t->id);
    // The landing value fixes the switch height. The starter tower at (160, 240) has landing 260,
    // so its switch goes to x 280 and y 240 + 260 - 180 = 320.
    auto* s = eng::instance_create<obj_mice3_platSwitch>(x + 120, y + patidealy - 180);
    puzSwitch = s->id;
    // The ring starts at a random turn; its last offset never comes up.
    const int n = p.slots;
    ring_offset = eng::irandom(n - 2);
    tile.assign(size_t(n), eng::noone);
    tilemax = n;
    // The eight-slot ring begins 40 below the tower's top and the six-slot ring 80 below it.
    const double top = rottype == 0 ? y + 40 : y + 80;
    std::vector<std::array<double, 2>> ring;
    for (int k = 0; k < n; ++k) ring.push_back(n == 8 ? std::array<double, 2>{ring8[k][0], ring8[k][1]}
                                                      : std::array<double, 2>{ring6[k][0], ring6[k][1]});
    const Mice3RingCalls& calls = mice3_ring_calls();
    for (int i = 0; i < n; ++i) {
        // Turns the letters round the ring by the offset. With 8 slots and offset 3, letter 7
        // lands in slot (7 + 3) % 8 = 2.
        const int slot = (i + int(ring_offset)) % n;
        // A ring tile starts at the ring's corner; its first rotation sub-step takes it to its slot.
        const double tx = calls.join ? x : x + ring[size_t(slot)][0];
        const double ty = calls.join ? top : top + ring[size_t(slot)][1];
        const char k = p.ring[i];
        eng::Instance* t = nullptr;
        // An empty slot still gets an instance, so the ring keeps one entry per slot and the gaps
        // turn along with the blocks.
        if (k == 'E') {
            t = eng::instance_create<obj_marker>(tx, ty);
        } else {
            t = piece(k == 'C' ? "obj_holemouse_block_clockwise" : "obj_holemouse_block_counterclockwise", tx, ty);
        }
        if (!t) continue;
        tile[size_t(i)] = t->id;
        if (calls.join) calls.join(*t, ring, slot);
        else eng::report_not_built("scr_mouse_tile_rotation_init");
    }
    // The killer sits 5 up and left of the tower, the same offset that end_step uses to keep it in
    // place. It is hidden, and its sprite depends on the platform.
    auto* k = eng::instance_create<obj_mouseKiller>(x - 5, y - 5);
    const auto plat_kind = eng::platform_kind();
    k->sprite_index = spr(plat_kind == eng::PlatformKind::ps4 || plat_kind == eng::PlatformKind::ps5
                              ? "spr_mouseKiller_generous"
                              : "spr_mouseKiller");
    k->visible = false;
    mouseKiller = k->id;
    eng::with<obj_marker>([](obj_marker& m) { m.visible = false; });
}

// Order matters here. Ring tiles take a first sub-step without a new request, then the phase moves
// the tower, then unsuitable requests are cleared, and only then does the second sub-step hand
// over move.
void obj_rotationtile_tower::step() {
    // The tower is white at y 240 or above and darkens on the way down: y 360 gives half black and
    // y 480 full black.
    image_blend = eng::merge_colour(eng::c_white, eng::c_black, std::max(0.0, (y - 240) / 240));
    if (setup == 0) set_up();
    ring_step(false);
    phase_step();
    // phase_step may have destroyed this tower, and its tiles with it, so nothing below may run in
    // that case.
    if (!is_alive()) return;
    if (eng::keyboard_check_pressed(70)) falltimer = 465;
    const obj_mouseTowerTrigger* console = eng::find<obj_mouseTowerTrigger>();
    eng::Value creating;
    eng::Instance* h = inst(hole);
    const bool releasing = h && h->get_field("mousecreate", creating) && creating.is_number() && creating.num() == 1;
    // The ring may start a turn only on a standing tower that hasn't failed, with no mice out or
    // being released and the console not blocked.
    if (releasing || hole_mice_exist() || phase < 3 || failure == 1 || (console && console->blocked == 1)) move = 0;
    ring_step(true);
    eng::Value con;
    // Ring tiles are all handed the same move, so the first one speaks for the whole ring. If it
    // is gone, moving is 0.
    eng::Instance* t0 = tile.empty() ? nullptr : inst(tile[0]);
    moving = t0 && t0->get_field("__con", con) && con.is_number() && con.num() == 1 ? 1 : 0;
}

// With no step function the ring stands still, and the gap is reported only when a turn was
// actually asked for.
void obj_rotationtile_tower::ring_step(bool set_move) {
    const Mice3RingCalls& calls = mice3_ring_calls();
    if (!calls.step) {
        if (move != 0) eng::report_not_built("scr_mouse_tile_rotation_step");
        return;
    }
    for (double id : tile)
        if (eng::Instance* t = inst(id)) calls.step(*t, move, set_move);
}

// Phase 1 has no branch because a waiting tower leaves it only through the controller's advance().
// Phases 3.5 and 4 run on in the same step, so a timed-out tower closes its hole, scatters its
// mice and starts to fall at once.
void obj_rotationtile_tower::phase_step() {
    obj_masterPlatformController* pc = platforms();
    if (phase == 0) {
        if (freeze == 0) {
            timer = timer + 1;
            if (x > 380) x = x - std::max(4.0, 20 - timer / 2);
            else x = 380;
            if (y > 242) y = y + (240 - y) / 4;
            else y = 240;
        }
        if (x <= 380 && y <= 240) {
            x = 380;
            y = 240;
            timer = 0;
            phase = 1;
        }
        return;
    }
    if (phase == 2) {
        // The slide from 380 to 160 covers 220 at 10 a step, so it takes 22 steps.
        x = x - 10;
        if (x <= 160) {
            x = 160;
            phase = 3;
        }
        return;
    }
    if (phase == 3) {
        if (freeze == 0) falltimer = falltimer + 1;
        // The shake is set around 160 afresh each step, so it can't drift. With the default
        // threshold of 480 it warns for 90 counted steps.
        if (falltimer >= 390) x = 160 + eng::random_range(-2, 2);
        if (falltimer >= fallthreshhold) phase = 3.5;
        else return;
    }
    if (phase == 3.5) {
        failure = 1;
        if (eng::Instance* hh = inst(hole)) hh->set_var("closed", eng::Value(1.0));
        if (hole_mice_exist()) {
            ow::sound("snd_mouse_squeak");
            // Each mouse leaps off as a fading copy in an arc down out of the room.
            const double floor_y = eng::world().room_height();
            // Counting down keeps the remaining indices valid while mice are being destroyed.
            for (int n = count_named("obj_holemouse") - 1; n >= 0; --n) {
                eng::Instance* m = find_named("obj_holemouse", n);
                if (!m) continue;
                obj_marker* copy = scr_dark_marker(m->x, m->y, spr("spr_holemouse_emerge"));
                scr_jump_to_point(*copy, m->x + eng::random_range(-40, 40), floor_y + 2 * copy->sprite_height(), 20, 16);
                scr_doom(*copy, 16);
                m->instance_destroy();
            }
        }
        phase = 4;
    }
    if (phase == 4) {
        gravity = 1.5;
        gravity_direction = 270;
        if (eng::Instance* hh = inst(hole)) hh->set_var("closed", eng::Value(1.0));
        // A failed tower stays in phase 4, shaking as it falls, and asks for a replacement only
        // once it is past y 600. A tower dropped by advance() instead drifts left in phase 5 and
        // asks for nothing, since its successor is already on the way.
        if (failure == 1) {
            x = 160 + eng::random_range(-2, 2);
            if (y >= 600) {
                if (pc) pc->makenewplatform = 1;
                instance_destroy();
            }
            return;
        }
        set_hspeed(-8);
        phase = 5;
    }
    if (phase == 5 && y >= 600) instance_destroy();
}

// Parts are shifted by the distance the tower moved this step rather than set to fixed places, so
// ring tiles keep the progress of their own turning. They also copy the tower's tint and alpha.
void obj_rotationtile_tower::end_step() {
    if (setup == 0) return;
    const double dx = x - xprevious, dy = y - yprevious;
    auto carry = [&](double id) {
        if (eng::Instance* i = inst(id)) {
            i->x = i->x + dx;
            i->y = i->y + dy;
            i->image_alpha = image_alpha;
            i->image_blend = image_blend;
        }
    };
    for (double t : tile) carry(t);
    for (double t : staticTile) carry(t);
    carry(hole);
    carry(puzSwitch);
    // One less than the tower's depth draws the switch just in front of it, replacing the depth
    // given in the switch's constructor.
    if (eng::Instance* s = inst(puzSwitch)) s->depth = depth - 1;
    if (eng::Instance* k = inst(mouseKiller)) {
        k->x = x - 5;
        k->y = y - 5;
    }
}

void obj_rotationtile_tower::destroy() {
    for (double t : tile)
        if (eng::Instance* i = inst(t)) i->instance_destroy();
    if (eng::Instance* k = inst(mouseKiller)) k->instance_destroy();
}

void obj_rotationtile_tower::draw() {
    draw_self();
    if (setup == 0) return;
    // Frames come in pairs: 0 and 1 for the six-slot ring, 2 and 3 for the eight-slot one. The odd
    // frame shows while the console is turning this very tower.
    double frame = rottype == 1 ? 0 : 2;
    if (const obj_mouseTowerTrigger* c = eng::find<obj_mouseTowerTrigger>())
        if (c->rotate && c->controlled == id) frame += 1;
    eng::draw_sprite_ext(spr("spr_mice3Tracks"), frame, x, y, 2, 2, 0, image_blend, 1);
}

// ---- The switch ----

VEL_REGISTER(obj_mice3_platSwitch) {}

obj_mice3_platSwitch::obj_mice3_platSwitch() {
    image_xscale = 2;
    image_yscale = 2;
    image_speed = 0;
    depth = 80000;
    sprite_index = spr("spr_mice3_platswitch");
}

// The switch latches: toggle never returns to 0 here, so one switch gives at most one point
// however often it is touched. toggle also serves as the picture index, which is why image_speed
// is 0.
void obj_mice3_platSwitch::step() {
    bool pressed = eng::place_meeting<obj_mainchara>(*this, x, y) || eng::place_meeting<obj_marker>(*this, x, y) ||
                   eng::place_meeting<obj_actor>(*this, x, y) || eng::place_meeting<obj_trigger_area>(*this, x, y);
    if (!pressed)
        if (eng::Instance* iv = find_named("obj_ivrana_scared")) {
            eng::Value jumpy;
            // Ivrana counts only once she has landed, so flying over the switch in mid-leap
            // doesn't press it. A missing jumpy field is taken as landed.
            const bool landed = !iv->get_field("jumpy", jumpy) || !jumpy.is_number() || jumpy.num() == 0;
            pressed = landed && eng::instances_overlap(*this, *iv);
        }
    if (pressed && toggle == 0)
        if (auto* c = eng::find<obj_controller_city_mice3>()) {
            c->micescore = c->micescore + 1;
            ow::sound(mice3_letter_sound(int(c->micescore)));
        }
    if (pressed) toggle = 1;
    image_index = toggle;
}

// ---- Falling mice, the tower of mice, the temporary bridge ----

VEL_REGISTER(obj_mouseKiller) {}

VEL_REGISTER(obj_holemouse_descend) {}

// The negative vertical scale turns the climbing sprite upside down for a mouse on its way down.
obj_holemouse_descend::obj_holemouse_descend() {
    image_xscale = 2;
    image_yscale = -2;
}

void obj_holemouse_descend::create() {
    sprite_index = spr(x > 260 ? "spr_holemouse_climb_l" : "spr_holemouse_climb_r");
    set_vspeed(16);
}

// Adds the target's own movement to the mouse's fall, so it keeps its place relative to a moving
// target.
void obj_holemouse_descend::end_step() {
    if (eng::Instance* t = inst(target)) {
        x = x + (t->x - t->xprevious);
        y = y + (t->y - t->yprevious);
    }
}

void obj_holemouse_descend::draw() {
    // Below y 400 the mouse darkens: y 440 gives (440 - 200) / 480 = 0.5, and from y 680 it is
    // black.
    const eng::Color tint =
        y > 400 ? eng::merge_colour(eng::c_white, eng::c_black, std::min(1.0, (y - 200) / 480)) : eng::c_white;
    eng::draw_sprite_ext(sprite_index, image_index, x, y, image_xscale, image_yscale, 0, tint, image_alpha);
}

VEL_REGISTER(obj_tower_o_mice) {}

obj_tower_o_mice::obj_tower_o_mice() {
    image_xscale = 2;
    image_yscale = 2;
}

void obj_tower_o_mice::create() {
    sprite_index = spr("spr_tower_o_mice");
    ow::sound("snd_mouse_squeak");
}

// While con is 0 the pile stays under its rider. Setting con to 1 lets go: it gets a small push,
// then gains 5% sideways and 10% downward speed each step until it has left the room.
void obj_tower_o_mice::step() {
    if (con == 0) {
        if (eng::Instance* iv = inst(rider)) {
            x = iv->x + 18;
            y = iv->y + 80;
        }
        return;
    }
    if (con == 1) {
        set_hspeed(0.5);
        set_vspeed(2);
        con = 2;
    }
    set_hspeed(hspeed() * 1.05);
    set_vspeed(vspeed() * 1.1);
    if (y > eng::world().room_height()) instance_destroy();
}

VEL_REGISTER(obj_mice3_tempBridge) {}

obj_mice3_tempBridge::obj_mice3_tempBridge() {
    image_xscale = 2;
    image_yscale = 2;
}

void obj_mice3_tempBridge::create() {
    sprite_index = spr("spr_dw_city_mice3fakeplat");
    ow::sound("snd_impact");
    eng::instance_create<obj_shake>(0, 0);
}

// The bridge holds until Ivrana has touched it and left. It then loses a tenth of its alpha per
// step and is gone after 44 steps; if she comes back on, the fading pauses.
void obj_mice3_tempBridge::step() {
    eng::Instance* iv = find_named("obj_ivrana_scared");
    const bool on = iv && eng::instances_overlap(*this, *iv);
    if (on) touched = 1;
    if (touched == 1 && !on) {
        image_alpha *= 0.9;
        if (image_alpha < 0.01) instance_destroy();
    }
}
