/*
 * Runs a scripted two-lesson fight. talk() picks the next line from battlestate, sparecon and
 * pacifycon, and after_talk() waits for the text to close and decides what follows. battlestate
 * goes from 0 to 1 when the first lesson is told, to 2 when a spare is staged and to 3 when the
 * second lesson is told. acts() plays the chosen ACT and leaves the timing of the shave to alarms
 * 2, 3 and 1. draw() rebuilds the face each frame from flag[writercue] and shaved, so the other
 * methods change his look through those two.
 */
#include "game/enemies/dojo/obj_dojo_spareenemy.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/assets/sprite.h"
#include "engine/base/mathx.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "engine/render/draw.h"
#include "game/battle/act.h"
#include "game/battle/battle_start.h"
#include "game/battle/battletext.h"
#include "game/battle/enemy/speech.h"
#include "game/battle/enemy/targeting.h"
#include "game/battle/mercy.h"
#include "game/battle/present/exits.h"
#include "game/battle/turns.h"
#include "game/core/flags.h"
#include "game/core/sound.h"
#include "game/overworld/markers.h"
#include "game/screen/afterimages.h"
#include "game/state/globals.h"
#include "game/text/msg.h"
#include "game/text/obj_writer.h"
#include "game/util/names.h"

VEL_REGISTER(obj_dojo_spareenemy) {}
VEL_REGISTER(obj_dojo_shaveeffect) {}

namespace {

// Open text is the common gate: after_talk() and acts() both hold their next step until no
// obj_writer is left.
bool writing() { return eng::exists<obj_writer>(); }

// Poses by writer cue: 0 normal, 1 and 3 two more, 2 shocked (also the hurt look).
const char* const kPoses[4] = {"spr_dojo_spare_idle", "spr_dojo_spare_pose1", "spr_dojo_spare_shock",
                               "spr_dojo_spare_pose3"};
const char* const kShavedPoses[4] = {"spr_dojo_spare_idle_shaved", "spr_dojo_spare_pose1_shaved",
                                     "spr_dojo_spare_shock_shaved", "spr_dojo_spare_pose3_shaved"};

void fade_overlay() {
    eng::with<obj_darkener>([](obj_darkener& d) { d.darken = 0; });
}

}  // namespace

// The cue is clamped before it indexes a table, so 7 gives pose 3 and -1 gives pose 0. Both tables
// must keep the same order, because shaving swaps the table and keeps the cue.
int obj_dojo_spareenemy::pose_sprite(int cue, bool shaved_face) const {
    const int c = std::clamp(cue, 0, 3);
    return spr(shaved_face ? kShavedPoses[c] : kPoses[c]);
}

void obj_dojo_spareenemy::create() {
    scr_enemy_object_init(*this);
    talkmax = 90;
    animspeed = 1.0 / 6;
    image_speed = animspeed;
    idlesprite = sparedsprite = pose_sprite(0, false);
    hurtsprite = pose_sprite(2, false);
    sprite_index = int(idlesprite);
    custom_draw_example = 0;
}

// The cue sits in a global flag that outlives this instance, so it goes back to 0 when he is
// removed.
void obj_dojo_spareenemy::cleanup() { global.flag[writercue] = 0; }

void obj_dojo_spareenemy::user_event(int n) {
    if (n == 12) scr_enemy_setup_generic(*this);
    else obj_monsterparent::user_event(n);
}

