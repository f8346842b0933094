// The mansion's top floor in its shipped room: the party meets the queen, fights her with the
// rival hanging on her wire, and each way the fight ends leads to the story's next step.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "engine/audio/audio.h"
#include "game/battle/enemy/enemy.h"
#include "game/battle/obj_battlecontroller.h"
#include "game/battle/present/heroes.h"
#include "game/battle/present/tensionbar.h"
#include "game/fx/moving_props.h"
#include "game/screen/screen_fx.h"
#include "game/battle/victory.h"
#include "game/bosses/queen/obj_queen_enemy.h"
#include "game/bosses/queen/obj_ulwickplug_enemy.h"
#include "game/content/npc/obj_npc_sign.h"
#include "game/core/flags.h"
#include "game/core/sound.h"
#include "game/core/interact_states.h"
#include "game/cutscene/actor.h"
#include "game/cutscene/master.h"
#include "game/overworld/caterpillar.h"
#include "game/overworld/obj_savepoint.h"
#include "game/save/save_slot.h"
#include "game/story/mansion/scene25.h"
#include "game/text/obj_writer.h"
#include "tests/game/story/story_fixture.h"

using namespace velflags;

namespace {

// Plays the queen's fight from the walk into her room up to plot 165, by steering the hero and
// pressing confirm until a condition holds. to_the_battle() drives the lead-in, her_turn() closes
// the party's turn, and play_until() carries on through the ending. The tests set flags, mercy or
// hit points between these calls to pick a branch, then check the globals and the instances that
// are left. What shows only in passing, such as a throw-back or a fade, is sampled on each pass
// into variables that latch the first sighting or keep the lowest value.
class QueenScene : public story_test::ShippedRooms {
protected:
    void SetUp() override {
        ShippedRooms::SetUp();
        global.darkzone = 1;
        global.char_ = {1, 2, 3};
        global.plot = 160;
        // Full hit points are 200 for all three, the number the game-over test expects to get
        // back.
        for (size_t c : {1, 2, 3}) global.hp[c] = global.maxhp[c] = 200;
    }
    // Places the followers relative to the hero, so the room must be loaded first.
    void party_follows() {
        obj_mainchara* p = hero();
        scr_makecaterpillar(p->x - 20, p->y, 2, 0);
        scr_makecaterpillar(p->x - 40, p->y, 3, 1);
    }
    // The limit counts passes of the loop. done() runs before each pass's input, so a condition
    // that already holds returns at once, and a lambda given here may also sample or count as it
    // goes.
    template <class F>
    bool play_until(F done, int limit = 6000) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            // Confirm goes in on every other pass, with a plain frame between two presses.
            if (i % 2 == 0) press(ow_test::confirm);
            else frame();
        }
        // The last pass's input may have met the condition, so it is asked once more.
        return done();
    }
    // Into the room and along to the scene's trigger, then on until the battle stands.
    int boxes_to_battle = 0;
    // May stay empty. It has to be set before to_the_battle(), which calls it ahead of each pass's
    // input.
    std::function<void()> watch;  // called every frame of the scene
    // A failed ASSERT returns from this function only, so the calling test still runs on to its
    // own checks.
    void to_the_battle() {
        go("room_dw_mansion_east_4f_d");
        party_follows();
        ASSERT_NE(eng::find<obj_ch2_scene25>(), nullptr);
        // Walks right until the trigger takes control, giving up after 900 frames. interact must
        // not be the scene state beforehand, or the loop ends without a step and the check below
        // passes with no trigger touched.
        for (int i = 0; i < 900 && global.interact != interact::scene; ++i) {
            hold({ow_test::right});
            frame();
        }
        // Right would otherwise stay held during the scene.
        release_all();
        ASSERT_EQ(global.interact, interact::scene);
        bool box = false;
        ASSERT_TRUE(play_until([&] {
            if (watch) watch();
            const bool now = eng::exists<obj_writer>();
            // Counts only the change from no writer to a writer. Passes that read none, writer,
            // writer, none, writer give 2, and a box that stays open over many passes counts once.
            // The total is not reset here, so a second run has to zero it first.
            if (now && !box) ++boxes_to_battle;
            box = now;
            return eng::exists<obj_queen_enemy>() && eng::exists<obj_battlecontroller>();
        })) << "scene con " << (eng::find<obj_ch2_scene25>() ? eng::find<obj_ch2_scene25>()->con : -99)
            << " custom " << (eng::find<obj_ch2_scene25>() ? eng::find<obj_ch2_scene25>()->customcon : -99)
            << " master " << eng::exists<obj_cutscene_master>() << " writer " << eng::exists<obj_writer>();
        frame(60);
    }
    // The party's choices made, her turn opens at once.
    void her_turn() {
        // The fight globals are then set by hand instead of through the menus. Whatever decides
        // the ending, ulwickmercy or monsterhp, is set before this call.
        eng::with<obj_writer>([](obj_writer& w) { w.instance_destroy(); });
        global.myfight = -1;
        global.mnfight = 1;
        eng::find<obj_queen_enemy>()->talked = 0;
    }
};

