/*
 * Supplies the invisible spots that rooms are entered at, plain sprites placed by code, and the
 * checkpoints the player touches. Entrance codes are turned into marker types by a lookup, the
 * scr_ functions share one maker that differs in scale, speed and depth, and the checkpoints agree
 * among themselves on which was touched last.
 */
#include "game/overworld/markers.h"

#include "engine/assets/sprite_index.h"
#include "engine/core/world.h"
#include "game/overworld/camera.h"
#include "game/overworld/obj_mainchara.h"
#include "game/overworld/ow_bridge.h"
#include "game/util/helpers.h"

VEL_REGISTER(obj_markerparent) {}

// Set in the base constructor, so the lettered markers get the sprite without any code of their
// own.
obj_markerparent::obj_markerparent() { sprite_index = eng::sprite_find("spr_marker"); }
obj_charmarker::obj_charmarker() { sprite_index = eng::sprite_find("spr_marker"); }
VEL_REGISTER(obj_markerA) {}
VEL_REGISTER(obj_markerB) {}
VEL_REGISTER(obj_markerC) {}
VEL_REGISTER(obj_markerD) {}
VEL_REGISTER(obj_markerE) {}
VEL_REGISTER(obj_markerF) {}
VEL_REGISTER(obj_markerr) {}
VEL_REGISTER(obj_markers) {}
VEL_REGISTER(obj_markert) {}
VEL_REGISTER(obj_markeru) {}
VEL_REGISTER(obj_markerv) {}
VEL_REGISTER(obj_markerw) {}
VEL_REGISTER(obj_markerX) {}
VEL_REGISTER(obj_markerAny) {}
VEL_REGISTER(obj_marker) {}
VEL_REGISTER(obj_charmarker) {
    // Ties touching the player to on_player, which is what keeps lastmarker up to date.
    f.collision<obj_mainchara>(&obj_charmarker::on_player);
}

void obj_charmarker::create() {
    visible = false;  // a checkpoint, not scenery
    lastmarker = -1;
    // Saves the placed height before y may be overwritten below.
    goal_y_pos = y;
    if (ow::current_room_id() != 20133) {
        // Starts the marker at the camera's y and stretches it tenfold vertically, so the player
        // touches it by crossing its x over a tall band rather than at one exact height.
        y = cameray();
        image_yscale = 10;
    }
}

void obj_charmarker::on_player(obj_mainchara&) {
    if (char_ != 0) return;
    // Clears every checkpoint first, this one included, then marks this one, so at most one holds
    // 1 afterwards. The reverse order would wipe the new mark.
    eng::with<obj_charmarker>([](obj_charmarker& m) { m.lastmarker = -1; });
    lastmarker = 1;
}

// Codes follow the letter's place in the alphabet: A is 1, F is 6, r is 18 and X is 24. Codes in
// between, such as 7 to 17, return null, and the caller must then fall back on obj_markerAny.
eng::TypeInfo* ow_marker_type_for_code(int code) {
    switch (code) {
        case 1:
            return &obj_markerA::static_type();
        case 2:
            return &obj_markerB::static_type();
        case 3:
            return &obj_markerC::static_type();
        case 4:
            return &obj_markerD::static_type();
        case 5:
            return &obj_markerE::static_type();
        case 6:
            return &obj_markerF::static_type();
        case 18:
            return &obj_markerr::static_type();
        case 19:
            return &obj_markers::static_type();
        case 20:
            return &obj_markert::static_type();
        case 21:
            return &obj_markeru::static_type();
        case 22:
            return &obj_markerv::static_type();
        case 23:
            return &obj_markerw::static_type();
        case 24:
            return &obj_markerX::static_type();
        default:
            return nullptr;
    }
}

// Sets sprite, both scales and speed in one place, because obj_marker has no create of its own.
// Depth is left to the callers.
static obj_marker* make(double x, double y, int sprite, double scale, double speed) {
    auto* m = eng::instance_create<obj_marker>(x, y);
    m->sprite_index = sprite;
    m->image_xscale = m->image_yscale = scale;
    m->image_speed = speed;
    return m;
}

obj_marker* scr_marker(double x, double y, int s) { return make(x, y, s, 1, 0); }
obj_marker* scr_marker_animated(double x, double y, int s, double speed) {
    auto* m = make(x, y, s, 1, speed);
    // Called once the sprite and scale are final. scr_marker and scr_dark_marker skip this step
    // and keep the depth the instance was created with.
    scr_depth(*m);
    return m;
}
obj_marker* scr_dark_marker(double x, double y, int s) { return make(x, y, s, 2, 0); }
obj_marker* scr_dark_marker_animated(double x, double y, int s, double speed) {
    auto* m = make(x, y, s, 2, speed);
    scr_depth(*m);
    return m;
}
obj_marker* scr_dark_marker_depth(double x, double y, double depth, int s) {
    auto* m = make(x, y, s, 2, 0);
    // Uses the caller's depth as given, with no scr_depth call that could replace it.
    m->depth = depth;
    return m;
}
