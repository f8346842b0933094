/*
 * Plays two timed sequences of pictures and text, each a state machine in which con names the
 * stage and contimer counts passes within it. Drawing drives the clock: draw() runs frame(true),
 * end_step() runs frame(false) while drawing is switched off, and a frame-number guard lets one
 * call per world frame count. Text goes through message slot 0, which a page function fills before
 * writer_at() creates the obj_writer for it. Both sequences set the textlock flag in create() and
 * clear it before asking for the next room, so a new way out has to clear it too.
 */
#include "game/frontend/legend.h"

#include <cmath>

#include "engine/assets/sprite.h"
#include "engine/assets/sprite_index.h"
#include "engine/audio/audio.h"
#include "engine/base/mathx.h"
#include "engine/core/world.h"
#include "engine/render/draw_basic.h"
#include "engine/render/draw_sprite.h"
#include "game/core/caption.h"
#include "game/core/flags.h"
#include "game/state/globals.h"
#include "game/core/input.h"
#include "game/core/sideb.h"
#include "game/core/sound.h"
#include "game/screen/screen_fx.h"
#include "game/frontend/frontend.h"
#include "game/text/lang.h"
#include "game/text/msg.h"
#include "game/text/line_key.h"
#include "game/text/obj_writer.h"

VEL_REGISTER(obj_legend) {}
VEL_REGISTER(obj_legend_neo) {}

namespace {

constexpr eng::Color white = 16777215, black = 0;

// Made on the stack: a page's key is looked up only in other languages.
txt::LineKey key(int n) { return txt::line_key("obj_legend_slash_Draw_0_line_", n); }
txt::LineKey nkey(int n) { return txt::line_key("obj_legend_neo_slash_Draw_0_line_", n); }

// The pages of the opening legend, in the order they are shown.
void legend_page(int n) {
    // A number without a case, so anything above 26 as well, gives the closing page with key 27.
    // This fills slot 0 and no more; the caller creates the writer afterwards.
    switch (n) {
        case 1:
            msgsetloc(0, "Long ago, the world was one.", key(1));
            break;
        case 2:
            msgsetloc(0, "Light and dark lived", key(2));
            break;
        case 3:
            msgsetloc(0, "together.", key(3));
            break;
        case 4:
            msgsetloc(0, "Each kept the", key(4));
            break;
        case 5:
            msgsetloc(0, "other whole.", key(5));
            break;
        case 6:
            msgsetloc(0, "This is the legend^2 &of VELMO RISE.", key(6));
            break;
        case 7:
            msgsetloc(0, "When the balance breaks,^9 &the fountains will rise.", key(7));
            break;
        case 8:
            msgsetloc(0, "Shadow will pour &into the sky.", key(8));
            break;
        case 9:
            msgsetloc(0, "The stars will fall silent.", key(9));
            break;
        case 10:
            msgsetloc(0, "But three will come.", key(10));
            break;
        case 11:
            msgsetloc(0, "A heart of light,", key(11));
            break;
        case 12:
            msgsetloc(0, "a prince of the dark,", key(12));
            break;
        case 13:
            msgsetloc(0, "and a girl of both.", key(13));
            break;
        case 14:
            msgsetloc(0, "They will seal each fountain.", key(14));
            break;
        case 15:
            msgsetloc(0, "One by one.", key(15));
            break;
        case 16:
            msgsetloc(0, "Light.", key(16));
            break;
        case 17:
            msgsetloc(0, "Dark.", key(17));
            break;
        case 18:
            msgsetloc(0, "Both.", key(18));
            break;
        case 19:
            msgsetloc(0, "And the world will &breathe again.", key(19));
            break;
        case 20:
            msgsetloc(0, "So the legend says.", key(20));
            break;
        case 21:
            msgsetloc(0, "So the old stones say.", key(21));
            break;
        case 22:
            msgsetloc(0, "So we still believe.", key(22));
            break;
        case 23:
            msgsetloc(0, "Far below the town,", key(23));
            break;
        case 24:
            msgsetloc(0, "a door waits.", key(24));
            break;
        case 25:
            msgsetloc(0, "It waits for you.", key(25));
            break;
        case 26:
            msgsetloc(0, "It has always waited.", key(26));
            break;
        default:
            msgsetloc(0, "Wake up.", key(27));
            break;
    }
}

// Fills slot 0 like legend_page(), with keys from the other sequence; a number without a case
// gives the tenth page.
void neo_page_text(int n) {
    switch (n) {
        case 1:
            msgsetloc(0, "There is another telling.", nkey(1));
            break;
        case 2:
            msgsetloc(0, "Not written in the stones.", nkey(2));
            break;
        case 3:
            msgsetloc(0, "A fire that rose from below.", nkey(3));
            break;
        case 4:
            msgsetloc(0, "A crown that fell.", nkey(4));
            break;
        case 5:
            msgsetloc(0, "A throne left empty.", nkey(5));
            break;
        case 6:
            msgsetloc(0, "And someone who watched.", nkey(6));
            break;
        case 7:
            msgsetloc(0, "Someone who waited.", nkey(7));
            break;
        case 8:
            msgsetloc(0, "Someone who remembers.", nkey(8));
            break;
        case 9:
            msgsetloc(0, "The dark has its own truth.", nkey(9));
            break;
        default:
            msgsetloc(0, "Will you hear it?", nkey(10));
            break;
    }
}

// Reaches writers through their type, so it is not limited to those made by writer_at().
void close_pages() {
    eng::with<obj_writer>([](obj_writer& w) { w.instance_destroy(); });
}

void writer_at(double x, double y) {
    auto* w = eng::instance_create<obj_writer>(x, y);
    w->f = 1;
    w->depth = -10;
}

// The overlay goes by quarters: the highest of 0.25 .. 1 the amount has reached.
double quarter(double v) {
    // Rounds down, so 0.74 gives 0.5 and anything under 0.25 gives 0: a fade-in stays invisible
    // for its first steps. Amounts that overshoot 1 or drop below 0 are held to 1 and 0.
    if (v >= 1) return 1;
    if (v >= 0.75) return 0.75;
    if (v >= 0.5) return 0.5;
    if (v >= 0.25) return 0.25;
    return 0;
}

// Rounds up instead, so a fade-in shows at 0.25 from its first step and is already full above
// 0.75.
double quarter_up(double v) {
    if (v <= 0) return 0;
    // The small subtraction keeps an amount that rounding error has pushed just over a quarter
    // from jumping a whole step: 0.25 plus a tiny error stays 0.25, while 0.26 becomes 0.5.
    return std::min(1.0, std::ceil(v * 4 - 1e-9) / 4);
}

}  // namespace

