/*
 * Plays the boat ride from the tunnel through the duel and the photo to the landing, and sets out
 * the landing on later visits. step() is a state machine on con: many stages append commands to a
 * cutscene queue, which parks at c_waitcustom() until a later stage adds more and releases it.
 * Queued commands report back by setting fields of the scene, such as release_fyxel, charge and
 * explosion, which step() turns into effects. The boat moves by itself or is carried by glide, and
 * pause_x_move keeps the two apart. In the tunnel a second object scrolls the wall past a halted
 * boat.
 */
#include <cmath>

#include "engine/base/diag.h"
#include "engine/core/world.h"
#include "game/core/find.h"
#include "game/core/gamestart.h"
#include "game/text/obj_dialoguer.h"
#include "game/text/speaker.h"
#include "game/text/msg.h"
#include "game/battle/battle_start.h"
#include "game/battle/bullets/bullets.h"
#include "game/battle/obj_battlecontroller.h"
#include "game/battle/present/backdrop.h"
#include "game/battle/present/heroes.h"
#include "game/cutscene/actor.h"
#include "game/bosses/machine/machine.h"
#include "game/content/npc/mansion_objects.h"
#include "game/content/npc/obj_npc_room_animated.h"
#include "game/core/flags.h"
#include "game/core/interact_states.h"
#include "game/core/sound.h"
#include "game/core/trophies.h"
#include "game/core/view.h"
#include "game/cutscene/scenes.h"
#include "game/story/mansion/acid_boat.h"
#include "game/overworld/caterpillar.h"
#include "game/overworld/markers.h"
#include "game/overworld/obj_mainchara.h"
#include "game/state/globals.h"
#include "game/story/mansion/acid_scenes.h"
#include "game/util/helpers.h"
#include "game/util/names.h"
#include "game/util/tweens.h"
#include "game/fx/parallax.h"
#include "game/fx/screens.h"
#include "game/text/obj_writer.h"
#include "game/fx/powerup.h"
#include "game/story/cyber/shortcut_door.h"
#include "game/story/city/city_kit.h"
#include "game/battle/enemy/tables.h"
#include "game/overworld/doors.h"
#include "engine/core/room.h"
#include <algorithm>

VEL_REGISTER(obj_ch2_scene21_loop) { story_scene::fields(f); }
VEL_REGISTER(obj_ch2_scene21_loop_vfx) {}

using namespace velflags;

namespace {
// Town position, the x where the ride stops for the photo, and the x where the boat lands.
// landing_x is used both as the target of the last glide and for the moored boat on later visits.
constexpr double island_x = 760, photo_x = 1745, landing_x = 2525;

// For a line spoken outside the queue. Speaker and text must be in place before open_box(), which
// may return null.
void boat_line(const char* speaker, const char* text, const char* key) {
    scr_speaker(speaker);
    msgsetloc(0, text, key);
    if (auto* d = open_box()) d->zurasu = 1;
}
}  // namespace

// From plot 150 on the ride is over: only the song and the landing are set up, and create()
// returns before it touches the party. step() has the matching early return.
void obj_ch2_scene21_loop::create() {
    if (!in_chapter()) {
        instance_destroy();
        return;
    }
    // The tunnel's song carries on, or starts again on a later visit to the landing.
    if (!snd_is_playing(global.currentsong[1])) mus_initloop("acid_tunnel.ogg");
    if (global.plot >= 150) {
        landed_room(false);
        return;
    }
    // The mansion's walls only come into view at the island.
    for (const char* l : {"TILES_Mansion_Hide_1", "TILES_Mansion_Hide_2"})
        if (int id = eng::layer_get_id(l); id >= 0) eng::layer_set_visible(id, false);
    if (const eng::TypeInfo* t = eng::type_find("obj_doorB")) eng::world().deactivate(*t);
    // The party is taken apart and rebuilt with member 3, Akwen, before the caterpillar is made.
    // Player and follower start at x -100, left of the room, at the same height.
    scr_losechar();
    drop_followers();
    scr_getchar(3);
    obj_mainchara* p = player();
    if (p) p->x = -100;
    scr_makecaterpillar(-100, p ? p->y : 200, 3, 0);
    global.facing = 1;
    eng::Instance* b = acid::make_boat(-200, 140);
    acid::set(*b, "con", 1);
    acid::set(*b, "pause_y_move", 1);
    acid::set(*b, "pause_auto_talk", 1);
    swanboat = b->id;
    obj_marker* sh = scr_dark_marker(-200, 140, spr("spr_swanboat_shadow"));
    sh->image_speed = b->image_speed;
    sh->image_alpha = 0.5;
    swan_shadow = sh->id;
    camera = scr_dark_marker(1794, 60, spr("spr_dw_mansion_photo_camera"))->id;
    // Both covers start at alpha 0 and are faded by queued commands, which need an id that already
    // exists when the command is added.
    auto cover = [](eng::Color c, double depth) {
        auto* w = scr_marker(-10, -10, spr("spr_pxwhite"));
        w->image_xscale = w->image_yscale = 999;
        w->image_blend = c;
        w->image_alpha = 0;
        w->depth = depth;
        return w->id;
    };
    // Larger depths lie further back. island() puts the machine at 835000, its puddle at 835001
    // and the glow at 850000, so black at 700000 dims all three.
    blackall = cover(eng::c_black, 700000);  // before the backdrop, behind the characters
    whiteall = cover(eng::c_white, 0);
    // Read once and kept, so the lines in queue_reveal() and queue_aftermath() agree about the
    // machine.
    duckmode = thrash_duckmode() ? 1 : 0;
    plotville = simtown_build(island_x, cameray(), island_x, 0)->id;
    con = -1;
}

