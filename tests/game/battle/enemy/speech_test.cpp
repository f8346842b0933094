// Enemy balloons, the flavour line the enemies compete for, and the darkening behind their talk.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "game/battle/enemy/enemy.h"
#include "game/battle/enemy/speech.h"
#include "game/battle/obj_battlecontroller.h"
#include "game/battle/present/blcon.h"
#include "game/battle/present/growtangle.h"
#include "game/battle/present/heroes.h"
#include "game/text/obj_writer.h"
#include "tests/game/battle/enemy/enemy_fixture.h"

namespace {

using be_test::BattleRoom;

// Exercises what enemies and heroes say in battle and the visuals that go with it. The tests build
// instances in the fixture's world, call the speech functions directly, then read the returned
// instance, the ids stored on the speaker, the instance counts and the shared global state. Most
// checks look right after the call; only the darkening is stepped through frames, since its result
// depends on elapsed time.
class Speech : public BattleRoom {};

// Kind 0 yields a writer, kinds 3, 7 and 10 a balloon, and the other listed kinds a null result.
// The speaker keeps the new id in a field that depends on which of the two was made.
TEST_F(Speech, EachBalloonKindMakesItsOwnThingAndUnknownKindsNothing) {
    auto* e = eng::world().create<obj_monsterparent>(500, 100);
    struct K {
        int kind;
        bool balloon, writer;
    };
    const K kinds[] = {{0, false, true}, {3, true, false}, {7, true, false}, {10, true, false},
                       {9, false, false}, {11, false, false}, {-1, false, false}};
    for (const K& k : kinds) {
        // Balloons from earlier kinds are still counted, so the check uses the difference rather
        // than the total.
        const int balloons = eng::count<obj_battleblcon>();
        eng::Instance* made = scr_enemyblcon(*e, 340, 100, k.kind);
        EXPECT_EQ(made != nullptr, k.balloon || k.writer) << k.kind;
        EXPECT_EQ(eng::count<obj_battleblcon>() - balloons, k.balloon ? 1 : 0) << k.kind;
        if (made && k.balloon) { EXPECT_EQ(e->myblcon, made->id); }
        if (made && k.writer) { EXPECT_EQ(e->mywriter, made->id); }
    }
    auto* b10 = static_cast<obj_battleblcon*>(scr_enemyblcon(*e, 340, 100, 10));
    EXPECT_EQ(b10->auto_length, 1);
}

TEST_F(Speech, AHeroBalloonNeedsThatHeroInTheBattle) {
    EXPECT_EQ(scr_heroblcon("ivrana"), nullptr);
    EXPECT_EQ(eng::count<obj_battleblcon>(), 0);
    auto* iv = eng::world().create<obj_heroivrana>(80, 130);
    // Full name, short name and character number must all find the same hero. With the hero at x
    // 80 the balloon lands at 180.
    for (const eng::Value& who : {eng::Value("ivrana"), eng::Value("iv"), eng::Value(4.0)}) {
        auto* b = static_cast<obj_battleblcon*>(scr_heroblcon(who));
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->x, iv->x + 100);
        EXPECT_EQ(b->side, -1);
    }
}

TEST_F(Speech, TheHighestOfferWinsTheFlavourLine) {
    EXPECT_FALSE(scr_messagepriority(1));  // no controller: nobody writes
    auto* bc = eng::world().create<obj_battlecontroller>(0, 0);
    // Starting below every offer lets 1.5 win; 0.5 then loses, 100.2 takes over, and 1.9 loses to
    // it.
    bc->messagepriority = -1;
    EXPECT_TRUE(scr_messagepriority(1.5));
    EXPECT_FALSE(scr_messagepriority(0.5));
    EXPECT_TRUE(scr_messagepriority(100.2));
    EXPECT_FALSE(scr_messagepriority(1.9));
    EXPECT_EQ(bc->messagepriority, 100.2);
}

TEST_F(Speech, OneDarkeningFadesOutInFifteenFramesAndClosesTheBox) {
    auto* d = eng::world().create<obj_darkener>(0, 0);
    eng::world().create<obj_darkener>(0, 0);
    EXPECT_EQ(eng::count<obj_darkener>(), 1);
    auto* hero = eng::world().create<obj_herovrell>(80, 140);
    // Twenty frames is more than the fade needs, which shows that darkamt stops at 15.
    frame(20);
    EXPECT_EQ(d->darkamt, 15);
    EXPECT_EQ(hero->darkify, 1);
    const int box = eng::world().create<obj_growtangle>(320, 170)->id;
    d->darken = 0;
    frame(1);
    // The box is told to close (it may be gone by the end of the fade).
    auto* b = static_cast<obj_growtangle*>(eng::world().find_id(box));
    EXPECT_TRUE(b == nullptr || b->growcon == 3);
    EXPECT_EQ(hero->darkify, 0);
    // With the frame above this makes 14, so the darkener must still exist; the fifteenth removes
    // it.
    frame(13);
    EXPECT_EQ(eng::count<obj_darkener>(), 1);
    frame(1);
    EXPECT_EQ(eng::count<obj_darkener>(), 0);
}

TEST_F(Speech, GuardPeekActsOnlyForADefendingHero) {
    auto* ak = eng::world().create<obj_heroakwen>(80, 130);
    ak->myself = 1;
    global.faceaction[1] = 1;  // FIGHT
    // Starts true so that the false seen below must have been written by the call.
    bool made = true;
    EXPECT_EQ(scr_guardpeek(*ak, &made), nullptr);
    EXPECT_FALSE(made);
    EXPECT_EQ(ak->image_alpha, 1);
    global.faceaction[1] = 4;
    auto* m = static_cast<obj_battle_marker*>(scr_guardpeek(*ak, &made));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(ak->image_alpha, 0);
    EXPECT_EQ(m->sourceobject, ak->id);
}

}  // namespace
