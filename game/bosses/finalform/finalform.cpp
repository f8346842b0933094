// The final form: what it is when it comes into being (its puppet, its strings, its head
// marker), its operations (the attack choice, the alternate route's last ACT menu, the
// finale's hit, the result, the big-shot penalty, its stats), and the end step that cuts a
// string for every two points of MERCY.
#include "game/bosses/finalform/finalform.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/sprite.h"
#include "engine/base/color.h"
#include "engine/base/mathx.h"
#include "engine/base/diag.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "game/battle/battle_common.h"
#include "game/battle/enemy/tables.h"
#include "game/battle/damage.h"
#include "game/battle/hero_order.h"
#include "game/battle/spells.h"
#include "game/bosses/finalform/effects.h"
#include "game/bosses/finalform/jneo_bullet.h"
#include "game/core/find.h"
#include "game/core/flags.h"
#include "game/core/sideb.h"
#include "game/core/sound.h"
#include "game/state/globals.h"
#include "game/util/names.h"

// Builds the boss's puppet and serves the battle's numbered events, which pick attacks, deal the
// finale's hit and record the result. Battle values such as HP, MERCY and attack live in global
// arrays indexed by his slot, while the puppet and its strings live in arrays on the boss. Those
// string arrays are shared with the effects: the end step hides a cut front string and creates a
// replacement, which shows it again later. The alarms move on the talk and ending states that
// other methods wait in.
VEL_REGISTER(obj_jubbert_neo_enemy) {}

namespace {

// The eight parts, back to front: back leg, arm, front leg, hip, body, head, back arm, tie.
const char* const kPartSprites[jneo::kParts] = {
    "spr_jneo_part_legback", "spr_jneo_arm", "spr_jneo_part_legfront", "spr_jneo_part_hip",
    "spr_jneo_part_body", "spr_jneo_head", "spr_jneo_part_armback", "spr_jneo_part_tie"};

double origin_x(double sprite) {
    const eng::Sprite* s = eng::sprite_info(int(sprite));
    // A missing sprite counts as origin 0, so the set-up goes on without it.
    return s ? s->xorigin : 0;
}
double origin_y(double sprite) {
    const eng::Sprite* s = eng::sprite_info(int(sprite));
    return s ? s->yorigin : 0;
}

// When this is null the finale's hit goes through scr_damage.
jneo::FinalDamage g_final_damage = nullptr;

}  // namespace

namespace jneo {

obj_jubbert_neo_enemy* boss() { return eng::find<obj_jubbert_neo_enemy>(); }
obj_jneo_bulletcontroller* controller() { return eng::find<obj_jneo_bulletcontroller>(); }

eng::Instance* make(const char* type, double x, double y) {
    if (eng::TypeInfo* t = eng::type_find(type)) return eng::world().create(*t, x, y);
    eng::report_not_built(type);
    auto* s = eng::world().create<obj_jneo_standin>(x, y);
    s->standin_for = type;
    return s;
}

double standard_damage(double fallback) {
    obj_jubbert_neo_enemy* b = boss();
    return b ? global.monsterat[b->slot()] * 5 : fallback;
}

void set_final_damage(FinalDamage fn) { g_final_damage = fn; }

// An index outside the range is clamped: -1 gives the back leg and a large one the tie.
const char* default_part_sprite(int i) { return kPartSprites[std::clamp(i, 0, kParts - 1)]; }

}  // namespace jneo

bool obj_jubbert_neo_enemy::alternate() { return scr_sideb_get_phase() > 2; }

double obj_jubbert_neo_enemy::mercy() const { return global.mercymod[slot()]; }

