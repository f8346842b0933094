// The save dialog a save point opens: the current game, the three slots, the overwrite
// question, the saved screen; in the dark world later on also the item storage and recruits.
#pragma once
#include <array>
#include <string>

#include "engine/core/instance.h"

class obj_savemenu : public eng::Instance {
    VEL_OBJECT(obj_savemenu, eng::Instance)
public:
    double menuno = 0;
    double xcoord = 0, ycoord = 0;
    double mpos = 0;
    double overwrite = 0;
    double overcoord = 0;
    double saved = 0;
    double buffer = 3;
    double type = 0;
    double haverecruited = 1;
    double recruitsubtype = 1;
    double d = 1;
    double heartsprite = -1;
    std::string name_current;
    std::string room_current;
    double time_current = 0;
    std::array<std::string, 3> name_file{};
    std::array<double, 3> level_file{};
    std::array<double, 3> time_file{};
    std::array<double, 3> roome_file{};
    double cur_jewel = 0;
    std::string roomname;

    void create() override;
    void step() override;
    void end_step() override;
    void draw() override;

    // The drawing-phase work: the shown time, the screen, and the input of the slot list, the
    // confirmation and the saved screen. `paint` false runs the input alone (no drawing pass).
    void draw_phase(bool paint);
    // Whether the last save of this dialog failed (the saved screen says so).
    bool save_failed() const;

private:
    int cursor() const;          // mpos held to the list, 0-3
    double cursor_start() const;  // global.filechoice held to the list
    bool write_failed_ = false;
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
