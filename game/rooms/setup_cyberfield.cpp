// Set-up code of the cyber field's rooms: the rides' settings and their landing places, the
// keyboard rooms' road triggers, the figures that come and go with the story.
#include <string>

#include "engine/core/instance.h"
#include "engine/core/world.h"
#include "game/content/npc/obj_npc_room.h"
#include "game/content/npc/obj_npc_room_animated.h"
#include "game/minigames/teacup.h"
#include "game/overworld/room_kit.h"
#include "game/state/globals.h"
#include "game/util/helpers.h"
#include "game/util/names.h"

namespace {
using eng::Instance;

obj_teacup& ride(Instance& i) { return static_cast<obj_teacup&>(i); }

// A landing spot bound to the n-th ride of the room (rides stand before the spots in the file).
void spot(const std::string& room, const std::string& name, int teacup, bool end, double member, double dx,
          double dy) {
    before_create(room, name, [=](Instance& s) {
        auto& ls = static_cast<obj_teacup_landingspot&>(s);
        obj_teacup* t = eng::find<obj_teacup>(teacup);
        ls.rideEnd = end;
        ls.partyMember = member;
        if (!t) return;
        ls.teacupTarget = t->id;
        ls.x = t->x + dx;
        ls.y = (end ? t->endY : t->y) + dy - 64;
    });
}

void road_trigger(const char* room) {
    on_create(room, "road_trigger", [](Instance& t) {
        t.sprite_index = spr("spr_solidblock");
        t.image_xscale = 1;
        t.image_yscale = 14;
    });
}

const bool registered = [] {
    // The connector: the Zapkids cower until the Queen has gone; then one stands up.
    const char* conn = "room_dw_cyber_intro_connector";
    for (const char* n : {"npc1", "npc2"})
        on_create(conn, n, [](Instance& z) {
            z.sprite_index = spr("spr_zapkid_cower");
            scr_depth(z);
        });
    on_create(conn, "npc2", [](Instance& z) {
        if (global.plot < 51) return;
        auto* s = eng::instance_create<obj_npc_room>(z.x, z.y);
        s->sprite_index = spr("spr_npc_zapkid");
        scr_depth(*s);
        z.instance_destroy();
    });
    for (const char* n : {"front_prop_1", "front_prop_2"})
        on_create(conn, n, [](Instance& p) {
            p.sprite_index = spr("spr_cyber_wire_front");
            p.image_xscale = p.image_yscale = 2;
            p.depth = -200;
        });

    for (const char* r : {"room_dw_cyber_keyboard_puzzle_1", "room_dw_cyber_keyboard_puzzle_2",
                          "room_dw_cyber_keyboard_puzzle_3"})
        road_trigger(r);
    on_create("room_dw_cyber_keyboard_puzzle_1", "speaker",
              [](Instance& s) { s.sprite_index = spr("spr_ch2_keyboard_speaker"); });
    on_create("room_dw_cyber_keyboard_puzzle_2", "speaker",
              [](Instance& s) { s.sprite_index = spr("spr_ch2_keyboard_speaker"); });

    // The tutorial ride climbs only on its catches.
    before_create("room_dw_cyber_battle_maze_1", "teacup", [](Instance& i) {
        obj_teacup& t = ride(i);
        t.endY = 240;
        t.camFollow = true;
        t.mode = 1;
        t.camFollowAfter = 0;
        t.riseSpeed = 1;
        t.tutorialRide = true;
        t.riseSpeedBoost = 0;
        t.riseSpeedReverse = 6;
        t.fadeOutOthers = true;
        t.centerY = true;
    });

    // The second battle maze: three scoreboard rides, each boarded and left by slots 2, 0, 1.
    const char* m2 = "room_dw_cyber_battle_maze_2";
    struct Ride {
        double endY, pattern, goal;
        bool centerY;
    };
    const Ride rides[3] = {{400, 7, 16, true}, {920, 8, 6, false}, {400, 6, 10, false}};
    for (int k = 0; k < 3; ++k) {
        const Ride r = rides[k];
        before_create(m2, "teacup_" + std::to_string(k + 1), [r](Instance& i) {
            obj_teacup& t = ride(i);
            t.riseSpeedReverse = 25;
            t.camTargetHeightReverse = 140;
            t.scoreboardExists = true;
            t.endY = r.endY;
            t.centerY = r.centerY;
            t.uniqueBulletPattern = r.pattern;
            t.scoreboardGoal = r.goal;
        });
        const double members[3] = {2, 0, 1};
        const double dx[3] = {200, 264, 200}, dy[3] = {32, 0, -32};
        for (int j = 0; j < 3; ++j) {
            spot(m2, "spot_" + std::to_string(k * 6 + j), k, true, members[j], dx[j], dy[j]);
            spot(m2, "spot_" + std::to_string(k * 6 + 3 + j), k, false, members[j], -dx[j], dy[j]);
        }
    }
    for (int k = 0; k < 2; ++k)
        before_create(m2, "reverser_" + std::to_string(k + 1), [k](Instance& r) {
            if (obj_teacup* t = eng::find<obj_teacup>(k == 0 ? 2 : 0))
                static_cast<obj_teacup_reverser&>(r).specificTeacup = t->id;
        });
    for (auto [name, look] : {std::pair{"voda", "spr_npc_hatguy"}, std::pair{"qq", "spr_npc_qq"}}) {
        const std::string n = name, sprite = look;
        before_create(m2, n, [n](Instance& f) { f.set_var("extflag", n); });
        on_create(m2, n, [sprite](Instance& f) {
            if (global.plot >= 60) return f.instance_destroy();
            f.sprite_index = spr(sprite);
            scr_depth(f);
        });
    }

    before_create("room_dw_cyber_maze_rhythm", "belt", [](Instance& b) {
        b.set_var("xspeed", 0);
        b.set_var("yspeed", -2);
    });
    return true;
}();
}  // namespace
