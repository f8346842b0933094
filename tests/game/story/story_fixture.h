// Story tests in the rooms as shipped: the room files loaded, the story past the opening,
// and the player walked in and played forward the way a player would.
#pragma once
#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "game/core/find.h"
#include "game/state/globals.h"
#include "game/text/obj_choicer.h"
#include "game/text/obj_writer.h"
#include "tests/game/content/npc/talk_fixture.h"

namespace story_test {

// The messages a scene shows, in order, each with the face beside it (the speaker's portrait
// number, 0 for none) as it stood when the message was last on screen. Call `look` every frame.
class ShownLines {
public:
    struct Line {
        double face;
        std::string text;
    };
    void look() {
        const obj_writer* w = eng::find<obj_writer>();
        if (!w) return;
        if (w->id != writer_ || w->msgno != msgno_) {
            writer_ = w->id;
            msgno_ = w->msgno;
            lines_.push_back({global.fc, w->nstring[size_t(std::max(0.0, w->msgno))]});
        }
        lines_.back().face = global.fc;
    }
    const std::vector<Line>& lines() const { return lines_; }
    // Each wanted (face, words) in order among the lines shown, others between them allowed;
    // the first one missing, or "" when all came.
    std::string missing(std::initializer_list<Line> want) const {
        size_t at = 0;
        for (const Line& w : want) {
            while (at < lines_.size() && !(lines_[at].face == w.face && lines_[at].text.find(w.text) != std::string::npos))
                ++at;
            if (at == lines_.size()) return std::to_string(int(w.face)) + " \"" + w.text + "\"";
            ++at;
        }
        return "";
    }
    // Every line shown, one a row, for a failure's message.
    std::string dump() const {
        std::string out;
        for (const Line& l : lines_) out += "\n  " + std::to_string(int(l.face)) + " " + l.text;
        return out;
    }
    bool shows(const std::string& words) const {
        for (const Line& l : lines_)
            if (l.text.find(words) != std::string::npos) return true;
        return false;
    }

private:
    int writer_ = -1;
    double msgno_ = -1;
    std::vector<Line> lines_;
};

// Portrait numbers of the speakers, as the box shows them.
inline constexpr double no_face = 0, zunka_face = 1, akwen_face = 2, ivrana_face = 3, ulwick_face = 12,
                        fyxel_face = 18, queen_face = 21;

class ShippedRooms : public npc_test::Talk {
protected:
    void SetUp() override;
    // Enters the shipped room `name` and runs its first frame.
    void go(const char* name) {
        const int i = eng::world().rooms().find(name);
        ASSERT_GE(i, 0) << name;
        enter(i);
        frame();
    }
    static obj_mainchara* hero() { return eng::find<obj_mainchara>(); }
    // One step of reading a scene through: at a choice the option toward `pick` is taken (the
    // answers show after a moment), at a box confirm is pressed every other frame.
    void read_on(int i, ow_test::Button pick = ow_test::left) {
        if (eng::exists<obj_choicer_neo>() || eng::exists<obj_choicer_old>()) {
            frame(10);
            press(pick);
            frame(2);
            press(ow_test::confirm);
        } else if (i % 2 == 0) {
            press(ow_test::confirm);
        } else {
            frame();
        }
    }
    // Holds the keys until Vrell stops moving (at most `most` frames), then lets go.
    void walk_until_still(std::initializer_list<ow_test::Button> keys, int most = 400) {
        hold(keys);
        double lx = -1, ly = -1;
        for (int i = 0; i < most && (hero()->x != lx || hero()->y != ly); ++i) {
            lx = hero()->x;
            ly = hero()->y;
            frame();
        }
        release_all();
        frame(2);
    }
};

}  // namespace story_test
