// The light-world opening's props: the town stager's street by story value (the hallway
// mirror's reflection is walked by side/hallway_mirror.txt).
#include <string>

#include "game/core/find.h"
#include "game/story/light/town_props.h"
#include "../overworld/ow_fixture.h"

using namespace ow_test;

namespace {

class LightProps : public Field {};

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
