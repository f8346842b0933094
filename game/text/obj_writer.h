// The typewriter: copies the message buffer when made and shows its messages one at a time,
// character by character, acting on the text markup as the typing reaches it.
#pragma once
#include <array>
#include <string>

#include "engine/core/instance.h"

class obj_writer : public eng::Instance {
    VEL_OBJECT(obj_writer, eng::Instance)
public:
    std::array<std::string, 100> nstring{};
    double msgno = 0;
    std::string mystring;
    double length = 0;
    double pos = 2;
    double halt = 0;
    double reachedend = 0;
    double formatted = 0;
    double myfont = -1;
    double mycolor = 16777215;
    double hspace = 8, vspace = 18;
    double shake = 0;
    double special = 0;
    double textscale = 1;
    double rate = 1;
    double textsound = 33;
    double writingx = 0, writingy = 0;
    double charline = 33, originalcharline = 33;
    double f = 1;
    double dialoguer = 0;
    double facer = 0;
    double skippable = 1;
    double skipme = 0;
    double forcebutton1 = 0;
    double prevent_mash_buffer = 0, automash_timer = 0;
    double aster = 0, autoaster = 1, drawaster = 1;
    double wxskip = 0;
    double xcolor = 0, colorchange = 0;
    double jpspecial = 0, jpused = 0;
    double stringmax = 0, linecount = 0;
    double sound_played = 0;
    double sound_timer = 0;
    double first_alarm = 0, firstnoise = 0;
    double miniface_pos = 0, miniface_current_pos = -1, miniface_drawn = 0;
    double siner = 0;
    double specfade = 1;
    std::array<double, 7> specx{}, specy{};
    double autocenter = 0;
    double choicer = eng::noone, smallface = eng::noone;
    std::string font_key = "main";
    double pen_x = 0, pen_y = 0;  // where the pen ended in the last frame (tests, balloons)

    void create() override;
    void alarm_event(int n) override;
    void end_step() override;
    void draw() override;

    // Character n (1-based) of mystring, 0 outside it.
    char32_t char_at(int n) const;
    // The message now in mystring, as code points (kept in step with mystring).
    void set_message(const std::string& s);

    // Frame work of the draw event; `render` off runs the logic without drawing (a frame in
    // which the world does not draw still advances the text).
    void frame(bool render);

private:
    std::u32string chars_;
    bool drew_this_frame_ = false;
    uint64_t last_frame_ = ~uint64_t(0);
    void layout();
    void typing_step();
    void draw_char(char32_t c, double x, double y, double colour, bool render);
    void sync_mystring();
};

void scr_nextmsg(obj_writer& self);
void scr_writer_setspeed(double rate);
void scr_writer_setshake(double shake);
void scr_writer_autocenter(double on);
void scr_writer_sethspace(double hspace);
double scr_getmsgno();
double scr_kana_check(const std::string& text);
bool scr_kana_check(char32_t c);
