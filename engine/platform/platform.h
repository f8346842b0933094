// The PC platform layer: the SDL window that shows the 640x480 canvas, the event pump,
// frame pacing and the clock, and what the process was started with (environment, launch
// parameters, language). Headless runs have no window: a fake display answers the window
// and display queries, and time advances one frame per step instead of by the wall clock.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

constexpr int canvas_width = 640;
constexpr int canvas_height = 480;

struct PlatformConfig {
    bool headless = false;
    int scale = 0;  // 0: chosen from the display (choose_window_scale)
    std::string caption = "VELMORISE";
    // Headless only: the display the game is told about.
    int fake_display_w = 1920, fake_display_h = 1080;
};

// False (with the reason in `error`) when the window cannot be made; headless never fails.
bool platform_init(bool headless, std::string* error = nullptr);
bool platform_init(const PlatformConfig& cfg, std::string* error = nullptr);
void platform_shutdown();
bool platform_headless();
bool platform_has_window();

// ---- Display and window ----
int display_get_width();
int display_get_height();
// The part of the display a window can use (without panels and docks); headless, the
// whole fake display.
int display_usable_width();
int display_usable_height();
void platform_set_fake_display(int w, int h);  // headless (and tests)
// Largest k in 2..max_k whose 640k x 480k window fits the (usable) display, equality
// included; 1 when there is none.
int choose_window_scale(int display_w, int display_h, int max_k = 11);
// Why no window can be shown ("" when a display seems to be there): on Linux, neither
// DISPLAY nor WAYLAND_DISPLAY is set and no SDL_VIDEODRIVER was chosen.
std::string platform_missing_display();

void window_set_size(int w, int h);
// On a console the window is the whole screen, whatever size was asked for; the console
// stand-ins (console.h) switch this on.
void platform_set_window_is_display(bool on);
int window_get_width();
int window_get_height();
void window_center();
// Top-left of the window on the display.
int window_get_x();
int window_get_y();
void window_set_caption(const std::string& caption);
std::string window_get_caption();
// Borderless fullscreen on the desktop's resolution.
void window_set_fullscreen(bool on);
bool window_get_fullscreen();
// The system pointer over the window.
void platform_show_pointer(bool visible);
bool platform_pointer_visible();

// Where a canvas of cw x ch goes inside a window of ww x wh: the largest whole scale that
// fits, centred (letterboxed); a window smaller than the canvas shrinks it to fit.
struct PresentRect {
    int x = 0, y = 0, w = 640, h = 480;
    double scale = 1;
};
PresentRect present_rect(int ww, int wh, int cw, int ch);

// Shows a finished canvas of 0xAARRGGBB pixels (the sprite cursor drawn on top). No-op
// headless.
void platform_present(const uint32_t* argb, int w, int h);

// ---- Events ----
// Takes every pending system event: quit requests, keys, pads and the mouse into the input
// layer, window changes.
void platform_pump();
bool platform_quit_requested();
void platform_request_quit();
void platform_clear_quit_request();

// The cores this process may run on (its CPU affinity, which a container or taskset may
// narrow below the machine's), at least 1.
int cpu_cores_usable();

// ---- Time ----
// Milliseconds since platform_init: the performance counter with a window, the frames
// stepped so far at the game speed headless.
double platform_ms();
// Headless: moves the clock on (the pacer does this once per frame).
void platform_advance_virtual_ms(double ms);

// Holds the game speed by absolute deadlines: frame n is due at origin + n * period, so
// rounding never accumulates; a change of speed starts a new origin at the last deadline;
// a stall longer than `max_lag_frames` frames starts afresh from now rather than racing to
// catch up.
class FramePacer {
public:
    explicit FramePacer(double fps = 30, bool headless = false);
    void set_speed(double fps);  // <= 0 keeps the current speed
    double speed() const { return fps_; }
    bool headless() const { return headless_; }
    // Sleeps until the next frame is due (headless: advances the virtual clock instead).
    void wait();
    // Times the stalls that were resynchronised.
    uint64_t resyncs() const { return resyncs_; }

    // The arithmetic, in counter ticks, free of the clock (for tests and wait()).
    struct Schedule {
        uint64_t origin = 0;  // tick of frame 0 at the current speed
        uint64_t frame = 0;   // frames since origin
    };
    static uint64_t deadline(const Schedule& s, uint64_t freq, double fps);
    struct Step {
        uint64_t sleep_ticks = 0;  // how long to wait from `now`
        bool resync = false;
    };
    // Advances `s` to the next frame and says how long to wait from `now`.
    static Step advance(Schedule& s, uint64_t now, uint64_t freq, double fps,
                        int max_lag_frames = 4);
    // Re-bases `s` at its current deadline so a new speed runs on from there.
    static void rebase(Schedule& s, uint64_t freq, double fps);

private:
    double fps_;
    bool headless_;
    bool started_ = false;
    Schedule sched_;
    uint64_t resyncs_ = 0;
};

// ---- Process ----
// Environment variable, `def` when unset.
std::string platform_getenv(const std::string& name, const std::string& def = "");
// Index 0 is the program's own path, 1.. the parameters handed to the game.
void set_launch_parameters(std::vector<std::string> params,
                           const std::string& program = "velmorise");
int launch_parameter_count();
std::string launch_parameter(int i);  // "" out of range
// Two-letter language of the system ("ja" from LANG=ja_JP.UTF-8), "en" by default.
std::string platform_language();
std::string language_from_locale(const std::string& locale);
// The developer's run mode (VELMORISE_DEBUG=1 in the environment, or set by the harness).
bool platform_is_debug_run();
void platform_set_debug_run(bool on);

// ---- Small system services ----
void platform_set_clipboard(const std::string& text);
std::string platform_get_clipboard();
// A text-entry prompt; without a way to ask (headless, no dialog) the default comes back.
std::string platform_get_string(const std::string& prompt, const std::string& def);
// A non-fatal error message for the player (a message box with a window, stderr always).
void platform_show_error(const std::string& text);

}  // namespace eng
