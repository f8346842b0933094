#include "engine/platform/platform.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#if defined(__linux__)
#include <sched.h>
#endif

#include "engine/input/input.h"
#include "engine/input/input_sdl.h"

namespace eng {
namespace {

// Two separate tests are made on this: a non-null window sends queries to SDL, while headless
// selects the virtual clock and stops event polling. Clipboard, launch parameters and the debug
// override survive a shutdown and a new init.
struct State {
    bool initialised = false;
    bool headless = true;  // until a window is made, everything answers as headless
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int tex_w = 0, tex_h = 0;
    std::vector<uint32_t> scratch;
    std::string caption = "VELMORISE";
    // Headless stand-ins for the window and display.
    int display_w = 1920, display_h = 1080;
    int win_w = canvas_width, win_h = canvas_height, win_x = 0, win_y = 0;
    bool fullscreen = false;
    bool window_is_display = false;
    bool pointer_visible = true;
    bool quit = false;
    uint64_t start_counter = 0;
    double virtual_ms = 0;
    std::vector<std::string> params{"velmorise"};
    int debug_run = -1;  // -1: from the environment
    std::string clipboard;
};

// Built on first use, so it is ready even for a caller running during static initialisation.
State& st() {
    static State s;
    return s;
}

// Must run after the window size changes, or the input layer keeps mapping positions with the old
// offset and scale.
void update_placement() {
    State& s = st();
    int ww = window_get_width(), wh = window_get_height();
    PresentRect r = present_rect(ww, wh, canvas_width, canvas_height);
    CanvasPlacement p;
    p.x = r.x;
    p.y = r.y;
    p.scale = r.scale;
    input_set_canvas_placement(p);
    (void)s;
}

void apply_pointer() {
    State& s = st();
    if (!s.window) return;
    // A sprite cursor hides the system pointer without altering the stored wish, so the pointer
    // can come back once the sprite is gone.
    bool show = s.pointer_visible && cursor_get_sprite() < 0;
    SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

}  // namespace

// Tries the largest scale first. On 1920x1080, 3 would need 1440 rows and fails, 2 needs 1280x960
// and fits. Scale 1 is returned without checking that it fits.
int choose_window_scale(int display_w, int display_h, int max_k) {
    for (int k = max_k; k >= 2; --k)
        if (display_w >= canvas_width * k && display_h >= canvas_height * k) return k;
    return 1;
}

std::string platform_missing_display() {
#if defined(__linux__) || defined(__FreeBSD__)
    const char* drv = std::getenv("SDL_VIDEODRIVER");
    if (drv && *drv) return {};  // the user chose a video driver: let SDL try it
    const char* x = std::getenv("DISPLAY");
    const char* wl = std::getenv("WAYLAND_DISPLAY");
    if ((!x || !*x) && (!wl || !*wl)) return "no display found (DISPLAY and WAYLAND_DISPLAY are not set)";
#endif
    return {};
}

PresentRect present_rect(int ww, int wh, int cw, int ch) {
    PresentRect r;
    // An empty window or canvas would divide by zero below, so the canvas size comes back unscaled
    // at the origin.
    if (cw <= 0 || ch <= 0 || ww <= 0 || wh <= 0) {
        r.w = std::max(cw, 0);
        r.h = std::max(ch, 0);
        return r;
    }
    // Integer division gives the whole scale: 640x480 in 1920x1080 yields min(3, 2) = 2, a
    // 1280x960 picture placed at 320, 60.
    int k = std::min(ww / cw, wh / ch);
    if (k >= 1) {
        r.scale = k;
        r.w = cw * k;
        r.h = ch * k;
    } else {
        // Smaller than the canvas: shrink to fit, keeping the shape.
        r.scale = std::min(double(ww) / cw, double(wh) / ch);
        // At least one pixel remains however small the window. A 320x300 window gives scale 0.5
        // and 320x240, placed 30 rows down.
        r.w = std::max(1, int(std::lround(cw * r.scale)));
        r.h = std::max(1, int(std::lround(ch * r.scale)));
    }
    r.x = (ww - r.w) / 2;
    r.y = (wh - r.h) / 2;
    return r;
}

bool platform_init(bool headless, std::string* error) {
    PlatformConfig c;
    c.headless = headless;
    return platform_init(c, error);
}

bool platform_init(const PlatformConfig& cfg, std::string* error) {
    State& s = st();
    // A second init first releases the old window and subsystems, which would otherwise be
    // overwritten and lost.
    if (s.initialised) platform_shutdown();
    s.caption = cfg.caption;
    s.quit = false;
    s.fullscreen = false;
    s.pointer_visible = true;
    s.virtual_ms = 0;
    if (cfg.headless) {
        s.headless = true;
        platform_set_fake_display(cfg.fake_display_w, cfg.fake_display_h);
        // The scale is not chosen from the fake display: 0 means 1 here, giving a 640x480 window.
        int k = cfg.scale > 0 ? cfg.scale : 1;
        s.win_w = canvas_width * k;
        s.win_h = canvas_height * k;
        s.initialised = true;
        gamepad_add_mappings_from_folders();
        gamepad_add_mappings_from_env();
        // Reads the window size, so it has to follow the assignments above.
        update_placement();
        return true;
    }

    s.headless = false;
    // SDL reads this hint when a texture is created, so it must be set before the first present.
    // Nearest sampling keeps pixel edges hard.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    // Keep the desktop as it is when the window loses focus in fullscreen.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
        if (error) *error = std::string("SDL: ") + SDL_GetError();
        // Failed starts go back to headless with initialised still false, so the queries keep
        // answering from stored values.
        s.headless = true;
        return false;
    }
    // Without a real display SDL quietly picks a driver that shows nothing; a run there
    // would go on forever unseen, so it becomes a headless run instead (unless asked for).
    const char* drv = SDL_GetCurrentVideoDriver();
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (drv && (std::strcmp(drv, "offscreen") == 0 || std::strcmp(drv, "dummy") == 0) &&
        !(asked && std::strcmp(asked, drv) == 0)) {
        // Released before the headless init, whose shutdown path would not quit these subsystems.
        // The nested call takes the headless branch, so it goes no deeper.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
        PlatformConfig h = cfg;
        h.headless = true;
        return platform_init(h, error);
    }
    SDL_DisplayMode dm;
    if (SDL_GetDesktopDisplayMode(0, &dm) == 0) {
        s.display_w = dm.w;
        s.display_h = dm.h;
    }
    // The window goes where it can be seen whole: the display less its panels and docks.
    int usable_w = s.display_w, usable_h = s.display_h;
    SDL_Rect ub;
    if (SDL_GetDisplayUsableBounds(0, &ub) == 0 && ub.w > 0 && ub.h > 0) {
        usable_w = ub.w;
        usable_h = ub.h;
    }
    // An explicit scale is taken as it is, even if the window then exceeds the usable area.
    int k = cfg.scale > 0 ? cfg.scale : choose_window_scale(usable_w, usable_h);
    s.window = SDL_CreateWindow(s.caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                canvas_width * k, canvas_height * k, SDL_WINDOW_RESIZABLE);
    if (!s.window) {
        if (error) *error = std::string("SDL window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
        s.headless = true;
        return false;
    }
    s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_ACCELERATED);
    // Machines without a working accelerated renderer still get a picture through the software
    // one.
    if (!s.renderer) s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_SOFTWARE);
    if (!s.renderer) {
        if (error) *error = std::string("SDL renderer: ") + SDL_GetError();
        SDL_DestroyWindow(s.window);
        // Cleared because a dangling pointer would send later queries to a destroyed window.
        s.window = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
        s.headless = true;
        return false;
    }
    // Time zero for platform_ms, taken here so that creating the window does not count as elapsed
    // time.
    s.start_counter = SDL_GetPerformanceCounter();
    s.initialised = true;
    input_sdl_start();
    update_placement();
    return true;
}

