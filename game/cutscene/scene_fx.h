// What scenes use besides the queue: emote bubbles, and scripts called later, once or
// again and again, always as the instance that asked.
#pragma once
#include <string>
#include <vector>

#include "engine/core/instance.h"
#include "engine/base/value.h"

// The alert bubble over a character; gone when alarm 0 runs out.
class obj_excblcon : public eng::Instance {
    VEL_OBJECT(obj_excblcon, eng::Instance)
public:
    void create() override;
    void alarm_event(int n) override;
    void step() override;
};

// "!", "?" or "..." over the caller for `frames` frames; the offset shifts it sideways.
void scr_emote(eng::Instance& self, const std::string& kind, double frames);
void scr_emote(eng::Instance& self, const std::string& kind, double frames, double xoffset);

// A script that scenes may call later or repeatedly: run as `self` with its arguments.
using scene_script = void (*)(eng::Instance& self, const std::vector<eng::Value>& args);
// Registers a script under its name; returns its reference for queues and requests.
eng::Value script_register(const std::string& name, scene_script fn);
// The reference of a registered script (undefined when none has that name).
eng::Value script_ref(const std::string& name);
// Runs a script reference (or a script named by a text); false when it names none.
bool script_execute(const eng::Value& script, eng::Instance& self, const std::vector<eng::Value>& args);

#define OBJ_SCRIPT_DELAYED_FIELDS(X)                                                      \
    X(eng::Value, script, -1.0)                                                           \
    X(double, target, -1)                                                                 \
    X(std::vector<eng::Value>, script_arg, std::vector<eng::Value>(13, eng::Value(0.0)))  \
    X(double, arg_count, 0)                                                               \
    X(double, constant, 0)                                                                \
    X(double, rate, 1)                                                                    \
    X(double, max_time, 0)                                                                \
    X(double, timer, 999)                                                                 \
    X(double, totaltimer, 0)

class obj_script_delayed : public eng::Instance {
    VEL_OBJECT(obj_script_delayed, eng::Instance)
public:
    VEL_FIELDS(obj_script_delayed, OBJ_SCRIPT_DELAYED_FIELDS)

    void create() override;
    void alarm_event(int n) override;
    void step() override;
    void user_event(int n) override;
    void draw() override {}
};

double scr_script_delayed(eng::Instance& self, const eng::Value& script, double delay,
                          std::vector<eng::Value> args = {});
double scr_script_repeat(eng::Instance& self, const eng::Value& script, double maxtime, double rate,
                         std::vector<eng::Value> args = {});
void scr_script_repeat_stop(eng::Instance& self);
