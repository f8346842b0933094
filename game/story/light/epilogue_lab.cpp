/*
 * Plays the sleepers waking at the desk and leaving, then gives the player control until they walk
 * out of the room. create lays the covers and the desk; the first step calls wake_up, which queues
 * the entire cutscene in one go, with one of two middles, by route, and a shared tail. From then
 * on step mostly waits: con 50 for the queue, 51 for the player to reach y 186, 52 and 53 for a
 * second, short queue before the library. The queue steers the scene's own fields by name:
 * standing feeds depth_rule, and zunka_mad the shaking in step.
 */
#include "game/story/light/epilogue_lab.h"

#include "engine/base/random.h"
#include "engine/core/room.h"
#include "engine/core/world.h"
#include "game/content/npc/obj_npc_sign.h"
#include "game/core/flags.h"
#include "game/core/interact_states.h"
#include "game/core/sideb.h"
#include "game/core/sound.h"
#include "game/cutscene/scenes.h"
#include "game/fx/screens.h"
#include "game/overworld/caterpillar.h"
#include "game/overworld/markers.h"
#include "game/overworld/obj_mainchara.h"
#include "game/screen/screen_fx.h"
#include "game/state/globals.h"
#include "game/util/names.h"

VEL_REGISTER(obj_ch2_scene28b) { story_scene::fields(f); }

namespace {

// Does nothing in a room without a layer of that name. create hides the layer and destroys
// obj_bg_givedepth, and the end of the cutscene brings both back, so the two have to change
// together.
void give_depth_layer(bool on) {
    if (eng::Layer* l = eng::world().room_state().layer("GIVE_DEPTH")) l->visible = on;
}

obj_marker* cover(double blend, double alpha) {
    obj_marker* m = scr_marker(-10, -10, spr("spr_pxwhite"));
    m->image_xscale = 999;
    m->image_yscale = 999;
    m->image_blend = eng::Color(uint32_t(blend));
    m->depth = 100;
    m->image_alpha = alpha;
    return m;
}

}  // namespace

void obj_ch2_scene28b::create() {
    // On the alternate route Ulwick sleeps on at his desk on every visit.
    if (scr_sideb_get_phase() >= 2) {
        // The sign is made before the plot check, so he is also there on visits where the scene
        // itself no longer plays.
        auto* s = eng::instance_create<obj_npc_sign>(166, 68);
        s->sprite_index = spr("spr_cutscene_28b_ulwick_desk_sleep");
        ulwick_npc = s->id;
        hide_followers();
    }
    con = -1;
    customcon = 0;
    zu_actor = eng::noone;
    show_border = false;
    if (global.plot > 200) {
        instance_destroy();
        return;
    }
    con = 1;
    eng::with<obj_bg_givedepth>([](obj_bg_givedepth& g) { g.instance_destroy(); });
    give_depth_layer(false);
    whiteall = cover(0xFFFFFF, 1)->id;
    blackall = cover(0, 0)->id;
    obj_marker* desk = scr_marker(152, 96, spr("spr_cutscene_28b_desk"));
    desk->depth = 200;
    desk_marker = desk->id;
}

// Overrides the depth the actors sorted for themselves, for as long as the desk is shown. At
// standing 0 everyone gets 110, between the desk's 200 and the covers' 100. Later some names are
// skipped and keep their own depth while the rest get 0: at standing 1 that is Ivrana alone, or
// Ivrana and Ulwick if rivalspared is 1; at standing 2 it is both, whatever the flag. The piles of
// books are never skipped.
void obj_ch2_scene28b::depth_rule() {
    const eng::Instance* desk = inst(desk_marker);
    if (!desk || !desk->visible) return;
    const bool spared = flag(rivalspared) == 1;
    eng::with<obj_actor>([&](obj_actor& a) {
        const std::string& n = a.name;
        if (standing == 0) a.depth = 110;
        else if (standing == 1 && spared && n != "ivrana" && n != "ulwick") a.depth = 0;
        else if (standing == 1 && !spared && n != "ivrana") a.depth = 0;
        else if (standing == 2 && n != "ivrana" && n != "ulwick") a.depth = 0;
    });
}

