// The previous chapter's enemies and its test battle, as the developer title starts them.
// They are not built yet: each says so once and starts nothing.
#pragma once

void legacy_fight_checkers_king();
void legacy_fight_gemlitranger();
void legacy_fight_stubbet();
void legacy_fight_test_battle();
