/*
 * Plays the last evening and night in Vrell's house as one long cutscene, then leaves for room_ed.
 * The scene object hides the room under black, places actors and picture markers on its first
 * step, and queues three segments as con passes 1, 5 and 10. Queued commands reach the scene by
 * raising flags on it by name, which serve_requests() answers from step(). The night segment also
 * wakes obj_vrell_fountain, whose con stages drive the pose while its ballcon phases drive the
 * light and hand con 64 back to the pose. The light spawns the obj_fountainball instances that
 * kick() scatters.
 */
#include "game/story/light/epilogue_night.h"

#include <algorithm>
#include <cmath>
#include "engine/base/random.h"
#include "engine/core/collision.h"
#include "engine/core/room.h"
#include "engine/core/world.h"
#include "engine/platform/console.h"
#include "engine/render/draw.h"
#include "game/content/npc/obj_npc_room.h"
#include "game/core/find.h"
#include "game/core/interact_states.h"
#include "game/core/sound.h"
#include "game/core/trophies.h"
#include "game/core/view.h"
#include "game/cutscene/scenes.h"
#include "game/core/flags.h"
#include "game/overworld/caterpillar.h"
#include "game/overworld/markers.h"
#include "game/overworld/obj_mainchara.h"
#include "game/overworld/ow_bridge.h"
#include "game/save/save_summary.h"
#include "game/screen/afterimages.h"
#include "game/state/globals.h"
#include "game/util/names.h"

// The scene passes on its base's fields as well; the other two derive straight from eng::Instance
// and add nothing here.
VEL_REGISTER(obj_ch2_scene32) { story_scene::fields(f); }
VEL_REGISTER(obj_vrell_fountain) {}
VEL_REGISTER(obj_fountainball) {}

namespace {

// Speed 0 holds a picture still, and alpha 0 keeps a marker in place until the queue fades it in.
// Larger depths lie further back, so the depth passed here decides what covers what.
obj_marker* night_marker(double x, double y, const char* sprite, double depth, double alpha,
                         double speed = 0) {
    obj_marker* m = scr_marker(x, y, spr(sprite));
    m->depth = depth;
    m->image_alpha = alpha;
    m->image_speed = speed;
    return m;
}

// Decides which of two places in segment_night() raises end_game. One tests this and the other its
// opposite, so the save is requested once on either kind of platform.
bool ps_console() {
    const auto k = eng::platform_kind();
    return k == eng::PlatformKind::ps4 || k == eng::PlatformKind::ps5;
}

}  // namespace

// ---- The scene ----

void obj_ch2_scene32::create() {
    con = -1;
    // Outside the chapter, or with the plot below 211, the scene removes itself before it has
    // touched the party, the music or the room.
    if (!in_chapter() || global.plot < 211) {
        instance_destroy();
        return;
    }
    scr_losechar();
    drop_followers();
    // currentsong[0] holds the loaded sound and [1] the playing copy, so a song that is already
    // running carries on and home.ogg starts only when it is not.
    if (!snd_is_playing(global.currentsong[1])) {
        global.currentsong[0] = snd_init("home.ogg");
        global.currentsong[1] = mus_loop(global.currentsong[0]);
    }
    // Stretched 999 times each way from (-10, -10) and tinted black, this hides the room until
    // segment_evening() fades it out over 60 frames.
    obj_marker* b = night_marker(-10, -10, "spr_pxwhite", 100, 1);
    b->image_xscale = 999;
    b->image_yscale = 999;
    b->image_blend = eng::c_black;
    blackall = b->id;
    // Three versions of the room are stacked by depth, the plain one furthest back. Dim and dark
    // start at alpha 0, so the house darkens by fading a nearer copy in over the one behind it.
    bg = night_marker(0, 0, "spr_ylvhouse_night_bg", 9000000, 1)->id;
    bgdim = night_marker(0, 0, "spr_ylvhouse_night_bg_dim", 6000000, 0)->id;
    bgdark = night_marker(0, 0, "spr_ylvhouse_night_bg_dark", 5000000, 0)->id;
    ow::destroy_all("obj_npc_room");
}

