/*
 * Finds what each drawn thing adds to a frame by playing that frame in forked copies of the
 * process, with chosen things hidden, and comparing pixels; the running game is never altered by a
 * trial. The options are parsed first, then visibility_install() stores them and hooks at_dump(),
 * which does the work at each chosen dump. There base_frame() fetches the reference picture,
 * things() lists the candidates, and differs() tries them one by one. Unseen things go on to
 * further trials that name what covers them. Results leave as JSON lines through write_line().
 */
#include "game/devtools/visibility.h"

#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/room.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/io/files.h"
#include "engine/render/font.h"
#include "engine/render/surface.h"
#include "game/state/globals.h"

namespace {

using json = nlohmann::json;

// Filled by visibility_install() before the hook is set; at_dump() reads the dump filter from it
// and write_line() the file name.
VisibilityOptions g_opts;

// Edges in room coordinates. With `known` false the edges mean nothing: contains() refuses such a
// box, and callers of overlaps() must test the flag themselves.
struct Box {
    double x0, y0, x1, y1;
    bool known;
};

// What one thing is: an instance (by id) or a room layer (by id).
struct Thing {
    bool layer = false;
    int id = 0;
    std::string name;
    double depth = 0;
    Box box{0, 0, 0, 0, false};
};

eng::View the_view() {
    const eng::RoomState& st = eng::world().room_state();
    // The first visible view counts. With views off, or none visible, a 640 by 480 view stands in.
    if (st.views_enabled)
        for (const eng::View& v : st.views)
            if (v.visible) return v;
    eng::View v;
    v.w = 640, v.h = 480;
    return v;
}

Box box_of(eng::Instance& i) {
    if (i.sprite_index < 0) return {0, 0, 0, 0, false};
    return {i.bbox_left(), i.bbox_top(), i.bbox_right(), i.bbox_bottom(), true};
}

Box box_of(const eng::Layer& l) {
    // Only an asset layer made purely of gray rectangles gets a box; sprites, or a layer of
    // another kind, leave it unknown.
    if (l.kind != eng::LayerKind::assets || !l.sprites.empty() || l.rects.empty()) return {0, 0, 0, 0, false};
    // Starts inside out, so the first rectangle sets all four edges. A layer at x 100 with a
    // rectangle at 20, 50 wide, gives 120 to 170.
    Box b{1e18, 1e18, -1e18, -1e18, true};
    for (const eng::GrayRect& r : l.rects) {
        b.x0 = std::min(b.x0, l.x + r.x), b.y0 = std::min(b.y0, l.y + r.y);
        b.x1 = std::max(b.x1, l.x + r.x + r.w), b.y1 = std::max(b.y1, l.y + r.y + r.h);
    }
    return b;
}

bool layer_draws(const eng::Layer& l) {
    if (!l.visible) return false;
    if (!l.tiles.empty()) return true;
    switch (l.kind) {
        case eng::LayerKind::background: return l.alpha > 0;
        case eng::LayerKind::assets: {
            if (!l.rects.empty()) return true;
            for (const eng::SpriteElement& s : l.sprites)
                if (s.alive) return true;
            return false;
        }
        default: return false;
    }
}

std::vector<Thing> things() {
    std::vector<Thing> out;
    eng::World& w = eng::world();
    for (eng::Layer& l : w.room_state().layers)
        if (layer_draws(l)) out.push_back({true, l.id, "layer " + l.name, l.depth, box_of(l)});
    for (eng::Instance* i : w.snapshot()) {
        if (!i->is_alive() || !i->visible) continue;
        out.push_back({false, i->id, i->object_name(), i->depth, box_of(*i)});
    }
    return out;
}

// Called only inside forked children, so the cleared flag dies with the copy. The thing stays in
// the world and still steps; it just isn't drawn.
void hide(const Thing& t) {
    eng::World& w = eng::world();
    if (t.layer) {
        if (eng::Layer* l = w.room_state().layer(t.id)) l->visible = false;
    } else if (eng::Instance* i = w.find_active_id(t.id)) {
        i->visible = false;
    }
}

// One frame played on in a forked copy with `hidden` taken out: whether it differs from `base`.
// -1 when the copy could not be made or ended otherwise.
int differs(const std::vector<const Thing*>& hidden, const std::vector<uint32_t>& base) {
    // Flushes stdio before the fork, so the child inherits no pending text that it could write out
    // a second time.
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        for (const Thing* t : hidden) hide(*t);
        eng::input_begin_frame();
        eng::world().step_frame();
        const uint32_t* px = eng::screen_pixels();
        const size_t n = size_t(eng::screen_get_width()) * size_t(eng::screen_get_height());
        // The size is compared first, which keeps std::equal within both buffers; a changed screen
        // size counts as a difference.
        const bool same = n == base.size() && std::equal(base.begin(), base.end(), px);
        ::_exit(same ? 1 : 0);
    }
    int st = 0;
    // The child exits with 0 for a changed frame and 1 for an equal one, the reverse of what is
    // returned here. A signal or another code gives -1.
    if (::waitpid(pid, &st, 0) != pid || !WIFEXITED(st) || WEXITSTATUS(st) > 1) return -1;
    return WEXITSTATUS(st) == 0 ? 1 : 0;
}