// Serves two moments. Straight after the ride the moored boat takes the live boat's exact place,
// so nothing jumps; on a later visit it stands at landing_x, 190. The blocking edge goes with it,
// at y 278 or 198. The live boat is destroyed last because its position is read first.
void obj_ch2_scene21_loop::landed_room(bool just_now) {
    auto* b = inst(swanboat);
    auto* moored = eng::instance_create<obj_npc_room_animated>(just_now && b ? b->x : landing_x, just_now && b ? b->y : 190);
    moored->sprite_index = spr("spr_swanboat");
    moored->image_speed = 0.15;
    scr_depth(*moored);
    // photo() stores 4 for choice 1, where Akwen just moves on without a pose. The butler is left
    // out in that case, as well as right after the ride and without party member 2.
    if (!just_now && scr_havechar(2) && flag(photoresult) != 4) {
        // The butler who fished the photo out of the acid shows it: a room NPC, whose lines
        // follow the photo kept.
        auto* butler = eng::instance_create<obj_npc_butler>(3060, 122);
        butler->sprite_index = spr("spr_npc_butler");
        butler->current_pal = butler->green;
        scr_depth(*butler);
    }
    auto* edge = eng::instance_create<obj_solidblock>(2670, just_now ? 278 : 198);
    edge->image_yscale = 10;
    if (b) b->instance_destroy();
}

// The boat's shadow and the tunnel's gloom: out of the tunnel the party steps into the light.
void obj_ch2_scene21_loop::light_and_boat(eng::Instance& boat) {
    eng::Instance* sh = inst(swan_shadow);
    // Past x 540 the shadow fades from 0.5 in three steps (0.3, 0.1, 0), while the actors' tint
    // climbs from dark grey to white by a fifth per step. This branch keeps running after that, so
    // min and max hold the end values.
    if (boat.x < 540) {
        if (sh) sh->x = boat.x;
    } else {
        if (sh) sh->image_alpha = std::max(0.0, sh->image_alpha - 0.2);
        actor_shadow = std::min(1.0, actor_shadow + 0.2);
        const eng::Color tint = eng::merge_colour(eng::Color(0x646464), eng::c_white, actor_shadow);
        eng::with<obj_actor>([&](obj_actor& a) { a.image_blend = tint; });
    }
    // While adjust_actors is set, both actors are pinned to the boat by name on each step, so they
    // ride along with it. step() clears it once the aftermath's queue is done.
    if (adjust_actors)
        eng::with<obj_actor>([&](obj_actor& a) {
            if (a.name == "vrell") a.x = boat.x + 88, a.y = boat.y + 20;
            if (a.name == "akwen") a.x = boat.x + 45, a.y = boat.y + 8;
        });
    // Vrell stands in the boat: in front of its back, behind its front.
    if (swan_swap > 0) {
        obj_actor* v = eng::get<obj_actor>(int(vr_actor));
        // The queue sets swan_swap to 1. This part then runs once: it makes the cover with the
        // boat's frame and speed so the two animate together, saves the boat's depth and moves on
        // to 2. With Vrell at depth 200 the cover lies at 190 and the boat at 210. start_duel()
        // puts the saved depth back.
        if (swan_swap == 1) {
            obj_marker* c = scr_dark_marker(boat.x, boat.y, spr("spr_swanboat_cover"));
            c->image_index = boat.image_index;
            c->image_speed = boat.image_speed;
            c->depth = (v ? v->depth : boat.depth) - 10;
            swan_cover = c->id;
            swan_depth = boat.depth;
            swan_swap = 2;
        }
        if (v) boat.depth = v->depth + 10;
    }
}

// The duke's entrance: a column of light, then his theme.
void obj_ch2_scene21_loop::entrance() {
    fyxel_appear_timer += 1;
    // The old sounds are freed before the new one starts, or it would be cut off with them. If the
    // duke's instance is gone, the light falls back to 0, 0.
    if (fyxel_appear_timer == 1) {
        snd_free_all();
        snd_play_name("snd_ghostappear");
        eng::Instance* f = inst(fyxel);
        auto* a = eng::instance_create<obj_fyxel_appear>(f ? f->x - 40 : 0, f ? f->y - 50 : 0);
        a->depth = 0;
        fyxel_appear = a->id;
    }
    // Clearing release_fyxel stops the calls from step(), so the light is removed and the theme
    // started a single time.
    if (fyxel_appear_timer >= 60) {
        release_fyxel = false;
        if (!snd_is_playing(global.currentsong[1])) mus_initloop("fyxelbrond.ogg");
        safe_delete(fyxel_appear);
    }
}

// The island rises out of the tunnel's end with the duke's machine on it, all unseen yet.
void obj_ch2_scene21_loop::island() {
    // The machine, the puddle, the duke and his boat's front are made hidden now, because
    // queue_reveal() needs their ids when it adds its commands, well before they are shown.
    // fyxel_island records that the island stands.
    con = 31;
    set_flag(piratehat, 1);
    for (const char* l : {"TILES_Mansion_Hide_1", "TILES_Mansion_Hide_2"})
        if (int id = eng::layer_get_id(l); id >= 0) eng::layer_set_visible(id, true);
    fyxel_island = true;
    auto* m = eng::instance_create<obj_thrashmachine>(1285, 159);
    m->s = 3;
    m->drawfeet = 0;
    m->animate = 0;
    m->depth = 835000;
    m->visible = false;
    thrash = m->id;
    obj_marker* pd = scr_marker(m->x + 1, m->y + 74, spr("spr_fyxel_puddle"));
    pd->image_xscale = pd->image_yscale = 2;
    pd->image_speed = 0;
    pd->image_index = flag(thrashpart_body) == 2 ? 2 : 0;
    pd->depth = m->depth + 1;
    pd->visible = false;
    puddle = pd->id;
    // How far below the machine's y of 159 the duke sits depends on the body part: y 188 for body
    // 2, 204 for body 3 and 178 otherwise.
    const double sit = flag(thrashpart_body) == 2 ? 29 : flag(thrashpart_body) == 3 ? 45 : 19;
    auto* f = eng::instance_create<obj_ch2_fyxel_boat>(m->x - 1, m->y + sit);
    f->visible = false;
    // The front is an instance of its own, so hiding the duke does not hide it.
    if (auto* front = inst(f->boatfront)) front->visible = false;
    fyxel = f->id;
    eng::with<obj_gradientglow>([](obj_gradientglow& g) { g.depth = 850000; });
}

