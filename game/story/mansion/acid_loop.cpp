#include <cmath>

#include "engine/base/diag.h"
#include "engine/core/world.h"
#include "game/core/find.h"
#include "game/core/gamestart.h"
#include "game/text/obj_dialoguer.h"
#include "game/text/speaker.h"
#include "game/text/msg.h"
#include "engine/render/draw.h"
#include "game/battle/battle_start.h"
#include "game/battle/bullets/bullets.h"
#include "game/battle/obj_battlecontroller.h"
#include "game/battle/present/backdrop.h"
#include "game/battle/present/heroes.h"
#include "game/cutscene/actor.h"
#include "game/bosses/machine/machine.h"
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
#include "game/story/cyber/shortcut_door.h"
#include "game/story/mansion/acid_scenes.h"
#include "game/util/helpers.h"
#include "game/util/names.h"

VEL_REGISTER(obj_ch2_scene21_loop) { story_scene::fields(f); }
VEL_REGISTER(obj_ch2_scene21_loop_vfx) {}

using namespace velflags;

namespace {
constexpr double island_x = 760, photo_x = 1745, landing_x = 2525;

void boat_line(const char* speaker, const char* text, const char* key) {
    scr_speaker(speaker);
    msgsetloc(0, text, key);
    if (auto* d = open_box()) d->zurasu = 1;
}
}  // namespace

void obj_ch2_scene21_loop::create() {
    if (!in_chapter()) {
        instance_destroy();
        return;
    }
    if (global.plot >= 150) {
        landed_room(false);
        return;
    }
    if (!snd_is_playing(global.currentsong[1])) mus_initloop("acid_tunnel.ogg");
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
    camera = scr_dark_marker(1794, 60, spr("spr_dw_mansion_photo_camera"))->id;
    auto* w = scr_marker(-10, -10, spr("spr_pxwhite"));
    w->image_xscale = w->image_yscale = 999;
    w->image_alpha = 0;
    w->depth = 0;
    whiteall = w->id;
    duckmode = thrash_duckmode() ? 1 : 0;
    plotville = simtown_build(island_x, cameray(), island_x, 0)->id;
    con = -1;
}

void obj_ch2_scene21_loop::landed_room(bool just_now) {
    auto* b = inst(swanboat);
    auto* moored = eng::instance_create<obj_npc_room_animated>(just_now && b ? b->x : landing_x, just_now && b ? b->y : 190);
    moored->sprite_index = spr("spr_swanboat");
    moored->image_speed = 0.15;
    scr_depth(*moored);
    if (!just_now && scr_havechar(2) && flag(photoresult) != 4) {
        auto* butler = eng::instance_create<obj_npc_room_animated>(3060, 122);
        butler->sprite_index = spr("spr_npc_butler");
        scr_depth(*butler);
    }
    auto* edge = eng::instance_create<obj_solidblock>(2670, just_now ? 278 : 198);
    edge->image_yscale = 10;
    if (b) b->instance_destroy();
}

// The duke comes back in a column of light, which narrows away after 60 frames.
void obj_ch2_scene21_loop::duke_entrance() {
    fyxel_appear_timer += 1;
    if (fyxel_appear_timer == 1)
        if (eng::Instance* f = inst(fyxel)) {
            auto* flash = eng::instance_create<obj_fyxel_appear>(f->x - 40, f->y - 50);
            flash->depth = 0;
            fyxel_flash = flash->id;
        }
    if (fyxel_appear_timer >= 60) {
        release_fyxel = false;
        if (eng::Instance* flash = inst(fyxel_flash)) flash->instance_destroy();
        fyxel_flash = eng::noone;
    }
}

