/*
 * Moves, jumps, animates and carries instances over several frames by means of invisible helper
 * instances. A script creates a helper, gives it the target's id and the parameters, and in most
 * cases returns the helper's id; the helper then drives the target from its own step or end step.
 * Helpers look their target up again each time and destroy themselves when it is gone or the work
 * is done. The walk hands the motion to the target's own speed, while the straight move and the
 * jump write its position directly.
 */
#include "game/cutscene/motion.h"

#include <cmath>

#include "engine/assets/sprite_index.h"
#include "engine/base/mathx.h"
#include "engine/core/world.h"
#include "game/state/globals.h"
#include "game/cutscene/actor.h"
#include "game/overworld/caterpillar.h"
#include "game/overworld/markers.h"
#include "game/overworld/obj_mainchara.h"
#include "game/util/helpers.h"
#include "game/util/names.h"

namespace {


// A type name that is not registered counts as absent, so scenes can be asked about by name alone.
bool type_present(const char* name) {
    const eng::TypeInfo* t = eng::type_find(name);
    return t && eng::world().exists(*t);
}

}  // namespace

// ---- Walk ----

VEL_REGISTER(obj_move_actor) {
}

void obj_move_actor::create() { visible = false; }

// Any other direction_word leaves walk_direction as it was set, so a walk can also go at a free
// angle. Setting init keeps step from starting the walk a second time.
void obj_move_actor::start(eng::Instance& t) {
    if (direction_word == "l") walk_direction = 180;
    else if (direction_word == "d") walk_direction = 270;
    else if (direction_word == "r") walk_direction = 0;
    else if (direction_word == "u") walk_direction = 90;
    t.motion_set(walk_direction, walk_speed);
    init = 1;
}

// Event 8 starts the walk at once instead of at the helper's first step. Where it returns early,
// init stays 0 and step does the start.
void obj_move_actor::user_event(int n) {
    if (n != 8) return;
    // The early castle-town scenes start their walks a frame late.
    if (global.plot < 6 || type_present("obj_ch2_scene4") || type_present("obj_ch2_scene6") ||
        type_present("obj_ch2_scene7"))
        return;
    if (eng::Instance* t = inst(target)) start(*t);
}

void obj_move_actor::step() {
    eng::Instance* t = inst(target);
    if (!t) {
        instance_destroy();
        return;
    }
    if (init == 0) start(*t);
    timer += 1;
    // With time 3 the target is stopped in the third step. It is left on frame 0 with no
    // animation, as a standing pose.
    if (timer >= time) {
        t->set_speed(0);
        t->image_index = 0;
        t->image_speed = 0;
        instance_destroy();
    }
}

// ---- Straight move ----

VEL_REGISTER(obj_move_to_point) {
}

void obj_move_to_point::create() { visible = false; }

void obj_move_to_point::step() {
    eng::Instance* t = inst(target);
    if (!t) {
        instance_destroy();
        return;
    }
    // The start point is taken in the first step, not at creation, so the path begins wherever the
    // target stands by then. The helper's own x and y hold it.
    if (moved == 0) {
        x = t->x;
        y = t->y;
        dist = eng::point_distance(x, y, movex, movey);
        dir = eng::point_direction(x, y, movex, movey);
        amt = movemax != 0 ? dist / movemax : dist;
        moved = 1;
    }
    movetimer += 1;
    // Each position is computed from the start point, so rounding does not build up and changes
    // made to the target meanwhile are overwritten. From x 100 to 140 in 4 frames gives 110, 120,
    // 130, 140. A movemax of 0 arrives in the first step.
    const double p = movemax > 0 ? movetimer / movemax : 1;
    t->x = x + (movex - x) * p;
    t->y = y + (movey - y) * p;
    // The exact type is compared, so a type derived from obj_actor would not receive the fake
    // speed and direction.
    const bool actor = &t->type_info() == &obj_actor::static_type();
    if (actor) {
        auto* a = static_cast<obj_actor*>(t);
        a->fake_speed = amt;
        a->fake_direction = dir;
    }
    if (movetimer >= movemax) {
        t->x = movex;
        t->y = movey;
        if (actor) static_cast<obj_actor*>(t)->fake_speed = 0;
        // charmarker says who was moved: 1 is the main character, 2 a party follower, and both get
        // back the fields that scr_move_to_charmarker changed. At any other value these fields are
        // left alone.
        if (charmarker == 1) t->set_var("fun", eng::Value(0.0));
        if (charmarker == 2) {
            t->set_var("follow", eng::Value(1.0));
            t->set_var("fun", eng::Value(0.0));
            if (auto* c = eng::get<obj_caterpillarchara>(t->id)) scr_caterpillar_interpolate(*c);
        }
        instance_destroy();
    }
}

