/*
 * Runs the floor keyboards, where walking over keys types a word. A tile under the player's feet
 * hands its letter to the controller, which compares it with the next letter wanted and then moves
 * con to the wrong-letter scene (10 and 11) or the winning one (20 and up). Both wait for
 * global.interact to be free, take control and count steps in timer. The cutscene keyboard reuses
 * the typing and the wrong-letter scene with its own ending. The room controllers walk two
 * companions aside, and bring them back once the solved flag is set.
 */
#include "game/puzzles/keyboard_puzzle.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/assets/sprite.h"
#include "engine/base/random.h"
#include "engine/core/collision.h"
#include "engine/core/room.h"
#include "engine/core/world.h"
#include "engine/render/draw_basic.h"
#include "engine/render/draw_sprite.h"
#include "engine/assets/image.h"
#include "game/content/npc/obj_npc_sign.h"
#include "game/core/find.h"
#include "game/core/flags.h"
#include "game/core/interact_states.h"
#include "game/core/sound.h"
#include "game/core/view.h"
#include "game/cutscene/actor.h"
#include "game/cutscene/scenes.h"
#include "game/fx/forcefield.h"
#include "game/fx/particles.h"
#include "game/hazards/queen_screens.h"
#include "game/hazards/virus.h"
#include "game/overworld/caterpillar.h"
#include "game/overworld/markers.h"
#include "game/overworld/obj_mainchara.h"
#include "game/overworld/ow_bridge.h"
#include "game/puzzles/letterkeys/letterkeys.h"
#include "game/save/save_slot.h"
#include "game/state/globals.h"
#include "game/text/msg.h"
#include "game/text/obj_dialoguer.h"
#include "game/text/speaker.h"
#include "game/util/easing.h"
#include "game/util/helpers.h"
#include "game/util/names.h"

VEL_REGISTER(obj_ch2_keyboardpuzzle_tile) {}
VEL_REGISTER(obj_ch2_keyboardpuzzle_controller) {}
VEL_REGISTER(obj_ch2_keyboardpuzzle_speaker) {}
VEL_REGISTER(obj_ch2_keyboardpuzzle_screen) {}
VEL_REGISTER(obj_solidblocksized_alt) {}
VEL_REGISTER(obj_ch2_keyboardpuzzle_solo_tile) {}
VEL_REGISTER(obj_ch2_blue_button) {}
// The cutscene keyboard works on the puzzle controller's fields as well as its own, so those are
// added to this type's list too.
VEL_REGISTER(obj_ch2_keyboard_cutscene_controller) {
    obj_ch2_keyboardpuzzle_controller::vel_add_fields_<obj_ch2_keyboard_cutscene_controller>(f.type_info().fields);
}
VEL_REGISTER(obj_controller_keyboard_puzzle_1) { keyboard_room_controller::fields(f); }
VEL_REGISTER(obj_controller_keyboard_puzzle_2) { keyboard_room_controller::fields(f); }
VEL_REGISTER(obj_controller_keyboard_puzzle_3) { keyboard_room_controller::fields(f); }

namespace {
// The rooms are larger than the view, and the view follows the player over the keys: the
// monitor with the word to type and the letters typed so far stays in the top of the view,
// where the player can read them while typing.
double monitor_drop() { return std::max(0.0, cameray()); }
// Clamped at 0 like the drop above, so a view lying past the room's left edge does not pull the
// monitor out of its placed position.
double monitor_slide() { return std::max(0.0, camerax()); }
}  // namespace


namespace {

// An unknown sprite counts as one frame, so the frame arithmetic in the callers still gives a
// valid index.
int sprite_frames(double s) {
    const eng::Sprite* info = eng::sprite_info(int(s));
    return info ? info->frame_count : 1;
}

bool japanese() { return global.lang == "ja"; }

// Any id other than 1 and 2, including 0, falls through to the first keyboard's flag.
int solved_flag_of(double puzzle) {
    if (puzzle == 1) return velflags::keyboard2solved;
    if (puzzle == 2) return velflags::checkmarkkeyboard3;
    return velflags::keyboard1solved;
}

obj_ch2_keyboardpuzzle_controller* controller() {
    return eng::find<obj_ch2_keyboardpuzzle_controller>();
}

// A key answers the feet: the lowest 20 pixels of the player's box, a little narrower, so
// that one step lands on one key of a close-set keyboard.
bool player_on(eng::Instance& self) {
    obj_mainchara* p = player();
    if (!p) return false;
    // With a box from x 100 to 140 and its bottom at 300, the feet cover 108 to 132 across and 280
    // to 300 down. The comparisons are strict, so merely touching a key's edge does not press it.
    const double l = p->bbox_left() + 8, r = p->bbox_right() - 8;
    const double b = p->bbox_bottom(), t = b - 20;
    return l < self.bbox_right() && r > self.bbox_left() && t < self.bbox_bottom() && b > self.bbox_top();
}

}  // namespace

// Gives the frame of the letter sheet: A to Z are 0 to 25, the digits 0 to 9 are 26 to 35
// (character 48 less 22 is 26) and the exclamation mark is 36. That mark needs its own test
// because its code lies below the digits and would come out as 11. An empty string shows the same
// frame as A.
int keyboard_glyph(const std::string& c) {
    if (c.empty()) return 0;
    if (c == "!") return 36;
    const unsigned char ch = static_cast<unsigned char>(c[0]);
    if (ch <= '9') return ch - 22;
    return std::toupper(ch) - 65;
}

// ---- Tile ----

obj_ch2_keyboardpuzzle_tile::obj_ch2_keyboardpuzzle_tile() {
    sprite_index = spr("spr_ch2_keyboard_tile");
}

