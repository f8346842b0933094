// How the final form's battle ends. On the main route: beaten (his HP gone) he overloads and
// flashes white; spared (his MERCY full) he dances, asks for his last string to be cut and
// falls. On the alternate route he freezes at a tenth of his HP, walls himself in, and the
// fifth call for help is answered by someone unseen. Each ending records its result and
// hands back to the scene that started the battle.
#include <algorithm>
#include <cmath>

#include "engine/base/diag.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "engine/base/mathx.h"
#include "game/battle/battle_common.h"
#include "game/battle/obj_battlecontroller.h"
#include "game/battle/present/dmgwriter.h"
#include "game/battle/turns.h"
#include "game/bosses/finalform/effects.h"
#include "game/bosses/finalform/finalform.h"
#include "game/bosses/finalform/talk.h"
#include "game/core/find.h"
#include "game/core/sound.h"
#include "game/core/view.h"
#include "game/overworld/markers.h"
#include "game/screen/afterimages.h"
#include "game/state/globals.h"
#include "game/text/obj_writer.h"
#include "game/util/names.h"

using namespace jneo_talk;

namespace {

// Runs the endings as frame-counted state machines on the boss. On the main route endcon goes from
// the wind-down (1) through the balloons (2, with 3 as a pause) to the finale (4), and alarm 6
// makes the moves out of 3. On the alternate route a timer starts the last phase, and later actcon
// steps through the closing scene, with alarm 4 adding one after each wait. The scenes behind the
// battle are found by name and steered through their fields, and the code copes when they are
// absent.
const char* const kCoasterScene = "obj_ch2_sceneex2";
const char* const kFountainScene = "obj_fountainvrell_ch2_sideb";

bool writing() { return eng::exists<obj_writer>(); }
void close_writers() {
    eng::with<obj_writer>([](obj_writer& w) { w.instance_destroy(); });
}

double num(const eng::Instance& i, const char* f) { return i.field(f).num(); }
void set(eng::Instance& i, const char* f, double v) { i.set_var(f, eng::Value(v)); }

// A full-screen cover.
eng::Instance* cover(eng::Color colour, double alpha, double depth) {
    // The marker starts at the camera's corner and is scaled by 999 so that it reaches past the
    // view. The caller keeps the id if the cover has to be faded or removed later.
    obj_marker* m = scr_dark_marker(camerax(), cameray(), spr("spr_jneo_cover"));
    m->image_xscale = m->image_yscale = 999;
    m->image_blend = colour;
    m->image_alpha = alpha;
    m->depth = depth;
    return m;
}

// The newest writer types the ending's balloon with this shake and rate.
void writer_style(double shake, double rate) {
    obj_writer* last = nullptr;
    eng::with<obj_writer>([&](obj_writer& w) { last = &w; });
    if (!last) return;
    last->shake = shake;
    // A rate of zero leaves the writer's own speed alone, so a caller can change just the shake.
    if (rate > 0) last->rate = rate;
}

}  // namespace

void obj_jubbert_neo_enemy::hand_back(const char* scene, double con_value) {
    handed_back = 1;
    // With a scene present the covers stay up, since the scene carries on from the covered screen;
    // the code below clears them when there is none.
    if (eng::Instance* sc = find_named(scene)) {
        set(*sc, "forcend", 1);
        set(*sc, "con", con_value);
        return;
    }
    // Fought without its scene (the battle tester): the battle closes itself, without rewards,
    // and takes its covers with it.
    eng::report_not_built(scene);
    for (double id : {whiteall, blackall, blackall2, blackall4})
        if (eng::Instance* c = inst(id)) c->instance_destroy();
    if (auto* c = eng::find<obj_battlecontroller>()) c->skipvictory = 1;
    // If myfight is already 7 the win is not started again.
    if (global.myfight != 7) scr_wincombat();
}

void obj_jubbert_neo_enemy::smoke_puff(double hmin, double hmax, double vmin, double vmax) {
    auto* p = eng::instance_create<obj_afterimage_grow>(x + 50, y + 80);
    p->sprite_index = spr("spr_cakesmoke");
    p->visible = false;
    p->depth = depth + 10;
    p->image_alpha = 2.5;
    p->set_hspeed(eng::random_range(hmin, hmax));
    // The bounds are swapped because the vertical speeds are negative: the caller's -1 and -8
    // become a range from -8 to -1.
    p->set_vspeed(eng::random_range(vmax, vmin));
    p->gravity = 0.5;
    p->gravity_direction = 90;
    p->friction = 0.2;
}

