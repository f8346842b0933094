// VELMORISE chapter 2.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/harness/run.h"
#include "game/devtools/dodger.h"
#include "game/devtools/explorer.h"
#include "game/devtools/visibility.h"
#include "game/overworld/obj_mainchara.h"
#include "game/startup/startup.h"
#include "game/state/globals.h"

// Fills the hooks through which the engine boots and observes the game, strips the options of
// three development tools from the arguments, and starts the engine with whichever tools are
// active. Visibility wins over the others and runs alone, while dodge and explore can run
// together. A rejected option or a failed explorer install ends with code 2 before the engine
// starts.
int main(int argc, char** argv) {
    eng::GameHooks hooks;
    hooks.name = "velmorise";
    hooks.version = "2.0";
    hooks.boot = [] { game_boot(); };
    // room, player x y (- - without one), interact, plot, fighting
    hooks.trace_line = [] {
        const eng::RoomData* rd = eng::world().room_data();
        // snprintf cuts off at the buffer's size, so an overlong line is shortened and not written
        // past the end.
        char buf[96];
        const obj_mainchara* p = eng::find<obj_mainchara>();
        if (p)
            std::snprintf(buf, sizeof buf, " %.2f %.2f %g %g %g", double(p->x), double(p->y), double(global.interact), double(global.plot),
                          double(global.fighting));
        else
            std::snprintf(buf, sizeof buf, " - - %g %g %g", double(global.interact), double(global.plot),
                          double(global.fighting));
        // The text in buf begins with a space, which separates it from the room name; a dash
        // stands in when there is no room.
        return std::string(rd ? rd->name : "-") + buf;
    };
    hooks.battle_now = [] { return global.fighting ? double(global.encounterno) : 0.0; };
    // The explorer's options are the game's own: the engine never sees them.
    std::vector<std::string> args(argv + 1, argv + argc);
    ExploreOptions explore;
    std::string err;
    if (!explore_take_options(args, explore, err)) {
        std::fprintf(stderr, "velmorise: %s\n", err.c_str());
        return 2;
    }
    DodgeOptions dodge;
    if (!dodge_take_options(args, dodge, err)) {
        std::fprintf(stderr, "velmorise: %s\n", err.c_str());
        return 2;
    }
    VisibilityOptions visibility;
    if (!visibility_take_options(args, visibility, err)) {
        std::fprintf(stderr, "velmorise: %s\n", err.c_str());
        return 2;
    }
    // The argument is only read, not removed, so the engine receives it as well.
    for (const std::string& a : args)
        if (a == "--help" || a == "-h") std::fputs(explore_usage().c_str(), stdout);
    if (visibility.active()) {
        visibility_install(visibility, hooks);
        std::vector<char*> rest{argv[0]};
        // These pointers lead into the strings of args, so args must not be changed until run_main
        // returns.
        for (std::string& a : args) rest.push_back(a.data());
        return eng::run_main(int(rest.size()), rest.data(), hooks);
    }
    if (dodge.active()) {
        dodge_install(dodge, hooks);
        // With the explorer active too, dodge is only installed here and the run is left to the
        // last lines.
        if (!explore.active()) {
            std::vector<char*> rest{argv[0]};
            for (std::string& a : args) rest.push_back(a.data());
            return dodge_finish(eng::run_main(int(rest.size()), rest.data(), hooks));
        }
    }
    if (!explore.active()) return eng::run_main(argc, argv, hooks);
    if (!explore_install(explore, hooks)) return 2;
    std::vector<char*> rest{argv[0]};
    for (std::string& a : args) rest.push_back(a.data());
    // The explorer finishes first and its result passes through dodge_finish, even when dodge is
    // not active.
    return dodge_finish(explore_finish(eng::run_main(int(rest.size()), rest.data(), hooks)));
}
