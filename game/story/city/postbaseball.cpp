#include "game/story/city/postbaseball.h"

#include <algorithm>
#include <cmath>

#include "engine/base/diag.h"
#include "engine/base/random.h"
#include "engine/core/collision.h"
#include "engine/core/world.h"
#include "engine/render/draw_basic.h"
#include "engine/render/draw_sprite.h"
#include "engine/render/sprite_query.h"
#include "game/content/npc/obj_npc_room.h"
#include "game/core/flags.h"
#include "game/core/input.h"
#include "game/core/interact_states.h"
#include "game/core/sound.h"
#include "game/core/view.h"
#include "game/cutscene/scenes.h"
#include "game/fx/balloon.h"
#include "game/fx/fireworks.h"
#include "game/fx/forcefield.h"
#include "game/hazards/bullet_zone.h"
#include "game/hazards/chase_enemy.h"
#include "game/hazards/field_bullets.h"
#include "game/menus/obj_darkcontroller.h"
#include "game/overworld/caterpillar.h"
#include "game/overworld/field_helpers.h"
#include "game/overworld/obj_mainchara.h"
#include "game/overworld/ow_bridge.h"
#include "game/state/globals.h"
#include "game/text/obj_dialoguer.h"
#include "game/text/obj_face.h"
#include "game/util/helpers.h"

VEL_REGISTER(obj_room_dw_city_postbaseball) { story_scene::fields(f); }
VEL_REGISTER(obj_cybercity_balloon_cheese) {}
VEL_REGISTER(obj_city_postbaseball_background) {}

using namespace velflags;

// Room 3 gets its behaviour through these hooks. Each pointer is tested before it is called, so
// with none set the room still gets its party and nothing more.
PostbaseballRoom3& postbaseball_room3() {
    static PostbaseballRoom3 hooks;
    return hooks;
}

namespace {

bool is_room1() { return in_room("room_dw_city_postbaseball_1"); }
bool is_room2() { return in_room("room_dw_city_postbaseball_2"); }
bool is_room3() { return in_room("room_dw_city_postbaseball_3"); }

// Both scales are raised to at least 2, so a field can't come out thinner than that.
obj_forcefield* plain_forcefield(double x, double y, double xs, double ys) {
    auto* f = eng::instance_create<obj_forcefield>(x, y);
    f->image_xscale = std::max(xs, 2.0);
    f->image_yscale = std::max(ys, 2.0);
    return f;
}

// A closed way back: a field that cannot be examined and fades with distance.
eng::Instance* way_back(double x, double y) { return scr_forcefield(x, y, 2, 6, 1, 0); }

void unlock_sound() { ow::sound("snd_unlock"); }

}  // namespace

// ---- The party ----

void obj_room_dw_city_postbaseball::make_party_of_four() {
    // The old followers are destroyed before new ones are made, so none appear twice. Their ids
    // are kept because later scenes hide, move or reorder followers one by one.
    scr_losechar();
    eng::with<obj_caterpillarchara>([](obj_caterpillarchara& c) { c.instance_destroy(); });
    scr_getchar(2);
    scr_getchar(3);
    obj_mainchara* p = player();
    const double px = p ? p->x : 0, py = p ? p->y : 0;
    auto* z = scr_makecaterpillar(px, py - 14, 2, 0);
    auto* a = scr_makecaterpillar(px, py - 14, 3, 1);
    auto* i = scr_makecaterpillar(px - 4, py - 18, 4, 2);
    // Exchanging the trail distances puts Ivrana ahead of Akwen in the line, although she was
    // created last.
    std::swap(a->target, i->target);
    caterpillarzun = z->id;
    caterpillarakw = a->id;
    caterpillarivr = i->id;
}

