// The first mouse room: the floor switch, its first-try scene, the watch on the exits and
// Ivrana's crossing; the controller's victory scene and her scolding after each new scare.
#include <cmath>

#include "engine/core/collision.h"
#include "engine/core/world.h"
#include "engine/render/draw_sprite.h"
#include "game/content/npc/obj_npc_facing.h"
#include "game/core/interact_states.h"
#include "game/core/sound.h"
#include "game/cutscene/actor.h"
#include "game/cutscene/master.h"
#include "game/cutscene/scene_functions.h"
#include "game/fx/city_props.h"
#include "game/overworld/ow_bridge.h"
#include "game/overworld/caterpillar.h"
#include "game/overworld/doors.h"
#include "game/overworld/markers.h"
#include "game/overworld/obj_mainchara.h"
#include "game/puzzles/mice/holemouse.h"
#include "game/puzzles/mice/ivrana_scared.h"
#include "game/puzzles/mice/mice_rooms.h"
#include "game/save/save_slot.h"
#include "game/state/globals.h"
#include "game/story/city/city_kit.h"
#include "game/text/dialogue_table.h"
#include "game/text/obj_dialoguer.h"
#include "game/util/helpers.h"

// Two state machines, advanced by their step methods, run the room and read each other's fields.
// The switch turns presses into releases of mice and drives the first try (tIntroCon) and then the
// watch and the crossing (introCon); the controller waits for victory and for introFinished from
// the switch, and afterwards sets introCon back to 6. Each scene is queued whole in a single step
// between begin_queue and c_terminatekillactors, and a later step polls queue_done before moving
// on. global.interact is the lock they share, so a state that sets it to scene relies on a later
// state to free it. global.plot at 72 means the room is finished.
VEL_REGISTER(obj_controller_dw_city_mice) { story_scene::fields(f); }
VEL_REGISTER(obj_mouseSpawnSwitch) { story_scene::fields(f); }

// The four walking sprites are given in the order down, right, up, left, which matches the
// directions 0 to 3 used by rest() and global.facing. A null sprite skips the override, so the
// caller can set its own picture afterwards.
eng::Instance* mice_stand_ivrana(double x, double y, const char* sprite) {
    auto* n = eng::instance_create<obj_npc_facing>(x, y);
    n->set_sprites("spr_ivrana_walk_down_dw", "spr_ivrana_walk_right_dw", "spr_ivrana_walk_up_dw",
                   "spr_ivrana_walk_left_dw");
    if (sprite) n->sprite_index = spr(sprite);
    n->image_xscale = n->image_yscale = 2;
    scr_depth(*n);
    return n;
}

// The search goes by type alone, so the room relies on Ivrana being its one obj_npc_facing;
// another could be taken for her. Null means that she is a follower, an actor or in her scared
// form.
eng::Instance* mice_standing_ivrana() { return eng::find<obj_npc_facing>(); }

namespace {
// Followers are matched by name and the first match is kept, since the loop goes on through the
// rest. Callers must expect null when she is not in the party.
obj_caterpillarchara* ivrana_follower() {
    obj_caterpillarchara* out = nullptr;
    eng::with<obj_caterpillarchara>([&](obj_caterpillarchara& c) {
        if (!out && c.name == "ivrana") out = &c;
    });
    return out;
}

bool on(eng::Instance& self, const eng::TypeInfo& t) { return eng::place_meeting(self, self.x, self.y, t); }

// Ivrana comes back among the followers where her standing or scared form stood.
void ivrana_rejoins() {
    // The standing form is looked for first and the scared one as a fallback. Whichever is found
    // is destroyed even when there is no follower to take its place, and the position is copied
    // before that.
    obj_caterpillarchara* f = ivrana_follower();
    eng::Instance* at = mice_standing_ivrana();
    if (!at) at = eng::find<obj_ivrana_scared>();
    if (f && at) {
        f->x = at->x;
        f->y = at->y;
        f->visible = true;
        f->fun = 0;
    }
    if (at) at->instance_destroy();
}

// Does nothing when the room has no generator, so callers need no check of their own.
void release_mice() {
    if (auto* h = eng::find<obj_holemouse_generator>()) h->release(15);
}
}  // namespace

// ---- The switch ----

void obj_mouseSpawnSwitch::create() {
    sprite_index = spr("spr_mouseswitch");
    image_xscale = image_yscale = 2;
    // The picture must not animate by itself: its two states are frames 0 and 1, chosen by
    // pressed.
    image_speed = 0;
    depth = 980000;
}

