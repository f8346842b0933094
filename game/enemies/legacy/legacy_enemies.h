// The previous chapter's enemies and its test battle, as the developer title starts them: each
// goes to the battle tester's room and starts its encounter there, as the tester's own set-up
// does; the test battle is Hoxby's bike battle with the older system's test party.
#pragma once

void legacy_fight_checkers_king();
// The king's rematch (encounter 27) with the whole party, for Zunka's throw.
void legacy_fight_checkers_rematch();
void legacy_fight_gemlitranger();
void legacy_fight_stubbet();
void legacy_fight_test_battle();
// The old encounters in the tester, from the first Gemlit on; its number keys pick the others.
void legacy_fight_old_foes();
// The older system's test battle as it was first fought: its test party against three Known Quantities.
void legacy_fight_known_quantity();
// The king's field scene in its own room, with the story set back before it where it has passed.
void legacy_king_field_open();