void obj_ch2_scene21_loop::step() {
    if (global.plot >= 150) return;
    eng::Instance* boat = acid::boat(swanboat);
    // The covers are a thousand pixels wide in a room three times that: they go with the view.
    for (double c : {blackall, whiteall})
        if (eng::Instance* i = inst(c)) i->x = camerax() - 10, i->y = cameray() - 10;
    if (release_fyxel) entrance();
    if (fyxel_power_up) {
        // The queue sets this flag and step() clears it before acting, so one command gives one
        // effect. The test below also keeps a second afterimage from being added while one exists.
        fyxel_power_up = false;
        if (!eng::exists<obj_power_up_fx_fyxel>())
            if (eng::Instance* f = inst(fyxel)) {
                const double a = scr_following_afterimage(*f, "obj_power_up_fx_fyxel");
                if (eng::Instance* fx = inst(a)) fx->depth = f->depth - 1;
            }
    }
    if (fyxel_power_up_cancel) {
        fyxel_power_up_cancel = false;
        eng::with<obj_power_up_fx_fyxel>([](obj_power_up_fx_fyxel& fx) { fx.instance_destroy(); });
    }
    if (charge) {
        // The charge rises from nothing to a hum over a second.
        if (charge_timer == 0) {
            charge_sound = snd_loop(snd_find("snd_chargeshot_charge"));
            snd_volume(charge_sound, 0, 0);
            snd_pitch(charge_sound, 0.01);
            snd_volume(charge_sound, 0.7, 30);
            snd_pitch_time(charge_sound, 0.9, 30);
        }
        // charge_timer also marks that the sound is running: at 0 the loop is started, and the
        // branch below stops it only when the timer shows that it was.
        charge_timer += 1;
    } else if (charge_timer > 0) {
        snd_stop(charge_sound);
        charge_timer = 0;
    }
    // The machine can still be in view when the explosion's animation has ended, so either flag
    // keeps explode() running.
    if (explosion || finish_thrash) explode();
    // This call lies above the stage that sets take_photo, so photo() first runs one step later,
    // when the queue has been opened and the party cast.
    if (take_photo) photo();
    // The stages below read and move the boat; the effects above do not need it.
    if (!boat) return;
    light_and_boat(*boat);
    if (glide > 0) {
        // Dividing the rest of the way by the steps left gives an even speed and an exact arrival.
        // With glide 20 from 1244, 100 to 1284, 140, the first step moves 40 / 20 = 2 on each
        // axis, the next 38 / 19 = 2, and the last divides by 1 and lands on the target.
        glide -= 1;
        boat->x += (glide_x - boat->x) / (glide + 1);
        boat->y += (glide_y - boat->y) / (glide + 1);
        if (eng::Instance* sh = inst(swan_shadow)) sh->x = boat->x, sh->y = boat->y;
    }
    if (con == -1) {
        // The queue is opened and parked straight away, so the tunnel stages can append to it. The
        // actors start in the same grey that light_and_boat() later lifts.
        con = 0;
        begin_queue();
        cast_party();
        c_waitcustom();
        eng::with<obj_actor>([](obj_actor& a) { a.image_blend = eng::Color(0x646464); });
    }
    if (con == 0 && boat->x > 240) {
        con = 1;
        take_control(1);
    }
    // The tunnel: Akwen talks while the band scrolls past.
    if (con == 1) {
        // The boat halts and the wall starts to move, so the ride seems to go on. con is already
        // 10 when the next test is reached, so the talk is queued in the same step.
        con = 10;
        acid::set(*boat, "pause_x_move", 1);
        acid::set(*boat, "pause_y_move", 1);
        acid::set(*boat, "pause_auto_talk", 1);
        eng::with<obj_ch2_scene21_loop_vfx>([](obj_ch2_scene21_loop_vfx& v) { v.auto_scroll_start = true; });
    }
    if (con == 10) {
        con = 11;
        c_mus2("volume", eng::Value(0.0), eng::Value(30.0));
        c_msgside("bottom");
        queue_line("akwen", "\\E0* Vrell...^1 Vrell./%", "obj_ch2_scene21_loop_slash_Step_0_gml_vrell");
        c_msc(1111);
        c_talk_wait();
        c_waitcustom();
        end_custom_wait();
    }
    // con gets from 11 to 15 outside step(). custom_wait() makes sure that the queue has also come
    // to the c_waitcustom() added after the question. Choice 0 gets the glad reply, other values
    // the flustered one.
    if (con == 15 && custom_wait()) {
        con = 25;
        // In this scene selection 0 is Vrell and 1 is Akwen. The selection holds for the commands
        // after it until the next c_sel().
        c_sel(1);
        if (global.choice == 0) {
            c_facing("d");
            queue_line("akwen", "\\E2* ...! I'm happy to hear that./%", "obj_ch2_scene21_loop_slash_Step_0_gml_happy");
        } else {
            c_facing("u");
            c_wait(10.0);
            queue_line("akwen", "\\E6* I-I-I.../%", "obj_ch2_scene21_loop_slash_Step_0_gml_stammer");
            c_facing("l");
            c_wait(10.0);
            queue_line("akwen", "\\E6* I was only being sarcastic! Sorry!/%", "obj_ch2_scene21_loop_slash_Step_0_gml_sarcastic");
        }
        // Released last, so the whole reply is in the queue before it moves again.
        end_custom_wait();
    }
    // This can pass in the same step that set con to 25, when no box has opened yet. That does no
    // harm, since the new lines are queued behind the reply.
    if (con == 25 && no_box()) {
        con = 26;
        c_sel(1);
        c_facing("r");
        city_queue_lines({
            {"akwen", "0", "* You know^1, when we first met^1, I was so nervous about first impressions.",
             "obj_ch2_scene21_loop_slash_Step_0_gml_nervous"},
            {"akwen", "1", "* But being friends is more than just being nice to each other.",
             "obj_ch2_scene21_loop_slash_Step_0_gml_friends"},
            {"akwen", "3", "* I mean^1, Zunka is often not nice at all.", "obj_ch2_scene21_loop_slash_Step_0_gml_notnice"},
            {"akwen", "2", "* But she's herself^1, all the time. Isn't that wonderful?",
             "obj_ch2_scene21_loop_slash_Step_0_gml_friends_2"},
        });
        c_msc(1115);
        c_talk_wait();
    }
    if (con == 28 && no_box()) {
        con = 29;
        city_queue_lines({
            {"akwen", "3", "* ...But what is being like myself^1, anyway?", "obj_ch2_scene21_loop_slash_Step_0_gml_myself"},
            {"akwen", "6", "* Ah^1, sorry^1, I drifted off!", "obj_ch2_scene21_loop_slash_Step_0_gml_drifted"},
            {"akwen", "2", "* Let's just enjoy the ride.", "obj_ch2_scene21_loop_slash_Step_0_gml_enjoy"},
        });
        c_wait(60.0);
        // The queue stays parked here while the wall comes to rest and the boat glides to the
        // island; con 31 is the stage that releases it.
        c_waitcustom();
    }
    if (con == 29 && custom_wait()) {
        con = 200;
        eng::with<obj_ch2_scene21_loop_vfx>([](obj_ch2_scene21_loop_vfx& v) { v.auto_scroll_stop = true; });
    }
    // The wall object clears its own flag when it has stopped at a clean position. Its instance
    // must be in the room at this stage, because the pointer is used directly.
    if (con == 200 && !eng::find<obj_ch2_scene21_loop_vfx>(0)->auto_scroll_stop) {
        con = 300;
        glide = 245;
        glide_x = 775;
        glide_y = 110;
    }
    // The glide was set to 245 together with con 300, so this waits until the boat has arrived. An
    // island that already stands is not built twice.
    if (con == 300 && glide == 0) con = fyxel_island ? 31 : 30;
    if (con == 30) island();
    // The queue is still parked from con 29, so this can pass in the very step that built the
    // island.
    if (con == 31 && custom_wait()) {
        con = 32;
        c_sel(0);
        c_facing("r");
        c_pannable(1);
        c_panspeed(4, 0, 50);
        c_msgside("bottom");
        queue_line("akwen", "\\E2* So many houses! What if we changed their colour?/%", "obj_ch2_scene21_loop_slash_Step_0_gml_houses");
        c_var_lerp_instance(blackall, "image_alpha", 0.0, 0.75, 30);
        c_mus2("volume", eng::Value(0.0), eng::Value(30.0));
        c_wait(15.0);
        c_waitcustom();
        // After this, custom_wait() holds back con 32 until the new commands have played up to
        // their own c_waitcustom().
        end_custom_wait();
    }
    // A voice from the dark, with no face and no box.
    if (con == 32 && custom_wait()) {
        con = 33;
        // The voice is typed by a bare writer and not by the queue, so the next stage watches for
        // that instance to vanish. The queue is released only then, after queue_reveal() has added
        // its commands.
        customcon = 0;
        scr_speaker("no_name");
        msgsetloc(0, "* Ahoy^1, worms.../", "obj_ch2_scene21_loop_slash_Step_0_gml_dark_1");
        msgnextloc("* Ye thought ye'd seen the last of me!/%", "obj_ch2_scene21_loop_slash_Step_0_gml_dark_2");
        global.typer = 42;
        voice = eng::instance_create<obj_writer>(camerax() + 80, cameray() + 40)->id;
        snd_free_all();
    }
    if (con == 33 && !inst(voice)) {
        con = 35;
        queue_reveal();
        end_custom_wait();
    }
    if (con == 35 && custom_wait()) start_duel();
    if (con == 40 && eng::exists<obj_battlecontroller>()) {
        auto* c = eng::find<obj_battlecontroller>(0);
        // The battle song fades over 25 steps and the alarm takes 30, so it is silent by the time
        // end_duel() frees it at con 42.
        if (c->intro == 2) {
            con = 41;
            eng::with<obj_fyxelbattle_hey>([](obj_fyxelbattle_hey& h) { h.instance_destroy(); });
            mus_volume(global.batmusic[1], 0, 25);
            alarm[0] = 30;
        }
    }
    if (con == 42) end_duel();
    // The aftermath is queued only when the controller is gone, so the talk does not run into the
    // battle.
    if (con == 44 && !eng::exists<obj_battlecontroller>()) {
        con = 49;
        queue_aftermath();
    }
    if (con == 49 && queue_done()) {
        con = 51;
        adjust_actors = false;
        glide = 20;
        glide_x = 800;
        glide_y = 100;
        acid::set(*boat, "con", 1);
    }
    // The boat's own movement is let go only when the glide has ended and the boat is active.
    // Otherwise both would change x in the same step.
    if (con == 51 && glide == 0 && acid::get(*boat, "active") == 1) {
        con = 53;
        acid::set(*boat, "pause_x_move", 0);
    }
    // Past the island the boat drifts down towards the shore, then rides on to the camera.
    if (con == 53 && boat->x >= 1244) {
        con = 55;
        acid::set(*boat, "pause_x_move", 1);
        glide = 20;
        glide_x = 1284;
        glide_y = 140;
    }
    if (con == 55 && glide == 0) {
        con = 57;
        acid::set(*boat, "pause_x_move", 0);
    }
    if (con == 57 && boat->x >= photo_x) {
        // con 99 matches no stage, so the machine rests while photo() works; photo() ends by
        // setting con to 58. The boat is stopped and made inactive for the pose.
        con = 99;
        take_photo = true;
        photocon = 0;
        hide_followers();
        acid::set(*boat, "pause_x_move", 1);
        acid::set(*boat, "con", 99);
        acid::set(*boat, "active", 0);
        begin_queue();
        cast_party();
    }
    if (con == 58 && queue_done()) {
        con = 59;
        acid::set(*boat, "con", 1);
        acid::set(*boat, "pause_x_move", 0);
        alarm[0] = 60;
    }
    if (con == 60) {
        con = 61;
        boat_line("fyxel", "* Are you really leaving me here!? Without even showing me the picture!?/%",
                  "obj_ch2_scene21_loop_slash_Step_0_gml_leaving");
    }
    // Fires once, because it sets the pause_x_move that it tests. con 99 would pass the last
    // comparison, but the boat is inactive then. From x 2280 the way is 245 pixels in 80 steps, a
    // little over 3 a step.
    if (acid::get(*boat, "active") == 1 && acid::get(*boat, "pause_x_move") == 0 && boat->x >= 2280 && glide == 0 && con >= 59) {
        acid::set(*boat, "pause_x_move", 1);
        glide = 80;
        glide_x = landing_x;
        glide_y = 175;
    }
    // Half a pixel of slack keeps rounding in the glide from holding up the landing. The duke's
    // last line must be closed as well.
    if (con == 61 && glide == 0 && boat->x >= landing_x - 0.5 && no_box()) {
        con = 63;
        set_flag(piratehat, 0);
        acid::set(*boat, "con", 99);
        acid::set(*boat, "active", 0);
        begin_queue();
        cast_party();
        c_wait(10.0);
        c_sel(0);
        // Vrell's walk does not hold the queue and Akwen's does, so they leave the boat side by
        // side and the talk waits for the walk.
        c_walk("r", 5, 40);
        c_sel(1);
        c_walk_wait("r", 5, 40);
        c_msgside("bottom");
        queue_line("akwen", "\\E2* That was a nice boat ride./%", "obj_ch2_scene21_loop_slash_Step_0_gml_nice");
        c_pannable(0);
        c_actortovrell();
        c_actortocaterpillar();
        c_terminatekillactors();
    }
    if (con == 63 && queue_done()) {
        con = 65;
        hand_back(150, 0);
        if (obj_mainchara* p = player()) p->fun = 0;
        eng::with<obj_caterpillarchara>([](obj_caterpillarchara& c) {
            c.follow = 1;
            c.fun = 0;
        });
        // landed_room() reads the live boat's place and then destroys it, so swanboat is reset
        // only afterwards.
        landed_room(true);
        swanboat = eng::noone;
    }
}

