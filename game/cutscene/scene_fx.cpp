/*
 * Shows emote bubbles over instances, and keeps a table of named scripts that can be run at once,
 * later or repeatedly. script_register fills the table and script_execute finds an entry by name
 * or by reference. For later calls a helper instance stores the target's id, the script and its
 * arguments, then runs them from its alarm once or from its step again and again. The create
 * events set defaults, which the functions that make the instances overwrite straight afterwards.
 */
#include "game/cutscene/scene_fx.h"

#include <cmath>
#include <map>

#include "engine/assets/sprite.h"
#include "engine/assets/sprite_index.h"
#include "engine/core/world.h"
#include "engine/assets/image.h"
#include "game/state/globals.h"
#include "game/core/input.h"
#include "game/overworld/markers.h"
#include "game/util/names.h"
#include "game/util/tweens.h"

// ---- Emote bubble ----

VEL_REGISTER(obj_excblcon) {}

// The alert sprite and the life of 20 steps are defaults; scr_emote replaces the life, and the
// sprite for the kinds it knows.
void obj_excblcon::create() {
    sprite_index = eng::sprite_find("spr_exc_alert");
    alarm[0] = 20;
    image_speed = 0.1;
    const double s = global.darkzone == 1 ? 2 : 1;
    image_xscale = image_yscale = s;
}

void obj_excblcon::alarm_event(int n) {
    if (n == 0) instance_destroy();
}

// While the menu button is held the bubble gives way to a still copy that soon goes.
void obj_excblcon::step() {
    if (!button3_h()) return;
    obj_marker* m = scr_marker(x, y, sprite_index);
    m->image_xscale = image_xscale;
    m->image_yscale = image_yscale;
    m->depth = depth;
    m->image_index = image_index;
    m->image_speed = image_speed;
    scr_doom(*m, 2);
    instance_destroy();
}

// Picks the sideways offset for callers who give none: 10, or 20 in the dark zone, for the three
// known kinds, and 0 for any other.
void scr_emote(eng::Instance& self, const std::string& kind, double frames) {
    const double s = global.darkzone == 1 ? 2 : 1;
    const char* sprite = kind == "!" ? "spr_exc" : kind == "?" ? "spr_emote_questionmark"
                         : kind == "..." ? "spr_emote_ellipsis" : nullptr;
    scr_emote(self, kind, frames, sprite ? 10 * s : 0);
}

void scr_emote(eng::Instance& self, const std::string& kind, double frames, double xoffset) {
    const double s = global.darkzone == 1 ? 2 : 1;
    auto* b = eng::instance_create<obj_excblcon>(self.x, self.y - 15);
    b->image_xscale = b->image_yscale = s;
    b->alarm[0] = int(frames);
    const char* sprite = kind == "!" ? "spr_exc" : kind == "?" ? "spr_emote_questionmark"
                         : kind == "..." ? "spr_emote_ellipsis" : nullptr;
    // An unknown kind keeps the alert sprite and the height of 15 set at creation. A known one
    // sits 10 above, or 20 in the dark zone.
    if (sprite) {
        b->sprite_index = eng::sprite_find(sprite);
        b->y = self.y - 10 * s;
    }
    const eng::Sprite* cs = eng::sprite_info(self.sprite_index);
    const double w = cs ? cs->width : 0, xo = cs ? cs->xorigin : 0;
    const double sx = self.image_xscale;
    // Measured only now, because the sprite and scale set above decide the width.
    const double half_bubble = b->sprite_width() / 2;
    // Finds the middle of the sprite from its origin: width 20, origin 5 and scale 2 put it 10 to
    // the right of x. Half the bubble's width is then taken off to centre the bubble there.
    if (sx > 0) b->x = self.x + sx * (w / 2 - xo) - half_bubble + xoffset;
    else b->x = self.x - std::fabs(sx) * (w / 2 + xo) - half_bubble + xoffset;
}

// ---- Scripts by reference ----

namespace {

// A script's id is its index in list, and by_name leads to that index. Entries must not be removed
// or reordered, or references already handed out would point to another script.
struct ScriptTable {
    std::vector<std::pair<std::string, scene_script>> list;
    std::map<std::string, int> by_name;
};
// Built on first use, so registrations that run during static initialisation find the table ready.
ScriptTable& scripts() {
    static ScriptTable t;
    return t;
}


}  // namespace

// Registering a known name swaps the function but keeps the id, so older references run the new
// one.
eng::Value script_register(const std::string& name, scene_script fn) {
    ScriptTable& t = scripts();
    auto it = t.by_name.find(name);
    if (it != t.by_name.end()) {
        t.list[size_t(it->second)].second = fn;
        return eng::Value(eng::Ref{eng::Ref::Kind::other, it->second});
    }
    const int id = int(t.list.size());
    t.list.emplace_back(name, fn);
    t.by_name[name] = id;
    return eng::Value(eng::Ref{eng::Ref::Kind::other, id});
}

