// The face attack's parts against shots (their HP kept in the boss), the phone call's timeline
// and hand-over, the phone hands pushed back, the finale's share-of-HP hits, the head's retreat
// or swallow, and the last attack's jaws and giant shot.
#include <array>
#include <string>

#include "engine/assets/sprite_index.h"
#include "engine/render/draw_sprite.h"
#include "engine/render/render_batch.h"
#include "engine/render/surface.h"
#include "game/battle/present/heroes.h"
#include "game/bosses/finalform/attacks/face.h"
#include "game/bosses/finalform/attacks/finale.h"
#include "game/bosses/finalform/attacks/phone.h"
#include "game/battle/bullets/wire_lasers.h"
#include "game/bosses/finalform/attacks/ffa_common.h"
#include "game/text/obj_writer.h"
#include "tests/game/bosses/finalform/attacks/ffa_fixture.h"

namespace {

using ffa_test::Wave;
using ow_test::Button;

// ---- the face -----------------------------------------------------------------------------

class FFAFace : public Wave {
protected:
    // The id of the eye part, set by make_face(); part() can be used only after that.
    int eyes = eng::noone;
    // One object is made and its user event 0 sets up the face, which is then several instances of
    // the same type. The part with type 1 is the eyes.
    void make_face() {
        auto* f = eng::instance_create<obj_jneo_faceattack>(424, 100);
        f->user_event(0);
        frames_safe(12);  // faded in
        eng::with<obj_jneo_faceattack>([&](obj_jneo_faceattack& p) {
            if (p.type == 1) eyes = p.id;
        });
    }
    // Searched for by id on each call, as a part may be destroyed between frames.
    obj_jneo_faceattack* part() { return eng::get<obj_jneo_faceattack>(eyes); }
    void shoot_eyes(bool big) {
        shot_at(part()->x + 20, part()->y + 30, big);
        frames_safe(1);
    }
};

TEST_F(FFAFace, AShotAtAPartTakesItsHPInTheBossAndTheBlinkWastesNormalShots) {
    make_face();
    ASSERT_NE(part(), nullptr);
    shoot_eyes(false);
    // HP is read from the boss and not from the part, since the damage has to outlast this face.
    // Over the test it goes 15, 15, 11 and 9.
    EXPECT_EQ(boss_field("eyeshp"), 15);
    shoot_eyes(false);
    EXPECT_EQ(boss_field("eyeshp"), 15) << "within its 10 blinking frames";
    EXPECT_EQ(eng::count<obj_yheart_shot>(), 0) << "the wasted shot is gone all the same";
    shoot_eyes(true);
    EXPECT_EQ(boss_field("eyeshp"), 11) << "a big shot always hurts, by 4";
    set_boss("hellmode", 1);
    frames_safe(10);
    shoot_eyes(true);
    EXPECT_EQ(boss_field("eyeshp"), 9) << "by 2 in hell mode";
}

TEST_F(FFAFace, APartLeftAtOneHPBreaksWithOneShotAndStopsFiring) {
    // Written before the face is made, as damage left over from an earlier face would be.
    set_boss("eyeshp", 1);
    make_face();
    shoot_eyes(false);
    EXPECT_EQ(part()->broken, 1);
    // Lasers fired before the break are cleared away, so one counted later could only come from
    // the broken eyes.
    eng::with<obj_zipcoil_bullet_lasercircle>([](eng::Instance& l) { l.instance_destroy(); });
    frames_safe(80);
    EXPECT_EQ(eng::count<obj_zipcoil_bullet_lasercircle>(), 0);
}

TEST_F(FFAFace, BreakingAllThreeRestoresThemForLaterAndMarksTheFaceBroken) {
    set_boss("eyeshp", 0);
    set_boss("nosehp", 0);
    set_boss("mouthhp", 0);
    make_face();
    int broken = 0;
    eng::with<obj_jneo_faceattack>([&](obj_jneo_faceattack& p) { broken += p.broken == 1; });
    EXPECT_EQ(broken, 3) << "parts at 0 HP come broken";
    // No frame runs between this and the checks, so the restored HP and the facebroken mark must
    // come from the parts' destruction itself.
    eng::with<obj_jneo_faceattack>([](obj_jneo_faceattack& p) { p.instance_destroy(); });
    EXPECT_EQ(boss_field("facebroken"), 2);
    for (const char* f : {"eyeshp", "nosehp", "mouthhp"}) EXPECT_EQ(boss_field(f), 16) << f;
}

TEST_F(FFAFace, ThePartsFireTheirPatternsAtTheHeart) {
    make_face();
    int lasers = 0, others = 0;
    for (int f = 0; f < 100; ++f) {
        frames_safe(1);
        // Bullets come and go, so the highest number on the field at once is kept rather than the
        // number at the end.
        lasers = std::max(lasers, eng::count<obj_zipcoil_bullet_lasercircle>());
        others = std::max(others, eng::count<obj_regularbullet>());
    }
    EXPECT_GE(lasers, 5) << "the eyes' burst";
    EXPECT_GE(others, 3) << "the nose and the mouth";
}

TEST_F(FFAFace, ShotsThatMissThePartsStopAtTheFace) {
    make_face();
    const int s = eng::instance_create<obj_yheart_shot>(360, 240)->id;
    frames_safe(12);
    EXPECT_FALSE(alive(s));
}

// ---- the phone call -----------------------------------------------------------------------

class FFAPhone : public Wave {
protected:
    int call = eng::noone;
    void SetUp() override {
        Wave::SetUp();
        global.mnfight = 2;
        set_boss("difficulty", 0);
    }
    // With skip at 1 the spoken lines are left out. The target is 2 so that a later check can tell
    // it was passed on and isn't a default of 0.
    void make_call(double skip) {
        auto* c = eng::instance_create<obj_jneo_phonecall>(510, 180);
        c->isattack = 1;
        c->target = 2;
        c->skipintro = skip;
        call = c->id;
    }
    // Frames until the call hands over (its controller of type 1 appears), writers read out.
    int frames_to_hand_over() {
        // Counts from 1 and gives -1 if there is no hand-over within 599 frames, which then fails
        // the comparison with the expected count.
        for (int f = 1; f < 600; ++f) {
            frames_safe(1);
            eng::Instance* c = ffa::controller();
            // The wave already has a controller, of type 8, so the existence of one isn't enough;
            // the hand-over shows in the change to type 1.
            if (c && c->field("type").num() == 1) return f;
        }
        return -1;
    }
};

TEST_F(FFAPhone, WithoutSkipsTheCallRingsTalksThriceAndHandsOverToTheEggArm) {
    make_call(0);
    // The sum below comes to 197 frames. Every state change costs a frame of its own, which is why
    // there are single ones between the waits.
    const int f = frames_to_hand_over();
    // 15 + ring + 10 + answer + 10 + line (45) + 10 + line (45) + 10 + line (45) + hand-over.
    EXPECT_EQ(f, 15 + 1 + 10 + 1 + 10 + 1 + 45 + 10 + 1 + 45 + 10 + 1 + 45 + 1 + 1);
    eng::Instance* c = ffa::controller();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->field("target").num(), 2);
    EXPECT_EQ(c->field("damage").num(), 65);
    EXPECT_EQ(global.monsterattackname[0], "FootballEggbo");
    EXPECT_EQ(global.turntimer, 430) << "held there until the hand-over";
}