// Runs once, when step() finds con at -1, and sets it to 1 so that the same step goes on to queue
// the evening. The camera is put at 0 before anything is placed from camerax(), so Ylvane starts
// at x 450.
void obj_ch2_scene32::first_step() {
    con = 1;
    global.interact = interact::scene;
    // The evening is framed from the room's left edge; the queue's pans move it from there.
    if (obj_mainchara* p = eng::find<obj_mainchara>()) {
        p->x = 108;
        p->y = 147;
    }
    camerax_set(0);
    cameray_set(0);
    begin_queue();
    cast_party();
    if (eng::Instance* v = inst(vr_actor)) {
        v->x = 108;
        v->y = 147;
    }
    // From here on actor 2 is Zunka and actor 3 Ylvane; the segments select them by zu and by a
    // plain 3. zu_actor keeps the instance id for the fade and for align_zunka.
    obj_actor& z = add_actor(2, 289, 95, "zunka");
    z.sprite_index = spr("spr_zunka_walk_up_lw");
    zu = 2;
    zu_actor = z.id;
    obj_actor& y = add_actor(3, camerax() + 450, 120, "ylvane");
    y.sprite_index = spr("spr_ylvane_l");
    yl_actor = y.id;
    // Hidden by visible and not by alpha, so the queue can show it at once and later fade it from
    // 1 to 0.
    obj_marker* r = night_marker(422, 106, "spr_ylvhouse_ylvane_read", 0, 1);
    r->visible = false;
    ylvread = r->id;
    // The sleeping figures wait at alpha 0 until the lights go out. At depth 94000 the flash copy
    // lies just in front of the 95000 one, so raising its alpha covers her.
    ylvsleep = night_marker(422, 103, "spr_ylvhouse_ylvane_sleep", 95000, 0, 0.15)->id;
    ylvsleep_flash = night_marker(422, 103, "spr_ylvhouse_ylvane_sleep_flash", 94000, 0)->id;
    vrellsleep = night_marker(449, 175, "spr_ylvhouse_vrell_sleep", 0, 0)->id;
    zusleep = night_marker(498, 165, "spr_ylvhouse_zunka_sleep", 4900, 0, 0.05)->id;
    obj_marker* t = night_marker(474, 86, "spr_ylvhouse_tv", 0, 1);
    t->visible = false;
    tv = t->id;
    // Two static pictures share one spot. The one at 4900000 lies just in front of the dark room
    // at 5000000; the one at 50 is kept for the end, when it is brought further forward.
    tvstatic2 = night_marker(474, 86, "spr_ylvhouse_tv_static", 4900000, 0, 0.15)->id;
    tvstatic = night_marker(474, 86, "spr_ylvhouse_tv_static", 50, 0, 0.15)->id;
    tvsmile = night_marker(474, 86, "spr_ylvhouse_tv_smile", 0, 0, 0.15)->id;
    night_marker(422, 106, "spr_ylvhouse_chair", 1000000, 1);
    chairdim = night_marker(422, 105, "spr_ylvhouse_chair_dim", 100000, 0)->id;
    darkcouch = night_marker(185, 153, "spr_ylvhouse_couch_dark", 5000, 0)->id;
    room_flash = night_marker(0, 0, "spr_ylvhouse_room_flash", 900000, 0)->id;
    // Stays idle while its active is 0; the night segment later moves it to where Vrell stands and
    // starts it.
    fountainvrell = eng::instance_create<obj_vrell_fountain>(500, 240)->id;
}

// The values 1, 5 and 10 start a segment, and con is moved on before queueing, so no segment is
// queued twice. The segments fill the queue and return at once; requests and the closing countdown
// are then handled here step by step while it plays.
void obj_ch2_scene32::step() {
    if (con == -1) first_step();
    if (con == 1) {
        con = 2;
        segment_evening();
    }
    if (con == 5 && no_box()) {
        con = 99;
        segment_television();
    }
    if (con == 10 && no_box()) {
        con = 40;
        segment_night();
        con = 49;
    }
    serve_requests();
    // Counts steps after the queue's last command: sound is released on the first and the room
    // changes on the 180th.
    if (return_title) {
        credits_timer += 1;
        if (credits_timer == 1) snd_free_all();
        if (credits_timer == 180) {
            if (eng::Instance* f = inst(fountainvrell)) f->instance_destroy();
            eng::world().goto_room(ow::room_index_by_name("room_ed"));
        }
    }
}

// Reached through end_game. The events are raised before the save; with no event manager they are
// skipped, but the save still goes ahead.
void obj_ch2_scene32::ending_save() {
    obj_event_manager* ev = eng::find<obj_event_manager>();
    if (ev) {
        if (flag(eggtaken) == 0) ev->trigger_event(0, 2);
        ev->trigger_event(2, 1);
    }
    // The completion copy lives three slots above the slot being played.
    _remfilechoice = global.filechoice;
    // Slot 1 becomes 4 and slot 2 becomes 5 for the length of the save call.
    global.filechoice += 3;
    // On the writer, as every save is: the night goes on while it reaches the disk.
    scr_save_in_background();
    // Restored as soon as the call returns, so later code does not go on using the completion
    // copy's slot number.
    global.filechoice = _remfilechoice;
}

void obj_ch2_scene32::serve_requests() {
    if (disable_face) {
        disable_face = false;
        global.fc = 0;
    }
    // Odd values are orders from the queue and even ones record that they were carried out: 1
    // starts the loop and becomes 2, 3 fades it and becomes 4, 5 stops it and returns to 0. The
    // segment leaves 330 frames between 3 and 5, so the 150-frame fade is over before the stop.
    if (zunka_snore == 1) {
        snore = ow::sound_loop("snd_snore");
        zunka_snore = 2;
    } else if (zunka_snore == 3) {
        snd_volume(snore, 0, 150);
        zunka_snore = 4;
    } else if (zunka_snore == 5) {
        snd_stop(snore);
        zunka_snore = 0;
    }
    if (align_zunka) {
        align_zunka = false;
        // By now Zunka's actor and her sleep marker use the same sprite at the same speed, 0.05.
        // Copying the current image keeps her from jumping to another pose during the crossfade.
        eng::Instance* a = inst(zu_actor);
        eng::Instance* s = inst(zusleep);
        if (a && s) s->image_index = a->image_index;
    }
    if (removefg) {
        removefg = false;
        // Requested once the 60-frame fade to the dark room is over; without such a layer in the
        // room nothing happens.
        if (eng::Layer* l = eng::world().room_state().layer("Compatibility_Tiles_Depth_10000"))
            eng::layer_destroy(l->id);
    }
    if (show_door_open) {
        show_door_open = false;
        // Depth 4900000 puts the door just in front of the dark background, and image 1 stays put
        // because the marker's speed is 0.
        obj_marker* d = night_marker(588, 98, "spr_ylvhouse_frontdoor_open", 4900000, 1);
        d->image_index = 1;
    }
    if (end_game) {
        end_game = false;
        ending_save();
    }
    if (fade_out_deep) {
        fade_out_deep = false;
        // The handle is -1 until the fountain's last phase starts its loop, so there is nothing to
        // fade before then.
        if (auto* f = eng::get<obj_vrell_fountain>(int(fountainvrell)); f && f->fountain_sound >= 0)
            snd_volume(f->fountain_sound, 0, 90);
    }
}

