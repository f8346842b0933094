/*
 * Adds, removes and counts the things the party carries, which are kept as ids in global lists
 * where 0 means an empty slot. Items and key items are 12-slot lists closed up by shifting;
 * weapons and armors are 48-slot bags that take new entries at the front. Besides their return
 * values, the functions leave results such as noroom, haveit or removed as fields on the calling
 * instance, and a null instance drops them. After a change to one of these lists the derived names
 * and records are rebuilt, so the list has to be written first and refreshed second.
 */
#include <array>
#include <cmath>

#include "game/core/flags.h"
#include "game/state/globals.h"
#include "game/items/items.h"
#include "game/text/msg.h"

namespace {

constexpr size_t list_slots = 12;  // entry 12 of item and keyitem is the end mark
constexpr size_t bag_slots = 48;
// Any value but 0 would do for the search in first_free, which must not take the end mark for an
// empty slot.
constexpr double end_mark = 999;

size_t storage_slots() {
    const double n = global.flag[storagesize];
    // Written as a negation so that NaN also counts as no storage.
    if (!(n > 0)) return 0;
    // The flag may ask for more slots than the array has, so the array's size is the upper limit.
    return size_t(std::min<double>(n, double(global.pocketitem.size())));
}

// Returns 1 or 0 for held or not held; the real number of copies goes to the instance as
// itemcount. With n at 0 it reports nothing held.
template <size_t N>
double count_in(const std::array<double, N>& list, size_t n, double id, eng::Instance* self) {
    double count = 0;
    for (size_t s = 0; s < n && s < N; ++s)
        if (list[s] == id) ++count;
    const double have = count > 0 ? 1 : 0;
    leave_result(self, "haveit", have);
    leave_result(self, "itemcount", count);
    return have;
}

// Writes the fill value into the end mark and moves every later slot down one.
void shift(std::array<double, 13>& list, double slot, double fill) {
    // The fill value enters at the end and so lands in slot 11 after the move. Shifting 5, 8, 3
    // from slot 0 with fill 0 gives 8, 3 and closes the gap; slots before the given one stay as
    // they are.
    list[list_slots] = fill;
    if (!(slot >= 0)) slot = 0;
    for (size_t s = size_t(slot); s < list_slots; ++s) list[s] = list[s + 1];
}

// The first empty slot before the end mark, or -1 when the list is full.
int first_free(std::array<double, 13>& list) {
    // A shift leaves its fill value in the end mark, often 0. Without this reset a full list would
    // seem to have an empty slot at index 12.
    list[list_slots] = end_mark;
    for (size_t s = 0; s <= list_slots; ++s)
        if (list[s] == 0) return int(s);
    return -1;
}

// New first, the others after it in their order, gaps closed; false when the bag is full.
bool bag_add(std::array<double, 48>& bag, double id) {
    // One entry longer than the bag, because a full bag puts its 48 ids after the new one and
    // reaches index 48.
    std::array<double, bag_slots + 1> temp{};
    temp[0] = id;
    size_t n = 0;
    for (double v : bag)
        if (v != 0) temp[++n] = v;
    // n counts the ids that were already there. The bag has not been written yet, so a refused id
    // leaves it unchanged.
    if (n >= bag_slots) return false;
    for (size_t s = 0; s < bag_slots; ++s) bag[s] = s <= n ? temp[s] : 0;
    return true;
}

// Clears the first match and leaves a gap; the others keep their slots until the next bag_add
// closes it. A second copy of the same id stays.
void bag_remove(std::array<double, 48>& bag, double id) {
    for (double& v : bag)
        if (v == id) {
            v = 0;
            return;
        }
}

// The derived lists live on an instance, so without one there is nothing to rebuild. The same
// holds for armors and key items below.
void refresh_weapons(eng::Instance* self) {
    if (self) scr_weaponinfo_all(*self);
}
void refresh_armors(eng::Instance* self) {
    if (self) scr_armorinfo_all(*self);
}
void refresh_keyitems(eng::Instance* self) {
    if (self) scr_keyiteminfo_all(*self);
}

void item_get(eng::Instance* self, double id) {
    // Both results are cleared first, so that a value from an earlier call cannot be read as the
    // outcome of this one.
    leave_result(self, "noroom", 0);
    leave_result(self, "_pocketed", 0);
    const int s = first_free(global.item);
    if (s >= 0 && size_t(s) < list_slots) {
        global.item[size_t(s)] = id;
    } else {
        // Storage is tried when the carried list is full. Its first empty slot takes the id and
        // _pocketed tells the caller where it went; noroom stays 1 if storage is full too or has
        // no slots.
        double noroom = 1;
        for (size_t p = 0; p < storage_slots(); ++p)
            if (global.pocketitem[p] == 0) {
                global.pocketitem[p] = id;
                leave_result(self, "_pocketed", 1);
                noroom = 0;
                break;
            }
        leave_result(self, "noroom", noroom);
    }
    // The cached names and prices follow the slots of global.item, so they are rebuilt after each
    // attempt.
    scr_iteminfo_all();
}

void keyitem_get(eng::Instance* self, double id) {
    // There is no storage to fall back on for key items: a full list means noroom is 1 and the id
    // is not kept.
    const int s = first_free(global.keyitem);
    const bool room = s >= 0 && size_t(s) < list_slots;
    if (room) global.keyitem[size_t(s)] = id;
    leave_result(self, "noroom", room ? 0 : 1);
    refresh_keyitems(self);
}

void item_remove(eng::Instance* self, double id) {
    leave_result(self, "removed", 0);
    // The count also leaves haveit and itemcount on the instance, with the numbers from before the
    // removal.
    if (count_in(global.item, list_slots, id, self) == 0) return;
    for (size_t s = 0; s < list_slots; ++s)
        if (global.item[s] == id) {
            // Goes through scr_itemshift and not the bare shift, so that the cached names, prices
            // and menu names move with the slots. The loop stops after one copy.
            scr_itemshift(double(s), 0);
            break;
        }
    leave_result(self, "removed", 1);
}

void keyitem_remove(eng::Instance* self, double id) {
    leave_result(self, "removed", 0);
    if (count_in(global.keyitem, list_slots, id, self) == 0) return;
    for (size_t s = 0; s < list_slots; ++s)
        if (global.keyitem[s] == id) {
            // The refresh must follow the shift, or the instance would keep descriptions for the
            // old order.
            shift(global.keyitem, double(s), 0);
            refresh_keyitems(self);
            break;
        }
    leave_result(self, "removed", 1);
}

}  // namespace

