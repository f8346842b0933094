/*
 * Plays the roller coaster scene from boarding through the battle to the fall into the next room.
 * Two things run side by side: the c_ calls put commands in a queue that plays over many steps,
 * while con, advanced by step and by alarms, picks the next stage. They meet at c_waitcustom,
 * where the queue stops and customcon becomes 1; step then acts on instances directly, and a later
 * stage calls end_custom_wait to let the queue go on. A stage method therefore returns long before
 * what it queued has been seen. On a retry after a lost battle most of the talk is skipped.
 */
#include "game/story/cyber/coaster_scene.h"

#include <string>

#include "engine/core/world.h"
#include "engine/render/draw_basic.h"
#include "game/battle/obj_battlecontroller.h"
#include "game/battle/present/backdrop.h"
#include "game/bosses/rival/coaster.h"
#include "game/bosses/rival/rival.h"
#include "game/core/flags.h"
#include "game/core/sound.h"
#include "game/core/view.h"
#include "game/cutscene/actor.h"
#include "game/cutscene/master.h"
#include "game/cutscene/scene_functions.h"
#include "game/fx/coaster.h"
#include "game/overworld/markers.h"
#include "game/overworld/obj_mainchara.h"
#include "game/overworld/ow_bridge.h"
#include "game/story/cyber/capsule.h"
#include "game/screen/screen_fx.h"
#include "game/state/globals.h"
#include "game/text/msg.h"
#include "game/text/obj_dialoguer.h"
#include "game/text/obj_writer.h"
#include "game/text/speaker.h"

VEL_REGISTER(obj_ch2_scene11a) { story_scene::fields(f); }

namespace {

// The retry flag of this battle (temporary: it survives the reload after a game over).
constexpr size_t kRetryScene11a = 28;

// Built in one kept string: the key is longer than a short string, and each line is copied
// out of it before the next is asked for.
const std::string& key(int n) {
    // For example, key(1) gives "obj_ch2_scene11a_slash_Step_0_gml_1_0". The returned reference
    // changes with the next call.
    static std::string k;
    k.assign("obj_ch2_scene11a_slash_Step_0_gml_").append(std::to_string(n)).append("_0");
    return k;
}

// One box of the ride.
void box(int n, std::initializer_list<Say> says) { queue_box("obj_ch2_scene11a_slash_Step_0_gml_", n, says); }

// The riders' poses: a cart shows another rider sprite.
void ride_pose(double cart, const char* sprite) { c_var_instance(cart, "character_sprite", spr(sprite)); }


}  // namespace

void obj_ch2_scene11a::create() {
    // Each row is x, y and cart type, in the order of the ids below. The carts are created ahead
    // of the progress check, so they are made even when the scene then destroys itself.
    const double made[5][3] = {{800, 72, 0}, {800, 118, 1}, {800, 181, 2}, {1890, 126, 3}, {1890, 105, 4}};
    double* ids[5] = {&coaster_vrell, &coaster_zunka, &coaster_akwen, &coaster_ulwick, &coaster_ivrana};
    for (int i = 0; i < 5; ++i) {
        auto* c = eng::world().create<obj_coaster>(made[i][0], made[i][1]);
        c->type = made[i][2];
        // A cart lower on the screen gets a smaller depth: y 72 gives 99280 and y 181 gives 98190.
        // The last cart is set apart at 95000.
        c->depth = i == 4 ? 95000 : 100000 - c->y * 10;
        // The trio's three carts stay hidden until boarding_phase shows them.
        c->visible = i >= 3;
        *ids[i] = c->id;
    }
    if (!in_chapter() || global.plot >= 64) {
        instance_destroy();
        return;
    }
    shortened = global.tempflag[kRetryScene11a] == 1 ? 1 : 0;
    // Far below the depth of the carts, so the white and black covers from draw lie over them.
    depth = 50;
    con = -1;
}

void obj_ch2_scene11a::alarm_event(int n) {
    // The base class handles its own alarm first; alarms 1 and 2 belong to the boarding phase.
    story_scene::alarm_event(n);
    if (n == 1) {
        auto_con += 1;
        // Presses the button for every open writer, so the boarding lines move on without the
        // player while the camera pans.
        eng::with<obj_writer>([](obj_writer& w) { w.forcebutton1 = 1; });
    }
    if (n == 2) noise_con += 1;
}