void platform_shutdown() {
    State& s = st();
    if (!s.initialised) return;
    if (!s.headless) {
        input_sdl_stop();
        // The texture belongs to the renderer and the renderer to the window, so they go in that
        // order, before the video subsystem is quit.
        if (s.texture) SDL_DestroyTexture(s.texture);
        if (s.renderer) SDL_DestroyRenderer(s.renderer);
        if (s.window) SDL_DestroyWindow(s.window);
        s.texture = nullptr;
        s.renderer = nullptr;
        s.window = nullptr;
        s.tex_w = s.tex_h = 0;
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
    }
    s.headless = true;
    s.initialised = false;
}

bool platform_headless() { return st().headless; }
bool platform_has_window() { return st().window != nullptr; }

// ---- Display and window ----

int display_get_width() {
    State& s = st();
    if (s.window) {
        SDL_DisplayMode dm;
        // SDL returns a negative index on failure; the first display is used then.
        int i = std::max(0, SDL_GetWindowDisplayIndex(s.window));
        if (SDL_GetDesktopDisplayMode(i, &dm) == 0) return dm.w;
    }
    return s.display_w;
}

int display_get_height() {
    State& s = st();
    if (s.window) {
        SDL_DisplayMode dm;
        int i = std::max(0, SDL_GetWindowDisplayIndex(s.window));
        if (SDL_GetDesktopDisplayMode(i, &dm) == 0) return dm.h;
    }
    return s.display_h;
}

