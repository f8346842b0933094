/*
 * Runs a tile-claiming contest against a knight on a grid of land and acid, and draws the walking
 * machine put together from three chosen parts. The machine takes its parts and hues from flags,
 * and its draw both animates and places them. The board stores tile owners in house and derives
 * each side's open tiles through canbuild_check, which has to run after a change to house and
 * before GameOver is read. Its step drives the turns: MyTurn lets the player claim, TurnCon 1
 * judges a finished turn, 2 to 4 play the knight's, and 5 rests. Once either side has no open
 * tile, the house counts settle the result.
 */
#include "game/bosses/machine/machine.h"

#include <algorithm>
#include <cmath>
#include "engine/base/mathx.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "engine/render/draw.h"
#include "game/battle/act.h"
#include "game/battle/battletext.h"
#include "game/battle/bullets/obj_dbulletcontroller.h"
#include "game/battle/enemy/speech.h"
#include "game/battle/enemy/targeting.h"
#include "game/battle/present/backdrop.h"
#include "game/battle/present/growtangle.h"
#include "game/battle/present/heart.h"
#include "game/battle/turns.h"
#include "game/core/flags.h"
#include "game/core/input.h"
#include "game/core/sound.h"
#include "game/core/view.h"
#include "game/overworld/markers.h"
#include "game/state/globals.h"
#include "game/text/lang.h"
#include "game/text/msg.h"
#include "game/text/prompts.h"
#include "game/text/obj_writer.h"
#include "game/util/draw_sprites.h"
#include "game/util/helpers.h"
#include "game/util/names.h"

VEL_REGISTER(obj_thrashmachine) {}
VEL_REGISTER(obj_simtown_landmaker) {}
VEL_REGISTER(obj_fyxel_simtown) {}
VEL_REGISTER(obj_fyxel_enemy) {}
VEL_REGISTER(obj_fyxelbattle_hey) {}
VEL_REGISTER(obj_fyxel_fallingblock) {}
VEL_REGISTER(obj_thrash_bodyhitbox) {}
VEL_REGISTER(obj_house_placed_effect) {}

using namespace velflags;

namespace {

// Decides which origin the board uses: in this room its own position, elsewhere the camera's.
bool boat_room() { return in_room("room_dw_mansion_acid_tunnel_loop_fyxel"); }

// Can come back null, so each caller tests the pointer before using it.
obj_fyxel_enemy* knight() { return eng::find<obj_fyxel_enemy>(0); }

// Each part kind (0..3) of head, body and feet gives two stat indices; 6 gives nothing.
constexpr int part_stats[3][4][2] = {
    {{5, 4}, {1, 0}, {2, 3}, {6, 6}},  // head
    {{0, 2}, {4, 1}, {3, 5}, {6, 6}},  // body
    {{1, 2}, {3, 4}, {0, 5}, {6, 6}},  // feet
};

// Anything outside 0 to 3 becomes 0 rather than the nearest end, so 4 gives 0, not 3. The result
// is used as an array index without further checks.
int clamp_part(double v) { return v >= 0 && v <= 3 ? int(v) : 0; }

}  // namespace

// ---- the machine ---------------------------------------------------------------------------

bool thrash_duckmode() {
    return flag(thrashpart_head) == 3 && flag(thrashpart_body) == 3 && flag(thrashpart_feet) == 3;
}

// Tallies the stats the three parts give and returns the strongest index, 6 when no part gives a
// stat, or -1 when two or more stats share a top tally of at least 2. Parts 0, 0, 0 give 5, 4, 0,
// 2, 1, 2, so stat 2 wins. Parts 1, 1, 1 leave stats 1 and 4 on 2 each, so the answer is -1.
int thrash_type(double head, double body, double feet) {
    int stat[6] = {0, 0, 0, 0, 0, 0};
    const double parts[3] = {head, body, feet};
    for (int p = 0; p < 3; ++p) {
        // A negative part counts as not chosen. Without this skip, clamp_part would turn it into
        // kind 0 and add that kind's stats.
        if (parts[p] < 0) continue;
        for (int k : part_stats[p][clamp_part(parts[p])])
            if (k < 6) stat[k] += 1;
    }
    // The strict comparison keeps the lowest index among equals. When the top tally is only 1,
    // that index is returned despite the tie: head 0 with duck body and feet gives stats 5 and 4,
    // and the result is 4.
    int top = 0;
    for (int i = 1; i < 6; ++i)
        if (stat[i] > stat[top]) top = i;
    if (stat[top] == 0) return 6;
    const int shared = int(std::count(stat, stat + 6, stat[top]));
    return stat[top] >= 2 && shared >= 2 ? -1 : top;
}