void obj_ch2_scene11a::step() {
    obj_mainchara* p = player();
    // The ride waits for the trio's blessing: before the music battle the station is closed.
    if (con == -1 && global.plot >= 60 && p && p->x > 400 && p->y < 300) board();
    // The order of these checks matters: boarding_phase ends by setting con to 2 and customcon to
    // 0, so ride_start follows within the same step.
    if (auto_text && customcon == 1) boarding_phase();
    if (con == 2 && customcon == 0) ride_start();
    if (con == 3 && customcon == 1) {
        if (eng::Instance* iv = cart(coaster_ivrana)) {
            // Direction 70 points up and slightly right, so the cart that was just rammed is flung
            // out of the picture.
            iv->gravity = 2;
            iv->gravity_direction = 70;
        }
        customcon = 0;
        // wait_then parks con on 4 and the alarm raises it by one after 30 steps, which is why the
        // next check is for 5. The other waits pair up the same way: 12 with 13, 15 with 16, 17
        // with 18 and 49 with 50.
        wait_then(4, 30);
    }
    if (con == 5) speech();
    if (con == 10) lead_in();
    if (con == 11 && customcon == 1) battle();
    // The 30 steps spent in con 12 give the battle time to create its controller; checked at once,
    // its absence would look like the end of the battle.
    if (con == 13 && !eng::exists<obj_battlecontroller>()) after_battle();
    if (con == 16 && customcon == 1) {
        if (eng::Instance* u = inst(ul_actor)) {
            // Starting at 16 and gaining 1 each step, he falls more than 900 px in the 30 steps
            // before the ending, well past the bottom of the view.
            u->set_vspeed(16);
            u->gravity = 1;
            u->gravity_direction = 270;
        }
        customcon = 0;
        wait_then(17, 30);
    }
    if (con == 18) ending();
    if (con == 50 && !eng::exists<obj_cutscene_master>()) leave();
    effects();
}

void obj_ch2_scene11a::board() {
    take_control(1);
    begin_queue();
    cast_party();
    const double vx = camerax();
    // The extra actors take the selection numbers right after the party, so with an actor_count of
    // 3 they are 4, 5 and 6. The c_sel(actor_count + 3) below relies on this to pick the flame.
    auto& q = add_actor(actor_count + 1, vx + 700, 120, "queen");
    q.sprite_index = spr("spr_queen_chair_2");
    q.visible = false;
    queen_actor = q.id;
    auto& u = add_actor(actor_count + 2, vx + 700, 120, "ulwick");
    u.sprite_index = spr("spr_ulwick_defeat");
    u.depth = 100;
    u.visible = false;
    ul_actor = u.id;
    auto& fl = add_actor(actor_count + 3, vx + 700, 120, "queen");
    fl.sprite_index = spr("spr_queen_chair_flame");
    fl.image_speed = 0.25;
    fl.visible = false;
    queen_flame = fl.id;
    q.image_speed = 0.25;
    double* caps[3] = {&capsule0, &capsule1, &capsule2};
    const double cx[3] = {963, 729, 649};
    for (int i = 0; i < 3; ++i) {
        // Made hidden and above the view. ride_start gives the capsules their real positions just
        // before they drop.
        auto* c = eng::world().create<obj_ch2_capsule>(cx[i], cameray() - 200);
        c->visible = false;
        *caps[i] = c->id;
    }
    c_sel(actor_count + 3);
    // Tied to the Queen, the flame follows her, so later moves are queued for her alone.
    c_stickto(queen_actor, 100);
    const double py = player()->y;
    c_sel(0);
    c_walkdirect(478, py - 40, 15);
    c_sel(1);
    c_walkdirect(478, py, 15);
    c_sel(2);
    c_walkdirect(478, py, 25);
    // One step longer than the 15-step walks it covers, as is the wait of 21 after a walk of 20.
    // The third rider is hidden after 11 steps, still in mid-walk.
    c_wait(16);
    c_sel(0);
    c_visible(0);
    c_sel(1);
    c_walk("u", 4, 20);
    c_wait(21);
    c_visible(0);
    c_sel(2);
    c_walk("u", 4, 20);
    c_wait(11);
    c_visible(0);
    c_wait(50);
    c_pannable(1);
    c_pan(650, 0, 350);
    // The pan is still running when the queue stops here. The resulting customcon of 1 lets
    // boarding_phase count along with it.
    c_waitcustom();
    auto_text = true;
    con = 99;
}

