/*
 * Turns named sets of bridge pieces from walkable tiles into solids and back by destroying one
 * kind of object and creating the other in its place. A switch first walks the party off the tiles
 * if needed, then swaps two sets through alarm 0, which other controllers also set directly. In
 * the lottery, mice released by a trigger find their own way, and one that touches a builder lays
 * that builder's set. The builders record this in two flags, and the lottery's controller ends the
 * puzzle when both are 1.
 */
#include "game/puzzles/bridges/bridges.h"

#include <cmath>
#include <vector>

#include "engine/core/collision.h"
#include "engine/core/world.h"
#include "engine/render/draw_sprite.h"
#include "game/core/find.h"
#include "game/core/flags.h"
#include "game/core/interact_states.h"
#include "game/core/user_events.h"
#include "game/cutscene/actor.h"
#include "game/cutscene/master.h"
#include "game/cutscene/scenes.h"
#include "game/hazards/solids.h"
#include "game/overworld/camera.h"
#include "game/overworld/caterpillar.h"
#include "game/overworld/markers.h"
#include "game/overworld/obj_mainchara.h"
#include "game/overworld/ow_bridge.h"
#include "game/screen/screen_fx.h"
#include "game/text/obj_dialoguer.h"
#include "game/state/globals.h"
#include "game/text/msg.h"
#include "game/text/speaker.h"
#include "game/util/draw_sprites.h"
#include "game/util/helpers.h"
#include "game/util/names.h"

using namespace velflags;

VEL_REGISTER(obj_bridgeSwappable) {}
VEL_REGISTER(obj_bridgeSwapper) {}
VEL_REGISTER(obj_bridgeSwapper_decoy) {}
VEL_REGISTER(obj_lottery_holemouse_generator) {}
VEL_REGISTER(obj_lotteryMouseTrigger) {}
VEL_REGISTER(obj_holemouse_lottery) {}
VEL_REGISTER(obj_lottery_bridgeBuilder1) {}
VEL_REGISTER(obj_dw_mansion_mouseLottery_Chest) {}
VEL_REGISTER(obj_lotterymouseController) {}
VEL_REGISTER(obj_mouseLotteryCompleteHint) {}

// ---- Tiles ----

obj_bridgeSwappable::obj_bridgeSwappable() {
    sprite_index = spr("spr_bridgeSwappable");
    depth = 790000;
    image_blend = bridge_blue;
}

// The scale stores the size of the piece, with 2 for one 40-pixel cell, and the sprite is repeated
// instead of stretched. A piece with scales 6 and 2 draws three cells at x, x + 40 and x + 80. A
// scale below 2 gives no cells at all.
void obj_bridgeSwappable::draw() {
    const int cols = int(image_xscale / 2), rows = int(image_yscale / 2);
    for (int c = 0; c < cols; ++c)
        for (int r = 0; r < rows; ++r)
            eng::draw_sprite_ext(sprite_index, 0, x + 40 * c, y + 40 * r, 2, 2, 0, image_blend, image_alpha);
}

// Solids carry their set as a variable looked up by name, and a value that is not a string reads
// as an empty name.
std::string bridge_set_of(const eng::Instance& tile) {
    eng::Value v = tile.field("bridgetarget");
    return v.is_string() ? v.str() : "";
}

namespace {
// Copying the scale matters beyond looks: it carries the size of the piece through the exchange,
// so it covers the same cells when it is changed back.
void copy_look(const eng::Instance& from, eng::Instance& to, eng::Color blend) {
    to.sprite_index = from.sprite_index;
    to.image_index = from.image_index;
    to.image_xscale = from.image_xscale;
    to.image_yscale = from.image_yscale;
    to.image_blend = blend;
}
}  // namespace

// The tiles are gathered first and replaced afterwards, so that nothing is created or destroyed
// while the loop over instances is still running.
void bridges_make_solid(const std::string& set, eng::Color blend) {
    std::vector<obj_bridgeSwappable*> tiles;
    eng::with<obj_bridgeSwappable>([&](obj_bridgeSwappable& t) {
        if (t.bridgetarget == set) tiles.push_back(&t);
    });
    for (obj_bridgeSwappable* t : tiles) {
        auto* s = eng::instance_create<obj_soliddark>(t->x, t->y);
        copy_look(*t, *s, blend);
        // Without this name on the solid, bridges_make_walkable() could not find it again and the
        // piece would stay solid.
        s->set_var("bridgetarget", set);
        t->instance_destroy();
    }
}

