#include "game/save/obj_savemenu.h"

#include <algorithm>
#include <cerrno>
#include <cmath>

#include "engine/base/diag.h"
#include "engine/base/value.h"
#include "engine/assets/sprite.h"
#include "engine/assets/sprite_index.h"
#include "engine/core/world.h"
#include "engine/platform/datetime.h"
#include "engine/io/ini.h"
#include "engine/render/draw_basic.h"
#include "engine/render/draw_sprite.h"
#include "engine/assets/image.h"
#include "game/state/globals.h"
#include "game/core/input.h"
#include "game/core/interact_states.h"
#include "game/core/sound.h"
#include "game/core/view.h"
#include "game/core/room_ids.h"
#include "game/core/ossafe.h"
#include "game/save/save_slot.h"
#include "game/save/save_summary.h"
#include "game/text/lang.h"
#include "game/text/line_key.h"
#include "game/text/msg.h"
#include "game/text/obj_dialoguer.h"
#include "game/text/obj_writer.h"
#include "game/text/utf8.h"

VEL_REGISTER(obj_savemenu) {}

namespace {

constexpr eng::Color white = 16777215, yellow = 65535, grey = 8421504, dkgrey = 4473924;

txt::LineKey key(int n) { return txt::line_key("obj_savemenu_slash_Draw_0_line_", n); }

std::string lv_text() { return stringsetsubloc("LV ~1", global.chapter, key(1)); }

void text(double x, double y, const std::string& s, eng::HAlign h = eng::fa_left) {
    eng::draw_set_halign(h);
    eng::draw_text(x, y, s);
    eng::draw_set_halign(eng::fa_left);
}

// Centred and squeezed to at most `maxw` pixels wide.
void text_width(double x, double y, const std::string& s, double maxw) {
    double w = eng::string_width(s);
    double xs = w > maxw && w > 0 ? maxw / w : 1;
    eng::draw_set_halign(eng::fa_center);
    eng::draw_text_transformed(x, y, s, xs, 1, 0);
    eng::draw_set_halign(eng::fa_left);
}

// Every player object gets the input guard, so the closing press does not talk to anything.
void guard_player() {
    if (eng::TypeInfo* t = eng::type_find("obj_mainchara"))
        for (eng::Instance* p : eng::world().snapshot(t)) p->set_var("onebuffer", eng::Value(3));
}

void play(const char* name) {
    double s = snd_find(name);
    if (s >= 0) snd_play(s);
}

}  // namespace

std::string scr_roomname(double room) {
    struct Entry {
        int room;
        const char* name;
    };
    static const Entry names[] = {
        {0, "---"},
        {18, "Vrell's Room"},
        {55, "Castle Town"},
        {61, "Castle Town"},
        {62, "My Castle Town"},
        {78, "Cyber Field - Entrance"},
        {83, "Cyber Field - Arcade Machine"},
        {89, "Cyber Field - Music Shop"},
        {112, "Cyber City - Entrance"},
        {115, "Cyber City - First Alleyway"},
        {121, "Cyber City - Music Shop"},
        {126, "Cyber City - Mouse Alley"},
        {128, "Cyber City - Second Alleyway"},
        {133, "Cyber City - Heights"},
        {152, "Queen's Mansion - Guest Hall"},
        {157, "Queen's Mansion - Entrance"},
        {171, "Queen's Mansion - Basement"},
        {187, "Queen's Mansion - 3F"},
        {193, "Queen's Mansion - Acid Tunnel"},
        {196, "Queen's Mansion - 4F"},
        {199, "Queen's Mansion - Rooftop"},
        {200, "Queen's Mansion - Rooftop"},
    };
    for (const auto& e : names)
        if (e.room == room)
            return stringsetloc(
                e.name, "scr_roomname_slash_scr_roomname_line_" + std::to_string(e.room) + "_0");
    return stringsetloc("Dark World?", "scr_roomname_slash_scr_roomname_line_default_0");
}

std::string scr_roomname(eng::Instance& self, double room) {
    std::string n = scr_roomname(room);
    self.set_var("roomname", eng::Value(n));
    return n;
}

std::string scr_timedisp(double frames) {
    // A play time from a file may be anything: it is held to what the slot box can show,
    // 0:00:00 to 999:59:59 (NaN shows as no time played).
    constexpr double most = 1000.0 * 60 * 60 * 30 - 1;
    if (!(frames > 0)) frames = 0;
    if (frames > most) frames = most;
    long long minutes = (long long)std::floor(frames / 1800);
    long long hours = minutes / 60;
    long long seconds = (long long)std::floor(frames / 30 - double(minutes) * 60);
    minutes %= 60;
    auto two = [](long long v) { return (v < 10 ? "0" : "") + std::to_string(v); };
    return std::to_string(hours) + ":" + two(minutes) + ":" + two(seconds);
}