// The array order here is body, head, feet, while thrash_type takes head, body, feet. Code that
// passes part on to it has to swap the first two.
void obj_thrashmachine::load_parts() {
    part[0] = clamp_part(flag(thrashpart_body));
    part[1] = clamp_part(flag(thrashpart_head));
    part[2] = clamp_part(flag(thrashpart_feet));
    const int hue_flag[3] = {thrashhue_body, thrashhue_head, thrashhue_feet};
    // The upper limit of 30 keeps the hue in range, since draw multiplies it by 8 and so reaches
    // 240 at most on a scale of 255.
    for (size_t i = 0; i < 3; ++i) dcolor[i] = std::clamp(flag(hue_flag[i]), 0.0, 30.0);
    duckmode = part[0] == 3 && part[1] == 3 && part[2] == 3 ? 1 : 0;
}

void obj_thrashmachine::create() {
    load_parts();
    xx = x;
    yy = y;
}

void obj_thrashmachine::step() {
    // read_again is a one-shot request: set it to 1 after changing the part flags, and the next
    // step reloads them and clears it.
    if (read_again == 1) {
        read_again = 0;
        load_parts();
    }
    xx = x;
    yy = y;
}

namespace {
// One sprite of the machine. The offset is in unscaled pixels from the machine's position; draw
// multiplies it by s and, for pieces without a strip, turns it with image_angle.
struct Piece {
    int sprite;
    double frame, ox, oy, angle;
    double strip = 0;  // above 0: only this many top rows, unrotated (the part above the acid)
};
}  // namespace

