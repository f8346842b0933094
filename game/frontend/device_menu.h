// The file-select screen: the chapter's three slots, continuing and starting files, the
// previous chapter's finished files, copying and erasing, the language, chapter select and
// End Program. One instance stands in PLACE_MENU.
#pragma once
#include <array>
#include <string>

#include "engine/core/instance.h"
#include "game/util/bare_picture.h"

#define DEVICE_MENU_FIELDS(X)                                   \
    X(double, SUBTYPE, 0)                                       \
    X((std::array<double, 3>), FILE, {})                        \
    X((std::array<std::string, 3>), NAME, {})                   \
    X((std::array<double, 3>), TIME, {})                        \
    X((std::array<std::string, 3>), TIME_STRING, {})            \
    X((std::array<std::string, 3>), PLACE, {})                  \
    X((std::array<double, 3>), LEVEL, {})                       \
    X((std::array<double, 3>), INITLANG, {})                    \
    X((std::array<double, 3>), BROKEN, {})                      \
    X((std::array<double, 3>), COMPLETEFILE_PREV, {})           \
    X((std::array<std::string, 3>), COMPLETEFILE_PREV_NAME, {}) \
    X((std::array<double, 3>), COMPLETEFILE_PREV_TIME, {})      \
    X((std::array<std::string, 3>), COMPLETETIME_STRING, {})    \
    X(double, MENU_NO, 0)                                       \
    X((std::array<double, 12>), MENUCOORD, {})                  \
    X(double, ONEBUFFER, 2)                                     \
    X(double, TWOBUFFER, 0)                                     \
    X(std::string, TEMPCOMMENT, "")                             \
    X(double, MESSAGETIMER, 0)                                  \
    X(double, CANQUIT, 1)                                       \
    X(double, STARTGAME, 0)                                     \
    X(bool, input_enabled, true)                                \
    X(double, MOVENOISE, 0)                                     \
    X(double, SELNOISE, 0)                                      \
    X(double, BACKNOISE, 0)                                     \
    X(double, DEATHNOISE, 0)                                    \
    X(double, REMMENU, 0)                                       \
    X(double, COL_A, 0)                                         \
    X(double, COL_B, 16777215)                                  \
    X(double, COL_PLUS, 0)                                      \
    X(double, XL, 210)                                          \
    X(double, YL, 40)                                           \
    X(double, YS, 5)                                            \
    X(double, HEARTX, 75)                                       \
    X(double, HEARTY, 110)                                      \
    X(double, HEARTXCUR, 75)                                    \
    X(double, HEARTYCUR, 75)                                    \
    X(double, jamod, 0)                                         \
    X(double, BGMADE, 0)                                        \
    X(double, BG_ALPHA, 0)                                      \
    X(double, BG_SINER, 0)                                      \
    X(double, ANIM_SINER, 0)                                    \
    X(double, BGMAGNITUDE, 6)                                   \
    X(std::string, version_text, "")

class DEVICE_MENU : public eng::Instance {
    VEL_OBJECT(DEVICE_MENU, eng::Instance)
public:
    VEL_FIELDS(DEVICE_MENU, DEVICE_MENU_FIELDS)

    void create() override;
    void step() override;
    void alarm_event(int n) override;
    void user_event(int n) override;
    void draw() override;
    void cleanup() override { door_.release(); }

    // Reads the three slots (and marks those whose file does not read).
    void read_slots();
    // Erases slot MENUCOORD[5]: file, summary section, key bindings and the screen's fields.
    void erase_slot();
    // Copies slot MENUCOORD[2] onto MENUCOORD[3]; false when the copy could not be written.
    bool copy_slot();
    void copy_and_tell();

private:
    void message(const std::string& text);
    void locks(double a, double b);
    bool questions();
    void lists();
    void previous_chapter_list();
    void main_menu();
    bool continue_slot(int s);
    void start_new_file(int s);
    void start_from_previous(int s);
    void list_moves(int state);
    void question_moves(int state);
    // Draw helpers.
    void draw_backdrop();
    void draw_slot(int i);
    void draw_rows();
    void draw_message();
    // Looked up at the first drawing: door, wave, strip, heart; the two name fonts.
    std::array<int, 4> sprites_{-2, -2, -2, -2};
    std::array<int, 2> fonts_{-1, -1};
    std::string version_line_;
    BarePicture door_;  // the door's five faint copies, while their alpha stays put
};

// Reads a slot's key-binding file into the bindings (nothing changes when it is missing).
void scr_read_slot_keyconfig(double slot);

#define DEVICE_OBACK_4_FIELDS(X) \
    X(double, siner, 0)          \
    X(double, xstretch, 1)       \
    X(double, ystretch, 1)       \
    X(double, o_insurance, 0)    \
    X(double, b_insurance, -0.2) \
    X(double, OBSPEED, 0.02)

// One layer of the backdrop that grows out of the middle of the screen and fades; the
// first chapter's vessel-creation screen makes a new one every so often.
class DEVICE_OBACK_4 : public eng::Instance {
    VEL_OBJECT(DEVICE_OBACK_4, eng::Instance)
public:
    VEL_FIELDS(DEVICE_OBACK_4, DEVICE_OBACK_4_FIELDS)

    void create() override;
    void step() override;
    void draw() override;
};
