/*
 * Shows the duel as a game on an arcade screen: one object blacks out the room, draws half-scale
 * copies of the fighters and props, and keeps the round's intro, clock, hints, balloon and
 * continue menu. Much of that logic advances in draw, so it is counted in drawn frames. The free
 * functions let the duel change the hint text or run the queen's ending. Defeat runs through the
 * robot's dead field: the explosion takes 1 to 2, the laughing face 2 to 3, the losing card 3 to
 * 4, and the menu moves between 4 and 5 until restart puts it back to 0.
 */
#include "game/bosses/boxing/wireframe.h"

#include <algorithm>
#include <cmath>

#include "engine/base/random.h"
#include "engine/core/world.h"
#include "engine/render/draw.h"
#include "game/battle/battle_common.h"
#include "game/bosses/boxing/backdrop.h"
#include "game/bosses/boxing/baseball.h"
#include "game/bosses/boxing/boxing.h"
#include "game/bosses/boxing/o_boxingcontroller.h"
#include "game/bosses/boxing/o_boxingqueen.h"
#include "game/bosses/boxing/wheels.h"
#include "game/core/find.h"
#include "game/core/input.h"
#include "game/core/sound.h"
#include "game/core/view.h"
#include "game/overworld/ow_bridge.h"
#include "game/state/globals.h"
#include "game/text/lang.h"
#include "game/text/prompts.h"
#include "game/text/msg.h"
#include "game/util/names.h"

VEL_REGISTER(o_boxing_wireframe) {}
VEL_REGISTER(obj_vector_explosion) {}
VEL_REGISTER(o_boxing_wireframe_balloon) {}
VEL_REGISTER(obj_vector_explosion_big) {}
VEL_REGISTER(obj_vector_queen_face) {}
VEL_REGISTER(obj_octagon_triangle) {}

namespace {

constexpr double kClock = 2970;  // 99 seconds
constexpr eng::Color kGreen = eng::c_lime;
constexpr eng::Color kCyan = eng::make_color_rgb(0, 255, 255);

// The scene keeps its actors' ids in named fields. The result is null when the scene or the actor
// is missing, so callers carry a fallback position and depth.
eng::Instance* scene_actor(const char* field) {
    eng::Instance* s = find_named("obj_ch2_scene10");
    return s ? inst(bt::num(*s, field)) : nullptr;
}

eng::Instance* arcade_frame() { return find_named("obj_ch2_scene10_arcade_bg"); }

bool confirm_or_cancel() { return button1_p() || button2_p(); }

// The half-size copy of a room sprite on the arcade screen.
void on_screen(int sprite, double frame, double rx, double ry, double dy, bool flip) {
    // Room positions are halved and moved by (160, 120), so a 640 by 480 area lands on 160 to 480
    // across and 120 to 360 down. dy is added after the halving and so counts screen pixels.
    if (sprite < 0) return;
    eng::draw_sprite_ext(sprite, frame, 160 + rx / 2, 120 + ry / 2 + dy, flip ? -1 : 1, 1, 0, eng::c_white, 1);
}

}  // namespace