// Advances the walk as well as drawing it, so the animation's pace follows the number of draw
// calls. Pieces are stacked back to front: far foot, body, head, near foot.
void obj_thrashmachine::draw() {
    static const char* heads[4] = {"spr_thrashhead_laser", "spr_thrashhead_sword", "spr_thrashhead_flame",
                                   "spr_thrashhead_duck"};
    static const double head_off[4][2] = {{-8, 6}, {-10, 6}, {-4, 5}, {-8, 3}};
    wsiner += 0.8;
    // Holding the phase at 0 freezes the pose instead of stopping it mid-stride: walkc is then 1
    // and neither foot swings sideways.
    if (animate == 0) wsiner = 0;
    walkc = std::cos(wsiner / 3);
    if (launch) {
        image_angle -= 35;
        yy = y;
    }
    const int feet = int(part[2]);
    const int foot_spr = spr("spr_thrashfoot");
    Piece pieces[4];
    int n = 0;
    // Feet of kind 2 are a single fixed piece, so they have no far foot. The list then holds three
    // pieces instead of four, which shifts the later indices by one.
    if (drawfeet == 1 && feet != 2) {
        // Both terms are the negative of the near foot's, which puts the two feet half a cycle
        // apart.
        const double wa = -std::sin(wsiner / 6);
        double wb = -std::cos(wsiner / 6);
        // Screen y grows downward, so a negative wb is a raised foot. Tripling just that half
        // makes a higher step without pushing the foot below its resting range.
        if (feet == 0 && moving == 1 && wb <= 0) wb *= 3;
        static const double far_off[4][2] = {{-11, 19}, {-6, 17}, {0, 0}, {-8, 21}};
        static const double far_frame[4] = {0, 1, 0, 4};
        pieces[n++] = {foot_spr, far_frame[feet], far_off[feet][0] + 2 * wa, far_off[feet][1] + wb, 0};
    }
    pieces[n++] = {spr("spr_thrashbody"), part[0], 0, walkc, 0};
    const size_t h = size_t(part[1]);
    pieces[n++] = {spr(heads[h]), 0, head_off[h][0], head_off[h][1] + 2 * walkc, headangle};
    {
        const double wa = std::sin(wsiner / 6);
        double wb = std::cos(wsiner / 6);
        // Records a sign change of the near foot's vertical swing: 1 as it passes the middle going
        // down, -1 going up. The phase moves 0.8 / 6 radians per draw, so a full cycle takes about
        // 47 draws and a change comes roughly every 23 or 24. laststep has to be updated after the
        // comparison, or no change would be seen.
        if (wb >= 0 && laststep < 0) stomp = 1;
        else if (wb <= 0 && laststep > 0) stomp = -1;
        laststep = wb;
        if (feet == 0 && moving == 1 && wb <= 0) wb *= 3;
        static const double near_off[4][2] = {{-5, 20}, {0, 18}, {-15, 18}, {0, 22}};
        // With drawfeet off, just this many top rows of the near foot are drawn, by feet kind;
        // with it on, a strip of 0 means the whole sprite.
        static const double strip_rows[4] = {4, 6, 6, 2};
        const bool fixed = feet == 2;
        pieces[n++] = {foot_spr, double(feet), near_off[feet][0] + (fixed ? 0 : 2 * wa),
                       near_off[feet][1] + (fixed ? 0 : wb), 0, drawfeet == 1 ? 0 : strip_rows[feet]};
    }
    const double rad = image_angle * M_PI / 180, cs = std::cos(rad), sn = std::sin(rad);
    const bool far_foot = drawfeet == 1 && feet != 2;
    // The indices follow the push order above, so a change to that order has to be repeated here
    // and in colour_of.
    const int body_i = far_foot ? 1 : 0, head_i = body_i + 1, near_i = body_i + 2;
    static const char* head_flash[4] = {"spr_thrashhead_laser_flash", "spr_thrashhead_sword_flash",
                                        "spr_thrashhead_flame_flash", "spr_thrashhead_duck_flash"};
    // Each piece twice: the white base, then its hue added on top.
    const size_t colour_of[4] = {2, 0, 1, 2};
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1) eng::set_blend_mode(eng::bm_add);
        for (int i = 0; i < n; ++i) {
            const Piece& p = pieces[i];
            // colour_of maps a piece to its dcolor slot (0 body, 1 head, 2 feet) and assumes a far
            // foot in front of the list. Without one, piece 0 is the body, so the lookup moves up
            // by one.
            const size_t which = far_foot ? colour_of[i] : colour_of[i + 1];
            const eng::Color c = pass == 0 ? scr_make_color_hsv(0, 0, 255 * value)
                                           : scr_make_color_hsv(dcolor[which] * 8, 255, 255 * value);
            const double ox = p.ox * s, oy = p.oy * s;
            double px = xx + ox, py = yy + oy, angle = 0;
            if (p.strip <= 0) {
                // Turns the offset by image_angle, counter-clockwise with y pointing down: at 90
                // degrees an offset of (10, 0) becomes (0, -10), straight above. A strip skips
                // this because partial sprites are drawn without rotation.
                px = xx + ox * cs + oy * sn;
                py = yy - ox * sn + oy * cs;
                angle = image_angle + p.angle;
            }
            if (i == head_i) {
                headx = px;
                heady = py;
            }
            // The power-up's flash: a white rim round body and head under the first pass, a
            // highlight of each piece's own colour half mixed with white over the second.
            if (rim_flash > 0 && pass == 0 && (i == body_i || i == head_i))
                scr_draw_outline_ext(p.sprite, p.frame, px, py, s, s, angle, eng::c_white, rim_flash * a, 2);
            draw_piece(p.sprite, p.frame, px, py, angle, c, p.strip);
            if (rim_flash <= 0 || pass != 1) continue;
            const eng::Color lit = eng::merge_colour(c, eng::c_white, 0.5);
            if (i == body_i) {
                draw_piece(spr("spr_thrashbody_flash"), p.frame, px, py, angle, lit, 0);
            } else if (i == head_i) {
                draw_piece(spr(head_flash[h]), 0, px, py, image_angle, lit, 0);
            } else if (i == near_i) {
                draw_piece(spr("spr_thrashfoot_flash"), p.frame, px, py, angle, lit, p.strip);
            } else {
                // Just the far foot gets here. It has no outline or lit colour; it is added again
                // in white, then its flash sprite is added in a grey that follows rim_flash, so
                // 0.5 gives a grey of 127.
                const double g = std::clamp(rim_flash, 0.0, 1.0) * 255;
                draw_piece(p.sprite, p.frame, px, py, angle, eng::c_white, 0);
                draw_piece(spr("spr_thrashfoot_flash"), p.frame, px, py, angle, eng::make_color_rgb(int(g), int(g), int(g)), 0);
            }
        }
    }
    // The second pass leaves additive blending on, which would brighten whatever is drawn next.
    eng::set_blend_mode(eng::bm_normal);
}