// Runs each step of the long pan with two independent counters. An alarm raises noise_con or
// auto_con to a value that acts, and the action raises it again to one that waits for the next
// alarm.
void obj_ch2_scene11a::boarding_phase() {
    pan_timer += 1;
    if (noise_con == -2) {
        noise_con = -1;
        alarm[2] = 30;
    } else if (noise_con >= 0 && noise_con < 99 && std::fmod(noise_con, 2) == 0) {
        static const char* const noises[8] = {"snd_impact", "snd_coaster_dash", "snd_bump",     "snd_bump",
                                              "snd_bump",  "snd_bump",        "snd_bump",     "snd_impact"};
        snd_play_name(noises[int(noise_con / 2) % 8]);
        noise_con += 1;
        if (noise_con >= 15) noise_con = 99;
        else alarm[2] = 30;
    }
    if (auto_con == -1) {
        auto_con = 0;
        for (double c : {coaster_vrell, coaster_zunka, coaster_akwen})
            if (eng::Instance* i = cart(c)) i->visible = true;
        alarm[1] = 30;
    }
    struct Line {
        const char* who;
        const char* text;
        int n;
    };
    static const Line lines[4] = {{"zunka", "\\E6* What are these things?/%", 1},
                                  {"akwen", "\\EJ* I believe we're meant to ride them!/%", 2},
                                  {"akwen", "\\E2* Maybe they go to that fountain!/%", 3},
                                  {"zunka", "\\E7* Then what are we waiting for? Get in!/%", 4}};
    const int odd = int(auto_con);
    if ((odd == 1 || odd == 3 || odd == 5 || odd == 7) && no_box()) {
        auto_con += 1;
        alarm[1] = 75;
        // A retry leaves out the boxes but keeps the alarms, so the timing of this phase stays the
        // same.
        if (shortened == 0) {
            const Line& l = lines[odd / 2];
            scr_speaker(l.who);
            msgsetloc(0, l.text, key(l.n));
            if (obj_dialoguer* d = open_box()) d->zurasu = 1;
        }
    }
    // The lines need about 30 + 4 * 75 = 330 steps, less than the 350 of the pan, so the pan
    // normally decides the end. A box that is still open holds the scene back.
    if (auto_con == 9 && no_box() && pan_timer >= 350) {
        auto_con = 99;
        auto_text = false;
        pan_timer = 0;
        customcon = 0;
        con = 2;
    }
}