// The duke rises in his column of light, greets the worms and shows what his boat hid.
void obj_ch2_scene21_loop::queue_reveal() {
    auto* f = eng::get<obj_ch2_fyxel_boat>(int(fyxel));
    // These ids are read while the commands are being added, not when they play, so the duke's
    // boat must exist by now. Without it noone stands in for the front.
    const double front = f ? f->boatfront : double(eng::noone);
    c_var_lerp_instance(blackall, "image_alpha", 0.75, 0, 10);
    c_wait(10.0);
    // entrance() lasts 60 steps. The duke turns visible 30 steps in, in the middle of the light,
    // and his talk starts 90 steps later, when the light has gone.
    c_var_instance(id, "release_fyxel", true);
    c_wait(30.0);
    for (double who : {fyxel, front, puddle}) c_var_instance(who, "visible", true);
    c_wait(90.0);
    c_msgside("bottom");
    city_queue_lines({
        {"fyxel", "0", "* Arr^1, me hearties! The duke of puzzles is back from the deep!",
         "obj_ch2_scene21_loop_slash_Step_0_gml_ahoy"},
        {"akwen", "1", "* Please^1, don't use more than one accent.", "obj_ch2_scene21_loop_slash_Step_0_gml_accent"},
        {"fyxel", "0", "* Very well. One accent it is.", "obj_ch2_scene21_loop_slash_Step_0_gml_agree"},
        {"akwen", "3", "* Wait^1, Hoxby is sick. Do you know what could help him?",
         "obj_ch2_scene21_loop_slash_Step_0_gml_hoxby"},
        {"fyxel", "0", "* Warm soup^1, a cold cloth^1, plenty of rest...", "obj_ch2_scene21_loop_slash_Step_0_gml_remedies"},
        {"fyxel", "0", "* But I have no time! I must conquer this island and defeat you!",
         "obj_ch2_scene21_loop_slash_Step_0_gml_destroyer"},
        {"fyxel", "0", "* I shall bring it to the Queen^1, and she will make me her left-hand man!!",
         "obj_ch2_scene21_loop_slash_Step_0_gml_lefthand"},
        {"fyxel", "0", "* The ultimate minion! Now behold^1, your destroyer!",
         "obj_ch2_scene21_loop_slash_Step_0_gml_destroyer_2"},
    });
    // The boat's front falls flat and shows the machine.
    c_soundplay("snd_impact");
    c_var_instance(front, "fallnow", 1.0);
    c_wait(5.0);
    c_var_instance(thrash, "visible", true);
    c_wait(30.0);
    city_queue_lines({
        {"fyxel", "0", "* ...I do not actually know what this thing is.", "obj_ch2_scene21_loop_slash_Step_0_gml_dunno"},
        {"akwen", "J", "* Wait^1, I know that thing!", "obj_ch2_scene21_loop_slash_Step_0_gml_know"},
    });
    c_sel(1);
    c_facing("r");
    city_queue_lines({
        {"fyxel", "0", "* Behold my battle caravan! An effigy of an ancient god of combat!",
         "obj_ch2_scene21_loop_slash_Step_0_gml_caravan"},
        {"fyxel", "0", "* I rescued it from the King's trash heap and repaired it myself!",
         "obj_ch2_scene21_loop_slash_Step_0_gml_trashheap"},
    });
    if (duckmode == 1) {
        city_queue_lines({
            {"akwen", "J", "* That's...^1 just a duck.", "obj_ch2_scene21_loop_slash_Step_0_gml_duck"},
            {"fyxel", "0", "* I know! Go forth^1, my squeaky duck!", "obj_ch2_scene21_loop_slash_Step_0_gml_duck_go"},
        });
    } else {
        city_queue_lines({
            {"akwen", "J", "* That's a design we rejected!", "obj_ch2_scene21_loop_slash_Step_0_gml_rejected"},
            {"fyxel", "0", "* Then taste rejection^1, in the form of bullets!", "obj_ch2_scene21_loop_slash_Step_0_gml_bullets"},
        });
    }
    c_mus("stop");
    c_soundplay("snd_weaponpull");
    if (f) {
        c_var_instance(fyxel, "sprite_index", double(spr("spr_fyxel_sword")));
        // The targets are worked out now, from where the duke sits. The sword pose is drawn 34
        // further left and 126 higher, and end_duel() adds the same amounts back, so the two
        // places must change together.
        c_var_instance(fyxel, "x", f->x - 34);
        c_var_instance(fyxel, "y", f->y - 126);
        c_var_instance(fyxel, "image_speed", 0.25);
    }
    c_sel(0);
    c_soundplay("snd_criticalswing");
    c_autowalk(0);
    c_sprite(double(spr("spr_vrell_battleintro")));
    c_imagespeed(0.5);
    c_wait(12.0);
    c_var_instance(id, "swan_swap", 1.0);
    c_wait(3.0);
    c_var_instance(fyxel, "image_speed", 0.0);
    c_wait(8.0);
    c_sel(0);
    c_imagespeed(0);
    // The queue stays parked through the whole duel, and queue_aftermath() carries on with it.
    c_waitcustom();
}

