/*
 * Sets up the four party heroes and runs them through a battle. Creation copies one row of a pose
 * table into the instance; after that draw does most of the work, choosing a sprite and image from
 * the hero's state, its slot's faceaction and its HP, and moving the timers on. An attack, spell
 * or item state starts an alarm from draw, and the alarm hands the effect over to the battle
 * rules. The slot in myself links a hero to the shared globals, which this code both reads and
 * changes.
 */
#include "game/battle/present/heroes.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/assets/sprite.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "engine/render/draw_sprite.h"
#include "game/battle/fight.h"
#include "game/battle/present/ivranavictory.h"
#include "game/battle/present/present_util.h"
#include "game/battle/spells.h"
#include "game/core/find.h"
#include "game/state/globals.h"
#include "game/core/sideb.h"
#include "game/screen/afterimages.h"

VEL_REGISTER(obj_heroparent) {}
VEL_REGISTER(obj_herovrell) {}
VEL_REGISTER(obj_herozunka) {}
VEL_REGISTER(obj_heroakwen) {}
VEL_REGISTER(obj_heroivrana) {}

eng::TypeInfo* battle_hero_type(int char_id) {
    switch (char_id) {
        case 1: return &obj_herovrell::static_type();
        case 2: return &obj_herozunka::static_type();
        case 3: return &obj_heroakwen::static_type();
        case 4: return &obj_heroivrana::static_type();
        default: return nullptr;
    }
}

namespace {
// The battle poses of one hero, and its drawn size and the last image of each animation.
struct Poses {
    const char* field;  // the field sprite shown after the victory pose
    double w, h;
    double attack, item, defend, act, actreturn, spell;
    const char* idle; const char* actready; const char* act_; const char* hurt; const char* defend_;
    const char* attackready; const char* attack_; const char* item_; const char* itemready;
    const char* spellready; const char* spell_; const char* defeat; const char* victory;
    // Variants: Zunka unarmed (idle, ready, swing); Ivrana's alternative and side-route poses.
    const char* v1; const char* v2; const char* v3; const char* v4; const char* v5;
};
// Rows are filled by position, so a field inserted into Poses shifts the values after it, and the
// row order must match the index create() works out. Ivrana's defend value is 0, which keeps her
// defend pose on its first image until the side-route setup raises it to 5.
constexpr Poses poses[4] = {
    {"spr_vrellr_dark", 68, 74, 6, 6, 5, 7, 10, 10,
     "spr_vrellb_idle", "spr_vrellb_actready", "spr_vrellb_act",
     "spr_vrellb_hurt", "spr_vrellb_defend", "spr_vrellb_attackready",
     "spr_vrellb_attack", "spr_vrellb_item", "spr_vrellb_itemready",
     "spr_vrellb_spellready", "spr_vrellb_spell", "spr_vrellb_defeat",
     "spr_vrellb_victory",
     nullptr, nullptr, nullptr, nullptr, nullptr},
    {"spr_zunka_walk_right_dw", 70, 82, 5, 5, 5, 7, 10, 8,
     "spr_zunkab_idle", "spr_zunkab_actready", "spr_zunkab_act",
     "spr_zunkab_hurt", "spr_zunkab_defend", "spr_zunkab_attackready",
     "spr_zunkab_attack", "spr_zunkab_item", "spr_zunkab_itemready",
     "spr_zunkab_spellready", "spr_zunkab_spell", "spr_zunkab_defeat",
     "spr_zunkab_victory",
     "spr_zunkab_idle_unarmed", "spr_zunkab_attackready_unarmed", "spr_zunkab_attack_unarmed", nullptr, nullptr},
    {"spr_akwen_walk_right", 52, 86, 6, 6, 7, 8, 12, 10,
     "spr_akwenb_idle", "spr_akwenb_actready", "spr_akwenb_act",
     "spr_akwenb_hurt", "spr_akwenb_defend", "spr_akwenb_attackready",
     "spr_akwenb_attack", "spr_akwenb_item", "spr_akwenb_itemready",
     "spr_akwenb_spellready", "spr_akwenb_spell", "spr_akwenb_defeat",
     "spr_akwenb_victory",
     nullptr, nullptr, nullptr, nullptr, nullptr},
    {"spr_ivrana_walk_right_dw", 52, 86, 4, 9, 0, 7, 11, 6,
     "spr_ivranab_idle", "spr_ivranab_actready", "spr_ivranab_act",
     "spr_ivranab_hurt", "spr_ivranab_defend", "spr_ivranab_attackready",
     "spr_ivranab_attack", "spr_ivranab_item", "spr_ivranab_itemready",
     "spr_ivranab_spellready", "spr_ivranab_spell", "spr_ivranab_defeat",
     "spr_ivranab_victory",
     "spr_ivranab_idle_alt", "spr_ivranab_idle_sideb", "spr_ivranab_defend_sideb", "spr_ivranab_hurt_sideb", "spr_ivranab_victory_sideb"},
};

// HP is kept by character id, not by slot: slot 1 holding character 3 reads hp[3]. Both lookups
// are clamped, so a slot of 5 counts as 2 and an id of 25 as 19.
double slot_hp(double slot) {
    size_t c = size_t(std::clamp(global.char_[size_t(std::clamp(slot, 0.0, 2.0))], 0.0, 19.0));
    return global.hp[c];
}
double& slot_hp_ref(double slot) {
    size_t c = size_t(std::clamp(global.char_[size_t(std::clamp(slot, 0.0, 2.0))], 0.0, 19.0));
    return global.hp[c];
}
}  // namespace

