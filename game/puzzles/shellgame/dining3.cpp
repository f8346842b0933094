#include "game/puzzles/shellgame/dining3.h"

#include <vector>

#include "engine/base/diag.h"
#include "engine/core/room.h"
#include "engine/core/world.h"
#include "engine/render/draw.h"
#include "game/content/npc/obj_readable_room1.h"
#include "game/core/flags.h"
#include "game/core/interact_states.h"
#include "game/core/sound.h"
#include "game/core/view.h"
#include "game/fx/screens.h"
#include "game/overworld/doors.h"
#include "game/overworld/markers.h"
#include "game/overworld/ow_bridge.h"
#include "game/overworld/obj_mainchara.h"
#include "game/puzzles/shellgame/saucer.h"
#include "game/screen/screen_fx.h"
#include "game/state/globals.h"
#include "game/story/scene_frame.h"
#include "game/text/msg.h"
#include "game/text/speaker.h"
#include "game/util/helpers.h"
#include "game/util/names.h"
#include "game/util/tweens.h"

VEL_REGISTER(obj_controller_dining3) {}
VEL_REGISTER(obj_dogtable_idle) {}

namespace {

void show_layer(const char* name, bool on) {
    int l = eng::layer_get_id(name);
    if (l >= 0) eng::layer_set_visible(l, on);
}

obj_readable_room1* locked_door() {
    obj_readable_room1* d = nullptr;
    eng::with<obj_readable_room1>([&](obj_readable_room1& r) {
        if (r.extflag.is_string() && r.extflag.str() == "event") d = &r;
    });
    return d;
}

void say(const char* who) { scr_speaker(who); }

bool in_view(const eng::Instance& i) {
    return i.bbox_right() >= camerax() && i.bbox_left() <= camerax() + 640 && i.bbox_bottom() >= cameray() &&
           i.bbox_top() <= cameray() + 480;
}

}  // namespace

const std::vector<std::pair<double, double>>& obj_controller_dining3::places() {
    static const std::vector<std::pair<double, double>> p = [] {
        std::vector<std::pair<double, double>> v;
        for (int j = 0; j < 5; ++j)
            for (int i = 0; i < 7; ++i) {
                double x = 109 + 160 * i, y = 240 + 240 * j;
                if (j == 0 && (x == 429 || x == 589 || x == 749)) continue;
                v.push_back({x, y});
            }
        for (int j = 0; j < 4; ++j)
            for (int i = 0; i < 6; ++i) v.push_back({189 + 160.0 * i, 360 + 240.0 * j});
        return v;
    }();
    return p;
}

void obj_controller_dining3::create() {
    show_layer("TILES_Doorway", false);
    show_layer("TILES_BlockedEntrance", false);
    const double at[2] = {146, 780};
    for (int i = 0; i < 2; ++i) {
        obj_marker* f = scr_dark_marker(at[i], 40, spr("spr_dw_mansion_monitor_frame"));
        scr_depth(*f);
        auto* q = eng::instance_create<obj_queenmonitor>(at[i] + 175, 40 + 60);
        q->depth = f->depth + 100;
        (i == 0 ? queen_monitor : queen_monitor2) = q->id;
    }
    // In the doorway of the top wall, clear of the floor in front of it.
    auto* b = eng::instance_create<obj_solidblock>(560, 120);
    b->image_xscale = 8;
    b->image_yscale = 1;
    b->visible = false;
    blocker = b->id;
    const bool sideb_late = flag(velflags::sidebprogress) >= 8 && flag(velflags::sidebfailed) == 0;
    if (!sideb_late)
        for (const auto& [px, py] : places()) {
            obj_marker* s = scr_dark_marker(px, py + 44, spr("spr_saucershadow"));
            s->image_alpha = 0.25;
            s->depth = 890000;
        }
    // The room's lids count their lifts here and stay shut while no search runs.
    shellgame::lid_landed = [] {
        eng::with<obj_controller_dining3>([](obj_controller_dining3& c) { c.checkCount += 1; });
    };
    if (flag(velflags::dining3done) == 1) {
        con = dogcon = 28980;
        show_layer("TILES_Doorway", true);
        if (auto* d = locked_door()) d->instance_destroy();
        safe_delete(blocker);
        // The doorway the ride broke open leads up to the dining hall.
        auto* door = eng::instance_create<obj_doorAny>(560, 160);
        door->doorRoom = ow::room_index_by_name("room_dw_mansion_dininghall");
        door->doorEntrance = 21.0;
        door->image_xscale = 8;
        door->image_yscale = 0.8;
    }
}

void obj_controller_dining3::cleanup() { shellgame::lid_landed = nullptr; }

void obj_controller_dining3::monitors(const char* field) {
    for (double m : {queen_monitor, queen_monitor2})
        if (auto* q = inst(m)) q->set_var(field, eng::Value(1.0));
}

void obj_controller_dining3::drop_platters() {
    for (const auto& [px, py] : places()) eng::instance_create<obj_saucer_dining3Spawner>(px, py);
}

void obj_controller_dining3::place_dog_table() {
    const std::pair<double, double> spots[2] = {{909, 1200}, {269, 480}};
    for (const auto& [sx, sy] : spots) {
        if (dogSpawned != 0) break;
        eng::with<obj_saucer>([&](obj_saucer& s) {
            if (dogSpawned != 0 || s.x != sx || s.y != sy || in_view(s)) return;
            eng::instance_create<obj_dogtable_idle>(s.x - 16, s.y);
            dogSpawned = 1;
            s.instance_destroy();
        });
    }
}

