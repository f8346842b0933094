// What the mansion's enemies share: the end of their talk (the heart flies in, the box opens),
// the enemy standing in a slot by kind, and the small lookups their patterns make.
#pragma once
#include <cstddef>
#include <string_view>

#include "engine/core/instance.h"

namespace mansion {

// Once the talk has moved on to the bullets: the heart's flight unless one is under way,
// and the box, once. `unless_heart` also skips the flight while a heart exists.
void talk_over(bool unless_heart = false);
// The enemy in the battle (global.monster 1) of that type standing in slot s, or null.
eng::Instance* enemy_in(int s, std::string_view type);
// How many enemies of that type are in the battle.
int count_in_battle(std::string_view type);
// The heart's centre (+8, +8); false without a heart.
bool heart_at(double& x, double& y);
// Whether a text is still being written, and ending every one of them.
bool writing();
void end_writers();
// Mercy for a slot unless it is already at its maximum.
void mercy_unless_full(size_t slot, double amount);
// The talk's wait: the balloon closes on confirm after 15 frames or by itself, and once the
// bullets begin, the heart and the box (talk_over).
void talk_wait(eng::Instance& enemy, bool unless_heart = false);
// The end of a shared ACT text: once every writer is done, the companions' counters are
// cleared and the enemy's act ends (actcon 1). True in that frame.
bool shared_text_done(eng::Instance& enemy);

}  // namespace mansion
