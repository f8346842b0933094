// The lesson on the ride: three rows of little salesman heads fly in and stop in front of the
// carts; the still heart turns yellow and is put before one row after another until every
// head is shot down. The middle row is led by a big head that only a charged shot breaks.
// A prompt shows when the player has not shot for eight seconds.
#include <cmath>
#include <string>

#include "engine/base/random.h"
#include "engine/core/world.h"
#include "engine/render/draw_basic.h"
#include "game/battle/present/heart.h"
#include "game/battle/present/yheart.h"
#include "game/bosses/finalform/attacks/heads.h"
#include "game/bosses/finalform/finalform.h"
#include "game/core/find.h"
#include "game/core/sound.h"
#include "game/core/view.h"
#include "game/cutscene/actor.h"
#include "game/overworld/markers.h"
#include "game/screen/afterimages.h"
#include "game/screen/screen_fx.h"
#include "game/state/globals.h"
#include "game/story/secret/secret.h"
#include "game/text/prompts.h"
#include "game/text/msg.h"
#include "game/text/lang.h"

VEL_REGISTER(obj_ch2_sceneex2_special) {}

namespace {

// Indexed by row number from top to bottom: row 1, the middle one, has nine heads, the outer two
// have three each.
constexpr int kRowSize[3] = {3, 9, 3};
constexpr double kPromptAfter = 240;

// Instance ids are kept as doubles in the fields, so this narrows one and looks it up. Callers
// test the result, because the heart may not exist yet or may be gone.
obj_heart* heart_of(double id) { return eng::get<obj_heart>(int(id)); }

}  // namespace

int obj_ch2_sceneex2_special::heads_left(int r) const {
    const auto& row = r == 0 ? row0 : r == 1 ? row1 : row2;
    int n = 0;
    for (int i = 0; i < kRowSize[r]; ++i) n += eng::get<obj_jneo_lilguy>(int(row[size_t(i)])) != nullptr;
    return n;
}

// The middle row asks whether any head exists in the whole world, not whether its own nine do.
// That works only because step() plays it last, after both outer rows; played earlier it would
// wait for their heads too. An outer row goes by its third head, the rearmost.
bool obj_ch2_sceneex2_special::row_done(int r) const {
    if (r == 1) return !eng::exists<obj_jneo_lilguy>();
    const auto& row = r == 0 ? row0 : row2;
    return eng::get<obj_jneo_lilguy>(int(row[2])) == nullptr;
}

// Places all heads to the right of the camera's left edge and sends them left at one shared speed,
// so the rows keep their formation while they fly.
void obj_ch2_sceneex2_special::make_heads() {
    snd_play_name_x("snd_wing", 1, 1);
    snd_play_name_x("snd_wing", 1, 0.8);
    const double left = camerax(), top = cameray();
    for (int r = 0; r < 3; ++r) {
        auto& row = r == 0 ? row0 : r == 1 ? row1 : row2;
        const double ry = top + (r == 0 ? 100 : r == 1 ? 180 : 280);
        for (int i = 0; i < kRowSize[r]; ++i) {
            // The outer rows start at left + 760, 820 and 880. The middle row is packed closer,
            // from left + 840 in steps of 40.
            const double hx = r == 1 ? left + 840 + 40 * i : left + 760 + 60 * i;
            auto* h = eng::instance_create<obj_jneo_lilguy>(hx, ry);
            h->destroyable = 1;
            h->cutscene = 1;
            h->image_speed = 2;
            h->set_hspeed(-20);
            // Remembers the row's height on the head itself: step() shakes y around this value and
            // finally sets y back to it.
            h->set_var("_cutsceneremy", eng::Value(ry));
            // The leader of the middle row is twice the size and moved 40 further forward, to left
            // + 800, which keeps it clear of the head behind it.
            if (r == 1 && i == 0) {
                h->image_xscale *= 2;
                h->image_yscale *= 2;
                h->x -= 40;
                h->bighead = 1;
            }
            row[size_t(i)] = h->id;
        }
    }
}

// Sets only the end points of the glide; step() does the moving. The target lies left of the row's
// first head, 110 away for the big one and 80 otherwise. If that head is gone the target is the
// heart's own place, so the glide runs without movement and the sequence still goes on.
void obj_ch2_sceneex2_special::move_to_row(int r) {
    obj_heart* h = heart_of(heart);
    const auto& row = r == 0 ? row0 : r == 1 ? row1 : row2;
    eng::Instance* first = inst(row[0]);
    if (!h) return;
    snd_play_name_x("snd_coaster_dash", 1, 0.5);
    movefromx = h->x;
    movefromy = h->y;
    movetox = first ? first->x - (r == 1 ? 110 : 80) : h->x;
    movetoy = first ? first->y - 10 : h->y;
    movetimer = 0;
}

