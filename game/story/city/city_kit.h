// Field dialogue for the city's room events and puzzles: a run of lines, each with its own
// speaker and face, in one box that closes after the last.
#pragma once
#include <initializer_list>

struct CityLine {
    const char* who;   // speaker key ("ivrana"), or nullptr for no portrait
    const char* face;  // expression code ("2", "E"), ignored without a speaker
    const char* text;  // the line, without its end marks
    const char* key;   // its language key
};

// Prepares the lines in the message buffer (no box yet).
void city_lines(std::initializer_list<CityLine> lines);
// Prepares them and opens the box.
void city_say(std::initializer_list<CityLine> lines);
// Queues the lines in the running scene as one box and waits for it to close.
void city_queue_lines(std::initializer_list<CityLine> lines);