void obj_ch2_keyboardpuzzle_tile::create() {
    image_speed = 0;
    // Keys lower on the screen get a smaller depth, so they are drawn in front of the row above.
    depth = 900000 - y;
    if (auto* c = controller()) won = c->won != 0 || flag(c->solved_flag()) == 1;
}

void obj_ch2_keyboardpuzzle_tile::step() {
    // The letter is looked up on the first step because a controller that builds its keyboard
    // fills in myString only after instance_create has returned. A jaString of "-" means the key
    // has no Japanese letter of its own.
    if (init == 0) {
        init = 1;
        if (japanese() && jaString != "-") myString = jaString;
        textImage = keyboard_glyph(myString);
    }
    const bool stepped = pressable == 1 && global.interact == interact::free && player_on(*this);
    // Types only on the change from up to down, so standing on a key gives one letter. Typing the
    // same letter twice means stepping off and on again.
    if (stepped && pressed == 0) {
        // Keeps the key down for a moment after the feet leave. The count drops to 1 at the end of
        // this step; a step later the key still holds, and one step after that the count is 0 and
        // it may rise. A foot at the edge therefore does not type twice.
        pressedBuffer = 2;
        pressed = 1;
        eng::with<obj_ch2_keyboardpuzzle_speaker>([](obj_ch2_keyboardpuzzle_speaker& s) { s.image_timer = 7; });
        // One press of A in a hundred plays the rare recording, as irandom(99) gives 0 to 99.
        if (myString == "A" && int(eng::irandom(99)) == 0)
            snd_play(snd_find("snd_speak_and_spell_rare"));
        else if (myString == "!")
            snd_play(snd_find("snd_speak_and_spell_excl"));
        else {
            char voice[] = "snd_speak_and_spell_A";  // one recording per letter and digit
            // The array ends in a zero byte, so the last visible character is two back from its
            // size. The view passed on leaves that zero out, and an empty key borrows the
            // recording for A.
            voice[sizeof voice - 2] = myString.empty() ? 'A' : myString[0];
            snd_play(snd_find(std::string_view(voice, sizeof voice - 1)));
        }
        const double me = id;
        const std::string letter = myString;
        eng::with<obj_ch2_keyboardpuzzle_controller>([&](obj_ch2_keyboardpuzzle_controller& c) {
            // The letter and the tile must be in place before user_event(0), which reads both.
            c.addString = letter;
            c.lastPressedTile = me;
            c.user_event(0);
        });
    } else if (!stepped && pressable == 1 && global.interact == interact::free && pressedBuffer <= 0) {
        // Keys rise only while the player has control, so the wrong key stays down through the
        // error scene until the bounce lifts it.
        pressed = 0;
    }
    pressedBuffer -= 1;
    // These three tests follow one another, so all of them run in the first step of a bounce. The
    // key jumps 30 pixels up and closes a quarter of the remaining distance each step (-30, -22.5,
    // about -16.9), until step 15 sets it exactly to 0.
    if (bouncecon == 1) {
        drawY = 0;
        bouncetimer = 0;
        bouncecon = 2;
    }
    if (bouncecon == 2) {
        pressed = 0;
        drawY = -30;
        bouncecon = 3;
    }
    if (bouncecon == 3) {
        drawY += (0 - drawY) / 4;
        bouncetimer += 1;
        if (bouncetimer >= 15) {
            drawY = 0;
            bouncecon = 0;
        }
    }
    image_index = pressed;
}

void obj_ch2_keyboardpuzzle_tile::draw() {
    eng::draw_sprite_ext(sprite_index, pressed, x, y + drawY, 1, 1, 0, eng::c_white, 1);
    // The letter sinks 4 pixels when the key is down, to follow the lowered cap.
    eng::draw_sprite_ext(spr("spr_ch2_keyboard_tile_text"), textImage, x, y + pressed * 4 + drawY, 2, 2, 0,
                         eng::c_white, 1);
}

// ---- Speaker ----

void obj_ch2_keyboardpuzzle_speaker::create() {
    depth = 790000;
    image_speed = 0;
}

void obj_ch2_keyboardpuzzle_speaker::step() {
    image_index = image_timer > 0 ? 1 : 0;
    if (image_timer > 0) image_timer -= 1;
}

void obj_ch2_keyboardpuzzle_speaker::draw() {
    eng::draw_sprite_ext(sprite_index, image_index, x, y, image_xscale, image_yscale, 0, eng::c_white, 1);
}

// ---- Controller ----

int obj_ch2_keyboardpuzzle_controller::solved_flag() const { return solved_flag_of(puzzle_id); }

