// The city's balloon: a bobbing decoration, a balloon drifting up past the camera, or a
// carrier with something hanging under it. A breakable one bursts on a forcefield and drops
// what it carries.
#pragma once
#include <string>

#include "engine/core/instance.h"
#include "engine/core/spares.h"

#define OBJ_CYBERCITY_BALLOON_FIELDS(X)                        \
    X(double, offset, 0)                                       \
    X(double, siner, 0)                                        \
    X(double, flip_timer, 0)                                   \
    X(double, mode, 0)                                         \
    X(double, remcameray, 0)                                   \
    X(double, blend, 1)                                        \
    X(double, breakable, 0)                                    \
    X(double, attached, 0)                                     \
    X(std::string, attachedobj, eng::spares_of<obj_cybercity_balloon, std::string>().take("obj_city_cyberballoon_mouse")) \
    X(double, attachedinstance, eng::noone)                    \
    X(double, balloonid, -1)                                   \
    X(double, paused, 0)                                       \
    X(double, rem_hspeed, 0)                                   \
    X(double, rem_friction, 0)                                 \
    X(double, rem_gravity, 0)                                  \
    X(double, remx, 0)                                         \
    X(double, remy, 0)                                         \
    X(double, starty, 0)                                       \
    X(double, flipped, 0)

class obj_cybercity_balloon : public eng::Instance {
    VEL_OBJECT(obj_cybercity_balloon, eng::Instance)
public:
    VEL_FIELDS(obj_cybercity_balloon, OBJ_CYBERCITY_BALLOON_FIELDS)
    // The drifting balloons come every few frames: the next one takes this one's name buffer.
    ~obj_cybercity_balloon() override { eng::spares_of<obj_cybercity_balloon, std::string>().give(attachedobj); }
    void create() override;
    void step() override;
    // 0: hangs an `attachedobj` under the balloon.
    void user_event(int n) override;
    // Pops it: drops the hanging instance, leaves the burst pieces, destroys it.
    void burst();
};

// The four flying quarters a popped balloon leaves at (x + 14, y + 14).
void balloon_burst_pieces(eng::Instance& balloon);