void obj_jubbert_neo_enemy::main_ending() {
    eng::Instance* scene = find_named(kCoasterScene);
    const size_t s = slot();
    if (endcon == 1) {
        endtimer += 1;
        if (endtimer == 1) {
            snd_free(global.batmusic[0]);
            // Records the result. The event adds money, experience and counters on each call, so
            // it must run once per battle, which the timer test ensures.
            user_event(3);
        }
        // Brings the ride to a halt over 90 frames: at frame 45 the track is at -7.5 and the city
        // at 2.5, and at frame 90 both are 0.
        if (scene && endtimer <= 90) {
            set(*scene, "trackspeed", -15 + 15 * endtimer / 90);
            set(*scene, "cityscape_speed_max", 5 - 5 * endtimer / 90);
        }
        if (endtimer == 91) {
            didwejustdie = 1;
            // The choice between the two endings is fixed here, and later steps read this field
            // instead of the MERCY value. Anything above 99 counts as spared.
            jneo_defeat_cutscene_version = global.mercymod[s] > 99 ? 1 : 0;
            put(sp_endfirst, 0);
            balloon();
            partmode = 99;
            endtimer = 0;
            endcon = 2;
            talktimer = 0;
            ballooncon = 1;
            balloonend = 0;
        }
    } else if (endcon == 2 || endcon == 3) {
        if (endcon == 2) main_ending_balloon();
        if (scene && endcon >= 2) {
            // The speeds are read after the balloon step, which may have just changed them, and
            // close a tenth of the gap each frame. When step 8 sets the track to 20 with a target
            // of -5, the same frame already moves it to 20 + (-30 - 20) * 0.1 = 15.
            const double track = num(*scene, "trackspeed"), city = num(*scene, "cityscape_speed_max");
            set(*scene, "trackspeed", track + (targetbgspeed * 6 - track) * 0.1);
            set(*scene, "cityscape_speed_max", city + (targetbgspeed - city) * 0.1);
        }
        if (jneo_defeat_cutscene_version == 1 && ballooncon == 13) {
            siner += 2;
            for (double& p : partsiner) p += 0.6;
        }
    } else if (endcon == 4) {
        if (jneo_defeat_cutscene_version == 1) spare_finale();
        else defeat_finale();
    }
}

