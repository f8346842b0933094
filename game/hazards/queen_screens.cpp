/*
 * Drives screens that wait hidden in a room, pop open when the player meets a rule chosen by
 * extflag and picture, and fold away when dismissed. con holds the stage: 0 and 1 open, 2 stays, 3
 * closes. Two longer sequences run on the same instance, the zinkat leap through zinkatcon and the
 * check mark through bluecheckcon, and the latter takes over scale and timer. The dancing variant
 * reuses opening and closing with its own step() and draw(). Drawing also moves the screens, so y
 * changes there.
 */
#include "game/hazards/queen_screens.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/sprite_index.h"
#include "engine/audio/audio.h"
#include "engine/base/mathx.h"
#include "engine/core/collision.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "engine/render/draw.h"
#include "game/core/flags.h"
#include "game/state/globals.h"
#include "game/core/view.h"
#include "game/cutscene/motion.h"
#include "game/hazards/chase_enemy.h"
#include "game/overworld/markers.h"
#include "game/overworld/obj_mainchara.h"
#include "game/overworld/ow_bridge.h"
#include "game/text/lang.h"
#include "game/util/helpers.h"
#include "game/util/names.h"
#include "game/util/tweens.h"

VEL_REGISTER(obj_queenscreen) {}
VEL_REGISTER(obj_queenscreen_dance) {}

namespace {

// A value that isn't a number becomes -1, which matches none of the rules.
double flagnum(const eng::Value& v) { return v.is_number() ? v.num() : -1; }

// Rectangles include their edges.
bool point_in(double px, double py, double x1, double y1, double x2, double y2) {
    return px >= x1 && px <= x2 && py >= y1 && py <= y2;
}

// Distance between the nearest edges, 0 when the boxes touch or overlap. Boxes 30 px apart
// sideways and 40 px apart in height give 50.
double box_gap(const eng::Instance& a, const eng::Instance& b) {
    const double dx = std::max({0.0, a.bbox_left() - b.bbox_right(), b.bbox_left() - a.bbox_right()});
    const double dy = std::max({0.0, a.bbox_top() - b.bbox_bottom(), b.bbox_top() - a.bbox_bottom()});
    return std::hypot(dx, dy);
}

void draw_shimmer(const eng::Instance& s, int spr, double frame, double siner) {
    eng::set_blend_mode(eng::bm_add);
    // Fog turns the picture into a flat shape in its blend colour, added over the screen at an
    // opacity from 0 to 0.2. Fog and blend mode must be put back, or later draws would inherit
    // them.
    eng::set_fog(true, s.image_blend);
    eng::draw_sprite_ext(spr, frame, s.x, s.y, s.image_xscale + 0.01, s.image_yscale + 0.01, s.image_angle,
                         eng::c_white, 0.1 + 0.1 * std::sin(siner / 5));
    eng::set_fog(false);
    eng::set_blend_mode(eng::bm_normal);
}

}  // namespace

namespace {
// The Japanese screens carry their own lettering.
int queenscreen_sprite() {
    const int ja = eng::sprite_find("spr_queenscreen_ja");
    // Falls back to the common sprite when the Japanese one can't be found.
    return lang_code() == "ja" && ja >= 0 ? ja : eng::sprite_find("spr_queenscreen");
}
}  // namespace

void obj_queenscreen::create() {
    sprite_index = queenscreen_sprite();
    image_speed = 0;
    image_xscale = 4;
    // Wide and flat, the shape from which pop_open_step() begins.
    image_yscale = 0;
    depth = 100000;
    if (image_index == 30) {
        brokenscreen = 1;
        image_angle = eng::random_range(-30, 30);
        // Offsets of the crack's ten points from the screen's centre; draw() joins them in order.
        for (size_t k = 0; k < 10; ++k) {
            xx[k] = eng::random_range(-30, 30);
            yy[k] = eng::random_range(-30, 30);
        }
        brokeAlpha = 0;
    }
}

