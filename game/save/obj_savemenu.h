// The save dialog a save point opens: the current game, the three slots, the overwrite
// question, the saved screen; in the dark world later on also the item storage and recruits.
#pragma once
#include <array>
#include <string>

#include "engine/core/instance.h"

#define OBJ_SAVEMENU_FIELDS(X)                      \
    X(double, menuno, 0)                            \
    X(double, xcoord, 0)                            \
    X(double, ycoord, 0)                            \
    X(double, mpos, 0)                              \
    X(double, overwrite, 0)                         \
    X(double, overcoord, 0)                         \
    X(double, saved, 0)                             \
    X(double, buffer, 3)                            \
    X(double, type, 0)                              \
    X(double, haverecruited, 1)                     \
    X(double, recruitsubtype, 1)                    \
    X(double, d, 1)                                 \
    X(double, heartsprite, -1)                      \
    X(std::string, name_current, {})                \
    X(std::string, room_current, {})                \
    X(double, time_current, 0)                      \
    X((std::array<std::string, 3>), name_file, {})  \
    X((std::array<double, 3>), level_file, {})      \
    X((std::array<double, 3>), time_file, {})       \
    X((std::array<double, 3>), roome_file, {})      \
    X(double, cur_jewel, 0)                         \
    X(std::string, roomname, {})

class obj_savemenu : public eng::Instance {
    VEL_OBJECT(obj_savemenu, eng::Instance)
public:
    VEL_FIELDS(obj_savemenu, OBJ_SAVEMENU_FIELDS)

    void create() override;
    void step() override;
    void end_step() override;
    void draw() override;

    // The drawing-phase work: the shown time, the screen, and the input of the slot list, the
    // confirmation and the saved screen. `paint` false runs the input alone (no drawing pass).
    void draw_phase(bool paint);
    // Whether the last save of this dialog failed (the saved screen says so).
    bool save_failed() const;
    // Why, in the player's words, when it is known (a full disk, a folder that takes no change):
    // said under "Save Failed"; "" otherwise.
    std::string failure_reason() const;
    // Whether the save's outcome is not said yet: a console's container store that has not
    // answered, or the first frames of a PC save, whose files are on their way to the disk.
    bool save_pending() const;

private:
    int cursor() const;          // mpos held to the list, 0-3
    double cursor_start() const;  // global.filechoice held to the list
    bool write_failed_ = false;
    double store_id_ = -1;
    long saved_on_ = 0;  // the world's frame the save was made on
    void close(bool give_control);
    void save_to(int slot);
    void open_paged_menu(double menu_type, double subtype);
    void paint_top();
    void paint_list();
    void paint_confirm();
    void paint_saved();
    void paint_upper_box(eng::Color c);
    void set_font();
    void name_font(const std::string& name);
    void slot_row(int i, double cx, double cy, double lv_x, const std::string& newfile);
    void heart(double x, double y);
};

// The place name of a room index for slot displays ("Dark World?" for a room without one).
std::string scr_roomname(double room);
// The same, also left in the caller's field `roomname` when it has one.
std::string scr_roomname(eng::Instance& self, double room);
// Play time in frames as h:mm:ss at 30 frames a second (hours never wrap), held to
// 0:00:00 .. 999:59:59.
std::string scr_timedisp(double frames);
