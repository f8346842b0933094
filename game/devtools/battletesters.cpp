/*
 * Test objects driven from the keyboard, for trying battles and bullet patterns. One picks an
 * encounter number and a party while no battle runs. Another holds the game in a bullet turn that
 * reopens whenever it ends, with test enemies that spawn a bullet controller of the chosen type.
 * An overlay draws the hit areas of bullets, and a helper lets a caller force an attack by number
 * key. The bullet tester writes its choices to tempflags every step, which is how they come back
 * after it restarts the room.
 */
#include "game/devtools/battletesters.h"

#include <algorithm>
#include <string>
#include <string_view>
#include "engine/base/mathx.h"
#include "engine/core/collision.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "engine/render/draw_basic.h"
#include "engine/render/draw_sprite.h"
#include "engine/render/surface.h"
#include "game/battle/bullets/bullets.h"
#include "game/battle/bullets/obj_dbulletcontroller.h"
#include "game/battle/enemy/speech.h"
#include "game/battle/enemy/tables.h"
#include "game/battle/obj_battlecontroller.h"
#include "game/battle/present/encounterbasic.h"
#include "game/battle/present/growtangle.h"
#include "game/battle/present/heart.h"
#include "game/battle/turns.h"
#include "game/core/find.h"
#include "game/core/flags.h"
#include "game/state/globals.h"
#include "game/core/interact_states.h"
#include "game/core/sound.h"
#include "game/core/view.h"
#include "game/enemies/obj_akwenenemy.h"
#include "game/items/items.h"
#include "game/menus/obj_darkcontroller.h"
#include "game/overworld/caterpillar.h"
#include "game/overworld/obj_mainchara.h"
#include "game/text/lang.h"
#include "game/util/helpers.h"
#include "game/text/text_bridge.h"

VEL_REGISTER(obj_battletester) {}
VEL_REGISTER(obj_bullettester) {}
VEL_REGISTER(obj_bullettester_enemy) {}
VEL_REGISTER(obj_danmaku_analyzer) {}

namespace tf = velflags::tempflags;

namespace {

bool pressed(int vk) { return eng::keyboard_check_pressed(vk); }
bool key_digit(int d) { return pressed(eng::vk_0 + d); }
// Expects a capital letter: 'D' gives vk_a + 3.
bool key_letter(char c) { return pressed(eng::vk_a + (c - 'A')); }

double tflag(int n) {
    const eng::Value& v = global.tempflag[size_t(n)];
    // A flag that holds something other than a number reads as 0.
    return v.is_number() ? v.num() : 0;
}
void set_tflag(int n, double v) { global.tempflag[size_t(n)] = v; }

std::string_view type_name(double id) {
    eng::TypeInfo* t = eng::type_by_id(int(id));
    return t ? std::string_view(t->name) : std::string_view("?");
}

// The preview's lines change only with the choice; they are put together in one kept buffer.
std::string& line_buffer() {
    // There is one string for all callers, so a line has to be drawn before the next call empties
    // it.
    static std::string line;
    line.clear();
    return line;
}

// The test enemy of a slot, or null.
obj_bullettester_enemy* tester_enemy(int slot) {
    eng::Instance* e = eng::world().find_id(eng::to_int(global.monsterinstance[size_t(slot)]));
    // The type is checked before the cast, so a slot holding another kind of instance gives null,
    // as an empty one does.
    return e && e->is<obj_bullettester_enemy>() ? static_cast<obj_bullettester_enemy*>(e) : nullptr;
}

}  // namespace

// ---- the battle tester --------------------------------------------------------------------

void obj_battletester::create() {
    encountermin = 1;
    encountermax = 999;
    // In chapters 0 and 2 the range is 50 to 999, so a number of 12 left from before becomes 50.
    if (global.chapter == 0 || global.chapter == 2) encountermin = 50;
    global.encounterno = std::clamp(global.encounterno, encountermin, encountermax);
    if (eng::Instance* ce = find_named("obj_chaseenemy")) ce->set_var("radius", 2);
    global.flag[velflags::oldspellmenu] = 0;
}