// The duel is fought where they stand: no backdrop, no flight to battle places.
void obj_ch2_scene21_loop::start_duel() {
    // The scene's own duke, machine and puddle are hidden before the battle begins. end_duel()
    // relies on this to tell them from the battle's set, which is visible.
    con = 39;
    alarm[0] = 30;
    snd_free_all();
    for (double who : {fyxel, thrash, puddle})
        if (auto* i = inst(who)) i->visible = false;
    global.batmusic[0] = snd_init("fyxel_battle.ogg");
    global.specialbattle = 1;
    set_flag(encounterflagno, encounterflag);
    global.encounterno = 63;
    set_flag(battlemusic, 1);
    scr_encountersetup(63);
    global.interact = interact::battle_start;
    // Flags, encounter and interact state are set before the controller is created. The loops
    // below look for the heroes in the same step.
    eng::instance_create<obj_battlecontroller>(0, 0);
    eng::instance_create<obj_fyxelbattle_hey>(0, 0);
    // The heroes fight standing in the boat.
    double vr_depth = 0, ak_depth = 0;
    eng::with<obj_heroparent>([&](obj_heroparent& h) {
        if (h.char_ == 1) vr_depth = h.depth;
        if (h.char_ == 3) ak_depth = h.depth;
    });
    if (eng::Instance* boat = acid::boat(swanboat)) {
        obj_marker* bs = scr_dark_marker(boat->x, boat->y, spr("spr_swanboat_battle"));
        bs->image_index = boat->image_index;
        bs->image_speed = boat->image_speed;
        bs->depth = vr_depth + 1;
        battle_swan = bs->id;
        // The boat gets back the depth that light_and_boat() saved. From here the battle marker
        // lies just behind Vrell in its place.
        boat->depth = swan_depth;
    }
    swan_swap = 0;
    // The boat's front stands before the heroes in it and behind the battle's own gauges.
    double front = ak_depth;
    // Finds the smallest hero depth, which is the hero standing furthest forward. A start value of
    // 0 means that Akwen's was not found and is replaced by the first one seen. Heroes at 200 and
    // 180 put the cover at 170, and it does not go below 1.
    eng::with<obj_heroparent>([&](obj_heroparent& h) { front = front > 0 ? std::min(front, h.depth) : h.depth; });
    if (eng::Instance* c = inst(swan_cover)) c->depth = std::max(1.0, front - 10);
    // The battle's heroes take the actors' places, so the actors are hidden until end_duel() shows
    // them again.
    eng::with<obj_actor>([](obj_actor& a) { a.visible = false; });
}

