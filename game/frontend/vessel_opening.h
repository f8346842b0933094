// The previous chapter's opening with the vessel builder, as the developer title reaches it.
// Not built yet: it says so once.
#pragma once

void legacy_vessel_opening_open();
