// Instances of a type found by its registered name, for areas that sit below the type's
// own area (or run before it is built) and so cannot name it in C++. An unregistered name
// finds nothing.
#pragma once
#include <string>
#include <string_view>

#include "engine/core/instance.h"

// The n-th live instance of the type (or its children) in creation order, or null.
eng::Instance* find_named(std::string_view type, int n = 0);
bool exists_named(std::string_view type);
int count_named(std::string_view type);