void obj_ch2_scene21_loop::step() {
    if (global.plot >= 150) return;
    eng::Instance* boat = acid::boat(swanboat);
    if (explosion || finish_thrash) explode();
    if (take_photo) photo();
    if (release_fyxel) duke_entrance();
    if (!boat) return;
    if (adjust_actors)
        eng::with<obj_actor>([&](obj_actor& a) {
            if (a.name == "vrell") a.x = boat->x + 88, a.y = boat->y + 20;
            if (a.name == "akwen") a.x = boat->x + 45, a.y = boat->y + 8;
        });
    if (glide > 0) {
        glide -= 1;
        boat->x += (glide_x - boat->x) / (glide + 1);
        boat->y += (glide_y - boat->y) / (glide + 1);
    }
    // The tunnel: Akwen talks while the band scrolls past.
    if (con == -1 && boat->x > 240) {
        con = 10;
        take_control(1);
        acid::set(*boat, "pause_x_move", 1);
        eng::with<obj_ch2_scene21_loop_vfx>([](obj_ch2_scene21_loop_vfx& v) { v.auto_scroll_start = true; });
        begin_queue();
        cast_party();
        c_mus2("volume", eng::Value(0.0), eng::Value(30.0));
        c_msgside("bottom");
        queue_line("akwen", "\\E0* Vrell...^1 Vrell./%", "obj_ch2_scene21_loop_slash_Step_0_gml_vrell");
        c_msc(1111);
        c_talk_wait();
        c_waitcustom();
    }
    if (con == 15 && custom_wait()) {
        con = 26;
        c_speaker("akwen");
        if (global.choice == 0)
            c_msgsetloc(0, "\\E2* ...! I'm happy to hear that./%", "obj_ch2_scene21_loop_slash_Step_0_gml_happy");
        else
            c_msgsetloc(0, "\\E6* I-I was being sarcastic! Sorry!/%", "obj_ch2_scene21_loop_slash_Step_0_gml_sarcastic");
        c_talk_wait();
        c_speaker("akwen");
        c_msgsetloc(0, "\\E1* Being friends is more than being nice./", "obj_ch2_scene21_loop_slash_Step_0_gml_friends");
        c_msgnextloc("\\E2* Zunka isn't nice at all, and she's wonderful being herself./%",
                     "obj_ch2_scene21_loop_slash_Step_0_gml_friends_2");
        c_talk_wait();
        c_msc(1115);
        c_talk_wait();
        c_waitcustom();
        end_custom_wait();
    }
    if (con == 28 && custom_wait()) {
        con = 29;
        queue_line("akwen", "\\E0* What is being like myself, anyway? Sorry. Let's enjoy the ride./%",
                   "obj_ch2_scene21_loop_slash_Step_0_gml_enjoy");
        c_wait(60.0);
        c_waitcustom();
        end_custom_wait();
    }
    if (con == 29 && custom_wait()) {
        con = 200;
        eng::with<obj_ch2_scene21_loop_vfx>([](obj_ch2_scene21_loop_vfx& v) { v.auto_scroll_stop = true; });
    }
    if (con == 200 && !eng::find<obj_ch2_scene21_loop_vfx>(0)->auto_scroll_stop) {
        con = 300;
        glide = 245;
        glide_x = 775;
        glide_y = 110;
    }
    if (con == 300 && glide == 0) {
        con = 31;
        set_flag(piratehat, 1);
        auto* m = eng::instance_create<obj_thrashmachine>(1285, 159);
        m->s = 3;
        m->drawfeet = 0;
        m->animate = 0;
        m->depth = 835000;
        thrash = m->id;
        m->visible = false;
        const double sit = flag(thrashpart_body) == 2 ? 29 : flag(thrashpart_body) == 3 ? 45 : 19;
        auto* f = eng::instance_create<obj_ch2_fyxel_boat>(m->x - 1, m->y + sit);
        f->visible = false;
        if (auto* front = inst(f->boatfront)) front->visible = false;
        fyxel = f->id;
        c_sel(0);
        c_facing("r");
        c_pannable(1);
        c_panspeed(4, 0, 50);
        c_msgside("bottom");
        queue_line("akwen", "\\E2* So many houses! What if we changed their colour?/%", "obj_ch2_scene21_loop_slash_Step_0_gml_houses");
        c_var_instance(id, "release_fyxel", true);
        c_var_instance(fyxel, "visible", true);
        if (auto* f = eng::get<obj_ch2_fyxel_boat>(int(fyxel))) c_var_instance(f->boatfront, "visible", true);
        c_wait(30.0);
        queue_line("fyxel", "* Ahoy, worms! Ye thought ye'd seen the last of me!/%", "obj_ch2_scene21_loop_slash_Step_0_gml_ahoy");
        queue_line("akwen", "\\E1* Please don't use more than one accent./%", "obj_ch2_scene21_loop_slash_Step_0_gml_accent");
        c_speaker("fyxel");
        c_msgsetloc(0, "* I shall conquer this island and defeat you!/", "obj_ch2_scene21_loop_slash_Step_0_gml_destroyer");
        c_msgnextloc("* The Queen will make me her left-hand man! Behold your destroyer!/%",
                     "obj_ch2_scene21_loop_slash_Step_0_gml_destroyer_2");
        c_talk_wait();
        // The boat's front falls flat and shows the machine.
        if (auto* f = eng::get<obj_ch2_fyxel_boat>(int(fyxel))) c_var_instance(f->boatfront, "fallnow", 1.0);
        c_wait(5.0);
        c_var_instance(thrash, "visible", true);
        c_wait(30.0);
        if (duckmode == 1) {
            queue_line("akwen", "\\EJ* That's...^1 just a duck./%", "obj_ch2_scene21_loop_slash_Step_0_gml_duck");
            queue_line("fyxel", "* I know! Go forth, my squeaky duck!/%", "obj_ch2_scene21_loop_slash_Step_0_gml_duck_go");
        } else {
            queue_line("akwen", "\\EJ* That's a design we rejected!/%", "obj_ch2_scene21_loop_slash_Step_0_gml_rejected");
            queue_line("fyxel", "* Then taste rejection, in the form of bullets!/%", "obj_ch2_scene21_loop_slash_Step_0_gml_bullets");
        }
        c_waitcustom();
        end_custom_wait();
    }
    if (con == 31 && custom_wait()) start_duel();
    if (con == 40 && eng::exists<obj_battlecontroller>()) {
        auto* c = eng::find<obj_battlecontroller>(0);
        if (c->intro == 2) {
            con = 41;
            eng::with<obj_fyxelbattle_hey>([](obj_fyxelbattle_hey& h) { h.instance_destroy(); });
            mus_volume(global.batmusic[1], 0, 25);
            alarm[0] = 30;
        }
    }
    if (con == 42) end_duel();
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
    if (acid::get(*boat, "active") == 1 && acid::get(*boat, "pause_x_move") == 0 && boat->x >= 2280 && glide == 0 && con >= 59) {
        acid::set(*boat, "pause_x_move", 1);
        glide = 80;
        glide_x = landing_x;
        glide_y = 175;
    }
    if (con == 61 && glide == 0 && boat->x >= landing_x - 0.5 && no_box()) {
        con = 63;
        set_flag(piratehat, 0);
        acid::set(*boat, "con", 99);
        acid::set(*boat, "active", 0);
        begin_queue();
        cast_party();
        c_wait(10.0);
        c_sel(0);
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
        landed_room(true);
        swanboat = eng::noone;
    }
}

