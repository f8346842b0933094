/*
 * Holds the town's street and shop events, from ambient sound and shop dressing to short
 * conversations and one full cutscene. Most of the talking events share a pattern: step() checks
 * the player's position, sets global.interact to scene, opens a box, and frees the player when con
 * reaches its waiting state and the box has gone. The shelter cutscene instead fills a command
 * queue and uses con to hand control between that queue and its own code. Flags in global.flag
 * carry progress between visits, so create() or step() can tell whether an event is still due.
 */
#include "game/story/light/town_events.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include "engine/base/mathx.h"
#include "engine/core/path.h"
#include "engine/core/world.h"
#include "engine/render/draw_sprite.h"
#include "game/core/find.h"
#include "game/core/flags.h"
#include "game/core/gamestart.h"
#include "game/state/globals.h"
#include "game/core/interact_states.h"
#include "game/core/sound.h"
#include "game/core/view.h"
#include "game/cutscene/scenes.h"
#include "game/overworld/caterpillar.h"
#include "game/overworld/markers.h"
#include "game/overworld/obj_mainchara.h"
#include "game/overworld/ow_bridge.h"
#include "game/story/scene_frame.h"
#include "game/text/msg.h"
#include "game/text/obj_dialoguer.h"
#include "game/text/speaker.h"
#include "game/util/helpers.h"
#include "game/util/names.h"

VEL_REGISTER(obj_town_shelter_event) {}
VEL_REGISTER(obj_flowershop_event) {}
VEL_REGISTER(obj_kelpobody) {}
VEL_REGISTER(obj_ch2_room_town_shelter) { story_scene::fields(f); }
VEL_REGISTER(obj_ch2_room_town_south_ovkin) {}
VEL_REGISTER(obj_ch2_room_town_mid_diner) {}
VEL_REGISTER(obj_ch2_town_graveyard) {}
VEL_REGISTER(obj_ch2_room_town_south) {}

namespace {

bool zunka_in_party() { return scr_havechar(2) != 0; }


// Zunka and Akwen back in the party, in that order, as every light-world scene leaves it.
void rejoin_party() {
    scr_losechar();
    scr_getchar(2);
    scr_getchar(3);
}


}  // namespace

// ---- Shelter sound ----

void obj_town_shelter_event::create() {
    // A song that is already playing is kept, so walking in does not restart it. The drone starts
    // silent and gets its real volume from step().
    if (!snd_is_playing(global.currentsong[1])) {
        global.currentsong[0] = snd_init("mus_birdnoise.ogg");
        global.currentsong[1] = mus_loop_ext(global.currentsong[0], 1, 1);
    }
    drone = snd_loop_name("snd_shelter_drone");
    snd_volume(drone, 0, 0);
    snd_pitch(drone, 0.15);
    scr_depth(*this);
}

void obj_town_shelter_event::step() {
    obj_mainchara* p = player();
    vol = 1;
    vol2 = 0;
    if (p && p->y >= 420) {
        // The music fades out and the drone fades in as the player walks down. At y 820 the music
        // is at 0.5 and at 1020 it is silent; the drone starts at 1100, reaches 0.5 at 1250 and 1
        // at 1400. Between 1020 and 1100 neither is heard.
        vol = 1 - (p->y - 620) / 400;
        vol2 = (p->y - 1100) / 300;
    }
    vol = std::max(0.0, vol);
    vol2 = std::max(0.0, vol2);
    // Set directly: the shelter's own mix, not scaled by the music volume.
    snd_volume(global.currentsong[1], vol, 0);
    snd_volume(drone, vol2, 0);
}

// The drone is a loop started by this object, so it has to be stopped here or it would play on in
// the next room.
void obj_town_shelter_event::room_end() { snd_stop(drone); }

// ---- Flower shop ----

