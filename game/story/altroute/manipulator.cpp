/*
 * Reshapes city and mansion rooms to fit the route's flags, then watches those flags while the
 * room runs. `create` reads the phase once and rebuilds by creating, removing and altering
 * instances and layers; the first `step` finishes what has to wait for the rest of the room. Each
 * step also raises `sidebprogress` through `climb_once`, looks for encounters that break the
 * route, and compares the flags with the copies kept from the frame before to notice changes.
 */
#include "game/story/altroute/manipulator.h"

#include <initializer_list>
#include <string>
#include <vector>
#include "engine/core/room.h"
#include "engine/core/world.h"
#include "game/battle/present/backdrop.h"
#include "game/core/flags.h"
#include "game/core/interact_states.h"
#include "game/core/sideb.h"
#include "game/core/sound.h"
#include "game/hazards/chase_enemy.h"
#include "game/overworld/field_helpers.h"
#include "game/overworld/markers.h"
#include "game/overworld/doors.h"
#include "game/overworld/musicers.h"
#include "game/overworld/obj_mainchara.h"
#include "game/overworld/ow_bridge.h"
#include "game/state/globals.h"
#include "game/story/altroute/painting.h"
#include "game/story/scene_frame.h"
#include "game/text/msg.h"
#include "game/text/speaker.h"
#include "game/util/helpers.h"
#include "game/util/names.h"

VEL_REGISTER(obj_weirdroute_manipulator) {}

using namespace velflags;