void obj_ch2_scene21_loop::end_duel() {
    con = 43;
    alarm[0] = 30;
    customcon = 0;
    // Vrell stands where he fought.
    eng::with<obj_heroparent>([&](obj_heroparent& h) {
        // The player and Vrell's actor take over the hero's place and sprite, so the change back
        // does not show. This has to come before the heroes are destroyed further down.
        if (h.char_ != 1) return;
        if (obj_mainchara* p = player()) p->x = h.x, p->y = h.y;
        if (obj_actor* a = eng::get<obj_actor>(int(vr_actor))) {
            a->x = h.x;
            a->y = h.y;
            a->sprite_index = h.sprite_index;
        }
    });
    if (eng::Instance* f = inst(fyxel)) {
        f->sprite_index = spr("spr_fyxel_stone_origin");
        f->image_index = 0;
        f->image_speed = 0;
        // Takes back the shift that queue_reveal() gave the duke for the sword pose.
        f->x += 34;
        f->y += 126;
    }
    safe_delete(battle_swan);
    safe_delete(swan_cover);
    eng::with<obj_actor>([](obj_actor& a) { a.visible = true; });
    // The enemy's machine and puddle go; the scene's own come back.
    eng::with<obj_thrashmachine>([](obj_thrashmachine& m) {
        // start_duel() hid the scene's machine, so a visible one is the battle's. This must run
        // before the loop that shows the scene's set again.
        if (m.visible) m.instance_destroy();
        else m.visible = true;
    });
    const int pud = spr("spr_fyxel_puddle");
    eng::with<obj_marker>([&](obj_marker& m) {
        // Puddles are plain markers, so they are told apart by sprite and visibility; the id test
        // spares the scene's own puddle as well.
        if (m.visible && m.sprite_index == pud && double(m.id) != puddle) m.instance_destroy();
    });
    for (double who : {fyxel, thrash, puddle})
        if (auto* i = inst(who)) i->visible = true;
    snd_free(global.batmusic[0]);
    eng::with<obj_monsterparent>([](obj_monsterparent& e) { e.instance_destroy(); });
    eng::with<obj_bulletparent>([](obj_bulletparent& b) { b.instance_destroy(); });
    eng::with<obj_bulletgenparent>([](obj_bulletgenparent& b) { b.instance_destroy(); });
    eng::with<obj_heroparent>([](obj_heroparent& h) { h.instance_destroy(); });
    eng::with<obj_battlecontroller>([](obj_battlecontroller& c) { c.instance_destroy(); });
    global.interact = interact::scene;
}

