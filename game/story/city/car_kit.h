// What the ride scenes, the ride props and the talk that runs beside play share: turning a
// finished line over by itself, and the fields of an instance whose type stands in a higher
// area (the vehicles), reached by name.
#pragma once
#include "engine/core/instance.h"

// While a text writer waits at the end of a line, counts `msgtimer` and at 60 frames presses
// confirm for the player; while it types, `msgtimer` is 0. False when no writer exists.
bool confirm_finished_line(double& msgtimer);

// A numbered field of the instance `id`: set, read as true, or raised by `by` on the first
// instance of a type known by name (false when there is none).
void named_set(double id, const char* field, double v);
bool named_true(double id, const char* field);
bool add_to_named(const char* type, const char* field, double by);
