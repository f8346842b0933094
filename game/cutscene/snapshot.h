// The developer's scene snapshot: saves a running scene's state and restores it, so a long
// scene can be replayed from a saved stage. The game never queues it (debug mode is off).
#pragma once
#include "game/core/gamestart.h"
#include "game/cutscene/master.h"

// 1 while a master exists whose snapshot has just been restored.
double scr_cutscene_loaded();
void scr_cutscene_savestate(obj_cutscene_master& m);
void scr_cutscene_loadstate(obj_cutscene_master& m);
void scr_instance_save_local_vars(eng::Instance& self);
void scr_instance_load_local_vars(eng::Instance& self);
inline void scr_save_global_vars() {}
