// The musicians' shop: wares before the chapter's end, the music room after, and the dance.
#include <cstdint>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/world.h"
#include "engine/render/surface.h"
#include "game/core/find.h"
#include "game/core/sound.h"
#include "game/screen/screen_fx.h"
#include "game/shops/shops_ch2.h"
#include "tests/game/shops/shop_fixture.h"
#include "engine/assets/image.h"

using namespace ow_test;

namespace {

class MusicShop : public ShopVisit {
protected:
    // The cast is unchecked, so this may be used only while the open shop is the musicians' one,
    // after enter_music.
    obj_shop_ch2_music* music() { return static_cast<obj_shop_ch2_music*>(shop); }
    void enter_music(double plot) {
        // The story value is set before the shop is entered, so the shop is created with it
        // already in place. The room passed along switches at 200: 199 gives the cyber musical
        // shop, 200 the castle room.
        global.plot = plot;
        enter_shop("obj_shop_ch2_music", "room_shop_ch2_music",
                   plot < 200 ? "room_dw_cyber_musical_shop" : "room_castle_tutorial");
    }
};

TEST_F(MusicShop, StockRowsEntryByEntry) {
    struct Row {
        const char* kind;
        double id, price, at, df;
        // Equip flags by slot. Slot 0 is 0 in each row; armor 10 sets slots 1 to 3, weapon 16 only
        // slot 1 and weapon 17 only slot 2.
        std::array<double, 4> equip;
    };
    const Row rows[] = {
        {"item", 16, 100, 0, 0, {0, 0, 0, 0}},
        {"armor", 10, 200, 0, 2, {0, 1, 1, 1}},
        {"weapon", 16, 250, 4, 0, {0, 1, 0, 0}},
        {"weapon", 17, 250, 4, 0, {0, 0, 1, 0}},
    };
    enter_music(100);
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(shop->itemtype[size_t(r)], rows[r].kind) << r;
        EXPECT_EQ(shop->item[size_t(r)], rows[r].id) << r;
        EXPECT_EQ(shop->buyvalue[size_t(r)], rows[r].price) << r;
        EXPECT_EQ(shop->itematk[size_t(r)], rows[r].at) << r;
        EXPECT_EQ(shop->itemdef[size_t(r)], rows[r].df) << r;
        EXPECT_EQ(shop->canequip[size_t(r)], rows[r].equip) << r;
    }
}

TEST_F(MusicShop, TheExitLeadsWhereTheShopStands) {
    struct Case {
        double plot;
        const char* room;
        double entrance;
    };
    // 199 and 200 are the last value before the switch and the first after it, so a boundary moved
    // by one fails here.
    for (const Case& c : {Case{199, "room_dw_cyber_musical_shop", 23}, Case{200, "room_castle_tutorial", 19}}) {
        SetUp();
        enter_music(c.plot);
        choose(3);
        talk_through();
        frame(41);
        EXPECT_EQ(room_name(), c.room) << c.plot;
        EXPECT_EQ(global.entrance, c.entrance) << c.plot;
    }
}

// While the castle's practice room has no file, leaving at story value 200 keeps the party
// in the shop with its menu open again and control free.
TEST_F(MusicShop, AnExitToARoomWithoutAFileOpensTheMenuAgain) {
    enter_music(200);
    // The room is marked after the shop has been entered and before Exit is chosen, so only the
    // departure meets a destination that cannot be opened.
    eng::world().rooms().get_mut(eng::world().rooms().find("room_castle_tutorial"))->listed = true;
    choose(3);
    talk_through();
    frame(41);
    EXPECT_EQ(room_name(), "room_shop_ch2_music");
    EXPECT_EQ(shop->menu, 0);
    EXPECT_EQ(global.interact, 0);
    // A fade left behind would keep covering the reopened menu, so its absence is checked along
    // with the menu and the control flag.
    EXPECT_EQ(eng::count<obj_fadeout>(), 0);
    frame(5);
    EXPECT_NE(said(), "<none>") << "the shopkeeper speaks again";
    choose(3);
    EXPECT_EQ(shop->menu, 4) << "the menu answers: Exit says goodbye again";
}

TEST_F(MusicShop, TheMusicRoomSellsNothingAndItsHoxbyLineStaysUntilTheNextChoice) {
    enter_music(200);
    EXPECT_EQ(music()->canUseJukebox, 1);
    // Entry 1 answers in place: the menu stays 0 and the line is still there a frame later,
    // whereas entry 2 moves to menu 4 and comes back once talked through.
    choose(1);  // Hoxby
    EXPECT_TRUE(played("snd_splat"));
    EXPECT_EQ(shop->menu, 0);
    frame();
    EXPECT_EQ(said(), "\\m2\t\t*Good song.");
    choose(2);  // Talk: one fixed conversation, back to the main menu
    EXPECT_EQ(shop->menu, 4);
    EXPECT_EQ(shop->sell, 1);
    talk_through();
    EXPECT_EQ(shop->menu, 0);
    frame();
    EXPECT_EQ(said(), "\\m1\t\t*Crash!&\\m3\tBang!&\\m2\tBoom!");
}

