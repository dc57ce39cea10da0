#ifndef ZUNLUMO_VALUE_MEMORY_HPP
#define ZUNLUMO_VALUE_MEMORY_HPP

// Every container block of the value core records the pair of routines it came from, so a
// block is always given back to the routines that made it.

#include <cstddef>
#include <limits>
#include <new>

#include "value/forward.hpp"

namespace vantle {
inline namespace version_1 {

struct new_delete_t {
    // Fresh storage of the given size, or null when none is to be had.
    void* (*new_)(std::size_t size);
    void (*delete_)(void* p);
};

void* local_new(std::size_t size) noexcept;
void local_delete(void* p) noexcept;

extern const new_delete_t local_new_delete;

// Throws std::bad_alloc reporting "bad allocation".
[[noreturn]] void throw_bad_alloc();

// Asks the record for size bytes; a null answer throws "bad allocation".
inline void* allocate_bytes(const new_delete_t& record, std::size_t size) {
    void* result = record.new_(size);
    if (!result) throw_bad_alloc();
    return result;
}

template <typename T>
class capture_allocator {
public:
    using value_type = T;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;

    template <typename U>
    struct rebind {
        using other = capture_allocator<U>;
    };

    capture_allocator() noexcept : new_delete_(&local_new_delete) {}
    explicit capture_allocator(const new_delete_t* record) noexcept : new_delete_(record) {}
    template <typename U>
    capture_allocator(const capture_allocator<U>& other) noexcept : new_delete_(other.new_delete()) {}

    const new_delete_t* new_delete() const noexcept { return new_delete_; }

    T* allocate(std::size_t count) {
        if (count > std::numeric_limits<std::size_t>::max() / sizeof(T)) throw_bad_alloc();
        return static_cast<T*>(allocate_bytes(*new_delete_, count * sizeof(T)));
    }
    void deallocate(T* p, std::size_t) noexcept { new_delete_->delete_(p); }

    template <typename U>
    friend bool operator==(const capture_allocator& a, const capture_allocator<U>& b) noexcept {
        return a.new_delete() == b.new_delete();
    }
    template <typename U>
    friend bool operator!=(const capture_allocator& a, const capture_allocator<U>& b) noexcept {
        return !(a == b);
    }

private:
    const new_delete_t* new_delete_;
};

} // namespace version_1
} // namespace vantle

#endif
