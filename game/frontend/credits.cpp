/*
 * Plays two timed credit rolls, then offers the choice between the next chapter and the current
 * one, and also holds a sleeping-dog screen with its own song. In both rolls step counts frames in
 * timer, rewrites a buffer of eight lines at fixed counts and moves creditalpha, while draw prints
 * whatever the buffer holds. The full roll ends by going to the room room_chapter_continue; the
 * shorter one ends by restarting the game. The choice screen fades in, takes input, waits out a
 * short delay and then restarts or switches chapter.
 */
#include "game/frontend/credits.h"

#include <cmath>

#include "engine/assets/sprite.h"
#include "engine/assets/sprite_index.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "engine/render/draw_basic.h"
#include "engine/render/draw_sprite.h"
#include "game/core/caption.h"
#include "game/core/chapter.h"
#include "game/frontend/chapter_screens.h"
#include "game/core/gamestart.h"
#include "game/state/globals.h"
#include "game/core/input.h"
#include "game/core/sound.h"
#include "game/core/view.h"
#include "game/frontend/frontend.h"
#include "game/text/lang.h"
#include "game/text/line_key.h"
#include "game/text/msg.h"
#include "game/text/text_bridge.h"

VEL_REGISTER(obj_credits_2) {}
VEL_REGISTER(obj_credits) {}
VEL_REGISTER(obj_chapter_continue) {}
VEL_REGISTER(PROCESS_DOG) {}

namespace {

// 255 in all three channels, kept as a double because linecolor stores doubles.
constexpr double white = 16777215;

txt::LineKey key(int n) { return txt::line_key("obj_credits_2_slash_Step_0_line_", n); }
// Lines that belong to the shorter roll have keys of their own: skey(2) gives
// "obj_credits_slash_Step_0_line_2_0". The lines it shares with the full roll go through key()
// instead.
std::string skey(int n) { return "obj_credits_slash_Step_0_line_" + std::to_string(n) + "_0"; }

// The case number is also the line number in the text key, so the two must stay equal. 25 is
// missing because that key belongs to the note on the page at 805, not to a role.
txt::Loc role_text(int n) {
    switch (n) {
        case 10:
            return stringsetloc("- Direction -", key(10));
        case 11:
            return stringsetloc("- Design -", key(11));
        case 12:
            return stringsetloc("- Programming -", key(12));
        case 13:
            return stringsetloc("- Story -", key(13));
        case 14:
            return stringsetloc("- Dialogue -", key(14));
        case 15:
            return stringsetloc("- Engine -", key(15));
        case 16:
            return stringsetloc("- Renderer -", key(16));
        case 17:
            return stringsetloc("- Field -", key(17));
        case 18:
            return stringsetloc("- Scenes -", key(18));
        case 19:
            return stringsetloc("- Battles -", key(19));
        case 20:
            return stringsetloc("- Enemies -", key(20));
        case 21:
            return stringsetloc("- Items -", key(21));
        case 22:
            return stringsetloc("- Menus -", key(22));
        case 23:
            return stringsetloc("- Saves -", key(23));
        case 24:
            return stringsetloc("- Localisation -", key(24));
        case 26:
            return stringsetloc("- Shops -", key(26));
        case 27:
            return stringsetloc("- Hazards -", key(27));
        case 28:
            return stringsetloc("- Rooms -", key(28));
        case 29:
            return stringsetloc("- Placeholder Art -", key(29));
        case 30:
            return stringsetloc("- Music Placeholders -", key(30));
        case 31:
            return stringsetloc("- Sound Placeholders -", key(31));
        case 32:
            return stringsetloc("- Fonts -", key(32));
        case 33:
            return stringsetloc("- Tools -", key(33));
        case 34:
            return stringsetloc("- Quality -", key(34));
        case 35:
            return stringsetloc("- Sanitizers -", key(35));
        case 36:
            return stringsetloc("- Special Thanks -", key(36));
        default:
            return txt::Loc(std::string_view(" "));
    }
}

// The shorter roll writes its roles without the hyphens.
std::string bare(const std::string& role) {
    // Cuts two characters from each end: "- Story -" has 9, so substr(2, 5) leaves "Story". Only
    // the leading "- " is checked, so a translation that starts with it must also end with " -" or
    // it loses its last two bytes. The size test keeps the length above zero.
    if (role.size() > 4 && role.rfind("- ", 0) == 0) return role.substr(2, role.size() - 4);
    return role;
}

}  // namespace

// ---- obj_credits_2 ----

