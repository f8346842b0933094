/*
 * Makes party followers walk in the player's footsteps. Each follower records the player's
 * positions, newest first, and stands at the entry numbered by its target, so a larger target
 * means a place further back. Helper functions rewrite that trail or the facings after scripted
 * moves, add and drop party members, and swap followers for still markers and back. A separate
 * object hides one follower and sends an actor in its place to kick vases, then brings the
 * follower back into view.
 */
#include "game/overworld/caterpillar.h"

#include <cmath>

#include "engine/assets/sprite_index.h"
#include "engine/base/mathx.h"
#include "engine/core/collision.h"
#include "engine/core/world.h"
#include "game/state/globals.h"
#include "game/core/interact_states.h"
#include "game/screen/scene_calls.h"
#include "game/overworld/markers.h"
#include "game/overworld/obj_mainchara.h"
#include "game/overworld/ow_bridge.h"
#include "game/util/helpers.h"
#include "game/util/geometry.h"

VEL_REGISTER(obj_caterpillarchara) {}

namespace {
// Sprite names for the four facings, turned into sprite indices by give().
struct Set {
    const char* d;
    const char* r;
    const char* u;
    const char* l;
};
const Set zunka_dw{"spr_zunka_walk_down_dw", "spr_zunka_walk_right_dw", "spr_zunka_walk_up_dw",
                   "spr_zunka_walk_left_dw"};
const Set zunka_lw{"spr_zunka_walk_down_lw", "spr_zunka_walk_right_lw", "spr_zunka_walk_up_lw",
                   "spr_zunka_walk_left_lw"};
const Set akwen{"spr_akwen_walk_down", "spr_akwen_walk_right", "spr_akwen_walk_up",
                "spr_akwen_walk_left"};
const Set ivrana{"spr_ivrana_walk_down_dw", "spr_ivrana_walk_right_dw", "spr_ivrana_walk_up_dw",
                 "spr_ivrana_walk_left_dw"};
// Shares its up sprite with the plain set, so offset() still recognises the character by it.
const Set ivrana95{"spr_ivrana_walk_down_headtilt_dw", "spr_ivrana_walk_right_headtilt_dw",
                   "spr_ivrana_walk_up_dw", "spr_ivrana_walk_left_headtilt_dw"};
const Set ulwick{"spr_ulwick_walk_down_dw", "spr_ulwick_walk_right_dw", "spr_ulwick_walk_up_dw",
                 "spr_ulwick_walk_left_dw"};
const Set glim{"spr_glimtrotter_walk", "spr_glimtrotter_walk", "spr_glimtrotter_walk",
               "spr_glimtrotter_walk"};

// Changes the sprites only; the caller sets the name. offset() tells characters apart by the
// usprite stored here.
void give(obj_caterpillarchara& c, const Set& s) {
    c.dsprite = eng::sprite_find(s.d);
    c.rsprite = eng::sprite_find(s.r);
    c.usprite = eng::sprite_find(s.u);
    c.lsprite = eng::sprite_find(s.l);
}
}  // namespace

// Shift from a recorded player position to the follower's own, so that sprites of different sizes
// stand on the same spot. The test for usprite >= 0 keeps a sprite that was not found from
// matching another missing one.
void obj_caterpillarchara::offset(double& ox, double& oy) const {
    if (usprite >= 0 && usprite == eng::sprite_find(zunka_dw.u)) {
        ox = -6, oy = -16;
    } else if (usprite >= 0 && usprite == eng::sprite_find(zunka_lw.u)) {
        ox = -3, oy = -6;
    } else if (usprite >= 0 && usprite == eng::sprite_find(ivrana.u)) {
        ox = -4, oy = -20;
    } else {
        ox = -2, oy = -12;
    }
}