void obj_ch2_scene11a::ride_start() {
    end_custom_wait();
    // The camera moves 15 * 30 = 450 px while the carts move 420, so they end up 30 px further
    // left on the screen.
    c_panspeed(15, 0, 30);
    for (double c : {coaster_vrell, coaster_zunka, coaster_akwen}) c_var_lerp_instance(c, "x", 800, 1220, 20);
    c_wait(21);
    c_var_instance(coaster_vrell, "siner_add0", 0.1);
    c_var_instance(coaster_zunka, "siner_add0", 0.08);
    c_var_instance(coaster_akwen, "siner_add0", 0.09);
    c_wait(5);
    c_var_instance(id, "looptrack", 1);
    c_var_instance(id, "loopcity", 1);
    c_wait(46);
    // The retry path puts the rival at x 1650 with the idle sprite and offset -52, just as lead_in
    // leaves him, so battle starts from the same picture either way.
    if (shortened == 1) {
        c_var_instance(coaster_ulwick, "character_sprite", spr("spr_ulwickb_idle"));
        c_var_instance(coaster_ulwick, "character_offset_x", -52);
        c_var_lerp_instance(coaster_ulwick, "x", 1800, 1650, 15);
        c_wait(10);
        c_waitcustom();
        con = 11;
        return;
    }
    // The Queen drops in with her song.
    c_var_instance(queen_actor, "x", 1790);
    c_var_instance(queen_actor, "y", 90);
    c_var_instance(queen_actor, "visible", 1);
    c_var_instance(queen_flame, "visible", 1);
    c_var_lerp_instance(queen_actor, "x", 1790, 1585, 20);
    c_wait(20);
    c_mus2("initloop", "queen.ogg", 0);
    c_wait(20);
    c_msgside("bottom");
    box(10, {{"queen", "6", "* Capture Them! Drop The Cages!"}});
    // The cages fall past the carts and miss.
    const double caps[3] = {capsule0, capsule1, capsule2};
    const double cx[3] = {1110, 1330, 1465};
    for (int i = 0; i < 3; ++i) {
        c_var_instance(caps[i], "x", cx[i]);
        c_var_instance(caps[i], "y", -200);
        c_var_instance(caps[i], "visible", 1);
        // State 2 makes the capsules open from the start, skipping their hum and opening. That
        // also skips the opening sound, so it is queued below.
        c_var_instance(caps[i], "con", 2);
    }
    c_wait(15);
    c_var_instance(queen_actor, "sprite_index", spr("spr_queen_chair_pose"));
    for (double c : caps) c_var_lerp_instance(c, "y", -200, 780, 30);
    c_wait(5);
    c_soundplay("snd_whoosh");
    c_soundplay("snd_capsule_open");
    c_wait(75);
    c_var_instance(queen_actor, "sprite_index", spr("spr_queen_chair_2"));
    ride_pose(coaster_akwen, "spr_akwen_pose");
    box(11, {{"akwen", "M", "* She missed us!"}});
    box(12, {{"queen", "1", "* That Was A Calibration"}});
    box(13, {{"zunka", "C", "* So... you're gonna try again?"}});
    ride_pose(coaster_akwen, "spr_akwen_walk_right");
    queen_emphatic(true);
    c_wait(10);
    box(14, {{"queen", "N", "* I Only Had A Few Cages. Next Plan"}});
    queen_emphatic(false);
    c_wait(30);
    // The twist: she rises and sends her servant in.
    box(15, {{"queen", "1", "* But Now, A Twist. Servant, Come Forth"}});
    c_var_lerp_instance(queen_actor, "y", 90, 4, 15);
    c_wait(10);
    ride_pose(coaster_zunka, "spr_zunka_surprised");
    c_var_instance(coaster_ivrana, "animate", 0);
    c_var_lerp_instance(coaster_ivrana, "x", 1890, 1490, 20);
    c_wait(12);
    c_var_instance(coaster_ivrana, "siner_add0", 0.1);
    c_wait(30);
    ride_pose(coaster_ivrana, "spr_ivrana_hand_mouth_dw");
    box(17, {{"ivrana", "4", "* I'm sorry, everyone...!"}, {"zunka", "6", "* Ivrana!"}});
    ride_pose(coaster_ivrana, "spr_ivrana_walk_left_dw");
    ride_pose(coaster_zunka, "spr_zunka_slouch");
    box(18, {{"ivrana", "M", "* Um... hi, Zunka."},
             {"zunka", "C", "* H-hey."},
             {"ivrana", "M", "* So... how have you been?"},
             {"zunka", "K", "* Fine. You know. Riding a coaster."},
             {"ivrana", "M", "* Right. Me too."},
             {"zunka", "K", "* ...Yeah."}});
    c_wait(90);
    box(19, {{"queen", "D", "* This Is Going Nowhere. Next One!"}});
    c_mus("free");
    c_var_instance(coaster_ulwick, "animate", 1);
    // He heads for x 1490, the very place Ivrana's cart holds. The crash sounds after 10 of the 15
    // steps, just before he gets there.
    c_var_lerp_instance(coaster_ulwick, "x", 1890, 1490, 15);
    c_wait(10);
    c_soundplay("snd_impact");
    c_shake();
    c_var_instance(coaster_ulwick, "siner_add0", 0.1);
    c_var_instance(coaster_ivrana, "siner_add0", 0);
    ride_pose(coaster_ivrana, "spr_ivrana_shocked_dw");
    // Stopping here gives step the moment to fling Ivrana's cart away while nothing else is
    // queued.
    c_waitcustom();
    con = 3;
}

// The Queen's emphatic pose, her flame with her; false takes her back to her chair.
void obj_ch2_scene11a::queen_emphatic(bool on) {
    c_var_instance(queen_actor, "sprite_index", spr(on ? "spr_queen_chair_ohoho_1" : "spr_queen_chair_2"));
    // Without this the new sprite would carry on from the frame the old one had reached.
    c_var_instance(queen_actor, "image_index", 0);
    c_var_instance(queen_flame, "sprite_index", spr(on ? "spr_queen_chair_flame_ohoho" : "spr_queen_chair_flame"));
    if (on) c_soundplay("snd_queen_laugh");
}