// About two dozen boxes: the talk at the door, the couch, the remote and the channels.
void obj_ch2_scene32::segment_evening() {
    // These calls add commands to be played later, but their arguments are worked out now, while
    // the camera is still at 0.
    c_pannable(1);
    c_var_lerp_instance(blackall, "image_alpha", 1.0, 0, 60);
    c_pannable(1);
    // The pan, the walk and the fade each last 60 frames and run side by side, and c_wait holds
    // the first box until they end. At 2 a frame the view travels 120.
    c_panspeed(2, 0, 60);
    c_sel(0);
    c_walkdirect(200, 150, 60);
    c_wait(60.0);
    // Ylvane talks from the next room: her actor stands beyond the view's right edge.
    c_voice_offscreen(true);
    // The last page of a box ends in "/%" and the ones before it in "/". The key's final number
    // counts the pages from 0, so a page added or moved needs its key to follow.
    queue_box("zunka", {{"* So this is where you live./%", "obj_ch2_scene32_slash_Step_0_gml_10_0"}});
    queue_box("ylvane", {{"* It's not much,^1 but it's cozy./", "obj_ch2_scene32_slash_Step_0_gml_13_0"},
                        {"* Vrell,^1 show Zunka where everything is./%", "obj_ch2_scene32_slash_Step_0_gml_13_1"}});
    queue_box("zunka", {{"* Nice couch./%", "obj_ch2_scene32_slash_Step_0_gml_14_0"}});
    queue_box("ylvane", {{"* The pie needs another hour in the oven./", "obj_ch2_scene32_slash_Step_0_gml_15_0"},
                        {"* And look at the time.../%", "obj_ch2_scene32_slash_Step_0_gml_15_1"}});
    queue_box("ylvane", {{"* It's getting dark,^1 Zunka.^1 Why don't you stay the night?/%", "obj_ch2_scene32_slash_Step_0_gml_11_0"}});
    queue_box("zunka", {{"* Stay over?/", "obj_ch2_scene32_slash_Step_0_gml_16_0"},
                        {"* ...My mom'd have to say yes./%", "obj_ch2_scene32_slash_Step_0_gml_16_1"}});
    queue_box("ylvane", {{"* I'll call her later.^1 Don't worry about a thing./%", "obj_ch2_scene32_slash_Step_0_gml_17_0"}});
    queue_box("zunka", {{"* ...Okay.^1 Cool./%", "obj_ch2_scene32_slash_Step_0_gml_18_0"}});
    queue_box("ylvane", {{"* I'll go find the spare blankets./%", "obj_ch2_scene32_slash_Step_0_gml_19_0"}});
    c_voice_offscreen(false);
    // The pan, 220 in all, and three walks share the same 110 frames. Only Ylvane's walk waits, so
    // it holds the queue for the others too, and the door shuts once she is out.
    c_panspeed(2, 0, 110);
    c_sel(0);
    c_walkdirect(420, 165, 110);
    c_sel(zu);
    c_walkdirect(470, 160, 110);
    c_sel(3);
    // camerax() is read while queueing, before the pans have run, so the goal is x 700 in the room
    // and not 700 past the panned view.
    c_walkdirect_wait(camerax() + 700, 120, 110);
    c_soundplay("snd_doorclose");
    c_sel(zu);
    c_jump_in_place(6, 10);
    c_shakeobj();
    c_shake();
    c_sel(0);
    c_setxy(449, 170);
    queue_box("zunka", {{"* Oof./", "obj_ch2_scene32_slash_Step_0_gml_50_0"},
                        {"* This couch is way better than ours./%", "obj_ch2_scene32_slash_Step_0_gml_50_1"}});
    queue_box("zunka", {{"* Sit down already,^1 Vrell./%", "obj_ch2_scene32_slash_Step_0_gml_51_0"}});
    queue_box("zunka", {{"* Where's the remote...?/%", "obj_ch2_scene32_slash_Step_0_gml_52_0"}});
    queue_box("zunka", {{"* Found it./%", "obj_ch2_scene32_slash_Step_0_gml_53_0"}});
    c_soundplay_x("snd_noise", 0.5, 2);
    // The set was placed invisible. From here on, a new sprite on this marker is a change of
    // channel.
    c_var_instance(tv, "visible", true);
    c_var_instance(tv, "image_speed", 0.1);
    queue_box("zunka", {{"* Let's see what's on./%", "obj_ch2_scene32_slash_Step_0_gml_12_0"}});
    c_soundplay_x("snd_noise", 0.5, 2);
    c_var_instance(tv, "sprite_index", double(spr("spr_ylvhouse_tv_2")));
    c_wait(20.0);
    queue_box("zunka", {{"* News./", "obj_ch2_scene32_slash_Step_0_gml_54_0"},
                        {"* Boring./%", "obj_ch2_scene32_slash_Step_0_gml_54_1"}});
    c_soundplay_x("snd_noise", 0.5, 2);
    c_var_instance(tv, "sprite_index", double(spr("spr_ylvhouse_tv_3")));
    c_wait(20.0);
    queue_box("zunka", {{"* A cooking show./", "obj_ch2_scene32_slash_Step_0_gml_55_0"},
                        {"* ...The pie smells better./%", "obj_ch2_scene32_slash_Step_0_gml_55_1"}});
    c_soundplay_x("snd_noise", 0.5, 2);
    c_var_instance(tv, "sprite_index", double(spr("spr_ylvhouse_tv")));
    c_wait(20.0);
    queue_box("zunka", {{"* Oh!^1 A monster movie!/%", "obj_ch2_scene32_slash_Step_0_gml_56_0"}});
    queue_box("zunka", {{"* Look at that guy.^1 His costume's cardboard./", "obj_ch2_scene32_slash_Step_0_gml_57_0"},
                        {"* We fought scarier stuff than that today./%", "obj_ch2_scene32_slash_Step_0_gml_57_1"}});
    queue_box("zunka", {{"* ...Did we?/", "obj_ch2_scene32_slash_Step_0_gml_58_0"},
                        {"* It already feels like a dream./%", "obj_ch2_scene32_slash_Step_0_gml_58_1"}});
    queue_box("zunka", {{"* Whatever.^1 Dream or not.../%", "obj_ch2_scene32_slash_Step_0_gml_59_0"}});
    c_msc(1165);
    c_talk_wait();
}