// Draws one piece, tinted towards override_color as glow rises from 0 to 1. From 1 upward the
// piece's own colours are skipped and the flat silhouette stands alone.
void obj_thrashmachine::draw_piece(int sprite, double frame, double px, double py, double angle, eng::Color c,
                                   double strip) const {
    const eng::Color over = eng::Color(uint32_t(override_color));
    const bool white_over = over == eng::c_white;
    auto put = [&](eng::Color col, double alpha) {
        if (strip > 0) eng::draw_sprite_part_ext(sprite, frame, 0, 0, 34, strip, px, py, s, s, col, alpha);
        else eng::draw_sprite_ext(sprite, frame, px, py, s, s, angle, col, alpha);
    };
    if (glow <= 0) {
        put(c, a);
        return;
    }
    // A white override leaves the base colour unmerged, because the added light below already does
    // the whitening.
    if (glow < 1) put(white_over ? c : eng::merge_colour(c, over, glow), a);
    // The silhouette in the override colour; a white one is laid on as added light.
    const eng::BlendMode before = eng::get_blend_mode();
    if (white_over) eng::set_blend_mode(eng::bm_add);
    // Fog replaces the sprite's colours with a flat one, leaving its shape. It must be switched
    // off again, and the earlier blend mode put back, since draw may be in its additive pass.
    eng::set_fog(true, over);
    put(over, a * std::min(glow, 1.0));
    eng::set_fog(false);
    eng::set_blend_mode(before);
}

// ---- the board ----------------------------------------------------------------------------

void obj_fyxel_simtown::create() {
    base_xpos = boat_room() ? x : camerax();
    base_ypos = boat_room() ? y : cameray();
    depth = boat_room() ? 840000 : 900000;
    const double top = boat_room() ? y : cameray();
    for (int c = 0; c < cols; ++c)
        for (int r = 0; r < rows; ++r) {
            // The centre of the tile: the grid starts 80 below the origin and tiles are 40 wide. A
            // landmaker with its left edge on the grid's and an image_xscale of 3 spans 120, so it
            // takes the centres at 20, 60 and 100 but not 140.
            const double px = base_xpos + 40 * c + 20, py = top + 40 * r + 100;
            eng::with<obj_simtown_landmaker>([&](obj_simtown_landmaker& m) {
                if (px >= m.x && px < m.x + 40 * m.image_xscale && py >= m.y && py < m.y + 40 * m.image_yscale)
                    land[size_t(c)][size_t(r)] = 1;
            });
        }
    house[4][0] = 1;
    house[11][5] = 2;
    canbuild_check();
    reset_cursor();
    actresult = "tie";
    if (obj_marker* m = scr_dark_marker_animated(-100, -100, spr("spr_simtown_cursor"), 0.2)) {
        m->depth = -100;
        // The marker is a separate instance kept by id, so destroy can remove it and step can skip
        // it if it has gone.
        specialCursor = m->id;
    }
}

void obj_fyxel_simtown::destroy() {
    if (eng::Instance* m = eng::get<eng::Instance>(int(specialCursor))) m->instance_destroy();
}

// Rebuilds both sides' open tiles from land and house. A tile is open to a side when it is empty
// land touching one of that side's houses, diagonals included, so one tile may count for both. The
// game is over as soon as either total is 0, even if the other side could go on.
void obj_fyxel_simtown::canbuild_check() {
    YourAvailableTileTotal = FyxelAvailableTileTotal = GameOver = 0;
    for (int c = 0; c < cols; ++c)
        for (int r = 0; r < rows; ++r) {
            you_can[size_t(c)][size_t(r)] = fyxel_can[size_t(c)][size_t(r)] = 0;
            if (land[size_t(c)][size_t(r)] != 1 || house[size_t(c)][size_t(r)] != 0) continue;
            for (int dc = -1; dc <= 1; ++dc)
                for (int dr = -1; dr <= 1; ++dr) {
                    const int nc = c + dc, nr = r + dr;
                    if ((dc == 0 && dr == 0) || nc < 0 || nr < 0 || nc >= cols || nr >= rows) continue;
                    const int h = house[size_t(nc)][size_t(nr)];
                    if (h == 1) you_can[size_t(c)][size_t(r)] = 1;
                    if (h == 2) fyxel_can[size_t(c)][size_t(r)] = 1;
                }
            YourAvailableTileTotal += you_can[size_t(c)][size_t(r)];
            FyxelAvailableTileTotal += fyxel_can[size_t(c)][size_t(r)];
        }
    if (YourAvailableTileTotal == 0 || FyxelAvailableTileTotal == 0) GameOver = 1;
}

