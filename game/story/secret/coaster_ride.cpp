// The final form's ambush in the basement's east hall: it crashes down in front of Vrell,
// drives Vrell across the hall, is chased off by Zunka and Akwen and loads the party into its
// runaway carts; on the ride it teaches the yellow heart's shot and fights the party. A retry
// after a game over skips straight to the carts.
#include <string>

#include "engine/core/world.h"
#include "engine/render/draw.h"
#include "engine/render/sprite_query.h"
#include "game/battle/battle_start.h"
#include "game/battle/bullets/bullets.h"
#include "game/battle/enemy/enemy.h"
#include "game/battle/obj_battlecontroller.h"
#include "game/battle/present/backdrop.h"
#include "game/battle/present/encounterbasic.h"
#include "game/battle/present/heroes.h"
#include "game/battle/present/spells_offense.h"
#include "game/bosses/finalform/carts.h"
#include "game/bosses/finalform/finalform.h"
#include "game/core/find.h"
#include "game/core/flags.h"
#include "game/core/interact_states.h"
#include "game/core/sound.h"
#include "game/core/view.h"
#include "game/cutscene/actor.h"
#include "game/cutscene/master.h"
#include "game/cutscene/scenes.h"
#include "game/fx/coaster.h"
#include "game/overworld/camera.h"
#include "game/overworld/caterpillar.h"
#include "game/overworld/markers.h"
#include "game/overworld/obj_mainchara.h"
#include "game/overworld/ow_bridge.h"
#include "game/state/globals.h"
#include "game/story/secret/secret.h"
#include "game/text/obj_dialoguer.h"
#include "game/text/obj_writer.h"
#include "game/battle/present/blcon.h"
#include <cmath>
#include "game/util/helpers.h"
#include "game/util/tweens.h"

VEL_REGISTER(obj_ch2_sceneex2) { story_scene::fields(f); }

namespace {

// Tempflag: the ride's battle was started this run, so a retry plays the short version.
constexpr size_t kRetrySceneex2 = 32;
constexpr double kEncounter = 61;

// key(30) ends in "30_0": in this scene every message has a number of its own, even inside a box
// of several messages.
std::string key(int n) { return "obj_ch2_sceneex2_slash_Step_0_gml_" + std::to_string(n) + "_0"; }

// The wait for the box to close is part of the line, so a pose queued between two lines shows only
// once the first has been read.
void boss_line(const std::string& text, int n) { queue_line("jneo", text, key(n)); }

// The boss is kept as an id and looked up at each use; the callers test the result for null, as it
// may be gone.
obj_jubbert_neo_enemy* boss_of(double id) { return eng::get<obj_jubbert_neo_enemy>(int(id)); }

void pose(double boss, double p, double h = -2) {
    c_var_instance(boss, "partmode", eng::Value(p));
    // -1 is a head frame that queue_long() really passes, so the default for "leave the head
    // alone" has to lie below it.
    if (h > -2) c_var_instance(boss, "headforceframe", eng::Value(h));
}

// Carts wait hidden, 500 pixels above the view. The queue gives them their place on the track and
// shows them, in the short version as well as the long one.
obj_coaster* make_cart(double type, double depth) {
    auto* c = eng::instance_create<obj_coaster>(0, cameray() - 500);
    c->type = type;
    c->depth = depth;
    c->visible = false;
    return c;
}

// One layer tiled across the view from its anchor.
void band(int sprite, double anchor, double top, double xs, double ys, double alpha) {
    const double w = eng::sprite_get_width(sprite) * xs;
    // A zero width would divide by zero below and leave the loop without progress.
    if (w <= 0) return;
    const double left = camerax();
    // Moves the anchor by whole tiles to the last position at or left of the view's edge. With
    // left 0 and w 300, an anchor of 100 becomes -200 and one of -700 becomes -100, so the anchor
    // may drift any distance and the view stays covered.
    double x = anchor - std::ceil((anchor - left) / w) * w;
    for (; x < left + 640; x += w) eng::draw_sprite_ext(sprite, 0, x, top, xs, ys, 0, eng::c_white, alpha);
}

}  // namespace

