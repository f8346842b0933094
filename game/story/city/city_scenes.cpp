/*
 * Plays five scripted story scenes of the city chapter: it stages props, takes control from the
 * player, runs a cutscene and gives control back. On entry, create() reads global.plot to tell
 * whether a scene still has to run, and step() then moves con through numbered states. A state
 * casts actors and queues a long list of c_ commands at once, which play out over later steps
 * while step() waits on queue_done(), no_box() or custom_wait(). The queue answers by writing
 * fields such as heal or wineglasscon. Actors must be cast before commands naming them are queued,
 * and global.plot carries progress between visits.
 */
#include "game/story/city/city_scenes.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio.h"
#include "engine/base/mathx.h"
#include "engine/base/random_stream.h"
#include "engine/core/world.h"
#include "game/battle/present/spells_support.h"
#include "game/content/npc/obj_npc_room.h"
#include "game/content/npc/obj_npc_room_animated.h"
#include "game/content/npc/obj_npc_sign.h"
#include "game/core/flags.h"
#include "game/core/interact_states.h"
#include "game/core/sound.h"
#include "game/core/view.h"
#include "game/cutscene/actor.h"
#include "game/fx/particles.h"
#include "game/cutscene/master.h"
#include "game/cutscene/scene_functions.h"
#include "game/overworld/ow_bridge.h"
#include "game/overworld/caterpillar.h"
#include "game/overworld/markers.h"
#include "game/overworld/obj_mainchara.h"
#include "game/overworld/obj_savepoint.h"
#include "game/save/save_slot.h"
#include "game/screen/screen_fx.h"
#include "game/state/globals.h"
#include "game/story/city/city_kit.h"
#include "game/text/dialogue_table.h"
#include "game/text/obj_dialoguer.h"
#include "game/text/obj_writer.h"
#include "game/util/helpers.h"
#include "game/util/tweens.h"

VEL_REGISTER(obj_ch2_scene11b) { story_scene::fields(f); }
VEL_REGISTER(obj_ch2_scene12) { story_scene::fields(f); }
VEL_REGISTER(obj_ch2_city01) { story_scene::fields(f); }
VEL_REGISTER(obj_ch2_scene13) { story_scene::fields(f); }
VEL_REGISTER(obj_ch2_city04) { story_scene::fields(f); }

namespace {
// Can come back null when no follower is in the room, so callers test the result before using it.
obj_caterpillarchara* first_follower() { return eng::find<obj_caterpillarchara>(); }
}  // namespace

// ---- The landing ----

void obj_ch2_scene11b::create() {
    // The trashcan, the heap and its collider are instances of their own, made before the scene
    // decides whether to play. When the scene destroys itself further down they stay behind, so
    // the landing place keeps its props on later visits. Just the whiffel depends on progress: it
    // is left out once global.plot reaches 100.
    auto* can = eng::instance_create<obj_npc_room_animated>(990, 120);
    can->sprite_index = spr("spr_npc_city_trashcan");
    scr_depth(*can);
    trashcan = can->id;
    if (global.plot < 100) {
        auto* w = eng::instance_create<obj_npc_room>(1060, 350);
        w->sprite_index = spr("spr_npc_whiffel");
        scr_depth(*w);
        whiffel = w->id;
    }
    obj_marker* heap = scr_dark_marker(15, 60, spr("spr_city_trashpile"));
    heap->depth = 98000;
    trashpile = heap->id;
    auto* under = eng::instance_create<obj_soliddark>(20, 60);
    under->image_xscale = 10.5;
    under->image_yscale = 5;
    trashpile_collider = under->id;
    // There are three ways on from here. Outside the chapter, or from plot 65.5 on, nothing is
    // left to play and the scene object goes. At exactly 65 the landing is over but the storage
    // talk is not, so con starts at 5, where step() watches the player's x. With a lower plot the
    // setup continues and the landing starts from con 0.
    if (!in_chapter() || global.plot >= 65.5) {
        instance_destroy();
        return;
    }
    if (global.plot == 65) {
        con = 5;
        heal = false;
        return;
    }
    // The party is cleared before 2 and 3 are added, so it doesn't depend on who was in it on
    // arrival. The two followers go 60 and 140 to the left of the player, at places 0 and 1 in the
    // chain. Without a player there is no position to place them from, and none are made.
    scr_losechar();
    drop_followers();
    scr_getchar(2);
    scr_getchar(3);
    if (obj_mainchara* p = player()) {
        scr_makecaterpillar(p->x - 60, p->y, 2, 0);
        scr_makecaterpillar(p->x - 140, p->y, 3, 1);
    }
    // A black cover that hides the room while step() casts the actors and fills the queue, which
    // takes several steps. queue_landing fades it out, and its id is kept because step() deletes
    // it once the queue is done.
    obj_marker* cover = scr_dark_marker(-10, -10, spr("spr_pxwhite"));
    cover->image_xscale = cover->image_yscale = 999;
    cover->depth = 100;
    cover->image_blend = eng::c_black;
    blackall = cover->id;
    heal = false;
    con = 0;
}

// Wriggles a hero out of the heap head first: down, flipped upright, then up out of it.
void obj_ch2_scene11b::wriggle_free(double who, int down, int up) {
    c_sel(who);
    c_autowalk(0);
    c_walk("d", 5, down);
    // The arguments are times, not distances: a walk at speed 5 for 5 steps covers 25. Starting a
    // walk doesn't hold the queue, so the wait has to cover the walk itself, and the extra 10 give
    // a pause at the lowest point before the flip.
    c_wait(down + 10.0);
    // The heroes were flipped on y when they were placed in the heap, so this second flip turns
    // them upright again. Calling this for an actor that isn't upside down would leave it standing
    // on its head. With (5, 12) Zunka goes 25 down and 60 up, ending 35 above her start.
    c_flip("y");
    c_walk("u", 5, up);
    c_wait(double(up));
}