// An unknown name gives an empty Value.
eng::Value script_ref(const std::string& name) {
    auto it = scripts().by_name.find(name);
    if (it == scripts().by_name.end()) return eng::Value();
    return eng::Value(eng::Ref{eng::Ref::Kind::other, it->second});
}

// True means that the function was called, and says nothing of what it did. An unknown name,
// another kind of value or an empty function gives false.
bool script_execute(const eng::Value& script, eng::Instance& self, const std::vector<eng::Value>& args) {
    ScriptTable& t = scripts();
    int id = -1;
    if (script.is_string()) {
        auto it = t.by_name.find(script.string_ref());
        if (it != t.by_name.end()) id = it->second;
    } else if (script.is_ref() && script.ref().kind == eng::Ref::Kind::other) {
        id = script.ref().id;
    }
    if (id < 0 || id >= int(t.list.size()) || !t.list[size_t(id)].second) return false;
    t.list[size_t(id)].second(self, args);
    return true;
}

// Scripts the game's scenes hand to the queue and to later calls.
namespace {
// The variable exists so that its initialiser registers these scripts before the game starts.
[[maybe_unused]] const bool builtin_scripts = [] {
    script_register("scr_var", [](eng::Instance& self, const std::vector<eng::Value>& a) {
        if (a.size() >= 2) self.set_var(a[0].str(), a[1]);
    });
    script_register("scr_afterimage", [](eng::Instance& self, const std::vector<eng::Value>&) { scr_afterimage(self); });
    script_register("scr_shakeobj", [](eng::Instance& self, const std::vector<eng::Value>&) { scr_shakeobj(self); });
    return true;
}();
}  // namespace

// ---- Delayed and repeating calls ----

VEL_REGISTER(obj_script_delayed) {
}

void obj_script_delayed::create() {
    visible = false;
    alarm[0] = 1;
}

// Does the actual call for both modes. The target is looked up by id each time, so one that has
// gone is simply not called.
void obj_script_delayed::user_event(int n) {
    if (n != 0) return;
    eng::Instance* t = inst(target);
    if (!t || arg_count > 10) return;
    std::vector<eng::Value> args(script_arg.begin(), script_arg.begin() + long(std::max(0.0, arg_count)));
    script_execute(script, *t, args);
}

// The one-shot mode: the helper goes away even if the script could not run.
void obj_script_delayed::alarm_event(int n) {
    if (n != 0 || constant == 1) return;
    user_event(0);
    instance_destroy();
}

void obj_script_delayed::step() {
    if (constant != 1) return;
    // Held at -10, the total stays below a max_time of -1, so the calls go on until the target is
    // gone or they are stopped.
    if (max_time == -1) totaltimer = -10;
    timer += 1;
    if (timer >= rate) {
        // The end is noticed only when a call is due. With both timers from 0, rate 5 and max_time
        // 12, the script runs on steps 5 and 10, and the helper goes on step 15.
        if (inst(target) && totaltimer < max_time) {
            user_event(0);
            timer = 0;
        } else {
            instance_destroy();
            return;
        }
    }
    totaltimer += 1;
}

namespace {
obj_script_delayed* make_request(eng::Instance& self, const eng::Value& script, std::vector<eng::Value>& args) {
    auto* d = eng::instance_create<obj_script_delayed>(self.x, self.y);
    d->target = self.id;
    d->script = script;
    // Up to 13 arguments are carried; a call with more than 10 does nothing.
    for (size_t k = 0; k < args.size() && k < d->script_arg.size(); ++k) d->script_arg[k] = args[k];
    // Keeps the full count, even beyond what was copied, so that user_event can refuse the call.
    d->arg_count = double(args.size());
    return d;
}
}  // namespace

double scr_script_delayed(eng::Instance& self, const eng::Value& script, double delay,
                          std::vector<eng::Value> args) {
    obj_script_delayed* d = make_request(self, script, args);
    d->alarm[0] = int(delay);
    return d->id;
}

double scr_script_repeat(eng::Instance& self, const eng::Value& script, double maxtime, double rate,
                         std::vector<eng::Value> args) {
    obj_script_delayed* d = make_request(self, script, args);
    d->constant = 1;
    // Cancels the alarm of 1 set in create, as repeats are driven by step.
    d->alarm[0] = -2;
    d->max_time = maxtime;
    d->rate = rate;
    return d->id;
}

// Matches on the target alone, so delayed calls still waiting for this instance are dropped too.
void scr_script_repeat_stop(eng::Instance& self) {
    const double me = self.id;
    eng::with<obj_script_delayed>([me](obj_script_delayed& d) {
        if (d.target == me) d.instance_destroy();
    });
}
