/*
 * Plays the scripted crossings between the light and dark worlds as per-frame state machines. The
 * fall and the flash of the light pillar are coroutines advanced inside frame(), which draw()
 * calls and end_step() stands in for when drawing is off; drawing_ tells the coroutine whether it
 * may draw. The closet spot starts the fall in quick mode by setting fields on the new instance,
 * and the two halves of the pillar signal each other through con. The coroutine of the fall sets
 * speeds and shake, and its step() applies them. Both crossings switch the world state with
 * scr_become_dark() or scr_become_light() before they request the next room.
 */
#include "game/overworld/dw_crossing.h"

#include <cmath>

#include "engine/assets/sprite.h"
#include "engine/assets/sprite_index.h"
#include "engine/base/mathx.h"
#include "engine/base/random.h"
#include "engine/core/room.h"
#include "engine/core/world.h"
#include "engine/render/draw.h"
#include "game/core/flags.h"
#include "game/core/gamestart.h"
#include "game/state/globals.h"
#include "game/core/interact_states.h"
#include "game/core/sound.h"
#include "game/core/user_events.h"
#include "game/overworld/camera.h"
#include "game/overworld/caterpillar.h"
#include "game/screen/scene_calls.h"
#include "game/items/items.h"
#include "game/items/recruit_count.h"
#include "game/overworld/markers.h"
#include "game/overworld/obj_mainchara.h"
#include "game/overworld/ow_bridge.h"
#include "game/core/room_ids.h"
#include "game/text/msg.h"
#include "game/text/obj_dialoguer.h"
#include "game/text/speaker.h"
#include "game/util/helpers.h"
#include "game/util/names.h"

VEL_REGISTER(obj_dw_transition) {}
VEL_REGISTER(obj_dw_transition_line) {}
VEL_REGISTER(obj_dw_transition_particle) {}
VEL_REGISTER(obj_dw_transition_interactable) {}
VEL_REGISTER(obj_dw_leave) {
    using T = obj_dw_leave;
    f.collision<obj_mainchara>(&T::on_player);
}

namespace {

// The poses of the fall (art supplied with the game).
struct Pose {
    const char* vrell;
    const char* zunka;
};
const Pose back_view{"spr_vrellu", "spr_zunka_walk_up_lw"};
const Pose recoil{"spr_vrell_dtrans_recoil", "spr_zunka_dtrans_recoil"};
const Pose pulled{"spr_vrell_dtrans_pulled", "spr_zunka_dtrans_pulled"};
const Pose falling1{"spr_vrell_dtrans_fall1", "spr_zunka_dtrans_fall1"};
const Pose falling2{"spr_vrell_dtrans_fall2", "spr_zunka_dtrans_fall2"};

// Gives 0 for a sprite that cannot be found, so callers can do arithmetic on the result without a
// null check.
double sprite_height_of(int s) {
    const eng::Sprite* sp = eng::sprite_get(s);
    return sp ? sp->height : 0;
}
double sprite_width_of(int s) {
    const eng::Sprite* sp = eng::sprite_get(s);
    return sp ? sp->width : 0;
}

// The sideways speed is drawn from -3 to 3, so several sparkles made at one point spread apart as
// they rise.
void sparkle(double x, double y) {
    obj_marker* m = scr_marker(x, y, spr("spr_sparkle"));
    m->image_speed = 0.5;
    m->set_hspeed(eng::random_range(-3, 3));
    m->friction = 0.05;
    m->gravity = 0.1;
    m->gravity_direction = 90;  // rises
}
}  // namespace

// ---- The fall ----

void obj_dw_transition::create() {
    // The count includes this instance, so a second fall destroys itself here before any state is
    // set or the sequence starts. A creator must therefore check is_alive() before it writes to
    // the result.
    if (eng::count<obj_dw_transition>() > 1) {
        instance_destroy();
        return;
    }
    // The sequence requests the next room in state 34 and goes on playing there, so the instance
    // has to outlive the room change.
    persistent = true;
    depth = 100;
    con = 8;
    timer = index = 0;
    // The start positions are offsets from the camera, in the undoubled scale of the light world.
    // A creator may overwrite them after create(), as the closet spot does for a lone figure.
    vrell_x = camerax() + 134;
    vrell_y = cameray() + 94;
    zun_x = camerax() + 162;
    zun_y = cameray() + 86;
    zun_v = zun_f = 0;
    posedraw = 1;
    dz = 1 + global.darkzone;
    nextroom = scr_get_room_by_id(global.plot == 9 ? 20071 : 20070);
    seq.start(fall());
}

// The pass that requests the room leaves timer at 26 and the next pass raises it to 27. This event
// falls between the two, so the new room's player is held before that next pass runs.
void obj_dw_transition::begin_step() {
    // The landing room's player must not pull the view to itself.
    if (con == 34 && timer == 26)
        if (obj_mainchara* p = player()) p->cutscene = 1;
}

