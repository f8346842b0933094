/*
 * Runs the queen's turn as small state machines that step() advances once a frame. Her talk
 * follows talked: 0 at the start, 0.4 while a shield delays it, 0.5 to open, 0.6 while a balloon
 * is read, 0.7 between balloons and 1 for the last. hand_over() then has user_event(0) choose rr
 * and difficulty, the pair that selects both the bullet box and the wave dispatch() launches.
 * Counters such as wineglasscon and shieldbrokecon run animations beside this. When talked becomes
 * -1, ending() takes over with endcon as its state, and alarm 6 moves both kinds of talk along.
 */
#include "game/bosses/queen/obj_queen_enemy.h"

#include <algorithm>
#include <cmath>

#include "engine/base/diag.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "engine/render/draw_basic.h"
#include "engine/render/draw_sprite.h"
#include "engine/render/sprite_query.h"
#include "engine/base/mathx.h"
#include "game/battle/act.h"
#include "game/battle/battle_common.h"
#include "game/battle/battletext.h"
#include "game/battle/bullets/bullets.h"
#include "game/battle/enemy/speech.h"
#include "game/battle/enemy/targeting.h"
#include "game/battle/hero_order.h"
#include "game/battle/mercy.h"
#include "game/battle/obj_battlecontroller.h"
#include "game/battle/present/growtangle.h"
#include "game/battle/present/heart.h"
#include "game/battle/present/heroes.h"
#include "game/battle/turns.h"
#include "game/bosses/queen/attacks/buffer.h"
#include "game/bosses/queen/obj_queenshield_enemy.h"
#include "game/bosses/queen/obj_queen_wine.h"
#include "game/bosses/queen/obj_ulwickplug_enemy.h"
#include "game/bosses/queen/queen_lines.h"
#include "game/bosses/queen/throw.h"
#include "game/core/find.h"
#include "game/core/flags.h"
#include "game/core/input.h"
#include "game/core/sideb.h"
#include "game/core/sound.h"
#include "game/core/view.h"
#include "game/overworld/markers.h"
#include "game/screen/scene_calls.h"
#include "game/state/globals.h"
#include "game/text/lang.h"
#include "game/text/msg.h"
#include "game/text/obj_writer.h"
#include "game/text/prompts.h"
#include "game/text/speaker.h"
#include "game/util/names.h"
#include "game/util/tweens.h"

VEL_REGISTER(obj_queen_enemy) {}

using namespace velflags;

namespace {

// Counts any live obj_writer, not just the one in her balloon, so other text on screen also holds
// the talk back.
bool writing() { return eng::exists<obj_writer>(); }
void close_writers() {
    eng::with<obj_writer>([](obj_writer& w) { w.instance_destroy(); });
}
obj_ulwickplug_enemy* hostage() { return eng::find<obj_ulwickplug_enemy>(0); }
obj_queenshield_enemy* shield() { return eng::find<obj_queenshield_enemy>(0); }
void say(const QueenLine& l) { msgsetloc(0, l.text, l.key); }

// Box centre and scale by attack.
struct BoxPlace {
    double x, y, w, h;
    bool hidden;
};
// Centres are offsets from the camera corner; hand_over() adds camerax() and cameray(). Attack 2
// keeps a real box but hides it, because the glass is what the player sees there.
BoxPlace box_for(double rr, double difficulty) {
    switch (eng::to_int(rr)) {
        case 1: return {320, 200, 2, 2, false};
        case 5: return {320, 237, 2, 2, false};
        case 7: return {320, 200, 2, 1.5, false};
        case 9: return difficulty == 1 ? BoxPlace{320, 200, 1.5, 2, false} : BoxPlace{320, 200, 2, 2, false};
        case 2: return {320, 170, 2, 2, true};
        default: return {320, 170, 2, 2, false};
    }
}

// The wave's name, its controller type and its length.
struct Launch {
    const char* name;
    double type;
    double timer;
};
// The same attack maps to different controller types by difficulty: rr 8 with difficulty 5 gives
// type 116 for 245 frames, and with difficulty 0 type 100. An unknown rr falls back to Stomp, so a
// launch is produced whatever number comes in.
Launch launch_for(double rr, double difficulty, double ultimate_used) {
    const int d = eng::to_int(difficulty);
    switch (eng::to_int(rr)) {
        case 1: return {"QueenUltimate", 1, ultimate_used == 1 ? 311.0 : 371.0};
        case 2: return {"Wine", d == 0 ? 2 : d == 1 ? 2.1 : 2.2, 400};
        case 3: return {"Stomp", 3, 240};
        case 4: return d == 1 ? Launch{"NewSocialMedia", 107, 300} : Launch{"NewSocialMedia", 106, 250};
        case 5: return {"Bufferbullet", 5, 300};
        case 6: return {"Explosion", d == 1 ? 6.1 : 6, 300};
        case 7: return {"UlwickTornado", d == 1 ? 113.0 : 112.0, 266};
        case 8: return {"QueenLaser", d == 4 ? 115.0 : d == 5 ? 116.0 : 100.0, 245};
        case 9: return {"Plug", d == 1 ? 111.0 : 110.0, 300};
        default: return {"Stomp", 3, 240};
    }
}

// The balloons queued for this turn, after the first.
struct Chain {
    QueenBalloon b[4];
    int n = 0, next = 0;
};
// Shared at file level, so it holds one queen's talk at a time. The array has four places and
// first_balloon() fills it without a bounds test, so a talk step may have at most five balloons:
// one shown at once and four queued.
Chain g_chain;

}  // namespace

obj_queen_enemy* the_queen() { return eng::find<obj_queen_enemy>(0); }

