// Room 3 of the controller: the holes and blocks at every visit, the first balloon, and the
// catching game the party plays once the second block is gone.
#include <cmath>

#include "engine/core/room.h"
#include "engine/core/world.h"
#include "game/content/npc/obj_npc_sign.h"
#include "game/core/flags.h"
#include "game/core/interact_states.h"
#include "game/core/sound.h"
#include "game/core/view.h"
#include "game/cutscene/scenes.h"
#include "game/fx/balloon.h"
#include "game/fx/forcefield.h"
#include "game/minigames/mousecatch/mousecatch.h"
#include "game/overworld/caterpillar.h"
#include "game/overworld/field_helpers.h"
#include "game/overworld/ow_bridge.h"
#include "game/state/globals.h"
#include "game/story/city/postbaseball.h"
#include "game/story/city/postbaseball_tile.h"
#include "game/text/msg.h"
#include "game/text/obj_dialoguer.h"
#include "game/text/speaker.h"
#include "game/util/helpers.h"
#include "game/util/tweens.h"

using Ctl = obj_room_dw_city_postbaseball;
using namespace velflags;

namespace {

// The index is shared with the holes and blocks arrays in room3_step: entry k is the picture of
// block k. Reordering one list without the others would hide the wrong wall.
const char* const kBlockLayers[4] = {"TILE_BLOCKLAYER1", "TILE_BLOCKLAYER2", "TILE_BLOCKLAYER3",
                                     "TILE_BLOCKLAYER4"};

// A layer name the room does not have gives a negative id and is skipped. k must stay within 0 to
// 3, as nothing checks it here.
void layer_shown(int k, bool on) {
    if (int l = eng::layer_get_id(kBlockLayers[k]); l >= 0) eng::layer_set_visible(l, on);
}

double make_block(double x, double y, double xs, double ys) {
    auto* b = eng::instance_create<obj_solidblocksized>(x, y);
    b->image_xscale = xs;
    b->image_yscale = ys;
    return b->id;
}

// balloonid is set before user event 0 is fired, so the event already runs with it. The 0 matches
// slot 0 of balloon, balloondestroyed, ballremx and ballremy, which room3_step uses to bring this
// balloon back.
obj_cybercity_balloon* first_balloon(double x, double y) {
    auto* b = eng::instance_create<obj_cybercity_balloon>(x, y);
    b->balloonid = 0;
    b->user_event(0);
    return b;
}

// Ids are kept as doubles in the controller and cut to int for the lookup. Callers test the result
// for null, since the object may be gone by then.
template <class T>
T* as(double id) {
    return eng::get<T>(int(id));
}

// Replaces whatever followers exist with three new ones placed relative to the player, so the
// player must already stand at the final spot. Each tuple is character, slot, x offset and y
// offset: with the player at x 1180 they start at 1120, 1000 and 1056. Slot 1 therefore begins
// farther back than slot 2.
void remake_followers() {
    eng::with<obj_caterpillarchara>([](obj_caterpillarchara& c) { c.instance_destroy(); });
    obj_mainchara* p = player();
    const double px = p ? p->x : 0, py = p ? p->y : 0;
    for (auto [ch, slot, dx, dy] : {std::tuple{2.0, 0, -60.0, -14.0}, std::tuple{3.0, 1, -180.0, -14.0},
                                    std::tuple{4.0, 2, -124.0, -18.0}}) {
        auto* c = scr_makecaterpillar(px + dx, py + dy, ch, slot);
        scr_caterpillar_interpolate(*c);
    }
}

obj_actor* game_actor(Ctl& self, double slot, double x, double y, const char* name, const char* face) {
    // No master runs the game: the actors take their walking sprites without a slot.
    obj_actor& a = *eng::instance_create<obj_actor>(x, y);
    a.name = name;
    a.set_var("number", slot);
    a.image_xscale = a.image_yscale = 2;
    scr_set_facing_sprites(a, eng::Value(std::string(name)));
    scr_actor_facing(a, face);
    auto* s = eng::instance_create<obj_npc_sign>(x, y);
    // Copied after scr_actor_facing, so the sign takes the sprite the actor has once its facing is
    // applied.
    s->sprite_index = a.sprite_index;
    s->image_xscale = s->image_yscale = 2;
    s->visible = false;
    a.set_var("mysolid", double(s->id));
    (void)self;
    return &a;
}

// Builds the room's movable pieces and stores their ids in the controller, since room3_step and
// minigame_step find everything through those fields. The balloon's resting place is stored too,
// because the balloon itself will be gone when a new one has to be put there.
void room3_create(Ctl& c) {
    auto* b = first_balloon(626, 40);
    c.balloon[0] = b->id;
    c.ballremx[0] = b->x;
    c.ballremy[0] = b->y;
    auto pillar = [](double x, double y, double need) {
        auto* p = eng::instance_create<obj_mouseballoon_pillar>(x, y);
        p->micerequired = need;
        return double(p->id);
    };
    c.pillar1 = pillar(700, 200, 1);
    // Each from the top wall to the floor, so the feet cannot pass above one.
    c.blockforcefield = make_block(760, 264, 3, 6.8);
    // Each block stands to the right of the hole that opens it: holes at 700, 1500, 1900 and 2440,
    // blocks at 760, 1560, 1960 and 2560.
    c.blockforcefield2 = make_block(1560, 264, 3, 6.8);
    c.blockforcefield3 = make_block(1960, 264, 3, 6.8);
    c.blockforcefield4 = make_block(2560, 120, 3, 10);
    c.pillaremerge = eng::instance_create<obj_mouseballoon_pillar_release>(900, 200)->id;
    c.pillar2 = pillar(1500, 200, 1);
    // This count of 20 drives the game: ivrana_rhythm and switch_rotation both read it back from
    // the hole. The fallback in ivrana_rhythm repeats the number and should change with it.
    c.pillar3 = pillar(1900, 200, 20);
    auto* pick = eng::instance_create<obj_vrell_putonheadobj>(500, 335);
    pick->sprite_index = spr("spr_mousefunnel");
    c.bucket = pick->id;
    auto* t = eng::instance_create<obj_pushtile_room>(1340, 320);
    t->image_xscale = t->image_yscale = 2;
    // The string has to match the name of the controller field that room3_step hands to
    // switch_forcefield, as the compiler cannot check it.
    t->pushVariableName = "switch2con";
    c.switch2 = t->id;
    auto* bp = eng::instance_create<obj_mouseballoon_pillar_bucket>(2440, 188);
    bp->micerequired = 1;
    c.bucketpillar = bp->id;
    // The blocks have just been made again, so their pictures must be shown as well; room3_step
    // hides each one when its block goes.
    for (int k = 0; k < 4; ++k) layer_shown(k, true);
}

// Queues the whole scene in one call and returns; the waits take effect when the queue is played.
// It must therefore be called once, after open_scene, and room3_step moves minigamestartcon on
// straight away for that reason.
void opening_scene(Ctl& c) {
    c_pannable(1);
    c_pan(1380, 0, 25);
    for (double s : {0.0, c.zu, c.iv, c.ak}) {
        c_sel(s);
        c_facing("r");
    }
    c_sel(c.zu);
    c_walkdirect(1460, 263, 12);
    c_sel(c.iv);
    c_walkdirect(1416, 264, 14);
    c_sel(c.ak);
    c_walkdirect(1374, 258, 16);
    c_wait(17.0);
    for (double s : {0.0, c.zu, c.iv, c.ak}) {
        c_sel(s);
        c_facing("r");
    }
    c_wait(23.0);
    c_speaker("zunka");
    c_msgsetloc(0, "\\EK* Twenty more mice?! We'll be here all night!/", "obj_room_dw_city_postbaseball_r3_0");
    c_facenext("ivrana", "3");
    c_msgnextloc("\\E3* Um^1, what if we... split up the work?/", "obj_room_dw_city_postbaseball_r3_1");
    c_facenext("zunka", "6");
    c_msgnextloc("\\E6* Split up... the work?/%", "obj_room_dw_city_postbaseball_r3_2");
    c_talk_wait();
    c_wait(15.0);
    c_fadeout(15);
    // The fade takes 15 steps and the wait 31, so the player is moved and the actors are dropped
    // behind a dark screen.
    c_wait(31.0);
    c_sel(0);
    c_setxy(1180, 275);
    c_actortovrell();
    c_actortocaterpillar();
    // Setting minigame to 1 from inside the script is what starts minigame_step, so the game
    // cannot begin before the talk and the fade are over.
    c_var_instance(c.id, "minigame", 1);
    c_terminatekillactors();
}

void closing_scene(Ctl& c) {
    c_fadein(15);
    c_wait(45.0);
    c_speaker("zunka");
    c_msgsetloc(0, "\\E2* Ha! Those mice never stood a chance!/", "obj_room_dw_city_postbaseball_r3_3");
    c_facenext("akwen", "2");
    c_msgnextloc("\\E2* It's nice to see you enjoying a puzzle^1, Zunka./", "obj_room_dw_city_postbaseball_r3_4");
    c_facenext("zunka", "K");
    c_msgnextloc("\\EK* ... Puzzles aren't so bad when you do them like this./", "obj_room_dw_city_postbaseball_r3_5");
    c_facenext("zunka", "2");
    c_msgnextloc("\\E2* That was a good idea^1, Ivrana./", "obj_room_dw_city_postbaseball_r3_6");
    c_facenext("ivrana", "4");
    c_msgnextloc("\\E4* Th-thank you!/", "obj_room_dw_city_postbaseball_r3_7");
    c_facenext("zunka", "2");
    c_msgnextloc("\\E2* Maybe I'll let you do my homework too./", "obj_room_dw_city_postbaseball_r3_8");
    c_facenext("ivrana", "8");
    c_msgnextloc("\\E8* (... Could I?)/%", "obj_room_dw_city_postbaseball_r3_9");
    c_talk_wait();
    // The script hands over to step 6 of minigame_step. The timer is cleared with it because step
    // 4 left it at 3 and step 6 counts to 15 from whatever it finds.
    c_var_instance(c.id, "minigame", 6);
    c_var_instance(c.id, "timer", 0);
    c_actortovrell();
    c_var_instance(c.id, "makecaters", 1);
    c_terminatekillactors();
}

// Ivrana lets a balloon out every 38 steps unless she has to hold.
void ivrana_rhythm(Ctl& c) {
    obj_vrell_headobj* b = eng::find<obj_vrell_headobj>();
    auto* p3 = as<obj_mouseballoon_pillar>(c.pillar3);
    auto* iv = as<obj_actor>(c.ivranaactor);
    const double need = p3 ? p3->micerequired : 20;
    // Read afresh each step from the object on the head, so the hold ends by itself once
    // mousefailcon is back to 0.
    c.failstate = b && b->mousefailcon != 0 ? 1 : 0;
    c.howmanymice = bucket_mice() + eng::count<obj_cybercity_balloon>();
    c.ivranatimer += 1;
    // Below 15 she can still be held: each step that a reason lasts throws the timer back to -6.
    // From 15 on the hop runs to its end, and only the fail test at 23 can still keep the balloon
    // back.
    if (c.ivranatimer < 15) {
        // Nineteen with nothing in the air could never reach twenty: she lets one more go.
        const bool stuck = c.howmanymice < need && eng::count<obj_cybercity_balloon>() == 0 &&
                           eng::count<obj_city_cyberballoon_mouse>() == 0;
        if (d_ex() || (c.howmanymice >= need - 1 && !stuck) || c.failstate == 1) {
            c.ivranatimer = -6;
            if (iv && c.failstate == 1) iv->sprite_index = spr("spr_ivrana_shocked_dw");
            // Comes after the shocked sprite so that the smile wins when both conditions hold.
            if (iv && c.howmanymice >= need) iv->sprite_index = spr("spr_ivrana_smile_dw");
        }
    }
    if (c.ivranatimer == 15 && iv) {
        scr_actor_facing(*iv, "u");
        scr_jump_in_place(*iv, 12, 16);
    }
    if (c.ivranatimer == 23 && c.failstate != 1)
        if (auto* h = as<obj_mouseballoon_pillar_release>(c.pillaremerge)) h->ballooncon = 1;
    // Going back to -6 rather than 0 gives the pause between balloons: -6 up to 32 is the 38-step
    // cycle, while the very first balloon comes at step 23 because the timer starts at 0.
    if (c.ivranatimer == 32) {
        if (iv) scr_actor_facing(*iv, "r");
        c.ivranatimer = -6;
    }
}

// Zunka and Akwen take turns on the switch; the game ends only while nobody stands on it.
void switch_rotation(Ctl& c) {
    auto* p3 = as<obj_mouseballoon_pillar>(c.pillar3);
    // Worked out again each step, so mice lost from the bucket make it false again and the turns
    // go on.
    const bool done = p3 && bucket_mice() >= p3->micerequired;
    auto* zu = as<obj_actor>(c.zunkaactor);
    auto* ak = as<obj_actor>(c.akwenactor);
    c.switchtimer += 1;
    // If the bucket fills at 70, Zunka still walks off at 90, Akwen is kept from jumping at 100
    // and the game ends at 106. If it fills at 110, the timer runs to 130, drops to 50 and ends
    // the game at 59, just before Zunka's next jump.
    if ((c.switchtimer == 59 || c.switchtimer == 106) && done) {
        c.switchtimer = 0;
        c.minigame = 2;
        return;
    }
    if (c.switchtimer == 60 && !done && zu) scr_jump_to_point(*zu, 1340, 260, 12, 14);
    // Leaving the switch does not depend on done, unlike the jumps onto it, so whoever is there
    // still steps off after the last mouse is caught.
    if (c.switchtimer == 90 && zu) scr_move_to_point_over_time(*zu, 1380, 260, 15);
    if (c.switchtimer == 100 && !done && ak) scr_jump_to_point(*ak, 1330, 260, 12, 14);
    if (c.switchtimer >= 130) {
        if (ak) scr_move_to_point_over_time(*ak, 1290, 260, 15);
        // Restarting at 50 instead of 0 makes one round 80 steps long and skips the lead-in of the
        // first round.
        c.switchtimer = 50;
    }
}

// A state machine on minigame: 1 is the game, with minigamecon as its inner step, 2 to 5 the win
// and closing scene, 6 hands control back, and 7 to 10 keep the party from walking back. Nearly
// every branch returns, so one state is handled per step; the makecaters block alone falls through
// to the states below it.
void minigame_step(Ctl& c) {
    obj_mainchara* p = player();
    if (c.minigame == 1 && c.minigamecon == 0) {
        global.interact = interact::scene;
        eng::with<obj_caterpillarchara>([](obj_caterpillarchara& f) { f.instance_destroy(); });
        c.ivranatimer = 0;
        // Starting at 20 puts Zunka's first jump 40 steps into play, since switch_rotation does
        // not run before minigamecon is 1.
        c.switchtimer = 20;
        c.zunkaactor = game_actor(c, 1, 1380, 260, "zunka", "l")->id;
        c.akwenactor = game_actor(c, 2, 1290, 260, "akwen", "r")->id;
        c.ivranaactor = game_actor(c, 3, 900, 260, "ivrana", "r")->id;
        if (p) p->cutscene = 1;
        camerax_set(820);
        // The opening script left the screen dark. Its fade object is removed and a fade with
        // negative speed takes over, clearing the screen in 15 steps over the new actors.
        eng::with<obj_fadeout>([](obj_fadeout& f) { f.instance_destroy(); });
        eng::instance_create<obj_fadein>(0, 0)->set_var("fadespeed", -1.0 / 15);
        c.minigamecon = 0.1;
        return;
    }
    if (c.minigame == 1 && c.minigamecon == 0.1) {
        scr_speaker("ivrana");
        msgsetloc(0, "\\E2* Plan:^3 I let the mice out^1, Zunka and Akwen pop the balloons up top.../",
                  "obj_room_dw_city_postbaseball_r3_plan_0");
        msgnextloc("\\E3* And Vrell catches them! Ready... go!/%", "obj_room_dw_city_postbaseball_r3_plan_1");
        d_make();
        c.minigamecon = 0.2;
        return;
    }
    // Waits until the plan dialogue is closed; the timers stand still until then because neither
    // rhythm function has been called.
    if (c.minigame == 1 && c.minigamecon == 0.2 && !d_ex()) {
        global.interact = interact::free;
        snd_free_all();
        global.currentsong[0] = snd_init("boxing_game.ogg");
        global.currentsong[1] = mus_loop_ext(global.currentsong[0], 1, 1);
        snd_pitch(global.currentsong[1], 1.2);
        c.minigamecon = 1;
        return;
    }
    if (c.minigame == 1 && c.minigamecon == 1) {
        ivrana_rhythm(c);
        switch_rotation(c);
        return;
    }
    if (c.minigame == 2) {
        // The music fades over 30 steps and the screen over 15, so both are done when step 3
        // reaches 30 and swaps the actors for followers.
        mus_volume(global.currentsong[1], 0, 30);
        global.interact = interact::scene;
        ow::sound("snd_won");
        eng::instance_create<obj_fadeout>(0, 0)->set_var("fadespeed", 1.0 / 15);
        c.timer = 0;
        c.minigame = 3;
        return;
    }
    if (c.minigame == 3) {
        c.timer += 1;
        if (c.timer >= 30) {
            if (p) {
                // Has to come before remake_followers, which measures the followers' places from
                // the player's x.
                p->x = 1180;
                p->cutscene = 0;
            }
            // Takes every obj_actor in the room, not just the three stored in the controller, so
            // the stored actor ids are stale from here on.
            eng::with<obj_actor>([](obj_actor& a) { a.instance_destroy(); });
            remake_followers();
            c.timer = 0;
            global.interact = interact::scene;
            c.minigame = 4;
        }
        return;
    }
    if (c.minigame == 4) {
        c.timer += 1;
        if (c.timer >= 3) {
            // The scene is opened one step ahead of queuing its commands, the same split
            // room3_step uses for the opening.
            c.open_scene();
            c.minigame = 5;
        }
        return;
    }
    if (c.minigame == 5) {
        closing_scene(c);
        c.minigamestartcon = -999;
        // No branch answers to 5.5, which keeps closing_scene from being queued a second time
        // while the script plays; the script itself sets 6.
        c.minigame = 5.5;
        return;
    }
    // Asked for by the closing script after its actors have turned back into the party. It
    // replaces the followers once more, clears leftover actors and hidden signs, and brings the
    // city music back.
    if (c.makecaters == 1) {
        remake_followers();
        eng::with<obj_npc_sign>([](obj_npc_sign& s) {
            if (!s.visible) s.instance_destroy();
        });
        eng::with<obj_actor>([](obj_actor& a) { a.instance_destroy(); });
        auto* ak = eng::get<obj_caterpillarchara>(int(global.cinstance[1]));
        auto* iv = eng::get<obj_caterpillarchara>(int(global.cinstance[2]));
        // Swaps how these two trail the player, then interpolates all followers again so that
        // their positions agree with the new targets.
        if (ak && iv) std::swap(ak->target, iv->target);
        eng::with<obj_caterpillarchara>([](obj_caterpillarchara& f) {
            f.visible = true;
            scr_caterpillar_interpolate(f);
        });
        snd_free_all();
        global.currentsong[0] = snd_init("cybercity.ogg");
        global.currentsong[1] = mus_loop_ext(global.currentsong[0], 0.8, 0.97);
        c.makecaters = 0;
    }
    if (c.minigame == 6) {
        c.timer += 1;
        if (c.timer >= 15) {
            global.facing = 0;
            // Undoes the lock room3_step set when the second block went; the menu stays locked
            // through both scenes and the game.
            set_flag(menulock, 0);
            global.interact = interact::free;
            c.minigame = 7;
        }
        return;
    }
    auto* bp = as<obj_mouseballoon_pillar_bucket>(c.bucketpillar);
    // Until the bucket hole is complete, walking left of 980 brings up a line that depends on
    // whether mice are left in the bucket. Once it is complete, state 9 takes over with the
    // boundary at 2320.
    if (c.minigame == 7) {
        if (bp && bp->completed == 1) {
            c.minigame = 9;
        } else if (p && p->x < 980 && global.interact == interact::free) {
            if (bucket_mice() == 0) {
                scr_speaker("ivrana");
                msgsetloc(0, "\\E2* I think we're done with the mice for now./%", "obj_room_dw_city_postbaseball_r3_back_0");
            } else {
                scr_speaker("zunka");
                msgsetloc(0, "\\EK* Hey! Don't walk off with the mice we caught!/%", "obj_room_dw_city_postbaseball_r3_back_1");
            }
            global.interact = interact::scene;
            global.facing = 1;
            d_make();
            c.minigame = 8;
        }
        return;
    }
    if (c.minigame == 8 && !d_ex()) {
        // Two pixels inside the boundary, so the test against 980 does not fire again on the next
        // step. The 2322 below does the same for 2320.
        if (p) p->x = 982;
        global.interact = interact::free;
        c.minigame = 7;
        return;
    }
    if (c.minigame == 9 && p && p->x < 2320 && global.interact == interact::free) {
        scr_speaker("zunka");
        msgsetloc(0, "\\E2* The path's open! Let's go!/%", "obj_room_dw_city_postbaseball_r3_open_0");
        global.interact = interact::scene;
        global.facing = 1;
        d_make();
        c.minigame = 10;
        return;
    }
    if (c.minigame == 10 && !d_ex()) {
        if (p) p->x = 2322;
        global.interact = interact::free;
        c.minigame = 9;
    }
}

// Runs every step: closes the way back, replaces the balloon, works the switches, opens blocks and
// starts the scene. Blocks are opened before the start test, so the step that finishes the second
// hole also begins the countdown to the opening scene.
void room3_step(Ctl& c) {
    obj_mainchara* p = player();
    // Shuts the left side once the player is past 420; blockleft makes sure only one field is put
    // up.
    if (c.blockleft == 0 && p && p->x > 420) {
        scr_forcefield(80, 280, 2, 6, 1, 0);
        c.blockleft = 1;
    }
    if (c.balloondestroyed[0] == 1) {
        if (!i_ex(c.balloon[0])) {
            // The new balloon starts 120 above the view and glides to the remembered height in 15
            // steps, so it comes in from off screen. The flag is cleared even when the balloon
            // still exists.
            auto* b = first_balloon(c.ballremx[0], cameray() - 120);
            c.balloon[0] = b->id;
            scr_lerpvar(*b, "y", double(b->y), c.ballremy[0], 15, 2, "out");
        }
        c.balloondestroyed[0] = 0;
    }
    c.switch_forcefield(c.switch1con, c.forcefield1, [] {
        eng::Instance* f = scr_forcefield(580, 80, 8, 2, 1, 1);
        if (auto* ff = dynamic_cast<obj_forcefield*>(f)) ff->ignorealpha = 1;
        return f;
    });
    c.switch_forcefield(c.switch2con, c.forcefield2, [] {
        eng::Instance* f = scr_forcefield(980, 40, 16, 2, 1, 1);
        if (auto* ff = dynamic_cast<obj_forcefield*>(f)) ff->ignorealpha = 1;
        return f;
    });
    const double holes[4] = {c.pillar1, c.pillar2, c.pillar3, c.bucketpillar};
    // Pointers to the controller's fields rather than copies, so safe_delete works on the fields
    // themselves.
    double* blocks[4] = {&c.blockforcefield, &c.blockforcefield2, &c.blockforcefield3, &c.blockforcefield4};
    for (int k = 0; k < 4; ++k) {
        auto* h = as<obj_mouseballoon_pillar>(holes[k]);
        // The test that the block still exists makes this happen once per hole, although completed
        // stays 1.
        if (h && h->completed == 1 && i_ex(*blocks[k])) {
            safe_delete(*blocks[k]);
            layer_shown(k, false);
        }
    }
    // Needs an id that was stored but no longer names a living block, so a field still at noone
    // does not start the scene. minigamestartcon goes to -999 afterwards and cannot come back to 0
    // here.
    if (c.minigamestartcon == 0 && c.blockforcefield2 != eng::noone && !i_ex(c.blockforcefield2)) {
        set_flag(menulock, 1);
        mus_volume(global.currentsong[1], 0, 30);
        global.interact = interact::scene;
        c.timer = 0;
        c.minigamestartcon = 0.5;
    } else if (c.minigamestartcon == 0.5) {
        // Set again on each of the 30 steps, which match the music's fade, so the player cannot
        // walk on before the scene opens.
        global.interact = interact::scene;
        c.timer += 1;
        if (c.timer >= 30) {
            c.open_scene();
            c.minigamestartcon = 1;
        }
    } else if (c.minigamestartcon == 1) {
        opening_scene(c);
        c.minigamestartcon = -999;
    }
    minigame_step(c);
}

}  // namespace

// The lambda runs during static initialisation and hangs the two functions on the room's hooks.
// Both live in the unnamed namespace, so this is how the controller reaches them; the bool exists
// to give the lambda something to initialise.
[[maybe_unused]] static const bool kRoom3Hooks = [] {
    postbaseball_room3().create = room3_create;
    postbaseball_room3().step = room3_step;
    return true;
}();
