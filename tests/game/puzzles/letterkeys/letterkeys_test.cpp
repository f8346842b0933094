// The letter keys: Ivrana's keys register once, under an actor, only while the player has
// control, spell their letters on the screens and open her partner's forcefields; Vrell's
// keys close the way behind him, open hers and move the scene on; the scene ends at 94.
#include <gtest/gtest.h>

#include "game/core/flags.h"
#include "game/core/interact_states.h"
#include "game/cutscene/actor.h"
#include "game/fx/forcefield.h"
#include "game/overworld/caterpillar.h"
#include "game/puzzles/letterkeys/letterkeys.h"
#include "game/state/globals.h"
#include "game/util/helpers.h"
#include "tests/game/overworld/ow_fixture.h"

using namespace ow_test;

namespace {

// Sets up a small hand-made room with the player and a recorder, then steps frames and reads back
// what the letter keys did to the recorder's string, the screens, the fields and the scene. Plot
// is held at 93, because the scene object removes itself from 94 on. The helpers place a key, a
// field or an actor, and a shared number ties keys, screens and fields together. The last test
// lets the scene itself move Ivrana and checks the word letter by letter.
class LetterKeys : public Field {
protected:
    obj_mainchara* p = nullptr;
    obj_ch2_keyboardpuzzle_monologue_controller* rec = nullptr;
    void SetUp() override {
        Field::SetUp();
        global.darkzone = 1;
        global.plot = 93;
        enter(room("room_dw_city_monologue", 2000, 480));
        p = player(40, 300);
        rec = eng::instance_create<obj_ch2_keyboardpuzzle_monologue_controller>(0, 0);
        frame();
    }
    obj_ch2_ivranapuzzle_key_ivrana* her_key(const char* letter, double number, double x) {
        auto* k = eng::instance_create<obj_ch2_ivranapuzzle_key_ivrana>(x, 200);
        k->myString = letter;
        k->forcefield_id = number;
        return k;
    }
    obj_ch2_ivranapuzzle_forcefield* field(double number, double x) {
        auto* f = eng::instance_create<obj_ch2_ivranapuzzle_forcefield>(x, 100);
        f->forcefield_id = number;
        return f;
    }
    // Places the actor 40 px above the key's origin, at double scale and with the player's sprite,
    // so that its box lies over the key.
    obj_actor* actor_on(const eng::Instance& k) {
        auto* a = eng::instance_create<obj_actor>(k.x, k.y - 40);
        a->sprite_index = p->sprite_index;
        a->image_xscale = a->image_yscale = 2;
        return a;
    }
};

TEST(LetterGain, FullForIndexSevenElseFallingByAQuarter) {
    // The gain is 1 - index / 4 and stops at 0, so index 3 gives 0.25 and index 6 gives 0, not
    // -0.5. Index 7 breaks the series and gets full gain.
    const double cases[][2] = {{0, 1}, {1, 0.75}, {2, 0.5}, {3, 0.25}, {4, 0}, {6, 0}, {7, 1}};
    for (auto [index, gain] : cases) EXPECT_DOUBLE_EQ(letter_gain(index), gain) << index;
}

TEST_F(LetterKeys, HerKeyRegistersOnceUnderAnActorOnlyWhileThePlayerHasControl) {
    auto* d = her_key("D", 0, 400);
    auto* mine = field(0, 800);
    // Ids are kept apart from the pointers, since a field that has faded out can be asked about by
    // id but not through its pointer.
    const double mine_id = mine->id;
    auto* other = field(2, 900);
    const double other_id = other->id;
    auto* screen = eng::instance_create<obj_ch2_ivranapuzzle_screen>(600, 40);
    screen->forcefield_id = 0;
    global.interact = interact::scene;
    actor_on(*d);
    frame(5);
    EXPECT_EQ(d->pressed, 0) << "not while the scene holds the player";
    EXPECT_EQ(rec->finalString, "");
    global.interact = interact::free;
    frame();
    EXPECT_EQ(d->pressed, 1);
    EXPECT_EQ(rec->finalString, "D");
    EXPECT_EQ(rec->buttonx, d->x);
    EXPECT_EQ(screen->myString, "D");
    // Thirty more frames with the actor still on the key cover both the field's fade and any
    // second registration.
    frame(30);
    EXPECT_EQ(rec->finalString, "D") << "it registers once though she stays on it";
    EXPECT_FALSE(i_ex(mine_id)) << "her key's number faded out";
    EXPECT_TRUE(i_ex(other_id));
}

TEST_F(LetterKeys, AScreenAlreadyShowingTheLetterStaysSilent) {
    auto* e = her_key("E", 2, 400);
    auto* screen = eng::instance_create<obj_ch2_ivranapuzzle_screen>(600, 40);
    screen->forcefield_id = 2;
    // The screen shows the key's letter beforehand, so the press still counts but changes nothing
    // that would need a sound.
    screen->myString = "E";
    actor_on(*e);
    frame();
    EXPECT_EQ(e->pressed, 1);
    EXPECT_FALSE(played("snd_switch"));
}

TEST_F(LetterKeys, HisKeyClosesTheWayBackOpensHerFieldAndMovesTheSceneOn) {
    auto* k = eng::instance_create<obj_ch2_ivranapuzzle_key_vrell>(400, 300);
    k->forcefield_id = 1;
    auto* hers = field(1, 900);
    const double hers_id = hers->id;
    auto* scene = eng::instance_create<obj_ch2_city_ivrana_monologue>(0, 0);
    scene->con = 11;
    p->x = 400;
    p->y = 260;
    frame();
    EXPECT_EQ(k->pressed, 1);
    auto* back = eng::find<obj_forcefield>();
    ASSERT_NE(back, nullptr);
    // The barrier stands 130 px left of x 400, which the key and the player share here.
    EXPECT_EQ(back->x, 270);
    EXPECT_EQ(back->y, 260);
    // Counting the frame of the press, her field is still there after 15 frames and gone after 27.
    frame(14);
    EXPECT_TRUE(i_ex(hers_id));
    frame(12);
    EXPECT_FALSE(i_ex(hers_id));
    EXPECT_EQ(scene->con, 12);
}

TEST_F(LetterKeys, WithoutIvranaThePartyBecomesVrellAndIvrana) {
    global.char_ = {1, 2, 3};
    eng::instance_create<obj_ch2_city_ivrana_monologue>(0, 0);
    EXPECT_EQ(global.char_[1], 4);
    EXPECT_EQ(global.char_[2], 0);
    ASSERT_NE(caterpillar_named("ivrana"), nullptr);
    global.plot = 94;
    auto* late = eng::instance_create<obj_ch2_city_ivrana_monologue>(0, 0);
    const double late_id = late->id;
    EXPECT_FALSE(i_ex(late_id)) << "from 94 on the scene removes itself";
}

}  // namespace

