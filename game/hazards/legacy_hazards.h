// The previous chapter's field hazards (the glimtrotter, the dancers, dark stubbets and checker
// tiles) as the developer title shows them. Not built yet: it says so once.
#pragma once

void legacy_hazards_open();