// The speaker is chosen once and serves both messages. The television is left on the second
// channel's picture, which segment_night() then changes.
void obj_ch2_scene32::segment_television() {
    c_speaker("zunka");
    c_msgsetloc(0, "* Nothing good on,^1 huh./%", "obj_ch2_scene32_slash_Step_0_gml_20_0");
    c_talk_wait();
    c_soundplay_x("snd_noise", 0.5, 2);
    c_var_instance(tv, "sprite_index", double(spr("spr_ylvhouse_tv_2")));
    c_wait(150.0);
    c_msgsetloc(0, "* Hey,^1 Vrell./", "obj_ch2_scene32_slash_Step_0_gml_21_0");
    c_msgnextloc("* Can I ask you something?/", "obj_ch2_scene32_slash_Step_0_gml_21_1");
    c_msgnextloc("* It's dumb./%", "obj_ch2_scene32_slash_Step_0_gml_21_2");
    c_talk_wait();
    c_wait(120.0);
    c_msc(1089);
    c_talk_wait();
}

// Queues the whole night in one go. Its timing rests on waits that outlast the fades they cover,
// so a longer fade needs a longer wait: the dimming takes 300 frames inside a wait of 330.
void obj_ch2_scene32::segment_night() {
    // The television marathon.
    c_msgside("top");
    c_soundplay_x("snd_noise", 0.5, 2);
    c_var_instance(tv, "sprite_index", double(spr("spr_ylvhouse_tv_3")));
    queue_box("zunka", {{"* Ooh,^1 this one's a marathon./", "obj_ch2_scene32_slash_Step_0_gml_30_0"},
                        {"* We're watching ALL of it./", "obj_ch2_scene32_slash_Step_0_gml_30_1"},
                        {"* Every episode./", "obj_ch2_scene32_slash_Step_0_gml_30_2"},
                        {"* Back to back./", "obj_ch2_scene32_slash_Step_0_gml_30_3"},
                        {"* No sleeping./", "obj_ch2_scene32_slash_Step_0_gml_30_4"},
                        {"* I'm serious,^1 Vrell./", "obj_ch2_scene32_slash_Step_0_gml_30_5"},
                        {"* First one to fall asleep.../", "obj_ch2_scene32_slash_Step_0_gml_30_6"},
                        {"* ...has to...^1 um.../", "obj_ch2_scene32_slash_Step_0_gml_30_7"},
                        {"* I'll think of something./%", "obj_ch2_scene32_slash_Step_0_gml_30_8"}});
    c_sel(zu);
    c_shakeobj();
    c_wait(30.0);
    queue_box("zunka", {{"* I'm not tired.../%", "obj_ch2_scene32_slash_Step_0_gml_32_0"}});
    c_sel(zu);
    c_shakeobj();
    c_wait(30.0);
    queue_box("zunka", {{"* ...Just resting my eyes./%", "obj_ch2_scene32_slash_Step_0_gml_33_0"}});
    c_sel(zu);
    c_shakeobj();
    c_wait(30.0);
    queue_box("zunka", {{"* Mm... one more episode.../%", "obj_ch2_scene32_slash_Step_0_gml_34_0"}});
    c_sel(zu);
    // Zunka falls asleep; the ending's save is made here, except where trophies wait for it.
    c_shake();
    c_sprite(spr("spr_ylvhouse_zunka_sleep"));
    c_imagespeed(0.05);
    c_mus("free");
    c_var_instance(id, "zunka_snore", 1.0);
    if (!ps_console()) c_var_instance(id, "end_game", true);
    c_speaker("no_one");
    c_msgsetloc(0, "* (Zunka fell asleep.)/%", "obj_ch2_scene32_slash_Step_0_gml_31_0");
    c_talk_wait();
    // The night.
    c_wait(210.0);
    c_sel(0);
    c_sprite(spr("spr_ylvhouse_vrell_lie"));
    // The same spot as the vrellsleep marker, so the later swap from actor to marker and back does
    // not move Vrell.
    c_setxy(449, 175);
    c_var_instance(id, "zunka_snore", 3.0);
    c_var_lerp_instance(bgdim, "image_alpha", 0.0, 1, 300);
    c_var_lerp_instance(chairdim, "image_alpha", 0.0, 1, 300);
    c_wait(330.0);
    c_var_instance(id, "zunka_snore", 5.0);
    // Ylvane's telephone call.
    c_panspeed_wait(-2, 0, 120);
    c_speaker("ylvane");
    c_var_instance(id, "disable_face", true);
    c_globalvar("fc", 0.0);  // the box opens in this step, before the scene's step clears it
    queue_box("", {{"* (Hello?^1 ...Yes,^1 she's staying over.)/%", "obj_ch2_scene32_slash_Step_0_gml_40_0"}});
    c_var_instance(id, "disable_face", true);
    queue_box("", {{"* (They fell asleep in front of the television.)/", "obj_ch2_scene32_slash_Step_0_gml_41_0"},
                   {"* (Yes,^1 both of them.^1 Like puppies.)/", "obj_ch2_scene32_slash_Step_0_gml_41_1"},
                   {"* (No,^1 no trouble at all.)/", "obj_ch2_scene32_slash_Step_0_gml_41_2"},
                   {"* (She's a sweet girl.^1 A little loud.)/", "obj_ch2_scene32_slash_Step_0_gml_41_3"},
                   {"* (I'll send her home after breakfast.)/", "obj_ch2_scene32_slash_Step_0_gml_41_4"},
                   {"* (...Good night.)/%", "obj_ch2_scene32_slash_Step_0_gml_41_5"}});
    c_panspeed(2, 0, 120);
    c_sel(3);
    c_walkdirect_wait(422, 106, 120);
    c_var_instance(id, "disable_face", true);
    c_msgsetloc(0, "* (Good night,^1 you two.)/%", "obj_ch2_scene32_slash_Step_0_gml_42_0");
    c_talk_wait();
    // Ylvane is still the selected actor. She vanishes at (422, 106), just where the reading
    // picture appears, so she seems to sit down.
    c_visible(0);
    c_var_instance(ylvread, "visible", true);
    c_sel(zu);
    // 4950 slots Zunka's actor between the dark couch at 5000 and her sleep marker at 4900, so the
    // couch does not cover her as it fades in.
    c_depth(4950);
    c_wait(230.0);
    // The house goes dark.
    c_var_instance(id, "align_zunka", true);
    c_var_lerp_instance(tv, "image_alpha", 1.0, 0, 60);
    c_var_lerp_instance(ylvread, "image_alpha", 1.0, 0, 60);
    c_var_lerp_instance(zu_actor, "image_alpha", 1.0, 0, 60);
    // The dark pictures rise over the same 60 frames in which the television, the reading Ylvane
    // and Zunka's actor sink, which makes one crossfade.
    for (double m : {ylvsleep, bgdark, darkcouch, vrellsleep, zusleep})
        c_var_lerp_instance(m, "image_alpha", 0.0, 1, 60);
    c_var_instance(id, "hide_border", true);
    c_wait(60.0);
    c_var_instance(id, "removefg", true);
    c_wait(300.0);
    // Vrell alone.
    c_var_instance(vrellsleep, "visible", false);
    c_sel(0);
    // A slow rise: with the thumps, the glint and the three cuts it brings the fountain
    // 1642 frames after Ylvane's last words.
    c_sprite(spr("spr_ylvhouse_vrell_rise"));
    // At 0.008 of an image per frame, 486 frames advance the sprite by about 3.9 images before it
    // is stopped.
    c_imagespeed(0.008);
    c_wait(486.0);
    c_imagespeed(0);
    // Thirteen thumps that speed up: the gaps shrink from 45 frames to 2 and add up to 246.
    for (double gap : {45.0, 40.0, 35.0, 30.0, 25.0, 20.0, 15.0, 12.0, 9.0, 6.0, 4.0, 3.0, 2.0}) {
        c_soundplay("snd_impact");
        c_shakeobj();
        c_wait(gap);
    }
    c_instance(460, 177, "obj_vrell_glint");
    c_wait(30.0);
    c_soundplay("snd_step1");
    const double cuts[3][2] = {{560, 130}, {474, 130}, {420, 170}};
    // Each cut fades out in 3 frames, moves Vrell in the dark, then fades in and holds for 60, so
    // a lap takes 63. The open door appears in the first lap, and the television's static starts
    // in the second.
    for (int k = 0; k < 3; ++k) {
        c_fadeout(3);
        c_wait(3.0);
        c_setxy(cuts[k][0], cuts[k][1]);
        if (k == 0) c_var_instance(id, "show_door_open", true);
        if (k == 1) c_var_lerp_instance(tvstatic2, "image_alpha", 0.0, 1, 3);
        c_fadein(3);
        c_soundplay("snd_step1");
        c_wait(60.0);
    }
    // This end point has to match the x and y given to the fountain below, which draws Vrell in
    // the hidden actor's place.
    c_walkdirect_wait(478, 118, 30);
    // The fountain (F).
    c_visible(0);
    c_var_instance(fountainvrell, "active", 1.0);
    c_var_instance(fountainvrell, "x", 478.0);
    c_var_instance(fountainvrell, "y", 118.0);
    c_wait(160.0);
    // Blend 0 is black, so Zunka and the couch turn into silhouettes while the room flashes.
    // 16777215, white, gives them back their own colours 170 frames later.
    for (double m : {zusleep, darkcouch}) c_var_instance(m, "image_blend", 0.0);
    c_var_lerp_instance(room_flash, "image_alpha", 0.0, 0.9, 5);
    c_var_lerp_instance(ylvsleep_flash, "image_alpha", 0.0, 1, 5);
    c_wait(170.0);
    for (double m : {zusleep, darkcouch}) c_var_instance(m, "image_blend", 16777215.0);
    c_var_lerp_instance(room_flash, "image_alpha", 0.9, 0, 5);
    c_var_lerp_instance(ylvsleep_flash, "image_alpha", 1.0, 0, 5);
    c_wait(250.0);
    // This comes 580 frames after the start: 160 + 170 + 250. The fountain keeps drawing its light
    // but drops its Vrell, and the actor returns in the same run of commands, so one figure is
    // shown.
    c_var_instance(fountainvrell, "drawvrell", 0.0);
    c_visible(1);
    c_setxy(500, 130);
    c_soundplay("snd_step1");
    c_wait(30.0);
    c_soundplay("snd_step1");
    c_wait(30.0);
    c_sprite(spr("spr_ylvhouse_vrell_stand"));
    c_imagespeed(0.05);
    c_wait(340.0);
    // The end (F + 980).
    c_var_instance(tvstatic, "depth", 5.0);
    c_var_lerp_instance(tvstatic, "image_alpha", 0.0, 1, 180);
    c_wait(240.0);
    if (ps_console()) c_var_instance(id, "end_game", true);
    c_var_lerp_instance(tvsmile, "image_alpha", 0.0, 1, 180);
    c_var_instance(id, "fade_out_deep", true);
    // The loop starts silent and rises over 180 frames along with the smile, while the fountain's
    // own noise fades out in 90.
    c_mus2("initloop", "tv_noise.ogg", 0.0);
    c_mus2("volume", 0.0, 0.0);
    c_mus2("volume", 1.0, 180.0);
    c_wait(360.0);
    c_var_instance(tvstatic, "visible", false);
    c_var_instance(tvsmile, "visible", false);
    c_var_instance(id, "return_title", true);
}

