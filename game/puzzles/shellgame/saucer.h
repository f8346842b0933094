// The mansion's covered serving plates and the shell game played with them. A plate opens
// when the player interacts with it: its lid lifts and drops back, flies off to show what
// lies under it, or releases a flying saucer. The host deals a ring of plates, shows the key
// among bombs, spins the ring and lets the player pick; a bomb blows the ring up into bullets
// and the host comes back for another try. A falling plate drops onto its place first.
#pragma once
#include <functional>

#include "engine/core/instance.h"
#include "game/overworld/interact.h"

// What the rooms that count lids or ride over them tell the plates: a lid has come down
// again after a peek; no lid may be opened now.
namespace shellgame {
extern std::function<void()> lid_landed;
extern std::function<bool()> lids_locked;
}  // namespace shellgame

namespace saucer_mode {
constexpr double reveal = 0, peek = 1, ufo = 2, shell = 3, bomb = 4, spent = 6, inert = -1;
}

#define OBJ_SAUCER_FIELDS(X)                   \
    X(double, mode, 1)                         \
    X(double, content, 2)                      \
    X(double, contentsprite, -1)               \
    X(double, xoffset, 0)                      \
    X(double, yoffset, 0)                      \
    X(bool, activated, false)                  \
    X(double, montyboss, 0)                    \
    X(double, con, 0)                          \
    X(double, collider, eng::noone)            \
    X(double, lid, eng::noone)                 \
    X(double, contentmarker, eng::noone)       \
    X(double, makecontent, 0)                  \
    X(bool, activated_bomb, false)             \
    X(double, siner, 0)                        \
    X(double, height, 0)                       \
    X(double, timer, 0)                        \
    X(double, flashtimer, 0)                   \
    X(double, ufo, eng::noone)

// Opened by the player's interaction (`myinteract`, the interactable's own field).
class obj_saucer : public obj_interactable {
    VEL_OBJECT(obj_saucer, obj_interactable)
public:
    obj_saucer();
    VEL_FIELDS(obj_saucer, OBJ_SAUCER_FIELDS)
    void create() override;
    void step() override;
    void destroy() override;

    bool is_key() const;

private:
    void make_content(double cx, double cy);
    void open_reveal();
    void open_peek();
    void peek_step();
    void open_ufo();
    void bomb_step();
};

#define OBJ_SAUCER_MONTY_FIELDS(X)                       \
    X(double, saucercount, 3)                            \
    X(double, boss, 0)                                   \
    X(double, con, 0)                                    \
    X(double, radius, 100)                               \
    X((std::array<double, 16>), saucer, {})              \
    X((std::array<double, 16>), saucerangle, {})         \
    X(double, keysaucer, 0)                              \
    X(double, siner, 0)                                  \
    X(double, sinerspeed, 1)                             \
    X(double, maxsiner, 960)                             \
    X(double, loop, -1)                                  \
    X(double, collider, eng::noone)                      \
    X(double, timer, 0)                                  \
    X(double, shadow, eng::noone)                        \
    X(double, fakeblock, eng::noone)                     \
    X(double, fakeme, eng::noone)

class obj_saucer_monty : public obj_interactable {
    VEL_OBJECT(obj_saucer_monty, obj_interactable)
public:
    obj_saucer_monty();
    VEL_FIELDS(obj_saucer_monty, OBJ_SAUCER_MONTY_FIELDS)
    void create() override;
    void step() override;
    void destroy() override;
    void cleanup() override;

    obj_saucer* plate(int i) const;

private:
    void make_collider();
    void deal();
    void place_ring(double turn);
};

#define OBJ_SAUCER_DINING3SPAWNER_FIELDS(X) \
    X(double, startX, 0)                    \
    X(double, startY, 0)                    \
    X(double, timer, 0)                     \
    X(bool, opaque, false)

class obj_saucer_dining3Spawner : public eng::Instance {
    VEL_OBJECT(obj_saucer_dining3Spawner, eng::Instance)
public:
    obj_saucer_dining3Spawner();
    VEL_FIELDS(obj_saucer_dining3Spawner, OBJ_SAUCER_DINING3SPAWNER_FIELDS)
    void create() override;
    void step() override;
};

// The key of the shell-game rooms: the room's controller takes it over when the player finds it.
#define OBJ_SHELLGAME_ROOM_FIELDS(X)             \
    X(double, key, -1)                           \
    X(double, dooropen, -1)                      \
    X(bool, keyfloat, false)                     \
    X(double, floattimer, 0)                     \
    X(bool, keysparkle, false)                   \
    X(double, sparkletimer, 0)                   \
    X(bool, fadeplatters, false)                 \
    X(double, keyXPos, 0)                        \
    X(double, keyYPos, 0)                        \
    X(bool, make_forcefield, false)              \
    X(double, forcefield, eng::noone)            \
    X(double, forcefield_right, eng::noone)      \
    X(double, sparkle, eng::noone)               \
    X(double, monty, eng::noone)                 \
    X(double, lock, eng::noone)                  \
    X(double, exitcollider, eng::noone)          \
    X(double, con, 0)

// One controller per shell-game room: the dinner-party hall locks its door, the shortcut
// hides its passage behind a bookcase.
class shellgame_room : public eng::Instance {
public:
    VEL_FIELDS(shellgame_room, OBJ_SHELLGAME_ROOM_FIELDS)
    template <class T>
    static void fields(eng::FieldBuilder<T>& f) {
        vel_add_fields_<T>(f.type_info().fields);
    }
    void step() override;
    void draw() override {}

protected:
    virtual int room_flag() const = 0;
    virtual bool is_hall() const = 0;
    virtual void opened() = 0;
    void sparkle_once();
};

class obj_ch2_room_mansion_east_2f_a : public shellgame_room {
    VEL_OBJECT(obj_ch2_room_mansion_east_2f_a, eng::Instance)
public:
    obj_ch2_room_mansion_east_2f_a();
    void create() override;

protected:
    int room_flag() const override;
    bool is_hall() const override { return true; }
    void opened() override;
};

class obj_ch2_room_mansion_2f_shortcut : public shellgame_room {
    VEL_OBJECT(obj_ch2_room_mansion_2f_shortcut, eng::Instance)
public:
    obj_ch2_room_mansion_2f_shortcut();
    void create() override;

protected:
    int room_flag() const override;
    bool is_hall() const override { return false; }
    void opened() override;
};

#define OBJ_CH2_ROOM_MANSION_EAST_2F_C_A_FIELDS(X) \
    X(bool, dothis, false)                         \
    X(double, saucerCount, 0)                      \
    X(double, complete, 0)

// The plates corridor: the last unopened plate holds the chest.
class obj_ch2_room_mansion_east_2f_c_a : public eng::Instance {
    VEL_OBJECT(obj_ch2_room_mansion_east_2f_c_a, eng::Instance)
public:
    VEL_FIELDS(obj_ch2_room_mansion_east_2f_c_a, OBJ_CH2_ROOM_MANSION_EAST_2F_C_A_FIELDS)
    void create() override;
    void step() override;
    void draw() override {}
};

// Where the host of a shell game stands, on a ring angle `degrees` at `radius`.
void shellgame_ring_point(double cx, double cy, double radius, double degrees, double& x, double& y);
