// The heroes on the battle screen: poses a player sees, the hurt knock-back, flashing,
// poison, and the FIGHT swing landing 10 frames after it starts.
#include <gtest/gtest.h>

#include <vector>

#include "engine/assets/sprite_index.h"
#include "game/battle/enemy/enemy.h"
#include "game/battle/enemy/speech.h"
#include "game/battle/fight.h"
#include "game/battle/present/dmgwriter.h"
#include "game/battle/present/heroes.h"
#include "game/battle/present/ivranavictory.h"
#include "game/core/flags.h"
#include "present_fixture.h"

namespace {
using present_test::Screen;

class BattleHeroes : public Screen {
protected:
    // Creates the hero by character id and registers it in charinstance under its party slot. The
    // two numbers are separate: slot selects entries such as faceaction, while hp and charweapon
    // go by character id. Slot and id are assigned after creation, so the hero's creation code
    // cannot read them from these fields.
    obj_heroparent* hero(int char_id, int slot = 0) {
        auto* t = battle_hero_type(char_id);
        auto* h = static_cast<obj_heroparent*>(eng::world().create(*t, 100, 100 + 60 * slot));
        h->myself = slot;
        h->char_ = char_id;
        global.charinstance[size_t(slot)] = h->id;
        return h;
    }
    int spr(const char* n) { return eng::sprite_find(n); }
};

TEST_F(BattleHeroes, EachHeroHasItsSizeAndPoses) {
    struct Case {
        int id;
        double w, h, attack, defend;
        const char* idle;
    };
    const Case cases[] = {{1, 68, 74, 6, 5, "spr_vrellb_idle"},
                          {2, 70, 82, 5, 5, "spr_zunkab_idle"},
                          {3, 52, 86, 6, 7, "spr_akwenb_idle"},
                          {4, 52, 86, 4, 0, "spr_ivranab_idle"}};
    // Index 2 is Zunka's character id, not a slot. Without a weapon she would take her unarmed
    // sprites and fail the idle check below.
    global.charweapon[2] = 1;
    for (const Case& c : cases) {
        party({double(c.id), 0, 0});
        auto* h = hero(c.id);
        // Sizes and frame counts are read before any frame has run, so creation itself must set
        // them. The idle pose is checked only after a step.
        EXPECT_EQ(h->mywidth, c.w);
        EXPECT_EQ(h->myheight, c.h);
        EXPECT_EQ(h->attackframes, c.attack);
        EXPECT_EQ(h->defendframes, c.defend);
        frame();
        EXPECT_EQ(h->sprite_index, spr(c.idle)) << c.id;
        h->instance_destroy();
    }
}

TEST_F(BattleHeroes, ZunkaWithoutAWeaponFightsBareHanded) {
    party({2, 0, 0});
    // Has to be set before the hero is created, since the sprites are checked straight afterwards
    // without a step in between.
    global.charweapon[2] = 0;
    auto* h = hero(2);
    EXPECT_EQ(h->idlesprite, spr("spr_zunkab_idle_unarmed"));
    EXPECT_EQ(h->attacksprite, spr("spr_zunkab_attack_unarmed"));
}

TEST_F(BattleHeroes, ThePoseFollowsTheChosenCommand) {
    party({1, 0, 0});
    auto* h = hero(1);
    const std::pair<double, const char*> cases[] = {{1, "spr_vrellb_attackready"},
                                                   {3, "spr_vrellb_itemready"},
                                                   {2, "spr_vrellb_actready"},
                                                   {4, "spr_vrellb_defend"},
                                                   {0, "spr_vrellb_idle"}};
    for (auto [face, sprite] : cases) {
        // The pose is picked up on the next step, so one frame per command is enough. The list
        // ends with 0 to show that the hero goes back to idle from another pose.
        global.faceaction[0] = face;
        frame();
        EXPECT_EQ(h->sprite_index, spr(sprite)) << "faceaction " << face;
    }
}

TEST_F(BattleHeroes, ADownedHeroLiesStillAndShowsNoHurt) {
    // Zero HP makes the hero count as down. The hurt requested below is then dropped on the next
    // step instead of being played.
    party({1, 0, 0}, 0);
    auto* h = hero(1);
    h->hurt = 1;
    frame();
    EXPECT_EQ(h->sprite_index, spr("spr_vrellb_defeat"));
    EXPECT_EQ(h->image_index, 0);
    EXPECT_EQ(h->hurt, 0);
}

TEST_F(BattleHeroes, AHitKnocksTheHeroBackFor17Frames) {
    party({1, 0, 0});
    auto* h = hero(1);
    frame();
    h->hurt = 1;
    h->hurttimer = 0;
    int shown = 0;
    std::vector<double> back;  // drawn at x - 20 + 10 x hurtindex
    // Ends when the hero clears hurt, with 30 as a limit in case that never happens. The frame
    // that clears it is counted too, so 17 includes the last one.
    for (int i = 0; i < 30 && h->hurt == 1; ++i) {
        frame();
        ++shown;
        back.push_back(20 - 10 * h->hurtindex);
        // Command 5 is held for as long as the hurt lasts. On the closing frame hurt is already 0
        // and the command may have been reset, which the second half allows.
        EXPECT_EQ(global.faceaction[0] == 5 || h->hurt == 0, true);
    }
    EXPECT_EQ(shown, 17);
    // Back by 20 px, returning smoothly over four frames.
    ASSERT_GE(back.size(), 6u);
    // The hurt image index advances by half a step from 0 and stops at 2: 0, 0.5, 1, 1.5, 2, 2
    // gives offsets of 20, 15, 10, 5, 0, 0.
    EXPECT_EQ(std::vector<double>(back.begin(), back.begin() + 6),
              (std::vector<double>{20, 15, 10, 5, 0, 0}));
    EXPECT_EQ(global.faceaction[0], 0);
}

TEST_F(BattleHeroes, HitWhileDefendingKeepsTheDefendPose) {
    party({1, 0, 0});
    auto* h = hero(1);
    global.faceaction[0] = 4;
    // Lets the defend pose settle before the hit, so the check shows that being hurt does not
    // replace it.
    frame(3);
    h->hurt = 1;
    frame();
    EXPECT_EQ(h->sprite_index, spr("spr_vrellb_defend"));
}

TEST_F(BattleHeroes, FlashingStopsOneFrameAfterItIsNoLongerRenewed) {
    party({1, 0, 0});
    auto* h = hero(1);
    h->flash = 1;
    // The renewal lasts for one step: the first frame uses it up and keeps the flash, and the
    // second finds none and ends it. Whatever wants a longer flash has to set becomeflash again
    // each frame.
    h->becomeflash = 1;
    frame();
    EXPECT_EQ(h->flash, 1);
    frame();
    EXPECT_EQ(h->flash, 0);
}

TEST_F(BattleHeroes, PoisonDrainsEveryTenthFrameButNeverDowns) {
    party({1, 0, 0}, 4);
    auto* h = hero(1);
    h->poisonamount = 60;
    // One HP goes in ten frames, 4 to 3. At that rate the floor of 1 is reached after 30 frames,
    // so the further 100 show that it holds and that the poison runs out.
    frame(10);
    EXPECT_EQ(global.hp[1], 3);
    frame(100);
    EXPECT_EQ(global.hp[1], 1);
    EXPECT_EQ(h->poisonamount, 0);
}

// The blow of a swing, as the player sees it: the number, the slash and the enemy's reaction.
class FightBlow : public BattleHeroes {
protected:
    obj_monsterparent* foe = nullptr;
    obj_heroparent* vrell = nullptr;
    // The base SetUp comes first because it enters the room the foe and hero are created in.
    // enemies() must run before monsterinstance is filled, as it resets all three slots to noone.
    // Attack 10 against defence 0 keeps the damage easy to work out.
    void SetUp() override {
        BattleHeroes::SetUp();
        party({1, 0, 0});
        enemies({1, 0, 0});
        global.battleat[0] = 10;
        global.monsterhp[0] = 500;
        global.monsterdf[0] = 0;
        global.chartarget[0] = 0;
        global.monsterx[0] = 480;
        global.monstery[0] = 100;
        // The foe's own position differs from monsterx and monstery (480, 100) on purpose of
        // telling them apart: the slash is expected at the latter.
        foe = eng::world().create<obj_monsterparent>(440, 60);
        foe->myself = 0;
        global.monsterinstance[0] = foe->id;
        vrell = hero(1);
    }
    // State 1 starts the attack and points carries how well the press was timed, from 0 for a miss
    // to 150 for a perfect one.
    void swing(double points) {
        vrell->state = 1;
        vrell->points = points;
        frame(11);  // the blow lands ten frames after the swing's first
    }
    // The number over the enemy: what it says and how long it waits to rise.
    void expect_number(double damage, double delay) {
        obj_dmgwriter* n = eng::find<obj_dmgwriter>();
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(n->damage, damage);
        EXPECT_EQ(n->delay, delay);
    }
};

TEST_F(FightBlow, TheSwingLandsTenFramesAfterItStarts) {
    vrell->state = 1;
    vrell->points = 150;
    frame();
    EXPECT_TRUE(playing("snd_laz"));
    EXPECT_TRUE(playing("snd_criticalswing")) << "a perfect press";
    // With the frame above this makes ten, and the enemy must still be unhurt; the damage arrives
    // on the eleventh.
    frame(9);
    EXPECT_EQ(global.monsterhp[0], 500);
    frame();
    EXPECT_LT(global.monsterhp[0], 500);
}

TEST_F(FightBlow, AHitShowsItsNumberEightFramesLaterAndHurtsTheEnemyByIt) {
    swing(150);  // 10 x 150 / 20 = 75
    EXPECT_EQ(global.monsterhp[0], 425);
    expect_number(75, 8);
    EXPECT_EQ(foe->hurtamt, 75);
    EXPECT_EQ(foe->state, 3);
    EXPECT_EQ(foe->hurttimer, 30);
    obj_basicattack* slash = eng::find<obj_basicattack>();
    ASSERT_NE(slash, nullptr);
    // The slash may be shifted by up to 6 px right and down from the monster's place, so a range
    // is checked instead of a point.
    EXPECT_GE(slash->x, 480);
    EXPECT_LE(slash->x, 486);
    EXPECT_GE(slash->y, 100);
    EXPECT_LE(slash->y, 106);
}

TEST_F(FightBlow, AMissShowsItsWordSoonAndAnEnemyThatCanDodgeDodges) {
    foe->candodge = 1;
    // An enemy still reeling does not dodge, so the timer is cleared to let the miss reach the
    // dodge state, 4.
    foe->hurttimer = 0;
    swing(0);
    EXPECT_EQ(global.monsterhp[0], 500);
    expect_number(0, 2);
    EXPECT_EQ(foe->state, 4);
    EXPECT_EQ(foe->dodgetimer, 0);
    EXPECT_EQ(eng::count<obj_basicattack>(), 0);
}

TEST_F(FightBlow, AnEnemyStillReelingFromAHitDoesNotDodgeAMiss) {
    foe->candodge = 1;
    // The timer starts above the 11 frames the swing runs, and state 3, the hurt state, must still
    // be there when the miss arrives.
    foe->hurttimer = 16;
    foe->state = 3;
    swing(0);
    EXPECT_EQ(foe->state, 3);
}

TEST_F(BattleHeroes, TheEnemyTurnDarkensUntargetedHeroesToHalf) {
    party({1, 2, 0});
    auto* a = hero(1, 0);
    auto* b = hero(2, 1);
    auto* dark = eng::instance_create<obj_darkener>(0, 0);
    a->darkify = b->darkify = 1;
    // Index 1 is the slot of the second hero. Both heroes ask to be darkened, so this alone
    // accounts for the difference between them.
    global.targeted[1] = 1;
    frame(30);
    // The timer stops at 15 although 30 frames have passed, which keeps the tint at half instead
    // of going on to black.
    EXPECT_EQ(a->darkentimer, 15);
    EXPECT_EQ(a->image_blend, 0x808080u) << "white mixed half with black";
    EXPECT_EQ(b->image_blend, eng::c_white) << "the targeted hero stays lit";
    dark->instance_destroy();
    a->darkify = 0;
    // Brightening is quicker than darkening: the timer has to fall from 15 to 0 in five frames, so
    // by at least 3 a frame.
    frame(5);
    EXPECT_EQ(a->darkentimer, 0);
    EXPECT_EQ(a->image_blend, eng::c_white);
}

TEST_F(BattleHeroes, AnActPlaysAndReturnsToRest) {
    party({1, 0, 0});
    auto* h = hero(1);
    // Value 3 is the ACT step. While it lasts the act's timer stops at its last frame, and only
    // after myfight changes does the hero return to state 0 and clear the command.
    global.myfight = 3;
    global.faceaction[0] = 6;
    frame(30);
    EXPECT_EQ(h->state, 6);
    EXPECT_EQ(h->acttimer, h->actframes) << "holds its last act image during the ACT step";
    global.myfight = 0;
    frame(8);
    EXPECT_EQ(h->state, 0);
    EXPECT_EQ(global.faceaction[0], 0);
}

TEST_F(BattleHeroes, PictureOfThePartyInItsPoses) {
    party({1, 2, 3});
    global.charweapon[2] = 1;
    hero(1, 0);
    hero(2, 1)->hurt = 1;
    hero(3, 2);
    global.faceaction[2] = 4;
    frame(4);
    // Zunka is knocked 5 px back, 3 frames into her hurt.
    EXPECT_EQ(picture("heroes.png"), 15967547256151459384u);
}
}  // namespace