// Alarm 0 resumes the fight after the staged spare. Alarms 2, 3 and 1 time the shave: acts() sets
// alarm 2 to 20 at the slash, and alarm 2 then starts the other two, so the new pose comes 40
// frames after the slash and the ACT is released at 60.
void obj_dojo_spareenemy::alarm_event(int n) {
    const size_t s = slot();
    switch (n) {
        case 0: global.mnfight = 1; break;
        case 1:
            // acts() calls scr_nextact() on actcon 1, so this is what lets the turn go on after a
            // shave.
            actcon = 1;
            scr_act_charsprite_end(*this);
            break;
        case 2: {
            scr_mercyadd(double(s), 100);
            snd_play_name_x("snd_dojo_shine", 1, 1.5);
            animspeed = 0;
            shaved = true;
            global.flag[writercue] = 0;
            // draw() refreshes idlesprite and hurtsprite but not sparedsprite, so the spared look
            // stays as create() or these alarms last set it.
            sparedsprite = pose_sprite(0, true);
            hurtsprite = pose_sprite(2, true);
            static const std::array<std::array<double, 2>, 13> at = {{{22, 32}, {46, 32}, {24, 34}, {28, 34},
                                                                      {32, 34}, {36, 34}, {40, 34}, {44, 34},
                                                                      {26, 36}, {42, 36}, {30, 38}, {34, 38},
                                                                      {38, 38}}};
            std::array<int, 13> order{};
            for (int i = 0; i < 13; ++i) order[size_t(i)] = i;
            // Shuffles which spot goes with which index. The sparkle delay below grows with the
            // index, so the pieces vanish in random order over the face and not from left to
            // right.
            for (int i = 12; i > 0; --i) std::swap(order[size_t(i)], order[size_t(eng::irandom(i))]);
            // Takes the fraction of siner, doubled, as a vertical shift of less than 2 pixels;
            // siner 3.25 gives 0.5.
            const double bob = 2 * std::fmod(siner, 1.0);
            for (int i = 0; i < 13; ++i) {
                const auto& p = at[size_t(order[size_t(i)])];
                obj_dojo_shaveeffect* e = eng::instance_create<obj_dojo_shaveeffect>(x + p[0], y + bob + p[1]);
                // A piece sparkles when its timer reaches 8. Before the random part, piece 0
                // starts at -5 and needs 13 counts, and piece 12 starts at -17 and needs 25.
                e->sparkle_timer = -i - 5 + eng::irandom(2);
            }
            alarm[3] = 20;
            alarm[1] = 40;
            break;
        }
        case 3:
            global.flag[writercue] = 1;
            sparedsprite = pose_sprite(1, true);
            animspeed = 1.0 / 6;
            break;
        case 4: con += 1; break;
        default: break;
    }
}

void obj_dojo_spareenemy::step() {
    const size_t s = slot();
    if (ambushed == 0) {
        scr_ambush();
        ambushed = 1;
    }
    // 8 is the pause that after_talk() sets for the staged spare. Talk and ACTs both stop here
    // until alarm 0 puts mnfight back to 1.
    if (global.mnfight == 8) return;
    if (global.monster[s] == 1 && scr_isphase("enemytalk")) {
        if (talked == 0) talk();
        else after_talk();
        // after_talk() destroys the instance when he has been pacified, so acts() must not run
        // after that.
        if (!is_alive()) return;
    }
    if (global.myfight == 3) acts();
}