void obj_dw_transition::step() {
    if (linecon == 1) {
        for (int k = 0; k < 2; ++k) {
            double a = eng::random(eng::pi / 2);
            // The sine of an angle between 0 and a quarter turn is more often near 1, so the lines
            // crowd towards the outer edges: the left one falls within 0 to 70 of the camera's x,
            // the right one within 250 to 320.
            double lx =
                k == 0 ? camerax() + 70 - 70 * std::sin(a) : camerax() + 250 + 70 * std::sin(a);
            eng::instance_create<obj_dw_transition_line>(lx, 260);
        }
        linetimer += 1;
        if (std::fmod(linetimer, 4) == 0)
            ow::sound_x("snd_dtrans_whoosh", 0.3, 0.6 + eng::random(0.6));
    }
    // zun_v moves both figures despite its name. A nonzero zun_f works as a brake that brings the
    // speed to 0 without overshooting; with zun_f at 0 the speed stays as the sequence set it.
    if (zun_f != 0) zun_v = scr_approach(zun_v, 0, zun_f);
    zun_y += zun_v;
    vrell_y += zun_v;
    // The sign flips while the size shrinks by one: 8, -7, 6, -5 and so on, reaching 0 after eight
    // steps.
    if (shake != 0) shake = -(shake - eng::sign(shake));
}

void obj_dw_transition::end_step() {
    if (drawing_off()) frame(false);
}

void obj_dw_transition::draw() { frame(true); }

// The rings are drawn before the sequence and the poses so that the figures appear over them. The
// counters advance whether or not anything is drawn, which keeps the timing the same in both
// modes.
void obj_dw_transition::frame(bool drawing) {
    index += 1;
    draw_rects(drawing);
    // Has to be set before the tick, because the coroutine reads it while it runs.
    drawing_ = drawing;
    seq.tick();
    // The last state destroys the instance during the tick, so the poses are skipped after that.
    if (is_alive()) draw_poses(drawing);
}

// Draws the doorway's rings, which grow by 0.25 a frame, or 0.5 in quick mode. Sizes start at 1,
// -1, -3 and so on, and a ring is hidden until its size passes 0, so they appear 8 frames apart,
// or 4 in quick mode.
void obj_dw_transition::draw_rects(bool drawing) {
    if (rect_draw != 1) return;
    rs += 1;
    double grow = quick_mode == 1 ? 0.5 : 0.25;
    double cx = camerax() + (rx1 + rx2) / 2, cy = cameray() + (ry1 + ry2) / 2;
    for (int i = 0; i < int(rcount); ++i) {
        double& s = rsize[size_t(i)];
        s += grow;
        // Tested after the growth, so hidden rings and undrawn frames still move on.
        if (s <= 0 || !drawing) continue;
        // Once rs reaches 20 a ring is white up to size 5 and fades to black at 6.25, since 5 -
        // 0.8 * 6.25 is 0. Before that, rs / 20 dims the whole set as it opens.
        double g = eng::clamp((5 - 0.8 * s) * std::min(rs / 20, 1.0), 0, 1);
        int c = int(std::round(g * 255));
        eng::draw_sprite_ext(spr("spr_doorblack"), 0, cx, cy, 0.44 * s, 0.54 * s, s,
                             eng::make_color_rgb(c, c, c), 1);
    }
}

// Draws one figure cut in two at `row`: the lw sprite above it, the dw sprite from it downwards.
// The caller's split starts at the full sprite height and shrinks, so the new colours climb from
// the bottom edge. It reads the timer of the current state and holds the split still for the first
// three frames.
void obj_dw_transition::change_row(bool drawing, double& row, double stopat, int lw, int dw,
                                   int white, double fx, double fy) {
    if (timer >= 4 && row > 0) {
        row -= quick_mode == 1 ? 2 : 0.5;
        // Snaps the last rows away: with stopat 2, a split of 2.5 drops to 2 and then straight to
        // 0, which ends the particles and the white strip.
        if (row <= stopat) row = 0;
    }
    double w = sprite_width_of(dw), h = sprite_height_of(dw);
    // The particle starts on the moving edge, at least 3 pixels in from either side. The max keeps
    // the random range from going negative on a sprite narrower than 6.
    if (row >= 2) {
        auto* p = eng::instance_create<obj_dw_transition_particle>(
            fx + 3 + eng::random(std::max(0.0, w - 6)), fy + row);
        p->sprite_index = spr("spr_dtrans_particle");
    }
    if (!drawing) return;
    double fr = index / 4;
    if (row > 0) eng::draw_sprite_part(lw, fr, 0, 0, sprite_width_of(lw), row, fx, fy);
    eng::draw_sprite_part(dw, fr, 0, row, w, h - row, fx, fy + row);
    // A strip one pixel high marks the edge between the two sprites.
    if (row >= 2) eng::draw_sprite_part(white, fr, 0, row, w, 1, fx, fy + row);
}

// Raises the drone's pitch in step with its counter, up to 1 after 80 frames, or 40 in quick mode.
// The state loops call it after their wait, so it runs once for a resumed frame, even when that
// frame passes through two states.
void obj_dw_transition::drone_step() {
    if (dronecon != 1) return;
    dronecounter += quick_mode == 1 ? 2 : 1;
    snd_pitch(drone, std::min(dronecounter / 80, 1.0));
}

