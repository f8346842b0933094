#include "game/story/legacy_events.h"

#include "engine/base/diag.h"

void legacy_forced_slide_open() { eng::report_not_built("forced slide and chase events"); }
void legacy_spare_rooms_open() { eng::report_not_built("room_forest_fightzunka"); }
