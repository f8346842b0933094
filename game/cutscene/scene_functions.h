// The calls scenes are written in: each appends one or a few commands to the master's
// queue (nothing when no master exists). Texts are localised when called.
#pragma once
#include <string>

#include "engine/core/instance.h"
#include "engine/base/value.h"
#include "game/cutscene/master.h"
#include "game/text/msg.h"

// ---- Queue control ----
void c_sel(double slot);
// Returns at once: the pause is an entry in the queue, and the statements after this call run
// straight away.
void c_wait(const eng::Value& frames);
void c_wait_box(double n);
void c_waittalk();
// Queues the same command as c_waittalk, so either may be used.
void c_wait_talk();
// The sound by number or by name.
void c_wait_soundlength(const eng::Value& sound);
void c_waitcustom();
void c_terminatekillactors();
// The name is a command word of the queue, such as "facing" in c_delayfacing, and not the name of
// one of these functions.
void c_delaycmd(double delay, const std::string& name, const eng::Value& a1);
// All four values must be given; pass 0 for places the command does not use, as c_delaywalk does.
void c_delaycmd4(double delay, const std::string& name, const eng::Value& a1, const eng::Value& a2, const eng::Value& a3, const eng::Value& a4);
void c_saveload(const std::string& mode);
void c_instant(double flag);

// ---- Messages ----
void c_msgset(double n, const std::string& text);
void c_msgnext(const std::string& text);
void c_msgsetloc(double n, const std::string& english, const std::string& key);
void c_msgnextloc(const std::string& english, const std::string& key);
// "~1", "~2" ... of the format take the values in turn; the -loc forms take the key last and
// use its text as the format outside English.
template <class... A>
void c_msgsetsub(double n, const std::string& format, const A&... args) {
    // The values are put into the text before it is queued. A counter that is 3 now shows as 3,
    // even if it has changed by the time the line is spoken.
    c_msgset(n, stringsetsub(format, args...));
}
template <class... A>
void c_msgnextsub(const std::string& format, const A&... args) {
    c_msgnext(stringsetsub(format, args...));
}
// With the format "~1 of ~2" a call passes two values and then the key, three arguments after the
// format. Leaving out the key would make the last value be taken for it.
template <class... A>
void c_msgsetsubloc(double n, const std::string& format, const A&... args_then_key) {
    c_msgset(n, stringsetsubloc(format, args_then_key...));
}
template <class... A>
void c_msgnextsubloc(const std::string& format, const A&... args_then_key) {
    c_msgnext(stringsetsubloc(format, args_then_key...));
}
void c_facenext(const std::string& name, const eng::Value& expression);
// The lines from here on are voiced from outside the view (the speaker's actor has left it, as
// the scene means); false brings the speaker check back.
void c_voice_offscreen(bool on);
// The name comes before the number here, while c_msgset takes the number first.
void c_msgface(const std::string& name, double n, const eng::Value& expression);
void c_speaker(const std::string& name);
void c_fe(double expression);
// Like c_fe, but names the character whose expression is meant.
void c_fefc(double expression, double character);
void c_msc(double id);
void c_msgside(const std::string& word);
void c_msgzurasu(double on);
void c_talk();
void c_talk_wait();

// ---- Actor placement and motion ----
void c_setxy(double x, double y);
void c_addxy(double dx, double dy);
void c_walk(const std::string& letter, double speed, double frames);
void c_walk_wait(const std::string& letter, double speed, double frames);
void c_walkdirect(double x, double y, double frames);
void c_walkdirect_wait(double x, double y, double frames);
// The target is read only during the call and not kept, so it may be destroyed before the actor
// gets there.
void c_walktoobject(const eng::Instance& target, double dx, double dy, double frames);
void c_walktoobject_wait(const eng::Instance& target, double dx, double dy, double frames);
void c_delaywalk(double delay, const std::string& letter, double speed, double frames);
void c_delaywalkdirect(double delay, double x, double y, double frames);
void c_delaywalktoobject(double delay, const eng::Instance& target, double dx, double dy, double frames);
void c_delaywalktoobject_wait(double delay, const eng::Instance& target, double dx, double dy, double frames);
// Call it while the player and followers already stand where the actors should end. It leaves the
// last actor it found selected, so use c_sel before giving commands to another one.
void c_actormoveparty(double frames);
// 0 is the player, 1 the first follower and so on. A number out of range or with a fraction, or a
// follower who does not exist, queues nothing. Otherwise the chosen actor stays selected
// afterwards.
void c_actormoveparty_single(double n, double frames);
void c_jump(double x, double y, double jumpspeed, double frames);
void c_jump_in_place(double jumpspeed, double frames);
void c_jump_sprite(double x, double y, double jumpspeed, double frames, double jumpsprite, double landsprite);
void c_stickto(double instance, double relativedepth);
void c_stickto_stop();
void c_shakestep(double dx, double dy);
// down is how long the step frame is held, interval the frames from one step to the next, and
// count the number of steps including the first. The offset is added at every step, so dx 2 with
// count 3 moves the actor 6 in total. No wait is queued.
void c_shakestep_x(double dx, double dy, double down, double interval, double count, double sound);

