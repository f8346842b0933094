#include <cstdlib>
#include "engine/render/draw.h"
#include "engine/render/render_batch.h"
#include "engine/render/sprite_query.h"
#include "engine/render/surface.h"
#include "engine/render/surface_read.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstddef>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "engine/assets/sprite.h"
#include "engine/render/font.h"
#include "engine/assets/image_io.h"
#include "engine/assets/sprite_bands.h"
#include "engine/platform/platform.h"
#include "engine/render/layout.h"
#include "engine/render/raster.h"

namespace eng {
namespace {

using raster::Rgba;
using raster::Vec2;

// Target = a*x + c*y + e, b*x + d*y + f.
struct Xform {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
    Vec2 apply(double x, double y) const { return {a * x + c * y + e, b * x + d * y + f}; }
    Vec2 linear(double x, double y) const { return {a * x + c * y, b * x + d * y}; }
    Xform inverse() const {
        double det = a * d - b * c;
        if (std::fabs(det) < 1e-12) return {};
        Xform r;
        r.a = d / det;
        r.b = -b / det;
        r.c = -c / det;
        r.d = a / det;
        r.e = -(r.a * e + r.c * f);
        r.f = -(r.b * e + r.d * f);
        return r;
    }
};

struct State {
    Color colour = c_white;
    double alpha = 1;
    int font = -1;
    HAlign ha = fa_left;
    VAlign va = fa_top;
    BlendMode mode = bm_normal;
    int sf = bm_src_alpha, df = bm_inv_src_alpha;
    bool rev_sub = false;
    bool blend_on = true;
    bool wr = true, wg = true, wb = true, wa = true;
    bool atest = false;
    int aref = 0;
    bool fog = false;
    Color fog_colour = c_black;
    bool bilinear = false;
    int circle_precision = 24;
    bool pal_on = false;
    raster::Palette pal;
};

struct PrimBatch {
    bool open = false;
    PrimKind kind = pr_trianglelist;
    int spr = -1;
    double frame = 0;
    std::vector<raster::Vtx> v;  // positions still in draw coordinates; u, v in 0..1
};

struct Renderer {
    State st;
    std::vector<std::unique_ptr<Canvas>> surfaces;  // by id; null once freed
    Canvas screen;
    Xform gui_xf;
    bool app_draw = true;
    bool from_canvas = false;  // the picture being drawn is a surface (which may be drawn into)
    int base = -1;  // the base target: -1 the screen, else a surface id
    Xform base_xf;
    std::vector<int> stack;
    PrimBatch prim;
    // A fill over the whole of a picture, not written yet: a battle clears the screen, the
    // room's floor covers it and the backdrop covers that, and only the last is ever seen. It
    // is written before anything else draws into the picture or reads it. Solid rectangles
    // drawn onto it meanwhile (a room's gray boxes under a battle's backdrop) wait with it, in
    // order, so a later fill over the whole picture drops them unseen as well.
    struct Pending {
        raster::Target t;
        uint32_t argb = 0;
        struct Rect {
            raster::Pipe p;
            double x0, y0, x1, y1;
            raster::Rgba c[4];
        };
        static constexpr int kRects = 32;
        Rect rects[kRects];
        int nrects = 0;
    } pending;
    // Translucent solid rectangles onto one picture, one after another with nothing between
    // (a stack of dimming bands): they go down together, each pixel taking all of its layers at
    // once, before anything else draws into or reads any picture.
    struct Layers {
        raster::Target t;
        raster::Pipe p;
        static constexpr int kRects = 32;
        raster::SolidRect r[kRects];
        int n = 0;
    } layers;
    // The application surface has been presented but not copied yet: the screen's pixels are
    // the surface's, made opaque, until something draws on either or reads the screen. A
    // headless frame that nobody looks at never pays for the copy.
    bool present_pending = false;
    // The screen holds the presented picture with the surface's own alpha still in it (the two
    // swapped buffers, see claim_present): it is made opaque when it is next looked at.
    bool opaque_pending = false;
    // Rows of the application surface from this one down that the room paints over opaquely
    // later in the view's pass: draws into it may leave them (-1: none).
    int hidden_from = -1;
    bool screen_unseen = false;  // see render_set_screen_unseen
    Renderer() {
        screen.w = screen_width;
        screen.h = screen_height;
        screen.px.assign(size_t(screen_width) * screen_height, 0xFF000000u);
        auto app = std::make_unique<Canvas>();
        app->w = screen_width;
        app->h = screen_height;
        app->px.assign(size_t(screen_width) * screen_height, 0xFF000000u);
        surfaces.push_back(std::move(app));
    }
};

Renderer& R() {
    static Renderer r;
    return r;
}

// While a surface is drawn from: the queue must remember it, in case it is drawn into next.
struct FromCanvas {
    FromCanvas() { R().from_canvas = true; }
    ~FromCanvas() { R().from_canvas = false; }
};

// ---- row bands ----
// Queued sprite quads are drawn by a pool of threads in bands of target rows. A pixel's result
// depends only on the draws that touch it, in their order, so any split into bands gives exactly
// the pixels of one thread. The workers start on the queue while it is still being filled, so
// recording the draws and drawing them overlap.
class BandPool {
public:
    static BandPool& get() {
        static BandPool p;
        return p;
    }
    int size() const { return int(workers_.size()) + 1; }
    // From now on, every worker calls fn(ctx, its index) once (indices 1 .. size() - 1).
    void start(void (*fn)(void*, int), void* ctx) {
        {
            std::lock_guard<std::mutex> l(m_);
            fn_ = fn;
            ctx_ = ctx;
            active_ = true;
            ++generation_;
        }
        wake_.notify_all();
    }
    // The caller calls fn(ctx, 0), then waits until no worker is inside fn; fn must return for
    // every caller once the work is done. A worker that wakes later sits this run out.
    void finish() {
        fn_(ctx_, 0);
        std::unique_lock<std::mutex> l(m_);
        active_ = false;
        // The helpers end at about the same moment as this thread: waiting for them a little
        // spares the wake-up of a sleeping thread on every heavy frame.
        l.unlock();
        for (int k = 0; k < 4000 && busy_.load() != 0; ++k) {
#if defined(__x86_64__)
            __builtin_ia32_pause();
#endif
        }
        l.lock();
        finished_.wait(l, [&] { return busy_.load() == 0; });
    }
    ~BandPool() {
        {
            std::lock_guard<std::mutex> l(m_);
            quit_ = true;
        }
        wake_.notify_all();
        for (std::thread& t : workers_) t.join();
    }

private:
    BandPool() {
        // The cores we may use, not the machine's: pinned to fewer, extra workers only take
        // turns with the recording thread.
        int n = std::min(cpu_cores_usable(), 8);
        for (int i = 1; i < n; ++i) workers_.emplace_back([this, i] { work(i); });  // none on one core
    }
    void work(int index) {
        uint64_t seen = 0;
        for (;;) {
            void (*fn)(void*, int);
            void* ctx;
            {
                std::unique_lock<std::mutex> l(m_);
                wake_.wait(l, [&] { return quit_ || (active_ && generation_ != seen); });
                if (quit_) return;
                seen = generation_;
                ++busy_;
                fn = fn_;
                ctx = ctx_;
            }
            fn(ctx, index);
            {
                std::lock_guard<std::mutex> l(m_);
                --busy_;
            }
            finished_.notify_all();
        }
    }
    std::vector<std::thread> workers_;
    std::mutex m_;
    std::condition_variable wake_, finished_;
    uint64_t generation_ = 0;
    bool quit_ = false, active_ = false;
    void (*fn_)(void*, int) = nullptr;
    void* ctx_ = nullptr;
    std::atomic<int> busy_{0};  // workers inside fn (changed only under m_)
};

// What a run of queued draws shares: the target and the pipeline.
struct Look {
    raster::Target t;
    raster::Pipe p;
    int rows = 0;  // the picture's own height, which splits it into bands
};

bool same_look(const Look& k, const raster::Target& t, const raster::Pipe& p) {
    const raster::Pipe& q = k.p;
    return k.t.px == t.px && k.t.w == t.w && k.t.h == t.h && q.blend == p.blend && q.sf == p.sf &&
           q.df == p.df && q.rev_sub == p.rev_sub && q.mask == p.mask && q.atest == p.atest &&
           q.aref == p.aref && q.fog == p.fog && q.fog_rgb == p.fog_rgb && q.pal == p.pal &&
           q.bilinear == p.bilinear && q.fast == p.fast;
}

// A queued sprite quad. Kept small: the recording thread writes every byte of it once a frame
// and every band it crosses reads it, from another core.
struct QuadOp {
    const uint32_t* tex_px;
    const int32_t* tex_runs;  // Tex::runs
    Vec2 o, du, dv;
    uint32_t col[4];  // the corners' RGBA, a byte each
    int32_t tex_stride;
    int16_t tex_x0, tex_y0, tex_w, tex_h;
    int16_t ymin, ymax;  // a row before and after the rows it may touch
    uint16_t look;
    int16_t tex_diag[4];  // Tex::diag, kDiagUnknown first where not known
};
constexpr int16_t kDiagUnknown = INT16_MIN;

// The bands a queued draw crosses, apart from the draw: every band looks at every entry.
struct Reach {
    int16_t b0 = 0, b1 = -1;
};

uint32_t pack(const Rgba& c) {
    return uint32_t(c.r) | uint32_t(c.g) << 8 | uint32_t(c.b) << 16 | uint32_t(c.a) << 24;
}
Rgba unpack(uint32_t v) {
    return {int(v & 255), int(v >> 8 & 255), int(v >> 16 & 255), int(v >> 24)};
}
bool packable(const Rgba& c) { return ((c.r | c.g | c.b | c.a) & ~255) == 0; }
bool same_rgba(const Rgba& a, const Rgba& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }
bool fits16(int v) { return v >= -32768 && v <= 32767; }

constexpr double kSmallArea = 20000, kHeavyArea = 1.2e6;  // pixels: a tenth of a screen, four screens
constexpr int kMaxBands = 16;
// A run drawn over its picture this many times over keeps which rows repeat (see KnownRows).
constexpr double kKnownRowsTimes = 2;
constexpr int kQueueCap = 4096;
constexpr int kLookCap = 256;
// The queue is handed to the helpers this many draws at a time: a whole number of cache lines,
// so the recording thread never writes a line they read.
constexpr int kPublishStep = 128;
static_assert(kPublishStep * sizeof(QuadOp) % 64 == 0 && kPublishStep * sizeof(Reach) % 64 == 0);

struct alignas(64) BandState {
    std::atomic<int> done{0};  // queued draws this band has drawn
    std::atomic<bool> taken{false};
};

struct Batch {
    bool open = false;
    int threads = 0;  // 0: as many as the pool has
    int n = 0, nlooks = 0;
    std::vector<const uint32_t*> targets, sources;  // what the queued draws write, and the surfaces they read
    double area = 0;                                // about how many pixels they cover
    // A batch is drawn in runs, one between two draws that cannot wait (a triangle, a switch of
    // surface). Frames repeat themselves: a run whose counterpart last frame was heavy wakes the
    // pool at once, any other only once it is heavy itself, so a frame of many small runs (an
    // effects room's sparks between its sprites) never pays a wake-up for each.
    static constexpr int kRunsKept = 64;
    int run = 0;  // the run being queued, counted from the batch's start
    float run_area[kRunsKept] = {}, last_run_area[kRunsKept] = {};
    int most_threads = 1;   // the most threads a run of this batch took
    // The run the helpers are on, once the queue is worth it.
    bool running = false;
    // Fixed while a run lasts, and on a line of its own: the helpers read it all the time.
    struct alignas(64) Split {
        int bands = 0, helpers = 0;  // helpers: threads taking part, the recording one included
    } split;
    alignas(64) std::atomic<int> published{0};
    std::atomic<bool> closed{false};
    std::atomic<uint32_t> signal{0};
    std::atomic<int> sleepers{0};
    BandState band[kMaxBands];
    // Fixed places: the helpers read them while more are written.
    alignas(64) QuadOp ops[kQueueCap];
    alignas(64) Reach reach[kQueueCap];
    alignas(64) Look looks[kLookCap];
};

Batch& batch() {
    static Batch b;
    return b;
}

// The height of the picture t draws into: the application surface's own while some of its
// rows are hidden from the draws.
int full_rows(const raster::Target& t) {
    const Canvas* app = R().surfaces.empty() ? nullptr : R().surfaces[0].get();
    return app && t.px == app->px.data() && !R().screen_unseen ? std::max(t.h, app->h) : t.h;
}

// Band k of B holds rows [h*k/B, h*(k+1)/B); the bands whose rows meet queued draw i's.
// Streamed while the helpers run, as the draws are: their cores' prefetchers fetch the lines
// just past what is published, and each plain store would have to win its line back.
void place_in_bands(Batch& b, int i, const QuadOp& q, bool streamed) {
    auto ceil_div = [](int a, int d) { return a <= 0 ? 0 : (a + d - 1) / d; };
    const int h = std::max(b.looks[q.look].rows, 1), bands = b.split.bands;
    const Reach r{int16_t(std::clamp(ceil_div((q.ymin + 1) * bands, h) - 1, 0, bands - 1)),
                  int16_t(std::clamp(ceil_div((q.ymax + 1) * bands, h) - 1, -1, bands - 1))};
#if defined(__x86_64__)
    if (streamed) {
        static_assert(sizeof(Reach) == 4);
        _mm_stream_si32(reinterpret_cast<int*>(&b.reach[i]),
                        int(uint32_t(uint16_t(r.b0)) | uint32_t(uint16_t(r.b1)) << 16));
        return;
    }
#endif
    (void)streamed;
    b.reach[i] = r;
}

void draw_op(const Batch& b, const QuadOp& q, int r0 = 0, int r1 = 1 << 30) {
    const Look& k = b.looks[q.look];
    const Rgba col[4] = {unpack(q.col[0]), unpack(q.col[1]), unpack(q.col[2]), unpack(q.col[3])};
    const int32_t diag[4] = {q.tex_diag[0], q.tex_diag[1], q.tex_diag[2], q.tex_diag[3]};
    const raster::Tex tex{q.tex_px, q.tex_stride, q.tex_x0, q.tex_y0, q.tex_w, q.tex_h, q.tex_runs,
                          q.tex_diag[0] == kDiagUnknown ? nullptr : diag};
    raster::draw_para(k.t, k.p, tex, q.o, q.du, q.dv, col, r0, r1);
}

// The same queued draw over and over (a translucent picture stacked to darken what is under it)
// in one pass; false, having drawn nothing, where that does not apply.
bool draw_op_times(const Batch& b, const QuadOp& q, int times, int r0 = 0, int r1 = 1 << 30) {
    const Look& k = b.looks[q.look];
    const Rgba col[4] = {unpack(q.col[0]), unpack(q.col[1]), unpack(q.col[2]), unpack(q.col[3])};
    const int32_t diag[4] = {q.tex_diag[0], q.tex_diag[1], q.tex_diag[2], q.tex_diag[3]};
    const raster::Tex tex{q.tex_px, q.tex_stride, q.tex_x0, q.tex_y0, q.tex_w, q.tex_h, q.tex_runs,
                          q.tex_diag[0] == kDiagUnknown ? nullptr : diag};
    return raster::draw_para_times(k.t, k.p, tex, q.o, q.du, q.dv, col, times, r0, r1);
}

bool same_draw(const QuadOp& a, const QuadOp& b) {
    return a.tex_px == b.tex_px && a.tex_runs == b.tex_runs && a.o.x == b.o.x && a.o.y == b.o.y &&
           a.du.x == b.du.x && a.du.y == b.du.y && a.dv.x == b.dv.x && a.dv.y == b.dv.y &&
           a.col[0] == b.col[0] && a.col[1] == b.col[1] && a.col[2] == b.col[2] && a.col[3] == b.col[3] &&
           a.tex_stride == b.tex_stride && a.tex_x0 == b.tex_x0 && a.tex_y0 == b.tex_y0 && a.tex_w == b.tex_w &&
           a.tex_h == b.tex_h && a.ymin == b.ymin && a.ymax == b.ymax && a.look == b.look &&
           std::memcmp(a.tex_diag, b.tex_diag, sizeof a.tex_diag) == 0;
}

// How many queued draws from i on are draw i again, one after another (1 for none), counted only
// where the plain blend could take them at once.
int same_draws(const Batch& b, int i) {
    if (b.looks[b.ops[i].look].p.fast != raster::Pipe::normal) return 1;
    int j = i + 1;
    while (j < b.n && same_draw(b.ops[i], b.ops[j])) ++j;
    return j - i;
}

// Which rows of the picture a run draws onto repeat the row above, kept while one thread draws
// the run (see raster::RowsKnown). Grown only, so no frame allocates.
struct KnownRows {
    raster::RowsKnown k;
    std::vector<int32_t> lo, hi;
    std::vector<uint64_t> set_by;
    bool on = false;