static double move_to_point_over_time(eng::Instance& self, double x, double y, double frames) {
    auto* m = eng::instance_create<obj_move_to_point>(self.x, self.y);
    m->target = self.id;
    m->movex = x;
    m->movey = y;
    m->movemax = frames;
    return m->id;
}
// The field below reaches the mover through its hook.
static const bool g_mover_handed_over = (scene_calls().move_to_point_over_time = &move_to_point_over_time, true);

void scr_rememberxy(eng::Instance& self) {
    self.set_var("remx", eng::Value(self.x));
    self.set_var("remy", eng::Value(self.y));
}

// The same instance must have gone through scr_rememberxy before, as that is what sets remx and
// remy.
void scr_move_to_rememberxy(eng::Instance& self, double frames) {
    scr_move_to_point_over_time(self, self.field("remx").num(), self.field("remy").num(), frames);
}

// Sends the main character and up to two followers to the markers of one group. A nonzero skip
// leaves the main character where it is, but the followers still go.
void scr_move_to_charmarker(const eng::Value& group, double skip, double frames) {
    double g = group.num();
    // "last" or -1 stands for the group of the marker flagged lastmarker. If no marker is flagged,
    // nobody moves.
    if ((group.is_string() && group.string_ref() == "last") || (!group.is_string() && g == -1)) {
        obj_charmarker* last = nullptr;
        eng::with<obj_charmarker>([&](obj_charmarker& m) {
            if (m.lastmarker == 1) last = &m;
        });
        if (!last) return;
        g = last->group;
    }
    obj_charmarker* mk[3] = {nullptr, nullptr, nullptr};
    eng::with<obj_charmarker>([&](obj_charmarker& m) {
        if (m.group == g && m.char_ >= 0 && m.char_ <= 2) mk[int(m.char_)] = &m;
    });
    // A missing marker falls back to the one before it, and the order matters: with only a marker
    // for char_ 0, the first line fills slot 1 and the second passes it on to slot 2.
    if (!mk[1]) mk[1] = mk[0];
    if (!mk[2]) mk[2] = mk[1];
    obj_mainchara* p = eng::find<obj_mainchara>(0);
    if (p && mk[0] && skip == 0) {
        p->fun = 1;
        auto* m = eng::get<obj_move_to_point>(int(scr_move_to_point_over_time(*p, mk[0]->x, mk[0]->goal_y_pos, frames)));
        m->charmarker = 1;
    }
    for (int k = 0; k < 2; ++k) {
        auto* c = eng::get<obj_caterpillarchara>(eng::to_int(global.cinstance[size_t(k)]));
        obj_charmarker* target = mk[k + 1];
        if (!c || !target) continue;
        c->fun = 1;
        c->follow = 0;
        // Followers stop above the marker's goal by a fixed offset. For a goal of 200, "zunka"
        // goes to 184 in the dark zone and 194 elsewhere, and any other follower to 188.
        const double off = c->name == "zunka" ? (global.darkzone == 1 ? 16 : 6) : 12;
        auto* m = eng::get<obj_move_to_point>(
            int(scr_move_to_point_over_time(*c, target->x, target->goal_y_pos - off, frames)));
        m->charmarker = 2;
    }
}

// ---- Jump ----