void bridges_make_walkable(const std::string& set, eng::Color blend) {
    std::vector<obj_soliddark*> solids;
    eng::with<obj_soliddark>([&](obj_soliddark& s) {
        // Solids without a set read as an empty name, so an empty request has to match nothing.
        // Otherwise ordinary walls would turn into bridges.
        if (bridge_set_of(s) == set && !set.empty()) solids.push_back(&s);
    });
    for (obj_soliddark* s : solids) {
        auto* t = eng::instance_create<obj_bridgeSwappable>(s->x, s->y);
        copy_look(*s, *t, blend);
        t->bridgetarget = set;
        s->instance_destroy();
    }
}

// ---- The switch ----

obj_bridgeSwapper::obj_bridgeSwapper() { sprite_index = spr("spr_bridgeswapper"); }

void obj_bridgeSwapper::create() {
    image_speed = 0;
    if (!extflag.is_string()) extflag = std::string("null");
    // A room may place the safe point itself; otherwise it is just beside the switch.
    if (mtx == 0) mtx = x + 2;
    // Zero means not set, for this coordinate as for the other one, and each is filled in on its
    // own.
    if (mty == 0) mty = y + 2;
    // In this room the switch acts at once, without the scene that walks the party aside.
    if (in_room("room_dw_mansion_mouseLottery")) skip = 1;
    scr_depth(*this);
}

// A press is ignored while an earlier one is still being played out or once the switch is inert.
// dontskip marks a press by the player, and swap() shows its square effect only then. Calling
// step() directly locks the player in the same frame.
void obj_bridgeSwapper::user_event(int n) {
    if (n != uev::interactable::talk) return;
    if (con != 0 || inert != 0) return;
    dontskip = 1;
    con = 1;
    step();
}

// Looks at the player and the followers. Solid blocks count as well as walkable tiles, and it does
// not matter which set a tile belongs to.
bool obj_bridgeSwapper::party_on_tiles() const {
    auto on = [](eng::Instance& i) {
        return eng::place_meeting<obj_solidblock>(i, i.x, i.y) || eng::place_meeting<obj_bridgeSwappable>(i, i.x, i.y);
    };
    bool any = false;
    if (obj_mainchara* p = player()) any = on(*p);
    eng::with<obj_caterpillarchara>([&](obj_caterpillarchara& c) { any = any || on(c); });
    return any;
}

// This only queues commands; the walk happens on later steps. Near its end the queue sets con to
// 98, which is how step() learns that the party stands clear.
void obj_bridgeSwapper::queue_walk() {
    // dir picks the row, and the second actor is placed 4 pixels behind the way both will face.
    // With dir 1 and a safe point of 100, 200 it goes to 96, 200 and both face right.
    static const double off[4][2] = {{0, -4}, {-4, 0}, {0, 4}, {4, 0}};
    static const char* face[4] = {"d", "r", "u", "l"};
    const int d = std::clamp(int(dir), 0, 3);
    // A nonzero rax or ray replaces the computed spot, one axis at a time.
    const double ax = rax != 0 ? rax : mtx + off[d][0];
    const double ay = ray != 0 ? ray : mty + off[d][1];
    eng::Instance* va = inst(vr_actor);
    // The hidden marker gives the camera something to pan to at the safe point. Its id is kept so
    // that step() can remove it at 98.
    obj_marker* m = scr_marker(mtx, mty, va ? va->sprite_index : -1);
    m->visible = false;
    camtarget = m->id;
    c_pannable(1);
    c_sel(vr);
    c_walkdirect(mtx, mty, 4);
    c_delayfacing(4, face[d]);
    if (ak >= 0) {
        c_sel(ak);
        c_walkdirect(ax, ay, 4);
        c_delayfacing(5, face[d]);
    }
    c_panobj(camtarget, 4);
    c_wait(6.0);
    c_pannable(0);
    c_var_instance(id, "con", 98.0);
    c_actortovrell();
    c_actortocaterpillar();
    c_terminatekillactors();
}