// Puts the cursor on the player's first open tile, searching the leftmost column first and from
// the top down. The visual position is set too, so the cursor appears there without gliding.
void obj_fyxel_simtown::reset_cursor() {
    if (GameOver != 0) return;
    for (int c = 0; c < cols; ++c)
        for (int r = 0; r < rows; ++r)
            if (you_can[size_t(c)][size_t(r)] == 1) {
                CursorX = c;
                CursorY = r;
                CursorVisualX = 40 * CursorX;
                CursorVisualY = 40 * CursorY + 80;
                return;
            }
}

int obj_fyxel_simtown::count(int owner) const {
    int n = 0;
    for (const auto& col : house)
        for (int h : col) n += h == owner;
    return n;
}

// Takes a tile for owner 1, or for the knight with another value. A refusal changes nothing and
// makes no sound, so callers can count just the successes. The recheck at the end opens the new
// neighbours and may set GameOver straight away.
bool obj_fyxel_simtown::claim(int c, int r, int owner) {
    if (c < 0 || r < 0 || c >= cols || r >= rows) return false;
    const auto& can = owner == 1 ? you_can : fyxel_can;
    if (can[size_t(c)][size_t(r)] != 1) return false;
    house[size_t(c)][size_t(r)] = owner;
    snd_play_name("snd_house_bump");
    claim_effect(c, r, owner);
    canbuild_check();
    return true;
}

// The specks are scenery: they draw from a stream of the board's own, so a claim leaves the
// battle's random numbers (the knight's picks, his bullets) as they were.
double obj_fyxel_simtown::speck_random(double n) { return specks.random(n); }

void obj_fyxel_simtown::claim_effect(int c, int r, int owner) {
    const double left = base_xpos + 40 * c, top = base_ypos + 40 * r + 80;
    // Makes 42 specks, each starting at a whole-pixel offset of 0 to 40 from the tile's corner.
    for (int i = 0; i < 21; ++i)
        for (int k = 0; k < 2; ++k) {
            auto* e = eng::instance_create<obj_house_placed_effect>(left + std::floor(speck_random(41)),
                                                                    top + std::floor(speck_random(41)));
            e->sprite_index = spr(speck_random(2) < 1 ? "spr_house_placed_particle" : "spr_house_placed_particle_b");
            e->image_speed = 0.3 + speck_random(0.1);
            const double sc = 0.9 + speck_random(0.1);
            e->image_xscale = sc * (speck_random(2) < 1 ? -1 : 1);
            e->image_yscale = sc * (speck_random(2) < 1 ? -1 : 1);
            e->set_direction(45 + speck_random(60));
            e->set_speed(0.1 + speck_random(1.4));
            e->image_angle = speck_random(360);
            e->image_alpha = 0.1 + speck_random(0.9);
            // Growth is multiplied by the signed scale, so a mirrored speck with a negative scale
            // also gets larger instead of shrinking through zero.
            e->xgrow = speck_random(0.03) * e->image_xscale;
            e->ygrow = speck_random(0.03) * e->image_yscale;
        }
    scr_fx_housesquare(*this, left + 20, top + 20, owner == 1 ? eng::Color(255) : eng::Color(16711680));
}

void obj_house_placed_effect::create() {
    sprite_index = spr("spr_house_placed_particle");
    image_index = 1;
    depth = -1000;
}

void obj_house_placed_effect::step() {
    // Losing one percent per step halves the speed after about 69 steps.
    set_speed(speed() * 0.99);
    image_xscale += xgrow;
    image_yscale += ygrow;
}

// Event 0 settles the contest by houses held, not by who ran out of tiles: 9 against 7 is a win
// for the player even if the player has no move left. The flag stores 1 for lost, 2 for won and 3
// for a tie.
void obj_fyxel_simtown::user_event(int n) {
    if (n != 0) return;
    const int mine = count(1), his = count(2);
    actresult = mine > his ? "won" : mine == his ? "tie" : "lost";
    set_flag(simtownresult, mine > his ? 2 : mine == his ? 3 : 1);
}