const char* obj_jubbert_neo_enemy::attack_name(double r) {
    if (r == 0) return "FlyingHeads";
    // Attack numbers are doubles compared exactly; 8 and 8.5 are two different attacks. A number
    // not listed gives an empty name.
    if (r == 2) return "HeartAttackNeo";
    if (r == 5) return "EggboExplosion";
    if (r == 6) return "RECREWColumns";
    if (r == 7) return "JneoFaceAttack";
    if (r == 8) return "Phonecall";
    if (r == 8.5) return "Phonehands";
    if (r == 9) return "NeoFinale";
    return "";
}

double obj_jubbert_neo_enemy::front_bottom_x(int i) const {
    // The bottom ends stand 5 pixels further right for each index and sway by up to 2. The top
    // ends use 8 a string and do not sway, so the strings fan out upward.
    return x + partx[i] + partxoff[i] / 1.2 + 5 * i + 2 * std::sin(partsiner[i] / 30);
}
double obj_jubbert_neo_enemy::front_bottom_y(int i) const { return y + party[i] - 10 + partyoff[i]; }
double obj_jubbert_neo_enemy::front_top_x(int i) const { return x + partx[i] + partxoff[i] / 1.5 + 8 * i; }
double obj_jubbert_neo_enemy::back_bottom_x(int a) const {
    return x + partx_back[a] + partxoff_back[a] + 2 * std::sin(partsiner_back[a] / 30);
}
double obj_jubbert_neo_enemy::back_bottom_y(int a) const { return y + party_back[a] + partyoff_back[a]; }
double obj_jubbert_neo_enemy::back_top_x(int a) const { return x + partx_back[a] + partxoff_back[a]; }

void obj_jubbert_neo_enemy::create() {
    scr_enemy_object_init(*this);
    talkmax = 90;
    // Outside a battle he takes slot 0 and clears its MERCY, so an old value cannot carry over.
    if (global.fighting == 0) {
        myself = 0;
        global.mercymod[0] = 0;
    }
    idlesprite = hurtsprite = sparedsprite = spr("spr_jneo_body");
    sprite_index = int(idlesprite);
    image_speed = 1.0 / 6;
    image_xscale = image_yscale = 2;
    blend = eng::merge_colour(eng::c_white, eng::c_black, 0.15);
    shootydancex = x;
    shootydancey = y;
    auto* marker = eng::instance_create<obj_jneo_hitdetector>(x, y);
    hitdetector = marker->id;
    for (int i = 0; i < jneo::kParts; ++i) {
        partsprite[i] = spr(jneo::default_part_sprite(i));
        partframe[i] = partsiner[i] = partrot[i] = partx[i] = party[i] = 0;
        partblend[i] = eng::c_white;
        // The origins are doubled because the puppet is drawn at scale 2.
        partxoff[i] = origin_x(partsprite[i]) * 2;
        partyoff[i] = origin_y(partsprite[i]) * 2;
        partvisible[i] = 1;
        partweakened[i] = 0;
        idealx[i] = idealrot[i] = 0;
    }
    for (int j = 0; j < jneo::kBackStrings; ++j) {
        partsiner_back[j] = partx_back[j] = party_back[j] = 0;
        // Uses the back leg's sprite, so the loop above must have filled partsprite first. The
        // factor grows by 1/9 a string, from 1.8 for the first to 2.8 for index 9, which spreads
        // the strings sideways.
        partxoff_back[j] = origin_x(partsprite[0]) * (1.8 + j / 9.0);
        partyoff_back[j] = origin_y(partsprite[0]) * 2;
        partvisible_back[j] = 1;
    }
    armlength = eng::point_distance(partxoff[1], partyoff[1], 36, 146);
    remx = x;
    remy = y;
}

void obj_jubbert_neo_enemy::alarm_event(int n) {
    if (n == 4) {
        // The closing scene parks on odd actcon values and relies on this to move on.
        actcon += 1;
    } else if (n == 6) {
        // One alarm serves both kinds of talk. During an ending it sets endcon; otherwise it sets
        // talked, to 1 when the last balloon is done or 0.6 for the next one. talktimer restarts
        // just when another balloon follows.
        if (endcon > 0) {
            if (balloonend == 1) {
                endcon = 4;
            } else {
                endcon = 2;
                talktimer = 0;
            }
        } else if (balloonend == 1) {
            talked = 1;
        } else {
            talked = 0.6;
            talktimer = 0;
        }
    }
}

