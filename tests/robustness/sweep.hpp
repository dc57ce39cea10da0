#ifndef ZUNLUMO_TESTS_ROBUSTNESS_SWEEP_HPP
#define ZUNLUMO_TESTS_ROBUSTNESS_SWEEP_HPP

// The allocation-failure sweep: runs an operation with the value core's Nth allocation
// refused, for N = 1, 2, ... until the operation no longer reaches a refusal, once with a
// single refusal and once with every allocation from the Nth on refused.
//
// The operation reports what it produced as text; a run that completes must produce the
// text of an unhindered run (a refusal that was absorbed changed nothing), and a run that
// fails must fail as the operation's own check says, with every block given back.

#include <functional>
#include <new>
#include <string>

#include <gtest/gtest.h>

#include "failing_heap.hpp"

namespace sweep {

struct operation_t {
    // Runs the work and renders its result; the objects it makes are gone when it returns.
    std::function<std::string()> run;
    // Called inside the catch block of a failed run: checks the failure in flight and the
    // state it left (containers unchanged); returns a description for the failure message.
    std::function<void()> check_failure;
};

// The refusal reached the caller as the library's allocation failure.
inline void expect_bad_alloc() {
    try {
        throw;
    } catch (const std::bad_alloc& e) {
        EXPECT_STREQ(e.what(), "bad allocation");
    } catch (const std::exception& e) {
        ADD_FAILURE() << "failed with " << typeid(e).name() << ": " << e.what();
    }
}

inline int failures() {
    const ::testing::TestResult* result = ::testing::UnitTest::GetInstance()->current_test_info()->result();
    int count = 0;
    for (int i = 0; i != result->total_part_count(); ++i) count += result->GetTestPartResult(i).failed();
    return count;
}

// Returns the number of allocation steps of the operation.
inline std::size_t run_sweep(const operation_t& operation, failing_heap::mode_t mode) {
    const std::string expected = operation.run(); // also makes every once-per-process table
    const long live_before = failing_heap::live_blocks();
    const int failures_before = failures();
    for (std::size_t n = 1;; ++n) {
        bool failed = false;
        std::string produced;
        failing_heap::arm(n, mode);
        try {
            produced = operation.run();
        } catch (...) {
            failing_heap::disarm();
            failed = true;
            operation.check_failure();
        }
        failing_heap::disarm();
        const std::size_t refusals = failing_heap::refusals();
        const std::size_t requests = failing_heap::requests();
        if (failed) {
            EXPECT_GT(refusals, 0u) << "failed at step " << n << " without a refusal";
        } else {
            EXPECT_EQ(produced, expected) << "a refusal at step " << n << " changed the result";
        }
        std::string().swap(produced);
        EXPECT_EQ(failing_heap::live_blocks(), live_before) << "blocks left behind when request " << n << " failed";
        if (requests < n) return n - 1; // the run completed without reaching step n
        if (failures() != failures_before) return n;
    }
}

} // namespace sweep

#endif
