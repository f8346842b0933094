/*
 * Plays the rooftop climax as one long scripted scene that ends in a duel and a room change.
 * create() lays out the scenery, trigger() casts the actors and queues the first batch of
 * commands, and step() advances the state number con, queueing further batches when the backdrop
 * reports an animation finished. Queued commands don't touch the scenery classes directly for
 * their larger effects: they set request fields on this instance by name, and requests(), run at
 * the end of step(), turns those into calls. Batches are appended in a fixed order, since alarm 0
 * raises con by one and the next branch expects exactly that number.
 */
#include "game/story/finale/scene26.h"

#include <algorithm>
#include <cmath>

#include "engine/base/diag.h"
#include "engine/core/room.h"
#include "engine/core/world.h"
#include "game/battle/battle_start.h"
#include "game/battle/bullets/bullets.h"
#include "game/battle/enemy/enemy.h"
#include "game/battle/obj_battlecontroller.h"
#include "game/battle/present/backdrop.h"
#include "game/battle/present/heroes.h"
#include "game/bosses/machine/machine.h"
#include "game/core/find.h"
#include "game/core/flags.h"
#include "game/core/gamestart.h"
#include "game/core/interact_states.h"
#include "game/core/sideb.h"
#include "game/core/sound.h"
#include "game/core/view.h"
#include "game/cutscene/scenes.h"
#include "game/fx/parallax.h"
#include "game/fx/powerup.h"
#include "game/fx/speedlines.h"
#include "game/overworld/caterpillar.h"
#include "game/overworld/markers.h"
#include "game/overworld/obj_mainchara.h"
#include "game/overworld/ow_bridge.h"
#include "game/save/save_slot.h"
#include "game/screen/screen_fx.h"
#include "game/state/globals.h"
#include "game/story/altroute/surrender.h"
#include "game/story/finale/coaster.h"
#include "game/story/finale/powers.h"
#include "game/story/finale/props.h"
#include "game/text/obj_dialoguer.h"
#include "game/text/obj_face.h"
#include "game/util/helpers.h"
#include "game/util/names.h"
#include "game/util/tweens.h"

VEL_REGISTER(obj_ch2_scene26) { story_scene::fields(f); }

using namespace velflags;

namespace {
// Shared by the Queen's spawn, her flame's spawn and the walk that brings her back after the knife
// part, so changing it moves the three together.
constexpr double queen_x = 1670, queen_y = 130;
// Lower depth draws in front here: 890000 puts the blasts ahead of the fist, which is brought to
// 900000 just before it strikes.
constexpr double explosion_depth = 890000;

// This and head() can come back null, and the callers test for it, so the scene keeps running when
// a prop is absent.
obj_ch2_scene26_cityscape* cityscape() { return eng::find<obj_ch2_scene26_cityscape>(); }
obj_ch2_scene26_ridodazuz* head() { return eng::find<obj_ch2_scene26_ridodazuz>(); }

// The animation speed is zero, so a marker changes picture only when something writes its
// image_index or sprite_index. The wine hand relies on this: the queue switches it to frame 1 to
// fire and back to 0 afterwards.
eng::Instance* big_marker(double x, double y, const char* sprite, double depth) {
    obj_marker* m = scr_marker(x, y, spr(sprite));
    m->image_xscale = m->image_yscale = 2;
    m->depth = depth;
    m->image_speed = 0;
    return m;
}

// The sheet exists from the start but is invisible at alpha 0; later fades just move image_alpha
// between 0 and 1. White sits at depth 100, in front of the scene's other depths, and black at
// 1000350, behind the giant hand at 1000200.
eng::Instance* cover(eng::Color c, double depth) {
    obj_marker* m = scr_marker(-10, -10, spr("spr_pxwhite"));
    m->image_xscale = m->image_yscale = 999;
    m->image_blend = c;
    m->image_alpha = 0;
    m->depth = depth;
    return m;
}

// Narration: no portrait, typed in the Queen's deep voice.
void narrate_box() {
    // These are queued, not applied at once, so they must be queued ahead of the text they belong
    // to. The number 62 is the same one requests() writes directly for set_queen_voice, and the
    // two should stay equal.
    c_speaker("no_name");
    c_globalvar("typer", 62.0);
}

void line(const char* speaker, const char* text, const char* key) { queue_line(speaker, text, key); }

double view_bottom() { return cameray() + cameraheight(); }
}  // namespace

// Has three outcomes: it removes itself outside the chapter, leaves an aftermath when the story is
// already past the climax, or sets the stage and waits at con -1. main_route is worked out once
// here, and later code reads the stored value instead of asking for the phase again.
void obj_ch2_scene26::create() {
    if (!in_chapter()) {
        instance_destroy();
        return;
    }
    // Starts the wind only if no song is playing, so coming in with music already running doesn't
    // restart it.
    if (!snd_is_playing(global.currentsong[1])) {
        global.currentsong[0] = snd_init("wind_highplace.ogg");
        global.currentsong[1] = mus_loop_ext(global.currentsong[0], 1, 1);
    }
    // The duel sets plot to 170, so this instance must not replay the scene from then on. With
    // plot 170 and phase 0 or 1 the follow-up scene is created; with plot 171, or with plot 170
    // and phase 2, the two standing figures are placed instead.
    if (global.plot >= 170) {
        if (global.plot == 170 && scr_sideb_get_phase() < 2) {
            if (!ow::create_named("obj_ch2_scene27", 0, 0)) eng::report_not_built("obj_ch2_scene27");
        } else {
            for (auto [px, py, s] : {std::tuple{2030.0, 170.0, "spr_queen_walk_down"}, std::tuple{2042.0, 245.0, "spr_akwen_walk_up"}})
                if (eng::Instance* n = ow::create_named("obj_npc_sign", px, py)) {
                    n->sprite_index = spr(s);
                    n->image_speed = 0;
                    scr_depth(*n);
                }
        }
        instance_destroy();
        return;
    }
    main_route = scr_sideb_get_phase() < 2;
    whiteall = cover(eng::c_white, 100)->id;
    bg_cover = cover(eng::c_black, 1000350)->id;
    auto* bg = eng::instance_create<obj_anime_bg_controller>(1640, 550);
    bg->depth = 92000;
    bg->image_alpha = 0;
    anime_bg = bg->id;
    queenhand = big_marker(2060, 85, main_route ? "spr_cutscene_26_queen_hand_ivrana" : "spr_cutscene_26_queen_hand_empty", 1000200)->id;
    con = -1;
}

