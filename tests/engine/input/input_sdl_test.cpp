// Real SDL controller events through a virtual joystick (no display needed): connection,
// slots, buttons, sticks, triggers, loss.
#include "engine/input/input_sdl.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/input_state.h"

using namespace eng;

namespace {

// Drives the SDL event path end to end: a test attaches a virtual pad or sets one of its controls,
// calls pump(), then reads the gamepad functions.
class InputSdlPad : public testing::Test {
protected:
    void SetUp() override {
        // The last argument 0 keeps a driver already chosen in the environment.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0)
            GTEST_SKIP() << "no SDL controller layer: " << SDL_GetError();
        input_reset();
        input_sdl_start();
    }
    void TearDown() override {
        // googletest runs TearDown even after SetUp has skipped, so without this check the cleanup
        // would run on a subsystem that never started.
        if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
        for (int d : devices_)
            if (d >= 0) SDL_JoystickDetachVirtual(d);
        // Lets the detach events reach the input layer while it is still started.
        pump();
        input_sdl_stop();
        input_reset();
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
    }
    // Attaches a virtual pad with every standard button and axis.
    int attach(const char* name) {
        SDL_VirtualJoystickDesc d{};
        d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        d.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        d.naxes = SDL_CONTROLLER_AXIS_MAX;
        d.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        // One bit per control from bit 0 up; six axes, for example, give 0x3f.
        d.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
        d.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
        d.name = name;
        int dev = SDL_JoystickAttachVirtualEx(&d);
        // A failed attach is recorded too; TearDown skips negative indices.
        devices_.push_back(dev);
        return dev;
    }
    static void pump() {
        SDL_PumpEvents();
        SDL_Event e;
        while (SDL_PollEvent(&e)) input_sdl_event(e);
        // Events handled above become readable state at the frame start, so this has to follow the
        // loop.
        input_begin_frame();
    }
    // Goes through the instance id because SDL device indices shift as devices come and go, while
    // the id stays with one connection.
    static SDL_Joystick* joystick_of(int slot) {
        const input_detail::Pad* p = input_detail::pad(slot);
        return p ? SDL_JoystickFromInstanceID(p->instance_id) : nullptr;
    }
    std::vector<int> devices_;
};

TEST_F(InputSdlPad, ConnectPressMoveAndLose) {
    int dev = attach("Velmorise Test Pad");
    ASSERT_GE(dev, 0) << SDL_GetError();
    pump();
    ASSERT_TRUE(gamepad_is_connected(0));
    EXPECT_FALSE(gamepad_get_description(0).empty());
    EXPECT_EQ(gamepad_get_guid(0).size(), 32u);

    SDL_Joystick* j = joystick_of(0);
    ASSERT_NE(j, nullptr);
    SDL_JoystickSetVirtualButton(j, SDL_CONTROLLER_BUTTON_B, 1);
    SDL_JoystickSetVirtualButton(j, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 1);
    SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    // The raw axis range is lopsided, -32768 to 32767, yet both ends must read as exactly -1.0 and
    // 1.0.
    SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_LEFTY, -32768);
    SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
    pump();
    EXPECT_TRUE(gamepad_button_check_pressed(0, gp_face2));
    EXPECT_TRUE(gamepad_button_check(0, gp_padl));
    EXPECT_FALSE(gamepad_button_check(0, gp_face1));
    EXPECT_DOUBLE_EQ(gamepad_axis_value(0, gp_axislh), 1.0);
    EXPECT_DOUBLE_EQ(gamepad_axis_value(0, gp_axislv), -1.0);
    EXPECT_TRUE(gamepad_button_check(0, gp_shoulderlb)) << "trigger pulled fully";
    EXPECT_DOUBLE_EQ(gamepad_button_value(0, gp_shoulderlb), 1.0);

    SDL_JoystickSetVirtualButton(j, SDL_CONTROLLER_BUTTON_B, 0);
    pump();
    EXPECT_TRUE(gamepad_button_check_released(0, gp_face2));

    ASSERT_EQ(SDL_JoystickDetachVirtual(dev), 0);
    // The device is already gone, so TearDown must not detach the same index again.
    devices_.clear();
    pump();
    EXPECT_FALSE(gamepad_is_connected(0));
}

TEST_F(InputSdlPad, SecondPadTakesTheNextFreeSlot) {
    // A scripted pad takes slot 0 first, so the SDL pad has to land in slot 1.
    input_connect_virtual_pad(0, "Scripted");
    ASSERT_GE(attach("Velmorise Test Pad"), 0) << SDL_GetError();
    pump();
    EXPECT_EQ(gamepad_get_description(0), "Scripted");
    EXPECT_TRUE(gamepad_is_connected(1));
}

}  // namespace