namespace boxing {

// timer is the name of a field on the arcade backdrop object; without that object the call does
// nothing.
void mirror_move(const char* timer) {
    if (eng::Instance* b = arcade_frame()) bt::set(*b, timer, 5);
}

namespace {
// The Queen's own balloon: bottom right of the view, just in front of her watching actor.
void queen_balloon(o_boxing_wireframe& w, const std::string& line) {
    // A lower depth is drawn in front: two less than the actor puts the balloon over her, and
    // -1001 still clears the arcade screen at -1000.
    eng::Instance* qa = scene_actor("qu_actor");
    w.say(line, 1, camerax() + 428, cameray() + 388, qa ? qa->depth - 2 : -1001);
}
}  // namespace

void arcade_kick_hint(o_boxingqueen& q) {
    auto* w = eng::find<o_boxing_wireframe>();
    o_boxingcontroller* r = robot();
    if (!w || !r) return;
    w->text = r->dodge_string;
    // draw_screen counts this up and clears the text once it passes 140, so starting at 50 leaves
    // the hint up for 91 counted draws. The duck hint starts at 1 and gets 140.
    w->text_reset_timer = 50;
    if (q.dodgehintcount == 4)
        queen_balloon(*w, stringsetsubloc("DODGE with ~1 &or ~2!", scr_get_input_name(3), scr_get_input_name(1),
                                          "o_boxingqueen_kick_hint"));
}

void arcade_wheel_hint(o_boxingqueen& q) {
    auto* w = eng::find<o_boxing_wireframe>();
    o_boxingcontroller* r = robot();
    if (!w || !r) return;
    w->text = r->duck_string;
    w->text_reset_timer = 1;
    // The duck arrows flash at fixed counts from 25 to 52, so the count has to start over with the
    // hint. The dodge arrows wrap their own count and need no reset.
    w->text_timer = 0;
    if (q.duckhintcount == 0)
        queen_balloon(*w, stringsetsubloc("Press ~1&to Duck!", scr_get_input_name(0), "o_boxingqueen_wheel_hint"));
}

void arcade_duck_hint_done() {
    o_boxingcontroller* r = robot();
    if (r) arcade_hint_heeded(r->duck_string);
}

// Replaces the text only if that very hint is still showing, so heeding an old hint can't wipe a
// newer one.
void arcade_hint_heeded(const std::string& hint) {
    auto* w = eng::find<o_boxing_wireframe>();
    o_boxingcontroller* r = robot();
    if (w && r && w->text == hint) w->text = r->default_string;
}

void arcade_hint_cleared() {
    auto* w = eng::find<o_boxing_wireframe>();
    o_boxingcontroller* r = robot();
    if (w && r) w->text = r->default_string;
}

void arcade_first_punch() {
    auto* w = eng::find<o_boxing_wireframe>();
    o_boxingcontroller* r = robot();
    // Acts only on state 0, so later punches leave a newer hint alone. The clock runs on in state
    // -1, and restart sets 0 again.
    if (!w || !r || w->pacifist_state != 0) return;
    w->pacifist_state = -1;
    w->text = r->default_string;
}

// Called once a frame, with phase_transition_timer as the script's clock: 40 frames of shaking,
// the big explosion, the music cut at 55, and the teardown at 142. Each event tests for an exact
// count, so the timer must not skip values.
bool arcade_ending_frame(o_boxingqueen& q) {
    q.phase_transition_timer += 1;
    const double t = q.phase_transition_timer;
    q.state = 1;
    q.sprite_index = spr("spr_bqueen_hurt_effect_wireframe");
    if (t < 40) {
        q.x = q.basex + eng::irandom(8) - 4;
        q.y = q.basey + eng::irandom(8) - 4;
    }
    if (t == 1) {
        play(Sfx::dizzy_hit, true);
        shake2();
    }
    if (t == 40) {
        auto* e = eng::instance_create<obj_vector_explosion_big>(q.x, q.y - 60);
        e->depth = -1001;  // in front of the arcade screen
        // Overrides the 40 that the explosion's create set, so it lasts from 40 to about 130.
        // While it exists draw_screen leaves both fighters out.
        e->alarm[0] = 90;
        if (auto* w = eng::find<o_boxing_wireframe>()) w->hidebg = 1;
    }
    if (t == 55 && q.boxing_game_music >= 0) {
        snd_free(q.boxing_game_music);
        // Marks the music as gone, so the handle isn't freed a second time.
        q.boxing_game_music = -1;
    }
    if (t == 138) ow::create_named("obj_ch2_scene10_arcade_fg2", 0, 0);
    if (t == 142) {
        if (eng::Instance* b = arcade_frame()) {
            bt::set(*b, "con", 3);
            bt::set(*b, "timer", 0);
            bt::set(*b, "opacity", 1.5);
        }
        // The balloon isn't in this list because it destroys itself once it finds no arcade
        // screen. The queen goes last, since her fields drive this function up to here.
        for (const char* n : {"o_boxingcontroller", "o_boxinghud", "o_boxinggraze", "o_boxing_wireframe",
                              "o_boxing_hitbox", "o_boxingcontroller_fist_hitbox", "obj_vector_explosion",
                              "obj_bg_square", "obj_3d_bg_effect", "obj_ch2_scene10_arcade_fg2"})
            ow::destroy_all(n);
        q.instance_destroy();
    }
    return true;
}

}  // namespace boxing