void obj_credits_2::create() {
    if (scr_is_switch_os()) eng::instance_create<obj_switchAsyncHelper>(0, 0);
    timer = 0;
    line.fill(" ");
    linecolor.fill(white);
    creditalpha = 1;
    drawtesters = false;
    menugray = 9737364;
}

// Fills the buffer for the page that starts at the given timer value. Lines stay from one page to
// the next, so each branch has to write or blank all eight, or old text would show through. The
// values compared here must match the pages table in step; a time found in just one of the two
// changes nothing.
void obj_credits_2::page(double at) {
    // Role lines are grey; names stand as they are written, in every language.
    // Views: a page's lines are copied into the lines' own strings.
    auto role = [&](int i, std::string_view s) {
        line[size_t(i)] = s;
        linecolor[size_t(i)] = menugray;
    };
    // The colour is set along with the text because the same row may have held a grey role on the
    // page before.
    auto text = [&](int i, std::string_view s) {
        line[size_t(i)] = s;
        linecolor[size_t(i)] = white;
    };
    auto blank = [&](int i) { text(i, " "); };
    auto blanks = [&](int from) {
        for (int i = from; i < 8; ++i) blank(i);
    };
    if (at == 0) {
        text(0, stringsetloc("VELMORISE", key(1)));
        text(1, stringsetloc("Chapter 2", key(2)));
        blank(2);
        text(3, stringsetloc("A game by the VELMORISE team", key(3)));
        blanks(4);
    } else if (at == 100) {
        role(0, role_text(10));
        role(1, role_text(11));
        text(2, "The Lead");
        blanks(3);
    } else if (at == 201) {
        role(0, role_text(12));
        text(1, "The Engine Crew");
        text(2, "The Field Crew");
        text(3, "The Battle Crew");
        text(4, "The Menu Crew");
        text(5, "The Front-End Crew");
        blanks(6);
    } else if (at == 302) {
        role(0, role_text(13));
        text(1, "The Lead");
        text(2, "The Scene Crew");
        blank(3);
        role(4, role_text(14));
        text(5, "The Text Crew");
        text(6, "The Content Crew");
        blank(7);
    } else if (at == 403) {
        role(0, role_text(15));
        text(1, "The Engine Crew");
        text(2, "The Speed Crew");
        text(3, "The Platform Crew");
        blank(4);
        role(5, role_text(16));
        text(6, "The Engine Crew");
        blank(7);
    } else if (at == 503) {
        role(0, role_text(17));
        text(1, "The Field Crew");
        text(2, "The Door Crew");
        blank(3);
        role(4, role_text(18));
        text(5, "The Scene Crew");
        text(6, "The Camera Crew");
        text(7, "The Fade Crew");
    } else if (at == 604) {
        role(0, role_text(19));
        text(1, "The Battle Crew");
        text(2, "The Bullet Crew");
        text(3, "The Heart Crew");
        text(4, "The Table Crew");
        blank(5);
        role(6, role_text(20));
        text(7, "The Enemy Crew");
    } else if (at == 705) {
        role(0, role_text(21));
        text(1, "The Item Crew");
        text(2, "The Table Crew");
        blank(3);
        role(4, role_text(22));
        text(5, "The Menu Crew");
        text(6, "The Phone Crew");
        blank(7);
    } else if (at == 805) {
        role(0, role_text(23));
        text(1, "The Save Crew");
        text(2, "The Fault Crew");
        blank(3);
        role(4, role_text(24));
        text(5, "The Text Crew");
        // The note after a name gets a line of its own where the words run longer.
        const std::string note = stringsetloc("(Japanese text)", key(25));
        if (lang_code() == "en") {
            text(6, "The Text Crew " + note);
            blank(7);
        } else {
            text(6, "The Text Crew");
            text(7, note);
        }
    } else if (at == 906) {
        role(0, role_text(26));
        text(1, "The Shop Crew");
        blank(2);
        role(3, role_text(27));
        text(4, "The Hazard Crew");
        blanks(5);
    } else if (at == 1007) {
        role(0, role_text(28));
        text(1, "The Room Crew");
        text(2, "The Gray-Box Crew");
        blank(3);
        role(4, role_text(29));
        text(5, "The Sprite Crew");
        text(6, "The Label Crew");
        text(7, "The Box Crew");
    } else if (at == 1108) {
        role(0, role_text(30));
        text(1, "The Audio Crew");
        text(2, "The Click Track");
        role(3, role_text(31));
        text(4, "The Tone Crew");
        blank(5);
        role(6, role_text(32));
        text(7, "GNU Unifont");
    } else if (at == 1208) {
        role(0, role_text(33));
        text(1, "The Build Crew");
        text(2, "The Room Tool");
        text(3, "The Input Scripts");
        text(4, "The Headless Harness");
        text(5, "The Benchmarks");
        blanks(6);
    } else if (at == 1309) {
        role(0, role_text(34));
        text(1, "The Test Crew");
        text(2, "The Scenario Crew");
        blank(3);
        role(4, role_text(35));
        text(5, "The Fault Crew");
        blanks(6);
    } else if (at == 1410) {
        // The testers page is laid out by draw itself in the same area, so the buffer is emptied
        // and a flag raised. The page at 1511 has to lower the flag again, or the table would be
        // drawn over the thanks.
        blanks(0);
        drawtesters = true;
    } else if (at == 1511) {
        drawtesters = false;
        role(0, role_text(36));
        text(1, "Everyone who draws a gray box");
        text(2, "Everyone who merges");
        text(3, "Everyone who writes a test");
        text(4, "Everyone who fixes a fault");
        text(5, "The Lead");
        text(6, "And you");
        text(7, stringsetloc("Thank you for playing!", key(37)));
    } else if (at == 1611) {
        blanks(0);
        text(3, stringsetloc("To be continued", key(38)));
        // Starts the last page invisible; step raises the alpha again from timer 1642.
        creditalpha = 0;
    }
}

