/*
 * Picks what a cafe seat says and draws the recruit sitting in it. Flags 800 to 803 hold the
 * recruit ids of seats 0 to 3, and user event 6 loads the sprite and line for the seat's flag, so
 * it has to run again after that flag changes. Talking passes the loaded line through
 * cafe_seat_line, which may replace it according to who sits where. While the dialogue is open,
 * begin_step moves or stops the portrait along with the text writer, and draw paints it by hand.
 */
#include "game/menus/obj_npc_cafe.h"

#include <cmath>

#include "engine/assets/sprite.h"
#include "engine/base/mathx.h"
#include "engine/core/world.h"
#include "engine/render/draw.h"
#include "game/core/flags.h"
#include "game/core/interact_states.h"
#include "game/core/user_events.h"
#include "game/items/recruits.h"
#include "game/state/globals.h"
#include "game/text/msg.h"
#include "game/text/obj_writer.h"
#include "game/text/speaker.h"
#include "game/util/helpers.h"

VEL_REGISTER(obj_npc_cafe) {}

namespace {

int seat_id(int s) { return eng::to_int(global.flag[size_t(800 + s)]); }

bool south(int id) { return seat_id(2) == id || seat_id(3) == id; }

}  // namespace

// The tests run from the most specific to the least, and the first match wins: certain pairs, then
// all four seats alike, then the stare, then the recruit's own line. Pairs have a direction, so
// (5, 6) is what 5 says beside 6 and (6, 5) is the answer from the other chair.
std::string cafe_seat_line(int seat, const std::string& stored) {
    const int me = seat_id(seat);
    // Only seats 2 and 3 share a table here. For seats 0 and 1 the partner is -1, an id none of
    // the pairs uses.
    const int partner = seat == 2 ? seat_id(3) : seat == 3 ? seat_id(2) : -1;
    auto pair = [&](int a, int b) { return me == a && partner == b; };
    if (pair(5, 6)) return stringsetloc("* Sitting with my best friend Thumpa! Everything sparkles!/%", "obj_npc_cafe_pair_5_6");
    if (pair(6, 5)) return stringsetloc("* (Thumpa seems fine.)/%", "obj_npc_cafe_pair_6_5");
    if (pair(5, 22)) return stringsetloc("* Sigh... it one-ups me at everything. Even the napkins./%", "obj_npc_cafe_pair_5_22");
    if (pair(22, 5)) return stringsetloc("* One LARGE shine, please! ... Oh! Greetings, boss!/%", "obj_npc_cafe_pair_22_5");
    if (pair(6, 23)) return stringsetloc("* (Thumpa lets Head Thumpa sip her drink.)/%", "obj_npc_cafe_pair_6_23");
    if (pair(23, 6)) return stringsetloc("* (Head Thumpa seems a little less alone.)/%", "obj_npc_cafe_pair_23_6");
    if (pair(35, 30)) return stringsetloc("* We don't get along. But we can share a drink./%", "obj_npc_cafe_pair_35_30");
    if (pair(30, 35)) return stringsetloc("* I'll win next time! ... Sugar? Take two./%", "obj_npc_cafe_pair_30_35");
    if (pair(32, 34)) {
        eng::TypeInfo* t = eng::type_find("obj_npc_castle_cafe");
        // Only talking to 32 sets off the cafe object's reaction; 34 on the other chair just
        // speaks.
        if (t)
            for (eng::Instance* c : eng::world().snapshot(t)) c->set_var("t_con", 1);
        return stringsetloc("* (Mrrrow...)/%", "obj_npc_cafe_pair_32_34");
    }
    if (pair(34, 32)) return stringsetloc("* (Squeak squeak.)/%", "obj_npc_cafe_pair_34_32");
    if (pair(33, 40)) return stringsetloc("* (It is annoyed. Its drink was crushed.)/%", "obj_npc_cafe_pair_33_40");
    if (pair(40, 33)) return stringsetloc("* (It crushes every drink around it.)/%", "obj_npc_cafe_pair_40_33");
    if (pair(13, 36))
        return stringsetloc("* (It is the dust on Tuxlet's shoulder.)&* (It is content.)/%", "obj_npc_cafe_pair_13_36");
    if (pair(36, 13))
        return stringsetloc("* We will clean our plates.&* Every last crumb!/%", "obj_npc_cafe_pair_36_13");
    if (seat_id(0) == 36 && seat_id(1) == 36 && seat_id(2) == 36 && seat_id(3) == 36)
        return stringsetloc("* Are you enjoying \\cYThe Castle Cafe\\cW, boss?/%", "obj_npc_cafe_all_tuxlet");
    if (pair(23, 40)) {
        // Remembers that this pair has been talked to, which the stare further down requires. Only
        // a 0 is raised, so another value is kept.
        if (global.flag[cafepairtalk] == 0) global.flag[cafepairtalk] = 1;
        return stringsetloc("* (It is relieved its partner is quiet.)/%", "obj_npc_cafe_pair_23_40");
    }
    if (pair(40, 23)) {
        if (global.flag[cafepairtalk] == 0) global.flag[cafepairtalk] = 1;
        return stringsetloc("* (...)/%", "obj_npc_cafe_pair_40_23");
    }
    // Only seats 0 and 1 can get here: if 40 sat at the southern table together with 23, then 23
    // would be its partner. The flipping line needs 23 and 33 to fill both southern seats.
    if (me == 40 && partner != 23 && global.flag[cafepairtalk] == 1 && south(23)) {
        if (south(33)) return stringsetloc("* (It is about to flip its table over.)/%", "obj_npc_cafe_stare_flip");
        return stringsetloc("* (It stares at the southern seats, crushing its drink.)/%", "obj_npc_cafe_stare");
    }
    return stored;
}