// Chooses one message per call, in order of priority: the reaction to the check, then a spare or a
// pacify, then the lesson that battlestate has reached. Setting talked to a nonzero value stops
// step() from calling it again until after_talk() clears it.
void obj_dojo_spareenemy::talk() {
    const size_t s = slot();
    global.typer = 50;
    bool balloon = true;
    if (checkreact) {
        global.flag[writercue] = 2;
        msgsetloc(0, "\\M2* That text was the wrong ACT! Don't listen to it!/%", "obj_dojo_spareenemy_checkreact");
        checkreact = false;
    } else if (sparecon == 1) {
        msgsetloc(0, "* Boss! You're sparing me! How delightful!/%", "obj_dojo_spareenemy_spared");
    } else if (pacifycon == 1) {
        msgsetloc(0, "* Well done, boss!/", "obj_dojo_spareenemy_pacified_0");
        msgnextloc("* Sparing enemies right away makes battles faster!/%", "obj_dojo_spareenemy_pacified_1");
    } else if (battlestate == 0) {
        msgsetloc(0, "* Boss! ACT and SPARE can be used in the same turn!/", "obj_dojo_spareenemy_lesson1_0");
        msgnextloc("* If your ACT will give 100`% mercy.../", "obj_dojo_spareenemy_lesson1_1");
        msgnextloc("* ... have Zunka or Akwen SPARE in that same turn!/", "obj_dojo_spareenemy_lesson1_2");
        msgnextloc("* Go on, try it!/%", "obj_dojo_spareenemy_lesson1_3");
        battlestate = 1;
    } else if (battlestate == 1) {
        global.battlemsg[0] =
            stringsetloc("* Snaplet Ned looks vulnerable to ACTing and SPAREing in the same turn.",
                         "obj_dojo_spareenemy_menu_1");
        // Second half of the regrowth. The branch below shows the narration and sets sparecon to
        // -1, after_talk() clears talked without ending the turn, and talk() comes back here for
        // his own line. The count stops at 99.
        if (sparecon == -1) {
            beardcount = std::min(99.0, beardcount + 1);
            global.flag[writercue] = 2;
            msgsetsubloc(0, "\\M2* My stubble! It's a shadow of ~1 o'clock!/%", int(beardcount),
                         "obj_dojo_spareenemy_beard_0");
            // Mercy left over at this point means that he was shaved but not spared in the same
            // turn. Adding the negative of the current value takes back exactly what he had.
            sparecon = 0;
        } else if (global.mercymod[s] > 0) {
            scr_mercyadd(double(s), -global.mercymod[s]);
            shaved = false;
            global.flag[writercue] = 1;
            msgsetloc(0, "\\M1* (Snaplet Ned's stubble grew back.)/%", "obj_dojo_spareenemy_regrew");
            scr_battletext_default(*this);
            sparecon = -1;
            balloon = false;
        } else {
            msgsetloc(0, "* ACT and SPARE have to be in the same turn!/%", "obj_dojo_spareenemy_sameturn");
        }
    } else if (battlestate == 2) {
        global.battlemsg[0] =
            stringsetloc("* Snaplet Ned looks like he could use a bedtime story.", "obj_dojo_spareenemy_menu_2");
        global.mercymod[s] = 0;
        msgsetloc(0, "\\M2* It works the same with making an enemy TIRED!/", "obj_dojo_spareenemy_lesson2_0");
        msgnextloc("\\M0* If an ACT makes an enemy TIRED^1, use Akwen's PACIFY right away!/",
                   "obj_dojo_spareenemy_lesson2_1");
        if (global.tension < 40) {
            msgnextloc("* PACIFY is MAGIC^1, so it needs TP./", "obj_dojo_spareenemy_lesson2_2");
            msgnextloc("* DEFEND for a turn to gain some!/%", "obj_dojo_spareenemy_lesson2_3");
        } else {
            msgnextloc("* Show me!/%", "obj_dojo_spareenemy_lesson2_4");
        }
        battlestate = 3;
        // Puts the story in the ACT slot that held the shave. acts() tells the two apart by
        // battlestate, as both arrive as acting 2.
        global.actname[s][1] = stringsetloc("SleepyStory", "obj_dojo_spareenemy_act_sleepystory");
        global.actdesc[s][1] = " ";
        global.actactor[s][1] = 2;
        global.actsimul[s][1] = 1;
    } else {
        // Tired but not pacified in the same turn: the status is cleared and talked becomes -1, so
        // that after_talk() calls for a second pass, which gives the hint in a balloon.
        if (global.monsterstatus[s] == 1) {
            msgsetloc(0, "* (Snaplet Ned drank some coffee and stopped being TIRED.)/%", "obj_dojo_spareenemy_coffee");
            scr_battletext_default(*this);
            pacifycon = -1;
            global.monstercomment[s] = "";
            global.monsterstatus[s] = 0;
            // Undoes the halving done by the bedtime story: 1/6 goes to 1/12 and back to 1/6.
            animspeed *= 2;
            balloon = false;
        } else {
            if (global.tension < 40 && pacifycon != -2)
                msgsetloc(0, "* DEFEND to get the TP for PACIFY!/%", "obj_dojo_spareenemy_hint_defend");
            else
                msgsetloc(0, "* Make me TIRED^1, then PACIFY me!/%", "obj_dojo_spareenemy_hint_pacify");
            pacifycon = 0;
        }
    }
    // Narration has already been sent to the battle text box by its own branch, so it gets no
    // balloon.
    if (balloon && sparecon != -1 && pacifycon != -1) scr_enemyblcon(*this, x - 10, y + 30, 10);
    talked = pacifycon == -1 ? -1 : 1;
    talktimer = 0;
}