// Runs the lesson as a state machine on con. The blocks stand in ascending order, so one call can
// pass through several. Nothing here advances con from 3, 5, 7, 9, 11 or 29: each is set along
// with alarm[4], and the next block waits for the value one higher.
void obj_ch2_sceneex2_special::step() {
    if (init == 0) {
        init = 1;
        input_timer = 0;
    }
    const double left = camerax(), top = cameray();
    if (con == 1) {
        make_heads();
        con = 2;
    }
    if (con == 2) {
        eng::Instance* lead = inst(row0[0]);
        // The first head of row 0 is the yardstick for all rows. Once it is near, every head
        // brakes by 1 per step from 20 down to 2, then creeps on to the stopping point.
        if (lead && lead->x < left + 570) {
            eng::with<obj_jneo_lilguy>([](obj_jneo_lilguy& g) {
                if (g.hspeed() < -2) g.set_hspeed(g.hspeed() + 1);
                // Shakes around the stored height rather than the current y, so the random offsets
                // never add up to a drift.
                g.y = g.field("_cutsceneremy").num() + eng::random_range(-2, 2);
            });
        }
        // Freezes every head at once and drops the last shake offset, leaving the rows level for
        // aiming.
        if (lead && lead->x <= left + 240) {
            eng::with<obj_jneo_lilguy>([](obj_jneo_lilguy& g) {
                g.set_speed(0);
                g.friction = 0;
                g.image_speed = 0;
                g.image_index = 0;
                g.y = g.field("_cutsceneremy").num();
            });
            snd_play_name("snd_jneo_stop");
            eng::with<obj_marker>([](obj_marker& m) { m.visible = false; });
            // The faded actors and the hidden track last for the whole lesson; the block for con
            // 30 puts both back.
            eng::with<obj_actor>([](obj_actor& a) { a.image_alpha = 0.5; });
            if (eng::Instance* sc = find_named("obj_ch2_sceneex2")) sc->set_var("drawtrack", eng::Value(0.0));
            con = 3;
            alarm[4] = 1;
        }
    }
    if (con == 4) {
        auto* h = eng::instance_create<obj_heart>(left + 88, top + 95);
        h->sprite_index = spr("spr_dodgeheart_centered_white");
        h->image_blend = eng::c_red;
        h->depth = -10;
        h->canmove = 0;
        heart = h->id;
        con = 5;
        alarm[4] = 60;
    }
    if (con == 6) {
        tracknoise = snd_play_name_x("snd_noise", 1, 0.9);
        con = 7;
        alarm[4] = 20;
        movetimer = 0;
    }
    // From 0 the heart needs ten steps of 9 to reach 90 degrees, and the cap holds it there for
    // the rest of the 20-step alarm.
    if (con == 7)
        if (obj_heart* h = heart_of(heart)) h->image_angle = std::min(90.0, h->image_angle + 9);
    if (con == 8) {
        snd_stop(tracknoise);
        con = 9;
        alarm[4] = 4;
    }
    if (con == 10) {
        if (obj_heart* h = heart_of(heart)) {
            // The afterimages copy the heart's sprite and place, so they have to be made before
            // the swap below changes both. Growth rates are 0, 0.2 and 0.4.
            for (int i = 0; i < 3; ++i) {
                auto* a = eng::instance_create<obj_afterimage_grow>(h->x, h->y);
                a->sprite_index = h->sprite_index;
                a->image_blend = eng::c_yellow;
                a->xrate = a->yrate = 0.2 * i;
                a->image_alpha = i;
                a->depth = h->depth + 1;
            }
            h->sprite_index = spr("spr_yellowheart");
            h->image_blend = eng::c_white;
            h->image_angle = 0;
            h->x -= 10;
            h->y -= 10;
            h->canmove = 0;
        }
        snd_play_name_x("snd_secret_chime", 1, 0.8);
        snd_play_name_x("snd_secret_chime", 1, 1);
        snd_play_name_x("snd_impact", 1, 1.5);
        eng::instance_create<obj_shake>(0, 0);
        con = 11;
        alarm[4] = 60;
    }
    // Each row: the heart glides over (12, 16, 19), is armed (14, 17, 20), waits (15, 18, 22).
    struct Row {
        double move, arm, wait;
        int row;
        double next;
    };
    // Play order is row 0, row 2, then row 1. Each next value equals the following entry's move
    // value, so the loop can begin the next glide in the same pass that finished a row. The last
    // one leaves the table for 29.
    static constexpr Row rows[3] = {{12, 14, 15, 0, 16}, {16, 17, 18, 2, 19}, {19, 20, 22, 1, 29}};
    for (const Row& r : rows) {
        // movetimer is 0 only before a glide, so the start happens once; setting it to 1 below
        // hands over to the moving part.
        if (con == r.move && movetimer == 0 && alarm[4] <= 0) {
            move_to_row(r.row);
            movetimer = 1;
        }
        if (con == r.move && movetimer >= 1) {
            if (obj_heart* h = heart_of(heart)) {
                // Ten steps of a tenth each bring the heart to its target. It then rests there
                // until movetimer passes 20, which arms it.
                const double t = std::min(1.0, movetimer / 10);
                h->x = movefromx + (movetox - movefromx) * t;
                h->y = movefromy + (movetoy - movefromy) * t;
                if (movetimer <= 10) {
                    auto* a = eng::instance_create<obj_afterimage>(h->x, h->y);
                    a->sprite_index = h->sprite_index;
                    a->depth = h->depth + 1;
                }
            }
            movetimer += 1;
            if (movetimer > 20) {
                movetimer = 0;
                con = r.arm;
            }
        }
        if (con == r.arm) {
            snd_play_name("snd_tensionhorn");
            // color 1 marks the heart as armed, and draw() counts idle time only while it is set.
            if (obj_heart* h = heart_of(heart)) h->color = 1;
            con = r.wait;
            input_timer = 0;
        }
        if (con == r.wait && row_done(r.row)) {
            if (obj_heart* h = heart_of(heart)) h->color = 0;
            con = r.next;
            // Only the last row needs the alarm, since con 30 has no entry in the table and is
            // reached from 29.
            if (r.next == 29) alarm[4] = 15;
        }
    }
    if (con == 30) {
        eng::with<obj_jubbert_neo_enemy>([left, top](obj_jubbert_neo_enemy& e) {
            e.x = left + 400;
            e.y = top + 80;
            e.partmode = 1;
            e.facing = 1;
            e.headforceframe = 1;
            e.gravity = 0;
            e.set_speed(0);
        });
        snd_play_name("snd_jneo_stop");
        if (eng::Instance* h = inst(heart)) h->instance_destroy();
        eng::with<obj_yheart_shot>([](obj_yheart_shot& s) { s.instance_destroy(); });
        if (eng::Instance* sc = find_named("obj_ch2_sceneex2")) sc->set_var("drawtrack", eng::Value(1.0));
        eng::with<obj_actor>([](obj_actor& a) { a.image_alpha = 1; });
        // No block matches 40, so nothing more runs for this instance.
        con = 40;
        instance_destroy();
    }
}

