/*
 * Covers the ways an enemy leaves a battle, and the mercy and recruit progress around them.
 * scr_monsterdefeat() does the bookkeeping: it empties the slot, adds rewards and counters,
 * settles the battle result once no enemy is left, and then raises the enemy's defeated event.
 * scr_defeatrun() handles the visible exit, swapping the enemy for an animation and marking a lost
 * recruit. The recruit flag per monster type is shared: scr_recruit() raises it from 0 to 1 in
 * fractions, and -1 means lost. The remaining functions make visual copies of the enemy.
 */
#include "game/battle/mercy.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/sprite_index.h"
#include "engine/base/mathx.h"
#include "engine/core/world.h"
#include "game/battle/battle_common.h"
#include "game/core/find.h"
#include "game/core/flags.h"
#include "game/state/globals.h"
#include "game/core/user_events.h"

namespace {

using bt::outcome;

double myself(const eng::Instance& self) { return bt::num(self, "myself"); }

// The recruit flag of a monster type; a spare cell for a type outside the table, so a stray
// type never writes over another flag.
double& recruit_flag(double type) {
    // Reset to 0 on each stray lookup, so nothing written for one bad type is seen by the next.
    static double nowhere = 0;
    const double n = velflags::recruit_base + type;
    if (!(type >= 0 && n < double(global.flag.size()))) return nowhere = 0;
    return global.flag[size_t(n)];
}

bool is_enemy(const eng::Instance& self) {
    const eng::TypeInfo* t = eng::type_find("obj_monsterparent");
    return t && self.type_info().is_a(*t);
}

eng::Instance* copy_look(eng::Instance& self, const std::string& type, double sprite) {
    eng::Instance* a = bt::make(type, self.x, self.y);
    if (!a) return nullptr;
    a->sprite_index = int(sprite);
    // The copy starts its animation from the first frame, whatever frame the enemy was on.
    a->image_index = 0;
    a->image_xscale = self.image_xscale;
    a->image_yscale = self.image_yscale;
    return a;
}

}  // namespace

void scr_mercyadd(double slot, double amount) {
    if (!bt::slot_ok(slot)) return;
    const size_t s = size_t(slot);
    // The stored mercy stays within 0 to 100, but the number shown is the full amount asked for:
    // 90 plus 30 stores 100 and shows 30.
    global.mercymod[s] = std::clamp(global.mercymod[s] + amount, 0.0, 100.0);
    // Checked before this call's own number is made, so several gains at once play a single sound.
    if (amount > 0 && !bt::numbers_of_type_exist(5)) {
        double pitch = amount >= 99 ? 0.8 : 1;
        // Smaller gains sound higher: 25 or less plays at 1.4, up to 50 at 1.2, up to 99 at normal
        // pitch, and 99 or more at 0.8.
        if (amount <= 50) pitch = 1.2;
        if (amount <= 25) pitch = 1.4;
        bt::sound_x("snd_mercyadd", 0.8, pitch);
    }
    bt::number_at(global.monsterx[s], global.monstery[s] + 20 - 20 * global.hittarget[s], amount, 5);
    global.hittarget[s] += 1;
}

void scr_spare(double slot) {
    if (eng::Instance* e = bt::enemy_object(slot)) e->user_event(uev::monster::spare);
}

void scr_recruit(eng::Instance& self) {
    const double slot = myself(self);
    if (!bt::slot_ok(slot)) return;
    const double type = global.monstertype[size_t(slot)];
    const double count = bt::num(self, "recruitcount");
    if (bt::num(self, "recruitable") != 1 || global.flag[velflags::norecruit] != 0 || count <= 0) return;
    double& f = recruit_flag(type);
    // Stops at both ends: a finished recruit (1) gains nothing more, and a lost one (-1) is not
    // started again.
    if (!(f >= 0 && f < 1)) return;
    // Counted in whole spares: six sixths summed in floating point fall just short of one,
    // and a recruit short of one never comes home.
    const double spares = std::round(f * count) + 1;
    f = spares >= count ? 1.0 : spares / count;
    bt::sound("snd_sparkle_glock");
    eng::Instance* pic = bt::make("obj_recruitanim", global.monsterx[size_t(slot)],
                                  global.monstery[size_t(slot)] - 40);
    if (pic) {
        bt::set(*pic, "firstnumber", std::round(f * count));
        bt::set(*pic, "secondnumber", count);
    }
}