// Starts every follower as zunka; scr_makecaterpillar then replaces name and sprites for other
// characters.
void obj_caterpillarchara::create() {
    scr_depth(*this);
    obj_mainchara* p = player();
    if (p) depth = p->depth + 5;
    image_speed = 0;
    if (global.darkzone == 1) image_xscale = image_yscale = 2;
    follow = 1;
    fun = 0;
    name = "zunka";
    target = 12;
    blushtimer = walkbuffer = walktimer = runmove = ignoredepth = 0;
    give(*this, global.darkzone == 1 ? zunka_dw : zunka_lw);
    slidesprite = eng::sprite_find("spr_zunka_slide");
    sprite_index = dsprite;
    double px = p ? p->x : x, py = p ? p->y : y;
    // Filling the whole trail with one position makes the follower start on the player's spot,
    // with no stale entries to walk through.
    for (int k = 0; k < 75; ++k) {
        remx[size_t(k)] = px;
        remy[size_t(k)] = py;
        facing[size_t(k)] = global.facing;
        sliding[size_t(k)] = 0;
    }
    // Measured last, because the size depends on the scale and sprite set above.
    mywidth = sprite_width();
    myheight = sprite_height();
}

// Moves the trail on by one entry, takes up the place at target, then picks depth, animation and
// sprite.
void obj_caterpillarchara::end_step() {
    if (first_end_step == 1) {
        first_end_step = 0;
        ignoredepth = 0;
    }
    obj_mainchara* p = player();
    if (ignoredepth != 1) {
        // The lower the feet on screen, the smaller the depth: y = 200 and a height of 80 give
        // 100000 - 2800 + 5 = 97205. The amounts taken off per name settle the order of characters
        // standing level.
        depth = 100000 - 10 * (y + sprite_height()) + 5;
        if (name == "akwen") depth -= 80;
        if (name == "zunka" && global.darkzone == 1) depth -= 60;
        if (name == "ivrana") depth -= 5;
    }
    double sx = x, sy = y;
    bool slide_shown = false;
    runmove = 0;
    // Kept to trail - 2 because the entry after t is read as well.
    size_t t = size_t(eng::clamp(target, 0, trail - 2));
    // The trail stands still when the player does, which keeps the followers spaced out. A
    // follower whose entry is a slide goes on regardless, so that it does not stop halfway down.
    if (p && follow == 1 && (p->x != remx[0] || p->y != remy[0] || sliding[t] == 1)) {
        blushtimer = 0;
        // Runs from the old end to the front; the other way round would copy the newest entry over
        // the whole trail.
        for (size_t k = trail - 1; k >= 1; --k) {
            remx[k] = remx[k - 1];
            remy[k] = remy[k - 1];
            facing[k] = facing[k - 1];
            sliding[k] = sliding[k - 1];
        }
        remx[0] = p->x;
        remy[0] = p->y;
        sliding[0] = p->sliding;
        facing[0] = global.facing;
        double ox, oy;
        offset(ox, oy);
        if (sliding[t] == 1) {
            x = remx[t];
            y = remy[t];
            sprite_index = slidesprite;
            slide_shown = true;
        } else {
            x = remx[t] + ox;
            y = remy[t] + oy;
        }
        // A gap of more than 4 between neighbouring entries means the player covered that much in
        // one step, so this stretch is shown as a run.
        if (std::fabs(remx[t + 1] - remx[t]) > 4 || std::fabs(remy[t + 1] - remy[t]) > 4)
            runmove = 1;
    }
    // Refilled on each move and lowered by 0.75 below, so by that line alone it takes eight steps
    // to run from 6 to 0 after a stop.
    if (x != sx || y != sy) walkbuffer = 6;
    if (fun == 0) {
        advance_walk_cycle(walkbuffer, walktimer, image_index, runmove == 1);
    }
    walkbuffer -= 0.75;
    if (fun == 0 && !slide_shown) {
        switch (eng::to_int(facing[t])) {
            case 0:
                sprite_index = dsprite;
                break;
            case 1:
                sprite_index = rsprite;
                break;
            case 2:
                sprite_index = usprite;
                break;
            case 3:
                sprite_index = lsprite;
                break;
            default:
                break;  // an unknown facing keeps the current sprite
        }
    }
    int akwen_down = eng::sprite_find(akwen.d);
    if (dsprite >= 0 && dsprite == akwen_down && global.interact == interact::free && fun == 0 && p) {
        // Adding 2 and 12 undoes the offset for this character, so dx and dy are 0 when she stands
        // on the player's own spot.
        double dx = p->x - (x + 2), dy = p->y - (y + 12);
        if (std::fabs(dy) <= 14 && std::fabs(dx) <= 20) {
            // Counts only while the player faces her: right with her on the right, or left with
            // her on the left. Facing away within range pauses the count; leaving the range or
            // moving the trail clears it.
            if ((dx <= 0 && global.facing == 1) || (dx >= 0 && global.facing == 3)) blushtimer += 1;
        } else {
            blushtimer = 0;
        }
        if (blushtimer >= 300) {
            if (sprite_index == dsprite)
                sprite_index = eng::sprite_find("spr_akwen_walk_down_blush");
            else if (sprite_index == rsprite)
                sprite_index = eng::sprite_find("spr_akwen_walk_right_blush");
            else if (sprite_index == lsprite)
                sprite_index = eng::sprite_find("spr_akwen_walk_left_blush");
        }
    } else if (dsprite >= 0 && dsprite == akwen_down) {
        blushtimer = 0;
    }
    if (name == "akwen" && sprite_index == akwen_down) depth += 20;
}

