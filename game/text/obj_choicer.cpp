/*
 * Runs two kinds of choice box that store the player's pick in global.choice and hand the
 * conversation back to the open dialogue box. Both start with input closed and open it on alarm 1.
 * A pick goes through user_event, which sets alarm 0, and that alarm has continue_in_box start the
 * next dialogue entry before the choice box is destroyed. In a fight the labelled kind removes the
 * writers instead of continuing. It sets global.fc to 0 at creation and puts the old value back
 * when it continues the conversation.
 */
#include "game/text/obj_choicer.h"
#include "game/text/scene_watch.h"

#include <algorithm>

#include "engine/base/mathx.h"
#include "engine/core/world.h"
#include "engine/render/draw.h"
#include "game/text/dialogue_table.h"
#include "game/core/flags.h"
#include "game/state/globals.h"
#include "game/core/input.h"
#include "game/core/user_events.h"
#include "game/core/view.h"
#include "game/text/lang.h"
#include "game/text/obj_dialoguer.h"
#include "game/text/obj_face.h"
#include "game/text/obj_writer.h"
#include "game/text/text_bridge.h"

VEL_REGISTER(obj_choicer_old) {}

VEL_REGISTER(obj_choicer_neo) {}

namespace {
// Width of a label with "#" as a line break: its widest line.
double label_width(const std::string& s) {
    // Measured in the current font, so the caller must set that first. "Yes#please" gives the
    // wider of "Yes" and "please"; a trailing "#" only adds an empty last piece.
    double w = 0;
    size_t p = 0;
    for (;;) {
        size_t q = s.find('#', p);
        w = std::max(w, eng::string_width(s.substr(p, q == std::string::npos ? q : q - p)));
        if (q == std::string::npos) break;
        p = q + 1;
    }
    return w;
}

// Continues the conversation in the open dialogue box with the next table entry.
void continue_in_box(bool neo, double remfc) {
    auto* box = eng::find<obj_dialoguer>();
    if (!box) return;
    // The box's start event makes a new portrait and writer, so the old ones must go first or both
    // sets would be on screen.
    eng::with<obj_face>([](obj_face& p) { p.instance_destroy(); });
    if (auto* w = eng::get<obj_writer>(int(box->writer))) w->instance_destroy();
    // Put back before scr_text runs, so that whatever the next entry sets for global.fc stands.
    if (neo) global.fc = remfc;
    global.msc += 1;
    // A follow-up id without an entry would reopen the same question for ever: the box,
    // having lost its writer, closes instead.
    if (!dialogue_table_has(eng::to_int(global.msc))) return;
    // The entry is loaded before the start event, which reads global.fc and creates the writer.
    scr_text(*box, global.msc);
    box->user_event(uev::dialoguer::start);
}
}  // namespace

void obj_choicer_old::create() {
    depth = -200;
    alarm[1] = 3;
    canchoose = 0;
    dar = global.darkzone == 1 ? 2 : 1;
    image_xscale = image_yscale = dar;
    sprite_index = txt::sprite("spr_heart");
    add = camerax();
    x = 89 * dar + add;
    y = 210 * dar + cameray();
    // The heart goes where the box is: with side 0 it moves up by 155 * dar, in the dark world
    // from 420 to 110 below the view's top. Without a box the player's height decides, and a
    // player low in the view sends it up.
    auto* box = eng::find<obj_dialoguer>();
    d = box ? box->side : -1;
    if (!box) {
        double py = 0;
        if (txt::player_y(py) && py > cameray() + 130 * dar) y -= 155 * dar;
    } else if (d == 0) {
        y -= 155 * dar;
    }
    mychoice = 0;
    global.choice = -1;
    choiced = 0;
    txt::choice_offered(2);
}

