/*
 * Gives story scenes their common moves: taking and returning the player's input, opening a
 * command queue, casting actors and queueing dialogue. A scene steps through numbered `con`
 * states; wait_then() sets one and the step alarm later adds 1. begin_queue() comes before the
 * queue_ helpers, and queue_done() tells when the master is gone. Both queue_box() forms end in
 * queue_messages(), which decides where the speaker's face changes.
 */
#include "game/story/scene_frame.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/world.h"
#include "game/state/globals.h"
#include "game/core/interact_states.h"
#include "game/cutscene/scenes.h"
#include "game/overworld/caterpillar.h"
#include "game/overworld/dw_crossing.h"
#include "game/overworld/ow_bridge.h"
#include "game/text/obj_dialoguer.h"
#include "game/util/helpers.h"

void story_scene::alarm_event(int n) {
    if (n == step_alarm()) con += 1;
}

bool story_scene::in_chapter() { return global.chapter == 2; }

void story_scene::take_control(double facing) {
    global.interact = interact::scene;
    // 0 is a real facing, so a negative number has to mean "leave it alone".
    if (facing >= 0) global.facing = facing;
}

obj_cutscene_master& story_scene::begin_queue() {
    obj_cutscene_master* m = scr_cutscene_make(*this);
    cutscene_master = m->id;
    return *m;
}

void story_scene::cast_party() { scr_maincharacters_actors(*this); }

obj_actor& story_scene::add_actor(double slot, double x, double y, const std::string& name,
                                  const std::string& facing) {
    auto* a = eng::instance_create<obj_actor>(x, y);
    scr_actor_setup(slot, *a, name);
    scr_actor_facing(*a, facing);
    return *a;
}

// Asks for any master at all and is also true before begin_queue(), so callers test `con` first.
bool story_scene::queue_done() const { return !eng::exists<obj_cutscene_master>(); }

void story_scene::end_custom_wait(bool once) {
    c_waitcustom_end();
    // Both values end custom_wait(), which tests for 1; 2 marks the branch as spent, 0 leaves it
    // open for another wait.
    customcon = once ? 2 : 0;
}

void story_scene::wait_then(double next, int frames) {
    con = next;
    // wait_then(6, 30) gives con 6 now and 7 when the alarm fires; a second call before that
    // overwrites both the state and the count.
    alarm[step_alarm()] = frames;
}

void story_scene::hand_back(double plot, double facing) {
    global.interact = interact::free;
    if (facing >= 0) global.facing = facing;
    // A story value of 50 stays 50 when `plot` is 40.
    if (global.plot < plot) global.plot = plot;
}

void story_scene::leave_to(const char* room, double entrance, bool white) {
    auto* f = eng::instance_create<obj_persistentfadein>(0, 0);
    if (white) f->image_blend = eng::c_white;
    // With a negative entrance the interact state is not touched either, so the caller's own value
    // stands.
    if (entrance >= 0) {
        global.entrance = entrance;
        global.interact = interact::door;
    }
    eng::world().goto_room(ow::room_index_by_name(room));
}

void story_scene::fall_into_dark() { eng::instance_create<obj_dw_transition>(0, 0); }

bool no_box() { return !eng::exists<obj_dialoguer>(); }

void queue_line(const std::string& speaker, const std::string& text, const std::string& key) {
    c_speaker(speaker);
    c_msgsetloc(0, text, key);
    c_talk_wait();
}

namespace {
// The one way a box is queued: the first message opens it under `speaker` (empty: the one named
// before speaks on, with the portrait as it was left), and a message that names someone else
// brings in that speaker's face.
void queue_messages(const std::string& speaker, std::span<const QueuedMessage> messages) {
    if (!speaker.empty()) c_speaker(speaker);
    std::string_view prev = speaker;
    bool first = true;
    for (const QueuedMessage& m : messages) {
        if (first) {
            c_msgsetloc(0, m.text, m.key);
        } else {
            // Names are compared by content, and messages without `who` do not change `prev`:
            // zunka, nobody, zunka brings in no new face.
            if (m.who && prev != m.who) c_facenext(m.who, m.face);
            c_msgnextloc(m.text, m.key);
        }
        if (m.who) prev = m.who;
        first = false;
    }
    c_talk_wait();
}
}  // namespace

void queue_box(const std::string& speaker, std::initializer_list<QueuedMessage> messages) {
    queue_messages(speaker, std::span<const QueuedMessage>(messages.begin(), messages.size()));
}

void queue_box(const char* key_stem, int n, std::initializer_list<Say> says) {
    if (says.size() == 0) return;
    // Reserved, so the texts and keys stay where the messages point at them.
    std::vector<std::string> texts, keys;
    std::vector<QueuedMessage> messages;
    texts.reserve(says.size());
    keys.reserve(says.size());
    messages.reserve(says.size());
    for (const Say& s : says) {
        // Tested before the push: with three says the sizes 0, 1, 2 give false, false, true, so
        // only the third text ends in "/%".
        const bool last = messages.size() + 1 == says.size();
        texts.push_back(std::string("\\E").append(s.face).append(s.text).append(last ? "/%" : "/"));
        // With n = 10 the three keys end in 10_0, 10_1 and 10_2.
        keys.push_back(std::string(key_stem).append(std::to_string(n)).append("_").append(std::to_string(messages.size())));
        messages.push_back({texts.back().c_str(), keys.back().c_str(), s.who, s.face});
    }
    queue_messages(says.begin()->who, messages);
}

obj_dialoguer* open_box(double side) {
    auto* d = eng::instance_create<obj_dialoguer>(0, 0);
    if (side >= 0) d->side = side;
    return d;
}

obj_actor* actor(double slot, double x, double y, const char* key, const char* sprite) {
    auto* a = eng::instance_create<obj_actor>(x, y);
    scr_actor_setup(slot, *a, key);
    // Assigned after the setup, so this sprite is the one left showing.
    a->sprite_index = spr(sprite);
    return a;
}

void walk_set(obj_actor& a, const char* u, const char* r, const char* d, const char* l) {
    a.usprite = spr(u);
    a.rsprite = spr(r);
    a.dsprite = spr(d);
    a.lsprite = spr(l);
}

void hide_followers() {
    eng::with<obj_caterpillarchara>([](obj_caterpillarchara& c) { c.visible = false; });
}

void drop_followers() { ow::destroy_all("obj_caterpillarchara"); }