void obj_jubbert_neo_enemy::user_event(int n) {
    const size_t s = slot();
    switch (n) {
    case 0: {
        const double m = global.mercymod[s], hp = global.monsterhp[s], max = global.monstermaxhp[s];
        // The tests run one after another, so a single call can pass several phases: with MERCY 80
        // in phase 1 he reaches phase 4 at once, and the first entry of its table is used this
        // turn. Phases 2 and 3 keep the running phaseturn; phase 4 starts it over.
        if (phase == 1 && (m > 25 || hp < max * 0.75)) phase = 2;
        if (phase == 2 && (m > 50 || hp < max * 0.5)) phase = 3;
        if (phase == 3 && (m > 70 || hp < max * 0.3)) {
            phase = 4;
            phaseturn = 0;
        }
        turn += 1;
        phaseturn += 1;
        const int t = eng::to_int(phaseturn);
        if (phase < 4) {
            switch (t) {
            case 1: rr = 0, difficulty = 1; break;
            case 2: rr = 6, difficulty = 0; break;
            case 3: rr = 2, difficulty = 0; break;
            case 4: rr = 8, difficulty = 0; break;
            case 5: rr = 8.5, difficulty = hellmode == 1 ? 2 : 0; break;
            case 6: rr = 7, difficulty = 0; break;
            case 7: rr = 2, difficulty = 2; break;
            case 8: rr = 0, difficulty = 3; break;
            case 9: rr = 7, difficulty = 0; break;
            case 10: rr = 8.5, difficulty = (nothitduringphonehands == 1 || hellmode == 1) ? 1 : 2; break;
            case 11: rr = 8, difficulty = 1; break;
            default:
                rr = 6, difficulty = 1;
                // Setting 7 makes the next turn 8, so after turn 12 the table repeats turns 8 to
                // 12.
                phaseturn = 7;
                break;
            }
        } else {
            switch (t) {
            case 1: rr = 2, difficulty = 1; break;
            case 2: rr = 8, difficulty = 3; break;
            case 3:
                rr = 9, difficulty = 0;
                haveusedfinalattack = 1;
                break;
            case 4: rr = 2, difficulty = 1; break;
            case 5: rr = 7, difficulty = 0; break;
            default:
                rr = 9, difficulty = 0;
                // The next turn is 4, so from here turns 4, 5 and 6 repeat and the finale comes
                // every third turn.
                phaseturn = 3;
                break;
            }
        }
        // Forces the finale once if he is nearly beaten or nearly spared before it has been used.
        // phaseturn 3 makes turn 4 follow, as after the finale in the table.
        if (haveusedfinalattack == 0 && (hp < max * 0.1 || m > 90)) {
            rr = 9;
            difficulty = 0;
            haveusedfinalattack = 1;
            phaseturn = 3;
        }
        // Comes last so that it overrides the table and the forced finale alike.
        if (weirdpathendcon > 0) rr = 5;
        break;
    }
    case 1:
        // Leaves the first ACT usable and shuts off the others before the menu is set up again.
        global.canact[s][0] = 1;
        global.actactor[s][0] = 1;
        global.actname[s][0] = "";
        global.actdesc[s][0] = "";
        global.actcost[s][0] = 0;
        for (int k = 1; k <= 2; ++k) {
            global.canact[s][size_t(k)] = 0;
            global.actname[s][size_t(k)] = "";
            global.actdesc[s][size_t(k)] = "";
            global.actcost[s][size_t(k)] = 0;
        }
        for (size_t k = 0; k < 6; ++k) global.canactzun[s][k] = global.canactakw[s][k] = 0;
        scr_spellmenu_setup();
        break;
    case 2: {
        // The hit is dropped while the party is still invulnerable.
        if (global.inv >= 0) break;
        const double kept = target;
        for (int p = 0; p < 3; ++p) {
            // Reset for each member, or the invulnerability from one hit could shield the next
            // hero.
            global.inv = -1;
            const int c = bt::char_in(p);
            if (c == 0) continue;
            const double h = global.hp[size_t(c)], m = global.maxhp[size_t(c)];
            // The hit takes a share of the current HP, not a fixed amount. With 160 at most, 100
            // HP gives 20 (a fifth), 60 gives 6 (a tenth) and 20 gives 1 (a twentieth), so the
            // amount passed on stays at or below a fifth of what is left.
            damage = h > m / 2 ? std::floor(h / 5) : h >= 0.15 * m ? std::floor(h / 10) : std::floor(h / 20);
            // target holds a party position here, not a character number; the old value is put
            // back after the loop.
            target = p;
            if (h > 0) {
                if (g_final_damage) g_final_damage(p, damage);
                else scr_damage(*this);
            }
        }
        global.inv = global.invc * 40;
        target = kept;
        break;
    }
    case 3: {
        global.monstergold[3] += global.monstergold[s];
        global.monsterexp[3] += global.monsterexp[s];
        double& out = bt::outcome(double(s));
        // An outcome already set is kept; otherwise his HP decides between beaten (1) and spared
        // (2).
        if (out == 0) out = global.monsterhp[s] <= 0 ? 1 : 2;
        switch (eng::to_int(out)) {
        case 1:
            global.flag[velflags::violentkills] += 1;
            if (fatal == 1) global.flag[velflags::fatalcount] += 1;
            break;
        case 2: global.flag[velflags::sparecount] += 1; break;
        case 3: global.flag[velflags::pacifycount] += 1; break;
        case 5: global.flag[velflags::zunka_killcount] += 1; break;
        case 6:
            global.flag[velflags::frozencount] += 1;
            global.monstergold[3] += 24;
            break;
        default: break;
        }
        auto any = [](double v) { return bt::outcome(0) == v || bt::outcome(1) == v || bt::outcome(2) == v; };
        double& result = global.flag[velflags::battleresult];
        // The first match wins across the three slots, so outcomes 3 and 1 together give 1. If
        // none matches, the result keeps its earlier value.
        if (any(1)) result = 1;
        else if (any(2)) result = 2;
        else if (any(3)) result = 3;
        else if (any(6)) result = 6;
        if (result == 6) global.flag[velflags::frozenbattles] += 1;
        double& into = global.flag[velflags::encounterflagno];
        if (into != 0) {
            // The index is checked against the flag list before the write, then cleared so that a
            // later battle does not write to the same flag.
            if (into > 0 && into < double(global.flag.size())) global.flag[size_t(into)] = result;
            into = 0;
        }
        break;
    }
    case 4: {
        funnycheat += 1;
        // The first five calls cost nothing; the penalty starts with the sixth.
        if (funnycheat <= 5) break;
        const double deaths = global.tempflag[velflags::tempflags::finalformgameovers].num();
        double& at = global.monsterat[s];
        // Adds a step but ends at the cap: 25.8 plus 0.5 gives 26. The more game overs, the milder
        // it gets: after one the attack climbs by 0.5 to 26, after eight by 0.04 to 15, and from
        // ten on it stays as it is.
        auto raise = [&](double step, double cap) { at = at < cap ? std::min(cap, at + step) : cap; };
        if (deaths < 2) {
            raise(0.5, 26);
            hellmode = 1;
        } else if (deaths < 4) {
            raise(0.25, 22);
            hellmode = 1;
        } else if (deaths < 6) {
            raise(0.1, 18);
        } else if (deaths < 10) {
            raise(0.04, 15);
        }
        break;
    }
    case 10: break;  // SPARE never takes him: only his strings set him free
    case 12:
        scr_monstersetup(*this);
        global.monsterx[s] = x + sprite_width() / 3;
        global.monstery[s] = y + sprite_height() / 2;
        break;
    default: obj_monsterparent::user_event(n); break;
    }
}

