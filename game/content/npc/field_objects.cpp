/*
 * Runs the scripted characters and props of several rooms, from a bagel gag at a shop door to a
 * clam that chats. Each sets itself up in create(), where global.plot, a flag or the room name may
 * decide whether it stays, moves or spawns helpers. Per-frame steps and draws then advance small
 * counters, while talk events load text, set the dialogue globals and open a box. The shop door is
 * the longest chain: step() and an alarm take turns raising con. Scenes and talks claim
 * global.interact, and the door hands it back itself when its scene ends.
 */
#include "game/content/npc/field_objects.h"

#include <cmath>

#include "engine/core/world.h"
#include "engine/render/draw_sprite.h"
#include "game/content/npc/obj_npc_room.h"
#include "game/content/npc/obj_npc_room_animated.h"
#include "game/content/npc/obj_readable_room1.h"
#include "game/content/npc/talk_kit.h"
#include "game/core/flags.h"
#include "game/core/interact_states.h"
#include "game/core/sound.h"
#include "game/core/user_events.h"
#include "game/core/view.h"
#include "game/overworld/markers.h"
#include "game/overworld/obj_mainchara.h"
#include "game/save/save_slot.h"
#include "game/screen/screen_fx.h"
#include "game/state/globals.h"
#include "game/text/msg.h"
#include "game/text/obj_dialoguer.h"
#include "game/text/obj_face.h"
#include "game/text/obj_writer.h"
#include "game/text/speaker.h"
#include "game/util/helpers.h"

using namespace velflags;
using npc::flag;
using npc::spr;

VEL_REGISTER(obj_npc_musical_door) {}
VEL_REGISTER(obj_ruzer_dw_cyber_music_bullet) {}
VEL_REGISTER(obj_whiffelQueenScreen) {}
VEL_REGISTER(obj_npc_clamguy) {}
VEL_REGISTER(obj_npc_library_upstairs) {}
// Passes the field list on to talking_character, whose fields this type relies on; the other
// registrations above add nothing to theirs.
VEL_REGISTER(obj_npc_ylvane) { talking_character::fields(f); }

namespace {
// An instance may already have removed itself by the time instance_create returns, so it is
// checked before the sprite is set and again for the result. Callers get a live instance or
// nullptr. The sprite is assigned after creation and so overrides one chosen there.
template <class T>
T* make(double x, double y, const char* sprite) {
    T* i = eng::instance_create<T>(x, y);
    if (i && i->is_alive()) i->sprite_index = spr(sprite);
    return i && i->is_alive() ? i : nullptr;
}
// The instance of that id, switched off or not.
eng::Instance* live(double id) {
    // Walks the live instances because step() has to find the vendor again after switching him
    // off. With no match the result stays nullptr, which step() tests for before each use.
    eng::Instance* out = nullptr;
    eng::world().each_live([&](eng::Instance& i) {
        if (i.id == int(id)) out = &i;
    });
    return out;
}
}  // namespace

// ---- The music-shop door ----

void obj_npc_musical_door::create() {
    // step() acts on no value below 1, so the door idles until con becomes 1.
    con = -1;
    fade_timer = 0;
    sold_out = false;
    make<obj_npc_room>(142, 304, "spr_npc_zapkid_static");
    // Before plot 60 the shop is staffed and the door stays to run its scene. From 60 on it saves
    // once, guarded by the flag, and removes itself; the first character spawned above remains in
    // both cases.
    if (global.plot < 60) {
        make<obj_npc_room_animated>(195, 137, "spr_npc_hatguy");
        if (auto* q = make<obj_npc_room_animated>(355, 113, "spr_npc_qq")) vendor = q->id;
        make<obj_npc_room>(430, 310, "spr_npc_zapkid_bandana");
        return;
    }
    if (flag(musicshopsave) == 0) {
        npc::set_flag(musicshopsave, 1);
        scr_tempsave();
    }
    instance_destroy();
}