// Alarm 0 is the scene's clock: con 2 becomes 3, 17 becomes 18 and 21 becomes 22 here. Alarm 1
// rearms the repeating rumble. Alarm 2 sets off a pair of blasts and rearms itself while the count
// is below 3.
void obj_ch2_scene26::alarm_event(int n) {
    if (n == 0) con += 1;
    if (n == 1) shakecon = true;
    if (n == 2) {
        for (double side : {-1.0, 1.0}) {
            // The pair spreads and sinks as the count grows. At 0 both sit at 1780, 220; at 1 they
            // are at 1760 and 1800, y 235; at 2 they are at 1740 and 1820, y 250. The count isn't
            // reset, so a later request would add a single pair at 3 and stop.
            auto* e = eng::instance_create<obj_animation_dx>(1780 + side * 20 * explosions, 220 + 15 * explosions);
            e->sprite_index = spr("spr_explosion_round");
            e->image_xscale = e->image_yscale = 2;
            e->image_speed = 0.75;
            e->depth = explosion_depth;
        }
        explosions += 1;
        if (explosions < 3) alarm[2] = 3;
    }
}

// Runs once, because con leaves -1 on its first line. The actors must exist before
// queue_opening(), since the queued commands address them by the slot numbers and instance ids
// stored here. A missing player falls back to trigger_x and 220 for placing the party.
void obj_ch2_scene26::trigger() {
    con = 1;
    take_control(1);
    begin_queue();
    cast_party();
    obj_mainchara* p = player();
    const double px = p ? p->x : trigger_x, py = p ? p->y : 220;
    // Whoever is not following still takes part: the scene needs all three.
    if (zu < 0) zu = 1, zu_actor = add_actor(1, px - 40, py - 10, "zunka", "r").id;
    // The comma ties both assignments to the one condition, so a follower that cast_party()
    // already supplied keeps its slot and its actor.
    if (ak < 0) ak = 2, ak_actor = add_actor(2, px - 80, py, "akwen", "r").id;
    obj_actor& q = add_actor(4, queen_x, queen_y, "queen");
    q.sprite_index = spr("spr_cutscene_26_queen_back");
    q.auto_walk = 0;
    q.image_speed = 0.25;
    qu = 4;
    qu_actor = q.id;
    // She waits hidden in front of the giant hand on either route; only the main route's rise shows her.
    {
        obj_actor& i = add_actor(5, 2146, 167, "ivrana");
        i.sprite_index = spr("spr_ivrana_walk_down_dw");
        i.auto_depth = 0;
        // Standing 100 in front of the hand only works with auto_depth off, set just above;
        // otherwise her depth would be open to being worked out again from her position.
        if (eng::Instance* h = inst(queenhand)) i.depth = h->depth - 100;
        i.visible = false;
        iv = 5;
        iv_actor = i.id;
    }
    obj_marker* flame = scr_marker(queen_x, queen_y, spr("spr_cutscene_26_queen_flame"));
    flame->image_xscale = flame->image_yscale = 2;
    flame->image_speed = 0.25;
    scr_actor_setup_nofacing(6, *flame, "qu_flame");
    qu_flame = 6;
    qu_flame_actor = flame->id;
    // Both hands wait 100 below the view. They are also hidden, and the queue has to turn visible
    // on before moving them up.
    const double below = cameray() + cameraheight() + 100;
    eng::Instance* wine = big_marker(1600, below, "spr_cutscene_26_wine_hand", 1000100);
    wine->visible = false;
    queenwinehand = wine->id;
    eng::Instance* fist = big_marker(1770, below, "spr_cutscene_26_queen_fist", 1000240);
    fist->visible = false;
    queenfistleft = fist->id;
    // Selecting the flame first makes it the one that follows the Queen, so her later walks carry
    // it along.
    c_sel(qu_flame);
    c_stickto(qu_actor, 100);
    queue_opening();
    con = 2;
    alarm[0] = 30;
}

// The first chain handles the queued story, one branch per step. The checks after it are separate
// ifs, so one step can pass through several states. requests() comes last and therefore sees
// whatever was asked for up to then.
void obj_ch2_scene26::step() {
    if (con == -1) {
        if (obj_mainchara* p = player(); p && p->x > trigger_x) trigger();
    } else if (con == 3 && customcon == 1) {
        // customcon is 1 when the queue has reached its c_waitcustom, so both the text and the
        // backdrop must be done before going on. Without a backdrop the scene proceeds at once
        // instead of waiting forever. wait_then() is given 4 while the next branch tests 5,
        // leaving the last increment to the delay.
        if (auto* c = cityscape(); !c || c->cityscape_reveal) {
            wait_then(4, 30);
            end_custom_wait();
            queue_hands();
        }
    } else if (con == 5 && customcon == 1) {
        if (auto* c = cityscape(); !c || c->hand_both_reveal_finish) {
            wait_then(6, 30);
            end_custom_wait();
            queue_knife();
        }
    } else if (con == 7 && customcon == 1) {
        if (auto* c = cityscape(); !c || c->knife_hover) {
            wait_then(10, 30);
            end_custom_wait();
            queue_plan_end();
            // queue_plan_end() doesn't close with a c_waitcustom of its own, so the batch chosen
            // here follows straight on from it. Both routes share the narration and part ways at
            // this point.
            if (main_route) {
                queue_rise_and_fall();
            } else {
                altroute::Surrender::queue(*this);
            }
        }
    } else if (!main_route && altroute::Surrender::step(*this)) {
    } else if (con == 11) {
        // On the other route this is reached only in steps where Surrender::step() returned false.
        // On the main route con gets to 11 soon after queueing, but the whole rise and fall plays
        // before customcon is 1, because its c_waitcustom is the last command.
        if (customcon == 1 && no_box()) {
            con = 12;
            // -4 stands for no instance yet, which keeps a second power-up from being made. The
            // skyline's scrolling is stopped under the same condition.
            if (power_up == -4) {
                power_up = eng::instance_create<obj_ch2_scene26_powers_combined>(camerax() + camerawidth() / 2,
                                                                                 cameray() + cameraheight() / 2)->id;
                if (auto* c = cityscape()) c->auto_scroll = false;
            }
        }
    }
    if (con == 15 && no_box()) {
        con = 16;
        end_custom_wait();
        // The fade and the wait are queued, while scr_tempsave() runs immediately. The temporary
        // save is therefore taken before plot becomes 170 below.
        c_var_lerp_instance(whiteall, "image_alpha", 0.0, 1, 30);
        c_wait(30);
        scr_tempsave();
    }
    if (con == 16 && no_box()) {
        con = 17;
        // The next state can be entered in the same step that set con to 16, so this delay of 40
        // has to outlast the 30-frame fade. The duel is then built behind a fully white screen.
        alarm[0] = 40;
        global.plot = 170;
    }
    if (con == 18) start_duel();
    if (con == 19 && eng::exists<obj_battlecontroller>()) {
        if (eng::Instance* w = inst(whiteall)) {
            // The white is held until the battle controller exists, then drops by 0.1 a step and
            // is gone after ten or eleven steps. Clearing the id afterwards stops later steps from
            // working on the destroyed cover.
            w->image_alpha -= 0.1;
            if (w->image_alpha < 0) {
                w->instance_destroy();
                whiteall = eng::noone;
            }
        }
    }
    if (con == 20) {
        con = 21;
        // The alarm of 30 leaves the 25-frame music fade time to finish before end_duel() frees
        // the battle song.
        alarm[0] = 30;
        snd_volume(global.batmusic[1], 0, 25);
    }
    if (con == 22) end_duel();
    requests();
}