void obj_heroparent::create() {
    int k = is<obj_herozunka>() ? 1 : is<obj_heroakwen>() ? 2 : is<obj_heroivrana>() ? 3 : 0;
    const Poses& p = poses[k];
    mywidth = p.w;
    myheight = p.h;
    attackframes = p.attack;
    itemframes = p.item;
    defendframes = p.defend;
    actframes = p.act;
    actreturnframes = p.actreturn;
    spellframes = p.spell;
    attackspeed = 0.5;
    image_speed = 0;
    image_xscale = image_yscale = 2;
    normalsprite = bp::spr(p.field);
    idlesprite = bp::spr(p.idle);
    actreadysprite = bp::spr(p.actready);
    actsprite = bp::spr(p.act_);
    hurtsprite = bp::spr(p.hurt);
    defendsprite = bp::spr(p.defend_);
    attackreadysprite = bp::spr(p.attackready);
    attacksprite = bp::spr(p.attack_);
    itemsprite = bp::spr(p.item_);
    itemreadysprite = bp::spr(p.itemready);
    spellreadysprite = bp::spr(p.spellready);
    spellsprite = bp::spr(p.spell_);
    defeatsprite = bp::spr(p.defeat);
    victorysprite = bp::spr(p.victory);
    if (k == 0) {
        // Vrell casts with the act poses.
        spellreadysprite = actreadysprite;
        spellsprite = actsprite;
    }
    // Index 2 is Zunka's character id. Only the sprites change; the swing still stops at image 5.
    if (k == 1 && global.charweapon[2] == 0) {
        idlesprite = bp::spr(p.v1);
        attackreadysprite = bp::spr(p.v2);
        attacksprite = bp::spr(p.v3);
    }
    if (k == 3) {
        if (global.encounterno == 73) idlesprite = bp::spr(p.v1);
        // Comes after the encounter check, so its idle pose wins when both apply. Reusing the
        // spell sprite for the attack needs attackframes 6, the spell's own last image, in place
        // of the 4 from the table.
        if (scr_sideb_get_phase() >= 2) {
            _sideb = 1;
            attackreadysprite = bp::spr(p.idle);
            idlesprite = bp::spr(p.v2);
            defendsprite = bp::spr(p.v3);
            defendframes = 5;
            hurtsprite = bp::spr(p.v4);
            attacksprite = spellsprite;
            attackframes = 6;
            victorysprite = bp::spr(p.v5);
        }
    }
    // Looked up after the variants have settled victorysprite; an unknown sprite counts as one
    // frame.
    const eng::Sprite* vs = eng::sprite_info(int(victorysprite));
    victoryframes = vs ? vs->frame_count : 1;
    if (k == 3 && _sideb == 1) victoryframes = 10;
    thissprite = idlesprite;
    sprite_index = int(idlesprite);
}

