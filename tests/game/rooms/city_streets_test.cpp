// The city's traffic streets as the player walks into them: which car each lane drives and how
// many lights glow over the third street's fast lanes.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "game/fx/city_props.h"
#include "game/hazards/traffic/traffic.h"
#include "tests/game/story/story_fixture.h"

namespace {

class CityStreets : public story_test::ShippedRooms {};

TEST_F(CityStreets, EachLaneDrivesItsOwnCarAndTheThirdStreetHasTwentyGlows) {
    struct Case {
        const char* room;
        std::map<double, const char*> look;  // lane group -> the car body its cars show
        int glows;
        int glow_groups;  // how many lane groups their lights follow
    } cases[] = {
        {"room_dw_city_traffic_2",
         {{0, "spr_traffic_car"}, {2, "spr_traffic_car"}, {3, "spr_traffic_car_b"}, {4, "spr_traffic_car_c"}},
         3, 3},
        {"room_dw_city_traffic_3", {{0, "spr_traffic_car"}, {2, "spr_traffic_car_c"}}, 20, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        global.darkzone = 1;
        global.plot = 60;
        go(c.room);
        frame(30);
        std::map<double, int> seen;
        eng::with<obj_traffic_car>([&](obj_traffic_car& car) {
            auto it = c.look.find(car.group);
            ASSERT_NE(it, c.look.end()) << c.room << ": a car of lane group " << car.group;
            EXPECT_EQ(car.sprite_index, spr(it->second)) << c.room << ", group " << car.group;
            seen[car.group] += 1;
        });
        for (const auto& [group, look] : c.look) EXPECT_GT(seen[group], 0) << c.room << ": no cars in group " << group;
        int glows = 0;
        std::set<double> groups;
        eng::with<obj_cybercity_bg_trafficlight_shine>([&](obj_cybercity_bg_trafficlight_shine& g) {
            glows += 1;
            groups.insert(g.field("group").num());
        });
        EXPECT_EQ(glows, c.glows) << c.room;
        EXPECT_EQ(int(groups.size()), c.glow_groups) << c.room;
        TearDown();
    }
}

}  // namespace