namespace {

double& fl(int n) { return global.flag[size_t(n)]; }
// An encounter counts as frozen when its flag holds exactly 6; any other value, including 0 for
// one not yet met, makes the whole group fail.
bool frozen(std::initializer_list<int> flags) {
    for (int f : flags)
        if (fl(f) != 6) return false;
    return true;
}
// Types with no instance in the room are passed over, so one list can serve several rooms that
// each hold only some of them.
void remove(std::initializer_list<const char*> types) {
    for (const char* t : types)
        if (ow::type_has_instances(t)) ow::destroy_all(t);
}
void set_all(const char* type, const char* field, eng::Value v) {
    if (ow::type_has_instances(type)) ow::set_on_all(type, field, v);
}
// A negative id means the room has no layer of that name, and then nothing is changed.
void hide_layer(const char* name) {
    const int l = eng::layer_get_id(name);
    if (l >= 0) eng::layer_set_visible(l, false);
}
// A named picture on one of the room's layers; nothing happens when the room lacks it.
int layer_picture(const char* layer, const char* name) {
    const int l = eng::layer_get_id(layer);
    return l < 0 ? -1 : eng::layer_sprite_get_id(l, name);
}
void chaser(double x, double y) { eng::instance_create<obj_chaseenemy>(x, y); }

// The cheese maze's two foes must be frozen before the ring that freezes the rival can be bought,
// but its only way in is the letter-key street, whose scene moves the story past the rival's meeting
// and closes the way back. While the route runs in its second phase the side street's east door
// opens straight into the maze's west end, and the maze's west door leads back to the side street.
void route_way_into_the_maze() {
    const int maze = ow::room_index_by_name("room_dw_city_cheesemaze");
    const int street = ow::room_index_by_name("room_dw_city_clikkit");
    const int letters = ow::room_index_by_name("room_dw_city_monologue");
    if (in_room("room_dw_city_clikkit")) {
        eng::with<obj_doorAny>([&](obj_doorAny& d) {
            // The door is found by where it leads, not by its position, so the street's other
            // doors keep their targets.
            if (d.doorRoom == letters) {
                d.doorRoom = maze;
                d.doorEntrance = 1;
            }
        });
    } else if (in_room("room_dw_city_cheesemaze")) {
        // The ids are gathered first because the loop below creates and destroys doors, which
        // should not happen while the instances are being walked.
        std::vector<int> west;
        eng::with<obj_doorB>([&](obj_doorB& d) { west.push_back(d.id); });
        for (int id : west) {
            auto* d = eng::get<obj_doorB>(id);
            if (!d) continue;
            auto* n = eng::instance_create<obj_doorAny>(d->x, d->y);
            // The new door takes over the old one's scale as well as its place, so it covers the
            // same stretch of the room's edge.
            n->image_xscale = d->image_xscale;
            n->image_yscale = d->image_yscale;
            n->frame_read = 1;
            n->doorRoom = street;
            n->doorEntrance = 2;
            d->instance_destroy();
        }
    }
}
bool in_any(std::initializer_list<const char*> rooms) {
    for (const char* r : rooms)
        if (in_room(r)) return true;
    return false;
}
// Doors that fade the music out become plain ones where the route keeps its own song.
void plain_doors(const char* from, const char* to) {
    // The name must match exactly, so kinds derived from `from` are left alone. As above, ids are
    // gathered before anything is destroyed. Only position and scale pass to the new door; other
    // settings of the old one are not carried over.
    std::vector<int> ids;
    eng::with<eng::Instance>([&](eng::Instance& i) {
        if (i.object_name() == from) ids.push_back(i.id);
    });
    for (int id : ids) {
        eng::Instance* d = eng::get<eng::Instance>(id);
        if (!d) continue;
        // These are copied out before the old door is destroyed, since the new one is made only
        // afterwards.
        const double x = d->x, y = d->y, xs = d->image_xscale, ys = d->image_yscale;
        d->instance_destroy();
        if (eng::Instance* n = ow::create_named(to, x, y)) {
            n->image_xscale = xs;
            n->image_yscale = ys;
        }
    }
}

// This game's fading doors fade by a setting, not by their kind: the route makes those plain
// too, each that leads to `to` (every one when `to` is null), so the song walks on through them.
void plain_fading_doors(const char* to = nullptr) {
    // The -1 for a null `to` is never compared: the `!to` test below comes first and lets every
    // fading door through.
    const int target = to ? eng::world().rooms().find(to) : -1;
    eng::with<obj_doorparent>([&](obj_doorparent& d) {
        if (d.doorFadeMusic.truthy() && (!to || d.way().room == target)) d.doorFadeMusic = -1.0;
    });
}

// A talkable picture the route puts up; its lines come from its room.
eng::Instance* sign(double x, double y, const char* sprite, double scale) {
    // Returns null when the object cannot be created, so a caller that goes on to change the sign
    // has to test the result.
    eng::Instance* s = ow::create_named("obj_npc_sign", x, y);
    if (!s) return nullptr;
    s->sprite_index = spr(sprite);
    s->image_xscale = s->image_yscale = scale;
    return s;
}
template <class Pred>
void destroy_where(const char* type, Pred pred) {
    // The predicate only picks ids during the walk; destroying waits for the second loop, which
    // looks each id up again in case it has gone meanwhile.
    std::vector<int> ids;
    eng::with<eng::Instance>([&](eng::Instance& i) {
        if (i.object_name() == type && pred(i)) ids.push_back(i.id);
    });
    for (int id : ids)
        if (eng::Instance* i = eng::get<eng::Instance>(id)) i->instance_destroy();
}

}  // namespace

// Moves at most one step per call, so the caller repeats it until the value stops changing. With
// all nine encounters at 6, a progress of 1 gives 1.5, then 1.75, then 2, and 2 comes back
// unchanged. If only the traffic encounters are frozen, 1 stays 1, because the steps cannot be
// skipped. Comparing with == works here since 1.5 and 1.75 are exact in binary.
double altroute::climb_once(double progress, bool alive) {
    if (!alive) return progress;
    if (progress == 1 && frozen({enc_citysplit, enc_salesmanhouse_b, enc_salesmanhouse_a})) return 1.5;
    if (progress == 1.5 && frozen({enc_traffic1_a, enc_traffic1_b})) return 1.75;
    if (progress == 1.75 && frozen({enc_traffic2_b, enc_traffic2_a, enc_citybig1, enc_citybig2})) return 2;
    return progress;
}