// Ends a scene by putting the real followers where swap_ivrana_akwen walked the actors: Ivrana at
// Akwen's place, 10 higher, and Akwen at Ivrana's old one. If her follower is gone, a new one is
// made at her actor's position.
void obj_room_dw_city_postbaseball::rejoin() {
    auto* iv = eng::get<obj_caterpillarchara>(int(caterpillarivr));
    auto* ak = eng::get<obj_caterpillarchara>(int(caterpillarakw));
    eng::Instance* actor = inst(iv_actor);
    if (!iv) {
        iv = scr_makecaterpillar(actor ? actor->x : x, actor ? actor->y : y, 4, 2);
        caterpillarivr = iv->id;
    }
    iv->visible = true;
    iv->image_alpha = 1;
    iv->target = 24;
    // Her old position must be saved before she moves, since Akwen is sent there afterwards.
    const double oldx = iv->x, oldy = iv->y;
    if (ak) {
        iv->x = ak->x;
        iv->y = ak->y - 10;
        ak->target = 36;
        ak->x = oldx;
        ak->y = oldy;
        scr_caterpillar_interpolate(*ak);
    }
    // Both trails are rebuilt only after the new positions and targets are set, so that they start
    // from the final places.
    scr_caterpillar_interpolate(*iv);
    // The actors go and the hidden originals come back in the same call, so the party is neither
    // doubled nor missing.
    eng::with<obj_actor>([](obj_actor& a) { a.instance_destroy(); });
    if (obj_mainchara* p = player()) p->visible = true;
    eng::with<obj_caterpillarchara>([](obj_caterpillarchara& c) {
        c.visible = true;
        c.image_alpha = 1;
    });
    eng::with<obj_chaseenemy>([](obj_chaseenemy& e) { e.instance_destroy(); });
}

// Akwen's actor takes Ivrana's follower's place and Ivrana's actor Akwen's, 10 higher.
void obj_room_dw_city_postbaseball::swap_ivrana_akwen() {
    auto* ivf = eng::get<obj_caterpillarchara>(int(caterpillarivr));
    auto* akf = eng::get<obj_caterpillarchara>(int(caterpillarakw));
    // If a follower no longer exists, the controller's own position stands in for it.
    const double ivx = ivf ? double(ivf->x) : double(x), ivy = ivf ? double(ivf->y) : double(y);
    const double akx = akf ? double(akf->x) : double(x), aky = akf ? double(akf->y) : double(y);
    c_sel(ak);
    c_walkdirect(ivx, ivy, 20);
    c_sel(3);
    c_walkdirect(akx, aky - 10, 20);
    // Both walks last 20 steps and run side by side, so a single wait covers them.
    c_wait(20.0);
}

// ---- Creation ----

void obj_room_dw_city_postbaseball::create() {
    con = 0;
    make_party_of_four();
    if (is_room1()) {
        eng::instance_create<obj_chaseenemy>(1260, 270);
        forcefieldtopleft = plain_forcefield(320, 320, 6, 2)->id;
        forcefieldtopright = plain_forcefield(440, 320, 36, 2)->id;
        forcefieldright = plain_forcefield(880, 760, 100, 2)->id;
        eng::with<obj_forcefield>([](obj_forcefield& f) { f.stayVisible = 1; });
    }
    // On a later visit the fields built just above are removed again. con 99 matches none of the
    // room's scene checks, so neither meeting scene replays.
    if (is_room1() && flag(teacupforcefield1) == 1) {
        safe_delete(forcefieldtopright);
        safe_delete(forcefieldright);
        switch1con = switch2con = 2;
        rodeteacup = 3;
        con = 99;
    }
    // Tested after the first flag so that 4 replaces the 3 set there when both are set.
    if (is_room1() && flag(teacupforcefield2) == 1) {
        safe_delete(forcefieldtopleft);
        rodeteacup = 4;
    }
    if (is_room1() || is_room2()) {
        auto* fw = eng::instance_create<obj_fireworks_manager>(0, 0);
        fw->is_active = true;
    }
    if (is_room3() && postbaseball_room3().create) postbaseball_room3().create(*this);
}

// ---- Every step ----

void obj_room_dw_city_postbaseball::step() {
    if (is_room1()) room1();
    if (is_room2()) room2();
    if (is_room3() && postbaseball_room3().step) postbaseball_room3().step(*this);
}

