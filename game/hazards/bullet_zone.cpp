/*
 * Turns battle mode on while the player stands in a bullet zone and shows it on screen. The zones
 * write battlemode on the player, and the rest reads it: obj_battlealphaer darkens the view and
 * the followers, and obj_battleLayerHighlight fades in a picture of the border tiles. Field
 * bullets deal damage when told they hit the heart and can remove themselves once outside the
 * view. Each zone makes sure both display objects exist, and zones hold each other off so that one
 * without the player in it can't switch battle mode back off.
 */
#include "game/hazards/bullet_zone.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/sprite.h"
#include "engine/assets/sprite_index.h"
#include "engine/core/room.h"
#include "engine/core/world.h"
#include "engine/render/draw_basic.h"
#include "engine/render/draw_sprite.h"
#include "engine/render/surface.h"
#include "game/battle/damage.h"
#include "game/state/globals.h"
#include "game/core/sound.h"
#include "game/core/interact_states.h"
#include "game/core/user_events.h"
#include "game/core/view.h"
#include "game/menus/obj_darkcontroller.h"
#include "game/overworld/caterpillar.h"
#include "game/overworld/obj_mainchara.h"
#include "game/overworld/ow_bridge.h"

VEL_REGISTER(obj_overworld_bulletarea) {}
VEL_REGISTER(obj_overworldbulletparent) {}
VEL_REGISTER(obj_battlealphaer) {}
VEL_REGISTER(obj_battleLayerHighlight) {}

namespace {
constexpr double marking_depth = 777777;
}

// The flag lives on the player, so without one this does nothing and hz_battlemode reads 0.
void hz_set_battlemode(double on) {
    if (obj_mainchara* p = eng::find<obj_mainchara>()) p->battlemode = on;
}
double hz_battlemode() {
    obj_mainchara* p = eng::find<obj_mainchara>();
    return p ? p->battlemode : 0;
}
void hz_party_panel(double shown) {
    eng::with<obj_darkcontroller>([&](obj_darkcontroller& c) { c.charcon = shown; });
}

// ---- The zone ----

void obj_overworld_bulletarea::create() {
    // A sprite already chosen is kept, because its size is the zone's area.
    if (sprite_index < 0) sprite_index = eng::sprite_find("spr_bulletarea");
    depth = marking_depth;
    checkid = id;
    // Shared by all zones, so they are made only if none exists yet.
    if (!eng::exists<obj_battlealphaer>()) eng::instance_create<obj_battlealphaer>(0, 0);
    if (!eng::exists<obj_battleLayerHighlight>()) eng::instance_create<obj_battleLayerHighlight>(0, 0);
}

void obj_overworld_bulletarea::step() {
    obj_mainchara* p = eng::find<obj_mainchara>();
    if (p && ignorebuffer < 0) {
        // Cleared and then set again in the same step, so walking out of the zone ends battle mode
        // without a separate exit check.
        p->battlemode = 0;
        cancel = 0;
        if (onlyActiveIfBulletsExist == 1 && !eng::exists<obj_overworldbulletparent>()) cancel = 1;
        if (onlyActiveIfSpecialObjectExists == 1) {
            eng::TypeInfo* t = eng::type_by_id(int(specialObject));
            // An unknown type id counts the same as a type with no instance: the zone stays off.
            if (!t || !eng::world().exists(*t)) cancel = 1;
        }
        const double l = x, t = y, r = x + sprite_width(), b = y + sprite_height();
        // Edges count: a zone starting at x 100 is entered when the player's right side is exactly
        // 100.
        if (cancel == 0 && p->bbox_right() >= l && p->bbox_left() <= r && p->bbox_bottom() >= t &&
            p->bbox_top() <= b) {
            const double me = id;
            eng::with<obj_overworld_bulletarea>([&](obj_overworld_bulletarea& z) {
                z.checkid = me;
                // The other zones skip their check, and with it their reset of battlemode, until
                // this has counted down below 0. It is renewed each step the player stays here.
                if (&z != this) z.ignorebuffer = 2;
            });
            p->battlemode = 1;
        }
    }
    ignorebuffer -= 1;
    if (hz_battlemode() == 0) timer += 1;
    else timer = 0;
    // Sixty steps in a row without battle mode hide the party panel; one step with it starts the
    // count again.
    if (timer >= 60) hz_party_panel(0);
    image_alpha = 0;
}