void obj_battletester::draw_gui() {
    // Read once, so the whole event works from the same answer even if a key below starts a
    // battle.
    const bool idle = global.fighting == 0;
    if (idle) {
        if (key_digit(1)) global.encounterno -= 1;
        if (key_digit(2)) global.encounterno += 1;
        if (key_digit(3)) global.encounterno -= 5;
        if (key_digit(4)) global.encounterno += 5;
    }
    // Clamped after the keys and before the number is used: at 998, key 4 gives 1003, which
    // becomes 999.
    global.encounterno = std::clamp(global.encounterno, encountermin, encountermax);
    if (eng::Instance* ce = find_named("obj_chaseenemy")) ce->set_var("myencounter", global.encounterno);
    if (idle) {
        // At most one preset is taken per frame; with several keys pressed together the lowest
        // digit wins.
        const int preset = key_digit(6) ? 6 : key_digit(7) ? 7 : key_digit(8) ? 8 : key_digit(9) ? 9 : 0;
        if (preset) {
            // Each preset starts by resetting the party. Preset 7 stops there, while the others
            // add members to what is left.
            scr_losechar();
            if (preset == 6) scr_getchar(2), scr_getchar(3);
            if (preset == 8) scr_getchar(3);
            if (preset == 9) scr_getchar(4), scr_itemget(1);
        }
        eng::draw_set_colour(eng::Color(65280));
        scr_trel_set_draw_font("main");
        std::string& party = line_buffer();
        party += "Party:  ";
        for (size_t i = 0; i < 3; ++i) {
            const int c = eng::to_int(global.char_[i]);
            // Only ids 1 to 19 are looked up in the name table; other values show as a blank.
            party += (c > 0 && c < 20 ? std::string_view(global.charname[size_t(c)]) : std::string_view(" "));
            if (i < 2) party += " ";
        }
        eng::draw_text(0, 440, party);
        eng::draw_text(0, 455, "6: full party. 7:vrell only. 8:vrell and akwen 9: vrell + ivrana");
        eng::draw_text(0, 425, "5: spar with akwen");
        // The sparring lesson is fought by Vrell alone, against the dummy with Akwen beside it.
        if (key_digit(5) && !eng::exists<obj_encounterbasic>()) {
            scr_losechar();
            scr_sparring_battle();
        }
    }
    // While a battle is starting its record is already made: the preview must not make another.
    if (idle && !eng::exists<obj_encounterbasic>() && !exists_named("obj_debug_xy")) {
        const double chosen = global.encounterno;
        // The setup call fills the monster globals that the lines below read, so previewing an
        // encounter means really setting it up.
        scr_encountersetup(chosen);
        eng::draw_set_colour(eng::c_black);
        eng::draw_rectangle(0, 0, 80, 50, false);
        eng::draw_set_colour(eng::c_white);
        scr_trel_set_draw_font("mainbig");
        eng::draw_text(0, 0, line_buffer().append("EncounterNo: ").append(txt::num_text(chosen)));
        for (size_t i = 0; i < 3; ++i)
            if (global.monstertype[i] > 0)
                eng::draw_text(0, 20 + 20 * double(i), type_name(global.monsterinstancetype[i]));
        eng::draw_set_colour(eng::Color(12632256));
        scr_trel_set_draw_font("main");
        // The next four encounters, 70 pixels apart: for j = 1 the heading is at y 130 and the
        // names at 140, 150 and 160, and for j = 2 the heading is at 200.
        for (int j = 1; j <= 4; ++j) {
            scr_encountersetup(chosen + j);
            eng::draw_text(0, 60 + 70 * j, line_buffer().append("Encounter: ").append(txt::num_text(chosen + j)));
            for (size_t i = 0; i < 3; ++i)
                if (global.monstertype[i] > 0)
                    eng::draw_text(0, 70 + 10 * double(i) + 70 * j, type_name(global.monsterinstancetype[i]));
        }
        eng::draw_text(300, 0, "Adjust EncounterNo:");
        eng::draw_text(300, 15, "1- 2+");
        eng::draw_text(300, 30, "3----- 4+++++");
        // The loop left the globals filled for chosen + 4. Setting up the chosen encounter again
        // makes them match the number on display.
        scr_encountersetup(chosen);
    }
    // D works only during a battle: one press creates the hit-area overlay, the next removes it.
    if (!idle && key_letter('D')) {
        if (!eng::exists<obj_danmaku_analyzer>()) eng::world().create<obj_danmaku_analyzer>(0, 0);
        else eng::with<obj_danmaku_analyzer>([](obj_danmaku_analyzer& a) { a.instance_destroy(); });
    }
    eng::draw_set_colour(eng::c_white);
}