void obj_mouseSpawnSwitch::draw() {
    if (!drawing_off()) eng::draw_sprite_ext(sprite_index, pressed, x, y, 2, 2, 0, image_blend, 1);
}

// Presses are settled first and the three scene routines run after them, so a first press starts
// its scene within the same step. A change of tIntroCon or introCon made by one routine is seen at
// once by those called after it.
void obj_mouseSpawnSwitch::step() {
    // Until the mice are dealt with, the exit watch holds the way down: the door below it
    // waits, so walking down meets the watch's line and never the door's box first.
    eng::with<obj_doorAny>([](obj_doorAny& d) {
        // Written on every step in both directions, so the doors below y 400 open again by
        // themselves as soon as the plot reaches 72.
        if (d.y > 400) d.spent = global.plot < 72 ? 1 : 0;
    });
    auto* ctl = eng::find<obj_controller_dw_city_mice>();
    // Player, followers and cutscene actors are tested apart because each presses with a different
    // effect, though any of them keeps the switch down.
    const bool by_player = on(*this, obj_mainchara::static_type());
    const bool by_follower = on(*this, obj_caterpillarchara::static_type());
    const bool by_actor = on(*this, obj_actor::static_type());
    if (!pressed) {
        // The branches are tried in order and only while the switch is up, so standing on it
        // counts as one press. Before plot 72 the player's press is an attempt; from 72 on it
        // merely clicks.
        if (by_player && global.plot < 72) {
            pressed = 1;
            ow::sound("snd_mouseswitch_click");
            // The very first press finds attempt at 0 and releases nothing here, because
            // first_try() opens the hole as part of its scene. That scene leaves attempt at 2, so
            // the next press passes this test and releases mice directly.
            if (attempt >= 1 && eng::exists<obj_holemouse_generator>()) {
                release_mice();
                global.interact = interact::scene;
            }
            timer = 0;
            attempt += 1;
        } else if (by_player) {
            pressed = 1;
            ow::sound("snd_mouseswitch_click");
        } else if (by_follower && !mice_standing_ivrana() && !eng::exists<obj_ivrana_scared>() && ctl &&
                   ctl->con > 0) {
            // A follower's press is only a click and a picture. It needs both of Ivrana's other
            // forms gone and the controller's con above zero, which it reaches when the victory
            // scene's queue has run.
            pressed = 1;
            ow::sound("snd_mouseswitch_click");
        } else if (by_actor && global.plot < 72) {
            // An actor walking over the switch in a scene does release mice, but it leaves attempt
            // unchanged.
            pressed = 1;
            ow::sound("snd_mouseswitch_click");
            release_mice();
            global.interact = interact::scene;
            timer = 0;
        }
    }
    // The timer counts the steps the switch is held, and it keeps its value when the switch comes
    // up; a new press before plot 72 sets it back to zero.
    if (pressed) timer += 1;
    if (!by_player && !by_follower && !by_actor) pressed = 0;
    image_index = pressed;
    // Attempt goes from 1 to 2 here, so the scene is started once. Without a controller, or with
    // the mice already beaten, it is not started at all.
    if (attempt == 1 && ctl && ctl->victory == 0) {
        tIntroCon = 1;
        global.interact = interact::scene;
        attempt = 2;
    }
    // While introCon is 4 the lock is renewed on each step before watch() runs, so control returns
    // when watch() itself moves on to 5.
    if (introCon == 4) {
        timer = 0;
        global.interact = interact::scene;
    }
    first_try();
    watch();
    crossing();
}

