/*
 * Stages the boxing game inside the arcade scene. The background object runs its stages from its
 * draw event: con 0 grows a black screen from a point and slides the actors to their places, 1 and
 * 1.5 bring in the boxing objects, 2 poses Vrell and Zunka from the punch and dodge timers, and 3
 * fades the screen and puts the actors back. The two foreground objects lay black over the
 * picture, one clearing as the game starts, the other darkening until closing() removes it.
 */
#include "game/story/arcade/arcade_frame.h"

#include <algorithm>

#include "engine/core/room.h"
#include "engine/core/world.h"
#include "engine/render/draw_basic.h"
#include "game/bosses/boxing/backdrop.h"
#include "game/bosses/boxing/o_boxingcontroller.h"
#include "game/bosses/boxing/o_boxingqueen.h"
#include "game/core/sound.h"
#include "game/core/view.h"
#include "game/state/globals.h"
#include "game/story/arcade/scene10.h"
#include "game/util/names.h"

VEL_REGISTER(obj_ch2_scene10_arcade_bg) {}
VEL_REGISTER(obj_ch2_scene10_arcade_fg) {}
VEL_REGISTER(obj_ch2_scene10_arcade_fg2) {}

namespace {

obj_ch2_scene10* scene() { return eng::find<obj_ch2_scene10>(); }

eng::Instance* prop(double id) { return inst(id); }

void black(double x1, double y1, double x2, double y2, double alpha) {
    eng::draw_set_colour(eng::c_black);
    eng::draw_set_alpha(alpha);
    eng::draw_rectangle(x1, y1, x2, y2, false);
    eng::draw_set_alpha(1);
    eng::draw_set_colour(eng::c_white);
}

double lerp(double a, double b, double t) { return a + (b - a) * t; }

// While the machine's game runs, its screen starts the frame's drawing at its depth with a black
// box over the whole view: nothing deeper drawn onto the room before it can show.
bool screen_covers(double depth) {
    // A false answer means the screen cannot be relied on to hide the drawing. The depth test
    // picks out things deeper than the screen, which are drawn earlier and so end up under its
    // box.
    const obj_ch2_scene10_arcade_bg* bg = eng::find<obj_ch2_scene10_arcade_bg>();
    if (!bg || !bg->visible || bg->con != 2 || bg->opacity < 1 || !(bg->depth < depth)) return false;
    const eng::RoomState& st = eng::world().room_state();
    if (!st.views_enabled) return false;
    int shown = 0;
    for (const eng::View& v : st.views) {
        if (!v.visible) continue;
        // One view, one room pixel a target pixel, the box over all of it.
        if (++shown > 1 || v.angle != 0 || v.w != 640 || v.h != 480 || v.port_w != 640 || v.port_h != 480 ||
            v.port_x != 0 || v.port_y != 0 || !(bg->x1 <= v.x && bg->y1 <= v.y && bg->x2 >= v.x + 640 &&
                                                bg->y2 >= v.y + 480))
            return false;
    }
    return shown == 1;
}
// The bool exists for its initializer, which installs screen_covers as the boxing test during
// static initialization; the comma expression then yields true.
const bool screen_hooked = (boxing::covered_later = &screen_covers, true);

}  // namespace

void obj_ch2_scene10_arcade_bg::create() {
    x1 = x2 = camerax() + 322;
    y1 = y2 = cameray() + 68;
    obj_ch2_scene10* s = scene();
    if (!s) return;
    if (eng::Instance* v = prop(s->vr_actor)) {
        // A greater depth is drawn earlier, so the screen starts out behind Vrell.
        depth = v->depth + 2;
        vr_x_save = v->x, vr_y_save = v->y;
    }
    if (eng::Instance* z = prop(s->zu_actor)) zu_x_save = z->x, zu_y_save = z->y;
    if (eng::Instance* a = prop(s->ak_actor)) ak_x_save = a->x, ak_y_save = a->y;
    if (eng::Instance* q = prop(s->qu_actor)) qu_x_save = q->x, qu_y_save = q->y;
}