void queen_pick_past_script(double phase, int r, double& rr, double& difficulty) {
    // Five attacks of 20 draws each; the last one takes the odd draw at the top.
    if (phase <= 2) {
        // Attack 8 sits here twice, with difficulty 0 and 4, so it comes up about twice as often
        // as the others. A draw of 47 gives row 2, attack 6; a draw of 120 would give row 6 and is
        // clamped to row 5.
        static constexpr double pick[6][2] = {{7, 0}, {3, 0}, {6, 0}, {8, 0}, {4, 0}, {8, 4}};
        const size_t k = size_t(std::clamp(r / 20, 0, 5));
        rr = pick[k][0];
        difficulty = pick[k][1];
    } else {
        // The later phases use five rows, so the caller draws up to 100 instead of 120. A draw of
        // 100 gives 5 and is clamped to row 4, attack 8 with difficulty 5.
        static constexpr double pick[5][2] = {{4, 1}, {7, 1}, {6, 1}, {9, 1}, {8, 5}};
        const size_t k = size_t(std::clamp(r / 20, 0, 4));
        rr = pick[k][0];
        difficulty = pick[k][1];
    }
}

void obj_queen_enemy::create() {
    scr_enemy_object_init(*this);
    talkmax = 90;
    image_speed = 1.0 / 6;
    idlesprite = spr("spr_queen_chair_1_battle");
    hurtsprite = idlesprite;
    sparedsprite = idlesprite;
    sprite_index = int(idlesprite);
    jp = lang_code() == "ja" ? 1 : 0;
    freezable = 0;
    // A hostage that is already placed is kept, and from side-B phase 2 on none is made. The rest
    // of the code therefore has to cope with hostage() returning null.
    if (scr_sideb_get_phase() < 2 && !eng::exists<obj_ulwickplug_enemy>())
        eng::instance_create<obj_ulwickplug_enemy>(x + 42, y - 84);
    eng::with<obj_ulwickplug_enemy>([this](obj_ulwickplug_enemy& h) { h.depth = depth + 1; });
    if (auto* c = eng::find<obj_battlecontroller>(0)) depth = c->depth - 1;
    // The queue outlives this object, so it is emptied here to stop balloons left from an earlier
    // battle from being shown.
    g_chain = Chain{};
}

// Alarms are the delayed links between states: 4 advances actcon, 5 ends the pause a shield puts
// before her talk, and 6 asks for the next balloon or for the end of the talk.
void obj_queen_enemy::alarm_event(int n) {
    if (n == 4) actcon += 1;
    if (n == 5) talked = 0.5;
    if (n == 6) {
        // In the closing scene the same alarm leads to state 4 after the last line and otherwise
        // back to state 2, which waits for the current line to be read.
        if (endcon > 0) {
            if (balloonend == 1) {
                endcon = 4;
            } else {
                endcon = 2;
                talktimer = 0;
            }
        } else if (talked == 0.7) {
            // Reached only from 0.7, so a late alarm cannot disturb another talk state. Clearing
            // talktimer restarts the 15 frames during which the button is ignored.
            talked = balloonend == 1 ? 1 : 0.6;
            talktimer = 0;
        }
    }
}