// Fills the queue in one call, and nothing has moved yet when it returns. The actor ids are read
// right now, which is why step() casts in con 1 and calls this in con 2. Mind the two kinds of
// handle: vr, zu, ak and trash are the numbers c_sel picks an actor by, while vr_actor, zu_actor
// and trash_actor are instance ids for commands that write to an instance or pan to it.
void obj_ch2_scene11b::queue_landing() {
    // 1. Head first into the heap. The boxes stand at the bottom until the heal.
    c_pannable(1);
    c_pan(0, cameray(), 1);  // the heap at the room's left edge is where it all happens
    c_msgside("bottom");
    const struct {
        double who;
        double x, y;
        const char* trash;
    } heroes[3] = {{vr, 368, 186, "spr_vrelld_trash"},
                   {zu, 235, 165, "spr_zunka_trash"},
                   {ak, 290, 160, "spr_akwen_trash"}};
    for (const auto& h : heroes) {
        c_sel(h.who);
        c_sprite(spr(h.trash));
        c_setxy(h.x, h.y);
        c_flip("y");
    }
    // The fade takes 30 and the wait lasts 60, so the heap with the legs sticking out stands in
    // full view for another 30 before Zunka starts to move.
    c_var_lerp_instance(blackall, "image_alpha", 1, 0, 30);
    c_wait(60.0);
    // 2. Zunka wriggles free.
    wriggle_free(zu, 5, 12);
    c_sel(zu);
    c_sprite(spr("spr_zunka_walk_down_dw_unhappy"));
    c_facing("d");
    city_queue_lines({{"zunka", "0", "* Ugh... well^1, the trash broke our fall.",
                       "obj_ch2_scene11b_landing_0"}});
    c_sel(zu);
    c_facing("r");
    c_wait(15.0);
    // 3. Vrell, then Akwen.
    c_sel(vr);
    // With automatic depth off, Vrell's place in the drawing order stays put while the wriggle
    // changes y. It goes back on once the standing sprite is set.
    c_autodepth(0);
    wriggle_free(vr, 5, 10);
    c_sel(vr);
    c_sprite(spr("spr_vrelld_dark"));
    c_autodepth(1);
    c_wait(15.0);
    wriggle_free(ak, 8, 13);
    c_sel(ak);
    c_sprite(spr("spr_akwen_walk_down"));
    c_wait(28.0);
    // 4. Down off the heap; Zunka climbs on top of it.
    city_queue_lines(
        {{"zunka", "1", "* Come on^1, you two^1! Up and out!", "obj_ch2_scene11b_landing_1"}});
    c_sel(vr);
    // The jump is given 15 steps and the wait after it is 15 too, so the landing sound and the
    // change to the standing sprite fall on the moment of touchdown. The two jumps after this one
    // keep the same pairing; change a jump's time and its wait has to change with it.
    c_jump_sprite(395, 220, 6, 15, spr("spr_vrell_roll"), spr("spr_vrell_jump_land"));
    c_wait(15.0);
    c_soundplay("snd_dtrans_land");
    c_sel(vr);
    c_sprite(spr("spr_vrelld_dark"));
    c_sel(ak);
    c_jump_sprite(315, 215, 6, 15, spr("spr_akwen_jump"), spr("spr_akwen_jump_land"));
    c_wait(15.0);
    c_soundplay("snd_dtrans_land");
    c_sel(ak);
    c_sprite(spr("spr_akwen_walk_down"));
    c_sel(zu);
    // Lower depths are drawn in front. The stop sign actor is fixed at 200, so 100 puts Zunka
    // before it while she stands on the heap.
    c_depth(100);
    c_jump_sprite(190, 27, 8, 15, spr("spr_zunka_roll"), spr("spr_zunka_jump_land"));
    c_wait(15.0);
    c_soundplay("snd_dtrans_land");
    c_sel(trash);
    c_shakeobj();
    c_wait(45.0);
    // 5. Her boast from the top of the heap.
    c_sel(ak);
    c_facing("u");
    c_sel(vr);
    c_facing("u");
    c_sel(zu);
    c_autofacing(0);
    c_sprite(spr("spr_zunka_pose"));
    city_queue_lines({{"zunka", "2", "* Ha^1! Behold^1, the queen of the trash heap!",
                       "obj_ch2_scene11b_landing_2"}});
    c_sel(zu);
    c_sprite(spr("spr_zunka_taunt"));
    c_soundplay("snd_wing");
    c_imagespeed(0.2);
    c_wait(60.0);
    c_imagespeed(0);
    // 6. The junk gives way and throws her off.
    c_sel(trash);
    c_shakeobj();
    c_soundplay("snd_noise");
    c_wait(15.0);
    c_sel(ak);
    c_sprite(spr("spr_akwen_startled"));
    // The flip and the shift of -90 belong together and are undone as a pair in part 7, by another
    // flip and +90. Changing one side alone would leave Akwen mirrored, or off by the difference,
    // for the walk that follows.
    c_flip("x");
    c_addxy(-90, 0);
    c_sel(vr);
    c_facing("l");
    c_soundplay("snd_whoosh");
    c_soundplay("snd_crash");
    // From here the sign moves by its own speed and gravity instead of by queued walks. Nothing
    // later in this queue resets these values, so it keeps flying left and falling.
    c_var_instance(trash_actor, "hspeed", -10.0);
    c_var_instance(trash_actor, "gravity", 0.3);
    c_sel(zu);
    c_sprite(spr("spr_zunka_startled"));
    // Zunka is thrown with plain motion values as well. She starts at -4, upwards, and gravity
    // adds 1 a step, so over the 6 + 14 steps of waiting her vspeed climbs to about -4 + 20 = 16
    // downwards. Friction is set to 0 so that nothing slows the fall.
    c_var_instance(zu_actor, "vspeed", -4.0);
    c_var_instance(zu_actor, "gravity", 1.0);
    c_var_instance(zu_actor, "friction", 0.0);
    c_wait(6.0);
    c_sel(zu);
    c_sprite(spr("spr_zunka_roll"));
    c_imagespeed(0.5);
    c_wait(14.0);
    // Gravity has to go before friction can bring her to rest, or she would go on sinking through
    // the ground. With friction 2 a speed of about 16 is used up in some 8 steps, which gives a
    // short skid and not a dead stop.
    c_var_instance(zu_actor, "gravity", 0.0);
    c_var_instance(zu_actor, "friction", 2.0);
    c_sel(zu);
    c_imagespeed(0);
    c_sprite(spr("spr_zunka_knocked_down"));
    c_shakeobj();
    c_soundplay("snd_impact");
    c_soundplay("snd_bump");
    c_shake();
    c_wait(30.0);
    // 7. Akwen and Vrell come closer.
    c_sel(ak);
    c_flip("x");
    c_addxy(90, 0);
    c_sprite(spr("spr_akwen_walk_down"));
    c_facing("l");
    c_walk("l", 8, 5);
    c_sel(vr);
    c_walk("l", 8, 5);
    c_wait(30.0);
    // 8. She shrugs it off.
    city_queue_lines({{"zunka", "Z", "* Ow...^1 ow ow ow.", "obj_ch2_scene11b_landing_3"},
                      {"akwen", "C", "* Zunka^1! Are you hurt!?", "obj_ch2_scene11b_landing_4"}});
    c_sel(zu);
    c_imagespeed(0.25);
    c_wait(8.0);
    c_imagespeed(0);
    c_wait(30.0);
    city_queue_lines(
        {{"zunka", "Q", "* Hurt^1? Me^1? Pfft.", "obj_ch2_scene11b_landing_5"},
         {"zunka", "Q", "* I meant to land like that.", "obj_ch2_scene11b_landing_6"}});
    c_sel(zu);
    c_shakeobj();
    c_soundplay("snd_hurt");
    city_queue_lines({{"zunka", "V", "* ...Ow.", "obj_ch2_scene11b_landing_7"}});
    // 9. Akwen sneaks up on her.
    c_sel(ak);
    c_walk("l", 1, 25);
    c_wait(30.0);
    city_queue_lines(
        {{"akwen", "B", "* Let me take a look at that...", "obj_ch2_scene11b_landing_8"},
         {"zunka", "5", "* Back off^1! I'm FINE!", "obj_ch2_scene11b_landing_9"}});
    c_wait(30.0);
    c_sel(ak);
    c_sprite(spr("spr_akwen_sneak"));
    // Puts Akwen in front of Zunka, whose depth was set to 100 before her jump.
    c_depth(50);
    c_flip("x");
    c_addxy(-8, 6);
    c_walkdirect(277, 227, 20);
    c_wait(30.0);
    c_sel(ak);
    c_imagespeed(0.2);
    c_wait(15.0);
    c_soundplay("snd_power");
    c_imagespeed(0);
    c_wait(60.0);
    // 10. The sneaked heal.
    c_sel(zu);
    c_sprite(spr("spr_zunka_startled"));
    // Her fall ended wherever the motion values took her. Setting the place outright gives the
    // heal and the small shifts after it a known start: (205, 221), then (4, -4) makes (209, 217).
    c_setxy(205, 221);
    c_soundplay("snd_bump");
    c_shakeobj();
    c_msgside("top");
    city_queue_lines(
        {{"zunka", "H", "* HEY!! What are you doing back there!?", "obj_ch2_scene11b_landing_10"}});
    // The queue can't create the healing effect by itself, so it raises a flag on this scene
    // object. step() sees the flag, makes the effect on Zunka's actor and lowers it again.
    c_var_instance(id, "heal", 1);
    c_wait(45.0);
    c_sel(zu);
    c_imagespeed(0);
    c_wait(30.0);
    // 11. It helped.
    c_sel(ak);
    c_autofacing(0);
    c_walk("r", 5, 5);
    c_wait(10.0);
    city_queue_lines(
        {{"akwen", "2", "* There^1! How does that feel?", "obj_ch2_scene11b_landing_11"}});
    c_sel(zu);
    c_sprite(spr("spr_zunka_shocked"));
    c_addxy(4, -4);
    c_shakeobj();
    city_queue_lines(
        {{"zunka", "H", "* Don't SNEAK UP on me like that!!", "obj_ch2_scene11b_landing_12"}});
    // The flip is undone by the one after the wait, so Zunka looks away for 60 steps and is back
    // the normal way round before the next sprite is set.
    c_sel(zu);
    c_flip("x");
    c_wait(60.0);
    c_sel(zu);
    c_flip("x");
    c_sprite(spr("spr_zunka_walk_up_dw"));
    city_queue_lines(
        {{"zunka", "M", "* ...", "obj_ch2_scene11b_landing_13"},
         {"zunka", "V", "* ...Fine^1. It helped^1. A little.", "obj_ch2_scene11b_landing_14"}});
    // 12. The healing lesson.
    c_wait(15.0);
    c_sel(zu);
    c_sprite(spr("spr_zunka_talk"));
    c_imagespeed(0.25);
    // This small shift goes with the talking sprite and is taken back by (2, 6) in part 13, before
    // she walks. Between the two she stands at (207, 211) instead of (209, 217).
    c_addxy(-2, -6);
    city_queue_lines(
        {{"zunka", "0", "* So^1, uh...", "obj_ch2_scene11b_landing_15"},
         {"zunka", "1", "* How do you even DO that healing thing?", "obj_ch2_scene11b_landing_16"},
         {"akwen", "2", "* Oh^1, healing magic is simple!", "obj_ch2_scene11b_landing_17"},
         {"akwen", "G", "* I could teach you sometime!", "obj_ch2_scene11b_landing_18"}});
    c_sel(zu);
    c_sprite(spr("spr_zunka_pose_a"));
    city_queue_lines({{"zunka", "A", "* Me^1? Healing^1? Hah!", "obj_ch2_scene11b_landing_19"}});
    c_sel(zu);
    c_sprite(spr("spr_zunka_slouch"));
    city_queue_lines({{"zunka", "0", "* ...", "obj_ch2_scene11b_landing_20"}});
    c_sel(zu);
    c_sprite(spr("spr_zunka_talk"));
    city_queue_lines(
        {{"zunka", "Q", "* Well...", "obj_ch2_scene11b_landing_21"},
         {"zunka", "K", "* Maybe I'll learn it^1. Just so you'll stop pestering me with it.",
          "obj_ch2_scene11b_landing_22"},
         {"akwen", "G", "* Deal^1! At our next break^1, then!", "obj_ch2_scene11b_landing_23"}});
    // 13. Off they go.
    c_sel(zu);
    c_imagespeed(0);
    // Automatic walking was switched off for the wriggle and automatic facing for the pose on the
    // heap. Both must be on again before she walks, or the stiff pose would carry over into the
    // walk to Vrell.
    c_autowalk(1);
    c_autofacing(1);
    c_sprite(spr("spr_zunka_walk_right_dw_unhappy"));
    c_facing("r");
    c_addxy(2, 6);
    c_wait(5.0);
    c_sel(ak);
    c_walk("d", 4, 4);
    c_sel(zu);
    c_walkdirect(299, 202, 15);
    c_wait(15.0);
    c_sel(ak);
    c_autofacing(1);
    c_facing("r");
    city_queue_lines(
        {{"zunka", "1", "* Vrell^1, let's get going.", "obj_ch2_scene11b_landing_24"}});
    c_sel(ak);
    c_walkdirect(252, 209, 10);
    // The delay counts from the same moment as the walk above, since neither holds the queue. The
    // walk takes 10, so a turn at 11 comes just after Akwen has arrived. The same pattern of walk
    // time plus one is used in the other scenes.
    c_delayfacing(11, "r");
    c_wait(15.0);
    // 14. Control comes back to the alley's own sound.
    c_panobj(vr_actor, 10);
    c_wait(10.0);
    c_sel(vr);
    c_facing("d");
    c_pannable(0);
    // The order matters here: the actors' places are handed to the player and the followers first,
    // and the command that ends the queue and removes the actors comes last. The other way round
    // there would be no actors left to take the places from.
    c_actortovrell();
    c_actortocaterpillar();
    c_mus2("initloop", "alley_ambience.ogg", 0);
    c_terminatekillactors();
}