obj_npc_cafe::obj_npc_cafe() { seat = 0; }

void obj_npc_cafe::create() {
    obj_interactablesolid::create();
    mode = 0;
    portraitframe = 0;
    portraitspeed = 0;
    remanimspeed = 0;
    scr_depth(*this);
    user_event(6);
}

void obj_npc_cafe::user_event(int n) {
    if (n == 6) {
        // The clamp keeps the flag index within 800 to 803 whatever seat holds.
        const RecruitRow r = recruit_row(global.flag[size_t(800 + std::clamp(eng::to_int(seat), 0, 3))]);
        remsprite = r.sprite;
        _sprite = remsprite;
        // The portrait is drawn by hand; the sprite only gives the seat its body to talk to.
        sprite_index = eng::to_int(remsprite);
        image_xscale = image_yscale = 2;
        _spritex = _spritey = 0;
        _dialogueboxes = 1;
        _dialogue = r.dialogue.empty() ? std::string("%%") : r.dialogue;
        return;
    }
    if (n != uev::interactable::talk) return;
    global.interact = interact::scene;
    portraitspeed = 0.2;
    scr_speaker("no_name");
    _dialogue = cafe_seat_line(std::clamp(eng::to_int(seat), 0, 3), _dialogue);
    msgset(0, _dialogue);
    // Kept so that begin_step can bring back the talking speed after each halt of the writer.
    remanimspeed = portraitspeed;
    myinteract = 3;
    mydialoguer = ow_open_dialogue();
}

void obj_npc_cafe::begin_step() {
    if (myinteract > 0) {
        if (obj_writer* w = eng::find<obj_writer>()) {
            // A halted writer is waiting, so the portrait rests on its first frame until the text
            // runs on.
            if (w->halt > 0) {
                portraitspeed = 0;
                portraitframe = 0;
            } else {
                portraitspeed = remanimspeed;
            }
        }
    } else {
        portraitframe = 0;
        portraitspeed = 0;
    }
}

void obj_npc_cafe::draw() {
    if (mode == 1) {
        fsiner += 1;
    } else {
        fsiner = 0;
        // Leaving mode 1 puts the seat's own sprite back, which undoes whatever a preview had
        // placed in _sprite.
        _sprite = remsprite;
    }
    portraitframe += portraitspeed;
    const int spr = eng::to_int(_sprite);
    const eng::Sprite* s = eng::sprite_info(spr);
    if (!s) return;
    const bool mirror = eng::to_int(seat) == 0 || eng::to_int(seat) == 2;
    const double xs = mirror ? -2 : 2;
    const double cx = x + 35 + (mirror ? -2 : 2) * _spritex;
    // Centres the picture on cx for either facing. With a width of 40 and an origin at 0, xs = 2
    // starts at cx - 40 and draws rightwards, while xs = -2 starts at cx + 40 and draws leftwards,
    // covering the same span.
    const double dx = cx + xs * (s->xorigin - s->width / 2.0);
    // Sets the bottom edge on y + 80 whatever the sprite's height: 50 pixels with the origin at
    // the top start at y - 20.
    const double dy = y + 80 + 2 * _spritey - 2 * (s->height - s->yorigin);
    eng::draw_sprite_ext(spr, portraitframe, dx, dy, xs, 2, 0, eng::c_white, 1);
    if (mode == 1) {
        // The white copy shows only in the positive half of the sine, about 25 draws on and 25
        // off. Fog has to be switched off again or later drawing would turn white as well.
        const double a = std::sin(fsiner / 8);
        if (a > 0) {
            eng::set_fog(true, eng::c_white);
            eng::draw_sprite_ext(spr, portraitframe, dx, dy, xs, 2, 0, eng::c_white, a);
            eng::set_fog(false);
        }
    }
}
