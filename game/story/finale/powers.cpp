/*
 * Plays the combined-powers sequence as one state number, con, that runs from 0 to 12 and then
 * parks at 99. Up to con 2, step moves it on as eases finish and text boxes close; from con 3 on,
 * alarm 0 adds one at a time. recruit_stage and machine_stage run smaller sequences of their own
 * inside con 2 and 3. draw isn't passive: it advances the glow and the shine timer, and step waits
 * for a thrash_con value that it sets. The field thrash holds first the machine puppet and later
 * the transformation, whose draw plays the frames that step allows.
 */
#include "game/story/finale/powers.h"

#include <algorithm>
#include <cmath>

#include "engine/base/mathx.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "engine/render/draw_basic.h"
#include "engine/render/draw_sprite.h"
#include "game/battle/enemy/enemy.h"
#include "game/bosses/machine/machine.h"
#include "game/core/find.h"
#include "game/core/flags.h"
#include "game/core/interact_states.h"
#include "game/core/sound.h"
#include "game/core/view.h"
#include "game/cutscene/actor.h"
#include "game/fx/speedlines.h"
#include "game/overworld/markers.h"
#include "game/overworld/ow_bridge.h"
#include "game/screen/afterimages.h"
#include "game/text/obj_dialoguer.h"
#include "game/screen/screen_fx.h"
#include "game/state/globals.h"
#include "game/story/scene_frame.h"
#include "game/text/msg.h"
#include "game/text/speaker.h"
#include "game/util/draw_sprites.h"
#include "game/util/easing.h"
#include "game/util/helpers.h"
#include "game/util/names.h"
#include "game/util/tweens.h"

VEL_REGISTER(obj_ch2_scene26_powers_combined) {}
VEL_REGISTER(obj_ch2_scene26_transformation) {}
VEL_REGISTER(obj_ch2_scene26_henshin_flash) {}

namespace {
// One recruit's picture, line and outline colour. For 630 to 642 the id is also the flag number;
// 500 and 900 are tested through named flags instead.
struct RecruitLook {
    int id;
    const char* sprite;
    const char* line;
    const char* key;
    eng::Color glow;
};

const RecruitLook recruit_looks[] = {
    {500, "spr_cutscene_26_recruit_hacker", "* I'll give you my most powerful pictures!/%", "obj_ch2_scene26_powers_recruit_500",
     eng::make_color_rgb(142, 253, 198)},
    {630, "spr_wezzolance_idle", "* Flashing lights! Flashing lights!/%", "obj_ch2_scene26_powers_recruit_630",
     eng::make_color_rgb(241, 90, 170)},
    {631, "spr_clikkit_idle", "* Hapiness and bravry!!/%", "obj_ch2_scene26_powers_recruit_631",
     eng::make_color_rgb(31, 254, 226)},
    {632, "spr_zinkat_idle", "* Meow./%", "obj_ch2_scene26_powers_recruit_632", eng::make_color_rgb(85, 220, 226)},
    {633, "spr_zipcoil_idle", "* Take all my energy!/%", "obj_ch2_scene26_powers_recruit_633",
     eng::make_color_rgb(255, 147, 222)},
    {634, "spr_nibbet_idle", "* Squeak!/%", "obj_ch2_scene26_powers_recruit_634", eng::make_color_rgb(110, 110, 147)},
    {635, "spr_pobapobaden_idle", "* Tender loving care!/%", "obj_ch2_scene26_powers_recruit_635",
     eng::make_color_rgb(255, 79, 220)},
    {636, "spr_tuxlet_idle", "* Fresh cooking, hot from the pan!/%", "obj_ch2_scene26_powers_recruit_636",
     eng::make_color_rgb(237, 28, 36)},
    {642, "spr_zinkat_manager_idle", "* Organisation!/%", "obj_ch2_scene26_powers_recruit_642",
     eng::make_color_rgb(85, 220, 226)},
    {900, "spr_cutscene_26_recruit_walker", "* Glimtrotter./%", "obj_ch2_scene26_powers_recruit_900",
     eng::make_color_rgb(255, 242, 0)},
};

// An id without an entry gets the first look. recruits_joined yields only ids listed in the table,
// so a new recruit has to be added in both places.
const RecruitLook& look_of(int id) {
    for (const RecruitLook& r : recruit_looks)
        if (r.id == id) return r;
    return recruit_looks[0];
}

double approach(double v, double t, double r) { return v + (t - v) * r; }
// The rounded approach lands on its target in a fixed number of frames.
double approach_round(double v, double t, double r) { return std::round(approach(v, t, r) * 100) / 100; }

void say(const char* speaker, const char* text, const char* key) {
    scr_speaker(speaker);
    msgsetloc(0, text, key);
    if (auto* d = open_box()) d->side = 1;
}

eng::Instance* scene() { return find_named("obj_ch2_scene26"); }
}  // namespace

