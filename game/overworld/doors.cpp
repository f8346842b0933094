/*
 * Takes the player from room to room when he touches a door. Touch takes control, lays a fade
 * cover and starts an alarm, and the open event then settles delay, sounds and music fade. When
 * alarm 2 runs out, the arrive event records entrance, facing and entry freeze, and go changes the
 * room. Door kinds differ mainly in way(), which finds the target by steps in the room order, by
 * index or from a rule table. A door without a target, or a change the engine refuses, gives
 * control back to the player.
 */
#include "game/overworld/doors.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/assets/sprite_index.h"
#include "engine/base/mathx.h"
#include "engine/core/world.h"
#include "game/core/flags.h"
#include "game/state/globals.h"
#include "game/core/input.h"
#include "game/core/interact_states.h"
#include "game/core/user_events.h"
#include "game/overworld/obj_mainchara.h"
#include "game/overworld/ow_bridge.h"

obj_doorparent::obj_doorparent() {
    sprite_index = eng::sprite_find("spr_doortrigger");
    // The default target is the room after the current one. obj_doorAny uses it when neither its
    // frame nor anything else sets doorRoom.
    doorRoom = eng::world().rooms().next(eng::world().room());
}

VEL_REGISTER(obj_doorparent) {}
VEL_REGISTER(obj_doorA) {}
VEL_REGISTER(obj_doorB) {}
VEL_REGISTER(obj_doorC) {}
VEL_REGISTER(obj_doorD) {}
VEL_REGISTER(obj_doorE) {}
VEL_REGISTER(obj_doorF) {}
VEL_REGISTER(obj_doorA_musfade) {}
VEL_REGISTER(obj_doorB_musfade) {}
VEL_REGISTER(obj_doorC_musfade) {}
VEL_REGISTER(obj_doorD_musfade) {}
VEL_REGISTER(obj_doorAny) {}
VEL_REGISTER(obj_doorroutedparent) {}
VEL_REGISTER(obj_doorX) {}
VEL_REGISTER(obj_doorX_musfade) {}
VEL_REGISTER(obj_doorw_musfade) {}
VEL_REGISTER(obj_doorW) {}
VEL_REGISTER(obj_event_room) {}

void obj_event_room::create() {
    con = 0;
    timer = 0;
    talked = 0;
    entrance = global.entrance;
}

int ow_entrance_code(const eng::Value& v) {
    if (!v.is_string()) return eng::to_int(v.num());
    const std::string& s = v.string_ref();
    if (s.empty()) return 0;
    // Only the first letter counts, in either case: "A" and "a" give 65 - 64 = 1, "D" gives 4. The
    // cast is needed because toupper is undefined for negative char values.
    return std::toupper(static_cast<unsigned char>(s[0])) - 64;
}

static void bullets_inactive() { ow::set_on_all("obj_overworldbulletparent", "active", 0); }

// The number -1 stands for no sound. A string is used as the sound's name, and other numbers are
// passed on in text form.
static void play_if_set(const eng::Value& s) {
    if (s.is_string()) {
        ow::sound(s.string_ref());
    } else if (s.num() != -1) {
        ow::sound(s.str());
    }
}

