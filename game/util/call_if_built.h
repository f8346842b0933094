// Calls into areas of the game that may not be linked in yet. Their scripts are declared
// weak in the owning area's header; until the area defines them the address is null and
// the call is skipped, as the game guards a missing object with an existence check.
#pragma once

#define VEL_CALL_IF(fn, ...)           \
    do {                               \
        if (&fn) fn(__VA_ARGS__);      \
    } while (0)