// Clears away the climax scenery and opens the battle under the white cover. con moves to 19
// first, so this runs once. The cover isn't among the destroyed objects, because step() still has
// to fade it.
void obj_ch2_scene26::start_duel() {
    con = 19;
    for (const char* t : {"obj_ch2_scene26_powers_combined", "obj_power_up_fx", "obj_thrashmachine", "obj_anime_bg_controller",
                          "obj_ch2_scene26_wall", "obj_ch2_scene26_cityscape", "obj_looping_tiled_area"})
        ow::destroy_all(t);
    if (eng::Instance* a = inst(anime_bg)) a->instance_destroy();
    snd_free_all();
    // Emptying the second and third party places leaves the battle with the first member alone.
    global.char_[1] = 0;
    global.char_[2] = 0;
    // The flag is 2 while scr_battle() sets up and goes back to 1 right after, so the order of
    // these three steps matters. encounterflag and its stored copy must carry the same number.
    set_flag(battlemusic, 2);
    encounterflag = 551;
    set_flag(encounterflagno, 551);
    scr_battle(84, 2, 0, 0, 0);
    set_flag(battlemusic, 1);
    camerax_set(0);
    cameray_set(0);
}

// Removes the battle's enemies, bullets, heroes and controller itself, then leaves for the next
// room. The backdrop is asked to go through its own destroy_ field instead of being destroyed
// directly. The save made here, unlike the one before the duel, has plot at 170.
void obj_ch2_scene26::end_duel() {
    con = 23;
    snd_free(global.batmusic[0]);
    snd_volume(global.currentsong[1], 0, 0);
    snd_resume(global.currentsong[1]);
    snd_volume(global.currentsong[1], 1, 20);
    // The battle never reaches its own ending: the scene takes it down in place.
    eng::with<obj_monsterparent>([](obj_monsterparent& e) { e.instance_destroy(); });
    eng::with<obj_bulletparent>([](obj_bulletparent& b) { b.instance_destroy(); });
    eng::with<obj_heroparent>([](obj_heroparent& h) { h.instance_destroy(); });
    eng::with<obj_battleback>([](obj_battleback& b) { b.destroy_ = 1; });
    eng::with<obj_battlecontroller>([](obj_battlecontroller& c) { c.instance_destroy(); });
    scr_tempsave();
    eng::world().goto_room(ow::room_index_by_name("room_dw_mansion_top_post"));
}

// Translates a cue number from the script into backdrop fields. The number is truncated to an int,
// and 4 has no case, so it does nothing. Cue 5 is sent twice in the narration, so it has to remain
// something that can be repeated.
void obj_ch2_scene26::poke_cityscape(double n) {
    obj_ch2_scene26_cityscape* c = cityscape();
    if (!c) return;
    switch (int(n)) {
        case 0: c->show_laser_outline = true; break;
        case 1: c->show_hands = c->hand_both_reveal = true; break;
        case 2: c->knife_reveal = true; break;
        case 3: c->knife_stab = true; break;
        case 5: c->fade_away = true; break;
        case 6: c->show_sunborns = true; break;
        case 7: c->show_mini_fountains = true; break;
        case 8: c->merge_sunborns = true; break;
        default: break;
    }
}

