// The climax on the mansion's top as a player meets it: when the scene starts, what waits on
// what, the backdrop's beats, the giant head, the wine laser, the rocks, the combined powers,
// the coaster and the hand-back from the boxing duel.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <vector>

#include "engine/base/paths.h"
#include "engine/base/random.h"
#include "engine/core/room.h"
#include "engine/core/world.h"
#include "engine/render/surface.h"
#include "game/battle/obj_battlecontroller.h"
#include "game/battle/present/heroes.h"
#include "game/bosses/boxing/final.h"
#include "game/bosses/machine/machine.h"
#include "game/content/npc/obj_npc_sign.h"
#include "game/core/find.h"
#include "game/core/flags.h"
#include "game/core/sound.h"
#include "game/core/view.h"
#include "game/cutscene/actor.h"
#include "game/fx/parallax.h"
#include "game/fx/speedlines.h"
#include "game/overworld/markers.h"
#include "game/overworld/ow_bridge.h"
#include "engine/io/files.h"
#include "game/save/save_load.h"
#include "game/screen/afterimages.h"
#include "game/screen/screen_fx.h"
#include "game/story/finale/coaster.h"
#include "game/story/finale/powers.h"
#include "game/story/finale/props.h"
#include "game/story/finale/scene26.h"
#include "game/text/obj_dialoguer.h"
#include "game/text/obj_writer.h"
#include "game/util/names.h"
#include "tests/game/overworld/ow_fixture.h"