// Slot 0 gets target 12 and slot 1 gets 24, so each follower walks 12 entries behind the one
// before. Characters other than 3 to 6 keep the zunka setup from create(). A slot outside 0 to 4
// still makes a follower but is not recorded in cinstance.
obj_caterpillarchara* scr_makecaterpillar(double x, double y, double character, int slot) {
    auto* c = eng::instance_create<obj_caterpillarchara>(x, y);
    if (slot >= 0 && slot < 5) global.cinstance[size_t(slot)] = c->id;
    c->target = 12 + 12 * slot;
    int ch = int(character);
    if (ch == 3) {
        c->name = "akwen";
        give(*c, akwen);
    } else if (ch == 4) {
        c->name = "ivrana";
        give(*c, global.plot == 95 ? ivrana95 : ivrana);
    } else if (ch == 5) {
        c->name = "ulwick";
        give(*c, ulwick);
    } else if (ch == 6) {
        c->name = "glimtrotter";
        give(*c, glim);
    }
    return c;
}

// Returns the first match or null; the loop visits the rest, so the check on found keeps later
// ones from replacing it.
obj_caterpillarchara* caterpillar_named(const std::string& name) {
    obj_caterpillarchara* found = nullptr;
    eng::with<obj_caterpillarchara>([&](obj_caterpillarchara& c) {
        if (!found && c.name == name) found = &c;
    });
    return found;
}

// Lays a straight trail from the player at entry 0 to the follower at entry target, so that it
// walks into line without a jump. With the player at x = 100, the follower at 40 and target 12,
// entry 6 is 70 and entry 12 is 40.
void scr_caterpillar_interpolate(obj_caterpillarchara& self) {
    obj_mainchara* p = player();
    if (!p) return;
    double dir = eng::point_direction(self.x, self.y, p->x, p->y);
    std::string letter = scr_get_cardinal_direction(dir);
    double nf = scr_facing_letter_to_number(letter);
    self.remx[0] = p->x;
    self.remy[0] = p->y;
    self.facing[0] = nf;
    // Trail entries are player positions, which lie lower than the follower's y, so its end of the
    // line is moved down.
    double c = global.darkzone == 1 ? 16 : 6;
    int t = int(eng::clamp(self.target, 1, obj_caterpillarchara::trail - 1));
    for (int k = t; k >= 1; --k) {
        self.remx[size_t(k)] = p->x + (self.x - p->x) * k / self.target;
        self.remy[size_t(k)] = p->y + (self.y + c - p->y) * k / self.target;
        self.facing[size_t(k)] = nf;
    }
}

// Entries 0 to 24 take in the places of slots 0 and 1, at 12 and 24, and everything between them
// and the player.
void scr_caterpillar_facing(double dir) {
    eng::with<obj_caterpillarchara>([dir](obj_caterpillarchara& c) {
        for (size_t k = 0; k <= 24; ++k) c.facing[k] = dir;
    });
}

void scr_caterpillar_facing_single(const std::string& name, const std::string& letter) {
    double dir = scr_facing_letter_to_number(letter);
    eng::with<obj_caterpillarchara>([&](obj_caterpillarchara& c) {
        if (c.name != name) return;
        for (size_t k = 0; k <= 24; ++k) c.facing[k] = dir;
    });
}

// An unknown letter gives -1, which makes end_step() keep the current sprite.
double scr_facing_letter_to_number(const std::string& l) {
    if (l == "d") return 0;
    if (l == "r") return 1;
    if (l == "u") return 2;
    if (l == "l") return 3;
    return -1;
}

