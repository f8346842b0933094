// The city streets' cars: two lanes of the second street and the third street's fast lanes
// drive other cars than the standard one. The long street holds the rival after its first ride.
#include "game/hazards/traffic/traffic.h"
#include "game/state/globals.h"
#include "game/story/city/city_scenes.h"
#include "game/overworld/room_kit.h"
#include "game/util/names.h"

namespace {
void car_look(const char* room, const char* generator, const char* sprite) {
    before_create(room, generator, [sprite](eng::Instance& g) {
        static_cast<obj_traffic_car_generator&>(g).car_sprite = spr(sprite);
    });
}

const bool registered = [] {
    car_look("room_dw_city_traffic_2", "gen_3_0", "spr_traffic_car_b");
    car_look("room_dw_city_traffic_2", "gen_4_0", "spr_traffic_car_c");
    for (const char* g : {"gen_2_0", "gen_2_1", "gen_2_2", "gen_2_3", "gen_2_4"})
        car_look("room_dw_city_traffic_3", g, "spr_traffic_car_c");
    on_enter("room_dw_city_traffic_4", [] {
        if (global.plot >= 80 && global.plot < 83) obj_ch2_city04::on_street();
    });
    return true;
}();
}  // namespace
