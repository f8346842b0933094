// Field menus: the services other areas call. This area defines them; until it is built
// they are stubs in pending_stubs.cpp that say so once.
#pragma once

// The number of this chapter's complete recruits.
double scr_get_total_recruits(double chapter);