TEST_F(FFAPhone, ASecondCallSkipsStraightToTheHandOver) {
    make_call(1);
    // That is 39 frames, 158 fewer than the full call: three lines of 45, two pauses of 10 + 1
    // between them, and one closing step.
    EXPECT_EQ(frames_to_hand_over(), 15 + 1 + 10 + 1 + 10 + 1 + 1);
    EXPECT_EQ(eng::count<obj_writer>(), 0);
}

TEST_F(FFAPhone, ConfirmSkipsALineOnlyAfterItsFifthFrame) {
    make_call(0);
    // Runs up to the first line without relying on the length of the ring; the cap ends the wait
    // if no line begins.
    for (int f = 0; f < 200 && !eng::get<obj_jneo_phonecall>(call)->talking; ++f) frames_safe(1);
    auto* c = eng::get<obj_jneo_phonecall>(call);
    ASSERT_TRUE(c->talking);
    const double state = c->state;
    press(Button::confirm);
    EXPECT_TRUE(eng::get<obj_jneo_phonecall>(call)->talking) << "too early";
    // The early press must be ignored outright and not stored, so the line has to be confirmed
    // again once it is old enough.
    frames_safe(5);
    press(Button::confirm);
    frames_safe(1);
    EXPECT_FALSE(eng::get<obj_jneo_phonecall>(call)->talking);
    EXPECT_EQ(eng::get<obj_jneo_phonecall>(call)->state, state + 1);
}

