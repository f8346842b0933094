// The queen on her floating chair, the one enemy of her battle and its director: she keeps the
// fight's numbers (phase, the wine shield's strength, the hostage's mercy), talks before every
// wave, chooses and launches the wave through her own pattern controller, answers every ACT,
// moves the fight through its four phases and plays its ending. Everything else in her battle
// (the hostage, the shield, the glass, the throw, the waves) reads and writes these fields.
#pragma once
#include <string>

#include "game/battle/enemy/enemy.h"

#define OBJ_QUEEN_ENEMY_FIELDS(X)               \
    X(double, phase, 1)                         \
    X(double, turn, 0)                          \
    X(double, phaseturn, 0)                     \
    X(double, rr, 0)                            \
    X(double, difficulty, 0)                    \
    X(double, usewineattack, 0)                 \
    X(double, usefinalattack, 0)                \
    X(double, beatwine2nodamage, 0)             \
    X(double, ultimateattackused, 0)            \
    X(bool, bufferattack, false)                \
    X(double, ulwickmercy, 0)                   \
    X(double, wirescut, 0)                      \
    X(double, shieldhp, 0)                      \
    X(double, shieldmaxhp, 0)                   \
    X(double, shieldacthp, 0)                   \
    X(double, shieldactmaxhp, 0)                \
    X(double, shieldsize, 7)                    \
    X(double, shield_damage_buffer, 0)          \
    X(double, shieldbrokecon, 0)                \
    X(double, shieldjustwentdown, 0)            \
    X(double, shieldjustwentup, 0)              \
    X(double, wineglasscon, 0)                  \
    X(double, wineglasstimer, 0)                \
    X(double, wineglass, -4)                    \
    X(double, wineglass_startx, 0)              \
    X(double, wineglass_starty, 0)              \
    X(double, balloonorder, 0)                  \
    X(double, ballooncon, 0)                    \
    X(double, balloonend, 1)                    \
    X(double, talkedcon, 0)                     \
    X(double, akwentalks, 0)                    \
    X(double, zunkatalks, 0)                    \
    X(double, finalattackdialoguecon, 0)        \
    X(double, drunk, 0)                         \
    X(double, drunkcount, 0)                    \
    X(double, attackdone, 0)                    \
    X(double, vrellflattercount, 0)             \
    X(double, zunkaflattercount, 0)             \
    X(double, akwenflattercount, 0)             \
    X(double, groupflattercount, 0)             \
    X(double, waitnextactzunka, 0)              \
    X(double, waitnextactakwen, 0)              \
    X(double, changesimulorder, 0)              \
    X(double, jp, 0)                            \
    X(double, endcon, 0)                        \
    X(double, endtimer, 0)                      \
    X(double, wintimer, 0)                      \
    X(double, extracon, 0)                      \
    X(double, extratimer, 0)                    \
    X(double, defeat_cutscene_version, 0)       \
    X(double, siner2, 0)                        \
    X(double, remx, 0)                          \
    X(double, aimact, 0)                        \
    X(double, throwX, 0)                        \
    X(double, attacktimer, 0)                   \
    X(double, acttimer2, 0)                     \
    X(double, rememberx, 0)                     \
    X(double, remembery, 0)                     \
    X(double, throwcontroller, -4)              \
    X(double, blcon, -4)                        \
    X(double, whiteall, -4)                     \
    X(double, plugs_made, 0)                    \
    X(double, menuset, 0)

class obj_queen_enemy : public obj_monsterparent {
    VEL_OBJECT(obj_queen_enemy, obj_monsterparent)
public:
    VEL_FIELDS(obj_queen_enemy, OBJ_QUEEN_ENEMY_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
    void alarm_event(int n) override;
    // 0 choose the attack, 1 build the ACT menu, 2 phase change, 3 record the result,
    // 12 point of aim and monster-table row.
    void user_event(int n) override;

private:
    void per_frame();
    void recoil();
    void glass_throw();
    void glass_drink();
    void enemy_talk();
    void hand_over();
    void dispatch();
    void acts();
    void act_toasts();
    void act_loosen();
    void act_throw();
    void act_soul(int spell_hero);
    void ending();
    void menu_highlights();
    // Balloons of the turn: the first one, and the next of a chain.
    void first_balloon();
    void chain_balloon();
    void show_balloon(int speaker, std::string_view text, std::string_view key, bool first);
    void ending_balloon();
};

// The queen, or null when she is not in the room.
obj_queen_enemy* the_queen();

// Her attack past the script from a draw r (0 to 120 in phases 1 and 2, 0 to 100 after).
void queen_pick_past_script(double phase, int r, double& rr, double& difficulty);