// Keeps one field in line with its switch: 1 means present, 0 means fading out, and a negative
// value leaves everything alone. ff is a reference to the caller's stored id, and 999 marks it as
// having no field.
void obj_room_dw_city_postbaseball::switch_forcefield(double sw, double& ff,
                                                      const std::function<eng::Instance*()>& make) {
    if (sw < 0) return;
    eng::with<obj_cybercity_balloon>([](obj_cybercity_balloon& b) { b.breakable = 1; });
    eng::Instance* f = inst(ff);
    if (sw == 1) {
        if (!f) {
            f = make();
            ff = f ? f->id : 999;
        } else if (f->image_alpha < 3) {
            // A field created at alpha 0.2 climbs through 0.7, 1.2, 1.7, 2.2 and 2.7 to 3, which
            // takes six steps.
            f->image_alpha = std::min(3.0, f->image_alpha + 0.5);
        }
    } else if (sw == 0 && f) {
        f->image_alpha -= 0.2;
        if (f->image_alpha <= 0) {
            f->instance_destroy();
            ff = 999;
        }
    }
}

void obj_room_dw_city_postbaseball::room1() {
    obj_mainchara* p = player();
    // Balloons rise past the camera while the party is above the room's bottom stretch.
    balloonthreshold = 10;
    if (p && p->y <= eng::world().room_height() - 320) {
        balloontimer += 1;
        if (balloontimer >= balloonthreshold) {
            balloontimer = 0;
            // Snaps the balloon to a column 40 wide. A random 100 gives 440, which is column 11
            // exactly; the results run from 360 to 760.
            const double bx = std::round((340 + eng::random(420)) / 40) * 40;
            auto* b = eng::instance_create<obj_cybercity_balloon>(bx, cameray() + 600);
            // Gravity pointing to 90 pulls upward, so the balloon speeds up as it rises, with
            // friction holding it back.
            b->gravity = 0.1;
            b->gravity_direction = 90;
            b->set_vspeed(-1 - eng::random(1));
            b->set_hspeed(eng::random_range(-3, 3));
            b->friction = 0.04;
            // Slightly less than the sky's depth of 1105100, so balloons are drawn in front of the
            // sky.
            b->depth = 1100000;
            b->mode = 1;
        }
    }
    // The first scene sets switchcon from its queue, and the reset to 0 keeps the sound from
    // playing every step.
    if (switchcon == 1) {
        unlock_sound();
        safe_delete(forcefieldtopright);
        switchcon = 0;
    }
    // The value 2 marks this switch as dealt with. con moves to 10 to arm the reunion scene, but
    // only from below 10, so a finished room isn't sent back.
    if (switch2con == 1) {
        unlock_sound();
        safe_delete(forcefieldright);
        set_flag(teacupforcefield1, 1);
        switch2con = 2;
        if (con < 10) con = 10;
    }
    // The first scene needs the player in free control within the strip at x up to 300 and y 460
    // to 600. Interact is switched to scene at once, so the player can't walk on while the queue
    // is built.
    if (con == 0 && global.interact == interact::free && p && p->x <= 300 && p->y >= 460 &&
        p->y <= 600) {
        global.interact = interact::scene;
        con = 1;
        begin_queue();
        cast_party();
    }
    if (con == 1) {
        con = 2;
        room1_scene1();
    }
    // Ivrana's follower is hidden and moved to the back of the trail while her figure stands on
    // the switch. The field at (40, 2200) then goes up, and control returns.
    if (con == 2 && queue_done()) {
        if (auto* iv = eng::get<obj_caterpillarchara>(int(caterpillarivr))) {
            iv->target = 36;
            iv->image_alpha = 0;
        }
        if (p) p->visible = true;
        con = 3;
        global.interact = interact::free;
        global.facing = 0;
        entranceforcefield = plain_forcefield(40, 2200, 2, 6)->id;
        rodeteacup = -4;
    }
    // The reunion starts in a narrow band at y 450 to 460. The standing figure is removed first so
    // there aren't two of her, and her actor begins 50 left of the camera so that she walks into
    // view.
    if (con == 10 && global.interact == interact::free && p && p->y >= 450 && p->y <= 460) {
        global.interact = interact::scene;
        con = 11;
        begin_queue();
        cast_party();
        eng::with<obj_npc_room>([](obj_npc_room& n) { n.instance_destroy(); });
        if (eng::Instance* a = inst(iv_actor)) setxy(*a, camerax() - 50, 470);
    }
    if (con == 11) {
        con = 12;
        room1_scene2();
    }
    if (con == 12 && queue_done()) {
        rejoin();
        global.interact = interact::free;
        con = 13;
    }
    // The teacup riddle.
    if (rodeteacup == -3 && global.interact == interact::scene) rodeteacup = -2;
    // rodeteacup steps from -2, where the text is queued, to -1, where it plays, then to 1, where
    // the field goes, and rests at 2. Moving it on at once keeps the queue from being built again
    // next step.
    if (rodeteacup == -2) {
        begin_queue();
        c_fadeout(20);
        c_wait(20.0);
        c_speaker("no_name");
        c_msgsetloc(0, "* (Everybody jumped into the same teacup at once.)/", "obj_room_dw_city_postbaseball_teacup_0");
        c_msgnextloc("* (Somewhere, something clicked.)/%", "obj_room_dw_city_postbaseball_teacup_1");
        c_talk();
        // The sound is placed to play with the second box of text, the one about the click.
        c_wait_box(1);
        c_soundplay("snd_noise");
        c_waittalk();
        c_fadein(20);
        c_wait(20.0);
        c_terminatekillactors();
        set_flag(teacupforcefield2, 1);
        rodeteacup = -1;
    }
    if (rodeteacup == -1 && queue_done()) {
        rodeteacup = 1;
        global.interact = interact::free;
        global.facing = 0;
    }
    if (rodeteacup == 1) {
        safe_delete(forcefieldtopleft);
        rodeteacup = 2;
    }
}