// con runs 1, 2, 3, 98, 99 and back to 0. As the tests are separate ifs, a press with nobody on
// the tiles goes from 1 to 99 within one call.
void obj_bridgeSwapper::step() {
    if (con == 1) {
        global.interact = interact::scene;
        con = (skip == 1 || !party_on_tiles()) ? 99 : 2;
    }
    if (con == 2) {
        obj_cutscene_master* mm = scr_cutscene_make(*this);
        cutscene_master = mm->id;
        scr_maincharacters_actors(*this);
        con = 3;
        // con stays at 3 while the walk plays, so queued is what stops the same commands from
        // being added on every step.
        queued = 0;
    }
    if (con == 3 && queued == 0) {
        queued = 1;
        queue_walk();
    }
    if (con == 98) {
        if (eng::Instance* m = inst(camtarget)) m->instance_destroy();
        con = 99;
    }
    if (con == 99) {
        // The swap is left to the alarm, so a press and a swap ordered by another controller end
        // in the same code. Setting con to 0 makes the switch usable again.
        alarm[0] = 1;
        ow::sound("snd_noise");
        global.interact = interact::free;
        con = 0;
    }
}

void obj_bridgeSwapper::alarm_event(int n) {
    if (n == 0) swap();
}

// A thrown switch has the first set solid and the second walkable, both red. Thrown back, the
// roles are reversed and both are blue.
void obj_bridgeSwapper::lay_tiles(bool pressed) const {
    if (pressed) {
        bridges_make_solid(bridgetarget, bridge_red);
        bridges_make_walkable(bridgetarget2, bridge_red);
    } else {
        bridges_make_solid(bridgetarget2, bridge_blue);
        bridges_make_walkable(bridgetarget, bridge_blue);
    }
}

void obj_bridgeSwapper::swap() {
    // Called before swapped changes, so the argument describes the state being entered, not the
    // present one.
    lay_tiles(swapped == 0);
    if (swapped == 0) {
        if (extflag.is_string() && extflag.str() == "tuxletRescue") {
            // Overwriting the tag makes the rescue fire on the first throw alone. The controller
            // is looked up by name and may be absent.
            extflag = std::string("triggered");
            if (eng::Instance* c = find_named("obj_controller_dw_mansion_bridges_funny")) c->set_var("saved", true);
        }
        swapped = 1;
    } else {
        swapped = 0;
    }
    image_index = swapped;
    if (dontskip == 1)
        scr_fx_housesquare(*this, x + sprite_width() / 2, y + sprite_height() / 2,
                           swapped == 0 ? eng::Color(255) : eng::Color(16711680));
}

// ---- The switch that swaps nothing ----

obj_bridgeSwapper_decoy::obj_bridgeSwapper_decoy() { sprite_index = spr("spr_bridgeswapper"); }

void obj_bridgeSwapper_decoy::create() {
    image_speed = 0;
    // Once the vase has been dropped on an earlier visit the switch starts thrown, so it cannot
    // ask for a second one.
    toggled = flag(funnybridges) == 2 ? 1 : 0;
    scr_depth(*this);
}

void obj_bridgeSwapper_decoy::step() { image_index = toggled; }

void obj_bridgeSwapper_decoy::user_event(int n) {
    if (n != uev::interactable::talk || toggled != 0) return;
    ow::sound("snd_noise");
    toggled = 1;
    // The controller's drop_vase() picks this up on its own step and stores the flag that create()
    // above reads.
    if (eng::Instance* c = find_named("obj_controller_dw_mansion_bridges_funny")) c->set_var("spawnVaseTrig", 1.0);
}

// ---- The lottery ----

obj_lottery_holemouse_generator::obj_lottery_holemouse_generator() { sprite_index = spr("spr_holemouse_hole"); }

void obj_lottery_holemouse_generator::create() {
    image_xscale = image_yscale = 2;
    depth = 860000;
    image_index = 0;
    image_speed = 0;
}

