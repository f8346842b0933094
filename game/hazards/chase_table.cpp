// The chase table: what each room's chase enemies show, fight, and remember.
#include <cmath>
#include <map>
#include "engine/core/path.h"
#include "engine/base/random.h"
#include "engine/base/random_stream.h"
#include "engine/core/world.h"
#include "game/core/flags.h"
#include "game/state/globals.h"
#include "game/core/sideb.h"
#include "game/hazards/chase_enemy.h"
#include "game/overworld/ow_bridge.h"
#include "game/util/names.h"

namespace {

// Looks through the slots of global.char_; room_dw_city_big_2 keeps its enemies only when 4 is
// among them.
bool has_char(double c) {
    for (double s : global.char_)
        if (s == c) return true;
    return false;
}

// Sets both sprites together, because create() has already copied the earlier sprite into
// touchsprite. A null touch reuses the field sprite, and touchsprite is also what a statue falls
// back on.
void look(obj_chaseenemy& e, const char* field, const char* touch) {
    e.sprite_index = spr(field);
    e.touchsprite = touch ? spr(touch) : e.sprite_index;
}

// Puts the enemy on a named loop at the fraction `from` of its length. An unknown name leaves it
// with pacetype 11 but no path, so it stands where it was placed. x and y are set at once so that
// it does not wait for the path's first move to get there.
void follow(obj_chaseenemy& e, const char* path, double from, double speed = 6) {
    e.pacetype = 11;
    int p = hz_chase_path(path);
    if (p < 0) return;
    eng::path_start(e, p, speed, 2, true);
    e.path_position = from;
    e.x = eng::path_get_x(p, from);
    e.y = eng::path_get_y(p, from);
}

}  // namespace

// The map outlives the room, so enemies naming the same loop share one path. A cached path that no
// longer exists is built again, and a name not in the list gives -1.
int hz_chase_path(const std::string& name) {
    static std::map<std::string, int> made;
    auto it = made.find(name);
    if (it != made.end() && eng::path_exists(it->second)) return it->second;
    // Gray-box loops through the rooms that name them.
    struct Loop {
        const char* name;
        double x, y, w, h;
    };
    static const Loop loops[] = {
        {"path_dw_city_big_1_enem1", 200, 320, 640, 100},
        {"path_poba_chase", 180, 180, 520, 200},
        {"path_dw_mansion_east_2f_transformed_new_nibbetwheel", 160, 160, 600, 280},
        {"path_tuxlet", 120, 160, 400, 40},
    };
    for (const Loop& l : loops) {
        if (name != l.name) continue;
        int p = eng::path_add();
        // Four corners from the top left, along the top, down and back; closing the path supplies
        // the last side. path_poba_chase runs (180, 180), (700, 180), (700, 380), (180, 380).
        eng::path_add_point(p, l.x, l.y);
        eng::path_add_point(p, l.x + l.w, l.y);
        eng::path_add_point(p, l.x + l.w, l.y + l.h);
        eng::path_add_point(p, l.x, l.y + l.h);
        eng::path_set_closed(p, true);
        made[name] = p;
        return p;
    }
    return -1;
}