namespace {

using namespace velflags;

class FinaleRoof : public ow_test::Field {
protected:
    void SetUp() override {
        Field::SetUp();
        global.darkzone = 1;
        global.plot = 165;
        global.char_ = {1, 2, 3};
    }
    // The roof and the room after the battle, entered with the player at `px`.
    void on_roof(double px = 600, bool scene = true) {
        room("room_dw_mansion_top", 2560, 1280);
        room("room_dw_mansion_top_post", 2560, 480);
        enter(0);
        player(px, 200);
        eng::instance_create<obj_ch2_scene26_cityscape>(0, 80);
        if (scene) eng::instance_create<obj_ch2_scene26>(0, 0);
    }
    static obj_ch2_scene26* scene() { return eng::find<obj_ch2_scene26>(); }
    static obj_ch2_scene26_cityscape* city() { return eng::find<obj_ch2_scene26_cityscape>(); }
    int frames_until(const std::function<bool()>& done, int most = 2000) {
        for (int f = 1; f <= most; ++f) {
            frame();
            if (done()) return f;
        }
        return -1;
    }
};

// ---- when the scene plays ----

TEST_F(FinaleRoof, CreationByStoryAndRoute) {
    struct Case {
        double plot, sideb;
        bool stays;
        int figures;
    } cases[] = {
        {165, 0, true, 0},   // the climax is still to come
        {170, 0, false, 0},  // just after the duel: the aftermath takes over
        {170, 5, false, 2},  // the other route at 170: the Queen and Akwen stand on the roof
        {171, 0, false, 2},  // any later visit
    };
    for (const Case& c : cases) {
        SetUp();
        global.plot = c.plot;
        global.flag[sidebprogress] = c.sideb;
        on_roof();
        const std::string what = std::to_string(int(c.plot)) + "/" + std::to_string(int(c.sideb));
        EXPECT_EQ(scene() != nullptr, c.stays) << what;
        EXPECT_EQ(eng::count<obj_npc_sign>(), c.figures) << what;
        if (c.figures == 2) {
            obj_npc_sign* q = eng::find<obj_npc_sign>(0);
            obj_npc_sign* a = eng::find<obj_npc_sign>(1);
            EXPECT_EQ(q->sprite_index, spr("spr_queen_walk_down"));
            EXPECT_EQ(q->x, 2030);
            EXPECT_EQ(a->sprite_index, spr("spr_akwen_walk_up"));
            EXPECT_EQ(a->y, 245);
        }
        if (c.stays) {
            EXPECT_EQ(scene()->con, -1);
            EXPECT_EQ(eng::count<obj_anime_bg_controller>(), 1);
        }
    }
}

TEST_F(FinaleRoof, TheWindStartsOnlyWhenNoSongPlays) {
    on_roof(600, false);
    eng::instance_create<obj_ch2_scene26>(0, 0);
    const double wind = global.currentsong[1];
    EXPECT_TRUE(snd_is_playing(wind));
    // Entering again with the wind still playing keeps that very song.
    eng::instance_create<obj_ch2_scene26>(0, 0);
    EXPECT_EQ(global.currentsong[1], wind);
}

TEST_F(FinaleRoof, ThePlanStartsOncePastTheRoofsMiddle) {
    on_roof(obj_ch2_scene26::trigger_x);
    frame(20);
    EXPECT_EQ(scene()->con, -1);
    EXPECT_EQ(global.interact, 0);
    eng::find<obj_mainchara>()->x = obj_ch2_scene26::trigger_x + 0.5;
    frame();
    EXPECT_EQ(scene()->con, 2);
    EXPECT_EQ(global.interact, 1);
    obj_actor* queen = nullptr;
    eng::with<obj_actor>([&](obj_actor& a) {
        if (a.name == "queen") queen = &a;
    });
    ASSERT_NE(queen, nullptr);
    EXPECT_EQ(queen->sprite_index, spr("spr_cutscene_26_queen_back"));
    const double queen_id = queen->id;
    frame(30);
    EXPECT_EQ(scene()->con, 3);
    // Nothing starts the scene a second time, and the same Queen stays.
    int queens = 0;
    eng::with<obj_actor>([&](obj_actor& a) { queens += a.name == "queen"; });
    EXPECT_EQ(queens, 1);
    EXPECT_EQ(scene()->qu_actor, queen_id);
}

TEST_F(FinaleRoof, TheNarrationSpeaksInTheQueensVoiceWithoutAPortrait) {
    on_roof(obj_ch2_scene26::trigger_x + 10);
    // The camera pans along the roof first; then the first box of her story opens.
    ASSERT_GT(frames_until([] { return eng::exists<obj_writer>(); }, 400), 100);
    EXPECT_EQ(global.typer, 62);
    EXPECT_EQ(global.fc, 0);
}

TEST_F(FinaleRoof, EachBeatWaitsForBothTheBackdropAndTheText) {
    on_roof(obj_ch2_scene26::trigger_x + 10);
    ASSERT_GT(frames_until([] { return scene()->con == 3; }), 0);
    // The text has reached its wait but the outline is still being wiped in.
    scene()->customcon = 1;
    frame(5);
    EXPECT_EQ(scene()->con, 3);
    city()->cityscape_reveal = true;
    frame();
    EXPECT_EQ(scene()->con, 4);
    frame(31);
    ASSERT_EQ(scene()->con, 5);
    // The hand has arrived first: the beat waits for the box.
    city()->hand_both_reveal_finish = true;
    scene()->customcon = 0;
    frame(5);
    EXPECT_EQ(scene()->con, 5);
    scene()->customcon = 1;
    frame();
    EXPECT_EQ(scene()->con, 6);
}

// ---- the backdrop ----

TEST_F(FinaleRoof, TheBackdropsBeatsTakeTheirTime) {
    on_roof(600, false);
    obj_ch2_scene26_cityscape* c = city();
    c->show_laser_outline = true;
    EXPECT_EQ(frames_until([&] { return bool(city()->cityscape_reveal); }), 40);
    city()->show_hands = city()->hand_both_reveal = true;
    // The eased slide never lands exactly; it counts as arrived by the tolerance.
    EXPECT_EQ(frames_until([&] { return bool(city()->hand_both_reveal_finish); }), 77);
    city()->knife_reveal = true;
    ASSERT_GT(frames_until([&] { return bool(city()->knife_hover); }), 0);
    city()->knife_stab = true;
    ASSERT_GT(frames_until([&] { return bool(city()->show_laser_beam); }), 0);
    EXPECT_FALSE(city()->knife_hover);
    EXPECT_NEAR(city()->knife_ypos, 200, 1);
    EXPECT_GT(frames_until([&] { return !city()->show_hands; }), 0);
    // A second outline, after the merge, shows at once without a new wipe.
    city()->fade_away = true;
    frame(12);
    EXPECT_FALSE(city()->show_laser_outline);
    city()->show_sunborns = true;
    frame();
    EXPECT_EQ(count_named("obj_queenscreen"), 3);
    city()->merge_sunborns = true;
    EXPECT_EQ(frames_until([&] { return bool(city()->show_laser_outline); }), 30);
    EXPECT_EQ(city()->main_alpha, 1);
    EXPECT_GT(frames_until([&] { return count_named("obj_queenscreen") == 0; }), 0);
}

TEST_F(FinaleRoof, TheWallFallsThenSlidesWhenTheCoasterCatches) {
    on_roof(600, false);
    auto* w = eng::instance_create<obj_ch2_scene26_wall>(0, 0);
    const double wall = w->id;
    auto band = [&](bool low) {
        auto* ww = eng::get<obj_ch2_scene26_wall>(int(wall));
        return eng::get<obj_looping_tiled_area>(int(low ? ww->looping_coaster : ww->looping_coaster_top));
    };
    frame(5);
    EXPECT_EQ(band(false)->y_pos, 360);
    eng::get<obj_ch2_scene26_wall>(int(wall))->wall_con = 1;
    ASSERT_GT(frames_until([&] { return eng::get<obj_ch2_scene26_wall>(int(wall))->wall_con == 2; }), 0);
    EXPECT_EQ(band(true)->y_speed, -20);
    EXPECT_TRUE(band(true)->loop_vertical);
    eng::get<obj_ch2_scene26_wall>(int(wall))->wall_con = 3;
    frame();
    EXPECT_EQ(band(true)->y_speed, -9);
    EXPECT_EQ(band(true)->x_speed, -20);
    EXPECT_EQ(frames_until([&] { return eng::get<obj_ch2_scene26_wall>(int(wall))->wall_con == 4; }), 9);
    EXPECT_EQ(band(true)->y_speed, 0);
}

// ---- the giant head ----

TEST_F(FinaleRoof, TheHeadRisesClimbsAndSmokesOnlyWhenDamaged) {
    on_roof(600, false);
    auto* h = eng::instance_create<obj_ch2_scene26_ridodazuz>(0, 0);
    const double head = h->id;
    auto get = [&] { return eng::get<obj_ch2_scene26_ridodazuz>(int(head)); };
    EXPECT_FALSE(h->damagedfx);
    EXPECT_EQ(h->head_y_pos, obj_ch2_scene26_ridodazuz::hidden_y());
    h->head_x_pos = -1;
    h->release = true;
    const int rise = frames_until([&] { return !get()->release; });
    EXPECT_NEAR(rise, (obj_ch2_scene26_ridodazuz::hidden_y() - obj_ch2_scene26_ridodazuz::raised_y()) / 10, 1);
    EXPECT_EQ(get()->head_x_pos, 320 - 200);
    EXPECT_EQ(get()->head_y_pos, obj_ch2_scene26_ridodazuz::raised_y());
    EXPECT_EQ(eng::count<obj_afterimage_grow>(), 0);
    // Four climbs 41 frames apart, each from where the last one ended.
    get()->head_y_pos = get()->rem_head_y_pos = 464;
    for (int i = 0; i < 4; ++i) {
        get()->climb = 1;
        frame(41);
    }
    EXPECT_NEAR(get()->head_y_pos, 464 - 480, 0.001);
    EXPECT_EQ(get()->climb, 0);

    SetUp();
    global.plot = 170;
    on_roof(600, false);
    auto* d = eng::instance_create<obj_ch2_scene26_ridodazuz>(0, 0);
    EXPECT_TRUE(d->damaged);
    EXPECT_TRUE(d->damagedfx);
    frame(3);
    EXPECT_EQ(eng::count<obj_afterimage_grow>(), 2);
}

// ---- the wine laser ----

TEST_F(FinaleRoof, TheWineLaserSweepsExplodesAndEndsOnTheTwentyFourthBlast) {
    on_roof(600, false);
    auto* old = eng::instance_create<obj_shake>(0, 0);
    old->permashake = 1;  // a rumble already shaking the view
    auto* l = eng::instance_create<obj_ch2_scene26_wine_laser>(300, 149);
    l->timer = -10;
    l->ivrana_x = 505;
    const double laser = l->id;
    int drops_peak = 0, shakes_during = 0;
    double blasts = 0;
    const int end = frames_until([&] {
        drops_peak = std::max(drops_peak, eng::count<obj_ch2_scene26_wine_laser_splash>());
        if (auto* x = eng::get<obj_ch2_scene26_wine_laser>(int(laser)); x && x->explosioncount > 0) {
            shakes_during = std::max(shakes_during, eng::count<obj_shake>());
            blasts = x->explosioncount;
        }
        return !eng::get<obj_ch2_scene26_wine_laser>(int(laser));
    }, 200);
    EXPECT_EQ(end, 54);
    EXPECT_EQ(blasts, 23);  // the 24th blast, far past the right edge, ends it
    EXPECT_EQ(drops_peak, 40);
    EXPECT_EQ(shakes_during, 1);  // the rumble's shake was reused, not doubled
    EXPECT_EQ(eng::count<obj_shake>(), 0);
}

// A laser's surface is kept for the next laser of the scene, not past the roof: leaving the room
// with a laser sweeping, or after the last one has ended, gives back every surface the scene
// made, and the scene on its next visit paints the same beam again.
TEST_F(FinaleRoof, LeavingTheRoofLetsGoOfTheLasersSurfaces) {
    for (const bool sweeping : {true, false}) {
        std::vector<uint64_t> beams;
        int made = -1;
        for (int visit = 0; visit < 2; ++visit) {
            eng::random_set_seed(7);
            on_roof(600, false);
            const size_t held_before = eng::surface_bytes();
            auto* l = eng::instance_create<obj_ch2_scene26_wine_laser>(300, 149);
            l->timer = -10;
            l->ivrana_x = 505;
            const int laser = l->id;
            for (int f = 0; f < 20; ++f) frame();
            beams.push_back(eng::screen_hash());
            made = int(eng::get<obj_ch2_scene26_wine_laser>(laser)->laser_surface);
            ASSERT_TRUE(eng::surface_exists(made));
            if (!sweeping) {
                ASSERT_GT(frames_until([&] { return !eng::get<obj_ch2_scene26_wine_laser>(laser); }, 200), 0);
                EXPECT_TRUE(eng::surface_exists(made)) << "kept for the next laser while on the roof";
            }
            enter(1);
            frame();
            EXPECT_FALSE(eng::surface_exists(made)) << (sweeping ? "sweeping" : "ended");
            EXPECT_LE(eng::surface_bytes(), held_before) << (sweeping ? "sweeping" : "ended");
        }
        EXPECT_EQ(beams[0], beams[1]) << (sweeping ? "sweeping" : "ended");
    }
}

// The beam's surface is kept from frame to frame and only partly cleared: each frame of the
// sweep must show just what a surface cleared whole would, with no trace of earlier frames.
TEST_F(FinaleRoof, TheSweepingBeamLeavesNoTrailBehind) {
    auto sweep = [&](bool fresh_surface) {
        eng::random_set_seed(7);
        on_roof(600, false);
        auto* l = eng::instance_create<obj_ch2_scene26_wine_laser>(300, 149);
        l->timer = -10;
        l->ivrana_x = 505;
        const int laser = l->id;
        std::vector<uint64_t> pictures;
        for (int f = 0; f < 45; ++f) {
            if (auto* x = eng::get<obj_ch2_scene26_wine_laser>(laser); x && fresh_surface && eng::surface_exists(int(x->laser_surface))) {
                eng::surface_free(int(x->laser_surface));
                x->laser_surface = -1;
            }
            frame();
            pictures.push_back(eng::screen_hash());
        }
        return pictures;
    };
    const std::vector<uint64_t> kept = sweep(false), fresh = sweep(true);
    ASSERT_EQ(kept.size(), fresh.size());
    for (size_t f = 0; f < kept.size(); ++f) EXPECT_EQ(kept[f], fresh[f]) << "frame " << f;
    // The beam moves: the frames differ, so equal pictures are not just an empty scene.
    EXPECT_NE(kept[5], kept[25]);
}

// The skyline over the room's fill and gray box is kept and put back while they stay the same:
// under a shake, and when the room's colour changes midway, every frame shows what painting
// it afresh shows.
TEST_F(FinaleRoof, TheHeldSkylineShowsWhatPaintingItAfreshShows) {
    auto run = [&](bool afresh) {
        eng::random_set_seed(3);
        on_roof(600, false);
        auto* s = eng::instance_create<obj_shake>(0, 0);
        s->shakex = s->shakey = 2;
        s->permashake = 1;
        std::vector<uint64_t> pictures;
        for (int f = 0; f < 24; ++f) {
            if (f == 12) eng::world().room_state().colour = eng::make_color_rgb(20, 40, 90);
            if (afresh) finale::forget_held_skies();
            frame();
            pictures.push_back(eng::screen_hash());
        }
        return pictures;
    };
    const std::vector<uint64_t> held = run(false), fresh = run(true);
    ASSERT_EQ(held.size(), fresh.size());
    for (size_t f = 0; f < held.size(); ++f) EXPECT_EQ(held[f], fresh[f]) << "frame " << f;
    EXPECT_NE(held[10], held[11]);  // the shake moves the view
    EXPECT_NE(held[10], held[14]);  // the new colour shows
}

// ---- the rocks ----

TEST_F(FinaleRoof, RocksRiseAndNoDogComesBeforeThirtySeconds) {
    on_roof(600, false);
    auto* r = eng::instance_create<obj_ch2_scene26_rock_dog>(557, 586);
    const double rock = r->id;
    int passes = 0;
    double last_y = r->y;
    for (int f = 0; f < 899; ++f) {
        frame();
        auto* x = eng::get<obj_ch2_scene26_rock_dog>(int(rock));
        if (x->y > last_y) ++passes;
        last_y = x->y;
        ASSERT_FALSE(x->dog) << f;
        ASSERT_EQ(x->image_angle, 0);
    }
    EXPECT_GE(passes, 8);
    // The starters hand their layer over at the view's top: the big rocks first.
    auto* big = eng::instance_create<obj_ch2_scene26_rockstarter>(0, 480);
    auto* small = eng::instance_create<obj_ch2_scene26_rockstarter>(0, 420);
    small->smallrocks = true;
    const double big_id = big->id, small_id = small->id;
    EXPECT_EQ(frames_until([&] { return !inst(big_id); }), 96);
    EXPECT_TRUE(eng::layer_get_visible(finale::rock_layer(false)));
    EXPECT_FALSE(eng::layer_get_visible(finale::rock_layer(true)));
    EXPECT_EQ(frames_until([&] { return !inst(small_id); }), 210 - 96);
}

// ---- the combined powers ----

TEST_F(FinaleRoof, TheRecruitsThatJoinedAreShownInOrder) {
    struct Case {
        double hacker, walker, wezz, tuxlet, zinkat;
        std::vector<int> shown;
    } cases[] = {
        {0, 0, 0, 0, 0, {}},
        {0, 1, 0, 0, 0, {900}},
        {1, 1, 1, 1, 0.5, {500, 630, 636, 900}},  // a half-made recruit stays out
        {0, 0, -1, 1, 1, {632, 636}},              // so does a lost one
    };
    for (const Case& c : cases) {
        SetUp();
        global.flag[hackerrecruited] = c.hacker;
        global.flag[walkerrecruited] = c.walker;
        global.flag[recruit_wezzolance] = c.wezz;
        global.flag[recruit_tuxlet] = c.tuxlet;
        global.flag[recruit_zinkat] = c.zinkat;
        EXPECT_EQ(obj_ch2_scene26_powers_combined::recruits_joined(), c.shown);
    }
}

TEST_F(FinaleRoof, TheRobotsHeadFollowsTheMachinesHead) {
    struct Case {
        double part;
        const char* head;
    } cases[] = {{0, "laser"}, {1, "sword"}, {2, "flame"}, {3, "duck"}, {7, "laser"}};
    for (const Case& c : cases)
        EXPECT_EQ(obj_ch2_scene26_transformation::head_for(c.part),
                  spr(std::string("spr_cutscene_26_transformation_head_") + c.head))
            << c.part;
}

TEST_F(FinaleRoof, TheCombinedPowersPresentEachRecruitThenTellTheSceneToFight) {
    global.flag[walkerrecruited] = 1;
    global.flag[recruit_clikkit] = 1;
    global.flag[thrashpart_head] = 2;
    on_roof(600);
    eng::instance_create<obj_anime_bg_controller>(0, 0);
    scene()->con = 12;
    auto* p = eng::instance_create<obj_ch2_scene26_powers_combined>(320, 240);
    const double powers = p->id;
    EXPECT_EQ(global.interact, 1);
    auto pc = [&] { return eng::get<obj_ch2_scene26_powers_combined>(int(powers)); };
    std::vector<double> sides;
    double last_sprite = -4;
    const bool done = read_until([&] {
        if (pc() && pc()->current_sprite != last_sprite && pc()->current_sprite != -4) {
            last_sprite = pc()->current_sprite;
            sides.push_back(pc()->current_side);
        }
        return scene()->con != 12;
    }, 4000);
    ASSERT_TRUE(done);
    EXPECT_EQ(scene()->con, 15);
    EXPECT_EQ(sides, (std::vector<double>{1, -1}));  // from the right first, then the left
    auto* t = eng::find<obj_ch2_scene26_transformation>();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->headsprite, spr("spr_cutscene_26_transformation_head_flame"));
    EXPECT_EQ(pc()->con, 99);
    // Taking the sequence down takes its robot and speed lines along.
    pc()->instance_destroy();
    frame();
    EXPECT_EQ(eng::count<obj_ch2_scene26_transformation>(), 0);
}