void obj_savemenu::create() {
    xcoord = 0;
    ycoord = 0;
    mpos = cursor_start();
    buffer = 3;
    saved = 0;
    type = (global.chapter >= 2 && global.darkzone == 1 && global.plot >= 12) ? 1 : 0;

    haverecruited = 1;
    recruitsubtype = 1;
    if (global.chapter == 2) {
        const auto& order = eng::world().rooms();
        int cyber = order.find("room_dw_cyber_intro_1");
        if (cyber >= 0 && order.position(eng::world().room()) >= order.position(cyber)) {
            recruitsubtype = 2;
            haverecruited = 0;
            for (int m = 25; m <= 49; ++m)
                if (global.flag[600 + m] > 0) haverecruited = 1;
        }
    }

    global.currentroom = scr_get_id_by_room_index(eng::world().room());
    global.interact = interact::scene;

    d = global.darkzone + 1;
    heartsprite = eng::sprite_find(d == 2 ? "spr_heart" : "spr_heartsmall");
    name_current = global.truename;
    room_current = scr_roomname(*this, eng::world().room());
    time_current = global.time;

    // The summary file is read once for the three slots. Where it and a slot file disagree
    // (a save cut short, a file changed by hand) the slot is shown as its slot file says; a
    // slot file that is missing or does not read shows as an empty slot.
    const bool have_summary = ossafe_file_exists("vm.ini");
    if (have_summary) ossafe_ini_open("vm.ini");
    for (int i = 0; i < 3; ++i) {
        level_file[i] = 0;
        time_file[i] = 0;
        roome_file[i] = 0;
        name_file[i] = stringsetloc("Vrell", key(2));
        double room = scr_get_id_by_room_index(eng::world().room());
        if (have_summary) {
            std::string sec = scr_ini_chapter(global.chapter, i);
            name_file[i] = txt::name_from_file(eng::ini_read_string(sec, "Name", name_file[i]));
            level_file[i] = eng::ini_read_real(sec, "Level", 0);
            time_file[i] = eng::ini_read_real(sec, "Time", 0);
            room = eng::ini_read_real(sec, "Room", room);
        }
        SlotFileSummary file;
        if (scr_slot_file_read(i, &file)) {
            name_file[i] = file.name;
            level_file[i] = file.level != 0 ? file.level : 1;
            time_file[i] = file.time;
            room = file.room;
        } else {
            level_file[i] = 0;
        }
        roome_file[i] = scr_get_valid_room(global.chapter, room);
    }
    if (have_summary) {
        ossafe_ini_close();
        ossafe_savedata_save();
    }
}

void obj_savemenu::close(bool give_control) {
    if (give_control) global.interact = interact::free;
    guard_player();
    instance_destroy();
}

void obj_savemenu::open_paged_menu(double menu_type, double subtype) {
    global.interact = interact::scene;
    eng::Instance* m = nullptr;
    if (eng::TypeInfo* t = eng::type_find("obj_fusionmenu")) m = eng::world().create(*t, 0, 0);
    if (m) {
        m->set_var("type", eng::Value(menu_type));
        if (subtype > 0) m->set_var("subtype", eng::Value(subtype));
    }
    // Without the paged menu nobody would hand control back, so the dialog does.
    close(m == nullptr);
}

int obj_savemenu::cursor() const {
    // The cursor may come from outside (a script, a dump): anything off the list is held to it.
    if (!(mpos >= 0)) return 0;
    return mpos >= 3 ? 3 : int(mpos);
}

double obj_savemenu::cursor_start() const {
    double f = global.filechoice;
    const double at = !(f >= 0) ? 0 : f >= 3 ? 3 : std::floor(f);
    // The slot chosen is held to a slot of the list; a choice that is none is said once.
    if (at != f && !(f >= 3 && f <= 5 && f == std::floor(f)) && f != 9)
        eng::report_once("save menu filechoice " + eng::number_to_string(f),
                         "save: global.filechoice " + eng::number_to_string(f) + " is no slot; the menu starts at " +
                             (at == 3 ? std::string("its last entry") : "slot " + eng::number_to_string(at)));
    return at;
}

bool obj_savemenu::save_failed() const {
    // Consoles learn of a failed store only when it completes; a PC save once its files are
    // on the disk (asked only when save_pending says so, so this does not wait).
    return write_failed_ || !scr_save_wait() || (global.is_console && global.savedata_error);
}

