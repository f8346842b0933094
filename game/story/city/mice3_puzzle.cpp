/*
 * Runs a room puzzle in which the player turns towers from a console until the mouse score reaches
 * its target, with scripted scenes before and after. The controller is a state machine on con: a
 * route handler acts on the current state and moves it on, usually once a text box has closed or a
 * timer has run out. Queued scenes report back by writing con or solve on the controller, while
 * micescore and exttrig are just reset and read here. The console steers whichever tower the
 * platform controller calls current, and the fence opens once solve rises above zero.
 */
#include "game/story/city/mice3_puzzle.h"

#include <algorithm>
#include <cmath>

#include "engine/base/color.h"
#include "engine/base/random.h"
#include "engine/core/collision.h"
#include "engine/core/room.h"
#include "engine/core/world.h"
#include "engine/render/draw.h"
#include "game/content/npc/obj_npc_sign.h"
#include "game/core/find.h"
#include "game/core/flags.h"
#include "game/core/input.h"
#include "game/core/interact_states.h"
#include "game/core/sideb.h"
#include "game/core/sound.h"
#include "game/core/user_events.h"
#include "game/core/view.h"
#include "game/cutscene/scenes.h"
#include "game/fx/city_props.h"
#include "game/overworld/caterpillar.h"
#include "game/overworld/field_helpers.h"
#include "game/overworld/markers.h"
#include "game/overworld/musicers.h"
#include "game/overworld/obj_mainchara.h"
#include "game/overworld/obj_savepoint.h"
#include "game/overworld/ow_bridge.h"
#include "game/overworld/room_kit.h"
#include "game/save/save_slot.h"
#include "game/screen/screen_fx.h"
#include "game/state/globals.h"
#include "game/story/city/mice3_monologue.h"
#include "game/story/city/mice3_towers.h"
#include "game/text/lang.h"
#include "game/text/msg.h"
#include "game/text/speaker.h"
#include "game/util/helpers.h"
#include "game/util/names.h"
#include "game/util/tweens.h"

VEL_REGISTER(obj_trigger_area) {}

// Nothing is drawn for this object; its sprite gives the overlap test in player_at_trigger
// something to meet.
void obj_trigger_area::create() {
    sprite_index = spr("spr_trigger_area");
    visible = false;
}
// The queued scenes write con, noface and solve by name through c_var_instance, so those strings
// and the field names have to change together.
VEL_REGISTER(obj_controller_city_mice3) { story_scene::fields(f); }

namespace {
// The puzzle's songs follow one another as the area song, so the fades that end each one reach
// it; the one before, faded out by then, is let go.
void mice3_song(const char* file, double pitch) {
    snd_free(global.currentsong[0]);
    // Slot 0 holds the loaded file and slot 1 the playing sound. The fades in this controller
    // address slot 1, so both slots have to be replaced together.
    global.currentsong[0] = snd_init(file);
    global.currentsong[1] = mus_loop_ext(global.currentsong[0], 1, pitch);
}

obj_masterPlatformController* platforms() { return eng::find<obj_masterPlatformController>(); }
// Gives null when there is no platform controller or it has no current tower. Callers cast the
// result straight to obj_rotationtile_tower, so current() must not return another type.
eng::Instance* current_tower() {
    obj_masterPlatformController* pc = platforms();
    return pc ? pc->current() : nullptr;
}
void show_hidden_path(bool shown) {
    for (const char* n : {"BG_Tiles_HiddenPath", "BG_Tiles_HiddenPath_Sidewalk"}) {
        const int id = eng::layer_get_id(n);
        // A negative id means the room has no layer of that name, and it is skipped.
        if (id >= 0) eng::layer_set_visible(id, shown);
    }
}
// Takes the id by reference and clears it, so that a later lookup through the same field does not
// go after an instance that has been destroyed.
void drop(double& id) {
    if (eng::Instance* i = inst(id)) i->instance_destroy();
    id = eng::noone;
}
eng::Instance* scared() { return find_named("obj_ivrana_scared"); }
// With the default frame of -1 just the sprite changes and any animation runs on. A frame of 0 or
// more also stops the animation there, so passing 3 holds frame 3.
void scared_look(const char* sprite, double frame = -1) {
    if (eng::Instance* s = scared()) {
        s->sprite_index = spr(sprite);
        if (frame >= 0) {
            s->image_index = frame;
            s->image_speed = 0;
        }
    }
}
void shake() {
    ow::sound("snd_impact");
    eng::instance_create<obj_shake>(0, 0);
}
obj_marker* figure(double x, double y, const char* sprite) {
    obj_marker* m = scr_dark_marker(x, y, spr(sprite));
    m->image_speed = 0;
    scr_depth(*m);
    return m;
}
}  // namespace

// Start test shared by both routes. Removing the trigger areas makes it a one-time event, and it
// also means that the area a scene places later is the one state 6 finds.
bool obj_controller_city_mice3::player_at_trigger() {
    obj_mainchara* p = eng::find<obj_mainchara>();
    if (!p || !eng::place_meeting<obj_trigger_area>(*p, p->x, p->y)) return false;
    eng::with<obj_trigger_area>([](obj_trigger_area& t) { t.instance_destroy(); });
    mus_volume(global.currentsong[1], 0, 16);
    return true;
}

// Sets the towers' own freeze field, which is separate from the platform controller's freeze. Some
// states below hold both, and each has to be released on its own.
void obj_controller_city_mice3::freeze_towers(double on) {
    eng::with<obj_rotationtile_tower>([on](obj_rotationtile_tower& t) { t.freeze = on; });
}

void obj_controller_city_mice3::shake_current() {
    if (eng::Instance* t = current_tower()) {
        // The offset is taken from lx and not from the present x, so repeated shaking stays within
        // 2 pixels of that position and does not drift.
        const double lx = static_cast<obj_rotationtile_tower*>(t)->lx;
        t->x = lx + eng::random_range(-2, 2);
    }
}