// The timer is compared with the page times before it is raised, so the title page is set on the
// very first step. The fades further down see the raised value.
void obj_credits_2::step() {
    if (timer == 0) {
        snd_free_all();
        song0 = snd_init("ch2_credits.ogg");
        song1 = mus_play(song0);
    }
    static const double pages[] = {0,   100,  201,  302,  403,  503,  604,  705, 805,
                                   906, 1007, 1108, 1208, 1309, 1410, 1511, 1611};
    for (double p : pages)
        if (timer == p) page(p);
    timer += 1;
    // Fifty rises of 0.02, from 1642 to 1691, bring the alpha to 1. The small tolerance stops a
    // rounded sum just under 1 from getting one more rise, which would delay the ending.
    if (timer >= 1642 && timer <= 1744 && creditalpha < 1 - 1e-9) creditalpha += 0.02;
    // From here the alpha climbs past 1 on purpose of timing: 56 rises up to 1800 take it to 2.12.
    // Once the fall below starts, both lines apply and the net change is -0.03 a step. That
    // surplus holds the value above 1 until 1838, and it reaches -0.1 after 74 steps, at timer
    // 1874, when the room changes.
    if (timer >= 1745 && timer <= 1909) creditalpha += 0.02;
    if (timer >= 1801) {
        creditalpha -= 0.05;
        // -0.1 is reached on the nose after the rises and falls; rounding must not add a frame.
        if (creditalpha < -0.1 + 1e-9) {
            frontend::goto_room_named("room_chapter_continue");
            return;
        }
    }
    if (timer >= 1911) creditalpha -= 0.02;
}

void obj_credits_2::draw() {
    scr_trel_set_draw_font("main");
    eng::draw_set_halign(eng::fa_center);
    eng::draw_set_alpha(creditalpha);
    // Blank rows hold a single space and still take their 20 pixels, so a page sets its spacing
    // through the rows it leaves blank.
    for (int i = 0; i < 8; ++i) {
        eng::draw_set_colour(eng::Color(linecolor[size_t(i)]));
        eng::draw_text(camerax() + camerawidth() / 2, cameray() + 42 + 20 * i, line[size_t(i)]);
    }
    if (drawtesters) {
        eng::draw_set_colour(eng::Color(menugray));
        eng::draw_text(160, 42, stringsetloc("- Testers -", key(40)));
        eng::draw_set_colour(eng::Color(white));
        static const char* left[4] = {"The Test Crew", "The Scenario Crew", "The Fuzz Crew",
                                      "The Layer Check"};
        static const char* right[4] = {"The Sanitizer", "The Hash Check", "The Name Check",
                                       "The Key Check"};
        // Two columns around x 160: the left names end at 152 and the right names begin at 168,
        // which is why the alignment changes twice in each row.
        for (int r = 0; r < 4; ++r) {
            eng::draw_set_halign(eng::fa_right);
            eng::draw_text(152, 62 + 20 * r, left[r]);
            eng::draw_set_halign(eng::fa_left);
            eng::draw_text(168, 62 + 20 * r, right[r]);
        }
        eng::draw_set_halign(eng::fa_center);
        eng::draw_set_colour(eng::Color(menugray));
        eng::draw_text(160, 162, stringsetloc("- Lead Tester -", key(41)));
        eng::draw_set_colour(eng::Color(white));
        eng::draw_text(160, 182, "The Lead");
    }
    // Alpha, alignment and colour are shared drawing state, so they are put back to keep the fade
    // from reaching whatever is drawn next.
    eng::draw_set_alpha(1);
    eng::draw_set_halign(eng::fa_left);
    eng::draw_set_colour(eng::Color(white));
}