std::vector<int> obj_ch2_scene26_powers_combined::recruits_joined() {
    std::vector<int> out;
    if (flag(velflags::hackerrecruited) == 1) out.push_back(500);
    for (int id : {630, 631, 632, 633, 634, 635, 636, 642})
        if (flag(id) == 1) out.push_back(id);
    if (flag(velflags::walkerrecruited) == 1) out.push_back(900);
    return out;
}

void obj_ch2_scene26_powers_combined::create() {
    sprite_index = spr("spr_cutscene_26_powers_base");
    image_speed = 0;
    image_xscale = image_yscale = 3;
    image_alpha = 0;
    scr_depth(*this);
    // Taken once, so a flag that changes later doesn't alter the show. Index -1 marks an empty
    // list and makes con 2 pass straight to the machine.
    recruit = recruits_joined();
    recruit_count = double(recruit.size());
    current_index = recruit.empty() ? -1 : 0;
    global.interact = interact::scene;
}

void obj_ch2_scene26_powers_combined::cleanup() {
    // thrash may be the machine or the transformation, whichever the sequence had reached.
    if (eng::Instance* t = inst(thrash)) t->instance_destroy();
    ow::destroy_all("obj_anime_bg_line");
}

void obj_ch2_scene26_powers_combined::alarm_event(int n) {
    // Each alarm[0] set in this class is thus the length of one beat: 45 steps from the start of
    // the white-out to con 4, 45 more to con 5, then 30, 30, 30, 10, 5, 5 and 40 for con 5 to 11.
    if (n == 0) con += 1;
}

void obj_ch2_scene26_powers_combined::step() {
    if (con == 0) {
        image_xscale = approach(image_xscale, 2, 0.15);
        image_yscale = approach(image_yscale, 2, 0.15);
        image_alpha = approach(image_alpha, 1, 0.15);
        // The base passes 0.9 on its fifteenth step and 0.95 on its nineteenth, so the actors are
        // halved five times and keep about 3% of their alpha.
        if (image_alpha >= 0.9) eng::with<obj_actor>([](obj_actor& a) { a.image_alpha = approach(a.image_alpha, 0, 0.5); });
        if (image_alpha >= 0.95) {
            image_alpha = 1;
            say("ulwick", "\\EJ* Every great work begins with a splendid base!/%", "obj_ch2_scene26_powers_base");
            con = 1;
        }
        return;
    }
    if (con == 1) {
        if (!no_box()) return;
        color_lerp = approach_round(color_lerp, 1, 0.15);
        image_blend = eng::merge_colour(eng::c_white, eng::c_black, color_lerp);
        if (color_lerp >= 0.95) {
            image_blend = eng::c_black;
            color_lerp = 0;
            con = 2;
        }
        return;
    }
    if (con == 2) {
        if (current_index == -1) con = 3;
        else recruit_stage();
        if (con != 3) return;
    }
    if (con == 3) machine_stage();
    // draw sets thrash_con to 3 after 30 draws of shine, while the alarm raises con after 45
    // steps, so white already covers the view when the puppet is swapped for the transformation.
    // Setting 4 keeps the swap from running twice.
    if (con == 4 && thrash_con == 3) {
        for (double id : {thrash, big_square})
            if (eng::Instance* i = inst(id)) i->instance_destroy();
        eng::with<obj_ch2_scene26_henshin_flash>([](obj_ch2_scene26_henshin_flash& f) { f.instance_destroy(); });
        auto* t = eng::instance_create<obj_ch2_scene26_transformation>(camerax() + 320, cameray() + 240);
        t->depth = depth - 30;
        thrash = t->id;
        thrash_con = 4;
        alarm[0] = 45;
        return;
    }
    auto* t = eng::get<obj_ch2_scene26_transformation>(int(thrash));
    // thrash_con copies con here, so each beat's setup runs once although step comes by many
    // times.
    if (con >= 5 && con <= 11 && t && thrash_con != con) {
        thrash_con = con;
        auto boom = [] {
            snd_play(snd_find("snd_boxing_assemble"));
            snd_play(snd_find("snd_impact"));
        };
        if (con == 5 || con == 6 || con == 7) {
            // These beats free three frames each: 1 to 3, 4 to 6, 7 to 9. The first is taken here
            // and the transformation's draw plays the other two.
            t->max_index = con == 5 ? 3 : con == 6 ? 6 : 9;
            t->image_play = true;
            t->image_index = t->image_index + 1;
            boom();
            alarm[0] = 30;
        } else if (con == 8) {
            t->max_index = 11;
            t->image_index = t->image_index + 1;
            t->timer = 0;
            t->start_y = t->y;
            // While max_index is 11 the transformation's draw overwrites y for its crouch, but
            // this motion runs on underneath: 30 downward, less 2.5 a step. About 15 steps later,
            // when con 10 lifts max_index to 13, it has turned to roughly 7.5 upward and the robot
            // launches. Changing the alarms of con 8 and 9 changes the launch speed.
            t->set_speed(30);
            t->set_direction(270);
            t->gravity = -2.5;
            alarm[0] = 10;
        } else if (con == 9) {
            t->image_index = t->image_index + 1;
            alarm[0] = 5;
        } else if (con == 10) {
            t->max_index = 13;
            snd_play(snd_find("snd_boxing_final_launch"));
            snd_play(snd_find("snd_jump"));
            alarm[0] = 5;
        } else if (con == 11) {
            t->image_index = t->image_index + 1;
            alarm[0] = 40;
        }
    }
    if (con == 12) {
        // 99 matches no branch in step, so the scene is told once, while the white backdrop in
        // draw stays.
        con = 99;
        if (eng::Instance* s = scene()) s->set_var("con", 15.0);
    }
}