// Picks an opening by how the duel ended: battleresult 1 is the duke beaten in the fight,
// simtownresult 2 a triumph with houses, 3 a tie, and anything else his own victory. All of them
// run into the same ending, where he powers up, turns to stone and loses his machine.
void obj_ch2_scene21_loop::queue_aftermath() {
    c_msgside("bottom");
    if (flag(battleresult) == 1) {
        city_queue_lines({
            {"fyxel", "0", "* So...^1 you have beaten me. Do you think you have won?", "obj_ch2_scene21_loop_slash_Step_0_gml_beaten"},
            {"akwen", "1", "* Morally^1, no. Physically^1, yes.", "obj_ch2_scene21_loop_slash_Step_0_gml_morally"},
            {"fyxel", "0", "* Insolent worms! In a battle of true power^1, I shall rule!",
             "obj_ch2_scene21_loop_slash_Step_0_gml_truepower"},
        });
    } else if (flag(simtownresult) == 2 || flag(simtownresult) == 3) {
        if (flag(simtownresult) == 2)
            queue_line("fyxel", "* Heh...^1 heh. You triumphed./%", "obj_ch2_scene21_loop_slash_Step_0_gml_triumph");
        else
            city_queue_lines({
                {"fyxel", "0", "* An equal number of houses!? You think you matched my abilities!?",
                 "obj_ch2_scene21_loop_slash_Step_0_gml_tie"},
                {"akwen", "3", "* ...Which abilities?", "obj_ch2_scene21_loop_slash_Step_0_gml_which"},
            });
        if (duckmode == 1)
            queue_line("fyxel", "* The duck was only the appetiser! Watch my growing destruction!/%",
                       "obj_ch2_scene21_loop_slash_Step_0_gml_appetiser");
        else
            queue_line("fyxel", "* You have seen only one percent of my weapon's abilities!/%",
                       "obj_ch2_scene21_loop_slash_Step_0_gml_percent");
    } else {
        queue_line("fyxel", "* At last! I have won^1, as the duke of puzzles! Ha ha ha!/%",
                   "obj_ch2_scene21_loop_slash_Step_0_gml_gloat");
        c_wait(30.0);
        c_sel(1);
        c_facing("d");
        queue_line("akwen", "\\E3* So...^1 what happens now?/%", "obj_ch2_scene21_loop_slash_Step_0_gml_now");
        c_sel(1);
        c_facing("r");
        c_wait(60.0);
        queue_line("fyxel", "* ...What?/%", "obj_ch2_scene21_loop_slash_Step_0_gml_what");
        queue_line("akwen", "\\E1* What does having more houses even do?/%", "obj_ch2_scene21_loop_slash_Step_0_gml_whatdo");
        queue_line("fyxel", "* I am so glad you asked!/%", "obj_ch2_scene21_loop_slash_Step_0_gml_glad");
        c_wait(60.0);
        queue_line("akwen", "\\E3* You don't have a plan^1, do you?/%", "obj_ch2_scene21_loop_slash_Step_0_gml_noplan");
        queue_line("fyxel", "* Shut up and behold my true power!/%", "obj_ch2_scene21_loop_slash_Step_0_gml_shutup");
    }
    c_sel(1);
    c_sprite(double(spr("spr_akwen_startled")));
    c_wait(10.0);
    // These commands set fields of the scene itself, and step() acts on them when it next runs.
    // fyxel_power_up is used up at once, while charge keeps the hum going until it is set to
    // false.
    c_var_instance(id, "fyxel_power_up", true);
    c_var_instance(id, "charge", true);
    c_wait(15.0);
    c_wait(15.0);
    queue_line("fyxel", "* Hah hah hah! Behold my real power!/%", "obj_ch2_scene21_loop_slash_Step_0_gml_power");
    c_var_instance(fyxel, "fallnow", 1.0);  // flung up and back
    c_wait(45.0);
    c_var_instance(id, "charge", false);
    c_var_instance(id, "fyxel_power_up_cancel", true);
    c_var_instance(fyxel, "con", 1.0);  // stone
    c_wait(45.0);
    c_msgside("bottom");
    queue_line("fyxel", "* Curses!/%", "obj_ch2_scene21_loop_slash_Step_0_gml_cry");
    c_var_instance(fyxel, "con", 2.0);  // the statue drops and topples
    c_var_instance(fyxel, "timer", 0.0);
    c_wait(30.0);
    c_sel(1);
    c_facing("r");
    c_wait(50.0);
    c_soundplay("snd_badexplosion");
    // Set together, so the machine and the town fly off in the same blast.
    c_var_instance(id, "explosion", true);
    c_var_instance(plotville, "flyaway", 1.0);
    c_wait(60.0);
    queue_line("fyxel", "* Drat!/%", "obj_ch2_scene21_loop_slash_Step_0_gml_drat");
    c_panspeed(-5, 0, 20);
    c_wait(20.0);
    c_sel(0);
    c_facing("l");
    queue_line("akwen", "\\E1* He doesn't fit this world either... Let's go./%", "obj_ch2_scene21_loop_slash_Step_0_gml_go");
    c_sel(0);
    c_facing("r");
    c_panobj(vr_actor, 15);
    // One step longer than the 15 given to the pan, so panning is not switched off before it is
    // done.
    c_wait(16.0);
    c_pannable(0);  // the camera follows the player again
    c_actortovrell();
    c_actortocaterpillar();
    c_terminatekillactors();
    // Lets go of the queue that has been parked since the end of queue_reveal(), now that the
    // whole aftermath is in it.
    end_custom_wait();
}

void obj_ch2_scene21_loop::explode() {
    auto* m = eng::get<obj_thrashmachine>(int(thrash));
    // Two parts that can end at different times: the blast, counted by explodetimer, and the
    // machine's flight, kept going by finish_thrash.
    if (explosion) {
        explodetimer += 1;
        if (explodetimer == 1) {
            obj_marker* boom = scr_dark_marker(1090, 170, spr("spr_realisticexplosion"));
            boom->image_xscale = boom->image_yscale = 2;
            boom->image_speed = 1;
            scr_depth(*boom);
            explosion_marker = boom->id;
            finish_thrash = true;
            if (m) {
                // Direction 90 is straight up. The sideways part of the flight is the 15 pixels
                // added to x further down.
                m->motion_set(90, 10);
                m->gravity = 0.1;
                m->launch = true;
                m->drawfeet = 1;
            }
        }
        // The island's middle path breaks with its houses.
        if (explodetimer == 5)
            for (const char* l : {"TILES_Island_Path", "TILES_Island_Path_Animated"})
                if (int id = eng::layer_get_id(l); id >= 0) eng::layer_set_visible(id, false);
        eng::Instance* boom = inst(explosion_marker);
        // A marker that has already gone counts as finished too, so the flag cannot hang. The
        // timer goes back to 0, so another explosion would start from its first step.
        if (!boom || boom->image_index >= 16) {
            safe_delete(explosion_marker);
            explosion = false;
            explodetimer = 0;
        }
    }
    if (finish_thrash && m) {
        m->x += 15;
        if (eng::Instance* pd = inst(puddle)) pd->x += 15;
        // The machine is kept until it is 200 pixels beyond the right edge of the 640-wide view.
        // With the camera at 600 the limit is 1440, which a machine starting at 1285 passes on its
        // 11th step.
        if (m->x > camerax() + 640 + 200) {
            finish_thrash = false;
            m->instance_destroy();
            safe_delete(puddle);
        }
    }
}