void obj_flowershop_event::create() {
    image_speed = 0.05;
    scr_depth(*this);
    obj_mainchara* p = player();
    // Reads x and y when called, not when defined, which lets the upper floor move this object
    // first and have the owner appear at the new place.
    auto owner = [this] {
        if (eng::Instance* n = ow::create_named("obj_npc_facing", x, y)) n->y += n->sprite_height();
    };
    if (in_room("room_flowershop_1f")) {
        for (auto [px, py, s] : {std::tuple{20.0, 103.0, "spr_flowershop_counter"},
                                 std::tuple{177.0, 136.0, "spr_flowershop_flowers"},
                                 std::tuple{177.0, 82.0, "spr_flowershop_flowers"}})
            scr_depth(*scr_marker(px, py, spr(s)));
        owner();
        if (global.entrance == 2) {
            global.interact = interact::free;
            global.entrance = 0;
            // Nothing has been recorded before the first trip upstairs: the stairs' marker
            // stands for it.
            if (p && global.flag[flowershopx] != 0) p->x = global.flag[flowershopx];
        }
        // The props and the owner are separate instances and stay behind. With this object gone,
        // step() no longer records the player's x on this floor in chapter 2.
        if (global.chapter == 2) instance_destroy();
        return;
    }
    if (in_room("room_flowershop_2f")) {
        visible = false;
        if (global.entrance == 1) {
            global.entrance = 0;
            global.interact = interact::free;
            if (p && global.flag[flowershopx] != 0) p->x = global.flag[flowershopx];
            // Puts the owner on the far side from the player: arriving at x 100 gives 255,
            // arriving at 200 gives 15. This has to come before owner(), which uses x.
            if (p && p->x < 160) x = 255;
            if (p && p->x > 160) x = 15;
        }
        owner();
    }
}

void obj_flowershop_event::step() {
    // Both floors write the same flag, so the stairs can set the player down at the x where they
    // left the other floor. Zero counts as not recorded.
    if (obj_mainchara* p = player()) global.flag[flowershopx] = p->x;
}

// ---- Lake creature's body ----

void obj_kelpobody::create() { global.flag[writercue] = 0; }

// The field on picks the stage: 1 brings up the glow, 2 and 3 also raise the body, 4 lowers the
// body and then fades the glow. Other values draw nothing. The animation advances here, once per
// draw, so drawing twice in a frame would double its speed.
void obj_kelpobody::draw() {
    siner += 1;
    if (on < 1 || on > 4) return;
    if (on <= 3 && kelpo_blue_alpha < 1) kelpo_blue_alpha += 0.05;
    const double pulse = 0.05 * std::sin(siner / 4);
    eng::draw_sprite_ext(spr("spr_kelpoblue"), 0, x, y, 0.1 + kelpo_blue_alpha + pulse,
                         kelpo_blue_alpha + pulse, 0, eng::c_white, kelpo_blue_alpha);
    if (on < 2) return;
    static const char* const faces[] = {"spr_kelpo_body",       "spr_kelpo_body_happy",
                                        "spr_kelpo_body_sad",   "spr_kelpo_body_surprised",
                                        "spr_kelpo_body_shy",   "spr_kelpo_body_laugh"};
    const double cue = global.flag[writercue];
    // A cue outside 0 to 5 keeps the last face, which also keeps the index within the six names.
    if (cue >= 0 && cue <= 5) face = std::floor(cue);
    const int body = spr(faces[int(face)]);
    const double h = std::floor(kelpoh);
    // Draws the top h rows of the sprite with their lower edge fixed at y, so the body seems to
    // rise out of the water. With h at 20, rows 0 to 19 cover y - 20 up to y.
    if (h > 0)
        eng::draw_sprite_part(body, std::floor(siner / 6), 0, 0, 63, h, x - 32, y - h);
    if (on <= 3) {
        kelpoh = std::min(63.0, kelpoh + 0.5);
    } else if (kelpoh > 0) {
        // Half a pixel per draw takes 126 draws from the full 63 down to 0. The glow starts to
        // fade only after that.
        kelpoh = std::max(0.0, kelpoh - 0.5);
    } else {
        kelpo_blue_alpha = std::max(0.0, kelpo_blue_alpha - 0.05);
    }
}

