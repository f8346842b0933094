/*
 * Runs the alternate route's last fountain scene, from Vrell's walk up to it, through the final
 * form's fall and speech, into the battle and on to the lighting of the fountain. step() drives it
 * through con; states that need a pause set alarm[0], and the state after the pause has the next
 * number, as with 1 and 2 or 7 and 8. fall_step() handles the states from landing to landing, and
 * queue_speech() gives the cutscene queue fields to write that step() then acts on. A retry flag,
 * set just before the battle, makes a later run take a much shorter path through the same states.
 */
#include "game/story/altroute/fountain_ending.h"

#include <cmath>

#include "engine/assets/sprite.h"
#include "engine/core/world.h"
#include "engine/render/draw_basic.h"
#include "engine/render/draw_sprite.h"
#include "game/battle/battle_start.h"
#include "game/battle/present/backdrop.h"
#include "game/battle/present/heroes.h"
#include "game/bosses/finalform/finalform.h"
#include "game/core/flags.h"
#include "game/core/interact_states.h"
#include "game/core/sound.h"
#include "game/core/view.h"
#include "game/cutscene/scenes.h"
#include "game/items/items.h"
#include "game/menus/obj_darkcontroller.h"
#include "game/overworld/markers.h"
#include "game/overworld/obj_mainchara.h"
#include "game/overworld/ow_bridge.h"
#include "game/screen/screen_fx.h"
#include "game/state/globals.h"
#include "game/story/finale_post/fountain.h"
#include "game/text/lang.h"
#include "game/text/msg.h"
#include "game/text/obj_writer.h"
#include "game/text/speaker.h"
#include "game/util/names.h"
#include "game/util/tweens.h"

VEL_REGISTER(obj_fountainvrell_ch2_sideb) { story_scene::fields(f); }

using namespace velflags;

namespace {
constexpr double kPuppetScarf = 21, kShadowCrystal = 13;
// The final form hangs this far above Vrell's figure when it lands.
constexpr double kLandAbove = 140;

// con is a double, so states are compared with a small tolerance: 8.9999999 counts as 9, 8.5 does
// not.
bool at(double con, double v) { return std::abs(con - v) < 1e-6; }
eng::Instance* figure(double id) { return inst(id); }
}  // namespace

// The item scripts need an instance to work on, so a throwaway marker serves as one. Its noroom
// field has to be read before the marker is destroyed.
void altroute::fountain_rewards() {
    eng::Instance& self = *eng::instance_create<obj_marker>(0, 0);
    scr_weaponget(self, kPuppetScarf);
    if (self.field("noroom").num() == 1) global.flag[rewardleft] = 2;
    // Added only when the check finds none, so the key item is not handed out twice.
    if (scr_keyitemcheck(self, kShadowCrystal) == 0) scr_keyitemget(self, kShadowCrystal);
    self.instance_destroy();
}

void obj_fountainvrell_ch2_sideb::create() {
    // This test must stay ahead of snd_free_all() and the interact change, or the object would cut
    // the sound and lock the player outside its chapter too.
    if (!in_chapter()) {
        instance_destroy();
        return;
    }
    snd_free_all();
    global.interact = interact::scene;
    sprite_index = spr("spr_vrell_fountain_walk_up");
    image_speed = 0;
    image_xscale = image_yscale = 2;
    // In front of the fountain's column, which would hide the figure.
    depth = -10;
    // Starts the figure 260 below its placed spot; the walk, or the jump that replaces it, takes
    // back about 220 of that.
    y += 260;
    JA_XOFF = 0;
    // No field menu over the last fight.
    if (const eng::TypeInfo* t = eng::type_find("obj_darkcontroller")) eng::world().deactivate(*t);
    if (obj_mainchara* p = player()) p->visible = false;
    // Read once here, so start_battle() raising the flag later does not change the path of the run
    // in progress.
    shortened = global.tempflag[altroute::retry_fountainsideb] == 1;
    auto* f = eng::instance_create<obj_persistentfadein>(0, 0);
    // A retry fades in a hundred times faster.
    f->fadespeed = shortened ? -0.5 : -0.005;
    con = 0;
}