namespace {
// Fills r from the display the window is on now. On false, r must not be used, and callers fall
// back to the full display size.
bool usable_bounds(SDL_Rect& r) {
    State& s = st();
    if (!s.window) return false;
    int i = std::max(0, SDL_GetWindowDisplayIndex(s.window));
    return SDL_GetDisplayUsableBounds(i, &r) == 0 && r.w > 0 && r.h > 0;
}
}  // namespace

int display_usable_width() {
    SDL_Rect r;
    return usable_bounds(r) ? r.w : display_get_width();
}

int display_usable_height() {
    SDL_Rect r;
    return usable_bounds(r) ? r.h : display_get_height();
}

void platform_set_fake_display(int w, int h) {
    // Kept at 1 or more, so size arithmetic never sees an empty display. With a window these
    // values serve only as a fallback.
    st().display_w = std::max(1, w);
    st().display_h = std::max(1, h);
}

void window_set_size(int w, int h) {
    State& s = st();
    w = std::max(1, w);
    h = std::max(1, h);
    s.win_w = w;
    s.win_h = h;
    if (s.window) SDL_SetWindowSize(s.window, w, h);
    update_placement();
}

void platform_set_window_is_display(bool on) { st().window_is_display = on; }

int window_get_width() {
    State& s = st();
    // Comes before the window test, so the display size is reported even when the real SDL window
    // is smaller.
    if (s.window_is_display) return display_get_width();
    if (s.window) {
        int w, h;
        SDL_GetWindowSize(s.window, &w, &h);
        return w;
    }
    // The windowed size is left untouched in fullscreen, so leaving it restores the earlier
    // answer.
    return s.fullscreen ? s.display_w : s.win_w;
}

int window_get_height() {
    State& s = st();
    if (s.window_is_display) return display_get_height();
    if (s.window) {
        int w, h;
        SDL_GetWindowSize(s.window, &w, &h);
        return h;
    }
    return s.fullscreen ? s.display_h : s.win_h;
}