// ---- Shelter: the two children ----

namespace {
constexpr double flurro_x = 135, yumpo_x = 170, kids_y = 1130;

// The children's ways out of the street, each from where the child stands.
int escape_path(bool left) {
    static int paths[2] = {-1, -1};
    int& p = paths[left ? 0 : 1];
    if (!eng::path_exists(p)) {
        p = eng::path_add();
        const double side = left ? -1 : 1;
        eng::path_add_point(p, 0, 0);
        eng::path_add_point(p, side * 50, -30);
        eng::path_add_point(p, side * 60, -700);
    }
    return p;
}
}  // namespace

void obj_ch2_room_town_shelter::create() {
    con = -1;
    // shelterevent is set when the scene ends, so the children are not placed again on later
    // visits.
    if (global.chapter != 2 || global.flag[shelterevent] == 1) {
        instance_destroy();
        return;
    }
    obj_marker* f = scr_marker(flurro_x, kids_y, spr("spr_npc_flurro_back"));
    scr_depth(*f);
    flurro = f->id;
    obj_marker* y2 = scr_marker(yumpo_x, kids_y, spr("spr_npc_yumpo_back"));
    scr_depth(*y2);
    yumpo = y2->id;
}

// Swaps the standing picture for a playable scene: the two markers are hidden and actors take
// their places at the same coordinates. The party is cast before its actors are looked up, and
// Zunka's starting point is saved for the route in queue_dare().
void obj_ch2_room_town_shelter::trigger() {
    con = 1;
    take_control();
    for (double id : {flurro, yumpo})
        if (auto* m = eng::get<eng::Instance>(int(id))) m->visible = false;
    begin_queue();
    cast_party();
    obj_mainchara* p = player();
    const bool right_half = p && p->x >= eng::world().room_width() / 2.0;
    // Her place at the end of the scene is 30 pixels from the player, towards the middle of the
    // room. In a room 320 wide, a player at x 200 gives 170 and one at 100 gives 130.
    // queue_after() sends her there.
    zunkagox = p ? (right_half ? p->x - 30 : p->x + 30) : 152;
    auto* vra = eng::get<obj_actor>(int(vr_actor));
    auto* zua = eng::get<obj_actor>(int(zu_actor));
    if (!zua && p) {
        // She is meant to be along; without her follower she still walks in from beside him.
        zua = eng::instance_create<obj_actor>(p->x - 20, p->y - 7);
        scr_actor_setup(1, *zua, "zunka");
        zu = 1;
        zu_actor = zua->id;
    }
    const char* side = right_half ? "l" : "r";
    if (vra) scr_actor_facing(*vra, side);
    if (zua) {
        scr_actor_facing(*zua, side);
        zux = zua->x;
        zuy = zua->y;
    }
    auto kid = [](double slot, double x, const char* name, const char* sprite) {
        auto* a = eng::instance_create<obj_actor>(x, kids_y);
        scr_actor_setup(slot, *a, name);
        a->sprite_index = spr(sprite);
        a->auto_walk = 0;
        a->image_speed = 0;
        return a->id;
    };
    // The slots 2 and 3 are the numbers queue_dare() passes to c_sel(), with Zunka in slot 1.
    // Changing one side means changing the other.
    flurro_actor = kid(2, flurro_x, "flurro", "spr_npc_flurro_back");
    yumpo_actor = kid(3, yumpo_x, "yumpo", "spr_npc_yumpo_back");
}

