// The localisation layer: the language, its key table, the fonts and sprites per language,
// the language part of true_config.ini and a few small utilities carrying the same prefix.
#pragma once
#include <string>
#include <vector>

#include "engine/core/instance.h"
#include "engine/base/value.h"

// The text shown for a key the language table lacks.
inline constexpr const char* missing_string = "--missing-string--";

void scr_trel_init_localization();
void scr_trel_lang_load();
// A JSON file of the data directory as a map; a missing or unreadable file gives an empty map.
eng::Value scr_trel_load_map_json(const std::string& path);
std::string scr_trel_get_lang_string(const std::string& key);
std::string scr_trel_get_subst_string(const std::string& text,
                                      const std::vector<std::string>& values);
int scr_trel_get_font(const std::string& key);
void scr_trel_set_draw_font(const std::string& key);
int scr_trel_get_sprite(const std::string& name);
double scr_trel_get_sound(const std::string& name);
bool is_english();
// The current language code ("en" before the first initialisation).
std::string lang_code();
template <class T>
T langopt(const T& english, const T& japanese) {
    return lang_code() == "ja" ? japanese : english;
}
inline std::string langopt(const char* english, const char* japanese) {
    return lang_code() == "ja" ? std::string(japanese) : std::string(english);
}
void scr_change_language();
void scr_trel_draw_text_outline(double x, double y, const std::string& text);
void scr_trel_add_menu_item(eng::Value& list, const eng::Value& type, const eng::Value& item,
                            const eng::Value& name);
double scr_trel_draw_menu(const eng::Value& list, double x, double y, double vspacing,
                          const std::vector<double>& selection, int depth, int menu_depth);
void scr_trel_push(const std::vector<eng::Value>& values);
eng::Value scr_trel_pop();  // throws std::runtime_error("stack empty") on an empty stack
bool scr_trel_is_digit(const std::string& c);
inline void scr_trel_debug(const eng::Value&) {}
void UNUSED(eng::Instance& self);

// The 28 sprite names that have words drawn into them, and whether one picture serves both
// languages.
struct LocalisedSprite {
    const char* name;
    bool same_in_both;
};
const std::vector<LocalisedSprite>& localised_sprites();
// The six font keys.
const std::vector<std::string>& font_keys();
// The catalogue name of a font key's font in a language.
std::string font_name(const std::string& key, bool japanese);

// Hides room decoration made for another language; acts once, at its creation.
class obj_trel_lang_helper : public eng::Instance {
    VEL_OBJECT(obj_trel_lang_helper, eng::Instance)
public:
    void create() override;
    void draw() override {}
};
// The language code a layer or sprite name carries ("" for none).
std::string lang_tag_of(const std::string& name);
