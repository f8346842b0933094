// The light world's menu is drawn over the whole view: nothing a light-world room shows is
// drawn after it, in any of the rooms as shipped.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "game/menus/obj_overworldc.h"
#include "game/state/globals.h"
#include "tests/game/story/story_fixture.h"

namespace {

class LightMenuOnTop : public story_test::ShippedRooms {};

TEST_F(LightMenuOnTop, NoThingInALightWorldRoomIsDrawnOverTheMenu) {
    auto& w = eng::world();
    int rooms = 0;
    for (double plot : {17.0, 200.0}) {
        for (int i = 0; i < w.rooms().count(); ++i) {
            const eng::RoomData* rd = w.rooms().get(i);
            if (!rd || rd->source_file.empty() || rd->area != "lightworld") continue;
            global = Globals();
            global.plot = plot;
            global.darkzone = 0;
            enter(i);
            // Entering a room can start a scene that sends the player elsewhere at once; such a
            // room is skipped, here and again after the frame.
            if (w.room() != i) continue;
            frame();
            if (w.room() != i) continue;
            const obj_overworldc* menu = eng::find<obj_overworldc>();
            if (!menu) continue;
            ++rooms;
            eng::with<eng::Instance>([&](eng::Instance& o) {
                if (&o == menu || !o.visible || o.sprite_index < 0) return;
                // A larger depth is drawn earlier, so things must lie strictly deeper than the
                // menu; an equal depth fails too, as it does not settle the order.
                EXPECT_GT(o.depth, menu->depth)
                    << o.object_name() << " at (" << o.x << ", " << o.y << ") in " << rd->name << " at story " << plot
                    << " is drawn over the menu";
            });
        }
    }
    // Guards against a pass with nearly every room skipped. A room counts once for each story
    // value, so it can count twice.
    EXPECT_GT(rooms, 10);
}

}  // namespace
