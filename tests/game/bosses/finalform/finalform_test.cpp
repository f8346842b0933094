// The final form's battle as the battle tester starts it: the puppet and its strings, his
// attack schedule, his turns with the yellow heart, and the rules of his battle that no road
// meets: a snap from an odd mercy or a full one, a fifth guard, a back row run dry, and on the
// alternate route a SPARE's mercy refused and the small hits after the freeze. The snaps (the
// desperate one too), the Super Charges, the guards and the spared and beaten endings are played
// by input from the secret road's own battle (tests/scenarios/secret/), the alternate route's
// X-Slash, freeze and calls from its own road (tests/scenarios/altroute/).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>
#include <string>

#include "engine/assets/sprite_index.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/surface.h"
#include "game/battle/battle_common.h"
#include "game/battle/enemy/enemy.h"
#include "game/battle/fight.h"
#include "game/battle/enemy/tables.h"
#include "game/battle/obj_battlecontroller.h"
#include "game/battle/present/backdrop.h"
#include "game/battle/present/encounterbasic.h"
#include "game/battle/present/growtangle.h"
#include "game/battle/present/heart.h"
#include "game/battle/present/heroes.h"
#include "game/battle/present/yheart.h"
#include "game/bosses/finalform/attacks/walls.h"
#include "game/bosses/finalform/carts.h"
#include "game/bosses/finalform/effects.h"
#include "game/bosses/finalform/finalform.h"
#include "game/bosses/finalform/guards.h"
#include "game/bosses/finalform/jneo_bullet.h"
#include "game/core/find.h"
#include "game/core/flags.h"
#include "game/overworld/markers.h"
#include "game/state/globals.h"
#include "game/text/obj_writer.h"
#include "game/text/prompts.h"
#include "tests/game/battle/present/present_fixture.h"
#include "tests/game/bosses/finalform/tester_fight.h"

namespace {

using ow_test::Button;

class FinalFormBattle : public finalform_test::TesterFight {
protected:
    // Encounter 61 started as the battle tester does, with the whole party.
    void start(bool alternate = false, std::array<double, 3> heroes = {1, 2, 3}) {
        begin_tester_fight(alternate, heroes);
        frame(120);
        ASSERT_TRUE(eng::exists<obj_battlecontroller>());
        ASSERT_NE(boss(), nullptr);
    }
    static void read_all() {
        eng::with<obj_writer>([](obj_writer& w) { w.instance_destroy(); });
    }
    int front_strings() {
        int n = 0;
        for (int i = 0; i < jneo::kFrontStrings; ++i) n += boss()->partvisible[i] == 1;
        return n;
    }
    // The next enemy turn from the heroes' side: the menu is done, the talk begins.
    void enemy_turn() {
        read_all();
        global.myfight = -1;
        global.mnfight = 1;
        boss()->talked = 0;
        boss()->attacked = 0;
    }
};

// ---- set-up -------------------------------------------------------------------------------

TEST_F(FinalFormBattle, EncounterSixtyOneHangsThePuppetOnItsStrings) {
    start();
    obj_jubbert_neo_enemy* b = boss();
    EXPECT_EQ(global.monsterinstance[0], b->id) << "slot 0";
    EXPECT_EQ(global.monstermaxhp[0], 4809);
    EXPECT_EQ(global.monsterat[0], 13);
    EXPECT_EQ(global.monsterdf[0], 0);
    EXPECT_EQ(global.actname[0][1], "Snap");
    EXPECT_EQ(global.actname[0][2], "SnapAll");
    EXPECT_EQ(front_strings(), 6);
    EXPECT_EQ(b->partvisible[6], 1) << "parts 6 and 7 hang on no front string, but are shown";
    int back = 0;
    for (double v : b->partvisible_back) back += v == 1;
    EXPECT_EQ(back, 18);
    EXPECT_EQ(b->vinebgcount, 18);
    EXPECT_EQ(b->extra_vines, 26);
    auto* marker = static_cast<obj_jneo_hitdetector*>(eng::world().find_id(int(b->hitdetector)));
    ASSERT_NE(marker, nullptr);
    EXPECT_NEAR(marker->x, b->headx, 0.01) << "the marker rides on the head";
    EXPECT_NEAR(marker->y, b->heady, 0.01);
    EXPECT_EQ(global.sp, 5) << "the heart is quicker in this battle";
    EXPECT_EQ(eng::count<o_coaster_hero_jneo>(), 3) << "the heroes ride carts";
}

// Each of the puppet's eight parts is drawn at its own rest place: the puppet painted twice in
// one frame (one pose), once with a part's sprite taken away, differs there and nowhere far off.
TEST_F(FinalFormBattle, EachOfThePuppetsEightPartsIsDrawnAtItsRestPlace) {
    start();
    obj_jubbert_neo_enemy* b = boss();
    constexpr int W = 1280, H = 960;
    const int surf = eng::surface_create(W, H);
    auto paint = [&] {
        eng::surface_set_target(surf);
        eng::draw_clear_alpha(eng::c_black, 0);
        b->draw();
        eng::surface_reset_target();
        std::vector<uint32_t> px(size_t(W) * H);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) px[size_t(y) * W + size_t(x)] = eng::surface_getpixel_ext(surf, x, y);
        return px;
    };
    const std::vector<uint32_t> whole = paint();
    for (int i = 0; i < jneo::kParts; ++i) {
        SCOPED_TRACE(i);
        const double sprite = b->partsprite[i];
        b->partsprite[i] = -1;
        const std::vector<uint32_t> without = paint();
        b->partsprite[i] = sprite;
        const double rx = b->x + b->partx[i] + b->partxoff[i], ry = b->y + b->party[i] + b->partyoff[i];
        int changed = 0, far = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                if (without[size_t(y) * W + size_t(x)] == whole[size_t(y) * W + size_t(x)]) continue;
                ++changed;
                far += std::hypot(x - rx, y - ry) > 200;
            }
        EXPECT_GT(changed, 40) << "part " << i << " is drawn";
        EXPECT_EQ(far, 0) << "part " << i << " is drawn around (" << rx << ", " << ry << ")";
    }
    EXPECT_EQ(paint(), whole) << "the parts come back";
    eng::surface_free(surf);
}

