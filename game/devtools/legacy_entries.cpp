/*
 * Maps a text key to a function that takes no arguments and calls it, so the caller needs none of
 * the fight, hazard, story or opening headers.
 */
#include "game/devtools/legacy_entries.h"

#include "game/enemies/legacy/legacy_enemies.h"
#include "game/frontend/vessel_opening.h"
#include "game/hazards/legacy_hazards.h"
#include "game/story/legacy_events.h"

bool legacy_entry_open(std::string_view which) {
    struct Row {
        std::string_view key;
        void (*open)();
    };
    static constexpr Row rows[] = {
        {"checker_king", legacy_fight_checkers_king},
        {"gemlit_ranger", legacy_fight_gemlitranger},
        {"stubbet", legacy_fight_stubbet},
        {"legacy_battle", legacy_fight_test_battle},
        {"old_hazards", legacy_hazards_open},
        {"forced_slide", legacy_forced_slide_open},
        {"vessel_opening", legacy_vessel_opening_open},
        {"spare_rooms", legacy_spare_rooms_open},
        {"king_field", legacy_king_field_open},
        {"old_foes", legacy_fight_old_foes},
        {"known_quantity", legacy_fight_known_quantity},
        {"checker_king_rematch", legacy_fight_checkers_rematch},
    };
    // The key must match in full, case included. The scan stops at the first match, so a second
    // row with the same key would never open.
    for (const Row& r : rows)
        if (r.key == which) {
            r.open();
            return true;
        }
    return false;
}