// Handles the one-shot requests the queue raises. A flag is normally cleared before its work is
// done, so one request gives one effect. Except for the few that stay set on purpose, a new
// request should follow the same pattern.
void obj_ch2_scene26::requests() {
    if (set_queen_voice) set_queen_voice = false, global.typer = 62;
    if (disable_face) disable_face = false, global.fc = 0;
    if (enable_face) enable_face = false, global.fc = 1;
    // 99 lies outside the accepted range and marks the cue as used, which lets the same number be
    // sent again later. As there is one field, two cues need a step between them, or the first is
    // overwritten unread.
    if (laser_con >= 0 && laser_con <= 8) {
        poke_cityscape(laser_con);
        laser_con = 99;
    }
    if (rudebuster) {
        rudebuster = false;
        if (eng::Instance* b = ow::create_named("obj_rudebuster_bolt", camerax() - 60, eng::world().room_height() / 2.0))
            b->set_var("target", qu_actor);
    }
    if (winelaser) {
        winelaser = false;
        if (eng::Instance* h = inst(queenwinehand)) {
            // The beam takes its origin from the hand at this moment, so the hand must have
            // finished rising before the request is raised. Its timer starts at -10 instead of the
            // default 0, and it is given the middle of Ivrana's sprite, or the hand's own x if she
            // is gone.
            auto* l = eng::instance_create<obj_ch2_scene26_wine_laser>(h->x, h->y);
            l->timer = -10;
            eng::Instance* i = inst(iv_actor);
            l->ivrana_x = i ? i->x + i->sprite_width() / 2 : h->x;
        }
    }
    // Two flags make the loop: shakeloop says whether to rumble, shakecon whether the 30-step
    // pause is over. Switching shakeloop off leaves the pending alarm to set shakecon again, so
    // the next start is ready.
    if (shakeloop && shakecon) {
        shakecon = false;
        alarm[1] = 30;
        snd_play(snd_find("snd_rumble"));
        eng::instance_create<obj_shake>(0, 0);
    }
    // The delay of 3 matches the 3 frames the queued fist needs to come down, so the first blasts
    // meet the impact.
    if (fist_explode) fist_explode = false, alarm[2] = 3;
    if (rockanim) {
        rockanim = false;
        const int big = finale::rock_layer(false), small = finale::rock_layer(true);
        // Both layers are lined up with the view before they move. Negative speed is upwards, and
        // the large rocks at -5 outrun the small ones at -2, which gives the rise its depth.
        eng::layer_x(big, camerax());
        eng::instance_create<obj_ch2_scene26_rockstarter>(camerax(), cameray() + 480);
        eng::layer_vspeed(big, -5);
        eng::layer_x(small, camerax());
        eng::instance_create<obj_ch2_scene26_rockstarter>(camerax(), cameray() + 420)->smallrocks = true;
        eng::layer_vspeed(small, -2);
    }
    if (rockdog) {
        rockdog = false;
        rockdogobj = eng::instance_create<obj_ch2_scene26_rock_dog>(camerax() + 557, cameray() + 6 + cameraheight() + 100)->id;
    }
    if (rockdogstop) {
        rockdogstop = false;
        if (eng::Instance* r = inst(rockdogobj)) r->instance_destroy();
    }
    if (rockanimstop) {
        rockanimstop = false;
        for (bool small : {false, true}) {
            const int l = finale::rock_layer(small);
            eng::layer_vspeed(l, 0);
            eng::layer_set_visible(l, false);
        }
    }
    // This flag isn't cleared here, so an afterimage is left in each step for as long as it stays
    // true.
    if (queen_afterimage)
        if (eng::Instance* q = inst(qu_actor)) scr_afterimagefast(*q);
    // wallanimstart stays set after wallcon 1, because wallcon 2 arrives much later and is ignored
    // without it. The first sets the wall's wall_con to 1; the second sets it to 3, starts the
    // skyline scrolling and ends the exchange.
    if (wallanimstart) {
        obj_ch2_scene26_wall* w = eng::find<obj_ch2_scene26_wall>();
        if (wallcon == 1) {
            if (w) w->wall_con = 1;
            wallcon = 99;
        } else if (wallcon == 2) {
            if (w) w->wall_con = 3;
            if (auto* c = cityscape()) c->auto_scroll = true;
            wallanimstart = false;
            wallcon = 99;
        }
    }
    if (ulwick_coaster_start) {
        ulwick_coaster_start = false;
        ulwick_coaster = eng::instance_create<obj_ulwickcoaster_event>(camerax(), cameray())->id;
    }
    if (ulwick_coaster_leave) {
        ulwick_coaster_leave = false;
        if (auto* c = eng::get<obj_ulwickcoaster_event>(int(ulwick_coaster))) c->con = 4;
    }
    if (release_queen) {
        release_queen = false;
        if (auto* h = head()) h->release = true;
    }
    if (queen_laugh_start) {
        queen_laugh_start = false;
        if (auto* h = head()) h->laugh = true;
    }
    if (queen_laugh_stop) {
        queen_laugh_stop = false;
        if (auto* h = head()) h->laugh = false;
    }
    altroute::Surrender::requests(*this);
    // Dropped on each pass whether or not they were used, so this must stay behind the call above,
    // or that call would find them already false.
    make_npc_a = make_npc_b = false;
}

// ---- the queued scene ----

void obj_ch2_scene26::queue_opening() {
    c_wait(15);
    c_mus2("volume", 0.0, 30.0);
    c_pannable(1);
    c_panspeed_wait(5, 0, 120);
    c_mus("free_all");
    c_msgside("bottom");
    // Cues name the field as a string, so renaming a field on this class means changing the
    // matching text in the queue functions too.
    c_var_instance(id, "set_queen_voice", true);
    narrate_box();
    // In a run of messages, a line with another to follow ends in a slash, and the last ends in a
    // slash and a percent sign.
    c_msgsetloc(0, "* Long ago.../", "obj_ch2_scene26_slash_Step_0_gml_knight_0");
    c_msgnextloc("* There came the Knight. The Roaring Knight./%", "obj_ch2_scene26_slash_Step_0_gml_knight_1");
    c_talk_wait();
    c_var_instance(id, "laser_con", 0.0);
    narrate_box();
    c_msgsetloc(0, "* On this very day, the Knight made this world./%", "obj_ch2_scene26_slash_Step_0_gml_made");
    c_talk_wait();
    c_waitcustom();
}

void obj_ch2_scene26::queue_hands() {
    c_sel(qu);
    c_autowalk(0);
    c_walkdirect(1581, 173, 15);
    c_var_instance(id, "laser_con", 1.0);
    narrate_box();
    c_msgsetloc(0, "* It reached its long hand toward the sky.../%", "obj_ch2_scene26_slash_Step_0_gml_hand");
    c_talk_wait();
    c_waitcustom();
}

void obj_ch2_scene26::queue_knife() {
    c_var_instance(id, "laser_con", 2.0);
    narrate_box();
    c_msgsetloc(0, "* ...and coursed its will into its blade./%", "obj_ch2_scene26_slash_Step_0_gml_blade");
    c_talk_wait();
    c_waitcustom();
}

