// The game binary the tests run, from the build that made them.
#pragma once

const char* velmorise_binary();
