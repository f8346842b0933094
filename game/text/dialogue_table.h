// The dialogue table: scr_text(id) fills the message buffer with a numbered conversation.
// Entries live with their content and register themselves by id; the choice boxes reach the
// follow-up of a question at global.msc + 1.
#pragma once
#include <functional>

#include "engine/core/instance.h"

using DialogueEntry = std::function<void(eng::Instance& self)>;

// Runs the entry for id in the calling instance; an id without an entry changes nothing.
void scr_text(eng::Instance& self, double id);
// Adds (or replaces) an entry; returns true so it can be used in a static initialiser.
bool dialogue_table_add(int id, DialogueEntry entry);
bool dialogue_table_has(int id);