void window_center() {
    State& s = st();
    if (s.window) {
        SDL_SetWindowPosition(s.window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        return;
    }
    // A 640x480 window on 1920x1080 goes to 640, 300. A window larger than the display gets a
    // negative position.
    s.win_x = (s.display_w - s.win_w) / 2;
    s.win_y = (s.display_h - s.win_h) / 2;
}

int window_get_x() {
    State& s = st();
    if (s.window) {
        int x, y;
        SDL_GetWindowPosition(s.window, &x, &y);
        return x;
    }
    return s.fullscreen ? 0 : s.win_x;
}

int window_get_y() {
    State& s = st();
    if (s.window) {
        int x, y;
        SDL_GetWindowPosition(s.window, &x, &y);
        return y;
    }
    return s.fullscreen ? 0 : s.win_y;
}

void window_set_caption(const std::string& caption) {
    st().caption = caption;
    if (st().window) SDL_SetWindowTitle(st().window, caption.c_str());
}

std::string window_get_caption() { return st().caption; }

void window_set_fullscreen(bool on) {
    State& s = st();
    s.fullscreen = on;
    if (s.window) SDL_SetWindowFullscreen(s.window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    update_placement();
}

bool window_get_fullscreen() {
    State& s = st();
    // Asks SDL rather than the stored flag. The desktop flag includes the plain fullscreen bit, so
    // either mode counts.
    if (s.window) return (SDL_GetWindowFlags(s.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    return s.fullscreen;
}

void platform_show_pointer(bool visible) {
    st().pointer_visible = visible;
    apply_pointer();
}

bool platform_pointer_visible() { return st().pointer_visible; }

// Expects w * h tightly packed pixels. They are copied to a streaming texture, which is scaled
// into the window by present_rect; the texture is kept until the canvas size changes.
void platform_present(const uint32_t* argb, int w, int h) {
    State& s = st();
    if (!s.window || !s.renderer || !argb || w <= 0 || h <= 0) return;
    if (!s.texture || s.tex_w != w || s.tex_h != h) {
        if (s.texture) SDL_DestroyTexture(s.texture);
        s.texture = SDL_CreateTexture(s.renderer, SDL_PIXELFORMAT_ARGB8888,
                                      SDL_TEXTUREACCESS_STREAMING, w, h);
        // The pointer is null now, so this frame is dropped and the next call tries again.
        if (!s.texture) return;
        s.tex_w = w;
        s.tex_h = h;
    }
    const uint32_t* src = argb;
    if (cursor_get_sprite() >= 0) {
        // The cursor is drawn on a copy, which keeps it out of the caller's canvas. The buffer is
        // reused between frames.
        s.scratch.assign(argb, argb + size_t(w) * size_t(h));
        cursor_draw_onto(s.scratch.data(), w, h);
        src = s.scratch.data();
    }
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(s.texture, nullptr, &pixels, &pitch) == 0) {
        // The window shows the picture opaque whatever the canvas's alpha says.
        for (int y = 0; y < h; ++y) {
            // Pitch is in bytes and may be wider than w * 4, so each row is addressed separately.
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) +
                                                    size_t(y) * size_t(pitch));
            const uint32_t* in = src + size_t(y) * size_t(w);
            for (int x = 0; x < w; ++x) row[x] = in[x] | 0xff000000u;
        }
        SDL_UnlockTexture(s.texture);
    }
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(s.renderer, &ow, &oh);
    PresentRect r = present_rect(ow, oh, w, h);
    SDL_Rect dst{r.x, r.y, r.w, r.h};
    // Black fills the letterbox bars around the picture.
    SDL_SetRenderDrawColor(s.renderer, 0, 0, 0, 255);
    SDL_RenderClear(s.renderer);
    SDL_RenderCopy(s.renderer, s.texture, nullptr, &dst);
    SDL_RenderPresent(s.renderer);
    // The sprite cursor may have been set or cleared since the last frame, so the pointer is
    // settled again.
    apply_pointer();
}

// ---- Events ----

void platform_pump() {
    State& s = st();
    // Headless runs poll nothing; there the quit flag is raised only by platform_request_quit.
    if (!s.initialised || s.headless) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) {
            // Only noted here, so the caller decides when to stop and can still clear the request.
            s.quit = true;
        } else if (e.type == SDL_WINDOWEVENT) {
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                e.window.event == SDL_WINDOWEVENT_RESIZED)
                update_placement();
        } else {
            input_sdl_event(e);
        }
    }
}