// Sets the word, the restart point, the monitor and the picture by puzzle_id. Puzzle 2 also builds
// its own keyboard here from a string, while the other two use keys found in the room. A puzzle
// already solved is put straight into its finished state at the end, when the keys made here exist
// and can be locked too.
void obj_ch2_keyboardpuzzle_controller::create() {
    depth = 800000;
    use_ja = japanese() ? 1 : 0;
    idealString = stringsetloc("APPLE", "obj_ch2_keyboardpuzzle_controller_slash_Create_0_gml_1_0");
    if (puzzle_id == 1)
        idealString = use_ja ? std::string("YEEES2O!!")
                             : stringsetloc("AGREE2ALL", "obj_ch2_keyboardpuzzle_controller_slash_Create_0_gml_3_0");
    vrellStartX = 80;
    vrellStartY = 220;
    if (puzzle_id == 1) {
        vrellStartX = 134;
        vrellStartY = 210;
    }
    victorySprite = spr(puzzle_id == 0 ? "spr_ch2_keyboard_victory_1"
                        : puzzle_id == 1 ? "spr_ch2_keyboard_victory_2"
                                         : "spr_ch2_keyboard_victory_3");
    if (puzzle_id == 2) {
        idealString = stringsetloc("GIASFELFEBREHBER", "obj_ch2_keyboardpuzzle_controller_slash_Create_0_gml_8_0");
        autoGenerate = 1;
        autoWidth = 8;
        autoString = stringsetloc("GIAEEFSBISSFLBALAELRHEIGSFFEBRSI",
                                  "obj_ch2_keyboardpuzzle_controller_slash_Create_0_gml_9_0");
        autoX = x;
        autoY = y;
        if (use_ja) {
            autoWidth = 10;
            autoString = stringsetloc("UPIOMAOIOTSUGNINMGUSIFIOPEKIFUSIORATEGUI",
                                      "obj_ch2_keyboardpuzzle_controller_slash_Create_0_gml_12_0");
            autoX = x - 40;
            idealString = stringsetloc("SUFUGIOROTENIPEKENAMO",
                                       "obj_ch2_keyboardpuzzle_controller_slash_Create_0_gml_13_0");
            while (eng::Instance* w = find_named("obj_solidblocksized_alt")) w->instance_destroy();
        }
        if (int l = eng::layer_get_id("JA_TILES"); l >= 0) eng::layer_set_visible(l, use_ja != 0);
        for (size_t i = 0; i < autoString.size(); ++i) {
            // Lays the string out row by row: with a width of 8, index 10 falls in column 2 of row
            // 1, at autoX + 80 and autoY + 40. The width must not be 0, since it divides here.
            const double col = double(i % size_t(autoWidth)), row = double(i / size_t(autoWidth));
            auto* t = eng::instance_create<obj_ch2_keyboardpuzzle_tile>(autoX + col * 40, autoY + row * 40);
            t->myString = autoString.substr(i, 1);
            keytile.push_back(t->id);
        }
        obj_marker* m = scr_dark_marker_depth(40, -20, 1100000, spr(use_ja ? "spr_ch2_keyboard_monitor_wide_ja"
                                                                 : "spr_ch2_keyboard_monitor_wide"));
        if (m) {
            m->depth = 1100000;
            monitor = m->id;
        }
        monitorx = 40 + (use_ja ? 412 : 390);
        monitory = -20 + 70;
        // Zero means no picture, and the drawing code tests for it. solved() picks one as the
        // scene moves on.
        victorySprite = 0;
    } else {
        const double mx = puzzle_id == 1 ? 80 : 40;
        obj_marker* m = scr_dark_marker(mx, 0, spr("spr_ch2_keyboard_monitor"));
        if (m) {
            m->depth = 950000;
            monitor = m->id;
        }
        monitorx = mx + 330;
        monitory = 70;
    }
    if (auto* m = eng::get<obj_marker>(int(monitor))) m->image_speed = 1.0 / 16;
    if (flag(solved_flag()) == 1) {
        won = 1;
        currentString = idealString;
        if (puzzle_id == 2) victorySprite = spr("spr_ch2_keyboard_checkmark");
        // Stops on the last frame at once: a picture of 8 frames starts at 7.5, which is also the
        // limit used when drawing, so the animation is not replayed on a later visit.
        if (victorySprite > 0) imageTimer = sprite_frames(victorySprite) - 0.5;
        eng::with<obj_ch2_keyboardpuzzle_tile>([](obj_ch2_keyboardpuzzle_tile& t) {
            t.pressed = 1;
            t.pressable = 0;
        });
    }
}

void obj_ch2_keyboardpuzzle_controller::user_event(int n) {
    if (n == 0) {
        // Without this step idealLetter would still be empty and even a correct first letter would
        // count as wrong.
        if (split == 0) step();  // a key pressed before our first step still counts
        currentString += addString;
        // Only the first key of an attempt is remembered. It decides where the player is thrown
        // back to if a later letter is wrong.
        if (puzzle_id == 2 && letterCount == 0)
            if (eng::Instance* t = inst(lastPressedTile)) firstTileX = t->x;
        const size_t at = size_t(letterCount);
        // For APPLE, typing A, P and then L fails at position 2, where P is wanted. A wrong letter
        // does not advance letterCount, and the size test keeps a letter typed past the end from
        // reading outside the list.
        if (at < idealLetter.size() && addString == idealLetter[at]) {
            letterCount += 1;
            if (currentString == idealString) con = 20;
        } else {
            con = 10;
        }
    } else if (n == 1) {
        // Event 1 closes the keyboard for good: the keys are shown down and pressable becomes 0,
        // so step() accepts no further letters from them.
        eng::with<obj_ch2_keyboardpuzzle_tile>([](obj_ch2_keyboardpuzzle_tile& t) {
            t.pressed = 1;
            t.pressable = 0;
        });
        global.facing = 0;
        snd_play(snd_find("snd_impact"));
        eng::instance_create<obj_shake>(0, 0);
    }
}

// Splits the wide keyboard into three parts by the first key pressed. A key at x 300 sends the
// player to the lower middle start (302, 312), while x 420 still counts as middle and x 180 as
// left.
void obj_ch2_keyboardpuzzle_controller::choose_start_from_first_tile() {
    if (firstTileX > 420) {
        vrellStartX = use_ja ? 538 : 522;
        vrellStartY = 220;
    } else if (firstTileX > 180) {
        vrellStartX = 302;
        vrellStartY = 312;
    } else {
        vrellStartX = use_ja ? 64 : 80;
        vrellStartY = 220;
    }
}

