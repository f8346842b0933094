#include "game/frontend/vessel_opening.h"

#include "engine/base/diag.h"

void legacy_vessel_opening_open() { eng::report_not_built("vessel opening"); }
