/*
 * Writes the steps of a scene as command entries: nearly every function passes a command word and
 * its values to c_cmd or c_cmd_x, and nothing moves, sounds or speaks while these calls run. What
 * depends on the game's state, such as an object's position, a sound's length, an actor's slot or
 * the language, is read during the call and goes into the queue as a fixed value. Order matters,
 * as the party moves show by putting a select before each actor's walk. The forms ending in _wait
 * add a pause as long as the action they follow. c_cmd_x is called with six values after the word
 * here, so spare places are filled with 0 or a marker.
 */
#include "game/cutscene/scene_functions.h"

#include <cmath>

#include "engine/audio/audio.h"
#include "engine/base/mathx.h"
#include "engine/core/world.h"
#include "game/state/globals.h"
#include "game/core/sound.h"
#include "game/cutscene/actor.h"
#include "game/overworld/caterpillar.h"
#include "game/overworld/obj_mainchara.h"
#include "game/text/lang.h"

using eng::Value;

namespace {
// Turns a sound's length into frames at 30 to the second, rounded to a whole frame: a length of
// 1.51 gives 45.3 and so 45. A string is first looked up by name, and anything else is read as the
// sound's number.
double sound_frames(const Value& s) {
    const double id = s.is_string() ? snd_find(s.string_ref()) : s.num();
    return std::round(eng::sound_get_length(int(id)) * 30);
}
// In English the text goes through unchanged and the key is not looked at; in another language
// only the key counts.
std::string localised(const std::string& english, const std::string& key) {
    return is_english() ? english : scr_trel_get_lang_string(key);
}
}  // namespace

// ---- Queue control ----
void c_sel(double slot) { c_cmd("select", slot); }
void c_wait(const Value& frames) { c_cmd("wait", frames); }
void c_wait_box(double n) { c_cmd("waitbox", n); }
void c_waittalk() { c_cmd("waitdialoguer"); }
void c_wait_talk() { c_cmd("waitdialoguer"); }
// The length is measured now, so the queue holds a plain number of frames and no link to the
// sound.
void c_wait_soundlength(const Value& sound) { c_cmd("wait", sound_frames(sound)); }
void c_waitcustom() { c_cmd("waitcustom"); }
void c_terminatekillactors() { c_cmd("terminatekillactors"); }
void c_delaycmd(double delay, const std::string& name, const Value& a1) { c_cmd("delaycmd", delay, name, a1); }
// The delay, the name and four values make up the six places of c_cmd_x.
void c_delaycmd4(double delay, const std::string& name, const Value& a1, const Value& a2, const Value& a3,
                 const Value& a4) {
    c_cmd_x("delaycmd", delay, name, a1, a2, a3, a4);
}
// Developer facilities, off in the game.
void c_saveload(const std::string&) {}
void c_instant(double) {}

// ---- Messages ----
void c_msgset(double n, const std::string& text) { c_cmd("msgset", n, text); }
void c_msgnext(const std::string& text) { c_cmd("msgnext", text); }
void c_msgsetloc(double n, const std::string& english, const std::string& key) {
    c_cmd("msgset", n, localised(english, key));
}
void c_msgnextloc(const std::string& english, const std::string& key) { c_cmd("msgnext", localised(english, key)); }
void c_facenext(const std::string& name, const Value& expression) { c_cmd("msgfacenext", name, expression); }
// The flag travels as the number 1 or 0.
void c_voice_offscreen(bool on) { c_cmd("voiceoffscreen", on ? 1.0 : 0.0); }
void c_msgface(const std::string& name, double n, const Value& expression) { c_cmd("msgface", name, n, expression); }
void c_speaker(const std::string& name) { c_cmd("speaker", name); }
// -2 fills the place where c_fefc names a character.
void c_fe(double expression) { c_cmd("fe", expression, -2.0); }
void c_fefc(double expression, double character) { c_cmd("fe", expression, character); }
void c_msc(double id) { c_cmd("msc", id); }
void c_msgside(const std::string& word) { c_cmd("msgside", word); }
// Shares the msgside command with c_msgside. Exactly 1 switches it on, and any other number sends
// the off word.
void c_msgzurasu(double on) { c_cmd("msgside", on == 1 ? "zurasuon" : "zurasuoff"); }
void c_talk() { c_cmd("talk"); }
// The wait has to follow the talk, as it is meant for the dialogue the talk opens.
void c_talk_wait() {
    c_cmd("talk");
    c_cmd("waitdialoguer");
}

