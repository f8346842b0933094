// What the field code needs from neighbouring subsystems, in one place: the logical
// buttons (read from the frame service's arrays), sounds by role, depth and existence
// tests, and creation of object types that other areas register by name.
#pragma once
#include <string>
#include <vector>

#include "engine/core/instance.h"

namespace ow {

// The logical buttons of the frame service.
bool left_h();
bool right_h();
bool up_h();
bool down_h();
bool button1_p();
bool button2_h();
bool button3_p();
bool button3_h();

// Sound effects by asset name; every call is recorded so tests can see what played.
void sound(const std::string& name);
std::vector<std::string>& sound_log();

// 100000 - 10 * (y + drawn sprite height).
double depth_of(const eng::Instance& i);
// An instance id that is alive (0 and negative values are never instances).
bool alive_id(double id);
// Creates an object type by name when some area has registered it; null otherwise.
eng::Instance* create_named(const std::string& type, double x, double y);
bool type_has_instances(const std::string& type);
void destroy_all(const std::string& type);
// Runs user event n on every instance of a type registered by name.
void user_event_all(const std::string& type, int n);
void set_on_all(const std::string& type, const std::string& field, const eng::Value& v);

// Stable-id helpers for rooms.
int room_index_by_name(const std::string& name);
int current_room_id();

}  // namespace ow