// tIntroCon runs 1, 2, 999, 5, 6 and then either 10, where Ivrana is scared and watch() takes over
// through introCon, or 200 and 201, where nothing reached her and the room counts as done.
void obj_mouseSpawnSwitch::first_try() {
    auto* ctl = eng::find<obj_controller_dw_city_mice>();
    if (tIntroCon == 1) {
        begin_queue();
        cast_party();
        // The mouse is placed hidden beforehand, so that the queue can reveal it later by its id
        // with c_var_instance.
        obj_marker* m = scr_dark_marker(220, 180, spr("spr_holemouse"));
        m->visible = false;
        mousefig = m->id;
        // A picture of the generator lies at the real one's place for the scene. The queue
        // switches it from frame 5 to frame 0 along with the door sound, while the generator
        // itself is left alone until the custom wait.
        if (auto* h = eng::find<obj_holemouse_generator>()) {
            obj_marker* d = scr_dark_marker(h->x, h->y, spr("spr_holemouse_generator"));
            d->image_index = 5;
            d->image_speed = 0;
            d->depth = h->depth - 1;
            doorfig = d->id;
        }
        tIntroCon = 2;
    }
    if (tIntroCon == 2) {
        // 999 parks the state, so the queue is filled once and not again on each step while it
        // plays.
        tIntroCon = 999;
        c_sel(vr);
        c_walkdirect(160, 270, 15);
        c_sel(iv);
        c_walkdirect(196, 260, 15);
        // The plain walks do not hold the queue, so this wait of 30 covers both walks of 15. The
        // facing that follows applies to Ivrana, who was selected last.
        c_wait(30.0);
        c_facing("u");
        c_var_instance(doorfig, "image_index", 0);
        c_soundplay("snd_dooropen");
        c_wait(30.0);
        c_var_instance(mousefig, "visible", 1);
        c_soundplay("snd_mouse_squeak");
        c_wait(30.0);
        c_sprite(spr("spr_ivrana_shocked_dw"));
        c_speaker("ivrana");
        c_msgsetloc(0, "\\EE* Is that...^1 a...?/", "obj_mouseSpawnSwitch_intro_0");
        c_facenext("ivrana", "F");
        c_msgnextloc("* M-m-mouse!!/%", "obj_mouseSpawnSwitch_intro_1");
        c_talk_wait();
        // The queue stops here until end_custom_wait() below, because how the scene goes on
        // depends on what the real mice do in play.
        c_waitcustom();
    }
    // The real generator takes over from the two markers: it gets index 0, the frame the picture
    // was left on, and lets its mice go.
    if (tIntroCon == 999 && custom_wait()) {
        if (auto* h = eng::find<obj_holemouse_generator>()) {
            h->desIndex = 0;
            h->release(15);
        }
        safe_delete(doorfig);
        safe_delete(mousefig);
        tIntroCon = 5;
    }
    // The actor is hidden and the follower shown at the same spot, so that one Ivrana is seen. If
    // the actor is gone, the follower appears where it already stands.
    if (tIntroCon == 5 && ivrana_follower() && !eng::exists<obj_ivrana_scared>()) {
        obj_caterpillarchara* f = ivrana_follower();
        if (auto* a = eng::get<obj_actor>(int(iv_actor))) {
            a->visible = false;
            f->x = a->x;
            f->y = a->y;
        }
        f->visible = true;
        f->fun = 1;
        f->sprite_index = spr("spr_ivrana_shocked_dw");
        mousetimer = 0;
        tIntroCon = 6;
    }
    if (tIntroCon == 6) {
        mousetimer += 1;
        // With the mice already beaten and none left, the count jumps to 90 and the outcome is
        // decided in this same step instead of after 90 steps.
        if (ctl && ctl->victory == 1 && !eng::exists<obj_holemouse>()) mousetimer = 90;
        // Three outcomes: scared with mice still about brings the plea for help; scared but
        // already won skips the plea and sets earlywin, which changes her line in the victory
        // scene; not scared ends the room at once.
        if (mousetimer >= 90) {
            tIntroCon = 10;
            const bool scared = eng::exists<obj_ivrana_scared>();
            const bool won = ctl && ctl->victory == 1;
            if (scared && !won) {
                c_speaker("ivrana");
                c_msgsetloc(0, "\\E8* S-sorry^1, I can't move.../", "obj_mouseSpawnSwitch_intro_2");
                c_facenext("ivrana", "2");
                c_msgnextloc("* Could you deal with them?^1 Maybe get them into the other hole?/%",
                             "obj_mouseSpawnSwitch_intro_3");
                c_talk_wait();
            }
            if (scared) {
                introCon = 4;
                introFinished = 1;
                if (won) earlywin = 1;
                // Only Vrell is handed back here, since the scared Ivrana stays behind in the
                // room. The other branch returns her to the followers too.
                c_actortovrell();
            } else {
                c_sel(iv);
                c_facing("u");
                c_speaker("ivrana");
                c_msgsetloc(0, "\\E9* ...^1 huh^1. Nothing happened?/%", "obj_mouseSpawnSwitch_intro_4");
                c_talk_wait();
                c_actortovrell();
                c_actortocaterpillar();
                tIntroCon = 200;
            }
            c_terminatekillactors();
            if (obj_caterpillarchara* f = ivrana_follower()) {
                f->fun = 0;
                f->sprite_index = spr("spr_ivrana_walk_left_dw");
            }
            // The wait is lifted last, when the commands of the chosen outcome and the closing one
            // already stand in the queue behind it.
            end_custom_wait(true);
        }
    }
    if (tIntroCon == 200 && queue_done()) {
        if (obj_caterpillarchara* f = ivrana_follower()) scr_caterpillar_interpolate(*f);
        global.interact = interact::free;
        // The plot is only ever raised, so a story that has gone past 72 is not set back.
        if (global.plot < 72) global.plot = 72;
        tIntroCon = 201;
    }
}