// ---- obj_legend ----

void obj_legend::create() {
    if (scr_is_switch_os()) eng::instance_create<obj_switchAsyncHelper>(0, 0);
    global.currentsong[0] = snd_init("legend.ogg");
    // Slot 0 keeps what was loaded and slot 1 what is playing. Pitch, pause, resume and volume go
    // to slot 1, and snd_free() gets slot 0.
    global.currentsong[1] = mus_play(global.currentsong[0]);
    snd_pitch(global.currentsong[1], 0.95);
    con = 1;
    global.flag[textlock] = 1;
    global.typer = 41;
    // Decides two things later on: whether skip() does anything, and by the same plot value which
    // room follows the last page.
    ingame = global.plot == 20 ? 1 : 0;
    pic = eng::sprite_find("spr_legend_1");
    border = 1;
    chunkfade = 0;
    chunkamt = 1;
    fadespeed = 0.02;
}

void obj_legend::alarm_event(int n) {
    // Adds one to whatever con holds, so alarm 4 has to run out during stage 2, which has no other
    // way on to stage 3.
    if (n == 4) con += 1;
}

void obj_legend::picture(double px, double py, bool paint) {
    // A sprite that was not found leaves pic negative, and the sequence then runs on without a
    // picture.
    if (!paint || pic < 0) return;
    eng::draw_sprite_ext(int(pic), 0, px, py, 1, 1, 0, white, 1);
    // Images 1 and 2 of the same sprite are laid over image 0 in turn, so a picture changes by
    // fading the later image in on top.
    if (frame_fade > 0)
        eng::draw_sprite_ext(int(pic), 1, px, py, 1, 1, 0, white, quarter(c_chunkamt));
    if (frame_fade2 > 0)
        eng::draw_sprite_ext(int(pic), 2, px, py, 1, 1, 0, white, quarter(c_chunkamt2));
}