    // For the run b, over the picture its first draws go onto.
    void begin(const Batch& b) {
        on = false;
        if (b.n < 2 || b.targets.empty()) return;
        const Look* look = nullptr;
        for (int i = 0; i < b.nlooks && !look; ++i)
            if (b.looks[i].t.px == b.targets[0]) look = &b.looks[i];
        if (!look || look->t.w <= 0) return;
        const int h = std::max(look->t.h, look->rows);
        // Only a run that goes over its picture a few times over has layers to spare comparing.
        if (b.area < kKnownRowsTimes * double(look->t.w) * double(h)) return;
        if (int(lo.size()) < h) {
            lo.resize(size_t(h), 1);
            hi.resize(size_t(h), 0);
            set_by.resize(size_t(h), 0);
        }
        k.px = look->t.px;
        k.pitch = look->t.w;
        k.h = h;
        k.lo = lo.data();
        k.hi = hi.data();
        k.set_by = set_by.data();
        k.begin_run();
        on = true;
    }
    void draw(const Batch& b, const QuadOp& q, int r0 = 0, int r1 = 1 << 30) {
        if (!on || b.looks[q.look].t.px != k.px) {
            draw_op(b, q, r0, r1);
            return;
        }
        k.begin_draw();
        raster::set_rows_known(&k);
        draw_op(b, q, r0, r1);
        raster::set_rows_known(nullptr);
        forget(q, r0, r1);
    }
    // Draws q `times` over in one pass (see draw_op_times); false, having drawn nothing, where
    // it cannot. What the rows it touched repeated is forgotten.
    bool draw_times(const Batch& b, const QuadOp& q, int times, int r0 = 0, int r1 = 1 << 30) {
        if (!on || b.looks[q.look].t.px != k.px) return draw_op_times(b, q, times, r0, r1);
        k.begin_draw();
        if (!draw_op_times(b, q, times, r0, r1)) return false;
        forget(q, r0, r1);
        return true;
    }
    // Queued draws i on, each once; those that repeat one after another at once. Returns where
    // the next draw begins.
    int draw_from(const Batch& b, int i, int r0 = 0, int r1 = 1 << 30) {
        const int n = same_draws(b, i);
        if (n > 1 && draw_times(b, b.ops[i], n, r0, r1)) return i + n;
        for (int j = i; j < i + n; ++j) draw(b, b.ops[j], r0, r1);
        return i + n;
    }
    // Rows of q's that no draw vouched for may have changed where q reaches.
    void forget(const QuadOp& q, int r0, int r1) {
        if (!k.any) return;
        // The columns it may have touched: those whose pixel centres lie across it, give or take
        // its texel positions' rounding.
        const double W = q.tex_w, H = q.tex_h;
        const double xs[4] = {q.o.x, q.o.x + W * q.du.x, q.o.x + H * q.dv.x, q.o.x + W * q.du.x + H * q.dv.x};
        const double lo = std::min({xs[0], xs[1], xs[2], xs[3]}), hi = std::max({xs[0], xs[1], xs[2], xs[3]});
        const double slack =
            (1 + std::max({std::fabs(q.du.x), std::fabs(q.du.y), std::fabs(q.dv.x), std::fabs(q.dv.y)})) / 16384;
        int x0 = 0, x1 = k.pitch - 1;
        if (std::isfinite(lo) && std::isfinite(hi) && std::isfinite(slack)) {
            x0 = int(std::ceil(std::clamp(lo - 0.5 - slack, -2.0, double(k.pitch) + 2)));
            x1 = int(std::floor(std::clamp(hi - 0.5 + slack, -2.0, double(k.pitch) + 2)));
        }
        if (x1 >= 0 && x0 < k.pitch) k.end_draw(std::max<int>(q.ymin, r0), std::min<int>(q.ymax, r1), x0, x1);
    }
    void end() { on = false; }
} known_rows;

// Draws band k up to the queue's published end, unless another helper has it.
bool catch_up(Batch& b, int k, int bands, int pub) {
    BandState& bs = b.band[k];
    if (bs.done.load(std::memory_order_relaxed) >= pub) return false;
    if (bs.taken.load(std::memory_order_relaxed) || bs.taken.exchange(true, std::memory_order_acquire))
        return false;
    // The band's draws in order; the next one's record is fetched while this one draws (the
    // records were streamed past the caches, so each would otherwise wait on memory).
    auto next_in = [&](int j) {
        while (j < pub && (k < b.reach[j].b0 || k > b.reach[j].b1)) ++j;
        return j;
    };
    for (int i = next_in(bs.done.load(std::memory_order_relaxed)); i < pub;) {
        const int next = next_in(i + 1);
#if defined(__x86_64__)
        if (next < pub) {
            const char* rec = reinterpret_cast<const char*>(&b.ops[next]);
            _mm_prefetch(rec, _MM_HINT_T0);
            _mm_prefetch(rec + sizeof(QuadOp) - 1, _MM_HINT_T0);
        }
#endif
        const QuadOp& q = b.ops[i];
        const int h = b.looks[q.look].rows;
        const int r0 = int(int64_t(h) * k / bands), r1 = int(int64_t(h) * (k + 1) / bands);
        if (r0 < r1) draw_op(b, q, r0, r1);
        i = next;
    }
    bs.done.store(pub, std::memory_order_relaxed);
    bs.taken.store(false, std::memory_order_release);
    return true;
}

// One helper's share of a run: take any band that is behind, draw it up to date, give it back;
// return once the queue is closed and every band has drawn all of it.
void band_work(void* c, int who) {
    Batch& b = *static_cast<Batch*>(c);
    const int bands = b.split.bands, helpers = b.split.helpers;
    if (who >= helpers) return;
    const int first = who * bands / helpers;  // helpers start apart
    int idle = 0;
    for (;;) {
        const bool closed = b.closed.load(std::memory_order_acquire);
        const int pub = b.published.load(std::memory_order_acquire);
        bool drew = false, behind = false;
        for (int j = 0; j < bands; ++j) {
            const int k = (first + j) % bands;
            drew |= catch_up(b, k, bands, pub);
            behind |= b.band[k].done.load(std::memory_order_relaxed) < pub;
        }
        if (closed && !behind) return;
        if (drew) {
            idle = 0;
            continue;
        }
        // Nothing to take: spin a little, then sleep until the queue grows or closes.
        if (++idle < 2000) {
#if defined(__x86_64__)
            __builtin_ia32_pause();
#endif
            continue;
        }
        idle = 0;
        uint32_t s = b.signal.load();
        b.sleepers.fetch_add(1);
        if (!b.closed.load() && b.published.load() == pub) b.signal.wait(s);
        b.sleepers.fetch_sub(1);
    }
}

void wake_sleepers(Batch& b) {
    b.signal.fetch_add(1);
    b.signal.notify_all();
}

// Written field by field: a record built whole and then copied would be read back just after
// its small fields were written, which stalls on every draw. While helpers read the queue, the
// record goes past the cache, a word at a time: a line this core wrote and another read would
// otherwise have to be won back, one round trip per line, next frame.
void store_op(QuadOp& dst, const QuadOp& q, bool streamed) {
#if defined(__x86_64__)
    if (streamed) {
        auto bits = [](double v) {
            uint64_t w;
            std::memcpy(&w, &v, sizeof w);
            return w;
        };
        auto u16 = [](int16_t v) { return uint64_t(uint16_t(v)); };
        const uint64_t w[14] = {
            uint64_t(reinterpret_cast<uintptr_t>(q.tex_px)), uint64_t(reinterpret_cast<uintptr_t>(q.tex_runs)),
            bits(q.o.x), bits(q.o.y), bits(q.du.x), bits(q.du.y), bits(q.dv.x), bits(q.dv.y),
            q.col[0] | uint64_t(q.col[1]) << 32, q.col[2] | uint64_t(q.col[3]) << 32,
            uint64_t(uint32_t(q.tex_stride)) | u16(q.tex_x0) << 32 | u16(q.tex_y0) << 48,
            u16(q.tex_w) | u16(q.tex_h) << 16 | u16(q.ymin) << 32 | u16(q.ymax) << 48,
            uint64_t(q.look) | u16(q.tex_diag[0]) << 16 | u16(q.tex_diag[1]) << 32 | u16(q.tex_diag[2]) << 48,
            u16(q.tex_diag[3])};
        static_assert(sizeof(q.tex_diag) == 8);
        static_assert(sizeof(QuadOp) == sizeof w && offsetof(QuadOp, col) == 64 &&
                      offsetof(QuadOp, tex_stride) == 80 && offsetof(QuadOp, tex_w) == 88 &&
                      offsetof(QuadOp, look) == 96 && offsetof(QuadOp, tex_diag) == 98);
        long long* to = reinterpret_cast<long long*>(&dst);
        for (int k = 0; k < 14; ++k) _mm_stream_si64(to + k, static_cast<long long>(w[k]));
        return;
    }
#endif
    (void)streamed;
    dst.tex_px = q.tex_px;
    dst.tex_runs = q.tex_runs;
    dst.o = q.o;
    dst.du = q.du;
    dst.dv = q.dv;
    for (int k = 0; k < 4; ++k) dst.col[k] = q.col[k];
    dst.tex_stride = q.tex_stride;
    dst.tex_x0 = q.tex_x0;
    dst.tex_y0 = q.tex_y0;
    dst.tex_w = q.tex_w;
    dst.tex_h = q.tex_h;
    dst.ymin = q.ymin;
    dst.ymax = q.ymax;
    dst.look = q.look;
    std::memcpy(dst.tex_diag, q.tex_diag, sizeof dst.tex_diag);
}

void write_layers() {
    Renderer::Layers& l = R().layers;
    if (!l.n) return;
    const int n = l.n;
    l.n = 0;
    raster::fill_rects(l.t, l.p, l.r, n);
}

void write_pending() {
    Renderer::Pending& f = R().pending;
    if (!f.t.px) return;
    const raster::Target t = f.t;
    f.t = {};
    raster::clear(t, f.argb, 0xFFFFFFFFu);
    for (int i = 0; i < f.nrects; ++i) {
        const Renderer::Pending::Rect& r = f.rects[i];
        raster::fill_rect(t, r.p, r.x0, r.y0, r.x1, r.y1, r.c);
    }
    f.nrects = 0;
}

// A solid rectangle onto a picture whose whole fill is still pending: it waits with the fill
// (false when it cannot: another picture's fill, a full list, or a pipe that needs more than
// the colours kept here).
bool defer_rect(const raster::Target& t, const raster::Pipe& p, double x0, double y0, double x1,
                double y1, const Rgba c[4]) {
    Renderer::Pending& f = R().pending;
    const Batch& b = batch();
    if (!t.px || f.t.px != t.px || f.nrects == Renderer::Pending::kRects ||
        p.fast == raster::Pipe::generic ||
        std::find(b.targets.begin(), b.targets.end(), t.px) != b.targets.end())
        return false;  // draws queued for t come first
    Renderer::Pending::Rect& r = f.rects[f.nrects++];
    r.p = p;
    r.x0 = x0;
    r.y0 = y0;
    r.x1 = x1;
    r.y1 = y1;
    for (int k = 0; k < 4; ++k) r.c[k] = c[k];
    return true;
}

// A rectangle of one colour over the whole of a picture whose fill is pending and nothing drawn
// on it since: the fill takes the colour blended over it, as each of its pixels would.
bool fold_into_fill(const raster::Target& t, const raster::Pipe& p, const Rgba& c) {
    Renderer::Pending& f = R().pending;
    const Batch& b = batch();
    if (!t.px || f.t.px != t.px || f.nrects || (p.fast != raster::Pipe::normal && p.fast != raster::Pipe::additive) ||
        std::find(b.targets.begin(), b.targets.end(), t.px) != b.targets.end())
        return false;
    raster::put(p, &f.argb, uint32_t(c.r), uint32_t(c.g), uint32_t(c.b), uint32_t(c.a));
    return true;
}

// Before px is drawn into or read: its pending fill, if it has one.
void use(const uint32_t* px) {
    write_layers();
    if (px && R().pending.t.px == px) write_pending();
}

// A pending fill under draws queued for its picture goes down before them.
void fill_under_queue(const Batch& b) {
    const uint32_t* px = R().pending.t.px;
    if (px && std::find(b.targets.begin(), b.targets.end(), px) != b.targets.end()) write_pending();
}

// On one thread, a pending fill under the queue goes down a few rows at a time, each stretch
// drawn over at once while it is still in the cache, instead of the whole picture being
// written and then read back by every draw; the rectangles waiting with the fill go down with
// each stretch too. The rows of a draw never depend on other rows, so this gives the pixels of
// the plain order. False when it does not apply.
bool fill_with_queue(Batch& b) {
    Renderer::Pending& f = R().pending;
    const uint32_t* px = f.t.px;
    if (!px || f.t.h <= 0 ||
        std::find(b.targets.begin(), b.targets.end(), px) == b.targets.end() ||
        std::find(b.sources.begin(), b.sources.end(), px) != b.sources.end())
        return false;
    const raster::Target t = f.t;
    f.t = {};
    KnownRows& known = known_rows;
    known.begin(b);
    const bool kept = known.on && known.k.px == t.px;
    constexpr int kRows = 32;
    for (int y0 = 0; y0 < t.h; y0 += kRows) {
        const int y1 = std::min(t.h, y0 + kRows);
        raster::clear({t.px + size_t(y0) * size_t(t.w), t.w, y1 - y0}, f.argb, 0xFFFFFFFFu);
        if (kept) known.k.filled(y0, y1, t.w);
        for (int r = 0; r < f.nrects; ++r) {
            const Renderer::Pending::Rect& q = f.rects[r];
            raster::fill_rect(t, q.p, q.x0, q.y0, q.x1, q.y1, q.c, y0, y1);
            if (!kept) continue;
            // Its columns (and the row under it, against its last row) may no longer repeat.
            auto at = [](double v, int n) { return int(std::ceil(std::clamp(v - 0.5, -1.0, double(n) + 1))); };
            const int ry0 = at(std::min(q.y0, q.y1), t.h), ry1 = at(std::max(q.y0, q.y1), t.h);
            const int cx0 = at(std::min(q.x0, q.x1), t.w), cx1 = at(std::max(q.x0, q.x1), t.w) - 1;
            known.k.begin_draw();
            if (ry0 < ry1 && cx0 <= cx1) known.k.end_draw(std::max(ry0, y0), std::min(ry1, y1), cx0, cx1);
        }
        for (int i = 0; i < b.n;) {
            const QuadOp& q = b.ops[i];
            if (b.looks[q.look].t.px != px) {
                if (y0 == 0) i = known.draw_from(b, i);
                else ++i;
            } else if (q.ymax >= y0 && q.ymin < y1) {
                i = known.draw_from(b, i, y0, y1);
            } else {
                ++i;
            }
        }
    }
    known.end();
    f.nrects = 0;
    return true;
}

// Counts the queue's drains: an enlarged glyph handed to it since the last may still be read.
uint64_t glyph_runs = 1;

// Draws whatever is queued, now.
void drain() {
    write_layers();
    Batch& b = batch();
    if (!b.n) {
        // Fills can empty the queue without drawing it: what the dropped draws needed goes too.
        b.nlooks = 0;
        b.targets.clear();
        b.sources.clear();
        return;
    }
    ++glyph_runs;
    if (b.running) {
        fill_under_queue(b);
#if defined(__x86_64__)
        _mm_sfence();
#endif
        b.published.store(b.n, std::memory_order_release);
        b.closed.store(true);
        wake_sleepers(b);
        BandPool::get().finish();
        b.running = false;
        b.most_threads = std::max(b.most_threads, b.split.helpers);
    } else if (!fill_with_queue(b)) {
        fill_under_queue(b);
        KnownRows& known = known_rows;
        known.begin(b);
        for (int i = 0; i < b.n;) i = known.draw_from(b, i);
        known.end();
    }
    if (b.open) {
        if (b.run < Batch::kRunsKept) b.run_area[b.run] = float(b.area);
        ++b.run;
    }
    b.n = 0;
    b.nlooks = 0;
    b.targets.clear();
    b.sources.clear();
    b.area = 0;
}

// Every pixel drawn: the queue, then the pending fill.
void settle() {
    drain();
    write_pending();
}

// t is about to be filled all over with argb: what was queued for it and a fill still pending
// would never be seen. Draws queued for other pictures stay queued, unless one reads t.
void fill_all(const raster::Target& shown, uint32_t argb) {
    write_layers();
    // A fill waits for the whole picture, rows hidden for now included.
    const raster::Target t{shown.px, shown.w, full_rows(shown)};
    Batch& b = batch();
    const bool read = std::find(b.sources.begin(), b.sources.end(), t.px) != b.sources.end();
    if (b.running || read) {
        drain();
    } else {
        int w = 0;
        for (int i = 0; i < b.n; ++i)
            if (b.looks[b.ops[i].look].t.px != t.px) b.ops[w++] = b.ops[i];
        b.n = w;
        b.targets.erase(std::remove(b.targets.begin(), b.targets.end(), t.px), b.targets.end());
    }
    Renderer::Pending& f = R().pending;
    if (f.t.px != t.px) write_pending();
    f.t = t;
    f.argb = argb;
    f.nrects = 0;  // under the new fill, never seen
}

// Hands the queue to the pool once it is worth waking it for, then a step at a time.
void maybe_run(Batch& b) {
    if (b.running) {
        if (b.n % kPublishStep) return;
#if defined(__x86_64__)
        _mm_sfence();  // the streamed stores land before the count that shows them
#endif
        b.published.store(b.n, std::memory_order_release);
        if (b.sleepers.load() > 0) wake_sleepers(b);
        return;
    }
    // Waking the pool costs more than a light run's drawing (and moves its pictures between
    // cores): it starts at once when this run was heavy last frame, else only once it is.
    // A thread count asked for (a benchmark, a test) takes the pool for any run worth it.
    const bool was_heavy = b.threads > 1 ||
                           (b.run < Batch::kRunsKept && b.last_run_area[b.run] >= kHeavyArea);
    if (b.threads == 1 || b.area < (was_heavy ? kSmallArea : kHeavyArea)) return;
    int pool = BandPool::get().size();
    int threads = b.threads > 0 ? std::min(b.threads, pool) : pool;
    if (threads <= 1) return;
    fill_under_queue(b);
    b.running = true;
    b.split = {std::min(kMaxBands, 2 * threads), threads};
    for (int k = 0; k < b.split.bands; ++k) {
        b.band[k].done.store(0, std::memory_order_relaxed);
        b.band[k].taken.store(false, std::memory_order_relaxed);
    }
    for (int i = 0; i < b.n; ++i) place_in_bands(b, i, b.ops[i], false);
    b.closed.store(false, std::memory_order_relaxed);
    b.published.store(b.n - b.n % kPublishStep, std::memory_order_release);
    BandPool::get().start(band_work, &b);
}

// A sprite quad, queued while a batch is open (unless it must see what the queue draws).
void quad(const raster::Target& t, const raster::Pipe& p, const raster::Tex& tex, Vec2 o, Vec2 du,
          Vec2 dv, const Rgba col[4], bool lasting_source) {
    if (t.h <= 0) return;  // a picture nobody will see
    write_layers();
    use(tex.px);
    Batch& b = batch();
    // A pending fill under a queued draw waits with the queue (a later fill over the whole
    // picture may drop both), unless the pool is drawing it already.
    if (b.running) use(t.px);
    auto has = [](const std::vector<const uint32_t*>& v, const uint32_t* x) {
        return std::find(v.begin(), v.end(), x) != v.end();
    };
    const bool queue = b.open && !p.pal && lasting_source && packable(col[0]) &&
                       packable(col[1]) && packable(col[2]) && packable(col[3]) &&
                       fits16(tex.x0) && fits16(tex.y0) && fits16(tex.w) && fits16(tex.h) &&
                       t.h < 32000;
    if (!queue) {
        settle();  // the pending fill too
        raster::draw_para(t, p, tex, o, du, dv, col);
        return;
    }
    const double xs[4] = {o.x, o.x + tex.w * du.x, o.x + tex.h * dv.x, o.x + tex.w * du.x + tex.h * dv.x};
    const double ys[4] = {o.y, o.y + tex.w * du.y, o.y + tex.h * dv.y, o.y + tex.w * du.y + tex.h * dv.y};
    const double x0 = std::min({xs[0], xs[1], xs[2], xs[3]}), x1 = std::max({xs[0], xs[1], xs[2], xs[3]});
    const double y0 = std::min({ys[0], ys[1], ys[2], ys[3]}), y1 = std::max({ys[0], ys[1], ys[2], ys[3]});
    // Wholly off the target (a room's standing props outside the view): nothing to draw, so
    // nothing to queue. The margin keeps the rasteriser's rounding inside.
    if (x1 < -2 || y1 < -2 || x0 > t.w + 2 || y0 > t.h + 2) return;
    // Reading a picture the queue draws into, or drawing into one it reads: the queue first.
    if (b.n == kQueueCap || b.nlooks == kLookCap || has(b.targets, tex.px) || has(b.sources, t.px))
        settle();
    if (!has(b.targets, t.px)) b.targets.push_back(t.px);
    // Only surfaces are ever drawn into, so only they need remembering as sources.
    if (R().from_canvas && !has(b.sources, tex.px)) b.sources.push_back(tex.px);
    // Clamped before converting; a quad with no finite extent keeps the whole target.
    int ymin = 0, ymax = t.h;
    if (std::isfinite(y0) && std::isfinite(y1)) {
        ymin = int(std::floor(std::clamp(y0, -2.0, double(t.h) + 2))) - 1;
        ymax = int(std::ceil(std::clamp(y1, -2.0, double(t.h) + 2))) + 1;
    }
    if (!b.nlooks || !same_look(b.looks[b.nlooks - 1], t, p)) b.looks[b.nlooks++] = Look{t, p, full_rows(t)};
    QuadOp q;
    q.tex_px = tex.px;
    q.tex_runs = tex.runs;
    q.o = o;
    q.du = du;
    q.dv = dv;
    for (int k = 0; k < 4; ++k) q.col[k] = pack(col[k]);
    q.tex_stride = tex.stride;
    q.tex_x0 = int16_t(tex.x0);
    q.tex_y0 = int16_t(tex.y0);
    q.tex_w = int16_t(tex.w);
    q.tex_h = int16_t(tex.h);
    q.ymin = int16_t(ymin);
    q.ymax = int16_t(ymax);
    q.look = uint16_t(b.nlooks - 1);
    // Made in a register and stored whole: stored a half-word at a time, the record's copy
    // just after would wait on them.
    uint64_t diag = uint16_t(kDiagUnknown);
    if (tex.diag && fits16(tex.diag[0]) && fits16(tex.diag[1]) && fits16(tex.diag[2]) && fits16(tex.diag[3]) &&
        tex.diag[0] > kDiagUnknown)
        diag = uint64_t(uint16_t(tex.diag[0])) | uint64_t(uint16_t(tex.diag[1])) << 16 |
               uint64_t(uint16_t(tex.diag[2])) << 32 | uint64_t(uint16_t(tex.diag[3])) << 48;
    std::memcpy(q.tex_diag, &diag, sizeof diag);
    store_op(b.ops[b.n], q, b.running);
    if (b.running) place_in_bands(b, b.n, q, true);
    ++b.n;
    const double area = std::fabs(du.x * dv.y - du.y * dv.x) * double(tex.w) * double(tex.h);
    b.area += area;
    maybe_run(b);
}

Canvas* canvas_of(int id) {
    auto& s = R().surfaces;
    if (id < 0 || size_t(id) >= s.size()) return nullptr;
    return s[size_t(id)].get();
}

int current_target_id() { return R().stack.empty() ? R().base : R().stack.back(); }

void write_present() {
    Renderer& r = R();
    if (r.opaque_pending || r.present_pending) write_layers();
    if (r.opaque_pending) {
        r.opaque_pending = false;
        raster::copy_opaque(r.screen.px.data(), r.screen.px.data(), r.screen.px.size());
    }
    if (!r.present_pending) return;
    r.present_pending = false;
    raster::copy_opaque(r.screen.px.data(), r.surfaces[0]->px.data(), r.screen.px.size());
}

// The application surface is about to be filled all over while its present is still owed:
// its picture is worth nothing to it any more, so the screen takes the buffer itself.
void claim_present() {
    Renderer& r = R();
    if (!r.present_pending) return;
    settle();
    r.screen.px.swap(r.surfaces[0]->px);
    r.present_pending = false;
    r.opaque_pending = true;
}

// Every pixel write goes through here first, so a present still owed lands before the screen
// is drawn on, and before the application surface it copies from changes.
Canvas* current_canvas() {
    int id = current_target_id();
    const Renderer& r = R();
    if (id < 0 ? r.present_pending || r.opaque_pending : id == 0 && r.present_pending)
        write_present();
    return id < 0 ? &R().screen : canvas_of(id);
}

raster::Target target() {
    Canvas* c = current_canvas();
    if (!c) return {};
    // No rows to draw into: every draw clips away whole, after what it records.
    if (R().screen_unseen && (c == &R().screen || c == R().surfaces[0].get())) return {c->px.data(), c->w, 0};
    const int hidden = R().hidden_from;
    if (hidden >= 0 && c == R().surfaces[0].get()) return {c->px.data(), c->w, std::min(c->h, hidden)};
    return {c->px.data(), c->w, c->h};
}

const Xform& xf() {
    static const Xform identity;
    return R().stack.empty() ? R().base_xf : identity;
}

raster::Pipe pipe() {
    const State& s = R().st;
    raster::Pipe p;
    p.blend = s.blend_on;
    p.sf = s.sf;
    p.df = s.df;
    p.rev_sub = s.rev_sub;
    p.mask = (s.wa ? 0xFF000000u : 0) | (s.wr ? 0x00FF0000u : 0) | (s.wg ? 0x0000FF00u : 0) |
             (s.wb ? 0x000000FFu : 0);
    p.atest = s.atest;
    p.aref = s.aref;
    p.fog = s.fog;
    p.fog_rgb = uint32_t(color_get_red(s.fog_colour)) << 16 |
                uint32_t(color_get_green(s.fog_colour)) << 8 |
                uint32_t(color_get_blue(s.fog_colour));
    p.pal = s.pal_on ? &s.pal : nullptr;
    p.bilinear = s.bilinear;
    p.classify();
    return p;
}

int alpha8(double a) {
    if (!(a > 0)) return 0;
    if (a >= 1) return 255;
    return int(std::lround(a * 255));
}

Rgba rgba(Color c, double alpha) {
    return {color_get_red(c), color_get_green(c), color_get_blue(c), alpha8(alpha)};
}

// cos/sin of degrees, exact at the right angles so unrotated mirrors stay pixel-exact.
void cos_sin(double deg, double& c, double& s) {
    double m = std::fmod(deg, 360.0);
    if (m < 0) m += 360;
    if (m == 0) { c = 1; s = 0; }
    else if (m == 90) { c = 0; s = 1; }
    else if (m == 180) { c = -1; s = 0; }
    else if (m == 270) { c = 0; s = -1; }
    else {
        double r = m * M_PI / 180.0;
        c = std::cos(r);
        s = std::sin(r);
    }
}

// Counter-clockwise on screen with y down.
Vec2 rot(double c, double s, double x, double y) { return {x * c + y * s, -x * s + y * c}; }

bool frame_audit_on = false;
std::map<int, long> frame_audit;

// The sprite frame frame_image() last handed out, with where its texels are visible.
struct LastFrame {
    const Image* im = nullptr;
    const uint32_t* px = nullptr;
    uint64_t generation = 0;
    const std::vector<VisibleBand>* bands = nullptr;
} last_frame;

const std::vector<VisibleBand>* bands_of(const Image& im) {
    const LastFrame& l = last_frame;
    return l.im == &im && l.px == im.px.data() && l.generation == sprite_generation() ? l.bands : nullptr;
}

const Image* frame_image(int spr, double frame, const Sprite** out = nullptr) {
    const Sprite* s = sprite_get(spr);
    if (!s || s->frames.empty()) return nullptr;
    long n = long(s->frames.size());
    double ff = std::floor(frame);
    if (!std::isfinite(ff)) ff = 0;
    if (frame_audit_on && ff >= double(n)) {
        long& m = frame_audit[spr];
        m = std::max(m, long(ff));
    }
    long f = long(std::fmod(ff, double(n)));
    if (f < 0) f += n;
    if (out) *out = s;
    const Image* im = &s->frames[size_t(f)];
    last_frame = {im, im->px.data(), sprite_generation(), sprite_frame_bands(spr, size_t(f))};
    return im;
}

// Each sprite frame's runs of equal rows (raster::Tex::runs), found the first time the frame is
// drawn upright, kept in one arena so no frame allocates. A table is never written over: a
// frame changed at run time gets a new one further on, and the arena starts again only once
// the queued draws that may read the old ones have been drawn.
struct FrameRuns {
    const Image* im = nullptr;
    const uint32_t* px = nullptr;
    uint64_t generation = 0;
    size_t at = 0, h = 0;  // where in the arena, how many rows
};
struct RunTables {
    static constexpr size_t kSlots = 4096;       // a power of two, kept at most three quarters full
    static constexpr size_t kArena = 256 * 1024;  // rows
    std::vector<FrameRuns> slots;
    std::vector<int32_t> arena;
    size_t used = 0, count = 0;
};

// The tables last handed out, by where the frame lives: a frame drawn every frame finds its
// own here without a search. Emptied whenever the arena starts again.
struct KnownRuns {
    const Image* im = nullptr;
    const uint32_t* px = nullptr;
    uint64_t generation = 0;
    const int32_t* runs = nullptr;
};
std::array<KnownRuns, 64> known_runs;

RunTables& run_tables() {
    static RunTables t = [] {
        RunTables r;
        r.slots.resize(RunTables::kSlots);
        r.arena.resize(RunTables::kArena);
        return r;
    }();
    return t;
}

const int32_t* find_runs(const Image& im, uint64_t generation) {
    RunTables& t = run_tables();
    const size_t h = size_t(im.h);
    if (h > RunTables::kArena) return nullptr;
    if (t.used + h > RunTables::kArena || t.count >= RunTables::kSlots / 4 * 3) {
        settle();  // queued draws may read the tables about to go
        t.slots.assign(RunTables::kSlots, FrameRuns{});
        t.used = t.count = 0;
        known_runs.fill(KnownRuns{});
    }
    size_t k = (reinterpret_cast<uintptr_t>(&im) / sizeof(Image)) & (RunTables::kSlots - 1);
    while (t.slots[k].im && t.slots[k].im != &im) k = (k + 1) & (RunTables::kSlots - 1);
    FrameRuns& f = t.slots[k];
    if (f.im && f.px == im.px.data() && f.h == h && f.generation == generation) return t.arena.data() + f.at;
    int32_t* fresh = t.arena.data() + t.used;
    raster::find_row_runs(im.px.data(), im.w, im.h, im.w, fresh);
    // Another picture added since leaves this one's rows as they were: its table stands.
    if (f.im && f.px == im.px.data() && f.h == h && std::equal(fresh, fresh + h, t.arena.data() + f.at)) {
        f.generation = generation;
        return t.arena.data() + f.at;
    }
    if (!f.im) ++t.count;
    f = {&im, im.px.data(), generation, t.used, h};
    t.used += h;
    return fresh;
}

const int32_t* runs_of(const Image& im) {
    const LastFrame& l = last_frame;
    if (l.im != &im || l.px != im.px.data() || l.generation != sprite_generation() || im.w <= 0 || im.h <= 0)
        return nullptr;
    KnownRuns& known = known_runs[(reinterpret_cast<uintptr_t>(&im) / sizeof(Image)) % known_runs.size()];
    if (known.im != &im || known.px != im.px.data() || known.generation != l.generation) {
        const int32_t* runs = find_runs(im, l.generation);
        known = {&im, im.px.data(), l.generation, runs};
    }
    return known.runs;
}

// Each sprite frame's visible extent along its diagonals (raster::Tex::diag), found the first
// time the frame is drawn turned or scaled, kept by where the frame lives: a frame drawn every
// frame finds its own without a search. Draws take the values with them, so a slot may be taken
// over at any time.
struct KnownDiag {
    const Image* im = nullptr;
    const uint32_t* px = nullptr;
    uint64_t generation = 0;
    int w = 0, h = 0;
    int32_t diag[4] = {1, 0, 1, 0};
};
std::array<KnownDiag, 64> known_diag;

const int32_t* diag_of(const Image& im) {
    const LastFrame& l = last_frame;
    if (l.im != &im || l.px != im.px.data() || l.generation != sprite_generation() || im.w <= 0 || im.h <= 0)
        return nullptr;
    KnownDiag& k = known_diag[(reinterpret_cast<uintptr_t>(&im) / sizeof(Image)) % known_diag.size()];
    if (k.im != &im || k.px != im.px.data() || k.generation != l.generation || k.w != im.w || k.h != im.h) {
        k = {&im, im.px.data(), l.generation, im.w, im.h, {}};
        raster::find_visible_diagonals(im.px.data(), im.w, im.h, im.w, k.diag);
    }
    return k.diag;
}

raster::Tex tex_of(const Image& im) { return {im.px.data(), im.w, 0, 0, im.w, im.h}; }

// Draws the rectangle (l, t, w, h) of an image with its top-left at world point o, texel axes
// ux, vx in world units, corner colours col.
void image_quad(const Image& im, int l, int t, int w, int h, Vec2 o, Vec2 ux, Vec2 vx,
                const Rgba col[4]) {
    raster::Target tg = target();
    if (!tg.px) return;
    use(im.px.data());
    // Drawing a surface onto itself reads a snapshot.
    Image copy;
    const Image* src = &im;
    if (im.px.data() == tg.px) {
        copy = im;
        src = &copy;
    }
    int cl = std::max(l, 0), ct = std::max(t, 0);
    int cr = std::min(l + w, src->w), cb = std::min(t + h, src->h);
    if (cl >= cr || ct >= cb) return;
    o.x += (cl - l) * ux.x + (ct - t) * vx.x;
    o.y += (cl - l) * ux.y + (ct - t) * vx.y;
    const Xform& x = xf();
    const Vec2 to = x.apply(o.x, o.y), tu = x.linear(ux.x, ux.y), tv = x.linear(vx.x, vx.y);
    // Upright, rows that repeat the row above may be copied: the frame's table spares comparing
    // their texels. Rows narrower than a few dozen pixels are never copied.
    const int32_t* runs =
        src == &im && tu.y == 0 && tv.x == 0 && im.w >= 32 && im.h >= 2 ? runs_of(im) : nullptr;
    // Turned or scaled, rows narrow to where the frame's texels are visible.
    const bool one_a_pixel = tu.x == 1 && tu.y == 0 && tv.x == 0 && tv.y == 1;
    const int32_t* diag = src == &im && !one_a_pixel ? diag_of(im) : nullptr;
    const raster::Tex tex{src->px.data(), src->w, cl, ct, cr - cl, cb - ct, runs, diag};
    const raster::Pipe p = pipe();
    // Faded all the way out under a blend that leaves the target alone where a fragment is
    // clear (a sprite at alpha 0 while it fades in): no pixel changes.
    if ((p.fast == raster::Pipe::normal || p.fast == raster::Pipe::additive) && col[0].a == 0 && col[1].a == 0 &&
        col[2].a == 0 && col[3].a == 0)
        return;
    // Upright at a whole pixel, one colour, blended: pixel (x, y) takes texel (x - o.x, y - o.y)
    // and clear texels leave the target as it is, so only the bands of visible texels are drawn.
    const std::vector<VisibleBand>* bands = src == &im ? bands_of(im) : nullptr;
    if (bands && tu.x == 1 && tu.y == 0 && tv.x == 0 && tv.y == 1 && to.x == std::floor(to.x) &&
        to.y == std::floor(to.y) && std::fabs(to.x) < 1e9 && std::fabs(to.y) < 1e9 &&
        (p.fast == raster::Pipe::normal || p.fast == raster::Pipe::additive) && same_rgba(col[0], col[1]) &&
        same_rgba(col[0], col[2]) && same_rgba(col[0], col[3])) {
        for (const VisibleBand& b : *bands) {
            const int x0 = std::max(cl, b.x0), x1 = std::min(cr, b.x1);
            const int y0 = std::max(ct, b.y0), y1 = std::min(cb, b.y1);
            if (x0 >= x1 || y0 >= y1) continue;
            const raster::Tex part{src->px.data(), src->w, x0, y0, x1 - x0, y1 - y0, runs};
            quad(tg, p, part, {to.x + (x0 - cl), to.y + (y0 - ct)}, tu, tv, col, true);
        }
        return;
    }
    quad(tg, p, tex, to, tu, tv, col, src == &im);
}

void image_ext(const Image& im, double xo, double yo, double x, double y, double xs, double ys,
               double angle, Color colour, double alpha) {
    double c, s;
    cos_sin(angle, c, s);
    Vec2 off = rot(c, s, -xo * xs, -yo * ys);
    Rgba k = rgba(colour, alpha);
    Rgba col[4] = {k, k, k, k};
    image_quad(im, 0, 0, im.w, im.h, {x + off.x, y + off.y}, rot(c, s, xs, 0), rot(c, s, 0, ys),
               col);
}

void image_general(const Image& im, double left, double top, double w, double h, double x,
                   double y, double xs, double ys, double angle, const Rgba col[4]) {
    int l = int(std::floor(left)), t = int(std::floor(top));
    int r = int(std::floor(left + w)), b = int(std::floor(top + h));
    double c, s;
    cos_sin(angle, c, s);
    image_quad(im, l, t, r - l, b - t, {x, y}, rot(c, s, xs, 0), rot(c, s, 0, ys), col);
}

void image_stretched(const Image& im, double x, double y, double w, double h, Color colour,
                     double alpha) {
    if (im.w <= 0 || im.h <= 0) return;
    Rgba k = rgba(colour, alpha);
    Rgba col[4] = {k, k, k, k};
    image_quad(im, 0, 0, im.w, im.h, {x, y}, {w / im.w, 0}, {0, h / im.h}, col);
}

// Untextured triangle from world points with colours.
void tri_world(Vec2 a, Vec2 b, Vec2 c, Rgba ca, Rgba cb, Rgba cc) {
    settle();
    raster::Target tg = target();
    if (!tg.px) return;
    const Xform& x = xf();
    Vec2 ta = x.apply(a.x, a.y), tb = x.apply(b.x, b.y), tc = x.apply(c.x, c.y);
    raster::Vtx va{ta.x, ta.y, 0, 0, ca}, vb{tb.x, tb.y, 0, 0, cb}, vc{tc.x, tc.y, 0, 0, cc};
    raster::draw_tri(tg, pipe(), nullptr, va, vb, vc);
}

// A translucent rectangle of one colour joins the layers waiting for t; false when it is none.
// While layers wait nothing else has drawn since the first of them (every other draw writes
// them first), so the queue is empty and no fill is pending under them.
bool stack_layer(const raster::Target& t, const raster::Pipe& p, Vec2 p0, Vec2 p1, const Rgba c[4]) {
    if (p.fast != raster::Pipe::normal || !same_rgba(c[0], c[1]) || !same_rgba(c[0], c[2]) ||
        !same_rgba(c[0], c[3]) || c[0].a <= 0 || c[0].a >= 255)
        return false;
    Renderer::Layers& l = R().layers;
    if (l.n && (l.t.px != t.px || l.t.w != t.w || l.t.h != t.h || l.n == Renderer::Layers::kRects))
        write_layers();
    if (!l.n) {
        settle();
        l.t = t;
        l.p = p;
    }
    l.r[l.n++] = {p0.x, p0.y, p1.x, p1.y, c[0]};
    return true;
}

// A world-space axis-aligned box [x0, x1) × [y0, y1) with corner colours.
void box_world(double x0, double y0, double x1, double y1, const Rgba col[4]) {
    raster::Target tg = target();
    if (!tg.px) {
        settle();
        return;
    }
    const Xform& x = xf();
    if (x.b == 0 && x.c == 0) {
        Vec2 p0 = x.apply(x0, y0), p1 = x.apply(x1, y1);
        Rgba c[4] = {col[0], col[1], col[2], col[3]};
        // A mirroring transform swaps which corner is which.
        if (p1.x < p0.x) {
            std::swap(p0.x, p1.x);
            std::swap(c[0], c[1]);
            std::swap(c[2], c[3]);
        }
        if (p1.y < p0.y) {
            std::swap(p0.y, p1.y);
            std::swap(c[0], c[3]);
            std::swap(c[1], c[2]);
        }
        const raster::Pipe p = pipe();
        // Every pixel (their centres at +0.5) in one colour, through a pipe that stores it as
        // it is: the picture holds that one value after it, whatever it held before.
        if (p0.x <= 0.5 && p1.x > tg.w - 0.5 && p0.y <= 0.5 && p1.y > tg.h - 0.5 && same_rgba(c[0], c[1]) &&
            same_rgba(c[0], c[2]) && same_rgba(c[0], c[3]) &&
            ((p.fast == raster::Pipe::normal && c[0].a == 255) || p.fast == raster::Pipe::copy)) {
            fill_all(tg, uint32_t(c[0].a) << 24 | uint32_t(c[0].r) << 16 | uint32_t(c[0].g) << 8 |
                             uint32_t(c[0].b));
            return;
        }
        // A translucent one over a fill still pending (a dimming layer right after a clear):
        // every pixel holds the fill, so every pixel holds the fill blended once.
        if (p0.x <= 0.5 && p1.x > tg.w - 0.5 && p0.y <= 0.5 && p1.y > tg.h - 0.5 && same_rgba(c[0], c[1]) &&
            same_rgba(c[0], c[2]) && same_rgba(c[0], c[3]) && fold_into_fill(tg, p, c[0]))
            return;
        if (defer_rect(tg, p, p0.x, p0.y, p1.x, p1.y, c)) return;
        if (stack_layer(tg, p, p0, p1, c)) return;
        settle();
        raster::fill_rect(tg, p, p0.x, p0.y, p1.x, p1.y, c);
        return;
    }
    settle();
    tri_world({x0, y0}, {x1, y0}, {x1, y1}, col[0], col[1], col[2]);
    tri_world({x0, y0}, {x1, y1}, {x0, y1}, col[0], col[2], col[3]);
}

// The world box [x0, x1] × [y0, y1] lands wholly off the picture drawn on, found without
// touching the picture (a NaN corner never counts as off).
bool off_picture(double x0, double y0, double x1, double y1) {
    const int id = current_target_id();
    const Canvas* c = id < 0 ? &R().screen : canvas_of(id);
    if (!c) return false;
    const Xform& x = xf();
    const Vec2 p[4] = {x.apply(x0, y0), x.apply(x1, y0), x.apply(x0, y1), x.apply(x1, y1)};
    bool left = true, right = true, above = true, below = true;
    for (const Vec2& q : p) {
        left = left && q.x < 0;
        right = right && q.x > c->w;
        above = above && q.y < 0;
        below = below && q.y > c->h;
    }
    return left || right || above || below;
}

// A segment as a band of the given width; caps extend it by half the width at both ends.
void band(double x1, double y1, double x2, double y2, double width, Rgba c1, Rgba c2, bool caps) {
    // Off the picture (a ring's far side, say) it draws nothing: none of its set-up is done.
    const double m = std::abs(width) + 2;
    if (off_picture(std::min(x1, x2) - m, std::min(y1, y2) - m, std::max(x1, x2) + m,
                    std::max(y1, y2) + m))
        return;
    double dx = x2 - x1, dy = y2 - y1, len = std::hypot(dx, dy);
    double hw = width / 2;
    if (len < 1e-9) {
        Rgba col[4] = {c1, c1, c1, c1};
        box_world(x1 - hw, y1 - hw, x1 + hw, y1 + hw, col);
        return;
    }
    double ux = dx / len, uy = dy / len, nx = -uy * hw, ny = ux * hw;
    if (caps) {
        x1 -= ux * hw;
        y1 -= uy * hw;
        x2 += ux * hw;
        y2 += uy * hw;
    }
    if (dx == 0 || dy == 0) {  // axis-aligned: exact box
        Rgba col[4];
        if (dy == 0) {
            bool fw = dx > 0;
            Rgba l = fw ? c1 : c2, r = fw ? c2 : c1;
            col[0] = col[3] = l;
            col[1] = col[2] = r;
        } else {
            bool fw = dy > 0;
            Rgba t = fw ? c1 : c2, b = fw ? c2 : c1;
            col[0] = col[1] = t;
            col[2] = col[3] = b;
        }
        box_world(std::min(x1, x2) - std::fabs(nx), std::min(y1, y2) - std::fabs(ny),
                  std::max(x1, x2) + std::fabs(nx), std::max(y1, y2) + std::fabs(ny), col);
        return;
    }
    Vec2 a{x1 + nx, y1 + ny}, b{x2 + nx, y2 + ny}, c{x2 - nx, y2 - ny}, d{x1 - nx, y1 - ny};
    // The two halves as tri_world draws them, with the target, the transform and the pipe found
    // once: nothing can change them between the halves.
    settle();
    raster::Target tg = target();
    if (!tg.px) return;
    const Xform& x = xf();
    const Vec2 ta = x.apply(a.x, a.y), tb = x.apply(b.x, b.y), tc = x.apply(c.x, c.y), td = x.apply(d.x, d.y);
    const raster::Pipe p = pipe();
    const raster::Vtx va{ta.x, ta.y, 0, 0, c1}, vb{tb.x, tb.y, 0, 0, c2}, vc{tc.x, tc.y, 0, 0, c2},
        vd{td.x, td.y, 0, 0, c1};
    raster::draw_tri(tg, p, nullptr, va, vb, vc);
    raster::draw_tri(tg, p, nullptr, va, vc, vd);
}

void ellipse_impl(double cx, double cy, double rx, double ry, Rgba centre, Rgba edge,
                  bool outline) {
    int n = std::max(4, R().st.circle_precision);
    // Kept between calls: scenes draw dozens of circles a frame.
    static std::vector<Vec2> pts, in;
    pts.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        double t = 2 * M_PI * i / n;
        pts[size_t(i)] = {cx + rx * std::cos(t), cy + ry * std::sin(t)};
    }
    if (outline) {
        // A one-pixel ring between two polygons sharing their vertices: no pixel twice.
        in.resize(pts.size());
        for (int i = 0; i < n; ++i) {
            double t = 2 * M_PI * i / n;
            pts[size_t(i)] = {cx + (rx + 0.5) * std::cos(t), cy + (ry + 0.5) * std::sin(t)};
            in[size_t(i)] = {cx + std::max(0.0, rx - 0.5) * std::cos(t),
                             cy + std::max(0.0, ry - 0.5) * std::sin(t)};
        }
        for (int i = 0; i < n; ++i) {
            size_t a = size_t(i), b = size_t((i + 1) % n);
            tri_world(pts[a], pts[b], in[b], edge, edge, edge);
            tri_world(pts[a], in[b], in[a], edge, edge, edge);
        }
        return;
    }
    // tri_world's work for each triangle of the fan, with its settle, target and pipe found
    // once: the fan's own triangles are drawn at once and change none of them.
    settle();
    raster::Target tg = target();
    if (!tg.px) return;
    const Xform& x = xf();
    const raster::Pipe p = pipe();
    const Vec2 c = x.apply(cx, cy);
    for (int i = 0; i < n; ++i) {
        const Vec2 tb = x.apply(pts[size_t(i)].x, pts[size_t(i)].y);
        const Vec2 tc = x.apply(pts[size_t((i + 1) % n)].x, pts[size_t((i + 1) % n)].y);
        raster::Vtx va{c.x, c.y, 0, 0, centre}, vb{tb.x, tb.y, 0, 0, edge}, vc{tc.x, tc.y, 0, 0, edge};
        raster::draw_tri(tg, p, nullptr, va, vb, vc);
    }
}

void sprite_tex_tri(const Image& im, const raster::Vtx& a, const raster::Vtx& b,
                    const raster::Vtx& c) {
    settle();
    raster::Target tg = target();
    if (!tg.px) return;
    const Xform& x = xf();
    raster::Vtx v[3] = {a, b, c};
    for (auto& t : v) {
        Vec2 p = x.apply(t.x, t.y);
        t.x = p.x;
        t.y = p.y;
        t.u *= im.w;
        t.v *= im.h;
    }
    raster::Tex tex = tex_of(im);
    raster::draw_tri(tg, pipe(), &tex, v[0], v[1], v[2]);
}

// ---- text layout ----

struct Line {
    std::vector<uint32_t> cps;
    double width = 0;
};

double glyph_advance(int font, uint32_t cp) { return font_glyph(font, cp).advance; }

// The lines of one text, in buffers kept from call to call: drawing text allocates nothing
// once the longest text has been seen. Valid until the next layout.
struct Lines {
    std::vector<Line> v;
    size_t n = 0;
    std::vector<uint32_t> cps;
    const Line* begin() const { return v.data(); }
    const Line* end() const { return v.data() + n; }
    size_t size() const { return n; }
    const Line& operator[](size_t i) const { return v[i]; }
    Line& add() {
        if (n == v.size()) {
            // Room made once for a long line and a tall box, so later texts seldom grow them.
            if (v.capacity() < 32) v.reserve(32);
            v.emplace_back().cps.reserve(160);
        }
        Line& l = v[n++];
        l.cps.clear();
        l.width = 0;
        return l;
    }
    Line& back() { return v[n - 1]; }
};

const Lines& layout(std::string_view s, double wrap) {
    int font = R().st.font;
    static Lines lines;
    lines.n = 0;
    if (lines.cps.capacity() < 1024) lines.cps.reserve(1024);
    lines.add();
    utf8_decode_into(s, lines.cps);
    const std::vector<uint32_t>& cps = lines.cps;
    auto width_of = [&](const std::vector<uint32_t>& v, size_t a, size_t b) {
        double w = 0;
        for (size_t i = a; i < b; ++i) w += glyph_advance(font, v[i]);
        return w;
    };
    size_t i = 0;
    while (i <= cps.size()) {
        // One paragraph up to "\n".
        size_t end = i;
        while (end < cps.size() && cps[end] != '\n') ++end;
        if (wrap < 0) {
            Line& l = lines.back();
            l.cps.assign(cps.begin() + long(i), cps.begin() + long(end));
            l.width = width_of(cps, i, end);
        } else {
            size_t p = i;
            bool first = true;
            while (p < end) {
                size_t we = p;
                while (we < end && cps[we] != ' ') ++we;
                double ww = width_of(cps, p, we);
                Line& l = lines.back();
                double space = first ? 0 : glyph_advance(font, ' ');
                if (!first && l.width + space + ww > wrap) {
                    lines.add();
                    first = true;
                    space = 0;
                }
                Line& cl = lines.back();
                if (!first) cl.cps.push_back(' ');
                cl.cps.insert(cl.cps.end(), cps.begin() + long(p), cps.begin() + long(we));
                cl.width += space + ww;
                first = false;
                p = we < end ? we + 1 : we;
            }
        }
        if (end >= cps.size()) break;
        lines.add();
        i = end + 1;
    }
    return lines;
}

double line_height(double sep) {
    if (sep >= 0) return sep;
    return font_info(R().st.font)->line_height;
}

}  // namespace

