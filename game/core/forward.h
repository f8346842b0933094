// Scripts of subsystems nobody is building yet. They are weak references: until their
// owner defines them the address is null and callers skip the call, as the game guards
// any missing object with an existence check.
#pragma once
#include <string>

// Inventory, equipment and spell caches and operations.
[[gnu::weak]] void scr_weaponinfo_mine();
[[gnu::weak]] void scr_armorinfo_mine();
[[gnu::weak]] void scr_iteminfo_all();
[[gnu::weak]] void scr_spellinfo_all();
[[gnu::weak]] double scr_keyitemcheck(double id);
[[gnu::weak]] double scr_litemcheck(double id);
[[gnu::weak]] void scr_litemremove(double id);
[[gnu::weak]] void scr_keyitemremove(double id);
[[gnu::weak]] void scr_itemremove(double id);
[[gnu::weak]] void scr_keyitemget(double id);
[[gnu::weak]] void scr_litemget(double id);

#define VEL_CALL_IF(fn, ...) \
    do {                     \
        if (&fn) fn(__VA_ARGS__); \
    } while (0)