// Takes one recruit through recruit_con: 0 opens its line, 1 places its picture, 2 brings it in, 3
// merges it while the base flashes white, 4 returns the base to black. 0 and 1 share a step. The
// sign of current_side alternates the sides and also mirrors the picture.
void obj_ch2_scene26_powers_combined::recruit_stage() {
    const int id = recruit[size_t(current_index)];
    const RecruitLook& look = look_of(id);
    if (recruit_con == 0) {
        say("no_name", look.line, look.key);
        recruit_con = 1;
    }
    if (recruit_con == 1) {
        recruit_col = look.glow;
        obj_marker* m = scr_marker(x + 80 * current_side, y, spr(look.sprite));
        m->depth = depth - 100;
        m->image_xscale = 3 * current_side;
        m->image_yscale = 3;
        m->image_alpha = 0;
        current_sprite = m->id;
        recruit_con = 2;
    }
    eng::Instance* m = inst(current_sprite);
    if (!m) return;
    if (recruit_con == 2) {
        m->image_xscale = approach(m->image_xscale, 2 * current_side, 0.15);
        m->image_yscale = approach(m->image_yscale, 2, 0.15);
        m->image_alpha = approach(m->image_alpha, 1, 0.15);
        m->x = x + current_side * (80 - 60 * m->image_alpha);
        // The merge waits for both the picture's arrival and the closing of its line.
        if (m->image_alpha >= 0.95 && no_box()) {
            m->image_alpha = 1;
            color_lerp = 0;
            fade_in_out = true;
            start_color = eng::c_black;
            end_color = eng::c_white;
            recruit_con = 3;
        }
        return;
    }
    if (recruit_con == 3) {
        color_lerp = approach_round(color_lerp, 1, 0.35);
        m->x = x + current_side * 20 * (1 - color_lerp);
        m->image_xscale = current_side * (2 - color_lerp);
        m->image_yscale = 2 - color_lerp;
        m->image_blend = eng::merge_colour(eng::c_white, eng::c_black, color_lerp);
        if (color_lerp >= 0.95) {
            m->image_blend = eng::c_black;
            color_lerp = 0;
            start_color = eng::c_white;
            end_color = eng::c_black;
            recruit_con = 4;
        }
        return;
    }
    if (recruit_con == 4) {
        color_lerp = approach_round(color_lerp, 1, 0.35);
        if (color_lerp >= 0.95) {
            fade_in_out = false;
            image_blend = eng::c_black;
            color_lerp = 0;
            m->instance_destroy();
            current_sprite = -4;
            recruit_con = 5;
            current_index += 1;
            // Past the last recruit the index returns to -1, which step reads as finished;
            // otherwise recruit_con goes back to 0 for the next one.
            if (current_index >= double(recruit.size())) {
                current_index = -1;
                current_side = 0;
            } else {
                recruit_con = 0;
                current_side = -current_side;
            }
        }
    }
}

