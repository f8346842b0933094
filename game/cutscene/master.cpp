/*
 * Holds one scene's queue of named commands and plays it across frames. scr_cutscene_make must
 * come first, since c_cmd and c_cmd_x fill the queue of the master that cutscene_master finds.
 * Each step then hands slots to scr_cutscene_commands until a command sets breakme, and counts
 * down or tests whatever wait is open before the queue may go on. A delay holder runs a single
 * command by the same interpreter without a queue, and a delaywait instance ends a custom wait
 * from outside.
 */
#include "game/cutscene/master.h"

#include <cstdio>

#include "engine/core/world.h"
#include "engine/harness/scene_log.h"
#include "game/core/view.h"
#include "game/cutscene/snapshot.h"
#include "game/text/obj_dialoguer.h"
#include "game/text/obj_writer.h"
#include "game/text/scene_watch.h"
#include "game/util/helpers.h"

// ---- Author errors ----

namespace {
// Kept inside the function so the hook is constructed on first use, even when that use comes
// during static initialisation.
CutsceneErrorHook& error_hook() {
    static CutsceneErrorHook hook;
    return hook;
}
}  // namespace

// An installed hook takes the message instead of stderr, not in addition to it.
void cutscene_author_error(const std::string& message) {
    if (error_hook()) {
        error_hook()(message);
        return;
    }
    std::fprintf(stderr, "cutscene: %s\n", message.c_str());
}

// Hands back the previous hook, so a caller can install its own for a while and then restore the
// old one.
CutsceneErrorHook set_cutscene_error_hook(CutsceneErrorHook hook) {
    CutsceneErrorHook old = std::move(error_hook());
    error_hook() = std::move(hook);
    return old;
}

// ---- The master ----

VEL_REGISTER(obj_cutscene_master) {
}

// Returns the eight table buffers to the pools that the field initialisers take from, so the next
// master can reuse the storage.
obj_cutscene_master::~obj_cutscene_master() {
    master_strings().give(command);
    for (auto* v : {&command_arg1, &command_arg2, &command_arg3, &command_arg4, &command_arg5, &command_arg6})
        master_values().give(*v);
    master_actors().give(command_actor);
}

// The pointers lead straight into the tables. They stay good while a command appends others,
// because c_cmd_x assigns into existing slots and never resizes.
std::array<const eng::Value*, 6> obj_cutscene_master::args(int s) const {
    const size_t i = size_t(s);
    return {&command_arg1[i], &command_arg2[i], &command_arg3[i], &command_arg4[i], &command_arg5[i], &command_arg6[i]};
}

void obj_cutscene_master::set_args(int s, const std::array<eng::Value, 6>& a) {
    const size_t i = size_t(s);
    command_arg1[i] = a[0];
    command_arg2[i] = a[1];
    command_arg3[i] = a[2];
    command_arg4[i] = a[3];
    command_arg5[i] = a[4];
    command_arg6[i] = a[5];
}

void scr_cutscene_master_commands_initialize(obj_cutscene_master& m) {
    for (int i = 0; i < cutscene_slots; ++i) {
        m.command[size_t(i)] = "terminate";
        m.set_args(i, {0.0, 0.0, 0.0, 0.0, 0.0, 0.0});
        m.command_actor[size_t(i)] = eng::noone;
    }
    // A count of 1 with every slot at "terminate" is the empty queue: the one slot in range is the
    // terminator.
    m.current_command = 0;
    m.maximum_command = 1;
}

void obj_cutscene_master::create() {
    visible = false;
    scr_cutscene_master_commands_initialize(*this);
}

namespace {
// The actor a speaker's name stands for: the same name, or the short one scr_speaker also takes.
bool speaks_for(const std::string& actor, const std::string& speaker) {
    // Names under three characters never match, not even equal ones. From there the first three
    // decide, so "zun" finds "zunka".
    if (speaker.size() < 3 || actor.size() < 3) return false;
    return actor == speaker || actor.compare(0, 3, speaker, 0, 3) == 0;
}
}  // namespace

