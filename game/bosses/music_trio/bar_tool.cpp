/*
 * Raises sets of three bars with one left out, driven by a timer, by held keys or by a list of
 * timed entries, and separately checks that two looping stems stay together. The bar object reads
 * its entries once in create(); step() then picks a generator from mode and runs the recorder from
 * input_memorizer. Both recorder and player call user_event(0), which leaves the new ids in
 * lastbars, and then size the bars and destroy one for the gap. The sync object does its work in
 * draw(): it reads positions, handles keys and realigns last.
 */
#include "game/bosses/music_trio/bar_tool.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "engine/base/diag.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/draw_basic.h"
#include "game/battle/bullets/bullets.h"
#include "game/battle/present/growtangle.h"
#include "game/battle/present/heart.h"
#include "engine/audio/audio.h"
#include "game/core/ossafe.h"
#include "game/core/sound.h"
#include "game/util/names.h"

VEL_REGISTER(obj_musicguys_thingy) {}

namespace bar_pattern {

namespace {

// Succeeds when strtod consumes the whole string, so "12a" fails, and the finite check turns away
// "inf" and "nan". On failure out may already have been overwritten.
bool number(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end && *end == '\0' && std::isfinite(out);
}

}  // namespace

// Blanks are dropped before splitting, so " 180, 1, 1.5" gives frame 180, lane 1 and height 1.5.
// Parsing is all or nothing: one bad line discards the entries already collected.
std::vector<Entry> parse(const std::vector<std::string>& lines, std::string* error) {
    std::vector<Entry> out;
    for (size_t n = 0; n < lines.size() && out.size() < kMaxEntries; ++n) {
        std::string t;
        for (char c : lines[n])
            if (c != ' ' && c != '\r' && c != '\t') t += c;
        if (t == "x") break;
        if (t.empty() && n + 1 == lines.size()) break;  // the end of the last line
        std::vector<std::string> f(1);
        for (char c : t) {
            if (c == ',') f.emplace_back();
            else f.back() += c;
        }
        Entry e{};
        // An empty line in the middle has one empty field and fails here, while fields after the
        // third are ignored. The lane must be exactly 0, 1 or 2 because play() indexes lastbars
        // with it.
        if (f.size() < 3 || !number(f[0], e.frame) || !number(f[1], e.lane) || !number(f[2], e.height) ||
            (e.lane != 0 && e.lane != 1 && e.lane != 2)) {
            if (error) {
                std::string why = kFile;
                why += " line ";
                why += std::to_string(n + 1);
                why += " is not frame,lane,height: \"";
                why += lines[n];
                why += "\"; the bar chart stays empty";
                *error = why;
            }
            return {};
        }
        out.push_back(e);
    }
    return out;
}

}  // namespace bar_pattern

namespace {

// Null when there is no box, so callers need a fallback.
const obj_growtangle* box() { return eng::find<obj_growtangle>(); }

void set_wspeed(double v) {
    eng::with<obj_heart>([v](obj_heart& h) { h.set_var("wspeed", v); });
}

}  // namespace

void obj_musicguys_thingy::create() {
    sprite_index = spr("spr_musicenemy_musicbar");
    // The field defaults are zeros, so the ids are set to noone before anything looks them up.
    lastbars = {eng::noone, eng::noone, eng::noone};
    mybul.fill(eng::noone);
    std::vector<std::string> lines;
    if (!ossafe_file_exists(bar_pattern::kFile)) {
        std::string why = bar_pattern::kFile;
        why += " is missing; the bar chart stays empty";
        eng::report_once("bar_pattern_missing", why);
    } else {
        const ossafe_handle h = ossafe_file_text_open_read(bar_pattern::kFile);
        while (h != ossafe_no_handle && !ossafe_file_text_eof(h)) {
            lines.push_back(ossafe_file_text_readln(h));
            // Gives up after 2002 lines, which leaves room for 2000 entries and an end line
            // without reading an oversized file through.
            if (lines.size() > bar_pattern::kMaxEntries + 1) break;
        }
        if (h != ossafe_no_handle) ossafe_file_text_close(h);
        std::string why;
        // If the file could not be opened, lines is empty and parse() returns an empty chart with
        // no error.
        entries = bar_pattern::parse(lines, &why);
        if (!why.empty()) eng::report_once("bar_pattern_damaged", why);
    }
    // Playback runs 150 frames ahead of the recording: a set recorded at 180 is due at 30. A
    // result below zero is due at once, since mframecount starts at 0.
    for (auto& e : entries) e.frame -= 150;
    remframe = entries.empty() ? 0 : entries[0].frame;
    bulletcount = 0;
    // The index of the last entry, or -1 for an empty chart.
    bulletmax = double(entries.size()) - 1;
}

