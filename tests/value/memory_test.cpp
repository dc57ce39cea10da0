/*
 * Checks that an allocator takes and returns blocks through the record it was given, and turns a
 * refusal into std::bad_alloc with a fixed text. The fixture fails a test that leaves a counted
 * block behind.
 */
#include <cstdint>
#include <limits>
#include <new>

#include <gtest/gtest.h>

#include "counting_heap.hpp"
#include "value/memory.hpp"

namespace {

using allocator_test = counting_heap::fixture;

TEST_F(allocator_test, default_allocator_uses_the_local_routines) {
    const vantle::capture_allocator<int> a;
    EXPECT_EQ(a.new_delete(), &vantle::local_new_delete);
    EXPECT_EQ(vantle::local_new_delete.new_, &vantle::local_new);
    EXPECT_EQ(vantle::local_new_delete.delete_, &vantle::local_delete);
    const vantle::capture_allocator<char> rebound(a);
    EXPECT_EQ(rebound.new_delete(), &vantle::local_new_delete);
    // Allocators compare by record, whatever their value types.
    EXPECT_TRUE(a == rebound);
    EXPECT_FALSE(a == vantle::capture_allocator<char>(&counting_heap::record));
}

TEST_F(allocator_test, blocks_come_from_and_go_back_to_the_record) {
    vantle::capture_allocator<double> a(&counting_heap::record);
    double* p = a.allocate(4);
    EXPECT_EQ(counting_heap::live.count(p), 1u);
    a.deallocate(p, 4);
    EXPECT_TRUE(counting_heap::live.empty());
}

// Takes a plain function pointer, so only lambdas without captures fit. Returning without an
// exception reaches the failure at the end.
void expect_bad_allocation(void (*f)()) {
    try {
        f();
    } catch (const std::bad_alloc& e) {
        EXPECT_STREQ(e.what(), "bad allocation");
        return;
    }
    ADD_FAILURE() << "no std::bad_alloc";
}

TEST_F(allocator_test, a_refused_request_throws_bad_allocation) {
    counting_heap::fail_at = 1;
    expect_bad_allocation([] { vantle::capture_allocator<int>(&counting_heap::record).allocate(1); });
    // More bytes than a size can count are refused before any routine is asked.
    expect_bad_allocation(
        [] { vantle::capture_allocator<double>().allocate(std::numeric_limits<std::size_t>::max() / 4); });
    // A request the heap cannot meet (needs allocator_may_return_null under AddressSanitizer).
    expect_bad_allocation([] { vantle::capture_allocator<char>().allocate(std::size_t(1) << 62); });
    // Only the first call used the counting record; the other two went through default allocators.
    EXPECT_EQ(counting_heap::requests, 1u);
}

// The raw routine reports exhaustion with null and does not throw; raising the exception is the
// allocator's part.
TEST(local_new_delete, null_when_exhausted) {
    EXPECT_EQ(vantle::local_new(std::size_t(1) << 62), nullptr);
    void* p = vantle::local_new(16);
    ASSERT_NE(p, nullptr);
    vantle::local_delete(p);
}

} // namespace