// introCon 4 and 5 hand control back after the first try, and 6 is the resting state. From there 7
// and 8 refuse the way down, 9 and 10 the way up, and 128 puts the question; 99 matches no case,
// which ends the watch.
void obj_mouseSpawnSwitch::watch() {
    obj_mainchara* p = player();
    eng::Instance* st = mice_standing_ivrana();
    if (introCon == 4 && !d_ex()) {
        auto* ctl = eng::find<obj_controller_dw_city_mice>();
        // the first-try scene is still handing back; the victory scene runs on its own
        if (!queue_done() && !(ctl && ctl->con > 0)) return;
        // If the queue is still busy but the victory scene has begun, this swap is skipped,
        // because the controller brings Ivrana back itself and a standing copy would be one too
        // many.
        if (queue_done()) {
            if (auto* s = eng::find<obj_ivrana_scared>()) {
                mice_stand_ivrana(s->x, s->y, "spr_ivrana_walk_down_dw");
                s->instance_destroy();
            }
            eng::with<obj_cybercity_mousesign>([](obj_cybercity_mousesign& m) {
                m.start = true;
                m.fade_in = true;
            });
        }
        timer = 29;
        global.interact = interact::free;
        introCon = 5;
        return;
    }
    if (introCon == 5) {
        timer = 29;
        global.interact = interact::free;
        introCon = 6;
        return;
    }
    if (introCon == 6) {
        auto* ctl = eng::find<obj_controller_dw_city_mice>();
        // A finished room is tested first, so neither exit is refused any more once the plot is at
        // 72.
        if (global.plot >= 72) {
            introCon = 99;
        } else if (p && p->y >= leaveTrigger) {
            introCon = 7;
        } else if (p && p->y < 80) {
            introCon = 9;
        }
        // Lifts the lock set by a later press: the switch timer must be past 60, with no box open
        // and no mice left. The value 3 is where a finished scolding leaves scaredAgain, so
        // control does not return in the middle of one.
        if (global.interact == interact::scene && timer > 60 && !d_ex() && !eng::exists<obj_holemouse>() && ctl &&
            (ctl->scaredAgain == 99 || ctl->scaredAgain == 3))
            global.interact = interact::free;
    }
    if (introCon == 7) {
        global.interact = interact::scene;
        if (leaveAttempt == 0)
            city_say({{"ivrana", "2", "* W-wait^1! You can't leave yet!", "obj_mouseSpawnSwitch_leave_0"},
                      {"ivrana", "8", "* Deal with the mice first...^1 please?", "obj_mouseSpawnSwitch_leave_1"},
                      {"ivrana", "4", "* I believe in you^1, Vrell.", "obj_mouseSpawnSwitch_leave_2"}});
        else if (leaveAttempt == 1)
            city_say({{"ivrana", "8", "* Are you really leaving me here?", "obj_mouseSpawnSwitch_leave_3"},
                      {"ivrana", "2", "* After all the pencils I lent you?", "obj_mouseSpawnSwitch_leave_4"},
                      {"ivrana", "2", "* And the peppermint cookies?", "obj_mouseSpawnSwitch_leave_5"}});
        else if (leaveAttempt == 2)
            city_say({{"ivrana", "9", "* ...", "obj_mouseSpawnSwitch_leave_6"},
                      {"ivrana", "8", "* I'll do your homework!^1 For a week!", "obj_mouseSpawnSwitch_leave_7"}});
        else
            introCon = 127;
        leaveAttempt += 1;
        // The shared increment turns 7 into 8, where the player is pushed back. On the fourth
        // attempt introCon was just set to 127, so it becomes 128 and the question opens instead.
        introCon += 1;
        return;
    }
    if (introCon == 8 && !d_ex()) {
        global.facing = 2;
        // The player is put one above the old trigger before the trigger moves down by 8, so each
        // refusal gives a little more room: from a trigger at T the player stands at T - 1 and the
        // next plea comes at T + 8.
        if (p) p->y = leaveTrigger - 1;
        leaveTrigger += 8;
        // With leaveAttempt at 3, the next walk down to y 392 goes straight to the question and
        // skips the three pleas.
        if (backeddown == 1) {
            leaveTrigger = 392;
            leaveAttempt = 3;
            backeddown = 0;
        }
        global.interact = interact::free;
        introCon = 6;
        return;
    }
    if (introCon == 9) {
        global.interact = interact::scene;
        // The cast gives null for a null or different instance, so her turn to face up is skipped
        // when she is not standing here.
        if (auto* n = dynamic_cast<obj_npc_facing*>(st)) rest(*n, 2);
        if (leaveUpAttempt == 0)
            city_say({{"ivrana", "4", "* Happy holidays to you too^1, but...", "obj_mouseSpawnSwitch_up_0"},
                      {"ivrana", "2", "* That's where we came from^1, Vrell.", "obj_mouseSpawnSwitch_up_1"}});
        else
            city_say({{"ivrana", "8", "* Are you scared of mice too^1? Ha...", "obj_mouseSpawnSwitch_up_2"}});
        leaveUpAttempt += 1;
        introCon = 10;
        return;
    }
    if (introCon == 10 && !d_ex()) {
        // The trigger is y below 80, so 81 puts the player clear of it and the scene does not
        // start again at once.
        if (p) p->y = 81;
        if (auto* n = dynamic_cast<obj_npc_facing*>(st)) rest(*n, 0);
        global.facing = 0;
        global.interact = interact::free;
        introCon = 6;
        return;
    }
    if (introCon == 128) {
        // The answers go on at the next entry after the one the box was opened with.
        global.msc = 1202;
        scr_text(*this, 1202);
        open_box();
        // Neither watch() nor crossing() acts on 129, so the room rests there until introCon is
        // given another value; 131 starts the crossing.
        introCon = 129;
    }
}