std::string obj_savemenu::failure_reason() const {
    if (global.is_console || !save_failed()) return {};
    switch (scr_save_failure()) {
        case ENOSPC:
        case EDQUOT:
        case EFBIG: return stringsetloc("The disk is full.", key(11));
        case EACCES:
        case EPERM:
        case EROFS: return stringsetloc("The save folder cannot be written.", key(12));
        default: return {};
    }
}

bool obj_savemenu::save_pending() const {
    // A PC save's files reach the disk on the writer while the menu shows: "File Saved" is
    // only ever said of files that are there. It is said a fixed few frames after the save,
    // by when a disk has long taken the files. Played in real time, a disk slower than that
    // holds the words until the files are there, not the frame. On a fixed clock (a scripted
    // run, a frame far shorter than its time) the moment stays fixed, so its screens are the
    // same in every run of one input, that frame waiting for the files if it must.
    constexpr long kSaidAfter = 6;
    if (!global.is_console)
        return !write_failed_ && (long(eng::world().frame()) - saved_on_ < kSaidAfter ||
                                  (!eng::clock_is_fixed() && !scr_save_done()));
    return store_id_ >= 0 && global.savedata_async_id == store_id_;
}

void obj_savemenu::save_to(int slot) {
    menuno = 2;
    global.filechoice = slot;
    play("snd_save");
    global.savedata_error = false;
    const double before = global.savedata_async_id;
    write_failed_ = !scr_save_in_background();
    saved_on_ = long(eng::world().frame());
    // The store this save started, if one did (a request while another runs is dropped).
    store_id_ = global.savedata_async_id != before ? global.savedata_async_id : -1;
    saved = 1;
    buffer = 3;
}

void obj_savemenu::step() {
    buffer -= 1;
    if (menuno != 0) return;
    if (left_p() || right_p()) xcoord = 1 - xcoord;
    if (type == 1 && (up_p() || down_p())) ycoord = 1 - ycoord;
    if (button1_p() && buffer < 0) {
        if (ycoord == 0 && xcoord == 0) {
            menuno = 1;
            buffer = 3;
            mpos = cursor_start();
            play("snd_select");
            return;
        }
        if (ycoord == 0) {
            close(true);
            return;
        }
        if (xcoord == 0) {
            open_paged_menu(4, 0);
            return;
        }
        if (haverecruited) {
            open_paged_menu(3, recruitsubtype);
            return;
        }
    }
    if (button2_p() && buffer < 0) close(true);
}

void obj_savemenu::end_step() {
    // Without a drawing pass (headless runs that skip drawing) the dialog still takes its input.
    if (!eng::world().draw_enabled && is_alive()) draw_phase(false);
}

void obj_savemenu::draw() { draw_phase(true); }

void obj_savemenu::set_font() { scr_trel_set_draw_font(d == 2 ? "mainbig" : "main"); }

void obj_savemenu::name_font(const std::string& name) {
    if (scr_kana_check(name) > 0)
        eng::draw_set_font(eng::font_find("fnt_ja_mainbig"));
    else
        set_font();
}

// One slot's summary (level, time, name, place), or the new-file text for an empty slot.
void obj_savemenu::slot_row(int i, double cx, double cy, double lv_x, const std::string& newfile) {
    if (level_file[i] != 0) {
        double y = cy + 144 + 84 * i;
        text(lv_x, y, lv_text());
        text(cx + 543, y, scr_timedisp(time_file[i]), eng::fa_right);
        name_font(name_file[i]);
        text(cx + 320, y, name_file[i], eng::fa_center);
        set_font();
        text(cx + 320, cy + 176 + 84 * i, scr_roomname(roome_file[i]), eng::fa_center);
    } else {
        text(cx + 320, cy + 160 + 84 * i, newfile, eng::fa_center);
    }
}

void obj_savemenu::heart(double x, double y) {
    if (heartsprite >= 0) eng::draw_sprite(int(heartsprite), 0, x, y);
}