void obj_fyxel_simtown::step() {
    siner += 1;
    // Comes before the TurnCon test so that a turn the player finishes is judged in the same step.
    // The knight's turn runs after that test, so a game over on his side is judged one step later.
    if (MyTurn == 1) player_turn();
    if (TurnCon == 1) {
        canbuild_check();
        if (GameOver == 1) {
            end_contest();
        } else {
            if (obj_fyxel_enemy* e = knight()) {
                msgsetloc(0, "* Finished!/%", "obj_fyxel_simtown_slash_Step_0_gml_finished");
                scr_battletext_default(*e);
                e->actcon = 1;
            }
            TurnCon = 5;
            MyTurn = 0;
        }
    }
    if (TurnCon == 2 || TurnCon == 3 || TurnCon == 4) knight_turn();
    const double tx = 40 * CursorX, ty = 40 * CursorY + 80;
    // The picture moves at most 20 pixels per step on each axis, so a one-tile move of 40 takes
    // two steps. The clamp passes smaller remainders through, which makes it land exactly.
    CursorVisualX += std::clamp(tx - CursorVisualX, -20.0, 20.0);
    CursorVisualY += std::clamp(ty - CursorVisualY, -20.0, 20.0);
    // Placed here rather than with the board's picture, which a backdrop may keep from drawing.
    if (eng::Instance* m = eng::get<eng::Instance>(int(specialCursor))) {
        if (MyTurn != 1) {
            m->y = -999;
        } else if (boat_room()) {
            m->x = camerax() + CursorVisualX + 8;
            m->y = CursorVisualY;
        } else {
            m->x = CursorVisualX;
            m->y = CursorVisualY;
        }
    }
    if (flyaway == 1) {
        // The bridge breaks up: each of its six tiles rises at its own pace.
        struct Lift {
            int c, r;
            double speed;
        };
        static constexpr Lift lifts[] = {{6, 2, 16}, {7, 2, 17}, {8, 2, 16}, {7, 3, 18}, {8, 3, 15}, {9, 3, 19}};
        // Just the drawn offset changes; land and house keep their values. A tile with speed 16 is
        // 160 pixels up after ten steps.
        for (const Lift& l : lifts) house_y[size_t(l.c)][size_t(l.r)] -= l.speed;
    }
}

// The cursor may rest on any tile of the grid, including ones that cannot be claimed;
// status_for_cursor gives the reason.
void obj_fyxel_simtown::player_turn() {
    if (left_p()) CursorX = std::max(0.0, CursorX - 1);
    if (right_p()) CursorX = std::min(double(cols - 1), CursorX + 1);
    if (up_p()) CursorY = std::max(0.0, CursorY - 1);
    if (down_p()) CursorY = std::min(double(rows - 1), CursorY + 1);
    if (!button1_p()) return;
    // A refused claim leaves HouseCount alone, so a wrong press costs the player nothing.
    if (!claim(int(CursorX), int(CursorY), 1)) return;
    HouseCount += 1;
    if (obj_fyxel_enemy* e = knight()) e->hasplayerplacedhouses = 1;
    if (GameOver == 1 || HouseCount >= HouseCountMax) {
        MyTurn = 0;
        TurnCon = 1;
        HouseCount = 0;
    }
}

