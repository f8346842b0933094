// Globals the inventory introduces: the caches of names, prices and spells that menus, shops
// and the battle draw from (rebuilt from the lists, never saved).
#pragma once
#include <array>
#include <string>

#include "engine/base/reflect.h"

// The spell cache is [character id 0-5][slot 0-11].
template <class T>
using SpellGrid = std::array<std::array<T, 12>, 6>;

#define ITEMGLOBALS_FIELDS(X)                                                 \
    X((std::array<std::string, 12>), itemnameb, {}) /* list names */        \
    X((std::array<double, 12>), itemvalue, {})      /* prices */            \
    X((std::array<std::string, 12>), itemname, {})  /* ITEM-page names */   \
    X(SpellGrid<std::string>, spellname, {})                                 \
    X(SpellGrid<std::string>, spellnameb, {})                                \
    X(SpellGrid<std::string>, spelldescb, {})                                \
    X(SpellGrid<std::string>, spelldesc, {})                                 \
    X(SpellGrid<double>, spellcost, {})                                      \
    X(SpellGrid<double>, spellusable, {})                                    \
    X(SpellGrid<double>, spelltarget, {})

struct ItemGlobals {
    VEL_FIELDS(ItemGlobals, ITEMGLOBALS_FIELDS)
};