void obj_queen_enemy::user_event(int n) {
    const size_t s = slot();
    if (n == 12) {
        const double w = eng::sprite_get_width(int(sprite_index)) * image_xscale;
        const double h = eng::sprite_get_height(int(sprite_index)) * image_yscale;
        global.monsterx[s] = x + w / 2;
        global.monstery[s] = y + h / 2;
        scr_enemy_setup_generic(*this);
        return;
    }
    if (n == 2) {
        // Each test sees the phase the previous one left, so one turn can skip a phase.
        const double hp = global.monsterhp[s], maxhp = global.monstermaxhp[s];
        // Entering a phase refills both shield pools and arms the wine attack. The next
        // user_event(0) spends that flag, so passing through two phases in one turn still queues a
        // single wine attack.
        auto to = [&](double p, double hpmax, double act, double size) {
            phase = p;
            shieldhp = shieldmaxhp = hpmax;
            shieldacthp = shieldactmaxhp = act;
            shieldsize = size;
            usewineattack = 1;
            wirescut = 0;
        };
        // Example: in phase 1 with health at 45 percent and mercy at 0, this test moves to phase 2
        // and the next to phase 3, but the last fails because 45 is not under 25. The shield ends
        // with 500, 8 and size 10.
        if (phase == 1 && (ulwickmercy >= 25 || hp < 0.75 * maxhp)) to(2, 400, 6, 7);
        if (phase == 2 && (ulwickmercy >= 50 || hp < 0.5 * maxhp)) to(3, 500, 8, 10);
        if (phase == 3 && (ulwickmercy >= 75 || hp < 0.25 * maxhp)) to(4, 500, 8, 12);
        return;
    }
    if (n == 0) {
        turn += 1;
        phaseturn += 1;
        rr = 0;
        bool special = false;
        // Taking the step back off phaseturn means the wine turn does not use up an entry of the
        // script; the scripted attack comes on the following turn.
        if (usewineattack == 1) {
            rr = 2;
            difficulty = phase == 2 ? 0 : phase == 3 ? 1 : (beatwine2nodamage == 1 ? 2 : 1);
            usewineattack = 0;
            phaseturn -= 1;
            special = true;
        }
        // Tested after the wine attack, so it replaces that choice when both are armed. The value
        // 2 stops the attack from being picked again, while first_balloon() still sees 1 or more
        // and goes on with the final remarks.
        if (usefinalattack == 1) {
            phaseturn -= 1;
            rr = 1;
            difficulty = 0;
            usefinalattack = 2;
            special = true;
        }
        if (!special) {
            static constexpr double script[12][2] = {{7, 0}, {3, 0}, {6, 0}, {8, 0}, {4, 0}, {9, 0},
                                                     {8, 4}, {4, 1}, {7, 1}, {6, 1}, {9, 1}, {8, 5}};
            // Phases 1 and 2 may use only the first seven entries. The index is phaseturn - 1, so
            // phaseturn has to be at least 1 here; the increment at the top of this event provides
            // that for a normal turn.
            const int last = phase <= 2 ? 7 : 12;
            if (phaseturn <= last) {
                rr = script[size_t(phaseturn) - 1][0];
                difficulty = script[size_t(phaseturn) - 1][1];
            } else if (phase <= 2) {
                // Holding the counter at 7 keeps the script's place while random picks fill the
                // turns. When phase 3 starts, the next normal turn counts to 8 and reads entry 8,
                // attack 4 with difficulty 1.
                phaseturn = 7;
                queen_pick_past_script(phase, eng::irandom(120), rr, difficulty);
            } else {
                queen_pick_past_script(phase, eng::irandom(100), rr, difficulty);
            }
        }
        // Attack 7 needs the hostage, so without one it becomes attack 5. This comes last so that
        // it covers scripted and random picks alike.
        if (rr == 7 && !hostage()) rr = 5;
        return;
    }
    if (n == 1) {
        // The shield counts as down once its break has begun.
        obj_queenshield_enemy* sh = shield();
        const bool standing = sh && sh->shieldhurt != 2;
        const int want = standing ? 2 : 1;
        // per_frame() calls this event every frame while the hostage exists, so the early return
        // limits the rebuild to the moments when the shield's standing changes.
        if (want == int(menuset)) return;  // the set on the menu already
        menuset = want;
        // An empty name switches the entry off, and the other values are still written so nothing
        // of the previous set remains in that slot.
        auto put = [&](size_t k, const std::string& name, double actor, const std::string& desc, double cost, double sim) {
            global.canact[s][k] = name.empty() ? 0 : 1;
            global.actname[s][k] = name;
            global.actdesc[s][k] = desc;
            global.actcost[s][k] = cost;
            global.actactor[s][k] = actor;
            global.actsimul[s][k] = sim;
        };
        const std::string red = stringsetloc("RedBuster", "obj_queen_enemy_slash_Other_11_gml_3_0");
        const std::string reddesc = stringsetloc("Red#Damage", "obj_queen_enemy_slash_Other_11_gml_4_0");
        const std::string heal = stringsetloc("DualHeal", "obj_queen_enemy_slash_Other_11_gml_5_0");
        const std::string healdesc = stringsetloc("Heals#everyone", "obj_queen_enemy_slash_Other_11_gml_6_0");
        if (!standing) {
            const std::string loosen = stringsetloc("Loosen", "obj_queen_enemy_slash_Other_11_gml_1_0");
            put(0, loosen, 1, " ", 0, 0);
            put(1, stringsetloc("GroupLoosen", "obj_queen_enemy_slash_Other_11_gml_2_0"), 4, " ", 0, 0);
            put(2, stringsetloc("Throw", "obj_queen_enemy_slash_Other_11_gml_7_0"), 2, " ", 0, 0);
            put(3, red, 2, reddesc, 150, 0);
            put(4, heal, 3, healdesc, 125, 0);
            put(5, "", 0, "", 0, 0);
            global.actnamezun[s][0] = global.actnameakw[s][0] = loosen;
            global.actsimulzun[s][0] = global.actsimulakw[s][0] = 0;
        } else {
            const std::string toast = stringsetloc("Toast", "obj_queen_enemy_slash_Other_11_gml_8_0");
            put(0, toast, 1, " ", 0, 1);
            put(1, stringsetloc("GroupToast", "obj_queen_enemy_slash_Other_11_gml_9_0"), 4, " ", 0, 0);
            put(2, red, 2, reddesc, 150, 0);
            put(3, heal, 3, healdesc, 125, 0);
            // The shielded set is one entry shorter, so slot 4 must be cleared or the DualHeal of
            // the other set would stay selectable there.
            put(4, "", 0, "", 0, 0);
            put(5, "", 0, "", 0, 0);
            global.actnamezun[s][0] = global.actnameakw[s][0] = toast;
            global.actsimulzun[s][0] = global.actsimulakw[s][0] = 1;
        }
        global.canactzun[s][0] = global.canactakw[s][0] = 1;
        scr_spellmenu_setup();
        return;
    }
    if (n == 3) {
        // Her own bookkeeping of the result: she stays in her slot and nothing waits for others.
        double& out = global.flag[size_t(velflags::outcome_slot0) + s];
        // A result already recorded for the slot is kept. Only an empty one is derived: 1 when her
        // health is gone, otherwise 2, which covers a win through the hostage's mercy.
        if (out == 0) out = global.monsterhp[s] <= 0 ? 1 : 2;
        if (out == 1) {
            global.flag[violentkills] += 1;
            if (fatal == 1) global.flag[fatalcount] += 1;
        }
        if (out == 2) global.flag[sparecount] += 1;
        if (out == 3) global.flag[pacifycount] += 1;
        if (out == 5) global.flag[zunka_killcount] += 1;
        if (out == 6) {
            global.flag[frozencount] += 1;
            global.gold += 24;
        }
        // The passes overwrite one another, so the order sets the priority: 1 beats 2, 2 beats 3,
        // and 3 beats 6. Slots holding 6, 3 and 1 go from 6 to 3 to 1. A lone 5 leaves the result
        // at 0.
        double result = 0;
        for (size_t k = 0; k < 3; ++k) {
            const double o = global.flag[size_t(velflags::outcome_slot0) + k];
            if (o == 6 && result == 0) result = 6;
        }
        for (size_t k = 0; k < 3; ++k)
            if (global.flag[size_t(velflags::outcome_slot0) + k] == 3) result = 3;
        for (size_t k = 0; k < 3; ++k)
            if (global.flag[size_t(velflags::outcome_slot0) + k] == 2) result = 2;
        for (size_t k = 0; k < 3; ++k)
            if (global.flag[size_t(velflags::outcome_slot0) + k] == 1) result = 1;
        global.flag[battleresult] = result;
        if (result == 6) global.flag[frozenbattles] += 1;
        // Zero means no flag is waiting for this battle's result. Clearing the number after the
        // copy keeps a later call from writing to the same flag again.
        const double no = global.flag[encounterflagno];
        if (no != 0) {
            global.flag[size_t(no)] = result;
            global.flag[encounterflagno] = 0;
        }
        return;
    }
    obj_monsterparent::user_event(n);
}

// ---- the frame ------------------------------------------------------------------------

