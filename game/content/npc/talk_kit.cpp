/*
 * Gives talk scripts small helpers that reach the player, the text system and other instances
 * through globals and type lookups. Absence is tolerated: without a player the coordinates read 0,
 * and a poke at an unknown type changes nothing.
 */
#include "game/content/npc/talk_kit.h"
#include "engine/core/world.h"
#include "game/core/gamestart.h"
#include "game/state/globals.h"
#include "game/text/dialogue_table.h"
#include "game/text/speaker.h"
#include "game/core/trophies.h"
#include "game/overworld/obj_mainchara.h"

namespace npc {

bool looks(const eng::Instance& self, const char* sprite) {
    int s = spr(sprite);
    // The negative check comes first, so an instance whose sprite_index is -1 does not match a
    // name that also yields -1.
    return s >= 0 && self.sprite_index == s;
}

void show(eng::Instance& self, const char* sprite) { self.sprite_index = spr(sprite); }

void player_onebuffer(double frames) {
    eng::with<obj_mainchara>([frames](obj_mainchara& p) { p.onebuffer = frames; });
}

double player_x() {
    auto* p = eng::find<obj_mainchara>();
    return p ? p->x : 0;
}

bool zunka() { return scr_havechar(2) != 0; }

bool tagged(const eng::Value& tag, const char* text) {
    return tag.is_string() && tag.string_ref() == text;
}

void by_id(eng::Instance& self, double id) {
    global.msc = id;
    scr_text(self, id);
}

double player_y() {
    auto* p = eng::find<obj_mainchara>();
    return p ? p->y : 0;
}

void nameless_voice() { scr_speaker("no_name"); }

void trophy(double id, double counter_flag) {
    eng::with<obj_event_manager>(
        [&](obj_event_manager& m) { m.trigger_event(0, id, counter_flag); });
}

bool poke(std::string_view type, const std::string& field, const eng::Value& value) {
    const eng::TypeInfo* t = eng::type_find(type);
    if (!t) return false;
    bool any = false;
    // Dead or inactive instances are passed over and do not count, so a type with only those
    // yields false.
    for (eng::Instance* i : eng::world().snapshot(t))
        if (i->is_alive() && i->is_active()) {
            i->set_var(field, value);
            any = true;
        }
    return any;
}

}  // namespace npc
