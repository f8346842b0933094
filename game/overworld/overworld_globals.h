// Globals introduced by the field (everything with a start-up default lives in CoreGlobals).
#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/reflect.h"
#include "engine/core/value.h"

struct OverworldGlobals {
    double currentroom = 0;                          // stable id of the room with the player
    double menuno = 0;                               // open field-menu page
    std::array<double, 3> battledf{};                // party defence with equipment, by party slot
    std::array<double, 3> charinstance{-4, -4, -4};  // field stand-ins of party slots 0..2
    double submenu = 0;
    std::array<double, 36> submenucoord{};

    template <class G>
    static void reflect(eng::FieldTable& t) {
        using C = OverworldGlobals;
        eng::add_field<G>(t, "currentroom", &C::currentroom);
        eng::add_field<G>(t, "menuno", &C::menuno);
        eng::add_field<G>(t, "battledf", &C::battledf);
        eng::add_field<G>(t, "charinstance", &C::charinstance);
        eng::add_field<G>(t, "submenu", &C::submenu);
        eng::add_field<G>(t, "submenucoord", &C::submenucoord);
    }
};