void obj_ch2_scene21_loop::start_duel() {
    con = 40;
    snd_free_all();
    for (double id : {thrash, fyxel})
        if (auto* i = inst(id)) i->visible = false;
    global.batmusic[0] = snd_init("fyxel_battle.ogg");
    set_flag(encounterflagno, encounterflag);
    set_flag(battlemusic, 2);
    scr_battle(63, 1, 0, 0, 0);
    eng::instance_create<obj_fyxelbattle_hey>(0, 0);
}

void obj_ch2_scene21_loop::end_duel() {
    con = 44;
    eng::with<obj_monsterparent>([](obj_monsterparent& e) { e.instance_destroy(); });
    eng::with<obj_bulletparent>([](obj_bulletparent& b) { b.instance_destroy(); });
    eng::with<obj_bulletgenparent>([](obj_bulletgenparent& b) { b.instance_destroy(); });
    eng::with<obj_heroparent>([](obj_heroparent& h) { h.instance_destroy(); });
    eng::with<obj_battlecontroller>([](obj_battlecontroller& c) { c.instance_destroy(); });
    // The duel was fought in place: its backdrop goes with it.
    eng::with<obj_battleback>([](obj_battleback& b) { b.instance_destroy(); });
    snd_free(global.batmusic[0]);
    for (double id : {thrash, fyxel})
        if (auto* i = inst(id)) i->visible = true;
    global.interact = interact::scene;
}