TEST_F(FinaleRoof, WithNobodyRecruitedFyxelSpeaksNextAndHisBoxHoldsTheMachine) {
    on_roof(600);
    eng::instance_create<obj_anime_bg_controller>(0, 0);
    scene()->con = 12;
    const double powers = eng::instance_create<obj_ch2_scene26_powers_combined>(320, 240)->id;
    auto pc = [&] { return eng::get<obj_ch2_scene26_powers_combined>(int(powers)); };
    ASSERT_TRUE(read_until([&] { return pc()->con == 3 && pc()->thrash_con == 1; }, 600));
    EXPECT_EQ(pc()->current_index, -1);  // no recruit box came between
    frame(60);  // Fyxel's second box stays open
    auto* m = eng::get<obj_thrashmachine>(int(pc()->thrash));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(pc()->thrash_con, 1);
    EXPECT_GE(m->s, 3.04);
    EXPECT_LE(m->s, 3.05);
    ASSERT_TRUE(read_until([&] { return pc()->thrash_con >= 2; }, 300));
    EXPECT_EQ(eng::get<obj_thrashmachine>(int(pc()->thrash))->s, 3);
}

TEST_F(FinaleRoof, TheTransformationFlashGrowsToItsFullWidth) {
    on_roof(600, false);
    auto* f = eng::instance_create<obj_ch2_scene26_henshin_flash>(320, 266);
    f->grow();
    EXPECT_NEAR(f->beam_size, 2 + 18 * (1 - std::pow(1 - 1 / 75.0, 5)), 1e-9);
    EXPECT_NEAR(f->orb_size, 60 * (1 - std::pow(1 - 1 / 75.0, 5)), 1e-9);
    for (int i = 1; i < 75; ++i) f->grow();
    EXPECT_NEAR(f->beam_size, 20, 1e-9);
    EXPECT_NEAR(f->beam_speed, 550, 1e-9);
    EXPECT_NEAR(f->orb_size, 60, 1e-9);
    f->grow();
    EXPECT_NEAR(f->orb_size, 60.5, 1e-9);
}

