/*
 * Looks up the healing by whose tea it is and who drinks it, then lets a fight and the boxing
 * controller override it, in that order.
 */
#include "game/items/tea.h"

#include "engine/core/world.h"
#include "game/state/globals.h"

double scr_teaamount(double tea, double drinker) {
    // Rows: whose tea (1-4); columns: who drinks it (1-4).
    static constexpr double table[4][4] = {
        {10, 120, 120, 70}, {120, 10, 120, 400}, {60, 120, 10, 50}, {70, 120, 50, 10}};
    double amount = 10;
    int t = int(tea), d = int(drinker);
    if (t >= 1 && t <= 4 && d >= 1 && d <= 4) amount = table[t - 1][d - 1];
    // In a fight the 10 for drinking one's own tea becomes 40.
    if (global.fighting == 1 && amount < 40) amount = 40;
    if (global.chapter == 2 && eng::type_find("o_boxingcontroller") &&
        eng::world().exists(*eng::type_find("o_boxingcontroller")))
        amount = 100;
    return amount;
}