// While a line of one of the scene's actors types, that actor stands in the view.
void obj_cutscene_master::check_speaker_in_view() const {
    auto* box = eng::get<obj_dialoguer>(int(mydialoguer));
    if (!box || box->active != 1) return;
    auto* w = eng::get<obj_writer>(int(box->writer));
    if (!w || w->halt != writer_halt::typing || w->msgno < 0 || w->msgno > 99) return;
    const std::string& speaker = txt::speaker_name();
    // A voice the scene has coming from outside the view, or a face change on its way.
    if (voice_offscreen == 1 || w->nstring[size_t(w->msgno)].compare(0, 3, "\\TX") == 0) return;
    bool outside = false;
    // Several slots may match the speaker. One match in view settles it with no finding; hidden,
    // fully transparent or inactive actors count neither way.
    for (size_t k = 0; k < actor_name.size(); ++k) {
        if (!speaks_for(actor_name[k], speaker)) continue;
        const eng::Instance* a = eng::world().find_active_id(int(actor_id[k]));
        if (!a || !a->visible || a->image_alpha <= 0) continue;
        double l = a->bbox_left(), t = a->bbox_top(), r = a->bbox_right(), b = a->bbox_bottom();
        // An empty bounding box is replaced by the actor's position, so the test below still has a
        // point to compare.
        if (r <= l || b <= t) l = r = a->x, t = b = a->y;
        const double vx = camerax(), vy = cameray();
        if (r >= vx && l <= vx + camerawidth() && b >= vy && t <= vy + cameraheight()) return;
        outside = true;
    }
    if (outside)
        eng::scene_check_finding("the speaker " + speaker + " types a line from outside the view: \"" +
                                 w->nstring[size_t(w->msgno)] + "\"");
}

void obj_cutscene_master::step() {
    if (eng::scene_checks_on()) check_speaker_in_view();
    if (waiting == 0) {
        int i = int(current_command);
        // The bound is read again before every command: appends made meanwhile run now.
        while (i < int(maximum_command) && i < cutscene_slots) {
            // The actor is stamped when the command runs, not when it is queued, so a selection
            // changed by one command applies to the slots after it.
            command_actor[size_t(i)] = actor_selected_id;
            CutsceneRun run{*this, this, i, command[size_t(i)], args(i), command_actor[size_t(i)],
                            msgside, zurasu, mydialoguer, mysound, master_object};
            scr_cutscene_commands(run);
            if (breakme == 1) {
                breakme = 0;
                break;
            }
            ++i;
        }
        // A break at slot 4 leaves i at 4, so the queue resumes at slot 5.
        current_command = i + 1;
    }
    // Tested after the queue in the same step, so a wait opened just now already counts this
    // frame. With cs_wait_amount 3 the timer reads 1, 2, 3 over three steps, and the next command
    // runs in the step after the third.
    if (waiting == 1) {
        if (cs_wait_amount > 0) {
            cs_wait_timer += 1;
            if (cs_wait_timer >= cs_wait_amount) {
                cs_wait_amount = 0;
                cs_wait_timer = 0;
                waiting = 0;
            }
        }
        // Ends when the writer reaches message cs_wait_box or when the box is gone; without the
        // second case a closed box would hold the scene forever. A box that exists but is not
        // active keeps the wait.
        if (cs_wait_box >= 0) {
            eng::Instance* box = eng::world().find_active_id(int(mydialoguer));
            bool done = !box;
            if (box && box->field("active").num() == 1) {
                eng::Instance* w = eng::world().find_active_id(int(box->field("writer").num()));
                if (w && w->field("msgno").num() >= cs_wait_box) done = true;
            }
            if (done) {
                cs_wait_box = -1;
                waiting = 0;
            }
        }
        if (cs_wait_dialogue == 1 && !i_ex(mydialoguer)) {
            cs_wait_dialogue = 0;
            waiting = 0;
        }
    }
    // Acted on after the commands and waits of this step, so the slots run so far have finished
    // before anything is destroyed. With kill_actors at 0 the actors outlive the master.
    if (terminate_this_frame == 1) {
        if (kill_actors == 1)
            for (double a : actor_id)
                if (eng::Instance* i = eng::world().find_active_id(int(a)); i && a >= eng::first_instance_id)
                    i->instance_destroy();
        instance_destroy();
    }
}

