// The previous chapter's forced slide and the spare room layouts, as the developer title
// reaches them. Not built yet: each says so once.
#pragma once

void legacy_forced_slide_open();
void legacy_spare_rooms_open();
