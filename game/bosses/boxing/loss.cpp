/*
 * Covers the lost duel from the closing blocks to a restart. The blocks meet at the middle of the
 * screen, then the loss controller fades in its picture and waits for a choice. Confirming raises
 * a white sheet over it; once that is opaque, the controller either creates the failure screen or
 * calls retry. Retry rewinds the shared battle state, the robot, the hud and the queen in place,
 * under a second sheet that starts solid and fades. The first sheet also serves the final ball,
 * whose landing it hides.
 */
#include "game/bosses/boxing/loss.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/render/draw_basic.h"
#include "engine/render/draw_sprite.h"
#include "game/battle/obj_battlecontroller.h"
#include "game/bosses/boxing/boxing.h"
#include "game/bosses/boxing/final.h"
#include "game/bosses/boxing/fx.h"
#include "game/bosses/boxing/o_boxingcontroller.h"
#include "game/bosses/boxing/o_boxingqueen.h"
#include "game/bosses/boxing/obj_ridodazuz_enemy.h"
#include "game/core/input.h"
#include "game/core/sound.h"
#include "game/core/trophies.h"
#include "game/core/view.h"
#include "game/frontend/device_failure.h"
#include "game/state/globals.h"
#include "game/text/lang.h"
#include "game/text/msg.h"
#include "game/util/names.h"

VEL_REGISTER(obj_closing_block_left) {}
VEL_REGISTER(obj_closing_block_right) {}
VEL_REGISTER(obj_boxing_closing_block_dust) {}
VEL_REGISTER(obj_boxing_loss_controller) {}
VEL_REGISTER(o_bq_whitefade) {}
VEL_REGISTER(o_bq_whitefade_persistent) {}

namespace {

constexpr double kMiddle = 320;

// Both ways out of the loss screen pass through here; with no event manager, or nothing pending,
// it does nothing.
void resolve_trophies() {
    if (auto* em = eng::find<obj_event_manager>(); em && em->has_pending_trophies()) em->resolve_trophies();
}

// A block and the two spark streams at its inner edge while it moves.
void draw_block(const eng::Instance& b, double x1, double x2, double edge, bool moving, double& spark,
                bool left) {
    eng::draw_set_colour(eng::c_black);
    eng::draw_set_alpha(1);
    eng::draw_rectangle(x1, b.y, x2, b.y + 650, false);
    if (!moving) return;
    const int s = spr("spr_sparks");
    eng::draw_sprite_ext(s, spark, edge, b.y, 1, left ? -1 : 1, 270, eng::c_white, 1);
    eng::draw_sprite_ext(s, spark, edge, b.y + 480, 1, left ? 1 : -1, 90, eng::c_white, 1);
    // The frame counter belongs to the block and is passed by reference, so the sparks animate
    // once per painted frame and stop with the block.
    spark += 1;
}

// The sheet both white fades draw, from far above to far below the ring.
void white_sheet(double alpha) {
    eng::draw_set_colour(eng::c_white);
    eng::draw_set_alpha(alpha);
    eng::draw_rectangle(0, -2000, 640, 2000, false);
    eng::draw_set_alpha(1);
}

}  // namespace

// ---- the closing blocks ----

void obj_closing_block_left::create() { depth = -50; }

void obj_closing_block_left::step() {
    if (state == 1) return;
    x += grav;
    grav += 0.6;
    // grav is the speed, gaining 0.6 a frame. Snapping to the middle removes the overshoot, so the
    // two edges meet without overlap or gap.
    if (x < kMiddle) return;
    x = kMiddle;
    state = 1;
    snd_play_name("snd_impact");
    // This block makes the sound and the dust for the pair; the right one just stops. Half of the
    // 48 puffs start in the upper 240 rows and half in the lower, so the whole seam is covered.
    for (int i = 0; i < 48; ++i)
        eng::instance_create<obj_boxing_closing_block_dust>(kMiddle + boxing::fx_random_range(-4, 14),
                                                            (i < 24 ? 0 : 240) + boxing::fx_irandom(240));
}

