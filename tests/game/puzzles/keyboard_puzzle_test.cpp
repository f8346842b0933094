// The keyboard floors: keys register once per step onto them, a wrong letter throws the
// player back to the start and clears the line, the whole word solves and locks the room.
#include <gtest/gtest.h>

#include "game/core/flags.h"
#include "game/core/interact_states.h"
#include "game/fx/forcefield.h"
#include "game/puzzles/keyboard_puzzle.h"
#include "game/state/globals.h"
#include "tests/game/overworld/ow_fixture.h"

using namespace ow_test;

namespace {

// Moves the player straight onto hand-placed keys and checks what the controller has collected in
// currentString, letterCount and con. A key types in the one frame that stand_on runs, so each
// step can be checked at once. The word here is APPLE: a wrong letter sets con to 10 and the last
// right one sets it to 20, and later frames play out the result.
class Keyboard : public Field {
protected:
    obj_mainchara* p = nullptr;
    obj_ch2_keyboardpuzzle_controller* kb = nullptr;

    void SetUp() override {
        Field::SetUp();
        global.darkzone = 1;
        global.lang = "en";
        enter(room("room_dw_cyber_keyboard_puzzle_1", 800, 560));
        kb = eng::instance_create<obj_ch2_keyboardpuzzle_controller>(0, 0);
        p = player(600, 440);
        frame();
    }
    obj_ch2_keyboardpuzzle_tile* key(const char* c, double x, double y) {
        auto* t = eng::instance_create<obj_ch2_keyboardpuzzle_tile>(x, y);
        t->myString = c;
        return t;
    }
    // Stands the player with its feet on the key (or away from every key).
    void stand_on(const eng::Instance& t) {
        // Shifts him by the gap between his box and the key. For a key at (200, 260) the middle of
        // his box goes to x 220 and its bottom to y 290, so the point 10 above his feet is at 280.
        p->x += t.x + 20 - (p->bbox_left() + p->bbox_right()) / 2;
        p->y += t.y + 20 - (p->bbox_bottom() - 10);
        frame();
    }
    // Returns him to his starting spot, clear of the keys, for a few frames so that the same key
    // can be stepped on again.
    void step_off() {
        p->x = 600;
        p->y = 440;
        frame(3);
    }
};

TEST(KeyboardGlyphs, EachCharacterHasItsFrame) {
    // Letters take 0 to 25 in either case and digits follow, so "9" is 26 + 9 = 35.
    const std::pair<const char*, int> cases[] = {{"A", 0}, {"Z", 25}, {"a", 0}, {"0", 26}, {"9", 35}, {"!", 36}};
    for (auto [c, frame] : cases) EXPECT_EQ(keyboard_glyph(c), frame) << c;
}

TEST_F(Keyboard, AKeyCountsOncePerStepOntoIt) {
    auto* a = key("A", 200, 260);
    auto* pk = key("P", 300, 260);
    frame();
    stand_on(*a);
    stand_on(*pk);
    frame(10);  // standing on it types nothing more
    EXPECT_EQ(kb->currentString, "AP");
    step_off();
    stand_on(*pk);
    EXPECT_EQ(kb->currentString, "APP");
    EXPECT_EQ(kb->letterCount, 3);
    EXPECT_EQ(kb->con, 0);
}

TEST_F(Keyboard, AWrongLetterThrowsThePlayerBackAndClearsTheLine) {
    key("A", 200, 260);
    auto* e = key("E", 300, 260);
    frame();
    // E is in the word but not its first letter, so order alone makes it wrong.
    stand_on(*e);
    EXPECT_EQ(kb->con, 10);
    frame();
    EXPECT_EQ(global.interact, interact::scene);
    EXPECT_EQ(kb->lost, 1);
    // Checked in mid-flight; 20 frames later he has landed and has control again. The line is
    // cleared by then, but failcount keeps the miss.
    frame(60);
    EXPECT_GT(e->bouncecon, 0) << "the key springs up under the player";
    EXPECT_FALSE(p->visible) << "the player flies back rolled up";
    frame(20);
    EXPECT_EQ(p->x, 80);
    EXPECT_EQ(p->y, 220);
    EXPECT_TRUE(p->visible);
    EXPECT_EQ(global.interact, interact::free);
    EXPECT_EQ(kb->currentString, "");
    EXPECT_EQ(kb->letterCount, 0);
    EXPECT_EQ(kb->lost, 0);
    EXPECT_EQ(kb->failcount, 1);
}

TEST_F(Keyboard, TheWholeWordSolvesAndLocksTheRoom) {
    auto* field = eng::instance_create<obj_forcefield>(680, 120);
    const int field_id = field->id;
    const char* word[] = {"A", "P", "P", "L", "E"};
    std::vector<obj_ch2_keyboardpuzzle_tile*> keys;
    // The two Ps are separate keys, so he can go from one to the other without stepping off.
    for (int i = 0; i < 5; ++i) keys.push_back(key(word[i], 100 + 80 * i, 260));
    frame();
    for (auto* k : keys) stand_on(*k);
    EXPECT_EQ(kb->con, 20);
    frame(95);
    EXPECT_EQ(flag(velflags::keyboard1solved), 1);
    EXPECT_EQ(kb->won, 1);
    EXPECT_EQ(global.interact, interact::free);
    EXPECT_EQ(eng::get<obj_forcefield>(field_id), nullptr) << "the way on opens";
    for (auto* k : keys) {
        EXPECT_EQ(k->pressed, 1);
        EXPECT_EQ(k->pressable, 0);
    }
}

}  // namespace