VEL_REGISTER(obj_jump_to_point) {
}

// The start is the place of creation, which scr_jump_to_point_sprite makes the jumper's own. The
// end defaults to the same point until the caller sets it.
void obj_jump_to_point::create() {
    visible = false;
    startx = endx = x;
    starty = endy = y;
    dark = global.darkzone == 1 ? 2 : 1;
}

namespace {
// Landing poses that shift the copy so the crouch lines up with the walking sprite:
// at the crouch, at the start of the flight, and at the copy's end point.
struct PoseShift {
    const char* sprite;
    double cx, cy, sx, sy, ex, ey;
    bool fixed_start;  // the flight start and the end's x shift are in plain pixels
};
constexpr PoseShift pose_shifts[] = {
    {"spr_vrell_jump_land", -2, 1, -4, -4, -4, 0, false},
    {"spr_zunka_jump_land", -4, 0, 6, -6, -4, 0, false},
    {"spr_akwen_jump_land", 0, 2, -6, 4, -6, 2, true},
};
// Null means the sprite has no entry, and the jump then runs without any shift.
const PoseShift* pose_shift(double sprite) {
    for (const PoseShift& p : pose_shifts)
        if (eng::sprite_find(p.sprite) == int(sprite)) return &p;
    return nullptr;
}
}  // namespace

// Runs the jump as states in con: 1 crouch, 2 flight, 3 landing. The tests follow one another
// without else, so the step that ends the crouch also flies its first frame.
void obj_jump_to_point::step() {
    eng::Instance* t = inst(target);
    eng::Instance* body = inst(body_obj);
    if (!t) {
        instance_destroy();
        return;
    }
    if (init == 0) {
        // Gravity uses up the jump speed in half the jump time. With jumpspeed 10 and jumptime 10
        // it is 2, so the speed reaches 0 at frame 5 and the copy peaks 20 pixels up.
        fakegravity = jumptime != 0 ? jumpspeed / (jumptime / 2) : 0;
        obj_marker* b = scr_marker(t->x, t->y, t->sprite_index);
        b->image_index = t->image_index;
        b->image_speed = t->image_speed;
        b->image_xscale = t->image_xscale;
        b->image_yscale = t->image_yscale;
        b->depth = t->depth;
        // A target whose depth differs from the one its feet would give has been layered on
        // purpose as far as this code can tell, so ignoredepth keeps that depth through the
        // flight.
        const double own = 100000 - 10 * (b->y + b->sprite_height());
        if (own != t->depth) ignoredepth = 1;
        body_obj = b->id;
        body = b;
        // From here the marker copy is what the player sees. The target stays hidden until landing
        // or release shows it again, so each way out must pass through one of them.
        t->visible = false;
        // The copy has its own end point because pose shifts may move it, while the target must
        // still land exactly on endx, endy.
        copyendx = endx;
        copyendy = endy;
        init = 1;
        if (usesprites == 1) {
            b->sprite_index = int(landsprite);
            b->image_index = 0;
            b->image_speed = 0;
            if (const PoseShift* ps = pose_shift(landsprite)) {
                b->x += ps->cx * dark;
                b->y += ps->cy * dark;
                copyendx += ps->fixed_start ? ps->ex : ps->ex * dark;
                copyendy += ps->ey * dark;
            }
            con = 1;
        } else {
            con = 2;
        }
    }
    // Destroying the helper runs release, which shows the target again and puts it at the end
    // point.
    if (!body) {
        instance_destroy();
        return;
    }
    // Fading the helper fades the visible copy.
    body->image_alpha = image_alpha;
    if (con == 1) {
        usespritestimer += 1;
        if (usespritestimer >= 5) {
            body->sprite_index = int(jumpsprite);
            body->image_speed = 0.25;
            // Looked up by the landing sprite, since the table is keyed by that one. In the dark
            // zone "spr_vrell_jump_land" shifts the start by -8, while "spr_akwen_jump_land" stays
            // at -6 because its shift is fixed.
            if (const PoseShift* ps = pose_shift(landsprite)) {
                startx += ps->fixed_start ? ps->sx : ps->sx * dark;
                starty += ps->fixed_start ? ps->sy : ps->sy * dark;
            }
            con = 2;
        }
    }
    if (con == 2) {
        flight(*t, *body);
        return;
    }
    if (con == 3) landing(*t, *body);
}