void obj_overworld_bulletarea::destroy() { hz_set_battlemode(0); }

// ---- Field bullets ----

void obj_overworldbulletparent::user_event(int n) {
    if (n == uev::bullet::heart_hit) heart_hit();
}

void obj_overworldbulletparent::heart_hit() {
    if (active != 1) return;
    // Stopping the sound first keeps hits in quick succession from piling up copies of it.
    snd_stop(snd_find("snd_hurt1"));
    ow::sound("snd_hurt1");
    // Target 3 hurts the whole party; other values go through the single call.
    if (target != 3) scr_damage(*this);
    else scr_damage_all_overworld(*this);
    hz_party_panel(1);
    // interact is still set to scene when this returns; the only follow-up started here is the
    // player's alarm 1.
    global.interact = interact::scene;
    if (obj_mainchara* p = eng::find<obj_mainchara>()) p->alarm[1] = 7;
    hit = 1;
}

// x and y are taken as the sprite's top left corner. With the camera at 0, a width of 20 and a
// margin of 80, a bullet is outside below x -100 or above x 720.
bool obj_overworldbulletparent::outside_view(double margin) const {
    const double l = camerax(), t = cameray();
    return x + sprite_width() + margin < l || x - margin > l + 640 || y + sprite_height() + margin < t ||
           y - margin > t + 480;
}

void obj_overworldbulletparent::end_step() {
    if (destroyoffscreen != 0 && outside_view(tolerance)) instance_destroy();
}

// ---- The darkened look ----

void obj_battlealphaer::create() {
    // Damage numbers and hurt marks go to the field party.
    global.charinstance[0] = eng::find<obj_mainchara>() ? eng::find<obj_mainchara>()->id : -4;
    // Copied once, so followers that change later are not picked up here.
    global.charinstance[1] = global.cinstance[0];
    global.charinstance[2] = global.cinstance[1];
    depth = -10;
}

void obj_battlealphaer::draw() {
    auto& layers = eng::world().room_state().layers;
    if (tilesdone == 0) {
        tilesdone = 1;
        for (auto& l : layers)
            if (l.depth == marking_depth && !l.tiles.empty()) {
                // Ids are kept rather than pointers and looked up again on use, so a layer that
                // has gone is simply skipped.
                tile_layers_.push_back(l.id);
                l.alpha = 0;
            }
    }
    // Has to come before the overlay, which reads battlemode in the same draw. With autobattle on,
    // this replaces what the zones set.
    if (autobattle == 1) hz_set_battlemode(eng::exists<obj_overworldbulletparent>() ? 1 : 0);
    const double before = battlealpha;
    hz_battle_overlay(battlealpha, 0.5, 1);
    // Layer alpha is written only while the fade moves. Doubling brings the markings to full
    // strength when the darkness reaches its top of 0.5.
    if (battlealpha != before)
        for (int id : tile_layers_)
            if (eng::Layer* l = eng::world().room_state().layer(id)) l->alpha = 2 * battlealpha;
}

void hz_battle_overlay(double& alpha, double top, double tint) {
    if (hz_battlemode() == 1) {
        // The check comes before the addition, so the fade passes its top slightly: 0.48 is below
        // 0.5 and becomes 0.52. On the way down it can likewise end a little below 0.
        if (alpha < top) alpha += 0.04;
    } else if (alpha > 0) {
        alpha -= 0.04;
    }
    const double vx = camerax(), vy = cameray();
    eng::draw_set_colour(eng::c_black);
    eng::draw_set_alpha(alpha);
    eng::draw_rectangle(vx - 100, vy - 100, vx + 740, vy + 540, false);
    eng::draw_set_alpha(1);
    eng::draw_set_colour(eng::c_white);
    if (eng::exists<obj_caterpillarchara>()) {
        const double dark = alpha * tint;
        // The fade can end under 0, so plain white is used there instead of a negative blend
        // amount.
        const eng::Color c = dark <= 0 ? eng::c_white : eng::merge_colour(eng::c_white, eng::c_black, dark);
        // Written on every draw, so another tint put on a follower does not last.
        eng::with<obj_caterpillarchara>([&](obj_caterpillarchara& f) { f.image_blend = c; });
    }
}