// ---- the arcade screen ----

void o_boxing_wireframe::create() {
    depth = -1000;
    text = stringsetloc("PUNCH!", "o_boxing_wireframe_slash_Create_0_gml_1_0");
}

void o_boxing_wireframe::alarm_event(int n) {
    if (n == 0) {
        // Set off by choosing to give up: the cursor jumps back to the other answer, so the menu
        // never really quits.
        if (o_boxingcontroller* r = boxing::robot()) r->dead = 4;
    } else if (n == 1) {
        // Lets the dare be spoken again, 240 steps after the last one.
        introtalk = 0;
    }
}

// There is one balloon, reused for every speaker, so a new line replaces one still showing. It is
// an instance of its own because it needs a depth beside its speaker, apart from the screen's.
// Type 1 marks the queen's lines, which step may have answered; type 0 gets no answer.
void o_boxing_wireframe::say(const std::string& line, double type, double bx, double by, double over_depth) {
    talk_line = line;
    std::replace(talk_line.begin(), talk_line.end(), '&', '\n');  // the balloon breaks its lines here
    talk_depth = over_depth;
    auto* b = eng::find<o_boxing_wireframe_balloon>();
    if (!b) b = eng::instance_create<o_boxing_wireframe_balloon>(0, 0);
    b->depth = over_depth;
    talk_x = bx;
    talk_y = by;
    talking = true;
    talktimer = 0;
    talktype = type;
}

void o_boxing_wireframe::lean_party() {
    if (eng::Instance* b = arcade_frame()) {
        bt::set(*b, "punch_r_timer", 0);
        bt::set(*b, "dodge_l_timer", 5);
    }
}

void o_boxing_wireframe::step() {
    if (!talking) return;
    talktimer += 1;
    // A press in the first 15 steps is ignored, so the punch that was under way when the line came
    // up doesn't dismiss it. After that it jumps to the normal end at 90.
    if (talktimer > 15 && button1_p()) talktimer = 90;
    if (talktimer < 90) return;
    talking = false;
    talktimer = -10;
    talk_line.clear();
    o_boxingqueen* q = boxing::queen();
    // A finished queen line draws a retort, unless her ending has begun. hintcount survives
    // restart, so there are two at most for this object's life, and the retort is type 0, so it
    // can't answer itself.
    if (talktype == 1 && q && q->phase_transition_timer < 1 && hintcount < 2) {
        eng::Instance* z = scene_actor("zu_actor");
        const std::string line =
            hintcount == 0 ? stringsetloc("Pipe down!", "o_boxing_wireframe_slash_Step_0_gml_1_0")
                           : stringsetloc("Nobody asked you!!", "o_boxing_wireframe_slash_Step_0_gml_2_0");
        hintcount += 1;
        say(line, 0, z ? z->x : 320, (z ? z->y : 370) + 20, z ? z->depth - 2 : -1001);
        return;
    }
    talktype = 0;
}

// Starts the next round in place, after a loss or when the clock runs out. introcon stays 1, so
// the round and fight cards don't come again and the clock starts at once.
void o_boxing_wireframe::restart() {
    if (o_boxingcontroller* r = boxing::robot()) {
        r->health_count = 500;
        r->dead = 0;
        r->cancontrol = 1;
        r->failed_kick_tutorial_counter = 1;
        r->boxingtimer = 270;
    }
    draw_selection_buffer_timer = 0;
    pacifist_state = 0;
    pacifist_timer = 0;
    lose_timer = 0;
    if (o_boxingqueen* q = boxing::queen()) {
        // Comes first, so that the values set below are the ones that stand.
        scr_qb_reset(*q);
        q->attackpattern = 50;
        q->arcadebaseballused = 0;
        q->health_count = q->health_count_prev = 1000;
        q->phase_transition = 0;
        q->dodgehintcount = 3;
        // Anything but 0 keeps arcade_wheel_hint from having the queen speak her duck line again;
        // the hint text and arrows still work.
        q->duckhintcount = 3;
        for (size_t i = 0; i < 4; ++i) {
            q->list_attacktype[i] = 0;
            q->list_attackamount[i] = 0;
            q->list_attackvariant[i] = 4;
            q->list_attackwait[i] = 30;
        }
        // Matches the four list entries filled above.
        q->attackcountmax = 4;
    }
}