// Fills the queue with the first half of the scene. The calls here run at once, but what they
// describe plays later and in this order, so any position read now is the one from before the
// scene moves anyone.
void obj_ch2_room_town_shelter::queue_dare() {
    // Each child animates while his own line is up.
    auto say = [](double slot, const char* text, const char* key) {
        c_sel(slot);
        c_imagespeed(0.25);
        c_speaker("no_name");
        c_msgsetloc(0, text, key);
        c_talk_wait();
        c_imagespeed(0);
        c_imageindex(0);
    };
    say(3, "* Do you think it's true^1? What they say is down there?/%",
        "obj_ch2_room_town_shelter_slash_Step_0_gml_40_0");
    say(2, "* What^1, are you chicken?/%", "obj_ch2_room_town_shelter_slash_Step_0_gml_41_0");
    say(3, "* N-no^1! I just.../%", "obj_ch2_room_town_shelter_slash_Step_0_gml_42_0");
    say(2, "* Only little kids believe that stuff./%",
        "obj_ch2_room_town_shelter_slash_Step_0_gml_43_0");
    say(3, "* But Vrell said.../%", "obj_ch2_room_town_shelter_slash_Step_0_gml_44_0");
    say(2, "* Vrell^1? You want to be a scaredy-cat like Vrell?/%",
        "obj_ch2_room_town_shelter_slash_Step_0_gml_45_0");

    // Zunka goes round the children to come up behind them.
    c_sel(1);
    c_facing("zunkaunhappy");
    double zx = zux;
    // She must not walk through the children at x 135 and 170, y 1130. If she starts above y 1116
    // and between the side lanes, she first steps out to x 33 or 265. From (120, 1100) she goes to
    // (33, 1100), down to (33, 1152), across to (152, 1152) and up to (152, 1148), which is
    // between and just below them.
    if (zx < 160) {
        if (zx > 50 && zuy < 1116) {
            c_walkdirect_wait(33, zuy, 16);
            zx = 33;
        }
    } else if (zx < 260 && zuy < 1116) {
        c_walkdirect_wait(265, zuy, 16);
        zx = 265;
    }
    zux = zx;
    if (zuy < 1148) c_walkdirect_wait(zux, 1152, 16);
    c_walkdirect_wait(152, 1152, 45);
    c_walkdirect_wait(152, 1148, 25);
    c_facing("u");
    c_wait(30.0);
    c_speaker("zunka");
    c_msgsetloc(0, "\\E2* Say that again./%", "obj_ch2_room_town_shelter_slash_Step_0_gml_50_0");
    c_talk_wait();

    c_sel(2);
    c_sprite(spr("spr_npc_flurro_shock"));
    c_shakeobj();
    c_sel(3);
    c_sprite(spr("spr_npc_yumpo_shock"));
    c_shakeobj();
    c_wait(60.0);
    say(2, "* Wh-where did YOU come from!?/%", "obj_ch2_room_town_shelter_slash_Step_0_gml_51_0");

    // One slow pace towards the children: one pose while moving, another when she stops. The walk
    // does not hold the queue, so the wait of 25 has to match its length. At 0.25 a step that is
    // 6.25 pixels, and the three paces together make 18.75.
    auto creep = [](double first, double then) {
        c_sel(1);
        c_autowalk(0);
        c_imageindex(first);
        c_walk("u", 0.25, 25);
        c_wait(25.0);
        c_imageindex(then);
    };
    creep(1, 0);
    c_speaker("zunka");
    c_msgsetloc(0, "\\E2* Scared of what's in there^1, huh?/%",
                "obj_ch2_room_town_shelter_slash_Step_0_gml_52_0");
    c_talk_wait();
    say(2, "* I-I-I'm not.../%", "obj_ch2_room_town_shelter_slash_Step_0_gml_53_0");
    creep(3, 2);
    c_speaker("zunka");
    c_msgsetloc(0, "\\E2* You'd better be./%", "obj_ch2_room_town_shelter_slash_Step_0_gml_54_0");
    c_talk_wait();
    creep(1, 0);

    c_sel(2);
    c_autowalk(0);
    c_walk("l", 6, 6);
    c_sel(3);
    c_autowalk(0);
    c_walk("r", 4, 6);

    c_sel(1);
    c_autowalk(0);
    c_sprite(spr("spr_zunka_lunge_lw"));
    c_imagespeed(0.3);
    c_wait(10.0);
    c_soundplay(snd_find("snd_impact"));
    c_shake();
    c_wait(5.0);
    c_imageindex(4);
    c_imagespeed(0);
    c_speaker("zunka");
    c_msgsetloc(0, "\\E5* Because you should worry about what's out HERE first!/%",
                "obj_ch2_room_town_shelter_slash_Step_0_gml_55_0");
    c_talk_wait();
    c_speaker("no_name");
    c_msgsetloc(0, "* AAAAAAAHHHHH!!!/%", "obj_ch2_room_town_shelter_slash_Step_0_gml_56_0");
    // Uses c_talk() without a wait so that the scream stays up while the queue parks at
    // c_waitcustom(). step() sees the pause through custom_wait() and sends the children running.
    c_talk();
    c_waitcustom();
}