// Shortcut for a speech of one page. Longer speeches set the speaker themselves and add pages with
// msgnextloc before opening the box.
void obj_controller_city_mice3::say(const char* who, const char* text, const char* key) {
    scr_speaker(who);
    msgsetloc(0, text, key);
    open_box(0);
}

void obj_controller_city_mice3::create() {
    depth = 900000;
    con = 0;
    // The puzzle counts as done when the flag is set and plot has reached 78. Either one missing
    // sets it up afresh, which is why both endings write the two together.
    if (flag(mice3solved) == 0 || global.plot < 78) {
        weird = scr_sideb_get_phase() == 2;
        // This route has draw() add the mouse hole and its shine, and gives the controller a
        // different depth for them.
        if (weird) {
            depth = 600000;
            drawshine = true;
            noface = false;
        }
        freeze_towers(1);
        show_hidden_path(false);
        fakeWall = block(240, 80, 2, 4)->id;
        micescore = 0;
        // draw() works with a fixed ten places for the score, so a different target here would no
        // longer match the display.
        micetarget = 10;
        solve = 0;
        towerinit = false;
        // A number stands for no result yet. State 12 reacts to the strings "success" and "fell"
        // and treats anything that is not a string as empty.
        exttrig = eng::Value(0.0);
        return;
    }
    // Reached when the puzzle is already solved: in this phase the signs are removed and the
    // console is put into its frozen form.
    if (scr_sideb_get_phase() == 2) {
        eng::with<obj_npc_sign>([](obj_npc_sign& s) { s.instance_destroy(); });
        eng::with<obj_mouseTowerTrigger>([](obj_mouseTowerTrigger& c) { scr_createFrozen(c, 1); });
    }
}

void obj_controller_city_mice3::step() {
    // Runs once, before either route is handled. The platform's id is kept in bridge so that state
    // 9, or the other route's solve, can take it away.
    if (first_step == 1) {
        first_step = 0;
        obj_marker* b = figure(120, 322, "spr_dw_city_mice3fakeplat");
        b->depth = 700000;
        b->visible = true;
        bridge = b->id;
    }
    if (eng::Instance* u = inst(ulwick)) u->visible = true;
    // The weird route has to be tested first, because its con values of 0 to 4 overlap those of
    // the normal route. On the normal route solve_now sets con to 24, which passes control to the
    // closing scene on the next step.
    if (weird) weird_route();
    else if (con < 24) normal_route();
    else closing_scene();
}