// When the gate fails the object is not destroyed; it stays with con at -1, which no branch of
// step() answers to.
void obj_ch2_sceneex2::create() {
    con = -1;
    customcon = 0;
    depth = 99000;
    if (!in_chapter() || global.flag[velflags::salesmanprogress] < 8) return;
    shortened = global.tempflag[kRetrySceneex2].num() == 1;
    // The trigger is p->x <= start_xpos, so adding 100 on a retry starts the scene 100 pixels
    // sooner for a player coming from the right.
    start_xpos = x + (shortened ? 100 : 0);
    con = 1;
    // Vrell enters the hall alone; set_up() brings characters 2 and 3 back and makes new followers
    // for them.
    scr_losechar();
    drop_followers();
    // The scene itself has depth 99000, so the track it draws lies behind all three carts.
    coaster_vrell = make_cart(0, 90000)->id;
    coaster_zunka = make_cart(1, 80000)->id;
    coaster_akwen = make_cart(2, 70000)->id;
}

// The states run 1, 2, 4, 5, 6, 7 up to the battle, 8 and 9 during it, then 10 to 13, 49, 50, 59
// and 60. Most gaps are wait_then(): it sets one number and the alarm adds 1, so the branch that
// follows tests the next number. A retry goes from 2 straight to 5.
void obj_ch2_sceneex2::step() {
    obj_mainchara* p = player();
    if (con == 1 && p && p->x <= start_xpos) {
        if (!shortened)
            for (double pitch : {0.4, 0.6, 0.8}) snd_play_name_x("snd_coaster_dash", 1, pitch);
        con = 2;
        take_control(3);
        // On a first run it falls from y -300 under gravity 4 until landing() stops it. On a retry
        // gravity is 0 and it hangs above the view.
        auto* b = eng::instance_create<obj_jubbert_neo_enemy>(p->x, -300);
        b->myself = 1;
        b->facing = -1;
        b->gravity = shortened ? 0 : 4;
        b->shadow_amount = shortened ? 0 : 1;
        b->partmode = 30;
        jneo = b->id;
    }
    if (con == 2) landing();
    if (con == 5) set_up();
    // Called in every state, because the queue sets the fields it watches at its own pace,
    // independent of `con`.
    pokes();
    // The long queue stops at two custom waits. The first comes with special_scene at 1 and
    // belongs to pokes(); only the one reached with special_scene at 0 starts the battle.
    if (con == 7 && customcon == 1 && special_scene == 0) battle_start();
    if (con == 9) {
        const auto* bc = eng::find<obj_battlecontroller>();
        // `con` rests at 9 for as long as the battle's intro is not 2. Five frames after that the
        // state moves on and the battle is taken down.
        if (bc && bc->intro == 2) {
            con = 10;
            eng::with<o_coaster_hero_jneo>([](o_coaster_hero_jneo& h) { h.lerpstate = 2; });
            alarm[0] = 5;
        }
    }
    if (con == 11) {
        wait_then(12, 10);
        eng::with<obj_bulletparent>([](obj_bulletparent& b) { b.instance_destroy(); });
        eng::with<obj_battleback>([](obj_battleback& b) { b.destroy_ = 1; });
        eng::with<obj_battlecontroller>([](obj_battlecontroller& b) { b.instance_destroy(); });
        // battle_start() loaded this song. The field song is set to volume 0 before it resumes, so
        // it comes back silent and rises over 20 frames instead of bursting in.
        snd_free(global.batmusic[0]);
        snd_volume(global.currentsong[1], 0, 0);
        snd_resume(global.currentsong[1]);
        mus_volume(global.currentsong[1], 1, 20);
    }
    if (con == 13 && (!eng::exists<obj_battlecontroller>() || forcend == 1)) {
        wait_then(49, 30);
        // battle_start() hid the carts; they come back in the same step in which the battle's
        // heroes are removed.
        for (double c : {coaster_vrell, coaster_zunka, coaster_akwen})
            if (eng::Instance* car = inst(c)) car->visible = true;
        eng::with<obj_heroparent>([](obj_heroparent& h) { h.instance_destroy(); });
        // The queue still stands at its last c_waitcustom. Without this the commands added at
        // state 50 would never be reached and queue_done() would stay false.
        end_custom_wait();
        eng::with<obj_dialoguer>([](obj_dialoguer& d) { d.side = 1; });
    }
    if (con == 50 && no_box()) {
        wait_then(59, 30);
        c_actortovrell();
        c_terminatekillactors();
    }
    if (con == 60 && queue_done()) {
        con = -1;
        global.interact = interact::free;
        global.facing = 0;
        eng::with<obj_jubbert_neo_enemy>([](obj_jubbert_neo_enemy& e) { e.instance_destroy(); });
        global.fighting = 0;
        eng::world().goto_room(ow::room_index_by_name("room_dw_mansion_b_east_a"));
    }
}

