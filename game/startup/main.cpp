// VELMORISE chapter 2.
#include <cstdio>
#include <string>

#include "engine/core/world.h"
#include "engine/harness/run.h"
#include "game/overworld/obj_mainchara.h"
#include "game/startup/startup.h"
#include "game/state/globals.h"

int main(int argc, char** argv) {
    eng::GameHooks hooks;
    hooks.name = "velmorise";
    hooks.version = "2.0";
    hooks.boot = [] { game_boot(); };
    // room, player x y (- - without one), interact, plot, fighting
    hooks.trace_line = [] {
        const eng::RoomData* rd = eng::world().room_data();
        char buf[96];
        const obj_mainchara* p = eng::find<obj_mainchara>();
        if (p)
            std::snprintf(buf, sizeof buf, " %.2f %.2f %g %g %g", double(p->x), double(p->y), double(global.interact), double(global.plot),
                          double(global.fighting));
        else
            std::snprintf(buf, sizeof buf, " - - %g %g %g", double(global.interact), double(global.plot),
                          double(global.fighting));
        return std::string(rd ? rd->name : "-") + buf;
    };
    return eng::run_main(argc, argv, hooks);
}
