/*
 * Wraps the engine's by-name calls for the boat; a field that does not hold a number reads as 0,
 * just like a real zero.
 */
#include "game/story/mansion/acid_boat.h"

#include "engine/core/world.h"
#include "game/util/names.h"

namespace acid {
eng::Instance* make_boat(double x, double y) { return eng::instance_create("obj_queencar", x, y); }
eng::Instance* boat(double id) { return inst(id); }
double get(const eng::Instance& b, const char* field) {
    const eng::Value v = b.field(field);
    return v.is_number() ? v.num() : 0;
}
void set(eng::Instance& b, const char* field, double v) { b.set_var(field, eng::Value(v)); }
}  // namespace acid