// Moves the talk on by one balloon once the current one has closed. ballooncon is the step about
// to be shown, from 1 to 13, and entry step - 1 of the chosen chain is its text. Each pass ends by
// setting endcon to 3, which keeps this method from running until alarm 6 sets endcon back to 2 or
// on to 4.
void obj_jubbert_neo_enemy::main_ending_balloon() {
    eng::Instance* scene = find_named(kCoasterScene);
    const bool spare = jneo_defeat_cutscene_version == 1;
    talktimer += 1;
    if (spare && scene) {
        const double flash = num(*scene, "shop_jubbert_bg_con");
        if (flash == 1 || flash == 2) return;
    }
    if (!balloon_closed()) return;
    const int step = eng::to_int(ballooncon);
    // ballooncon stays at 7 here, so the same step is tried again. The early return above holds it
    // while the scene's value is 1 or 2, and at 3 the talk goes on.
    if (spare && step == 7 && scene && num(*scene, "shop_jubbert_bg_con") < 3) {
        // The shop behind flashes first; the next balloon waits for it.
        close_writers();
        set(*scene, "shop_jubbert_bg_con", 1);
        return;
    }
    close_writers();
    const Speech chain = spare ? sp_spare : sp_defeat;
    put(chain, step - 1);
    if (!spare) {
        auto pitch = [&](double p) {
            // The handle is negative while no loop is playing, and then there is nothing to pitch.
            if (overpower_sound >= 0) snd_pitch(overpower_sound, p);
        };
        switch (step) {
        case 1:
            partmode = 40;
            shocktimer = 9999;
            hurttimer2 = 10;
            break;
        case 2: case 3: case 4:
            shocktimer = 9999;
            hurttimer2 = 10;
            break;
        case 5:
            shockthreshold = 10;
            hurttimer2 = 20;
            snd_play_name("snd_damage");
            dontchangepose = 0;
            smokethreshold = 10;
            partmode = 40;
            for (int k = 0; k < 6; ++k) smoke_puff(2, 10, -1, -8);
            break;
        case 8:
            // From this step to 13 the strain builds: the pitch climbs by 0.2 a step from 0.3 to
            // 1.3, and the target speed falls by 4 a step from -5 to -25. The finale takes the
            // pitch on from 1.3, so the two must agree.
            if (eng::Instance* sc = find_named(kCoasterScene)) set(*sc, "trackspeed", 20);
            shockthreshold = 10;
            hurttimer2 = 10;
            overpower_sound = snd_loop(snd_find("snd_jneo_overpower"));
            pitch(0.3);
            targetbgspeed = -5;
            break;
        case 9: shockthreshold = 5, pitch(0.5), targetbgspeed = -9, smokethreshold = 1; break;
        case 10: shockthreshold = 3, pitch(0.7), targetbgspeed = -13; break;
        case 11: shockthreshold = 2, pitch(0.9), targetbgspeed = -17; break;
        case 12: shockthreshold = 1, pitch(1.1), targetbgspeed = -21; break;
        case 13: shocktimer = 1, pitch(1.3), targetbgspeed = -25; break;
        default: break;
        }
    } else {
        switch (step) {
        case 1: headendcon = 1, partmode = 1; break;
        case 3: headendcon = 2, partmode = 1; break;
        case 4: headendcon = 3, partmode = 1; break;
        case 6: headendcon = 2, partmode = 99; break;
        case 7:
            headendcon = 3;
            // The old song is freed before its slot is reused; slot 0 holds the loaded song and
            // slot 1 the playing loop.
            snd_free(global.currentsong[0]);
            global.currentsong[0] = snd_init("jubbert_happy.ogg");
            global.currentsong[1] = mus_loop(global.currentsong[0]);
            partmode = 36;
            break;
        case 12: partmode = 36; break;
        case 13:
            partmode = 36;
            dancealtcon = 2;
            break;
        default: break;
        }
    }
    const bool last = step >= 13;
    // balloonend tells alarm 6 whether another balloon follows (endcon 2) or the finale starts
    // (endcon 4).
    ballooncon = last ? 0 : step + 1;
    balloonend = last ? 1 : 0;
    balloon();
    // ballooncon already names the next step here, so 8 and up means the balloons shown by steps 7
    // to 12. The later calls come second on purpose: they replace this style for the closing
    // balloons.
    if (ballooncon >= 8) writer_style(2, 0);
    if (!spare && last) writer_style(3, 3);
    if (spare && (ballooncon == 13 || last)) writer_style(3, 3);
    endcon = 3;
    alarm[6] = 1;
}

void obj_jubbert_neo_enemy::defeat_finale() {
    // The last text has to be gone before the count starts; after that, writers no longer hold it
    // up.
    if (writing() && endtimer == 0) return;
    endtimer += 1;
    // Raises the pitch from 1.3 to 2.0 over 90 frames, with 1.65 at the middle.
    if (endtimer <= 90 && overpower_sound >= 0) snd_pitch(overpower_sound, 1.3 + 0.7 * endtimer / 90);
    if (endtimer == 120) {
        violentendflash = 1;
        // Skips ahead, so the white cover comes 11 frames after the flash begins rather than 31.
        endtimer = 140;
    }
    if (endtimer == 151) {
        if (overpower_sound >= 0) snd_stop(overpower_sound);
        overpower_sound = -1;
        eng::with<obj_afterimage_grow>([](obj_afterimage_grow& p) { p.instance_destroy(); });
        snd_play_name("snd_jneo_flashbang");
        whiteall = cover(eng::c_white, 0, 0)->id;
    }
    // Fades the white in over 11 frames, from 1/11 at 151 to 1 at 161. The black cover below takes
    // 30 frames and lies in front because its depth is lower.
    if (endtimer >= 151 && endtimer <= 161)
        if (eng::Instance* c = inst(whiteall)) c->image_alpha = (endtimer - 150) / 11;
    if (endtimer == 300) blackall = cover(eng::c_black, 0, -1)->id;
    if (endtimer >= 301 && endtimer <= 330)
        if (eng::Instance* c = inst(blackall)) c->image_alpha = (endtimer - 300) / 30;
    if (endtimer == 331) {
        // A fallen hero gets 1 HP, so nobody goes into the scene after the battle at zero or
        // below.
        for (size_t c = 1; c <= 3; ++c)
            if (global.hp[c] < 1) global.hp[c] = 1;
        hand_back(kCoasterScene, 13);
    }
}