TEST_F(QueenScene, TheSceneStartsHerBattleWithTheRivalOnHerWire) {
    to_the_battle();
    EXPECT_EQ(global.encounterno, 59);
    EXPECT_EQ(global.flag[encounterflagno], enc_scene25);
    // The lead-in itself sets this. The retry test further down sets it by hand to get the short
    // version.
    EXPECT_EQ(global.tempflag[31].num(), 1) << "a retry will be short";
    obj_queen_enemy* q = eng::find<obj_queen_enemy>();
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(eng::count<obj_ulwickplug_enemy>(), 1) << "the scene's hostage, not a second one";
    auto* h = eng::find<obj_ulwickplug_enemy>();
    EXPECT_NEAR(h->x, 1112, 2) << "he flies to his place beside her";
    EXPECT_LT(std::abs(h->x - q->x), 200);
    EXPECT_EQ(global.actname[0][0], "Loosen");
}

TEST_F(QueenScene, FreeingTheRivalWhoWasAlwaysSparedEndsWithHimFreeAndTheStoryAt165) {
    global.flag[enc_rivalcoaster] = 2;
    global.flag[enc_rivalcity] = 3;
    to_the_battle();
    // Full mercy picks the ending where he is freed, and her hit points are left alone.
    eng::find<obj_queen_enemy>()->ulwickmercy = 100;
    her_turn();
    ASSERT_TRUE(play_until([] { return global.plot == 165; }, 12000));
    EXPECT_EQ(global.flag[enc_scene25], 2);
    EXPECT_EQ(global.flag[rivalspared], 1);
    EXPECT_FALSE(eng::exists<obj_battlecontroller>());
    EXPECT_FALSE(eng::exists<obj_queen_enemy>());
    EXPECT_FALSE(eng::exists<obj_ulwickplug_enemy>());
    EXPECT_FALSE(eng::exists<obj_cutscene_master>());
    EXPECT_EQ(global.interact, interact::free);
    obj_savepoint* s = eng::find<obj_savepoint>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->x, 905);
    EXPECT_EQ(s->y, 40);
    obj_npc_sign* u = eng::find<obj_npc_sign>();
    ASSERT_NE(u, nullptr);
    EXPECT_TRUE(u->visible);
    EXPECT_EQ(u->sprite_index, spr("spr_ulwick_hurt_kneel"));
    EXPECT_FALSE(eng::exists<obj_tensionbar>());
    EXPECT_FALSE(eng::exists<obj_heroparent>());
    obj_caterpillarchara* z = caterpillar_named("zunka");
    ASSERT_NE(z, nullptr) << "she stays in the party";
    EXPECT_EQ(z->follow, 0);
    EXPECT_FALSE(z->visible);
}