void obj_choicer_old::step() {
    if (button1_p()) user_event(uev::choicer::choose);
    // With two answers either direction swaps them, so left and right pressed in the same step
    // cancel out.
    auto place = [&] { x = (mychoice == 1 ? 185 : 89) * dar + add; };
    if (left_p()) {
        mychoice = mychoice == 0 ? 1 : 0;
        place();
    }
    if (right_p()) {
        mychoice = mychoice == 0 ? 1 : 0;
        place();
    }
}

void obj_choicer_old::alarm_event(int n) {
    if (n == 1) {
        canchoose = 1;
    } else if (n == 0) {
        continue_in_box(false, 0);
        eng::with<obj_choicer_old>([](obj_choicer_old& c) { c.instance_destroy(); });
    }
}

void obj_choicer_old::user_event(int n) {
    // Refuses a pick before alarm 1 has opened the input, and a second one in the step before
    // alarm 0 ends the box.
    if (n != uev::choicer::choose || canchoose != 1 || choiced != 0) return;
    choiced = 1;
    global.choice = mychoice;
    alarm[0] = 1;
}

void obj_choicer_old::draw() {
    if (sprite_index >= 0)
        eng::draw_sprite_ext(sprite_index, 0, x, y, dar, dar, 0, eng::c_white, 1);
}

void obj_choicer_neo::create() {
    depth = -200;
    alarm[1] = 3;
    canchoose = 0;
    dar = global.darkzone == 1 ? 2 : 1;
    global.flag[velflags::choiceframes] = 0;
    fighting = (global.fighting == 1 && txt::battle_controller_exists()) ? 1 : 0;
    image_xscale = image_yscale = dar;
    // global.fc is also what obj_dialoguer::pre_draw tests before it moves the portrait and
    // indents the text.
    remfc = global.fc;
    global.fc = 0;
    xx = camerax();
    yy = cameray();
    auto* box = eng::find<obj_dialoguer>();
    d = box ? box->side : -1;
    if (fighting == 1) d = 1;
    double py = 0;
    const bool have_py = txt::player_y(py);
    // The answers go 155 units down when the box is at the bottom, in a fight, or when there is no
    // box and the player is absent or high in the view. In the other cases they stay at the top.
    if ((d == -1 && (!have_py || py <= yy + 130 * dar)) || (d != 0 && d != -1))
        d_add = 155;
    else
        d_add = 0;
    chx = 140 * dar + xx;
    chy = (36 + d_add) * dar + yy + 30 * fighting;
    hx = chx;
    hy = chy;
    // No answer is selected at first, and step() accepts no confirmation until a direction has
    // selected one.
    mychoice = -1;
    global.choice = -1;
    choiced = 0;
    choicetotal = 3;
}

void obj_choicer_neo::room_start() { txt::play_name("snd_error"); }

void obj_choicer_neo::alarm_event(int n) {
    if (n == 1) {
        canchoose = 1;
        // choicetotal is the highest answer index, hence the + 1: a value of 3 offers four
        // answers.
        txt::choice_offered(int(choicetotal) + 1);
        if (global.darkzone == 1 && choicetotal == 2) {
            hx += 31;
            hy += 39;
        }
    } else if (n == 0) {
        if (fighting != 1) continue_in_box(true, remfc);
        if (fighting == 1) eng::with<obj_writer>([](obj_writer& w) { w.instance_destroy(); });
        eng::with<obj_choicer_neo>([](obj_choicer_neo& c) { c.instance_destroy(); });
    }
}

void obj_choicer_neo::user_event(int n) {
    if (n != uev::choicer::choose || canchoose != 1 || choiced != 0) return;
    choiced = 1;
    global.choice = mychoice;
    alarm[0] = 1;
}