// One pass of this body per frame() call: each `co_await eng::wait(1)` ends the frame's
// part, and a state that ends goes straight on into the next in the same frame. `con`
// names the state for whoever reads it (the test harness, the border); `timer` counts the
// frames within a state (the border fades by it).
eng::Seq obj_dw_transition::fall() {
    // Asked afresh at each use, because the closet spot sets quick_mode after create() has already
    // started this sequence.
    auto quick = [this] { return quick_mode == 1; };
    auto set_pose = [this](const Pose& p) {
        vpose = spr(p.vrell);
        zpose = spr(p.zunka);
    };
    auto next_frame = [] { return eng::wait(1); };

    // 8: the party turns to the doorway.
    mus_volume(global.currentsong[1], 0, 30);
    // Holds the player for the length of the scene; the figures drawn here take its place.
    if (obj_mainchara* p = player()) p->cutscene = 1;
    if (eng::TypeInfo* head = eng::type_find("obj_vrell_headobj"))
        for (eng::Instance* h : eng::world().snapshot(head)) {
            // With its own following switched off, the head object is placed by draw_poses() while
            // the poses show. Its smaller depth puts it in front of this object.
            h->set_var("follow", 0);
            h->depth = depth - 10;
        }
    posedraw = 1;
    set_pose(back_view);
    poseframe = 0;
    zun_v = 1.2;
    timer = 0;
    con = 9;

    // 9: the run back, the slam of the door and the recoil.
    for (;; co_await next_frame(), drone_step()) {
        timer += 1;
        // The short start jumps over the timer == 30 branch, so the slam and the recoil are set up
        // here instead. With skiprunback set, the slam sound and the black doorway are left out.
        if (timer == 1 && (quick() || skiprunback == 1)) {
            snd_free_all();
            if (skiprunback != 1) {
                ow::sound("snd_locker");
                filled = 1;
            }
            zun_v = 6;
            // A speed of 6 braked by 0.4 lasts 15 steps, which is the stretch from timer 45 to
            // timer 60, where the upward leap begins.
            zun_f = 0.4;
            timer = 45;
            vrell_x -= 4;
            set_pose(recoil);
        }
        if (timer >= 1 && timer <= 29) poseframe += 0.2;
        if (timer == 30) {
            snd_free_all();
            ow::sound("snd_locker");
            ow::destroy_all("obj_darkdoor");
            filled = 1;
            zun_v = 0;
            poseframe = 0;
            vrell_x -= 4;
            set_pose(recoil);
        }
        if (timer == 60) {
            zun_v = -5;
            // The brake is released so that the leap keeps its speed of -5 until the next state
            // sets a new one.
            zun_f = 0;
        }
        if (timer >= 61 && timer <= 67) {
            vrell_y -= 1;
            poseframe += 0.25;
        }
        // Painted during the tick, ahead of draw_poses(), so the figures stay in front of the
        // black doorway. The drawing colour outlasts the call, so it is put back to white.
        if (filled == 1 && drawing_) {
            eng::draw_set_colour(eng::c_black);
            eng::draw_rectangle(camerax() + rx1, cameray() + ry1, camerax() + rx2, cameray() + ry2,
                                false);
            eng::draw_set_colour(eng::c_white);
        }
        if (timer == 68) {
            zun_f = 0.15;
            zun_v = -4;
            zun_y -= 2;
            zun_x -= 2;
            set_pose(pulled);
            // The black fill would hide the rings that open in the doorway from here on.
            filled = 0;
            con = 15;
            break;
        }
    }

    // 15, 16: pulled in; the doorway's rings open and pulse.
    rs = 0;
    rcount = quick() ? 3 : 6;
    // The starting sizes are staggered by 2, which is what spaces the rings out in draw_rects().
    for (size_t i = 0; i < rsize.size(); ++i) rsize[i] = 1 - 2 * double(i);
    rect_draw = 1;
    timer = 0;
    con = 16;
    for (;; co_await next_frame(), drone_step()) {
        timer += 1;
        double first = quick() ? 1 : 3, every = quick() ? 3 : 6;
        // k is a whole number on the frames that get a pulse: timers 3, 9, 15, 21, 27 and 33 for
        // six rings, or 1, 4 and 7 for three in quick mode. The previous pulse is stopped first so
        // that they do not pile up.
        double k = (timer - first) / every;
        if (timer >= first && k == std::floor(k) && k < rcount) {
            if (double s = snd_find("snd_dtrans_pulse"); s >= 0) snd_stop(s);
            ow::sound_x("snd_dtrans_pulse", 0.5, 1);
        }
        poseframe += 0.25;
        // When the brake has used up the upward speed it is switched off, since it would cancel
        // the slow downward drift of 0.005 a frame that starts here.
        if (zun_v == 0) {
            zun_f = 0;
            zun_v += 0.005;
        } else if (zun_f == 0) {
            zun_v += 0.005;
        }
        if (timer >= (quick() ? 30 : 80)) {
            poseframe = 0;
            timer = 0;
            con = 17;
            break;
        }
    }

    // 17: the floor goes; the fall begins with the drone.
    if (eng::world().room_state().layers.size() > 0) {
        // The room's first background layer.
        for (auto& l : eng::world().room_state().layers)
            if (l.kind == eng::LayerKind::background) {
                l.visible = false;
                // Stops at the first match, so further background layers stay as they are.
                break;
            }
    }
    linecon = 1;
    // The swing below is computed from these fixed starting points and not added up frame by
    // frame.
    rem_vx = vrell_x;
    rem_zx = zun_x;
    set_pose(falling1);
    drone = ow::sound_loop("snd_dtrans_drone");
    // Silenced first, so the loop fades in from nothing.
    snd_volume(drone, 0, 0);
    snd_volume(drone, 0.5, 60);
    dronecon = 1;
    dronecounter = 0;
    con = 18;
    // The loop below calls drone_step() after a wait, so this frame needs its own call.
    drone_step();

    // 18: tumbling side to side.
    for (;; co_await next_frame(), drone_step()) {
        timer += quick() ? 2 : 1;
        poseframe = timer / 36 * 5;
        // dsin takes degrees, so at timer 36 the angle is 90 and the offset the full 60 pixels.
        // The figures move in opposite directions and end on each other's side; a lone figure
        // stays where it is.
        zun_x = rem_zx - 60 * eng::dsin(2.5 * timer);
        if (vrell_only == 0) vrell_x = rem_vx + 60 * eng::dsin(2.5 * timer);
        if (timer >= 35) {
            set_pose(falling2);
            poseframe = 0;
            timer = 0;
            con = 19;
            break;
        }
    }

    // 19
    for (;; co_await next_frame(), drone_step()) {
        timer += 1;
        poseframe += 0.2;
        if (quick() || timer >= 8) {
            // From here the sequence draws the figures itself; leaving the poses on would show
            // them twice.
            posedraw = 0;
            timer = 0;
            con = 30;
            break;
        }
    }

    // 30: falling head first.
    for (;; co_await next_frame(), drone_step()) {
        timer += 1;
        if (drawing_) {
            if (vrell_only == 0)
                eng::draw_sprite_ext(spr("spr_zunka_lw_fall_d"), index / 4, zun_x + shake, zun_y, 1,
                                     1, 0, eng::c_white, 1);
            eng::draw_sprite_ext(spr("spr_vrell_fall_d_lw"), index / 4, vrell_x + shake, vrell_y, 1,
                                 1, 0, eng::c_white, 1);
        }
        if (timer >= (quick() ? 8 : 15)) {
            // A split equal to the sprite height means that no row has changed yet.
            zsplit = sprite_height_of(spr("spr_zunka_dw_fall_d"));
            vsplit = sprite_height_of(spr("spr_vrell_fall_d_dw"));
            timer = 0;
            con = 31;
            break;
        }
    }

    // 31: the dark world's colours run down the falling figures.
    for (;; co_await next_frame(), drone_step()) {
        timer += 1;
        if (vrell_only == 0)
            change_row(drawing_, zsplit, 2, spr("spr_zunka_lw_fall_d"), spr("spr_zunka_dw_fall_d"),
                       spr("spr_zunka_white_fall_d"), zun_x, zun_y);
        else if (timer >= 4 && zsplit > 0)
            zsplit = std::max(0.0, zsplit - (quick() ? 2 : 0.5));
        change_row(drawing_, vsplit, 5, spr("spr_vrell_fall_d_lw"), spr("spr_vrell_fall_d_dw"),
                   spr("spr_vrell_fall_d_white"), vrell_x, vrell_y);
        // An exact comparison, so the items and sparkles below are handled a single time per fall.
        if (timer == 15) {
            ow::set_on_all("obj_vrell_headobj", "breakcon", 1);
            const eng::RoomData* rd = eng::world().room_data();
            if (rd && rd->name == "room_library") {
                ow::sound("snd_sparkle");
                sparkle(vrell_x + 15, vrell_y + 15);
                scr_keyitemremove(9);
            }
            if (global.plot >= 200 && global.flag[endcastlereturn] == 0) {
                ow::sound("snd_sparkle");
                // One sparkle more than the recruits counted: with 3 recruits, 4 sparkles.
                double n = scr_get_total_recruits(2) + 1;
                for (int k = 0; k < int(n); ++k) sparkle(vrell_x + 15, vrell_y + 15);
            }
        }
        // In 130 frames a split can move 63.5 rows (127 frames of 0.5), in the quick 40 frames 74
        // rows (37 frames of 2). Taller sprites would need a longer state.
        if (timer >= (quick() ? 40 : 130)) {
            // Quick mode jumps over timer 14 of state 33, where the speed lines are otherwise
            // switched off, so it stops them here.
            if (quick()) linecon = 0;
            // The swing and the drift leave fractions behind; the rest of the fall starts from
            // whole pixels.
            vrell_x = std::round(vrell_x);
            vrell_y = std::round(vrell_y);
            zun_x = std::round(zun_x);
            zun_y = std::round(zun_y);
            zun_v = -0.2;
            zun_f = 0.01;
            timer = 0;
            con = 32;
            break;
        }
    }

    // 32: the black cover comes down; the figures smear.
    for (;; co_await next_frame(), drone_step()) {
        timer += 1;
        if (timer == 1) {
            obj_marker* m = scr_dark_marker(0, -99999, spr("spr_pixel_white"));
            m->image_blend = eng::c_black;
            m->image_xscale = m->image_yscale = 999;
            // Behind this object at depth 100 and the speed lines at 90, so they remain visible
            // against the black.
            m->depth = 150;
            // The cover has to survive the room change it hides. That also means nothing but this
            // sequence removes it at the end.
            m->persistent = true;
            // The id is kept and looked up at each use, so a marker that has gone is skipped and
            // no stale pointer is followed.
            cover = m->id;
        }
        if (timer == 3)
            if (eng::Instance* c = eng::world().find_active_id(int(cover))) c->y = 0;
        double smear = 0;
        // The figures rise briefly and then plunge: the speed is about -3.6 at timer 7, a little
        // above 0 at timer 11 and about 12 at timer 14, after which it is fixed at 13.
        if (timer <= 7) {
            zun_v -= 0.5;
        } else if (timer <= 11) {
            smear = 1;
            zun_f = 0;
            zun_v += 1;
        } else {
            smear = 2;
            zun_v += 4;
        }
        if (drawing_) {
            if (vrell_only == 0)
                eng::draw_sprite_ext(spr("spr_zunka_dw_fall_smear"), smear, zun_x + shake, zun_y, 1,
                                     1, 0, eng::c_white, 1);
            eng::draw_sprite_ext(spr("spr_vrell_fall_smear"), smear, vrell_x + shake, vrell_y, 1, 1,
                                 0, eng::c_white, 1);
        }
        if (timer >= 14) {
            snd_volume(drone, 0, 30);
            dronecon = 0;
            zun_v = 13;
            rect_draw = 0;
            timer = 0;
            con = 33;
            break;
        }
    }

    // 33: balls of light drop to the floor of the dark world.
    for (;; co_await next_frame()) {
        timer += 1;
        // Quick mode skips the first drop and the return to the top, and lets the balls fall on
        // from where they are.
        if (quick() && timer == 1) timer = 31;
        if (drawing_) {
            const double alphas[3] = {0.25, 0.5, 1};
            for (int k = 0; k < 3; ++k) {
                // Two fainter copies trail above the ball by one and two frames of travel: 26, 13
                // and 0 pixels at a speed of 13.
                double off = (2 - k) * zun_v;
                if (vrell_only == 0)
                    eng::draw_sprite_ext(spr("spr_zunka_dw_fall_ball"), timer / 2, zun_x,
                                         zun_y - off, 1, 1, 0, eng::c_white, alphas[k]);
                eng::draw_sprite_ext(spr("spr_vrell_fall_ball"), timer / 2, vrell_x, vrell_y - off,
                                     1, 1, 0, eng::c_white, alphas[k]);
            }
        }
        if (timer == 14) linecon = 0;
        if (timer == 30 && !quick()) {
            // Back above the top of the view for a second drop, this time down to the landing
            // height.
            zun_y = -20;
            vrell_y = -14;
        }
        if (timer > 30) {
            if (timer == 39 || (skiprunback == 1 && timer == 36)) ow::sound("snd_impact");
            // At 13 pixels a frame the balls would rarely meet finaly exactly, so they are snapped
            // to it once they are within 8 pixels or past it.
            if (zun_y >= finaly - 8) {
                zun_y = finaly;
                vrell_y = finaly + 6;
                zun_v = 0;
                getup = 0;
                shake = 8;
                // Kept relative to the camera, because the next room has a camera position of its
                // own; state 34 takes these values over when it requests the room.
                rem_vx = vrell_x - camerax();
                rem_vy = vrell_y - cameray();
                rem_zx = zun_x - camerax();
                rem_zy = zun_y - cameray();
                timer = 0;
                con = 34;
                if (drone >= 0) snd_stop(drone);
                break;
            }
        }
    }

    // 34: landed; the room changes under the cover, which fades, and the party gets up.
    for (;; co_await next_frame()) {
        timer += 1;
        if (quick() && timer == 1) timer = 15;
        // At the normal pace the balls were already drawn earlier in this same frame, so the
        // landed figures wait until timer 2.
        if (timer >= 2 && drawing_) {
            if (vrell_only == 0)
                eng::draw_sprite_ext(spr("spr_zunka_dw_landed"), getup, zun_x * dz + shake,
                                     zun_y * dz, dz, dz, 0, eng::c_white, 1);
            eng::draw_sprite_ext(spr("spr_vrell_dw_landed"), getup, vrell_x * dz + shake,
                                 vrell_y * dz, dz, dz, 0, eng::c_white, 1);
        }
        // The figures switch to camera-relative positions in the same pass that sets dz to 2, so
        // their place and their size are doubled together. A negative nextroom leaves the room
        // unchanged and the sequence plays on.
        if (timer == 26) {
            vrell_x = rem_vx;
            vrell_y = rem_vy;
            zun_x = rem_zx;
            zun_y = rem_zy;
            if (global.flag[headobject] == 1) global.flag[headobject] = 2;
            scr_become_dark();
            dz = 2;
            if (nextroom >= 0) eng::world().goto_room(int(nextroom));
        }
        if (timer == 27) {
            ow::sound("snd_dtrans_land");
            // The real player and followers are kept out of sight while the landed figures are
            // drawn in their place.
            if (obj_mainchara* p = player()) {
                p->x = -999;
                p->cutscene = 1;
                p->visible = false;
            }
            eng::with<obj_caterpillarchara>([](obj_caterpillarchara& c) {
                c.x = -999;
                c.visible = false;
            });
            if (global.chapter == 2 && global.plot == 9) {
                // The figure's position is doubled when drawn, so 200 here matches the 400 added
                // to the camera.
                vrell_y += 200;
                cameray_set(cameray() + 400);
            }
        }
        if (timer >= 30 && timer <= 59)
            if (eng::Instance* c = eng::world().find_active_id(int(cover)))
                c->image_alpha -= quick() ? 0.1 : 0.05;
        if (timer == 50) getup = 1;
        if (timer == 53) getup = 2;
        if (timer == 55) break;
    }
    if (eng::Instance* c = eng::world().find_active_id(int(cover))) c->instance_destroy();
    global.interact = interact::free;
    global.facing = 0;
    if (obj_mainchara* p = player()) {
        // Turns the undoubled figure position into dark world coordinates: a vrell_x of 134 puts
        // the player at 276.
        p->x = 2 * vrell_x + 8;
        p->y = 2 * vrell_y + 4;
        p->visible = true;
    }
    if (auto* c1 = eng::get<obj_caterpillarchara>(eng::to_int(global.cinstance[1])))
        c1->instance_destroy();
    if (vrell_only == 0) {
        if (auto* c0 = eng::get<obj_caterpillarchara>(eng::to_int(global.cinstance[0]))) {
            c0->x = 2 * zun_x + 10;
            c0->y = 2 * zun_y;
        }
        // The followers' trail is laid out again from the new positions, so they do not walk in
        // from where they were hidden. The clamp keeps the facing index inside the trail.
        eng::with<obj_caterpillarchara>([](obj_caterpillarchara& c) {
            c.visible = true;
            scr_caterpillar_interpolate(c);
            size_t t = size_t(eng::clamp(c.target, 0, obj_caterpillarchara::trail - 1));
            c.facing[t] = 0;
            c.sprite_index = c.dsprite;
        });
    }
    instance_destroy();
}

