// Stand-ins for the inventory until it is built: each says so once. The list operations keep
// the packed lists the rest of the game reads, so a story step that gives or takes an item
// still leaves the lists as the inventory would; the item text is the chest's plain line.
#include "engine/core/diag.h"
#include "game/core/globals.h"
#include "game/items/items.h"
#include "game/text/msg.h"

namespace {
void remove_packed(auto& arr, size_t n, double id) {
    for (size_t i = 0; i < n && i < arr.size(); ++i) {
        if (arr[i] != id) continue;
        for (size_t j = i; j + 1 < n; ++j) arr[j] = arr[j + 1];
        arr[n - 1] = 0;
        return;
    }
}
void add_packed(auto& arr, size_t n, double id) {
    for (size_t i = 0; i < n && i < arr.size(); ++i)
        if (arr[i] == 0) {
            arr[i] = id;
            return;
        }
}
}  // namespace

void scr_weaponinfo_mine() { eng::report_not_built("scr_weaponinfo_mine"); }
void scr_armorinfo_mine() { eng::report_not_built("scr_armorinfo_mine"); }
void scr_iteminfo_all() { eng::report_not_built("scr_iteminfo_all"); }
void scr_spellinfo_all() { eng::report_not_built("scr_spellinfo_all"); }

double scr_keyitemcheck(double) {
    eng::report_not_built("scr_keyitemcheck");
    return 0;
}
double scr_litemcheck(double) {
    eng::report_not_built("scr_litemcheck");
    return 0;
}
void scr_litemremove(double id) {
    eng::report_not_built("scr_litemremove");
    remove_packed(global.litem, 8, id);
}
void scr_keyitemremove(double id) {
    eng::report_not_built("scr_keyitemremove");
    remove_packed(global.keyitem, 12, id);
}
void scr_itemremove(double id) {
    eng::report_not_built("scr_itemremove");
    remove_packed(global.item, 12, id);
}
void scr_keyitemget(double id) {
    eng::report_not_built("scr_keyitemget");
    add_packed(global.keyitem, 12, id);
}
void scr_litemget(double id) {
    eng::report_not_built("scr_litemget");
    add_packed(global.litem, 8, id);
}

std::string scr_itemget_anytype_text(eng::Instance&, double, const std::string&) {
    eng::report_not_built("scr_itemget_anytype_text");
    return stringsetloc("* (It went into your pocket.)/%", "obj_treasure_room_got_0");
}

void scr_become_dark() { eng::report_not_built("scr_become_dark"); }
void scr_become_light() { eng::report_not_built("scr_become_light"); }