void obj_jubbert_neo_enemy::spare_finale() {
    eng::Instance* scene = find_named(kCoasterScene);
    // While the last balloon is still up he dances faster than before it: 3 and 0.9 a frame,
    // against 2 and 0.6 in the step before.
    if (ballooncon == 0 && endtimer == 0) {
        siner += 3;
        for (double& p : partsiner) p += 0.9;
    }
    if (writing() && endtimer == 0) return;
    endtimer += 1;
    if (endtimer == 1) {
        snd_free(global.currentsong[0]);
        snd_play_name("snd_jneo_stop");
        snd_play_name("snd_damage");
        blackall4 = cover(eng::c_black, 0.5, scene ? scene->depth - 1 : depth + 1)->id;
        auto* cut = eng::instance_create<obj_jneo_vine_cut>(x, y);
        // These are the ends of front string 4 written out: 20 and 32 are the 5 * 4 and 8 * 4 of
        // front_bottom_x and front_top_x. The sway differs slightly, 1.8 wide and over 25.
        cut->x1 = x + partx[4] + partxoff[4] / 1.2 + 20 + 1.8 * std::sin(partsiner[4] / 25);
        cut->x2 = x + partx[4] + partxoff[4] / 1.5 + 32;
        cut->y1 = y + party[4] - 10 + partyoff[4];
        cut->y2 = -400;
        cut->depth = depth + 1;
        // The cut effect looks up its bottom height by this number on each frame, so it must name
        // the same string as the ends above.
        cut->vineid = 4;
        auto* spark = eng::instance_create<obj_jneo_vine_weak>(x + partx[4] + partxoff[4] / 1.2 + 16, y - 35);
        spark->depth = depth - 5;
        lastwirecon = 3;
        partmode = 99;
        if (scene) {
            set(*scene, "cityscape_speed_max", 0);
            set(*scene, "cityscape_speed", 0);
            set(*scene, "trackspeed", 0);
        }
    }
    if (endtimer == 91) {
        // Lifts him in front of the black cover made next, so he is seen alone against black until
        // the cover at 330, whose depth is lower still, hides him too.
        depth = -99999;
        blackall = cover(eng::c_black, 1, 0)->id;
        partmode = 43;
    }
    if (endtimer == 330) blackall2 = cover(eng::c_black, 1, -999999)->id;
    if (endtimer == 450) {
        for (size_t c = 1; c <= 3; ++c)
            if (global.hp[c] < 1) global.hp[c] = 1;
        hand_back(kCoasterScene, 13);
    }
}

// ---- the alternate route --------------------------------------------------------------------

void obj_jubbert_neo_enemy::alternate_ending() {
    const size_t s = slot();
    // Starts in the enemy's talk at a tenth of his HP or less, so 100 of 1000 is enough. After
    // that talked == -1 keeps the count running whatever the phase.
    if (!((scr_isphase("enemytalk") && global.monsterhp[s] <= global.monstermaxhp[s] * 0.1) || talked == -1)) return;
    weirdpathendtimer += 1;
    if (weirdpathendtimer == 1) {
        talked = -1;
        partmode = 99;
        mus_volume(global.batmusic[1], 0, 30);
    }
    if (weirdpathendtimer == 91) {
        talked = 0;
        // From here on the attack choice gives attack 5. The timer may run past 91, but no test
        // matches again, so this happens once.
        weirdpathendcon = 1;
    }
}

