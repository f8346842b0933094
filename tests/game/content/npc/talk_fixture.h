// Talkers in small rooms built in code: make one where a room's rules place it, talk to it
// and read what the box would show.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/sprite.h"
#include "game/state/globals.h"
#include "game/overworld/interact.h"
#include "game/text/obj_dialoguer.h"
#include "game/util/helpers.h"
#include "tests/game/overworld/ow_fixture.h"

namespace npc_test {

// A flag or temporary flag to set before a case.
struct Set {
    int flag;
    double value;
};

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
    static int spr(const char* name) { return eng::sprite_find(name); }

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
