/*
 * Runs a title screen with three modes held in specialmode: 0 is the menu, 1 the sprite viewer and
 * 2 the developer list. Menu and list keys are read in step, while the viewer's paging keys and
 * the N and M switches are read in draw. Confirming an entry changes room, loads a game, hands on
 * to the legacy entries or puts up a tool. For a tool a persistent placer takes over: it removes
 * the title and makes the tool, and does so again whenever its home room starts, until another
 * room starts.
 */
#include "game/devtools/title_placeholder.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/sprite.h"
#include "engine/assets/sprite_index.h"
#include "engine/base/paths.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/draw_basic.h"
#include "engine/render/draw_sprite.h"
#include "engine/render/surface.h"
#include "game/core/caption.h"
#include "game/core/flags.h"
#include "game/core/input.h"
#include "game/core/ossafe.h"
#include "game/core/room_ids.h"
#include "game/core/view.h"
#include "game/devtools/legacy_entries.h"
#include "game/overworld/markers.h"
#include "game/save/save_load.h"
#include "game/save/save_slot.h"
#include "game/state/globals.h"
#include "game/text/lang.h"

VEL_REGISTER(obj_title_placeholder) {}
VEL_REGISTER(obj_devtools_placer) {}

namespace {

// Expects a capital letter, as the key code is counted from 'A'.
bool key(char c) { return eng::keyboard_check_pressed(eng::vk_a + (c - 'A')); }

// What the developer list offers: a room to go to, a tool to put up here, the room picker, or
// one of the previous chapter's pieces (which the legacy entries hand on).
enum class Kind { room, dark_room, tool, pick, legacy };
// What target means depends on kind: a room name, an object type name or a legacy entry's key, and
// empty for the picker. Only tools use x and y.
struct Entry {
    const char* label;
    Kind kind;
    const char* target;
    // Where a tool stands in the title's room.
    double x = 320, y = 200;
};
// The order here is the order on screen, and list_index is a position in it. Rows are 22 pixels
// apart from 40 down, so the nineteenth and last stands at 436, and one more would stand at 458.
constexpr Entry k_list[] = {
    {"Battle tester", Kind::room, "room_battletest"},
    {"Cutscene tester", Kind::dark_room, "room_cutscene_tester"},
    {"Cutscene step editor", Kind::tool, "obj_cutscene_maker"},
    {"Sprite comparer", Kind::tool, "obj_spritecomparer"},
    {"GIF viewer", Kind::tool, "obj_gif_analyzer"},
    {"Room: ", Kind::pick, ""},
    {"Checker king", Kind::legacy, "checker_king"},
    {"Gemlit ranger", Kind::legacy, "gemlit_ranger"},
    {"Stubbet", Kind::legacy, "stubbet"},
    {"Legacy battle", Kind::legacy, "legacy_battle"},
    {"Old hazards", Kind::legacy, "old_hazards"},
    {"Forced slide", Kind::legacy, "forced_slide"},
    {"Vessel opening", Kind::legacy, "vessel_opening"},
    {"Spare rooms", Kind::legacy, "spare_rooms"},
    {"Checker king's field", Kind::legacy, "king_field"},
    {"Old foes", Kind::legacy, "old_foes"},
    {"Known Quantity", Kind::legacy, "known_quantity"},
    {"Checker king rematch", Kind::legacy, "checker_king_rematch"},
    // It builds its own battle around the box; its help lines go under the box, clear of it.
    {"Bullet tester", Kind::tool, "obj_bullettester", 120, 410},
};
constexpr int k_list_count = int(sizeof k_list / sizeof k_list[0]);

// Half the width of the first view's port, used to centre things. A room without views counts as
// 640 wide, which gives 320.
double first_port_half() {
    const auto& v = eng::world().room_state().views;
    return (v.empty() ? 640.0 : v[0].port_w) / 2.0;
}

// Works for negative i too, where a plain % would stay negative: wrap(-1, 19) is 18 and wrap(19,
// 19) is 0. count must be above zero.
int wrap(int i, int count) { return ((i % count) + count) % count; }

}  // namespace