// The countdown drops before it is tested, and a mouse is born where the remainder by 5 is 1.
// Starting from 15 that happens at 11, 6 and 1, so one press gives three mice; at 0 the birth
// switch is cleared.
void obj_lottery_holemouse_generator::step() {
    gentimer -= 1;
    if (gentimer <= 0) mousecreate = 0;
    if (std::fmod(gentimer, 5) == 1 && mousecreate == 1) eng::instance_create<obj_holemouse_lottery>(x, y);
}

obj_lotteryMouseTrigger::obj_lotteryMouseTrigger() { sprite_index = spr("spr_lotteryMouseTrigger"); }

void obj_lotteryMouseTrigger::create() {
    image_xscale = image_yscale = 2;
    image_speed = 0;
    scr_depth(*this);
}

// Restarts the generator's countdown and holds the player until the mice are gone. In a room
// without a generator the press does nothing, so the player is not locked for nothing.
void obj_lotteryMouseTrigger::user_event(int n) {
    if (n != uev::interactable::talk || inert != 0) return;
    auto* g = eng::find<obj_lottery_holemouse_generator>();
    if (!g) return;
    g->gentimer = 15;
    g->mousecreate = 1;
    ow::sound("snd_mousesqueak");
    timer = 0;
    freezeplayer = true;
}

void obj_lotteryMouseTrigger::step() {
    timer += 1;
    if (freezeplayer) {
        global.interact = interact::scene;
        // The first mouse appears a few steps after the press. Without the wait on timer, the
        // empty room would free the player before it came.
        if (!eng::exists<obj_holemouse_lottery>() && timer > 5) {
            freezeplayer = false;
            global.interact = interact::free;
        }
    }
    auto* g = eng::find<obj_lottery_holemouse_generator>();
    if (inert != 0) {
        image_index = 1;
    } else {
        image_index = g && g->gentimer > 0 ? 0 : 1;
        if (image_index == 0)
            draw_amount = 10;
        else
            draw_amount -= draw_amount * 0.1;
    }
}

void obj_lotteryMouseTrigger::draw() {
    const int down = spr("spr_lotteryMouseTrigger_down");
    if (inert != 0) {
        eng::draw_sprite_ext(sprite_index, 1, x, y, 2, 2, 0, eng::c_white, 1);
        eng::draw_sprite_ext(down, 0, x + 6, y + 16, 2, 2, 0, eng::c_white, 1);
        return;
    }
    draw_self();
    const double a = std::min(1.0, draw_amount);
    eng::draw_sprite_ext(sprite_index, 0, x, y, 2, 2, 0, eng::c_white, a);
    eng::draw_sprite_ext(down, 0, x + 6, y + 16, 2, 2, 0, eng::c_white, 1);
    eng::draw_sprite_ext(down, 1, x + 6, y + 16, 2, 2, 0, eng::c_white, a);
}

obj_holemouse_lottery::obj_holemouse_lottery() { sprite_index = spr("spr_holemouse"); }

void obj_holemouse_lottery::create() {
    image_xscale = image_yscale = 2;
    image_alpha = 1;
    scr_depth(*this);
}

// Tests the cell dy pixels away in the mouse's own column. The box is one pixel smaller on each
// side, so a block that merely shares an edge with that cell does not count.
bool obj_holemouse_lottery::blocked(double dy) const {
    return eng::collision_rectangle<obj_solidblock>(x + 1, y + dy + 1, x + 39, y + dy + 39) != nullptr;
}