// The frame the road draws next, from a forked copy.
bool base_frame(std::vector<uint32_t>& out) {
    int fd[2];
    if (::pipe(fd) != 0) return false;
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) return false;
    if (pid == 0) {
        ::close(fd[0]);
        eng::input_begin_frame();
        eng::world().step_frame();
        const uint32_t* px = eng::screen_pixels();
        const size_t n = size_t(eng::screen_get_width()) * size_t(eng::screen_get_height());
        const char* p = reinterpret_cast<const char*>(px);
        size_t left = n * 4;
        // A pipe may accept fewer bytes than offered, so the rest is sent in further rounds. Exit
        // code 2 tells the parent that the picture is incomplete.
        while (left > 0) {
            const ssize_t k = ::write(fd[1], p, left);
            if (k <= 0) ::_exit(2);
            p += k, left -= size_t(k);
        }
        ::_exit(0);
    }
    ::close(fd[1]);
    const size_t n = size_t(eng::screen_get_width()) * size_t(eng::screen_get_height());
    out.assign(n, 0);
    char* p = reinterpret_cast<char*>(out.data());
    size_t left = n * 4;
    // Reads before waiting: a 640 by 480 frame is 1,228,800 bytes, more than a pipe normally
    // holds, so the child would block in write() while the parent blocked in waitpid().
    while (left > 0) {
        const ssize_t k = ::read(fd[0], p, left);
        if (k <= 0) break;
        p += k, left -= size_t(k);
    }
    ::close(fd[0]);
    int st = 0;
    ::waitpid(pid, &st, 0);
    // A copy that sent too little leaves `left` above zero, and the frame is refused even if the
    // child ended normally.
    return left == 0 && WIFEXITED(st) && WEXITSTATUS(st) == 0;
}

// Whether `t` changes the frame once `o` is gone: `o` is what covers it.
bool shows_without(const Thing& t, const Thing& o) {
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) return false;
    if (pid == 0) {
        hide(o);
        // The reference is taken after `o` is hidden, by forks of this fork, so `t` is then the
        // only difference between the two frames. A failure anywhere counts as no.
        std::vector<uint32_t> base;
        ::_exit(base_frame(base) && differs({&t}, base) == 1 ? 0 : 1);
    }
    int st = 0;
    return ::waitpid(pid, &st, 0) == pid && WIFEXITED(st) && WEXITSTATUS(st) == 0;
}

bool overlaps(const Box& a, double x0, double y0, double x1, double y1) {
    // Strict comparisons: boxes that merely touch, one ending at 640 and the other starting there,
    // do not overlap.
    return a.x1 > x0 && a.x0 < x1 && a.y1 > y0 && a.y0 < y1;
}

bool contains(const Box& outer, const Box& inner) {
    return outer.known && inner.known && outer.x0 <= inner.x0 && outer.y0 <= inner.y0 && outer.x1 >= inner.x1 &&
           outer.y1 >= inner.y1;
}

