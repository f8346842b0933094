#include "game/hazards/legacy_hazards.h"

#include "engine/base/diag.h"

void legacy_hazards_open() { eng::report_not_built("glimtrotter and checker hazards"); }