// The first two blocks answer requests from the queue, which can write fields on this object but
// leaves the sound calls to it. Each request is cleared as it is handled, so it acts once.
void obj_fountainvrell_ch2_sideb::step() {
    // Requests the queue leaves on this object: the song's wind-up and its end.
    if (double p = song_pitch; p > 0) {
        snd_pitch(global.currentsong[1], p);
        song_pitch = 0;
    }
    if (song_release == 1) {
        song_release = 0;
        snd_free(global.currentsong[0]);
    }
    if (alarm[0] <= 0 && at(con, 0)) {
        if (shortened) {
            con = 9;
            // Covers in one jump what the walk covers at 1 per step over its alarm of 220, so both
            // paths put the figure at about the same height. Going straight to 9 skips the
            // narration and the shout.
            y -= 220;
        } else {
            con = 1;
            alarm[0] = 220;
        }
    }
    if (at(con, 1)) {
        global.interact = interact::scene;
        y -= 1;
        imageanimator += 0.1;
        image_index = imageanimator;
    } else if (at(con, 2)) {
        image_index = 0;
        con = 3;
        alarm[0] = 60;
    } else if (at(con, 4)) {
        // The narration the main road gives at this spot, cut short.
        msgsetloc(0, "(A glow gathers&in your soul.)/%", "obj_fountainvrell_slash_Step_0_gml_4_0");
        global.typer = 42;
        eng::instance_create<obj_writer>(80 + JA_XOFF, 80);
        con = 5;
    } else if (at(con, 5) && !eng::exists<obj_writer>()) {
        con = 7;
        alarm[0] = 60;
    } else if (at(con, 8)) {
        scr_speaker("jneo");
        msgsetloc(0, "* NOPE!!!/%", "obj_fountainvrell_ch2_sideb_slash_Step_0_gml_1_0");
        open_box(0);
        con = 9;
    }
    // Outside the else chain above, so a shortened run that has just set con to 9 drops the final
    // form in the same step. On the long path it waits for the shout's box to close.
    if (at(con, 9) && no_box()) {
        con = 10;
        // The player is still hidden but is moved onto the drawn figure now, so the later switch
        // between them happens in place.
        if (obj_mainchara* p = player()) {
            p->x = x;
            p->y = y;
            p->visible = false;
        }
        // The final form is a plain marker that starts 300 above the view, tinted black, and
        // gravity pulls it down; fall_step() watches for the landing.
        obj_marker* j = scr_dark_marker(255, cameray() - 300, spr("spr_jneo_body"));
        j->set_var("myself", eng::Value(1.0));
        j->set_var("facing", eng::Value(1.0));
        j->set_var("shadow_amount", eng::Value(1.0));
        j->set_var("partmode", eng::Value(30.0));
        j->image_blend = eng::c_black;
        j->gravity = 4;
        j->depth = depth - 1;
        jneo = j->id;
    }
    fall_step();
    if (at(con, 16)) {
        con = 17;
        queue_speech();
    } else if (at(con, 17) && queue_done()) {
        start_battle();
    } else if (at(con, 21)) {
        close_route();
    } else if (at(con, 23) && no_box()) {
        light();
    }
}

// Moves the marker through states 10 to 15. Landing height is worked out from the figure's own y
// on each call, and both landings snap to it, since a marker gaining 4 in speed per step would
// overshoot.
void obj_fountainvrell_ch2_sideb::fall_step() {
    eng::Instance* j = figure(jneo);
    if (!j) return;
    const double land_y = y - kLandAbove;
    if (at(con, 10) && j->y >= land_y) {
        con = 12;
        alarm[0] = 60;
        ow::sound("snd_hurt1");
        ow::sound("snd_damage");
        j->gravity = 0;
        j->set_vspeed(0);
        j->y = land_y;
        // From here draw() stops painting Vrell and the real player is shown instead, knocked to
        // the left. A speed of 20 with friction 0.8 runs out after 25 steps.
        draw_vrell = false;
        if (obj_mainchara* p = player()) {
            p->visible = true;
            p->sprite_index = spr("spr_vrell_dw_landed");
            p->set_var("fun", eng::Value(1.0));
            p->image_speed = 0;
            p->set_hspeed(-20);
            p->friction = 0.8;
        }
        ow::sound_x("snd_deep_noise", 1, 0.5);
    }
    if (at(con, 13)) {
        // A retry slides the form 200 to the right instead of a second jump and fall. From its
        // start at 255 that ends at 455, close to the 460 the long path uses.
        if (shortened) {
            con = 15;
            alarm[0] = 60;
            j->set_var("partmode", eng::Value(33.0));
            scr_lerpvar(*j, "x", eng::Value(j->x), j->x + 200, 15, 2, "out");
        } else {
            // fall_frames is still 0 on the first step of the rise, so the sound plays once.
            if (fall_frames == 0) ow::sound_x("snd_deep_noise", 1, 0.5);
            fall_frames += 1;
            j->gravity = -2;
            // Out of view above the camera, the form can be shifted to x 460 unseen, and its
            // upward speed is cleared before it drops again.
            if (j->y <= cameray() - 200) {
                con = 14;
                j->gravity = 0;
                j->set_vspeed(0);
                j->x = 460;
                j->y = cameray() - 200;
                jneo_fall_timer = 0;
            }
        }
    } else if (at(con, 14)) {
        j->gravity = 4;
        jneo_fall_timer += 1;
        // The falling sound comes 15 steps into the drop, and jneo_fall_sfx keeps it from playing
        // a second time.
        if (jneo_fall_timer == 15 && jneo_fall_sfx == 0) {
            jneo_fall_sfx = 1;
            ow::sound_x("snd_deep_noise", 1, 0.5);
        }
        if (j->y >= land_y) {
            con = 15;
            alarm[0] = 60;
            ow::sound("snd_impact");
            j->gravity = 0;
            j->set_vspeed(0);
            j->y = land_y;
            j->set_var("partmode", eng::Value(33.0));
        }
    }
}

