/*
 * Avatars time their shots in step and spawn words through fire, which sets up the bullet and then
 * calls fit so that text and box agree. Words age, unfold and expire in draw. With the queen's
 * avatar in play, queen_step freezes the feed and throws one red word; once that has faded, its
 * draw sets angrycon to 2 on the avatars, and their next step starts the angry fire. The heroes'
 * fade runs apart from this, on global.turntimer and its leader's alpha.
 */
#include "game/bosses/queen/attacks/social.h"

#include <array>
#include <cmath>

#include "engine/base/color.h"
#include "engine/base/mathx.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "engine/render/draw.h"
#include "engine/render/sprite_query.h"
#include "game/battle/present/heart.h"
#include "game/bosses/queen/attacks/queen_link.h"
#include "game/core/sound.h"
#include "game/core/view.h"
#include "game/state/globals.h"
#include "game/text/lang.h"
#include "game/text/msg.h"
#include "game/util/names.h"

VEL_REGISTER(obj_socialmedia_avatar) {}
VEL_REGISTER(obj_wordbullet) {}
VEL_REGISTER(obj_social_media_attack_fade_heroes) {}

namespace {

struct Word {
    const char* text;
    const char* key;
};
constexpr std::array<Word, 22> feed_words = {{
    {"LOL", "obj_wordbullet_slash_Create_0_gml_10_0"},     {"TOP10", "obj_wordbullet_slash_Create_0_gml_11_0"},
    {"FAMILY", "obj_wordbullet_slash_Create_0_gml_12_0"},  {"GUY", "obj_wordbullet_slash_Create_0_gml_13_0"},
    {"FUNNY", "obj_wordbullet_slash_Create_0_gml_14_0"},   {"MOMENTS", "obj_wordbullet_slash_Create_0_gml_15_0"},
    {"GIRL", "obj_wordbullet_slash_Create_0_gml_16_0"},    {"DOLL", "obj_wordbullet_slash_Create_0_gml_17_0"},
    {"BOY", "obj_wordbullet_slash_Create_0_gml_18_0"},     {"QUEEN", "obj_wordbullet_slash_Create_0_gml_19_0"},
    {"TALE", "obj_wordbullet_slash_Create_0_gml_20_0"},    {"JOKE", "obj_wordbullet_slash_Create_0_gml_21_0"},
    {"FASHION", "obj_wordbullet_slash_Create_0_gml_22_0"}, {"MIX", "obj_wordbullet_slash_Create_0_gml_23_0"},
    {"SOUND", "obj_wordbullet_slash_Create_0_gml_24_0"},   {"VIDEO", "obj_wordbullet_slash_Create_0_gml_25_0"},
    {"TOP20", "obj_wordbullet_slash_Create_0_gml_26_0"},   {"LAUGH", "obj_wordbullet_slash_Create_0_gml_27_0"},
    {"AND", "obj_wordbullet_slash_Create_0_gml_28_0"},     {"CRY", "obj_wordbullet_slash_Create_0_gml_29_0"},
    {"LIKE", "obj_wordbullet_slash_Create_0_gml_30_0"},    {"RATE", "obj_wordbullet_slash_Create_0_gml_31_0"},
}};
// fit picks from here with a fixed irandom(4), indices 0 to 4, so that bound must change along
// with the number of rows.
constexpr std::array<Word, 5> angry_symbols = {{
    {"?", "obj_wordbullet_slash_Draw_0_gml_6_0"},
    {"@", "obj_wordbullet_slash_Draw_0_gml_6_1"},
    {"!", "obj_wordbullet_slash_Draw_0_gml_6_2"},
    {"*", "obj_wordbullet_slash_Draw_0_gml_6_3"},
    {"&", "obj_wordbullet_slash_Draw_0_gml_6_4"},
}};

double box_x() {
    double bx, by;
    queen_link::box_centre(bx, by);
    return bx;
}

// In front of the heart above the line, far behind it below.
void feed_depth(eng::Instance& i, double in_front, double behind) {
    // A smaller depth draws nearer the viewer. Avatars pass 2 and 100 and words 1 and 100.5, so on
    // either side of the line an avatar covers the words. Without a heart the base depth is 0.
    const eng::Instance* h = queen_link::first("obj_heart");
    const double hd = h ? h->depth : 0;
    i.depth = i.y < cameray() + 290 ? hd - in_front : hd + behind;
}

}  // namespace