void obj_weirdroute_manipulator::create() {
    // Has to come before the two rebuilds, which both branch on it. It is not read again, so a
    // phase that changes while the player stands in the room shows only in a newly created
    // instance.
    phase = scr_sideb_get_phase();
    rebuild_city();
    rebuild_mansion();
    encountercheck = 0;
    // Despite its name this holds the last seen progress, not the phase. Starting it at the
    // present value keeps the first step from reporting a change.
    lastphase = fl(sidebprogress);
    phasechange = false;
    init = 0;
    // Recording the present state means a route that was already lost on entry does not play the
    // fail sound again.
    failstate = fl(sidebfailed);
    // A route lost after the maze keeps the maze solved.
    if (fl(sidebfailed) == 1 && fl(sidebprogress) >= 5 && global.plot >= 72 && in_room("room_dw_city_cheesemaze")) {
        fl(cheesemazepassed) = 1;
        remove({"obj_mazecheese"});
    }
    image_alpha = 0;
}

void obj_weirdroute_manipulator::rebuild_city() {
    const double progress = fl(sidebprogress);
    const bool alive = fl(sidebfailed) == 0;
    if (progress > 0 && alive && in_room("room_dw_city_jubbert_house")) {
        chaser(960, 224);
        chaser(416, 224);
    }
    if (progress >= 1.5 && alive) {
        if (in_room("room_dw_city_intro")) remove({"obj_npc_room", "obj_npc_room_animated"});
        set_all("obj_city_parallaxStreet", "nocars", eng::Value(1.0));
        if (in_room("room_dw_city_traffic_1")) {
            remove({"obj_traffic_car_generator", "obj_traffic_switch", "obj_traffic_road_trigger", "obj_npc_room",
                    "obj_npc_room_animated"});
            chaser(880, 160);
            chaser(1680, 220);
        }
    }
    if (progress >= 1.75 && alive) {
        if (in_room("room_dw_city_traffic_2")) {
            remove({"obj_traffic_car_generator", "obj_traffic_switch", "obj_traffic_road_trigger", "obj_npc_room",
                    "obj_npc_sign", "obj_npc_room_animated"});
            chaser(840, 120);
            chaser(1504, 80);
        }
        if (in_room("room_dw_city_mirrorfriend")) remove({"obj_npc_room", "obj_ch2_room_city_zunka_akwen_fun_2"});
        if (in_room("room_dw_city_roadblock")) remove({"obj_npc_room_animated"});
        if (in_room("room_dw_city_big_1")) remove({"obj_npc_room"});
        if (in_room("room_dw_city_zunka_akwen_fun_1")) {
            remove({"obj_cybercity_balloon", "obj_ch2_zunka_akwen_fun", "obj_readable_room1", "obj_marker"});
            set_all("obj_sprite_part_parallax_inverted", "dontdraw", eng::Value(1.0));
            set_all("obj_sprite_part_parallax_example", "dontdraw", eng::Value(1.0));
            // The carnival has shut down: its closed picture stands taller, so it sits higher.
            if (const int carnival = layer_picture("CarnivalSprites", "graphic_58FD8107"); carnival >= 0) {
                eng::layer_sprite_change(carnival, "spr_cybercity_carnival_closed");
                eng::layer_sprite_x(carnival, 216);
                eng::layer_sprite_y(carnival, -120);
            }
        }
    }
    if (phase != 2) return;
    if (in_any({"room_dw_city_traffic_1", "room_dw_city_traffic_2", "room_dw_city_traffic_3", "room_dw_city_roadblock",
                "room_dw_city_big_1", "room_dw_city_big_2", "room_dw_city_big_3", "room_dw_city_mirrorfriend",
                "room_dw_city_entrance"})) {
        remove({"obj_traffic_car_generator", "obj_traffic_road_trigger", "obj_npc_sign", "obj_npc_room",
                "obj_npc_room_animated", "obj_cybercity_bg_lightset", "obj_cybercity_bg_screen",
                "obj_cybercity_trashcan", "obj_ch2_room_city_zunka_akwen_fun_2",
                "obj_welcometothecity_backinglights"});
        // The switches stay, frozen where they stood.
        std::vector<int> switches;
        eng::with<eng::Instance>([&](eng::Instance& i) {
            if (i.object_name() == "obj_traffic_switch") switches.push_back(i.id);
        });
        for (int id : switches)
            if (eng::Instance* s = eng::get<eng::Instance>(id)) scr_createFrozen(*s, 1);
        set_all("obj_cybercity_bg_trafficlight_shine", "mode", eng::Value(0.0));
        for (const char* t : {"obj_sprite_part_parallax_inverted", "obj_sprite_part_parallax_example",
                              "obj_cybercity_bg_carbridge"})
            set_all(t, "dontdraw", eng::Value(1.0));
        hide_layer("TILES_Sidewalk_Animated");
    }
    if (in_any({"room_dw_city_mice2", "room_dw_city_moss", "room_dw_city_entrance"})) hide_layer("TILES_Sidewalk_Animated");
    if (in_room("room_dw_city_entrance"))
        if (const int sign = layer_picture("Assets_WelcomeSign", "graphic_66ADFD1"); sign >= 0)
            eng::layer_sprite_speed(sign, 0);
    if (in_room("room_dw_city_intro")) {
        remove({"obj_npc_room", "obj_npc_room_animated"});
        hide_layer("TILES_Sidewalk_Animated");
    }
    if (in_room("room_dw_city_traffic_3")) {
        chaser(504, 386);
        chaser(1314, 244);
    }
    if (in_room("room_dw_city_queen_drunk")) {
        remove({"obj_ch2_scene13", "obj_npc_sign"});
        chaser(1238, 238);
        plain_doors("obj_doorA_musfade", "obj_doorA");
        plain_fading_doors();
    }
    if (in_room("room_dw_city_cheesemaze")) {
        remove({"obj_controller_city_cheesemaze", "obj_mazecheese", "obj_cybercity_bg_sign"});
        chaser(1480, 480);
        chaser(960, 640);
        hide_layer("TILES_Sidewalk_Animated");
    }
    if (in_room("room_dw_city_savepoint")) {
        hide_layer("TILES_Sidewalk_Animated");
        remove({"obj_cybercity_bg_lightset", "obj_ch2_room_city_savepoint", "obj_npc_room_animated"});
        // The order of creation matters, as the tags below are handed out by index: x 226 becomes
        // "left", 380 "right" and 302 "mid".
        std::vector<int> boxes;
        for (auto [bx, by] : {std::pair{226.0, 152.0}, std::pair{380.0, 152.0}, std::pair{302.0, 176.0}})
            if (eng::Instance* b = ow::create_named("obj_npc_room", bx, by)) boxes.push_back(b->id);
        // This restyles every `obj_npc_room` in the room, the three new ones and any that the room
        // already had.
        eng::with<eng::Instance>([](eng::Instance& i) {
            if (i.object_name() != "obj_npc_room") return;
            i.sprite_index = spr("spr_cardboardbox");
            i.image_xscale = i.image_yscale = 2;
        });
        const char* tags[] = {"left", "right", "mid"};
        for (size_t k = 0; k < boxes.size() && k < 3; ++k)
            if (eng::Instance* b = eng::get<eng::Instance>(boxes[k])) b->set_var("extflag", eng::Value(std::string(tags[k])));
        // Two passes are needed because doors fade in two ways: by kind, handled by swapping the
        // object, and by the `doorFadeMusic` setting, handled by the call after these.
        plain_doors("obj_doorA_musfade", "obj_doorA");
        plain_doors("obj_doorB_musfade", "obj_doorB");
        plain_fading_doors();
    }
    // The ways into the square from its other side carry the route's song in.
    if (in_any({"room_dw_city_mice2", "room_dw_city_clikkit"})) plain_fading_doors("room_dw_city_savepoint");
    if (in_room("room_dw_city_clikkit")) {
        set_all("obj_cybercity_bg_trafficlight_shine", "mode", eng::Value(0.0));
        remove({"obj_cybercity_bg_screen_dolphin"});
        hide_layer("TILES_Sidewalk_Animated");
    }
    if (in_room("room_dw_city_big_3")) {
        plain_doors("obj_doorB_musfade", "obj_doorB");
        plain_fading_doors();
    }
}