void obj_dojo_spareenemy::after_talk() {
    // At least 15 frames must pass, even if the text is closed sooner.
    if (talktimer < 15) talktimer += 1;
    if (talktimer < 15 || writing()) return;
    if (talked == -1) {
        talked = 0;
        return;
    }
    global.flag[writercue] = 0;
    if (sparecon == -1) {
        talked = 0;
        return;
    }
    // The spare is only staged: he stays in the fight, his mercy is cleared and the turn is not
    // ended. After 90 frames alarm 0 lifts the pause, and with talked at 0 the next talk() opens
    // lesson two.
    if (sparecon == 1) {
        sparecon = 0;
        scr_fakespare(*this);
        battlestate = 2;
        alarm[0] = 90;
        talked = 0;
        global.mnfight = 8;
        global.mercymod[slot()] = 0;
        return;
    }
    if (pacifycon == 1) {
        scr_spareanim(*this);
        scr_recruit(*this);
        scr_monsterdefeat(*this);
        instance_destroy();
        scr_mnendturn();
        fade_overlay();
        return;
    }
    fade_overlay();
    scr_mnendturn();
}

// actcon is the progress of the ACT: 0 not begun, 1 waiting for the text to close before the next
// act, 2 shave text open, 3 slash playing. State 3 matches no test here, so only alarm 1 leads out
// of it.
void obj_dojo_spareenemy::acts() {
    if (acting == 1 && actcon == 0) {
        actcon = 1;
        msgsetloc(0, "* SNAPLET NED - AT 8 DF 0&* Says beating him up gets you his life savings./%",
                  "obj_dojo_spareenemy_check");
        scr_battletext_default(*this);
        checkreact = true;
    }
    if (acting == 2 && actcon == 0 && battlestate < 2) {
        shavesprite = scr_act_charsprite(*this, "vrell", spr("spr_vrellb_shave"), 0, 0);
        msgsetloc(0, "* You shaved Snaplet Ned's stubble!/%", "obj_dojo_spareenemy_shave");
        scr_battletext_default(*this);
        actcon = 2;
    }
    if (acting == 2 && actcon == 0 && battlestate >= 2) {
        msgsetloc(0, "* Zunka told a bedtime story. Snaplet Ned became TIRED!/%", "obj_dojo_spareenemy_story");
        scr_battletext_default(*this);
        animspeed /= 2;
        snd_play_name("snd_dojo_yawn");
        actcon = 1;
        scr_monster_make_tired(int(slot()));
    }
    if (actcon == 2 && !writing()) {
        actcon = 3;
        // The character sprite is looked up by id, as it may be gone by the time the text closes.
        if (eng::Instance* m = eng::world().find_id(int(shavesprite))) {
            m->sprite_index = spr("spr_vrellb_attack");
            m->image_index = 0;
            m->image_speed = 1;
        }
        alarm[2] = 20;
        snd_play_name_x("snd_dojo_slash", 1, 1.5);
        animspeed = 0;
        if (obj_animation* a = eng::instance_create<obj_animation>(x + 34, y + 38)) {
            a->sprite_index = spr("spr_attack_cut1");
            a->image_xscale = a->image_yscale = 0.25;
            a->image_speed = 1.0 / 3;
            a->depth = depth - 1;
        }
    }
    if (actcon == 1 && !writing()) scr_nextact();
}