void obj_ch2_keyboardpuzzle_controller::wrong_letter() {
    obj_mainchara* p = player();
    // The scene waits here until the player has control, so it cannot cut into another one. Until
    // then con stays at 10 and the next test returns.
    if (con == 10 && global.interact == interact::free) {
        global.interact = interact::scene;
        global.facing = 2;
        timer = 0;
        con = 11;
        lost = 1;
        return;
    }
    if (con != 11) return;
    timer += 1;
    if (timer == 30) snd_play(snd_find("snd_error"));
    if (timer == 60) {
        if (auto* t = eng::get<obj_ch2_keyboardpuzzle_tile>(int(lastPressedTile))) t->bouncecon = 1;
        snd_play(snd_find("snd_jump"));
        // Must come before the jump is set up, because the jump aims at vrellStartX and
        // vrellStartY.
        if (puzzle_id == 2) choose_start_from_first_tile();
        if (p) {
            obj_marker* b = scr_dark_marker(p->x - 10, p->y - 40, spr("spr_vrell_roll"));
            if (b) {
                b->image_speed = 0.5;
                b->depth = 100;
                scr_jump_to_point(*b, vrellStartX - 10, vrellStartY - 40, 30, 20);
                ball = b->id;
            }
            p->visible = false;
        }
        // The typed text goes as the ball takes off, so the next attempt starts from position 0
        // with an empty line.
        letterCount = 0;
        addString.clear();
        currentString.clear();
        lost = 0;
    }
    if (timer > 60 && timer < 80 && p)
        if (eng::Instance* b = inst(ball)) {
            // The hidden player is carried along with the ball, undoing the 10 and 40 pixels by
            // which the ball was offset, so a view that follows the player travels with the throw.
            p->x = b->x + 10;
            p->y = b->y + 40;
        }
    if (timer == 80) {
        // Puts the player exactly on the start point, whatever rounding the flight left.
        if (p) {
            p->x = vrellStartX;
            p->y = vrellStartY;
            p->visible = true;
        }
        global.facing = 0;
        if (eng::Instance* b = inst(ball)) b->instance_destroy();
        ball = -4;
        global.interact = interact::free;
        // con stays at 11 and timer runs on past 80, where nothing more is tested. A new wrong
        // letter sets con to 10 and a finished word sets it to 20. The room controller reads
        // failcount to decide when to give its hint.
        failcount += 1;
    }
}

// The whole word typed: once the player has control, the keyboard takes it and faces him up.
bool obj_ch2_keyboardpuzzle_controller::take_floor_for_win() {
    // Returns true only in the step in which it takes control; the callers stop there, and the
    // counting starts one step later with timer at 0.
    if (con != 20 || global.interact != interact::free) return false;
    global.interact = interact::scene;
    global.facing = 2;
    timer = 0;
    con = 21;
    return true;
}

// Plays the win by con: 21 shows the result over 90 steps, 22 is a pause, 23 the ending of puzzle
// 1 or 2, and 24 waits for the conversation to close. Puzzle 0 finishes within state 21, so it
// never reaches the later ones.
void obj_ch2_keyboardpuzzle_controller::solved() {
    if (take_floor_for_win()) return;
    if (con == 21) {
        timer += 1;
        if (timer == 30) {
            won = 1;
            imageTimer = 0;
            snd_play(snd_find(puzzle_id == 2 ? "snd_hacking" : "snd_won"));
            if (puzzle_id == 2) victorySprite = spr("spr_ch2_keyboard_victory_3");
        }
        if (puzzle_id == 2 && timer == 60) {
            // Setting hacked makes step() flip the picture between frames 0 and 1 instead of
            // playing it through; that lasts from step 60 to step 80.
            victorySprite = spr("spr_ch2_keyboard_hacked");
            hacked = 1;
            imageTimer = 1;
        }
        if (puzzle_id == 2 && timer == 80) {
            hacked = 0;
            victorySprite = spr("spr_ch2_keyboard_final");
            // step() adds 0.25 right after this call, so the new picture begins exactly on frame
            // 0.
            imageTimer = -0.25;
        }
        if (timer == 90) {
            timer = 0;
            if (puzzle_id == 0) {
                global.interact = interact::free;
                con = 0;
                // Only puzzle 0 records its solution at this point and opens the barriers itself;
                // user_event(1) then locks the keys.
                set_flag(solved_flag(), 1);
                eng::with<obj_forcefield>([](obj_forcefield& f) { f.instance_destroy(); });
                user_event(1);
            } else if (puzzle_id == 1) {
                snd_play(snd_find("snd_queen_arrive"));
                victorySprite = spr("spr_ch2_keyboard_queen");
                con = 22;
            } else {
                victorySprite = 0;
                con = 22;
            }
        }
        return;
    }
    if (con == 22) {
        timer += 1;
        if (timer == 10) global.facing = 2;
        if (timer == 30) con = 23;
        return;
    }
    if (con == 23 && puzzle_id == 1) {
        // The flag is set before the conversation, while the keys are locked and control is
        // returned only after it, in state 24.
        set_flag(solved_flag(), 1);
        scr_speaker("queen");
        msgsetloc(0, "* \"I AGREE TO ALL\"^1.&* Wonderful^1! You have signed my release form./",
                  "obj_ch2_keyboardpuzzle_controller_slash_Step_0_gml_40_0");
        msgnextloc("* You are now my minions^1, and I may use your likeness for statues./",
                   "obj_ch2_keyboardpuzzle_controller_slash_Step_0_gml_40_1");
        scr_anyface_next("zunka", "5");
        msgnextloc("* And if we say no?/", "obj_ch2_keyboardpuzzle_controller_slash_Step_0_gml_40_2");
        scr_anyface_next("queen", "0");
        msgnextloc("* Then I Will Simply Use Another Guy/", "obj_ch2_keyboardpuzzle_controller_slash_Step_0_gml_40_3");
        scr_anyface_next("zunka", "K");
        msgnextloc("* Great^1. Go get started on that./", "obj_ch2_keyboardpuzzle_controller_slash_Step_0_gml_40_4");
        scr_anyface_next("queen", "1");
        msgnextloc("* I Will Still Be Using Your Likeness/%", "obj_ch2_keyboardpuzzle_controller_slash_Step_0_gml_40_5");
        d_make();
        con = 24;
        return;
    }
    if (con == 23 && puzzle_id == 2) {
        timer += 1;
        // timer was not reset on leaving state 22 at 30, so this comes 30 steps into state 23.
        if (timer == 60) {
            victorySprite = spr("spr_ch2_keyboard_checkmark");
            global.interact = interact::free;
            // The screen is created at the monitor's place in the current view, hence the same
            // slide and drop that the drawing uses.
            auto* q = eng::instance_create<obj_queenscreen>(monitorx + 40 + monitor_slide(), 80 + monitor_drop());
            q->extflag = 4.0;
            q->image_index = 10;
            q->depth = 0;
            user_event(1);
            con = 0;
        }
        return;
    }
    if (con == 24 && !eng::exists<obj_dialoguer>()) {
        victorySprite = spr("spr_ch2_keyboard_victory_2");
        global.interact = interact::free;
        global.facing = 0;
        user_event(1);
        con = 0;
    }
}

