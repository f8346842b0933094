// The user events each family answers: the operations other code invokes on its instances.
#pragma once

namespace uev {
// Everything the player can talk to or examine (chests, save points, characters).
namespace interactable {
constexpr int talk = 0;
}
// Doors.
namespace door {
constexpr int arrive = 7;  // the player goes through: entrance, closing sound, entry freeze
constexpr int open = 8;    // the door's timing, sound and fade are set going
constexpr int touch = 9;   // the player walked into it
}  // namespace door
// Bullets, in the field and in battle.
namespace bullet {
constexpr int heart_hit = 5;
}
// Enemies in battle; bosses add their own operations below 4.
namespace monster {
constexpr int boss_attack = 0;
constexpr int boss_acts = 1;
constexpr int boss_phase = 2;
constexpr int boss_result = 3;
constexpr int spare = 10;
constexpr int defeated = 11;
constexpr int setup = 12;  // reads the monster table
constexpr int recruits = 15;
}  // namespace monster
// The scripted camera and its areas.
namespace camera {
constexpr int pan_step = 0;
constexpr int snap = 1;
constexpr int target = 2;
}  // namespace camera
namespace camera_area {
constexpr int copy_settings = 0;
constexpr int area_test = 1;
}  // namespace camera_area
// Effects made by a script start when it tells them to (shakes, frame animations, cut copies).
namespace effect {
constexpr int start = 0;
}
// The dialogue box opens its writer; a choice box takes the highlighted choice.
namespace dialoguer {
constexpr int start = 0;
}
namespace choicer {
constexpr int choose = 0;
}
}  // namespace uev
