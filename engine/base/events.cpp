#include "engine/base/events.h"

#include <mutex>
#include <utility>

namespace eng {

namespace {
// Posting may come from a device callback thread as well as the main loop.
std::mutex& lock() {
    static std::mutex m;
    return m;
}
std::vector<AsyncEvent>& queue() {
    static std::vector<AsyncEvent> q;
    return q;
}
}  // namespace

void post_async(AsyncKind kind, ValueMap data) {
    std::lock_guard g(lock());
    queue().push_back(AsyncEvent{kind, std::move(data)});
}

void take_async(std::vector<AsyncEvent>& out) {
    out.clear();
    std::lock_guard g(lock());
    std::swap(out, queue());
}

bool async_pending() {
    std::lock_guard g(lock());
    return !queue().empty();
}

void clear_async() {
    std::lock_guard g(lock());
    queue().clear();
}

}  // namespace eng
