// The small vocabulary the dialogue table's entries are written in. An entry writes its
// labels, then its messages from index 0 upward; the kit adds the wait mark to each message
// and the close mark to the last, so a branch cannot forget to close its box. Texts are
// written without those marks, in English, with the Japanese beside them for the language
// file (tools/dialogue_lang.py copies them there).
#pragma once
#include <string>
#include <vector>

#include "engine/core/instance.h"
#include "engine/base/value.h"
#include "game/text/dialogue_table.h"
#include "game/text/msg.h"
#include "game/util/names.h"

namespace dlg {

struct T {
    const char* en;
    std::string key;
};

// L(key, english, japanese): the Japanese is only read by the language tool.
#define L(KEY, EN, JA) \
    ::dlg::T { EN, KEY }

// ---- Writing the buffer ----
// Index of the next message the entry writes.
int cursor();
void labels(const T& a, const T& b);
void labels(const T& a, const T& b, const T& c);
void labels(const T& a, const T& b, const T& c, const T& d);
// A message that waits for confirm; the last one written is turned into the closing one by
// close() (every entry that ends its box calls it).
void say(const T& t);
// A message that goes on without waiting.
void say_on(const T& t);
// A message with no mark at all: it stays until something else removes the box.
void say_bare(const T& t);
// Texts with "~1" filled in.
void say_sub(const T& t, const std::string& a);
void say_sub(const T& t, const std::string& a, const std::string& b);
std::string text_sub(const T& t, const std::string& a);
// A message given whole (a got-item text that carries its own close mark).
void put(const std::string& s);
std::string text(const T& t);
// The closing mark on the last message written.
void close();
// The box closes at once, showing nothing; with a blank, after a blank message.
void shut();
void blank_shut();
// Speaker switches: a message of its own that changes portrait and voice.
void face(const char* who, double expression = 0);
void narrator();
// The labelled choice box of n options (2 to 4), or the inline one.
void choice(int n);
void choice_unlocalised(int n);

// ---- Reading and changing the world ----
// The first live instance of a type named by its registered name, or null.
eng::Instance* first(const char* type);
// The `talked` (or other field) of the instance of a type that shows a sprite; 0 without one.
double field_of_showing(const char* type, const char* sprite, const char* field);
double num_field(eng::Instance* i, const char* field);
// The language key of the table's line n.
std::string k(int n);
// Whether the last item given to the talker found no room in the bag (the `noroom` that
// scr_itemget leaves on it).
double noroom(eng::Instance& self);
// Writes a field on every live instance of the type; none, nothing happens.
void set_all(const char* type, const char* field, const eng::Value& v);
void destroy_all(const char* type);
void user_event_all(const char* type, int n);
// Points every shortcut door at a room and tells, in its own detail box, whether it opens.
void send_shortcut_doors(double dest, const T& already_here, const T& opens);
// Makes an object another area builds; until it is built, says so once and makes nothing.
eng::Instance* make(const char* type, double x, double y);
// Sound effects by catalogue name.
void sound(const char* name);
void sound_x(const char* name, double gain, double pitch);
double sound_index(const char* name);
bool in_party(int who);
using ::flag;
using ::set_flag;
void add_flag(int n, double v);

}  // namespace dlg

// Registers an entry: DIALOGUE(1000) { ... } runs with `self`, the calling instance.
#define DLG_CAT2(a, b) a##b
#define DLG_CAT(a, b) DLG_CAT2(a, b)
#define DIALOGUE(ID)                                           \
    static void DLG_CAT(dlg_entry_, ID)(eng::Instance & self); \
    [[maybe_unused]] static const bool DLG_CAT(dlg_reg_, ID) = \
        ::dialogue_table_add(ID, [](eng::Instance& s) {        \
            ::dlg::detail_begin();                             \
            DLG_CAT(dlg_entry_, ID)(s);                        \
        });                                                    \
    static void DLG_CAT(dlg_entry_, ID)([[maybe_unused]] eng::Instance & self)

namespace dlg {
void detail_begin();
}