// con 0 climbs out of the hole, 1 runs the maze and 2 leaves. The mouse jumps a whole 40-pixel
// cell every second step, keeps going up or down until blocked, and then shifts one cell to the
// right.
void obj_holemouse_lottery::step() {
    if (con == 0) {
        image_alpha += 0.25;
        y = y + 4;
        if (image_alpha >= 1.5) {
            image_alpha = 1;
            con = 1;
            // The two small steps of the climb are dropped and the mouse is set exactly one cell
            // below the hole, which keeps its later moves on the grid.
            y = ystart + 40;
        }
    } else if (con == 1) {
        // Mice stand still while a dialogue box is open, so none gets ahead during a message.
        if (!d_ex()) {
            timer += 1;
            if (timer >= 2) {
                timer = 0;
                if (heading == 270) {
                    if (blocked(40)) {
                        heading = 0;
                        x = x + 40;
                    } else {
                        y = y + 40;
                    }
                } else if (heading == 90) {
                    if (blocked(-40)) {
                        heading = 0;
                        x = x + 40;
                    } else {
                        y = y - 40;
                    }
                } else {
                    // After a shift to the right, up is tried before down, and a further shift
                    // follows only if both are blocked. In a spot open both ways the mouse
                    // therefore goes up.
                    const bool up = blocked(-40), below = blocked(40);
                    if (up && below) {
                        x = x + 40;
                    } else if (!up) {
                        heading = 90;
                        y = y - 40;
                    } else {
                        heading = 270;
                        y = y + 40;
                    }
                }
            }
        }
        // Tested on every step of the run, also between jumps, and it ends the run by the exit
        // state.
        if (eng::place_meeting<obj_solidenemy>(*this, x, y)) {
            win = 1;
            con = 2;
        }
    } else if (con == 2) {
        depth += 1;
        y = y - 4;
        image_alpha -= 0.25;
        deathtimer += 1;
        if (deathtimer >= 3) instance_destroy();
    }
}

void obj_holemouse_lottery::alarm_event(int n) {
    if (n == 0) instance_destroy();
}

void obj_holemouse_lottery::draw() {
    const double cx = x + 20, cy = y + 20;
    if (con == 0) {
        eng::draw_sprite_ext(spr("spr_holemouse_emerge"), 0, cx, cy, 2, 2, 0, eng::c_white, image_alpha);
    } else if (con == 1) {
        // The art points down, so heading 270 needs no turn, while 90 gives -180 and 0 gives -270.
        const double turn = heading - 270;
        eng::draw_sprite_ext(spr("spr_holemouse_tail"), timer / 2, cx, cy, 2, 2, turn, eng::c_white, image_alpha);
        eng::draw_sprite_ext(sprite_index, 0, cx, cy, 2, 2, turn, eng::c_white, image_alpha);
    } else {
        eng::draw_sprite_ext(spr("spr_holemouse_exit"), 0, cx, cy, 2, 2, 0, eng::c_white, image_alpha);
    }
}

obj_lottery_bridgeBuilder1::obj_lottery_bridgeBuilder1() { sprite_index = spr("spr_lottery_bridgebuilder"); }

void obj_lottery_bridgeBuilder1::create() {
    image_speed = 0;
    image_index = 2;
    depth = 890000;
}

// The first mouse to arrive lays this builder's set; later ones just squeak. Either way the mouse
// is used up, which also helps the trigger see that the room is empty and free the player.
void obj_lottery_bridgeBuilder1::step() {
    const bool first = bridgetarget == "bridge1";
    if (auto* m = eng::instance_place<obj_holemouse_lottery>(*this, x, y)) {
        depth = m->depth + 1;
        if (built == 0) {
            ow::sound("snd_noise");
            image_index = first ? 0 : 1;
            bridges_make_walkable(bridgetarget, first ? bridge_red : bridge_blue);
            built = 1;
            eng::instance_create<obj_shake>(x, y);
        } else {
            ow::sound("snd_mousesqueak");
        }
        m->instance_destroy();
    }
    if (built == 1) {
        image_index = first ? 0 : 1;
        // The names cross over: the builder for bridge1 sets lotterybridge2, and the other one
        // sets lotterybridge1. The controller waits for both, so the pair must stay covered if a
        // target is renamed.
        set_flag(first ? lotterybridge2 : lotterybridge1, 1);
    }
}

obj_dw_mansion_mouseLottery_Chest::obj_dw_mansion_mouseLottery_Chest() { sprite_index = spr("spr_dw_mansion_lottery_chest"); }

void obj_dw_mansion_mouseLottery_Chest::create() {
    image_speed = 0;
    depth = 800000;
}