// ---- state ----

void draw_set_colour(Color c) { R().st.colour = c & 0xFFFFFFu; }
Color draw_get_colour() { return R().st.colour; }
void draw_set_alpha(double a) { R().st.alpha = std::clamp(std::isnan(a) ? 1.0 : a, 0.0, 1.0); }
double draw_get_alpha() { return R().st.alpha; }
void draw_set_font(int font) { R().st.font = font; }
int draw_get_font() { return R().st.font; }
void draw_set_halign(HAlign h) { R().st.ha = h; }
void draw_set_valign(VAlign v) { R().st.va = v; }
HAlign draw_get_halign() { return R().st.ha; }
VAlign draw_get_valign() { return R().st.va; }

void set_blend_mode(BlendMode m) {
    State& s = R().st;
    s.mode = m;
    s.rev_sub = false;
    s.sf = bm_src_alpha;
    switch (m) {
        case bm_add: s.df = bm_one; break;
        case bm_subtract: s.df = bm_one; s.rev_sub = true; break;
        case bm_max: s.df = bm_inv_src_colour; break;
        default: s.mode = bm_normal; s.df = bm_inv_src_alpha; break;
    }
}
void set_blend_ext(BlendFactor src, BlendFactor dst) {
    State& s = R().st;
    s.mode = bm_normal;
    s.rev_sub = false;
    s.sf = std::clamp(int(src), 0, int(bm_src_alpha_saturate));
    s.df = std::clamp(int(dst), 0, int(bm_src_alpha_saturate));
}
BlendMode get_blend_mode() { return R().st.mode; }
void set_blend_enable(bool on) { R().st.blend_on = on; }
bool get_blend_enable() { return R().st.blend_on; }
void set_colour_write(bool r, bool g, bool b, bool a) {
    State& s = R().st;
    s.wr = r;
    s.wg = g;
    s.wb = b;
    s.wa = a;
}
void set_alpha_test(bool on, int ref) {
    R().st.atest = on;
    R().st.aref = std::clamp(ref, 0, 255);
}
void set_fog(bool on, Color c) {
    R().st.fog = on;
    R().st.fog_colour = c;
}
void set_texture_filter(bool bilinear) { R().st.bilinear = bilinear; }
bool get_texture_filter() { return R().st.bilinear; }
void draw_set_circle_precision(int n) { R().st.circle_precision = std::clamp(n, 4, 256); }

