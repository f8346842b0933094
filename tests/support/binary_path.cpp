#include "tests/support/binary_path.h"

// Only this file is compiled with the path, so the other test objects stay the same between
// build folders.
const char* velmorise_binary() { return VELMORISE_BINARY; }