void obj_queen_enemy::step() {
    const size_t s = slot();
    // Only the frame work depends on her slot being active. ending() below runs regardless, so the
    // closing scene can go on after the slot is given up.
    if (global.monster[s] == 1) per_frame();
    if (global.myfight == 3) acts();
    // The box follows half of her movement: when she is 10 pixels below her start, the result is 5
    // - 20 = -15.
    sactionboxy = (y - ystart) / 2 - 20;
    ending();
}

// The order matters: the glass and recoil steps set her sprite before the talk may replace it, and
// the talk, hand-over and launch follow each other so a state set by one can be picked up by the
// next in the same frame.
void obj_queen_enemy::per_frame() {
    // A throw's first frames hold her still.
    if (actcon == 36 && alarm[4] > 17) siner2 = 0;
    else siner2 += 1;
    // The sine is added to y as a speed, not set as a position. One cycle lasts about 50 frames
    // and swings her about 16 pixels, and outside changes to y are kept.
    y += std::sin(siner2 / 8);
    // Only idlesprite changes here; draw() copies it to sprite_index when she is in her idle
    // state. During the closing this is skipped so that the pose chosen there stays.
    if (endcon == 0) {
        const bool glass = eng::exists<obj_queen_battlesolid_wine>() || exists_named("obj_queen_wineglass") ||
                           eng::exists<obj_queenshield_intro>();
        idlesprite = spr(glass ? "spr_queen_chair_2_battle" : "spr_queen_chair_1_battle");
    }
    if (obj_queenshield_enemy* sh = shield()) {
        // Passed on every frame, after the bob, so the shield's idea of her hand keeps up with her
        // movement.
        sh->queenhandx = x + 32;
        sh->queenhandy = y + 10;
    }
    recoil();
    glass_throw();
    glass_drink();
    global.mercymod[slot()] = 0;
    if (auto* c = eng::find<obj_battlecontroller>(0)) depth = y - cameray() > 100 ? c->depth + 1 : c->depth - 1;
    if (hostage()) user_event(1);
    enemy_talk();
    hand_over();
    dispatch();
}

// State 1 gives her a push to the right, and state 2 takes 2 off the speed each frame until she
// has come back to remx.
void obj_queen_enemy::recoil() {
    if (shieldbrokecon == 1) {
        if (scr_sideb_get_phase() == 0)
            bt::sound(eng::choose<const char*>("snd_queen_hurt_0", "snd_queen_hurt_1", "snd_queen_hurt_2"));
        sprite_index = spr("spr_queen_hurt");
        image_speed = 0.4;
        // The return point is taken only from rest. A second hit during the recoil adds speed, up
        // to 28, but keeps the old remx, so she still returns to her proper place.
        if (hspeed() == 0) {
            set_hspeed(20);
            x = xstart;
            remx = x;
        } else {
            if (hspeed() < 0) set_hspeed(0);
            set_hspeed(std::min(hspeed() + 20, 28.0));
        }
        shieldbrokecon = 2;
    } else if (shieldbrokecon == 2) {
        set_hspeed(hspeed() - 2);
        // The speed is negative on the way back, so this asks whether one more step would reach
        // remx. At -12 she snaps home from 12 pixels or less to its right instead of sliding past.
        if (hspeed() < -5 && x <= remx - hspeed()) {
            x = remx;
            set_hspeed(0);
            sprite_index = spr("spr_queen_drunk");
            image_speed = 1.0 / 6;
            shieldbrokecon = 0;
        }
    }
}

// State 1 puts a glass in her hand, state 2 holds it for 30 frames, and state 3 flies it to the
// box in 15 frames. dispatch() starts the sequence when the wine attack is launched.
void obj_queen_enemy::glass_throw() {
    if (wineglasscon == 1) {
        if (obj_queenshield_enemy* sh = shield()) sh->appearcon = 2;
        // Any glass still in play goes first, so wineglass refers to the only one. nofill is set
        // on the new glass before its id is stored.
        eng::with<obj_queen_battlesolid_wine>([](obj_queen_battlesolid_wine& g) { g.instance_destroy(); });
        auto* g = eng::instance_create<obj_queen_battlesolid_wine>(x + 29, y + 10);
        g->nofill = 1;
        wineglass = g->id;
        eng::instance_create<obj_queen_wine_shine>(x + 10, y);
        sprite_index = spr("spr_queen_throw_wineglass");
        wineglasscon = 2;
        wineglasstimer = 0;
    } else if (wineglasscon == 2) {
        wineglasstimer += 1;
        // The same amount is added to her own y in per_frame(), so the glass stays in her hand
        // while she bobs.
        if (eng::Instance* g = inst(wineglass)) g->y += std::sin(siner2 / 8);
        if (wineglasstimer >= 30) {
            if (eng::Instance* g = inst(wineglass)) {
                // Taken at the moment of the throw, since the bob has moved the glass away from
                // where it was created.
                wineglass_startx = g->x;
                wineglass_starty = g->y;
            }
            sprite_index = spr("spr_queen_drunk");
            wineglasscon = 3;
            wineglasstimer = 0;
        }
    } else if (wineglasscon == 3) {
        wineglasstimer += 1;
        // Runs from 1/15 to exactly 1, so the last frame lands on the target. With a start x of
        // 200, the camera at 0 and the timer at 5, t is 1/3, x is 240 and the x scale is about
        // 0.93.
        const double t = wineglasstimer / 15;
        if (eng::Instance* g = inst(wineglass)) {
            const double a = scr_afterimage(*g);
            if (eng::Instance* im = inst(a)) im->image_blend = eng::Color(0x00FF00);
            g->x = wineglass_startx + (camerax() + 320 - wineglass_startx) * t;
            g->y = wineglass_starty + (cameray() + 228 - wineglass_starty) * t;
            g->image_xscale = 0.4 + (2 - 0.4) * t;
            g->image_yscale = 0.6 + (2 - 0.6) * t;
        }
        if (wineglasstimer >= 15) {
            wineglasscon = 0;
            eng::Instance* c = find_named("obj_queen_bulletcontroller");
            if (c) bt::set(*c, "init", 3);
            if (eng::Instance* w = find_named("obj_queen_wineglass")) w->visible = true;
            // The landing point is the fallback; if the glass still exists its real position is
            // used, read before it is destroyed.
            double gx = camerax() + 320, gy = cameray() + 228;
            if (eng::Instance* g = inst(wineglass)) {
                gx = g->x;
                gy = g->y;
                g->instance_destroy();
            }
            // Without the wave's own glass the shield still has to come back to her hand.
            if (!c && !find_named("obj_queen_wineglass")) eng::instance_create<obj_queenshield_intro>(gx, gy);
        }
    }
}