// ---- the coaster and the goggles ----

TEST_F(FinaleRoof, TheCoasterCarriesOnlyTheRecruitsThatJoined) {
    struct Case {
        double walker, hacker, clikkit;
        bool car19, rider18, rider9;
    } cases[] = {
        {0, 0, 0, false, false, false},
        {1, 1, 1, true, true, true},
        {0, 0, 0.5, false, false, false},
        {0, 0, -1, false, false, false},
    };
    for (const Case& c : cases) {
        SetUp();
        global.flag[walkerrecruited] = c.walker;
        global.flag[hackerrecruited] = c.hacker;
        global.flag[recruit_clikkit] = c.clikkit;
        on_roof(600, false);
        auto* t = eng::instance_create<obj_ulwickcoaster_event>(0, 0);
        EXPECT_EQ(bool(t->coasterCarVisible[19]), c.car19);
        EXPECT_EQ(bool(t->coasterVisible[18]), c.rider18);
        EXPECT_EQ(bool(t->coasterVisible[9]), c.rider9);
        EXPECT_TRUE(t->coasterVisible[0]);   // its own front rider
        EXPECT_FALSE(t->coasterVisible[1]);  // the heroes' cars wait for them
    }
}

TEST_F(FinaleRoof, TheCoasterCatchesTheHeroesAndLeavesOnCue) {
    on_roof(600, false);
    frame(2);  // the view settles on the player first
    auto* t = eng::instance_create<obj_ulwickcoaster_event>(0, 0);
    const double train = t->id;
    auto tr = [&] { return eng::get<obj_ulwickcoaster_event>(int(train)); };
    ASSERT_GT(frames_until([&] { return tr()->con == 3; }, 300), 0);
    EXPECT_TRUE(tr()->coasterVisible[1]);
    EXPECT_EQ(tr()->coasterSprite[2], spr("spr_ulwick_coaster_zunka_sit"));
    EXPECT_EQ(eng::count<obj_marker>(), 0);  // the falling figures are gone
    const double rest_x = tr()->x;
    tr()->con = 4;
    frame(10);
    EXPECT_GT(tr()->x, rest_x + 20);
}

