// Set-up code of the cyber city's first half: the doors along the road and into the side
// streets, the shop front's door once the shop has been visited, the pieces the story removes.
#include <string>

#include "engine/base/diag.h"
#include "engine/core/instance.h"
#include "engine/core/world.h"
#include "game/content/npc/obj_readable_room1.h"
#include "game/core/flags.h"
#include "game/core/sound.h"
#include "game/overworld/doors.h"
#include "game/overworld/markers.h"
#include "game/overworld/ow_bridge.h"
#include "game/overworld/room_kit.h"
#include "game/state/globals.h"
#include "game/util/helpers.h"
#include "game/util/names.h"

namespace {
using eng::Instance;
using namespace velflags;

// Two rooms joined both ways: `a`'s door arrives at `b`'s marker A, `b`'s back door at `a`'s B.
void road(const char* a, const char* b, const char* a_door = "door_next", const char* b_door = "door_back") {
    door_to(a, a_door, b, 1);
    door_to(b, b_door, a, 2);
}

bool built(const char* room) {
    const eng::RoomData* r = eng::world().rooms().get(ow::room_index_by_name(room));
    return r && r->loaded;
}

// A door into a room another part of the city brings: until its room exists there is no door
// (a door into nothing would strand the player), and the gap says so once.
void door_when_built(const char* room, double x, double y, double xs, double ys, const char* to,
                     double entrance, bool (*stands)() = nullptr) {
    on_enter(room, [=] {
        if (stands && !stands()) return;
        if (!built(to)) {
            eng::report_not_built(to);
            return;
        }
        auto* d = eng::instance_create<obj_doorAny>(x, y);
        d->image_xscale = xs;
        d->image_yscale = ys;
        d->frame_read = 1;
        d->doorRoom = ow::room_index_by_name(to);
        d->doorEntrance = entrance;
    });
}

const bool registered = [] {
    road("room_dw_city_intro", "room_dw_city_split");
    road("room_dw_city_split", "room_dw_city_entrance");
    road("room_dw_city_entrance", "room_dw_city_traffic_1");
    road("room_dw_city_traffic_1", "room_dw_city_roadblock");
    road("room_dw_city_roadblock", "room_dw_city_hacker");
    road("room_dw_city_hacker", "room_dw_city_big_1");
    road("room_dw_city_big_1", "room_dw_city_traffic_2");
    door_to("room_dw_city_treasure", "door_back", "room_dw_city_big_1", 23);
    door_to("room_dw_city_zunka_akwen_fun_1", "door_back", "room_dw_city_big_1", 24);
    door_to("room_dw_city_mirrorfriend", "door_back", "room_dw_city_traffic_2", 23);
    door_to("room_dw_city_mirrorfriend", "door_next", "room_dw_city_big_2", 24);
    door_to("room_dw_city_big_2", "door_back", "room_dw_city_mirrorfriend", 2);
    road("room_dw_city_big_2", "room_dw_city_big_3");
    door_to("room_dw_city_big_2", "door_shop", "room_dw_city_jubbert_shop_exterior", 1);
    door_to("room_dw_city_jubbert_shop_exterior", "door_back", "room_dw_city_big_2", 3);
    door_to("room_dw_city_big_3", "door_house", "room_dw_city_jubbert_house", 3);
    door_to("room_dw_city_jubbert_house", "door_back", "room_dw_city_big_3", 3);
    door_to("room_dw_city_man", "door_back", "room_dw_city_traffic_3", 24);
    road("room_dw_city_traffic_3", "room_dw_city_mice");
    road("room_dw_city_mice", "room_dw_city_queen_drunk");
    road("room_dw_city_queen_drunk", "room_dw_city_savepoint");
    road("room_dw_city_savepoint", "room_dw_city_mice2");
    door_to("room_dw_city_savepoint", "door_clikkit", "room_dw_city_clikkit", 24);
    door_to("room_dw_city_clikkit", "door_savepoint", "room_dw_city_savepoint", 24);
    // The tower platforms lie up the clikkit street's stairs. The stairs land by the console
    // (marker A): the room's east door only opens onto the hidden path, sealed by the fake wall
    // until the puzzle is solved, so landing there left Vrell with no way to the console.
    door_to("room_dw_city_clikkit", "door_mice3", "room_dw_city_mice3", 1);
    door_when_built("room_dw_city_mice2", 1260, 160, 1, 10, "room_dw_city_ulwick", 1);
    // The east door opens onto the letter-key street only once the story has come there by the
    // crossing; before that it would skip the tower, the alley and both rides. The alternate
    // route skips them anyway and goes on east this way to the cheese maze's foes.
    door_when_built("room_dw_city_clikkit", 940, 160, 1, 13, "room_dw_city_monologue", 24, [] {
        return global.plot >= 90 || (global.flag[sidebprogress] >= 1 && global.flag[sidebfailed] == 0);
    });
    // The side street's door picks its room by the rules of its kind; the first of them
    // leads to the dog's street.
    on_enter("room_dw_city_traffic_3", [] {
        if (!built("room_dw_city_dog_traffic")) {
            eng::report_not_built("room_dw_city_dog_traffic");
            return;
        }
        auto* d = eng::instance_create<obj_doorw_musfade>(160, 940);
        d->image_xscale = 10;
    });

    // While the alternate route silences these streets their music object goes, all music freed.
    for (const char* r : {"room_dw_city_big_2", "room_dw_city_mirrorfriend", "room_dw_city_traffic_2"})
        on_create(r, "area_music", [](Instance& m) {
            if (global.flag[sidebprogress] == 3 && global.flag[sidebfailed] == 0) {
                snd_free_all();
                m.instance_destroy();
            }
        });
    // The street's salesman wears the pink look; the alternate route takes him away.
    on_create("room_dw_city_big_2", "pitchel_pink", [](Instance& n) {
        if (global.flag[sidebprogress] > 2) return n.instance_destroy();
        n.sprite_index = spr("spr_npc_pitchel_pink");
        scr_depth(n);
    });

    // The road crew's two sweepers face each other; their tags pick their lines. The left one
    // turns round where it stands (its picture's origin is its left edge).
    on_create("room_dw_city_roadblock", "crew_left", [](Instance& a) {
        a.x += a.sprite_width();
        a.image_xscale = -2;
        a.set_var("extflag", eng::Value("left"));
    });
    on_create("room_dw_city_roadblock", "crew_right",
              [](Instance& a) { a.set_var("extflag", eng::Value("right")); });

    // After the first visit the shop's examinable door gives way to a real one that fades
    // the music on the way in.
    on_enter("room_dw_city_jubbert_shop_exterior", [] {
        if (global.flag[salesmanshopvisit] < 1) return;
        eng::with<obj_readable_room1>([](obj_readable_room1& z) {
            auto* d = eng::instance_create<obj_doorw_musfade>(z.x, z.y - 20);
            d->image_xscale = z.image_xscale;
            d->image_yscale = 2;
            z.instance_destroy();
        });
    });
    return true;
}();
}  // namespace