TEST_F(QueenScene, WinningByHpKeepsHimHostageUntilHeTearsThePlugOff) {
    global.flag[enc_rivalcoaster] = 2;
    global.flag[enc_rivalcity] = 2;
    to_the_battle();
    // Her hit points are emptied directly, so no attack has to be played out. This gives 1 in the
    // scene's flag, where freeing him gives 2.
    global.monsterhp[0] = 0;
    her_turn();
    ASSERT_TRUE(play_until([] { return global.plot == 165; }, 12000));
    EXPECT_EQ(global.flag[enc_scene25], 1);
    EXPECT_EQ(global.flag[rivalspared], 0);
    EXPECT_FALSE(eng::exists<obj_battlecontroller>());
    EXPECT_NE(eng::find<obj_savepoint>(), nullptr);
    obj_npc_sign* u = eng::find<obj_npc_sign>();
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->sprite_index, spr("spr_ulwick_hurt_kneel_burnt"));
    EXPECT_FALSE(eng::exists<obj_tensionbar>()) << "the battle's bar is gone";
    EXPECT_FALSE(eng::exists<obj_fadeout>()) << "the white after the burst has cleared";
    // The body runs once for each wire that still exists, and not at all if none does.
    eng::with<obj_ulwick_wire_release_example_2>([](obj_ulwick_wire_release_example_2& w) {
        EXPECT_EQ(w.con, 0) << "the burst wire is parked, not bursting on";
    });
}

TEST_F(QueenScene, AGameOverRestoresThePartyAndTheRetryPlaysTheShortLeadIn) {
    to_the_battle();
    // Kept now because the counter is zeroed before the second run.
    const int long_boxes = boxes_to_battle;
    // Starting from 0 makes the 200 below proof that the hit points were restored.
    for (size_t c : {1, 2, 3}) global.hp[c] = 0;
    scr_gameover();
    for (size_t c : {1, 2, 3}) EXPECT_EQ(global.hp[c], 200) << "character " << c;
    SlotFileSummary saved;
    ASSERT_TRUE(scr_slot_file_read(9, &saved)) << "the checkpoint is written";
    // The save holds the room's stable id, so the name is looked up and turned into that id before
    // comparing.
    EXPECT_EQ(saved.room, eng::world().rooms().get(eng::world().rooms().find("room_dw_mansion_east_4f_d"))->stable_id);
    EXPECT_EQ(global.tempflag[31].num(), 1);

    // The reloaded room plays the scene again, shortened.
    global.interact = interact::free;
    global.fighting = 0;
    boxes_to_battle = 0;
    to_the_battle();
    EXPECT_EQ(eng::find<obj_ch2_scene25>()->shortened, 1);
    EXPECT_LT(boxes_to_battle, long_boxes) << "no speeches on the retry";
    EXPECT_EQ(eng::count<obj_ulwickplug_enemy>(), 1);
}

TEST_F(QueenScene, LaterVisitsFindTheSavePointAndTheKneelingRival) {
    struct Case {
        double spared;
        const char* sprite;
    };
    // The plot and the flag are set before go(), because the rival's sprite is checked straight
    // after the room loads, with no frames run between.
    for (const Case c : {Case{1, "spr_ulwick_hurt_kneel"}, Case{0, "spr_ulwick_hurt_kneel_burnt"}}) {
        global.plot = 165;
        global.flag[rivalspared] = c.spared;
        go("room_dw_mansion_east_4f_d");
        EXPECT_EQ(eng::find<obj_ch2_scene25>(), nullptr);
        EXPECT_NE(eng::find<obj_savepoint>(), nullptr);
        obj_npc_sign* u = eng::find<obj_npc_sign>();
        ASSERT_NE(u, nullptr);
        EXPECT_EQ(u->sprite_index, spr(c.sprite));
        EXPECT_TRUE(u->visible);
    }
    // On the alternate route from its third phase there is nothing here.
    global.plot = 160;
    // The plot is back at 160, where the scene would otherwise be present, so its absence comes
    // from this flag.
    global.flag[sidebprogress] = 10;
    go("room_dw_mansion_east_4f_d");
    EXPECT_EQ(eng::find<obj_ch2_scene25>(), nullptr);
    EXPECT_EQ(eng::find<obj_savepoint>(), nullptr);
    EXPECT_EQ(eng::find<obj_npc_sign>(), nullptr);
}