namespace {

// The whole street: Ivrana's first key sounds the moment Vrell gets control, each of his
// keys sends her on to her next one, her keys spell the word, and the story reaches 94 with
// her following again.
TEST_F(LetterKeys, TheStreetSpellsTheWordAndEndsAt94) {
    const char* word = "DECEMBER";
    const double xs[8] = {300, 1200, 1750, 2600, 3000, 4700, 5400, 6600};
    for (int k = 0; k < 8; ++k) {
        // The keys get the even numbers 0 to 14 and one letter each, so the recorder's string also
        // shows in which order they were reached.
        auto* key = her_key(std::string(1, word[k]).c_str(), 2 * k, xs[k]);
        key->y = 300 + 4 * k;
    }
    global.char_ = {1, 4, 0};
    auto* scene = eng::instance_create<obj_ch2_city_ivrana_monologue>(0, 0);
    frame();
    p->x = 160;
    ASSERT_TRUE(confirm_until([&] { return scene->con == 11; }, 4000));
    frame(2);
    EXPECT_EQ(rec->finalString, "D") << "her first key registers when control comes back";
    // The first letter is already recorded, so seven presses bring the count to eight.
    for (int press = 0; press < 7; ++press) {
        const double before = scene->con;
        // The alarm stands in for stepping on one of his keys, as this room has none.
        scene->alarm[0] = 1;  // one of Vrell's keys
        // A press by itself moves the stage up by one, as from 11 to 12, so the wait asks for more
        // than that to be sure the scene has played on.
        ASSERT_TRUE(confirm_until([&] { return scene->con > before + 1 || scene->con == 99; }, 8000))
            << "stage after press " << press << " at " << scene->con;
        // Her keys ignore actors while control is taken, so without this the string could not
        // grow.
        global.interact = interact::free;  // Vrell walks on to his next key
        // After press 0 the string should hold two letters, hence press + 2. From stage 33 on the
        // wait ends without counting letters, and the whole word is checked at the end.
        ASSERT_TRUE(confirm_until([&] { return rec->finalString.size() == size_t(press + 2) || scene->con >= 33; }, 8000))
            << press;
    }
    ASSERT_TRUE(confirm_until([&] { return global.plot == 94; }, 8000)) << "at " << scene->con;
    EXPECT_EQ(rec->finalString, "DECEMBER");
    EXPECT_EQ(global.flag[velflags::menulock], 0);
    EXPECT_NE(caterpillar_named("ivrana"), nullptr) << "she follows Vrell again";
}

}  // namespace
