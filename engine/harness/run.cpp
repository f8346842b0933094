#include "engine/harness/run.h"
#include "engine/base/thread_clock.h"

#include "engine/core/instance_storage.h"

#include <algorithm>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <cctype>
#include <charconv>
#include <csignal>
#include <chrono>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <map>
#include <sstream>
#include <string_view>

#include "engine/render/draw.h"
#include "engine/render/font.h"
#include "engine/assets/sprite.h"
#include "engine/assets/sprite_index.h"
#include "engine/assets/sprite_memory.h"
#include "engine/audio/audio.h"
#include "engine/base/diag.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "engine/harness/dump.h"
#include "engine/harness/scene_log.h"
#include "engine/harness/script.h"
#include "engine/harness/sheet.h"
#include "engine/input/input.h"
#include "engine/platform/datetime.h"
#include "engine/io/files.h"
#include "engine/base/paths.h"
#include "engine/platform/console.h"
#include "engine/platform/messages.h"
#include "engine/platform/platform.h"
#include "engine/render/render_batch.h"
#include "engine/render/surface.h"
#include "engine/render/layout.h"

namespace eng {
namespace {

// Dumps are written as every file is: checked to the last byte, then renamed into place.
bool write_text(const std::string& path, const std::string& text) { return file_write_atomic_existing_dir(path, text); }

// A script is a file people share: what its lines write stays inside the folder the game runs in
// (no absolute path, no "..", no link leading out of it). "" when `name` may be written, else why not.
std::string script_output_refusal(const std::string& name) {
    if (confined_relative(name) && resolves_inside(".", name)) return {};
    std::error_code ec;
    const std::string here = std::filesystem::current_path(ec).string();
    return name + ": a script writes only inside the folder the game runs in (" + here + ")";
}

// What stands at `path` when a write there would replace it: a file (or nothing yet). A device
// or a pipe takes the bytes as they come, so two outputs may share one.
bool replaced_by_writing(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode);
}

// The same file, by its name with links and ".." resolved, or by the file itself (a hard link).
bool same_file(const std::string& a, const std::string& b) {
    struct stat sa {}, sb {};
    if (::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0)
        return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    std::error_code ea, eb;
    const auto ca = std::filesystem::weakly_canonical(std::filesystem::absolute(a, ea), ea),
               cb = std::filesystem::weakly_canonical(std::filesystem::absolute(b, eb), eb);
    return !ea && !eb && ca == cb;
}

// Two outputs given one file would leave whichever landed last, and a recording over the script
// it plays would write over it: said before the first frame. "" when every output is its own.
std::string outputs_clash(const Options& o) {
    const std::pair<const char*, const std::string*> outs[] = {
        {"--record", &o.record}, {"--dump", &o.dump},   {"--screenshot", &o.screenshot}, {"--layout", &o.layout},
        {"--sheet", &o.sheet},   {"--rooms", &o.rooms}, {"--trace", &o.trace}};
    for (size_t i = 0; i < std::size(outs); ++i) {
        const std::string& a = *outs[i].second;
        if (a.empty()) continue;
        if (!o.input.empty() && same_file(a, o.input))
            return std::string(outs[i].first) + " " + a + " is the script given with --input";
        if (!replaced_by_writing(a)) continue;
        for (size_t j = i + 1; j < std::size(outs); ++j)
            if (!outs[j].second->empty() && same_file(a, *outs[j].second))
                return std::string(outs[i].first) + " and " + outs[j].first + " name one file (" + a + ")";
    }
    return {};
}

// "cannot write PATH", with the reason when the writer gave one.
std::string cannot_write(const std::string& path) {
    const std::string& why = file_output_problem();
    return "cannot write " + path + (why.empty() ? "" : ": " + why);
}

// Script names for the keys a recording can hold.
const std::string& key_name(int vk) {
    static std::map<int, std::string> names = [] {
        std::map<int, std::string> m;
        std::vector<std::string> all = {"Left", "Right", "Up", "Down", "Return", "Escape", "Space",
                                        "Shift", "Ctrl", "Alt", "Tab", "Backspace", "Delete",
                                        "Home", "End", "PageUp", "PageDown", "Insert"};
        for (char c = 'A'; c <= 'Z'; ++c) all.push_back(std::string(1, c));
        for (char c = '0'; c <= '9'; ++c) all.push_back(std::string(1, c));
        for (int k = 1; k <= 12; ++k) all.push_back("F" + std::to_string(k));
        for (const auto& n : all) {
            int v = key_from_name(n);
            if (v > 1 && !m.count(v)) m[v] = n;
        }
        return m;
    }();
    static const std::string none;
    auto it = names.find(vk);
    return it == names.end() ? none : it->second;
}

// Writes what the real devices did as a script, frame by frame.
class Recorder {
public:
    explicit Recorder(OutputFile& out) : out_(out) {}
    // A script's own line other than a key, played at frame f, written as played (a run whose
    // script is moved in time while it plays keeps its dumps where they came).
    void line(long f, const std::string& command, const std::vector<std::string>& args) {
        if (!out_.is_open()) return;
        std::string l = std::to_string(f) + " " + command;
        for (const std::string& a : args) l += " " + a;
        out_.write(l + "\n");
    }
    void frame(long f) {
        if (!out_.is_open()) return;
        for (int vk = 2; vk < key_count; ++vk) {
            bool down = keyboard_check(vk);
            if (down != keys_[vk]) {
                keys_[vk] = down;
                const std::string& name = key_name(vk);
                if (name.empty()) continue;
                char num[24];
                const auto r = std::to_chars(num, num + sizeof num, f);
                out_.write(std::string_view(num, size_t(r.ptr - num)));
                out_.write(down ? " press " : " release ");
                out_.write(name);
                out_.write("\n");
            }
        }
    }

private:
    OutputFile& out_;
    bool keys_[key_count] = {};
};

// The layout findings of a run, each said once: a line that runs off its box keeps doing so
// while it types, so findings are told apart by their words and kind, not their rectangles.
class LayoutCheck {
public:
    void frame(long f) {
        for (std::string& p : scene_check_take()) note(f, std::move(p));
        const LayoutFrame& lf = layout_frame();
        if (lf.box_count == 0) return;
        for (std::string& p : layout_problems(lf, {0, 0, double(screen_width), double(screen_height)},
                                              LayoutScope::framed))
            note(f, std::move(p));
    }
    void note(long f, std::string p) {
        {
            std::string key = without_rects(p);
            auto [it, fresh] = seen_.try_emplace(std::move(key));
            if (fresh) {
                it->second.first = f;
                it->second.message = std::move(p);
                order_.push_back(it->first);
            }
            ++it->second.frames;
        }
    }
    // Prints the findings; true when there were any.
    bool report(const char* program) const {
        for (const std::string& k : order_) {
            const Seen& s = seen_.at(k);
            // One finding a line, so whoever reads them can take them line by line.
            std::string m;
            for (char c : s.message) m += c == '\n' ? std::string("\\n") : std::string(1, c);
            std::fprintf(stderr, "%s: layout check: frame %ld (%ld frames): %s\n", program, s.first,
                         s.frames, m.c_str());
        }
        return !order_.empty();
    }

private:
    // "(1, 2)-(3, 4)" and the like go; the words and the kind of problem stay.
    static std::string without_rects(const std::string& p) {
        std::string out;
        for (size_t i = 0; i < p.size(); ++i) {
            if (p[i] == '(') {
                size_t j = i + 1;
                while (j < p.size() && (std::isdigit(static_cast<unsigned char>(p[j])) ||
                                        std::string_view(" ,.-+e").find(p[j]) != std::string_view::npos))
                    ++j;
                if (j < p.size() && p[j] == ')' && j > i + 1) {
                    i = j;
                    continue;
                }
            }
            out += p[i];
        }
        return out;
    }
    struct Seen {
        long first = 0, frames = 0;
        std::string message;
    };
    std::map<std::string, Seen> seen_;
    std::vector<std::string> order_;
};

}  // namespace

