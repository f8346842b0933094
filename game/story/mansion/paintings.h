// The mansion's two painting rooms: four cat paintings whose keeper quizzes the party on
// their names before a cat leaps out and the keeper picks a fight (and, once she is beaten,
// a cat and a sweeping butler who circle the room), and the gallery whose false wall the
// Queen flips away to show her fire-breathing portraits.
#pragma once
#include "game/overworld/interact.h"
#include "game/story/scene_frame.h"

// zinkatcon is 0 before the leap, 2 during it and 3 after it. head and body are marker ids that
// matter just during the leap, -4 meaning no instance; jumpx and jumpy are its starting point.
#define OBJ_ZINKATPAINTING_FIELDS(X) \
    X(double, talked, 0)             \
    X(double, zinkatspawn, 0)        \
    X(double, zinkatTrig, 0)         \
    X(double, zinkatcon, 0)          \
    X(double, zinkattimer, 0)        \
    X(double, head, -4)              \
    X(double, body, -4)              \
    X(double, jumpx, 0)              \
    X(double, jumpy, 0)

class obj_zinkatpainting : public obj_interactable {
    VEL_OBJECT(obj_zinkatpainting, obj_interactable)
public:
    obj_zinkatpainting();
    VEL_FIELDS(obj_zinkatpainting, OBJ_ZINKATPAINTING_FIELDS)
    void create() override;
    void begin_step() override;
    void user_event(int n) override;
    // The name on its frame.
    std::string label() const;
};

// con runs 0 idle, 1 release the cat, 2 wait on alarm 4, 3 start the battle, 4 done. marker2 is
// the landed cat's id, filled in by the painting.
#define OBJ_NPC_ZINKATMANAGER_FIELDS(X) \
    X(double, con, 0)                   \
    X(double, talked, 0)                \
    X(double, marker2, -4)              \
    X(double, encounterflag, 0)

class obj_npc_zinkatmanager : public obj_interactablesolid {
    VEL_OBJECT(obj_npc_zinkatmanager, obj_interactablesolid)
public:
    obj_npc_zinkatmanager();
    VEL_FIELDS(obj_npc_zinkatmanager, OBJ_NPC_ZINKATMANAGER_FIELDS)
    void create() override;
    void step() override;
    void user_event(int n) override;
    void alarm_event(int n) override;
};

// Watches for the end of the keeper's battle, records it and then removes itself.
class obj_zinkat_manager_tempsave : public eng::Instance {
    VEL_OBJECT(obj_zinkat_manager_tempsave, eng::Instance)
public:
    void step() override;
    void draw() override {}
};

// zinkat and tuxlet are the ids of the circling pair. pathProg is the cat's place on its loop in
// percent, and timer counts the frames in which the pair moved.
#define OBJ_CONTROLLER_ZINKATPAINTINGSREVISIT_FIELDS(X) \
    X(double, zinkat, -4)                                \
    X(double, tuxlet, -4)                                \
    X(double, pathProg, 0)                               \
    X(double, timer, 0)                                  \
    X(double, init, 0)

class obj_controller_zinkatPaintingsRevisit : public eng::Instance {
    VEL_OBJECT(obj_controller_zinkatPaintingsRevisit, eng::Instance)
public:
    VEL_FIELDS(obj_controller_zinkatPaintingsRevisit, OBJ_CONTROLLER_ZINKATPAINTINGSREVISIT_FIELDS)
    void create() override;
    void step() override;
    void draw() override {}
};

// con is 0 while the print lies on the floor and 1 once something has touched it and it fades.
#define OBJ_ZINKATPAWPRINT_FIELDS(X) X(double, con, 0)

class obj_zinkatPawPrint : public eng::Instance {
    VEL_OBJECT(obj_zinkatPawPrint, eng::Instance)
public:
    obj_zinkatPawPrint();
    VEL_FIELDS(obj_zinkatPawPrint, OBJ_ZINKATPAWPRINT_FIELDS)
    void step() override;
};

// While suppress is 1 the portraits are kept inactive every frame. queen_wall holds first the
// front of the wall, then its back; timer serves the wall's flip and the pause after it.
#define OBJ_CONTROLLER_DW_MANSION_FIRE_PAINTINGS_FIELDS(X) \
    X(double, suppress, 0)                                  \
    X(double, knockout, -4)                                 \
    X(double, queen_wall, -4)                               \
    X(double, queen_monitor_frame, -4)                      \
    X(double, queen_monitor, -4)                            \
    X(double, timer, 0)

class obj_controller_dw_mansion_fire_paintings : public story_scene {
    VEL_OBJECT(obj_controller_dw_mansion_fire_paintings, story_scene)
public:
    VEL_FIELDS(obj_controller_dw_mansion_fire_paintings, OBJ_CONTROLLER_DW_MANSION_FIRE_PAINTINGS_FIELDS)
    void create() override;
    void step() override;

private:
    // Depends on con: at 999 the portraits start at once, otherwise step starts them at con 8.
    void open_gallery();
    // Adds the dialogue and walks to a queue that step has already begun, with the party cast.
    void queue_taunt();
};
