// The previous chapter's enemies and its test battle, as the developer title starts them: each
// goes to the battle tester's room and starts its encounter there, as the tester's own set-up
// does. The test battle is not built yet: it says so once and starts nothing.
#pragma once

void legacy_fight_checkers_king();
void legacy_fight_gemlitranger();
void legacy_fight_stubbet();
void legacy_fight_test_battle();