// Runs every step in state 2 and changes nothing until the falling boss is close enough, then
// stops it, throws Vrell to the right and moves on.
void obj_ch2_sceneex2::landing() {
    obj_mainchara* p = player();
    obj_jubbert_neo_enemy* b = boss_of(jneo);
    // Shared by both versions: the camera has to keep working although take_control() has already
    // given the input to the scene. set_up() removes it once the queue does the panning.
    auto camera_for_scene = [] {
        eng::with<obj_camera_area>([](obj_camera_area& a) { a.instance_destroy(); });
        eng::with<obj_camera_advanced>([](obj_camera_advanced& c) {
            c.ignoreFreeze = 1;
            c.ignoreCutscene = 1;
        });
    };
    if (shortened) {
        camera_for_scene();
        // set_up() is tested right after landing() in step(), so a retry gets its queue in this
        // same step.
        con = 5;
        return;
    }
    // Waits until the boss is no more than 120 pixels above Vrell: with Vrell at y 216 that is
    // from y 96 on. `con` is left at 2, so the test repeats.
    if (!p || !b || b->y < p->y - 120) return;
    camera_for_scene();
    snd_play_name("snd_hurt1");
    snd_play_name("snd_damage");
    b->gravity = 0;
    b->set_vspeed(0);
    p->fun = 1;
    p->sprite_index = spr("spr_vrell_dw_landed");
    p->image_speed = 0;
    // 18 / 0.8 is 22.5, so the slide ends in its 23rd frame, inside the 30 frames before set_up()
    // clears the speed and friction.
    p->set_hspeed(18);
    p->friction = 0.8;
    wait_then(4, 30);
}

// Turns the field into a stage: the player is frozen, the party restored, the empty carts and the
// cast created, and the queue filled from start to end in one step. Afterwards `con` reaches 7 and
// waits there for the queue to ask for the battle.
void obj_ch2_sceneex2::set_up() {
    eng::with<obj_camera_advanced>([](obj_camera_advanced& c) { c.instance_destroy(); });
    obj_mainchara* p = player();
    if (p) {
        p->cutscene = 1;
        p->set_hspeed(0);
        p->friction = 0;
        p->fun = 0;
    }
    scr_getchar(2);
    scr_getchar(3);
    if (p) {
        // Both followers have to exist before cast_party(), which makes their actors. They start
        // hidden and 300 pixels above the view, so nobody sees them appear.
        scr_makecaterpillar(p->x + 60, cameray() - 300, 2, 0)->visible = false;
        scr_makecaterpillar(p->x + 100, cameray() - 300, 3, 1)->visible = false;
    }
    const double depths[3] = {98900, 98000, 98000};
    double* empties[3] = {&coaster_empty1, &coaster_empty2, &coaster_empty3};
    for (int i = 0; i < 3; ++i) {
        obj_marker* m = scr_dark_marker(-100, -100, spr("spr_coaster_shared_front"));
        m->depth = depths[i];
        *empties[i] = m->id;
    }
    begin_queue();
    cast_party();
    wait_then(6, 30);
    // Their actors wait unseen left of the view until queue_short() or queue_long() places and
    // shows them.
    for (double a : {zu, ak}) {
        if (a < 0) continue;
        c_sel(a);
        c_setxy(camerax() - 200, 200);
        c_visible(0);
    }
    if (shortened) queue_short();
    else queue_long();

    // Both versions close the same way.
    c_wait(30);
    if (shortened) {
        c_sel(vr);
        c_facing("r");
    } else {
        // Each key(...) is a temporary string; it lives until the end of this whole call, so the
        // pointers stay valid while the box is queued.
        queue_box("jneo", {{"* WOWIE! WHAT A BIG SHOT, KIDDO!/", key(30).c_str()},
                           {"* AND NOW, FOR MY FAVOURITE CUSTOMERS.../", key(31).c_str()},
                           {"* A VERY SPECIAL DEAL!/", key(32).c_str()},
                           {"* YOUR SOULS, FOR A RIDE THAT NEVER ENDS!/%", key(33).c_str()}});
    }
    c_mus("free_all");
    c_soundplay(eng::Value("snd_jneo_laugh"));
    if (!shortened) {
        pose(jneo, 41);
        c_wait(90);
    } else {
        // A retry has skipped the boarding, so the track and the carts are put in place here
        // behind a fade. End heights, speed and cart spots are the same as in queue_long() and
        // have to be changed in both.
        c_fadeout(5);
        c_wait(15);
        c_pan(1640, 0, 15);
        // The queue reaches the fields by name. Renaming one in the class without changing these
        // strings would not be caught by the compiler.
        c_var_lerp_instance(id, "trackspeed", 0.0, -15, 15);
        c_var_lerp_instance(id, "tracky0", 180.0, 70, 15);
        c_var_lerp_instance(id, "tracky1", 240.0, 150, 15);
        c_var_lerp_instance(id, "tracky2", 300.0, 230, 15);
        c_wait(15);
        const double carts[3] = {coaster_vrell, coaster_zunka, coaster_akwen};
        const double spots[3][2] = {{1721, 60}, {1718, 125}, {1727, 215}};
        for (int i = 0; i < 3; ++i) {
            c_var_instance(carts[i], "x", eng::Value(spots[i][0]));
            c_var_instance(carts[i], "y", eng::Value(spots[i][1]));
            c_var_instance(carts[i], "visible", eng::Value(1.0));
        }
        c_actortovrell();
        c_actortocaterpillar();
        c_wait(15);
        c_fadein(5);
    }
    c_actortovrell();
    c_actortocaterpillar();
    // Holds the queue open, and the master with it, for the whole battle; step() releases it at
    // state 13.
    c_waitcustom();
}