// ---- The fountain Vrell makes ----

void obj_vrell_fountain::create() {
    sprite_index = spr("spr_vrell_make_fountain");
    image_speed = 0;
    image_index = 0;
    // Behind the balls, which are at 12; the jump later lowers this to 8 and brings Vrell in front
    // of them.
    depth = 20;
}

void obj_vrell_fountain::alarm_event(int n) {
    // One alarm serves the whole sequence: at con values with no branch in step(), such as 51, 54
    // and 58, the object waits for it to add 1.
    if (n == 4 && active == 1) con += 1;
}

void obj_vrell_fountain::destroy() {
    if (fountain_sound >= 0) snd_stop(fountain_sound);
}

// Scatters at most one touched ball per step. A white backing copy is passed over; a front ball
// gets a push of up to 4 to either side and up to 3 upward, and its copy is given the same speed
// so the two stay together.
void obj_vrell_fountain::kick() {
    eng::Instance* hit = eng::instance_place(*this, x, y, obj_fountainball::static_type());
    auto* b = dynamic_cast<obj_fountainball*>(hit);
    if (!b || b->back != 0) return;
    b->set_hspeed(b->hspeed() - 4 + eng::random(8));
    b->set_vspeed(b->vspeed() - eng::random(3));
    if (auto* p = eng::get<obj_fountainball>(int(b->backball))) {
        p->set_hspeed(b->hspeed());
        p->set_vspeed(b->vspeed());
    }
}

