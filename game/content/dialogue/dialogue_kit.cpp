/*
 * Fills the global message buffer through a write cursor that starts at 0 and moves up by one per
 * message. Texts, portrait switches and choice boxes share that cursor, while a second index
 * remembers the last text, so close() marks a line and not a switch or a choice. An entry has to
 * start from detail_begin(), which the DIALOGUE macro calls for it, and call close() after its
 * final text. The other helpers look up or change world instances, mostly by type name.
 */
#include "game/content/dialogue/dialogue_kit.h"

#include "engine/assets/sprite_index.h"
#include "engine/base/diag.h"
#include "engine/core/world.h"
#include "game/core/gamestart.h"
#include "game/state/globals.h"
#include "game/core/sound.h"
#include "game/cutscene/scene_fx.h"
#include "game/overworld/ow_bridge.h"
#include "game/text/speaker.h"

namespace dlg {

namespace {
// Entries hand a sound to a later frame by this script's name.
[[maybe_unused]] const bool scripts_ = [] {
    script_register("play_sound_later", [](eng::Instance&, const std::vector<eng::Value>& a) {
        if (!a.empty() && a[0].is_number()) snd_play(a[0].num());
    });
    // Initialising scripts_ runs the lambda during static initialisation, so no separate start-up
    // call is needed.
    return true;
}();

int next_ = 0;
int last_ = -1;

void write(const std::string& s, bool counts) {
    // Indexes run from 0 to 99. A message past that is dropped and last_ stays on the final text
    // that fitted, so close() still has a line to mark.
    if (next_ < 0 || next_ >= 100) return;
    msgset(next_, s);
    if (counts) last_ = next_;
    ++next_;
}

std::string label(const T& t) { return stringsetloc(t.en, t.key); }
std::string blank_label() { return stringsetloc(" ", "scr_text_slash_scr_text_line_1_0"); }
}  // namespace

void detail_begin() {
    next_ = 0;
    last_ = -1;
}

int cursor() { return next_; }

void labels(const T& a, const T& b) { labels(a, b, T{" ", ""}, T{" ", ""}); }
void labels(const T& a, const T& b, const T& c) { labels(a, b, c, T{" ", ""}); }
void labels(const T& a, const T& b, const T& c, const T& d) {
    const T* all[4] = {&a, &b, &c, &d};
    // The four slots are rewritten even for two options, so labels of an earlier choice can't
    // linger in the third and fourth.
    for (int i = 0; i < 4; ++i)
        global.choicemsg[size_t(i)] = all[i]->key.empty() ? blank_label() : label(*all[i]);
}

std::string text(const T& t) { return stringsetloc(t.en, t.key); }
std::string text_sub(const T& t, const std::string& a) { return stringsetsubloc(t.en, a, t.key); }

namespace {
// A line with its close mark, built in one kept string: talks say line after line.
void say_marked(const T& t, const char* mark) {
    static std::string line;
    stringsetloc_into(line, t.en, t.key);
    line += mark;
    write(line, true);
}
}  // namespace

void say(const T& t) { say_marked(t, "/"); }
void say_on(const T& t) { say_marked(t, "%"); }
void say_bare(const T& t) { say_marked(t, ""); }
void say_sub(const T& t, const std::string& a) {
    write(stringsetsubloc(t.en, a, t.key) + "/", true);
}
void say_sub(const T& t, const std::string& a, const std::string& b) {
    write(stringsetsubloc(t.en, a, b, t.key) + "/", true);
}
void put(const std::string& s) { write(s, true); }

void close() {
    if (last_ < 0) return;
    std::string& m = global.msg[size_t(last_)];
    // Only a waiting line changes: "Hello/" becomes "Hello/%". A line that already ends in % is
    // left alone, so a second close() does nothing.
    if (!m.empty() && m.back() == '/') m += "%";
}

void shut() { write(stringsetloc("%%", "scr_text_slash_scr_text_line_2_0"), true); }
void blank_shut() { write(stringsetloc(" %%", "scr_text_slash_scr_text_line_6_0"), true); }

void face(const char* who, double expression) {
    if (next_ >= 100) return;
    scr_anyface(who, next_, eng::Value(expression));
    // A switch takes a slot but leaves last_ alone: say, face, say fills 0, 1 and 2, and close()
    // then marks 2.
    ++next_;
}
void narrator() {
    if (next_ >= 100) return;
    scr_noface(next_);
    ++next_;
}

// An n outside 2 to 4 writes nothing.
void choice(int n) {
    if (n == 2) write(stringsetloc("\\C2 ", "scr_text_slash_scr_text_line_3_0"), false);
    if (n == 3) write(stringsetloc("\\C3 ", "scr_text_slash_scr_text_line_4_0"), false);
    if (n == 4) write(stringsetloc("\\C4 ", "scr_text_slash_scr_text_line_5_0"), false);
}
void choice_unlocalised(int n) { write(stringset("\\C" + std::to_string(n) + " "), false); }

eng::Instance* first(const char* type) {
    const eng::TypeInfo* t = eng::type_find(type);
    return t ? eng::world().find(*t, 0) : nullptr;
}

// A null instance, a non-numeric field and a real 0 read alike, so the result of first() can be
// passed straight in.
double num_field(eng::Instance* i, const char* field) {
    if (!i) return 0;
    const eng::Value v = i->field(field);
    return v.is_number() ? v.num() : 0;
}

void send_shortcut_doors(double dest, const T& already_here, const T& opens) {
    const eng::TypeInfo* t = eng::type_find("obj_shortcut_door");
    if (!t) return;
    for (eng::Instance* d : eng::world().snapshot(t)) {
        if (!d->is_alive()) continue;
        d->set_var("door_destination", dest);
        // Rewinding for each door makes the texts overwrite one another at index 0, so the last
        // live door's line is the one that stands.
        detail_begin();
        if (num_field(d, "door_location") == dest) {
            say(already_here);
        } else {
            say(opens);
            d->set_var("con", 50);
        }
        close();
    }
}

double field_of_showing(const char* type, const char* sprite, const char* field) {
    const eng::TypeInfo* t = eng::type_find(type);
    if (!t) return 0;
    // A negative spr is refused below; otherwise it could match an instance whose sprite_index is
    // that same negative number.
    const int spr = eng::sprite_find(sprite);
    for (eng::Instance* i : eng::world().snapshot(t))
        if (i->is_alive() && spr >= 0 && i->sprite_index == spr) return num_field(i, field);
    return 0;
}

void set_all(const char* type, const char* field, const eng::Value& v) {
    ow::set_on_all(type, field, v);
}
void destroy_all(const char* type) { ow::destroy_all(type); }
void user_event_all(const char* type, int n) { ow::user_event_all(type, n); }

eng::Instance* make(const char* type, double x, double y) {
    if (!eng::type_find(type)) {
        eng::report_not_built(type);
        return nullptr;
    }
    return eng::instance_create(type, x, y);
}

double sound_index(const char* name) { return snd_find(name); }
void sound(const char* name) { ow::sound(name); }
void sound_x(const char* name, double gain, double pitch) { ow::sound_x(name, gain, pitch); }

bool in_party(int who) { return scr_havechar(who) != 0; }
// For example, k(29090) gives "scr_text_slash_scr_text_line_29090_0".
std::string k(int n) { return "scr_text_slash_scr_text_line_" + std::to_string(n) + "_0"; }
double noroom(eng::Instance& self) { return num_field(&self, "noroom"); }
void add_flag(int n, double v) { global.flag[size_t(n)] += v; }

}  // namespace dlg