void obj_closing_block_left::draw() { draw_block(*this, x - 330, x, x - 10, state == 0, spark_frame, true); }

void obj_closing_block_right::create() { depth = -50; }

void obj_closing_block_right::step() {
    if (state == 1) return;
    x += grav;
    grav -= 0.6;
    if (x > kMiddle) return;
    x = kMiddle;
    state = 1;
}

void obj_closing_block_right::draw() { draw_block(*this, x, x + 330, x + 10, state == 0, spark_frame, false); }

void obj_boxing_closing_block_dust::create() {
    depth = -1000;
    sprite_index = spr(boxing::fx_irandom(1) == 0 ? "spr_boxing_slam_dust_a" : "spr_boxing_slam_dust_b");
    image_speed = 0.4 - boxing::fx_random(0.1);
    image_xscale = boxing::fx_random_range(0.5, 1) * (boxing::fx_irandom(1) == 0 ? -1 : 1);
    // Built from the x scale, so a puff keeps its proportions and the coin toss only mirrors it.
    image_yscale = image_xscale * (boxing::fx_irandom(1) == 0 ? -1 : 1);
    set_direction(90 + boxing::fx_random_range(-45, 15));
    set_speed(boxing::fx_random_range(0.1, 1.5));
    image_angle = boxing::fx_random(360);
    image_alpha = boxing::fx_random_range(0.1, 1.0);
    // Growth carries the sign of the scale, so a mirrored puff grows as well: a scale of -0.8 with
    // a roll of 0.02 gives -0.016 a frame. An unsigned growth would shrink it through zero.
    grow_x = boxing::fx_random(0.03) * image_xscale;
    grow_y = boxing::fx_random(0.03) * image_yscale;
}

void obj_boxing_closing_block_dust::step() {
    set_speed(speed() * 0.99);
    image_xscale += grow_x;
    image_yscale += grow_y;
}

void obj_boxing_closing_block_dust::animation_end() { instance_destroy(); }

// ---- the loss screen ----

void obj_boxing_loss_controller::create() { depth = -100; }

void obj_boxing_loss_controller::end_step() {
    if (drawing_off()) update(false);
}

void obj_boxing_loss_controller::draw() { update(true); }

void obj_boxing_loss_controller::update(bool paint) {
    timer += 1;
    if (state == 0 && timer > 100) state = 1;
    if (state == 1) {
        // The buttons are ignored until fade passes 2.2. By then both picture layers are solid,
        // since the second one is drawn with fade - 1 and fills at 2.
        if (fade <= 2.2) {
            fade += 0.02;
        } else {
            if (button1_p() || button2_p() || button3_p()) {
                state = 2;
                // The depth is set after create, which would place the sheet relative to the
                // queen; -150 puts it in front of this screen at -100. Its alpha needs 34 frames
                // to reach 1, and fade takes about 40 to go from 2.2 past 2.6, so the switch below
                // happens behind solid white.
                eng::instance_create<o_bq_whitefade>(0, 0)->depth = -150;
            }
            if (right_p()) con = 1;
            if (left_p()) con = 0;
        }
    } else if (state == 2) {
        fade += 0.01;
        if (fade > 2.6 && done == 0) {
            // fade keeps rising after 2.6, so without this mark the retire path would create a new
            // failure screen every frame.
            done = 1;
            if (con == 1) {
                resolve_trophies();
                eng::instance_create<DEVICE_FAILURE>(0, 0)->EVENT = 8;
            } else {
                retry();
                // retry has destroyed this instance, so nothing may be painted after it.
                return;
            }
        }
    }
    if (!paint) return;
    const double a = fade;
    eng::draw_set_colour(eng::c_white);
    eng::draw_set_alpha(a);
    eng::draw_set_font(scr_trel_get_font("main"));
    eng::draw_set_halign(eng::fa_center);
    eng::draw_set_valign(eng::fa_middle);
    eng::draw_text_transformed(340, 150, stringsetloc("Don't give up...!", "obj_boxing_loss_controller_slash_Draw_0_gml_1_0"),
                               2, 2, 0);
    eng::draw_set_halign(eng::fa_left);
    eng::draw_set_valign(eng::fa_top);
    eng::draw_set_alpha(1);
    const o_boxingcontroller* r = boxing::robot();
    const int head = r ? int(r->headsprite) : spr("spr_bhero_head_a");
    // The default place suits the first head; the other three sprites need a few pixels of
    // correction to sit on the same body.
    double hx = 322, hy = 305;
    if (head == spr("spr_bhero_head_b")) hx = 320, hy = 306;
    else if (head == spr("spr_bhero_head_c")) hx = 321, hy = 303;
    else if (head == spr("spr_bhero_head_d")) hx = 321, hy = 300;
    // At fade 1.5 the first pass is drawn at 1 and the second at 0.5, which thickens the picture
    // wherever the sprites are partly transparent.
    for (double layer : {a, a - 1}) {
        const double al = std::clamp(layer, 0.0, 1.0);
        eng::draw_sprite_ext(spr("spr_bhero_bench"), 0, 320, 320, 2, 2, 0, eng::c_white, al);
        eng::draw_sprite_ext(head, 9, hx, hy, 2, 2, 0, eng::c_white, al);
    }
    const double ca = std::clamp(a, 0.0, 1.0);
    eng::draw_sprite_ext(spr("spr_acrade_fightagain"), con == 0 ? 1 : 0, 190, 400, 2, 2, 0, eng::c_white, ca);
    eng::draw_sprite_ext(scr_trel_get_sprite("spr_acrade_retire"), con == 1 ? 1 : 0, 370, 400, 2, 2, 0,
                         eng::c_white, ca);
}

