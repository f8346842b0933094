// VELMORISE chapter 2.
#include "engine/harness/run.h"
#include "game/startup/startup.h"

int main(int argc, char** argv) {
    eng::GameHooks hooks;
    hooks.name = "velmorise";
    hooks.version = "2.0";
    hooks.boot = [] { game_boot(); };
    return eng::run_main(argc, argv, hooks);
}