void obj_ch2_room_town_shelter::queue_after() {
    const auto* vra = eng::get<obj_actor>(int(vr_actor));
    // The player's y is read while queueing and used for Zunka's last walk. Without an actor for
    // him, the children's line serves instead.
    const double py = vra ? vra->y : kids_y;
    c_wait(30.0);
    c_sel(1);
    c_autowalk(1);
    c_facing("zunkaunhappy");
    c_facing("d");
    c_speaker("zunka");
    c_msgsetloc(0, "\\E6* .../", "obj_ch2_room_town_shelter_slash_Step_0_gml_60_0");
    c_msgnextloc("\\E6* Hey^1. You all right?/%", "obj_ch2_room_town_shelter_slash_Step_0_gml_61_0");
    c_talk_wait();
    c_facing("u");
    c_msgsetloc(0, "\\E7* What's the deal with this place^1, anyway?/%",
                "obj_ch2_room_town_shelter_slash_Step_0_gml_62_0");
    c_talk_wait();
    c_wait(60.0);
    c_facing("l");
    c_msgsetloc(0, "\\E6* ..^1. You don't have to talk about it./%",
                "obj_ch2_room_town_shelter_slash_Step_0_gml_63_0");
    c_talk_wait();
    c_walkdirect_wait(zunkagox, py - 6, 30);
    c_actortovrell();
    c_actortocaterpillar();
    c_terminatekillactors();
}

// Stages of con: -1 waits for the player, 1 queues the dare, 2 waits for the queue to pause, 5
// runs the children off, 50 plays the second half and 0 is finished. The checks go in that order,
// so one step can pass through several stages.
void obj_ch2_room_town_shelter::step() {
    obj_mainchara* p = player();
    if (con == -1 && p && p->y >= 1130 && p->x > 80 && p->x < 230) trigger();
    if (con == 1) {
        queue_dare();
        con = 2;
    }
    if (con == 2 && custom_wait()) {
        if (auto* f = eng::get<eng::Instance>(int(flurro_actor)))
            eng::path_start(*f, escape_path(true), 8, 0, false);
        if (auto* y2 = eng::get<eng::Instance>(int(yumpo_actor)))
            eng::path_start(*y2, escape_path(false), 8, 0, false);
        con = 5;
    }
    if (con == 5) {
        bool left = false;
        // Goes through pointers to the fields so that a child who has left can have his id set to
        // -4 and be skipped from then on.
        for (double* id : {&flurro_actor, &yumpo_actor}) {
            eng::Instance* k = eng::get<eng::Instance>(int(*id));
            if (!k) continue;
            const bool flur = id == &flurro_actor;
            // Turns the sprite to match the movement of the last step. The left-hand path starts
            // at about 149 degrees, which shows the left sprite, then climbs at about 91, which
            // shows the back. A child who has not moved keeps the sprite he has.
            if (k->x != k->xprevious || k->y != k->yprevious) {
                const double d = eng::point_direction(k->xprevious, k->yprevious, k->x, k->y);
                if (d >= 136 && d <= 225)
                    k->sprite_index = spr(flur ? "spr_npc_flurro_left" : "spr_npc_yumpo_left");
                else if (d >= 46 && d <= 135)
                    k->sprite_index = spr(flur ? "spr_npc_flurro_back" : "spr_npc_yumpo_back");
                else if (d >= 306 || d <= 45)
                    k->sprite_index = spr(flur ? "spr_npc_flurro_right" : "spr_npc_yumpo_right");
            }
            if (k->y <= cameray() - 20) {
                k->instance_destroy();
                *id = -4;
                continue;
            }
            left = true;
        }
        // Waits for both children to be off the top of the screen and for the scream to be closed.
        // The second half is queued before c_waitcustom_end() lets the queue go on, so it has
        // something to continue with.
        if (!left && no_box()) {
            con = 6;
            customcon = 0;
            queue_after();
            c_waitcustom_end();
            con = 50;
        }
    }
    if (con == 50 && queue_done()) {
        global.interact = interact::free;
        global.facing = 0;
        global.flag[shelterevent] = 1;
        // No stage matches 0, so standing in the trigger area cannot start the scene again.
        con = 0;
    }
}