void o_boxing_wireframe::draw() {
    draw_timer += 1;
    if (draw_timer <= 5) return;
    const double vx = camerax(), vy = cameray();
    eng::draw_set_colour(eng::c_black);
    eng::draw_rectangle(0, 0, 9999, 9999, false);
    eng::draw_set_colour(eng::c_white);
    cyber_bg_alpha = std::min(cyber_bg_alpha + 0.01, 0.3);
    if (hidebg != 1 && cyber_bg_alpha > 0) {
        const int bg = spr("bg_boxing_wireframe");
        // The stored picture is made unfiltered, so with filtering on it is not tried. grid.draw
        // returns false without having drawn anything, so the plain draw never doubles it.
        if (eng::get_texture_filter() || !grid.draw(bg, 0, vx, vy, 2, 2, eng::c_white, cyber_bg_alpha, false))
            eng::draw_sprite_ext(bg, 0, vx, vy, 2, 2, 0, eng::c_white, cyber_bg_alpha);
    }
    // Waits for the intro, then counts 2970 draws whether or not a punch was thrown. Reaching
    // state 1 stops the count and opens the way to a restart below.
    if ((pacifist_state == 0 || pacifist_state == -1) && introcon == 1) {
        pacifist_timer += 1;
        if (pacifist_timer >= kClock) pacifist_state = 1;
    }
    draw_screen();
    draw_readouts();
    o_boxingcontroller* r = boxing::robot();
    if (r && r->dead == 3) {
        eng::draw_sprite(spr("spr_arcade_youlose"), 0, 320, 240);
        lose_timer += 1;
        // The menu is tested after this, so it appears in the same draw that ends the losing card.
        if (lose_timer >= 120 / f) r->dead = 4;
    }
    if (r && (r->dead == 4 || r->dead == 5)) draw_choice();
    if (pacifist_state > 0) {
        draw_selection_buffer_timer += 1;
        // The wait of 24 draws keeps a button mashed in the fight from restarting at once.
        if (draw_selection_buffer_timer > 24 && confirm_or_cancel()) restart();
    }
    // Each card stays for 30 draws, with its sound on the first. Until introcon turns 1 at 112,
    // the clock, the readouts and the hints are all held back.
    if (introcon == 0) {
        introtimer += 1;
        if (introtimer >= 20 && introtimer <= 49)
            eng::draw_sprite_ext(spr("spr_arcade_round1"), 0, 256, 114, 2, 2, 0, eng::c_white, 1);
        if (introtimer == 20) boxing::play(boxing::Sfx::round1, true);
        if (introtimer >= 72 && introtimer <= 101)
            eng::draw_sprite_ext(spr("spr_arcade_fight"), 0, 266, 114, 2, 2, 0, eng::c_white, 1);
        if (introtimer == 72) boxing::play(boxing::Sfx::fight_card, true);
        if (introtimer == 112) introcon = 1;
    }

}

void o_boxing_wireframe::draw_balloon() const {
    if (!talking || talk_line.empty()) return;
    const double vx = camerax(), vy = cameray();
    {
        scr_trel_set_draw_font("main");
        eng::draw_set_halign(eng::fa_center);
        // Speakers stand at room positions, while this draws relative to the view.
        const double bx = talk_x - vx, by = talk_y - vy;
        const std::string& shown = talk_line;
        size_t longest = 0, run = 0, lines = 1;
        for (char ch : shown) {
            if (ch == '\n') lines += 1, run = 0;
            else longest = std::max(longest, ++run);
        }
        // The box is sized from the text: "Pipe down!" has 10 characters on one line, which gives
        // 96 by 28. Its bottom edge sits 12 above the given point and the text starts 6 below its
        // top edge.
        const double w = 8.0 * double(longest) + 16, h = 16.0 * double(lines) + 12;
        eng::draw_set_colour(eng::c_white);
        eng::draw_rectangle(bx - w / 2, by - 12 - h, bx + w / 2, by - 12, false);
        eng::draw_set_colour(eng::c_black);
        eng::draw_text(bx, by - 6 - h, shown);
        eng::draw_set_colour(eng::c_white);
        eng::draw_set_halign(eng::fa_left);
    }
}