// Makes the full set, 30 pixels apart around the box's centre, or around this object when there is
// no box. It overwrites lastbars, so a caller that needs the ids beyond the next set must copy
// them, as record() does.
void obj_musicguys_thingy::user_event(int n) {
    if (n != 0) return;
    const obj_growtangle* b = box();
    const double bx = b ? b->x : x;
    for (int j = 0; j < 3; ++j) {
        auto* bar = eng::instance_create<obj_collidebullet>(bx - 30 + 30 * j, 480);
        bar->sprite_index = spr("spr_musicenemy_damagebox");
        bar->set_vspeed(-4);
        bar->gravity = 0.1;
        bar->gravity_direction = 90;  // it speeds up as it rises
        bar->image_yscale = 0.5;
        lastbars[size_t(j)] = bar->id;
    }
}

void obj_musicguys_thingy::step() {
    timer += 1;
    image_alpha = 0.25;
    if (const obj_growtangle* b = box()) {
        const double half = b->sprite_width() / 2;
        // At either edge the speed is forced to point inwards rather than negated, so staying past
        // the edge for several steps cannot flip it back out. The right limit is 16 pixels short
        // of the box's edge.
        if (x >= b->x + half - 16) {
            set_hspeed(-std::abs(hspeed()));
            x -= 4;
        } else if (x <= b->x - half) {
            set_hspeed(std::abs(hspeed()));
            x += 4;
        }
    }
    // The timer is raised before this test, so the first bar comes at step 30, not at step 0.
    if (mode == 0 && std::fmod(timer, 30) == 0) {
        set_wspeed(5);
        auto* bar = eng::instance_create<obj_collidebullet>(x, 480);
        bar->sprite_index = spr("spr_musicenemy_musicbar");
        bar->mask_index = spr("spr_musicenemy_musicbar_mask");
        bar->set_vspeed(-4);
        set_hspeed(eng::random_range(-3, 3));
    }
    if (mode == 1 && std::fmod(timer, 14) == 0) {
        set_wspeed(6);
        user_event(0);
        // Removes one of the three bars just made, picked at random, to leave the gap.
        if (eng::Instance* gap = inst(lastbars[size_t(eng::irandom(2))])) gap->instance_destroy();
        set_hspeed(eng::random_range(-4, 4));
    }
    // The request value 1 lasts for this one step: the state is reset, the file opened, and
    // recording begins below in the same step.
    if (input_memorizer == 1) {
        set_wspeed(8);
        framecount = 0;
        pressed.fill(0);
        mybul.fill(eng::noone);
        file_ = ossafe_file_text_open_write(bar_pattern::kFile);
        input_memorizer = 2;
    }
    if (input_memorizer == 2) record();
    if (mode == 3) play();
}