// ---- an avatar ---------------------------------------------------------------------------------

void obj_socialmedia_avatar::create() {
    sprite_index = spr("spr_queen_pfps");
    image_speed = 0;
    image_xscale = image_yscale = 2;
    // irandom includes its upper bound. offset is the length of the firing rhythm: 2 gives one
    // word and then a gap, 3 gives two words and then a gap.
    offset = eng::irandom(1) ? 3 : 2;
    myhspeed = eng::irandom(5) == 0 ? 4 : 5;
    chosen_face = eng::irandom(7);
    // 3 of the 101 results give face 8. An ordinary avatar with it leaves step before any shot is
    // timed, so it stays silent.
    if (eng::irandom(100) < 3) chosen_face = 8;
}

// A calm word crosses the box and takes the avatar's vertical speed, so the two stay level; an
// angry one is aimed near the heart. angry has to be set before fit, which reads it to replace the
// text and scales.
void obj_socialmedia_avatar::fire(bool angry) {
    const double bx = box_x();
    auto* w = eng::world().create<obj_wordbullet>(x - 20 * side, y - 10);
    if (!angry) {
        side = eng::sign(bx - x);
        w->x = x - 20 * side;
        w->set_vspeed(vspeed());
        w->set_hspeed(myhspeed * side);
    } else {
        w->angry = 1;
        w->depth = depth - 1;
        double hx = bx, hy = 0;
        queen_link::heart_at(hx, hy);
        const double d = eng::point_direction(w->x, w->y, hx + 10, hy + 10) + eng::random_range(-30, 30);
        w->set_direction(d);
        w->image_angle = d;
        w->set_speed(7);
    }
    w->fit();
}

void obj_socialmedia_avatar::step() {
    feed_depth(*this, 2, 100);
    index_timer += 0.25;
    if (index_timer >= 2) index_timer = 0;
    if (isqueen == 1) {
        queen_step();
        // queen_step has read angrycon by now, so the 2 set by the faded red word is seen for one
        // step and the crowd loop starts once.
        angrycon = -1;
        return;
    }
    if (chosen_face == 8) return;
    if (angrycon == 0) {
        timer += 1;
        // At myhspeed 5 a beat falls every 14 steps, at 4 every 15, which puts neighbouring words
        // 70 or 60 pixels apart. The default timer of 30 makes the first beat fall at once.
        if (timer >= 19 - myhspeed) {
            times += 1;
            if (times >= offset) times = 0;
            else fire(false);
            timer = 0;
        }
        if (y > cameray() + 310) {
            image_alpha -= 0.1;
            if (image_alpha <= 1e-9) {
                instance_destroy();
                return;
            }
        }
    } else if (angrycon == 2) {
        face_sheet = 1;
        image_speed = 0.25;
        // A random head start spreads out the first angry shots; from 21 up, the shot comes in
        // this same step through the check below.
        timer = eng::random(30);
        angrycon = 3;
    }
    if (angrycon == 3) {
        timer += 1;
        if (timer >= 22) {
            fire(true);
            timer = -eng::random(4);
        }
    }
}

