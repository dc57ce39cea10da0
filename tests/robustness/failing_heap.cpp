/*
 * Serves the executable's unaligned heap requests from malloc while counting the live blocks, and
 * turns down chosen requests made through the non-throwing scalar operator new. arm sets the
 * target and clears the counters, refuse numbers the requests while armed, and the operators at
 * the end join both to take and give_back. The throwing forms are counted but not numbered, so
 * they fail only when malloc does.
 */
#include "failing_heap.hpp"

#include <atomic>
#include <cstdlib>
#include <new>

// Replaces every global form that allocates or frees unaligned blocks, so that the count of
// live blocks is exact; blocks come from malloc, which the sanitizers still watch.

namespace failing_heap {
namespace {

std::atomic<long> live{0};
std::atomic<bool> armed{false};
std::atomic<std::size_t> request_count{0};
std::atomic<std::size_t> refusal_count{0};
std::size_t fail_at_m = 0;
mode_t mode_m = mode_t::fail_once;

void* take(std::size_t size) noexcept {
    // malloc(0) may return null, which would pass for a failed allocation, so an empty request
    // takes one byte.
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p) ++live;
    return p;
}

void give_back(void* p) noexcept {
    // Deleting null is legal and was never counted by take.
    if (!p) return;
    --live;
    std::free(p);
}

bool refuse() noexcept {
    if (!armed) return false;
    const std::size_t n = ++request_count;
    // With fail_at 3, fail_once refuses request 3 alone and fail_forever refuses 3, 4, 5 and so
    // on.
    const bool refused = n == fail_at_m || (mode_m == mode_t::fail_forever && n > fail_at_m);
    if (refused) ++refusal_count;
    return refused;
}

void* take_or_throw(std::size_t size) {
    void* p = take(size);
    if (!p) throw std::bad_alloc();
    return p;
}

} // namespace

void arm(std::size_t fail_at, mode_t mode) {
    fail_at_m = fail_at;
    mode_m = mode;
    request_count = 0;
    refusal_count = 0;
    // Set last, so that no request is judged by the old target or counters.
    armed = true;
}

// Leaves the counters as they are, so a sweep can read them after disarming.
void disarm() { armed = false; }

std::size_t requests() { return request_count; }
std::size_t refusals() { return refusal_count; }
long live_blocks() { return live; }

} // namespace failing_heap

void* operator new(std::size_t size) { return failing_heap::take_or_throw(size); }
void* operator new[](std::size_t size) { return failing_heap::take_or_throw(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (failing_heap::refuse()) return nullptr;
    return failing_heap::take(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return failing_heap::take(size); }
void operator delete(void* p) noexcept { failing_heap::give_back(p); }
void operator delete[](void* p) noexcept { failing_heap::give_back(p); }
void operator delete(void* p, std::size_t) noexcept { failing_heap::give_back(p); }
void operator delete[](void* p, std::size_t) noexcept { failing_heap::give_back(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { failing_heap::give_back(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { failing_heap::give_back(p); }
