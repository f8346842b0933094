// The room behind the ride: the beaten salesman's last words, his sparkle and the rewards
// (the crystal, and the scarf for a beating or the armour for mercy). A full bag leaves the
// second reward for the chest and earns a complaint. The route ends here.
#include <string>

#include "engine/core/world.h"
#include "game/core/find.h"
#include "game/core/flags.h"
#include "game/core/interact_states.h"
#include "game/core/sound.h"
#include "game/core/view.h"
#include "game/cutscene/actor.h"
#include "game/cutscene/master.h"
#include "game/cutscene/scenes.h"
#include "game/items/items.h"
#include "game/overworld/caterpillar.h"
#include "game/overworld/markers.h"
#include "game/overworld/obj_mainchara.h"
#include "game/save/save_slot.h"
#include "game/state/globals.h"
#include "game/story/secret/secret.h"
#include "game/util/helpers.h"

// Plays the closing scene of the route, and only when salesmanprogress is exactly 8. create()
// rebuilds the party, hides the room behind a black cover and starts the music; the first step()
// then calls start(), which grants the rewards at once and queues everything the player sees. con
// passes from 1 through 49 to 50 while the queue runs, then to 60 for the return to normal play.
// The end sets the progress to 9, so create() removes the object on later visits.
VEL_REGISTER(obj_ch2_sceneex2a) { story_scene::fields(f); }

namespace {

std::string key(int n) { return "obj_ch2_sceneex2a_slash_Step_0_gml_" + std::to_string(n) + "_0"; }

constexpr double kShadowCrystal = 13;
// The scarf and the armour can share the number 21 because one is passed to scr_weaponget() and
// the other to scr_armorget().
constexpr double kPuppetScarf = 21;
constexpr double kDealmaker = 21;

}  // namespace

void obj_ch2_sceneex2a::create() {
    con = -1;
    customcon = 0;
    if (!in_chapter() || global.flag[velflags::salesmanprogress] != 8) {
        instance_destroy();
        return;
    }
    con = 1;
    // Emptying the party first means it ends up with 2 and 3 added in that order, whoever was in
    // it on arrival; the trip down had dropped both.
    scr_losechar();
    drop_followers();
    scr_getchar(2);
    scr_getchar(3);
    if (obj_mainchara* p = player()) {
        scr_makecaterpillar(p->x + 60, cameray() - 300, 2, 0);
        scr_makecaterpillar(p->x + 100, cameray() - 300, 3, 1);
    }
    obj_marker* cover = scr_dark_marker(-10, -10, spr("spr_pixel_white"));
    // Stretched and tinted black, this hides the room until the fade queued first in start() takes
    // its alpha to 0.
    cover->image_xscale = cover->image_yscale = 999;
    cover->depth = 0;
    cover->image_blend = eng::c_black;
    cover->image_alpha = 1;
    whiteall = cover->id;
    obj_marker* s = scr_dark_marker(-100, -100, spr("spr_sparkle"));
    s->image_speed = 0.25;
    // Invisible and parked at (-100, -100) until start() moves it into place and fades it in.
    s->image_alpha = 0;
    sparkle = s->id;
    // The old sounds have to go first: freeing them after snd_init() would take the new song with
    // them.
    snd_stop_all();
    snd_free_all();
    global.currentsong[0] = snd_init("jubbert_neo_after.ogg");
    global.currentsong[1] = mus_loop_ext(global.currentsong[0], 1, 1);
    snd_pitch(global.currentsong[1], 1);
}

void obj_ch2_sceneex2a::step() {
    // start() moves con on through wait_then(), so it is called only once.
    if (con == 1) start();
    if (con == 50 && no_box()) {
        con = 60;
        // These join the queue behind what start() put there. The two handovers come before the
        // kill because they need the actors to be there still.
        c_actortovrell();
        c_actortocaterpillar();
        c_terminatekillactors();
    }
    if (con == 60 && queue_done()) {
        con = -1;
        global.interact = interact::free;
        global.facing = 0;
        // Set before scr_tempsave(), so the save already holds 9 and the scene does not play again
        // from it.
        global.flag[velflags::salesmanprogress] = 9;
        snd_free_all();
        scr_tempsave();
    }
}