TEST_F(FFAPhone, AtTheLastDifficultyTheTurnIsShortAndNoEggArmFollows) {
    set_boss("difficulty", 3);
    make_call(0);
    for (int f = 0; f < 400 && eng::get<obj_jneo_phonecall>(call)->state < 7; ++f) frames_safe(1);
    EXPECT_EQ(global.turntimer, 100);
    EXPECT_TRUE(eng::exists<obj_jneo_phonecall_eggbo_stream>());
    // Type 8 is the controller the wave began with. A hand-over would have put one of type 1 in
    // its place.
    EXPECT_EQ(ffa::controller()->field("type").num(), 8) << "the wave's controller is left alone";
}

// ---- the phone hands ----------------------------------------------------------------------

class FFAPhoneHands : public Wave {};

TEST_F(FFAPhoneHands, ShotsPushTheHeadBackAndItNeverLetsTheHeartPast) {
    set_boss("difficulty", 0);
    auto* h = eng::instance_create<obj_jneo_phonehand_master>(470, 170);
    const int id = h->id;
    frames_safe(20);
    // Put just left of the head, where it would be too close. It must be held back to at least 36
    // px left of the head's x.
    heart_at(460, 170);
    frames_safe(1);
    EXPECT_LE(heart()->x, eng::get<obj_jneo_phonehand_master>(id)->x - 36);
    // The head is moved left by hand to give it room: pushes may take it back no further than x
    // 480, so a shot near that limit would show little.
    eng::get<obj_jneo_phonehand_master>(id)->x = 400;
    const int s = shot_at(400, eng::get<obj_jneo_phonehand_master>(id)->y, true);
    frames_safe(1);
    EXPECT_FALSE(alive(s)) << "a big shot is spent like a normal one";
    EXPECT_GT(eng::get<obj_jneo_phonehand_master>(id)->hspeed(), 0);
    frames_safe(10);
    EXPECT_GT(eng::get<obj_jneo_phonehand_master>(id)->x, 400);
    EXPECT_LE(eng::get<obj_jneo_phonehand_master>(id)->x, 480);
    EXPECT_TRUE(alive(id)) << "it cannot be destroyed";
}

// ---- the finale ---------------------------------------------------------------------------

class FFAFinale : public Wave {};

TEST_F(FFAFinale, EachHitTakesAShareOfEveryHerosCurrentHP) {
    struct Case {
        double hp, after;
    };
    // Of 100 max: a fifth above half, a tenth from 15 % to half, a twentieth below; at least 1;
    // a hero at 1 HP is downed.
    const Case cases[] = {{100, 80}, {51, 41}, {50, 45}, {15, 14}, {14, 13}, {1, -50}};
    for (const Case& c : cases) {
        global.hp[1] = global.hp[2] = global.hp[3] = c.hp;
        // Each hit leaves 40 frames of invulnerability behind, which would swallow the next case's
        // hit.
        global.inv = -1;
        ffa_finale_hit();
        for (int ch = 1; ch <= 3; ++ch) EXPECT_EQ(global.hp[size_t(ch)], c.after) << "from " << c.hp;
        EXPECT_EQ(global.inv, 40) << "one invulnerability for the whole hit";
        global.hp[1] = global.hp[2] = global.hp[3] = 100;
    }
}

TEST_F(FFAFinale, NoHitLandsWhileTheHeartIsInvulnerable) {
    global.inv = 10;
    ffa_finale_hit();
    EXPECT_EQ(party_hp(), (std::array<double, 3>{100, 100, 100}));
}