// ---- the bullet tester --------------------------------------------------------------------

void obj_bullettester::create() {
    spawntype = 0;
    global.encounterno = 777;
    // The encounter is set up before the battle controller is created, and the enemy slots are
    // looked up only after that.
    scr_encountersetup(777);
    global.interact = interact::scene;
    eng::with<obj_mainchara>([](obj_mainchara& m) { m.instance_destroy(); });
    eng::with<obj_darkcontroller>([](obj_darkcontroller& d) { d.instance_destroy(); });
    eng::world().create<obj_battlecontroller>(0, 0);
    // The same pair of values that step() writes when it reopens the turn; there, any mnfight
    // other than 2 counts as the turn being over.
    global.myfight = -1;
    global.mnfight = 2;
    global.turntimer = 200;
    timer = 0;
    obj_growtangle* box = eng::world().create<obj_growtangle>(camerax() + 320, cameray() + 170);
    if (box) eng::world().create<obj_heart>(box->x - 6, box->y - 8);
    // On a later run the slots and spawn types come from the tempflags. The first run turns on
    // slot 0 alone, gives each test enemy type 0 and sets the flag.
    if (tflag(tf::tester_keep) == 1) {
        for (int s = 0; s < 3; ++s) {
            global.monster[size_t(s)] = tflag(tf::tester_monster0 + s);
            if (obj_bullettester_enemy* e = tester_enemy(s)) e->spawntype = tflag(tf::tester_spawn0 + s);
        }
    } else {
        global.monster[0] = 1;
        global.monster[1] = 0;
        global.monster[2] = 0;
        for (int s = 0; s < 3; ++s)
            if (obj_bullettester_enemy* e = tester_enemy(s)) e->spawntype = spawntype;
        set_tflag(tf::tester_keep, 1);
    }
}

void obj_bullettester::step() {
    // When the turn ends, two steps are counted before it is opened again: the timer reaches 1 on
    // the first and 2 on the second. The box is reopened, a missing heart is brought back and the
    // HP of characters 1 to 4 is refilled.
    if (global.mnfight != 2) {
        timer += 1;
        if (timer >= 2) {
            global.mnfight = 2;
            global.myfight = -1;
            open_bullet_box();
            if (!eng::exists<obj_heart>()) scr_moveheart();
            for (size_t c = 1; c <= 4; ++c) global.hp[c] = global.maxhp[c];
            timer = 0;
        }
    }
    change = eng::keyboard_check(eng::vk_shift) ? 10 : 1;
    for (int s = 0; s < 3; ++s) {
        if (!key_digit(1 + s)) continue;
        double& m = global.monster[size_t(s)];
        // An empty slot is always switched on, but a filled one is switched off only while
        // scr_monsterpop() is above 1, so the last enemy stays.
        if (m == 0) m = 1;
        else if (scr_monsterpop() > 1) m = 0;
    }
    // Indexed by slot: W and Q change slot 0, R and E slot 1, Y and T slot 2. The key hints in the
    // enemy's draw() must match these tables.
    static const char inc[3] = {'W', 'R', 'Y'}, dec[3] = {'Q', 'E', 'T'};
    for (int s = 0; s < 3; ++s) {
        obj_bullettester_enemy* e = tester_enemy(s);
        if (!e) continue;
        if (key_letter(inc[s])) e->spawntype += change;
        if (key_letter(dec[s]) && tflag(tf::tester_spawn0 + s) > 0) e->spawntype -= change;
    }
    // The difficulty is kept in a tempflag and read when an enemy spawns its controller, so a
    // change does not touch a controller already made. U stops at 0.
    if (key_letter('I')) set_tflag(tf::retry_cyber01, tflag(tf::retry_cyber01) + 1);
    if (key_letter('U')) set_tflag(tf::retry_cyber01, std::max(0.0, tflag(tf::retry_cyber01) - 1));
    // Press this after the enemies have attacked: an enabled enemy sets the timer to 180 on its
    // fifteenth step of the turn and would overwrite it.
    if (key_digit(4)) global.turntimer = 99999;
    if (pressed(eng::vk_space)) {
        snd_free_all();
        // The step carries on after this call, so the flags at its end are still written and
        // create() can read them in the restarted room.
        eng::world().room_restart();
    }
    if (pressed(eng::vk_tab)) eng::window_set_size(640, 480);
    // Written every step, both for the next restart and because the enemy's draw() shows the spawn
    // type from these flags.
    for (int s = 0; s < 3; ++s) {
        set_tflag(tf::tester_monster0 + s, global.monster[size_t(s)]);
        if (obj_bullettester_enemy* e = tester_enemy(s)) set_tflag(tf::tester_spawn0 + s, e->spawntype);
    }
}

