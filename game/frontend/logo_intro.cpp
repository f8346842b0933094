/*
 * Runs two logo screens that end in a room change. PROCESS_LOGO moves through its phases from
 * draw(), or from end_step() when drawing is off, with one counted pass per world frame.
 * obj_intro_ch2 keeps its timer in step() and takes one of two paths, depending on whether a save
 * file exists: a scene with the queen, or a logo built piece by piece. For the logo, step() sets
 * con to 1 and logo_frame() carries on from there.
 */
#include "game/frontend/logo_intro.h"

#include <cmath>

#include "engine/assets/sprite.h"
#include "engine/assets/sprite_index.h"
#include "engine/base/mathx.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "engine/render/draw.h"
#include "game/core/caption.h"
#include "game/core/flags.h"
#include "game/state/globals.h"
#include "game/core/input.h"
#include "game/core/sound.h"
#include "game/core/view.h"
#include "game/screen/screen_fx.h"
#include "game/frontend/frontend.h"
#include "game/core/ossafe.h"
#include "game/save/save_slot.h"
#include "game/text/lang.h"
#include "game/util/tweens.h"

VEL_REGISTER(PROCESS_LOGO) {}
VEL_REGISTER(obj_intro_ch2) {}

namespace {
constexpr eng::Color white = 16777215;
}

void PROCESS_LOGO::create() {
    if (scr_is_switch_os()) eng::instance_create<obj_switchAsyncHelper>(0, 0);
    sprite_index = eng::sprite_find("IMAGE_LOGO");
    // A missing sprite leaves the size at 0, so the row loop in phase 0 has nothing to draw.
    const eng::Sprite* s = eng::sprite_get(sprite_index);
    w = s ? s->width : 0;
    h = s ? s->height : 0;
    chsprite = eng::sprite_find("IMAGE_CHAPTER_NUMBERS");
    chnum = global.chapter;
    chyoffset = 50;
    x = (camerawidth() - w) / 2;
    y = (cameraheight() - h) / 2 - 10;
    NOISE = snd_play_name("snd_logo");
    ingame = global.plot == 0 ? 0 : 1;
    PHASE = 0;
    factor = 1;
    AA = AB = 1;
    // The phase timings below count passes at this speed. Both ways out set 30 a few passes before
    // leaving, and a new one would have to do so as well.
    eng::world().set_game_speed(15);
}

void PROCESS_LOGO::end_step() {
    if (!eng::world().draw_enabled) frame(false);
}

void PROCESS_LOGO::draw() { frame(true); }