void obj_queenscreen::room_start() {
    // Placed screens wait, hidden, for their rule.
    activecon = 0;
    visible = false;
    // A picture index of 30 may arrive after create() has run, so the broken set-up is made up for
    // here. brokenscreen keeps it from being rolled again.
    if (image_index == 30 && brokenscreen == 0) create();
    if (image_index == 9) {
        // With the encounter already recorded, the screen shows picture 11 and zinkatcon takes its
        // final value, so the leap can't play again.
        if ((in_room("room_dw_cyber_zinkat_battle") && global.flag[enc_zinkat_battle] != 0) ||
            (in_room("room_dw_cyber_maze_zinkat") && global.flag[enc_zinkat_maze] != 0)) {
            image_index = 11;
            zinkatcon = 4;
        }
    }
}

bool obj_queenscreen::in_view(double margin) const {
    const double l = camerax(), t = cameray();
    return bbox_right() >= l - margin && bbox_left() <= l + 640 + margin && bbox_bottom() >= t - margin &&
           bbox_top() <= t + 480 + margin;
}

bool obj_queenscreen::rule_holds() const {
    obj_mainchara* p = eng::find<obj_mainchara>();
    // Without a player no rule can hold.
    if (!p) return false;
    // Areas are tested against a point 18 px right of and 36 px below the player's position. Rule
    // 5 thus holds for a player at x 302 to 342 and y 164 to 244.
    const double px = p->x + 18, py = p->y + 36;
    const double pic = image_index;
    const double f = flagnum(extflag);
    bool holds = false;
    // These flags open by nearness. Under flag 0, pictures 13 and 14 are left out because each has
    // its own area in room coordinates below.
    if ((f == 0 && pic != 13 && pic != 14) || f == 6 || f == 7 || f == 10 || f == 999)
        holds = box_gap(*this, *p) < align_amount;
    if (f == 5) holds = point_in(px, py, 320, 200, 360, 280);
    if (f == 11) holds = in_view(0);
    if (pic == 13 && point_in(px, py, 120, 480, 160, 558)) holds = true;
    if (pic == 14 && point_in(px, py, 200, 882, 280, 962)) holds = true;
    return holds;
}

// Opens in two stages, from wide and flat to narrow and tall, then to the normal 2 by 2. timer
// runs 1, 3, 7, 15, 31, so the first stage takes five steps and the second four.
void obj_queenscreen::pop_open_step() {
    if (con == 0) {
        timer = 2 * timer + 1;
        image_xscale = 4 + (1 - 4) * timer / 30;
        image_yscale = 4 * timer / 30;
        if (timer >= 30) con = 1, timer = 0;
    } else if (con == 1) {
        timer = 2 * timer + 1;
        image_xscale = 1 + timer / 15;
        image_yscale = 4 - 2 * timer / 15;
        if (timer >= 15) {
            image_xscale = image_yscale = 2;
            con = 2;
            timer = 0;
        }
    }
}

// Flattens the screen with the same doubling timer and destroys it on the fifth step. Callers must
// set timer to 0 first and check is_alive() afterwards.
void obj_queenscreen::close_step() {
    timer = 2 * timer + 1;
    image_xscale = 2 + 2 * timer / 30;
    image_yscale = 2 - 2 * timer / 30;
    if (timer >= 30) instance_destroy();
}