// Walks con from 50 to 69. The separate if chains let one step do two stages: 52 sets 53, which
// the next chain sees at once, and 66 sets 67 in the same way. At 63 the pose loops until light()
// sets 64.
void obj_vrell_fountain::step() {
    if (active != 1) return;
    auto burst = [this] {
        ow::sound("snd_sparkle_gem");
        // Each flash lands 6 further right, the first at x - 34. The count is reset at con 55 but
        // not at 59, so the second burst carries on where the first stopped.
        blazetimer += 1;
        auto* a = eng::instance_create<obj_animation>(x - 40 + 6 * blazetimer, y + 10 + eng::random(20));
        a->sprite_index = spr("spr_vrell_make_fountain_flash");
        a->image_speed = 0.5;
    };
    if (con == 50) {
        image_index = 0;
        image_speed = 0.1;
        con = 51;
        alarm[4] = 70;
    } else if (con == 52) {
        image_speed = 0;
        image_index = 7;
        con = 53;
    }
    if (con == 53) {
        auto* a = eng::instance_create<obj_animation>(x + 12, y + 48);
        a->sprite_index = spr("spr_vrell_shine");
        a->image_speed = 0.125;
        con = 54;
        alarm[4] = 60;
    } else if (con == 55) {
        blazetimer = 0;
        image_index = 8;
        image_speed = 0.5;
        con = 56;
        alarm[4] = 10;
    } else if (con == 56 || con == 60) {
        burst();
    } else if (con == 57) {
        image_index = 13;
        image_speed = 0;
        con = 58;
        alarm[4] = 1;
    } else if (con == 59) {
        con = 60;
        alarm[4] = 10;
    } else if (con == 61) {
        ow::sound("snd_great_shine");
        // Starts the light, which later answers by setting con to 64.
        ballcon = 1;
        image_index = 14;
        image_speed = 0.5;
        con = 62;
        alarm[4] = 6;
    } else if (con == 63) {
        image_speed = 0;
        image_index += 0.5;
        // Loops by hand: 18.5 + 0.5 gives 19, which drops to 17, so the index runs 17, 17.5, 18,
        // 18.5.
        if (image_index >= 19) image_index -= 2;
    } else if (con == 64) {
        sprite_index = spr("spr_vrell_make_fountain_jump");
        image_speed = 0;
        image_index = 0;
        con = 65;
        alarm[4] = 90;
    } else if (con == 66) {
        depth = 8;
        image_index = 1;
        set_vspeed(-8);
        set_hspeed(-1);
        gravity = 1;
        gravity_direction = 270;
        con = 67;
    }
    if (con == 67) {
        kick();
        // The jump starts from y 118, so this fails on the way up and passes once Vrell has fallen
        // to 120. Speed and gravity are both cleared, or the fall would go on.
        if (y >= 120) {
            image_index = 2;
            set_hspeed(0);
            set_vspeed(0);
            gravity = 0;
            con = 68;
            alarm[4] = 60;
        }
    } else if (con == 69 && image_index <= 4) {
        image_index += 0.25;
    }
}