void obj_ch2_scene10_arcade_bg::draw() {
    black(x1, y1, x2, y2, opacity);
    // Tested in this order so that a value one branch sets waits for the next frame,
    // except where a later branch takes it over at once.
    if (con == 0) opening();
    // Traced through: opening() sets 1 on its 60th frame, and the branch below takes that over at
    // once, creates the overlay and sets 1.5. The next frame creates the boxing objects here, sets
    // 2 and already runs game().
    if (con == 1.5) {
        depth = 4;
        eng::instance_create<o_boxingcontroller>(288, 192);
        eng::instance_create<o_boxingqueen>(206, 60);
        eng::instance_create<obj_3d_bg_effect>(64, 96);
        con = 2;
    }
    if (con == 1) {
        depth = 4;
        eng::instance_create<obj_ch2_scene10_arcade_fg>(x, y);
        con = 1.5;
    }
    if (con == 3) closing();
    else if (con == 2) game();
}

void obj_ch2_scene10_arcade_bg::opening() {
    const double vx = camerax(), vy = cameray();
    // Five small steps a frame, each edge stopping by itself at the view's border. From the start
    // at 322, 68 and with a still camera, the top needs 34 steps, or 7 frames, and the bottom 155
    // steps, or 31 frames, so the screen is full well before frame 60.
    for (int k = 0; k < 5; ++k) {
        if (x1 > vx) x1 -= 2.66;
        if (y1 > vy) y1 -= 2;
        if (x2 < vx + 640) x2 += 2.66;
        if (y2 < vy + 480) y2 += 2.66;
    }
    timer += 1;
    if (timer <= 30) {
        const double t = timer / 30;
        if (obj_ch2_scene10* s = scene()) {
            for (double id : {s->vr_actor, s->zu_actor})
                if (eng::Instance* p = prop(id)) {
                    p->y = lerp(zu_y_save, vy + 370, t);
                    // Lower than the -9990 and -9999 of the black overlays, so the actors stay
                    // visible in front of them.
                    p->depth = -19999;
                }
            if (eng::Instance* a = prop(s->ak_actor)) {
                a->y = lerp(ak_y_save, vy + 430, t);
                a->depth = -19998;
            }
            if (eng::Instance* q = prop(s->qu_actor)) {
                q->y = lerp(qu_y_save, vy + 370, t);
                q->depth = -19998;
            }
        }
    }
    if (timer == 60) {
        con = 1;
        timer = 0;
    }
}

void obj_ch2_scene10_arcade_bg::game() {
    obj_ch2_scene10* s = scene();
    if (!s) return;
    eng::Instance* v = prop(s->vr_actor);
    eng::Instance* z = prop(s->zu_actor);
    const double base_y = cameray() + 370;
    auto pose = [&](const char* sprite, double vx, double zx, double py) {
        const int sp = spr(sprite);
        if (v) v->sprite_index = sp, v->x = vx, v->y = py;
        if (z) z->sprite_index = sp, z->x = zx, z->y = py;
    };
    // Each timer is both the length of a move and its offset: a punch timer of 5 drops to 4 and
    // draws the pair 4 pixels up, then 3, until they are back at rest. Only the first running
    // timer counts down; the ones after it wait.
    if (punch_r_timer > 0) {
        punch_r_timer -= 1;
        pose("spr_cutscene_10_zunka_vrell_t_pose_back_punch_right", vr_x_save, zu_x_save, base_y - punch_r_timer);
    } else if (punch_l_timer > 0) {
        punch_l_timer -= 1;
        pose("spr_cutscene_10_zunka_vrell_t_pose_back_punch_left", vr_x_save, zu_x_save, base_y - punch_l_timer);
    } else if (dodge_r_timer > 0) {
        dodge_r_timer -= 1;
        pose("spr_cutscene_10_zunka_vrell_t_pose_back_dodge_right", vr_x_save + dodge_r_timer,
             zu_x_save + dodge_r_timer, base_y);
    } else if (dodge_l_timer > 0) {
        dodge_l_timer -= 1;
        pose("spr_cutscene_10_zunka_vrell_t_pose_back_dodge_left", vr_x_save - dodge_l_timer,
             zu_x_save - dodge_l_timer, base_y);
    } else if (dodge_d_timer > 0) {
        dodge_d_timer -= 1;
        pose("spr_cutscene_10_zunka_vrell_t_pose_back", vr_x_save, zu_x_save, base_y + dodge_d_timer);
    } else {
        pose("spr_cutscene_10_zunka_vrell_t_pose_back", vr_x_save, zu_x_save, base_y);
    }
}