// A gray-box layer in front of `t` whose rectangles hold its box in view, else the nearest
// thing in front whose box holds it: what covers it.
const Thing* cover_of(const Thing& t, const std::vector<Thing>& all, const Box& seen) {
    const Thing* best = nullptr;
    for (const Thing& o : all) {
        // A smaller depth is drawn in front. Among holders the largest depth wins as the nearest:
        // for a thing at 500, a cover at 300 beats one at 100.
        if (&o == &t || !(o.depth < t.depth)) continue;
        if (o.layer) {
            const eng::Layer* l = eng::world().room_state().layer(o.id);
            if (!l) continue;
            bool held = false;
            // One rectangle alone must hold the area. The layer's joint box won't do, since it
            // also spans the gaps between rectangles.
            for (const eng::GrayRect& r : l->rects)
                held = held || contains({l->x + r.x, l->y + r.y, l->x + r.x + r.w, l->y + r.y + r.h, true}, seen);
            if (held && (!best || o.depth > best->depth)) best = &o;
        } else if (contains(o.box, seen) && (!best || o.depth > best->depth)) {
            best = &o;
        }
    }
    return best;
}

void write_line(const json& j) {
    // Opened and closed for each line, so no text is left in a buffer for the next fork to copy.
    std::ofstream f(g_opts.out, std::ios::app);
    f << j.dump() << "\n";
}

bool at_dump(long frame, const std::string& name) {
    if (!g_opts.dumps.empty() && std::find(g_opts.dumps.begin(), g_opts.dumps.end(), name) == g_opts.dumps.end())
        return false;
    // A forked copy has only the calling thread, so work left to other threads would never finish
    // there. File writes and font reading are settled before the first fork.
    eng::file_writes_wait();
    eng::font_read_ahead_finish();
    eng::World& w = eng::world();
    const eng::RoomData* rd = w.room_data();
    const std::string room = rd ? rd->name : "-";
    std::vector<uint32_t> base;
    if (!base_frame(base)) {
        write_line({{"dump", name}, {"frame", frame}, {"room", room}, {"error", "no frame"}});
        return false;
    }
    const eng::View v = the_view();
    const double rw = w.room_width(), rh = w.room_height();
    const std::vector<Thing> all = things();
    // A whole-view cover: an instance that holds the view, opaque.
    const Thing* cover = nullptr;
    for (const Thing& t : all) {
        if (t.layer || !contains(t.box, {v.x, v.y, v.x + v.w, v.y + v.h, true})) continue;
        eng::Instance* i = w.find_active_id(t.id);
        // Of several opaque covers the one with the smallest depth is kept, the front one. Things
        // drawn over that are what the census reports.
        if (i && i->image_alpha >= 1 && (!cover || t.depth < cover->depth)) cover = &t;
    }
    long looked = 0, found = 0;
    // A battle draws over the whole room: what the room holds is looked at when the field shows.
    if (global.fighting) {
        write_line({{"dump", name}, {"frame", frame}, {"room", room}, {"battle", true}});
        return false;
    }
    for (const Thing& t : all) {
        json f = {{"dump", name}, {"frame", frame}, {"room", room}, {"thing", t.name}, {"depth", t.depth}};
        if (!t.layer)
            if (eng::Instance* i = w.find_active_id(t.id)) f["at"] = {double(i->x), double(i->y)};
        ++looked;
        const int d = differs({&t}, base);
        // A failed trial counts as looked at but yields no finding.
        if (d < 0) continue;
        if (d == 1) {
            if (cover && &t != cover && t.depth < cover->depth) {
                f["kind"] = "drawn over the black cover";
                f["by"] = cover->name;
                f["by_depth"] = cover->depth;
                write_line(f), ++found;
            }
            continue;
        }
        // Measured against the whole room. A thing inside the room but off the current view is
        // passed over further down without a finding.
        if (t.box.known && !overlaps(t.box, 0, 0, rw, rh)) {
            f["kind"] = "outside the view";
            f["box"] = {t.box.x0, t.box.y0, t.box.x1, t.box.y1};
            write_line(f), ++found;
            continue;
        }
        if (t.box.known && !overlaps(t.box, v.x, v.y, v.x + v.w, v.y + v.h)) continue;  // elsewhere in the room
        // Unchanged: does it draw anything once nothing stands in front of it?
        std::vector<const Thing*> front{&t};
        for (const Thing& o : all)
            if (&o != &t && o.depth < t.depth) front.push_back(&o);
        // `front` begins with the thing itself; this copy leaves it out, so the two lists differ
        // by exactly that one thing.
        std::vector<const Thing*> only_front(front.begin() + 1, front.end());
        std::vector<uint32_t> bare;
        {
            // The frame with everything in front gone, then the same without the thing itself.
            std::fflush(nullptr);
            int fd[2];
            if (::pipe(fd) != 0) continue;
            const pid_t pid = ::fork();
            if (pid == 0) {
                ::close(fd[0]);
                // With the front cleared away, differs() tells whether the thing paints at all.
                for (const Thing* o : only_front) hide(*o);
                ::_exit(base_frame(bare) && differs(front, bare) == 1 ? 0 : 1);
            }
            ::close(fd[0]);
            ::close(fd[1]);
            int st = 0;
            // A thing that paints nothing even when uncovered is no finding, and neither is a
            // failed trial.
            if (pid < 0 || ::waitpid(pid, &st, 0) != pid || !WIFEXITED(st) || WEXITSTATUS(st) != 0) continue;
        }
        // Clips the box to the view, as only that part needs covering: -20 to 100 in a view from 0
        // to 640 becomes 0 to 100. An unknown box is taken as the whole view.
        Box seen = t.box.known ? Box{std::max(t.box.x0, v.x), std::max(t.box.y0, v.y), std::min(t.box.x1, v.x + v.w),
                                     std::min(t.box.y1, v.y + v.h), true}
                               : Box{v.x, v.y, v.x + v.w, v.y + v.h, true};
        const Thing* by = cover_of(t, all, seen);
        // No box holds it (a fade, a tiled band, a cover without a sprite box): the nearest thing
        // in front whose going lets it show.
        std::vector<const Thing*> nearest(only_front);
        std::sort(nearest.begin(), nearest.end(), [](const Thing* a, const Thing* b) { return a->depth > b->depth; });
        // Each try costs three forks, hence the limit of 16 and the stop at the first hit. Things
        // are removed singly, so two that cover it jointly leave "by" unset, and the finding is
        // still written.
        for (size_t k = 0; !by && k < nearest.size() && k < 16; ++k)
            if (shows_without(t, *nearest[k])) by = nearest[k];
        f["kind"] = "covered";
        if (by) f["by"] = by->name, f["by_depth"] = by->depth;
        write_line(f), ++found;
    }
    write_line({{"dump", name}, {"frame", frame}, {"room", room}, {"looked", looked}, {"findings", found}});
    return false;
}

}  // namespace

