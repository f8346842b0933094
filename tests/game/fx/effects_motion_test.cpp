// How the effects move and end as the player sees them: confetti flight, particles, charge
// orbs and power-up copies, glows, parallax layers and bands, belts, coaster cars, shadows,
// the give-depth layer and the tiny bugs.
#include <cmath>
#include <set>

#include "engine/assets/sprite.h"
#include "engine/assets/sprite_index.h"
#include "engine/core/room.h"
#include "engine/render/sprite_query.h"
#include "fx_fixture.h"
#include "game/screen/afterimages.h"
#include "game/fx/coaster.h"
#include "game/fx/moving_props.h"
#include "game/fx/parallax.h"
#include "game/fx/particles.h"
#include "game/fx/powerup.h"
#include "game/fx/screens.h"
#include "game/fx/shadows.h"
#include "game/fx/silhouettes.h"
#include "game/overworld/caterpillar.h"
#include "game/overworld/markers.h"
#include "game/util/tweens.h"

using namespace fx_test;

namespace {

// Steps effect objects frame by frame and compares their positions, depths, lifetimes and pixels
// with worked-out numbers. Lifetimes are checked by looking up an id saved beforehand, since a
// pointer must not be read once its instance is gone. Some tests call user_event or alarm_event
// directly, which runs that one piece of behaviour without letting a whole frame change anything
// else.
class Motion : public Fx {};

TEST_F(Motion, ConfettiRisesSinksAtMostTwoAndLandsOnTime) {
    struct Case {
        double fallspeed;
        // Frames until the climb ends and until landing. With -30 the piece climbs for 21 frames
        // to about 237, then has 129 frames to come down; at no more than 2 a frame that covers up
        // to 258, enough for the fall.
        int rise, land;
    } cases[] = {{-30, 21, 150}, {-20, 14, 79}};
    for (const Case& c : cases) {
        room("room_fx_test", 2000, 2000);
        view_at(0, 0);
        auto* p = eng::instance_create<obj_confetti_overworld>(300, 300);
        p->fallspeed = c.fallspeed;
        p->height = 20;
        // No speed and no friction: only the height changes, so the piece cannot drift away before
        // it lands.
        p->set_speed(0);
        p->friction = 0;
        int rose = 0, landed = -1;
        double last = p->height, peak = 0;
        for (int k = 1; k <= 200 && landed < 0; ++k) {
            frame();
            // Overwritten on each rising frame, so it ends up holding the last frame of the climb.
            if (p->height > last) rose = k;
            EXPECT_LE(last - p->height, 2 + 1e-9) << "never sinks faster than 2";
            peak = std::max(peak, p->height);
            last = p->height;
            // If the piece never lands, landed stays -1 and the check after the loop fails.
            if (!p->airborne) landed = k;
        }
        EXPECT_EQ(rose, c.rise) << c.fallspeed;
        EXPECT_NEAR(landed, c.land, 2) << c.fallspeed;
        if (c.fallspeed == -30) { EXPECT_NEAR(peak, 237, 3); }
    }
}

TEST_F(Motion, LaterConfettiLiesOnTopAndAPopperThrowsAroundItsDirection) {
    room();
    auto* a = eng::instance_create<obj_confetti_overworld>(300, 300);
    auto* b = eng::instance_create<obj_confetti_overworld>(300, 300);
    a->fallspeed = -20;
    b->fallspeed = -30;
    for (auto* p : {a, b}) {
        p->height = 20;
        p->set_speed(0);
    }
    // By the timings of the test above, a lands near frame 79 and b near frame 150, so both are
    // down by 160 and b is the later one.
    frame(160);
    ASSERT_FALSE(a->airborne);
    ASSERT_FALSE(b->airborne);
    EXPECT_LT(b->depth, a->depth) << "the later landing draws on top";
    // A new room leaves the two landed pieces behind, so the count of 15 covers the popper's own
    // confetti only.
    room();
    auto* pop = eng::instance_create<obj_confetti_popper>(300, 300);
    // Set before the first frame, because the popper bursts and removes itself on that frame. Each
    // piece may stray 20 degrees either way from 90.
    pop->set_direction(90);
    frame();
    EXPECT_EQ(eng::count<obj_confetti_overworld>(), 15);
    EXPECT_FALSE(eng::exists<obj_confetti_popper>());
    eng::with<obj_confetti_overworld>([](obj_confetti_overworld& c) {
        EXPECT_GE(c.direction(), 70);
        EXPECT_LE(c.direction(), 110);
        EXPECT_EQ(c.height, 20);
    });
}

TEST_F(Motion, AParticleLivesItsLifetimeOrUntilItLeavesTheView) {
    room();
    auto* timed = eng::instance_create<obj_particle_effect>(300, 200);
    timed->lifetime = 12;
    timed->fadeondeath = true;
    auto* roaming = eng::instance_create<obj_particle_effect>(300, 200);
    // At 40 a frame it has gone 480 px after twelve frames, from 300 to 780, past the right edge
    // of a 640 px view. The kept one reaches 300 + 12 * 30 = 660, also outside, and must survive.
    roaming->set_hspeed(40);
    auto* kept = eng::instance_create<obj_particle_effect>(300, 200);
    kept->destroyoffscreen = false;
    kept->set_hspeed(30);
    const int timed_id = timed->id, roaming_id = roaming->id, kept_id = kept->id;
    frame(5);
    // After 5 of 12 steps, 7 remain, and 7 of the last ten gives 0.7.
    EXPECT_NEAR(timed->image_alpha, 0.7, 1e-9) << "fading over its last ten steps";
    frame(6);
    EXPECT_NE(eng::world().find_id(timed_id), nullptr);
    frame();
    EXPECT_EQ(eng::world().find_id(timed_id), nullptr) << "gone on its twelfth step";
    EXPECT_EQ(eng::world().find_id(roaming_id), nullptr) << "left the view";
    EXPECT_NE(eng::world().find_id(kept_id), nullptr);
}

TEST_F(Motion, AThinOrbLivesHalfItsLifetimeAndAnOrbFollowsItsTarget) {
    room();
    auto* thin = eng::instance_create<obj_fyxel_power_up_orb>(300, 200);
    thin->thin = 1;
    thin->lifetime = 30;
    auto* target = eng::instance_create<obj_marker>(100, 100);
    auto* chaser = eng::instance_create<obj_fyxel_power_up_orb>(100, 100);
    chaser->parenttarget = target->id;
    const int thin_id = thin->id, chaser_id = chaser->id;
    chaser->lifetime = 30;
    // The thin orb's 30 is halved: it is still there after 15 frames and gone after the next.
    frame(15);
    EXPECT_NE(eng::world().find_id(thin_id), nullptr);
    frame();
    EXPECT_EQ(eng::world().find_id(thin_id), nullptr) << "15 frames";
    target->x = 400;
    frame(13);
    EXPECT_GT(chaser->x, 300) << "closing on where the target is now";
    // The chaser has lived 15 + 1 + 13 = 29 frames, still within its lifetime of 30, so its end on
    // the next frame comes from losing the target.
    target->instance_destroy();
    frame();
    EXPECT_EQ(eng::world().find_id(chaser_id), nullptr) << "gone with its target";
}

TEST_F(Motion, PowerUpCopiesFadeOrConvergeOverTheirFrames) {
    room();
    auto* src = eng::instance_create<obj_marker>(300, 200);
    src->sprite_index = eng::sprite_find("spr_fx_graybox_statue");
    src->image_xscale = src->image_yscale = 2;
    // Frames alive, the first being the invisible set-up: a copy at 0.1 ends on its third;
    // one at 1 draws 0.9 down to -0.1; a converging one at 0.5 draws 0.05 up to 0.55.
    struct Case {
        double alpha, reverse;
        int lives;
    } cases[] = {{0.1, 0, 3}, {1, 0, 12}, {0.5, 1, 12}};
    for (const Case& c : cases) {
        // The script returns the new copy's id as a number; get turns it into a typed pointer, or
        // null if there is none of that type.
        auto* a = eng::get<obj_power_up_afterimage>(
            int(scr_custom_afterimage(*src, obj_power_up_afterimage::static_type())));
        ASSERT_NE(a, nullptr);
        a->image_alpha = c.alpha;
        a->reverse = c.reverse;
        const int id = a->id;
        int drawn = 0;
        // The frame that removes the copy is counted too. The cap of 40 ends the loop for a copy
        // that never goes, and 40 then fails against the expected 3 or 12.
        while (eng::world().find_id(id) && drawn < 40) {
            frame();
            ++drawn;
        }
        EXPECT_EQ(drawn, c.lives) << c.alpha << " " << c.reverse;
    }
}

TEST_F(Motion, AGlowBurstsOrbsUntilItsClimaxAndClearsEveryOrbAndCopyWhenDestroyed) {
    room();
    auto* src = eng::instance_create<obj_marker>(300, 200);
    src->sprite_index = eng::sprite_find("spr_fx_graybox_statue");
    src->image_xscale = src->image_yscale = 2;
    auto* g = eng::get<obj_power_up_fx>(
        int(scr_following_afterimage(*src, obj_power_up_fx::static_type())));
    ASSERT_NE(g, nullptr);
    // Orbs come and go during the 200 frames and each is seen on several of them; a set of ids
    // counts each one once.
    std::set<int> orbs;
    for (int k = 0; k < 200; ++k) {
        frame();
        eng::with<obj_fyxel_power_up_orb>([&](obj_fyxel_power_up_orb& o) { orbs.insert(o.id); });
    }
    EXPECT_EQ(orbs.size(), 9u * 6u) << "nine bursts of six";
    EXPECT_EQ(g->flashspeed, 4);
    EXPECT_TRUE(eng::exists<obj_power_up_afterimage>()) << "copies after the climax";
    // This orb was not made by the glow. Destroying a glow clears every orb in the room, not just
    // its own, and does so at once, with no frame needed.
    const int stray = eng::instance_create<obj_fyxel_power_up_orb>(0, 0)->id;  // some attack's orb
    g->instance_destroy();
    EXPECT_FALSE(eng::exists<obj_power_up_afterimage>());
    EXPECT_FALSE(eng::world().find_id(stray));
}

TEST_F(Motion, TheKnightsGlowDimsTheRoomBehindItAndTakesItsDimmerAlong) {
    room();
    auto* src = eng::instance_create<obj_marker>(300, 200);
    src->sprite_index = eng::sprite_find("spr_fx_graybox_statue");
    auto* g = eng::get<obj_power_up_fx_fyxel>(
        int(scr_following_afterimage(*src, obj_power_up_fx_fyxel::static_type())));
    ASSERT_NE(g, nullptr);
    // The dimmer exists as soon as the glow does, before any frame has run.
    auto* dim = eng::world().find_id(int(g->fadebg));
    ASSERT_NE(dim, nullptr);
    frame(75);
    EXPECT_EQ(dim->image_alpha, 0) << "nothing up to timer 45";
    frame(31);
    EXPECT_NEAR(dim->image_alpha, 0.6, 1e-9) << "full on the 106th frame";
    EXPECT_EQ(dim->image_blend, eng::c_black);
    // Forty frames past the full mark show that the dimming holds at 0.6 and does not go on
    // darkening.
    frame(40);
    EXPECT_NEAR(dim->image_alpha, 0.6, 1e-9);
    // The id is copied first, because the glow's fields must not be read after it is destroyed.
    const int dimmer = int(g->fadebg);
    g->instance_destroy();
    EXPECT_EQ(eng::world().find_id(dimmer), nullptr) << "the room is not left dimmed";
}

TEST_F(Motion, BackgroundLayersScrollAtTheirFactorsAndStopAtTheRoomsEnd) {
    room("room_fx_test", 2000, 480);
    for (int i = 0; i < 7; ++i)
        eng::layer_background_set(eng::layer_create(1000000 + i), "", 0, 1, false, false, false);
    auto* b = eng::instance_create<obj_backgrounder_standard>(0, 0);
    view_at(1000, 0);
    b->user_event(0);
    const auto& layers = eng::world().room_state().layers;
    // With the view at 1000 the first layer moves 0.9 of it and the seventh 0.1.
    EXPECT_EQ(layers[0].x, 900);
    EXPECT_EQ(layers[6].x, 100);
    view_at(1800, 0);  // past the right end: held at room width - 640
    b->user_event(0);
    // The view position is held at 2000 - 640 = 1360, and 0.9 of that is 1224, the same as 1360 -
    // 136.
    EXPECT_EQ(layers[0].x, std::floor(1360 - 136));
    // A room as wide as the view leaves 640 - 640 = 0 to scroll, so the layer stays at 0. Here
    // only one layer exists, and the event has to cope with the other six being absent.
    room("room_fx_test", 640, 480);
    eng::layer_background_set(eng::layer_create(1000000), "", 0, 1, false, false, false);
    eng::instance_create<obj_backgrounder_standard>(0, 0)->user_event(0);
    EXPECT_EQ(eng::world().room_state().layers[0].x, 0);
}

TEST_F(Motion, AParallaxLayerFollowsTheViewByItsFactorsAndItsDrift) {
    room("room_fx_test", 4000, 2000);
    auto* fixed = eng::instance_create<obj_parallaxer_layer>(10, 20);
    // A factor of 1 adds the whole view position: x becomes 10 + 500 and y 20 + 300.
    fixed->ss = fixed->ssy = 1;
    auto* half = eng::instance_create<obj_parallaxer_layer>(0, 0);
    player(300, 300);
    view_at(500, 300);
    fixed->user_event(0);
    half->user_event(0);
    EXPECT_EQ(fixed->x - 500, 10) << "same place on screen";
    EXPECT_EQ(fixed->y - 300, 20);
    const double before = half->x;
    // The drift is scaled by the layer's factor, here its default of one half: a change of 1 moves
    // x by 0.5. No frame runs between the two readings, so nothing else adds to it.
    half->auto_ -= 1;
    half->user_event(0);
    EXPECT_DOUBLE_EQ(half->x, before - 0.5) << "drifts half a pixel with a still camera";
}

TEST_F(Motion, ABandJumpsAWholeWidthWithoutASeam) {
    room("room_fx_test", 2000, 480);
    auto* band = eng::instance_create<obj_looping_tiled_area>(0, 100);
    band->sprite_index = eng::sprite_find("spr_bg_cyber_parallax_ground");
    band->width = 720;
    band->x_speed = -15;
    band->room_wide = true;
    double lowest = 0;
    // At 15 px a frame a width of 720 passes in 48 frames, so 120 frames take the band through two
    // jumps.
    for (int k = 0; k < 120; ++k) {
        frame();
        lowest = std::min(lowest, band->x_pos);
        // The right end of the first tile may never pass left of 0, or a gap would open at the
        // edge.
        EXPECT_GE(band->x_pos + band->width, 0);
    }
    EXPECT_GT(lowest, -720 - 15);
    // With no width given, the band works one out on its first frame.
    auto* plain = eng::instance_create<obj_looping_tiled_area>(0, 300);
    plain->sprite_index = eng::sprite_find("spr_bg_cyber_parallax_ground");
    frame();
    EXPECT_EQ(plain->width, eng::sprite_get_width(plain->sprite_index) * 2)
        << "the scaled sprite width";
}

TEST_F(Motion, ABeltCarriesOnlyAFreePlayerAndNeverIntoAWall) {
    room();
    // The scale is set inside the create call, so the belt is made at its full size.
    auto* belt = eng::world().create<obj_conveyorbelt>(100, 100, [](obj_conveyorbelt& b) {
        b.image_xscale = 10;  // 200 x 80
        b.image_yscale = 4;
    });
    auto* p = player(200, 120);
    // Shifts him by the distance between his mask's top and 120, which puts the mask inside the
    // belt's span from 100 to 180.
    p->y = p->y - (p->bbox_top() - 120);  // his mask box, not his sprite, stands on the belt
    const double x0 = p->x;
    frame();
    EXPECT_EQ(p->x, x0 - 2);
    global.interact = 1;
    frame();
    EXPECT_EQ(p->x, x0 - 2) << "not during a scene";
    global.interact = 0;
    // The wall is placed to his left, the way the belt pushes, near enough that the next 2 px
    // would run into it.
    auto* wall = eng::instance_create<obj_solidblock>(p->bbox_left() - 21, p->bbox_top());
    wall->image_xscale = 1;
    frame();
    EXPECT_EQ(p->x, x0 - 2) << "a push into a wall is dropped";
    EXPECT_EQ(belt->sprite_index, eng::sprite_find("spr_conveyorbelt_h"));
    belt->yspeed = 2;
    // The alarm is what picks the sprite again after a speed change. The belt still has its
    // sideways speed here, so both directions compete.
    belt->alarm_event(0);
    EXPECT_EQ(belt->sprite_index, eng::sprite_find("spr_conveyorbelt_v")) << "vertical wins";
}

TEST_F(Motion, ACoasterCarTakesItsTypeSwaysAndLinesUp) {
    room();
    auto* car = eng::instance_create<obj_coaster>(300, 200);
    car->type = 1;
    frame();
    // The car makes its rider on the first frame, so the actor id is read only after it.
    auto* rider = eng::world().find_id(int(car->actor));
    ASSERT_NE(rider, nullptr);
    EXPECT_EQ(rider->sprite_index, eng::sprite_find("spr_zunka_walk_right_dw"));
    EXPECT_EQ(car->coaster_offset_y, 55);
    EXPECT_EQ(car->sinerx, 0) << "no sway without a step";
    rider->image_index = 2;
    // Assigning the sprite the rider already has must not restart its animation.
    car->character_sprite = rider->sprite_index;
    frame();
    EXPECT_EQ(rider->image_index, 2) << "the same sprite keeps its frame";
    car->siner_add0 = 0.1;
    // 16 steps of 0.1 make 1.6 radians, just past a quarter turn, where a sine is almost at its
    // widest.
    frame(16);
    EXPECT_GT(std::fabs(car->sinerx), 9) << "a quarter sway";
    EXPECT_EQ(car->x, 300) << "the sway only moves the picture";
    car->stop_siner = 1;
    // Starts the car a half pixel off. After 30 frames it has to have settled, within 1 of 102,
    // rather than hop back and forth around its line.
    car->x = 100.5;
    frame(30);
    const double landed = car->x;
    frame();
    EXPECT_EQ(car->x, landed) << "off by half a pixel it ends each frame where it began";
    EXPECT_NEAR(car->x, 102, 1);
}

TEST_F(Motion, TheShadowPainterShadowsWhatStandsInTheRoomWhenItStarts) {
    room();
    struct Case {
        double depth;
        bool visible, has_sprite, shadowed;
    } cases[] = {{50000, true, true, true},   {4999, true, true, false},
                 {100001, true, true, false}, {5000, true, true, true},
                 {100000, true, true, true},  {50000, false, true, false},
                 {50000, true, false, false}};
    std::vector<obj_marker*> things;
    for (const Case& c : cases) {
        auto* m = eng::instance_create<obj_marker>(100, 100);
        m->depth = c.depth;
        m->visible = c.visible;
        m->sprite_index = c.has_sprite ? eng::sprite_find("spr_fx_graybox_crate") : -1;
        things.push_back(m);
    }
    // Made after all the markers, because it picks what to shadow from what is there when it
    // starts.
    auto* s = eng::instance_create<obj_shadowMaker>(0, 0);
    frame();
    std::set<int> chosen(s->listinstance.begin(), s->listinstance.end());
    for (size_t k = 0; k < things.size(); ++k)
        EXPECT_EQ(chosen.count(things[k]->id) == 1, cases[k].shadowed) << cases[k].depth;
    things[0]->image_index = 0;
    things[0]->image_xscale = 3;
    frame();
    // Index 0 belongs to things[0], the first marker that qualifies. Its front shadow sits one
    // depth nearer than its own 50000, and the floor shadow far behind at 900000.
    auto* front = eng::world().find_id(s->frontshadow[0]);
    auto* floor = eng::world().find_id(s->shadow[0]);
    EXPECT_EQ(front->image_xscale, 3) << "followed on the same frame";
    EXPECT_EQ(front->depth, 49999);
    EXPECT_EQ(floor->depth, 900000);
    EXPECT_LT(floor->image_yscale, 0) << "hangs from the feet";
}

TEST_F(Motion, TheGiveDepthLayerSortsItsSpritesAtRoomStartOnly) {
    // A room of its own: its set-up code stays registered, and no other test enters it.
    room("room_fx_test_givedepth");
    eng::RoomData& rd = *eng::world().rooms().get_mut(eng::world().room());
    eng::PlacedInstance pi;
    pi.type = "obj_bg_givedepth";
    // The object goes into the room's own data, so that it is present when the room starts; one
    // created later converts nothing.
    rd.instances.push_back(pi);
    // Builds the layer on entering the room, with one sprite at y 50 and one at y 400 for the
    // object to turn into markers.
    eng::register_room_creation_code(rd.name, [] {
        const int l = eng::layer_create(0, "GIVE_DEPTH");
        eng::layer_sprite_create(l, 100, 50, "spr_fx_graybox_crate");
        eng::layer_sprite_create(l, 100, 400, "spr_fx_graybox_crate");
    });
    eng::world().enter_room_now(rd.index);
    EXPECT_FALSE(eng::exists<obj_bg_givedepth>());
    std::vector<obj_marker*> props;
    eng::with<obj_marker>([&](obj_marker& m) { props.push_back(&m); });
    ASSERT_EQ(props.size(), 2u);
    EXPECT_GT(props[0]->depth, props[1]->depth) << "the higher one draws behind";
    // The converted sprites are taken off the layer, otherwise each prop would be drawn twice.
    EXPECT_TRUE(eng::layer_get_sprite_elements(eng::layer_get_id("GIVE_DEPTH")).empty());
    eng::instance_create<obj_bg_givedepth>(0, 0);
    EXPECT_EQ(eng::count<obj_marker>(), 2) << "made later, it converts nothing";
}

TEST_F(Motion, TinyBugsBuzzAboutFadeAndNeverLeaveTheRoomDownwards) {
    room("room_fx_test", 640, 200);
    // Starts 10 px above the bottom of a 200 px room, heading down at 5 a frame, so unchecked it
    // would be past the edge on the third frame.
    auto* b = eng::instance_create<obj_tinybug>(300, 190);
    b->set_direction(270);
    b->set_speed(5);
    const int id = b->id;
    int k = 0;
    for (; k < 500 && eng::world().find_id(id); ++k) {
        frame();
        // The frame may have removed the bug, so it is looked up again before b is read.
        if (eng::world().find_id(id)) { EXPECT_LE(b->y, 200); }
    }
    EXPECT_LT(k, 420) << "gone after its life and fade";
}

TEST_F(Motion, SilhouettesTakeTheirCharactersColour) {
    struct Case {
        const char* name;
        // Blue is the high byte of these numbers: 65535 is 0x00FFFF, full green and red, which is
        // yellow. A name not in the list gets 15245824, the plain blue.
        double colour;
    } cases[] = {{"zunka", 13138410}, {"akwen", 1959605}, {"ivrana", 65535}, {"someone", 15245824}};
    for (const Case& c : cases) EXPECT_EQ(fx::silhouette_colour(c.name), c.colour) << c.name;
}

TEST_F(Motion, ASilhouetteShowsOnlyOverThePillarsBody) {
    room("room_fx_test", 640, 480, 0x202020);
    auto* pillar = eng::instance_create<obj_silhouette_cover>(300, 200);
    pillar->image_xscale = 4;  // its masked body: 80 x 200 px from (300, 200)
    pillar->image_yscale = 10;
    // Placed left of the pillar's edge at x = 300 and scaled by 2, so that he stands on both sides
    // of it.
    auto* p = player(280, 250);  // half behind it
    p->image_xscale = p->image_yscale = 2;
    auto* s = eng::instance_create<obj_following_silhouette>(0, 0);
    s->target_char = p->id;
    // With the outline off, the flat fill is the colour left to look for.
    s->outline = false;
    frame();
    const eng::Color blue = 15245824;
    int inside = 0, outside = 0;
    for (int y = 250; y < 300; ++y)
        for (int x = 270; x < 340; ++x) {
            // Only exact matches count, so the player's own pixels, the pillar and the background
            // are passed over.
            if (pixel(x, y) != blue) continue;
            (x >= 300 ? inside : outside)++;
        }
    // Some blue has to be found over the pillar; otherwise a silhouette that was never drawn would
    // satisfy the check for open ground.
    EXPECT_GT(inside, 0);
    EXPECT_EQ(outside, 0) << "never over open ground";
}

}  // namespace