void scr_chaseenemy_roomtable(obj_chaseenemy& e) {
    // Copies, not references: follow() and the ring start below move the enemy, while the tests on
    // x and y must keep using the spot where it was created.
    const double x = e.x, y = e.y;
    if (in_room("room_kvl2_test")) {
        e.myencounter = 50;
        e.radius = 60;
    }
    if (in_room("room_battletest")) e.myencounter = global.encounterno;
    if (in_room("room_dw_cyber_zinkat_battle")) {
        look(e, "spr_zinkat_idle", "spr_zinkat_hurt");
        e.myencounter = 52;
        e.radius = 160;
        // No mark and no wait: chase() runs in the same step that spots the player.
        e.alertskip = 1;
        e.pacetype = 9;
        e.pacespeed = 0.8;
        e.chasetype = 3;
        e.specialspritecase = std::string("zinkat");
    }
    if (in_room("room_dw_cyber_maze_zinkat")) {
        look(e, "spr_zinkat_idle", "spr_zinkat_hurt");
        e.myencounter = 52;
        e.radius = 160;
        e.alertskip = 1;
        // This type measures its own reach from the walls on its first paced step, so no
        // moveradius is given.
        e.pacetype = 21;
        e.chasetype = 0;
        e.specialspritecase = std::string("zinkat");
    }
    if (in_room("room_dw_cyber_maze_pobaden")) {
        look(e, "spr_pobapobaden_idle", "spr_pobapobaden_hurt");
        e.myencounter = 55;
        if (global.flag[virusmazedone] == 0) {
            e.radius = 120;
            e.pacetype = 17;
            e.chasetype = 0;
        } else {
            // The default circle test needs a distance of exactly 0 to pass, so this enemy in
            // effect keeps circling and meets the player by touch.
            e.radius = 0;
            e.pacetype = 14;
            e.distance = 120;
            e.spd = 2;
            e.rotation = 180;
            // Matches what pace() computes for rotation 180, so the first step does not jump. The
            // cosine is -1 and the sine 0, so an xx of 400 starts at 280, and y starts 120 above
            // yy.
            e.x = e.xx + e.distance * (std::cos(M_PI) + std::sin(M_PI));
            e.y = e.yy + e.distance * (std::cos(M_PI) - std::sin(M_PI));
            e.chasetype = 4;
            e.ignoresolid = 1;
        }
    }
    if (in_room("room_dw_mansion_east_2f_c")) {
        look(e, "spr_npc_butler", "spr_tuxlet_hurt");
        e.myencounter = 56;
        e.radius = 150;
        e.alertskip = 1;
        e.chasetype = 5;
    }
    if (in_room("room_dw_city_roadblock")) {
        look(e, "spr_clikkit_idle", "spr_clikkit_hurt");
        e.myencounter = 51;
        e.radius = 150;
        e.alertskip = 1;
        e.chasetype = 3;
    }
    if (in_room("room_dw_city_big_1")) {
        if (y > 320) {
            look(e, "spr_ufozzle_chase", "spr_ufozzle_touch_b");
            e.myencounter = 50;
            e.alerttype = 1;
            e.canAlertThroughWalls = 0;
            e.eraser = 1;
            if (x > 600) {
                // A box of radius 1 is about the sprite's own size, so the player has to be on top
                // of the enemy to be seen, and chasetype -1 then drops the alert straight away.
                e.radius = 1;
                e.chasetype = -1;
                e.extflag = std::string("rightUfz");
                follow(e, "path_dw_city_big_1_enem1", 0.25);
            } else {
                e.radius = 150;
                e.chasetype = 5;
                e.extflag = std::string("leftUfz");
                // Half a loop away from the other Ufozzle's 0.25, so the two start on opposite
                // parts of the same path.
                follow(e, "path_dw_city_big_1_enem1", 0.75);
            }
        } else {
            // The upper enemy gets only a tag; its look and behaviour stay at the defaults, and
            // the tag later picks its flag and statue spot.
            e.extflag = std::string("tutPoba");
        }
    }
    if (in_room("room_dw_city_big_2")) {
        if (!has_char(4)) {
            e.instance_destroy();
            // Leaving here skips the flag rows as well, which a destroyed enemy does not need;
            // create() checks is_alive() before going on.
            return;
        }
        e.radius = 80;
        e.chasetype = 5;
        e.eraser = 1;
        if (y < 300) {
            look(e, "spr_ufozzle_chase", "spr_ufozzle_hurt");
            e.myencounter = 69;
            e.extflag = std::string("ufz");
            follow(e, "path_poba_chase", 0);
        } else {
            look(e, "spr_pobapobaden_idle", "spr_pobapobaden_hurt");
            e.myencounter = 68;
            e.extflag = std::string("poba");
            // A tenth of the loop ahead of the Ufozzle, which starts at 0 on the same path.
            follow(e, "path_poba_chase", 0.1);
        }
    }
    if (in_room("room_dw_city_big_3")) {
        if (x < 620) {
            look(e, "spr_pobapobaden_idle", "spr_pobapobaden_hurt");
            e.myencounter = 55;
            e.radius = 180;
            e.pacetype = 17;
            e.chasetype = 3;
            e.extflag = std::string("poba");
        }
        auto zipcoil = [&](double ps) {
            look(e, "spr_zipcoil_hang_overworld", nullptr);
            e.myencounter = 53;
            e.radius = 1;
            e.pacetype = 24;
            e.moveradius = 240;
            e.pacespeed = ps;
            e.chasetype = -1;
            e.eraser = 2;
            // Keeps the sweep running while the enemy is far outside the view, where it would
            // otherwise freeze.
            e.offscreen_frozen = 0;
            e.extflag = 0.0;  // no longer the pobapobaden of the first rule
        };
        if (x > 620 && y > 600) zipcoil(50);
        // This test ignores x, so an enemy at (400, 200) has already been set up by the first rule
        // and is overwritten here. That is why the helper reassigns the sprites, motion and tag.
        if (y < 300) zipcoil(4);
    }
    if (in_room("room_dw_mansion_bridges")) {
        if (global.flag[bridgesdone] == 1) {
            e.instance_destroy();
            return;
        }
        look(e, "spr_zipcoil_hang_overworld", "spr_zipcoil_touch");
        e.myencounter = 53;
        e.radius = 200;
        e.pacetype = 14;
        // The offsets cos + sin and cos - sin give a circle of radius 50 x 1.41, about 71 pixels.
        // At 4 degrees a step one turn takes 90 steps.
        e.rotation = 0;
        e.distance = 50;
        e.spd = 4;
        e.chasetype = 4;
        e.ignoresolid = 1;
    }
    if (in_room("room_dw_mansion_east_4f_b")) {
        look(e, "spr_zipzipcoil_idle", nullptr);
        e.myencounter = 81;
        e.radius = 50;
        e.pacetype = 16;
        // pacetype 16 multiplies its speed, so it needs a nonzero start, and a negative one
        // because its first leg ends at x = 240 on the left.
        e.set_hspeed(-1);
        e.chasetype = 4;
        e.ignoresolid = 1;
    }
    if (in_room("room_dw_city_traffic_3")) {
        e.radius = 200;
        e.chasetype = 8;
        if (x < 800) {
            look(e, "spr_ufozzle_chase", "spr_ufozzle_hurt");
            e.myencounter = 85;
            e.pacetype = 20;
            e.pacespeed = 4;
            e.moveradius = 100;
            e.extflag = std::string("ufz");
        } else {
            look(e, "spr_pobapobaden_idle", "spr_pobapobaden_hurt");
            e.myencounter = 86;
            e.pacetype = 17;
            e.extflag = std::string("poba");
        }
    }
    if (in_room("room_dw_city_queen_drunk")) {
        look(e, "spr_zinkat_idle", "spr_zinkat_hurt");
        e.myencounter = 87;
        e.radius = 200;
        e.pacetype = 19;
        e.chasetype = 8;
        e.specialspritecase = std::string("zinkat");
    }
    if (in_room("room_dw_city_cheesemaze")) {
        look(e, "spr_nibbet_idle", "spr_nibbet_hurt");
        e.myencounter = 79;
        e.radius = 200;
        e.pacetype = 19;
        e.chasetype = 8;
    }
    if (in_room("room_dw_mansion_east_2f_transformed_new")) {
        look(e, "spr_nibbetwheel_idle", nullptr);
        e.myencounter = 83;
        e.radius = 1;
        e.chasetype = 0;
        follow(e, "path_dw_mansion_east_2f_transformed_new_nibbetwheel", 0.75, 12);
    }
    const bool dining3 = in_room("room_dw_mansion_dining3"), hall = in_room("room_dw_mansion_dininghall");
    if (dining3 || hall) {
        look(e, "spr_npc_butler", "spr_tuxlet_hurt");
        e.myencounter = 56;
        e.radius = 180;
        e.pacetype = 20;
        // The butlers' sweep is rolled from a stream of their own, seeded from the game's: each
        // game sweeps them its own way, and the shared stream's later rolls (the battles after)
        // stay where they were.
        eng::RandomStream sweep = eng::stream_at(0xB07E7000ull ^ eng::random_get_seed(), e.x, e.y);
        e.pacespeed = 3 + sweep.irandom_range(0, 3);
        // Rolled even in the dining hall, where the next line uses a fixed 100 instead. A roll of
        // 30 gives a reach of 110 pixels either side of the start.
        const double mr = 80 + sweep.irandom_range(0, 80);
        e.moveradius = hall ? 100 : mr;
        e.chasetype = 5.5;
        e.startchasespeed = 4;
        e.topchasespeed = 8;
        e.chaseaccel = 0.1;
        e.eraser = 1;
    }
    if (in_room("room_dw_mansion_east_2f_d")) {
        look(e, "spr_npc_zinkatmanager", "spr_npc_zinkatmanager_touch");
        e.myencounter = 57;
        e.radius = 0;
        e.alertskip = 1;
        // No branch of pace() handles 0, so the manager stands still, and with radius 0 and
        // chasetype -1 its battle starts by touch.
        e.pacetype = 0;
        e.chasetype = -1;
        e.facing = 1;
        e.whichmonster = 1;
        e.encounterflag = enc_zinkat_manager;
        // Stricter than the check in step(): any recorded outcome removes the manager, so 6 leaves
        // no statue here.
        if (global.flag[enc_zinkat_manager] != 0) {
            e.instance_destroy();
            return;
        }
    }
    if (in_room("room_dw_mansion_east_3f_projection")) {
        look(e, "spr_zipzipcoil_idle", nullptr);
        e.image_speed = 0.25;
        e.myencounter = 81;
        e.radius = 200;
        e.pacetype = 1;
        // Drifts left at 1 until pacetimer reaches 10, when the pacetype 1 walk sets its own
        // speed.
        e.set_hspeed(-1);
        e.chasetype = 6;
        e.ignoresolid = 1;
    }
    // Two city rooms share a pair: a hanging Zipcoil on one side, a Pobapobaden on the other.
    auto zipcoil_or_pobaden = [&](bool zipcoil) {
        if (zipcoil) {
            look(e, "spr_zipcoil_hang_overworld", nullptr);
            e.myencounter = 95;
            e.radius = 1;
            e.pacetype = 23;
            e.moveradius = 80;
            e.chasetype = -1;
            e.eraser = 2;
            e.offscreen_frozen = 0;
        } else {
            look(e, "spr_pobapobaden_idle", "spr_pobapobaden_hurt");
            e.myencounter = 96;
            e.radius = 120;
            e.pacetype = 17;
            e.chasetype = 0;
        }
    };
    if (in_room("room_dw_city_jubbert_house")) zipcoil_or_pobaden(x < 720);
    if (in_room("room_dw_city_traffic_1")) {
        if (x < 1300) {
            look(e, "spr_ufozzle_chase", "spr_ufozzle_hurt");
            e.myencounter = 97;
            e.radius = 200;
            e.pacetype = 20;
            e.pacespeed = 4;
            e.moveradius = 100;
            e.chasetype = 3;
            e.extflag = std::string("ufz");
        } else {
            look(e, "spr_zinkat_idle", "spr_zinkat_hurt");
            e.myencounter = 98;
            e.radius = 160;
            e.pacetype = 21;
            e.chasetype = 3;
            e.extflag = std::string("zinkat");
            e.specialspritecase = std::string("zinkat");
        }
    }
    if (in_room("room_dw_city_traffic_2")) zipcoil_or_pobaden(x > 1300);
    if (in_room("room_dw_city_postbaseball_1")) {
        look(e, "spr_ufozzle_chase", "spr_ufozzle_touch_b");
        e.myencounter = 50;
        // radius is not set here, so the field default of 200 applies.
        e.pacetype = 1;
        e.chasetype = 0;
    }
    if (in_room("room_dw_city_postbaseball_2")) {
        look(e, "spr_nibbet_idle", "spr_nibbet_hurt");
        e.myencounter = 79;
        e.pacetype = 1;
        e.chasetype = 0;
    }

    // The flag that keeps each room's battle outcome.
    struct FlagRow {
        const char* room;
        double flag;
    };
    static const FlagRow flags[] = {
        {"room_dw_cyber_battle_maze_1", 525},          {"room_dw_cyber_zinkat_battle", enc_zinkat_battle},
        {"room_dw_cyber_maze_pobaden", enc_virusmaze}, {"room_dw_cyber_maze_queenscreen", enc_queenscreenmaze},
        {"room_dw_city_big_2", enc_citybig2},          {"room_dw_cyber_maze_zinkat", enc_zinkat_maze},
        {"room_dw_mansion_single_pot", enc_singlepot}, {"room_dw_mansion_potBalance", enc_potbalance},
        {"room_dw_mansion_east_2f_c", enc_east2fc},    {"room_dw_mansion_bridges", 545},
        {"room_dw_mansion_east_4f_b", enc_east4fb},    {"room_dw_city_queen_drunk", 556},
        {"room_dw_mansion_dining3", 557},              {"room_dw_mansion_dininghall", enc_dininghall},
        {"room_dw_mansion_east_3f_projection", 569},   {"room_dw_city_postbaseball_1", enc_postbaseball},
        {"room_dw_mansion_east_2f_d", enc_zinkat_manager},
    };
    // A room without a row keeps encounterflag as it was. At 0, step() looks up no outcome and
    // end_step() stores no index, so the battle leaves no trace through this flag.
    for (const FlagRow& f : flags)
        if (in_room(f.room)) e.encounterflag = f.flag;
    if (in_room("room_dw_city_big_1")) {
        if (e.tagged("tutPoba")) e.encounterflag = enc_firstvirus;
        // Both Ufozzles share one flag, so an outcome of 1 removes the pair together the next time
        // they are created.
        if (e.tagged("rightUfz") || e.tagged("leftUfz")) e.encounterflag = enc_citybig1;
    }
    // The helper cleared the tag of the Zipcoils, so they both fall to 534 and share it.
    if (in_room("room_dw_city_big_3")) e.encounterflag = e.tagged("poba") ? 535 : 534;
    if (in_room("room_dw_mansion_east_2f_transformed_new")) {
        e.encounterflag = enc_nibbetwheel;
        // As with the manager, any outcome removes it, so step() never gets to make a statue of
        // this one.
        if (global.flag[enc_nibbetwheel] != 0) {
            e.instance_destroy();
            return;
        }
    }
    if (in_room("room_dw_city_traffic_3")) {
        if (e.tagged("ufz")) e.encounterflag = 553;
        if (e.tagged("poba")) e.encounterflag = 554;
    }
    // Only the side differs: an enemy created at x = 1300 uses 555, one at 1200 uses 566, and the
    // statue placement below tests for 566.
    if (in_room("room_dw_city_cheesemaze")) e.encounterflag = x > 1260 ? 555 : 566;
    if (in_room("room_dw_city_jubbert_house"))
        e.encounterflag = x < 720 ? enc_salesmanhouse_a : enc_salesmanhouse_b;
    if (in_room("room_dw_city_traffic_1")) e.encounterflag = x < 1300 ? enc_traffic1_a : enc_traffic1_b;
    if (in_room("room_dw_city_traffic_2")) e.encounterflag = x > 1300 ? enc_traffic2_a : enc_traffic2_b;
}