obj_cutscene_master* cutscene_master() { return eng::find<obj_cutscene_master>(0); }

obj_cutscene_master* scr_cutscene_make(eng::Instance& scene) {
    auto* m = eng::instance_create<obj_cutscene_master>(0, 0);
    m->master_object = scene.id;
    return m;
}

// Appends one command by overwriting the current terminator slot. With no master the call does
// nothing.
void c_cmd_x(std::string_view name, eng::Value a1, eng::Value a2, eng::Value a3, eng::Value a4,
             eng::Value a5, eng::Value a6) {
    obj_cutscene_master* m = cutscene_master();
    if (!m) return;
    // The last slot must keep its "terminate" so a run past the end stops there.
    if (m->maximum_command >= cutscene_slots) {
        cutscene_author_error("the queue is full (" + std::to_string(cutscene_slots - 1) +
                              " commands): \"" + std::string(name) + "\" dropped");
        return;
    }
    // With maximum_command at 1 the command goes into slot 0 and the count becomes 2, which leaves
    // slot 1 as the new "terminate".
    const size_t slot = size_t(m->maximum_command) - 1;
    m->command[slot] = name;
    // Moved in, not copied: a line is handed over with its storage.
    m->command_arg1[slot] = std::move(a1);
    m->command_arg2[slot] = std::move(a2);
    m->command_arg3[slot] = std::move(a3);
    m->command_arg4[slot] = std::move(a4);
    m->command_arg5[slot] = std::move(a5);
    m->command_arg6[slot] = std::move(a6);
    m->maximum_command += 1;
}

void c_cmd(std::string_view name, eng::Value a1, eng::Value a2, eng::Value a3, eng::Value a4) {
    c_cmd_x(name, std::move(a1), std::move(a2), std::move(a3), std::move(a4), 0.0, 0.0);
}

void c_waitcustom_end() {
    eng::with<obj_cutscene_master>([](obj_cutscene_master& m) {
        m.cs_wait_custom = 0;
        m.waiting = 0;
    });
}

// ---- Delayed commands ----

VEL_REGISTER(obj_cutscene_delaycmd) {
}

void obj_cutscene_delaycmd::create() {
    visible = false;
    // One frame is the shortest delay. A longer one has to be set in alarm[0] after creation,
    // since this runs as the instance is made.
    alarm[0] = 1;
}

void obj_cutscene_delaycmd::alarm_event(int n) {
    if (n != 0) return;
    if (i_ex(command_actor)) {
        // The run refers to this holder's own msgside, zurasu, mydialoguer and mysound, so a
        // command that changes them does not reach the master.
        CutsceneRun run{*this, nullptr, 0, command,
                        {&command_arg[0], &command_arg[1], &command_arg[2], &command_arg[3], &command_arg[4], &command_arg[5]},
                        command_actor,
                        msgside, zurasu, mydialoguer, mysound, master_object};
        scr_cutscene_commands(run);
    }
    instance_destroy();
}

VEL_REGISTER(obj_cutscene_delaywait) {}

void obj_cutscene_delaywait::create() {
    visible = false;
    alarm[0] = 1;
}

void obj_cutscene_delaywait::alarm_event(int n) {
    if (n != 0) return;
    eng::with<obj_cutscene_master>([](obj_cutscene_master& m) {
        // Only a custom wait is released here; a master held by a timer or a dialogue keeps
        // waiting.
        if (m.cs_wait_custom == 1) {
            m.waiting = 0;
            m.cs_wait_custom = 0;
        }
    });
    instance_destroy();
}