// Runs from state 10 for 25 frames, with two drops a frame during the first 15. The timer has to
// be 0 on entry: glass_throw() leaves it at 15, and the glass is set up only when it reads 1.
void obj_queen_enemy::glass_drink() {
    if (wineglasscon != 10) return;
    sprite_index = spr("spr_queen_throw_wineglass");
    wineglasstimer += 1;
    if (wineglasstimer == 1) {
        auto* g = eng::find<obj_queen_battlesolid_wine>(0);
        if (!g) g = eng::instance_create<obj_queen_battlesolid_wine>(x + 35, y + 13);
        g->image_angle = -20;
    }
    if (wineglasstimer >= 1 && wineglasstimer <= 15) {
        eng::instance_create<obj_queen_drink_droplet>(x + 35, y + 13);
        auto* d = eng::instance_create<obj_queen_drink_droplet>(x + 35, y + 13);
        d->offset = 0.033;
    }
    if (wineglasstimer >= 25) {
        wineglasscon = 0;
        wineglasstimer = 0;
        eng::with<obj_queen_battlesolid_wine>([](obj_queen_battlesolid_wine& g) { g.image_angle = 0; });
        sprite_index = spr("spr_queen_chair_1_old");
    }
}

// ---- her talk -------------------------------------------------------------------------

void obj_queen_enemy::enemy_talk() {
    const size_t s = slot();
    if (global.mnfight == 1 && talked == 0) {
        // Past 14 turns her defence falls by 5 each time she starts to talk. From 0 it takes five
        // turns to reach -25, where the test stops it.
        if (turn > 14 && global.monsterdf[s] > -25) global.monsterdf[s] -= 5;
        // Defeat is decided before any phase change or shield work. The value -1 matches no other
        // talk state, so no further attack is started and ending() takes over.
        if (global.monsterhp[s] <= 0 || ulwickmercy > 99) {
            talked = -1;
            return;
        }
        // Has to come before the break test below: a phase change refills both pools, so a shield
        // worn down in that same turn then counts as full and stays up.
        user_event(2);
        if (obj_queenshield_enemy* sh = shield()) {
            alarm[5] = 30;
            talked = 0.4;
            // Either pool can bring the shield down, the damage pool at 5 or less and the act pool
            // under 1. The damage pool is then set to 0, which menu_highlights() reads as a weak
            // shield.
            if (shieldhp <= 5 || shieldacthp < 1) {
                sh->shieldhurt = 2;
                sh->shieldhurttimer = 0;
                eng::with<obj_queen_battlesolid_wine>([](obj_queen_battlesolid_wine& g) { g.instance_destroy(); });
                shieldhp = 0;
                shieldbrokecon = 1;
                sprite_index = spr("spr_queen_drunk");
                bt::sound("snd_queen_hurt_0");
                // Breaking the shield of the last phase arms the final attack, which user_event(0)
                // takes up later in this same turn.
                if (phase == 4) usefinalattack = 1;
                shieldjustwentdown = 1;
            } else {
                sh->appearcon = 2;
            }
        } else {
            talked = 0.5;
        }
    }
    if (global.mnfight == 1 && talked == 0.5) {
        scr_randomtarget(*this);
        if (!eng::exists<obj_darkener>()) eng::instance_create<obj_darkener>(0, 0);
        eng::with<obj_heartmarker>([](obj_heartmarker& m) { m.instance_destroy(); });
        sprite_index = spr("spr_queen_chair_1_old");
        state = 0;
        ballooncon = 0;
        balloonend = 1;
        talkedcon = 0;
        akwentalks = zunkatalks = 0;
        attackdone = 0;
        rtimer = 0;
        first_balloon();
        // first_balloon() sets balloonend, so this must follow it: a talk of one balloon goes
        // straight to hand_over(), a longer one waits here for the chain.
        talked = balloonend == 1 ? 1 : 0.6;
        talktimer = 0;
    }
    if (global.mnfight == 1 && talked == 0.6) {
        talktimer += 1;
        // The button counts only after 15 frames, so the press that closed one balloon does not
        // skip the next. A finished writer moves the talk on without a press.
        if ((button3_p() && talktimer > 15) || !writing()) {
            close_writers();
            chain_balloon();
            talked = 0.7;
            alarm[6] = 1;
        }
    }
}

// Picks the talk by priority: final attack remarks, the drunk line, the next monologue step, and a
// random line if none applies. Only the chosen source advances its own counter.
void obj_queen_enemy::first_balloon() {
    using namespace queen_lines;
    g_chain = Chain{};
    QueenBalloon first{QueenSpeaker::queen, random_talk[eng::irandom(3)]};
    const Step* step = nullptr;
    if (usefinalattack >= 1 && finalattackdialoguecon < 5) {
        step = &final_remarks[size_t(finalattackdialoguecon)];
        finalattackdialoguecon += 1;
        // Lifts the counter past the monologue, so once the final remarks have begun, any steps
        // not yet told are dropped instead of resuming afterwards.
        balloonorder = std::max(balloonorder, 14.0);
    } else if (drunk == 1 && drunkcount == 0 && balloonorder > 13) {
        first = {QueenSpeaker::queen, drunk_talk};
        drunkcount = 1;
    } else if (balloonorder <= 13) {
        // Indexes 0 to 13, one step a turn. At 14 the monologue is over, which is also what the
        // drunk line waits for.
        step = &monologue[size_t(balloonorder)];
        balloonorder += 1;
    }
    if (step) {
        first = step->b[0];
        for (int i = 1; i < step->n; ++i) g_chain.b[g_chain.n++] = step->b[i];
    }
    // The plugs of her last speech drop in with it.
    if (step == &monologue[13])
        for (double px : {200.0, 300.0, 400.0}) eng::instance_create<obj_queen_battle_plug>(camerax() + px, cameray() - 30);
    // balloonend tells the caller whether this first balloon is also the last, so it must be set
    // after the queue is filled.
    balloonend = g_chain.n == 0 ? 1 : 0;
    ballooncon = g_chain.n == 0 ? 0 : 1;
    show_balloon(int(first.who), first.line.text, first.line.key, true);
    drunk = 0;
}