void obj_ch2_scene28b::step() {
    if (con == 1) wake_up();
    // con is already 50 when wake_up returns, so queue_done is what marks the end of the cutscene.
    if (con == 50 && queue_done()) {
        global.interact = interact::free;
        global.facing = 0;
        con = 51;
        global.plot = 200;
        give_depth_layer(true);
        eng::instance_create<obj_bg_givedepth>(0, 0);
        if (eng::Instance* d = inst(desk_marker)) d->instance_destroy();
    }
    if (con == 51) {
        if (obj_mainchara* p = eng::find<obj_mainchara>(); p && p->y >= 186) {
            global.interact = interact::scene;
            vrell_leave = true;
            con = 52;
        }
    } else if (con == 52 && vrell_leave) {
        con = 53;
        begin_queue();
        cast_party();
        c_var_lerp_instance(blackall, "image_alpha", 0.0, 1, 30);
        c_wait(45.0);
        c_speaker("no_one");
        c_msgsetloc(0, "* (You gathered everything you had in the room before leaving.)/%", "obj_ch2_scene28b_slash_Step_0_gml_90_0");
        c_talk_wait();
        c_wait(30.0);
        // customcon turns 1 only when the queue gets here, so the room change cannot cut off the
        // fade or the message.
        c_waitcustom();
    } else if (con == 53 && customcon == 1) {
        con = 55;
        leave_to("room_library", 23);
    }
    if (zunka_mad) {
        // Every second step she is put at a random spot round 142, 139. jig holds no 0, so each
        // axis is 1 or 2 pixels off and she never rests in the middle; the index stays inside the
        // four entries only as long as random(4) stays below 4. The positions are absolute, so she
        // leaps there from 157, 114 when the shaking starts.
        if (++zunka_mad_timer >= 2) {
            zunka_mad_timer = 0;
            static const double jig[] = {-2, -1, 1, 2};
            if (eng::Instance* z = inst(zu_actor)) {
                z->x = 142 + jig[int(eng::random(4))];
                z->y = 139 + jig[int(eng::random(4))];
            }
        }
    }
}

// After the actors' own step, which sorts their depth.
void obj_ch2_scene28b::end_step() { depth_rule(); }

void obj_ch2_scene28b::wake_up() {
    global.interact = interact::scene;
    if (obj_mainchara* p = eng::find<obj_mainchara>()) {
        p->x = 187;
        p->y = 121;
        // The hidden player stands exactly where slot 0 is placed, 187, 121, so the actor takes
        // over without a jump.
        p->visible = false;
    }
    begin_queue();
    c_msgside("bottom");
    obj_actor& v = add_actor(0, 187, 121, "vrell", "u");
    v.sprite_index = spr("spr_vrellu");
    vr = 0;
    vr_actor = v.id;
    obj_actor& z = add_actor(1, 157, 114, "zunka", "u");
    z.sprite_index = spr("spr_zunka_walk_up_lw");
    zu = 1;
    zu_actor = z.id;
    auto still = [](obj_actor& a, const char* sprite) {
        a.sprite_index = spr(sprite);
        a.image_speed = 0;
        a.auto_walk = 0;
    };
    obj_actor& i = add_actor(2, 201, 67, "ivrana");
    still(i, "spr_cutscene_28b_ivrana_desk_sleep");
    iv = 2;
    iv_actor = i.id;
    obj_actor& u = add_actor(3, 166, 68, "ulwick");
    still(u, "spr_cutscene_28b_ulwick_desk_sleep");
    ul = 3;
    ul_actor = u.id;
    // Both piles are actors named books on the same spot, Ivrana's in slot 4 and Ulwick's in slot
    // 5, so each can be hidden by itself. depth_rule treats them alike, as it goes by name.
    obj_actor& bi = add_actor(4, 177, 100, "books");
    still(bi, "spr_cutscene_28b_books_table_ivrana");
    bo_iv_actor = bi.id;
    obj_actor& bu = add_actor(5, 177, 100, "books");
    still(bu, "spr_cutscene_28b_books_table_ulwick");
    bo_ul_actor = bu.id;
    // An Ulwick left asleep at his desk is the sign, not an actor.
    if (scr_sideb_get_phase() >= 2) {
        // The sign has the same place and sprite, so showing both would draw him twice. Hiding the
        // actor instead of leaving him out keeps slot 3 filled for the loop below.
        c_sel(3);
        c_visible(0);
    }
    for (double s : {2.0, 3.0, 4.0, 5.0}) {
        c_sel(s);
        c_autowalk(0);
        c_halt();
    }
    con = 2;
    c_var_lerp_instance(whiteall, "image_alpha", 1.0, 0, 30);
    c_wait(60.0);
    c_var_instance(id, "show_border", true);
    if (scr_sideb_get_phase() >= 2) queue_alternate();
    else queue_normal();
    queue_tail();
    con = 3;
    con = 50;
    global.facing = 0;
    // Queued behind the tail, so the actors last until everything above has played.
    c_actortovrell();
    c_terminatekillactors();
}