// Phase 3 rebuilds the room and returns; every other phase falls to the last lines, which take the
// route's props away. A prop meant for the route therefore needs handling on both sides of that
// return.
void obj_weirdroute_manipulator::rebuild_mansion() {
    if (phase == 3) {
        if (in_room("room_dw_mansion_entrance"))
            if (eng::Instance* n = ow::create_named("obj_npc_room", 600, 460)) {
                n->sprite_index = spr("spr_npc_wig_robot");
                n->image_xscale = -2;
                n->image_yscale = 2;
            }
        if (in_any({"room_dw_mansion_entrance", "room_dw_mansion_east_3f", "room_dw_mansion_east_2f_shortcut"}))
            set_all("obj_doorAny", "doorFadeMusic", eng::Value(-1.0));
        if (in_room("room_dw_mansion_east_1f_secret")) {
            sign(960, 120, "spr_dw_mansion_door_jubbert", 1);
            sign(240, 120, "spr_dw_mansion_door_closed", 1);
            // The way down to the basement is shut while the route holds the mansion.
            remove({"obj_doorB", "obj_doorw_musfade", "obj_mansion_dezova_lock", "obj_mansion_basement_door"});
            destroy_where("obj_readable_room1", [](eng::Instance& r) { return r.x < 220; });
        }
        if (in_room("room_dw_mansion_east_2f_transformed_new")) rebuild_gallery();
        if (in_room("room_dw_mansion_east_2f_c_a")) {
            if (eng::Instance* z = ow::create_named("obj_overworld_bulletarea", 120, 320)) {
                z->image_xscale = 42;
                z->image_yscale = 2;
            }
            if (eng::Instance* f = scr_forcefield(80, 280, 88, 2, 1, 1)) f->depth = 800000;
            remove({"obj_mansion_vase", "obj_ch2_room_mansion_east_2f_c_a", "obj_saucer"});
        }
        if (in_room("room_dw_mansion_east_2f_d")) {
            remove({"obj_overworld_bulletarea", "obj_queenart_mona"});
            set_all("obj_queenstatue_parallax", "image_alpha", eng::Value(0.15));
            // The enemy appears only while the encounter's flag is 0; once an outcome is stored
            // there, coming back to the room does not bring it back.
            if (fl(enc_zinkat_manager) == 0) chaser(560, 160);
        }
        if (in_room("room_dw_mansion_east_3f_projection")) {
            remove({"obj_npc_butler", "obj_shadowMaker", "obj_projector_footage", "obj_readable_room1"});
            chaser(255, 287);
        }
        if (in_room("room_dw_mansion_east_3f")) {
            remove({"obj_ch2_room_mansion_3f"});
            // Unlike the props, these two writes are to global state and outlast the room: merely
            // entering it in phase 3 sets the plot to 160 and the door flag to 1.
            global.plot = 160;
            fl(mansion3fdoor) = 1;
            // The block and the two markers below share one picture and one depth, so the three
            // doors are drawn on the same level.
            if (eng::Instance* b = ow::create_named("obj_solidblock", 960, 80)) {
                b->visible = true;
                b->sprite_index = spr("spr_mansiondoor");
                b->image_xscale = b->image_yscale = 2;
                b->depth = 899980;
            }
            for (double dx : {590.0, 250.0}) scr_dark_marker(dx, 80, spr("spr_mansiondoor"))->depth = 899980;
        }
        if (in_room("room_dw_mansion_dining3")) {
            eng::with<eng::Instance>([](eng::Instance& d) {
                // `extflag` can hold other kinds of value, so it is checked to be a string before
                // it is read as one.
                if (d.object_name() == "obj_doorW" && d.field("extflag").is_string() && d.field("extflag").str() == "top") {
                    d.x = 560;
                    d.y = 120;
                }
            });
            set_all("obj_controller_dining3", "weird", eng::Value(1.0));
            remove({"obj_readable_room1"});
        }
        if (in_room("room_dw_mansion_dininghall")) {
            // The scarable butler of this room is not an object of the game yet.
            remove({"obj_saucer", "obj_controller_dininghall"});
            const int l = eng::layer_get_id("TILES_Pathway_NoCorridors_Weird");
            if (l >= 0) eng::layer_set_visible(l, true);
            if (eng::Instance* f = scr_forcefield(520, 160, 2, 10, 1, 0)) scr_depth(*f);
        }
        if (in_room("room_dw_mansion_east_2f_c"))
            for (double dx : {1580.0, 380.0})
                if (eng::Instance* b = ow::create_named("obj_solidblock", dx, 80)) {
                    b->visible = true;
                    b->sprite_index = spr("spr_dw_mansion_door_closed");
                    b->depth = 999960;
                }
        if (in_room("room_dw_mansion_acid_tunnel")) remove({"obj_npc_sign"});
        if (in_room("room_dw_mansion_east_4f_b")) scr_forcefield(40, 280, 2, 8, 1, 0);
        if (in_room("room_dw_mansion_east_teacup_4")) set_all("obj_teacup", "uniqueRideExperience", eng::Value(0.0));
        // Keeps phase 3 away from the removals below, which would take out props such as the
        // bullet area that belong to the route.
        return;
    }
    // These rooms hold the route's own props in every playthrough; off the route they go.
    if (in_any({"room_dw_mansion_east_2f_c", "room_dw_mansion_east_2f_c_a"})) remove({"obj_hangplug"});
    if (in_room("room_dw_mansion_entrance")) remove({"obj_cybercity_bg_screen", "obj_queenscreen"});
    if (in_room("room_dw_mansion_dining3")) remove({"obj_mazeeggbo"});
    if (in_room("room_dw_mansion_dininghall")) remove({"obj_overworld_bulletarea", "obj_eggboFireworkGenerator"});
}