TEST_F(FinalFormBattle, APropMadeOutsideABattleClearsTheSlotsMercy) {
    global.fighting = 0;
    global.mercymod[0] = 40;
    auto* prop = eng::instance_create<obj_jubbert_neo_enemy>(300, 100);
    EXPECT_EQ(global.mercymod[0], 0);
    EXPECT_EQ(prop->myself, 0);
    frame(3);
    EXPECT_EQ(global.sp, 5) << "even as a prop it holds the heart's speed";
    prop->instance_destroy();
    EXPECT_EQ(global.sp, 4) << "its removal gives the normal speed back";
}

// ---- the attack schedule ------------------------------------------------------------------

TEST_F(FinalFormBattle, HisAttacksFollowTheScheduleAndTheLatePhase) {
    start();
    obj_jubbert_neo_enemy* b = boss();
    struct Turn {
        double rr, difficulty;
    };
    // Turns 1-12, then 8-12 again.
    const Turn main[] = {{0, 1}, {6, 0}, {2, 0}, {8, 0}, {8.5, 0}, {7, 0}, {2, 2}, {0, 3}, {7, 0},
                         {8.5, 1}, {8, 1}, {6, 1}, {0, 3}, {7, 0}, {8.5, 1}};
    for (size_t t = 0; t < std::size(main); ++t) {
        b->user_event(0);
        EXPECT_EQ(b->rr, main[t].rr) << "turn " << t + 1;
        EXPECT_EQ(b->difficulty, main[t].difficulty) << "turn " << t + 1;
    }
    EXPECT_EQ(b->turn, 15);

    // Hurt during phone hands, the next ones are harder; hell mode makes them harder still.
    b->phaseturn = 9;
    b->nothitduringphonehands = 0;
    b->user_event(0);
    EXPECT_EQ(b->difficulty, 2);
    b->phaseturn = 4;
    b->hellmode = 1;
    b->user_event(0);
    EXPECT_EQ(b->difficulty, 2);

    // Mercy above 70 goes straight to the late phase, whose third turn is the finale.
    b->hellmode = 0;
    global.mercymod[0] = 72;
    const Turn late[] = {{2, 1}, {8, 3}, {9, 0}, {2, 1}, {7, 0}, {9, 0}, {2, 1}};
    for (size_t t = 0; t < std::size(late); ++t) {
        b->user_event(0);
        EXPECT_EQ(b->phase, 4);
        EXPECT_EQ(b->rr, late[t].rr) << "late turn " << t + 1;
        EXPECT_EQ(b->difficulty, late[t].difficulty) << "late turn " << t + 1;
    }
}