// Moves the head object along even when nothing is drawn, so its position does not depend on
// rendering.
void obj_dw_transition::draw_poses(bool drawing) {
    if (posedraw != 1) return;
    if (eng::TypeInfo* head = eng::type_find("obj_vrell_headobj"))
        for (eng::Instance* h : eng::world().snapshot(head)) {
            h->x = vrell_x + 14;
            h->y = vrell_y - 2;
        }
    if (!drawing) return;
    double s = global.darkzone == 1 ? 2 : 1;
    eng::draw_sprite_ext(int(vpose), poseframe, s * vrell_x + shake, s * vrell_y, s, s, 0,
                         eng::c_white, 1);
    if (vrell_only == 0)
        eng::draw_sprite_ext(int(zpose), poseframe, s * zun_x + shake, s * zun_y, s, s, 0,
                             eng::c_white, 1);
}

// ---- Speed lines and particles ----

void obj_dw_transition_line::create() {
    heightfactor = 46;
    sprite_index = spr("spr_dtrans_line");
    image_xscale = 2;
    image_yscale = 4 * heightfactor;
    y = 260;
    set_vspeed(-16 - eng::random(4));
    image_alpha = 0.5;
    depth = 90;
}

void obj_dw_transition_line::step() {
    // The lines travel upwards, so it is normally the screen test that ends them.
    if (y >= 400 || !scr_onscreen_tolerance(*this, 400)) instance_destroy();
}