// Rooms and tags not matched here leave the statue on the enemy's spot with the sprite
// make_statue() chose; put() without a sprite name keeps that sprite too.
void scr_chaseenemy_statue_place(const obj_chaseenemy& e, eng::Instance& s) {
    auto put = [&](double x, double y, const char* sprite = nullptr) {
        s.x = x;
        s.y = y;
        if (sprite) s.sprite_index = spr(sprite);
    };
    // The enemy's current position, which for path followers is their start on the loop, not where
    // the room placed them. Rows for those rooms therefore go by tag.
    const double x = e.x, y = e.y;
    if (in_room("room_dw_city_big_1")) {
        if (e.tagged("tutPoba")) put(224, 72);
        if (e.tagged("leftUfz")) put(246, 440, "spr_ufozzle_hurt");
        if (e.tagged("rightUfz")) put(606, 440, "spr_ufozzle_hurt");
    }
    if (in_room("room_dw_city_roadblock") && e.tagged("tutPoba")) put(1000, 588);
    if (in_room("room_dw_city_big_2")) e.tagged("poba") ? put(510, 196) : put(600, 202);
    if (in_room("room_dw_city_big_3")) {
        // Tag first, since the two Zipcoils carry none; height then tells them apart.
        if (e.tagged("poba")) put(426, 1000);
        else y < 300 ? put(1390, 92) : put(1420, 694);
    }
    // Keeps the enemy's own x and fixes only the height.
    if (in_room("room_dw_cyber_maze_queenscreen")) put(x, 120);
    if (in_room("room_dw_mansion_single_pot")) put(370, 140);
    // The enemy using 555 is left where it stood.
    if (in_room("room_dw_city_cheesemaze") && e.encounterflag == 566) put(1190, 622);
    if (in_room("room_dw_mansion_potBalance")) put(320, 600, "spr_tuxlet_hurt");
    if (in_room("room_dw_city_queen_drunk")) put(1240, 64, "spr_zinkat_hurt");
    if (in_room("room_dw_city_traffic_1"))
        x > 1330 ? put(1644, 118, "spr_zinkat_hurt") : put(852, 118, "spr_ufozzle_hurt");
    if (in_room("room_dw_city_jubbert_house"))
        x > 680 ? put(960, 118, "spr_pobapobaden_hurt") : put(416, 116, "spr_zipcoil_hurt");
}