void obj_doorparent::user_event(int n) {
    if (n == uev::door::touch) {
        // Touch repeats while contact lasts, so a spent door has to return before it takes control
        // or lays another cover.
        if (spent == 1) return;
        if (is<obj_doorA>()) bullets_inactive();
        global.interact = interact::door;
        // A cover every frame of contact: the first, paced by the exit, is black on the frame
        // the room changes; those laid after it darken the room sooner.
        ow::create_named("obj_fadeout", eng::world().room_state().views[0].x, eng::world().room_state().views[0].y);
        if (musfade()) ow::mus_volume(global.currentsong[1], 0, 14);
        // Only the first contact starts the alarms; restarting them each frame would put the room
        // change off for as long as contact lasts. own_delay goes in before the open event, which
        // may replace it with doorDelay.
        if (touched == 0) {
            alarm[2] = own_delay();
            if (musfade()) alarm[3] = 14;
            user_event(uev::door::open);
            touched = 1;
        }
    } else if (n == uev::door::open) {
        if (!(button2_h() && button3_h()))
            eng::with<obj_mainchara>([](obj_mainchara& p) { p.roomenterfreezeend = 1; });
        // A preset overwrites the delays and sounds given to this door, while other values leave
        // them alone. Preset 2 does not touch doorSound2.
        if (doorPreset == 1) {
            doorDelay = 14;
            doorPostDelay = 6;
            doorSound = "snd_dooropen";
            doorSound2 = "snd_doorclose";
        } else if (doorPreset == 2) {
            doorDelay = 16;
            doorPostDelay = 6;
            doorSound = "snd_doorpassage";
        }
        if (doorFadeMusic.truthy()) {
            alarm[3] = int(doorFadeMusicTime);
            ow::mus_volume(global.currentsong[1], 0, doorFadeMusicTime);
            // Keeps the room change behind alarm 3, which frees the song. With preset 2 and a fade
            // time of 20, the delay of 16 is raised to 21, one frame after the fade ends.
            if (doorDelay <= doorFadeMusicTime) doorDelay = doorFadeMusicTime + 1;
        }
        if (doorDelay > 0) alarm[2] = int(doorDelay);
        play_if_set(doorSound);
        eng::TypeInfo* fade = eng::type_find("obj_fadeout");
        if (fade && eng::world().exists(*fade)) {
            // One frame earlier on macOS, where the fade is shown a frame late.
#ifdef __APPLE__
            double k = 1;
#else
            double k = 0;
#endif
            // Spreads the fade over the time left on the alarm: 16 frames with k = 0 give 1/16 =
            // 0.0625 per frame. The check below keeps a zero or negative count out of the
            // division.
            double denom = alarm[2] - k;
            if (denom > 0)
                for (eng::Instance* i : eng::world().snapshot(fade))
                    i->set_var("fadespeed", 1.0 / denom);
        }
        bullets_inactive();
    } else if (n == uev::door::arrive) {
        if (doorEntrance.is_string() || doorEntrance.num() != -1)
            global.entrance = ow_entrance_code(doorEntrance);
        play_if_set(doorSound2);
        if (doorFacing != -1) global.facing = doorFacing;
        // A post delay of 1 or less is stored as -10, not as itself; preset 1 or 2 stores 6.
        global.flag[entryfreeze] = doorPostDelay > 1 ? doorPostDelay : -10;
    }
}

void obj_doorparent::alarm_event(int n) {
    if (n == 2) {
        // The order matters. own_code is the fallback, arrive may replace it with doorEntrance,
        // and go writes the entrance from way() last. If way() finds no room, go leaves the
        // earlier value in place.
        global.entrance = own_code();
        if (is<obj_doorB>()) bullets_inactive();
        before_record();
        user_event(uev::door::arrive);
        ow::create_named("obj_persistentfadein", 0, 0);
        go();
    } else if (n == 3) {
        ow::snd_free(global.currentsong[0]);
    }
}

int obj_doorparent::arrival_code() const {
    // The number -1 means that no entrance was given, so the door kind's own code is used. A given
    // entrance wins over that code.
    if (doorEntrance.is_string() || doorEntrance.num() != -1) return ow_entrance_code(doorEntrance);
    return own_code();
}

DoorWay obj_doorparent::way() const {
    DoorWay w;
    w.entrance = arrival_code();
    w.why = "a door of no kind";
    return w;
}

// A door that leads nowhere gives control back rather than leave the player frozen behind
// the fade for good, and says where it meant to go. It stays spent so it cannot start
// again at once.
static void dead_end(obj_doorparent& d, const std::string& target) {
    global.interact = interact::free;
    d.spent = 1;
    const eng::RoomData* here = eng::world().room_data();
    std::fprintf(stderr, "door %s in %s leads to no room: %s\n", d.object_name().c_str(),
                 here ? here->name.c_str() : "?", target.c_str());
}

void obj_doorparent::go() {
    const DoorWay w = way();
    if (w.room < 0) return dead_end(*this, w.why);
    global.entrance = w.entrance;
    eng::world().goto_room(w.room);
}