// The cast drops the fraction, so 12 gives sprite_remove_12.PNG and not a name with 12.000000 in
// it.
std::string title_viewer_shot_name(bool translate, double n) {
    return std::string(translate ? "sprite_translate_" : "sprite_remove_") +
           std::to_string(static_cast<long long>(n)) + ".PNG";
}

int obj_title_placeholder::list_count() { return k_list_count; }
const char* obj_title_placeholder::list_label(int i) { return k_list[wrap(i, k_list_count)].label; }

// Starts at the neighbour of from in direction dir (1 or -1) and goes once round the order. With
// 10 rooms, from 9 and dir 1, it tries 0, 1 and so on, and 9 itself last, so a lone enterable room
// finds itself. It gives -1 when no room can be entered; with no rooms at all the loop never
// reaches wrap.
int obj_title_placeholder::next_enterable_room(int from, int dir) {
    const eng::RoomOrder& order = eng::world().rooms();
    const int count = order.count();
    for (int step = 1; step <= count; ++step) {
        const int r = wrap(from + dir * step, count);
        if (eng::world().room_enterable(r)) return r;
    }
    return -1;
}

void obj_title_placeholder::create() {
    choice = {"Go to Main Menu", "Go to Debug Room", "Load game"};
    choice_index = 0;
    // No followers stand on this screen.
    global.cinstance[0] = eng::noone;
    global.cinstance[1] = eng::noone;
    const double vx = camerax();
    const double port_half = first_port_half();
    // The emblem is an instance of its own, so destroying the title does not remove it; place()
    // finds it again by this sprite.
    if (obj_marker* m = scr_dark_marker(vx + port_half - 40, 320, eng::sprite_find("spr_title_placeholder_emblem")))
        m->image_speed = 0.15;
    specialmode = 0;
    n = 0;
    auto_ = 1;
    autotimer = 0;
    // May be -1 when no room can be entered, so later uses of room_pick check for that.
    room_pick = next_enterable_room(eng::world().room(), 1);
}

// entry is a position in choice: 0 and 1 have their own cases and anything else loads the game. A
// change in the order of choice needs the same change here.
void obj_title_placeholder::perform(int entry) {
    switch (entry) {
        case 0: {
            // The same choice as the start-up's: a finished chapter opens on its own screen.
            bool finished = false;
            // One file in any of slots 3 to 5 of the current chapter is enough to count as
            // finished.
            for (int slot = 3; slot <= 5; ++slot)
                if (ossafe_file_exists(scr_slot_filename(global.chapter, slot)))
                    finished = true;
            int target = scr_get_room_by_id(20002);
            if (finished) {
                scr_windowcaption("");
                global.tempflag[velflags::tempflags::chapterdone_start] = 1;
                global.plot = 0;
                target = scr_get_room_by_id(20234);
            }
            // Cleared for both targets, so a dark zone left set by an earlier room does not carry
            // over.
            global.darkzone = 0;
            eng::world().goto_room(target);
            break;
        }
        case 1: {
            const int next = eng::world().rooms().next(eng::world().room());
            if (next >= 0) eng::world().goto_room(next);
            break;
        }
        default:
            scr_load();
            break;
    }
}

void obj_title_placeholder::list_confirm(int i) {
    const Entry& e = k_list[wrap(i, k_list_count)];
    switch (e.kind) {
        case Kind::room:
        case Kind::dark_room: {
            // The test scene talks with portraits, which only the dark world's boxes show.
            if (e.kind == Kind::dark_room) global.darkzone = 1;
            // The room is looked up by name when confirmed; a negative result leaves the player on
            // this screen.
            const int r = eng::world().rooms().find(e.target);
            if (r >= 0) eng::world().goto_room(r);
            break;
        }
        case Kind::pick:
            if (room_pick >= 0) eng::world().goto_room(int(room_pick));
            break;
        // The placer's fields must be filled before place(), which reads them to make the tool.
        // place() also destroys this title, so it stays the last thing done here.
        case Kind::tool: {
            auto* p = eng::world().create<obj_devtools_placer>(0, 0);
            p->tool = e.target;
            p->tool_x = e.x;
            p->tool_y = e.y;
            p->home = eng::world().room();
            p->place();
            break;
        }
        case Kind::legacy:
            legacy_entry_open(e.target);
            break;
    }
}