// thrash_con counts the puppet's entry: 0 and 0.5 show a first line, 1 creates the puppet and
// shrinks it, 2 turns it into a silhouette, and 2.5 leaves the rest to draw and the alarm.
void obj_ch2_scene26_powers_combined::machine_stage() {
    if (thrash_con == 0) {
        say("fyxel", "* And now, the most important part of all.../%", "obj_ch2_scene26_powers_fyxel_0");
        thrash_con = 0.5;
        return;
    }
    if (thrash_con == 0.5) {
        if (no_box()) thrash_con = 1;
        else return;
    }
    obj_thrashmachine* m = eng::get<obj_thrashmachine>(int(thrash));
    if (thrash_con == 1 && !m) {
        say("fyxel", "\\E6* ...whatever this thing is!/%", "obj_ch2_scene26_powers_fyxel_1");
        m = eng::instance_create<obj_thrashmachine>(camerax() + 320, cameray() + 220);
        m->s = 6;
        m->drawfeet = 1;
        m->animate = 0;
        m->depth = 150;
        m->set_var("override_color", double(eng::c_black));
        m->set_var("glow", 0.0);
        thrash = m->id;
        return;
    }
    if (!m) return;
    if (thrash_con == 1) {
        m->s = approach_round(m->s, 3, 0.1);
        // The puppet stalls just above its size until Fyxel's line is closed.
        if (m->s <= 3.25 && no_box()) {
            m->s = 3;
            color_lerp = 0;
            fade_in_out = true;
            start_color = eng::c_black;
            end_color = eng::c_white;
            thrash_con = 2;
        }
        return;
    }
    if (thrash_con == 2) {
        eng::Value g;
        // glow lives in the puppet's variables and is read back each step; a missing or
        // non-numeric value counts as 0. At rate 0.35 it passes 0.99 in 11 steps.
        double glow = m->get_field("glow", g) && g.is_number() ? g.num() : 0;
        glow = approach(glow, 1, 0.35);
        m->set_var("glow", glow);
        m->image_blend = eng::merge_colour(eng::c_white, eng::c_black, glow);
        if (glow >= 0.99) {
            m->set_var("glow", 1.0);
            thrash_con = 2.5;
            // 151 lies behind the puppet at 150, so the burst opens behind it.
            eng::instance_create<obj_ch2_scene26_henshin_flash>(x, y + 26)->depth = 151;
            auto* w = eng::instance_create<obj_screen_color>(0, 0);
            w->image_blend = eng::c_white;
            w->blend_mode = 1;
            w->image_alpha = 0;
            big_square = w->id;
            alarm[0] = 45;
        }
    }
}

void obj_ch2_scene26_powers_combined::draw() {
    // glow_in_out is 1 while the outline rises, -1 while it fades and 0 at rest. Each way takes
    // seven draws, as the two halves of the merge take seven steps each, so one outline spans one
    // merge.
    if (glow_in_out != 0) {
        glow_lerp = approach_round(glow_lerp, 1, 0.35);
        scr_draw_outline(*this, 2, eng::Color(recruit_col), glow_in_out > 0 ? glow_lerp : 1 - glow_lerp);
        if (glow_lerp >= 0.95) {
            glow_in_out = glow_in_out > 0 ? -1 : 0;
            glow_lerp = 0;
        }
    }
    if (fade_in_out) {
        draw_sprite_ext_flash(sprite_index, image_index, x, y, image_xscale, image_yscale, 0,
                              eng::merge_colour(eng::Color(start_color), eng::Color(end_color), color_lerp), 1);
        if (glow_in_out == 0 && color_lerp >= 0.35) glow_in_out = 1;
    } else {
        draw_self();
    }
    const double vx = camerax(), vy = cameray();
    if (con == 4 || (con == 3 && thrash_con >= 2.5)) {
        if (eng::Instance* w = inst(big_square)) {
            w->image_alpha = std::min(1.0, shine_timer / 20);
        } else {
            eng::draw_set_colour(eng::c_white);
            eng::draw_rectangle(vx, vy, vx + 640, vy + 480, false);
        }
        shine_timer += 1;
        // Tested for equality so that it fires once; with >= it would undo the values step writes
        // to thrash_con afterwards.
        if (shine_timer == 30) thrash_con = 3;
    }
    if (con >= 5 || (con == 4 && shine_timer >= 40)) {
        eng::draw_set_colour(eng::c_white);
        eng::draw_rectangle(vx, vy, vx + 640, vy + 480, false);
        auto line = [&](double lx) {
            if (!eng::exists<obj_anime_bg_controller>()) return;
            eng::Instance* l = ow::create_named("obj_anime_bg_line", lx, vy + 652 + eng::irandom(32));
            if (!l) return;
            l->image_blend = eng::make_color_rgb(142, 170, 234);
            l->depth = depth - 1;
        };
        // A cycle lasts 25 draws: left streaks at 2, 12 and 22, right ones at 7, 17 and 22,
        // starting 172 to 204 pixels below the view.
        if (streak_timer == 2 || streak_timer == 12 || streak_timer == 22) line(vx + 20 + eng::irandom(120));
        if (streak_timer == 7 || streak_timer == 17 || streak_timer == 22) line(vx + 620 - eng::irandom(120));
        streak_timer = streak_timer >= 24 ? 0 : streak_timer + 1;
    }
}