// Sets x and y only; the recorded trails are left as they are, and a follower with another name
// does not move.
void scr_caterpillar_stackandinterpolate() {
    obj_mainchara* p = player();
    if (!p) return;
    eng::with<obj_caterpillarchara>([p](obj_caterpillarchara& c) {
        if (c.name == "zunka")
            c.x = p->x - 6, c.y = p->y - 16;
        else if (c.name == "akwen")
            c.x = p->x - 2, c.y = p->y - 12;
        else if (c.name == "ivrana")
            c.x = p->x - 4, c.y = p->y - 18;
    });
}

// Passes the party on to each obj_darkcontroller and clears the face actions; without a controller
// neither happens. Character 3 in slot 1 sets havechar[2] to 1 and charpos[2] to 1.
static void recount() {
    eng::TypeInfo* dc = eng::type_find("obj_darkcontroller");
    if (!dc || !eng::world().exists(*dc)) return;
    double total = 0;
    for (double v : global.char_)
        if (v != 0) total += 1;
    for (eng::Instance* d : eng::world().snapshot(dc)) {
        d->set_var("chartotal", total);
        for (int c = 1; c <= 4; ++c)
            for (int s = 0; s < 3; ++s)
                if (global.char_[size_t(s)] == c) {
                    d->set_var("havechar[" + std::to_string(c - 1) + "]", 1);
                    d->set_var("charpos[" + std::to_string(c - 1) + "]", s);
                }
    }
    for (auto& f : global.faceaction) f = 0;
}

// Takes the first empty slot and does not check whether the character is already there. With a
// full party nothing is added, but the recount still runs.
void scr_getchar(double character) {
    for (auto& slot : global.char_)
        if (slot == 0) {
            slot = character;
            break;
        }
    recount();
}

// Empties slots 1 and 2 and keeps slot 0, then resets the menu state.
void scr_losechar() {
    global.char_[2] = 0;
    global.char_[1] = 0;
    recount();
    global.submenu = 0;
    global.charselect = -1;
    for (auto& v : global.submenucoord) v = 0;
}

namespace {
// Any facing outside 1 to 3 gives the down sprite, where end_step() would keep the old one.
int sprite_for_facing(const obj_caterpillarchara& c, double f) {
    switch (eng::to_int(f)) {
        case 1:
            return c.rsprite;
        case 2:
            return c.usprite;
        case 3:
            return c.lsprite;
        default:
            return c.dsprite;
    }
}
}  // namespace

// Replaces followers 2 and 3 by markers showing the same frame, and stores the marker ids on self
// for scr_unmarkify_caterpillar. Both fields start as noone so that a follower that is absent
// leaves no old id behind.
void scr_markify_caterpillar(eng::Instance& self) {
    self.set_var("z", eng::noone);
    self.set_var("a", eng::noone);
    for (size_t slot = 0; slot < 2; ++slot) {
        auto* c = eng::get<obj_caterpillarchara>(eng::to_int(global.cinstance[slot]));
        if (!c) continue;
        // char_ is read one place further on than cinstance: follower 0 belongs to party slot 1.
        double who = global.char_[slot + 1];
        if (who != 2 && who != 3) continue;
        obj_marker* m = scr_dark_marker(c->x, c->y, c->sprite_index);
        m->image_index = c->image_index;
        self.set_var(who == 2 ? "z" : "a", m->id);
        c->visible = false;
    }
}

void scr_unmarkify_caterpillar(eng::Instance& self) {
    for (size_t slot = 0; slot < 2; ++slot) {
        auto* c = eng::get<obj_caterpillarchara>(eng::to_int(global.cinstance[slot]));
        if (!c) continue;
        double who = global.char_[slot + 1];
        if (who != 2 && who != 3) continue;
        eng::Instance* m =
            eng::world().find_active_id(eng::to_int(self.field(who == 2 ? "z" : "a").num()));
        if (!m) continue;
        // If the marker was moved, the follower is put there and its trail is laid anew, so that
        // it walks back into line. The extra 10 in y counts for the trail only and is taken off
        // again afterwards.
        if (c->x != m->x || c->y != m->y) {
            c->x = m->x;
            c->y = m->y + 10;
            scr_caterpillar_interpolate(*c);
            c->y -= 10;
        }
        c->sprite_index = sprite_for_facing(*c, global.facing);
        c->visible = true;
        m->instance_destroy();
    }
}