// ---- obj_credits ----

void obj_credits::create() {
    eng::instance_create<obj_credits_2>(x, y);
    timer = 0;
    line.fill(" ");
    linecolor.fill(white);
    creditalpha = 1;
}

void obj_credits::step() {
    constexpr double grey = 12632256;
    auto set = [&](int i, const std::string& s, double c) {
        line[size_t(i)] = s;
        linecolor[size_t(i)] = c;
    };
    if (timer == 0) {
        snd_free_all();
        song0 = snd_init("ch2_credits.ogg");
        song1 = mus_play(song0);
    }
    // Raised before the comparisons, unlike in the full roll, so the title appears at 1 and not at
    // 0.
    timer += 1;
    if (timer == 1) {
        set(0, stringsetloc("VELMORISE", key(1)), white);
        set(1, stringsetloc("Chapter 2", key(2)), white);
    }
    static const int roles[11] = {10, 12, 13, 15, 17, 19, 21, 23, 26, 28, 33};
    for (int k = 0; k < 11; ++k) {
        // Entry k shows at 100 * (k + 1): role 10 at 100, role 12 at 200, and the last, role 33,
        // at 1100. Each replaces the title or the role before it.
        if (timer != 100 * (k + 1)) continue;
        line.fill(" ");
        set(0, bare(role_text(roles[k])), grey);
        set(1, "The VELMORISE team", white);
    }
    // Both ends count, so this is 51 falls of 0.02 and the alpha ends near -0.02. The clamp in
    // draw covers that until 1400 sets it to 0.
    if (timer >= 1150 && timer <= 1200) creditalpha -= 0.02;
    if (timer == 1400) {
        line.fill(" ");
        set(0, stringsetloc("To be continued", key(38)), white);
        set(1, stringsetloc("in Chapter 3", skey(2)), white);
        creditalpha = 0;
    }
    // The closing text is fully visible after 100 steps, at 1500, holds until 1560 and is gone
    // again by 1660. The min and max keep the alpha in range, so the fall starts from exactly 1.
    if (timer > 1400 && timer <= 1560) creditalpha = std::min(1.0, creditalpha + 0.01);
    if (timer > 1560) creditalpha = std::max(0.0, creditalpha - 0.01);
    // The song is freed 20 steps before the restart, well after the text has faded out.
    if (timer == 1860) snd_free(song0);
    if (timer == 1880) {
        global.chapter_return = -1;
        game_restart_true();
    }
}

void obj_credits::draw() {
    scr_trel_set_draw_font("main");
    eng::draw_set_halign(eng::fa_center);
    eng::draw_set_alpha(std::max(0.0, creditalpha));
    for (int i = 0; i < 8; ++i) {
        eng::draw_set_colour(eng::Color(linecolor[size_t(i)]));
        eng::draw_text(camerax() + camerawidth() / 2, cameray() + 50 + 20 * i, line[size_t(i)]);
    }
    eng::draw_set_alpha(1);
    eng::draw_set_halign(eng::fa_left);
}

// ---- obj_chapter_continue ----

void obj_chapter_continue::create() {
    const double next = global.chapter + 1, here = global.chapter;
    if (lang_code() == "en") {
        choice_text[0] = "Continue to Chapter " + txt::num_text(next);
        choice_text[1] = "Keep Playing Chapter " + txt::num_text(here);
    } else {
        choice_text[0] = "Chapter " + txt::num_text(next) + "へ進む";
        choice_text[1] = "このままChapter " + txt::num_text(here) + "をプレイ";
    }
    choice_index = 0;
    text_alpha = 0;
    ypos_offset = 40;
    init = 0;
    base_text_ypos = cameray() + 180;
    base_heart_ypos = cameray() + 195;
    snd_free_all();
}

