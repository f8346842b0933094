// The light-world opening's props: the hallway mirror's reflection and the town stager's
// street by story value.
#include <string>

#include "engine/assets/sprite_index.h"
#include "game/core/find.h"
#include "game/story/light/town_props.h"
#include "../overworld/ow_fixture.h"

using namespace ow_test;

namespace {

class LightProps : public Field {};

TEST_F(LightProps, TheMirrorReflectsAboutItsLineAndSwapsUpAndDown) {
    enter(room("room_vrellhallway", 640, 480));
    obj_mainchara* p = player(188, 94);
    auto* m = eng::instance_create<obj_hallway_mirror>(180, 40);
    struct Case {
        double y;
        const char* shows;
        const char* reflected;
    };
    // Where his walk puts him (side/hallway_mirror.txt and the main road): at the foot of the
    // wall the mirror hangs on, a step back from it, and on the way between the two doors.
    const Case cases[] = {{94, "spr_vrellu", "spr_vrelld"},
                          {118, "spr_vrelld", "spr_vrellu"},
                          {194, "spr_vrelll", "spr_vrelll"},
                          {212, "spr_vrellr", "spr_vrellr"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shows);
        p->y = c.y;
        p->fun = 1;  // keeps the sprite it is given
        p->sprite_index = eng::sprite_find(c.shows);
        m->end_step();
        eng::Instance* r = eng::get<eng::Instance>(int(m->shadow));
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->x, p->x);
        EXPECT_EQ(r->y, 192 - c.y);
        EXPECT_EQ(r->sprite_index, eng::sprite_find(c.reflected));
    }
}

TEST_F(LightProps, TheSouthStreetIsJammedOnlyFromFifteenToBeforeTwoHundred) {
    struct Case {
        double plot;
        int bystanders;
    };
    const Case cases[] = {{14, 0}, {15, 14}, {199, 14}, {200, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("plot " + std::to_string(int(c.plot)));
        eng::world().reset();
        eng::world().rooms().clear();
        global = Globals();
        global.chapter = 2;
        global.plot = c.plot;
        enter(room("room_town_south", 1280, 480));
        eng::instance_create<obj_town_event>(0, 0);
        EXPECT_EQ(count_named("obj_npc_room"), c.bystanders);
        EXPECT_EQ(count_named("obj_npc_room_animated"), c.bystanders > 0 ? 1 : 0);
    }
}

}  // namespace
