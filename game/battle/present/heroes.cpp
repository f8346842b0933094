#include "game/battle/present/heroes.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/render/draw.h"
#include "game/battle/fight.h"
#include "game/battle/present/ivranavictory.h"
#include "game/battle/present/present_util.h"
#include "game/battle/spells.h"
#include "game/core/find.h"
#include "game/core/globals.h"
#include "game/core/sideb.h"
#include "game/cutscene/screen/afterimages.h"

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
struct Poses {
    const char* prefix;  // battle sprites are <prefix>_<pose>
    const char* field;   // the field sprite shown after the victory pose
    double w, h;
    double attack, item, defend, act, actreturn, spell;
};
constexpr Poses poses[4] = {
    {"spr_vrellb", "spr_vrellr_dark", 68, 74, 6, 6, 5, 7, 10, 10},
    {"spr_zunkab", "spr_zunka_walk_right_dw", 70, 82, 5, 5, 5, 7, 10, 8},
    {"spr_akwenb", "spr_akwen_walk_right", 52, 86, 6, 6, 7, 8, 12, 10},
    {"spr_ivranab", "spr_ivrana_walk_right_dw", 52, 86, 4, 9, 0, 7, 11, 6},
};

double pose_sprite(const char* prefix, const char* pose) {
    return bp::spr(std::string(prefix) + "_" + pose);
}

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
    idlesprite = pose_sprite(p.prefix, "idle");
    actreadysprite = pose_sprite(p.prefix, "actready");
    actsprite = pose_sprite(p.prefix, "act");
    hurtsprite = pose_sprite(p.prefix, "hurt");
    defendsprite = pose_sprite(p.prefix, "defend");
    attackreadysprite = pose_sprite(p.prefix, "attackready");
    attacksprite = pose_sprite(p.prefix, "attack");
    itemsprite = pose_sprite(p.prefix, "item");
    itemreadysprite = pose_sprite(p.prefix, "itemready");
    spellreadysprite = pose_sprite(p.prefix, "spellready");
    spellsprite = pose_sprite(p.prefix, "spell");
    defeatsprite = pose_sprite(p.prefix, "defeat");
    victorysprite = pose_sprite(p.prefix, "victory");
    if (k == 0) {
        // Vrell casts with the act poses.
        spellreadysprite = actreadysprite;
        spellsprite = actsprite;
    }
    if (k == 1 && global.charweapon[2] == 0) {
        idlesprite = pose_sprite(p.prefix, "idle_unarmed");
        attackreadysprite = pose_sprite(p.prefix, "attackready_unarmed");
        attacksprite = pose_sprite(p.prefix, "attack_unarmed");
    }
    if (k == 3) {
        if (global.encounterno == 73) idlesprite = pose_sprite(p.prefix, "idle_alt");
        if (scr_sideb_get_phase() >= 2) {
            _sideb = 1;
            attackreadysprite = idlesprite;
            idlesprite = pose_sprite(p.prefix, "idle_sideb");
            defendsprite = pose_sprite(p.prefix, "defend_sideb");
            defendframes = 5;
            hurtsprite = pose_sprite(p.prefix, "hurt_sideb");
            attacksprite = spellsprite;
            attackframes = 6;
            victorysprite = pose_sprite(p.prefix, "victory_sideb");
        }
    }
    const eng::Sprite* vs = eng::sprite_info(int(victorysprite));
    victoryframes = vs ? vs->frame_count : 1;
    if (k == 3 && _sideb == 1) victoryframes = 10;
    thissprite = idlesprite;
    sprite_index = int(idlesprite);
}

void obj_heroparent::draw() {
    const size_t s = size_t(std::clamp(myself, 0.0, 2.0));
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
            if (global.charcond[s] == 5) {
                thissprite = defeatsprite;
                face = 9;
            }
            if (face == 4) {
                thissprite = defendsprite;
                index = defendtimer;
                if (defendtimer < defendframes) defendtimer = std::min(defendtimer + 0.5, defendframes);
            } else {
                defendtimer = 0;
                index = siner / 5;
            }
            siner += 1;
        }
        if (state == 1 && hurt == 0) {
            siner += 1;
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
            if (char_ == 4 && _sideb == 1 && _victoried == 0) {
                _victoried = 1;
                auto* orb = eng::instance_create<obj_ivranavictory_example>(x, y);
                orb->depth = depth - 1;
                image_alpha = 0;
            }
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
            hurtindex = std::min(std::floor(hurttimer / 2), 2.0);
            if (global.charcond[s] == 5) {
                face = 5;
                global.charmove[s] = 1;
                global.charcond[s] = 0;
            }
            if (face == 0) face = 5;
            specdraw = 1;
            const bool defending = face == 4;
            const double sp = defending ? defendsprite : hurtsprite;
            const double fr = defending ? defendtimer : hurtindex;
            thissprite = sp;
            index = fr;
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
    if (becomeflash == 0) flash = 0;
    becomeflash = 0;

    const bool overlay = exists_named("obj_darkener");
    if (global.targeted[s] != 1 && combatdarken == 1 && overlay && darkify == 1) {
        if (darkentimer < 15) darkentimer += 1;
        image_blend = bp::mix(eng::c_white, eng::c_black, darkentimer / 30);
    }
    if (darkify == 0) {
        if (darkentimer > 0) darkentimer = std::max(0.0, darkentimer - 3);
        image_blend = bp::mix(eng::c_white, eng::c_black, darkentimer / 30);
    }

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

void obj_heroparent::cast() {
    const size_t s = size_t(std::clamp(myself, 0.0, 2.0));
    global.faceaction[s] = 0;
    if (!bp::no_enemies_left()) scr_spell(*this, global.charspecial[s], myself);
    state = 0;
    attacktimer = 0;
}

void obj_heroparent::fight_blow() {
    global.faceaction[size_t(std::clamp(myself, 0.0, 2.0))] = 0;
    // Re-aiming, the number, the damage, TP, the slash and the enemy's hurt state are the
    // battle rules' own; they read this hero's slot and points.
    scr_fight_hit(*this);
}