void obj_ch2_scene11b::step() {
    // This stands before the con states because the flag is raised while the queue plays, when no
    // state below has work to do. It is cleared at once, so one request gives one effect. If
    // Zunka's actor can't be found the effect is skipped, but the sound still plays.
    if (heal) {
        heal = false;
        if (auto* z = eng::get<obj_actor>(int(zu_actor))) {
            auto* h = eng::instance_create<obj_healanim>(z->x, z->y);
            h->target = z->id;
        }
        ow::sound("snd_power");
    }
    if (con == 0) {
        global.interact = interact::scene;
        snd_free_all();
        con = 1;
        return;
    }
    if (con == 1) {
        // Casting has a step of its own, ahead of the one that fills the queue, so the ids stored
        // here are valid when queue_landing copies them into commands.
        global.facing = 0;
        begin_queue();
        cast_party();
        if (auto* a = eng::get<obj_actor>(int(vr_actor))) a->sprite_index = spr("spr_vrelld_dark");
        auto* t = eng::instance_create<obj_actor>(205, 120);
        scr_actor_setup_nofacing(trash, *t, "trash");
        t->sprite_index = spr("spr_city_junk_stopsign");
        t->image_xscale = t->image_yscale = 2;
        t->depth = 200;
        // Keeps the depth of 200 set above from being worked out again from the sign's position.
        // Zunka's depth of 100 in the queue counts on that number.
        t->auto_depth = 0;
        trash_actor = t->id;
        con = 2;
        return;
    }
    if (con == 2) {
        heal = false;
        con = 3;
        // The step itself doesn't assign 4. It arms alarm 0 and stays at 3, and the check for the
        // end of the queue comes into play when con has become 4. The storage talk uses the same
        // pattern with 6 and 7.
        alarm[0] = 30;
        queue_landing();
        return;
    }
    if (con == 4 && queue_done()) {
        safe_delete(blackall);
        global.interact = interact::free;
        global.facing = 0;
        // The value 65 is the one create() tests for: a player who leaves now and comes back gets
        // con 5 and still hears the storage talk, without seeing the landing again.
        global.plot = 65;
        con = 5;
        return;
    }
    obj_mainchara* p = player();
    // The talk waits for the player to reach x 1120. The test on plot keeps it from starting again
    // once 65.5 has been set, and the null test covers a room without a player.
    if (con == 5 && global.plot < 65.5 && p && p->x >= 1120) {
        con = 6;
        alarm[0] = 30;
        global.interact = interact::scene;
        city_say({{"akwen", "0", "* Vrell^1, remember: you can only carry 12 items.", "obj_ch2_scene11b_storage_0"},
                  {"akwen", "0", "* Anything extra goes into the storage.", "obj_ch2_scene11b_storage_1"},
                  {"akwen", "G", "* You open it from the same place as the recruit list.", "obj_ch2_scene11b_storage_2"},
                  {"akwen", "2", "* And enemies we spare will be recruited to our town!", "obj_ch2_scene11b_storage_3"},
                  {"zunka", "6", "* Huh^1. That's actually useful.", "obj_ch2_scene11b_storage_4"}});
        return;
    }
    if (con == 7 && no_box()) {
        // No branch in this step handles -1, so the scene is idle for the rest of the visit. With
        // plot at 65.5, create() destroys it on the next one.
        con = -1;
        global.interact = interact::free;
        global.plot = 65.5;
    }
}

// ---- The split ----

void obj_ch2_scene12::create() {
    if (!in_chapter()) {
        instance_destroy();
        return;
    }
    // Decides where the cones belong. Before the split the three sit on top of one another at x
    // 408 and far back in the drawing order; afterwards they stand spread out at 368, 328 and 288,
    // sorted by their position like other objects.
    const bool before = global.plot < 66;
    const double xs[3] = {368, 328, 288};
    // Pointers to the three id fields let one loop fill them in order, so dogcone1 is the cone for
    // 368, dogcone2 for 328 and dogcone3 for 288. The slides in step() rely on that order.
    double* ids[3] = {&dogcone1, &dogcone2, &dogcone3};
    for (int i = 0; i < 3; ++i) {
        obj_marker* c = scr_dark_marker(before ? 408 : xs[i], 350, spr("spr_city_dogcones"));
        if (before)
            c->depth = 1000150;
        else
            scr_depth(*c);
        *ids[i] = c->id;
    }
    // Here -1 means the scene starts on the first step with no trigger to cross, and 0 means it
    // has been played. In the second case the object stays alive but has nothing to do.
    con = before ? -1 : 0;
}

void obj_ch2_scene12::step() {
    if (con == -1) {
        global.interact = interact::scene;
        global.facing = 0;
        con = 1;
    }
    if (con == 1) {
        if (obj_mainchara* p = player()) {
            p->visible = false;
            p->x = 242;  // the camera waits where Vrell will stop
            p->y = 628;
        }
        hide_followers();
        scr_losechar();
        begin_queue();
        // Slot numbers for c_sel, set by hand because the actors here are added one by one. The
        // instance ids go into the _actor fields beside them. The actors start at -20, -100 and
        // -200, left of the room's edge, so they come walking into view one after another.
        vr = 0;
        zu = 1;
        ak = 2;
        vr_actor = add_actor(vr, -20, 628, "vrell", "r").id;
        zu_actor = add_actor(zu, -100, 612, "zunka", "r").id;
        ak_actor = add_actor(ak, -200, 600, "akwen", "r").id;
        con = 2;
    }
    if (con == 2) {
        con = 3;
        c_sel(vr);
        c_walkdirect(242, 628, 45);
        // The three turn up together although they are told to at different times. Vrell and Akwen
        // get a delay of 97 from the start. Zunka's walk holds the queue for 90 and her own delay
        // is 7, which also makes 97. Akwen's second walk starts at 76 and lasts 20, ending at 96,
        // just in time.
        c_delayfacing(97, "u");
        c_sel(ak);
        c_walkdirect(321, 600, 75);
        c_delaywalkdirect(76, 321, 549, 20);
        c_delayfacing(97, "u");
        c_sel(zu);
        c_walkdirect_wait(411, 612, 90);
        c_facing("l");
        c_delayfacing(7, "u");
        c_wait(45.0);
        c_sel(ak);
        c_facing("d");
        // From here con stays at 3, which has no branch in this step. The scene goes on when con
        // has been set to 10, and that happens outside this method.
        c_msc(1057);
        c_talk_wait();
        return;
    }
    if (con == 10) {
        con = 12;
        c_sel(zu);
        c_walkdirect(346, 541, 5);
        c_delayfacing(6, "l");
        c_wait(5.0);
        c_sel(ak);
        c_walk("l", 5, 5);
        c_delayfacing(6, "r");
        city_queue_lines({{"zunka", "H", "* Why does Vrell always get to decide!?", "obj_ch2_scene12_split_0"}});
        c_sel(ak);
        c_soundplay("snd_grab");
        // Zunka's next sprite shows both of them, so Akwen's own actor has to vanish or he would
        // be seen twice.
        c_visible(0);
        // She scoops Akwen up and holds still in a pose of her own, then carries him off.
        c_sel(zu);
        c_autowalk(0);
        c_sprite(spr("spr_zunka_carry_akwen"));
        c_imageindex(0);
        c_imagespeed(0);
        c_shakeobj();
        city_queue_lines({{"zunka", "2", "* Akwen's on MY team!", "obj_ch2_scene12_split_1"},
                          {"akwen", "U", "* V-Vrell^1, help...!", "obj_ch2_scene12_split_2"}});
        c_sel(zu);
        c_imagespeed(0.25);
        c_walk("u", 8, 90);
        c_pannable(1);
        // The view follows her 4 x 25 = 100 upwards while she walks on for 90 steps. The waits
        // after this add up to 10 + 60 + 30 = 100, so she has finished walking before the player
        // gets the camera back.
        c_panspeed(0, -4, 25);
        c_wait(10.0);
        // The end points must match the positions create() uses once plot is 66 or more. If they
        // differ, the cones jump the next time the room is entered.
        c_var_lerp_instance(dogcone1, "x", 408, 368, 20);
        c_var_lerp_instance(dogcone2, "x", 408, 328, 20);
        c_var_lerp_instance(dogcone3, "x", 408, 288, 20);
        c_wait(60.0);
        c_panobj(vr_actor, 30);
        c_wait(30.0);
        c_pannable(0);
        return;
    }
    if (con == 12 && no_box()) {
        con = 50;
        // These commands go in behind whatever is still queued. Even if no text box is open at
        // this moment, the hand-over therefore waits its turn after the rest of the scene, and
        // state 50 waits for the queue to run dry.
        c_actortovrell();
        c_terminatekillactors();
        return;
    }
    if (con == 50 && queue_done()) {
        scr_losechar();
        drop_followers();
        // The cones were made with a depth far behind everything so they could slide in unseen by
        // the sorting. Now that they stand in their final places they get a depth from their
        // position, as create() gives them on later visits.
        eng::with<obj_marker>([&](obj_marker& m) {
            if (m.id == dogcone1 || m.id == dogcone2 || m.id == dogcone3) scr_depth(m);
        });
        global.plot = 66;
        global.interact = interact::free;
        global.facing = 0;
        con = 0;
        // Saving comes last, after plot, control and con are set, so what is stored has the split
        // behind it.
        scr_tempsave();
    }
}

// ---- The alley truce ----

void obj_ch2_city01::create() {
    if (!in_chapter()) {
        instance_destroy();
        return;
    }
    // Before the truce the alley gets its dark overlay and an Ivrana marker, and con -1 waits for
    // the player. The savepoint at the end of this method is skipped on this path; step() makes
    // one at the same spot when the scene is over.
    if (global.plot < 70) {
        scr_losechar();
        drop_followers();
        obj_marker* o = scr_marker(320, 40, spr("spr_pxwhite"));
        o->image_blend = eng::c_black;
        o->image_xscale = 30;
        o->image_yscale = 50;
        o->image_alpha = 0.5;
        scr_depth(*o);
        alleyoverlay = o->id;
        obj_marker* iv = scr_dark_marker(360, 205, spr("spr_ivrana_walk_right_dw"));
        iv->image_speed = 0;
        ivranamarker = iv->id;
        con = -1;
        return;
    }
    con = 0;
    if (global.flag[velflags::hackerrecruited] == 1) {
        auto* h = eng::instance_create<obj_npc_sign>(150, 158);
        h->sprite_index = spr("spr_npc_cursor_walk_right");
        hackernpc = h->id;
    }
    eng::instance_create<obj_savepoint>(360, 185);
}