// Stages 1 and 2 exclude each other, but from 3 on the tests are separate and in rising order, so
// a stage that sets the next con hands over within the same pass. Stage 3 therefore lasts a single
// pass, and stage 5 reaches contimer 1 on the pass that ends stage 4. Reordering the blocks would
// shift the timings.
void obj_legend::stages(bool paint) {
    auto fade_to = [&](double colour, double speed) {
        fadecolor = colour;
        fadespeed = speed;
        chunkfade = 1;
    };
    // Leaves fadecolor alone, so the overlay lifts in the colour it came down in.
    auto fade_back = [&](double speed) {
        fadespeed = speed;
        chunkfade = 0;
    };
    // Clears the screen of earlier pages first; beside() skips that step, which lets two or three
    // short pages stand next to each other.
    auto alone = [&](int n, double px, double py) {
        close_pages();
        legend_page(n);
        writer_at(px, py);
    };
    auto beside = [&](int n, double px, double py) {
        legend_page(n);
        writer_at(px, py);
    };
    // Clears the image fades along with the picture, since otherwise the new sprite would show its
    // images 1 and 2 at once. It also restarts contimer, so callers need not.
    auto next_picture = [&](const char* name) {
        pic = eng::sprite_find(name);
        frame_fade = frame_fade2 = 0;
        c_chunkamt = c_chunkamt2 = 0;
        contimer = 0;
    };
    // Runs ahead of the stages, so a fade switched on in this pass starts counting in the next. At
    // 0.05 a pass the image gains a quarter about every five passes and is full after about
    // twenty; growth past 1 is harmless because quarter() stops there.
    if (frame_fade > 0) c_chunkamt += 0.05;
    if (frame_fade2 > 0) c_chunkamt2 += 0.05;

    if (con == 1) {
        textimer += 1;
        if (textimer == 6) alone(1, 40, 160);
        if (textimer == 220) {
            alone(2, 40, 160);
            beside(3, 220, 160);
        }
        if (textimer == 340) {
            alone(4, 40, 160);
            beside(5, 220, 160);
        }
        if (textimer == 460) alone(6, 80, 160);
        // Two pixels every fourth pass bring yoff from 0 to -260 in 520 passes. contimer starts
        // after that, so the 40 and 100 below count from the end of the scroll, not from the start
        // of the stage.
        if (yoff > -260) {
            ytimer += 1;
            if (ytimer >= 4) {
                ytimer = 0;
                yoff -= 2;
            }
        } else {
            contimer += 1;
            if (contimer >= 40) {
                snd_pause(global.currentsong[1]);
                // The helper is created only when scr_is_switch_os() holds, hence the null test.
                if (auto* h = eng::find<obj_switchAsyncHelper>()) h->docheck = false;
            }
            if (contimer == 100) {
                fade_to(black, 0.02);
                // The alarm ends stage 2 through alarm_event(). Its 90 leaves time for the fade,
                // which at 0.02 a pass needs about 50.
                alarm[4] = 90;
                con = 2;
                contimer = 0;
            }
        }
        picture(60, 48 + yoff, paint);
    } else if (con == 2) {
        contimer += 1;
        snd_pause(global.currentsong[1]);
        if (contimer == 40) close_pages();
        picture(60, 48 + yoff, paint);
    }
    if (con == 3) {
        next_picture("spr_legend_2");
        global.typer = 40;
        close_pages();
        legend_page(7);
        writer_at(40, 160);
        // The position is set before resuming, so the music continues from 19.656 however long the
        // pause lasted.
        eng::sound_set_position(eng::to_int(global.currentsong[1]), 19.656);
        snd_resume(global.currentsong[1]);
        if (auto* h = eng::find<obj_switchAsyncHelper>()) h->docheck = true;
        fade_back(0.02);
        con = 4;
    }
    if (con == 4) {
        contimer += 1;
        if (contimer == 270) alone(8, 70, 160);
        picture(60, 28, paint);
        // Both this stage and stage 5 draw on the handover pass, at the same place, so no frame is
        // left without the picture.
        if (contimer >= 276) {
            con = 5;
            contimer = 0;
        }
    }
    if (con == 5) {
        contimer += 1;
        if (contimer == 1) frame_fade = 1;
        // The black fade begun at 120 is complete by about 170. Stopping the picture after 200
        // lets the overlay lift at 210 without the old picture coming back.
        if (contimer <= 200) picture(60, 28, paint);
        if (contimer == 120) fade_to(black, 0.02);
        if (contimer == 130) alone(9, 40, 80);
        if (contimer == 210) fade_back(0.2);
        // At 0.03 a pass white is full after about 34 passes, near 264, so the change of picture
        // and border at 275 happens behind it.
        if (contimer == 230) fade_to(white, 0.03);
        if (contimer == 275) {
            alone(10, 80, 185);
            fade_back(0.05);
            border = 0;
            next_picture("spr_legend_3");
            con = 6;
        }
    }
    if (con == 6) {
        contimer += 1;
        if (contimer == 138) alone(11, 80, 185);
        if (contimer == 276) {
            alone(12, 60, 185);
            frame_fade = 1;
        }
        if (contimer == 414) alone(13, 80, 185);
        // A fade at 0.04 needs about 25 passes, and the picture changes 31 passes from here, at
        // 551, while the screen is covered. Stages 7 and 8 keep the same gap, 246 to 277. With a
        // slower fade the gap has to grow too, or the swap becomes visible.
        if (contimer == 520) fade_to(black, 0.04);
        picture(0, 0, paint);
        if (contimer == 551) {
            alone(14, 40, 185);
            next_picture("spr_legend_4");
            fade_back(0.04);
            con = 7;
        }
    }
    if (con == 7) {
        contimer += 1;
        if (contimer == 138) {
            alone(15, 80, 185);
            frame_fade = 1;
        }
        if (contimer == 246) fade_to(black, 0.04);
        picture(0, 0, paint);
        if (contimer == 277) {
            close_pages();
            next_picture("spr_legend_5");
            fade_back(0.04);
            con = 8;
        }
    }
    if (con == 8) {
        contimer += 1;
        // Stage 7 has already closed its page, so the three words can be added side by side, the
        // second and third each bringing in another image of the picture.
        if (contimer == 4) beside(16, 20, 185);
        if (contimer == 69) {
            beside(17, 110, 185);
            frame_fade = 1;
        }
        if (contimer == 138) {
            beside(18, 200, 185);
            frame_fade2 = 1;
        }
        if (contimer == 246) fade_to(black, 0.04);
        picture(0, 0, paint);
        if (contimer == 277) {
            alone(19, 40, 185);
            next_picture("spr_legend_6");
            fade_back(0.04);
            con = 9;
        }
    }
    if (con == 9) {
        contimer += 1;
        if (contimer == 138) alone(20, 40, 185);
        if (contimer == 276) {
            alone(21, 80, 185);
            frame_fade = 1;
        }
        if (contimer == 414) {
            alone(22, 80, 185);
            fade_to(black, 0.04);
        }
        picture(0, 0, paint);
        if (contimer == 552) {
            border = 1;
            next_picture("spr_legend_7");
            alone(23, 40, 160);
            fade_back(0.02);
            // yoff still holds -260 from stage 1. Left there, the scroll below would not start and
            // the picture would sit far too high.
            xoff = yoff = xtimer = ytimer = 0;
            con = 10;
        }
    }
    if (con == 10) {
        contimer += 1;
        // The timer is stepped inside the condition, after the tests before it, so xtimer stands
        // still until contimer reaches 444. The upward move takes 220 passes to reach -110, the
        // sideways one 120 to reach -60.
        if (yoff > -110 && ++ytimer >= 4) {
            ytimer = 0;
            yoff -= 2;
        }
        if (contimer >= 444 && xoff > -60 && ++xtimer >= 4) {
            xtimer = 0;
            xoff -= 2;
        }
        if (contimer == 138) alone(24, 80, 160);
        if (contimer == 276) alone(25, 80, 160);
        if (contimer == 444) alone(26, 40, 160);
        if (contimer == 640) alone(27, 40, 160);
        if (contimer == 760) fade_to(black, 0.02);
        if (contimer == 880) {
            snd_free(global.currentsong[0]);
            global.flag[textlock] = 0;
            eng::instance_create<obj_fadeout>(0, 0)->fadespeed = 0.02;
        }
        picture(60 + xoff, 28 + yoff, paint);
        // A skip makes its own room request, so this one is left out once skipped is set.
        if (contimer == 960 && skipped == 0) {
            if (global.plot == 20) {
                eng::instance_create<obj_persistentfadein>(0, 0);
                frontend::goto_room_named("room_castle_front");
            } else {
                frontend::goto_room_named("PLACE_LOGO");
            }
        }
    }
}

