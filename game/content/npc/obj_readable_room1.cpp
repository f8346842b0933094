/*
 * Runs the invisible examine zones: create prepares a zone or turns it into a crossing, talk asks
 * the room blocks in turn for a text, and step frees the player when the box is gone. A block can
 * end the talk itself by setting end to left, or suppress the box with skip.
 */
#include "game/content/npc/obj_readable_room1.h"

#include "engine/core/world.h"
#include "game/content/npc/looks_darkworld.h"
#include "game/content/npc/talk_kit.h"
#include "game/state/globals.h"
#include "game/core/interact_states.h"
#include "game/core/user_events.h"
#include "game/overworld/dw_crossing.h"
#include "game/text/msg.h"
#include "game/util/helpers.h"

VEL_REGISTER(obj_readable_room1) {}

void zones_count_up(bool (*pick)(const obj_readable_room1&)) {
    eng::with<obj_readable_room1>([pick](obj_readable_room1& z) {
        // The null test comes first, so pick is called only when there is one.
        if (!pick || pick(z)) z.tempvar += 1;
    });
}

// The zone's area at scale 1 is its placeholder's 20 x 20 box.
obj_readable_room1::obj_readable_room1() { sprite_index = npc::spr("spr_readable_zone"); }

void obj_readable_room1::create() {
    myinteract = 0;
    image_speed = 0;
    read = 0;
    tempvar = 0;
    // A tag the room file gives the zone is already set: it picks the zone's lines.
    mydialoguer = -1;
    skip = 0;
    selfdestruct = false;
    visible = false;
    // The closet spot of the school corridor is a crossing, not a text.
    if (npc::in_room("room_schooldoor") && x >= 270 && x <= 470) {
        // From x 270 to 470, both included, the crossing takes over the zone's place and scale, so
        // it keeps the area set in the room. Returning at once keeps the later setup off the
        // destroyed zone.
        auto* t = eng::instance_create<obj_dw_transition_interactable>(x, y);
        t->image_xscale = image_xscale;
        t->image_yscale = image_yscale;
        instance_destroy();
        return;
    }
    zone_looks_darkworld(*this);
    sort_depth_ = zone_sorts_its_depth();
}

void obj_readable_room1::step() {
    if (myinteract == 3 && !d_ex()) {
        global.interact = interact::free;
        myinteract = 0;
        npc::player_onebuffer(3);
        // The zone outlives the talk briefly: alarm 0 is set here and alarm_event then destroys
        // it.
        if (selfdestruct) alarm[0] = 2;
    }
    if (sort_depth_) scr_depth(*this);
}

void obj_readable_room1::alarm_event(int n) {
    if (n == 0) instance_destroy();
}

void obj_readable_room1::talk() {
    myinteract = 3;
    global.msc = 0;
    global.typer = global.darkzone == 1 ? 6 : 5;
    global.fe = 0;
    global.fc = 0;
    global.interact = interact::scene;
    npc::poke("obj_darkcontroller", "charcon", 0);
    msgsetloc(0, "* (You aren't sure what to make of it.)/%",
              "obj_readable_room1_slash_Other_10_line_1_0");
    ZoneEnd end = ZoneEnd::box;
    examine_home(*this, end) || examine_town(*this, end) || examine_store(*this, end) ||
        examine_castletown(*this, end) || examine_city(*this, end) || examine_mansion(*this, end);
    if (end == ZoneEnd::left) return;
    if (skip == 0) mydialoguer = ow_open_dialogue();
    read += 1;
    // Control returns at once, but myinteract is still 3; step resets it when it finds no box
    // open.
    if (skip == 1) {
        global.interact = interact::free;
        skip = 0;
    }
}

void obj_readable_room1::user_event(int n) {
    if (n == uev::interactable::talk) talk();
}