void o_boxing_wireframe_balloon::draw() {
    // The screen holds the line and its place; this instance only lends its depth.
    if (const auto* w = eng::find<o_boxing_wireframe>()) w->draw_balloon();
    else instance_destroy();
}

void o_boxing_wireframe::draw_screen() {
    o_boxingcontroller* r = boxing::robot();
    o_boxingqueen* q = boxing::queen();
    if (hidebg != 1) eng::draw_sprite(spr("spr_boxing_wireframe_screen"), 0, 160, 120);
    else {
        eng::draw_set_colour(eng::c_black);
        eng::draw_rectangle(160, 120, 480, 360, false);
        eng::draw_set_colour(eng::c_white);
    }
    if (!eng::exists<obj_vector_explosion_big>()) {
        // The robot vanishes as soon as dead leaves 0, while the queen stays through 1, when its
        // explosion plays.
        if (q && r && r->dead < 2) on_screen(q->sprite_index, q->image_index, q->x, q->y, 10, q->drawflip == 1);
        if (r && r->dead == 0) on_screen(r->sprite_index, r->image_index, r->x, r->y, 14, r->drawflip == 1);
    }
    eng::with<o_boxing_wheel>([](o_boxing_wheel& w) {
        eng::draw_sprite_ext(spr("spr_octagon"), w.image_index, 160 + w.x / 2, 120 + w.y / 2, 0.5, 0.5, w.image_angle,
                             eng::c_white, 1);
    });
    eng::with<obj_bq_baseball>([this](obj_bq_baseball& b) {
        const double bx = 160 + b.x / 2, by = 120 + b.y / 2;
        eng::draw_sprite_ext(spr("spr_octagon"), 0, bx, by, 0.5, 0.5, b.image_angle, eng::c_white, 1);
        eng::draw_sprite_ext(spr("spr_baseball_reticle"), 0, bx - 1, by, 1.5, 1.5, 0, eng::c_white,
                             std::clamp(b.reticletimer / 7, 0.0, 1.0));
        // This is the same counter the hints use, so a ball in play also moves the arrow timing
        // along. The arrow shows for 10 counts in every 12.
        text_timer += 1;
        if (std::fmod(text_timer, 12) < 10)
            eng::draw_sprite_ext(spr("spr_arcade_arrow"), 0, bx + 50, by, -1, 1, 0, kGreen, 1);
        scr_trel_set_draw_font("main");
        eng::draw_set_colour(kGreen);
        eng::draw_text(bx + 70, by - 8, stringsetloc("HIT IT", "o_boxing_wireframe_hit_it"));
        eng::draw_set_colour(eng::c_white);
    });
    eng::with<obj_octagon_triangle>([](obj_octagon_triangle& t) {
        eng::draw_sprite_ext(spr("spr_octagon_triangle"), 0, 160 + t.x / 2, 120 + t.y / 2, 1, 1, t.image_angle,
                             eng::c_white, 1);
    });
    auto effect = [](eng::Instance& e) {
        eng::draw_sprite_ext(e.sprite_index, e.image_index, 160 + e.x / 2, 120 + e.y / 2, e.image_xscale,
                             e.image_yscale, 0, eng::c_white, 1);
    };
    eng::with<obj_vector_explosion>(effect);
    eng::with<obj_vector_queen_face>(effect);
    if (introcon != 1 || !r || !q) return;
    // The robot's default text counts as no hint. down_arrow_con keeps the draw going after a duck
    // hint has been heeded, so that its arrows can finish.
    const bool hint = !text.empty() && text != r->default_string;
    if (!hint && down_arrow_con != 1) return;
    text_timer += 1;
    if (text_reset_timer > 0 && ++text_reset_timer > 140) text.clear(), text_reset_timer = 0;
    // Arrows need a queen who has lost some health; while hers is full, the dare further down
    // takes their place.
    if (q->health_count < q->health_count_max && r->dead == 0) {
        // Arrows either side of the robot, pointing the way the hint asks.
        const int arrow = spr("spr_arcade_arrow");
        const double ay = 120 + r->basey / 2 - 32, al = 160 + r->basex / 2 - 64, ar = 160 + r->basex / 2 + 50;
        if (text == r->duck_string || down_arrow_con == 1) {
            // Latched early in the hint and released at 53, so even a player who ducks at once
            // sees all three flashes of six counts each.
            if (text_timer < 25) down_arrow_con = 1;
            const double t = text_timer;
            if ((t >= 25 && t <= 30) || (t >= 36 && t <= 41) || (t >= 47 && t <= 52)) {
                eng::draw_sprite_ext(arrow, 0, al, ay, 1, 1, 270, kGreen, 1);
                eng::draw_sprite_ext(arrow, 0, ar, ay, 1, 1, 270, kGreen, 1);
            }
            if (t >= 53) down_arrow_con = 0;
        } else if (text == r->dodge_string) {
            if (text_timer <= 9) {
                eng::draw_sprite_ext(arrow, 0, al, ay, -1, 1, 0, kGreen, 1);
                eng::draw_sprite_ext(arrow, 0, ar, ay, 1, 1, 0, kGreen, 1);
            }
            // Starts the cycle over, with the arrows lit for its first nine counts.
            if (text_timer >= 24 / f) text_timer = 0;
        }
    }
    // The dare lasts as long as the first hint does: one punch, even a miss, ends it. It waits
    // for a line already in the balloon (the companion's after a restart) instead of cutting it off.
    if (q->health_count >= q->health_count_max && pacifist_state <= 0 && r->dead == 0 && introtalk == 0 &&
        !talking) {
        const std::string taunt = stringsetsubloc("Press ~1&Or ~2 If&You Dare", scr_get_input_name(4),
                                                  scr_get_input_name(5), "o_boxing_wireframe_slash_Draw_0_gml_1_0");
        eng::Instance* qa = scene_actor("qu_actor");
        // Sent as type 1, so the companion may talk back when it ends. introtalk and the alarm
        // then hold off the next dare for 240 steps.
        say(taunt, 1, camerax() + 428, cameray() + 388, qa ? qa->depth - 2 : -1001);
        introtalk = 1;
        alarm[1] = 240;
    }
}