void obj_ch2_sceneex2_special::draw() {
    if (init == 1) {
        init = 2;
        input_timer = 0;
    }
    obj_heart* h = heart_of(heart);
    if (!h) return;
    if (h->color == 1) {
        // Before 19 any shot on screen restarts the wait. From 19 on, the big head's row, only a
        // big shot does, so a player who keeps tapping still gets the prompt.
        if (con < 19) {
            input_timer = eng::exists<obj_yheart_shot>() ? 0 : input_timer + 1;
        } else {
            bool big = false;
            for (int n = 0; !big; ++n) {
                const obj_yheart_shot* s = eng::find<obj_yheart_shot>(n);
                if (!s) break;
                big = s->big == 1;
            }
            input_timer = big ? 0 : input_timer + 1;
        }
    }
    if (input_timer < kPromptAfter || h->color != 1) return;
    // 0 asks for a press, 1 for holding, and 2 for letting go once the button has been held for
    // 40.
    const int kind = con < 19 ? 0 : h->z_hold >= 40 ? 2 : 1;
    // Each prompt is cached and rebuilt after 30 draws, so a changed button name shows up soon
    // without a lookup on every draw.
    if (prompt_[kind].empty() || ++prompt_age_[kind] >= 30) {
        std::string& p = prompt_[kind];
        if (kind == 0) p = stringsetloc("PRESS ", "obj_ch2_sceneex2_special_slash_Draw_0_gml_1_0");
        else if (kind == 1) p = stringsetloc("HOLD  ", "obj_ch2_sceneex2_special_slash_Draw_0_gml_2_0");
        else p = stringsetloc("RELEASE ", "obj_ch2_sceneex2_special_slash_Draw_0_gml_3_0");
        p += stringsetsubloc("~1", scr_get_input_name(4), "obj_ch2_sceneex2_special_slash_Draw_0_gml_4_0");
        prompt_age_[kind] = 0;
    }
    eng::draw_set_colour(eng::c_white);
    eng::draw_set_font(scr_trel_get_font("main"));
    // The alpha swings between 0.7 and 0.9, about once in 50 draws.
    eng::draw_set_alpha(std::sin(input_timer / 8) * 0.1 + 0.8);
    eng::draw_text(h->x - 30, h->y - 20, prompt_[kind]);
    eng::draw_set_alpha(1);
}
