/*
 * Turns a list of lines into one run of dialogue, either in the message buffer or in the scene
 * queue. each_line works out the marks and speakers and hands the first line to one callback and
 * the later ones to another. The two public builders differ only in the calls they pass in, so a
 * change to the marks reaches both.
 */
#include "game/story/city/city_kit.h"

#include <functional>
#include <string>

#include "game/cutscene/scene_functions.h"
#include "game/story/scene_frame.h"
#include "game/text/msg.h"
#include "game/text/speaker.h"

namespace {
using First = std::function<void(const char* who, const std::string& text, const char* key)>;
using Next = std::function<void(const char* who, const char* face, const std::string& text, const char* key)>;

// Gives each line its marks: the first its face code, the last the close mark.
void each_line(std::initializer_list<CityLine> lines, const First& first, const Next& next) {
    // Kept between talks: the lines are built in the same two strings every time.
    static std::string t, marked;
    size_t i = 0;
    for (const CityLine& l : lines) {
        // The callbacks receive references to these shared strings, whose contents change with the
        // next line, so a callback must use the text before it returns.
        t.assign(l.text);
        // Two lines "Hi" and "Bye" become "Hi/" and "Bye/%"; a single line gets the close mark
        // straight away.
        t += i + 1 == lines.size() ? "/%" : "/";
        if (i == 0 && l.who) {
            marked.assign("\\E").append(l.face).append(t);
            first(l.who, marked, l.key);
        } else if (i == 0)
            first("no_name", t, l.key);
        else
            next(l.who ? l.who : "no_name", l.who ? l.face : "0", t, l.key);
        ++i;
    }
}
}  // namespace

void city_lines(std::initializer_list<CityLine> lines) {
    each_line(
        lines,
        [](const char* who, const std::string& t, const char* key) {
            scr_speaker(who);
            msgsetloc(0, t, key);
        },
        [](const char* who, const char* face, const std::string& t, const char* key) {
            scr_anyface_next(who, face);
            msgnextloc(t, key);
        });
}

void city_say(std::initializer_list<CityLine> lines) {
    city_lines(lines);
    open_box();
}

void city_queue_lines(std::initializer_list<CityLine> lines) {
    each_line(
        lines,
        [](const char* who, const std::string& t, const char* key) {
            c_speaker(who);
            c_msgsetloc(0, t, key);
        },
        [](const char* who, const char* face, const std::string& t, const char* key) {
            c_facenext(who, face);
            c_msgnextloc(t, key);
        });
    // The wait is queued once, after the last line, because the whole run shares one box.
    c_talk_wait();
}
