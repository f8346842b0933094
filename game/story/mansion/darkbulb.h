// The three shape-puzzle rooms: Ulwick brags at each board and fails, Vrell solves it, and
// at the third he confesses in a flashback of the spelling bee that made him the smart kid.
// Each scene stages its room when the player walks in and plays its second half when the
// board of the room tells it it is solved (`con` 20).
#pragma once
#include <string>

#include "game/story/scene_frame.h"

// Each entry gives a type, a name and a starting value. References to other instances are held as
// double ids, and eng::noone marks one that has not been assigned yet.
#define OBJ_CH2_SCENE19A_FIELDS(X)         \
    X(double, exitcollider, eng::noone)    \
    X(double, leftcollider, eng::noone)    \
    X(double, nisezunka, eng::noone)       \
    X(double, ulwicknpc, eng::noone)

// The puzzle splits the scene in two, so each half has its own queue: queue_entry for the walk in
// and queue_solved for what follows the board. The ids in the field list live on the scene object,
// so both halves and step can reach the same instances.
class obj_ch2_scene19a : public story_scene {
    VEL_OBJECT(obj_ch2_scene19a, story_scene)
public:
    VEL_FIELDS(obj_ch2_scene19a, OBJ_CH2_SCENE19A_FIELDS)
    void create() override;
    void step() override;

private:
    void queue_entry();
    void queue_solved();
};

// The same set as the first room's, but without a leftcollider.
#define OBJ_CH2_SCENE19B_FIELDS(X)         \
    X(double, exitcollider, eng::noone)    \
    X(double, nisezunka, eng::noone)       \
    X(double, ulwicknpc, eng::noone)

class obj_ch2_scene19b : public story_scene {
    VEL_OBJECT(obj_ch2_scene19b, story_scene)
public:
    VEL_FIELDS(obj_ch2_scene19b, OBJ_CH2_SCENE19B_FIELDS)
    void create() override;
    void step() override;

private:
    void queue_entry();
    void queue_solved();
};

// The show/hide and start/stop pairs are separate bools, so clearing one does not raise the other.
// coolsong has -1 as its unset value while the instance ids have eng::noone, so the two need
// different tests.
#define OBJ_CH2_SCENE19C_FIELDS(X)           \
    X(double, exitcollider, eng::noone)      \
    X(double, nisezunka, eng::noone)         \
    X(double, niseulwick, eng::noone)        \
    X(double, blackall, eng::noone)          \
    X(double, ulwickoutline, eng::noone)     \
    X(double, ulwick_crown, eng::noone)      \
    X(double, ivranaoutline, eng::noone)     \
    X(double, sb_crowd, eng::noone)          \
    X(double, spelling_bee, eng::noone)      \
    X(bool, ivrana_lose, false)              \
    X(bool, sb_crowd_show, false)            \
    X(bool, sb_crowd_hide, false)            \
    X(double, sb_crowd_siner, 0)             \
    X(bool, ulwick_applause_start, false)    \
    X(bool, ulwick_applause_stop, false)     \
    X(double, coolsong, -1)

// This scene has three queues where the other two rooms have two, because the confession is played
// separately from the entry and the rest.
class obj_ch2_scene19c : public story_scene {
    VEL_OBJECT(obj_ch2_scene19c, story_scene)
public:
    VEL_FIELDS(obj_ch2_scene19c, OBJ_CH2_SCENE19C_FIELDS)
    void create() override;
    void step() override;

private:
    void queue_entry();
    void queue_confession();
    void queue_rest();
    void every_frame();
};

// Each contestant has a separate index, spelled string, spell mark and finish mark, so the two can
// progress at different speeds. ivrana_lose is also a field of obj_ch2_scene19c; they are two
// variables, and setting one leaves the other unchanged.
#define OBJ_CH2_SCENE19C_SPELLING_BEE_FIELDS(X)      \
    X(double, sb_con, 0)                             \
    X(std::string, sb_word_current, "")              \
    X(std::string, sb_word_previous, "")             \
    X(std::string, sb_ivrana, "")                    \
    X(std::string, sb_ulwick, "")                    \
    X(double, ivrana_index, 0)                       \
    X(double, ulwick_index, 0)                       \
    X(double, wb_word_length, 0)                     \
    X(bool, ivrana_spell, true)                      \
    X(bool, ulwick_spell, true)                      \
    X(bool, ivrana_finish, false)                    \
    X(bool, ulwick_finish, false)                    \
    X(bool, update_word, true)                       \
    X(bool, ivrana_lose, false)                      \
    X(double, text_alpha, 1)                         \
    X(bool, ulwick_smart, false)                     \
    X(bool, ulwick_show_word, true)                  \
    X(std::string, ulwick_word_current, "")          \
    X(std::string, ulwick_word_previous, "")         \
    X(double, ulwick_word_count, 0)                  \
    X(double, ulwick_iq_siner, 0)

// Alarms: 0 Ivrana's letters, 1 Ulwick's, 2 the next word, 3 the next boast.
class obj_ch2_scene19c_spelling_bee : public eng::Instance {
    // It derives from eng::Instance and not from story_scene, so it counts its own progress in
    // sb_con, apart from the scene's con.
    VEL_OBJECT(obj_ch2_scene19c_spelling_bee, eng::Instance)
public:
    obj_ch2_scene19c_spelling_bee();
    VEL_FIELDS(obj_ch2_scene19c_spelling_bee, OBJ_CH2_SCENE19C_SPELLING_BEE_FIELDS)
    void create() override;
    void step() override;
    void alarm_event(int n) override;
    void draw() override;

    // The result is a reference, so the caller does not own the string; with six words the index
    // runs from 0 to 5.
    static const std::string& word(int i);  // the six words, localised
    // The argument is the word to avoid, which lets a caller pass the current word and not get it
    // twice running.
    std::string random_word(const std::string& not_this) const;

private:
    // Everything is taken by reference, so progress stays in the fields between alarms and one
    // routine can serve both contestants. The four arguments must belong to the same one, for
    // example ivrana_index, sb_ivrana, ivrana_spell and ivrana_finish.
    void spell(double& index, std::string& spelled, bool& spell_mark, bool& finish);
};

// text_alpha starts at 0 here, so a new word begins fully transparent, while the spelling bee's
// own text_alpha starts at 1.
#define OBJ_CH2_SCENE19C_ULWICK_SMART_WORD_FIELDS(X) \
    X(std::string, ulwick_word, "")                  \
    X(double, text_alpha, 0)                         \
    X(bool, text_finish, false)                      \
    X(bool, text_fade, false)

// Each boast is an instance of its own with its own alpha and marks, so one can fade while another
// appears.
class obj_ch2_scene19c_ulwick_smart_word : public eng::Instance {
    VEL_OBJECT(obj_ch2_scene19c_ulwick_smart_word, eng::Instance)
public:
    obj_ch2_scene19c_ulwick_smart_word();
    VEL_FIELDS(obj_ch2_scene19c_ulwick_smart_word, OBJ_CH2_SCENE19C_ULWICK_SMART_WORD_FIELDS)
    void step() override;
    void alarm_event(int n) override;
    void draw() override;
};
