// Every bullet of the trio's attacks hurts the heart it touches and is grazed by one passing
// close; the lane note stays after a hit, the others go.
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
        // A lane note still on its way down, its beat far off: it keeps to its lane's height.
        {"lane note",
         [](double x, double y) {
             auto* n = eng::world().create<obj_musicalbattlebullet>(x, y);
             n->starty = n->yTarget = y;
             n->targetBeat = 100;
             return n;
         },
         true},
    };
    for (const Maker& m : makers) {
        SCOPED_TRACE(m.name);
        // Touching: the bullet on the heart, one frame.
        make_room(0, 0);
        eng::world().create<obj_growtangle>(320, 170);
        obj_heart* heart = eng::world().create<obj_heart>(312, 162);
        global.inv = -1;
        global.hp[1] = 100;
        global.tension = 0;
        obj_collidebullet* b = m.make(heart->x + 8, heart->y + 8);
        const int id = b->id;
        b->damage = 40;
        b->target = 0;
        b->active = 1;
        frame();
        EXPECT_EQ(global.hp[1], 60) << "hurts by its damage";
        EXPECT_EQ(eng::get<obj_collidebullet>(id) != nullptr, m.stays);
        // Passing close by: a graze, and no harm.
        make_room(0, 0);
        eng::world().create<obj_growtangle>(320, 170);
        heart = eng::world().create<obj_heart>(312, 162);
        frame();
        global.inv = -1;
        global.hp[1] = 100;
        global.tension = 0;
        b = m.make(heart->x + 8 + 26, heart->y + 8);
        b->damage = 40;
        b->target = 0;
        b->active = 1;
        frame();
        EXPECT_EQ(global.hp[1], 100) << "a miss";
        EXPECT_GT(global.tension, 0) << "grazed";
    }
}

}  // namespace
