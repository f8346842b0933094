// Talkers in small rooms built in code: make one where a room's rules place it, talk to it
// and read what the box would show.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/core/collision.h"
#include "engine/core/world.h"
#include "game/core/flags.h"
#include "game/overworld/doors.h"
#include "game/overworld/markers.h"
#include "game/state/globals.h"
#include "game/overworld/interact.h"
#include "game/text/obj_dialoguer.h"
#include "game/util/helpers.h"
#include "tests/game/overworld/ow_fixture.h"

namespace npc_test {

// What a case talks to or reads.
enum Kind { npc, sign, anim, facer, zone };

// Story set-ups the talk tests share.
inline void zunka_along() { global.char_[1] = 2; }
inline void ivrana_along() { global.char_[1] = 4; }
// The first n of this chapter's recruit flags (600 + monster type 30 on).
// The alternate route under way.
inline void route_phase_1() {
    global.flag[velflags::sidebprogress] = 2;
    global.flag[velflags::sidebfailed] = 0;
}
inline void recruits(int n) {
    for (int i = 0; i < 14; ++i) global.flag[size_t(630 + i)] = i < n ? 1 : 0;
}

// A flag or temporary flag to set before a case.
struct Set {
    int flag;
    double value;
};

// A room entered with no door to come by puts the player at his own place, which may stand
// in a doorway: he arrives at the first marker clear of the doors instead.
inline void off_the_doors() {
    obj_mainchara* p = eng::find<obj_mainchara>();
    if (!p || !eng::instance_place<obj_doorparent>(*p, p->x, p->y)) return;
    for (eng::Instance* m : eng::world().snapshot(&obj_markerparent::static_type()))
        if (!eng::instance_place<obj_doorparent>(*p, m->x, m->y)) {
            p->x = m->x;
            p->y = m->y;
            return;
        }
}

class Talk : public ow_test::Field {
protected:
    obj_mainchara* p = nullptr;

    void SetUp() override {
        Field::SetUp();
        global.lang = "en";
    }
    // A fresh room of that name holding the player first, so talkers step after it.
    void in_room(const std::string& name, int w = 640, int h = 480, double player_y = 400) {
        enter(room(name, w, h));
        p = player(20, player_y);
    }
    void apply(const std::vector<Set>& sets) {
        for (const Set& s : sets) global.flag[size_t(s.flag)] = s.value;
    }
    static int spr(const char* name);

    // The messages the player reads: entries from 0 up to the one that closes the box;
    // entries that only switch the portrait are not messages.
    static std::vector<std::string> shown() {
        std::vector<std::string> out;
        for (const std::string& m : global.msg) {
            const bool closes = m.size() >= 2 && m.compare(m.size() - 2, 2, "/%") == 0;
            const bool waits = !m.empty() && m.back() == '/';
            if (closes || waits) out.push_back(m);
            if (closes) break;
        }
        return out;
    }
    // Confirms through every box until none is left; false when one never closes.
    bool finish(int limit = 4000) {
        for (int i = 0; i < limit; ++i) {
            if (!d_ex()) {
                frame();
                return true;
            }
            if (i % 2 == 0)
                press(ow_test::confirm);
            else
                frame();
        }
        return false;
    }
};

}  // namespace npc_test
