// The developer title's entries for the previous chapter's pieces, by key.
#pragma once
#include <string_view>

// Hands the entry on to its area; false for a key no entry has.
bool legacy_entry_open(std::string_view which);