void obj_ch2_scene26::queue_plan_end() {
    c_var_instance(id, "laser_con", 3.0);
    narrate_box();
    c_msgsetloc(0, "* And made.../%", "obj_ch2_scene26_slash_Step_0_gml_andmade");
    c_talk_wait();
    c_sel(qu);
    c_walkdirect(queen_x, queen_y, 15);
    narrate_box();
    c_msgsetloc(0, "* ...A FOUNTAIN, thrust up from the earth./%", "obj_ch2_scene26_slash_Step_0_gml_fountain");
    c_talk_wait();
    c_wait(30);
    narrate_box();
    c_msgsetloc(0, "* But the world the Fountains make is trapped^1, trapped inside our library./", "obj_ch2_scene26_slash_Step_0_gml_plan_0");
    c_msgnextloc("* Yet with more darkness^1, the whole world above could be covered./", "obj_ch2_scene26_slash_Step_0_gml_plan_1");
    c_msgnextloc("* I thought and thought about how it could be done./", "obj_ch2_scene26_slash_Step_0_gml_plan_2");
    c_msgnextloc("* And then it came to me./", "obj_ch2_scene26_slash_Step_0_gml_plan_3");
    c_msgnextloc("* The Knight did not make the Fountain with a blade alone./", "obj_ch2_scene26_slash_Step_0_gml_plan_4");
    c_msgnextloc("* It made it with its WILL./", "obj_ch2_scene26_slash_Step_0_gml_plan_5");
    c_msgnextloc("* This power of the will./", "obj_ch2_scene26_slash_Step_0_gml_plan_6");
    c_msgnextloc("* Of resolve./", "obj_ch2_scene26_slash_Step_0_gml_plan_7");
    c_msgnextloc("* Of DETERMINATION./%", "obj_ch2_scene26_slash_Step_0_gml_plan_8");
    // Elsewhere c_talk_wait() covers talking and waiting together. It is split here so that cue 5
    // goes out while the narration is still open, and c_waittalk() then holds the queue until the
    // text is finished.
    c_talk();
    c_wait_box(1);
    c_var_instance(id, "laser_con", 5.0);
    c_waittalk();
    c_var_instance(id, "laser_con", 6.0);
    narrate_box();
    c_msgsetloc(0, "* Is that not something.../", "obj_ch2_scene26_slash_Step_0_gml_sunborn_0");
    c_msgnextloc("* ...that all Sunborns possess?/", "obj_ch2_scene26_slash_Step_0_gml_sunborn_1");
    c_msgnextloc("* If one were simply determined enough./%", "obj_ch2_scene26_slash_Step_0_gml_sunborn_2");
    c_talk_wait();
    c_var_instance(id, "laser_con", 7.0);
    narrate_box();
    c_msgsetloc(0, "* Then could anyone make a Dark Fountain?/", "obj_ch2_scene26_slash_Step_0_gml_mini_0");
    c_msgnextloc("* Could I?/", "obj_ch2_scene26_slash_Step_0_gml_mini_1");
    c_msgnextloc("* So if the Knight has taken its leave.../", "obj_ch2_scene26_slash_Step_0_gml_mini_2");
    c_msgnextloc("* Then I shall simply.../%", "obj_ch2_scene26_slash_Step_0_gml_mini_3");
    c_talk_wait();
    c_var_instance(id, "laser_con", 8.0);
    narrate_box();
    c_msgsetloc(0, "* MAKE A NEW ONE./%", "obj_ch2_scene26_slash_Step_0_gml_newone");
    c_talk_wait();
    c_wait(30);
    c_var_instance(id, "laser_con", 5.0);
    c_wait(30);
}

