// The command interpreter: one table from command name to what it does, in the groups a
// scene reads them: queue control, dialogue, sound and music, camera and screen,
// variables, the party hand-back, the snapshot, and the actor commands.
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "engine/assets/sprite.h"
#include "engine/assets/sprite_index.h"
#include "engine/harness/scene_log.h"
#include "engine/base/mathx.h"
#include "engine/core/world.h"
#include "game/text/dialogue_table.h"
#include "game/state/globals.h"
#include "game/core/sound.h"
#include "game/cutscene/actor.h"
#include "game/cutscene/master.h"
#include "game/cutscene/motion.h"
#include "game/cutscene/scene_fx.h"
#include "game/cutscene/snapshot.h"
#include "game/overworld/caterpillar.h"
#include "game/overworld/obj_mainchara.h"
#include "game/text/msg.h"
#include "game/text/obj_dialoguer.h"
#include "game/text/speaker.h"
#include "game/util/helpers.h"
#include "game/screen/screen_fx.h"
#include "game/util/names.h"
#include "game/util/tweens.h"

namespace {

using Run = CutsceneRun;
using Handler = void (*)(Run&);


// An instance id, or an object type id standing for its first instance.
eng::Instance* instance_of(const eng::Value& v) {
    // Negative numbers stand for nothing and give null. A number from first_instance_id up is
    // looked up as one instance, and anything between is taken as a type id. A type with no living
    // instance also ends as null, so callers have to test the result.
    const double r = v.num();
    if (r >= eng::first_instance_id) return inst(r);
    if (r < 0) return nullptr;
    const eng::TypeInfo* t = eng::type_by_id(int(r));
    return t ? eng::world().find(*t, 0) : nullptr;
}

// Text is looked up as a type name and a number is used as a type id. Callers treat null as an
// unknown type and report it themselves.
eng::TypeInfo* type_of(const eng::Value& v) {
    if (v.is_string()) return eng::type_find(v.string_ref());
    return eng::type_by_id(eng::to_int(v.num()));
}

int sprite_of(const eng::Value& v) {
    return v.is_string() ? eng::sprite_find(v.string_ref()) : eng::to_int(v.num());
}

double sound_of(const eng::Value& v) { return v.is_string() ? snd_find(v.string_ref()) : v.num(); }

// Arguments are counted from 1 here, as a scene author counts them, so n(r, 1) reads arg[0]. The
// pointer is followed without a test, so k must name an argument that the run has filled.
double n(const Run& r, int k) { return r.arg[size_t(k - 1)]->num(); }
const eng::Value& a(const Run& r, int k) { return *r.arg[size_t(k - 1)]; }

// A word or a line as the record keeps it, not a copy: a scene's lines are long. A number given
// where a word is wanted is spelled out into one of a few buffers kept for that.
const std::string& word(const Run& r, int k) {
    const eng::Value& v = a(r, k);
    if (v.is_string()) return v.string_ref();
    // The buffers are used in turn, so a spelled-out number stays readable until four more have
    // been spelled. The fifth overwrites the first, so a caller that needs the text for longer
    // must copy it.
    static std::array<std::string, 4> spelled;
    static size_t next = 0;
    std::string& out = spelled[next++ % spelled.size()];
    out = v.str();
    return out;
}

// Targets of one command, in a list kept from call to call (a command met inside another's
// work takes a list of its own).
class TargetList {
public:
    // Swapping takes over the storage left by the previous command, and clear empties it without
    // giving up its capacity. While this list is alive kept() holds another vector, so a nested
    // TargetList cannot disturb the outer one's targets.
    TargetList() {
        v_.swap(kept());
        v_.clear();
    }
    // Hands the storage back for the next command. After nesting, the outer list is the last to
    // return and its vector is the one that stays.
    ~TargetList() { kept().swap(v_); }
    std::vector<eng::Instance*>& operator*() { return v_; }

private:
    static std::vector<eng::Instance*>& kept() {
        static std::vector<eng::Instance*> k;
        return k;
    }
    std::vector<eng::Instance*> v_;
};

// The bound actor for commands that write its fields; a scene that selected nothing (or
// an actor since destroyed) is told so.
eng::Instance* actor_or_report(const Run& r) {
    // A null result has already been reported, so callers just return. Commands that use
    // inst(r.actor) directly skip a missing actor silently instead.
    eng::Instance* i = inst(r.actor);
    if (!i) cutscene_author_error("\"" + r.name + "\" with no existing actor selected");
    return i;
}

// Only raises the flag on the master; the handler that calls it still runs to its end. A run
// without a master has no queue to interrupt.
void end_run(Run& r) {
    if (r.master) r.master->breakme = 1;
}

// ---- Queue control ----

void c_select(Run& r) {
    if (!r.master) return;
    const double slot = n(r, 1);
    // The range is tested on the double before the cast, because converting a negative double to
    // size_t is undefined.
    if (slot < 0 || slot >= cutscene_actor_slots) {
        cutscene_author_error("\"select\" of slot " + eng::number_to_string(slot) + ", outside 0-19");
        return;
    }
    // Only the master's selection changes. r.actor of the present run keeps the actor it was bound
    // to.
    r.master->actor_selected_id = r.master->actor_id[size_t(slot)];
}
void c_wait(Run& r) {
    if (!r.master) return;
    // Amount and timer are set together so that time counted for an earlier wait does not carry
    // over into this one.
    r.master->cs_wait_amount = n(r, 1);
    r.master->cs_wait_timer = 0;
    r.master->waiting = 1;
    end_run(r);
}
void c_waitbox(Run& r) {
    if (!r.master) return;
    r.master->cs_wait_box = n(r, 1);
    r.master->waiting = 1;
    end_run(r);
}
void c_waitdialoguer(Run& r) {
    if (!r.master) return;
    r.master->cs_wait_dialogue = 1;
    r.master->waiting = 1;
    end_run(r);
}
void c_waitcustom(Run& r) {
    if (!r.master) return;
    // customcon tells the scene that its own part may begin. It is set by name because the master
    // knows its scene only as a plain Instance, so a scene type without that field is reported
    // here.
    if (eng::Instance* scene = inst(r.master->master_object)) {
        if (!scene->set_field("customcon", eng::Value(1.0)))
            cutscene_author_error(scene->object_name() + " has no variable \"customcon\" for \"waitcustom\"");
    }
    r.master->cs_wait_custom = 1;
    r.master->waiting = 1;
    end_run(r);
}
void c_terminate(Run& r) {
    if (!r.master) return;
    r.master->terminate_this_frame = 1;
    end_run(r);
}
void c_terminatekillactors(Run& r) {
    if (!r.master) return;
    r.master->kill_actors = 1;
    r.master->terminate_this_frame = 1;
    end_run(r);
}
// Argument 1 is the delay in frames, argument 2 the command and arguments 3 to 6 what is passed on
// to it. With 6, "facing", "u" the object gets alarm 6, command "facing" and first argument "u".
// The last two of its six arguments are always 0.
void c_delaycmd(Run& r) {
    auto* d = eng::instance_create<obj_cutscene_delaycmd>(0, 0);
    d->master_object = r.master_object;
    // The actor is bound now, so a select that runs during the delay does not redirect the
    // command.
    d->command_actor = r.actor;
    d->command = word(r, 2);
    d->command_arg = {a(r, 3), a(r, 4), a(r, 5), a(r, 6), 0.0, 0.0};
    d->alarm[0] = int(n(r, 1));
}

// ---- Dialogue ----

void c_msgset(Run& r) { msgset(n(r, 1), word(r, 2)); }
void c_msgnext(Run& r) { msgnext(word(r, 1)); }
void c_msgface(Run& r) { scr_anyface(word(r, 1), n(r, 2), a(r, 3)); }
void c_msgfacenext(Run& r) { scr_anyface_next(word(r, 1), a(r, 2)); }
void c_voiceoffscreen(Run& r) {
    if (r.master) r.master->voice_offscreen = n(r, 1);
}
// These words only record a choice in the run. c_talk copies it into the dialoguer it creates, so
// msgside has to come before the talk it is meant for.
void c_msgside(Run& r) {
    const std::string w = a(r, 1).str();
    if (w == "any") r.msgside = -1;
    else if (w == "top") r.msgside = 0;
    else if (w == "bottom") r.msgside = 1;
    else if (w == "zurasuon") r.zurasu = 1;
    else if (w == "zurasuoff") r.zurasu = 0;
    else cutscene_author_error("\"msgside\" does not know \"" + w + "\"");
}
void c_talk(Run& r) {
    auto* d = eng::instance_create<obj_dialoguer>(0, 0);
    r.mydialoguer = d->id;
    // A msgside of -1, set by "any", leaves the side the dialoguer has from its own creation.
    if (r.msgside >= 0) d->side = r.msgside;
    d->zurasu = r.zurasu;
}
void c_speaker(Run& r) { scr_speaker(word(r, 1)); }
void c_fe(Run& r) {
    global.fe = n(r, 1);
    // A second argument of -2 means that only global.fe changes and global.fc keeps its value.
    if (n(r, 2) != -2) global.fc = n(r, 2);
}
void c_msc(Run& r) {
    global.msc = n(r, 1);
    scr_text(r.runner, global.msc);
}

// ---- Sound and music ----

void c_soundplay(Run& r) {
    // Volume and pitch go to the handle of this one playback. Zero means "leave as is" for both,
    // so this command cannot start a sound at volume 0.
    const double s = snd_play(sound_of(a(r, 1)));
    if (n(r, 2) != 0) snd_volume(s, n(r, 2), 0);
    if (n(r, 3) != 0) snd_pitch(s, n(r, 3));
}

// The loopsfx words share the single handle in r.mysound. Starting a second loop replaces it,
// after which pitch, volume and stop reach only the newer loop.
void c_mus(Run& r) {
    const std::string sub = a(r, 1).str();
    // Slot 0 holds the loaded stream and slot 1 the song playing from it. Both are references, so
    // the assignments below write straight into the global state. "init" fills the stream that
    // "play" and "loop" then start, so it has to run before them.
    double& stream = global.currentsong[0];
    double& song = global.currentsong[1];
    if (sub == "loop") song = mus_loop(stream);
    else if (sub == "play") song = mus_play(stream);
    else if (sub == "stop") snd_stop(song);
    else if (sub == "pause") snd_pause(song);
    else if (sub == "resume") snd_resume(song);
    else if (sub == "free") snd_free(stream);
    else if (sub == "free_all") snd_free_all();
    else if (sub == "init") stream = snd_init(a(r, 2).str());
    else if (sub == "initplay") mus_initplay(a(r, 2).str());
    else if (sub == "initloop") mus_initloop(a(r, 2).str());
    else if (sub == "volume") mus_volume(song, n(r, 2), n(r, 3));
    else if (sub == "pitch") snd_pitch(song, n(r, 2));
    else if (sub == "pitchtime") snd_pitch_time(song, n(r, 2), n(r, 3));
    else if (sub == "loopsfx") r.mysound = snd_loop(sound_of(a(r, 2)));
    else if (sub == "loopsfxpitch") snd_pitch(r.mysound, n(r, 2));
    else if (sub == "loopsfxpitchtime") snd_pitch_time(r.mysound, n(r, 2), n(r, 3));
    else if (sub == "loopsfxvolume") snd_volume(r.mysound, n(r, 2), n(r, 3));
    else if (sub == "loopsfxstop") snd_stop(r.mysound);
    else cutscene_author_error("\"mus\" does not know \"" + sub + "\"");
}

// ---- Camera and screen ----

void c_pan(Run& r) { scr_pan_lerp(&r.runner, n(r, 1), n(r, 2), n(r, 3)); }
void c_panspeed(Run& r) { scr_pan(&r.runner, n(r, 1), n(r, 2), n(r, 3)); }
void c_panobj(Run& r) {
    // The argument may be an object type id as well, in which case the camera goes to the first
    // instance of that type.
    if (eng::Instance* i = instance_of(a(r, 1))) scr_pan_to_obj(&r.runner, *i, n(r, 2));
    else cutscene_author_error("\"panobj\" on an instance that does not exist");
}
void c_pannable(Run& r) {
    // The switch lives in the player object, so without a player in the room the command does
    // nothing.
    if (obj_mainchara* p = eng::find<obj_mainchara>(0)) p->cutscene = n(r, 1);
}
void c_fadeout(Run& r) {
    const double frames = n(r, 1);
    // The sign picks the direction: a positive count creates a new fade, a negative one turns
    // around the fades that exist, and 0 does nothing. The colour argument is used only for a new
    // fade, and 0 keeps the fade's own colour.
    if (frames > 0) {
        eng::Instance* f = scr_fadeout(frames);
        if (n(r, 2) != 0) f->image_blend = eng::Color(n(r, 2));
    } else if (frames < 0) {
        // No fade is created here, so an earlier fadeout must still be alive. With -4 each one
        // starts again from full alpha with a fadespeed of 1 / -4 = -0.25.
        eng::with<obj_fadeout>([frames](obj_fadeout& f) {
            f.image_alpha = 1;
            f.fadespeed = 1 / frames;
            f.fadein = 1;
        });
    }
}
void c_shake(Run&) { eng::instance_create<obj_shake>(0, 0); }
void c_shakex(Run& r) {
    auto* s = eng::instance_create<obj_shake>(0, 0);
    // The new shake can already be destroyed when instance_create returns, so its settings are
    // written only while it is alive.
    if (!s->is_alive()) return;
    s->shakex = n(r, 1);
    s->shakey = n(r, 2);
    s->shakespeed = n(r, 3);
}

// ---- Variables, scripts, instances ----

// The ease of a queued tween: 0 linear, a number that ease "in", or a text such as "2out".
void ease_of(const eng::Value& e, double& type, std::string& dir) {
    // A plain number carries no direction, so 3 gives type 3 with "in".
    if (!e.is_string()) {
        type = e.num();
        dir = "in";
        return;
    }
    const std::string& s = e.string_ref();
    size_t i = 0;
    const bool neg = !s.empty() && s[0] == '-';
    if (neg) ++i;
    // Just one digit is read as the type and all text after it is the direction: "2out" gives 2
    // and "out", "-1in" gives -1 and "in". A text such as "12out" would give type 1 and direction
    // "2out".
    type = i < s.size() ? double(s[i] - '0') : 0;
    if (neg) type = -type;
    // The test keeps substr within its range when the text is empty or a lone "-", since a start
    // position past the end throws. Both cases give type 0 and an empty direction.
    dir = i + 1 <= s.size() ? s.substr(i + 1) : "";
}

// Argument 1 is the target, with 0 for the bound actor, and argument 2 the field. Argument 3 is
// the value to set, or the start of a tween that runs to argument 4 over argument 5 frames with
// the ease in argument 6.
void c_var(Run& r) {
    const std::string& name = word(r, 2);
    const double frames = n(r, 5);
    const bool bound = n(r, 1) == 0;
    const double target = bound ? r.actor : n(r, 1);
    // The targets are collected before anything is written, so that an empty set can be reported
    // and the first one can be probed for the field.
    TargetList kept;
    std::vector<eng::Instance*>& targets = *kept;
    if (bound) {
        if (eng::Instance* i = inst(r.actor)) targets.push_back(i);
    } else {
        eng::with_ref(int(target), [&](eng::Instance& i) { targets.push_back(&i); });
    }
    if (targets.empty()) {
        cutscene_author_error("\"var\" " + name + " on an instance that does not exist");
        return;
    }
    // Zero frames sets argument 3 at once on every target, and arguments 4 and 6 are not read. A
    // target without the field is reported and the others are still set.
    if (frames == 0) {
        for (eng::Instance* i : targets)
            if (!i->set_field(name, a(r, 3)))
                cutscene_author_error("\"var\": " + i->object_name() + " has no variable \"" + name + "\"");
        return;
    }
    // Only the first target is probed. The value read is not used; the call just shows whether the
    // field exists before a tween is started on it.
    eng::Value probe;
    if (!targets[0]->get_field(name, probe)) {
        cutscene_author_error("\"var\" tween: " + targets[0]->object_name() + " has no variable \"" + name + "\"");
        return;
    }
    // A numeric 0 keeps linear "out". Any other ease, the text "0" included, goes through ease_of.
    double type = 0;
    std::string dir = "out";
    if (!(a(r, 6).is_number() && n(r, 6) == 0)) ease_of(a(r, 6), type, dir);
    // A bound actor is passed by its own id. Any other target is passed on as it was given, so a
    // type id is not narrowed to one instance.
    scr_lerpvar_instance(bound ? double(targets[0]->id) : target, name, a(r, 3), n(r, 4), frames, type, dir);
}

// Argument 2 names the field and argument 3 is its value. The name is looked up in the field table
// of the game state, and a missing table is reported in the same way as an unknown name.
void c_globalvar(Run& r) {
    const std::string& name = word(r, 2);
    const eng::FieldTable* t = eng::game_state_fields();
    if (!t || !eng::reflect_set(*t, eng::game_state(), name, a(r, 3)))
        cutscene_author_error("\"globalvar\": no global variable \"" + name + "\"");
}

// Marks a script argument that was left out. It is compared exactly, so code that fills the slots
// must use this same literal, and a script can never be handed this value as a real argument.
constexpr double missing_arg = -3.14;

void c_script(Run& r) {
    const eng::Value& script = a(r, 2);
    const double rate = n(r, 3);
    const double target = n(r, 1);
    // A rate of -10 cancels instead of calling. Target and script must both equal what the pending
    // call holds, so other scripts on the same target keep running.
    if (rate == -10) {
        eng::with<obj_script_delayed>([&](obj_script_delayed& d) {
            if (d.target == target && d.script == script) d.instance_destroy();
        });
        return;
    }
    // Left-out arguments are dropped, not replaced, so later ones move up: if argument 4 is
    // missing and argument 5 is 7, the script gets 7 as its first argument.
    std::vector<eng::Value> args;
    for (int k = 4; k <= 6; ++k)
        if (!(a(r, k).is_number() && n(r, k) == missing_arg)) args.push_back(a(r, k));
    // Keeps "no such instance" apart from "no such script", as the loop body does not run at all
    // when the target matches nothing.
    bool any = false;
    eng::with_ref(int(target), [&](eng::Instance& i) {
        any = true;
        // Rate 0 runs the script right away on each matching instance. Any other rate sets up a
        // repeating call per instance.
        if (rate == 0) {
            if (!script_execute(script, i, args))
                cutscene_author_error("\"script\": no script \"" + script.str() + "\"");
        } else {
            scr_script_repeat(i, script, -1, rate, args);
        }
    });
    if (!any) cutscene_author_error("\"script\" on an instance that does not exist");
}

void c_instancecreate(Run& r) {
    if (eng::TypeInfo* t = type_of(a(r, 3))) eng::world().create(*t, n(r, 1), n(r, 2));
    else cutscene_author_error("\"instancecreate\": no object type \"" + a(r, 3).str() + "\"");
}

void c_arg_objectxy(Run& r) {
    if (!r.master) return;
    eng::Instance* i = instance_of(a(r, 1));
    if (!i) {
        cutscene_author_error("\"arg_objectxy\" on an instance that does not exist");
        return;
    }
    // The result goes into the first two arguments of the following slot, so this command must
    // stand directly before the one that uses them. For an object at (100, 50) with offsets 20 and
    // -10, that slot receives 120 and 40. In the last slot there is nothing to fill.
    const int next = r.slot + 1;
    if (next >= cutscene_slots) return;
    r.master->command_arg1[size_t(next)] = i->x + n(r, 2);
    r.master->command_arg2[size_t(next)] = i->y + n(r, 3);
}

// ---- Party hand-back ----

obj_cutscene_master* slots_of(const Run& r) { return r.master ? r.master : cutscene_master(); }

// The numbers are those global.facing uses. Any other text gives -1, which the caller takes as
// "leave the facing alone".
double facing_number(const std::string& letter) {
    return letter == "d" ? 0 : letter == "r" ? 1 : letter == "u" ? 2 : letter == "l" ? 3 : -1;
}

void c_actortovrell(Run& r) {
    obj_cutscene_master* m = slots_of(r);
    if (!m) return;
    // The loop does not stop at the first match, so if several slots carry the name, the last
    // living actor decides position and facing.
    for (int k = 0; k < cutscene_actor_slots; ++k) {
        eng::Instance* actor = inst(m->actor_id[size_t(k)]);
        if (m->actor_name[size_t(k)] != "vrell" || !actor) continue;
        if (obj_mainchara* p = eng::find<obj_mainchara>(0)) {
            p->x = actor->x;
            p->y = actor->y;
            p->visible = true;
        }
        // The actor is hidden but not destroyed, and its slot stays filled.
        actor->visible = false;
        const double f = facing_number(actor->field("facing").str());
        if (f >= 0) global.facing = f;
    }
}

void c_actortocaterpillar(Run& r) {
    obj_cutscene_master* m = slots_of(r);
    if (!m) return;
    bool moved = false;
    for (int k = 0; k < 2; ++k) {
        // The typed lookup gives null for an empty follower slot, which is then skipped.
        auto* c = eng::get<obj_caterpillarchara>(eng::to_int(global.cinstance[size_t(k)]));
        if (!c) continue;
        for (int s = 0; s < cutscene_actor_slots; ++s) {
            eng::Instance* actor = inst(m->actor_id[size_t(s)]);
            if (!actor || m->actor_name[size_t(s)] != c->name) continue;
            // The comparison has to come before the two assignments, because afterwards the
            // positions are always equal.
            if (c->x != actor->x || c->y != actor->y) moved = true;
            c->x = actor->x;
            c->y = actor->y;
            scr_caterpillar_facing_single(c->name, actor->field("facing").str());
            c->visible = true;
            actor->visible = false;
        }
    }
    // Runs once, after both followers are placed, and covers all of them even if only one moved.
    // When every follower already stood where its actor was, it is skipped.
    if (moved) eng::with<obj_caterpillarchara>([](obj_caterpillarchara& c) { scr_caterpillar_interpolate(c); });
}

void c_saveload(Run& r) {
    obj_cutscene_master* m = slots_of(r);
    if (!m) return;
    const std::string w = a(r, 1).str();
    if (w == "save") scr_cutscene_savestate(*m);
    else if (w == "load") scr_cutscene_loadstate(*m);
}

// ---- Actor motion ----

void c_walk(Run& r) {
    eng::Instance* t = inst(r.actor);
    // The mover is created even without a living actor, in which case it starts at (0, 0).
    auto* w = eng::instance_create<obj_move_actor>(t ? t->x : 0, t ? t->y : 0);
    w->target = r.actor;
    w->direction_word = a(r, 1).str();
    w->walk_speed = n(r, 2);
    w->time = n(r, 3);
    // The event is fired last so that it finds target, direction, speed and time already filled
    // in.
    w->user_event(8);
}
void c_walkdirect(Run& r) {
    eng::Instance* t = actor_or_report(r);
    if (!t) return;
    // A coordinate of 0 means "keep the present one". An actor at (80, 40) given 0 and 120 walks
    // straight down to (80, 120), and a real destination of 0 cannot be asked for.
    const double x = n(r, 1) == 0 ? t->x : n(r, 1);
    const double y = n(r, 2) == 0 ? t->y : n(r, 2);
    scr_move_to_point_over_time(*t, x, y, n(r, 3));
}
void c_jump(Run& r) {
    if (eng::Instance* t = inst(r.actor)) scr_jump_to_point(*t, n(r, 1), n(r, 2), n(r, 3), n(r, 4));
}
void c_jumpinplace(Run& r) {
    if (eng::Instance* t = inst(r.actor)) scr_jump_in_place(*t, n(r, 1), n(r, 2));
}
void c_jumpsprite(Run& r) {
    if (eng::Instance* t = inst(r.actor))
        scr_jump_to_point_sprite(*t, n(r, 1), n(r, 2), n(r, 3), n(r, 4), sprite_of(a(r, 5)), sprite_of(a(r, 6)));
}
void c_setxy(Run& r) {
    if (eng::Instance* t = actor_or_report(r)) {
        t->x = n(r, 1);
        t->y = n(r, 2);
    }
}
void c_addxy(Run& r) {
    if (eng::Instance* t = actor_or_report(r)) {
        t->x += n(r, 1);
        t->y += n(r, 2);
    }
}
void c_stick(Run& r) {
    eng::Instance* t = inst(r.actor);
    if (!t) return;
    // Only the text "on" attaches the actor; every other first argument releases it.
    if (a(r, 1).is_string() && a(r, 1).string_ref() == "on") scr_stickto(*t, n(r, 2), n(r, 3));
    else scr_stickto_stop(*t);
}

// ---- Actor look and behaviour ----

void c_facing(Run& r) {
    eng::Instance* t = actor_or_report(r);
    if (!t) return;
    const std::string v = a(r, 1).str();
    // One of the four letters turns the actor within its present sprites. Anything else is handed
    // on as a character key that selects a new set.
    if (v == "l" || v == "d" || v == "r" || v == "u") {
        scr_actor_facing(*t, v);
        // A walk ending this frame has not yet told the actor it stopped; its last motion
        // must not turn the actor back before the turn is seen.
        if (t->is<obj_actor>()) static_cast<obj_actor*>(t)->fake_speed = 0;
    } else {
        scr_set_facing_sprites(*t, a(r, 1));
    }
}
void c_spin(Run& r) {
    if (eng::Instance* t = inst(r.actor)) t->set_var("spinspeed", n(r, 1));
}
void c_sprite(Run& r) {
    if (eng::Instance* t = actor_or_report(r)) t->sprite_index = sprite_of(a(r, 1));
}
void c_specialsprite(Run& r) {
    eng::Instance* t = actor_or_report(r);
    if (!t) return;
    const int k = int(n(r, 1));
    eng::Value s;
    // A path longer than a short string: one kept for every call, as scenes set these often.
    static std::string path;
    // For 3 the path becomes "specialsprite[3]", the form the field lookup takes for an array
    // element. The limits match the ten entries in obj_actor.
    if (k >= 0 && k <= 9) path.assign("specialsprite[").append(1, char('0' + k)).append("]");
    // The range test comes first because path still holds the text of an earlier call when k is
    // out of range.
    if (k < 0 || k > 9 || !t->get_field(path, s)) {
        cutscene_author_error("\"specialsprite\" " + std::to_string(k) + " on " + t->object_name());
        return;
    }
    t->sprite_index = eng::to_int(s.num());
    t->set_var("specialspriteno", eng::Value(double(k)));
}
void c_visible(Run& r) {
    if (eng::Instance* t = actor_or_report(r)) t->visible = n(r, 1) > 0.5;
}
void c_imagespeed(Run& r) {
    if (eng::Instance* t = actor_or_report(r)) t->image_speed = n(r, 1);
}
void c_imageindex(Run& r) {
    if (eng::Instance* t = actor_or_report(r)) t->image_index = n(r, 1);
}
void c_animate(Run& r) {
    if (eng::Instance* t = inst(r.actor)) scr_animate(*t, n(r, 1), n(r, 2), n(r, 3));
}
void c_flip(Run& r) {
    if (eng::Instance* t = actor_or_report(r)) scr_flip(*t, a(r, 1).str());
}
void c_halt(Run& r) {
    if (eng::Instance* t = inst(r.actor)) scr_halt(*t);
}
// Writes argument 1 into each named field of the bound actor. A missing field is reported and the
// remaining ones are still written.
void set_switch(Run& r, std::initializer_list<const char*> fields) {
    eng::Instance* t = actor_or_report(r);
    if (!t) return;
    for (const char* f : fields)
        if (!t->set_field(f, a(r, 1)))
            cutscene_author_error("\"" + r.name + "\": " + t->object_name() + " has no variable \"" + f + "\"");
}
// Sets both switches, so a scene that wants walking without automatic facing has to send
// autofacing after this, not before.
void c_autowalk(Run& r) { set_switch(r, {"auto_walk", "auto_facing"}); }
void c_autofacing(Run& r) { set_switch(r, {"auto_facing"}); }
void c_autodepth(Run& r) { set_switch(r, {"auto_depth"}); }
void c_depth(Run& r) {
    if (eng::Instance* t = actor_or_report(r)) t->depth = n(r, 1);
}
void c_depthobject(Run& r) {
    eng::Instance* t = actor_or_report(r);
    eng::Instance* o = instance_of(a(r, 1));
    if (!t) return;
    if (!o) {
        cutscene_author_error("\"depthobject\" on an instance that does not exist");
        return;
    }
    // The depth is copied once and does not follow the object afterwards. With the object at 500
    // and an offset of -10 the actor lands on 490.
    t->depth = o->depth + n(r, 2);
}
void c_emote(Run& r) {
    eng::Instance* t = actor_or_report(r);
    if (!t) return;
    // A third argument of 0 leaves it out of the call, so scr_emote applies its own default.
    if (n(r, 3) == 0) scr_emote(*t, a(r, 1).str(), n(r, 2));
    else scr_emote(*t, a(r, 1).str(), n(r, 2), n(r, 3));
}
void c_shakeobj(Run& r) {
    if (eng::Instance* t = inst(r.actor)) scr_shakeobj(*t);
}
void c_actortoobject(Run& r) {
    eng::Instance* t = actor_or_report(r);
    if (!t) return;
    if (eng::TypeInfo* ty = type_of(a(r, 1))) eng::world().create(*ty, t->x, t->y);
    else cutscene_author_error("\"actortoobject\": no object type \"" + a(r, 1).str() + "\"");
    // The actor is hidden even when the type was unknown and nothing took its place.
    t->visible = false;
}

// The scene census reads what the queue did to songs, actors and the camera: each such command
// with the actor it moved, as the queue runs it.
void log_command(const CutsceneRun& r) {
    static const std::unordered_set<std::string> watched = {
        "mus", "music", "soundplay", "pan", "panspeed", "panobj", "pannable", "shake", "shakex",
        "walk", "walkdirect", "jump", "jumpinplace", "jumpsprite", "setxy", "addxy", "facing",
        "spin", "sprite", "specialsprite", "visible", "flip", "emote", "shakeobj", "instancecreate",
        "terminatekillactors", "fadeout"};
    if (!watched.count(r.name)) return;
    std::string who;
    // The id test keeps an unset actor from matching an empty slot. Without a master, or for an
    // actor outside the slots, the name stays empty.
    if (r.master)
        for (size_t k = 0; k < r.master->actor_id.size(); ++k)
            if (r.master->actor_id[k] == r.actor && r.actor >= eng::first_instance_id) who = r.master->actor_name[k];
    std::string args;
    for (const eng::Value* v : r.arg) {
        // The first null pointer marks the end of the given arguments.
        if (!v) break;
        std::string t = v->is_string() ? v->str() : eng::number_to_string(v->num());
        if (v->is_number() && (r.name == "sprite" || r.name == "specialsprite") && v->num() >= 0)
            t = eng::sprite_name_of(int(v->num()));
        args += (args.empty() ? "" : ",") + eng::scene_log_quote(t);
    }
    eng::scene_log("\"cmd\":" + eng::scene_log_quote(r.name) + ",\"scene\":" +
                   eng::scene_log_quote(r.runner.object_name()) + ",\"actor\":" + eng::scene_log_quote(who) +
                   ",\"args\":[" + args + "]");
}

// Built on the first call and kept, so it does not depend on the order in which static objects are
// set up. A new command needs its handler entered here, and two names may share one, as "mus" and
// "music" do.
const std::unordered_map<std::string, Handler>& table() {
    static const std::unordered_map<std::string, Handler> t = {
        // queue control
        {"select", c_select}, {"wait", c_wait}, {"waitbox", c_waitbox}, {"waitdialoguer", c_waitdialoguer},
        {"waitcustom", c_waitcustom}, {"terminate", c_terminate}, {"terminatekillactors", c_terminatekillactors},
        {"delaycmd", c_delaycmd},
        // dialogue
        {"msgset", c_msgset}, {"msgnext", c_msgnext}, {"msgface", c_msgface}, {"msgfacenext", c_msgfacenext},
        {"msgside", c_msgside}, {"voiceoffscreen", c_voiceoffscreen}, {"talk", c_talk}, {"speaker", c_speaker}, {"fe", c_fe}, {"msc", c_msc},
        // sound and music
        {"soundplay", c_soundplay}, {"mus", c_mus}, {"music", c_mus},
        // camera and screen
        {"pan", c_pan}, {"panspeed", c_panspeed}, {"panobj", c_panobj}, {"pannable", c_pannable},
        {"fadeout", c_fadeout}, {"shake", c_shake}, {"shakex", c_shakex},
        // variables, scripts, instances
        {"var", c_var}, {"globalvar", c_globalvar}, {"script", c_script}, {"instancecreate", c_instancecreate},
        {"arg_objectxy", c_arg_objectxy},
        // party hand-back and the snapshot
        {"actortovrell", c_actortovrell}, {"actortocaterpillar", c_actortocaterpillar}, {"saveload", c_saveload},
        // actor motion
        {"walk", c_walk}, {"walkdirect", c_walkdirect}, {"jump", c_jump}, {"jumpinplace", c_jumpinplace},
        {"jumpsprite", c_jumpsprite}, {"setxy", c_setxy}, {"addxy", c_addxy}, {"stick", c_stick},
        // actor look and behaviour
        {"facing", c_facing}, {"spin", c_spin}, {"sprite", c_sprite}, {"specialsprite", c_specialsprite},
        {"visible", c_visible}, {"imagespeed", c_imagespeed}, {"imageindex", c_imageindex},
        {"animate", c_animate}, {"flip", c_flip}, {"halt", c_halt}, {"autowalk", c_autowalk},
        {"autofacing", c_autofacing}, {"autodepth", c_autodepth}, {"depth", c_depth},
        {"depthobject", c_depthobject}, {"emote", c_emote}, {"shakeobj", c_shakeobj},
        {"actortoobject", c_actortoobject},
    };
    return t;
}

}  // namespace

void scr_cutscene_commands(CutsceneRun& run) {
    auto it = table().find(run.name);
    if (it == table().end()) {
        // The run goes on with the next slot, as an unknown name does nothing else.
        cutscene_author_error("unknown command \"" + run.name + "\"");
        return;
    }
    // Logged before the handler runs, so the entry appears ahead of anything the command itself
    // sets off.
    if (eng::scene_log_on()) log_command(run);
    it->second(run);
}

// The order is that of the hash table and therefore unspecified; a caller that needs a stable list
// has to sort it.
std::vector<std::string> cutscene_command_names() {
    std::vector<std::string> out;
    for (const auto& [name, h] : table()) out.push_back(name);
    return out;
}