void scr_monsterdefeat(eng::Instance& self) {
    const double slot = myself(self);
    // The slot is emptied below, so a second call for the same enemy stops here and its rewards
    // are not added twice.
    if (!bt::slot_ok(slot) || global.monster[size_t(slot)] != 1) return;
    const size_t s = size_t(slot);
    // Index 3 holds the battle's running total; 0 to 2 are the enemies' own values.
    global.monstergold[3] += global.monstergold[s];
    global.monsterexp[3] += global.monsterexp[s];
    global.monster[s] = 0;
    double& out = outcome(slot);
    // An outcome set beforehand, such as a freeze, is kept. Otherwise HP decides: none left is 1,
    // some left is 2.
    if (out == 0) out = global.monsterhp[s] <= 0 ? 1 : 2;
    switch (eng::to_int(out)) {
        case 1:
            global.flag[velflags::violentkills] += 1;
            if (bt::num(self, "fatal") == 1) global.flag[velflags::fatalcount] += 1;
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
    if (global.monster[0] + global.monster[1] + global.monster[2] == 0) {
        double& result = global.flag[velflags::battleresult];
        bool frozen = false, other = false;
        for (int k = 0; k < 3; ++k) {
            const double o = outcome(k);
            frozen |= o == 6;
            other |= o == 1 || o == 2 || o == 3;
        }
        auto any = [&](double v) { return outcome(0) == v || outcome(1) == v || outcome(2) == v; };
        // The order matters, as later lines overwrite earlier ones: 1 beats 2, 2 beats 3, and 3
        // beats 6. If none of these occurred, the earlier result stays.
        if (any(6)) result = 6;
        if (any(3)) result = 3;
        if (any(2)) result = 2;
        if (any(1)) result = 1;
        // A mix of frozen and otherwise beaten enemies counts as 1: outcomes 6 and 2 first give 2,
        // then this makes it 1.
        if (frozen && other) result = 1;
        if (result == 6) global.flag[velflags::frozenbattles] += 1;
        double& into = global.flag[velflags::encounterflagno];
        // A waiting flag number receives the result once and is then zeroed, so the next battle
        // does not write to the same flag.
        if (into != 0) {
            if (into > 0 && into < double(global.flag.size())) global.flag[size_t(into)] = result;
            into = 0;
        }
    }
    // Raised last, so the event's code finds the totals, the outcome and the battle result already
    // written.
    self.user_event(uev::monster::defeated);
}

void scr_defeatrun(eng::Instance& self) {
    bool frozen = false, fatal = false;
    if (is_enemy(self)) {
        const double slot = myself(self);
        frozen = bt::slot_ok(slot) && outcome(slot) == 6;
        fatal = bt::num(self, "fatal") == 1;
        const bool recruitable = bt::num(self, "recruitable") == 1;
        if (bt::slot_ok(slot)) {
            const size_t s = size_t(slot);
            double& f = recruit_flag(global.monstertype[s]);
            if (frozen) {
                if (eng::Instance* pic = bt::make("obj_recruitanim", global.monsterx[s], global.monstery[s] - 40))
                    pic->image_index = 12;
                // A frozen enemy costs the recruit even when norecruit is set, unlike the branch
                // below.
                if (recruitable) f = -1;
                global.flag[velflags::recruitlostnote] = 1;
            } else if (recruitable && global.flag[velflags::norecruit] == 0) {
                global.flag[velflags::recruitlostnote] = 1;
                // The flag is checked so that a type already lost does not show the loss picture
                // again.
                if (f != -1) {
                    f = -1;
                    if (eng::Instance* pic =
                            bt::make("obj_recruitanim", global.monsterx[s], global.monstery[s] - 40))
                        pic->image_index = 7;
                }
            }
        }
    }
    const double sprite = bt::num(self, "hurtsprite");
    // Frozen takes precedence over fatal. The copy reads place and scale from the enemy, so it has
    // to be made before the enemy is destroyed.
    eng::Instance* anim = copy_look(self, frozen ? "obj_frozennpc" : fatal ? "obj_deathanim" : "obj_defeatanim",
                                    sprite);
    if (anim && frozen) {
        anim->depth = self.depth;
        bt::set(*anim, "inbattle", 1);
    }
    self.instance_destroy();
}

double scr_oflash(eng::Instance& self) {
    eng::Instance* f = bt::make("obj_oflash", self.x, self.y);
    if (!f) return eng::noone;
    f->image_xscale = self.image_xscale;
    f->image_yscale = self.image_yscale;
    f->sprite_index = self.sprite_index;
    // This enemy flashes with its idle sprite instead of the one it shows at the moment.
    if (self.type_info().name == "obj_nibbetwheel_enemy") f->sprite_index = eng::sprite_find("spr_nibbetwheel_idle");
    f->image_index = self.image_index;
    // The flash holds the frame just copied instead of animating on its own.
    f->image_speed = 0;
    // A lower depth draws in front, so the flash covers the enemy.
    f->depth = self.depth - 1;
    bt::set(*f, "target", self.id);
    return f->id;
}

// Only adds the animation; the enemy itself is neither hidden nor destroyed here.
double scr_spareanim(eng::Instance& self) {
    eng::Instance* a = copy_look(self, "obj_spareanim", bt::num(self, "sparedsprite"));
    return a ? a->id : eng::noone;
}

double scr_fakespare(eng::Instance& self) {
    eng::Instance* a = copy_look(self, "obj_fakespare", bt::num(self, "sparedsprite"));
    // The enemy is hidden rather than destroyed, and the copy keeps its id to refer back to it.
    if (a) bt::set(*a, "original", self.id);
    self.visible = false;
    return a ? a->id : eng::noone;
}