void obj_dw_transition_line::draw() {
    double s = global.darkzone == 1 ? 2 : 1;
    eng::draw_sprite_ext(sprite_index, 0, s * x, s * y, s * image_xscale, s * image_yscale, 0,
                         eng::c_white, 0.5);
}

void obj_dw_transition_particle::create() {
    image_xscale = image_yscale = 2;
    set_vspeed(-2);
    set_hspeed(-1 + eng::random(2));
    friction = 0.07;
}

void obj_dw_transition_particle::step() {
    image_alpha -= 0.05;
    // Twenty subtractions of 0.05 need not land exactly on 0, so a tiny remainder counts as gone.
    if (image_alpha <= 1e-9) instance_destroy();
}

// ---- The closet spot of the school ----

// Deeper than its wall, so the player standing at the wall still overlaps it.
obj_dw_transition_interactable::obj_dw_transition_interactable() {
    sprite_index = eng::sprite_find("spr_dw_transition_spot");
    visible = false;
}

void obj_dw_transition_interactable::create() {
    con = talking = myinteract = 0;
    auto* b = eng::instance_create<obj_solidblock>(x, y);
    b->image_xscale = 8;
    b->image_yscale = image_yscale;
}

// Either starts the crossing by setting con to 1 or shows the refusal text with talking at 2;
// step() carries both on. While an obj_persistentfadein exists, the crossing does not start.
void obj_dw_transition_interactable::user_event(int n) {
    if (n != uev::interactable::talk) return;
    talking = (global.plot == 17 && global.chapter == 2) ? 1 : 0;
    if (talking == 0) {
        if (!ow::type_has_instances("obj_persistentfadein")) {
            myinteract = 1;
            global.interact = interact::scene;
            con = 1;
        }
    } else {
        global.interact = interact::scene;
        talking = 2;
        myinteract = 3;
        scr_speaker("none");
        msgsetloc(0, "* (Can't go back there for now.)/%", "obj_dw_transition_interactable_0");
        d_make();
    }
}

