// The pages of the paged menu. The creator sets `type` (and `subtype`) in the step it makes
// the page: 1 item fusion at the smith, 2 dojo challenges, 3 recruits, 4 item storage,
// 5 jukebox. The page sets its sub-menus up in its first step and acts on the results the
// paged menu leaves each step.
#pragma once
#include <array>
#include <string>

#include "game/menus/obj_custommenu.h"

#define OBJ_FUSIONMENU_FIELDS(X)          \
    X(double, jp, 0)                      \
    X(double, squished, 0.5)              \
    X(double, animer, 0)                  \
    X(std::string, songPlaying, " ")      \
    X(std::string, songPlayingName, " ")  \
    X(std::string, chosenSongName, " ")   \
    X(double, songCount, 0)               \
    X(double, tickerTimer, 0)             \
    X(double, ch2_allrecruited, 0)        \
    X(double, zinkatRecruited, 0)         \
    X(double, alternateMenu, 0)           \
    X(double, allrecruits, 0)             \
    X(double, fusioncount, 0)             \
    X(double, xx, 0)                      \
    X(double, yy, 0)                      \
    X(double, customxy, 0)

struct FusionEntry {
    double ingredient[2] = {0, 0};
    std::string ingredienttype[2] = {"item", "item"};
    std::string ingredientname[2] = {"--", "--"};
    double have[2] = {0, 0};
    double result = 0;
    std::string resulttype = "item";
    std::string resultname = "--", topcomment = "--", desc;
    double canmake = 0;
};

struct DojoRow {
    std::string name, topcomment, prizename, prizetype;
    double prizevalue = 0, flag = 0, encounter = 0, ambush = 0;
};

struct RecruitEntry {
    double id = 0, sprite = -1, spritex = 0, spritey = 0, chapter = 0;
    std::string name, desc, like, dislike, element, level;
    double attack = 0, defense = 0, countcurrent = 0, countmax = 1, full = 0, placeable = 0;
};

constexpr int fusion_recipes = 6;
constexpr int jukebox_songs = 18;
constexpr int recruit_rows = 50;

class obj_fusionmenu : public obj_custommenu {
    VEL_OBJECT(obj_fusionmenu, obj_custommenu)
public:
    VEL_FIELDS(obj_fusionmenu, OBJ_FUSIONMENU_FIELDS)

    std::array<FusionEntry, fusion_recipes> fusion{};
    std::array<DojoRow, 5> dojo{};
    std::array<double, 12> menuitemid{};
    std::array<std::string, 12> menuitemname{}, menuitemdesc{};
    std::array<double, 48> pocketitemid{};
    std::array<std::string, 48> pocketitemname{}, pocketitemdesc{};
    std::array<std::string, jukebox_songs> songOgg{}, songName{};
    std::array<RecruitEntry, recruit_rows> recruit{};
    std::array<double, 4> cafenpc{-4, -4, -4, -4};

    void create() override;
    void step() override;
    void draw() override;

    // Appends recipe n (1-6, anything else is recipe 1) to the fusion page's list.
    void scr_fusion_queue(int n);
    // Rebuilds the storage page's caches and both of its lists.
    void scr_custommenu_item_info_refresh();
    void scr_musicmenu_songadd(const std::string& file, const std::string& title);

private:
    void setup_fusion();
    void setup_dojo();
    void setup_recruits();
    void setup_storage();
    void setup_jukebox();
    void handle_fusion();
    void handle_dojo();
    void handle_recruits(double menu_before);
    void handle_storage();
    void handle_jukebox();
    void draw_fusion();
    void draw_dojo();
    void draw_recruits();
    void draw_storage();
    void draw_jukebox();
    int storage_slots() const;
};

// The recipe table: ingredients, their kinds, the result and its effect label.
struct FusionRecipe {
    double ingredient1;
    const char* type1;
    double ingredient2;
    const char* type2;
    double result;
    const char* resulttype;
    const char* desc;
};
const FusionRecipe& scr_fusion_info(int n);

// The jukebox's ticker: 20 characters of the chosen entry, still for 60 frames after a
// choice and then one character further every 3 frames.
std::string jukebox_ticker(const std::string& chosen, double timer);

// Where the dojo page's rows stand as the flags are now (names, prizes, locks).
std::array<DojoRow, 5> dojo_table();