// Spaces the knight's claims ten steps apart and waits ten more after the last. With three houses
// to build, he claims on calls 10, 20 and 30 and the turn closes on call 40, because states 2, 3
// and 4 can follow one another within one call.
void obj_fyxel_simtown::knight_turn() {
    if (TurnCon == 2) {
        canbuild_check();
        FyxelWaitTimer = 0;
        FyxelHousesBuilt = 0;
        TurnCon = 3;
    }
    if (TurnCon == 3) {
        FyxelWaitTimer += 1;
        if (FyxelWaitTimer >= 10) {
            if (FyxelHousesBuilt < FyxelHouseMax - AkwenDistract && GameOver == 0) {
                int c = 0, r = 0;
                // Draws random tiles until one is open to the knight. The loop can end because
                // GameOver is 0 here, which means canbuild_check found him at least one open tile,
                // and claim refreshes that after each house.
                do {
                    c = eng::irandom(14);
                    r = eng::irandom(5);
                } while (fyxel_can[size_t(c)][size_t(r)] != 1);
                claim(c, r, 2);
                FyxelHousesBuilt += 1;
                FyxelWaitTimer = 0;
            } else {
                TurnCon = 4;
            }
        }
    }
    if (TurnCon != 4) return;
    if (GameOver == 1) {
        TurnCon = 1;
        return;
    }
    obj_fyxel_enemy* e = knight();
    if (e) e->talked = 1;
    TurnCon = 5;
    FyxelTurn += 1;
    // AkwenDistract costs the knight one house this turn and is cleared afterwards.
    // AkwenDistractTwice stays at 1 through the following turn and drops once a turn passes
    // without a distraction.
    if (AkwenDistract == 1) AkwenDistractTwice = 1;
    else if (AkwenDistractTwice == 1) AkwenDistractTwice = 0;
    AkwenDistract = 0;
    // FyxelTurn has just been raised, so the limit of 3 first applies to the knight's fourth turn
    // and the limit of 4 to his seventh.
    if (FyxelTurn > 2) FyxelHouseMax = 3;
    if (FyxelTurn > 5) FyxelHouseMax = 4;
    if (e && e->buildedblockstimer < 50) e->buildedblockstimer = 50;
}

void obj_fyxel_simtown::end_contest() {
    // Has to come first, as it fills the actresult copied to the knight below. The result flag is
    // written even when there is no knight.
    user_event(0);
    if (obj_fyxel_enemy* e = knight()) {
        // A contest that ends while the heroes choose takes the menu's line away with the menu,
        // or the closing lines would wait for a text that never closes.
        if (global.myfight == 0) eng::with<obj_writer>([](obj_writer& w) { w.instance_destroy(); });
        global.mnfight = 0;
        global.myfight = 3;
        e->actcon = 1;
        e->acting = -1;
        e->endbattle = 1;
        e->actresult = actresult;
    }
    // Leaves TurnCon at its resting value so that step does not end the contest a second time.
    TurnCon = 5;
    MyTurn = 0;
}

void obj_fyxel_simtown::draw() {
    // The board comes forward during the player's turn and otherwise sits far behind the knight.
    if (obj_fyxel_enemy* e = knight()) depth = MyTurn == 1 ? -50 : e->depth + 9997;
    else if (!boat_room()) depth = 900000;
    // Behind the battle's backdrop once it is opaque the island cannot be seen at all.
    if (const obj_battleback* bb = eng::find<obj_battleback>(0); bb && bb->image_alpha >= 1 && bb->depth < depth) return;
    const int house_spr = spr("spr_acid_house");
    for (int c = 0; c < cols; ++c)
        for (int r = 0; r < rows; ++r) {
            if (land[size_t(c)][size_t(r)] != 1) continue;
            const int h = house[size_t(c)][size_t(r)];
            const double fr = h == 0 ? 2 : h == 1 ? 0 : 1;
            // house_y lifts just the tile's picture; the highlights below use the unshifted
            // height.
            const double px = base_xpos + 40 * c, py = base_ypos + 40 * r + 80 + house_y[size_t(c)][size_t(r)];
            eng::draw_sprite_ext(house_spr, fr, px, py, 1, 1, 0, eng::c_white, 1);
            if (MyTurn == 1 && you_can[size_t(c)][size_t(r)] == 1) {
                const double hy = base_ypos + 40 * r + 80;
                const double pulse = std::sin(siner / 8);
                if (c == int(CursorX) && r == int(CursorY)) {
                    // The pulse runs from -1 to 1, so this alpha swings between 0.4 and 0.8 and
                    // the house preview over it between 0.1 and 0.3.
                    eng::draw_sprite_ext(spr("spr_simtown_tile"), 0, px, hy, 1, 1, 0, eng::Color(65535), 0.6 + 0.2 * pulse);
                    eng::draw_sprite_ext(house_spr, 0, px, hy, 1, 1, 0, eng::c_white, 0.2 + 0.1 * pulse);
                } else {
                    eng::draw_sprite_ext(house_spr, 0, px, hy, 1, 1, 0, eng::Color(65535), 0.6 + 0.2 * pulse);
                }
            }
        }
    const auto [text, key] = status_for_cursor();
    stringsetloc_into(StatusMessage, text, key);
    if (MyTurn == 1) draw_help();
}