void obj_savemenu::draw_phase(bool paint) {
    if (saved == 0) time_current = global.time;
    if (paint) {
        set_font();
        if (menuno == 0) paint_top();
        if (menuno == 1) {
            paint_list();
            if (overwrite == 1) paint_confirm();
        }
        if (menuno == 2) paint_saved();
        eng::draw_set_colour(white);
        eng::draw_set_alpha(1);
    }

    if (menuno == 1 && overwrite == 0) {
        mpos = cursor();
        if (down_p()) mpos += 1;
        if (up_p()) mpos -= 1;
        mpos = cursor();
        if (button1_p() && buffer < 0) {
            int slot = cursor();
            if (slot == 3) {
                menuno = 0;
                buffer = 3;
                mpos = cursor_start();
                play("snd_select");
            } else if (level_file[slot] != 0 && slot != global.filechoice) {
                overwrite = 0.5;
                buffer = 3;
                overcoord = 0;
            } else {
                save_to(slot);
            }
        } else if (button2_p() && buffer < 0) {
            menuno = 0;
            buffer = 3;
            mpos = cursor_start();
            play("snd_select");
        }
    } else if (menuno == 1 && overwrite == 1) {
        saved = 2;
        if (left_p() || right_p()) overcoord = 1 - overcoord;
        if (button1_p() && buffer < 0) {
            if (overcoord == 0) {
                overwrite = 0;
                save_to(std::min(cursor(), 2));
            } else {
                overwrite = 0;
                buffer = 3;
                saved = 0;
            }
        } else if (button2_p() && buffer < 0) {
            overwrite = 0;
            buffer = 3;
            saved = 0;
        }
    }
    if (overwrite == 0.5) overwrite = 1;
    if (menuno == 2 && (button1_p() || button2_p()) && buffer < 0) close(true);
}

void obj_savemenu::paint_top() {
    double cx = camerax(), cy = cameray();
    double bottom_extra = type == 1 ? 45 : 0;
    if (d == 2) {
        scr_darkbox(cur_jewel, cx + 92, cy + 98, cx + 546, cy + 270 + bottom_extra);
        eng::draw_set_colour(0);
        eng::draw_rectangle(cx + 112, cy + 118, cx + 526, cy + 250 + bottom_extra, false);
    } else {
        eng::draw_set_colour(white);
        eng::draw_rectangle(cx + 50, cy + 49, cx + 269, cy + 135, false);
        eng::draw_set_colour(0);
        eng::draw_rectangle(cx + 53, cy + 52, cx + 266, cy + 132, false);
    }
    double k = d == 2 ? 1 : 0.5;  // the light-world box is the same layout at half size
    eng::draw_set_colour(white);
    name_font(name_current);
    text(cx + 120 * k, cy + 120 * k, name_current);
    set_font();
    text(cx + 400 * k, cy + 120 * k, lv_text(), eng::fa_right);
    text(cx + (d == 2 ? 522 : 261), cy + 120 * k, scr_timedisp(time_current), eng::fa_right);
    text_width(cx + 320 * k, cy + 170 * k, room_current, 360);
    text(cx + 170 * k, cy + 220 * k, stringsetloc("Save", key(3)));
    text(cx + 350 * k, cy + 220 * k, stringsetloc("Return", key(4)));
    if (type == 1) {
        text(cx + 170, cy + 260, stringsetloc("Storage", key(5)));
        if (!haverecruited) eng::draw_set_colour(grey);
        text(cx + 350, cy + 260, stringsetloc("Recruits", key(6)));
        eng::draw_set_colour(white);
    }
    if (d == 2)
        heart(cx + 142 + 180 * xcoord, cy + 228 + 42 * ycoord);
    else
        heart(cx + 71 + 90 * xcoord, cy + 114);
}

void obj_savemenu::paint_upper_box(eng::Color c) {
    double cx = camerax(), cy = cameray();
    scr_darkbox_black(cur_jewel, cx + 60, cy + 12, cx + 580, cy + 117);
    eng::draw_set_colour(c);
    name_font(global.truename);
    text(cx + 320, cy + 32, global.truename, eng::fa_center);
    set_font();
    text(cx + 100, cy + 32, lv_text());
    text(cx + 543, cy + 32, scr_timedisp(time_current), eng::fa_right);
    text(cx + 320, cy + 64, room_current, eng::fa_center);
}

namespace {
void cover_view() {
    double cx = camerax(), cy = cameray();
    eng::draw_set_colour(0);
    eng::draw_set_alpha(0.8);
    eng::draw_rectangle(cx - 10, cy - 10, cx + camerawidth() + 10, cy + cameraheight() + 10, false);
    eng::draw_set_alpha(1);
}

void dividers(double cx, double cy, std::initializer_list<double> ys) {
    int spr = eng::sprite_find("spr_textbox_top");
    const eng::Sprite* s = eng::sprite_get(spr);
    if (!s) return;
    double xs = s->width > 0 ? 492.96 / s->width : 1;
    // A divider's art is a band no text may stand on.
    const eng::LayoutRect art = eng::layout_recording() ? textbox_art(spr) : eng::LayoutRect{};
    for (double y : ys) {
        eng::draw_sprite_ext(spr, 0, cx + 74, cy + y, xs, 2, 0, 16777215, 1);
        if (!art.empty())
            eng::layout_note_picture("divider", cx + 74 + art.x1 * xs, cy + y + art.y1 * 2, cx + 74 + art.x2 * xs - 1,
                                     cy + y + art.y2 * 2 - 1);
    }
}
}  // namespace