// ---- Tests ----
double scr_itemcheck(eng::Instance& self, double id) {
    return count_in(global.item, list_slots, id, &self);
}
double scr_itemcheck(double id) { return count_in(global.item, list_slots, id, nullptr); }
double scr_itemcheck_pocket(eng::Instance& self, double id) {
    return count_in(global.pocketitem, storage_slots(), id, &self);
}
// Adds up both lists before leaving the results; two calls to count_in would overwrite the first
// itemcount with the second.
double scr_itemcheck_inventory_and_pocket(eng::Instance& self, double id) {
    double n = 0;
    for (size_t s = 0; s < list_slots; ++s) n += global.item[s] == id;
    for (size_t s = 0; s < storage_slots(); ++s) n += global.pocketitem[s] == id;
    const double have = n > 0 ? 1 : 0;
    leave_result(&self, "haveit", have);
    leave_result(&self, "itemcount", n);
    return have;
}
double scr_keyitemcheck(eng::Instance& self, double id) {
    return count_in(global.keyitem, list_slots, id, &self);
}
double scr_keyitemcheck(double id) { return count_in(global.keyitem, list_slots, id, nullptr); }
double scr_weaponcheck_inventory(eng::Instance& self, double id) {
    return count_in(global.weapon, bag_slots, id, &self);
}
double scr_armorcheck_inventory(eng::Instance& self, double id) {
    return count_in(global.armor, bag_slots, id, &self);
}
double scr_armorcheck_equipped(double character, double id) {
    // Out-of-range and NaN characters wear nothing, which also keeps the array index valid.
    if (!(character >= 0 && character < double(global.chararmor1.size()))) return 0;
    const size_t c = size_t(character);
    // Yields 0, 1 or 2, since the same armor can be worn in both slots.
    return double(global.chararmor1[c] == id) + double(global.chararmor2[c] == id);
}
double scr_armorcheck_equipped_party(double id) {
    double n = 0;
    for (double c : global.char_)
        if (c != 0) n += scr_armorcheck_equipped(c, id);
    return n;
}
double scr_getitemspace(const std::string& kind) {
    // Answers for the kind "pocket" alone, with the number of empty slots in global.item; other
    // kinds give 0.
    if (kind != "pocket") return 0;
    double n = 0;
    for (size_t s = 0; s < list_slots; ++s) n += global.item[s] == 0;
    return n;
}

