/*
 * Records the ACT each hero picks, in the battle globals and on the target enemy's fields, then
 * plays the companions' picks slot by slot. scr_actinfo_temp fills temporary fields on the asking
 * instance, and scr_actselect reads the chosen row's simultaneous mark back from them. scr_nextact
 * closes the current slot's ACT and starts the next, alone or as a group through scr_act_simul,
 * and goes to scr_attackphase once slot 2 is passed. The rest serves an ACT while it runs: its
 * text lines, the wait on the writers, and a marker that takes a hidden hero's place.
 */
#include "game/battle/act.h"

#include <algorithm>
#include <array>
#include <string>

#include "game/state/battle_globals.h"

#include "engine/base/mathx.h"
#include "engine/core/world.h"
#include "game/battle/battle_common.h"
#include "game/battle/mercy.h"
#include "game/battle/present/heroes.h"
#include "game/battle/turns.h"
#include "game/core/find.h"
#include "game/state/globals.h"
#include "game/core/input.h"
#include "game/core/view.h"
#include "game/cutscene/motion.h"
#include "game/overworld/markers.h"
#include "game/text/obj_writer.h"
#include "game/util/tweens.h"

namespace {

// The ACT columns of one character: 1 Vrell, 2 Zunka, 3 Akwen, 4 Ivrana.
struct Columns {
    const BattleActs<double>* can;
    const BattleActs<double>* cost;
    const BattleActs<double>* simul;
    const char* field;      // the enemy's field for the chosen row
    const char* start;      // the enemy's start field
    const char* order;      // the enemy's line in a simultaneous group
};

// Entry 0 is padding, so that a character id indexes the table directly. An empty slot (0) or an
// id above 4 gives null, which the callers treat as having no ACTs.
const Columns* columns(int character) {
    static const Columns cols[5] = {
        {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
        {&global.canact, &global.actcost, &global.actsimul, "acting", "actcon", "simulordervre"},
        {&global.canactzun, &global.actcostzun, &global.actsimulzun, "actingzun", "actconzun", "simulorderzun"},
        {&global.canactakw, &global.actcostakw, &global.actsimulakw, "actingakw", "actconakw", "simulorderakw"},
        {&global.canactivr, &global.actcostivr, &global.actsimulivr, "actingivr", "actconivr", "simulorderivr"},
    };
    return character >= 1 && character <= 4 ? &cols[character] : nullptr;
}

template <class F>
void each_enemy(F&& fn) {
    for (int n = count_named("obj_monsterparent") - 1; n >= 0; --n)
        if (eng::Instance* e = find_named("obj_monsterparent", n)) fn(*e);
}

int slot_of(int character) {
    for (int s = 0; s < 3; ++s)
        if (bt::char_in(s) == character) return s;
    return -1;
}

// Sets a companion's start field, or Vrell's, on the slot's target enemy.
void start_act(int slot) {
    const Columns* c = columns(bt::char_in(slot));
    eng::Instance* e = bt::enemy_object(global.actingtarget[size_t(slot)]);
    if (!c || !e) return;
    // Companions start at 1 and Vrell at 0. scr_nextact passes Vrell over, so only a simultaneous
    // group can bring him here.
    bt::set(*e, c->start, bt::char_in(slot) == 1 ? 0 : 1);
}

}  // namespace

void scr_actinfo_temp(eng::Instance& self, double enemy) {
    const int c = bt::char_in(global.charturn);
    const Columns* col = columns(c);
    const size_t e = size_t(std::clamp(enemy, 0.0, 2.0));
    for (size_t r = 0; r < 6; ++r) {
        const std::string i = "[" + std::to_string(r) + "]";
        // All six rows are written even when the slot has no columns, as zeros, so nothing stays
        // behind from the character asked about before.
        self.set_var("canact" + i, eng::Value(col ? (*col->can)[e][r] : 0));
        self.set_var("acttpcost" + i, eng::Value(col ? (*col->cost)[e][r] : 0));
        self.set_var("actsimul" + i, eng::Value(col ? (*col->simul)[e][r] : 0));
    }
}

void scr_actselect(eng::Instance& self, double enemy, double row) {
    const double h = global.charturn;
    if (!bt::slot_ok(h)) return;
    const int c = bt::char_in(h);
    const Columns* col = columns(c);
    if (!col) return;
    // Kept one higher than the row, because 0 is what scr_nextact writes to clear the field: row 2
    // is stored as 3.
    if (eng::Instance* e = bt::enemy_object(enemy)) bt::set(*e, col->field, row + 1);
    const double simul = self.field("actsimul[" + std::to_string(size_t(std::clamp(row, 0.0, 5.0))) + "]").num();
    const size_t s = size_t(h);
    if (c == 1) {
        global.actingsimul[0] = simul;
        global.acting[0] = 1;
        global.actingsingle[0] = 1;
        global.actingtarget[s] = enemy;
        const double actor = bt::slot_ok(enemy) ? global.actactor[size_t(enemy)][size_t(std::clamp(row, 0.0, 5.0))] : 1;
        auto mark = [](int character) {
            const int k = slot_of(character);
            if (k >= 0) global.acting[size_t(k)] = 1;
        };
        // Codes 2, 3 and 5 look up Zunka, Akwen or Ivrana and mark the slot each stands in, or
        // nothing when absent; code 4 marks slots 1 and 2 outright.
        if (actor == 2) mark(2);
        if (actor == 3) mark(3);
        if (actor == 4) global.acting[1] = global.acting[2] = 1;
        if (actor == 5) mark(4);
        // Comes after the marking, so that partners drawn into Vrell's ACT take the same face and
        // action as he does.
        for (size_t k = 0; k < 3; ++k)
            if (global.acting[k] == 1) global.faceaction[k] = 6, global.charaction[k] = 9;
    } else {
        global.actingtarget[s] = enemy;
        global.actingsingle[s] = 1;
        global.actingsimul[s] = simul;
        global.faceaction[s] = 6;
        global.charaction[s] = 9;
    }
}

void scr_nextact() {
    global.acting[0] = global.acting[1] = global.acting[2] = 0;
    const size_t cur = size_t(std::clamp(global.currentactingchar, 0.0, 2.0));
    global.actingsingle[cur] = 0;
    // Of the row fields only Vrell's is cleared here. The companions' own, such as actingzun, stay
    // until the phase ends, since one still waiting has its chosen row nowhere else on the enemy.
    if (eng::Instance* e = bt::enemy_object(global.actingtarget[cur]))
        for (const char* f : {"acting", "actcon", "actconzun", "actconakw", "actconivr"}) bt::set(*e, f, 0);
    for (;;) {
        global.currentactingchar += 1;
        const double k = global.currentactingchar;
        if (k >= 3) break;
        const int c = bt::char_in(k);
        // Passes over Vrell and empty slots, whose ids are below 2, and slots with no ACT of their
        // own left, among them those a simultaneous group has already taken.
        if (global.actingsingle[size_t(k)] != 1 || c < 2) continue;
        // An ACT aimed at an enemy that has left is skipped: nobody would play it.
        if (!bt::enemy_object(global.actingtarget[size_t(k)])) {
            global.actingsingle[size_t(k)] = 0;
            continue;
        }
        if (global.actingsimul[size_t(k)] == 1) {
            scr_act_simul();
        } else {
            start_act(int(k));
        }
        return;
    }
    each_enemy([](eng::Instance& e) {
        for (const char* f : {"acting", "actingzun", "actingakw", "actingivr"}) bt::set(e, f, 0);
    });
    global.currentactingchar = 0;
    scr_attackphase();
}

// Starts every simultaneous ACT from the current slot up in one go. If slots 1 and 2 both qualify,
// they get orders 0 and 1, and simultotal ends as 2.
void scr_act_simul() {
    double count = 0;
    for (int s = eng::to_int(global.currentactingchar); s < 3; ++s) {
        if (global.actingsingle[size_t(s)] != 1 || count_named("obj_monsterparent") == 0) continue;
        const int c = bt::char_in(s);
        const Columns* col = columns(c);
        if (!col) continue;
        const size_t e = size_t(std::clamp(global.actingtarget[size_t(s)], 0.0, 2.0));
        const size_t row = size_t(std::clamp(global.actingchoice[size_t(s)], 0.0, 5.0));
        // Looks the mark up again by target and row instead of using actingsimul, so
        // global.actingchoice must still hold the row this slot chose.
        if ((*col->simul)[e][row] != 1) continue;
        each_enemy([&](eng::Instance& m) { bt::set(m, col->order, count); });
        start_act(s);
        // Without this, scr_nextact would start the same ACT again when it reaches this slot.
        global.actingsingle[size_t(s)] = 0;
        count += 1;
    }
    each_enemy([&](eng::Instance& m) { bt::set(m, "simultotal", count); });
}

// The order given by scr_act_simul picks the line: order 0 is written 376 below the camera's top,
// order 1 at 406. An unknown hero gets the first line.
double scr_simultext(eng::Instance& self, const std::string& hero) {
    double order = 0;
    if (hero == "vrell") order = bt::num(self, "simulordervre");
    if (hero == "zunka") order = bt::num(self, "simulorderzun");
    if (hero == "akwen") order = bt::num(self, "simulorderakw");
    if (hero == "ivrana") order = bt::num(self, "simulorderivr");
    global.typer = 4;
    auto* w = eng::world().create<obj_writer>(camerax() + 30, cameray() + 376 + 30 * order);
    bt::set(self, "battlewriter", w->id);
    return w->id;
}

// Can be asked every frame: 0 means keep waiting, 1 that no writer is left. A press counts only
// once all the writers have reached their end; then they are destroyed together.
double scr_terminate_writer() {
    if (!eng::exists<obj_writer>()) return 1;
    bool all = true;
    eng::with<obj_writer>([&](obj_writer& w) { all &= w.reachedend == 1; });
    if (!all || !button1_p()) return 0;
    eng::with<obj_writer>([](obj_writer& w) { w.instance_destroy(); });
    return 1;
}

namespace {
// The names the act sprites are kept under, made once: acts ask for them turn after turn.
const std::string& charactsprite_key(int k) {
    static const std::array<std::string, 10> keys = [] {
        std::array<std::string, 10> made;
        for (int i = 0; i < 10; ++i) made[size_t(i)] = "_charactsprite[" + std::to_string(i) + "]";
        return made;
    }();
    return keys[size_t(k)];
}
}  // namespace

double scr_act_charsprite(eng::Instance& self, const std::string& hero, double sprite, double speed, double mode) {
    const int c = hero == "vrell" ? 1 : hero == "zunka" ? 2 : hero == "akwen" ? 3 : hero == "ivrana" ? 4 : 0;
    const std::string& keep = charactsprite_key(c);
    eng::TypeInfo* type = battle_hero_type(c);
    eng::Instance* h = nullptr;
    if (type)
        for (int n = 0; eng::Instance* i = find_named(type->name, n); ++n) h = i;
    // With no such hero on the field, the id kept by an earlier call is returned, or 0 when there
    // is none.
    if (!h) return bt::num(self, keep);
    // Zero alpha is also the mark by which scr_act_charsprite_end knows whom to bring back.
    h->image_alpha = 0;
    bt::set(*h, "state", 0);
    const double slot = bt::num(*h, "myself");
    if (bt::slot_ok(slot)) global.faceaction[size_t(slot)] = 0;
    obj_marker* m = scr_dark_marker(h->x, h->y, int(sprite));
    if (!m) return eng::noone;
    m->depth = 20 - cameray() / 40;
    bt::set(self, keep, m->id);
    scr_oflash(*m);
    if (speed > 0 && mode == 0) scr_animate(*m, 0, m->image_number() - 1, speed);
    if (speed > 0 && mode == 1) m->image_speed = speed;
    if (eng::Instance* a = bt::inst(scr_afterimage(*m))) {
        a->set_hspeed(2.5);
        a->depth = m->depth + 1;
    }
    if (eng::Instance* a = bt::inst(scr_afterimage(*m))) {
        a->image_alpha = 0.6;
        a->set_hspeed(5);
        a->depth = m->depth + 2;
    }
    return m->id;
}

void scr_act_charsprite_end(eng::Instance& self) {
    for (int k = 0; k < 10; ++k)
        if (eng::Instance* m = bt::inst(bt::num(self, charactsprite_key(k)))) m->instance_destroy();
    eng::with<obj_heroparent>([](obj_heroparent& h) {
        if (h.image_alpha != 0) return;
        h.image_alpha = 1;
        h.acttimer = 0;
        h.state = 0;
        if (bt::slot_ok(h.myself)) global.faceaction[size_t(h.myself)] = 0;
    });
}
