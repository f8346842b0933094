/*
 * Runs the butlers' battle around a colour from 1 (cold) to 5 (warm) that ACTs shift and that
 * decides speech, attack and mercy. The first butler to step hands start colours to the group;
 * after that a step speaks in the talk phase, starts a pattern in the bullet phase and advances an
 * ACT while myfight is 3. Butlers read one another's colours directly, and also write to one
 * another when they share a talk roll, clear change marks or grant mercy.
 */
#include "game/enemies/mansion/tuxlet.h"

#include <cmath>
#include <string>

#include "engine/base/mathx.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "engine/render/draw.h"
#include "game/battle/act.h"
#include "game/battle/battletext.h"
#include "game/battle/bullets/bullets.h"
#include "game/battle/bullets/obj_dbulletcontroller.h"
#include "game/battle/enemy/speech.h"
#include "game/battle/enemy/targeting.h"
#include "game/battle/mercy.h"
#include "game/battle/turns.h"
#include "game/core/flags.h"
#include "game/enemies/mansion/mansion_common.h"
#include "game/state/globals.h"
#include "game/text/msg.h"
#include "game/text/obj_writer.h"
#include "game/util/helpers.h"
#include "game/util/names.h"
#include "game/text/line_key.h"

VEL_REGISTER(obj_tuxlet_enemy) {}
VEL_REGISTER(obj_tuxlet_battle_controller) {}

namespace tuxlet {

std::array<int, 3> start_colours(double variant) {
    switch (eng::to_int(variant)) {
    case -1: return {red, red, blue};
    case 0: return {red, orange, blue};
    case 1: return {blue, green, yellow};
    case 2: return {red, orange, yellow};
    case 3: return {blue, yellow, red};
    case 4: return {red, blue, yellow};
    case 5: return {blue, yellow, green};
    case 6: return {red, yellow, blue};
    case 7: return {blue, red, yellow};
    case 8: return {yellow, green, orange};
    default: return {red, blue, yellow};
    }
}

// Names the neighbour that a two-step move would jump over. Yellow can go two steps either way, so
// it has two answers. Green cooled by two stops at blue with nothing in between, so it answers to
// yellow alone; orange mirrors it.
bool in_between(int mine, int other) {
    switch (mine) {
    case blue: return other == green;
    case green: return other == yellow;
    case yellow: return other == green || other == orange;
    case orange: return other == yellow;
    case red: return other == orange;
    default: return false;
    }
}

int acted_colour(int mine, bool warm, int steps, bool cut) {
    // The cut shortens two-step acts alone. Green (2) cooled by two gives 0, which the clamp lifts
    // to blue (1); red (5) cooled by two with the cut gives orange (4) instead of yellow (3).
    const int by = cut && steps == 2 ? 1 : steps;
    return int(eng::clamp(mine + (warm ? by : -by), blue, red));
}

int group(int colour) {
    if (colour == red || colour == orange) return 0;
    if (colour == blue) return 1;
    return 2;
}

const char* attack_name(int colour) {
    static const char* names[] = {"Shockwave", "Bounce", "Platter"};
    return names[group(colour)];
}

int pattern_type(int colour) {
    // Indexed by group(), so blue yields 7, the same type wave() passes as a literal when it
    // starts blue early; the two must change together.
    static const int types[] = {5, 7, 6};
    return types[group(colour)];
}

}  // namespace tuxlet

using mansion::end_writers;
using mansion::mercy_unless_full;
using mansion::writing;