void obj_ch2_sceneex2::queue_short() {
    if (zu >= 0) {
        c_sel(zu);
        c_setxy(300, 173);
        c_visible(1);
        c_facing(eng::Value("zunkaunhappy"));
        c_walkdirect(680, 173, 35);
    }
    if (ak >= 0) {
        c_sel(ak);
        c_setxy(300, 230);
        c_visible(1);
        c_facing(eng::Value("akwenunhappy"));
        c_walkdirect(640, 230, 35);
    }
    // Five frames longer than the 35-frame runs, so both have arrived when the common ending
    // starts.
    c_wait(40);
}

void obj_ch2_sceneex2::queue_long() {
    // Read once, while the queue is built. The dashes are measured from this spot and do not
    // follow Vrell, who is moved along meanwhile.
    const double X = player() ? player()->x : x;
    c_pannable(1);
    c_panspeed(-3, 0, 30);
    c_wait(30);
    // Vrell stays down where the landing threw him until he gets up to face it.
    c_sel(vr);
    c_autowalk(0);
    c_sprite(spr("spr_vrell_dw_landed"));
    c_imageindex(0);
    for (int i = 0; i < 3; ++i) {
        c_var_instance(jneo, "shake_head", eng::Value(1.0));
        c_wait(30);
    }
    c_fadeout(5);
    c_wait(30);
    // Boss and Vrell are moved to their places while the screen is dark; the light returns only
    // with the c_fadein after the first line.
    c_var_instance(jneo, "y", eng::Value(115.0));
    pose(jneo, 31);
    c_wait(60);
    c_sel(vr);
    c_setxy(830, 216);
    c_msgside("bottom");
    boss_line("* OHHH... THIS FEELS GOOD. THIS FEELS REAL GOOD./%", 1);
    pose(jneo, 33);
    c_wait(1);
    c_var_lerp_instance(jneo, "shadow_amount", 1.0, 0, 30);
    c_wait(30);
    pose(jneo, 1);
    c_fadein(5);
    c_wait(5);
    c_mus("free_all");
    c_mus2("initloop", eng::Value("jubbert_neo_meeting.ogg"), eng::Value(0.0));
    c_mus2("pitch", eng::Value(1.3), eng::Value(0.0));
    boss_line("* HEY THERE, KIDDO! IT'S ME! YOUR OLD PAL!/%", 2);
    pose(jneo, 15, 2);
    boss_line("* AND LOOK AT ME NOW! I'M BIG!/%", 3);
    pose(jneo, 16, 1);
    boss_line("* BIGGER THAN BIG!/%", 4);
    pose(jneo, 17, 2);
    boss_line("* THE BIGGEST THERE EVER WAS!/%", 5);
    c_sel(vr);
    c_autowalk(1);
    c_facing("l");
    pose(jneo, 1, 1);
    boss_line("* I'VE GOT POWER NOW, KIDDO! REAL POWER!/%", 40);
    pose(jneo, 1, 0);
    boss_line("* NO MORE STRINGS TELLING ME WHAT TO SELL!/%", 6);
    pose(jneo, 1, -1);
    boss_line("* NOBODY PULLS ME AROUND ANYMORE!/%", 41);
    // It doubts itself for a moment, looking away.
    pose(jneo, 1, 0);
    c_var_instance(jneo, "facing", eng::Value(1.0));
    boss_line("* ...RIGHT? NOBODY?/%", 42);
    pose(jneo, 22, 2);
    boss_line("* NO MORE HANDS IN THE DARK! NO MORE!/%", 7);
    pose(jneo, 1, 1);
    c_var_instance(jneo, "facing", eng::Value(-1.0));

    // Four dashes to the right; the camera and Vrell are driven before it.
    struct Dash {
        double from, to, frames, pan, panframes;
    };
    // Each dash starts where the last one ended: with X at 800 the boss goes to 1000, 1230 and
    // 1430. Vrell walks one frame longer than the camera pans, 200 pixels against 192 in the first
    // round. The fourth dash is written out below the loop.
    const Dash dashes[3] = {{0, 200, 30, 8, 24}, {200, 430, 30, 10, 24}, {430, 630, 15, 12, 14}};
    for (int i = 0; i < 3; ++i) {
        const Dash& d = dashes[i];
        if (i == 1) pose(jneo, 21);
        if (i == 2) pose(jneo, 23, 1);
        c_soundplay_x(eng::Value("snd_coaster_dash"), 1, 0.5);
        c_var_lerp_instance(jneo, "x", X + d.from, X + d.to, d.frames);
        c_wait(d.frames);
        c_panspeed(d.pan, 0, d.panframes);
        c_sel(vr);
        c_autowalk(0);
        c_imagespeed(0.25);
        c_walk("r", d.pan, d.panframes + 1);
        // One frame more than Vrell's walk, so the animation stops after the walk is over.
        c_wait(d.panframes + 2);
        c_imagespeed(0);
        boss_line(i == 0 ? "* KIDDO!/%" : i == 1 ? "* KIDDO! KIDDO! KIDDO! I NEED YOU!/%"
                                                  : "* BE BIG WITH ME, KIDDO!/%",
                  8 + i);
    }
    pose(jneo, 24, 2);
    queue_box("jneo", {{"* I CAN SEE IT NOW, KIDDO! PAST THE DARK!/", key(43).c_str()},
                       {"* PAST THE STRINGS! PAST THE HANDS!/", key(44).c_str()},
                       {"* AND IT'S ALL SO BRIGHT OUT THERE!/%", key(45).c_str()}});
    pose(jneo, 25, 0);
    c_soundplay_x(eng::Value("snd_coaster_dash"), 1, 0.5);
    c_var_lerp_instance(jneo, "x", X + 600, X + 740, 5);
    c_wait(8);
    c_sel(vr);
    c_autowalk(0);
    c_sprite(spr("spr_vrell_dw_landed"));
    // From here on places are fixed room coordinates and no longer depend on X.
    c_var_lerp_instance(vr_actor, "x", 1430.0, 1590, 10);
    c_soundplay(eng::Value("snd_hurt1"));
    c_wait(30);
    boss_line("* ALL THE WAY UP TO HEAVEN!/%", 11);
    c_panspeed(5, 0, 10);
    c_var_lerp_instance(jneo, "x", 1380.0, 1300, 10);
    pose(jneo, 3, 0);
    boss_line("* ALL I NEED IS ONE LITTLE THING.../%", 12);
    pose(jneo, 13, 1);
    boss_line("* YOUR SOUL, KIDDO!/%", 13);
    // A lerp does not hold up the queue: x and y move at the same time, and the wait of 120
    // further down lets both finish.
    c_var_lerp_instance(jneo, "x", 1300.0, 1420, 120);
    c_var_lerp_instance(jneo, "y", 115.0, 140, 120);
    c_soundplay(eng::Value("snd_jneo_laugh"));
    c_wait(120);
    c_mus("free_all");

    // Zunka's spell knocks it away and the two come running.
    c_soundplay_x(eng::Value("snd_rudebuster_swing"), 0.8, 0.9);
    // The queue only raises a field on this scene; pokes() sees it in the next step it runs and
    // makes the bolt. The flight 15 frames later works the same way through jneo_fly.
    c_var_instance(id, "rudebuster", eng::Value(1.0));
    c_wait(15);
    pose(jneo, 20);
    c_var_instance(id, "jneo_fly", eng::Value(1.0));
    c_wait(45);
    if (zu >= 0) {
        c_sel(zu);
        c_setxy(1000, 173);
        c_visible(1);
        c_facing(eng::Value("zunkaunhappy"));
        c_walkdirect(1300, 173, 20);
    }
    if (ak >= 0) {
        c_sel(ak);
        c_setxy(1000, 230);
        c_visible(1);
        c_facing(eng::Value("akwenunhappy"));
        c_walkdirect(1200, 230, 20);
    }
    c_wait(45);
    queue_line("zunka", "* Vrell!/%", key(14));
    if (zu >= 0) {
        c_sel(zu);
        c_walkdirect(1550, 173, 20);
    }
    if (ak >= 0) {
        c_sel(ak);
        c_walkdirect(1506, 230, 20);
    }
    c_pan(1258, 0, 20);
    c_wait(22);
    queue_box("zunka", {{"* What the heck was THAT!?/", key(15).c_str()},
                        {"* We came down because we were worried about you!/%", key(16).c_str(), "akwen", "0"}});
    for (double a : {zu, ak}) {
        if (a < 0) continue;
        c_sel(a);
        c_emote("!", 30);
    }
    c_shake();
    // Makes draw() black out everything from x 1630 to the right, until the battle begins.
    c_var_instance(id, "drawblack", eng::Value(1.0));
    c_soundplay_x(eng::Value("snd_impact"), 1, 0.8);
    c_wait(30);
    queue_box("jneo", {{"* AWW, YOU BROUGHT FRIENDS!/", key(17).c_str()},
                       {"* THEN IT'S A FAMILY RIDE!/", key(18).c_str()},
                       {"* ALL ABOARD, FOLKS!/%", key(19).c_str()}});
    c_wait(5);

    // The empty carts race past, and the three are pulled in.
    const double empties[3] = {coaster_empty1, coaster_empty2, coaster_empty3};
    // 30 pixels below the three tracks, which stand at 180, 240 and 300.
    const double ey[3] = {210, 270, 330};
    for (int i = 0; i < 3; ++i) {
        c_var_instance(empties[i], "y", eng::Value(ey[i]));
        c_var_lerp_instance(empties[i], "x", 1100.0, 2000, 30);
    }
    c_soundplay_x(eng::Value("snd_boost"), 1, 0.8);
    c_soundplay_x(eng::Value("snd_boost"), 1, 0.9);
    c_wait(10);
    // The carts' wake tugs the two towards the track.
    if (zu >= 0) {
        c_sel(zu);
        c_autowalk(0);
        c_sprite(spr("spr_zunka_coaster_pulled"));
        c_addxy(0, -15);
        c_var_lerp_instance(zu_actor, "x", 1550.0, 1580, 10, 2, "out");
    }
    if (ak >= 0) {
        c_sel(ak);
        c_autowalk(0);
        c_sprite(spr("spr_akwen_coaster_ride"));
        c_var_lerp_instance(ak_actor, "x", 1496.0, 1600, 10, 2, "out");
    }
    c_wait(30);
    c_pan(1640, 0, 15);
    const double jump_to[3][2] = {{1720, 48}, {1720, 120}, {1720, 244}};
    const double slots[3] = {vr, zu, ak};
    const char* rolls[3] = {"spr_vrell_roll", "spr_zunka_roll", "spr_akwen_roll"};
    for (int i = 0; i < 3; ++i) {
        // The three arrays share one index, so an absent hero is skipped without shifting the
        // landing places of the others.
        if (slots[i] < 0) continue;
        c_sel(slots[i]);
        c_autowalk(0);
        c_sprite(spr(rolls[i]));
        c_imagespeed(0.5);
        c_jump(jump_to[i][0], jump_to[i][1], 40, 40);
    }
    c_soundplay(eng::Value("snd_jump"));
    c_soundplay_x(eng::Value("snd_jump"), 0.9, 0.8);
    // Ten frames more than the 40-frame jumps.
    c_wait(50);
    c_var_lerp_instance(id, "trackspeed", 0.0, -15, 30);
    // The end heights are again 30 below those of the tracks (70, 150, 230), and all lerps take 30
    // frames, so each cart stays on its track while it rises.
    const double from[3] = {210, 270, 330}, to[3] = {100, 180, 260};
    for (int i = 0; i < 3; ++i) {
        c_var_lerp_instance(empties[i], "x", 2000.0, 1700, 30);
        c_var_lerp_instance(empties[i], "y", from[i], to[i], 30);
    }
    c_var_lerp_instance(id, "tracky0", 180.0, 70, 30);
    c_var_lerp_instance(id, "tracky1", 240.0, 150, 30);
    c_var_lerp_instance(id, "tracky2", 300.0, 230, 30);
    c_wait(31);
    c_mus("free_all");
    c_mus2("initloop", eng::Value("shinkansen.ogg"), eng::Value(0.0));
    c_mus2("pitch", eng::Value(2.0), eng::Value(0.0));
    for (double pitch : {0.5, 1.1, 1.4}) c_soundplay_x(eng::Value("snd_tensionhorn"), 0.8, pitch);
    // The actors vanish here and the real carts appear in the loop below, where the empty ones are
    // hidden, with no wait in between, so the change is not noticed.
    for (double s : slots) {
        if (s < 0) continue;
        c_sel(s);
        c_visible(0);
    }
    const double carts[3] = {coaster_vrell, coaster_zunka, coaster_akwen};
    const double spots[3][2] = {{1721, 60}, {1718, 125}, {1727, 215}};
    // Unequal steps keep the three carts from swaying in unison.
    const double sway[3] = {0.1, 0.08, 0.09};
    for (int i = 0; i < 3; ++i) {
        c_var_instance(carts[i], "x", eng::Value(spots[i][0]));
        c_var_instance(carts[i], "y", eng::Value(spots[i][1]));
        c_var_instance(carts[i], "siner_add0", eng::Value(sway[i]));
        c_var_instance(carts[i], "visible", eng::Value(1.0));
        c_var_instance(empties[i], "visible", eng::Value(0.0));
    }
    c_wait(16);
    c_soundplay(eng::Value("snd_impact"));
    c_wait(30);
    queue_box("jneo", {{"* ATTENTION, SHOPPERS! THE STORE IS NOW CLOSING.../", key(20).c_str()},
                       {"* ...FOREVER! AHAHAHA!/%", key(21).c_str()}});
    // Has to be set before the wait: if customcon became 1 with special_scene still 0, step()
    // would start the battle and skip the special part.
    c_var_instance(id, "special_scene", eng::Value(1.0));
    c_waitcustom();
}

