/*
 * Turns the party's charcantarget flags into an enemy's aim: marks in global.targeted for the
 * slots at risk, and a code in the caller's mytarget. A picker either marks the whole targetable
 * party or draws one slot. The random ones leave code 3 and mark nobody when no slot can be
 * targeted. Marks are only raised here, so old ones stay until something else clears them.
 */
#include "game/battle/enemy/targeting.h"

#include <vector>

#include "engine/base/random.h"
#include "game/state/globals.h"

namespace {
bool any_targetable() {
    for (size_t p = 0; p < 3; ++p)
        if (global.charcantarget[p] == 1) return true;
    return false;
}
}  // namespace

void scr_randomtarget(eng::Instance& self) {
    if (!any_targetable()) {
        self.set_var("mytarget", 3);
        return;
    }
    for (size_t p = 0; p < 3; ++p)
        if (global.charcantarget[p] == 1) global.targeted[p] = 1;
    self.set_var("mytarget", 4);
}

// The weights decide nothing: whoever the hit lands on is picked at the hit.
void scr_prioritytarget(eng::Instance& self, double, double, double) { scr_randomtarget(self); }

// With weights 1, 0, 3 the sum is 4: a draw of 0.5 gives index 0, while a draw of 1 passes over 0
// and 1 and gives 2.
int scr_weightedrandom(const double* w, int n) {
    double sum = 0;
    for (int i = 0; i < n; ++i) sum += w[i];
    const double r = eng::random(sum);
    double run = 0;
    for (int i = 0; i < n; ++i) {
        run += w[i];
        // Strictly above, so a zero weight can never be drawn (only an all-zero list gives 0).
        if (run > r) return i;
    }
    return 0;
}

int scr_weightedrandom(std::initializer_list<double> weights) {
    return scr_weightedrandom(weights.begin(), int(weights.size()));
}

double scr_randomtarget_old(eng::Instance& self) {
    if (!any_targetable()) {
        self.set_var("mytarget", 3);
        return 3;
    }
    int p;
    // Redraws until a targetable slot comes up; the any_targetable() check above is what makes
    // sure this loop ends.
    do p = eng::irandom(2);
    while (global.charcantarget[size_t(p)] != 1);
    self.set_var("mytarget", p);
    global.targeted[size_t(p)] = 1;
    return p;
}

void scr_targetall(eng::Instance& self) {
    for (size_t p = 0; p < 3; ++p)
        if (global.charcantarget[p] == 1) global.targeted[p] = 1;
    self.set_var("mytarget", 3);
    self.set_var("target", 3);
}