namespace {

txt::LineKey key(int n) { return txt::line_key("obj_tuxlet_enemy_slash_Step_0_line_", n); }


std::string colour_word(int c) {
    switch (c) {
    case tuxlet::blue: return stringsetloc("BLUE", "obj_tuxlet_enemy_slash_colour_blue");
    case tuxlet::green: return stringsetloc("GREEN", "obj_tuxlet_enemy_slash_colour_green");
    case tuxlet::yellow: return stringsetloc("YELLOW", "obj_tuxlet_enemy_slash_colour_yellow");
    case tuxlet::orange: return stringsetloc("ORANGE", "obj_tuxlet_enemy_slash_colour_orange");
    default: return stringsetloc("RED", "obj_tuxlet_enemy_slash_colour_red");
    }
}

// Every butler of the battle, in creation order.
template <class F>
void each_butler(F&& f) {
    // Skips an instance whose slot is not marked 1, so a butler out of the battle cannot spoil a
    // colour match.
    eng::with<obj_tuxlet_enemy>([&](obj_tuxlet_enemy& b) {
        if (global.monster[b.slot()] == 1) f(b);
    });
}

// The first butler visited sets the colour the rest are held against; -1 can mean none yet because
// colours start at 1. A butler on its own counts as matched, whatever its colour.
bool all_one_colour() {
    double c = -1;
    bool one = true;
    each_butler([&](obj_tuxlet_enemy& b) {
        if (c < 0) c = b.currentcolor;
        else if (b.currentcolor != c) one = false;
    });
    return one;
}

void colour_line(int c) {
    // One line for each colour, cold to warm.
    switch (c) {
    case tuxlet::blue: msgsetloc(0, "Brr.^1 Service is best&served chilled.", key(10)); break;
    case tuxlet::green: msgsetloc(0, "A fresh garnish^1,&at your leisure.", key(11)); break;
    case tuxlet::yellow: msgsetloc(0, "Polished to a&golden shine!", key(12)); break;
    case tuxlet::orange: msgsetloc(0, "Toasty^1, toasty^1,&like fresh scones.", key(13)); break;
    default: msgsetloc(0, "Piping hot^1,&as all tea ought!", key(14)); break;
    }
}

}  // namespace

void obj_tuxlet_battle_controller::create() {
    visible = false;
    platter_side = eng::irandom(1) == 0 ? 1 : -1;
    platter_offset = eng::irandom(29);
}

void obj_tuxlet_enemy::create() {
    scr_enemy_object_init(*this);
    talkmax = 300;
    recruitcount = 5;
    idlesprite = spr("spr_tuxlet_idle");
    hurtsprite = spr("spr_tuxlet_hurt");
    sparedsprite = spr("spr_tuxlet_idle");
    sprite_index = int(idlesprite);
    sprite_palette = spr("spr_tuxlet_palette");
    image_xscale = image_yscale = 2;
    const auto c = tuxlet::start_colours(flag(velflags::vevuzuvariant));
    for (size_t i = 0; i < 3; ++i) base_colors[i] = c[i];
}

void obj_tuxlet_enemy::user_event(int n) {
    if (n == 12) scr_enemy_setup_generic(*this);
    else obj_monsterparent::user_event(n);
}

void obj_tuxlet_enemy::alarm_event(int n) {
    if (n == 4) actcon += 1;
}

// Colours the group in one pass from the caller's list. Setting previouscolor as well makes the
// start colour count as unchanged at the first talk, and color_init keeps a later call from
// colouring the same butler again.
void obj_tuxlet_enemy::hand_out_colours() {
    size_t next = 0;
    const auto given = base_colors;
    eng::with<obj_tuxlet_enemy>([&](obj_tuxlet_enemy& b) {
        if (b.color_init || next >= given.size()) return;
        b.currentcolor = b.previouscolor = given[next++];
        b.color_init = true;
    });
}

// Moves a tenth of a colour per frame, so one step on the scale takes about 10 frames. Callers
// compare with == to see that the fade is done, so it has to end exactly on the colour.
void obj_tuxlet_enemy::fade_towards() { current_pal = scr_approach(current_pal, currentcolor, 0.1); }

void obj_tuxlet_enemy::step() {
    const size_t s = slot();
    if (global.monster[s] == 1) {
        talkOrder = myself;
        if (!color_init) hand_out_colours();
        if (!loaded_color) {
            fade_towards();
            if (current_pal == currentcolor) loaded_color = true;
        }
        if (scr_monsterpop() == 1 && global.monsterstatus[s] != 1) scr_monster_make_tired(int(s));
        talk();
        wave();
    }
    // Stands outside the slot check, so an ACT under way can still reach scr_nextact() when the
    // slot is no longer marked 1.
    if (global.myfight == 3) acts();
}