// A room change the engine refused (a room with nothing to stand on) leaves the player where
// he is: the cover that was to hide the change goes, control comes back, and a door already
// walked through stays spent so the player is not frozen again while he stands on it.
static const bool refused_handler_installed = [] {
    (void)eng::set_room_refused_handler([](const eng::RoomData&) {
        global.interact = interact::free;
        if (eng::TypeInfo* fade = eng::type_find("obj_fadeout"))
            for (eng::Instance* f : eng::world().snapshot(fade)) eng::world().destroy(*f);
        eng::with<obj_doorparent>([](obj_doorparent& d) {
            if (d.touched == 1) d.spent = 1;
        });
    });
    return true;
}();

static DoorWay by_order(const obj_doorparent& d, int step) {
    DoorWay w;
    w.entrance = d.arrival_code();
    auto& order = eng::world().rooms();
    int r = eng::world().room();
    // A step of -2 asks for the previous room twice. The loop stops at the first negative index,
    // so the order is not queried again once the walk has left it.
    for (int k = 0; k < std::abs(step) && r >= 0; ++k)
        r = step > 0 ? order.next(r) : order.previous(r);
    w.room = r;
    if (r < 0)
        w.why = std::string(step > 0 ? "past the end" : "before the start") + " of the room order (" +
                (step > 0 ? "+" : "") + std::to_string(step) + ")";
    return w;
}
// step_ is looked up in the class that gets the body, so each door kind moves by its own amount.
#define OW_GO(N) \
    DoorWay N::way() const { return by_order(*this, step_); }
OW_GO(obj_doorA)
OW_GO(obj_doorB)
OW_GO(obj_doorC)
OW_GO(obj_doorD)
OW_GO(obj_doorE)
OW_GO(obj_doorF)
OW_GO(obj_doorA_musfade)
OW_GO(obj_doorB_musfade)
OW_GO(obj_doorC_musfade)
OW_GO(obj_doorD_musfade)
#undef OW_GO

void obj_doorAny::create() {
    visible = false;
    image_speed = 0;
}

void obj_doorAny::step() {
    // Runs once, on the first step and not in create, so a frame assigned to the door after create
    // still counts.
    if (frame_read) return;
    frame_read = 1;
    int fr = int(image_index);
    static const int offs[7] = {0, 1, -1, 2, -2, 3, -3};
    // Odd frames lead forward and even ones back: frame 3 gives +2, frame 4 gives -2, and the
    // frame number is also the entrance code. Other frames leave doorRoom and doorEntrance as they
    // were. The offset is added to the room index itself, unlike in by_order, which follows the
    // room order.
    if (fr >= 1 && fr <= 6) {
        doorRoom = eng::world().room() + offs[fr];
        doorEntrance = fr;
    }
}

DoorWay obj_doorAny::way() const {
    // Frame 0 without a code from the room arrives at code 1 (set by the leave alarm).
    DoorWay w;
    w.entrance = arrival_code();
    int target = int(doorRoom);
    // The index may come from plain addition and name no room, so it is looked up before use.
    if (target >= 0 && eng::world().rooms().get(target)) w.room = target;
    else w.why = "room index " + std::to_string(target);
    return w;
}

DoorWay obj_doorroutedparent::way() const {
    DoorWay w;
    w.entrance = arrival_code();
    const eng::RoomData* rd = eng::world().room_data();
    if (!rd) return w;
    int code = -1;
    std::string target = ow_route(table(), rd->name, *this, code);
    // Still -1 means that no matching rule set a code, and the door's arrival code stands.
    if (code != -1) w.entrance = code;
    if (target.empty()) {
        w.why = "no rule for this room";
        return w;
    }
    w.room = eng::world().rooms().find(target);
    if (w.room < 0) w.why = target;
    return w;
}

// The search does not stop at a match, so the last fitting rule wins and exceptions must come
// after the general rule. The code is kept separately: if an early rule sets code 2 and a later
// match has -1, the result is the later target with code 2. Without a match the target is empty
// and code is unchanged.
std::string ow_route(int kind, const std::string& room, const obj_doorroutedparent& door,
                     int& code) {
    std::string target;
    for (const OwRouteRule& r : ow_route_table(kind)) {
        if (r.room != room) continue;
        if (r.cond && !r.cond(door)) continue;
        target = r.target;
        if (r.code != -1) code = r.code;
    }
    return target;
}
