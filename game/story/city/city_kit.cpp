#include "game/story/city/city_kit.h"

#include <string>

#include "game/cutscene/scene_functions.h"
#include "game/story/scene_frame.h"
#include "game/text/msg.h"
#include "game/text/speaker.h"

void city_lines(std::initializer_list<CityLine> lines) {
    size_t i = 0;
    for (const CityLine& l : lines) {
        const bool last = i + 1 == lines.size();
        std::string t = l.text;
        t += last ? "/%" : "/";
        if (i == 0) {
            scr_speaker(l.who ? l.who : "no_name");
            if (l.who) t = std::string("\\E") + l.face + t;
            msgsetloc(0, t, l.key);
        } else {
            scr_anyface_next(l.who ? l.who : "no_name", l.who ? l.face : "0");
            msgnextloc(t, l.key);
        }
        ++i;
    }
}

void city_say(std::initializer_list<CityLine> lines) {
    city_lines(lines);
    open_box();
}

void city_queue_lines(std::initializer_list<CityLine> lines) {
    size_t i = 0;
    for (const CityLine& l : lines) {
        const bool last = i + 1 == lines.size();
        std::string t = l.text;
        t += last ? "/%" : "/";
        if (i == 0) {
            c_speaker(l.who ? l.who : "no_name");
            if (l.who) t = std::string("\\E") + l.face + t;
            c_msgsetloc(0, t, l.key);
        } else {
            c_facenext(l.who ? l.who : "no_name", l.who ? l.face : "0");
            c_msgnextloc(t, l.key);
        }
        ++i;
    }
    c_talk_wait();
}