namespace {
class IvranaVictory : public present_test::Screen {
protected:
    // The progress flag is set before the hero is created, because _sideb is already expected to
    // be right before the first step.
    obj_heroparent* ivrana(double progress) {
        global.flag[velflags::sidebprogress] = progress;
        global.flag[velflags::sidebfailed] = 0;
        party({4, 0, 0});
        auto* h = static_cast<obj_heroparent*>(eng::world().create(*battle_hero_type(4), 100, 100));
        global.charinstance[0] = h->id;
        return h;
    }
};

TEST_F(IvranaVictory, BelowPhaseTwoSheCelebratesPlainly) {
    global.fighting = 1;
    auto* h = ivrana(2);  // phase 1
    // State 7 is the victory pose. At this progress she stays visible and no orb is made.
    h->state = 7;
    frame(3);
    EXPECT_FALSE(eng::exists<obj_ivranavictory_example>());
    EXPECT_EQ(h->image_alpha, 1);
}

TEST_F(IvranaVictory, OnTheSideRouteTheOrbTakesHerPlaceUntilTheBattleEnds) {
    global.fighting = 1;
    auto* h = ivrana(5);  // phase 2
    EXPECT_EQ(h->_sideb, 1);
    h->state = 7;
    frame(3);
    EXPECT_EQ(eng::count<obj_ivranavictory_example>(), 1);
    // The hero is not destroyed but made fully transparent while the orb is shown in her place.
    EXPECT_EQ(h->image_alpha, 0);
    frame(100);
    EXPECT_EQ(eng::count<obj_ivranavictory_example>(), 1) << "made once";
    EXPECT_EQ(picture("ivrana_orb.png"), 4570042622408666012u);
    // The end of the fight is the orb's signal to go, and it does so on the next step.
    global.fighting = 0;
    frame();
    EXPECT_FALSE(eng::exists<obj_ivranavictory_example>());
}
}  // namespace