void obj_jubbert_neo_enemy::cleanup() {
    // Its head marker goes with it: the scene's boss before the battle would leave one behind.
    if (eng::Instance* hd = eng::get<eng::Instance>(int(hitdetector))) hd->instance_destroy();
    if (overpower_sound >= 0) snd_stop(overpower_sound);
    snd_stop(snd_find("snd_jneo_overpower"));
    global.sp = 4;
    const double loop = snd_find("snd_jneo_bigshot_loop");
    snd_stop(loop);
    // The volume goes back to full, so a fade made during the fight does not carry over to the
    // next time the loop plays.
    snd_volume(loop, 1, 0);
    if (chargesound >= 0) snd_stop(chargesound);
}

void obj_jubbert_neo_enemy::cut_strings() {
    const size_t s = slot();
    const double m = global.mercymod[s];
    if (m != prevmercy) {
        // Counts up one point at a time so that a big gain cuts its full share: from 3 to 7 it
        // passes 4 and 6 and cuts two strings.
        while (prevmercy < m) {
            prevmercy += 1;
            if (std::fmod(prevmercy, 2) != 0) continue;
            const int start = eng::irandom(5);
            int pick = -1;
            for (int k = 0; k < jneo::kFrontStrings; ++k) {
                // Starts at a random string and wraps round, so a visible one is found if there is
                // any. With none left the point still counts but nothing is cut.
                const int i = (start + k) % jneo::kFrontStrings;
                if (partvisible[i] == 1) {
                    pick = i;
                    break;
                }
            }
            if (pick < 0) continue;
            partvisible[pick] = 0;
            auto* cut = eng::instance_create<obj_jneo_vine_cut>(x, y);
            cut->depth = depth + 1;
            cut->vineid = pick;
            cut->x1 = front_bottom_x(pick);
            cut->y1 = front_bottom_y(pick);
            cut->x2 = front_top_x(pick);
            cut->y2 = -400;
            auto* spark = eng::instance_create<obj_jneo_vine_weak>(x + partx[pick] + partxoff[pick] / 1.2 + 5 * pick, y - 20);
            spark->depth = depth - 5;
            const double hurt = snd_find("snd_damage");
            // Several cuts in one frame share one hit sound.
            if (!snd_is_playing(hurt)) snd_play(hurt);
            vinebgcount -= 1;
        }
        // Looked at only on a frame when MERCY has changed, so a replacement that is held back
        // waits for the next change.
        if (vinebgcount > -2 && !exists_named("obj_jneo_throwvrell_vine_controller")) {
            for (int i = 0; i < jneo::kFrontStrings; ++i) {
                if (partvisible[i] != 0) continue;
                // The replacement copies this field in its create, so it must be set just before
                // the instance is made; the next round of the loop overwrites it.
                vineid = i;
                eng::instance_create<obj_jneo_vine_transition>(x, y);
            }
        }
    }
    // Follows MERCY down as well, so points lost and won back cut strings again.
    prevmercy = m;
}

void obj_jubbert_neo_enemy::end_step() {
    if (!eng::exists<obj_jneo_bulletcontroller>()) {
        // An attack may move the head (part 5), so without a bullet controller it is put back to
        // rest each frame, with offsets taken from its current sprite.
        partx[5] = party[5] = partrot[5] = partsiner[5] = idealx[5] = idealrot[5] = 0;
        partxoff[5] = origin_x(partsprite[5]) * 2;
        partyoff[5] = origin_y(partsprite[5]) * 2;
    }
    if (global.fighting == 1) cut_strings();
    // Without a picture the puppet still moves, shoots and times its poses.
    if (drawing_off()) draw_rig(false);
}