void obj_boxing_loss_controller::retry() {
    resolve_trophies();
    obj_ridodazuz_enemy* e = boxing::giant_queen();
    // The items saved by the enemy go back first, because the battle controller's working copies
    // are filled from global.item just below. In the other order those copies would keep the
    // used-up list. Without an enemy the current items stand.
    if (e)
        for (size_t i = 0; i < e->items.size(); ++i) global.item[i] = e->items[i];
    if (obj_battlecontroller* b = eng::find<obj_battlecontroller>())
        for (size_t i = 0; i < b->tempitem.size(); ++i)
            for (size_t j = 0; j < 3; ++j) b->tempitem[i][j] = global.item[i];
    global.battlemsg[0] =
        stringsetloc("* RARI Zaver blocks the way!", "scr_encountersetup_slash_scr_encountersetup_line_84_0");
    // Starts solid, so the rewinding below is not seen.
    eng::instance_create<o_bq_whitefade_persistent>(0, 0);
    global.batmusic[0] = snd_init("boxing_boss.ogg");
    mus_loop_ext(global.batmusic[0], 1, 1);
    global.boxingphase = 3;
    if (e) {
        e->balloonorder = e->ballooncon = e->talkedcon = 0;
        e->balloonend = 1;
        e->playerhasntdodged = e->playerhasntdodgedorder = 0;
        e->didntcounterthisturn = e->didntpunchthisturn = e->didntdodgethisturn = 0;
        e->recentphasetransition = 0;
        e->firstframe = 1;
    }
    o_boxingcontroller* r = boxing::robot();
    if (r) {
        global.hp[1] = global.maxhp[1];
        global.tension = 0;
        // The robot's own count is refilled along with the party's hp entry, and dead is cleared
        // and control given back. Its running specials and power-ups are dropped so that none
        // carries over into the new try.
        r->health_count = 200;
        r->dead = 0;
        r->cancontrol = 1;
        r->drawflip = 1;
        r->image_xscale = 2;
        r->x = r->xstart;
        r->y = r->ystart;
        r->sprite_index = spr("spr_bhero");
        r->image_index = 0;
        r->set_vspeed(0);
        r->specialcon = r->special_punch_count = r->special_punch_turns = 0;
        r->flameactive = r->swordactive = r->laseractive = r->duckactive = r->turboactive = 0;
    }
    if (o_boxinghud* h = boxing::hud()) {
        h->sub_healthbar_count = 2;
        h->healthbar_flash = h->hide_ui = h->hide_ui_quick = 0;
    }
    if (o_boxingqueen* q = boxing::queen()) {
        // The three values are set together, so the current, maximum and previous health agree and
        // the new try starts without a leftover difference.
        q->health_count = q->health_count_max = q->health_count_prev = 1500;
        q->phase_transition = 0;
        q->pattern_state = q->player_dead_timer = 0;
        q->attackcon = 0;
        q->attacktype = 1;
        q->state = 0;
        q->sprite_index = spr("spr_bqueen_idle");
        q->x = q->xstart;
        q->y = q->ystart;
        scr_qb_reset(*q);
        if (r) r->boxingtimer = 270;
        // Comes last in this block, so the event finds her position, attack fields, health and the
        // robot's timer already rewound.
        q->user_event(1);
    }
    // What her last attack left in the ring goes, and the view comes back down.
    boxing::remove_all({"o_boxing_wheel", "o_miniwheel", "obj_wheel_tutorial_arrow", "obj_bq_baseball",
                        "obj_bq_baseball_hits_boss", "obj_bq_baseball_final", "obj_bq_baseball_final_hits_boss",
                        "o_charge_ring_controller", "o_charge_ring", "o_charge_ring_particle", "obj_bg_attack",
                        "obj_bgattack_piece", "o_boxing_hitbox", "o_boxingcontroller_fist_hitbox",
                        "obj_rotating_sprites_controller", "obj_rotating_sprite"});
    cameray_set(0);
    // Her motion is cleared after the event and the removals, so no speed or pull from the lost
    // try carries her off her starting place.
    if (o_boxingqueen* q = boxing::queen()) {
        q->set_speed(0);
        q->friction = q->gravity = 0;
        q->duckhintcount = 3;
    }
    eng::with<obj_closing_block_left>([](obj_closing_block_left& b) { b.instance_destroy(); });
    eng::with<obj_closing_block_right>([](obj_closing_block_right& b) { b.instance_destroy(); });
    // The controller goes last. update returns right after this call and touches no more of its
    // fields.
    instance_destroy();
}