void obj_socialmedia_avatar::queen_step() {
    if (queencon == 0) {
        sprite_index = spr("spr_q_socialface_queen");
        x = camerax() + 640;
        set_hspeed(-4);
        queencon = 1;
    } else if (queencon == 1) {
        if (x <= xstart) {
            x = xstart;
            // The red word is created after this loop, so it isn't frozen with the rest. From -900
            // a frozen word needs 990 draws to reach its limit of 90, and one caught half unfolded
            // keeps its width, as no timer range in draw matches.
            eng::with<obj_wordbullet>([](obj_wordbullet& w) {
                w.timer = -900;
                w.image_alpha = 0.5;
                w.active = 0;
                w.set_speed(0);
                w.gray = 1;
            });
            eng::with<obj_socialmedia_avatar>([](obj_socialmedia_avatar& a) {
                a.set_speed(0);
                a.image_speed = 0;
                a.frozen = 1;
                // 1 is a holding value: step has no branch for it, so ordinary avatars wait until
                // the red word's draw sets 2.
                if (a.isqueen == 0) a.angrycon = 1;
            });
            set_speed(0);
            snd_play(snd_find("snd_queen_drama"));
            snd_stop(snd_find("snd_crowd"));
            auto* w = eng::world().create<obj_wordbullet>(x - 40, y - 10);
            w->queenword = 1;
            w->wordchoice = stringsetloc("DRAMA", "obj_socialmedia_avatar_slash_Step_0_gml_40_0");
            w->destroyonhit = 0;
            w->set_hspeed(-4);
            w->fit();
            queencon = 2;
        }
    } else if (queencon == 2) {
        if (angrycon == 2) {
            sprite_index = spr("spr_q_socialface_queen_laugh");
            image_speed = 0.25;
            const double crowd = snd_find("snd_crowd");
            snd_pitch(snd_loop(crowd), 1);
        }
    }
}

void obj_socialmedia_avatar::draw() {
    // index_timer gains 0.25 a step: 0 and 0.25 give a closed mouth, 0.5 and 0.75 an open one, so
    // two steps shut and two open.
    const bool open = std::fmod(std::floor(index_timer * 2), 2) == 1;  // every 4 frames
    if (isqueen == 1) {
        eng::draw_sprite_ext(sprite_index, open ? 1 : 0, x, y, image_xscale, image_yscale, 0, 16776960, image_alpha);
        return;
    }
    const char* sheet = face_sheet == 1 ? (open ? "spr_queen_pfps_mad_mouth_open" : "spr_queen_pfps_mad")
                                        : (open ? "spr_queen_pfps_mouth_open" : "spr_queen_pfps");
    eng::draw_sprite_ext(spr(sheet), chosen_face, x, y, image_xscale, image_yscale, 0, image_blend, image_alpha);
}

// ---- a word ------------------------------------------------------------------------------------

void obj_wordbullet::create() {
    scr_bullet_init(*this);
    sprite_index = spr("spr_wordbullet");
    image_speed = 0;
    if (queen_link::queen()) damage = queen_link::queen_damage(damage);
    target = queen_link::controller_target(target);
    grazepoints = 4;
    active = 1;
    const Word& w = feed_words[size_t(eng::irandom(int(feed_words.size()) - 1))];
    wordchoice = stringsetloc(w.text, w.key);
}

// Call this once angry, queenword and wordchoice are set, since they decide what is measured and
// which scale wins. Ordinary text is stretched to the sprite: 60 wide over a text 30 wide gives 2.
// The max calls keep an empty text from dividing by zero.
void obj_wordbullet::fit() {
    if (angry == 1 && queenword == 0) {
        wordchoice.clear();
        for (int i = 0; i < 4; ++i) {
            const Word& s = angry_symbols[size_t(eng::irandom(4))];
            wordchoice += stringsetloc(s.text, s.key);
        }
    }
    scr_trel_set_draw_font("main");
    const double tw = std::max(1.0, eng::string_width(wordchoice));
    const double th = std::max(1.0, eng::string_height(wordchoice));
    const int sp = spr("spr_wordbullet");
    idealxscale = eng::sprite_get_width(sp) / tw;
    idealyscale = eng::sprite_get_height(sp) / th;
    textscalex = idealxscale;
    textscaley = idealyscale;
    // Here the sprite is widened to the text instead: a text 50 wide covers 100 at scale 2, so a
    // sprite 40 wide gets 2.5.
    if (queenword == 1) {
        idealxscale = 2;
        textscalex = 2;
        image_xscale = tw * 2 / eng::sprite_get_width(sp);
    }
    if (angry == 1 && queenword == 0) {
        textscalex = textscaley = 1.5;
        image_xscale = image_yscale = 0.8;
    }
}