void obj_jubbert_neo_enemy::last_sequence() {
    if (weirdpathendcon == 6) {
        partmode = 40;
        dontchangepose = 0;
    }
    if (actcon < 95 || actcon > 120) return;
    talktimer += 1;
    auto say = [&](Speech line, double next, double frames) {
        close_writers();
        put(line, 0);
        balloon();
        talktimer = 0;
        actcon = next;
        alarm[4] = frames;
    };
    // Shows a hit of 684 to 704 without touching his HP. The depth puts the number in front of the
    // black cover at -99999.
    auto number = [&](double dx, double dy) {
        auto* n = eng::instance_create<obj_dmgwriter>(x + dx, y + dy);
        n->damage = 684 + eng::irandom(20);
        n->type = 6;
        n->depth = -999999;
    };
    const double laugh = snd_find("snd_jneo_laugh");
    // actcon can hold halves, so it is doubled before it becomes an integer: 96 gives 192, while
    // 96.5 would give 193 and match nothing. Even steps act and set the next odd one, and alarm 4
    // then adds one to reach the next even step.
    switch (eng::to_int(actcon * 2)) {
    case 192:
        if (!writing()) say(sp_last96, 97, 1);
        break;
    case 196:
        if (balloon_closed()) say(sp_last98, 99, 1);
        break;
    case 200:
        if (balloon_closed()) {
            say(sp_last100, 101, 1);
            snd_play(laugh);
            laughtimer = 0;
        }
        break;
    case 204:
        if (balloon_closed()) {
            say(sp_last102, 103, 15);
            snd_stop(laugh);
            partmode = 1;
        }
        break;
    case 208:
        if (balloon_closed()) say(sp_last104, 105, 15);
        break;
    case 212:
        if (balloon_closed()) {
            close_writers();
            partmode = 41;
            laughtimer = 0;
            snd_free(global.currentsong[0]);
            actcon = 107;
            alarm[4] = 120;
        }
        break;
    case 214:
        // The alarm counts down from 120, so the laugh runs for about half of it before the pose
        // freezes. The test above zero leaves out an alarm that is not running.
        if (alarm[4] > 0 && alarm[4] < 62) {
            headforceframe = 2;
            partrot[5] = 30;
            partmode = 99;
            snd_stop(laugh);
        }
        break;
    case 216:
        if (!writing()) {
            partmode = 99;
            headforceframe = 2;
            say(sp_last108, 109, 40);
        }
        break;
    case 220:
        if (balloon_closed()) {
            actcon = 111;
            snd_play_name("snd_jneo_whisper");
            close_writers();
            eng::Instance* c = cover(eng::c_black, 1, -99999);
            // The scene takes over the cover if it exists; otherwise the boss keeps the id and
            // removes the cover himself at step 120.
            if (eng::Instance* sc = find_named(kFountainScene)) set(*sc, "blackall", c->id);
            else blackall = c->id;
            alarm[4] = 60;
        }
        break;
    case 224:
        actcon = 113;
        snd_play_name("snd_jneo_strike");
        alarm[4] = 12;
        break;
    case 228:
        actcon = 115;
        snd_play_name("snd_damage");
        number(64, 62);
        alarm[4] = 3;
        break;
    case 232:
        actcon = 117;
        // The previous hit sound is stopped first, so the quick blows stay separate instead of
        // piling up.
        snd_stop(snd_find("snd_damage"));
        snd_play_name("snd_damage");
        number(84, 90);
        alarm[4] = 3;
        break;
    case 236:
        actcon = 119;
        snd_stop(snd_find("snd_damage"));
        snd_play_name("snd_damage");
        number(66, 119);
        alarm[4] = 1;
        break;
    case 240:
        // Leaves the 95 to 120 range, so the result below is recorded once.
        actcon = 121;
        user_event(3);
        if (auto* c = eng::find<obj_battlecontroller>()) c->skipvictory = 1;
        global.fighting = 0;
        if (eng::Instance* sc = find_named(kFountainScene)) {
            set(*sc, "forcend", 1);
            set(*sc, "con", 21);
        } else {
            eng::report_not_built(kFountainScene);
            if (eng::Instance* c = inst(blackall)) c->instance_destroy();
        }
        handed_back = 1;
        scr_wincombat();
        break;
    default: break;
    }
}