// Chooses one line by overwriting message 0, so the order of the checks is their priority:
// greeting or small talk, own colour change, matching colours, being left alone. talked lets the
// choice run once, while talk_wait runs on every call.
void obj_tuxlet_enemy::talk() {
    const size_t s = slot();
    if (scr_isphase("enemytalk") && talked == 0) {
        scr_randomtarget(*this);
        darken_for_talk();
        const bool mine_changed = currentcolor != previouscolor;
        bool any_changed = false;
        coordinated = true;
        each_butler([&](obj_tuxlet_enemy& b) {
            any_changed |= b.currentcolor != b.previouscolor;
            if (b.currentcolor != currentcolor) coordinated = false;
        });
        const int c = eng::to_int(currentcolor);
        if (s == 0) msgsetloc(0, "Welcome^1, honoured guests^1,&to the manor!", key(1));
        else if (s == 1) msgsetloc(0, "Shoes off at the door^1,&if you please.", key(2));
        else msgsetloc(0, "Tea will be served&momentarily.", key(3));
        if (turns >= 1) {
            msgsetloc(0, "Is everything to&your liking?", key(4));
            // The first butler to speak rolls for the group, so they share a theme: 0 or 1 gives
            // the colour line, 2 a special blue line or the plain question. wave() clears the mark
            // for the next turn.
            if (!setmessage) {
                const double pick = eng::irandom(2);
                each_butler([&](obj_tuxlet_enemy& b) {
                    b.randomMessage = pick;
                    b.setmessage = true;
                });
            }
            if (randomMessage <= 1) {
                colour_line(c);
            } else if (c == tuxlet::blue) {
                if (eng::random(100) >= 95) msgsetloc(0, "(I would quite like&a scarf...)", key(6));
                else msgsetloc(0, "Cool and composed^1,&as ever.", key(5));
            }
            if (mine_changed) {
                switch (c) {
                case tuxlet::blue: msgsetloc(0, "Oh^1! A sudden&draught!", key(20)); break;
                case tuxlet::green: msgsetloc(0, "I feel...^1 minty.", key(21)); break;
                case tuxlet::yellow: msgsetloc(0, "Middling^1! Just the&right warmth!", key(22)); break;
                case tuxlet::orange: msgsetloc(0, "Someone turn down&the kettle...!", key(23)); break;
                default: msgsetloc(0, "Scalding^1!&Simply scalding!", key(24)); break;
                }
            }
        }
        // Asks for a change as well as a match, so a group that simply stays in one colour does
        // not repeat this line.
        if (coordinated && any_changed) {
            if (s == 0) msgsetloc(0, "Ah^1, we match!&How very proper.", key(30));
            else if (s == 1) msgsetloc(0, "Uniform at last^1!&Thank you kindly!", key(31));
            else msgsetloc(0, "The household is in&order. Splendid.", key(32));
        }
        if (scr_monsterpop() == 1 && becameAlone == 0) {
            becameAlone = 1;
            msgsetloc(0, "...Who will polish&the silver now?", key(33));
        }
        // In a full trio slot 2 clears the change marks. Clearing them while an earlier slot
        // speaks would hide the change from the butlers still to come.
        if (double(s) == scr_monsterpop() - 1)
            each_butler([](obj_tuxlet_enemy& b) { b.previouscolor = b.currentcolor; });
        global.typer = 50;
        scr_enemyblcon(*this, x - 10, global.monstery[s], 10);
        talked = 1;
        talktimer = 0;
    }
    mansion::talk_wait(*this);
}

// rtimer counts the frames: 1 registers the colour, 2 starts a blue butler, 16 starts the others
// and sets attacked, which closes the method. Registering comes first so that the counts are in
// place before a pattern runs.
void obj_tuxlet_enemy::wave() {
    if (!scr_isphase("bullets") || attacked != 0) return;
    const size_t s = slot();
    const int c = eng::to_int(currentcolor);
    rtimer += 1;
    auto record = [] {
        auto* bc = eng::find<obj_tuxlet_battle_controller>();
        return bc ? bc : eng::world().create<obj_tuxlet_battle_controller>(0, 0);
    };
    auto start = [&](int type, double special) {
        global.monsterattackname[s] = tuxlet::attack_name(c);
        if (auto* p = static_cast<obj_dbulletcontroller*>(
                scr_bulletspawner(*this, x, y, obj_dbulletcontroller::static_type()))) {
            p->type = type;
            p->special = special;
        }
    };
    if (rtimer == 1) {
        auto* bc = record();
        // The conditional yields a reference, so += 1 changes the shared record itself. The
        // cannonball reads yellow_count when it lands to choose between platters and stars.
        const int g = tuxlet::group(c);
        (g == 0 ? bc->red_count : g == 1 ? bc->blue_count : bc->yellow_count) += 1;
    }
    if (rtimer == 2 && c == tuxlet::blue) start(7, 0);
    // Keeps the turn at 120 frames during the wait, so it cannot run out before frame 16 sets 180.
    if (rtimer <= 15) scr_turntimer(120);
    if (rtimer == 16) {
        record();
        // Special 1 tells orange from red and green from yellow, since each pair shares a pattern
        // type. Blue has been running since frame 2 and gets its name written again.
        if (c != tuxlet::blue) start(tuxlet::pattern_type(c), c == tuxlet::orange || c == tuxlet::green ? 1 : 0);
        else global.monsterattackname[s] = tuxlet::attack_name(c);
        scr_turntimer(180);
        setmessage = false;
        turns += 1;
        global.typer = 6;
        global.fc = 0;
        const bool many = scr_monsterpop() > 1;
        // Butlers reaching this frame write the same message, so the last one's pick stands. The
        // checks below overwrite it, with nodding off winning over matching colours.
        switch (eng::irandom(4)) {
        case 0: stringsetloc_into(global.battlemsg[0], "* The butlers bustle about.", key(40)); break;
        case 1:
            global.battlemsg[0] = many ? stringsetloc("* The Tuxlets fold napkins in&  perfect unison.", key(41))
                                       : stringsetloc("* Tuxlet folds a napkin into&  a swan. Then a smaller swan.", key(42));
            break;
        case 2: stringsetloc_into(global.battlemsg[0], "* Smells like polish and&  fresh laundry.", key(43)); break;
        case 3:
            global.battlemsg[0] = many ? stringsetloc("* The Tuxlets compare the&  shine of their shoes.", key(44))
                                       : stringsetloc("* Tuxlet admires its shoes in&  the floor's reflection.", key(45));
            break;
        default: stringsetloc_into(global.battlemsg[0], "* A teaspoon clinks somewhere.", key(46)); break;
        }
        if (coordinated) stringsetloc_into(global.battlemsg[0], "* The Tuxlets stand in matching&  colours^1, pleased as punch.", key(47));
        if (global.monsterstatus[s] == 1) stringsetloc_into(global.battlemsg[0], "* Tuxlet is nodding off over&  the tea tray.", key(48));
        attacked = 1;
    }
}