void obj_queenscreen::step() {
    if (init == 0) {
        init = 1;
        // Check mark rooms force picture 10 and extflag 4. The opening rule below skips extflag 4,
        // which leaves the check mark sequence to show the screen.
        if (in_room("room_dw_cyber_battle_maze_2") || in_room("room_dw_cyber_keyboard_puzzle_3")) {
            image_index = 10;
            extflag = 4.0;
            activecon = 0;
            visible = false;
            scr_depth(*this);
        } else if (in_room("room_dw_cyber_maze_zinkat") && flagnum(extflag) == 4) {
            activecon = 0;
            visible = false;
            scr_depth(*this);
        }
    }
    if (activecon == 0 && eng::exists<obj_mainchara>()) {
        if (image_index == 10 && bluecheckcon == 0) {
            int flag = -1;
            if (in_room("room_dw_cyber_battle_maze_2")) flag = checkmarkchest;
            if (in_room("room_dw_cyber_maze_zinkat")) flag = checkmark_zinkat;
            if (in_room("room_dw_cyber_keyboard_puzzle_3")) flag = checkmarkkeyboard3;
            // Picture 10 in a room without a flag of its own stays hidden. Elsewhere the flag is
            // set as the sequence starts, so leaving before it ends doesn't lose it.
            if (flag >= 0) {
                global.flag[size_t(flag)] = 1;
                bluecheckcon = 1;
            }
        }
        // aligned is a latch: the player may walk away again without closing the screen.
        if (aligned == 0 && flagnum(extflag) != 4 && rule_holds()) {
            aligned = 1;
            visible = true;
            con = 0;
            activecon = 1;
        }
        if (flagnum(extflag) == 5 && activecon == 0) sprite_index = eng::sprite_find("spr_queenscreen_big");
    } else if (activecon == 1 && bluecheckcon == 0) {
        if (con <= 1) pop_open_step();
        if (con == 2 && image_index == 9 && zinkatcon == 0) {
            zinkatcon = 1;
            // Parks con outside the opening and closing stages while the leap plays; a dismissal
            // can still set it to 3.
            con = 99;
        }
        if (zinkatcon == 1 && zinkattriggered == 0) {
            obj_mainchara* p = eng::find<obj_mainchara>();
            // In the maze, a screen with extspawnflag 1 answers to volumes 11 and 12, and one with
            // 2 to volumes 21 and 22. The second of each pair sends the enemy off in direction 1.
            // Once one volume has matched, the rest are passed over.
            eng::with<obj_triggervolume>([&](obj_triggervolume& z) {
                if (!p || zinkattriggered == 1 || !eng::instances_overlap(z, *p)) return;
                const double f = flagnum(z.extflag);
                if (in_room("room_dw_cyber_maze_zinkat")) {
                    if ((f == 11 || f == 12) && extspawnflag == 1)
                        zinkattriggered = 1, zinkatx = 490, zinkaty = 386, zinkatdir = f == 12 ? 1 : 0;
                    if ((f == 21 || f == 22) && extspawnflag == 2)
                        zinkattriggered = 1, zinkatx = 588, zinkaty = 586, zinkatdir = f == 22 ? 1 : 0;
                } else if (in_room("room_dw_cyber_zinkat_battle")) {
                    zinkattriggered = 1, zinkatx = 746, zinkaty = 980, zinkatdir = f == 2 ? 1 : 0;
                }
            });
            if (zinkattriggered == 1) {
                timer = 0;
                zinkattimer = 0;
                image_index = 11;
                // Head and body are separate markers on the same path, so the body can fade in
                // while the head shows from the start.
                obj_marker* head = scr_dark_marker(x - 32, y - 26, eng::sprite_find("spr_zinkat_leap_head"));
                obj_marker* body = scr_dark_marker(x - 32, y - 26, eng::sprite_find("spr_zinkat_leap_body"));
                head->depth = depth - 11;
                body->depth = depth - 10;
                body->image_alpha = 0;
                zinkatmarker_head = head->id;
                zinkatmarker = body->id;
                ow::sound("snd_zinkat_leap");
                scr_jump_to_point(*head, zinkatx, zinkaty, 15, 24);
                remjump = scr_jump_to_point(*body, zinkatx, zinkaty, 15, 24);
                if (auto* j = eng::get<eng::Instance>(int(remjump))) j->image_alpha = 0;
                zinkatcon = 2;
            }
        }
        if (zinkatcon == 2) {
            // Swells by shrinking amounts, 1.25, 1.125 and so on, for thirteen steps, then
            // collapses by 0.6 a step.
            const double k = zinkattimer <= 12 ? 1 + 0.25 / (zinkattimer + 1) : 0.6;
            image_xscale *= k;
            image_yscale *= k;
            if (auto* j = eng::get<eng::Instance>(int(remjump))) j->image_alpha += 0.05;
            if (auto* b = eng::get<eng::Instance>(int(zinkatmarker))) b->image_alpha += 0.05;
            zinkattimer += 1;
            // Matches the 24 passed to both jumps above; change them together.
            if (zinkattimer >= 24) zinkatcon = 3;
        }
        if (zinkatcon == 3) {
            eng::Instance* body = eng::get<eng::Instance>(int(zinkatmarker));
            // The enemy appears where the body marker ended, or at the planned landing point if
            // the marker is gone.
            const double ex = body ? body->x : zinkatx, ey = body ? body->y : zinkaty;
            auto* e = eng::instance_create<obj_chaseenemy>(ex, ey);
            // The new enemy may have destroyed itself while being created, so it is set up only if
            // it is still there.
            if (e->is_alive()) {
                e->sprite_index = eng::sprite_find("spr_zinkat_idle");
                e->pacetype = zinkatdir == 1 ? 22 : 21;
                e->chasetype = -1;
                e->pacespeed = zinkatspeed;
                e->eraser = 1;
                e->facing = zinkatdir;
            }
            if (body) body->instance_destroy();
            if (auto* h = eng::get<eng::Instance>(int(zinkatmarker_head))) h->instance_destroy();
            if (auto* j = eng::get<eng::Instance>(int(remjump))) j->instance_destroy();
            // The final value, also used by room_start() for a leap that is already over.
            zinkatcon = 4;
        }
        if (dismiss == 1) {
            // Closing counts up from 0, and timer may hold a value from another stage.
            timer = 0;
            con = 3;
            dismiss = 0;
        }
        if (con == 3) {
            close_step();
            // The blocks below must not go on working with a destroyed screen.
            if (!is_alive()) return;
        }
    }
    if (flagnum(extflag) == 7) {
        // Six additions make exactly 351, which isn't over the limit, so the picture swaps between
        // 27 and 31 on every seventh step.
        count += 58.5;
        if (count > 351) {
            image_index = image_index == 27 ? 31 : 27;
            count = 0;
        }
    }
    if (bluecheckcon == 1) {
        // Shows the screen directly, without a rule, and clears the counters that the opening may
        // have used.
        visible = true;
        con = 0;
        timer = 0;
        checkstage = 0;
        bluecheckcon = 2;
    } else if (bluecheckcon == 2) {
        if (checkstage == 0) {
            // The same shapes as pop_open_step() but slower: 1, 2.5, 4.75 and so on passes 30 on
            // the seventh step.
            timer = 1.5 * timer + 1;
            image_xscale = 4 + (1 - 4) * timer / 30;
            image_yscale = 4 * timer / 30;
            if (timer >= 30) {
                ow::sound("snd_checkmark");
                timer = 0;
                checkstage = 1;
            }
        } else {
            timer = 1.5 * timer + 1;
            image_xscale = 1 + timer / 15;
            image_yscale = 4 - 2 * timer / 15;
            if (timer >= 15) {
                // The last count is about 20.8, not 15, which would leave the width near 2.4; this
                // sets the exact size.
                image_xscale = image_yscale = 2;
                if (eng::Instance* a = eng::get<eng::Instance>(int(scr_afterimage_grow(*this)))) a->depth = depth - 1;
                timer = 0;
                bluecheckcon = 3;
            }
        }
    } else if (bluecheckcon == 3) {
        timer += 1;
        // Holds for 15 steps, then rises faster and faster while narrowing, leaving an afterimage
        // every fourth step. It is removed 120 px above the camera.
        if (timer > 15) {
            set_vspeed(vspeed() - 0.25);
            image_xscale *= 0.9;
            if (int(timer) % 4 == 0) scr_afterimage(*this);
        }
        if (y < cameray() - 120) instance_destroy();
    }
}

