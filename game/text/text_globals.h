// Globals introduced by the localisation layer (everything with a new-game default lives in
// CoreGlobals). The language and its tables are eng::Value so "not built yet" is undefined,
// which is how the start-up tells a first initialisation from a restart.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/reflect.h"
#include "engine/core/value.h"

struct TextGlobals {
    eng::Value lang;              // "en", "ja", ...; undefined before the first init
    eng::Value lang_loaded;       // code the tables were built for
    eng::Value lang_map;          // key -> translated text
    eng::Value lang_missing_map;  // keys looked up and not found since the last rebuild
    eng::Value font_map;          // font key -> font id
    eng::Value vorbl_sprite_map;  // sprite name -> sprite id
    eng::Value vorbl_sound_map;   // always empty
    eng::Value vorbl_stack;       // element 0 counts the values above it
    double vorbl_max_depth = 0;
    double vorbl_cursor_y = 0;

    template <class G>
    static void reflect(eng::FieldTable& t) {
        using T = TextGlobals;
        eng::add_field<G>(t, "lang", &T::lang);
        eng::add_field<G>(t, "lang_loaded", &T::lang_loaded);
        eng::add_field<G>(t, "lang_map", &T::lang_map);
        eng::add_field<G>(t, "lang_missing_map", &T::lang_missing_map);
        eng::add_field<G>(t, "font_map", &T::font_map);
        eng::add_field<G>(t, "vorbl_sprite_map", &T::vorbl_sprite_map);
        eng::add_field<G>(t, "vorbl_sound_map", &T::vorbl_sound_map);
        eng::add_field<G>(t, "vorbl_stack", &T::vorbl_stack);
        eng::add_field<G>(t, "vorbl_max_depth", &T::vorbl_max_depth);
        eng::add_field<G>(t, "vorbl_cursor_y", &T::vorbl_cursor_y);
    }
};