// The long path queues the full talk, a retry goes straight to the pose that ends it; both then
// share the laugh, the rising song and the clean-up. The battle starts once step() sees the queue
// finished.
void obj_fountainvrell_ch2_sideb::queue_speech() {
    take_control();
    begin_queue();
    cast_party();
    snd_free_all();
    // Slot 0 holds the loaded song and slot 1 the playing loop. step() changes pitch on slot 1 and
    // frees slot 0, so the two must not be swapped.
    global.currentsong[0] = snd_init("jubbert_neo_meeting.ogg");
    global.currentsong[1] = mus_loop(global.currentsong[0]);
    c_sel(vr);
    c_facing("r");
    if (eng::Instance* j = figure(jneo)) {
        // Turns the black silhouette into the full figure: the shadow goes from 1 to 0 over 30 and
        // the blend becomes white, which leaves the sprite's own colours.
        c_var_lerp_instance(jneo, "shadow_amount", 1.0, 0, 30);
        c_var_instance(jneo, "image_blend", double(uint32_t(eng::c_white)));
        c_var_instance(jneo, "partmode", 1.0);
        c_var_instance(jneo, "headforceframe", 1.0);
        (void)j;
    }
    c_speaker("jneo");
    c_msgside("top");
    if (!shortened) {
        c_msgsetloc(0, "* LOOK AT ME, KID!!! A BRAND NEW [Model]!!!/", "obj_fountainvrell_ch2_sideb_slash_Step_0_gml_2_0");
        c_msgnextloc("* THE STRINGS! THE SHINE! THE [Premium Finish]!/", "obj_fountainvrell_ch2_sideb_slash_Step_0_gml_2_1");
        c_msgnextloc("* AND EVERYTHING AROUND HERE?/", "obj_fountainvrell_ch2_sideb_slash_Step_0_gml_2_2");
        c_msgnextloc("* [Property of the Management]!!!/%", "obj_fountainvrell_ch2_sideb_slash_Step_0_gml_2_3");
        c_talk_wait();
        c_var_instance(jneo, "partmode", 22.0);
        c_var_instance(jneo, "headforceframe", 2.0);
        c_msgsetloc(0, "* BUT YOU... YOU WANTED TO [Take] MY FOUNTAIN!/", "obj_fountainvrell_ch2_sideb_slash_Step_0_gml_3_0");
        c_msgnextloc("* NO [Returns]! NO [Refunds]!/%", "obj_fountainvrell_ch2_sideb_slash_Step_0_gml_3_1");
        c_talk_wait();
        c_var_instance(jneo, "partmode", 1.0);
        c_var_instance(jneo, "headforceframe", 1.0);
        c_msgsetloc(0, "* BUT HEY! I'M A [Reasonable] GUY!/", "obj_fountainvrell_ch2_sideb_slash_Step_0_gml_4_0");
        c_msgnextloc("* YOU CAN [Pay] YOUR WAY OUT OF THIS!/%", "obj_fountainvrell_ch2_sideb_slash_Step_0_gml_4_1");
        c_talk_wait();
        c_var_instance(jneo, "headforceframe", 2.0);
        c_msgsetloc(0, "* [Pay]./%", "obj_fountainvrell_ch2_sideb_slash_Step_0_gml_5_0");
        c_talk_wait();
        c_wait(15);
        c_var_instance(jneo, "partmode", 3.0);
        c_var_instance(jneo, "headforceframe", 1.0);
        c_wait(45);
        c_msgsetloc(0, "* THE PRICE IS [Your Life]!!!/%", "obj_fountainvrell_ch2_sideb_slash_Step_0_gml_6_0");
        c_talk_wait();
    } else {
        c_var_instance(jneo, "partmode", 3.0);
        c_var_instance(jneo, "headforceframe", 1.0);
    }
    c_wait(15);
    c_var_instance(jneo, "partmode", 41.0);
    c_soundplay("snd_jneo_laugh");
    // The song winds itself up before the fight.
    for (int n = 0; n < 10; ++n) {
        // Ten rises, each held for 12: the pitch starts at 1.3 and reaches 1.3 + 9 / 15 = 1.9,
        // after 120 in all.
        c_var_instance(id, "song_pitch", 1.3 + n / 15.0);
        c_wait(12);
    }
    // Queued after the last rise, so the song is freed before start_battle() loads the battle
    // music.
    c_var_instance(id, "song_release", 1.0);
    c_wait(30);
    c_actortovrell();
    c_terminatekillactors();
}