// Runs once, on the first step, so idealString must be final by then; a later change would not
// reach idealLetter. It splits by byte, so the word and the key letters have to be single-byte
// characters.
void obj_ch2_keyboardpuzzle_controller::split_word() {
    if (split != 0) return;
    split = 1;
    idealLetter.clear();
    for (char c : idealString) idealLetter.emplace_back(1, c);
    idealLength = double(idealLetter.size());
}

void obj_ch2_keyboardpuzzle_controller::step() {
    split_word();
    if (con == 10 || con == 11) wrong_letter();
    if (con >= 20) solved();
    // A picture advances one frame every four steps. The timer is left to grow without limit, and
    // draw() holds it at the last frame.
    if (won && victorySprite > 0 && hacked == 0) imageTimer += 0.25;
    if (hacked) imageTimer = imageTimer == 1 ? 0 : 1;
}

void obj_ch2_keyboardpuzzle_controller::pre_draw() {
    if (auto* m = eng::get<obj_marker>(int(monitor))) {
        // Worked out from the start position each time instead of added to the last one, so the
        // monitor cannot drift as the view moves back and forth.
        m->x = m->xstart + monitor_slide();
        m->y = m->ystart + monitor_drop();
    }
}

// The line above (the word, or what the scene gives) and the letters typed under it, kept in view.
void obj_ch2_keyboardpuzzle_controller::draw_lines(double tx, double ty, const std::string& top) const {
    tx += monitor_slide();
    ty += monitor_drop();
    eng::draw_set_colour(eng::c_white);
    eng::draw_text(tx, ty, top);
    // Yellow once won, red while the wrong-letter scene holds lost at 1, and lime during typing.
    // The colour is put back to white afterwards for whatever is drawn next.
    eng::draw_set_colour(won ? eng::c_yellow : lost ? eng::c_red : eng::c_lime);
    eng::draw_text(tx, ty + 28, currentString);
    eng::draw_set_colour(eng::c_white);
}

void obj_ch2_keyboardpuzzle_controller::draw() {
    eng::draw_set_font(eng::font_find("fnt_mainbig"));
    double tx = 196, ty = 70;
    // The comma joins both assignments into one statement, so the condition governs tx and ty
    // alike.
    if (puzzle_id == 2) tx = use_ja ? 114 : 136, ty = 50;
    if (puzzle_id == 1) tx = 236;
    draw_lines(tx, ty, idealString);
    if (won && victorySprite > 0) {
        const int frames = std::max(1, sprite_frames(victorySprite));
        // Holds the timer between 0 and half a frame short of the count: with 8 frames a timer of
        // 12 draws at 7.5, the last picture, instead of wrapping round.
        const double f = std::min(std::max(imageTimer, 0.0), frames - 0.5);
        eng::draw_sprite_ext(int(victorySprite), f, monitorx + monitor_slide(), monitory + monitor_drop(), 2, 2, 0, eng::c_white, 1);
    }
}

// ---- The solo keyboard ----

namespace {

// Moves a barrier and the wall that stands in it together.
void shift_forcefield(obj_forcefield& f, double dx, double dy) {
    // The picture and its wall are separate instances. Moving one without the other would leave an
    // unseen wall behind or a barrier that can be walked through; a barrier whose wall is missing
    // still moves.
    f.x += dx;
    f.y += dy;
    if (eng::Instance* b = inst(f.solid1)) {
        b->x += dx;
        b->y += dy;
    }
}

}  // namespace

obj_ch2_keyboardpuzzle_solo_tile::obj_ch2_keyboardpuzzle_solo_tile() { sprite_index = spr("spr_ch2_keyboard_tile"); }

void obj_ch2_keyboardpuzzle_solo_tile::create() {
    image_speed = 0;
    depth = 900000 - y;
}

void obj_ch2_keyboardpuzzle_solo_tile::step() {
    if (init == 0) {
        init = 1;
        textImage = keyboard_glyph(myString);
        // Looked for once every placed instance exists: the recorder may stand after the keys.
        if (auto* c = eng::find<obj_ch2_keyboardpuzzle_monologue_controller>()) controller = c->id;
    }
    // Only someone the scene walks presses it; the player's own feet do not.
    if (pressed == 0 && pressable == 1 && global.interact == interact::free && eng::exists<obj_actor>() &&
        eng::place_meeting<obj_actor>(*this, x, y)) {
        // Nothing in this class sets pressed back to 0, so each solo key adds its letter once at
        // most.
        pressed = 1;
        pressedBuffer = 2;
        down = true;
        std::string voice = "snd_speak_and_spell_A";  // one recording per letter and digit
        voice.back() = myString.empty() ? 'A' : char(std::toupper(static_cast<unsigned char>(myString[0])));
        ow::sound_x(voice, letter_gain(buttonIndex), 1);
        if (auto* c = eng::get<obj_ch2_keyboardpuzzle_monologue_controller>(int(controller))) {
            // The recorder gathers letters in the order the keys are stepped on, and takes the
            // key's x along with each. Without a recorder the key still sinks and sounds.
            c->finalString += myString;
            c->buttonx = x;
        }
        alarm[0] = 30;
    }
    image_index = pressed;
}