void obj_vrell_fountain::end_step() {
    // The phases must advance even when nothing is drawn, because the balls and the change to con
    // 64 come from light().
    if (drawing_off()) light(false);
}

void obj_vrell_fountain::draw() { light(true); }

// paint guards the drawing alone; counters, new balls and the write to con run either way, so both
// modes play out alike. Phase 1 is a widening line, 2 a tall column, and 3 the stream of balls
// with the dark coming down from above.
void obj_vrell_fountain::light(bool paint) {
    if (active != 1) return;
    if (paint && drawvrell == 1) eng::draw_sprite(sprite_index, image_index, x, y);
    if (ballcon == 1) {
        // Doubling plus one gives 1, 3, 7, 15, 31, 63, 127; the seventh call passes 80 and starts
        // phase 2.
        xballtimer = 2 * xballtimer + 1;
        yballtimer += 1;
        balltimer += 1;
        cenx = x + 18;
        ceny = y + 57;
        if (paint) {
            eng::draw_set_colour(eng::c_white);
            eng::draw_ellipse(cenx - xballtimer, ceny - 1, cenx + xballtimer, ceny + 1, false);
        }
        if (xballtimer >= 80) {
            balltimer = 0;
            yballtimer = 1;
            whitecolor = eng::c_white;
            ballcon = 2;
        }
    } else if (ballcon == 2) {
        balltimer += 1;
        // The timers are chained: inverttimer starts on call 91, and releasetimer on call 180,
        // when inverttimer reaches 90. The core stays white for the first 90 calls and then
        // darkens over about 60.
        if (balltimer > 90) inverttimer += 1;
        if (inverttimer >= 90) releasetimer += 1;
        if (inverttimer >= 0 && inverttimer < 60)
            whitecolor = eng::merge_colour(eng::c_white, eng::c_black, inverttimer / 60);
        xballtimer /= 2;
        if (releasetimer == 0) {
            // The half-width falls from 127 to 63.5, 31.75 and then 20, until a sixth of the
            // height exceeds that. The height runs 3, 9, 27, 81, 243 and then flickers between 297
            // and 312.
            xballtimer = std::max({xballtimer, 20.0, yballtimer / 6});
            if (yballtimer >= 98) yballtimer = 99 + eng::random(5);
            yballtimer *= 3;
        } else {
            // With the lower limit on the width gone, the column halves in width and triples in
            // height on each call. The first of these ten calls sends Vrell into the jump, and the
            // tenth starts phase 3 and its noise.
            yballtimer *= 3;
            eng::instance_create<obj_fountainball>(cenx, ceny);
            if (releasetimer == 1) con = 64;
            if (releasetimer == 10) {
                ballcon = 3;
                fountain_sound = ow::sound_loop("snd_deep_noise");
            }
        }
        if (paint) {
            eng::draw_set_colour(eng::c_white);
            eng::draw_ellipse(cenx - xballtimer - 2, ceny - yballtimer, cenx + xballtimer + 2, ceny + 1, false);
            eng::draw_set_colour(eng::Color(uint32_t(whitecolor)));
            eng::draw_ellipse(cenx - xballtimer, ceny - yballtimer, cenx + xballtimer, ceny + 1, false);
            eng::draw_set_colour(eng::c_white);
        }
        if (releasetimer == 0) {
            if (paint && balltimer >= 6)
                eng::draw_sprite_ext(sprite_index, image_index, x, y, 1, 1, 0, eng::c_white,
                                     0.3 - 1 / (balltimer / 2 + 1));
            // Starting at 1 keeps the division from meeting zero. The inverted figure begins to
            // show after 30 and reaches alpha 0.5 at 60.
            if (paint && inverttimer >= 1)
                eng::draw_sprite_ext(spr("spr_vrell_make_fountain_invert"), image_index, x, y, 1, 1, 0,
                                     eng::c_white, 1 - 30 / inverttimer);
            // balltimer counts in whole numbers, so the exact comparison holds on each fifth call.
            if (std::fmod(balltimer, 5) == 0) {
                auto* a = eng::instance_create<obj_afterimage>(cenx - 4, ceny + 4);
                a->sprite_index = spr("spr_vrell_make_fountain_flash");
                a->image_speed = 0;
                a->image_xscale = 4;
                a->image_yscale = 0.5;
                a->image_alpha = 0.8;
            }
        }
        eng::with<obj_afterimage>([](obj_afterimage& a) {
            a.image_xscale = a.image_xscale * 1.15 + eng::random(0.02);
            a.image_yscale = a.image_yscale * 1.05 + eng::random(0.02);
            a.y += 0.4;
            a.x -= 0.4;
        });
    } else if (ballcon == 3) {
        eng::instance_create<obj_fountainball>(cenx, ceny);
        ceiltimer += 1;
        if (ceilheight < 120) {
            // The dark edge surges: it comes down while the sine is above -0.3 and draws back
            // below that. Once 120 is reached it descends by a steady 0.5 a call.
            ceilheight += std::sin(ceiltimer / 18) + 0.3;
            if (ceilheight >= 120) ceilheight += 0.5;
        } else {
            ceilheight += 0.5;
        }
        const int ball = spr("spr_vrell_fountain_ball");
        // The balls stand 40 apart and wrap over a width of 400 that starts 40 left of the view.
        // Balls 10 and 11 therefore share their x with 0 and 1, and the sine of i sets their
        // heights apart.
        for (int i = 0; i < 12; ++i)
            ceilballx[size_t(i)] = camerax() - 40 + std::fmod(ceiltimer + 40 * i, 400);
        if (paint) {
            // White balls at 1.05 are drawn first and black ones at full size over them, which
            // leaves a thin white rim.
            for (int pass = 0; pass < 2; ++pass)
                for (int i = 0; i < 12; ++i)
                    eng::draw_sprite_ext(ball, 0, ceilballx[size_t(i)],
                                         ceilheight - 80 + 7 * std::sin(i + ceiltimer / 8),
                                         pass == 0 ? 1.05 : 1, pass == 0 ? 1.05 : 1, 0,
                                         pass == 0 ? eng::c_white : eng::c_black, 1);
            eng::draw_set_colour(eng::c_black);
            // A ceilheight of 0 puts this edge at y -80 and 120 puts it at y 40.
            eng::draw_rectangle(-10, -90, 999, ceilheight - 80, false);
            eng::draw_set_colour(eng::c_white);
        }
    }
}

