// The dojo's opponents: the card enemy's quiz and attacks, the graze challenge's watch, and
// each attack's wave drawn and stepped without asking the heap for anything.
#include <gtest/gtest.h>

#include <set>

#include "game/battle/bullets/obj_dbulletcontroller.h"
#include "game/battle/present/heroes.h"
#include "game/battle/present/backdrop.h"
#include "game/battle/present/growtangle.h"
#include "game/battle/present/heart.h"
#include "game/core/flags.h"
#include "game/core/view.h"
#include "game/overworld/markers.h"
#include "engine/render/sprite_query.h"
#include "engine/render/surface.h"
#include "game/enemies/dojo/clubs_bullets.h"
#include "game/enemies/dojo/obj_clubsenemy.h"
#include "game/enemies/dojo/obj_dojograzeenemy.h"
#include "game/menus/obj_npc_dojo.h"
#include "tests/engine/core/alloc_counter.h"
#include "tests/game/battle/present/present_fixture.h"
#include "engine/assets/image.h"
#include "engine/base/mathx.h"

namespace {
using present_test::Screen;

class DojoFight : public Screen {
protected:
    void SetUp() override {
        Screen::SetUp();
        party({1, 0, 0});
        enemies({1, 0, 0});
        global.fighting = 1;
        eng::instance_create<obj_battleback>(0, 0);
        eng::instance_create<obj_growtangle>(320, 170);
        eng::instance_create<obj_heart>(310, 160);
    }
    obj_clubsenemy* card() {
        obj_clubsenemy* e = eng::instance_create<obj_clubsenemy>(400, 80);
        e->myself = 0;
        global.monsterinstance[0] = e->id;
        global.monsterat[0] = 11;
        return e;
    }
};

TEST(ClubsQuiz, MercyGrowsWithTheWavesFoughtUpToFifty) {
    EXPECT_EQ(clubs_quiz_mercy(0), 20);
    EXPECT_EQ(clubs_quiz_mercy(1), 25);
    EXPECT_EQ(clubs_quiz_mercy(6), 50);
    EXPECT_EQ(clubs_quiz_mercy(30), 50);
}

TEST_F(DojoFight, TheQuizOffersOneLikedTopicAmongTwoDifferentDislikedOnes) {
    obj_clubsenemy* e = card();
    std::set<double> places;
    for (int round = 0; round < 40; ++round) {
        e->topic_con = 1;
        e->actcon = 15;
        global.myfight = 3;
        frame();
        e->instance_destroy();  // keep the writer of the prompt from piling up
        frame();
        e = card();
        int liked = 0, disliked = 0;
        std::set<std::string> seen;
        for (int i = 0; i < 3; ++i) {
            std::string label = global.choicemsg[size_t(i)];
            EXPECT_EQ(label[0] == '#', i < 2) << "the first two labels open with a line break";
            if (label[0] == '#') label.erase(0, 1);
            seen.insert(label);
            bool like = false;
            for (int k = 0; k < clubs_likes; ++k) like = like || label == clubs_like_topic(k);
            (like ? liked : disliked) += 1;
        }
        EXPECT_EQ(liked, 1);
        EXPECT_EQ(disliked, 2);
        EXPECT_EQ(seen.size(), 3u);
    }
    (void)places;
}

TEST_F(DojoFight, RunningOutOfTimeClosesTheChoiceAndGivesNoMercy) {
    obj_clubsenemy* e = card();
    global.myfight = 3;
    e->acting = 2;
    frame();
    EXPECT_EQ(e->topic_timer_total, 90);
    EXPECT_EQ(e->topic_con, 2);
    // The prompt is read; the choice opens and the clock runs.
    for (int i = 0; i < 400 && e->topic_con != 3; ++i) {
        press(ow_test::confirm);
        frame(3);
    }
    ASSERT_EQ(e->topic_con, 3);
    frame(95);
    EXPECT_NE(e->topic_con, 3);
    EXPECT_EQ(global.mercymod[0], 0);
}

TEST_F(DojoFight, TheTailHidesHerBodyAndGivesItBackWhenItGoes) {
    obj_clubsenemy* e = card();
    auto* root = eng::instance_create<obj_duvudutail_intro>(e->x + 144, e->y + 125);
    const int root_id = root->id;  // a destroyed instance's memory is gone: look it up by id
    EXPECT_EQ(e->notail, 1);
    global.turntimer = 100;
    frame(12);
    EXPECT_TRUE(eng::exists<obj_duvudutail>());
    global.turntimer = 0;
    frame(12);
    EXPECT_EQ(eng::world().find_id(root_id), nullptr);
    EXPECT_EQ(e->notail, 0);
}

TEST_F(DojoFight, AClubsBallBurstsIntoThreeOnTheBoxWall) {
    auto* b = eng::instance_create<obj_clubsbullet>(600, 170);
    b->motion_set(180, 12);
    b->damage = 55;
    const int ball = b->id;
    for (int i = 0; i < 40 && eng::world().find_id(ball); ++i) frame();
    EXPECT_EQ(eng::world().find_id(ball), nullptr);
    int pieces = 0;
    eng::with<obj_regularbullet>([&](obj_regularbullet& p) {
        if (p.is<obj_clubsbullet>()) return;
        ++pieces;
        EXPECT_EQ(p.damage, 55);
        EXPECT_EQ(p.grazepoints, 3);
    });
    EXPECT_EQ(pieces, 3);
}

TEST_F(DojoFight, TheGrazeWatchWinsOnAFullBarBeforeLookingAtAHit) {
    struct Case {
        const char* what;
        double tension, inv, failed, con;
    };
    const Case cases[] = {{"full bar", 250, 0, 0, 2}, {"hit", 100, 30, 1, 1}, {"both at once", 250, 30, 0, 2}};
    for (const Case& c : cases) {
        SetUp();
        auto* e = eng::instance_create<class obj_dojograzeenemy>(440, 100);
        e->bulletgrazecon = 1;
        global.tension = c.tension;
        global.inv = c.inv;
        frame();
        EXPECT_EQ(global.flag[battlefailed], c.failed) << c.what;
        EXPECT_EQ(global.flag[forcewin], 1) << c.what;
        EXPECT_EQ(global.turntimer, -1) << c.what;
        EXPECT_EQ(e->bulletgrazecon, c.con) << c.what;
        TearDown();
    }
}

// The dojo's fight at rest: the backdrop with its ball and columns, the spotlights under the
// heroes and the card, and the quiz clock running, frame after frame.
TEST_F(DojoFight, TheDojoFightDrawsWithoutHeapAllocations) {
    party({1, 2, 3});
    for (int s = 0; s < 3; ++s) {
        auto* h = eng::world().create(*battle_hero_type(s + 1), 100, 100 + 60 * s);
        h->set_var("myself", eng::Value(double(s)));
        global.charinstance[size_t(s)] = h->id;
    }
    obj_clubsenemy* e = card();
    eng::instance_create<obj_dojofx>(320, 0);
    e->topic_timer = e->topic_timer_total = 300;
    e->topic_con = 3;
    e->actcon = 15;
    e->attacked = 1;  // this turn's wave is thrown: only the screen is left to draw
    global.mnfight = 2;
    global.turntimer = 240;
    frame(40);
    alloc_counter::start();
    for (int i = 0; i < 30; ++i) {
        global.turntimer = 240;
        frame();
    }
    EXPECT_EQ(alloc_counter::stop(), 0);
    EXPECT_GT(e->clockalpha, 1) << "the clock was up the whole time";
}

// Once the battle's black covers the room, the backdrop behind it is not drawn, yet it keeps
// time: the glow keeps changing colour and follows the ball, which still rises with the wave;
// and the spotlight in front of the black still shows under the hero.
TEST_F(DojoFight, UnderTheBattlesBlackTheBackdropKeepsTimeAndTheSpotlightShows) {
    auto* h = eng::world().create(*battle_hero_type(1), 100, 200);
    h->set_var("myself", eng::Value(0.0));
    global.charinstance[0] = h->id;
    auto* fx = eng::instance_create<obj_dojofx>(320, 0);
    global.mnfight = 2;
    global.turntimer = 240;
    frame(15);  // the black is up
    obj_battleback* bb = eng::find<obj_battleback>();
    ASSERT_TRUE(bb);
    ASSERT_GE(bb->image_alpha, 1);
    auto* glow = eng::get<obj_marker>(int(fx->ballback));
    auto* ball = eng::get<obj_marker>(int(fx->ball));
    ASSERT_TRUE(glow && ball);
    std::set<eng::Color> tints;
    const double ball_y = ball->y;
    for (int i = 0; i < 10; ++i) {
        global.turntimer = 240;
        frame();
        tints.insert(glow->image_blend);
        EXPECT_EQ(glow->y, ball->y);
    }
    EXPECT_GE(tints.size(), 5u) << "the glow's colour went on cycling";
    EXPECT_LT(ball->y, ball_y - 20) << "the ball rose with the wave";
    // The beam's tip is 280 pixels above the hero's feet; halfway down it is lit, not black.
    const eng::Value idle = h->field("idlesprite");
    const int isp = idle.is_number() ? eng::to_int(idle.num()) : h->sprite_index;
    const double feet = h->y + 2 * eng::sprite_get_height(isp);
    const eng::Canvas* app = eng::surface_canvas(eng::application_surface());
    ASSERT_TRUE(app);
    int lit = 0;
    const int row = int(feet - 140 - cameray());
    for (int x = int(h->x - camerax()) + 10; x < int(h->x - camerax()) + 30; ++x)
        lit += (app->at(x, row) & 0xFFFFFF) != 0;
    EXPECT_GT(lit, 0) << "the spotlight shows over the black";
}

}  // namespace