// What the player sees of the lead-in before the fight: the knock-back when the wire lands,
// the gallery song that follows and stops again, the queen's laugh, the party's stances.
struct LeadInSeen {
    // A negative landed_x means the wire has not landed yet. least_x starts above any real
    // position, so the first sample replaces it.
    double landed_x = -1, least_x = 1e9;
    bool gallery = false, gallery_after_landing = false, laughed = false;
    double gallery_song = -1;
};

// Takes one sample per call. The landing is tested before the throw-back and the song, so either
// may be noted in the same call as the landing.
void watch_lead_in(LeadInSeen& s) {
    obj_ch2_scene25* sc = eng::find<obj_ch2_scene25>();
    if (!sc) return;
    eng::Instance* vr = inst(sc->vr_actor);
    eng::Instance* w = inst(sc->ulwick_wire);
    eng::Instance* qa = inst(sc->qu_actor);
    if (qa && qa->sprite_index == spr("spr_queen_chair_ohoho_1")) s.laughed = true;
    // The wire counts as landed when its y is exactly 175. The check on landed_x keeps the first
    // position and ignores later calls.
    if (vr && w && s.landed_x < 0 && w->y == 175) s.landed_x = vr->x;
    if (vr && s.landed_x >= 0 && sc->con == 10) s.least_x = std::min(s.least_x, double(vr->x));
    // Slot 0 gives the song's name and slot 1 the playing sound. The playing sound is stored so
    // that it can still be asked about after the scene has moved on to other music.
    if (!s.gallery && eng::sound_get_name(int(global.currentsong[0])) == "GALLERY.ogg" &&
        snd_is_playing(global.currentsong[1])) {
        s.gallery = true;
        s.gallery_after_landing = s.landed_x >= 0;
        s.gallery_song = global.currentsong[1];
    }
}

TEST_F(QueenScene, TheFullLeadInKnocksThePartyBackToTheGallerySongAndEndsInBattleStances) {
    LeadInSeen seen;
    watch = [&] { watch_lead_in(seen); };
    to_the_battle();
    ASSERT_GE(seen.landed_x, 0) << "the wire lands";
    // Slowed before each move, his steps are 14, 13 and so on down to 1, which add up to 105, so
    // from 790 he stops near 685. Moving first and slowing afterwards would give 120 and fail.
    EXPECT_NEAR(790 - seen.least_x, 105, 1) << "thrown back from his place, slowing from 15 by 1 a frame";
    EXPECT_TRUE(seen.gallery_after_landing) << "the gallery song follows the crash";
    EXPECT_FALSE(snd_is_playing(seen.gallery_song)) << "and is gone before the fight";
    EXPECT_TRUE(seen.laughed);
    obj_ch2_scene25* sc = eng::find<obj_ch2_scene25>();
    struct Stance {
        double actor;
        const char* sprite;
        double frame;
    };
    // Each pose is a sprite stopped on a fixed frame, so the sprite, the frame and a speed of 0
    // are all checked.
    for (const Stance st : {Stance{sc->vr_actor, "spr_vrell_battleintro", 7}, Stance{sc->zu_actor, "spr_zunka_battleintro", 3},
                            Stance{sc->ak_actor, "spr_akwen_battleintro", 7}}) {
        eng::Instance* a = inst(st.actor);
        ASSERT_NE(a, nullptr) << st.sprite;
        EXPECT_EQ(a->sprite_index, spr(st.sprite));
        EXPECT_EQ(a->image_index, st.frame) << st.sprite;
        EXPECT_EQ(a->image_speed, 0) << st.sprite << " holds its pose";
    }
    // The chair's flame turned with her and stays behind her.
    eng::Instance* flame = inst(sc->qu_flame_actor);
    eng::Instance* qa = inst(sc->qu_actor);
    ASSERT_TRUE(flame && qa);
    EXPECT_EQ(flame->image_xscale, 2);
    EXPECT_EQ(flame->depth, qa->depth + 100);
}