void obj_ch2_keyboardpuzzle_solo_tile::alarm_event(int n) {
    if (n != 0) return;
    // Picks the barrier nearest to a point up and to the right of the key: a key at (400, 600)
    // looks around (520, 400). Key 0 removes that barrier, while later keys push it 240 left and
    // 160 down, so the order of presses decides where it stands for the next search.
    auto* f = eng::nearest<obj_forcefield>(x + 120, y - 200);
    if (!f) return;
    if (buttonIndex == 0)
        f->instance_destroy();
    else
        shift_forcefield(*f, -240, 160);
}

void obj_ch2_keyboardpuzzle_solo_tile::draw() {
    eng::draw_sprite_ext(sprite_index, pressed, x, y, 1, 1, 0, eng::c_white, 1);
    eng::draw_sprite_ext(spr("spr_ch2_keyboard_tile_text"), textImage, x, y + pressed * 4, 2, 2, 0, eng::c_white, 1);
    eng::draw_set_font(eng::font_find("fnt_mainbig"));
    eng::draw_set_colour(eng::c_white);
    // Each key shows its own letter 320 pixels above itself. Once pressed it adds a lime copy 28
    // pixels lower, the same line spacing that draw_lines() uses.
    eng::draw_text(x + 20, y - 320, myString);
    if (down) {
        eng::draw_set_colour(eng::c_lime);
        eng::draw_text(x + 20, y - 292, myString);
    }
    eng::draw_set_colour(eng::c_white);
}

obj_ch2_blue_button::obj_ch2_blue_button() { sprite_index = spr("spr_ch2_blue_button"); }

void obj_ch2_blue_button::create() {
    image_speed = 0;
    depth = 900000 - y;
}

void obj_ch2_blue_button::step() {
    // A button works once: this return also keeps the alarm from being set again while the player
    // stands on it.
    if (pressed == 1) return;
    if (player() && global.interact == interact::free && eng::place_meeting<obj_mainchara>(*this, x, y)) {
        pressed = 1;
        image_index = 1;
        alarm[0] = 30;
    }
}

void obj_ch2_blue_button::alarm_event(int n) {
    if (n != 0) return;
    // Looks for the barrier down and to the left of the button, 30 steps after the press, and
    // lifts it 160 pixels together with its wall.
    if (auto* f = eng::nearest<obj_forcefield>(x - 160, y + 160)) {
        f->stayVisible = 0;
        shift_forcefield(*f, 0, -160);
    }
}

void obj_ch2_blue_button::draw() {
    eng::draw_sprite_ext(sprite_index, pressed, x, y, image_xscale, image_yscale, 0, eng::c_aqua, 1);
}

// Sets up the keyboard without the base create(), so there is no monitor marker and no check of a
// saved solution. The start point for a wrong letter lies 80 pixels above the controller's own
// place.
void obj_ch2_keyboard_cutscene_controller::create() {
    depth = 800000;
    use_ja = japanese() ? 1 : 0;
    idealString = stringsetloc("DECEMBER", "obj_ch2_keyboard_cutscene_controller_slash_Create_0_gml_1_0");
    victorySprite = spr("spr_ch2_keyboard_victory_1");
    vrellStartX = xstart;
    vrellStartY = ystart - 80;
    for (size_t i = 0; i < idealString.size(); ++i) {
        const std::string letter = idealString.substr(i, 1);
        for (int row = 0; row < 2; ++row) {
            // Every letter gets two keys, 120 pixels apart in height, with the upper one 60 to the
            // right: letter 2 stands at x + 460 above and x + 400 below. Either one counts, since
            // a press is judged by its letter and not by its tile.
            auto* t = eng::instance_create<obj_ch2_keyboardpuzzle_tile>(x + 200.0 * double(i) + (row == 0 ? 60 : 0),
                                                                      y + 120.0 * row);
            t->myString = letter;
            keytile.push_back(t->id);
        }
    }
}

void obj_ch2_keyboard_cutscene_controller::celebrate() {
    if (take_floor_for_win()) return;
    // Any later state is ignored here, so this ending consists of state 21 alone and then returns
    // con to 0.
    if (con != 21) return;
    timer += 1;
    if (timer == 30) {
        won = 1;
        imageTimer = 0;
        snd_play(snd_find("snd_won"));
        // Each pair holds an x within the current view and a direction, so the two poppers fire
        // from opposite sides towards each other.
        const double left[2] = {180 + camerax(), 330}, right[2] = {480 + camerax(), 210};
        for (const double* p : {left, right}) {
            auto* c = eng::instance_create<obj_confetti_popper>(p[0], 200 + cameray());
            c->set_direction(p[1]);
            c->height = 20;
        }
    }
    if (timer == 90) {
        con = 0;
        timer = 0;
        user_event(1);
        global.interact = interact::free;
    }
}

void obj_ch2_keyboard_cutscene_controller::step() {
    split_word();
    if (con == 10 || con == 11) wrong_letter();
    if (con >= 20) celebrate();
    // From the win onwards the lines below run on each step, not just once. Repeating them does no
    // harm: barriers already gone are not found again, and the flags are set to the same value.
    if (!won) return;
    imageTimer += 0.1;
    eng::with<obj_forcefield>([](obj_forcefield& f) { f.instance_destroy(); });
    if (in_room("room_dw_cyber_keyboard_puzzle_1")) set_flag(velflags::keyboard1solved, 1);
    if (in_room("room_dw_cyber_keyboard_puzzle_2")) set_flag(velflags::keyboard2solved, 1);
}