void obj_npc_musical_door::alarm_event(int n) {
    // Moves the scene out of its two waiting states: 4 becomes 5 and 6 becomes 7.
    if (n == 0) con += 1;
}

void obj_npc_musical_door::step() {
    eng::Instance* q = live(vendor);
    if (con == 1) {
        // Leaving state 1 at once makes this setup run a single time. As the states are separate
        // ifs, the con == 2 block already runs in the same call.
        con = 2;
        global.interact = interact::scene;
        mus_volume(global.currentsong[1], 0, 15);
        if (q) {
            // A still copy stands in while the vendor is out of reach.
            if (obj_marker* m = scr_dark_marker(q->x, q->y, q->sprite_index)) {
                m->image_index = q->image_index;
                m->image_speed = q->image_speed;
                scr_depth(*m);
                vendor_copy = m->id;
            }
            eng::world().set_active(*q, false);
        }
        auto* f = eng::instance_create<obj_fadeout>(0, 0);
        f->depth = 100;
        fade = f->id;
    }
    if (con == 2) {
        fade_timer += 1;
        // Testing for exactly 30 opens the message once. The scene then goes on only when the
        // count has reached 120 and the box is closed: text dismissed at 80 still waits for 120,
        // text left open at 200 waits for the player.
        if (fade_timer == 30) {
            scr_speaker("no_name");
            msgsetloc(0, "* (You were crushed under the weight of 400 bagels.)/%",
                      "obj_npc_musical_door_slash_Step_0_gml_1_0");
            d_make();
            snd_play(snd_find("snd_bagel_crush"));
        }
        if (fade_timer >= 120 && !d_ex()) con = 3;
    }
    if (con == 3) {
        con = 4;
        alarm[0] = 90;
    }
    if (con == 5) {
        con = 6;
        alarm[0] = 30;
        eng::instance_create<obj_fadein>(0, 0);
        if (auto* f = eng::get<eng::Instance>(int(fade))) f->instance_destroy();
        fade = -4;
        mus_volume(global.currentsong[1], 1, 15);
        scr_speaker("no_name");
        msgsetloc(0, "* (Just kidding.)/", "obj_npc_musical_door_slash_Step_0_gml_2_0");
        msgnextloc("* (You can't carry that many bagels anyway.)/%",
                   "obj_npc_musical_door_slash_Step_0_gml_3_0");
        d_make();
    }
    if (con == 7 && !d_ex()) {
        // Returns the door to idle so the gag can play again. fade_timer must go back to 0: left
        // at 150, say, it would never equal 30 and the next run would have no message. The copy is
        // removed before the real vendor is switched on, so the two do not stand together.
        con = 0;
        global.interact = interact::free;
        fade_timer = 0;
        if (auto* m = eng::get<eng::Instance>(int(vendor_copy))) m->instance_destroy();
        vendor_copy = -4;
        if (q) eng::world().set_active(*q, true);
    }
}

// ---- The trio's leader at his DJ table ----

obj_ruzer_dw_cyber_music_bullet::obj_ruzer_dw_cyber_music_bullet() {
    sprite_index = spr("spr_ruzer_idle");
}

void obj_ruzer_dw_cyber_music_bullet::create() {
    depth = 10000;
    move = 0;
    // The starting point is kept as an anchor, since draw() rewrites x and y from it.
    xx = x;
    yy = y;
    sweettimer = 0;
    if (!npc::in_room("room_dw_cyber_music_bullet")) return;
    // The first visit raises plot to 52. Later visits remove him only if the flag shows he has
    // already danced away, so a player who left early still finds him.
    if (global.plot >= 52) {
        if (flag(sweetmusicbullet) > 0) instance_destroy();
    } else {
        global.plot = 52;
    }
}

