// Globals the inventory introduces: the caches of names, prices and spells that menus, shops
// and the battle draw from (rebuilt from the lists, never saved).
#pragma once
#include <array>
#include <string>

#include "engine/core/reflect.h"

struct ItemGlobals {
    std::array<std::string, 12> itemnameb{};  // list names of global.item[0..11]
    std::array<double, 12> itemvalue{};       // prices of global.item[0..11]
    std::array<std::string, 12> itemname{};   // menu names of global.item[0..11]

    // The spell cache [character id 0-5][slot 0-11].
    template <class T>
    using SpellGrid = std::array<std::array<T, 12>, 6>;
    SpellGrid<std::string> spellname{}, spellnameb{}, spelldescb{}, spelldesc{};
    SpellGrid<double> spellcost{}, spellusable{}, spelltarget{};

    template <class G>
    static void reflect(eng::FieldTable& t) {
        using C = ItemGlobals;
        eng::add_field<G>(t, "itemnameb", &C::itemnameb);
        eng::add_field<G>(t, "itemvalue", &C::itemvalue);
        eng::add_field<G>(t, "itemname", &C::itemname);
        eng::add_field<G>(t, "spellname", &C::spellname);
        eng::add_field<G>(t, "spellnameb", &C::spellnameb);
        eng::add_field<G>(t, "spelldescb", &C::spelldescb);
        eng::add_field<G>(t, "spelldesc", &C::spelldesc);
        eng::add_field<G>(t, "spellcost", &C::spellcost);
        eng::add_field<G>(t, "spellusable", &C::spellusable);
        eng::add_field<G>(t, "spelltarget", &C::spelltarget);
    }
};
