// Everything a scene is written with: the master and its queue, the scene functions,
// actors and their motion, emotes, later calls, the snapshot and the screen effects.
#pragma once
#include "game/cutscene/actor.h"
#include "game/screen/scene_calls.h"
#include "game/cutscene/master.h"
#include "game/cutscene/motion.h"
#include "game/cutscene/scene_fx.h"
#include "game/cutscene/scene_functions.h"
#include "game/screen/afterimages.h"
#include "game/screen/screen_fx.h"
#include "game/cutscene/snapshot.h"