void obj_queenscreen::draw() {
    const bool calm = global.flag[simplifyvfx] != 0;
    if (brokenscreen == 1) {
        const bool entrance = in_room("room_dw_mansion_entrance");
        const int spr = eng::sprite_find("spr_queenscreen");
        eng::draw_sprite_ext(spr, entrance ? 43 : 11, x, y, image_xscale, image_yscale, image_angle, image_blend,
                             image_alpha);
        const eng::Color crack = entrance ? eng::make_color_rgb(223, 255, 171) : eng::make_color_rgb(0, 255, 0);
        timer2 += 1;
        // Every fourth draw each point wanders by up to 5 px per axis, held within r of the
        // centre. With simplified effects the crack stays still.
        if (!calm && int(timer2) % 4 == 0)
            for (size_t k = 0; k < 10; ++k) {
                xx[k] = std::clamp(xx[k] + eng::random_range(-5, 5), -r, r);
                yy[k] = std::clamp(yy[k] + eng::random_range(-5, 5), -r, r);
            }
        // Multiplying can't leave zero, so the fade starts at 0.05 and then grows by half per
        // draw, reaching 1 after eight more.
        if (zinkatcon == 0) brokeAlpha = brokeAlpha == 0 ? 0.05 : std::min(1.0, brokeAlpha * 1.5);
        eng::draw_set_colour(crack);
        eng::draw_set_alpha(brokeAlpha);
        const double cx = x + sprite_width() / 2, cy = y + sprite_height() / 2;
        for (size_t k = 0; k + 1 < 10; ++k)
            eng::draw_line_width(cx + xx[k], cy + yy[k], cx + xx[k + 1], cy + yy[k + 1], 2);
        // Alpha and colour are shared drawing state, so they are restored for whatever is drawn
        // next.
        eng::draw_set_alpha(1);
        eng::draw_set_colour(eng::c_white);
    } else {
        draw_self();
    }
    siner += 1;
    // Adds to y itself, so the screen drifts between its starting height and about 8 px lower, one
    // cycle in about 100 draws. Tests that use its box move with it.
    y += std::sin(siner / 16) / 4;
    if (zinkatcon == 0 && !calm) draw_shimmer(*this, sprite_index, image_index, siner);
}