// ---- the white sheets ----

void o_bq_whitefade::create() {
    image_alpha = 0;
    if (const o_boxingqueen* q = boxing::queen()) depth = q->depth - 10;
}

void o_bq_whitefade::step() {
    if (state == 0) {
        // Passes 1.2 after about 40 steps. The sheet is already solid from 1 on, so moving the
        // queen and clearing the ball cannot be seen.
        image_alpha += 0.03;
        if (image_alpha > 1.2) {
            // At 0.02 a step, starting from 2 keeps the screen white for 50 frames before the fade
            // begins to show, then takes 50 more to clear. dont_fade_out set to 1 holds the sheet
            // up.
            image_alpha = 2;
            state = 1;
            if (o_boxingqueen* q = boxing::queen()) q->x = q->basex, q->y = q->basey;
            // The batted final ball lands on her behind the white.
            if (eng::exists<obj_bq_baseball_final_hits_boss>()) {
                // Runs just when a batted ball is in flight, so an ordinary fade makes no impact
                // sound. The camera returns to 0 here because the view had followed the ball's
                // part of the scene, and the queen takes her struck pose before the white lifts.
                snd_play(snd_find("snd_boxing_final_impact"));
                eng::with<obj_bq_baseball_final_hits_boss>([](auto& b) { b.instance_destroy(); });
                cameray_set(0);
                if (o_boxingqueen* q = boxing::queen()) q->sprite_index = spr("spr_bqueen"), q->image_index = 26;
            }
        }
    } else if (dont_fade_out != 1) {
        image_alpha -= 0.02;
        if (image_alpha < 0) instance_destroy();
    }
}

void o_bq_whitefade::draw() { white_sheet(image_alpha); }

void o_bq_whitefade_persistent::create() {
    depth = -1000;
    image_alpha = 1;
}

void o_bq_whitefade_persistent::step() {
    // Has no rising half: it begins at full white and is gone after about 50 steps.
    image_alpha -= 0.02;
    if (image_alpha < 0) instance_destroy();
}

void o_bq_whitefade_persistent::draw() { white_sheet(image_alpha); }