// ---- South street: the teacher's bike ----

void obj_ch2_room_town_south_ovkin::create() {
    if (global.chapter != 2) {
        instance_destroy();
        return;
    }
    if (eng::Instance* t = ow::create_named("obj_npc_sign", 150, 100)) t->sprite_index = spr("spr_ovkind");
    if (eng::Instance* b = ow::create_named("obj_npc_sign", 177, 110))
        b->sprite_index = spr("spr_npc_ovkin_bike_broken");
    if (global.flag[bikeevent] == 1) {
        obj_marker* z = scr_marker(310, 125, spr("spr_zunka_walk_down_lw"));
        scr_depth(*z);
        nisezunka = z->id;
    }
}

// This object's own x is the border. To the left of it Zunka stays behind as a marker and is out
// of the party; to the right she is brought back in. In con, -1 is idle, 1 and 5 open a box, 3
// waits for it to close and 4 walks her back to the player.
void obj_ch2_room_town_south_ovkin::step() {
    obj_mainchara* p = player();
    if (!p) return;
    auto* z = eng::get<eng::Instance>(int(nisezunka));
    auto* follower = eng::find<obj_caterpillarchara>();
    if (zunka_in_party() && p->x < x && con == -1 && global.flag[bikeevent] == 0) {
        con = 1;
        global.interact = interact::scene;
        global.facing = 1;
        global.flag[bikeevent] = 1;
        // Her position is taken before the followers are dropped, so the marker appears where she
        // stood. Without a follower it is placed 20 pixels to the player's right.
        const double fx = follower ? follower->x : p->x + 20, fy = follower ? follower->y : p->y;
        scr_losechar();
        obj_marker* m = scr_marker(fx, fy, spr("spr_zunka_walk_down_lw"));
        scr_depth(*m);
        nisezunka = m->id;
        z = m;
        drop_followers();
        follower = nullptr;
    }
    if (con == 1) {
        leaveCounter += 1;
        scr_speaker("zunka");
        if (leaveCounter == 1) {
            msgsetloc(0, "\\E2* Ugh^1, that's Ovkin over there./",
                      "obj_ch2_room_town_south_ovkin_slash_Step_0_gml_20_0");
            msgnextloc("\\E6* I'm not going any closer./",
                       "obj_ch2_room_town_south_ovkin_slash_Step_0_gml_21_0");
            msgnextloc("\\E2* I'm about one detention away from getting banned as it is./",
                       "obj_ch2_room_town_south_ovkin_slash_Step_0_gml_22_0");
            msgnextloc("\\E7* ..^1. Can you even get banned from OUTSIDE school?/%",
                       "obj_ch2_room_town_south_ovkin_slash_Step_0_gml_23_0");
        } else {
            msgsetloc(0, "\\E6* You're on your own^1, Vrell./%",
                      "obj_ch2_room_town_south_ovkin_slash_Step_0_gml_24_0");
        }
        open_box();
        con = 3;
    }
    if (p->x > x && global.flag[bikeevent] == 1 && !zunka_in_party()) {
        rejoin_party();
        // The new follower starts hidden because the marker still shows her. With the border at
        // 200, a player from x 201 to 240 has her in the party but sees the marker; past 240 the
        // marker sets off. Turning back inside that strip takes her out again without repeating
        // the talk, as the flag is still 1.
        if (auto* c = scr_makecaterpillar(p->x - 40, p->y - 7, 2, 0)) c->visible = false;
    }
    if (p->x < x && global.flag[bikeevent] == 1 && zunka_in_party()) {
        scr_losechar();
        drop_followers();
    }
    if (p->x > x + 40 && global.flag[bikeevent] == 1) {
        con = 4;
        global.interact = interact::scene;
        global.flag[bikeevent] = 0;
        if (z) {
            z->sprite_index = spr("spr_zunka_walk_left_lw");
            z->image_speed = 0.25;
        }
    }
    if (con == 4) {
        // Looked up again because the follower may have been made earlier in this same step, after
        // the first lookup.
        follower = eng::find<obj_caterpillarchara>();
        if (z && follower) {
            // Closes 15 percent of the gap in y and 10 percent in x each step, so she slows down
            // as she arrives. A gap of 40 pixels in x comes within the 4-pixel limit after 22
            // steps. The follower is shown in the step that removes the marker, so she is never
            // seen twice.
            z->y += (follower->y - z->y) * 0.15;
            z->x += (follower->x - z->x) * 0.1;
            if (std::fabs(z->x - follower->x) <= 4 && std::fabs(z->y - follower->y) <= 4) {
                z->x = follower->x;
                z->sprite_index = follower->sprite_index;
                follower->visible = true;
                z->instance_destroy();
                nisezunka = -1;
                con = 5;
            }
        } else {
            // Nothing left to walk back to: she is simply with him again.
            if (follower) follower->visible = true;
            if (z) z->instance_destroy();
            nisezunka = -1;
            con = 5;
        }
    }
    if (con == 5) {
        scr_speaker("zunka");
        msgsetloc(0, "\\E0* Okay^1, coast is clear. Let's go./%",
                  "obj_ch2_room_town_south_ovkin_slash_Step_0_gml_30_0");
        open_box();
        con = 3;
    }
    if (con == 3 && no_box()) {
        global.interact = interact::free;
        // Back to idle, where the flag decides whether crossing the border again starts another
        // talk.
        con = -1;
    }
}

