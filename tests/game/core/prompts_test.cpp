/*
 * Checks how a control is turned into a prompt (a key name in brackets, glyph markup or a button
 * sprite) and how obj_gamecontroller keeps the bindings right while pads come and go. The bindings
 * are shared through global.input_k for keys and global.input_g for pad buttons, both indexed by
 * control slot. The sprite choice also depends on the platform, global.gamepad_type and
 * global.typer. Pad tests connect virtual pads and then step, because the controller reacts to
 * connections and losses during a step.
 */
#include "game/text/prompts.h"

#include <gtest/gtest.h>

#include "core_world_fixture.h"
#include "engine/assets/sprite.h"
#include "engine/input/input.h"
#include "engine/platform/console.h"
#include "game/state/globals.h"
#include "game/core/input.h"

namespace {

// Each test begins on PC with default bindings in a bare room; a test for another platform calls
// use() again.
class CorePrompts : public core_test::CoreWorld {
protected:
    void SetUp() override {
        CoreWorld::SetUp();
        plain_room();
        use(eng::PlatformKind::pc);
    }
    // The platform and the confirm button assignment are set before scr_controls_default because
    // the default bindings depend on them: ps5 with assignment 0 puts 32770 in slot 4. Calling it
    // again also discards bindings a test has changed and sets typer back to 5.
    void use(eng::PlatformKind k, int enter_assign = 1) {
        eng::set_platform_kind(k);
        eng::ps_set_enter_button_assign(enter_assign);
        global.is_console = eng::is_console();
        global.typer = 5;
        scr_controls_default();
        scr_ascii_input_names();
    }
    // Compares sprites by name, so a failure is readable; an index without a sprite gives "(none)"
    // and not a null access.
    static std::string name_of(double spr) {
        const eng::Sprite* s = eng::sprite_info(int(spr));
        return s ? s->name : "(none)";
    }
};

TEST_F(CorePrompts, KeyboardNamesInBrackets) {
    const struct {
        int slot;
        const char* want;
    } cases[] = {
        {4, "[Z]"}, {6, "[C]"}, {7, "[Enter]"}, {0, "[Down]"}, {8, "[Shift]"},
    };
    for (const auto& c : cases) EXPECT_EQ(scr_get_input_name(c.slot), c.want) << c.slot;
    // The index is a control slot and the value a key code, so this rebinds slot 4 from Z to F4.
    global.input_k[4] = 115;
    EXPECT_EQ(scr_get_input_name(4), "[F4]");
    global.input_k[4] = 220;
    EXPECT_EQ(scr_get_input_name(4), "[\\]");
    global.input_k[4] = 250;  // no name
    EXPECT_EQ(scr_get_input_name(4), "[?]");
    // A negative code must end in the same "[?]" as a code without a name.
    global.input_k[4] = -1;
    EXPECT_EQ(scr_get_input_name(4), "[?]");
}

TEST_F(CorePrompts, ConsoleAndActivePadGiveGlyphMarkup) {
    use(eng::PlatformKind::ps5, 0);  // circle confirms
    EXPECT_EQ(global.input_g[4], 32770);
    // The string is a backslash, a star, the glyph letter and two spaces. Slots 0 to 3 are down,
    // right, up and left and give S, D, W and A.
    EXPECT_EQ(scr_get_input_name(4), "\\*Z  ");
    EXPECT_EQ(scr_get_input_name(5), "\\*X  ");
    EXPECT_EQ(scr_get_input_name(6), "\\*C  ");
    EXPECT_EQ(scr_get_input_name(0), "\\*S  ");
    EXPECT_EQ(scr_get_input_name(1), "\\*D  ");
    EXPECT_EQ(scr_get_input_name(2), "\\*W  ");
    EXPECT_EQ(scr_get_input_name(3), "\\*A  ");
    // A shoulder binding has no markup letter: the keyboard name, even on a console.
    global.input_g[5] = 32773;
    EXPECT_EQ(scr_get_input_name(5), "[X]");
    // Unbound alternates fall back to their keys too.
    EXPECT_EQ(scr_get_input_name(7), "[Enter]");

    use(eng::PlatformKind::pc);
    // On PC the markup depends on an active pad; without one the same slot reads "[Z]". The use()
    // call before it has also restored the slot 5 binding changed above.
    eng::find<obj_gamecontroller>()->gamepad_active = 1;
    EXPECT_EQ(scr_get_input_name(4), "\\*Z  ");
}

// On PC the pad's name picks the button set, with Xbox as the fallback, while the consoles here
// use their own set with the name "N/A". Typer 50 turns the DualShock's direction W black but
// leaves its Z button alone, and it changes nothing for a DualSense. A letter without a glyph
// gives button_generic.
TEST_F(CorePrompts, ButtonImagesByPlatformAndPad) {
    struct Case {
        eng::PlatformKind kind;
        const char* pad;
        double typer;
        const char* control;  // glyph letter
        const char* want;
    } cases[] = {
        {eng::PlatformKind::pc, "N/A", 5, "Z", "button_xbox_a"},
        {eng::PlatformKind::pc, "N/A", 5, "D", "button_xbox_right"},
        {eng::PlatformKind::pc, "N/A", 5, "j", "button_xbox_l"},
        {eng::PlatformKind::pc, "Sony DualShock 4", 5, "Z", "button_ps4_a"},
        {eng::PlatformKind::pc, "Sony DualShock 4", 50, "W", "button_ps_black_up"},
        {eng::PlatformKind::pc, "Sony DualShock 4", 50, "Z", "button_ps4_a"},
        {eng::PlatformKind::pc, "DualSense Wireless Controller", 50, "W", "button_ps5_up"},
        {eng::PlatformKind::pc, "DualSense Wireless Controller", 5, "R", "button_ps5_rt"},
        {eng::PlatformKind::ps4, "N/A", 5, "J", "button_ps4_r"},
        {eng::PlatformKind::ps5, "N/A", 5, "X", "button_ps5_b"},
        {eng::PlatformKind::switch_, "N/A", 5, "Z", "button_switch_b"},
        {eng::PlatformKind::switch_, "N/A", 5, "j", "button_switch_lStick"},
        {eng::PlatformKind::switch_, "N/A", 5, "q", "button_generic"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pad) + " " + c.control);
        use(c.kind);
        global.gamepad_type = c.pad;
        // Has to follow use(), which puts typer back to 5.
        global.typer = c.typer;
        // With true the first argument is a glyph letter; with false, as in the next test, it is a
        // button number.
        EXPECT_EQ(name_of(scr_getbuttonsprite(std::string(c.control), true)), c.want);
    }
}