void obj_ch2_city01::step() {
    obj_mainchara* p = player();
    // The object's own x is the trigger line. Putting the instance elsewhere in the room moves the
    // point at which the scene begins.
    if (con == -1 && p && p->x > x) {
        con = 1;
        global.interact = interact::scene;
        global.facing = 1;
        scr_losechar();
        scr_getchar(4);
        // Ivrana joins the party before cast_party runs, because her actor is looked up through
        // iv_actor right after it. Her follower is kept hidden and out of the way at y -100 until
        // the scene ends, or she would be on screen next to her actor.
        if (auto* f = scr_makecaterpillar(0, -100, 4, 0)) f->visible = false;
        begin_queue();
        cast_party();
        const double vx = camerax(), vy = cameray();
        // The Queen and Ulwick wait 200 below the lower edge of a view 480 high. Their places are
        // worked out from the camera at this moment, while the walks in the queue use fixed room
        // coordinates.
        obj_actor& q = add_actor(4, vx + 645, vy + 480 + 200, "queen", "u");
        qu_actor = q.id;
        obj_actor& u = add_actor(5, vx + 666, vy + 480 + 200, "ulwick", "u");
        ul = 5;
        ul_actor = u.id;
        // The actor takes over the marker's place and sprite, and the queue hides the marker later
        // on. Until then both stand exactly on top of each other, so the swap can't be seen. With
        // either one gone, the copy is skipped.
        if (auto* a = eng::get<obj_actor>(int(iv_actor)); a && inst(ivranamarker)) {
            a->x = inst(ivranamarker)->x;
            a->y = inst(ivranamarker)->y;
            a->sprite_index = inst(ivranamarker)->sprite_index;
        }
    }
    if (con == 1) {
        con = 2;
        c_mus2("volume", 0, 30);
        c_sel(vr);
        c_walkdirect(210, 222, 15);
        c_delayfacing(16, "r");
        c_pannable(1);
        c_panspeed_wait(5, 0, 18);
        c_var_instance(ivranamarker, "visible", 0);
        c_mus("free_all");
        c_sel(iv);
        c_facing("l");
        c_emote("!", 30);
        c_wait(30.0);
        city_queue_lines({{"ivrana", "F", "* Vrell^1? What are you doing h--", "obj_ch2_city01_truce_0"},
                          {"queen", "1", "* IVRANA^1, DARLING^1! WHERE ARE YOU?", "obj_ch2_city01_truce_1"}});
        c_sel(iv);
        c_walk("u", 10, 10);
        c_wait(10.0);
        c_sel(iv);
        c_sprite(spr("spr_ivrana_cower_right"));
        // A very high depth draws Ivrana behind the scenery while she hides. It holds until
        // c_autodepth(1) shortly before she walks down to Vrell.
        c_depth(950000);
        c_msgside("bottom");
        city_queue_lines({{"ivrana", "E", "* (Keep me hidden^1, please!)", "obj_ch2_city01_truce_2"}});
        c_sel(4);
        c_walkdirect_wait(645, 173, 40);
        c_mus2("initloop", "queen.ogg", 0);
        city_queue_lines(
            {{"queen", "I", "* Ivrana^1? Ivrana^1, Darling?", "obj_ch2_city01_truce_3"}});
        c_soundplay("snd_queen_laugh");
        c_sel(4);
        c_autowalk(0);
        c_sprite(spr("spr_queen_gesture"));
        c_imagespeed(0.25);
        city_queue_lines(
            {{"queen", "C", "* We Are A Team^1, Remember?", "obj_ch2_city01_truce_13"},
             {"queen", "C", "* And You Still Have To Serve Me.", "obj_ch2_city01_truce_14"}});
        c_wait(10.0);
        c_sel(4);
        c_autowalk(1);
        c_imagespeed(0);
        c_walk("l", 10, 8);
        c_emote("!", 30);
        c_wait(30.0);
        city_queue_lines(
            {{"queen", "D", "* Oh^1, Vrell.", "obj_ch2_city01_truce_15"},
             {"queen", "1", "* It Seems We Have Both Been Left Behind.", "obj_ch2_city01_truce_4"},
             {"queen", "B", "* Your Friends Ran Off. My Servant Ran Off.",
              "obj_ch2_city01_truce_16"},
             {"queen", "5", "* How Sad.", "obj_ch2_city01_truce_17"},
             {"queen", "5", "* How Very^1, Very Sad.", "obj_ch2_city01_truce_18"},
             {"queen", "4", "* So I Propose A Deal.", "obj_ch2_city01_truce_19"},
             {"queen", "9", "* Shall We Team Up Until We Find Our Friends?",
              "obj_ch2_city01_truce_5"}});
        c_sel(4);
        c_emote("!", 30);
        c_sprite(spr("spr_queen_hurt"));
        city_queue_lines({{"ulwick", "6", "* My Queen^1! Where have you gone!?", "obj_ch2_city01_truce_6"},
                          {"queen", "8", "* Not Him!", "obj_ch2_city01_truce_7"}});
        c_sel(4);
        c_walkdirect(300, 173, 15);
        c_wait(15.0);
        c_sel(4);
        c_sprite(spr("spr_queen_pose2"));
        c_soundplay("snd_jump");
        c_jump(320, 48, 10, 15);
        c_wait(13.0);
        c_sel(iv);
        c_sprite(spr("spr_ivrana_cower_left"));
        c_sel(5);
        c_walkdirect_wait(666, 215, 48);
        c_walkdirect_wait(535, 215, 20);
        c_facing("l");
        c_wait(10.0);
        city_queue_lines(
            {{"ulwick", "0", "* Ha^1!", "obj_ch2_city01_truce_8"},
             {"ulwick", "3", "* Vrell^1, all alone?", "obj_ch2_city01_truce_20"},
             {"ulwick", "7", "* Your squad has abandoned you!", "obj_ch2_city01_truce_21"},
             {"ulwick", "2", "* How the mighty have fallen.", "obj_ch2_city01_truce_22"}});
        c_sel(5);
        c_sprite(spr("spr_ulwick_talk_dw"));
        city_queue_lines({{"ulwick", "3", "* ...But where are Ivrana and the Queen?",
                           "obj_ch2_city01_truce_23"}});
        c_sel(5);
        c_flip("x");
        c_sprite(spr("spr_ulwick_pose_read"));
        city_queue_lines(
            {{"ulwick", "B", "* Surely they are just busy elsewhere.", "obj_ch2_city01_truce_24"}});
        c_sel(5);
        c_flip("x");
        c_sprite(spr("spr_ulwick_mad_dw"));
        c_imagespeed(0.1);
        city_queue_lines(
            {{"ulwick", "6", "* Yes!", "obj_ch2_city01_truce_25"},
             {"ulwick", "2", "* They are waiting for me!", "obj_ch2_city01_truce_26"},
             {"ulwick", "8", "* Waiting for their hero to arrive!", "obj_ch2_city01_truce_27"}});
        c_sel(5);
        c_imagespeed(0);
        c_sprite(spr("spr_ulwick_walk_up_dw"));
        c_facing("u");
        city_queue_lines({{"ulwick", "9", "* ...Sigh.", "obj_ch2_city01_truce_28"}});
        c_sel(5);
        c_facing("l");
        city_queue_lines(
            {{"ulwick", "A", "* Vrell...", "obj_ch2_city01_truce_29"},
             {"ulwick", "9", "* Perhaps we should...", "obj_ch2_city01_truce_30"},
             {"ulwick", "0", "* ...make a truce of our own.", "obj_ch2_city01_truce_9"},
             {"ulwick", "J", "* Only until we find them^1, of course!",
              "obj_ch2_city01_truce_31"}});
        // The Queen, from her hiding place above.
        c_sel(4);
        c_sprite(spr("spr_queen_finger"));
        city_queue_lines({{"queen", "8", "* (A Second Truce!?)", "obj_ch2_city01_truce_32"},
                          {"queen", "H", "* (With HIM!?)", "obj_ch2_city01_truce_33"}});
        c_wait(30.0);
        c_sel(5);
        c_facing("u");
        city_queue_lines(
            {{"ulwick", "3", "* Did you hear something^1, Vrell?", "obj_ch2_city01_truce_34"}});
        c_wait(30.0);
        c_sel(4);
        c_sprite(spr("spr_queen_pose2"));
        city_queue_lines({{"queen", "C", "* (Just City Noise.)", "obj_ch2_city01_truce_35"},
                          {"ulwick", "I", "* Ah^1, just city noise.", "obj_ch2_city01_truce_36"}});
        c_sel(5);
        c_facing("l");
        city_queue_lines(
            {{"ulwick", "7", "* I shall go ahead. Do not be late!", "obj_ch2_city01_truce_10"}});
        c_sel(5);
        c_walkdirect_wait(666, 215, 15);
        c_walk("d", 10, 30);
        c_wait(15.0);
        c_sel(iv);
        c_sprite(spr("spr_ivrana_cower_right"));
        c_sel(4);
        c_autowalk(0);
        c_soundplay("snd_jump");
        c_jump(470, 171, 10, 10);
        c_wait(10.0);
        c_sel(4);
        c_autowalk(1);
        c_facing("l");
        city_queue_lines({{"queen", "1", "* Now Then^1, Vrell.", "obj_ch2_city01_truce_37"},
                          {"queen", "D", "* As Your Part Of Our Deal^1, Keep Him Busy.",
                           "obj_ch2_city01_truce_11"},
                          {"queen", "4", "* And Do Look For Ivrana.", "obj_ch2_city01_truce_38"}});
        c_sel(4);
        c_walk("r", 8, 5);
        c_wait(30.0);
        city_queue_lines(
            {{"queen", "5", "* Oh^1, And About Ulwick...", "obj_ch2_city01_truce_39"}});
        c_wait(30.0);
        c_sel(4);
        c_facing("l");
        city_queue_lines(
            {{"queen", "1", "* ...Never Mind. He Is Merely Tiresome.", "obj_ch2_city01_truce_40"}});
        c_sel(4);
        c_walk("r", 14, 10);
        c_delaywalk(11, "d", 15, 30);
        c_mus2("volume", 0, 40);
        city_queue_lines({{"queen", "D", "* Ta-Ta!", "obj_ch2_city01_truce_12"}});
        c_wait(30.0);
        c_sel(iv);
        c_autodepth(1);
        c_walk_wait("d", 5, 20);
        c_walk("l", 3, 33);
        c_panobj(vr_actor, 33);
        c_wait(50.0);
        c_pannable(0);
        // After this message con rests at 2 until it is set to 20 from outside this method; the
        // joining text then follows.
        c_msc(1065);
        c_talk_wait();
        return;
    }
    if (con == 20) {
        con = 21;
        c_mus2("initplay", "charjoined.ogg", 0);
        city_queue_lines({{nullptr, "0", "* (Ivrana joined the party.)", "obj_ch2_city01_joined_0"}});
        return;
    }
    if (con == 21 && no_box()) {
        con = 50;
        // Stops the joining tune. The command sits in the queue ahead of the hand-over, so it's
        // quiet before the actors go.
        c_mus("free_all");
        c_actortovrell();
        c_actortocaterpillar();
        c_terminatekillactors();
        return;
    }
    if (con == 50 && queue_done()) {
        con = 0;
        global.plot = 70;
        global.interact = interact::free;
        global.facing = 0;
        snd_free_all();
        auto* s = eng::instance_create<obj_savepoint>(360, 185);
        // Lower depths lie in front, so 100 less than the overlay lifts the savepoint out of the
        // shade. Without an overlay it keeps the depth it was made with.
        if (eng::Instance* o = inst(alleyoverlay)) s->depth = o->depth - 100;
        if (obj_caterpillarchara* f = first_follower()) f->visible = true;
        scr_tempsave();
        // Switches on the remarks at the street's edges, beginning with this very step because the
        // check comes right below. create() doesn't set the flag, so after plot 70 a fresh visit
        // doesn't bring them by way of this scene.
        ivranajoin = true;
    }
    if (ivranajoin) edge_comments();
}

