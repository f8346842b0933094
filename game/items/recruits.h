// Recruits: the table of enemies that can be won over, and the counts the story tests. Rows
// land in the calling instance's fields, as the recruit pages and the cafe read them.
#pragma once
#include <string>

#include "engine/core/instance.h"
#include "game/items/recruit_count.h"

struct RecruitRow {
    double sprite = -1;
    std::string name, desc, like, dislike;
    double chapter = 0;
    eng::Value level = 0;  // one row shows the text "???"
    double attack = 0, defense = 0;
    std::string element;
    std::string dialogue;
    double placeable = 0;
    double recruitcount = 1;
    double recruitcountcurrent = 0;
};

// The row of `id` (the default row for an id the table does not know).
RecruitRow recruit_row(double id);
void scr_recruit_info(eng::Instance& self, double id);
// Mode "full", "half" or "either"; range 1 = ids 0-24, 2 = ids 30-49, otherwise 0-49.
double scr_recruits_to_array(eng::Instance& self, const std::string& mode = "full",
                             double range = 0);
void scr_recruit_info_all(eng::Instance& self, const std::string& mode);
void scr_recruit_info_all(eng::Instance& self, const std::string& mode, double range);