TEST_F(CorePrompts, SwitchWithADualShockShowsItsStartOnly) {
    use(eng::PlatformKind::switch_);
    global.gamepad_type = "Sony DualShock 4";
    // Of the buttons tried here, 32778 alone takes the PS4 picture; the others keep the Switch
    // set, and an unknown number gives the generic one.
    EXPECT_EQ(name_of(scr_getbuttonsprite(32778, false)), "button_ps4_start");
    EXPECT_EQ(name_of(scr_getbuttonsprite(32777, false)), "button_switch_select");
    EXPECT_EQ(name_of(scr_getbuttonsprite(32769, false)), "button_switch_a");
    EXPECT_EQ(name_of(scr_getbuttonsprite(32782, false)), "button_switch_down");
    EXPECT_EQ(name_of(scr_getbuttonsprite(999, false)), "button_generic");
}

// ---- The gamepad service ----

TEST_F(CorePrompts, DualSenseIdentifierIsRenamedAndItsGlyphsFollow) {
    eng::input_connect_virtual_pad(0, "Generic PS Pad", "4c05e60c000000000000504944564944");
    step();
    auto* gc = eng::find<obj_gamecontroller>();
    ASSERT_NE(gc, nullptr);
    // The pad arrived as "Generic PS Pad", so the new name comes from its identifier. The
    // controller's copy and the global one must agree, since the sprite lookup runs on the global
    // name.
    EXPECT_EQ(gc->gamepad_type, "DualSense Wireless Controller");
    EXPECT_EQ(global.gamepad_type, "DualSense Wireless Controller");
    EXPECT_EQ(gc->gamepad_active, 1);
    EXPECT_EQ(name_of(scr_getbuttonsprite(std::string("Z"), true)), "button_ps5_a");
    // Its buttons are remapped under the name it came with, one whole mapping line.
    const std::string m = eng::gamepad_mapping_for_guid("4c05e60c000000000000504944564944");
    // Searching backwards from position 0 can match at the very front only, which makes this a
    // check of how the line starts.
    EXPECT_EQ(m.rfind("4c05e60c000000000000504944564944,Generic PS Pad,a:b1,b:b2,x:b0,", 0), 0u) << m;
    EXPECT_TRUE(m.ends_with(",lefttrigger:a3,righttrigger:a4,")) << m;
    EXPECT_TRUE(eng::gamepad_mapping_valid(m)) << m;
}