// ---- The battle border ----

void obj_battleLayerHighlight::create() {
    const int border = eng::layer_get_id("TILES_BATTLEBORDER");
    // The real layer is hidden because its captured picture is drawn instead, with a changing
    // alpha.
    if (border >= 0) eng::layer_set_visible(border, false);
    depth = marking_depth;
    if (eng::world().room() == ow::room_index_by_name("room_dw_mansion_east_2f_transformed_new")) state = 10;
}

void obj_battleLayerHighlight::step() {
    const double target = hz_battlemode() == 1 ? 1 : 0;
    // Closes a quarter of the gap each step going in (0, 0.25, 0.44) and 0.35 of it going out, so
    // it starts fast and settles gently.
    myalpha += (target - myalpha) * (target == 1 ? 0.25 : 0.35);
}

// Copies a tile layer into a new sprite the size of the room and returns its index, or -1 if there
// is nothing to copy. The sprite belongs to the caller, and cleanup deletes it.
int obj_battleLayerHighlight::capture(const char* layer) {
    // A room without the layer, or with none of its tiles, would give a room-sized picture of
    // nothing (megabytes made and cleared on the frame the room opens): there is nothing to draw.
    const int id = eng::layer_get_id(layer);
    const eng::Layer* l = id >= 0 ? eng::world().room_state().layer(id) : nullptr;
    if (!l || l->tiles.empty()) return -1;
    const int w = eng::world().room_width(), h = eng::world().room_height();
    const int surf = eng::surface_create(w, h);
    if (surf < 0) return -1;
    eng::surface_set_target(surf);
    eng::draw_clear_alpha(eng::c_black, 0);
    eng::layer_draw_tiles(id);
    // The target is released before the surface is read, and the surface is freed only after the
    // sprite has its own copy.
    eng::surface_reset_target();
    const int img = eng::sprite_create_from_surface(surf, 0, 0, w, h, 0, 0);
    eng::surface_free(surf);
    return img;
}

void obj_battleLayerHighlight::draw() {
    // Captured on the first draw and then kept; the new state stops it from happening again. State
    // 10 takes four pictures instead of one.
    if (state == 0) {
        images_[0] = capture("TILES_BATTLEBORDER");
        state = 1;
    } else if (state == 10) {
        const char* names[4] = {"TILES_BATTLEBORDER", "TILES_BATTLEBORDER_LEFT", "TILES_BATTLEBORDER_RIGHT",
                                "TILES_BATTLEBORDER_BOTH"};
        for (int k = 0; k < 4; ++k) images_[k] = capture(names[k]);
        state = 11;
    }
    int img = images_[0];
    if (state == 11) {
        const int a = eng::layer_get_id("TILES_SIDE_A"), b = eng::layer_get_id("TILES_SIDE_B");
        const bool left = a >= 0 && eng::layer_get_visible(a), right = b >= 0 && eng::layer_get_visible(b);
        // The index follows the order of names above: both sides visible picks 3, left alone 1,
        // right alone 2, neither 0. A side layer the room lacks counts as hidden.
        img = images_[left && right ? 3 : left ? 1 : right ? 2 : 0];
    }
    if (img >= 0 && myalpha > 0) eng::draw_sprite_ext(img, 0, 0, 0, 1, 1, 0, eng::c_white, myalpha);
}

void obj_battleLayerHighlight::cleanup() {
    for (int& img : images_) {
        if (img >= 0) eng::sprite_delete(img);
        // Reset to -1 so a second call can't delete the same sprite again.
        img = -1;
    }
}
