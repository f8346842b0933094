#include "game/bosses/machine/machine.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/sprite.h"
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
#include "game/text/msg.h"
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

using namespace velflags;

namespace {

bool boat_room() { return in_room("room_dw_mansion_acid_tunnel_loop_fyxel"); }

obj_fyxel_enemy* knight() { return eng::find<obj_fyxel_enemy>(0); }

// Each part kind (0..3) of head, body and feet gives two stat indices; 6 gives nothing.
constexpr int part_stats[3][4][2] = {
    {{5, 4}, {1, 0}, {2, 3}, {6, 6}},  // head
    {{0, 2}, {4, 1}, {3, 5}, {6, 6}},  // body
    {{1, 2}, {3, 4}, {0, 5}, {6, 6}},  // feet
};

int clamp_part(double v) { return v >= 0 && v <= 3 ? int(v) : 0; }

}  // namespace

// ---- the machine ---------------------------------------------------------------------------

bool thrash_duckmode() {
    return flag(thrashpart_head) == 3 && flag(thrashpart_body) == 3 && flag(thrashpart_feet) == 3;
}

int thrash_type(double head, double body, double feet) {
    int stat[6] = {0, 0, 0, 0, 0, 0};
    const double parts[3] = {head, body, feet};
    for (int p = 0; p < 3; ++p) {
        if (parts[p] < 0) continue;
        for (int k : part_stats[p][clamp_part(parts[p])])
            if (k < 6) stat[k] += 1;
    }
    int top = 0;
    for (int i = 1; i < 6; ++i)
        if (stat[i] > stat[top]) top = i;
    if (stat[top] == 0) return 6;
    const int shared = int(std::count(stat, stat + 6, stat[top]));
    return stat[top] >= 2 && shared >= 2 ? -1 : top;
}

void obj_thrashmachine::load_parts() {
    part[0] = clamp_part(flag(thrashpart_body));
    part[1] = clamp_part(flag(thrashpart_head));
    part[2] = clamp_part(flag(thrashpart_feet));
    const int hue_flag[3] = {thrashhue_body, thrashhue_head, thrashhue_feet};
    for (size_t i = 0; i < 3; ++i) dcolor[i] = std::clamp(flag(hue_flag[i]), 0.0, 30.0);
    duckmode = part[0] == 3 && part[1] == 3 && part[2] == 3 ? 1 : 0;
}

void obj_thrashmachine::create() {
    load_parts();
    xx = x;
    yy = y;
}

void obj_thrashmachine::step() {
    if (read_again == 1) {
        read_again = 0;
        load_parts();
    }
    xx = x;
    yy = y;
}

namespace {
struct Piece {
    int sprite;
    double frame, ox, oy, angle;
};
}  // namespace

void obj_thrashmachine::draw() {
    static const char* heads[4] = {"spr_thrashhead_laser", "spr_thrashhead_sword", "spr_thrashhead_flame",
                                   "spr_thrashhead_duck"};
    static const double head_off[4][2] = {{-8, 6}, {-10, 6}, {-4, 5}, {-8, 3}};
    wsiner += 0.8;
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
    if (drawfeet == 1 && feet != 2) {
        const double wa = -std::sin(wsiner / 6);
        double wb = -std::cos(wsiner / 6);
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
        if (wb >= 0 && laststep < 0) stomp = 1;
        else if (wb <= 0 && laststep > 0) stomp = -1;
        laststep = wb;
        if (feet == 0 && moving == 1 && wb <= 0) wb *= 3;
        static const double near_off[4][2] = {{-5, 20}, {0, 18}, {-15, 18}, {0, 22}};
        const bool fixed = feet == 2;
        pieces[n++] = {foot_spr, double(feet), near_off[feet][0] + (fixed ? 0 : 2 * wa),
                       near_off[feet][1] + (fixed ? 0 : wb), 0};
    }
    const double rad = image_angle * M_PI / 180, cs = std::cos(rad), sn = std::sin(rad);
    // Each piece twice: the white base, then its hue added on top.
    const size_t colour_of[4] = {2, 0, 1, 2};
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1) eng::set_blend_mode(eng::bm_add);
        for (int i = 0; i < n; ++i) {
            const Piece& p = pieces[i];
            const size_t which = (drawfeet == 1 && feet != 2) ? colour_of[i] : colour_of[i + 1];
            const eng::Color c = pass == 0 ? scr_make_color_hsv(0, 0, 255 * value)
                                           : scr_make_color_hsv(dcolor[which] * 8, 255, 255 * value);
            const double ox = p.ox * s, oy = p.oy * s;
            const double px = xx + ox * cs + oy * sn, py = yy - ox * sn + oy * cs;
            if (p.sprite == spr(heads[h])) {
                headx = px;
                heady = py;
            }
            eng::draw_sprite_ext(p.sprite, p.frame, px, py, s, s, image_angle + p.angle, c, a);
        }
    }
    eng::set_blend_mode(eng::bm_normal);
}