// ---- One rising ball ----

void obj_fountainball::create() {
    sprite_index = spr("spr_vrell_fountain_ball");
    // The pull points roughly upward, 85 to 95 degrees, and at 0.06 or more it outweighs the
    // friction of 0.05, so a ball speeds up as it rises.
    gravity = 0.06 + eng::random(0.02);
    gravity_direction = 85 + eng::random(10);
    friction = 0.05;
    set_hspeed(-1 + eng::random(2));
    set_vspeed(-0.5 - eng::random(1));
    image_xscale = 0.05;
    image_yscale = 0.05;
    depth = 12;
    image_blend = eng::c_black;
}

void obj_fountainball::grow(bool paint) {
    // On its first call a black ball makes a white copy with the same motion, 0.05 larger in scale
    // and one depth further back, which shows as a rim. The copy gets back and init set to 1, so
    // it makes no copy of its own.
    if (back == 0 && init == 0) {
        auto* p = eng::instance_create<obj_fountainball>(x, y);
        p->image_xscale = 0.1;
        p->image_yscale = 0.1;
        p->image_blend = eng::c_white;
        p->depth = depth + 1;
        p->set_vspeed(vspeed());
        p->set_hspeed(hspeed());
        p->friction = friction;
        p->gravity = gravity;
        p->gravity_direction = gravity_direction;
        p->back = 1;
        p->init = 1;
        backball = p->id;
        init = 1;
    }
    size += 0.5;
    image_xscale = image_xscale + 0.01;
    image_yscale = image_yscale + 0.01;
    if (paint) draw_self();
    // size moves the exit line up as the ball grows: after 100 calls it is 50, and the ball goes
    // at y -70.
    if (y <= -20 - size) instance_destroy();
}

void obj_fountainball::end_step() {
    if (drawing_off()) grow(false);
}

void obj_fountainball::draw() { grow(true); }