void obj_ch2_keyboard_cutscene_controller::draw() {
    eng::draw_set_font(eng::font_find("fnt_mainbig"));
    double tx = 198, ty = 70;
    if (puzzle_id == 2) tx = 138, ty = 50;
    // Shows ivranaString where the ordinary puzzles show the word itself, so the line above the
    // letters comes from the scene; typing is still judged against idealString.
    draw_lines(tx, ty, ivranaString);
    if (!won || victorySprite <= 0) return;
    // The picture turns about its middle four times, slowing, and comes to rest facing front.
    const double v = imageTimer < 4.5 ? ease_out_quart(imageTimer, 0, 4.5, 4.5) : 4.5;
    // Used as the horizontal scale: v = 0.5 gives 1, the front, v = 1.5 gives -1, the mirrored
    // back, and the final 4.5 gives 1 again. The timer reaches 4.5 after 45 steps of 0.1.
    const double s = std::sin(M_PI * v);
    const eng::Sprite* info = eng::sprite_info(int(victorySprite));
    const double w = info ? info->width : 0;
    // The shift keeps the middle still while the width changes: for a picture 50 wide with its
    // origin at the left, s = 1 draws from 400 to 500 and s = -1 from 500 back to 400.
    eng::draw_sprite_ext(int(victorySprite), imageTimer, 400 + (1 - s) * w + monitor_slide(), 80 + monitor_drop(),
                         2 * s, 2, 0, eng::c_white, 1);
}

// ---- The companions ----

namespace {

// One room's staging for the two companions: what is said, where each walks, how long the legs
// take and how they stand afterwards. A -2 in the third place means there is no second leg, which
// is what queue_step_aside() tests.
struct RoomPlan {
    int flag;
    const char* speaker;  // the opening line's speaker, or null
    const char* line;
    const char* key;
    double ak[4], zu[4];  // first leg (x or -1 = own, y or -1 = own), second leg (or -1)
    double ak_frames[2], zu_frames[2];
    const char* ak_sprite;
    const char* zu_sprite;
    const char* ak_face;
    const char* zu_face;
};

// Indexed by room_no() - 1, so room_no() must be 1, 2 or 3 and the order of the entries matters.
const RoomPlan plans[3] = {
    {velflags::keyboard1solved, "akwen", "\\E0* Vrell^1, I think you should handle this puzzle./%",
     "obj_controller_keyboard_puzzle_1_slash_Step_0_gml_10_0", {50, 114, -2, -2}, {102, 110, -2, -2},
     {12, 0}, {12, 0}, "spr_akwen_walk_down", "spr_zunka_walk_down_dw", "d", "d"},
    {velflags::keyboard2solved, "zunka", "\\E2* Another puzzle^1? Vrell^1, you do it./%",
     "obj_controller_keyboard_puzzle_2_slash_Step_0_gml_10_0", {150, -1, 150, 348}, {86, -1, 86, 344},
     {8, 12}, {6, 12}, "spr_akwen_walk_up", "spr_zunka_walk_up_dw", "u", "u"},
    {velflags::checkmarkkeyboard3, nullptr, nullptr, nullptr, {-1, 302, 520, 302}, {-1, 298, 84, 298},
     {8, 30}, {8, 30}, "spr_akwen_walk_left", "spr_zunka_walk_right_dw", "l", "r"},
};

obj_caterpillarchara* follower_named(const char* name) {
    obj_caterpillarchara* found = nullptr;
    eng::with<obj_caterpillarchara>([&](obj_caterpillarchara& c) {
        // The first match is kept if several followers share a name, and null is returned if there
        // is none.
        if (!found && c.name == name) found = &c;
    });
    return found;
}

}  // namespace

void keyboard_room_controller::create() {
    con = 0;
    if (flag(plans[room_no() - 1].flag) == 1) instance_destroy();
}

// The followers are made after the room's own instances, so they are looked for on the
// first step.
bool keyboard_room_controller::find_companions() {
    // Both companions are needed. If either is absent the controller destroys itself and returns
    // false, so step() has to stop at once; otherwise the saved ids keep this search from running
    // again.
    obj_caterpillarchara* z = follower_named("zunka");
    obj_caterpillarchara* a = follower_named("akwen");
    zunka_follower = z ? z->id : 0;
    akwen_follower = a ? a->id : 0;
    if (z && a) return true;
    instance_destroy();
    return false;
}

bool keyboard_room_controller::touches_road() const {
    obj_mainchara* p = player();
    if (!p) return false;
    bool hit = false;
    eng::with<obj_traffic_road_trigger>([&](obj_traffic_road_trigger& t) {
        if (eng::place_meeting<obj_mainchara>(t, t.x, t.y)) hit = true;
    });
    return hit;
}

