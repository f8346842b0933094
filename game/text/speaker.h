// Speakers before a conversation, and face messages that switch speaker inside one.
#pragma once
#include <string>

#include "engine/base/value.h"

// Sets the voice and portrait globals at once, whereas the functions declared below it only write
// a face-change message for the writer to reach later.
void scr_speaker(const std::string& name);
void scr_anyface(const std::string& name, double index, const eng::Value& expression);
void scr_anyface_next(const std::string& name, const eng::Value& expression);
// For this and the other face functions, index is a message slot from 0 to 99; anything else is
// ignored.
void scr_zunface(double index, const eng::Value& expression);
void scr_akwface(double index, const eng::Value& expression);
void scr_ivrface(double index, const eng::Value& expression);
void scr_ylvface(double index, const eng::Value& expression);
void scr_ogmface(double index, const eng::Value& expression);
void scr_kingface(double index, const eng::Value& expression);
void scr_gubface(double index, const eng::Value& expression);
void scr_hoxface(double index, const eng::Value& expression);
void scr_fyxelface(double index, const eng::Value& expression);
void scr_noface(double index);