// Carries out the confirmed choice: index 1 restarts the game to keep playing, index 0 moves to
// the next chapter. Called from step when confirm_timer reaches 0.
void obj_chapter_continue::go_on() {
    if (choice_index == 1) {
        game_restart_true();
        return;
    }
    const double next = global.chapter + 1;
    // Where no program of the next chapter can be started, playing on is the way out.
    if (!get_chapter_switch_target(next).ok) {
        game_restart_true();
        return;
    }
    // On a console the switch is handed to the loading screen as a callback and runs when its
    // alarm fires; elsewhere it happens at once, with no loading screen.
    if (global.is_console) {
        auto* l = eng::instance_create<obj_screen_loading>(0, 0);
        l->depth = -1000;
        l->show_loading_screen(next, [](double ch) { scr_chapterswitch(ch); });
    } else {
        scr_chapterswitch(next);
    }
}

void obj_chapter_continue::step() {
    // Input is ignored for the first 40 steps. The alpha is full after 20 of them, and the offset
    // falls from 40 to 0 in 14, the last step clamped because 13 steps of 3 leave 1.
    if (init < 40) {
        init += 1;
        text_alpha = std::min(1.0, text_alpha + 0.05);
        ypos_offset = std::max(0.0, ypos_offset - 3);
        return;
    }
    if (!confirmed_selection) {
        // With two choices, up and down do the same thing: 1 - choice_index swaps 0 and 1.
        if (up_p() || down_p()) {
            choice_index = 1 - choice_index;
            move_noise = true;
        }
        // Both keys in one step cancel out: the swap above is undone and the index ends where it
        // began, though the move sound still plays.
        if (up_p() && down_p()) choice_index = 1 - choice_index;
        // Tested after the movement, so a confirm in the same step as a move takes the newly
        // chosen row. From then on the other branch runs and the choice can't change.
        if (button1_p()) {
            select_noise = true;
            confirmed_selection = true;
            confirm_timer = 30;
        }
    } else {
        // The text is gone after two steps, while the timer goes on to give the full 30 steps
        // before go_on.
        text_alpha = std::max(0.0, text_alpha - 0.5);
        confirm_timer -= 1;
        // The test is for equality because the timer keeps falling below 0; go_on is thus called
        // once.
        if (confirm_timer == 0) go_on();
    }
    if (move_noise) frontend::play("snd_menumove");
    if (select_noise) frontend::play("snd_select");
    move_noise = select_noise = false;
}

void obj_chapter_continue::draw() {
    eng::draw_set_font(scr_trel_get_font("mainbig"));
    eng::draw_set_halign(eng::fa_left);
    eng::draw_set_alpha(text_alpha);
    for (int i = 0; i < 2; ++i) {
        eng::draw_set_colour(choice_index == i ? 65535 : 16777215);
        eng::draw_text(camerax() + 220, cameray() + 180 + 40 * i + ypos_offset,
                       choice_text[size_t(i)]);
    }
    eng::draw_set_alpha(1);
    // The heart takes its alpha as an argument, since the shared alpha was just reset to 1. It
    // uses the same ypos_offset as the text, so both slide in together, and sits 15 below the top
    // of the chosen row: 195 for index 0, 235 for index 1.
    eng::draw_sprite_ext(eng::sprite_find("spr_heart_centered"), 0, camerax() + 200,
                         cameray() + 195 + 40 * choice_index + ypos_offset, 1, 1, 0, 16777215,
                         text_alpha);
    eng::draw_set_colour(16777215);
}

// ---- PROCESS_DOG ----

void PROCESS_DOG::create() {
    visible = true;
    image_xscale = image_yscale = 2;
    // Placed from the size of the room it is created in, so it sits at the centre whatever that
    // size is.
    x = eng::world().room_width() / 2.0;
    y = eng::world().room_height() / 2.0;
    sprite_index = eng::sprite_find("spr_dog_sleep");
    SONG_THAT_EMERGES_FROM_A_SLEEPING_DOG = snd_init("dogcheck.ogg");
    mus_loop_ext(SONG_THAT_EMERGES_FROM_A_SLEEPING_DOG, 1, eng::random_range(0.9, 1.0));
    image_speed = 0.05;
    eng::window_set_caption("DOGMORISE");
}

void PROCESS_DOG::step() {
    // Backspace has to be held while R is newly pressed, so holding both down does not restart
    // again on each step.
    if (eng::keyboard_check(eng::vk_backspace) && eng::keyboard_check_pressed('R'))
        eng::world().game_restart();
}