// The rival, animated while he talks and still between his lines.
void obj_ch2_scene11a::rival_talks(bool on) { c_var_instance(coaster_ulwick, "animate", on ? 1 : 0); }

// One box of his boast, his rider talking through it.
void obj_ch2_scene11a::rival_line(int n, std::initializer_list<Say> says) {
    rival_talks(true);
    box(n, says);
    rival_talks(false);
}

void obj_ch2_scene11a::speech() {
    // Releases the stop at the end of ride_start. Each end_custom_wait answers one c_waitcustom;
    // lead_in has none because this method does not end on one.
    end_custom_wait();
    ride_pose(coaster_zunka, "spr_zunka_shocked");
    ride_pose(coaster_akwen, "spr_akwen_startled");
    box(20, {{"ulwick", "2", "* Fear not, Ivrana!"},
             {"ulwick", "6", "* Your knight has come for you!"},
             {"ulwick", "F", "* ...Though you seem to have left already."}});
    ride_pose(coaster_zunka, "spr_zunka_walk_right_dw_unhappy");
    ride_pose(coaster_akwen, "spr_akwen_walk_right_unhappy");
    c_mus("free_all");
    c_mus2("initloop", "ulwick_theme.ogg", 0);
    box(21, {{"zunka", "5", "* The Queen took HIM on!?"}});
    // Box numbers name the text keys, not the order: 34 is shown here, between 21 and 22.
    box(34, {{"queen", "1", "* I Did Not Ask Him To Come"}});
    rival_line(22, {{"ulwick", "1", "* I am the Queen's new right hand!"}});
    rival_line(23, {{"ulwick", "E", "* And soon I shall be even more!"},
                    {"zunka", "C", "* More... what?"},
                    {"queen", "M", "* (More Annoying, Probably)"}});
    rival_line(24, {{"ulwick", "E", "* The Queen alone sees what I truly am!"}});
    rival_line(25, {{"ulwick", "2", "* Together we shall rule the world!"}});
    rival_line(26, {{"ulwick", "J", "* A world run by geniuses!"},
                    {"ulwick", "K", "* Geniuses like me!"},
                    {"ulwick", "E", "* Mostly me, in fact!"}});
    rival_line(27, {{"ulwick", "7", "* Not by the likes of you inferior lot!"}});
    // Switched by hand instead of through rival_line, so he keeps moving through Akwen's reply and
    // stops only after it.
    rival_talks(true);
    box(28, {{"ulwick", "1", "* Ivrana and I are the key to it all!"},
             {"ulwick", "E", "* Our power as people of the light world!"}});
    ride_pose(coaster_akwen, "spr_akwen_pose");
    c_wait(10);
    box(29, {{"akwen", "K", "* I think the word she used was \"tools\"."}});
    ride_pose(coaster_akwen, "spr_akwen_walk_right");
    rival_talks(false);
    c_wait(10);
    box(30, {{"ulwick", "I", "* She said \"key\"! Didn't you, my Queen!?"}});
    queen_emphatic(true);
    c_wait(10);
    box(31, {{"queen", "O", "* Yes. Key. I Definitely Said Key"}});
    queen_emphatic(false);
    c_wait(10);
    box(32, {{"akwen", "E", "* Ulwick, I think she is using you."},
             {"ulwick", "6", "* The Queen said you would say that!"}});
    queen_emphatic(true);
    box(33, {{"queen", "O", "* Yes. I Predicted That Perfectly"}});
    queen_emphatic(false);
    c_wait(10);
    rival_talks(true);
    c_msc(1109);
    c_talk_wait();
    // No branch of step matches 6, so nothing more is queued until con is 10 and lead_in runs.
    con = 6;
}

void obj_ch2_scene11a::lead_in() {
    c_var_instance(coaster_ulwick, "character_sprite", spr("spr_ulwickb_jump_loop"));
    // The offsets belong to the sprite and have to change with it: the jump needs -25 in y, and
    // the idle pose further down goes back to 0.
    c_var_instance(coaster_ulwick, "character_offset_x", -52);
    c_var_instance(coaster_ulwick, "character_offset_y", -25);
    rival_talks(true);
    c_wait(12);
    c_soundplay("snd_power");
    c_wait(28);
    c_soundplay("snd_capsule_open");
    c_wait(12);
    c_var_instance(coaster_ulwick, "character_sprite", spr("spr_ulwickb_idle"));
    c_var_instance(coaster_ulwick, "character_offset_y", 0);
    c_wait(10);
    box(40, {{"ulwick", "7", "* Now face me, Vrell! On the track!"}});
    // Both moves start where earlier ones ended, y 4 and x 1490. Any other start value would make
    // the figure jump.
    c_var_lerp_instance(queen_actor, "y", 4, -296, 30);
    c_var_lerp_instance(coaster_ulwick, "x", 1490, 1650, 15);
    c_mus2("volume", 0, 15);
    c_wait(16);
    c_waitcustom();
    con = 11;
}

