/*
 * Searches the party slots for a character, compares the story position, and restarts the game
 * with its sounds freed first.
 */
#include "game/core/gamestart.h"

#include <string>

#include "engine/core/world.h"
#include "game/core/sound.h"
#include "game/state/globals.h"

double scr_havechar(double who) {
    for (double c : global.char_)
        if (c == who) return 1;
    return 0;
}
double scr_havechar(int who) { return scr_havechar(double(who)); }
double scr_havechar(const std::string& who) {
    // A name becomes id 2, 3 or 4 here; other text keeps -1 and answers 0 without a search.
    double id = -1;
    if (who == "zunka" || who == "zu" || who == "z") id = 2;
    else if (who == "akwen" || who == "ak" || who == "a") id = 3;
    else if (who == "ivrana" || who == "iv" || who == "i") id = 4;
    return id < 0 ? 0 : scr_havechar(id);
}
double scr_havechar(const char* who) { return who ? scr_havechar(std::string(who)) : 0; }

bool scr_plot_check(double p) { return p > 0 ? global.plot >= p : global.plot < p; }

void game_restart_true() {
    snd_free_all();
    eng::world().game_restart();
}