// Covers con 0 to 23. Most states return after acting, so the next one starts a step later with a
// fresh timer, but state 1 runs on into state 2 so that the cast is set up and the scene queued in
// one step.
void obj_controller_city_mice3::normal_route() {
    obj_mouseTowerTrigger* console = eng::find<obj_mouseTowerTrigger>();
    obj_masterPlatformController* pc = platforms();
    if (con == 0) {
        if (player_at_trigger()) con = 1;
        return;
    }
    if (con == 1) {
        noExit = block(40, 0, 4, 1.2)->id;
        global.interact = interact::scene;
        begin_queue();
        cast_party();
        con = 2;
    }
    // The menu lock set here lasts through the whole puzzle and is released in state 38. State 3
    // has no branch of its own, so the controller idles until the queued scene writes 6.
    if (con == 2) {
        set_flag(menulock, 1);
        queue_opening();
        con = 3;  // the scene sets 6
        return;
    }
    // The scene left a trigger area where Ivrana stood and hid her actor. That area serves as a
    // position marker here: a figure takes its place and the area is destroyed.
    if (con == 6) {
        hide_followers();
        if (obj_trigger_area* a = eng::find<obj_trigger_area>()) {
            ivrana = figure(a->x, a->y, "spr_ivrana_walk_right_dw")->id;
            a->instance_destroy();
        }
        timer = 0;
        con = 7;
        return;
    }
    // One timer paces the whole look around: changes at 32, 62 and 92 are 30 steps apart, and she
    // speaks after another 30, at 122.
    if (con == 7) {
        eng::Instance* iv = inst(ivrana);
        if (iv) scr_depth(*iv);
        ++timer;
        if (iv && timer == 32) iv->image_index = 0;
        if (iv && timer == 62) iv->sprite_index = spr("spr_ivrana_walk_down_dw");
        if (iv && timer == 92) iv->sprite_index = spr("spr_ivrana_walk_up_dw");
        if (timer == 122) {
            say("ivrana", "\\E5* Huh?^1 Why didn't the switch do anything?/%", "obj_controller_city_mice3_slash_Step_0_gml_60_0");
            con = 8;
        }
        return;
    }
    // The way back is blocked before the fake platform drops in the next state. The block stays
    // until state 37 removes it.
    if (con == 8 && no_box()) {
        leaveBlock = block(40, 180, 2, 2)->id;
        timer = 0;
        con = 9;
        return;
    }
    if (con == 9 && wait(5)) {
        shake();
        drop(bridge);
        if (eng::Instance* iv = inst(ivrana)) iv->sprite_index = spr("spr_ivrana_walk_left_dw");
        timer = 0;
        con = 10;
        return;
    }
    // The tower starts to shake on the same step as the cry for help, and state 11 keeps it
    // shaking while the box is open.
    if (con == 10) {
        ++timer;
        if (timer >= 25) shake_current();
        if (timer == 25) {
            freeze_towers(1);
            if (eng::Instance* iv = inst(ivrana)) {
                iv->sprite_index = spr("spr_ivrana_shocked_dw");
                iv->image_index = 3;
            }
            mice3_song("creepychase.ogg", 1);
            say("ivrana", "\\EE* The platform's FALLING!^1 Vrell,^1 HELP!/%", "obj_controller_city_mice3_slash_Step_0_gml_75_0");
            con = 11;
        }
        return;
    }
    if (con == 11) {
        shake_current();
        if (!no_box()) return;
        // fade_in doubles as a mark that the sign has been started, so one already under way is
        // left alone.
        eng::with<obj_cybercity_mousesign>([](obj_cybercity_mousesign& s) {
            if (!s.fade_in) {
                s.start = true;
                s.fade_in = true;
            }
        });
        // Clearing blocked lets the console take input. Its timer goes back to 0 so that
        // user_event ignores a talk that comes too soon after the box closes.
        if (console) {
            console->blocked = 0;
            console->timer = 0;
        }
        global.interact = interact::free;
        // The force field may not be created, hence the test. Its depth is taken from the fence,
        // 50 less, so the two keep their order wherever the fence stands.
        if (eng::Instance* f = scr_forcefield(0, 140, 6, 2, 0, 0)) {
            if (const auto* fence = eng::find<obj_dw_city_mice3Fence>()) f->depth = fence->depth - 50;
            forcefield = f->id;
        }
        con = 12;
        return;
    }
    if (con == 12) {
        if (eng::Instance* t = current_tower())
            if (static_cast<obj_rotationtile_tower*>(t)->phase == 3 && !towerinit) shake_current();
        if (!no_box()) return;
        // The fall begins when the player takes the console, not when control is given back.
        // towerinit lets this run once and also ends the waiting shake above.
        if (!towerinit && console && console->rotate) {
            towerinit = true;
            freeze_towers(0);
            if (pc) pc->init = 1;
            if (auto* t = static_cast<obj_rotationtile_tower*>(current_tower())) t->falltimer = 0;
        }
        const std::string trig = exttrig.is_string() ? exttrig.str() : "";
        if (trig == "success") {
            // timer still holds 25 from state 10, since the states between do not reset it.
            // Reaching 60 therefore takes 35 steps from the first one that sees "success".
            // Resetting timer on the way would lengthen this pause.
            ++timer;
            if (console) console->blocked = 1;
            freeze_towers(1);
            if (pc) pc->freeze = 1;
            mus_volume(global.currentsong[1], 0, 16);
            if (timer >= 60) con = 15.9;
        } else if (trig == "fell") {
            // A fall does not restart the puzzle: play stops for the speech, then state 13 goes
            // straight to 20 and skips the thank-you scene of states 15.9 to 19.
            mus_volume(global.currentsong[1], 0, 16);
            freeze_towers(1);
            if (console) console->blocked = 1;
            scr_speaker("ivrana");
            msgsetloc(0, "\\EE* AAAAAHH!!!/", "obj_controller_city_mice3_slash_Step_0_gml_110_0");
            msgnextloc("\\E8* Vrell!^1 What are you DOING!?/", "obj_controller_city_mice3_slash_Step_0_gml_110_1");
            msgnextloc("\\E8* Even Mirl would have done better!/", "obj_controller_city_mice3_slash_Step_0_gml_110_2");
            msgnextloc("\\E8* .../", "obj_controller_city_mice3_slash_Step_0_gml_110_3");
            msgnextloc("\\E6* ... sorry.^1 That wasn't fair./", "obj_controller_city_mice3_slash_Step_0_gml_110_4");
            msgnextloc("\\E0* Let's try again./%", "obj_controller_city_mice3_slash_Step_0_gml_110_5");
            open_box(0);
            if (eng::Instance* s = scared()) s->image_index = 0;
            con = 13;
        }
        return;
    }
    if (con == 13 && no_box()) {
        mice3_song("boxing_game.ogg", 1.2);
        con = 20;
        timer = 0;
        return;
    }
    // Comparing a fractional state with == works because the very same literal was stored. A state
    // reached by adding to con might not match.
    if (con == 15.9) {
        scared_look("spr_ivrana_walk_left_mad_dw");
        say("ivrana", "\\E8* Vrell!^1 Don't SCARE me like that!/%", "obj_controller_city_mice3_slash_Step_0_gml_130_0");
        timer = 0;
        con = 16;
        return;
    }
    if (con == 16) {
        freeze_towers(1);
        if (pc) pc->freeze = 1;
        // no_box() comes first, so the 15 steps are not counted while her line is still on screen.
        if (no_box() && wait(15)) {
            scared_look("spr_ivrana_walk_left_dw");
            say("ivrana", "\\E3* Wait...^1 what just happened?/%", "obj_controller_city_mice3_slash_Step_0_gml_135_0");
            timer = 0;
            con = 17;
        }
        return;
    }
    if (con == 17) {
        if (!no_box()) return;
        ++timer;
        if (timer == 15) scared_look("spr_ivrana_walk_right_smile_dw", 0);
        if (timer == 45) {
            say("ivrana", "\\E6* Oh...^1 You saved me,^1 didn't you.^1 Sorry,^1 Vrell./%", "obj_controller_city_mice3_slash_Step_0_gml_140_0");
            timer = 0;
            con = 18;
        }
        return;
    }
    // The platform controller is released here, but the towers stay frozen until state 19, so
    // nothing falls during the warning. Her pose and her own con are written again on every step
    // of this state.
    if (con == 18) {
        scared_look("spr_ivrana_shocked_dw", 3);
        if (eng::Instance* s = scared()) s->set_var("con", eng::Value(0.0));
        if (pc) pc->freeze = 0;
        if (no_box() && wait(40)) {
            if (eng::Instance* t = current_tower()) scr_shakeobj(*t);
            mice3_song("boxing_game.ogg", 1.2);
            scr_speaker("ivrana");
            msgsetloc(0, "\\EE* THIS one's falling too!/", "obj_controller_city_mice3_slash_Step_0_gml_150_0");
            msgnextloc("\\E8* Keep doing whatever you did!/%", "obj_controller_city_mice3_slash_Step_0_gml_150_1");
            open_box(0);
            con = 19;
        }
        return;
    }
    if (con == 19 && no_box()) {
        scared_look("spr_ivrana_walk_left_dw", 0);
        freeze_towers(0);
        // The fall timers restart together with the release, so time spent in the scene does not
        // count towards the fall.
        eng::with<obj_rotationtile_tower>([](obj_rotationtile_tower& t) { t.falltimer = 0; });
        timer = 0;
        con = 20;
        return;
    }
    // Both outcomes of the first tower meet here. Releasing the towers and the console on every
    // step undoes whatever freeze the earlier path left behind.
    if (con == 20) {
        if (!no_box()) return;
        freeze_towers(0);
        if (console) console->blocked = 0;
        if (micescore == 2) ++timer;
        if (timer >= 10) con = 21;
        return;
    }
    if (con == 21) {
        obj_marker* u = scr_dark_marker(40, -120, spr("spr_ulwick_walk_down_dw"));
        u->image_speed = 0.25;
        scr_move_to_point_over_time(*u, 40, 163, 48);
        // Once this id is set, step() keeps the figure visible for as long as it exists.
        ulwick = u->id;
        timer = 0;
        con = 22;
        return;
    }
    // The walk takes 48 steps, so the animation stops at 48 and the monologue starts 15 steps
    // later, at 63.
    if (con == 22) {
        eng::Instance* u = inst(ulwick);
        if (u) scr_depth(*u);
        ++timer;
        if (u && timer == 48) {
            u->image_speed = 0;
            u->image_index = 0;
        }
        if (timer == 63) {
            monologue = eng::instance_create<obj_event_mouse3_ulwickmonologue>(x, y)->id;
            con = 23;
        }
        return;
    }
    // The test is for at least the target, so a score that jumps past it in one step still solves
    // the puzzle.
    if (con == 23 && micescore >= micetarget) solve_now();
}