void PROCESS_LOGO::frame(bool paint) {
    if (last_frame_ == eng::world().frame()) return;
    last_frame_ = eng::world().frame();
    const int logo = sprite_index, ch = int(chsprite);
#ifdef __APPLE__
    // Stops the animation on the last pass before a skip leaves; the skip block stands outside
    // this test and goes on counting.
    draw_screen = skiptimer < 29;
#endif
    if (draw_screen) {
        if (PHASE == 0) {
            siner += 1;
            // The drop grows with siner, so factor passes 0 on the 40th pass, when 0.12 + 1640 /
            // 1800 comes to about 1.03. It is set to exactly 0 so that the last wobble has no
            // offset.
            factor -= 0.003 + siner / 900;
            if (factor < 0) {
                factor = 0;
                PHASE = 1;
            }
            if (paint) {
                // Three faint copies, shifted in phase, go from invisible to half alpha while
                // their swing shrinks from 40 pixels to none, so they meet in one logo.
                const double a = (1 - factor) / 2;
                for (int i = 0; i < int(h); ++i)
                    for (double d : {0.0, 0.6, 1.2}) {
                        const double off = 40 * std::sin(siner / 5 + i / 3.0 + d) * factor;
                        eng::draw_sprite_part_ext(logo, 0, 0, i, w, 2, x + off, y + i, 1, 1, white,
                                                  a);
                        eng::draw_sprite_part_ext(ch, chnum, 0, i, w, 2, 95 + off, y + i + 41, 1, 1,
                                                  white, a);
                    }
            }
        } else if (PHASE == 1) {
            if (paint) {
                eng::draw_sprite_ext(logo, 0, x, y, 1, 1, 0, white, 1);
                eng::draw_sprite_ext(ch, chnum, 160, y + chyoffset, 1, 1, 0, white, 1);
            }
            PHASETIMER += 1;
            if (PHASETIMER >= 30) {
                siner = 0;
                factor = 0;
                PHASE = 2;
                scr_windowcaption("VELMORISE");
                global.tempflag[tempflags::chapterdone_start] = 1;
            }
        } else if (PHASE == 2) {
            if (PHASEPLUS == 0) {
                // Half a step a pass takes 40 passes to reach 20. The block below then starts in
                // the same pass, so siner moves twice there.
                siner += 0.5;
                if (siner >= 20) PHASEPLUS = 1;
            }
            if (PHASEPLUS == 1) {
                siner += 0.5;
                // AB takes the solid logo out in about 13 passes, while AA runs on below 0 to
                // serve as the timer for leaving, about 75 passes in all.
                AA -= 0.02;
                AB -= 0.08;
            }
            factor2 += 0.05;
            if (paint) {
                eng::draw_sprite_ext(logo, 0, x, y, 1, 1, 0, white, AB);
                eng::draw_sprite_ext(ch, chnum, 160, y + chyoffset, 1, 1, 0, white, AB);
                // Reaches its cap of 0.14 on the ninth pass, when siner is 4.5.
                const double m = std::min(siner / 30, 0.14);
                const int centre = eng::sprite_find("IMAGE_LOGO_CENTER");
                // Each i is drawn mirrored to four places. Its distance grows with i and factor2,
                // so copy 0 stays in the centre and the others spread outwards.
                for (int i = 0; i < 10; ++i) {
                    const double s = std::sin(siner / 8 + i / 2.0) * i * factor2;
                    const double c = std::cos(siner / 8 + i / 2.0) * i * factor2;
                    for (double sx : {1.0, -1.0})
                        for (double sy : {1.0, -1.0}) {
                            const double px = x + w / 2 + sx * s, py = y + h / 2 + sy * c;
                            eng::draw_sprite_ext(centre, 0, px, py, 1, 1, 0, white, m * AA);
                            eng::draw_sprite_ext(ch, chnum, px, py + 33, 1, 1, 0, white, m * AA);
                        }
                }
                eng::draw_sprite_ext(eng::sprite_find("IMAGE_LOGO_CENTER_HEART"), 0, x, y, 1, 1, 0,
                                     white, std::max(0.0, AA));
            }
            // Comes two or so passes ahead of the room change below.
            if (AA <= -0.46) eng::world().set_game_speed(30);
            if (AA <= -0.5 && skipped == 0)
                frontend::goto_room_named(ingame == 1 ? "room_ed" : "PLACE_MENU");
        }
    }
    // Once the plot has moved past 0 the logo cannot be skipped and plays to its end.
    if (ingame == 0) {
        if (skipped == 0 && button1_p()) {
            auto* f = eng::instance_create<obj_fadeout>(0, 0);
            f->fadespeed = 0.04;
            snd_volume(NOISE, 0, 20);
            skipped = 1;
        }
        if (skipped == 1) {
            skiptimer += 1;
            // Speed first, room two passes later. Setting skipped also holds back the room request
            // of phase 2, so the two do not both ask.
            if (skiptimer == 28) eng::world().set_game_speed(30);
            if (skiptimer == 30) frontend::goto_room_named("PLACE_MENU");
        }
    }
}

void obj_intro_ch2::create() {
    snd_free_all();
    files_exist = false;
    // One file among slots 0 to 3 is enough.
    for (int i = 0; i <= 3; ++i)
        if (ossafe_file_exists(scr_slot_filename(global.chapter, i))) files_exist = true;
    con = 0;
    timer = 0;
    visible = true;
}