// For each key, pressed[i] tells a new press from a hold, and row i of mybul keeps that key's
// three bars. X pressed at frame 180 and held for three steps makes bars of scale 0.5 that grow
// twice, and its release writes "180,1,1.5".
void obj_musicguys_thingy::record() {
    framecount += 1;
    // Space ends the recording before the keys are looked at, so a key still held at that moment
    // writes no line.
    if (eng::keyboard_check_pressed(eng::vk_space)) {
        if (file_ != -1) ossafe_file_text_close(file_);
        file_ = -1;
        input_memorizer = 0;
        return;
    }
    static const char keys[3] = {'Z', 'X', 'C'};
    for (size_t i = 0; i < 3; ++i) {
        const bool held = eng::keyboard_check(keys[i]);
        if (held && pressed[i] == 1) {
            for (size_t j = 0; j < 3; ++j)
                if (eng::Instance* b = inst(mybul[i * 3 + j])) b->image_yscale += 0.5;
        } else if (held) {
            remframecount[i] = framecount;
            user_event(0);
            // Copied because a press of another key replaces lastbars while these bars are still
            // growing.
            for (size_t j = 0; j < 3; ++j) mybul[i * 3 + j] = lastbars[j];
            if (eng::Instance* gap = inst(mybul[i * 3 + i])) gap->instance_destroy();
            pressed[i] = 1;
        } else if (pressed[i] == 1) {
            // Any bar of the set that still exists gives the height, as they grow together; 1
            // stands in when none is left.
            double height = 1;
            for (size_t j = 0; j < 3; ++j)
                if (const eng::Instance* b = inst(mybul[i * 3 + j])) height = b->image_yscale;
            if (file_ != -1) {
                auto num = [](double v) {
                    std::string s = std::to_string(v);
                    // to_string gives "180.000000"; the zeros go first and then the bare point,
                    // leaving "180". The point stops the trimming from reaching the zeros of the
                    // whole number.
                    s.erase(s.find_last_not_of('0') + 1);
                    if (!s.empty() && s.back() == '.') s.pop_back();
                    return s;
                };
                ossafe_file_text_write_string(file_, num(remframecount[i]) + "," + num(double(i)) + "," + num(height));
                ossafe_file_text_writeln(file_);
            }
            pressed[i] = 0;
        }
    }
}

// Plays at most one entry a step, so entries with the same frame come out on successive steps.
void obj_musicguys_thingy::play() {
    if (!entries.empty() && bulletcount <= bulletmax && mframecount >= remframe) {
        const bar_pattern::Entry& e = entries[size_t(bulletcount)];
        user_event(0);
        for (double id : lastbars)
            if (eng::Instance* b = inst(id)) b->image_yscale = e.height;
        if (eng::Instance* gap = inst(lastbars[size_t(e.lane)])) gap->instance_destroy();
        bulletcount += 1;
        // The count may now be one past the end, so the next frame is read only when such an entry
        // exists.
        if (bulletcount < double(entries.size())) remframe = entries[size_t(bulletcount)].frame;
    }
    mframecount += 1;
    // The last entry read is never played: every pass after the first starts again at 15.
    if (!entries.empty() && bulletcount >= bulletmax) {
        bulletcount = 0;
        mframecount = 0;
        // This replaces the first entry's own frame on a repeat; later entries keep theirs.
        remframe = 15;
    }
}

void obj_musicguys_thingy::draw() {
    draw_self();
    eng::draw_set_colour(eng::c_red);
    const double at[3] = {20, 70, 150};
    const double idx[3] = {bulletcount, 1, 2};
    for (int k = 0; k < 3; ++k) {
        const double i = idx[k];
        // Skips a column whose entry does not exist, so an empty chart draws no numbers.
        if (i < 0 || i >= double(entries.size())) continue;
        const bar_pattern::Entry& e = entries[size_t(i)];
        eng::draw_text(at[k], 20, std::to_string(int(e.frame)));
        eng::draw_text(at[k], 40, std::to_string(int(e.lane)));
        eng::draw_text(at[k], 60, std::to_string(e.height));
    }
    eng::draw_set_colour(eng::c_white);
}

// Closes a recording that was still running when the object goes away.
void obj_musicguys_thingy::cleanup() {
    if (file_ != -1) ossafe_file_text_close(file_);
    file_ = -1;
}

// ---- the stems' sync test -------------------------------------------------------------------

VEL_REGISTER(obj_musical_sync_test) {}

// The stream ids serve for the lengths, and the ids returned by mus_loop for reading and moving
// the playing sounds.
void obj_musical_sync_test::create() {
    snd_stop_all();
    backing_stream = snd_init("cyber_battle_backing.ogg");
    solo_stream = snd_init("cyber_battle_backing_solo.ogg");
    backing = mus_loop(backing_stream);
    solo = mus_loop(solo_stream);
    backing_length = eng::sound_get_length(int(backing_stream));
    solo_length = eng::sound_get_length(int(solo_stream));
}

