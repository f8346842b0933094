// The state dump: frame, room, globals, every instance, the room size, what audio plays,
// and a hash of all of it. Same input and seed give the same dump.
#pragma once
#include <cstdint>
#include <string>

#include "engine/base/value.h"

namespace eng {

Value state_value();
// The globals alone, as the dump holds them.
Value globals_value();
// JSON text of the state with its "hash" member (FNV-1a 64 of the rest, hex).
std::string state_dump_json();
std::string value_to_json(const Value& v, bool pretty = false);
uint64_t fnv1a64(const std::string& s);

// `set NAME VALUE` of the scripts: "global.name", "global.arr[3]", "object.field" (every
// instance of the object). A value that reads fully as a number is a number, else text.
bool harness_set(const std::string& name, const std::string& value, std::string& error);

// Optional provider of the audio part of the dump (installed by the audio layer).
using AudioDumpFn = Value (*)();
void set_audio_dump_provider(AudioDumpFn fn);

}  // namespace eng