void obj_ch2_sceneex2a::start() {
    take_control(0);
    obj_marker* j = scr_dark_marker(288, -170, spr("spr_jneo_body"));
    scr_depth(*j);
    jneo = j->id;
    begin_queue();
    cast_party();
    // Rows match the ids below by index: Vrell at (304, 221), Zunka at (374, 303), Akwen at (215,
    // 310). An actor that cannot be found is skipped.
    const double spots[3][2] = {{304, 221}, {374, 303}, {215, 310}};
    const double actors[3] = {vr_actor, zu_actor, ak_actor};
    for (int i = 0; i < 3; ++i)
        if (auto* a = eng::get<obj_actor>(int(actors[i]))) {
            a->x = spots[i][0];
            a->y = spots[i][1];
            scr_actor_facing(*a, "u");
        }
    wait_then(49, 30);

    // The rewards are in the bag before the first announcement.
    if (scr_keyitemcheck(kShadowCrystal) == 0) scr_keyitemget(kShadowCrystal);
    // Cleared before the reward is given, so a 1 read afterwards can only come from this attempt
    // and means the bag had no room.
    set_var("noroom", eng::Value(0.0));
    const bool scarf = global.flag[velflags::salesmanresult] == 1;
    if (scarf) {
        scr_weaponget(*this, kPuppetScarf);
    } else {
        // Set whether or not the armour fits; rewardleft below records that the reward did not go
        // into the bag.
        global.flag[velflags::gotdealmaker] = 1;
        scr_armorget(*this, kDealmaker);
    }
    const bool full = field("noroom").num() == 1;
    if (full) global.flag[velflags::rewardleft] = 1;

    // A lerp does not hold up the queue, so each one needs its own wait; here both last 30.
    c_var_lerp_instance(whiteall, "image_alpha", 1.0, 0, 30);
    c_wait(30);
    // The key strings are temporaries that live until the end of this statement, so their pointers
    // are good only during the call.
    queue_box("jubbert", {{"* Heh... heh. Guess I was only ever a puppet, kids./", key(1).c_str()},
                          {"* But you three... you're STRONG. Stronger than any deal./", key(2).c_str()},
                          {"* Maybe you can snip your own strings someday./", key(3).c_str()},
                          {"* So let ol' me be your strength instead./", key(4).c_str()},
                          {"* No charge. Just this once./%", key(5).c_str()}});
    // The body fades over 60, but the wait is 30 and the sparkle then takes 30 to appear, so one
    // is gone just as the other is fully there.
    c_var_lerp_instance(jneo, "image_alpha", 1.0, 0, 60);
    c_wait(30);
    c_var_instance(sparkle, "x", eng::Value(315.0));
    c_var_instance(sparkle, "y", eng::Value(150.0));
    c_var_lerp_instance(sparkle, "image_alpha", 0.0, 1, 30);
    c_wait(30);
    c_var_lerp_instance(sparkle, "y", 150.0, 260, 45);
    c_wait(45);
    c_var_lerp_instance(sparkle, "image_alpha", 1.0, 0, 15);
    c_wait(45);
    c_soundplay(eng::Value("snd_item"));
    queue_line("no_name", "* (You got the ShadowCrystal.)/%", key(6));
    c_wait(5);
    c_soundplay(eng::Value("snd_item"));
    if (scarf) queue_line("no_name", "* (You got the PuppetScarf.)/%", key(7));
    else queue_line("no_name", "* (You got the Dealmaker.)/%", key(8));
    if (full) {
        // The sparkle comes back at (315, 260), where its drop ended, and flies off to x 700 after
        // the complaint.
        c_wait(30);
        queue_line("no_name", "* (But your inventory was full.)/%", key(9));
        c_mus("free_all");
        c_soundplay(eng::Value("snd_boxing_heal"));
        c_var_lerp_instance(sparkle, "image_alpha", 0.0, 1, 5);
        c_wait(30);
        queue_box("jubbert", {{"* WHAT!? You stuffed your bag full just to keep me OUT!?/", key(10).c_str()},
                              {"* Forty-eight things! You can carry FORTY-EIGHT things!/", key(11).c_str()},
                              {"* And not one spot for little old me!/", key(12).c_str()},
                              {"* That's it. I'm going back to my trailer./", key(13).c_str()},
                              {"* Come and find me when you've tidied up!/", key(14).c_str()},
                              {"* Hmph!/%", key(15).c_str()}});
        c_var_lerp_instance(sparkle, "x", 315.0, 700, 150);
        c_soundplay(eng::Value("snd_sparkle"));
        c_wait(90);
    }
    // The wait matches the fade of 30, so the song is silent before the queue empties and step()
    // frees it.
    c_mus2("volume", eng::Value(0.0), eng::Value(30.0));
    c_wait(30);
}