// A state machine over actcon: 0 waits for a choice, 5 computes the new colour, 10 fades to it, 20
// reports it and 1 moves on to the next act. Stages 10, 20 and 1 wait until no text is being
// written.
void obj_tuxlet_enemy::acts() {
    const int me = int(slot());
    const int c = eng::to_int(currentcolor);
    if (acting == 1 && actcon == 0) {
        msgsetloc(0, "* TUXLET - AT 9 DF 0&* Staff whose colour shifts.&* Match their temperature!/%", key(50));
        scr_battletext_default(*this);
        actcon = 1;
    }
    if ((acting == 2 || acting == 3) && actcon == 0) {
        const int r = eng::irandom(2);
        txt::Loc line{std::string_view()};  // views of the lines: a turn's pick copies nothing
        if (acting == 2) {
            if (r == 0) line = stringsetloc("* You talked about warm&  blankets and hot cocoa.", key(51));
            else if (r == 1) line = stringsetloc("* You described a crackling&  fireplace in detail.", key(52));
            else line = stringsetloc("* You breathed warmly on&  Tuxlet's bow tie.", key(53));
        } else {
            if (r == 0) line = stringsetloc("* You talked about snow&  drifts and icicles.", key(54));
            else if (r == 1) line = stringsetloc("* You described an ice cube&  sliding down a spine.", key(55));
            else line = stringsetloc("* You fanned Tuxlet with a menu.", key(56));
        }
        msgset(0, line + "/%");
        scr_battletext_default(*this);
        actcon = 5;
    }
    // A companion's one-step act. At the end of the scale it reports no effect and returns false,
    // which puts the counter back to 0; otherwise the counter becomes 2, the mark by which later
    // stages tell a half act from a full one.
    auto half = [&](bool warm) {
        const int r = eng::irandom(2);
        txt::Loc line{std::string_view()};  // views of the lines: a turn's pick copies nothing
        if (warm) {
            if (r == 0) line = stringsetloc("* Zunka yelled about lava.", key(60));
            else if (r == 1) line = stringsetloc("* Zunka yelled about hot sauce.", key(61));
            else line = stringsetloc("* Zunka yelled about a&  volcano made of toast.", key(62));
        } else {
            if (r == 0) line = stringsetloc("* Akwen whispered about frost.", key(63));
            else if (r == 1) line = stringsetloc("* Akwen whispered about&  a cold pillow.", key(64));
            else line = stringsetloc("* Akwen whispered about&  mint ice cream.", key(65));
        }
        if (c == (warm ? tuxlet::red : tuxlet::blue)) {
            msgset(0, line + "&" + stringsetloc("* ...But nothing happened.", key(66)) + "/%");
            scr_battletext_default(*this);
            actcon = 1;
            return false;
        }
        msgset(0, line + "/%");
        scr_battletext_default(*this);
        actcon = 5;
        return true;
    };
    if (actingzun == 1 && actconzun == 1) actconzun = half(true) ? 2 : 0;
    if (actingakw == 1 && actconakw == 1) actconakw = half(false) ? 2 : 0;
    if (actcon == 5) {
        previouscolor = currentcolor;
        const bool warm = acting == 2 || actconzun == 2;
        const int steps = actconzun == 2 || actconakw == 2 ? 1 : 2;
        // Keeps a full act from jumping over the colour the others share. If this butler is red
        // (5) and two others are orange (4), cooling by two would land on yellow; the cut makes it
        // one step and all three match. A lone butler leaves all_between true, hence the test on
        // others.
        int others = 0;
        bool all_between = true;
        each_butler([&](obj_tuxlet_enemy& b) {
            if (&b == this) return;
            ++others;
            all_between &= tuxlet::in_between(c, eng::to_int(b.currentcolor));
        });
        steps_cut = steps == 2 && others >= 1 && all_between;
        currentcolor = tuxlet::acted_colour(c, warm, steps, steps_cut != 0);
        actcon = 10;
    }
    if (actcon == 10 && !writing()) {
        fade_towards();
        if (current_pal == currentcolor) actcon = 20;
    }
    if (actcon == 20 && !writing()) {
        const bool half_act = actconzun == 2 || actconakw == 2;
        const bool warmer = currentcolor > previouscolor;
        const std::string word = colour_word(eng::to_int(currentcolor));
        // Equality here means the clamp held back a full act on blue or red; half() has already
        // turned away half acts at the ends.
        if (currentcolor == previouscolor) {
            if (currentcolor == double(tuxlet::blue)) msgsetloc(0, "* Tuxlet is already as cold&  as can be!/%", key(70));
            else msgsetloc(0, "* Tuxlet is already as warm&  as can be!/%", key(71));
        } else if (half_act) {
            if (warmer) msgsetsubloc(0, "* Tuxlet got slightly warmer^1!&* It turned ~1!/%", word, key(72));
            else msgsetsubloc(0, "* Tuxlet got slightly colder^1!&* It turned ~1!/%", word, key(73));
        } else {
            if (warmer) msgsetsubloc(0, "* Tuxlet got greatly warmer^1!&* It turned ~1!/%", word, key(74));
            else msgsetsubloc(0, "* Tuxlet got greatly colder^1!&* It turned ~1!/%", word, key(75));
        }
        scr_battletext_default(*this);
        // Tested after the colour has changed, so a single ACT can fill mercy for the whole group
        // and not just for its target.
        if (all_one_colour())
            each_butler([](obj_tuxlet_enemy& b) {
                const size_t t = b.slot();
                if (global.mercymod[t] < global.mercymax[t]) scr_mercyadd(double(t), 100);
            });
        actcon = 1;
        // Left at 2, these would turn the next full act on this butler into a one-step act.
        actconzun = 0;
        actconakw = 0;
    }
    if (actcon == 1 && !writing()) scr_nextact();
    (void)me;
}