TEST_F(QueenScene, TheRetryLeadInHasOnlyZunkasCryAndTheQueensLaugh) {
    // Has to be set before the room loads and the scene plays.
    global.tempflag[31] = eng::Value(1.0);
    LeadInSeen seen;
    watch = [&] { watch_lead_in(seen); };
    to_the_battle();
    EXPECT_EQ(eng::find<obj_ch2_scene25>()->shortened, 1);
    EXPECT_EQ(boxes_to_battle, 1) << "no speeches";
    EXPECT_GE(seen.landed_x, 0) << "the wire drops at once";
    // least_x is still 1e9 if con was never seen at 10, so this also proves that the step was
    // reached.
    EXPECT_NEAR(seen.least_x, seen.landed_x, 1) << "nobody is knocked back";
    EXPECT_TRUE(seen.laughed);
    EXPECT_FALSE(seen.gallery);
}

// The aftermath as it plays on screen: in the normal ending the burst wire knocks the party
// back and the torn plug flashes white while the queen drifts off; in the long one she runs
// away; both end in the pink heal over the fallen rival.
TEST_F(QueenScene, EachAftermathEndsWithHerGoneAndThePinkHeal) {
    struct Case {
        double coaster, city;
        bool white;
    };
    // The first case frees him by mercy, the second wins by hit points. Only the second may show
    // the white flash.
    for (const Case c : {Case{2, 2, false}, Case{1, 1, true}}) {
        global.flag[enc_rivalcoaster] = c.coaster;
        global.flag[enc_rivalcity] = c.city;
        to_the_battle();
        obj_ch2_scene25* sc = eng::find<obj_ch2_scene25>();
        // Ids are kept instead of pointers, since an actor may be gone by the time it is looked up
        // during the aftermath.
        const int queen = int(sc->qu_actor), vrell = int(sc->vr_actor);
        const double queen_x = eng::get<obj_actor>(queen)->x;
        if (c.white) global.monsterhp[0] = 0;
        else eng::find<obj_queen_enemy>()->ulwickmercy = 100;
        her_turn();
        bool white = false, pink = false, queen_left = false;
        double least_vrell_x = 1e9;
        ASSERT_TRUE(play_until([&] {
            eng::with<obj_fadeout>([&](obj_fadeout& f) {
                if (f.image_blend == eng::Color(0xFFFFFF) && f.image_alpha > 0.5) white = true;
                if (f.image_blend == eng::Color(0xFF80FF) && f.image_alpha > 0.5) pink = true;
            });
            // She counts as gone only when she is hidden and also more than 100 to the right of
            // where she stood before the turn.
            if (auto* q = eng::get<obj_actor>(queen); q && !q->visible && q->x > queen_x + 100) queen_left = true;
            // Only positions while the burst wire exists are taken, so his other moves do not
            // lower the minimum.
            if (auto* v = eng::get<obj_actor>(vrell); v && v->visible && eng::exists<obj_ulwick_wire_release_example_2>())
                least_vrell_x = std::min(least_vrell_x, double(v->x));
            return global.plot == 165;
        }, 20000)) << (c.white ? "normal ending" : "long ending");
        const char* at = c.white ? "normal ending" : "long ending";
        EXPECT_EQ(white, c.white) << at;
        EXPECT_TRUE(pink) << at;
        EXPECT_TRUE(queen_left) << at << ": she is gone off to the right";
        if (c.white) {
            // He has to reach x 710 or less.
            EXPECT_LE(least_vrell_x, 840 - 130) << "the wire's landing throws Vrell back from 840";
        }
        // The next case needs a fresh game. Members of the fixture, such as boxes_to_battle, keep
        // their values, and the last SetUp() leaves a running game for the framework's own
        // TearDown().
        TearDown();
        SetUp();
    }
}

}  // namespace