// ---- Changes ----
void scr_itemget(eng::Instance& self, double id) { item_get(&self, id); }
void scr_itemget(double id) { item_get(nullptr, id); }
void scr_keyitemget(eng::Instance& self, double id) { keyitem_get(&self, id); }
void scr_keyitemget(double id) { keyitem_get(nullptr, id); }

void scr_weaponget(eng::Instance& self, double id) {
    leave_result(&self, "noroom", bag_add(global.weapon, id) ? 0 : 1);
    refresh_weapons(&self);
}
void scr_armorget(eng::Instance& self, double id) {
    leave_result(&self, "noroom", bag_add(global.armor, id) ? 0 : 1);
    refresh_armors(&self);
}

void scr_itemremove(eng::Instance& self, double id) { item_remove(&self, id); }
void scr_itemremove(double id) { item_remove(nullptr, id); }
void scr_keyitemremove(eng::Instance& self, double id) { keyitem_remove(&self, id); }
void scr_keyitemremove(double id) { keyitem_remove(nullptr, id); }

void scr_weaponremove(eng::Instance& self, double id) {
    bag_remove(global.weapon, id);
    refresh_weapons(&self);
}
void scr_armorremove(eng::Instance& self, double id) {
    bag_remove(global.armor, id);
    refresh_armors(&self);
}

void scr_itemshift(double slot, double fill) {
    shift(global.item, slot, fill);
    scr_iteminfo_all();
    scr_itemname();
}
void scr_keyitemshift(eng::Instance& self, double slot, double fill) {
    shift(global.keyitem, slot, fill);
    refresh_keyitems(&self);
}

void scr_itemshift_temp(eng::Instance& self, double slot, double hero) {
    if (!(hero >= 0 && hero < 3)) return;
    eng::Value temp = self.field("tempitem");
    if (!temp.is_array()) return;
    auto& rows = temp.arr();
    // Row 12 must exist, because it is cleared below and slot 11 is then read from it.
    if (rows.size() < 13) rows.resize(13);
    const size_t h = size_t(hero);
    // Reaches one hero's entry in a row, building the row or widening it when it is too short, so
    // the shift can run over partly filled lists.
    auto cell = [&](size_t s) -> eng::Value& {
        if (!rows[s].is_array()) rows[s] = eng::Value::array(3);
        auto& r = rows[s].arr();
        if (r.size() <= h) r.resize(h + 1, eng::Value(0));
        return r[h];
    };
    cell(list_slots) = eng::Value(0);
    if (!(slot >= 0)) slot = 0;
    // Moves one hero's column alone; the other heroes' entries in the same rows stay in place.
    for (size_t s = size_t(slot); s < list_slots; ++s) cell(s) = cell(s + 1);
    leave_result(&self, "tempitem", temp);
}

