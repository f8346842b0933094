// What the queen's attack pieces need of the rest of her battle: the queen herself, her shield
// and the rival on his plug, the box they are thrown at and the heart they aim at. The battle's
// other objects are reached by name, so the pieces work whether or not they are on stage.
#pragma once
#include "engine/core/instance.h"

namespace queen_link {

// The first instance of a named object type, or null.
eng::Instance* first(const char* type_name);
// An instance of a named type (null when the type is not in the game).
eng::Instance* make(const char* type_name, double x, double y);
// Tests stand another object in for the queen.
void set_queen_type(const char* type_name);
eng::Instance* queen();
eng::Instance* shield();
eng::Instance* plug();
// A field of the queen (fallback when she is absent or lacks it); writes do nothing then.
double queen_num(const char* field, double fallback = 0);
void queen_set(const char* field, double v);
// A field of any instance, set only when the instance has it.
void set_if(eng::Instance* i, const char* field, double v);
double num_of(const eng::Instance* i, const char* field, double fallback = 0);

// The damage of the queen's bullets: her attack x 5 (the default when she is absent).
double queen_damage(double fallback);
// The live controller's target (fallback when there is none).
double controller_target(double fallback);

// The bullet box's centre (the view's (320, 170) without a box) and its size.
void box_centre(double& bx, double& by);
bool box_exists();
// The heart's top-left corner; false without a heart.
bool heart_at(double& hx, double& hy);

// Fades every hero figure and the queen by `d` (kept within 0..1).
void fade_cast(double d);
void show_cast();

}  // namespace queen_link