// The endless turn holds the field frozen; whatever room comes next (the same one after Space,
// with or without a tester in it) starts with the player free and no battle running.
void obj_bullettester::room_end() {
    global.interact = interact::free;
    global.fighting = 0;
}

void obj_bullettester::draw() {
    scr_trel_set_draw_font("main");
    eng::draw_set_colour(eng::Color(255));
    // Its own buffer: the line is longer than a short string and is drawn every frame.
    static std::string difficulty;
    difficulty.assign("U- I+ Difficulty: ");
    difficulty += txt::num_text(tflag(tf::retry_cyber01));
    eng::draw_text(x, y - 25, difficulty);
    eng::draw_set_colour(eng::c_white);
    scr_trel_set_draw_font("mainbig");
    eng::draw_text(x, y, "1 , 2 , 3 Enable/Disable Enemy.");
    eng::draw_text(x, y + 20, "Spacebar - Reset Room.");
    eng::draw_set_colour(eng::Color(16776960));
    eng::draw_text(0, y, txt::num_text(global.turntimer));
    scr_trel_set_draw_font("main");
    eng::draw_text(0, y + 30, "4 - neverending");
    eng::draw_text(0, y + 45, "turn");
    eng::draw_set_colour(eng::c_white);
}

// ---- the test enemy -----------------------------------------------------------------------

void obj_bullettester_enemy::create() {
    image_speed = 0.15;
    scr_enemy_object_init(*this);
    // Set a second time so that 0.15 holds whatever the init call left in image_speed.
    image_speed = 0.15;
    timer = 0;
    myspawner = eng::noone;
    spawntype = 0;
}

void obj_bullettester_enemy::user_event(int n) {
    // Event 12 runs the generic setup in place of the parent's handler; all other events go to the
    // parent.
    if (n == 12) scr_enemy_setup_generic(*this);
    else obj_monsterparent::user_event(n);
}

void obj_bullettester_enemy::step() {
    // `myself` is the enemy's slot, clamped so that it can index the three-slot arrays.
    const size_t s = size_t(std::clamp(eng::to_int(myself), 0, 2));
    if (global.monster[s] == 1) {
        image_alpha = 1;
        image_speed = 0.15;
        timer += 1;
        // The enemy attacks once per turn, on its fifteenth enabled step, and the turn is given
        // 180 more from that moment.
        if (timer == 15 && attacked == 0) {
            global.turntimer = 180;
            // No second controller is made while the last one still exists, nor without a heart to
            // aim at. The attack counts as used either way, so there is no new try until the next
            // turn.
            if (!eng::world().find_id(int(myspawner)) && eng::exists<obj_heart>()) {
                global.monsterattackname[s] = "ThisAttack" + eng::Value(spawntype).str();
                if (eng::Instance* c = scr_bulletspawner(*this, x, y, obj_dbulletcontroller::static_type())) {
                    // The cast relies on the type passed to the spawner in the line above.
                    auto* dc = static_cast<obj_dbulletcontroller*>(c);
                    dc->type = spawntype;
                    dc->damage = 10;
                    dc->difficulty = tflag(tf::retry_cyber01);
                    myspawner = dc->id;
                }
            }
            attacked = 1;
        }
    } else {
        // A disabled enemy is drawn half transparent and its count pauses: switched off at 9 and
        // on again in the same turn, it goes on with 10.
        image_alpha = 0.5;
        image_speed = 0;
    }
    // Leaving the bullet phase is what makes the enemy ready for the next turn.
    if (!scr_isphase("bullets")) {
        timer = 0;
        attacked = 0;
    }
}