void obj_ch2_scene11a::battle() {
    // Set before the battle begins, so that after a game over create finds it and takes the short
    // path.
    global.tempflag[kRetryScene11a] = 1;
    snd_free_all();
    global.flag[velflags::battlemusic] = 1;
    eng::world().create<obj_ulwick_encounter_setup>(0, 0);
    // Comes after the setup is created, so a backdrop made by the setup is removed as well.
    eng::with<obj_battleback>([](obj_battleback& b) { b.instance_destroy(); });
    // The queue stays stopped for the whole battle; after_battle releases it.
    customcon = 0;
    wait_then(12, 30);
}

void obj_ch2_scene11a::after_battle() {
    for (double c : {coaster_vrell, coaster_zunka, coaster_akwen, coaster_ulwick})
        if (eng::Instance* i = cart(c)) i->visible = true;
    smokecon = 1;
    global.flag[velflags::norecruit] = 0;
    customcon = 0;
    end_custom_wait();
    if (eng::Instance* u = cart(coaster_ulwick)) {
        // These act at once, while the c_ calls around them wait for their turn, so he looks
        // beaten before his line opens.
        u->set_var("character_sprite", double(spr("spr_ulwick_coaster_hurt")));
        u->set_var("character_offset_x", 5.0);
        u->set_var("character_offset_y", 3.0);
    }
    c_var_instance(coaster_ulwick, "animate", 0);
    c_var_instance(coaster_vrell, "siner_add0", 0.1);
    c_var_instance(coaster_zunka, "siner_add0", 0.08);
    c_var_instance(coaster_akwen, "siner_add0", 0.09);
    c_var_instance(coaster_ulwick, "siner_add0", 0.09);
    c_msgside("bottom");
    box(41, {{"ulwick", "3", "* That's not fair! My Queen, save me!"}});
    c_soundplay("snd_badexplosion");
    c_var_instance(id, "explosion", 1);
    c_wait(5);
    c_var_instance(ul_actor, "visible", 1);
    c_var_instance(coaster_ulwick, "visible", 0);
    if (eng::Instance* u = cart(coaster_ulwick)) {
        // The cart's position is read now and stored in the queue. This holds because nothing
        // queued before it moves the cart.
        c_var_instance(ul_actor, "x", double(u->x) - 30);
        c_var_instance(ul_actor, "y", double(u->y));
        c_var_lerp_instance(ul_actor, "y", double(u->y), double(u->y) - 150, 15);
    }
    c_wait(15);
    c_waitcustom();
    wait_then(15, 30);
}

