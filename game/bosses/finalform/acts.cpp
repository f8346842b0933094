// The final form's ACTs. On the main route the heroes snap his strings for MERCY, Zunka
// charges the heart's big shots faster and Akwen puts orbiting guards round it; on the
// alternate route Vrell slashes and eats a fried eggbo, and later has only the call.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/random.h"
#include "engine/core/world.h"
#include "game/battle/act.h"
#include "game/battle/battle_common.h"
#include "game/battle/battletext.h"
#include "game/battle/fight.h"
#include "game/battle/mercy.h"
#include "game/battle/present/dmgwriter.h"
#include "game/battle/heal.h"
#include "game/battle/spells.h"
#include "game/bosses/finalform/effects.h"
#include "game/bosses/finalform/finalform.h"
#include "game/bosses/finalform/guards.h"
#include "game/bosses/finalform/talk.h"
#include "game/core/find.h"
#include "game/core/sound.h"
#include "game/state/globals.h"
#include "game/text/msg.h"
#include "game/text/obj_face.h"
#include "game/text/obj_writer.h"
#include "game/util/names.h"

using namespace jneo_talk;

namespace {

bool writing() { return eng::exists<obj_writer>(); }

// HP of the hero in a party slot; an empty slot counts as standing.
bool down(int party_slot) {
    // The slot is tested before the HP, so a party of fewer than three never reports an absent
    // hero as fallen.
    return global.char_[size_t(party_slot)] != 0 && bt::hp_of_slot(party_slot) <= 0;
}

// Party slots of the two heroes other than `hero` (0 Vrell, 1 Zunka, 2 Akwen by character).
bool others_down(int hero_char) {
    // Both other heroes have to be in the party and at 0 HP or less. With only one companion n
    // stops at 1, so the answer is false even if that one has fallen.
    int n = 0, fallen = 0;
    for (int p = 0; p < 3; ++p) {
        const int c = bt::char_in(p);
        if (c == 0 || c == hero_char) continue;
        ++n;
        fallen += down(p) ? 1 : 0;
    }
    return n == 2 && fallen == 2;
}

}  // namespace

// One snap: hero 1 Vrell, 2 Zunka, 3 Akwen; 0 is everyone at once.
void obj_jubbert_neo_enemy::snap(int hero) {
    const size_t s = slot();
    const bool desperate = hero != 0 && others_down(hero);
    // The gain is cut to what is still missing from 100. With mercy at 97 a snap by everyone adds
    // 3 instead of 7, and at 100 the gain is 0, which selects the fail line below.
    double gain = hero == 0 ? 7 : desperate ? 4 : 2;
    gain = std::min(gain, 100 - global.mercymod[s]);
    gain = std::max(gain, 0.0);
    scr_mercyadd(double(s), gain);
    struct Words {
        BoxLine fail, desperate, one;
    };
    // Indexed by `hero`, so the row order has to match the numbering used by the callers. The
    // middle entry of row 0 is only a filler, because `desperate` is never true for hero 0.
    static const Words words[4] = {{bl_snapall_fail, bl_snapall_fail, bl_snapall_ok},
                                   {bl_snap_fail, bl_snap_desperate, bl_snap_one},
                                   {bl_zsnap_fail, bl_zsnap_desperate, bl_zsnap_one},
                                   {bl_asnap_fail, bl_asnap_desperate, bl_asnap_one}};
    const Words& w = words[hero];
    if (gain == 0) {
        eng::with<obj_dmgwriter>([](obj_dmgwriter& d) {
            if (d.type == 5) d.instance_destroy();
        });
        put_box(w.fail);
    } else if (desperate) {
        put_box(w.desperate);
        next_box(bl_snap_two);
    } else {
        put_box(w.one);
    }
    scr_battletext_default(*this);
}