// L opens the list from the menu or the viewer, but closing it leads back to the menu in both
// cases.
void obj_title_placeholder::step() {
    // L is the developer list; there the arrows and confirm work the list, not the menu.
    if (key('L')) specialmode = specialmode == 2 ? 0 : 2;
    if (specialmode == 2) {
        if (up_p()) list_index = wrap(int(list_index) - 1, k_list_count);
        if (down_p()) list_index = wrap(int(list_index) + 1, k_list_count);
        // Left and right act only while the picker row is chosen. They skip rooms that cannot be
        // entered.
        if (k_list[int(list_index)].kind == Kind::pick) {
            if (left_p()) room_pick = next_enterable_room(int(room_pick), -1);
            if (right_p()) room_pick = next_enterable_room(int(room_pick), 1);
        }
        // shown_entry holds the text of the chosen line; on the picker row the room's name is
        // added after "Room: ", as draw_list does.
        shown_entry = list_label(int(list_index));
        if (k_list[int(list_index)].kind == Kind::pick && room_pick >= 0)
            if (const eng::RoomData* r = eng::world().rooms().get(int(room_pick)))
                shown_entry += r->name;
        if (button1_p()) list_confirm(int(list_index));
        return;
    }
    // Wraps within 0 to 2, the three entries of choice: up from 0 gives 2 and down from 2 gives 0.
    // Indexing choice and the cases in perform rely on that range.
    if (up_p()) choice_index = choice_index <= 0 ? 2 : choice_index - 1;
    if (down_p()) choice_index = choice_index >= 2 ? 0 : choice_index + 1;
    shown_entry = choice[size_t(choice_index)];
    if (button1_p()) perform(int(choice_index));
}

// Screenshots are taken only in the viewer. The file name carries n, the first sprite on the page,
// so a second shot at the same n uses the same name.
void obj_title_placeholder::end_step() {
    if (specialmode != 1) return;
    const bool remove = key('T');
    const bool translate = eng::keyboard_check_pressed(eng::vk_space);
    // Screenshots go to the save folder, like every file the game writes.
    if (remove) eng::save_png(eng::screen_canvas(), eng::save_path(title_viewer_shot_name(false, n)));
    if (translate) eng::save_png(eng::screen_canvas(), eng::save_path(title_viewer_shot_name(true, n)));
}

void obj_title_placeholder::draw_menu() {
    const double vx = camerax(), vy = cameray();
    const double port_half = first_port_half();
    eng::draw_set_colour(eng::c_white);
    scr_trel_set_draw_font("mainbig");
    eng::draw_set_halign(eng::fa_center);
    eng::draw_text(vx + port_half, vy + 80, "Chapter 2");
    // Back to left alignment, or the entries below would be centred on their x and run into the
    // heart.
    eng::draw_set_halign(eng::fa_left);
    for (int i = 0; i < 3; ++i) {
        eng::draw_set_colour(i == int(choice_index) ? eng::c_yellow : eng::c_white);
        eng::draw_text(vx + 240, vy + 160 + 40 * i, choice[size_t(i)]);
    }
    // The heart steps 40 pixels with the entries and sits 15 below the top of the text: for choice
    // 2 the text is at 240 and the heart at 255.
    eng::draw_sprite(eng::sprite_find("spr_heart_centered"), 0, vx + 220, vy + 175 + 40 * choice_index);
    eng::draw_set_colour(eng::c_white);
    scr_trel_set_draw_font("main");
    eng::draw_text(vx + 20, vy + 440, "L: developer rooms and tools");
}