// With two queued, the first call leaves next at 1, ballooncon at 2 and balloonend at 0; the
// second gives 2, 3 and 1. An empty queue only marks the end.
void obj_queen_enemy::chain_balloon() {
    if (g_chain.next >= g_chain.n) {
        balloonend = 1;
        return;
    }
    const QueenBalloon& b = g_chain.b[g_chain.next++];
    ballooncon = g_chain.next + 1;
    balloonend = g_chain.next >= g_chain.n ? 1 : 0;
    // Zunka's answer to the plugs calls them back as it appears.
    if (b.who == QueenSpeaker::zunka)
        eng::with<obj_queen_battle_plug>([](obj_queen_battle_plug& p) { p.con = 2; });
    show_balloon(int(b.who), b.line.text, b.line.key, false);
}

// If the named hero is not in battle, hero stays null and the line appears at the queen's place in
// her own voice. The text is loaded before the balloon is created.
void obj_queen_enemy::show_balloon(int speaker, std::string_view text, std::string_view key, bool first) {
    msgsetloc(0, text, key);
    eng::Instance* hero = nullptr;
    if (speaker == int(QueenSpeaker::akwen)) hero = eng::find<obj_heroakwen>(0);
    if (speaker == int(QueenSpeaker::zunka)) hero = eng::find<obj_herozunka>(0);
    if (speaker == int(QueenSpeaker::rival)) {
        global.typer = 69;
        // ballooncon reaches 6 only in the closing scene, since a queued talk ends at 5. The wider
        // offset is thus for the hostage's last closing line, after he has been turned and moved.
        if (obj_ulwickplug_enemy* h = hostage()) scr_enemyblcon(*this, h->x + (ballooncon >= 6 ? 75 : 30), h->resty + 15, 7);
        else scr_enemyblcon(*this, x - 10, global.monstery[slot()], 10);
    } else if (hero) {
        global.typer = speaker == int(QueenSpeaker::akwen) ? 74 : 75;
        scr_guardpeek(*hero);
        if (first) scr_enemyblcon(*this, hero->x + 75, hero->y + 15, 7);
        else scr_heroblcon(eng::Value(speaker == int(QueenSpeaker::akwen) ? "akwen" : "zunka"));
    } else {
        global.typer = scr_sideb_get_phase() >= 2 ? 71 : 70;
        scr_enemyblcon(*this, x - 10, global.monstery[slot()], 10);
    }
    akwentalks = zunkatalks = 0;
}

void obj_queen_enemy::hand_over() {
    if (global.mnfight != 1 || talked != 1) return;
    if (talkedcon == 0) {
        talktimer += 1;
        if ((button3_p() && talktimer > 15) || !writing()) {
            close_writers();
            talkedcon = 1;
        }
    }
    if (talkedcon != 1) return;
    // The lines above let only mnfight 1 through, so the test for 2 right below can pass only when
    // this call has moved the battle on. Until then it is repeated every frame.
    scr_blconskip(*this, -1);
    if (global.mnfight != 2 || attackdone == 1) return;
    attackdone = 1;
    // Must run before the box is made, because it sets the rr and difficulty that box_for() reads.
    // attackdone is raised first so one turn picks one attack.
    user_event(0);
    if (!eng::exists<obj_growtangle>()) {
        const BoxPlace b = box_for(rr, difficulty);
        auto* g = eng::world().create<obj_growtangle>(camerax() + b.x, cameray() + b.y);
        g->maxxscale = b.w;
        g->maxyscale = b.h;
        if (b.hidden) g->sprite_index = spr("spr_nothing");
    }
    // For the wine attack the heart is not sent from here; any other attack sends it unless one is
    // already out or on its way.
    if (rr != 2 && !eng::exists<obj_moveheart>() && !eng::exists<obj_heart>()) scr_moveheart();
}

void obj_queen_enemy::dispatch() {
    if (global.mnfight != 2 || attacked != 0) return;
    const size_t s = slot();
    rtimer += 1;
    // The wave starts on frame 16. Until then the turn timer is put back to 120 each frame, so the
    // turn cannot run out before the launch replaces it with the wave's own length.
    if (rtimer != 16) {
        scr_turntimer(120);
        return;
    }
    const Launch l = launch_for(rr, difficulty, ultimateattackused);
    // The controller type is looked up by name and may be absent. The message, the timer and
    // attacked are set either way, so the turn still runs its course.
    if (eng::TypeInfo* t = eng::type_find("obj_queen_bulletcontroller")) {
        if (eng::Instance* c = scr_bulletspawner(*this, x, y, *t)) {
            bt::set(*c, "bufferattack", bufferattack ? 1 : 0);
            bt::set(*c, "type", l.type);
            // Attack 9 gets its damage and target from her: an attack value of 10 gives 50. The
            // other waves keep what the spawner and the controller set.
            if (rr == 9) {
                bt::set(*c, "damage", 5 * global.monsterat[s]);
                bt::set(*c, "target", mytarget);
            }
        }
    } else {
        eng::report_not_built("obj_queen_bulletcontroller");
    }
    global.monsterattackname[s] = l.name;
    scr_turntimer(l.timer);
    // glass_throw() has already run this frame, so the throw begins on the next one.
    if (rr == 2) {
        wineglasscon = 1;
        shieldjustwentup = 1;
    }
    if (rr != 7) eng::with<obj_ulwickplug_enemy>([](obj_ulwickplug_enemy& h) { h.alphacon = 1; });
    global.typer = 6;
    global.fc = 0;
    // The shield's return is announced before its fall if both marks are set. Both are cleared
    // together, so the one not shown is not kept for a later turn.
    const QueenLine& f = shieldjustwentup == 1   ? queen_lines::shield_up
                         : shieldjustwentdown == 1 ? queen_lines::shield_down
                                                   : queen_lines::flavour[eng::irandom(3)];
    global.battlemsg[0] = stringsetloc(f.text, f.key);
    shieldjustwentdown = shieldjustwentup = 0;
    attacked = 1;
}