// The state blocks run in order and each may replace thissprite, so a later one wins: the hurt
// pose covers an act, and state 7 clears hurt first so that it cannot cover the victory. With no
// HP left they are skipped and the defeat pose is shown.
void obj_heroparent::draw() {
    const size_t s = size_t(std::clamp(myself, 0.0, 2.0));
    // A reference, so the assignments below change the shared faceaction entry.
    double& face = global.faceaction[s];
    specdraw = 0;
    if (slot_hp(myself) > 0) {
        if (global.myfight == 3 && face == 6) state = 6;
        if (state == 0 && hurt == 0) {
            acttimer = 0;
            thissprite = idlesprite;
            if (face == 1) thissprite = attackreadysprite;
            if (face == 3) thissprite = itemreadysprite;
            if (face == 2) thissprite = spellreadysprite;
            if (face == 6) thissprite = actreadysprite;
            // Overrides the menu poses above, and face 9 also keeps the defend branch below from
            // running.
            if (global.charcond[s] == 5) {
                thissprite = defeatsprite;
                face = 9;
            }
            if (face == 4) {
                thissprite = defendsprite;
                index = defendtimer;
                // index was taken before this line, so the pose starts at image 0; with
                // defendframes 5 the timer is full after ten draws.
                if (defendtimer < defendframes) defendtimer = std::min(defendtimer + 0.5, defendframes);
            } else {
                defendtimer = 0;
                index = siner / 5;
            }
            siner += 1;
        }
        if (state == 1 && hurt == 0) {
            siner += 1;
            // attacked lets the sound and the alarm start once; the alarm lands the blow ten steps
            // later through alarm_event. While attacked stays 1, entering state 1 again gives
            // neither.
            if (attacked == 0) {
                static constexpr double pitch[5] = {1, 1, 0.9, 1.15, 1.5};
                bp::sfx_restart("snd_laz", pitch[size_t(std::clamp(char_, 0.0, 4.0))]);
                if (points == 150) {
                    bp::sfx_restart("snd_criticalswing");
                    for (int i = 0; i < 3; ++i) {
                        auto* a = eng::instance_create<obj_afterimage>(
                            x + mywidth + eng::random(50), y + 30 + eng::random(30));
                        a->sprite_index = bp::spr("spr_lightfairy");
                        a->image_speed = 0.25;
                        a->depth = -20;
                        a->image_xscale = a->image_yscale = 2;
                        a->set_hspeed(2 + eng::random(4));
                        a->friction = -0.25;
                    }
                }
                attacked = 1;
                alarm[1] = 10;
            }
            thissprite = attacksprite;
            index = std::min(attacktimer, attackframes);
            attacktimer += attackspeed;
        }
        if ((state == 2 || state == 4) && hurt == 0) {
            siner += 1;
            // Spells and items share this gate and alarm 4, so both end in cast() fifteen steps
            // later.
            if (itemed == 0) {
                itemed = 1;
                alarm[4] = 15;
            }
            if (state == 2) {
                thissprite = spellsprite;
                index = std::min(attacktimer, spellframes);
            } else {
                thissprite = itemsprite;
                index = std::min(attacktimer, itemframes);
            }
            attacktimer += 0.5;
            if (bp::no_enemies_left()) attacktimer = 0;
        }
        if (state == 6) {
            // The pose stops at actframes while myfight is 3 and plays on once it changes. Vrell
            // waits at 7, then takes six draws to reach 10 and go back to state 0.
            if (global.myfight == 3) {
                if (acttimer < actframes) acttimer = std::min(acttimer + 0.5, actframes);
            } else {
                acttimer += 0.5;
            }
            thissprite = actsprite;
            index = acttimer;
            if (acttimer >= actreturnframes) {
                state = 0;
                acttimer = 0;
                face = 0;
            }
        }
        if (state == 7) {
            hurt = 0;
            hurttimer = 0;
            if (is<obj_heroivrana>() && _sideb == 1 && _victoried == 0) {
                _victoried = 1;
                auto* orb = eng::instance_create<obj_ivranavictory_example>(x, y);
                orb->depth = depth - 1;
                image_alpha = 0;
            }
            // At 0.334 a draw each image stays about three draws; with victoryframes 10 the pose
            // lasts 30 draws before the field sprite takes over.
            if (victorytimer <= victoryframes) {
                thissprite = victorysprite;
                index = std::min(victorytimer, victoryframes);
                victorytimer += 0.334;
            } else {
                thissprite = normalsprite;
                index = 0;
            }
        }
        if (hurt == 1) {
            hurtindex = std::min(hurttimer / 2, 2.0);
            if (global.charcond[s] == 5) {
                face = 5;
                global.charmove[s] = 1;
                global.charcond[s] = 0;
            }
            // Only a face of 0 becomes 5 here, and only 5 is cleared at the end, so a chosen
            // action such as defending (4) outlasts the hit.
            if (face == 0) face = 5;
            specdraw = 1;
            const bool defending = face == 4;
            const double sp = defending ? defendsprite : hurtsprite;
            const double fr = defending ? defendtimer : hurtindex;
            thissprite = sp;
            index = fr;
            // Drawn here because of the recoil: the offset runs from -20 to 0 as hurtindex goes
            // from 0 to 2. specdraw stops the ordinary draw below from adding a second copy.
            eng::draw_sprite_ext(int(sp), fr, x - 20 + 10 * hurtindex, y, 2, 2, 0, image_blend,
                                 image_alpha);
            if (hurttimer > 15) {
                hurt = 0;
                hurttimer = 0;
                if (face == 5) face = 0;
            }
            hurttimer += 1;
        }
    } else {
        global.charcond[s] = 0;
        hurt = 0;
        hurttimer = 0;
        thissprite = defeatsprite;
        index = 0;
        siner += 1;
    }

    sprite_index = int(thissprite);
    image_index = index;
    if (specdraw == 0) {
        eng::draw_sprite_ext(int(thissprite), index, x, y, 2, 2, 0, image_blend, image_alpha);
        if (flash == 1) {
            fsiner += 1;
            bp::draw_flat(int(thissprite), index, x, y, 2, 2, 0, eng::c_white,
                          (0.6 - 0.4 * std::cos(fsiner / 5)) * image_alpha);
        }
    }
    // flash survives only while something sets becomeflash again before each draw; testing it
    // after the drawing gives at least one flashing frame.
    if (becomeflash == 0) flash = 0;
    becomeflash = 0;

    const bool overlay = exists_named("obj_darkener");
    // Fades untargeted heroes to half black at most (15 of 30). Clearing darkify brings the colour
    // back three times as fast, from 15 to 0 in five draws.
    if (global.targeted[s] != 1 && combatdarken == 1 && overlay && darkify == 1) {
        if (darkentimer < 15) darkentimer += 1;
        image_blend = bp::mix(eng::c_white, eng::c_black, darkentimer / 30);
    }
    if (darkify == 0) {
        if (darkentimer > 0) darkentimer = std::max(0.0, darkentimer - 3);
        image_blend = bp::mix(eng::c_white, eng::c_black, darkentimer / 30);
    }

    // One HP goes every tenth draw, and this tick cannot kill: with 3 HP and poisonamount 5, two
    // ticks leave 1 HP and the third only clears the poison.
    if (poisonamount > 0) {
        poisontimer += 1;
        if (std::fmod(poisontimer, 10) == 0) {
            double& hp = slot_hp_ref(myself);
            if (hp > 1) {
                hp -= 1;
                poisonamount -= 1;
            } else {
                poisonamount = 0;
            }
        }
    }
}

void obj_heroparent::alarm_event(int n) {
    if (n == 1) fight_blow();
    if (n == 4) cast();
}

// Serves items too, as both go through charspecial. state and attacktimer are reset even if no
// enemy is left, so the hero returns to idle either way.
void obj_heroparent::cast() {
    const size_t s = size_t(std::clamp(myself, 0.0, 2.0));
    global.faceaction[s] = 0;
    if (!bp::no_enemies_left()) scr_spell(*this, global.charspecial[s], myself);
    state = 0;
    attacktimer = 0;
}

// Unlike cast(), this leaves state at 1, so the swing holds its last image until state is changed
// elsewhere.
void obj_heroparent::fight_blow() {
    global.faceaction[size_t(std::clamp(myself, 0.0, 2.0))] = 0;
    // Re-aiming, the number, the damage, TP, the slash and the enemy's hurt state are the
    // battle rules' own; they read this hero's slot and points.
    scr_fight_hit(*this);
}