void obj_dw_transition_interactable::step() {
    // Control comes back when the refusal text has closed; talking returns to 0 so this runs once.
    if (talking == 2 && !d_ex()) {
        global.interact = interact::free;
        talking = 0;
        myinteract = 0;
        global.facing = 0;
    }
    if (con == 1) {
        bool z = scr_havechar(2) != 0;
        obj_mainchara* p = player();
        if (p) {
            p->cutscene = 1;
            // These targets match the camera move to 151 below: the fall places its figures at
            // camera x + 134 and + 162, which gives 285 and 313, so they take over where the
            // player and the marker stopped.
            double tx = z ? 285 : 300, ty = 100;
            scr_move_to_point_over_time(*p, tx, ty, 6);
        }
        // The follower is replaced by a marker that can be walked to its place. This has to come
        // before the loop that destroys the followers.
        if (auto* f = eng::get<obj_caterpillarchara>(eng::to_int(global.cinstance[0]))) {
            obj_marker* m = scr_marker_animated(f->x, f->y, spr(back_view.zunka), 0.25);
            scr_move_to_point_over_time(*m, 313, 86, 6);
            zmarker = m->id;
        }
        eng::with<obj_caterpillarchara>([](obj_caterpillarchara& c) { c.instance_destroy(); });
        scr_pan_lerp(151, 0, 6);
        con = 2;
        // One frame longer than the six-frame moves, so they have finished before con 3 starts the
        // fall.
        alarm[4] = 7;
    } else if (con == 3) {
        obj_mainchara* p = player();
        if (p) p->visible = false;
        auto* t = eng::instance_create<obj_dw_transition>(x, y);
        bool z = scr_havechar(2) != 0;
        if (z)
            if (eng::Instance* m = eng::world().find_active_id(int(zmarker))) m->instance_destroy();
        // The new fall destroys itself in create() if another is running, so its fields are set
        // only while it is alive.
        if (t && t->is_alive()) {
            t->quick_mode = 1;
            if (!z && p) {
                // Without the second figure the player stopped at 300 and not 285, so the fall
                // takes the player's actual position.
                t->vrell_x = p->x;
                t->vrell_y = p->y;
                t->vrell_only = 1;
            }
        }
        con = 4;
    }
}