void obj_room_dw_city_postbaseball::room1_scene1() {
    c_sel(3);
    c_emote("!", 30);
    c_wait(30.0);
    c_facing("l");
    c_wait(30.0);
    c_speaker("ivrana");
    c_msgsetloc(0, "\\E2* Oh! I bet this switch turns that forcefield off.../%", "obj_room_dw_city_postbaseball_s1_0");
    c_talk_wait();
    c_walkdirect(200, 460, 30);
    c_wait(15.0);
    c_sel(zu);
    c_facing("l");
    c_sel(ak);
    c_facing("l");
    c_wait(13.0);
    // Set through the queue, because a plain assignment would take effect while the scene is still
    // being built. It comes 15 + 13 = 28 steps into her 30-step walk, and the wait of 2 after it
    // finishes the walk.
    c_var_instance(id, "switchcon", 1);
    c_wait(2.0);
    c_sel(3);
    c_facing("r");
    c_speaker("ivrana");
    c_msgsetloc(0, "\\E3* Um^1, it only stays off while someone keeps standing on it./", "obj_room_dw_city_postbaseball_s1_1");
    c_facenext("zunka", "2");
    c_msgnextloc("\\E2* Guess that's you^1, then./%", "obj_room_dw_city_postbaseball_s1_2");
    c_talk_wait();
    c_wait(45.0);
    c_sel(0);
    c_facing("r");
    c_sel(zu);
    c_facing("r");
    c_sel(ak);
    c_facing("r");
    // Akwen steps into Ivrana's place in the line, and follows second from here on.
    if (auto* ivf = eng::get<obj_caterpillarchara>(int(caterpillarivr)))
        c_walkdirect(ivf->x - 4, ivf->y + 10, 15);
    c_wait(15.0);
    // Queued as well, so Akwen's trail distance changes only after the actor has finished its
    // 15-step walk.
    c_var_instance(caterpillarakw, "target", 24);
    // Ivrana's small face wonders, aside, what she has let herself in for.
    scr_smallface(0, "ivrana", 8, "right", "bottom",
                  stringsetloc("(What did I agree to?)", "obj_room_dw_city_postbaseball_s1_4"));
    c_speaker("zunka");
    c_msgsetloc(0, "\\E0* See you on the other side!\\f0/%", "obj_room_dw_city_postbaseball_s1_3");
    c_talk_wait();
    c_actortovrell();
    c_actortocaterpillar();
    c_terminatekillactors();
    // Ivrana stays behind on the switch as a figure the player can talk to.
    auto* n = eng::instance_create<obj_npc_room>(200, 460);
    n->sprite_index = spr("spr_ivrana_walk_right_dw");
    n->image_speed = 0;
    n->image_xscale = n->image_yscale = 2;
    scr_depth(*n);
    if (auto* iv = eng::get<obj_caterpillarchara>(int(caterpillarivr))) iv->image_alpha = 0;
}

