/*
 * Finds sprites by name so expectations compare indices, not raw numbers.
 */
#include "tests/game/content/npc/talk_fixture.h"

#include "engine/assets/sprite_index.h"

namespace npc_test {

int Talk::spr(const char* name) { return eng::sprite_find(name); }

}  // namespace npc_test
