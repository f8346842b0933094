// The dark-world field controller: brings the followers in at room start, runs the field
// menu (the top row of choices and the party panel) and shows the panel when others ask.
#pragma once
#include <array>
#include <string>

#include "engine/core/instance.h"
#include "game/items/items.h"

#define OBJ_DARKCONTROLLER_FIELDS(X)         \
    X(bool, followers_pending, false)        \
    X(double, charcon, 0)                    \
    X(double, drawchar, 0)                   \
    X(double, tp, 0)                         \
    X(double, tpy, 0)                        \
    X(double, bp, 0)                         \
    X(double, bpy, 0)                        \
    X(double, chartotal, 0)                  \
    X((std::array<double, 4>), havechar, {}) \
    X((std::array<double, 4>), charpos, {})  \
    X((std::array<double, 4>), hpcolor, {})  \
    X((std::array<double, 4>), mmy, {})      \
    X(double, bcolor, 0)                     \
    X(double, xx, 0)                         \
    X(double, yy, 0)                         \
    X(double, bpoff, 0)                      \
    X(double, deschaver, 0)                  \
    X(double, onebuffer, 0)                  \
    X(double, twobuffer, 0)                  \
    X(double, threebuffer, 0)                \
    X(double, upbuffer, 0)                   \
    X(double, downbuffer, 0)                 \
    X(double, movenoise, 0)                  \
    X(double, selectnoise, 0)                \
    X(double, cancelnoise, 0)                \
    X(double, cur_jewel, 0)                  \
    X(double, menusiner, 0)                  \
    X((std::array<double, 2>), pagemax, {})  \
    X(double, dograndom, 0)                  \
    X(double, selected_border, 0)            \
    X(double, menu_sprite, -1)               \
    X(std::string, autorun_text, {})         \
    X(std::string, back_text, {})            \
    X(double, hold_up, 0)                    \
    X(double, hold_down, 0)                  \
    X(double, control_select_con, 0)         \
    X(double, new_key, -1)                   \
    X(double, new_gamepad_key, -1)           \
    X(double, control_flash_timer, 0)        \
    X(double, controls_quitmenu, 0)          \
    X(double, keys_unsaved_timer, 0) /* frames left of the "not saved" notice */ \
    X(double, sndbuffer, 0)                  \
    X(double, check_border, 0)               \
    X(double, border_select, 0)              \
    X((std::array<std::string, 3>), border_options, {})  \
    X((std::array<double, 16>), gamepad_controls, {})

class obj_darkcontroller : public eng::Instance {
    VEL_OBJECT(obj_darkcontroller, eng::Instance)
public:
    VEL_FIELDS(obj_darkcontroller, OBJ_DARKCONTROLLER_FIELDS)

    void create() override;
    void step() override;
    void draw() override;

    // Counts the party into chartotal, havechar and charpos.
    void count_party();
    // The followers behind the player; false while there is no player yet.
    bool make_followers();

    // What the EQUIP page draws: the bags and what each character wears.
    WeaponBagCache weapon_bag{};
    ArmorBagCache armor_bag{};
    WornCache worn{};
    void refresh_equip_caches();
    // The ITEM page's line at the top of the screen: the description or the toss question.
    const std::string& item_top_line() const;

private:
    // The ITEM page redraws its texts every frame into these, so an open page asks the heap
    // for nothing once each has held its longest line.
    std::array<std::string, 12> key_names_;
    mutable std::string top_text_, top_line_;

    void top_row();
    void item_pages();
    void draw_item_page();
    void use_chosen();
    void manual_scene();
    void equip_pages();
    void draw_equip_page();
    void power_pages();
    void draw_power_page();
    void config_pages();
    void draw_config_page();
    void apply_binding();
    void slide_strips();
    void draw_top_row();
    void draw_panel();
};

// Closes the dark menu; the caller decides what global.interact becomes.
void scr_closemenu();

// Strip heights toward a target, one frame: the curve the panel and top strip slide along.
double menu_strip_grow(double h, double target);
double menu_strip_shrink(double h, double rounding_from);

// One icon of the item-icon sheet at scale 2, in the drawing colour.
void draw_item_icon(double x, double y, double frame);

// Keeps the two armor lists on one row.
void scr_dmenu_armor_selection_match();

// The EQUIP page's stats for the chosen member: the sums, or what they would become with the
// highlighted row when the member may wear it.
struct EquipPreview {
    bool may = false;
    std::array<double, 3> value{}, diff{};
};
EquipPreview equip_preview(int page);

// The cursor of a page of the dark menu (its row in global.submenucoord).
double& cur(int page);
