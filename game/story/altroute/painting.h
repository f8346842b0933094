// Scenery of the side routes: the salesman's painting, which takes the Queen's place on the
// transformed hall's walls when the alternate route reaches the mansion and now and then shows
// a rarer picture, and the flower king, which only stands where a room puts it.
#pragma once
#include "engine/core/instance.h"

class obj_jubbertpainting : public eng::Instance {
    VEL_OBJECT(obj_jubbertpainting, eng::Instance)
public:
    obj_jubbertpainting();
    void create() override;
};

class obj_flowerking : public eng::Instance {
    VEL_OBJECT(obj_flowerking, eng::Instance)
public:
    obj_flowerking();
    void create() override;
};

namespace altroute {
// Hangs the salesman's painting wherever the Queen's portraits hang in the room, one more red
// portrait's place included, and takes the portraits down.
void hang_salesman_paintings();
}  // namespace altroute