void obj_controller_dining3::search_step() {
    const bool quiet = no_box();
    if (con == 0) {
        if (auto* d = locked_door(); d && d->read >= 1) con = 1;
        return;
    }
    if (con == 1 && quiet) {
        show_layer("TILES_BlockedEntrance", true);
        auto* b = eng::instance_create<obj_solidblock>(600, 1360);
        b->image_xscale = 4;
        b->visible = false;
        entrance_block = b->id;
        monitors("turnon");
        global.interact = interact::scene;
        con = 2;
    }
    if (con == 2 && quiet) {
        say("queen");
        msgsetloc(0, "* Welcome to my Dining Bonanza!/%", "obj_controller_dining3_slash_Step_0_gml_1_0");
        open_box(0);
        con = 2.5;
        timer = 0;
        return;
    }
    if (con == 2.5 && quiet) {
        if (++timer == 1) drop_platters();
        if (eng::exists<obj_saucer>()) {
            con = 2.9;
            timer = 0;
        }
    }
    if ((con == 2.9 || con == 8.9) && quiet) {
        if (++timer == 1) {
            snd_play(62);
            eng::instance_create<obj_shake>(0, 0);
        }
        if (timer >= 30) con = con == 2.9 ? 3 : 9;
    }
    if (con == 3 && quiet) {
        say("queen");
        msgsetloc(0, "* Only ONE of these platters holds the key./", "obj_controller_dining3_slash_Step_0_gml_2_0");
        msgnextloc("* Searching will be an addicting game of chance!/%", "obj_controller_dining3_slash_Step_0_gml_2_1");
        open_box(0);
        con = 4;
        return;
    }
    if (con == 4 && quiet) {
        monitors("turnoff");
        say("zunka");
        msgsetloc(0, "\\EK* How are we supposed to search ALL of these?/%", "obj_controller_dining3_slash_Step_0_gml_3_0");
        open_box(0);
        con = 5;
        return;
    }
    if (con == 5 && quiet) {
        global.interact = interact::free;
        dogSpawned = 0;
        con = 6;
    }
    if (con == 6 && checkCount >= 3) {
        global.interact = interact::scene;
        monitors("turnon");
        say("queen");
        msgsetloc(0, "* SEARCH RESULTS:^1 key not found./", "obj_controller_dining3_slash_Step_0_gml_4_0");
        msgnextloc("* Did you mean:^1 give up?/%", "obj_controller_dining3_slash_Step_0_gml_4_1");
        open_box(0);
        attempt += 1;
        con = 7;
        return;
    }
    if (con == 7 && quiet) {
        eng::with<obj_dogtable_idle>([](obj_dogtable_idle& t) {
            t.sprite_index = spr("spr_saucernolegs");
            scr_afterimage(t);
            t.instance_destroy();
        });
        eng::with<obj_saucer>([](obj_saucer& s) {
            scr_afterimage(s);
            s.instance_destroy();
        });
        timer = 0;
        con = 8;
    }
    if (con == 8) {
        if (++timer == 1) drop_platters();
        if (timer > 5 && eng::exists<obj_saucer>()) {
            con = 8.9;
            timer = 0;
        }
    }
    if (con == 9) {
        place_dog_table();
        monitors("turnoff");
        checkCount = 0;
        con = attempt == 1 || attempt == 2 ? 10 : 5;
    }
    if (con == 10) {
        global.interact = interact::scene;
        if (attempt == 1) {
            say("akwen");
            msgsetloc(0, "\\EZ* Oh no,^1 they got all mixed up again!/%", "obj_controller_dining3_slash_Step_0_gml_5_0");
        } else {
            say("zunka");
            msgsetloc(0, "* Vrell,^1 isn't there ANYTHING else we can do?/%", "obj_controller_dining3_slash_Step_0_gml_6_0");
        }
        open_box(0);
        con = 5;
    }
}

void obj_controller_dining3::step() {
    if (weird) {
        show_layer("TILES_Doorway", true);
        safe_delete(blocker);
        instance_destroy();
        return;
    }
    if (dogcon == 0) search_step();
    if (dogcon == 1) {
        // The party found the dog; the ride through the dining rooms is not built yet.
        eng::report_not_built("the dog-table ride");
        global.interact = interact::free;
        dogcon = 0;
    }
}

// ---- The walking platter ----

obj_dogtable_idle::obj_dogtable_idle() {
    sprite_index = spr("spr_saucernolegs");
    image_xscale = 2;
    image_yscale = 2;
    image_speed = 0.25;
}

void obj_dogtable_idle::create() { scr_depth(*this); }

void obj_dogtable_idle::user_event(int n) {
    if (n == 0 && con == 0) con = 1;
}

void obj_dogtable_idle::step() {
    if (icon == 0 && x >= camerax() - 100 && x <= camerax() + 640 && y >= cameray() - 94 && y <= cameray() + 480) {
        icon = 1;
        timer = 0;
    }
    if (icon == 1) {
        x = x + 2;
        if (++timer >= 11) icon = 2;
    } else if (icon == 2) {
        raise = std::max(0.0, raise - 2);
        if (raise == 0) icon = 3;
    }
    if (draw_mode >= 2) raise = std::min(18.0, raise + 1);
    if (con == 1 && no_box()) {
        eng::with<obj_controller_dining3>([](obj_controller_dining3& c) { c.dogcon = 1; });
        global.interact = interact::free;
        con = 2;
    }
}

void obj_dogtable_idle::draw() {
    eng::draw_sprite_ext(spr("spr_dog_walk"), image_index, x + 50, y + 64, 2, 2, 0, eng::c_white, 1);
    eng::draw_sprite_ext(spr("spr_saucernolegs"), draw_mode == 3 ? 1 : 0, x, y + 2 - raise, 2, 2, 0, eng::c_white, 1);
}