void obj_ch2_city01::edge_comments() {
    obj_mainchara* p = player();
    if (!p) return;
    // The states of leavecon are 0 for idle, 10 for the left edge, 20 for the right edge and 30
    // while the box is open. The attempt fields are set before the talk starts and aren't cleared
    // here, so a side speaks up once and the player can then walk out.
    if (leavecon == 0 && leaveleftattempt == 0 && p->x < 40) {
        leavecon = 10;
        leaveleftattempt = 1;
    }
    if (leavecon == 0 && leaverightattempt == 0 && p->x > 520) {
        leavecon = 20;
        leaverightattempt = 1;
    }
    if (leavecon == 10 || leavecon == 20) {
        const bool left = leavecon == 10;
        global.interact = interact::scene;
        global.facing = left ? 1 : 3;
        // Nudges the player back towards the middle: someone caught at x 38 ends up at 42. The
        // follower's trail is then rebuilt for the moved player, so that Ivrana doesn't trail
        // behind a spot the player has left.
        p->x += left ? 4 : -4;
        if (obj_caterpillarchara* f = first_follower()) scr_caterpillar_interpolate(*f);
        if (left)
            city_say({{"ivrana", "2", "* Um^1, isn't that the way we came?", "obj_ch2_city01_edge_0"},
                      {"ivrana", "8", "* (I'm having second thoughts about this...)", "obj_ch2_city01_edge_1"}});
        else
            city_say({{"ivrana", "S", "* Vrell^1, do you know where Zunka is?", "obj_ch2_city01_edge_2"},
                      {"ivrana", "N", "* I-I'm not worried or anything!^1 Just asking!", "obj_ch2_city01_edge_3"}});
        leavecon = 30;
        return;
    }
    // The return above makes this test wait for the next step, so no_box() isn't asked in the same
    // step in which the text was started.
    if (leavecon == 30 && no_box()) {
        leavecon = 0;
        global.interact = interact::free;
        global.facing = 0;
    }
}

// ---- The tipsy Queen and the statue ----

void obj_ch2_scene13::create() {
    // This choice comes before the scene decides whether to play, so it holds for later visits
    // too. Up to plot 100 the statue stands there, and from then on two sweepers take its place.
    // The statue is hidden further down just for a visit in which it still has to fall.
    if (global.plot < 100) {
        auto* s = eng::instance_create<obj_npc_sign>(1232, 30);
        s->sprite_index = spr("spr_cutscene_13_ulwick_statue");
        s->image_xscale = s->image_yscale = 2;
        statuenpc = s->id;
    } else {
        for (auto [sx, sy] : {std::pair{1232.0, 30.0}, std::pair{1375.0, 110.0}}) {
            auto* t = eng::instance_create<obj_npc_room_animated>(sx, sy);
            t->sprite_index = spr("spr_npc_tuxlet_sweep");
            t->image_speed = 0.1;
            scr_depth(*t);
        }
    }
    if (!in_chapter() || global.plot >= 75) {
        instance_destroy();
        return;
    }
    if (eng::Instance* s = inst(statuenpc)) s->visible = false;
    obj_marker* b = scr_dark_marker(970, 216, spr("spr_ivrana_box_walk"));
    b->image_speed = 0;
    b->visible = false;
    scr_depth(*b);
    ivranabox = b->id;
    ivranalost = false;
    con = -1;
}

void obj_ch2_scene13::alarm_event(int n) {
    // Alarm 1 belongs to this scene and brings the street's music back after the cutscene has
    // silenced it. The other alarms go on to story_scene, so the shared handling still works.
    if (n == 1) {
        // Kept as the area song, so the next street's starter finds it playing and starts no second copy.
        global.currentsong[0] = snd_init("cybercity.ogg");
        global.currentsong[1] = mus_loop_ext(global.currentsong[0], 0.8, 0.97);
        eng::sound_gain(eng::to_int(global.currentsong[1]), 1, 30);
        return;
    }
    story_scene::alarm_event(n);
}

void obj_ch2_scene13::queue_first_part() {
    // Read once, while the queue is being filled. The Queen's approach is laid out from this
    // number, so with the player at 1000 she stops at 1315, 1200 and then 1164. It isn't looked up
    // again as the commands play. The 1000 is just a fallback for a missing player.
    const double sx = player() ? player()->x : 1000;
    c_sel(iv);
    c_emote("!", 30);
    c_wait(45.0);
    city_queue_lines({{"ivrana", "E", "* It's the Queen!^1 Over there!", "obj_ch2_scene13_statue_0"},
                      {"ivrana", "8", "* Vrell^1, distract her for me!", "obj_ch2_scene13_statue_1"}});
    c_sel(iv);
    c_walk("l", 7, 40);
    c_wait(41.0);
    // The walk left covers 7 x 40 = 280, and one step after it ends she gets the box sprite and a
    // new place at (600, 175). From there she walks to 970 in the second half of the scene.
    c_sprite(spr("spr_ivrana_box_walk"));
    c_setxy(600, 175);
    c_sel(vr);
    c_walkdirect(1170, 239, 20);
    c_pannable(1);
    c_panspeed_wait(10, 0, 24);
    c_sel(qu);
    c_facing("l");
    c_emote("!", 20);
    c_wait(30.0);
    c_mus2("initloop", "queen.ogg", 0);
    c_msgside("bottom");
    // 3. Her lazy greeting.
    city_queue_lines({{"queen", "D", "* Oh^1, Hello Vrell...", "obj_ch2_scene13_statue_2"},
                      {"queen", "N", "* Fancy Meeting You Here.", "obj_ch2_scene13_statue_46"},
                      {"queen", "9", "* In This Lovely^1, Lovely Street.", "obj_ch2_scene13_statue_47"}});
    // 4. What she has been up to.
    c_sel(qu);
    c_autowalk(0);
    c_sprite(spr("spr_queen_drunk"));
    c_addxy(-5, 0);
    c_soundplay("snd_queen_laugh");
    c_wait(30.0);
    c_sel(qu);
    c_sprite(spr("spr_queen_relax"));
    c_addxy(5, 0);
    city_queue_lines({{"queen", "1", "* Me^1? I Have Been Looking For Ivrana.", "obj_ch2_scene13_statue_48"},
                      {"queen", "9", "* Very Hard.", "obj_ch2_scene13_statue_49"}});
    c_sel(qu);
    c_sprite(spr("spr_queen_wineglass"));
    city_queue_lines({{"queen", "1", "* While Drinking Battery Acid.", "obj_ch2_scene13_statue_3"}});
    // 5. The glass.
    c_sel(qu);
    c_sprite(spr("spr_queen_throw_wineglass"));
    c_soundplay("snd_wing");
    c_imagespeed(1);
    c_addxy(-70, -30);
    c_wait(38.0);
    c_soundplay("snd_grab");
    c_wait(5.0);
    c_sel(qu);
    c_imagespeed(0);
    // Asks step() to leave the glass behind as a marker. It is placed from the Queen's position,
    // so the request must come while she is still shifted by (-70, -30). If she were moved back
    // first, the glass would hang 70 further right and 30 lower.
    c_var_instance(id, "wineglasscon", 1);
    c_wait(30.0);
    c_soundplay("snd_wing");
    c_sel(qu);
    c_imagespeed(0.25);
    c_addxy(70, 30);
    c_wait(55.0);
    c_sel(qu);
    c_imagespeed(0);
    c_wait(15.0);
    c_sel(qu);
    c_sprite(spr("spr_queen_gesture"));
    c_flip("x");
    city_queue_lines({{"queen", "1", "* Do Not Worry. It Was A Harmless Glass.", "obj_ch2_scene13_statue_50"}});
    c_wait(30.0);
    city_queue_lines({{"queen", "D", "* Look.", "obj_ch2_scene13_statue_51"}});
    // 6. She closes in, talking of how well they get along.
    c_sel(qu);
    c_flip("x");
    c_autowalk(1);
    c_walkdirect(sx + 315, 188, 15);
    city_queue_lines({{"queen", "9", "* You And I^1, Vrell...", "obj_ch2_scene13_statue_52"}});
    c_sel(qu);
    c_sprite(spr("spr_queen_relax"));
    city_queue_lines({{"queen", "1", "* We Get Along So Well.", "obj_ch2_scene13_statue_53"}});
    c_sel(qu);
    c_walkdirect(sx + 200, 188, 30);
    c_wait(30.0);
    city_queue_lines({{"queen", "9", "* So Very Well.", "obj_ch2_scene13_statue_54"}});
    c_sel(qu);
    c_walkdirect_wait(sx + 164, 188, 20);
    // 7. Arm in arm, she pours her heart out.
    c_sel(vr);
    c_visible(0);
    c_sel(qu);
    c_sprite(spr("spr_queen_laugh"));
    c_soundplay("snd_queen_laugh");
    c_addxy(-45, -15);
    city_queue_lines({{"queen", "1", "* You Get Me^1, Vrell.", "obj_ch2_scene13_statue_4"},
                      {"queen", "1", "* Unlike The Others.", "obj_ch2_scene13_statue_55"},
                      {"queen", "B", "* Always With Their Opinions.", "obj_ch2_scene13_statue_56"},
                      {"queen", "9", "* Always With Their Plans.", "obj_ch2_scene13_statue_57"}});
    c_sel(qu);
    c_sprite(spr("spr_queen_hurt"));
    c_shakeobj();
    city_queue_lines({{"queen", "5", "* I Do Not Understand.", "obj_ch2_scene13_statue_58"},
                      {"queen", "5", "* Why Do They Not Appreciate Me?", "obj_ch2_scene13_statue_5"}});
    // 8. Back apart; the glass shatters.
    c_sel(vr);
    c_visible(1);
    c_sel(qu);
    c_addxy(45, 15);
    c_setxy(sx + 150, 188);
    c_walkdirect(sx + 190, 188, 5);
    c_wait(5.0);
    c_sel(qu);
    c_setxy(sx + 180, 152);
    c_sprite(spr("spr_queen_throw_wineglass"));
    c_imageindex(6);
    c_soundplay("snd_wing");
    c_flip("x");
    c_soundplay("snd_bump");
    c_shakeobj();
    c_wait(15.0);
    c_sel(qu);
    c_imagespeed(0.25);
    c_wait(15.0);
    // The second request: -1 makes step() break the marker into shards. The sound is queued right
    // after it, with no wait between, so that the sight and the noise come together.
    c_var_instance(id, "wineglasscon", -1);
    c_soundplay("snd_glassbreak");
    c_sel(qu);
    c_imagespeed(0);
    c_wait(50.0);
    // 9. The wrong glass; her wish; the truce.
    c_sel(qu);
    c_flip("x");
    c_setxy(sx + 220, 188);
    c_facing("r");
    city_queue_lines({{"queen", "1", "* Wrong Glass. Never Mind.", "obj_ch2_scene13_statue_6"}});
    c_wait(30.0);
    c_sel(qu);
    c_facing("d");
    city_queue_lines({{"queen", "D", "* Vrell.", "obj_ch2_scene13_statue_59"}});
    c_sel(qu);
    c_sprite(spr("spr_queen_relax"));
    city_queue_lines({{"queen", "P", "* All I Want Is To Make People Happy.", "obj_ch2_scene13_statue_7"}});
    c_sel(qu);
    c_walkdirect(sx + 350, 188, 30);
    city_queue_lines({{"queen", "9", "* Would It Be Wrong...", "obj_ch2_scene13_statue_60"}});
    c_wait(20.0);
    city_queue_lines({{"queen", "D", "* ...To Turn Evil For That?", "obj_ch2_scene13_statue_61"}});
    c_sel(qu);
    c_facing("u");
    c_wait(40.0);
    city_queue_lines({{"queen", "1", "* Do Not Answer That.", "obj_ch2_scene13_statue_62"},
                      {"queen", "1", "* Really^1. Do Not.", "obj_ch2_scene13_statue_63"}});
    c_sel(qu);
    c_sprite(spr("spr_queen_laugh"));
    c_soundplay("snd_queen_laugh");
    c_imagespeed(0.3);
    c_wait(30.0);
    c_sel(qu);
    c_imagespeed(0);
    city_queue_lines({{"queen", "N", "* Unless It Is A Yes. Then Whisper It.", "obj_ch2_scene13_statue_64"}});
    c_sel(qu);
    c_sprite(spr("spr_queen_gesture"));
    city_queue_lines({{"queen", "5", "* Anyway.", "obj_ch2_scene13_statue_65"},
                      {"queen", "D", "* Let Us Enjoy Our Truce While It Lasts.", "obj_ch2_scene13_statue_8"}});
    // 10. The arcade machine drops in.
    c_sel(ar);
    c_visible(1);
    c_soundplay("snd_whoosh");
    // From -180 down to 250 in 20 steps is 21.5 a step. This form of the walk holds the queue, so
    // the impact and the shake come when the machine touches the ground.
    c_walkdirect_wait(1310, 250, 20);
    c_soundplay("snd_impact");
    c_shake();
    c_sel(vr);
    c_facing("u");
    c_sel(qu);
    c_autowalk(1);
    c_facing("u");
    c_wait(15.0);
    // It lights up as it settles, in the same frame the Queen laughs at it.
    c_sel(ar);
    c_sprite(spr("spr_city_arcade_machine_on"));
    c_soundplay("snd_queen_laugh");
    city_queue_lines({{"queen", "1", "* Oh! How Convenient.", "obj_ch2_scene13_statue_66"},
                      {"queen", "9", "* A Rematch^1? At The Arcade?", "obj_ch2_scene13_statue_9"}});
    // 11. Side by side at the machine.
    c_sel(vr);
    c_walkdirect(1255, 218, 40);
    c_sel(qu);
    c_walkdirect(1330, 166, 40);
    city_queue_lines({{"queen", "1", "* Just The Two Of Us.", "obj_ch2_scene13_statue_67"},
                      {"queen", "Q", "* No Servants. No Rivals.", "obj_ch2_scene13_statue_68"},
                      {"queen", "D", "* No One In The Way.", "obj_ch2_scene13_statue_69"}});

    c_sel(st);
    c_visible(1);
    c_walkdirect(1232, 30, 15);
    c_wait(8.0);
    // The statue falls from -300 to 30 in 15 steps, 22 a step. The machine starts to shrink after
    // 8 and is flat 6 later, at 14, so it looks crushed just as the statue arrives.
    c_var_lerp_instance(ar_actor, "image_yscale", 2, 0, 6);
    c_soundplay("snd_crash");
    c_wait(25.0);
    c_sel(vr);
    c_walkdirect(1180, 238, 2);
    c_sel(qu);
    c_walkdirect(1450, 186, 2);
    // Parks the queue. step() runs the explosions while it is held here, and end_custom_wait()
    // lets it go again.
    c_waitcustom();
}