// Places the solo at the backing's total progress, in whole frames of 1/30 second. With a 10
// second backing, 3 loops and position 2, that is 60 + 900 = 960 frames, and the solo goes to 32 *
// 0.9992 = 31.9744 seconds. With no loops done, both go back to the start instead.
void obj_musical_sync_test::realign(double loops) {
    realigns += 1;
    const double bpos = eng::sound_get_position(int(backing));
    backingtimer = std::ceil(bpos * 30 + backing_length * loops * 30);
    eng::sound_set_position(int(solo), backingtimer / 30 * 0.9992);
    if (loops == 0) {
        eng::sound_set_position(int(solo), 0);
        eng::sound_set_position(int(backing), 0);
    }
}

void obj_musical_sync_test::draw() {
    const bool frames = typetext == " frames";
    const double k = frames ? 30 : 1;
    const double spos = eng::sound_get_position(int(solo)), bpos = eng::sound_get_position(int(backing));
    // The solo's position tells how often the backing has wrapped: at 25 seconds over a 10 second
    // backing that is 2, so a backing position of 5 is shown as 25 seconds too.
    const double loops = backing_length > 0 ? std::floor(spos / backing_length) : 0;
    solotimer = spos * k;
    backingtimer = bpos * k + backing_length * loops * k;
    auto line = [](double y, const std::string& t, eng::Color c) {
        eng::draw_set_colour(c);
        eng::draw_text(0, y, t);
    };
    auto num = [](double v) { return std::to_string(v); };
    line(20, "Solo: " + num(solotimer) + typetext, partfocus == 0 ? eng::c_yellow : eng::c_red);
    line(40, "Backing: " + num(backingtimer) + typetext + "(times looped: " + num(loops) + ")",
         partfocus == 1 ? eng::c_yellow : eng::c_red);
    line(60, "Press left/right arrow key to make track skip backwards/forwards", eng::c_white);
    line(80, "Press up/down arrow key to change track selected", eng::c_white);
    line(100, "Press R to reset", eng::c_white);
    line(120, "Press Z to change frame count to second count", eng::c_white);
    line(140, "Press X to sync solo to backing track", eng::c_white);
    line(160, "Length1 " + num(backing_length) + " Length2 " + num(solo_length), eng::c_white);
    line(180, num(backing_length > 0 ? solo_length / backing_length : 0), eng::c_white);
    bool ask = false;
    if (eng::keyboard_check_pressed('R')) eng::world().goto_room(eng::world().room());
    // typetext is both the printed unit and the switch for k, so its text must match the
    // comparison above, leading space included.
    if (eng::keyboard_check_pressed('Z')) typetext = frames ? " seconds" : " frames";
    if (eng::keyboard_check_pressed('X')) ask = true;
    const double focused = partfocus == 0 ? solo : backing;
    if (eng::keyboard_check(eng::vk_right)) eng::sound_set_position(int(focused), eng::sound_get_position(int(focused)) + 1.0 / 30);
    if (eng::keyboard_check(eng::vk_left)) eng::sound_set_position(int(focused), eng::sound_get_position(int(focused)) - 1.0 / 30);
    if (eng::keyboard_check_pressed(eng::vk_up) || eng::keyboard_check_pressed(eng::vk_down)) partfocus = 1 - partfocus;
    loopbuffer -= 1;
    // remlooped starts at -1, so the first draw realigns and sends both stems to 0. After an
    // automatic realignment the next ten draws cannot start another, and as remlooped is updated
    // regardless, a change during them is not made up later.
    if (loopbuffer < 0 && loops != remlooped) {
        ask = true;
        loopbuffer = 10;
    }
    if (ask) realign(loops);
    remlooped = loops;
}

void obj_musical_sync_test::cleanup() {
    snd_stop(solo);
    snd_stop(backing);
}
