#ifndef ZUNLUMO_TESTS_VALUE_COUNTING_HEAP_HPP
#define ZUNLUMO_TESTS_VALUE_COUNTING_HEAP_HPP

// A pair of allocation routines that counts what it hands out, can be told to refuse the Nth
// request, and keeps every live block so that leaks and foreign frees show.

#include <cstddef>
#include <cstdlib>
#include <set>

#include <gtest/gtest.h>

#include "value/memory.hpp"

namespace counting_heap {

inline std::size_t requests = 0;     // every call of the new routine, refused ones included
inline std::size_t fail_at = 0;      // 1-based request number to refuse; 0 never refuses
inline std::size_t foreign_frees = 0;
inline std::set<void*> live;

inline void* allocate(std::size_t size) {
    ++requests;
    if (requests == fail_at) return nullptr;
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p) live.insert(p);
    return p;
}

inline void release(void* p) {
    if (live.erase(p) == 0) ++foreign_frees;
    std::free(p);
}

inline const vantle::new_delete_t record = {&allocate, &release};

inline void reset(std::size_t fail = 0) {
    requests = 0;
    fail_at = fail;
    foreign_frees = 0;
}

// Resets the counters around each test and checks that every block went back where it came from.
class fixture : public ::testing::Test {
protected:
    void SetUp() override {
        reset();
        live.clear();
    }
    void TearDown() override {
        EXPECT_TRUE(live.empty()) << live.size() << " block(s) leaked";
        EXPECT_EQ(foreign_frees, 0u);
        reset();
    }
};

} // namespace counting_heap

#endif
