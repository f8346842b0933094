// Set-up code of Hoxby's castle room and of the old and spare layouts nothing leads into: the
// watching screens of the old fight room and the old battle room, and the street whose cars run
// sideways from the start.
#include <string>

#include "engine/core/instance.h"
#include "game/overworld/room_kit.h"

namespace {
using eng::Instance;

void selector(const char* room, const char* screen, double value) {
    on_create(room, screen, [value](Instance& s) { s.set_var("extflag", value); });
}

const bool registered = [] {
    // Hoxby's room chomps when its door is touched.
    before_create("room_cc_hoxby", "door_hall", [](Instance& d) { d.set_var("doorSound", 254.0); });
    const char* fight = "room_dw_cyber_pobapobaden_fight";
    selector(fight, "screen_1", 7);
    selector(fight, "screen_2", 7);
    selector(fight, "screen_4", 7);
    // The big screen: one creation code per instance, so both settings go together.
    on_create(fight, "screen_3", [](Instance& s) {
        s.set_var("extflag", 5.0);
        s.image_xscale = s.image_yscale = 4;
    });
    door_to(fight, "door_next", "room_dw_cyber_musical_door", 2);
    selector("room_dw_cyber_zinkat_battle_og", "screen_1", 2);
    selector("room_dw_cyber_zinkat_battle_og", "screen_2", 1);
    // The cars are laid out downwards first, then turn.
    on_create("room_dw_city_sidewayscars", "gen_right",
              [](Instance& g) { g.set_var("cartype", std::string("right")); });
    on_create("room_dw_city_sidewayscars", "gen_left",
              [](Instance& g) { g.set_var("cartype", std::string("left")); });
    return true;
}();

}  // namespace
