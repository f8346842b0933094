#include "game/content/npc/obj_npc_dwyla.h"

#include "engine/core/world.h"
#include "game/core/user_events.h"
#include "game/text/obj_dialoguer.h"

VEL_REGISTER(obj_npc_dwyla) {}

void obj_npc_dwyla::create() {
    obj_npc_room::create();
    con = -1;
}

void obj_npc_dwyla::step() {
    // While a second talk is pending or open the player stays held: only the ordinary state
    // gives control back when the box goes.
    if (con == -1) obj_npc_room::step();
    if (con == 0 && !eng::exists<obj_dialoguer>()) {
        con = 1;
        user_event(uev::interactable::talk);
    }
    if (con == 1 && !eng::exists<obj_dialoguer>()) con = -1;
}

void obj_npc_dwyla::user_event(int n) {
    if (n != uev::interactable::talk) return obj_npc_room::user_event(n);
    if (con == -1) return talk();
    follow_up_talk(1043);
}
