// The kit every area looks names up through: sprites by name (remembered by the name's
// address, so a reused buffer or a catalogue read again must still give the right answer),
// instances by id, the current room and the flag table.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include "../core/core_world_fixture.h"
#include "engine/assets/sprite.h"
#include "engine/assets/sprite_index.h"
#include "engine/base/paths.h"
#include "game/util/names.h"

class names_test_thing : public eng::Instance {
    VEL_OBJECT(names_test_thing, eng::Instance)
public:
    void draw() override {}
};
VEL_REGISTER(names_test_thing) {}

namespace {

namespace fs = std::filesystem;

class KitNames : public core_test::CoreWorld {
protected:
    fs::path catalogue;
    void TearDown() override {
        if (!catalogue.empty()) {
            eng::sprite_catalog_load(eng::data_dir());
            fs::remove_all(catalogue);
        }
        CoreWorld::TearDown();
    }
    // A catalogue of its own holding just these sprites, in this order.
    void load_catalogue(std::initializer_list<const char*> names) {
        catalogue = dir / "catalogue";
        fs::create_directories(catalogue);
        std::string json = "{";
        for (const char* n : names)
            json += std::string(json.size() > 1 ? "," : "") + "\"" + n + "\": {\"width\": 4, \"height\": 4}";
        std::ofstream(catalogue / "sprites.json") << json << "}";
        ASSERT_EQ(eng::sprite_catalog_load(catalogue.string()), int(names.size()));
    }
};

TEST_F(KitNames, SpritesAreWhatTheCatalogueSaysHoweverTheNameIsHeld) {
    const std::string built = std::string("spr_") + "heart";
    struct Case {
        const char* what;
        int got, want;
    } cases[] = {
        {"literal", spr("spr_heart"), eng::sprite_find("spr_heart")},
        {"literal again", spr("spr_heart"), eng::sprite_find("spr_heart")},
        {"built string", spr(built), eng::sprite_find("spr_heart")},
        {"view of a longer text", spr(std::string_view("spr_heart_and_more").substr(0, 9)),
         eng::sprite_find("spr_heart")},
        {"unknown", spr("spr_kit_never_catalogued"), -1},
        {"null", spr(static_cast<const char*>(nullptr)), -1},
    };
    ASSERT_GE(eng::sprite_find("spr_heart"), 0);
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
}

TEST_F(KitNames, AReusedBufferHoldingAnotherNameFindsTheOtherSprite) {
    load_catalogue({"spr_kit_a", "spr_kit_b"});
    char buf[16];
    std::strcpy(buf, "spr_kit_a");
    EXPECT_EQ(spr(buf), eng::sprite_find("spr_kit_a"));
    std::strcpy(buf, "spr_kit_b");  // same address, same length
    EXPECT_EQ(spr(buf), eng::sprite_find("spr_kit_b"));
    std::strcpy(buf, "spr_kit_c");
    EXPECT_EQ(spr(buf), -1);
    std::strcpy(buf, "spr_kit_a");  // a name missing there before is no answer for this one
    EXPECT_EQ(spr(buf), eng::sprite_find("spr_kit_a"));
}

TEST_F(KitNames, ACatalogueReadAgainIsAskedAgain) {
    load_catalogue({"spr_kit_a", "spr_kit_b"});
    EXPECT_GE(spr("spr_kit_b"), 0);
    EXPECT_EQ(spr("spr_kit_c"), -1);
    // The same names at other places, and one that was missing now there.
    load_catalogue({"spr_kit_c", "spr_kit_b"});
    EXPECT_EQ(spr("spr_kit_b"), eng::sprite_find("spr_kit_b"));
    EXPECT_EQ(spr("spr_kit_c"), eng::sprite_find("spr_kit_c"));
    EXPECT_GE(spr("spr_kit_c"), 0);
    EXPECT_EQ(spr("spr_kit_a"), -1);
}

TEST_F(KitNames, OnlyALiveInstanceIdFindsAnInstance) {
    plain_room();
    auto* t = eng::instance_create<names_test_thing>(0, 0);
    EXPECT_EQ(inst(t->id), t);
    for (double id : {-4.0, 0.0, double(names_test_thing::static_type().id), 99999.0, 1e300, -1e300,
                      std::numeric_limits<double>::quiet_NaN()})
        EXPECT_EQ(inst(id), nullptr) << id;
    const double gone = t->id;
    t->instance_destroy();
    EXPECT_EQ(inst(gone), nullptr);
}

TEST_F(KitNames, TheRoomIsKnownByName) {
    plain_room("room_kit_names");
    EXPECT_EQ(room_name(), "room_kit_names");
    EXPECT_TRUE(in_room("room_kit_names"));
    EXPECT_FALSE(in_room("room_kit"));
    EXPECT_FALSE(in_room("room_kit_names_2"));
}

TEST_F(KitNames, FlagsOutsideTheTableReadZeroAndAreNotWritten) {
    const int n = int(global.flag.size());
    set_flag(7, 3);
    EXPECT_EQ(flag(7), 3);
    EXPECT_EQ(global.flag[7], 3);
    for (int bad : {-1, n, n + 1000}) {
        set_flag(bad, 5);
        EXPECT_EQ(flag(bad), 0) << bad;
    }
    EXPECT_EQ(int(global.flag.size()), n);
}

}  // namespace
