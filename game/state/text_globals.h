// Globals introduced by the localisation layer (everything with a new-game default lives in
// CoreGlobals). The language and its tables are eng::Value so "not built yet" is undefined,
// which is how the start-up tells a first initialisation from a restart.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/base/reflect.h"
#include "engine/base/value.h"

#define TEXTGLOBALS_FIELDS(X)                                                                      \
    X(eng::Value, lang, {}) /* "en", "ja", ...; undefined before the first init */                 \
    X(eng::Value, lang_loaded, {}) /* code the tables were built for */                            \
    X(eng::Value, lang_map, {}) /* key -> translated text */                                       \
    X(eng::Value, lang_missing_map, {}) /* keys looked up and not found since the last rebuild */  \
    X(eng::Value, font_map, {}) /* font key -> font id */                                          \
    X(eng::Value, vorbl_sprite_map, {}) /* sprite name -> sprite id */                             \
    X(eng::Value, vorbl_sound_map, {}) /* always empty */                                          \
    X(eng::Value, vorbl_stack, {}) /* element 0 counts the values above it */                      \
    X(double, vorbl_max_depth, 0)                                                                  \
    X(double, vorbl_cursor_y, 0)

struct TextGlobals {
    VEL_FIELDS(TextGlobals, TEXTGLOBALS_FIELDS)
};
