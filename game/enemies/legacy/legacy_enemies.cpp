#include "game/enemies/legacy/legacy_enemies.h"

#include "engine/base/diag.h"

void legacy_fight_checkers_king() { eng::report_not_built("obj_checkers_enemy"); }
void legacy_fight_gemlitranger() { eng::report_not_built("obj_gemlitranger"); }
void legacy_fight_stubbet() { eng::report_not_built("obj_stubbet_enemy"); }
void legacy_fight_test_battle() { eng::report_not_built("obj_hoxbyboss"); }
