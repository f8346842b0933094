// Behaviour that waits across frames, written straight through as a C++20 coroutine
// instead of a numbered state counter:
//
//     eng::Seq obj_intro::run() {
//         co_await eng::wait(10);                                // ten ticks later
//         co_await eng::wait_until([this] { return ready == 1; });
//         co_await eng::tween(image_alpha, 0, 15);               // fades over fifteen ticks
//         instance_destroy();
//     }
//     void obj_intro::create() { seq.start(run()); }
//     void obj_intro::step() { seq.tick(); }
//     eng::Sequencer seq{*this};                                 // a member of the owner
//
// When things happen ("tick" is one call of Sequencer::tick(); an owner ticks once a frame,
// in whichever event its timing needs, so ticks and frames line up):
// - start() runs nothing: the body's first part runs in the next tick.
// - wait(n), n >= 1: the statement after it runs in the n-th tick after the current one.
//   An owner ticking in its step runs the step after wait(1) in the next frame's step.
//   wait(0) and below do not suspend.
// - wait_until(cond): cond is tested at once, and the body goes on without suspending when
//   it holds; otherwise it is tested once in each later tick, and the body goes on in the
//   first tick where it holds.
// - tween(v, to, n[, ease]): in each of the next n ticks v moves to ease(k / n) of the way
//   from its value at the call to `to` (exactly `to` in the n-th); the statement after it
//   runs in that n-th tick, as after wait(n). n <= 0 sets `to` at once.
// - co_await of another Seq runs it as a part: it starts at once, in the same tick, and
//   the awaiting body goes on in the tick where the part ends.
// - Several sequences of one sequencer run in the order they were started, each once a
//   tick; one started during a tick first runs in the next.
// - The owner destroyed: nothing resumes again, not even in the rest of the tick in which it
//   was destroyed; the suspended bodies are destroyed with the sequencer (their locals'
//   destructors run, nothing leaks) when the owner's memory is reclaimed at the frame's end.
// - Room changes: a persistent owner keeps its sequences and they go on at its next tick
//   in the new room; a non-persistent owner is removed with the room and its sequences with
//   it. A persistent room keeps its instances, so their sequences pause while the room is
//   left and go on where they were when it is entered again.
// - Allocation: a sequence's frame is allocated once, by the call that makes it; ticks,
//   waits and tweens allocate nothing.
#pragma once
#include <coroutine>
#include <cstddef>
#include <exception>
#include <utility>
#include <vector>

namespace eng {

class Instance;
class Seq;

namespace seq_detail {

struct Promise;
using Handle = std::coroutine_handle<Promise>;

struct Promise {
    // What a suspended body waits for: asked once a tick, true lets it go on.
    bool (*poll)(void*) = nullptr;
    void* poll_ctx = nullptr;
    Handle part{};    // the sequence it awaits, if any
    Handle whole{};   // the sequence awaiting this one, if any
    std::exception_ptr error;

    Seq get_return_object() noexcept;
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct Final {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };
    Final final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }
};

template <class Self>
void suspend_on(Handle h, Self* self) noexcept {
    h.promise().poll = [](void* c) { return static_cast<Self*>(c)->ready_now(); };
    h.promise().poll_ctx = self;
}

}  // namespace seq_detail

// A sequence: the coroutine's handle, owned until a Sequencer takes it or it is awaited.
class [[nodiscard]] Seq {
public:
    using promise_type = seq_detail::Promise;
    Seq(Seq&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Seq& operator=(Seq&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Seq() {
        if (h_) h_.destroy();
    }

    // Awaited: runs as a part of the awaiting sequence.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    std::coroutine_handle<> await_suspend(seq_detail::Handle whole) noexcept {
        whole.promise().part = h_;
        h_.promise().whole = whole;
        return h_;
    }
    void await_resume() const {
        if (h_ && h_.promise().error) std::rethrow_exception(h_.promise().error);
    }

private:
    friend struct seq_detail::Promise;
    friend class Sequencer;
    explicit Seq(seq_detail::Handle h) noexcept : h_(h) {}
    seq_detail::Handle h_;
};

inline Seq seq_detail::Promise::get_return_object() noexcept {
    return Seq(Handle::from_promise(*this));
}

inline std::coroutine_handle<> seq_detail::Promise::Final::await_suspend(Handle h) noexcept {
    Handle whole = h.promise().whole;
    if (!whole) return std::noop_coroutine();
    whole.promise().part = {};
    return whole;
}

// co_await wait(n)
struct Wait {
    int left;
    bool await_ready() const noexcept { return left <= 0; }
    void await_suspend(seq_detail::Handle h) noexcept { seq_detail::suspend_on(h, this); }
    void await_resume() const noexcept {}
    bool ready_now() noexcept { return --left <= 0; }
};
inline Wait wait(int frames) { return Wait{frames}; }

// co_await wait_until(cond)
template <class F>
struct WaitUntil {
    F cond;
    bool await_ready() { return bool(cond()); }
    void await_suspend(seq_detail::Handle h) noexcept { seq_detail::suspend_on(h, this); }
    void await_resume() const noexcept {}
    bool ready_now() { return bool(cond()); }
};
template <class F>
WaitUntil<F> wait_until(F cond) {
    return WaitUntil<F>{std::move(cond)};
}

// co_await tween(v, to, frames, ease): `v` must outlive the sequence (a field of the owner).
using Ease = double (*)(double);
inline double ease_linear(double t) { return t; }
struct Tween {
    double* v;
    double to;
    int frames;
    Ease ease;
    double from = 0;
    int done = 0;
    bool await_ready() noexcept {
        from = *v;
        if (frames > 0) return false;
        *v = to;
        return true;
    }
    void await_suspend(seq_detail::Handle h) noexcept { seq_detail::suspend_on(h, this); }
    void await_resume() const noexcept {}
    bool ready_now() noexcept {
        ++done;
        *v = done >= frames ? to : from + (to - from) * ease(double(done) / frames);
        return done >= frames;
    }
};
inline Tween tween(double& v, double to, int frames, Ease ease = ease_linear) {
    return Tween{&v, to, frames, ease};
}

// The sequences of one instance; a member of it, ticked by it.
class Sequencer {
public:
    explicit Sequencer(const Instance& owner) : owner_(&owner) {}
    ~Sequencer();
    Sequencer(const Sequencer&) = delete;
    Sequencer& operator=(const Sequencer&) = delete;

    // Its first part runs in the next tick.
    void start(Seq s);
    // Runs each sequence that is due. An exception a body throws ends that sequence and
    // comes out of here.
    void tick();
    // Ends every sequence without resuming it (from inside one: once the tick is over).
    void stop_all();
    // Sequences started and not yet ended.
    std::size_t count() const;
    bool running() const { return count() > 0; }

private:
    void destroy_all();
    void compact();
    const Instance* owner_;
    std::vector<seq_detail::Handle> live_;
    bool ticking_ = false;
    bool stop_requested_ = false;
};

}  // namespace eng