void obj_fountainvrell_ch2_sideb::start_battle() {
    // Leaving 17 first keeps the battle from being started again on the next step. No branch in
    // step() answers to 19; the scene goes on when con is 21.
    con = 19;
    if (eng::Instance* p = player()) p->visible = false;
    if (auto* f = eng::find<obj_darkfountain>()) f->adjust = 3;
    // Raised before the fight, so a player who loses and returns gets the shortened path. Only 0
    // is changed; other values stay as they are.
    if (global.tempflag[altroute::retry_fountainsideb] == 0) global.tempflag[altroute::retry_fountainsideb] = 1;
    // Set to 2 with the song already loaded into batmusic for the scr_battle() call, then put to 1
    // once the battle is set up.
    global.flag[battlemusic] = 2;
    global.batmusic[0] = snd_init("jubbert_neo_mix_ex_wip.ogg");
    global.flag[encounterflagno] = salesmanresult;
    scr_battle(61, 1, jneo, eng::noone, eng::noone);
    // The fight takes place over the fountain itself.
    eng::with<obj_battleback>([](obj_battleback& b) { b.instance_destroy(); });
    global.flag[battlemusic] = 1;
}

// Records the outcome, clears the battle's figures and gives the rewards. Setting con to 22 first
// makes this run once, and the alarm of 90 holds back the lighting.
void obj_fountainvrell_ch2_sideb::close_route() {
    con = 22;
    alarm[0] = 90;
    global.flag[salesmanprogress] = 9;
    global.flag[sidebfountain] = 1;
    eng::with<obj_heroparent>([](obj_heroparent& h) { h.instance_destroy(); });
    if (const eng::TypeInfo* t = eng::type_find("obj_darkfountain")) eng::world().deactivate(*t);
    // The enemy and the marker are moved far out of view rather than destroyed, so their ids stay
    // valid.
    eng::with<obj_jubbert_neo_enemy>([](obj_jubbert_neo_enemy& e) { e.x = 9999; });
    if (eng::Instance* j = figure(jneo)) j->x = 9999;
    altroute::fountain_rewards();
}

// State 99 has no branch in step(), so the chain ends here and the new event object carries on.
void obj_fountainvrell_ch2_sideb::light() {
    con = 99;
    snd_free_all();
    const eng::Sprite* s = eng::sprite_get(sprite_index);
    // Half the drawn width: a sprite 20 wide at scale 2 gives 20, putting the event at x + 20 and
    // y + 40. Without a sprite it is 0.
    const double half = s ? s->width * image_xscale / 2 : 0;
    auto* e = eng::instance_create<obj_darkfountain_event>(x + half, y + half + 20);
    // One less in depth puts the event just in front of the black cover.
    if (eng::Instance* b = inst(blackall)) e->depth = b->depth - 1;
}

void obj_fountainvrell_ch2_sideb::draw() {
    if (!draw_vrell) return;
    auto* f = eng::find<obj_darkfountain>();
    // Taken before the colour may be set to black below, so without a fountain the rim keeps the
    // colour that was current.
    eng::Color tint = eng::draw_get_colour();
    if (f) {
        // The clamp matters because converting a negative double to an unsigned integer is
        // undefined in C++.
        tint = eng::Color(uint32_t(std::max(0.0, f->colcol)));
    } else {
        eng::draw_set_colour(eng::c_black);
        eng::draw_rectangle(camerax(), cameray(), camerax() + camerawidth(), cameray() + cameraheight(), false);
    }
    const eng::Sprite* s = eng::sprite_get(sprite_index);
    const double h = s ? s->height : 0;
    // Order makes the picture: a tinted copy 4 higher, a flipped black copy three times as tall,
    // then the black figure on top. What still shows of the first copy is a thin lit rim along the
    // upper edges.
    eng::draw_sprite_ext(sprite_index, image_index, x, y - 4, 2, 2, 0, tint, 1);
    eng::draw_sprite_ext(sprite_index, image_index, x, y + 4 * h - 8, 2, -6, 0, eng::c_black, 1);
    eng::draw_sprite_ext(sprite_index, image_index, x, y, 2, 2, 0, eng::c_black, 1);
}