void obj_ch2_scene26::queue_rise_and_fall() {
    // Worked out when the batch is queued, not when it plays. That holds because the pans before
    // its last use have a vertical part of 0; a vertical pan added earlier would make these
    // heights wrong.
    const double below = cameray() + cameraheight() + 100;
    // The Queen and Ivrana.
    c_msgzurasu(1);
    c_sel(qu);
    c_sprite(spr("spr_queen_walk_right"));
    c_sel(qu_flame);
    c_sprite(spr("spr_cutscene_26_queen_flame_2"));
    c_panspeed(8, 0, 43);
    c_sel(qu);
    c_walk("r", 6, 45);
    c_wait(45);
    c_speaker("queen");
    c_msgsetloc(0, "* Ivrana^1, my sugarplum^1, my little data packet^1, my sweet byte.../", "obj_ch2_scene26_slash_Step_0_gml_iv_0");
    c_msgnextloc("* How do you find the view from Mommy's giant hand?/%", "obj_ch2_scene26_slash_Step_0_gml_iv_1");
    c_talk_wait();
    c_speaker("ivrana");
    c_globalvar("fc", 0.0);
    c_var_instance(id, "disable_face", true);
    c_msgsetloc(0, "* .../%", "obj_ch2_scene26_slash_Step_0_gml_iv_silent");
    c_talk_wait();
    line("queen", "* And how do you feel about world domination?/%", "obj_ch2_scene26_slash_Step_0_gml_iv_2");
    // The rescue.
    c_var_instance(id, "rudebuster", true);
    c_wait(10);
    c_sel(qu_flame);
    c_visible(0);
    c_sel(qu);
    c_jump(2442, below, 40, 30);
    c_wait(15);
    c_autodepth(0);
    // Puts her behind even the black cover at 1000350, so the rest of her jump happens at the back
    // of the scene. The automatic depth is switched off first so that this value stands.
    c_depth(9500000);
    c_msgside("top");
    c_msgzurasu(0);
    // From here on she speaks from below the view, then through the giant robot.
    c_voice_offscreen(true);
    line("queen", "* OW^1! THAT IS MOST UNPLEASANT!/%", "obj_ch2_scene26_slash_Step_0_gml_ow");
    c_wait(40);
    c_sel(vr);
    c_setxy(1700, 220);
    c_walkdirect(1800, 226, 30);
    c_sel(zu);
    c_setxy(1700, 205);
    c_walkdirect(1870, 210, 30);
    c_sel(ak);
    c_setxy(1700, 214);
    c_walkdirect(1725, 214, 30);
    c_panspeed_wait(-5, 0, 25);
    c_var_instance(queenhand, "sprite_index", double(spr("spr_cutscene_26_queen_hand_open")));
    c_sel(iv);
    c_visible(1);
    c_soundplay(snd_find("snd_jump"));
    c_jump_sprite(2105, 210, 10, 15, spr("spr_ivrana_startled"), spr("spr_ivrana_kneel"));
    c_wait(15);
    c_sprite(spr("spr_ivrana_kneel"));
    // Starts from 85, the height the hand was given in create(), so it doesn't jump. The next wait
    // is half the length of the move, so the hand is still sinking when the talk begins.
    c_var_lerp_instance(queenhand, "y", 85.0, view_bottom() + 200, 60);
    c_wait(30);
    c_sprite(spr("spr_ivrana_walk_left_dw"));
    c_msgside("bottom");
    c_msgzurasu(1);
    line("ivrana", "* Zunka! You came to save me!/%", "obj_ch2_scene26_slash_Step_0_gml_save_0");
    c_sel(iv);
    c_halt();
    c_sprite(spr("spr_ivrana_smile_dw"));
    line("ivrana", "* I knew you would!/%", "obj_ch2_scene26_slash_Step_0_gml_save_1");
    c_sel(zu);
    c_facing("u");
    line("zunka", "\\EK* You... did?/%", "obj_ch2_scene26_slash_Step_0_gml_save_2");
    c_speaker("ivrana");
    c_msgsetloc(0, "\\E2* W-well^1, I mean.../", "obj_ch2_scene26_slash_Step_0_gml_save_3");
    c_msgnextloc("* I hoped you would^1! That's almost the same!/%", "obj_ch2_scene26_slash_Step_0_gml_save_4");
    c_talk_wait();
    c_wait(5);
    c_sel(iv);
    c_sprite(spr("spr_ivrana_startled"));
    c_shakeobj();
    c_sel(zu);
    c_facing("r");
    c_speaker("ivrana");
    c_msgsetloc(0, "* Wait^1, never mind that!/", "obj_ch2_scene26_slash_Step_0_gml_save_5");
    c_msgnextloc("* We have to get out of here^1, right now!/%", "obj_ch2_scene26_slash_Step_0_gml_save_6");
    c_talk_wait();
    c_sel(zu);
    c_facing("r");
    c_sel(ak);
    c_facing("r");
    line("zunka", "\\EC* Huh? Why?/%", "obj_ch2_scene26_slash_Step_0_gml_why");
    // The giant Queen.
    c_mus("free_all");
    c_soundplay(snd_find("snd_rumble"));
    c_wait(60);
    // The waits up to the switch-off add up to 60 + 10 + 30 + 30 = 130 frames, which at one rumble
    // per 30 gives about five.
    c_var_instance(id, "shakeloop", true);
    // A queued fade doesn't hold the queue, so the c_wait(60) below is what makes the script wait
    // for it. Changing one length means changing the other.
    c_var_lerp_instance(bg_cover, "image_alpha", 0.0, 1, 60);
    c_sel(ak);
    c_sprite(spr("spr_akwen_brace"));
    c_sel(zu);
    c_sprite(spr("spr_zunka_brace"));
    c_wait(60);
    c_mus("free_all");
    c_mus2("initloop", "giant_queen_appears.ogg", 0.0);
    c_sel(ak);
    c_facing("r");
    c_sel(zu);
    c_facing("r");
    c_sel(iv);
    c_facing("l");
    c_wait(10);
    c_var_instance(id, "release_queen", true);
    c_wait(30);
    c_var_instance(id, "rockanim", true);
    c_var_instance(id, "rockdog", true);
    c_sel(vr);
    c_facing("u");
    for (double s : {ak, zu, iv}) {
        c_sel(s);
        c_sprite(spr(s == ak ? "spr_akwen_startled" : s == zu ? "spr_zunka_startled" : "spr_ivrana_startled"));
    }
    c_wait(30);
    c_var_instance(id, "shakeloop", false);
    c_wait(30);
    c_soundplay(snd_find("snd_rumble"));
    c_var_instance(id, "queen_laugh_start", true);
    c_shake();
    c_wait(62);
    c_var_instance(id, "queen_laugh_stop", true);
    c_wait(10);
    // One box, the portraits changing as each speaks.
    c_speaker("akwen");
    c_msgsetloc(0, "\\E8* Q-Queen?!/", "obj_ch2_scene26_slash_Step_0_gml_giant_0");
    c_facenext("queen", "0");
    c_msgnextloc("* Did You Fail To Notice/", "obj_ch2_scene26_slash_Step_0_gml_giant_1");
    c_msgnextloc("* The Giant Robot In The Middle Of My Palace?/", "obj_ch2_scene26_slash_Step_0_gml_giant_2");
    c_facenext("ivrana", "0");
    c_msgnextloc("* Like this^1, she's invincible!/", "obj_ch2_scene26_slash_Step_0_gml_giant_3");
    c_facenext("zunka", "K");
    c_msgnextloc("* How do you know that?/", "obj_ch2_scene26_slash_Step_0_gml_giant_4");
    c_facenext("ivrana", "0");
    c_msgnextloc("* She's been bragging about her final form all day!/%", "obj_ch2_scene26_slash_Step_0_gml_giant_5");
    c_talk_wait();
    c_sel(vr);
    c_facing("r");
    c_sel(ak);
    c_facing("r");
    c_sel(zu);
    c_facing("r");
    c_sel(iv);
    c_facing("l");
    c_wait(10);
    line("zunka", "\\EQ* Heh^1, heh.../%", "obj_ch2_scene26_slash_Step_0_gml_taunt_0");
    c_sel(zu);
    c_autowalk(0);
    c_sprite(spr("spr_zunka_taunt"));
    c_imageindex(0);
    c_imagespeed(0.15);
    line("zunka", "\\E1* So you think growing a few inches is gonna help you?/%", "obj_ch2_scene26_slash_Step_0_gml_taunt_1");
    line("queen", "* Yes/%", "obj_ch2_scene26_slash_Step_0_gml_taunt_2");
    c_wait(10);
    // The wine laser.
    c_sel(zu);
    c_autowalk(1);
    c_facing("u");
    c_var_instance(queenwinehand, "visible", true);
    c_var_lerp_instance(queenwinehand, "y", below, 149, 15);
    c_var_lerp_instance(queenwinehand, "x", 1850.0, 1600, 15, 3, "inout");
    c_panspeed_wait(-5, 0, 20);
    c_wait(15);
    c_sel(zu);
    c_facing("l");
    c_sel(ak);
    c_facing("u");
    c_sel(vr);
    c_facing("l");
    c_var_instance(id, "winelaser", true);
    c_var_instance(queenwinehand, "image_index", 1.0);
    c_wait(4);
    c_sel(iv);
    // Brings Ivrana forward for the beam. Once the beam is over she goes back to 1000200, behind
    // the 900000 the fist later uses to pass in front of her.
    c_depth(96849);
    c_wait(4);
    c_soundplay(snd_find("snd_laz_c"));
    c_wait(18);
    c_sel(zu);
    c_facing("d");
    c_sel(vr);
    c_facing("d");
    c_sel(ak);
    c_facing("r");
    c_panspeed_wait(20, 0, 5);
    c_sel(zu);
    c_facing("r");
    c_sel(vr);
    c_facing("r");
    c_wait(7);
    c_sel(ak);
    c_soundplay(snd_find("snd_impact"));
    c_autowalk(0);
    c_sprite(spr("spr_akwen_knocked_down"));
    // This shift fits the knocked-down picture and is undone by the opposite one, 35 and -50, when
    // she gets up. The two must stay equal and opposite.
    c_addxy(-35, 50);
    c_shakeobj();
    c_wait(2);
    c_sel(vr);
    c_shakeobj();
    c_soundplay(snd_find("snd_impact"));
    c_autowalk(0);
    c_sprite(spr("spr_vrell_knocked_down"));
    c_wait(2);
    c_sel(zu);
    c_shakeobj();
    c_soundplay(snd_find("snd_impact"));
    c_autowalk(0);
    c_sprite(spr("spr_zunka_knocked_down"));
    c_wait(6);
    c_sel(iv);
    c_shakeobj();
    c_sprite(spr("spr_ivrana_kneel"));
    c_wait(15);
    c_depth(1000200);
    c_var_instance(queenwinehand, "image_index", 0.0);
    c_wait(15);
    c_var_lerp_instance(queenwinehand, "y", 149.0, below, 15);
    c_var_lerp_instance(queenwinehand, "x", 1600.0, 1850, 15, 3, "inout");
    c_wait(20);
    c_var_instance(queenwinehand, "visible", false);
    // The challenge.
    line("queen", "* So^1, Are We All Cool With Me Taking Over The World Now?/%", "obj_ch2_scene26_slash_Step_0_gml_cool");
    line("ivrana", "* Zunka^1, please^1! Just give up!/%", "obj_ch2_scene26_slash_Step_0_gml_giveup");
    c_sel(zu);
    c_facing("r");
    line("zunka", "\\EW* NO WAY!!!/%", "obj_ch2_scene26_slash_Step_0_gml_noway");
    c_sel(iv);
    c_sprite(spr("spr_ivrana_look_dw"));
    c_imageindex(0);
    c_wait(10);
    line("ivrana", "* Zunka.../%", "obj_ch2_scene26_slash_Step_0_gml_wonder");
    c_sel(zu);
    c_sprite(spr("spr_zunka_taunt"));
    c_speaker("zunka");
    c_msgsetloc(0, "\\E1* Heh. If you've got another form.../", "obj_ch2_scene26_slash_Step_0_gml_form_0");
    c_msgnextloc("\\EK* ...then SO DO WE!/%", "obj_ch2_scene26_slash_Step_0_gml_form_1");
    c_talk_wait();
    c_sel(vr);
    c_facing("r");
    c_sel(ak);
    c_autowalk(1);
    c_facing("r");
    c_addxy(35, -50);
    c_wait(10);
    c_sel(zu);
    c_autowalk(1);
    c_facing("l");
    line("zunka", "\\EK* Vrell! Akwen! Over here!/%", "obj_ch2_scene26_slash_Step_0_gml_overhere");
    c_wait(10);
    // The white has to be full before the poses are swapped: 20 frames up, the moves and sprite
    // changes, 15 frames held, then 15 down. Vrell is hidden here and shown again when the fist
    // scatters them.
    c_var_lerp_instance(whiteall, "image_alpha", 0.0, 1, 20);
    c_wait(20);
    c_sel(ak);
    c_setxy(1910, 225);
    c_sprite(spr("spr_akwen_combined_pose"));
    c_sel(vr);
    c_visible(0);
    c_sel(zu);
    c_setxy(1960, 210);
    c_sprite(spr("spr_zunka_combined_pose"));
    c_wait(15);
    c_var_lerp_instance(whiteall, "image_alpha", 1.0, 0, 15);
    c_wait(15);
    c_soundplay(snd_find("snd_jump"));
    c_sel(zu);
    c_jump(1890, 180, 20, 15);
    c_wait(15);
    c_sprite(spr("spr_zunka_combined_pose_top"));
    c_wait(15);
    c_sel(iv);
    c_sprite(spr("spr_ivrana_startled"));
    c_imageindex(0);
    c_imagespeed(0);
    line("ivrana", "* What are you doing?!/%", "obj_ch2_scene26_slash_Step_0_gml_doing");
    c_speaker("zunka");
    c_msgsetloc(0, "\\EK* Behold our ultimate form^1! The.../", "obj_ch2_scene26_slash_Step_0_gml_ult_0");
    c_msgnextloc("\\EC* ...uh^1, we'll name it later./%", "obj_ch2_scene26_slash_Step_0_gml_ult_1");
    c_talk_wait();
    c_sel(iv);
    c_facing("u");
    c_speaker("queen");
    c_msgsetloc(0, "* Hm^1! It Seems I Am Evenly Matched/", "obj_ch2_scene26_slash_Step_0_gml_matched_0");
    c_msgnextloc("* Then I Will Not Hold Back!/%", "obj_ch2_scene26_slash_Step_0_gml_matched_1");
    c_talk_wait();
    // The fist and the fall.
    c_var_instance(queenfistleft, "visible", true);
    // The fist rises at 1000100, moves to 900000 while it hangs near the top, draws back from 25
    // to 15 and then drops to 187 in 3 frames. The explosion request goes out with the drop, and
    // the impact sounds after it.
    c_var_instance(queenfistleft, "depth", 1000100.0);
    c_var_lerp_instance(queenfistleft, "y", below, 25, 5);
    c_wait(10);
    c_var_instance(queenfistleft, "depth", 900000.0);
    c_var_lerp_instance(queenfistleft, "y", 25.0, 15, 5);
    c_wait(5);
    c_var_instance(id, "fist_explode", true);
    c_var_lerp_instance(queenfistleft, "y", 15.0, 187, 3);
    c_wait(3);
    c_soundplay(snd_find("snd_impact"));
    c_soundplay(snd_find("snd_badexplosion"));
    c_shake();
    c_sel(qu);
    c_visible(0);
    c_var_instance(queenhand, "visible", false);
    c_sel(iv);
    c_sprite(spr("spr_ivrana_startled"));
    c_sel(vr);
    c_setxy(1890, 220);
    c_visible(1);
    c_autowalk(0);
    c_jump_sprite(2023, 720, 40, 30, spr("spr_vrell_fall_d_dw"), spr("spr_vrell_fall_d_dw"));
    c_sel(ak);
    c_jump_sprite(1830, 720, 40, 30, spr("spr_akwen_jump"), spr("spr_akwen_jump"));
    c_sel(zu);
    c_sprite(spr("spr_zunka_dw_fall_d"));
    c_jump_sprite(1938, 720, 40, 30, spr("spr_zunka_dw_fall_d"), spr("spr_zunka_dw_fall_d"));
    c_wait(5);
    c_sel(vr);
    c_sprite(spr("spr_vrell_fall_d_dw"));
    c_imagespeed(0.25);
    c_sel(ak);
    c_sprite(spr("spr_akwen_jump"));
    c_var_instance(ak_actor, "siner_add0", 0.5);
    c_sel(zu);
    c_sprite(spr("spr_zunka_dw_fall_d"));
    c_imagespeed(0.25);
    c_var_instance(zu_actor, "siner_add0", 0.5);
    // Opens the wall exchange in requests() ahead of time. The first wallcon value follows after
    // 25 frames, when the downward pan is over.
    c_var_instance(id, "wallanimstart", true);
    c_var_instance(id, "rockanimstop", true);
    c_var_instance(id, "rockdogstop", true);
    c_panspeed(0, 25, 25);
    c_mus2("volume", 0.0, 30.0);
    c_wait(25);
    c_var_instance(id, "wallcon", 1.0);
    c_wait(90);
    c_speaker("akwen");
    c_msgsetloc(0, "\\E8* We're FALLING!/", "obj_ch2_scene26_slash_Step_0_gml_fall_0");
    c_facenext("zunka", "K");
    c_msgnextloc("* Anyone got any bright ideas?!/", "obj_ch2_scene26_slash_Step_0_gml_fall_1");
    c_facenext("akwen", "6");
    c_msgnextloc("* Um^1, flap our arms?!/%", "obj_ch2_scene26_slash_Step_0_gml_fall_2");
    c_talk_wait();
    // The coaster.
    c_mus("free_all");
    c_msgside("top");
    c_msgzurasu(0);
    c_speaker("ulwick");
    c_globalvar("fc", 0.0);
    c_var_instance(id, "disable_face", true);
    c_msgsetloc(0, "* Fear not^1, my friends!/", "obj_ch2_scene26_slash_Step_0_gml_ulwick_0");
    c_msgnextloc("* Your knight in glow-in-the-dark armour is here!/%", "obj_ch2_scene26_slash_Step_0_gml_ulwick_1");
    c_talk_wait();
    c_var_instance(id, "enable_face", true);
    line("zunka", "\\EK* ULWICK?!/%", "obj_ch2_scene26_slash_Step_0_gml_ulwick_2");
    c_var_instance(id, "ulwick_coaster_start", true);
    // The request is picked up by requests() in a step of its own. Waiting a frame before hiding
    // the three gives the coaster time to be created, so the view isn't left empty in between.
    c_wait(1);
    for (double a : {vr, ak, zu}) {
        c_sel(a);
        c_visible(0);
    }
    c_soundplay(snd_find("snd_great_shine"));
    c_wait(30);
    c_var_instance(id, "wallcon", 2.0);
    c_var_lerp_instance(bg_cover, "image_alpha", 1.0, 0, 15);
    c_wait(30);
    c_mus2("initloop", "ridodazuz_pre.ogg", 0.0);
    c_speaker("ulwick");
    // The flag is read while the batch is being queued. Both versions open the box with message 0,
    // so the shared line after them continues whichever was chosen.
    if (flag(rivalspared) == 0)
        c_msgsetloc(0, "* Alas^1, like this I cannot do much for you two./", "obj_ch2_scene26_slash_Step_0_gml_help_0a");
    else
        c_msgsetloc(0, "* Alas^1, my energy is still too low to fight beside you./", "obj_ch2_scene26_slash_Step_0_gml_help_0b");
    c_msgnextloc("* But I have found help for you instead^1: COMRADES!/%", "obj_ch2_scene26_slash_Step_0_gml_help_1");
    c_talk_wait();
    scr_smallface(0, "fyxel", 1, "left", "bottom", stringsetloc("* I'll take credit for this too!/", "obj_ch2_scene26_slash_Step_0_gml_fyxel_aside"));
    scr_miniface_init_ruzer();
    c_speaker("no_name");
    c_msgsetloc(0, "\\m1* On your quest against the Queen you made all sorts of buddies!/", "obj_ch2_scene26_slash_Step_0_gml_trio_0");
    c_msgnextloc("\\m2* So we picked them up along the way!/", "obj_ch2_scene26_slash_Step_0_gml_trio_1");
    c_msgnextloc("\\m3* And with our junk-making skills.../", "obj_ch2_scene26_slash_Step_0_gml_trio_2");
    c_msgnextloc("\\m1* ...we modified everyone to work together!/", "obj_ch2_scene26_slash_Step_0_gml_trio_3");
    c_msgnextloc("\\m2* All of us!\\f0/%", "obj_ch2_scene26_slash_Step_0_gml_trio_4");
    c_talk_wait();
    c_var_instance(id, "ulwick_coaster_leave", true);
    c_wait(60);
    // Like the earlier pose change, this swap happens under full white. Zunka's depth of 90000
    // puts him in front of the moving background at 92000, which was created invisible and is
    // switched on here. Vrell stays hidden from the coaster part on.
    c_var_lerp_instance(whiteall, "image_alpha", 0.0, 1, 30);
    c_wait(30);
    c_var_instance(anime_bg, "image_alpha", 1.0);
    c_sel(zu);
    c_visible(1);
    c_halt();
    c_sprite(spr("spr_zunka_combined_pose"));
    c_setxy(1910, 720);
    c_autodepth(0);
    c_depth(90000);
    c_sel(ak);
    c_visible(1);
    c_halt();
    c_sprite(spr("spr_akwen_combined_pose"));
    c_setxy(1940, 770);
    c_var_lerp_instance(whiteall, "image_alpha", 1.0, 0, 30);
    c_speaker("ulwick");
    c_msgsetloc(0, "* Behold^1! The ultimate.../", "obj_ch2_scene26_slash_Step_0_gml_project_0");
    c_msgnextloc("* GROUP PROJECT!!!/%", "obj_ch2_scene26_slash_Step_0_gml_project_1");
    c_talk_wait();
    // Reaching this is what lets step() leave con 11 and create the combined power-up, so it must
    // remain the last command of the batch.
    c_waitcustom();
}