// Timers and fades advance here, so a word ages by draws: one that isn't drawn stands still, and a
// second draw in a frame would age it twice.
void obj_wordbullet::draw() {
    if (queenword == 0) feed_depth(*this, 1, 100.5);
    scr_trel_set_draw_font("main");
    eng::draw_set_halign(eng::fa_center);
    eng::draw_set_valign(eng::fa_middle);
    if (queenword == 1) {
        eng::draw_text_transformed_colour(x + dramatimer_x, y + dramatimer_y, wordchoice, textscalex, textscaley, 0,
                                          eng::c_red, eng::c_red, image_alpha);
        // Past this point the red word stops, drifts up and left through its draw offset and fades
        // in about 20 draws. Its end releases the angry phase first and then clears the words,
        // itself and the frozen ones included.
        if (x <= box_x() - 30) {
            dramatimer_x -= 2;
            dramatimer_y -= 1;
            active = 0;
            set_speed(0);
            image_alpha -= 0.05;
            textscalex += 0.1;
            textscaley += 0.1;
            if (image_alpha <= 1e-9) {
                eng::with<obj_socialmedia_avatar>([](obj_socialmedia_avatar& a) { a.angrycon = 2; });
                eng::with<obj_wordbullet>([](obj_wordbullet& w) { w.instance_destroy(); });
            }
        }
    } else {
        const eng::Color c = gray == 1 ? eng::Color(8421504) : angry == 1 ? eng::c_red : eng::c_white;
        // Angry words and those left of the box centre show at full width. On the right a calm
        // word stays hidden while timer is below 6, then opens from 1/6 at 6 to full at 11.
        const bool full = angry == 1 || x < box_x();
        if (full) scaleupx = textscalex;
        else if (timer >= 6 && timer <= 11) scaleupx = eng::lerp(0, textscalex, (timer - 5) / 6);
        else if (timer > 11) scaleupx = textscalex;
        if (scaleupx > 0) {
            eng::draw_text_transformed_colour(x, y, wordchoice, scaleupx, textscaley, image_angle, c, c,
                                              image_alpha);
            if (lang_code() == "ja")
                eng::draw_text_transformed_colour(x + 1, y, wordchoice, scaleupx, textscaley, image_angle, c, c,
                                                  image_alpha);
        }
        timer += 1;
        if (timer >= 90) instance_destroy();
    }
    eng::draw_set_halign(eng::fa_left);
    eng::draw_set_valign(eng::fa_top);
}

// ---- the fade ----------------------------------------------------------------------------------

void obj_social_media_attack_fade_heroes::step() {
    // The first hero leads the fade; without a hero figure, the queen does.
    const eng::Instance* hero = queen_link::first("obj_heroparent");
    if (!hero) hero = queen_link::queen();
    // These ifs have no else between them, so a finished state can hand on within the same step. A
    // missing leader counts as done, which keeps the object from waiting for an alpha that doesn't
    // exist.
    if (state == 0) {
        queen_link::fade_cast(-0.1);
        if (!hero || hero->image_alpha <= 0) state = 1;
    }
    if (state == 1 && global.turntimer < 2) state = 2;
    if (state == 2) {
        queen_link::fade_cast(0.1);
        if (!hero || hero->image_alpha >= 1) instance_destroy();
    }
}