void obj_ch2_scene13::explosions() {
    // Counts the calls, and step() makes one call a step. The first places six explosions from x
    // 1220 to 1420, 40 apart and just in front of the statue. A statue that can't be found counts
    // as depth 0.
    explodetimer += 1;
    if (explodetimer == 1) {
        const eng::Instance* st = inst(st_actor);
        for (int i = 0; i < 6; ++i) {
            obj_marker* m = scr_marker(1220 + 40 * i, 250, spr("spr_realisticexplosion"));
            m->depth = (st ? st->depth : 0) - 5;
        }
    } else {
        // a picture with fewer frames ends its explosion on its last one
        eng::with<obj_marker>([](obj_marker& m) {
            if (m.sprite_index == spr("spr_realisticexplosion") &&
                (m.image_index >= 16 || m.image_index + m.image_speed >= m.image_number()))
                m.instance_destroy();
        });
    }
    // At the 17th call the leftovers are cleared however far they have got, so a slow picture
    // can't hold up the scene. Setting con to 4 before the release lets step() queue the next part
    // in this same step, as its check follows straight after the call.
    if (explodetimer >= 17) {
        eng::with<obj_marker>([](obj_marker& m) {
            if (m.sprite_index == spr("spr_realisticexplosion")) m.instance_destroy();
        });
        con = 4;
        end_custom_wait();
    }
}

// Six shards fly out from a half ring below and right of the glass. Their speeds and spins come
// from the scene's own stream: the glass breaks in the middle of the statue scene, and the
// shared stream's later rolls (the battles after) stay where they were.
void obj_ch2_scene13::shatter_glass(const eng::Instance& glass) {
    const double gx = glass.x, gy = glass.y;
    eng::RandomStream flight = placed_stream(*this, 0x61A55000ull);
    for (int i = 0; i < 6; ++i) {
        // The angles run from 0 to 150 in steps of 30. The first shard starts at (gx + 10, gy +
        // 127), the fourth, at 90 degrees, at (gx + 60, gy + 142), and the last at about (gx + 35,
        // gy + 155). The sine is not negative in that range, so they stay to the right of the
        // glass.
        const double a = 30.0 * i * M_PI / 180;
        const double sx = gx + 50 * std::sin(a) + 10, sy = gy + 142 - 15 * std::cos(a);
        auto* s = eng::world().create<obj_particle_effect>(sx, sy);
        s->sprite_index = spr("spr_queen_wineglass_shard");
        // Shows a different frame for a different shard, and speed 0 below keeps the picture from
        // running on to the next one.
        s->image_index = i;
        s->image_speed = 0;
        s->image_xscale = s->image_yscale = 2;
        s->destroyoffscreen = true;
        s->gravity = 1;
        // Speed is drawn first and then the spin, two draws from the stream for one shard.
        // Swapping them or adding a draw in between would change how the later shards fly.
        s->set_speed(flight.random_range(25, 35));
        s->rotation = flight.random(1) < 0.5 ? -90 : 90;
        // Points from the middle of the half ring through the shard's starting place, so the
        // pieces spread outwards. Gravity then bends their paths down, and destroyoffscreen is set
        // so that they don't pile up once out of sight.
        s->set_direction(eng::point_direction(gx, gy + 142, sx, sy));
        s->depth = glass.depth - 1;
    }
}