void obj_dw_mansion_mouseLottery_Chest::step() {
    const int f = int(flag);
    // The member flag hides the function of the same name, so the function needs the leading
    // colons here. The stored value doubles as the frame.
    image_index = ::flag(f);
    // The saved flag lets a chest pay out once, even across visits. The mouse is not removed and
    // runs on after the message closes.
    if (::flag(f) == 0 && eng::instance_place<obj_holemouse_lottery>(*this, x, y)) {
        set_flag(f, 1);
        ow::sound("snd_impact");
        con = 1;
    }
    if (con == 1) {
        global.interact = interact::scene;
        scr_speaker("no_name");
        // The amount shown depends on which flag the chest was given: micegold_a is the one with
        // $20, any other gives the $1 text.
        if (f == micegold_a)
            msgsetloc(0, "* (The mice found $20!)&* (You got none of it.)/%", "obj_dw_mansion_mouseLottery_Chest_slash_Step_0_gml_10_0");
        else
            msgsetloc(0, "* (The mice found $1!)&* (You got none of it.)/%", "obj_dw_mansion_mouseLottery_Chest_slash_Step_0_gml_12_0");
        // The held view shows the chests, the hole and the mice low on the screen: the box
        // opens at the top, where it hides none of them.
        if (auto* box = eng::get<obj_dialoguer>(int(ow_open_dialogue())))
            box->side = y - cameray() > cameraheight() / 2 ? 0 : 1;
        con = 2;
    } else if (con == 2 && !d_ex()) {
        global.interact = interact::free;
        con = 3;
    }
}

// Makes the switches and the mouse triggers ignore presses from now on, so a finished puzzle
// cannot be undone.
void obj_lotterymouseController::settle() {
    eng::with<obj_bridgeSwapper>([](obj_bridgeSwapper& s) { s.inert = 1; });
    eng::with<obj_lotteryMouseTrigger>([](obj_lotteryMouseTrigger& t) { t.inert = 1; });
}

// With both flags already set on entry, the finished room is set up at once and the controller
// removes itself, so the closing scene in step() is not played again.
void obj_lotterymouseController::create() {
    if (flag(lotterybridge1) == 1 && flag(lotterybridge2) == 1) {
        settle();
        ow::destroy_all("obj_camera_area");
        auto* h = eng::instance_create<obj_mouseLotteryCompleteHint>(x, y);
        scr_depth(*h);
        instance_destroy();
    }
}

void obj_lotterymouseController::step() {
    if (victory == 0 && flag(lotterybridge1) == 1 && flag(lotterybridge2) == 1) {
        victory = 1;
        global.interact = interact::scene;
        timer = 0;
    }
    if (victory == 1) {
        // Renewed on each step because the mouse trigger sets interact to free when the last mouse
        // is gone, which would otherwise end the lock in the middle of this scene.
        global.interact = interact::scene;
        timer += 1;
        // The counter passes each value once, so the sound and camera move at 30 and the message
        // at 60 happen a single time.
        if (timer == 30) {
            ow::sound_x("snd_noise", 1, 0.8);
            if (obj_mainchara* p = player()) scr_camerareset(*p, 20);
        }
        if (timer == 60) {
            settle();
            scr_speaker("no_name");
            msgsetloc(0, "* (Somewhere,^1 the sound of bridges being raised...)/%", "obj_lotterymouseController_slash_Step_0_gml_20_0");
            global.facing = 0;
            ow_open_dialogue();
            victory = 2;
        }
    } else if (victory == 2 && !d_ex()) {
        // The hint comes after the box has closed, and removing the controller here ends the
        // scene.
        auto* h = eng::instance_create<obj_mouseLotteryCompleteHint>(x, y);
        scr_depth(*h);
        global.interact = interact::free;
        instance_destroy();
    }
}

// The timer normally advances in draw(). When drawing is off this takes over, so the pulse keeps
// its pace.
void obj_mouseLotteryCompleteHint::end_step() {
    if (drawing_off()) timer += 1;
}

void obj_mouseLotteryCompleteHint::draw() {
    timer += 1;
    // Three copies stand 26 pixels apart, each 5 ticks ahead of the one above. The absolute sine
    // makes the opacity rise and fall about every 63 ticks, and the shift makes the pulse travel
    // from copy to copy.
    const int s = spr("spr_mouseLotteryCompleteHint");
    for (int k = 0; k < 3; ++k)
        eng::draw_sprite_ext(s, 0, 566, 406 + 26 * k, 2, 2, 0, eng::c_white, std::abs(std::sin((timer + 5 * k) / 20)));
}
