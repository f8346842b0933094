// Stand-ins while the tables are filled in.
#include "engine/core/diag.h"
#include "game/battle/enemy/tables.h"

namespace {
const std::string no_name;
}
void scr_encountersetup(double) { eng::report_not_built("scr_encountersetup"); }
const std::string& encounter_object_name(int) { return no_name; }
void scr_monstersetup(eng::Instance&) { eng::report_not_built("scr_monstersetup"); }