// Ends play in one step. Blocking the console and clearing rotate stops it from steering towers or
// holding the player, and dropping the monologue cuts the speech off before the closing lines open
// their own box.
void obj_controller_city_mice3::solve_now() {
    freeze_towers(1);
    solve = 1;
    if (auto* console = eng::find<obj_mouseTowerTrigger>()) {
        console->blocked = 1;
        console->rotate = false;
    }
    drop(monologue);
    eng::with<obj_dw_city_mice3Fence>([](obj_dw_city_mice3Fence& f) { f.image_index = 1; });
    show_hidden_path(true);
    drop(fakeWall);
    shake();
    timer = 0;
    con = 24;
}

// Both figures are looked up anew on every step and may be missing, so their uses are guarded and
// the states still advance without them.
void obj_controller_city_mice3::closing_scene() {
    eng::Instance* u = inst(ulwick);
    eng::Instance* iv = inst(ivrana);
    if (con == 24 && wait(5)) {
        if (u) {
            u->x = 38;
            u->sprite_index = spr("spr_ulwick_walk_up_dw");
            u->image_speed = 0.25;
            scr_move_to_point_over_time(*u, 38, 38, 16);
        }
        scared_look("spr_ivrana_walk_down_dw", 0);
        timer = 0;
        con = 24.1;
        return;
    }
    if (con == 24.1 && no_box() && wait(16)) {
        if (u) {
            u->sprite_index = spr("spr_ulwick_walk_right_dw");
            u->image_speed = 0;
            u->x = 45;
            u->y = 38;
        }
        global.interact = interact::scene;
        scr_speaker("ulwick");
        msgsetloc(0, "\\EN* Wh-what?^1 Impossible!/", "obj_controller_city_mice3_slash_Step_0_gml_200_0");
        msgnextloc("\\EN* How did YOU solve it!?/%", "obj_controller_city_mice3_slash_Step_0_gml_200_1");
        open_box(0);
        mus_volume(global.currentsong[1], 0, 30);
        timer = 0;
        con = 24.2;
        return;
    }
    // Placed above the later states so that it runs on every step up to 38, keeping the player
    // held while boxes open and close. State 38 lies outside the range because it gives control
    // back.
    if (con >= 24.1 && con < 38) global.interact = interact::scene;
    if (con == 24.2 && no_box()) {
        if (u) {
            scr_depth(*u);
            u->x = 57;
            u->y = 36;
            u->sprite_index = spr("spr_ulwick_mad_right_dw");
        }
        con = 25;
        timer = 0;
        return;
    }
    if (con == 25 && no_box() && wait(15)) {
        say("ulwick", "\\EC* Tell me how you did it,^1 Vrell!/%", "obj_controller_city_mice3_slash_Step_0_gml_210_0");
        timer = 0;
        con = 26;
        return;
    }
    // The mark appears at 1, the turn comes at 35 and the line at 50. Testing for exactly 1 keeps
    // a new mark from being made on every step.
    if (con == 26 && no_box()) {
        ++timer;
        if (timer == 1 && u) {
            auto* e = eng::instance_create<obj_excblcon>(u->x + u->sprite_width() / 2, u->y - 20);
            (void)e;
        }
        if (timer == 35 && u) u->sprite_index = spr("spr_ulwick_walk_right_dw");
        if (timer >= 50) {
            say("ulwick", "\\ED* Hmph!^1 A fluke!^1 Even a broken clock is right twice a day!/%", "obj_controller_city_mice3_slash_Step_0_gml_220_0");
            timer = 0;
            con = 27;
        }
        return;
    }
    // The move of 255 pixels takes 30 steps, about 8.5 a step on average. The walk cycle stops on
    // arrival and another 30 steps pass before he speaks.
    if (con == 27 && no_box()) {
        ++timer;
        if (timer == 1 && u) {
            u->image_speed = 0.25;
            scr_move_to_point_over_time(*u, u->x + 255, u->y, 30);
        }
        if (timer == 30 && u) {
            u->image_speed = 0;
            u->image_index = 0;
        }
        if (timer >= 60) {
            say("ulwick", "\\E9* And Vrell,^1 should anyone ask.../%", "obj_controller_city_mice3_slash_Step_0_gml_230_0");
            timer = 0;
            con = 28;
        }
        return;
    }
    if (con == 28 && no_box() && wait(15)) {
        if (u) u->sprite_index = spr("spr_ulwick_mad_dw");
        scr_speaker("ulwick");
        msgsetloc(0, "\\ED* I solved this puzzle./", "obj_controller_city_mice3_slash_Step_0_gml_240_0");
        msgnextloc("\\EC* Me.^1 Ulwick.^1 Single-handedly./", "obj_controller_city_mice3_slash_Step_0_gml_240_1");
        msgnextloc("\\ED* You will say nothing otherwise./", "obj_controller_city_mice3_slash_Step_0_gml_240_2");
        msgnextloc("\\EC* ESPECIALLY not to Zunka!/%", "obj_controller_city_mice3_slash_Step_0_gml_240_3");
        open_box(0);
        timer = 0;
        con = 29;
        return;
    }
    if (con == 29 && no_box()) {
        if (u) {
            u->sprite_index = spr("spr_ulwick_walk_right_dw_unhappy");
            u->image_speed = 0.25;
            scr_move_to_point_over_time(*u, eng::world().room_width() + 64, u->y, 64);
        }
        timer = 0;
        con = 30;
        return;
    }
    if (con == 30 && wait(64)) {
        timer = 0;
        con = 31;
        return;
    }
    // There is no return here, so state 32 runs in the same step as the one that ends the wait.
    if (con == 31 && wait(25)) con = 32;
    if (con == 32) {
        obj_marker* b = figure(120, 320, "spr_dw_city_mice3fakeplat");
        b->depth = 890000;
        bridge = b->id;
        ow::sound("snd_impact");
        freeze_towers(1);
        if (obj_masterPlatformController* pc = platforms()) pc->freeze = 1;
        // iv was looked up before this drop and still means the old figure. The state has to
        // return without using it, and the next step picks up the new one.
        drop(ivrana);
        eng::Instance* s = scared();
        // The new figure takes over the position and sprite of the scared Ivrana, so the exchange
        // does not show. Without her it falls back to 278, 254, the spot used in the opening
        // scene.
        obj_marker* f = figure(s ? s->x : 278, s ? s->y : 254, "spr_ivrana_walk_right_dw");
        if (s) {
            f->sprite_index = s->sprite_index;
            s->instance_destroy();
        }
        ivrana = f->id;
        timer = 0;
        con = 32.5;
        return;
    }
    if (con == 32.5 && wait(30)) {
        if (iv) iv->sprite_index = spr(iv->y > 256 ? "spr_ivrana_walk_up_dw" : "spr_ivrana_walk_down_dw");
        timer = 0;
        con = 33;
        return;
    }
    if (con == 33) {
        // Half the distance to y 256, kept between 1 and 8 steps. From 254 the gap of 2 gives 1
        // step; from 300 the gap of 44 gives 22, cut to 8. The lower limit keeps the move from
        // getting a length of 0 when she already stands at 256.
        disttopt = std::clamp(std::floor(std::fabs((iv ? iv->y : 256) - 256) / 2), 1.0, 8.0);
        if (iv) {
            iv->image_speed = 0.25;
            scr_move_to_point_over_time(*iv, iv->x, 256, disttopt);
        }
        timer = 0;
        con = 34;
        return;
    }
    if (con == 34 && wait(disttopt)) {
        if (iv) {
            iv->sprite_index = spr("spr_ivrana_walk_left_dw");
            scr_move_to_point_over_time(*iv, 36, iv->y, 64);
        }
        const double fy = iv ? iv->y : 256;
        // The followers are still hidden, so they can jump to the far side at her height. State 36
        // then walks her figure to where one of them stands.
        eng::with<obj_caterpillarchara>([fy](obj_caterpillarchara& c) {
            c.x = 36;
            c.y = fy;
        });
        timer = 0;
        con = 35;
        return;
    }
    if (con == 35) {
        ++timer;
        // Losing a fifth of its opacity on each step leaves about a tenth after ten steps. It does
        // not reach zero this way, so the platform is removed outright at 64.
        if (iv && iv->x < 100)
            if (eng::Instance* b = inst(bridge)) b->image_alpha *= 0.8;
        if (timer == 52)
            eng::with<obj_rotationtile_tower>([](obj_rotationtile_tower& t) {
                // The towers sink for at least 62 steps with a random extra, so they do not reach
                // the bottom in unison and are still moving when she speaks at 64.
                scr_move_to_point_over_time(t, t.x, eng::world().room_height(), 62 + eng::irandom(8));
            });
        // Matches the 64-step walk begun in state 34, so she stops and turns as she arrives.
        if (timer == 64) {
            if (iv) {
                iv->sprite_index = spr("spr_ivrana_walk_right_dw");
                iv->image_speed = 0;
                iv->image_index = 0;
            }
            scr_speaker("ivrana");
            msgsetloc(0, "\\E2* Huh.^1 Those mice.../", "obj_controller_city_mice3_slash_Step_0_gml_350_0");
            msgnextloc("\\E3* I'm not scared of them anymore./", "obj_controller_city_mice3_slash_Step_0_gml_350_1");
            msgnextloc("\\E6* I think I actually... like them now?/", "obj_controller_city_mice3_slash_Step_0_gml_350_2");
            msgnextloc("\\E8* ... let's just go./%", "obj_controller_city_mice3_slash_Step_0_gml_350_3");
            open_box(0);
            global.facing = 0;
            timer = 0;
            drop(bridge);
            con = 36;
        }
        return;
    }
    if (con == 36 && no_box()) {
        if (iv) {
            iv->sprite_index = spr("spr_ivrana_walk_up_dw");
            iv->image_speed = 0.25;
            if (obj_caterpillarchara* c = eng::find<obj_caterpillarchara>())
                scr_move_to_point_over_time(*iv, c->x, c->y, 12);
        }
        con = 37;
        return;
    }
    if (con == 37) {
        obj_caterpillarchara* c = eng::find<obj_caterpillarchara>();
        // State 36 aimed her at this same follower's position, so an exact match means she has
        // arrived. A missing figure or follower also counts as done, otherwise the scene would
        // wait here for good.
        if (!iv || !c || (iv->x == c->x && iv->y == c->y)) {
            drop(leaveBlock);
            eng::with<obj_caterpillarchara>([](obj_caterpillarchara& f) { f.visible = true; });
            drop(ivrana);
            say("no_name", "* (Ivrana became immune to mice.)/%", "obj_controller_city_mice3_slash_Step_0_gml_370_0");
            con = 38;
        }
        return;
    }
    if (con == 38 && no_box()) {
        snd_free_all();
        global.facing = 0;
        scr_caterpillar_stackandinterpolate();
        set_flag(menulock, 0);
        if (auto* console = eng::find<obj_mouseTowerTrigger>()) console->rotate = false;
        global.interact = interact::free;
        set_flag(mice3solved, 1);
        // Taking the larger value keeps a plot that is already past 78 from being set back. The
        // flag and the plot are both written before scr_tempsave is called.
        global.plot = std::max(global.plot, 78.0);
        drop(noExit);
        drop(forcefield);
        con = 39;
        eng::instance_create<obj_savepoint>(480, 40);
        scr_tempsave();
        return;
    }
    if (con == 39) {
        // The old music object has to go before the new one is made, because this loop would
        // destroy the new one as well. It comes a step after snd_free_all.
        eng::with<obj_musicer_city>([](obj_musicer_city& m) { m.instance_destroy(); });
        eng::instance_create<obj_musicer_city>(0, 0);
        con = 40;
    }
}