void obj_savemenu::paint_list() {
    double cx = camerax(), cy = cameray();
    if (overwrite == 0) cover_view();
    paint_upper_box(white);
    scr_darkbox_black(cur_jewel, cx + 60, cy + 124, cx + 580, cy + 445);
    dividers(cx, cy, {208, 292, 376});
    std::string newfile = stringsetloc("New File", key(7));
    for (int i = 0; i < 3; ++i) {
        eng::draw_set_colour(cursor() == i ? yellow : white);
        slot_row(i, cx, cy, cx + 124, newfile);
    }
    std::string ret = stringsetloc("Return", key(4));
    eng::draw_set_colour(cursor() == 3 ? yellow : white);
    text(cx + 320, cy + 394, ret, eng::fa_center);
    eng::draw_set_colour(white);
    if (overwrite == 0) {
        int m = cursor();
        if (m < 3 && level_file[m] != 0)
            heart(cx + 92, cy + 152 + 84 * m);
        else if (m < 3)
            heart(cx + 320 - eng::string_width(newfile) / 2 - 32,
                  cy + 160 + 84 * m + eng::string_height(newfile) / 4);
        else
            heart(cx + 320 - eng::string_width(ret), cy + 394 + eng::string_height(ret) / 4);
    }
}

void obj_savemenu::paint_confirm() {
    double cx = camerax(), cy = cameray();
    int m = std::min(cursor(), 2);
    cover_view();
    scr_darkbox_black(cur_jewel, cx + 10, cy + 100, cx + 630, cy + 380);
    eng::draw_set_colour(white);
    text(cx + 320, cy + 123, stringsetsubloc("Overwrite Slot ~1?", m + 1, key(8)), eng::fa_center);
    name_font(name_file[m]);
    text(cx + 320, cy + 165, name_file[m], eng::fa_center);
    set_font();
    text(cx + 80, cy + 165, lv_text());
    text(cx + 560, cy + 165, scr_timedisp(time_file[m]), eng::fa_right);
    text(cx + 320, cy + 195, scr_roomname(roome_file[m]), eng::fa_center);
    eng::draw_set_colour(yellow);
    name_font(name_current);
    text(cx + 320, cy + 235, name_current, eng::fa_center);
    set_font();
    text(cx + 80, cy + 235, lv_text());
    text(cx + 560, cy + 235, scr_timedisp(time_current), eng::fa_right);
    text(cx + 320, cy + 265, room_current, eng::fa_center);
    std::string save = stringsetloc("Save", key(3));
    eng::draw_set_colour(overcoord == 0 ? yellow : white);
    text(cx + 170, cy + 324, save);
    eng::draw_set_colour(overcoord == 1 ? yellow : white);
    text(cx + 350, cy + 324, stringsetloc("Return", key(4)));
    eng::draw_set_colour(white);
    heart(cx + (overcoord == 0 ? 142 : 322), cy + 324 + eng::string_height(save) / 4);
}

void obj_savemenu::paint_saved() {
    double cx = camerax(), cy = cameray();
    cover_view();
    paint_upper_box(yellow);
    scr_darkbox_black(cur_jewel, cx + 60, cy + 124, cx + 580, cy + 397);
    dividers(cx, cy, {208, 292});
    for (int i = 0; i < 3; ++i) {
        if (i == global.filechoice) {
            eng::draw_set_colour(yellow);
            // The old file is still there after a failed save; the player must not think
            // otherwise.
            // Until a console's store has answered, neither is known.
            if (!save_pending()) {
                std::string said = save_failed() ? stringsetloc("Save Failed", key(10))
                                                 : stringsetloc("File Saved", key(9));
                // With its reason, on the row's two lines as a file's are (the reason held to
                // the box's width).
                const std::string why = failure_reason();
                text(cx + 320, cy + (why.empty() ? 160 : 144) + 84 * i, said, eng::fa_center);
                if (!why.empty()) text_width(cx + 320, cy + 176 + 84 * i, why, 500);
            }
            continue;
        }
        eng::draw_set_colour(dkgrey);
        slot_row(i, cx, cy, cx + 100, stringsetloc("New File", key(7)));
    }
    eng::draw_set_colour(white);
}