void obj_bullettester_enemy::draw() {
    draw_self();
    const int s = std::clamp(eng::to_int(myself), 0, 2);
    static const char* keys[3] = {"Q- W+ ", "E- R+ ", "T- Y+ "};
    eng::draw_set_colour(eng::Color(255));
    scr_trel_set_draw_font("main");
    // This is the value saved by the tester's last step, not the enemy's own field.
    eng::draw_text_transformed(x - 80, y - 10, "SpawnType: " + txt::num_text(tflag(tf::tester_spawn0 + s)), 1.5, 1.5, 0);
    eng::draw_text_transformed(x - 80, y + 8, keys[s], 1.5, 1.5, 0);
    eng::draw_set_colour(eng::c_white);
}

// ---- the hit-area overlay -----------------------------------------------------------------

void obj_danmaku_analyzer::create() {
    mysurface = eng::surface_create(640, 480);
    depth = -100;
    // HP slot 1 is set here and again after every draw, so hits do not wear it down while the
    // overlay is on.
    global.hp[1] = 999;
}

void obj_danmaku_analyzer::draw() {
    // The layer is made again if it no longer exists, since drawing to it would have no target.
    if (!eng::surface_exists(mysurface)) mysurface = eng::surface_create(640, 480);
    const double vx = camerax(), vy = cameray();
    eng::surface_set_target(mysurface);
    eng::draw_set_colour(eng::Color(16776960));
    eng::draw_set_alpha(0.5);
    // The layer sits at the view's corner, so room positions are moved by the view.
    eng::with<obj_collidebullet>([&](obj_collidebullet& b) {
        // Bullets with a mask sprite are drawn in their exact shape, scale and angle; the rest
        // show their bounding box. With the view at x 100, a bullet at 340 lands at 240 on the
        // layer.
        if (b.mask_index >= 0) {
            eng::draw_sprite_ext(b.mask_index, b.image_index, b.x - vx, b.y - vy, b.image_xscale, b.image_yscale,
                                 b.image_angle, eng::Color(16776960), 0.5);
        } else {
            eng::draw_rectangle(b.bbox_left() - vx, b.bbox_top() - vy, b.bbox_right() - vx, b.bbox_bottom() - vy, false);
        }
    });
    // Alpha and colour are shared drawing state, so they go back to normal before the layer and
    // whatever follows are drawn.
    eng::draw_set_alpha(1);
    eng::draw_set_colour(eng::c_white);
    // Drawing has to return to the previous target first; otherwise the layer would be drawn onto
    // itself.
    eng::surface_reset_target();
    eng::draw_surface(mysurface, vx, vy);
    global.hp[1] = 999;
}

void obj_danmaku_analyzer::cleanup() {
    // The layer belongs to this object. Without this, every switch of the overlay with D would
    // leave a surface behind.
    if (eng::surface_exists(mysurface)) eng::surface_free(mysurface);
    mysurface = -1;
}

// ---- the forced-attack picker -------------------------------------------------------------

double scr_attack_override(double current, double count, const std::string& name) {
    // The caller keeps the returned value: -1 stands for a random attack, and without a key press
    // `current` comes back unchanged.
    double result = current;
    // Only the digits 0 to 9 can be typed, hence the limit of 10. With a count of 4, keys 0 to 3
    // are accepted and 7 only prints a message.
    const int n = int(std::min(count, 10.0));
    if (pressed(eng::vk_decimal) || pressed(eng::vk_minus) || pressed(eng::vk_subtract)) {
        result = -1;
        scr_debug_print(name + " attack randomized.");
    } else {
        for (int i = 0; i < 10; ++i) {
            // The number row and the keypad both count. If several valid digits are pressed in one
            // frame, the highest wins because the loop goes upwards.
            if (!key_digit(i) && !pressed(eng::vk_numpad0 + i)) continue;
            if (i < n) result = i;
            else scr_debug_print(name + " does not have an attack no. " + std::to_string(i));
        }
        // Reported only when the choice changes; the random case has printed its own message
        // above.
        if (result != current && result != -1)
            scr_debug_print(name + " attack set to no. " + eng::Value(result).str());
    }
    if (pressed(eng::vk_tab)) {
        if (eng::window_get_height() == 480) {
            // The largest whole multiple of 640x480 that fits the display's height: 1080 / 480
            // gives 2, so 1280x960. The lower limit of 1 covers displays under 480. Another Tab at
            // a larger size returns to 640x480.
            const int k = std::max(1, eng::display_get_height() / 480);
            eng::window_set_size(640 * k, 480 * k);
        } else {
            eng::window_set_size(640, 480);
        }
    }
    return result;
}