// ---- Actor look and behaviour ----
void c_facing(const eng::Value& value);
void c_delayfacing(double delay, const std::string& letter);
void c_spin(double speed);
void c_sprite(double sprite);
void c_specialsprite(double n);
void c_visible(double on);
void c_imagespeed(double speed);
void c_imageindex(double frame);
void c_animate(double first, double last, double speed);
void c_flip(const std::string& axis);
void c_halt();
void c_autowalk(double on);
void c_autofacing(double on);
void c_autodepth(double on);
void c_depth(double depth);
void c_depthobject(double instance, double offset);
void c_emote();
void c_emote(const std::string& kind);
void c_emote(const std::string& kind, double frames);
void c_emote(const std::string& kind, double frames, double xoffset);
void c_shakeobj();
void c_actortoobject(const eng::Value& object_type);
// The sprites go clockwise from up: up, right, down, left.
void c_actorsetsprites(double actor, double up, double right, double down, double left);

// ---- Camera, screen, sound and music ----
void c_pan(double x, double y, double frames);
void c_pan_wait(double x, double y, double frames);
void c_panspeed(double dx, double dy, double frames);
void c_panspeed_wait(double dx, double dy, double frames);
void c_panobj(double instance, double frames);
void c_pannable(double on);
void c_fadeout(double frames);
void c_fadein(double frames);
void c_fadeout_color(double frames, double colour);
void c_shake();
void c_shakex(double xamount, double yamount, double speed);
void c_soundplay(const eng::Value& sound);
// The pitch reaches only the play command. c_wait_soundlength takes no pitch, so a wait queued
// after this is the same length at any pitch.
void c_soundplay_x(const eng::Value& sound, double volume, double pitch);
void c_soundplay_wait(const eng::Value& sound);
void c_mus(const std::string& sub);
void c_mus2(const std::string& sub, const eng::Value& a, const eng::Value& b);

// ---- Variables, scripts, instances, the party ----
void c_var(const std::string& name, const eng::Value& value);
void c_var_instance(double instance, const std::string& name, const eng::Value& value);
// from is a Value while to is a plain number, so only the starting point can be something other
// than a number.
void c_var_lerp(const std::string& name, const eng::Value& from, double to, double frames, double ease = 0);
// Same as the next form with an ease of 0.
void c_var_lerp_instance(double instance, const std::string& name, const eng::Value& from, double to, double frames);
void c_var_lerp_instance(double instance, const std::string& name, const eng::Value& from, double to, double frames,
                         double ease);
void c_var_lerp_instance(double instance, const std::string& name, const eng::Value& from, double to, double frames,
                         double ease, const std::string& direction);
void c_globalvar(const std::string& name, const eng::Value& value);
void c_script_instance(double target, const eng::Value& script, double rate);
void c_script_instance(double target, const eng::Value& script, double rate, const eng::Value& s1);
void c_script_instance(double target, const eng::Value& script, double rate, const eng::Value& s1, const eng::Value& s2);
// Three arguments are the most a queued script can take, since target, script and rate use the
// other three places.
void c_script_instance(double target, const eng::Value& script, double rate, const eng::Value& s1, const eng::Value& s2, const eng::Value& s3);
// Give the same target and script as at the start, as these are all the stop entry has to name the
// running script by.
void c_script_instance_stop(double target, const eng::Value& script);
void c_instance(double x, double y, const eng::Value& object_type);
void c_arg_objectxy(double instance, double dx, double dy);
void c_actortovrell();
void c_actortocaterpillar();