void obj_intro_ch2::step() {
    if (!files_exist) {
        timer += 1;
        // The exact test starts the logo once; with >= con would be put back to 1 on every later
        // pass and the logo would restart.
        if (timer == 75) con = 1;
        return;
    }
    // con stays 0 on this path, so logo_frame() does nothing even when end_step() calls it.
    show_queen = true;
    timer += 1;
    if (timer == 30) {
        queen_sprite = eng::sprite_find("spr_queen_intro_1");
        // The tween finds its field by name, so the string has to change along with the field.
        scr_lerpvar(*this, "queen_y_pos", -150.0, eng::world().room_state().views[0].port_h / 4, 15,
                    -1, "out");
        scr_lerpvar(*this, "queen_alpha", 0.0, 1, 10);
    } else if (timer == 50) {
        queen_sprite = eng::sprite_find("spr_queen_intro_2");
        queen_animate = false;
    } else if (timer == 80) {
        queen_sprite = eng::sprite_find("spr_queen_intro_3");
        queen_animate = true;
        snd_play_name("snd_queen_laugh");
    } else if (timer == 130) {
        snd_play_name("snd_queen_shot");
        queen_sprite = eng::sprite_find("spr_queen_intro_4");
    } else if (timer == 170) {
        scr_lerpvar(*this, "queen_alpha", 1.0, 0, 10);
    } else if (timer == 200) {
        con = 99;
        frontend::goto_room_named("PLACE_MENU");
    }
}

void obj_intro_ch2::end_step() {
    if (!eng::world().draw_enabled) logo_frame(false);
}

void obj_intro_ch2::logo_frame(bool paint) {
    if (last_frame_ == eng::world().frame()) return;
    last_frame_ = eng::world().frame();
    // Takes the pieces from both ends in turn and finishes with the middle one, 4.
    static const int order[9] = {0, 8, 1, 7, 2, 6, 3, 5, 4};
    if (con == 1) {
        drawlogopart.fill(0);
        logopieces = 0;
        logotimer = 0;
        con = 2;
    } else if (con == 2) {
        logotimer += 1;
        // Passes 8, 16 and so on to 72 give nine pieces. The count test keeps the index inside the
        // order table.
        if (logotimer < 80 && std::fmod(logotimer, 8) == 0 && logopieces < 9) {
            drawlogopart[size_t(order[int(logopieces)])] = 1;
            logopieces += 1;
            snd_play_name_x("snd_logopiece", 0.8, eng::random_range(0.5, 1.5));
        }
        if (logotimer == 120) snd_play_name("snd_chapterlogo");
        if (paint) {
            const int pieces = eng::sprite_find("IMAGE_LOGO_CENTER_SEPARATE");
            for (int i = 0; i < 9; ++i)
                if (drawlogopart[size_t(i)] == 1)
                    eng::draw_sprite_ext(pieces, i, 160, 100, 1, 1, 0, white, 1);
            if (logotimer >= 120) {
                eng::draw_set_font(eng::font_find("fnt_mainbig"));
                eng::draw_set_colour(white);
                eng::draw_text_ext(
                    105, 120, "CHAPTER " + std::to_string(eng::to_int(global.chapter)), 10, 900);
            }
        }
        if (logotimer == 240) {
            // A con without a branch here, so the room is asked for once.
            con = 99;
            frontend::goto_room_named("PLACE_MENU");
        }
    }
}

void obj_intro_ch2::draw() {
    if (show_queen) {
        // The image changes every third draw. While queen_animate is false the count stands still
        // and image 0 shows; it later goes on from where it stopped.
        if (queen_animate) queen_siner += 1;
        const double frame = queen_animate ? std::floor(queen_siner / 3) : 0;
        if (queen_sprite >= 0)
            eng::draw_sprite_ext(int(queen_sprite), frame,
                                 eng::world().room_state().views[0].port_w / 4, queen_y_pos, 1, 1,
                                 0, white, queen_alpha);
        return;
    }
    logo_frame(true);
}
