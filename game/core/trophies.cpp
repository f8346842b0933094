/*
 * Counts trophy progress in the story flags, queues a trophy once it is earned and unlocks the
 * queue when the room ends. init builds the records. load_trophies posts the platform's unlock
 * state as a social event, from which async_event fills global.trophies. trigger_event then does
 * the counting, and a trophy counts as held if it is in that list or still in the queue. Counting
 * and unlocking run only while trophies_enabled is true, and it starts out false.
 */
#include "game/core/trophies.h"

#include <algorithm>
#include <span>
#include <string>

#include "engine/base/events.h"
#include "engine/base/mathx.h"
#include "engine/core/world.h"
#include "engine/platform/console.h"
#include "game/state/globals.h"

namespace {
bool on_ps() {
    auto k = eng::platform_kind();
    return k == eng::PlatformKind::ps4 || k == eng::PlatformKind::ps5;
}
// The story flags a trophy counts, read without asking the heap.
std::span<const int> flags_of(int id) {
    // Static storage keeps the returned span valid after the call.
    static constexpr int t5[] = {932, 933}, t6[] = {934, 935}, t7[] = {936}, t8[] = {937, 938}, t23[] = {939};
    switch (id) {
        case 5:
            return t5;
        case 6:
            return t6;
        case 7:
            return t7;
        case 8:
            return t8;
        case 23:
            return t23;
        default:
            return {};
    }
}
// Compared with each flag on its own. Ids without flags get 0, which can_unlock_trophy never
// reaches.
double threshold_of(int id) {
    switch (id) {
        case 5:
            return 4;
        case 6:
            return 8;
        case 7:
            return 14;
        case 8:
            return 22;
        case 23:
            return 110;
        default:
            return 0;
    }
}
bool list_has(const eng::Value& list, double id) {
    if (!list.is_array()) return false;
    for (const auto& v : list.arr())
        if (v.num() == id) return true;
    return false;
}
// Removes every copy of the id; a value that is not an array counts as an empty list.
void list_remove(eng::Value& list, double id) {
    if (!list.is_array()) return;
    auto& a = list.arr();
    a.erase(std::remove_if(a.begin(), a.end(), [&](const eng::Value& v) { return v.num() == id; }),
            a.end());
}
}  // namespace

VEL_REGISTER(obj_event_manager) {}

void obj_event_manager::create() {
    persistent = true;
    // A console restart must not lose trophies earned and not yet unlocked.
    survives_restart = true;
    visible = false;
}

void obj_event_manager::init() {
    if (!global.trophy_data.is_array()) global.trophy_data = eng::Value::array();
    if (!global.trophies.is_array()) global.trophies = eng::Value::array();
    // The records are made once a run, however often the start-up runs.
    const size_t have = global.trophy_data.arr().size();
    // Starting from the present count keeps each record's index equal to its position and makes a
    // second call add nothing. Record 5, for example, gets threshold 4 and flags 932 and 933.
    for (int i = int(have); i < 30; ++i) {
        eng::ValueArray fl;
        for (int f : flags_of(i)) fl.emplace_back(f);
        eng::ValueMap rec;
        rec["index"] = eng::Value(i);
        rec["threshold"] = eng::Value(threshold_of(i));
        rec["flags"] = eng::Value(std::move(fl));
        global.trophy_data.arr().push_back(eng::Value(std::move(rec)));
    }
    if (on_ps()) eng::trophy_init();
    scr_debug_load_trophies();
    debug_message("trophies ready");
}

void obj_event_manager::debug_message(const std::string&) {
    // The sink (a developer tool, found by name) shows nothing in this build; only its
    // existence is kept.
    eng::TypeInfo* sink = eng::type_find("obj_event_manager_debug");
    if (sink && !eng::world().exists(*sink)) eng::world().create(*sink, 0, 0);
}

void obj_event_manager::load_trophies(double pad) {
    // A repeated pad makes no new request. Off the PlayStation the pad is still remembered, but no
    // event is posted.
    if (pad == pad_index) return;
    pad_index = pad;
    if (!on_ps()) return;
    // The stand-in answers the unlock-state request at once, as a social event.
    eng::ValueMap ans;
    // This id and the numbered key names must match what async_event looks for, or the answer is
    // ignored.
    ans["id"] = eng::Value(103);
    ans["succeeded"] = eng::Value(1);
    for (int i = 0; i < 30; ++i)
        ans["trophy_data_unlocked_" + std::to_string(i)] = eng::trophy_is_unlocked(i) ? 1 : 0;
    eng::world().post_async(eng::AsyncKind::social, std::move(ans));
}

