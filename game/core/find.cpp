/*
 * Resolves a registered name to its type record, then asks the world, so an unknown name yields
 * null, false or 0.
 */
#include "game/core/find.h"

#include "engine/core/world.h"

eng::Instance* find_named(std::string_view type, int n) {
    const eng::TypeInfo* t = eng::type_find(type);
    return t ? eng::world().find(*t, n) : nullptr;
}

bool exists_named(std::string_view type) {
    const eng::TypeInfo* t = eng::type_find(type);
    return t && eng::world().exists(*t);
}

int count_named(std::string_view type) {
    const eng::TypeInfo* t = eng::type_find(type);
    return t ? eng::world().count(*t) : 0;
}
