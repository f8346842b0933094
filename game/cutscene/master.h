// The cutscene master: a scene fills its queue of named commands in one frame and the
// master runs them over the following frames, back to back until one waits.
#pragma once
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/instance.h"
#include "engine/core/spares.h"
#include "engine/base/value.h"

constexpr int cutscene_slots = 800;
constexpr int cutscene_actor_slots = 20;

// The queue's tables come from the last master's buffers: every scene makes a master.
#define OBJ_CUTSCENE_MASTER_FIELDS(X)                                                                   \
    X(std::vector<std::string>, command, master_strings().take(size_t(cutscene_slots), std::string("terminate"))) \
    X(std::vector<eng::Value>, command_arg1, master_values().take(size_t(cutscene_slots), eng::Value(0.0)))  \
    X(std::vector<eng::Value>, command_arg2, master_values().take(size_t(cutscene_slots), eng::Value(0.0)))  \
    X(std::vector<eng::Value>, command_arg3, master_values().take(size_t(cutscene_slots), eng::Value(0.0)))  \
    X(std::vector<eng::Value>, command_arg4, master_values().take(size_t(cutscene_slots), eng::Value(0.0)))  \
    X(std::vector<eng::Value>, command_arg5, master_values().take(size_t(cutscene_slots), eng::Value(0.0)))  \
    X(std::vector<eng::Value>, command_arg6, master_values().take(size_t(cutscene_slots), eng::Value(0.0)))  \
    X(std::vector<double>, command_actor, master_actors().take(size_t(cutscene_slots), double(eng::noone)))   \
    X(double, maximum_command, 1)                                                                       \
    X(double, current_command, 0)                                                                       \
    X(double, waiting, 0)                                                                               \
    X(double, cs_wait_amount, 0)                                                                        \
    X(double, cs_wait_timer, 0)                                                                         \
    X(double, cs_wait_box, -1)                                                                          \
    X(double, cs_wait_dialogue, 0)                                                                      \
    X(double, cs_wait_custom, 0)                                                                        \
    X(double, breakme, 0)                                                                               \
    X(double, terminate_this_frame, 0)                                                                  \
    X(double, kill_actors, 0)                                                                           \
    X(double, mydialoguer, eng::noone)                                                                  \
    X(double, master_object, eng::noone)                                                                \
    X((std::array<double, cutscene_actor_slots>), actor_id, filled_noone<cutscene_actor_slots>())       \
    X((std::array<std::string, cutscene_actor_slots>), actor_name, filled_name())                       \
    X(double, actor_selected_id, eng::noone)                                                            \
    X(double, msgside, -1)                                                                              \
    X(double, zurasu, 0)                                                                                \
    X(double, mysound, -1)                                                                              \
    X((std::array<double, 10>), save_object, filled_noone<10>())                                        \
    X(double, loadedState, 0)

class obj_cutscene_master;
inline eng::Spares<std::vector<std::string>, 1>& master_strings() {
    return eng::spares_of<obj_cutscene_master, std::vector<std::string>, 1>();
}
inline eng::Spares<std::vector<eng::Value>, 6>& master_values() {
    return eng::spares_of<obj_cutscene_master, std::vector<eng::Value>, 6>();
}
inline eng::Spares<std::vector<double>, 1>& master_actors() {
    return eng::spares_of<obj_cutscene_master, std::vector<double>, 1>();
}

class obj_cutscene_master : public eng::Instance {
    VEL_OBJECT(obj_cutscene_master, eng::Instance)
public:
    VEL_FIELDS(obj_cutscene_master, OBJ_CUTSCENE_MASTER_FIELDS)
    ~obj_cutscene_master() override;

    void create() override;
    void step() override;

    // The scene has the voice of the line typing now come from outside the view (a speaker
    // whose actor has left it): the speaker check passes over it.
    double voice_offscreen = 0;

private:
    void check_speaker_in_view() const;

public:
    void draw() override {}

    // The six arguments of one slot, where they are kept.
    std::array<const eng::Value*, 6> args(int slot) const;
    void set_args(int slot, const std::array<eng::Value, 6>& a);

private:
    template <size_t N>
    static std::array<double, N> filled_noone() {
        std::array<double, N> a;
        a.fill(eng::noone);
        return a;
    }
    static std::array<std::string, cutscene_actor_slots> filled_name() {
        std::array<std::string, cutscene_actor_slots> a;
        a.fill("noone");
        return a;
    }
};

#define OBJ_CUTSCENE_DELAYCMD_FIELDS(X)                                          \
    X(std::string, command, "none")                                              \
    X((std::array<eng::Value, 6>), command_arg, {0.0, 0.0, 0.0, 0.0, 0.0, 0.0})  \
    X(double, command_actor, eng::noone)                                         \
    X(double, master_object, eng::noone)                                         \
    X(double, msgside, -1)                                                       \
    X(double, zurasu, 0)                                                         \
    X(double, mydialoguer, eng::noone)                                           \
    X(double, mysound, -1)

// Carries one command until its countdown (alarm 0) runs out, then runs it if its actor
// still exists.
class obj_cutscene_delaycmd : public eng::Instance {
    VEL_OBJECT(obj_cutscene_delaycmd, eng::Instance)
public:
    VEL_FIELDS(obj_cutscene_delaycmd, OBJ_CUTSCENE_DELAYCMD_FIELDS)

    void create() override;
    void alarm_event(int n) override;
    void draw() override {}
};

// Releases every master held in a custom wait one frame after it is made.
class obj_cutscene_delaywait : public eng::Instance {
    VEL_OBJECT(obj_cutscene_delaywait, eng::Instance)
public:
    void create() override;
    void alarm_event(int n) override;
    void draw() override {}
};

// The master of the scene running now (one at a time), or null.
obj_cutscene_master* cutscene_master();

obj_cutscene_master* scr_cutscene_make(eng::Instance& scene);
void scr_cutscene_master_commands_initialize(obj_cutscene_master& m);
// The name is a view: commands are named by literals, many past a short string's size.
void c_cmd(std::string_view name, eng::Value a1 = 0.0, eng::Value a2 = 0.0, eng::Value a3 = 0.0,
           eng::Value a4 = 0.0);
void c_cmd_x(std::string_view name, eng::Value a1, eng::Value a2, eng::Value a3, eng::Value a4,
             eng::Value a5, eng::Value a6);
void c_waitcustom_end();

// Everything a command may touch of whoever runs it: the master for a queued slot, or a
// delay holder for its one record (then `master` is null and queue control does nothing).
struct CutsceneRun {
    eng::Instance& runner;
    obj_cutscene_master* master;
    int slot;
    // Read where the record keeps them: a message line copied for every command would ask the heap.
    const std::string& name;
    std::array<const eng::Value*, 6> arg;
    double actor;
    double& msgside;
    double& zurasu;
    double& mydialoguer;
    double& mysound;
    double master_object;
};

// Performs one command record.
void scr_cutscene_commands(CutsceneRun& run);
// Every name the interpreter knows.
std::vector<std::string> cutscene_command_names();

// Mistakes of a scene's author (an unknown command, a variable nothing has, a full queue)
// are reported here, never ignored; the test build turns them into failures.
void cutscene_author_error(const std::string& message);
using CutsceneErrorHook = std::function<void(const std::string&)>;
CutsceneErrorHook set_cutscene_error_hook(CutsceneErrorHook hook);
