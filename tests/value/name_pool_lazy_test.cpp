// Runs alone in its executable: the pool must not exist before the first non-empty name.

#include <cstdlib>
#include <new>

#include <gtest/gtest.h>

#include "value/name.hpp"

namespace {
// Counts for the whole executable, the test framework included, so only differences mean anything.
std::size_t allocations = 0;
}

// Asks malloc for at least one byte, since malloc(0) may return null and would look like
// exhaustion.
void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++allocations;
    return std::malloc(size == 0 ? 1 : size);
}
// Blocks come from malloc above, so each replaced form of delete has to use free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

TEST(name_pool, empty_names_touch_no_pool_until_a_text_is_interned) {
    // Nothing but the three names may allocate between this reading and the comparison.
    const std::size_t before = allocations;
    const vantle::name_t a(static_cast<const char*>(nullptr)), b(""), c;
    EXPECT_EQ(allocations, before);
    EXPECT_EQ(a.c_str(), c.c_str());
    EXPECT_EQ(b.c_str(), c.c_str());

    const vantle::name_t first("first");
    EXPECT_GT(allocations, before);
    EXPECT_STREQ(first.c_str(), "first");
}

} // namespace