void obj_room_dw_city_postbaseball::room1_scene2() {
    obj_mainchara* p = player();
    c_sel(3);
    c_walkdirect(p ? p->x : 0, 460, 20);
    c_wait(20.0);
    c_facing("u");
    c_speaker("ivrana");
    // Chosen when the scene is queued, from the value rodeteacup has at that moment. Both branches
    // leave a complete message for the shared c_talk_wait below.
    if (rodeteacup < 3) {
        c_msgsetloc(0, "\\E2* W-wait for me!/%", "obj_room_dw_city_postbaseball_s2_0");
    } else {
        c_msgsetloc(0, "\\E3* Why did you all ride one teacup without me...?/", "obj_room_dw_city_postbaseball_s2_1");
        c_facenext("zunka", "K");
        c_msgnextloc("\\EK* Blame the balloons./", "obj_room_dw_city_postbaseball_s2_2");
        c_facenext("ivrana", "2");
        c_msgnextloc("\\E2* ... Never mind./%", "obj_room_dw_city_postbaseball_s2_3");
    }
    c_talk_wait();
    swap_ivrana_akwen();
    c_actortovrell();
    c_actortocaterpillar();
    c_terminatekillactors();
}

void obj_room_dw_city_postbaseball::room2() {
    obj_mainchara* p = player();
    // Each switch hands over its own recipe for a field, which is used only when its switch is 1
    // and no field exists yet.
    switch_forcefield(switch1con, forcefield1, [] {
        auto* f = plain_forcefield(2860, 160, 10, 2);
        f->stayVisible = 1;
        f->ignorealpha = 1;
        f->image_alpha = 0.2;
        return f;
    });
    switch_forcefield(switch2con, forcefield2, [] {
        auto* f = plain_forcefield(3120, 160, 10, 2);
        f->stayVisible = 1;
        f->ignorealpha = 1;
        return f;
    });
    switch_forcefield(switch3con, forcefield3, [] {
        eng::Instance* f = scr_forcefield(3600, 120, 10, 2, 1, 1);
        if (auto* ff = dynamic_cast<obj_forcefield*>(f)) ff->ignorealpha = 1;
        if (f) scr_depth(*f);
        return f;
    });
    // The fireworks stretch starts at x 640 and is skipped once postbaseball_fireworks is set,
    // which happens when the cheese balloon pops. The background fireworks stop, and a field
    // closes the way back.
    if (con == 0 && p && p->x >= 640 && flag(postbaseball_fireworks) == 0) {
        con = 1;
        fireworkshotcon = 1;
        eng::with<obj_fireworks_manager>([](obj_fireworks_manager& f) { f.is_active = false; });
        if (eng::Instance* f = way_back(40, 280)) forcefield = f->id;
        auto* area = eng::instance_create<obj_overworld_bulletarea>(0, 320);
        area->image_xscale = 66;
        area->image_yscale = 4;
        bulletarea = area->id;
        timer = 0;
    }
    if (con == 1) {
        // At 0.02 a step, followers starting at full alpha have vanished after about 50 steps,
        // just before the 55-step mark.
        eng::with<obj_caterpillarchara>([](obj_caterpillarchara& c) { c.image_alpha -= 0.02; });
        timer += 1;
        if (timer >= 55) {
            con = 2;
            if (auto* iv = eng::get<obj_caterpillarchara>(int(caterpillarivr))) {
                iv->visible = false;
                iv->image_alpha = 0;
                // Ivrana drops to the back of the trail and Akwen moves up to 24, so no gap is
                // left where she walked.
                iv->target = 36;
            }
            if (auto* ak = eng::get<obj_caterpillarchara>(int(caterpillarakw))) ak->target = 24;
        }
    }
    if (fireworkshotcon == 1) {
        fireworktimer += 1;
        if (fireworktimer >= 30) {
            fireworktimer = 0;
            // A firework appears in the right half of the view every 30 steps. While right is held
            // it appears 400 further on, so that it is still ahead of a moving player.
            double bx = camerax() + 320 + eng::random(320);
            if (right_h()) bx += 400;
            eng::instance_create<obj_overworldbullet_fireworks>(bx, cameray() + 380 - eng::random(60));
        }
    }
    // The alpha is forced to 0 on each step of this stage, until the player reaches x 2460 and the
    // bullet area is removed.
    if (con == 2) {
        eng::with<obj_caterpillarchara>([](obj_caterpillarchara& c) { c.image_alpha = 0; });
        if (p && p->x >= 2460) {
            eng::with<obj_caterpillarchara>([](obj_caterpillarchara& c) { c.visible = true; });
            eng::with<obj_overworld_bulletarea>([](obj_overworld_bulletarea& a) { a.instance_destroy(); });
            eng::with<obj_darkcontroller>([](obj_darkcontroller& d) { d.charcon = 0; });
            con = 3;
            fireworkshotcon = 0;
        }
    }
    if (con == 3) {
        const double ivr = caterpillarivr;
        eng::with<obj_caterpillarchara>([ivr](obj_caterpillarchara& c) {
            // Ivrana's follower is left out of the fade-in, so she stays missing for the scene in
            // which the others notice it.
            if (c.id != ivr) c.image_alpha = std::min(1.0, c.image_alpha + 0.1);
        });
        eng::with<obj_overworldbulletparent>([](obj_overworldbulletparent& b) { b.image_alpha -= 0.1; });
        // The fight must be seen to start before con 4 can wait for its end; otherwise the
        // fighting value of 0 from before it would count as finished.
        if (global.fighting == 1) con = 4;
    }
    if (con == 4 && global.fighting == 0 && global.interact == interact::free) {
        global.interact = interact::scene;
        con = 10;
    }
    if (con == 10) {
        con = 11;
        begin_queue();
        cast_party();
        eng::with<obj_npc_room>([](obj_npc_room& n) { n.instance_destroy(); });
        // She begins 50 left of the camera, out of view, and walks in during the scene.
        if (eng::Instance* a = inst(iv_actor)) setxy(*a, camerax() - 50, 266);
        room2_scene();
        con = 12;
    }
    if (con == 12 && queue_done()) {
        rejoin();
        global.interact = interact::free;
        con = 13;
    }
}