TEST_F(MusicShop, ClosingTheJukeboxWithoutAPickRestartsTheShopSong) {
    enter_music(200);
    choose(0);
    frame(3);
    ASSERT_TRUE(exists_named("obj_fusionmenu")) << "Play Music opens the jukebox";
    // Menu 99 is the waiting state; closing the jukebox has to bring it back to 0, or the shop
    // would stay stuck.
    EXPECT_EQ(shop->menu, 99) << "the shop waits while the jukebox is open";
    press(cancel);
    frame(3);
    EXPECT_FALSE(exists_named("obj_fusionmenu"));
    EXPECT_EQ(shop->menu, 0) << "back in the main menu once the jukebox is gone";
    // The name alone would not show that the music came back, so the handle in currentsong[1] is
    // also asked whether it is playing.
    EXPECT_EQ(music()->previous_song, "cyber_shop.ogg");
    EXPECT_TRUE(snd_is_playing(global.currentsong[1]));
}

TEST_F(MusicShop, ASongPickedOnTheJukeboxKeepsPlayingAfterIt) {
    enter_music(200);
    choose(0);
    frame(3);
    // One press down moves from the first song to the second, confirm picks it, and cancel then
    // closes the jukebox. The remembered song becomes "cyber.ogg" in place of the shop's own
    // "cyber_shop.ogg".
    press(down);
    frame(2);
    press(confirm);  // "2 - A CYBER'S WORLD?"
    frame(2);
    press(cancel);
    frame(3);
    EXPECT_EQ(shop->menu, 0);
    EXPECT_EQ(music()->previous_song, "cyber.ogg");
    EXPECT_TRUE(snd_is_playing(global.currentsong[1]));
}

TEST_F(MusicShop, ThePerformancePausesTheSongForTheDance) {
    enter_music(100);
    choose(2);
    // Puts the topic cursor on the second entry, which starts the performance conversation.
    shop->menuc[3] = 1;
    step(confirm);
    ASSERT_EQ(shop->sell, 4);
    EXPECT_EQ(shop->selling, 3);
    talk_through();
    // The selling value traces the stages: 3 while the introduction is spoken, 4 during the dance,
    // 1 for the line after it. The song is paused only in the middle stage, and the dance flag has
    // to be cleared with it.
    EXPECT_EQ(shop->selling, 4);
    EXPECT_TRUE(eng::sound_is_paused(int(global.currentsong[1]))) << "paused under the beat";
    frame(2);
    EXPECT_EQ(music()->everyonedance, 1);
    frame(100);
    EXPECT_EQ(shop->selling, 1) << "the follow-up line";
    EXPECT_FALSE(eng::sound_is_paused(int(global.currentsong[1])));
    EXPECT_EQ(music()->everyonedance, 0);
    talk_through();
    EXPECT_EQ(shop->menu, 3);
}

// While the keepers stand still, each frame's picture is the one drawn whole afresh: the copy
// kept of the last picture, with only what a keeper's step or a head that starts or stops
// talking changes laid again, leaves the same pixels.
TEST_F(MusicShop, TheKeptStillPictureMatchesItDrawnWhole) {
    // Index 0 holds the frames drawn with the kept copy, index 1 those drawn whole; the pictures
    // are stored because the surface is drawn over on the next frame.
    std::vector<std::vector<uint32_t>> runs[2];
    double steps = 0;
    for (int afresh = 0; afresh < 2; ++afresh) {
        // Both passes must begin from the same prepared state, since frame f of one is compared
        // with frame f of the other.
        SetUp();
        enter_music(100);
        const double siner0 = music()->siner;
        for (int f = 0; f < 80; ++f) {
            // Without its kept copy the shop draws the whole picture.
            if (afresh) static_cast<eng::Instance*>(eng::find<obj_shop_ch2_music>(0))->cleanup();
            frame();
            runs[afresh].push_back(eng::surface_canvas(eng::application_surface())->px);
        }
        steps = music()->siner - siner0;
    }
    // Over 80 frames this asks for an average advance of at least 0.3 a frame. Without movement
    // the two runs could match while the partial redraw was never exercised.
    ASSERT_GE(steps, 24) << "the keepers step while the song plays";
    ASSERT_EQ(runs[0].size(), runs[1].size());
    for (size_t f = 0; f < runs[0].size(); ++f) {
        size_t differ = 0;
        // Each comparison adds 0 or 1, so a failure reports how many pixels differ in that frame
        // rather than printing whole pictures.
        for (size_t i = 0; i < runs[0][f].size(); ++i) differ += runs[0][f][i] != runs[1][f][i];
        EXPECT_EQ(differ, 0u) << "frame " << f;
    }
}

}  // namespace