TEST_F(FinaleRoof, GogglesFillWithStaticThenGoBlack) {
    enter(room("room_dw_mansion_top_post"));
    auto* s = eng::instance_create<obj_ch2_queen_static>(252, 123);
    const double id = s->id;
    frame(50);
    EXPECT_NEAR(eng::get<obj_ch2_queen_static>(int(id))->image_alpha, 1, 0.03);
    frame(110);
    EXPECT_NEAR(eng::get<obj_ch2_queen_static>(int(id))->image_alpha, 3, 0.03);
}

// ---- the hand-back ----

TEST_F(FinaleRoof, TheDuelsLastPunchHandsBackAndTheSceneLeavesTheRoof) {
    on_roof(600);
    global.plot = 170;
    scene()->con = 19;
    global.fighting = 1;
    eng::instance_create<obj_battlecontroller>(0, 0);
    auto* hero = eng::instance_create<obj_rocketpunch_bhero>(320, 100);
    hero->alarm_event(1);  // the clash's white has held for its frames
    EXPECT_EQ(scene()->con, 20);
    EXPECT_TRUE(eng::exists<obj_battlecontroller>());  // the duel leaves the closing to the scene
    frame();
    EXPECT_EQ(scene()->con, 21);
    frame(31);
    EXPECT_EQ(room_name(), "room_dw_mansion_top_post");
    EXPECT_FALSE(eng::exists<obj_battlecontroller>());
    EXPECT_EQ(global.plot, 170);
}

}  // namespace