void obj_ch2_scene13::step() {
    obj_mainchara* p = player();
    // The queue writes 1 to place the glass and -1 to break it. step() puts the field back to 0
    // after either, so a request is carried out once. The marker gets the Queen's depth plus 500,
    // which draws it behind her.
    if (wineglasscon == 1) {
        if (auto* q = eng::get<obj_actor>(int(qu_actor))) {
            obj_marker* g = scr_dark_marker(q->x, q->y + 6, spr("spr_queen_wineglass"));
            g->depth = q->depth + 500;
            glass_marker = g->id;
        }
        wineglasscon = 0;
    }
    // Through her nine words she turns from up to left and back, a turn a word.
    if (hesitating == 1 && scr_getmsgno() >= 1) {
        if (auto* q = eng::get<obj_actor>(int(qu_actor))) scr_actor_facing(*q, int(scr_getmsgno()) % 2 == 1 ? "l" : "u");
    }
    if (wineglasscon == -1) {
        // The shards take their place and depth from the glass, so they must be made before the
        // marker is deleted. If the marker is already gone, nothing shatters.
        if (eng::Instance* g = eng::world().find_active_id(int(glass_marker))) shatter_glass(*g);
        safe_delete(glass_marker);
        wineglasscon = 0;
    }
    if (con == -1 && p && p->x > x) {
        con = 1;
        global.interact = interact::scene;
        // Fades out the street's song over 30. The main theme of the scene is started later by the
        // queue, after Ivrana has gone off.
        snd_volume(global.currentsong[1], 0, 30);
    }
    if (con == 1) {
        if (p) p->visible = false;
        global.facing = 0;
        begin_queue();
        cast_party();
        qu = 3;
        obj_actor& q = add_actor(qu, 1410, 188, "queen", "l");
        q.image_xscale = -2;
        qu_actor = q.id;
        // The machine, the statue and Ulwick are cast now but kept above the room at y -180, -300
        // and -200 until the queue brings them down. Casting them here means their ids exist when
        // queue_first_part() builds its commands.
        ar = 4;
        obj_actor& a = add_actor(ar, 1310, -180, "arcade", "d");
        a.sprite_index = spr("spr_city_arcade_machine");
        a.auto_walk = 0;
        a.visible = false;
        ar_actor = a.id;
        st = 5;
        obj_actor& s = add_actor(st, 1230, -300, "statue", "d");
        s.sprite_index = spr("spr_cutscene_13_ulwick_statue");
        s.auto_walk = 0;
        s.visible = false;
        st_actor = s.id;
        ul = 6;
        ul_actor = add_actor(ul, 1250, -200, "ulwick", "d").id;
        con = 2;
    }
    if (con == 2) {
        con = 3;
        queue_first_part();
        return;
    }
    // custom_wait() turns true when the queue has reached its parking place, so the explosions
    // don't start while Vrell and the Queen are still walking, even though con has been 3 for a
    // long time.
    if (con == 3 && custom_wait()) explosions();
    if (con == 4) {
        con = 5;
        c_wait(45.0);
        // He comes down spinning onto his statue's wreck.
        c_sel(ul);
        c_autowalk(0);
        c_spin(2);
        c_soundplay("snd_spin");
        c_walkdirect(1230, 230, 60);
        c_wait(60.0);
        c_sel(vr);
        c_facing("r");
        c_sel(qu);
        c_facing("l");
        c_wait(45.0);
        c_wait(16.0);
        c_sel(ul);
        c_spin(0);
        c_autowalk(1);
        c_facing("r");
        c_soundplay("snd_bump");
        c_wait(30.0);
        city_queue_lines(
            {{"ulwick", "6", "* My Queen^1! I have searched everywhere to show you this!",
              "obj_ch2_scene13_statue_10"}});
        c_sel(ul);
        c_sprite(spr("spr_ulwick_pose_read"));
        city_queue_lines(
            {{"ulwick", "J", "* A statue^1, in tribute to the two of us!",
              "obj_ch2_scene13_statue_11"},
             {"queen", "I", "* It Is... Very... Large.", "obj_ch2_scene13_statue_12"}});
        // Her hesitation: one line that waits, then nine words that type and close by themselves.
        c_sel(qu);
        c_facing("u");
        c_speaker("queen");
        // Starts the message list at number 0, and the loop below appends the nine words as 1 to
        // 9. The test on the message number in step() depends on that count: another line put in
        // front would swap her turns.
        c_msgsetloc(0, "\\EI* Ulwick.../", "obj_ch2_scene13_statue_18");
        {
            static const char* const words[9][2] = {
                {"\\s0* It...%", "obj_ch2_scene13_statue_19"},
                {"\\s0* Is...%", "obj_ch2_scene13_statue_20"},
                {"\\s0* Truly...%", "obj_ch2_scene13_statue_21"},
                {"\\s0* A...%", "obj_ch2_scene13_statue_22"},
                {"\\s0* Statue...%", "obj_ch2_scene13_statue_23"},
                {"\\s0* Of...%", "obj_ch2_scene13_statue_24"},
                {"\\s0* Some...%", "obj_ch2_scene13_statue_25"},
                {"\\s0* Kind...%", "obj_ch2_scene13_statue_26"},
                {"\\s0* Indeed.%%", "obj_ch2_scene13_statue_27"}};
            for (const auto& w : words) c_msgnextloc(w[0], w[1]);
        }
        // Must be queued before the wait, because the wait holds everything behind it until the
        // talk is over. Raised afterwards, the flag would miss the words it is meant for.
        c_var_instance(id, "hesitating", 1);
        c_talk_wait();
        c_var_instance(id, "hesitating", 0);
        c_sel(qu);
        c_facing("r");
        city_queue_lines({{"queen", "D", "* How Do I Put This.", "obj_ch2_scene13_statue_28"},
                          {"queen", "1", "* It Is Very... You.", "obj_ch2_scene13_statue_29"},
                          {"queen", "D", "* And Very... Me.", "obj_ch2_scene13_statue_30"}});
        c_sel(qu);
        c_facing("l");
        city_queue_lines({{"queen", "K", "* It Is Nice.", "obj_ch2_scene13_statue_31"},
                          {"queen", "K", "* It Is Fine.", "obj_ch2_scene13_statue_32"},
                          {"queen", "K", "* It Is A Statue.", "obj_ch2_scene13_statue_33"}});
        c_sel(ul);
        c_sprite(spr("spr_ulwick_mad_dw"));
        c_shakeobj();
        city_queue_lines(
            {{"ulwick", "L", "* You love it^1! I knew you would!", "obj_ch2_scene13_statue_34"}});
        c_sel(qu);
        c_facing("u");
        city_queue_lines({{"queen", "K", "* It Has A Lot Of Chin.", "obj_ch2_scene13_statue_35"},
                          {"queen", "D", "* Mine^1, Mostly.", "obj_ch2_scene13_statue_36"}});
        c_sel(ul);
        c_sprite(spr("spr_ulwick_mad_dw"));
        city_queue_lines(
            {{"ulwick", "6", "* Only the finest chin for my Queen!", "obj_ch2_scene13_statue_37"}});
        c_sel(ul);
        c_facing("r");
        city_queue_lines(
            {{"ulwick", "E", "* Vrell^1! Admire our work!", "obj_ch2_scene13_statue_38"},
             {"ulwick", "1", "* Come^1, my Queen! We have plans!", "obj_ch2_scene13_statue_13"}});
        c_sel(qu);
        c_facing("l");
        city_queue_lines(
            {{"queen", "1", "* Yes^1. Plans.", "obj_ch2_scene13_statue_39"},
             {"queen", "1", "* Wonderful^1, Wonderful Plans.", "obj_ch2_scene13_statue_40"}});
        c_sel(qu);
        c_facing("r");
        city_queue_lines(
            {{"queen", "D", "* Go On Ahead^1. I Shall Catch Up.", "obj_ch2_scene13_statue_14"}});
        // She sees him off, then slips away past the disguised Ivrana.
        c_sel(ul);
        c_walk("r", 10, 50);
        c_sel(qu);
        c_walk("r", 3, 45);
        c_wait(45.0);
        c_sel(qu);
        c_autowalk(0);
        c_sprite(spr("spr_queen_gesture"));
        c_imagespeed(0.2);
        // She calls after him from past the view's edge.
        c_voice_offscreen(true);
        city_queue_lines(
            {{"queen", "K", "* Go On^1! Ahead^1! Far Ahead!", "obj_ch2_scene13_statue_41"}});
        c_voice_offscreen(false);
        c_sel(qu);
        c_imagespeed(0.1);
        c_walkdirect(1500, 186, 10);
        c_wait(10.0);
        city_queue_lines(
            {{"queen", "1", "* (I Am Talking More Quietly Now.)", "obj_ch2_scene13_statue_42"}});
        c_sel(qu);
        c_imagespeed(0);
        c_wait(30.0);
        c_sel(qu);
        c_autowalk(1);
        c_walkdirect((p ? p->x : 1000.0) + 200, 186, 15);
        c_wait(15.0);
        city_queue_lines({{"queen", "D", "* Excuse Me^1, Vrell.", "obj_ch2_scene13_statue_43"}});
        c_sel(qu);
        c_walkdirect(320, 186, 60);
        // The delay of 71 counts from the start of the 60-step walk to x 320. The Queen therefore
        // stands next to the box for about 11 steps before she leaves upwards, while the view
        // moves to Ivrana.
        c_delaywalk(71, "u", 8, 120);
        c_panobj(iv_actor, 60);
        c_wait(40.0);
        c_mus2("volume", 0, 30);
        c_msgzurasu(1);
        city_queue_lines({{"queen", "D", "* (What A Lovely Box That Is.)", "obj_ch2_scene13_statue_15"}});
        c_sel(iv);
        c_autowalk(0);
        c_sprite(spr("spr_ivrana_box_walk"));
        c_imagespeed(0.25);
        c_walkdirect(970, 218, 60);
        c_sel(vr);
        // The end point is the same (1100, 233) at which step() later sets the real player, so the
        // change from actor to player doesn't show.
        c_walkdirect(1100, 233, 60);
        c_panspeed(10, 0, 55);
        c_wait(56.0);
        c_sel(iv);
        c_imagespeed(0);
        c_wait(19.0);
        city_queue_lines(
            {{"ivrana", "3", "* Phew^1, the disguise worked!", "obj_ch2_scene13_statue_16"},
             {"ivrana", "2", "* She didn't even notice me!", "obj_ch2_scene13_statue_44"}});
        c_sel(iv);
        c_sprite(spr("spr_ivrana_duck_box"));
        c_imagespeed(0.25);
        c_wait(35.0);
        c_imagespeed(0);
        c_wait(5.0);
        city_queue_lines({{"ivrana", "8", "* It looks silly^1, but it's better than hiding.",
                           "obj_ch2_scene13_statue_45"}});
        c_sel(iv);
        c_sprite(spr("spr_ivrana_box"));
        c_imagespeed(0.25);
        c_wait(35.0);
        c_imagespeed(0);
        c_sprite(spr("spr_ivrana_box_walk"));
        // She walked to y 218, and this brings her to 216. That is the place set again below and
        // the place of the marker that takes over from her.
        c_addxy(0, -2);
        city_queue_lines({{"ivrana", "4", "* We should get going.", "obj_ch2_scene13_statue_17"}});
        c_sel(iv);
        c_setxy(970, 216);
        c_panobj(vr_actor, 15);
        c_wait(15.0);
        c_sel(vr);
        c_facing("d");
        c_pannable(0);
        c_actortovrell();
        c_actortocaterpillar();
        c_terminatekillactors();
        return;
    }
    // Trades the actors for objects that stay in the room: the statue and the box marker become
    // visible while the party's follower is hidden, since the marker stands for Ivrana now. The
    // music is cleared at once and alarm 1 starts the street's song a step later, so the clearing
    // doesn't cut it off.
    if (con == 5 && queue_done()) {
        global.interact = interact::free;
        global.facing = 0;
        if (eng::Instance* s = inst(statuenpc)) s->visible = true;
        if (eng::Instance* b = inst(ivranabox)) b->visible = true;
        hide_followers();
        snd_free_all();
        alarm[1] = 1;
        if (p) {
            p->x = 1100;
            p->y = 233;
        }
        con = 55;
        return;
    }
    eng::Instance* box = inst(ivranabox);
    if (con == 55 && box) {
        // Any change from the exact place set at the end of the long scene counts as the player's
        // first step, and Ivrana then sets off. The numbers are assigned and compared as the same
        // whole values, so a player at rest compares equal. Both places must keep the same pair.
        if (!ivranalost && p && (p->x != 1100 || p->y != 233)) {
            box->image_speed = 0.25;
            ivranalost = true;
        }
        if (ivranalost) {
            scr_depth(*box);
            // From (970, 216) the box gains 5 a step in x and reaches 1215 after 49 steps. In y it
            // needs 29 steps to come down to 159 and then stays there. The target of 1240 lies
            // beyond the limit of 1215, so the walk is cut off before she would come to a halt.
            box->x = scr_movetowards(box->x, 1240, 5);
            box->y = scr_movetowards(box->y, 159, 2);
            if (box->x >= 1215) {
                ivranalost = false;
                con = 20;
            }
        }
        return;
    }
    if (con == 20) {
        con = 21;
        // Turns the player towards the box: 1 when it lies to the right and 3 when it lies to the
        // left. The edge remarks in the alley use the same two numbers.
        global.facing = p && p->x < box->x ? 1 : 3;
        begin_queue();
        iv = 3;
        // A new queue starts with a new cast, so slot 3, the Queen's in the long scene, is
        // Ivrana's here. Her depth is fixed by hand, and the box marker is hidden because this
        // actor's sprite replaces it.
        obj_actor& a = add_actor(iv, 1222, 218, "ivrana", "d");
        a.sprite_index = spr("spr_ivranab_trip");
        a.auto_depth = 0;
        a.depth = 97300;
        a.auto_walk = 0;
        iv_actor = a.id;
        snd_play_x(snd_find("snd_ivrana_trip"), 1, 0.8);
        c_wait(5.0);
        c_waitcustom();
        box->visible = false;
        return;
    }
    // The player can still move while Ivrana lies there, so the talk holds off until no box is
    // open and control is free. Starting during something else would take the scene state away
    // from it.
    if (con == 21 && custom_wait() && no_box() && global.interact == interact::free) {
        con = 60;
        global.interact = interact::scene;
        end_custom_wait(true);
        c_sel(iv);
        c_wait(30.0);
        city_queue_lines({{"ivrana", "8", "* Ha..^1. I can't see anything in this box.", "obj_ch2_scene13_trip_0"},
                          {"ivrana", "4", "* I'll only wear it when I have to.", "obj_ch2_scene13_trip_1"},
                          {"ivrana", "T", "* Let's really go now.", "obj_ch2_scene13_trip_2"}});
        c_sel(iv);
        c_autowalk(1);
        // Has the same length as the wait below, so the move to the party is over before the
        // actors are removed.
        c_actormoveparty(30);
        c_wait(30.0);
        c_terminatekillactors();
        return;
    }
    if (con == 60 && queue_done()) {
        if (obj_caterpillarchara* f = first_follower()) {
            // The follower has been hidden while the player walked on. Its trail is rebuilt first
            // and it is shown after that, so Ivrana doesn't pop up in an old place.
            scr_caterpillar_interpolate(*f);
            f->visible = true;
        }
        global.interact = interact::free;
        global.facing = 0;
        con = 0;
        // From 75 on create() destroys the scene on entry, so it counts as done only when the trip
        // has been played to its end as well.
        global.plot = 75;
    }
}