void obj_ch2_sceneex2::make_bolt() {
    auto* b = eng::instance_create<obj_rudebuster_bolt>(camerax() - 60, 275);
    b->target = jneo;
}

void obj_ch2_sceneex2::pokes() {
    if (rudebuster) {
        // Lowered first, so each request makes a single bolt.
        rudebuster = false;
        make_bolt();
    }
    if (jneo_fly) {
        if (obj_jubbert_neo_enemy* b = boss_of(jneo)) {
            // Gravity is set again in every step of the climb. Once the boss is 200 pixels above
            // the view it is halted and parked at x 840; if it no longer exists the request is
            // simply dropped.
            if (b->y > cameray() - 200) {
                b->gravity = -2;
            } else {
                jneo_fly = false;
                b->gravity = 0;
                b->set_vspeed(0);
                b->x = 840;
                b->y = cameray() - 200;
            }
        } else {
            jneo_fly = false;
        }
    }
    if (customcon == 1 && special_scene == 1) {
        special_obj = eng::instance_create<obj_ch2_sceneex2_special>(0, 0)->id;
        special_scene = 2;
    }
    // The special object removes itself when its part is over. Ending the wait with customcon at 0
    // lets the queue run on to its next c_waitcustom, which finds special_scene at 0.
    if (special_scene == 2 && !eng::exists<obj_ch2_sceneex2_special>()) {
        special_scene = 0;
        end_custom_wait();
    }
}