// ---- drawing --------------------------------------------------------------------------

void obj_queen_enemy::menu_highlights() {
    obj_ulwickplug_enemy* h = hostage();
    if (h) h->flash = 0;
    eng::with<obj_herovrell>([](obj_herovrell& e) { e.flash = 0; });
    eng::with<obj_herozunka>([](obj_herozunka& e) { e.flash = 0; });
    eng::with<obj_heroakwen>([](obj_heroakwen& e) { e.flash = 0; });
    const bool sh = shield() != nullptr;
    const bool weak = shieldhp <= 0 || shieldacthp <= 0;
    bool lit = false;
    if (global.bmenuno == 9) {
        const int c = eng::to_int(global.bmenucoord[9][size_t(std::clamp(global.charturn, 0.0, 2.0))]);
        // Without a shield, entry 3 is RedBuster, which is aimed at her, so she keeps her own
        // flash. The clamp on charturn keeps the menu index within the three heroes.
        if (c != 4 && c != 5 && weak && !(!sh && c == 3)) lit = true;
        // DualHeal is entry 4 without a shield and entry 3 with one, as user_event(1) lays them
        // out, so the heroes flash in place of the enemy.
        if ((c == 4 && !sh) || (c == 3 && sh)) {
            eng::with<obj_heroparent>([](obj_heroparent& e) { e.flash = 1; });
            flash = 0;
        }
    }
    if (global.bmenuno == 13 && global.bmenucoord[2][size_t(std::clamp(global.charturn, 0.0, 2.0))] == 0 && weak) lit = true;
    if (lit && h) {
        h->flash = 1;
        flash = 0;
    }
}

void obj_queen_enemy::draw() {
    menu_highlights();
    const int s_drunk = spr("spr_queen_drunk"), s_throw = spr("spr_queen_throw_wineglass"),
              s_hurt = spr("spr_queen_hurt");
    const int cur = int(sprite_index);
    // Her talking pose is an asset of its own here, so she draws it herself as well: hurt by a
    // hit she would otherwise vanish until her next talk, and her closing holds it on one frame.
    const bool talking_pose = cur == spr("spr_queen_chair_1_old");
    if (cur == s_drunk || cur == s_throw || cur == s_hurt || talking_pose || (cur == int(idlesprite) && state == 3)) {
        // After defeat the frame is left alone, because ending() has chosen it: 1 for a mercy win,
        // 30 for a win by damage.
        if (!(talking_pose && talked == -1)) image_index += 1.0 / 6;
        eng::draw_sprite_ext(cur, image_index, x, y, image_xscale, image_yscale, image_angle, image_blend, image_alpha);
        if (flash == 1) {
            fsiner += 1;
            // The opacity moves between 0.2 and 1 in a cycle of about 31 frames, so the flash
            // never fades out completely.
            draw_sprite_ext_flash(cur, image_index, x, y, image_xscale, image_yscale, image_angle, eng::c_white,
                                  0.6 - 0.4 * std::cos(fsiner / 5));
        }
        // No glass object is made for her closing toast; it is drawn here at the same offset and
        // scale that a glass has in her hand before a throw.
        if (endcon > 0 && cur == s_throw)
            eng::draw_sprite_ext(spr("spr_queen_wine_box1"), 0, x + 29, y + 10, 0.4, 0.6, 0, eng::c_white, image_alpha);
    } else if (scr_queen_buffercheck()) {
        // Frozen with the wave: grey, not animating, the wheel turning over her.
        eng::draw_sprite_ext(int(idlesprite), image_index, x, y, image_xscale, image_yscale, image_angle,
                             eng::Color(unsigned(queen_grey)), image_alpha);
        eng::draw_sprite_ext(spr("spr_queen_buffering"), queen_buffer_wheel_frame(), x + 66, y + 76, 2, 2, 0,
                             eng::c_white, image_alpha);
    } else if (state == 0) {
        sprite_index = idlesprite;
        scr_enemy_drawidle_generic(*this, 1.0 / 6);
    }
    scr_enemy_flash_end(*this);
}

// ---- the ending -----------------------------------------------------------------------

void obj_queen_enemy::ending_balloon() {
    using namespace queen_lines;
    // ballooncon counts from 1 while the tables start at 0, so it must be at least 1 here. The
    // separate opening line of version 1, shown at 0, does not pass through this method.
    const QueenBalloon& b = defeat_cutscene_version == 1 ? closing1[size_t(ballooncon) - 1] : closing0[size_t(ballooncon) - 1];
    QueenLine line = b.line;
    // The second line depends on how she was beaten; the other wording is used when the hostage's
    // mercy did not pass 99.
    if (defeat_cutscene_version == 0 && ballooncon == 2 && ulwickmercy <= 99) line = closing0_hp;
    balloonend = ballooncon >= 6 ? 1 : 0;
    if (ballooncon >= 4 && defeat_cutscene_version == 1) {
        show_balloon(int(QueenSpeaker::rival), line.text, line.key, true);
    } else {
        if (ballooncon >= 5 && defeat_cutscene_version == 0) sprite_index = spr("spr_queen_chair_1_old");
        show_balloon(int(QueenSpeaker::queen), line.text, line.key, true);
    }
}