// Draws nothing until colours are handed out, so the default red does not flash up. The palette
// swap is reset after the butler's sprites, as it would otherwise recolour whatever is drawn next.
void obj_tuxlet_enemy::draw() {
    if (!color_init) return;
    const int pal = int(sprite_palette);
    if (state == 3) {
        eng::pal_swap_set(pal, 0, current_pal);
        scr_enemy_drawhurt_generic(*this);
        eng::pal_swap_reset();
        if (!is_alive()) return;
    }
    if (state == 0) {
        timer += 1;
        // The body bobs 3 pixels and the head 1 either way, in phase, about every 38 frames (2 pi
        // times 6); the legs stay still.
        const double b = 3 * std::sin(timer / 6), h = std::sin(timer / 6);
        const int parts[3] = {spr("spr_tuxlet_legs"), spr("spr_tuxlet_body"), spr("spr_tuxlet_head")};
        const double dy[3] = {0, b, h};
        eng::pal_swap_set(pal, 0, current_pal);
        for (int i = 0; i < 3; ++i)
            eng::draw_sprite_ext(parts[i], 0, x, y + dy[i], image_xscale, image_yscale, image_angle, image_blend,
                                 image_alpha);
        eng::pal_swap_reset();
        if (flash == 1) {
            fsiner += 1;
            for (int i = 0; i < 3; ++i)
                draw_sprite_ext_flash(parts[i], 0, x, y + dy[i], image_xscale, image_yscale, image_angle, image_blend,
                                      0.6 - 0.4 * std::cos(fsiner / 5));
        }
    }
    scr_enemy_flash_end(*this);
}