bool platform_quit_requested() { return st().quit; }
void platform_request_quit() { st().quit = true; }
void platform_clear_quit_request() { st().quit = false; }

// ---- Time ----

double platform_ms() {
    State& s = st();
    if (s.headless || !s.initialised) return s.virtual_ms;
    uint64_t now = SDL_GetPerformanceCounter();
    return double(now - s.start_counter) * 1000.0 / double(SDL_GetPerformanceFrequency());
}

void platform_advance_virtual_ms(double ms) {
    // Rejects negative and NaN steps, so virtual time never goes back.
    if (ms > 0) st().virtual_ms += ms;
}

FramePacer::FramePacer(double fps, bool headless) : fps_(fps > 0 ? fps : 30), headless_(headless) {}

// Computed from the frame number, not by adding rounded periods. At 1000000 ticks a second and 30
// fps, frame 3 is due at 100000, where three periods of 33333 would give 99999.
uint64_t FramePacer::deadline(const Schedule& s, uint64_t freq, double fps) {
    if (!(fps > 0)) fps = 30;
    return s.origin + uint64_t(static_cast<long double>(s.frame) * freq / fps);
}

// Counts the frame first, then compares its deadline with now. A frame that is late but within the
// limit gets no sleep, so the following ones catch up. At 1000000 ticks, 30 fps and a limit of 4,
// up to 133332 ticks late is tolerated.
FramePacer::Step FramePacer::advance(Schedule& s, uint64_t now, uint64_t freq, double fps,
                                     int max_lag_frames) {
    if (!(fps > 0)) fps = 30;
    s.frame += 1;
    uint64_t due = deadline(s, freq, fps);
    Step st;
    uint64_t period = uint64_t(static_cast<long double>(freq) / fps);
    if (now > due && now - due > period * uint64_t(std::max(0, max_lag_frames))) {
        // Far behind (a stall, a debugger, a dragged window): start again from now
        // instead of running a burst of frames to catch up.
        s.origin = now;
        s.frame = 0;
        st.resync = true;
        return st;
    }
    st.sleep_ticks = due > now ? due - now : 0;
    return st;
}

// Needs the speed the frames were counted at. Frame 60 at 30 fps lies 2 s after the origin; read
// at 60 fps it would lie at 1 s and the schedule would jump.
void FramePacer::rebase(Schedule& s, uint64_t freq, double fps) {
    s.origin = deadline(s, freq, fps);
    s.frame = 0;
}

void FramePacer::set_speed(double fps) {
    if (!(fps > 0) || fps == fps_) return;
    // Has to happen before fps_ is replaced. Without a started schedule there is nothing to move,
    // and headless runs keep none.
    if (started_ && !headless_) rebase(sched_, SDL_GetPerformanceFrequency(), fps_);
    fps_ = fps;
}

void FramePacer::wait() {
    if (headless_) {
        // Returns at once, having moved the clock by one period, 33.3 ms at 30 fps.
        platform_advance_virtual_ms(1000.0 / fps_);
        return;
    }
    uint64_t freq = SDL_GetPerformanceFrequency();
    uint64_t now = SDL_GetPerformanceCounter();
    if (!started_) {
        started_ = true;
        // The schedule begins at the first wait, so loading time before it is not taken for lag.
        sched_ = Schedule{now, 0};
    }
    Step step = advance(sched_, now, freq, fps_);
    if (step.resync) ++resyncs_;
    if (step.sleep_ticks == 0) return;
    uint64_t until = now + step.sleep_ticks;
    // Coarse sleeps while far from the deadline, then yield to land on it closely.
    for (;;) {
        uint64_t t = SDL_GetPerformanceCounter();
        if (t >= until) break;
        double left_ms = double(until - t) * 1000.0 / double(freq);
        // Sleeps about 1 ms short because SDL_Delay can overshoot: with 10.4 ms left it asks for
        // 9. Within the last 2 ms a delay of 0 only yields.
        SDL_Delay(left_ms > 2.0 ? Uint32(left_ms - 1.0) : 0);
    }
}

