#include "engine/core/sequencer.h"

#include <algorithm>

#include "engine/core/instance.h"

namespace eng {

namespace {
// The innermost part: the body that is actually suspended.
seq_detail::Handle innermost(seq_detail::Handle h) {
    while (h.promise().part) h = h.promise().part;
    return h;
}
}  // namespace

Sequencer::~Sequencer() { destroy_all(); }

void Sequencer::start(Seq s) {
    if (!s.h_) return;
    // Room for a few without growing mid-frame; an owner rarely runs more at once.
    if (live_.capacity() == 0) live_.reserve(4);
    live_.push_back(std::exchange(s.h_, {}));
}

void Sequencer::tick() {
    if (ticking_) return;  // a body ticking its own sequencer would run itself twice
    ticking_ = true;
    std::exception_ptr error;
    const std::size_t due = live_.size();  // those started during this tick wait for the next
    for (std::size_t i = 0; i < due; ++i) {
        if (!owner_->is_alive() || stop_requested_) break;
        seq_detail::Handle root = live_[i];
        if (!root) continue;
        seq_detail::Handle h = innermost(root);
        seq_detail::Promise& p = h.promise();
        if (p.poll && !p.poll(p.poll_ctx)) continue;
        p.poll = nullptr;
        p.poll_ctx = nullptr;
        h.resume();
        if (root.done()) {
            if (root.promise().error && !error) error = root.promise().error;
            root.destroy();
            live_[i] = {};
        }
    }
    ticking_ = false;
    if (stop_requested_) {
        stop_requested_ = false;
        destroy_all();
    }
    compact();
    if (error) std::rethrow_exception(error);
}

void Sequencer::stop_all() {
    if (ticking_) {
        stop_requested_ = true;
        return;
    }
    destroy_all();
}

std::size_t Sequencer::count() const {
    return std::size_t(std::count_if(live_.begin(), live_.end(), [](auto h) { return bool(h); }));
}

void Sequencer::destroy_all() {
    // Destroying a root destroys the part it awaits too (the part's Seq is a local of it).
    for (auto& h : live_)
        if (h) std::exchange(h, {}).destroy();
    live_.clear();
}

void Sequencer::compact() {
    live_.erase(std::remove(live_.begin(), live_.end(), seq_detail::Handle{}), live_.end());
}

}  // namespace eng