// ---- the robot's assembly ----

int obj_ch2_scene26_transformation::head_for(double part) {
    if (part == 1) return spr("spr_cutscene_26_transformation_head_sword");
    if (part == 2) return spr("spr_cutscene_26_transformation_head_flame");
    if (part == 3) return spr("spr_cutscene_26_transformation_head_duck");
    return spr("spr_cutscene_26_transformation_head_laser");
}

void obj_ch2_scene26_transformation::create() {
    sprite_index = spr("spr_cutscene_26_transformation");
    image_xscale = image_yscale = 3;
    image_speed = 0;
    image_blend = eng::c_black;
    headsprite = head_for(flag(velflags::thrashpart_head));
    start_y = y;
}

void obj_ch2_scene26_transformation::draw() {
    // From -0.5 this takes about 10 draws to reach 0, in which nothing is drawn here, and 20 more
    // to fade the white. That ends before the first assembly beat, 45 steps after creation.
    if (screen_fade < 1) screen_fade += 0.05;
    if (screen_fade < 0) return;
    if (image_play) {
        timer += 1;
        if (timer >= 3) {
            timer = 0;
            image_index = image_index + 1;
        }
        if (image_index >= max_index) image_play = false;
    }
    eng::draw_sprite_ext(sprite_index, image_index, x, y, image_xscale, image_yscale, 0, eng::c_black, 1);
    if (screen_fade < 1) {
        eng::draw_set_colour(eng::c_white);
        eng::draw_set_alpha(1 - screen_fade);
        eng::draw_rectangle(camerax(), cameray(), camerax() + 640, cameray() + 480, false);
        eng::draw_set_alpha(1);
        return;
    }
    auto trail = [&](int sprite, double frame) {
        auto* a = eng::instance_create<obj_afterimage>(x, y);
        a->sprite_index = sprite;
        a->image_index = frame;
        a->image_xscale = image_xscale;
        a->image_yscale = image_yscale;
        a->image_blend = eng::c_black;
        a->depth = depth + 1;
        a->fadeSpeed = 0.25;
    };
    trail(sprite_index, image_index);
    // The head is a separate sprite that starts at body frame 7: body frame 9 goes with head frame
    // 2.
    if (image_index >= frame_offset) {
        eng::draw_sprite_ext(int(headsprite), image_index - frame_offset, x, y, image_xscale, image_yscale, 0, eng::c_black, 1);
        trail(int(headsprite), image_index - frame_offset);
    }
    // 11 doubles as the sign for the crouch, and timer, reset by step at con 8, now counts to 15
    // while y eases 120 pixels down.
    if (max_index == 11) {
        if (timer < 15) timer += 1;
        y = start_y + 120 * scr_ease_out(timer / 15, 1);
    }
}

// ---- the transformation flash ----

void obj_ch2_scene26_henshin_flash::grow() {
    siner += 1;
    orb_sin = 2 * std::sin(siner);
    if (siner <= 75) {
        const double t = siner / 75;
        beam_size = 2 + 18 * scr_ease_out(t, 5);
        beam_speed = 550 * scr_ease_out(t, 4);
        orb_size = 60 * scr_ease_out(t, 5);
    } else {
        orb_size += 0.5;
    }
}

void obj_ch2_scene26_henshin_flash::draw() {
    grow();
    // beam_speed is an angle, not a rate: at 550 the first beam stands at 45 + 550 = 595 degrees,
    // which is 235, and the third, turning the other way, at 220 - 440 = -220.
    for (int i = 0; i < 4; ++i)
        scr_draw_beam(x, y, 600, beam_size, beam_dir[size_t(i)] + beam_rot[size_t(i)] * beam_speed, eng::c_white, 1, false);
    eng::draw_set_colour(eng::c_white);
    eng::draw_circle(x, y, orb_size + orb_sin, false);
}