// ---- The dancing screen ----

void obj_queenscreen_dance::create() {
    obj_queenscreen::create();
    figure = eng::sprite_find("spr_queenscreen_dancer");
    // Already at the limit, so the first dancing step changes the figure at once.
    count = 30;
    // With 7 the screen opens when the player comes near; with 3 it opens as soon as a player
    // exists.
    extflag = in_room("room_dw_cyber_poba_ring") ? 7.0 : 3.0;
}

void obj_queenscreen_dance::step() {
    if (activecon == 0 && eng::exists<obj_mainchara>()) {
        const double f = flagnum(extflag);
        const bool open = f == 3 || (f == 7 && eng::find<obj_mainchara>() &&
                                     box_gap(*this, *eng::find<obj_mainchara>()) < align_amount);
        if (aligned == 0 && open) {
            aligned = 1;
            visible = true;
            con = 0;
            activecon = 1;
        }
    } else if (activecon == 1) {
        if (con <= 1) pop_open_step();
        if (dismiss == 1) {
            timer = 0;
            con = 3;
            dismiss = 0;
        }
        if (con == 3) {
            close_step();
            if (!is_alive()) return;
        }
    }
    if (dance_active == 1) {
        const double pos = eng::sound_get_position(eng::to_int(global.currentsong[1]));
        // The figure changes about every 15 steps in the song's middle part and about every 62
        // outside it, four times slower.
        const double step = pos >= 16.5 && pos < 130 ? 1.9508 : 0.4877;
        if (count >= 30) {
            // Subtracting instead of zeroing carries the remainder over, so the dance doesn't
            // drift from its average pace.
            count -= 30;
            figure_frame += 1;
            figure_alpha = 1;
            if (global.flag[simplifyvfx] == 0) figure_flash = 14;
        }
        count += step;
        if (figure_flash > 0) {
            // Falls from 2 to 0.5 over 14 steps, then stays at 0.5 until the next change. With
            // simplified effects no flash starts and the figure keeps an opacity of 1.
            figure_alpha = 0.5 + 1.5 * (figure_flash - 1) / 13;
            figure_flash -= 1;
        }
    }
}

void obj_queenscreen_dance::draw() {
    const int mon = eng::sprite_find("spr_queenscreen");
    // The picture depends on dance_active alone, not on image_index; the figure is laid over
    // picture 11.
    eng::draw_sprite_ext(mon, dance_active == 1 ? 11 : 26, x, y, image_xscale, image_yscale, image_angle,
                         image_blend, image_alpha);
    if (dance_active == 1)
        eng::draw_sprite_ext(int(figure), figure_frame, x, y, image_xscale, image_yscale, image_angle, image_blend,
                             figure_alpha);
    siner += 1;
    y += std::sin(siner / 16) / 4;
    if (global.flag[simplifyvfx] == 0) draw_shimmer(*this, mon, dance_active == 1 ? 11 : 26, siner);
}