TEST_F(FinalFormBattle, LowHpOrHighMercyForcesTheFinaleOnce) {
    struct Case {
        double hp, mercy;
        bool forced;
    };
    for (const Case c : {Case{480, 0, true}, Case{481, 0, false}, Case{4809, 91, true}, Case{4809, 90, false}}) {
        start();
        obj_jubbert_neo_enemy* b = boss();
        b->phase = 4;  // keep the late phase's own finale out of the way
        b->phaseturn = 0;
        global.monsterhp[0] = c.hp;
        global.mercymod[0] = c.mercy;
        b->user_event(0);
        EXPECT_EQ(b->rr == 9, c.forced) << c.hp << " " << c.mercy;
        if (c.forced) {
            EXPECT_EQ(b->haveusedfinalattack, 1);
            b->user_event(0);
            EXPECT_NE(b->rr, 9) << "forced only once";
        }
        TearDown();
        SetUp();
    }
}

// ---- turns --------------------------------------------------------------------------------

TEST_F(FinalFormBattle, HisTurnTalksThenTurnsTheHeartYellowAndLaunchesTheWave) {
    start();
    enemy_turn();
    ASSERT_TRUE(confirm_until([] { return global.mnfight == 2; }, 400)) << "the talk ends in the bullets";
    EXPECT_TRUE(eng::exists<obj_growtangle>()) << "the box is up";
    frame(20);
    obj_heart* h = eng::find<obj_heart>();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->color, 1) << "yellow";
    EXPECT_EQ(h->wspeed, 5);
    obj_jneo_bulletcontroller* c = jneo::controller();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->type, 0);
    EXPECT_EQ(c->damage, 13 * 5);
    EXPECT_EQ(global.monsterattackname[0], "FlyingHeads");
    EXPECT_GE(global.turntimer, 200);
    // A yellow shot over the boss costs him nothing.
    const double hp = global.monsterhp[0];
    auto* shot = eng::instance_create<obj_yheart_shot>(boss()->headx, boss()->heady);
    shot->big = 1;
    frame(3);
    EXPECT_EQ(global.monsterhp[0], hp);
    EXPECT_EQ(global.mercymod[0], 0);
}