// ---- Actor placement and motion ----
void c_setxy(double x, double y) { c_cmd("setxy", x, y); }
void c_addxy(double dx, double dy) { c_cmd("addxy", dx, dy); }
void c_walk(const std::string& letter, double speed, double frames) { c_cmd("walk", letter, speed, frames); }
// The walk entry does not carry a pause of its own, so the same frame count is queued again as a
// wait.
void c_walk_wait(const std::string& letter, double speed, double frames) {
    c_cmd("walk", letter, speed, frames);
    c_cmd("wait", frames);
}
void c_walkdirect(double x, double y, double frames) { c_cmd("walkdirect", x, y, frames); }
void c_walkdirect_wait(double x, double y, double frames) {
    c_cmd("walkdirect", x, y, frames);
    c_cmd("wait", frames);
}
// The goal is worked out here: an object at (100, 80) with dx 20 and dy 0 queues a walk to (120,
// 80). If the object moves before the entry runs, the actor still goes to the old spot.
void c_walktoobject(const eng::Instance& t, double dx, double dy, double frames) {
    c_cmd("walkdirect", t.x + dx, t.y + dy, frames);
}
void c_walktoobject_wait(const eng::Instance& t, double dx, double dy, double frames) {
    c_walktoobject(t, dx, dy, frames);
    c_cmd("wait", frames);
}
// The delayed command's word and values are packed inside delaycmd, and the last 0 only fills the
// sixth place.
void c_delaywalk(double delay, const std::string& letter, double speed, double frames) {
    c_cmd_x("delaycmd", delay, "walk", letter, speed, frames, 0.0);
}
void c_delaywalkdirect(double delay, double x, double y, double frames) {
    c_cmd_x("delaycmd", delay, "walkdirect", x, y, frames, 0.0);
}
void c_delaywalktoobject(double delay, const eng::Instance& t, double dx, double dy, double frames) {
    c_cmd_x("delaycmd", delay, "walkdirect", t.x + dx, t.y + dy, frames, 0.0);
}
// The pause has to cover the delay as well as the walk: a delay of 10 and a walk of 30 frames
// queue a wait of 40.
void c_delaywalktoobject_wait(double delay, const eng::Instance& t, double dx, double dy, double frames) {
    c_delaywalktoobject(delay, t, dx, dy, frames);
    c_cmd("wait", delay + frames);
}

// Walks the party's actors to where the player and the followers stand now. The player's actor is
// looked up by name, and a slot below 0 counts as not found, so nothing is queued for it.
void c_actormoveparty(double frames) {
    const double vr = scr_findactor("vrell");
    if (vr >= 0)
        if (obj_mainchara* p = eng::find<obj_mainchara>(0)) {
            c_cmd("select", vr);
            c_cmd("walkdirect", p->x.get(), p->y.get(), frames);
        }
    // Followers are matched to actors by name, so their order in cinstance need not be the order
    // of the slots. An empty place, or a follower with no actor in the scene, is skipped without
    // stopping the other one.
    for (int k = 0; k < 2; ++k) {
        auto* c = eng::get<obj_caterpillarchara>(eng::to_int(global.cinstance[size_t(k)]));
        if (!c) continue;
        const double slot = scr_findactor(c->name);
        if (slot < 0) continue;
        c_cmd("select", slot);
        c_cmd("walkdirect", c->x.get(), c->y.get(), frames);
    }
}

// Works with fixed slots instead of names: the player's actor must be in slot 0, and the
// followers' actors must come after it in the order of cinstance.
void c_actormoveparty_single(double n, double frames) {
    if (n == 0) {
        if (obj_mainchara* p = eng::find<obj_mainchara>(0)) {
            c_cmd("select", 0.0);
            c_cmd("walkdirect", p->x.get(), p->y.get(), frames);
        }
        return;
    }
    // Slot k + 1 is follower k's actor, for every follower the party can have.
    if (!(n >= 1 && n <= double(global.cinstance.size())) || n != std::floor(n)) return;
    // For n = 2 this reads cinstance[1] and selects slot 2. The check above has to come first,
    // because n - 1 is used as an index and must be whole and inside the array.
    if (auto* c = eng::get<obj_caterpillarchara>(eng::to_int(global.cinstance[size_t(n - 1)]))) {
        c_cmd("select", n);
        c_cmd("walkdirect", c->x.get(), c->y.get(), frames);
    }
}

