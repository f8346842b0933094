// Grazing the final form's attack objects: brushing past one pays its graze TP and takes a
// frame off the turn, and nothing is paid while the heart is invulnerable.
#include <functional>
#include <string>

#include "game/bosses/finalform/attacks/eggs.h"
#include "game/bosses/finalform/attacks/finale.h"
#include "game/bosses/finalform/attacks/heads.h"
#include "game/bosses/finalform/attacks/phone.h"
#include "game/bosses/finalform/attacks/walls.h"
#include "game/bosses/finalform/attacks/waves.h"
#include "game/util/names.h"
#include "tests/game/bosses/finalform/attacks/ffa_fixture.h"

namespace {

using ffa_test::Wave;

// Attack objects are made at the origin, moved beside the heart and stepped for one frame, and the
// effect is then read from the globals: tension, turn timer and party HP. The tests run plain
// frame calls, because the fixture's frames_safe sets global.inv to 5 and an invulnerable heart
// collects no graze. The table test resets those globals before its measured frame, so a row does
// not inherit what an earlier one paid.
class FFAGraze : public Wave {
protected:
    // Puts `b` just right of the heart, inside its graze area but clear of the heart itself.
    void beside_heart(eng::Instance& b) {
        b.set_speed(0);
        b.gravity = 0;
        b.friction = 0;
        const double h = heart()->x;
        // Shifts by the bounding box rather than setting x and y outright, so the result does not
        // depend on the sprite's origin. With the heart at 312, 162 the left edge lands on 330 and
        // the vertical centre on 170.
        b.x = b.x + (h + 18 - b.bbox_left());
        b.y = b.y + (heart()->y + 8 - (b.bbox_top() + b.bbox_bottom()) / 2);
    }
};

TEST_F(FFAGraze, BrushingPastEachAttackPaysItsGrazeTP) {
    struct Case {
        const char* what;
        double tp;
        std::function<eng::Instance*()> make;
    };
    const Case cases[] = {
        {"flying head", 2, [] { return eng::instance_create<obj_jneo_lilguy>(0, 0); }},
        {"egg burst head", 1,
         [] {
             auto* c = eng::instance_create<obj_eggbo_bullet_cone>(0, 0);
             // Sprite and scale must be set before beside_heart runs, since it measures the box
             // they give.
             c->sprite_index = spr("spr_jneo_lilguy");
             c->image_xscale = c->image_yscale = 0.5;
             return c;
         }},
        {"wall piece", 2,
         [] {
             auto* p = eng::instance_create<obj_jneo_wallbullet_new>(0, 0);
             p->sprite_index = spr("spr_jneo_mail");
             return p;
         }},
        {"wall bomb", 2, [] { return eng::instance_create<obj_jneo_rotatingwall_bomb>(0, 0); }},
        {"spread shell", 2, [] { return eng::instance_create<obj_jneo_mmx_spreadshot>(0, 0); }},
        {"heat bullet", 2,
         [] {
             auto* b = eng::instance_create<obj_jneo_heatattack_bullet>(0, 0);
             b->selfmove = 0;
             return b;
         }},
        {"big shot", 4, [] { return eng::instance_create<obj_jneo_bigshot>(0, 0); }},
        {"head of a wave", 4, [] { return eng::instance_create<obj_jneo_headwave>(0, 0); }},
        {"bouncing block", 4, [] { return eng::instance_create<obj_jneo_splitbouncer>(0, 0); }},
    };
    for (const Case& c : cases) {
        eng::Instance* b = c.make();
        const int id = b->id;
        beside_heart(*b);
        global.tension = 0;
        global.hp[1] = global.hp[2] = global.hp[3] = 100;
        global.turntimer = 600;
        global.inv = -1;
        frame(1);
        EXPECT_NEAR(global.tension, c.tp, 1e-9) << c.what;
        EXPECT_EQ(global.turntimer, 599) << c.what;
        EXPECT_EQ(party_hp(), (std::array<double, 3>{100, 100, 100})) << c.what << " never touched the heart";
        // Looked up by id because the object may already have gone during the frame, which would
        // leave b dangling.
        if (eng::Instance* i = eng::world().find_id(id)) i->instance_destroy();
        eng::with<obj_jneo_box_restore_effect>([](obj_jneo_box_restore_effect& e) { e.instance_destroy(); });
        frame(1);
    }
}

// The same head in the same place pays 2 TP in the table above, so the zero here comes from inv
// alone.
TEST_F(FFAGraze, AnInvulnerableHeartGrazesNothing) {
    auto* b = eng::instance_create<obj_jneo_lilguy>(0, 0);
    beside_heart(*b);
    global.inv = 20;
    frame(1);
    EXPECT_EQ(global.tension, 0);
}

}  // namespace