// The hidden target travels along the ground line and the copy is drawn above it by jumpy, so code
// that reads the target's position sees no height.
void obj_jump_to_point::flight(eng::Instance& t, eng::Instance& body) {
    timer += 1;
    jumpspeed -= fakegravity;
    jumpy -= jumpspeed;
    const double p = jumptime != 0 ? timer / jumptime : 1;
    const double gx = startx + (copyendx - startx) * p, gy = starty + (copyendy - starty) * p;
    t.x = gx;
    t.y = gy;
    body.x = gx;
    body.y = gy + jumpy;
    // Subtracting 5000 equals standing 500 pixels further down, at 10 depth units per pixel.
    if (ignoredepth == 0) body.depth = 100000 - 10 * gy - 5000;
    if (timer >= jumptime) {
        // Snapped to the end because the arc does not close exactly: with speed 10 over 10 frames,
        // jumpy is 0 after frame 9 and 10 after frame 10.
        body.x = copyendx;
        body.y = copyendy;
        t.x = endx;
        t.y = endy;
        con = 3;
        usespritestimer = 0;
        landing(t, body);
    }
}

// Without sprites the jump ends in the frame it touches down. With them the landing pose counts
// that frame as its first and ends on the fifth call.
void obj_jump_to_point::landing(eng::Instance& t, eng::Instance& body) {
    if (usesprites == 1) {
        body.sprite_index = int(landsprite);
        usespritestimer += 1;
        if (usespritestimer < 5) return;
    }
    t.visible = true;
    instance_destroy();
}

// Shared by destroy and cleanup; moving init to 2 makes the second call do nothing. Before the
// first step init is 0 and the target was never hidden, so it is left alone. A jump cut short
// still puts the target at its end point.
void obj_jump_to_point::release() {
    if (init != 1) return;
    init = 2;
    if (eng::Instance* b = inst(body_obj)) b->instance_destroy();
    if (eng::Instance* t = inst(target)) {
        t->visible = true;
        t->x = endx;
        t->y = endy;
    }
}
void obj_jump_to_point::destroy() { release(); }
void obj_jump_to_point::cleanup() { release(); }

double scr_jump_to_point_sprite(eng::Instance& self, double x, double y, double jumpspeed,
                                double frames, double jumpsprite, double landsprite) {
    auto* j = eng::instance_create<obj_jump_to_point>(self.x, self.y);
    j->target = self.id;
    j->endx = x;
    j->endy = y;
    j->jumpspeed = jumpspeed;
    j->jumptime = frames;
    // A jumpsprite of 0 or less means no pose change, which is how scr_jump_to_point asks for a
    // plain jump.
    if (jumpsprite > 0) {
        j->usesprites = 1;
        j->jumpsprite = jumpsprite;
        j->landsprite = landsprite;
    }
    return j->id;
}

double scr_jump_to_point(eng::Instance& self, double x, double y, double jumpspeed, double frames) {
    return scr_jump_to_point_sprite(self, x, y, jumpspeed, frames, 0, 0);
}

// Start and end coincide, so only the height changes.
void scr_jump_in_place(eng::Instance& self, double jumpspeed, double frames) {
    scr_jump_to_point(self, self.x, self.y, jumpspeed, frames);
}

// ---- Frame player ----

VEL_REGISTER(obj_animator) {
}

void obj_animator::create() { visible = false; }