// ---- The pillar of light ----

void obj_dw_leave::create() {
    if (eng::exists<obj_dw_transition>()) {
        instance_destroy();
        return;
    }
    sprite_index = spr("spr_dw_leave");
    image_xscale = image_yscale = 2;
    image_speed = 0;
    con = 0;
    vrell_only = scr_havechar(2) ? 0 : 1;
    vrell_x = vrell_only ? x - 24 : x + 12;
    vrell_y = y - 80;
    zun_x = x - 60;
    zun_y = y - 94;
    nextroom = scr_get_room_by_id(20062);
    // The first instance becomes the bottom and makes the top. During the nested create() the
    // count is already 2, so the top does not make another. The depths put the bottom far behind
    // and the top far in front.
    if (eng::count<obj_dw_leave>() == 1) {
        bottom = 1;
        top = 0;
        depth = 500000;
        auto* t = eng::instance_create<obj_dw_leave>(x, y);
        t->top = 1;
        t->bottom = 0;
        t->depth = 5000;
    }
    stopcon = (global.plot == 16 && global.chapter == 2) ? 1 : 0;
    // Which part this is is settled only after creation (the bottom makes the top), so
    // both wait for their own start.
    lift_seq.start(lift());
    rise_seq.start(rise());
}

// Contact repeats for as long as the two overlap; con leaves 0 on the first accepted touch, so the
// scene starts once. The top part ignores the player.
void obj_dw_leave::on_player(obj_mainchara&) {
    if (bottom == 1 && con == 0 && global.interact == interact::free) {
        global.interact = interact::scene;
        con = 10;
    }
}

// The bottom part, once touched (con 10): the party steps into the light as actors and
// markers, and eleven frames later lifts off, which sets the top part going (its con 1).
eng::Seq obj_dw_leave::lift() {
    co_await eng::wait_until([this] { return con == 10; });
    mus_volume(global.currentsong[1], 0, 30);
    if (obj_mainchara* p = player()) {
        p->visible = false;
        if (eng::Instance* a = eng::instance_create("obj_actor", p->x, p->y)) {
            // The actor takes over the player's depth and sprite, so the change from one to the
            // other does not show.
            a->depth = p->depth;
            a->sprite_index = p->sprite_index;
            scr_set_facing_sprites(*a, "vrell");
            a->image_speed = 0.25;
            scr_move_to_point_over_time(*a, vrell_x + 6, vrell_y + 20, 10);
        }
    }
    auto* first = eng::find<obj_caterpillarchara>(0);
    if (first && scr_havechar(2)) {
        if (eng::Instance* a = eng::instance_create("obj_actor", first->x, first->y)) {
            a->depth = first->depth;
            a->sprite_index = first->sprite_index;
            scr_set_facing_sprites(*a, "zunka");
            scr_move_to_point_over_time(*a, zun_x, zun_y + 8, 10);
        }
        // Hidden here so that the loop below, which passes over invisible followers, does not make
        // a marker for this one too.
        first->visible = false;
    }
    eng::with<obj_caterpillarchara>([this](obj_caterpillarchara& c) {
        if (!c.visible) return;
        obj_marker* m = scr_dark_marker(c.x, c.y, c.sprite_index);
        m->depth = 510000;
        if (c.name == "akwen") {
            m->sprite_index = spr("spr_akwen_wave_start");
            m->image_speed = 0.2;
            wavemarker = m->id;
            wavetimer = 15;
        }
        c.visible = false;
    });
    statecounter = 0;
    con = 11;
    // Eleven waits, one more than the ten-frame walks of the actors, so they have arrived before
    // they are hidden.
    do co_await eng::wait(1);
    while (++statecounter < 11);
    if (eng::TypeInfo* actor = eng::type_find("obj_actor"))
        for (eng::Instance* a : eng::world().snapshot(actor)) a->visible = false;
    // From now on frame() of the bottom part draws the falling sprites in place of the hidden
    // actors.
    figures = 1;
    con = 15;
    eng::with<obj_dw_leave>([](obj_dw_leave& t) {
        if (t.top == 1) t.con = 1;
    });
}