// Called once, since wait_then() leaves state 7 immediately. Song, flags and controller must be
// ready before scr_battle(); the adjustments after it work on the objects the battle has just
// made.
void obj_ch2_sceneex2::battle_start() {
    wait_then(8, 120);
    // From now on a new try finds this flag in create() and plays the short version.
    global.tempflag[kRetrySceneex2] = eng::Value(1.0);
    eng::with<obj_coaster>([](obj_coaster& c) { c.visible = false; });
    eng::instance_create<o_coaster_controller_jneo>(x, y);
    cityscape_active = true;
    global.flag[velflags::battlemusic] = 2;
    global.batmusic[0] = snd_init("jubbert_neo_mix_ex_wip.ogg");
    // Stores the number of the flag, not its content.
    global.flag[velflags::encounterflagno] = velflags::salesmanresult;
    scr_battle(kEncounter, 1, jneo, 0, 0);
    if (auto* e = eng::find<obj_encounterbasic>()) {
        if (shortened) {
            if (eng::Instance* b = inst(jneo)) b->visible = false;
            e->counttimer = 14;
            e->fightcon = 2;
        } else {
            e->counttimer = 9;
            // The encounter's count starts 9 frames in, so the alarm of the boss's obj_doom is
            // shortened by the same 9 to stay in step.
            eng::with<obj_doom>([this](obj_doom& d) {
                if (d.target == jneo) d.alarm[0] -= 9;
            });
        }
        if (eng::Instance* m = inst(e->c[2])) m->y -= 28;
    }
    // The battle's own backdrop goes, as draw() paints the moving city in its place.
    eng::with<obj_battleback>([](obj_battleback& b) { b.instance_destroy(); });
    global.flag[velflags::battlemusic] = 1;
}

