// The swan boat as the acid river's scenes see it: the vehicle lives in the minigames, above
// the story, so the scenes make it by name and steer it through its named fields.
#pragma once
#include <string>

#include "engine/core/instance.h"

namespace acid {
eng::Instance* make_boat(double x, double y);
eng::Instance* boat(double id);
double get(const eng::Instance& b, const char* field);
void set(eng::Instance& b, const char* field, double v);
}  // namespace acid
