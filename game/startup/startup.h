// Start-up: the first room's obj_initializer2 turns a launched or restarted game into a
// running one and goes to an opening room.
#pragma once
#include <string>
#include <vector>

#include "engine/core/instance.h"
#include "game/core/caption.h"

struct launch_parameters {
    bool is_launcher = false;
    double switch_id = -1;
    bool debug_title = false;  // the developer title screen instead of the opening
};

launch_parameters scr_init_launch_parameters();
void scr_prefetch_textures();
void scr_load_audio();
eng::Value dsmapToStruct(const eng::ValueMap& map);
inline void macros() {}
template <class... A>
void show_debug_message_concat(A&&...) {}
inline bool scr_debug_keycheck(double) { return false; }

#define OBJ_INITIALIZER2_FIELDS(X)      \
    X(bool, textures_loaded, false)     \
    X(double, loadtex, eng::noone)      \
    X(bool, old_savedata_check, false)

class obj_initializer2 : public eng::Instance {
    VEL_OBJECT(obj_initializer2, eng::Instance)
public:
    VEL_FIELDS(obj_initializer2, OBJ_INITIALIZER2_FIELDS)
    void create() override;
    void step() override;
    void draw() override {}
    void async_event(eng::AsyncKind kind, const eng::ValueMap& data) override;

private:
    void finish_console_init();
};

#define OBJ_PREFETCHTEX_FIELDS(X)  \
    X(bool, loaded, false)         \
    X(double, prog, 0)             \
    X(bool, draw_, false)          \
    X(double, pages, 0)

class obj_prefetchtex : public eng::Instance {
    VEL_OBJECT(obj_prefetchtex, eng::Instance)
public:
    VEL_FIELDS(obj_prefetchtex, OBJ_PREFETCHTEX_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
};

// What the data folder `dir` lacks of the parts the game is made of (a catalogue, the folder of
// its entries, the language files), each as a line for the player: "" for none. Said at start-up.
std::vector<std::string> data_folder_gaps(const std::string& dir);

// Called by main once the engine is up: enters room 0, where the start-up runs.
void game_boot();
void game_register_state();