void obj_room_dw_city_postbaseball::room2_scene() {
    // Finds the leftmost of the three actors so that Ivrana stops 60 to the left of the whole
    // group. With actors at 500, 470 and 440 she stops at 380.
    double left = 1e9;
    for (double a : {vr_actor, zu_actor, ak_actor})
        if (eng::Instance* i = inst(a)) left = std::min(left, double(i->x));
    auto* akf = eng::get<obj_caterpillarchara>(int(caterpillarakw));
    c_speaker("zunka");
    c_msgsetloc(0, "\\E6* Hey^1, where did Ivrana go?/%", "obj_room_dw_city_postbaseball_r2_0");
    c_talk_wait();
    for (double s : {0.0, double(zu), double(ak)}) {
        c_sel(s);
        c_facing("l");
    }
    c_sel(3);
    c_walkdirect(left - 60, (akf ? double(akf->y) : double(y)) - 10, 30);
    c_wait(30.0);
    c_speaker("ivrana");
    c_msgsetloc(0, "\\E3* S-sorry! I've never seen fireworks that close before.../", "obj_room_dw_city_postbaseball_r2_1");
    c_facenext("zunka", "2");
    c_msgnextloc("\\E2* Admit it^1, you're scared of bullets./", "obj_room_dw_city_postbaseball_r2_2");
    c_facenext("ivrana", "8");
    c_msgnextloc("\\E8* ... Maybe that's why I couldn't stop watching./%", "obj_room_dw_city_postbaseball_r2_3");
    c_talk_wait();
    swap_ivrana_akwen();
    c_actortovrell();
    c_actortocaterpillar();
    c_terminatekillactors();
}

// ---- The cheese balloon ----

obj_cybercity_balloon_cheese::obj_cybercity_balloon_cheese() { sprite_index = spr("spr_bg_city_balloon_cheese"); }

