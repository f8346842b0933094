// The screens off the main road: starting from the previous chapter's finished file, the
// chapter select where there is none to go to, the sleeping-dog screen and the dark retelling.
#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "frontend_fixture.h"
#include "game/core/flags.h"
#include "game/core/sideb.h"
#include "game/screen/screen_fx.h"
#include "game/frontend/credits.h"
#include "game/frontend/device_menu.h"
#include "game/frontend/legend.h"

using fe_test::Frontend;
namespace b = fe_test;

namespace {

class FarScreens : public Frontend {
protected:
    int until(const std::string& name, int limit) {
        for (int f = 1; f <= limit; ++f) {
            frames(1);
            if (room() == name) return f;
        }
        return -1;
    }
};

TEST_F(FarScreens, APreviousChaptersFinishedFileStartsThisChapterInTheChosenSlot) {
    write("filech1_4", "Tester1\r\n");
    write("vm.ini", "[G4]\nName=\"Tester1\"\nTime=\"300\"\n");
    enter("PLACE_MENU");
    frames(3);
    auto* m = eng::find<DEVICE_MENU>();
    ASSERT_EQ(m->MENU_NO, 10);
    EXPECT_EQ(m->COMPLETETIME_STRING[1], "0:00:10");
    press(b::down);
    press(b::confirm, 2);
    ASSERT_EQ(m->MENU_NO, 11);
    press(b::confirm);
    EXPECT_EQ(room(), "room_vrellroom");
    EXPECT_EQ(global.truename, "Tester1");
    EXPECT_EQ(global.filechoice, 1);  // this chapter saves into slot 1, not the copy's 4
    EXPECT_EQ(global.flag[sincechapter], 1);
}

TEST_F(FarScreens, ChapterSelectWithNowhereToGoBringsTheScreenBack) {
    enter("PLACE_MENU");
    frames(3);
    auto* m = eng::find<DEVICE_MENU>();
    m->MENUCOORD[0] = 7;
    press(b::confirm);
    EXPECT_FALSE(m->input_enabled);
    press(b::down, 25);  // ignored while the switch is due
    frames(5);
    auto* again = eng::find<DEVICE_MENU>();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->input_enabled);
    EXPECT_EQ(room(), "PLACE_MENU");
}

TEST_F(FarScreens, TheDogSleepsUntilBackspaceIsHeldAndRPressed) {
    for (int visit = 0; visit < 3; ++visit) {
        enter("PLACE_DOG");
        auto* d = eng::find<PROCESS_DOG>();
        ASSERT_NE(d, nullptr);
        frames(1);
        EXPECT_EQ(eng::window_get_caption(), "DOGMORISE");
        EXPECT_EQ(d->image_xscale, 2);
        const double pitch = eng::sound_get_pitch(int(d->SONG_THAT_EMERGES_FROM_A_SLEEPING_DOG));
        EXPECT_GE(pitch, 0.9);
        EXPECT_LT(pitch, 1.0);
    }
    // Logical buttons and R alone do nothing.
    press(b::confirm);
    press(b::cancel);
    eng::input_inject_key('R', true);
    frames(1);
    eng::input_inject_key('R', false);
    frames(1);
    EXPECT_EQ(room(), "PLACE_DOG");
    eng::input_inject_key(eng::vk_backspace, true);
    frames(2);
    EXPECT_EQ(room(), "PLACE_DOG");
    eng::input_inject_key('R', true);
    frames(2);
    eng::input_inject_key('R', false);
    eng::input_inject_key(eng::vk_backspace, false);
    frames(1);
    EXPECT_TRUE(restarted()) << room();
    eng::input_reset();
}

TEST_F(FarScreens, TheRetellingGoesBackToTheMansionByTheSideRoutesPhase) {
    struct Case {
        double sideb;
        const char* back;
    };
    for (const Case& c : {Case{0, "room_dw_mansion_top_post"}, Case{2, "room_dw_mansion_top"}}) {
        TearDown();
        SetUp();
        global.flag[sidebprogress] = c.sideb == 2 ? 5 : 0;
        ASSERT_EQ(scr_sideb_get_phase(), c.sideb);
        // The mansion's rooms have no files yet; as rooms made here they can be entered.
        eng::world().rooms().get_mut(eng::world().rooms().find(c.back))->listed = false;
        enter("room_legend_neo");
        EXPECT_EQ(global.flag[textlock], 1);
        press(b::confirm);  // nothing skips it
        EXPECT_EQ(until(c.back, 2500), 2359 - 1);
        EXPECT_EQ(global.flag[textlock], 0);
        EXPECT_TRUE(eng::exists<obj_persistentfadein>());
    }
}

TEST_F(FarScreens, ABackdropLayerGrowsThenFadesAndGoes) {
    blank_room();
    auto* first = eng::instance_create<DEVICE_OBACK_4>(0, 0);
    auto* second = eng::instance_create<DEVICE_OBACK_4>(0, 0);
    EXPECT_EQ(first->depth, 5);
    EXPECT_EQ(second->depth, 6);  // each below the ones before
    second->instance_destroy();
    first->OBSPEED = 0.005;
    const int id = first->id;
    int f = 0;
    for (; f < 400 && eng::get<DEVICE_OBACK_4>(id); ++f) frames(1);
    // About 200 steps of growth, then 50 of fading.
    EXPECT_GE(f, 249);
    EXPECT_LE(f, 252);
}

}  // namespace
