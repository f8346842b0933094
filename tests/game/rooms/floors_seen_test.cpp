// Where a room's backdrop paints the lower screen black (the cyber mazes' floor gradient ends in
// solid black from y 360 down), the floor the party walks there is drawn over it: beside the
// party's feet, where the main road stands him, the game's own picture is not black.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engine/assets/image.h"
#include "engine/assets/image_io.h"
#include "tests/support/binary_path.h"

namespace fs = std::filesystem;

namespace {

TEST(FloorsSeen, TheFloorUnderThePartyStandsOverTheBackdropsBlack) {
    struct Case {
        const char* room;
        int plot, x, y;  // where a road stands him
    } cases[] = {
        {"room_dw_cyber_battle_maze_1", 51, 448, 740},     // the main road's cyber_cup_ride
        {"room_dw_cyber_maze_queenscreen", 55, 620, 840},  // arriving by its lower door
        {"room_dw_cyber_zinkat_battle", 55, 600, 700},     // the room's lower half
    };
    const fs::path dir = fs::temp_directory_path() / ("velmorise_floors_" + std::to_string(getpid()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.room);
        fs::remove_all(dir);
        fs::create_directories(dir / "save");
        std::ofstream(dir / "look.txt") << "0 seed 1\n2 set global.darkzone 1\n3 set global.plot " << c.plot
                                        << "\n5 goto " << c.room << "\n8 set obj_mainchara.x " << c.x
                                        << "\n8 set obj_mainchara.y " << c.y << "\n30 shot look.png\n31 quit\n";
        const std::string cmd = "cd " + dir.string() + " && " + velmorise_binary() +
                                " --headless --save-dir save --input look.txt > run.log 2>&1";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
        eng::Image im;
        ASSERT_TRUE(eng::load_png((dir / "look.png").string(), im));
        // The camera holds him near the middle: the floor 60 px left of him, at his feet's height.
        int lit = 0;
        for (int y = 240; y < 300; ++y)
            for (int x = 200; x < 280; ++x) lit += (im.at(x, y) & 0xFFFFFF) != 0;
        EXPECT_GT(lit, 4000) << "black where the party walks";
    }
    fs::remove_all(dir);
}

}  // namespace