TEST_F(FinalFormBattle, EachAttackLaunchesItsWaveWithItsNameAndItsPiecesOnTime) {
    struct Piece {
        const char* object;
        int frame;  // frames from the start of the bullet phase to its first showing
    };
    struct Case {
        double rr, difficulty;
        const char* name;
        double controller_type;  // -1: no controller of his own
        std::vector<Piece> pieces;  // in the order the wave puts them up
    };
    // He launches 15 frames into the bullet phase; the controller's first step is at 15, its
    // n-th at 14 + n.
    const Case cases[] = {
        {0, 1, "FlyingHeads", 0, {{"obj_jneo_guymaker", 15}}},
        {6, 0, "RECREWColumns", 6, {{"obj_jneo_wall_controller_new", 15}}},
        // The released heart ten steps later.
        {2, 0, "HeartAttackNeo", 1.5, {{"obj_jneo_wireheart", 25}}},
        {8, 0, "Phonecall", -1, {{"obj_jneo_phonecall", 14}}},
        // The hands at the controller's sixteenth step.
        {8.5, 0, "Phonehands", 8.5, {{"obj_jneo_phonehand_master", 30}}},
        // The face once he has slid out for twenty steps.
        {7, 0, "JneoFaceAttack", 12, {{"obj_jneo_faceattack", 34}}},
        // The growing box at once, the warped box and the final form 45 steps on, the money
        // once the form is fully in, 70 steps after that.
        {9, 0, "NeoFinale", 9,
         {{"obj_finale_growtangle", 15}, {"obj_jneo_warped_box", 60}, {"obj_jneo_final_forme", 60},
          {"obj_jneo_dollar", 130}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        obj_jubbert_neo_enemy* b = boss();
        // The schedule's turn just before this attack.
        b->phaseturn = c.rr == 0 ? 0 : c.rr == 6 ? 1 : c.rr == 2 ? 2 : c.rr == 8 ? 3 : c.rr == 8.5 ? 4 : c.rr == 7 ? 5 : 0;
        if (c.rr == 9) global.monsterhp[0] = 100;  // low enough to force the finale
        enemy_turn();
        for (int f = 0; f < 500 && global.mnfight != 2; ++f) {
            if (f % 3 == 0) press(Button::confirm);
            else frame();
        }
        ASSERT_EQ(global.mnfight, 2);
        const int last = c.pieces.back().frame;
        std::vector<int> seen(c.pieces.size(), -1);
        for (int after = 0; after <= last + 1; ++after) {
            for (size_t i = 0; i < c.pieces.size(); ++i)
                if (seen[i] < 0 && exists_named(c.pieces[i].object)) seen[i] = after;
            frame();
        }
        for (size_t i = 0; i < c.pieces.size(); ++i)
            EXPECT_EQ(seen[i], c.pieces[i].frame) << c.pieces[i].object;
        EXPECT_GT(global.turntimer, 0) << "within its wave";
        EXPECT_EQ(global.monsterattackname[0], c.name);
        EXPECT_EQ(b->difficulty, c.difficulty);
        if (c.controller_type >= 0) {
            ASSERT_NE(jneo::controller(), nullptr);
            EXPECT_EQ(jneo::controller()->type, c.controller_type);
        }
        TearDown();
        SetUp();
    }
}

// ---- the snaps and the strings ------------------------------------------------------------

// The roads snap only from even mercy short of full: every even point crossed cuts a string, so
// an odd start (a wired heart shot down gives three) cuts one more, and a snap with nothing left
// to give fails and cuts none.
TEST_F(FinalFormBattle, SnapsCutAStringForEveryEvenPointCrossed) {
    struct Case {
        double row, mercy_before, mercy_after;
        int cuts;
        const char* words;
    };
    const Case cases[] = {
        {2, 1, 8, 4, "* Everyone snapped wires!/%"},
        {1, 100, 100, 0, "* You tried to snap a wire... but it failed!/%"},
    };
    for (const Case& c : cases) {
        start();
        obj_jubbert_neo_enemy* b = boss();
        global.mercymod[0] = c.mercy_before;
        b->prevmercy = c.mercy_before;
        frame();
        const int strings = front_strings();
        b->acting = c.row + 1;
        b->actcon = 0;
        global.myfight = 3;
        global.mnfight = -1;
        frame();
        EXPECT_EQ(global.msg[0], c.words);
        EXPECT_EQ(global.mercymod[0], c.mercy_after) << c.words;
        frame();
        EXPECT_EQ(front_strings(), strings - c.cuts) << c.words << " from " << c.mercy_before;
        EXPECT_EQ(eng::count<obj_jneo_vine_cut>(), c.cuts);
        TearDown();
        SetUp();
    }
}

TEST_F(FinalFormBattle, ACutStringIsReplacedFromTheBackRowUntilItRunsOut) {
    start();
    obj_jubbert_neo_enemy* b = boss();
    global.mercymod[0] = 2;
    frame();
    ASSERT_EQ(front_strings(), 5);
    ASSERT_EQ(eng::count<obj_jneo_vine_transition>(), 1);
    frame(31);
    EXPECT_EQ(front_strings(), 6) << "a background string took its place";
    EXPECT_EQ(b->extra_vines, 25) << "and the back row was refilled from the reserve";
    int back = 0;
    for (double v : b->partvisible_back) back += v == 1;
    EXPECT_EQ(back, 18);

    // With no background string left, a cut string stays cut.
    for (double& v : b->partvisible_back) v = 0;
    b->extra_vines = 0;
    global.mercymod[0] = 4;
    frame(40);
    EXPECT_EQ(front_strings(), 5);
}

TEST_F(FinalFormBattle, WhileZunkaThrowsVrellNoStringGrowsBack) {
    start();
    eng::instance_create<obj_jneo_throwvrell_vine_controller>(0, 0);
    global.mercymod[0] = 2;
    frame();
    ASSERT_EQ(front_strings(), 5);
    EXPECT_EQ(eng::count<obj_jneo_vine_transition>(), 0);
    frame(31);
    EXPECT_EQ(front_strings(), 5) << "the cut string stays cut";
}

TEST_F(FinalFormBattle, WaveMercyIsPaidInAtTheWavesEndButNeverPastNinetyNine) {
    for (double before : {10.0, 98.0, 100.0}) {
        start();
        global.mercymod[0] = before;
        boss()->prevmercy = before;
        auto* c = eng::instance_create<obj_jneo_bulletcontroller>(0, 0);
        c->type = 6;
        c->mercyaccumulated = 3;
        c->instance_destroy();
        EXPECT_EQ(global.mercymod[0], std::min(before + 3, 99.0)) << before;
        TearDown();
        SetUp();
    }
}

// ---- companions' ACTs ---------------------------------------------------------------------

TEST_F(FinalFormBattle, FluffyGuardMakesTwoGuardsUpToFourAtQuarterTurns) {
    start();
    obj_jubbert_neo_enemy* b = boss();
    auto fluffy = [&] {
        read_all();
        b->actingakw = 2;
        b->actconakw = 1;
        global.myfight = 3;
        frame();
    };
    fluffy();
    EXPECT_EQ(eng::count<obj_jneo_tiny_akwen>(), 2);
    EXPECT_EQ(global.msg[0], "* Akwen defended you!/%");
    fluffy();
    ASSERT_EQ(eng::count<obj_jneo_tiny_akwen>(), 4);
    std::vector<double> places;
    eng::with<obj_jneo_tiny_akwen>([&](obj_jneo_tiny_akwen& g) { places.push_back(g.place); });
    EXPECT_EQ(places, (std::vector<double>{0, 90, 180, 270}));
    fluffy();
    EXPECT_EQ(eng::count<obj_jneo_tiny_akwen>(), 4);
    EXPECT_EQ(global.msg[0], "* Too many fluff balls!&* Can't make any more!/%");
}

class FinalFormGuard : public FinalFormBattle {
protected:
    obj_jneo_tiny_akwen* guard = nullptr;
    void SetUp() override {
        FinalFormBattle::SetUp();
        party({1, 2, 3}, 999);
        global.fighting = 1;
        eng::instance_create<obj_heart>(300, 200);
        guard = eng::instance_create<obj_jneo_tiny_akwen>(0, 0);
        frame();
    }
    // A plain bullet of the battle covering the guard's whole orbit.
    obj_basicbullet_jneo* bullet_on_guard() {
        obj_heart* h = eng::find<obj_heart>();
        auto* b = eng::instance_create<obj_basicbullet_jneo>(h->x + 10, h->y + 10);
        b->image_xscale = b->image_yscale = 8;
        b->destroyonhit = 0;  // the heart inside it does not use it up
        return b;
    }
};

TEST_F(FinalFormGuard, ThreeHitsBreakAGuardAndHitsWithinTenFramesCostNothing) {
    const int id = guard->id;
    bullet_on_guard();
    frame();
    EXPECT_EQ(eng::get<obj_jneo_tiny_akwen>(id)->hp, 20);
    frame(5);
    EXPECT_EQ(eng::get<obj_jneo_tiny_akwen>(id)->hp, 20) << "blinking, it takes nothing";
    frame(6);
    EXPECT_EQ(eng::get<obj_jneo_tiny_akwen>(id)->hp, 10);
    frame(11);
    EXPECT_LT(eng::get<obj_jneo_tiny_akwen>(id)->hp, 1);
    EXPECT_EQ(eng::get<obj_jneo_tiny_akwen>(id)->active, 0);
    eng::with<obj_basicbullet_jneo>([](obj_basicbullet_jneo& b) { b.instance_destroy(); });
    frame(25);
    EXPECT_EQ(eng::get<obj_jneo_tiny_akwen>(id), nullptr) << "it faded away";
}

TEST_F(FinalFormGuard, ItCirclesTheHeartAndHidesBetweenWaves) {
    const int id = guard->id;
    obj_heart* h = eng::find<obj_heart>();
    const double p0 = guard->place;
    frame(45);
    auto* g = eng::get<obj_jneo_tiny_akwen>(id);
    EXPECT_EQ(g->place, p0 + 8 * 45) << "a turn in 45 frames";
    EXPECT_NEAR(std::hypot(g->x - (h->x + 10), g->y - (h->y + 10)), 27, 0.5);
    hold({Button::cancel});
    frame(10);
    const double stopped = eng::get<obj_jneo_tiny_akwen>(id)->place;
    frame(5);
    EXPECT_EQ(eng::get<obj_jneo_tiny_akwen>(id)->place, stopped) << "holding cancel stops it";
    release_all();
    h->instance_destroy();
    frame(3);
    g = eng::get<obj_jneo_tiny_akwen>(id);
    EXPECT_FALSE(g->visible);
    EXPECT_EQ(g->hp, 30);
}

TEST_F(FinalFormGuard, APlainBulletItTouchesIsRemovedForTenHp) {
    obj_heart* h = eng::find<obj_heart>();
    auto* wall = eng::instance_create<obj_regularbullet>(h->x + 10, h->y + 10);
    wall->sprite_index = eng::sprite_find("spr_jneo_basicbullet");
    wall->image_xscale = wall->image_yscale = 8;
    wall->destroyonhit = 0;
    const int wid = wall->id;
    frame();
    EXPECT_EQ(eng::world().find_id(wid), nullptr) << "a plain bullet is removed";
    EXPECT_EQ(guard->hp, 20);
}

TEST_F(FinalFormGuard, AWallPieceItTouchesIsCutAwayForThreeHp) {
    // Every kind of piece the wall attack builds: a breakable crew piece, a mail piece and a
    // wall end all go at the guard's touch and cost it 3 HP, not the 10 of a drum cell.
    struct Case {
        const char* sprite;
        double destroyable, endpiece;
    };
    const Case cases[] = {{"spr_jneo_crew", 1, 0}, {"spr_jneo_mail", 0, 0}, {"spr_jneo_bullet_box", 0, 1}};
    global.turntimer = 100;
    for (const Case& c : cases) {
        obj_jneo_tiny_akwen* g = eng::find<obj_jneo_tiny_akwen>();
        ASSERT_NE(g, nullptr);
        g->hp = 30;
        g->invtimer = 0;
        const int gid = g->id;
        auto* p = eng::instance_create<obj_jneo_wallbullet_new>(g->x, g->y);
        p->sprite_index = eng::sprite_find(c.sprite);
        p->image_xscale = p->image_yscale = 4;
        p->destroyable = c.destroyable;
        p->endpiece = c.endpiece;
        p->destroyonhit = 0;  // only the guard may take it away
        const int pid = p->id;
        frame();
        EXPECT_EQ(eng::world().find_id(pid), nullptr) << c.sprite << ": the piece is cut away";
        EXPECT_EQ(eng::get<obj_jneo_tiny_akwen>(gid)->hp, 27) << c.sprite;
        frame(12);
    }
}

// ---- bullets ------------------------------------------------------------------------------

TEST_F(FinalFormGuard, YellowShotsFollowEachBulletsDestroyableRule) {
    struct Case {
        double destroyable, big;
        bool bullet_stays, shot_stays;
    };
    const Case cases[] = {{1, 0, false, false}, {1, 1, false, true}, {-1, 0, true, false},
                          {-1, 1, true, false}, {0, 0, true, true}, {0, 1, true, true}};
    guard->instance_destroy();
    for (const Case& c : cases) {
        auto* b = eng::instance_create<obj_basicbullet_jneo>(100, 300);
        b->destroyable = c.destroyable;
        b->image_xscale = b->image_yscale = 4;
        auto* s = eng::instance_create<obj_yheart_shot>(100, 300);
        s->big = c.big;
        s->set_hspeed(0);
        s->friction = 0;
        const int bid = b->id, sid = s->id;
        frame();
        EXPECT_EQ(eng::world().find_id(bid) != nullptr, c.bullet_stays) << c.destroyable << " big " << c.big;
        EXPECT_EQ(eng::world().find_id(sid) != nullptr, c.shot_stays) << c.destroyable << " big " << c.big;
        eng::with<obj_yheart_shot>([](obj_yheart_shot& y) { y.instance_destroy(); });
        eng::with<obj_basicbullet_jneo>([](obj_basicbullet_jneo& y) { y.instance_destroy(); });
        frame();
    }
}

TEST_F(FinalFormGuard, AnArmShotFliesStraightAtWhereTheHeartWas) {
    guard->instance_destroy();
    obj_heart* h = eng::find<obj_heart>();
    global.turntimer = 100;
    auto* s = eng::instance_create<obj_jubbertshot>(500, 100);
    const int sid = s->id;
    const double dir = s->direction();
    h->x += 60;  // the heart moves away; the shot keeps its line
    frame(10);
    s = eng::get<obj_jubbertshot>(sid);
    ASSERT_NE(s, nullptr);
    EXPECT_NEAR(s->direction(), dir, 1e-9);
    EXPECT_EQ(s->speed(), 5);
    EXPECT_EQ(s->grazepoints, 4);
    global.turntimer = 0;
    frame();
    EXPECT_EQ(eng::get<obj_jubbertshot>(sid), nullptr) << "gone with the wave";
}

// ---- the alternate route ------------------------------------------------------------------

// The alternate route's fight, its X-Slash, freeze and calls are played by input in
// tests/scenarios/altroute/ (alt_final, alt_final_x_slash, alt_final_calls_for_help), where
// nothing offers him mercy; a SPARE would (its points), and on this route he takes none.
TEST_F(FinalFormBattle, OnTheAlternateRouteHisMercyStaysZeroAndHeCannotBeSpared) {
    start(true, {1, 0, 0});
    global.mercymod[0] = 50;
    frame();
    EXPECT_EQ(global.mercymod[0], 0);
    EXPECT_EQ(eng::find<obj_battlecontroller>()->cantspare[0], 1);
}

}  // namespace

namespace {

// ---- more of his rules --------------------------------------------------------------------

TEST_F(FinalFormBattle, BigShotsInARowHardenHimByTheGameOversSoFar) {
    struct Case {
        double deaths, calls, attack, hellmode;
    };
    const Case cases[] = {
        {0, 5, 13, 0},     // the first five calls only count
        {0, 6, 13.5, 1},   // then +0.5 a call, and hell mode
        {0, 40, 26, 1},    // capped at 26
        {3, 7, 13.5, 1},   // +0.25
        {5, 8, 13.3, 0},   // +0.1, no hell mode
        {8, 6, 13.04, 0},  // +0.04
        {12, 9, 13, 0},    // nothing from ten game overs on
    };
    for (const Case& c : cases) {
        start();
        global.tempflag[velflags::tempflags::finalformgameovers] = eng::Value(c.deaths);
        for (int k = 0; k < c.calls; ++k) boss()->user_event(4);
        EXPECT_NEAR(global.monsterat[0], c.attack, 1e-9) << c.deaths << " deaths, " << c.calls << " calls";
        EXPECT_EQ(boss()->hellmode, c.hellmode) << c.deaths << " deaths";
        TearDown();
        SetUp();
    }
}

TEST_F(FinalFormBattle, FromTheSixteenthTurnHisDefenceFallsToMinusTwelve) {
    start();
    obj_jubbert_neo_enemy* b = boss();
    b->turn = 15;
    for (int t = 0; t < 6; ++t) {
        enemy_turn();
        frame();
        read_all();
    }
    EXPECT_EQ(global.monsterdf[0], -12);
}

TEST_F(FinalFormBattle, TheHealKeyCallsTheCherubsOnceAndNotDuringTheWave) {
    start();
    auto f1 = [&] {
        eng::input_inject_key(eng::vk_f1, true);
        eng::input_begin_frame();
        frame();
        eng::input_inject_key(eng::vk_f1, false);
        eng::input_begin_frame();
        frame();
    };
    // Not while the bullets fly.
    global.myfight = -1;
    global.mnfight = 2;
    f1();
    EXPECT_EQ(count_named("obj_jubbert_cherub"), 0);
    EXPECT_FALSE(boss()->party_heal);
    global.myfight = 0;
    global.mnfight = 0;
    f1();
    EXPECT_EQ(count_named("obj_jubbert_cherub"), 3) << "one beside each hero";
    EXPECT_TRUE(boss()->party_heal);
    const int now = count_named("obj_jubbert_cherub");
    f1();
    EXPECT_LE(count_named("obj_jubbert_cherub"), now) << "once a battle";
}

TEST_F(FinalFormBattle, TheMenuButtonClosesABalloonOnlyAfterFifteenFrames) {
    start();
    enemy_turn();
    frame();
    ASSERT_EQ(boss()->talked, 0.6) << "his first talk is a chain of two";
    frame(13);
    press(Button::menu);
    EXPECT_EQ(boss()->talked, 0.6) << "too early";
    EXPECT_EQ(boss()->ballooncon, 1);
    frame();
    press(Button::menu);
    EXPECT_EQ(boss()->ballooncon, 0) << "the chain's last balloon is up";
}

TEST_F(FinalFormBattle, TheWaveCannotEndBeforeItsAttackIsMade) {
    start();
    enemy_turn();
    ASSERT_TRUE(confirm_until([] { return global.mnfight == 2; }, 400));
    for (int f = 0; f < 14; ++f) {
        global.turntimer = 1;
        frame();
        EXPECT_GE(global.turntimer, 100) << "frame " << f;
    }
}

TEST_F(FinalFormBattle, OnTheAlternateRouteFightHitsAreSmallAfterTheFreeze) {
    start(true, {1, 0, 0});
    boss()->weirdpathendcon = 2;
    eng::Instance* hero = bt::hero_object(0);
    ASSERT_NE(hero, nullptr);
    struct Case {
        double attack, points, damage;
    };
    for (const Case c : {Case{16, 150, 10}, Case{16, 30, 5}, Case{9, 120, 7}}) {
        global.battleat[0] = c.attack;
        global.chartarget[0] = 0;
        hero->set_var("points", eng::Value(c.points));
        const double hp = global.monsterhp[0];
        scr_fight_hit(*hero);
        EXPECT_EQ(hp - global.monsterhp[0], c.damage) << c.attack << " x " << c.points;
        EXPECT_EQ(boss()->partmode, 40) << "the hit jolts him";
    }
}

TEST_F(FinalFormBattle, TheCartsWaitOnTheirSpotsThenFollowTheirHeroesSideways) {
    start();
    auto* cart = eng::find<o_coaster_hero_jneo>(0);
    ASSERT_NE(cart, nullptr);
    EXPECT_EQ(cart->lerpstate, 1) << "riding once the heroes are there";
    const int cid = cart->id;
    eng::Instance* vrell = eng::find<obj_herovrell>();
    vrell->x += 30;
    const double y = cart->y;
    frame();
    cart = eng::get<o_coaster_hero_jneo>(cid);
    EXPECT_EQ(cart->x, vrell->x - 15);
    EXPECT_EQ(cart->y, y) << "its height never changes";
    EXPECT_EQ(vrell->depth, 81) << "the hero rides just behind the front of the cart";
}

}  // namespace

namespace {

TEST_F(FinalFormBattle, TheNextBalloonOfAChainWaitsForAlarmSix) {
    struct Case {
        double endcon, balloonend, endcon_after, talked_after;
    };
    const Case cases[] = {{2, 1, 4, 0.7}, {3, 0, 2, 0.7}, {0, 1, 0, 1}, {0, 0, 0, 0.6}};
    start();
    obj_jubbert_neo_enemy* b = boss();
    for (const Case& c : cases) {
        b->endcon = c.endcon;
        b->balloonend = c.balloonend;
        b->talked = 0.7;
        b->talktimer = 12;
        b->alarm_event(6);
        EXPECT_EQ(b->endcon, c.endcon_after) << c.endcon << " " << c.balloonend;
        EXPECT_EQ(b->talked, c.talked_after) << c.endcon << " " << c.balloonend;
        if (c.balloonend == 0) { EXPECT_EQ(b->talktimer, 0) << "the wait starts again"; }
    }
}

TEST_F(FinalFormBattle, AfterHisFirstWaveTheMenuLineTeachesTheBigShot) {
    start();
    enemy_turn();
    ASSERT_TRUE(confirm_until([] { return global.mnfight == 2; }, 400));
    frame(20);
    global.turntimer = 1;
    ASSERT_TRUE(confirm_until([] { return eng::exists<obj_returnheart>(); }, 60));
    frame();
    EXPECT_EQ(global.battlemsg[0], "* Hold and release " + scr_get_input_name(4) + " to fire a BIG SHOT!");
    EXPECT_EQ(global.battlemsg[0].find("~1"), std::string::npos);
}

TEST_F(FinalFormBattle, TheShotRecoilEndsInTheAimedPose) {
    start();
    obj_jubbert_neo_enemy* b = boss();
    b->partmode = 4;
    int frames = 0;
    while (b->partmode == 4 && frames < 30) {
        frame();
        ++frames;
    }
    EXPECT_EQ(b->partmode, 3);
    EXPECT_GE(frames, 11);
    EXPECT_LE(frames, 13);
}

}  // namespace

namespace {

TEST_F(FinalFormBattle, PosesThatEndByThemselvesHandOverToTheirNext) {
    struct Case {
        double from, to;
        int most_frames;
    };
    const Case cases[] = {{10, 9, 1}, {31, 32, 1}, {33, 0, 1}, {7, 6, 20}, {4, 3, 13}};
    start();
    obj_jubbert_neo_enemy* b = boss();
    for (const Case& c : cases) {
        b->partsprite[5] = -1;  // a scene's borrowed head, which mode 33 gives back
        b->partmode = c.from;
        b->shotanimtimer = 0;
        int frames = 0;
        while (b->partmode == c.from && frames < 40) {
            frame();
            ++frames;
        }
        EXPECT_EQ(b->partmode, c.to) << c.from;
        EXPECT_LE(frames, c.most_frames) << c.from;
        const int preview = eng::sprite_find("spr_jneo_head_preview");
        int previews = 0;
        eng::with<obj_marker>([&](obj_marker& m) { previews += m.sprite_index == preview; });
        if (c.from == 31) { EXPECT_EQ(previews, 1) << "the shining head stays as a marker"; }
        if (c.from == 33) {
            EXPECT_EQ(b->partsprite[5], eng::sprite_find("spr_jneo_head"));
            EXPECT_EQ(previews, 0) << "and goes with the puppet's own parts";
        }
    }
}

}  // namespace

namespace {

TEST_F(FinalFormBattle, TwoCutsInOneFrameTakeTwoBackgroundStringsAndRunOnWhileHidden) {
    start();
    obj_jubbert_neo_enemy* b = boss();
    global.mercymod[0] = 4;
    frame();
    ASSERT_EQ(eng::count<obj_jneo_vine_transition>(), 2);
    std::vector<double> sources;
    eng::with<obj_jneo_vine_transition>([&](obj_jneo_vine_transition& t) {
        sources.push_back(t.a);
        t.hide = 1;  // as when he moves away for an attack
    });
    EXPECT_NE(sources[0], sources[1]);
    int back = 0;
    for (double v : b->partvisible_back) back += v == 1;
    EXPECT_EQ(back, 16) << "each hid the string it took";
    frame(31);
    EXPECT_EQ(front_strings(), 6) << "unseen, they still hand their strings over";
}

}  // namespace