void obj_ch2_sceneex2::draw() {
    // Latches: once an encounter has been seen the black areas stay off, even after the encounter
    // object is gone.
    if (eng::exists<obj_encounterbasic>()) fightmode = 1;
    eng::draw_set_colour(eng::c_black);
    if (drawblack == 1 && fightmode == 0) eng::draw_rectangle(1630, -10, 2500, 500, false);
    if (drawtrack == 1) {
        // The track advances in draw(), once per call, by the speed the queue has ramped up.
        trackx += trackspeed;
        // Keeps trackx within one 640-pixel tile of the camera: with the camera at 1640, a trackx
        // of 990 becomes 1630.
        if (trackx + 640 < camerax()) trackx += 640;
        if (trackx - 640 > camerax()) trackx -= 640;
        static const int track = spr("spr_jneo_track");
        for (double ty : {tracky0, tracky1, tracky2})
            for (double tx : {trackx - 640, trackx, trackx + 640})
                eng::draw_sprite_ext(track, 0, tx, ty, 2, 2, 0, eng::c_white, image_alpha);
        eng::draw_set_colour(eng::c_black);
        eng::draw_rectangle(0, 200, 80, 420, false);
    }
    if (drawblack == 2 && fightmode == 0) eng::draw_rectangle(1640, -10, 2500, 500, false);
    if (cityscape_active) {
        // Covers a fifth of the remaining distance per frame: from 0 to 0.2, 0.36, 0.488, nearing
        // 1 without passing it.
        if (cityscape_alpha < 1) cityscape_alpha += (1 - cityscape_alpha) * 0.2;
        // Despite its name cityscape_speed is the running offset, and cityscape_speed_max is the
        // step taken from it. A negative step drives the offset up, and past -398 it is set back
        // by 398, from -397 to -795.
        cityscape_speed -= cityscape_speed_max;
        if (cityscape_speed_max < 0 && cityscape_speed > -398) cityscape_speed -= 398;
        static const int layers[3] = {spr("bg_dw_mansion_basement_cityscape_background"),
                                      spr("bg_dw_mansion_basement_cityscape_midground"),
                                      spr("bg_dw_mansion_basement_cityscape_foreground")};
        // Nearer layers move faster: an offset of -100 shifts them by 100, 110 and 120 pixels.
        const double f[3] = {1, 1.1, 1.2};
        for (int i = 0; i < 3; ++i)
            band(layers[i], camerax() + cityscape_speed * f[i], cameray(), 2, 2, cityscape_alpha);
        if (shop_jubbert_bg_con > 1)
            band(spr("spr_shop_jubbert_bg"), camerax() + cityscape_speed, cameray(), 1.6708, 1.195,
                 cityscape_alpha);
        // The backdrop changes under a white flash. State 1 waits for text and balloons to go,
        // then counts up to 23; state 2 counts down to 0. The flash has alpha timer / 20, so it is
        // still solid at 21 when the new backdrop, drawn for states above 1, first appears.
        if (shop_jubbert_bg_con == 1 && !eng::exists<obj_writer>() && !eng::exists<obj_battleblcon>()) {
            shop_jubbert_bg_timer += 1;
            if (shop_jubbert_bg_timer == 1) snd_play_name("snd_whitefade_chime");
            if (shop_jubbert_bg_timer == 23) shop_jubbert_bg_con = 2;
        }
        if (shop_jubbert_bg_con == 2) {
            shop_jubbert_bg_timer -= 1;
            if (shop_jubbert_bg_timer <= 0) {
                shop_jubbert_bg_con = 3;
                // The boss is given its new background speed only now, when the flash has faded
                // completely.
                eng::with<obj_jubbert_neo_enemy>([](obj_jubbert_neo_enemy& e) { e.targetbgspeed = 5; });
            }
        }
        if (shop_jubbert_bg_con == 1 || shop_jubbert_bg_con == 2) {
            const int flash = spr("spr_pixel_white");
            eng::draw_sprite_stretched_ext(flash, 0, camerax(), cameray() - 2, 640, 484, eng::c_white,
                                           shop_jubbert_bg_timer / 20);
        }
    }
    // The draw colour is shared with whatever is drawn next, so the black used above must not be
    // left behind.
    eng::draw_set_colour(eng::c_white);
}
