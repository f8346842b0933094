/*
 * Answers what the recruit screens and scripts ask about recruited monsters, by joining a fixed
 * table with progress kept in the global flags. The flag at 600 plus the id is 0 for none, a
 * fraction for partial progress and 1 for a full recruit. recruit_row merges table and flag for
 * one id, and list_recruits picks ids by their flags. The script functions then copy these results
 * into fields of the calling instance, either as single values or as parallel arrays with one
 * entry per recruit.
 */
#include "game/items/recruits.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/sprite_index.h"
#include "engine/base/random.h"
#include "game/state/globals.h"
#include "game/items/item_tables.h"
#include "game/text/msg.h"

namespace {

// Id 30 keeps its progress in flag 630.
constexpr int recruit_flag_base = 600;

struct Text {
    const char* text;
    const char* key;
};
// Builds the text key from the literal id and part number: id 30, part 4 ends in "line_30_4". Both
// must be written as plain numbers, because the macro pastes their spelling into the key.
#define RT(id, k, text) \
    Text { text, "scr_recruit_info_slash_scr_recruit_info_line_" #id "_" #k }

// Filled by position through RR, so a change in the order of these fields must be matched there.
struct Row {
    int id;
    const char* sprite;
    Text name;
    double chapter;
    const char* level;  // a number, or "???"
    double attack, defense;
    Text element, like, dislike, desc, dialogue;
    double needed, placeable;
};
// Takes the two numbers before the long texts but stores them last, as Row wants. Part numbers run
// 0 name, 1 element, 2 like, 3 dislike, 4 description, 5 dialogue; changing one changes the key
// its text is looked up by.
#define RR(id, spr, name, ch, lv, at, df, el, like, dislike, need, place, desc, line)          \
    Row {                                                                                     \
        id, spr, RT(id, 0, name), ch, lv, at, df, RT(id, 1, el), RT(id, 2, like),             \
            RT(id, 3, dislike), RT(id, 4, desc), RT(id, 5, line), need, place                 \
    }

// Ids must be unique, since the lookup returns the first match. The count before the placeable
// number must not be 0, because progress is worked out by dividing by it.
const Row rows[] = {
    RR(5, "spr_gemlit_idle", "Gemlit", 1, "2", 4, 5, "JEWEL", "Shiny Things", "Effort", 1, 1,
       "A living gem that sparkles whenever it is told it is pretty.",
       "* One sparkling water^1, extra sparkle./%"),
    RR(6, "spr_thumpa_idle", "Thumpa", 1, "2", 4, 5, "HEART", "Lip Gloss", "Drama", 1, 1,
       "A bouncy heart who is always looking for the next big feeling.",
       "* (It's sipping a pink soda through two straws.)/%"),
    RR(11, "spr_stubbet_idle", "Stubbet", 1, "3", 4, 5, "ORDER", "Sleeping", "Moving Backwards", 1, 1,
       "A square little soldier who keeps to its lane and its nap schedule.",
       "* (It's asleep over a warm glass of milk.)/%"),
    RR(13, "spr_dustle_idle", "Dustle", 1, "4", 4, 5, "RABBIT:DUST", "Dusty Places", "Vacuum", 1, 1,
       "A fluffy bunny of dust that leaves a small cloud wherever it hops.",
       "* (It's nibbling on a dry biscuit. Crumbs everywhere.)/%"),
    RR(14, "spr_cubbin_idle", "Cubbin", 1, "4", 4, 5, "FIGHT", "Cross-Trainers", "Formal Shoewear", 1, 1,
       "A sporty cube that turns every walk into a training session.",
       "* Protein shake^1! No^1, TWO protein shakes!/%"),
    RR(15, "spr_snaplet_idle", "Snaplet", 1, "1", 4, 5, "MOUSE:PUZZ", "Fitting In", "Zunka's Ax", 1, 1,
       "A puzzle-piece mouse that worries it belongs in a different box.",
       "* Um^1, whatever everyone else is having^1, please./%"),
    RR(20, "spr_hexrin_idle", "HEXRIN", 1, "???", 10, 5, "CHAOS:CHAOS", "CHAOS", "BOREDOM", 1, 0,
       "A jester of pure chaos. Nobody is sure it was ever really recruited.", ""),
    RR(22, "spr_gemlit_ranger_idle", "Gemlit Ranger", 1, "5", 4, 5, "JEWEL:BLADE", "Sucking Up", "Show Getting Taped Over", 1, 1,
       "A gem with a sword and a catchphrase for every occasion.",
       "* Whatever the boss is drinking^1! Same for me!/%"),
    RR(23, "spr_head_thumpa_idle", "Head Thumpa", 1, "5", 5, 5, "HEART:ICE", "Peace And Quiet", "Being Alone", 1, 1,
       "The biggest heart of the bunch, and the coldest to the touch.",
       "* (It's stirring an iced tea very slowly.)/%"),
    RR(30, "spr_wezzolance_idle", "Wezzo-Lance", 2, "8", 8, 8, "ORDER:ELEC", "Loud Sirens", "Funny Sound Effects", 4, 1,
       "A rescue vehicle on legs that treats every spilled drink as an emergency.",
       "* WEE-OOO^1! One coffee^1, STAT!/%"),
    RR(31, "spr_clikkit_idle", "Clikkit", 2, "8", 9, 3, "VIRUS", "LEEMO FRUIT", "ADBLOCK", 3, 1,
       "A pop-up who cannot stop advertising, even on its day off.",
       "* LIMITED TIME OFFER^1! I'll take a lemonade!/%"),
    RR(32, "spr_zinkat_idle", "Zinkat", 2, "7", 8, 6, "CAT:ELEC", "Cat Food", "Cat Food", 5, 1,
       "A wired-up cat with strong and conflicting opinions about dinner.",
       "* (It's batting a cup of milk around the table.)/%"),
    RR(33, "spr_zipcoil_idle", "Zipcoil", 2, "7", 8, 7, "ELEC", "Shock Therapy", "Emotional Therapy", 6, 1,
       "A springy coil of current that would rather zap than talk about it.",
       "* (It's drinking something that fizzes and crackles.)/%"),
    RR(34, "spr_nibbet_idle", "Nibbet", 2, "6", 8, 2, "MOUSE:ELEC", "Clicking", "Clicking On Clikkit", 3, 1,
       "A tiny computer mouse that clicks on everything it sees.",
       "* (It's clicking the straw in and out of its cup.)/%"),
    RR(35, "spr_pobapobaden_idle", "Pobapobaden", 2, "7", 8, 6, "VIRUS", "Retro Games", "Federal Justice System", 4, 1,
       "An old-school virus who still thinks floppy disks are cutting edge.",
       "* One cola^1. Served in a cartridge^1, if you have it./%"),
    RR(36, "spr_tuxlet_idle", "Tuxlet", 2, "9", 9, 9, "COLOR", "Paint By Numbers", "Mixed Messages", 5, 1,
       "A well-dressed painter who only colours inside the lines.",
       "* A drink in colour number seven^1, if you please./%"),
    RR(40, "spr_zipzipcoil_idle", "Zipzipcoil", 2, "14", 11, 11, "ELEC:FIGHT", "Supercharged Fighting", "Interpersonal Relationships", 1, 1,
       "Two coils wound into one, twice as eager to pick a fight.",
       "* (It's drinking two sodas at once^1, one from each end.)/%"),
    RR(42, "spr_zinkat_manager_spared", "Zinkat Manager", 2, "10", 10, 7, "CAT:ORDER", "New Wave Synth Pop", "Mismatched Socks", 1, 0,
       "The cat in charge, who runs the whole floor to a synth beat.", ""),
    RR(44, "spr_nibbetwheel_idle", "Nibbetwheel", 2, "13", 10, 11, "MOUSE:MOUSE:MOUSE", "Pretending To Be A Tire", "Losing Momentum", 1, 1,
       "Three mice running in one wheel, convinced they are a tire.",
       "* (It's rolling a milkshake back and forth to keep it moving.)/%"),
};
#undef RR
#undef RT

// Compares exactly, so an id with a fraction finds nothing. Null means the id is not listed, and
// recruit_row then builds a substitute.
const Row* find_row(double id) {
    for (const Row& r : rows)
        if (r.id == id) return &r;
    return nullptr;
}

// An empty text, like the dialogue of ids 20 and 42, stays empty without a lookup of its key.
std::string shown(const Text& t) { return t.text[0] ? stringsetloc(t.text, t.key) : std::string(); }

double flag_of(double id) {
    const double f = recruit_flag_base + id;
    // The negated test also rejects NaN before the cast. An id outside the flags reads as 0, not
    // recruited.
    if (!(f >= 0 && f < double(global.flag.size()))) return 0;
    return global.flag[size_t(f)];
}

void leave(eng::Instance& self, const char* name, const eng::Value& v) {
    leave_result(&self, name, v);
}

// The mode decides which ids are collected, but the three counts are the same for every mode, with
// either the sum of total and half.
struct Listing {
    std::vector<double> ids;
    double total = 0, half = 0, either = 0;
};

// Range 1 covers ids 0 to 24, range 2 covers 30 to 49, and other values cover 0 to 49. With flag
// 630 at 1 and 631 at a third, "full" collects {30}, "half" {31} and "either" both, while the
// counts are 1, 1 and 2 each time. An unknown mode collects no ids but still counts.
Listing list_recruits(const std::string& mode, double range) {
    int first = 0, last = 49;
    if (range == 1) last = 24;
    if (range == 2) first = 30;
    Listing out;
    for (int id = first; id <= last; ++id) {
        const double f = flag_of(id);
        if (!(f > 0)) continue;
        if (mode == "either") out.ids.push_back(id);
        out.either += 1;
        if (f == 1) {
            if (mode == "full") out.ids.push_back(id);
            out.total += 1;
        } else {
            if (mode == "half") out.ids.push_back(id);
            out.half += 1;
        }
    }
    return out;
}

void fill_pages(eng::Instance& self, const std::vector<double>& ids) {
    const char* names[] = {"recruitID", "recruitSprite", "recruitSpriteX", "recruitSpriteY",
                           "recruitImageSpeed", "recruitName", "recruitDesc", "recruitLike",
                           "recruitDislike", "recruitChapter", "recruitLevel", "recruitAttack",
                           "recruitDefense", "recruitElement", "recruitDialogueBoxes",
                           "recruitCountMax", "recruitCountCurrent", "recruitFullyRecruited",
                           "recruitPlaceable"};
    // One array per field name, so index n across the arrays describes the same recruit. Without
    // ids the arrays stay empty, yet they are still left on the instance and replace those of an
    // earlier call.
    std::vector<eng::ValueArray> cols(std::size(names));
    for (double id : ids) {
        RecruitRow r = recruit_row(id);
        const bool full = flag_of(id) == 1;
        // Partial recruits keep their name, level and stats visible; the description, like and
        // dislike are covered up.
        if (!full) {
            r.desc = stringsetloc("Not yet fully recruited", "scr_recruit_info_all_slash_scr_recruit_info_all_line_40_0");
            r.like = r.dislike = stringsetloc("?", "scr_recruit_info_all_slash_scr_recruit_info_all_line_41_0");
        }
        // Must follow the order and length of names, as the same index k picks both the value and
        // the field it ends up in.
        const eng::Value v[] = {id,        r.sprite,  0,         0,       0,
                                r.name,    r.desc,    r.like,    r.dislike, r.chapter,
                                r.level,   r.attack,  r.defense, r.element, 1,
                                r.recruitcount, r.recruitcountcurrent, full ? 1 : 0, r.placeable};
        for (size_t k = 0; k < cols.size(); ++k) cols[k].push_back(v[k]);
    }
    for (size_t k = 0; k < cols.size(); ++k) leave(self, names[k], eng::Value(cols[k]));
    leave(self, "allrecruits", double(ids.size()));
}

}  // namespace

RecruitRow recruit_row(double id) {
    RecruitRow r;
    if (const Row* row = find_row(id)) {
        r.sprite = eng::sprite_find(row->sprite);
        r.name = shown(row->name);
        r.desc = shown(row->desc);
        r.like = shown(row->like);
        r.dislike = shown(row->dislike);
        r.chapter = row->chapter;
        r.level = std::string(row->level) == "???" ? eng::Value(std::string("???"))
                                                   : eng::Value(std::stod(row->level));
        r.attack = row->attack;
        r.defense = row->defense;
        r.element = shown(row->element);
        r.dialogue = shown(row->dialogue);
        r.placeable = row->placeable;
        r.recruitcount = row->needed;
    } else {
        r.name = stringsetsubloc("Known Quantity ~1", eng::number_to_string(id),
                                 "scr_recruit_info_slash_scr_recruit_info_line_99_0");
        r.desc = stringsetloc("It is known.", "scr_recruit_info_slash_scr_recruit_info_line_99_1");
        r.like = r.dislike = r.element = " ";
        r.dialogue = "%%";
        const int n = std::min(500, eng::sprite_count());
        // Picked anew on each call from at most the first 500 sprites, so an unlisted id can
        // change its picture between calls. Merely asking for its recruit count also draws a
        // random number.
        r.sprite = n > 0 ? eng::irandom(n - 1) : -1;
    }
    // Turns the stored fraction back into spares: 0.5 with 4 needed is 0.5 / 0.25 = 2. Rounding
    // removes the small errors of fractions such as a third.
    r.recruitcountcurrent = std::round(flag_of(id) / (1 / r.recruitcount));
    return r;
}

void scr_recruit_info(eng::Instance& self, double id) {
    const RecruitRow r = recruit_row(id);
    leave(self, "_sprite", r.sprite);
    leave(self, "_spritex", 0);
    leave(self, "_spritey", 0);
    leave(self, "_imagespeed", 0);
    leave(self, "_name", r.name);
    leave(self, "_desc", r.desc);
    leave(self, "_like", r.like);
    leave(self, "_dislike", r.dislike);
    leave(self, "_chapter", r.chapter);
    leave(self, "_level", r.level);
    leave(self, "_attack", r.attack);
    leave(self, "_defense", r.defense);
    leave(self, "_element", r.element);
    leave(self, "_dialogueboxes", 1);
    // An array with one entry, to match the count of 1 left in _dialogueboxes.
    leave(self, "_dialogue", eng::Value(eng::ValueArray{eng::Value(r.dialogue)}));
    leave(self, "_placeable", r.placeable);
    leave(self, "_recruitcount", r.recruitcount);
    leave(self, "_recruitcountcurrent", r.recruitcountcurrent);
}

double scr_recruits_to_array(eng::Instance& self, const std::string& mode, double range) {
    const Listing l = list_recruits(mode, range);
    eng::ValueArray ids;
    for (double id : l.ids) ids.emplace_back(id);
    // Keeps the array from being empty, so its length is no measure of the recruits. With none
    // found it is {0} and the counts left below are 0.
    if (ids.empty()) ids.emplace_back(0);
    leave(self, "recruit", eng::Value(ids));
    leave(self, "totalrecruits", l.total);
    leave(self, "halfrecruits", l.half);
    leave(self, "eitherrecruits", l.either);
    return l.total;
}

void scr_recruit_info_all(eng::Instance& self, const std::string& mode) {
    // Leaves the counts and the id list on the instance; fill_pages adds the page arrays.
    scr_recruits_to_array(self, "full");
    fill_pages(self, list_recruits("full", 0).ids);
    (void)mode;  // the one-argument form ("total") lists every full recruit
}

void scr_recruit_info_all(eng::Instance& self, const std::string& mode, double range) {
    scr_recruits_to_array(self, mode, range);
    // Lists the ids afresh instead of reading the recruit field, whose filler 0 for an empty
    // result would turn into a page.
    fill_pages(self, list_recruits(mode, range).ids);
}

// Searches further than the listing above, up to id 99, and stops at 43 for chapter 2. A full
// recruit with id 44 thus counts for chapter 0 but not for chapter 2. Partial progress adds
// nothing.
double scr_get_total_recruits(double chapter) {
    int first = 0, last = 99;
    if (chapter == 2) first = 30, last = 43;
    double n = 0;
    for (int id = first; id <= last; ++id) n += flag_of(id) == 1;
    return n;
}
