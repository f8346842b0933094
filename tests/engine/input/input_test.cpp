// Raw input: frame edges, modifiers, key and pad names, pads (virtual), mappings, the mouse
// through the letterbox and a view, and the sprite cursor.
#include "engine/input/input.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/base/diag.h"
#include "engine/base/events.h"
#include "engine/core/world.h"
#include "engine/base/paths.h"
#include "engine/io/files.h"
#include "engine/assets/image.h"

using namespace eng;

namespace {

// One gamepad event as the listener received it; pad is the slot number, -1 until filled in.
struct PadEvent {
    std::string type;
    int pad = -1;
};
// Global because the world creates the listener itself; InputTest::SetUp empties it so that counts
// start from zero in each test.
std::vector<PadEvent> g_pad_events;

// Copies gamepad events into g_pad_events. A test creates one in the world before it steps the
// frame, since the events arrive through async_event while the world steps.
class t_input_pad_listener : public Instance {
    VEL_OBJECT(t_input_pad_listener, Instance)
public:
    void async_event(AsyncKind kind, const ValueMap& data) override {
        // Other async kinds may lack the two keys read below, and at() throws on a missing key.
        if (kind != AsyncKind::gamepad) return;
        g_pad_events.push_back({data.at("event_type").str(), int(data.at("pad_index").num())});
    }
};
VEL_REGISTER(t_input_pad_listener) {}

// Resets the input state on both sides of a test, so no held key, pad or mapping carries over. The
// usual pattern is to inject changes, call frame(), then read: injected input stays pending until
// the frame starts.
class InputTest : public testing::Test {
protected:
    void SetUp() override {
        input_reset();
        // The default placement is put back because the mouse tests set their own offset and
        // scale.
        input_set_canvas_placement(CanvasPlacement{});
        g_pad_events.clear();
    }
    void TearDown() override { input_reset(); }
    // Taps a key down for one frame boundary.
    static void frame() { input_begin_frame(); }
};

// ---- Keyboard edges ----

TEST_F(InputTest, KeyEdgesFollowFrames) {
    // 65 + 25 = 90, the code of Z, which the checks below use as a plain number.
    input_inject_key(vk_a + 25, true);  // Z
    EXPECT_FALSE(keyboard_check(90)) << "the frame's state changes only at the frame start";
    frame();
    EXPECT_TRUE(keyboard_check_pressed(90));
    EXPECT_TRUE(keyboard_check(90));
    EXPECT_FALSE(keyboard_check_released(90));
    frame();
    EXPECT_FALSE(keyboard_check_pressed(90));
    EXPECT_TRUE(keyboard_check(90));
    // The release is an edge as well: it reads as released for one frame, and the next frame()
    // ends it.
    input_inject_key(90, false);
    frame();
    EXPECT_TRUE(keyboard_check_released(90));
    EXPECT_FALSE(keyboard_check(90));
    frame();
    EXPECT_FALSE(keyboard_check_released(90));
}

TEST_F(InputTest, TapWithinOneFrameIsPressedAndHeldForThatFrame) {
    input_inject_key(vk_space, true);
    // Both changes fall between two frame starts. Keeping only the final state would lose the tap,
    // so the frame must report pressed, released and held together, and the next frame none of
    // them.
    input_inject_key(vk_space, false);
    frame();
    EXPECT_TRUE(keyboard_check_pressed(vk_space));
    EXPECT_TRUE(keyboard_check_released(vk_space));
    EXPECT_TRUE(keyboard_check(vk_space)) << "a reader of the held state sees the tap once";
    EXPECT_TRUE(keyboard_any());
    frame();
    EXPECT_FALSE(keyboard_check(vk_space));
    EXPECT_FALSE(keyboard_check_pressed(vk_space));
    EXPECT_FALSE(keyboard_check_released(vk_space));
    // A key let go and pressed again within one frame stays held and reads one new press.
    input_inject_key(vk_left, true);
    frame();
    // Up then down in one gap: the key was held before and is held after, so only the recorded
    // press shows that something happened.
    input_inject_key(vk_left, false);
    input_inject_key(vk_left, true);
    frame();
    EXPECT_TRUE(keyboard_check(vk_left));
    EXPECT_TRUE(keyboard_check_pressed(vk_left));
}

TEST_F(InputTest, RepeatedDownWithoutUpIsOnePress) {
    input_inject_key(vk_left, true);
    frame();
    // The key is already down, so the second event must not make a new pressed edge; the held
    // state stays as it was.
    input_inject_key(vk_left, true);  // auto-repeat or a doubled event
    frame();
    EXPECT_FALSE(keyboard_check_pressed(vk_left));
    EXPECT_TRUE(keyboard_check(vk_left));
}

TEST_F(InputTest, GenericModifierHeldWhileEitherSideIs) {
    // A generic code such as vk_shift stands for a left and a right key. It is pressed when the
    // first side goes down and released when the last side comes up; the steps below walk through
    // left down, right down, left up, right up.
    struct Case {
        int generic, left, right;
    };
    for (Case c : {Case{vk_shift, vk_lshift, vk_rshift}, Case{vk_control, vk_lcontrol, vk_rcontrol},
                   Case{vk_alt, vk_lalt, vk_ralt}}) {
        SCOPED_TRACE(c.generic);
        // The previous case ends with its generic code still down, so each case starts from a
        // fresh state.
        input_reset();
        input_inject_key(c.left, true);
        frame();
        EXPECT_TRUE(keyboard_check(c.generic));
        EXPECT_TRUE(keyboard_check_pressed(c.generic));
        EXPECT_FALSE(keyboard_check(c.right));
        input_inject_key(c.right, true);
        frame();
        EXPECT_FALSE(keyboard_check_pressed(c.generic)) << "second side is no new press";
        // Right is still down, so the generic key stays held and must not report a release.
        input_inject_key(c.left, false);
        frame();
        EXPECT_TRUE(keyboard_check(c.generic));
        EXPECT_FALSE(keyboard_check_released(c.generic));
        input_inject_key(c.right, false);
        frame();
        EXPECT_FALSE(keyboard_check(c.generic));
        EXPECT_TRUE(keyboard_check_released(c.generic));
        // The generic code itself, as scripts inject it.
        input_inject_key(c.generic, true);
        frame();
        EXPECT_TRUE(keyboard_check(c.generic));
        // Injecting the generic code does not pass down to a side key: the link runs from the
        // sides to the generic only.
        EXPECT_FALSE(keyboard_check(c.left));
    }
}

TEST_F(InputTest, AnyKeyNoKeyAndLastKey) {
    // A frame with no input: vk_nokey reads true exactly because nothing is held, and the last key
    // is 0 as none has been pressed since the reset.
    frame();
    EXPECT_TRUE(keyboard_check(vk_nokey));
    EXPECT_FALSE(keyboard_check(vk_anykey));
    EXPECT_FALSE(keyboard_any());
    EXPECT_EQ(keyboard_lastkey(), 0);
    input_inject_key(vk_f4, true);
    frame();
    EXPECT_TRUE(keyboard_check(vk_anykey));
    EXPECT_TRUE(keyboard_check_pressed(vk_anykey));
    EXPECT_FALSE(keyboard_check(vk_nokey));
    EXPECT_EQ(keyboard_lastkey(), vk_f4);
    // On the release frame vk_anykey carries a released edge of its own, just as a real key would.
    input_inject_key(vk_f4, false);
    frame();
    EXPECT_TRUE(keyboard_check_released(vk_anykey));
    EXPECT_EQ(keyboard_lastkey(), vk_f4) << "last key outlives the release";
}

TEST_F(InputTest, OutOfRangeCodesAreIgnored) {
    // Covers both ends of the range: negative, the two lowest codes, one past 255 and a far larger
    // value. None may register or write outside the key table, and the queries below must answer
    // false rather than read out of bounds.
    for (int vk : {-5, 0, 1, 256, 99999}) input_inject_key(vk, true);
    frame();
    EXPECT_FALSE(keyboard_any());
    EXPECT_FALSE(keyboard_check(-1));
    EXPECT_FALSE(keyboard_check(300));
}

TEST_F(InputTest, ClearedKeyStaysQuietUntilPressedAgain) {
    input_inject_key(vk_enter, true);
    frame();
    // Clearing acts at once on the current frame's state, without waiting for a frame start.
    keyboard_clear(vk_enter);
    EXPECT_FALSE(keyboard_check(vk_enter));
    EXPECT_FALSE(keyboard_check_pressed(vk_enter));
    frame();
    EXPECT_FALSE(keyboard_check(vk_enter)) << "still physically down, but cleared";
    // The physical release of a cleared key gives no released edge, because as far as readers know
    // the key was already up. It does end the cleared state, so the next press counts again.
    input_inject_key(vk_enter, false);
    frame();
    EXPECT_FALSE(keyboard_check_released(vk_enter));
    input_inject_key(vk_enter, true);
    frame();
    EXPECT_TRUE(keyboard_check_pressed(vk_enter));
}

TEST_F(InputTest, ClearingOneSideKeepsGenericHeldByTheOther) {
    input_inject_key(vk_lshift, true);
    input_inject_key(vk_rshift, true);
    frame();
    // Only the left side goes quiet; the right one is still down and keeps vk_shift held.
    keyboard_clear(vk_lshift);
    frame();
    EXPECT_TRUE(keyboard_check(vk_shift));
    // Clearing the generic code, by contrast, also silences the side that was holding it.
    keyboard_clear(vk_shift);
    frame();
    EXPECT_FALSE(keyboard_check(vk_shift));
    EXPECT_FALSE(keyboard_check(vk_rshift));
}

// ---- SDL keys to virtual keys ----

TEST(InputKeymap, SdlKeysMapToVirtualKeys) {
    // sc is the physical position of the key and key is what the layout makes of it; vk is the
    // code expected from the two together.
    struct Case {
        SDL_Keycode key;
        SDL_Scancode sc;
        int vk;
    };
    // Several rows give a keycode and a scancode that disagree on purpose, to show which one
    // decides. SDLK_UP with SDL_SCANCODE_KP_8 must give 104, the numpad key, and not 38, the
    // arrow.
    const Case cases[] = {
        {SDLK_a, SDL_SCANCODE_A, 65},
        {SDLK_z, SDL_SCANCODE_Z, 90},
        {SDLK_0, SDL_SCANCODE_0, 48},
        {SDLK_9, SDL_SCANCODE_9, 57},
        {SDLK_RETURN, SDL_SCANCODE_RETURN, 13},
        {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 27},
        {SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, 8},
        {SDLK_TAB, SDL_SCANCODE_TAB, 9},
        {SDLK_SPACE, SDL_SCANCODE_SPACE, 32},
        {SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, 33},
        {SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, 34},
        {SDLK_END, SDL_SCANCODE_END, 35},
        {SDLK_HOME, SDL_SCANCODE_HOME, 36},
        {SDLK_LEFT, SDL_SCANCODE_LEFT, 37},
        {SDLK_UP, SDL_SCANCODE_UP, 38},
        {SDLK_RIGHT, SDL_SCANCODE_RIGHT, 39},
        {SDLK_DOWN, SDL_SCANCODE_DOWN, 40},
        {SDLK_INSERT, SDL_SCANCODE_INSERT, 45},
        {SDLK_DELETE, SDL_SCANCODE_DELETE, 46},
        {SDLK_F1, SDL_SCANCODE_F1, 112},
        {SDLK_F4, SDL_SCANCODE_F4, 115},
        {SDLK_F12, SDL_SCANCODE_F12, 123},
        {SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, 160},
        {SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, 161},
        {SDLK_LCTRL, SDL_SCANCODE_LCTRL, 162},
        {SDLK_RCTRL, SDL_SCANCODE_RCTRL, 163},
        {SDLK_LALT, SDL_SCANCODE_LALT, 164},
        {SDLK_RALT, SDL_SCANCODE_RALT, 165},
        // The numpad by position, whatever Num Lock makes of the keycode.
        {SDLK_KP_0, SDL_SCANCODE_KP_0, 96},
        {SDLK_INSERT, SDL_SCANCODE_KP_0, 96},
        {SDLK_KP_9, SDL_SCANCODE_KP_9, 105},
        {SDLK_UP, SDL_SCANCODE_KP_8, 104},
        {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, 13},
        // Punctuation by position.
        {SDLK_SEMICOLON, SDL_SCANCODE_SEMICOLON, 186},
        {SDLK_EQUALS, SDL_SCANCODE_EQUALS, 187},
        {SDLK_COMMA, SDL_SCANCODE_COMMA, 188},
        {SDLK_MINUS, SDL_SCANCODE_MINUS, 189},
        {SDLK_PERIOD, SDL_SCANCODE_PERIOD, 190},
        {SDLK_SLASH, SDL_SCANCODE_SLASH, 191},
        {SDLK_BACKQUOTE, SDL_SCANCODE_GRAVE, 192},
        {SDLK_LEFTBRACKET, SDL_SCANCODE_LEFTBRACKET, 219},
        {SDLK_BACKSLASH, SDL_SCANCODE_BACKSLASH, 220},
        {SDLK_RIGHTBRACKET, SDL_SCANCODE_RIGHTBRACKET, 221},
        {SDLK_QUOTE, SDL_SCANCODE_APOSTROPHE, 222},
        // A non-Latin layout's letter key still reaches its letter.
        {0x0444 /* Cyrillic ef */, SDL_SCANCODE_A, 65},
        {SDLK_UNKNOWN, SDL_SCANCODE_UNKNOWN, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vk_from_sdl(c.key, c.sc), c.vk) << SDL_GetScancodeName(c.sc);
}

// ---- Names for scripts ----

TEST(InputNames, KeyNamesParse) {
    // vk is the expected code, with -1 for a name that must be refused.
    struct Case {
        const char* name;
        int vk;
    };
    // Names match in any case, and several may share one code, as Return and Enter both give 13.
    // The refused rows sit just outside the valid ones: F0 and F13 around F1 to F12, Numpad10
    // after Numpad9, and vk:1 and vk:999 outside the range of key codes.
    const Case cases[] = {
        {"Z", 90},
        {"z", 90},
        {"A", 65},
        {"5", 53},
        {"Left", 37},
        {"RIGHT", 39},
        {"up", 38},
        {"Down", 40},
        {"Return", 13},
        {"Enter", 13},
        {"Escape", 27},
        {"Esc", 27},
        {"F1", 112},
        {"F4", 115},
        {"f12", 123},
        {"Space", 32},
        {"Shift", 16},
        {"Ctrl", 17},
        {"Control", 17},
        {"Alt", 18},
        {"LShift", 160},
        {"RCtrl", 163},
        {"Backspace", 8},
        {"Tab", 9},
        {"Numpad0", 96},
        {"Numpad9", 105},
        {"vk:222", 222},
        {"PageDown", 34},
        // Unknown or malformed.
        {"", -1},
        {"F13", -1},
        {"F0", -1},
        {"Numpad10", -1},
        {"vk:1", -1},
        {"vk:999", -1},
        {"Zz", -1},
        {"pad:a", -1},
        {"!", -1},
    };
    for (const Case& c : cases) EXPECT_EQ(key_from_name(c.name), c.vk) << '"' << c.name << '"';
}

TEST(InputNames, EveryKeyNameReadsBackToItsCode) {
    // Starts at 2 because 0 and 1 are not real keys; input_inject_key ignores both as well.
    for (int vk = 2; vk < key_count; ++vk) {
        std::string n = key_to_name(vk);
        ASSERT_FALSE(n.empty()) << vk;
        // Only the direction code to name to code is checked. The reverse cannot hold for all
        // names, since aliases such as Esc and Escape collapse into one code.
        EXPECT_EQ(key_from_name(n), vk) << n;
    }
    EXPECT_EQ(key_to_name(0), "");
}

TEST(InputNames, PadButtonNamesCoverAllSixteen) {
    // The order matters: entry i must be the name of button code 32769 + i, so pad:a is 32769 and
    // pad:right is 32784. Moving an entry breaks both checks in the loop.
    const char* names[] = {"pad:a",  "pad:b",    "pad:x",    "pad:y",     "pad:lb", "pad:rb",
                           "pad:lt", "pad:rt",   "pad:back", "pad:start", "pad:ls", "pad:rs",
                           "pad:up", "pad:down", "pad:left", "pad:right"};
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(pad_button_from_name(names[i]), 32769 + i) << names[i];
        EXPECT_EQ(pad_button_to_name(32769 + i), names[i]);
    }
    EXPECT_EQ(pad_button_from_name("PAD:A"), gp_face1);
    // The prefix is required, the part after it must be a known button, and a trailing space is
    // not trimmed.
    for (const char* bad : {"pad:", "pad:z", "a", "", "pad:a "})
        EXPECT_EQ(pad_button_from_name(bad), -1) << bad;
    EXPECT_EQ(pad_button_to_name(999), "");
}

// ---- Gamepads ----

TEST_F(InputTest, VirtualPadConnectsAndLosesWithEvents) {
    // The listener has to exist before the pad connects, or there would be nobody in the world to
    // receive the event.
    world().create<t_input_pad_listener>(0, 0);
    EXPECT_FALSE(gamepad_is_connected(3));
    input_connect_virtual_pad(3, "Sony DualShock 4");
    EXPECT_TRUE(gamepad_is_connected(3));
    EXPECT_EQ(gamepad_get_description(3), "Sony DualShock 4");
    EXPECT_EQ(gamepad_get_guid(3).size(), 32u);
    // The slot reads as connected at once, but the event about it is delivered when the world
    // steps.
    world().step_frame();
    ASSERT_EQ(g_pad_events.size(), 1u);
    EXPECT_EQ(g_pad_events[0].type, "gamepad discovered");
    EXPECT_EQ(g_pad_events[0].pad, 3);

    input_disconnect_virtual_pad(3);
    EXPECT_FALSE(gamepad_is_connected(3));
    EXPECT_EQ(gamepad_get_description(3), "");
    world().step_frame();
    // Connect and loss each give one event, so the count goes from 1 to 2 and entry 1 is the loss.
    ASSERT_EQ(g_pad_events.size(), 2u);
    EXPECT_EQ(g_pad_events[1].type, "gamepad lost");
    EXPECT_EQ(g_pad_events[1].pad, 3);

    // Out of range slots are refused quietly.
    input_connect_virtual_pad(12, "x");
    input_connect_virtual_pad(-1, "x");
    world().step_frame();
    // Still the two events from slot 3: a refused slot neither connects nor announces anything.
    EXPECT_EQ(g_pad_events.size(), 2u);
    EXPECT_FALSE(gamepad_is_connected(12));
}

TEST_F(InputTest, VirtualPadKeepsAGivenGuid) {
    // With a GUID passed in, the slot reports that one unchanged, which lets a test pair a pad
    // with a mapping line.
    input_connect_virtual_pad(0, "Pad", "4c05e60c000000000000504944564944");
    EXPECT_EQ(gamepad_get_guid(0), "4c05e60c000000000000504944564944");
}

TEST_F(InputTest, PadButtonEdgesPerSlot) {
    input_connect_virtual_pad(0, "A");
    input_connect_virtual_pad(1, "B");
    // Takes the connections into the frame state first, so the edge checked below comes from the
    // button alone.
    frame();
    input_inject_pad_button(1, gp_padd, true);
    frame();
    EXPECT_TRUE(gamepad_button_check_pressed(1, gp_padd));
    EXPECT_TRUE(gamepad_button_check(1, gp_padd));
    EXPECT_FALSE(gamepad_button_check(0, gp_padd)) << "slots are separate";
    // A frame without new input ends the pressed edge but leaves the button held.
    frame();
    EXPECT_FALSE(gamepad_button_check_pressed(1, gp_padd));
    EXPECT_TRUE(gamepad_button_check(1, gp_padd));
    input_inject_pad_button(1, gp_padd, false);
    frame();
    EXPECT_TRUE(gamepad_button_check_released(1, gp_padd));
    EXPECT_FALSE(gamepad_button_check(1, gp_padd));
    EXPECT_DOUBLE_EQ(gamepad_button_value(1, gp_padd), 0.0);
}

TEST_F(InputTest, EveryPadCodeIsItsOwnButton) {
    input_connect_virtual_pad(0, "A");
    // Presses one button at a time and reads all sixteen, so a code that shared storage with
    // another would show up as a second held button.
    for (int code = gp_face1; code <= gp_padr; ++code) {
        SCOPED_TRACE(code);
        input_inject_pad_button(0, code, true);
        frame();
        for (int other = gp_face1; other <= gp_padr; ++other)
            EXPECT_EQ(gamepad_button_check(0, other), other == code) << other;
        // Pending until the next pass calls frame(), where it takes effect together with the next
        // button's press. That is why exactly one button is held at each check.
        input_inject_pad_button(0, code, false);
    }
    EXPECT_FALSE(gamepad_button_check(0, gp_none));
    // An axis code is not a button, so asking for it as one answers false.
    EXPECT_FALSE(gamepad_button_check(0, gp_axislh));
}

TEST_F(InputTest, TriggersCountAsButtonsPastTheThreshold) {
    input_connect_virtual_pad(0, "A");
    struct Case {
        double pull;
        bool held;
    };
    // The threshold starts at 0.5 and is inclusive: 0.49 is not held, 0.5 is. Pulls outside 0 to 1
    // are clamped, so 2.0 counts as fully pulled and -1.0 as released.
    for (Case c : {Case{0.0, false}, Case{0.49, false}, Case{0.5, true}, Case{1.0, true},
                   Case{2.0, true}, Case{-1.0, false}}) {
        SCOPED_TRACE(c.pull);
        input_inject_pad_trigger(0, gp_shoulderlb, c.pull);
        frame();
        EXPECT_EQ(gamepad_button_check(0, gp_shoulderlb), c.held);
        EXPECT_GE(gamepad_button_value(0, gp_shoulderlb), 0.0);
        EXPECT_LE(gamepad_button_value(0, gp_shoulderlb), 1.0);
    }
    // Gives the right trigger a released frame first, so that the jump to 0.75 crosses the
    // threshold and makes a pressed edge.
    input_inject_pad_trigger(0, gp_shoulderrb, 0.0);
    frame();
    input_inject_pad_trigger(0, gp_shoulderrb, 0.75);
    frame();
    EXPECT_TRUE(gamepad_button_check_pressed(0, gp_shoulderrb));
    EXPECT_DOUBLE_EQ(gamepad_button_value(0, gp_shoulderrb), 0.75);
    // From 0.75 to 0.8 the trigger stays above 0.5 the whole way, so it is held without a new
    // press.
    input_inject_pad_trigger(0, gp_shoulderrb, 0.8);
    frame();
    EXPECT_FALSE(gamepad_button_check_pressed(0, gp_shoulderrb)) << "pulling further is no press";

    // 0.85 is a deeper pull than 0.8 but lies below the new threshold of 0.9, so the trigger reads
    // as released although it was never let go.
    gamepad_set_button_threshold(0.9);
    input_inject_pad_trigger(0, gp_shoulderrb, 0.85);
    frame();
    EXPECT_FALSE(gamepad_button_check(0, gp_shoulderrb));
    EXPECT_TRUE(gamepad_button_check_released(0, gp_shoulderrb));

    // A trigger pressed as a plain button reads as fully pulled.
    input_inject_pad_button(0, gp_shoulderlb, true);
    frame();
    EXPECT_DOUBLE_EQ(gamepad_button_value(0, gp_shoulderlb), 1.0);
}

TEST_F(InputTest, AxesAreClampedAndPerAxis) {
    input_connect_virtual_pad(0, "A");
    input_inject_pad_axis(0, gp_axislh, 0.4);
    // Beyond the range on purpose: -3.0 must come back as -1.0.
    input_inject_pad_axis(0, gp_axislv, -3.0);
    input_inject_pad_axis(0, gp_axisrh, 0.25);
    frame();
    EXPECT_DOUBLE_EQ(gamepad_axis_value(0, gp_axislh), 0.4);
    EXPECT_DOUBLE_EQ(gamepad_axis_value(0, gp_axislv), -1.0);
    EXPECT_DOUBLE_EQ(gamepad_axis_value(0, gp_axisrh), 0.25);
    // An axis nobody has moved rests at 0.
    EXPECT_DOUBLE_EQ(gamepad_axis_value(0, gp_axisrv), 0.0);
    // A code that is none of the four stick axes, and a slot without a pad, both read 0 instead of
    // failing.
    EXPECT_DOUBLE_EQ(gamepad_axis_value(0, 32789), 0.0);
    EXPECT_DOUBLE_EQ(gamepad_axis_value(5, gp_axislh), 0.0);
    // No frame() follows, so the reader must still see the 0.4 taken in at the last frame start.
    input_inject_pad_axis(0, gp_axislh, 0.9);
    EXPECT_DOUBLE_EQ(gamepad_axis_value(0, gp_axislh), 0.4) << "read from the frame's state";
}

TEST_F(InputTest, PadInputIntoEmptySlotPlugsInAVirtualPad) {
    world().create<t_input_pad_listener>(0, 0);
    // No pad was connected beforehand. The first input into slot 0 creates one, and the press that
    // created it must not be lost.
    input_inject_pad_button(0, gp_face1, true);
    frame();
    EXPECT_TRUE(gamepad_is_connected(0));
    EXPECT_TRUE(gamepad_button_check_pressed(0, gp_face1));
    world().step_frame();
    ASSERT_EQ(g_pad_events.size(), 1u);
    EXPECT_EQ(g_pad_events[0].type, "gamepad discovered");
    // Bad codes plug nothing in.
    input_inject_pad_button(4, 12345, true);
    input_inject_pad_axis(5, gp_face1, 1.0);
    EXPECT_FALSE(gamepad_is_connected(4));
    EXPECT_FALSE(gamepad_is_connected(5));
}

TEST_F(InputTest, LostPadDropsItsHeldButtons) {
    input_connect_virtual_pad(2, "A");
    input_inject_pad_button(2, gp_start, true);
    frame();
    // The button is never released by an inject, so only the loss of the pad can clear it.
    input_disconnect_virtual_pad(2);
    frame();
    EXPECT_FALSE(gamepad_button_check(2, gp_start));
    // The same slot is reused, which would expose a held state left over from the previous pad.
    input_connect_virtual_pad(2, "A");
    frame();
    EXPECT_FALSE(gamepad_button_check(2, gp_start)) << "a new pad starts released";
}

// ---- Mappings ----

TEST_F(InputTest, MappingStringsAcceptedAndRejected) {
    // ok tells whether the line must be accepted as a controller mapping.
    struct Case {
        const char* line;
        bool ok;
    };
    // A line is a GUID, a name and at least one binding, separated by commas. The GUID is 32 hex
    // digits in either case, or the word xinput. Bindings are b with an index, a with an index, or
    // h with a hat and a direction; h0.3 is refused since 3 joins two directions (1 and 2), while
    // 1, 2, 4 and 8 each name one.
    const Case cases[] = {
        {"030000005e0400008e02000014010000,X360 Controller,a:b0,b:b1,x:b2,y:b3,back:b6,"
         "start:b7,leftstick:b9,rightstick:b10,leftshoulder:b4,rightshoulder:b5,dpup:h0.1,"
         "dpdown:h0.4,dpleft:h0.8,dpright:h0.2,leftx:a0,lefty:a1,rightx:a3,righty:a4,"
         "lefttrigger:a2,righttrigger:a5,platform:Linux,",
         true},
        // The pad service's remap, trailing comma and all.
        {"4c05e60c000000000000504944564944,Wireless Controller,a:b1,b:b2,x:b0,y:b3,back:b8,"
         "start:b9,leftstick:b10,rightstick:b11,leftshoulder:b4,rightshoulder:b5,dpup:h0.1,"
         "dpdown:h0.4,dpleft:h0.8,dpright:h0.2,leftx:a0,lefty:a1,rightx:a2,righty:a5,"
         "lefttrigger:a3,righttrigger:a4,",
         true},
        {"xinput,XInput Controller,a:b0,b:b1", true},
        {"03000000aaaaaaaaaaaaaaaaaaaaaaaa,Half axes,+leftx:+a0,-leftx:-a0,lefty:a1~", true},
        {"03000000AAAAAAAAAAAAAAAAAAAAAAAA,Upper hex,a:b0", true},
        {"", false},
        {"not a mapping", false},
        {"030000005e0400008e020000140100,Short guid,a:b0", false},
        {"030000005e0400008e02000014010000zz,Long guid,a:b0", false},
        {"g30000005e0400008e02000014010000,Not hex,a:b0", false},
        {"030000005e0400008e02000014010000,No bindings", false},
        {"030000005e0400008e02000014010000,No bindings,", false},
        {"030000005e0400008e02000014010000,Bad value,a:q0", false},
        {"030000005e0400008e02000014010000,No index,a:b", false},
        {"030000005e0400008e02000014010000,No colon,a", false},
        {"030000005e0400008e02000014010000,Bad hat mask,dpup:h0.3", false},
        {"030000005e0400008e02000014010000,Two lines,a:b0\n030000005e0400008e02000014010000,x,a:b0",
         false},
    };
    for (const Case& c : cases) {
        // The check and the add must agree on each line. The add returns -1 for a refused line and
        // 0 or more for an accepted one.
        EXPECT_EQ(gamepad_mapping_valid(c.line), c.ok) << c.line;
        EXPECT_EQ(gamepad_add_mapping(c.line) >= 0, c.ok) << c.line;
    }
}

TEST_F(InputTest, MappingAddsThenReplacesByGuid) {
    // The two lines differ in the case of the GUID's letters as well as in name and binding.
    const std::string a = "030000005e0400008e02000014010000,First,a:b0";
    const std::string b = "030000005E0400008E02000014010000,Second,a:b1";
    // The result tells the outcomes apart: 1 for a new GUID, 0 for a replaced entry, -1 for a
    // refused line.
    EXPECT_EQ(gamepad_add_mapping(a), 1);
    EXPECT_EQ(gamepad_mapping_for_guid("030000005e0400008e02000014010000"), a);
    EXPECT_EQ(gamepad_add_mapping(b), 0) << "same GUID, whatever its case";
    // The stored line comes back exactly as it was given, with its upper-case GUID, although the
    // lookup used lower case.
    EXPECT_EQ(gamepad_mapping_for_guid("030000005e0400008e02000014010000"), b);
    EXPECT_EQ(gamepad_add_mapping("garbage"), -1);
    EXPECT_EQ(gamepad_mapping_for_guid("030000005e0400008e02000014010000"), b)
        << "a rejected line leaves the table alone";
    EXPECT_EQ(gamepad_mapping_for_guid("ffffffffffffffffffffffffffffffff"), "");
}

TEST_F(InputTest, MappingsFromTheEnvironmentSkipBadLines) {
    const char* old = std::getenv("SDL_GAMECONTROLLERCONFIG");
    // Copied into a string because setenv may invalidate the pointer getenv returned, and the
    // value is needed again at the end.
    std::string saved = old ? old : "";
    setenv("SDL_GAMECONTROLLERCONFIG",
           "11111111111111111111111111111111,One,a:b0\n"
           "broken line\n"
           "22222222222222222222222222222222,Two,a:b0,b:b1\r\n",
           1);
    // Of three lines the middle one is skipped without stopping the rest. The last ends in \r\n,
    // so the carriage return must not spoil its final binding.
    EXPECT_EQ(gamepad_add_mappings_from_env(), 2);
    EXPECT_NE(gamepad_mapping_for_guid("11111111111111111111111111111111"), "");
    EXPECT_NE(gamepad_mapping_for_guid("22222222222222222222222222222222"), "");
    if (old)
        setenv("SDL_GAMECONTROLLERCONFIG", saved.c_str(), 1);
    else
        unsetenv("SDL_GAMECONTROLLERCONFIG");
}

TEST_F(InputTest, ControllerDatabaseFilesFromTheDataAndSaveFolders) {
    namespace fs = std::filesystem;
    // The process id in the name keeps test processes that run at the same time out of each
    // other's folders.
    fs::path dir = fs::temp_directory_path() / ("velmorise_paddb_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    fs::create_directories(dir / "save");
    // Both folders are process-wide settings, so they are kept here and put back at the end for
    // the tests that follow.
    const std::string data_dir_was = data_dir(), save_dir_was = save_dir();
    set_data_dir((dir / "data").string());
    set_save_dir((dir / "save").string());
    // Putting the running system's own name in the file makes the platform filter accept that line
    // wherever the test runs.
    const std::string here = SDL_GetPlatform();
    std::ofstream(dir / "data" / gamepad_db_name)
        << "# community database\n"
           "33333333333333333333333333333333,Data Pad,a:b0,b:b1,platform:" << here << ",\n"
           "44444444444444444444444444444444,Other System Pad,a:b0,platform:Nowhere OS,\n"
           "not a mapping at all\n"
           "66666666666666666666666666666666,Long Hat,a:b0,dpup:h0.99999999999,\n"
           "55555555555555555555555555555555,Both Folders,a:b0,\r\n";
    std::ofstream(dir / "save" / gamepad_db_name)
        << "55555555555555555555555555555555,Both Folders,a:b1,\n";
    // Drops earlier reports so that the count below covers this load alone.
    clear_reports();
    // Two lines come from the data folder, 333... and 555..., and one from the save folder. The
    // second 555... replaces the first but still counts.
    EXPECT_EQ(gamepad_add_mappings_from_folders(), 3);
    // The lines that are no mapping are said, by file, count and the first one's number.
    ASSERT_EQ(reports().size(), 1u);
    EXPECT_EQ(reports()[0], (dir / "data" / gamepad_db_name).string() +
                                ": 2 lines are not a controller mapping (the first is line 4), skipped");
    EXPECT_NE(gamepad_mapping_for_guid("33333333333333333333333333333333"), "");
    EXPECT_EQ(gamepad_mapping_for_guid("44444444444444444444444444444444"), "")
        << "a line for another system is skipped";
    EXPECT_EQ(gamepad_mapping_for_guid("66666666666666666666666666666666"), "")
        << "a hat direction of many digits is a bad line, not an exception";
    // The save folder has to be read after the data folder for its line to replace the other.
    EXPECT_EQ(gamepad_mapping_for_guid("55555555555555555555555555555555"),
              "55555555555555555555555555555555,Both Folders,a:b1,")
        << "the save folder's line wins";
    // A database that is not a file is refused, not waited on.
    EXPECT_EQ(gamepad_add_mappings_from_file("/dev/zero"), -1);
    // The file does not exist, so the result is -1, the same as for a refused one.
    EXPECT_EQ(gamepad_add_mappings_from_file((dir / "nothing.txt").string()), -1);
    // One over its size limit is said, by file; a missing one is normal and says nothing.
    clear_reports();
    {
        // The inner block closes the stream before the file is resized. The one line written is a
        // good mapping, so the size alone can be the reason for the refusal.
        std::ofstream big(dir / "save" / gamepad_db_name, std::ios::trunc);
        big << "55555555555555555555555555555555,Both Folders,a:b1,\n";
    }
    // One byte over the limit, the smallest size that must be refused.
    std::filesystem::resize_file(dir / "save" / gamepad_db_name, file_limit_config + 1);
    EXPECT_EQ(gamepad_add_mappings_from_file((dir / "save" / gamepad_db_name).string()), -1);
    ASSERT_EQ(reports().size(), 1u);
    EXPECT_NE(reports()[0].find((dir / "save" / gamepad_db_name).string()), std::string::npos) << reports()[0];
    EXPECT_NE(reports()[0].find("limit"), std::string::npos) << reports()[0];
    set_data_dir(data_dir_was);
    set_save_dir(save_dir_was);
    fs::remove_all(dir);
}

// ---- Mouse ----

TEST(InputMouseMapping, WindowToCanvasThroughTheLetterbox) {
    // The offset is taken off first, then the result is divided by the scale: (1599 - 320) / 2 =
    // 639.5 and (1019 - 60) / 2 = 479.5.
    CanvasPlacement p;
    p.x = 320;
    p.y = 60;
    p.scale = 2;  // 1280x960 picture centred in a 1920x1080 window
    struct Case {
        double wx, wy, cx, cy;
    };
    // Half pixels are kept, and a point in the border is not clamped: window 0,0 gives (0 - 320) /
    // 2 = -160 and (0 - 60) / 2 = -30.
    for (Case c : {Case{320, 60, 0, 0}, Case{1599, 1019, 639.5, 479.5}, Case{960, 540, 320, 240},
                   Case{0, 0, -160, -30}}) {
        double cx, cy;
        canvas_from_window(p, c.wx, c.wy, cx, cy);
        EXPECT_DOUBLE_EQ(cx, c.cx);
        EXPECT_DOUBLE_EQ(cy, c.cy);
    }
}

TEST(InputMouseMapping, CanvasToRoomThroughA2xView) {
    RoomState rs;
    double rx, ry;
    room_from_canvas(rs, 100, 50, rx, ry);
    EXPECT_DOUBLE_EQ(rx, 100);
    EXPECT_DOUBLE_EQ(ry, 50) << "views off: the canvas is the room";

    rs.views_enabled = true;
    rs.views[0].visible = true;
    rs.views[0].x = 400;
    rs.views[0].y = 120;
    rs.views[0].w = 320;
    rs.views[0].h = 240;  // port stays 640x480: everything is drawn twice as large
    struct Case {
        double cx, cy, rx, ry;
    };
    // The point is scaled by view size over port size and then moved by the view's corner: 400 +
    // 101 * 320 / 640 = 450.5 and 120 + 51 * 240 / 480 = 145.5.
    for (Case c : {Case{0, 0, 400, 120}, Case{640, 480, 720, 360}, Case{101, 51, 450.5, 145.5}}) {
        room_from_canvas(rs, c.cx, c.cy, rx, ry);
        EXPECT_DOUBLE_EQ(rx, c.rx);
        EXPECT_DOUBLE_EQ(ry, c.ry);
    }
}

// Two views side by side, each 320 wide, with ports at 0 and 320 on the canvas. The right one
// looks at a distant part of the room, so picking the wrong view gives a clearly different x.
TEST(InputMouseMapping, PointUsesTheViewWhosePortHoldsIt) {
    RoomState rs;
    rs.views_enabled = true;
    View& left = rs.views[0];
    left.visible = true;
    left.w = 320;
    left.h = 480;
    left.port_w = 320;
    left.port_h = 480;
    View& right = rs.views[1];
    right.visible = true;
    right.x = 1000;
    right.w = 320;
    right.h = 480;
    right.port_x = 320;
    right.port_w = 320;
    right.port_h = 480;
    double rx, ry;
    // 330 lies 10 into the right port, so x is 1000 + 10 = 1010. Measured through the left view it
    // would have been 330.
    room_from_canvas(rs, 330, 10, rx, ry);
    EXPECT_DOUBLE_EQ(rx, 1010);
    room_from_canvas(rs, 10, 10, rx, ry);
    EXPECT_DOUBLE_EQ(rx, 10);
}

TEST_F(InputTest, MousePositionInRoomAndOnScreen) {
    CanvasPlacement p;
    p.x = 320;
    p.y = 60;
    p.scale = 2;
    input_set_canvas_placement(p);
    RoomState& rs = world().room_state();
    rs.views_enabled = true;
    rs.views[0].visible = true;
    rs.views[0].x = 40;
    rs.views[0].y = 0;
    rs.views[0].w = 320;
    rs.views[0].h = 240;
    // Written as offset plus scale times canvas point, so the window position 720,260 must come
    // back as canvas 200,100.
    input_inject_mouse(320 + 2 * 200, 60 + 2 * 100, 0);
    frame();
    EXPECT_EQ(window_mouse_get_x(), 720);
    EXPECT_EQ(window_mouse_get_y(), 260);
    EXPECT_DOUBLE_EQ(mouse_screen_x(), 200);
    EXPECT_DOUBLE_EQ(mouse_screen_y(), 100);
    // The view shows 320 units across 640 canvas pixels, so canvas 200 is 100 units into it, and y
    // is 100 * 240 / 480 = 50.
    EXPECT_DOUBLE_EQ(mouse_x(), 40 + 100);
    EXPECT_DOUBLE_EQ(mouse_y(), 50);

    // Takes canvas coordinates rather than window ones, so the same numbers must come back through
    // the placement set above.
    input_inject_mouse_screen(10, 20, 0);
    frame();
    EXPECT_DOUBLE_EQ(mouse_screen_x(), 10);
    EXPECT_DOUBLE_EQ(mouse_screen_y(), 20);
}

TEST_F(InputTest, MouseButtonEdges) {
    // The third argument is the whole set of buttons now down, with 1 for left, 2 for right and 4
    // for middle. Edges come from comparing it with the set before.
    input_inject_mouse(5, 5, 1);
    frame();
    EXPECT_TRUE(mouse_pressed(mb_left));
    EXPECT_TRUE(mouse_check_button(mb_left));
    EXPECT_FALSE(mouse_check_button(mb_right));
    EXPECT_TRUE(mouse_check_button(mb_any));
    EXPECT_FALSE(mouse_check_button(mb_none));
    // Left stays in the set, so it is held without a new press, and only right gives an edge.
    input_inject_mouse(5, 5, 1 | 2);
    frame();
    EXPECT_FALSE(mouse_pressed(mb_left));
    EXPECT_TRUE(mouse_pressed(mb_right));
    // One call swaps the set from left and right to middle, so two releases and a press fall in
    // the same frame.
    input_inject_mouse(5, 5, 4);
    frame();
    EXPECT_TRUE(mouse_check_button_released(mb_left));
    EXPECT_TRUE(mouse_check_button_released(mb_right));
    EXPECT_TRUE(mouse_check_button_pressed(mb_middle));
    input_inject_mouse(5, 5, 0);
    frame();
    EXPECT_TRUE(mouse_check_button(mb_none));
    // A number that is no mouse button reads as not held.
    EXPECT_FALSE(mouse_check_button(7));
}

// ---- Cursor ----

TEST_F(InputTest, SpriteCursorIsDrawnAtThePointerByItsOrigin) {
    Sprite s;
    s.name = "spr_test_input_cursor";
    s.width = 2;
    s.height = 2;
    // With the origin at 1,1 the bottom-right pixel of this 2x2 image is the one that lands on the
    // pointer.
    s.xorigin = 1;
    s.yorigin = 1;
    Image img;
    img.w = 2;
    img.h = 2;
    // Pixels are 0xAARRGGBB, row by row: red and transparent on top, half-transparent white and
    // green below.
    img.px = {0xffff0000u, 0x00000000u, 0x80ffffffu, 0xff00ff00u};
    s.frames.push_back(img);
    int id = sprite_add_runtime(s);

    // Opaque black, stored row by row, so the pixel at x,y is entry y * 16 + x.
    std::vector<uint32_t> canvas(16 * 16, 0xff000000u);
    input_inject_mouse(5, 7, 0);
    frame();
    cursor_draw_onto(canvas.data(), 16, 16);
    EXPECT_EQ(canvas[7 * 16 + 5], 0xff000000u) << "no cursor sprite: nothing drawn";

    cursor_set_sprite(id);
    EXPECT_EQ(cursor_get_sprite(), id);
    cursor_draw_onto(canvas.data(), 16, 16);
    // Pointer 5,7 minus origin 1,1 puts the image's corner at 4,6.
    EXPECT_EQ(canvas[6 * 16 + 4], 0xffff0000u);  // top-left pixel one up and left of the point
    EXPECT_EQ(canvas[6 * 16 + 5], 0xff000000u);  // transparent pixel leaves the canvas
    // Alpha 0x80 is 128 of 255, so white over black gives 128, or 0x80, in each colour channel.
    EXPECT_EQ(canvas[7 * 16 + 4], 0xff808080u);  // half white over black
    EXPECT_EQ(canvas[7 * 16 + 5], 0xff00ff00u);

    // Partly off the canvas: clipped, no stray writes.
    input_inject_mouse(0, 0, 0);
    frame();
    // At pointer 0,0 the image starts at -1,-1, so only its green bottom-right pixel falls on the
    // canvas, at entry 0.
    std::vector<uint32_t> small(4, 0xff000000u);
    cursor_draw_onto(small.data(), 2, 2);
    EXPECT_EQ(small[0], 0xff00ff00u);

    cursor_set_sprite(-1);
    EXPECT_EQ(cursor_get_sprite(), -1);
    // Any negative id means no cursor and reads back as -1, not as the number passed in.
    cursor_set_sprite(-7);
    EXPECT_EQ(cursor_get_sprite(), -1);
    // The cursor was unset first, so it does not refer to the sprite while it is deleted.
    sprite_delete(id);
}

// ---- Recording hook ----

TEST_F(InputTest, ListenerSeesEachRealChangeOnce) {
    std::vector<InputChange> seen;
    // The listener is called during the inject itself, since no frame() runs in this test. It
    // holds a reference to seen, so it has to be removed before seen goes out of scope.
    input_set_listener([&](const InputChange& c) { seen.push_back(c); });
    input_inject_key(vk_left, true);
    // The key is already down, so nothing changes and the listener is not called.
    input_inject_key(vk_left, true);
    input_inject_key(vk_left, false);
    // Slot 1 is empty, so a pad is plugged in here too, yet the listener is told only about the
    // button.
    input_inject_pad_button(1, gp_face2, true);
    input_set_listener(nullptr);
    input_inject_key(vk_up, true);
    // Left down, left up and the pad button; the press of up came after the listener was removed.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].kind, InputChange::key);
    EXPECT_EQ(seen[0].code, vk_left);
    EXPECT_TRUE(seen[0].down);
    EXPECT_FALSE(seen[1].down);
    EXPECT_EQ(seen[2].kind, InputChange::pad_button);
    EXPECT_EQ(seen[2].slot, 1);
    EXPECT_EQ(seen[2].code, gp_face2);
}

}  // namespace