// The gallery of the second floor: the Queen's portraits give way to the salesman's, the
// locked door and the red switches stand open, and the mouse wheel runs its path.
void obj_weirdroute_manipulator::rebuild_gallery() {
    scr_forcefield(760, 1000, 10, 2, 1, 0);
    remove({"obj_overworld_bulletarea"});
    altroute::hang_salesman_paintings();
    // Must come before the `sign` call below: that call creates an `obj_npc_sign` too, and the new
    // door picture would be removed with the old signs.
    remove({"obj_npc_sign"});
    // Makes the kitchen's flag the opposite of the dining hall's: with `dininghalldone` at 0 the
    // kitchen becomes 1, and with it at 1 the kitchen goes back to 0.
    fl(kitchendone) = fl(dininghalldone) == 0 ? 1 : 0;
    hide_layer("TILES_LOCKED_DOOR");
    remove({"obj_lockedDoor_mansion_east_2f_transformed_new"});
    if (eng::Instance* s = sign(640, 80, "spr_mansiondoor", 2)) {
        s->visible = true;
        s->depth = 999980;
    }
    fl(redartswitch_a) = 1;
    fl(redartswitch_b) = 1;
    // The enemy starts at this instance's own position, so where the manipulator stands in the
    // gallery decides where the chase begins.
    chaser(x, y);
}