TEST_F(FFAFinale, TheHeadKeptAwayRetreatsIntoTheLastAttack) {
    eng::instance_create<obj_jneo_warped_box>(320, 170);
    auto* h = eng::instance_create<obj_jneo_final_forme>(640 + 40, 160);
    // From 16.75 px a frame, losing 0.5 each frame, the head glides roughly 280 px and stops after
    // about 34 frames, which the 70 frames below cover.
    h->motion_set(180, 16.75);
    h->friction = 0.5;
    const int id = h->id;
    heart_at(250, 170);
    frames_safe(70);
    // Opening the head to shots and putting the box in state 1 by hand starts the fight proper
    // without waiting for the finale's own timing.
    eng::get<obj_jneo_final_forme>(id)->destroyable = 1;
    eng::find<obj_jneo_warped_box>()->state = 1;
    int f = 70;
    for (; f < 900 && alive(id); ++f) {
        // Held high on every frame so that the turn can't end before the retreat does.
        global.turntimer = 1000;
        // Keep shooting the head so it never reaches the box.
        if (f % 4 == 0)
            if (auto* head = eng::get<obj_jneo_final_forme>(id)) shot_at(head->x + 20, head->y + 140);
        frames_safe(1);
        // A fake heart appears when the head swallows the real one, so finding it here means the
        // shots failed to keep the head away.
        ASSERT_FALSE(eng::exists<obj_jneo_fakeheart>()) << "frame " << f;
    }
    EXPECT_FALSE(alive(id));
    EXPECT_TRUE(eng::exists<obj_jneo_lastattack>());
    EXPECT_EQ(global.turntimer, 300);
    EXPECT_LT(f, 70 + 320) << "every shot brings the retreat closer";
}

TEST_F(FFAFinale, ASwallowedHeartIsBittenTwiceThenSpatOut) {
    eng::instance_create<obj_jneo_warped_box>(320, 170);
    auto* h = eng::instance_create<obj_jneo_final_forme>(340, 40);
    // The head starts already over the box and open to shots, so a single frame is enough for the
    // swallow.
    h->destroyable = 1;
    heart_at(420, 170);
    global.turntimer = 1000;
    frames_safe(1);
    ASSERT_TRUE(eng::exists<obj_jneo_fakeheart>());
    EXPECT_GE(global.inv, 290) << "safe inside the mouth";
    for (int f = 0; f < 400 && !eng::exists<obj_jneo_lastattack>(); ++f) {
        global.turntimer = 1000;
        // Stepped with frame() because the bites have to take HP here.
        frame(1);
    }
    EXPECT_TRUE(eng::exists<obj_jneo_lastattack>());
    // A fifth each time of what is left: 100 to 80, then 80 to 64.
    EXPECT_EQ(party_hp(), (std::array<double, 3>{64, 64, 64})) << "two bites of a fifth";
    EXPECT_EQ(heart()->image_alpha, 1);
    EXPECT_EQ(heart()->color, 1) << "it may shoot again";
}

class FFALastAttack : public Wave {
protected:
    int jaws = eng::noone;
    void SetUp() override {
        Wave::SetUp();
        jaws = eng::instance_create<obj_jneo_lastattack>(420, 60)->id;
        heart_at(250, 100);
    }
    obj_jneo_lastattack* last() { return eng::get<obj_jneo_lastattack>(jaws); }
    // The jaws are hit through a separate hitbox instance, so the shot is aimed at that and not at
    // the jaws' own position.
    void shoot_jaws(bool big) {
        auto* hb = eng::find<obj_jneo_lastattack_hitbox>();
        shot_at(hb->x, hb->y, big);
        frames_safe(1);
    }
};

TEST_F(FFALastAttack, TwelveNormalShotsOrThreeBigOnesCutTheVolleyShort) {
    struct Case {
        bool big;
        int shots;
    };
    // Twelve normal shots or three big ones do the same, so a big shot counts as four.
    for (const Case c : {Case{false, 12}, Case{true, 3}}) {
        SetUp();
        frames_safe(1);
        for (int i = 0; i < c.shots - 1; ++i) shoot_jaws(c.big);
        EXPECT_EQ(last()->con, 0) << "one shot short";
        shoot_jaws(c.big);
        frames_safe(1);
        EXPECT_EQ(last()->con, 1) << (c.big ? "big" : "normal");
        frames_safe(12);
        EXPECT_TRUE(eng::exists<obj_jneo_bigshot>());
        // Every SetUp called by hand in the loop is closed with its own TearDown.
        TearDown();
    }
    // gtest runs its own TearDown after the test, so one more SetUp leaves it a live wave to take
    // down.
    SetUp();
}