void obj_ch2_scene11a::ending() {
    end_custom_wait();
    c_wait(60);
    // lead_in left her at y -296, so she is placed anew before she slides in.
    c_var_instance(queen_actor, "x", 1790);
    c_var_instance(queen_actor, "y", 90);
    c_var_instance(queen_actor, "visible", 1);
    c_var_instance(queen_actor, "image_speed", 0.25);
    c_var_lerp_instance(queen_actor, "x", 1790, 1585, 10);
    c_wait(15);
    c_msgside("bottom");
    box(50, {{"queen", "D", "* Good Riddance. Oh, And Party"}});
    box(51, {{"queen", "1", "* This Roller Coaster Is Not Finished Yet"},
             {"queen", "1", "* There Is One More Stretch Of Track"},
             {"queen", "A", "* I Built It Myself. Just Now"},
             {"queen", "9", "* It Has No End. Well. It Has One"},
             {"queen", "1", "* A Very Sudden One"}});
    ride_pose(coaster_zunka, "spr_zunka_shocked");
    box(52, {{"zunka", "H", "* Wait, what does THAT mean!?"}});
    box(53, {{"queen", "1", "* Bye"}});
    queen_emphatic(true);
    c_var_instance(queen_actor, "image_speed", 0.1);
    c_var_lerp_instance(queen_actor, "y", 90, -210, 30);
    c_mus2("volume", 0, 30);
    c_wait(45);
    c_mus("free_all");
    c_soundplay("snd_bump");
    ride_pose(coaster_zunka, "spr_zunka_startled");
    ride_pose(coaster_akwen, "spr_akwen_surprised");
    c_var_instance(id, "stoplooptrack", 1);
    for (double c : {coaster_vrell, coaster_zunka, coaster_akwen}) {
        c_var_lerp_instance(c, "x", 1220, 1650, 40);
        c_var_instance(c, "siner_add0", 0);
    }
    c_panspeed(15, 0, 40);
    c_wait(20);
    // The white starts 20 steps into the carts' 40-step run and takes 20 itself, so it is full
    // just as they reach 1650.
    c_var_lerp_instance(id, "whiteall", 0, 1, 20);
    c_wait(20);
    c_soundplay("snd_bump");
    c_wait(60);
    c_var_lerp_instance(id, "blackall", 0, 1, 80);
    c_var_instance(id, "hide_border", 1);
    c_wait(60);
    c_soundplay("snd_impact");
    c_wait(120);
    c_actortovrell();
    c_actortocaterpillar();
    c_terminatekillactors();
    // con reaches 50 long before this queue has played out, which is why step also waits for the
    // cutscene master to be gone before leaving.
    wait_then(49, 30);
}

void obj_ch2_scene11a::leave() {
    // No branch matches 60, so the room change is asked for once.
    con = 60;
    snd_free_all();
    // Never lowers the progress. At 64 or more, create removes the scene on a later visit.
    global.plot = std::max(global.plot, 64.0);
    // No fade and no entrance: the black overlay covers the change.
    eng::world().goto_room(ow::room_index_by_name("room_dw_city_intro"));
}

void obj_ch2_scene11a::effects() {
    if (smokecon == 1) {
        // Smoke rises from the beaten cart every 16 steps until the queued explosion is heard,
        // which ties its end to the queue without a shared timer.
        if (snd_is_playing(snd_find("snd_badexplosion"))) {
            smokecon = 0;
        } else if (++smoketimer >= 16) {
            smoketimer = 0;
            if (eng::Instance* u = cart(coaster_ulwick)) {
                auto* s = eng::world().create<obj_ulwick_smoke>(u->x + 50, u->y + 60);
                s->depth = u->depth + 1;
            }
        }
    }
    if (explosion > 0) {
        if (explodetimer < 0 || !inst(explosion_marker)) {
            // A negative explodetimer means that no marker has been made. It ends on 0, so the
            // explosion plays once per scene instance.
            if (explodetimer < 0) {
                obj_marker* m = scr_dark_marker_animated(1650, 155, spr("spr_realisticexplosion"), 1);
                m->image_xscale = m->image_yscale = 2.65;
                if (eng::Instance* u = inst(ul_actor)) m->depth = u->depth + 100;
                explosion_marker = m->id;
                explodetimer = 0;
            }
        } else if (eng::Instance* m = inst(explosion_marker)) {
            // A shorter placeholder strip never reaches frame 16: its time runs out instead.
            if (m->image_index >= 16 || ++explodetimer >= 60) {
                m->instance_destroy();
                explosion = explodetimer = 0;
            }
        }
    }
    loopcity = looptrack = stoplooptrack = false;
}

// White is drawn before black, so the final fade darkens the white picture. Both start 10 px
// outside the camera's corner, which keeps the edges covered if the view shakes a little.
void obj_ch2_scene11a::draw() {
    const double vx = camerax(), vy = cameray();
    if (whiteall > 0) {
        eng::draw_set_alpha(whiteall);
        eng::draw_set_colour(eng::c_white);
        eng::draw_rectangle(vx - 10, vy - 10, vx + 660, vy + 500, false);
    }
    if (blackall > 0) {
        eng::draw_set_alpha(blackall);
        eng::draw_set_colour(eng::c_black);
        eng::draw_rectangle(vx - 10, vy - 10, vx + 660, vy + 500, false);
    }
    // Alpha and colour are shared drawing state; left changed, they would tint whatever is drawn
    // next.
    eng::draw_set_alpha(1);
    eng::draw_set_colour(eng::c_white);
}