// ---- Middle street: the diner's door ----

void obj_ch2_room_town_mid_diner::create() {
    if (global.chapter != 2) instance_destroy();
}

void obj_ch2_room_town_mid_diner::step() {
    obj_mainchara* p = player();
    if (!p) return;
    if (con == -1 && p->x > 590 && p->x <= 620 && p->y < y + 6) {
        con = 1;
        global.interact = interact::scene;
        global.facing = 0;
    }
    if (con == 1) {
        scr_speaker("zunka");
        if (global.flag[dinertalk] == 0) {
            global.flag[dinertalk] = 1;
            msgsetloc(0, "\\E2* Nope^1. I'm staying out here./",
                      "obj_ch2_room_town_mid_diner_slash_Step_0_gml_10_0");
            msgnextloc("\\E6* Dwyla's working today^1, and she hates my guts./",
                       "obj_ch2_room_town_mid_diner_slash_Step_0_gml_11_0");
            msgnextloc("\\E7* All because I took Wexmoor's hat ONE time./",
                       "obj_ch2_room_town_mid_diner_slash_Step_0_gml_12_0");
            msgnextloc("\\E2* And his fans^1? Don't get me started./",
                       "obj_ch2_room_town_mid_diner_slash_Step_0_gml_13_0");
            msgnextloc("\\E6* They're crazy^1. Go on without me./%",
                       "obj_ch2_room_town_mid_diner_slash_Step_0_gml_14_0");
        } else {
            msgsetloc(0, "\\E6* Go in by yourself^1. I'll wait./%",
                      "obj_ch2_room_town_mid_diner_slash_Step_0_gml_15_0");
        }
        open_box();
        con = 2;
    }
    if (con == 2 && no_box()) {
        global.interact = interact::free;
        con = 3;
    }
    // The talk starts above y + 6 but is armed again only below y + 8. A player still standing at
    // the door when the box closes is therefore not stopped a second time.
    if (con == 3 && p->y > y + 8) con = -1;
}