void obj_animator::step() {
    eng::Instance* t = inst(target);
    if (!t) {
        instance_destroy();
        return;
    }
    if (con == 0) {
        t->image_index = 0;
        // The target's own animation is stopped so that it does not advance the frame alongside
        // this helper.
        t->image_speed = 0;
        if (initframe >= 0) t->image_index = initframe;
        const double n = t->image_number();
        // For a sprite of 6 frames and initframe 0, endframe 0 gives a limit of 5 and -1 gives 6;
        // any other value is the limit itself.
        fake_image_index_max = endframe == 0 ? n - 1 - t->image_index
                               : endframe == -1 ? n - t->image_index
                                                : endframe;
        con = 1;
    }
    fake_image_index += fake_image_speed;
    t->image_index = fake_image_index;
    // The target keeps the frame reached and an image_speed of 0, so a caller that wants it
    // animated again has to set the speed.
    if (fake_image_index >= fake_image_index_max) instance_destroy();
}

double scr_animate(eng::Instance& self, double firstframe, double lastframe, double speed) {
    auto* a = eng::instance_create<obj_animator>(self.x, self.y);
    a->target = self.id;
    a->initframe = firstframe;
    a->endframe = lastframe;
    a->fake_image_speed = speed;
    return a->id;
}

// ---- Carry ----

VEL_REGISTER(obj_stickto) {
}

void obj_stickto::create() {
    visible = false;
    // The offset is measured a second time when this alarm fires. scr_stickto measures at once, so
    // end_step already has an offset in between.
    alarm[0] = 1;
}

void obj_stickto::measure() {
    eng::Instance* carried = inst(stickingobj);
    eng::Instance* carrier = inst(stucktoobj);
    if (!carried || !carrier) {
        instance_destroy();
        return;
    }
    relx = carried->x - carrier->x;
    rely = carried->y - carrier->y;
    init = 1;
}

void obj_stickto::alarm_event(int n) {
    if (n == 0) measure();
}

// Done in the end step so the carrier's movement in this frame's step is already included. With
// the carried at 120 and the carrier at 100, relx is 20, and a carrier moved to 130 puts the
// carried at 150.
void obj_stickto::end_step() {
    eng::Instance* carried = inst(stickingobj);
    eng::Instance* carrier = inst(stucktoobj);
    if (!carried || !carrier) {
        instance_destroy();
        return;
    }
    carried->depth = carrier->depth + relativedepth;
    carried->x = carrier->x + relx;
    carried->y = carrier->y + rely;
}

void scr_stickto(eng::Instance& self, double instance, double relativedepth) {
    auto* s = eng::instance_create<obj_stickto>(self.x, self.y);
    s->stickingobj = self.id;
    s->stucktoobj = instance;
    s->relativedepth = relativedepth;
    s->measure();
    // scr_stickto_stop finds the helper again through this variable.
    self.set_var("_stickto", eng::Value(double(s->id)));
}

void scr_stickto_stop(eng::Instance& self) {
    eng::Value v;
    if (!self.get_field("_stickto", v) || v.is_undefined()) return;
    // The type check keeps a stored id that no longer names a sticking helper from destroying
    // something else.
    if (eng::Instance* s = inst(v.num()); s && s->is<obj_stickto>()) s->instance_destroy();
}

// ---- Small scripts ----

void scr_halt(eng::Instance& self) {
    self.image_index = 0;
    self.image_speed = 0;
    self.set_speed(0);
}

// Gives the x at which b is centred on a: with a at 100 and 40 wide and b 20 wide, 110. If either
// is gone it returns false and out is left untouched.
bool scr_feetx(double a, double b, double& out) {
    eng::Instance* ia = inst(a);
    eng::Instance* ib = inst(b);
    if (!ia || !ib) return false;
    out = ia->x + ia->sprite_width() / 2 - ib->sprite_width() / 2;
    return true;
}

// Gives a y for a, not for b: the one that brings a's bottom edge level with b's. With b at 200
// and 50 high and a 30 high, that is 220.
bool scr_feety(double a, double b, double& out) {
    eng::Instance* ia = inst(a);
    eng::Instance* ib = inst(b);
    if (!ia || !ib) return false;
    out = ib->y + ib->sprite_height() - ia->sprite_height();
    return true;
}