// Each ACT starts from `acting`, `actingzun` or `actingakw` and finishes by bringing actcon to 1.
// The check at the bottom then holds the turn until the text is gone. Multi-step ACTs use their
// own actcon ranges, 21 to 24 for the slash and 31 for the eggbo, so that check passes them by
// until they are done.
void obj_jubbert_neo_enemy::acts() {
    const size_t s = slot();
    const bool alt = alternate();
    if (acting == 1 && actcon == 0 && savemeactcon > 0) {
        call_act();
    } else if (acting == 1 && actcon == 0) {
        actcon = 1;
        if (checkcount == 0) {
            put_box(bl_check_first0);
            next_box(bl_check_first1);
            next_box(bl_check_first2);
        } else {
            put_box(bl_check_later);
        }
        scr_battletext_default(*this);
        checkcount += 1;
    }
    if (!alt && acting == 2 && actcon == 0) {
        snap(1);
        alarm[4] = 30;  // actcon becomes 1: the snap is done no sooner than 30 frames on
        // actcon is still 0 until the alarm runs, so acting has to be cleared here or the next
        // call would snap again.
        acting = 0;
    }
    if (!alt && acting == 3 && actcon == 0) {
        snap(0);
        actcon = 1;
        acting = 0;
    }
    if (actingzun == 1 && actconzun == 1 && !alt) {
        snap(2);
        actingzun = actconzun = 0;
        alarm[4] = 30;
    }
    if (actingzun == 2 && actconzun == 1 && !alt) {
        actingzun = 0;
        actconzun = 0;
        actcon = 1;
        bigshotcount = 20;
        put_box(bl_supercharge);
        scr_battletext_default(*this);
    }
    if (actingakw == 1 && actconakw == 1 && !alt) {
        snap(3);
        actingakw = actconakw = 0;
        actcon = 1;
    }
    if (actingakw == 2 && actconakw == 1 && !alt) {
        actingakw = 0;
        actconakw = 0;
        actcon = 1;
        if (eng::count<obj_jneo_tiny_akwen>() < 4) {
            put_box(bl_fluffy_ok);
            for (int k = 0; k < 2; ++k) {
                eng::instance_create<obj_jneo_tiny_akwen>(x, y);
                // The guards are spaced again when the count reaches exactly four. Starting from
                // two, the second new guard makes four and they are placed at 0, 90, 180 and 270.
                if (eng::count<obj_jneo_tiny_akwen>() == 4) {
                    double place = 0;
                    eng::with<obj_jneo_tiny_akwen>([&](obj_jneo_tiny_akwen& g) {
                        g.place = place;
                        place += 90;
                    });
                }
            }
        } else {
            put_box(bl_fluffy_full);
            snd_play_name("snd_jneo_toomany");
            // The guards ate the fluff: the hero with the least HP gets a little back.
            int best = -1;
            // Only empty slots are skipped, so a fallen hero can be chosen too. On equal HP the
            // earlier slot wins.
            for (int p = 0; p < 3; ++p)
                if (global.char_[size_t(p)] != 0 && (best < 0 || bt::hp_of_slot(p) < bt::hp_of_slot(best))) best = p;
            if (best >= 0) scr_heal(best, 10);
        }
        scr_battletext_default(*this);
    }
    // X-Slash: two hits fourteen frames apart.
    auto slash = [&](double pitch, double xscale) {
        scr_act_charsprite(*this, "vrell", spr("spr_vrellb_attack"), 0.25, 1);
        alarm[4] = 14;
        snd_play_name_x("snd_jneo_slash", 1, pitch);
        auto* a = eng::instance_create<obj_basicattack>(x + 57, y + 76);
        a->image_xscale = xscale;
        a->image_yscale = 2;
        partmode = 40;
        shockthreshold = 15;
        shocktimer = 9999;
        hurttimer2 = 10;
        // With an attack of 16 and an enemy defence of 4 this is (120 - 12) * 1.25 = 135 for each
        // of the two hits.
        const double d = std::round((global.battleat[0] * 150 / 20 - global.monsterdf[s] * 3) * 1.25);
        set_var("caster", eng::Value(0.0));
        scr_damage_enemy(*this, double(s), d);
    };
    if (alt && acting == 2 && actcon == 0) {
        put_box(bl_xslash);
        scr_battletext_default(*this);
        acting = 0;
        actcon = 21;
        global.hittarget[0] = 0;
        slash(1.2, 2);
    } else if (actcon == 22) {
        actcon = 23;
        scr_act_charsprite_end(*this);
        // The negative x scale mirrors the second stroke so that it crosses the first. The old act
        // sprite is ended just before, as slash() starts a new one.
        slash(0.8, -2);
    } else if (actcon == 24) {
        scr_act_charsprite_end(*this);
        actcon = 1;
    }
    // FriedEggbo.
    if (alt && acting == 3 && actcon == 0) {
        const int likes = eng::irandom_range(42, 5555);
        scr_smallface(0, eng::Value(0.0), 6, eng::Value("rightmid"), eng::Value("bottom"),
                      std::to_string(likes) + text(bl_tag));
        put_box(bl_eggbo);
        scr_battletext_default(*this);
        acting = 0;
        actcon = 31;
        if (eng::Instance* hero = bt::hero_object(0)) {
            eng::Instance* egg = jneo::make("obj_jneo_friedeggbo", hero->x + 105, hero->y + 50);
            // Until the fried eggbo is built its stand-in still feeds Vrell.
            if (egg->is<obj_jneo_standin>()) {
                set_var("star", eng::Value(0.0));
                scr_healitemspell(*this, 120);
            }
        }
    }
    if (actcon == 31 && !writing() && !exists_named("obj_jneo_friedeggbo") && !eng::exists<obj_jneo_standin>())
        actcon = 1;
    // Every ACT ends here once its text is read.
    if (actcon == 1 && !writing()) {
        usedact = 1;
        // At full mercy the turn is not handed on. endcon leaves 0, so later passes through here
        // skip scr_nextact as well.
        if (global.mercymod[s] > 99 && endcon == 0) {
            endcon = 1;
        } else if (endcon == 0) {
            scr_act_charsprite_end(*this);
            scr_nextact();
        }
    }
}

// savemeactcon is above 0 when this runs and goes up by one per call. Starting from 1, four calls
// give the plain lines and the fifth whispers. The whisper replaces actcon 1 with 95, which keeps
// the end-of-ACT check in acts() from closing the turn.
void obj_jubbert_neo_enemy::call_act() {
    actcon = 1;
    if (savemeactcon < 5) {
        put_box(bl_call_a);
        next_box(bl_call_b);
        scr_battletext_default(*this);
    } else {
        put_box(bl_whisper);
        scr_battletext_default(*this);
        talktimer = 0;
        actcon = 95;
        alarm[4] = 1;
    }
    savemeactcon += 1;
}
