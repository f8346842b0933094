// Text styles ("typers") and text voices.
#pragma once
#include <string>

class obj_writer;

struct TyperRow {
    const char* font;  // font key
    double colour;
    double hspace, vspace;
    double special;
    double rate, rate_ja;
    double voice;
    double charline = 33;
    double shake = 0;
    double ja_extra = 0;
};

// Null for an id without a row (0, 16 and every id not in the table).
const TyperRow* typer_row(double typer);
// The sound a voice number plays (catalogue name).
std::string voice_sound_name(double voice);

void scr_texttype(obj_writer& self);
void scr_textsetup(obj_writer& self, int font, double colour, double x, double y, double charline,
                   double shake, double rate, double textsound, double hspace, double vspace,
                   double special);
void scr_textsound(obj_writer& self);