// ---- Process ----

std::string platform_getenv(const std::string& name, const std::string& def) {
    const char* v = std::getenv(name.c_str());
    // A variable that is set but empty gives an empty string, not the default.
    return v ? std::string(v) : def;
}

void set_launch_parameters(std::vector<std::string> params, const std::string& program) {
    params.insert(params.begin(), program);
    st().params = std::move(params);
}

int launch_parameter_count() { return int(st().params.size()); }

std::string launch_parameter(int i) {
    const auto& p = st().params;
    return i >= 0 && i < int(p.size()) ? p[size_t(i)] : std::string();
}

std::string language_from_locale(const std::string& locale) {
    std::string code;
    for (char c : locale) {
        if (c == '_' || c == '.' || c == '@' || c == '-') break;
        // Any other non-letter before a separator makes the whole name unusable: "ja_JP" gives
        // "ja", but "j4" gives "en".
        if (!std::isalpha(static_cast<unsigned char>(c))) return "en";
        code += char(std::tolower(static_cast<unsigned char>(c)));
    }
    // "C" and "POSIX" carry no language.
    if (code.size() < 2 || code.size() > 3 || code == "posix") return "en";
    return code;
}

std::string platform_language() {
    // The locale variables in the order the C library honours them.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        std::string v = platform_getenv(var);
        // The first non-empty variable decides, even if it names no language: LC_ALL=C with
        // LANG=ja_JP.UTF-8 gives "en".
        if (!v.empty()) return language_from_locale(v);
    }
    return "en";
}

bool platform_is_debug_run() {
    State& s = st();
    // An explicit setting beats the environment, where an empty value or "0" means off and
    // anything else means on.
    if (s.debug_run >= 0) return s.debug_run == 1;
    std::string v = platform_getenv("VELMORISE_DEBUG");
    return !v.empty() && v != "0";
}

void platform_set_debug_run(bool on) { st().debug_run = on ? 1 : 0; }

// ---- Small system services ----

void platform_set_clipboard(const std::string& text) {
    // Kept even with a window, as the answer when the system clipboard holds no text.
    st().clipboard = text;
    if (st().window) SDL_SetClipboardText(text.c_str());
}

std::string platform_get_clipboard() {
    if (st().window && SDL_HasClipboardText()) {
        char* t = SDL_GetClipboardText();
        std::string out = t ? t : "";
        // SDL allocated this string, so it is released with SDL_free once copied.
        SDL_free(t);
        return out;
    }
    return st().clipboard;
}

std::string platform_get_string(const std::string& prompt, const std::string& def) {
    // No text-entry dialog on this platform: the tools get their default.
    std::fprintf(stderr, "prompt: %s (using \"%s\")\n", prompt.c_str(), def.c_str());
    return def;
}

void platform_show_error(const std::string& text) {
    std::fprintf(stderr, "error: %s\n", text.c_str());
    if (st().window)
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, st().caption.c_str(), text.c_str(),
                                 st().window);
}

int cpu_cores_usable() {
#if defined(__linux__)
    cpu_set_t set;
    CPU_ZERO(&set);
    // The call can fail, for instance when the machine has more processors than the set can hold;
    // the count below is used then.
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
#endif
    // hardware_concurrency may return 0 when the count is unknown.
    return int(std::max(1u, std::thread::hardware_concurrency()));
}

}  // namespace eng