void obj_legend::skip() {
    if (ingame != 0) return;
    // Takes ten passes with button1_p() false before a press counts, so a press carried over from
    // the screen before does not skip the legend at once.
    if (skip_buffer > 0) {
        if (!button1_p()) skip_buffer -= 1;
        return;
    }
    // Testing skipped here keeps further presses from creating a second fade or restarting
    // skiptimer.
    if (skipped == 0 && button1_p()) {
        skipped = 1;
        skiptimer = 0;
        eng::instance_create<obj_fadeout>(0, 0)->fadespeed = 0.08;
        mus_volume(global.currentsong[1], 0, 15);
    }
    if (skipped == 1) {
        skiptimer += 1;
        // skiptimer is already 1 on the pass of the press, so the song is freed on the 19th pass
        // and the room asked for on the 20th. The exact comparisons make both happen once.
        if (skiptimer == 19) {
            snd_free(global.currentsong[0]);
            global.flag[textlock] = 0;
        }
        if (skiptimer == 20) frontend::goto_room_named("PLACE_LOGO");
    }
}

void obj_legend::frame(bool paint) {
    // A second call in the same world frame would advance the timers twice, and since stages test
    // contimer with ==, the speed of the whole sequence hangs on this check. The repeated call
    // paints nothing either.
    if (last_frame_ == eng::world().frame()) return;
    last_frame_ = eng::world().frame();
#ifdef __APPLE__
    // The stages stop from the pass after skiptimer reaches 19, when the song has been freed.
    // skip() is called outside this test, so the room change at 20 still comes.
    draw_screen = !(skipped == 1 && skiptimer >= 19);
#endif
    if (draw_screen) {
        stages(paint);
        if (paint && border == 1) {
            // Four black bars leave a window of about 200 by 110 pixels with its corner at 60, 28,
            // where stages 4 and 5 place their picture. The scrolling pictures of stages 1 and 10
            // slide behind the bars, so the bars have to be painted after stages().
            eng::draw_set_colour(black);
            eng::draw_rectangle(-10, -10, 330, 27, false);
            eng::draw_rectangle(-10, -10, 59, 300, false);
            eng::draw_rectangle(260, -10, 400, 300, false);
            eng::draw_rectangle(-10, 138, 330, 400, false);
        }
        // The amount moves smoothly while the overlay shows quarters. Lifting from 1 at 0.02, it
        // drops to 0.75 on the first pass and is gone on about the 38th, when 0.24 rounds down to
        // 0.
        if (chunkfade == 1 && chunkamt < 1) chunkamt += fadespeed;
        if (chunkfade == 0 && chunkamt > 0) chunkamt -= fadespeed;
        if (paint && quarter(chunkamt) > 0) {
            eng::draw_set_colour(eng::Color(fadecolor));
            eng::draw_set_alpha(quarter(chunkamt));
            eng::draw_rectangle(-10, -10, 330, 330, false);
            eng::draw_set_alpha(1);
        }
        eng::draw_set_colour(white);
    }
    skip();
}