void obj_ch2_scene21_loop::queue_aftermath() {
    c_msgside("bottom");
    if (flag(battleresult) == 1) {
        queue_line("fyxel", "* You beat me...^1 but in a battle of true power, I shall rule!/%", "obj_ch2_scene21_loop_slash_Step_0_gml_beaten");
    } else if (flag(simtownresult) == 2 || flag(simtownresult) == 3) {
        if (flag(simtownresult) == 2)
            queue_line("fyxel", "* Heh...^1 heh. You triumphed./%", "obj_ch2_scene21_loop_slash_Step_0_gml_triumph");
        else
            queue_line("fyxel", "* An equal number of houses!? You think you matched my abilities!?/%", "obj_ch2_scene21_loop_slash_Step_0_gml_tie");
        if (duckmode == 1)
            queue_line("fyxel", "* The duck was only the appetiser! Watch my growing destruction!/%",
                       "obj_ch2_scene21_loop_slash_Step_0_gml_appetiser");
        else
            queue_line("fyxel", "* You have seen only one percent of my weapon's abilities!/%",
                       "obj_ch2_scene21_loop_slash_Step_0_gml_percent");
    } else {
        queue_line("fyxel", "* I have won at last, as the duke of puzzles!/%", "obj_ch2_scene21_loop_slash_Step_0_gml_gloat");
        queue_line("akwen", "\\E1* What does having more houses even do?/%", "obj_ch2_scene21_loop_slash_Step_0_gml_whatdo");
        queue_line("fyxel", "* Shut up and behold my true power!/%", "obj_ch2_scene21_loop_slash_Step_0_gml_shutup");
    }
    queue_line("fyxel", "* Behold my real power!/%", "obj_ch2_scene21_loop_slash_Step_0_gml_power");
    c_var_instance(fyxel, "fallnow", 1.0);  // flung up and back
    c_wait(45.0);
    c_var_instance(fyxel, "sprite_index", double(spr("spr_fyxel_petrified")));
    c_var_instance(fyxel, "con", 1.0);  // stone
    c_wait(45.0);
    c_var_instance(fyxel, "con", 2.0);  // the statue drops and topples
    c_var_instance(fyxel, "timer", 0.0);
    c_wait(30.0);
    c_soundplay("snd_badexplosion");
    c_var_instance(id, "explosion", true);
    c_var_instance(plotville, "flyaway", 1.0);
    c_wait(60.0);
    queue_line("akwen", "\\E1* He doesn't fit this world either... Let's go./%", "obj_ch2_scene21_loop_slash_Step_0_gml_go");
    c_pannable(0);  // the camera follows the player again
    c_actortovrell();
    c_actortocaterpillar();
    c_terminatekillactors();
    end_custom_wait();
}

void obj_ch2_scene21_loop::explode() {
    auto* m = eng::get<obj_thrashmachine>(int(thrash));
    if (explosion) {
        explodetimer += 1;
        if (explodetimer == 1) {
            obj_marker* boom = scr_dark_marker(1090, 170, spr("spr_realisticexplosion"));
            boom->image_xscale = boom->image_yscale = 2;
            boom->image_speed = 1;
            explosion_marker = boom->id;
            finish_thrash = true;
            if (m) {
                m->motion_set(90, 10);
                m->gravity = 0.1;
                m->launch = true;
                m->drawfeet = 1;
            }
        }
        if (explodetimer >= 16) {
            safe_delete(explosion_marker);
            explosion = false;
            explodetimer = 0;
        }
    }
    if (finish_thrash && m) {
        m->x += 15;
        if (m->x > camerax() + 640 + 200) {
            finish_thrash = false;
            m->instance_destroy();
        }
    }
}

void obj_ch2_scene21_loop::photo() {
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
        photocon = 10;
    }
    if (photocon == 10 && no_box()) {
        take_photo = false;
        photocon = -1;
        con = 58;
        c_actortovrell();
        c_actortocaterpillar();
        c_terminatekillactors();
    }
}

void obj_ch2_scene21_loop_vfx::step() {
    if (auto_scroll_start) {
        auto_scroll_start = false;
        scroll = -2;
    }
    x_pos += scroll;
    if (auto_scroll_stop && std::fmod(x_pos, 40) == 0) {
        scroll = 0;
        auto_scroll_stop = false;
    }
}

void obj_ch2_scene21_loop_vfx::draw() {
    eng::draw_set_colour(eng::Color(0x303828));
    for (double bx = std::fmod(x_pos, 40) - 40; bx < 720; bx += 40)
        eng::draw_rectangle(camerax() + bx, 20, camerax() + bx + 20, 60, false);
    eng::draw_set_colour(eng::c_white);
}