void pal_swap_set(int palette_sprite, int palette_frame, double palette) {
    const Image* im = frame_image(palette_sprite, palette_frame);
    State& s = R().st;
    s.pal.map.clear();
    s.pal_on = false;
    if (!im || im->w <= 0 || !std::isfinite(palette)) return;
    double p = std::clamp(palette, 0.0, double(im->w - 1));
    int c0 = int(std::floor(p));
    int c1 = std::min(c0 + 1, im->w - 1);
    int w = int(std::lround((p - c0) * 256));
    for (int row = 0; row < im->h; ++row) {
        uint32_t src = im->at(0, row) & 0xFFFFFFu;
        uint32_t a = im->at(c0, row), b = im->at(c1, row), out = 0;
        for (int sh = 0; sh < 24; sh += 8) {
            uint32_t ca = a >> sh & 255, cb = b >> sh & 255;
            out |= ((ca * uint32_t(256 - w) + cb * uint32_t(w) + 128) >> 8) << sh;
        }
        auto it = std::lower_bound(s.pal.map.begin(), s.pal.map.end(), src,
                                   [](const auto& e, uint32_t v) { return e.first < v; });
        if (it != s.pal.map.end() && it->first == src) continue;  // the first row wins
        s.pal.map.insert(it, {src, out});
    }
    s.pal_on = true;
}
void pal_swap_reset() {
    R().st.pal_on = false;
    R().st.pal.map.clear();
}
bool pal_swap_active() { return R().st.pal_on; }