// Keeps timers, music and room changes going while nothing is drawn.
void obj_legend::end_step() {
    if (!eng::world().draw_enabled) frame(false);
}

void obj_legend::draw() { frame(true); }

// ---- obj_legend_neo ----

void obj_legend_neo::create() {
    snd_free_all();
    global.currentsong[0] = snd_init("the_dark_truth.ogg");
    global.currentsong[1] = mus_loop(global.currentsong[0]);
    snd_pitch(global.currentsong[1], 0.95);
    song = global.currentsong[1];
    if (scr_is_switch_os()) eng::instance_create<obj_switchAsyncHelper>(0, 0);
    global.flag[textlock] = 1;
    global.typer = 41;
    con = 3;
    chunkamt = 1;
    fadespeed = 0.02;
    border = 2;
}

// Takes a separate x for each language because the lines differ in width; the height stays at 185,
// just inside the black band frame() paints from 180 down.
void obj_legend_neo::page(int n, double x_en, double x_ja) {
    close_pages();
    neo_page_text(n);
    writer_at(lang_code() == "ja" ? x_ja : x_en, 185);
}

void obj_legend_neo::frame(bool paint) {
    if (last_frame_ == eng::world().frame()) return;
    last_frame_ = eng::world().frame();
    // Painted before the stage code, so changes made below show on the next pass. picb comes
    // second and covers pic.
    if (paint) {
        if (pic >= 0)
            eng::draw_sprite_ext(int(pic), 0, picx, picy, 1, 1, 0, white, quarter_up(con_alph));
        if (picb >= 0)
            eng::draw_sprite_ext(int(picb), 0, picxb, picyb, 1, 1, 0, white, quarter_up(con_alphb));
    }
    const int room_h = eng::world().room_height();
    // Sets up once and goes straight on to the 3.1 block in the same pass.
    if (con == 3) {
        pic = eng::sprite_find("spr_legend_3");
        picx = picy = 0;
        con_alph = 0;
        picb = eng::sprite_find("spr_legend_neo_a");
        picxb = 0;
        picyb = -50;
        con_alphb = 0;
        // A hundred passes of lead-in: con_alph gains 0.01 in each and is full at about contimer
        // 0, ahead of the first page at 20.
        contimer = -100;
        flamesiner = 0;
        con = 3.1;
    }
    // The exact comparison holds because con was assigned this same literal; a value reached by
    // adding 0.1 steps might not match.
    if (con == 3.1) {
        contimer += 1;
        flamesiner += fire ? 2 : 1;
        if (contimer <= 199 && con_alph < 1) con_alph = std::min(1.0, con_alph + 0.01);
        if (contimer == 20) page(1, 88, 62);
        // Over 101 passes the old picture sinks by 50.5 while the new one drops from -50 to 0,
        // where the min() stops it. The new one is opaque after about 50 passes, halfway through
        // the move.
        if (contimer >= 200 && contimer <= 300) {
            con_alphb = std::min(1.0, con_alphb + 0.02);
            picyb = std::min(0.0, picyb + 0.5);
            picy += 0.5;
        }
        if (contimer == 200) page(2, 37, 83);
        if (contimer == 400) {
            page(3, 63, 55);
            fire = true;
            flameya = room_h - 30;
            flamealpha = 0.7;
            wave_siner = 0;
        }
        // The front picture becomes the back one at full alpha and the next starts invisible in
        // front, so one fades in over the other without a gap. The y is carried over too, since
        // the two were at different heights.
        auto swap = [&](const char* next) {
            pic = picb;
            picy = picyb;
            con_alph = 1;
            picb = eng::sprite_find(next);
            con_alphb = 0;
        };
        if (contimer == 600) {
            page(4, 69, 65);
            swap("spr_legend_neo_b");
        }
        // Eighty steps reach about 0.8, which is enough: quarter_up() shows anything over 0.75 as
        // 1.
        if (contimer > 600 && contimer <= 680) con_alphb += 0.01;
        if (contimer == 800) {
            page(5, 43, 48);
            swap("spr_legend_neo_c");
        }
        if (contimer > 800 && contimer <= 980) con_alphb = std::min(1.0, con_alphb + 0.01);
        // The back picture is hidden at once while the opaque front one still covers it; otherwise
        // it would show through as the front fades. con_alphb ends a step below 0, which
        // quarter_up() takes as 0.
        if (contimer >= 1030 && contimer <= 1130) {
            close_pages();
            con_alph = 0;
            con_alphb -= 0.01;
            flamealpha -= 0.01;
        }
        // Thirty passes after the pictures are gone, the fire stops and both pictures get the
        // smaller inset position shared by stage 5. The next block runs in this same pass.
        if (contimer == 1160) {
            con = 5;
            contimer = 0;
            fire = false;
            pic = eng::sprite_find("spr_legend_neo_d");
            picb = eng::sprite_find("spr_legend_neo_e");
            picx = picxb = 48;
            picy = picyb = 60;
            con_alph = con_alphb = 0;
        }
    }
    if (con == 5) {
        contimer += 1;
        flamesiner += 1;
        if (contimer <= 100) con_alph = std::min(1.0, con_alph + 0.01);
        if (contimer == 30) page(6, 69, 58);
        if (contimer >= 240 && contimer <= 360) con_alphb = std::min(1.0, con_alphb + 0.01);
        if (contimer == 240) page(7, 67, 55);
        // The same handover as swap(), without the y, because both pictures now stay at 48, 60.
        if (contimer == 420) {
            page(8, 73, 58);
            pic = picb;
            con_alph = 1;
            picb = eng::sprite_find("spr_legend_neo_f");
            con_alphb = 0;
        }
        if (contimer > 420 && contimer <= 520) con_alphb = std::min(1.0, con_alphb + 0.01);
        if (contimer == 600) {
            page(9, 81, 69);
            pic = picb;
            con_alph = 1;
            picb = eng::sprite_find("spr_legend_neo_g");
            con_alphb = 0;
        }
        if (contimer > 600 && contimer <= 700) con_alphb = std::min(1.0, con_alphb + 0.01);
        if (contimer == 840) {
            page(10, 103, 90);
            pic = picb;
            con_alph = 1;
            // With no picture left in front, the last one fades out alone below, in about 100
            // passes.
            picb = -1;
            snd_volume(song, 0, 200);
        }
        if (contimer > 840) con_alph = std::max(0.0, con_alph - 0.01);
        if (contimer == 1080) eng::instance_create<obj_fadeout>(0, 0);
        if (contimer == 1100) {
            snd_free_all();
            global.flag[textlock] = 0;
            close_pages();
            eng::instance_create<obj_persistentfadein>(0, 0);
            // The phase is read when leaving, so it picks the room by its value at that moment.
            frontend::goto_room_named(scr_sideb_get_phase() < 2 ? "room_dw_mansion_top_post"
                                                                : "room_dw_mansion_top");
        }
    }
    if (fire) {
        wave_siner += 1;
        // A missing sprite gives height 0, and then no strips are drawn and the flames do not
        // rise.
        const int spr = eng::sprite_find("spr_cutscene_27_3_fire_1");
        const eng::Sprite* s = eng::sprite_get(spr);
        const int hgt = s ? s->height : 0;
        // Rises until the sprite's foot meets the bottom of the room. In a room 240 high with a
        // sprite 100 high it goes from 210 to 139.5 in 47 passes, the last step passing 140.
        if (flameya > room_h - hgt) flameya -= 1.5;
        // The sprite is cut into strips four pixels high. Each takes its own sine phase sideways,
        // which makes the waves, while the vertical sway is common to all strips, so they do not
        // come apart.
        if (paint)
            for (int k = 0; 4 * k < hgt; ++k)
                eng::draw_sprite_part_ext(
                    spr, 0, 0, 4 * k, 400, 4, -10 + 12 * std::sin((wave_siner + 16 * k) / 30),
                    4 * k + flameya + 3 * std::sin(flamesiner / 16), 1, 1, white, flamealpha);
    }
    if (paint) {
        eng::draw_set_colour(black);
        // Covers flames and pictures from 180 down, leaving the text band black. The overlay below
        // reuses this colour, so black has to be set first.
        eng::draw_rectangle(-10, 180, 999, 482, false);
        if (chunkamt > 0) chunkamt -= fadespeed;
        if (quarter(chunkamt) > 0) {
            eng::draw_set_alpha(quarter(chunkamt));
            eng::draw_rectangle(-10, -10, 330, 330, false);
            eng::draw_set_alpha(1);
        }
        eng::draw_set_colour(white);
    } else if (chunkamt > 0) {
        // The opening fade also has to run on passes that paint nothing; both branches must take
        // off the same amount.
        chunkamt -= fadespeed;
    }
}

void obj_legend_neo::end_step() {
    if (!eng::world().draw_enabled) frame(false);
}

void obj_legend_neo::draw() { frame(true); }