TEST_F(CorePrompts, NewPadKindRestoresDefaultsThenTheSlotBindings) {
    eng::input_connect_virtual_pad(0, "Pad One");
    step(2);
    auto* gc = eng::find<obj_gamecontroller>();
    ASSERT_NE(gc, nullptr);
    // A second pad of the same kind: switches to it, keeps the bindings.
    global.input_k[4] = 65;
    // Slot 4 now holds 65 and not its default 90, so a reload of the defaults would show.
    eng::input_connect_virtual_pad(1, "Pad One");
    step(2);
    EXPECT_EQ(gc->gamepad_id, 1);
    EXPECT_EQ(global.input_k[4], 65);
    // Another kind before any slot load: the defaults only.
    eng::input_connect_virtual_pad(2, "Pad Two");
    // The new name "Pad Two" brings slot 4 back to 90; no file is read, as enable_loading has not
    // been called yet.
    step(2);
    EXPECT_EQ(global.input_k[4], 90);
    // After a slot load: the defaults, then the slot's saved bindings.
    global.filechoice = 1;
    // The number in the file name is global.filechoice. The file must be in place before the next
    // pad arrives, because that is when it is read.
    put_file("keyconfig_1.ini",
             "[KEYBOARD_CONTROLS]\n4=65\n5=-1\n[GAMEPAD_CONTROLS]\n4=32772\n6=32769\n"
             "[SHOULDERLB_REASSIGN]\nSHOULDERLB_REASSIGN=1\n");
    gc->enable_loading();
    // A marker for the order of the steps: the file has -1 for slot 5, so 70 would survive if the
    // defaults were not restored first. The result is 88.
    global.input_k[5] = 70;
    eng::input_connect_virtual_pad(3, "Pad Three");
    step(2);
    EXPECT_EQ(global.input_k[4], 65);
    EXPECT_EQ(global.input_k[5], 88);  // -1: the default stays
    EXPECT_EQ(global.input_g[4], 32772);
    // button0 repeats the pad button of slot 4 and must follow it when the saved bindings are
    // applied.
    EXPECT_EQ(global.button0, 32772);
    EXPECT_EQ(gc->gamepad_shoulderlb_reassign, 1);
    // Losing it marks the kind unknown, so the same pad coming back reloads it all.
    eng::input_disconnect_virtual_pad(3);
    step(2);
    EXPECT_EQ(gc->gamepad_active, 0);
    EXPECT_EQ(global.gamepad_type, "N/A");
    // Put back to the default by hand, so that the 65 checked below can come only from reading the
    // file again.
    global.input_k[4] = 90;
    eng::input_connect_virtual_pad(3, "Pad Three");
    step(2);
    EXPECT_EQ(global.input_k[4], 65);
}

TEST_F(CorePrompts, KeyCodesOutsideTheKeyboardKeepTheDefaults) {
    eng::input_connect_virtual_pad(0, "Pad One");
    step(2);
    auto* gc = eng::find<obj_gamecontroller>();
    ASSERT_NE(gc, nullptr);
    gc->enable_loading();
    global.filechoice = 2;
    // One value a line, each in the slot where it would become a key or button number.
    put_file("keyconfig_2.ini",
             "[KEYBOARD_CONTROLS]\n0=2147483648\n1=1e300\n2=nan\n3=-5\n4=256\n5=65\n7=abc\n8=-1\n"
             "[GAMEPAD_CONTROLS]\n4=1e30\n5=-32769\n6=32773\n");
    // The name must differ from "Pad One": a second pad of the same kind keeps its bindings and
    // the file would not be read.
    eng::input_connect_virtual_pad(1, "Pad Other");
    // Capturing starts just before the steps in which the file is read, so the text holds the
    // messages about its values.
    testing::internal::CaptureStderr();
    step(2);
    const std::string said = testing::internal::GetCapturedStderr();
    // Every refused value is named, not only the ones that make the whole set unusable.
    for (const char* v : {"KEYBOARD_CONTROLS 0 = \"2147483648\"", "KEYBOARD_CONTROLS 1 = \"1e300\"",
                          "KEYBOARD_CONTROLS 2 = \"nan\"", "KEYBOARD_CONTROLS 3 = \"-5\"",
                          "KEYBOARD_CONTROLS 7 = \"abc\"", "GAMEPAD_CONTROLS 4 = \"1e30\""})
        EXPECT_NE(said.find(v), std::string::npos) << v << "\n" << said;
    // 65 is a key; -1 is the file's own "leave this one as it is".
    for (const char* v : {"KEYBOARD_CONTROLS 5 ", "KEYBOARD_CONTROLS 8 "})
        EXPECT_EQ(said.find(v), std::string::npos) << v << "\n" << said;
    // Slots 0 to 4 keep their defaults because their values are no usable key codes, 256 in slot 4
    // included. Slot 5 takes its 65, which shows that one bad value does not discard the good
    // ones.
    const struct {
        int slot;
        double want;
    } keys[] = {{0, 40}, {1, 39}, {2, 38}, {3, 37}, {4, 90}, {5, 65}};
    for (const auto& k : keys) EXPECT_EQ(global.input_k[size_t(k.slot)], k.want) << k.slot;
    EXPECT_EQ(global.input_g[6], 32773);
    // The refused 1e30 leaves slot 4 at its default, and button0 must match that and not the value
    // in the file.
    EXPECT_EQ(global.button0, global.input_g[4]);
    EXPECT_LT(global.input_g[4], 65536);
    EXPECT_GE(global.input_g[5], 0);
    step(2);  // the keys are polled with the kept codes without trouble
}

