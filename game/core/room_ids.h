// Stable room ids: saves store these, never the engine's room index.
#pragma once
#include <vector>

struct scr_room_record {
    int room_index = 0;
    int room_id = 0;
};

scr_room_record scr_room(int index, int id);
// All 277 records in ascending id order.
std::vector<scr_room_record> scr_get_room_list();
// Room index of a stable id (ids below 10000 are chapter-relative); 0 when unknown.
int scr_get_room_by_id(double id);
// Stable id of a room index; 0 when the index is not in the table.
int scr_get_id_by_room_index(double index);
// The room a saved id is shown and loaded as: itself when a valid save room, else the next
// room when that one is, else itself.
int scr_get_valid_room(double chapter, double id);
// Chapter 2's valid save rooms, by room index.
const std::vector<int>& scr_valid_rooms_ch2();
