// The castle-town arrival as the player sees it: arriving from the landing, the camera that
// follows the hidden player frames the characters the scene brings on.
#include "game/core/interact_states.h"
#include "game/core/view.h"
#include "game/cutscene/actor.h"
#include "game/cutscene/master.h"
#include "game/text/obj_dialoguer.h"
#include "tests/game/story/story_fixture.h"

namespace {

class Arrival : public story_test::ShippedRooms {};

TEST_F(Arrival, TheCharactersStandInTheViewWhileTheyTalk) {
    global.plot = 7;
    global.darkzone = 1;
    global.entrance = 23;  // the landing's way down arrives on the w marker
    global.interact = interact::door;
    go("room_dw_castle_area_2");
    int talking = 0;
    for (int i = 0; i < 400 && talking < 10; ++i) {
        frame();
        if (!eng::exists<obj_dialoguer>()) continue;
        ++talking;
        eng::with<obj_actor>([&](obj_actor& a) {
            // Akwen comes down into the picture from above; nobody stands beside it.
            const double l = camerax();
            EXPECT_TRUE(a.x >= l && a.x + a.sprite_width() <= l + camerawidth())
                << "an actor at " << a.x << "," << a.y << " beside the view at " << l;
        });
    }
    EXPECT_EQ(talking, 10) << "no conversation";
}

}  // namespace
