// Things the player talks to or examines, and the search in front of the player.
#pragma once
#include <string>
#include <string_view>

#include "engine/core/instance.h"

class obj_mainchara;

#define OBJ_INTERACTABLE_FIELDS(X)  \
    X(double, myinteract, 0)        \
    X(double, mydialoguer, -4)      \
    X(double, facing, 0)            \
    X(eng::Value, extflag, 0)

class obj_interactable : public eng::Instance {
    VEL_OBJECT(obj_interactable, eng::Instance)
public:
    VEL_FIELDS(obj_interactable, OBJ_INTERACTABLE_FIELDS)
};

#define OBJ_INTERACTABLESOLID_FIELDS(X)  \
    X(double, myinteract, 0)             \
    X(double, mydialoguer, -4)           \
    X(double, facing, 0)                 \
    X(eng::Value, extflag, 0)

class obj_interactablesolid : public eng::Instance {
    VEL_OBJECT(obj_interactablesolid, eng::Instance)
public:
    VEL_FIELDS(obj_interactablesolid, OBJ_INTERACTABLESOLID_FIELDS)
    void create() override;
    void step() override;
    void user_event(int n) override;
    // The inherited release: control back once the box is gone.
    void release_when_box_gone();
    // People, signs and props stand in the player's way; switches, doors and zones of this
    // family leave that to their own walls.
    bool blocks_player = false;
};

// The talking-character pattern: a solid interactable with a sprite per facing that turns to
// the player while it talks, moves its mouth while its text types and goes back to its own
// facing afterwards. Characters derive from it and list its fields with their own
// (talking_character::fields(f)).
#define TALKING_CHARACTER_FIELDS(X)                                                     \
    X(double, dtsprite, -1)                                                             \
    X(double, rtsprite, -1)                                                             \
    X(double, utsprite, -1)                                                             \
    X(double, ltsprite, -1)                                                             \
    X(double, dfacing, 0)                                                               \
    X(double, talked, 0)                                                                \
    X(double, normalanim, 1) /* 1: the talk animation follows the typewriter */         \
    X(double, remanimspeed, 0)

class talking_character : public obj_interactablesolid {
public:
    VEL_FIELDS(talking_character, TALKING_CHARACTER_FIELDS)

    // A talker's registration adds these to its own table (this base is not a type itself).
    template <class T>
    static void fields(eng::FieldBuilder<T>& f) {
        vel_add_fields_<T>(f.type_info().fields);
    }
    void begin_step() override;
    // The start of a talk: the animation runs at `speed`, kept for the typing.
    void talk_start(double speed);
};

// How talkers reach their lines. The reset: no id, style 5 (6 in the dark world), no
// portrait, control taken and a default line of the talker's own.
void scr_talk_reset(std::string_view text, std::string_view key);
// The lines of dialogue-table entry `msc`, run in the talker (an id without an entry leaves
// the default line).
void scr_talk_text(eng::Instance& self, double msc);
// Opens the box and keeps it to notice its end (myinteract 3), counting the talk in
// `counter` (`talked`, or `read` for examinable things) when there is one. Returns the box.
double scr_talk_open(obj_interactablesolid& self, double* counter = nullptr);

class obj_readable : public obj_interactablesolid {
    VEL_OBJECT(obj_readable, obj_interactablesolid)
public:
    void create() override;
};

// Sets myinteract to 1 and runs the interaction (user event 0).
void scr_interact(eng::Instance& target);
// Shows dtsprite/rtsprite/utsprite/ltsprite for `facing` 0..3.
void scr_npcdir(eng::Instance& self);
// The box the player searches in front of him when facing `facing` (0 down, 1 right, 2 up,
// 3 left) from where he stands; `thing_facing` is how the thing found turns to him.
struct SearchBox {
    double l, t, r, b;
    int thing_facing;
};
SearchBox ow_search_box(const eng::Instance& player, int facing);
void ow_interaction_search(obj_mainchara& player);
// Opens a message box for global.msg; its instance id, or -4 when no box type exists.
double ow_open_dialogue();