void c_jump(double x, double y, double jumpspeed, double frames) { c_cmd("jump", x, y, jumpspeed, frames); }
void c_jump_in_place(double jumpspeed, double frames) { c_cmd("jumpinplace", jumpspeed, frames); }
void c_jump_sprite(double x, double y, double jumpspeed, double frames, double jumpsprite, double landsprite) {
    c_cmd_x("jumpsprite", x, y, jumpspeed, frames, jumpsprite, landsprite);
}
void c_stickto(double instance, double relativedepth) { c_cmd("stick", "on", instance, relativedepth); }
void c_stickto_stop() { c_cmd("stick", "off"); }

// One step: frame 1 is held for 15 frames, with the sound on. With a count of 1 the loop in
// c_shakestep_x does not run, so the interval of 0 has no effect.
void c_shakestep(double dx, double dy) { c_shakestep_x(dx, dy, 15, 0, 1, 1); }

// The first step is queued directly and the others as delayed commands, all counted from the same
// moment. With down 5, interval 10 and count 3, frame 1 shows at 0, 10 and 20 and frame 0 returns
// at 5, 15 and 25. Keep down below interval, or one step's return to frame 0 falls inside the next
// step.
void c_shakestep_x(double dx, double dy, double down, double interval, double count, double sound) {
    // Automatic walking is switched off so that it does not fight over the image frame; it is not
    // switched on again here.
    c_cmd("autowalk", 0.0);
    c_cmd("imageindex", 1.0);
    c_cmd("addxy", dx, dy);
    if (sound == 1) c_cmd("var", 0.0, "stepsound", 1.0);
    c_cmd("delaycmd", down, "imageindex", 0.0);
    c_cmd("shakeobj");
    // Starts at 1 because step 0 is already queued above. A fraction in count is dropped, and a
    // count of 1 or less leaves just that first step.
    for (int k = 1; k < int(count); ++k) {
        const double at = k * interval;
        c_cmd("delaycmd", at, "imageindex", 1.0);
        c_cmd_x("delaycmd", at, "addxy", dx, dy, 0.0, 0.0);
        if (sound == 1) c_cmd_x("delaycmd", at, "var", 0.0, "stepsound", 1.0, 0.0);
        c_cmd("delaycmd", at, "shakeobj");
        c_cmd("delaycmd", at + down, "imageindex", 0.0);
    }
}

// ---- Actor look and behaviour ----
void c_facing(const Value& value) { c_cmd("facing", value); }
void c_delayfacing(double delay, const std::string& letter) { c_cmd("delaycmd", delay, "facing", letter); }
void c_spin(double speed) { c_cmd("spin", speed); }
void c_sprite(double sprite) { c_cmd("sprite", sprite); }
void c_specialsprite(double n) { c_cmd("specialsprite", n); }
void c_visible(double on) { c_cmd("visible", on); }
void c_imagespeed(double speed) { c_cmd("imagespeed", speed); }
void c_imageindex(double frame) { c_cmd("imageindex", frame); }
void c_animate(double first, double last, double speed) { c_cmd("animate", first, last, speed); }
void c_flip(const std::string& axis) { c_cmd("flip", axis); }
void c_halt() { c_cmd("halt"); }
void c_autowalk(double on) { c_cmd("autowalk", on); }
void c_autofacing(double on) { c_cmd("autofacing", on); }
void c_autodepth(double on) { c_cmd("autodepth", on); }
void c_depth(double depth) { c_cmd("depth", depth); }
void c_depthobject(double instance, double offset) { c_cmd("depthobject", instance, offset); }
// The short forms fill in 30 frames and no sideways offset, so the emote entry has the same three
// values whichever form is used.
void c_emote() { c_cmd("emote", "!", 30.0, 0.0); }
void c_emote(const std::string& kind) { c_cmd("emote", kind, 30.0, 0.0); }
void c_emote(const std::string& kind, double frames) { c_cmd("emote", kind, frames, 0.0); }
void c_emote(const std::string& kind, double frames, double xoffset) { c_cmd("emote", kind, frames, xoffset); }
void c_shakeobj() { c_cmd("shakeobj"); }
void c_actortoobject(const Value& object_type) { c_cmd("actortoobject", object_type); }
// A sprite of 0 means leave that direction alone: no entry is queued for it, and the actor keeps
// what it had.
void c_actorsetsprites(double actor, double up, double right, double down, double left) {
    if (up != 0) c_cmd("var", actor, "usprite", up);
    if (right != 0) c_cmd("var", actor, "rsprite", right);
    if (down != 0) c_cmd("var", actor, "dsprite", down);
    if (left != 0) c_cmd("var", actor, "lsprite", left);
}