void draw_reset_state() { R().st = State{}; }

// ---- sprites ----

void draw_sprite(int spr, double frame, double x, double y) {
    draw_sprite_ext(spr, frame, x, y, 1, 1, 0, c_white, 1);
}

void draw_sprite_ext(int spr, double frame, double x, double y, double xscale, double yscale,
                     double angle, Color colour, double alpha) {
    const Sprite* s = nullptr;
    const Image* im = frame_image(spr, frame, &s);
    if (!im) return;
    image_ext(*im, s->xorigin, s->yorigin, x, y, xscale, yscale, angle, colour, alpha);
    // A cursor's ink is noted where it lies, so the check sees it over the words it points at.
    if (layout_cursor_sprite(spr) && angle == 0 && alpha >= 0.5) {
        const LayoutRect ink = layout_ink_of(*im);
        if (!ink.empty()) {
            const double ax = x + (ink.x1 - s->xorigin) * xscale, bx = x + (ink.x2 - s->xorigin) * xscale;
            const double ay = y + (ink.y1 - s->yorigin) * yscale, by = y + (ink.y2 - s->yorigin) * yscale;
            layout_note_cursor(std::min(ax, bx), std::min(ay, by), std::max(ax, bx) - 1, std::max(ay, by) - 1);
        }
    }
}

void draw_sprite_part(int spr, double frame, double left, double top, double w, double h,
                      double x, double y) {
    draw_sprite_part_ext(spr, frame, left, top, w, h, x, y, 1, 1, c_white, 1);
}

void draw_sprite_part_ext(int spr, double frame, double left, double top, double w, double h,
                          double x, double y, double xscale, double yscale, Color colour,
                          double alpha) {
    const Image* im = frame_image(spr, frame);
    if (!im) return;
    Rgba k = rgba(colour, alpha);
    Rgba col[4] = {k, k, k, k};
    image_general(*im, left, top, w, h, x, y, xscale, yscale, 0, col);
}

void draw_sprite_stretched(int spr, double frame, double x, double y, double w, double h) {
    draw_sprite_stretched_ext(spr, frame, x, y, w, h, c_white, 1);
}

void draw_sprite_stretched_ext(int spr, double frame, double x, double y, double w, double h,
                               Color colour, double alpha) {
    const Image* im = frame_image(spr, frame);
    if (!im) return;
    image_stretched(*im, x, y, w, h, colour, alpha);
}

void draw_sprite_tiled(int spr, double frame, double x, double y) {
    draw_sprite_tiled_ext(spr, frame, x, y, 1, 1, c_white, 1);
}

void draw_sprite_tiled_ext(int spr, double frame, double x, double y, double xscale,
                           double yscale, Color colour, double alpha) {
    const Sprite* s = nullptr;
    const Image* im = frame_image(spr, frame, &s);
    Canvas* tc = current_canvas();
    if (!im || !tc) return;
    double sw = std::fabs(im->w * xscale), sh = std::fabs(im->h * yscale);
    if (sw < 1e-6 || sh < 1e-6) return;
    // The target's extent in draw coordinates.
    Xform inv = xf().inverse();
    double wx0 = 1e300, wy0 = 1e300, wx1 = -1e300, wy1 = -1e300;
    for (Vec2 p : {Vec2{0, 0}, Vec2{double(tc->w), 0}, Vec2{0, double(tc->h)},
                   Vec2{double(tc->w), double(tc->h)}}) {
        Vec2 q = inv.apply(p.x, p.y);
        wx0 = std::min(wx0, q.x);
        wy0 = std::min(wy0, q.y);
        wx1 = std::max(wx1, q.x);
        wy1 = std::max(wy1, q.y);
    }
    long i0 = long(std::floor((wx0 - x) / sw)) - 1, i1 = long(std::ceil((wx1 - x) / sw)) + 1;
    long j0 = long(std::floor((wy0 - y) / sh)) - 1, j1 = long(std::ceil((wy1 - y) / sh)) + 1;
    if ((i1 - i0 + 1) * (j1 - j0 + 1) > 200000) return;  // a scale too small to be meant
    for (long j = j0; j <= j1; ++j)
        for (long i = i0; i <= i1; ++i)
            image_ext(*im, s->xorigin, s->yorigin, x + i * sw, y + j * sh, xscale, yscale, 0,
                      colour, alpha);
}

