/*
 * Maps conversation ids to callbacks. The constants at the bottom register entries during static
 * initialisation; scr_text later looks an id up and runs its callback on the given instance.
 */
#include "game/text/dialogue_table.h"

#include <cmath>
#include <map>

#include "game/state/globals.h"
#include "game/text/msg.h"

namespace {
// The map is a function-local static, so it is built on first use. A plain global could still be
// unbuilt when another source file registers an entry during static initialisation.
std::map<int, DialogueEntry>& entries() {
    static std::map<int, DialogueEntry> t;
    return t;
}
}  // namespace

bool dialogue_table_add(int id, DialogueEntry entry) {
    entries()[id] = std::move(entry);
    return true;
}

bool dialogue_table_has(int id) { return entries().count(id) != 0; }

void scr_text(eng::Instance& self, double id) {
    // Rejects fractional ids, because the int cast below would otherwise turn 5000.5 into 5000 and
    // run that entry.
    if (id != std::floor(id)) return;
    auto it = entries().find(int(id));
    if (it == entries().end()) return;
    it->second(self);
}

namespace {
// Id 0: every talker's reset; it writes nothing.
[[maybe_unused]] const bool e0 = dialogue_table_add(0, [](eng::Instance&) {});

// 5000/5001: a two-answer test pair that no caller reaches.
[[maybe_unused]] const bool e5000 = dialogue_table_add(5000, [](eng::Instance&) {
    global.choicemsg[0] = stringsetloc("#Yes", "scr_text_slash_scr_text_line_5000_0");
    global.choicemsg[1] = stringsetloc("#No", "scr_text_slash_scr_text_line_5001_0");
    global.choicemsg[2] = stringsetloc(" ", "scr_text_slash_scr_text_line_5002_0");
    global.choicemsg[3] = stringsetloc(" ", "scr_text_slash_scr_text_line_5003_0");
    msgsetloc(0, "* (Is this a question?)/", "scr_text_slash_scr_text_line_5004_0");
    msgnextloc("\\C2 ", "scr_text_slash_scr_text_line_5005_0");
    msgnext(" ");
});
[[maybe_unused]] const bool e5001 = dialogue_table_add(5001, [](eng::Instance&) {
    if (global.choice == 0)
        msgsetloc(0, "* (It was a question.)/%", "scr_text_slash_scr_text_line_5010_0");
    else
        msgsetloc(0, "* (It was not a question.)/%", "scr_text_slash_scr_text_line_5012_0");
});
}  // namespace