void obj_ruzer_dw_cyber_music_bullet::draw() {
    image_speed = 0.25;
    auto* p = eng::find<obj_mainchara>();
    // Crossing x = 200 sets him off; move keeps it from happening twice, and the flag carries it
    // over to create().
    if (p && p->x >= 200 && move == 0) {
        snd_play(snd_find("snd_wing"));
        snd_play_pitch(snd_find("snd_wing"), 1.6);
        npc::set_flag(sweetmusicbullet, 1);
        move = 1;
        set_hspeed(2);
    }
    sweettimer += 1;
    y = yy - 6 * std::sin(sweettimer / 8);
    if (move == 0) {
        x = xx - 10 * std::sin(sweettimer / 16);
        eng::draw_sprite_ext(spr("spr_ruzer_idle"), image_index, x, y, 2, 2, 0, eng::c_white, 1);
        eng::draw_sprite_ext(spr("spr_cutscene_cyber01_dj_table_hover"), image_index, x - 54, y + 58, 2,
                             2, 0, eng::c_white, 1);
    } else {
        eng::draw_sprite_ext(spr("spr_ruzer_dance"), image_index, x, y, 2, 2, 0, eng::c_white, 1);
        eng::draw_sprite_ext(spr("spr_cutscene_cyber01_dj_table_side"), image_index, x - 54, y + 58, 2,
                             2, 0, eng::c_white, 1);
        // Once move is 1, x is no longer rewritten, so the speed carries him: 2, then 2.2, then
        // 2.42, growing by a tenth per draw. Lowering yy lifts him while the bobbing goes on.
        set_hspeed(hspeed() * 1.1);
        yy -= 2;
    }
    // The margin of two sprite widths past the 640-wide view lets him leave the picture before he
    // is removed, as he is drawn at double size.
    if (x > camerax() + 640 + 2 * sprite_width()) instance_destroy();
}

// ---- The Queen screen around Whiffel ----

void obj_whiffelQueenScreen::create() {
    siner = 0;
    scr_depth(*this);
    // Below plot 100 the screen keeps its placed position. After that it moves, so its depth is
    // worked out again, and a stretched readable zone is put over it.
    if (global.plot < 100) return;
    x = 905;
    y = 75;
    scr_depth(*this);
    if (auto* z = eng::instance_create<obj_readable_room1>(840, 30)) {
        z->image_xscale = 7;
        z->image_yscale = 5;
    }
}

void obj_whiffelQueenScreen::draw() {
    siner += 1;
    // Added to y itself, not to an anchor, so the shifts build up into a slow drift of at most a
    // quarter pixel per draw.
    y += std::sin(siner / 16) / 4;
    if (global.plot >= 100) {
        eng::draw_sprite_ext(spr("spr_queenscreen"), 11, x - 4, y - 5, 2, 2, 0, eng::c_white, 1);
        eng::draw_sprite_ext(spr("spr_npc_whiffel_screen"), 2, x - 30, y - 24, 2, 2, 0, eng::c_white, 1);
        return;
    }
    // The early version copies its frame and size from a room NPC, so without one nothing is
    // drawn; the later version above uses fixed frame 2 and needs none.
    auto* w = eng::find<obj_npc_room>();
    if (!w) return;
    eng::draw_sprite_ext(spr("spr_queenscreen"), 11, x - 4, y - 5, 2, 2, 0, eng::c_white, 1);
    eng::draw_sprite_ext(spr("spr_npc_whiffel_screen"), w->image_index, x - w->sprite_width() / 2 - 4,
                         y - w->sprite_height() / 2 - 5, -2, 2, 0, eng::c_white, 1);
}

// ---- The clam on the beach ----

obj_npc_clamguy::obj_npc_clamguy() { sprite_index = spr("spr_clamguy"); }

void obj_npc_clamguy::create() {
    obj_interactablesolid::create();
    scr_depth(*this);
    talked = 0;
}

