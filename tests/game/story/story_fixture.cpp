/*
 * Builds on Talk's setup: loads the shipped room files and sets plot to 20.
 */
#include "tests/game/story/story_fixture.h"

#include "engine/base/paths.h"

namespace story_test {

void ShippedRooms::SetUp() {
    Talk::SetUp();
    std::string err;
    ASSERT_TRUE(eng::world().rooms().load(eng::data_path("rooms"), err)) << err;
    global.plot = 20;
}

}  // namespace story_test