// ---- The rival in front of the puzzle ----

void obj_ch2_city04::create() {
    con = -1;
    customcon = 0;
    if (!in_chapter() || global.plot >= 83) {
        instance_destroy();
        return;
    }
    scr_losechar();
    drop_followers();
    // Ulwick stands here as an object the player can meet between the two parts. step() hides him
    // while his actor plays and shows him again after the first part. The shift is added to the x
    // positions so the scene can be laid out further along.
    auto* u = eng::instance_create<obj_npc_sign>(833 + shift, 171);
    u->sprite_index = spr("spr_ulwick_walk_down_dw");
    u->image_xscale = u->image_yscale = 2;
    ulwicknpc = u->id;
}

obj_ch2_city04* obj_ch2_city04::on_street() {
    constexpr double street_shift = 1500;
    // Makes the same scene 1500 further right. The offset is handed over as part of the creation
    // because create() already uses it to place Ulwick. The trigger then lies at 920 + 1500 =
    // 2420, he stands at 2333, and the second part begins past 2940.
    return eng::world().create<obj_ch2_city04>(920 + street_shift, 0,
                                                [](obj_ch2_city04& s) { s.shift = street_shift; });
}

void obj_ch2_city04::step() {
    obj_mainchara* p = player();
    eng::Instance* u = inst(ulwicknpc);
    if (con == -1 && p && p->x > x) {
        con = 1;
        global.interact = interact::scene;
        global.facing = 1;
        begin_queue();
        cast_party();
        ul = 4;
        // The actor copies the place of the standing Ulwick. The written numbers, the same ones
        // create() uses, step in if he can't be found.
        ul_actor = add_actor(ul, u ? u->x : 833 + shift, u ? u->y : 171, "ulwick", "d").id;
        if (u) u->visible = false;
    }
    if (con == 1) {
        con = 10;
        c_sel(vr);
        c_walk("r", 4, 20);
        c_pannable(1);
        c_panspeed(5, 0, 20);
        c_sel(ul);
        c_emote("!", 30);
        c_facing("l");
        city_queue_lines(
            {{"ulwick", "3", "* Late even for our own truce^1, Vrell?", "obj_ch2_city04_first_0"},
             {"ulwick", "1", "* Not that your presence matters much.", "obj_ch2_city04_first_4"},
             {"ulwick", "6", "* For ahead of us lies a puzzle...", "obj_ch2_city04_first_1"},
             {"ulwick", "7", "* A mind-meltingly difficult one!", "obj_ch2_city04_first_5"},
             {"ulwick", "J", "* Take a nap^1, while I handle it.", "obj_ch2_city04_first_2"}});
        c_sel(ul);
        c_facing("r");
        city_queue_lines({{"ulwick", "D", "* Now^1, how does it work...", "obj_ch2_city04_first_3"}});
        c_sel(ul);
        c_facing("d");
        c_panobj(vr_actor, 15);
        c_wait(15.0);
        c_pannable(0);
    }
    // This can already hold in the step that filled the queue, before the first text has opened.
    // That does no harm to the order, since the two commands join the end of the queue, and state
    // 11 waits until it is empty before the player is freed.
    if (con == 10 && no_box()) {
        con = 11;
        c_actortovrell();
        c_terminatekillactors();
    }
    if (con == 11 && queue_done()) {
        con = 20;
        global.interact = interact::free;
        global.facing = 0;
        if (u) u->visible = true;
        global.plot = 82;
    }
    if (con == 20 && p && p->x > 1440 + shift) {
        con = 50;
        global.interact = interact::scene;
        global.facing = 3;
        // Set at the start of the second part, not at its end. From this moment on a new visit
        // destroys the scene in create(), even if the talk below hasn't finished.
        global.plot = 83;
        if (u) u->visible = false;
        begin_queue();
        cast_party();
        qu = 3;
        obj_actor& q = add_actor(qu, 950 + shift, 250, "queen", "l");
        qu_actor = q.id;
        ul = 4;
        ul_actor = add_actor(ul, u ? u->x : 833 + shift, u ? u->y : 171, "ulwick", "l").id;
        c_sel(qu);
        // The Queen has to be in the cast from the beginning to have an id, but she isn't meant to
        // be seen until Ulwick has left. She is made visible just before she walks in.
        c_visible(0);
        c_sel(vr);
        c_walkdirect(1477 + shift, 266, 15);
        c_delayfacing(16, "l");
        c_pannable(1);
        // The view runs 10 x 50 = 500 left to find Ulwick and later 8 x 60 = 480 right, at the
        // pace of his 60-step walk. The missing 20 are made up by the pan to Vrell at the end.
        c_panspeed(-10, 0, 50);
        city_queue_lines({{"ulwick", "7", "* Vrell^1! Wait a moment!", "obj_ch2_city04_second_0"}});
        c_sel(ul);
        c_facing("r");
        c_wait(30.0);
        c_sel(ul);
        c_sprite(spr("spr_ulwick_shocked_dw"));
        city_queue_lines({{"ulwick", "3", "* How did you DO that?", "obj_ch2_city04_second_1"}});
        c_sel(ul);
        c_sprite(spr("spr_ulwick_walk_right_dw"));
        c_walkdirect(1427 + shift, 261, 60);
        c_panspeed(8, 0, 60);
        city_queue_lines(
            {{"ulwick", "C", "* Don't tell anyone about this!", "obj_ch2_city04_second_2"},
             {"ulwick", "B", "* Please!", "obj_ch2_city04_second_5"},
             {"ulwick", "D", "* And if anyone asks^1, say I solved it.",
              "obj_ch2_city04_second_6"}});
        c_sel(ul);
        c_flip("x");
        c_sprite(spr("spr_ulwick_talk_dw"));
        city_queue_lines(
            {{"ulwick", "B", "* Not a word^1, Vrell!", "obj_ch2_city04_second_7"},
             {"ulwick", "C", "* Above all^1, not to Zunka!", "obj_ch2_city04_second_3"},
             {"ulwick", "A", "* She would lord it over me forever!", "obj_ch2_city04_second_8"}});
        c_sel(ul);
        c_flip("x");
        c_sprite(spr("spr_ulwick_walk_up_dw"));
        c_facing("u");
        city_queue_lines({{"ulwick", "C", "* Ugh...", "obj_ch2_city04_second_9"}});
        c_sel(ul);
        c_walk("r", 6, 100);
        c_wait(5.0);
        c_sel(vr);
        c_walk("u", 5, 5);
        c_delayfacing(6, "d");
        c_wait(30.0);
        c_sel(qu);
        c_visible(1);
        c_walk("r", 12, 20);
        city_queue_lines({{"queen", "N", "* I Am Going To Tell Zunka.", "obj_ch2_city04_second_4"}});
        c_sel(qu);
        c_walk("l", 12, 20);
        c_panobj(vr_actor, 30);
        c_wait(31.0);
        c_pannable(0);
        c_actortovrell();
        c_terminatekillactors();
        return;
    }
    // Progress was stored when this part began, so just control is given back here. No branch
    // handles con 0, which leaves the scene idle.
    if (con == 50 && queue_done()) {
        con = 0;
        global.interact = interact::free;
        global.facing = 0;
    }
}