// photocon leads through the scene: 0 asks the question, -1 waits for the answer, 1 to 4 queue the
// chosen pose and 10 waits for the last box. con then goes to 58 and step() takes over again.
void obj_ch2_scene21_loop::photo() {
    // White takes 5 steps to rise and the wait is 10, so the view stays fully white for about 5
    // steps before it clears.
    auto flash = [&] {
        c_var_lerp_instance(whiteall, "image_alpha", 0.0, 1, 5);
        c_soundplay("snd_camera_flash");
        c_wait(10.0);
        c_var_lerp_instance(whiteall, "image_alpha", 1.0, 0, 5);
    };
    if (photocon == 0) {
        photocon = -1;
        c_msgside("bottom");
        c_msc(1117);
        c_talk_wait();
    }
    if (photocon >= 1 && photocon <= 4) {
        // Turns the menu choice into the stored result: 1 becomes 4, 2 becomes 1, 3 becomes 2 and
        // 4 becomes 3. Slot 0 just lets the choice be used as the index. landed_room() tests for
        // the 4.
        static const double result[5] = {0, 4, 1, 2, 3};
        set_flag(photoresult, result[size_t(photocon)]);
        if (photocon == 1) {
            queue_line("akwen", "\\E0* That's fine. Let's keep going./%", "obj_ch2_scene21_loop_slash_Step_0_gml_nopose");
        } else if (photocon == 2) {
            if (auto* ev = eng::find<obj_event_manager>()) ev->trigger_event(0, 18);
            c_sel(0);
            c_facing("l");
            c_walk_wait("l", 3, 10);
            c_autowalk(0);
            c_sprite(double(spr("spr_vrell_hug_dark")));
            c_imageindex(0);
            // 0.15 frames a step over 20 steps plays 3 frames of the hug; speed 0 then holds the
            // pose for the flash.
            c_imagespeed(0.15);
            c_wait(20.0);
            c_imagespeed(0);
            c_sel(1);
            c_autowalk(0);
            c_sprite(double(spr("spr_akwen_hugged_dark")));
            queue_line("akwen", "\\E6* V-Vrell!?/%", "obj_ch2_scene21_loop_slash_Step_0_gml_hugged");
            flash();
            c_wait(60.0);
            c_sel(0);
            c_facing("l");
            c_wait(10.0);
            // Backing off with auto-facing off: he keeps looking at Akwen.
            c_walk_wait("r", 3, 10);
            c_wait(30.0);
            queue_line("akwen", "\\EJ* Did it really take a picture of that!? Let's keep going./%",
                       "obj_ch2_scene21_loop_slash_Step_0_gml_really");
            c_sel(1);
            c_autowalk(1);
            c_facing("r");
        } else if (photocon == 3) {
            c_sel(0);
            c_sprite(double(spr("spr_vrell_peace_dark")));
            c_sel(1);
            c_autowalk(0);
            c_sprite(double(spr("spr_akwen_photo_pose")));
            c_imageindex(2);
            c_imagespeed(0);
            c_wait(15.0);
            flash();
            c_wait(60.0);
            c_sel(0);
            c_facing("r");
            c_sel(1);
            c_autowalk(1);
            c_facing("r");
            c_wait(30.0);
            queue_line("akwen", "\\E2* What a wonderful picture...^1 we were facing the wrong way./%",
                       "obj_ch2_scene21_loop_slash_Step_0_gml_wrongway");
        } else {
            c_sel(0);
            c_facing("u");
            c_sel(1);
            c_facing("u");
            c_wait(10.0);
            c_sel(0);
            c_sprite(double(spr("spr_vrell_gesture_dark")));
            c_sel(1);
            c_sprite(double(spr("spr_akwen_startled")));
            c_shakeobj();
            queue_line("akwen", "\\EJ* VRELL!!/%", "obj_ch2_scene21_loop_slash_Step_0_gml_gesture");
            c_wait(15.0);
            flash();
            c_wait(60.0);
            c_sel(0);
            c_facing("u");
            c_delayfacing(5, "r");
            c_wait(30.0);
            queue_line("akwen", "\\EJ* Did it really take a picture of that!?/%",
                       "obj_ch2_scene21_loop_slash_Step_0_gml_really_gesture");
            c_sel(1);
            c_facing("r");
            queue_line("akwen", "\\E0* ...Let's keep going./%", "obj_ch2_scene21_loop_slash_Step_0_gml_keepgoing");
        }
        // 10 lies outside 1 to 4, so the pose is not queued a second time on the next step.
        photocon = 10;
    }
    if (photocon == 10 && no_box()) {
        take_photo = false;
        photocon = -1;
        con = 58;
        // The closing commands go in behind the pose's own, so they play last even when no box has
        // opened yet. queue_done() at con 58 then waits for the lot.
        c_actortovrell();
        c_actortocaterpillar();
        c_terminatekillactors();
    }
}

void obj_ch2_scene21_loop_vfx::create() {
    sprite_index = spr("spr_dw_acid_tunnel_wall_loop");
    // The wall is drawn by a looping area that takes this instance's place, sprite and depth;
    // step() moves it by its id.
    auto* b = eng::instance_create<obj_looping_tiled_area>(x, y);
    b->sprite_index = sprite_index;
    b->width = 720;
    b->x_scale = b->y_scale = 1;
    b->depth = depth;
    looping_bg = b->id;
}

void obj_ch2_scene21_loop_vfx::step() {
    if (auto_scroll_start) {
        auto_scroll_start = false;
        scroll = -2;
    }
    x_pos += scroll;
    // Checked after the move, so the wall halts exactly on a multiple of 40. At 2 pixels a step
    // that takes at most 20 steps; a scroll that does not divide 40 could miss the mark. Clearing
    // the flag is what con 200 in the scene waits for.
    if (auto_scroll_stop && std::fmod(x_pos, 40) == 0) {
        scroll = 0;
        auto_scroll_stop = false;
    }
    // The strip repeats every 720 pixels: it is drawn by the view, at the wall's own offset.
    if (auto* b = eng::get<obj_looping_tiled_area>(int(looping_bg))) {
        const double v = camerax();
        // fmod() keeps the sign of its first value, so a positive rest is moved back by one strip
        // and off ends between -720 and 0. A rest of 300 becomes -420: the strip starts 420 pixels
        // left of the view, with no gap at its left edge.
        double off = std::fmod(x + x_pos - v, 720);
        if (off > 0) off -= 720;
        // The area's own scrolling is switched off, since its position is worked out afresh here
        // on each step.
        b->x_speed = 0;
        b->x_pos = v + off;
    }
}
