/*
 * Builds the table of room index and id pairs once, on first use, and searches it from the start
 * in either direction; for chapter 2 a saved id's room is also checked against a list of valid
 * rooms.
 */
#include "game/core/room_ids.h"

#include <cmath>

#include "game/state/globals.h"

scr_room_record scr_room(int index, int id) { return {index, id}; }

std::vector<scr_room_record> scr_get_room_list() {
    std::vector<scr_room_record> list;
    list.reserve(277);
    // The nine front rooms are taken out of the running sequence.
    static const int front[9] = {271, 225, 200, 199, 275, 273, 276, 272, 274};
    for (int k = 0; k < 9; ++k) list.push_back(scr_room(front[k], 20001 + k));
    for (int i = 0; i <= 198; ++i) list.push_back(scr_room(i, i + 20010));
    // Indices 199, 200 and 225 sit in the front list, so the added number drops at each gap and
    // the ids run on: 198 has 20208 and 201 has 20209.
    for (int i = 201; i <= 224; ++i) list.push_back(scr_room(i, i + 20008));
    for (int i = 226; i <= 270; ++i) list.push_back(scr_room(i, i + 20007));
    return list;
}

static const std::vector<scr_room_record>& table() {
    static const std::vector<scr_room_record> t = scr_get_room_list();
    return t;
}

int scr_get_room_by_id(double id) {
    // In chapter 2 an id of 10 becomes 20010, which is room 0.
    if (id < 10000) id += global.chapter * 10000;
    for (const auto& r : table())
        if (r.room_id == id) return r.room_index;
    return 0;
}

int scr_get_id_by_room_index(double index) {
    for (const auto& r : table())
        if (r.room_index == index) return r.room_id;
    return 0;
}

const std::vector<int>& scr_valid_rooms_ch2() {
    static const std::vector<int> v = {18,  61,  62,  75,  78,  83,  89,  112, 115, 126,
                                       121, 128, 133, 152, 157, 187, 193, 171, 196, 199};
    return v;
}

int scr_get_valid_room(double chapter, double id) {
    int index = scr_get_room_by_id(id);
    if (chapter != 2) return index;
    auto valid = [](int idx) {
        // An index outside the table has id 0, which no listed room has, so index + 1 may run past
        // the end. Id 20027 is room 17, not listed, and gives 18.
        int sid = scr_get_id_by_room_index(idx);
        for (int v : scr_valid_rooms_ch2())
            if (scr_get_id_by_room_index(v) == sid) return true;
        return false;
    };
    if (valid(index)) return index;
    if (valid(index + 1)) return index + 1;
    return index;
}