// No state here returns, so touching the trigger takes con from 0 to 2.5 in a single step. It then
// waits there for the queued scene to write 3.
void obj_controller_city_mice3::weird_route() {
    if (con == 0) {
        if (player_at_trigger()) con = 1;
    }
    if (con == 1) {
        global.interact = interact::scene;
        begin_queue();
        cast_party();
        con = 2;
    }
    if (con == 2) {
        queue_weird();
        con = 2.5;  // the scene sets 3
    }
    // Repeated on every step while noface is set, so the portrait number stays at 0 for all pages
    // of the dark monologue.
    if (noface) global.fc = 0;
    // The scene writes solve as 1 while the screen is faded out, so these changes happen unseen.
    // Moving on to 2 makes the block run once and tells draw() to leave out the progress bar.
    if (solve == 1) {
        show_hidden_path(true);
        drop(fakeWall);
        drawshine = false;
        const double below = eng::world().room_height() + 480;
        eng::with<obj_rotationtile_tower>([below](obj_rotationtile_tower& t) { t.y = below; });
        eng::with<obj_mouseTowerTrigger>([](obj_mouseTowerTrigger& c) { scr_createFrozen(c, 1); });
        drop(bridge);
        solve = 2;
    }
    if (con == 3) {
        global.facing = 0;
        scr_caterpillar_stackandinterpolate();
        set_flag(menulock, 0);
        global.interact = interact::free;
        set_flag(mice3solved, 1);
        global.plot = std::max(global.plot, 78.0);
        con = 4;
        eng::with<obj_musicer_city>([](obj_musicer_city& m) { m.update = 1; });
        snd_free_all();
        scr_tempsave();
    }
}

