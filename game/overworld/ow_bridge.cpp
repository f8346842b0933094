/*
 * Lets field code reach sounds, object types and rooms by name without knowing their classes.
 * Sound and music calls are written to a log first and then passed on, while the calls on types
 * look the type up and do nothing when it is not registered.
 */
#include "game/overworld/ow_bridge.h"

#include "engine/core/world.h"
#include "game/core/find.h"
#include "game/state/globals.h"
#include "game/core/sound.h"
#include "game/core/room_ids.h"
#include "game/core/sound_name_log.h"

namespace ow {

// Built on the first call, so it is ready however early a sound is noted.
static snd_log::NameLog& name_log() {
    static snd_log::NameLog log(4097);
    return log;
}
std::vector<std::string>& sound_log() { return name_log().names; }
static void note(std::string_view name) { name_log().note(name); }
double sound(std::string_view name) {
    note(name);
    return snd_play_name(name);
}
double sound_x(std::string_view name, double gain, double pitch) {
    note(name);
    return snd_play_name_x(name, gain, pitch);
}
double sound_loop(std::string_view name) {
    note(name);
    return snd_loop_name(name);
}

eng::Instance* create_named(std::string_view type, double x, double y) {
    eng::TypeInfo* t = eng::type_find(type);
    return t ? eng::world().create(*t, x, y) : nullptr;
}

bool type_has_instances(std::string_view type) { return exists_named(type); }

void destroy_all(std::string_view type) {
    eng::TypeInfo* t = eng::type_find(type);
    if (!t) return;
    // Destroying one instance may end another that is still ahead in the list, hence the check
    // just before each call.
    for (eng::Instance* i : eng::world().snapshot(t))
        if (i->is_alive()) i->instance_destroy();
}

void user_event_all(std::string_view type, int n) {
    eng::TypeInfo* t = eng::type_find(type);
    if (!t) return;
    for (eng::Instance* i : eng::world().snapshot(t))
        if (i->is_alive()) i->user_event(n);
}

void set_on_all(std::string_view type, const std::string& field, const eng::Value& v) {
    eng::TypeInfo* t = eng::type_find(type);
    if (!t) return;
    for (eng::Instance* i : eng::world().snapshot(t))
        if (i->is_alive()) i->set_var(field, v);
}

int room_index_by_name(std::string_view name) { return eng::world().rooms().find(name); }

int current_room_id() {
    const eng::RoomData* r = eng::world().room_data();
    // Only a positive stable id counts; with no room data, or an id of 0 or less, the id is looked
    // up from the room index.
    if (r && r->stable_id > 0) return r->stable_id;
    return scr_get_id_by_room_index(eng::world().room());
}

}  // namespace ow

namespace ow {
std::vector<MusicCall>& music_log() {
    static std::vector<MusicCall> log;
    return log;
}
void mus_volume(double instance, double gain, double frames) {
    auto& l = music_log();
    // Keeps the log bounded: with 4097 entries it is emptied and the new call becomes entry 1.
    // References to older entries do not survive this.
    if (l.size() > 4096) l.clear();
    l.push_back({"volume", instance, gain, frames});
    ::mus_volume(instance, gain, frames);
}
// The leading :: below is needed, since a plain snd_free here would call this function again
// without end.
void snd_free(double stream) {
    auto& l = music_log();
    if (l.size() > 4096) l.clear();
    l.push_back({"free", stream, 0, 0});
    if (stream < 0)
        snd_free_all();
    else
        ::snd_free(stream);
}
}  // namespace ow
