// Every bullet of the trio's attacks hurts the heart it touches and can be grazed; the lane
// note stays after a hit, the others go.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/world.h"
#include "game/battle/bullets/bullets.h"
#include "game/battle/present/growtangle.h"
#include "game/battle/present/heart.h"
#include "game/bosses/music_trio/prototypes.h"
#include "game/bosses/music_trio/wave.h"
#include "game/state/globals.h"
#include "tests/game/battle/enemy/enemy_fixture.h"

namespace {

class TrioBullets : public be_test::BattleRoom {};

TEST_F(TrioBullets, EachHurtsTheHeartAndCanBeGrazed) {
    struct Maker {
        const char* name;
        std::function<obj_collidebullet*(double, double)> make;
        bool stays;
    };
    const Maker makers[] = {
        {"note", [](double x, double y) { return eng::world().create<obj_musical_note_bullet>(x, y); }, false},
        {"segment", [](double x, double y) { return eng::world().create<obj_musical_note_bullet_segment>(x, y); }, false},
        {"lane note", [](double x, double y) { return eng::world().create<obj_musicalbattlebullet>(x, y); }, true},
    };
    for (const Maker& m : makers) {
        make_room(0, 0);
        eng::world().create<obj_growtangle>(320, 170);
        obj_heart* heart = eng::world().create<obj_heart>(312, 162);
        global.inv = -1;
        global.hp[1] = 100;
        obj_collidebullet* b = m.make(heart->x + 8, heart->y + 8);
        b->damage = 40;
        b->target = 0;
        b->user_event(5);
        EXPECT_EQ(global.hp[1], 60) << m.name << " hurts by its damage";
        EXPECT_EQ(b->is_alive(), m.stays) << m.name;
        if (!b->is_alive()) b = m.make(heart->x + 8, heart->y + 8);
        global.inv = -1;
        global.tension = 0;
        b->active = 1;
        b->grazed = 0;
        eng::world().create<obj_grazebox>(b->x, b->y)->graze(*b);
        EXPECT_GT(global.tension, 0) << m.name << " grazed";
    }
}

}  // namespace
