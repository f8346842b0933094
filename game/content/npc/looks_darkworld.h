// The dark world's look rules of the talkables, run by their creation after the home
// town's (the rooms never overlap).
#pragma once
#include "game/content/npc/obj_npc_facing.h"
#include "game/content/npc/obj_npc_room_animated.h"
#include "game/content/npc/obj_npc_sign.h"
#include "game/content/npc/obj_readable_room1.h"

void npc_sign_looks_darkworld(obj_npc_sign& self);
void npc_animated_looks_darkworld(obj_npc_room_animated& self);
void npc_facing_looks_darkworld(obj_npc_facing& self);
void zone_looks_darkworld(obj_readable_room1& self);
// The two rooms whose zones keep re-sorting their depth as things move about them.
bool zone_sorts_its_depth();