// An option is taken out together with its value. On an error `args` stays as it was, though `o`
// may already hold earlier options.
bool visibility_take_options(std::vector<std::string>& args, VisibilityOptions& o, std::string& error) {
    std::vector<std::string> keep;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--visibility" || a == "--visibility-dumps") {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            const std::string v = args[++i];
            if (a == "--visibility") {
                o.out = v;
            } else {
                size_t s = 0;
                while (s <= v.size()) {
                    // Without a further comma find() gives npos, which min() turns into the end of
                    // the text. "a.json,,b.json" gives two names, as the empty piece is skipped.
                    const size_t e = std::min(v.find(',', s), v.size());
                    if (e > s) o.dumps.push_back(v.substr(s, e - s));
                    s = e + 1;
                }
            }
            continue;
        }
        keep.push_back(a);
    }
    args.swap(keep);
    return true;
}

void visibility_install(const VisibilityOptions& o, eng::GameHooks& hooks) {
    g_opts = o;
    // Empties the file once; write_line() then only appends to it.
    std::ofstream(o.out, std::ios::trunc);
    // One core: the frame is drawn on this thread, so each forked copy draws it whole.
    cpu_set_t all, one;
    sched_getaffinity(0, sizeof all, &all);
    CPU_ZERO(&one);
    // Picks the lowest core this thread may already use. Forked children inherit the setting.
    for (int c = 0; c < CPU_SETSIZE; ++c)
        if (CPU_ISSET(c, &all)) {
            CPU_SET(c, &one);
            break;
        }
    sched_setaffinity(0, sizeof one, &one);
    hooks.at_dump = at_dump;
    hooks.watches_pictures = true;
}