void obj_dojo_spareenemy::draw() {
    const size_t s = slot();
    const int cue = eng::to_int(global.flag[writercue]);
    idlesprite = pose_sprite(cue, shaved);
    hurtsprite = pose_sprite(2, shaved);
    if (state == 3) {
        scr_enemyhurt_tired_after_damage(*this, 0.5);
        hurttimer -= 1;
        if (hurttimer < 0) {
            state = 0;
        } else {
            // Defeated by the hit: a launch animation takes over his sprite and scale, and the
            // method returns because the instance is destroyed.
            if (global.monster[s] == 0) {
                if (obj_launchanim* l = eng::instance_create<obj_launchanim>(x, y)) {
                    l->sprite_index = int(hurtsprite);
                    l->image_index = 0;
                    l->image_xscale = image_xscale;
                    l->image_yscale = image_yscale;
                }
                instance_destroy();
                return;
            }
            // Every second frame the shake loses one pixel and changes side, so 9 goes to -8, then
            // 7, and settles at 0.
            hurtshake += 1;
            if (hurtshake > 1) {
                if (shakex > 0) shakex -= 1;
                if (shakex < 0) shakex += 1;
                shakex = -shakex;
                hurtshake = 0;
            }
            eng::draw_sprite_ext(int(hurtsprite), 0, x + shakex + hurtspriteoffx, y + hurtspriteoffy, 2, 2, 0,
                                 eng::c_white, 1);
        }
    }
    scr_enemy_drawidle_generic(*this, animspeed);
    scr_enemy_flash_end(*this);
}

// ---- the stubble pieces ----

void obj_dojo_shaveeffect::create() {
    sprite_index = spr("spr_dojo_stubble");
    image_speed = 0;
    image_xscale = image_yscale = 2;
    image_blend = eng::Color(0x643F28);
    end_speed = eng::random_range(0.1, 0.2);
    blend_timer = -0.6;
    wait = true;
    if (obj_dojo_spareenemy* e = eng::find<obj_dojo_spareenemy>()) {
        // The centre uses the sprite's unscaled size. Each piece later flies along the line from
        // this point through its own position.
        const eng::Sprite* sp = eng::sprite_info(e->sprite_index);
        cx = e->x + (sp ? sp->width : 0) / 2.0;
        cy = e->y + (sp ? sp->height : 0) / 2.0;
        depth = e->depth - 1;
    } else {
        cx = x;
        cy = y;
    }
    // The launch waits for the alarm. Until then wait must hold step() back, because friction is
    // still 0 and the sparkle count would start too early.
    alarm[0] = 1;
}

void obj_dojo_shaveeffect::alarm_event(int n) {
    if (n != 0) return;
    set_direction(eng::point_direction(cx, cy, x, y));
    set_speed(eng::random_range(15, 18));
    friction = eng::random_range(2, 3);
    wait = false;
}

void obj_dojo_shaveeffect::step() {
    if (wait) return;
    // Friction brakes the piece until it is as slow as end_speed. Friction is then removed so that
    // the slow drift lasts, and its being 0 is also the signal to count towards the sparkle.
    if (friction > 0 && speed() <= end_speed) {
        set_speed(end_speed);
        friction = 0;
    }
    if (friction == 0) {
        sparkle_timer += 1;
        // Starting the animation also sets the end of the piece, since animation_end() destroys
        // it.
        if (sparkle_timer == 8) image_speed = 1;
    }
}

void obj_dojo_shaveeffect::draw() {
    eng::draw_sprite_ext(sprite_index, image_index, x, y, image_xscale, image_yscale, 0, image_blend, image_alpha);
    // From -0.6 the first two draws reach -0.35 and -0.1 and add no white. The third gives 0.15,
    // and the seventh reaches 1.15, which is capped at 1.
    if (blend_timer < 1) blend_timer += 0.25;
    if (blend_timer > 0) {
        // The fog paints the sprite's shape in plain white, and it must be switched off again or
        // later drawing would be white too.
        eng::set_fog(true, eng::c_white);
        eng::draw_sprite_ext(sprite_index, image_index, x, y, image_xscale, image_yscale, 0, eng::c_white,
                             std::min(1.0, blend_timer));
        eng::set_fog(false);
    }
}