VEL_REGISTER(obj_caterpillarchara_zunkabreakspots) {}

// The run steps with the same solid-aware step as followers walking back to the line.
void obj_caterpillarchara_zunkabreakspots::step() {
    auto* z = eng::get<obj_caterpillarchara>(int(follower));
    eng::Instance* a = eng::world().find_active_id(int(actor));
    if (con == 0) {
        if (global.interact != interact::free) return;
        obj_caterpillarchara* found = nullptr;
        eng::with<obj_caterpillarchara>([&](obj_caterpillarchara& c) {
            if (!found && c.name == "zunka") found = &c;
        });
        if (!found) {
            instance_destroy();
            return;
        }
        // Hidden but not destroyed: its position is where the actor returns to in state 2.
        found->visible = false;
        follower = found->id;
        eng::Instance* made = eng::instance_create("obj_actor", found->x, found->y);
        scr_set_facing_sprites(*made, "zunka");
        made->sprite_index = found->rsprite;
        made->image_xscale = made->image_yscale = found->image_xscale;
        actor = made->id;
        con = 1;
        return;
    }
    if (!a) {
        instance_destroy();
        return;
    }
    eng::TypeInfo* vt = eng::type_find("obj_queenvase");
    if (con == 1) {
        if (global.interact != interact::free) return;
        // With no vase left the run is over and the actor heads back.
        if (!vt || !eng::world().exists(*vt)) {
            con = 2;
            return;
        }
        // Measures from the feet: the middle of the sprite, 2 pixels above its lower edge.
        double fx = a->x + a->sprite_width() / 2, fy = a->y + a->sprite_height() - 2;
        eng::Instance* v = eng::world().nearest(*vt, fx, fy);
        if (!v) {
            con = 2;
            return;
        }
        // A solid block between the actor and the nearest vase ends the run; no other vase is
        // tried.
        if (eng::collision_line(fx, fy, v->x + 20, v->y + 52, obj_solidblock::static_type(), false,
                                true, a)) {
            con = 2;
            return;
        }
        double dir = eng::point_direction(fx, fy, v->x + 20, v->y + 42);
        double moved = scr_move_step_solids_direction(*a, 8, dir);
        a->set_var("walkspeed", moved);
        a->set_var("walkdirection", dir);
        if (eng::instances_overlap(*a, *v)) {
            vase = v->id;
            con = 1.1;
        }
        return;
    }
    if (con == 1.1) {
        eng::Instance* v = eng::world().find_active_id(int(vase));
        eng::Instance* m = eng::world().find_active_id(int(kickmarker));
        // The first step of a kick creates the marker and hides the actor behind it; later steps
        // find the marker and only read its frame. If the vase is already gone, the right-hand
        // kick is used.
        if (!m) {
            bool left = v && a->x + a->sprite_width() / 2 > v->x;
            m = scr_dark_marker(
                a->x, a->y,
                eng::sprite_find(left ? "spr_zunka_kick_left" : "spr_zunka_kick_right"));
            m->image_speed = 0.25;
            scr_depth(*m);
            kickmarker = m->id;
            a->visible = false;
            return;
        }
        // Frame 4 is tested first because it would also satisfy the test for 2. The actor is thus
        // active during frames 2 and 3, and state 1 then looks for the next vase.
        if (std::floor(m->image_index) >= 4) {
            a->set_var("active", 0);
            a->visible = true;
            m->instance_destroy();
            kickmarker = eng::noone;
            con = 1;
        } else if (std::floor(m->image_index) >= 2) {
            a->set_var("active", 1);
        }
        return;
    }
    if (con == 2) {
        if (!z) {
            a->instance_destroy();
            instance_destroy();
            return;
        }
        if (global.interact == interact::free) {
            double dir = eng::point_direction(a->x, a->y, z->x, z->y);
            scr_move_step_solids_direction(*a, 8, dir);
        }
        a->set_var("walkspeed", 0);
        // Adds the two distances: 5 and 6 make 11 and count as arrived, 6 and 6 make 12 and do
        // not. This test also runs while play is not free, when the actor stands still.
        if (std::fabs(z->x - a->x) + std::fabs(z->y - a->y) < 12) {
            a->instance_destroy();
            z->visible = true;
            instance_destroy();
        }
    }
}
