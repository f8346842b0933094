// Characters walking behind the monologue room's pillars stay visible as coloured outlines:
// the pillars, one silhouette per character and the object that makes them, plus a
// self-contained variant that draws its own two pillars.
#pragma once
#include <array>

#include "engine/core/instance.h"

#define OBJ_SILHOUETTE_COVER_FIELDS(X) X(double, top_type, 0)

class obj_silhouette_cover : public eng::Instance {
    VEL_OBJECT(obj_silhouette_cover, eng::Instance)
public:
    obj_silhouette_cover();
    VEL_FIELDS(obj_silhouette_cover, OBJ_SILHOUETTE_COVER_FIELDS)
    void create() override;
    void draw() override;
    int cap() const;
};

#define OBJ_FOLLOWING_SILHOUETTE_FIELDS(X) \
    X(double, target_char, -4)             \
    X(bool, copy_sprite, true)             \
    X(double, usprite, -1)                 \
    X(double, dsprite, -1)                 \
    X(double, lsprite, -1)                 \
    X(double, rsprite, -1)                 \
    X(double, color, 15245824)             \
    X(bool, outline, true)                 \
    X(bool, tiled_cover, true)             \
    X(double, init, 0)

class obj_following_silhouette : public eng::Instance {
    VEL_OBJECT(obj_following_silhouette, eng::Instance)
public:
    obj_following_silhouette();
    VEL_FIELDS(obj_following_silhouette, OBJ_FOLLOWING_SILHOUETTE_FIELDS)
    void draw() override;
};

#define OBJ_SILHOUETTE_BASE_FIELDS(X) X(bool, outline, true)

class obj_silhouette_base : public eng::Instance {
    VEL_OBJECT(obj_silhouette_base, eng::Instance)
public:
    VEL_FIELDS(obj_silhouette_base, OBJ_SILHOUETTE_BASE_FIELDS)
    void create() override;
    void draw() override {}
};

#define OBJ_MATCHING_SILHOUETTE_FIELDS(X) \
    X(bool, copy_sprite, false)           \
    X(bool, outline, false)               \
    X(double, color, 15245824)

class obj_matching_silhouette : public eng::Instance {
    VEL_OBJECT(obj_matching_silhouette, eng::Instance)
public:
    VEL_FIELDS(obj_matching_silhouette, OBJ_MATCHING_SILHOUETTE_FIELDS)
    void create() override { depth = 0; }
    void draw() override {}
    void draw_end() override;
};

namespace fx {
// The silhouette colour for a character name ("" or any other name: the player's blue).
double silhouette_colour(const std::string& name);
}  // namespace fx