void obj_npc_clamguy::step() {
    const bool talking = myinteract > 0;
    sprite_index = spr(talking ? "spr_clamguy_talk" : "spr_clamguy");
    image_speed = talking ? 0.2 : 0;
    if (talking) {
        if (auto* w = eng::find<obj_writer>()) {
            // While the writer's halt is above 0 the mouth rests on frame 0, so it moves only as
            // text is being written.
            if (w->halt > 0) {
                image_speed = 0;
                image_index = 0;
            } else {
                image_speed = 0.2;
            }
        }
    }
    obj_interactablesolid::step();
}

void obj_npc_clamguy::user_event(int n) {
    if (n != uev::interactable::talk) return;
    if (talked == 0) {
        msgsetloc(0, "* Oh^1! Oh oh^1! A visitor^1! Hello hello!/", "obj_npc_clamguy_slash_Other_10_gml_1_0");
        msgnextloc("* Listen^1, listen^1. Yesterday there was a \\cYstrange circle\\cW on the beach./",
                   "obj_npc_clamguy_slash_Other_10_gml_2_0");
        msgnextloc("* And something \\cYcame out of it\\cW^1! Right out of the sand!/",
                   "obj_npc_clamguy_slash_Other_10_gml_3_0");
        msgnextloc("* ..^1. But you're too late now^1. Much too late./%",
                   "obj_npc_clamguy_slash_Other_10_gml_4_0");
    } else {
        msgsetloc(0, "* Oh^1! Oh oh^1! A visitor^1! Hello hello!/", "obj_npc_clamguy_slash_Other_10_gml_5_0");
        msgnextloc("* The thing I saw went back into the water./", "obj_npc_clamguy_slash_Other_10_gml_6_0");
        msgnextloc("* It won't come back^1. Not ever./%", "obj_npc_clamguy_slash_Other_10_gml_7_0");
    }
    talked += 1;
    // A value above 0 is what step() reads as talking. The globals below are set before the box is
    // opened.
    myinteract = 3;
    global.msc = 0;
    global.typer = 5;
    global.fc = 0;
    global.interact = interact::scene;
    mydialoguer = ow_open_dialogue();
}

// ---- The library's reader ----

void obj_npc_library_upstairs::create() {
    // In any other room the object stays but spawns no reader.
    if (!npc::in_room("room_lw_library_upstairs")) return;
    if (auto* r = make<obj_npc_room>(200, 158, "spr_normalnpc")) r->image_xscale = -1;
}

// ---- Ylvane, who turns to greet ----

void obj_npc_ylvane::create() {
    dtsprite = spr("spr_ylvane_walk_down");
    rtsprite = spr("spr_ylvane_walk_right");
    utsprite = spr("spr_ylvane_walk_up");
    ltsprite = spr("spr_ylvane_walk_left");
    facing = 0;
    dfacing = 0;
    myinteract = 0;
    image_speed = 0;
    scr_npcdir(*this);
    scr_depth(*this);
}

void obj_npc_ylvane::begin_step() {
    // Outside a talk she turns back to her default direction. During one, myinteract is 3, so the
    // facing she was given holds until it returns to 0.
    if (myinteract == 0) facing = dfacing;
    scr_npcdir(*this);
    auto* f = eng::find<obj_face>();
    // With a portrait showing and fc at 1, as her talk event sets it, the body follows the
    // portrait's frame; otherwise it rests on frame 0.
    image_index = f && global.fc == 1 ? f->face_index : 0;
}

void obj_npc_ylvane::user_event(int n) {
    if (n != uev::interactable::talk) return;
    msgsetloc(0, "* Oh^1, hello^1, dear^1! How has your day been?/%", "obj_npc_ylvane_slash_Other_10_gml_1_0");
    myinteract = 3;
    global.msc = 0;
    global.typer = 7;
    global.fc = 1;
    global.fe = 0;
    global.interact = interact::scene;
    mydialoguer = ow_open_dialogue();
}