// Both routes begin alike: Vrell and Ivrana walk in from the top and she speaks.
void obj_controller_city_mice3::walk_in() {
    // Ends with Ivrana as both the selected actor and the speaker, so the callers can go straight
    // on to her first line.
    c_msgside("top");
    c_sel(vr);
    c_walkdirect(164, 70, 28);
    c_sel(iv);
    c_walkdirect(178, 24, 28);
    c_wait(30.0);
    c_speaker("ivrana");
}

// The scene moves the controller on to `next` and gives the player and followers back.
void obj_controller_city_mice3::hand_over(double next) {
    // This is queued like the other commands, so con changes when the scene gets here and not when
    // the queue is built. The opening passes 6 and the other route 3.
    c_var_instance(id, "con", next);
    c_actortovrell();
    c_actortocaterpillar();
    c_terminatekillactors();
}

void obj_controller_city_mice3::queue_opening() {
    walk_in();
    c_msgsetloc(0, "\\E1* A dead end...?/%", "obj_controller_city_mice3_slash_Step_0_gml_20_0");
    c_talk_wait();
    c_wait(15.0);
    c_sel(iv);
    c_walkdirect_wait(38, 32, 22);
    c_wait(15.0);
    c_sel(vr);
    c_walkdirect_wait(40, 70, 20);
    c_wait(6.0);
    c_sel(iv);
    c_walkdirect_wait(38, 264, 40);
    c_wait(16.0);
    c_sel(vr);
    c_walkdirect_wait(40, 220, 30);
    c_wait(25.0);
    c_sel(iv);
    c_walkdirect_wait(278, 254, 32);
    c_wait(8.0);
    c_sel(vr);
    c_facing("r");
    c_wait(27.0);
    // Leaves a marker for state 6 at the spot where the walk ended. The actor is hidden right
    // after, since a figure is about to stand in the same place.
    c_instance(278, 254, eng::Value("obj_trigger_area"));
    c_sel(iv);
    c_visible(0);
    hand_over(6);
}

