/*
 * Reports what the text boxes show to the scene log as JSON-style fragments, and remembers the
 * last named speaker with its portrait number. The logging calls return early when the log is off,
 * but the stale-message check runs either way.
 */
#include "game/text/scene_watch.h"

#include "engine/harness/scene_log.h"
#include "game/state/globals.h"
#include "game/text/obj_dialoguer.h"
#include "game/text/obj_writer.h"

namespace txt {
namespace {
std::string g_speaker;
double g_speaker_face = 0;
}  // namespace

const std::string& speaker_name() {
    static const std::string none;
    // scr_speaker stores the same number in global.fc and here, so the name holds until fc
    // changes: named with face 1, it reads as empty once fc is 2.
    return global.fc == g_speaker_face ? g_speaker : none;
}
void speaker_named(const std::string& name, double face) {
    g_speaker = name;
    g_speaker_face = face;
}

void box_opened(const obj_dialoguer& box, const obj_writer& w) {
    if (!eng::scene_log_on()) return;
    eng::scene_log("\"box\":" + std::to_string(w.id) + ",\"side\":" + std::to_string(int(box.side)) +
                   ",\"speaker\":" + eng::scene_log_quote(g_speaker) + ",\"face\":" +
                   std::to_string(int(global.fc)) + ",\"msg\":" + eng::scene_log_quote(w.nstring[0]));
}

void box_message_shown(const obj_writer& w) {
    const size_t n = size_t(w.msgno);
    // The bound test lets stale_msgs be shorter than the message list; messages past its end count
    // as not stale.
    if (n < w.stale_msgs.size() && w.stale_msgs[n])
        eng::scene_check_finding("a box shows a message an earlier box set, not its scene: \"" +
                                 w.nstring[n] + "\"");
    if (w.dialoguer == 1 && eng::scene_log_on())
        eng::scene_log("\"box\":" + std::to_string(w.id) + ",\"msg\":" + eng::scene_log_quote(w.nstring[n]));
}

void choice_offered(int count) {
    if (!eng::scene_log_on()) return;
    std::string labels;
    // Stops at the shorter of count and choicemsg, and a count of 0 logs an empty list.
    for (int i = 0; i < count && i < int(global.choicemsg.size()); ++i)
        labels += (i ? "," : "") + eng::scene_log_quote(global.choicemsg[size_t(i)]);
    eng::scene_log("\"choice\":[" + labels + "]");
}

void scene_event(std::string_view kind, std::string_view what) {
    if (!eng::scene_log_on()) return;
    eng::scene_log(eng::scene_log_quote(kind) + ":" + eng::scene_log_quote(what));
}

}  // namespace txt