void obj_mouseSpawnSwitch::crossing() {
    if (introCon == 131 && !d_ex()) {
        global.interact = interact::scene;
        // Her follower is moved to the spot where she stood before the party is cast, and her
        // other form is removed, so she is not in the room twice.
        ivrana_rejoins();
        begin_queue();
        cast_party();
        introCon = 132;
        c_sel(iv);
        c_autowalk(0);
        c_imagespeed(0.25);
        // Each plain walk is paired with a wait of the same length, here 15, so the next order
        // comes when she has arrived. Autowalk is off for these dashes, so the image speed set
        // above drives her legs.
        c_walkdirect(485, 250, 15);
        c_wait(15.0);
        c_autowalk(1);
        c_facing("d");
        c_wait(30.0);
        c_autowalk(0);
        c_walkdirect(150, 256, 25);
        c_wait(25.0);
        c_halt();
        c_wait(65.0);
        c_speaker("ivrana");
        c_msgsetloc(0, "\\E8* Phew.../", "obj_mouseSpawnSwitch_cross_0");
        c_facenext("ivrana", "2");
        c_msgnextloc("* I hope I never have to do that again./%", "obj_mouseSpawnSwitch_cross_1");
        c_talk_wait();
        c_autowalk(1);
        c_walkdirect(150, 330, 20);
        c_wait(20.0);
        c_halt();
        c_speaker("ivrana");
        c_msgsetloc(0, "\\E9* When did you get so bossy^1, anyway?/%", "obj_mouseSpawnSwitch_cross_2");
        c_talk_wait();
        c_actortovrell();
        c_actortocaterpillar();
        c_terminatekillactors();
        return;
    }
    // The step that filled the queue returned early, so queue_done() is first asked on the
    // following step.
    if (introCon == 132) introCon = 133;
    if (introCon == 133 && !d_ex() && queue_done()) {
        if (global.plot < 72) global.plot = 72;
        global.interact = interact::free;
        introCon = 134;
    }
}

// ---- The controller ----

void obj_controller_dw_city_mice::create() { con = 0; }