void scr_spellget(double character, double spell) {
    if (!(character >= 0 && character < double(global.spell.size()))) return;
    auto& slots = global.spell[size_t(character)];
    // The first empty slot is remembered and not filled at once, because the spell may still turn
    // up in a later slot. A spell already known or a full list changes nothing.
    int empty = -1;
    for (size_t s = 0; s < slots.size(); ++s) {
        if (slots[s] == spell) return;
        if (slots[s] == 0 && empty < 0) empty = int(s);
    }
    if (empty >= 0) slots[size_t(empty)] = spell;
}

void scr_itemget_anytype(eng::Instance& self, double value, const std::string& kind) {
    // Money and unknown kinds set no noroom of their own, so it is cleared here for them.
    leave_result(&self, "noroom", 0);
    if (kind == "item") scr_itemget(self, value);
    else if (kind == "weapon") scr_weaponget(self, value);
    else if (kind == "armor") scr_armorget(self, value);
    else if (kind == "key") scr_keyitemget(self, value);
    else if (kind == "money") global.gold += value;
}

void scr_itemremove_anytype(eng::Instance& self, double id, const std::string& kind) {
    if (kind == "item") scr_itemremove(self, id);
    else if (kind == "weapon") scr_weaponremove(self, id);
    else if (kind == "armor") scr_armorremove(self, id);
    else if (kind == "key") scr_keyitemremove(self, id);
}

std::string scr_itemget_anytype_text(eng::Instance& self, double value, const std::string& kind) {
    return scr_itemget_anytype_text(self, value, kind, "/%");
}

std::string scr_itemget_anytype_text(eng::Instance& self, double value, const std::string& kind,
                                     const std::string& ending) {
    leave_result(&self, "noroom", 0);
    // The item must be given before the text is built, because the wording below reads the noroom
    // and _pocketed results this call leaves.
    scr_itemget_anytype(self, value, kind);
    std::string name, where;
    if (kind == "armor") {
        name = armor_record(value).name;
        where = stringsetloc("ARMORs", "scr_itemget_anytype_text_slash_scr_itemget_anytype_text_line_12_0");
    } else if (kind == "weapon") {
        name = weapon_record(value).name;
        where = stringsetloc("WEAPONs", "scr_itemget_anytype_text_slash_scr_itemget_anytype_text_line_17_0");
    } else if (kind == "item") {
        name = item_record(value).itemnameb;
        where = self.field("_pocketed").num() == 1
                    ? stringsetloc("STORAGE", "scr_itemget_anytype_text_slash_scr_itemget_anytype_text_line_23_0")
                    : stringsetloc("ITEMs", "scr_itemget_anytype_text_slash_scr_itemget_anytype_text_line_22_0");
    } else if (kind == "key") {
        name = keyitem_record(value).tempkeyitemname;
        where = stringsetloc("KEY ITEMs", "scr_itemget_anytype_text_slash_scr_itemget_anytype_text_line_28_0");
    } else if (kind == "money") {
        // The shown amount is rounded down while the gold itself gets the full value: 12.7 is
        // shown as 12.
        name = stringsetsubloc("~1 Dark Dollars", eng::number_to_string(std::floor(value)),
                               "scr_itemget_anytype_text_slash_scr_itemget_anytype_text_line_32_0");
        where = stringsetloc("MONEY HOLE", "scr_itemget_anytype_text_slash_scr_itemget_anytype_text_line_33_0");
        leave_result(&self, "noroom", 0);
    }
    leave_result(&self, "itemname", name);
    const bool noroom = self.field("noroom").num() != 0;
    // Both messages take the name as ~1 and the place as ~2, although the refusal mentions the
    // place first.
    std::string msg =
        noroom ? stringsetsubloc("* (You have too many \\cY~2\\cW to take \\cY~1\\c0.)", name, where,
                                 "scr_itemget_anytype_text_slash_scr_itemget_anytype_text_line_38_0")
               : stringsetsubloc("* (\\cY~1\\cW was added to your \\cY~2\\cW.)", name, where,
                                 "scr_itemget_anytype_text_slash_scr_itemget_anytype_text_line_36_0");
    return msg + ending;
}