void obj_ch2_scene28b::queue_normal() {
    const bool spared = flag(rivalspared) == 1;
    c_speaker("ulwick");
    c_msgsetloc(0, "* Mm...^1 Where...?/", "obj_ch2_scene28b_slash_Step_0_gml_10_0");
    c_facenext("ivrana", "8");
    c_msgnextloc("* Huh...?^1 I had the strangest dream.../%", "obj_ch2_scene28b_slash_Step_0_gml_10_1");
    c_talk_wait();
    c_sel(iv);
    c_shakeobj();
    c_sel(ul);
    c_shakeobj();
    c_speaker("zunka");
    c_msgsetloc(0, "* Morning.^1 You invited us to study,^1 remember?/%", "obj_ch2_scene28b_slash_Step_0_gml_11_0");
    c_talk_wait();
    queue_box("ulwick", {{"* Ah,^1 yes!^1 Our study session./", "obj_ch2_scene28b_slash_Step_0_gml_11_1"},
                         {"* I must have dozed off over the chapter on knights./%", "obj_ch2_scene28b_slash_Step_0_gml_11_2"}});
    c_soundplay_x("snd_phone", 0.7, 1);
    c_speaker("ulwick");
    c_msgsetloc(0, "* My alarm!^1 I'm late for my shift!^1 Farewell!/%", "obj_ch2_scene28b_slash_Step_0_gml_12_0");
    c_talk_wait();
    // The flag is read while the queue is built, so only one branch is ever queued. Both end in
    // the same state, which the walks below rely on: the two piles hidden, Ivrana in her books
    // sprite and standing at 2.
    if (spared) {
        c_sel(5);
        c_visible(0);
        c_soundplay("snd_noise");
        c_var_instance(id, "standing", 1.0);
        c_wait(15.0);
        c_sel(4);
        c_visible(0);
        c_sel(iv);
        c_sprite(spr("spr_cutscene_28b_ivrana_books"));
        c_var_instance(id, "standing", 2.0);
    } else {
        c_sel(ul);
        c_walk("l", 2, 10);
        c_emote("?", 30);
        c_wait(30.0);
        c_sel(4);
        c_visible(0);
        c_sel(5);
        c_visible(0);
        c_var_instance(id, "standing", 1.0);
        c_sel(iv);
        c_sprite(spr("spr_cutscene_28b_ivrana_books"));
        c_speaker("ivrana");
        c_msgsetloc(0, "\\E6* I'll carry your books,^1 Ulwick./%", "obj_ch2_scene28b_slash_Step_0_gml_13_0");
        c_talk_wait();
        c_var_instance(id, "standing", 2.0);
    }
    c_sel(iv);
    c_autowalk(1);
    c_walkdirect_wait(230, 110, 20);
    // Hiding the desk also ends depth_rule, which returns early without it; from here the actors'
    // own sorting stands.
    c_var_instance(desk_marker, "visible", false);
    c_msgside("top");
    c_sel(ul);
    c_autowalk(1);
    c_walkdirect_wait(130, 110, 20);
    c_speaker("ulwick");
    c_msgsetloc(0, "* Good day to you both!/%", "obj_ch2_scene28b_slash_Step_0_gml_14_0");
    c_talk_wait();
    // Speaking does not change the selection, so this walk still belongs to Ulwick, picked before
    // his farewell.
    c_walk_wait("d", 4, 40);
    c_sel(iv);
    c_speaker("ivrana");
    c_msgsetloc(0, "\\E3* Bye,^1 Vrell!^1 Bye,^1 Zunka!/%", "obj_ch2_scene28b_slash_Step_0_gml_15_0");
    c_talk_wait();
    // Zunka goes for her; Ivrana runs.
    c_sel(zu);
    c_soundplay("snd_wing");
    c_soundplay("snd_jump");
    c_var_instance(id, "zunka_mad", true);
    c_speaker("zunka");
    c_msgsetloc(0, "* Get back here!/%", "obj_ch2_scene28b_slash_Step_0_gml_16_0");
    c_talk_wait();
    c_sel(iv);
    c_walk_wait("d", 6, 30);
    c_soundplay("snd_dooropen");
    c_wait(20.0);
    c_soundplay("snd_doorclose");
    c_var_instance(id, "zunka_mad", false);
    c_sel(zu);
    // The shaking leaves her up to 2 pixels off 142, 139, so she is set back to the middle. This
    // has to follow the switch-off of zunka_mad, or the next shake would move her again.
    c_setxy(142, 139);
    c_walk_wait("u", 2, 10);
    queue_box("zunka", {{"* ...She'll live.^1 Probably./%", "obj_ch2_scene28b_slash_Step_0_gml_17_0"}});
}

