// What the boxes show, told to the scene log (the scene census reads it) and checked as they
// show it: a message a box types must be one its scene set for it.
#pragma once
#include <string>
#include <string_view>

class obj_dialoguer;
class obj_writer;

namespace txt {

// The speaker the last scr_speaker named ("" before any), as it named it, while the portrait
// is still the one it gave (a face change in the box hands the line to someone else: "").
const std::string& speaker_name();
void speaker_named(const std::string& name, double face);

// A field box opened its writer (its first message is typed).
void box_opened(const obj_dialoguer& box, const obj_writer& w);
// The writer moved on to its next message.
void box_message_shown(const obj_writer& w);
// A choice offered: its labels (global.choicemsg) and how many.
void choice_offered(int count);
// A scene's own event for the log: `kind` (song, actor, move, camera…) and what it names.
void scene_event(std::string_view kind, std::string_view what);

}  // namespace txt