TEST_F(FFALastAttack, TheGiantShotEndsTheWaveWithMercyOrTheBossesHP) {
    struct Case {
        double hp_before, mercy, hp_after;
    };
    // One case ends in mercy 5 with the HP untouched. In the others the shot takes 241: 3000
    // becomes 2759, while 200 would fall below zero and stops at 1, so the boss isn't killed by
    // it.
    for (const Case c : {Case{4809, 5, 4809}, Case{3000, 0, 2759}, Case{200, 0, 1}}) {
        SetUp();
        global.monsterhp[0] = c.hp_before;
        last()->endattack = 1;
        for (int f = 0; f < 400 && global.turntimer != 1; ++f) {
            // Reset to 500 before each frame, so a 1 can only have been written by the end of the
            // wave.
            global.turntimer = 500;
            frames_safe(1);
            // While the wave is running, the ordinary big shots are removed and only the giant one
            // is left to fly.
            if (global.turntimer == 500) eng::with<obj_jneo_bigshot>([](obj_jneo_bigshot& b) {
                    if (b.giant == 0) b.instance_destroy(false);
                });
        }
        EXPECT_EQ(global.turntimer, 1);
        EXPECT_EQ(ctrl_field("mercyaccumulated"), c.mercy);
        EXPECT_EQ(global.monsterhp[0], c.hp_after);
        EXPECT_FALSE(alive(jaws));
        TearDown();
    }
    SetUp();
}

TEST_F(FFALastAttack, ItsBigShotsHitEveryHeroByAShare) {
    // Created on the middle of the heart and held still below, so it touches in the one frame that
    // runs.
    auto* s = eng::instance_create<obj_jneo_bigshot>(heart()->x + 8, heart()->y + 8);
    s->set_hspeed(0);
    s->friction = 0;
    frame(1);
    EXPECT_EQ(party_hp(), (std::array<double, 3>{80, 80, 80}));
}

}  // namespace

namespace {

class FFAFinaleBox : public ffa_test::Wave {};

// The finale's box grown over the battle: drawn plainly, its two pictures show their rims only
// where these land in the view. The box draws exactly that picture, and nothing once the rims
// are wholly outside the view.
TEST_F(FFAFinaleBox, TheGrownBoxShowsItsRimsWhereverTheyLandInTheView) {
    struct Case {
        const char* what;
        double xs, ys, angle;
        bool shows;
    };
    // Sizes are paired so that both rims, only the top and bottom, only the sides, or none fall
    // inside the view. The turned case has the same size as the last one, yet its rims cross the
    // view.
    const Case cases[] = {
        {"the box's own size", 2, 2, 0, true},
        {"the rims near the view's edges", 8, 6, 0, true},
        {"wider than the view, the top and bottom rims in it", 12, 5, 0, true},
        {"taller than the view, the side rims in it", 5, 12, 0, true},
        {"turned", 12, 12, 30, true},
        {"past the view every way", 12, 12, 0, false},
    };
    auto* g = eng::instance_create<obj_finale_growtangle>(320, 170);
    g->boxsprite = eng::sprite_find("spr_battlebg_0");
    g->image_alpha = 1;
    // The expected tint is halfway between the two greens, (0, 96, 0). The box must arrive at this
    // same colour for the hashes to agree.
    const eng::Color mid = eng::merge_colour(eng::make_color_rgb(0, 64, 0), eng::make_color_rgb(0, 128, 0), 0.5);
    for (const Case& c : cases) {
        g->image_xscale = c.xs;
        g->image_yscale = c.ys;
        g->image_angle = c.angle;
        eng::render_reset();
        eng::set_gui_transform();
        eng::draw_clear(eng::c_black);
        // The hash of the bare black screen tells later whether the box drew anything at all.
        const uint64_t empty = eng::screen_hash();
        g->draw();
        const uint64_t drawn = eng::screen_hash();
        eng::draw_clear(eng::c_black);
        // The order matters: the stretched background goes first and the picture with the rim over
        // it.
        for (int sprite : {eng::sprite_find("spr_battlebg_stretch"), eng::sprite_find("spr_battlebg_0")})
            eng::draw_sprite_ext(sprite, 0, 320, 170, c.xs, c.ys, c.angle, mid, 1);
        EXPECT_EQ(drawn, eng::screen_hash()) << c.what;
        // Needed beside the comparison above, which two blank screens would pass as well.
        EXPECT_EQ(drawn != empty, c.shows) << c.what;
    }
}

}  // namespace