TEST_F(CorePrompts, LossBeforeTheFirstConnectionIsIgnored) {
    auto* gc = eng::find<obj_gamecontroller>();
    ASSERT_NE(gc, nullptr);
    // Forced to 1 although no pad has connected; at 0 an ignored loss and a handled one would look
    // the same.
    gc->gamepad_active = 1;
    gc->pad_lost(0);
    EXPECT_EQ(gc->gamepad_active, 1);
    EXPECT_EQ(gc->is_connecting_controller, 3);
}

TEST_F(CorePrompts, SwitchDiscoveryIsNotHandledTwiceWhileItsScreenIsUp) {
    use(eng::PlatformKind::switch_);
    auto* gc = eng::find<obj_gamecontroller>();
    ASSERT_NE(gc, nullptr);
    // Cleared by hand so that the first discovery is let through.
    gc->is_connecting_controller = 0;
    // Two discoveries reported together: the second arrives while the first holds the guard.
    eng::input_connect_virtual_pad(0, "Pad One");
    eng::input_connect_virtual_pad(1, "Pad Two");
    step();
    // Pad 0 was reported first and wins; the discovery of pad 1 in the same step is dropped.
    EXPECT_EQ(gc->gamepad_id, 0);
    EXPECT_EQ(gc->gamepad_active, 1);
    EXPECT_EQ(global.gamepad_type, "Pad One");
    EXPECT_EQ(gc->is_connecting_controller, 0);  // cleared before the next frame's events
    eng::input_connect_virtual_pad(2, "Pad Three");
    step();
    // The guard was released after the first step, so a pad found in a later frame takes over as
    // usual.
    EXPECT_EQ(gc->gamepad_id, 2);
}

TEST_F(CorePrompts, AnyButtonQueriesReadThePadEvenWhenInactive) {
    EXPECT_FALSE(scr_gamepad_check_any());
    eng::input_inject_pad_button(0, eng::gp_face1, true);
    step();
    auto* gc = eng::find<obj_gamecontroller>();
    // Set after the step in which the pad was noticed, so the queries below run with a pad that is
    // present but marked inactive.
    gc->gamepad_active = 0;
    EXPECT_TRUE(scr_gamepad_check_any());
    EXPECT_TRUE(scr_gamepad_check_pressed_any());
    // The button stays down over this step: it still counts as held but no longer as newly
    // pressed.
    step();
    EXPECT_TRUE(scr_gamepad_check_any());
    EXPECT_FALSE(scr_gamepad_check_pressed_any());
    eng::input_inject_pad_button(0, eng::gp_face1, false);
    // A stick pushed halfway counts as held, but never as a press in the check below.
    eng::input_inject_pad_axis(0, eng::gp_axislh, -0.5);
    step();
    EXPECT_TRUE(scr_gamepad_check_any());
    EXPECT_FALSE(scr_gamepad_check_pressed_any());
    // The stick has to be centred first, or it would keep the query true and hide the result for
    // the unbound button.
    eng::input_inject_pad_axis(0, eng::gp_axislh, 0);
    eng::input_inject_pad_button(0, eng::gp_shoulderrb, true);  // not bound to anything
    step();
    EXPECT_FALSE(scr_gamepad_check_any());
}

}  // namespace