// Catalogue and drop-in problems, said once (at start-up, and at exit for pictures that
// failed when first drawn) on stderr and in the save folder's log.
static void report_asset_problems() {
    sprite_count();  // the catalogues load on first use; make sure they have
    sound_count();
    for (const auto& w : sprite_catalog_warnings()) report_problem(w);
    for (const auto& w : sound_catalog_warnings()) report_problem(w);
    for (const auto& w : font_catalog_warnings()) report_problem(w);
}

using Clock = std::chrono::steady_clock;
Clock::time_point g_process_start = Clock::now();

void (*release_probe)(double ms) = nullptr;
void (*frame_done_probe)(double ms) = nullptr;

int run(const Options& o, const GameHooks& hooks) {
#if defined(__GLIBC__)
    // Pictures and buffers of a room (a quarter megabyte and up) are mapped on their own, so
    // letting them go gives their pages back at once: left to itself the heap raises this bar
    // past every picture freed, and the pictures of later rooms then settle among the gaps of
    // earlier ones, which no trim can give back.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
    if (!o.data_dir.empty()) set_data_dir(o.data_dir);
    if (!o.save_dir.empty()) set_save_dir(o.save_dir);
    // The sprite catalogue is the most of start-up: read beside the rooms, sounds and fonts.
    sprite_catalog_read_ahead(data_dir());
    // One-time diagnostics (unknown room fields, areas not built yet) also go to a log a
    // player can send in.
    if (!save_dir().empty()) set_report_log(save_dir() + "/velmorise.log");
    PlatformKind kind = PlatformKind::pc;
    platform_kind_from_name(o.platform, kind);
    set_platform_kind(kind);
    // A run in a process that has run others (a sweep's roads, a test's games) draws as one
    // started on its own.
    random_restart(o.seed_given ? o.seed : 0);
    set_launch_parameters(o.launch_parameters);

    Script script;
    if (!o.input.empty()) {
        std::string err;
        if (!load_script(o.input, script, err)) {
            std::fprintf(stderr, "%s: %s: %s\n", hooks.name, o.input.c_str(), err.c_str());
            return 2;
        }
        if (!script.note().empty()) std::fprintf(stderr, "%s: %s: %s\n", hooks.name, o.input.c_str(), script.note().c_str());
        ScriptEvent e;
        for (size_t i = 0; i < script.size(); ++i) {
            script.get(i, e);
            if (e.command != "dump" && e.command != "shot" && e.command != "layout") continue;
            const std::string why = script_output_refusal(e.args[0]);
            if (why.empty()) continue;
            std::fprintf(stderr, "%s: %s: line %d: %s\n", hooks.name, o.input.c_str(), e.line, why.c_str());
            return 2;
        }
    }
    if (const std::string clash = outputs_clash(o); !clash.empty()) {
        std::fprintf(stderr, "%s: %s\n", hooks.name, clash.c_str());
        return 2;
    }

    // A file size limit fails the write that meets it, which says so; it never ends the game.
    std::signal(SIGXFSZ, SIG_IGN);
    // The outputs written while the game runs are opened before it starts: one that cannot be
    // written is said, and the run ends, before the first frame rather than after the last.
    OutputFile record_out, rooms_out, trace_out;
    render_set_screen_unseen(false);
    for (auto [path, out] : {std::pair{&o.record, &record_out}, {&o.rooms, &rooms_out}, {&o.trace, &trace_out}})
        if (!path->empty() && !out->open(*path)) {
            std::fprintf(stderr, "%s: cannot write %s: %s\n", hooks.name, path->c_str(), out->problem().c_str());
            return 2;
        }

    std::string err;
    if (!world().rooms().load(data_path("rooms"), err)) {
        std::fprintf(stderr, "%s: %s\n", hooks.name, err.c_str());
        return 2;
    }
    for (const auto& w : world().rooms().warnings_so_far()) std::fprintf(stderr, "%s: %s\n", hooks.name, w.c_str());

    PlatformConfig cfg;
    bool headless = o.headless;
    if (!headless) {
        std::string why = platform_missing_display();
        if (!why.empty()) {
            std::fprintf(stderr, "%s: %s: running headless (as with --headless)\n", hooks.name,
                         why.c_str());
            headless = true;
        }
    }
    cfg.headless = headless;
    cfg.scale = o.scale;
    if (!platform_init(cfg, &err)) {
        std::fprintf(stderr, "%s: %s\n", hooks.name, err.c_str());
        return 2;
    }
    if (!headless && platform_headless()) {
        std::fprintf(stderr, "%s: no usable display: running headless (as with --headless)\n",
                     hooks.name);
        headless = true;
    }
    audio_init(headless);
    if (headless) use_headless_clock();  // a fixed clock keeps headless runs repeatable
    set_audio_dump_provider(&audio_state_dump);
    world().on_game_restart = hooks.on_restart;

    // Texts and boxes are recorded only when someone will read them.
    bool wants_layout = !o.layout.empty() || o.layout_check ||
                        script.has_command("layout");
    layout_record_enable(wants_layout);
    ContactSheet sheet;
    LayoutCheck layout_check;
    scene_checks_enable(o.layout_check);
    if (!o.scene_log.empty() && !scene_log_open(o.scene_log)) {
        std::fprintf(stderr, "%s: cannot write %s\n", hooks.name, o.scene_log.c_str());
        return 2;
    }

    Recorder rec(record_out);

    // A script's seed lines at frame 0, before anything else it does, seed the start itself,
    // so the script plays the same however it is launched (--seed or not).
    size_t next_event = 0;
    ScriptEvent event;  // the event being played, spelled out from the kept script
    for (; next_event < script.size() && script.frame(next_event) == 0; ++next_event) {
        script.get(next_event, event);
        if (event.command != "seed") break;
        random_set_seed(uint64_t(std::stoll(event.args[0])));
    }

    // The rooms a run walks through and the story state it meets each in, for the world check
    // (rooms_out); frame by frame, for lining two runs of one script up (trace_out,
    // tools/road_retime.py).
    int logged_room = -2;
    double logged_battle = 0;

    if (hooks.boot) hooks.boot();
    report_asset_problems();
    FramePacer pacer(world().game_speed(), headless);
    double first_frame_ms = -1, step_total_ms = 0, step_max_ms = 0;
    long stepped = 0;
    int last_room = -1;
    // Frames since the pictures nobody drew were last let go.
    long since_release = 0;
    constexpr long kPictureStretch = 300;
    size_t pictures_peak = 0;  // for --report: what the sprite pictures held at most
    int status = 0;
    bool quit = false;
    // Nobody sees a headless frame's picture unless a shot takes it. A shot may still show
    // earlier frames (a fade over the last picture, a battle's closing snapshot), so a stretch
    // before each is painted too. A tool that looks at the pixels, or a run that keeps its last
    // frame, paints every one; so does a run that reports the frame's cost (a player's frame is
    // painted), and a tool that moves the script in time, and with it the shots.
    constexpr long kPaintedBeforeShot = 600;
    const bool paint_all = !headless || o.draw_every_frame || o.report || !o.screenshot.empty() || !o.sheet.empty() ||
                           hooks.watches_pictures || hooks.script_offset;
    std::vector<long> shot_frames;
    if (!paint_all)
        for (size_t i = 0; i < script.size(); ++i) {
            script.get(i, event);
            if (event.command == "shot") shot_frames.push_back(script.frame(i));
        }
    size_t next_shot = 0;
    for (long frame = 0; !quit && (o.frames < 0 || frame < o.frames); ++frame) {
        if (!paint_all) {
            while (next_shot < shot_frames.size() && shot_frames[next_shot] < frame) ++next_shot;
            render_set_screen_unseen(next_shot == shot_frames.size() ||
                                     shot_frames[next_shot] - frame > kPaintedBeforeShot);
        }
        platform_pump();
        if (platform_quit_requested()) break;
        // A tool may move the rest of the script in time as it plays (hooks.script_offset); a
        // key press left behind by a move forward is not played, its moment having passed (its
        // release is, so no key stays down).
        const long offset = hooks.script_offset ? hooks.script_offset(frame) : 0;
        for (; next_event < script.size() && script.frame(next_event) + offset <= frame; ++next_event) {
            script.get(next_event, event);
            const ScriptEvent& e = event;
            const std::string& c = e.command;
            if (hooks.script_offset) {
                if (c == "press" && script.frame(next_event) + offset < frame) continue;
                if ((c == "press" || c == "release") && hooks.script_key_heard && !hooks.script_key_heard(e.args[0], c == "press"))
                    continue;
                if (c != "press" && c != "release") rec.line(frame, c, e.args);
            }
            auto complain = [&](const std::string& why) {
                std::fprintf(stderr, "%s: %s: line %d: %s\n", hooks.name, o.input.c_str(), e.line, why.c_str());
            };
            if (c == "press" || c == "release") {
                bool down = c == "press";
                int pad = pad_button_from_name(e.args[0]);
                int vk = key_from_name(e.args[0]);
                if (pad > 0) input_inject_pad_button(0, pad, down);
                else if (vk > 0) input_inject_key(vk, down);
                else complain("unknown key '" + e.args[0] + "'");
            } else if (c == "dump" && hooks.at_dump && hooks.at_dump(frame, e.args[0])) {
                next_event = script.size();
                break;
            } else if (c == "dump" || c == "shot" || c == "layout") {
                // A script's own outputs go by the options' rules, and one that fails fails
                // the run (it goes on to its end all the same). A folder swapped for a link
                // while the game runs is refused here as at the start.
                const std::string refused = script_output_refusal(e.args[0]);
                const bool ok = !refused.empty() ? false
                                : c == "dump"    ? write_text(e.args[0], state_dump_json())
                                : c == "shot"    ? save_png(screen_canvas(), e.args[0])
                                                 : write_text(e.args[0], layout_json(layout_frame()));
                if (!ok) {
                    complain(refused.empty() ? cannot_write(e.args[0]) : refused);
                    status = 2;
                }
                if (c == "shot" && !o.sheet.empty()) sheet.add(screen_canvas(), frame, e.args[0]);
            } else if (c == "set") {
                std::string why;
                if (!harness_set(e.args[0], e.args[1], why)) complain(why);
            } else if (c == "goto") {
                int r = world().rooms().find(e.args[0]);
                if (r < 0) complain("no room named '" + e.args[0] + "'");
                else world().goto_room(r);
            } else if (c == "create") {
                TypeInfo* t = type_find(e.args[0]);
                if (!t || !t->make) complain("no object named '" + e.args[0] + "'");
                else world().create(*t, std::atof(e.args[1].c_str()), std::atof(e.args[2].c_str()));
            } else if (c == "seed") {
                // A stretch of a long script tuned on its own plays the same way when it is
                // joined to the stretches before it, whatever they drew from the generator.
                random_set_seed(uint64_t(std::stoll(e.args[0])));
            } else if (c == "quit") {
                quit = true;
            }
        }
        if (quit) break;
        if (hooks.before_input && hooks.before_input(frame)) next_event = script.size();
        // The frame as a player waits for it: input, the step, the letting go after it and the
        // sound it makes (a group of sounds decoded on first use among them).
        auto t0 = Clock::now();
        input_begin_frame();
        rec.frame(frame);
        scene_log_frame(frame);
        world().step_frame();
        const double release_t0 = release_probe ? thread_ms() : 0;
        bool trim = false;
        if (world().room() != last_room) {
            last_room = world().room();
            // The pictures only the room left behind drew go; those it shares with the room
            // entered stay, and the rest come back as they are asked for.
            sprite_release_unused();
            enlarged_glyphs_release();  // the next room's text enlarges its own
            since_release = 0;
            trim = true;
        } else if (++since_release >= kPictureStretch) {
            // A long stay (one room holding scene after scene) lets go of what its earlier
            // scenes drew, rather than holding every picture the room has ever shown.
            since_release = 0;
            trim = sprite_release_unused() > 0;
            // So do the enlarged glyphs of its earlier texts: the text shown now enlarges its own again.
            trim = enlarged_glyphs_release() || trim;
        }
#if defined(__GLIBC__)
        // What was let go goes back to the system, not only to the heap's free lists:
        // otherwise the process keeps the high-water mark of every room it passed.
        if (trim) malloc_trim(0);
#else
        (void)trim;
#endif
        if (release_probe) release_probe(thread_ms() - release_t0);
        double dt = 1.0 / world().game_speed();
        audio_advance_frame(dt);
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        if (frame_done_probe) frame_done_probe(ms);
        // Asked whether it is open: else the first frame built a whole line of the globals
        // only to throw it away.
        if (rooms_out.is_open() && world().room() != logged_room) {
            logged_room = world().room();
            const RoomData* rd = world().room_data();
            ValueMap line{{"frame", Value(double(frame))}, {"room", Value(rd ? rd->name : "")},
                          {"globals", globals_value()}};
            rooms_out.write(value_to_json(Value(std::move(line))));
            rooms_out.write("\n");
        }
        // A battle's line is a room line too (the room it is fought in), with "battle" added.
        if (rooms_out.is_open() && hooks.battle_now) {
            const double b = hooks.battle_now();
            if (b != logged_battle && b != 0) {
                const RoomData* rd = world().room_data();
                ValueMap line{{"frame", Value(double(frame))}, {"room", Value(rd ? rd->name : "")},
                              {"battle", Value(b)}, {"globals", globals_value()}};
                rooms_out.write(value_to_json(Value(std::move(line))));
                rooms_out.write("\n");
            }
            logged_battle = b;
        }
        if (trace_out.is_open() && hooks.trace_line) {
            char num[24];
            const auto r = std::to_chars(num, num + sizeof num, frame);
            trace_out.write(std::string_view(num, size_t(r.ptr - num)));
            trace_out.write(" ");
            trace_out.write(hooks.trace_line());
            trace_out.write("\n");
        }
        step_total_ms += ms;
        step_max_ms = std::max(step_max_ms, ms);
        if (o.layout_check) layout_check.frame(frame);
        ++stepped;
        if (o.report) pictures_peak = std::max(pictures_peak, sprite_picture_bytes());
        if (first_frame_ms < 0)
            first_frame_ms = std::chrono::duration<double, std::milli>(Clock::now() - g_process_start).count();
        if (headless) advance_clock(dt);
        else platform_present(screen_pixels(), screen_get_width(), screen_get_height());
        if (world().end_requested()) break;
        if (hooks.after_frame && hooks.after_frame(frame)) break;
        pacer.set_speed(world().game_speed());
        pacer.wait();
    }
    render_set_screen_unseen(false);
    for (auto [path, out] : {std::pair{&o.record, &record_out}, {&o.rooms, &rooms_out}, {&o.trace, &trace_out}})
        if (out->is_open() && !out->close()) {
            std::fprintf(stderr, "%s: cannot write %s: %s\n", hooks.name, path->c_str(), out->problem().c_str());
            status = 2;
        }
    if (!scene_log_close()) {
        std::fprintf(stderr, "%s: cannot write %s\n", hooks.name, o.scene_log.c_str());
        status = 2;
    }
    if (!o.dump.empty() && !write_text(o.dump, state_dump_json())) {
        std::fprintf(stderr, "%s: %s\n", hooks.name, cannot_write(o.dump).c_str());
        status = 2;
    }
    if (!o.screenshot.empty() && !save_png(screen_canvas(), o.screenshot)) {
        std::fprintf(stderr, "%s: %s\n", hooks.name, cannot_write(o.screenshot).c_str());
        status = 2;
    }
    if (!o.layout.empty() && !write_text(o.layout, layout_json(layout_frame()))) {
        std::fprintf(stderr, "%s: %s\n", hooks.name, cannot_write(o.layout).c_str());
        status = 2;
    }
    if (o.layout_check && layout_check.report(hooks.name) && status == 0) status = 3;
    if (!o.sheet.empty()) {
        if (sheet.size() == 0) sheet.add(screen_canvas(), long(world().frame()), "last frame");
        if (!sheet.save(o.sheet)) {
            std::fprintf(stderr, "%s: %s\n", hooks.name, cannot_write(o.sheet).c_str());
            status = 2;
        }
    }
    if (o.report)
        std::fprintf(stderr, "%s: start-up to first frame %.1f ms; %ld frames, mean %.3f ms, max %.3f ms per frame\n",
                     hooks.name, first_frame_ms, stepped, stepped ? step_total_ms / double(stepped) : 0.0,
                     step_max_ms);
    if (o.report)
        std::fprintf(stderr, "%s: sprite pictures %zu KiB at most, %zu KiB at the end\n", hooks.name,
                     pictures_peak >> 10, sprite_picture_bytes() >> 10);
    report_asset_problems();
    file_writes_wait();  // a save the last frames made is on the disk before the run ends
    // The world goes down before the audio and the window it may still speak to, and its memory
    // goes back to the heap: a leak checker then sees only real leaks.
    world().reset();
    instance_storage::release_free_blocks();
    audio_shutdown();
    platform_shutdown();
    return status;
}

namespace {
// A standard output whose reader went away (`velmorise | head -1`) is a failed write, said on
// stderr, never the end of the program: what it was still to write at exit is written.
int with_output_checked(const char* program, int status) {
    errno = 0;
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return status;
    std::fprintf(stderr, "%s: cannot write the standard output: %s\n", program,
                 std::strerror(errno ? errno : EIO));
    return status == 0 ? 2 : status;
}
}  // namespace

int run_main(int argc, char** argv, const GameHooks& hooks) {
    std::signal(SIGPIPE, SIG_IGN);
    std::vector<std::string> args(argv + 1, argv + argc);
    Options o;
    std::string err;
    int r = parse_options(args, o, err);
    if (r == 2) {
        std::fprintf(stderr, "%s: %s\n%s", hooks.name, err.c_str(), usage_text(hooks.name).c_str());
        return 2;
    }
    if (o.help) {
        std::fputs(usage_text(hooks.name).c_str(), stdout);
        return with_output_checked(hooks.name, 0);
    }
    if (o.version) {
        std::printf("%s %s\n", hooks.name, hooks.version);
        return with_output_checked(hooks.name, 0);
    }
    return with_output_checked(hooks.name, run(o, hooks));
}

}  // namespace eng