// ---- Graveyard: Ferrow's mumbling ----

void obj_ch2_town_graveyard::create() {
    if (global.chapter != 2) {
        instance_destroy();
        return;
    }
    if (eng::Instance* f = ow::create_named("obj_npc_room", 87, 50)) {
        f->sprite_index = spr("spr_npc_ferrow_back");
        scr_depth(*f);
    }
}

void obj_ch2_town_graveyard::alarm_event(int n) {
    if (n == 0) con += 1;
}

void obj_ch2_town_graveyard::step() {
    // The mumbling belongs to value 2 of the flag. The end of the scene raises it to 3, so it
    // plays once.
    if (global.flag[graveyardvisit] != 2) return;
    obj_mainchara* p = player();
    if (con == -1 && p && p->x > 465) {
        con = 2;
        global.interact = interact::scene;
    }
    if (con == 2) {
        con = 3;
        // The alarm raises con from 3 to 4 after 30 steps. The ending needs that and a closed box,
        // so quick reading cannot end the scene sooner.
        alarm[0] = 30;
        scr_speaker("no_name");
        msgsetloc(0, "* (As you walk away^1, you hear Ferrow mumbling to himself.)/",
                  "obj_ch2_town_graveyard_slash_Step_0_gml_10_0");
        msgnextloc("* (..^1. would he have been proud of me...)/",
                   "obj_ch2_town_graveyard_slash_Step_0_gml_11_0");
        msgnextloc("* (..^1. is it right^1, for this hammer to...)/%",
                   "obj_ch2_town_graveyard_slash_Step_0_gml_12_0");
        open_box();
    }
    if (con == 4 && no_box()) {
        con = 0;
        global.interact = interact::free;
        global.facing = 0;
        global.flag[graveyardvisit] = 3;
    }
}

// ---- South street: the closet reminder ----

void obj_ch2_room_town_south::create() {
    const bool stays = global.plot >= 200 && global.flag[endingcastle] == 0 &&
                       global.flag[endingtownsouth] == 0;
    // The flags are checked here and not in step(), so the reminder is either present for the
    // whole visit or absent.
    if (!stays) instance_destroy();
}

void obj_ch2_room_town_south::step() {
    obj_mainchara* p = player();
    if (con == 0 && p && p->y < 70) {
        con = 1;
        global.interact = interact::scene;
    }
    if (con == 1) {
        scr_speaker("zunka");
        msgsetloc(0, "\\E6* (Hey^1. We should check on Hoxby.)/",
                  "obj_ch2_room_town_south_slash_Step_0_gml_10_0");
        msgnextloc("\\E7* (He ought to be back in the school closet by now.)/%",
                   "obj_ch2_room_town_south_slash_Step_0_gml_11_0");
        open_box(1);
        con = 2;
    }
    if (con == 2 && no_box()) {
        // 99 matches no stage and ends the event for this visit; the flag set below keeps it from
        // returning on later ones.
        con = 99;
        global.interact = interact::free;
        global.flag[endingtownsouth] = 1;
    }
}
