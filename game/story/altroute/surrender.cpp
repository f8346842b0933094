/*
 * Plays the Queen's surrender by filling the scene's cutscene queue twice, with a stretch of free
 * walking between. queue() appends the talk on the roof; step() then frees Vrell, watches how far
 * he walks and calls queue_farewell() once he is past the far mark; requests() turns queued flags
 * into standing figures while the actors still exist. The stage and the figures' ids are kept in
 * the scene that is passed in.
 */
#include "game/story/altroute/surrender.h"

#include "engine/core/world.h"
#include "game/core/interact_states.h"
#include "game/core/sound.h"
#include "game/core/view.h"
#include "game/cutscene/actor.h"
#include "game/cutscene/scenes.h"
#include "game/overworld/caterpillar.h"
#include "game/overworld/obj_mainchara.h"
#include "game/overworld/ow_bridge.h"
#include "game/state/globals.h"
#include "game/story/finale/props.h"
#include "game/story/finale/scene26.h"
#include "game/text/msg.h"
#include "game/text/obj_dialoguer.h"
#include "game/text/obj_writer.h"
#include "game/text/speaker.h"
#include "game/util/helpers.h"
#include "game/util/names.h"

namespace altroute {

namespace {

// The result points into buf, so it is good only until the same buffer is filled again or goes out
// of scope. The tail empty_0 gives obj_ch2_scene26_slash_Step_0_gml_sideb_empty_0.
const char* key(const char* tail, std::string& buf) {
    buf = std::string("obj_ch2_scene26_slash_Step_0_gml_sideb_") + tail;
    return buf.c_str();
}
// One box of lines: the first is set, the rest follow, the last closes it.
void lines(const char* speaker, std::initializer_list<std::pair<const char*, const char*>> ls) {
    // Suits a box with one speaker. The closing line of a list ends in /% and the ones before it
    // in /, so a line added at the end has to take over the % from its neighbour.
    c_speaker(speaker);
    bool first = true;
    std::string k;
    for (auto [text, tail] : ls) {
        if (first) c_msgsetloc(0, text, key(tail, k));
        else c_msgnextloc(text, key(tail, k));
        first = false;
    }
    c_talk_wait();
}

double head_id() {
    auto* h = eng::find<obj_ch2_scene26_ridodazuz>();
    return h ? h->id : eng::noone;
}

// A talking figure standing in an actor's place, with the actor's look.
double figure_at(double actor_id, double sprite) {
    // The actor's sprite and frame are copied as they are at this moment, so it should still exist
    // when this runs. Without it the figure gets the fallback sprite, frame 0 and the position 0,
    // 0.
    eng::Instance* a = inst(actor_id);
    const double x = a ? a->x : 0, y = a ? a->y : 0;
    eng::Instance* n = ow::create_named("obj_npc_sign", x, y);
    if (!n) return eng::noone;
    n->sprite_index = a ? a->sprite_index : int(sprite);
    if (!a) n->sprite_index = int(sprite);
    n->image_index = a ? a->image_index : 0;
    n->image_speed = 0;
    scr_depth(*n);
    return n->id;
}

}  // namespace

// Appends commands that play out later, while ids, positions and camera values passed as plain
// arguments are read now. step() picks up at con 11 once the queue has run dry.
void Surrender::queue(obj_ch2_scene26& s) {
    const double head = head_id();
    c_mus("free_all");
    c_var_instance(head, "head_x_pos", 1730.0);
    c_var_instance(head, "head_y_pos", 464.0);
    c_var_instance(head, "rem_head_y_pos", 464.0);
    c_pannable(1);
    c_panspeed(8, 0, 43);
    c_sel(s.qu);
    c_walk_wait("r", 6, 45);
    c_var_instance(s.id, "set_queen_voice", true);
    c_speaker("no_name");
    c_globalvar("typer", 62.0);
    {
        std::string k;
        c_msgsetloc(0, "* Yet here I stand./", key("empty_0", k));
        c_msgnextloc("* Still empty-handed in my quest./", key("empty_1", k));
        c_msgnextloc("* Ivrana is in no condition to assist me./", key("empty_2", k));
        c_msgnextloc("* She must rest./", key("empty_3", k));
        c_msgnextloc("* And the bird boy.../", key("empty_4", k));
        c_msgnextloc("* My sensors cannot find him anywhere./", key("empty_5", k));
        c_msgnextloc("* Anywhere at all./", key("empty_6", k));
        c_msgnextloc("* .../%", key("empty_7", k));
        c_talk_wait();
    }
    c_panspeed(-5, 0, 30);
    const struct {
        double slot, x, y;
    } walk[] = {{s.vr, 1740, 226}, {s.zu, 1830, 210}, {s.ak, 1662, 214}};
    for (auto w : walk) {
        if (w.slot < 0) continue;
        c_sel(w.slot);
        eng::Instance* a = inst(w.slot == s.vr ? s.vr_actor : w.slot == s.zu ? s.zu_actor : s.ak_actor);
        // Each one starts at x 1600 at the actor's present height and takes 30 frames whatever the
        // distance, 62 pixels to the nearest mark and 230 to the farthest, so they arrive together
        // when the wait after the loop ends.
        c_setxy(1600, a ? a->y : w.y);
        c_walkdirect(w.x, w.y, 30);
    }
    c_wait(30);
    c_sel(s.qu);
    c_emote("!", 15);
    c_wait(15);
    c_sprite(spr("spr_queen_walk_left"));
    c_imagespeed(0.25);
    c_sel(s.qu_flame);
    c_sprite(spr("spr_cutscene_26_queen_flame"));
    c_wait(35);
    lines("queen", {{"* Oh! How thoughtful./", "help_0"},
                    {"* The two of you have come to help me./", "help_1"},
                    {"* So which of you wants to be my new Knight?/%", "help_2"}});
    c_sel(s.zu);
    c_sprite(spr("spr_zunka_attackpose"));
    // Shifts Zunka for the attack pose. The 2, -55 further down undoes exactly this, so the two
    // have to be changed together.
    c_addxy(-2, 55);
    c_shakeobj();
    lines("zunka", {{"\\E4* Get out of our way!/", "zunka_0"}, {"\\E5* Ivrana needs to wake up!/%", "zunka_1"}});
    lines("queen", {{"* Wake Up?/", "sleep_0"},
                    {"* Ivrana Has Awakened Far Too Much Already./", "sleep_1"},
                    {"* Let Her Sleep On Into A Darker Dream./%", "sleep_2"}});
    c_soundplay("snd_rumble");
    c_soundplay_x("snd_deep_noise", 1, 0.5);
    c_sel(s.qu);
    c_sprite(spr("spr_queen_chair_rise"));
    c_imagespeed(0.25);
    c_walkdirect(2300, 100, 15);
    // The end points are worked out while queueing, which fits because the pans queued in this
    // function go sideways only. With the camera at 0 and a height of 480, the hand slides from
    // 480, the lower edge, to 680, out of sight.
    c_var_lerp_instance(s.queenhand, "y", cameray() + cameraheight(), cameray() + cameraheight() + 200, 15);
    c_var_instance(s.id, "queen_afterimage", true);
    c_wait(15);
    c_var_instance(s.id, "queen_afterimage", false);
    c_wait(60);
    for (double slot : {s.vr, s.zu, s.ak}) {
        if (slot < 0) continue;
        c_sel(slot);
        c_facing("u");
    }
    c_sel(s.zu);
    c_addxy(2, -55);
    // Four climbs of 41 frames, 164 in all; the wait leaves the head time for one climb before the
    // flag is set again.
    for (int n = 0; n < 4; ++n) {
        c_var_instance(head, "climb", 1.0);
        c_wait(41);
    }
    c_wait(30);
    c_soundplay("snd_rumble");
    c_var_instance(s.id, "queen_laugh_start", true);
    c_shake();
    c_sel(s.ak);
    c_sprite(spr("spr_akwen_startled"));
    c_sel(s.zu);
    c_sprite(spr("spr_zunka_startled"));
    c_wait(62);
    c_var_instance(s.id, "queen_laugh_stop", true);
    lines("queen", {{"* NOW THEN!/", "cover_0"}, {"* WHICH OF YOU WILL HELP ME COVER THIS WORLD IN DARKNESS!?/%", "cover_1"}});
    c_wait(30);
    for (double slot : {s.zu, s.ak}) {
        c_sel(slot);
        c_facing("u");
    }
    lines("akwen", {{"\\E6* But... why do you even want to unleash the Roaring?/", "why_0"},
                    {"\\E2* Isn't that the end of everything?/%", "why_1"}});
    c_wait(30);
    {
        std::string k;
        // Built by hand instead of with lines() because the speaker changes inside a single box:
        // each c_facenext applies to the line queued after it, and one c_talk_wait covers the
        // whole exchange.
        c_speaker("queen");
        c_msgsetloc(0, "* The What?/", key("what_0", k));
        c_facenext("akwen", 0);
        c_msgnextloc("\\E0* The Roaring!/", key("what_1", k));
        c_facenext("queen", 0);
        c_msgnextloc("* The What?/", key("what_2", k));
        c_facenext("akwen", 6);
        c_msgnextloc("\\E6* Too much darkness^1, and titans climb out and wreck everything!/", key("what_3", k));
        c_msgnextloc("\\E2* Shadeborns turn to stone^1, and Sunborns are lost in chaos forever!/%", key("what_4", k));
        c_talk_wait();
    }
    c_wait(30);
    c_soundplay("snd_bump");
    c_var_instance(head, "surprised", true);
    c_wait(30);
    lines("queen", {{"* Wait Are You Serious/%", "serious_0"}});
    lines("akwen", {{"\\E6* You... didn't know!?/%", "serious_1"}});
    c_wait(30);
    lines("queen", {{"* ...I Did Not/%", "serious_2"}});
    c_var_instance(head, "leave", true);
    c_wait(60);
    // The flame is released and hidden before the Queen is moved, or it would go along with her to
    // 2300.
    c_sel(s.qu_flame);
    c_stickto_stop();
    c_visible(0);
    c_sel(s.qu);
    c_setxy(2300, 165);
    c_sprite(spr("spr_queen_walk_left"));
    // Autowalk is off so that the sprite set by hand stays during the walk. The 285 pixels to 2015
    // take 90 frames, and the delayed commands stop the animation at 91, well inside the 10 and
    // 120 frames waited next.
    c_autowalk(0);
    c_imagespeed(0.25);
    c_walkdirect(2015, 165, 90);
    c_delaycmd(91, "imagespeed", 0.0);
    c_delaycmd(91, "imageindex", 0.0);
    c_wait(10);
    for (double slot : {s.vr, s.ak, s.zu}) {
        if (slot < 0) continue;
        c_sel(slot);
        c_facing("r");
    }
    c_wait(120);
    lines("queen", {{"* Well. My Plans Are Shot./", "giveup_0"},
                    {"* My One Idea To Help Ivrana... Failed./", "giveup_1"},
                    {"* Go Ahead Vrell. Seal The Fountain./", "giveup_2"},
                    {"* I Will Not Stand In Your Way Any Longer./%", "giveup_3"}});
    c_sel(s.qu);
    c_facing("u");
    c_panobj(s.vr_actor, 30);
    c_wait(34);
    // requests() needs a frame in which this flag is set and the Queen's actor still exists; the
    // wait of 1 grants it before c_terminatekillactors removes the actor that the figure is copied
    // from.
    c_var_instance(s.id, "make_npc_a", true);
    c_wait(1);
    c_pannable(0);
    c_actortovrell();
    c_actortocaterpillar();
    c_terminatekillactors();
}

// The stages run 11, 30, 31, 32, 99. At 11 and 32 a queue is playing, at 30 Vrell walks freely,
// and 31 is used up in the frame that enters it, because its test follows the one for 30 without a
// return between.
bool Surrender::step(obj_ch2_scene26& s) {
    if (s.con == 11) {
        if (!s.queue_done()) return true;
        s.con = 30;
        global.interact = interact::free;
        global.facing = 0;
        s.vrell_active = true;
        return true;
    }
    if (s.con == 30 && s.vrell_active) {
        obj_mainchara* p = player();
        if (!p) return true;
        const bool box = eng::exists<obj_dialoguer>();
        // The push of 8 should carry him back over the mark: from 1646 he lands on 1654. From 1640
        // he lands on 1648, still short of 1650, and the reminder plays again after its box unless
        // he moves right first.
        if (!box && p->x < kLeftEdge) {
            p->x += 8;
            global.facing = 1;
            global.interact = interact::scene;
            scr_speaker("akwen");
            msgsetloc(0, "\\E0* The fountain's right over there, Vrell!/%", "obj_ch2_scene26_slash_Step_0_gml_sideb_remind");
            open_box();
            s.extra_con = 1;
        }
        if (s.extra_con > 0) {
            s.extra_con += 1;
            // extra_con is 1 when the box opens, 2 later in the same frame and 3 in the next, so
            // the writer is looked for only after it has had a frame to appear. Testing sooner
            // could give control back under an open box.
            if (s.extra_con > 2 && !eng::exists<obj_writer>()) {
                global.interact = interact::free;
                s.extra_con = 0;
            }
        }
        if (!box && p->x > kFarewellX) {
            s.vrell_active = false;
            s.con = 31;
            global.interact = interact::scene;
            // The farewell casts the Queen as an actor on the same spot, so the still figure is
            // hidden to avoid showing her twice; requests() makes it visible again.
            if (eng::Instance* q = inst(s.queen_npc)) q->visible = false;
        }
    }
    if (s.con == 31) {
        s.con = 32;
        queue_farewell(s);
        return true;
    }
    if (s.con == 32) {
        if (!s.queue_done()) return true;
        s.con = 99;
        // The story value can only rise here: 165 becomes 170, while 180 stays.
        global.plot = std::max(global.plot, 170.0);
        global.interact = interact::free;
        global.facing = 0;
        return true;
    }
    return s.con == 30 || s.con == 99;
}

void Surrender::queue_farewell(obj_ch2_scene26& s) {
    s.begin_queue();
    s.cast_party();
    eng::Instance* qn = inst(s.queen_npc);
    // The Queen returns in slot 4 where her figure stands; 2015, 165, the end of her walk in
    // queue(), serves when there is no figure. The actor's id is stored in the scene because
    // requests() later copies from it.
    obj_actor& q = s.add_actor(4, qn ? qn->x : 2015, qn ? qn->y : 165, "queen");
    q.sprite_index = spr("spr_queen_walk_up");
    s.qu = 4;
    s.qu_actor = q.id;
    const double zu = s.zu >= 0 ? s.zu : -1, ak = s.ak >= 0 ? s.ak : -1;
    if (zu >= 0) {
        c_sel(zu);
        c_facing("l");
        lines("zunka", {{"\\E5* .../%", "bye_0"}});
        c_walkdirect(2105, 200, 30);
    }
    c_pannable(1);
    c_panspeed(-5, 0, 15);
    c_wait(10);
    for (double slot : {s.vr, ak}) {
        if (slot < 0) continue;
        c_sel(slot);
        c_facing("l");
    }
    c_wait(20);
    // The whole exchange depends on Zunka being in the party; without her the scene goes straight
    // on to the Queen and Akwen.
    if (zu >= 0) {
        lines("zunka", {{"\\E4* Hey. Wait up, Queen./%", "bye_1"}});
        c_sel(zu);
        c_facing("u");
        lines("zunka", {{"\\E5* You don't have to.../%", "bye_2"}});
        c_sprite(spr("spr_zunka_walk_down_dw_plain"));
        c_addxy(0, -6);
        c_autowalk(0);
        c_imagespeed(0.25);
        c_wait(5);
        lines("zunka", {{"\\E6* It doesn't have to be goodbye, you know./%", "bye_3"}});
        lines("queen", {{"* Error: No Idea What Zunka Means/%", "bye_4"}});
        c_sel(zu);
        c_autowalk(1);
        c_facing("u");
        c_addxy(0, 6);
        lines("zunka", {{"\\E5* We've got a Dark World of our own./", "bye_5"},
                        {"\\E6* You could stay there./", "bye_6"},
                        {"\\E5* Maybe someday you'd even.../%", "bye_7"}});
        c_facing("l");
        lines("zunka", {{"\\E6* ...get to see Ivrana again./%", "bye_8"}});
        c_wait(30);
        c_sel(s.qu);
        c_facing("l");
        lines("queen", {{"* Is That... True?/%", "bye_9"}});
        c_sel(zu);
        c_sprite(spr("spr_zunka_walk_down_dw_plain"));
        c_addxy(0, -6);
        c_wait(5);
        lines("zunka", {{"\\E7* ...Maybe./%", "bye_10"}});
        c_sel(s.qu);
        c_autowalk(0);
        c_soundplay("snd_bell");
        c_sprite(spr("spr_queen_pose2"));
        c_addxy(8, 0);
        c_imageindex(0);
        c_imagespeed(0.25);
        lines("queen", {{"* Joy.exe Has Stopped Responding Because It Is Too Joyful/", "bye_11"},
                        {"* I Knew You Were A Nice Girl/%", "bye_12"}});
        c_autowalk(1);
        c_facing("d");
        c_addxy(-8, 0);
        c_sel(zu);
        c_autowalk(1);
        c_facing("l");
        c_addxy(0, 6);
        c_wait(15);
        for (const char* f : {"r", "l", "r", "l"}) {
            c_facing(f);
            c_wait(15);
        }
        lines("zunka", {{"\\E4* I-it's not like I.../%", "bye_13"}});
        c_wait(30);
        c_sprite(spr("spr_zunka_taunt"));
        c_shakeobj();
        c_soundplay("snd_bump");
        lines("zunka", {{"\\E5* VRELL! Go seal the fountain already!/%", "bye_14"}});
        c_facing("u");
        c_wait(30);
        lines("zunka", {{"\\E6* Um.../%", "bye_15"}});
        c_wait(30);
        // Swaps the walking sprites, given as up, right, down and left, before the turn and the
        // walk away, so that both use the new set.
        c_actorsetsprites(s.zu_actor, spr("spr_zunka_walk_up_dw"), spr("spr_zunka_walk_right_dw_unhappy"),
                          spr("spr_zunka_walk_down_dw_unhappy"), spr("spr_zunka_walk_left_dw_unhappy"));
        c_facing("l");
        lines("zunka", {{"\\E7* I'm going to see Ivrana. Before you do./%", "bye_16"}});
        // The 30 pixels down (5 a frame for 6 frames) are waited for, the 600 to the left are not,
        // so Zunka is still walking off while the others go on talking.
        c_walk_wait("d", 5, 6);
        c_walk("l", 10, 60);
    }
    c_sel(s.qu);
    c_facing("r");
    if (ak >= 0) {
        c_sel(ak);
        c_walkdirect_wait(2042, 245, 30);
        c_facing("r");
        lines("akwen", {{"\\E0* I'll tell you all about our town, Queen!/%", "bye_17"}});
    }
    c_sel(s.qu);
    c_soundplay("snd_bell");
    c_sprite(spr("spr_queen_pose2"));
    c_addxy(8, 0);
    lines("queen", {{"* Oh I Look Forward To Being Vrell's Wacky Roommate/%", "bye_18"}});
    c_facing("d");
    if (ak >= 0) {
        c_sel(ak);
        c_facing("u");
    }
    c_panobj(s.vr_actor, 30);
    c_sel(s.qu);
    // The actor is hidden but not yet gone, as make_npc_b copies its place and sprite onto the
    // figure that replaces it.
    c_visible(0);
    c_var_instance(s.id, "make_npc_b", true);
    c_wait(30);
    c_pannable(0);
    // Unlike the end of queue(), no c_actortocaterpillar follows, because requests() has dropped
    // the followers by now and Vrell goes on with nobody behind him.
    c_actortovrell();
    c_terminatekillactors();
}

void Surrender::requests(obj_ch2_scene26& s) {
    if (s.make_npc_a) s.queen_npc = figure_at(s.qu_actor, spr("spr_queen_walk_up"));
    if (s.make_npc_b) {
        scr_losechar();
        // Moves the figure made by the first request instead of making a second Queen. If her
        // actor is gone, the figure is simply shown where it stands.
        if (eng::Instance* n = inst(s.queen_npc)) {
            if (eng::Instance* a = inst(s.qu_actor)) {
                n->x = a->x;
                n->y = a->y;
                n->sprite_index = a->sprite_index;
                n->image_index = a->image_index;
            }
            n->visible = true;
            scr_depth(*n);
        }
        s.akwen_npc = figure_at(s.ak_actor, spr("spr_akwen_walk_up"));
        // The followers stay behind: Vrell goes on alone.
        drop_followers();
    }
}

}  // namespace altroute