void keyboard_room_controller::queue_step_aside() {
    const RoomPlan& plan = plans[room_no() - 1];
    if (plan.line) {
        c_speaker(plan.speaker);
        c_msgsetloc(0, plan.line, plan.key);
        c_talk_wait();
    }
    // Queues the whole walk in one go; the commands play out later, in this order.
    const double ak_slot = ak, zu_slot = zu;
    auto own = [](double actor_id, bool want_x) {
        eng::Instance* a = inst(actor_id);
        return a ? (want_x ? a->x : a->y) : 0.0;
    };
    // A negative entry keeps the actor's own coordinate, read now and not when the command plays.
    // In room 2 the first leg goes to x 150 at the actor's present height, and the second climbs
    // to y 348.
    const double akx = plan.ak[0] < 0 ? own(ak_actor, true) : plan.ak[0];
    const double aky = plan.ak[1] < 0 ? own(ak_actor, false) : plan.ak[1];
    const double zux = plan.zu[0] < 0 ? own(zu_actor, true) : plan.zu[0];
    const double zuy = plan.zu[1] < 0 ? own(zu_actor, false) : plan.zu[1];
    if (room_no() == 3) {
        c_sel(ak_slot);
        c_facing("u");
        c_sel(zu_slot);
        c_facing("u");
    }
    c_sel(ak_slot);
    c_walkdirect(akx, aky, plan.ak_frames[0]);
    c_sel(zu_slot);
    c_walkdirect(zux, zuy, plan.zu_frames[0]);
    if (plan.ak[2] > -2) {
        // Eight frames cover the first leg in the rooms that have a second one, so nobody is
        // turned away before arriving.
        c_wait(8.0);
        c_sel(ak_slot);
        c_walkdirect(plan.ak[2], plan.ak[3], plan.ak_frames[1]);
        c_sel(zu_slot);
        c_walkdirect(plan.zu[2], plan.zu[3], plan.zu_frames[1]);
    }
    // One frame longer than the last leg, which takes 30 frames in room 3 and 12 in the others, so
    // the figures turn only after they have stopped.
    c_wait(room_no() == 3 ? 31.0 : 13.0);
    c_sel(ak_slot);
    c_facing(plan.ak_face);
    c_sel(zu_slot);
    c_facing(plan.zu_face);
    c_wait(4.0);
    c_actortovrell();
    c_actortocaterpillar();
    // The last thing the queue does for this controller is to set con to 3, which tells step()
    // that the walk is over. It goes by instance id, so it reaches this controller alone.
    c_var_instance(id, "con", 3);
    c_terminatekillactors();
}

// Swaps each follower for a standing figure at the same spot. The follower is hidden, not
// destroyed, because rejoin() needs it again; a missing follower gives figure id 0.
void keyboard_room_controller::stand_figures() {
    const RoomPlan& plan = plans[room_no() - 1];
    auto stand = [](double follower, const char* sprite) -> double {
        auto* c = eng::get<obj_caterpillarchara>(int(follower));
        if (!c) return 0;
        auto* s = eng::instance_create<obj_npc_sign>(c->x, c->y);
        s->sprite_index = spr(sprite);
        s->depth = 900000 - 0 - s->y;  // as the room's people: by their feet
        c->visible = false;
        return s->id;
    };
    akwen_figure = stand(akwen_follower, plan.ak_sprite);
    zunka_figure = stand(zunka_follower, plan.zu_sprite);
    global.interact = interact::free;
    con = 4;
}

// Puts each follower where its figure stood before showing it, so nobody appears to jump, and then
// removes the figure. step() does nothing for con 5 or 6, so this happens once.
void keyboard_room_controller::rejoin() {
    if (room_no() != 1) scr_tempsave();
    auto back = [](double follower, double figure) {
        auto* c = eng::get<obj_caterpillarchara>(int(follower));
        eng::Instance* s = inst(figure);
        if (c && s) {
            c->x = s->x;
            c->y = s->y;
        }
        if (c) {
            scr_caterpillar_interpolate(*c);
            c->visible = true;
        }
        if (s) s->instance_destroy();
    };
    back(akwen_follower, akwen_figure);
    back(zunka_follower, zunka_figure);
    con = room_no() == 2 ? 6 : 5;
}

void keyboard_room_controller::hint() {
    if (auto* k = eng::find<obj_ch2_keyboardpuzzle_controller>()) kb_failcount = k->failcount;
    // Tests for exactly 8 failures, and hintcon then moves on and does not return to 0, so the
    // advice is given once. It waits for control to be free, which comes after the player has
    // landed from the eighth throw.
    if (hintcon == 0 && global.interact == interact::free && kb_failcount == 8) {
        global.interact = interact::scene;
        hintcon = 1;
        timer = 0;
    }
    if (hintcon == 1) {
        timer += 1;
        if (timer == 15) {
            scr_speaker("akwen");
            msgsetloc(0, "\\E1* Um^1, Vrell...?/", "obj_controller_keyboard_puzzle_2_slash_Step_0_gml_60_0");
            msgnextloc("\\E0* Maybe you can press the same key more than once?/%",
                       "obj_controller_keyboard_puzzle_2_slash_Step_0_gml_60_1");
            if (auto* d = open_box(0)) (void)d;
            hintcon = 2;
        }
    } else if (hintcon == 2 && no_box()) {
        global.interact = interact::free;
        global.facing = 0;
        hintcon = 3;
    }
}

// States 0, 1 and 2 can pass in a single step, because each test follows the one that sets its
// value. From then on the controller waits for the queue, then for the solved flag and the
// player's return.
void keyboard_room_controller::step() {
    const RoomPlan& plan = plans[room_no() - 1];
    if (zunka_follower == 0 && !find_companions()) return;
    if (con == 0 && touches_road()) con = 1;
    if (con == 1) {
        take_control();
        begin_queue();
        cast_party();
        con = 2;
    }
    if (con == 2) {
        // A number with no test of its own, set before queueing so that the walk is not queued
        // again while it plays.
        con = -999;
        queue_step_aside();
    }
    if (con == 3 && queue_done()) stand_figures();
    if (con == 4) {
        obj_mainchara* p = player();
        const bool solved = flag(plan.flag) == 1;
        // In room 1 the party gathers again once the player is at x 160 or further left; in the
        // other rooms, when a road trigger is touched again.
        const bool back = room_no() == 1 ? (p && p->x <= 160) : touches_road();
        if (solved && back && global.interact == interact::free) rejoin();
    }
    // Tested after rejoin(), which has already moved con to 6 if the party is back together, so no
    // hint starts in that step.
    if (con == 4 && room_no() == 2) hint();
}