void obj_ch2_scene10_arcade_bg::closing() {
    opacity -= 0.1;
    timer += 1;
    obj_ch2_scene10* s = scene();
    const double vy = cameray();
    if (timer <= 10 && s) {
        const double t = timer / 10;
        eng::Instance* v = prop(s->vr_actor);
        struct Goal {
            double id, x, y;
            const char* sprite;
        };
        const Goal goals[4] = {{s->vr_actor, 261, 143, "spr_vrellu_dark"},
                               {s->zu_actor, 282, 143, "spr_zunka_walk_up_dw"},
                               {s->ak_actor, 231, 147, "spr_akwen_walk_up"},
                               {s->qu_actor, 325, 90, "spr_queen_walk_up"}};
        for (const Goal& g : goals)
            if (eng::Instance* p = prop(g.id)) {
                // The x jumps at once while y glides over 10 frames: with the camera at 0, Vrell
                // goes from 370 to 143 and stands at 256.5 halfway.
                p->x = g.x;
                p->y = lerp(vy + 370, g.y, t);
                p->sprite_index = spr(g.sprite);
                if (v && p != v && g.id != s->qu_actor) p->depth = v->depth - 1;
            }
    }
    if (timer == 10 && s) {
        s->alarm[0] = 1;
        // The props of the game and the first platter go once the scene has its own actors.
        doomed[0] = s->vr_actor, doomed[1] = s->zu_actor, doomed[2] = s->ak_actor, doomed[3] = s->qu_actor;
        doomed[4] = s->pb_marker;
    }
    // Works from the ids saved at frame 10, since the scene's own fields may name the new actors
    // by now.
    if (timer == 12)
        for (double id : doomed)
            if (eng::Instance* p = prop(id)) p->instance_destroy();
    if (timer == 15) {
        eng::with<obj_ch2_scene10_arcade_fg2>([](obj_ch2_scene10_arcade_fg2& f) { f.instance_destroy(); });
        instance_destroy();
    }
}

void obj_ch2_scene10_arcade_fg::create() { depth = -9990; }

void obj_ch2_scene10_arcade_fg::draw() {
    timer += 1;
    opacity -= 0.05;
    black(0, 0, 9999, 9999, opacity);
    // The overlay is created a frame before the boxing Queen, so she is there to be found by now.
    // The room's song is paused, not freed, which lets it be resumed later.
    if (timer == 12)
        if (o_boxingqueen* q = eng::find<o_boxingqueen>()) {
            snd_pause(global.currentsong[1]);
            q->boxing_game_music = snd_init("boxing_game.ogg");
            mus_loop(q->boxing_game_music);
        }
    if (timer == 30) instance_destroy();
}

void obj_ch2_scene10_arcade_fg2::create() { depth = -9999; }

// Darkens by a fifth each frame and does not remove itself; closing() destroys it at its frame 15.
void obj_ch2_scene10_arcade_fg2::draw() {
    timer += 1;
    opacity += 0.2;
    black(camerax(), cameray(), camerax() + 640, cameray() + 480, opacity);
}