void draw_sprite_pos(int spr, double frame, double x1, double y1, double x2, double y2,
                     double x3, double y3, double x4, double y4, double alpha) {
    const Image* im = frame_image(spr, frame);
    if (!im) return;
    Rgba k = rgba(c_white, alpha);
    raster::Vtx a{x1, y1, 0, 0, k}, b{x2, y2, 1, 0, k}, c{x3, y3, 1, 1, k}, d{x4, y4, 0, 1, k};
    sprite_tex_tri(*im, a, b, c);
    sprite_tex_tri(*im, a, c, d);
}

void draw_sprite_general(int spr, double frame, double left, double top, double w, double h,
                         double x, double y, double xscale, double yscale, double angle,
                         Color c1, Color c2, Color c3, Color c4, double alpha) {
    const Image* im = frame_image(spr, frame);
    if (!im) return;
    Rgba col[4] = {rgba(c1, alpha), rgba(c2, alpha), rgba(c3, alpha), rgba(c4, alpha)};
    image_general(*im, left, top, w, h, x, y, xscale, yscale, angle, col);
}

// ---- primitives ----

void draw_point(double x, double y) { draw_point_colour(x, y, R().st.colour); }
void draw_point_colour(double x, double y, Color c) {
    Rgba k = rgba(c, R().st.alpha);
    Rgba col[4] = {k, k, k, k};
    x = std::floor(x);
    y = std::floor(y);
    box_world(x, y, x + 1, y + 1, col);
}

// Lines run between pixel centres and include both end pixels.
void draw_line(double x1, double y1, double x2, double y2) {
    draw_line_colour(x1, y1, x2, y2, R().st.colour, R().st.colour);
}
void draw_line_colour(double x1, double y1, double x2, double y2, Color c1, Color c2) {
    double a = R().st.alpha;
    band(x1 + 0.5, y1 + 0.5, x2 + 0.5, y2 + 0.5, 1, rgba(c1, a), rgba(c2, a), true);
}
void draw_line_width(double x1, double y1, double x2, double y2, double width) {
    draw_line_width_colour(x1, y1, x2, y2, width, R().st.colour, R().st.colour);
}
void draw_line_width_colour(double x1, double y1, double x2, double y2, double width, Color c1,
                            Color c2) {
    if (!(width > 0)) return;
    double a = R().st.alpha;
    band(x1, y1, x2, y2, width, rgba(c1, a), rgba(c2, a), false);
}

void draw_rectangle(double x1, double y1, double x2, double y2, bool outline) {
    Color c = R().st.colour;
    draw_rectangle_colour(x1, y1, x2, y2, c, c, c, c, outline);
}

void draw_rectangle_colour(double x1, double y1, double x2, double y2, Color c1, Color c2,
                           Color c3, Color c4, bool outline) {
    double a = R().st.alpha;
    Rgba col[4] = {rgba(c1, a), rgba(c2, a), rgba(c3, a), rgba(c4, a)};
    if (x2 < x1) {
        std::swap(x1, x2);
        std::swap(col[0], col[1]);
        std::swap(col[2], col[3]);
    }
    if (y2 < y1) {
        std::swap(y1, y2);
        std::swap(col[0], col[3]);
        std::swap(col[1], col[2]);
    }
    double X1 = x2 + 1, Y1 = y2 + 1;  // inclusive corners
    if (!outline || X1 - x1 <= 2 || Y1 - y1 <= 2) {
        box_world(x1, y1, X1, Y1, col);
        // An opaque fill hides the text drawn under it from the layout record.
        const State& st = R().st;
        if (layout_recording() && a >= 1 && st.blend_on && st.mode == bm_normal && st.sf == bm_src_alpha &&
            st.df == bm_inv_src_alpha && st.wr && st.wg && st.wb && R().stack.empty()) {
            Vec2 p = xf().apply(x1, y1), q = xf().apply(X1, Y1);
            layout_note_fill({std::min(p.x, q.x), std::min(p.y, q.y), std::max(p.x, q.x), std::max(p.y, q.y)});
        }
        return;
    }
    // Edge strips, corners once; colours are those of the whole box at the strip's corners.
    auto at = [&](double fx, double fy) {
        double u = (fx - x1) / (X1 - x1), v = (fy - y1) / (Y1 - y1);
        auto mix = [&](int Rgba::*m) {
            double top = col[0].*m + (col[1].*m - col[0].*m) * u;
            double bot = col[3].*m + (col[2].*m - col[3].*m) * u;
            return int(std::lround(top + (bot - top) * v));
        };
        return Rgba{mix(&Rgba::r), mix(&Rgba::g), mix(&Rgba::b), mix(&Rgba::a)};
    };
    auto strip = [&](double a0, double b0, double a1, double b1) {
        Rgba c[4] = {at(a0, b0), at(a1, b0), at(a1, b1), at(a0, b1)};
        box_world(a0, b0, a1, b1, c);
    };
    strip(x1, y1, X1, y1 + 1);
    strip(x1, Y1 - 1, X1, Y1);
    strip(x1, y1 + 1, x1 + 1, Y1 - 1);
    strip(X1 - 1, y1 + 1, X1, Y1 - 1);
}

void draw_circle(double x, double y, double r, bool outline) {
    Color c = R().st.colour;
    draw_circle_colour(x, y, r, c, c, outline);
}
void draw_circle_colour(double x, double y, double r, Color centre, Color edge, bool outline) {
    double a = R().st.alpha;
    ellipse_impl(x, y, r, r, rgba(centre, a), rgba(edge, a), outline);
}
void draw_ellipse(double x1, double y1, double x2, double y2, bool outline) {
    Color c = R().st.colour;
    draw_ellipse_colour(x1, y1, x2, y2, c, c, outline);
}
void draw_ellipse_colour(double x1, double y1, double x2, double y2, Color centre, Color edge,
                         bool outline) {
    double a = R().st.alpha;
    ellipse_impl((x1 + x2) / 2, (y1 + y2) / 2, std::fabs(x2 - x1) / 2, std::fabs(y2 - y1) / 2,
                 rgba(centre, a), rgba(edge, a), outline);
}

void draw_triangle(double x1, double y1, double x2, double y2, double x3, double y3,
                   bool outline) {
    Color c = R().st.colour;
    draw_triangle_colour(x1, y1, x2, y2, x3, y3, c, c, c, outline);
}
void draw_triangle_colour(double x1, double y1, double x2, double y2, double x3, double y3,
                          Color c1, Color c2, Color c3, bool outline) {
    double a = R().st.alpha;
    Rgba k1 = rgba(c1, a), k2 = rgba(c2, a), k3 = rgba(c3, a);
    if (outline) {
        band(x1, y1, x2, y2, 1, k1, k2, false);
        band(x2, y2, x3, y3, 1, k2, k3, false);
        band(x3, y3, x1, y1, 1, k3, k1, false);
        return;
    }
    tri_world({x1, y1}, {x2, y2}, {x3, y3}, k1, k2, k3);
}

void prim_begin(PrimKind kind, int spr, double frame) {
    PrimBatch& b = R().prim;
    b.open = true;
    b.kind = kind;
    b.spr = spr;
    b.frame = frame;
    b.v.clear();
}

void prim_vertex(double x, double y, double u, double v, Color colour, double alpha) {
    PrimBatch& b = R().prim;
    if (!b.open) return;
    b.v.push_back({x, y, u, v, rgba(colour, alpha)});
}

void prim_vertex(double x, double y, Color colour, double alpha) {
    prim_vertex(x, y, 0, 0, colour, alpha);
}

void prim_end() {
    PrimBatch& b = R().prim;
    if (!b.open) return;
    b.open = false;
    const Image* im = b.spr >= 0 ? frame_image(b.spr, b.frame) : nullptr;
    if (b.spr >= 0 && !im) return;  // a missing texture draws nothing
    auto tri = [&](const raster::Vtx& p, const raster::Vtx& q, const raster::Vtx& r) {
        if (im) sprite_tex_tri(*im, p, q, r);
        else tri_world({p.x, p.y}, {q.x, q.y}, {r.x, r.y}, p.c, q.c, r.c);
    };
    auto line = [&](const raster::Vtx& p, const raster::Vtx& q) {
        band(p.x + 0.5, p.y + 0.5, q.x + 0.5, q.y + 0.5, 1, p.c, q.c, true);
    };
    const auto& v = b.v;
    size_t n = v.size();
    switch (b.kind) {
        case pr_pointlist:
            for (const auto& p : v) {
                Rgba col[4] = {p.c, p.c, p.c, p.c};
                double x = std::floor(p.x), y = std::floor(p.y);
                box_world(x, y, x + 1, y + 1, col);
            }
            break;
        case pr_linelist:
            for (size_t i = 0; i + 1 < n; i += 2) line(v[i], v[i + 1]);
            break;
        case pr_linestrip:
            for (size_t i = 0; i + 1 < n; ++i) line(v[i], v[i + 1]);
            break;
        case pr_trianglelist:
            for (size_t i = 0; i + 2 < n; i += 3) tri(v[i], v[i + 1], v[i + 2]);
            break;
        case pr_trianglestrip:
            for (size_t i = 0; i + 2 < n; ++i) tri(v[i], v[i + 1], v[i + 2]);
            break;
        case pr_trianglefan:
            for (size_t i = 1; i + 1 < n; ++i) tri(v[0], v[i], v[i + 1]);
            break;
    }
    b.v.clear();
}

// ---- text ----

void draw_text(double x, double y, std::string_view s) {
    Color c = R().st.colour;
    draw_text_general(x, y, s, -1, -1, 1, 1, 0, c, c, R().st.alpha);
}
void draw_text_ext(double x, double y, std::string_view s, double sep, double width) {
    Color c = R().st.colour;
    draw_text_general(x, y, s, sep, width, 1, 1, 0, c, c, R().st.alpha);
}
void draw_text_transformed(double x, double y, std::string_view s, double xscale,
                           double yscale, double angle) {
    Color c = R().st.colour;
    draw_text_general(x, y, s, -1, -1, xscale, yscale, angle, c, c, R().st.alpha);
}
void draw_text_colour(double x, double y, std::string_view s, Color top, Color bottom,
                      double alpha) {
    draw_text_general(x, y, s, -1, -1, 1, 1, 0, top, bottom, alpha);
}
void draw_text_transformed_colour(double x, double y, std::string_view s, double xscale,
                                  double yscale, double angle, Color top, Color bottom,
                                  double alpha) {
    draw_text_general(x, y, s, -1, -1, xscale, yscale, angle, top, bottom, alpha);
}