// Ulwick is only spoken to here, since his actor is hidden. standing stops at 1, which is enough
// because the desk goes soon after, and depth_rule with it.
void obj_ch2_scene28b::queue_alternate() {
    c_globalvar("darkzone", 0.0);
    c_soundplay_x("snd_phone", 0.7, 1);
    c_wait(30.0);
    c_soundplay_x("snd_phone", 0.7, 1);
    c_speaker("ivrana");
    c_msgsetloc(0, "\\E8* Mm...^1 I had a nightmare./", "obj_ch2_scene28b_slash_Step_0_gml_20_0");
    c_facenext("zunka", "0");
    c_msgnextloc("* Yeah?/", "obj_ch2_scene28b_slash_Step_0_gml_20_1");
    c_facenext("ivrana", "8");
    c_msgnextloc("* Everything was cold^1, and nobody came when I called./", "obj_ch2_scene28b_slash_Step_0_gml_20_3");
    c_facenext("zunka", "2");
    c_msgnextloc("* ...Huh./", "obj_ch2_scene28b_slash_Step_0_gml_20_4");
    c_facenext("ivrana", "6");
    c_msgnextloc("* But the end was nice./%", "obj_ch2_scene28b_slash_Step_0_gml_20_2");
    c_talk_wait();
    c_msgsetloc(0, "\\E8* Ulwick?^1 ...He won't wake up./%", "obj_ch2_scene28b_slash_Step_0_gml_21_0");
    c_talk_wait();
    c_sel(4);
    c_visible(0);
    c_sel(5);
    c_visible(0);
    c_var_instance(id, "standing", 1.0);
    c_sel(iv);
    c_sprite(spr("spr_cutscene_28b_ivrana_books"));
    c_msgsetloc(0, "\\E6* I'll bring your books back tomorrow^1, Ulwick./%", "obj_ch2_scene28b_slash_Step_0_gml_21_1");
    c_talk_wait();
    c_autowalk(1);
    c_walkdirect_wait(230, 110, 20);
    c_var_instance(desk_marker, "visible", false);
    c_speaker("ivrana");
    c_msgsetloc(0, "\\E0* Um^1, Zunka?/", "obj_ch2_scene28b_slash_Step_0_gml_22_1");
    c_msgnextloc("\\E8* Can we study together again sometime?/", "obj_ch2_scene28b_slash_Step_0_gml_22_2");
    c_msgnextloc("\\E6* When Ulwick's awake^1, I mean./", "obj_ch2_scene28b_slash_Step_0_gml_22_3");
    c_msgnextloc("\\E3* See you,^1 Zunka?/%", "obj_ch2_scene28b_slash_Step_0_gml_22_0");
    c_talk_wait();
    c_walk_wait("d", 6, 30);
    c_speaker("zunka");
    c_msgsetloc(0, "* ...See you./", "obj_ch2_scene28b_slash_Step_0_gml_23_0");
    c_msgnextloc("* ...Yeah^1, maybe./%", "obj_ch2_scene28b_slash_Step_0_gml_23_1");
    c_talk_wait();
}

// Both routes end here, so it picks its own slots and speaker and relies on none left by the part
// before.
void obj_ch2_scene28b::queue_tail() {
    c_sel(zu);
    c_shakeobj();
    c_sel(0);
    // A passing change: slot 0 is shown again after two boxes, and the second flip of Zunka undoes
    // the first.
    c_visible(0);
    c_sel(zu);
    c_flip("x");
    c_speaker("zunka");
    c_msgsetloc(0, "* ...Heh.^1 We saved the world,^1 huh./%", "obj_ch2_scene28b_slash_Step_0_gml_30_0");
    c_talk_wait();
    c_msgsetloc(0, "* And nobody even knows./%", "obj_ch2_scene28b_slash_Step_0_gml_30_1");
    c_talk_wait();
    c_sel(0);
    c_visible(1);
    c_sel(zu);
    c_flip("x");
    c_msgsetloc(0, "* Ivrana's going to forget all of it./%", "obj_ch2_scene28b_slash_Step_0_gml_30_2");
    c_talk_wait();
    c_msgsetloc(0, "* ...Whatever./%", "obj_ch2_scene28b_slash_Step_0_gml_30_3");
    c_talk_wait();
    c_msgsetloc(0, "* I'll wait for you outside./%", "obj_ch2_scene28b_slash_Step_0_gml_30_4");
    c_talk_wait();
    c_walk_wait("d", 4, 40);
    c_soundplay("snd_doorclose");
    c_visible(0);
    c_wait(30.0);
}