// For the knight's starting house at column 11, row 5, the line goes from the arrows hint to "too
// far" and ends on "enemy territory". The order of the tests therefore decides the text, and a new
// rule has to go where its priority belongs.
std::pair<std::string_view, std::string_view> obj_fyxel_simtown::status_for_cursor() const {
    const int c = std::clamp(int(CursorX), 0, cols - 1), r = std::clamp(int(CursorY), 0, rows - 1);
    const int h = house[size_t(c)][size_t(r)];
    // Each later rule overrides the ones before it.
    std::pair<std::string_view, std::string_view> line{"* You can take this tile!",
                                                       "obj_fyxel_simtown_slash_Draw_0_gml_1_0"};
    if (h != 0) line = {"* Press arrows to move!", "obj_fyxel_simtown_slash_Draw_0_gml_2_0"};
    // The player's own houses are not open tiles either, so they are exempted here to keep the
    // arrows hint.
    if (you_can[size_t(c)][size_t(r)] != 1 && h != 1)
        line = {"* Too far from own territory!", "obj_fyxel_simtown_slash_Draw_0_gml_3_0"};
    if (land[size_t(c)][size_t(r)] != 1) line = {"* Can't build on acid!", "obj_fyxel_simtown_slash_Draw_0_gml_4_0"};
    if (h == 2) line = {"* Can't build on enemy territory!", "obj_fyxel_simtown_slash_Draw_0_gml_5_0"};
    if (c >= 2 && c <= 3 && r >= 2 && r <= 3)
        line = {"* Swan is lacking#structural support", "obj_fyxel_simtown_slash_Draw_0_gml_6_0"};
    if (c >= 12 && r >= 1 && r <= 3) {
        const obj_thrashmachine* m = eng::find<obj_thrashmachine>(0);
        line = m && m->part[1] == 3
                   ? std::pair<std::string_view, std::string_view>{"* The machine only has eyes for the swan.",
                                                                   "obj_fyxel_simtown_slash_Draw_0_gml_8_0"}
                   : std::pair<std::string_view, std::string_view>{"* The machine creaks. It refuses to be zoned.",
                                                                   "obj_fyxel_simtown_slash_Draw_0_gml_7_0"};
    }
    // This tile also lies in the machine's area, so the test must stay after that one to win.
    if (c == 13 && r == 1) line = {"* Admiring my splendid form, are we?", "obj_fyxel_simtown_slash_Draw_0_gml_9_0"};
    return line;
}

void obj_fyxel_simtown::draw_help() {
    const double ox = base_xpos, oy = base_ypos;
    // Works on a copy because both break marks are replaced and the buffer is reused for the claim
    // prompt; StatusMessage stays as it was.
    help_buf = StatusMessage;
    std::replace(help_buf.begin(), help_buf.end(), '&', '\n');
    std::replace(help_buf.begin(), help_buf.end(), '#', '\n');
    scr_trel_set_draw_font("mainbig");
    eng::draw_set_colour(eng::c_white);
    eng::draw_set_halign(eng::fa_left);
    eng::draw_text(ox + 66, oy + 415, help_buf);
    bool pad = global.is_console;
    if (const auto* gc = eng::find<obj_gamecontroller>()) pad = pad || gc->gamepad_active == 1;
    if (!pad) {
        stringsetsubloc_into(help_buf, "* Claim with ~1!", scr_get_input_name(4), "obj_fyxel_simtown_slash_Draw_0_gml_10_0");
        eng::draw_text(ox + 66, oy + 387, help_buf);
        return;
    }
    const int glyph = int(scr_getbuttonsprite(global.input_g[4], false));
    stringsetloc_into(help_buf, "* Claim with", "obj_fyxel_simtown_slash_Draw_0_gml_11_0");
    // In English the button picture follows the words. Other languages put it before them, so the
    // line is drawn in pieces at 66 and 140 with the glyph between them at 111.
    if (global.lang == "en") {
        eng::draw_text(ox + 66, oy + 387, help_buf);
        eng::draw_sprite_ext(glyph, 0, ox + 233, oy + 391, 2, 2, 0, eng::c_white, 1);
    } else {
        eng::draw_text(ox + 66, oy + 387, "\xef\xbc\x8a ");
        eng::draw_text(ox + 140, oy + 387, help_buf);
        eng::draw_sprite_ext(glyph, 0, ox + 111, oy + 391, 2, 2, 0, eng::c_white, 1);
    }
}