// The top part, from its con 1: the flash rises until the party is gone into it.
eng::Seq obj_dw_leave::rise() {
    co_await eng::wait_until([this] { return con == 1; });
    ow::sound("snd_dtrans_lw");
    eng::with<obj_dw_leave>([](obj_dw_leave& b) {
        if (b.bottom == 1) {
            b.figures = 1;
            // frame() takes 0.2 off this at each pass before it moves the figures, so they sink by
            // 2 pixels in all and then rise faster and faster.
            b.risespeed = 1;
        }
    });
    flash = 0;
    risespeed = -10;
    con = 2;
    for (;;) {
        co_await eng::wait(1);
        flash += 0.001;
        // The gain itself grows, so the flash speeds up. Starting from -10 its alpha turns
        // positive on the 16th frame, passes 1 on the 73rd, and the loop ends on the 81st.
        risespeed += 0.5 + 20 * flash;
        if (drawing_) {
            eng::set_blend_mode(eng::bm_add);
            eng::draw_sprite_ext(sprite_index, 1, x, y, 99, 99, 0, eng::c_white, risespeed / 80);
            eng::set_blend_mode(eng::bm_normal);
        }
        if (risespeed / 80 >= 1.2) break;
    }
    // The white fade object is made before the room change so that it carries the flash over into
    // the next room.
    if (eng::Instance* fi = eng::instance_create("obj_persistentfadein", 0, 0))
        fi->image_blend = eng::c_white;
    global.interact = interact::door;
    // The same number ow_entrance_code gives for the letter X.
    global.entrance = 24;
    ow::snd_free(global.currentsong[0]);
    scr_become_light();
    if (global.chapter == 2 && global.plot == 16) scr_losechar();
    if (nextroom >= 0) eng::world().goto_room(int(nextroom));
    con = 3;
}

void obj_dw_leave::step() {
    obj_mainchara* p = player();
    if (bottom == 1) {
        // Akwen's wave follows its start fifteen frames after the marker was made.
        if (wavetimer > 0 && --wavetimer == 0)
            if (eng::Instance* m = eng::world().find_active_id(int(wavemarker))) {
                m->sprite_index = spr("spr_akwen_wave");
                m->image_index = 0;
            }
        lift_seq.tick();
    }
    // The blocking exchange at plot 16.
    if (stopcon == 1) {
        obj_markerX* m = eng::find<obj_markerX>(0);
        // Both parts hold a stopcon, but the first to act takes global.interact, so the other
        // cannot open the exchange as well.
        if (global.interact == interact::free && p && m && p->y <= m->y - 8) {
            global.interact = interact::scene;
            stopcon = 2;
            // Puts the player 4 below the trigger line. With the marker at y 200 the text starts
            // at 192 or less and the player is set to 196, so it does not start again as soon as
            // control returns.
            p->y = m->y - 4;
            global.facing = 0;
            scr_speaker("akwen");
            msgsetloc(0, "\\EN* Wait! We haven't finished the tour yet./", "obj_dw_leave_block_0");
            scr_anyface_next("zunka", "K");
            msgnextloc("\\EK* Yeah, stick around a little longer!/%", "obj_dw_leave_block_1");
            d_make();
        }
    } else if (stopcon == 2 && !d_ex()) {
        // Armed again, so each new try to pass brings the text back.
        stopcon = 1;
        global.interact = interact::free;
    }
}

void obj_dw_leave::end_step() {
    if (drawing_off()) frame(false);
}

void obj_dw_leave::draw() { frame(true); }

void obj_dw_leave::frame(bool drawing) {
    wave += 1;
    obj_mainchara* p = player();
    // Distances up to 30 count as 0, and without a player the light keeps its full strength.
    double d = p ? std::max(0.0, eng::point_distance(x, y, p->x + 20, p->y + 30) - 30) : 0;
    // The dimming reaches its limit of 0.3 at 450 beyond that margin. Leaving out the small
    // ripple, this takes the bottom's alpha from 0.35 to 0.2 and the top's from about 0.13 to
    // 0.03.
    double f = std::min(d / 1500, 0.3);
    if (drawing) {
        for (int i = 0; i < 3; ++i) {
            // The three layers are a quarter of a radian apart, so they sway out of step. The 4.0
            // keeps the division from being done in integers.
            double w = std::sin(i / 4.0 + wave / 10);
            double xs = 2 - 0.3 * i + 0.1 * std::sin(w);
            double a = bottom == 1 ? (0.7 - f + 0.01 * std::sin(w)) / 2
                                   : (0.4 - f + 0.01 * std::sin(w)) / 3;
            eng::draw_sprite_ext(sprite_index, bottom == 1 ? 0 : 1, x, y, xs, 2, 0, eng::c_white,
                                 a);
        }
        eng::set_blend_mode(eng::bm_normal);
    }
    if (top == 1) {
        particletimer += 1;
        if (std::fmod(particletimer, 2) == 0) {
            double w = sprite_width(), h = sprite_height();
            auto* pt = eng::instance_create<obj_dw_transition_particle>(x - w / 2 + eng::random(w),
                                                                        y - eng::random(h));
            pt->sprite_index = spr("spr_dtrans_particle");
        }
        drawing_ = drawing;
        // The flash is drawn inside this tick, so it comes after the beam layers of the top part.
        rise_seq.tick();
    }
    if (bottom == 1 && figures == 1) {
        risespeed -= 0.2;
        vrell_y += risespeed;
        zun_y += risespeed;
        // The animation speeds up as the figures rise: the step is 1 at the start and 2 once the
        // counter reaches 60.
        counter += 1 + counter / 60;
        if (drawing) {
            if (vrell_only == 0)
                eng::draw_sprite_ext(spr("spr_zunka_dw_fall_d"), counter / 6, zun_x, zun_y, 2, 2, 0,
                                     eng::c_white, 1);
            eng::draw_sprite_ext(spr("spr_vrell_fall_d_dw"), counter / 6, vrell_x, vrell_y, 2, 2, 0,
                                 eng::c_white, 1);
        }
    }
}
