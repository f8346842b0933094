// Two small mansion rooms furnished on entry: the dining room's two butlers by the table,
// and the projection room's three butlers watching the film, with the screen to examine.
#pragma once
#include "engine/core/instance.h"

class obj_ch2_room_mansion_dining : public eng::Instance {
    VEL_OBJECT(obj_ch2_room_mansion_dining, eng::Instance)
public:
    void create() override;
    void draw() override {}
};

class obj_ch2_room_mansion_projection : public eng::Instance {
    VEL_OBJECT(obj_ch2_room_mansion_projection, eng::Instance)
public:
    void create() override;
    void draw() override {}
};
