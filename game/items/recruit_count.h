// The recruit counts the field, the battles and the shops ask for.
#pragma once

// Ids with a recruit flag of exactly 1: chapter 2 counts ids 30-43, anything else 0-99.
double scr_get_total_recruits(double chapter = 0);
// Spares needed to recruit that monster type (the recruit table's count; 1 for a type it
// does not list).
double scr_recruit_count(double id);