// States: 1 records the result and picks the version, 2 waits for a line to be read, 3 plays what
// belongs to the line, and 4 closes the battle. Before that, the defeat pose is held for 90
// frames.
void obj_queen_enemy::ending() {
    if (talked == -1 && endcon == 0) {
        wintimer += 1;
        sprite_index = spr("spr_queen_chair_1_old");
        image_index = ulwickmercy > 99 ? 1 : 30;
        image_speed = 0;
        if (wintimer >= 90) endcon = 1;
        return;
    }
    if (endcon == 0) return;
    obj_ulwickplug_enemy* h = hostage();
    auto jolt = [&] {
        if (h) h->shake2 = 10;
        bt::sound("snd_damage");
    };
    const bool closed = !writing() || (button3_p() && talktimer > 15);
    if (endcon == 1) {
        snd_free(global.batmusic[0]);
        user_event(3);
        const auto ok = [](double v) { return v == 2 || v == 3; };
        // Version 1 needs all three flags at 2 or 3; a single other value gives version 0.
        defeat_cutscene_version =
            ok(global.flag[enc_rivalcoaster]) && ok(global.flag[enc_rivalcity]) && ok(global.flag[enc_scene25]) ? 1 : 0;
        ballooncon = 1;
        balloonend = 0;
        talktimer = 0;
        endtimer = 0;
        if (defeat_cutscene_version == 1) {
            global.typer = 70;
            say(queen_lines::closing1_first);
            scr_enemyblcon(*this, x - 10, global.monstery[slot()], 10);
            endcon = 3;
            ballooncon = 0;
        } else {
            ending_balloon();
            ballooncon = 2;
            endcon = 2;
        }
        return;
    }
    talktimer += 1;
    if (defeat_cutscene_version == 0) {
        if (endcon == 2 && closed) {
            close_writers();
            ending_balloon();
            const double shown = ballooncon;
            // From here ballooncon names the next line, which is why later tests for the line on
            // screen use ballooncon - 1.
            ballooncon += 1;
            talktimer = 0;
            endtimer = 0;
            endcon = 3;
            if (shown != 4 && shown != 5) alarm[6] = 1;
        } else if (endcon == 3 && (ballooncon - 1 == 4 || ballooncon - 1 == 5) && endtimer == 0 && !writing()) {
            endtimer = 1;
            sprite_index = spr("spr_queen_throw_wineglass");
            bt::sound("snd_queen_refuse");
            alarm[6] = 60;
        }
    } else {
        if (endcon == 3 && ballooncon == 0) {
            // The rival jolts twice while she wonders.
            if (!writing() || endtimer > 0) {
                // Jolts fall on frames 2 and 42, and the scene moves on at 102. Once the count has
                // begun it no longer depends on the writer.
                endtimer += 1;
                if (endtimer == 2 || endtimer == 42) jolt();
                if (endtimer == 102) {
                    ballooncon = 1;
                    endtimer = 0;
                    alarm[6] = 1;
                }
            }
        } else if (endcon == 2 && extracon == 0) {
            if (!writing()) {
                extratimer += 1;
                if (extratimer == 1) jolt();
                if (extratimer >= 50) extracon = 1;
            }
        } else if (endcon == 2 && closed) {
            close_writers();
            if (ballooncon == 1) idlesprite = spr("spr_queen_chair_3_battle");
            ending_balloon();
            const double shown = ballooncon;
            ballooncon += 1;
            talktimer = 0;
            endtimer = 0;
            endcon = 3;
            if (shown != 1 && shown != 4) alarm[6] = 1;
        } else if (endcon == 3 && (ballooncon - 1 == 1 || ballooncon - 1 == 4) && (endtimer > 0 || !writing())) {
            endtimer += 1;
            if (ballooncon - 1 == 1 && h) {
                // The starting height is saved on the first frame because resty, which it comes
                // from, is overwritten by the movement below.
                if (endtimer == 1) h->savey = h->resty;
                if (endtimer >= 1 && endtimer <= 29) {
                    // Moves in a straight line and stops at 29/30 of the way. With xstart at 400,
                    // the view at 0 and 640 wide, the target x is 256, and frame 15 gives 328.
                    const double f = endtimer / 30;
                    h->x = h->xstart + (camerax() + camerawidth() / 2.5 - h->xstart) * f;
                    h->restx = h->x;
                    h->resty = h->savey + (cameray() + cameraheight() / 3.5 - h->savey) * f;
                }
                if (endtimer == 60) h->image_xscale = -h->image_xscale;
                if (endtimer == 90) alarm[6] = 1;
            } else if (ballooncon - 1 == 4) {
                if (endtimer == 1 && h) {
                    h->sprite_index = spr("spr_cutscene_25_ulwick_grab_plug");
                    jolt();
                    h->image_xscale = -h->image_xscale;
                    h->x -= 50;
                    h->restx = h->x;
                    bt::sound("snd_ulwick_grab");
                }
                if (endtimer == 30) alarm[6] = 1;
            }
        }
    }
    if (endcon == 4) {
        // Showing the last line set endtimer to 0, so zero means it is still being read. The count
        // starts once it is closed, and step 1 is acted on in that same frame.
        if (endtimer == 0) {
            if (closed) {
                close_writers();
                endtimer = 1;
            }
        } else {
            endtimer += 1;
        }
        if (defeat_cutscene_version == 0) {
            if (endtimer == 1) global.fighting = 0;
        } else {
            if (endtimer == 1) {
                bt::sound("snd_queen_flash");
                // One white pixel scaled to 999 covers the view. It starts invisible, and its id
                // is kept so the following frames can fade it.
                obj_marker* w = scr_dark_marker(-10, -10, spr("spr_pxwhite"));
                w->image_xscale = w->image_yscale = 999;
                w->depth = -99999;
                w->image_alpha = 0;
                whiteall = w->id;
            }
            if (eng::Instance* w = inst(whiteall)) {
                // In over 15 frames, full until 25, then out over 15: at 30 the value is 1 - 5/15,
                // about 0.67. It reaches 0 at 40, shortly before the battle is closed at 42.
                if (endtimer <= 15) w->image_alpha = endtimer / 15;
                else if (endtimer <= 25) w->image_alpha = 1;
                else w->image_alpha = std::max(0.0, 1 - (endtimer - 25) / 15);
            }
            if (endtimer >= 42) {
                global.fighting = 0;
                eng::with<obj_battlecontroller>([](obj_battlecontroller& c) { c.instance_destroy(); });
            }
        }
    }
}