// Alarm 11 is set by `step` when a battle's backdrop has gone, so the encounters are checked just
// after the fight and not during it.
void obj_weirdroute_manipulator::alarm_event(int n) {
    if (n == 11 && scr_sideb_checkencounters() > 0) scr_sideb_fail(1);
}

void obj_weirdroute_manipulator::step() {
    // A reference into the flag array: assigning to `progress` below changes the route's stored
    // progress directly.
    double& progress = fl(sidebprogress);
    // Has to be worked out before anything below raises progress. Since `lastphase` is refreshed
    // at the end of the step, climbs made here never count as a change; only progress written
    // between two steps does, and for one frame.
    phasechange = lastphase != progress;
    // The start is checked apart from `climb_once`, which leaves 0 as it is. Once progress is 1
    // this cannot run again, so the chime plays once.
    if (progress == 0 && fl(enc_firstvirus) == 6) {
        ow::sound(altroute::kProgressSound);
        progress = 1;
    }
    const bool alive = fl(sidebfailed) == 0;
    if (in_room("room_dw_city_intro") && progress == 1 && alive && fl(sidebtrash) == 0) {
        obj_mainchara* p = player();
        // The line triggers in the left half of the room, for example below x 640 in a room 1280
        // wide, and only while the player is free, so it cannot cut into another scene. `trashcon`
        // then waits for the box to close, and `sidebtrash` keeps the line from returning on later
        // visits.
        if (trashcon == 0 && p && p->x < eng::world().room_width() / 2.0 && global.interact == interact::free) {
            global.interact = interact::scene;
            trashcon = 1;
            scr_speaker("ivrana");
            msgsetloc(0, "\\E2* Um... Vrell, isn't this the wrong way?/%", "obj_weirdroute_manipulator_slash_Step_0_gml_1_0");
            open_box();
        } else if (trashcon == 1 && no_box()) {
            global.interact = interact::free;
            fl(sidebtrash) = 1;
            trashcon = 2;
        }
    }
    // Each step chimes; a save holding every outcome climbs them all in this one frame.
    for (double next = altroute::climb_once(progress, alive); next != progress;
         next = altroute::climb_once(progress, alive)) {
        ow::sound(altroute::kProgressSound);
        progress = next;
    }
    if (progress >= 2 && alive) {
        // `encountercheck` turns the backdrop's presence into a single event: it becomes 1 when a
        // battle appears, and the first frame without one sets the alarm and clears it for the
        // next fight.
        const bool battle = eng::exists<obj_battleback>();
        if (encountercheck == 0 && battle) {
            encountercheck = 1;
        } else if (encountercheck == 1 && !battle) {
            alarm[11] = 1;
            encountercheck = 0;
        }
    }
    // Done in the first step and not in `create`, so that chase enemies made later in the room's
    // set-up also get type 8. `init` keeps the doors from being reworked each frame.
    if (init == 0) {
        if (phase == 2) eng::with<obj_chaseenemy>([](obj_chaseenemy& e) { e.chasetype = 8; });
        // After every room's own set-up, which makes the side street's doors.
        if (phase == 2 && alive) route_way_into_the_maze();
        init = 1;
    }
    if (phasechange && progress == 4) {
        // A city musicer that is already there is told to update; a second one is created only
        // when there is none.
        if (eng::exists<obj_musicer_city>())
            eng::with<obj_musicer_city>([](obj_musicer_city& m) { m.update = 1; });
        else
            eng::instance_create<obj_musicer_city>(0, 0);
        phasechange = false;
    }
    // Testing the failed flag first keeps a route that is already lost from being failed again
    // every frame.
    if (progress > 0 && fl(sidebfailed) == 0 && scr_sideb_checkencounters() >= 1) scr_sideb_fail();
    // Compares with the value stored at the end of the previous step, so the sound plays once when
    // the flag rises, whether the line above, the alarm or other code raised it. Refreshing
    // `failstate` any earlier would silence it.
    if (fl(sidebfailed) > failstate) ow::sound(altroute::kFailSound);
    lastphase = progress;
    failstate = fl(sidebfailed);
}