namespace {

bool enlarge_glyphs = true;
bool inked = true;  // glyphs drawn over their ink alone

// Glyphs drawn at twice or four times their font's size at a whole pixel (the game's text is
// twice its font's size): each glyph is enlarged once, and every draw after that is the
// enlarged one at one texel a pixel. Pixel (x, y) takes texel ((x - o.x) / k, (y - o.y) / k)
// either way (those steps are exact in 16.16), so the same fragments land: the same pixels,
// without a magnified draw's set-up for every glyph. Text shaded from top to bottom (a shadow)
// is kept shaded: each row takes the colour the magnified draw works out for it (the same
// sums), so it is drawn untinted.
struct BigGlyph {
    const Image* src = nullptr;
    int k = 0, w = 0, h = 0;
    Rgba top, bottom;            // white both for a glyph tinted as it is drawn
    uint64_t drawn = 0;          // the queue's run it was last handed to (see glyph_runs)
    uint32_t* texels = nullptr;  // the glyph's own, to tell a changed picture from the same
    uint32_t* px = nullptr;      // enlarged (and shaded), (w * k) x (h * k)
};

// A small store, eight places for each glyph, its pictures in one block taken once: a glyph is
// enlarged again only when another took its place, and never while a queued draw may read it.
// Glyphs too big for a place are drawn as they are.
constexpr size_t kBigGlyphs = 512, kWays = 8, kGlyphTexels = 24 * 24, kBigTexels = 48 * 48;

// The places and their block, made at the first enlarged glyph and let go on a room change (see
// enlarged_glyphs_release): a room's text fills only the pages its own glyphs land on.
struct BigGlyphStore {
    std::unique_ptr<uint32_t[]> block;
    std::vector<BigGlyph> places;
};

BigGlyphStore& big_glyph_store() {
    static BigGlyphStore store;
    return store;
}

BigGlyph* big_glyphs() {
    BigGlyphStore& st = big_glyph_store();
    if (!st.block) {
        // Left as it comes: a place is written before it is read, and pages never used stay free.
        st.block.reset(new uint32_t[kBigGlyphs * (kGlyphTexels + kBigTexels)]);
        st.places.assign(kBigGlyphs, BigGlyph{});
        for (size_t i = 0; i < kBigGlyphs; ++i) {
            st.places[i].texels = st.block.get() + i * (kGlyphTexels + kBigTexels);
            st.places[i].px = st.places[i].texels + kGlyphTexels;
        }
    }
    return st.places.data();
}

[[gnu::always_inline]] inline int64_t half_away(double x) {
    if (!(std::fabs(x) < 4.0e18)) return std::llround(x);
    return int64_t(x + std::copysign(0.49999999999999994, x));
}

// The enlarged picture of im at k times its size, shaded from top to bottom unless both are
// white; null where there is none to hand (a queued draw still reads the place it would take).
const BigGlyph* enlarged_glyph(const Image& im, int k, const Rgba& top, const Rgba& bottom) {
    if (im.w <= 0 || im.h <= 0 || im.w > 64 || im.h > 64) return nullptr;
    const size_t n = size_t(im.w) * size_t(im.h);
    if (n > kGlyphTexels || n * size_t(k) * size_t(k) > kBigTexels || im.px.size() < n) return nullptr;
    const uint64_t key = (reinterpret_cast<uintptr_t>(&im) >> 4 ^ uint64_t(k) << 60 ^ uint64_t(pack(top)) << 20) *
                             0x9E3779B97F4A7C15ull ^
                         uint64_t(pack(bottom)) * 0xC2B2AE3D27D4EB4Full;
    BigGlyph* set = big_glyphs() + (key >> 40) % (kBigGlyphs / kWays) * kWays;
    BigGlyph* free = nullptr;
    for (size_t w = 0; w < kWays; ++w) {
        BigGlyph& e = set[w];
        if (e.src == &im && e.k == k && e.w == im.w && e.h == im.h && same_rgba(e.top, top) &&
            same_rgba(e.bottom, bottom)) {
            if (std::memcmp(e.texels, im.px.data(), n * sizeof(uint32_t)) == 0) {
                e.drawn = glyph_runs;
                return &e;
            }
            if (e.drawn == glyph_runs) return nullptr;
            free = &e;  // the same glyph changed: made again in its own place
            break;
        }
        // Else the place used least lately, unless a queued draw may read it.
        if (e.drawn != glyph_runs && (!free || e.drawn < free->drawn)) free = &e;
    }
    if (!free) return nullptr;
    BigGlyph& g = *free;
    const int bw = im.w * k, bh = im.h * k;
    g.src = &im;
    g.k = k;
    g.w = im.w;
    g.h = im.h;
    g.top = top;
    g.bottom = bottom;
    g.drawn = glyph_runs;
    std::memcpy(g.texels, im.px.data(), n * sizeof(uint32_t));
    const bool shaded = !same_rgba(top, Rgba{}) || !same_rgba(bottom, Rgba{});
    const double hf = double(int64_t(bh) << 16);
    for (int y = 0; y < bh; ++y) {
        const uint32_t* from = im.px.data() + size_t(y / k) * size_t(im.w);
        uint32_t* to = g.px + size_t(y) * size_t(bw);
        for (int x = 0; x < bw; ++x) to[x] = from[x / k];
        if (!shaded) continue;
        // The row's colour as the magnified draw mixes it from its texel position down the
        // glyph: the same quotient of exact values at either size.
        const double fv = double(int64_t(y) * 65536 + 32768) / hf;
        auto mix = [&](int Rgba::*m) {
            const double t = top.*m, b = bottom.*m;
            return uint32_t(half_away(t + (b - t) * fv));
        };
        const uint32_t r = mix(&Rgba::r), gg = mix(&Rgba::g), b = mix(&Rgba::b), a = mix(&Rgba::a);
        for (int x = 0; x < bw; ++x) {
            const uint32_t t = to[x];
            to[x] = raster::mul8(t >> 24, a) << 24 | raster::mul8(t >> 16 & 255, r) << 16 |
                    raster::mul8(t >> 8 & 255, gg) << 8 | raster::mul8(t & 255, b);
        }
    }
    return &g;
}

// The scale a string's glyph steps enlarge each glyph by, when enlarging it once gives its
// pixels; 0 elsewhere (filtered, another scale, turned, shaded across).
int glyph_enlargement(const raster::Pipe& p, Vec2 du, Vec2 dv, const Rgba col[4]) {
    if (!enlarge_glyphs || p.fast == raster::Pipe::generic || du.y != 0 || dv.x != 0 || du.x != dv.y ||
        (du.x != 2 && du.x != 4))
        return 0;
    if (!same_rgba(col[0], col[1]) || !same_rgba(col[3], col[2])) return 0;
    return int(du.x);
}

// A glyph's corner on a whole pixel.
bool on_grid(Vec2 o) {
    return std::fabs(o.x) < 1e9 && std::fabs(o.y) < 1e9 && o.x == std::floor(o.x) && o.y == std::floor(o.y);
}

// The box of a glyph's visible texels, [x0, x1) x [y0, y1) (empty when it has none), found once
// for each picture: a glyph is mostly clear around its ink, and clear texels change nothing
// under the usual blends, so a glyph need only be drawn over its ink.
struct InkBox {
    const Image* im = nullptr;
    const uint32_t* px = nullptr;
    int w = 0, h = 0;
    uint64_t generation = 0;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};
std::array<InkBox, 512> ink_boxes;

const InkBox& ink_of(const Image& im) {
    InkBox& b = ink_boxes[(reinterpret_cast<uintptr_t>(&im) / sizeof(Image)) % ink_boxes.size()];
    if (b.im == &im && b.px == im.px.data() && b.w == im.w && b.h == im.h && b.generation == sprite_generation())
        return b;
    const LayoutRect r = layout_ink_of(im);
    b = {&im, im.px.data(), im.w, im.h, sprite_generation(), int(r.x1), int(r.y1), int(r.x2), int(r.y2)};
    return b;
}

// A glyph's quad narrowed to its ink: the picture px (stride texels a row) is the glyph im
// enlarged k times, its texels du, dv apart (whole pixels, upright) from o on whole pixels. What
// drawing the whole glyph draws where clear texels leave the target as it is (one colour, a
// blend that adds nothing for them); false when that does not hold, and the whole glyph is to be
// drawn.
bool ink_quad(const raster::Target& t, const raster::Pipe& p, const Image& im, const uint32_t* px, int stride,
              int k, Vec2 o, Vec2 du, Vec2 dv, const Rgba col[4]) {
    if ((p.fast != raster::Pipe::normal && p.fast != raster::Pipe::additive) || !same_rgba(col[0], col[1]) ||
        !same_rgba(col[0], col[2]) || !same_rgba(col[0], col[3]) || du.y != 0 || dv.x != 0 ||
        du.x != std::floor(du.x) || dv.y != std::floor(dv.y) || std::fabs(du.x) > 64 || std::fabs(dv.y) > 64 ||
        !on_grid(o))
        return false;
    const InkBox& b = ink_of(im);
    if (b.x0 >= b.x1 || b.y0 >= b.y1) return true;  // nothing to see
    const raster::Tex tex{px, stride, b.x0 * k, b.y0 * k, (b.x1 - b.x0) * k, (b.y1 - b.y0) * k};
    quad(t, p, tex, {o.x + b.x0 * k * du.x, o.y + b.y0 * k * dv.y}, du, dv, col, true);
    return true;
}

}  // namespace

void set_glyph_enlarging(bool on) { enlarge_glyphs = on; }

bool enlarged_glyphs_release() {
    BigGlyphStore& st = big_glyph_store();
    if (!st.block) return false;
    settle();  // a queued draw may still read an enlarged glyph
    st.places.clear();
    st.places.shrink_to_fit();
    st.block.reset();
    return true;
}
void set_glyph_inking(bool on) { inked = on; }

void draw_text_general(double x, double y, std::string_view s, double sep, double width,
                       double xscale, double yscale, double angle, Color top, Color bottom,
                       double alpha) {
    if (s.empty()) return;
    int font = R().st.font;
    const FontInfo* fi = font_info(font);
    double fs = fi->scale;
    double lh = line_height(sep);
    const Lines& lines = layout(s, width);
    double total = lh * double(lines.size());
    double yoff = R().st.va == fa_middle ? -total / 2 : R().st.va == fa_bottom ? -total : 0;
    double c, sn;
    cos_sin(angle, c, sn);
    Rgba kt = rgba(top, alpha), kb = rgba(bottom, alpha);
    Rgba col[4] = {kt, kt, kb, kb};
    Vec2 ux = rot(c, sn, xscale * fs, 0), vx = rot(c, sn, 0, yscale * fs);
    // One target, transform and pipeline serve the whole string.
    const raster::Target tg = target();
    if (!tg.px) return;
    const Xform& xfm = xf();
    const raster::Pipe p = pipe();
    const Vec2 du = xfm.linear(ux.x, ux.y), dv = xfm.linear(vx.x, vx.y);
    // The ink drawn, for the layout record. Text nobody can read is not recorded: the last
    // frames of a fade, at an eighth of its strength or less, show no more than a trace.
    const bool noting = layout_recording() && alpha > 0.125;
    LayoutRect ink{HUGE_VAL, HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
    // Enlarged once where that gives the same pixels (whole pixels are checked glyph by glyph).
    const int enlarged = glyph_enlargement(p, du, dv, col);
    const bool shaded = !same_rgba(kt, kb);
    const Rgba white[4] = {};
    const Rgba shade[2] = {shaded ? kt : Rgba{}, shaded ? kb : Rgba{}};
    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& l = lines[li];
        double pen = R().st.ha == fa_center ? -l.width / 2 : R().st.ha == fa_right ? -l.width : 0;
        double ly = yoff + lh * double(li);
        for (uint32_t cp : l.cps) {
            Glyph g = font_glyph(font, cp);
            if (g.img && cp != ' ' && g.img->w > 0 && g.img->h > 0) {
                const Image& im = *g.img;
                Vec2 off = rot(c, sn, (pen + g.xoff) * xscale, ly * yscale);
                if (im.px.data() == tg.px)  // a font drawn from the target itself
                    image_quad(im, 0, 0, im.w, im.h, {x + off.x, y + off.y}, ux, vx, col);
                else if (const BigGlyph* big = enlarged && on_grid(xfm.apply(x + off.x, y + off.y))
                                                   ? enlarged_glyph(im, enlarged, shade[0], shade[1])
                                                   : nullptr)
                {
                    const Vec2 at = xfm.apply(x + off.x, y + off.y);
                    const Rgba* tint = shaded ? white : col;
                    if (!inked || !ink_quad(tg, p, im, big->px, im.w * enlarged, enlarged, at, {1, 0}, {0, 1}, tint))
                        quad(tg, p, {big->px, im.w * enlarged, 0, 0, im.w * enlarged, im.h * enlarged}, at, {1, 0},
                             {0, 1}, tint, true);
                } else {
                    const Vec2 at = xfm.apply(x + off.x, y + off.y);
                    if (!inked || !ink_quad(tg, p, im, im.px.data(), im.w, 1, at, du, dv, col))
                        quad(tg, p, {im.px.data(), im.w, 0, 0, im.w, im.h}, at, du, dv, col, true);
                }
                if (noting) {
                    const InkBox& b = ink_of(im);
                    const LayoutRect gi{double(b.x0), double(b.y0), double(b.x1), double(b.y1)};
                    if (!gi.empty()) {
                        Vec2 o = xfm.apply(x + off.x, y + off.y);
                        const double cx[2] = {gi.x1, gi.x2}, cy[2] = {gi.y1, gi.y2};
                        for (double u : cx)
                            for (double v : cy) {
                                double px = o.x + du.x * u + dv.x * v, py = o.y + du.y * u + dv.y * v;
                                ink.x1 = std::min(ink.x1, px);
                                ink.x2 = std::max(ink.x2, px);
                                ink.y1 = std::min(ink.y1, py);
                                ink.y2 = std::max(ink.y2, py);
                            }
                    }
                }
            }
            pen += g.advance;
        }
    }
    if (noting && ink.x2 > ink.x1)
        layout_note_text(ink, s, font, R().stack.empty());
}

bool draw_target_bounds(double margin, double& x0, double& y0, double& x1, double& y1) {
    const int id = current_target_id();
    const Canvas* c = id < 0 ? &R().screen : canvas_of(id);
    const Xform& f = xf();
    if (!c || std::fabs(f.a * f.d - f.b * f.c) < 1e-12) return false;
    const Xform inv = f.inverse();
    const double cx[2] = {-margin, c->w + margin}, cy[2] = {-margin, c->h + margin};
    x0 = y0 = HUGE_VAL;
    x1 = y1 = -HUGE_VAL;
    for (double tx : cx)
        for (double ty : cy) {
            const Vec2 p = inv.apply(tx, ty);
            x0 = std::min(x0, p.x);
            y0 = std::min(y0, p.y);
            x1 = std::max(x1, p.x);
            y1 = std::max(y1, p.y);
        }
    return std::isfinite(x0) && std::isfinite(y0) && std::isfinite(x1) && std::isfinite(y1);
}

bool draw_to_target_pixels(double x, double y, double& tx, double& ty) {
    Vec2 p = xf().apply(x, y);
    tx = p.x;
    ty = p.y;
    return R().stack.empty();
}

double string_width(std::string_view s) { return string_width_ext(s, -1, -1); }
double string_height(std::string_view s) { return string_height_ext(s, -1, -1); }
double string_width_ext(std::string_view s, double, double width) {
    double w = 0;
    for (const Line& l : layout(s, width)) w = std::max(w, l.width);
    return w;
}
double string_height_ext(std::string_view s, double sep, double width) {
    return line_height(sep) * double(layout(s, width).size());
}

// ---- surfaces ----

int surface_create(int w, int h) {
    if (w <= 0 || h <= 0 || w > 8192 || h > 8192) return -1;
    auto c = std::make_unique<Canvas>();
    c->w = w;
    c->h = h;
    c->px.assign(size_t(w) * size_t(h), 0);
    R().surfaces.push_back(std::move(c));
    return int(R().surfaces.size()) - 1;
}

void surface_free(int id) {
    settle();
    if (id == application_surface() || !canvas_of(id)) return;
    R().surfaces[size_t(id)].reset();
    auto& st = R().stack;
    st.erase(std::remove(st.begin(), st.end(), id), st.end());
    if (R().base == id) R().base = -1;
}

bool surface_exists(int id) { return canvas_of(id) != nullptr; }

size_t surface_bytes() {
    size_t bytes = 0;
    for (size_t i = 0; i < R().surfaces.size(); ++i)
        if (R().surfaces[i] && int(i) != application_surface()) bytes += R().surfaces[i]->px.size() * sizeof(uint32_t);
    return bytes;
}
int surface_get_width(int id) { return canvas_of(id) ? canvas_of(id)->w : -1; }
int surface_get_height(int id) { return canvas_of(id) ? canvas_of(id)->h : -1; }

bool surface_set_target(int id) {
    if (!canvas_of(id)) return false;
    R().stack.push_back(id);
    return true;
}
void surface_reset_target() {
    if (!R().stack.empty()) R().stack.pop_back();
}
int surface_get_target() { return current_target_id(); }

bool target_holds_only_fill(uint32_t& argb) {
    const int id = current_target_id();
    const Canvas* c = id < 0 ? &R().screen : canvas_of(id);
    const Renderer::Pending& f = R().pending;
    const Batch& b = batch();
    if (!c || !f.t.px || f.t.px != c->px.data() || f.nrects ||
        std::find(b.targets.begin(), b.targets.end(), f.t.px) != b.targets.end())
        return false;
    argb = f.argb;
    return true;
}

bool target_holds_fill_and_rects(uint32_t& argb, int& rects) {
    const int id = current_target_id();
    const Canvas* c = id < 0 ? &R().screen : canvas_of(id);
    const Renderer::Pending& f = R().pending;
    const Batch& b = batch();
    if (!c || !f.t.px || f.t.px != c->px.data() ||
        std::find(b.targets.begin(), b.targets.end(), f.t.px) != b.targets.end())
        return false;
    argb = f.argb;
    rects = f.nrects;
    return true;
}

void target_fill_unseen() {
    const int id = current_target_id();
    const Canvas* c = id < 0 ? &R().screen : canvas_of(id);
    Renderer::Pending& f = R().pending;
    // Rows hidden for now are the room's to paint later, over what the fill left there.
    const int hidden = R().hidden_from;
    if (!c || !f.t.px || f.t.px != c->px.data() ||
        (hidden >= 0 && hidden < c->h && c == R().surfaces[0].get()))
        return;
    f.t = {};
    f.nrects = 0;
}

