// Collision tests: bounding boxes and precise masks with scale and rotation.
#pragma once
#include "engine/core/instance.h"

namespace eng {

struct BBox {
    double left = 0, top = 0, right = -1, bottom = -1;  // inclusive; empty when right < left
    bool empty() const { return right < left || bottom < top; }
};

// The instance's collision box in the room at its current position (empty without a mask).
BBox instance_bbox(const Instance& i);
// The mask's room-space box as half-open extents [l, r) × [t, b); false without a mask.
// `simple` tells that the box is the whole mask (an unrotated rectangle).
struct MaskBox {
    double l = 0, t = 0, r = 0, b = 0;
    bool simple = false;
};
bool instance_mask_box(const Instance& i, MaskBox& out);
inline bool mask_boxes_overlap(const MaskBox& a, const MaskBox& b) {
    return a.l < b.r && b.l < a.r && a.t < b.b && b.t < a.b;
}

// Whether room point (px, py) is inside the instance's mask.
bool instance_contains_point(const Instance& i, double px, double py, bool precise = true);
bool instances_overlap(const Instance& a, const Instance& b);

// Tests against every active instance of `t` (a type or family); `notme` skips `self`.
// They return the first instance hit in creation order, or null.
Instance* collision_point(double x, double y, const TypeInfo& t, bool precise, bool notme,
                          const Instance* self = nullptr);
Instance* collision_rectangle(double x1, double y1, double x2, double y2, const TypeInfo& t,
                              bool precise, bool notme, const Instance* self = nullptr);
Instance* collision_line(double x1, double y1, double x2, double y2, const TypeInfo& t,
                         bool precise, bool notme, const Instance* self = nullptr);
Instance* collision_circle(double x, double y, double r, const TypeInfo& t, bool precise,
                           bool notme, const Instance* self = nullptr);
// The instance placed at (x, y) instead of where it is.
Instance* instance_place(Instance& self, double x, double y, const TypeInfo& t);
bool place_meeting(Instance& self, double x, double y, const TypeInfo& t);
bool place_free(Instance& self, double x, double y);  // no solid instance there
Instance* instance_position(double x, double y, const TypeInfo& t);
bool position_meeting(double x, double y, const TypeInfo& t);

template <class T>
T* instance_place(Instance& self, double x, double y) {
    return static_cast<T*>(instance_place(self, x, y, T::static_type()));
}
template <class T>
bool place_meeting(Instance& self, double x, double y) {
    return place_meeting(self, x, y, T::static_type());
}
template <class T>
T* collision_rectangle(double x1, double y1, double x2, double y2, bool precise = false,
                       bool notme = true, const Instance* self = nullptr) {
    return static_cast<T*>(collision_rectangle(x1, y1, x2, y2, T::static_type(), precise, notme, self));
}
template <class T>
T* collision_point(double x, double y, bool precise = false, bool notme = true,
                   const Instance* self = nullptr) {
    return static_cast<T*>(collision_point(x, y, T::static_type(), precise, notme, self));
}
template <class T>
T* collision_line(double x1, double y1, double x2, double y2, bool precise = false,
                  bool notme = true, const Instance* self = nullptr) {
    return static_cast<T*>(collision_line(x1, y1, x2, y2, T::static_type(), precise, notme, self));
}
template <class T>
T* collision_circle(double x, double y, double r, bool precise = false, bool notme = true,
                    const Instance* self = nullptr) {
    return static_cast<T*>(collision_circle(x, y, r, T::static_type(), precise, notme, self));
}

}  // namespace eng