// ---- Camera, screen, sound and music ----
void c_pan(double x, double y, double frames) { c_cmd("pan", x, y, frames); }
void c_pan_wait(double x, double y, double frames) {
    c_cmd("pan", x, y, frames);
    c_cmd("wait", frames);
}
void c_panspeed(double dx, double dy, double frames) { c_cmd("panspeed", dx, dy, frames); }
void c_panspeed_wait(double dx, double dy, double frames) {
    c_cmd("panspeed", dx, dy, frames);
    c_cmd("wait", frames);
}
void c_panobj(double instance, double frames) { c_cmd("panobj", instance, frames); }
void c_pannable(double on) { c_cmd("pannable", on); }
void c_fadeout(double frames) { c_cmd("fadeout", frames); }
// A fade in is the fadeout command with the frames negated, so 20 is queued as -20.
void c_fadein(double frames) { c_cmd("fadeout", -frames); }
void c_fadeout_color(double frames, double colour) { c_cmd("fadeout", frames, colour); }
void c_shake() { c_cmd("shake"); }
void c_shakex(double xamount, double yamount, double speed) { c_cmd("shakex", xamount, yamount, speed); }
void c_soundplay(const Value& sound) { c_cmd("soundplay", sound); }
void c_soundplay_x(const Value& sound, double volume, double pitch) { c_cmd("soundplay", sound, volume, pitch); }
// The play entry keeps the sound as it was given, name or number; only the wait needs the length.
void c_soundplay_wait(const Value& sound) {
    c_cmd("soundplay", sound);
    c_cmd("wait", sound_frames(sound));
}
void c_mus(const std::string& sub) { c_cmd("mus", sub); }
void c_mus2(const std::string& sub, const Value& a, const Value& b) { c_cmd("mus", sub, a, b); }

// ---- Variables, scripts, instances, the party ----
void c_var(const std::string& name, const Value& value) { c_cmd("var", 0.0, name, value); }
void c_var_instance(double instance, const std::string& name, const Value& value) {
    c_cmd("var", instance, name, value);
}
void c_var_lerp(const std::string& name, const Value& from, double to, double frames, double ease) {
    c_cmd_x("var", 0.0, name, from, to, frames, ease);
}
void c_var_lerp_instance(double instance, const std::string& name, const Value& from, double to, double frames) {
    c_cmd_x("var", instance, name, from, to, frames, 0.0);
}
void c_var_lerp_instance(double instance, const std::string& name, const Value& from, double to, double frames,
                         double ease) {
    c_cmd_x("var", instance, name, from, to, frames, ease);
}
// Ease and direction share one place, as text: the number is written out and the direction word is
// joined on behind it. Whoever reads this entry must accept a string there as well as a plain
// number.
void c_var_lerp_instance(double instance, const std::string& name, const Value& from, double to, double frames,
                         double ease, const std::string& direction) {
    c_cmd_x("var", instance, name, from, to, frames, eng::number_to_string(ease) + direction);
}
// The 0 keeps the name and value in the same places as in the var command.
void c_globalvar(const std::string& name, const Value& value) { c_cmd("globalvar", 0.0, name, value); }

namespace {
// Marks a script argument that was not given. An argument that really is -3.14 would be queued
// just like an absent one, so scenes must not pass it.
constexpr double missing = -3.14;
}
void c_script_instance(double target, const Value& script, double rate) {
    c_cmd_x("script", target, script, rate, missing, missing, missing);
}
void c_script_instance(double target, const Value& script, double rate, const Value& s1) {
    c_cmd_x("script", target, script, rate, s1, missing, missing);
}
void c_script_instance(double target, const Value& script, double rate, const Value& s1, const Value& s2) {
    c_cmd_x("script", target, script, rate, s1, s2, missing);
}
void c_script_instance(double target, const Value& script, double rate, const Value& s1, const Value& s2,
                       const Value& s3) {
    c_cmd_x("script", target, script, rate, s1, s2, s3);
}
// Stopping uses the same command with -10 in the place of the rate, so that number is not free as
// a rate for starting.
void c_script_instance_stop(double target, const Value& script) { c_cmd("script", target, script, -10.0); }
void c_instance(double x, double y, const Value& object_type) { c_cmd("instancecreate", x, y, object_type); }
void c_arg_objectxy(double instance, double dx, double dy) { c_cmd("arg_objectxy", instance, dx, dy); }
void c_actortovrell() { c_cmd("actortovrell"); }
void c_actortocaterpillar() { c_cmd("actortocaterpillar"); }