namespace {
// The target rows, the rectangle's first column and its mirror's last, for target_mirrors and
// target_copy_mirrored; false where they do not apply.
struct MirrorRect {
    uint32_t* px = nullptr;
    int w = 0, left = 0, right = 0, n = 0, y0 = 0, y1 = 0;
};
bool mirror_rect(double axis, double x0, double y0, double x1, double y1, MirrorRect& m) {
    settle();
    const raster::Target t = target();
    const Xform& f = xf();
    if (!t.px || f.a != 1 || f.b != 0 || f.c != 0 || f.d != 1 || f.e != std::floor(f.e) || f.f != std::floor(f.f))
        return false;
    const double ax = axis + f.e, l = x0 + f.e, r = x1 + f.e, top = y0 + f.f, bottom = y1 + f.f;
    // Pixel x mirrors to 2 * axis - 1 - x; the two rectangles must not share a column.
    if (!(l == std::floor(l) && r == std::floor(r) && top == std::floor(top) && bottom == std::floor(bottom) &&
          ax * 2 == std::floor(ax * 2) && l < r && (r <= ax || l >= ax)))
        return false;
    const double ml = 2 * ax - r;
    if (!(l >= 0 && r <= t.w && ml >= 0 && 2 * ax - l <= t.w)) return false;
    m.px = t.px;
    m.w = t.w;
    m.left = int(l);
    m.n = int(r - l);
    m.right = int(2 * ax - l) - 1;
    m.y0 = int(std::clamp(top, 0.0, double(t.h)));
    m.y1 = int(std::clamp(bottom, 0.0, double(t.h)));
    return true;
}

#if defined(__GNUC__) && defined(__x86_64__)
// n pixels of a against n of b leftwards (b[0], b[-1], ...), eight at a time where the CPU has
// AVX2: the count compared, short of n by less than eight unless a pair differed (same false).
[[gnu::target("avx2")]] int mirrored_equal8(const uint32_t* a, const uint32_t* b, int n, bool& same) {
    const __m256i back = _mm256_setr_epi32(7, 6, 5, 4, 3, 2, 1, 0);
    int i = 0;
    same = true;
    for (; i + 8 <= n; i += 8) {
        const __m256i p = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a + i));
        const __m256i q = _mm256_permutevar8x32_epi32(
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b - i - 7)), back);
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(p, q)) != -1) {
            same = false;
            return i;
        }
    }
    return i;
}
// a copied into b leftwards likewise: the count copied.
[[gnu::target("avx2")]] int mirrored_copy8(const uint32_t* a, uint32_t* b, int n) {
    const __m256i back = _mm256_setr_epi32(7, 6, 5, 4, 3, 2, 1, 0);
    int i = 0;
    for (; i + 8 <= n; i += 8)
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(b - i - 7),
                            _mm256_permutevar8x32_epi32(
                                _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a + i)), back));
    return i;
}
bool has_avx2() {
    static const bool yes = __builtin_cpu_supports("avx2");
    return yes;
}
#endif
}  // namespace

bool target_mirrors(double axis, double x0, double y0, double x1, double y1) {
    MirrorRect m;
    if (!mirror_rect(axis, x0, y0, x1, y1, m)) return false;
    for (int y = m.y0; y < m.y1; ++y) {
        const uint32_t* row = m.px + size_t(y) * size_t(m.w);
        const uint32_t* a = row + m.left;
        const uint32_t* b = row + m.right;  // walks left as a walks right
        int i = 0;
#if defined(__GNUC__) && defined(__x86_64__)
        if (has_avx2()) {
            bool same = true;
            i = mirrored_equal8(a, b, m.n, same);
            if (!same) return false;
        }
#endif
#if defined(__SSE2__)
        for (; i + 4 <= m.n; i += 4) {
            const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
            const __m128i q = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(b - i - 3)), 0x1B);
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(p, q)) != 0xFFFF) return false;
        }
#endif
        for (; i < m.n; ++i)
            if (a[i] != b[-i]) return false;
    }
    return true;
}

bool target_copy_mirrored(double axis, double x0, double y0, double x1, double y1) {
    MirrorRect m;
    if (!mirror_rect(axis, x0, y0, x1, y1, m)) return false;
    for (int y = m.y0; y < m.y1; ++y) {
        uint32_t* row = m.px + size_t(y) * size_t(m.w);
        const uint32_t* a = row + m.left;
        uint32_t* b = row + m.right;
        int i = 0;
#if defined(__GNUC__) && defined(__x86_64__)
        if (has_avx2()) i = mirrored_copy8(a, b, m.n);
#endif
#if defined(__SSE2__)
        for (; i + 4 <= m.n; i += 4)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(b - i - 3),
                             _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i)), 0x1B));
#endif
        for (; i < m.n; ++i) b[-i] = a[i];
    }
    return true;
}

void draw_clear(Color c) { draw_clear_alpha(c, 1); }
void draw_clear_alpha(Color c, double alpha) {
    const uint32_t mask = pipe().mask;
    if (mask == 0xFFFFFFFFu && current_target_id() == application_surface()) claim_present();
    raster::Target t = target();
    raster::Rgba k = rgba(c, alpha);
    const uint32_t argb = uint32_t(k.a) << 24 | uint32_t(k.r) << 16 | uint32_t(k.g) << 8 | uint32_t(k.b);
    if (t.px && mask == 0xFFFFFFFFu) {
        fill_all(t, argb);
        return;
    }
    settle();
    raster::clear(t, argb, mask);
}

void draw_surface(int id, double x, double y) { draw_surface_ext(id, x, y, 1, 1, 0, c_white, 1); }
void draw_surface_ext(int id, double x, double y, double xscale, double yscale, double angle,
                      Color colour, double alpha) {
    FromCanvas from;
    if (Canvas* c = canvas_of(id)) image_ext(*c, 0, 0, x, y, xscale, yscale, angle, colour, alpha);
}
void draw_surface_part(int id, double left, double top, double w, double h, double x, double y) {
    draw_surface_part_ext(id, left, top, w, h, x, y, 1, 1, c_white, 1);
}
void draw_surface_part_ext(int id, double left, double top, double w, double h, double x,
                           double y, double xscale, double yscale, Color colour, double alpha) {
    draw_surface_general(id, left, top, w, h, x, y, xscale, yscale, 0, colour, alpha);
}
void draw_surface_general(int id, double left, double top, double w, double h, double x, double y,
                          double xscale, double yscale, double angle, Color colour, double alpha) {
    Canvas* c = canvas_of(id);
    if (!c) return;
    Rgba k = rgba(colour, alpha);
    Rgba col[4] = {k, k, k, k};
    FromCanvas from;
    image_general(*c, left, top, w, h, x, y, xscale, yscale, angle, col);
}
void draw_surface_stretched(int id, double x, double y, double w, double h) {
    draw_surface_stretched_ext(id, x, y, w, h, c_white, 1);
}
void draw_surface_stretched_ext(int id, double x, double y, double w, double h, Color colour,
                                double alpha) {
    FromCanvas from;
    if (Canvas* c = canvas_of(id)) image_stretched(*c, x, y, w, h, colour, alpha);
}

uint32_t surface_getpixel_ext(int id, int x, int y) {
    settle();
    Canvas* c = canvas_of(id);
    if (!c || x < 0 || y < 0 || x >= c->w || y >= c->h) return 0;
    uint32_t p = c->at(x, y);
    return (p & 0xFF000000u) | (p & 255) << 16 | (p & 0xFF00) | (p >> 16 & 255);
}
Color surface_getpixel(int id, int x, int y) { return surface_getpixel_ext(id, x, y) & 0xFFFFFFu; }

std::vector<uint8_t> surface_copy_to_rgba(int id) {
    std::vector<uint8_t> out;
    surface_copy_to_rgba_into(id, out);
    return out;
}

void surface_copy_to_rgba_into(int id, std::vector<uint8_t>& out) {
    settle();
    Canvas* c = canvas_of(id);
    out.clear();
    if (!c) return;
    out.resize(c->px.size() * 4);
    for (size_t i = 0; i < c->px.size(); ++i) {
        uint32_t p = c->px[i];
        out[i * 4] = uint8_t(p >> 16);
        out[i * 4 + 1] = uint8_t(p >> 8);
        out[i * 4 + 2] = uint8_t(p);
        out[i * 4 + 3] = uint8_t(p >> 24);
    }
}

int sprite_create_from_surface(int id, int x, int y, int w, int h, int xorigin, int yorigin) {
    settle();
    Canvas* c = canvas_of(id);
    if (!c) return -1;
    int x0 = std::max(x, 0), y0 = std::max(y, 0);
    int x1 = std::min(x + w, c->w), y1 = std::min(y + h, c->h);
    if (x0 >= x1 || y0 >= y1) return -1;
    Image im;
    im.w = x1 - x0;
    im.h = y1 - y0;
    im.px.resize(size_t(im.w) * size_t(im.h));
    for (int r = 0; r < im.h; ++r)
        std::copy_n(&c->px[size_t(y0 + r) * size_t(c->w) + size_t(x0)], im.w,
                    &im.px[size_t(r) * size_t(im.w)]);
    Sprite s;
    s.xorigin = xorigin;
    s.yorigin = yorigin;
    s.bbox_right = im.w - 1;
    s.bbox_bottom = im.h - 1;
    s.placeholder = false;
    s.frames.push_back(std::move(im));
    return sprite_add_runtime(std::move(s));
}

const Canvas* surface_canvas(int id) {
    settle();
    return canvas_of(id);
}

int application_surface() { return 0; }
void application_surface_draw_enable(bool on) { R().app_draw = on; }
bool application_surface_is_draw_enabled() { return R().app_draw; }

void present_application_surface() {
    settle();
    if (!R().app_draw) return;
    const Canvas& a = *R().surfaces[0];
    Canvas& s = R().screen;
    if (a.w == s.w && a.h == s.h) {
        R().present_pending = true;
        R().opaque_pending = false;  // all of it is overwritten
        return;
    }
    write_present();
    for (int y = 0; y < s.h; ++y)
        for (int x = 0; x < s.w; ++x)
            s.px[size_t(y) * size_t(s.w) + size_t(x)] =
                a.at(x * a.w / s.w, y * a.h / s.h) | 0xFF000000u;
}

// ---- the screen ----

Canvas& screen_canvas() {
    settle();
    write_present();
    return R().screen;
}
const uint32_t* screen_pixels() {
    settle();
    write_present();
    return R().screen.px.data();
}

void screen_set_size(int w, int h) {
    settle();  // queued draws write into the old picture
    Canvas& s = R().screen;
    w = std::max(1, w);
    h = std::max(1, h);
    if (s.w == w && s.h == h) return;
    R().present_pending = R().opaque_pending = false;  // the old picture goes
    s.w = w;
    s.h = h;
    s.px.assign(size_t(w) * size_t(h), 0xFF000000u);
}
int screen_get_width() { return R().screen.w; }
int screen_get_height() { return R().screen.h; }

void set_gui_placement(double scale, double x, double y) {
    settle();
    Xform g;
    g.a = g.d = scale;
    g.e = x;
    g.f = y;
    R().gui_xf = g;
}
bool save_png(const Canvas& c, const std::string& path) {
    settle();
    return write_png(c, path);
}
bool surface_save(int id, const std::string& path) {
    settle();
    Canvas* c = canvas_of(id);
    return c && write_png(*c, path);
}

uint64_t canvas_hash(const Canvas& c) {
    settle();
    if (&c == &R().screen) write_present();
    uint64_t h = 14695981039346656037ull;
    auto eat = [&](uint32_t v) {
        for (int k = 0; k < 4; ++k) {
            h ^= (v >> (8 * k)) & 255;
            h *= 1099511628211ull;
        }
    };
    eat(uint32_t(c.w));
    eat(uint32_t(c.h));
    for (uint32_t p : c.px) eat(p);
    return h;
}
uint64_t screen_hash() {
    settle();
    return canvas_hash(R().screen);
}

void render_batch_begin() {
    sprite_set_change_hook(settle);
    batch().open = !std::getenv("VEL_NOBATCH");
    batch().most_threads = 1;
    batch().run = 0;
}
void render_batch_end() {
    settle();
    Batch& b = batch();
    b.open = false;
    for (int k = 0; k < Batch::kRunsKept; ++k) b.last_run_area[k] = k < b.run ? b.run_area[k] : 0;
    b.run = 0;
}
void render_set_screen_unseen(bool on) { R().screen_unseen = on; }
void render_hide_rows_from(int row) { R().hidden_from = row < 0 ? -1 : row; }

void render_set_threads(int n) {
    settle();
    batch().threads = std::max(0, n);
}
int render_thread_pool_size() { return BandPool::get().size(); }
int render_batch_threads() { return batch().most_threads; }

// ---- views ----

void set_view_transform(double view_x, double view_y, double view_w, double view_h,
                        double port_x, double port_y, double port_w, double port_h) {
    Xform x;
    double sx = view_w != 0 ? port_w / view_w : 1, sy = view_h != 0 ? port_h / view_h : 1;
    x.a = sx;
    x.d = sy;
    x.e = port_x - view_x * sx;
    x.f = port_y - view_y * sy;
    R().base_xf = x;
    R().base = application_surface();
}

void set_gui_transform() {
    R().base_xf = R().gui_xf;
    R().base = -1;
}

void set_screen_transform() {
    R().base_xf = Xform{};
    R().base = -1;
}

void render_reset() {
    settle();
    Renderer& r = R();
    r.present_pending = r.opaque_pending = false;
    r.surfaces.resize(1);
    std::fill(r.surfaces[0]->px.begin(), r.surfaces[0]->px.end(), 0xFF000000u);
    screen_set_size(screen_width, screen_height);
    std::fill(r.screen.px.begin(), r.screen.px.end(), 0xFF000000u);
    r.gui_xf = Xform{};
    r.stack.clear();
    r.base = -1;
    r.base_xf = Xform{};
    r.app_draw = true;
    r.prim = PrimBatch{};
    r.st = State{};
    font_reset_runtime();
}

// ---- sprite queries ----

int sprite_get_width(int spr) { auto s = sprite_info(spr); return s ? s->width : 0; }
int sprite_get_height(int spr) { auto s = sprite_info(spr); return s ? s->height : 0; }
void frame_audit_start() {
    frame_audit.clear();
    frame_audit_on = true;
}
std::map<int, long> frame_audit_stop() {
    frame_audit_on = false;
    return std::move(frame_audit);
}

int sprite_get_number(int spr) { auto s = sprite_info(spr); return s ? s->frame_count : 0; }
int sprite_get_xoffset(int spr) { auto s = sprite_info(spr); return s ? s->xorigin : 0; }
int sprite_get_yoffset(int spr) { auto s = sprite_info(spr); return s ? s->yorigin : 0; }
int sprite_get_bbox_left(int spr) { auto s = sprite_info(spr); return s ? s->bbox_left : 0; }
int sprite_get_bbox_top(int spr) { auto s = sprite_info(spr); return s ? s->bbox_top : 0; }
int sprite_get_bbox_right(int spr) { auto s = sprite_info(spr); return s ? s->bbox_right : 0; }
int sprite_get_bbox_bottom(int spr) { auto s = sprite_info(spr); return s ? s->bbox_bottom : 0; }
void sprite_set_offset(int spr, int xorigin, int yorigin) {
    if (Sprite* s = sprite_get_mutable(spr)) {
        s->xorigin = xorigin;
        s->yorigin = yorigin;
    }
}

}  // namespace eng