namespace {

// A retry after losing the duel goes back before the white fade: the first checkpoint holds the
// story below 170; the one written on leaving the roof holds 170.
class FinaleCheckpoint : public FinaleRoof {
protected:
    std::filesystem::path dir;
    std::string before;
    void SetUp() override {
        FinaleRoof::SetUp();
        before = eng::save_dir();
        dir = std::filesystem::temp_directory_path() / ("velmorise_finale_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        eng::set_save_dir(dir.string());
    }
    void TearDown() override {
        // A checkpoint still on its way to the disk would land in the next case's fresh folder.
        eng::file_writes_wait();
        FinaleRoof::TearDown();
        eng::set_save_dir(before);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

TEST_F(FinaleCheckpoint, TheFirstCheckpointComesBeforeTheStoryReaches170) {
    on_roof(600);
    scene()->con = 15;
    frame();
    EXPECT_EQ(scene()->con, 17);
    EXPECT_EQ(global.plot, 170);
    global.plot = 0;
    ASSERT_TRUE(scr_tempload());
    EXPECT_EQ(global.plot, 165);
}

TEST_F(FinaleCheckpoint, LeavingTheRoofSavesWithTheDuelBehind) {
    on_roof(600);
    global.plot = 170;
    scene()->con = 22;
    frame();
    EXPECT_EQ(room_name(), "room_dw_mansion_top_post");
    global.plot = 0;
    ASSERT_TRUE(scr_tempload());
    EXPECT_EQ(global.plot, 170);
}

}  // namespace
