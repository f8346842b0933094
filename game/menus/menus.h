// Field menus: the services other areas call. This area defines them; until it is linked
// in they are weak (test the address before calling).
#pragma once
#include "game/util/call_if_built.h"

// The number of this chapter's complete recruits.
[[gnu::weak]] double scr_get_total_recruits(double chapter);