// A successful answer replaces the whole unlocked list, while a failed or foreign one leaves it
// alone. The queue is not touched. With all 30 unlocked, the manager switches itself off.
void obj_event_manager::async_event(eng::AsyncKind kind, const eng::ValueMap& data) {
    if (kind != eng::AsyncKind::social) return;
    auto id = data.find("id");
    if (id == data.end() || id->second.num() != 103) return;
    auto ok = data.find("succeeded");
    if (ok == data.end() || ok->second.num() != 1) return;
    eng::ValueArray got;
    for (int i = 0; i < 30; ++i) {
        auto it = data.find("trophy_data_unlocked_" + std::to_string(i));
        if (it != data.end() && it->second.num() == 1) got.emplace_back(i);
    }
    const bool all = got.size() == 30;
    global.trophies = eng::Value(std::move(got));
    if (all) disable_trophies();
}

// Looking in the queue as well stops a trophy earned earlier in the same room from being queued
// twice.
bool obj_event_manager::is_trophy_unlocked(double id) const {
    return list_has(global.trophies, id) ||
           std::find(trophies_queue.begin(), trophies_queue.end(), id) != trophies_queue.end();
}

bool obj_event_manager::can_unlock_trophy(double id) const {
    auto fl = flags_of(int(id));
    if (fl.empty()) return true;
    // One flag must reach the threshold alone; they are not summed. For trophy 6 (threshold 8),
    // counts of 8 and 0 pass, but 7 and 7 do not.
    for (int f : fl)
        if (global.flag[size_t(f)] >= threshold_of(int(id))) return true;
    return false;
}

void obj_event_manager::trigger_event(double category, double id, double flag) {
    const int cat = int(category);
    if (cat == 1) {
        // At most one such event counts per cooldown of 10, which step lowers by one while
        // trophies are enabled.
        if (event_cooldown > 0) return;
        event_cooldown = 10;
        trigger_event(0, 6, 934);
        return;
    }
    if (cat == 2) {
        post_activity(id);
        return;
    }
    if (cat != 0 || !trophies_enabled) return;
    // Trophy 13 brings trophy 6 with it, whatever the counts of 6. This comes before the test on
    // 13 itself, so it also works when 13 is already held.
    if (id == 13 && !is_trophy_unlocked(6)) queue_trophy(6);
    if (is_trophy_unlocked(id)) return;
    // Counting before the test lets the event that reaches the threshold queue the trophy. The
    // default flag of -1 counts nothing.
    if (flag >= 0 && flag < double(global.flag.size())) global.flag[size_t(flag)] += 1;
    if (!can_unlock_trophy(id)) return;
    queue_trophy(id);
}

double obj_event_manager::get_consumer_trophy() const { return 8 + global.chapter; }

void obj_event_manager::resolve_trophies() {
    if (!trophies_enabled) return;
    // unlock_trophy adds to global.trophies and not to the queue, so the loop stays valid. If
    // trophies are disabled, the queue is kept for a later call.
    for (double t : trophies_queue) unlock_trophy(t);
    trophies_queue.clear();
}

void obj_event_manager::unlock_trophy(double id) {
    if (!global.trophies.is_array()) global.trophies = eng::Value::array();
    global.trophies.arr().emplace_back(id);
    if (on_ps()) eng::trophy_unlock(int(id));
    scr_debug_save_trophies();
}

void obj_event_manager::reset_trophy(double id) {
    // Without clearing the counts, the next trigger would earn the trophy again at once.
    for (int f : flags_of(int(id))) global.flag[size_t(f)] = 0;
    list_remove(global.trophies, id);
    trophies_queue.erase(std::remove(trophies_queue.begin(), trophies_queue.end(), id),
                         trophies_queue.end());
}

void obj_event_manager::reset_all_trophies() {
    if (global.trophies.is_array())
        for (const auto& v : global.trophies.arr())
            for (int f : flags_of(eng::to_int(v.num()))) global.flag[size_t(f)] = 0;
    global.trophies = eng::Value::array();
    trophies_queue.clear();
}

void obj_event_manager::post_activity(double kind) {
    if (eng::platform_kind() != eng::PlatformKind::ps5) return;
    const std::string id = "activity_ch" + eng::number_to_string(global.chapter) + "_end";
    eng::post_activity(id, kind == 0);
}

void obj_event_manager::step() {
    if (!trophies_enabled) return;
    if (event_cooldown > 0) event_cooldown -= 1;
}

void obj_event_manager::room_end() { resolve_trophies(); }
