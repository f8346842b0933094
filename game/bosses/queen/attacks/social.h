// The social-media attack: the scene turns into a feed. Avatars slide down past both sides of
// the box chattering word bullets across it; in the harder form the queen's own avatar freezes
// the feed, throws "DRAMA" across the box, and then every avatar turns angry and fires at the heart.
#pragma once
#include <string>

#include "game/battle/bullets/bullets.h"

#define OBJ_SOCIALMEDIA_AVATAR_FIELDS(X) \
    X(double, timer, 30)                 \
    X(double, offset, 2)                 \
    X(double, times, 0)                  \
    X(double, myhspeed, 5)               \
    X(double, chosen_face, 0)            \
    X(double, angrycon, 0)               \
    X(double, isqueen, 0)                \
    X(double, queencon, 0)               \
    X(double, side, 1)                   \
    X(double, index_timer, 0)            \
    X(double, face_sheet, 0)             \
    X(double, frozen, 0)

class obj_socialmedia_avatar : public obj_bulletparent {
    VEL_OBJECT(obj_socialmedia_avatar, obj_bulletparent)
public:
    VEL_FIELDS(obj_socialmedia_avatar, OBJ_SOCIALMEDIA_AVATAR_FIELDS)
    void create() override;
    void step() override;
    void draw() override;

private:
    void queen_step();
    void fire(bool angry);
};

#define OBJ_WORDBULLET_FIELDS(X)            \
    X(std::string, wordchoice, "")          \
    X(double, idealxscale, 1)               \
    X(double, idealyscale, 1)               \
    X(double, textscalex, 1)                \
    X(double, textscaley, 1)                \
    X(double, timer, 0)                     \
    X(double, scaleupx, 0)                  \
    X(double, queenword, 0)                 \
    X(double, angry, 0)                     \
    X(double, gray, 0)                      \
    X(double, dramatimer_x, 0)              \
    X(double, dramatimer_y, 0)              \
    X(double, init, 0)

class obj_wordbullet : public obj_collidebullet {
    VEL_OBJECT(obj_wordbullet, obj_collidebullet)
public:
    VEL_FIELDS(obj_wordbullet, OBJ_WORDBULLET_FIELDS)
    void create() override;
    void draw() override;
    // Measures the word and fits its box to the bullet's sprite.
    void fit();
};

#define OBJ_SOCIAL_MEDIA_ATTACK_FADE_HEROES_FIELDS(X) X(double, state, 0)

// Fades the heroes and the queen out for the feed and back after the wave; outlives the wave.
class obj_social_media_attack_fade_heroes : public eng::Instance {
    VEL_OBJECT(obj_social_media_attack_fade_heroes, eng::Instance)
public:
    VEL_FIELDS(obj_social_media_attack_fade_heroes, OBJ_SOCIAL_MEDIA_ATTACK_FADE_HEROES_FIELDS)
    void step() override;
    void draw() override {}
};