// ---- the board ----------------------------------------------------------------------------

void obj_fyxel_simtown::create() {
    base_xpos = boat_room() ? x : camerax();
    base_ypos = boat_room() ? y : cameray();
    depth = boat_room() ? 840000 : 900000;
    const double top = boat_room() ? y : cameray();
    for (int c = 0; c < cols; ++c)
        for (int r = 0; r < rows; ++r) {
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
}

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

void obj_fyxel_simtown::reset_cursor() {
    if (GameOver != 0) return;
    for (int c = 0; c < cols; ++c)
        for (int r = 0; r < rows; ++r)
            if (you_can[size_t(c)][size_t(r)] == 1) {
                CursorX = c;
                CursorY = r;
                return;
            }
}

int obj_fyxel_simtown::count(int owner) const {
    int n = 0;
    for (const auto& col : house)
        for (int h : col) n += h == owner;
    return n;
}

bool obj_fyxel_simtown::claim(int c, int r, int owner) {
    if (c < 0 || r < 0 || c >= cols || r >= rows) return false;
    const auto& can = owner == 1 ? you_can : fyxel_can;
    if (can[size_t(c)][size_t(r)] != 1) return false;
    house[size_t(c)][size_t(r)] = owner;
    snd_play_name("snd_house_bump");
    const double cx = base_xpos + 40 * c + 20, cy = base_ypos + 40 * r + 100;
    scr_fx_housesquare(*this, cx, cy, owner == 1 ? eng::Color(255) : eng::Color(16711680));
    canbuild_check();
    return true;
}

void obj_fyxel_simtown::user_event(int n) {
    if (n != 0) return;
    const int mine = count(1), his = count(2);
    actresult = mine > his ? "won" : mine == his ? "tie" : "lost";
    set_flag(simtownresult, mine > his ? 2 : mine == his ? 3 : 1);
}

void obj_fyxel_simtown::step() {
    siner += 1;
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
    if (flyaway == 1)
        for (int c = 0; c < cols; ++c)
            for (int r = 2; r <= 3; ++r)
                if (land[size_t(c)][size_t(r)] == 1) house_y[size_t(c)][size_t(r)] -= 6;
}

void obj_fyxel_simtown::player_turn() {
    if (left_p()) CursorX = std::max(0.0, CursorX - 1);
    if (right_p()) CursorX = std::min(double(cols - 1), CursorX + 1);
    if (up_p()) CursorY = std::max(0.0, CursorY - 1);
    if (down_p()) CursorY = std::min(double(rows - 1), CursorY + 1);
    if (!button1_p()) return;
    if (!claim(int(CursorX), int(CursorY), 1)) return;
    HouseCount += 1;
    if (obj_fyxel_enemy* e = knight()) e->hasplayerplacedhouses = 1;
    if (GameOver == 1 || HouseCount >= HouseCountMax) {
        MyTurn = 0;
        TurnCon = 1;
        HouseCount = 0;
    }
}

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
    if (AkwenDistract == 1) AkwenDistractTwice = 1;
    else if (AkwenDistractTwice == 1) AkwenDistractTwice = 0;
    AkwenDistract = 0;
    if (FyxelTurn > 2) FyxelHouseMax = 3;
    if (FyxelTurn > 5) FyxelHouseMax = 4;
    if (e && e->buildedblockstimer < 50) e->buildedblockstimer = 50;
}

void obj_fyxel_simtown::end_contest() {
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
    TurnCon = 5;
    MyTurn = 0;
}

void obj_fyxel_simtown::draw() {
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
            const double px = base_xpos + 40 * c, py = base_ypos + 40 * r + 80 + house_y[size_t(c)][size_t(r)];
            eng::draw_sprite_ext(house_spr, fr, px, py, 1, 1, 0, eng::c_white, 1);
            if (MyTurn == 1 && you_can[size_t(c)][size_t(r)] == 1) {
                const bool here = c == int(CursorX) && r == int(CursorY);
                eng::draw_sprite_ext(here ? spr("spr_simtown_tile") : house_spr, 0, px, py, 1, 1, 0,
                                     eng::Color(65535), 0.6 + 0.2 * std::sin(siner / 8));
            }
        }
    if (MyTurn != 1) return;
    const double cx = base_xpos + 40 * CursorX, cy = base_ypos + 40 * CursorY + 80;
    eng::draw_set_colour(eng::c_yellow);
    eng::draw_rectangle(cx, cy, cx + 39, cy + 39, true);
    eng::draw_set_colour(eng::c_white);
}
