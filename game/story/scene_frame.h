// The shape every story scene object shares. A scene object gates itself on the chapter and
// its story window when it is created, takes the player's input when its turn comes, queues
// the whole scene into a cutscene master in one step, waits until the master is gone and
// then hands control back with the story moved on.
//
// A scene derives from story_scene, lists story_scene as its parent in VEL_OBJECT, adds its
// own fields with VEL_FIELDS and calls story_scene::fields(f) in its VEL_REGISTER body:
//
//   class obj_x : public story_scene {
//       VEL_OBJECT(obj_x, story_scene)
//   public:
//       VEL_FIELDS(obj_x, OBJ_X_FIELDS)
//       ...
//   };
//   VEL_REGISTER(obj_x) { story_scene::fields(f); }
//
// Everything here is a helper the scene may call; nothing runs behind its back except the
// step alarm (it adds 1 to `con`). The free functions at the end serve every story object,
// a story_scene or not; sprites, rooms and flags by name come from game/util/names.h.
#pragma once
#include <initializer_list>
#include <string>

#include "engine/core/instance.h"
#include "game/cutscene/scene_fields.h"
#include "game/util/names.h"

class obj_actor;
class obj_cutscene_master;
class obj_dialoguer;

#define STORY_SCENE_FIELDS(X)   \
    CUTSCENE_MASTER_FIELDS(X)     \
    X(double, destroyme, 0)       \
    CUTSCENE_PARTY_ACTOR_FIELDS(X) \
    X(double, ul, -1)             \
    X(double, ul_actor, eng::noone)

// Not a type of its own: each scene registers these fields with its own.
class story_scene : public eng::Instance {
public:
    VEL_FIELDS(story_scene, STORY_SCENE_FIELDS)

    template <class T>
    static void fields(eng::FieldBuilder<T>& f) {
        vel_add_fields_<T>(f.type_info().fields);
    }

    void alarm_event(int n) override;
    void draw() override {}

protected:
    // The alarm whose event only adds 1 to `con` (0 in most scenes, 4 in some).
    virtual int step_alarm() const { return 0; }

    // Whether this is the chapter the scenes belong to.
    static bool in_chapter();

    // The player's input goes to the scene; `facing` < 0 leaves the facing as it is.
    void take_control(double facing = -1);
    // Makes the master that will run this scene's queue.
    obj_cutscene_master& begin_queue();
    // Actors for the player and the followers (slot 0 and follower slot + 1).
    void cast_party();
    // An actor of the scene's own at (x, y) in `slot`, with `name`'s facing sprites, turned
    // to `facing` ("u", "r", "d", "l").
    obj_actor& add_actor(double slot, double x, double y, const std::string& name,
                         const std::string& facing = "d");
    // The queue has run out or terminated.
    bool queue_done() const;
    // The master waits on the scene (a queued c_waitcustom was reached).
    bool custom_wait() const { return customcon == 1; }
    // Lets the queue go on; `once` keeps the custom branch from running again.
    void end_custom_wait(bool once = false);
    // `con` becomes `next` now and moves on by one after `frames` frames.
    void wait_then(double next, int frames);

    // Control comes back; the story value is raised to `plot` (never lowered).
    void hand_back(double plot, double facing = -1);
    // Leaves behind a fade for `room` (by name); `entrance` >= 0 places the player at that
    // marker of the next room. White tints the fade.
    void leave_to(const char* room, double entrance = -1, bool white = false);
    // Starts the fall into the dark world.
    void fall_into_dark();
};

// Field dialogue outside the queue: no box stands (it was opened and has closed again).
bool no_box();
// One line in the queue: who says it, its text and key, then the wait for its box to close.
void queue_line(const std::string& speaker, const std::string& text, const std::string& key);
// One box in the queue. Each message carries its text (codes and its ending "/" or "/%" included)
// and key; a message that names `who` (with `face`) where another spoke before brings in that
// speaker's face. An empty speaker keeps the one named before (and the portrait as it was left).
struct QueuedMessage {
    const char* text;
    const char* key;
    const char* who = nullptr;
    const char* face = nullptr;
};
void queue_box(const std::string& speaker, std::initializer_list<QueuedMessage> messages);
// The same box written by who says what with which face letter; the messages are keyed
// `key_stem` + "N_0", "N_1"... and end the box on the last.
struct Say {
    const char* who;
    const char* face;
    const char* text;
};
void queue_box(const char* key_stem, int n, std::initializer_list<Say> says);
// Opens a box for the lines prepared with msgsetloc; side 0 forces it to the top.
obj_dialoguer* open_box(double side = -1);
// An actor in `slot` with `key`'s facing sprites, showing `sprite` until it moves.
obj_actor* actor(double slot, double x, double y, const char* key, const char* sprite);
// Gives an actor other walking sprites (up, right, down, left).
void walk_set(obj_actor& a, const char* u, const char* r, const char* d, const char* l);
// The followers walking behind the player are hidden, or gone.
void hide_followers();
void drop_followers();