void o_boxing_wireframe::draw_readouts() {
    o_boxingcontroller* r = boxing::robot();
    o_boxingqueen* q = boxing::queen();
    o_boxinghud* h = boxing::hud();
    if (!r || r->dead != 0 || !h || h->sub_healthbar_count == -1 || introcon != 1) return;
    scr_trel_set_draw_font("mainbig");
    eng::draw_set_colour(kGreen);
    eng::draw_set_halign(eng::fa_center);
    // Rounded up, so the first 30 counts still read 99 and 0 appears only when the time is fully
    // gone.
    const double secs = std::max(0.0, std::ceil((kClock - pacifist_timer) / 30));
    eng::draw_text(318, 112, std::to_string(int(secs)));
    eng::draw_set_halign(eng::fa_left);
    eng::draw_set_colour(eng::c_white);
    eng::draw_sprite(spr("spr_arcade_time"), 0, 280, 91);
    if (q && q->health_count > 0) {
        eng::draw_set_colour(kGreen);
        // Fixed at the right edge and shrinking towards it: 1000 health spans 360 to 460. The
        // robot's bar is fixed at the left, where 500 spans 180 to 280, so both are 100 wide when
        // full.
        eng::draw_rectangle(460 - q->health_count / 10, 130, 460, 140, false);
        eng::draw_set_colour(eng::c_white);
        eng::draw_sprite(spr("spr_queen_hp"), 0, 377, 147);
    }
    if (r->health_count > 0) {
        eng::draw_set_colour(kCyan);
        eng::draw_rectangle(180, 130, 180 + r->health_count / 5, 140, false);
        eng::draw_set_colour(eng::c_white);
        eng::draw_sprite(spr("spr_hero_hp"), 0, 180, 147);
    }
    if (pacifist_state > 0) {
        draw_draw_timer += 1;
        if (std::fmod(draw_draw_timer, 20) < 10) eng::draw_sprite(spr("spr_acrade_draw"), 0, 294, 230);
    }
}