void obj_controller_city_mice3::queue_weird() {
    walk_in();
    c_msgsetloc(0, "\\E2* I'll go ahead and do the puzzle./%", "obj_controller_city_mice3_slash_Step_0_gml_490_0");
    c_talk_wait();
    c_wait(15.0);
    c_sel(iv);
    c_walkdirect_wait(38, 32, 22);
    c_walkdirect_wait(38, 264, 40);
    c_walkdirect_wait(198, 254, 32);
    c_walkdirect_wait(198, 246, 16);
    c_wait(15.0);
    c_fadeout(15);
    c_wait(30.0);
    c_var_instance(id, "noface", 1.0);
    c_speaker("no_name");
    c_msgsetloc(0, "* Alone is better./", "obj_controller_city_mice3_slash_Step_0_gml_500_0");
    c_msgnextloc("* Alone,^1 I get stronger./", "obj_controller_city_mice3_slash_Step_0_gml_500_1");
    c_msgnextloc("* Nobody to slow me down./", "obj_controller_city_mice3_slash_Step_0_gml_500_2");
    c_msgnextloc("* Nobody to scare me./", "obj_controller_city_mice3_slash_Step_0_gml_500_3");
    c_msgnextloc("* ... the last fight./", "obj_controller_city_mice3_slash_Step_0_gml_500_4");
    c_msgnextloc("* What did I do in it?/", "obj_controller_city_mice3_slash_Step_0_gml_500_5");
    c_msgnextloc("* ... doesn't matter./", "obj_controller_city_mice3_slash_Step_0_gml_500_6");
    c_msgnextloc("* The puzzles before./", "obj_controller_city_mice3_slash_Step_0_gml_500_7");
    c_msgnextloc("* I don't remember them./", "obj_controller_city_mice3_slash_Step_0_gml_500_8");
    c_msgnextloc("* ... doesn't matter./", "obj_controller_city_mice3_slash_Step_0_gml_500_9");
    c_msgnextloc("* I'm stronger now./", "obj_controller_city_mice3_slash_Step_0_gml_500_10");
    c_msgnextloc("* Strong enough./", "obj_controller_city_mice3_slash_Step_0_gml_500_11");
    c_msgnextloc("* I just do what I'm told./", "obj_controller_city_mice3_slash_Step_0_gml_500_12");
    c_msgnextloc("* And I get stronger./%", "obj_controller_city_mice3_slash_Step_0_gml_500_13");
    c_talk_wait();
    c_var_instance(id, "noface", 0.0);
    c_wait(15.0);
    c_soundplay(eng::Value("snd_icespell"));
    // Comes after the fade-out and its wait, and 60 steps pass before the fade back in, which
    // leaves the controller time to clear the towers in the dark.
    c_var_instance(id, "solve", 1.0);
    c_wait(60.0);
    c_sel(iv);
    c_setxy(108, 26);
    c_facing("r");
    // In the dark Vrell steps back onto the landing: where he stood to watch, his feet are over
    // the void's edge, and the player handed back there could not take a step.
    c_sel(vr);
    c_setxy(164, 40);
    c_sel(iv);
    c_fadein(15);
    c_wait(30.0);
    c_speaker("ivrana");
    c_msgsetloc(0, "\\E4* All done!^1 Should we go find more enemies?/%", "obj_controller_city_mice3_slash_Step_0_gml_520_0");
    c_talk_wait();
    c_soundplay(eng::Value("snd_secret_chime"));
    hand_over(3);
}

void obj_controller_city_mice3::draw() {
    language = 0;
    if (solve != 2) {
        eng::draw_sprite_ext(spr("spr_mice3_progressBar"), 0, 326, 164, 2, 2, 0, eng::c_white, 1);
        const std::string word = stringsetloc("ILOVEMOUSE", "obj_controller_city_mice3_slash_Draw_0_gml_5_0");
        // A score of 3 shows the first three letters on the left and seven question marks on the
        // right. The limits matter for the second part: a score above 10 would make 10 - shown
        // negative, which as a size_t asks for an enormous string.
        const int shown = std::clamp(int(micescore), 0, 10);
        eng::draw_set_font(scr_trel_get_font("main"));
        eng::draw_set_halign(eng::fa_left);
        eng::draw_text_transformed_colour(342, 173, word.substr(0, size_t(shown)), 2, 2, 0,
                                          shown >= 10 ? eng::c_lime : eng::c_white,
                                          shown >= 10 ? eng::c_lime : eng::c_white, 1);
        eng::draw_set_halign(eng::fa_right);
        eng::draw_text_transformed_colour(484, 173, std::string(size_t(10 - shown), '?'), 2, 2, 0, eng::c_red,
                                          eng::c_red, 1);
        eng::draw_set_halign(eng::fa_left);
    }
    if (weird && drawshine) {
        // Advances a quarter of a frame per draw, so each shine image lasts four draws.
        shineindex += 0.25;
        eng::draw_sprite_ext(spr("spr_mouseHole"), 0, 200, 240, 2, 2, 0, eng::c_white, 1);
        eng::draw_sprite_ext(spr("spr_shine"), shineindex, 215, 270, 2, 2, 0, eng::c_white, 1);
    }
}

// ---- The console ----

VEL_REGISTER(obj_mouseTowerTrigger) {}

obj_mouseTowerTrigger::obj_mouseTowerTrigger() {
    image_xscale = 2;
    image_yscale = 2;
    image_speed = 0;
}

void obj_mouseTowerTrigger::create() {
    sprite_index = spr("spr_rotationController");
    solid = true;
    scr_depth(*this);
}