// Two separate sequences: the victory scene, led by con and victoryCelebrated, and the scolding,
// led by scaredAgain, which starts when that field is set to 0. The victory waits for
// introFinished, so a win during the first try does not cut into that scene.
void obj_controller_dw_city_mice::step() {
    auto* sw = eng::find<obj_mouseSpawnSwitch>();
    eng::Instance* st = mice_standing_ivrana();
    if (sw && sw->introFinished == 1 && victory == 1 && victoryCelebrated == 0) {
        global.interact = interact::scene;
        sw->timer = 0;
        if (ivranaScared > 0) {
            if (con == 0) {
                // The plot is set before the temporary save, so that the save already holds the
                // room as solved.
                global.plot = 72;
                scr_tempsave();
                ivrana_rejoins();
                begin_queue();
                cast_party();
                con = 1;
            }
            if (con == 1) {
                // con drops from 1 to -1 within the step that set it, so the queue is filled once.
                // It becomes 2 when the queue has run.
                con = -1;
                c_wait(15.0);
                c_sel(iv);
                // These walks hold the queue, so she goes leg by leg: to x 300, down to y 262,
                // then left to 244.
                c_walkdirect_wait(300, 225, 28);
                c_walkdirect_wait(300, 262, 10);
                c_walkdirect_wait(244, 262, 12);
                c_speaker("ivrana");
                if (sw->earlywin == 0)
                    c_msgsetloc(0, "\\E4* Phew^1! That took care of it./%", "obj_controller_dw_city_mice_win_0");
                else
                    c_msgsetloc(0, "\\E8* Let's hope that never happens again./%", "obj_controller_dw_city_mice_win_1");
                c_talk_wait();
                c_actortovrell();
                c_actortocaterpillar();
                c_terminatekillactors();
            }
            if (con == -1 && queue_done()) con = 2;
            if (con == 2 && !d_ex()) {
                global.interact = interact::free;
                victoryCelebrated = 1;
            }
        }
    }
    if (victoryCelebrated == 1) {
        if (sw) {
            sw->timer = 29;
            // Back at 6, the watch sees plot 72 on the switch's next step and goes on to 99, which
            // frees the exits.
            sw->introCon = 6;
        }
        global.interact = interact::free;
        victoryCelebrated = 2;
    }
    if (scaredAgain == 0) {
        global.interact = interact::scene;
        scaredAgainCount += 1;
        extTimer = 0;
        scaredAgain = 1;
    }
    if (scaredAgain == 1) {
        // Set again on each step of this state, so she keeps her shocked look until the scolding
        // begins.
        if (st) st->sprite_index = spr("spr_ivrana_shocked_dw");
        global.interact = interact::scene;
        extTimer += 1;
        // A plea to stay that is still in its box finishes first: two boxes would lie over each other.
        if (extTimer > 60 && !eng::exists<obj_holemouse>() && !eng::exists<obj_ivrana_scared>() && !d_ex()) {
            // The count was raised when this scare began, so 1 is the first scare; from the third
            // on she only says "...".
            if (scaredAgainCount == 1)
                city_say({{"ivrana", "8", "* The mice that hit a wall come straight for me!",
                           "obj_controller_dw_city_mice_scold_0"},
                          {"ivrana", "2", "* Use the blocks to get them into the hole!",
                           "obj_controller_dw_city_mice_scold_1"}});
            else if (scaredAgainCount == 2)
                city_say({{"ivrana", "8", "* Vrell^1, are you doing this on purpose?", "obj_controller_dw_city_mice_scold_2"},
                          {"ivrana", "2", "* Like the time you put a mouse in my eggnog?",
                           "obj_controller_dw_city_mice_scold_3"},
                          {"ivrana", "8", "* Never again^1, I said!", "obj_controller_dw_city_mice_scold_4"}});
            else
                city_say({{"ivrana", "9", "* ...", "obj_controller_dw_city_mice_scold_5"}});
            if (auto* n = dynamic_cast<obj_npc_facing*>(mice_standing_ivrana())) rest(*n, 3);
            scaredAgain = 2;
        }
    }
    if (scaredAgain == 2 && !d_ex()) {
        if (auto* n = dynamic_cast<obj_npc_facing*>(mice_standing_ivrana())) {
            rest(*n, 0);
            n->sprite_index = spr("spr_ivrana_walk_down_dw");
        }
        global.interact = interact::free;
        // 3 is one of the two values the switch's unlocking test in watch() accepts.
        scaredAgain = 3;
    }
}
