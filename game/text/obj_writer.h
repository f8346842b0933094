// The typewriter: copies the message buffer when made and shows its messages one at a time,
// character by character, acting on the text markup as the typing reaches it.
#pragma once
#include <bitset>
#include <array>
#include <string>

#include "engine/core/instance.h"

// What the writer is waiting for (its `halt`).
namespace writer_halt {
constexpr double typing = 0;  // still typing, nothing to wait for
constexpr double next = 1;    // confirm shows the next message
constexpr double close = 2;   // confirm closes the writer
constexpr double choice = 5;  // a choice box is open and takes the confirm
}  // namespace writer_halt

#define OBJ_WRITER_FIELDS(X)                                                           \
    X((std::array<std::string, 100>), nstring, {})                                     \
    X(double, msgno, 0)                                                                \
    X(std::string, mystring, {})                                                       \
    X(double, length, 0)                                                               \
    X(double, pos, 2)                                                                  \
    X(double, halt, 0)                                                                 \
    X(double, reachedend, 0)                                                           \
    X(double, formatted, 0)                                                            \
    X(double, myfont, -1)                                                              \
    X(double, mycolor, 16777215)                                                       \
    X(double, hspace, 8)                                                               \
    X(double, vspace, 18)                                                              \
    X(double, shake, 0)                                                                \
    X(double, special, 0)                                                              \
    X(double, textscale, 1)                                                            \
    X(double, rate, 1)                                                                 \
    X(double, textsound, 33)                                                           \
    X(double, writingx, 0)                                                             \
    X(double, writingy, 0)                                                             \
    X(double, charline, 33)                                                            \
    X(double, originalcharline, 33)                                                    \
    X(double, f, 1)                                                                    \
    X(double, dialoguer, 0)                                                            \
    X(double, facer, 0)                                                                \
    X(double, skippable, 1)                                                            \
    X(double, skipme, 0)                                                               \
    X(double, forcebutton1, 0)                                                         \
    X(double, prevent_mash_buffer, 0)                                                  \
    X(double, automash_timer, 0)                                                       \
    X(double, aster, 0)                                                                \
    X(double, autoaster, 1)                                                            \
    X(double, drawaster, 1)                                                            \
    X(double, wxskip, 0)                                                               \
    X(double, xcolor, 0)                                                               \
    X(double, colorchange, 0)                                                          \
    X(double, jpspecial, 0)                                                            \
    X(double, jpused, 0)                                                               \
    X(double, stringmax, 0)                                                            \
    X(double, linecount, 0)                                                            \
    X(double, sound_played, 0)                                                         \
    X(double, sound_timer, 0)                                                          \
    X(double, first_alarm, 0)                                                          \
    X(double, firstnoise, 0)                                                           \
    X(double, miniface_pos, 0)                                                         \
    X(double, miniface_current_pos, -1)                                                \
    X(double, miniface_drawn, 0)                                                       \
    X(double, siner, 0)                                                                \
    X(double, specfade, 1)                                                             \
    X((std::array<double, 7>), specx, {})                                              \
    X((std::array<double, 7>), specy, {})                                              \
    X(double, autocenter, 0)                                                           \
    X(double, choicer, eng::noone)                                                     \
    X(double, smallface, eng::noone)                                                   \
    X(std::string, font_key, "main")                                                   \
    X(double, pen_x, 0) /* where the pen ended in the last frame (tests, balloons) */  \
    X(double, pen_y, 0)

class obj_writer : public eng::Instance {
    VEL_OBJECT(obj_writer, eng::Instance)
public:
    VEL_FIELDS(obj_writer, OBJ_WRITER_FIELDS)
    ~obj_writer() override;

    void create() override;
    void alarm_event(int n) override;
    void end_step() override;
    void draw() override;

    // Character n (1-based) of mystring, 0 outside it.
    char32_t char_at(int n) const;
    // The message now in mystring, as code points (kept in step with mystring).
    void set_message(const std::string& s);
    size_t char_count() const { return chars_.size(); }

    // Frame work of the draw event; `render` off runs the logic without drawing (a frame in
    // which the world does not draw still advances the text).
    void frame(bool render);

    // A cell's width in English for the current style: in Japanese the same room holds fewer
    // of the wider cells.
    double cell_en = 8;

    // The messages this writer took that an earlier box had set (the box check tells one shown).
    std::bitset<100> stale_msgs;

private:
    std::u32string chars_;
    bool drew_this_frame_ = false;
    uint64_t last_frame_ = ~uint64_t(0);
    void layout();
    void layout_pass(bool ja);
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