// Shows up to 20 sprites from number n down. Each label stands below the heights of the sprites
// before it, and each picture a further 10 pixels lower per row: after heights 30 and 50 the third
// label is at y + 80 and its picture at y + 100.
void obj_title_placeholder::draw_viewer() {
    eng::draw_set_colour(eng::c_black);
    eng::draw_rectangle(-10, -10, 999, 999, false);
    eng::draw_set_colour(eng::c_white);
    scr_trel_set_draw_font("main");
    const int count = eng::sprite_count();
    double h = 0;
    for (int i = 0; i < 20; ++i) {
        const int s = int(n) + i;
        // Past the end of the list there is nothing to show.
        if (s >= count) break;
        const eng::Sprite* info = eng::sprite_info(s);
        if (!info) continue;
        // The picture moves on one frame every five ticks of autotimer, from 0 to 17 before the
        // timer starts again. With auto_ off the timer stands still, and so do the pictures.
        eng::draw_sprite(s, std::floor(autotimer / 5), x + 300, y + h + 10 * i);
        eng::draw_text(x, y + h, info->name);
        h += info->height;
    }
    // Paging comes after the drawing, so a new n shows on the next frame.
    if (right_p()) n += 1;
    if (left_p()) n -= 1;
    if (down_p()) n += 20;
    if (up_p()) n -= 20;
    if (auto_ == 1) {
        autotimer += 1;
        // On its own the list moves on five sprites after every 90 draws.
        if (autotimer >= 90) {
            n += 5;
            autotimer = 0;
        }
    }
    // n is used as a sprite number, so it must not go below 0: a step of 20 back from 5 gives -15
    // and ends at 0.
    if (n < 0) n = 0;
}

void obj_title_placeholder::draw_list() {
    const double vx = camerax(), vy = cameray();
    scr_trel_set_draw_font("main");
    eng::draw_set_halign(eng::fa_left);
    for (int i = 0; i < k_list_count; ++i) {
        eng::draw_set_colour(i == int(list_index) ? eng::c_yellow : eng::c_white);
        std::string label = k_list[i].label;
        if (k_list[i].kind == Kind::pick && room_pick >= 0)
            if (const eng::RoomData* r = eng::world().rooms().get(int(room_pick))) label += r->name;
        eng::draw_text(vx + 60, vy + 40 + 22 * i, label);
    }
    // Uses the same 22 pixel step as the rows; change both together, or the heart drifts away from
    // the chosen line.
    eng::draw_sprite(eng::sprite_find("spr_heart_centered"), 0, vx + 40, vy + 48 + 22 * list_index);
    eng::draw_set_colour(eng::c_white);
    // Above the list: below it the last entries leave no room.
    eng::draw_text(vx + 60, vy + 10, "L: back    Left/Right: pick the room");
}

void obj_title_placeholder::draw() {
    if (specialmode == 0) draw_menu();
    if (specialmode == 2) draw_list();
    if (specialmode != 2) {
        // The menu is already drawn when N opens the viewer; the viewer's black rectangle then
        // covers it in the same frame.
        if (key('N')) specialmode = specialmode == 0 ? 1 : 0;
        if (key('M')) auto_ = auto_ == 0 ? 1 : 0;
        if (specialmode == 1) draw_viewer();
    }
}

// ---- the placer ----

void obj_devtools_placer::create() { persistent = true; }

// Runs once when the tool is chosen and again each time the home room starts, as when the sprite
// comparer restarts it with R. The title and its emblem are cleared on each run, since a restarted
// room can bring them back.
void obj_devtools_placer::place() {
    eng::with<obj_title_placeholder>([](obj_title_placeholder& t) { t.instance_destroy(); });
    // The title's emblem goes with it: the tool has the screen to itself.
    const int emblem = eng::sprite_find("spr_title_placeholder_emblem");
    eng::with<obj_marker>([&](obj_marker& m) {
        if (m.sprite_index == emblem) m.instance_destroy();
    });
    // The type is found by its name at run time; a name that finds no type makes no tool.
    if (eng::TypeInfo* t = eng::type_find(tool)) eng::world().create(*t, tool_x, tool_y);
}

// The placer outlives room changes, so it must end itself once another room starts, or it would
// put the tool up there as well.
void obj_devtools_placer::room_start() {
    if (eng::world().room() != int(home)) {
        instance_destroy();
        return;
    }
    place();
}
