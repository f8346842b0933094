/*
 * Answers platform questions from the engine's platform kind, the build target and the SteamDeck
 * environment variable, and builds the window caption.
 */
#include "game/core/caption.h"

#include "engine/core/world.h"
#include "engine/platform/console.h"
#include "engine/platform/platform.h"
#include "game/state/globals.h"

bool scr_is_switch_os() { return eng::platform_kind() == eng::PlatformKind::switch_; }
bool onSteamDeck() {
    if (!global.steamdeck.is_number()) global.steamdeck = eng::platform_getenv("SteamDeck") == "1";
    return global.steamdeck.truthy();
}
bool scr_is_valid_mic_platform() {
#if defined(_WIN32) || defined(__APPLE__)
    return !eng::is_console() && !onSteamDeck();
#else
    return false;
#endif
}
// The caption follows global.chapter, whatever text is passed.
void scr_windowcaption(const std::string&) {
    eng::window_set_caption("VELMORISE Chapter " + eng::number_to_string(global.chapter));
}