// Taking the console needs the player to face direction 2 and more than one step to have passed
// since timer was last reset. From then on rotate stays true through a block, so play resumes
// after a speech without a second talk.
void obj_mouseTowerTrigger::user_event(int n) {
    if (n != uev::interactable::talk) return;
    if (rotate || timer <= 1 || global.facing != 2 || flag(mice3solved) != 0) return;
    global.interact = interact::scene;
    rotate = true;
    timer = 0;
}

void obj_mouseTowerTrigger::step() {
    if (flag(mice3solved) != 0) return;
    timer = timer + 1;
    left = right = down = false;
    obj_masterPlatformController* pc = eng::find<obj_masterPlatformController>();
    eng::Instance* t = pc ? pc->current() : nullptr;
    controlled = t ? t->id : eng::noone;
    auto* tower = static_cast<obj_rotationtile_tower*>(t);
    if (rotate && blocked == 0) {
        global.interact = interact::scene;
        // No input is taken while a mouse from the hole exists, so the tower keeps the move it was
        // last given until that mouse is gone.
        if (!exists_named("obj_holemouse") && tower) {
            if (left_h()) tower->move = -1;
            if (right_h()) tower->move = 1;
            // A mouse can be called when the tower has reached phase 3, is not turning and has a
            // hole. Both values are set on the hole by name.
            if (down_p() && tower->phase >= 3 && tower->moving == 0)
                if (eng::Instance* h = inst(tower->hole)) {
                    h->set_var("mousecreate", eng::Value(1.0));
                    h->set_var("gentimer", eng::Value(20.0));
                }
            // Tested last so that it overrides the two lines above: with both keys held, or
            // neither, the tower stops.
            if (left_h() == right_h()) tower->move = 0;
        }
    }
    if (tower) {
        // The arrows are read back from the tower and not from the keys, so they show what it is
        // really doing, even while the console is blocked.
        right = tower->move == 1;
        left = tower->move == -1;
    }
    eng::Value g;
    // The down arrow stays lit for as long as the hole's gentimer is above zero, not just on the
    // step of the key press. A missing hole or a value that is not a number leaves it dark.
    if (eng::Instance* h = tower ? inst(tower->hole) : nullptr)
        down = h->get_field("gentimer", g) && g.is_number() && g.num() > 0;
    const obj_controller_city_mice3* c = eng::find<obj_controller_city_mice3>();
    // The instructions go away for good at the third mouse, when the player has shown they know
    // the controls.
    inUse = rotate && blocked == 0 && !(c && c->micescore > 2);
    // Steps of 0.1 take ten steps for a full slide in or out, and changing direction halfway
    // carries on from the present position.
    instructionLerp = std::clamp(instructionLerp + (inUse ? 0.1 : -0.1), 0.0, 1.0);
}

void obj_mouseTowerTrigger::draw() {
    eng::draw_sprite_ext(sprite_index, rotate ? 0 : 1, x, y, 2, 2, 0, eng::c_white, 1);
    if (rotate) {
        const int arrows = spr("spr_rotationController_directions");
        if (left) eng::draw_sprite_ext(arrows, 0, x + 6, y + 20, 2, 2, 0, eng::c_white, 1);
        if (right) eng::draw_sprite_ext(arrows, 2, x + 6, y + 20, 2, 2, 0, eng::c_white, 1);
        if (down) eng::draw_sprite_ext(arrows, 1, x + 6, y + 20, 2, 2, 0, eng::c_white, 1);
    }
    if (instructionLerp <= 0 && !inUse) return;
    // At 0 the result is 0 and the left text sits at vx - 80, outside the view; at 1 it is 1,
    // giving vx + 20. Halfway, t is -0.5 and e is 0.875, so the text is already at vx + 7.5 and
    // slows into place. The right side mirrors this.
    const double t = instructionLerp - 1, e = t * t * t + 1;  // cubic ease-out
    const double vx = camerax(), vy = cameray();
    eng::draw_set_font(scr_trel_get_font("mainbig"));
    eng::draw_set_colour(eng::c_white);
    eng::draw_set_halign(eng::fa_left);
    eng::draw_text(vx - 80 + 100 * e, vy + 400, stringsetloc("[Left / Right]", "obj_mouseTowerTrigger_slash_Draw_0_gml_20_0"));
    eng::draw_text(vx - 80 + 100 * e, vy + 432, stringsetloc("Rotate", "obj_mouseTowerTrigger_slash_Draw_0_gml_21_0"));
    eng::draw_set_halign(eng::fa_right);
    eng::draw_text(vx + 720 - 100 * e, vy + 400, stringsetloc("[Down]", "obj_mouseTowerTrigger_slash_Draw_0_gml_22_0"));
    eng::draw_text(vx + 720 - 100 * e, vy + 432, stringsetloc("Mice", "obj_mouseTowerTrigger_slash_Draw_0_gml_23_0"));
    eng::draw_set_halign(eng::fa_left);
}

// ---- The fence ----

VEL_REGISTER(obj_dw_city_mice3Fence) {}

obj_dw_city_mice3Fence::obj_dw_city_mice3Fence() {
    image_xscale = 2;
    image_yscale = 2;
    image_speed = 0;
}

void obj_dw_city_mice3Fence::create() {
    sprite_index = spr("spr_dw_city_mice3fence");
    // The solved flag doubles as the frame number, so on a later visit the fence starts out open.
    image_index = flag(mice3solved);
    scr_depth(*this);
}

// Works in one direction: once open it is not looked at again. solve_now opens the fence directly,
// while on the other route this check does it, and it holds for solve at 1 or 2, so the order in
// which objects step does not matter.
void obj_dw_city_mice3Fence::step() {
    if (image_index != 0) return;
    if (const auto* c = eng::find<obj_controller_city_mice3>())
        if (c->solve > 0) image_index = 1;
}