// dead doubles as the cursor: 4 is fighting again, 5 is giving up. The picture is drawn from the
// first call, but input is ignored for 24 draws; restart clears that count for the next loss.
void o_boxing_wireframe::draw_choice() {
    o_boxingcontroller* r = boxing::robot();
    draw_selection_buffer_timer += 1;
    eng::draw_sprite(spr("spr_acrade_giveup"), 0, 279, 220);
    eng::draw_sprite(spr("spr_acrade_fightagain"), r->dead == 4 ? 1 : 0, 190, 260);
    eng::draw_sprite(spr(global.lang == "ja" ? "spr_acrade_retire_ja" : "spr_acrade_retire"), r->dead == 5 ? 1 : 0,
                     370, 260);
    if (draw_selection_buffer_timer <= 24) return;
    if (right_p()) r->dead = 5;
    if (left_p()) r->dead = 4;
    if (!confirm_or_cancel()) return;
    eng::Instance* z = scene_actor("zu_actor");
    const double zx = z ? z->x : 320, zy = (z ? z->y : 370) + 20, zd = z ? z->depth - 2 : -1001;
    if (r->dead == 4) {
        restart();
        r->arcaderesettimer = 5;
        // restart leaves this count alone, so the companion's excuse comes from the second rematch
        // onwards. Rounds restarted by the clock don't add to it.
        losscount += 1;
        if (losscount >= 2) {
            lean_party();
            say(stringsetloc("That one didn't count!", "o_boxing_wireframe_slash_Draw_0_gml_2_0"), 0, zx, zy, zd);
        }
    } else if (r->dead == 5 && !talking) {
        alarm[0] = 1;
        lean_party();
        say(stringsetloc("No way! We're not quitting!", "o_boxing_wireframe_slash_Draw_0_gml_3_0"), 0, zx, zy, zd);
    }
}

// ---- the vector effects ----

void obj_vector_explosion::create() {
    sprite_index = spr("spr_vector_explosion");
    image_speed = 0.1333;
    alarm[0] = 40;
    image_xscale = image_yscale = big == 1 ? 2 : 1;
    snd_play(snd_find("snd_badexplosion"));
}

void obj_vector_explosion::alarm_event(int n) {
    if (n != 0) return;
    o_boxingcontroller* r = boxing::robot();
    // Only the explosion of a beaten robot leads on to the laughing face; any other just
    // disappears.
    if (r && r->dead == 1) {
        r->dead = 2;
        eng::instance_create<obj_vector_queen_face>(320, 240);
    }
    instance_destroy();
}

void obj_vector_explosion_big::create() {
    // The base create reads big to choose the scale, so it has to be set first.
    big = 1;
    obj_vector_explosion::create();
}

void obj_vector_queen_face::create() {
    sprite_index = spr("spr_bqueen_giant_head_laughing_wireframe");
    image_xscale = image_yscale = 0.01;
    image_speed = 0;
}

void obj_vector_queen_face::step() {
    if (state == 0) {
        // From 0.01 by 0.2 a step it passes 5 on the 25th step. Only then do the laugh and the
        // 52-step wait begin.
        image_xscale = image_yscale = image_xscale + 0.2;
        if (image_xscale >= 5) {
            state = 1;
            alarm[0] = 52;
            image_speed = 0.5;
            boxing::play(boxing::Sfx::laugh, true);
        }
    }
}

void obj_vector_queen_face::alarm_event(int n) {
    if (n != 0) return;
    // Brings up the losing card in the arcade screen's draw.
    if (o_boxingcontroller* r = boxing::robot()) r->dead = 3;
    instance_destroy();
}

void obj_octagon_triangle::create() {
    sprite_index = spr("spr_octagon_triangle");
    image_angle = eng::irandom(359);
    set_direction(eng::irandom(359));
    set_speed(16 / f);
}

void obj_octagon_triangle::step() {
    image_angle += 4;
    // Removed 40 room pixels beyond an edge, which is 20 on the half-scale screen.
    if (x < -40 || y < -40 || x > eng::world().room_width() + 40 || y > eng::world().room_height() + 40)
        instance_destroy();
}
