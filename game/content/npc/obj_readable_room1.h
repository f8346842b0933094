// The examine zone: an invisible rectangle over furniture, posters and doors whose talk
// holds the texts of every room, picked by the zone's place, tag and how often it was read.
#pragma once
#include <string>

#include "game/overworld/interact.h"

#define OBJ_READABLE_ROOM1_FIELDS(X)                                           \
    X(double, read, 0)                                                         \
    X(double, tempvar, 0) /* a count the room's texts keep on all its zones */ \
    X(double, skip, 0)                                                         \
    X(bool, selfdestruct, false)                                               \
    X(std::string, sunborn_door, "")

class obj_readable_room1 : public obj_interactable {
    VEL_OBJECT(obj_readable_room1, obj_interactable)
public:
    VEL_FIELDS(obj_readable_room1, OBJ_READABLE_ROOM1_FIELDS)
    obj_readable_room1();
    void create() override;
    void step() override;
    void alarm_event(int n) override;
    void user_event(int n) override;
    void talk();

private:
    bool sort_depth_ = false;
};

// How a room's block ends the talk: the usual box, or it has already given control
// back (or away) itself.
enum class ZoneEnd { box, left };

// The blocks of the home, school and hospital; of the town; of the store, parlour,
// police station and lab. Each returns true and sets `end` when it holds the room.
bool examine_home(obj_readable_room1& self, ZoneEnd& end);
bool examine_town(obj_readable_room1& self, ZoneEnd& end);
bool examine_store(obj_readable_room1& self, ZoneEnd& end);
// The castle town and the cyber field.
bool examine_castletown(obj_readable_room1& self, ZoneEnd& end);
// The cyber city and the Queen's mansion.
bool examine_city(obj_readable_room1& self, ZoneEnd& end);
bool examine_mansion(obj_readable_room1& self, ZoneEnd& end);

// Adds 1 to `tempvar` of every zone of the room that `pick` accepts (null: all).
void zones_count_up(bool (*pick)(const obj_readable_room1&) = nullptr);