void obj_choicer_neo::layout_answers() {
    eng::draw_set_font(scr_trel_get_font(global.darkzone == 1 ? "mainbig" : "main"));
    const double F = 30 * fighting;
    heartposx[0] = xx + 30 * dar;
    heartposy[0] = yy + (34 + d_add) * dar + F;
    textposx[0] = heartposx[0] + 16 * dar;
    textposy[0] = yy + (13 + d_add) * dar + F;
    if (choicetotal >= 1) {
        // Right-aligned: at dar 2 and xx 0, a label 100 wide puts the heart at 452 and the text at
        // 484, ending at 584 whatever the label's length.
        heartposx[1] = xx + 276 * dar - label_width(global.choicemsg[1]);
        heartposy[1] = heartposy[0];
        textposx[1] = heartposx[1] + 16 * dar;
        textposy[1] = textposy[0];
    }
    if (choicetotal >= 2) {
        // Centres the upper and lower answers between the end of the left label and the right
        // answer's heart. At dar 2, with r0 = 192, l1 = 452 and a widest label of 80, w is 112 and
        // the heart lands at 266.
        const double r0 = heartposx[0] + 16 * dar + label_width(global.choicemsg[0]);
        const double l1 = heartposx[1];
        double w = label_width(global.choicemsg[2]) + 16 * dar;
        if (choicetotal >= 3) w = std::max(w, label_width(global.choicemsg[3]) + 16 * dar);
        heartposx[2] = r0 + (l1 - r0) / 2 - w / 2;
        heartposy[2] = yy + (16 + d_add) * dar + F;
        textposx[2] = heartposx[2] + 16 * dar;
        textposy[2] = yy + (13 + d_add) * dar + F;
    }
    if (choicetotal >= 3) {
        heartposx[3] = heartposx[2];
        heartposy[3] = yy + (60 + d_add) * dar + F;
        textposx[3] = heartposx[3] + 16 * dar;
        textposy[3] = yy + (56 + d_add) * dar + F;
    }
    if (mychoice >= 0) {
        hx = heartposx[size_t(mychoice)];
        hy = heartposy[size_t(mychoice)];
    }
}

void obj_choicer_neo::step() {
    global.flag[velflags::choiceframes] += 1;
    if (first_step_) {
        first_step_ = false;
        // Done once, because yy is kept and layout_answers() reads it at every step; repeating it
        // would make the answers creep upwards.
        if (choicetotal == 1) {
            if (global.darkzone == 1)
                yy -= 3 + (lang_code() == "ja" ? 2 : 0);
            else
                yy -= 2;
        }
    }
    if (canchoose == 1) {
        // Confirming is tested before the directions, so the button takes the answer selected in
        // an earlier step, and choiced then blocks a change in this one.
        if (mychoice >= 0 && button1_p()) user_event(uev::choicer::choose);
        if (choiced == 0) {
            // With several directions held the last test that passes wins, so down beats up and up
            // beats right.
            if (left_h()) mychoice = 0;
            if (right_h() && choicetotal >= 1) mychoice = 1;
            if (up_h() && choicetotal >= 2) mychoice = 2;
            if (down_h() && choicetotal >= 3) mychoice = 3;
        }
    }
    // Runs even while input is closed, so the positions are ready when draw() first shows the
    // answers.
    layout_answers();
}

void obj_choicer_neo::draw() {
    if (canchoose != 1) return;
    eng::draw_set_font(scr_trel_get_font(global.darkzone == 1 ? "mainbig" : "main"));
    {
        for (int i = 0; i <= int(choicetotal) && i < 4; ++i) {
            const eng::Color c = double(i) == mychoice ? 65535 : 16777215;
            // Written into a kept buffer: the box draws its choices every frame it is open.
            static std::string shown;
            shown.assign(global.choicemsg[size_t(i)]);
            // Breaks the label at the same "#" marks that label_width() measured by.
            std::replace(shown.begin(), shown.end(), '#', '\n');
            eng::draw_text_colour(textposx[size_t(i)], textposy[size_t(i)], shown, c, c, 1);
        }
    }
    eng::draw_sprite_ext(txt::sprite("spr_heartsmall"), 0, hx, hy, dar, dar, 0, eng::c_white, 1);
}
