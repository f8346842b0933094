// Field menus: the services other areas call.
#pragma once
#include "game/menus/recruits.h"