void obj_cybercity_balloon_cheese::create() {
    image_xscale = image_yscale = 2;
    image_speed = 0;
    image_index = 0;
    starty = y;
    scr_depth(*this);
    // If the balloon was already popped, it leaves a field at (3960, 280) and removes itself.
    if (flag(postbaseball_fireworks) == 1) {
        scr_forcefield(3960, 280, 2, 6, 1, 0);
        instance_destroy();
    }
}

// In mode 0 the balloon bobs 5 up and down around starty, one cycle taking about 100 steps.
// Touching a forcefield bursts it and drops the cheese, and the flag set here keeps the fireworks
// from starting again on a later visit.
void obj_cybercity_balloon_cheese::step() {
    siner += 1;
    if (mode == 0) y = starty + 5 * std::sin(siner / 16);
    if (!eng::place_meeting<obj_forcefield>(*this, x, y)) return;
    image_index = 1;
    ow::sound("snd_balloon_pop");
    balloon_burst_pieces(*this);
    // The cheese is created by name only if its type is registered; otherwise the gap is reported
    // and the burst still completes.
    if (eng::type_find("obj_mazecheese"))
        eng::instance_create("obj_mazecheese", x + 8, y + 96);
    else
        eng::report_not_built("obj_mazecheese");
    set_flag(postbaseball_fireworks, 1);
    instance_destroy();
}

// ---- The sky ----

void obj_city_postbaseball_background::create() { depth = 1105100; }

// Paints from back to front: two flat bands of colour, the far skyline, then the stars. siner
// advances here rather than in a step, so the twinkle pauses while drawing is off.
void obj_city_postbaseball_background::draw() {
    if (drawing_off()) return;
    siner += 1;
    const eng::Color navy = eng::make_color_rgb(0, 0, 128);
    const eng::Color sky_blue = eng::merge_colour(navy, eng::c_black, 0.5);
    const eng::Color sky_blue_dark = eng::merge_colour(navy, eng::c_black, 0.7);
    const double vx = camerax(), vy = cameray();
    const double w = eng::world().room_width();
    // Multiplying the camera position by nearly 1 makes a layer seem far away. With the camera at
    // y 1000 the skyline is at 1600, or 600 down the screen, against 680 with the camera at 0.
    const double bg_y = vy * 0.92 + 680, bg_x = vx * 0.95;
    const double dark_y = vy * 0.6 + 500;
    eng::draw_set_colour(sky_blue_dark);
    eng::draw_rectangle(0, 0, w, dark_y, false);
    eng::draw_set_colour(sky_blue);
    eng::draw_rectangle(0, dark_y, w, bg_y, false);
    eng::draw_set_colour(eng::c_white);
    // One row of a sprite's tiles across the visible part of the room.
    auto strip = [vx](int sp, double frame, double x0, double y0, eng::Color c, double a) {
        // The width is kept at 1 or more, because a zero width would divide by zero and the loop
        // would never end.
        const double tw = std::max(1.0, double(eng::sprite_get_width(sp)) * 2);
        // Shifts by whole tiles so the row starts at or just left of the view. With x0 1900, the
        // view at 2000 and tiles 64 wide, it starts at 1964.
        double sx = x0 - std::ceil((x0 - vx) / tw) * tw;
        for (; sx < vx + 640; sx += tw) eng::draw_sprite_ext(sp, frame, sx, y0, 2, 2, 0, c, a);
    };
    const int far = spr("spr_city_postbaseball_far"), stars = spr("spr_city_postbaseball_stars");
    strip(far, 0, bg_x, bg_y, eng::c_white, 1);
    strip(stars, 0, 0, bg_y - 100, sky_blue, 1);
    strip(stars, 0, 0, dark_y, sky_blue_dark, 1);
    const double sy = vy * 0.5 + 10, sx = vx * 0.75;
    strip(stars, 0, sx, sy, eng::c_white, 0.7 + 0.05 * std::sin(siner / 16));
    // This second star layer slides a little more than the first as the camera moves, and its
    // alpha swings between 0.6 and 0.8 against 0.65 to 0.75, which gives the sky depth.
    strip(stars, 1, sx - vx * 0.025, sy, eng::c_white, 0.7 + 0.1 * std::sin(siner / 16));
}
