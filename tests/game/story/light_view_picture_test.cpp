// The light world as the player sees it: its rooms through a 320 x 240 view blown up to the
// whole 640 x 480 screen, its boxes across the screen's width, and people who walk out of
// the view gone from the picture. Each check reads the drawn screen, not a hash of it.
#include <gtest/gtest.h>

#include "game/core/view.h"
#include "game/cutscene/actor.h"
#include "game/cutscene/master.h"
#include "game/text/obj_writer.h"
#include "game/text/msg.h"
#include "shipped_pictures.h"

namespace {

class LightView : public story_test::ShippedPictures {
protected:
    static std::vector<std::string> light_rooms() {
        std::vector<std::string> out;
        auto& rooms = eng::world().rooms();
        for (int i = 0; i < rooms.count(); ++i)
            if (const eng::RoomData* r = rooms.get(i); r->area == "lightworld" && r->loaded) out.push_back(r->name);
        return out;
    }
};

TEST_F(LightView, EveryRoomFillsTheScreenThroughItsHalfSizeView) {
    const auto names = light_rooms();
    ASSERT_GE(names.size(), 30u);
    global.plot = 60;  // past the scenes that black rooms out
    for (const std::string& n : names) {
        go(n.c_str());
        frame(2);
        const eng::View& v = eng::world().room_state().views[0];
        EXPECT_EQ(v.w, 320) << n;
        EXPECT_EQ(v.h, 240) << n;
        EXPECT_EQ(v.port_w, 640) << n;
        EXPECT_EQ(v.port_h, 480) << n;
        // The far corners of the screen show the room, not the clear colour around a quarter-size picture.
        for (auto [x, y] : {std::pair{639, 479}, std::pair{639, 0}, std::pair{0, 479}})
            EXPECT_NE(px(x, y), rgb(eng::world().room_state().colour)) << n << " at " << x << "," << y;
    }
}

TEST_F(LightView, CameraFollowsThePlayerInViewUnits) {
    go("room_town_mid");
    obj_mainchara* p = hero();
    ASSERT_NE(p, nullptr);
    p->x = 900;
    p->y = 200;
    frame();
    EXPECT_EQ(camerax(), 900 - 160 + 11);
    EXPECT_EQ(cameray(), 200 - 120 + 17);
    p->x = 1900;  // near the right end the view stops at the room's edge
    frame();
    EXPECT_EQ(camerax(), 1920 - 320);
}

// The box is 289 x 76 view units from (16, 5) or (16, 160): twice that on the screen, and its
// black fill hides the room behind it.
TEST_F(LightView, DialogueBoxSpansTheScreenAtTheBottomAndTheTop) {
    global.plot = 60;  // no scene of its own running
    go("room_lw_police");
    struct Case {
        double player_y;
        int top;  // screen row of the box's outer edge
    };
    for (Case c : {Case{60, 320}, Case{175, 10}}) {
        hero()->y = c.player_y;
        frame();
        global.typer = 5;
        global.fc = 0;
        msgset(0, "* x/%");
        eng::instance_create<obj_dialoguer>(0, 0);
        frame(6);
        keep("light_box_" + std::to_string(c.top) + ".png");
        const int mid = c.top + 76;
        EXPECT_EQ(px(33, mid), 0xFFFFFFu) << "left frame, box at " << c.top;
        EXPECT_EQ(px(608, mid), 0xFFFFFFu) << "right frame, box at " << c.top;
        EXPECT_EQ(px(320, c.top + 1), 0xFFFFFFu) << "top frame, box at " << c.top;
        EXPECT_EQ(px(320, c.top + 150), 0xFFFFFFu) << "bottom frame, box at " << c.top;
        for (int x : {60, 320, 560})
            for (int y : {c.top + 20, mid, c.top + 130})
                EXPECT_EQ(px(x, y), 0u) << "fill at " << x << "," << y << ", box at " << c.top;
        for (int x : {20, 620}) EXPECT_NE(px(x, mid), 0xFFFFFFu) << "outside the frame at " << x;
        eng::with<obj_dialoguer>([](obj_dialoguer& d) { d.instance_destroy(); });
        eng::with<obj_writer>([](obj_writer& w) { w.instance_destroy(); });
        frame();
    }
}

// The voice speaks in the dark: nothing of the room, the bed included, shows through the cover.
TEST_F(LightView, TheBedroomIsDarkWhileTheVoiceSpeaks) {
    global.plot = 0;
    go("room_vrellroom");
    int spoken = 0;
    for (int i = 0; i < 600 && spoken < 40; ++i) {
        frame();
        spoken += eng::exists<obj_writer>();
    }
    ASSERT_EQ(spoken, 40) << "no line in the dark";
    keep("bedroom_dark.png");
    const eng::Instance* bed = nullptr;
    eng::with<eng::Instance>([&](eng::Instance& i) {
        if (i.object_name() == "obj_vrellroom") bed = &i;
    });
    ASSERT_NE(bed, nullptr);
    EXPECT_LT(drawn_share(*bed), 0.1);  // only its black outline, which the cover matches
    global.plot = 1;  // once the story has moved on, the bed is there to see
    go("room_vrellroom");
    frame(2);
    eng::with<eng::Instance>([&](eng::Instance& i) {
        if (i.object_name() == "obj_vrellroom") bed = &i;
    });
    EXPECT_GT(drawn_share(*bed), 0.9);
}

// Zunka's greeting in the lobby: the box leaves both characters in sight, and while the camera
// pans under the first lines the text and her face keep their place in the box.
TEST_F(LightView, TheLobbyGreetingKeepsItsTextInTheBoxAndTheCharactersInSight) {
    global.plot = 5;
    go("room_schoollobby");
    int open = 0;
    double text_at = 0, face_at = 0;
    for (int i = 0; i < 300 && open < 60; ++i) {
        frame();
        auto* w = eng::find<obj_writer>();
        auto* d = eng::find<obj_dialoguer>();
        if (!w || !d) continue;
        const double box_top = cameray() + 5 + 155 * d->side, box_bottom = box_top + 76;
        eng::with<obj_actor>([&](obj_actor& a) {
            if (a.visible) {
                EXPECT_TRUE(a.y + a.sprite_height() <= box_top || a.y >= box_bottom)
                    << "an actor at " << a.x << "," << a.y << " behind the box";
            }
        });
        eng::Instance* face = eng::get<eng::Instance>(int(d->myface));
        if (open++ == 0) {
            text_at = w->writingx - camerax();
            face_at = face ? face->x - camerax() : 0;
        }
        EXPECT_EQ(w->writingx - camerax(), text_at) << "the text slides, frame " << open;
        if (face) { EXPECT_EQ(face->x - camerax(), face_at) << "the face slides, frame " << open; }
    }
    EXPECT_EQ(open, 60);
    keep("lobby_greeting.png");
}

// The light menu's choice box, (16, 84) to (86, 157) in view units, at twice the size: its white
// frame and its black fill where the field would show.
TEST_F(LightView, TheLightMenuIsDrawnAtTwiceTheViewsSize) {
    global.plot = 60;
    go("room_town_mid");
    frame(3);
    press(ow_test::menu);
    frame(3);
    ASSERT_EQ(global.menuno, 0);
    keep("light_menu.png");
    for (auto [x, y] : {std::pair{33, 240}, std::pair{171, 240}, std::pair{100, 169}, std::pair{100, 313}})
        EXPECT_EQ(px(x, y), 0xFFFFFFu) << "frame at " << x << "," << y;
    for (auto [x, y] : {std::pair{45, 300}, std::pair{160, 300}, std::pair{160, 180}})
        EXPECT_EQ(px(x, y), 0u) << "fill at " << x << "," << y;
}

// The mother walks down out of the bedroom's view before the scene ends.
TEST_F(LightView, MotherLeavesTheBedroomView) {
    global.plot = 0;
    go("room_vrellroom");
    int mother = -4;
    bool left = false;
    for (int i = 0; i < 3000 && !left; ++i) {
        if (mother < 0 && eng::exists<obj_cutscene_master>()) {
            const double id = scr_findactorinstance("ylvane");
            if (id >= eng::first_instance_id) mother = int(id);
        }
        eng::Instance* m = eng::get<eng::Instance>(mother);
        if (mother >= 0 && !m) break;
        if (m) left = m->y > cameray() + cameraheight();
        if (i % 2 == 0)
            press(ow_test::confirm);
        else
            frame();
    }
    ASSERT_GE(mother, 0);
    EXPECT_TRUE(left) << "the view's bottom is at " << cameray() + cameraheight();
}

}  // namespace
